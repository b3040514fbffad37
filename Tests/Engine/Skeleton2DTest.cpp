#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Property.h"
#include "Component/cu_ValueSet.h"
#include "CutSceneFixtures.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/Animation/core_Track.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "NotifyFixtures.h"
#include "Render2DFixture.h"
#include "Tier0/Math/math_Math.h"

namespace {

using namespace Render2DTest;
using Core::Bone2D;
using Core::Ske2DAnim;
using Core::Skeleton2D;

struct BoneLayout
{
    const char* name;
    const char* parent; // empty: the root
    float length;
    u32 layer;
};

// A skeleton built as a loader builds one, with a one-key track per bone.
Skeleton2D* MakeSkeleton(std::initializer_list<BoneLayout> layouts)
{
    Skeleton2D* const skeleton = Skeleton2D::create(Skeleton2D::CREATE_EMPTY);
    Skeleton2D::BoneMap bones;
    Skeleton2D::ParentMap parents;
    for (const BoneLayout& layout : layouts) {
        Bone2D* const bone = Bone2D::create(layout.name, layout.length);
        bone->setLayer(layout.layer);
        bones[layout.name] = bone;
        parents[layout.name] = layout.parent;
    }
    skeleton->buildBones(bones, parents, nullptr);
    return skeleton;
}

float RollDegrees(const Core::Node* node)
{
    return node->getOrientation().getRoll() * CU::RADIANS_TO_DEGREES;
}

Math::Quaternion Turn(float fDegrees)
{
    return Math::Quaternion(fDegrees * CU::DEGREES_TO_RADIANS, Math::Vector3::UNIT_Z);
}

// A quad 16 wide and 8 high along its bone; the bone's anchor (0, 0.5) centres it on the bone.
TestQuad* MakePart(Rd::Texture* texture, std::vector<std::string>* log = nullptr, const std::string& tag = "")
{
    TestQuad* const quad = new TestQuad(0.0f, 0.0f, 16.0f, 8.0f, texture, false, log, tag);
    quad->RecordAnchor(Math::Vector2(0.0f, 0.0f));
    return quad;
}

class OtherAnimation : public Core::Animation
{
public:
    OtherAnimation() { m_TypeName = "MoveToAnim"; }

protected:
    void apply(float) override {}
};

// ---- drawing (headless GL) ---------------------------------------------------

class Skeleton2DDrawTest : public Render2DFixture
{
};

// Layer first, then name, whatever bone a part hangs from; extra
// attachments right after their bone's own entity.
TEST_F(Skeleton2DDrawTest, PartsDrawByLayerThenNameWithTagsAmongThem)
{
    std::vector<std::string> log;
    Skeleton2D* const skeleton =
        MakeSkeleton({{"Root", "", 0, 0}, {"arm", "Root", 10, 2}, {"leg", "Root", 10, 1}, {"body", "Root", 10, 2}});
    for (const char* bone : {"Root", "arm", "leg", "body"})
        skeleton->setAttachment(bone, 0, MakePart(m_pWhite, &log, bone));
    skeleton->setAttachment("arm", 1, MakePart(m_pWhite, &log, "arm+"));
    ASSERT_TRUE(skeleton->addTag("leg", "spark"));
    ASSERT_TRUE(skeleton->addTag("arm", "dust"));
    skeleton->setTagEntity("spark", MakePart(m_pWhite, &log, "spark"));
    skeleton->setTagEntity("dust", MakePart(m_pWhite, &log, "dust"));
    skeleton->setTagLayer("spark", 5);
    skeleton->setTagLayer("dust", 0);
    Attach("hero", skeleton, Math::Vector3(32.0f, 32.0f, 0.0f));

    BeginFrame();
    m_pPipeline->DrawEntity(skeleton);
    EndFrame();
    EXPECT_EQ((std::vector<std::string>{"Root", "dust", "leg", "arm", "arm+", "body", "spark"}), log);

    // A new layer re-sorts at the next draw.
    log.clear();
    skeleton->findBone("Root")->setLayer(3);
    BeginFrame();
    m_pPipeline->DrawEntity(skeleton);
    EndFrame();
    EXPECT_EQ((std::vector<std::string>{"dust", "leg", "arm", "arm+", "body", "Root", "spark"}), log);
}

// A bone pointing along +x points along -x once mirrored, pixels and box alike.
TEST_F(Skeleton2DDrawTest, MirroredSkeletonDrawsMirrored)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}});
    skeleton->setAttachment("Root", 0, MakePart(m_pWhite));
    skeleton->updateBoundingBox();
    Attach("hero", skeleton, Math::Vector3(32.0f, 32.0f, 0.0f));

    for (const bool bMirrored : {false, true, false}) {
        SCOPED_TRACE(bMirrored);
        skeleton->setMirrored(bMirrored);
        BeginFrame();
        m_pPipeline->DrawChildren(m_pRoot, 0); // through the view test on the (mirrored) box
        EndFrame();
        const int right = bMirrored ? 0 : 255;
        EXPECT_TRUE(Near(Pixel(40, 32), right, right, right)) << Rgb(Pixel(40, 32));
        EXPECT_TRUE(Near(Pixel(24, 32), 255 - right, 255 - right, 255 - right)) << Rgb(Pixel(24, 32));
        EXPECT_TRUE(Near(Pixel(40, 40), 0, 0, 0)) << Rgb(Pixel(40, 40));
    }
}

TEST_F(Skeleton2DDrawTest, ExtraAttachmentsDrawWithTheirBonesMatrixAndTheSkeletonColourTints)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 20, 0}, {"tip", "Root", 0, 0}});
    skeleton->setAttachment("tip", 2, MakePart(m_pWhite));
    skeleton->setColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    Attach("hero", skeleton, Math::Vector3(10.0f, 32.0f, 0.0f));
    BeginFrame();
    m_pPipeline->DrawEntity(skeleton);
    EndFrame();
    // The tip sits 20 along the root bone: its part covers x 30..46.
    EXPECT_TRUE(Near(Pixel(38, 32), 255, 0, 0)) << Rgb(Pixel(38, 32));
    EXPECT_TRUE(Near(Pixel(20, 32), 0, 0, 0)) << Rgb(Pixel(20, 32));

    // A skeleton all but transparent draws nothing.
    skeleton->setColor(Math::ColourValue(1.0f, 1.0f, 1.0f, 0.0f));
    BeginFrame();
    m_pPipeline->DrawEntity(skeleton);
    EXPECT_EQ(0u, EndFrame());
}

// Parts join the batch in world space: the skeletons of one texture take one
// draw call together, a part of another texture splits the run around it, and
// a turned skeleton's parts land where its bones point.
TEST_F(Skeleton2DDrawTest, SkeletonsOfOneTextureShareTheirDrawCalls)
{
    Rd::Texture* const red = MakeTexture(0xFF0000FFu, 0);
    std::vector<Skeleton2D*> skeletons;
    for (int s = 0; s < 5; ++s) {
        // Root along +x from the node, arm 16 further on: parts over x 0..32 of the node.
        Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 16, 0}, {"arm", "Root", 0, 1}});
        skeleton->setAttachment("Root", 0, MakePart(m_pWhite));
        skeleton->setAttachment("arm", 0, MakePart(m_pWhite));
        Attach("hero" + std::to_string(s), skeleton, Math::Vector3(0.0f, 4.0f + 12.0f * float(s), 0.0f));
        skeletons.push_back(skeleton);
    }
    const auto frame = [&](size_t count) {
        BeginFrame();
        for (size_t s = 0; s < count; ++s)
            m_pPipeline->DrawEntity(skeletons[s]);
        return EndFrame();
    };
    EXPECT_EQ(1u, frame(5));
    for (int s = 0; s < 5; ++s) {
        const int y = 4 + 12 * s;
        EXPECT_TRUE(Near(Pixel(8, y), 255, 255, 255)) << s << ": " << Rgb(Pixel(8, y));
        EXPECT_TRUE(Near(Pixel(24, y), 255, 255, 255)) << s << ": " << Rgb(Pixel(24, y));
        EXPECT_TRUE(Near(Pixel(40, y), 0, 0, 0)) << s << ": " << Rgb(Pixel(40, y));
    }

    // The middle skeleton's arm in red: white parts before it, the red part, white after.
    skeletons[2]->setAttachment("arm", 0, MakePart(red));
    EXPECT_EQ(3u, frame(5));
    EXPECT_TRUE(Near(Pixel(24, 28), 255, 0, 0)) << Rgb(Pixel(24, 28));
    EXPECT_TRUE(Near(Pixel(8, 28), 255, 255, 255)) << Rgb(Pixel(8, 28));

    // Turned a quarter anticlockwise, the first skeleton points up from its node.
    Core::Node* const node = skeletons[0]->getNode();
    node->setPosition(Math::Vector3(32.0f, 16.0f, 0.0f));
    node->setOrientation(Turn(90.0f));
    EXPECT_EQ(1u, frame(1));
    EXPECT_TRUE(Near(Pixel(32, 24), 255, 255, 255)) << Rgb(Pixel(32, 24));
    EXPECT_TRUE(Near(Pixel(32, 44), 255, 255, 255)) << Rgb(Pixel(32, 44));
    EXPECT_TRUE(Near(Pixel(44, 20), 0, 0, 0)) << Rgb(Pixel(44, 20));
}

// ---- bones, attachments, tags ------------------------------------------------

TEST(Skeleton2DTest, DefaultSkeletonHasOneRootBoneUnderTheMirrorPivot)
{
    Skeleton2D* const skeleton = Skeleton2D::create(0u);
    Bone2D* const root = skeleton->findBone("Root");
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, skeleton->getRootBone());
    EXPECT_EQ(0.0f, root->getLength());
    EXPECT_EQ(u8(Core::Node::DRAW_BONE), root->getDrawMode());
    ASSERT_NE(nullptr, root->getParentNode());
    EXPECT_EQ(Utils::String("man1"), root->getParentNode()->getName());
    EXPECT_EQ(skeleton->getBody(), root->getParentNode()->getParentNode());
    EXPECT_EQ(skeleton, root->getSkeleton());
    ASSERT_NE(nullptr, skeleton->getAnimationData());
    EXPECT_NE(nullptr, skeleton->getAnimationData()->getTrack("Root"));
    EXPECT_EQ(root->getTrack(), skeleton->getAnimationData()->getTrack("Root"));
    EXPECT_EQ(nullptr, skeleton->findBone("missing"));
    skeleton->Release();

    Skeleton2D* const empty = Skeleton2D::create(Skeleton2D::CREATE_EMPTY);
    EXPECT_EQ(nullptr, empty->getRootBone());
    EXPECT_TRUE(empty->getBones().empty());
    empty->Release();
}

TEST(Skeleton2DTest, BoneLengthPlacesChildrenAndTheTagDummy)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}, {"arm", "Root", 10, 0}, {"hand", "arm", 4, 0}});
    Bone2D* const arm = skeleton->findBone("arm");
    ASSERT_TRUE(skeleton->addTag("arm", "fx"));
    arm->setLength(25.0f);
    EXPECT_EQ(Math::Vector3(25.0f, 0.0f, 0.0f), skeleton->findBone("hand")->getPosition());
    EXPECT_EQ(Math::Vector3(25.0f, 0.0f, 0.0f), arm->getChild("_dummy")->getPosition());
    // Turning the arm a quarter turn carries the hand up.
    arm->setRotation(Math::HALF_PI);
    const Math::Vector3 hand = skeleton->findBone("hand")->getDerivedPosition();
    EXPECT_NEAR(0.0f, hand.x, 1e-4f);
    EXPECT_NEAR(25.0f, hand.y, 1e-4f);
    skeleton->Release();
}

// A track's position is a length for a bone under a bone and a position for
// any other bone, wherever the bone has been moved since: under a plain node,
// back under a bone, and after its parent bone died under it.
TEST(Skeleton2DTest, APoseTakesTheTrackPositionAsALengthOnlyUnderABone)
{
    Core::Track* const track = Core::Track::create();
    track->addPositionKey(Core::SPositionKey(0.0f, Math::Vector3(3.0f, 4.0f, 0.0f)));
    Bone2D* const parent = Bone2D::create("parent", 10.0f);
    Bone2D* const bone = Bone2D::create("bone", 2.0f);
    Bone2D* const tip = Bone2D::create("tip", 1.0f);
    bone->addChild(tip);
    bone->setTrack(track);
    Core::Node* const plain = Core::Node::create(nullptr, "plain");
    const Math::Vector3 atEndOfParent(10.0f, 0.0f, 0.0f);

    struct Case
    {
        const char* where;
        std::function<void()> move;
        bool bLength; // the x is the length; else the position is the track's
    };
    const Case cases[] = {
        {"under a bone", [&] { parent->addChild(bone); }, true},
        {"under a plain node", [&] { bone->detachFromParent(); plain->addChild(bone); }, false},
        {"under a bone again", [&] { bone->detachFromParent(); parent->addChild(bone); }, true},
        {"its parent bone gone",
         [&] {
             bone->AddRef();
             parent->Release();
         },
         false},
        {"then under a plain node", [&] { plain->addChild(bone); }, false},
    };
    for (const Case& c : cases) {
        c.move();
        bone->setPosition(atEndOfParent);
        bone->setLength(2.0f);
        bone->applyTrack(0.0f);
        EXPECT_EQ(c.bLength ? 3.0f : 2.0f, bone->getLength()) << c.where;
        EXPECT_EQ(c.bLength ? atEndOfParent : Math::Vector3(3.0f, 4.0f, 0.0f), bone->getPosition()) << c.where;
        EXPECT_EQ(Math::Vector3(bone->getLength(), 0.0f, 0.0f), tip->getPosition()) << c.where;
    }
    plain->Release(); // and with it the bone and its tip
    track->Release();
}

// Every entity handed over ends up held by the skeleton or released.
TEST(Skeleton2DTest, AttachmentsFillSlotsAndReleaseWhatTheyReplaceOrRefuse)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}});
    Bone2D* const root = skeleton->findBone("Root");
    TestQuad* const first = MakePart(nullptr);
    TestQuad* const second = MakePart(nullptr);
    first->AddRef();
    skeleton->setAttachment("Root", 0, first);
    EXPECT_EQ(first, skeleton->getAttachment("Root", 0));
    EXPECT_EQ(root, first->getNode());
    EXPECT_EQ(Math::Vector2(0.0f, 0.5f), first->getAnchorPoint());
    skeleton->setAttachment("Root", 0, second);
    EXPECT_EQ(second, skeleton->getAttachment("Root", 0));
    EXPECT_EQ(nullptr, first->getNode());
    EXPECT_EQ(1u, first->GetRefCount());

    TestQuad* const extra = MakePart(nullptr);
    TestQuad* const replacement = MakePart(nullptr);
    extra->AddRef();
    skeleton->setAttachment("Root", 1, extra);
    EXPECT_EQ(extra, skeleton->getAttachment("Root", 1));
    EXPECT_EQ(extra, root->getExtraAttachment(0));
    EXPECT_EQ(&root->getWorldMatrix(), extra->getWorldTransform());
    skeleton->setAttachment("Root", 1, replacement);
    EXPECT_EQ(1u, extra->GetRefCount());
    EXPECT_EQ(nullptr, extra->getWorldTransform());

    struct Refused
    {
        const char* bone;
        u32 index;
    };
    for (const Refused& refused : {Refused{"Root", 5}, Refused{"missing", 0}, Refused{"missing", 1}}) {
        SCOPED_TRACE(std::string(refused.bone) + " " + std::to_string(refused.index));
        TestQuad* const quad = MakePart(nullptr);
        quad->AddRef();
        skeleton->setAttachment(refused.bone, refused.index, quad);
        EXPECT_EQ(nullptr, skeleton->getAttachment(refused.bone, refused.index));
        EXPECT_EQ(1u, quad->GetRefCount());
        quad->Release();
    }

    // The skeleton colour times the part's own authored colour.
    TestQuad* const tinted = MakePart(nullptr);
    tinted->setRestColor(Math::ColourValue(0.5f, 1.0f, 1.0f, 1.0f));
    skeleton->setColor(Math::ColourValue(1.0f, 0.5f, 1.0f, 1.0f));
    skeleton->setAttachment("Root", 3, tinted);
    EXPECT_EQ(Math::ColourValue(0.5f, 0.5f, 1.0f, 1.0f), tinted->getColor());
    EXPECT_EQ(Math::ColourValue(1.0f, 0.5f, 1.0f, 1.0f), second->getColor());

    // Detaching hands the bone's entity to the caller.
    second->AddRef();
    skeleton->detachAttachment("Root", 0);
    EXPECT_EQ(nullptr, skeleton->getAttachment("Root", 0));
    EXPECT_EQ(nullptr, second->getNode());
    EXPECT_EQ(2u, second->GetRefCount());
    second->Release();
    second->Release();

    skeleton->Release();
    EXPECT_EQ(1u, first->GetRefCount());
    first->Release();
    extra->Release();
}

TEST(Skeleton2DTest, TagsHangBelowTheirBonesOnOneSharedDummy)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}, {"arm", "Root", 12, 2}});
    EXPECT_TRUE(skeleton->addTag("arm", "fx"));
    EXPECT_FALSE(skeleton->addTag("arm", "fx"));
    EXPECT_FALSE(skeleton->addTag("missing", "other"));
    EXPECT_TRUE(skeleton->addTag("arm", "trail"));
    Core::Node* const fx = skeleton->findTag("fx");
    ASSERT_NE(nullptr, fx);
    EXPECT_EQ(fx->getParentNode(), skeleton->findTag("trail")->getParentNode());
    EXPECT_EQ(Utils::String("_dummy"), fx->getParentNode()->getName());
    EXPECT_EQ(Math::Vector3(12.0f, 0.0f, 0.0f), fx->getParentNode()->getPosition());
    EXPECT_EQ(Utils::String("arm"), skeleton->getTagBoneName("fx"));
    EXPECT_EQ(Utils::String(), skeleton->getTagBoneName("missing"));
    EXPECT_EQ(2u, skeleton->getTagLayer("fx"));
    skeleton->setTagLayer("fx", 7);
    EXPECT_EQ(7u, skeleton->getTagLayer("fx"));
    EXPECT_EQ(Core::ISkeleton2D::NO_LAYER, skeleton->getTagLayer("missing"));

    EXPECT_FALSE(skeleton->renameTag("fx", "fx"));
    EXPECT_FALSE(skeleton->renameTag("fx", "trail"));
    EXPECT_FALSE(skeleton->renameTag("missing", "new"));
    EXPECT_TRUE(skeleton->renameTag("fx", "sparks"));
    EXPECT_EQ(nullptr, skeleton->findTag("fx"));
    EXPECT_EQ(fx, skeleton->findTag("sparks"));

    TestQuad* const entity = MakePart(nullptr);
    entity->AddRef();
    skeleton->setTagEntity("sparks", entity);
    EXPECT_EQ(entity, skeleton->getTagEntity("sparks"));
    skeleton->removeTag("sparks");
    EXPECT_EQ(nullptr, skeleton->findTag("sparks"));
    EXPECT_EQ(1u, entity->GetRefCount()); // the tag went with its entity's reference
    // Without the tag the entity handed over is released.
    entity->AddRef();
    skeleton->setTagEntity("sparks", entity);
    EXPECT_EQ(1u, entity->GetRefCount());
    entity->Release();
    skeleton->Release();
}

TEST(Skeleton2DTest, RenamingABoneRefilesItAndItsTrack)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}, {"arm", "Root", 10, 0}, {"leg", "Root", 10, 0}});
    Bone2D* const arm = skeleton->findBone("arm");
    Core::Track* const track = arm->getTrack();
    EXPECT_FALSE(skeleton->renameBone(nullptr, "x"));
    EXPECT_FALSE(skeleton->renameBone(arm, "arm"));
    EXPECT_FALSE(skeleton->renameBone(arm, "leg"));
    EXPECT_TRUE(skeleton->renameBone(arm, "wing"));
    EXPECT_EQ(nullptr, skeleton->findBone("arm"));
    EXPECT_EQ(arm, skeleton->findBone("wing"));
    EXPECT_EQ(track, skeleton->getAnimationData()->getTrack("wing"));
    EXPECT_EQ(nullptr, skeleton->getAnimationData()->getTrack("arm"));
    skeleton->Release();
}

TEST(Skeleton2DTest, BonesAddedLaterJoinTheSkeleton)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}});
    Bone2D* const wing = Bone2D::create("wing", 5.0f);
    skeleton->findBone("Root")->addChild(wing);
    EXPECT_EQ(wing, skeleton->findBone("wing"));
    EXPECT_EQ(skeleton, wing->getSkeleton());
    wing->setLayer(4);
    skeleton->prepareRender();
    EXPECT_EQ(wing, skeleton->getDrawList().back());
    skeleton->findBone("Root")->removeChild(wing, true);
    EXPECT_EQ(nullptr, skeleton->findBone("wing"));
    skeleton->prepareRender();
    EXPECT_EQ(1u, skeleton->getDrawList().size());
    skeleton->Release();
}

TEST(Skeleton2DTest, BoundingBoxesCoverThePartsFacingEitherWay)
{
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 0, 0}});
    skeleton->setAttachment("Root", 0, MakePart(nullptr));
    skeleton->updateBoundingBox();
    EXPECT_FALSE(skeleton->isMirrored());
    EXPECT_NEAR(0.0f, skeleton->getBoundingBox().getMinimum().x, 1e-4f);
    EXPECT_NEAR(16.0f, skeleton->getBoundingBox().getMaximum().x, 1e-4f);
    EXPECT_NEAR(-4.0f, skeleton->getBoundingBox().getMinimum().y, 1e-4f);
    skeleton->setMirrored(true);
    EXPECT_NEAR(-16.0f, skeleton->getBoundingBox().getMinimum().x, 1e-4f);
    EXPECT_NEAR(0.0f, skeleton->getBoundingBox().getMaximum().x, 1e-4f);
    const Math::Quaternion half(Math::PI, Math::Vector3::UNIT_Y);
    const Math::Quaternion& pivot = skeleton->getBody()->getChild("man1")->getOrientation();
    EXPECT_NEAR(half.w, pivot.w, 1e-6f);
    EXPECT_NEAR(half.y, pivot.y, 1e-6f);
    skeleton->setMirrored(false);
    EXPECT_EQ(Math::Quaternion::IDENTITY, skeleton->getBody()->getChild("man1")->getOrientation());
    skeleton->Release();
}

// ---- animation ---------------------------------------------------------------

// "arm" is straight from 0 to 1 s and a quarter turn from 2 to 3 s.
struct PosedSkeleton
{
    PosedSkeleton()
    {
        skeleton = MakeSkeleton({{"Root", "", 0, 0}, {"arm", "Root", 10, 0}});
        Core::AnimationData* const data = new Core::AnimationData(Utils::String(), nullptr, 0);
        Core::Track* const root = Core::Track::create();
        root->addPositionKey(Core::SPositionKey(0.0f, Math::Vector3::ZERO));
        data->addTrack("Root", root);
        Core::Track* const arm = Core::Track::create();
        arm->addPositionKey(Core::SPositionKey(0.0f, Math::Vector3(10.0f, 0.0f, 0.0f)));
        for (const float t : {0.0f, 1.0f})
            arm->addOrientationKey(Core::SOrientationKey(t, Math::Quaternion::IDENTITY));
        for (const float t : {2.0f, 3.0f})
            arm->addOrientationKey(Core::SOrientationKey(t, Turn(90.0f)));
        data->addTrack("arm", arm);
        skeleton->setAnimationData(data);
        data->Release();
        idle = Ske2DAnim::create(skeleton, 0.0f, 1.0f);
        idle->setName("idle");
        turn = Ske2DAnim::create(skeleton, 2.0f, 3.0f);
        turn->setName("turn");
        EXPECT_TRUE(skeleton->addAnimation(idle));
        EXPECT_TRUE(skeleton->addAnimation(turn));
        skeleton->prepareRender();
    }
    ~PosedSkeleton() { skeleton->Release(); }
    PosedSkeleton(const PosedSkeleton&) = delete;
    PosedSkeleton& operator=(const PosedSkeleton&) = delete;

    float armDegrees() const { return RollDegrees(skeleton->findBone("arm")); }

    Skeleton2D* skeleton;
    Ske2DAnim* idle;
    Ske2DAnim* turn;
};

// Drawing poses the bones of the running animation: a bone carrying no part
// is passed over, and a bone whose track is taken away keeps the pose it is
// given while the animation runs on.
TEST_F(Skeleton2DDrawTest, DrawingPosesTheBonesThatKeepATrack)
{
    PosedSkeleton posed; // "Root" of length 0 carries no part
    posed.skeleton->setAttachment("arm", 0, MakePart(m_pWhite));
    posed.skeleton->AddRef(); // the node takes one
    Attach("hero", posed.skeleton, Math::Vector3(32.0f, 16.0f, 0.0f));
    posed.skeleton->playAnimation(posed.turn, 0.0f);
    posed.skeleton->getTransition().tick(1.0f / 60.0f);
    Bone2D* const arm = posed.skeleton->findBone("arm");
    // The part along x, from the node: over (44, 16); turned a quarter, up from the node: over (32, 24).
    const auto frame = [&](bool bTurned) {
        SCOPED_TRACE(bTurned ? "turned" : "straight");
        posed.turn->tick(0.1f);
        BeginFrame();
        m_pPipeline->DrawEntity(posed.skeleton);
        EndFrame();
        const int up = bTurned ? 255 : 0;
        EXPECT_TRUE(Near(Pixel(32, 24), up, up, up)) << Rgb(Pixel(32, 24));
        EXPECT_TRUE(Near(Pixel(44, 16), 255 - up, 255 - up, 255 - up)) << Rgb(Pixel(44, 16));
    };
    frame(true);
    arm->setTrack(nullptr);
    arm->setRotation(0.0f);
    frame(false);
    EXPECT_NEAR(0.0f, posed.armDegrees(), 1e-3f);
}

TEST(Skeleton2DTest, AnimationsAddedAsChildrenAreRegisteredByName)
{
    PosedSkeleton posed;
    EXPECT_EQ(posed.turn, posed.skeleton->getAnimation("turn"));
    EXPECT_EQ(Utils::String("Ske2DAnim"), posed.turn->getTypeName());
    EXPECT_EQ(posed.skeleton, posed.turn->getSkeleton());
    EXPECT_FALSE(posed.turn->isAutoRelease());
    EXPECT_EQ(2.0f, posed.turn->getCurrentTime());
}

TEST(Skeleton2DTest, CrossFadeOfOneSecondBlendsInQuartersAndThenRunsTheTarget)
{
    PosedSkeleton posed;
    posed.skeleton->playAnimation(posed.turn, 1.0f);
    EXPECT_NEAR(0.0f, posed.armDegrees(), 1e-3f); // the pose on screen stays until the first tick
    const float expected[] = {22.5f, 45.0f, 67.5f, 90.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(posed.skeleton->isAnimationRunning(posed.turn));
        posed.skeleton->getTransition().tick(0.25f);
        posed.skeleton->prepareRender();
        EXPECT_NEAR(expected[i], posed.armDegrees(), 1e-3f);
    }
    EXPECT_TRUE(posed.skeleton->isAnimationRunning(posed.turn));
    EXPECT_FALSE(posed.skeleton->getTransition().isActive());

    // From its own first tick the animation is current and poses the bones.
    posed.turn->tick(0.5f);
    EXPECT_EQ(posed.turn, posed.skeleton->getCurrentAnimation());
    posed.skeleton->prepareRender();
    EXPECT_NEAR(90.0f, posed.armDegrees(), 1e-3f);

    // Playing another stops the current one at once.
    posed.skeleton->playAnimation(posed.idle, 0.5f);
    EXPECT_FALSE(posed.skeleton->isAnimationRunning(posed.turn));
    EXPECT_EQ(nullptr, posed.skeleton->getCurrentAnimation());
    posed.skeleton->getTransition().tick(0.25f);
    posed.skeleton->prepareRender();
    EXPECT_NEAR(45.0f, posed.armDegrees(), 1e-3f);
}

// A blend of no duration is complete at its first tick, not a NaN pose.
TEST(Skeleton2DTest, CrossFadeOfZeroDurationCompletesAtOnce)
{
    PosedSkeleton posed;
    posed.skeleton->playAnimation(posed.turn, 0.0f);
    posed.skeleton->getTransition().tick(1.0f / 60.0f);
    posed.skeleton->prepareRender();
    EXPECT_TRUE(std::isfinite(posed.armDegrees()));
    EXPECT_NEAR(90.0f, posed.armDegrees(), 1e-3f);
    EXPECT_TRUE(posed.skeleton->isAnimationRunning(posed.turn));
}

// A cutscene's PlayAnim with "Transitted" blends into the skeleton's
// animation over "Duration" instead of starting it at once.
TEST(Skeleton2DTest, ACutscenePlayAnimWithTransittedBlendsOverItsDuration)
{
    Core::RegisterEngineClasses();
    PosedSkeleton posed;
    Core::Node* const node = Core::Node::create(nullptr, "hero");
    posed.skeleton->AddRef(); // the node takes one
    node->attachObject(posed.skeleton);
    CU::IValueSet* const values = CutSceneFixtures::Values();
    values->add("AnimName", Utils::String("turn"));
    values->add("Transitted", true);
    values->add("Duration", 1.0f);
    Core::CsCommandArgs* const play = CutSceneFixtures::MakeCommand("Core.CsCmd_PlayAnim", 0, values);
    ASSERT_NE(nullptr, play);
    play->Execute(node);
    EXPECT_TRUE(posed.skeleton->getTransition().isActive());
    EXPECT_FALSE(posed.skeleton->isAnimationRunning(posed.turn));
    posed.skeleton->getTransition().tick(0.5f);
    posed.skeleton->prepareRender();
    EXPECT_NEAR(45.0f, posed.armDegrees(), 1e-3f) << "half way at half the duration";
    play->Release();
    node->Release();
}

TEST(Skeleton2DTest, PlayingAnAnimationOfAnotherTypeDoesNothing)
{
    PosedSkeleton posed;
    OtherAnimation* const other = new OtherAnimation();
    posed.skeleton->playAnimation(other, 1.0f);
    posed.skeleton->playAnimation(nullptr, 1.0f);
    EXPECT_FALSE(posed.skeleton->getTransition().isActive());
    other->Release();
}

// Stopping or resetting a skeleton animation stops its particle systems and
// puts back the attachments it changed.
TEST(Skeleton2DTest, StoppingTheAnimationSettlesItsParticleAndAttachmentNotifies)
{
    NotifyFixtures::TestFileHandlers handlers;
    PosedSkeleton posed;
    Skeleton2D* const skeleton = posed.skeleton;
    ASSERT_TRUE(skeleton->addTag("arm", "fx"));
    Core::ParticleSystem2D* const particles = Core::ParticleSystem2D::create(8);
    skeleton->setTagEntity("fx", particles);
    particles->stop();
    TestQuad* const original = MakePart(nullptr);
    skeleton->setAttachment("arm", 0, original);

    Ske2DAnim* const attack = Ske2DAnim::create(skeleton, 0.0f, 1.0f);
    attack->setName("attack");
    skeleton->addAnimation(attack);
    Core::AnimationNotify* const play = Core::AnmNotify_Ske2ParPlay::create(skeleton, "arm", "fx", "", 0, false);
    Core::AnimationNotify* const change = Core::AnmNotify_Ske2ChgAtt::create(skeleton, "arm", "sword.kfatt");
    Core::AnimationNotify* const stop = Core::AnmNotify_Ske2ParStop::create(skeleton, "fx");
    play->setTime(0.0f);
    change->setTime(0.1f);
    stop->setTime(0.9f);
    attack->addNotify(play);
    attack->addNotify(change);
    attack->addNotify(stop);
    EXPECT_EQ(particles, skeleton->getTagEntity("fx")); // the tag was there: the notify keeps it

    skeleton->runAnimation(attack);
    attack->tick(0.05f);
    EXPECT_TRUE(particles->isActive());
    attack->tick(0.1f);
    Core::Entity* const sword = skeleton->getAttachment("arm", 0);
    ASSERT_NE(nullptr, sword);
    EXPECT_NE(original, sword);

    skeleton->stopAnimation(attack);
    EXPECT_FALSE(particles->isActive());
    EXPECT_EQ(original, skeleton->getAttachment("arm", 0));

    // A reset settles the same way.
    particles->start();
    skeleton->runAnimation(attack);
    attack->reset();
    EXPECT_FALSE(particles->isActive());
}

// ---- classes -----------------------------------------------------------------

TEST(Skeleton2DTest, ClassesRegisterUnderTheirParents)
{
    struct Case
    {
        const char* name;
        const char* parent;
    };
    const Case cases[] = {{"Core.Simple2D", "Core.Entity2D"},      {"Core.Compounded2D", "Core.Entity2D"},
                          {"Core.ParticleSystem2D", "Core.Simple2D"}, {"Core.Bone2D", "Core.Node"},
                          {"Core.Skeleton2D", "Core.Compounded2D"}, {"Core.Ske2DAnim", "Core.Animation"}};
    Skeleton2D* const skeleton = Skeleton2D::create(0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CU::FClass* const descriptor = CU::ComponentService::getInstance()->FindClass(c.name);
        ASSERT_NE(nullptr, descriptor);
        ASSERT_NE(nullptr, descriptor->getParent());
        EXPECT_EQ(Utils::String(c.parent), descriptor->getParent()->getName());
    }
    EXPECT_TRUE(skeleton->isClass("Core.Skeleton2D"));
    Core::ParticleSystem2D* const particles = Core::ParticleSystem2D::create(1);
    EXPECT_TRUE(particles->isClass("Core.ParticleSystem2D"));
    EXPECT_TRUE(particles->isKindOf("Core.Simple2D"));
    particles->Release();

    // Bone rotation is given in degrees and held in radians.
    Bone2D* const root = skeleton->findBone("Root");
    CU::TProperty<float>* const rotation = root->getClass()->findProperty<float>("Rotation");
    ASSERT_NE(nullptr, rotation);
    rotation->setValue(root, 90.0f);
    EXPECT_NEAR(Math::HALF_PI, root->getRotation(), 1e-5f);
    EXPECT_NEAR(90.0f, rotation->getValue(root), 1e-3f);
    EXPECT_NE(nullptr, root->getClass()->findProperty<float>("Length"));
    skeleton->Release();
}

} // namespace

namespace {

// Bones are made by their skeleton: a record names the class in vain, and the
// table lists only the bone's own keys, "Position" in two dimensions.
TEST(Skeleton2DTest, TheBoneClassIsAbstractWithItsOwnKeysOnly)
{
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    Core::RegisterEngineClasses();
    const CU::FClass* const descriptor = service->FindClass("Core.Bone2D");
    ASSERT_NE(nullptr, descriptor);
    std::vector<std::string> keys;
    for (const Utils::String& key : descriptor->getPropertyKeys())
        keys.push_back(key);
    EXPECT_EQ((std::vector<std::string>{"Name", "Layer", "Length", "Rotation", "AnchorPoint", "Position"}), keys);
    EXPECT_EQ(nullptr, descriptor->findProperty<Math::Vector3>("Position"));
    EXPECT_EQ(nullptr, descriptor->findProperty<bool>("InitVisible"));

    CU::IValueSet values;
    values.add<Utils::String>("Name", Utils::String("arm"));
    values.add<float>("Length", 4.0f);
    EXPECT_EQ(nullptr, service->CreateObject("Core.Bone2D", &values));
    EXPECT_EQ(nullptr, service->CreateObject("Core.Bone2D"));

    // On a bone of a skeleton: the name through the skeleton, the position flat.
    Skeleton2D* const skeleton = MakeSkeleton({{"Root", "", 10, 0}, {"arm", "Root", 10, 2}, {"leg", "Root", 10, 1}});
    Bone2D* const arm = skeleton->findBone("arm");
    ASSERT_NE(nullptr, arm);
    const CU::TProperty<Utils::String>* const name = descriptor->findProperty<Utils::String>("Name");
    name->setValue(arm, Utils::String("leg")); // taken by a sibling bone: refused
    EXPECT_EQ(Utils::String("arm"), arm->getName());
    name->setValue(arm, Utils::String("wing"));
    EXPECT_EQ(arm, skeleton->findBone("wing"));
    EXPECT_EQ(nullptr, skeleton->findBone("arm"));
    const CU::TProperty<Math::Vector2>* const position = descriptor->findProperty<Math::Vector2>("Position");
    ASSERT_NE(nullptr, position);
    position->setValue(arm, Math::Vector2(3.0f, 4.0f));
    EXPECT_EQ(Math::Vector3(3.0f, 4.0f, 0.0f), arm->getPosition());
    EXPECT_EQ(Math::Vector2(3.0f, 4.0f), position->getValue(arm));
    skeleton->Release();
}

} // namespace
