#pragma once
// A drawing surface in an SDL2 window with an OpenGL ES 2.0 context; frames
// draw into the window's own framebuffer (or a multisampled one resolved into
// it) and presenting swaps.
#include "Surface/GLDrawingSurface.h"

struct SDL_Window;

namespace GLRd {

class WindowSurface : public GLDrawingSurface
{
public:
    WindowSurface(int width, int height, const char* title);

    bool isValid() const { return context_ != nullptr; }

    // SDL's "offscreen" and "dummy" drivers, which it falls back to without a
    // display, count as no display unless SDL_VIDEODRIVER names them.
    static bool IsFallbackWithoutDisplay(const char* driver);

    void* getContext() const override { return context_; }
    bool makeContextCurrent() override;
    void* createSharedContext() override;
    bool makeSharedContextCurrent(void* context) override;
    void destroySharedContext(void* context) override;
    void* getProcAddress(const char* name) const override;

    SDL_Window* getWindow() const { return window_; }

protected:
    ~WindowSurface() override;

    bool ownsDefaultFramebuffer() const override { return false; }
    bool allocateColorStorage(int& width, int& height) override;
    bool presentRenderbuffer() override;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool eglContexts_ = false; // SDL runs on EGL: loader contexts need no surface
    void* eglDisplay_ = nullptr; // EGLDisplay of the window's context when it runs on EGL
    bool videoStarted_ = false;
};

} // namespace GLRd
