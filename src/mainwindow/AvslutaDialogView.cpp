/*
 * Supplies the page table of the finishing view and handles its mark-done command. The command
 * itself is passed on to the current page, while its enabled state is worked out here from the
 * check list's current row.
 */
#include "mainwindow/AvslutaDialogView.h"

#include "mainwindow/AvslutaStartSidaDlg.h"
#include "mainwindow/ClosingControlCount.h"

namespace {

constexpr UINT ID_MARK_DONE = 33033;

const MainPageDef kPages[] = {
    {14001, [] { return static_cast<CBaseDialog2*>(new CAvslutaStartSidaDlg); }, "", "Bokslutskontroll"},
    // The check list and the lock page are the closing control's; its library registers them.
    {kClosingControlPageId, nullptr, "Förstasida Färdigställ", "Lås & Exportera"},
    {14003, nullptr, "Bokslutskontroll", ""},
    {-1, nullptr, nullptr, nullptr},
};

} // namespace

IMPLEMENT_DYNCREATE(CAvslutaDialogView, CMainPageView)

BEGIN_MESSAGE_MAP(CAvslutaDialogView, CMainPageView)
    ON_COMMAND(ID_MARK_DONE, OnMarkDone)
    ON_UPDATE_COMMAND_UI(ID_MARK_DONE, OnUpdateMarkDone)
END_MESSAGE_MAP()

CAvslutaDialogView::CAvslutaDialogView() : CMainPageView(kFinishViewIndex, "Avsluta", -1, 40) {}

const MainPageDef* CAvslutaDialogView::GetPageTable() { return kPages; }

void CAvslutaDialogView::OnMarkDone()
{
    ForwardCommandToPage(ID_MARK_DONE);
}

void CAvslutaDialogView::OnUpdateMarkDone(CCmdUI* ui)
{
    ui->SetCheck(0);
    // The id is compared before the cast, so another page id, or a page of another type, gives
    // null and leaves the command disabled.
    auto* checks = m_nCurrentPageId == kClosingControlPageId ? dynamic_cast<CClosingControlPage*>(m_pPage) : nullptr;
    ui->Enable(checks && checks->CurrentRowHoldsFinding());
}
