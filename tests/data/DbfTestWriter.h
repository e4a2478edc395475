/*
 * Builds table and memo files as byte strings in memory and writes them to disk in a separate
 * step, so a test can damage the bytes in between. Table describes the fields and records; its
 * header overrides change only what the header claims, not the bytes laid out. TableBytes and
 * MemoBytes do the layout and store their numbers through the two Put functions, and WriteBytes
 * serves both kinds of file.
 */
#pragma once

// Writes small dBase tables and memo files for the reader tests. Values are written as given
// (cp1252 or OEM bytes), left-aligned and blank-padded to the field length.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dbftest {

struct Field
{
    std::string name;
    char type = 'C';
    int length = 10;
    int decimals = 0;
};

struct Record
{
    std::vector<std::string> values;
    bool deleted = false;
};

// The tests also fill this by position, so the order of the members matters.
struct Table
{
    std::vector<Field> fields;
    std::vector<Record> records;
    bool endOfFileByte = true;
    // -1: the true values.
    long recordCountInHeader = -1;
    long headerLengthInHeader = -1;
    long recordLengthInHeader = -1;
};

// Overwrites two bytes, low byte first: 129 becomes 0x81 0x00. The string must already reach at +
// 2, because indexing does not extend it.
inline void PutU16(std::string& s, size_t at, unsigned v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void PutU32(std::string& s, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string TableBytes(const Table& t)
{
    const size_t headerLength = 32 + 32 * t.fields.size() + 1;
    size_t recordLength = 1;
    for (const Field& f : t.fields)
        recordLength += static_cast<size_t>(f.length);

    std::string s(headerLength, '\0');
    s[0] = 0x03;
    s[1] = 113, s[2] = 12, s[3] = 31;
    PutU32(s, 4, static_cast<std::uint32_t>(t.recordCountInHeader >= 0 ? t.recordCountInHeader : static_cast<long>(t.records.size())));
    PutU16(s, 8, static_cast<unsigned>(t.headerLengthInHeader >= 0 ? t.headerLengthInHeader : static_cast<long>(headerLength)));
    PutU16(s, 10, static_cast<unsigned>(t.recordLengthInHeader >= 0 ? t.recordLengthInHeader : static_cast<long>(recordLength)));
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const Field& f = t.fields[i];
        const size_t at = 32 + 32 * i;
        // At most 10 characters are copied, so the eleventh byte keeps the NUL of the zero fill
        // and ends the name.
        for (size_t k = 0; k < f.name.size() && k < 10; ++k)
            s[at + k] = f.name[k];
        s[at + 11] = f.type;
        s[at + 16] = static_cast<char>(f.length);
        s[at + 17] = static_cast<char>(f.decimals);
    }
    s[headerLength - 1] = 0x0D;

    for (const Record& r : t.records) {
        s += r.deleted ? '*' : ' ';
        for (size_t i = 0; i < t.fields.size(); ++i) {
            std::string v = i < r.values.size() ? r.values[i] : std::string();
            // Pads a short or missing value and cuts one longer than its field, so the fields
            // after it keep their offsets.
            v.resize(static_cast<size_t>(t.fields[i].length), ' ');
            s += v;
        }
    }
    if (t.endOfFileByte)
        s += '\x1A';
    return s;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteTable(const std::filesystem::path& path, const Table& t)
{
    WriteBytes(path, TableBytes(t));
}

// A memo file whose block 0 is the header block and whose texts start at block 1, one or
// more blocks each. Each entry is (text, stored length or -1 for the text's own length).
struct Memo
{
    std::string text;
    long storedLength = -1;
};

inline std::string MemoBytes(const std::vector<Memo>& memos, std::vector<int>& blocks)
{
    std::string s(512, '\0');
    blocks.clear();
    for (const Memo& m : memos) {
        const size_t start = s.size();
        blocks.push_back(static_cast<int>(start / 512));
        std::string block(8, '\0');
        block[0] = '\xFF', block[1] = '\xFF', block[2] = 0x08, block[3] = 0x00;
        PutU32(block, 4, static_cast<std::uint32_t>(m.storedLength >= 0 ? m.storedLength : static_cast<long>(m.text.size())));
        block += m.text;
        // Rounds up to whole blocks: 708 bytes give (708 + 511) / 512 = 2 blocks, so 1024 bytes.
        block.resize((block.size() + 511) / 512 * 512, '\0');
        s += block;
    }
    // Written last because the total is known only now: the header block and one short memo give
    // 2.
    PutU32(s, 0, static_cast<std::uint32_t>(s.size() / 512));
    return s;
}

} // namespace dbftest
