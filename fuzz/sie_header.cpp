// Fuzz entry point: the header of an SIE file as the file list reads it, the bytes written to a
// file in the input's sandbox.
//
// Whatever the bytes, the row has its seven columns: no value read from the file may add a
// column or end the row, and the file-name column is the name given. The head scan of the file
// layer reads the same file: both read it unless a line is beyond the reader's bound.

#include "FuzzSupport.h"

#include "sie/SieFileDialogs.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/StrUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string path = box.Work("indata.se");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    BeginSilentMessages();
    CString row;
    const bool read = BuildSieFileRow(path.c_str(), "indata.se", row, CPDate(2013, 2, 15));
    EndSilentMessages();
    SieHeaderInfo info;
    BeginSilentMessages();
    const bool headerRead = CSieFile::ReadHeader(path.c_str(), info);
    EndSilentMessages();
    const bool bounded = size <= (1u << 20);
    FUZZ_REQUIRE(read || !bounded, "a file that exists was not read");
    FUZZ_REQUIRE(headerRead || !bounded, "the head of a file that exists was not read");
    if (!read) {
        box.RequireNothingOutside();
        return 0;
    }
    int tabs = 0;
    for (int i = 0; i < row.GetLength(); ++i) {
        FUZZ_REQUIRE(row[i] != '\r' && row[i] != '\n', "a line break in the row");
        tabs += row[i] == '\t' ? 1 : 0;
    }
    FUZZ_REQUIRE(tabs == 6, "the row has " + std::to_string(tabs + 1) + " columns");
    FUZZ_REQUIRE(GetField(row, 3, '\t') == "indata.se", "the file-name column is not the name");
    FUZZ_REQUIRE(GetField(row, 4, '\t') == "2013-02-15", "the date column is not the date");
    box.RequireNothingOutside();
    return 0;
}
