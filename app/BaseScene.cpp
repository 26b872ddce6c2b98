/*
 * Holds one retained reference to the scene's controller, so the controller lives while it is set.
 */
#include "app/BaseScene.h"

#include "app/BaseController.h"

BaseScene::~BaseScene() {
    engine::assignRetained<BaseController>(rootController_, nullptr);
}

bool BaseScene::setRootController(BaseController* controller) {
    engine::assignRetained(rootController_, controller);
    return true;
}
