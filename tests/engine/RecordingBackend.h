/*
 * Implements the engine's backend without a window or sound, so that a test can read back what the
 * engine asked to have drawn. beginFrame empties draws and drawTriangles appends to it, so after a
 * frame it holds that frame's calls in drawing order. The list of design sizes is not cleared
 * there and grows for the life of the object. Input runs the other way: the test fills the event
 * queue and the engine takes from its front.
 */
#pragma once

#include <deque>
#include <vector>

#include "engine/Backend.h"

/// A backend that draws nothing, keeps the vertices of every draw call of the last frame and the
/// design sizes it was told, and hands out queued input events.
class RecordingBackend : public engine::Backend {
public:
    struct Draw {
        engine::TextureId texture;
        std::vector<engine::Vertex> vertices;
    };

    bool decodeImage(const std::string&, engine::Image&) override { return false; }
    // Ids count up from 1, so a created texture never shares the 0 that renderText returns.
    engine::TextureId createTexture(const engine::Image&) override { return ++lastTexture; }
    void destroyTexture(engine::TextureId) override {}
    engine::Size measureText(const engine::TextRequest&) override { return {}; }
    engine::TextureId renderText(const engine::TextRequest&, engine::Size& size) override {
        size = {};
        return 0;
    }
    engine::Size frameSize() const override { return {100, 100}; }
    void setDesignSize(const engine::Size& size) override { designSizes.push_back(size); }
    void beginFrame(const engine::Color4B&) override { draws.clear(); }
    void drawTriangles(engine::TextureId texture, const engine::Vertex* vertices, int vertexCount,
                       const uint16_t*, int) override {
        // Copied because the pointer belongs to the caller; the indices are dropped, so a test
        // sees corners but not triangles.
        draws.push_back({texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount)});
    }
    void pushClipPolygon(const engine::Vec2*, int) override {}
    void popClip() override {}
    void endFrame() override {}
    bool savePng(const std::string&) override { return false; }
    bool preloadSound(const std::string&) override { return false; }
    engine::SoundId playSound(const std::string&, bool, float) override { return 0; }
    void stopSound(engine::SoundId) override {}
    void pauseAllSounds() override {}
    void resumeAllSounds() override {}
    void endSounds() override {}
    bool pollEvent(engine::InputEvent& out) override {
        if (events.empty()) return false;
        out = events.front();
        events.pop_front();
        return true;
    }

    std::vector<Draw> draws;
    std::vector<engine::Size> designSizes;  // every setDesignSize, in order
    std::deque<engine::InputEvent> events;  // handed out by pollEvent
    engine::TextureId lastTexture = 0;
};
