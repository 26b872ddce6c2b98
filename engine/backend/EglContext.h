#pragma once

namespace engine {

/// An OpenGL ES 2 context for drawing without a display, as a phone's view gives one to its
/// render thread: a context with RGBA 8 bits each, depth 24 and stencil 8 and a pbuffer,
/// on Mesa's surfaceless platform when there is one, else on the default display.
///
/// Implements: making, making current and destroying the context on the calling thread.
/// Does not: windows or swapping (the drawing goes into GlesRenderer's kept frame).
class EglContext {
public:
    /// Makes the context with a pbuffer of `width` x `height` pixels (its default framebuffer,
    /// as a phone view's surface) and makes it current; ok() tells whether that worked.
    explicit EglContext(int width = 1, int height = 1);
    /// Releases the context from the calling thread and destroys it.
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// True when the context was made and made current.
    bool ok() const { return context_ != nullptr; }
    /// Makes the context current on the calling thread; false on failure.
    bool makeCurrent();

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
