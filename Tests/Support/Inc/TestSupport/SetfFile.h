#pragma once
// Reads and writes settings files ("SETF") from the format description, apart
// from the store's own code, so tests check the file and not only a round trip.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

const uint32_t SETF_VERSION_XML_1 = 0x10000001;
const uint32_t SETF_VERSION_XML_2 = 0x10000002;
const uint32_t SETF_VERSION_ENTRIES = 0x10000003;

struct SetfEntry
{
    std::string key;
    std::string value;
    uint32_t check; // the value's check value, or anything to fake a damaged entry
};

// The check value of the format: hash = hash * 131 + (signed byte) over the
// value's bytes, then the upper 16 bits folded into the lower by exclusive or.
uint32_t SetfCheck(const std::string& value);
// An entry with its right check value.
SetfEntry MakeSetfEntry(const std::string& key, const std::string& value);

// Version 0x10000003 with the entries in the given order, compressed at level 9.
std::vector<unsigned char> WriteSetfEntries(const std::vector<SetfEntry>& entries);
// Versions 0x10000001 / 0x10000002: the XML text compressed.
std::vector<unsigned char> WriteSetfXml(uint32_t version, const std::string& xmlText);
// Any payload compressed behind the header, for files whose list is damaged.
std::vector<unsigned char> WriteSetfCompressed(uint32_t version, const std::vector<unsigned char>& raw);

// Reads a whole version 0x10000003 file, in file order; false when it is not one
// (wrong magic or version, sizes that do not match, a list that breaks off).
bool ReadSetfEntries(const std::vector<unsigned char>& bytes, std::vector<SetfEntry>& out);

} // namespace TestSupport
