#pragma once
// What the device needs of a GL texture to sample it: its target and name.
// The GL texture classes implement this beside Rd::Texture.
#include "GLApi.h"
#include "RenderDevice/rd_Texture.h"

namespace GLRd {

class GLTextureHandle
{
public:
    virtual GLenum GetGLTarget() const = 0;
    virtual GLuint GetGLName() const = 0;

protected:
    ~GLTextureHandle() = default;
};

// Binds the texture on the active unit; textures of other kinds bind nothing.
inline void BindTextureForSampling(Rd::Texture* texture)
{
    if (const GLTextureHandle* handle = dynamic_cast<const GLTextureHandle*>(texture))
        gl::BindTexture(handle->GetGLTarget(), handle->GetGLName());
}

} // namespace GLRd
