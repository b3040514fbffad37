#pragma once
// GL vertex and index buffers and vertex streams.
#include "GLApi.h"
#include "GLStagingBuffers.h"
#include "RenderDevice/rd_DataStream.h"

namespace GLRd {

class GLInputLayout;

// The GL side shared by both buffer kinds: storage, lock and unlock.
class GLBufferStorage
{
public:
    GLBufferStorage(GLenum target, u32 kind) : m_nTarget(target), m_nKind(kind) {}
    ~GLBufferStorage() { Destroy(); }
    GLBufferStorage(const GLBufferStorage&) = delete;
    GLBufferStorage& operator=(const GLBufferStorage&) = delete;

    u32 Create(u32 size, u32 usage);
    void Destroy();
    u32 Lock(const char* owner, u32 offset, u32 size, void** data, u32 mode);
    u32 Unlock(const char* owner);
    u32 Update(u32 offset, u32 size, const void* data);
    void Bind() const { gl::BindBuffer(m_nTarget, m_nName); }

    u32 GetSize() const { return m_nSize; }
    u32 GetUsage() const { return m_nUsage; }
    GLuint GetName() const { return m_nName; }
    GLenum GetGLUsage() const { return m_nGLUsage; }
    bool IsLocked() const { return m_bMapped || m_pLock; }

    static GLenum ToGLUsage(u32 usage);

private:
    // True when offset and size (0: the whole byte size) lie inside the buffer.
    bool CheckRange(const char* owner, u32 offset, u32& size) const;
    // The block a staged lock bigger than the shared staging block writes into,
    // grown to size bytes when smaller; kept across locks so a warm frame allocates nothing.
    u8* OwnStagingBlock(u32 size);

    GLenum m_nTarget;
    u32 m_nKind;
    u32 m_nSize = 0;  // bytes; 0 until created
    u32 m_nUsage = 0; // usage code of the description
    GLuint m_nName = 0;
    GLenum m_nGLUsage = GL_STATIC_DRAW;
    bool m_bMapped = false;                         // locked through mapping
    StagingBuffers::LockRecord* m_pLock = nullptr; // locked through staging
    u8* m_pOwnBlock = nullptr; // staging for locks bigger than the shared block
    u32 m_nOwnBlockSize = 0;
};

class GLVertexBuffer : public Rd::VertexBuffer
{
public:
    GLVertexBuffer(ResourceDesc* desc, u32 sharingMode);

    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;
    u32 Create(const Rd::BUFFER_DESC& desc) override;
    u32 Lock(u32 offset, u32 size, void** data, u32 mode) override;
    u32 Unlock() override;
    u32 Update(u32 offset, u32 size, const void* data) override;

    GLuint GetGLName() const { return m_Storage.GetName(); }
    u32 GetSize() const { return m_Storage.GetSize(); }
    u32 GetUsage() const { return m_Storage.GetUsage(); }
    GLenum GetGLUsage() const { return m_Storage.GetGLUsage(); }

protected:
    ~GLVertexBuffer() override;

private:
    GLBufferStorage m_Storage;
};

class GLIndexBuffer : public Rd::IndexBuffer
{
public:
    GLIndexBuffer(ResourceDesc* desc, u32 sharingMode);

    u32 Load(Vfs::DataStream* stream, u64 param) override;
    void Unload() override;
    u32 Create(const Rd::BUFFER_DESC& desc) override;
    u32 Lock(u32 offset, u32 size, void** data, u32 mode) override;
    u32 Unlock() override;

    // Binds the buffer and computes the index pointer for a draw from firstIndex.
    const void* BindForDraw(u32 firstIndex);

    void SetBaseOffset(u32 offset) { m_nBaseOffset = offset; }
    u32 GetBaseOffset() const { return m_nBaseOffset; }
    bool Is16Bit() const { return m_b16Bit; }
    GLuint GetGLName() const { return m_Storage.GetName(); }
    u32 GetSize() const { return m_Storage.GetSize(); }
    GLenum GetGLUsage() const { return m_Storage.GetGLUsage(); }

protected:
    ~GLIndexBuffer() override;

private:
    GLBufferStorage m_Storage;
    bool m_b16Bit = true;
    u32 m_nBaseOffset = 0;    // byte at which index 0 lies
    size_t m_nIndexPointer = 0; // byte offset handed to glDrawElements
};

class GLVertexStream : public Rd::VertexStream
{
public:
    // Takes over one reference of each buffer and of the layout.
    GLVertexStream(const std::vector<Rd::VertexBuffer*>& buffers, Rd::InputLayout* layout);

    // Binds the buffers' attributes against the current technique, each buffer
    // read from firstByte on (see the device's SetVertexStream).
    void Bind(u32 firstByte);

protected:
    ~GLVertexStream() override;
};

} // namespace GLRd
