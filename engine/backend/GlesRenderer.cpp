/*
 * Draws textured triangles, given in pixels, into a texture that keeps its content between frames,
 * and copies that texture to the default framebuffer on request. Between beginFrame and endFrame,
 * drawTriangles gathers triangles into one batch, and flush sends it when the texture changes, the
 * batch is full, a stencil clip changes or the frame ends. Clips either cut the triangles before
 * they are batched or are counted in the stencil buffer. A program_ of 0 means there is no usable
 * context, and the GL work is then skipped. Pictures are also kept in memory, so contextCreated
 * can upload them again under the same ids.
 */
#include "engine/backend/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

// Positions come in pixels, y down from the top edge, as SdlBackend gives them to SDL.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_size;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position.x / u_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_size.y * 2.0, 0.0, 1.0);
}
)";

// High precision where the fragment stage has it: the sprite sheets are 2048 texels wide.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Fixed attribute locations, bound by link() and used by useProgram, so nothing has to be looked
// up after linking.
enum Attribute : GLuint { POSITION, COLOR, UV };

// The largest index an unsigned short can hold limits a batch.
constexpr size_t kMaxBatchVertices = 65535;

// Returns 0 when the source does not compile, after logging the driver's message cut to the
// buffer's size.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log("GlesRenderer: shader does not compile: %s", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    // Compiled even when the vertex shader failed, so the log shows the errors of both.
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect only at the next link, so they are bound before
        // glLinkProgram.
        glBindAttribLocation(program, POSITION, "a_position");
        glBindAttribLocation(program, COLOR, "a_color");
        glBindAttribLocation(program, UV, "a_uv");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            log("GlesRenderer: program does not link");
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Shaders attached to a program live as long as it does.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

// Leaves the new texture bound behind bind()'s back, so callers have to bring bound_ up to date.
// Null `pixels` reserve the storage without filling it.
GLuint makeTexture(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter reads mipmaps, and a texture without them would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Sizes that are not powers of two need clamping (and no mipmaps) in GL ES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding at any width; it is
    // set in case the host changed it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// Zeroing the name makes a second call harmless.
void forget(unsigned& name, void (*remove)(GLsizei, const GLuint*)) {
    if (name) remove(1, &name);
    name = 0;
}

// This wrapper and the three after it are plain functions whose addresses fit forget(), whatever
// calling convention the GL header gives its own.
void deleteTextures(GLsizei count, const GLuint* names) {
    glDeleteTextures(count, names);
}
void deleteBuffers(GLsizei count, const GLuint* names) {
    glDeleteBuffers(count, names);
}
void deleteFramebuffers(GLsizei count, const GLuint* names) {
    glDeleteFramebuffers(count, names);
}
void deleteRenderbuffers(GLsizei count, const GLuint* names) {
    glDeleteRenderbuffers(count, names);
}

}  // namespace

GlesRenderer::GlesRenderer(Clipping clipping) : clipping_(clipping) {}

// Needs the new context to be current. Starts from nothing on the GPU and rebuilds the program,
// buffers, textures and frame; the texture ids callers hold stay valid because only the GL names
// behind them change.
bool GlesRenderer::contextCreated() {
    // The previous context's names mean nothing in this one: drop them without deleting.
    program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
    frameBuffer_ = frameTexture_ = stencilBuffer_ = presentBuffer_ = bound_ = 0;
    for (auto& entry : textures_) entry.second.name = 0;
    // The new frame texture has no content yet, so there is nothing to present, read or keep
    // outside a damaged area.
    frameDrawn_ = false;
    batchVertices_.clear();
    batchIndices_.clear();
    stencilClips_.clear();
    while (clipper_.active()) clipper_.pop();

    program_ = link();
    // With program_ at 0 the drawing calls stay switched off; texture pixels are still kept for
    // the next attempt.
    if (!program_) return false;
    sizeUniform_ = glGetUniformLocation(program_, "u_size");
    glUseProgram(program_);
    // Unit 0 is the one useProgram activates. Uniforms can be set only while their program is in
    // use, hence glUseProgram first.
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Triangles without a texture sample this single white texel, which leaves their vertex colour
    // unchanged, so one shader serves both kinds.
    white_ = makeTexture(1, 1, white);
    for (auto& entry : textures_) upload(entry.second);
    makeFrame();
    return true;
}

// Deletes the GL objects, so their context must be current. Texture entries keep their pixels with
// a name of 0, and a second call returns at once.
void GlesRenderer::releaseContext() {
    if (!program_) return;
    for (auto& entry : textures_) forget(entry.second.name, deleteTextures);
    deleteFrame();
    forget(white_, deleteTextures);
    forget(vertexBuffer_, deleteBuffers);
    forget(indexBuffer_, deleteBuffers);
    // A program in use lives on until it is not.
    glUseProgram(0);
    glDeleteProgram(program_);
    program_ = 0;
    bound_ = 0;
    frameDrawn_ = false;
}

void GlesRenderer::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size keeps the last frame; any other size discards it, and frameDrawn_ stays
    // false until a new frame ends.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // Without a context the size is only noted, and contextCreated makes the frame with it. With
    // one, call this between frames, since makeFrame leaves the default framebuffer bound.
    if (!program_) return;
    deleteFrame();
    makeFrame();
}

// Builds what a frame needs at the current size: a colour texture, a stencil buffer, the
// framebuffer joining them and the quad present() draws.
void GlesRenderer::makeFrame() {
    frameTexture_ = makeTexture(width_, height_, nullptr);
    // makeTexture has just bound it.
    bound_ = frameTexture_;
    glGenRenderbuffers(1, &stencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer_);
    // Eight bits count up to 255 nested clips.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers take a stencil only packed with depth.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        // The renderbuffer is still bound and attached, so its storage was replaced in place; here
        // it is attached as depth as well.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log("GlesRenderer: the %dx%d frame buffer is incomplete", width_, height_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The quad that copies the kept frame to the default framebuffer, made once per size, so
    // that showing an unchanged frame again uploads nothing. The kept frame's first row is its
    // bottom one.
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    // The shader maps pixel (0, 0) to the top left corner of the screen, where v = 1 samples the
    // texture's last row, the top of the picture.
    const PixelVertex strip[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 1}},
                                  {{w, 0}, {255, 255, 255, 255}, {1, 1}},
                                  {{0, h}, {255, 255, 255, 255}, {0, 0}},
                                  {{w, h}, {255, 255, 255, 255}, {1, 0}}};
    glGenBuffers(1, &presentBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, presentBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof strip, strip, GL_STATIC_DRAW);
    counters_.vertexBytes += static_cast<long long>(sizeof strip);
    frameDrawn_ = false;
}

void GlesRenderer::deleteFrame() {
    forget(frameBuffer_, deleteFramebuffers);
    forget(stencilBuffer_, deleteRenderbuffers);
    forget(frameTexture_, deleteTextures);
    forget(presentBuffer_, deleteBuffers);
    // GL may give a deleted name to the next texture. A stale bound_ would then match it, and
    // bind() would skip a bind that is needed.
    bound_ = 0;
}

// Can run in the middle of a frame: bound_ follows the new texture, so the next flush binds its
// own again.
void GlesRenderer::upload(Texture& texture) {
    texture.name = makeTexture(texture.pixels.width, texture.pixels.height, texture.pixels.rgba.data());
    bound_ = texture.name;
    counters_.textureBytes += static_cast<long long>(texture.pixels.rgba.size());
}

TextureId GlesRenderer::createTexture(const Image& image) {
    if (!image.valid()) return 0;
    // Ids are counted separately from GL names, which is what lets them outlive a context.
    const TextureId id = nextTexture_++;
    Texture& texture = textures_[id];
    texture.pixels = image;
    if (program_) upload(texture);
    return id;
}

void GlesRenderer::destroyTexture(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    // Waiting triangles still need this texture, so they are drawn before it goes.
    if (found->second.name == batchTexture_) flush();
    // Checked after the flush, which may itself have bound this texture. Deleting a bound texture
    // unbinds it.
    if (found->second.name == bound_) bound_ = 0;
    if (program_) forget(found->second.name, deleteTextures);
    textures_.erase(found);
}

// Skips binds that would change nothing. This holds only while bound_ matches GL, so code that
// binds a texture directly must update it.
void GlesRenderer::bind(unsigned name) {
    if (name == bound_) return;
    glBindTexture(GL_TEXTURE_2D, name);
    bound_ = name;
    ++counters_.textureBinds;
}

// Sets the program, buffers and fixed state anew on each call, because a host sharing the context
// may have changed them. Blending, the stencil test and the viewport are left to the caller.
void GlesRenderer::useProgram(int width, int height, unsigned vertices) {
    glUseProgram(program_);
    glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    // Comes before the attribute pointers, since each pointer remembers the buffer bound to
    // GL_ARRAY_BUFFER when it is set.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(PixelVertex));
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(COLOR);
    glEnableVertexAttribArray(UV);
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PixelVertex, position)));
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PixelVertex, color)));
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PixelVertex, uv)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    // The colour mask applies to glClear too, so a channel left off would keep its old values.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Whatever the host bound since the last frame is not ours.
    bound_ = 0;
}

// Applies to the next frame, until endFrame drops it; a second call replaces the first area. False
// means there is no finished frame to keep, so the caller has to draw everything.
bool GlesRenderer::setDamage(const Area& area) {
    if (!program_ || !frameDrawn_) return false;
    damage_ = area;
    return true;
}

void GlesRenderer::beginFrame(const Color4B& clear) {
    // Clips and triangles left from an unfinished frame must not leak into this one.
    stencilClips_.clear();
    while (clipper_.active()) clipper_.pop();
    batchVertices_.clear();
    batchIndices_.clear();
    if (!program_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, width_, height_);
    // Turns the scissor test off, so it has to run before the damaged area turns it on.
    useProgram(width_, height_, vertexBuffer_);
    if (damage_) {
        // The scissor holds the clear, the draws and the stencil's clips to the area; the kept
        // frame's rows run from the bottom edge.
        glEnable(GL_SCISSOR_TEST);
        // In a frame 1334 pixels high, an area at y 100 that is 50 high starts at 1334 - 100 - 50
        // = 1184 from the bottom.
        glScissor(damage_->x, height_ - damage_->y - damage_->h, damage_->w, damage_->h);
    }
    glDisable(GL_STENCIL_TEST);
    // The stencil mask limits glClear as well; all bits must be writable for the clip counts to
    // start at 0.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The blending of SDL_BLENDMODE_BLEND, so both renderers give the same pixels.
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque frame stays opaque: half-transparent over
    // opaque gives 0.5 + 1 x 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::drawTriangles(TextureId id, const PixelVertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    if (!program_ || !vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    // Id 0 draws in plain vertex colours. An id that is unknown or has no GL texture draws
    // nothing.
    unsigned name = white_;
    if (id != 0) {
        auto found = textures_.find(id);
        if (found == textures_.end() || !found->second.name) return;
        name = found->second.name;
    }
    // In STENCIL mode nothing is pushed to the clipper, so triangles take this path and the GPU
    // does the clipping.
    if (!clipper_.active()) {
        append(name, vertices, vertexCount, indices, indexCount);
        return;
    }
    clippedVertices_.clear();
    clippedIndices_.clear();
    // The triangles are cut before batching, so a change of geometry clip needs no flush and
    // pieces from different clips can share a draw call.
    clipper_.clip(vertices, vertexCount, indices, indexCount, clippedVertices_, clippedIndices_);
    if (!clippedIndices_.empty()) {
        append(name, clippedVertices_.data(), static_cast<int>(clippedVertices_.size()),
               clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
    }
}

// Adds triangles to the batch, which holds one texture and at most kMaxBatchVertices corners.
// Indices past the last full triangle are ignored.
void GlesRenderer::append(unsigned texture, const PixelVertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
    // With 65000 corners waiting, 600 more would make 65600, above 65535, so the batch is sent
    // first.
    if (texture != batchTexture_ || batchVertices_.size() + vertexCount > kMaxBatchVertices) flush();
    batchTexture_ = texture;
    if (static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        // Too many corners for one batch's indices: each triangle comes with corners of its own.
        for (int t = 0; t + 2 < indexCount; t += 3) {
            const PixelVertex corners[3] = {vertices[indices[t]], vertices[indices[t + 1]],
                                            vertices[indices[t + 2]]};
            const int order[3] = {0, 1, 2};
            // Goes one level deep only, as three corners always fit; the nested call flushes
            // whenever the batch fills up.
            append(texture, corners, 3, order, 3);
        }
        return;
    }
    // Indices are shifted by the corners already waiting: after a quad of 4, a triangle 0, 1, 2 is
    // stored as 4, 5, 6.
    const auto first = static_cast<uint16_t>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        // One index out of range drops its whole triangle, and the others are still drawn.
        if (indices[i] < 0 || indices[i] >= vertexCount || indices[i + 1] < 0 ||
            indices[i + 1] >= vertexCount || indices[i + 2] < 0 || indices[i + 2] >= vertexCount) {
            continue;
        }
        for (int k = 0; k < 3; ++k) batchIndices_.push_back(static_cast<uint16_t>(first + indices[i + k]));
    }
}

// Draws the batch and empties it. Relies on beginFrame having bound vertexBuffer_ and indexBuffer_
// and set the attribute pointers, since glBufferData fills whichever buffers are bound.
void GlesRenderer::flush() {
    // Corners can wait without indices when their triangles were all dropped; they are cleared
    // too.
    if (batchIndices_.empty() || !program_) {
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    bind(batchTexture_);
    const auto vertexBytes = static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(PixelVertex));
    const auto indexBytes = static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint16_t));
    // The whole store is replaced each time, so the driver can hand out fresh memory instead of
    // waiting for earlier draws. The pointers name the buffer object and stay valid.
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, batchVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, batchIndices_.data(), GL_STREAM_DRAW);
    // With an index buffer bound, the last argument is an offset into it: null means from the
    // start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++counters_.drawCalls;
    counters_.vertexBytes += vertexBytes + indexBytes;
    batchVertices_.clear();
    batchIndices_.clear();
}

// Draws a clip polygon for its effect on the stencil; pushClip and popClip turn colour writes off
// around it. Fewer than three corners cover nothing.
void GlesRenderer::drawPolygon(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return;
    std::vector<PixelVertex> corners(polygon.size());
    std::vector<int> fan;
    for (size_t i = 0; i < polygon.size(); ++i)
        corners[i] = PixelVertex{polygon[i], {255, 255, 255, 255}, {0, 0}};
    // A fan around corner 0: four corners give 0, 1, 2 and 0, 2, 3. In a convex polygon these
    // don't overlap, so each pixel is counted once.
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        fan.insert(fan.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    append(white_, corners.data(), static_cast<int>(corners.size()), fan.data(),
           static_cast<int>(fan.size()));
    // Sent at once, because the caller changes the stencil state right afterwards.
    flush();
}

// The stencil holds, for every pixel, how many of the clips in force contain it; a pixel is drawn
// when it is inside all of them. Pushing counts the new polygon up where the count is full, popping
// counts it down again.
void GlesRenderer::pushClip(const std::vector<Vec2>& polygon) {
    if (clipping_ == Clipping::GEOMETRY) {
        clipper_.push(polygon);
        return;
    }
    if (!program_) return;
    // Triangles already waiting belong to the clips in force before this one.
    flush();
    const auto depth = static_cast<GLint>(stencilClips_.size());
    glEnable(GL_STENCIL_TEST);
    // With one clip in force, only pixels counted 1 pass and become 2. Pixels of the new polygon
    // outside the old clip stay at 0.
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawPolygon(polygon);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Kept because popClip has to draw the same shape again.
    stencilClips_.push_back(polygon);
    // From here on drawing passes only where the new count was reached, and leaves the counts
    // alone.
    glStencilFunc(GL_EQUAL, depth + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlesRenderer::popClip() {
    if (clipping_ == Clipping::GEOMETRY) {
        clipper_.pop();
        return;
    }
    if (!program_ || stencilClips_.empty()) return;
    flush();
    const auto depth = static_cast<GLint>(stencilClips_.size());
    // Clips are popped in reverse order, so the pixels at the full count are exactly those this
    // clip's push raised. Drawing the polygon again lowers them by one.
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawPolygon(stencilClips_.back());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilClips_.pop_back();
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Without clips the test is turned off; otherwise drawing goes back to the count of the clips
    // that remain.
    if (stencilClips_.empty()) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glStencilFunc(GL_EQUAL, depth - 1, 0xFF);
    }
}

void GlesRenderer::endFrame() {
    if (!program_) return;
    // The last batch goes out while the scissor still holds it to the damaged area and the frame's
    // framebuffer is bound.
    flush();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    damage_.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameDrawn_ = true;
}

// Must not run between beginFrame and endFrame: it leaves the default framebuffer and
// presentBuffer_ bound, and a later flush would overwrite the quad. The next beginFrame restores
// both bindings.
void GlesRenderer::present() {
    if (!program_ || !frameDrawn_) return;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    useProgram(width_, height_, presentBuffer_);
    // The copy replaces what is on the screen; blending would mix in old content wherever the
    // frame is not opaque.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    bind(frameTexture_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++counters_.drawCalls;
}

bool GlesRenderer::readPixels(Image& out) {
    // `out` is left untouched when there is no finished frame.
    if (!program_ || !frameDrawn_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.width = width_;
    out.height = height_;
    out.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(width_) * 4;
    // GL returns the bottom row first, while Image starts at the top: in a frame 1334 rows high,
    // row 0 of `out` comes from row 1333.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out.rgba[y * stride], &rows[(height_ - 1 - y) * stride], stride);
    return true;
}

void GlesRenderer::finish() const {
    // glFinish returns only once the GPU has carried out the commands issued so far.
    if (program_) glFinish();
}

}  // namespace engine
