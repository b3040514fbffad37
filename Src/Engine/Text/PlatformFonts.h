#pragma once
// The platform's side of fonts: the FreeType library, the font files of the
// system's font packages behind the built-in platform names, and the font files
// the content registered for this process, known by their PostScript names.
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Tier0/Utils/util_String.h"

namespace Utils {
class DataBlob;
}

namespace Core {

class FontFace;

class PlatformFonts
{
public:
    PlatformFonts();
    ~PlatformFonts();
    PlatformFonts(const PlatformFonts&) = delete;
    PlatformFonts& operator=(const PlatformFonts&) = delete;

    // Reads the font file's bytes as a font and registers it under its
    // PostScript name (or the fallback name when it has none), keeping a
    // reference of the bytes. A name registered already keeps its first font.
    // False when the bytes are no font FreeType can read.
    bool Register(Utils::DataBlob* data, const Utils::String& fallbackName, Utils::String& platformName);
    // A new face of a registered font or a built-in platform name; null when
    // the platform has no such font.
    FontFace* Open(const Utils::String& platformName);
    // The face that stands in for fonts that are not found; null only when no
    // system font file is installed.
    FontFace* OpenSystemFont();
    // A new face of the font that draws what the others lack (CJK, from
    // fonts-wqy-microhei); null when it is not installed.
    FontFace* OpenFallbackFont();
    // A new face over a font file's bytes (keeping a reference of them); null
    // when they are no font.
    FontFace* OpenMemoryFace(Utils::DataBlob* data);

    bool IsRegistered(const Utils::String& platformName) const { return m_Registered.count(platformName) != 0; }
    // Lets go of every registered font (faces already open keep their bytes).
    void Forget();

private:
    FontFace* OpenFirstFile(const char* const* fileNames);

    FT_Library m_Library = nullptr;
    std::map<Utils::String, Utils::DataBlob*> m_Registered; // one reference each
};

} // namespace Core
