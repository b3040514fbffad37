#include "PlatformFonts.h"

#include <cstring>

#include "FontFace.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// Debian's font packages: fonts-liberation2 is metric-compatible with the
// faces the built-in names stand for; fonts-dejavu-core is the fallback.
#define LIBERATION_DIR "/usr/share/fonts/truetype/liberation2/"
#define DEJAVU_DIR "/usr/share/fonts/truetype/dejavu/"

const char* const REGULAR_FILES[] = {LIBERATION_DIR "LiberationSans-Regular.ttf", DEJAVU_DIR "DejaVuSans.ttf", nullptr};
const char* const BOLD_FILES[] = {LIBERATION_DIR "LiberationSans-Bold.ttf", DEJAVU_DIR "DejaVuSans-Bold.ttf", nullptr};
const char* const ITALIC_FILES[] = {LIBERATION_DIR "LiberationSans-Italic.ttf", DEJAVU_DIR "DejaVuSans-Oblique.ttf",
                                    DEJAVU_DIR "DejaVuSans.ttf", nullptr};
const char* const BOLD_ITALIC_FILES[] = {LIBERATION_DIR "LiberationSans-BoldItalic.ttf",
                                         DEJAVU_DIR "DejaVuSans-BoldOblique.ttf", DEJAVU_DIR "DejaVuSans-Bold.ttf",
                                         nullptr};
// Chinese, Japanese and Korean characters the Latin faces lack.
const char* const FALLBACK_FILES[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", nullptr};
const char* const SYSTEM_FILES[] = {DEJAVU_DIR "DejaVuSans.ttf", LIBERATION_DIR "LiberationSans-Regular.ttf", nullptr};

struct BuiltInFont
{
    const char* m_pPlatformName;
    const char* const* m_ppFiles; // tried in order
};

const BuiltInFont BUILT_IN_FONTS[] = {
    {"Arial", REGULAR_FILES},
    {"ArialMT", REGULAR_FILES},
    {"Arial-BoldMT", BOLD_FILES},
    {"Arial-ItalicMT", ITALIC_FILES},
    {"Arial-BoldItalicMT", BOLD_ITALIC_FILES},
    {"ArialRoundedMTBold", BOLD_FILES},
};

} // namespace

PlatformFonts::PlatformFonts()
{
    const FT_Error error = FT_Init_FreeType(&m_Library);
    if (error != 0) {
        Utils::LogError("PlatformFonts: FreeType did not start (error %d); text is not drawn", int(error));
        m_Library = nullptr;
    }
}

PlatformFonts::~PlatformFonts()
{
    Forget();
    if (m_Library)
        FT_Done_FreeType(m_Library);
}

void PlatformFonts::Forget()
{
    for (auto& registered : m_Registered)
        Utils::SafeRelease(registered.second);
    m_Registered.clear();
}

bool PlatformFonts::Register(Utils::DataBlob* data, const Utils::String& fallbackName, Utils::String& platformName)
{
    FontFace* const face = OpenMemoryFace(data);
    if (!face)
        return false;
    const char* const postScriptName = FT_Get_Postscript_Name(face->get());
    platformName = postScriptName && *postScriptName ? Utils::String(postScriptName) : fallbackName;
    delete face;
    if (m_Registered.emplace(platformName, data).second)
        data->AddRef();
    return true;
}

FontFace* PlatformFonts::Open(const Utils::String& platformName)
{
    const auto registered = m_Registered.find(platformName);
    if (registered != m_Registered.end())
        return OpenMemoryFace(registered->second);
    for (const BuiltInFont& font : BUILT_IN_FONTS)
        if (platformName == font.m_pPlatformName)
            return OpenFirstFile(font.m_ppFiles);
    return nullptr;
}

FontFace* PlatformFonts::OpenSystemFont()
{
    FontFace* const face = OpenFirstFile(SYSTEM_FILES);
    if (!face && m_Library)
        Utils::LogError("PlatformFonts: no system font file is installed (fonts-dejavu-core)");
    return face;
}

FontFace* PlatformFonts::OpenFallbackFont()
{
    FontFace* const face = OpenFirstFile(FALLBACK_FILES);
    if (!face && m_Library)
        Utils::LogError("PlatformFonts: no fallback font file is installed (fonts-wqy-microhei); CJK text is not drawn");
    return face;
}

FontFace* PlatformFonts::OpenMemoryFace(Utils::DataBlob* data)
{
    if (!m_Library || !data || data->GetSize() == 0)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(m_Library, data->GetData(), FT_Long(data->GetSize()), 0, &face) != 0)
        return nullptr;
    data->AddRef();
    return new FontFace(face, data);
}

FontFace* PlatformFonts::OpenFirstFile(const char* const* fileNames)
{
    if (!m_Library)
        return nullptr;
    for (; *fileNames; ++fileNames) {
        FT_Face face = nullptr;
        if (FT_New_Face(m_Library, *fileNames, 0, &face) == 0)
            return new FontFace(face, nullptr);
    }
    return nullptr;
}

} // namespace Core
