#include "Engine/Render2D/core_TextureAtlas.h"

#include "Engine/RenderSystem/core_RenderResources.h"
#include "RenderDevice/rd_Texture.h"

namespace Core {

namespace {

bool IsWholeTexture(const Utils::URect<int>& area)
{
    return area.left == 0 && area.top == 0 && area.right == 0 && area.bottom == 0;
}

} // namespace

TextureAtlas* TextureAtlas::getInstance()
{
    static TextureAtlas s_Atlas;
    return &s_Atlas;
}

void TextureAtlas::IMAGE::SetArea(const Utils::URect<int>& area)
{
    if (m_pAtlas || !m_pTexture)
        return;
    const int width = int(m_pTexture->GetWidth());
    const int height = int(m_pTexture->GetHeight());
    m_nTextureSize[0] = width;
    m_nTextureSize[1] = height;
    m_nImageRect[0] = 0;
    m_nImageRect[1] = 0;
    m_nImageRect[2] = width;
    m_nImageRect[3] = height;
    m_Area = IsWholeTexture(area) ? Utils::URect<int>(0, 0, width, height) : area;
    if (width > 0 && height > 0) {
        m_UV[0] = float(m_Area.left) / float(width);
        m_UV[1] = float(m_Area.top) / float(height);
        m_UV[2] = float(m_Area.right) / float(width);
        m_UV[3] = float(m_Area.bottom) / float(height);
    }
    const bool exceeds = m_Area.left < 0 || m_Area.top < 0 || m_Area.right > width || m_Area.bottom > height;
    if (exceeds && m_pTexture->IsPOT())
        m_pTexture->SetWrapMode(Rd::WRAP_REPEAT);
}

bool TextureAtlas::IMAGE::Matches(const Utils::String& fileName, const Utils::URect<int>& area) const
{
    if (m_FileName != fileName)
        return false;
    if (m_pAtlas)
        return true;
    const Utils::URect<int> wanted = IsWholeTexture(area) && m_pTexture
                                         ? Utils::URect<int>(0, 0, m_nTextureSize[0], m_nTextureSize[1])
                                         : area;
    return wanted.left == m_Area.left && wanted.top == m_Area.top && wanted.right == m_Area.right &&
           wanted.bottom == m_Area.bottom;
}

bool TextureAtlas::IMAGE::MatchesTexture(const Rd::Texture* texture, const Utils::URect<int>& area) const
{
    if (m_pAtlas || m_pTexture != texture)
        return false;
    const Utils::URect<int> wanted =
        IsWholeTexture(area) ? Utils::URect<int>(0, 0, m_nTextureSize[0], m_nTextureSize[1]) : area;
    return wanted.left == m_Area.left && wanted.top == m_Area.top && wanted.right == m_Area.right &&
           wanted.bottom == m_Area.bottom;
}

TextureAtlas::IMAGE* TextureAtlas::GetImage(const Utils::String& fileName, const Utils::URect<int>& area)
{
    Rd::Texture* texture = LoadTexture(fileName, true);
    if (!texture)
        return nullptr;
    IMAGE* image = new IMAGE();
    image->m_FileName = fileName;
    image->m_pTexture = texture;
    image->SetArea(area);
    return image;
}

TextureAtlas::IMAGE* TextureAtlas::CreateImage(Rd::Texture* texture, const Utils::URect<int>& area)
{
    if (!texture)
        return nullptr;
    texture->AddRef();
    IMAGE* image = new IMAGE();
    image->m_pTexture = texture;
    image->SetArea(area);
    return image;
}

void TextureAtlas::ReleaseImage(IMAGE* image)
{
    if (!image || image->m_pAtlas)
        return;
    Utils::SafeRelease(image->m_pTexture);
    delete image;
}

} // namespace Core
