#pragma once

// The base of the program's MDI child windows: it opens maximised when the frame's active child
// is (always, since every child is a maximised tab), shows the shortcut list of its help id and
// answers the help request for itself.

#include "app/AppMessages.h"
#include "platform/gui/Frame.h"

class CMDI : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMDI)
public:
    int m_nHelpId = -1;  // -1: none

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnShortcutList();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
