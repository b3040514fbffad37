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

void LogCapture::Append(const char* text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.emplace_back(text);
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Lines;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.clear();
}

bool LogCapture::has(const std::string& line) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const std::string& l : m_Lines)
        if (l == line)
            return true;
    return false;
}

bool LogCapture::contains(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const std::string& l : m_Lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace TestSupport
