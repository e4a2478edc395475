// The company file readers on any file, and the reader of the simulation company's description
// on any text.
#include "FuzzSupport.h"

#include "mainwindow/SimulationCompany.h"
#include "system/CompanyFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::CSandbox box;
    fuzz::WriteFile(box.Work("BOLAG.BIN"), bytes);
    const CString folder = (box.Work() + "/").c_str();
    const CString name = ReadBolagBinCompanyName(folder, CString());
    const CString form = ReadBolagBinCompanyType(folder, CString());
    FUZZ_REQUIRE(static_cast<size_t>(name.GetLength()) <= size, "a name longer than the file");
    FUZZ_REQUIRE(static_cast<size_t>(form.GetLength()) <= size, "a form longer than the file");
    // The whole-file check answers for any bytes; what the writer writes is always whole.
    bool missing = true;
    (void)IsWholeCompanyFile(folder, missing);
    FUZZ_REQUIRE(!missing, "a file that is there is missing");
    FUZZ_REQUIRE(WriteBolagBin(folder, name, 1), "the company file cannot be written");
    FUZZ_REQUIRE(IsWholeCompanyFile(folder, missing), "a written company file is not whole");
    CSimulationCompanyDescription company;
    ParseSimulationCompany(CString(bytes.data(), static_cast<int>(size)), company);
    box.RequireNothingOutside();
    return 0;
}
