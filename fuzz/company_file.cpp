// A company folder's "BOLAG.BIN": any bytes give a company name (possibly empty) that is never
// longer than the file, and reading never fails on the way.

#include "FuzzSupport.h"

#include "mainwindow/MainFrameBackup.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string folder = box.Work("company") + "/";
    std::filesystem::create_directories(folder);
    fuzz::WriteFile(folder + "BOLAG.BIN", std::string(reinterpret_cast<const char*>(data), size));
    const CString name = ReadCompanyFileName(folder.c_str());
    FUZZ_REQUIRE(static_cast<size_t>(name.GetLength()) <= size, "the name fits in the file");
    return 0;
}
