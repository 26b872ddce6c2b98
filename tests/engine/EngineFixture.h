#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

/// A fresh director running an empty 750 × 1334 scene, reset again after the test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(engine::Size(750, 1334));
        director->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    /// Runs frames of `dt` seconds for `seconds` in all.
    void run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t + dt / 2 < seconds; t += dt) director->stepFrame(dt);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};
