#pragma once

// The ledger records that the accounting products hand over: customer and supplier invoices
// with their payments (and, for suppliers, their accounting rows), and the rules that decide
// whether an invoice was still open on the closing date and by how much. The readers of the
// Pellor kit and of Morvel fill them; the ledger import turns the open ones into schedule rows.
//
// Copying an invoice follows the ledger's rule: every field is copied except the payments,
// which stay those of the target (a new copy has none); a supplier invoice's rows are appended
// to the target's rows. Moving carries everything, so that the arrays can grow and be sorted.

#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Num.h"

#include <vector>

class CPayment
{
public:
    CPayment() = default;
    CPayment(const CPDateEx& date, const CNum2& amount) : Date(date), Amount(amount) {}

    CPDateEx Date;
    CNum2 Amount;
};

using CPaymentArray = std::vector<CPayment>;

// Sums the payments for a closing date: paid by the closing date and paid in total start empty;
// a payment whose amount is not a value is skipped; every other adds to the total, makes its
// date the last payment date, and adds to the amount paid by the closing date unless both its
// date and the closing date are valid and its date is later.
void SumPayments(const CPaymentArray& payments, const CPDate& closingDate, CNum2& paidByClosing, CNum2& paidTotal,
                 CPDateEx& lastPaymentDate);

class CCustomerInvoice
{
public:
    CCustomerInvoice() = default;
    CCustomerInvoice(const CCustomerInvoice& other);
    CCustomerInvoice(CCustomerInvoice&& other) noexcept = default;
    CCustomerInvoice& operator=(const CCustomerInvoice& other);
    CCustomerInvoice& operator=(CCustomerInvoice&& other) noexcept = default;

    void AddPayment(const CPDateEx& date, const CNum2& amount);
    void SumPayments(const CPDate& closingDate, CNum2& paidByClosing, CNum2& paidTotal, CPDateEx& lastPaymentDate) const;
    // Decides IsOpen, OpenAmount and SettledDate for the closing date; answers IsOpen.
    bool ComputeOpenAmount(const CPDate& closingDate);

    CNum0 InvoiceNumber;
    CString CustomerKey;
    CString CustomerText;
    CPDateEx InvoiceDate;
    CNum0 LedgerNumber;
    bool Issued = false;
    char InvoiceType = 'F';
    bool Cancelled = false;
    CNum2 VatAmount;
    CNum2 NetAmount;
    CNum2 RoundingAmount;
    CNum2 ExtraAmount;
    CNum2 TotalAmount;
    CNum2 OpenAmount;
    CNum6 CurrencyRate;
    CString AccountText;
    bool IsOpen = false;
    CPDateEx SettledDate;
    CPaymentArray Payments;

private:
    void CopyFieldsFrom(const CCustomerInvoice& other);
};

class CSupplierInvoiceRow
{
public:
    CString KitText0;
    CNum4 KitNumber2;
    CNum2 Amount;
    CString KitText12;
    CString KitText13;
    CString RowText;
    char RowType = 0;
    CString RowAccount;
};

class CSupplierInvoice
{
public:
    CSupplierInvoice() = default;
    CSupplierInvoice(const CSupplierInvoice& other);
    CSupplierInvoice(CSupplierInvoice&& other) noexcept = default;
    CSupplierInvoice& operator=(const CSupplierInvoice& other);
    CSupplierInvoice& operator=(CSupplierInvoice&& other) noexcept = default;

    void AddPayment(const CPDateEx& date, const CNum2& amount);
    void SumPayments(const CPDate& closingDate, CNum2& paidByClosing, CNum2& paidTotal, CPDateEx& lastPaymentDate) const;
    bool ComputeOpenAmount(const CPDate& closingDate);

    CNum0 InvoiceNumber;
    CString ExtraText;
    CString SupplierKey;
    CString SupplierText;
    CPDateEx InvoiceDate;
    CNum0 LedgerNumber;
    bool Issued = false;
    char InvoiceType = 'F';
    bool Cancelled = false;
    CNum2 TotalAmount;
    CPDateEx SettledDate;
    bool IsOpen = false;
    CNum2 OpenAmount;
    CString AccountText;
    CPaymentArray Payments;
    CNum6 CurrencyRate;
    std::vector<CSupplierInvoiceRow> Rows;

private:
    void CopyFieldsFrom(const CSupplierInvoice& other);
};

using CCustomerInvoiceArray = std::vector<CCustomerInvoice>;
using CSupplierInvoiceArray = std::vector<CSupplierInvoice>;

// The open-amount rule over every invoice for the closing date; true when at least one is open.
bool ComputeOpenCustomerInvoices(CCustomerInvoiceArray& invoices, const CPDate& closingDate);
bool ComputeOpenSupplierInvoices(CSupplierInvoiceArray& invoices, const CPDate& closingDate);
// The same with the open closing's last fiscal-year day.
bool ComputeOpenCustomerInvoices(CCustomerInvoiceArray& invoices);
bool ComputeOpenSupplierInvoices(CSupplierInvoiceArray& invoices);
