#pragma once
// The offer-wall and rewarded-video adapter, "tapjoy". It shows no banner: the
// rotation's turn passes straight on. The game asks for its two features
// through the loader's Query and SendCommand ("OffersWall", "DirectVideo") and
// hears the outcome through the loader's ad delegate. A completed video earns
// the growth of the currency balance since the last known balance.
#include "LibAux/Ads/aux_AdBanner.h"

namespace Aux {

class AdBanner_Tapjoy : public AdBanner
{
public:
    static const char* const NAME;         // "tapjoy"
    static const char* const SDK_KEY;      // "TapjoySdkKey"
    static const char* const OFFERS_WALL;  // "OffersWall"
    static const char* const DIRECT_VIDEO; // "DirectVideo"
    static const char* const VIDEO_PLACEMENT;     // "video_unit"
    static const char* const OFFERWALL_PLACEMENT; // "offerwall_unit"
    static constexpr float MIN_SYSTEM_VERSION = 7.0f;

    static AdBanner_Tapjoy* getInstance();
    // The program uses getInstance; tests make their own.
    AdBanner_Tapjoy();
    // The delegate stops serving it.
    ~AdBanner_Tapjoy() override;

    // True from system 7.0 on with a key: connects, subscribes the delegate
    // (Aux::TapjoyDelegate) and is ready.
    bool Init() override;
    // Counts a failed load and rotates on.
    void Load() override;
    void Destroy() override {}
    void SetVisible(bool) override {}
    void Layout(const Math::Vector2&, const Math::Vector2&, const Math::Vector2&, float) override {}
    // 1 for the two features once ready, else 0.
    i32 Query(const Utils::String& what) override;
    // Requests the feature's placement when Query answers 1 for it.
    void Command(const Utils::String& what) override;

    // The reward after a completed video, from the balance answer.
    void OnVideoBalance(const Utils::ParamMap& response, const Utils::String* error);
    // A balance notice: the last known balance.
    void SetLastBalance(i32 balance);
    // The no-content result of a placement, posted to the ad delegate.
    void PostNoContent(const Utils::String& placement);

    const Utils::String& GetFeature() const { return m_Feature; }
    i32 GetLastBalance() const { return m_nLastBalance; }
    // Once some balance has been reported.
    bool IsBalanceKnown() const { return m_bBalanceKnown; }
    bool IsReady() const { return m_bReady; }

private:
    static void Post(const Utils::ParamMap& result);

    Utils::String m_Feature;    // the last command accepted
    i32 m_nLastBalance = 0;
    bool m_bBalanceKnown = false;
    bool m_bReady = false;
};

} // namespace Aux
