#pragma once
// What the font manager knows of one engine font name.
#include "Tier0/Utils/util_String.h"

namespace Utils {
class DataBlob;
}

namespace Core {

struct FontEntry
{
    FontEntry() : m_pData(nullptr) {}

    Utils::String m_Name;         // engine font name
    Utils::String m_PlatformName; // the name the platform knows it by: a file's PostScript name
    Utils::DataBlob* m_pData;     // the font file's bytes, one reference; null for built-in names
};

} // namespace Core
