// The kit client's readers of the supplier ledger and its SIE export of a fiscal year.

#include "integration/pellor/PellinAPI.h"

#include "integration/pellor/PellinStrings.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cmath>

namespace {

// amount × rate in double precision, rounded half away from zero to two decimals; an amount
// without value stays as it is.
void ConvertAmount(CNum2& amount, const CNum6& rate)
{
    // An amount without value has nothing to multiply, so it must not reach AsDouble.
    if (amount.HasNoValue())
        return;
    // 100.25 at a rate of 8.5 is 852.125 and becomes 852.13; a credit's -100.25 becomes -852.13.
    amount.AssignDouble(amount.AsDouble() * rate.AsDouble());
}

// A rate without value, 1 or 0 leaves the amount alone: 1 would change nothing and 0 would wipe it
// out.
bool IsConvertingRate(const CNum6& rate)
{
    return !rate.HasNoValue() && rate != CNum6(1.0) && rate != CNum6(0.0);
}

// A supplier payment's kind in field 3 that never counts (compared without regard to case).
bool IsExcludedPaymentKind(const CString& kind)
{
    static const char* const kExcluded[] = {"M", "P", "PL", "B"};
    for (const char* excluded : kExcluded)
        if (CompareNoCaseSv(kind, excluded) == 0)
            return true;
    return false;
}

// The loops that step with ReadNext stop at kPellinMaxRecords, so a kit that never reports the end
// cannot keep them running; this trace shows that a list may be cut short.
void TraceRecordLimit(const char* what)
{
    CString line;
    line.Format("Tovra Pellor: %s avbröts efter %d poster.", what, kPellinMaxRecords);
    TraceLog(line);
}

} // namespace

// Reads the rows of the invoice record in Data. InvoiceType must already be set, since it decides
// the sign of the amounts.
void CPellinAPI::ReadSupplierRows(CSupplierInvoice& invoice)
{
    double count = 0;
    // The count arrives as a double: a failed read, NaN, infinity, zero or a negative value ends
    // here, and the cap below keeps the cast to int in range.
    if (!GetDouble(37, count) || !std::isfinite(count) || count <= 0)
        return;
    if (count > kPellinMaxInvoiceRows) {
        CString line;
        line.Format("Tovra Pellor: leverantörsfaktura %s har %g rader, %d läses.",
                    invoice.InvoiceNumber.FormatText(NUMFMT_TRIMMED).GetString(), count, kPellinMaxInvoiceRows);
        TraceLog(line);
        count = kPellinMaxInvoiceRows;
    }
    const int rows = static_cast<int>(count);
    invoice.Rows.resize(static_cast<std::size_t>(rows));
    const bool credit = invoice.InvoiceType == 'K';
    for (int index = 0; index < rows; ++index) {
        // A missing sub-record keeps its place as a default row, so the index in Rows still equals
        // the kit's index.
        PlkHandle sub = GetSubRecord(index);
        if (!sub)
            continue;
        CSupplierInvoiceRow& row = invoice.Rows[static_cast<std::size_t>(index)];
        // The typed reads work on Data, so it points at the sub-record while the row is read. It
        // must go back to the invoice afterwards, or the next GetSubRecord would ask the row for
        // its rows.
        PlkHandle parent = Data;
        Data = sub;
        GetNumber2(10, row.Amount);
        if (credit)
            row.Amount = CNum2::Negated(row.Amount);
        if (GetVariant() == 3) {
            row.KitText0.Empty();
            row.KitText13.Empty();
            row.KitNumber2.SetEmpty();
        } else {
            GetString(0, row.KitText0);
            GetString(13, row.KitText13);
            double number = 0;
            if (GetDouble(2, number))
                row.KitNumber2.AssignDouble(number);
        }
        GetString(12, row.KitText12);
        GetString(14, row.RowText);
        GetChar(19, row.RowType);
        GetString(11, row.RowAccount);
        Data = parent;
    }
}

// Adds the invoice's counting payments through a temporary table. Data and the field list belong
// to the payment table meanwhile, and EndTemporaryTable must put both back, as the caller goes on
// reading invoices.
void CPellinAPI::ReadSupplierPayments(CSupplierInvoice& invoice)
{
    PlkHandle kept = BeginTemporaryTable(PLK_TABLE_SUPPLIER_PAYMENTS);
    PlkHandle payments = Data;
    LoadSupplierPaymentFields();
    SetSortOrder(169);
    // FindNumber accepts an exact match only, so an invoice without payments skips the loop.
    if (FindNumber(5, invoice.InvoiceNumber)) {
        for (int read = 0;; ++read) {
            if (read >= kPellinMaxRecords) {
                TraceRecordLimit("leverantörsbetalningarna");
                break;
            }
            CNum0 number;
            GetNumber(5, number);
            if (!number.IsError() && !invoice.InvoiceNumber.IsError() && number != invoice.InvoiceNumber)
                break;
            CPDateEx date;
            CNum2 amount;
            bool cancelled = false;
            CString kind;
            CString state;
            bool byState = false;
            CNum2 check;
            GetDate(6, date);
            GetNumber2(8, amount);
            GetFlag(18, cancelled);
            GetString(3, kind);
            GetString(4, state);
            GetFlag(17, byState);
            GetNumber2(15, check);
            // A cancelled payment, or one whose field 15 is without value or zero, does not count.
            // For the rest field 17 picks the test: when set, state "A" is left out and other
            // states count; otherwise the kind decides, so "" and "pl" drop out and "X" counts.
            bool counts = !cancelled && !check.HasNoValue() && check != CNum2();
            if (counts)
                counts = byState ? CompareNoCaseSv(state, "A") != 0 : !kind.IsEmpty() && !IsExcludedPaymentKind(kind);
            if (counts)
                invoice.AddPayment(date, amount);
            if (!ReadNext())
                break;
        }
    }
    EndTemporaryTable(kept, payments, &CPellinAPI::LoadSupplierInvoiceFields);
}

// Fills invoices from the ledger after low, rows and payments included. An empty ledger gives true
// and an empty list; a failed connection gives false.
bool CPellinAPI::ReadSupplierInvoices(std::int32_t low, std::int32_t high, CSupplierInvoiceArray& invoices)
{
    invoices.clear();
    try {
        Connect(PELLIN_TABLE_SUPPLIER_INVOICES, true);
        SetSortOrder(14);
        // A hit on low is stepped over, so low itself is not part of the result; when nothing
        // follows, the list stays empty.
        if (FindDouble(low)) {
            if (!ReadNext()) {
                Close();
                return true;
            }
        } else {
            if (!First()) {
                Close();
                return true;
            }
            CNum0 first;
            GetNumber(0, first);
            const CNum0 lowest = CNum0::CNum0FromInt(low);
            // Here low matched nothing though the ledger starts below it. For low 100 and high 500
            // the numbers 100 to 150 are tried in turn, and the record that matches is itself
            // read. When the first number lies above low, reading simply starts there.
            if (lowest > first) {
                // Near the lowest number only: a kit with a gap of more than 50 gives nothing.
                const std::int64_t last = std::min<std::int64_t>(high, static_cast<std::int64_t>(low) + 50);
                bool found = false;
                for (std::int64_t value = low; value <= last && !found; ++value)
                    found = FindDouble(static_cast<double>(value));
                if (!found) {
                    Close();
                    return false;
                }
            } else if (lowest == first) {
                if (!ReadNext()) {
                    Close();
                    return true;
                }
            }
        }
        const CNum0 highest = CNum0::CNum0FromInt(high);
        bool rateFieldFailed = false;
        for (int read = 0;; ++read) {
            if (read >= kPellinMaxRecords) {
                TraceRecordLimit("leverantörsfakturorna");
                break;
            }
            invoices.emplace_back();
            CSupplierInvoice& invoice = invoices.back();
            GetString(2, invoice.SupplierText);
            GetString(1, invoice.SupplierKey);
            GetString(6, invoice.ExtraText);
            GetNumber(0, invoice.InvoiceNumber);
            GetDate(8, invoice.InvoiceDate);
            // GetFlag leaves its target alone on failure, so the value is set explicitly.
            if (!GetFlag(19, invoice.Issued))
                invoice.Issued = false;
            GetChar(12, invoice.InvoiceType);
            GetNumber(23, invoice.LedgerNumber);
            GetFlag(20, invoice.Cancelled);
            GetNumber2(13, invoice.TotalAmount);
            if (invoice.InvoiceType == 'K')
                invoice.TotalAmount = CNum2::Negated(invoice.TotalAmount);
            // rateFieldFailed lives across the loop: after one failed read of field 11 the
            // remaining invoices take rate 1 without asking the kit again.
            invoice.CurrencyRate = ReadCurrencyRate(11, 27, rateFieldFailed);
            // The rows keep the invoice currency.
            if (IsConvertingRate(invoice.CurrencyRate))
                ConvertAmount(invoice.TotalAmount, invoice.CurrencyRate);
            // The rows need the invoice's type and the payments its number, so both come after
            // those reads. Each leaves Data on the invoice record, from which ReadNext steps on.
            ReadSupplierRows(invoice);
            ReadSupplierPayments(invoice);
            if (!ReadNext())
                break;
            if (invoice.InvoiceNumber.IsError() || invoice.InvoiceNumber > highest)
                break;
        }
        Close();
        return true;
    } catch (const CPellinAPIConnectionException&) {
        Close();
        return false;
    }
}

// Finds the fiscal year holding the date and has the kit write its SIE file. Without a matching
// year the user is warned and the answer is false.
bool CPellinAPI::ExportSieForDate(std::int32_t sieType, const CPDate& date, const CString& fileName,
                                  const CString& folder)
{
    bool found = false;
    bool connectFailed = false;
    try {
        Connect(PELLIN_TABLE_FISCAL_YEARS, false);
        char identifier = 0;
        if (First()) {
            for (int read = 0;; ++read) {
                if (read >= kPellinMaxRecords) {
                    TraceRecordLimit("räkenskapsåren");
                    break;
                }
                CPDate firstDay, lastDay;
                GetDate(1, firstDay);
                GetDate(2, lastDay);
                // Both ends belong to the year: for 2023-07-01 to 2024-06-30 the date 2024-06-30
                // matches. An invalid date matches no year.
                if (firstDay.IsValid() && date.IsValid() && lastDay.IsValid() && firstDay <= date && date <= lastDay) {
                    GetChar(0, identifier);
                    found = true;
                    break;
                }
                if (!ReadNext())
                    break;
            }
        }
        if (found) {
            // The kit takes writable texts, so it gets zero-terminated copies and cannot change
            // the caller's strings.
            std::vector<char> name(static_cast<std::size_t>(fileName.GetLength()) + 1, '\0');
            std::vector<char> target(static_cast<std::size_t>(folder.GetLength()) + 1, '\0');
            std::copy(fileName.GetString(), fileName.GetString() + fileName.GetLength(), name.begin());
            std::copy(folder.GetString(), folder.GetString() + folder.GetLength(), target.begin());
            // The cast keeps an identifier above 127 positive where char is signed: byte 0xE5 goes
            // out as 229, not -27.
            if (IPellorKit* kit = Kit(PLK_GET_SIE))
                Status = kit->PlkGetSie(sieType, static_cast<unsigned char>(identifier), name.data(), target.data());
        }
    } catch (CPellinAPIConnectionException& exception) {
        if (ShowConnectErrors)
            ShowPellinError(exception.GetError());
        connectFailed = true;
    }
    Close();
    if (!found && !connectFailed) {
        PMessageBoxWarning(LoadResString(IDS_PELLIN_YEAR_MISSING), LoadResString(IDS_PELLIN_OK), 1, -1);
        return false;
    }
    const bool ok = CheckError();
    // A company that could not be opened wrote nothing, whatever the last status says.
    return ok && !connectFailed;
}
