#pragma once
// A drawing surface without a window: an EGL context of Mesa's surfaceless
// platform draws into an off-screen framebuffer that stands in for the
// window's; presenting flushes.
#include "Surface/EglContext.h"
#include "Surface/GLDrawingSurface.h"

namespace GLRd {

class HeadlessSurface : public GLDrawingSurface
{
public:
    HeadlessSurface(int width, int height);

    // False when no ES 2.0 context could be made.
    bool isValid() const { return context_ != EGL_NO_CONTEXT; }

    void* getContext() const override { return context_; }
    bool makeContextCurrent() override;
    void* createSharedContext() override;
    bool makeSharedContextCurrent(void* context) override;
    void destroySharedContext(void* context) override;
    void* getProcAddress(const char* name) const override;

protected:
    ~HeadlessSurface() override;

    bool ownsDefaultFramebuffer() const override { return true; }
    bool allocateColorStorage(int& width, int& height) override;
    bool presentRenderbuffer() override;

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
};

} // namespace GLRd
