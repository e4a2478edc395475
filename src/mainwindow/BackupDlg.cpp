/*
 * Lets the user choose the company folders a copy covers. Rows and folders are tied together by
 * item data: a row holds the index of its folder in the tab-separated companyList, so the code
 * goes by item data and not by row position. OnInitDialog fills both before a choice is made, the
 * selection handlers end in UpdateOkButton, and OnOK turns the chosen rows into the tab-separated
 * selection.
 */
#include "mainwindow/BackupDlg.h"

#include "app/AppSettings.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/OpenDlg.h"
#include "system/FileFind.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

constexpr int kText = 2706;
constexpr int kGroup = 8006;
constexpr int kList = 2900;
constexpr int kAll = 9528;
constexpr int kNone = 9529;
constexpr int kCurrent = 2897;
constexpr int kOk = 1000;

// Counts the tabs plus one, so two names with a tab between them give 2. Empty text is answered
// first, since it would otherwise count as one field.
int FieldCount(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    int count = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        count += text[i] == '\t';
    return count;
}

} // namespace

CBackupDlg::CBackupDlg(CWnd* parent) : CBaseDialog(205, parent) {}

BOOL CBackupDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The text names the parent of the folder whose companies the list shows, whether or not a
    // closing is open.
    const CString listed = dataFolder.IsEmpty() ? GetClosingDataFolder() : dataFolder;
    CString root = GetParentFolder(listed);
    if (root.IsEmpty())
        root = GetDataRootFolder();
    if (backupMode) {
        SetWindowText(LoadResString(59754));
        SetDlgItemText(kGroup, LoadResString(59761));
        SetDlgItemText(kText, StrFormat(LoadResString(59762), root));
    } else {
        SetWindowText(LoadResString(59755));
        SetDlgItemText(kGroup, LoadResString(59763));
        SetDlgItemText(kText, StrFormat(LoadResString(59764), root));
    }
    ShowControl(kCurrent, false);
    EnableControl(kCurrent, false);
    list.Attach(GetDlgItem(kList)->GetSafeHwnd());
    // One row per company ("name folder"), its item data the index into companyList.
    FillCompanyListBox(listed, list, companyList, &companyNames);
    OnSelectCurrent();
    return TRUE;
}

BOOL CBackupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kAll: OnSelectAll(); return TRUE;
        case kNone: OnSelectNone(); return TRUE;
        case kCurrent: OnSelectCurrent(); return TRUE;
        case kOk: OnOK(); return TRUE;
        default: break;
        }
    }
    const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
    if (id == kList && code == LBN_SELCHANGE)
        UpdateOkButton();
    return handled;
}

// The handle test covers calls made while no list is attached. OK stays disabled with no row
// chosen, because the empty selection that would result means every company.
void CBackupDlg::UpdateOkButton() { EnableControl(kOk, list.GetSafeHwnd() && list.GetSelCount() > 0); }

void CBackupDlg::OnSelectAll()
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetSel(i, TRUE);
    UpdateOkButton();
}

void CBackupDlg::OnSelectNone()
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetSel(i, FALSE);
    UpdateOkButton();
}

void CBackupDlg::OnSelectCurrent()
{
    CMainFrame* frame = GetMainFrame();
    // The caller's company comes first, then the main frame's last one; the last opened closing is
    // asked only when both are empty.
    CString company = !currentCompany.IsEmpty() ? currentCompany : frame ? frame->lastCompanyName : CString();
    if (frame && company.IsEmpty()) {
        CString closing;
        GetLastOpenedClosing(company, closing);
    }
    int index = -1;
    for (int i = 0; i < FieldCount(companyList); ++i)
        if (!company.IsEmpty() && CompareNoCaseSv(GetField(companyList, i, '\t'), company) == 0)
            index = i;
    // An index still at -1, when no folder name matches, clears every row and so disables OK.
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetSel(i, index >= 0 && static_cast<int>(list.GetItemData(i)) == index);
    UpdateOkButton();
}

void CBackupDlg::OnOK()
{
    // With three companies and the first and third chosen, selection becomes those two folder
    // names with one tab between; with all three chosen it stays empty.
    selection.Empty();
    const int count = list.GetCount();
    if (list.GetSelCount() < count) {
        for (int i = 0; i < count; ++i) {
            // GetSel gives 0 for an unchosen row and a negative value on error; both are passed
            // over.
            if (list.GetSel(i) <= 0)
                continue;
            if (!selection.IsEmpty())
                selection += "\t";
            selection += GetField(companyList, static_cast<int>(list.GetItemData(i)), '\t');
        }
    }
    list.Detach();
    if (!modeless)
        EndDialog(IDOK);
}
