/*
 * Shows four totals from the chart of accounts in one modeless window and starts the booking of
 * the year's result. Show creates the object on the heap and stores it in a function-local static
 * pointer, through which the static functions find it. Refresh reads totals that the chart keeps,
 * so code that changes balances calls InvalidateTotals before RefreshChartTotalsPane. Closing runs
 * through DestroyWindow to PostNcDestroy, where the object deletes itself.
 */
#include "pages/accounts/KontostellningDlg.h"

#include "data/KontoHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/TransDialogView.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

namespace {
CKontostellningDlg*& OpenWindow()
{
    static CKontostellningDlg* window = nullptr;
    return window;
}

void ShowAmount(CPEdit& field, const CNum& amount, bool dashForError)
{
    // Shown with two decimals whatever precision the total was summed in.
    CString text = CNum2(amount).FormatText(NUMFMT_GROUPED);
    // A total that formats as "#" becomes a dash in the two fields that read a result account's
    // balance; the unbooked and class 9 fields keep the "#".
    if (dashForError && text == "#")
        text = "-";
    field.SetText(text);
    // The new text ended the selection of a field the user is in: it gets it again.
    CWnd* focus = CWnd::GetFocus();
    // The handles are compared, not the CWnd pointers, because GetFocus may hand back a temporary
    // object for the same window.
    if (focus && field.GetSafeHwnd() && focus->m_hWnd == field.m_hWnd && DialogLibrary().editSelectAllSingle != 0)
        SelectEditTextOnFocus(&field);
}
}  // namespace

CKontostellningDlg::CKontostellningDlg() : CBaseDialog(IDD_KONTOSTELLNING, nullptr) { m_bModal = false; }

CKontostellningDlg::~CKontostellningDlg()
{
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
}

CKontostellningDlg* CKontostellningDlg::GetOpen() { return OpenWindow(); }

CKontostellningDlg* CKontostellningDlg::Show(CWnd* parent)
{
    if (CKontostellningDlg* open = OpenWindow()) {
        open->SetFocus();
        return open;
    }
    auto* window = new CKontostellningDlg();
    // Registered before Create, since OnInitDialog runs inside that call; m_bCreated keeps outside
    // refreshes away until the fields are attached.
    OpenWindow() = window;
    if (!window->Create(IDD_KONTOSTELLNING, parent)) {
        OpenWindow() = nullptr;
        delete window;
        return nullptr;
    }
    window->ShowWindow(SW_SHOW);
    return window;
}

void CKontostellningDlg::CloseOpen()
{
    if (CKontostellningDlg* open = OpenWindow())
        open->DestroyWindow();
}

BOOL CKontostellningDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    const WORD amount = 10 | kEditReadOnly;
    m_unbooked.Attach(this, IDC_POS_UNBOOKED, amount);
    m_booked.Attach(this, IDC_POS_BOOKED, amount);
    m_class9.Attach(this, IDC_POS_CLASS9, amount);
    m_previous.Attach(this, IDC_POS_PREVIOUS, amount);
    // Set after the four Attach calls, because RefreshChartTotalsPane writes to the fields as soon
    // as this is true.
    m_bCreated = true;
    GetKontoHanterare().InvalidateTotals();
    // The data layer's refresh reaches the window through the program's data host; a host
    // that has not wired it still shows the totals.
    Refresh();
    return result;
}

void CKontostellningDlg::RefreshChartTotalsPane()
{
    if (CKontostellningDlg* open = OpenWindow(); open && open->m_bCreated && open->GetSafeHwnd())
        open->Refresh();
}

void CKontostellningDlg::Refresh()
{
    CKontoHanterare& chart = GetKontoHanterare();
    ShowAmount(m_unbooked, chart.GetResultTotal(), false);
    // The argument picks the year: false reads this year's booked result, true the previous
    // year's.
    ShowAmount(m_booked, chart.GetResultAccountBalance(false), true);
    ShowAmount(m_class9, chart.GetClass9Total(), false);
    ShowAmount(m_previous, chart.GetResultAccountBalance(true), true);
}

BOOL CKontostellningDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_POS_BOOK_RESULT && HIWORD(wParam) == BN_CLICKED) {
        BookResult();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CKontostellningDlg::BookResult()
{
    const CAccountPagesContext& context = GetAccountPagesContext();
    // A hook set by the host decides; without one the transactions page is asked for unsaved
    // changes.
    const bool editing = context.isTransactionBeingEdited ? context.isTransactionBeingEdited() : IsTransactionPageChanging();
    if (editing) {
        PMessageBoxInfo(LoadResString(IDS_BOOKING_IN_PROGRESS), "OK");
        return;
    }
    if (context.bookYearResult)
        context.bookYearResult();
    else
        BookYearResult();
}

// A modeless dialog has to be destroyed; ending it like a modal one would just hide it and leave
// it registered as open.
void CKontostellningDlg::OnCancel() { DestroyWindow(); }

void CKontostellningDlg::PostNcDestroy()
{
    m_bCreated = false;
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
    // Must stay the last statement, as no member may be touched after it.
    delete this;
}

void ShowResultWindow() { CKontostellningDlg::Show(GetAccountPagesContext().dialogParent); }

void RefreshChartTotalsPane() { CKontostellningDlg::RefreshChartTotalsPane(); }
