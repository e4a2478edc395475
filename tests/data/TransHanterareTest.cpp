#include "DataTestSupport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using TransStore = DataTest;

CTrans* AddVoucher(const char* series, int number)
{
    CTrans* trans = GetVoucherStore().AddTransaction(nullptr);
    trans->m_Series = series;
    trans->m_Number.SetValue(number);
    return trans;
}

std::vector<CString> Ids(const CTransHanterare& store)
{
    std::vector<CString> ids;
    for (int pos = 0; pos < store.GetCount(); ++pos)
        ids.push_back(FormatTransactionId(*store.GetTransaction(pos)));
    return ids;
}

TEST_F(TransStore, FirstNumberContinuesTheBookkeepingOrStartsAtTheSeriesStart)
{
    CBokfData& data = GetBokfData();
    AddVoucher("A", 12);
    AddVoucher("A", 57);
    AddVoucher("B", 3);
    EXPECT_EQ(GetClosingTransStore().GetNextNumber("A"), 58);

    GetVoucherStore().Clear();
    data.m_BookedSeriesStart.SetValue(100);
    EXPECT_EQ(GetClosingTransStore().GetNextNumber("A"), 100);
    data.m_BookedSeriesStart.SetEmpty();
    EXPECT_EQ(GetClosingTransStore().GetNextNumber("A"), 1);
    data.m_UnbookedSeriesStart.SetValue(500);
    EXPECT_EQ(GetClosingTransStore().GetNextNumber("BE"), 500);
    EXPECT_EQ(GetClosingTransStore().GetNextNumber("X"), 1);

    // Once the series has closing transactions, they decide.
    GetClosingTransStore().AddTransaction("A");
    EXPECT_EQ(GetClosingTransStore().GetNextNumber("A"), 2);
    // In the voucher store a series without vouchers starts at 0.
    EXPECT_EQ(GetVoucherStore().GetNextNumber("Q"), 0);
}

TEST_F(TransStore, AddTransactionSetsSeriesStateDateAndSignature)
{
    GetBokfData().m_FiscalYearEnd = CPDate(2013, 12, 31);
    host.signature = "EVA";
    CTrans* booked = GetClosingTransStore().AddTransaction("a");
    CTrans* internal = GetClosingTransStore().AddTransaction("BE");
    EXPECT_EQ(booked->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_EQ(internal->m_State.GetValue(), TRANSSTATE_BOKFORES_EJ);
    EXPECT_EQ(booked->m_Date.FormatDate(2, '-'), "2013-12-31");
    EXPECT_EQ(booked->m_Signature, "EVA");
    EXPECT_TRUE(booked->m_SavedDate.IsBlank());
    EXPECT_EQ(internal->GetDisplayNumber().GetValue(), -1);
    EXPECT_TRUE(AddVoucher("A", 1)->GetDisplayNumber().IsEmpty());
}

TEST_F(TransStore, DeletingRenumbersUnlessTheLastWasRemoved)
{
    CTransHanterare& store = GetClosingTransStore();
    for (const char* series : {"A", "BE", "A", "A", "BE"})
        AddClosingTrans(series, {{1930, 10.0, 0.0}});
    EXPECT_EQ(Ids(store), (std::vector<CString>{"A1", "A2", "A3", "BE1", "BE2"}));

    ASSERT_TRUE(store.DeleteTransaction(4, false)); // BE2, last in storage order
    EXPECT_EQ(Ids(store), (std::vector<CString>{"A1", "A2", "A3", "BE1"}));

    ASSERT_TRUE(store.DeleteTransaction(0, false)); // A1
    EXPECT_EQ(Ids(store), (std::vector<CString>{"A1", "A2", "BE1"}));
}

TEST_F(TransStore, DeleteAsksFirstAndCancelKeepsEverything)
{
    CTransHanterare& store = GetClosingTransStore();
    AddClosingTrans("A", {{1930, 10.0, 0.0}});
    CTrans* exported = AddClosingTrans("A", {{1930, 5.0, 0.0}});
    exported->m_State.SetValue(TRANSSTATE_EXPORTED);

    boxes.QueueButton(2);
    EXPECT_FALSE(store.DeleteTransaction(0, true));
    EXPECT_EQ(store.GetCount(), 2);
    EXPECT_EQ(boxes.LastText(), "Ska bokslutstransaktion A1 (inkl konteringsrader) tas bort?");
    EXPECT_EQ(boxes.Shown().back().defaultButton, 2);

    boxes.QueueButton(1);
    EXPECT_TRUE(store.DeleteTransaction(1, true));
    EXPECT_EQ(boxes.LastText(), "Bokslutstransaktionen som du vill radera är exporterad till bokföringen. Vill du "
                                "radera bokslutstransaktion A2 (inkl konteringsrader)?");
    EXPECT_EQ(store.GetCount(), 1);
}

TEST_F(TransStore, RenumberContinuesTheVouchersPerSeries)
{
    CTransHanterare& store = GetClosingTransStore();
    AddVoucher("A", 41);
    for (int state : {0, 1, 2, 1}) {
        CTrans* trans = store.AddTransaction(nullptr);
        trans->m_State.SetValue(state);
    }
    store.Renumber();
    EXPECT_EQ(Ids(store), (std::vector<CString>{"A42", "A43", "BE1", "BE2"}));
}

TEST_F(TransStore, ClosingOrderPutsBokforesEjLast)
{
    CTransHanterare& store = GetClosingTransStore();
    CTrans* a = store.AddTransaction(nullptr);
    a->m_Number.SetValue(9);
    CTrans* b = store.AddTransaction(nullptr);
    b->m_Number.SetValue(1);
    b->SetBokforesEj();
    CTrans* c = store.AddTransaction(nullptr);
    c->m_Number.SetValue(3);
    store.SortIndex(false);
    EXPECT_EQ(store.GetTransaction(0), c);
    EXPECT_EQ(store.GetTransaction(1), a);
    EXPECT_EQ(store.GetTransaction(2), b);
    EXPECT_EQ(store.FindPositionByDisplayNumber(-1), 2);
    EXPECT_EQ(store.FindPosition("", 9), 1);
    EXPECT_EQ(store.GetTransaction(99), a); // a position outside the index maps to storage position 0
}

TEST(TransactionIds, FormatAndParse)
{
    CTransHanterare store(TRANSSTORE_CLOSING);
    const std::tuple<const char*, int, const char*> formats[] = {
        {"12", 5, "12 5"}, {"A", 5, "A5"}, {"", 5, "5"}, {"-3", 1, "-3 1"}, {"99999999999", 2, "999999999992"}};
    for (auto [series, number, text] : formats) {
        CTrans trans(&store);
        trans.m_Series = series;
        trans.m_Number.SetValue(number);
        EXPECT_EQ(FormatTransactionId(trans), text);
    }

    struct Parse
    {
        const char* text;
        const char* series;
        int number;
        int state;
    };
    const Parse parses[] = {
        {"A 7", "A", 7, INT_STATE_VALUE},   {"BE12", "BE", 12, INT_STATE_VALUE}, {"12 5", "12", 5, INT_STATE_VALUE},
        {"A", "A", 0, INT_STATE_EMPTY},     {"A 7 8", "", 0, INT_STATE_EMPTY},   {"A x", "A", 0, INT_STATE_ERROR},
        {"B7x", "B", 0, INT_STATE_ERROR},   {"", "", 0, INT_STATE_EMPTY},
    };
    for (const Parse& p : parses) {
        CString series;
        CInt number;
        ParseTransactionId(p.text, series, number);
        EXPECT_EQ(series, p.series) << p.text;
        EXPECT_EQ(number.GetState(), p.state) << p.text;
        EXPECT_EQ(number.GetValue(), p.number) << p.text;
    }
}

TEST_F(TransStore, AccountTotalsSkipRemovedRowsAndZeroIsEmpty)
{
    CTransHanterare& store = GetClosingTransStore();
    CNum2 debit;
    CNum2 credit;
    store.GetAccountTotals(1930, debit, credit);
    EXPECT_TRUE(debit.IsEmpty());
    EXPECT_TRUE(credit.IsEmpty());

    CTrans* trans = AddClosingTrans("A", {{1930, 100.0, 0.0}, {1930, 0.0, 30.0}, {1930, 999.0, 0.0}});
    trans->GetRow(2)->SetRowKind(ROWKIND_REMOVED);
    store.GetAccountTotals(1930, debit, credit);
    EXPECT_EQ(Text(debit), "100.00");
    EXPECT_EQ(Text(credit), "30.00");

    // The voucher store caches its totals until it is cleared.
    CTrans* voucher = AddVoucher("A", 1);
    voucher->AddRow()->m_Account.SetValue(1930);
    voucher->GetRow(0)->m_Debit = CNum2(7.0);
    GetVoucherStore().GetAccountTotals(1930, debit, credit);
    EXPECT_EQ(Text(debit), "7.00");
    voucher->GetRow(0)->m_Debit = CNum2(8.0);
    GetVoucherStore().GetAccountTotals(1930, debit, credit);
    EXPECT_EQ(Text(debit), "7.00");
    GetVoucherStore().Clear();
    GetVoucherStore().GetAccountTotals(1930, debit, credit);
    EXPECT_TRUE(debit.IsEmpty());
}

// Each account's totals, whatever its number and whatever its rows hold: a sum that leaves the
// number range, or a row in the error state, makes that account's total an error; the others
// keep their sums.
TEST_F(TransStore, AccountTotalsOfEveryKindOfAccountAndAmount)
{
    CTrans* trans = AddClosingTrans("A", {{1930, 100.0, 0.0},
                                          {-5, 2.5, 0.0},
                                          {2000000, 0.0, 4.0},
                                          {1930, 0.0, 30.0},
                                          {3010, 12.0, 0.0},
                                          {3010, -12.0, 0.0},
                                          {2000000, 1.0, 0.0},
                                          {0, 3.0, 1.0}});
    CTransHanterare& store = GetClosingTransStore();
    struct Expected
    {
        int account;
        const char* debit;
        const char* credit;
    };
    const Expected plain[] = {
        {1930, "100.00", "30.00"}, {-5, "2.50", ""}, {2000000, "1.00", "4.00"}, {3010, "", ""}, {0, "3.00", "1.00"}, {4000, "", ""},
        // No rows: below the highest account with rows, far above it, beyond every table.
        {1000, "", ""}, {999999, "", ""}, {1 << 20, "", ""}, {-1, "", ""}, {2000001, "", ""},
    };
    auto check = [&](const Expected& e) {
        CNum2 debit;
        CNum2 credit;
        store.GetAccountTotals(e.account, debit, credit);
        EXPECT_EQ(Text(debit), e.debit) << e.account;
        EXPECT_EQ(Text(credit), e.credit) << e.account;
    };
    for (const Expected& e : plain)
        check(e);

    // Two halves of a sum beyond the range, and a row in the error state.
    trans->GetRow(1)->m_Debit = CNum2(5e12);
    trans->AddRow()->m_Account.SetValue(-5);
    trans->GetRow(8)->m_Debit = CNum2(5e12);
    trans->GetRow(4)->m_Credit.SetError();
    store.InvalidateTotals();
    const Expected broken[] = {
        {1930, "100.00", "30.00"}, {-5, "#", ""}, {2000000, "1.00", "4.00"}, {3010, "", "#"}, {0, "3.00", "1.00"},
    };
    for (const Expected& e : broken)
        check(e);
}

// A store large enough to be summed in runs on threads gives each account the totals of its
// rows in the store's order: an account first met in a late run, rows taken away, a number
// beyond the table of places, and a running sum that leaves the range on the way and comes
// back, which the rows summed one after the other would have met.
TEST_F(TransStore, AccountTotalsOfALargeStoreAreTheSumsOfItsRows)
{
    constexpr int kTransactions = 20000;
    CTransHanterare& store = GetClosingTransStore();
    std::map<int, std::pair<long long, long long>> cents; // debit, credit
    for (int t = 0; t < kTransactions; ++t) {
        const int account = 1000 + t % 97;
        const long long debit = 100LL * (t % 991) + 25;
        std::vector<std::tuple<int, double, double>> rows = {
            {account, debit / 100.0, 0.0},
            {2000 + t % 13, 0.0, debit / 100.0},
            {1999, 1.0, 0.0}, // taken away below
        };
        // Met only in the last quarter of the store.
        if (t >= 3 * kTransactions / 4)
            rows.emplace_back(3000000, 0.5, 0.0);
        // Up to five thousand billion a row for the first half, down again in the second.
        rows.emplace_back(8999, t < kTransactions / 2 ? 5e12 : 0.0, t < kTransactions / 2 ? 0.0 : 5e12);
        CTrans* trans = AddClosingTrans("A", rows);
        trans->GetRow(2)->SetRowKind(ROWKIND_REMOVED);
        cents[account].first += debit;
        cents[2000 + t % 13].second += debit;
        if (t >= 3 * kTransactions / 4)
            cents[3000000].first += 50;
    }
    ASSERT_GE(static_cast<size_t>(store.GetCount()), CTransHanterare::kTotalsOnThreadsFrom);
    auto text = [](long long c) { return c == 0 ? std::string() : std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); };
    for (const auto& [account, sums] : cents) {
        CNum2 debit;
        CNum2 credit;
        store.GetAccountTotals(account, debit, credit);
        EXPECT_EQ(std::string(Text(debit).GetString()), text(sums.first)) << account;
        EXPECT_EQ(std::string(Text(credit).GetString()), text(sums.second)) << account;
    }
    CNum2 debit;
    CNum2 credit;
    store.GetAccountTotals(1999, debit, credit);
    EXPECT_TRUE(debit.IsEmpty());
    // Ten thousand rows of five thousand billion leave the range of a sum.
    store.GetAccountTotals(8999, debit, credit);
    EXPECT_EQ(Text(debit), "#");
    EXPECT_EQ(Text(credit), "#");
}

TEST_F(TransStore, EmptyTransactionIsNeverStamped)
{
    CTransHanterare& store = GetClosingTransStore();
    CTrans* onlyText = store.AddTransaction("A");
    onlyText->m_Text = "Bara text";
    EXPECT_TRUE(onlyText->IsEmpty());
    CTrans* real = AddClosingTrans("A", {{1930, 1.0, 0.0}});
    EXPECT_FALSE(real->IsEmpty());
    EXPECT_TRUE(store.HasUnexported());
    store.StampUnsavedTransactions();
    EXPECT_EQ(onlyText->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_EQ(real->m_State.GetValue(), TRANSSTATE_EXPORTED);
    EXPECT_FALSE(store.HasUnexported());
    EXPECT_TRUE(store.HasExported());
    real->ClearBokforesEj();
    EXPECT_EQ(real->m_State.GetValue(), TRANSSTATE_EXPORTED);
}

TEST_F(TransStore, RowBalancesRunThroughEarlierTransactions)
{
    AddAccount(1930, 1000.0);
    AddClosingTrans("A", {{1930, 0.0, 200.0}, {2440, 200.0, 0.0}});
    CTrans* second = AddClosingTrans("A", {{1930, 50.0, 0.0}, {1930, 0.0, 10.0}, {4711, 1.0, 0.0}});
    second->RecalculateBalances();
    EXPECT_EQ(Text(second->GetRow(0)->GetBalanceAfter()), "850.00");
    EXPECT_EQ(Text(second->GetRow(1)->GetBalanceAfter()), "840.00");
    EXPECT_TRUE(second->GetRow(2)->GetBalanceAfter().IsEmpty()); // account not in the chart
    EXPECT_EQ(Text(second->m_Difference), "41.00");
}

TEST_F(TransStore, DimensionsAndObjectsAreSortedAndUnique)
{
    CTransHanterare& store = GetVoucherStore();
    store.AddDimension(6, -1, "#DIM 6 \"Projekt\"");
    store.AddDimension(1, -1, "#DIM 1 \"Resultatenhet\"");
    store.AddDimension(1, 21, "#UNDERDIM 21 \"Avdelning\" 1");
    store.AddDimension(1, -1, "#DIM 1 \"Annan\"");
    EXPECT_EQ(store.GetDimensionLines(),
              "#DIM 1 \"Resultatenhet\"\r\n#UNDERDIM 21 \"Avdelning\" 1\r\n#DIM 6 \"Projekt\"");

    store.AddObject(6, "P2", "Två");
    store.AddObject(1, "b", "Bee");
    store.AddObject(1, "A", "Aa");
    store.AddObject(1, "B", "Dubblett");
    EXPECT_EQ(store.GetObjectLines(),
              "#OBJEKT 1 \"A\" \"Aa\"\r\n#OBJEKT 1 \"b\" \"Bee\"\r\n#OBJEKT 6 \"P2\" \"Två\"");

    CTransHanterare copy(TRANSSTORE_VOUCHERS);
    AddVoucher("A", 2);
    AddVoucher("A", 1);
    copy.CopyFrom(store);
    EXPECT_EQ(copy.GetObjectCount(), 3);
    EXPECT_EQ(Ids(copy), (std::vector<CString>{"A1", "A2"}));
    EXPECT_TRUE(*copy.GetTransaction(0) == *store.GetTransaction(1));

    CTransHanterare taker(TRANSSTORE_VOUCHERS);
    taker.TakeTransactions(copy);
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(taker.GetCount(), 2);
    EXPECT_EQ(taker.GetTransaction(0)->m_Owner, &taker);
}

} // namespace

namespace {

// The account and number of each of a transaction's rows, in their order.
std::vector<std::pair<int, int>> RowsOf(const CTrans& trans)
{
    std::vector<std::pair<int, int>> rows;
    for (const auto& row : trans.m_Rows)
        rows.emplace_back(row->m_Account.GetValue(), row->m_RowNumber.GetValue());
    return rows;
}

} // namespace

// A transaction's rows added, inserted, removed and cleared through every count around the
// four that lie in the list itself: each step leaves the rows a standard vector given the same
// steps holds, in its order, and every row is still the object it was made as.
TEST_F(TransStore, RowsChangedAroundTheFourKeptInTheListFollowAStandardVector)
{
    enum class Op { Add, InsertAt, RemoveAt, RemoveWithoutAccount, Clear, Reserve };
    const struct
    {
        Op op;
        int value; // the account added, the place, or the room asked for
    } steps[] = {
        {Op::Add, 1910},   {Op::Add, 0},          {Op::Add, 2440},   {Op::InsertAt, 0},    {Op::RemoveAt, 1},
        {Op::Add, 3010},   {Op::Add, 0},          {Op::Add, 4010},   {Op::Add, 5010},      {Op::InsertAt, 2},
        {Op::InsertAt, 7}, {Op::RemoveAt, 0},     {Op::RemoveAt, 5}, {Op::RemoveWithoutAccount, 0},
        {Op::Clear, 0},    {Op::Add, 0},          {Op::Add, 6010},   {Op::Reserve, 3},     {Op::Add, 0},
        {Op::Reserve, 40}, {Op::InsertAt, 1},     {Op::RemoveWithoutAccount, 0},           {Op::RemoveAt, 0},
        {Op::RemoveAt, 0}, {Op::Add, 7010},
    };
    CTrans trans(nullptr, CTrans::ToBeRead{});
    // Account and row number of each row; each row made gets a number of its own.
    std::vector<std::pair<int, int>> expected;
    std::map<int, const CTransRad*> made;
    auto newRow = [&made](int account) {
        auto row = std::make_unique<CTransRad>();
        const int number = static_cast<int>(made.size()) + 1;
        row->m_Account.SetValue(account);
        row->m_RowNumber.SetValue(number);
        made[number] = row.get();
        return std::make_pair(std::move(row), std::make_pair(account, number));
    };
    size_t step = 0;
    for (const auto& s : steps) {
        ++step;
        switch (s.op) {
        case Op::Add: {
            auto [row, values] = newRow(s.value);
            trans.m_Rows.push_back(std::move(row));
            expected.push_back(values);
            break;
        }
        case Op::InsertAt: {
            // An account of its own, so that the place shows.
            auto [row, values] = newRow(8000 + static_cast<int>(step));
            const auto at = static_cast<size_t>(std::min<int>(s.value, static_cast<int>(expected.size())));
            const auto it = trans.m_Rows.insert(trans.m_Rows.begin() + at, std::move(row));
            EXPECT_EQ(it - trans.m_Rows.begin(), static_cast<std::ptrdiff_t>(at)) << step;
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), values);
            break;
        }
        case Op::RemoveAt:
            trans.RemoveRow(s.value);
            expected.erase(expected.begin() + s.value);
            break;
        case Op::RemoveWithoutAccount:
            trans.RemoveRowsWithoutAccount();
            std::erase_if(expected, [](const auto& row) { return row.first == 0; });
            break;
        case Op::Clear:
            trans.m_Rows.clear();
            expected.clear();
            break;
        case Op::Reserve:
            trans.m_Rows.reserve(static_cast<size_t>(s.value));
            EXPECT_GE(trans.m_Rows.capacity(), static_cast<size_t>(s.value)) << step;
            break;
        }
        ASSERT_EQ(RowsOf(trans), expected) << step;
        ASSERT_EQ(trans.GetRowCount(), static_cast<int>(expected.size())) << step;
        for (int i = 0; i < trans.GetRowCount(); ++i)
            EXPECT_EQ(trans.GetRow(i), made[expected[static_cast<size_t>(i)].second]) << step << " " << i;
    }
    // Appended to itself, the rows come twice, copies after the originals.
    std::vector<std::pair<int, int>> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    trans.AddRows(trans.m_Rows);
    EXPECT_EQ(RowsOf(trans), twice);
}
