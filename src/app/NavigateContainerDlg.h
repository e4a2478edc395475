#pragma once

// CNavigateContainerDlg: the child dialog that fills the navigator bar. It holds the navigator
// panels (at most five; this program has one, the page navigator), shows one at a time, and
// passes commands and the focus on to it. Switching panels first asks the page on screen
// whether it may be left.

#include "ui/dialogs/PDialog2.h"

#include <array>

class CNavigateDlg;

inline constexpr UINT kNavigateContainerTemplate = 1404;
inline constexpr UINT ID_NAVPANEL_FIRST = 40788;  // the panel buttons 40788 to 40792

class CNavigateContainerDlg : public CPDialog2
{
public:
    static constexpr int kMaxPanels = 5;
    static constexpr int kNoPanel = -2;

    struct Panel
    {
        int id = kNoPanel;
        CNavigateDlg* dialog = nullptr;  // owned
        UINT templateId = 0;
        UINT buttonId = 0;
        CString caption;
    };

    CNavigateContainerDlg();
    ~CNavigateContainerDlg() override;

    // Creates the panel from its template as a child of the container and takes it over; false
    // (the dialog not taken) when all panels are used or an earlier entry lost its dialog.
    bool AddPanel(CNavigateDlg* dialog);
    // Makes the panel current (-1: the current one) and, with activate, brings the page view
    // of the number forward (-1: the panel's current one). False when the page on screen
    // refuses to be left, and for a call made while another one runs.
    bool ShowPanel(int panelId, bool activate, int viewNumber);
    // The panel with the id (-1: the current one), or null.
    CNavigateDlg* GetPanel(int panelId);
    // The panel's SelectPage, while a closing is open; false otherwise.
    bool SelectPageInPanel(int panelId, const CIntPairRecord& reference, bool byUser);
    int GetCurrentPanelId() const { return m_currentPanel; }
    // The height of the row of panel buttons above the panels (no row is configured here).
    int GetButtonRowHeight() const;

    void LayoutPanels();
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CPDialog2::OnCmdMsg;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    std::array<Panel, kMaxPanels + 1> m_panels;
    int m_currentPanel = kNoPanel;
    std::array<int, kMaxPanels> m_buttonCommands{-1, -1, -1, -1, -1};
    int m_buttonRowHeight = -1;
    bool m_inShowPanel = false;
};
