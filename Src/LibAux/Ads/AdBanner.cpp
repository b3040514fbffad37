#include "LibAux/Ads/aux_AdBanner.h"

#include "LibAux/Platform/aux_DeviceInfo.h"

namespace Aux {

bool AdBanner::Init()
{
    return false;
}

Math::Vector2 AdBanner::GetSize()
{
    return m_Size * ScreenScale();
}

void AdBanner::SetSize(float fWidth, float fHeight)
{
    m_Size = Math::Vector2(fWidth, fHeight);
}

i32 AdBanner::Query(const Utils::String&)
{
    return 0;
}

void AdBanner::Command(const Utils::String&) {}

} // namespace Aux
