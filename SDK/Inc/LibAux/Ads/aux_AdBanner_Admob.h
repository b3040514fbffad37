#pragma once
// The banner-ad network adapter, "admob": one 320 x 50 banner view at a time,
// on the root view, with the unit "AdmobUnitID" of the information dictionary
// and the keywords of the setting "AdBannerKeywords". Its delegate
// (Aux::AdmobDelegate) reports arrivals and failures to the loader.
#include "LibAux/Ads/aux_AdBanner.h"

namespace Aux {

class BannerView;

class AdBanner_Admob : public AdBanner
{
public:
    static const char* const NAME;    // "admob"
    static const char* const UNIT_ID; // "AdmobUnitID"
    static constexpr float WIDTH = 320.0f; // points
    static constexpr float HEIGHT = 50.0f;

    static AdBanner_Admob* getInstance();
    // The program uses getInstance; tests make their own.
    AdBanner_Admob();
    ~AdBanner_Admob() override;

    // False without a unit id.
    bool Init() override;
    void Load() override;
    void Destroy() override;
    void SetVisible(bool bShow) override;
    void Layout(const Math::Vector2& origin, const Math::Vector2& size, const Math::Vector2& centre,
                float fRotation) override;

    const Utils::String& GetUnitId() const { return m_UnitId; }
    // The banner view, or null.
    BannerView* GetView() const { return m_pView; }

private:
    Utils::String m_UnitId;
    BannerView* m_pView = nullptr; // one reference
};

} // namespace Aux
