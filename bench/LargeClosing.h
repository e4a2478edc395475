#pragma once

// A bureau's big client as the scale benchmarks build it: 5,000 accounts and closings of any
// number of rows, four rows per transaction, half closing transactions and half vouchers, made
// through the closing model's own API (open, not saved).

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

constexpr int kLargeClosingAccounts = 5000;
constexpr int kLargeClosingRowsPerTransaction = 4;

inline int LargeClosingAccount(int64_t i)
{
    return 1000 + static_cast<int>(i % kLargeClosingAccounts);
}

// The rows of the transaction numbered `first`: alternately debit and credit, spread over the
// accounts.
inline void FillLargeClosingTransaction(CTrans& trans, int64_t first)
{
    for (int r = 0; r < kLargeClosingRowsPerTransaction; ++r) {
        CTransRad* row = trans.AddRow();
        row->m_RowNumber.SetValue(r + 1);
        row->m_Account.SetValue(LargeClosingAccount(first * 7 + r * 131));
        const double amount = static_cast<double>((first * 7919 + r) % 1000000) / 100.0;
        if (r % 2 == 0)
            row->m_Debit = CNum2(amount);
        else
            row->m_Credit = CNum2(amount);
        if (r == 0)
            row->m_RowText = "Periodisering";
    }
    trans.m_Text = "Bokslutspost";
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
