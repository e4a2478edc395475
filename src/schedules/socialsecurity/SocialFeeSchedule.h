#pragma once

// What the accrued social-fee schedules of the 2011 rules share: the 22 premium rows with their
// kinds (insurance or pension) and constants-table numbers, fields kept by id, the premium
// arithmetic, the yes/no questions, the locks of table-fed rates, the account presets and
// copies, the tracking of account fields and last year's declaration item taken from the
// schedule of the older rules.
//
// Every value of these schedules is a registered field, so that storage, the view and the
// field map see all of them; the schedule keeps no other state.

#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlkFields.h"

#include <initializer_list>
#include <map>
#include <span>
#include <vector>

constexpr int kPremiumRows = 22;
// A rate that the user always types.
constexpr int kOwnRate = -1;

// Row kinds and constants-table numbers, rows 1 to 22 (the same on every page).
struct PremiumRowKind
{
    bool pension;
    int constant;
};
extern const PremiumRowKind kPremiumRowKinds[kPremiumRows];

// The ids of one row on one page; text 0 for a row with a fixed caption.
struct PremiumRowIds
{
    int wage;
    int rate;
    int premium;
    int text;
};
using PremiumPage = PremiumRowIds[kPremiumRows];
// The rows of a page of any rule year, and the kinds that go with them row by row.
using PremiumRows = std::span<const PremiumRowIds>;
using PremiumKinds = std::span<const PremiumRowKind>;

// Page 1 of both schedules.
extern const PremiumPage kAnnualPage;

// The copy of the page header that a later page carries.
struct PageHeaderIds
{
    int company;
    int status;
    int date;
    int page;
    int number;
    int title;
    int balanceCaption;
    int prevBalanceCaption;
    int account;
    // The places of the header balances; nothing fills them.
    int balance;
    int prevBalance;
};

// A caption field and its string by the answer of a question (0: empty text).
struct CaptionChoice
{
    int field;
    unsigned yesText;
    unsigned noText;
};

class CBlkSocialFeeBase : public CBlkData2
{
public:
    // ---- shared overrides ----
    CNum2 GetTotal(int account) override;
    bool UsesAccountField() override { return false; }
    void OnFieldFocused(int id) override;
    void SetScheduleNumber(const char* text) override;
    void InitFromClosingData() override;
    void InitNew() override;
    void AddClosingChecks(CCheckList* checks) override;

    // The schedule's own operations; each schedule fills its own pages.
    virtual void LoadYearRates() = 0;
    virtual void UpdatePeriodCaptions() = 0;
    virtual void UpdatePageHeaders() = 0;
    virtual void CarryPriorDeclarationItem() = 0;
    virtual void LockTableRates() = 0;
    virtual void UpdateAnnualRowLabels() = 0;
    virtual void UpdateAccruedRowLabels() = 0;

    // ---- fields by id (every id is one of the schedule's own) ----
    CBlkNum0E& Amount(int id) { return m_amounts.at(id); }
    CBlkNum4E& Rate(int id) { return m_rates.at(id); }
    CBlkLongE& Account(int id) { return m_accounts.at(id); }
    CBlkString& Text(int id) { return m_texts.at(id); }
    CBlkBoolF& YesNo(int id) { return m_yesNo.at(id); }
    CBlkDate& Date(int id) { return m_dates.at(id); }
    bool IsYes(int id) { return YesNo(id).IsSet(); }
    // The account number of an account field, 0 when empty.
    int AccountOf(int id);
    // The number of fields the schedule registered itself.
    int GetOwnFieldCount() const;

protected:
    // accountFields: the fields whose account is shown in the account window, in the order of
    // the account check. declarationAccount, declarationIncrease and declarationDecrease: the
    // account and the two change fields of the declaration item.
    CBlkSocialFeeBase(int typeIndex, std::vector<int> accountFields, int declarationAccount, int declarationIncrease,
                      int declarationDecrease);

    // ---- registration ----
    void AddAmount(int id, int target = 0);
    void AddRate(int id, int target = 0);
    void AddAccount(int id, int limit = 99999999);
    void AddText(int id, int limit = 50);
    void AddYesNo(int id);
    void AddDate(int id);
    // Wage, rate and premium (and the own text) of every row of a page; a premium's calculation
    // target from the map (0 when absent).
    void AddPremiumPage(PremiumRows page, const std::map<int, int>& premiumTargets);

    void AddPageHeader(const PageHeaderIds& ids);

    // An edit of the field renews the page-header copies: the header fields and the footer.
    static bool RefreshesPageHeader(int id);

    // True while no stored closing is being read: a schedule made by the user.
    static bool IsMadeNew();
    static bool IsClosingLocked();
    // Each field := the one chart account of its base account (left alone when none or several).
    void PresetAccountFields(std::initializer_list<std::pair<int, int>> fieldAndBase);

    // ---- calculation pieces ----
    // premium := rate x wage / 100 in double precision, rounded to whole kronor, for every row.
    void CalculatePremiums(PremiumRows page);
    // premium := rate x base / 100 in double precision, rounded to whole kronor (a value also
    // for empty inputs).
    void SetPremium(CNum& premium, const CNum& rate, const CNum& base);
    // The insurance (kind I) and pension (kind P) sums of a page's premiums.
    void SumPremiums(PremiumRows page, CNum0& insurance, CNum0& pension, PremiumKinds kinds = kPremiumRowKinds);
    // Every rate of the page with a constant number := that constant of the year x 100.
    void LoadTableRates(PremiumRows page, int year, PremiumKinds kinds = kPremiumRowKinds);
    // Locked (the entry flag 1) or editable, for the table-fed rates of a page.
    void LockPageRates(PremiumRows page, bool locked, PremiumKinds kinds = kPremiumRowKinds);
    // PBB and IBB of the year (the table holds them in hundreds of kronor) and 7.5 times each.
    void LoadBaseAmounts(int year, int pbb, int pbbTimes, int ibb, int ibbTimes);
    // The debt and receivable rows of an annual settlement: nothing but empty rows while the
    // result is 0 (or in error); with the premiums paid (paid) only the insurance pair, one
    // of them 0. Answers the pension difference carried to the declaration item.
    CNum0 SettleRows(bool paid, const CNum& result, const CNum& insuranceDiff, const CNum& pensionDiff,
                     int insuranceDebt, int insuranceClaim, int pensionDebt, int pensionClaim);
    // The ids of an annual settlement: premium sum, the two preliminary payments, the result
    // and the four debt and receivable rows.
    struct SettlementIds
    {
        int total;
        int prelimInsurance;
        int prelimPension;
        int result;
        int insuranceDebt;
        int insuranceClaim;
        int pensionDebt;
        int pensionClaim;
    };
    // Premiums and sums of the page (with the premiums paid, the pension premiums count as
    // insurance), the result and its rows. Answers the pension difference carried; the
    // insurance difference into insuranceDiff.
    CNum0 SettleAnnualPage(PremiumRows page, bool paid, const SettlementIds& ids, CNum0& insuranceDiff,
                           PremiumKinds kinds = kPremiumRowKinds);
    // The steps every calculation begins with: the account check (for a full recalculation,
    // a change with target 0 or an account field), the locks and captions that follow the
    // questions, and the rates again after a change of the rate switch (rateSwitch).
    void BeginCalculation(int target, int changedId, int rateSwitch);
    // Premiums and the insurance and pension sums of an accrued-wage page; with the premiums
    // paid the pension sum joins the insurance sum and is emptied.
    void SumAccruedPage(PremiumRows page, bool paid, int insuranceSum, int pensionSum);
    // increase := item - prior; a negative change goes into decrease as a positive amount.
    void SplitDeclarationChange(int item, int prior, int increase, int decrease);
    // Each caption := its text for the answer.
    void SetCaptions(bool yes, std::initializer_list<CaptionChoice> captions);
    // The page copy of the schedule header; the page number is the header's plus pageOffset.
    void FillPageHeader(const PageHeaderIds& ids, int pageOffset);
    void ClearPageHeader(const PageHeaderIds& ids);
    // Every amount but the kept ones := empty.
    void ClearAmountsExcept(std::initializer_list<int> kept);
    // Empties every own rate and own row text of a page.
    void ClearOwnRows(PremiumRows page, PremiumKinds kinds = kPremiumRowKinds);
    // 'J' or 'N' of the question.
    void SetYesNo(int id, bool yes) { YesNo(id).SetValue(yes ? 1 : 0); }
    void SetLocked(int id, bool locked) { SetFieldEnabled(id, !locked); }
    // Runs the account check for every account field holding a number other than 0.
    void VerifyAccountFields();
    bool IsAccountField(int id) const;
    // target := the rounded amount of the one schedule of the older rules: its carried item
    // (9000) when not empty, else its declaration item (2210); empty without exactly one.
    void CarryDeclarationItemFrom(int priorType, CBlkNum0E& target);
    // Ledger comparison of one pair: the amount rounded to hundredths and the two postings
    // when the balance account disagrees. Nothing for an amount of 0.
    void CompareAccountPair(int& count, LedgerDifferences& out, const CNum& amount, int balanceField,
                            int counterField);
    // "%D - %D" of two dates.
    static CString PeriodText(const CPDate& from, const CPDate& to);
    static CString YearCaption(int year);

    std::map<int, CBlkNum0E> m_amounts;
    std::map<int, CBlkNum4E> m_rates;
    std::map<int, CBlkLongE> m_accounts;
    std::map<int, CBlkString> m_texts;
    std::map<int, CBlkBoolF> m_yesNo;
    std::map<int, CBlkDate> m_dates;

private:
    std::vector<int> m_accountFields;
    int m_declarationAccount;
    int m_declarationIncrease;
    int m_declarationDecrease;
};

// Sum of amounts by the value rules (empty counts as 0, an error operand gives the error state).
CNum0 SumOf(std::initializer_list<const CNum*> amounts);
CNum0 Difference(const CNum& a, const CNum& b);
CNum0 Negated(const CNum& a);
