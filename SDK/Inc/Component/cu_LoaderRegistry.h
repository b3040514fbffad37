#pragma once
// Maps file extensions to their handlers and keeps a cache of loaded files, so
// a file used by many objects is read once and instantiated many times.
#include <map>

#include "Tier0/Utils/util_String.h"

namespace CU {

class IFileHandler;
class IObjectLoader;

class LoaderRegistry
{
public:
    static LoaderRegistry* getInstance();

    // The first handler of an extension (without the point) stays; null is ignored.
    void RegisterFileHandler(const Utils::String& extension, IFileHandler* handler);
    // Takes the extension's handler out when it is this one (so whoever
    // registered it undoes only its own registration, as test suites do);
    // cached loaders stay.
    void UnregisterFileHandler(const Utils::String& extension, IFileHandler* handler);
    IFileHandler* FindFileHandler(const Utils::String& extension) const;

    // A loader with one reference for the caller: the cached one, else a fresh
    // uncached one from the handler of the text after the last point (exact,
    // case-sensitive). Null, without a message, when no handler matches.
    IObjectLoader* Load(const Utils::String& fileName);
    // Counts one more use of the file, loading and caching it on the first.
    // The cache holds one reference of its own for as long as uses are counted.
    void Preload(const Utils::String& fileName);
    // Counts one use less; at the last one the entry goes and the cache's
    // reference is released (the loader lives on while callers hold theirs).
    void Unload(const Utils::String& fileName);

    bool IsCached(const Utils::String& fileName) const;
    // Outstanding Preloads of a cached file; 0 when not cached.
    u32 GetPreloadCount(const Utils::String& fileName) const;

private:
    LoaderRegistry() = default;
    ~LoaderRegistry() = default;
    LoaderRegistry(const LoaderRegistry&) = delete;
    LoaderRegistry& operator=(const LoaderRegistry&) = delete;

    struct CacheEntry
    {
        IObjectLoader* m_pLoader; // one reference held by the cache
        u32 m_nPreloads;          // outstanding Preloads, at least 1
    };

    std::map<Utils::String, CacheEntry> m_Cache;
    std::map<Utils::String, IFileHandler*> m_Handlers; // not owned
};

} // namespace CU
