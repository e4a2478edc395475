/*
 * Fills a check list from the controller's structure tree, keeps its ticks in step with the
 * chapter levels, and hands them back to the tree on creation. Each entry carries its tree row as
 * item data, which ties a list index to a level and to the final marking. m_ticks runs parallel to
 * the list and holds the ticks last accepted. m_tree is set in OnInitDialog and dropped in Close,
 * so code that reads it tests for null.
 */
#include "reporteditor/ArSDlg.h"

#include "data/BokfData.h"
#include "report/ArSTree.h"
#include "report/ReportContext.h"
#include "report/StandardDocuments.h"
#include "reporteditor/ArCtrl.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_ARSDLG_KEEP_CREATED = 31800;

// Asked again when a tick is turned and when the button is pressed, so a closing locked while the
// dialog is open is still refused.
bool MayChangeReport()
{
    return !GetBokfData().IsLocked(true);
}

} // namespace

CArSDlg::CArSDlg(CArCtrl* ctrl, CWnd* parent) : CArdenoBaseDialog(kArSDlgTemplate, parent), m_ctrl(ctrl)
{
    m_bAnnualReport = true;
}

// Must run before the dialog opens, because OnInitDialog reads both values.
void CArSDlg::SetMode(CArCtrl* ctrl, int automatic)
{
    m_ctrl = ctrl;
    m_automatic = automatic;
}

BOOL CArSDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_search.Attach(this, IDC_ARSDLG_SEARCH, 0x401);
    m_list.SubclassDlgItem(IDC_ARSDLG_LIST, this);

    CReportCtrl* report = m_ctrl ? m_ctrl->GetReportCtrl() : nullptr;
    // A report made from an own template holds what that template gave; a cancelled question
    // makes nothing.
    if (!report || (m_automatic && !GetBokfData().ChooseReportType())) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_tree = &m_ctrl->GetSTree();
    // Rebuilt before listing, so the rows stored with the entries refer to the new tree.
    RebuildStandardDocumentTree(*report, *m_tree);
    for (const CStandardDocumentEntry& entry : ListStandardDocuments(*m_tree, m_automatic != 0)) {
        const int at = m_list.AddString(entry.text);
        m_list.SetItemData(at, static_cast<uintptr_t>(entry.row));
        m_list.SetCheck(at, entry.ticked ? 1 : 0);
        m_ticks.push_back(entry.ticked ? 1 : 0);
    }
    EnableControl(IDC_ARSDLG_CREATE, MayChangeReport());
    // Comes last because Create reads the ticks back from the filled list.
    if (m_automatic && ReportRuleFramework() == FRAMEWORK_K2)
        Create();
    return TRUE;
}

LRESULT CArSDlg::OnQueryChange(WPARAM, LPARAM)
{
    return 1;
}

BOOL CArSDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_ARSDLG_SEARCH:
        if (code == EN_CHANGE)
            Search(0);
        break;
    case IDC_ARSDLG_SEARCH_NEXT:
        if (code != BN_CLICKED)
            break;
        Search(1);
        return TRUE;
    case IDC_ARSDLG_CREATE:
        if (code != BN_CLICKED)
            break;
        if (MayChangeReport())
            Create();
        return TRUE;
    case IDC_ARSDLG_LIST:
        if (code == CLBN_CHKCHANGE) {
            // The clicked entry is the first one that differs from m_ticks: with {1, 0, 0} stored
            // and {1, 0, 1} in the list, that is index 2.
            for (int i = 0; i < m_list.GetCount() && i < static_cast<int>(m_ticks.size()); ++i)
                if (m_list.GetCheck(i) != m_ticks[static_cast<size_t>(i)]) {
                    OnTickChanged(i);
                    break;
                }
        } else if (code == LBN_DBLCLK) {
            const int selected = m_list.GetCurSel();
            if (selected >= 0) {
                m_list.SetCheck(selected, m_list.GetCheck(selected) ? 0 : 1);
                OnTickChanged(selected);
            }
        }
        break;
    default:
        break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

int CArSDlg::LevelAt(int index) const
{
    const int row = static_cast<int>(m_list.GetItemData(index));
    return m_tree && row >= 0 && row < m_tree->GetCount() ? m_tree->GetLevel(row) : 0;
}

void CArSDlg::Search(int next)
{
    CString text;
    m_search.GetWindowText(text);
    const int count = m_list.GetCount();
    // The first search after an empty field starts at the top, later ones at the selection, so
    // typing on keeps a match that still fits.
    int start = m_searchFromStart ? 0 : m_list.GetCurSel();
    m_searchFromStart = text.IsEmpty() ? 1 : 0;
    start += next;
    if (start < 0 || start >= count)
        start = 0;
    if (text.IsEmpty())
        return;
    const CString wanted = CString(text).MakeLower();
    auto matches = [&](int i) {
        CString entry;
        m_list.GetText(i, entry);
        return entry.MakeLower().Find(wanted) >= 0;
    };
    for (int i = start; i < count; ++i)
        if (matches(i)) {
            m_list.SetCurSel(i);
            return;
        }
    // The wrapped part: with entry 4 selected and next 1, the loop above ran from 5 to the end and
    // this one covers 0 to 3. Without a match the selection stays.
    for (int i = 0; i < start - next; ++i)
        if (matches(i)) {
            m_list.SetCurSel(i);
            return;
        }
}

// Expects the tick to be turned already; a refusal turns it back, which leaves the list equal to
// m_ticks again.
void CArSDlg::OnTickChanged(int index)
{
    if (!m_tree || index < 0 || index >= m_list.GetCount())
        return;
    const int ticked = m_list.GetCheck(index);
    const int row = static_cast<int>(m_list.GetItemData(index));
    if (!MayChangeReport() || row < 0 || row >= m_tree->GetCount() || !m_tree->IsTemplateOnly(row)) {
        m_list.SetCheck(index, ticked ? 0 : 1);
        PMessageBoxInfo(LoadResString(IDS_ARSDLG_KEEP_CREATED), "OK", 1, -1);
        return;
    }
    // The parts below come and go with the entry; a ticked entry brings its chapters above it.
    const int level = LevelAt(index);
    for (int i = index + 1; i < m_list.GetCount() && LevelAt(i) > level; ++i)
        m_list.SetCheck(i, ticked);
    if (ticked) {
        // Ticks one entry for each level upwards. With levels 1, 2, 2, 3 and the last entry
        // ticked, index 2 is ticked, index 1 is passed over as a sibling, and index 0 is ticked.
        int counter = level;
        for (int i = index - 1; i >= 0 && counter > 1; --i)
            if (LevelAt(i) < counter) {
                m_list.SetCheck(i, 1);
                --counter;
            }
    }
    // Takes in the ticks set by the loops above; otherwise the next click would be mistaken for
    // one of them.
    for (int i = 0; i < m_list.GetCount() && i < static_cast<int>(m_ticks.size()); ++i)
        m_ticks[static_cast<size_t>(i)] = m_list.GetCheck(i);
}

void CArSDlg::Create()
{
    if (m_tree) {
        std::vector<CStandardDocumentEntry> entries;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CStandardDocumentEntry entry;
            entry.row = static_cast<int>(m_list.GetItemData(i));
            entry.ticked = m_list.GetCheck(i) != 0;
            entries.push_back(entry);
        }
        MarkTickedStandardDocuments(*m_tree, entries);
    }
    // Only after the marking, since Close empties the list and drops the tree pointer.
    Close();
    EndDialog(IDOK);
}

void CArSDlg::OnCancel()
{
    Close();
    CArdenoBaseDialog::OnCancel();
}

void CArSDlg::Close()
{
    if (m_list.m_hWnd)
        m_list.ResetContent();
    m_ticks.clear();
    m_tree = nullptr;
}
