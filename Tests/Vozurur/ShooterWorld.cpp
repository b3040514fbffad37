#include "ShooterWorld.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Scene/core_Node.h"
#include "TestSupport/ObjFileWriter.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace WalkerTest {

namespace {

using TestSupport::ObjFileWriter;

const uint32_t VT_DIM_FLOAT = 24;
const uint32_t CHILD = ObjFileWriter::BIND_CHILD, COMPONENT = ObjFileWriter::BIND_COMPONENT;

} // namespace

std::vector<unsigned char> ArrowFile(const ArrowShape& shape)
{
    std::vector<ObjFileWriter::Object> objects;
    std::vector<ObjFileWriter::Bind> binds;
    const auto add = [&](const char* className, const char* name, uint32_t parent, uint32_t kind) {
        const uint32_t id = uint32_t(objects.size());
        objects.push_back({id, className, {}});
        if (name)
            objects.back().m_Values.String("Name", name);
        if (id != 0)
            binds.push_back({id, parent, uint8_t(kind)});
        return id;
    };
    add("Core.GameObject", "arrow", 0, 0);
    if (shape.m_bCollider) {
        const uint32_t box = add("Core.ColliderBox2D", nullptr, 0, COMPONENT);
        objects[box].m_Values.Floats("Size", VT_DIM_FLOAT, {ARROW_LENGTH, ARROW_HEIGHT}).Bool("IsTrigger", true).U32("Usage", 2);
    }
    if (shape.m_bArrow)
        add("Vozurur.Arrow", nullptr, 0, COMPONENT);
    add("Core.Node", "all", 0, CHILD);
    if (shape.m_bHitSound || shape.m_bWallSound) {
        const uint32_t cutScene = add("Core.CutScene", nullptr, 0, CHILD);
        const auto sequence = [&](const char* name, const char* sound, float fPitch) {
            const uint32_t id = add("Core.CutSceneSequence", name, cutScene, CHILD);
            objects[id].m_Values.U32("MaxFrame", 6);
            const uint32_t track = add("Core.CutSceneTrack", nullptr, id, CHILD);
            objects[track].m_Values.U32("Type", 1);
            if (!shape.m_bSoundValues)
                return;
            const uint32_t command = add("Core.CsCmd_PlaySound", nullptr, track, CHILD);
            objects[command].m_Values.String("SoundFile", sound).Float("Pitch", fPitch);
        };
        if (shape.m_bHitSound)
            sequence("hit", HIT_SOUND, HIT_PITCH);
        if (shape.m_bWallSound)
            sequence("wall", WALL_SOUND, WALL_PITCH);
    }
    return ObjFileWriter().Cont(objects).Binds(binds).File();
}

void ShooterWorld::SetUp()
{
    m_nSavedCounter = Vozurur::g_nProjectileCounter;
    WalkerWorld::SetUp();
    if (HasFatalFailure())
        return;
    // The scene's set-up leaves the file system without mounts.
    m_pScene.reset(new TestSupport::CurrentSceneScope("customs"));
    m_pStageScene = m_pScene->GetScene();
    ASSERT_NE(m_pStageScene, nullptr);
    Mount();
}

void ShooterWorld::TearDown()
{
    if (m_pStageScene)
        m_pStageScene->SetTiledMap(nullptr, Math::Vector3::UNIT_SCALE);
    m_pStageScene = nullptr;
    m_pScene.reset();
    WalkerWorld::TearDown();
    Vozurur::g_nProjectileCounter = m_nSavedCounter;
}

std::string ShooterWorld::ArrowFileName(const ArrowShape& shape)
{
    const bool parts[] = {shape.m_bCollider, shape.m_bArrow, shape.m_bHitSound, shape.m_bWallSound, shape.m_bSoundValues};
    std::string name = "object/arrow/test-";
    for (bool part : parts)
        name += part ? '1' : '0';
    name += ".obj";
    AddFile(name, ArrowFile(shape));
    return name;
}

std::vector<Core::GameObject*> ShooterWorld::Projectiles() const
{
    std::vector<Core::GameObject*> objects;
    if (Core::Node* const layer = ObjectLayer())
        for (Core::Node* const child : layer->getChildNodes())
            if (Core::GameObject* const object = dynamic_cast<Core::GameObject*>(child))
                if (object->getName().c_str()[0] == '~')
                    objects.push_back(object);
    return objects;
}

std::vector<std::string> ShooterWorld::ProjectileNames() const
{
    std::vector<std::string> names;
    for (const Core::GameObject* object : Projectiles())
        names.push_back(object->getName().c_str());
    return names;
}

Vozurur::Arrow* ShooterWorld::ArrowOf(const Core::GameObject* object)
{
    return object ? dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String("Vozurur.Arrow"), true)) : nullptr;
}

} // namespace WalkerTest
