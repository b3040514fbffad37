#include "Component/cu_Property.h"

namespace CU {

IProperty::IProperty(FClass* owner, const Utils::String& key)
    : m_pOwner(owner), m_Key(key), m_DisplayName(key), m_Description(key)
{
}

void IProperty::getChoices(Component* component, std::vector<Utils::String>& out) const
{
    if (m_Choices)
        m_Choices(component, out);
}

bool IProperty::isVisible(Component* component) const
{
    return m_Visible ? m_Visible(component) : true;
}

Utils::String IProperty::getUsage(Component* component) const
{
    return m_Usage ? m_Usage(component) : Utils::String();
}

} // namespace CU
