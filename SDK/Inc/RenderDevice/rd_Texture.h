#pragma once
// A GPU texture: loaded from an image file, made from raw pixels, or allocated
// empty (render targets).
#include "RenderDevice/rd_Defines.h"
#include "Tier0/Resource/base_Resource.h"
#include "Tier0/Utils/util_Rect.h"

namespace Rd {

enum TextureDimension : u32
{
    TEXTURE_2D = 1,
    TEXTURE_CUBE = 3,
};

struct TEXTURE_DESC
{
    TEXTURE_DESC()
        : m_nWidth(0), m_nHeight(0), m_nDepth(1), m_nMipCount(1), m_nCount(1), m_nFlags(0), m_nWrapMode(WRAP_CLAMP),
          m_Format(SFMT_UNKNOWN), m_nSourceFormat(13), m_nDimension(TEXTURE_2D)
    {
    }

    u32 m_nWidth;        // pixels
    u32 m_nHeight;       // pixels
    u32 m_nDepth;        // layers
    u32 m_nMipCount;     // mip levels
    u32 m_nCount;        // count word, 0 or 1
    u32 m_nFlags;        // flag word
    u32 m_nWrapMode;     // TextureWrap
    u32 m_Format;        // SurfaceFormat; must not be SFMT_UNKNOWN
    u32 m_nSourceFormat; // image pixel-format code; 13 = none
    u32 m_nDimension;    // TextureDimension; storage is allocated only for TEXTURE_2D
};

class Texture : public Base::Resource
{
public:
    using Base::Resource::Resource;

    virtual u32 Initialize(const TEXTURE_DESC& desc) = 0;
    virtual u32 CreateFromMemory(const void* pixels, u32 width, u32 height, u32 imageFormat, u32 flag) = 0;
    // rect null: the whole level 0.
    virtual u32 UpdateRegion(u32 level, const void* pixels, const Utils::URect<int>* rect) = 0;
    virtual void SetWrapMode(u32 mode) = 0;
    // The TextureWrap in effect; textures that cannot wrap always clamp.
    virtual u32 GetWrapMode() const { return WRAP_CLAMP; }
    virtual void SetFilterMode(u32 mode) = 0;
    // False samples only the top level, whatever levels the texture has (a 2D
    // atlas drawn at its size never needs smaller ones); true, the default,
    // samples the levels it has. Kept across reloads.
    virtual void SetMipmapsUsed(bool used) = 0;

    virtual u32 GetWidth() const = 0;
    virtual u32 GetHeight() const = 0;
    // SurfaceFormat the texture holds (0 for alpha-only and compressed images).
    virtual u32 GetSurfaceFormat() const = 0;
    // TextureDimension, or 0x7FFFFFFF before the texture is made.
    virtual u32 GetDimension() const = 0;
    virtual bool HasMipmaps() const = 0;
    // Copied from the image (its premultiplied flag) or given when made; 1 for
    // the textures of render-target views.
    virtual u8 GetFlag() const = 0;

    // True when width and height are powers of two (0 passes too).
    bool IsPOT() const { return IsPowerOfTwo(GetWidth()) && IsPowerOfTwo(GetHeight()); }
    static bool IsPowerOfTwo(u32 value)
    {
        u32 v = value - 1;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return v + 1 == value;
    }

protected:
    ~Texture() override = default;
};

} // namespace Rd
