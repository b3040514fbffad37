#include <algorithm>

#include "GLBindings.h"
#include "GLRenderDevice.h"
#include "GLTables.h"
#include "GLTexture.h"
#include "GLTextureFormats.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Utils/util_Debug.h"

namespace GLRd {

GLTexture::GLTexture(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
    : Rd::Texture(name, desc, sharingMode)
{
}

GLTexture::~GLTexture()
{
    DeleteName();
}

void GLTexture::GenerateName(GLenum target)
{
    DeleteName();
    m_nTarget = target;
    gl::GenTextures(1, &m_nName);
    gl::BindTexture(m_nTarget, m_nName);
}

void GLTexture::DeleteName()
{
    if (m_nName)
        gl::DeleteTextures(1, &m_nName);
    m_nName = 0;
}

u32 GLTexture::Fail(const char* reason)
{
    Utils::LogError("GLTexture::Load [%s] failed, %s.", GetName().c_str(), reason);
    SetLoadState(Base::RESOURCE_LOAD_FAILED);
    return RESULT_FAIL;
}

u32 GLTexture::Load(Vfs::DataStream* stream, u64)
{
    SetLoadDone(true);
    ImageLib::Image* image = stream ? ImageLib::LoadImageFile(stream) : nullptr;
    if (!image)
        return Fail("the image cannot be decoded");
    const u32 result = CreateFromImage(*image);
    image->Release();
    return result;
}

u32 GLTexture::CreateFromImage(const ImageLib::Image& image)
{
    // A codec that failed leaves the image without levels; never upload that as a black texture.
    if (!image.IsComplete())
        return Fail("the image is not complete");
    const GLenum format = ImagePixelFormatToGL(image.GetPixelFormat());
    if (format == 0 || format == GL_INVALID_ENUM)
        return Fail(Utils::String::Format("pixel format [%u] cannot be uploaded", image.GetPixelFormat()).c_str());
    const bool compressed = IsCompressedGLFormat(format);
    if (compressed && !GLRenderDevice::get()->HasPVRTC())
        return Fail("the device has no PVRTC compressed textures");
    const GLenum target = ImageKindToGLTarget(image.GetImageKind());
    if (target == GL_INVALID_ENUM)
        return Fail(Utils::String::Format("image kind [%u] cannot be uploaded", image.GetImageKind()).c_str());

    const ImageLib::Image::MipLevel& top = image.GetFace(0).m_Levels[0];
    const u32 maxSize = GLRenderDevice::get()->GetDeviceInfo().m_nMaxTextureSize;
    if (maxSize != 0 && (top.m_nWidth > maxSize || top.m_nHeight > maxSize))
        return Fail(Utils::String::Format("%ux%u is above the largest texture side [%u]", top.m_nWidth,
                                          top.m_nHeight, maxSize)
                        .c_str());

    GenerateName(target);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool cube = target == GL_TEXTURE_CUBE_MAP;
    const u32 faceCount = cube ? ImageLib::Image::CUBE_FACE_COUNT : 1u;
    for (u32 face = 0; face < faceCount; ++face) {
        const GLenum faceTarget = cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
        const ImageLib::Image::ImageFace& levels = image.GetFace(face);
        for (u32 level = 0; level < levels.GetLevelCount(); ++level) {
            const ImageLib::Image::MipLevel& mip = levels.m_Levels[level];
            if (compressed)
                gl::CompressedTexImage2D(faceTarget, GLint(level), format, GLsizei(mip.m_nWidth),
                                         GLsizei(mip.m_nHeight), 0, GLsizei(mip.GetDataSize()), mip.GetData());
            else
                gl::TexImage2D(faceTarget, GLint(level), GLint(format), GLsizei(mip.m_nWidth),
                               GLsizei(mip.m_nHeight), 0, format, GL_UNSIGNED_BYTE, mip.GetData());
        }
    }

    m_nDimension = image.GetImageKind();
    m_nCount = 1;
    m_nSurfaceFormat = GLPixelFormatToSurface(format);
    m_nSourcePixelFormat = image.GetSrcPixelFormat();
    m_nWidth = top.m_nWidth;
    m_nHeight = top.m_nHeight;
    m_nDepth = top.m_nDepth;
    m_nMipCount = image.GetFace(0).GetLevelCount();
    m_nFlag = image.IsPremultiplied() ? 1 : 0;

    // GL cannot generate mipmaps of compressed images; a texture asking for
    // mipmaps it lacks would sample black.
    if (m_nMipCount > 1) {
        m_bHasMipmaps = true;
    } else if (!compressed && IsPOT()) {
        m_bHasMipmaps = true;
        gl::GenerateMipmap(target);
    } else {
        m_bHasMipmaps = false;
    }

    ApplySamplerState(Bindings().m_nDefaultFilter);
    SetLoadState(Base::RESOURCE_LOADED);
    return RESULT_OK;
}

void GLTexture::Unload()
{
    DeleteName();
    SetLoadState(Base::RESOURCE_NOT_LOADED);
}

u32 GLTexture::Initialize(const Rd::TEXTURE_DESC& desc)
{
    if (!ENGINE_ASSERT_TEXT(desc.m_Format != Rd::SFMT_UNKNOWN, "Desc.m_Format != Rd::SFMT_UNKNOWN"))
        return RESULT_FAIL;
    const SurfaceFormatGL storage = SurfaceFormatToGL(desc.m_Format);
    if (storage.m_nFormat == 0) {
        Utils::LogError("GLTexture::Initialize with surface format [%u], which has no GL format.", desc.m_Format);
        return RESULT_FAIL;
    }
    m_nWidth = desc.m_nWidth;
    m_nHeight = desc.m_nHeight;
    m_nDepth = desc.m_nDepth;
    m_nMipCount = desc.m_nMipCount;
    m_nCount = desc.m_nCount;
    m_nFlag = u8(desc.m_nFlags);
    m_nWrapMode = desc.m_nWrapMode;
    m_nSurfaceFormat = desc.m_Format;
    m_nSourcePixelFormat = desc.m_nSourceFormat;
    m_nDimension = desc.m_nDimension;

    GenerateName(m_nDimension == Rd::TEXTURE_CUBE ? GLenum(GL_TEXTURE_CUBE_MAP) : GLenum(GL_TEXTURE_2D));
    if (m_nDimension == Rd::TEXTURE_2D)
        gl::TexImage2D(m_nTarget, 0, GLint(storage.m_nFormat), GLsizei(m_nWidth), GLsizei(m_nHeight), 0,
                       storage.m_nFormat, storage.m_nType, nullptr);
    m_bHasMipmaps = false;
    ApplySamplerState(Bindings().m_nDefaultFilter);
    SetLoadState(Base::RESOURCE_LOADED);
    return RESULT_OK;
}

u32 GLTexture::CreateFromMemory(const void* pixels, u32 width, u32 height, u32 imageFormat, u32 flag)
{
    const GLenum format = ImagePixelFormatToGL(imageFormat);
    if (format == 0 || format == GL_INVALID_ENUM || IsCompressedGLFormat(format)) {
        Utils::LogError("GLTexture::CreateFromMemory with image format [%u], which cannot be uploaded.", imageFormat);
        return RESULT_FAIL;
    }
    GenerateName(GL_TEXTURE_2D);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(m_nTarget, 0, GLint(format), GLsizei(width), GLsizei(height), 0, format, GL_UNSIGNED_BYTE,
                   pixels);
    m_nDimension = Rd::TEXTURE_2D;
    m_nCount = 1;
    m_nSurfaceFormat = GLPixelFormatToSurface(format);
    m_nWidth = width;
    m_nHeight = height;
    m_nDepth = 1;
    m_nMipCount = 1;
    m_nFlag = u8(flag);
    m_bHasMipmaps = width != 0 && height != 0 && IsPOT();
    if (m_bHasMipmaps)
        gl::GenerateMipmap(m_nTarget);
    ApplySamplerState(Bindings().m_nDefaultFilter);
    SetLoadState(Base::RESOURCE_LOADED);
    return RESULT_OK;
}

u32 GLTexture::UpdateRegion(u32 level, const void* pixels, const Utils::URect<int>* rect)
{
    if (m_nDimension != Rd::TEXTURE_2D)
        return Rd::RESULT_WRONG_TEXTURE;
    if (!pixels)
        return RESULT_FAIL;
    const SurfaceFormatGL storage = SurfaceFormatToGL(m_nSurfaceFormat);
    if (storage.m_nFormat == 0) {
        Utils::LogError("GLTexture::UpdateRegion of [%s]: surface format [%u] has no GL format.", GetName().c_str(),
                        m_nSurfaceFormat);
        return RESULT_FAIL;
    }
    if (rect) {
        const i64 levelWidth = level < 32 ? std::max<i64>(1, i64(m_nWidth) >> level) : 1;
        const i64 levelHeight = level < 32 ? std::max<i64>(1, i64(m_nHeight) >> level) : 1;
        if (rect->left < 0 || rect->top < 0 || rect->right < rect->left || rect->bottom < rect->top ||
            rect->right > levelWidth || rect->bottom > levelHeight) {
            Utils::LogError("GLTexture::UpdateRegion of [%s]: rectangle [%d,%d,%d,%d] lies outside level [%u].",
                            GetName().c_str(), rect->left, rect->top, rect->right, rect->bottom, level);
            return RESULT_FAIL;
        }
    }
    gl::BindTexture(GL_TEXTURE_2D, m_nName);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (rect)
        gl::TexSubImage2D(GL_TEXTURE_2D, GLint(level), rect->left, rect->top, rect->right - rect->left,
                          rect->bottom - rect->top, storage.m_nFormat, storage.m_nType, pixels);
    else
        gl::TexImage2D(GL_TEXTURE_2D, 0, GLint(storage.m_nFormat), GLsizei(m_nWidth), GLsizei(m_nHeight), 0,
                       storage.m_nFormat, storage.m_nType, pixels);
    // Levels GL generated from the top one would keep showing the old pixels.
    if (level == 0 && m_bHasMipmaps && m_nMipCount == 1)
        gl::GenerateMipmap(GL_TEXTURE_2D);
    return RESULT_OK;
}

void GLTexture::SetWrapMode(u32 mode)
{
    if (mode == m_nWrapMode)
        return;
    m_nWrapMode = mode;
    gl::BindTexture(m_nTarget, m_nName);
    ApplyWrap();
}

void GLTexture::SetFilterMode(u32 mode)
{
    gl::BindTexture(m_nTarget, m_nName);
    ApplyFilter(mode);
}

void GLTexture::SetMipmapsUsed(bool used)
{
    if (used == m_bMipmapsUsed)
        return;
    m_bMipmapsUsed = used;
    if (m_nName == 0 || m_nFilterMode > Rd::FILTER_ANISOTROPIC)
        return;
    gl::BindTexture(m_nTarget, m_nName);
    ApplyFilter(m_nFilterMode);
}

GLenum GLTexture::MagFilter(u32 mode)
{
    switch (mode) {
    case Rd::FILTER_NEAREST_LINEAR_NEAREST:
    case Rd::FILTER_NEAREST_LINEAR_LINEAR:
    case Rd::FILTER_LINEAR_LINEAR_NEAREST:
    case Rd::FILTER_LINEAR_LINEAR_LINEAR:
    case Rd::FILTER_ANISOTROPIC: return GL_LINEAR;
    default: return GL_NEAREST;
    }
}

GLenum GLTexture::MinFilter(u32 mode, bool mipmaps)
{
    if (!mipmaps)
        return mode >= Rd::FILTER_LINEAR_NEAREST_NEAREST ? GL_LINEAR : GL_NEAREST;
    switch (mode) {
    case Rd::FILTER_NEAREST_NEAREST_NEAREST:
    case Rd::FILTER_NEAREST_LINEAR_NEAREST: return GL_NEAREST_MIPMAP_NEAREST;
    case Rd::FILTER_NEAREST_NEAREST_LINEAR:
    case Rd::FILTER_NEAREST_LINEAR_LINEAR: return GL_NEAREST_MIPMAP_LINEAR;
    case Rd::FILTER_LINEAR_NEAREST_NEAREST:
    case Rd::FILTER_LINEAR_LINEAR_NEAREST: return GL_LINEAR_MIPMAP_NEAREST;
    default: return GL_LINEAR_MIPMAP_LINEAR;
    }
}

void GLTexture::ApplyFilter(u32 mode)
{
    if (mode > Rd::FILTER_ANISOTROPIC)
        return;
    m_nFilterMode = mode;
    const bool mipmaps = m_bHasMipmaps && m_bMipmapsUsed;
    gl::TexParameteri(m_nTarget, GL_TEXTURE_MAG_FILTER, GLint(MagFilter(mode)));
    gl::TexParameteri(m_nTarget, GL_TEXTURE_MIN_FILTER, GLint(MinFilter(mode, mipmaps)));
    if (mipmaps && mode == Rd::FILTER_ANISOTROPIC && GLRenderDevice::get()->HasAnisotropicFiltering())
        // GL refuses levels below 1.
        gl::TexParameterf(m_nTarget, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                          std::max(1.0f, float(Bindings().m_nDefaultAnisotropy)));
}

void GLTexture::ApplyWrap()
{
    const GLint wrap = GLint(ToGLWrap(m_nWrapMode));
    gl::TexParameteri(m_nTarget, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(m_nTarget, GL_TEXTURE_WRAP_T, wrap);
}

void GLTexture::ApplySamplerState(u32 filterMode)
{
    ApplyFilter(filterMode);
    ApplyWrap();
}

} // namespace GLRd
