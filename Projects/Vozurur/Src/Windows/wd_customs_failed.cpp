#include "Vozurur/Windows/voz_wd_customs_failed.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/UI/core_FuiActivityIndicatorView.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Windows/voz_MenuServices.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

void wd_customs_failed::onCreate()
{
    BindControl(this, "quit", EVENT_CLICK, &wd_customs_failed::onQuit);
    BindControl(this, "GoOn", EVENT_CLICK, &wd_customs_failed::onGoOn);
    const u32 nCoins = HeroData::getInstance()->m_nReliveCoins;
    SetNumberLabel(GetWindow(), "coin_r", i32(nCoins));
    PlayWindowAnimation(GetWindow(), nCoins == 0 ? "r_no" : "r_yes");
    SetMusicVolume(FAILED_MUSIC_VOLUME);
}

void wd_customs_failed::onDestroy()
{
    // However the window goes, the hero leaves it whole.
    HeroData* const hero = HeroData::getInstance();
    hero->restoreHP();
    hero->tellCurrentHP();
    SetMusicVolume(PLAY_MUSIC_VOLUME);
}

void wd_customs_failed::onUpdate(float)
{
    // The busy overlay stops the clock with everything else.
    if (Core::FuiActivityIndicatorView::getInstance()->IsShown())
        return;
    if (++m_nFrames % FRAMES_PER_STEP != 0)
        return;
    if (m_nCountdown < 0) {
        OpenScene("game");
    } else {
        SetNumberLabel(GetWindow(), "time", m_nCountdown);
        --m_nCountdown;
        SoundMgr::getInstance()->playSound(Utils::String("sound/get-more.ogg"), 1.0f, 1.0f);
    }
    m_nFrames = 0;
}

u64 wd_customs_failed::onGoOn(u64, u64, u64)
{
    HeroData* const hero = HeroData::getInstance();
    if (hero->m_nReliveCoins == 0)
        return 0;
    hero->setReliveCoin(hero->m_nReliveCoins - 1);
    hero->save();
    if (Player* const player = AMode::getInstance()->m_pPlayer) {
        player->revive();
        const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(player->getOwner());
        if (Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr)
            cutScene->playAnimation(Utils::String("revive"), false);
    }
    if (Core::CScene* const scene = GetScene())
        scene->PushWindow(Utils::String("game"));
    return 0;
}

u64 wd_customs_failed::onQuit(u64, u64, u64)
{
    OpenScene("game");
    return 0;
}

} // namespace Vozurur
