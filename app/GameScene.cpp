/*
 * Builds the table scene and its controller together.
 */
#include "app/GameScene.h"

#include "controller/GameController.h"

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    return engine::autoreleased(scene);
}

GameScene::~GameScene() {
    // Runs before the base destructor releases the controller, which the departing layers point to
    // without retaining.
    removeAllChildrenWithCleanup(true);
}

bool GameScene::init() {
    if (!BaseScene::init()) return false;
    // A controller that fails to start leaves an empty scene, still shown.
    initController();
    return true;
}

bool GameScene::initController() {
    auto* controller = new GameController();
    const bool started = controller->initWithScene(this);
    if (started) setRootController(controller);
    // Drops the reference from new; after a successful start the scene's own remains.
    controller->release();
    return started;
}
