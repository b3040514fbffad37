#pragma once
// The banner rotation as the application-information service drives it: an
// answer loaded for a caller that asked for banners builds the list of active
// networks and starts the rotation, and the application's end destroys the
// banners. The banner-ad loader reads this service's settings, so it lives
// above it: it implements this and hands itself over when it is built.
namespace Aux {

class AppInfoBanners
{
public:
    virtual void BuildActiveList() = 0;
    virtual void RotateBanner() = 0;
    virtual void DestroyAll() = 0;

protected:
    ~AppInfoBanners() = default;
};

} // namespace Aux
