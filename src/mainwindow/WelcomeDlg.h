#pragma once

// The welcome dialog of a start without a closing to open: the four ways into the program (new
// closing, open a closing, restore a backup, receive a sent closing) and, in a standalone
// start, the link that opens the closing of the last run. Every choice first checks the
// signature; the dialog ends with the id of the choice.

#include "app/BaseDialog.h"

inline constexpr UINT IDD_WELCOME = 306;
inline constexpr int IDC_WELCOME_NEW = 1618;
inline constexpr int IDC_WELCOME_OPEN = 1617;
inline constexpr int IDC_WELCOME_RESTORE = 8096;
inline constexpr int IDC_WELCOME_RECEIVE = 1909;
inline constexpr int IDC_WELCOME_LAST = 8097;
inline constexpr int IDC_WELCOME_LAST_AREA = 8057;
// Commands the choices start.
inline constexpr UINT ID_NEW_CLOSING = 33062;
inline constexpr UINT ID_RECEIVE_CLOSING = 33085;
inline constexpr UINT ID_RESTORE_BACKUP = 33087;
inline constexpr UINT ID_MY_PAGE = 33094;

class CWelcomeDlg : public CBaseDialog
{
public:
    explicit CWelcomeDlg(CWnd* parent = nullptr);
    ~CWelcomeDlg() override;

    BOOL OnInitDialog() override;
    void OnChoice(UINT id);
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);

    // The link's text before it is marked up: "Öppna senast sparade bokslut: ..." cut to fit,
    // or empty when there is no last closing.
    CString lastClosingText;

    DECLARE_MESSAGE_MAP()
};

// The link text of the last closing cut with "..." to width pixels in Arial 10 points bold.
CString FitLastClosingText(CWnd& window, const CString& text, int width);
