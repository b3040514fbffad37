#pragma once
// The drawing surface's GL side, shared by the headless and the windowed
// surfaces: the default framebuffer with its packed depth-stencil buffer, the
// optional multisampled framebuffer resolved before presentation, and the
// present sequence. Platform subclasses supply the context and the drawable.
#include "GLApi.h"
#include "RenderDevice/rd_GraphicsProtocal.h"

namespace GLRd {

class GLDrawingSurface : public Rd::GraphicsProtocal
{
public:
    bool isContextInitialized() const override { return contextDone_; }
    bool canSetContentScale() const override { return true; }
    void setContentScale(float scale) override { contentScale_ = scale > 0.0f ? scale : 1.0f; }
    float getContentScale() const override { return contentScale_; }
    void layoutSubviews() override;
    void swapBuffers() override;
    void restoreColorBuffer() override;
    Utils::Dim<double> getSurfaceSize() const override { return Utils::Dim<double>(backingWidth_, backingHeight_); }
    Utils::Dim<double> getFrameSize() const override { return frame_; }
    int getMultiSamples() const override { return samplesToUse_; }

    // The framebuffer presented (0 for a window's own).
    GLuint getDefaultFramebuffer() const { return defaultFramebuffer_; }
    bool isMultiSampling() const { return multiSampling_; }
    // GL_RGB565 for "EAGLColorFormat565", GL_RGB8_OES for "EAGLColorFormatRGB8",
    // GL_RGBA8_OES for any other name.
    static GLenum convertPixelFormat(const char* format);

protected:
    GLDrawingSurface(int width, int height);
    ~GLDrawingSurface() override;

    // Extensions and the default framebuffer; the main context must be current.
    bool setupSurface();
    // Frees the GL objects; the main context must be current.
    void releaseSurface();

    // True when the surface owns its default framebuffer (headless); a window
    // draws into framebuffer 0 with the depth-stencil buffer of its own.
    virtual bool ownsDefaultFramebuffer() const = 0;
    // Gives the colour buffer storage and answers the drawable's pixel size.
    virtual bool allocateColorStorage(int& width, int& height) = 0;
    // Shows the finished frame.
    virtual bool presentRenderbuffer() = 0;

    Utils::Dim<double> frame_;
    float contentScale_ = 1.0f;
    const char* pixelformat_ = "EAGLColorFormatRGBA8";
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    GLuint defaultFramebuffer_ = 0;
    GLuint colorRenderbuffer_ = 0;
    GLuint depthBuffer_ = 0;
    bool discardFramebufferSupported_ = false;
    bool supportStencilBuffer_ = false;
    bool multiSampling_ = false;
    int samplesToUse_ = 0;
    GLuint msaaFramebuffer_ = 0;
    GLuint msaaColorbuffer_ = 0;
    bool contextDone_ = false;
};

} // namespace GLRd
