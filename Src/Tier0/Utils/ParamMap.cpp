#include "Tier0/Utils/util_String.h"

namespace Utils {

void SetParam(ParamMap& params, const String& key, const String& value)
{
    params[key] = value;
}

void SetParamInt(ParamMap& params, const String& key, int32_t value)
{
    params[key] = String::Format("%d", value);
}

void SetParamLong(ParamMap& params, const String& key, long value)
{
    params[key] = String::Format("%ld", value);
}

String GetParam(const ParamMap& params, const String& key, const String& defaultValue)
{
    const auto found = params.find(key);
    return found == params.end() ? defaultValue : found->second;
}

bool GetParamBool(const ParamMap& params, const String& key, bool defaultValue)
{
    const auto found = params.find(key);
    int32_t value = 0;
    if (found == params.end() || !StringUtil::ToInt32(found->second, value, 10))
        return defaultValue;
    return value != 0;
}

uint32_t GetParamUInt(const ParamMap& params, const String& key, uint32_t defaultValue)
{
    const auto found = params.find(key);
    uint32_t value = 0;
    if (found == params.end() || !StringUtil::ToUInt32(found->second, value, 10))
        return defaultValue;
    return value;
}

} // namespace Utils
