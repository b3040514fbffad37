#include "Component/cu_LoaderRegistry.h"

#include "Component/cu_FileHandler.h"
#include "Component/cu_ObjectLoader.h"

namespace CU {

LoaderRegistry* LoaderRegistry::getInstance()
{
    static LoaderRegistry s_Registry;
    return &s_Registry;
}

void LoaderRegistry::RegisterFileHandler(const Utils::String& extension, IFileHandler* handler)
{
    if (handler)
        m_Handlers.insert(std::make_pair(extension, handler)); // the first handler stays
}

void LoaderRegistry::UnregisterFileHandler(const Utils::String& extension, IFileHandler* handler)
{
    const std::map<Utils::String, IFileHandler*>::iterator it = m_Handlers.find(extension);
    if (it != m_Handlers.end() && it->second == handler)
        m_Handlers.erase(it);
}

IFileHandler* LoaderRegistry::FindFileHandler(const Utils::String& extension) const
{
    const std::map<Utils::String, IFileHandler*>::const_iterator it = m_Handlers.find(extension);
    return it != m_Handlers.end() ? it->second : nullptr;
}

IObjectLoader* LoaderRegistry::Load(const Utils::String& fileName)
{
    if (fileName.empty())
        return nullptr;
    const std::map<Utils::String, CacheEntry>::iterator cached = m_Cache.find(fileName);
    if (cached != m_Cache.end()) {
        cached->second.m_pLoader->AddRef();
        return cached->second.m_pLoader;
    }
    IFileHandler* handler = FindFileHandler(fileName.Extension('.'));
    return handler ? handler->load(fileName) : nullptr;
}

void LoaderRegistry::Preload(const Utils::String& fileName)
{
    if (fileName.empty())
        return;
    const std::map<Utils::String, CacheEntry>::iterator cached = m_Cache.find(fileName);
    if (cached != m_Cache.end()) {
        ++cached->second.m_nPreloads;
        return;
    }
    if (IObjectLoader* loader = Load(fileName))
        m_Cache[fileName] = CacheEntry{loader, 1};
}

void LoaderRegistry::Unload(const Utils::String& fileName)
{
    const std::map<Utils::String, CacheEntry>::iterator cached = m_Cache.find(fileName);
    if (fileName.empty() || cached == m_Cache.end())
        return;
    if (--cached->second.m_nPreloads > 0)
        return;
    IObjectLoader* loader = cached->second.m_pLoader;
    m_Cache.erase(cached);
    loader->Release();
}

bool LoaderRegistry::IsCached(const Utils::String& fileName) const
{
    return m_Cache.count(fileName) != 0;
}

u32 LoaderRegistry::GetPreloadCount(const Utils::String& fileName) const
{
    const std::map<Utils::String, CacheEntry>::const_iterator cached = m_Cache.find(fileName);
    return cached != m_Cache.end() ? cached->second.m_nPreloads : 0;
}

} // namespace CU
