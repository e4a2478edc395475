// The closing control's walkers over an annual-report document read from the input bytes with
// the report parser: the translation check with the English translation kept, and the search
// for "taxering" of a closing from 2013-01-31 on. Nothing may crash, hang or read outside the
// document; every translation finding is one member of one entry.
// Seeds: fuzz/corpus/report_checks/.

#include "company/checks/Check.h"
#include "company/checks/RepVisitorCheckTranslation.h"
#include "company/checks/RepVisitorFindString.h"
#include "company/checks/ReportChecks.h"
#include "data/BokfData.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "system/MessageBox.h"
#include "values/Date.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
};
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
        SetReportCtrl(before);
    }
    GetBokfData().Reset();
    ResetReportContext();
    SetMessageBoxDisplay(previous);
    return 0;
}
