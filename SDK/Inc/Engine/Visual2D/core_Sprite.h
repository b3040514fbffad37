#pragma once
// The textured quad almost everything is drawn with. It shows one image at a
// time, its frame: the base image (a texture file, an atlas image or a made
// texture), a frame set by its sprite animation, or an image shown on request.
// The quad's corners are kept apart from the vertices: atlas frames are drawn
// in world space, so the refresh transforms the corners by the node's matrix.
#include "Engine/Render2D/core_Simple2D.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Rect.h"

namespace Rd {
class Texture;
}

namespace Core {

class SpriteAnim;

class Sprite : public Simple2D
{
public:
    // One quad, opaque white, no image; null when the quad cannot be had.
    static Sprite* create();
    // A "tex" file (or atlas image name ending in ".tex") over the area (all
    // zero: the whole image); other files through their loader. Null for an
    // empty name or a file that gives no sprite; a sprite left without an
    // image shows "core/image_missing.tex".
    static Sprite* create(const Utils::String& fileName, const Utils::URect<int>& area);
    // Over a made texture (render-target captures).
    static Sprite* create(Rd::Texture* texture, const Utils::URect<int>& area);

    // Reloads from the file: animations stopped and removed, the frame cleared,
    // then the base image (or the loader) and the fallback image. False for an
    // empty name; true with no change for the current one.
    bool setFileName(const Utils::String& fileName);

    TextureAtlas::IMAGE* setBaseImage(const Utils::String& fileName, const Utils::URect<int>& area);
    TextureAtlas::IMAGE* setBaseTexture(Rd::Texture* texture, const Utils::URect<int>& area);
    TextureAtlas::IMAGE* getBaseImage() const { return m_pBaseImage; }
    // Shows the image: corners rebuilt for a new pixel size, the anchor
    // applied, texture coordinates and blend factors set. Null changes nothing.
    Sprite* setFrame(TextureAtlas::IMAGE* image, bool owned, const Math::Vector2& anchor);
    // Shows another picture (owned) without changing the base image.
    void showImage(const Utils::String& fileName, const Utils::URect<int>& area);
    void showTexture(Rd::Texture* texture, const Utils::URect<int>& area);
    void showBaseImage();
    bool isShowingBaseImage() const { return m_pBaseImage && getImage() == m_pBaseImage; }

    const Math::Vector2& getBaseAnchorPoint() const { return m_BaseAnchorPoint; }
    void setBaseAnchorPoint(const Math::Vector2& anchor);
    // The frame's pixel area; for images over plain textures only.
    void setTextureArea(const Utils::URect<int>& area);
    Utils::URect<int> getTextureArea() const;
    // Positive components only (the box is rebuilt from the scaled corners).
    void setImageScale(const Math::Vector2& scale);
    const Math::Vector2& getImageScale() const { return m_ImageScale; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool getFlipX() const { return m_bFlipX; }
    bool getFlipY() const { return m_bFlipY; }
    bool getEditTextureArea() const { return m_bEditTextureArea; }
    void setEditTextureArea(bool edit) { m_bEditTextureArea = edit; }

    // Bottom-left, bottom-right, top-left, top-right.
    void getCorners(Math::Vector3 corners[4]) const;
    SpriteAnim* getCurrentSpriteAnim() const { return m_pCurrentAnim; }

    void notifyMoved() override;
    void setAnchorPoint(const Math::Vector2& anchor) override;
    bool isWorldSpace() const override;
    void updatePositions() override;
    Math::Vector3* getVertexPosition(u32 index) override;

protected:
    Sprite();
    ~Sprite() override;

    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;
    void onAnimationStarted(Animation* animation) override;
    void onAnimationStopped(Animation* animation) override;

private:
    // Corners and box for a frame of that pixel area at the image scale; the
    // origin lands at the centre (anchor (0.5, 0.5)).
    void buildCorners(const Utils::URect<int>& area);
    void writeTexCoords();
    // Shows the fresh base image when the old one was shown (or nothing was),
    // then releases the old one.
    TextureAtlas::IMAGE* replaceBaseImage(TextureAtlas::IMAGE* fresh);

    Math::Vector3 m_Corners[4];
    TextureAtlas::IMAGE* m_pBaseImage = nullptr;      // owned
    SpriteAnim* m_pCurrentAnim = nullptr;             // not owned: a child
    Math::Vector2 m_ImageScale{1.0f, 1.0f};
    Utils::URect<int> m_FrameArea;                    // the corners were built for it
    Math::Vector2 m_BaseAnchorPoint{0.5f, 0.5f};
    bool m_bEditTextureArea = false;                  // editors offer "tex" files
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

} // namespace Core
