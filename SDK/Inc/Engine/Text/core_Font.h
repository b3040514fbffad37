#pragma once
// A font a text label holds: an engine font name at a pixel size. Fonts are
// shared through the font cache; the font manager gives each one the resource
// that measures and draws its text.
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class Font : public Utils::RefCount
{
public:
    // A new font (count 1) whose resource the font manager provides.
    static Font* Create(const Utils::String& name, u32 nPixelSize);

    u32 getSize() const { return m_nSize; }
    const Utils::String& getName() const { return m_Name; }

protected:
    Font(const Utils::String& name, u32 nPixelSize) : m_nSize(nPixelSize), m_Name(name) {}
    // Asks the font manager to drop the font's resource.
    ~Font() override;

private:
    u32 m_nSize;          // pixels; 0 draws at 16
    Utils::String m_Name; // engine font name
};

} // namespace Core
