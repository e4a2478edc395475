/*
 * Holds the fields and calculation steps shared by the old pension tax forms, which combine the
 * steps themselves. The order counts: accounts and dates first, then the payroll step, which
 * copies the opening balance to 1030, then the provision yield that reads it. CalculateYieldDebt
 * comes last, as it adds up 1033 and 26060 from the provision and insurance steps.
 */
#include "schedules/pensiontax/OldPensionTaxForm.h"

#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"

#include <algorithm>
#include <tuple>

COldPensionTaxForm::COldPensionTaxForm()
{
    SetAccountFields({1002, 1003, 1000, 1001});
    DeclareFields({
        {1002, F_ACCOUNT}, {1003, F_ACCOUNT}, {1004, F_NUM0}, {1005, F_NUM0}, {1006, F_NUM0}, {1007, F_NUM0},
        {1008, F_NUM0}, {1009, F_NUM0}, {1010, F_NUM0}, {1011, F_NUM0}, {1012, F_DATE}, {1014, F_NUM0},
        {1015, F_NUM2}, {1016, F_NUM2}, {1017, F_NUM0}, {1013, F_DATE}, {1018, F_NUM0}, {1019, F_NUM0},
        {1020, F_NUM0}, {1021, F_NUM0}, {1022, F_NUM0}, {1023, F_NUM2}, {1024, F_NUM0}, {1025, F_NUM0},
        {1026, F_NUM0}, {1027, F_NUM0}, {1000, F_ACCOUNT}, {1001, F_ACCOUNT}, {1028, F_DATE}, {1030, F_NUM0},
        {1031, F_NUM2}, {1029, F_DATE}, {1034, F_NUM0},
    });
    // An edit of the yield base goes straight to the debt.
    DeclareField(26000, F_NUM0, 1033);
    DeclareFields({
        {1032, F_NUM2}, {1033, F_NUM0}, {26010, F_NUM0}, {12234, F_NUM2}, {26030, F_NUM0}, {26040, F_NUM0},
        {26050, F_NUM2}, {26060, F_NUM0}, {1035, F_NUM0}, {1036, F_NUM0}, {1037, F_NUM0},
    });
}

void COldPensionTaxForm::SetPage1Rates(int year)
{
    // One rate fills 1015, 1031 and 12234, for the deduction in 1017, the provision yield and the
    // insurance yield.
    Set(1015, Rate(K_LONESKATTAVKASTNING, year));
    Set(1031, Rate(K_LONESKATTAVKASTNING, year));
    Set(1023, Rate(K_LONESKATT, year));
    SetDate(1012, Start());
    SetDate(1028, Start());
    Set(12234, Rate(K_LONESKATTAVKASTNING, year));
    // The rate of the yield tax on foreign capital insurance is fixed by these forms.
    Set(26050, CNum2(27.0));
}

void COldPensionTaxForm::ClearPage1Rates()
{
    Clear({1015, 1031, 1023, 1012, 1028});
}

void COldPensionTaxForm::CheckAccountsAndDates(int group, int changedId)
{
    if (group == 0 && changedId == 0) {
        VerifyAccounts(0);
    } else if (changedId != 0) {
        // A changed group without a changed field reaches neither branch and checks nothing.
        VerifyAccounts(changedId);
        if (changedId == 1013 || changedId == 1029) {
            // The two dates mirror each other, and the copy is made before the factors are renewed
            // from them.
            SetDate(changedId == 1013 ? 1029 : 1013, Dt(changedId));
            UpdateYearFactors();
        }
    }
}

void COldPensionTaxForm::CalculateInsurance(int changedId)
{
    SetCut(26030, D(26010) * D(12234) / 100.0, true);
    // 26040 is refilled only on an edit of 26010, so a typed amount stays otherwise.
    if (changedId == 26010)
        Set(26040, N(26030));
    SetCut(26060, D(26040) * D(26050) / 100.0);
}

void COldPensionTaxForm::CalculatePayroll(int changedId)
{
    if (changedId == 1014)
        Set(1030, N(1014));
    else if (changedId == 1030)
        Set(1014, N(1030));
    // Two percentages, hence 0.0001: 100000 at 5.00 and 85.00 gives 4250.
    SetCut(1017, D(1015) * D(1014) * D(1016) * 0.0001);
    Set(1019, Sum({1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, -1017, 1018}));
    Set(1021, Sum({1019, -1020}));
    // 1019 = 5000 and 1020 = 8000 leave -3000 in 1021 and an empty 1022, so no tax is computed on
    // a negative base.
    if (N(1021) > CNum0(0.0))
        Set(1022, N(1021));
    else
        SetEmpty(1022);
    SetCut(1024, D(1023) * D(1022) / 100.0);
    Set(1027, Sum({1024, 1025, -1026}));
}

void COldPensionTaxForm::CalculateProvisionYield()
{
    // 100000 at 5.00 percent with a factor of 0.5 gives 2500; at 1032 = 15.00 the debt in 1033 is
    // then 375.
    SetCut(1034, D(1031) * D(1030) / 100.0 * m_yieldYearFactor, true);
    Set(26000, N(1034));
    SetCut(1033, D(26000) * D(1032) / 100.0);
}

void COldPensionTaxForm::CalculateYieldDebt()
{
    Set(1037, Sum({1033, 1035, -1036, 26060}));
}

int COldPensionTaxForm::CompareWithLedger(LedgerDifferences& out)
{
    // Both pairs always: a zero amount still clears a balance left on the account.
    int count = 0;
    for (const auto& [balance, counter, amount] : {std::tuple{1002, 1003, 1027}, std::tuple{1000, 1001, 1037}}) {
        CNum2 rounded;
        rounded.RoundToHundredths(N(amount));
        CopyRowRecords(count, out, Account(balance), Account(counter), rounded);
    }
    return count;
}

void COldPensionTaxForm::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    ExportBaseAndYieldBases(count, codes, amounts, 1021, 1034, 26030);
}

void COldPensionTaxForm::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().CheckPayrollTaxScheduleVariant(checks, this);
}

void COldPensionTaxForm::ClearAllBut(std::initializer_list<int> kept)
{
    CBlkData2::ClearAll();
    // Needs 1021, so it comes before the loop that may empty it. 1020 is exempt in the loop
    // itself, and callers need not name it among the kept fields.
    CarryNegative(1020, 1021);
    for (int id : GetFieldMap().Keys()) {
        if (id < 1000 || id >= 30000 || id == 1020 || std::find(kept.begin(), kept.end(), id) != kept.end())
            continue;
        Clear(id);
    }
}
