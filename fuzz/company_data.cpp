// Fuzz entry point for the company data's block in the closing file: the first byte picks the
// format level (4 to 133), the rest is the block. A block that reads must write a current block
// that reads again, and that block must write the same bytes.
#include "FuzzSupport.h"
#include "app/KHAppData.h"
#include "data/ClosingFile.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool ReadBlock(const std::string& path, int version, CKHAppData& record)
{
    CPReadFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return false;
    record.Read(file, version);
    return file.IsOk();
}

bool WriteBlock(const std::string& path, const CKHAppData& record)
{
    CPWriteFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite))
        return false;
    record.Write(file);
    return file.IsOk() && file.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::CSandbox box;
    const int version = 4 + data[0] % 130;
    const std::string input = box.Work("block.bin");
    fuzz::WriteFile(input, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    CKHAppData first;
    if (!ReadBlock(input, version, first))
        return 0;
    const std::string a = box.Work("a.bin"), b = box.Work("b.bin");
    FUZZ_REQUIRE(WriteBlock(a, first), "a block that read could not be written");
    CKHAppData second;
    FUZZ_REQUIRE(ReadBlock(a, kClosingFormatVersion, second), "a written block does not read");
    FUZZ_REQUIRE(WriteBlock(b, second), "the block read again could not be written");
    FUZZ_REQUIRE(fuzz::ReadFile(a) == fuzz::ReadFile(b), "the block read again writes other bytes");
    box.RequireNothingOutside();
    return 0;
}
