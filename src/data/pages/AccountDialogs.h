#pragma once

// The account dialogs as the rest of the program asks for them: picking an account of the chart
// (the schedules' account check) and creating one. The create dialog is reached through the
// pages' context, so a caller can put another in its place.

#include "platform/text/String.h"

#include <functional>

class CWnd;

// Process-wide state of the account pages.
struct CAccountPagesContext
{
    // Runs the create-account dialog with the preset number text; answers the number created,
    // 0 when cancelled. Empty: the program's create dialog.
    std::function<int(const CString& preset, CWnd* parent)> createAccountDialog;
    // True while the transactions page's edit has unsaved changes.
    std::function<bool()> isTransactionBeingEdited;
    // Books the year's result as the transactions page's "&Boka årets resultat" does.
    std::function<void()> bookYearResult;
    // Every schedule reads its account links from the chart again.
    std::function<void()> reloadAllScheduleLinks;
    // The parent of the dialogs the host operations open; null for none.
    CWnd* dialogParent = nullptr;
};

CAccountPagesContext& GetAccountPagesContext();
void ResetAccountPagesContext();

// Runs the create-account dialog preset with the text; the number created, 0 when cancelled.
int CreateAccountWithDialog(const CString& preset, CWnd* parent = nullptr);
// The change dialog for the account; true when its number, name, base accounts or field codes
// differ afterwards (the schedule tree is then drawn again).
bool EditAccount(int number, CWnd* parent = nullptr);
// The select-account dialog preset with the text; true with the number field's text after
// "&Överför", false when cancelled. What the schedule host's account picker opens.
bool PickAccountWithDialog(const CString& preset, CString& chosen, CWnd* parent = nullptr);
