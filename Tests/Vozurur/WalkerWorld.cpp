#include "WalkerWorld.h"

#include <cmath>

#include "Component/cu_Object.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/SprtWriter.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Vozurur/Game/voz_AMode.h"

namespace WalkerTest {

namespace {

using TestSupport::LevelFileWriter;
using TestSupport::ObjFileWriter;

const uint32_t VT_VECTOR3 = 13, VT_DIM_FLOAT = 24, VT_POINT_FLOAT = 26;
const uint32_t CHILD = ObjFileWriter::BIND_CHILD, COMPONENT = ObjFileWriter::BIND_COMPONENT;
const uint32_t SPRT_CHUNKED = 0x10000003;
const uint32_t TEXTURE_RAW = 11;

ObjFileWriter::Object Obj(uint32_t id, const char* className, const char* name = nullptr)
{
    ObjFileWriter::Object object{id, className, {}};
    if (name)
        object.m_Values.String("Name", name);
    return object;
}

std::string MonsterFileName(const MonsterShape& shape)
{
    const bool parts[] = {shape.m_bController,  shape.m_bTurn, shape.m_bModel,      shape.m_bHealthGroup,
                          shape.m_bHealthBar,   shape.m_bHit,  shape.m_bStrikeBoxes};
    std::string name = "role/walker-";
    for (bool part : parts)
        name += part ? '1' : '0';
    return name + char('0' + shape.m_FlyingBody) + ".obj";
}

Core::Animation* ModelAnimation(const Core::Actor& actor, const char* name)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(actor.getOwner());
    const Core::Node* const node = object ? object->findNode(Utils::String("monster")) : nullptr;
    const Core::Entity* const model = node ? node->getAttachedObject() : nullptr;
    return model ? model->getAnimation(Utils::String(name)) : nullptr;
}

} // namespace

// An opaque picture of that size.
std::vector<unsigned char> Picture(unsigned width, unsigned height)
{
    const TestSupport::Bytes pixels(width * height * 4, 0xFF);
    return TestSupport::WriteTexfV1(TestSupport::TexfFace(TEXTURE_RAW, TestSupport::WriteRawf(4, width, height, false, pixels)));
}

// The model: a 64 x 64 picture and its four animations, a few tenths of a second each.
std::vector<unsigned char> ModelSprite()
{
    std::vector<TestSupport::SprtAnim> anims;
    for (const auto& anim : std::vector<std::pair<const char*, int>>{{"move", 4}, {"atc", 3}, {"attack", 2}, {"stay", 4}}) {
        TestSupport::SprtAnim sprite;
        sprite.name = anim.first;
        sprite.interval = 0.1f;
        for (int i = 0; i < anim.second; ++i) {
            TestSupport::SprtFrame frame;
            frame.image = "role/walker.tex";
            sprite.frames.push_back(frame);
        }
        anims.push_back(sprite);
    }
    return TestSupport::WriteSprt(SPRT_CHUNKED, {{"BASE", TestSupport::SprtBase("role/walker.tex", 0.5f, 0.5f)},
                                                 {"ANMS", TestSupport::SprtAnims(anims)}});
}

// The monster object: its origin at the feet, in the middle of a 64 x 64 box.
std::vector<unsigned char> MonsterFile(const MonsterShape& shape)
{
    std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "walker")};
    std::vector<ObjFileWriter::Bind> binds;
    const auto add = [&](ObjFileWriter::Object object, uint32_t parent, uint32_t kind) {
        binds.push_back({object.m_nId, parent, uint8_t(kind)});
        objects.push_back(std::move(object));
    };
    if (shape.m_FlyingBody != MonsterShape::FLYING_NONE) {
        const bool bBox = shape.m_FlyingBody == MonsterShape::FLYING_BOX;
        ObjFileWriter::Object body = Obj(1, bBox ? "Core.ColliderBox2D" : "Core.ColliderCircle");
        if (bBox)
            body.m_Values.Floats("Size", VT_DIM_FLOAT, {MONSTER_SIZE, MONSTER_SIZE});
        else
            body.m_Values.Float("Radius", MONSTER_SIZE / 2.0f);
        body.m_Values.Floats("Center", VT_POINT_FLOAT, {0.5f, 0.0f}).Bool("IsTrigger", true).U32("Usage", 2);
        add(body, 0, COMPONENT);
    } else if (shape.m_bController) {
        ObjFileWriter::Object controller = Obj(1, "Core.CharacterController2D");
        controller.m_Values.Floats("Size", VT_DIM_FLOAT, {MONSTER_SIZE, MONSTER_SIZE})
            .Floats("Center", VT_POINT_FLOAT, {0.5f, 0.0f});
        add(controller, 0, COMPONENT);
    }
    // Without "all" the model and the strike boxes hang from the object itself.
    const uint32_t turn = shape.m_bTurn ? 2 : 0;
    if (shape.m_bTurn)
        add(Obj(2, "Core.Node", "all"), 0, CHILD);
    if (shape.m_bModel) {
        ObjFileWriter::Object model = Obj(3, "Core.Node", "monster");
        model.m_Values.Floats("Position", VT_VECTOR3, {0.0f, MONSTER_SIZE / 2.0f, 0.0f});
        add(model, turn, CHILD);
        ObjFileWriter::Object sprite = Obj(4, "Core.Sprite");
        sprite.m_Values.String("FileName", "role/walker.sprt");
        add(sprite, 3, COMPONENT);
    }
    if (shape.m_bHealthGroup) {
        ObjFileWriter::Object group = Obj(5, "Core.Node", "blood-nd");
        group.m_Values.Floats("Position", VT_VECTOR3, {0.0f, MONSTER_SIZE + 8.0f, 0.0f}).Bool("InitVisible", false);
        add(group, 0, CHILD);
    }
    if (shape.m_bHealthBar) {
        add(Obj(6, "Core.Node", "blood"), shape.m_bHealthGroup ? 5 : 0, CHILD);
        ObjFileWriter::Object bar = Obj(7, "Core.ProgressTimer");
        bar.m_Values.String("FileName", "role/bar.tex").U32("TimerType", 2).Float("Progress", 100.0f);
        add(bar, 6, COMPONENT);
    }
    if (shape.m_bHit) {
        add(Obj(8, "Core.CutScene"), 0, CHILD);
        ObjFileWriter::Object hit = Obj(9, "Core.CutSceneSequence", "hit");
        hit.m_Values.U32("MaxFrame", 30);
        add(hit, 8, CHILD);
    }
    if (shape.m_bStrikeBoxes) {
        const std::pair<const char*, float> sides[] = {{"attackL", -STRIKE_OFFSET}, {"attackR", STRIKE_OFFSET}};
        uint32_t id = 10;
        for (const auto& side : sides) {
            ObjFileWriter::Object node = Obj(id, "Core.Node", side.first);
            node.m_Values.Floats("Position", VT_VECTOR3, {side.second, MONSTER_SIZE / 2.0f, 0.0f});
            add(node, turn, CHILD);
            ObjFileWriter::Object box = Obj(id + 1, "Core.ColliderBox2D");
            box.m_Values.Floats("Size", VT_DIM_FLOAT, {STRIKE_WIDTH, MONSTER_SIZE - 16.0f})
                .Bool("IsTrigger", true)
                .U32("Usage", 2);
            add(box, id, COMPONENT);
            id += 2;
        }
    }
    return ObjFileWriter().Cont(objects).Binds(binds).File();
}

Vozurur::MonsterRecord TestRecord()
{
    Vozurur::MonsterRecord record;
    record.m_nId = 1001;
    record.m_Model = "role/walker.obj";
    record.m_nSpawnType = 2;
    record.m_nHP = 10;
    record.m_nDamage = 3;
    record.m_nExp = 4;
    record.m_DeathEffect = "role/dead/dead2.obj";
    record.m_nKind = 101;
    record.m_fSpeed = 1.0f;
    record.m_fAttackDistance = 4.0f;
    record.m_fTiming1 = 0.5f;
    record.m_fArrowSpeed = 2.0f;
    record.m_fTiming2 = 0.5f;
    record.m_fTiming3 = 0.5f;
    record.m_fTiming4 = 1.0f;
    record.m_HitSound = "sound/monster-hit.ogg";
    record.m_fHitSoundPitch = 1.25f;
    return record;
}

void WalkerWorld::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(StartWorld());
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    m_pSavedPlayer = mode->m_pPlayer;
    m_nSavedLiving = mode->m_nLivingMonsters;
    mode->m_pPlayer = nullptr;
    mode->m_nLivingMonsters = 0;
    m_pHeroData.reset(new GameFixtures::HeroDataScope());

    m_Files["role/walker.sprt"] = ModelSprite();
    m_Files["role/walker.tex"] = Picture(64, 64);
    m_Files["role/bar.tex"] = Picture(32, 4);
    Mount();
}

void WalkerWorld::TearDown()
{
    EndFrame();
    if (m_pMap) {
        m_pMap->Release();
        m_pMap = nullptr;
    }
    Core::DeferredRelease::getInstance()->Flush();
    Core::ActorMgr::getInstance()->DispatchMessages(); // drops what went to the departed

    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    mode->m_pPlayer = m_pSavedPlayer;
    mode->m_nLivingMonsters = m_nSavedLiving;
    m_pHeroData.reset();
    StopWorld();
}

void WalkerWorld::Mount()
{
    TestSupport::MountTestFiles(m_Files);
}

void WalkerWorld::AddFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    if (m_Files.count(name))
        return;
    m_Files[name] = bytes;
    Mount();
}

void WalkerWorld::BuildLevel(const std::vector<Block>& blocks, const std::vector<Polygon>& polygons)
{
    ObjFileWriter::Object map = Obj(0, "Core.TiledMap");
    map.m_Values.Bool("UsePhys", true).U32("SysUnit", uint32_t(UNIT));
    ObjFileWriter::Object ground = Obj(1, "Core.OrthoTiledLayer", "ground");
    ground.m_Values.U32("LayerIndex", 0);
    ObjFileWriter::Object objects = Obj(2, "Core.OrthoTiledLayer", "objects");
    objects.m_Values.U32("LayerIndex", 1);
    std::vector<ObjFileWriter::Object> records{map, ground, objects};
    std::vector<ObjFileWriter::Bind> binds{{1, 0, CHILD}, {2, 0, CHILD}};
    std::vector<LevelFileWriter::ExtraById> points;

    uint32_t id = 3;
    for (const Block& block : blocks) {
        ObjFileWriter::Object node = Obj(id, "Core.Node", ("block" + std::to_string(id)).c_str());
        node.m_Values.Floats("Position", VT_VECTOR3, {(block.m_fLeft + block.m_fRight) / 2.0f,
                                                      (block.m_fBottom + block.m_fTop) / 2.0f, 0.0f});
        ObjFileWriter::Object box = Obj(id + 1, "Core.ColliderBox2D");
        box.m_Values.Floats("Size", VT_DIM_FLOAT, {block.m_fRight - block.m_fLeft, block.m_fTop - block.m_fBottom})
            .U32("SurfaceType", block.m_nSurface);
        records.push_back(node);
        records.push_back(box);
        binds.push_back({id, 1, CHILD});
        binds.push_back({id + 1, id, COMPONENT});
        id += 2;
    }
    for (const Polygon& polygon : polygons) {
        ObjFileWriter::Object node = Obj(id, "Core.Node", ("polygon" + std::to_string(id)).c_str());
        ObjFileWriter::Object shape = Obj(id + 1, "Core.ColliderPolygon");
        shape.m_Values.U32("SurfaceType", polygon.m_nSurface);
        records.push_back(node);
        records.push_back(shape);
        binds.push_back({id, 1, CHILD});
        binds.push_back({id + 1, id, COMPONENT});
        points.push_back({id + 1, LevelFileWriter::PointBlock(polygon.m_Points)});
        id += 2;
    }

    ObjFileWriter file = LevelFileWriter::TiledMap(0x20001);
    file.Cont(records).Binds(binds);
    if (!points.empty())
        file.Chunk(LevelFileWriter::EXTA, LevelFileWriter::ExtaContent(points));
    const std::string name = "map/level" + std::to_string(m_Files.size()) + ".tmap";
    m_Files[name] = file.File();
    Mount();

    if (m_pMap) {
        // The old stage goes with everything on it, the hero too.
        EndFrame();
        Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
        if (m_pStageScene)
            m_pStageScene->SetTiledMap(nullptr, Math::Vector3::UNIT_SCALE);
        m_pMap->Release();
        Core::DeferredRelease::getInstance()->Flush();
        m_Driver.Update(0.0f); // the device frees the bodies handed back at its next update
    }
    m_pMap = Core::TiledMap::Load(Utils::String(name.c_str()), Math::Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_EQ(m_pMap->getLayerCount(), 2u) << "the level file loads";
    if (m_pStageScene) {
        m_pMap->AddRef(); // the scene's; it initialises the map
        m_pStageScene->SetTiledMap(m_pMap, Math::Vector3::UNIT_SCALE);
    } else {
        m_pMap->initialize(); // the unit scale, then the bodies
    }
    ASSERT_FLOAT_EQ(m_Driver.m_fUnitScale, 1.0f / UNIT);
}

void WalkerWorld::BuildFloor(const std::vector<Block>& more, const std::vector<Polygon>& polygons)
{
    std::vector<Block> blocks{{-1280.0f, -64.0f, 1280.0f, 0.0f, 1}};
    blocks.insert(blocks.end(), more.begin(), more.end());
    BuildLevel(blocks, polygons);
}

Core::Node* WalkerWorld::ObjectLayer() const
{
    return m_pMap ? m_pMap->getLayer(1)->getRootNode() : nullptr;
}

void WalkerWorld::Place(Core::Actor* walker, float fX, float fY, const MonsterShape& shape)
{
    const std::string file = MonsterFileName(shape);
    if (!m_Files.count(file))
        AddFile(file, MonsterFile(shape));
    Core::GameObject* const object = Core::GameObject::createFromFile(
        Utils::String::Format("M-%d", ++m_nSpawned), Utils::String(file.c_str()));
    if (!object || !ObjectLayer()) {
        ADD_FAILURE() << "the monster object [" << file << "] or the level is missing";
        walker->Release();
        if (object)
            object->Release();
        return;
    }
    object->setPosition(Math::Vector3(fX, fY, 0.0f));
    // Before the controller makes its character, so the character carries the walker.
    object->addComponent(walker);
    ObjectLayer()->addChild(object);
    object->initialize();
    Core::Actor::startPendingActors();
}

BodyOnlyHero* WalkerWorld::SpawnHero(float fX, float fY, bool bFloats, bool bGameModeHero)
{
    Core::GameObject* const object = Core::GameObject::create(Utils::String("Player"));
    Core::CharacterController2D* const controller = Core::CharacterController2D::Create();
    controller->setSize(Utils::Dim<float>(HERO_WIDTH, HERO_HEIGHT));
    controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
    BodyOnlyHero* const hero = BodyOnlyHero::Make();
    object->addComponent(hero);
    object->addComponent(controller);
    object->setPosition(Math::Vector3(fX, fY, 0.0f));
    ObjectLayer()->addChild(object);
    object->initialize();
    Core::Actor::startPendingActors();
    if (Phys::Character2D* const character = bFloats ? controller->getCharacter() : nullptr)
        character->SetGravityScale(0.0f);
    if (bGameModeHero)
        Vozurur::AMode::getInstance()->m_pPlayer = hero;
    return hero;
}

void WalkerWorld::MoveTo(const Core::Actor& actor, float fX, float fY)
{
    Phys::Character2D* const character = CharacterOf(actor);
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!character || !device)
        return;
    character->SetPosition(Math::Vector3(fX, fY, 0.0f) * device->m_fUnitScale);
    character->SetLinearVelocity(Math::Vector3::ZERO);
}

void WalkerWorld::Frames(int nFrames)
{
    for (int i = 0; i < nFrames; ++i) {
        m_Driver.Update(FRAME);
        Core::PhysObjMgr::getInstance()->Update();
        Core::AnimationMgr::getInstance()->Update(FRAME);
        Core::ActorMgr::getInstance()->Update(FRAME);
        EndFrame();
    }
}

void WalkerWorld::EndFrame()
{
    Core::ActorMgr::getInstance()->DispatchMessages();
    Core::DeferredRelease::getInstance()->Flush();
}

Math::Vector3 WalkerWorld::FeetOf(const Core::Actor& actor)
{
    const Phys::Character2D* const character = CharacterOf(actor);
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    return character && device ? character->GetPosition() / device->m_fUnitScale : Math::Vector3::ZERO;
}

bool WalkerWorld::ModelPlays(const Core::Actor& actor, const char* name)
{
    Core::Animation* const animation = ModelAnimation(actor, name);
    const Core::GameObject* const object = ObjectOf(actor);
    const Core::Entity* const model =
        object && object->findNode(Utils::String("monster")) ? object->findNode(Utils::String("monster"))->getAttachedObject() : nullptr;
    return animation && model && model->isAnimationRunning(animation) && !animation->isFinished();
}

bool WalkerWorld::ModelLoops(const Core::Actor& actor, const char* name)
{
    const Core::Animation* const animation = ModelAnimation(actor, name);
    return animation && animation->isLooping();
}

} // namespace WalkerTest
