/*
 * Moves values between the signature table of a report document and the edit pages that show it.
 * On loading, ReadPeople notes the document and the auditors, the table's rows are read into
 * strings, and ShowText and ShowDate put them into the fields with m_loading raised so that they
 * do not count as edits. On editing, OnControlChanged raises m_changed, and OnEditDone or
 * SavePending passes the control's id to SaveControl. That method asks ElementOf which row to
 * write, so a derived page mainly supplies its own reading and its own mapping from control to
 * element.
 */
#include "reporteditor/ArSignatureTabs.h"

#include "data/BokfData.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArCommands.h"
#include "reporteditor/ArCtrl.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

constexpr WORD kFreeTextEdit = 0x401;
constexpr WORD kDateEdit = 0x406;
constexpr unsigned kIdsStandardSentence = 32430;
constexpr unsigned kIdsDeviatingSentence = 32431;

// Field i of a tab-separated line; empty past its end.
CString FieldOf(const CString& line, int index)
{
    // Each round steps past one tab. In "a\tb\tc", index 1 starts at 2 and ends at the tab at 3,
    // giving "b"; index 2 finds no further tab and takes the rest; index 3 gives an empty string.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int tab = line.Find('\t', start);
        if (tab < 0)
            return CString();
        start = tab + 1;
    }
    const int end = line.Find('\t', start);
    return end < 0 ? line.Mid(start) : line.Mid(start, end - start);
}

// Joins fields 0 and 1 of a person's line; the blank between them stays even when one of them is
// empty.
CString NameOf(const CString& line)
{
    CString name;
    name.Format("%s %s", FieldOf(line, 0).GetString(), FieldOf(line, 1).GetString());
    return name;
}

// Searches all levels under the parent and compares addresses only, without reading from the
// heading sought.
bool IsBelow(const CReportRub* parent, const CReportRub* heading)
{
    for (int i = 0; i < parent->GetSubHeadingCount(); ++i) {
        const CReportRub* sub = parent->GetSubHeading(i);
        if (sub == heading || (sub && IsBelow(sub, heading)))
            return true;
    }
    return false;
}

// The heading is never dereferenced, so a remembered pointer can be looked up here before anything
// is read through it.
bool IsInReport(const CReportDoc* doc, const CReportRub* heading)
{
    if (!doc || !heading)
        return false;
    for (int i = 0; i < doc->GetHeadingCount(); ++i) {
        const CReportRub* top = doc->GetHeading(i);
        if (top == heading || (top && IsBelow(top, heading)))
            return true;
    }
    return false;
}

// GetWindowRect answers in screen coordinates, while child windows are placed in the client
// coordinates of their parent.
CRect RectInParent(CWnd* parent, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

}  // namespace

// ---- The signer grid --------------------------------------------------------------------------

CString CUnderskrifterGridData::SignerText(int row, int col) const
{
    if (!m_signers || row < 0 || col < 0 || col > 1)
        return CString();
    // Both rows of a pair lead to the same two signers: row 3, column 1 gives 3 / 2 * 2 + 1 = 3,
    // the fourth signer, and so does row 2. With three signers that cell is past the end and stays
    // empty.
    const size_t k = static_cast<size_t>(row / 2) * 2 + static_cast<size_t>(col);
    return k < m_signers->size() ? NameOf((*m_signers)[k]) : CString();
}

int CUnderskrifterGridData::GetRowCount()
{
    // An odd count is rounded up to a full pair, so 3 signers give 2 * (4 / 2) = 4 rows. Without
    // signers one empty row remains.
    const int n = m_signers ? static_cast<int>(m_signers->size()) : 0;
    return n == 0 ? 1 : 2 * ((n + 1) / 2);
}

CString& CUnderskrifterGridData::GetCellText(CString& text, int row, int col)
{
    text = SignerText(row, col);
    return text;
}

// ---- The common page --------------------------------------------------------------------------

CARSubTab::CARSubTab(UINT templateId, const char* documentId) : CViewDlgTab(templateId), m_documentId(documentId) {}

CRepTabell* CARSubTab::GetSignatureTable()
{
    CReportRub* heading = m_ctrl ? m_ctrl->GetCurrentHeading() : nullptr;
    if (!heading || CompareNoCaseSv(heading->GetDocumentId(), m_documentId) != 0) {
        // An edit that ends after the editor moved on belongs to the document it was made in.
        CReportCtrl* report = m_ctrl ? m_ctrl->GetReportCtrl() : nullptr;
        // m_heading may have outlived its document, so it is looked up in the report before use.
        heading = report && IsInReport(report->GetDataDocument(), m_heading) ? m_heading : nullptr;
    }
    if (!heading)
        return nullptr;
    CReportAlt* alternative = heading->GetChosenAlternative();
    if (!alternative)
        return nullptr;
    // The cast relies on IsTableAt having confirmed the item's kind; later tables of the
    // alternative are not considered.
    for (int i = 0; i < alternative->GetItemCount(); ++i)
        if (alternative->IsTableAt(i))
            return static_cast<CRepTabell*>(alternative->GetItem(i));
    return nullptr;
}

void CARSubTab::SavePending()
{
    if (!m_changed || !m_hWnd)
        return;
    // Cleared before the write, so a call that comes back here during it does not write a second
    // time.
    m_changed = 0;
    if (focusedControlId > 0)
        SaveControl(focusedControlId);
}

LRESULT CARSubTab::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    // Goes before the base class's handling, as the last chance to write a field the user never
    // left.
    SavePending();
    return CViewDlgTab::OnDestroyDialog(wParam, lParam);
}

BOOL CARSubTab::OnInitDialog()
{
    const BOOL result = CViewDlgTab::OnInitDialog();
    ConnectControl(&m_place, IDC_SIGN_PLACE, kFreeTextEdit, -1, nullptr);
    ConnectControl(&m_date, IDC_SIGN_DATE, kDateEdit, -1, nullptr);
    ConnectControl(&m_firm, IDC_SIGN_FIRM, kFreeTextEdit, -1, nullptr);
    return result;
}

void CARSubTab::ReadPeople()
{
    CReportRub* current = m_ctrl ? m_ctrl->GetCurrentHeading() : nullptr;
    // The current heading is remembered only when it is this page's document; otherwise
    // GetSignatureTable has nothing to fall back on.
    m_heading = current && CompareNoCaseSv(current->GetDocumentId(), m_documentId) == 0 ? current : nullptr;
    // Drops the mark of an unfinished edit, so SavePending has to run before a reload, as Refresh
    // does.
    m_changed = 0;

    CReportSignatureSource& source = GetReportSignatureSource();
    m_auditors = source.GetAuditors();
    // The principal auditor signs first.
    auto principal =
        std::find_if(m_auditors.begin(), m_auditors.end(), [](const CString& line) { return FieldOf(line, 3) == "1"; });
    // Moves the principal to the front and keeps the others in order: A, B, P, C becomes P, A, B,
    // C. FillAuditorSlots relies on this when it looks at the first line only.
    if (principal != m_auditors.end())
        std::rotate(m_auditors.begin(), principal, principal + 1);

    // The page's colours: the window text on the owner's background.
    textColour = GetSysColor(COLOR_WINDOWTEXT);
    if (auto* owner = dynamic_cast<CPDialog*>(GetParent()))
        backgroundColour = owner->GetPanelColor();
    if (CWnd* parent = GetParent())
        if (CWnd* frame = parent->GetDlgItem(1935))
            m_workArea = RectInParent(parent, frame);
}

void CARSubTab::ShowText(CDString& value, int id, const CString& text)
{
    CString shown;
    if (GetDlgItem(id))
        GetDlgItemText(id, shown);
    // Both the control and the bound value must match, because ControlText reads the first and
    // falls back on the second.
    if (shown == text && static_cast<const CString&>(value) == text)
        return;
    m_loading = true;
    value = text;
    m_loading = false;
}

void CARSubTab::ShowDate(CDDate& value, int id, const CString& text)
{
    CString shown;
    if (!GetDlgItem(id))
        return;
    GetDlgItemText(id, shown);
    if (shown == text)
        return;
    // Stays raised over both writes below, since either one may report a change.
    m_loading = true;
    value.SetFromText(text);
    // A text that is no date the field can show stays as the table has it.
    GetDlgItemText(id, shown);
    if (shown != text)
        SetDlgItemText(id, text);
    m_loading = false;
}

// The common page has no rows of its own to read; each derived page overrides this.
void CARSubTab::LoadFromTable() {}

void CARSubTab::FillAuditorSlots()
{
    ShowControl(IDC_SIGN_PRINCIPAL, false);
    // At most four auditors are shown; further ones in the list are left out.
    const int n = std::min(4, static_cast<int>(m_auditors.size()));
    // All four slots are emptied first, so names from an earlier load with more auditors do not
    // remain.
    for (int i = 0; i < 4; ++i) {
        const CAuditorSlotIds& slot = kAuditorSlotIds[i];
        ShowControl(slot.label, i < n);
        SetItemText(slot.signature, "");
        SetItemText(slot.name, "");
        SetItemText(slot.title, "");
    }
    for (int i = 0; i < n; ++i) {
        const CString& line = m_auditors[static_cast<size_t>(i)];
        const CAuditorSlotIds& slot = kAuditorSlotIds[i];
        SetItemText(slot.signature, "{i:" + NameOf(line) + "}");
        SetItemText(slot.name, NameOf(line));
        SetItemText(slot.title, FieldOf(line, 2));
    }
    // The label is shown only when there is someone to tell the principal from, that is with two
    // auditors or more.
    if (n >= 2 && FieldOf(m_auditors.front(), 3) == "1")
        ShowControl(IDC_SIGN_PRINCIPAL, true);
    // The first area goes with any auditor and the second with a third one: 2 auditors show only
    // the first, 3 show both.
    ShowControl(IDC_SIGN_FIRST_AREA, n > 0);
    ShowControl(IDC_SIGN_SECOND_AREA, n > 2);
}

void CARSubTab::Refresh()
{
    // Tests the page's own visible style, which is set or not regardless of whether a parent
    // window is hidden.
    if (!m_hWnd || !(GetStyle() & WS_VISIBLE))
        return;
    // The order matters: the pending edit must reach the table before loading replaces the field's
    // text, and UpdateState needs the choice that was loaded.
    SavePending();
    LoadFromTable();
    UpdateState();
}

const char* CARSubTab::ElementOf(int) const
{
    // Null makes SaveControl write nothing.
    return nullptr;
}

void CARSubTab::SaveControl(int id)
{
    const char* element = ElementOf(id);
    CRepTabell* table = element ? GetSignatureTable() : nullptr;
    if (!table)
        return;
    const CString text = ControlText(id);
    SetSignatureTableValue(*table, element, text);
    // Pages 822 and 823 map their firm field to this same element, so the name is also sent
    // through the whole report; otherwise the other page would go on showing the old one.
    if (CompareNoCaseSv(element, kAuditFirmElement) == 0)
        if (CReportCtrl* report = m_ctrl ? m_ctrl->GetReportCtrl() : nullptr) {
            CRepVisitorChangeValueForElementName change(element, text);
            change.VisitCtrl(report);
        }
}

CString CARSubTab::ControlText(int id)
{
    CWnd* control = m_hWnd ? GetDlgItem(id) : nullptr;
    if (!control || !control->m_hWnd)
        return BoundText(id);
    CString text;
    control->GetWindowText(text);
    return text;
}

CString CARSubTab::BoundText(int id)
{
    switch (id) {
    case IDC_SIGN_PLACE: return m_place;
    case IDC_SIGN_DATE: return m_date.GetText(0);
    case IDC_SIGN_FIRM: return m_firm;
    default: return CString();
    }
}

LRESULT CARSubTab::OnQueryChange(WPARAM, LPARAM)
{
    // The page writes the closing's report: the closing's own permission decides.
    return GetBokfData().ConfirmStartModify(true) ? 1 : 0;
}

LRESULT CARSubTab::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CViewDlgTab::OnControlChanged(wParam, lParam);
    // Only marks the edit. The write waits for OnEditDone or SavePending, so the table is not
    // rewritten at each keystroke.
    if (!m_loading)
        m_changed = 1;
    return 0;
}

LRESULT CARSubTab::OnEditDone(WPARAM wParam, LPARAM lParam)
{
    CViewDlgTab::OnEditDone(wParam, lParam);
    // Runs whether or not anything changed, and before the write.
    UpdateState();
    if (m_changed) {
        m_changed = 0;
        SaveControl(LOWORD(wParam));
    }
    return 0;
}

// ---- Page 822 ---------------------------------------------------------------------------------

CArSubUnderskrifterARTab::CArSubUnderskrifterARTab() : CARSubTab(IDD_AR_SIGNATURES, "S4308")
{
    // The grid data keeps only the address of this vector. LoadFromTable assigns new contents to
    // the same member, so the address stays valid and a refresh of the grid is enough.
    m_gridData.SetSigners(&m_signers);
}

BOOL CArSubUnderskrifterARTab::OnInitDialog()
{
    const BOOL result = CARSubTab::OnInitDialog();
    // Pairs of control and value, ended by -1, -1. The rest of the class relies on 0 meaning the
    // deviating wording.
    const int pairs[] = {IDC_SIGN_STANDARD, 1, IDC_SIGN_DEVIATING, 0, -1, -1};
    m_choice.AttachGroupPairs(this, pairs);
    m_choice.SetSelection(IDC_SIGN_STANDARD);
    ConnectControl(&m_auditDate, IDC_SIGN_AUDIT_DATE, kDateEdit, -1, nullptr);
    ConnectControl(&m_disclosure, IDC_SIGN_DISCLOSURE, kFreeTextEdit, -1, nullptr);
    m_grid.AttachData(this, IDC_SIGN_SIGNERS, &m_gridData, nullptr);
    UpdateState();
    return result;
}

void CArSubUnderskrifterARTab::LoadFromTable()
{
    // Must precede GetSignatureTable, which may fall back on the heading noted here.
    ReadPeople();
    m_signers = GetReportSignatureSource().GetSigners();
    CString place, date, auditDate, disclosure, firm;
    // Starts from the current choice, so that it stays when there is no table to read. The strings
    // start empty, and in that case the fields are cleared.
    int kind = m_choice.GetValue() == 0 ? 0 : 1;
    if (CRepTabell* table = GetSignatureTable())
        CRepVisitorPrint::ReadSignatureRows(*table, place, date, auditDate, disclosure, firm, kind);
    ShowText(m_place, IDC_SIGN_PLACE, place);
    ShowDate(m_date, IDC_SIGN_DATE, date);
    ShowText(m_firm, IDC_SIGN_FIRM, firm);
    ShowDate(m_auditDate, IDC_SIGN_AUDIT_DATE, auditDate);
    ShowText(m_disclosure, IDC_SIGN_DISCLOSURE, disclosure);
    // The sentence and the disclosure field follow the choice only when UpdateState runs, which
    // Refresh does after loading.
    m_choice.SetSelection(kind == 1 ? IDC_SIGN_STANDARD : IDC_SIGN_DEVIATING);
    m_gridData.SetColours(GetSysColor(COLOR_WINDOWTEXT), GetPanelColor());
    if (m_grid.m_hWnd) {
        m_grid.Refresh();
        m_grid.Invalidate();
    }
    // Comes after the grid's refresh, because the override measures the height of the new rows.
    FillAuditorSlots();
    Invalidate();
}

void CArSubUnderskrifterARTab::FillAuditorSlots()
{
    CARSubTab::FillAuditorSlots();
    FitSignerGrid();
}

void CArSubUnderskrifterARTab::FitSignerGrid()
{
    if (!m_grid.m_hWnd)
        return;
    const CRect grid = RectInParent(this, &m_grid);
    CRect client;
    m_grid.GetClientRect(&client);
    // The last term is the grid's own border. With rows of 100 in total, a window height of 84 and
    // a client height of 80, needed is 100 + 5 + 4 = 109 and the change is 25. A second call then
    // finds a change of 0 and leaves early.
    const int needed = m_grid.GetTotalHeight() + 5 + (grid.Height() - client.Height());
    const int change = needed - grid.Height();
    if (change == 0)
        return;
    // Holds back painting while the controls move one by one. The early returns lie above this
    // line, so redrawing is always switched on again below.
    SendMessage(WM_SETREDRAW, FALSE, 0);
    m_grid.SetWindowPos(nullptr, 0, 0, grid.Width(), needed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (c == &m_grid || c->GetSafeHwnd() == m_grid.GetSafeHwnd())
            continue;
        const CRect r = RectInParent(this, c);
        // Compares with the grid's bottom edge from before the resize; controls beside or above
        // the grid keep their place.
        if (r.top >= grid.bottom)
            c->SetWindowPos(nullptr, r.left, r.top + change, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    // The page's content grew (or shrank) by as much.
    UpdateScrollRange();
    // Needed because painting was held back during the move.
    Invalidate();
}

void CArSubUnderskrifterARTab::UpdateState()
{
    if (!m_hWnd)
        return;
    // The disclosure belongs to the deviating wording and is disabled under the standard one; its
    // text is kept.
    const bool standard = m_choice.GetValue() != 0;
    SetItemText(IDC_SIGN_SENTENCE, LoadResString(standard ? kIdsStandardSentence : kIdsDeviatingSentence));
    EnableControl(IDC_SIGN_DISCLOSURE_AREA, !standard);
    EnableControl(IDC_SIGN_DISCLOSURE, !standard);
}

const char* CArSubUnderskrifterARTab::ElementOf(int id) const
{
    // The audit date is absent because its row depends on the wording chosen; SaveControl handles
    // it together with the two choice buttons.
    switch (id) {
    case IDC_SIGN_PLACE: return kSignPlaceElement;
    case IDC_SIGN_DATE: return kSignDateElement;
    case IDC_SIGN_FIRM: return kAuditFirmElement;
    case IDC_SIGN_DISCLOSURE: return kAuditDisclosureElement;
    default: return nullptr;
    }
}

void CArSubUnderskrifterARTab::SaveControl(int id)
{
    // These three controls share one write of two rows, so changing the wording alone also moves
    // the date. The remaining controls each have one fixed row.
    if (id != IDC_SIGN_STANDARD && id != IDC_SIGN_DEVIATING && id != IDC_SIGN_AUDIT_DATE) {
        CARSubTab::SaveControl(id);
        return;
    }
    CRepTabell* table = GetSignatureTable();
    if (!table)
        return;
    // The audit report's date stands beside the wording chosen; the other row is emptied.
    const CString date = ControlText(IDC_SIGN_AUDIT_DATE);
    const bool standard = m_choice.GetValue() != 0;
    // With the standard wording chosen, its row takes the date and the deviating row becomes
    // empty; the other choice swaps them. An empty date leaves both rows empty.
    SetSignatureTableValue(*table, kAuditStandardElement, standard ? date.GetString() : "");
    SetSignatureTableValue(*table, kAuditDeviatingElement, standard ? "" : date.GetString());
}

CString CArSubUnderskrifterARTab::BoundText(int id)
{
    // The base page answers these two ids with an empty string, which would be saved in place of
    // the user's value once the control's window is gone.
    switch (id) {
    case IDC_SIGN_AUDIT_DATE: return m_auditDate.GetText(0);
    case IDC_SIGN_DISCLOSURE: return m_disclosure;
    default: return CARSubTab::BoundText(id);
    }
}

// ---- Page 823 ---------------------------------------------------------------------------------

CArSubUnderskrifterRBTab::CArSubUnderskrifterRBTab() : CARSubTab(IDD_AR_ENDORSEMENT, "S4307") {}

void CArSubUnderskrifterRBTab::LoadFromTable()
{
    // As on page 822, this notes the document before its table is looked up.
    ReadPeople();
    CString place, date, firm;
    if (CRepTabell* table = GetSignatureTable())
        CRepVisitorPrint::ReadEndorsementRows(*table, place, date, firm);
    ShowText(m_place, IDC_SIGN_PLACE, place);
    ShowDate(m_date, IDC_SIGN_DATE, date);
    ShowText(m_firm, IDC_SIGN_FIRM, firm);
    FillAuditorSlots();
    Invalidate();
}

const char* CArSubUnderskrifterRBTab::ElementOf(int id) const
{
    // The place and date use the same control ids as page 822 but name other elements; only the
    // firm's element is shared.
    switch (id) {
    case IDC_SIGN_PLACE: return kEndorsePlaceElement;
    case IDC_SIGN_DATE: return kEndorseDateElement;
    case IDC_SIGN_FIRM: return kAuditFirmElement;
    default: return nullptr;
    }
}

// ---- Page 824 ---------------------------------------------------------------------------------

CArSubFaststallelseTab::CArSubFaststallelseTab() : CARSubTab(IDD_AR_CERTIFICATE, "S4320") {}

bool CArSubFaststallelseTab::HoldsCertificateTable(CReportRub* heading)
{
    CReportAlt* alternative = heading ? heading->GetChosenAlternative() : nullptr;
    if (!alternative)
        return false;
    // Decides on the first table alone, the same one GetSignatureTable picks. The values read are
    // thrown away, and only the success of the reading counts.
    for (int i = 0; i < alternative->GetItemCount(); ++i)
        if (alternative->IsTableAt(i)) {
            CString meeting, place, date;
            return CRepVisitorPrint::ReadCertificateRows(*static_cast<CRepTabell*>(alternative->GetItem(i)),
                                                         meeting, place, date);
        }
    return false;
}

BOOL CArSubFaststallelseTab::OnInitDialog()
{
    const BOOL result = CARSubTab::OnInitDialog();
    ConnectControl(&m_meetingDate, IDC_SIGN_MEETING_DATE, kDateEdit, -1, nullptr);
    return result;
}

void CArSubFaststallelseTab::LoadFromTable()
{
    // This page fills no auditor slots, but the call is still needed to note the document and
    // clear m_changed.
    ReadPeople();
    CString meeting, place, date;
    if (CRepTabell* table = GetSignatureTable())
        CRepVisitorPrint::ReadCertificateRows(*table, meeting, place, date);
    ShowDate(m_meetingDate, IDC_SIGN_MEETING_DATE, meeting);
    ShowText(m_place, IDC_SIGN_PLACE, place);
    ShowDate(m_date, IDC_SIGN_DATE, date);
    Invalidate();
}

const char* CArSubFaststallelseTab::ElementOf(int id) const
{
    // The firm field connected by the base page has no row here, so its id gives null and nothing
    // is written.
    switch (id) {
    case IDC_SIGN_MEETING_DATE: return kCertificateMeetingElement;
    case IDC_SIGN_PLACE: return kCertificatePlaceElement;
    case IDC_SIGN_DATE: return kCertificateDateElement;
    default: return nullptr;
    }
}

CString CArSubFaststallelseTab::BoundText(int id)
{
    // The meeting date is known only to this page, so its bound value has to be supplied here for
    // a save after the control's window is gone.
    return id == IDC_SIGN_MEETING_DATE ? CString(m_meetingDate.GetText(0)) : CARSubTab::BoundText(id);
}
