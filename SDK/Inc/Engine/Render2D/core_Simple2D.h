#pragma once
// Base of every flat visual: a 2D entity that owns a list of 32-byte vertices
// (four a quad: bottom-left, bottom-right, top-left, top-right), one image,
// blend settings and a 2D material. The 2D pipeline copies the vertices into
// its shared batch as they are, after the refresh that dirty bits defer to
// the moment of drawing.
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Scene/Tweens/core_Resetable.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_BufferedVector.h"

namespace Rd {
class Texture;
}

namespace Core {

class Material2D;

class Simple2D : public Entity2D, public Resetable
{
public:
    struct Vertex
    {
        float x, y, z;     // local, or world when the entity is in world space
        float lightness;   // the entity's lightness
        float u, v;        // v = 0 is the top row of the texture
        u32 colour;        // entity colour, packed by the render device
        u32 vertexColour;  // second colour per vertex; opaque white by default
    };

    enum BlendType : u32 { BLEND_TYPE_NORMAL = 0, BLEND_TYPE_ADDITIVE = 1, BLEND_TYPE_CUSTOM = 2 };
    enum DirtyBits : u32 { DIRTY_POSITIONS = 1, DIRTY_COLOURS = 2, DIRTY_LIGHTNESS = 4 };
    enum : u32 { ALLOC_OK = 0, ALLOC_UNCHANGED = 31 };

    // Resizes to 4 x count (count) fresh vertices and marks positions and
    // colours; ALLOC_UNCHANGED when the size stays or the count is 0 (emptied).
    u32 allocQuads(u32 count);
    u32 allocVertices(u32 count);
    // Texture coordinates of quad q from the rectangle (left, top, right, bottom).
    void setQuadTexCoords(u32 quad, const float uv[4], bool rotated, bool flipX, bool flipY);

    void setBlendType(u32 type);
    u32 getBlendType() const { return m_nBlendType; }
    void setBlendFunc(u32 source, u32 destination);
    u32 getSrcBlend() const { return m_nSrcBlend; }
    u32 getDstBlend() const { return m_nDstBlend; }
    void updateBlendFunc();

    // A custom material becomes a component; null or the default restores the default.
    void setMaterial(Material2D* material);
    // The custom material, or the pipeline's default one.
    Material2D* getMaterial() const { return m_pMaterial ? m_pMaterial : DefaultMaterial(); }
    // The custom material only; null when the entity draws with the default.
    Material2D* getCustomMaterial() const { return m_pMaterial; }

    const Math::Vector2& getAnchorPoint() const { return m_AnchorPoint; }
    virtual void setAnchorPoint(const Math::Vector2& anchor);
    void applyAnchorPoint(const Math::Vector2& anchor);

    virtual u32 getVertexCount() const { return u32(m_Vertices.size()); }
    virtual bool isBatchable() const { return true; }
    virtual bool isWorldSpace() const { return false; }
    void Reset() override { reset(); }
    virtual void reset() {}
    virtual void updateColors();
    virtual void updatePositions() {}
    virtual Math::Vector3* getVertexPosition(u32 index);

    const Vertex* getVertices() const { return m_Vertices.data(); }
    Vertex* getVertices() { return m_Vertices.data(); }
    TextureAtlas::IMAGE* getImage() const { return m_pImage; }
    Rd::Texture* getTexture() const { return m_pImage ? m_pImage->m_pTexture : nullptr; }
    // Takes the image (owned when owns is set; the old owned image is released).
    void setImage(TextureAtlas::IMAGE* image, bool owns);
    u32 getPrimitiveType() const { return m_nPrimitiveType; }
    void setPrimitiveType(u32 type) { m_nPrimitiveType = u8(type); }
    u32 getDirtyBits() const { return m_nDirtyBits; }
    void setDirtyBits(u32 bits) { m_nDirtyBits = bits; }
    void addDirtyBits(u32 bits) { m_nDirtyBits |= bits; }
    // The owner node's world matrix; when detached, the matrix a compound
    // handed in (setWorldMatrix), else null (identity).
    virtual const Math::Matrix4* getWorldTransform() const;
    // For parts drawn by a compound without a node of their own; not owned.
    void setWorldMatrix(const Math::Matrix4* matrix) { m_pWorldMatrix = matrix; }

    const Math::AABB& getBoundingBox() override { return m_LocalBox; }
    void setLocalBoundingBox(const Math::AABB& box) { m_LocalBox = box; }
    void prepareRender() override;
    void onAttached(Node* node) override;
    void onDetached() override;
    void setLightness(float fLightness) override;
    void setColor(const Math::ColourValue& colour) override;

protected:
    Simple2D();
    ~Simple2D() override;

    // Records the anchor freshly built geometry corresponds to, moving nothing;
    // a rebuild then calls setAnchorPoint with the user's anchor.
    void storeAnchorPoint(const Math::Vector2& anchor) { m_AnchorPoint = anchor; }

    void onComponentAdded(CU::Component* component) override;
    void onComponentRemoved(CU::Component* component) override;

    // The local box and the small fields fill the rest of the colour's cache
    // line. What the 2D pipeline reads of every entity it draws fills the
    // next line, and a single quad is kept in the two lines that follow: a
    // frame of many sprites reads a run of adjacent lines of each.
    Math::AABB m_LocalBox;

private:
    static Material2D* DefaultMaterial();
    u32 resizeVertices(u32 count);

    u8 m_nBlendType = BLEND_TYPE_NORMAL;
    u8 m_nPrimitiveType = 3;                    // triangle list
    bool m_bOwnsImage = true;

protected:
    alignas(64) Utils::BufferedVector<Vertex> m_Vertices;

private:
    TextureAtlas::IMAGE* m_pImage = nullptr;
    Material2D* m_pMaterial = nullptr;          // the custom material component; null: the default
    u16 m_nSrcBlend = 4;                        // SRC_ALPHA
    u16 m_nDstBlend = 5;                        // ONE_MINUS_SRC_ALPHA
    u32 m_nDirtyBits = 0;
    Math::Vector2 m_AnchorPoint;                // fraction of the local box
    const Math::Matrix4* m_pWorldMatrix = nullptr; // the node's while attached, else a compound's
    alignas(64) Vertex m_QuadBuffer[4];         // m_Vertices' own storage up to one quad
};

static_assert(sizeof(Simple2D::Vertex) == 32, "the 2D batch uploads 32-byte vertices");

} // namespace Core
