#include "Engine/Scene/core_NodeStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Engine/Scene/core_Entity.h"
#include "NodeTransform.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// A first child gets room for one sibling; most nodes have one child or none.
const u32 FIRST_RANGE_CAPACITY = 2;
// Below this size the child pool keeps its holes.
const size_t MIN_POOL_TO_COMPACT = 4096;
// Eight slots' flags read as one word: where each would have its matrix dirty.
const u64 EIGHT_MATRICES_DIRTY = 0x0202020202020202ull;

} // namespace

NodeStore* NodeStore::s_pInstance = nullptr;
NodeStore::Chunk* NodeStore::s_apChunks[MAX_CHUNKS] = {};

NodeStore& NodeStore::Create()
{
    // Never freed: a node may die in a static destructor that runs after any of ours.
    s_pInstance = new NodeStore();
    return *s_pInstance;
}

// ---- slots -------------------------------------------------------------------

NodeStore::Slot NodeStore::Acquire(Node* node, const Transform& local)
{
    Slot slot;
    if (!m_Free.empty()) {
        std::pop_heap(m_Free.begin(), m_Free.end(), std::greater<Slot>());
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        if ((m_nSlots >> SHIFT) >= m_nChunks) {
            // No slot can be handed out past the table.
            if (!ENGINE_ASSERT_TEXT(m_nChunks < MAX_CHUNKS, "scene nodes alive at once <= NodeStore::MAX_SLOTS"))
                std::abort();
            s_apChunks[m_nChunks++] = new Chunk();
            m_Shapes.resize(size_t(m_nChunks) * CHUNK_SLOTS);
        }
        slot = m_nSlots++;
    }
    Chunk& chunk = ChunkOf(slot);
    const u32 i = slot & MASK;
    chunk.flags[i] = DIRTY | VISIBLE;
    chunk.parent[i] = NO_SLOT;
    chunk.entity[i] = nullptr;
    chunk.node[i] = node;
    chunk.children[i] = ChildRange();
    chunk.local[i] = local;
    chunk.derived[i].position = Math::Vector3::ZERO;
    chunk.derived[i].orientation = Math::Quaternion::IDENTITY;
    chunk.derived[i].scale = Math::Vector3::UNIT_SCALE;
    chunk.world[i] = Math::Matrix4::IDENTITY;
    chunk.clock[i] = 0.0f;
    // Past any stamp a walker took from the slot's last node (its release stamped it).
    m_Shapes[slot] = m_nShape;
    return slot;
}

void NodeStore::Release(Slot slot)
{
    Chunk& chunk = ChunkOf(slot);
    const u32 i = slot & MASK;
    // A slot still filed under a parent leaves it, so no range keeps a dead slot.
    const Slot parent = chunk.parent[i];
    if (parent != NO_SLOT) {
        const ChildRange& siblings = ChunkOf(parent).children[parent & MASK];
        for (u32 k = 0; k < siblings.count; ++k) {
            if (m_ChildPool[siblings.first + k] == slot) {
                RemoveChild(parent, k);
                break;
            }
        }
    }
    ChildRange& range = chunk.children[i];
    for (u32 k = 0; k < range.count; ++k) {
        const Slot child = m_ChildPool[range.first + k];
        ChunkOf(child).parent[child & MASK] = NO_SLOT;
    }
    m_nPoolHoles += range.capacity;
    range = ChildRange();
    chunk.parent[i] = NO_SLOT;
    chunk.entity[i] = nullptr;
    chunk.node[i] = nullptr;
    // Dirty and hidden, so a walk still holding the slot neither marks nor descends from it.
    chunk.flags[i] = DIRTY;
    m_Free.push_back(slot);
    std::push_heap(m_Free.begin(), m_Free.end(), std::greater<Slot>());
    StampShape(slot);
}

// ---- tree --------------------------------------------------------------------

void NodeStore::InsertChild(Slot parent, u32 index, Slot child)
{
    GrowChildRange(parent);
    ChildRange& range = ChunkOf(parent).children[parent & MASK];
    index = std::min(index, range.count);
    Slot* const block = m_ChildPool.data() + range.first;
    std::copy_backward(block + index, block + range.count, block + range.count + 1);
    block[index] = child;
    ++range.count;
    ChunkOf(parent).flags[parent & MASK] |= PARENT;
    ChunkOf(child).parent[child & MASK] = parent;
    StampShape(parent);
}

void NodeStore::RemoveChild(Slot parent, u32 index)
{
    ChildRange& range = ChunkOf(parent).children[parent & MASK];
    if (index >= range.count)
        return;
    Slot* const block = m_ChildPool.data() + range.first;
    const Slot child = block[index];
    std::copy(block + index + 1, block + range.count, block + index);
    if (--range.count == 0)
        ChunkOf(parent).flags[parent & MASK] &= u8(~PARENT);
    Slot& childParent = ChunkOf(child).parent[child & MASK];
    if (childParent == parent)
        childParent = NO_SLOT;
    StampShape(parent);
}

void NodeStore::StampShape(Slot slot)
{
    ++m_nShape;
    for (Slot s = slot; s != NO_SLOT; s = ChunkOf(s).parent[s & MASK])
        m_Shapes[s] = m_nShape;
}

void NodeStore::GrowChildRange(Slot slot)
{
    if (ChunkOf(slot).children[slot & MASK].count < ChunkOf(slot).children[slot & MASK].capacity)
        return;
    if (m_nPoolHoles > MIN_POOL_TO_COMPACT / 2 && m_nPoolHoles * 2 > m_ChildPool.size())
        CompactChildPool();
    ChildRange& range = ChunkOf(slot).children[slot & MASK];
    const u32 capacity = range.capacity ? range.capacity * 2 : FIRST_RANGE_CAPACITY;
    // The last block of the pool grows where it is.
    if (range.capacity && range.first + range.capacity == m_ChildPool.size()) {
        m_ChildPool.resize(size_t(range.first) + capacity, NO_SLOT);
        range.capacity = capacity;
        return;
    }
    const u32 first = u32(m_ChildPool.size());
    m_ChildPool.resize(size_t(first) + capacity, NO_SLOT);
    std::copy(m_ChildPool.begin() + range.first, m_ChildPool.begin() + range.first + range.count,
              m_ChildPool.begin() + first);
    m_nPoolHoles += range.capacity;
    range.first = first;
    range.capacity = capacity;
}

void NodeStore::CompactChildPool()
{
    std::vector<Slot> pool;
    pool.reserve(m_ChildPool.size() - m_nPoolHoles);
    for (Slot slot = 0; slot < m_nSlots; ++slot) {
        ChildRange& range = ChunkOf(slot).children[slot & MASK];
        if (!range.capacity)
            continue;
        const u32 first = u32(pool.size());
        pool.insert(pool.end(), m_ChildPool.begin() + range.first, m_ChildPool.begin() + range.first + range.capacity);
        range.first = first;
    }
    m_ChildPool.swap(pool);
    m_nPoolHoles = 0;
}

// ---- transforms --------------------------------------------------------------

inline void NodeStore::ComposeDerived(Chunk& chunk, u32 i)
{
    const Slot parent = chunk.parent[i];
    if (parent != NO_SLOT)
        NodeTransform::Compose(ChunkOf(parent).derived[parent & MASK], chunk.local[i], chunk.derived[i]);
    else
        chunk.derived[i] = chunk.local[i];
    chunk.flags[i] &= u8(~TRANSFORM_DIRTY);
}

void NodeStore::MarkSubtreeDirty(Slot slot)
{
    Chunk& chunk = ChunkOf(slot);
    const u32 i = slot & MASK;
    chunk.flags[i] |= DIRTY;
    if (chunk.flags[i] & ENTITY)
        chunk.entity[i]->notifyMoved();
    // Read after the notification, which may have filed a child.
    if (!(chunk.flags[i] & PARENT))
        return;
    // The subtree in pre-order through a stack of our own: a deep tree does not
    // deepen the call stack. An entity that marks other nodes from its
    // notification stacks its walk above this one and takes it off again
    // before this one resumes.
    const size_t base = m_Stack.size();
    PushChildrenToMark(slot);
    while (m_Stack.size() > base) {
        const Slot s = m_Stack.back();
        m_Stack.pop_back();
        Chunk& c = ChunkOf(s);
        const u32 k = s & MASK;
        if (c.flags[k] & TRANSFORM_DIRTY)
            continue;
        c.flags[k] |= DIRTY;
        if (c.flags[k] & ENTITY)
            c.entity[k]->notifyMoved();
        if (c.flags[k] & PARENT)
            PushChildrenToMark(s);
    }
}

void NodeStore::PushChildrenToMark(Slot slot)
{
    const ChildRange& range = ChunkOf(slot).children[slot & MASK];
    for (u32 k = range.count; k-- > 0;) {
        const Slot child = m_ChildPool[range.first + k];
        u8& flags = ChunkOf(child).flags[child & MASK];
        // A leaf with no entity tells no one: marked at once, as no order shows.
        if (!(flags & (TRANSFORM_DIRTY | ENTITY | PARENT)))
            flags |= DIRTY;
        else
            m_Stack.push_back(child);
    }
}

void NodeStore::PushChildren(Slot slot)
{
    // The first child comes off the stack first.
    const ChildRange& range = ChunkOf(slot).children[slot & MASK];
    for (u32 k = range.count; k-- > 0;)
        m_Stack.push_back(m_ChildPool[range.first + k]);
}

void NodeStore::RebuildDerived(Slot slot)
{
    Chunk& chunk = ChunkOf(slot);
    const Slot parent = chunk.parent[slot & MASK];
    // Most reads find the parent up to date: a walk goes parents first.
    if (parent == NO_SLOT || !(ChunkOf(parent).flags[parent & MASK] & TRANSFORM_DIRTY)) {
        ComposeDerived(chunk, slot & MASK);
        return;
    }
    // The slot and its dirty ancestors, nearest first; computed from the top down.
    const size_t base = m_Stack.size();
    for (Slot s = slot;;) {
        m_Stack.push_back(s);
        const Slot up = ChunkOf(s).parent[s & MASK];
        if (up == NO_SLOT || !(ChunkOf(up).flags[up & MASK] & TRANSFORM_DIRTY))
            break;
        s = up;
    }
    while (m_Stack.size() > base) {
        const Slot s = m_Stack.back();
        m_Stack.pop_back();
        ComposeDerived(ChunkOf(s), s & MASK);
    }
}

void NodeStore::RebuildWorldMatrix(Slot slot)
{
    Chunk& chunk = ChunkOf(slot);
    const u32 i = slot & MASK;
    if (chunk.flags[i] & TRANSFORM_DIRTY) {
        const Slot parent = chunk.parent[i];
        if (parent == NO_SLOT || !(ChunkOf(parent).flags[parent & MASK] & TRANSFORM_DIRTY))
            ComposeDerived(chunk, i);
        else
            RebuildDerived(slot);
    }
    NodeTransform::BuildWorldMatrix(chunk.derived[i], chunk.world[i]);
    chunk.flags[i] &= u8(~MATRIX_DIRTY);
}

// ---- walks -------------------------------------------------------------------

void NodeStore::UpdateWorldMatrices(Slot root, StorageOrder& order)
{
    for (const StorageOrder::Run& run : GetStorageOrder(root, order)) {
        for (Slot slot = run.first; slot < run.end;) {
            Chunk& chunk = ChunkOf(slot);
            const Slot chunkEnd = std::min(run.end, (slot | MASK) + 1);
            while (slot < chunkEnd) {
                const u32 i = slot & MASK;
                // Most slots are up to date: eight of them are passed with one test.
                if ((i & 7) == 0 && chunkEnd - slot >= 8) {
                    u64 eight;
                    std::memcpy(&eight, &chunk.flags[i], sizeof(eight));
                    if (!(eight & EIGHT_MATRICES_DIRTY)) {
                        slot += 8;
                        continue;
                    }
                }
                if (chunk.flags[i] & MATRIX_DIRTY)
                    RebuildWorldMatrix(slot);
                ++slot;
            }
        }
    }
}

void NodeStore::UpdateVisibleWorldMatrices(Slot root, StorageOrder& order)
{
    for (const StorageOrder::Run& run : GetStorageOrder(root, order)) {
        for (Slot slot = run.first; slot < run.end;) {
            Chunk& chunk = ChunkOf(slot);
            const Slot chunkEnd = std::min(run.end, (slot | MASK) + 1);
            for (; slot < chunkEnd; ++slot) {
                const u32 i = slot & MASK;
                u8& flags = chunk.flags[i];
                // Parents come first: a parent's mark is this walk's own.
                const Slot parent = chunk.parent[i];
                const bool bHidden = !(flags & VISIBLE) ||
                                     (slot != root && (ChunkOf(parent).flags[parent & MASK] & HIDDEN_PATH));
                flags = bHidden ? u8(flags | HIDDEN_PATH) : u8(flags & ~HIDDEN_PATH);
                if (!bHidden && (flags & MATRIX_DIRTY))
                    RebuildWorldMatrix(slot);
            }
        }
    }
}

const std::vector<NodeStore::Slot>& NodeStore::GetSubtree(Slot root, Subtree& subtree)
{
    if (IsShapeCurrent(root, subtree.m_nRoot, subtree.m_nShape))
        return subtree.m_Slots;
    std::vector<Slot>& run = subtree.m_Slots;
    run.clear();
    const size_t base = m_Stack.size();
    m_Stack.push_back(root);
    while (m_Stack.size() > base) {
        const Slot s = m_Stack.back();
        m_Stack.pop_back();
        run.push_back(s);
        PushChildren(s);
    }
    subtree.m_nRoot = root;
    subtree.m_nShape = m_Shapes[root];
    return run;
}

const std::vector<NodeStore::StorageOrder::Run>& NodeStore::GetStorageOrder(Slot root, StorageOrder& order)
{
    if (IsShapeCurrent(root, order.m_nRoot, order.m_nShape))
        return order.m_Runs;
    // The subtree breadth first, the list itself the queue.
    std::vector<StorageOrder::Entry>& entries = order.m_Entries;
    entries.clear();
    entries.push_back({root, 0, root});
    for (size_t e = 0; e < entries.size(); ++e) {
        const StorageOrder::Entry up = entries[e];
        const ChildRange& range = ChunkOf(up.slot).children[up.slot & MASK];
        for (u32 k = 0; k < range.count; ++k) {
            const Slot child = m_ChildPool[range.first + k];
            entries.push_back({std::max(child, up.key), up.depth + 1, child});
        }
    }
    // A child's key is never below its parent's, and a tie puts the parent,
    // which is less deep, first.
    std::sort(entries.begin(), entries.end(), [](const StorageOrder::Entry& a, const StorageOrder::Entry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.depth != b.depth ? a.depth < b.depth : a.slot < b.slot;
    });
    std::vector<StorageOrder::Run>& runs = order.m_Runs;
    runs.clear();
    for (const StorageOrder::Entry& entry : entries) {
        if (!runs.empty() && runs.back().end == entry.slot)
            ++runs.back().end;
        else
            runs.push_back({entry.slot, entry.slot + 1});
    }
    order.m_nRoot = root;
    order.m_nShape = m_Shapes[root];
    ++order.m_nTaken;
    return runs;
}

} // namespace Core
