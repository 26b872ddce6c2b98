#pragma once

#include "app/BaseScene.h"

/// The table scene, the only scene of the process; its controller is the `GameController`.
class GameScene : public BaseScene {
public:
    /// A started scene with its controller, autoreleased; null when the scene cannot start.
    static GameScene* create();
    ~GameScene() override;

    /// Starts the engine scene, then its controller.
    bool init() override;
    /// Creates the `GameController`, starts it on this scene and makes it the scene's controller.
    bool initController();

protected:
    GameScene() = default;
};
