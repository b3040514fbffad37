// dbcmake: writes a "DBCF" table (version 0x10001) from a comma-separated
// source, so the game's tables live as readable text.
//
//   dbcmake SOURCE.csv OUTPUT.dbc [SOURCE OUTPUT]...   (pairs in turn; status 1 if any failed)
//
// Source rows (blank lines are skipped):
//   1. the column names
//   2. each column's cell type: u32, i32, f32 or str
//   3. ... the data rows, one cell per column; numbers in decimal or "0x" hex;
//      an empty number cell is 0
// Cells may be double-quoted to hold commas or quotes ("" is one quote).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_MemFile.h"
#include "ToolPairs.h"

namespace {

enum CellType : unsigned
{
    CELL_U32 = 0,
    CELL_I32 = 1,
    CELL_F32 = 2,
    CELL_STR = 3,
};

struct Failure
{
    int line;
    std::string reason;
};

// One CSV row; false with the reason for an unclosed quote or text after a
// closing quote.
bool SplitRow(const std::string& text, std::vector<std::string>& cells, std::string& reason)
{
    cells.clear();
    std::string cell;
    size_t i = 0;
    for (;;) {
        cell.clear();
        if (i < text.size() && text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    reason = "unclosed quote";
                    return false;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            if (i < text.size() && text[i] != ',') {
                reason = "text after a closing quote";
                return false;
            }
        } else {
            while (i < text.size() && text[i] != ',')
                cell += text[i++];
        }
        cells.push_back(cell);
        if (i >= text.size())
            return true;
        ++i; // the comma
    }
}

bool ParseType(const std::string& name, unsigned& type)
{
    static const std::map<std::string, unsigned> TYPES = {
        {"u32", CELL_U32}, {"i32", CELL_I32}, {"f32", CELL_F32}, {"str", CELL_STR}};
    const auto it = TYPES.find(name);
    if (it == TYPES.end())
        return false;
    type = it->second;
    return true;
}

// The cell's 32 bits; false with the reason when the text is no number of the type.
bool ParseNumber(const std::string& text, unsigned type, unsigned& bits, std::string& reason)
{
    if (text.empty()) {
        bits = 0;
        return true;
    }
    const char* const begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    if (type == CELL_F32) {
        const float value = std::strtof(begin, &end);
        if (end == begin || *end || errno == ERANGE || !std::isfinite(value)) {
            reason = "[" + text + "] is not a finite f32";
            return false;
        }
        std::memcpy(&bits, &value, sizeof(bits));
        return true;
    }
    // Decimal, or hex after "0x" (never octal: "010" is ten).
    const char* const digits = begin + (text[0] == '-' || text[0] == '+' ? 1 : 0);
    const int base = (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) ? 16 : 10;
    if (type == CELL_U32) {
        const unsigned long long value = std::strtoull(begin, &end, base);
        if (end == begin || *end || errno == ERANGE || text[0] == '-' || value > 0xFFFFFFFFull) {
            reason = "[" + text + "] is not a u32";
            return false;
        }
        bits = unsigned(value);
        return true;
    }
    const long long value = std::strtoll(begin, &end, base);
    if (end == begin || *end || errno == ERANGE || value < -2147483648ll || value > 2147483647ll) {
        reason = "[" + text + "] is not an i32";
        return false;
    }
    bits = unsigned(int(value));
    return true;
}

class TableBuilder
{
public:
    std::vector<std::string> names;
    std::vector<unsigned> types;
    std::vector<unsigned> cells;
    std::vector<std::string> strings;
    unsigned records = 0;

    unsigned StringIndex(const std::string& text)
    {
        const auto it = m_Index.find(text);
        if (it != m_Index.end())
            return it->second;
        strings.push_back(text);
        return m_Index[text] = unsigned(strings.size() - 1);
    }

    Utils::MemFileWriter* Write() const
    {
        std::string block;
        for (const std::string& text : strings) {
            block += text;
            block += '\0';
        }
        Utils::MemFileWriter* const out = Utils::MemFileWriter::Create();
        out->WriteUInt(Utils::DBCFileHeader::MAGIC);
        out->WriteUInt(Utils::DBCFileHeader::VERSION);
        out->WriteUInt(records);
        out->WriteUInt(unsigned(names.size()));
        out->WriteUInt(unsigned(block.size()));
        out->WriteUInt(unsigned(strings.size()));
        for (size_t column = 0; column < names.size(); ++column) {
            out->WriteString(Utils::String(names[column]));
            out->WriteUInt(types[column]);
        }
        for (const unsigned cell : cells)
            out->WriteUInt(cell);
        out->Write(block.data(), unsigned(block.size()));
        for (const std::string& text : strings)
            out->WriteString(Utils::String(text));
        return out;
    }

private:
    std::map<std::string, unsigned> m_Index;
};

bool Build(std::istream& in, TableBuilder& table, Failure& failure)
{
    std::string text;
    std::vector<std::string> cells;
    int line = 0;
    int row = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::string reason;
        if (!SplitRow(text, cells, reason)) {
            failure = {line, reason};
            return false;
        }
        if (row == 0) {
            table.names = cells;
        } else if (cells.size() != table.names.size()) {
            failure = {line, std::to_string(cells.size()) + " cells where the header names " +
                                 std::to_string(table.names.size()) + " columns"};
            return false;
        } else if (row == 1) {
            for (const std::string& name : cells) {
                unsigned type = 0;
                if (!ParseType(name, type)) {
                    failure = {line, "unknown cell type [" + name + "] (u32, i32, f32 or str)"};
                    return false;
                }
                table.types.push_back(type);
            }
        } else {
            for (size_t column = 0; column < cells.size(); ++column) {
                unsigned bits = 0;
                if (table.types[column] == CELL_STR) {
                    bits = table.StringIndex(cells[column]);
                } else if (!ParseNumber(cells[column], table.types[column], bits, reason)) {
                    failure = {line, "column " + std::to_string(column) + " (" + table.names[column] + "): " + reason};
                    return false;
                }
                table.cells.push_back(bits);
            }
            ++table.records;
        }
        ++row;
    }
    if (row < 2) {
        failure = {line, "the column names and the cell types are both needed"};
        return false;
    }
    return true;
}

int MakeTable(const std::string& source, const char* output)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dbcmake: cannot read [%s]\n", source.c_str());
        return 1;
    }
    TableBuilder table;
    Failure failure{0, std::string()};
    if (!Build(in, table, failure)) {
        std::fprintf(stderr, "dbcmake: %s:%d: %s\n", source.c_str(), failure.line, failure.reason.c_str());
        return 1;
    }
    Utils::MemFileWriter* const bytes = table.Write();
    const bool written = ToolPairs::WriteWhole("dbcmake", output, bytes->GetData(), bytes->GetSize());
    bytes->Release();
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ToolPairs::ArePairs(argc)) {
        std::fprintf(stderr, "usage: %s SOURCE.csv OUTPUT.dbc [SOURCE OUTPUT]...\n", argv[0]);
        return 2;
    }
    return ToolPairs::MakeEachPair(argc, argv, MakeTable);
}
