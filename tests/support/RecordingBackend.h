#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Backend.h"

/// A backend without a screen that records what reaches it: every draw and clip of the frame in
/// order, and the design sizes it was told. Pictures get the sizes a test gives them, text has no
/// size, and input events come from a queue the test fills.
class RecordingBackend : public engine::Backend {
public:
    struct Call {
        enum class Kind { DRAW, PUSH_CLIP, POP_CLIP } kind;
        engine::TextureId texture = 0;
        std::vector<engine::Vertex> vertices;  // DRAW
        std::vector<uint16_t> indices;         // DRAW
        std::vector<engine::Vec2> polygon;     // PUSH_CLIP
    };

    /// A backend whose frame is `frame` pixels.
    explicit RecordingBackend(const engine::Size& frame) : frame_(frame) {}

    /// Pictures whose full path ends in `name` decode to `width` × `height` pixels.
    void setPictureSize(const std::string& name, int width, int height) { sizes_[name] = {width, height}; }

    std::vector<Call> calls;                // since the frame began
    std::vector<engine::Size> designSizes;  // every setDesignSize, in order
    std::deque<engine::InputEvent> events;  // handed out by pollEvent

    bool decodeImage(const std::string& path, engine::Image& out) override {
        for (const auto& [name, size] : sizes_) {
            if (path.size() >= name.size() &&
                path.compare(path.size() - name.size(), name.size(), name) == 0) {
                out.width = size.first;
                out.height = size.second;
                out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
                return true;
            }
        }
        return false;
    }
    engine::TextureId createTexture(const engine::Image&) override { return ++lastTexture_; }
    void destroyTexture(engine::TextureId) override {}
    engine::Size measureText(const engine::TextRequest&) override { return {}; }
    engine::TextureId renderText(const engine::TextRequest&, engine::Size& outSize) override {
        outSize = {};
        return 0;
    }
    engine::Size frameSize() const override { return frame_; }
    void setDesignSize(const engine::Size& size) override { designSizes.push_back(size); }
    void beginFrame(const engine::Color4B&) override { calls.clear(); }
    void drawTriangles(engine::TextureId texture, const engine::Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override {
        calls.push_back({Call::Kind::DRAW,
                         texture,
                         {vertices, vertices + vertexCount},
                         {indices, indices + indexCount},
                         {}});
    }
    void pushClipPolygon(const engine::Vec2* points, int count) override {
        calls.push_back({Call::Kind::PUSH_CLIP, 0, {}, {}, {points, points + count}});
    }
    void popClip() override { calls.push_back({Call::Kind::POP_CLIP, 0, {}, {}, {}}); }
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

private:
    engine::Size frame_;
    std::map<std::string, std::pair<int, int>> sizes_;
    engine::TextureId lastTexture_ = 0;
};
