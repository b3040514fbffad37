#pragma once
// The device type and interface orientation a test changes, put back when
// the scope ends.
#include "Tier0/Platform/util_SystemInfo.h"

namespace TestSupport {

class DeviceScope
{
public:
    DeviceScope()
        : m_nType(Utils::SystemInfo::getInstance()->GetDeviceType()),
          m_Orientation(Utils::SystemInfo::getInstance()->GetInterfaceOrientation())
    {
    }
    ~DeviceScope()
    {
        Utils::SystemInfo::getInstance()->SetDeviceType(m_nType);
        Utils::SystemInfo::getInstance()->SetInterfaceOrientation(m_Orientation);
    }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

private:
    u32 m_nType;
    Utils::SystemInfo::InterfaceOrientation m_Orientation;
};

} // namespace TestSupport
