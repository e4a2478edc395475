/*
 * Shows a borrowed text in a scrolling window inside a resizable dialog and prints it on request.
 * Initialisation takes over the buttons first, then builds the text window and sizes the dialog; a
 * template that lacks one of the buttons is accepted. The buttons claim the keyboard and turn keys
 * into messages to the dialog, so Enter and Escape end in the same command handlers as a mouse
 * click. Text, fonts and captions are set as fields before the dialog runs, and m_pText must stay
 * valid until it ends, because Print reads it again.
 */
#include "ui/controls/MLTextDlg.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"
#include "print/PrintHandler.h"
#include "ui/dialogs/PColor.h"

namespace {

constexpr int kOutputPrinter = 1;
constexpr int kButtonIds[3] = {IDC_ML_TEXT_OK, IDC_ML_TEXT_PRINT, IDC_ML_TEXT_CANCEL};
// The text window stretches with the dialog; the buttons keep to its lower right corner.
const PDialogAnchor kTextDialogAnchors[] = {{IDC_TEXT_WINDOW, 1, 1},
                                            {IDC_ML_TEXT_OK, -1, -1},
                                            {IDC_ML_TEXT_PRINT, -1, -1},
                                            {IDC_ML_TEXT_CANCEL, -1, -1},
                                            {-1, 0, 0}};

} // namespace

// ---- CMLTextDlgButton ---------------------------------------------------------------------------

LRESULT CMLTextDlgButton::OnGetDlgCode(WPARAM, LPARAM)
{
    // Without DLGC_WANTALLKEYS the dialog manager would take Tab, Enter and Escape itself and
    // OnKeyDownMessage would not see them.
    return DLGC_BUTTON | DLGC_WANTALLKEYS;
}

LRESULT CMLTextDlgButton::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    CWnd* dialog = GetParent();
    if (!dialog)
        return Default();
    switch (wParam)
    {
    case VK_TAB:
        // A wParam of 1 moves to the previous control and 0 to the next; the high bit of
        // GetKeyState tells that Shift is down.
        dialog->SendMessage(WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return 0;
    case VK_RETURN:
        // The high word of wParam is 0, which is BN_CLICKED, so Enter presses the button that has
        // the focus.
        dialog->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    case VK_ESCAPE:
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    default: break;
    }
    const UINT scroll = TextScrollCodeOfKey(wParam);
    if (scroll == kNoTextScrollKey)
        return Default();
    dialog->SendDlgItemMessage(IDC_TEXT_WINDOW, WM_VSCROLL, scroll, 0);
    return 0;
}

BEGIN_MESSAGE_MAP(CMLTextDlgButton, CButton)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDownMessage)
END_MESSAGE_MAP()

// ---- CMLTextDlg ---------------------------------------------------------------------------------

CMLTextDlg::CMLTextDlg(bool ownBackground, UINT templateId, int width)
    : CPDialog2(templateId), m_nTextWidth(width == -1 ? 1500 : -1), m_nTemplateId(templateId),
      m_nWidth(width == -1 ? 800 : width)
{
    anchorTable = kTextDialogAnchors;
    if (ownBackground)
    {
        backgroundColour = GetColorTable().GetColor(kColorDialogBackground);
        textColour = GetColorTable().GetColor(kColorDialogText);
    }
}

BOOL CMLTextDlg::OnInitDialog()
{
    // The buttons are ours before the dialog base would make them its own push buttons.
    for (int i = 0; i < 3; ++i)
        if (GetDlgItem(kButtonIds[i]))
            m_buttons[i].SubclassDlgItem(static_cast<UINT>(kButtonIds[i]), this);
    CPDialog2::OnInitDialog();
    m_textWnd.SetTextFont(m_strScreenFace, m_nScreenSize, 0);
    if (!m_strCaption.IsEmpty() && m_strCaption != "#")
        SetWindowText(m_strCaption);
    m_textWnd.CreateInPlace(this);
    m_textWnd.SetFont(GetFont(), FALSE);
    m_textWnd.SetText(m_pText);
    // The template's size is the smallest the user can make the dialog.
    CRect window;
    GetWindowRect(&window);
    m_nMinTrackWidth = window.Width();
    m_nMinTrackHeight = window.Height();
    UpdateMinTrackSize(m_hWnd);
    // The layout is computed while the dialog still has its template size, before ResizeAndCenter
    // changes it.
    ComputeAnchorLayout(true, -1, -1);
    ResizeAndCenter(m_nWidth, m_nHeight);
    if (m_pOkText && GetDlgItem(IDC_ML_TEXT_OK))
        SetDlgItemText(IDC_ML_TEXT_OK, m_pOkText);
    return TRUE;
}

// An id set by the caller wins. Otherwise template 903 answers 0 and another template its own id
// plus 0x20000, so 707 gives 131779.
int CMLTextDlg::GetHelpId()
{
    if (m_nHelpId)
        return m_nHelpId;
    return m_nTemplateId == IDD_ML_TEXT ? 0 : static_cast<int>(m_nTemplateId) + 0x20000;
}

LRESULT CMLTextDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CPDialog2::HandleSize(wParam, lParam);
    // A size message can arrive before OnInitDialog has created the text window.
    if (m_textWnd.m_hWnd)
        m_textWnd.Invalidate();
    return result;
}

int CMLTextDlg::Print(int)
{
    // A null or empty text prints nothing, not even the page break, and the answer is still 1.
    if (m_pText && *m_pText)
    {
        MultiLineText(m_pText, m_strPrintFace, m_nPrintSize, 0, 100, false);
        PageBreak();
    }
    return 1;
}

void CMLTextDlg::OnOkCommand()
{
    EndDialog(IDOK);
}

void CMLTextDlg::OnCancelCommand()
{
    EndDialog(IDCANCEL);
}

void CMLTextDlg::OnPrintCommand()
{
    // The stored setting travels as the orientation of the print record; -1 leaves the
    // printer's own.
    CPrintInfoStruct settings;
    settings.m_orientation = m_nPrintSetting;
    PrintOrPreview(this, kOutputPrinter, 0, 1, m_nPrintSetting == -1 ? nullptr : &settings);
}

LRESULT CMLTextDlg::OnGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (info)
    {
        // Both fields are 0 until OnInitDialog has measured the window, so an earlier message sets
        // no lower limit.
        info->ptMinTrackSize.x = m_nMinTrackWidth;
        info->ptMinTrackSize.y = m_nMinTrackHeight;
    }
    return 0;
}

BEGIN_MESSAGE_MAP(CMLTextDlg, CPDialog2)
    ON_COMMAND(IDC_ML_TEXT_OK, OnOkCommand)
    ON_COMMAND(IDC_ML_TEXT_PRINT, OnPrintCommand)
    ON_COMMAND(IDC_ML_TEXT_CANCEL, OnCancelCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
END_MESSAGE_MAP()
