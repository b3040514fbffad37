// The furniture of a stage: moving platforms, chests and breakable items
// counting the hero's strikes, and signs with their speech bubbles.
#include <iterator>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "StageFixtures.h"
#include "TestSupport/LogCapture.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_Moving.h"
#include "Vozurur/Stage/voz_Sign.h"

namespace {

using namespace StageFixtures;

// ---- moving platforms ---------------------------------------------------------

// Platforms on the object layer: "platform" from (0, 0) to (100, 0) in 2 s,
// "still" with a duration of 0 at x = 500, "loose" without a collider at x = 700.
std::vector<unsigned char> PlatformMap()
{
    MapWriter map;
    map.Layer("background");
    const uint32_t objects = map.Layer("objects");
    const struct
    {
        const char* m_Name;
        float m_fX;
        float m_fDuration;
        bool m_bCollider;
    } platforms[] = {{"platform", 0.0f, 2.0f, true}, {"still", 500.0f, 0.0f, true}, {"loose", 700.0f, 2.0f, false}};
    for (const auto& p : platforms) {
        const uint32_t node = map.Node(objects, p.m_Name, p.m_fX, 0.0f);
        if (p.m_bCollider)
            map.Body(node, false, 1); // kinematic
        map.Values(map.Component(node, "Vozurur.Moving"))
            .Floats("Start", VT_VECTOR3, {p.m_fX, 0.0f, 0.0f})
            .Floats("End", VT_VECTOR3, {p.m_fX + 100.0f, 0.0f, 0.0f})
            .Float("Duration", p.m_fDuration);
    }
    return map.MapFile();
}

class StageObjectsTest : public StageTest
{
protected:
    Core::Node* Node(const char* name) const { return ObjectLayer()->getRootNode()->getChild(Utils::String(name)); }
    static Vozurur::Moving* MovingOf(const Core::Node* node)
    {
        return node ? dynamic_cast<Vozurur::Moving*>(node->findComponent(Utils::String("Vozurur.Moving"), false))
                    : nullptr;
    }
};

TEST_F(StageObjectsTest, APlatformGoesBackAndForthAtItsSpeed)
{
    Mount({{"map/platforms.tmap", PlatformMap()}});
    TestSupport::LogCapture log;
    Build("map/platforms.tmap");
    Core::Node* const platform = Node("platform");
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(MovingOf(platform)->isActive());

    const float fStep = 50.0f / 60.0f; // world units a frame
    Frames(60);
    EXPECT_NEAR(platform->getPosition().x, 50.0f, fStep) << "50 world units a second";
    EXPECT_EQ(platform->getPosition().y, 0.0f);

    // Out to past 100, back to past 0, out again.
    float fPrevious = platform->getPosition().x;
    std::vector<float> turns;
    int nDirection = 1;
    for (int frame = 0; frame < 6 * 60 && turns.size() < 3; ++frame) {
        Frame();
        const float x = platform->getPosition().x;
        const int nNow = x > fPrevious ? 1 : -1;
        if (nNow != nDirection) {
            turns.push_back(fPrevious);
            nDirection = nNow;
        }
        fPrevious = x;
    }
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_GT(turns[0], 100.0f);
    EXPECT_LE(turns[0], 100.0f + fStep + 0.01f);
    EXPECT_LT(turns[1], 0.0f);
    EXPECT_GE(turns[1], -fStep - 0.01f);
    EXPECT_GT(turns[2], 100.0f);

    // A duration of 0 and a missing collider leave the platform where the map put it.
    for (const char* name : {"still", "loose"}) {
        EXPECT_FALSE(MovingOf(Node(name))->isActive()) << name;
        EXPECT_EQ(Node(name)->getPosition().x, name[0] == 's' ? 500.0f : 700.0f) << name;
    }
    EXPECT_TRUE(log.contains("duration of 0"));
}

// ---- chests and breakable items ----------------------------------------------

// Starts its named animation and runs until stopped.
class Lid : public Core::Animation
{
public:
    explicit Lid(const char* name)
    {
        setName(Utils::String(name));
        setTimeRange(0.0f, 100.0f);
    }
    bool isAutoRelease() const override { return false; }

protected:
    void apply(float) override {}
};

// What a chest's node "chest" shows: an entity whose animations are filed by name.
class LidEntity : public Core::Entity
{
public:
    static LidEntity* Create() { return new LidEntity(); }
    const Math::AABB& getBoundingBox() override { return m_Box; }

protected:
    void onChildAdded(CU::Component* child) override
    {
        Core::Entity::onChildAdded(child);
        if (Core::Animation* const animation = dynamic_cast<Core::Animation*>(child))
            registerAnimation(animation);
    }
    void onChildRemoved(CU::Component* child) override
    {
        if (Core::Animation* const animation = dynamic_cast<Core::Animation*>(child))
            unregisterAnimation(animation);
        Core::Entity::onChildRemoved(child);
    }

private:
    Math::AABB m_Box;
};

std::vector<unsigned char> ChestObject()
{
    RecordTree chest("Core.GameObject", "chest");
    chest.Node(0, "chest", 0.0f, 0.0f);
    chest.Sequences({"hit"}, 6);
    return chest.ObjectFile();
}

std::vector<unsigned char> PointMap(uint32_t nType)
{
    MapWriter map;
    map.Layer("background");
    map.Point(map.Layer("objects"), nType, 800.0f, 16.0f);
    return map.MapFile();
}

class ItemTest : public StageObjectsTest
{
protected:
    // A stage whose one point of the type gets the one record of the things table.
    void BuildWith(const Thing& thing, uint32_t nPointType)
    {
        DbcWriter chest({"id", "type", "weight"});
        chest.AddRow({1, 101, 1});
        DbcWriter drops({"map", "type1", "count1", "type2", "count2", "type3", "count3"});
        drops.AddRow({7, 101, 2, 0, 0, 0, 0});
        Files files{
            {"data/things.dbc", ThingTable({thing,
                                            {101, 0, 0, "loot/coin.obj", 101, "get.ogg", "coin.tex"},
                                            {105, 0, 0, "loot/star.obj", 105, "star.ogg", "star.tex"}})},
            {"data/chest.dbc", chest.Bytes()},
            {"data/drop.dbc", drops.Bytes()},
            {"data/map.dbc", MapTable(7)},
            {"map/point.tmap", PointMap(nPointType)},
            {"object/chest.obj", ChestObject()},
            {"object/vase.obj", SequenceObject("vase", {"hit"})},
            {"object/key/key.obj", SequenceObject("key", {"hit"})},
            {"object/item/break/fx.obj", SequenceObject("effect", {"play"})},
            {"loot/coin.obj", BodyObject("coin", true)},
            {"loot/star.obj", BodyObject("star", true)},
            {"test/white.tex", Texture()},
        };
        for (int i = 1; i <= 3; ++i) {
            files["object/item/break/d" + std::to_string(i) + ".obj"] = PieceObject("play");
            files["object/item/break/item_" + std::to_string(thing.m_nId) + "_d" + std::to_string(i) + ".tex"] = Texture();
        }
        Mount(files);
        Build("map/point.tmap");
        m_Audio.m_Pool.m_Played.clear();
    }

    Vozurur::Item* ItemOf(const char* name) const
    {
        const Core::GameObject* const object = Object(name);
        return object ? dynamic_cast<Vozurur::Item*>(object->findComponent(Utils::String("Vozurur.Item"), false))
                      : nullptr;
    }

    // Hurt messages delivered at the end of the frame, as the hero's strikes are.
    void Hit(Vozurur::Item* item, int nMessages = 1, u32 nType = Vozurur::HurtMsg::TYPE_HIT)
    {
        for (int i = 0; i < nMessages; ++i)
            Core::Actor::postMessage(item, new Vozurur::HurtMsg(nType, 7));
        Core::ActorMgr::getInstance()->DispatchMessages();
    }

    // Thing ids of the loot on the object layer.
    std::vector<uint32_t> Loot() const
    {
        std::vector<uint32_t> ids;
        for (const std::string& name : ObjectNames()) {
            const Vozurur::Item* const item = ItemOf(name.c_str());
            if (name.compare(0, 3, "Ic-") == 0 && item)
                ids.push_back(item->m_pRecord->m_nId);
        }
        return ids;
    }
    size_t Pieces() const
    {
        size_t n = 0;
        for (const std::string& name : ObjectNames())
            n += Object(name)->findComponent(Utils::String("Vozurur.Chop"), false) ? 1 : 0;
        return n;
    }
};

TEST_F(ItemTest, AChestCountsItsHitsOpensOnTheLastAndStaysSilentAfter)
{
    BuildWith({10, 1, 3, "object/chest.obj", 7, "chest.ogg", ""}, 7);
    Vozurur::Item* const chest = ItemOf("I-1");
    ASSERT_NE(chest, nullptr);
    LidEntity* const lid = LidEntity::Create();
    Object("I-1")->findNode("chest")->attachObject(lid);
    ASSERT_TRUE(lid->addAnimation(new Lid("open")));

    const struct
    {
        std::vector<std::string> m_Sounds;
        bool m_bHit;
        bool m_bOpen;
        bool m_bContents;
    } hits[] = {
        {{"chest.ogg"}, true, false, false},
        {{"chest.ogg"}, true, false, false},
        {{"chest.ogg"}, false, true, true},
        {{}, false, true, true},
        {{}, false, true, true},
    };
    // Placed with room to run: the first hit's sequence finds it, the list stays where it was.
    const Core::Animatable::RunningSet& running = Object("I-1")->getCutScene()->getRunningAnimations();
    const Core::Animation* const* const room = running.data();
    EXPECT_GE(running.capacity(), 2u);
    size_t nContents = 0;
    for (size_t i = 0; i < std::size(hits); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        Frames(15); // earlier sequences end
        m_Audio.m_Pool.m_Played.clear();
        Hit(chest);
        EXPECT_EQ(running.data(), room);
        EXPECT_EQ(m_Audio.m_Pool.m_Played, hits[i].m_Sounds);
        EXPECT_EQ(Running(Object("I-1")), hits[i].m_bHit ? std::vector<std::string>{"hit"} : std::vector<std::string>{});
        EXPECT_EQ(lid->isAnimationRunning(lid->getAnimation("open")), hits[i].m_bOpen);
        const std::vector<uint32_t> loot = Loot();
        if (!hits[i].m_bContents) {
            EXPECT_TRUE(loot.empty());
            continue;
        }
        if (nContents == 0) {
            nContents = loot.size();
            for (const std::string& name : ObjectNames()) {
                if (name.compare(0, 3, "Ic-") == 0) {
                    EXPECT_EQ(Object(name)->getPosition(), Math::Vector3(800.0f, 24.0f, 0.0f)) << name;
                }
            }
        }
        EXPECT_GE(loot.size(), 1u);
        EXPECT_LE(loot.size(), 3u);
        EXPECT_EQ(loot.size(), nContents) << "the contents come once";
        EXPECT_EQ(loot, std::vector<uint32_t>(loot.size(), 101u));
    }
    EXPECT_EQ(chest->m_nHits, -2);
    EXPECT_NE(Object("I-1"), nullptr) << "an open chest stays";

    m_Audio.m_Pool.m_Played.clear();
    Hit(chest, 1, 1);
    EXPECT_EQ(chest->m_nHits, -2) << "messages of another type are not hits";
}

TEST_F(ItemTest, ABreakableItemBreaksOnceIntoTheStarOrItsDropsAndPieces)
{
    const struct
    {
        int m_nHits;
        bool m_bHoldsStar;
        int m_nMessages;
        std::vector<std::string> m_Sounds;
        std::vector<uint32_t> m_Loot;
    } cases[] = {
        {1, true, 1, {"vase.ogg"}, {105}},
        {0, true, 1, {}, {105}},
        {1, false, 1, {"vase.ogg"}, {101, 101}},
        {1, true, 3, {"vase.ogg"}, {105}},  // hit again in the frame it broke
        {0, false, 2, {}, {101, 101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_nHits) + " hits, " + std::to_string(c.m_nMessages) + " messages");
        BuildWith({42, 1, c.m_nHits, "object/vase.obj", 8, "vase.ogg", "object/item/break/fx.obj"}, 8);
        Vozurur::Item* const vase = ItemOf("I-1");
        ASSERT_NE(vase, nullptr);
        EXPECT_TRUE(vase->m_bHoldsStar) << "the stage's only breakable item";
        vase->m_bHoldsStar = c.m_bHoldsStar;

        Hit(vase, c.m_nMessages);
        EXPECT_EQ(m_Audio.m_Pool.m_Played, c.m_Sounds);
        EXPECT_EQ(Loot(), c.m_Loot);
        EXPECT_EQ(Pieces(), 3u);
        ASSERT_NE(Object("I-1"), nullptr) << "gone at the end of the frame, not before";
        Core::DeferredRelease::getInstance()->Flush();
        EXPECT_EQ(Object("I-1"), nullptr);
    }

    // Two hits: the first sounds and shakes it, the second breaks it.
    BuildWith({42, 1, 2, "object/vase.obj", 8, "vase.ogg", "object/item/break/fx.obj"}, 8);
    Vozurur::Item* const vase = ItemOf("I-1");
    Hit(vase);
    EXPECT_EQ(Running(Object("I-1")), (std::vector<std::string>{"hit"}));
    EXPECT_TRUE(Loot().empty());
    Hit(vase);
    EXPECT_EQ(m_Audio.m_Pool.m_Played, (std::vector<std::string>{"vase.ogg", "vase.ogg"}));
    EXPECT_EQ(Loot(), (std::vector<uint32_t>{105}));
    Frame();
    EXPECT_EQ(Object("I-1"), nullptr);
}

TEST_F(ItemTest, StrikesOnOtherThingsOnlySoundWhileTheirHitsLast)
{
    const struct
    {
        const char* m_Case;
        Thing m_Thing;
        uint32_t m_nPoint;
        const char* m_Object;
        std::vector<std::string> m_Sounds;
    } cases[] = {
        {"unbreakable item", {42, 0, 1, "object/vase.obj", 8, "vase.ogg", "object/item/break/fx.obj"}, 8, "I-1", {}},
        {"breakable key", {43, 1, 1, "object/key/key.obj", 5, "key.ogg", ""}, 5, "Key", {"key.ogg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Case);
        BuildWith(c.m_Thing, c.m_nPoint);
        Vozurur::Item* const item = ItemOf(c.m_Object);
        ASSERT_NE(item, nullptr);
        Hit(item, 3);
        EXPECT_EQ(m_Audio.m_Pool.m_Played, c.m_Sounds);
        EXPECT_TRUE(Running(Object(c.m_Object)).empty());
        EXPECT_TRUE(Loot().empty());
        EXPECT_EQ(Pieces(), 0u);
        Frame();
        EXPECT_NE(Object(c.m_Object), nullptr);
    }
}

// ---- signs -------------------------------------------------------------------

std::vector<unsigned char> SignObject(uint32_t nType, bool bLabel)
{
    RecordTree sign("Core.GameObject", "sign");
    if (bLabel)
        sign.Node(0, "lable", 0.0f, 40.0f);
    sign.Values(sign.Component(0, "Vozurur.Sign")).U32("Type", nType);
    return sign.ObjectFile();
}

class SignTest : public StageObjectsTest
{
protected:
    // The sign object of the file on the object layer, initialised.
    Vozurur::Sign* PlaceSign(const char* file)
    {
        Core::GameObject* const object = Core::GameObject::createFromFile("sign", file);
        if (!object)
            return nullptr;
        ObjectLayer()->AttachNode(object);
        object->initialize();
        Core::Actor::startPendingActors();
        return dynamic_cast<Vozurur::Sign*>(object->findComponent(Utils::String("Vozurur.Sign"), false));
    }
    static Core::Node* Label(const Vozurur::Sign* sign)
    {
        return static_cast<Core::GameObject*>(sign->getOwner())->findNode("lable");
    }
};

TEST_F(SignTest, TheBubbleOfTheTypeIsMadeOnceAndReplayed)
{
    const struct
    {
        uint32_t m_nType;
        const char* m_Bubble;
    } cases[] = {{3, "object/what/help4.obj"}, {11, "object/what/npc2.obj"}, {0, "object/what/help1.obj"},
                 {9, "object/what/help10.obj"}, {10, "object/what/npc1.obj"}, {12, "object/what/npc3.obj"}};
    Files files{{"map/stage.tmap", PointMap(9)}};
    for (const auto& c : cases) {
        files["object/sign" + std::to_string(c.m_nType) + ".obj"] = SignObject(c.m_nType, true);
        files[c.m_Bubble] = SequenceObject("bubble", {"onshow", "onclose"});
    }
    Mount(files);
    Build("map/stage.tmap");

    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.m_nType));
        Vozurur::Sign* const sign = PlaceSign(("object/sign" + std::to_string(c.m_nType) + ".obj").c_str());
        ASSERT_NE(sign, nullptr);
        Core::Node* const label = Label(sign);
        ASSERT_NE(label, nullptr);
        sign->hideBubble();
        EXPECT_TRUE(label->getChildNodes().empty()) << "nothing to hide yet";

        sign->showBubble();
        ASSERT_EQ(label->getChildNodes().size(), 1u);
        const Core::GameObject* const bubble = dynamic_cast<Core::GameObject*>(label->getChild("help"));
        ASSERT_NE(bubble, nullptr);
        EXPECT_STREQ(bubble->getFileName().c_str(), c.m_Bubble);
        EXPECT_EQ(Running(bubble), (std::vector<std::string>{"onshow"}));
        Frames(15);

        sign->hideBubble();
        EXPECT_EQ(Running(bubble), (std::vector<std::string>{"onclose"}));
        Frames(15);
        EXPECT_EQ(label->getChild("help"), bubble) << "the bubble stays for the next show";

        sign->showBubble();
        EXPECT_EQ(label->getChild("help"), bubble) << "made once";
        EXPECT_EQ(label->getChildNodes().size(), 1u);
        EXPECT_EQ(Running(bubble), (std::vector<std::string>{"onshow"}));
    }
}

TEST_F(SignTest, ASignWithoutItsLabelOrBubbleShowsNothing)
{
    Mount({{"map/stage.tmap", PointMap(9)},
           {"object/nolabel.obj", SignObject(3, false)},
           {"object/nobubble.obj", SignObject(5, true)}});
    Build("map/stage.tmap");
    TestSupport::LogCapture log;
    Vozurur::Sign* const unlabelled = PlaceSign("object/nolabel.obj");
    ASSERT_NE(unlabelled, nullptr);
    unlabelled->showBubble();
    unlabelled->hideBubble();
    EXPECT_TRUE(log.contains("no node \"lable\""));

    Vozurur::Sign* const bubbleless = PlaceSign("object/nobubble.obj");
    ASSERT_NE(bubbleless, nullptr);
    bubbleless->showBubble();
    EXPECT_TRUE(Label(bubbleless)->getChildNodes().empty());
    EXPECT_TRUE(log.contains("the bubble [object/what/help6.obj] cannot be made"));
}

// A bubble whose frame is a 4 x 4 picture drawn 5 by 2 times: 20 x 8 units.
std::vector<unsigned char> FramedBubble()
{
    RecordTree bubble("Core.GameObject", "bubble");
    const uint32_t frame = bubble.Node(bubble.Node(0, "bubble", 0.0f, 0.0f), "frame", -4.0f, 2.0f);
    bubble.Values(frame).Floats("Scale", VT_VECTOR3, {5.0f, 2.0f, 1.0f});
    bubble.Sprite(frame, "test/white.tex");
    bubble.Sequences({"onshow", "onclose"}, 6);
    return bubble.ObjectFile();
}

// A bubble that would hang past an edge of the camera's view moves in by what
// it runs over and a margin of 4 units, staying as near its sign as that
// allows; one inside the view stays where its file puts it.
TEST_F(SignTest, ABubblePastAnEdgeOfTheViewMovesInAsLittleAsItTakes)
{
    Mount({{"map/stage.tmap", PointMap(9)},
           {"object/sign.obj", SignObject(3, true)},
           {"object/what/help4.obj", FramedBubble()},
           {"test/white.tex", Texture()}});
    Build("map/stage.tmap");
    Core::Camera* const camera = Scene()->GetTiledMap()->getCamera();
    // The view the camera shows: a render system over the root's context,
    // the current one while the test runs.
    struct CurrentRenderSystem
    {
        explicit CurrentRenderSystem(Rd::RenderContext* context) : m_pSystem(Core::RenderSystem::Create())
        {
            context->AddRef();
            m_pSystem->SetRenderContext(context);
            Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSystem;
        }
        ~CurrentRenderSystem()
        {
            Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
            Utils::SafeRelease(m_pSystem);
        }
        Core::RenderSystem* m_pSystem;
    } current(Core::Root::getInstance()->pDefaultRenderContext);
    const Core::RenderSystem* const system = current.m_pSystem;
    system->GetViewSettings()->UpdateSize();
    // The headless surface is a few pixels: zoomed out to show 60 units across.
    ASSERT_GT(system->GetViewSettings()->GetSize().width, 0);
    camera->setOrthoZoom(60.0f / float(system->GetViewSettings()->GetSize().width));
    const float fWidth = float(system->GetViewSettings()->GetSize().width) * camera->getOrthoZoom();
    const float fHeight = float(system->GetViewSettings()->GetSize().height) * camera->getOrthoZoom();
    ASSERT_GT(fHeight, 20.0f);
    Vozurur::Sign* const sign = PlaceSign("object/sign.obj");
    ASSERT_NE(sign, nullptr);
    const auto frameOf = [sign] {
        const Core::Node* const bubble = Label(sign)->getChild("help");
        const Core::Node* const frame = bubble ? static_cast<const Core::GameObject*>(bubble)->findNode("frame") : nullptr;
        return frame && frame->getAttachedObject() ? frame->getAttachedObject()->getWorldRect() : Utils::URect<float>();
    };
    // The view's lower-left corner: the camera's position.
    const auto showWithTheViewAt = [&](float x, float y) {
        sign->hideBubble();
        Frames(10);
        camera->setPosition(Math::Vector3(x, y, camera->getPosition().z));
        sign->showBubble();
        Frames(10);
        return frameOf();
    };

    // Where the file puts it, the sign in the middle of the view.
    const Utils::URect<float> rest = showWithTheViewAt(-fWidth / 2.0f, 40.0f - fHeight / 2.0f);
    ASSERT_NEAR(rest.right - rest.left, 20.0f, 0.01f);
    ASSERT_NEAR(rest.bottom - rest.top, 8.0f, 0.01f);

    const struct
    {
        const char* name;
        float fLeft, fBottom; // the view's corner, from the bubble's place at rest
        float dx, dy;         // how far the bubble moves
    } cases[] = {
        {"inside", -10.0f, -5.0f, 0.0f, 0.0f},
        {"3 past the right edge", 17.0f - fWidth, -5.0f, -7.0f, 0.0f},
        {"6 past the left edge", 6.0f, -5.0f, 10.0f, 0.0f},
        {"2 past the top", -10.0f, 6.0f - fHeight, 0.0f, -6.0f},
        {"5 past the bottom", -10.0f, 5.0f, 0.0f, 9.0f},
        {"past the right edge and the top", 17.0f - fWidth, 7.0f - fHeight, -7.0f, -5.0f},
    };
    for (const auto& c : cases) {
        const Utils::URect<float> at = showWithTheViewAt(rest.left + c.fLeft, rest.top + c.fBottom);
        EXPECT_NEAR(at.left - rest.left, c.dx, 0.01f) << c.name;
        EXPECT_NEAR(at.top - rest.top, c.dy, 0.01f) << c.name;
    }
    // Shown again where it fits, it is back where the file puts it.
    const Utils::URect<float> again = showWithTheViewAt(-fWidth / 2.0f, 40.0f - fHeight / 2.0f);
    EXPECT_NEAR(again.left, rest.left, 0.01f);
    EXPECT_NEAR(again.top, rest.top, 0.01f);
}

} // namespace
