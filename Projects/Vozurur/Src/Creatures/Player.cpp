#include "Vozurur/Creatures/voz_Player.h"

#include <algorithm>
#include <cmath>

#include "Component/cu_ComponentService.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_Collider.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/Tweens/core_DelayAnim.h"
#include "Engine/Scene/Tweens/core_ShakeAnim.h"
#include "Engine/Timer/core_Trigger.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Creatures/voz_ViewFraming.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"
#include "Vozurur/Stage/voz_Sign.h"
#include "Vozurur/Windows/voz_wd_customs_game.h"

namespace Vozurur {

namespace {

// Names looked up every frame, made once.
const Utils::String STATE_IDLE("idle");
const Utils::String STATE_RUN("run");
const Utils::String STATE_JUMP("jump");
const Utils::String STATE_ATTACK("attack");
const Utils::String STATE_STOP("stop");
const Utils::String STATE_DEAD("dead");
const Utils::String CLASS_ITEM("Vozurur.Item");
const Utils::String CLASS_CHOP("Vozurur.Chop");
const Utils::String CLASS_SIGN("Vozurur.Sign");
const Utils::String CLASS_MOVING("Vozurur.Moving");
const Utils::String CLASS_PLAYER("Vozurur.Player");
const Utils::String HIDDEN_COVER("#hidden");
const Utils::String STAGE_SCENE("customs");

// Runs an animation the caller keeps from its start: restarted in place when it
// runs on the holder already, else run with a reference of the run's own (an
// auto-release animation's stop releases one), so the caller's stays.
void RunFromStart(Core::Animatable& holder, Core::Animation& animation)
{
    animation.reset();
    const Core::Animatable::RunningSet& running = holder.getRunningAnimations();
    if (std::find(running.begin(), running.end(), &animation) == running.end())
        animation.AddRef();
    holder.runAnimation(&animation);
}

const float DEGREES_TO_RADIANS = 0.017453292f;
const float WEAPON_SPEED_STEP = 2.0f / 49.0f;
const u32 GEM_TYPE = ThingRecord::TYPE_GEM;

// Bits of the missing parts logged once.
enum Missing : u32
{
    MISSING_BODY = 1u << 0,
    MISSING_WEAPON = 1u << 1,
    MISSING_ALL = 1u << 2,
    MISSING_ATTACK_BODIES = 1u << 3,
    MISSING_CUTSCENE = 1u << 4,
    MISSING_MARKERS = 1u << 5,
    MISSING_EFFECT_NODE = 1u << 6,
    MISSING_TABLE = 1u << 7,
    MISSING_VIEW = 1u << 8,
    MISSING_WEAPON_ROW = 1u << 9,
    MISSING_GEM_PARTS = 1u << 10,
};

Core::ISceneDirector* Director()
{
    return Core::__PTR_GLOBAL->pDirector;
}

Core::CScene* CurrentScene()
{
    Core::ISceneDirector* const director = Director();
    return director ? director->GetCurrentScene() : nullptr;
}

Core::TiledMap* CurrentMap()
{
    Core::CScene* const scene = CurrentScene();
    return scene ? scene->GetTiledMap() : nullptr;
}

Core::Root* Root()
{
    return Core::__PTR_GLOBAL->pRoot;
}

Core::EventManager* InputDevice()
{
    Core::Root* const root = Root();
    return root ? root->pInputDevice : nullptr;
}

Phys::PhysicsDevice* PhysicsDevice()
{
    Core::Root* const root = Root();
    return root ? root->pPhysicsDevice : nullptr;
}

// The actor a body carries, or null.
Core::Actor* ActorOf(const Phys::PhysicsBody* body)
{
    return body ? static_cast<Core::Actor*>(body->GetUserData()) : nullptr;
}

// The first component of the node that is a kind of the class.
CU::Component* FindKindOf(const Core::Node* node, const char* className)
{
    return node ? node->findComponent(Utils::String(className), true) : nullptr;
}

Phys::RigidBody2D* ColliderBodyOf(const Core::Node* node)
{
    const Core::Collider* const collider = dynamic_cast<Core::Collider*>(FindKindOf(node, "Core.Collider"));
    return collider ? collider->getBody() : nullptr;
}

Math::Quaternion TurnedAboutY(float fDegrees)
{
    return Math::Quaternion(fDegrees * DEGREES_TO_RADIANS, Math::Vector3(0.0f, 1.0f, 0.0f));
}

// "normal" read anew for every event, as the difficulty may change between them.
bool IsNormal()
{
    const Utils::Settings* const settings = Core::__PTR_GLOBAL->pSettings;
    return settings ? settings->GetBool(Utils::String("normal"), true) : true;
}

Utils::String StageParameter()
{
    const LevelTable* const levels = LevelTable::getInstance();
    return Utils::String::Format("stg%d-%d", levels->m_nChapter + 1, levels->m_nStage + 1);
}

// The stage's hazard damage; a negative table value hurts by nothing rather than wrapping round.
u32 HazardDamage()
{
    const i32 nDamage = LevelTable::getInstance()->getColumn9();
    return nDamage > 0 ? u32(nDamage) : 0u;
}

void LogEvent(const Utils::String& name, const Utils::String& parameter)
{
    Aux::AnalyticsMgr::getInstance()->LogEvent(name, parameter);
}

} // namespace

// ---- callbacks bound to the hero's life ---------------------------------------

class Player::Life : public Utils::RefCount
{
public:
    explicit Life(Player* hero) : m_pHero(hero) {}
    Player* m_pHero; // null once the hero is gone
};

class Player::Call : public Utils::CFunctionPtr
{
public:
    Call(Life* life, Method method) : m_pLife(life), m_pMethod(method) { m_pLife->AddRef(); }
    ~Call() override { m_pLife->Release(); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // The wrapper hands its user value over as the third argument.
    u64 invoke(u64, u64, u64 nUserValue) override
    {
        if (Player* const hero = m_pLife->m_pHero)
            (hero->*m_pMethod)(nUserValue);
        return 0;
    }

private:
    Life* m_pLife;
    Method m_pMethod;
};

Utils::CFuncPtrWrapper* Player::makeCall(Method method, u64 nUserValue)
{
    return new Utils::CFuncPtrWrapper(new Call(m_pLife, method), nUserValue);
}

// ---- life ------------------------------------------------------------------------

Player* Player::Create()
{
    return new Player();
}

Player::Player() : m_pLife(new Life(this))
{
    setClass(Utils::String(CLASS_NAME));
    // Room for all the bodies a swing or a step may touch at once.
    const size_t TOUCH_ROOM = 16;
    m_Touching.reserve(TOUCH_ROOM);
    m_SwingBodies.reserve(TOUCH_ROOM);
}

Player::~Player()
{
    AMode* const mode = AMode::getInstance();
    if (mode->m_pPlayer == this)
        mode->m_pPlayer = nullptr;
    Utils::SafeRelease(m_pShakeNode);
    Utils::SafeRelease(m_pProtection);
    Utils::SafeRelease(m_pCriticalShake);
    // A victory step still waiting would reach a stage that is gone.
    if (m_pVictoryCall && m_pVictoryCall->GetRefCount() > 1 && m_pVictoryTrigger)
        Core::TriggerMgr::getInstance()->RemoveTrigger(m_pVictoryTrigger);
    m_pVictoryTrigger = nullptr;
    Utils::SafeRelease(m_pVictoryCall);
    m_pLife->m_pHero = nullptr;
    m_pLife->Release();
    if (Core::EventManager* const input = InputDevice())
        input->UnregisterListener(this);
}

void Player::reportMissing(u32 nBit, const char* what)
{
    if (m_nMissingReported & nBit)
        return;
    m_nMissingReported |= nBit;
    Utils::LogError("Player: %s not found; the step is skipped.", what);
}

Core::Node* Player::findNode(const char* name) const
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(getOwner());
    return object ? object->findNode(Utils::String(name)) : nullptr;
}

void Player::start()
{
    CU::Object* const owner = getOwner();
    if (owner) {
        if (Core::CharacterController2D* const controller = dynamic_cast<Core::CharacterController2D*>(
                owner->findComponent(Utils::String("Core.CharacterController2D"), true)))
            m_pCharacter = controller->getCharacter();
    }
    if (!m_pCharacter)
        return; // not a hero that can move: inert

    if (Core::Node* const hero = findNode("hero"))
        m_pBody = hero->getAttachedObject();
    if (!m_pBody)
        reportMissing(MISSING_BODY, "node \"hero\" with its body");
    if (Core::Node* const weapon = findNode("weapon"))
        m_pWeapon = dynamic_cast<Core::Sprite*>(weapon->getAttachedObject());
    if (!m_pWeapon)
        reportMissing(MISSING_WEAPON, "node \"weapon\" with its sprite");
    faceRight(true);
    m_pAttackLeft = ColliderBodyOf(findNode("attackL"));
    m_pAttackRight = ColliderBodyOf(findNode("attackR"));
    if (!m_pAttackLeft || !m_pAttackRight)
        reportMissing(MISSING_ATTACK_BODIES, "collider body on \"attackL\" or \"attackR\"");
    m_pHeroData = HeroData::getInstance();

    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(owner);
    Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr;
    Core::Animation* const indoor = cutScene ? cutScene->getAnimation(Utils::String("indoor")) : nullptr;
    if (indoor)
        indoor->setCompletionHandler(makeCall(&Player::onIndoorDone));
    else
        reportMissing(MISSING_CUTSCENE, "cutscene sequence \"indoor\"");

    addState(STATE_IDLE, new AState(callback(&Player::onIdlePeriod), callback(&Player::onIdleTick), 1.0f));
    addState(STATE_RUN, new AState(callback(&Player::onRunPeriod), callback(&Player::onRunTick), 1.0f));
    addState(STATE_JUMP, new AState(callback(&Player::onJumpPeriod), callback(&Player::onJumpTick), 1.0f));
    AState* const attackState = new AState(callback(&Player::onAttackPeriod), callback(&Player::onAttackTick), 0.9f);
    attackState->setEvent(callback(&Player::onAttackHit), 0.6f);
    addState(STATE_ATTACK, attackState);
    addState(STATE_STOP, new AState(nullptr, nullptr, 0.9f));
    addState(STATE_DEAD, new AState(nullptr, nullptr, 1.0f));
    changeState(STATE_IDLE);

    Utils::DBCFile* const defaults = Utils::DBCFile::create(Utils::String("data/default.dbc"));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (fileSystem && defaults->load(fileSystem) && defaults->getRecordCount() > 0 && defaults->getFieldCount() > 2) {
        const Utils::DBCFile::Record row = defaults->getRecord(0);
        m_fJumpSpeed = row.getFloat(1);
        m_fJumpHoldTime = row.getFloat(2);
    } else {
        reportMissing(MISSING_TABLE, "row 0 of \"data/default.dbc\" (jump speed and hold time)");
    }
    Utils::DBCFile::release(defaults);

    activate();
    if (Core::EventManager* const input = InputDevice())
        input->RegisterListener(this);
    AMode::getInstance()->m_pPlayer = this;
    m_bVulnerable = 1;
    m_bLocked = 0;
    m_bEnteringDoor = 0;
    m_nEffectCounter = 0;

    setWeaponFile();
    applyWeaponSpeed();
    readCameraMarkers();

    m_pShakeNode = Core::Node::create(nullptr, Utils::String("shake"));
    setContactCallback(m_pCharacter->GetRigidBody(), callback(&Player::onContact));
}

void Player::setWeaponFile()
{
    const i32 nRow = i32(m_pHeroData->m_Equipment[HeroData::SLOT_WEAPON]) - 1;
    if (nRow < 0 || !m_pWeapon)
        return; // no weapon worn: the sprite keeps its file
    Utils::DBCFile* const shop = Utils::DBCFile::create(Utils::String("data/shop.dbc"));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    if (fileSystem && shop->load(fileSystem) && u32(nRow) < shop->getRecordCount() && shop->getFieldCount() > 4)
        m_pWeapon->setFileName(shop->getRecord(u32(nRow)).getString(4));
    else
        reportMissing(MISSING_WEAPON_ROW, "weapon row of \"data/shop.dbc\"");
    Utils::DBCFile::release(shop);
}

void Player::readCameraMarkers()
{
    m_bCameraBounded = false;
    const Core::TiledMap* const map = CurrentMap();
    const Core::TiledMapLayer* const layer = map ? map->getLayer(AMode::OBJECT_LAYER) : nullptr;
    const Core::Node* const root = layer ? layer->getRootNode() : nullptr;
    const Core::Node* const leftDown = root ? root->getChild(Utils::String("screen-leftdown")) : nullptr;
    const Core::Node* const rightUp = root ? root->getChild(Utils::String("screen-rightup")) : nullptr;
    if (!leftDown || !rightUp) {
        reportMissing(MISSING_MARKERS, "camera marker \"screen-leftdown\" or \"screen-rightup\" (camera unbounded)");
        return;
    }
    m_fCameraLeft = leftDown->getPosition().x;
    m_fCameraBottom = leftDown->getPosition().y;
    m_fCameraRight = rightUp->getPosition().x;
    m_fCameraTop = rightUp->getPosition().y;
    m_bCameraBounded = true;
}

// ---- input -------------------------------------------------------------------------

bool Player::isHeld(u32 nKey, bool bPadFlag) const
{
    const Core::EventManager* const input = InputDevice();
    return (input && input->IsKeyDown(nKey)) || bPadFlag;
}

bool Player::isLeftHeld() const
{
    return isHeld(KEY_LEFT, PadState::getInstance()->m_bLeft);
}

bool Player::isRightHeld() const
{
    return isHeld(KEY_RIGHT, PadState::getInstance()->m_bRight);
}

bool Player::isJumpHeld() const
{
    return isHeld(KEY_JUMP, PadState::getInstance()->m_bJump);
}

bool Player::isAttackHeld() const
{
    return isHeld(KEY_ATTACK, PadState::getInstance()->m_bAttack);
}

bool Player::isInputEnabled() const
{
    const Core::EventManager* const input = InputDevice();
    return input && input->IsEnabled();
}

bool Player::isInAir() const
{
    return m_pCharacter && m_pCharacter->IsInAir();
}

void Player::OnEvent(Base::EventArgs* args)
{
    if (m_bLocked || !args || !m_pHeroData || m_pHeroData->m_nCurrentHP == 0 || args->m_nKind != Base::EVENT_KEY)
        return;
    const Core::KeyEventArgs* const key = static_cast<Core::KeyEventArgs*>(args);
    if (key->m_nAction != Core::KeyEventArgs::ACTION_PRESSED)
        return;
    if (key->m_nKey == KEY_ATTACK)
        changeState(STATE_ATTACK);
    else if (key->m_nKey == KEY_JUMP)
        startJump();
}

void Player::attack()
{
    if (!m_bLocked)
        changeState(STATE_ATTACK);
}

void Player::jump()
{
    if (!m_bLocked)
        startJump();
}

void Player::startJump()
{
    if (!m_pCharacter || isInState(STATE_JUMP) || isInAir())
        return;
    m_fJumpTimer = 0.0;
    Math::Vector3 velocity = m_pCharacter->GetLinearVelocity();
    velocity.y = m_fJumpSpeed;
    if (isInState(STATE_ATTACK))
        velocity.y = m_fJumpSpeed * ATTACK_JUMP_FACTOR;
    else
        changeState(STATE_JUMP);
    m_pCharacter->SetLinearVelocity(velocity);
    if (isInState(STATE_JUMP) && isJumpHeld())
        m_pCharacter->HoldRise(m_fJumpSpeed, m_fJumpHoldTime);
}

// ---- states ------------------------------------------------------------------------

void Player::playBoth(const char* bodyAnim, const char* weaponAnim, bool bLoop)
{
    if (m_pBody)
        m_pBody->playAnimation(Utils::String(bodyAnim), bLoop);
    if (m_pWeapon)
        m_pWeapon->playAnimation(Utils::String(weaponAnim), bLoop);
}

void Player::restartBoth(const char* bodyAnim, const char* weaponAnim, bool bLoop)
{
    if (m_pBody)
        m_pBody->restartAnimation(Utils::String(bodyAnim), bLoop);
    if (m_pWeapon)
        m_pWeapon->restartAnimation(Utils::String(weaponAnim), bLoop);
}

void Player::playSequence(const char* name)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(getOwner());
    if (Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr)
        cutScene->playAnimation(Utils::String(name), false);
}

void Player::onIdlePeriod(bool)
{
    if (m_pHeroData->m_nCurrentHP != 0 && !m_bEnteringDoor)
        playBoth("stay", "stay", true);
}

void Player::onIdleTick(float)
{
    if (!isInputEnabled() || m_bLocked)
        return;
    if (isAttackHeld())
        changeState(STATE_ATTACK);
    if (isLeftHeld() || isRightHeld())
        changeState(STATE_RUN);
}

void Player::onRunPeriod(bool)
{
    if (isLeftHeld() || isRightHeld())
        playBoth("walk", "walk", true);
}

void Player::onRunTick(float)
{
    if (!isLeftHeld() && !isRightHeld())
        changeState(STATE_IDLE);
}

void Player::onJumpPeriod(bool)
{
    playBoth("jump", "jump", true);
    m_fJumpTimer = 0.0;
    static const Utils::String s_Sound("sound/hero-jump.ogg"); // kept: longer than a string's own buffer
    SoundMgr::getInstance()->playSound(s_Sound, 1.0f, 1.0f);
}

void Player::onJumpTick(float fFrameTime)
{
    m_fJumpTimer += f64(fFrameTime);
    Math::Vector3 velocity = m_pCharacter->GetLinearVelocity();
    if (velocity.y > 0.0f) {
        if (isJumpHeld() && m_fJumpTimer <= f64(m_fJumpHoldTime))
            velocity.y = m_fJumpSpeed;
        else
            m_pCharacter->ReleaseRise(); // the physics steps of a long frame hold it no further
        m_pCharacter->SetLinearVelocity(velocity);
        return;
    }
    if (isLeftHeld() || isRightHeld())
        changeState(STATE_RUN);
    else if (isAttackHeld())
        changeState(STATE_ATTACK);
    else
        changeState(STATE_IDLE);
}

void Player::onAttackTick(float)
{
    const AState* const state = getCurrentState();
    if (state && state->m_fElapsed >= state->m_fDuration && !isAttackHeld())
        changeState(STATE_IDLE);
}

// ---- the frame ---------------------------------------------------------------------

void Player::update(float)
{
    followCamera();
    // A jump's rise is held only while the hero is in "jump".
    if (m_pCharacter && !isInState(STATE_JUMP))
        m_pCharacter->ReleaseRise();
    if (m_bLocked)
        return;
    updateMovement();
    pickUpAndHurt();
}

void Player::followCamera()
{
    Core::TiledMap* const map = CurrentMap();
    Core::Camera* const camera = map ? map->getCamera() : nullptr;
    const Core::Node* const owner = dynamic_cast<Core::Node*>(getOwner());
    if (!camera || !owner)
        return;
    const Core::RenderSystem* const system = Core::__PTR_GLOBAL->pCurrentRenderSystem;
    const Core::FViewSettings* const view = system ? system->GetViewSettings() : nullptr;
    if (!view) {
        reportMissing(MISSING_VIEW, "render system view to follow with the camera");
        return;
    }
    const i32 nHalfWidth = view->GetSize().width / 2;
    const i32 nHalfHeight = view->GetSize().height / 2;
    const float fZoom = camera->getOrthoZoom();
    const float ex = float(nHalfWidth) * fZoom;
    const float ey = float(nHalfHeight) * fZoom;
    const float px = owner->getPosition().x;
    const float py = owner->getPosition().y;

    float cx = px - ex;
    if (m_bCameraBounded) {
        // The left edge wins, so a level narrower than the view stays at its left.
        if (cx < m_fCameraLeft)
            cx = m_fCameraLeft;
        else if (px + ex > m_fCameraRight)
            cx = m_fCameraRight - 2.0f * ex;
    }
    // Up and down the displays' strip and pad frame the view (ViewFraming.h).
    const float cy = ViewFraming::Bottom(py, figureTop(py), 2.0f * ey, m_bCameraBounded, m_fCameraBottom, m_fCameraTop);
    const Math::Vector3 shake = m_pShakeNode ? m_pShakeNode->getPosition() : Math::Vector3::ZERO;
    const float z0 = camera->getPosition().z;
    camera->setPosition(Math::Vector3(cx + shake.x, cy + shake.y, z0 + shake.z));
    camera->markTransformDirty();
}

float Player::figureTop(float fFeet) const
{
    // The sword held up reaches above the body.
    float fTop = fFeet;
    for (Core::Entity* const figure : {m_pBody, static_cast<Core::Entity*>(m_pWeapon)})
        if (figure)
            fTop = std::max(fTop, figure->getWorldRect().bottom); // a world rectangle's bottom is its highest y
    return fTop;
}

void Player::faceRight(bool bRight)
{
    Core::Node* const all = findNode("all");
    if (!all) {
        reportMissing(MISSING_ALL, "node \"all\"");
        return;
    }
    // Modelled facing left: turned half round it faces right.
    all->setOrientation(TurnedAboutY(bRight ? 180.0f : 0.0f));
    all->markTransformDirty();
}

void Player::updateMovement()
{
    const Math::Vector3 velocity = m_pCharacter->GetLinearVelocity();
    float vx = 0.0f;
    if (isInState(STATE_ATTACK)) {
        if (isLeftHeld())
            vx = -WALK_SPEED;
        else if (isRightHeld())
            vx = WALK_SPEED;
        if (!isInAir()) {
            const AState* const state = getCurrentState();
            vx = state->m_fElapsed <= GROUND_SWING_STILL ? 0.0f : vx * GROUND_SWING_FACTOR;
        }
    } else if (isLeftHeld()) {
        faceRight(false);
        vx = -WALK_SPEED;
        m_nFacing = 0;
    } else if (isRightHeld()) {
        faceRight(true);
        vx = WALK_SPEED;
        m_nFacing = 1;
    }
    if (m_pHeroData->m_nCurrentHP == 0)
        vx = 0.0f;

    if (isInputEnabled()) {
        m_Touching.clear();
        m_pCharacter->GetTouchingBodies(m_Touching);
        for (Phys::PhysicsBody* body : m_Touching)
            if (SurfaceTypeOf(body) == SURFACE_SLOW)
                vx *= SLOW_GROUND_FACTOR;
        m_pCharacter->SetLinearVelocity(Math::Vector3(vx, velocity.y, velocity.z));
    }

    if (const Phys::PhysicsDevice* const device = PhysicsDevice()) {
        const float fScale = device->m_fUnitScale;
        if (Core::Node* const left = findNode("attackL"); left && m_pAttackLeft) {
            left->updateDerivedTransform();
            m_pAttackLeft->SetPosition(left->getDerivedPosition() * fScale);
        }
        if (Core::Node* const right = findNode("attackR"); right && m_pAttackRight) {
            right->updateDerivedTransform();
            m_pAttackRight->SetPosition(right->getDerivedPosition() * fScale);
        }
    }
    openStageDoor();
}

void Player::openStageDoor()
{
    Core::GameObject* const door = AMode::getInstance()->m_pDoor;
    if (!m_pHeroData->m_bHasKey || !door || m_bDoorOpened || !m_pBody)
        return;
    const Math::Vector3& hero = m_pBody->getWorldPosition();
    const Math::Vector3& at = door->getPosition();
    if (std::fabs(hero.x - at.x) >= DOOR_REACH_X)
        return;
    const float fDy = hero.y - at.y;
    // Truncated toward zero: 35.9 still counts as 35.
    if (std::fabs(fDy) >= float(DOOR_REACH_Y + 1))
        return;
    m_bDoorOpened = 1;
    if (Core::CutScene* const cutScene = door->getCutScene())
        cutScene->playAnimation(Utils::String("open"), false);
}

void Player::pickUpAndHurt()
{
    bool bHidden = false;
    m_Touching.clear();
    m_pCharacter->GetTouchingBodies(m_Touching);
    for (Phys::PhysicsBody* body : m_Touching) {
        Core::Actor* const actor = ActorOf(body);
        if (!actor) {
            // Each body of the level answers for every hazard touched.
            for (Phys::PhysicsBody* other : m_Touching) {
                const u32 nSurface = SurfaceTypeOf(other);
                if (nSurface == SURFACE_HAZARD)
                    postMessage(this, new HurtMsg(HurtMsg::TYPE_HIT, HazardDamage()));
                else if (nSurface == SURFACE_HIDDEN_ROOM)
                    bHidden = true;
            }
        } else if (actor->isClass(CLASS_ITEM)) {
            if (Item* const item = dynamic_cast<Item*>(actor))
                pickUp(item);
        }
    }
    updateHiddenRoom(bHidden);
}

void Player::pickUp(Item* item)
{
    const ThingRecord* const record = item->m_pRecord;
    Core::GameObject* const object = dynamic_cast<Core::GameObject*>(item->getOwner());
    // A thing picked up earlier in the frame is parked already: it gives nothing again.
    if (!record || (object && ParkedObjects::IsParked(*object)))
        return;
    const u32 nType = record->m_nType;
    if (nType != ThingRecord::TYPE_CHEST && nType != ThingRecord::TYPE_BREAKABLE && nType != GEM_TYPE)
        SoundMgr::getInstance()->playSound(record->m_Sound, 1.0f, 1.0f);
    const Utils::String& effect = PickUpEffectOf(*record);
    if (!effect.empty())
        showEffect(effect);

    HeroData* const data = m_pHeroData;
    switch (nType) {
    case ThingRecord::TYPE_KEY:
        data->setHasKey(true);
        break;
    case 100: // healing
        data->restoreHP();
        data->tellCurrentHP();
        break;
    case 101: case 102: case 103: case 104: // gold
    case 107: case 108: case 109: case 110: case 111: case 112: case 113:
        data->setGolds(data->m_nGolds + record->m_nValue);
        break;
    case ThingRecord::TYPE_STAR:
        ++data->m_nStageStars;
        break;
    case 106: // experience: a fifth of what the level needs
        data->addExp(data->currentRow().m_nExpToNext / 5);
        break;
    case 114: // revive coin
        data->setReliveCoin(data->m_nReliveCoins + 1);
        break;
    case GEM_TYPE:
        takeGem(item);
        return;
    default:
        return;
    }
    // Kept for the next drop of its file.
    if (!object || !ParkedObjects::Park(*object))
        item->destroyOwnerLater();
}

void Player::updateHiddenRoom(bool bHidden)
{
    const Core::TiledMap* const map = CurrentMap();
    if (!map || map->getLayerCount() < 3)
        return;
    const Core::Node* const root = map->getLayer(2)->getRootNode();
    Core::Node* const cover = root ? root->getChild(HIDDEN_COVER) : nullptr;
    if (!cover)
        return;
    if (bHidden && cover->isVisible()) {
        static const Utils::String s_Sound("sound/intoroom.ogg"); // kept: longer than a string's own buffer
        SoundMgr::getInstance()->playSound(s_Sound, 1.0f, 1.0f);
        cover->setVisible(false);
    } else if (!bHidden && !cover->isVisible()) {
        cover->setVisible(true);
    }
}

// ---- swings ------------------------------------------------------------------------

void Player::onAttackPeriod(bool)
{
    Phys::RigidBody2D* const attackBody = m_nFacing == 1 ? m_pAttackRight : m_pAttackLeft;
    m_SwingBodies.clear();
    if (attackBody)
        attackBody->GetTouchingBodies(m_SwingBodies);
    for (Phys::PhysicsBody* body : m_SwingBodies) {
        const u32 nSurface = SurfaceTypeOf(body);
        if (nSurface == SURFACE_SHOP_DOOR) {
            m_pHeroData->notify(HeroData::DOOR_SHOP);
            changeState(STATE_IDLE);
            return;
        }
        if (nSurface == SURFACE_HEAL_DOOR && m_pHeroData->m_nCurrentHP != m_pHeroData->m_nMaxHP) {
            m_pHeroData->notify(HeroData::DOOR_HEAL);
            changeState(STATE_IDLE);
            return;
        }
    }

    m_SwingBodies.clear();
    m_pCharacter->GetTouchingBodies(m_SwingBodies);
    for (Phys::PhysicsBody* body : m_SwingBodies) {
        if (SurfaceTypeOf(body) != SURFACE_EXIT_DOOR)
            continue;
        const Core::CScene* const scene = CurrentScene();
        const bool bInStage = scene && scene->GetName() == STAGE_SCENE;
        if (bInStage && !m_pHeroData->m_bHasKey)
            continue; // a stage's door needs the key
        static const Utils::String s_Sound("sound/heroin.ogg"); // kept: longer than a string's own buffer
        SoundMgr::getInstance()->playSound(s_Sound, 1.0f, 1.0f);
        m_bLocked = 1;
        m_bEnteringDoor = 1;
        changeState(STATE_IDLE);
        playSequence("indoor");
        m_pCharacter->SetLinearVelocity(Math::Vector3::ZERO);
        return;
    }

    const f64 fNow = Root() ? Root()->fAbsoluteTime : 0.0;
    if (fNow - m_fLastSwingTime > COMBO_WINDOW)
        m_nComboCount = 1;
    else
        ++m_nComboCount;
    SoundMgr* const sounds = SoundMgr::getInstance();
    const float fPitch = m_pHeroData->m_fWeaponSoundPitch;
    if (m_nComboCount == 3) {
        sounds->playSound(m_pHeroData->m_WeaponSound, 1.0f, fPitch * 1.1f);
        restartBoth("act2", "act1", false);
        m_nComboCount = 0;
    } else {
        restartBoth("act", "act", false);
        sounds->playSound(m_pHeroData->m_WeaponSound, 1.0f, fPitch * (m_nComboCount == 1 ? 0.9f : 1.0f));
    }
    m_fLastSwingTime = fNow;
}

void Player::onAttackHit()
{
    Phys::RigidBody2D* const attackBody = m_nFacing == 1 ? m_pAttackRight : m_pAttackLeft;
    m_SwingBodies.clear();
    if (attackBody)
        attackBody->GetTouchingBodies(m_SwingBodies);
    for (Phys::PhysicsBody* body : m_SwingBodies) {
        Core::Actor* const target = ActorOf(body);
        if (!target || target->isClass(CLASS_PLAYER))
            continue;
        const i32 nRoll = Utils::Random::RangeInt(0, 99);
        if (nRoll >= i32(m_pHeroData->m_nCritical)) {
            postMessage(target, new HurtMsg(HurtMsg::TYPE_HIT, m_pHeroData->m_nDamage));
            continue;
        }
        const bool bStill = target->isClass(CLASS_ITEM) || target->isClass(CLASS_CHOP) ||
                            target->isClass(CLASS_SIGN) || target->isClass(CLASS_MOVING);
        if (!bStill && m_pShakeNode) {
            if (!m_pCriticalShake)
                m_pCriticalShake = Core::ShakeAnim::create(Math::Vector3(3.0f, 3.0f, 0.0f), true, 0, 0.4f);
            RunFromStart(*m_pShakeNode, *m_pCriticalShake);
        }
        postMessage(target, new HurtMsg(HurtMsg::TYPE_HIT, m_pHeroData->m_nDamage * 2u));
    }
}

void Player::applyWeaponSpeed()
{
    if (!m_pHeroData)
        return;
    const float fFactor = 1.0f + float(m_pHeroData->m_nWeaponSpeed - 1) * WEAPON_SPEED_STEP;
    const auto setSpeed = [fFactor](Core::Animatable* target, const char* name) {
        if (Core::Animation* const animation = target ? target->getAnimation(Utils::String(name)) : nullptr)
            animation->setSpeed(fFactor);
    };
    setSpeed(m_pBody, "act");
    setSpeed(m_pBody, "act2");
    setSpeed(m_pWeapon, "act");
    setSpeed(m_pWeapon, "act1");
    if (m_pBody)
        m_pBody->resetAnimations();
    if (m_pWeapon)
        m_pWeapon->resetAnimations();
    restartBoth("stay", "stay", false);
    if (AState* const attackState = getState(STATE_ATTACK))
        attackState->m_fSpeed = fFactor;
}

// ---- damage, death, revival --------------------------------------------------------

void Player::onMessage(Core::Actor::AMsg* message)
{
    const HurtMsg* const hurt = dynamic_cast<HurtMsg*>(message);
    if (!hurt || hurt->m_nType != HurtMsg::TYPE_HIT || !m_pHeroData)
        return;
    if (!m_bVulnerable || m_pHeroData->m_nCurrentHP == 0 || m_bEnteringDoor)
        return;
    const u32 nHP = m_pHeroData->m_nCurrentHP;
    if (nHP <= hurt->m_nDamage) {
        die();
        return;
    }
    m_pHeroData->setCurrentHP(nHP - hurt->m_nDamage);
    if (m_pBody)
        m_pBody->stopAnimationsOfType(Utils::String("ClrRgnAnim"));
    playSequence("hit");
    protectFor(HIT_PROTECTION);
}

// A protection given while one runs starts it again with the new length, so the
// hero stays protected for the whole of the later one.
void Player::protectFor(float fSeconds)
{
    m_bVulnerable = 0;
    // No body: the protection still ends.
    Core::Animatable* const holder = m_pBody ? static_cast<Core::Animatable*>(m_pBody) : m_pShakeNode;
    if (!holder)
        return;
    if (!m_pProtection) {
        m_pProtection = Core::DelayAnim::create(fSeconds);
        m_pProtection->setCompletionHandler(makeCall(&Player::onProtectionEnd));
    }
    m_pProtection->setTimeRange(0.0f, fSeconds);
    RunFromStart(*holder, *m_pProtection);
}

void Player::onProtectionEnd(u64)
{
    m_bVulnerable = 1;
}

void Player::die()
{
    const LevelTable* const levels = LevelTable::getInstance();
    const i32 nChapter = levels->m_nChapter;
    const Utils::Settings* const settings = Core::__PTR_GLOBAL->pSettings;
    if (levels->m_nStage == LevelTable::BOSS_STAGE && settings &&
        settings->GetUInt(Utils::String::Format("s%d%d", nChapter, levels->m_nStage), 0) == 1) {
        LogEvent(Utils::String::Format(IsNormal() ? "boss%d" : "nm-boss%d", nChapter + 1),
                 Utils::String::Format("boss%d-lose", nChapter + 1));
    }
    LogEvent(Utils::String(IsNormal() ? "die" : "die-nm"), StageParameter());
    m_pHeroData->setCurrentHP(0);
    PadState::getInstance()->reset();
    changeState(STATE_DEAD);
    playSequence("dead");
    static const Utils::String s_Sound("sound/die.ogg"); // kept: longer than a string's own buffer
    SoundMgr::getInstance()->playSound(s_Sound, 1.0f, 1.0f);
    if (Core::CScene* const scene = CurrentScene())
        scene->ShowWindow(Utils::String("failed"));
    m_bLocked = 1;
}

void Player::revive()
{
    LogEvent(Utils::String(IsNormal() ? "revive" : "revive-nm"), StageParameter());
    m_bLocked = 0;
    changeState(STATE_IDLE);
    restartBoth("stay", "stay", true);
    const Utils::String walk("walk");
    if (Core::Animation* const animation = m_pBody ? m_pBody->getAnimation(walk) : nullptr)
        animation->reset();
    if (Core::Animation* const animation = m_pWeapon ? m_pWeapon->getAnimation(walk) : nullptr)
        animation->reset();
    protectFor(REVIVE_PROTECTION);
}

// ---- doors, effects, victory -------------------------------------------------------

void Player::onIndoorDone(u64)
{
    m_bLocked = 0;
    m_bEnteringDoor = 0;
    m_pHeroData->notify(HeroData::DOOR_EXIT);
}

const Utils::String& Player::PickUpEffectOf(const ThingRecord& record)
{
    static const Utils::String s_None;
    const u32 nType = record.m_nType;
    return (nType > 99 || nType == ThingRecord::TYPE_KEY) && nType != GEM_TYPE ? record.m_EffectOrIcon : s_None;
}

const Utils::String& Player::LevelUpEffect()
{
    static const Utils::String s_File("partical/lvup.sprt");
    return s_File;
}

Core::Node* Player::makeEffect(Core::Node& effects, const Utils::String& fileName)
{
    Core::Sprite* const sprite = Core::Sprite::create(fileName, Utils::URect<int>());
    if (!sprite) {
        Utils::LogError("Player: effect [%s] did not load.", fileName.c_str());
        return nullptr;
    }
    Core::Node* const node = Core::Node::create(nullptr, Utils::String::Format("zbreak%u", m_nEffectCounter++));
    node->attachObject(sprite);
    effects.addChild(node);
    if (Core::Animation* const animation = sprite->getAnimation(Utils::String("play")))
        animation->setCompletionHandler(makeCall(&Player::onEffectDone, reinterpret_cast<u64>(node)));
    return node;
}

void Player::showEffect(const Utils::String& fileName)
{
    Core::Node* const effects = findNode("effect");
    if (!effects) {
        reportMissing(MISSING_EFFECT_NODE, "node \"effect\"");
        return;
    }
    const Utils::String play("play");
    // An effect of the file that ended is shown again from its start; it kept its handler.
    if (Core::Node* const parked = ParkedObjects::Take(*effects, fileName)) {
        effects->addChild(parked);
        parked->getAttachedObject()->restartAnimation(play, false);
        return;
    }
    if (Core::Node* const node = makeEffect(*effects, fileName))
        node->getAttachedObject()->playAnimation(play, false);
}

void Player::stockEffects(const std::vector<Utils::String>& files)
{
    Core::Node* const effects = findNode("effect");
    if (!effects) {
        reportMissing(MISSING_EFFECT_NODE, "node \"effect\"");
        return;
    }
    std::vector<Core::Node*> made;
    made.reserve(files.size());
    for (const Utils::String& file : files)
        if (Core::Node* const node = makeEffect(*effects, file))
            made.push_back(node);
    // Parked only once all are made: the effect node's list then has room for all shown at once.
    for (Core::Node* const node : made)
        ParkedObjects::Stock(*node);
}

void Player::showLevelUp()
{
    showEffect(LevelUpEffect());
}

void Player::onEffectDone(u64 nNode)
{
    Core::Node* const node = reinterpret_cast<Core::Node*>(nNode);
    Core::Node* const effects = findNode("effect");
    if (!effects || !node)
        return;
    // Parked under the effect node, sprite and all, for the next effect of its file.
    if (node->getParentNode() == effects)
        ParkedObjects::Stock(*node);
}

void Player::takeGem(Item* gem)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(gem->getOwner());
    Core::Node* const event = object ? object->findNode(Utils::String("event")) : nullptr;
    if (!event) {
        reportMissing(MISSING_GEM_PARTS, "node \"event\" of the gem");
        return;
    }
    if (!event->isVisible())
        return; // the gem is not offered yet
    SoundMgr::getInstance()->playSound(gem->m_pRecord->m_Sound, 1.0f, 1.0f);
    m_bLocked = 1;
    changeState(STATE_STOP);
    PadState::getInstance()->reset();
    playSequence("victory");
    event->setVisible(false);

    Utils::SafeRelease(m_pVictoryCall);
    m_pVictoryCall = makeCall(&Player::onVictoryDelay);
    m_pVictoryCall->AddRef(); // ours, to tell whether the trigger still holds it
    m_pVictoryTrigger = Core::TriggerMgr::getInstance()->AddTrigger(m_pVictoryCall, -1, VICTORY_STEP);

    if (Core::CutScene* const cutScene = object->getCutScene())
        cutScene->playAnimation(Utils::String("onclose"), false);

    const std::map<u32, AMode::ThingList>& things = AMode::getInstance()->m_ThingsByType;
    const auto gems = things.find(GEM_TYPE);
    if (gems == things.end() || gems->second.empty())
        return;
    Core::Node* const effects = findNode("effect");
    Core::Sprite* const sprite = Core::Sprite::create(gems->second.front()->m_EffectOrIcon, Utils::URect<int>());
    if (!effects || !sprite) {
        if (sprite)
            sprite->Release();
        reportMissing(MISSING_GEM_PARTS, "gem effect or node \"effect\"");
        return;
    }
    Core::Node* const node = Core::Node::create(nullptr, Utils::String("zgem"));
    node->attachObject(sprite);
    effects->addChild(node);
    sprite->playAnimation(Utils::String("play"), false);
}

void Player::onVictoryDelay(u64)
{
    Utils::SafeRelease(m_pVictoryCall);
    m_pVictoryCall = makeCall(&Player::onFinishDelay);
    m_pVictoryCall->AddRef();
    m_pVictoryTrigger = Core::TriggerMgr::getInstance()->AddTrigger(m_pVictoryCall, -1, VICTORY_STEP);
}

void Player::onFinishDelay(u64)
{
    m_pVictoryTrigger = nullptr;
    Utils::SafeRelease(m_pVictoryCall);
    wd_customs_game::finishBossStage();
}

// ---- signs ---------------------------------------------------------------------------

void Player::onContact(Phys::PhysicsBody*, void* pUserData, bool bEnded)
{
    Core::Actor* const actor = static_cast<Core::Actor*>(pUserData);
    if (!actor || !actor->isClass(CLASS_SIGN))
        return;
    Sign* const sign = dynamic_cast<Sign*>(actor);
    if (!sign)
        return;
    if (bEnded)
        sign->hideBubble();
    else
        sign->showBubble();
}

} // namespace Vozurur
