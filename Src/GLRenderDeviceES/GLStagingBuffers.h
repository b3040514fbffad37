#pragma once
// Buffer writes without the mapping extension go through one of two fixed
// 128 KB staging blocks (one per buffer kind); bigger locks write into a block
// the buffer keeps for them. One lock per kind at a time.
#include "RenderDevice/rd_DataStream.h"

namespace GLRd {

class StagingBuffers
{
public:
    enum : u32
    {
        BLOCK_SIZE = 0x20000,
        KIND_COUNT = 2, // Rd::BUFFER_VERTEX, Rd::BUFFER_INDEX
    };

    struct LockRecord
    {
        u32 m_nOffset = 0;      // buffer byte the block's first byte stands for
        u32 m_nSize = 0;        // bytes to upload at unlock
        u8* m_pBlock = nullptr; // null while the kind is not locked
        bool m_bStaging = false; // true: the kind's staging block; false: the buffer's own block
    };

    static StagingBuffers& getInstance();

    // Told by the device when the render context is created.
    void SetMappingAvailable(bool available);
    // Mapping is used when the context has it and staging is not forced.
    bool UseMapping() const { return m_bMappingAvailable && !m_bForceStaging; }
    bool IsMappingAvailable() const { return m_bMappingAvailable; }
    void SetForceStaging(bool force) { m_bForceStaging = force; }

    // The kind's record filled for a new lock; null while the kind is locked
    // already, or when the lock is bigger than a staging block and the buffer
    // gives no block of at least size bytes (ownBlock) to write into.
    LockRecord* BeginLock(u32 kind, u32 offset, u32 size, u8* ownBlock);
    // Clears the record; no block is freed.
    void EndLock(LockRecord* record);

    const u8* GetStagingBlock(u32 kind) const { return kind < KIND_COUNT ? m_pBlocks[kind] : nullptr; }

private:
    StagingBuffers() = default;
    ~StagingBuffers();
    StagingBuffers(const StagingBuffers&) = delete;
    StagingBuffers& operator=(const StagingBuffers&) = delete;

    void AllocateBlocks();

    bool m_bMappingAvailable = false;
    bool m_bForceStaging = false;
    u8* m_pBlocks[KIND_COUNT] = {nullptr, nullptr};
    LockRecord m_Records[KIND_COUNT];
};

} // namespace GLRd
