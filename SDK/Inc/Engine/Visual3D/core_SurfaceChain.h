#pragma once
// Strips drawn from lists of points: each chain is a fixed ring of elements
// (position, half width, coordinate along the strip, colour); new elements go
// in at the head and a full ring drops its oldest element at the tail. Each
// element gives two vertices, widened toward the camera (facing mode 0), along
// its stored normal (1) or across it (other values). The ribbon drives one.
#include <vector>

#include "Engine/Geometry/core_GeomEntity.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class Material;
class SurfaceChainRenderable;

class SurfaceChain : public GeomEntity
{
public:
    struct SurfaceChainElement
    {
        Math::Vector3 position{0.0f, 0.0f, 0.0f}; // world space
        Math::Vector3 normal{0.0f, 0.0f, 0.0f};   // width direction (facing 1) or reference direction
        float width = 0.0f;                       // half the strip's width here
        float texCoord = 0.0f;                    // along the strip
        Math::ColourValue colour;                 // opaque white
        u32 packedColour = 0xFFFFFFFFu;           // kept in step by setColour

        void setColour(const Math::ColourValue& value);
    };

    static constexpr u32 EMPTY = 0xFFFFFFFFu;

    struct SurfaceChainSegment
    {
        u32 start = 0;        // the chain's first slot: chain index × maximum elements
        u32 head = EMPTY;     // newest element's slot
        u32 tail = EMPTY;     // oldest element's slot
        u32 count = 0;
        u32 triangles = 0;    // 2 × (count - 1) from two elements on
    };

    enum Facing : u32 { FACE_CAMERA = 0, FACE_NORMAL = 1 };

    // Element slots of all chains together: more would not be worth drawing
    // and would let one call allocate without bound.
    static constexpr u32 MAX_ELEMENT_SLOTS = 1u << 18;

    // A new chain with one reference; dynamic chains refill their buffers at
    // every refresh.
    static SurfaceChain* create(bool dynamic);

    // Both empty every chain; a product of chains and elements past
    // MAX_ELEMENT_SLOTS is refused (logged, nothing changes).
    void setMaxElements(u32 n);
    void setNumberOfChains(u32 n);
    u32 getMaxElements() const { return m_nMaxElements; }
    u32 getNumberOfChains() const { return m_nChains; }
    void setFacing(u32 facing);
    u32 getFacing() const { return m_nFacing; }
    // 0: along-strip coordinate in u, across in v; other values the reverse.
    void setTexCoordDirection(u32 direction);
    u32 getTexCoordDirection() const { return m_nTexCoordDirection; }
    void setUseTexCoords(bool use);
    bool getUseTexCoords() const { return m_bUseTexCoords; }
    bool getUseColours() const { return m_bUseColours; }
    bool isDynamic() const { return m_bDynamic; }

    // "Ribbon" (added), "RibbonAlphaBlend", "RibbonColorBlend" choose the blend
    // mode; every name becomes the material's name.
    void setMaterial(const Utils::String& name);
    const Utils::String& getMaterialName() const;
    Material* getMaterial() const;
    void setTexture(const Utils::String& fileName);
    Utils::String getTextureName() const;

    // A new newest element of the chain; an unknown chain is ignored.
    void addChainElement(u32 chain, const SurfaceChainElement& element);
    // Empties the chain.
    void clearChain(u32 chain);

    // Read and written in place by the owner.
    SurfaceChainSegment& getSegment(u32 chain) { return m_Segments[chain]; }
    const SurfaceChainSegment& getSegment(u32 chain) const { return m_Segments[chain]; }
    SurfaceChainElement& getElement(u32 chain, u32 slot) { return m_Elements[m_Segments[chain].start + slot]; }
    const SurfaceChainElement& getElement(u32 chain, u32 slot) const
    {
        return m_Elements[m_Segments[chain].start + slot];
    }
    // Toward the tail and toward the head, wrapping.
    u32 nextSlot(u32 slot) const { return slot + 1 >= m_nMaxElements ? 0 : slot + 1; }
    u32 previousSlot(u32 slot) const { return slot == 0 ? m_nMaxElements - 1 : slot - 1; }
    // The owner changed elements in place.
    void markContentDirty() { m_bVertexContentDirty = m_bIndexContentDirty = true; }

    // Elements of chains that draw (two or more), and their triangles.
    u32 getElementTotal();
    u32 getTriangleTotal();
    // Bytes a vertex takes with the current options.
    u32 getVertexStride() const;
    // Whether the index buffer holds 32-bit indices (more than 65536 vertices).
    bool uses32BitIndices() const;

    // The vertices the refresh writes (2 × element total, at the stride), with
    // the camera at eye in facing mode 0.
    void writeVertices(void* out, const Math::Vector3& eye);
    // The indices the refresh writes (3 × triangle total, 2 or 4 bytes each).
    void writeIndices(void* out);

    SurfaceChainRenderable* getRenderable() const { return m_pRenderable; }

    void prepareRender() override;
    bool isCullable() const override { return false; }

protected:
    explicit SurfaceChain(bool dynamic);
    ~SurfaceChain() override;

private:
    void setupChains();
    void makeVertexBuffer();
    void makeIndexBuffer();
    void updateVertices();
    void updateIndices();

    u32 m_nFacing = FACE_CAMERA;
    u32 m_nTexCoordDirection = 0;
    SurfaceChainRenderable* m_pRenderable = nullptr; // owned
    u32 m_nMaxElements = 100;
    u32 m_nChains = 1;
    bool m_bUseTexCoords = true;
    bool m_bUseColours = true;
    bool m_bVertexBufferDirty = true;
    bool m_bIndexBufferDirty = true;
    bool m_bVertexContentDirty = true;
    bool m_bIndexContentDirty = true;
    std::vector<SurfaceChainSegment> m_Segments;
    std::vector<SurfaceChainElement> m_Elements;
    float m_fAcrossStart = 0.0f; // across-strip coordinate of the first edge
    float m_fAcrossEnd = 1.0f;
    u32 m_nElementTotal = 0;
    bool m_bElementTotalDirty = true;
    u32 m_nTriangleTotal = 0;
    bool m_bTriangleTotalDirty = true;
    bool m_bDynamic;
};

} // namespace Core
