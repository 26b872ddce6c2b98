#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/Backend.h"
#include "engine/Vec2.h"
#include "engine/backend/PixelVertex.h"
#include "engine/backend/PolygonClipper.h"

namespace engine {

/// Draws the engine's frames with OpenGL ES 2.0 into the context current on the calling thread.
/// Each frame goes into a kept frame (a colour texture with an 8-bit stencil) that present()
/// copies to the context's default framebuffer, so the last frame can be shown again or read
/// back at any time.
///
/// Implements: RGBA textures (their pixels are kept, so that a new context gets them back);
/// indexed triangles with their vertex colours, blended by source alpha, batched per texture;
/// clips by convex polygons, cutting the triangles with PolygonClipper or (as chosen at
/// construction) masking through the 8-bit stencil;
/// counters of draw calls, texture binds and uploaded bytes; the kept frame as pixels.
/// Does not: make, choose or destroy a context; pictures, text, sound or input (SdlBackend).
/// Every call is made on the thread whose context is current.
class GlesRenderer {
public:
    /// How clip polygons restrict drawing.
    enum class Clipping { STENCIL, GEOMETRY };

    /// What the renderer did since it was made; callers take differences.
    struct Counters {
        long long drawCalls = 0;
        long long textureBinds = 0;
        long long textureBytes = 0;  // texel bytes uploaded
        long long vertexBytes = 0;   // vertex and index bytes uploaded
    };

    /// A rectangle of whole pixels: left and top edges (y down from the top edge), width, height.
    struct Area {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    /// A renderer with no context yet: call contextCreated() once one is current.
    explicit GlesRenderer(Clipping clipping = Clipping::GEOMETRY);
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// The context current now is a new one: forgets every object of the previous context
    /// (gone with it) and makes the program, the buffers, the kept frame and every texture
    /// again. Answers false when the context cannot draw (no GL ES 2, a shader that fails).
    bool contextCreated();
    /// Deletes every GL object it made in the current context, which stays usable; textures
    /// keep their pixels for the next contextCreated().
    void releaseContext();
    /// Sets the frame's size in pixels; the kept frame is made again when it changes.
    void resize(int width, int height);

    /// Keeps `image` as a texture and uploads it when there is a context; 0 for no pixels.
    TextureId createTexture(const Image& image);
    /// Frees a texture; unknown ids are ignored.
    void destroyTexture(TextureId texture);
    /// Textures kept.
    size_t textureCount() const { return textures_.size(); }

    /// Limits the next frame to `area` in pixels (y down from the top edge): only there is it
    /// cleared and drawn, the kept frame keeps the rest. False when there is no kept frame.
    bool setDamage(const Area& area);
    /// Starts a frame in the kept frame, cleared to `clear`.
    void beginFrame(const Color4B& clear);
    /// Draws indexed triangles in pixels (y down from the top edge); texture 0 is plain colour.
    void drawTriangles(TextureId texture, const PixelVertex* vertices, int vertexCount, const int* indices,
                       int indexCount);
    /// Restricts drawing to a convex polygon in pixels, inside the clip in force.
    void pushClip(const std::vector<Vec2>& polygon);
    /// Lifts the innermost clip.
    void popClip();
    /// Finishes the frame: the kept frame now holds it.
    void endFrame();
    /// True once a frame was finished in the current context.
    bool hasFrame() const { return frameDrawn_; }
    /// Copies the kept frame to the default framebuffer, filling the viewport.
    void present();
    /// The kept frame as top-to-bottom RGBA pixels; false without a finished frame.
    bool readPixels(Image& out);

    /// Waits until the GL commands given so far have been carried out (for timing them).
    void finish() const;
    /// What was drawn and uploaded since construction.
    const Counters& counters() const { return counters_; }

private:
    struct Texture {
        Image pixels;
        unsigned name = 0;  // 0 while there is no context
    };

    void upload(Texture& texture);
    void makeFrame();
    void deleteFrame();
    void bind(unsigned name);
    void flush();
    void append(unsigned texture, const PixelVertex* vertices, int vertexCount, const int* indices,
                int indexCount);
    void drawPolygon(const std::vector<Vec2>& polygon);
    void useProgram(int width, int height, unsigned vertices);

    Clipping clipping_;
    int width_ = 1;
    int height_ = 1;
    unsigned program_ = 0;
    int sizeUniform_ = -1;
    int flipUniform_ = -1;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;  // 1 x 1 white texture: plain colour draws through the same program
    unsigned frameBuffer_ = 0;
    unsigned frameTexture_ = 0;
    unsigned stencilBuffer_ = 0;
    unsigned presentBuffer_ = 0;  // the quad that shows the kept frame
    unsigned bound_ = 0;          // texture bound now
    bool frameDrawn_ = false;
    std::optional<Area> damage_;  // the next frame's area, when it is not the whole frame

    std::map<TextureId, Texture> textures_;
    TextureId nextTexture_ = 1;

    // Triangles of one texture waiting to be drawn together.
    unsigned batchTexture_ = 0;
    std::vector<PixelVertex> batchVertices_;
    std::vector<uint16_t> batchIndices_;

    std::vector<std::vector<Vec2>> stencilClips_;
    PolygonClipper clipper_;
    std::vector<PixelVertex> clippedVertices_;
    std::vector<int> clippedIndices_;

    Counters counters_;
};

}  // namespace engine
