#pragma once
// Maps engine font names to platform fonts, registers the font files shipped
// with the content, and gives every font its shared resource. Owns the shared
// 1 x 1 transparent texture that stands for text with nothing to draw.
#include <map>

#include "Engine/Text/core_FontEntry.h"

namespace Rd {
class Texture;
}

namespace Core {

class Font;
class IFontResource;
class PlatformFonts;

class FontManager
{
public:
    static FontManager* getInstance();

    // Built-in entries, the "RudaduRU" font file and the empty texture
    // (start-up, after the file system and the render device).
    void Initialize();
    // Releases the empty texture and forgets every entry and registered font
    // file (shutdown, before the font cache lets go; faces already open keep
    // their bytes, and Initialize makes the built-in entries again).
    void Shutdown();
    // Shutdown, after the font cache let go: releases every font resource
    // still held (fonts that remain draw nothing until loaded again).
    void ReleaseResources();
    // Shutdown, last: closes FreeType; the next use of the platform's fonts
    // opens it again.
    void ShutdownPlatformFonts();

    // Registers a font file read through the engine's file system, under the
    // engine name, or under the file name when that is empty. A missing file
    // is skipped silently; a file that is no font is logged and skipped. A key
    // that is registered already keeps its entry.
    void AddCustomFont(const Utils::String& fileName, const Utils::String& engineName);
    // Gives the font the resource of that name and size: a shared one when some
    // font has it, else a new one from the entry of that name, else one named
    // so over the platform font "Arial".
    void LoadFont(Font* font, const Utils::String& name, u32 nPixelSize);
    // Releases the font's resource once and forgets the font.
    void ReleaseFont(Font* font);

    // The font's resource, or null (text labels draw through it).
    IFontResource* GetFontResource(const Font* font) const;
    // The entry of an engine name, or null.
    const FontEntry* FindEntry(const Utils::String& name) const;
    // The shared transparent texture with one more reference; null before
    // Initialize or without a render device.
    Rd::Texture* GetEmptyTexture();

    // The platform's fonts: system font files and the registered font files.
    PlatformFonts& GetPlatformFonts();

private:
    FontManager();
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    void AddEntry(const Utils::String& name, const Utils::String& platformName);

    std::map<const Font*, IFontResource*> m_Resources; // one reference per font
    std::map<Utils::String, FontEntry> m_Entries;
    Rd::Texture* m_pEmptyTexture = nullptr;
    PlatformFonts* m_pPlatformFonts = nullptr; // owned; made on first use
};

} // namespace Core
