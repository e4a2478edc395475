// The closing file: any bytes as bin/BlkData.bin either fail the open, leaving the file as it
// was, or open a closing that saves, opens again and saves to the same bytes.

#include "FuzzSupport.h"

#include "company/actions/ActionLists.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "system/ReadFile.h"

namespace {

int Open(const std::string& folder)
{
    // The action lists read and write their own sections, as in the program, so that older
    // formats of them convert.
    RegisterActionLists();
    GetBokfData().Reset();
    GetBokfData().SetClosingFolder(folder.c_str());
    CPReadFile file;
    if (!file.Open((folder + "/bin/BlkData.bin").c_str(), CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead))
        return -2;
    ClosingReadParams params;
    params.file = &file;
    params.silent = true;
    return ReadClosingFile(params);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string path = box.Work("bin/BlkData.bin");
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(path, input);
    const int result = Open(box.Work());
    if (result != CLOSINGREAD_OK)
    {
        FUZZ_REQUIRE(!GetBokfData().m_IsOpen, "a failed open leaves no closing open");
        FUZZ_REQUIRE(fuzz::ReadFile(path) == input, "a failed open leaves the file as it was");
    }
    else
    {
        FUZZ_REQUIRE(SaveClosingFile(), "an opened closing saves");
        const std::string saved = fuzz::ReadFile(path);
        FUZZ_REQUIRE(Open(box.Work()) == CLOSINGREAD_OK, "a saved closing opens again");
        FUZZ_REQUIRE(SaveClosingFile(), "the reopened closing saves");
        FUZZ_REQUIRE(fuzz::ReadFile(path) == saved, "save, reopen and save give the same bytes");
    }
    GetBokfData().Reset();
    box.RequireNothingOutside();
    return 0;
}
