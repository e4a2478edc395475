#pragma once

// The view of the "Färdigställ" group: its start page, the closing control's check list and
// the page that locks and exports the closing. No button bar; "Klarmarkera" marks a finding of
// the check list done.

#include "mainwindow/MainPageView.h"

inline constexpr int kFinishViewIndex = 5;
inline constexpr int kClosingControlPageId = 14002;

class CAvslutaDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CAvslutaDialogView)
public:
    CAvslutaDialogView();

    const MainPageDef* GetPageTable() override;

    void OnMarkDone();
    void OnUpdateMarkDone(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};
