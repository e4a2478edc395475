/*
 * Decides for each invoice whether it was open on the closing date and by how much. The invoice's
 * own conditions are tested first; DecideOpenAmount then sums the payments and sets the result
 * fields in the invoice. Customer and supplier invoices share that last step but differ in their
 * conditions and in how they are copied. The array functions run the rule over all invoices, by
 * default with the fiscal year end of the open closing.
 */
#include "integration/ledgers/LedgerInvoices.h"

#include "data/BokfData.h"

void SumPayments(const CPaymentArray& payments, const CPDate& closingDate, CNum2& paidByClosing, CNum2& paidTotal,
                 CPDateEx& lastPaymentDate)
{
    // The results are reset here, so callers may pass variables that were used before.
    paidByClosing.SetEmpty();
    paidTotal.SetEmpty();
    lastPaymentDate.SetBlank();
    for (const CPayment& payment : payments) {
        if (payment.Amount.HasNoValue())
            continue;
        paidTotal += payment.Amount;
        // Array order decides, not the latest date: the last payment with a value sets it.
        lastPaymentDate = payment.Date;
        // A payment without a valid date counts as paid by closing. With closing on 31 December,
        // 400 paid on 20 December and 600 on 10 January give 400 by closing, 1000 in total and 10
        // January as last date.
        const bool afterClosing = payment.Date.IsValid() && closingDate.IsValid() && payment.Date > closingDate;
        if (!afterClosing)
            paidByClosing += payment.Amount;
    }
}

namespace {

// The shared last steps of both rules: open when the amount paid by the closing date differs
// from the total; settled after the closing date when all payments together reach the total.
template <class Invoice>
bool DecideOpenAmount(Invoice& invoice, const CPDate& closingDate)
{
    CNum2 paidByClosing, paidTotal;
    CPDateEx lastPaymentDate;
    invoice.SumPayments(closingDate, paidByClosing, paidTotal, lastPaymentDate);
    // A total of 1000 with 400 paid by closing leaves 600 open. An overpayment of 100 gives -100,
    // which is open as well.
    const CNum2 difference = invoice.TotalAmount - paidByClosing;
    const CNum2 zero;
    if (difference > zero || difference < zero) {
        invoice.OpenAmount = difference;
        invoice.IsOpen = true;
        // The sign of the total sets the direction: 1000 is reached by payments of 1000 or more, a
        // credit of -500 by -500 or less. If the total is not reached, SettledDate is left alone.
        if ((paidTotal >= invoice.TotalAmount && invoice.TotalAmount > zero) ||
            (paidTotal <= invoice.TotalAmount && invoice.TotalAmount < zero))
            invoice.SettledDate = lastPaymentDate;
    }
    return invoice.IsOpen;
}

// A missing ledger number and the number 0 both mean that the invoice has none.
bool IsEmptyOrZero(const CNum& number) { return number.IsEmpty() || number == CNum0(); }

} // namespace

// ---- Customer invoices ----------------------------------------------------------------------

CCustomerInvoice::CCustomerInvoice(const CCustomerInvoice& other) { CopyFieldsFrom(other); }

CCustomerInvoice& CCustomerInvoice::operator=(const CCustomerInvoice& other)
{
    if (this != &other)
        CopyFieldsFrom(other);
    return *this;
}

void CCustomerInvoice::CopyFieldsFrom(const CCustomerInvoice& other)
{
    // A field added to the class must be added here too, or copies silently lose it. The computed
    // results are included, so a copy keeps its decision without its payments.
    InvoiceNumber = other.InvoiceNumber;
    CustomerKey = other.CustomerKey;
    CustomerText = other.CustomerText;
    InvoiceDate = other.InvoiceDate;
    LedgerNumber = other.LedgerNumber;
    Issued = other.Issued;
    InvoiceType = other.InvoiceType;
    Cancelled = other.Cancelled;
    VatAmount = other.VatAmount;
    NetAmount = other.NetAmount;
    RoundingAmount = other.RoundingAmount;
    ExtraAmount = other.ExtraAmount;
    TotalAmount = other.TotalAmount;
    OpenAmount = other.OpenAmount;
    CurrencyRate = other.CurrencyRate;
    AccountText = other.AccountText;
    IsOpen = other.IsOpen;
    SettledDate = other.SettledDate;
}

void CCustomerInvoice::AddPayment(const CPDateEx& date, const CNum2& amount) { Payments.emplace_back(date, amount); }

void CCustomerInvoice::SumPayments(const CPDate& closingDate, CNum2& paidByClosing, CNum2& paidTotal,
                                   CPDateEx& lastPaymentDate) const
{
    ::SumPayments(Payments, closingDate, paidByClosing, paidTotal, lastPaymentDate);
}

bool CCustomerInvoice::ComputeOpenAmount(const CPDate& closingDate)
{
    // Cleared first, because the early returns leave it as it is and DecideOpenAmount only ever
    // sets it to true.
    IsOpen = false;
    if (Cancelled)
        return false;
    // The lower-case letters mark invoices that count without being issued or booked.
    const bool countsAnyway = InvoiceType == 'f' || InvoiceType == 'k';
    // An unissued invoice of type F stops here, while one of type f goes on and may also lack a
    // ledger number.
    if (!Issued && !countsAnyway)
        return false;
    if (IsEmptyOrZero(LedgerNumber) && !countsAnyway)
        return false;
    // Only a valid date after a valid closing date excludes the invoice; a missing date does not.
    if (InvoiceDate.IsValid() && closingDate.IsValid() && InvoiceDate > closingDate)
        return false;
    if (InvoiceType == 'N')
        return false;
    return DecideOpenAmount(*this, closingDate);
}

// ---- Supplier invoices ----------------------------------------------------------------------

CSupplierInvoice::CSupplierInvoice(const CSupplierInvoice& other) { CopyFieldsFrom(other); }

CSupplierInvoice& CSupplierInvoice::operator=(const CSupplierInvoice& other)
{
    // The guard matters here: copying onto itself would insert the row vector's own range into
    // itself.
    if (this != &other)
        CopyFieldsFrom(other);
    return *this;
}

void CSupplierInvoice::CopyFieldsFrom(const CSupplierInvoice& other)
{
    InvoiceNumber = other.InvoiceNumber;
    ExtraText = other.ExtraText;
    SupplierKey = other.SupplierKey;
    SupplierText = other.SupplierText;
    InvoiceDate = other.InvoiceDate;
    LedgerNumber = other.LedgerNumber;
    Issued = other.Issued;
    InvoiceType = other.InvoiceType;
    Cancelled = other.Cancelled;
    TotalAmount = other.TotalAmount;
    SettledDate = other.SettledDate;
    IsOpen = other.IsOpen;
    OpenAmount = other.OpenAmount;
    AccountText = other.AccountText;
    CurrencyRate = other.CurrencyRate;
    // Appends: a new copy gets exactly the source's rows, but assigning 3 rows to an invoice that
    // has 2 leaves 5.
    Rows.insert(Rows.end(), other.Rows.begin(), other.Rows.end());
}

void CSupplierInvoice::AddPayment(const CPDateEx& date, const CNum2& amount) { Payments.emplace_back(date, amount); }

void CSupplierInvoice::SumPayments(const CPDate& closingDate, CNum2& paidByClosing, CNum2& paidTotal,
                                   CPDateEx& lastPaymentDate) const
{
    ::SumPayments(Payments, closingDate, paidByClosing, paidTotal, lastPaymentDate);
}

bool CSupplierInvoice::ComputeOpenAmount(const CPDate& closingDate)
{
    IsOpen = false;
    // Unlike customer invoices, no invoice type is exempt from being issued and having a ledger
    // number.
    if (Cancelled || !Issued || IsEmptyOrZero(LedgerNumber))
        return false;
    if (InvoiceDate > closingDate)
        return false;
    return DecideOpenAmount(*this, closingDate);
}

// ---- Over an array --------------------------------------------------------------------------

bool ComputeOpenCustomerInvoices(CCustomerInvoiceArray& invoices, const CPDate& closingDate)
{
    bool any = false;
    // The call stands left of the operator, so it runs for every invoice even after one was found
    // open.
    for (CCustomerInvoice& invoice : invoices)
        any = invoice.ComputeOpenAmount(closingDate) || any;
    return any;
}

bool ComputeOpenSupplierInvoices(CSupplierInvoiceArray& invoices, const CPDate& closingDate)
{
    bool any = false;
    // The same order as for customers, for the same reason.
    for (CSupplierInvoice& invoice : invoices)
        any = invoice.ComputeOpenAmount(closingDate) || any;
    return any;
}

bool ComputeOpenCustomerInvoices(CCustomerInvoiceArray& invoices)
{
    // Reads the closing date at the time of the call, so the closing's data must be loaded by
    // then.
    return ComputeOpenCustomerInvoices(invoices, GetBokfData().m_FiscalYearEnd);
}

bool ComputeOpenSupplierInvoices(CSupplierInvoiceArray& invoices)
{
    return ComputeOpenSupplierInvoices(invoices, GetBokfData().m_FiscalYearEnd);
}
