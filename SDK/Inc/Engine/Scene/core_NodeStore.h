#pragma once
// What the per-frame walks read of every scene node, in contiguous storage:
// each node owns one slot for its whole life. A slot holds the node's local,
// derived and world transforms, its two dirty flags, its visible flag,
// whether it is a user-interface control (and the control's clock, and
// whether its tick does no more than advance that clock), its parent's slot,
// its attached entity, the node itself and the range of its children's slots
// in name order. Marking, bringing transforms up to date and the walks that pass
// through most nodes without working on them read these arrays, not the
// nodes. Slots live in chunks that never move: a reference to a slot's data
// stays valid while its node lives. The table of chunks is static, so
// reaching a slot is one load; it has room for MAX_SLOTS nodes alive at once.
//
// Walks that need the tree's order take a subtree as one run of slots in
// pre-order (a Subtree the walker keeps); walks that only need world matrices
// take it in storage order, parents still first (a StorageOrder the walker
// keeps), so they run forward through the chunks' arrays. Both are taken
// again only after their own subtree changes shape: a change stamps the slots
// from the changed one up to its tree's top, so nodes made and dropped in
// other trees every frame leave a walker's order alone.
//
// Main thread only, like the nodes themselves.
#include <algorithm>
#include <vector>

#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class Entity;
class Node;

class NodeStore
{
public:
    typedef u32 Slot;
    static constexpr Slot NO_SLOT = 0xFFFFFFFFu;
    // Nodes alive at once: gigabytes of nodes, far past any scene.
    static constexpr u32 MAX_SLOTS = 1u << 24;

    struct Transform
    {
        Math::Vector3 position;
        Math::Quaternion orientation;
        Math::Vector3 scale;
    };

    // A subtree's slots in pre-order: a node, then each child's subtree in
    // name order. The walker owns it, so no other walk can change it under it;
    // its storage is kept from frame to frame.
    class Subtree
    {
        friend class NodeStore;
        std::vector<Slot> m_Slots;
        Slot m_nRoot = NO_SLOT;
        u64 m_nShape = 0; // the root's shape stamp when the run was taken
    };

    // A subtree's slots by slot number, except that a slot never comes before
    // its parent's: one filed under a parent of a higher slot comes after the
    // parent, its own subtree with it. Kept as runs of consecutive slots; the
    // walker owns it, its storage kept from frame to frame.
    class StorageOrder
    {
        friend class NodeStore;
        struct Run
        {
            Slot first;
            Slot end;
        };
        // A slot with the highest slot on its way up from the walk's root (it
        // sorts by that, then by depth, then by slot).
        struct Entry
        {
            Slot key;
            u32 depth;
            Slot slot;
        };
        std::vector<Run> m_Runs;
        std::vector<Entry> m_Entries; // scratch of the rebuild
        Slot m_nRoot = NO_SLOT;
        u64 m_nShape = 0; // the root's shape stamp when the runs were taken
        u32 m_nTaken = 0; // times the runs were taken, for tests and diagnostics

    public:
        u32 GetTimesTaken() const { return m_nTaken; }
    };

    // The one store of the process, made on first use and never freed (nodes
    // die during static destruction too).
    static NodeStore& Get()
    {
        return s_pInstance ? *s_pInstance : Create();
    }

    // A slot for a new node (the lowest free one): the local transform given, derived values at
    // their initial (origin, identity, unit scale), both dirty flags set,
    // visible, not a control, no parent, no entity, no children.
    Slot Acquire(Node* node, const Transform& local);
    // The slot goes back to the free list; children still filed lose their parent.
    void Release(Slot slot);

    // ---- tree ------------------------------------------------------------------
    Slot GetParent(Slot slot) const { return ChunkOf(slot).parent[slot & MASK]; }
    u32 GetChildCount(Slot slot) const { return ChunkOf(slot).children[slot & MASK].count; }
    Slot GetChild(Slot slot, u32 index) const
    {
        return m_ChildPool[ChunkOf(slot).children[slot & MASK].first + index];
    }
    // Files the child at that index of the parent's range and makes it the
    // child's parent; the caller keeps the range in name order.
    void InsertChild(Slot parent, u32 index, Slot child);
    // Takes the entry at that index out of the parent's range; the child's
    // parent becomes none when it was this one.
    void RemoveChild(Slot parent, u32 index);
    // The entity told of moves (null for none).
    void SetEntity(Slot slot, Entity* entity)
    {
        ChunkOf(slot).entity[slot & MASK] = entity;
        SetFlag(slot, ENTITY, entity != nullptr);
    }
    Node* GetNode(Slot slot) const { return ChunkOf(slot).node[slot & MASK]; }

    // ---- what walks pass through -------------------------------------------------
    // Copies of the node's visible flag and of its kind being a control's.
    bool IsVisible(Slot slot) const { return (ChunkOf(slot).flags[slot & MASK] & VISIBLE) != 0; }
    void SetVisible(Slot slot, bool bVisible) { SetFlag(slot, VISIBLE, bVisible); }
    bool IsControl(Slot slot) const { return (ChunkOf(slot).flags[slot & MASK] & CONTROL) != 0; }
    // A node that is no control (any more) has no idle tick either.
    void SetControl(Slot slot, bool bControl) { SetFlag(slot, bControl ? CONTROL : Flag(CONTROL | TICK_IDLE), bControl); }
    // A control's local time, which its ticks advance (0 for a new slot).
    float& ControlClock(Slot slot) { return ChunkOf(slot).clock[slot & MASK]; }
    // Set when the control's tick only advances its clock, so a walk can
    // tick it without reaching the control (unset for a new slot).
    bool IsTickIdle(Slot slot) const { return (ChunkOf(slot).flags[slot & MASK] & TICK_IDLE) != 0; }
    void SetTickIdle(Slot slot, bool bIdle) { SetFlag(slot, TICK_IDLE, bIdle); }

    // ---- transforms ------------------------------------------------------------
    Transform& Local(Slot slot) { return ChunkOf(slot).local[slot & MASK]; }
    const Transform& Local(Slot slot) const { return ChunkOf(slot).local[slot & MASK]; }
    // The derived (world) values, brought up to date first.
    const Transform& Derived(Slot slot)
    {
        UpdateDerived(slot);
        return ChunkOf(slot).derived[slot & MASK];
    }
    // The world matrix, rebuilt first when out of date.
    const Math::Matrix4& WorldMatrix(Slot slot)
    {
        Chunk& chunk = ChunkOf(slot);
        if (chunk.flags[slot & MASK] & MATRIX_DIRTY)
            RebuildWorldMatrix(slot);
        return chunk.world[slot & MASK];
    }
    void UpdateDerived(Slot slot)
    {
        if (ChunkOf(slot).flags[slot & MASK] & TRANSFORM_DIRTY)
            RebuildDerived(slot);
    }
    bool IsTransformDirty(Slot slot) const { return (ChunkOf(slot).flags[slot & MASK] & TRANSFORM_DIRTY) != 0; }
    bool IsMatrixDirty(Slot slot) const { return (ChunkOf(slot).flags[slot & MASK] & MATRIX_DIRTY) != 0; }
    // Marks the slot and its subtree out of date, telling each entity, in
    // pre-order; stops below slots already marked.
    void MarkDirty(Slot slot)
    {
        u8& flags = ChunkOf(slot).flags[slot & MASK];
        if (flags & TRANSFORM_DIRTY)
            return;
        // Most moves are of leaves with nothing to tell: no call for them.
        if (!(flags & (ENTITY | PARENT))) {
            flags |= DIRTY;
            return;
        }
        MarkSubtreeDirty(slot);
    }

    // ---- walks -----------------------------------------------------------------
    // The slots of the subtree under root, in pre-order, taken again only when
    // a node of that subtree was destroyed, added, removed or renamed since the
    // subtree was last taken or when it was taken for another root.
    const std::vector<Slot>& GetSubtree(Slot root, Subtree& subtree);
    // Hands visit(slot, worldMatrix) every slot of the subtree under root in
    // the walker's storage order, each matrix rebuilt first when out of date;
    // the order is taken again on the same terms as GetSubtree's.
    // Moves made by the visit show where the walk reads next; a visit that
    // changes the trees' shape sees the rest of this walk in the order taken
    // before (a slot freed meanwhile is handed out with its last values).
    template <class Visit>
    void WalkWorldMatrices(Slot root, StorageOrder& order, Visit&& visit);
    // Brings every world matrix of the subtree up to date in the walker's
    // storage order, for walks that then read them in an order of their own.
    void UpdateWorldMatrices(Slot root, StorageOrder& order);
    // The same for the slots that a walk stopping at hidden nodes reaches:
    // those whose node and every node above it up to root are visible. The
    // matrices of hidden subtrees stay out of date until something reads them.
    void UpdateVisibleWorldMatrices(Slot root, StorageOrder& order);

    // Slots in use, for tests and diagnostics.
    u32 GetSlotsInUse() const { return u32(m_nSlots - m_Free.size()); }

private:
    enum Flag : u8
    {
        TRANSFORM_DIRTY = 1, // derived values out of date
        MATRIX_DIRTY = 2,    // world matrix out of date
        DIRTY = TRANSFORM_DIRTY | MATRIX_DIRTY,
        VISIBLE = 4,         // the node's visible flag
        CONTROL = 8,         // the node is a user-interface control
        TICK_IDLE = 16,      // the control's tick only advances its clock
        // Copies of "an entity is attached" and "has children", so marking a
        // leaf reads no more than its flags.
        ENTITY = 32,
        PARENT = 64,
        // Scratch of UpdateVisibleWorldMatrices: the node or one above it, up
        // to the walk's root, is hidden.
        HIDDEN_PATH = 128
    };

    // Where a slot's children sit in the child pool.
    struct ChildRange
    {
        u32 first = 0;
        u32 count = 0;
        u32 capacity = 0;
    };

    static constexpr u32 SHIFT = 8;
    static constexpr u32 CHUNK_SLOTS = 1u << SHIFT;
    static constexpr u32 MASK = CHUNK_SLOTS - 1;
    static constexpr u32 MAX_CHUNKS = MAX_SLOTS >> SHIFT;

    // One array per field, so a walk reads only the fields it needs; on cache
    // lines, so a world matrix is one line.
    struct alignas(64) Chunk
    {
        u8 flags[CHUNK_SLOTS];
        Slot parent[CHUNK_SLOTS];
        Entity* entity[CHUNK_SLOTS];
        Node* node[CHUNK_SLOTS];
        ChildRange children[CHUNK_SLOTS];
        Transform local[CHUNK_SLOTS];
        Transform derived[CHUNK_SLOTS];
        Math::Matrix4 world[CHUNK_SLOTS];
        float clock[CHUNK_SLOTS];
    };

    NodeStore() = default;
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;
    static NodeStore& Create();

    static Chunk& ChunkOf(Slot slot) { return *s_apChunks[slot >> SHIFT]; }
    void SetFlag(Slot slot, Flag flag, bool bOn)
    {
        u8& flags = ChunkOf(slot).flags[slot & MASK];
        flags = bOn ? u8(flags | flag) : u8(flags & ~flag);
    }
    // Counts a change of shape under the slot and stamps it on the slot and
    // every slot above it.
    void StampShape(Slot slot);
    // Whether a run taken for root at that stamp still holds its subtree.
    bool IsShapeCurrent(Slot root, Slot takenRoot, u64 nTakenShape) const
    {
        return takenRoot == root && nTakenShape == m_Shapes[root];
    }
    void MarkSubtreeDirty(Slot slot);
    void RebuildDerived(Slot slot);
    // The derived values from the parent's, which are up to date.
    void ComposeDerived(Chunk& chunk, u32 i);
    // Pushes the slot's children on the scratch stack, the last first.
    void PushChildren(Slot slot);
    // Marks the slot's children that are leaves with no entity; pushes the
    // others like PushChildren, for marking in pre-order.
    void PushChildrenToMark(Slot slot);
    // The slot's world matrix and, first, its derived values where out of
    // date. Out of line: the walks' loops stay small around it.
    void RebuildWorldMatrix(Slot slot);
    // Room for one more child in the slot's range, moving it to the pool's end when full.
    void GrowChildRange(Slot slot);
    // Drops the pool's holes once they are more than half of it.
    void CompactChildPool();
    // Takes the walker's runs again when the root or the trees' shape changed.
    const std::vector<StorageOrder::Run>& GetStorageOrder(Slot root, StorageOrder& order);

    static NodeStore* s_pInstance;
    static Chunk* s_apChunks[MAX_CHUNKS]; // owned; never moved, so slot data keeps its address

    u32 m_nChunks = 0;             // chunks made so far
    u32 m_nSlots = 0;              // slots handed out so far, free ones included
    // Released slots, a heap giving the lowest first: a tree built after
    // another was freed takes its slots in the order it makes its nodes, so
    // its walks run forward through the chunks.
    std::vector<Slot> m_Free;
    std::vector<Slot> m_ChildPool; // every slot's children, one block per slot
    u32 m_nPoolHoles = 0;          // pool entries no block uses
    std::vector<Slot> m_Stack;     // scratch of the walks, kept warm
    u64 m_nShape = 1;              // counts every change of the trees' shape
    // By slot: the count at the last change of shape under the slot. Apart
    // from the chunks, which the walks read, since only a walk's start reads it.
    std::vector<u64> m_Shapes;
};

template <class Visit>
void NodeStore::WalkWorldMatrices(Slot root, StorageOrder& order, Visit&& visit)
{
    const std::vector<StorageOrder::Run>& runs = GetStorageOrder(root, order);
    // By index: a visit that walks this order again may take it anew.
    for (size_t r = 0; r < runs.size(); ++r) {
        const Slot end = runs[r].end;
        for (Slot slot = runs[r].first; slot < end;) {
            // The run's part in this chunk: its flags and matrices lie in a row.
            Chunk& chunk = ChunkOf(slot);
            const Slot chunkEnd = std::min(end, (slot | MASK) + 1);
            const u8* flags = &chunk.flags[slot & MASK];
            const Math::Matrix4* world = &chunk.world[slot & MASK];
            for (; slot < chunkEnd; ++slot, ++flags, ++world) {
                if (*flags & MATRIX_DIRTY)
                    RebuildWorldMatrix(slot);
                visit(slot, *world);
            }
        }
    }
}

} // namespace Core
