#include "Vozurur/Windows/voz_wd_game_store.h"

#include "Engine/Director/core_Scene.h"
#include "Engine/Scene/core_Node.h"
#include "Vozurur/Windows/voz_ShopItems.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "Vozurur/Windows/voz_wd_game_shop.h"

namespace Vozurur {

namespace {

const char* const PANEL = "Node-20";
const char* const BACKDROP_PANEL = "Node-23";

} // namespace

void wd_game_store::onCreate()
{
    Core::FuiWindow* const window = GetWindow();
    CatchBackground(FindBackground(window, PANEL));
    BindNode(FindBackground(window, BACKDROP_PANEL, "#bg"), EVENT_CLICK, this, &wd_game_store::onBack);
    BindControl(this, "back", EVENT_CLICK, &wd_game_store::onBack);
    for (i32 nKind = 0; nKind < ShopItems::KIND_COUNT; ++nKind)
        BindControl(this, ShopItems::TabName(nKind), EVENT_CLICK, &wd_game_store::onTab, u64(nKind));
    ListenToHero(this);
}

u64 wd_game_store::onBack(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(Core::FuiWindow::MAIN_WINDOW));
    return 0;
}

u64 wd_game_store::onTab(u64, u64, u64 nKind)
{
    Core::CScene* const scene = GetScene();
    if (!scene)
        return 0;
    scene->PushWindow(Utils::String("shop"));
    const Core::FuiWindow* const shop = scene->FindWindow(Utils::String("shop"));
    if (wd_game_shop* const list = shop ? dynamic_cast<wd_game_shop*>(shop->GetDelegate()) : nullptr)
        list->selectTab(i32(nKind));
    return 0;
}

void wd_game_store::onGolds(u32 nGolds)
{
    Core::FuiWindow* const window = GetWindow();
    Core::Node* const panel = window ? window->GetControl(Utils::String(PANEL)) : nullptr;
    SetNumberLabel(panel ? panel->getChild(Utils::String("money")) : nullptr, i32(nGolds));
}

} // namespace Vozurur
