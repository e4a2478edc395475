/*
 * Holds the account pages' shared context and runs the create and select dialogs, using the
 * context's dialogParent when a caller passes no parent.
 */
#include "data/pages/AccountDialogs.h"

#include "data/pages/KontoSelectDlg.h"
#include "data/pages/KontoSkapaDlg.h"

namespace {
CAccountPagesContext& Context()
{
    static CAccountPagesContext context;
    return context;
}
}  // namespace

CAccountPagesContext& GetAccountPagesContext() { return Context(); }

// Assigns over the same object, so references obtained earlier stay valid and see the defaults.
void ResetAccountPagesContext() { Context() = CAccountPagesContext(); }

int CreateAccountWithDialog(const CString& preset, CWnd* parent)
{
    const auto& create = Context().createAccountDialog;
    if (!create)
        return RunCreateAccountDialog(preset, parent ? parent : Context().dialogParent);
    return create(preset, parent ? parent : Context().dialogParent);
}

bool PickAccountWithDialog(const CString& preset, CString& chosen, CWnd* parent)
{
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, parent ? parent : Context().dialogParent, nullptr);
    dialog.m_strPreset = preset;
    if (dialog.DoModal() != IDOK)
        return false;
    // Written only after IDOK; cancelling leaves the caller's text untouched.
    chosen = dialog.m_strChosen;
    return true;
}
