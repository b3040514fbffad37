#pragma once
// One ad network as the banner-ad loader (Aux::AdBannerLoader) sees it: an
// adapter that reads its own configuration, loads a banner (or hands the turn
// on), shows, hides, places and destroys it, and answers named queries and
// commands. One function-static object per adapter class; the loader never
// owns or deletes adapters.
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class AdBanner
{
public:
    explicit AdBanner(const Utils::String& name) : m_Name(name) {}
    virtual ~AdBanner() = default;
    AdBanner(const AdBanner&) = delete;
    AdBanner& operator=(const AdBanner&) = delete;

    // Reads the adapter's configuration; false when it cannot work here.
    virtual bool Init();
    // Creates the banner view and requests an ad, or passes the turn on.
    virtual void Load() = 0;
    // Removes and releases the banner view; clears the loaded flag.
    virtual void Destroy() = 0;
    // Shows or hides the banner view when its ad has arrived.
    virtual void SetVisible(bool bShow) = 0;
    // In pixels: the stored size times the screen scale.
    virtual Math::Vector2 GetSize();
    // In points.
    virtual void SetSize(float fWidth, float fHeight);
    // Origin (top-left), size and centre in screen points of the platform
    // view, rotation in radians.
    virtual void Layout(const Math::Vector2& origin, const Math::Vector2& size, const Math::Vector2& centre,
                        float fRotation) = 0;
    // 0 unless the adapter knows the question.
    virtual i32 Query(const Utils::String& what);
    virtual void Command(const Utils::String& what);

    // The network name settings and the game use ("iad", "admob", "tapjoy").
    const Utils::String& GetName() const { return m_Name; }
    // Set when the current request delivered an ad (the loader marks it).
    bool IsLoaded() const { return m_bLoaded; }
    void SetLoaded(bool bLoaded) { m_bLoaded = bLoaded; }
    // The stored size in points.
    const Math::Vector2& GetPointSize() const { return m_Size; }

protected:
    Utils::String m_Name;
    bool m_bLoaded = false;
    Math::Vector2 m_Size; // points
};

} // namespace Aux
