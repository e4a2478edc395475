#pragma once

// The account dialogs as the rest of the program asks for them: picking an account of the chart
// (the schedules' account check) and creating one. The create dialog is reached through the
// pages' context, so a caller can put another in its place.

#include "platform/text/String.h"

#include <functional>

class CWnd;

// What the create dialog starts with when an import opens it for a new account: the number,
// the listed name, the proposed base account and its two field codes (texts, empty for none).
struct CAccountDialogPreset
{
    CString number, name, baseAccount, fieldCode1, fieldCode2;
    // The dialog offers "&Godkänn alla", which ends it with 2738 (IDC_SKAPA_APPROVE_ALL).
    bool offerApproveAll = false;
};

// Process-wide state of the account pages.
struct CAccountPagesContext
{
    // Runs the create-account dialog with the preset number text; answers the number created,
    // 0 when cancelled. Empty: the program's create dialog.
    std::function<int(const CString& preset, CWnd* parent)> createAccountDialog;
    // Runs the create-account dialog with the presets of an import; answers as
    // CreateAccountWithPresets does. Empty: the program's create dialog.
    std::function<int(const CAccountDialogPreset& preset, CWnd* parent)> createPresetAccountDialog;
    // True while the transactions page's edit has unsaved changes.
    std::function<bool()> isTransactionBeingEdited;
    // Books the year's result as the transactions page's "&Boka årets resultat" does.
    std::function<void()> bookYearResult;
    // Every schedule reads its account links from the chart again.
    std::function<void()> reloadAllScheduleLinks;
    // The parent of the dialogs the host operations open; null for none.
    CWnd* dialogParent = nullptr;
    // Tells every view of the program that the closing's data changed.
    std::function<void()> notifyAllViews;
    // Sends a command of the main window (the mapping table, the balance updates).
    std::function<void(unsigned command)> mainFrameCommand;
    // The import-source question: 1 the SIE file, 2 the accounting program, 0 cancelled.
    std::function<int()> askImportSource;
    // The balance-sheet and income-statement rows that hold the account are drawn again.
    std::function<void(int account)> refreshTemplateRowsOfAccount;
    // The statement row that holds a base account: its text and account list; false for none.
    std::function<bool(int baseAccount, CString& rowText, CString& rowAccounts)> findPlacement;
    // The placement dialog of a base account that no statement row holds; true on OK.
    std::function<bool(const CString& baseAccountText)> placeBaseAccount;
    // Opens the main schedule of the account (the summary's double click).
    std::function<void(int account)> openMainScheduleOfAccount;
    // Shows the account-analysis window for the account.
    std::function<void(int account)> showAccountAnalysis;
    // Which of the closing's features the transaction rows show: result units, projects,
    // employees, sub-accounts.
    std::function<bool(int feature)> usesFeature;
    // Whether to ask "Starta redigering?" before a closing transaction is first changed.
    std::function<bool()> askBeforeStartModify;
    // The transactions page shows its edit dialog again (the newest transaction grew).
    std::function<void()> reloadTransactionPage;
    // "Manuella ändringar i Saldo bokföring ..." was confirmed in this run.
    bool voucherWarningConfirmed = false;
};

CAccountPagesContext& GetAccountPagesContext();
void ResetAccountPagesContext();

// Runs the create-account dialog preset with the text; the number created, 0 when cancelled.
int CreateAccountWithDialog(const CString& preset, CWnd* parent = nullptr);
// Runs the create-account dialog with the presets: IDOK when the account was created, 2738
// when the user chose "&Godkänn alla" (only when offered), IDCANCEL when cancelled.
int CreateAccountWithPresets(const CAccountDialogPreset& preset, CWnd* parent = nullptr);
// The change dialog for the account; true when its number, name, base accounts or field codes
// differ afterwards (the schedule tree is then drawn again).
bool EditAccount(int number, CWnd* parent = nullptr);
// The select-account dialog preset with the text; true with the number field's text after
// "&Överför", false when cancelled. What the schedule host's account picker opens.
bool PickAccountWithDialog(const CString& preset, CString& chosen, CWnd* parent = nullptr);
