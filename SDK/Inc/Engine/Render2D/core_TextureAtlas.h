#pragma once
// Image records the 2D visuals draw: a texture and the area of it one picture
// covers. This holds the plain-texture images; packed atlas files register
// their named images here when their loader lands.
#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class Texture;
}

namespace Core {

class TextureAtlas
{
public:
    struct IMAGE
    {
        Utils::String m_FileName;          // texture file (empty for an image over a made texture)
        i32 m_nImageRect[4] = {0, 0, 0, 0}; // x0, y0, x1, y1: the picture's pixel size
        i32 m_nTextureSize[2] = {0, 0};     // width, height of the texture
        Utils::URect<int> m_Area;           // texture pixels, top-down
        float m_UV[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // left, top, right, bottom
        bool m_bRotated = false;            // stored turned by a quarter turn
        TextureAtlas* m_pAtlas = nullptr;   // owning atlas; null over a plain texture
        Rd::Texture* m_pTexture = nullptr;  // one reference

        // Pixel area, all zero for the whole texture; recomputes the UVs and
        // switches a power-of-two texture to repeat when the area exceeds it.
        void SetArea(const Utils::URect<int>& area);
        bool Matches(const Utils::String& fileName, const Utils::URect<int>& area) const;
        bool MatchesTexture(const Rd::Texture* texture, const Utils::URect<int>& area) const;
    };

    static TextureAtlas* getInstance();

    // The texture file loaded shared, with a new image over the area (all zero:
    // the whole texture); null when it cannot be loaded.
    IMAGE* GetImage(const Utils::String& fileName, const Utils::URect<int>& area);
    // A new image over the texture, taking one more reference of it; null for
    // a null texture.
    IMAGE* CreateImage(Rd::Texture* texture, const Utils::URect<int>& area);
    // Null is ignored; plain images release their texture and are deleted.
    void ReleaseImage(IMAGE* image);

private:
    TextureAtlas() = default;
};

} // namespace Core
