#pragma once
// Many small camera-facing (or fixed-direction) textured quads drawn in one
// indexed draw. The group owns a pool of billboard records that only grows;
// each record is active (drawn) or free, and adding and clearing billboards
// moves records between the two lists without allocating (both are arrays of
// record pointers reserved to the pool's size). Every draw request rebuilds
// the vertices from the camera of the view being drawn. Users: the scene
// manager's per-material groups and the billboard particle renderer, which
// feeds the group its particles: a draw then reads them straight, and the
// records are written from them only when someone reaches for the records.
#include <vector>

#include "Engine/Geometry/core_GeomEntity.h"
#include "Engine/Visual3D/core_Billboard.h"
#include "Engine/Visual3D/core_RecordList.h"
#include "Engine/Visual3D/core_RecordQueue.h"
#include "Tier0/Math/math_SortKey.h"

namespace Core {

class BillboardGroupRenderable;
class Material;
class ParticleSystem;

class BillboardGroup : public GeomEntity
{
public:
    // Valid until the lists change.
    typedef RecordList<Billboard> BillboardList;

    enum BillboardType : u32
    {
        BBT_COMMON = 0,               // faces the camera
        BBT_ORIENTED_COMMON = 1,      // turns about the common direction
        BBT_ORIENTED_SELF = 2,        // turns about each billboard's direction
        BBT_PERPENDICULAR_COMMON = 3, // lies across the common direction
        BBT_PERPENDICULAR_SELF = 4,   // lies across each billboard's direction
    };

    enum BillboardOrigin : u32
    {
        BBO_TOP_LEFT = 0,
        BBO_TOP_CENTER,
        BBO_TOP_RIGHT,
        BBO_CENTER_LEFT,
        BBO_CENTER,
        BBO_CENTER_RIGHT,
        BBO_BOTTOM_LEFT,
        BBO_BOTTOM_CENTER,
        BBO_BOTTOM_RIGHT,
    };

    // A tile's texture rectangle.
    struct TileRect
    {
        float uLeft, vTop, uRight, vBottom;
    };

    // Four vertices of 16-bit indices each: the most a pool can hold.
    static constexpr u32 MAX_POOL_SIZE = 16384;
    static const char* const DEFAULT_MATERIAL; // "BillboardTest"
    static const char* const DEFAULT_TEXTURE;  // "core/white.tex"

    // A new group with one reference: "BillboardTest", "core/white.tex", a 1 × 1
    // tile table and a pool of the size (at least 1 is not required).
    static BillboardGroup* create(u32 poolSize);

    // The material's name; the known names also choose the blend mode, the
    // queue and the alpha-test variant:
    // "BillboardTest" (added), "BillboardTestAlphaBlend", "BillboardTestColorBlend",
    // "BillboardTestAlphaTest" (opaque, alpha-tested). The texture is kept.
    void setMaterial(const Utils::String& name);
    const Utils::String& getMaterialName() const;
    Material* getMaterial() const;
    // Loaded shared; a missing file leaves the material without a texture.
    void setTexture(const Utils::String& fileName);
    // Empty when the material has no texture.
    Utils::String getTextureName() const;

    // Grows the pool to at least n records (at most MAX_POOL_SIZE).
    void reservePool(u32 n);
    // n new free records at the end of the pool, fewer when the cap is near.
    void growPool(u32 n);
    u32 getPoolSize() const { return u32(m_Pool.size()); }

    // The first free record, moved to the end of the active list, at the
    // position; its other fields keep what they held. An exhausted pool triples
    // with auto-extend (up to the cap); null without it or at the cap.
    // These four end a feed first.
    Billboard* addBillboard(const Math::Vector3& position);
    // Every active record moves, in order, to the end of the free list.
    void clearBillboards();
    // The first n free records (all when fewer) become active, in order.
    void activateBillboards(u32 n);
    // The first n active records (all when fewer) become free.
    void deactivateBillboards(u32 n);
    u32 getActiveCount() const { return u32(m_Active.size()); }
    // Hands out writable records, so a feed ends first.
    BillboardList getActiveBillboards()
    {
        stopFeed();
        return BillboardList(m_Active.data(), m_Active.data() + m_Active.size());
    }
    BillboardList getFreeBillboards() const { return m_Free.list(); }
    Billboard* getPoolBillboard(u32 index)
    {
        stopFeed();
        return index < m_Pool.size() ? m_Pool[index] : nullptr;
    }

    // The active records become the system's live particles, in order (as
    // many as the pool holds): each active record stands for the particle at
    // its index, with its position, colour, size, rotation, tile and phase
    // (phase speed 0, wrapping as the particle's texture animation loops).
    // Nothing is copied: until the feed stops, a draw reads those fields from
    // the particles and the rest (the "self" types' axes) from the records.
    void feedFrom(const ParticleSystem* system);
    // Writes the particles' fields into their records and draws the records
    // again; nothing without a feed. Whoever changes the system's live list
    // outside a step stops the feed first.
    void stopFeed();
    const ParticleSystem* getFeed() const { return m_pFeed; }

    // Stores the origin and its corner factors; unknown values get the centre's.
    void setBillboardOrigin(u32 origin);
    u32 getBillboardOrigin() const { return m_nOrigin; }
    // Left, top, right, bottom: multiples of the width and height.
    const float* getOriginFactors() const { return m_OriginFactors; }

    // Rebuild the tile table; a count of 0 empties it.
    void setTileRowCount(u32 rows);
    void setTileColCount(u32 cols);
    u32 getTileRowCount() const { return m_nTileRows; }
    u32 getTileColCount() const { return m_nTileCols; }
    // The rectangle of the tile; an index past the table reads its last tile,
    // an empty table the whole texture.
    TileRect getTile(u32 index) const
    {
        if (m_Tiles.empty())
            return TileRect{0.0f, 0.0f, 1.0f, 1.0f};
        return m_Tiles[index < m_Tiles.size() ? index : m_Tiles.size() - 1];
    }

    // Positions in the owner node's space when set, else in world space.
    void setLocalSpace(bool localSpace);
    bool getLocalSpace() const { return m_bLocalSpace; }
    void setAutoExtend(bool autoExtend) { m_bAutoExtend = autoExtend; }
    bool getAutoExtend() const { return m_bAutoExtend; }

    // Kept for the particle renderer's property; drawing does not use it.
    void setDistortionStrength(float strength);
    float getDistortionStrength() const;

    BillboardGroupRenderable* getRenderable() const { return m_pRenderable; }

    // Camera axes in the group's space, from the view being drawn (the current
    // render system's camera, else the 3D pipeline's).
    void updateCamera();
    // Camera, sort, phases and vertices: what a draw request runs.
    void updateGeometry();
    // The vertices of the active billboards as a draw writes them (camera and
    // axes refreshed, phases not advanced): 112 bytes a billboard.
    void writeVertices(void* out);

    const Math::Vector3& getCameraPosition() const { return m_vCameraPosition; }
    const Math::Vector3& getCameraForward() const { return m_vCameraForward; }
    const Math::Vector3& getCameraUp() const { return m_vCameraUp; }
    const Math::Vector3& getCameraRight() const { return m_vCameraRight; }

    void onAttached(Node* node) override;
    bool isCullable() const override { return false; }

    // Written directly by clients (the particle renderer's properties).
    u32 m_nBillboardType = BBT_COMMON;
    float m_fDefaultWidth = 1.0f;
    float m_fDefaultHeight = 1.0f;
    float m_fDefaultRotation = 0.0f; // radians
    Math::Vector3 m_vCommonDirection{0.0f, 0.0f, 1.0f};
    Math::Vector3 m_vCommonUp{0.0f, 1.0f, 0.0f};
    bool m_bSort = false; // farthest first

protected:
    BillboardGroup();
    ~BillboardGroup() override;

private:
    void buildTileTable();
    void updateWorldMatrix();
    void sortActive();
    void sortFeed();
    // The fed records a draw writes: the active ones that have a particle.
    u32 feedCount() const;
    // The order a sort gave the feed, applied to the active records.
    void applyFeedOrder();
    // The fed records' vertices in draw order.
    void writeFed(u8* out) const;

    u32 m_nOrigin = BBO_CENTER;
    float m_OriginFactors[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    Math::Vector3 m_vCameraPosition{0.0f, 0.0f, 0.0f};
    Math::Vector3 m_vCameraForward{0.0f, 0.0f, -1.0f};
    Math::Vector3 m_vCameraUp{0.0f, 1.0f, 0.0f};
    Math::Vector3 m_vCameraRight{1.0f, 0.0f, 0.0f};
    Math::Vector3 m_vSortEye{0.0f, 0.0f, 0.0f};
    bool m_bAutoExtend = true;
    bool m_bLocalSpace = false;
    bool m_bCapLogged = false;
    std::vector<Billboard*> m_Pool;   // owned, in creation order
    std::vector<Billboard*> m_Active; // in drawing order
    RecordQueue<Billboard> m_Free;    // first in, first out
    std::vector<Math::SortKey> m_SortKeys;     // sortActive's scratch, reserved with the pool
    std::vector<Billboard*> m_SortScratch;
    const ParticleSystem* m_pFeed = nullptr; // not owned; its renderer stops the feed before it goes
    std::vector<u32> m_FeedOrder;             // a sort's draw order of the fed records; empty: as they are
    std::vector<u32> m_FeedOrderScratch;
    u32 m_nTileRows = 1;
    u32 m_nTileCols = 1;
    std::vector<TileRect> m_Tiles;
    BillboardGroupRenderable* m_pRenderable = nullptr; // owned
};

} // namespace Core
