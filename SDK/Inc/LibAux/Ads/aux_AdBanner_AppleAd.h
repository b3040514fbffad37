#pragma once
// The system banner network's adapter, "iad": one self-loading banner view at
// a time on the root view, as wide as the screen, 66 points high on a tablet,
// 32 on a phone in landscape and 50 in portrait. It needs no configuration.
// Its delegate (Aux::iAdDelegate) reports arrivals and failures to the loader.
#include "LibAux/Ads/aux_AdBanner.h"

namespace Aux {

class BannerView;

class AdBanner_AppleAd : public AdBanner
{
public:
    static const char* const NAME; // "iad"
    static constexpr float PAD_HEIGHT = 66.0f;       // points
    static constexpr float LANDSCAPE_HEIGHT = 32.0f;
    static constexpr float PORTRAIT_HEIGHT = 50.0f;

    static AdBanner_AppleAd* getInstance();
    // The program uses getInstance; tests make their own.
    AdBanner_AppleAd();
    ~AdBanner_AppleAd() override;

    bool Init() override;
    void Load() override;
    void Destroy() override;
    void SetVisible(bool bShow) override;
    // In pixels, from the screen (see above).
    Math::Vector2 GetSize() override;
    void Layout(const Math::Vector2& origin, const Math::Vector2& size, const Math::Vector2& centre,
                float fRotation) override;

    BannerView* GetView() const { return m_pView; }

private:
    BannerView* m_pView = nullptr; // one reference
};

} // namespace Aux
