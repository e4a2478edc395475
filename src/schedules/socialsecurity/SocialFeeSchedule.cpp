/*
 * Calculates the premium pages, settlements, page headers and captions that concrete social-fee
 * schedules build on, with the row layout kept in tables and the values kept in fields found by
 * id. A derived schedule registers its fields first, because the lookups go through map::at, which
 * throws for an unknown id. A calculation starts with BeginCalculation, then multiplies wages by
 * rates, sums the premiums by kind and splits the outcome into debt and receivable rows. The steps
 * pass results to each other mostly through the registered fields, so their order matters.
 */
#include "schedules/socialsecurity/SocialFeeSchedule.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/socialsecurity/SocialSecurityStrings.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>

// Matched to a page by index, so entry i here describes row i of the page. Inserting or moving a
// row in one table without the other would give premiums the wrong rate and the wrong sum.
const PremiumRowKind kPremiumRowKinds[kPremiumRows] = {
    {false, 20},       {false, 21}, {false, 23}, {false, 24}, {false, 25}, {false, 26},       {false, 27}, {false, 28},
    {false, kOwnRate}, {true, 17},  {true, 18},  {true, 19},  {false, kOwnRate}, {false, 29}, {false, 30},
    {true, 35},        {true, 36},  {true, 37},  {true, 38},  {false, kOwnRate}, {false, kOwnRate}, {false, kOwnRate},
};

// Each row lists wage, rate, premium and text id. Four rows have their own text field; the row
// starting with 1100 has a typed rate but a fixed caption, so its text id is 0.
const PremiumPage kAnnualPage = {
    {1020, 1240, 1460, 0},    {1030, 1250, 1470, 0},    {1040, 1270, 1480, 0}, {1050, 1280, 1490, 0},
    {1060, 1260, 1500, 0},    {1070, 1290, 1510, 0},    {1080, 1300, 1520, 0}, {1090, 1310, 1530, 0},
    {1100, 1320, 1540, 0},    {1110, 1330, 1550, 0},    {1120, 1340, 1560, 0}, {1130, 1350, 1570, 0},
    {1360, 1580, 1680, 1140}, {1150, 1370, 1590, 0},    {1160, 1380, 1600, 0}, {1170, 1390, 1610, 0},
    {1180, 1400, 1620, 0},    {1190, 1410, 1630, 0},    {1200, 1420, 1640, 0}, {1430, 1650, 1690, 1210},
    {1440, 1660, 1700, 1220}, {1450, 1670, 1710, 1230},
};

CNum0 SumOf(std::initializer_list<const CNum*> amounts)
{
    CNum0 sum;
    for (const CNum* a : amounts)
        CNum::Add(sum, *a, sum);
    return sum;
}

CNum0 Difference(const CNum& a, const CNum& b)
{
    CNum0 d;
    CNum::Subtract(a, b, d);
    return d;
}

CNum0 Negated(const CNum& a)
{
    CNum0 n;
    CNum::Negate(a, n);
    return n;
}

// Only stores the field ids and looks none of them up, since the derived constructor has not yet
// registered the fields when this one runs.
CBlkSocialFeeBase::CBlkSocialFeeBase(int typeIndex, std::vector<int> accountFields, int declarationAccount,
                                     int declarationIncrease, int declarationDecrease)
    : m_accountFields(std::move(accountFields)),
      m_declarationAccount(declarationAccount),
      m_declarationIncrease(declarationIncrease),
      m_declarationDecrease(declarationDecrease)
{
    SetTypeIndex(typeIndex);
}

// ---- registration ------------------------------------------------------------------------------

void CBlkSocialFeeBase::AddAmount(int id, int target)
{
    // The map creates the field in place and its nodes never move, so the field's address stays
    // the same while more fields are added.
    m_amounts.try_emplace(id).first->second.Init(this, id, target, 0, 99999999);
}

void CBlkSocialFeeBase::AddRate(int id, int target)
{
    m_rates.try_emplace(id).first->second.Init(this, id, target, 0, 99999999);
}

void CBlkSocialFeeBase::AddAccount(int id, int limit)
{
    m_accounts.try_emplace(id).first->second.Init(this, id, 0, 0, limit);
}

void CBlkSocialFeeBase::AddText(int id, int limit)
{
    m_texts.try_emplace(id).first->second.Init(this, id, 0, 0, limit);
}

void CBlkSocialFeeBase::AddYesNo(int id)
{
    m_yesNo.try_emplace(id).first->second.Init(this, id, 0, 0, 1);
}

void CBlkSocialFeeBase::AddDate(int id)
{
    m_dates.try_emplace(id).first->second.Init(this, id, 0, 0, 99999999);
}

void CBlkSocialFeeBase::AddPremiumPage(PremiumRows page, const std::map<int, int>& premiumTargets)
{
    for (const PremiumRowIds& row : page) {
        if (row.text != 0)
            AddText(row.text, 50);
        AddAmount(row.wage);
        AddRate(row.rate);
        // Premiums missing from the map are registered with target 0, which BeginCalculation
        // treats as a reason to run the account check.
        const auto target = premiumTargets.find(row.premium);
        AddAmount(row.premium, target == premiumTargets.end() ? 0 : target->second);
    }
}

void CBlkSocialFeeBase::AddPageHeader(const PageHeaderIds& ids)
{
    for (int id : {ids.company, ids.status, ids.number, ids.title, ids.balanceCaption, ids.prevBalanceCaption})
        AddText(id, 50);
    AddDate(ids.date);
    AddAccount(ids.page, 9999);
    AddAccount(ids.account, 9999);
    AddAmount(ids.balance);
    AddAmount(ids.prevBalance);
}

int CBlkSocialFeeBase::GetOwnFieldCount() const
{
    // Counts the six field maps, so a further map of fields must be added here too.
    return static_cast<int>(m_amounts.size() + m_rates.size() + m_accounts.size() + m_texts.size() +
                            m_yesNo.size() + m_dates.size());
}

bool CBlkSocialFeeBase::RefreshesPageHeader(int id)
{
    switch (id) {
    case HDR_COMPANY:
    case HDR_CLOSING_DATE:
    case HDR_NUMBER:
    case HDR_TITLE:
    case HDR_PAGE:
    case HDR_ACCOUNT:
    case 70:
    case 80:
    case HDR_PREPARED_BY:
    case HDR_PREPARED_DATE: return true;
    default: return false;
    }
}

bool CBlkSocialFeeBase::IsMadeNew()
{
    return GetCurrentReadLevel() == -1;
}

bool CBlkSocialFeeBase::IsClosingLocked()
{
    const CInt& locked = GetBokfData().m_ClosingLocked;
    // The state is tested before the value, so a flag without a value counts as not locked.
    return locked.GetState() == INT_STATE_VALUE && locked.GetValue() != 0;
}

void CBlkSocialFeeBase::PresetAccountFields(std::initializer_list<std::pair<int, int>> fieldAndBase)
{
    for (const auto& [field, base] : fieldAndBase)
        GetKontoHanterare().ReadIntValue(Account(field), base);
}

int CBlkSocialFeeBase::AccountOf(int id)
{
    const CBlkLongE& field = Account(id);
    // An account in any state other than a plain value also gives 0, so callers can use 0 as the
    // single test for having no account.
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

bool CBlkSocialFeeBase::IsAccountField(int id) const
{
    return std::find(m_accountFields.begin(), m_accountFields.end(), id) != m_accountFields.end();
}

// ---- the framework's operations ----------------------------------------------------------------

CNum2 CBlkSocialFeeBase::GetTotal(int /*account*/)
{
    return CNum2();
}

void CBlkSocialFeeBase::OnFieldFocused(int id)
{
    if (!IsAccountField(id))
        return;
    const int account = AccountOf(id);
    if (account == 0)
        return;
    // When the host does not accept the account, it is left in the context as pending instead of
    // being dropped.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

void CBlkSocialFeeBase::SetScheduleNumber(const char* text)
{
    // The base class goes first because the page headers are copied from the base's header fields.
    CBlkData2::SetScheduleNumber(text);
    UpdatePageHeaders();
}

void CBlkSocialFeeBase::InitNew()
{
    CBlkData2::InitNew();
    // When the fiscal year differs from the stored one, only the captions are renewed and the
    // rates are not loaded here. The page headers are refreshed in both cases.
    if (GetBokfData().FiscalYearDiffersFromStored())
        UpdatePeriodCaptions();
    else
        LoadYearRates();
    UpdatePageHeaders();
}

void CBlkSocialFeeBase::InitFromClosingData()
{
    CarryPriorDeclarationItem();
    UpdatePeriodCaptions();
}

void CBlkSocialFeeBase::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // A false answer from the host ends the checks here, before the declaration account is looked
    // at.
    if (!host.AddScheduleBalanceDifferenceCheck(checks, this))
        return;
    const int account = AccountOf(m_declarationAccount);
    if (account == 0)
        return;
    const CBlkNum0E& decrease = Amount(m_declarationDecrease);
    // Turns the two change fields back into one signed amount: a decrease of 300 is checked as
    // -300, while an increase of 500 with no decrease is checked as 500.
    const CNum2 amount = decrease != CNum0() ? CNum2(Negated(decrease)) : CNum2(Amount(m_declarationIncrease));
    host.AddAccountBalanceDifferenceCheck(checks, account, m_title, GetTypeIndex(), amount, m_scheduleNumber);
}

// ---- calculation pieces ------------------------------------------------------------------------

void CBlkSocialFeeBase::CalculatePremiums(PremiumRows page)
{
    for (const PremiumRowIds& row : page)
        SetPremium(Amount(row.premium), Rate(row.rate), Amount(row.wage));
}

void CBlkSocialFeeBase::SetPremium(CNum& premium, const CNum& rate, const CNum& base)
{
    // The scaled integers carry six decimals, so 10210000 means 10.21. With that rate and a wage
    // of 10000 the premium becomes 10.21 x 10000 / 100 = 1021.
    const double b = static_cast<double>(base.GetScaled()) / 1000000.0;
    const double r = static_cast<double>(rate.GetScaled()) / 1000000.0;
    premium.SetFromDouble(r * b / 100.0);
}

void CBlkSocialFeeBase::SumPremiums(PremiumRows page, CNum0& insurance, CNum0& pension, PremiumKinds kinds)
{
    // Both sums are reset first, so whatever the caller passed in is discarded. The kinds must be
    // at least as long as the page, because the span index is not checked.
    insurance = CNum0();
    pension = CNum0();
    for (size_t i = 0; i < page.size(); ++i) {
        CNum0& sum = kinds[i].pension ? pension : insurance;
        CNum::Add(sum, Amount(page[i].premium), sum);
    }
}

void CBlkSocialFeeBase::LoadTableRates(PremiumRows page, int year, PremiumKinds kinds)
{
    CConstantHandler& table = GetConstantTable();
    for (size_t i = 0; i < page.size(); ++i)
        if (kinds[i].constant != kOwnRate)
            Rate(page[i].rate).AssignDouble(table.GetConstant(kinds[i].constant, year) * 100.0);
}

void CBlkSocialFeeBase::LockPageRates(PremiumRows page, bool locked, PremiumKinds kinds)
{
    // Typed rates are skipped, so they keep their present entry state whichever way the lock is
    // set.
    for (size_t i = 0; i < page.size(); ++i)
        if (kinds[i].constant != kOwnRate)
            SetLocked(page[i].rate, locked);
}

void CBlkSocialFeeBase::LoadBaseAmounts(int year, int pbb, int pbbTimes, int ibb, int ibbTimes)
{
    CConstantHandler& table = GetConstantTable();
    Amount(pbb).SetFromDouble(table.GetConstant(39, year) * 100.0);
    // Multiplies the amount just stored in the field, not the raw constant, so the base amount
    // must be set first. A constant of 400 gives 40000 and then 300000.
    Amount(pbbTimes).SetFromDouble(Amount(pbb).AsDouble() * 7.5);
    Amount(ibb).SetFromDouble(table.GetConstant(40, year) * 100.0);
    Amount(ibbTimes).SetFromDouble(Amount(ibb).AsDouble() * 7.5);
}

CNum0 CBlkSocialFeeBase::SettleRows(bool paid, const CNum& result, const CNum& insuranceDiff, const CNum& pensionDiff,
                                    int insuranceDebt, int insuranceClaim, int pensionDebt, int pensionClaim)
{
    // The test is written as a negated inequality so that a result in error takes this branch as
    // well as a result of 0. Nothing is then carried to the declaration item, whatever the two
    // differences are.
    if (!(result != CNum0())) {
        for (int id : {insuranceClaim, insuranceDebt, pensionClaim, pensionDebt})
            Amount(id).SetEmpty();
        return CNum0();
    }
    // A difference of exactly 0 shows as a receivable of 0.
    if (insuranceDiff > CNum0()) {
        // A positive difference is owed: 1000 goes into the debt row and empties the claim row. A
        // difference of -300 goes the other way, as a claim of 300.
        Amount(insuranceDebt) = insuranceDiff;
        Amount(insuranceClaim).SetEmpty();
    } else {
        Amount(insuranceClaim) = Negated(insuranceDiff);
        Amount(insuranceDebt).SetEmpty();
    }
    if (paid) {
        Amount(pensionClaim).SetEmpty();
        Amount(pensionDebt).SetEmpty();
        // The branch above left one insurance row empty; it is filled with 0 here so that both
        // rows of the pair show a number.
        for (int id : {insuranceClaim, insuranceDebt})
            if (Amount(id).IsEmpty())
                Amount(id) = CNum0();
    } else if (pensionDiff > CNum0()) {
        Amount(pensionDebt) = pensionDiff;
        Amount(pensionClaim).SetEmpty();
    } else {
        Amount(pensionClaim) = Negated(pensionDiff);
        Amount(pensionDebt).SetEmpty();
    }
    return CNum0(pensionDiff);
}

CNum0 CBlkSocialFeeBase::SettleAnnualPage(PremiumRows page, bool paid, const SettlementIds& ids, CNum0& insuranceDiff,
                                          PremiumKinds kinds)
{
    // The premiums must be calculated before they are summed, since SumPremiums reads the premium
    // fields. For example, insurance 5000 and pension 2000 with preliminary payments 4000 and 1500
    // give total 7000, result 1500, and debts of 1000 and 500; the 500 is returned.
    CalculatePremiums(page);
    CNum0 insurance, pension;
    SumPremiums(page, insurance, pension, kinds);
    if (paid) {
        // The pension sum is moved into insurance before the total is formed, and is emptied so
        // that it isn't counted twice. The total is therefore the same with or without the paid
        // answer.
        insurance = SumOf({&pension, &insurance});
        pension.SetEmpty();
    }
    Amount(ids.total) = SumOf({&pension, &insurance});
    Amount(ids.result) =
        Difference(Difference(Amount(ids.total), Amount(ids.prelimInsurance)), Amount(ids.prelimPension));
    insuranceDiff = Difference(insurance, Amount(ids.prelimInsurance));
    return SettleRows(paid, Amount(ids.result), insuranceDiff, Difference(pension, Amount(ids.prelimPension)),
                      ids.insuranceDebt, ids.insuranceClaim, ids.pensionDebt, ids.pensionClaim);
}

void CBlkSocialFeeBase::BeginCalculation(int target, int changedId, int rateSwitch)
{
    // Account checks are limited to these cases, so an edit of an ordinary field with a
    // calculation target does not run them.
    if (target == 0 || IsAccountField(target) || changedId == 0)
        VerifyAccountFields();
    LockTableRates();
    UpdateAnnualRowLabels();
    UpdateAccruedRowLabels();
    // The reload recalculates the whole schedule; this run then goes on.
    if (changedId == rateSwitch)
        LoadYearRates();
}

void CBlkSocialFeeBase::SumAccruedPage(PremiumRows page, bool paid, int insuranceSum, int pensionSum)
{
    CalculatePremiums(page);
    CNum0 insurance, pension;
    SumPremiums(page, insurance, pension);
    Amount(insuranceSum) = insurance;
    Amount(pensionSum) = pension;
    if (paid) {
        // The sum is formed as a separate value before it is assigned, so reading the target field
        // as an operand is harmless. Sums of 3000 and 1000 become 4000 and empty.
        Amount(insuranceSum) = SumOf({&Amount(pensionSum), &Amount(insuranceSum)});
        Amount(pensionSum).SetEmpty();
    }
}

void CBlkSocialFeeBase::SplitDeclarationChange(int item, int prior, int increase, int decrease)
{
    // The signed change is held in the increase field for a moment. With item 800 and prior 1000
    // it is -200, so decrease becomes 200 and increase is emptied; no change leaves an increase of
    // 0.
    Amount(increase) = Difference(Amount(item), Amount(prior));
    if (Amount(increase) < CNum0()) {
        Amount(decrease) = Negated(Amount(increase));
        Amount(increase).SetEmpty();
    } else {
        Amount(decrease).SetEmpty();
    }
}

void CBlkSocialFeeBase::SetCaptions(bool yes, std::initializer_list<CaptionChoice> captions)
{
    for (const CaptionChoice& c : captions) {
        const unsigned id = yes ? c.yesText : c.noText;
        Text(c.field) = id ? LoadResString(id) : CString();
    }
}

void CBlkSocialFeeBase::FillPageHeader(const PageHeaderIds& ids, int pageOffset)
{
    const CBokfData& data = GetBokfData();
    Text(ids.company) = m_company;
    Text(ids.status) = m_statusText;
    Text(ids.number) = m_scheduleNumber;
    Text(ids.title) = m_title;
    Date(ids.date).SetDate(m_closingDate.GetYear(), m_closingDate.GetMonth(), m_closingDate.GetDay());
    // A page number that is missing or negative leaves the copy empty instead of showing the bare
    // offset. Header page 4 with offset 1 gives page 5.
    if (m_pageNumber.GetState() != INT_STATE_VALUE || m_pageNumber.GetValue() < 0)
        Account(ids.page).SetEmpty();
    else
        Account(ids.page).SetValue(m_pageNumber.GetValue() + pageOffset);
    if (m_account.GetState() == INT_STATE_EMPTY)
        Account(ids.account).SetEmpty();
    else
        Account(ids.account).SetValue(m_account.GetValue());
    Text(ids.balanceCaption) = FormatBalanceCaption(data.m_PeriodEnd);
    Text(ids.prevBalanceCaption) = FormatBalanceCaption(data.m_PrevYearEnd);
}

void CBlkSocialFeeBase::ClearPageHeader(const PageHeaderIds& ids)
{
    for (int id : {ids.company, ids.status, ids.number, ids.title, ids.balanceCaption, ids.prevBalanceCaption})
        Text(id).Clear();
    Date(ids.date).SetBlank();
    Account(ids.page).SetEmpty();
    Account(ids.account).SetEmpty();
    Amount(ids.balance).SetEmpty();
    Amount(ids.prevBalance).SetEmpty();
}

void CBlkSocialFeeBase::ClearAmountsExcept(std::initializer_list<int> kept)
{
    // Only the amount fields are walked; rates, accounts, texts, answers and dates keep their
    // values.
    for (auto& [id, amount] : m_amounts)
        if (std::find(kept.begin(), kept.end(), id) == kept.end())
            amount.SetEmpty();
}

void CBlkSocialFeeBase::ClearOwnRows(PremiumRows page, PremiumKinds kinds)
{
    for (size_t i = 0; i < page.size(); ++i) {
        // The two conditions are independent: a row with a typed rate but a fixed caption loses
        // only its rate.
        if (kinds[i].constant == kOwnRate)
            Rate(page[i].rate).SetEmpty();
        if (page[i].text != 0)
            Text(page[i].text).Clear();
    }
}

void CBlkSocialFeeBase::VerifyAccountFields()
{
    for (int id : m_accountFields)
        if (AccountOf(id) != 0)
            VerifyAccountField(id);
}

void CBlkSocialFeeBase::CarryDeclarationItemFrom(int priorType, CBlkNum0E& target)
{
    CBlkCollection* collection = GetCollection();
    CUserBlkTab* tab = collection ? collection->GetTab(priorType) : nullptr;
    // The chain gives null when there is no collection, no tab of that type, or a number of
    // schedules other than one. With several there is no single source to carry from, so the
    // target is emptied.
    CBlkData* prior = tab && tab->GetCount() == 1 ? tab->GetBlock(0) : nullptr;
    if (!prior) {
        target.SetEmpty();
        return;
    }
    auto amountOf = [prior](int id) -> const CNum* {
        const CIDOTabEntry* entry = prior->FindFieldEntry(id);
        // An id that is not found, or whose value is not a number type, gives null, so an older
        // schedule without field 9000 falls through to 2210.
        return entry ? dynamic_cast<const CNum*>(entry->value) : nullptr;
    };
    const CNum* carried = amountOf(9000);
    const CNum* item = carried && !carried->IsEmpty() ? carried : amountOf(2210);
    if (item)
        target.RoundToUnits(*item);
    else
        target.SetEmpty();
}

void CBlkSocialFeeBase::CompareAccountPair(int& count, LedgerDifferences& out, const CNum& amount, int balanceField,
                                           int counterField)
{
    if (!(amount != CNum0()))
        return;
    // The zero test above uses the unrounded amount; the ledger comparison gets the one rounded to
    // hundredths.
    CNum2 rounded;
    rounded.RoundToHundredths(amount);
    CopyRowRecords(count, out, AccountOf(balanceField), AccountOf(counterField), rounded);
}

CString CBlkSocialFeeBase::PeriodText(const CPDate& from, const CPDate& to)
{
    return StrFormat2(LoadResString(IDS_SOC_PERIOD), from, to);
}

CString CBlkSocialFeeBase::YearCaption(int year)
{
    return StrFormat1(LoadResString(IDS_SOC_YEAR_CAPTION), year);
}
