#pragma once

// The view of "Startsida": it shows the start page and turns the navigator's two links under
// it ("Läs om årets nyheter", the support link) and the work-flow help into commands of the
// main window. No button bar, no page buttons, no footer.

#include "mainwindow/MainPageView.h"

inline constexpr int kStartViewIndex = 0;
inline constexpr int kStartPageId = 10000;

class CStartDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CStartDialogView)
public:
    CStartDialogView();

    const MainPageDef* GetPageTable() override;
    bool HandleSpecialPage(int pageId, bool& shown) override;
    bool ShowPage(const CIntPairRecord& path) override;
    int OnCreateView(void* createStruct) override;
    void UpdateViewButtons() override {}
    // The caption box shows the page's title alone, which is the view's.
    bool ShowPageTitleOnly() override { return true; }
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
};
