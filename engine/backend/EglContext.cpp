/*
 * Sets up an off-screen OpenGL ES 2 context through EGL: display, configuration, pbuffer, context,
 * then binding to the calling thread. A step that stops the constructor logs and returns early,
 * leaving context_ null, which is what ok() reports. The destructor therefore copes with a partly
 * built object and releases only the handles that were stored.
 */
#include "engine/backend/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {

// Mesa's surfaceless platform needs neither X nor Wayland; other drivers get the default display.
EGLDisplay openDisplay() {
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The function pointer alone proves nothing, as eglGetProcAddress may return one for an
    // unsupported function. The extension string is null where EGL has no client extensions to
    // query.
    if (platformDisplay && extensions &&
        std::string_view(extensions).find("EGL_MESA_platform_surfaceless") != std::string_view::npos) {
        EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // If the surfaceless display does not initialise, the default one below is still tried.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

}  // namespace

EglContext::EglContext(int width, int height) {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        log("EglContext: no EGL display");
        return;
    }
    display_ = display;
    // Pairs of name and value ended by EGL_NONE. The colour, depth and stencil sizes are minimums,
    // so the chosen configuration may have more bits.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count has to be tested as well.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1 ||
        !eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EglContext: no GL ES 2 configuration");
        return;
    }
    // Clamped to at least one pixel a side: a request for 0 x 480 makes a 1 x 480 surface.
    const EGLint pbuffer[] = {EGL_WIDTH, std::max(1, width), EGL_HEIGHT, std::max(1, height), EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, pbuffer);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (context == EGL_NO_CONTEXT) {
        log("EglContext: cannot create a context: 0x%x", eglGetError());
        return;
    }
    // Stored before the call because makeCurrent refuses to work while context_ is null.
    context_ = context;
    if (!makeCurrent()) {
        eglDestroyContext(display, context);
        // Cleared so that ok() answers false and the destructor does not destroy the context a
        // second time.
        context_ = nullptr;
    }
}

EglContext::~EglContext() {
    if (!display_) return;
    // Unbound first, because EGL puts off destroying a context while it is current. The calling
    // thread has no current context afterwards, so another EglContext used on it needs makeCurrent
    // again.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    // The display is shared by every context of the process and stays initialised.
}

bool EglContext::makeCurrent() {
    if (!context_) return false;
    // The one surface serves for both drawing and reading. EGL refuses this while the context is
    // current on another thread.
    if (eglMakeCurrent(display_, surface_, surface_, context_)) return true;
    log("EglContext: cannot make the context current: 0x%x", eglGetError());
    return false;
}

}  // namespace engine
