#pragma once

// The invoice lists: the supplier- and customer-invoice schedules "031" and "006", whose rows
// split each invoice into net amount, VAT, rounding and gross amount and which the ledger
// import fills, and the short lists "007" (customers) and "032" (suppliers) with the gross
// amount only. Each runs over up to 62 pages of 35 rows; every later page carries the previous
// page's totals in its locked row 0 labelled "TRANSPORTSUMMA", so the last page's totals are
// those of the whole list. The four share one page class and one schedule class, which differ
// only in the field ids of their columns.

#include "schedules/balances/BalanceFields.h"

#include <array>

constexpr int kInvoiceRows = 35;

// The local field ids of a list; -1 for a column the list lacks.
struct InvoiceListColumns
{
    int typeIndex;
    int layoutId;
    bool split; // net, VAT and rounding columns, the import and its notice
    int name, number, numberLimit, invoiceDate, dueDate;
    int net, vat, rounding, gross;
    int caption, netTotal, vatTotal, roundingTotal, grossTotal;
    int lastCell;       // the last row cell's local id (grid descriptor)
    int fieldsPerRow;
    int signalled;      // the field recalculated after a row move and by Recalc
};

extern const InvoiceListColumns k031Columns;
extern const InvoiceListColumns k006Columns;
extern const InvoiceListColumns k007Columns;
extern const InvoiceListColumns k032Columns;

enum : int {
    INVOICE_IMPORT_FLAG = 16000,
    INVOICE_IMPORT_NOTE = 16010,
};

class CInvoicePage : public CBlkVariabler
{
public:
    CInvoicePage(CBlkData2Multi* owner, const InvoiceListColumns& columns);

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;
    void ClearForNewYear(int page) override;
    void ClearPageExtra(int /*page*/) override {}

    // The row cells' local ids in row order.
    std::vector<int> RowColumns() const;

    std::array<CBlkString, kInvoiceRows> name;
    std::array<CBlkString, kInvoiceRows> number;
    std::array<CBlkDate, kInvoiceRows> invoiceDate;
    std::array<CBlkDate, kInvoiceRows> dueDate;
    std::array<CBlkNum2E, kInvoiceRows> net;
    std::array<CBlkNum2E, kInvoiceRows> vat;
    std::array<CBlkNum2E, kInvoiceRows> rounding;
    std::array<CBlkNum2E, kInvoiceRows> gross;
    CBlkString caption;
    CBlkNum2E netTotal;
    CBlkNum2E vatTotal;
    CBlkNum2E roundingTotal;
    CBlkNum2E grossTotal;
    CBlkNum0E importFlag;
    CBlkString importNote;

private:
    const InvoiceListColumns& m_columns;
};

class CInvoiceList : public CBlkData2Multi
{
public:
    explicit CInvoiceList(const InvoiceListColumns& columns);

    std::unique_ptr<CBlkVariabler> CreatePage() override;
    const int* GetOwnLayoutResourceIds() override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    bool CanModify(int id, int flag) override;
    void Calculate(int all, int changedId) override;
    void Recalc(bool /*modified*/) override { Calculate(0, m_columns.signalled); }
    bool AddPage(bool ask) override;
    int CompareWithLedger(LedgerDifferences& out) override { return balancefields::CompareAccountTotals(*this, out); }
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override { balancefields::AddAccountAndBalanceChecks(*this, checks); }
    bool IsImported() override { return HasImportedInvoices(); }
    void SetImported(bool imported) override;

    bool HasImportedInvoices();
    void PropagateImportedFlag();
    // Brings every page up to date after an import; warns once of invoices that did not fit.
    void FinishInvoiceImport();
    // The invoices an import could not place since the last FinishInvoiceImport.
    int DroppedInvoices() const { return m_dropped; }

    CInvoicePage* Page(int i) const { return static_cast<CInvoicePage*>(GetPage(i)); }
    const InvoiceListColumns& Columns() const { return m_columns; }

protected:
    // Writes one imported invoice to the row of the running index (a page added when needed);
    // true when the index fell on a carried row and row 1 took the invoice instead.
    bool WriteImportedRow(int index, const CString& name, const CString& number, const CPDate& invoiceDate,
                          const CPDate& dueDate, const CNum2& net, const CNum2& vat, const CNum2& rounding,
                          const CNum2& gross);

private:
    void ShowImportNote(int page);
    void SumSplitColumns(CInvoicePage& page, bool withRowRule, int localId);

    const InvoiceListColumns& m_columns;
    BlkGridDescriptor m_grid[2] = {};
    int m_dropped = 0;
};

class CBlk031Variabler : public CInvoicePage
{
public:
    explicit CBlk031Variabler(CBlkData2Multi* owner) : CInvoicePage(owner, k031Columns) {}
};
class CBlk006Variabler : public CInvoicePage
{
public:
    explicit CBlk006Variabler(CBlkData2Multi* owner) : CInvoicePage(owner, k006Columns) {}
};
class CBlk007Variabler : public CInvoicePage
{
public:
    explicit CBlk007Variabler(CBlkData2Multi* owner) : CInvoicePage(owner, k007Columns) {}
};
class CBlk032Variabler : public CInvoicePage
{
public:
    explicit CBlk032Variabler(CBlkData2Multi* owner) : CInvoicePage(owner, k032Columns) {}
};

class CBlk031 : public CInvoiceList
{
public:
    CBlk031();
    std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk031Variabler>(this); }
    bool ImportInvoiceRow(int index, const CString& supplier, const CString& number, const CPDate& invoiceDate,
                          const CPDate& dueDate, const CNum2& net, const CNum2& vat, const CNum2& rounding,
                          const CNum2& gross)
    {
        return WriteImportedRow(index, supplier, number, invoiceDate, dueDate, net, vat, rounding, gross);
    }
};

class CBlk006 : public CInvoiceList
{
public:
    CBlk006();
    std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk006Variabler>(this); }
    // The invoice number arrives as a number and is stored as its plain text: no grouping, no
    // trailing zero decimals, the decimal character of the settings.
    bool ImportInvoiceRow(int index, const CString& customer, const CNum2& number, const CPDate& invoiceDate,
                          const CPDate& dueDate, const CNum2& net, const CNum2& vat, const CNum2& rounding,
                          const CNum2& gross);
};

class CBlk007 : public CInvoiceList
{
public:
    CBlk007();
    std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk007Variabler>(this); }
};

class CBlk032 : public CInvoiceList
{
public:
    CBlk032();
    std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk032Variabler>(this); }
};
