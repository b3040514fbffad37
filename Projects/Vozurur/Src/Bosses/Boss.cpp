#include "Vozurur/Bosses/voz_Boss.h"

#include <algorithm>
#include <cmath>

#include "Component/cu_Object.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RayCast.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Game/GameTables.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Stage/voz_Projectile.h"

namespace Vozurur {

namespace {

const float PI = 3.14159265f;
const u32 BOSS_STAGE = 6;
const char* const HUD_WINDOW = "game";
const char* const HUD_BAR = "bossblood";
const char* const WIN_MUSIC = "save.mp3";

// Ground the probes count: solid floors and walls, one-way platforms.
bool IsProbeGround(const Phys::PhysicsBody* body)
{
    const u32 nSurface = SurfaceTypeOf(body);
    return nSurface == SURFACE_GROUND || nSurface == SURFACE_ONE_WAY;
}

// The ray from one point to another crosses counted ground.
bool RayFindsGround(Phys::PhysicsDevice& device, const Math::Vector3& from, const Math::Vector3& to)
{
    // The result belongs to the device until its next cast: read at once.
    Phys::RayCast* result = nullptr;
    device.RayCast(from, to, result);
    for (u32 i = 0, n = result ? result->GetHitCount() : 0; i < n; ++i)
        if (IsProbeGround(result->GetHit(i).body))
            return true;
    return false;
}

Phys::Character2D* HeroCharacter()
{
    // Asked every frame: the name is made once.
    static const Utils::String s_Controller("Core.CharacterController2D");
    const Player* const hero = AMode::getInstance()->m_pPlayer;
    const CU::Object* const owner = hero ? hero->getOwner() : nullptr;
    const Core::CharacterController2D* const controller =
        owner ? dynamic_cast<Core::CharacterController2D*>(owner->findComponent(s_Controller, true)) : nullptr;
    return controller ? controller->getCharacter() : nullptr;
}

float UnitScale()
{
    const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    return device ? device->m_fUnitScale : 0.0f;
}

Core::CScene* CurrentScene()
{
    const Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
    return director ? director->GetCurrentScene() : nullptr;
}

// The second half of a boss's death, 2 s after the first: music and gem. It
// keeps nothing of the boss, whose object went with the first half.
class GemStep : public Utils::CFunctionPtr
{
public:
    u64 invoke(u64, u64, u64) override
    {
        SoundMgr::getInstance()->playMusic(Utils::String(WIN_MUSIC));
        AMode::getInstance()->spawnGem();
        return 0;
    }
};

} // namespace

const Utils::String& Boss::DeadState()
{
    static const Utils::String s_Name("dead");
    return s_Name;
}

Boss::Boss(const BossTraits& traits) : m_Traits(traits) {}

Boss::~Boss()
{
    for (BossRecord* record : m_records)
        delete record;
}

Utils::String Boss::getStageKey() const
{
    return Utils::String::Format("s%u%u", m_Traits.m_nNumber - 1, BOSS_STAGE);
}

Core::GameObject* Boss::object() const
{
    return dynamic_cast<Core::GameObject*>(getOwner());
}

// ---- start -----------------------------------------------------------------------

void Boss::start()
{
    if (!findBody())
        return;
    if (!loadRecords())
        return;
    if (!canStart()) {
        for (BossRecord* record : m_records)
            delete record;
        m_records.clear();
        m_pCharacter = nullptr;
        m_pRigidBody = nullptr;
        return;
    }

    Core::CharacterController2D* const controller =
        m_Traits.m_bProbes ? dynamic_cast<Core::CharacterController2D*>(
                                 getOwner()->findComponent(Utils::String("Core.CharacterController2D"), true))
                           : nullptr;
    if (controller) {
        const Core::PhysicsRect box = controller->GetRect();
        const float w = box.right - box.left;
        const float h = box.top - box.bottom;
        m_rcProbe = Core::PhysicsRect(box.left + w / 10.0f, box.bottom + h / 10.0f, box.right - w / 10.0f,
                                      box.top - h / 10.0f);
        m_vProbeReach = Math::Vector2(w / 5.0f, h / 5.0f);
    }

    activate();
    m_nFacing = FACING_LEFT;

    const Core::GameObject* const owner = object();
    const Core::Node* const skinNode = owner ? owner->findNode(Utils::String("boss")) : nullptr;
    m_pSkin = skinNode ? skinNode->getAttachedObject() : nullptr;
    if (!m_pSkin)
        Utils::LogError("Boss%u on [%s]: no figure on the node \"boss\"; it is not animated.", m_Traits.m_nNumber,
                        owner ? owner->getFileName().c_str() : "");

    if (m_Traits.m_LeftCollider)
        m_pAttackL = findCollider(m_Traits.m_LeftCollider);
    if (m_Traits.m_RightCollider)
        m_pAttackR = findCollider(m_Traits.m_RightCollider);

    changeState(buildStates());
    m_nHP = m_records[0]->m_nHP;
    // The bar reads full when the boss appears, not only after the first hit.
    setBar(healthPercent());
}

bool Boss::findBody()
{
    const CU::Object* const owner = getOwner();
    if (m_Traits.m_Body == BossTraits::BODY_CHARACTER) {
        const Core::CharacterController2D* const controller =
            owner ? dynamic_cast<Core::CharacterController2D*>(
                        owner->findComponent(Utils::String("Core.CharacterController2D"), true))
                  : nullptr;
        m_pCharacter = controller ? controller->getCharacter() : nullptr;
    } else {
        const Core::Collider* const collider =
            owner ? dynamic_cast<Core::Collider*>(owner->findComponent(Utils::String("Core.Collider2D"), true))
                  : nullptr;
        m_pRigidBody = collider ? collider->getBody() : nullptr;
    }
    if (m_pCharacter || m_pRigidBody)
        return true;
    Utils::LogError("Boss%u: its object has no %s with a body; the boss stays inert.", m_Traits.m_nNumber,
                    m_Traits.m_Body == BossTraits::BODY_CHARACTER ? "character controller" : "collider");
    return false;
}

bool Boss::loadRecords()
{
    static const Utils::String s_Normal("normal");
    const bool bNormal = GameSettings()->GetBool(s_Normal, true);
    const Utils::String fileName =
        Utils::String::Format(bNormal ? "data/boss%u.dbc" : "data-nm/boss%u.dbc", m_Traits.m_nNumber);
    Utils::DBCFile* const table = LoadGameTable(fileName.c_str());
    if (!table) {
        Utils::LogError("Boss%u: [%s] cannot be read; the boss stays inert.", m_Traits.m_nNumber, fileName.c_str());
        return false;
    }
    // The typed reads would run past a narrow row, and the states read every row they need.
    bool bUsable = true;
    if (table->getFieldCount() < BossRecord::COLUMN_COUNT) {
        Utils::LogError("Boss%u: [%s] has %u columns, %u are needed; the boss stays inert.", m_Traits.m_nNumber,
                        fileName.c_str(), table->getFieldCount(), BossRecord::COLUMN_COUNT);
        bUsable = false;
    } else if (table->getRecordCount() < m_Traits.m_nRows) {
        Utils::LogError("Boss%u: [%s] has %u rows, %u are needed; the boss stays inert.", m_Traits.m_nNumber,
                        fileName.c_str(), table->getRecordCount(), m_Traits.m_nRows);
        bUsable = false;
    }
    if (bUsable) {
        m_records.reserve(table->getRecordCount());
        for (u32 nRow = 0; nRow < table->getRecordCount(); ++nRow)
            m_records.push_back(new BossRecord(BossRecord::FromRow(*table, nRow, m_Traits.m_bRawSpeed)));
    }
    Utils::DBCFile::release(table);
    if (!bUsable) {
        m_pCharacter = nullptr;
        m_pRigidBody = nullptr;
    }
    return bUsable;
}

Phys::RigidBody2D* Boss::findCollider(const char* nodeName)
{
    const Core::GameObject* const owner = object();
    const Core::Node* const node = owner ? owner->findNode(Utils::String(nodeName)) : nullptr;
    const Core::Collider* const collider =
        node ? dynamic_cast<Core::Collider*>(node->findComponent(Utils::String("Core.Collider"), true)) : nullptr;
    Phys::RigidBody2D* const body = collider ? collider->getBody() : nullptr;
    if (!body)
        Utils::LogError("Boss%u on [%s]: no collider body on the node \"%s\"; that side does not strike.",
                        m_Traits.m_nNumber, owner ? owner->getFileName().c_str() : "", nodeName);
    return body;
}

// ---- body, figure, facing -----------------------------------------------------------

Math::Vector3 Boss::bodyPosition() const
{
    if (m_pCharacter)
        return m_pCharacter->GetPosition();
    return m_pRigidBody ? m_pRigidBody->GetPosition() : Math::Vector3::ZERO;
}

Math::Vector3 Boss::bodyVelocity() const
{
    if (m_pCharacter)
        return m_pCharacter->GetLinearVelocity();
    return m_pRigidBody ? m_pRigidBody->GetLinearVelocity() : Math::Vector3::ZERO;
}

void Boss::setBodyVelocity(const Math::Vector3& velocity)
{
    if (m_pCharacter)
        m_pCharacter->SetLinearVelocity(velocity);
    else if (m_pRigidBody)
        m_pRigidBody->SetLinearVelocity(velocity);
}

void Boss::playSkin(const Utils::String& name, bool bLoop)
{
    if (m_pSkin)
        m_pSkin->playAnimation(name, bLoop);
}

void Boss::restartSkin(const Utils::String& name, bool bLoop)
{
    if (m_pSkin)
        m_pSkin->restartAnimation(name, bLoop);
}

void Boss::face(u32 nFacing)
{
    m_nFacing = nFacing;
    const Core::GameObject* const owner = object();
    Core::Node* const turn = owner ? owner->findNode(Utils::String("all")) : nullptr;
    if (!turn)
        return;
    const float fAngle = nFacing == FACING_RIGHT ? 180.0f * PI / 180.0f : 0.0f;
    turn->setOrientation(Math::Quaternion(fAngle, Math::Vector3(0.0f, 1.0f, 0.0f)));
    turn->markTransformDirty();
}

bool Boss::stateTimeIsUp() const
{
    const AState* const state = getCurrentState();
    return state && state->m_fElapsed >= state->m_fDuration;
}

i32 Boss::periodCount(float fCount, const char* what)
{
    // A count past any fight's length (or not a number) is not converted.
    const float MAX_PERIODS = 1000000.0f;
    if (fCount >= 1.0f)
        return i32(std::min(fCount, MAX_PERIODS));
    if (firstReport(FAULT_PERIODS))
        Utils::LogError("Boss%u: a %s of %g in its table counts as one.", m_Traits.m_nNumber, what, double(fCount));
    return 1;
}

float Boss::unitScale()
{
    return UnitScale();
}

Core::Node* Boss::heroNode()
{
    const Player* const hero = AMode::getInstance()->m_pPlayer;
    return hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
}

void Boss::turnToHero()
{
    const Core::Node* const hero = heroNode();
    const Core::Node* const self = object();
    if (!hero || !self)
        return;
    const float fHeroX = hero->getPosition().x;
    const float fOwnX = self->getPosition().x;
    if (fOwnX < fHeroX && m_nFacing == FACING_LEFT)
        faceRight();
    else if (fOwnX > fHeroX && m_nFacing == FACING_RIGHT)
        faceLeft();
}

void Boss::moveBy(const Math::Vector3& velocity, float fFrameTime)
{
    const float fScale = UnitScale();
    if (!m_pRigidBody || !(fScale > 0.0f))
        return;
    const Math::Vector3 position = m_pRigidBody->GetPosition() + velocity * fFrameTime;
    if (Core::GameObject* const owner = object()) {
        owner->setPosition(position / fScale);
        owner->markTransformDirty();
    }
    m_pRigidBody->SetPosition(position);
}

Math::Vector3 Boss::skinCentre() const
{
    if (!m_pSkin) {
        const Core::GameObject* const owner = object();
        return owner ? owner->getPosition() : Math::Vector3::ZERO;
    }
    const Utils::URect<float> rect = m_pSkin->getWorldRect();
    return Math::Vector3((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f, 0.0f);
}

bool Boss::firstReport(u32 nFault)
{
    const u32 nBit = 1u << (nFault & 31u);
    if (m_nReported & nBit)
        return false;
    m_nReported |= nBit;
    return true;
}

Math::Vector3 Boss::aimAtHero(const Math::Vector3& from, float fSpeed) const
{
    Math::Vector3 hero;
    if (!getHeroPosition(hero))
        return Math::Vector3::ZERO;
    return AimAboveHero(from, hero, UnitScale()) * fSpeed;
}

// ---- probes and reach ------------------------------------------------------------------

bool Boss::probeLeft()
{
    return probe(false);
}

bool Boss::probeRight()
{
    return probe(true);
}

bool Boss::probe(bool bRight)
{
    Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
    if (!device || !(m_pCharacter || m_pRigidBody))
        return false;
    const Math::Vector3 p = bodyPosition();
    const float x = p.x + (bRight ? m_rcProbe.right : m_rcProbe.left);
    const float fMid = ((p.y + m_rcProbe.bottom) + (p.y + m_rcProbe.top)) / 2.0f;
    const float fWallEnd = bRight ? x + m_vProbeReach.x : x - m_vProbeReach.x;
    if (RayFindsGround(*device, Math::Vector3(x, fMid, 0.0f), Math::Vector3(fWallEnd, fMid, 0.0f)))
        return false; // a wall
    const float fFeet = p.y + m_rcProbe.bottom;
    return RayFindsGround(*device, Math::Vector3(x, fFeet, 0.0f),
                          Math::Vector3(x, fFeet - 4.0f * m_vProbeReach.y, 0.0f));
}

bool Boss::getHeroPosition(Math::Vector3& position) const
{
    const Phys::Character2D* const hero = HeroCharacter();
    if (!hero)
        return false;
    position = hero->GetPosition();
    return true;
}

bool Boss::heroInReach(float fRange)
{
    const Phys::Character2D* const hero = HeroCharacter();
    const float fScale = UnitScale();
    if (!hero || !(fScale > 0.0f) || !m_pSkin)
        return false;
    const Math::Vector3 boss = bodyPosition() / fScale;
    const Math::Vector3 target = hero->GetPosition() / fScale;
    const float fHeight = std::fabs(m_pSkin->getWorldRect().height());
    const float fDy = target.y - boss.y;
    return std::fabs(fDy) < fHeight / 2.0f && fDy > REACH_BELOW &&
           std::fabs(target.x - boss.x) <= fRange * REACH_UNIT;
}

// ---- damage dealt -------------------------------------------------------------------------

bool Boss::isTouchHarmless() const
{
    return isInState(DeadState());
}

void Boss::touchDamage()
{
    if (m_records.empty() || isTouchHarmless())
        return;
    m_Touching.clear();
    if (m_pCharacter)
        m_pCharacter->GetTouchingBodies(m_Touching);
    else if (m_pRigidBody)
        m_pRigidBody->GetTouchingBodies(m_Touching);
    m_Strike.strike(m_Touching, m_records[0]->m_nDamage);
}

u32 Boss::meleeHit(Phys::RigidBody2D* collider)
{
    if (!collider || m_records.empty())
        return 0;
    m_Touching.clear();
    collider->GetTouchingBodies(m_Touching);
    return m_Strike.strike(m_Touching, m_records[0]->m_nDamage);
}

void Boss::moveColliders()
{
    const float fScale = UnitScale();
    const Core::GameObject* const owner = object();
    if (!owner)
        return;
    const std::pair<Phys::RigidBody2D*, const char*> colliders[] = {{m_pAttackL, m_Traits.m_LeftCollider},
                                                                     {m_pAttackR, m_Traits.m_RightCollider}};
    for (const auto& collider : colliders) {
        if (!collider.first)
            continue;
        if (Core::Node* const node = owner->findNode(Utils::String(collider.second)))
            collider.first->SetPosition(node->getDerivedPosition() * fScale);
    }
}

// ---- projectiles and waypoints -------------------------------------------------------------

Arrow* Boss::shoot(u32 nRow, const Math::Vector3& position, const Math::Vector3& velocity)
{
    const BossRecord* const record = getRecord(nRow);
    const u32 nRowBit = nRow < 32 ? 1u << nRow : 0u;
    if (!record || (m_nFailedShots & nRowBit))
        return nullptr;
    Arrow* const arrow = ShootArrow(record->m_ArrowFile, position, m_records[0]->m_nDamage, velocity);
    // The file will not change during the fight: one log, not one a shot.
    if (!arrow)
        m_nFailedShots |= nRowBit;
    return arrow;
}


bool Boss::findWaypoint(const Utils::String& name, Math::Vector3& position) const
{
    const Core::CScene* const scene = CurrentScene();
    const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
    Core::TiledMapLayer* const layer = map && map->getLayerCount() > AMode::OBJECT_LAYER
                                           ? map->getLayer(AMode::OBJECT_LAYER)
                                           : nullptr;
    const Core::Node* const node = layer ? layer->getRootNode()->getChild(name) : nullptr;
    if (!node)
        return false;
    position = node->getPosition();
    return true;
}

// ---- hits and death ------------------------------------------------------------------------

void Boss::onMessage(Core::Actor::AMsg* message)
{
    const HurtMsg* const hurt = dynamic_cast<const HurtMsg*>(message);
    if (!hurt || hurt->m_nType != HurtMsg::TYPE_HIT || m_nHP == 0 || ignoresHits())
        return;
    if (m_nHP > hurt->m_nDamage)
        takeHit(hurt->m_nDamage);
    else
        die();
}

void Boss::takeHit(u32 nDamage)
{
    m_nHP -= nDamage;
    playHitEffects();
    setBar(healthPercent());
}

float Boss::healthPercent() const
{
    const u32 nMax = m_records.empty() ? 0 : m_records[0]->m_nHP;
    return nMax ? float(m_nHP) / float(nMax) * FULL_BAR : 0.0f;
}

void Boss::playHitEffects()
{
    const BossRecord& first = *m_records[0];
    // Without an audio device there is no pool: the hit is silent.
    if (Ad::AudioPool* const pool = Core::GetAudioPool())
        pool->Play(first.m_HitSound, 1.0f, first.m_fHitSoundPitch);
    const Core::GameObject* const owner = object();
    if (Core::CutScene* const cutScene = owner ? owner->getCutScene() : nullptr)
        cutScene->playAnimation(Utils::String("hit"), false);
}

void Boss::die()
{
    m_nHP = 0;
    setBar(0.0f);
    startDeadSequence(makeDeathCallback());
    recordWin();
}

void Boss::startDeadSequence(Utils::CFuncPtrWrapper* handler)
{
    changeState(DeadState());
    const Core::GameObject* const owner = object();
    Core::CutScene* const cutScene = owner ? owner->getCutScene() : nullptr;
    Core::Animation* const sequence = cutScene ? cutScene->getAnimation(DeadState()) : nullptr;
    if (!sequence) {
        // Nothing would ever end: the death goes on at the end of the frame.
        Utils::LogError("Boss%u on [%s]: no cutscene sequence \"dead\"; its death goes on without it.",
                        m_Traits.m_nNumber, owner ? owner->getFileName().c_str() : "");
        Core::HandlersMgr::getInstance()->Queue(handler, true);
        return;
    }
    cutScene->playAnimation(DeadState(), false);
    sequence->setCompletionHandler(handler);
}

void Boss::recordWin()
{
    Utils::Settings* const settings = GameSettings();
    const Utils::String key = getStageKey();
    if (settings->GetUInt(key, 0) == 1) {
        if (m_Traits.m_bSetsFirstWin)
            LevelTable::getInstance()->m_bFirstBossWin = true;
        const bool bNormal = settings->GetBool(Utils::String("normal"), true);
        const u32 n = m_Traits.m_nNumber;
        Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String::Format(bNormal ? "boss%u" : "nm-boss%u", n),
                                                   Utils::String::Format("boss%u-win", n));
    }
    settings->SetInt64(key, 2);
    settings->Save();
    onWinRecorded();
}

float Boss::s_fBarShown = Boss::FULL_BAR;

Core::ProgressTimer* Boss::findBar() const
{
    // The boss stage's display has the bar; elsewhere (a test arena, a
    // display that failed to load) the bar step is skipped. Looked up every
    // frame: the names are made once.
    static const Utils::String s_Window(HUD_WINDOW);
    static const Utils::String s_Bar(HUD_BAR);
    const Core::CScene* const scene = CurrentScene();
    const Core::FuiWindow* const window = scene ? scene->FindWindow(s_Window) : nullptr;
    const Core::Node* const control = window ? window->GetControl(s_Bar) : nullptr;
    return control ? dynamic_cast<Core::ProgressTimer*>(control->getAttachedObject()) : nullptr;
}

void Boss::setBar(float fPercent)
{
    s_fBarShown = std::min(std::max(fPercent, 0.0f), FULL_BAR);
    if (Core::ProgressTimer* const bar = findBar())
        bar->setProgress(fPercent);
}

void Boss::keepBar()
{
    // The display is made anew from its file each time the pause window
    // closes: the bar is given back the value it showed.
    Core::ProgressTimer* const bar = findBar();
    if (bar && bar->getProgress() != s_fBarShown)
        bar->setProgress(s_fBarShown);
}

float Boss::getBar() const
{
    const Core::ProgressTimer* const bar = findBar();
    return bar ? bar->getProgress() : -1.0f;
}

void Boss::scheduleGemStep()
{
    Core::TriggerMgr::getInstance()->AddTrigger(new Utils::CFuncPtrWrapper(new GemStep()), ANY_TRIGGER, GEM_DELAY);
}

u64 Boss::onDeadSequenceEnd(u64, u64, u64)
{
    const Core::Node* const node = object();
    const Math::Vector3 position = node ? node->getPosition() : Math::Vector3::ZERO;
    destroyOwnerLater();
    AMode* const mode = AMode::getInstance();
    mode->spawnDrops(position);
    if (!m_records.empty()) {
        mode->spawnDeathEffect(*m_records[0], position);
        HeroData::getInstance()->addExp(m_records[0]->m_nExp);
    }
    scheduleGemStep();
    return 0;
}

} // namespace Vozurur
