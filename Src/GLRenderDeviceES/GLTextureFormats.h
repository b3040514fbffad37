#pragma once
// Image pixel formats, image kinds and surface formats in GL terms.
#include "GLApi.h"
#include "Tier0/Utils/util_Types.h"

#ifndef GL_RED_EXT
#define GL_RED_EXT 0x1903
#endif
#ifndef GL_RG_EXT
#define GL_RG_EXT 0x8227
#endif
#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif
#ifndef GL_HALF_FLOAT_OES
#define GL_HALF_FLOAT_OES 0x8D61
#endif
#ifndef GL_DEPTH_STENCIL_OES
#define GL_DEPTH_STENCIL_OES 0x84F9
#endif
#ifndef GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG
#define GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG 0x8C00
#define GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG 0x8C01
#define GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG 0x8C02
#define GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG 0x8C03
#endif
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace GLRd {

// The GL pixel format of an image pixel format: 0 for "none" (8, 13) and
// GL_INVALID_ENUM for the formats that cannot be uploaded (5 to 7, unknown codes).
GLenum ImagePixelFormatToGL(u32 pixelFormat);
bool IsCompressedGLFormat(GLenum format);
// GL_TEXTURE_2D for kind 1, GL_TEXTURE_CUBE_MAP for kind 3, else GL_INVALID_ENUM.
GLenum ImageKindToGLTarget(u32 kind);
// The surface format a texture uploaded in that GL pixel format records.
u32 GLPixelFormatToSurface(GLenum format);

// How storage of a surface format is given to GL. ES 2.0 takes the pixel
// format as the internal format, so no sized internal formats appear here.
struct SurfaceFormatGL
{
    GLenum m_nFormat; // pixel format; 0 for none
    GLenum m_nType;   // component type; 0 for none
};
// Codes outside the table give {0, 0}.
SurfaceFormatGL SurfaceFormatToGL(u32 surfaceFormat);

} // namespace GLRd
