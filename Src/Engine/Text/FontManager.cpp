#include "Engine/Text/core_FontManager.h"

#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Text/core_Font.h"
#include "Engine/Text/core_UIFontResource.h"
#include "PlatformFonts.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

struct BuiltInEntry
{
    const char* m_pName;
    const char* m_pPlatformName;
};

const BuiltInEntry BUILT_IN_ENTRIES[] = {
    {"Arial", "ArialMT"},
    {"Arial-bd", "Arial-BoldMT"},
    {"Arial-bi", "Arial-BoldItalicMT"},
    {"Arial-i", "Arial-ItalicMT"},
    {"Arial-rb", "ArialRoundedMTBold"},
};

const char* const FALLBACK_PLATFORM_FONT = "Arial";

Rd::Texture* MakeEmptyTexture()
{
    Rd::RenderDevice* const device = __PTR_GLOBAL->pRoot ? __PTR_GLOBAL->pRoot->pRenderDevice : nullptr;
    if (!device)
        return nullptr;
    Base::Resource* const resource = device->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE);
    Rd::Texture* const texture = dynamic_cast<Rd::Texture*>(resource);
    const u8 transparent[4] = {0, 0, 0, 0};
    if (!texture || texture->CreateFromMemory(transparent, 1, 1, ImageLib::Image::PIXEL_RGBA8, 1) != 0) {
        Utils::LogError("FontManager: the empty text texture could not be made");
        if (resource)
            resource->Release();
        return nullptr;
    }
    return texture;
}

} // namespace

FontManager* FontManager::getInstance()
{
    static FontManager s_Manager;
    return &s_Manager;
}

FontManager::FontManager() = default;

FontManager::~FontManager()
{
    // Faces go before the library that made them.
    ReleaseResources();
    for (auto& entry : m_Entries)
        Utils::SafeRelease(entry.second.m_pData);
    ShutdownPlatformFonts();
}

PlatformFonts& FontManager::GetPlatformFonts()
{
    if (!m_pPlatformFonts)
        m_pPlatformFonts = new PlatformFonts();
    return *m_pPlatformFonts;
}

void FontManager::Initialize()
{
    for (const BuiltInEntry& entry : BUILT_IN_ENTRIES)
        AddEntry(entry.m_pName, entry.m_pPlatformName);
    AddCustomFont("core/rudaduru.ttf", "RudaduRU");
    if (!m_pEmptyTexture)
        m_pEmptyTexture = MakeEmptyTexture();
}

void FontManager::Shutdown()
{
    Utils::SafeRelease(m_pEmptyTexture);
    for (auto& entry : m_Entries)
        Utils::SafeRelease(entry.second.m_pData);
    m_Entries.clear();
    if (m_pPlatformFonts)
        m_pPlatformFonts->Forget();
}

void FontManager::ReleaseResources()
{
    for (auto& held : m_Resources)
        held.second->Release();
    m_Resources.clear();
}

void FontManager::ShutdownPlatformFonts()
{
    delete m_pPlatformFonts;
    m_pPlatformFonts = nullptr;
}

void FontManager::AddEntry(const Utils::String& name, const Utils::String& platformName)
{
    if (m_Entries.count(name))
        return;
    FontEntry& entry = m_Entries[name];
    entry.m_Name = name;
    entry.m_PlatformName = platformName;
}

void FontManager::AddCustomFont(const Utils::String& fileName, const Utils::String& engineName)
{
    const Utils::String key = engineName.empty() ? fileName : engineName;
    Vfs::FileSystem* const fileSystem = GetFileSystem();
    // Asked first so that a missing file stays silent.
    if (!fileSystem || !fileSystem->FindItem(fileName))
        return;
    Vfs::DataStream* const stream = fileSystem->CreateDataReader(fileName);
    if (!stream)
        return;
    Utils::DataBlob* data = Utils::DataBlob::Create(stream->GetData(), stream->GetSize(), true);
    fileSystem->CloseDataReader(stream);

    Utils::String platformName;
    if (!data || !GetPlatformFonts().Register(data, key, platformName)) {
        Utils::LogError("FontManager::AddCustomFont [%s] is no font file; [%s] is not added", fileName.c_str(),
                        key.c_str());
        Utils::SafeRelease(data);
        return;
    }
    if (m_Entries.count(key) == 0) {
        FontEntry& entry = m_Entries[key];
        entry.m_Name = key;
        entry.m_PlatformName = platformName;
        entry.m_pData = data;
    } else {
        Utils::SafeRelease(data);
    }
    Utils::Log("FontManager::AddCustomFont [%s] [%s] Added", fileName.c_str(), key.c_str());
}

void FontManager::LoadFont(Font* font, const Utils::String& name, u32 nPixelSize)
{
    if (!font)
        return;
    ReleaseFont(font);
    for (const auto& held : m_Resources) {
        IFontResource* const resource = held.second;
        if (resource->getSize() == nPixelSize && resource->getName() == name) {
            resource->AddRef();
            m_Resources[font] = resource;
            return;
        }
    }
    const auto entry = m_Entries.find(name);
    if (entry != m_Entries.end()) {
        m_Resources[font] = new UIFontResource(entry->second, nPixelSize);
        return;
    }
    FontEntry fallback;
    fallback.m_Name = name;
    fallback.m_PlatformName = FALLBACK_PLATFORM_FONT;
    m_Resources[font] = new UIFontResource(fallback, nPixelSize);
}

void FontManager::ReleaseFont(Font* font)
{
    const auto held = m_Resources.find(font);
    if (held == m_Resources.end())
        return;
    IFontResource* const resource = held->second;
    m_Resources.erase(held);
    resource->Release();
}

IFontResource* FontManager::GetFontResource(const Font* font) const
{
    const auto held = m_Resources.find(font);
    return held == m_Resources.end() ? nullptr : held->second;
}

const FontEntry* FontManager::FindEntry(const Utils::String& name) const
{
    const auto entry = m_Entries.find(name);
    return entry == m_Entries.end() ? nullptr : &entry->second;
}

Rd::Texture* FontManager::GetEmptyTexture()
{
    if (m_pEmptyTexture)
        m_pEmptyTexture->AddRef();
    return m_pEmptyTexture;
}

} // namespace Core
