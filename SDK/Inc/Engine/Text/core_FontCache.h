#pragma once
// Shares fonts by name and pixel size, and knows which engine font names exist
// (the built-in ones and the custom font files registered at start-up).
#include <set>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Core {

class Font;

class FontCache
{
public:
    static FontCache* getInstance();

    // A font holding one more reference for the caller. An unknown name gives
    // the "Arial" font of that size.
    Font* GetFont(const Utils::String& name, u32 nPixelSize);
    // Drops one reference; at 0 the font is deleted and forgotten. Null is ignored.
    void ReleaseFont(Font* font);
    // Releases every live font down to 0 and empties the list, and forgets the
    // custom font names (engine shutdown; start-up registers them again).
    void ReleaseAll();

    bool HasFontName(const Utils::String& name) const;
    // Appends every known name in name order (the font choice lists).
    void GetFontNames(std::vector<Utils::String>& out) const;
    // 0 for the empty name or a known one (no file is read); otherwise the name
    // becomes known, the file is registered with the font manager under its
    // own name, and 1.
    u32 AddCustomFont(const Utils::String& fileName);

    // Live fonts, for inspection.
    const std::vector<Font*>& GetFonts() const { return m_Fonts; }

private:
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    std::set<Utils::String> m_FontNames;
    std::vector<Font*> m_Fonts; // no references of its own: a font's count is its users
};

} // namespace Core
