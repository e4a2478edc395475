#pragma once

// The fixed-row schedules that compute: bank accounts "003", shares "004", other securities
// "005", bills receivable "011", doubtful customer receivables "012", loans "030" and the
// customer- and supplier-ledger reconciliations "042" and "043". Each totals its columns, and
// all but "012" (which keeps two accounts of its own) compare their total with the header
// account's closing balance together with the other schedules on that account.

#include "schedules/accounts/FixedRowFrame.h"

class CBlk003 : public CHeaderAccountSchedule
{
public:
    CBlk003();
    void Calculate(int group, int changedId) override;
    // The sum of the statement column, taken when asked.
    CNum2 GetTotal(int account) override;

private:
    CBlkNum2E* m_statement;
    CBlkNum2E* m_booked;
    CBlkNum2E* m_total;
};

class CBlk004 : public CHeaderAccountSchedule
{
public:
    CBlk004();
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int account) override;

private:
    CBlkNum6E* m_number;
    CBlkNum2E* m_price;
    CBlkNum0E* m_marketValue;
    CBlkNum0E* m_bookValue;
    CBlkNum0E* m_marketTotal;
    CBlkNum0E* m_bookTotal;
};

class CBlk005 : public CHeaderAccountSchedule
{
public:
    CBlk005();
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int account) override;

private:
    CBlkNum0E* m_bookValue;
    CBlkNum0E* m_total;
};

class CBlk011 : public CFixedRowSchedule
{
public:
    CBlk011();
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int account) override;
    int CompareWithLedger(LedgerDifferences& out) override { return CompareHeaderAccount(out); }
};

class CBlk012 : public CFixedRowSchedule
{
public:
    CBlk012();
    void Calculate(int group, int changedId) override;
    // Nothing: the form states its accounts itself.
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    int CompareWithLedger(LedgerDifferences& out) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }

private:
    int AccountIn(int fieldId) const;
    CBlkLongE* m_balanceAccount;
    CBlkLongE* m_costAccount;
    CBlkNum2E* m_invoice;
    CBlkNum2E* m_writtenDown;
    CBlkNum2E* m_vat;
    CBlkNum2E* m_doubtful;
};

class CBlk030 : public CHeaderAccountSchedule
{
public:
    CBlk030();
    void Calculate(int group, int changedId) override;
    // The long-term parts, taken when asked.
    CNum2 GetTotal(int account) override;

private:
    CBlkNum2E* Single(int id) const { return Run<CBlkNum2E>(id); }
};

// The shared calculation of the two ledger reconciliations: the ledger balance fetched from
// the header account, the open invoices added to the sub-ledger's balance and the difference.
class CLedgerReconciliation : public CHeaderAccountSchedule
{
public:
    explicit CLedgerReconciliation(int typeIndex);
    void Calculate(int group, int changedId) override;
    CNum2 GetTotal(int account) override;
    // After the clearing table: the ledger balance fetched again and 1220, 1230 recomputed.
    void ClearAll() override;

private:
    void FetchLedgerBalance();
    void SumInvoices();
    void ComputeDifference();
    CBlkNum2E* m_ledger;
    CBlkNum2E* m_subLedger;
    CBlkNum2E* m_invoices;
    CBlkNum2E* m_subTotal;
    CBlkNum2E* m_difference;
};

class CBlk042 : public CLedgerReconciliation
{
public:
    CBlk042() : CLedgerReconciliation(18) {}
};

class CBlk013422 : public CLedgerReconciliation
{
public:
    CBlk013422() : CLedgerReconciliation(19) {}
};
