#pragma once

// The view of "Min sida": every showing builds the page anew with what it needs (the user's
// e-mail for the service, the company's identifier on the user's page, the program version)
// and records the day it was shown. No button bar, no page buttons, no footer.

#include "mainwindow/MainPageView.h"

inline constexpr int kInfolineViewIndex = 1;
inline constexpr int kInfolinePage = 46000;

class CInfolineDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CInfolineDialogView)
public:
    CInfolineDialogView();

    bool ShowPage(const CIntPairRecord& path) override;
    int OnCreateView(void* createStruct) override;
    void UpdateViewButtons() override {}
    // The caption box shows the page's title alone, which is the view's.
    bool ShowPageTitleOnly() override { return true; }
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
};
