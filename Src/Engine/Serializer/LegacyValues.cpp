#include "Serializer/LegacyValues.h"

#include <limits>

#include "Component/cu_ValueSet.h"

namespace Core {

namespace {

const CU::IValue* Find(const CU::IValueSet* values, const char* key)
{
    return values ? values->findValue(Utils::String(key)) : nullptr;
}

template <class T> bool ReadIntegerAs(const CU::IValue& value, i64& out)
{
    const T* const payload = value.as<T>();
    if (payload)
        out = i64(*payload);
    return payload != nullptr;
}

bool ReadInteger(const CU::IValue* value, i64& out)
{
    return value && (ReadIntegerAs<u32>(*value, out) || ReadIntegerAs<i32>(*value, out) ||
                     ReadIntegerAs<u16>(*value, out) || ReadIntegerAs<i16>(*value, out) ||
                     ReadIntegerAs<u8>(*value, out) || ReadIntegerAs<i8>(*value, out));
}

template <class T> bool FitsIn(i64 nNumber)
{
    return nNumber >= i64(std::numeric_limits<T>::min()) && nNumber <= i64(std::numeric_limits<T>::max());
}

template <class T> bool SetIntegerAs(CU::IValue& value, i64 nNumber)
{
    T* const payload = value.as<T>();
    if (!payload || !FitsIn<T>(nNumber))
        return false;
    *payload = T(nNumber);
    return true;
}

template <class T> bool PairOf(const CU::IValue& value, Math::Vector2& out)
{
    const T* const payload = value.as<T>();
    if (payload)
        out = Math::Vector2(payload->x, payload->y);
    return payload != nullptr;
}

template <class T> bool SetPairOf(CU::IValue& value, const Math::Vector2& pair)
{
    T* const payload = value.as<T>();
    if (payload) {
        payload->x = pair.x;
        payload->y = pair.y;
    }
    return payload != nullptr;
}

} // namespace

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, u32& out)
{
    i64 nNumber = 0;
    if (!ReadInteger(Find(values, key), nNumber) || !FitsIn<u32>(nNumber))
        return false;
    out = u32(nNumber);
    return true;
}

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, i32& out)
{
    i64 nNumber = 0;
    const CU::IValue* const value = Find(values, key);
    if (!ReadInteger(value, nNumber) || !FitsIn<i32>(nNumber))
        return false;
    out = i32(nNumber);
    return true;
}

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, float& out)
{
    const CU::IValue* const value = Find(values, key);
    if (!value)
        return false;
    if (const float* const single = value->as<float>()) {
        out = *single;
        return true;
    }
    const double* const twice = value->as<double>();
    if (twice)
        out = float(*twice);
    return twice != nullptr;
}

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, bool& out)
{
    const CU::IValue* const value = Find(values, key);
    const bool* const payload = value ? value->as<bool>() : nullptr;
    if (payload)
        out = *payload;
    return payload != nullptr;
}

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, Utils::String& out)
{
    const CU::IValue* const value = Find(values, key);
    const Utils::String* const payload = value ? value->as<Utils::String>() : nullptr;
    if (payload)
        out = *payload;
    return payload != nullptr;
}

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, Math::Vector2& out)
{
    const CU::IValue* const value = Find(values, key);
    return value && (PairOf<Math::Vector2>(*value, out) || PairOf<Math::Vector3>(*value, out) ||
                     PairOf<Math::Vector4>(*value, out) || PairOf<Utils::Point<float>>(*value, out));
}

bool ReadLegacyValue(const CU::IValueSet* values, const char* key, Math::ColourValue& out)
{
    const CU::IValue* const value = Find(values, key);
    if (!value)
        return false;
    if (const Math::ColourValue* const colour = value->as<Math::ColourValue>()) {
        out = *colour;
        return true;
    }
    const Math::Vector4* const vector = value->as<Math::Vector4>();
    if (vector)
        out = Math::ColourValue(vector->x, vector->y, vector->z, vector->w);
    return vector != nullptr;
}

bool SetLegacyInteger(CU::IValue* value, u32 nNumber)
{
    const i64 nWide = i64(nNumber);
    return value && (SetIntegerAs<u32>(*value, nWide) || SetIntegerAs<i32>(*value, nWide) ||
                     SetIntegerAs<u16>(*value, nWide) || SetIntegerAs<i16>(*value, nWide) ||
                     SetIntegerAs<u8>(*value, nWide) || SetIntegerAs<i8>(*value, nWide));
}

bool SetLegacyPair(CU::IValue* value, const Math::Vector2& pair)
{
    return value && (SetPairOf<Math::Vector2>(*value, pair) || SetPairOf<Math::Vector3>(*value, pair) ||
                     SetPairOf<Math::Vector4>(*value, pair) || SetPairOf<Utils::Point<float>>(*value, pair));
}

} // namespace Core
