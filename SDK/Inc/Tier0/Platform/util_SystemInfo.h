#pragma once
// What the engine knows about the device, built once on the main thread at
// start-up: the device type code that picks the user-interface layout, the
// screen, the application's name and version and a per-install identifier.
#include "Tier0/Utils/util_String.h"

namespace Utils {

class SystemInfo
{
public:
    enum DeviceType : u32 {
        DEVICE_PC = 0,
        DEVICE_IPHONE = 1,
        DEVICE_IPHONE4 = 2,
        DEVICE_IPAD = 3,
        DEVICE_IPAD_HD = 4,
        DEVICE_IPHONE5 = 5,
        DEVICE_IPHONE6 = 6,
        DEVICE_IPHONE6P = 7,
        DEVICE_HD720 = 8,
        DEVICE_HD1080 = 9,
        DEVICE_TYPE_COUNT = 10,
    };

    // The kind of user interface the device offers; a tablet screen gives the pad's.
    enum InterfaceIdiom : u32 {
        IDIOM_PHONE = 0,
        IDIOM_PAD = 1,
    };

    // How the interface is turned, as a phone's status bar reports it.
    enum InterfaceOrientation : u32 {
        ORIENTATION_PORTRAIT = 1,
        ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
        ORIENTATION_LANDSCAPE_RIGHT = 3,
        ORIENTATION_LANDSCAPE_LEFT = 4,
    };

    // This platform's code in the network device's login frame.
    static const u32 PLATFORM_CODE = 3;

    // Built on first use. The screen is $ENGINE_SCREEN_SIZE ("1024x768", points)
    // and $ENGINE_SCREEN_SCALE ("2") when set, else 1024 x 768 at scale 1.
    static SystemInfo* getInstance();

    // The type of a screen by its size in points and its scale; every screen
    // that matches no known size is DEVICE_IPHONE5.
    static u32 ChooseDeviceType(u32 width, u32 height, float scale);
    // The name of a code ("pc", "iphone", ... "hd1080"); empty above 9.
    static String DeviceTypeName(u32 code);

    // Re-derives the screen fields, the device type (logged) and the idiom from a screen.
    void SetScreen(u32 width, u32 height, float scale);

    u32 GetDeviceType() const { return m_nDeviceType; }
    // The project file replaces the type with the layout it chose.
    void SetDeviceType(u32 type) { m_nDeviceType = type; m_nDeviceTypeCopy = type; }
    String GetDeviceTypeName() const { return DeviceTypeName(m_nDeviceType); }
    InterfaceIdiom GetInterfaceIdiom() const { return m_nIdiom; }
    void SetInterfaceIdiom(InterfaceIdiom idiom) { m_nIdiom = idiom; }
    // Landscape right until the program shell turns the interface.
    InterfaceOrientation GetInterfaceOrientation() const { return m_nOrientation; }
    void SetInterfaceOrientation(InterfaceOrientation orientation) { m_nOrientation = orientation; }
    bool IsLandscape() const
    {
        return m_nOrientation == ORIENTATION_LANDSCAPE_RIGHT || m_nOrientation == ORIENTATION_LANDSCAPE_LEFT;
    }
    float GetScreenScale() const { return m_fScreenScale; }
    u32 GetScreenShortSide() const { return m_nScreenShort; }
    u32 GetScreenLongSide() const { return m_nScreenLong; }

    // A random identifier made on first run and kept in the documents folder
    // ("device-id"); never derived from the machine.
    const String& GetDeviceId() const { return m_DeviceId; }
    // The bundle's name, which the application-information query posts.
    const String& GetAppName() const { return m_AppName; }
    void SetAppName(const String& name) { m_AppName = name; }
    const String& GetAppVersion() const { return m_AppVersion; }

    u32 GetPlatformCode() const { return PLATFORM_CODE; }
    // The local time zone ("Europe/Berlin"), from TZ or /etc/localtime.
    String GetTimeZoneName() const;
    // The machine field of uname ("x86_64").
    String GetMachineName() const;
    // The operating system's name and version, from /etc/os-release, else uname.
    String GetSystemName() const;
    // The version of the phone system whose behaviour the program follows (the
    // online services choose their pages and dialogs by it). The application's
    // information file states it; never taken from the machine, so every
    // distribution takes the same path. Empty until set.
    const String& GetSystemVersion() const { return m_SystemVersion; }
    void SetSystemVersion(const String& version) { m_SystemVersion = version; }
    // The version read as a number: its leading decimal ("6.1.3" reads 6.1), 0 when it has none.
    float GetSystemVersionValue() const;

    // The identifier kept under the documents folder, made when missing or malformed.
    static String LoadOrCreateDeviceId();

private:
    SystemInfo();

    String m_DeviceId;
    String m_AppName;
    String m_AppVersion;
    String m_SystemVersion; // empty: none stated
    InterfaceIdiom m_nIdiom = IDIOM_PHONE;
    InterfaceOrientation m_nOrientation = ORIENTATION_LANDSCAPE_RIGHT;
    float m_fScreenScale = 1.0f;
    float m_fScreenScaleCopy = 1.0f;
    u32 m_nDeviceType = DEVICE_IPHONE5;
    u32 m_nDeviceTypeCopy = DEVICE_IPHONE5;
    u32 m_nScreenShort = 0;
    u32 m_nScreenLong = 0;
};

} // namespace Utils
