#include "Engine/Render2D/core_TextureAtlas.h"

#include <cstdint>

#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

const char* const CORE_ATLAS = "core/core.txa";

Utils::URect<int> EffectiveArea(const Utils::URect<int>& area, int width, int height)
{
    return area.isZero() ? Utils::URect<int>(0, 0, width, height) : area;
}

bool UVsUnset(const float uv[4])
{
    return uv[0] == 0.0f && uv[1] == 0.0f && uv[2] == 0.0f && uv[3] == 0.0f;
}

// Edges of the rectangle in texture space; no half-texel inset.
void ComputeUVs(float uv[4], const Utils::URect<int>& rect, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    uv[0] = float(rect.left) / float(width);
    uv[1] = float(rect.top) / float(height);
    uv[2] = float(rect.right) / float(width);
    uv[3] = float(rect.bottom) / float(height);
}

// Private images: a frame larger than a power-of-two texture tiles it.
void ApplyRepeatRule(const TextureAtlas::IMAGE& image)
{
    Rd::Texture* const texture = image.m_pTexture;
    if (!texture)
        return;
    const i64 width = texture->GetWidth(), height = texture->GetHeight();
    const bool exceeds = i64(image.m_Area.right) - image.m_Area.left > width ||
                         i64(image.m_Area.bottom) - image.m_Area.top > height;
    if (exceeds && texture->IsPOT())
        texture->SetWrapMode(Rd::WRAP_REPEAT);
}

void SetImageRect(i32 out[4], i32 x0, i32 y0, i32 x1, i32 y1)
{
    out[0] = x0, out[1] = y0, out[2] = x1, out[3] = y1;
}

// A private image over the texture, whose reference it takes over.
TextureAtlas::IMAGE* NewPrivateImage(const Utils::String& name, Rd::Texture* texture, const Utils::URect<int>& area)
{
    const int width = int(texture->GetWidth()), height = int(texture->GetHeight());
    TextureAtlas::IMAGE* image = new TextureAtlas::IMAGE();
    image->m_FileName = name;
    image->m_pTexture = texture;
    SetImageRect(image->m_nImageRect, 0, 0, width, height);
    image->m_nTextureSize[0] = image->m_nSize[0] = width;
    image->m_nTextureSize[1] = image->m_nSize[1] = height;
    image->m_Area = EffectiveArea(area, width, height);
    ComputeUVs(image->m_UV, image->m_Area, width, height);
    ApplyRepeatRule(*image);
    return image;
}

// Region, frame and size of a picture read from its "rect" and "rotated".
void PlacePicture(TextureAtlas::IMAGE& image, const int rect[4], bool rotated)
{
    const i64 x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // The file's numbers are not trusted: sums that leave int are cut to its range.
    auto clampInt = [](i64 v) { return int(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v)); };
    SetImageRect(image.m_nImageRect, clampInt(x), clampInt(y), clampInt(x + w), clampInt(y + h));
    const i64 shownW = rotated ? h : w, shownH = rotated ? w : h;
    image.m_nSize[0] = clampInt(shownW);
    image.m_nSize[1] = clampInt(shownH);
    image.m_Area = Utils::URect<int>(clampInt(x), clampInt(y), clampInt(x + shownW), clampInt(y + shownH));
    image.m_bRotated = rotated;
}

} // namespace

TextureAtlas* TextureAtlas::getInstance()
{
    static TextureAtlas s_Atlas;
    return &s_Atlas;
}

TextureAtlas::~TextureAtlas()
{
    // The device is gone at exit: texture references still held are not dropped.
    FreeRecords();
}

void TextureAtlas::FreeRecords()
{
    for (auto& entry : m_Images)
        delete entry.second;
    m_Images.clear();
    for (ATLAS* atlas : m_Atlases)
        delete atlas;
    m_Atlases.clear();
}

void TextureAtlas::Clear()
{
    // Pictures in use would hold texture references nobody could give back.
    FreeRecords();
}

TextureAtlas::ATLAS* TextureAtlas::LoadAtlas(const Utils::String& fileName)
{
    for (ATLAS* atlas : m_Atlases) {
        if (atlas->m_FileName == fileName)
            return atlas;
    }
    return initWithFile(fileName);
}

TextureAtlas::ATLAS* TextureAtlas::initWithFile(const Utils::String& fileName)
{
    Vfs::FileSystem* const fileSystem = GetFileSystem();
    Vfs::DataStream* const stream = fileSystem ? fileSystem->CreateDataReader(fileName) : nullptr;
    if (!stream)
        return nullptr;
    ATLAS* const atlas = initWithData(fileName, stream->GetData(), stream->GetSize());
    fileSystem->CloseDataReader(stream);
    return atlas;
}

TextureAtlas::ATLAS* TextureAtlas::initWithData(const Utils::String& fileName, const u8* data, u32 size)
{
    Utils::DataBlob* blob = data && size ? Utils::DataBlob::Create(data, size, false) : nullptr;
    Utils::XmlParser* const parser = blob ? Utils::XmlParser::Create(blob, fileName) : nullptr;
    Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    if (root.IsEmpty()) {
        Utils::LogError("TextureAtlas::initWithFile: Load [%s] failed, not a valid xml.", fileName.c_str());
        Utils::XmlParser::Release(parser);
        Utils::SafeRelease(blob);
        return nullptr;
    }

    ATLAS* const atlas = new ATLAS();
    atlas->m_FileName = fileName;
    atlas->m_TextureName = root.GetAttribute("texture", Utils::String());
    atlas->m_nMaxWidth = root.GetAttributeInt("max_width", 0);
    atlas->m_bHasTexture = !atlas->m_TextureName.empty();

    for (Utils::XmlNode child = root.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        IMAGE* const image = new IMAGE();
        image->m_pAtlas = atlas;
        image->m_FileName = child.GetAttribute("name", Utils::String());
        for (float& uv : image->m_UV)
            uv = 0.0f;
        if (atlas->m_bHasTexture) {
            // A picture without "rect" gets an empty region.
            int rect[4] = {0, 0, 0, 0};
            child.GetAttributeInt4("rect", rect);
            PlacePicture(*image, rect, child.GetAttributeInt("rotated", 0) != 0);
        }
        RegisterImage(image);
    }

    Utils::XmlParser::Release(parser);
    Utils::SafeRelease(blob);
    m_Atlases.push_back(atlas);
    return atlas;
}

void TextureAtlas::RegisterImage(IMAGE* image)
{
    // The first picture of a name wins, also across atlas files.
    if (!m_Images.emplace(image->m_FileName, image).second)
        delete image;
}

void TextureAtlas::LoadAllAtlases()
{
    Vfs::FileSystem* const fileSystem = GetFileSystem();
    if (!fileSystem)
        return;
    std::vector<Utils::String> names;
    fileSystem->ListItems(names);
    for (const Utils::String& name : names) {
        if (name.Extension('.') == "txa" && name != CORE_ATLAS)
            initWithFile(name);
    }
}

const TextureAtlas::IMAGE* TextureAtlas::FindImage(const Utils::String& name) const
{
    const auto found = m_Images.find(name);
    return found == m_Images.end() ? nullptr : found->second;
}

TextureAtlas::IMAGE* TextureAtlas::GetImage(const Utils::String& fileName, const Utils::URect<int>& area)
{
    const auto found = m_Images.find(fileName);
    if (found == m_Images.end()) {
        Rd::Texture* const texture = LoadTexture(fileName, true);
        return texture ? NewPrivateImage(fileName, texture, area) : nullptr;
    }

    IMAGE* const image = found->second;
    const ATLAS* const atlas = image->m_pAtlas;
    Rd::Texture* const texture = LoadTexture(atlas->m_bHasTexture ? atlas->m_TextureName : fileName, true);
    image->m_pTexture = texture;
    if (!texture)
        return image;
    texture->SetMipmapsUsed(atlas->m_bMipmaps);
    const int width = int(texture->GetWidth()), height = int(texture->GetHeight());
    image->m_nTextureSize[0] = width;
    image->m_nTextureSize[1] = height;
    if (!UVsUnset(image->m_UV))
        return image;
    if (atlas->m_bHasTexture) {
        const i32* region = image->m_nImageRect;
        ComputeUVs(image->m_UV, Utils::URect<int>(region[0], region[1], region[2], region[3]), width, height);
    } else {
        SetImageRect(image->m_nImageRect, 0, 0, width, height);
        image->m_nSize[0] = width;
        image->m_nSize[1] = height;
        image->m_Area = Utils::URect<int>(0, 0, width, height);
        ComputeUVs(image->m_UV, image->m_Area, width, height);
    }
    return image;
}

TextureAtlas::IMAGE* TextureAtlas::CreateImage(Rd::Texture* texture, const Utils::URect<int>& area)
{
    if (!texture)
        return nullptr;
    texture->AddRef();
    return NewPrivateImage(Utils::String(), texture, area);
}

void TextureAtlas::ReleaseImage(IMAGE* image)
{
    if (!image)
        return;
    if (!image->m_pAtlas) {
        Utils::SafeRelease(image->m_pTexture);
        delete image;
        return;
    }
    Rd::Texture* const texture = image->m_pTexture;
    if (!texture)
        return;
    // The count comes back from the release itself: the texture may be gone
    // after it, and every picture that pointed at it must forget it.
    if (texture->Release() == 0)
        ForgetTexture(texture);
}

void TextureAtlas::ForgetTexture(const Rd::Texture* texture)
{
    for (auto& entry : m_Images) {
        if (entry.second->m_pTexture == texture)
            entry.second->m_pTexture = nullptr;
    }
}

void TextureAtlas::IMAGE::SetArea(const Utils::URect<int>& area)
{
    if (m_pAtlas || !m_pTexture)
        return;
    const int width = int(m_pTexture->GetWidth()), height = int(m_pTexture->GetHeight());
    const Utils::URect<int> shown = EffectiveArea(area, width, height);
    if (shown == m_Area)
        return;
    m_Area = shown;
    ComputeUVs(m_UV, m_Area, width, height);
    ApplyRepeatRule(*this);
}

bool TextureAtlas::IMAGE::Matches(const Utils::String& fileName, const Utils::URect<int>& area) const
{
    if (m_FileName != fileName)
        return false;
    if (m_pAtlas)
        return true;
    return EffectiveArea(area, m_nTextureSize[0], m_nTextureSize[1]) == m_Area;
}

bool TextureAtlas::IMAGE::MatchesTexture(const Rd::Texture* texture, const Utils::URect<int>& area) const
{
    if (m_pAtlas || m_pTexture != texture)
        return false;
    return EffectiveArea(area, m_nTextureSize[0], m_nTextureSize[1]) == m_Area;
}

} // namespace Core
