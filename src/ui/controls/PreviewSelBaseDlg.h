#pragma once

// The print selection of the previews, dialog 701 "Skriv ut - urval": all pages, the current
// page or a page range, the number of copies (1 to 20) and odd, even or all pages. It ends with
// OK for "&Skriv ut", with 9602 for "PDF-fil ..." and with 1634 for "E-post ...".

#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"

struct PageSelection;

inline constexpr UINT IDD_PRINT_SELECTION = 701;
inline constexpr int IDC_SEL_ALL = 7000;
inline constexpr int IDC_SEL_CURRENT = 7001;
inline constexpr int IDC_SEL_RANGE = 7002;
inline constexpr int IDC_SEL_FROM = 7003;
inline constexpr int IDC_SEL_TO = 7004;
inline constexpr int IDC_SEL_COPIES = 7005;
inline constexpr int IDC_SEL_SIDES = 7006;
inline constexpr int IDC_SEL_PRINT = 1000;

class CPreviewSelBaseDlg : public CPDialog2
{
public:
    explicit CPreviewSelBaseDlg(UINT templateId = IDD_PRINT_SELECTION, CWnd* parent = nullptr);

    // The choice the dialog was ended with (read once it has ended, or while it runs).
    void ReadSelection(PageSelection& selection);

    BOOL OnInitDialog() override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnStep(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnPdf();
    void OnMail();

    // ---- Fields, in order -----------------------------------------------------------------------
    CPRadio m_range;
    CPEdit m_from;
    CPEdit m_to;
    CPEdit m_copies;
    CPCombo m_sides;
    unsigned m_nSidesListId = 7500;
    int m_nPdfId = 9602;
    int m_nMailId = 1634;
    int m_nCurrentPage = -1;   // set by the preview before the dialog shows; -1 none
    CString m_strCopies = "1"; // the copies box's text to start with

protected:
    // The controls' values, kept when the dialog ends so that they can be read afterwards.
    void KeepValues();
    int m_nKeptRange = IDC_SEL_ALL;
    CString m_strKeptFrom;
    CString m_strKeptTo;
    CString m_strKeptCopies = "1";
    CString m_strKeptSides;

    DECLARE_MESSAGE_MAP()
};
