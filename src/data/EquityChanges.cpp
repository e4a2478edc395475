#include "data/EquityChanges.h"

#include "data/Konto.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// What an account is to the changes in equity, by its base account.
enum Group : int {
    G_SHARE_CAPITAL = 0, // 2080-2084
    G_REVALUATION,       // 2085
    G_STATUTORY,         // 2086
    G_OTHER_RESTRICTED,  // 2087-2089
    G_FREE,              // 2000-2079, 2090, 2091, 2094-2096, 2098
    G_GROUP,             // 2092, group contributions
    G_CONTRIBUTION,      // 2093
    G_PREMIUM,           // 2097
    G_RESULT,            // 2099, and 8999 that books the result to it
    G_EQUITY_COUNT,
    G_PAYOUT = G_EQUITY_COUNT, // cash and bank 1900-1999, and 2898, the dividend owed
    G_RESULT_ACCOUNTS,         // 3000-8998
    G_ELSEWHERE,
    G_COUNT,
};

Group GroupOf(int base)
{
    if (base >= 2080 && base <= 2084)
        return G_SHARE_CAPITAL;
    if (base == 2085)
        return G_REVALUATION;
    if (base == 2086)
        return G_STATUTORY;
    if (base >= 2087 && base <= 2089)
        return G_OTHER_RESTRICTED;
    if (base == 2092)
        return G_GROUP;
    if (base == 2093)
        return G_CONTRIBUTION;
    if (base == 2097)
        return G_PREMIUM;
    if (base == 2099 || base == 8999)
        return G_RESULT;
    if (base >= 2000 && base <= 2098)
        return G_FREE;
    if ((base >= 1900 && base <= 1999) || base == 2898)
        return G_PAYOUT;
    if (base >= 3000 && base <= 8998)
        return G_RESULT_ACCOUNTS;
    return G_ELSEWHERE;
}

int ColumnOf(int group)
{
    switch (group) {
    case G_SHARE_CAPITAL: return EQCOL_SHARE_CAPITAL;
    case G_REVALUATION:
    case G_STATUTORY:
    case G_OTHER_RESTRICTED: return EQCOL_RESTRICTED;
    case G_RESULT: return EQCOL_RESULT;
    default: return EQCOL_RETAINED;
    }
}

long long Ore(const CNum& amount)
{
    if (amount.IsError() || amount.HasNoValue())
        return 0;
    // Millionths to öre, half away from zero.
    const long long scaled = amount.GetScaled();
    return scaled >= 0 ? (scaled + 5000) / 10000 : -((-scaled + 5000) / 10000);
}

// A sum of base-account ranges in "=" form, debit positive.
long long Sum(CKontoBuf& balances, const char* terms)
{
    CNum2 amount;
    if (!balances.SumTerms(terms, amount))
        return 0;
    return Ore(amount);
}

class CClassifier
{
public:
    explicit CClassifier(CEquityChanges& changes) : m_changes(changes) {}

    void Add(int kind, int column, long long amount) { m_changes.movement[kind][column] += amount; }

    // One voucher's rows, credit positive, by group.
    void Voucher(long long (&d)[G_COUNT])
    {
        bool equity = false;
        for (int g = 0; g < G_EQUITY_COUNT; ++g)
            equity = equity || d[g] != 0;
        if (!equity)
            return;
        // Equity booked against the year's income or costs is no owner transaction, whatever it
        // is: the user says what it is.
        if (d[G_RESULT_ACCOUNTS] != 0) {
            for (int g = 0; g < G_EQUITY_COUNT; ++g)
                Add(EQMOVE_UNEXPLAINED, ColumnOf(g), d[g]);
            return;
        }
        // The meeting's disposition: what leaves 2099 (or the unbooked result through 8999) is
        // retained earnings from then on, also where it goes on at once as a dividend or to a
        // fund.
        if (d[G_RESULT] != 0) {
            Add(EQMOVE_DISPOSITION, EQCOL_RESULT, d[G_RESULT]);
            Add(EQMOVE_DISPOSITION, EQCOL_RETAINED, -d[G_RESULT]);
            d[G_FREE] += d[G_RESULT];
            d[G_RESULT] = 0;
        }
        long long external = 0;
        for (int g = 0; g < G_EQUITY_COUNT; ++g)
            external += d[g];
        if (external > 0) {
            // Value came in: a new issue, a contribution, a group contribution received, a
            // revaluation; in this order of the groups credited.
            long long left = external;
            TakeIn(d, G_SHARE_CAPITAL, EQMOVE_NEW_ISSUE, left);
            TakeIn(d, G_PREMIUM, EQMOVE_NEW_ISSUE, left);
            TakeIn(d, G_CONTRIBUTION, EQMOVE_CONTRIBUTION, left);
            TakeIn(d, G_GROUP, EQMOVE_GROUP_CONTRIBUTION, left);
            TakeIn(d, G_REVALUATION, EQMOVE_REVALUATION, left);
        } else if (external < 0) {
            // Value went out. A dividend is what free equity gave to the owners: paid from
            // cash and bank or owed to them on 2898.
            long long left = -external;
            long long payable = std::max(0LL, d[G_PAYOUT]);
            for (const int g : {G_FREE, G_PREMIUM}) {
                const long long t = std::min({std::max(0LL, -d[g]), left, payable});
                Add(EQMOVE_DIVIDEND, ColumnOf(g), -t);
                d[g] += t;
                left -= t;
                payable -= t;
            }
            TakeOut(d, G_CONTRIBUTION, EQMOVE_CONTRIBUTION_REPAID, left);
            TakeOut(d, G_GROUP, EQMOVE_GROUP_CONTRIBUTION, left);
            TakeOut(d, G_SHARE_CAPITAL, EQMOVE_CAPITAL_REDUCTION, left);
            TakeOut(d, G_REVALUATION, EQMOVE_REVALUATION_RELEASE, left);
        }
        // What is left moves within the equity: each group credited, from the groups debited.
        static const int sinks[] = {G_SHARE_CAPITAL, G_STATUTORY, G_OTHER_RESTRICTED, G_REVALUATION,
                                    G_FREE,          G_PREMIUM,   G_CONTRIBUTION,     G_GROUP};
        static const int sources[] = {G_FREE,      G_PREMIUM,          G_CONTRIBUTION, G_GROUP,
                                      G_STATUTORY, G_OTHER_RESTRICTED, G_REVALUATION,  G_SHARE_CAPITAL};
        for (const int sink : sinks)
            for (const int source : sources) {
                if (sink == source || d[sink] <= 0 || d[source] >= 0)
                    continue;
                const long long t = std::min(d[sink], -d[source]);
                d[sink] -= t;
                d[source] += t;
                if (ColumnOf(sink) == ColumnOf(source))
                    continue;
                const int kind = MoveKind(source, sink);
                Add(kind, ColumnOf(sink), t);
                Add(kind, ColumnOf(source), -t);
            }
        for (int g = 0; g < G_EQUITY_COUNT; ++g)
            Add(EQMOVE_UNEXPLAINED, ColumnOf(g), d[g]);
    }

private:
    void TakeIn(long long (&d)[G_COUNT], int group, int kind, long long& left)
    {
        const long long t = std::min(std::max(0LL, d[group]), left);
        Add(kind, ColumnOf(group), t);
        d[group] -= t;
        left -= t;
    }
    void TakeOut(long long (&d)[G_COUNT], int group, int kind, long long& left)
    {
        const long long t = std::min(std::max(0LL, -d[group]), left);
        Add(kind, ColumnOf(group), -t);
        d[group] += t;
        left -= t;
    }

    // A move between two columns.
    static int MoveKind(int source, int sink)
    {
        if (sink == G_SHARE_CAPITAL)
            return EQMOVE_BONUS_ISSUE;
        if (source == G_SHARE_CAPITAL)
            return EQMOVE_CAPITAL_REDUCTION;
        const bool toFree = ColumnOf(sink) == EQCOL_RETAINED;
        switch (toFree ? source : sink) {
        case G_STATUTORY: return toFree ? EQMOVE_LOSS_COVERAGE : EQMOVE_RESERVE_ALLOCATION;
        case G_OTHER_RESTRICTED: return EQMOVE_RESTRICTED_RESERVES;
        case G_REVALUATION:
            // A revaluation reserve is made from an asset's value, never from earnings.
            return toFree ? EQMOVE_REVALUATION_RELEASE : EQMOVE_UNEXPLAINED;
        default: return EQMOVE_UNEXPLAINED;
        }
    }

    CEquityChanges& m_changes;
};

void ClassifyStore(CClassifier& classifier, const CTransHanterare& store,
                   const std::unordered_map<int, int>& baseOf)
{
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* trans = store.GetTransactionAt(i);
        if (!trans)
            continue;
        long long d[G_COUNT] = {};
        for (int r = 0; r < trans->GetRowCount(); ++r) {
            const CTransRad* row = trans->GetRow(r);
            if (!row || row->m_RowKind == ROWKIND_REMOVED)
                continue;
            auto base = baseOf.find(row->m_Account.GetValue());
            const int group = GroupOf(base == baseOf.end() ? 0 : base->second);
            d[group] += Ore(row->m_Credit) - Ore(row->m_Debit);
        }
        classifier.Voucher(d);
    }
}

struct MovementCode
{
    int kind;
    const char* code;
};
const MovementCode kCodes[] = {
    {EQMOVE_DISPOSITION, "DISPOSITION"},
    {EQMOVE_DIVIDEND, "UTDELNING"},
    {EQMOVE_NEW_ISSUE, "NYEMISSION"},
    {EQMOVE_CONTRIBUTION, "TILLSKOTT"},
    {EQMOVE_CONTRIBUTION_REPAID, "ATERBETALTTILLSKOTT"},
    {EQMOVE_BONUS_ISSUE, "FONDEMISSION"},
    {EQMOVE_CAPITAL_REDUCTION, "NEDSATTNING"},
    {EQMOVE_REVALUATION, "UPPSKRIVNING"},
    {EQMOVE_REVALUATION_RELEASE, "UPPLOSNING"},
    {EQMOVE_RESERVE_ALLOCATION, "RESERVFOND"},
    {EQMOVE_RESTRICTED_RESERVES, "BUNDNAFONDER"},
    {EQMOVE_LOSS_COVERAGE, "FORLUSTTACKNING"},
    {EQMOVE_GROUP_CONTRIBUTION, "KONCERNBIDRAG"},
    {EQMOVE_RESULT, "RESULTAT"},
    {EQMOVE_UNEXPLAINED, "OVRIGT"},
};

} // namespace

long long CEquityChanges::MovementTotal(int kind) const
{
    long long total = 0;
    for (const long long amount : movement[kind])
        total += amount;
    return total;
}

bool CEquityChanges::HasUnexplained() const
{
    for (const long long amount : movement[EQMOVE_UNEXPLAINED])
        if (amount != 0)
            return true;
    return false;
}

CNum2 CEquityChanges::Kronor(long long ore)
{
    CNum2 amount;
    amount.SetScaled(ore * 10000, false, 2);
    return amount;
}

int EquityResultBaseAccount()
{
    const CInt account = GetKontoHanterare().FindEquityResultAccount();
    if (account.IsEmpty() || account.GetValue() <= 0)
        return 2099;
    return BaseAccountNumber(account.GetValue());
}

EquityResultLedger ReadEquityResultLedger()
{
    EquityResultLedger ledger;
    CKontoHanterare& chart = GetKontoHanterare();
    const int equityBase = EquityResultBaseAccount();
    const auto inYearResultRange = [](int number) { return number >= 8990 && number <= 8999; };
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            continue;
        const int base = EffectiveBaseAccount(*account);
        if (base < 1000 || base > 8999)
            continue;
        const CNum2 balances[2] = {account->GetClosingBalance(), account->m_PrevYearBalance};
        const bool yearResult =
            inYearResultRange(BaseAccountNumber(account->m_Number)) || inYearResultRange(base);
        for (int y = 0; y < 2; ++y) {
            if (balances[y].IsError())
                continue;
            if (base <= 2999) {
                ledger.balanceAccounts[y] += balances[y];
                if (base == equityBase)
                    ledger.equityResult[y] += balances[y];
            } else {
                ledger.resultAccounts[y] += balances[y];
                if (yearResult)
                    ledger.yearResult[y] += balances[y];
                else
                    ledger.statementResult[y] += balances[y];
            }
        }
    }
    for (int y = 0; y < 2; ++y) {
        // Booked through 8999: the year's-result accounts carry the result over to the equity
        // result account. Booked straight to it, as a file whose result accounts are left open
        // has it: the balance accounts balance among themselves while the result accounts still
        // hold a result. A ledger that balances neither way books nothing here, and whatever it
        // lacks shows as a balance sheet that does not balance.
        CNum2 booked = ledger.yearResult[y];
        if (ledger.balanceAccounts[y] == CNum2() && ledger.resultAccounts[y] != CNum2())
            booked -= ledger.resultAccounts[y];
        ledger.booked[y] = booked;
        CNum2 credit;
        CNum::Negate(ledger.equityResult[y], credit);
        CNum::Subtract(credit, booked, ledger.earlier[y]);
    }
    return ledger;
}

CEquityChanges ComputeEquityChanges(CKontoBuf& balances)
{
    CEquityChanges changes;
    // The columns as the balance sheet counts them, credit positive; the year's result column
    // is what the balance accounts other than 2099 leave, so that a result not booked counts.
    struct Column
    {
        const char* current;
        const char* previous;
        int sign;
    };
    const Column columns[EQCOL_COUNT] = {
        {"=B2080..2084", "=BF2080..2084", -1},
        {"=B2085..2089", "=BF2085..2089", -1},
        {"=B2000..2079+B2090..2098", "=BF2000..2079+BF2090..2098", -1},
        {"=B1000..2098+B2100..2999", "=BF1000..2098+BF2100..2999", 1},
    };
    for (int c = 0; c < EQCOL_COUNT; ++c) {
        changes.closing[c] = columns[c].sign * Sum(balances, columns[c].current);
        changes.opening[c] = columns[c].sign * Sum(balances, columns[c].previous);
    }
    // What the equity result account still holds of an earlier year's result is retained
    // earnings, as the balance sheet shows it: the result column ends each year with that
    // year's own result.
    const EquityResultLedger ledger = ReadEquityResultLedger();
    const long long earlierNow = Ore(ledger.earlier[0]);
    changes.earlierResult = earlierNow;
    const long long earlierBefore = Ore(ledger.earlier[1]);
    changes.closing[EQCOL_RESULT] -= earlierNow;
    changes.closing[EQCOL_RETAINED] += earlierNow;
    changes.opening[EQCOL_RESULT] -= earlierBefore;
    changes.opening[EQCOL_RETAINED] += earlierBefore;
    changes.movement[EQMOVE_RESULT][EQCOL_RESULT] = -Sum(balances, "=B3000..8998");

    CKontoHanterare& chart = GetKontoHanterare();
    std::unordered_map<int, int> baseOf;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        if (const CKonto* account = chart.GetAccountAt(i))
            baseOf[account->m_Number] = EffectiveBaseAccount(*account);

    CClassifier classifier(changes);
    CTransHanterare& vouchers = GetVoucherStore();
    ClassifyStore(classifier, GetClosingTransStore(), baseOf);
    if (vouchers.GetCount() > 0) {
        ClassifyStore(classifier, vouchers, baseOf);
    } else {
        // Without the bookkeeping's vouchers the book balances tell what they can: their change
        // over the year, credit positive, by group.
        long long change[G_COUNT] = {};
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            const CKonto* account = chart.GetAccountAt(i);
            if (!account)
                continue;
            const int group = GroupOf(EffectiveBaseAccount(*account));
            change[group] += Ore(account->m_PrevYearBalance) - Ore(account->m_BookBalance);
        }
        if (change[G_CONTRIBUTION] > 0)
            classifier.Add(EQMOVE_CONTRIBUTION, EQCOL_RETAINED, change[G_CONTRIBUTION]);
        if (change[G_SHARE_CAPITAL] > 0) {
            classifier.Add(EQMOVE_NEW_ISSUE, EQCOL_SHARE_CAPITAL, change[G_SHARE_CAPITAL]);
            if (change[G_PREMIUM] > 0)
                classifier.Add(EQMOVE_NEW_ISSUE, EQCOL_RETAINED, change[G_PREMIUM]);
        }
    }
    // The rest of each column. The result column moves only by the year's result and the
    // disposition of last year's: what it moved beyond them is last year's result that went
    // to the retained earnings without a voucher of its own (a closing without vouchers, or a
    // disposition never booked, which the balance sheet shows with the retained earnings).
    long long rest[EQCOL_COUNT];
    for (int c = 0; c < EQCOL_COUNT; ++c) {
        rest[c] = changes.closing[c] - changes.opening[c];
        for (int kind = 0; kind < EQMOVE_COUNT; ++kind)
            rest[c] -= changes.movement[kind][c];
    }
    if (rest[EQCOL_RESULT] != 0) {
        classifier.Add(EQMOVE_DISPOSITION, EQCOL_RESULT, rest[EQCOL_RESULT]);
        classifier.Add(EQMOVE_DISPOSITION, EQCOL_RETAINED, -rest[EQCOL_RESULT]);
        rest[EQCOL_RETAINED] += rest[EQCOL_RESULT];
        rest[EQCOL_RESULT] = 0;
    }
    for (int c = 0; c < EQCOL_COUNT; ++c)
        changes.movement[EQMOVE_UNEXPLAINED][c] += rest[c];
    return changes;
}

const char* EquityMovementCode(int kind)
{
    for (const MovementCode& code : kCodes)
        if (code.kind == kind)
            return code.code;
    return "";
}

bool EquityChangesAmount(CKontoBuf& balances, const char* key, CNum2& amount)
{
    if (!key || CString(key).Left(4).CompareNoCase("EKR:") != 0)
        return false;
    const CString text(key + 4);
    const int colon = text.Find(':');
    if (colon < 0)
        return false;
    const CString what = text.Left(colon);
    const CString column = text.Mid(colon + 1);
    static const char* const columnCodes[EQCOL_COUNT] = {"AK", "BF", "BR", "AR"};
    int col = -1;
    for (int c = 0; c < EQCOL_COUNT; ++c)
        if (column.CompareNoCase(columnCodes[c]) == 0)
            col = c;
    const bool total = column.CompareNoCase("TOT") == 0;
    if (col < 0 && !total)
        return false;
    const long long* row = nullptr;
    const CEquityChanges changes = ComputeEquityChanges(balances);
    // The free equity at the meeting's disposal, as the balance sheet shows it: the retained
    // earnings without the fair value reserve (2096), with what the equity result account holds
    // of earlier years, and the year's own result.
    long long disposable[EQCOL_COUNT] = {};
    if (what.CompareNoCase("FRITT") == 0) {
        disposable[EQCOL_RETAINED] = -Sum(balances, "=B2000..2079+B2090..2095+B2097..2098") + changes.earlierResult;
        disposable[EQCOL_RESULT] = changes.closing[EQCOL_RESULT];
        row = disposable;
    } else if (what.CompareNoCase("INGANG") == 0)
        row = changes.opening;
    else if (what.CompareNoCase("UTGANG") == 0)
        row = changes.closing;
    else
        for (const MovementCode& code : kCodes)
            if (what.CompareNoCase(code.code) == 0)
                row = changes.movement[code.kind];
    if (!row)
        return false;
    long long ore = 0;
    for (int c = 0; c < EQCOL_COUNT; ++c)
        if (total || c == col)
            ore += row[c];
    amount = CEquityChanges::Kronor(ore);
    return true;
}
