#include "Vozurur/Windows/voz_VideoOffer.h"

#include <cstdio>

#include "Engine/UI/core_FuiWindow.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "Tier0/Platform/util_Time.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace Vozurur {

namespace {

const char* const VIDEO_FEATURE = "DirectVideo";
const char* const VIDEO_KEY = "lastime"; // the last credited rewarded video

} // namespace

void VideoOffer::restartFromSavedTime()
{
    const i64 nElapsed = Utils::Time::Now().Get() - i64(GameSettings()->GetUInt(Utils::String(VIDEO_KEY), 0));
    m_fVideoCooldown = nElapsed > i64(VIDEO_COOLDOWN) - 1 ? 0.0f : float(i64(VIDEO_COOLDOWN) - nElapsed);
}

void VideoOffer::update(Core::FuiWindow* window, float fDeltaTime)
{
    if (m_fVideoCooldown > 0.0f) {
        m_fVideoCooldown -= fDeltaTime;
        // The frame that passes 0 still shows "0:00".
        const i32 nSeconds = i32(m_fVideoCooldown);
        show(window, nSeconds > 0 ? nSeconds : 0);
    } else {
        show(window, COOLDOWN_HIDDEN);
    }
}

void VideoOffer::show(Core::FuiWindow* window, i32 nSeconds)
{
    // The text is made only when the shown second changes: a steady frame makes none.
    if (nSeconds == m_nShownSeconds)
        return;
    Core::TextLabel* const label = window ? LabelOf(window->GetControl(Utils::String(BUTTON))) : nullptr;
    if (!label)
        return;
    m_nShownSeconds = nSeconds;
    char text[16] = "";
    if (nSeconds != COOLDOWN_HIDDEN)
        std::snprintf(text, sizeof(text), "%01d:%02d", nSeconds / 60, nSeconds % 60);
    label->setText(Utils::String(text));
}

void VideoOffer::offer() const
{
    if (m_fVideoCooldown > 0.0f)
        return;
    Aux::AdBannerLoader* const ads = Aux::AdBannerLoader::getInstance();
    if (ads->Query(Utils::String(BUTTON), Utils::String(VIDEO_FEATURE)) != 0)
        ads->SendCommand(Utils::String(BUTTON), Utils::String(VIDEO_FEATURE));
}

void VideoOffer::credit(u32 nPoints)
{
    Utils::Settings* const settings = GameSettings();
    settings->SetUInt(Utils::String(VIDEO_KEY), u32(Utils::Time::Now().Get()));
    settings->Save();
    m_fVideoCooldown = VIDEO_COOLDOWN;
    HeroData* const hero = HeroData::getInstance();
    hero->setGolds(hero->m_nGolds + nPoints);
}

} // namespace Vozurur
