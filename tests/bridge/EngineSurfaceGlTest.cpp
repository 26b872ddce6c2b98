// The engine's surface as a phone's GL view drives it: a context current on the calling thread,
// surfaceCreated, surfaceChanged, and frames drawn into the context's framebuffer, across the
// loss of that context. The surface is a singleton: one test of the whole sequence.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bridge/EngineSurface.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/backend/EglContext.h"

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 100;

// What the view would show: the context's default framebuffer.
std::vector<uint8_t> shown() {
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST(EngineSurfaceGl, AFrameAfterANewContextShowsTheSceneAsBefore) {
    auto context = std::make_unique<engine::EglContext>(kWidth, kHeight);
    ASSERT_TRUE(context->ok());
    EngineSurface* surface = EngineSurface::shareInstance();
    EXPECT_TRUE(surface->surfaceCreated());  // nothing on the GPU yet
    ASSERT_TRUE(surface->surfaceChanged(kWidth, kHeight, 2));
    EXPECT_FALSE(surface->createView(30, 50, 2));  // the view is the GL one

    engine::Director* director = engine::Director::getInstance();
    director->getView()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Image picture;
    picture.width = picture.height = 2;
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    auto* texture =
        new engine::Texture2D(director->getBackend()->createTexture(picture), engine::Size(2, 2), "");
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    texture->release();
    sprite->setScale(20);
    sprite->setPosition(30, 40);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 60, 120, 255)));
    scene->addChild(sprite);
    director->runWithScene(scene);

    surface->stepFrame(0);
    const std::vector<uint8_t> before = shown();
    EXPECT_EQ(before[(40 * kWidth + 30) * 4 + 3], 255);  // the picture, drawn over the layer
    std::vector<uint8_t> png;
    EXPECT_TRUE(surface->framePng(png));

    // Nothing changed: the next frame shows the kept one again.
    surface->stepFrame(0);
    EXPECT_EQ(shown(), before);

    // The view loses its context and makes a new one (the app left and came back).
    context.reset();
    context = std::make_unique<engine::EglContext>(kWidth, kHeight);
    ASSERT_TRUE(context->ok());
    ASSERT_TRUE(surface->surfaceCreated());
    ASSERT_TRUE(surface->surfaceChanged(kWidth, kHeight, 2));
    surface->stepFrame(0);
    EXPECT_EQ(shown(), before);

    director->reset();
}

}  // namespace
