#include "Vozurur/Windows/voz_wd_customs_map.h"

#include "Engine/Director/core_Scene.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const STAGE_HUD = "game";

} // namespace

void wd_customs_map::onCreate()
{
    Core::Node* const picture = FindBackground(GetWindow(), "#map");
    if (picture)
        BindNode(picture, EVENT_CLICK, this, &wd_customs_map::onMapTouched);
    else
        Utils::LogError("Stage map: no picture \"bg\" under \"#map\"; taps on it reach the windows below.");
    BindControl(this, "#bg", EVENT_CLICK, &wd_customs_map::onClose);
    BindControl(this, "back", EVENT_CLICK, &wd_customs_map::onClose);
}

u64 wd_customs_map::onClose(u64, u64, u64)
{
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String(STAGE_HUD));
    return 0;
}

} // namespace Vozurur
