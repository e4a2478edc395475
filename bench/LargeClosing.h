#pragma once

// A bureau's big client as the scale benchmarks build it: 5,000 accounts and closings of any
// number of rows, four rows per transaction, half closing transactions and half vouchers, made
// through the closing model's own API (open, not saved). The rows look like those of an imported
// bookkeeping: every transaction and row has its date, every transaction its own text, half the
// rows a text (one of a few dozen common ones, or the voucher's own invoice text), every second
// row a result unit and a project with the object list that names them, and a signature.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "values/Date.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace bench {

constexpr int kLargeClosingAccounts = 5000;
constexpr int kLargeClosingRowsPerTransaction = 4;

inline int LargeClosingAccount(int64_t i)
{
    return 1000 + static_cast<int>(i % kLargeClosingAccounts);
}

// The texts a bureau's rows repeat most.
inline const char* CommonRowText(int64_t i)
{
    static const char* const texts[] = {
        "Periodisering",          "Kundfordringar",      "Utgående moms 25 %", "Ingående moms",
        "Leverantörsskulder",     "Hyra lokal",          "Löner tjänstemän",   "Arbetsgivaravgifter",
        "Bankavgifter",           "Försäljning tjänster", "Inköp material",     "Förbrukningsinventarier",
        "Telefon och internet",   "Resekostnader",       "Representation",     "Avskrivning inventarier",
        "Upplupna kostnader",     "Förutbetalda hyror",  "Semesterlöneskuld",  "Skattekonto",
    };
    return texts[i % (sizeof texts / sizeof texts[0])];
}

// The date of the transaction numbered `first`: spread over the year.
inline CPDate LargeClosingDate(int64_t first)
{
    return CPDate(2013, 1 + static_cast<int>(first % 12), 1 + static_cast<int>((first / 12) % 28));
}

// The rows of the transaction numbered `first`: alternately debit and credit, spread over the
// accounts.
inline void FillLargeClosingTransaction(CTrans& trans, int64_t first)
{
    const CPDate date = LargeClosingDate(first);
    char text[64];
    for (int r = 0; r < kLargeClosingRowsPerTransaction; ++r) {
        CTransRad* row = trans.AddRow();
        row->m_RowNumber.SetValue(r + 1);
        row->m_Account.SetValue(LargeClosingAccount(first * 7 + r * 131));
        const double amount = static_cast<double>((first * 7919 + r) % 1000000) / 100.0;
        if (r % 2 == 0)
            row->m_Debit = CNum2(amount);
        else
            row->m_Credit = CNum2(amount);
        row->m_RowDate = date;
        if (r == 0) {
            std::snprintf(text, sizeof text, "Faktura %lld Åkeri & Söner", static_cast<long long>(100000 + first));
            row->m_RowText = text;
            row->m_RowSignature = "AB";
        } else if (r == 1) {
            row->m_RowText = CommonRowText(first);
        }
        if (r % 2 == 0) {
            const int unit = static_cast<int>(first % 12) + 1;
            const int project = static_cast<int>(first % 80) + 100;
            std::snprintf(text, sizeof text, "%d", unit);
            row->SetResultUnit(text);
            std::snprintf(text, sizeof text, "P%d", project);
            row->SetProject(text);
            std::snprintf(text, sizeof text, "1 \"%d\" 6 \"P%d\"", unit, project);
            row->SetObjectList(text);
        }
    }
    std::snprintf(text, sizeof text, "Verifikation %lld", static_cast<long long>(first + 1));
    trans.m_Text = text;
    trans.m_Date = date;
    trans.m_Signature = first % 3 == 0 ? "AB" : first % 3 == 1 ? "KL" : "MN";
}

// The open model of the client's closing of `rows` rows in the folder (made when missing).
inline void BuildLargeClosing(const std::string& folder, int64_t rows)
{
    CBokfData& data = GetBokfData();
    data.Reset();
    std::filesystem::create_directories(folder);
    data.SetClosingFolder(folder.c_str());
    data.m_IsOpen = 1;
    data.m_CompanyName = "Åkeri & Söner AB";
    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.m_PeriodEnd = CPDate(2013, 12, 31);
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < kLargeClosingAccounts; ++i) {
        CKonto* account = chart.GetOrCreateAccount(LargeClosingAccount(i));
        account->m_Name = "Konto för bokslut";
        account->m_BaseAccount = LargeClosingAccount(i);
        account->m_BookBalance = CNum2(static_cast<double>(i) * 1.25);
    }
    CTransHanterare& closing = GetClosingTransStore();
    CTransHanterare& vouchers = GetVoucherStore();
    for (int64_t t = 0; t < rows / kLargeClosingRowsPerTransaction; ++t) {
        const bool voucher = t % 2 == 1;
        CTrans* trans = voucher ? vouchers.AddTransaction(nullptr) : closing.AddTransaction("A");
        if (voucher) {
            trans->m_Series = "V";
            trans->m_Number.SetValue(static_cast<int>(t));
        }
        FillLargeClosingTransaction(*trans, t);
    }
}

} // namespace bench
