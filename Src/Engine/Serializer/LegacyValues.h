#pragma once
// The values that the older content files stored, read by value and never by
// bits. Another type is taken only where the meaning carries over: an integer
// of any width that fits, the first two components of a vector or point for a
// pair, a double for a float, a Vector4 for a colour. Anything else reads as
// missing, so a converter can refuse a record instead of guessing.
#include "Tier0/Utils/util_String.h"

namespace CU {
class IValue;
class IValueSet;
} // namespace CU
namespace Math {
class ColourValue;
class Vector2;
} // namespace Math

namespace Core {

// The first value of the key (a null set has none), read into out; false,
// leaving out alone, when it is missing or of no usable type.
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, u32& out);
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, i32& out);
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, float& out);
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, bool& out);
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, Utils::String& out);
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, Math::Vector2& out);
bool ReadLegacyValue(const CU::IValueSet* values, const char* key, Math::ColourValue& out);

// Changes a stored integer in place, in its own type; false when the value is
// no integer or the number does not fit.
bool SetLegacyInteger(CU::IValue* value, u32 nNumber);
// Changes the first two components of a stored vector or point in place.
bool SetLegacyPair(CU::IValue* value, const Math::Vector2& pair);

} // namespace Core
