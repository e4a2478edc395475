#pragma once

// "Avvikande fältkod": a text and five answers; the dialog ends with the id of the button
// pressed.

#include "ui/dialogs/PDialog2.h"

inline constexpr UINT IDD_FIVE_ANSWERS = 71;
inline constexpr int IDC_FIVE_ANSWERS_TEXT = 1487;
inline constexpr int IDC_ANSWER_YES = 1451;
inline constexpr int IDC_ANSWER_YES_ALL = 1452;
inline constexpr int IDC_ANSWER_NO = 1453;
inline constexpr int IDC_ANSWER_NO_NONE = 1454;

class CMessageDlg : public CPDialog2
{
public:
    explicit CMessageDlg(CWnd* parent = nullptr) : CPDialog2(IDD_FIVE_ANSWERS, parent) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CString m_strMessage;
};
