#pragma once
// Reference-counted byte buffer in which file contents, HTTP answers and
// encoded images travel.
#include <cstdio>

#include "Tier0/Utils/util_RefCount.h"

namespace Utils {

class DataBlob : public RefCount
{
public:
    // A new, uninitialised owned buffer.
    static DataBlob* Create(unsigned size);
    // copy true: an owned copy of the bytes; false: points at the caller's bytes,
    // which must outlive the blob.
    static DataBlob* Create(const void* data, unsigned size, bool copy);
    // The whole file from its start; null for a null file or when the length
    // cannot be taken or the bytes cannot all be read. The file stays open.
    static DataBlob* CreateFromFile(FILE* file);

    u8* GetData() const { return m_pData; }
    u32 GetSize() const { return m_nSize; }
    bool OwnsData() const { return m_bOwnsData; }

protected:
    DataBlob(u8* data, u32 size, bool ownsData) : m_pData(data), m_nSize(size), m_bOwnsData(ownsData) {}
    ~DataBlob() override;

private:
    u8* m_pData;
    u32 m_nSize;
    bool m_bOwnsData;
};

} // namespace Utils
