#pragma once
// A GL texture: loaded from an image file, made from raw pixels, or allocated
// empty for a render-target view. Filtering follows the device's default
// filter mode at the time the texture is made.
#include "GLTextureBinding.h"

namespace ImageLib {
class Image;
}

namespace GLRd {

class GLTexture : public Rd::Texture, public GLTextureHandle
{
public:
    GLTexture(const Utils::String& name, ResourceDesc* desc, u32 sharingMode);

    // Decodes the image file (by the stream's extension) and uploads every face
    // and level; 31 with a message when it cannot be decoded or uploaded.
    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;
    u32 Initialize(const Rd::TEXTURE_DESC& desc) override;
    u32 CreateFromMemory(const void* pixels, u32 width, u32 height, u32 imageFormat, u32 flag) override;
    u32 UpdateRegion(u32 level, const void* pixels, const Utils::URect<int>* rect) override;
    void SetWrapMode(u32 mode) override;
    void SetFilterMode(u32 mode) override;
    void SetMipmapsUsed(bool used) override;

    u32 GetWidth() const override { return m_nWidth; }
    u32 GetHeight() const override { return m_nHeight; }
    u32 GetSurfaceFormat() const override { return m_nSurfaceFormat; }
    u32 GetDimension() const override { return m_nDimension; }
    bool HasMipmaps() const override { return m_bHasMipmaps; }
    u8 GetFlag() const override { return m_nFlag; }

    GLenum GetGLTarget() const override { return m_nTarget; }
    GLuint GetGLName() const override { return m_nName; }

    u32 GetDepth() const { return m_nDepth; }
    u32 GetMipCount() const { return m_nMipCount; }
    u32 GetCount() const { return m_nCount; }
    u32 GetWrapMode() const override { return m_nWrapMode; }
    u32 GetSourcePixelFormat() const { return m_nSourcePixelFormat; }
    void SetFlag(u8 flag) { m_nFlag = flag; }

    // Upload of a decoded image; 31 with a message when it cannot be made.
    u32 CreateFromImage(const ImageLib::Image& image);

    // The magnification and minification filters of a filter mode (0 to 8).
    static GLenum MagFilter(u32 mode);
    static GLenum MinFilter(u32 mode, bool mipmaps);

protected:
    ~GLTexture() override;

private:
    // A new GL name bound to the target, replacing any earlier one.
    void GenerateName(GLenum target);
    void DeleteName();
    // Filter by the mode (modes above 8 keep the filter), then the wrap mode.
    void ApplySamplerState(u32 filterMode);
    void ApplyFilter(u32 mode);
    void ApplyWrap();
    u32 Fail(const char* reason);

    u32 m_nWidth = 0;
    u32 m_nHeight = 0;
    u32 m_nDepth = 0;
    u32 m_nMipCount = 0;
    u32 m_nCount = 0;                    // count word
    u8 m_nFlag = 0;                      // see Rd::Texture::GetFlag
    bool m_bHasMipmaps = false;
    bool m_bMipmapsUsed = true;          // false: the top level only (SetMipmapsUsed)
    u32 m_nFilterMode = 0xFFFFFFFF;      // mode of the filter applied last; none yet
    u32 m_nWrapMode = Rd::WRAP_CLAMP;
    u32 m_nSurfaceFormat = Rd::SFMT_UNKNOWN;
    u32 m_nSourcePixelFormat = 13;       // image pixel format; 13 = none
    u32 m_nDimension = 0x7FFFFFFF;       // none yet
    GLuint m_nName = 0;
    GLenum m_nTarget = GL_TEXTURE_2D;
};

} // namespace GLRd
