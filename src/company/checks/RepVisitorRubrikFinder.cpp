/*
 * Records which standard documents stand as top-level headings of the annual report, and then
 * answers whether a row id belongs to one of the statements. The walk has to come first, because
 * IsStatementRow reads the balance sheet flag that VisitRub sets. The income statement is judged
 * by the form kept in the closing's data instead of by the flags.
 */
#include "company/checks/RepVisitorRubrikFinder.h"

#include "data/BokfData.h"
#include "report/ReportDoc.h"
#include "statements/StatementContext.h"
#include "values/ResourceText.h"
#include "values/StrUtil.h"

namespace {

// The standard documents' names, in the order their entries are tried.
const char kStandardDocuments[] = "Försättsblad\tResultaträkning\tBalansräkning\tResultaträkning, funktionsindelad\t"
                                  "Fastställelseintyg\tBolagsstämmoprotokoll\tRevisionsberättelse\t"
                                  "Förkortad resultaträkning";
constexpr int kStandardDocumentCount = 8;
constexpr int kNameChars = 50;

constexpr uint32_t kFirstFunctionRow = 2000000001u;
constexpr uint32_t kLastFunctionRow = 2000000100u;

int IncomeStatementKind()
{
    return GetBokfData().m_IncomeStatementForm.GetValue();
}

} // namespace

void CRepVisitorRubrikFinder::VisitRub(CReportRub* heading)
{
    if (heading && heading->GetLevel() == 1) {
        const CString& name = heading->GetDisplayName(false);
        char entry[kNameChars + 1];
        for (int i = 0; i < kStandardDocumentCount; ++i) {
            GetTabField(kStandardDocuments, i, entry, kNameChars);
            // Whole names are compared, so "Resultaträkning, funktionsindelad" does not match the
            // shorter entry "Resultaträkning".
            if (CompareNoCaseSv(name.GetString(), entry) != 0)
                continue;
            switch (i) {
            case 0: m_coverPage = 1; break;
            case 1:
                // The plain heading serves three forms, so the closing's setting picks the flag:
                // with form 2 it counts as the abridged statement.
                switch (IncomeStatementKind()) {
                case 0: m_incomeStatement = 1; break;
                case 1: m_functionIncomeStatement = 1; break;
                case 2: m_abridgedIncomeStatement = 1; break;
                default: break;
                }
                break;
            case 2: m_balanceSheet = 1; break;
            case 3: m_functionIncomeStatement = 1; break;
            case 4: m_adoptionCertificate = 1; break;
            case 5: m_generalMeetingMinutes = 1; break;
            case 6: m_auditorsReport = 1; break;
            case 7: m_abridgedIncomeStatement = 1; break;
            default: break;
            }
            break;
        }
    }
    CRepVisitorAllData::VisitRub(heading);
}

bool CRepVisitorRubrikFinder::IsStatementRow(uint32_t rowId) const
{
    if (m_balanceSheet && GetBalanceSheetTemplate().ContainsRowId(rowId))
        return true;
    const int kind = IncomeStatementKind();
    if ((kind == 0 || kind == 2) && GetIncomeStatementTemplate().ContainsRowId(rowId))
        return true;
    // This form is recognised by its id range alone: 2000000100 passes and 2000000101 does not.
    return kind == 1 && rowId >= kFirstFunctionRow && rowId <= kLastFunctionRow;
}
