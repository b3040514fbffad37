#pragma once
// A 2D skeleton (heroes, monsters, bosses): a private tree of bones under a
// body node "man" and its child "man1" (the mirror pivot), each bone carrying
// an entity and up to four extra ones, and named tags below the bones
// carrying more (particle systems the animation notifies start and stop).
// The skeleton draws every part itself, by layer and then by name. Keyframe
// animations play one at a time; switching cross-fades the bone poses.
//
// The file loader builds a skeleton through buildBones, setAttachment,
// addTag / setTagEntity, setAnimationData and animation children, then calls
// updateBoundingBox once.
#include <map>
#include <vector>

#include "Engine/Render2D/core_Compounded2D.h"
#include "Engine/Scene/core_ISkeleton2D.h"
#include "Engine/Scene/core_NodeStore.h"
#include "Engine/Scene/core_TickableObject.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class AnimationData;
class Bone2D;
class Ske2DAnim;

class Skeleton2D : public Compounded2D, public ISkeleton2D
{
public:
    typedef std::map<Utils::String, Bone2D*> BoneMap;
    typedef std::map<Utils::String, Utils::String> ParentMap; // bone name -> parent bone name
    typedef std::map<Utils::String, Node*> TagMap;

    enum CreateFlags : u32
    {
        CREATE_EMPTY = 1 // no default "Root" bone
    };

    // Cross-fades the bone poses from what is on screen to an animation's
    // first pose, then runs the animation. Ticked every frame after the
    // animations; the refresh applies the blend.
    class AnimTransition : public TickableObject
    {
    public:
        struct SData
        {
            Math::Vector3 position;
            Math::Quaternion orientation;
        };
        typedef std::map<Node*, SData> PoseMap;

        explicit AnimTransition(Skeleton2D* skeleton) : m_pSkeleton(skeleton) {}

        // Records the pose on screen and the animation's pose at its current
        // time; the bones keep the pose on screen.
        void start(Ske2DAnim* animation, float fDuration);
        // Advances the blend; at its end runs the target. A duration of 0
        // ends at the first tick.
        void tick(float fFrameTime) override;
        // The blended pose into the bones when a tick changed it. A blend of
        // no duration counts as complete.
        void apply();
        // Stops blending without running the target.
        void cancel();

        bool isActive() const { return m_bActive; }
        float getElapsed() const { return m_fElapsed; }
        float getDuration() const { return m_fDuration; }
        Ske2DAnim* getTarget() const { return m_pTarget; }

    private:
        void recordPose(PoseMap& poses) const;

        Ske2DAnim* m_pTarget = nullptr;   // not owned: a child of the skeleton
        PoseMap m_From;
        PoseMap m_To;
        Skeleton2D* m_pSkeleton;          // the owner
        float m_fElapsed = 0.0f;          // seconds
        float m_fDuration = 0.0f;         // seconds
        bool m_bActive = false;
        bool m_bDirty = false;            // the blend changed since it was applied
    };

    // A new skeleton with a default "Root" bone of length 0 unless the flags
    // hold CREATE_EMPTY; one reference for the caller.
    static Skeleton2D* create(u32 nFlags);
    // The skeleton a file's loader makes, or null.
    static Skeleton2D* create(const Utils::String& fileName);

    // Empty: false; the current file: true. Otherwise everything is dropped,
    // a fresh body made and the file's loader (when there is one) fills the
    // skeleton; true.
    bool setFileName(const Utils::String& fileName);

    // ---- building (the loader) ----------------------------------------------
    // Files every bone that joins the tree, links each to its parent by name (the one with an
    // empty parent name is the root, under "man1"). Without data, a one-key
    // track per bone holds its current pose. Takes the bones' references.
    void buildBones(const BoneMap& bones, const ParentMap& parents, AnimationData* data);
    // Holds the data (one reference taken; the old one released) and gives
    // every bone the track of its name.
    void setAnimationData(AnimationData* data);
    AnimationData* getAnimationData() const { return m_pAnimationData; }
    // The boxes of the parts, mirrored and not; the skeleton is left unmirrored.
    void updateBoundingBox();

    // ---- bones --------------------------------------------------------------
    Bone2D* findBone(const Utils::String& name) const;
    Bone2D* getRootBone() const { return m_pRootBone; }
    const BoneMap& getBones() const { return m_Bones; }
    // False for a null bone, an unchanged name or a name taken.
    bool renameBone(Bone2D* bone, const Utils::String& name);
    // A bone subtree joined or left the tree (the bones call these).
    void onBoneAdded(Node* node);
    void onBoneRemoved(Node* node);
    const std::vector<Bone2D*>& getBonesWithTracks() const { return m_BonesWithTracks; }

    // ---- ISkeleton2D --------------------------------------------------------
    bool hasBone(const Utils::String& boneName) const override;
    bool addTag(const Utils::String& boneName, const Utils::String& tagName) override;
    void removeTag(const Utils::String& tagName) override;
    bool renameTag(const Utils::String& oldName, const Utils::String& newName) override;
    Entity* getTagEntity(const Utils::String& tagName) const override;
    void setTagEntity(const Utils::String& tagName, Entity* entity) override;
    u32 getTagLayer(const Utils::String& tagName) const override;
    void setTagLayer(const Utils::String& tagName, u32 nLayer) override;
    Utils::String getTagBoneName(const Utils::String& tagName) const override;
    Entity* getAttachment(const Utils::String& boneName, u32 nIndex) const override;
    // Index 0 hangs it on the bone, 1 to 4 fill the extra slots. The entity
    // takes the bone's anchor (simple entities), the skeleton's colour times
    // its own and the skeleton's lightness. An entity that is not stored
    // (missing bone, other index, not a 2D entity in an extra slot) is released.
    void setAttachment(const Utils::String& boneName, u32 nIndex, Entity* entity) override;
    void detachAttachment(const Utils::String& boneName, u32 nIndex) override;

    Node* findTag(const Utils::String& name) const;
    const TagMap& getTags() const { return m_Tags; }

    // ---- animation ----------------------------------------------------------
    using Animatable::playAnimation;
    // Stops the current animation and cross-fades into this one over the
    // blend time (seconds); only skeleton animations are taken.
    void playAnimation(Animation* animation, float fBlendTime) override;
    Ske2DAnim* getCurrentAnimation() const { return m_pCurrentAnimation; }
    void setCurrentAnimation(Ske2DAnim* animation) { m_pCurrentAnimation = animation; }
    void markPoseDirty() { m_bPoseDirty = true; }
    bool isPoseDirty() const { return m_bPoseDirty; }
    AnimTransition& getTransition() { return m_Transition; }
    // The registered animation of that name cross-faded in at once and looped ("AnimName").
    void setAnimName(const Utils::String& name);
    const Utils::String& getAnimName() const { return getCurrentAnimationName(); }

    // ---- mirroring and drawing ---------------------------------------------
    bool isMirrored() const { return m_bMirrored; }
    // "man1" turns half a turn about y: the skeleton faces the other way.
    void setMirrored(bool bMirrored);
    Node* getBody() const { return m_pBody; }
    // The parts in drawing order (rebuilt by the refresh when dirty).
    const std::vector<Node*>& getDrawList() const { return m_DrawList; }
    void markDrawOrderDirty() { m_bDrawOrderDirty = true; }

    const Math::AABB& getBoundingBox() override;
    void prepareRender() override;
    void draw() override;
    void setColor(const Math::ColourValue& colour) override;
    void setLightness(float fLightness) override;

    // Layer ascending, then name ascending.
    static bool _SortFunc(const Node* a, const Node* b);

protected:
    Skeleton2D();
    ~Skeleton2D() override;

    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;
    void onAnimationStarted(Animation* animation) override;
    void onAnimationStopped(Animation* animation) override;

private:
    void makeBody();
    void dropContent();
    void rebuildDrawList();
    void rebuildBoneMap();
    void collectBones(Node* node);
    void collectParts(Node* node);
    // The colour and lightness of the skeleton onto one part.
    void tintPart(Entity* entity) const;
    void tintAllParts();
    void mergePartBoxes(Math::AABB& box);
    // Asks for what the refresh and the drawing of the parts read.
    void prefetchParts();

    Node* m_pBody = nullptr;                  // one reference: "man" with "man1"
    Bone2D* m_pRootBone = nullptr;            // under "man1"
    Math::AABB m_Box;
    Math::AABB m_MirroredBox;
    BoneMap m_Bones;
    TagMap m_Tags;
    bool m_bMirrored = false;
    bool m_bDrawOrderDirty = true;
    Ske2DAnim* m_pCurrentAnimation = nullptr; // not owned
    bool m_bPoseDirty = false;
    bool m_bLoading = false;                   // a loader fills the skeleton: the owner's place is not copied
    AnimationData* m_pAnimationData = nullptr; // one reference
    std::vector<Bone2D*> m_BonesWithTracks;    // bone-name order
    mutable Bone2D* m_pLastBone = nullptr;     // lookup caches
    mutable Node* m_pLastTag = nullptr;
    AnimTransition m_Transition;
    std::vector<Node*> m_DrawList;
    NodeStore::StorageOrder m_BodyOrder;       // the body's subtree in storage order, kept between frames
};

} // namespace Core
