// Applying an import to a closing that has its chart already: the comparison of every account
// with the chart, the change dialog over those that differ, and the hand-over of the vouchers
// to the closing's voucher store.

#include "sie/ImportSieKonto.h"
#include "sie/UpdateChangedKontoDlg.h"

#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/KontostellningDlg.h"
#include "platform/gui/Messages.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/StatementLoad.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned kNothingChanged = 28120;
constexpr unsigned kOneVoucherRead = 28121;
constexpr unsigned kVouchersRead = 28122;

// What follows every balance update, whatever the user chose in the change dialog.
void RefreshAfterBalanceUpdate()
{
    ReloadAllScheduleLinks(-1);
    CKontoHanterare& chart = GetKontoHanterare();
    chart.InvalidateTotals();
    CKontostellningDlg::RefreshChartTotalsPane();
    OnChartChanged();
    chart.SortAccounts();
}

} // namespace

bool CImportSIEKonto::CompareWithChart(const CImpKonto& account, int& flags, bool withPreviousYear) const
{
    flags = 0;
    const CKonto* chartAccount = GetKontoHanterare().FindAccount(account.m_Number);
    if (!chartAccount) {
        flags = SIECHANGE_NEW;
        return true;
    }
    if (account.m_Name.view() != chartAccount->m_Name.view())
        flags |= SIECHANGE_NAME;
    // The amount type's inequality: an empty amount counts as zero, one in error never differs.
    if (GetCountingBalance(account) != chartAccount->m_BookBalance)
        flags |= SIECHANGE_BALANCE;
    if (withPreviousYear && GetCountingPrevYearBalance(account) != chartAccount->m_PrevYearBalance)
        flags |= SIECHANGE_PREVYEAR;
    if (account.m_Budget != chartAccount->m_Budget)
        flags |= SIECHANGE_BUDGET;
    return flags != 0;
}

bool CImportSIEKonto::UpdateBalances(bool withPreviousYear)
{
    // Chart accounts that the file did not name compare as having lost their balances.
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* chartAccount = chart.GetAccountAt(i);
        if (!chartAccount || FindAccount(chartAccount->m_Number))
            continue;
        auto* account = new CImpKonto;
        account->m_Number = chartAccount->m_Number;
        account->m_Name = chartAccount->m_Name;
        account->m_FieldCode1 = chartAccount->m_FieldCode1;
        account->m_FieldCode2 = chartAccount->m_FieldCode2;
        account->m_Budget = chartAccount->m_Budget;
        account->m_BaseAccount = chartAccount->m_BaseAccount;
        account->m_BaseAccountCredit = chartAccount->m_BaseAccountCredit;
        account->m_FieldCode1Credit = chartAccount->m_FieldCode1Credit;
        account->m_FieldCode2Credit = chartAccount->m_FieldCode2Credit;
        account->m_HasPrevYearBalance = true;
        account->m_PeriodBalance = CNum2::CNumFromInt(0);
        account->m_PrevPeriodBalance = CNum2::CNumFromInt(0);
        if (!withPreviousYear)
            account->m_PrevYearBalance = chartAccount->m_PrevYearBalance;
        InsertAccount(account);
    }
    if (m_Accounts.empty())
        return false;

    std::vector<int> positions;
    std::vector<int> changes;
    for (int i = 0; i < GetAccountCount(); ++i) {
        int flags = 0;
        if (CompareWithChart(*m_Accounts[static_cast<size_t>(i)], flags, withPreviousYear)) {
            positions.push_back(i);
            changes.push_back(flags);
        }
    }

    bool result = true;
    if (positions.empty())
        PMessageBoxInfo(LoadResString(kNothingChanged), "OK", 1, -1);
    else if (ShowUpdateChangedKontoDlg(*this, positions, changes, withPreviousYear) == IDCANCEL)
        result = false;
    RefreshAfterBalanceUpdate();
    return result;
}

bool CImportSIEKonto::StoreVouchers()
{
    CTransHanterare& store = GetVoucherStore();
    // The dimensions and objects are replaced by copies; the importer keeps its own.
    store.ClearAll();
    for (int i = 0; i < m_Vouchers->GetDimensionCount(); ++i) {
        const CSieDim& dimension = m_Vouchers->GetDimension(i);
        store.AddDimension(dimension.m_First, dimension.m_Second, dimension.m_Line);
    }
    for (int i = 0; i < m_Vouchers->GetObjectCount(); ++i) {
        const CSieObjekt& object = m_Vouchers->GetObject(i);
        store.AddObject(object.m_Dimension, object.m_Code, object.m_Name);
    }
    // Every voucher moves over; the importer keeps none.
    store.TakeTransactions(*m_Vouchers);
    store.SortIndex(false);
    // The closing transactions continue the numbering of the new vouchers.
    GetClosingTransStore().Renumber();

    const int count = store.GetCount();
    const CString text = count == 1 ? LoadResString(kOneVoucherRead) : StrFormatRes(kVouchersRead, count);
    PMessageBoxInfo(text, "OK", 1, -1);
    return true;
}
