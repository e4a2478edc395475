#pragma once

// The ledger import: the open customer and supplier invoices of the linked accounting program
// become rows of "Kundfordringar m momsspec" (006) and "Leverantörsskuld m momsspec" (031)
// schedules under the main schedule of their ledger account. An import replaces the schedules
// of the previous one; a cancel or a failed fetch leaves the closing as it was.

#include "integration/ledgers/LedgerInvoices.h"
#include "platform/text/String.h"

#include <functional>
#include <memory>

class CArdenoPellinAPI;
class CBilageNodeInfo;
class CBlkData;

// The schedules an import makes.
constexpr int kCustomerLedgerScheduleType = 7;
constexpr int kSupplierLedgerScheduleType = 40;

class CGetInvoicesFromAccounting
{
public:
    CGetInvoicesFromAccounting(bool customers, bool suppliers) : m_customers(customers), m_suppliers(suppliers) {}
    virtual ~CGetInvoicesFromAccounting() = default;
    CGetInvoicesFromAccounting(const CGetInvoicesFromAccounting&) = delete;
    CGetInvoicesFromAccounting& operator=(const CGetInvoicesFromAccounting&) = delete;

    // ---- the fetcher's operations, in slot order ----
    virtual bool GetCustomerInvoices(CCustomerInvoiceArray& invoices) = 0;
    virtual bool GetSupplierInvoices(CSupplierInvoiceArray& invoices) = 0;
    // Opens the source; false with the error text when it cannot.
    virtual bool Open(CString& errorText) = 0;
    // The source books every ledger on the standard accounts (1510, 2440).
    virtual bool UsesStandardLedgerAccounts() = 0;
    virtual CString GetProgramName() = 0;

    // The whole import; false with the text to show when it failed or was cancelled.
    bool ImportLedgers(CString& errorText);
    // One schedule for the standard account, or one per ledger account in the order in which
    // the accounts first occur.
    void ImportCustomerInvoices(CCustomerInvoiceArray& invoices);
    void ImportSupplierInvoices(CSupplierInvoiceArray& invoices);
    void AddCustomerLedgerSchedule(CCustomerInvoiceArray& invoices, int account, bool standardAccounts);
    void AddSupplierLedgerSchedule(CSupplierInvoiceArray& invoices, int account, bool standardAccounts);

    bool WantsCustomers() const { return m_customers; }
    bool WantsSuppliers() const { return m_suppliers; }

protected:
    bool m_customers;
    bool m_suppliers;
};

// Pellor through its kit; the client keeps the company open between the two reads.
class CGetInvoicesFromPellin : public CGetInvoicesFromAccounting
{
public:
    CGetInvoicesFromPellin(const CString& companyDataFolder, bool customers, bool suppliers);
    ~CGetInvoicesFromPellin() override;

    bool GetCustomerInvoices(CCustomerInvoiceArray& invoices) override;
    bool GetSupplierInvoices(CSupplierInvoiceArray& invoices) override;
    bool Open(CString& errorText) override;
    bool UsesStandardLedgerAccounts() override { return true; }
    CString GetProgramName() override;

    CArdenoPellinAPI& Client() { return *m_api; }

private:
    std::unique_ptr<CArdenoPellinAPI> m_api;
};

// The sort orders of the rows: the key without regard to case in Swedish order, then the
// invoice number (numbers in the error state last). Strict weak orders.
bool CompareCustomerInvoices(const CCustomerInvoice& a, const CCustomerInvoice& b);
bool CompareSupplierInvoices(const CSupplierInvoice& a, const CSupplierInvoice& b);

// Deletes the imported customer (type 7) and supplier (type 40) schedules of the tree; true when
// one was deleted.
bool RemoveImportedLedgerSchedules(bool customers, bool suppliers);

// The ledger account of an account text: its leading decimal digits (0 when there are none).
int LedgerAccountOfText(const CString& text);

// For tests: called with the number of each cancel point (1 to 5) just before the import looks
// at Cancel there; null removes it.
void SetLedgerImportCancelPointHook(std::function<void(int point)> hook);
