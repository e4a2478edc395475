// The closing control's walkers over an annual-report document read from the input bytes with
// the report parser: the translation check with the English translation kept, the search for
// "taxering" of a closing from 2013-01-31 on, and the reconciliation of the notes with the
// shipped statement templates under the income statement by nature and by function. Nothing
// may crash, hang or read outside the document; every translation finding is one member of one
// entry, every note difference too; after the reconciliation the templates hold the amounts
// the statement pages show and the report is not marked modified.
// Seeds: fuzz/corpus/report_checks/.

#include "company/checks/Check.h"
#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "company/checks/RepVisitorCheckTranslation.h"
#include "company/checks/RepVisitorFindString.h"
#include "company/checks/ReportChecks.h"
#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "values/Date.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
};

// The shipped balance-sheet and income-statement templates, read once.
const std::string& ShippedTemplate(const char* name)
{
    static std::string bytes[2];
    const int slot = std::string(name) == "Br.Mal" ? 0 : 1;
    if (bytes[slot].empty()) {
        const std::string path = std::string(ARDENO_MALL) + "/" + name;
        FUZZ_REQUIRE(ReadWholeFile(path.c_str(), bytes[slot], 1 << 24), "the shipped template cannot be read");
    }
    return bytes[slot];
}

void LoadShippedTemplates()
{
    ResetStatementContext();
    GetBalanceSheetTemplate().ReadTemplateBytes(ShippedTemplate("Br.Mal"), true, false);
    GetIncomeStatementTemplate().ReadTemplateBytes(ShippedTemplate("Rr.Mal"), false, false);
}

std::vector<std::string> Amounts(const CBrRrTreeNodePtrList& list)
{
    std::vector<std::string> amounts;
    for (int i = 0; i < list.GetCount(); ++i)
        amounts.push_back(list.RowAt(i)->m_AmountCurrent.FormatText(NUMFMT_PLAIN).str() + "/" +
                          list.RowAt(i)->m_AmountPrevious.FormatText(NUMFMT_PLAIN).str());
    return amounts;
}

// The reconciliation under one income-statement kind: the findings form at most one entry of
// note differences, and what the pages and the report show is as before.
void ReconcileNotes(CReportCtrl& ctrl, int incomeStatementKind)
{
    GetBokfData().m_IncomeStatementForm.SetValue(incomeStatementKind);
    GetBalanceSheetTemplate().Calculate(0);
    GetIncomeStatementTemplate().Calculate(1);
    const std::vector<std::string> balanceSheet = Amounts(GetBalanceSheetTemplate());
    const std::vector<std::string> incomeStatement = Amounts(GetIncomeStatementTemplate());
    const bool modified = ctrl.IsDataFileModified();
    CCheckList notes;
    RunNoteCheck(&notes);
    FUZZ_REQUIRE(notes.GetCount() <= 1, "note differences in more than one entry");
    for (int i = 0; i < notes.GetCount(); ++i)
        for (const CCheck* c = notes.GetAt(i); c; c = c->next)
            FUZZ_REQUIRE(c->code == 4 && c->group == 9, "a note difference of another kind");
    FUZZ_REQUIRE(Amounts(GetBalanceSheetTemplate()) == balanceSheet, "the balance sheet's amounts changed");
    FUZZ_REQUIRE(Amounts(GetIncomeStatementTemplate()) == incomeStatement, "the income statement's amounts changed");
    FUZZ_REQUIRE(ctrl.IsDataFileModified() == modified, "the note check marked the report modified");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CQuietBoxes boxes;
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(&boxes);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GetBokfData().Reset();
    ResetReportContext();
    GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
    GetBokfData().m_FiscalYearEnd = CPDate(2013, 12, 31);
    GetBokfData().SetEnglishSwitch(1);
    CReportBuilder builder;
    const int result = ParseReportBytes(bytes, "ArDok.bin", builder);
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    if (result == 1 && doc) {
        CReportCtrl ctrl;
        ctrl.SetDataDocument(std::move(doc));
        CReportCtrl* before = SetReportCtrl(&ctrl);
        CCheckList translations;
        RunDocumentTranslationCheck(&translations);
        if (translations.GetCount() > 1)
            std::abort();
        CCheckList taxering;
        CheckReportMentionsTaxering(&taxering);
        // Every heading that holds "taxering" holds an "e": the wider search finds at least as
        // many headings.
        CRepVisitorFindString finder("e");
        finder.VisitDoc(ctrl.GetDataDocument());
        if (taxering.GetCount() > finder.GetHitCount())
            std::abort();
        LoadShippedTemplates();
        ReconcileNotes(ctrl, 0);
        ReconcileNotes(ctrl, 1);
        SetReportCtrl(before);
    }
    GetBokfData().Reset();
    ResetReportContext();
    ResetStatementContext();
    SetMessageBoxDisplay(previous);
    return 0;
}
