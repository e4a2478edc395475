// Fuzz entry point for the launcher's parameter file "@Param.ini": the first byte picks the
// file's name (even: "@Param.ini", odd: the older "@Param.dat"), the rest is its bytes. Nothing
// is written outside the client folder, the file is gone after a read that got to it, and a
// restored file holds exactly the bytes that were read.
#include "FuzzSupport.h"
#include "app/KHAppData.h"
#include "system/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::CSandbox box;
    CScriptedMessageBoxes boxes;
    const bool older = (data[0] & 1) != 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file = box.Work(older ? "@Param.dat" : "@Param.ini");
    fuzz::WriteFile(file, bytes);
    CKHAppData record;
    CString line = CString("-k TOKEN \"") + box.Work().c_str() + "\"";
    CKHAppData::Result result = record.ReadStartParameters(line, box.Work("common").c_str());
    box.RequireNothingOutside();
    FUZZ_REQUIRE(result != CKHAppData::Result::Standalone, "an option was not seen");
    if (result != CKHAppData::Result::PrivatePerson && bytes.size() <= kMaxParamFileBytes)
        FUZZ_REQUIRE(!std::filesystem::exists(file), "the parameter file was left");
    if (!older && !record.paramFilePath.IsEmpty())
    {
        FUZZ_REQUIRE(record.RestoreParamFile(), "the parameter file could not be restored");
        FUZZ_REQUIRE(fuzz::ReadFile(file) == bytes, "the restored file differs");
    }
    return 0;
}
