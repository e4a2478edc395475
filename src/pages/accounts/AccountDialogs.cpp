/*
 * Opens the account dialogs for the rest of the program and redraws the schedule tree when the
 * chart has changed. Both create functions first look for a replacement in the shared context and
 * otherwise run the program's own dialog. Each dialog gets the caller's parent window, or the
 * context's when none is given.
 */
#include "pages/accounts/AccountDialogs.h"

#include "data/KontoHanterare.h"
#include "pages/accounts/KontoSelectDlg.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "schedules/framework/ScheduleHost.h"

namespace {
CAccountPagesContext& Context()
{
    static CAccountPagesContext context;
    return context;
}
}  // namespace

CAccountPagesContext& GetAccountPagesContext() { return Context(); }

// Assigning a fresh context empties every hook and forgets the confirmed voucher warning; the
// hooks must be filled again before the pages can use them.
void ResetAccountPagesContext() { Context() = CAccountPagesContext(); }

int CreateAccountWithDialog(const CString& preset, CWnd* parent)
{
    const auto& create = Context().createAccountDialog;
    CWnd* owner = parent ? parent : Context().dialogParent;
    const int created = create ? create(preset, owner) : RunCreateAccountDialog(preset, owner);
    if (created != 0)
        GetScheduleHost().RefreshScheduleTree();
    return created;
}

int CreateAccountWithPresets(const CAccountDialogPreset& preset, CWnd* parent)
{
    CWnd* owner = parent ? parent : Context().dialogParent;
    int result = IDCANCEL;
    if (const auto& create = Context().createPresetAccountDialog) {
        result = create(preset, owner);
    } else {
        CKontoSkapaDlg dialog(owner);
        dialog.m_fields.number = preset.number;
        dialog.m_fields.name = preset.name;
        dialog.m_fields.baseAccount = preset.baseAccount;
        dialog.m_fields.fieldCode1 = preset.fieldCode1;
        dialog.m_fields.fieldCode2 = preset.fieldCode2;
        dialog.m_bOfferApproveAll = preset.offerApproveAll;
        dialog.m_bCheckOnOk = true;
        result = static_cast<int>(dialog.DoModal());
    }
    // Only IDOK redraws the tree. Other results, such as 2738 for approving all, go back to the
    // caller unchanged.
    if (result == IDOK)
        GetScheduleHost().RefreshScheduleTree();
    return result;
}

bool EditAccount(int number, CWnd* parent)
{
    const CKonto* account = GetKontoHanterare().FindAccount(number);
    if (!account)
        return false;
    // A copy is taken because the dialog may change the account itself.
    const CKontoLinkRecord before = CKontoLinkRecord::FromAccount(*account);
    CKontoSkapaDlg dialog(before, parent ? parent : Context().dialogParent);
    dialog.DoModal();
    // The account is looked up anew, since the old pointer may not outlive the dialog. An account
    // no longer found under its old number, for instance after 1930 became 1940, counts as
    // changed.
    account = GetKontoHanterare().FindAccount(number);
    if (account && CKontoLinkRecord::FromAccount(*account) == before)
        return false;
    GetScheduleHost().RefreshScheduleTree();
    return true;
}

bool PickAccountWithDialog(const CString& preset, CString& chosen, CWnd* parent)
{
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, parent ? parent : Context().dialogParent, nullptr);
    dialog.m_strPreset = preset;
    // On cancel the caller's text is left as it was.
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.m_strChosen;
    return true;
}
