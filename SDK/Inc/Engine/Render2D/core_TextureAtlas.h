#pragma once
// The engine's one registry of named 2D pictures. An atlas file ("txa", XML)
// names a texture and the regions of it that hold separate pictures; once read,
// each picture is asked for by name as if it were a texture file of its own.
// A name no atlas registers is taken for a texture file and gets a private
// image record over the whole texture or a part of it.
#include <map>
#include <vector>

#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class Texture;
}

namespace Core {

class TextureAtlas
{
public:
    // One atlas file as read.
    struct ATLAS
    {
        Utils::String m_FileName;    // as asked for; the key of LoadAtlas
        Utils::String m_TextureName; // the atlas texture's file ("texture"; may be empty)
        bool m_bHasTexture = false;  // the texture name is not empty
        i32 m_nMaxWidth = 0;         // "max_width" as read; kept, not used
        // Its pictures are drawn at their size, so their textures are sampled
        // from the top level only; set it for an atlas whose pictures are shrunk.
        bool m_bMipmaps = false;
    };

    // One picture. Atlas images (m_pAtlas set) live as long as the registry;
    // private images belong to whoever asked for them and go back through
    // ReleaseImage.
    struct IMAGE
    {
        Utils::String m_FileName;           // registered name; the texture file; empty over a made texture
        i32 m_nImageRect[4] = {0, 0, 0, 0}; // x0, y0, x1, y1: the region the picture occupies in the
                                            // texture (unrotated); private: the whole texture
        i32 m_nTextureSize[2] = {0, 0};     // width, height of the texture, once it is loaded
        i32 m_nSize[2] = {0, 0};            // displayed width, height (the region's, exchanged when rotated)
        Utils::URect<int> m_Area;           // the frame drawn, texture pixels top-down: atlas images
                                            // (x, y, x + displayed width, y + displayed height);
                                            // private images the part of the texture shown. Sprites
                                            // draw the picture at its width and height.
        float m_UV[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // left, top, right, bottom of the unrotated region;
                                                  // all zero: not computed yet (atlas images)
        bool m_bRotated = false;            // stored turned a quarter turn clockwise (atlas images only)
        ATLAS* m_pAtlas = nullptr;          // the registering atlas; null for private images
        Rd::Texture* m_pTexture = nullptr;  // references held as described at GetImage

        // Private images: shows another part of the texture (all zero: the whole
        // texture), recomputing the coordinates; atlas images ignore it.
        void SetArea(const Utils::URect<int>& area);
        // Atlas image: the names are equal (the area is not looked at). Private
        // image: the names are equal and the effective area is the shown part.
        bool Matches(const Utils::String& fileName, const Utils::URect<int>& area) const;
        // False for atlas images; private: the same texture and effective area.
        bool MatchesTexture(const Rd::Texture* texture, const Utils::URect<int>& area) const;
        bool IsAtlasImage() const { return m_pAtlas != nullptr; }
    };

    static TextureAtlas* getInstance();

    // The atlas read under that file name before, else initWithFile.
    ATLAS* LoadAtlas(const Utils::String& fileName);
    // Reads one atlas file and appends it (no look for an earlier one); null
    // when the file is missing or not XML. A name registered already keeps its
    // first picture.
    ATLAS* initWithFile(const Utils::String& fileName);
    // The same over the file's bytes already in memory (named for messages).
    ATLAS* initWithData(const Utils::String& fileName, const u8* data, u32 size);
    // Reads every "txa" item of the file system in name order except
    // "core/core.txa", which start-up reads itself.
    void LoadAllAtlases();

    // An atlas picture (one more reference on its texture each call; the area
    // is not used), else a new private image over the texture file of that
    // name (loaded shared) and the area (all zero: the whole texture). Null
    // when the name is no picture and no texture file.
    IMAGE* GetImage(const Utils::String& fileName, const Utils::URect<int>& area);
    // A new private image over the texture. It takes one more reference of its
    // own, so the caller keeps (and releases) the one it holds. Null for a null texture.
    IMAGE* CreateImage(Rd::Texture* texture, const Utils::URect<int>& area);
    // Gives an image back; null is ignored. Private images are freed; an atlas
    // image drops one texture reference and forgets the texture with its last one.
    void ReleaseImage(IMAGE* image);

    // The registered picture of that name, without loading anything; null when none.
    const IMAGE* FindImage(const Utils::String& name) const;
    const std::vector<ATLAS*>& GetAtlases() const { return m_Atlases; }

    // Forgets every atlas and picture. Engine shutdown and tests: every atlas
    // image handed out must have been given back first.
    void Clear();

private:
    TextureAtlas() = default;
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    void RegisterImage(IMAGE* image);
    void ForgetTexture(const Rd::Texture* texture);
    void FreeRecords();

    std::vector<ATLAS*> m_Atlases;           // owned, in reading order
    std::map<Utils::String, IMAGE*> m_Images; // owned atlas images by name
};

} // namespace Core
