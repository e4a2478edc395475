#pragma once

// The generic account schedules: the amount list "001", the balance-change schedules "002" and
// "002B", and the accrual schedules "013" and "019" (variants A to D). Each specifies one
// account over pages of 35 rows whose totals carry into row 0 of the next page.

#include "schedules/framework/BlkData2Multi.h"

constexpr int kGenericRows = 35;

// Registers the classes of the types 2, 3, 63, 14 and 32.
void RegisterGenericScheduleTypes();

// ---- 001 -------------------------------------------------------------------------------------------

class CBlk001Variabler : public CBlkVariabler
{
public:
    explicit CBlk001Variabler(CBlkData2Multi* owner);
    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;

    CBlkString description[kGenericRows];
    CBlkNum2E amount[kGenericRows];
    CBlkNum2E total;
    CBlkString caption;
};

class CBlk001 : public CBlkData2Multi
{
public:
    CBlk001();
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    CBlk001Variabler* Page(int i) const { return static_cast<CBlk001Variabler*>(GetPage(i)); }
};

// ---- 002 and 002B ----------------------------------------------------------------------------------

class CBlk002Variabler : public CBlkVariabler
{
public:
    // withChanges: the increase and decrease columns of 002 (002B has none).
    CBlk002Variabler(CBlkData2Multi* owner, bool withChanges);
    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;

    CBlkString text[kGenericRows];
    CBlkNum2E opening[kGenericRows];
    CBlkNum2E increase[kGenericRows];
    CBlkNum2E decrease[kGenericRows];
    CBlkNum2E closing[kGenericRows];
    CBlkNum2E openingTotal;
    CBlkNum2E increaseTotal;
    CBlkNum2E decreaseTotal;
    CBlkNum2E closingTotal;
    CBlkString caption;

protected:
    bool m_withChanges;
};

class CBlk002bVariabler : public CBlk002Variabler
{
public:
    explicit CBlk002bVariabler(CBlkData2Multi* owner) : CBlk002Variabler(owner, false) {}
};

class CBlk002 : public CBlkData2Multi
{
public:
    CBlk002();
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    CBlk002Variabler* Page(int i) const { return static_cast<CBlk002Variabler*>(GetPage(i)); }

protected:
    // For CBlk002B, which builds its own page.
    struct WithoutPages
    {
    };
    explicit CBlk002(WithoutPages);
};

class CBlk002B : public CBlk002
{
public:
    CBlk002B();
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    void AddClosingChecks(CCheckList* checks) override;
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;
};

// ---- 013 and 019 ----------------------------------------------------------------------------------

// What the two accrual page classes share: dates, contra accounts, amounts paid, the amounts to
// accrue and the page total, at the local ids the class gives.
class CAccrualPage : public CBlkVariabler
{
public:
    struct Ids
    {
        int voucher, name, from, to, contra, paid, accrue, total, voucherLimit;
    };
    CAccrualPage(CBlkData2Multi* owner, const Ids& ids) : CBlkVariabler(owner), m_ids(ids) {}
    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    const Ids& GetIds() const { return m_ids; }

    CBlkString voucher[kGenericRows];
    CBlkString name[kGenericRows];
    CBlkDate from[kGenericRows];
    CBlkDate to[kGenericRows];
    CBlkLongE contra[kGenericRows];
    CBlkNum2E paid[kGenericRows];
    CBlkNum0E accrue[kGenericRows];
    CBlkNum0E total;

protected:
    // Every row's voucher, period, amount and accrual empty, and the total; with nameAndContra
    // also the name and the contra account.
    void ClearRows(bool nameAndContra);

    Ids m_ids;
};

class CBlk013Variabler : public CAccrualPage
{
public:
    explicit CBlk013Variabler(CBlkData2Multi* owner);
    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;

    // Stored with the page but never shown, computed or cleared.
    CBlkLongE hiddenAccount[kGenericRows];
    CBlkString hiddenText1[kGenericRows];
    CBlkString hiddenText2[kGenericRows];
};

class CBlk019Variabler : public CAccrualPage
{
public:
    explicit CBlk019Variabler(CBlkData2Multi* owner);
    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;

    // The caption of the total row, typed by the user.
    CBlkString caption;
};

// What the accrual schedules share: the comparison with the ledger, the closing checks, the
// focused row's contra account and the re-tie of the contra accounts.
class CAccrualSchedule : public CBlkData2Multi
{
public:
    void OnRowTableChanged(int /*row*/, bool /*deleted*/) override { Calculate(0, 0); }
    void OnFieldFocused(int id) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    CAccrualPage* Page(int i) const { return static_cast<CAccrualPage*>(GetPage(i)); }

protected:
    virtual bool ContraDebit() const = 0;
    // Removes every account tie of the schedule.
    void RemoveAllTies();
    // Verifies the non-zero contra accounts of a page.
    void VerifyContras(int page);
    // Ties every non-zero contra account of every page again without a question.
    void RetieContras();
};

class CBlk013 : public CAccrualSchedule
{
public:
    CBlk013();
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    void Recalc(bool /*modified*/) override { Calculate(0, 2000); }
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;

protected:
    bool ContraDebit() const override { return true; }
};

enum : int {
    VARIANT_UNSET = -1,
    VARIANT_A = 0,
    VARIANT_B = 1,
    VARIANT_C = 2,
    VARIANT_D = 3,
};

class CBlk019 : public CAccrualSchedule
{
public:
    CBlk019();
    void ApplyCodeSuffix(int id, const CString& codeText) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    int GetFieldHelpId(int id) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int group, int changedId) override;
    void GetTypeCode(CString& out) override;
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    int GetVariant() const { return m_variant; }

protected:
    bool ContraDebit() const override { return m_variant != VARIANT_A && m_variant != VARIANT_B; }
    int32_t m_variant = VARIANT_UNSET;
};
