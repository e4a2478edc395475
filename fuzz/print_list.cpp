// Print list files: any bytes either load or leave the list exactly as it was; a list that
// loaded writes a file that loads again to the same list.

#include "FuzzSupport.h"

#include "mainwindow/PrintListData.h"
#include "system/MessageBox.h"

namespace {

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CScriptedMessageBoxes boxes;
    fuzz::CSandbox box;
    const std::string path = box.Work("Utskriftslista.rpt");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    CPrintListData list;
    list.m_konto.Vald = 1;
    list.m_nCopies = 3;
    const CString before = list.BuildXml();
    if (!list.ReadXml(path.c_str()))
    {
        FUZZ_REQUIRE(Str(list.BuildXml()) == Str(before), "a file that does not load changes nothing");
        return 0;
    }
    FUZZ_REQUIRE(list.m_nCopies == 3, "loading keeps the copies");
    const CString loaded = list.BuildXml();
    const std::string again = box.Work("igen.rpt");
    FUZZ_REQUIRE(list.WriteXml(again.c_str()), "a loaded list can be written");
    CPrintListData second;
    FUZZ_REQUIRE(second.ReadXml(again.c_str()), "a written list loads");
    FUZZ_REQUIRE(Str(second.BuildXml()) == Str(loaded), "a written list loads to the same list");
    box.RequireNothingOutside();
    return 0;
}
