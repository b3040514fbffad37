#include "Engine/Text/core_FontCache.h"

#include <algorithm>
#include <iterator>

#include "Engine/Text/core_Font.h"
#include "Engine/Text/core_FontManager.h"

namespace Core {

namespace {
const char* const DEFAULT_FONT = "Arial";
const char* const BUILT_IN_NAMES[] = {"Arial", "Arial-bd", "Arial-bi", "Arial-i", "Arial-rb", "RudaduRU"};
} // namespace

FontCache* FontCache::getInstance()
{
    static FontCache s_Cache;
    return &s_Cache;
}

FontCache::FontCache() : m_FontNames(std::begin(BUILT_IN_NAMES), std::end(BUILT_IN_NAMES)) {}

Font* FontCache::GetFont(const Utils::String& name, u32 nPixelSize)
{
    const Utils::String fontName = HasFontName(name) ? name : Utils::String(DEFAULT_FONT);
    for (Font* font : m_Fonts) {
        if (font->getSize() == nPixelSize && font->getName() == fontName) {
            font->AddRef();
            return font;
        }
    }
    Font* const font = Font::Create(fontName, nPixelSize);
    m_Fonts.push_back(font);
    return font;
}

void FontCache::ReleaseFont(Font* font)
{
    if (!font)
        return;
    if (font->GetRefCount() == 1)
        m_Fonts.erase(std::remove(m_Fonts.begin(), m_Fonts.end(), font), m_Fonts.end());
    font->Release();
}

void FontCache::ReleaseAll()
{
    // Taken out first: a font's destructor may reach back into the cache.
    std::vector<Font*> fonts;
    fonts.swap(m_Fonts);
    for (Font* font : fonts)
        while (font->Release() != 0) {
        }
    m_FontNames = std::set<Utils::String>(std::begin(BUILT_IN_NAMES), std::end(BUILT_IN_NAMES));
}

bool FontCache::HasFontName(const Utils::String& name) const
{
    return m_FontNames.count(name) != 0;
}

void FontCache::GetFontNames(std::vector<Utils::String>& out) const
{
    out.insert(out.end(), m_FontNames.begin(), m_FontNames.end());
}

u32 FontCache::AddCustomFont(const Utils::String& fileName)
{
    if (fileName.empty() || HasFontName(fileName))
        return 0;
    m_FontNames.insert(fileName);
    FontManager::getInstance()->AddCustomFont(fileName, Utils::String());
    return 1;
}

} // namespace Core
