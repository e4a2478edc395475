#pragma once

// CBlkData2: the account-detail schedule, the base of nearly every schedule. It adds to
// CBlkData the standard page header and footer (company, closing date, schedule number, page,
// account, title, this and last year's balance with their captions, status, "Upprättad av",
// "Datum"), the status object, the row table of linked sub-schedules, the sign rule by which
// account balances are shown, the done-mark guard, the account check of account fields, the
// standard context menu and its own header record in the closing file.
//
// It is also what the data layer's account links and new-closing walks see of a schedule
// (CAccountLinkBlock, CClosingSchedule).

#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlkStatus.h"

#include <memory>
#include <vector>

class CCheckList;
class CBilageNodeInfo;
class CXmlExportWriter;
class CBlk2Create;
class CImportGroups;
class CImportTaxReport;

// One proposed posting: account, amount, side (1 debit, 2 credit).
struct LedgerDifference
{
    CInt account;
    CNum2 amount;
    int side = 1;
};
using LedgerDifferences = std::vector<LedgerDifference>;

// Header and footer field ids.
enum : int {
    HDR_COMPANY = 10,
    HDR_CLOSING_DATE = 20,
    HDR_NUMBER = 30,
    HDR_TITLE = 40,
    HDR_PAGE = 50,
    HDR_ACCOUNT = 60,
    HDR_BALANCE = 71,
    HDR_PREV_BALANCE = 81,
    HDR_BALANCE_CAPTION = 90,
    HDR_PREV_BALANCE_CAPTION = 100,
    HDR_STATUS = 110,
    HDR_PREPARED_BY = 30000,
    HDR_PREPARED_DATE = 30010,
};

// Type index of the main schedule.
constexpr int kMainScheduleType = 1;

class CBlkData2 : public CBlkData, public CBlkStatusOwner, public CAccountLinkBlock, public CClosingSchedule
{
public:
    CBlkData2();
    ~CBlkData2() override;

    // ---- overrides of CBlkData ----
    void AttachToClosing(CBlkCollection* collection, int instance) override;
    void OnRemove() override;
    void SetYearCaptions(CString& text) override;
    bool OpenView(bool visible) override;
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    const unsigned char* GetResourceSkipCodes(bool printer, int resourceId) override;
    int GetLayoutScalePercent(bool printer) override;
    const int* GetLayoutOffsets(bool printer) override;
    void SetModified() override;
    bool SetFieldText(int id, const char* text, int apply) override;
    void InitNew() override;
    bool CanModify(int id, int flag) override;
    void OnFieldFocused(int id) override;
    bool IncludeLockedFields(int /*id*/) override { return true; }
    bool AcceptLink(int type, int instance, int nodeId) override;
    void Refresh(int type, int instance, int flag) override;
    void BuildContextMenu(CRButtonMenu* menu, int fieldId) override;
    bool ReadBaseData(CPCacheFile& file, uint64_t recordEnd) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void OnFieldChanged(int id) override;
    using CBlkData::GetTitleText;

    // ---- new virtual operations ----
    virtual void OnCreatedInTree() {}
    virtual void ReleaseChildRow(int childType, int childInstance, int childNodeId);
    virtual void OnChildRowReleased(int /*childType*/, int /*childInstance*/, int /*row*/) {}
    virtual void UpdateHeaderBalances();
    virtual void ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2);
    virtual void ProvideLinkedAmount(int requesterType, int id, CNum2& out);
    virtual void ProvideLinkedText(int requesterType, int id, CBlkString& out);
    virtual void OnAccountsChanged(int x);
    virtual void OnAccountsChangedFrom(int fieldId);
    virtual void OnAccountBalanceUpdated(int /*account*/, const CNum2& /*balance*/) {}
    // A batch of balance changes; by default each on its own, in order.
    virtual void OnAccountBalancesUpdated(const std::vector<std::pair<int, CNum2>>& changes)
    {
        for (const auto& [account, balance] : changes)
            OnAccountBalanceUpdated(account, balance);
    }
    virtual int SetMainRows(const int* rowIds, int count);
    virtual int AttachMainRows() { return 0; }
    // The records go into out (the caller's); the number of records, -1 nothing to propose.
    virtual int CompareWithLedger(LedgerDifferences& /*out*/) { return 0; }
    virtual void AdjustLayoutOffsets(int* /*table*/, int /*count*/) {}
    virtual CNum2 GetTotal(int account);
    virtual void OnLinkedToParent() {}
    virtual void SetScheduleNumber(const char* text);
    virtual bool ShowsAccount(int /*account*/, int /*sign*/) { return false; }
    virtual void InitFromClosingData() {}
    virtual void OnScheduleRemoved(int /*type*/, int /*instance*/) {}
    virtual void AddClosingChecks(CCheckList* /*checks*/) {}
    virtual bool UsesAccountField() { return true; }
    virtual int IsMultiPage() { return 0; }
    virtual int GetPageCountVirtual() { return 0; }
    virtual bool AddPage(bool /*ask*/) { return false; }
    virtual void RemoveLastPage(bool /*ask*/) {}
    virtual int CanAddPage() { return 0; }
    virtual void OnLoaded() {}
    // The tax computation asks the schedule to deliver its tax or its yield tax (with recalc
    // it is calculated again afterwards); nothing by default.
    virtual void PassTaxToTaxComputation(bool /*recalc*/) {}
    virtual void PassYieldTaxToTaxComputation(bool /*recalc*/) {}
    // The real-estate and annual-VAT schedules deliver their tax the same way.
    virtual void PushTaxToTaxComputation(bool /*recalc*/) {}
    // The fixed-asset register import: one tax-depreciation report, or the rows of the creator's
    // group from position on (position -1 afterwards: nothing more for a schedule of the kind).
    virtual void ImportRecord(const CImportTaxReport& /*report*/) {}
    virtual void ImportRows(const CBlk2Create& /*creator*/, const CImportGroups& /*groups*/, int& position)
    {
        position = -1;
    }
    // The property kind a real-estate schedule was created with; 255 for none.
    virtual int GetPropertyKind() { return 255; }
    virtual bool IsImported() { return false; }
    virtual void SetImported(bool /*flag*/) {}
    // A reserved place in the order of the operations.
    virtual void ReservedHook(int /*x*/) {}
    // The main schedule writes its actions.
    virtual void ExportXml(CXmlExportWriter& /*writer*/) {}
    // The schedule's own SRU amounts for the tax-return export: count the pairs, codes emptied
    // and filled, amounts (an array of at least 20) added to. None by default.
    virtual void GetSruValues(int& count, std::vector<CString>& codes, CNum6* /*amounts*/)
    {
        count = 0;
        codes.clear();
    }
    virtual void OnMarkedDone() override {}
    virtual void ShowStatusText() override;
    virtual void GetTypeCode(CString& out);
    // The basic data changed: the page header takes the closing's company name and closing
    // date again (only what differs, so that an unchanged schedule stays unchanged).
    virtual void RefreshHeaderFromClosing();
    void ClearAll() override;

    // ---- CClosingSchedule ----
    bool HasImportedData() const override { return const_cast<CBlkData2*>(this)->IsImported(); }
    void TakeClosingDatesAndBalances() override
    {
        RefreshHeaderFromClosing();
        UpdateHeaderBalances();
    }

    // ---- CAccountLinkBlock ----
    void OnRowAccountChanged(int rowUniqueId) override { OnAccountsChangedFrom(rowUniqueId); }
    void OnFieldCodeChanged(int fieldCode) override { OnAccountsChanged(fieldCode); }
    void OnBalanceChanged(int account, const CNum2& closingBalance) override
    {
        OnAccountBalanceUpdated(account, closingBalance);
    }
    void OnBalancesChanged(const std::vector<std::pair<int, CNum2>>& changes) override
    {
        OnAccountBalancesUpdated(changes);
    }
    CNum2 GetAmountForAccount(int account) override { return GetTotal(account); }
    bool QueryAccount(int account, int value) override { return ShowsAccount(account, value); }
    bool GetFeedTarget(int& typeIndex, int& position) const override;
    CString GetHeaderAccountText() const override;
    CString GetTitleText() const override { return m_title; }
    bool HasPages() const override { return const_cast<CBlkData2*>(this)->IsMultiPage() != 0; }
    CString GetCurrentPageText() const override;

    // ---- non-virtual members ----
    void DeclareHeaderField(int id);
    CNum2 GetAccountBalance(int account);
    CNum2 GetAccountBookBalance(int account);
    CNum2 GetAccountPrevYearBalance(int account);
    void GetAccountAmount0(int account, CBlkString& nameField, CNum& amount);
    void GetAccountAmount2(int account, CBlkString& nameField, CNum2& amount);
    bool IsBalanceNegated(int account);
    int GetMainRowSignFlag();
    void FetchLinkedText(int type, int instance, CBlkString& target, int id);
    void FetchLinkedAmount(int type, int instance, CBlkNum2& target, int id);
    void FetchLinkedAmountPair(int type, int instance, CBlkNum2& target1, CBlkNum2& target2, int id);
    void SumLinkedAmounts(int type, CNum2& out);
    CBlkData* NotifyParent(bool keepDone);
    bool ReserveRowForField(const int* columns, int columnCount, int rowCount, int fieldId);
    bool VerifyAccountField(int fieldId);
    void StampPreparedBy();
    int FindInstanceByNodeId(int type, int nodeId) const;
    int NodeIdOf(int type, int instance) const;
    CBlkData* GetBlock(int type, int instance) const;
    void ReleaseAccountTie(int row);
    void FocusFieldById(int signedId);
    // Ties a non-zero account of a field to the field without any question, when the chart
    // has the account (restoring the ties of fields verified before).
    void TieAccountSilently(int fieldId, int account);

    // ---- members ----
    CBlkStatus& GetStatus() { return *m_status; }
    CBlkRowInfo& GetRowInfo() { return m_rowInfo; }
    CBlkCollection* GetAttachedTable() const { return m_attachedTable; }
    int GetMainRowId() const { return m_mainRowId; }
    void SetMainRowId(int id) { m_mainRowId = id; }
    bool IsRemovingChild() const { return m_removingChild != 0; }
    void SetRemovingChild(bool on) { m_removingChild = on ? 1 : 0; }
    bool IsTransactionProposed() const { return m_transactionProposed != 0; }
    void SetTransactionProposed(bool on) { m_transactionProposed = on ? 1 : 0; }
    bool HasReservedNumber() const { return m_reservedNumber != 0; }
    void SetReservedNumber(bool on) { m_reservedNumber = on ? 1 : 0; }
    bool IsImporting() const { return m_importing != 0; }
    void SetImporting(bool on) { m_importing = on ? 1 : 0; }
    const CString& GetComment() const { return m_comment; }
    void SetComment(const CString& comment) { m_comment = comment; }
    int GetAccount() const { return m_account.GetState() == INT_STATE_VALUE ? m_account.GetValue() : 0; }

    CBlkRowInfo m_rowInfo;
    CBlkString m_scheduleNumber;
    CBlkInt m_pageNumber;
    CBlkLong m_account;
    CBlkString m_title;
    CBlkString m_preparedBy;
    CBlkDate m_preparedDate;
    CBlkString m_company;
    CBlkString m_statusText;
    CBlkDate m_closingDate;
    CBlkString m_balanceCaption;
    CBlkString m_prevBalanceCaption;
    CBlkNum2 m_balance;
    CBlkNum2 m_prevBalance;

protected:
    // Applies the sign rule (revenue accounts always turned; else turned unless the main row
    // lies on the asset side) to an amount.
    void ApplySignRule(int account, CNum& amount);
    // The schedule tree's node of this schedule, or null.
    CBilageNodeInfo* FindOwnTreeNode() const;

    CBlkCollection* m_attachedTable = nullptr;
    uint8_t m_transactionProposed = 0;
    int32_t m_reservedNumber = 0;
    int32_t m_reservedFlag = 0;
    int32_t m_reservedWords[3] = {0, 0, 0};
    CString m_comment;
    uint8_t m_importing = 0;
    std::unique_ptr<CBlkStatus> m_status;
    int32_t m_mainRowId = -1;
    // The sign flag of the main row while a main schedule builds its rows (-1 otherwise): the
    // row and the templates stay as they are meanwhile, and the flag is asked once an account.
    int m_heldSignFlag = -1;
    int32_t m_removingChild = 0;
    // The end of the record being read (ReadData reads its header within it).
    uint64_t m_readEnd = 0;
    int m_offsets[93] = {};
};

// Sets the text field to the current user's signature and the date field to today.
void StampPreparedByAndDate(CBlkString& textField, CBlkDate& dateField);
// Rebuilds the schedule tree's list when it is the active page of the main window.
void RefreshScheduleTree();
// An empty amount is copied unchanged, any other is negated.
CNum2 NegateKeepEmpty(const CNum2& amount);
CNum0 NegateKeepEmpty(const CNum0& amount);
// "Saldo %D" with a date.
CString FormatBalanceCaption(const CPDate& date);
