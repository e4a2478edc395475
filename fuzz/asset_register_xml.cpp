// Fuzz entry point: the bytes as an export document of the fixed-asset register, imported from
// text as the direct import hands it over. Each input is imported twice on a closing of fiscal
// year 2012: once with the check list answered Cancel, which must leave the closing as it was
// (no schedule removed, none made), and once answered OK with everything offered, which must
// make schedules only from records and reports that the receiving schedules' checks accept
// (otherwise nothing is removed or made).

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "schedules/framework/AssetImport.h"
#include "sie/assets/ImportAnl.h"
#include "system/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Counts the closing's deletions; the walk sees one imported schedule.
class CCountingClosingHost : public CNewClosingHost
{
public:
    int deletions = 0;
    void DeleteScheduleOfNode(int) override { ++deletions; }
};

class CFuzzImport : public CImportAnl
{
public:
    bool ChooseSchedules() override
    {
        if (!answerOk)
            return false;
        for (auto& creator : Creators())
            creator->m_selected = true;
        for (int kind = 0; kind < 3; ++kind)
            if (Report(kind).m_present)
                Report(kind).m_create = true;
        return true;
    }
    void CreateSchedules() override
    {
        ++made;
        CString tag, text;
        for (int group = 0; group < IMPGROUP_COUNT; ++group)
            for (const CImportValues* record : GetGroup(group))
                if (record->m_creator && record->m_creator->m_selected)
                    FUZZ_REQUIRE(CheckImportValues(*record, tag, text), "a refused record reached a schedule");
        for (int kind = 0; kind < 3; ++kind)
            if (Report(kind).m_present && Report(kind).m_create)
                FUZZ_REQUIRE(CheckImportTaxReport(Report(kind), tag, text), "a refused report reached a schedule");
    }
    bool answerOk = false;
    int made = 0;
};

void PrepareClosing()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2012, 1, 1);
    data.m_FiscalYearEnd = CPDate(2012, 12, 31);
    data.m_PeriodEnd = CPDate(2012, 12, 31);
    for (int number : {1220, 1229, 1240, 2150}) {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_BaseAccount = number;
        account->m_Name = "Konto";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CScriptedMessageBoxes boxes;
    PrepareClosing();
    // A register export of the program's size bound; longer inputs say nothing more.
    if (size > (1u << 20))
        return 0;
    const CString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
    CCountingClosingHost host;
    CNewClosingHost* previous = SetNewClosingHost(&host);
    {
        CFuzzImport cancelled;
        cancelled.m_fromText = true;
        cancelled.Import(text);
        FUZZ_REQUIRE(cancelled.made == 0 && host.deletions == 0, "Cancel changed the closing");
    }
    {
        CFuzzImport confirmed;
        confirmed.m_fromText = true;
        confirmed.answerOk = true;
        confirmed.Import(text);
    }
    SetNewClosingHost(previous);
    return 0;
}
