#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Vertex.h"
#include "engine/backend/EglContext.h"
#include "engine/backend/GlesBackend.h"
#include "engine/backend/GlesRenderer.h"

#include "BackendTest.h"

namespace {

using namespace engine;

constexpr int kSize = 64;

Image checker(int side) {
    Image image;
    image.width = image.height = side;
    for (int i = 0; i < side * side; ++i) {
        const bool dark = (i % side + i / side) % 2 == 0;
        image.rgba.insert(image.rgba.end(),
                          {static_cast<uint8_t>(dark ? 40 : 220), 120, static_cast<uint8_t>(dark ? 200 : 30),
                           static_cast<uint8_t>(dark ? 255 : 128)});
    }
    return image;
}

// GL objects alive in the current context, found by asking GL about every name up to `limit`.
int liveObjects(unsigned limit = 512) {
    int live = 0;
    for (GLuint name = 1; name <= limit; ++name) {
        live += glIsTexture(name) + glIsBuffer(name) + glIsFramebuffer(name) + glIsRenderbuffer(name) +
                glIsProgram(name) + glIsShader(name);
    }
    return live;
}

// A phone's view: the host makes a context current, the library draws into it.
class GlesContextLoss : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<EglContext>();
        ASSERT_TRUE(context->ok());
        backend = std::make_unique<GlesBackend>(GlesBackend::Config{GlesBackend::Mode::HOSTED, kSize, kSize});
        ASSERT_TRUE(backend->ok());
        backend->setDesignSize(Size(kSize, kSize));
        picture = backend->createTexture(checker(8));
        tint = backend->createTexture(checker(3));
        ASSERT_NE(picture, 0u);
    }

    // Textures, plain colour, blending and two nested clips.
    Image drawFrame() {
        backend->beginFrame(Color4B(10, 20, 30, 255));
        const auto ground = rectangle(0, 0, 64, 64, Color4B(255, 255, 255, 255));
        backend->drawTriangles(picture, ground.data(), 4, kQuad, 6);
        const Vec2 diamond[4] = {{32, 4}, {60, 32}, {32, 60}, {4, 32}};
        const Vec2 band[4] = {{0, 20}, {64, 20}, {64, 44}, {0, 44}};
        backend->pushClipPolygon(diamond, 4);
        backend->pushClipPolygon(band, 4);
        const auto tinted = rectangle(8, 8, 56, 56, Color4B(255, 128, 64, 200));
        backend->drawTriangles(tint, tinted.data(), 4, kQuad, 6);
        backend->popClip();
        const auto plain = rectangle(20, 0, 44, 64, Color4B(0, 255, 0, 90));
        backend->drawTriangles(0, plain.data(), 4, kQuad, 6);
        backend->popClip();
        backend->endFrame();
        Image frame;
        EXPECT_TRUE(backend->readPixels(frame));
        return frame;
    }

    // The host's view loses its context and makes a new one.
    void loseContext() {
        context.reset();
        context = std::make_unique<EglContext>();
        ASSERT_TRUE(context->ok());
        ASSERT_TRUE(backend->contextCreated());
    }

    std::unique_ptr<EglContext> context;
    std::unique_ptr<GlesBackend> backend;
    TextureId picture = 0;
    TextureId tint = 0;
};

TEST_F(GlesContextLoss, FrameDrawnInANewContextEqualsTheFrameBefore) {
    const Image before = drawFrame();
    loseContext();
    EXPECT_FALSE(backend->hasFrame());
    const Image after = drawFrame();
    ASSERT_EQ(after.width, kSize);
    EXPECT_TRUE(after.rgba == before.rgba);
}

TEST_F(GlesContextLoss, GlObjectsStayFlatOverAHundredLosses) {
    drawFrame();
    const int live = liveObjects();
    // The program and its two shaders, two buffers, the white texture, the kept frame's texture,
    // stencil, frame buffer and quad, and the two pictures.
    EXPECT_EQ(live, 12);
    for (int loss = 0; loss < 100; ++loss) {
        loseContext();
        drawFrame();
        ASSERT_EQ(liveObjects(), live) << "after loss " << loss + 1;
    }
    EXPECT_EQ(backend->renderer().textureCount(), 2u);
    backend->renderer().releaseContext();
    EXPECT_EQ(liveObjects(), 0);
}

}  // namespace
