// dBase tables and memos. The input is a table and a memo file: two bytes (little-endian) give
// the table's length, the table's bytes follow and the rest is the memo file. Every field of
// every record reads the same from a second reader going through the records the other way,
// and every memo block reads the same twice.

#include "FuzzSupport.h"

#include "data/DbfReader.h"

#include <map>

namespace {

using Values = std::map<std::pair<int, std::string>, std::string>;

Values ReadAll(const std::string& table, bool backwards, int& records)
{
    Values values;
    CDbfReader reader;
    if (!reader.Open(table.c_str()))
        return values;
    records = static_cast<int>(std::min<std::uint32_t>(reader.GetHeaderRecordCount(), 2000));
    for (int k = 0; k < records; ++k)
    {
        const int wanted = backwards ? records - 1 - k : k;
        for (int f = 0; f < reader.GetFieldCount(); ++f)
        {
            int record = wanted;
            CString text;
            char type = 0;
            int decimals = 0;
            const bool ok = reader.GetFieldValue(record, reader.GetField(f).name, text, type, decimals);
            std::string key = std::to_string(f) + ":" + std::to_string(ok) + ":" + std::to_string(type) + ":" +
                              std::to_string(decimals) + ":" + std::to_string(record);
            values[{wanted, key}] = std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
        }
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t tableSize = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    fuzz::CSandbox box;
    const std::string table = box.Work("KONTO.DBF"), memo = box.Work("KONTO.DBT");
    fuzz::WriteFile(table, std::string_view(reinterpret_cast<const char*>(data) + 2, tableSize));
    fuzz::WriteFile(memo, std::string_view(reinterpret_cast<const char*>(data) + 2 + tableSize, size - 2 - tableSize));

    int forwardRecords = 0, backwardRecords = 0;
    const Values forward = ReadAll(table, false, forwardRecords);
    const Values backward = ReadAll(table, true, backwardRecords);
    FUZZ_REQUIRE(forward == backward, "the records read the same in either order");

    for (const auto& [key, text] : forward)
    {
        int block = std::atoi(text.c_str());
        if (block > 0 && block < 1 << 20)
        {
            CString a = ReadDbtMemo(memo.c_str(), block), b = ReadDbtMemo(memo.c_str(), block);
            FUZZ_REQUIRE(a == b, "a memo reads the same twice");
        }
    }
    for (int block = 0; block < 64; ++block)
    {
        CString a = ReadDbtMemo(memo.c_str(), block), b = ReadDbtMemoRightTrimmed(memo.c_str(), block);
        FUZZ_REQUIRE(b.GetLength() >= a.GetLength(), "the trimmed memo is part of the right-trimmed one");
    }
    box.RequireNothingOutside();
    return 0;
}
