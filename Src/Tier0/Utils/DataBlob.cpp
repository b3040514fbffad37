#include "Tier0/Utils/util_DataBlob.h"

#include <cstring>
#include <new>

namespace Utils {

DataBlob* DataBlob::Create(unsigned size)
{
    return new DataBlob(new u8[size > 0 ? size : 1], size, true);
}

DataBlob* DataBlob::Create(const void* data, unsigned size, bool copy)
{
    if (!copy)
        return new DataBlob(static_cast<u8*>(const_cast<void*>(data)), size, false);
    u8* bytes = new u8[size > 0 ? size : 1];
    if (size > 0 && data)
        memcpy(bytes, data, size);
    return new DataBlob(bytes, size, true);
}

DataBlob* DataBlob::CreateFromFile(FILE* file)
{
    if (!file)
        return nullptr;
    if (fseek(file, 0, SEEK_END) != 0)
        return nullptr;
    const long length = ftell(file);
    if (length < 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul || fseek(file, 0, SEEK_SET) != 0)
        return nullptr;
    u8* bytes = new (std::nothrow) u8[length > 0 ? size_t(length) : 1];
    if (!bytes)
        return nullptr;
    if (length > 0 && fread(bytes, 1, size_t(length), file) != size_t(length)) {
        delete[] bytes;
        return nullptr;
    }
    return new DataBlob(bytes, u32(length), true);
}

DataBlob::~DataBlob()
{
    if (m_bOwnsData)
        delete[] m_pData;
}

} // namespace Utils
