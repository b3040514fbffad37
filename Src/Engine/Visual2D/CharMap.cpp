#include "Engine/Visual2D/core_CharMap.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const Math::Vector2 ORIGIN_ANCHOR(0.0f, 0.0f);
const u32 VISIBLE = 0xFFFFFFFFu;
const u32 TRANSPARENT = 0u; // the vertex colour multiplies the glyph: nothing is drawn

} // namespace

CharMap* CharMap::create(const Utils::String& imageFile, i8 first, i8 last, u32 columns, u32 rows, u32 maxLength)
{
    CharMap* const map = new CharMap();
    if (map->allocQuads(maxLength) != ALLOC_OK) {
        map->Release();
        return nullptr;
    }
    TextureAtlas::IMAGE* const image = TextureAtlas::getInstance()->GetImage(imageFile, Utils::URect<int>());
    if (!image) {
        map->Release();
        return nullptr;
    }
    if (image->m_bRotated) {
        // Cells are cut along the picture's own axes; a turned picture would cut them across.
        Utils::LogError("CharMap: image [%s] is stored turned in its atlas; a character map needs it upright.",
                        imageFile.c_str());
        TextureAtlas::getInstance()->ReleaseImage(image);
        map->Release();
        return nullptr;
    }
    map->setImage(image, true);
    map->m_ImageFile = imageFile;
    // The cells divide the picture: the whole texture for a texture file, the
    // image's area for a named atlas image.
    const u32 width = u32(std::abs(image->m_Area.right - image->m_Area.left));
    const u32 height = u32(std::abs(image->m_Area.bottom - image->m_Area.top));
    map->m_Grid = CharMapGrid::Make(first, last, columns, rows, maxLength, width, height);
    map->setString(" ");
    map->updateBlendFunc();
    return map;
}

CharMap::CharMap()
{
    setClass(GetEngineClass<CharMap>());
    storeAnchorPoint(ORIGIN_ANCHOR);
}

void CharMap::setString(const Utils::String& text)
{
    FilterCharMapText(m_Grid, text, m_Filtered);
    m_Text = m_Filtered;
    allocQuads(u32(m_Text.size()));
    LayOutCharMap(m_Grid, m_Text, m_Quads);

    // Grid coordinates are fractions of the picture; the image places the picture in its texture.
    const TextureAtlas::IMAGE* const image = getImage();
    const float u0 = image ? image->m_UV[0] : 0.0f, v0 = image ? image->m_UV[1] : 0.0f;
    const float uSpan = image ? image->m_UV[2] - u0 : 1.0f, vSpan = image ? image->m_UV[3] - v0 : 1.0f;
    const size_t count = std::min(m_Quads.size(), m_Vertices.size() / 4);
    for (size_t i = 0; i < count; ++i) {
        const CharMapQuad& quad = m_Quads[i];
        Vertex* const v = &m_Vertices[i * 4];
        v[0].x = quad.m_fLeft, v[0].y = quad.m_fBottom;
        v[1].x = quad.m_fRight, v[1].y = quad.m_fBottom;
        v[2].x = quad.m_fLeft, v[2].y = quad.m_fTop;
        v[3].x = quad.m_fRight, v[3].y = quad.m_fTop;
        const float left = u0 + quad.m_fU0 * uSpan, right = u0 + quad.m_fU1 * uSpan;
        const float bottom = v0 + quad.m_fVBottom * vSpan, top = v0 + quad.m_fVTop * vSpan;
        v[0].u = left, v[0].v = bottom;
        v[1].u = right, v[1].v = bottom;
        v[2].u = left, v[2].v = top;
        v[3].u = right, v[3].v = top;
        const u32 vertexColour = quad.m_bVisible ? VISIBLE : TRANSPARENT;
        for (int k = 0; k < 4; ++k) {
            v[k].z = 0.0f;
            v[k].vertexColour = vertexColour;
        }
    }

    const float width = float(m_Text.size()) * float(m_Grid.m_nCellWidth);
    m_LocalBox.setExtents(0.0f, 0.0f, 0.0f, width, float(m_Grid.m_nCellHeight), 0.0f);
    const Math::Vector2 anchor = getAnchorPoint();
    if (anchor.x != ORIGIN_ANCHOR.x || anchor.y != ORIGIN_ANCHOR.y) {
        storeAnchorPoint(ORIGIN_ANCHOR);
        setAnchorPoint(anchor);
    }
    notifyMoved();
}

} // namespace Core
