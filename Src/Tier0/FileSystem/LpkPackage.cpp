// A packed archive mounted as a container.
#include <new>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_LpkArchive.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace Vfs {

const char* const LpkPackage::LIST_FILE = "(listfile)";

namespace {

// Unpacks an entry into a new buffer; null when it is empty or does not read back whole.
u8* ReadWholeEntry(const LpkArchive& archive, int index, u32& size)
{
    const i64 unpacked = archive.GetEntryValue(LpkArchive::INFO_UNPACKED_SIZE, index);
    if (unpacked <= 0)
        return nullptr;
    u8* buffer = new (std::nothrow) u8[size_t(unpacked)];
    if (!buffer)
        return nullptr;
    if (archive.ReadEntry(index, buffer, u32(unpacked)) != LpkArchive::LPK_OK) {
        delete[] buffer;
        return nullptr;
    }
    size = u32(unpacked);
    return buffer;
}

} // namespace

LpkPackage::~LpkPackage()
{
    Close();
}

void LpkPackage::ParseListFile(const char* text, size_t length, std::vector<Utils::String>& out)
{
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && text[end] != '\n')
            ++end;
        size_t stop = end;
        while (stop > start && (text[stop - 1] == '\r' || text[stop - 1] == '\n'))
            --stop;
        // Lines are at most 1023 characters; a longer one is cut there.
        if (stop - start > 1023)
            stop = start + 1023;
        if (stop - start < 2)
            return;
        out.push_back(Utils::String(text + start, stop - start));
        start = end + 1;
    }
}

u32 LpkPackage::Open()
{
    if (m_bOpened)
        return RESULT_OK;
    m_pArchive = new LpkArchive();
    if (m_pArchive->Open(m_Path.c_str()) != LpkArchive::LPK_OK) {
        Utils::Log("Can not open package file [%s].", m_Path.c_str());
        delete m_pArchive;
        m_pArchive = nullptr;
        return RESULT_FAIL;
    }
    LoadListFile();
    m_bOpened = true;
    return RESULT_OK;
}

void LpkPackage::LoadListFile()
{
    const int listIndex = m_pArchive->FindEntry(LIST_FILE);
    if (listIndex < 0) {
        Utils::Log("Package file [%s] has no (listfile).", m_Path.c_str());
        return;
    }
    u32 size = 0;
    u8* text = ReadWholeEntry(*m_pArchive, listIndex, size);
    if (!text) {
        Utils::Log("Package file [%s] has a damaged (listfile).", m_Path.c_str());
        return;
    }
    std::vector<Utils::String> names;
    ParseListFile(reinterpret_cast<const char*>(text), size, names);
    delete[] text;

    for (const Utils::String& name : names) {
        const int index = m_pArchive->FindEntry(name.c_str());
        if (index < 0 || m_Items.count(name))
            continue;
        const bool notAFile = m_pArchive->GetEntryValue(LpkArchive::INFO_NOT_A_FILE, index) > 0;
        m_Items[name] = new Item(this, notAFile ? Item::KIND_FOLDER : Item::KIND_FILE, u32(index));
    }
}

void LpkPackage::Close()
{
    delete m_pArchive;
    m_pArchive = nullptr;
    m_bOpened = false;
}

DataStream* LpkPackage::OpenStream(const Utils::String& name, Item* item, u32 mode)
{
    if (!m_pArchive || !item)
        return nullptr;
    u32 size = 0;
    u8* buffer = ReadWholeEntry(*m_pArchive, int(item->m_nIndex), size);
    if (!buffer) {
        // An empty file is not an error: there is simply no stream of it.
        if (m_pArchive->GetEntryValue(LpkArchive::INFO_UNPACKED_SIZE, int(item->m_nIndex)) != 0)
            Utils::LogError("Package file [%s] : entry [%s] is damaged.", m_Path.c_str(), name.c_str());
        return nullptr;
    }
    return DataStream::Create(name, buffer, size);
}

void LpkPackage::GetItemInfo(const Utils::String& name, Item* item, ItemInfo& out)
{
    out = ItemInfo();
    if (!m_pArchive || !item)
        return;
    const int index = int(item->m_nIndex);
    out.m_Md5 = m_pArchive->GetEntryMd5(index);
    out.m_nTime1 = m_pArchive->GetEntryTime(LpkArchive::INFO_TIME1, index);
    out.m_nTime2 = m_pArchive->GetEntryTime(LpkArchive::INFO_TIME2, index);
    out.m_nTime3 = m_pArchive->GetEntryTime(LpkArchive::INFO_TIME3, index);
}

} // namespace Vfs
