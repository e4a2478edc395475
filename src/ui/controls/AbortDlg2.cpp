/*
 * Runs a modeless progress window for a loop that stays on the GUI thread. Start creates the
 * window, disables the one that was active and fits the bar, while OnInitDialog enters the dialog
 * as the current progress dialog. The working loop then calls PumpMessages, through which a Cancel
 * or Escape reaches OnCancel. That sets only a flag, so the loop itself must stop and destroy the
 * dialog. OnDestroyDialog undoes what Start and OnInitDialog did to the rest of the program.
 */
#include "ui/controls/AbortDlg2.h"

#include "platform/gui/Messages.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrUtil.h"


#include <algorithm>
#include <cstdio>

namespace
{
constexpr unsigned kCancelHelpId = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CAbortDlg2, CPDialog2)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CAbortDlg2::CAbortDlg2() = default;

// The window goes here, while the object is still a CAbortDlg2: in a base destructor the virtual
// OnDestroyDialog would no longer reach this class, and the disabled window would stay disabled.
CAbortDlg2::~CAbortDlg2()
{
    if (IsWindow())
        DestroyWindow();
}

bool CAbortDlg2::Start()
{
    cancelled = false;
    CWnd* active = CWnd::FromHandle(GetActiveWindow());
    if (!Create(templateId, active))
        return false;
    // Nothing is disabled when Create fails or no window was active.
    disabledWindow = active ? active->m_hWnd : nullptr;
    if (disabledWindow)
    {
        ::EnableWindow(disabledWindow, FALSE);
        // The dialog must itself be able to take input, or Cancel could not be clicked.
        EnableWindow(TRUE);
    }
    CWnd* barWnd = barId >= 0 ? GetDlgItem(barId) : nullptr;
    if (barWnd)
    {
        CWnd* percent = GetDlgItem(kAbortDlg2PercentId);
        if (!showPercent && percent)
        {
            // The focus moves on before the control is hidden and disabled, so that the keyboard
            // is not left on a control that cannot use it.
            if (GetFocus() == percent)
                NextDlgCtrl();
            percent->ShowWindow(SW_HIDE);
            percent->EnableWindow(FALSE);
            CRect barRect, textRect;
            barWnd->GetWindowRect(&barRect);
            percent->GetWindowRect(&textRect);
            ScreenToClient(&barRect);
            ScreenToClient(&textRect);
            // The bar takes over the room of the hidden text: with the bar from 10 to 200 and the
            // text from 205 to 240, its new width is 240 - 10 = 230.
            barWnd->MoveWindow(barRect.left, barRect.top, textRect.right - barRect.left, barRect.Height(), TRUE);
        }
        bar.SubclassDlgItem(static_cast<UINT>(barId), this);
    }
    ShowWindow(SW_SHOW);
    return true;
}

BOOL CAbortDlg2::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    // Progress dialogs can nest: the one found here is put back by OnDestroyDialog.
    previous = GetCurrentProgressDlg();
    SetCurrentProgressDlg(this);
    CString title;
    GetWindowText(title);
    if (title.CompareNoCase("#AppName") == 0)
    {
        CAppSupport* app = GetAppSupport();
        SetWindowText(app ? LoadResString(app->GetAppTitleId()) : CString());
    }
    // The upper bound is never below the lower one, which std::clamp requires: a range from 10 to
    // 5 gives position 10.
    position = std::clamp(position, rangeMin, std::max(rangeMin, rangeMax));
    if (CWnd* barWnd = barId >= 0 ? GetDlgItem(barId) : nullptr)
    {
        barWnd->SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(rangeMin), rangeMax);
        barWnd->SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step), 0);
        if (showPercent)
            UpdatePercentText(position);
        barWnd->SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
    }
    PositionDialogOverMainWindow(this, placementDivisor == 0 ? 3 : placementDivisor);
    return TRUE;
}

// May be called before Start: the values are then just kept, and OnInitDialog hands them to the
// bar.
void CAbortDlg2::SetRange(int minimum, int maximum, int newStep)
{
    rangeMin = minimum;
    rangeMax = maximum;
    step = newStep;
    position = std::clamp(position, rangeMin, std::max(rangeMin, rangeMax));
    if (CWnd* barWnd = m_hWnd && barId >= 0 ? GetDlgItem(barId) : nullptr)
    {
        barWnd->SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(rangeMin), rangeMax);
        barWnd->SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step), 0);
    }
}

void CAbortDlg2::UpdatePercentText(int newPosition)
{
    // An empty or reversed range counts as finished, which also keeps the division below from a
    // zero span.
    int percent = 100;
    if (rangeMin < rangeMax)
    {
        // In 64 bits: a position times 100 overflows an int long before the range does.
        const long long span = static_cast<long long>(rangeMax) - rangeMin;
        percent = static_cast<int>(static_cast<long long>(newPosition) * 100 / span);
    }
    if (percent == lastPercent)
        return;
    CWnd* text = m_hWnd ? GetDlgItem(kAbortDlg2PercentId) : nullptr;
    if (!text)
        return;
    // Noted only when there is a control to write to, so a call before the window exists does not
    // suppress the first display.
    lastPercent = percent;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d%%", percent);
    text->SetWindowText(buffer);
}

void CAbortDlg2::HideCancel()
{
    // What the display still has to tell of the window's earlier size comes first: told after
    // the resize, it would undo it.
    PumpMessages(true);
    if (CWnd* cancel = m_hWnd ? GetDlgItem(IDCANCEL) : nullptr)
    {
        // The button is measured before it is hidden, and the dialog loses just the button's
        // height: 180 with a button of 25 becomes 155.
        CRect buttonRect, dialogRect;
        cancel->GetWindowRect(&buttonRect);
        cancel->ShowWindow(SW_HIDE);
        cancel->EnableWindow(FALSE);
        GetWindowRect(&dialogRect);
        if (dialogRect.bottom >= buttonRect.top)
            SetWindowPos(nullptr, 0, 0, dialogRect.Width(), dialogRect.Height() - buttonRect.Height(),
                         SWP_NOMOVE | SWP_NOZORDER);
    }
    PumpMessages(true);
}

bool CAbortDlg2::PumpMessages(bool escapeAllowed)
{
    CWnd* cancel = m_hWnd ? GetDlgItem(IDCANCEL) : nullptr;
    // A handled message may pump again, so the outer call's state is kept and put back afterwards.
    const bool outerPumping = m_pumping;
    const bool outerEscape = m_escapeAllowed;
    m_pumping = true;
    m_escapeAllowed = escapeAllowed && cancel && cancel->IsWindowEnabled();
    // A handled message may also destroy the window, so the loop tests a copy of the handle.
    HWND self = m_hWnd;
    while (!cancelled && ::IsWindow(self) && PumpWaitingMessages())
    {
    }
    m_pumping = outerPumping;
    m_escapeAllowed = outerEscape;
    return cancelled;
}

BOOL CAbortDlg2::PreTranslateMessage(MSG* msg)
{
    // While the loop pumps with Escape not allowed, the key is dropped; otherwise it is the
    // dialog's Cancel, which counts only while the button shows.
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_ESCAPE && m_pumping &&
        !m_escapeAllowed)
        return TRUE;
    return CPDialog2::PreTranslateMessage(msg);
}

void CAbortDlg2::OnCancel()
{
    // Once HideCancel has run, a Cancel command that still arrives is ignored. The base handler is
    // not called, so the window stays open after a Cancel.
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!cancel || !cancel->IsWindowVisible())
        return;
    if (cancelQuestion.IsEmpty())
    {
        cancelled = true;
        return;
    }
    NoteBoxDuringClick();
    if (AfxMessageBox(cancelQuestion, MB_ICONQUESTION | MB_YESNO, kCancelHelpId) == IDYES)
        cancelled = true;
}

LRESULT CAbortDlg2::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    CRect rect;
    CWnd* parent = GetParent();
    if (parent)
    {
        // Measured while the window still exists; the parent repaints this area at the end.
        GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
    }
    if (disabledWindow)
    {
        // Enabled again before this window goes, so that Windows can give the activation back to
        // it.
        if (::IsWindow(disabledWindow))
            ::EnableWindow(disabledWindow, TRUE);
        disabledWindow = nullptr;
    }
    if (bar.m_hWnd)
        bar.UnsubclassWindow();
    LRESULT result = CPDialog2::OnDestroyDialog(wParam, lParam);
    // Another dialog may have taken the place in the meantime; then its entry is left alone.
    if (GetCurrentProgressDlg() == this)
        SetCurrentProgressDlg(previous);
    if (parent && parent->IsWindow())
    {
        parent->InvalidateRect(&rect, TRUE);
        parent->UpdateWindow();
    }
    return result;
}
