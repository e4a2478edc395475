#pragma once

// The due ledgers of a Morvel company, for the ledger import: the client chooses the company
// when the import opens and reads both ledgers from it. Morvel books each ledger on its own
// accounts, so the schedules follow the ledger accounts of the records.

#include "integration/ledgerimport/LedgerImport.h"

#include <memory>

class CMorvelAPI;

class CGetInvoicesFromMorvel : public CGetInvoicesFromAccounting
{
public:
    CGetInvoicesFromMorvel(bool customers, bool suppliers);
    ~CGetInvoicesFromMorvel() override;

    bool GetCustomerInvoices(CCustomerInvoiceArray& invoices) override;
    bool GetSupplierInvoices(CSupplierInvoiceArray& invoices) override;
    // The company chooser; a cancelled choice gives "Importen från Tovra Morvel avbröts".
    bool Open(CString& errorText) override;
    bool UsesStandardLedgerAccounts() override { return false; }
    CString GetProgramName() override;

    CMorvelAPI& Client() { return *m_api; }

private:
    std::unique_ptr<CMorvelAPI> m_api;
};
