#include "integration/pellor/ArdenoPellinAPI.h"

#include "integration/pellor/PellinStrings.h"
#include "platform/os/TraceLog.h"
#include "system/Path.h"
#include "values/StrUtil.h"

CString GetPellinKitFolder()
{
    CString folder = GetPellorKitLocation().GetCommonFilesFolder();
    RemoveBackslash(folder);
    return !folder.IsEmpty() && FolderExists(folder) ? folder : CString();
}

CArdenoPellinAPI::CArdenoPellinAPI(const CString& companyDataFolder, bool keepOpen)
    : CPellinAPI(LoadResString(IDS_PELLIN_APP_TITLE), GetPellinKitFolder(), companyDataFolder, keepOpen)
{
}

namespace {

void ConvertAmount(CNum2& amount, const CNum6& rate)
{
    if (!amount.HasNoValue())
        amount.AssignDouble(amount.AsDouble() * rate.AsDouble());
}

void NegateAmount(CNum2& amount) { amount = CNum2::Negated(amount); }

} // namespace

void CArdenoPellinAPI::ReadCustomerPayments(CCustomerInvoice& invoice)
{
    PlkHandle kept = BeginTemporaryTable(PLK_TABLE_CUSTOMER_PAYMENTS);
    PlkHandle payments = Data;
    LoadCustomerPaymentFields();
    SetSortOrder(161);
    if (FindNumber(1, invoice.InvoiceNumber)) {
        for (int read = 0;; ++read) {
            if (read >= kPellinMaxRecords) {
                TraceLog("Tovra Pellor: kundbetalningarna avbröts efter 10000000 poster.");
                break;
            }
            CNum0 number;
            GetNumber(1, number);
            if (!number.IsError() && !invoice.InvoiceNumber.IsError() && number != invoice.InvoiceNumber)
                break;
            CPDateEx date;
            CNum2 amount;
            bool excluded = false;
            CNum2 check;
            GetDate(2, date);
            GetNumber2(8, amount);
            GetFlag(24, excluded);
            GetNumber2(15, check);
            if (!excluded && !check.HasNoValue() && check != CNum2())
                invoice.AddPayment(date, amount);
            if (!ReadNext())
                break;
        }
    }
    EndTemporaryTable(kept, payments, &CPellinAPI::LoadCustomerInvoiceFields);
}

bool CArdenoPellinAPI::GetCustomerInvoices(CCustomerInvoiceArray& invoices)
{
    invoices.clear();
    try {
        Connect(PELLIN_TABLE_CUSTOMER_INVOICES, true);
        if (SetSortOrder(12) && First()) {
            bool rateFieldFailed = false;
            for (int read = 0;; ++read) {
                if (read >= kPellinMaxRecords) {
                    TraceLog("Tovra Pellor: kundfakturorna avbröts efter 10000000 poster.");
                    break;
                }
                invoices.emplace_back();
                CCustomerInvoice& invoice = invoices.back();
                GetString(15, invoice.CustomerText);
                GetString(14, invoice.CustomerKey);
                GetNumber(0, invoice.InvoiceNumber);
                GetDate(8, invoice.InvoiceDate);
                GetFlag(6, invoice.Issued);
                GetNumber(3, invoice.LedgerNumber);
                GetFlag(7, invoice.Cancelled);
                GetNumber2(99, invoice.VatAmount);
                GetNumber2(98, invoice.NetAmount);
                GetNumber2(60, invoice.RoundingAmount);
                GetNumber2(96, invoice.ExtraAmount);
                GetNumber2(61, invoice.TotalAmount);
                GetChar(13, invoice.InvoiceType);
                invoice.CurrencyRate = ReadCurrencyRate(35, 36, rateFieldFailed);
                CNum2* const amounts[] = {&invoice.VatAmount, &invoice.NetAmount, &invoice.RoundingAmount,
                                          &invoice.ExtraAmount, &invoice.TotalAmount};
                const CNum6& rate = invoice.CurrencyRate;
                if (!rate.HasNoValue() && rate != CNum6(1.0) && rate != CNum6(0.0))
                    for (CNum2* amount : amounts)
                        ConvertAmount(*amount, rate);
                // Credit invoices arrive converted, then negated.
                if (invoice.InvoiceType == 'K' || invoice.InvoiceType == 'k')
                    for (CNum2* amount : amounts)
                        NegateAmount(*amount);
                ReadCustomerPayments(invoice);
                if (!ReadNext())
                    break;
            }
        }
        Close();
        return true;
    } catch (const CPellinAPIConnectionException&) {
        Close();
        invoices.clear();
        return false;
    }
}

bool CArdenoPellinAPI::GetSupplierInvoices(CSupplierInvoiceArray& invoices)
{
    return ReadSupplierInvoices(0, 2147483647, invoices);
}

bool CArdenoPellinAPI::ExportSie(const CString& filePath, const CPDate& date, std::int32_t sieType)
{
    if (filePath.IsEmpty())
        return false;
    return ExportSieForDate(sieType, date, GetFileNameOfPath(filePath), GetFolderOfPath(filePath));
}
