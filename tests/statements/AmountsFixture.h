#pragma once

// Shared set-up of the amount and abridged-row tests: a chart in memory with both years'
// balances, the closing's report unit, and templates built row by row in the closing's
// statement context (or in a template of the test's own).

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AmountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        GetKontoHanterare().Clear();
        ResetStatementContext();
    }
    void TearDown() override
    {
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }

    // Report unit: 0 kronor, 1 thousands, 2 millions.
    static void SetUnit(int unit) { GetBokfData().m_BalanceSheetUnit = unit; }

    // An account with its closing and previous-year balances (debit positive).
    static CKonto* Account(int number, double current, double previous = 0, int base = 0, int creditBase = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = "Konto " + std::to_string(number);
        account->m_BookBalance = CNum2(current);
        account->m_PrevYearBalance = CNum2(previous);
        account->m_BaseAccount = base ? base : (number < 10000 ? number : 0);
        account->m_BaseAccountCredit = creditBase;
        return account;
    }

    // Rows appended to a template; each answers the row for further settings.
    static CBrRrMallNodeInfo* Row(CBrRrTreeNodePtrList& list, int level, const char* name, int kind)
    {
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind, static_cast<uint32_t>(list.GetCount() + 10));
        CBrRrMallNodeInfo* raw = row.get();
        list.Append(std::move(row));
        return raw;
    }
    static CBrRrMallNodeInfo* Top(CBrRrTreeNodePtrList& list, const char* name, bool assetSide = false)
    {
        CBrRrMallNodeInfo* row = Row(list, 0, name, BRRR_TOP_HEADING);
        row->m_AssetSide = assetSide;
        return row;
    }
    static CBrRrMallNodeInfo* Heading(CBrRrTreeNodePtrList& list, int level, const char* name)
    {
        return Row(list, level, name, BRRR_HEADING);
    }
    static CBrRrMallNodeInfo* Sum(CBrRrTreeNodePtrList& list, int level, const char* name)
    {
        return Row(list, level, name, BRRR_SUM);
    }
    // An account row as placement makes it: the account number, a blank and the name.
    static CBrRrMallNodeInfo* AccountRow(CBrRrTreeNodePtrList& list, int level, int account,
                                         int condition = BALANCE_ALWAYS)
    {
        const std::string text = std::to_string(account) + " Konto";
        CBrRrMallNodeInfo* row = Row(list, level, text.c_str(), BRRR_ACCOUNT);
        row->m_BalanceCondition = condition;
        return row;
    }
    static void End(CBrRrTreeNodePtrList& list) { Row(list, 0, "", BRRR_END); }

    static double Value(const CNum& amount) { return amount.AsDouble(); }
    static const CNum2& Difference(StatementDifference which)
    {
        return GetStatementCalculation().differences[static_cast<size_t>(which)];
    }
};
