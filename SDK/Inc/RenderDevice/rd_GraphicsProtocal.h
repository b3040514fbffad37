#pragma once
// What the render context and the GPU views need of the drawing surface: the
// platform view that owns the main GL context and the default framebuffer.
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Rd {

class GraphicsProtocal : public Utils::RefCount
{
public:
    // True once the drawable storage has been set up (first successful layout).
    virtual bool isContextInitialized() const = 0;
    virtual bool canSetContentScale() const = 0;
    virtual void setContentScale(float scale) = 0;
    virtual float getContentScale() const = 0;
    // Sets up the drawable storage at the first successful call; later calls do nothing.
    // Needs the render device initialised (it reads the MSAA sample count).
    virtual void layoutSubviews() = 0;
    // Resolves, discards and presents the frame.
    virtual void swapBuffers() = 0;
    // Binds the framebuffer and colour buffer that frames draw into.
    virtual void restoreColorBuffer() = 0;
    // The drawable in pixels.
    virtual Utils::Dim<double> getSurfaceSize() const = 0;
    // The view's frame in points.
    virtual Utils::Dim<double> getFrameSize() const = 0;
    // The main GL context (platform handle).
    virtual void* getContext() const = 0;
    // Makes the main context current on the calling thread; false on failure.
    virtual bool makeContextCurrent() = 0;
    virtual int getMultiSamples() const = 0;

    // A second context of the same share group for loader threads; null on failure.
    virtual void* createSharedContext() = 0;
    // Makes the context current on the calling thread without a surface; null
    // makes no context current. False on failure.
    virtual bool makeSharedContextCurrent(void* context) = 0;
    virtual void destroySharedContext(void* context) = 0;
    // GL entry points that are not part of the core library (extensions).
    virtual void* getProcAddress(const char* name) const = 0;

protected:
    ~GraphicsProtocal() override = default;
};

} // namespace Rd
