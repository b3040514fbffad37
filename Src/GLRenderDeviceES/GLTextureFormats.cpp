#include "GLTextureFormats.h"
#include "RenderDevice/rd_Defines.h"
#include "Tier0/Image/img_Image.h"

namespace GLRd {

GLenum ImagePixelFormatToGL(u32 pixelFormat)
{
    static const GLenum table[] = {
        GL_LUMINANCE,                        // 0
        GL_ALPHA,                            // 1
        GL_LUMINANCE_ALPHA,                  // 2
        GL_RGB,                              // 3
        GL_RGBA,                             // 4
        GL_INVALID_ENUM,                     // 5
        GL_INVALID_ENUM,                     // 6
        GL_INVALID_ENUM,                     // 7
        0,                                   // 8
        GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG,  // 9
        GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG,  // 10
        GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, // 11
        GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, // 12
        0,                                   // 13
    };
    return pixelFormat < sizeof(table) / sizeof(table[0]) ? table[pixelFormat] : GL_INVALID_ENUM;
}

bool IsCompressedGLFormat(GLenum format)
{
    return format >= GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG && format <= GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
}

GLenum ImageKindToGLTarget(u32 kind)
{
    switch (kind) {
    case ImageLib::Image::IMAGE_2D: return GL_TEXTURE_2D;
    case ImageLib::Image::IMAGE_CUBE: return GL_TEXTURE_CUBE_MAP;
    default: return GL_INVALID_ENUM;
    }
}

u32 GLPixelFormatToSurface(GLenum format)
{
    switch (format) {
    case GL_LUMINANCE: return Rd::SFMT_L8U;
    case GL_LUMINANCE_ALPHA: return Rd::SFMT_LA8U;
    case GL_RGB: return Rd::SFMT_RGB8U;
    case GL_RGBA: return Rd::SFMT_RGBA8U;
    case GL_BGRA_EXT: return Rd::SFMT_BGRA8U;
    default: return Rd::SFMT_UNKNOWN;
    }
}

SurfaceFormatGL SurfaceFormatToGL(u32 surfaceFormat)
{
    // Three components types per channel layout: float, unsigned, signed.
    static const SurfaceFormatGL table[Rd::SFMT_COUNT] = {
        {0, 0},                                                     // 0 unknown
        {GL_RED_EXT, GL_FLOAT}, {GL_RED_EXT, GL_UNSIGNED_INT}, {GL_RED_EXT, GL_INT},       // 1-3
        {GL_RG_EXT, GL_FLOAT},  {GL_RG_EXT, GL_UNSIGNED_INT},  {GL_RG_EXT, GL_INT},        // 4-6
        {GL_RGB, GL_FLOAT},     {GL_RGB, GL_UNSIGNED_INT},     {GL_RGB, GL_INT},           // 7-9
        {GL_RGBA, GL_FLOAT},    {GL_RGBA, GL_UNSIGNED_INT},    {GL_RGBA, GL_INT},          // 10-12
        {GL_RED_EXT, GL_HALF_FLOAT_OES}, {GL_RED_EXT, GL_UNSIGNED_SHORT}, {GL_RED_EXT, GL_SHORT}, // 13-15
        {GL_RG_EXT, GL_HALF_FLOAT_OES},  {GL_RG_EXT, GL_UNSIGNED_SHORT},  {GL_RG_EXT, GL_SHORT},  // 16-18
        {GL_RGB, GL_HALF_FLOAT_OES},     {GL_RGB, GL_UNSIGNED_SHORT},     {GL_RGB, GL_SHORT},     // 19-21
        {GL_RGBA, GL_HALF_FLOAT_OES},    {GL_RGBA, GL_UNSIGNED_SHORT},    {GL_RGBA, GL_SHORT},    // 22-24
        {GL_LUMINANCE, GL_UNSIGNED_BYTE},       {GL_LUMINANCE, GL_BYTE},       // 25, 26
        {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}, {GL_LUMINANCE_ALPHA, GL_BYTE}, // 27, 28
        {GL_RGB, GL_UNSIGNED_BYTE},             {GL_RGB, GL_BYTE},             // 29, 30
        {GL_RGBA, GL_UNSIGNED_BYTE},            {GL_RGBA, GL_BYTE},            // 31, 32
        {GL_BGRA_EXT, GL_UNSIGNED_BYTE},        {GL_BGRA_EXT, GL_BYTE},        // 33, 34
        // Depth formats with the component types GL accepts for them.
        {GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES}, // 35
        {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},            // 36
        {GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},          // 37
        {0, 0}, {0, 0},                                   // 38, 39
    };
    return surfaceFormat < Rd::SFMT_COUNT ? table[surfaceFormat] : SurfaceFormatGL{0, 0};
}

} // namespace GLRd
