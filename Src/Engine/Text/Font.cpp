#include "Engine/Text/core_Font.h"

#include "Engine/Text/core_FontManager.h"

namespace Core {

Font* Font::Create(const Utils::String& name, u32 nPixelSize)
{
    Font* const font = new Font(name, nPixelSize);
    FontManager::getInstance()->LoadFont(font, name, nPixelSize);
    return font;
}

Font::~Font()
{
    FontManager::getInstance()->ReleaseFont(this);
}

} // namespace Core
