/*
 * Walks the report's data document and adds a finding to the check list for each heading, table
 * text or free text that has only one of its Swedish and English versions. The visit methods pass
 * text pairs to Check, which lets IsTranslated decide and hands failures to AddTranslationFinding.
 * The current heading is shared state: VisitRub sets it before the walk goes on to the heading's
 * items, so that their findings can name it.
 */
#include "company/checks/RepVisitorCheckTranslation.h"

#include "company/checks/Check.h"
#include "company/checks/RepVisitorFindString.h"
#include "data/BokfData.h"
#include "print/MarkupRtf.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "values/Num.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_TCHK_UNTRANSLATED = 34222,
    IDS_TCHK_REFERENCE = 34223,
    IDS_TCHK_CUT = 34224,
    IDS_TCHKHELP_UNTRANSLATED = 61170,
};

constexpr int kMaxShownChars = 70;
constexpr int kTextType = 63040;
constexpr int kNumberTextType = 63099;
constexpr int kTranslationGroup = 34;

// The signing documents (the board's signatures, the auditor's endorsement, the certificate of
// adoption) keep their values in a table beside the element names: places, dates and names the
// user types, printed as they stand in either language, so they have nothing to translate.
bool HoldsSigningValues(const CReportRub* heading)
{
    if (!heading)
        return false;
    const CString& id = heading->GetDocumentId();
    return id == CString("S4300") || id == CString("S4307") || id == CString("S4308") || id == CString("S4320");
}

} // namespace

// Either parse succeeding is enough; an empty text is rejected before both, so it never counts as
// a number.
bool TranslationCheck::IsNumberText(const CString& text)
{
    if (text.IsEmpty())
        return false;
    CNum6 number;
    return number.ParseText(text.GetString()) || number.ParseText(text.GetString(), '-');
}

// Only presence is compared, after trimming: two non-empty texts pass even when they are
// identical. "Summa" with a blank English text returns false with "Summa" and swedishOnly true; a
// blank Swedish text with "Total" returns false with "Total" and swedishOnly false. Both outputs
// are reset first, so a true result leaves them empty and false.
bool IsTranslated(const CString& swedishText, const CString& englishText, CString& untranslated, bool& swedishOnly)
{
    CString swedish = swedishText;
    CString english = englishText;
    swedish.Trim();
    english.Trim();
    untranslated.Empty();
    swedishOnly = false;
    if (swedish.IsEmpty() && english.IsEmpty())
        return true;
    if (swedish.IsEmpty()) {
        untranslated = english;
        return false;
    }
    if (!english.IsEmpty())
        return true;
    // A number needs no translation; an English text alone always does.
    if (TranslationCheck::IsNumberText(swedish))
        return true;
    untranslated = swedish;
    swedishOnly = true;
    return false;
}

void CRepVisitorCheckTranslation::AddTranslationFinding(const CString& untranslated, bool swedishOnly)
{
    if (!m_list)
        return;
    CString shown = untranslated;
    // A text of exactly 70 characters is shown whole; one of 71 is cut to its first 70 and put
    // into the cut-text resource.
    if (shown.GetLength() > kMaxShownChars)
        shown = StrFormat(LoadResString(IDS_TCHK_CUT).GetString(), shown.Left(kMaxShownChars));
    const CString reference = StrFormat(LoadResString(IDS_TCHK_REFERENCE).GetString(), shown);
    // The check code tells the two cases apart: 53 when only the Swedish text exists, 54 when only
    // the English does. Without a current heading the reference name is empty.
    m_list->AddCheck(new CARTranslationCheck(swedishOnly ? 53 : 54, LoadResString(IDS_TCHK_UNTRANSLATED), reference,
                                             IDS_TCHKHELP_UNTRANSLATED, kTranslationGroup,
                                             m_current ? HeadingReferenceName(*m_current) : CString()));
}

void CRepVisitorCheckTranslation::Check(const CString& swedish, const CString& english, bool stripCodes)
{
    CString untranslated;
    bool swedishOnly = false;
    if (IsTranslated(swedish, english, untranslated, swedishOnly))
        return;
    // The codes go only after the decision, which sees the raw texts, and before the cut, so they
    // use up none of the 70 characters shown.
    if (stripCodes)
        untranslated = StripMarkupCodes(untranslated.GetString());
    AddTranslationFinding(untranslated, swedishOnly);
}

void CRepVisitorCheckTranslation::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    m_current = heading;
    Check(heading->GetSwedishText(), heading->GetEnglishText());
    // Its items, then its sub-headings (each its own current heading while it is walked).
    CRepVisitorAllData::VisitRub(heading);
    m_current = nullptr;
}

void CRepVisitorCheckTranslation::VisitTable(CRepTabell* table)
{
    if (!table)
        return;
    const int columns = table->GetColumnCount();
    for (int c = 0; c < columns; ++c)
        Check(table->GetColumnHeading(c, true), table->GetColumnHeading(c, false));
    // Under a signing document only column 0, the element names, is checked, though the column
    // headings above were checked for every column.
    const int checkedColumns = HoldsSigningValues(m_current) ? 1 : columns;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CRepTabellRad* row = table->GetRow(r);
        if (!row)
            continue;
        // A row may hold fewer cells than the table has columns, so both limits apply.
        for (int c = 0; c < checkedColumns && c < row->GetCellCount(); ++c) {
            const CRepTabellCell* cell = row->GetCell(c);
            if (!cell)
                continue;
            const int type = table->GetCellType(c, r);
            if (type == kTextType || type == kNumberTextType)
                Check(cell->m_swedishText, cell->m_englishText);
        }
    }
}

void CRepVisitorCheckTranslation::VisitText(CRepText* text)
{
    if (text)
        Check(text->m_swedishText, text->m_englishText, true);
}

void RunDocumentTranslationCheck(CCheckList* list)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CReportDoc* document = ctrl ? ctrl->GetDataDocument() : nullptr;
    // Nothing is checked unless the English switch is exactly 1.
    if (!list || !document || GetBokfData().GetEnglishSwitch() != 1)
        return;
    CRepVisitorCheckTranslation visitor(list);
    visitor.VisitDoc(document);
}
