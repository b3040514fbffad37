#include "Engine/Input/core_JoyStickMapper.h"

#include "Engine/Input/core_EventManager.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// A key the input device can hold, or none.
bool IsUsableKey(u32 nKey)
{
    if (nKey == JoyStickMapper::NO_KEY || nKey < EventManager::KEY_COUNT)
        return true;
    Utils::LogError("JoyStickMapper: key [%u] is beyond the input device's %u keys", nKey, EventManager::KEY_COUNT);
    return false;
}

} // namespace

JoyStickMapper* JoyStickMapper::getInstance()
{
    static JoyStickMapper s_Instance;
    return &s_Instance;
}

JoyStickMapper::JoyStickMapper()
{
    ClearMappings();
}

void JoyStickMapper::MapButton(u32 nCode, u32 nKey)
{
    if (nCode < FIRST_CODE || nCode > LAST_CODE || !IsUsableKey(nKey))
        return;
    m_anButtons[nCode - FIRST_CODE] = nKey;
}

u32 JoyStickMapper::GetButtonKey(u32 nCode) const
{
    if (nCode < FIRST_CODE || nCode > LAST_CODE)
        return NO_KEY;
    return m_anButtons[nCode - FIRST_CODE];
}

void JoyStickMapper::MapAxis(u32 nAxis, u32 nPositiveKey, u32 nNegativeKey, float fThreshold)
{
    if (nAxis >= AXIS_COUNT || !IsUsableKey(nPositiveKey) || !IsUsableKey(nNegativeKey))
        return;
    if (!m_apAxes[nAxis])
        m_apAxes[nAxis].reset(new Axis());
    Axis& axis = *m_apAxes[nAxis];
    axis.nPositiveKey = nPositiveKey;
    axis.nNegativeKey = nNegativeKey;
    axis.fThreshold = fThreshold;
}

bool JoyStickMapper::TestAxis(u32 nAxis, float fValue, AxisState& positive, AxisState& negative) const
{
    if (nAxis >= AXIS_COUNT || !m_apAxes[nAxis])
        return false;
    const Axis& axis = *m_apAxes[nAxis];
    positive = AxisState{axis.nPositiveKey, fValue >= axis.fThreshold};
    negative = AxisState{axis.nNegativeKey, fValue <= -axis.fThreshold};
    return true;
}

bool JoyStickMapper::GetAxisKeys(u32 nAxis, u32& nPositiveKey, u32& nNegativeKey) const
{
    if (nAxis >= AXIS_COUNT || !m_apAxes[nAxis])
        return false;
    nPositiveKey = m_apAxes[nAxis]->nPositiveKey;
    nNegativeKey = m_apAxes[nAxis]->nNegativeKey;
    return true;
}

void JoyStickMapper::ClearMappings()
{
    for (u32& nKey : m_anButtons)
        nKey = NO_KEY;
    for (std::unique_ptr<Axis>& axis : m_apAxes)
        axis.reset();
}

} // namespace Core
