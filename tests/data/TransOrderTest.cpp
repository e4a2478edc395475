// The closing store keeps its order and its totals as transactions come and go one at a time:
// after every step they are what a store built anew from the same transactions gives.

#include "DataTestSupport.h"

#include <algorithm>
#include <string>

namespace {

using TransOrder = DataTest;

// What a store shows: per position the transaction's id and text, the totals of the accounts
// used, and every row's balance after a recalculation.
struct View
{
    std::vector<std::string> order;
    std::vector<std::string> totals;
    std::vector<std::string> balances;
    bool operator==(const View&) const = default;
};

View ViewOf(CTransHanterare& store)
{
    View v;
    for (int pos = 0; pos < store.GetCount(); ++pos) {
        const CTrans& t = *store.GetTransaction(pos);
        v.order.push_back(FormatTransactionId(t).str() + " " + t.m_Text.str());
    }
    for (int account : {1510, 1930, 2440, 3010, 9999}) {
        CNum2 debit;
        CNum2 credit;
        store.GetAccountTotals(account, debit, credit);
        v.totals.push_back(std::to_string(account) + " " + Text(debit).str() + " " + Text(credit).str());
    }
    store.RecalculateRowBalances();
    for (int pos = 0; pos < store.GetCount(); ++pos) {
        const CTrans& t = *store.GetTransaction(pos);
        std::string line = t.m_Text.str() + ":";
        for (int r = 0; r < t.GetRowCount(); ++r)
            line += " " + Text(t.GetRow(r)->GetBalanceAfter()).str();
        v.balances.push_back(line + " diff " + Text(t.m_Difference).str());
    }
    std::sort(v.balances.begin(), v.balances.end());
    return v;
}

std::string Diff(const View& a, const View& b)
{
    std::string out;
    auto list = [](const std::vector<std::string>& l) {
        std::string s;
        for (const std::string& e : l)
            s += e + "; ";
        return s;
    };
    out += "incremental: " + list(a.order) + "\nrebuilt:     " + list(b.order) + "\n";
    out += list(a.totals) + "\n" + list(b.totals) + "\n";
    out += list(a.balances) + "\n" + list(b.balances) + "\n";
    return out;
}

TEST_F(TransOrder, IncrementalOrderAndTotalsMatchAFullRebuild)
{
    AddAccount(1510, 100.0, 1510);
    AddAccount(1930, -40.0, 1930);
    AddAccount(2440, 0.0, 2440);
    AddAccount(3010, 7.5, 3010);
    struct Step
    {
        char kind;          // a: add with a series, n: add, then number and state set by the caller,
                            // d: delete the position, r: remove the first row of the position,
                            // s: sort by date, then add with a series
        const char* series; // a, s
        int number;         // n: the number; d, r: the position
        bool unbooked;      // n
        int account;
        double debit;
        double credit;
    };
    const Step steps[] = {
        {'a', "A", 0, false, 1930, 100.0, 0.0},  {'a', "BE", 0, false, 2440, 0.0, 25.0},
        {'a', "A", 0, false, 3010, 5.0, 0.0},    {'n', nullptr, 7, false, 1510, 1.0, 2.0},
        {'n', nullptr, 2, true, 1930, 0.0, 9.0}, {'a', "be", 0, false, 1930, 3.0, 0.0},
        {'d', nullptr, 1, false, 0, 0, 0},       {'a', "A", 0, false, 9999, 4.0, 4.0},
        {'n', nullptr, 2, false, 2440, 8.0, 0.0}, {'r', nullptr, 0, false, 0, 0, 0},
        {'d', nullptr, 5, false, 0, 0, 0},       {'s', "A", 0, false, 1510, 0.5, 0.0},
        {'a', "BE", 0, false, 3010, 0.0, 1.25},  {'n', nullptr, 0, true, 1930, 2.0, 0.0},
        {'d', nullptr, 0, false, 0, 0, 0},       {'a', "A", 0, false, 1930, 6.0, 0.0},
        {'d', nullptr, 99, false, 0, 0, 0},      {'a', "A", 0, false, 2440, 0.0, 6.0},
    };
    CTransHanterare& store = GetClosingTransStore();
    int serial = 0;
    bool pending = false;
    for (int round = 0; round < 3; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << serial << " " << step.kind);
            CTrans* added = nullptr;
            switch (step.kind) {
            case 's':
                store.SortIndex(true);
                [[fallthrough]];
            case 'a':
                added = store.AddTransaction(step.series);
                break;
            case 'n':
                added = store.AddTransaction(nullptr);
                added->m_Number.SetValue(step.number + round);
                if (step.unbooked)
                    added->SetBokforesEj();
                break;
            case 'd':
                store.DeleteTransaction(std::min(step.number, store.GetCount() - 1), false);
                break;
            case 'r':
                if (store.GetCount() > 0 && store.GetTransaction(step.number)->GetRowCount() > 0)
                    store.GetTransaction(step.number)->RemoveRow(0);
                break;
            }
            if (added) {
                added->m_Text = ("t" + std::to_string(serial)).c_str();
                CTransRad* row = added->AddRow();
                row->m_Account.SetValue(step.account);
                if (step.debit != 0.0)
                    row->m_Debit = CNum2(step.debit);
                if (step.credit != 0.0)
                    row->m_Credit = CNum2(step.credit);
                // The closing store is told about rows changed in place.
                RefreshAfterTransactionChange();
            }
            ++serial;
            View incremental = ViewOf(store);
            CTransHanterare rebuilt(TRANSSTORE_CLOSING);
            rebuilt.CopyFrom(store);
            View whole = ViewOf(rebuilt);
            // A number given after the addition counts from the next change of the store on,
            // as it always has; until then only the order may differ.
            pending = step.kind == 'n' || (pending && step.kind == 'r');
            if (pending)
                incremental.order = whole.order;
            ASSERT_TRUE(incremental == whole) << Diff(incremental, whole);
            for (const char* series : {"A", "BE", "x"})
                EXPECT_EQ(store.GetNextNumber(series), rebuilt.GetNextNumber(series)) << series;
        }
    }
    EXPECT_GT(store.GetCount(), 10);
}

} // namespace
