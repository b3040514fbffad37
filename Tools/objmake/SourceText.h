#pragma once
// Numbers and word lists as the readable sources write them.
#include <cstdint>
#include <string>
#include <vector>

namespace ObjMake {

// Decimal or 0x hex within [minValue, maxValue] (signed: as int64_t); the whole text.
bool ParseInteger(const std::string& text, bool bSigned, int64_t minValue, uint64_t maxValue, uint64_t& out);
// A finite number; the whole text.
bool ParseDouble(const std::string& text, double& out);
// The text split at white space.
std::vector<std::string> Words(const std::string& text);
// true/1 or false/0, white space around allowed; false when neither.
bool ParseBool(const std::string& text, bool& out);

} // namespace ObjMake
