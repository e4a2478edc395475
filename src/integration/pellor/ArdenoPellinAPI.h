#pragma once

// The closing program's own Pellor kit client: it names itself by the application's title,
// looks for the kit in Pellor's folder of shared files, and reads the customer and supplier
// ledgers and exports SIE files of the company behind a closing.

#include "integration/pellor/PellinAPI.h"

// Pellor's folder of shared files as the product locator names it ("CommonFiles"), one trailing
// separator removed; empty unless it names an existing folder.
CString GetPellinKitFolder();

class CArdenoPellinAPI : public CPellinAPI
{
public:
    // Loads the kit; the ledger import keeps the company open between its reads.
    CArdenoPellinAPI(const CString& companyDataFolder, bool keepOpen);

    // Every customer invoice with its payments; false only when the company cannot be opened,
    // and then the array is empty.
    bool GetCustomerInvoices(CCustomerInvoiceArray& invoices);
    // Every supplier invoice with its rows and payments.
    bool GetSupplierInvoices(CSupplierInvoiceArray& invoices);
    // Has Pellor write the SIE file of the given type for the fiscal year that holds the date;
    // false for an empty path.
    bool ExportSie(const CString& filePath, const CPDate& date, std::int32_t sieType);

private:
    void ReadCustomerPayments(CCustomerInvoice& invoice);
};
