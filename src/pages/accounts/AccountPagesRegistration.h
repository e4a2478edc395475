#pragma once

// What the account pages and the transactions page give the main window: the chart page and
// the account summary as page dialogs, the transactions page as the page view of its index,
// the position window, account picker and account creator as main-window commands, and the
// services the program's hosts call (the account check of the schedules, the position
// window's refresh and the proposal of a closing transaction).

#include "pages/accounts/TransDlg.h"
#include "pages/schedules/management/ProgramClosingHosts.h"

#include <vector>

inline constexpr int kChartPageId = 11004;
inline constexpr int kAccountSummaryPageId = 12006;
inline constexpr UINT ID_SHOW_POSITION_WINDOW = 32867;
inline constexpr UINT ID_SELECT_ACCOUNT = 45001;
inline constexpr UINT ID_CREATE_ACCOUNT = 33032;
inline constexpr UINT ID_PROPOSE_CLOSING_TRANSACTION = 45002;

class CAccountPageServices
{
public:
    virtual ~CAccountPageServices() = default;
    // The select-account dialog preset with the text; true with the chosen number text.
    virtual bool PickAccount(const CString& prefill, CString& chosen);
    // The create-account dialog preset with the text: the number created, 0 when cancelled.
    virtual int CreateAccount(const CString& prefill);
    // The position window's totals again (nothing while it is closed).
    virtual void RefreshAccountPositionWindow();
    // The modal edit dialog with the proposed rows and text: IDOK when it was saved.
    virtual int ProposeClosingTransaction(std::vector<CTransProposalRow>& rows, const CString& text);
};

CAccountPageServices& GetAccountPageServices();

// The program's data host with the account pages' part: a changed account link refreshes the
// position window. The main window's data host derives from it.
class CAccountPagesDataHost : public CProgramDataHost
{
public:
    void RefreshAccountPositionWindow() override;
};

// The account pages' hooks into the rest of the program: the schedules re-linked after the
// chart changed, every view told of a change, the main window's commands (the mapping table
// and the balance updates), the import-source question, the dimension columns the closing
// uses and the transactions page's edit dialog shown again.
void FillAccountPagesHooks();

// Registers the pages, the view, the commands and the services with the start-up registry.
void RegisterAccountPages();

// Hands the program's schedule and data hosts to the schedules and the closing data, so that a
// schedule's account check opens the select-account dialog, its account creation the
// create-account dialog, and a changed account link refreshes the position window. Runs after
// the closing hosts of the schedule management are registered, whose data host it extends.
// Fills the account pages' hooks too.
void RegisterAccountPageHosts();
