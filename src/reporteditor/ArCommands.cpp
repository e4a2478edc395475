/*
 * The done-mark and question functions work on the current heading of CArCtrl, change the heading
 * tree directly and flag what they changed as modified. The questions come before a change or a
 * deletion and answer whether the caller may go on; clearing a done mark there runs through
 * ToggleDoneMark, so done ancestors lose theirs too. A reading and a writing visitor handle the
 * signature values and share the helper that limits their walk to the signature documents.
 * OpenStandardDocuments counts the firm fields before its dialog and again after the documents are
 * created, and decides from the two counts whether the firm is copied.
 */
#include "reporteditor/ArCommands.h"

#include "platform/gui/SystemInfo.h"
#include "report/RepTabell.h"
#include "report/StandardDocuments.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArTreeItemList.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned kAskClearDoneMark = 32200;
constexpr unsigned kAskDropChangedAlternative = 32201;
constexpr unsigned kRefuseK2ObligatoryDelete = 32202;
constexpr unsigned kAskDeleteNamed = 59421;
constexpr unsigned kAskDeleteCurrentRow = 59424;

// The auditing firm's field, shared by the signature documents.
constexpr const char* kAuditingFirmField = "ValtRevisionsbolagsnamn";

// Descends below sub-headings that are already done as well, since unmarked ones may lie under
// them. Only headings whose status really changes are flagged modified.
void MarkDoneDown(CReportRub& heading)
{
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i) {
        CReportRub* sub = heading.GetSubHeading(i);
        if (!sub)
            continue;
        if (sub->m_status != REPSTATUS_DONE) {
            sub->m_status = REPSTATUS_DONE;
            sub->SetModified();
        }
        MarkDoneDown(*sub);
    }
}

// The document ids whose headings (with their sub-headings) hold the signature tables.
bool IsSignatureDocument(const CReportRub& heading)
{
    const CString& id = heading.GetDocumentId();
    return id == CString("S4300") || id == CString("S4307") || id == CString("S4308");
}

bool FirstCellIs(const CRepTabellRad& row, const CString& name)
{
    const CRepTabellCell* cell = row.GetCell(0);
    return cell && cell->m_swedishText.CompareNoCase(name) == 0;
}

// Walks only the signature documents and everything below them.
template <class Base> void VisitSignatureHeading(Base& visitor, int& inside, CReportRub* heading)
{
    if (!heading)
        return;
    // A heading outside the signature documents stops here, before the base visitor gets to walk
    // what lies below it.
    if (inside == 0 && !IsSignatureDocument(*heading))
        return;
    ++inside;
    // The qualified name bypasses the virtual call: a plain VisitRub would land in the override
    // that called this helper and recurse without end. While the base runs, the counter is above
    // 0, so sub-headings pass whatever their id is; the decrement restores it for the next
    // heading.
    visitor.CRepVisitorAllData::VisitRub(heading);
    --inside;
}

} // namespace

// ---- Done-marking ----------------------------------------------------------------------------

bool ToggleDoneMark(CArCtrl& ctrl)
{
    CReportRub* heading = ctrl.GetCurrentHeading();
    if (!heading)
        return false;
    if (heading->m_status == REPSTATUS_DONE) {
        // Sub-documents keep their marks. With A over B over C all done, clearing B leaves C done,
        // and the loop further down clears A.
        heading->m_status = REPSTATUS_NONE;
    } else {
        heading->m_status = REPSTATUS_DONE;
        MarkDoneDown(*heading);
    }
    heading->SetModified();
    // A document that is not done cannot sit inside a done one.
    if (heading->m_status != REPSTATUS_DONE) {
        if (CArTreeItemList* list = ctrl.GetDocumentList()) {
            for (CArTreeItem* row = list->GetParentRow(ctrl.GetCurrentRow()); row && row->isHeading && row->heading;
                 row = list->GetParentRow(row)) {
                if (row->heading->m_status == REPSTATUS_DONE) {
                    row->heading->m_status = REPSTATUS_NONE;
                    row->heading->SetModified();
                }
            }
        }
    }
    if (CArEditorView* view = ctrl.GetView())
        view->ShowHeadingFields();
    return true;
}

// ---- Questions -------------------------------------------------------------------------------

bool ConfirmChangeOfDoneDocument(CArCtrl& ctrl)
{
    CReportRub* heading = ctrl.GetCurrentHeading();
    if (!heading || heading->m_status != REPSTATUS_DONE)
        return true;
    if (ShowPMessageBox(LoadResString(kAskClearDoneMark), "OK;Avbryt", MB_ICONQUESTION, 1, 2) != 1)
        return false;
    // The heading is known to be done here, so the toggle can only clear the mark.
    ToggleDoneMark(ctrl);
    return true;
}

bool ConfirmChangeOverChangedAlternative(CArCtrl& ctrl)
{
    if (!ctrl.HasChangedAlternative())
        return true;
    const int answer = ShowPMessageBox(LoadResString(kAskDropChangedAlternative),
                                       "&Fortsätt;&Välj ändrat alt.;Avbryt", MB_ICONQUESTION, 3, 3);
    if (answer == 1)
        return true;
    // With three templates and a chosen alternative the count is 4, so index 3 is passed, the
    // place of the chosen one; the 1 asks for the kept alternative in its stead. The answer is
    // still false, so the change the user had begun does not hit the alternative just brought
    // back.
    if (answer == 2 && ctrl.HasChosenAlternative())
        ctrl.ShowAlternative(ctrl.GetAlternativeCount() - 1, 1);
    return false;
}

bool ConfirmDeleteCurrentDocument(CArCtrl& ctrl)
{
    CReportRub* heading = ctrl.GetCurrentHeading();
    if (!heading)
        return false;
    const CString text = heading->GetHeadingText(1);
    if (!ctrl.CanDeleteCurrentDocument()) {
        CString refusal;
        refusal.Format(LoadResString(kRefuseK2ObligatoryDelete), text.GetString());
        ShowPMessageBox(refusal, "OK", MB_ICONWARNING, 1, 1);
        return false;
    }
    CString question;
    if (text.IsEmpty()) {
        question = LoadResString(kAskDeleteCurrentRow);
    } else {
        // This text carries the placeholder %1 instead of a printf specifier, so the heading goes
        // in by Replace.
        question = LoadResString(kAskDeleteNamed);
        question.Replace("%1", text);
    }
    return ShowPMessageBox(question, "&Ja;&Nej", MB_ICONQUESTION, 2, 2) == 1;
}

// ---- Signature values ------------------------------------------------------------------------

void CRepVisitorGetValues::VisitDoc(CReportDoc* doc)
{
    // Starting over here lets one visitor object be used for several walks without adding up their
    // counts.
    m_firstValue.Empty();
    m_secondValue.Empty();
    m_count = 0;
    m_inside = 0;
    CRepVisitorAllData::VisitDoc(doc);
}

void CRepVisitorGetValues::VisitRub(CReportRub* heading) { VisitSignatureHeading(*this, m_inside, heading); }

void CRepVisitorGetValues::VisitTable(CRepTabell* table)
{
    if (!table)
        return;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CRepTabellRad* row = table->GetRow(r);
        if (!row || !FirstCellIs(*row, m_fieldName))
            continue;
        // A row without a second cell still counts, with an empty value. The return below limits
        // each table to one hit, so m_count is the number of tables that have the field; from the
        // third on only the count grows.
        const CRepTabellCell* cell = row->GetCell(1);
        const CString value = cell ? cell->m_swedishText : CString();
        if (m_count == 0)
            m_firstValue = value;
        else if (m_count == 1)
            m_secondValue = value;
        ++m_count;
        return;
    }
}

void CRepVisitorChangeValueForElementName::VisitRub(CReportRub* heading)
{
    VisitSignatureHeading(*this, m_inside, heading);
}

void CRepVisitorChangeValueForElementName::VisitTable(CRepTabell* table)
{
    if (!table)
        return;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        CRepTabellRad* row = table->GetRow(r);
        if (!row || !FirstCellIs(*row, m_elementName))
            continue;
        // The first matching row ends the search, whether or not it has a second cell to write to.
        if (row->GetCellCount() >= 2) {
            row->SetCellText(1, m_value);
            row->SetModified();
            table->SetModified();
        }
        return;
    }
}

// Unlike the visitor above, this goes on after a match, so repeated rows of the same element all
// get the value, and it does not ask which document the table belongs to.
void SetSignatureTableValue(CRepTabell& table, const char* elementName, const char* value)
{
    const CString name(elementName);
    for (int r = 0; r < table.GetRowCount(); ++r) {
        CRepTabellRad* row = table.GetRow(r);
        if (!row || row->GetCellCount() < 2 || !FirstCellIs(*row, name))
            continue;
        row->SetCellText(1, value);
        row->SetModified();
        table.SetModified();
    }
}

// ---- Standard documents ----------------------------------------------------------------------

int OpenStandardDocuments(CArCtrl& ctrl, const std::function<int(bool automatic)>& runDialog, bool fromNewDocument,
                          CReportRub** lastAdded)
{
    if (lastAdded)
        *lastAdded = nullptr;
    CReportCtrl* report = ctrl.GetReportCtrl();
    if (!report || !runDialog)
        return 0;
    // Must be read before the dialog runs: afterwards the new documents would be counted too, and
    // the step from one to two could not be seen.
    CRepVisitorGetValues before(kAuditingFirmField);
    before.VisitCtrl(report);
    const bool automatic = report->GetDataDocument() == nullptr;
    if (runDialog(automatic) != IDOK)
        return 0;

    CWaitCursor wait;
    // OK with nothing marked creates nothing and leaves the list as it is, but the result is still
    // 1.
    if (ctrl.GetSTree().IsMarked()) {
        CReportRub* added = CreateMarkedStandardDocuments(*report, fromNewDocument);
        if (lastAdded)
            *lastAdded = added;
        ctrl.ReloadDocumentList();
    }
    if (IsK2AnnualClosing() && before.m_count == 1) {
        CRepVisitorGetValues now(kAuditingFirmField);
        now.VisitCtrl(report);
        if (now.m_count == 2) {
            // The firm chosen in the one signature document the report had goes into the new one.
            const CString firm = !now.m_firstValue.IsEmpty() ? now.m_firstValue : now.m_secondValue;
            // With an empty first value and "X" as the second, "X" is taken. The visitor then
            // writes it to both tables, including the one it came from; if both are empty, nothing
            // is written or flagged modified.
            if (!firm.IsEmpty()) {
                CRepVisitorChangeValueForElementName change(kAuditingFirmField, firm);
                change.VisitCtrl(report);
            }
        }
    }
    return 1;
}
