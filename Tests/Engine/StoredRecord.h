#pragma once
// A loader record as a content reader leaves it for create-instance: the class
// looked up by name, the value set read back from the bytes a test writer
// wrote, and the extra bytes of the object, if any.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "TestSupport/ValueSetWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace DescriptorTest {

class StoredRecord
{
public:
    StoredRecord(const char* className, const TestSupport::ValueSetWriter& values,
                 const std::vector<uint8_t>& extraBytes = {})
    {
        m_Data.m_nObjectId = 7;
        m_Data.m_ClassName = className;
        m_Data.m_pClass = CU::ComponentService::getInstance()->FindClass(Utils::String(className));
        const std::vector<uint8_t> bytes = values.Bytes();
        u8* const copy = new u8[bytes.size()]; // the stream owns it
        std::memcpy(copy, bytes.data(), bytes.size());
        std::unique_ptr<Vfs::DataStream> stream(Vfs::DataStream::Create("record.bin", copy, u32(bytes.size())));
        m_Data.m_pValues = new CU::IValueSet();
        EXPECT_TRUE(m_Data.m_pValues->read(*stream)) << className;
        if (!extraBytes.empty())
            m_Data.setExtraBytes(extraBytes.data(), u32(extraBytes.size()));
    }
    ~StoredRecord() { Utils::SafeRelease(m_Data.m_pObject); }
    StoredRecord(const StoredRecord&) = delete;
    StoredRecord& operator=(const StoredRecord&) = delete;

    // What the class's create-instance made (the record keeps the reference);
    // null when the class is unknown or made nothing.
    CU::Component* Create()
    {
        EXPECT_NE(nullptr, m_Data.m_pClass) << m_Data.m_ClassName.c_str() << " is registered";
        if (m_Data.m_pClass && !m_Data.m_pObject)
            m_Data.m_pClass->createInstance(&m_Data);
        return m_Data.m_pObject;
    }
    template <class T> T* CreateAs()
    {
        CU::Component* const object = Create();
        T* const typed = dynamic_cast<T*>(object);
        EXPECT_TRUE(object == nullptr || typed != nullptr) << m_Data.m_ClassName.c_str() << " made another class";
        return typed;
    }

    CU::Component::CreateData m_Data;
};

// Little-endian u32 words, as extra bytes are stored.
inline std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    for (const uint32_t word : words)
        TestSupport::ValueSetWriter::PutU32(bytes, word);
    return bytes;
}

} // namespace DescriptorTest
