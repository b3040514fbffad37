#pragma once
// GPU buffers written through lock and unlock, and vertex streams: several
// vertex buffers read together under one input layout.
#include <vector>

#include "RenderDevice/rd_Defines.h"
#include "Tier0/Resource/base_Resource.h"
#include "Tier0/Utils/util_Debug.h"

namespace Rd {

class InputLayout;

// Usage codes: 1 and 5 are written once, 14 is rewritten for every use, any
// other value is rewritten often.
enum BufferUsage : u32
{
    USAGE_WRITE_ONCE = 1,
    USAGE_STATIC = 5,  // geometry, the screen quad, index buffers
    USAGE_DYNAMIC = 6, // refilled every frame (the 2D batch, billboards)
    USAGE_STREAM = 14,
};

// Lock modes: discard the old contents, or keep them (any other value).
enum LockMode : u32
{
    LOCK_KEEP = 0,
    LOCK_DISCARD = 1,
};

enum BufferKind : u32
{
    BUFFER_VERTEX = 0,
    BUFFER_INDEX = 1,
};

struct BUFFER_DESC
{
    BUFFER_DESC() : m_nSize(0), m_n16Bit(1), m_nUsage(USAGE_STATIC) {}
    BUFFER_DESC(u32 size, u32 usage, u32 is16Bit = 1) : m_nSize(size), m_n16Bit(is16Bit), m_nUsage(usage) {}

    u32 m_nSize;  // bytes
    u32 m_n16Bit; // index buffers: non-zero 16-bit indices, 0 32-bit; vertex buffers ignore it
    u32 m_nUsage; // BufferUsage
};

class BufferObject : public Base::Resource
{
public:
    BufferObject(const Utils::String& name, ResourceDesc* desc, u32 sharingMode, u32 kind)
        : Base::Resource(name, desc, sharingMode), m_nKind(kind)
    {
    }

    // Allocates the GPU storage, contents undefined.
    virtual u32 Create(const BUFFER_DESC& desc) = 0;
    // size 0 locks the whole buffer; mode LOCK_DISCARD drops the old contents.
    virtual u32 Lock(u32 offset, u32 size, void** data, u32 mode) = 0;
    virtual u32 Unlock() = 0;

    u32 GetKind() const { return m_nKind; }

protected:
    ~BufferObject() override = default;

private:
    u32 m_nKind; // BufferKind
};

class VertexBuffer : public BufferObject
{
public:
    VertexBuffer(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
        : BufferObject(name, desc, sharingMode, BUFFER_VERTEX)
    {
    }

    // size 0 writes the whole buffer.
    virtual u32 Update(u32 offset, u32 size, const void* data) = 0;

protected:
    ~VertexBuffer() override = default;
};

class IndexBuffer : public BufferObject
{
public:
    IndexBuffer(const Utils::String& name, ResourceDesc* desc, u32 sharingMode)
        : BufferObject(name, desc, sharingMode, BUFFER_INDEX)
    {
    }

protected:
    ~IndexBuffer() override = default;
};

// Buffer i feeds stream i of the layout. The stream owns one reference of each
// buffer and of the layout.
class VertexStream : public Utils::RefCount
{
public:
    // Null for an index out of range.
    VertexBuffer* getVertexBuffer(size_t i) const
    {
        return ENGINE_ASSERT(i<m_vbos.size()) ? m_vbos[i] : nullptr;
    }
    size_t getVertexBufferCount() const { return m_vbos.size(); }
    InputLayout* getInputLayout() const { return m_pInputLayout; }

protected:
    ~VertexStream() override = default;

    std::vector<VertexBuffer*> m_vbos;
    InputLayout* m_pInputLayout = nullptr;
};

} // namespace Rd
