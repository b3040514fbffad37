#include <SDL.h>

#include "Surface/EglContext.h"
#include "Surface/WindowSurface.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

namespace {

// Whether the video driver list a user set names the driver.
bool IsDriverRequested(const char* driver)
{
    const char* const requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!requested)
        return false;
    const size_t nLength = SDL_strlen(driver);
    for (const char* item = requested; *item;) {
        const char* const end = SDL_strchr(item, ',');
        const size_t nItem = end ? size_t(end - item) : SDL_strlen(item);
        if (nItem == nLength && SDL_strncasecmp(item, driver, nLength) == 0)
            return true;
        if (!end)
            break;
        item = end + 1;
    }
    return false;
}

} // namespace

bool WindowSurface::IsFallbackWithoutDisplay(const char* driver)
{
    // SDL starts these when no display answers; a window there shows nobody
    // anything, unless that is what the user asked for.
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
        return false;
    return !IsDriverRequested(driver);
}

WindowSurface::WindowSurface(int width, int height, const char* title) : GLDrawingSurface(width, height)
{
    // On EGL a loader context can be made current without a surface of its own.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Utils::LogError("GraphicsView: SDL video cannot start [%s].", SDL_GetError());
        return;
    }
    videoStarted_ = true;
    if (IsFallbackWithoutDisplay(SDL_GetCurrentVideoDriver())) {
        Utils::LogError("GraphicsView: no display to open a window on (SDL fell back to its \"%s\" video driver).",
                        SDL_GetCurrentVideoDriver());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    window_ = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window_) {
        Utils::LogError("GraphicsView: the window cannot be made [%s].", SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        Utils::LogError("GraphicsView: no OpenGL ES 2.0 context for the window [%s].", SDL_GetError());
        if (context_)
            SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return;
    }
    eglContexts_ = eglGetCurrentContext() != EGL_NO_CONTEXT;
    eglDisplay_ = eglContexts_ ? eglGetCurrentDisplay() : nullptr;
    // A multisampled frame is resolved into the window's own buffer, which
    // GL allows only between buffers of the same channels; the window's
    // system picks whether it has alpha.
    GLint alphaBits = 0;
    gl::GetIntegerv(GL_ALPHA_BITS, &alphaBits);
    pixelformat_ = alphaBits > 0 ? "EAGLColorFormatRGBA8" : "EAGLColorFormatRGB8";
    setupSurface();
}

WindowSurface::~WindowSurface()
{
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        releaseSurface();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowSurface::allocateColorStorage(int& width, int& height)
{
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return true;
}

bool WindowSurface::presentRenderbuffer()
{
    SDL_GL_SwapWindow(window_);
    return true;
}

bool WindowSurface::makeContextCurrent()
{
    return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
}

void* WindowSurface::createSharedContext()
{
    if (!context_)
        return nullptr;
    if (eglContexts_) {
        SDL_GL_MakeCurrent(window_, context_);
        const EGLDisplay display = EGLDisplay(eglDisplay_);
        const EGLContext mainContext = eglGetCurrentContext();
        EGLConfig config = nullptr;
        if (!Egl::ConfigOfContext(display, mainContext, config))
            return nullptr;
        const EGLContext shared = Egl::CreateContext(display, config, mainContext);
        return shared == EGL_NO_CONTEXT ? nullptr : shared;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    void* shared = SDL_GL_CreateContext(window_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window_, context_);
    return shared;
}

bool WindowSurface::makeSharedContextCurrent(void* context)
{
    if (eglContexts_) {
        return Egl::MakeCurrent(EGLDisplay(eglDisplay_), context ? EGLContext(context) : EGL_NO_CONTEXT);
    }
    return SDL_GL_MakeCurrent(context ? window_ : nullptr, context) == 0;
}

void WindowSurface::destroySharedContext(void* context)
{
    if (!context)
        return;
    if (eglContexts_)
        eglDestroyContext(EGLDisplay(eglDisplay_), EGLContext(context));
    else
        SDL_GL_DeleteContext(context);
}

void* WindowSurface::getProcAddress(const char* name) const
{
    return SDL_GL_GetProcAddress(name);
}

} // namespace GLRd
