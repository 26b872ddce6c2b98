// Native side of the session probe: what the table client's model holds for the local player,
// and the GL context a phone's view would give the host's engine thread.
#include <jni.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "bridge/JniHost.h"
#include "controller/GameController.h"
#include "engine/backend/EglContext.h"
#include "model/Player.h"

extern "C" {

// Without its own hook the VM would find and run the product library's one a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    return JNI_VERSION_1_6;
}

JNIEXPORT jstring JNICALL Java_com_quorvant_poker_test_SessionProbe_localPlayer(JNIEnv* env, jclass) {
    AppDelegate* delegate = AppDelegate::getInstance();
    GameScene* scene = delegate ? delegate->getScene() : nullptr;
    auto* controller = scene ? dynamic_cast<GameController*>(scene->getRootController()) : nullptr;
    Player* player = controller ? controller->getPlayer() : nullptr;
    if (!player) return JniHost::toJava(env, "no player");
    return JniHost::toJava(
        env, "user " + std::to_string(player->userId) + " chips " + std::to_string(player->chips));
}

JNIEXPORT jboolean JNICALL Java_com_quorvant_poker_test_SessionProbe_makeGlContext(JNIEnv*, jclass) {
    // Current on this thread until the process ends, as the view's context is while it shows.
    static engine::EglContext* context = new engine::EglContext();
    return context->ok() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
