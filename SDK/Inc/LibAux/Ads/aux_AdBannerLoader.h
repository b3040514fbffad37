#pragma once
// The one place the game shows advertising through. It keeps the adapters the
// game registered, builds from the application-information settings the
// ordered list of networks active on this run, loads a banner from one network
// at a time and moves on to the next whenever a load fails, places the banner
// that arrived, shows or hides it as the game asks, and moves marked controls
// (Aux::AdInfluence) out of its way. It also routes named commands and queries
// to an active adapter and holds the game's ad delegate. Main thread only.
//
// Settings (Aux::AppInfo): "AdBannerAreaInfo" (the active networks, comma
// separated; empty: DEFAULT_AREAS), "AdBannerEnabled" (rotation only at 1),
// "AdBannerPlacementType" (default 6), "AdBannerIsNowTesting" (test mode at
// 1), and the scope settings "AppleAdHitScope", "AdMobHitScope",
// "AdCccHitScope" of "iad", "admob", "test".
#include <vector>

#include "LibAux/AppInfo/aux_AppInfoBanners.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_String.h"

namespace Core {
class Node;
}

namespace Aux {

class AdBanner;
class AppInfo;
namespace AdKit {
class Delegate;
}

class AdBannerLoader final : public AppInfoBanners
{
public:
    static const char* const DEFAULT_AREAS; // "iad,admob,immbo,ader,tapjoy,adwo"
    // The rotation stops once this many loads in a row have failed.
    static constexpr i32 MAX_FAILED_LOADS = 16;
    static constexpr i32 DEFAULT_PLACEMENT = 6;
    static constexpr i32 RESULT_NO_BANNER = 31;

    // Left, bottom, right and top in view pixels (origin bottom-left, y up).
    struct Rect
    {
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    };

    static AdBannerLoader* getInstance();

    // Init is asked first; a banner that cannot work, null and one already
    // registered are not added.
    void Register(AdBanner* banner);
    // Appends the registered banners named in "AdBannerAreaInfo", in its order
    // (a name given twice twice), and clears the current index.
    void BuildActiveList() override;
    // Destroys the current banner and loads the next active one, wrapping to
    // the first. Nothing while banners are off, the network is unreachable,
    // the list is empty or MAX_FAILED_LOADS loads in a row have failed. An
    // adapter that passes its turn on from inside Load is taken by this same
    // call, up to one pass over the list of turns passed on without a counted
    // failure.
    void RotateBanner() override;
    // Destroys every active banner, empties both lists, clears the current index.
    void DestroyAll() override;

    // Shows or hides the current banner when it has loaded (showing moves
    // the marked controls); the wish is kept for a banner that arrives later.
    void SetVisible(bool bShow);
    // A current banner exists and the game wants it shown.
    bool IsShown() const;
    // 0 after passing the command to the first active banner of that name;
    // RESULT_NO_BANNER when no active banner has it.
    i32 SendCommand(const Utils::String& network, const Utils::String& command);
    // The first active banner of that name's answer, or 0.
    i32 Query(const Utils::String& network, const Utils::String& question);
    // Whether the network may load on this turn, by its scope setting
    // "flag,low,high": flag 0 passes, else a draw of 0 to 100 must lie in
    // [low, high]. One active banner, no setting or an empty one: passes.
    bool passScopeTest(const Utils::String& network);
    // The answer asks for test ads: "AdBannerIsNowTesting" is 1.
    bool isNowTesting() const;

    // The adapters' ad-received callbacks, in this order (then the rotation
    // counter goes to 0).
    void MarkCurrentLoaded();
    // Places the current loaded banner by "AdBannerPlacementType", applies the
    // game's visibility and hands the adapter its screen rectangle.
    void LayoutCurrent();
    // A view point (pixels, origin bottom-left) in screen points of the
    // platform view (origin top-left), through the default render context's
    // viewport.
    static Math::Vector2 ViewToScreen(float x, float y);
    // Moves the marked controls of the current scene's visible windows by the
    // banner's height, the way "AdBannerPlacementType" says.
    void ApplyInfluence();
    // Moves the node when it carries an unmoved Aux::AdInfluence, else looks
    // at its children; a marked node's children are not visited.
    static void ShiftNode(Core::Node* node, const Math::Vector3& shift);

    AdBanner* FindRegistered(const Utils::String& name) const;
    u32 GetActiveCount() const { return u32(m_ActiveBanners.size()); }
    const std::vector<AdBanner*>& GetActiveBanners() const { return m_ActiveBanners; }
    const std::vector<AdBanner*>& GetRegisteredBanners() const { return m_RegisteredBanners; }
    i32 GetCurrentIndex() const { return m_nCurrentIndex; }
    // The current banner, or null.
    AdBanner* GetCurrent() const;
    const Rect& GetBannerRect() const { return m_BannerRect; }

    // The settings read; null goes back to the program's service.
    void SetAppInfo(const AppInfo* info) { m_pAppInfo = info; }
    const AppInfo& Settings() const;

    AdKit::Delegate* m_pDelegate = nullptr; // the game's, set once at start-up; the adapters post to it
    i32 m_nRotationCounter = 0;             // loads failed in a row since the last ad arrived

private:
    // Hands itself to the application-information service, which starts
    // and ends the rotation; at exit it takes itself back.
    AdBannerLoader();
    ~AdBannerLoader();
    AdBannerLoader(const AdBannerLoader&) = delete;
    AdBannerLoader& operator=(const AdBannerLoader&) = delete;

    bool CanRotate() const;
    // Destroys the current banner and loads the next.
    void LoadNext();
    i32 PlacementType() const;

    std::vector<AdBanner*> m_ActiveBanners;     // the rotation order; not owned
    std::vector<AdBanner*> m_RegisteredBanners; // no duplicates; not owned
    bool m_bShown = false;
    i32 m_nCurrentIndex = -1;
    Rect m_BannerRect;
    const AppInfo* m_pAppInfo = nullptr;        // null: AppInfo::getInstance()
    bool m_bRotating = false;                   // RotateBanner runs (an adapter's Load may ask again)
    bool m_bRotateAgain = false;                // asked again while it ran
};

} // namespace Aux
