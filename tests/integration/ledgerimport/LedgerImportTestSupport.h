/*
 * Builds ready-to-open invoices and scripts the fetcher that feeds them to the ledger import. A
 * test fills the fetcher's lists and fail flags first and then runs the import, which reaches the
 * lists through the overridden virtual calls. Open and the two invoice reads log a word each in
 * one shared vector, so a test can check what was asked for and in which order.
 */
#pragma once

// Invoices for the ledger import's tests and a source that answers from lists.

#include "integration/ledgerimport/LedgerImport.h"

#include <string>
#include <vector>

inline CNum2 Money(double value)
{
    CNum2 amount;
    amount.AssignDouble(value);
    return amount;
}

// Issued and a ledger number other than 0 are set because an invoice of the default type 'F' does
// not count as open without them.
inline CCustomerInvoice Customer(int number, double total, const char* key = "KUND", const char* account = "1510")
{
    CCustomerInvoice invoice;
    invoice.InvoiceNumber = CNum0(static_cast<double>(number));
    invoice.CustomerKey = key;
    invoice.CustomerText = CString("Kund ") + key;
    invoice.InvoiceDate = CPDate(2013, 6, 1);
    invoice.LedgerNumber = CNum0(1.0);
    invoice.Issued = true;
    invoice.TotalAmount = Money(total);
    // The total includes VAT at a quarter of the net: 12500 gives 10000 net and 2500 VAT.
    invoice.NetAmount = Money(total * 0.8);
    invoice.VatAmount = Money(total * 0.2);
    invoice.AccountText = account;
    return invoice;
}

// Leaves the net and VAT amounts and the row list at their defaults; a test that needs rows adds
// them with Row.
inline CSupplierInvoice Supplier(int number, double total, const char* key = "LEV", const char* account = "2440")
{
    CSupplierInvoice invoice;
    invoice.InvoiceNumber = CNum0(static_cast<double>(number));
    invoice.SupplierKey = key;
    invoice.SupplierText = CString("Leverantör ") + key;
    invoice.InvoiceDate = CPDate(2013, 6, 1);
    invoice.LedgerNumber = CNum0(1.0);
    invoice.Issued = true;
    invoice.TotalAmount = Money(total);
    invoice.AccountText = account;
    return invoice;
}

inline CSupplierInvoiceRow Row(double amount, const char* text, char type = 'K')
{
    CSupplierInvoiceRow row;
    row.Amount = Money(amount);
    row.RowText = text;
    row.RowType = type;
    return row;
}

// A source that answers from its lists.
class CScriptedFetcher : public CGetInvoicesFromAccounting
{
public:
    CScriptedFetcher(bool customers, bool suppliers, bool standard)
        : CGetInvoicesFromAccounting(customers, suppliers), standard(standard)
    {
    }
    bool GetCustomerInvoices(CCustomerInvoiceArray& invoices) override
    {
        calls.push_back("customers");
        // A copy of an invoice has no payments: the source hands them over as read.
        invoices = customerList;
        // The sizes match after the assignment above, so one index serves both lists.
        for (std::size_t i = 0; i < invoices.size(); ++i)
            invoices[i].Payments = customerList[i].Payments;
        // The list is handed over even when the read is scripted to fail, so a caller has to go by
        // the result and not by the array.
        return !failCustomers;
    }
    bool GetSupplierInvoices(CSupplierInvoiceArray& invoices) override
    {
        calls.push_back("suppliers");
        // Expects an empty array: assigning over an existing supplier invoice appends its rows to
        // those already there.
        invoices = supplierList;
        for (std::size_t i = 0; i < invoices.size(); ++i)
            invoices[i].Payments = supplierList[i].Payments;
        return !failSuppliers;
    }
    bool Open(CString& errorText) override
    {
        calls.push_back("open");
        errorText = openError;
        // One field drives both answers: an empty text means the source opens, any other text is
        // the error and the failure.
        return openError.IsEmpty();
    }
    bool UsesStandardLedgerAccounts() override { return standard; }
    CString GetProgramName() override { return standard ? "Tovra Pellor" : "Tovra Morvel"; }

    bool standard;
    CCustomerInvoiceArray customerList;
    CSupplierInvoiceArray supplierList;
    bool failCustomers = false;
    bool failSuppliers = false;
    CString openError;
    std::vector<std::string> calls;
};

