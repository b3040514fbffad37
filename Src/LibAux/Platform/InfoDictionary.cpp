#include "LibAux/Platform/aux_InfoDictionary.h"

#include <algorithm>

namespace Aux {

InfoDictionary* InfoDictionary::getInstance()
{
    static InfoDictionary s_Dictionary;
    return &s_Dictionary;
}

const Utils::String& InfoDictionary::GetAppInfoString(const Utils::String& key) const
{
    const Utils::ParamMap::const_iterator it = m_AppInfo.find(key);
    return it == m_AppInfo.end() ? Utils::String::Empty() : it->second;
}

bool InfoDictionary::SupportsOrientation(const Utils::String& name) const
{
    return std::find(m_Orientations.begin(), m_Orientations.end(), name) != m_Orientations.end();
}

Utils::String MaskKey(const Utils::String& key)
{
    const size_t SHOWN = 4;
    Utils::String masked("****");
    // A short key shown in part would be shown whole.
    if (key.size() > SHOWN)
        masked += key.substr(key.size() - SHOWN);
    return masked;
}

} // namespace Aux
