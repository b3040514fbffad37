// The equipment shop, the store that opens it on a kind and the buy
// confirmation: the list's cells by ownership, buying and wearing with the
// hero data and the settings store, the preview and the town's hero, the
// labels, and the guards against damaged saves and touchable buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiSimpleButton.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/SprtWriter.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_wd_game_determine.h"
#include "Vozurur/Windows/voz_wd_game_shop.h"
#include "Vozurur/Windows/voz_wd_game_store.h"
#include "WindowFixture.h"

namespace {

using TestSupport::ObjFileWriter;
using Vozurur::HeroData;

const char* const CELL_FILE = "ui/test/cell.obj";
const float CELL_HEIGHT = 40.0f;
const i32 KIND_ARMOR = 1;
const i32 KIND_RING = 3;

// ---- the item table -------------------------------------------------------------------

// One row of the fixture's item table; the defaults give every item a price
// of 100 + its row and a sprite file of its own.
struct Item
{
    i32 price = -1;
    i32 bonus[5] = {0, 0, 0, 0, 0}; // columns 6 to 10
};

std::string SpriteOf(int row)
{
    return "ui/test/weapon" + std::to_string(row) + ".sprt";
}

i32 PriceOf(const std::map<int, Item>& items, int row)
{
    const auto it = items.find(row);
    return it != items.end() && it->second.price >= 0 ? it->second.price : 100 + row;
}

std::vector<unsigned char> ShopTable(const std::map<int, Item>& items)
{
    TestSupport::DbcWriter writer({"id", "label", "name", "icon", "sprite", "price", "damage", "speed", "strength",
                                   "stamina", "dexterity", "sound", "pitch"});
    for (int row = 0; row < 200; ++row) {
        const int kind = row / 40;
        const int id = kind * 100 + row % 40 + 1;
        Item item;
        const auto it = items.find(row);
        if (it != items.end())
            item = it->second;
        writer.AddRow({id, "item" + std::to_string(id), "name" + std::to_string(id),
                       "ui/test/icon" + std::to_string(kind) + ".tex", SpriteOf(row), PriceOf(items, row),
                       item.bonus[0], item.bonus[1], item.bonus[2], item.bonus[3], item.bonus[4], "sound/x.ogg", 1.0f});
    }
    return writer.Bytes();
}

// The test's language table has a name of its own: the pack reads a table's
// columns once per name, so a test table named as the program's would leave
// its columns to the suites after.
const char* const SHOP_LANGUAGE_TABLE = "test/shop-language.dbc";

std::vector<unsigned char> LanguageTable(bool bWithTexts)
{
    TestSupport::DbcWriter writer({"key", "en"});
    writer.AddRow({"LanguageName", "English"});
    if (bWithTexts) {
        for (const char* key : {"dam", "spd", "str", "sta", "dex"})
            writer.AddRow({key, std::string("text-") + key});
        writer.AddRow({"name107", "Seventh Mail"});
    }
    return writer.Bytes();
}

std::vector<unsigned char> SpriteFile(const std::vector<const char*>& names)
{
    std::vector<TestSupport::SprtAnim> anims;
    for (const char* name : names) {
        TestSupport::SprtAnim anim;
        anim.name = name;
        anim.interval = 0.1f;
        anim.frames.assign(2, TestSupport::SprtFrame{"ui/test/pixel.tex", {0.5f, 0.5f}});
        anims.push_back(anim);
    }
    return TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("ui/test/pixel.tex", 0.5f, 0.5f)},
                                              {"ANMS", TestSupport::SprtAnims(anims)}});
}

// ---- the cell template ------------------------------------------------------------------

// The parts a cell's state shows: "buy", "equip", a padlock and a tick.
const char* const MARKERS[] = {"buy", "equip", "lock", "worn"};
const char* const TEXTS[] = {"wepname", "wepmoney", "des1", "property1", "des2", "property2"};

// A cell design as the shipped one: text nodes, an icon, the four markers
// (sprites, hidden) and a sequence per state showing exactly one marker.
std::vector<unsigned char> CellTemplate()
{
    std::vector<ObjFileWriter::Object> objects;
    std::vector<ObjFileWriter::Bind> binds;
    u32 nId = 0;
    const auto add = [&](const char* className, u32 nParent, uint8_t kind) -> ObjFileWriter::Object& {
        objects.push_back({nId, className, {}});
        if (nId != 0)
            binds.push_back({nId, nParent, kind});
        ++nId;
        return objects.back();
    };
    add("Core.GameObject", 0, 0).m_Values.String("Name", "cell");
    for (const char* text : TEXTS) {
        const u32 nNode = nId;
        add("Core.Node", 0, ObjFileWriter::BIND_CHILD).m_Values.String("Name", text);
        add("Core.TextLabel", nNode, ObjFileWriter::BIND_COMPONENT).m_Values.String("Label", "?");
    }
    const u32 nIcon = nId;
    add("Core.Node", 0, ObjFileWriter::BIND_CHILD).m_Values.String("Name", "icon");
    add("Core.Sprite", nIcon, ObjFileWriter::BIND_COMPONENT).m_Values.String("FileName", "ui/test/pixel.tex");
    std::map<std::string, u32> markers;
    for (const char* marker : MARKERS) {
        markers[marker] = nId;
        const u32 nNode = nId;
        add("Core.Node", 0, ObjFileWriter::BIND_CHILD)
            .m_Values.String("Name", marker)
            .Floats("Position", 13, {100.0f, 0.0f, 0.0f})
            .Floats("Scale", 13, {2.0f, 2.0f, 1.0f})
            .Bool("InitVisible", false);
        add("Core.Sprite", nNode, ObjFileWriter::BIND_COMPONENT).m_Values.String("FileName", "ui/test/pixel.tex");
    }
    const u32 nCutScene = nId;
    add("Core.CutScene", 0, ObjFileWriter::BIND_CHILD);
    const std::pair<const char*, const char*> states[] = {
        {"state-buy", "buy"}, {"state-luck", "lock"}, {"state-equip", "equip"}, {"state-equipped", "worn"}};
    for (const auto& state : states) {
        const u32 nSequence = nId;
        add("Core.CutSceneSequence", nCutScene, ObjFileWriter::BIND_CHILD)
            .m_Values.String("Name", state.first)
            .U32("MaxFrame", 1);
        for (const char* marker : MARKERS) {
            const u32 nTrack = nId;
            add("Core.CutSceneTrack", nSequence, ObjFileWriter::BIND_CHILD).m_Values.U32("TargetId", markers[marker]);
            add("Core.CsCmd_NodeVisible", nTrack, ObjFileWriter::BIND_CHILD)
                .m_Values.Bool("Visible", std::string(marker) == state.second);
        }
    }
    ObjFileWriter writer;
    writer.Cont(objects).Binds(binds).Info(0, 0, u32(CELL_HEIGHT));
    return writer.File();
}

// ---- the windows --------------------------------------------------------------------------

Core::Node* LabelNode(const char* name, float x, float y)
{
    Core::Node* const node = Core::Node::create(nullptr, Utils::String(name), Math::Vector3(x, y, 0.0f));
    Core::TextLabel::TextFormat format;
    format.m_Label = "-";
    node->attachObject(Core::TextLabel::create(format, nullptr, Core::TextLabel::CASE_NONE));
    return node;
}

Core::Node* SpriteNode(const char* name, const char* fileName)
{
    Core::Node* const node = Core::Node::create(nullptr, Utils::String(name));
    node->attachObject(Core::Sprite::create(Utils::String(fileName), Utils::URect<int>()));
    return node;
}

Core::FuiView* View(const char* name, float x, float y, float side = 40.0f)
{
    return Core::FuiView::Create(Math::Vector2(x, y), Utils::Dim<float>(side, side), Utils::String(name));
}

// A full-view window with a back layer and a front layer, as the shipped
// ones: a layer's controls are drawn and touched in name order, so the
// backdrop lies alone on the back layer. The controls are added by the caller.
const u32 BACK = 0;
const u32 FRONT = 1;
Core::FuiWindow* NewWindow(const char* name)
{
    Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String(name), Utils::Dim<float>(320.0f, 480.0f));
    window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("back")), Core::FuiWindowLayer::NO_INDEX);
    window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("front")), Core::FuiWindowLayer::NO_INDEX);
    return window;
}

const float BACKDROP_X = 260.0f;
const float BACKDROP_Y = 290.0f;
const float PANEL_X = 270.0f;
const float PANEL_Y = 300.0f;

const char* const TABS[] = {"arm", "equipment", "ornament", "ring", "nacklace"};

Core::FuiWindow* ShopWindow()
{
    Core::FuiWindow* const window = NewWindow("shop");
    window->AddToLayer(View("#bg", BACKDROP_X, BACKDROP_Y, 60.0f), BACK);
    // The panel's "bg" lies over the backdrop: a tap there must stay in the shop.
    Core::Node* const panel = Core::Node::create(nullptr, Utils::String("##bg"), Math::Vector3(PANEL_X, PANEL_Y, 0.0f));
    panel->addChild(View("bg", 0.0f, 0.0f, 40.0f));
    window->AddToLayer(panel, FRONT);
    window->AddToLayer(View("back", 240.0f, 440.0f), FRONT);
    for (int i = 0; i < 5; ++i)
        window->AddToLayer(Core::FuiSimpleButton::Create(Math::Vector2(10.0f + 45.0f * float(i), 380.0f),
                                                         Utils::Dim<float>(40.0f, 40.0f), Utils::String(TABS[i]),
                                                         nullptr, false),
                           FRONT);
    Core::FuiTableView* const table = Core::FuiTableView::Create(
        Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(240.0f, 360.0f), Utils::String("tableview"),
        Core::FuiTableView::SStyle(), {});
    table->SetTemplate(Utils::String(CELL_FILE));
    window->AddToLayer(table, FRONT);
    Core::Node* const state = Core::Node::create(nullptr, Utils::String("state"), Math::Vector3(280.0f, 200.0f, 0.0f));
    state->addChild(SpriteNode("w1", "ui/test/figure.sprt"));
    state->addChild(SpriteNode("w2", "ui/test/preview.sprt"));
    for (const char* label : {"Node-24", "health", "damage", "critical", "strength", "stamina", "dexterity"})
        state->addChild(LabelNode(label, 0.0f, 0.0f));
    window->AddToLayer(state, FRONT);
    window->AddToLayer(LabelNode("money", 280.0f, 20.0f), FRONT);
    window->AddToLayer(LabelNode("revive", 280.0f, 60.0f), FRONT);
    return window;
}

Core::FuiWindow* StoreWindow()
{
    Core::FuiWindow* const window = NewWindow("store");
    Core::Node* const panel = Core::Node::create(nullptr, Utils::String("Node-20"), Math::Vector3(100.0f, 300.0f, 0.0f));
    panel->addChild(View("bg", 0.0f, 0.0f, 40.0f));
    panel->addChild(LabelNode("money", 0.0f, 0.0f));
    window->AddToLayer(panel, FRONT);
    Core::Node* const backdrop = Core::Node::create(nullptr, Utils::String("Node-23"));
    backdrop->addChild(View("#bg", 280.0f, 440.0f));
    window->AddToLayer(backdrop, BACK);
    window->AddToLayer(View("back", 240.0f, 440.0f), FRONT);
    for (int i = 0; i < 5; ++i)
        window->AddToLayer(View(TABS[i], 10.0f + 45.0f * float(i), 200.0f), FRONT);
    return window;
}

Core::FuiWindow* SureWindow()
{
    Core::FuiWindow* const window = NewWindow("sure");
    window->AddToLayer(View("yes", 40.0f, 200.0f), FRONT);
    window->AddToLayer(View("no", 160.0f, 200.0f), FRONT);
    return window;
}

// The director as the windows see it: the scene it names.
class SceneDirector : public Core::ISceneDirector
{
public:
    Core::RenderSystem* GetMainRenderSystem() const override { return nullptr; }
    void OnWindowResized() override {}
    Core::CScene* GetCurrentScene() const override { return m_pScene; }
    Core::CScene* m_pScene = nullptr;
};

// Hears the health the hero data tells.
class HealthListener : public HeroData::Listener
{
public:
    void onCurrentHP(u32 nHP) override { m_Told.push_back(nHP); }
    std::vector<u32> m_Told;
};

// ---- the fixture ----------------------------------------------------------------------------

class ShopTest : public WindowFixtures::WindowTest, public Core::FuiManager::WindowSource
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_Handlers.AddEngineHandlers();
        MountItems({});
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            for (const char* key : {"game~shop", "customs~shop", "game~store", "game~sure"})
                if (std::string(keys[i].key) == key)
                    RegisterKey(keys[i].key, keys[i].factory);
        m_pScene->SetName(Utils::String("game"));
        m_pScene->GetWindowManager()->SetWindowSource(this);
        m_pSavedDirector = Core::__PTR_GLOBAL->pDirector;
        m_Director.m_pScene = m_pScene;
        Core::__PTR_GLOBAL->pDirector = &m_Director;
        Aux::AnalyticsMgr::getInstance()->Register(Utils::String("shop-test"), &m_Analytics);
        Core::LanguagePack* const language = Core::LanguagePack::getInstance();
        language->SetFile(Utils::String(SHOP_LANGUAGE_TABLE));
        language->Load(0);

        HeroData* const hero = HeroData::getInstance();
        m_SavedHero.m_Rows = hero->m_LevelRows;
        m_SavedHero.m_nLevel = hero->m_nLevel;
        m_SavedHero.m_nGolds = hero->m_nGolds;
        m_SavedHero.m_nCoins = hero->m_nReliveCoins;
        m_SavedHero.m_nHP = hero->m_nCurrentHP;
        for (u32 slot = 0; slot < HeroData::SLOT_COUNT; ++slot)
            m_SavedHero.m_Equipment[slot] = hero->m_Equipment[slot];
        // A new hero: weapon 1 owned and worn, 5 relive coins.
        HeroData::LevelRow row;
        row.m_nStamina = 10;
        row.m_nStrength = 2;
        row.m_nDexterity = 3;
        row.m_nExpToNext = 100;
        hero->m_LevelRows.assign(1, row);
        hero->m_nLevel = 0;
        hero->m_nGolds = 0;
        hero->m_nReliveCoins = 5;
        for (u32& id : hero->m_Equipment)
            id = 0;
        hero->m_Equipment[HeroData::SLOT_WEAPON] = 1;
        m_Store->SetInt(Utils::String("w1"), 1);
        hero->m_nCurrentHP = 0;
        hero->updateStats(true);
        Vozurur::PadState::getInstance()->reset();
    }

    void TearDown() override
    {
        ReleaseHero();
        Core::__PTR_GLOBAL->pDirector = m_pSavedDirector;
        Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String("shop-test"));
        HeroData* const hero = HeroData::getInstance();
        hero->m_LevelRows = m_SavedHero.m_Rows;
        hero->m_nLevel = m_SavedHero.m_nLevel;
        hero->m_nGolds = m_SavedHero.m_nGolds;
        hero->m_nReliveCoins = m_SavedHero.m_nCoins;
        hero->m_nCurrentHP = m_SavedHero.m_nHP;
        for (u32 slot = 0; slot < HeroData::SLOT_COUNT; ++slot)
            hero->m_Equipment[slot] = m_SavedHero.m_Equipment[slot];
        Vozurur::PadState::getInstance()->reset();
        Aux::AdBannerLoader::getInstance()->SetVisible(false); // the banner's wish as the program starts
        WindowTest::TearDown();
        // No text of the test's table stays in the program's language pack.
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
            {SHOP_LANGUAGE_TABLE, LanguageTable(false)}});
        Core::LanguagePack::getInstance()->Load(0);
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    // The fixture's files with the given rows of the item table, and the core pack.
    void MountItems(const std::map<int, Item>& items)
    {
        std::map<std::string, std::vector<unsigned char>> files = {
            {"data/shop.dbc", ShopTable(items)},
            {SHOP_LANGUAGE_TABLE, LanguageTable(true)},
            {CELL_FILE, CellTemplate()},
            {"ui/test/figure.sprt", SpriteFile({"stay"})},
            {"ui/test/preview.sprt", SpriteFile({"stay"})},
        };
        for (int row : {0, 1, 2, 3, 5})
            files[SpriteOf(row)] = SpriteFile({"stay", "act", "act1"});
        TestSupport::MountTestFiles(files);
        Vfs::FileSystem::getInstance()->Mount(
            new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk")));
    }

    // Windows are made when first shown, as the project file does.
    bool LoadWindow(Core::FuiManager*, const Utils::String& name) override
    {
        Core::FuiWindow* window = nullptr;
        if (name == "shop")
            window = ShopWindow();
        else if (name == "store")
            window = StoreWindow();
        else if (name == "sure")
            window = SureWindow();
        else if (name == "MainWindow")
            window = NewWindow("MainWindow");
        if (!window)
            return false;
        window->setVisible(false);
        window->SetDelegate(m_pScene->GetName() + "~" + name, m_pScene);
        if (Core::FuiWindowDelegate* const controller = window->GetDelegate())
            controller->onCreate();
        m_pScene->AddWindow(window);
        return true;
    }

    void Show(const char* name)
    {
        m_pScene->ShowWindow(Utils::String(name));
        Step();
    }
    // One frame with the animations: cell sequences show their marker.
    void Step()
    {
        for (int i = 0; i < 2; ++i) {
            Core::CutScene::UpdateRunningSequences();
            Core::AnimationMgr::getInstance()->Update(FRAME_TIME);
            Frame();
        }
    }

    Core::FuiWindow* Window(const char* name) const { return m_pScene->FindWindow(Utils::String(name)); }
    Vozurur::wd_game_shop* Shop() const
    {
        const Core::FuiWindow* const window = Window("shop");
        return window ? dynamic_cast<Vozurur::wd_game_shop*>(window->GetDelegate()) : nullptr;
    }
    std::string TopName() const
    {
        const Core::FuiWindow* const top = m_pScene->GetTopWindow();
        return top ? top->getName().c_str() : "(none)";
    }

    Core::FuiTableView* Table() const
    {
        const Core::FuiWindow* const window = Window("shop");
        return window ? window->GetTableView(Utils::String("tableview")) : nullptr;
    }
    size_t CellCount() const { return Table() ? Table()->m_Cells.size() : 0; }
    // The game object the table's row holds.
    Core::GameObject* Cell(size_t nRow) const
    {
        const Core::FuiTableView* const table = Table();
        if (!table || nRow >= table->m_Cells.size())
            return nullptr;
        const Core::FuiView* const view = dynamic_cast<Core::FuiView*>(table->m_Cells[nRow].control);
        if (!view)
            return nullptr;
        for (CU::Component* const child : view->GetContentNode()->getChildren())
            if (Core::GameObject* const object = dynamic_cast<Core::GameObject*>(child))
                return object;
        return nullptr;
    }
    // The state a cell shows: its one visible marker ("buy", "equip", "lock"
    // or "worn"), or a note of what is wrong.
    std::string State(size_t nRow) const
    {
        const Core::GameObject* const cell = Cell(nRow);
        if (!cell)
            return "(no cell)";
        std::string shown;
        for (const char* marker : MARKERS) {
            const Core::Node* const node = cell->findNode(Utils::String(marker));
            if (node && node->isVisible())
                shown += shown.empty() ? marker : std::string("+") + marker;
        }
        return shown.empty() ? "(none)" : shown;
    }
    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        for (size_t i = 0; i < CellCount(); ++i)
            states.push_back(State(i));
        return states;
    }
    std::string CellText(size_t nRow, const char* node) const
    {
        const Core::GameObject* const cell = Cell(nRow);
        const Core::Node* const part = cell ? cell->findNode(Utils::String(node)) : nullptr;
        const Core::TextLabel* const label = part ? dynamic_cast<Core::TextLabel*>(part->getAttachedObject()) : nullptr;
        return label ? label->getShownText().c_str() : "(no label)";
    }
    Math::Vector2 Scroll() const { return Table()->GetScrollView()->GetContentOffset(); }
    // The offset a table of forty cells keeps when nothing scrolls it: its top row shown.
    float Unscrolled() const { return -(40.0f * CELL_HEIGHT - Table()->GetSize().height); }

    // The text of a label of a window, or under a panel of it.
    std::string Label(const char* window, const char* name, const char* panel = nullptr) const
    {
        const Core::FuiWindow* const w = Window(window);
        Core::Node* node = nullptr;
        if (w && panel) {
            const Core::Node* const parent = w->GetControl(Utils::String(panel));
            node = parent ? parent->getChild(Utils::String(name)) : nullptr;
        } else if (w) {
            node = w->GetControl(Utils::String(name));
        }
        const Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
        return label ? label->getShownText().c_str() : "(no label)";
    }
    bool Toggled(const char* window, const char* tab) const
    {
        const Core::FuiWindow* const w = Window(window);
        const Core::FuiButton* const button = w ? w->GetControlOf<Core::FuiButton>(Utils::String(tab)) : nullptr;
        return button && button->IsToggled();
    }
    Core::Sprite* PreviewWeapon() const
    {
        const Core::Node* const state = Window("shop")->GetControl(Utils::String("state"));
        return dynamic_cast<Core::Sprite*>(state->getChild(Utils::String("w2"))->getAttachedObject());
    }

    void Own(i32 nKind, std::initializer_list<int> positions)
    {
        for (int p : positions)
            m_Store->SetInt(Utils::String::Format("w%d", nKind * 100 + p + 1), 1);
    }
    bool Owned(int nId) { return m_Store->GetInt(Utils::String::Format("w%d", nId), 0) != 0; }
    bool SavedOwned(int nId) { return m_Store.Reload()->GetInt(Utils::String::Format("w%d", nId), 0) != 0; }

    // A hero on the stage with a weapon sprite whose swings can be timed.
    Vozurur::Player* StageHero()
    {
        m_pPlayer = Vozurur::Player::Create();
        m_pPlayer->m_pHeroData = HeroData::getInstance();
        m_pWeaponNode = Core::Node::create(nullptr, Utils::String("weapon"));
        m_pPlayer->m_pWeapon = Core::Sprite::create(Utils::String(SpriteOf(0)), Utils::URect<int>());
        m_pWeaponNode->attachObject(m_pPlayer->m_pWeapon);
        Vozurur::AMode::getInstance()->m_pPlayer = m_pPlayer;
        return m_pPlayer;
    }

    void ReleaseHero()
    {
        Vozurur::AMode::getInstance()->m_pPlayer = nullptr;
        Utils::SafeRelease(m_pPlayer);
        Utils::SafeRelease(m_pWeaponNode);
    }

    GameFixtures::GameClassesScope m_Classes;
    TestSupport::ScopedFileHandlers m_Handlers;
    GameFixtures::SettingsScope m_Store;
    GameFixtures::RecordingAnalytics m_Analytics;
    SceneDirector m_Director;
    Core::ISceneDirector* m_pSavedDirector = nullptr;
    Vozurur::Player* m_pPlayer = nullptr;
    Core::Node* m_pWeaponNode = nullptr;

private:
    struct
    {
        std::vector<HeroData::LevelRow> m_Rows;
        u32 m_nLevel = 0, m_nGolds = 0, m_nCoins = 0, m_nHP = 0;
        u32 m_Equipment[HeroData::SLOT_COUNT] = {};
    } m_SavedHero;
};

std::vector<std::string> Expected(std::initializer_list<std::pair<size_t, const char*>> marks, const char* rest)
{
    std::vector<std::string> states(40, rest);
    for (const auto& mark : marks)
        states[mark.first] = mark.second;
    return states;
}

} // namespace

// ---- opening and the list --------------------------------------------------------------------

TEST_F(ShopTest, ANewHeroSeesWeaponOneWornTwoForSaleAndTheRestLocked)
{
    Show("shop");
    ASSERT_NE(nullptr, Shop());
    EXPECT_EQ(0, Shop()->getCurrentTab());
    EXPECT_TRUE(Toggled("shop", "arm"));
    EXPECT_FALSE(Toggled("shop", "equipment"));
    EXPECT_EQ(Expected({{0, "worn"}, {1, "buy"}}, "lock"), States());
    EXPECT_FLOAT_EQ(CELL_HEIGHT, Table()->m_Cells[0].height);
    EXPECT_EQ(Unscrolled(), Scroll().y) << "the list shows its top as set";
    EXPECT_EQ("0", Label("shop", "money"));
    EXPECT_EQ("5", Label("shop", "revive"));
    EXPECT_EQ("1", Label("shop", "Node-24", "state"));
    EXPECT_EQ("30", Label("shop", "health", "state")) << "3 x stamina";

    Shop()->onTab(1, 0, KIND_ARMOR);
    Step();
    EXPECT_TRUE(Toggled("shop", "equipment"));
    EXPECT_FALSE(Toggled("shop", "arm"));
    EXPECT_EQ(Expected({{0, "buy"}}, "lock"), States());
}

TEST_F(ShopTest, ACellShowsNamePriceIconAndItsKindsBonusLines)
{
    struct Case
    {
        int row;
        Item item;
        const char* lines[4]; // des1, property1, des2, property2
    };
    Item weapon, both, strengthOnly, staminaOnly, shoes, ringDex, ringBoth, necklace;
    weapon.bonus[0] = 4;            // damage, speed 0: both still shown
    both.bonus[2] = 3;              // armor: strength and stamina
    both.bonus[3] = 7;
    strengthOnly.bonus[2] = 3;      // armor, stamina 0
    staminaOnly.bonus[3] = 6;       // armor, strength 0
    shoes.bonus[4] = 2;             // shoes, strength 0
    ringDex.bonus[4] = 2;           // ring, stamina 0
    ringBoth.bonus[3] = 1;
    ringBoth.bonus[4] = 5;
    necklace.bonus[2] = 9;          // necklace, dexterity 0
    const Case cases[] = {
        {2, weapon, {"4", "text-dam", "0", "text-spd"}},
        {41, both, {"3", "text-str", "7", "text-sta"}},
        {42, strengthOnly, {"3", "text-str", "", ""}},
        {43, staminaOnly, {"6", "text-sta", "", ""}},
        {84, shoes, {"2", "text-dex", "", ""}},
        {125, ringDex, {"2", "text-dex", "", ""}},
        {126, ringBoth, {"1", "text-sta", "5", "text-dex"}},
        {167, necklace, {"9", "text-str", "", ""}},
        {169, Item(), {"0", "text-dex", "", ""}}, // no bonus at all: the first line still shows
    };
    std::map<int, Item> items;
    for (const Case& c : cases)
        items[c.row] = c.item;
    MountItems(items);
    Show("shop");
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        Shop()->selectTab(c.row / 40);
        Step();
        const size_t p = size_t(c.row % 40);
        EXPECT_EQ(std::to_string(100 + c.row), CellText(p, "wepmoney"));
        EXPECT_EQ(c.lines[0], CellText(p, "des1"));
        EXPECT_EQ(c.lines[1], CellText(p, "property1"));
        EXPECT_EQ(c.lines[2], CellText(p, "des2"));
        EXPECT_EQ(c.lines[3], CellText(p, "property2"));
    }
    Shop()->selectTab(KIND_ARMOR);
    Step();
    EXPECT_EQ("Seventh Mail", CellText(6, "wepname")) << "the name's language text";
    EXPECT_EQ("", CellText(7, "wepname")) << "a key without a text";
    const Core::Node* const icon = Cell(0)->findNode(Utils::String("icon"));
    EXPECT_EQ(std::string("ui/test/icon1.tex"), icon->getAttachedObject()->getFileName().c_str());
}

TEST_F(ShopTest, TheWornItemScrollsTheListToTheRowAboveIt)
{
    Own(KIND_ARMOR, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    HeroData::getInstance()->m_Equipment[HeroData::SLOT_ARMOR] = 111; // position 10
    Show("shop");
    const Math::Vector2 unscrolled = Scroll();
    Shop()->selectTab(KIND_ARMOR);
    Step();
    EXPECT_EQ("worn", State(10));
    const Math::Vector2 shown = Scroll();
    EXPECT_NE(unscrolled.y, shown.y);
    const float fRow9Top = shown.y + Table()->GetCellView(9)->getPosition().y + CELL_HEIGHT;
    EXPECT_FLOAT_EQ(Table()->GetSize().height, fRow9Top) << "row 9 at the top of the list";

    // The toggled tab again: nothing changes, the scroll position included.
    Table()->GetScrollView()->SetContentOffset(Math::Vector2(0.0f, shown.y + 30.0f));
    const Core::GameObject* const before = Cell(10);
    Tap(Window("shop"), "equipment");
    Step();
    EXPECT_EQ(shown.y + 30.0f, Scroll().y);
    EXPECT_EQ(before, Cell(10)) << "the same cells";
}

// ---- buying and wearing ---------------------------------------------------------------------

TEST_F(ShopTest, ATapOnACellsBuyButtonBuysItForItsPrice)
{
    struct Case
    {
        u32 golds;
        bool bought;
    };
    for (const Case& c : {Case{101, true}, Case{100, false}}) { // weapon 2 costs 101
        SCOPED_TRACE(c.golds);
        HeroData::getInstance()->m_nGolds = c.golds;
        HeroData::getInstance()->m_Equipment[HeroData::SLOT_WEAPON] = 1;
        m_Store->SetInt(Utils::String("w2"), 0);
        Show("shop");
        ASSERT_EQ("buy", State(1));
        const Math::Vector3 at = Cell(1)->findNode(Utils::String("buy"))->getDerivedPosition();
        TapAt(Math::Vector2(at.x, at.y));
        Step();
        EXPECT_EQ(c.bought, Owned(2));
        EXPECT_EQ(c.bought ? 0u : c.golds, HeroData::getInstance()->m_nGolds);
        EXPECT_EQ(c.bought ? 2u : 1u, HeroData::getInstance()->m_Equipment[HeroData::SLOT_WEAPON]);
        EXPECT_EQ(c.bought ? "worn" : "buy", State(1));
        EXPECT_EQ(c.bought ? "equip" : "worn", State(0));
        EXPECT_EQ(c.bought ? "buy" : "lock", State(2));
        EXPECT_EQ(std::to_string(HeroData::getInstance()->m_nGolds), Label("shop", "money"));
        Tap(Window("shop"), "back");
        Step();
    }
}

TEST_F(ShopTest, BuyingTheSeventhArmorWearsItUnlocksTheEighthAndSaves)
{
    Own(KIND_ARMOR, {0, 1, 2, 3, 4, 5});
    HeroData* const hero = HeroData::getInstance();
    hero->m_Equipment[HeroData::SLOT_ARMOR] = 103;
    hero->m_nGolds = 1000;
    Show("shop");
    Shop()->selectTab(KIND_ARMOR);
    Step();
    ASSERT_EQ(Expected({{0, "equip"}, {1, "equip"}, {2, "worn"}, {3, "equip"}, {4, "equip"}, {5, "equip"}, {6, "buy"}},
                       "lock"),
              States());
    m_Analytics.m_Events.clear();
    Shop()->onBuy(1, 0, 46);
    Step();
    EXPECT_EQ("buy", State(7));
    EXPECT_EQ("equip", State(2));
    EXPECT_EQ("worn", State(6));
    EXPECT_EQ(1000u - 146u, hero->m_nGolds);
    EXPECT_EQ(107u, hero->m_Equipment[HeroData::SLOT_ARMOR]);
    EXPECT_TRUE(SavedOwned(107));
    EXPECT_EQ(107u, m_Store.Reload()->GetUInt(Utils::String("armor"), 0));
    EXPECT_EQ(std::vector<std::string>{"armor:weapon-7"}, m_Analytics.m_Events);

    // Buying an owned item takes nothing; a locked one is not sold.
    for (u64 row : {u64(46), u64(48)}) {
        Shop()->onBuy(1, 0, row);
        EXPECT_EQ(1000u - 146u, hero->m_nGolds) << row;
    }
    EXPECT_FALSE(Owned(109));
}

TEST_F(ShopTest, BuyingTheFortiethItemOfAKindTouchesNoFurtherCell)
{
    Own(KIND_RING, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38});
    HeroData::getInstance()->m_Equipment[HeroData::SLOT_RING] = 339;
    HeroData::getInstance()->m_nGolds = 500;
    Show("shop");
    Shop()->selectTab(KIND_RING);
    Step();
    Shop()->onBuy(1, 0, 159);
    Step();
    EXPECT_EQ(Expected({{39, "worn"}}, "equip"), States());
    EXPECT_EQ(340u, HeroData::getInstance()->m_Equipment[HeroData::SLOT_RING]);
    EXPECT_EQ(500u - 259u, HeroData::getInstance()->m_nGolds);
}

TEST_F(ShopTest, EquippingNeedsAnOwnedItemAndCutsTheHealthToTheNewMaximum)
{
    Item heavy, light;
    heavy.bonus[3] = 20; // stamina: max HP 3 x (10 + 20)
    light.bonus[3] = 2;
    MountItems({{40, heavy}, {41, light}});
    Own(KIND_ARMOR, {0, 1});
    HeroData* const hero = HeroData::getInstance();
    hero->m_Equipment[HeroData::SLOT_ARMOR] = 101;
    hero->updateStats(true);
    ASSERT_EQ(90u, hero->m_nCurrentHP);
    HealthListener display;
    hero->addListener(&display);
    display.m_Told.clear();
    Show("shop");
    Shop()->selectTab(KIND_ARMOR);
    Step();

    Shop()->onEquip(1, 0, 42); // not owned
    EXPECT_EQ(101u, hero->m_Equipment[HeroData::SLOT_ARMOR]);
    Shop()->onEquip(1, 0, 41);
    Step();
    EXPECT_EQ(102u, hero->m_Equipment[HeroData::SLOT_ARMOR]);
    EXPECT_EQ(36u, hero->m_nMaxHP);
    EXPECT_EQ(36u, hero->m_nCurrentHP);
    EXPECT_EQ(std::vector<u32>{36u}, display.m_Told);
    EXPECT_EQ("36", Label("shop", "health", "state"));
    EXPECT_EQ("equip", State(0));
    EXPECT_EQ("worn", State(1));

    // Wearing the worn item again saves again and keeps it worn.
    Shop()->onEquip(1, 0, 41);
    Step();
    EXPECT_EQ("worn", State(1));
    EXPECT_EQ(102u, m_Store.Reload()->GetUInt(Utils::String("armor"), 0));
}

TEST_F(ShopTest, AWeaponWornOnTheStageSelectLeavesTheHeroAndInTownArmsIt)
{
    Item fast;
    fast.bonus[1] = 12; // speed
    MountItems({{2, fast}});
    struct Case
    {
        const char* scene;
        bool heroArmed;
    };
    for (const Case& c : {Case{"customs", false}, Case{"game", true}}) {
        SCOPED_TRACE(c.scene);
        m_pScene->SetName(Utils::String(c.scene));
        Own(0, {1, 2});
        Vozurur::Player* const hero = StageHero();
        Show("shop");
        Shop()->onEquip(1, 0, 2);
        Step();
        EXPECT_EQ(SpriteOf(2), PreviewWeapon()->getFileName().c_str());
        EXPECT_EQ(3u, m_Store.Reload()->GetUInt(Utils::String("arm"), 0));
        EXPECT_EQ(c.heroArmed ? SpriteOf(2) : SpriteOf(0), hero->m_pWeapon->getFileName().c_str());
        const Core::Animation* const swing = hero->m_pWeapon->getAnimation(Utils::String("act"));
        ASSERT_NE(nullptr, swing);
        EXPECT_EQ(c.heroArmed, swing->getSpeed() > 1.0f) << "the twelfth speed swings faster";

        Tap(Window("shop"), "back");
        Step();
        ReleaseHero();
        HeroData::getInstance()->m_Equipment[HeroData::SLOT_WEAPON] = 1;
    }
}

// ---- opening, closing and damaged saves --------------------------------------------------------

TEST_F(ShopTest, OpeningShowsTheWornWeaponClearsThePadAndBackPops)
{
    Own(0, {1, 2, 3});
    HeroData::getInstance()->m_Equipment[HeroData::SLOT_WEAPON] = 4;
    Vozurur::PadState* const pad = Vozurur::PadState::getInstance();
    pad->m_bLeft = pad->m_bAttack = true;
    Show("MainWindow");
    m_pScene->PushWindow(Utils::String("shop"));
    Step();
    EXPECT_EQ(SpriteOf(3), PreviewWeapon()->getFileName().c_str());
    EXPECT_FALSE(pad->m_bLeft || pad->m_bRight || pad->m_bJump || pad->m_bAttack);
    EXPECT_EQ("worn", State(3));

    TapAt(Math::Vector2(PANEL_X + 10.0f, PANEL_Y + 10.0f)); // the panel keeps the tap
    Step();
    EXPECT_EQ("shop", TopName());
    TapAt(Math::Vector2(BACKDROP_X + 5.0f, BACKDROP_Y + 5.0f));
    Step();
    EXPECT_EQ("MainWindow", TopName());
    Step();
    EXPECT_EQ(nullptr, Window("shop")) << "gone once hidden";
}

TEST_F(ShopTest, ADamagedSaveOrABadTabTouchesNoRowOrCell)
{
    struct Case
    {
        u32 weapon;
        u32 armor;
    };
    // No worn weapon, an armor id of another kind, one past the list, one of no position.
    for (const Case& c : {Case{0, 201}, Case{41, 141}, Case{100, 100}}) {
        SCOPED_TRACE(std::to_string(c.weapon) + " " + std::to_string(c.armor));
        HeroData* const hero = HeroData::getInstance();
        hero->m_Equipment[HeroData::SLOT_WEAPON] = c.weapon;
        hero->m_Equipment[HeroData::SLOT_ARMOR] = c.armor;
        Own(KIND_ARMOR, {0});
        TestSupport::LogCapture log;
        Show("shop");
        EXPECT_EQ(std::string("ui/test/preview.sprt"), PreviewWeapon()->getFileName().c_str()) << "no row is read";
        EXPECT_EQ(Expected({{0, "equip"}, {1, "buy"}}, "lock"), States()) << "nothing worn";
        const Math::Vector2 unscrolled = Scroll();
        Shop()->selectTab(KIND_ARMOR);
        Step();
        EXPECT_TRUE(log.contains("is no item of kind 1"));
        EXPECT_EQ(Expected({{0, "equip"}, {1, "buy"}}, "lock"), States());
        EXPECT_EQ(unscrolled.y, Scroll().y);

        for (i32 tab : {5, -1, 99}) {
            Shop()->selectTab(tab);
            EXPECT_EQ(KIND_ARMOR, Shop()->getCurrentTab()) << tab;
        }
        EXPECT_EQ(40u, CellCount());
        Tap(Window("shop"), "back");
        Step();
    }
}

TEST_F(ShopTest, InTheTownTheMapStandsStillWhileTheShopIsOpen)
{
    Core::TiledMap* const map = Core::TiledMap::Create();
    Core::OrthoTiledLayer* const ground = Core::OrthoTiledLayer::Create("ground");
    ASSERT_TRUE(map->AddLayer(ground, Core::TiledMap::APPEND));
    ASSERT_TRUE(map->AddLayer(Core::OrthoTiledLayer::Create("objects"), Core::TiledMap::APPEND));
    Core::Node* const torch = SpriteNode("torch", "ui/test/figure.sprt");
    ground->getRootNode()->addChild(torch);
    Core::Node* const lamp = SpriteNode("lamp", "ui/test/figure.sprt");
    map->getLayer(1)->getRootNode()->addChild(lamp);
    m_pScene->SetTiledMap(map, Math::Vector3(1.0f, 1.0f, 1.0f));
    Core::Animatable* const flame = torch->getAttachedObject();
    Core::Animatable* const light = lamp->getAttachedObject();
    flame->playAnimation(Utils::String("stay"), true);
    light->playAnimation(Utils::String("stay"), true);
    const Core::Animation* const flicker = flame->getAnimation(Utils::String("stay"));
    ASSERT_NE(nullptr, flicker);

    struct Case
    {
        const char* scene;
        bool stands;
    };
    for (const Case& c : {Case{"customs", false}, Case{"game", true}}) {
        SCOPED_TRACE(c.scene);
        m_pScene->SetName(Utils::String(c.scene));
        Show("shop");
        EXPECT_EQ(!c.stands, flicker->isPlaying()) << "the first layer";
        EXPECT_TRUE(light->getAnimation(Utils::String("stay"))->isPlaying()) << "other layers go on";
        Tap(Window("shop"), "back");
        Step();
        EXPECT_TRUE(flicker->isPlaying());
    }
}

// ---- the store ----------------------------------------------------------------------------------

TEST_F(ShopTest, AStoreTabOpensTheShopOnItsKind)
{
    HeroData::getInstance()->m_nGolds = 321;
    Show("store");
    EXPECT_EQ("321", Label("store", "money", "Node-20"));
    Tap(Window("store"), "ring");
    Step();
    EXPECT_EQ("shop", TopName());
    ASSERT_NE(nullptr, Shop());
    EXPECT_EQ(KIND_RING, Shop()->getCurrentTab());
    EXPECT_TRUE(Toggled("shop", "ring"));
    EXPECT_EQ(Expected({{0, "buy"}}, "lock"), States());
    Step();
    EXPECT_EQ(nullptr, Window("store")) << "hidden, so gone";

    // The shop's back brings a new store; the store's back the display.
    Tap(Window("shop"), "back");
    Step();
    EXPECT_EQ("store", TopName());
    Tap(Window("store"), "back");
    Step();
    EXPECT_EQ("MainWindow", TopName());
}

// ---- the confirmation ---------------------------------------------------------------------------

TEST_F(ShopTest, YesBuysAndWearsThePendingItemWhenTheGoldsReach)
{
    struct Case
    {
        i32 row;
        u32 golds;
        const char* button;
        bool bought;
        i32 shownTab;
    };
    const Case cases[] = {
        {45, 145, "yes", true, KIND_ARMOR},  // golds equal to the price: 0 left
        {45, 1000, "yes", true, KIND_ARMOR},
        {45, 144, "yes", false, KIND_ARMOR}, // too few golds: as "no"
        {45, 1000, "no", false, KIND_ARMOR},
        {3, 1000, "yes", true, 0},           // a weapon also arms the hero
        {-1, 1000, "yes", false, 0},         // nothing pending: back to the shop
        {200, 1000, "yes", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.button + " " + std::to_string(c.golds));
        HeroData* const hero = HeroData::getInstance();
        hero->m_nGolds = c.golds;
        hero->m_Equipment[HeroData::SLOT_ARMOR] = 0;
        hero->m_Equipment[HeroData::SLOT_WEAPON] = 1;
        Vozurur::Player* const player = StageHero();
        Show("sure");
        Vozurur::wd_game_determine* const sure =
            dynamic_cast<Vozurur::wd_game_determine*>(Window("sure")->GetDelegate());
        ASSERT_NE(nullptr, sure);
        EXPECT_EQ(Vozurur::wd_game_determine::NO_ITEM, sure->getPendingRow());
        sure->setPendingRow(c.row);
        Tap(Window("sure"), c.button);
        Step();
        ASSERT_EQ("shop", TopName());
        EXPECT_EQ(c.shownTab, Shop()->getCurrentTab());
        const bool bValid = c.row >= 0 && c.row < 200;
        const u32 id = bValid ? u32(c.row / 40 * 100 + c.row % 40 + 1) : 0;
        const u32 price = bValid ? u32(100 + c.row) : 0;
        EXPECT_EQ(c.bought ? c.golds - price : c.golds, hero->m_nGolds);
        if (bValid) {
            EXPECT_EQ(c.bought, Owned(int(id)));
            if (c.bought) {
                EXPECT_TRUE(SavedOwned(int(id)));
            }
            EXPECT_EQ(c.bought ? id : (c.row < 40 ? 1u : 0u), hero->m_Equipment[c.row / 40]);
        }
        if (c.bought) {
            EXPECT_EQ("worn", State(size_t(c.row % 40)));
        }
        EXPECT_EQ(c.bought && c.row < 40 ? SpriteOf(c.row) : SpriteOf(0), player->m_pWeapon->getFileName().c_str());

        Tap(Window("shop"), "back");
        Step();
        ReleaseHero();
        m_Store->SetInt(Utils::String::Format("w%d", id), 0);
    }
}
