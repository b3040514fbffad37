#include "Vozurur/Windows/voz_wd_game_daily.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Scene/Tweens/core_AccelToAnim.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Platform/util_Time.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const REWARD_TABLE = "data/reward.dbc";
const char* const LANDING_SOUND = "sound/get-more.ogg";
const char* const CASE_NODE = "#case";     // a chest's tap target
const char* const PICTURE_NODE = "obj";    // where a chest shows its reward and pieces start
const char* const COUNT_NODE = "number";   // carries the label of the reward's count
const char* const PICTURE_NAME = "sprt";
const char* const DAILY_KEY = "lasttime";  // the time the last reward was taken
const char* const GOLDS_KEY = "Golds";
const char* const RELIVE_COIN_KEY = "ReliveCoin";

// Pieces of each reward kind: the name prefix (its second letter tells the
// kind when the piece lands) and the control it flies to.
const char* const GOLDS_PIECE = "zc";
const char* const RELIVE_COIN_PIECE = "zr";
const char* const EXPERIENCE_PIECE = "zb";
const char* const GOLDS_TARGET = "coin";
const char* const RELIVE_COIN_TARGET = "revive";
const char* const EXPERIENCE_TARGET = "exp";

// A piece starts a little below its node's origin and is drawn four times as large.
const Math::Vector3 PIECE_PICTURE_OFFSET(0.0f, -8.0f, 0.0f);
const Math::Vector3 PIECE_SCALE(4.0f, 4.0f, 4.0f);
const float PIECE_SPEED_X = 1000.0f; // the initial velocity's largest x, units a second
const float PIECE_SPEED_Y = 500.0f;
const float SHORTEST_FLIGHT = 0.8f;  // seconds
const float LONGEST_FLIGHT = 1.2f;

// Thing kinds whose count is a number of things each worth the thing's golds.
bool CountsThingGolds(u32 nKind)
{
    return (nKind >= 102 && nKind <= 104) || (nKind >= 107 && nKind <= 113);
}

// What a chest shows and its pieces are made of: the thing's own picture; a
// things table without icons falls back to the pick-up image.
const Utils::String& PictureOf(const ThingRecord& thing)
{
    return thing.m_Icon.empty() ? thing.m_EffectOrIcon : thing.m_Icon;
}

// The total kept within what a saved 32-bit number holds.
u32 SaturatingAdd(u32 nValue, u64 nAdded)
{
    return u32(std::min<u64>(u64(nValue) + nAdded, UINT32_MAX));
}

} // namespace

wd_game_daily::~wd_game_daily()
{
    // A window removed without its destroy step still lets go of the table.
    Utils::DBCFile::release(m_pRewardTable);
}

void wd_game_daily::onCreate()
{
    for (u32 i = 1; i <= CHEST_COUNT; ++i) {
        Core::GameObject* const box = chest(i);
        BindNode(box ? box->findNode(Utils::String(CASE_NODE)) : nullptr, EVENT_CLICK, this, &wd_game_daily::onChest, i);
    }
    BindControl(this, "#back", EVENT_CLICK, &wd_game_daily::onBack);
    ListenToHero(this);

    m_pRewardTable = Utils::DBCFile::create(Utils::String(REWARD_TABLE));
    Vfs::FileSystem* const fileSystem = Core::GetFileSystem();
    const bool bLoaded = fileSystem && m_pRewardTable->load(fileSystem);
    if (!bLoaded || m_pRewardTable->getRecordCount() == 0 || m_pRewardTable->getFieldCount() <= WEIGHT_COLUMN) {
        Utils::LogError("wd_game_daily: [%s] is missing, empty or has no weight column; the chests give nothing.",
                        REWARD_TABLE);
        Utils::DBCFile::release(m_pRewardTable);
        m_pRewardTable = nullptr;
    }

    m_nPieceCounter = 0;
    m_nGoldsPerPiece = 0;
    m_nPiecesInFlight = 0;
    for (u32 i = 1; i <= CHEST_COUNT; ++i) {
        Core::GameObject* const box = chest(i);
        if (Core::CutScene* const cutScene = box ? box->getCutScene() : nullptr)
            cutScene->playAnimation(Utils::String(i == 2 ? "case2" : "case1"), false);
    }
    m_bBusy = false;
    Aux::AdBannerLoader::getInstance()->SetVisible(false);
}

void wd_game_daily::onDestroy()
{
    Utils::DBCFile::release(m_pRewardTable);
    m_pRewardTable = nullptr;
    Aux::AdBannerLoader::getInstance()->SetVisible(true);
}

Core::GameObject* wd_game_daily::chest(u32 nChest) const
{
    Core::FuiWindow* const window = GetWindow();
    if (!window)
        return nullptr;
    char name[16];
    std::snprintf(name, sizeof(name), "reward%u", nChest);
    return window->GetControlOf<Core::GameObject>(Utils::String(name));
}

u32 wd_game_daily::drawRow() const
{
    const u32 nRows = m_pRewardTable->getRecordCount();
    i64 nTotal = 0;
    for (u32 row = 0; row < nRows; ++row)
        nTotal += std::max(0, m_pRewardTable->getRecord(row).getInt32(WEIGHT_COLUMN));
    const i32 u = Utils::Random::RangeInt(0, i32(std::min<i64>(nTotal, INT32_MAX)));
    i64 nSum = 0;
    for (u32 row = 0; row < nRows; ++row) {
        nSum += std::max(0, m_pRewardTable->getRecord(row).getInt32(WEIGHT_COLUMN));
        if (nSum >= u)
            return row;
    }
    return nRows - 1;
}

const ThingRecord* wd_game_daily::thingOfKind(u32 nKind)
{
    const std::map<u32, AMode::ThingList>& things = AMode::getInstance()->m_ThingsByType;
    const std::map<u32, AMode::ThingList>::const_iterator found = things.find(nKind);
    if (found != things.end() && !found->second.empty())
        return found->second.front();
    Utils::LogError("wd_game_daily: the things table has no thing of kind [%u]; its reward pays nothing.", nKind);
    return nullptr;
}

void wd_game_daily::revealChest(u32 nChest, u32 nRow)
{
    Core::GameObject* const box = chest(nChest);
    if (!box)
        return;
    const Utils::DBCFile::Record row = m_pRewardTable->getRecord(nRow);
    const ThingRecord* const thing = thingOfKind(row.getUInt32(KIND_COLUMN));
    Core::Node* const spot = box->findNode(Utils::String(PICTURE_NODE));
    if (thing && spot) {
        if (Core::GameObject* const picture =
                Core::GameObject::createFromFile(Utils::String(PICTURE_NAME), PictureOf(*thing)))
            spot->addChild(picture);
        else
            Utils::LogError("wd_game_daily: the reward picture [%s] did not load.", PictureOf(*thing).c_str());
    }
    SetNumberLabel(box->findNode(Utils::String(COUNT_NODE)), row.getInt32(COUNT_COLUMN));
}

u64 wd_game_daily::onChest(u64, u64, u64 nChest)
{
    // Two chests tapped in one frame both reach here: only the first counts.
    if (!m_pRewardTable || m_nOpenedChest != 0 || nChest < 1 || nChest > CHEST_COUNT)
        return 0;
    m_bBusy = true;
    u32 rows[CHEST_COUNT];
    for (u32& row : rows)
        row = drawRow();

    for (u32 i = 1; i <= CHEST_COUNT; ++i) {
        revealChest(i, rows[i - 1]);
        Core::GameObject* const box = chest(i);
        Core::CutScene* const cutScene = box ? box->getCutScene() : nullptr;
        if (i != nChest) {
            if (cutScene)
                cutScene->playAnimation(Utils::String("case-notopen"), false);
            continue;
        }
        m_nOpenedChest = i32(i);
        Utils::CFuncPtrWrapper* const opened = Utils::MakeCallback(this, &wd_game_daily::onChestOpened, rows[i - 1]);
        Core::Animation* const opening = cutScene ? cutScene->getAnimation(Utils::String("case-open")) : nullptr;
        if (opening) {
            opening->setCompletionHandler(opened);
            cutScene->playAnimation(opening->getName(), false);
        } else {
            // Without its opening the reward would never be paid and the window never left.
            Utils::LogError("wd_game_daily: chest [%u] has no sequence \"case-open\"; it pays at once.", i);
            Core::HandlersMgr::getInstance()->Queue(opened, true);
        }
    }
    for (u32 i = 1; i <= CHEST_COUNT; ++i) {
        Core::GameObject* const box = chest(i);
        CatchBackground(box ? box->findNode(Utils::String(CASE_NODE)) : nullptr);
    }

    Utils::Settings* const settings = GameSettings();
    settings->SetUInt(Utils::String(DAILY_KEY), u32(Utils::Time::Now().Get()));
    settings->Save();
    Core::CScene* const scene = GetScene();
    PlayWindowAnimation(scene ? scene->GetMainWindow() : nullptr, "daily-off");
    Aux::AnalyticsMgr::getInstance()->LogEvent(Utils::String("ui-daily"), Utils::String("day-renew"));
    return 0;
}

u64 wd_game_daily::onChestOpened(u64, u64, u64 nRow)
{
    Core::GameObject* const box = chest(u32(m_nOpenedChest));
    Core::Node* const spot = box ? box->findNode(Utils::String(PICTURE_NODE)) : nullptr;
    const Math::Vector3 from = spot ? spot->getDerivedPosition() : Math::Vector3::ZERO;

    i32 nCount = 0;
    u32 nKind = 0;
    const ThingRecord* thing = nullptr;
    if (m_pRewardTable && nRow < m_pRewardTable->getRecordCount()) {
        const Utils::DBCFile::Record row = m_pRewardTable->getRecord(u32(nRow));
        nCount = row.getInt32(COUNT_COLUMN);
        nKind = row.getUInt32(KIND_COLUMN);
        thing = thingOfKind(nKind);
    }
    if (thing && nCount <= 0)
        Utils::LogError("wd_game_daily: reward row [%u] has the count [%d]; it pays nothing.", u32(nRow), nCount);

    if (thing && nCount > 0) {
        HeroData* const hero = HeroData::getInstance();
        Utils::Settings* const settings = GameSettings();
        if (nKind == KIND_RELIVE_COIN) {
            settings->SetInt64(Utils::String(RELIVE_COIN_KEY), SaturatingAdd(hero->m_nReliveCoins, u64(nCount)));
            settings->Save();
            for (i32 i = 0; i < nCount; ++i)
                startPiece(RELIVE_COIN_PIECE, PictureOf(*thing), from, RELIVE_COIN_TARGET);
        } else if (nKind == KIND_EXPERIENCE) {
            for (i32 i = 0; i < nCount; ++i)
                startPiece(EXPERIENCE_PIECE, PictureOf(*thing), from, EXPERIENCE_TARGET);
        } else {
            const u64 nWorth = CountsThingGolds(nKind) ? u64(thing->m_nValue) : 1u;
            const u32 nTotal = SaturatingAdd(hero->m_nGolds, u64(nCount) * nWorth);
            const u64 nAmount = nTotal - hero->m_nGolds;
            const i32 nPieces = nAmount > u64(MAX_GOLD_PIECES) ? MAX_GOLD_PIECES : nCount;
            settings->SetInt64(Utils::String(GOLDS_KEY), nTotal);
            settings->Save();
            m_nGoldsPerPiece = i32(std::min<u64>(nAmount / u64(nPieces), INT32_MAX));
            for (i32 i = 0; i < nPieces; ++i)
                startPiece(GOLDS_PIECE, PictureOf(*thing), from, GOLDS_TARGET);
        }
    }
    // A reward that flies nothing ends here, or "#back" would never work again.
    if (m_nPiecesInFlight == 0)
        m_bBusy = false;
    return 0;
}

void wd_game_daily::startPiece(const char* prefix, const Utils::String& picture, const Math::Vector3& from,
                               const char* target)
{
    Core::FuiWindow* const window = GetWindow();
    if (!window || !window->GetLayer(0))
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "%s%d", prefix, m_nPieceCounter);
    ++m_nPieceCounter;
    Core::Node* const node = Core::Node::create(nullptr, Utils::String(name));
    if (Core::GameObject* const sprite = Core::GameObject::createFromFile(Utils::String(PICTURE_NAME), picture)) {
        sprite->setPosition(PIECE_PICTURE_OFFSET);
        node->addChild(sprite);
    }
    node->setScale(PIECE_SCALE);
    window->AddToLayer(node, 0);

    const float fSpeedX = Utils::Random::RangeFloat(-PIECE_SPEED_X, PIECE_SPEED_X);
    const float fSpeedY = Utils::Random::RangeFloat(-PIECE_SPEED_Y, PIECE_SPEED_Y);
    Core::Node* const goal = window->GetControl(Utils::String(target));
    if (!goal)
        Utils::LogError("wd_game_daily: the window has no control [%s]; its pieces land where they start.", target);
    const Math::Vector3 to = goal ? goal->getDerivedPosition() : from;
    const float fDuration = Utils::Random::RangeFloat(SHORTEST_FLIGHT, LONGEST_FLIGHT);
    Core::AccelToAnim* const flight = Core::AccelToAnim::create(from, to, Math::Vector3(fSpeedX, fSpeedY, 0.0f), fDuration);
    flight->setCompletionHandler(
        Utils::MakeCallback(this, &wd_game_daily::onPieceLanded, u64(reinterpret_cast<uintptr_t>(node))));
    node->runAnimation(flight);
    ++m_nPiecesInFlight;
}

u64 wd_game_daily::onPieceLanded(u64, u64, u64 nNode)
{
    Core::Node* const node = reinterpret_cast<Core::Node*>(uintptr_t(nNode));
    if (!node)
        return 0;
    SoundMgr::getInstance()->playSound(Utils::String(LANDING_SOUND), 1.0f, 1.0f);
    if (m_nPiecesInFlight > 0)
        --m_nPiecesInFlight;
    HeroData* const hero = HeroData::getInstance();
    Core::FuiWindow* const window = GetWindow();
    const Utils::String name = node->getName();
    const char kind = name.size() > 1 ? name[1] : '\0';
    if (kind == GOLDS_PIECE[1]) {
        if (Core::TextLabel* const money = LabelOf(window ? window->GetControl(Utils::String("money")) : nullptr)) {
            u32 nShown = 0;
            if (!Utils::StringUtil::ToUInt32(money->getShownText(), nShown))
                nShown = 0;
            char text[16];
            std::snprintf(text, sizeof(text), "%u", nShown + u32(m_nGoldsPerPiece));
            money->setText(Utils::String(text));
        }
        // The counted-up figure gives way to the exact total.
        if (m_nPiecesInFlight == 0)
            hero->setGolds(GameSettings()->GetUInt(Utils::String(GOLDS_KEY), 0));
    } else if (kind == RELIVE_COIN_PIECE[1]) {
        hero->setReliveCoin(hero->m_nReliveCoins + 1);
    } else {
        hero->addExp(hero->currentRow().m_nExpToNext / 5);
        hero->save();
    }
    if (window && window->GetControl(name) == node)
        window->RemoveControl(name, true);
    if (m_nPiecesInFlight == 0)
        m_bBusy = false;
    return 0;
}

u64 wd_game_daily::onBack(u64, u64, u64)
{
    if (m_bBusy || m_nPiecesInFlight != 0)
        return 0;
    if (Core::CScene* const scene = GetScene())
        scene->SwitchWindow(Utils::String(Core::FuiWindow::MAIN_WINDOW));
    return 0;
}

void wd_game_daily::onLevel(u32 nLevel)
{
    SetNumberLabel(GetWindow(), "lev_00", i32(nLevel));
}

void wd_game_daily::onExp(u32 nExp, u32 nExpToNext)
{
    SetExpBar(GetWindow(), "exp", nExp, nExpToNext);
}

void wd_game_daily::onGolds(u32 nGolds)
{
    SetNumberLabel(GetWindow(), "money", i32(nGolds));
}

void wd_game_daily::onReliveCoin(u32 nCoins)
{
    SetNumberLabel(GetWindow(), "coin_r", i32(nCoins));
}

bool wd_game_daily::isSameDay(const Utils::Time& a, const Utils::Time& b)
{
    const Utils::Time::LocalDate first = a.ToLocalDate();
    const Utils::Time::LocalDate second = b.ToLocalDate();
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

} // namespace Vozurur
