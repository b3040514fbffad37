#pragma once
// An environment variable set (or, with null, unset) for the object's life.
#include <cstdlib>
#include <string>

namespace TestSupport {

class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        const char* saved = getenv(name);
        m_bHad = saved != nullptr;
        m_Saved = saved ? saved : "";
        Set(value);
    }
    ~ScopedEnv() { Set(m_bHad ? m_Saved.c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* value)
    {
        if (value)
            setenv(m_Name.c_str(), value, 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::string m_Saved;
    bool m_bHad = false;
};

} // namespace TestSupport
