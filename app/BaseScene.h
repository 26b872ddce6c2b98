#pragma once

#include "engine/Scene.h"

class BaseController;

/// A scene that holds the controller driving it.
class BaseScene : public engine::Scene {
public:
    /// Releases the controller.
    ~BaseScene() override;

    /// Makes `controller` (retained) the scene's controller, releasing the previous one; answers true.
    bool setRootController(BaseController* controller);
    /// The scene's controller, or null.
    BaseController* getRootController() const { return rootController_; }

protected:
    BaseScene() = default;

private:
    BaseController* rootController_ = nullptr;
};
