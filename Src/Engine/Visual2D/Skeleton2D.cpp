#include "Engine/Visual2D/core_Skeleton2D.h"

#include <algorithm>
#include <cstdint>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_Track.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const BODY_NAME = "man";
const char* const PIVOT_NAME = "man1";
const char* const DUMMY_NAME = "_dummy";
const float MIN_VISIBLE_ALPHA = 1.0f / 255.0f;

Math::ColourValue Modulate(const Math::ColourValue& a, const Math::ColourValue& b)
{
    return Math::ColourValue(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// An in-memory animation data: the engine resource manager's when there is
// one, else a free-standing one (tools and tests run without the manager).
AnimationData* MakeAnimationData()
{
    Root* const root = __PTR_GLOBAL->pRoot;
    if (AnimationData* data = NewAnimationData(root ? root->pResourceManager : nullptr))
        return data;
    return new AnimationData(Utils::String(), nullptr, Base::RESOURCE_EXCLUSIVE);
}

// Asks for the lines of nBytes from the address. The count is that of the
// largest kind the object may be: a line asked for past a smaller one's end
// costs a little bandwidth and nothing else.
void PrefetchLines(const void* object, size_t nBytes)
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(object);
    for (uintptr_t line = first; line < first + nBytes; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

void CollectSubtreeBones(Node* node, std::vector<Bone2D*>& bones)
{
    if (node->getDrawMode() == Node::DRAW_BONE)
        if (Bone2D* bone = dynamic_cast<Bone2D*>(node))
            bones.push_back(bone);
    for (Node* child : node->getChildNodes())
        CollectSubtreeBones(child, bones);
}

} // namespace

// ---- creation ---------------------------------------------------------------

Skeleton2D* Skeleton2D::create(u32 nFlags)
{
    Skeleton2D* const skeleton = new Skeleton2D();
    if (!(nFlags & CREATE_EMPTY)) {
        BoneMap bones;
        bones[Utils::String("Root")] = Bone2D::create(Utils::String("Root"), 0.0f);
        ParentMap parents;
        parents[Utils::String("Root")] = Utils::String();
        skeleton->buildBones(bones, parents, nullptr);
    }
    return skeleton;
}

Skeleton2D* Skeleton2D::create(const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    CU::Component* const instance = loader->createInstance();
    loader->Release();
    Skeleton2D* const skeleton = dynamic_cast<Skeleton2D*>(instance);
    if (!skeleton && instance)
        instance->Release();
    return skeleton;
}

Skeleton2D::Skeleton2D() : m_Box(Math::AABB::EXTENT_NULL), m_MirroredBox(Math::AABB::EXTENT_NULL), m_Transition(this)
{
    setClass(GetEngineClass<Skeleton2D>());
    makeBody();
    m_Transition.enableTick();
}

Skeleton2D::~Skeleton2D()
{
    m_Transition.disableTick();
    m_Transition.cancel();
    for (const Registry::value_type& entry : getRegistry())
        if (Ske2DAnim* animation = dynamic_cast<Ske2DAnim*>(entry.second))
            animation->setSkeleton(nullptr);
    for (BoneMap::value_type& entry : m_Bones)
        entry.second->setSkeleton(nullptr);
    m_Bones.clear();
    Utils::SafeRelease(m_pAnimationData);
    Utils::SafeRelease(m_pBody);
}

void Skeleton2D::makeBody()
{
    m_pBody = Node::create(nullptr, Utils::String(BODY_NAME));
    m_pBody->createChild(Utils::String(PIVOT_NAME));
}

void Skeleton2D::dropContent()
{
    stopAllAnimations();
    removeAllAnimations();
    m_Transition.cancel();
    m_pCurrentAnimation = nullptr;
    m_bPoseDirty = false;
    for (BoneMap::value_type& entry : m_Bones)
        entry.second->setSkeleton(nullptr);
    m_Bones.clear();
    m_BonesWithTracks.clear();
    Utils::SafeRelease(m_pAnimationData);
    m_Tags.clear();
    m_pRootBone = nullptr;
    Utils::SafeRelease(m_pBody);
    m_pLastBone = nullptr;
    m_pLastTag = nullptr;
    m_bDrawOrderDirty = true;
    m_DrawList.clear();
    m_Box.setNull();
    m_MirroredBox.setNull();
}

bool Skeleton2D::setFileName(const Utils::String& fileName)
{
    if (fileName.empty())
        return false;
    if (fileName == getFileName())
        return true;
    dropContent();
    makeBody();
    m_bMirrored = false;
    Entity::setFileName(fileName);
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return true; // the skeleton stays empty
    // The loader measures the skeleton where it is built, not where its node stands.
    m_bLoading = true;
    loader->buildInstance(this);
    m_bLoading = false;
    loader->Release();
    return true;
}

// ---- building -----------------------------------------------------------------

void Skeleton2D::buildBones(const BoneMap& bones, const ParentMap& parents, AnimationData* data)
{
    // Only bones whose parent chain reaches the root join the tree: a bone under a missing
    // parent, under a second root or in a parent cycle is left out with all it would carry.
    // The tree is settled before any bone is attached, so a left-out bone holds no child.
    std::map<Utils::String, std::vector<Utils::String>> children;
    Utils::String rootName;
    for (const BoneMap::value_type& entry : bones) {
        if (!entry.second)
            continue;
        const ParentMap::const_iterator parent = parents.find(entry.first);
        const Utils::String parentName = parent != parents.end() ? parent->second : Utils::String();
        if (!parentName.empty())
            children[parentName].push_back(entry.first);
        else if (rootName.empty() && !m_pRootBone)
            rootName = entry.first;
        else
            Utils::LogError("Skeleton2D: bone [%s] is a second root; it is left out.", entry.first.c_str());
    }
    if (!rootName.empty()) {
        Bone2D* const root = bones.find(rootName)->second;
        m_pRootBone = root;
        m_Bones[rootName] = root;
        m_pBody->getChild(Utils::String(PIVOT_NAME))->addChild(root);
        std::vector<Utils::String> pending(1, rootName);
        while (!pending.empty()) {
            const Utils::String parentName = pending.back();
            pending.pop_back();
            const auto found = children.find(parentName);
            if (found == children.end())
                continue;
            Bone2D* const parentBone = m_Bones[parentName];
            for (const Utils::String& childName : found->second) {
                Bone2D* const child = bones.find(childName)->second;
                m_Bones[childName] = child;
                parentBone->addChild(child);
                pending.push_back(childName);
            }
            children.erase(found);
        }
    }
    for (const BoneMap::value_type& entry : bones) {
        if (!entry.second || m_Bones.count(entry.first))
            continue;
        const ParentMap::const_iterator parent = parents.find(entry.first);
        if (parent != parents.end() && !parent->second.empty())
            Utils::LogError("Skeleton2D: bone [%s] names a parent [%s] outside the tree; it is left out.",
                            entry.first.c_str(), parent->second.c_str());
        entry.second->Release(); // not in the tree: nothing else holds it
    }
    for (BoneMap::value_type& entry : m_Bones) {
        entry.second->setSkeleton(this);
        // Children sit at the end of their bone from the start, not only once a pose moves them.
        entry.second->setLength(entry.second->getLength());
    }

    if (!data) {
        AnimationData* const made = MakeAnimationData();
        made->setInfo(0, 1, 0, 30);
        for (const BoneMap::value_type& entry : m_Bones) {
            const Bone2D* const bone = entry.second;
            Track* const track = Track::create();
            track->addPositionKey(SPositionKey(0.0f, Math::Vector3(bone->getLength(), 0.0f, 0.0f)));
            track->addOrientationKey(SOrientationKey(0.0f, bone->getOrientation()));
            track->addScaleKey(SScaleKey(0.0f, bone->getScale()));
            if (!made->addTrack(entry.first, track))
                track->Release();
        }
        setAnimationData(made);
        made->Release();
    } else {
        setAnimationData(data);
    }
    m_bDrawOrderDirty = true;
    prepareRender();
}

void Skeleton2D::setAnimationData(AnimationData* data)
{
    if (data != m_pAnimationData) {
        if (data)
            data->AddRef();
        Utils::SafeRelease(m_pAnimationData);
        m_pAnimationData = data;
    }
    m_BonesWithTracks.clear();
    for (BoneMap::value_type& entry : m_Bones) {
        Track* const track = data ? data->getTrack(entry.first) : nullptr;
        entry.second->setTrack(track);
        if (track)
            m_BonesWithTracks.push_back(entry.second);
    }
    m_bPoseDirty = true;
}

void Skeleton2D::updateBoundingBox()
{
    if (m_bDrawOrderDirty)
        rebuildDrawList();
    Node* const pivot = m_pBody->getChild(Utils::String(PIVOT_NAME));
    m_bMirrored = true;
    pivot->setOrientation(Math::Quaternion(Math::PI, Math::Vector3::UNIT_Y));
    m_pBody->markTransformDirty();
    m_MirroredBox.setNull();
    mergePartBoxes(m_MirroredBox);
    m_bMirrored = false;
    pivot->setOrientation(Math::Quaternion::IDENTITY);
    m_pBody->markTransformDirty();
    m_Box.setNull();
    mergePartBoxes(m_Box);
    notifyMoved();
}

void Skeleton2D::mergePartBoxes(Math::AABB& box)
{
    for (Node* node : m_DrawList)
        if (Entity* entity = node->getAttachedObject())
            box.merge(entity->getWorldBoundingBox());
}

// ---- bones ----------------------------------------------------------------------

Bone2D* Skeleton2D::findBone(const Utils::String& name) const
{
    if (m_pLastBone && m_pLastBone->getName() == name)
        return m_pLastBone;
    const BoneMap::const_iterator found = m_Bones.find(name);
    if (found == m_Bones.end())
        return nullptr;
    m_pLastBone = found->second;
    return m_pLastBone;
}

bool Skeleton2D::hasBone(const Utils::String& boneName) const
{
    return findBone(boneName) != nullptr;
}

bool Skeleton2D::renameBone(Bone2D* bone, const Utils::String& name)
{
    if (!bone || bone->getName() == name || m_Bones.count(name))
        return false;
    const Utils::String oldName = bone->getName();
    if (!bone->setName(name))
        return false;
    const BoneMap::iterator old = m_Bones.find(oldName);
    if (old != m_Bones.end() && old->second == bone)
        m_Bones.erase(old);
    m_Bones[name] = bone;
    if (m_pAnimationData)
        m_pAnimationData->renameTrack(oldName, name);
    m_bDrawOrderDirty = true;
    return true;
}

void Skeleton2D::collectBones(Node* node)
{
    if (node->getDrawMode() == Node::DRAW_BONE)
        if (Bone2D* bone = dynamic_cast<Bone2D*>(node))
            m_Bones[bone->getName()] = bone;
    for (Node* child : node->getChildNodes())
        collectBones(child);
}

void Skeleton2D::rebuildBoneMap()
{
    m_Bones.clear();
    if (m_pRootBone)
        collectBones(m_pRootBone);
}

void Skeleton2D::onBoneAdded(Node* node)
{
    rebuildBoneMap();
    std::vector<Bone2D*> added;
    CollectSubtreeBones(node, added);
    for (Bone2D* bone : added) {
        bone->setSkeleton(this);
        Track* const track = bone->getTrack();
        if (track && m_pAnimationData) {
            track->AddRef();
            if (!m_pAnimationData->addTrack(bone->getName(), track))
                track->Release();
        }
    }
    setAnimationData(m_pAnimationData);
    m_bDrawOrderDirty = true;
}

void Skeleton2D::onBoneRemoved(Node* node)
{
    // The removed bones' tracks stay with the data, which keeps their
    // references: a bone moved elsewhere in the tree finds its track again.
    std::vector<Bone2D*> removed;
    CollectSubtreeBones(node, removed);
    m_Transition.cancel();
    for (Bone2D* bone : removed) {
        bone->setSkeleton(nullptr);
        if (m_pLastBone == bone)
            m_pLastBone = nullptr;
    }
    for (TagMap::iterator it = m_Tags.begin(); it != m_Tags.end();) {
        // Tags below the removed bones leave with them.
        Node* const bone = it->second->getParentNode() ? it->second->getParentNode()->getParentNode() : nullptr;
        if (std::find(removed.begin(), removed.end(), bone) != removed.end()) {
            if (m_pLastTag == it->second)
                m_pLastTag = nullptr;
            it = m_Tags.erase(it);
        } else {
            ++it;
        }
    }
    rebuildBoneMap();
    setAnimationData(m_pAnimationData);
    m_bDrawOrderDirty = true;
}

// ---- attachments ----------------------------------------------------------------

void Skeleton2D::tintPart(Entity* entity) const
{
    Entity2D* const part = dynamic_cast<Entity2D*>(entity);
    if (!part)
        return;
    part->setColor(Modulate(m_Colour, part->getRestColor()));
    part->setLightness(m_fLightness);
}

void Skeleton2D::setAttachment(const Utils::String& boneName, u32 nIndex, Entity* entity)
{
    if (!entity)
        return;
    Bone2D* const bone = findBone(boneName);
    Entity2D* const part = dynamic_cast<Entity2D*>(entity);
    // The reference handed over has nowhere to go: dropping it would leak the entity.
    if (!bone || nIndex > Bone2D::EXTRA_ATTACHMENTS || (nIndex > 0 && !part)) {
        entity->Release();
        return;
    }
    if (part && part->isSimple())
        static_cast<Simple2D*>(part)->setAnchorPoint(bone->getAnchorPoint());
    tintPart(entity);
    if (nIndex == 0) {
        if (bone->getAttachedObject() == entity) {
            entity->Release(); // the bone holds its own reference already
            return;
        }
        bone->attachObject(entity); // the entity it replaces is released
    } else {
        bone->setExtraAttachment(nIndex - 1, part);
    }
}

Entity* Skeleton2D::getAttachment(const Utils::String& boneName, u32 nIndex) const
{
    const Bone2D* const bone = findBone(boneName);
    if (!bone)
        return nullptr;
    if (nIndex == 0)
        return bone->getAttachedObject();
    return nIndex <= Bone2D::EXTRA_ATTACHMENTS ? bone->getExtraAttachment(nIndex - 1) : nullptr;
}

void Skeleton2D::detachAttachment(const Utils::String& boneName, u32 nIndex)
{
    Bone2D* const bone = findBone(boneName);
    if (bone && nIndex == 0)
        bone->detachObject();
}

// ---- tags -----------------------------------------------------------------------

Node* Skeleton2D::findTag(const Utils::String& name) const
{
    if (m_pLastTag && m_pLastTag->getName() == name)
        return m_pLastTag;
    const TagMap::const_iterator found = m_Tags.find(name);
    if (found == m_Tags.end())
        return nullptr;
    m_pLastTag = found->second;
    return m_pLastTag;
}

bool Skeleton2D::addTag(const Utils::String& boneName, const Utils::String& tagName)
{
    Bone2D* const bone = findBone(boneName);
    if (!bone || m_Tags.count(tagName))
        return false;
    const Utils::String dummyName(DUMMY_NAME);
    Node* dummy = bone->getChild(dummyName);
    if (!dummy)
        dummy = bone->createChild(dummyName, Math::Vector3(bone->getLength(), 0.0f, 0.0f));
    if (dummy->getChild(tagName))
        return false;
    m_Tags[tagName] = dummy->createChild(tagName);
    m_bDrawOrderDirty = true;
    return true;
}

void Skeleton2D::removeTag(const Utils::String& tagName)
{
    const TagMap::iterator found = m_Tags.find(tagName);
    if (found == m_Tags.end())
        return;
    Node* const tag = found->second;
    if (m_pLastTag == tag)
        m_pLastTag = nullptr;
    m_Tags.erase(found);
    // Out of the "_dummy" node with the reference its list held, which goes now.
    if (tag->getParentNode())
        tag->detachFromParent();
    tag->Release();
    m_bDrawOrderDirty = true;
}

bool Skeleton2D::renameTag(const Utils::String& oldName, const Utils::String& newName)
{
    if (oldName == newName || m_Tags.count(newName))
        return false;
    const TagMap::iterator found = m_Tags.find(oldName);
    if (found == m_Tags.end())
        return false;
    Node* const tag = found->second;
    if (!tag->setName(newName))
        return false;
    m_Tags.erase(found);
    m_Tags[newName] = tag;
    m_bDrawOrderDirty = true;
    return true;
}

Entity* Skeleton2D::getTagEntity(const Utils::String& tagName) const
{
    const Node* const tag = findTag(tagName);
    return tag ? tag->getAttachedObject() : nullptr;
}

void Skeleton2D::setTagEntity(const Utils::String& tagName, Entity* entity)
{
    Node* const tag = findTag(tagName);
    if (!tag) {
        Utils::SafeRelease(entity);
        return;
    }
    if (tag->getAttachedObject() == entity) {
        Utils::SafeRelease(entity); // the tag holds its own reference already
        return;
    }
    tag->destroyAttachedObject();
    if (entity)
        tag->attachObject(entity);
    m_bDrawOrderDirty = true;
}

u32 Skeleton2D::getTagLayer(const Utils::String& tagName) const
{
    const Node* const tag = findTag(tagName);
    return tag ? tag->getLayer() : NO_LAYER;
}

void Skeleton2D::setTagLayer(const Utils::String& tagName, u32 nLayer)
{
    Node* const tag = findTag(tagName);
    if (!tag || tag->getLayer() == nLayer)
        return;
    tag->setLayer(nLayer);
    m_bDrawOrderDirty = true;
}

Utils::String Skeleton2D::getTagBoneName(const Utils::String& tagName) const
{
    const Node* const tag = findTag(tagName);
    const Node* const dummy = tag ? tag->getParentNode() : nullptr;
    const Node* const bone = dummy ? dummy->getParentNode() : nullptr;
    return bone ? bone->getName() : Utils::String();
}

// ---- animation -------------------------------------------------------------------

void Skeleton2D::playAnimation(Animation* animation, float fBlendTime)
{
    if (!animation || animation->getTypeName() != Ske2DAnim::TYPE_NAME)
        return;
    Ske2DAnim* const target = static_cast<Ske2DAnim*>(animation);
    if (m_pCurrentAnimation)
        stopAnimation(m_pCurrentAnimation);
    m_Transition.start(target, fBlendTime);
}

void Skeleton2D::setAnimName(const Utils::String& name)
{
    setCurrentAnimationName(name);
    if (Animation* animation = getAnimation(name)) {
        animation->setLoop(true);
        playAnimation(animation, 0.0f);
    }
}

void Skeleton2D::onAnimationStarted(Animation* animation)
{
    Compounded2D::onAnimationStarted(animation);
    if (!m_pCurrentAnimation || animation->getTypeName() != Ske2DAnim::TYPE_NAME)
        return;
    Ske2DAnim* const started = static_cast<Ske2DAnim*>(animation);
    if (m_pCurrentAnimation != started)
        stopAnimation(m_pCurrentAnimation);
    m_pCurrentAnimation = started;
}

void Skeleton2D::onAnimationStopped(Animation* animation)
{
    Compounded2D::onAnimationStopped(animation);
    if (animation != m_pCurrentAnimation)
        return;
    m_pCurrentAnimation = nullptr;
    m_bPoseDirty = false;
}

void Skeleton2D::onChildAdded(CU::Component* child)
{
    Compounded2D::onChildAdded(child);
    if (!child || child->getClass() != GetEngineClass<Ske2DAnim>())
        return;
    Ske2DAnim* const animation = static_cast<Ske2DAnim*>(child);
    animation->setSkeleton(this);
    registerAnimation(animation);
}

void Skeleton2D::onChildRemoved(CU::Component* child)
{
    Compounded2D::onChildRemoved(child);
    Ske2DAnim* const animation = dynamic_cast<Ske2DAnim*>(child);
    if (!animation)
        return;
    if (m_Transition.getTarget() == animation)
        m_Transition.cancel();
    if (m_pCurrentAnimation == animation)
        m_pCurrentAnimation = nullptr;
    unregisterAnimation(animation);
    if (animation->getSkeleton() == this)
        animation->setSkeleton(nullptr);
}

// ---- mirroring, refresh and drawing ------------------------------------------------

void Skeleton2D::setMirrored(bool bMirrored)
{
    if (bMirrored == m_bMirrored)
        return;
    m_bMirrored = bMirrored;
    Node* const pivot = m_pBody->getChild(Utils::String(PIVOT_NAME));
    pivot->setOrientation(bMirrored ? Math::Quaternion(Math::PI, Math::Vector3::UNIT_Y) : Math::Quaternion::IDENTITY);
    notifyMoved();
}

const Math::AABB& Skeleton2D::getBoundingBox()
{
    return m_bMirrored ? m_MirroredBox : m_Box;
}

bool Skeleton2D::_SortFunc(const Node* a, const Node* b)
{
    if (a->getLayer() != b->getLayer())
        return a->getLayer() < b->getLayer();
    return a->getName() < b->getName();
}

void Skeleton2D::collectParts(Node* node)
{
    m_DrawList.push_back(node);
    for (Node* child : node->getChildNodes())
        collectParts(child);
}

void Skeleton2D::rebuildDrawList()
{
    m_DrawList.clear();
    if (m_pRootBone)
        collectParts(m_pRootBone);
    // Stable: parts of one layer and name ("_dummy" nodes) keep the tree order.
    std::stable_sort(m_DrawList.begin(), m_DrawList.end(), _SortFunc);
    m_bDrawOrderDirty = false;
}

void Skeleton2D::prepareRender()
{
    Compounded2D::prepareRender();
    if (m_bDrawOrderDirty)
        rebuildDrawList();
    Node* const owner = getNode();
    if (owner && !m_bLoading) {
        m_pBody->setPosition(owner->getDerivedPosition());
        m_pBody->setOrientation(owner->getDerivedOrientation());
        m_pBody->setScale(owner->getDerivedScale());
    }
    if (m_bPoseDirty) {
        if (m_pCurrentAnimation)
            m_pCurrentAnimation->applyPose();
        else
            m_Transition.apply();
        m_bPoseDirty = false;
    }
    m_pBody->markTransformDirty();
}

void Skeleton2D::draw()
{
    if (m_Colour.a <= MIN_VISIBLE_ALPHA)
        return;
    if (!m_bDrawOrderDirty)
        prefetchParts();
    prepareRender();
    // The pose put the body out of date: its matrices are built in storage
    // order, so the parts below read them built.
    NodeStore::Get().UpdateWorldMatrices(m_pBody->getStoreSlot(), m_BodyOrder);
    // Parts go into the batch in world space: the parts of every skeleton of
    // one atlas run together instead of drawing one by one with their matrices.
    RenderPipeline2D* const pipeline = RenderPipeline2D::getInstance();
    for (Node* node : m_DrawList) {
        if (!node->isVisible())
            continue;
        Entity* const entity = node->getAttachedObject();
        if (entity && entity->isVisible())
            if (Entity2D* const part = entity->asEntity2D())
                pipeline->DrawEntityInWorld(part);
        if (node->getDrawMode() != Node::DRAW_BONE)
            continue;
        const Bone2D* const bone = static_cast<const Bone2D*>(node);
        for (u32 slot = 0; slot < Bone2D::EXTRA_ATTACHMENTS; ++slot) {
            Entity2D* const extra = bone->getExtraAttachment(slot);
            if (extra && extra->isVisible())
                pipeline->DrawEntityInWorld(extra);
        }
    }
}

void Skeleton2D::prefetchParts()
{
    // Bones, their tracks and keys, the parts and their vertices lie apart on
    // the heap, and the rest of a frame leaves few of them in cache. A pass
    // over the draw list asks for each kind at once, so that the misses
    // overlap instead of coming one by one as the pose, the marking and the
    // drawing meet them; each pass reads what the one before asked for.
    const bool bPose = m_bPoseDirty && m_pCurrentAnimation;
    for (const Node* node : m_DrawList)
        PrefetchLines(node, sizeof(Bone2D));
    for (const Node* node : m_DrawList) {
        if (const Entity* entity = node->getAttachedObject())
            PrefetchLines(entity, sizeof(Simple2D));
        if (bPose && node->getDrawMode() == Node::DRAW_BONE)
            __builtin_prefetch(static_cast<const Bone2D*>(node)->getTrack());
    }
    for (const Node* node : m_DrawList) {
        if (bPose && node->getDrawMode() == Node::DRAW_BONE)
            if (const Track* track = static_cast<const Bone2D*>(node)->getTrack())
                track->prefetchKeys();
        if (Entity* entity = node->getAttachedObject())
            if (Entity2D* part = entity->asEntity2D())
                if (part->isSimple()) {
                    const Simple2D* const simple = static_cast<Simple2D*>(part);
                    PrefetchLines(simple->getVertices(), 4 * sizeof(Simple2D::Vertex)); // mostly one quad
                    __builtin_prefetch(simple->getImage());                              // the texture
                }
    }
}

void Skeleton2D::tintAllParts()
{
    for (Node* node : m_DrawList) {
        tintPart(node->getAttachedObject());
        if (node->getDrawMode() != Node::DRAW_BONE)
            continue;
        const Bone2D* const bone = static_cast<const Bone2D*>(node);
        for (u32 slot = 0; slot < Bone2D::EXTRA_ATTACHMENTS; ++slot)
            tintPart(bone->getExtraAttachment(slot));
    }
}

void Skeleton2D::setColor(const Math::ColourValue& colour)
{
    if (colour.r == m_Colour.r && colour.g == m_Colour.g && colour.b == m_Colour.b && colour.a == m_Colour.a)
        return;
    if (m_bDrawOrderDirty)
        rebuildDrawList();
    m_Colour = colour;
    tintAllParts();
}

void Skeleton2D::setLightness(float fLightness)
{
    if (fLightness == m_fLightness)
        return;
    if (m_bDrawOrderDirty)
        rebuildDrawList();
    m_fLightness = fLightness;
    tintAllParts();
}

// ---- transition -------------------------------------------------------------------

void Skeleton2D::AnimTransition::recordPose(PoseMap& poses) const
{
    for (const BoneMap::value_type& entry : m_pSkeleton->getBones()) {
        const Bone2D* const bone = entry.second;
        poses[entry.second] = SData{bone->getPosition(), bone->getOrientation()};
    }
}

void Skeleton2D::AnimTransition::start(Ske2DAnim* animation, float fDuration)
{
    m_fElapsed = 0.0f;
    m_fDuration = fDuration;
    m_bActive = true;
    m_bDirty = false;
    m_pTarget = animation;
    m_From.clear();
    m_To.clear();
    recordPose(m_From);
    animation->setTarget(m_pSkeleton);
    animation->applyPose();
    recordPose(m_To);
    for (const PoseMap::value_type& entry : m_From) {
        entry.first->setPosition(entry.second.position);
        entry.first->setOrientation(entry.second.orientation);
    }
}

void Skeleton2D::AnimTransition::tick(float fFrameTime)
{
    if (!m_bActive)
        return;
    m_fElapsed = std::min(m_fElapsed + fFrameTime, m_fDuration);
    m_bDirty = true;
    m_pSkeleton->markPoseDirty();
    m_pSkeleton->setCurrentAnimation(nullptr);
    if (m_fElapsed >= m_fDuration) {
        m_bActive = false;
        m_pSkeleton->runAnimation(m_pTarget);
    }
}

void Skeleton2D::AnimTransition::apply()
{
    if (!m_bDirty)
        return;
    // A blend of no length is complete at once instead of a NaN pose.
    const float f = m_fDuration > 0.0f ? std::min(1.0f, std::max(0.0f, m_fElapsed / m_fDuration)) : 1.0f;
    for (const PoseMap::value_type& entry : m_From) {
        const PoseMap::const_iterator to = m_To.find(entry.first);
        if (to == m_To.end())
            continue;
        const SData& from = entry.second;
        entry.first->setPosition(from.position + (to->second.position - from.position) * f);
        entry.first->setOrientation(Math::Quaternion::slerp(from.orientation, to->second.orientation, f, true));
    }
    m_bDirty = false;
}

void Skeleton2D::AnimTransition::cancel()
{
    m_bActive = false;
    m_bDirty = false;
    m_pTarget = nullptr;
    m_From.clear();
    m_To.clear();
}

} // namespace Core
