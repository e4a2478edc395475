#pragma once

// "Startsida": the program's start page with the status of the open closing (company, fiscal
// year, closing status, the closing control's result and the closing's note) and the links to
// the main sections of the work.

#include "mainwindow/MainPageView.h"

inline constexpr UINT IDD_START_PAGE = 243;
inline constexpr int IDC_START_COMPANY = 1143;
inline constexpr int IDC_START_YEAR = 1673;
inline constexpr int IDC_START_STATUS_LINK = 1137;
inline constexpr int IDC_START_STATUS = 1138;
inline constexpr int IDC_START_CHECK_LINK = 1842;
inline constexpr int IDC_START_CHECK = 1139;
inline constexpr int IDC_START_NOTE = 8097;
inline constexpr int IDC_START_BASIC_LINK = 8023;
inline constexpr int IDC_START_CLOSING_LINK = 1651;
inline constexpr int IDC_START_REPORT_LINK = 1784;
inline constexpr int IDC_START_FINISH_LINK = 8026;
inline constexpr int IDC_START_PRINTS_LINK = 1004;

// Started without the launcher (also when there is no application object, as in tests).
bool IsStandaloneStart();
// Whether the program runs standalone or for the linked product, whose closing status the
// closing itself holds (other launcher starts ask the practice-management product).
bool ClosingStatusFromClosing();
// The start page's closing status: the lock of the annual report before that of the closing,
// each with who locked it and when, else "Ej klar".
CString ClosingStatusText();

class CStartSidaDlg : public CMainStartPage
{
public:
    CStartSidaDlg();

    void Refresh();

    BOOL OnInitDialog() override;
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    void OnRefreshCommand() { Refresh(); }
    void OnNoteChanged();

private:
    bool m_bLoadingNote = false;

    DECLARE_MESSAGE_MAP()
};
