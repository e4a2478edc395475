#pragma once

// CMLTextDlg: a resizable dialog that shows a long text in a text window, with buttons to close
// it and to print the text. CMLTextDlgButton is the dialog's button: it keeps the keys, so that
// Tab, Enter and Escape act on the dialog and the scrolling keys scroll the text while a button
// has the focus.

#include "platform/gui/Controls.h"
#include "print/PrintData.h"
#include "ui/controls/TextWnd.h"
#include "ui/dialogs/PDialog2.h"

inline constexpr UINT IDD_ML_TEXT = 903;
// The message list that asks whether to go on: OK (IDOK) goes on, "Avbryt" stops.
inline constexpr UINT IDD_MESSAGE_LIST = 707;
inline constexpr int IDC_ML_TEXT_OK = 9012;
inline constexpr int IDC_ML_TEXT_PRINT = 9013;
inline constexpr int IDC_ML_TEXT_CANCEL = 9048;

class CMLTextDlgButton : public CButton
{
public:
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysKeyDownMessage(WPARAM, LPARAM) { return Default(); }

    DECLARE_MESSAGE_MAP()
};

class CMLTextDlg : public CPDialog2, public CPrintData
{
public:
    // width -1: 800 pixels and a text width of 1500 for the text window.
    CMLTextDlg(bool ownBackground, UINT templateId = IDD_ML_TEXT, int width = -1);

    // ---- Fields, in declaration order --------------------------------------------------------
    CString m_strCaption = "#";         // "#" or empty: the template's caption
    CString m_strScreenFace = "Arial";
    int m_nScreenSize = 9;
    CString m_strPrintTitle = "#";
    CString m_strPrintFace = "Arial";
    int m_nPrintSize = 11;
    int m_nTextWidth = -1;
    UINT m_nTemplateId = IDD_ML_TEXT;
    int m_nHelpId = 0;
    CTextWnd m_textWnd;
    const char* m_pText = nullptr;      // borrowed
    CMLTextDlgButton m_buttons[3];
    int m_nPrintSetting = -1;
    int m_nMinTrackWidth = 0;
    int m_nMinTrackHeight = 0;
    int m_nWidth = 800;
    int m_nHeight = 600;
    const char* m_pOkText = nullptr;

    // ---- Overrides ---------------------------------------------------------------------------
    BOOL OnInitDialog() override;
    int GetHelpId() override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    // Prints the text as one block in the print font, then a page break.
    int Print(int value) override;

    void OnOkCommand();
    void OnPrintCommand();
    void OnCancelCommand();
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
