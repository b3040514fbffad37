#include "TestSupport/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture()
{
    Utils::OutputDeviceManager::getInstance()->AddDevice(this);
}

LogCapture::~LogCapture()
{
    Utils::OutputDeviceManager::getInstance()->RemoveDevice(this);
}

bool LogCapture::has(const std::string& line) const
{
    for (const std::string& l : m_Lines)
        if (l == line)
            return true;
    return false;
}

bool LogCapture::contains(const std::string& fragment) const
{
    for (const std::string& l : m_Lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace TestSupport
