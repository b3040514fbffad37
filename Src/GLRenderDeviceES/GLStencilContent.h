#pragma once
#include <GLES2/gl2.h>

// Whether the stencil of the framebuffer being drawn holds anything worth
// keeping. A depth clear of a packed depth-stencil buffer that must keep its
// stencil reads and masks every pixel; when the stencil holds nothing (it was
// discarded at the last present and nothing has written it since), the depth
// clear takes the stencil with it in one plain write and leaves the same
// pixels. On llvmpipe that is about a millisecond of a 1136 x 640 frame.
// Framebuffer names are per context: the record holds both.
namespace GLRd {
namespace StencilContent {

// The stencil of this framebuffer of the current context was discarded:
// undefined until written.
void Discarded(GLuint framebuffer);
// A stencil clear, a draw with the stencil test, GL used behind the device or
// a new surface: every stencil may hold something from now until the next discard.
void MayHoldContent();
// This framebuffer of the current context is deleted: a new one given its
// name holds its own stencil.
void Deleted(GLuint framebuffer);
// True when the framebuffer bound now has a stencil that holds nothing.
bool IsFreeInBoundFramebuffer();

} // namespace StencilContent
} // namespace GLRd
