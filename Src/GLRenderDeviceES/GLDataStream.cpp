#include <algorithm>

#include "GLDataStream.h"
#include "GLBindings.h"
#include "GLInputLayout.h"
#include "GLRenderDevice.h"
#include "GLTechnique.h"

namespace GLRd {

// ---------------------------------------------------------------------------
// Storage shared by both buffer kinds

GLenum GLBufferStorage::ToGLUsage(u32 usage)
{
    switch (usage) {
    case Rd::USAGE_WRITE_ONCE:
    case Rd::USAGE_STATIC:
        return GL_STATIC_DRAW;
    case Rd::USAGE_STREAM:
        return GL_STREAM_DRAW;
    default:
        return GL_DYNAMIC_DRAW;
    }
}

u32 GLBufferStorage::Create(u32 size, u32 usage)
{
    Destroy();
    gl::GenBuffers(1, &m_nName);
    gl::BindBuffer(m_nTarget, m_nName);
    m_nGLUsage = ToGLUsage(usage);
    gl::BufferData(m_nTarget, GLsizeiptr(size), nullptr, m_nGLUsage);
    m_nSize = size;
    m_nUsage = usage;
    return RESULT_OK;
}

void GLBufferStorage::Destroy()
{
    if (m_pLock) {
        StagingBuffers::getInstance().EndLock(m_pLock);
        m_pLock = nullptr;
    }
    if (m_nName) {
        gl::DeleteBuffers(1, &m_nName);
        // Attribute arrays bound to the deleted name no longer read this buffer: the stream must bind again.
        if (m_nTarget == GL_ARRAY_BUFFER)
            Bindings().m_pVertexStream = nullptr;
    }
    m_nName = 0;
    m_nSize = 0;
    m_bMapped = false;
    delete[] m_pOwnBlock;
    m_pOwnBlock = nullptr;
    m_nOwnBlockSize = 0;
}

u8* GLBufferStorage::OwnStagingBlock(u32 size)
{
    if (m_nOwnBlockSize < size) {
        delete[] m_pOwnBlock;
        m_pOwnBlock = new u8[size];
        m_nOwnBlockSize = size;
    }
    return m_pOwnBlock;
}

bool GLBufferStorage::CheckRange(const char* owner, u32 offset, u32& size) const
{
    if (size == 0)
        size = m_nSize;
    if (u64(offset) + u64(size) > u64(m_nSize)) {
        Utils::LogError("%s::Lock range [%u, %u] lies outside the buffer of [%u] bytes.", owner, offset, size, m_nSize);
        return false;
    }
    return true;
}

u32 GLBufferStorage::Lock(const char* owner, u32 offset, u32 size, void** data, u32 mode)
{
    if (!data)
        return RESULT_FAIL;
    *data = nullptr;
    if (m_nSize == 0) {
        Utils::LogError("%s::Lock on a buffer that was never created.", owner);
        return RESULT_FAIL;
    }
    if (IsLocked()) {
        Utils::LogError("%s::Lock on a buffer that is locked already.", owner);
        return RESULT_FAIL;
    }
    if (!CheckRange(owner, offset, size))
        return RESULT_FAIL;

    StagingBuffers& staging = StagingBuffers::getInstance();
    if (staging.UseMapping()) {
        Bind();
        // Orphan the whole store: a smaller one would shrink the buffer under later locks.
        if (mode == Rd::LOCK_DISCARD)
            gl::BufferData(m_nTarget, GLsizeiptr(m_nSize), nullptr, m_nGLUsage);
        u8* mapped = static_cast<u8*>(gl::MapBufferOES(m_nTarget, GL_WRITE_ONLY_OES));
        if (!mapped) {
            Utils::LogError("%s::Lock could not map the buffer.", owner);
            return RESULT_FAIL;
        }
        m_bMapped = true;
        *data = mapped + offset;
        return RESULT_OK;
    }

    u8* ownBlock = size > StagingBuffers::BLOCK_SIZE ? OwnStagingBlock(size) : nullptr;
    StagingBuffers::LockRecord* record = staging.BeginLock(m_nKind, offset, size, ownBlock);
    if (!record) {
        Utils::LogError("%s::Lock while another buffer of its kind is locked through staging.", owner);
        return RESULT_FAIL;
    }
    m_pLock = record;
    *data = record->m_pBlock;
    return RESULT_OK;
}

u32 GLBufferStorage::Unlock(const char* owner)
{
    if (m_nSize == 0 || !IsLocked()) {
        Utils::LogError("%s::Unlock without a lock.", owner);
        return RESULT_FAIL;
    }
    Bind();
    if (m_bMapped) {
        gl::UnmapBufferOES(m_nTarget);
        m_bMapped = false;
        return RESULT_OK;
    }
    gl::BufferSubData(m_nTarget, GLintptr(m_pLock->m_nOffset), GLsizeiptr(m_pLock->m_nSize), m_pLock->m_pBlock);
    StagingBuffers::getInstance().EndLock(m_pLock);
    m_pLock = nullptr;
    return RESULT_OK;
}

u32 GLBufferStorage::Update(u32 offset, u32 size, const void* data)
{
    if (m_nSize == 0 || !data)
        return RESULT_FAIL;
    if (size == 0)
        size = m_nSize;
    if (u64(offset) + u64(size) > u64(m_nSize)) {
        Utils::LogError("GLVertexBuffer::Update range [%u, %u] lies outside the buffer of [%u] bytes.", offset, size,
                        m_nSize);
        return RESULT_FAIL;
    }
    Bind();
    gl::BufferSubData(m_nTarget, GLintptr(offset), GLsizeiptr(size), data);
    return RESULT_OK;
}

// ---------------------------------------------------------------------------
// Vertex buffer

GLVertexBuffer::GLVertexBuffer(ResourceDesc* desc, u32 sharingMode)
    : Rd::VertexBuffer("vbo", desc, sharingMode), m_Storage(GL_ARRAY_BUFFER, Rd::BUFFER_VERTEX)
{
}

GLVertexBuffer::~GLVertexBuffer()
{
    Unload();
}

u32 GLVertexBuffer::Load(Vfs::DataStream*, u64)
{
    return RESULT_FAIL;
}

void GLVertexBuffer::Unload()
{
    m_Storage.Destroy();
    SetLoadState(Base::RESOURCE_NOT_LOADED);
}

u32 GLVertexBuffer::Create(const Rd::BUFFER_DESC& desc)
{
    const u32 result = m_Storage.Create(desc.m_nSize, desc.m_nUsage);
    SetLoadState(Base::RESOURCE_LOADED);
    return result;
}

u32 GLVertexBuffer::Lock(u32 offset, u32 size, void** data, u32 mode)
{
    return m_Storage.Lock("GLVertexBuffer", offset, size, data, mode);
}

u32 GLVertexBuffer::Unlock()
{
    return m_Storage.Unlock("GLVertexBuffer");
}

u32 GLVertexBuffer::Update(u32 offset, u32 size, const void* data)
{
    return m_Storage.Update(offset, size, data);
}

// ---------------------------------------------------------------------------
// Index buffer

GLIndexBuffer::GLIndexBuffer(ResourceDesc* desc, u32 sharingMode)
    : Rd::IndexBuffer("ibo", desc, sharingMode), m_Storage(GL_ELEMENT_ARRAY_BUFFER, Rd::BUFFER_INDEX)
{
}

GLIndexBuffer::~GLIndexBuffer()
{
    GLRenderDevice::get()->ForgetIndexBuffer(this);
    Unload();
}

u32 GLIndexBuffer::Load(Vfs::DataStream*, u64)
{
    return RESULT_FAIL;
}

void GLIndexBuffer::Unload()
{
    m_Storage.Destroy();
    SetLoadState(Base::RESOURCE_NOT_LOADED);
}

u32 GLIndexBuffer::Create(const Rd::BUFFER_DESC& desc)
{
    m_b16Bit = desc.m_n16Bit != 0;
    const u32 result = m_Storage.Create(desc.m_nSize, desc.m_nUsage);
    SetLoadState(Base::RESOURCE_LOADED);
    return result;
}

u32 GLIndexBuffer::Lock(u32 offset, u32 size, void** data, u32 mode)
{
    return m_Storage.Lock("GLIndexBuffer", offset, size, data, mode);
}

u32 GLIndexBuffer::Unlock()
{
    return m_Storage.Unlock("GLIndexBuffer");
}

const void* GLIndexBuffer::BindForDraw(u32 firstIndex)
{
    m_Storage.Bind();
    m_nIndexPointer = size_t(m_nBaseOffset) + size_t(firstIndex) * (m_b16Bit ? 2u : 4u);
    return reinterpret_cast<const void*>(m_nIndexPointer);
}

// ---------------------------------------------------------------------------
// Vertex stream

GLVertexStream::GLVertexStream(const std::vector<Rd::VertexBuffer*>& buffers, Rd::InputLayout* layout)
{
    ENGINE_ASSERT_TEXT(!buffers.empty() && layout != nullptr, "! VBOs.empty() && pInputLayout != NULL");
    m_vbos = buffers;
    m_pInputLayout = layout;
}

GLVertexStream::~GLVertexStream()
{
    BindingCache& bindings = Bindings();
    if (bindings.m_pVertexStream == this)
        bindings.m_pVertexStream = nullptr;
    for (Rd::VertexBuffer* buffer : m_vbos)
        if (buffer)
            buffer->Release();
    if (m_pInputLayout)
        m_pInputLayout->Release();
}

void GLVertexStream::Bind(u32 firstByte)
{
    BindingCache& bindings = Bindings();
    if ((bindings.m_pVertexStream == this && bindings.m_nVertexStreamOffset == firstByte) || !bindings.m_pTechnique)
        return;

    const GLInputLayout* layout = static_cast<const GLInputLayout*>(m_pInputLayout);
    const u32 mask = layout ? layout->GetAttributeMask() : 0;
    if (bindings.m_nAttributeMask != mask) {
        for (u32 location = 0; location < MAX_VERTEX_ATTRIBUTES; ++location)
            if (bindings.m_EnabledAttributes.Test(location))
                gl::DisableVertexAttribArray(location);
        bindings.m_EnabledAttributes.ClearAll();
        bindings.m_nAttributeMask = mask;
    }

    const u32 streams = layout ? u32(std::min<size_t>(m_vbos.size(), layout->GetStreamCount())) : 0;
    for (u32 i = 0; i < streams; ++i) {
        const GLVertexBuffer* buffer = static_cast<const GLVertexBuffer*>(m_vbos[i]);
        if (!buffer)
            continue;
        gl::BindBuffer(GL_ARRAY_BUFFER, buffer->GetGLName());
        for (const u32 index : layout->GetStreamElements(i)) {
            const Rd::InputLayout::InputElement* element = &layout->GetElements()[index];
            const GLInputLayout::ElementFormat format = GLInputLayout::GetElementFormat(element->Type);
            if (element->Slot >= MAX_VERTEX_ATTRIBUTES || format.m_nComponents == 0)
                continue;
            // Every program binds slot i to location i before linking, so the
            // slot is the location in whichever program draws with this stream.
            const GLuint location = element->Slot;
            if (!bindings.m_EnabledAttributes.Test(location)) {
                gl::EnableVertexAttribArray(location);
                bindings.m_EnabledAttributes.Set(location);
            }
            const GLboolean normalised = element->Semantic == Rd::InputLayout::ST_COLOUR ? GL_TRUE : GL_FALSE;
            gl::VertexAttribPointer(location, GLint(format.m_nComponents), format.m_nGLType, normalised,
                                    GLsizei(layout->GetStrideByIndex(i)),
                                    reinterpret_cast<const void*>(size_t(firstByte) + size_t(element->Offset)));
        }
    }
    bindings.m_pVertexStream = this;
    bindings.m_nVertexStreamOffset = firstByte;
}

} // namespace GLRd
