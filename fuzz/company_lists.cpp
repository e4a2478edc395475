// Fuzz entry point for the company lists of the open dialogs: the input, split at its first
// zero byte, is the company file "BOLAG.BIN" of two company folders under one root. Whatever
// the files hold, both companies are listed and the four lists stay aligned by index.
#include "FuzzSupport.h"
#include "mainwindow/OpenDlg.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    fuzz::WriteFile(box.Work("A/BOLAG.BIN"), bytes.substr(0, split));
    fuzz::WriteFile(box.Work("B/BOLAG.BIN"), split == std::string::npos ? std::string() : bytes.substr(split + 1));
    const CCompanyLists lists = ListCompanies(box.Work().c_str(), ' ');
    FUZZ_REQUIRE(lists.Count() == 2, std::string(lists.folders));
    for (const CString* list : {&lists.names, &lists.types, &lists.displays})
    {
        int tabs = 0;
        for (int i = 0; i < list->GetLength(); ++i)
            tabs += (*list)[i] == '\t' ? 1 : 0;
        FUZZ_REQUIRE(tabs == 2, std::string(*list));
    }
    FUZZ_REQUIRE(CompanyListField(lists.folders, 1) == "B", std::string(lists.folders));
    box.RequireNothingOutside();
    return 0;
}
