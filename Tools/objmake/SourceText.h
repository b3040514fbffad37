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
// Exactly count finite numbers into values; the error starts with subject
// ("<subject> needs 2 numbers", "<where>: \"x\" is not a number").
bool ParseNumbers(const std::string& text, size_t count, float* values, const std::string& subject,
                  const std::string& where, std::string& error);
// true/1 or false/0, white space around allowed; false when neither.
bool ParseBool(const std::string& text, bool& out);

} // namespace ObjMake
