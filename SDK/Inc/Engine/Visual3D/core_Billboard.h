#pragma once
// One record of a billboard group's pool: a small textured quad at a position,
// with four corner colours, a tile of the group's texture and a phase the
// shader can animate by. Records are owned and recycled by their group;
// clients write the plain fields directly.
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class BillboardGroup;

class Billboard
{
public:
    enum Corner : u32 { LEFT_TOP = 0, RIGHT_TOP = 1, LEFT_BOTTOM = 2, RIGHT_BOTTOM = 3, CORNER_COUNT = 4 };

    explicit Billboard(BillboardGroup* group) : m_pGroup(group) {}

    // All four corners, with their packed forms.
    void setColor(const Math::ColourValue& colour);
    // One colour per corner, in Corner order.
    void setColors(const Math::ColourValue colours[CORNER_COUNT]);
    const Math::ColourValue& getColor(u32 corner) const { return m_Colours[corner & 3]; }
    u32 getPackedColor(u32 corner) const { return m_PackedColours[corner & 3]; }

    // Read through the group's tile table, which clamps it to the table.
    void setTileIndex(u32 index) { m_nTileIndex = index; }
    u32 getTileIndex() const { return m_nTileIndex; }

    // Moves the phase by speed × dt; with wrapping it stays in [0, 1).
    void advance(float dt);

    BillboardGroup* getGroup() const { return m_pGroup; }

    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f}; // group node space in local space, else world space
    Math::Vector3 m_vDirection{0.0f, 0.0f, 1.0f}; // own axes of the "self" billboard types
    Math::Vector3 m_vUp{0.0f, 1.0f, 0.0f};
    bool m_bOwnSize = false;   // width and height below instead of the group's
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    bool m_bOwnRotation = false; // rotation below instead of the group's
    float m_fRotation = 0.0f;    // radians
    float m_fPhase = 0.0f;       // written into every vertex as the third texture coordinate
    float m_fPhaseSpeed = 0.0f;  // phase units per second
    bool m_bPhaseWrap = true;

private:
    BillboardGroup* m_pGroup; // not owned
    Math::ColourValue m_Colours[CORNER_COUNT];
    u32 m_PackedColours[CORNER_COUNT] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    u32 m_nTileIndex = 0;
};

} // namespace Core
