// Mapping-table files (".IKT"): any bytes, as a file in a sandbox folder, go through the header
// reader and through "LaddaKopplingstabell" of the program's own mapping server without fault.
// The file stays as it was and nothing is written outside the folder; a refused file gives one
// warning and false; an accepted one hands back a text that reads to the same chart as the file
// itself, and the header reader answers the same twice.

#include "FuzzSupport.h"

#include "mapping/KopplingsTabell.h"
#include "mapping/server/LocalMappingServer.h"
#include "system/MessageBox.h"
#include "values/Date.h"

namespace {

struct Entries
{
    std::vector<std::pair<int, std::string>> list;
    bool operator==(const Entries&) const = default;
};

Entries Chart(const CString& text)
{
    CKopplingsTabell store(true);
    store.ReadChartXml(text);
    Entries entries;
    CKopplingsKontoInfo entry;
    for (int i = 0; store.GetChartAccountAt(i, &entry); ++i)
        entries.list.emplace_back(entry.m_Number, std::string(entry.m_Name.GetString()));
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterMappingServer(), true);
    (void)registered;
    fuzz::CSandbox sandbox;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = sandbox.Work("Kopplingstabell_20130101-20131231.IKT");
    fuzz::WriteFile(path, bytes);
    CScriptedMessageBoxes boxes;

    CString savedBy, savedByAgain;
    CPDate savedOn, savedOnAgain;
    const bool info = CKopplingsTabell::ReadXmlChartFileInfo(path.c_str(), savedBy, savedOn);
    FUZZ_REQUIRE(CKopplingsTabell::ReadXmlChartFileInfo(path.c_str(), savedByAgain, savedOnAgain) == info
                     && savedBy == savedByAgain,
                 "the header reader answers the same twice");
    FUZZ_REQUIRE(!info || (!savedBy.IsEmpty() && savedOn.IsValid()), "accepted file info names program and date");

    CString text;
    const bool loaded = CKopplingsTabell::LoadIKT(path.c_str(), text);
    if (loaded) {
        FUZZ_REQUIRE(boxes.Shown().empty(), "an accepted file shows nothing");
        FUZZ_REQUIRE(Chart(text) == Chart(CString(bytes)), "the handed-back text reads as the file");
    } else {
        FUZZ_REQUIRE(boxes.Shown().size() == 1, "a refused file gives one warning");
    }
    FUZZ_REQUIRE(fuzz::ReadFile(path) == bytes, "the file stays as it was");
    sandbox.RequireNothingOutside();
    return 0;
}
