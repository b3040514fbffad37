#pragma once
// Stages for the level suites: object files and tiled maps written record by
// record with the test writers, the game's tables, a headless engine with the
// content handlers and the game's classes, a current scene to build stages on,
// the game mode and level table singletons filled from the mounted tables and
// emptied again, and one engine frame as the root runs it (1/60 s).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Director/core_Director.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "GameFixtures.h"
#include "RecordingAudio.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Stage/voz_Repawn.h"

namespace StageFixtures {

using TestSupport::DbcCell;
using TestSupport::DbcWriter;
using TestSupport::ObjFileWriter;
using TestSupport::ValueSetWriter;

typedef std::map<std::string, std::vector<unsigned char>> Files;

// Value type codes of the stored values used here.
constexpr uint32_t VT_VECTOR3 = 13, VT_COLOUR = 16, VT_URECT_INT = 19, VT_DIM_FLOAT = 24, VT_POINT_FLOAT = 26;

// The records of one object or map file, the root first (id 0), each added
// under an earlier one as a child or as a component.
class RecordTree
{
public:
    RecordTree(const char* rootClass, const char* rootName) { add(rootClass, rootName); }

    uint32_t Child(uint32_t parent, const char* className, const char* name = nullptr)
    {
        const uint32_t id = add(className, name);
        m_Binds.push_back({id, parent, ObjFileWriter::BIND_CHILD});
        return id;
    }
    uint32_t Component(uint32_t owner, const char* className)
    {
        const uint32_t id = add(className, nullptr);
        m_Binds.push_back({id, owner, ObjFileWriter::BIND_COMPONENT});
        return id;
    }
    ValueSetWriter& Values(uint32_t id) { return m_Objects[id].m_Values; }

    // A node at (x, y, 0).
    uint32_t Node(uint32_t parent, const char* name, float x, float y)
    {
        const uint32_t id = Child(parent, "Core.Node", name);
        Values(id).Floats("Position", VT_VECTOR3, {x, y, 0.0f});
        return id;
    }
    // A sprite showing the texture, attached to the node.
    uint32_t Sprite(uint32_t node, const char* texture)
    {
        const uint32_t id = Component(node, "Core.Sprite");
        Values(id).String("FileName", texture);
        return id;
    }
    // A box collider (and a rigid body of mass 1 when moving) on the node.
    void Body(uint32_t node, bool bMoving, uint32_t nUsage = 0)
    {
        const uint32_t box = Component(node, "Core.ColliderBox2D");
        Values(box).Floats("Size", VT_DIM_FLOAT, {8.0f, 8.0f}).U32("Usage", nUsage);
        if (bMoving)
            Values(Component(node, "Core.RigidBody")).Float("Mass", 1.0f);
    }
    // A cutscene on the root with empty sequences of the given length.
    void Sequences(const std::vector<std::string>& names, uint32_t nMaxFrame)
    {
        const uint32_t cutScene = Child(0, "Core.CutScene");
        for (const std::string& name : names)
            Values(Child(cutScene, "Core.CutSceneSequence", name.c_str())).U32("MaxFrame", nMaxFrame);
    }

    std::vector<unsigned char> ObjectFile() const { return ObjFileWriter().Cont(m_Objects).Binds(m_Binds).File(); }
    std::vector<unsigned char> MapFile() const
    {
        return TestSupport::LevelFileWriter::TiledMap(0x20001).Cont(m_Objects).Binds(m_Binds).File();
    }

private:
    uint32_t add(const char* className, const char* name)
    {
        const uint32_t id = uint32_t(m_Objects.size());
        m_Objects.push_back({id, className, {}});
        if (name)
            m_Objects.back().m_Values.String("Name", name);
        return id;
    }

    std::vector<ObjFileWriter::Object> m_Objects;
    std::vector<ObjFileWriter::Bind> m_Binds;
};

// A tiled map: layers in order, nodes and spawn points on them.
class MapWriter : public RecordTree
{
public:
    MapWriter() : RecordTree("Core.TiledMap", nullptr) {}

    uint32_t Layer(const char* name)
    {
        const uint32_t id = Child(0, "Core.OrthoTiledLayer", name);
        Values(id).U32("LayerIndex", m_nLayers++);
        return id;
    }
    // A spawn point of the type at (x, y) on the layer.
    uint32_t Point(uint32_t layer, uint32_t nType, float x, float y)
    {
        const std::string name = "point-" + std::to_string(++m_nPoints);
        const uint32_t node = Node(layer, name.c_str(), x, y);
        Values(Component(node, "Vozurur.Repawn")).U32("Type", nType);
        return node;
    }

private:
    uint32_t m_nLayers = 0;
    uint32_t m_nPoints = 0;
};

// A game object of nothing but its root.
inline std::vector<unsigned char> PlainObject(const char* name)
{
    return RecordTree("Core.GameObject", name).ObjectFile();
}
// An object with a body that falls (loot, pieces) or stays (none).
inline std::vector<unsigned char> BodyObject(const char* name, bool bMoving)
{
    RecordTree object("Core.GameObject", name);
    object.Body(0, bMoving);
    return object.ObjectFile();
}
// An object whose cutscene holds the sequences (0.2 s each).
inline std::vector<unsigned char> SequenceObject(const char* name, const std::vector<std::string>& sequences)
{
    RecordTree object("Core.GameObject", name);
    object.Sequences(sequences, 6);
    return object.ObjectFile();
}
// A flung piece: a node "body" with a sprite, a falling body, the sequence.
inline std::vector<unsigned char> PieceObject(const char* sequence)
{
    RecordTree object("Core.GameObject", "piece");
    object.Sprite(object.Node(0, "body", 0.0f, 0.0f), "test/white.tex");
    object.Body(0, true);
    object.Sequences({sequence}, 6);
    return object.ObjectFile();
}

// A 4 x 4 white texture.
inline std::vector<unsigned char> Texture()
{
    const TestSupport::Bytes pixels(4 * 4 * 4, 0xFF);
    const TestSupport::Bytes file =
        TestSupport::WriteTexfV1(TestSupport::TexfFace(11, TestSupport::WriteRawf(4, 4, 4, false, pixels)));
    return std::vector<unsigned char>(file.begin(), file.end());
}

// "data/things.dbc" rows: id, breakable, hits, object file, type, sound, effect or icon.
struct Thing
{
    int m_nId;
    int m_bBreakable;
    int m_nHits;
    const char* m_ObjectFile;
    int m_nType;
    const char* m_Sound;
    const char* m_Effect;
};
inline std::vector<unsigned char> ThingTable(const std::vector<Thing>& things)
{
    DbcWriter writer({"id", "label", "breakable", "hits", "object", "type", "value", "sound", "effect"});
    for (const Thing& t : things)
        writer.AddRow({t.m_nId, "thing", t.m_bBreakable, t.m_nHits, t.m_ObjectFile, t.m_nType, 5, t.m_Sound, t.m_Effect});
    return writer.Bytes();
}

// Monster table rows: id, chapter, spawn type, kind, model, death effect, piece texture and animation.
struct Monster
{
    int m_nId;
    int m_nChapter;
    int m_nSpawnType;
    int m_nKind;
    const char* m_Model;
    const char* m_DeathEffect = "role/dead/dead1.obj";
    const char* m_PieceTexture = "orc";
    const char* m_PieceAnimation = "fly";
};
inline std::vector<unsigned char> MonsterTable(const std::vector<Monster>& monsters)
{
    std::vector<std::string> names;
    for (int i = 0; i < 22; ++i)
        names.push_back("c" + std::to_string(i));
    DbcWriter writer(names);
    for (const Monster& m : monsters)
        writer.AddRow({m.m_nId, "m", 10, 2, 7, m.m_DeathEffect, m.m_nSpawnType, m.m_nChapter, m.m_nKind, 4.0f, 2.0f,
                       0.5f, 6.0f, 0.4f, 1.0f, 0.3f, m.m_Model, "arrow.obj", m.m_PieceTexture, m.m_PieceAnimation,
                       "hit.ogg", 1.0f});
    return writer.Bytes();
}

// A map table of one chapter whose stages all drop by the one map id.
inline std::vector<unsigned char> MapTable(int nMapId)
{
    DbcWriter writer({"id", "label", "map", "id0", "id1", "id2", "id3", "r7", "r8", "damage"});
    for (int stage = 0; stage < 7; ++stage)
        writer.AddRow({stage, "1-x", "map/stage.tmap", nMapId, 0, nMapId, 0, 0, 0, 1});
    return writer.Bytes();
}

// The audio device whose pool writes down what it plays.
using GameFixtures::RecordingAudioDevice;

// The engine (headless GL, the recording audio pool), the content handlers and
// the game's classes, a current scene, and the singletons the stage code uses.
class StageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_pAudioDevice = &m_Audio;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pRoot->IsReady());
        ImageLib::RegisterStandardCodecs();
        m_Handlers.AddEngineHandlers();
        m_pCurrent.reset(new TestSupport::CurrentSceneScope("game"));
        ASSERT_NE(Scene(), nullptr);
        Utils::Random::Seed(20240611);

        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        m_pSavedNormalTable = levels->m_pNormalTable;
        levels->m_pNormalTable = Utils::DBCFile::create(Utils::String("data/map.dbc"));
        m_nSavedChapter = levels->m_nChapter;
        m_nSavedStage = levels->m_nStage;
        levels->m_nChapter = 0;
        levels->m_nStage = 0;
    }

    void TearDown() override
    {
        Vozurur::AMode* const mode = Mode();
        mode->unloadLevel(Scene());
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
        Core::iOSJoyStick::Shutdown();
        Vfs::FileSystem::getInstance()->UnmountAll();
        // The game mode is left with empty tables.
        mode->init();
        ReplaceTable(mode->m_pDropTable, "data/drop.dbc");
        mode->m_nLivingMonsters = 0;
        mode->m_pPlayer = nullptr;

        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        Utils::DBCFile::release(levels->m_pNormalTable);
        levels->m_pNormalTable = m_pSavedNormalTable;
        levels->m_nChapter = m_nSavedChapter;
        levels->m_nStage = m_nSavedStage;
        m_pCurrent.reset();
        m_pRoot.reset();
    }

    static Vozurur::AMode* Mode() { return Vozurur::AMode::getInstance(); }
    Core::CScene* Scene() const { return m_pCurrent ? m_pCurrent->GetScene() : nullptr; }

    // The files mounted, and the game mode and level table read from them.
    void Mount(const Files& files)
    {
        TestSupport::MountTestFiles(files);
        Vozurur::AMode* const mode = Mode();
        mode->init();
        // The death pieces the game mode keeps loaded are read afresh by each test.
        for (const char* piece : {"role/dead/dead1.obj", "role/dead/d1.obj", "role/dead/d2.obj", "role/dead/d3.obj",
                                  "role/dead/d4.obj", "role/dead/d5.obj", "role/dead/d6.obj"})
            CU::LoaderRegistry::getInstance()->Unload(Utils::String(piece));
        ReplaceTable(mode->m_pDropTable, "data/drop.dbc");
        ReplaceTable(Vozurur::LevelTable::getInstance()->m_pNormalTable, "data/map.dbc");
    }

    // Builds the stage of the map file on the current scene.
    void Build(const std::string& mapFile, u32 nChapter = 0) { Mode()->buildLevel(Scene(), mapFile, nChapter); }

    Core::TiledMapLayer* ObjectLayer() const
    {
        const Core::TiledMap* const map = Scene() ? Scene()->GetTiledMap() : nullptr;
        return map ? map->getLayer(1) : nullptr;
    }
    // The object of that name on the object layer, or null.
    Core::GameObject* Object(const std::string& name) const
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        return layer ? dynamic_cast<Core::GameObject*>(layer->getRootNode()->getChild(Utils::String(name))) : nullptr;
    }
    // Names of the objects on the object layer made from a file, in name order.
    std::vector<std::string> ObjectNames() const
    {
        std::vector<std::string> names;
        if (Core::TiledMapLayer* const layer = ObjectLayer())
            for (Core::Node* const child : layer->getRootNode()->getChildNodes())
                if (const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(child))
                    if (!object->getFileName().empty())
                        names.push_back(object->getName());
        return names;
    }

    // One frame as the engine root runs it, then its end.
    void Frame(float fFrameTime = 1.0f / 60.0f)
    {
        Core::Root::getInstance()->fFrameTime = fFrameTime;
        Core::Director::getInstance()->Update();
        Core::CutScene::UpdateRunningSequences();
        Core::AnimationMgr::getInstance()->Update(fFrameTime);
        Core::ActorMgr::getInstance()->Update(fFrameTime);
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
    }
    void Frames(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            Frame();
    }

    // The names of the sequences the object's cutscene runs.
    static std::vector<std::string> Running(const Core::GameObject* object)
    {
        std::vector<std::string> names;
        const Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr;
        if (cutScene)
            for (const Core::Animation* sequence : cutScene->getRunningAnimationsOfType(Core::CutScene::SEQUENCE_TYPE))
                names.push_back(sequence->getName());
        return names;
    }

    RecordingAudioDevice m_Audio;

private:
    static void ReplaceTable(Utils::DBCFile*& table, const char* fileName)
    {
        Utils::DBCFile::release(table);
        table = Utils::DBCFile::create(Utils::String(fileName));
        table->load(Vfs::FileSystem::getInstance());
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    GameFixtures::SettingsScope m_Settings;
    GameFixtures::GameClassesScope m_Classes;
    TestSupport::ScopedFileHandlers m_Handlers;
    std::unique_ptr<TestSupport::CurrentSceneScope> m_pCurrent;
    Utils::DBCFile* m_pSavedNormalTable = nullptr;
    i32 m_nSavedChapter = 0;
    i32 m_nSavedStage = 0;
};

} // namespace StageFixtures
