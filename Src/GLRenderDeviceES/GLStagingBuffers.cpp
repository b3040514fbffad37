#include "GLStagingBuffers.h"
#include "GLRenderDeviceES/gl_BufferMapping.h"

namespace GLRd {

StagingBuffers& StagingBuffers::getInstance()
{
    static StagingBuffers instance;
    return instance;
}

StagingBuffers::~StagingBuffers()
{
    for (u32 kind = 0; kind < KIND_COUNT; ++kind)
        delete[] m_pBlocks[kind];
}

void StagingBuffers::SetMappingAvailable(bool available)
{
    m_bMappingAvailable = available;
    if (!available)
        AllocateBlocks();
}

void StagingBuffers::AllocateBlocks()
{
    for (u32 kind = 0; kind < KIND_COUNT; ++kind)
        if (!m_pBlocks[kind])
            m_pBlocks[kind] = new u8[BLOCK_SIZE]();
}

StagingBuffers::LockRecord* StagingBuffers::BeginLock(u32 kind, u32 offset, u32 size, u8* ownBlock)
{
    if (kind >= KIND_COUNT || m_Records[kind].m_pBlock)
        return nullptr;
    if (size > BLOCK_SIZE && !ownBlock)
        return nullptr;
    AllocateBlocks(); // staging may be forced while mapping exists
    LockRecord& record = m_Records[kind];
    record.m_nOffset = offset;
    record.m_nSize = size;
    record.m_bStaging = size <= BLOCK_SIZE;
    record.m_pBlock = record.m_bStaging ? m_pBlocks[kind] : ownBlock;
    return &record;
}

void StagingBuffers::EndLock(LockRecord* record)
{
    if (record)
        *record = LockRecord();
}

void SetForceStagingBuffers(bool force)
{
    StagingBuffers::getInstance().SetForceStaging(force);
}

bool IsBufferMappingUsed()
{
    return StagingBuffers::getInstance().UseMapping();
}

} // namespace GLRd
