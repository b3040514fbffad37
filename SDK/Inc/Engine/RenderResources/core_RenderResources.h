#pragma once
// The GPU resources the engine makes through the render device's resource
// manager. Each answers a resource holding one reference for the caller, or
// null when there is no device or it has not registered the type (not initialised).
#include "Tier0/Utils/util_String.h"

namespace Rd {
class DepthStencilView;
class GpuEffect;
class IndexBuffer;
class RenderDevice;
class RenderTargetView;
class Texture;
class VertexBuffer;
class VertexStream;
} // namespace Rd

namespace Core {

// The render device the engine draws with: the engine root's, read from the
// global pointer table; null before start-up stored one.
Rd::RenderDevice* GetRenderDevice();

// New, unnamed and exclusive; none is created on the GPU yet.
Rd::VertexBuffer* NewVertexStream();
// A vertex stream over one new buffer of that many bytes and usage, its
// vertices interleaved in that format (VF_ flags). Null, with nothing kept,
// when the buffer, the layout or the stream cannot be made.
Rd::VertexStream* NewInterleavedStream(u32 format, u32 bytes, u32 usage);
Rd::IndexBuffer* NewIndexBuffer();
Rd::Texture* NewTexture();
Rd::RenderTargetView* NewRenderTargetView();
Rd::DepthStencilView* NewDepthStencilView();
Rd::GpuEffect* NewGpuEffect();

// The texture of a file. Shared: the texture already loaded under the name, with
// one more reference; otherwise a texture of its own. A missing file logs
// "Resource file [%s] does not exist." and answers null.
Rd::Texture* LoadTexture(const Utils::String& fileName, bool shared);

} // namespace Core
