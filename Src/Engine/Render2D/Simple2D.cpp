#include "Engine/Render2D/core_Simple2D.h"

#include "Engine/Render2D/core_Material2D.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Scene/core_Node.h"
#include "RenderDevice/rd_Defines.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"

#include <cmath>
#include <cstddef>

namespace Core {

namespace {

Simple2D::Vertex FreshVertex()
{
    Simple2D::Vertex vertex = {};
    vertex.vertexColour = 0xFFFFFFFFu;
    return vertex;
}

bool HasPremultipliedAlpha(const TextureAtlas::IMAGE* image)
{
    return image && image->m_pTexture && image->m_pTexture->GetFlag() != 0;
}

} // namespace

Simple2D::Simple2D() : m_LocalBox(Math::AABB::EXTENT_NULL), m_Vertices(m_QuadBuffer, 4)
{
    setClass(GetEngineClass<Simple2D>());
}

Simple2D::~Simple2D()
{
    if (m_bOwnsImage)
        TextureAtlas::getInstance()->ReleaseImage(m_pImage);
    m_pImage = nullptr;
}

Material2D* Simple2D::DefaultMaterial()
{
    RenderPipeline2D* pipeline = RenderPipeline2D::getInstance();
    return pipeline->GetDefaultMaterial();
}

u32 Simple2D::resizeVertices(u32 count)
{
    if (count == 0) {
        m_Vertices.clear();
        return ALLOC_UNCHANGED;
    }
    if (m_Vertices.size() == count)
        return ALLOC_UNCHANGED;
    m_Vertices.assign(count, FreshVertex());
    m_nDirtyBits |= DIRTY_POSITIONS | DIRTY_COLOURS;
    return ALLOC_OK;
}

u32 Simple2D::allocQuads(u32 count)
{
    // More quads than a u32 vertex count holds is a caller's error.
    if (count > 0x3FFFFFFFu)
        return ALLOC_UNCHANGED;
    return resizeVertices(count * 4);
}

u32 Simple2D::allocVertices(u32 count)
{
    return resizeVertices(count);
}

void Simple2D::setQuadTexCoords(u32 quad, const float uv[4], bool rotated, bool flipX, bool flipY)
{
    if (u64(quad) * 4 + 4 > m_Vertices.size())
        return;
    const float L = uv[0], T = uv[1], R = uv[2], B = uv[3];
    Vertex* v = &m_Vertices[size_t(quad) * 4];
    if (!rotated) {
        const float uLeft = flipX ? R : L, uRight = flipX ? L : R;
        const float vBottom = flipY ? T : B, vTop = flipY ? B : T;
        v[0].u = uLeft, v[0].v = vBottom;
        v[1].u = uRight, v[1].v = vBottom;
        v[2].u = uLeft, v[2].v = vTop;
        v[3].u = uRight, v[3].v = vTop;
    } else {
        // The atlas stores the picture turned: flip X swaps v, flip Y swaps u.
        const float uA = flipY ? R : L, uB = flipY ? L : R;
        const float vA = flipX ? B : T, vB = flipX ? T : B;
        v[0].u = uA, v[0].v = vA;
        v[1].u = uA, v[1].v = vB;
        v[2].u = uB, v[2].v = vA;
        v[3].u = uB, v[3].v = vB;
    }
}

void Simple2D::setBlendType(u32 type)
{
    if (!m_pImage)
        return;
    m_nBlendType = u8(type);
    updateBlendFunc();
}

void Simple2D::setBlendFunc(u32 source, u32 destination)
{
    if (m_nBlendType != BLEND_TYPE_CUSTOM)
        return;
    m_nSrcBlend = u16(source);
    m_nDstBlend = u16(destination);
}

void Simple2D::updateBlendFunc()
{
    if (!m_pImage)
        return;
    const u32 source = HasPremultipliedAlpha(m_pImage) ? Rd::BLEND_ONE : Rd::BLEND_SRC_ALPHA;
    switch (m_nBlendType) {
    case BLEND_TYPE_NORMAL:
        m_nSrcBlend = u16(source);
        m_nDstBlend = Rd::BLEND_INV_SRC_ALPHA;
        break;
    case BLEND_TYPE_ADDITIVE:
        m_nSrcBlend = u16(source);
        m_nDstBlend = Rd::BLEND_ONE;
        break;
    default:
        break;
    }
}

void Simple2D::setImage(TextureAtlas::IMAGE* image, bool owns)
{
    if (image != m_pImage && m_bOwnsImage)
        TextureAtlas::getInstance()->ReleaseImage(m_pImage);
    m_pImage = image;
    m_bOwnsImage = owns;
    m_nDirtyBits |= DIRTY_COLOURS;
}

void Simple2D::setMaterial(Material2D* material)
{
    if (material && material != DefaultMaterial()) {
        if (material != m_pMaterial)
            addComponent(material);
        return;
    }
    if (m_pMaterial)
        removeComponent(m_pMaterial, true);
}

void Simple2D::onComponentAdded(CU::Component* component)
{
    Entity2D::onComponentAdded(component);
    Material2D* material = dynamic_cast<Material2D*>(component);
    if (!material)
        return;
    Material2D* const previous = m_pMaterial;
    m_pMaterial = material;
    // The previous custom material still sits in the component list: take it
    // out with its release rather than dropping a reference the list owns.
    if (previous && previous != material && previous->getOwner() == this)
        removeComponent(previous, true);
}

void Simple2D::onComponentRemoved(CU::Component* component)
{
    Entity2D::onComponentRemoved(component);
    if (component == m_pMaterial)
        m_pMaterial = nullptr;
}

void Simple2D::setAnchorPoint(const Math::Vector2& anchor)
{
    if (anchor.x == m_AnchorPoint.x && anchor.y == m_AnchorPoint.y)
        return;
    applyAnchorPoint(anchor);
    notifyMoved();
    m_nDirtyBits |= DIRTY_POSITIONS;
}

void Simple2D::applyAnchorPoint(const Math::Vector2& anchor)
{
    // A stored anchor can be any number: one that moves the corners by no finite
    // amount would leave no box and no drawable quad, so it is refused.
    float dx = 0.0f, dy = 0.0f;
    if (!m_LocalBox.isNull()) {
        const Math::Vector3 min = m_LocalBox.getMinimum();
        const Math::Vector3 max = m_LocalBox.getMaximum();
        dx = (anchor.x - m_AnchorPoint.x) * (max.x - min.x);
        dy = (anchor.y - m_AnchorPoint.y) * (max.y - min.y);
    }
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(dx) || !std::isfinite(dy)) {
        Utils::LogError("Simple2D: anchor point (%g, %g) moves the quad by no finite amount; the anchor stays.",
                        double(anchor.x), double(anchor.y));
        return;
    }
    if (!m_LocalBox.isNull()) {
        const Math::Vector3 min = m_LocalBox.getMinimum();
        const Math::Vector3 max = m_LocalBox.getMaximum();
        m_LocalBox.setExtents(min.x - dx, min.y - dy, min.z, max.x - dx, max.y - dy, max.z);
    }
    const u32 count = getVertexCount();
    for (u32 i = 0; i < count; ++i) {
        if (Math::Vector3* position = getVertexPosition(i)) {
            position->x -= dx;
            position->y -= dy;
        }
    }
    m_AnchorPoint = anchor;
}

void Simple2D::updateColors()
{
    Math::ColourValue colour = m_Colour;
    if (HasPremultipliedAlpha(m_pImage)) {
        colour.r *= colour.a;
        colour.g *= colour.a;
        colour.b *= colour.a;
    }
    Rd::RenderDevice* device = GetRenderDevice();
    const u32 packed = device ? device->ColourToPacked(colour) : colour.toPacked();
    for (Vertex& vertex : m_Vertices)
        vertex.colour = packed;
}

Math::Vector3* Simple2D::getVertexPosition(u32 index)
{
    if (index >= m_Vertices.size())
        return nullptr;
    static_assert(offsetof(Vertex, x) == 0 && sizeof(Math::Vector3) == 12, "position is a Vector3 at the start");
    return reinterpret_cast<Math::Vector3*>(&m_Vertices[index].x);
}

const Math::Matrix4* Simple2D::getWorldTransform() const
{
    // Through the node, so a moved node's matrix is rebuilt before it is read.
    Node* node = getNode();
    return node ? &node->getWorldMatrix() : m_pWorldMatrix;
}

void Simple2D::prepareRender()
{
    Entity2D::prepareRender();
    if (m_nDirtyBits == 0)
        return;
    if (m_nDirtyBits & DIRTY_POSITIONS)
        updatePositions();
    if (m_nDirtyBits & DIRTY_COLOURS)
        updateColors();
    if (m_nDirtyBits & DIRTY_LIGHTNESS)
        for (Vertex& vertex : m_Vertices)
            vertex.lightness = m_fLightness;
    m_nDirtyBits = 0;
}

void Simple2D::onAttached(Node* node)
{
    Entity2D::onAttached(node);
    m_pWorldMatrix = node ? &node->getWorldMatrix() : nullptr;
}

void Simple2D::onDetached()
{
    Entity2D::onDetached();
    m_pWorldMatrix = nullptr;
}

void Simple2D::setLightness(float fLightness)
{
    m_fLightness = fLightness;
    m_nDirtyBits |= DIRTY_LIGHTNESS;
}

void Simple2D::setColor(const Math::ColourValue& colour)
{
    if (colour.r == m_Colour.r && colour.g == m_Colour.g && colour.b == m_Colour.b && colour.a == m_Colour.a)
        return;
    m_Colour = colour;
    m_nDirtyBits |= DIRTY_COLOURS;
}

} // namespace Core
