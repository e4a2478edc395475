#include "data/EquityChanges.h"

#include "data/BasEquity.h"
#include "data/DataHost.h"
#include "data/Konto.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// What an account is to the changes in equity, by its base account and the company form.
enum Group : int {
    G_SHARE_CAPITAL = 0, // share capital, member contributions
    G_REVALUATION,       // the revaluation reserve
    G_STATUTORY,         // the statutory reserve
    G_OTHER_RESTRICTED,  // the other restricted reserves
    G_FREE,              // the other free equity
    G_GROUP,             // group contributions
    G_CONTRIBUTION,      // shareholder contributions
    G_OWN_SHARES,        // own shares: bought or sold, no row of the table is theirs
    G_PREMIUM,           // share premium
    G_RESULT,            // the form's year's-result accounts
    G_OWNER,             // forms 3/4: an owner's equity
    G_WITHDRAWAL,        // forms 3/4: an owner's withdrawals
    G_DEPOSIT,           // forms 3/4: an owner's deposits
    G_EQUITY_COUNT,
    G_TRANSFER = G_EQUITY_COUNT, // the accounts that book the year's result to the equity
    G_PAYOUT,                    // cash and bank, and what is owed to the owners
    G_RESULT_ACCOUNTS,           // the other income-statement accounts
    G_ELSEWHERE,
    G_COUNT,
};

int CompanyForm() { return GetDataHost().GetCompanyFormCode(); }

Group GroupOf(int base, int form)
{
    switch (bas::EquityKindOf(base, form)) {
    case bas::EQK_SHARE_CAPITAL: return G_SHARE_CAPITAL;
    case bas::EQK_REVALUATION: return G_REVALUATION;
    case bas::EQK_STATUTORY: return G_STATUTORY;
    case bas::EQK_OTHER_RESTRICTED: return G_OTHER_RESTRICTED;
    case bas::EQK_FREE:
    case bas::EQK_FAIR_VALUE: return G_FREE;
    case bas::EQK_GROUP: return G_GROUP;
    case bas::EQK_CONTRIBUTION: return G_CONTRIBUTION;
    case bas::EQK_OWN_SHARES: return G_OWN_SHARES;
    case bas::EQK_PREMIUM: return G_PREMIUM;
    case bas::EQK_RESULT: return G_RESULT;
    case bas::EQK_OWNER_CAPITAL: return G_OWNER;
    case bas::EQK_OWNER_WITHDRAWAL: return G_WITHDRAWAL;
    case bas::EQK_OWNER_DEPOSIT: return G_DEPOSIT;
    case bas::EQK_NONE: break;
    }
    if (bas::IsYearResultTransferAccount(base))
        return G_TRANSFER;
    if (bas::IsPayoutAccount(base))
        return G_PAYOUT;
    if (bas::IsIncomeAccount(base))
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

// The "=" terms of the balance accounts (1000-2999) the test picks, of this year ("B") or the
// previous ("BF"), in runs of consecutive base accounts.
template <class Pick>
CString BalanceTerms(const char* set, Pick pick)
{
    CString terms = "=";
    bool any = false;
    for (int base = 1000; base <= 2999; ++base) {
        if (!bas::IsBalanceAccount(base) || !pick(base))
            continue;
        int last = base;
        while (last + 1 <= 2999 && pick(last + 1))
            ++last;
        CString term;
        if (last == base)
            term.Format("%s%s%d", any ? "+" : "", set, base);
        else
            term.Format("%s%s%d..%d", any ? "+" : "", set, base, last);
        terms += term;
        any = true;
        base = last;
    }
    return any ? terms : CString();
}

// A sum of the balance accounts the test picks, debit positive.
template <class Pick>
long long SumOf(CKontoBuf& balances, bool currentYear, Pick pick)
{
    const CString terms = BalanceTerms(currentYear ? "B" : "BF", pick);
    return terms.IsEmpty() ? 0 : Sum(balances, terms.GetString());
}

class CClassifier
{
public:
    CClassifier(CEquityChanges& changes, int form) : m_changes(changes), m_owners(bas::IsOwnersForm(form)),
                                                    m_company(!bas::IsKnownForm(form) || form == bas::kFormCompany)
    {
    }

    void Add(int kind, int column, long long amount) { m_changes.movement[kind][column] += amount; }

    // One voucher's rows, credit positive, by group.
    void Voucher(long long (&d)[G_COUNT])
    {
        // The booking of the year's result (8990-8999 against the equity) moves nothing: the year's
        // result column holds that result wherever it is booked. Against the result accounts it
        // cancels as before; against other equity it is taken out here.
        if (d[G_TRANSFER] != 0) {
            d[G_RESULT] += d[G_TRANSFER];
            d[G_TRANSFER] = 0;
            if (d[G_RESULT] != 0)
                for (int g = 0; g < G_EQUITY_COUNT && d[G_RESULT] != 0; ++g) {
                    if (g == G_RESULT || (d[g] > 0) == (d[G_RESULT] > 0) || d[g] == 0)
                        continue;
                    const long long t = std::min(std::llabs(d[g]), std::llabs(d[G_RESULT]));
                    const long long sign = d[G_RESULT] > 0 ? 1 : -1;
                    d[G_RESULT] -= sign * t;
                    d[g] += sign * t;
                }
        }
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
        // The meeting's disposition: what leaves the result account is retained earnings from
        // then on, also where it goes on at once as a dividend or to a fund. On an owners' form
        // the result closed into the owner's equity is the same move inside the equity.
        const int retained = m_owners ? G_OWNER : G_FREE;
        if (d[G_RESULT] != 0) {
            Add(EQMOVE_DISPOSITION, EQCOL_RESULT, d[G_RESULT]);
            Add(EQMOVE_DISPOSITION, EQCOL_RETAINED, -d[G_RESULT]);
            d[retained] += d[G_RESULT];
            d[G_RESULT] = 0;
        }
        long long external = 0;
        for (int g = 0; g < G_EQUITY_COUNT; ++g)
            external += d[g];
        if (m_owners && external != 0) {
            // What the owners' equity gave or took against anything outside it is what the owner
            // drew or put in: cash, a liability, the tax account.
            const int kind = external < 0 ? EQMOVE_WITHDRAWAL : EQMOVE_DEPOSIT;
            long long left = std::llabs(external);
            for (const int g : {G_WITHDRAWAL, G_DEPOSIT, G_OWNER, G_FREE, G_SHARE_CAPITAL, G_REVALUATION,
                                G_STATUTORY, G_OTHER_RESTRICTED, G_GROUP, G_CONTRIBUTION, G_PREMIUM}) {
                if (external < 0)
                    TakeOut(d, g, kind, left);
                else
                    TakeIn(d, g, kind, left);
            }
        } else if (external > 0) {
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
            // cash and bank or owed to them (the dividend owed, an owner's own account, a group
            // company's). Only a company pays one; own shares bought back are none.
            long long left = -external;
            long long payable = m_company ? std::max(0LL, d[G_PAYOUT]) : 0;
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
                                    G_FREE,          G_PREMIUM,   G_CONTRIBUTION,     G_GROUP,
                                    G_OWNER,         G_WITHDRAWAL, G_DEPOSIT};
        static const int sources[] = {G_FREE,      G_PREMIUM,          G_CONTRIBUTION, G_GROUP,
                                      G_STATUTORY, G_OTHER_RESTRICTED, G_REVALUATION,  G_SHARE_CAPITAL,
                                      G_OWNER,     G_WITHDRAWAL,       G_DEPOSIT};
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
    bool m_owners;
    bool m_company;
};

void ClassifyStore(CClassifier& classifier, const CTransHanterare& store,
                   const std::unordered_map<int, int>& baseOf, int form)
{
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* trans = store.GetTransactionAt(i);
        if (!trans)
            continue;
        long long d[G_COUNT] = {};
        for (int r = 0; r < trans->GetRowCount(); ++r) {
            const CTransRad* row = trans->GetRow(r);
            if (!row || row->GetRowKind() == ROWKIND_REMOVED)
                continue;
            auto base = baseOf.find(row->m_Account.GetValue());
            const int group = GroupOf(base == baseOf.end() ? 0 : base->second, form);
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
    {EQMOVE_WITHDRAWAL, "UTTAG"},
    {EQMOVE_DEPOSIT, "INSATTNING"},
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

int EquityResultBaseAccount() { return bas::FirstResultAccount(CompanyForm()); }

EquityResultLedger ReadEquityResultLedger()
{
    EquityResultLedger ledger;
    CKontoHanterare& chart = GetKontoHanterare();
    const int form = CompanyForm();
    const int first = bas::FirstResultAccount(form);
    // Öre, debit positive, per year.
    long long balance[2] = {}, income[2] = {}, transfer[2] = {}, statement[2] = {}, equity[2] = {}, firstEquity[2] = {};
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            continue;
        const int base = EffectiveBaseAccount(*account);
        if (!bas::IsBalanceAccount(base) && !bas::IsIncomeAccount(base))
            continue;
        const CNum2 balances[2] = {account->GetClosingBalance(), account->m_PrevYearBalance};
        const bool yearResult = bas::IsYearResultTransferAccount(BaseAccountNumber(account->m_Number)) ||
                                bas::IsYearResultTransferAccount(base);
        for (int y = 0; y < 2; ++y) {
            if (balances[y].IsError())
                continue;
            const long long amount = Ore(balances[y]);
            if (bas::IsBalanceAccount(base)) {
                balance[y] += amount;
                if (bas::IsResultAccountOf(base, form))
                    equity[y] += amount;
                if (base == first)
                    firstEquity[y] += amount;
            } else {
                income[y] += amount;
                (yearResult ? transfer : statement)[y] += amount;
            }
        }
    }
    // Last year's result that the opening balances lack. Vouchers balance, so what the opening
    // balances leave stays with the balance and result accounts all year. It is last year's
    // result only where it is exactly what last year's closing balances (the opening balances
    // the closing holds) leave, or last year's own result; any other difference is a ledger that
    // does not balance, and shows.
    long long prior[2] = {};
    const long long left = balance[0] + income[0];
    if (left != 0 && balance[0] != 0 && (left == balance[1] || left == -statement[1])) {
        prior[0] = left;
        // Last year's column lacks it too where its own records leave the same difference.
        if (balance[1] + income[1] == left)
            prior[1] = left;
    }
    for (int y = 0; y < 2; ++y) {
        // Booked through 8999: the year's-result accounts carry the result over to the equity.
        // Booked straight to the equity, as a file whose result accounts are left open has it:
        // the balance accounts balance among themselves (but for last year's result not
        // booked) while the result accounts still hold a result. A ledger that balances neither
        // way books nothing here, and whatever it lacks shows as a balance sheet that does not
        // balance.
        const bool straight = balance[y] - prior[y] == 0 && income[y] != 0;
        const long long booked = straight ? transfer[y] - income[y] : transfer[y];
        // Of what the result accounts hold, the booked result is there as far as they hold it;
        // a result booked straight to another equity account leaves them empty.
        const long long avail = -equity[y] - transfer[y];
        long long inResult = 0;
        if (straight && avail != 0)
            inResult = booked - transfer[y];
        const long long held = straight ? avail - inResult : -equity[y] - booked;
        ledger.balanceAccounts[y] = CEquityChanges::Kronor(balance[y]);
        ledger.resultAccounts[y] = CEquityChanges::Kronor(income[y]);
        ledger.yearResult[y] = CEquityChanges::Kronor(transfer[y]);
        ledger.statementResult[y] = CEquityChanges::Kronor(statement[y]);
        ledger.equityResult[y] = CEquityChanges::Kronor(equity[y]);
        ledger.firstEquityResult[y] = CEquityChanges::Kronor(firstEquity[y]);
        ledger.booked[y] = CEquityChanges::Kronor(booked);
        ledger.priorUnbooked[y] = CEquityChanges::Kronor(prior[y]);
        ledger.held[y] = CEquityChanges::Kronor(held);
        ledger.earlier[y] = CEquityChanges::Kronor(-equity[y] - booked + prior[y]);
    }
    return ledger;
}

CEquityChanges ComputeEquityChanges(CKontoBuf& balances)
{
    CEquityChanges changes;
    const int form = CompanyForm();
    // The columns as the balance sheet counts them, credit positive; the year's result column
    // is what the balance accounts other than the result accounts leave, so that a result not
    // booked counts.
    const auto columnOf = [form](int base) {
        return bas::IsEquityAccount(base) ? ColumnOf(GroupOf(base, form)) : -1;
    };
    for (int c = 0; c < EQCOL_COUNT; ++c) {
        const auto pick = [&](int base) {
            if (c == EQCOL_RESULT)
                return !bas::IsResultAccountOf(base, form);
            return columnOf(base) == c;
        };
        const long long sign = c == EQCOL_RESULT ? 1 : -1;
        changes.closing[c] = sign * SumOf(balances, true, pick);
        changes.opening[c] = sign * SumOf(balances, false, pick);
    }
    // What the result accounts still hold of an earlier year's result, and last year's result
    // the opening balances lack, are retained earnings, as the balance sheet shows them: the
    // result column ends each year with that year's own result.
    const EquityResultLedger ledger = ReadEquityResultLedger();
    const long long earlierNow = Ore(ledger.earlier[0]);
    changes.earlierResult = earlierNow;
    const long long earlierBefore = Ore(ledger.earlier[1]);
    changes.closing[EQCOL_RESULT] -= earlierNow;
    changes.closing[EQCOL_RETAINED] += earlierNow;
    changes.opening[EQCOL_RESULT] -= earlierBefore;
    changes.opening[EQCOL_RETAINED] += earlierBefore;
    // The year's result: the income statement's accounts but the ones that book it.
    CString resultTerms;
    resultTerms.Format("=B%d..%d", bas::kFirstIncomeAccount, bas::kFirstResultTransferAccount - 1);
    changes.movement[EQMOVE_RESULT][EQCOL_RESULT] = -Sum(balances, resultTerms.GetString());

    CKontoHanterare& chart = GetKontoHanterare();
    std::unordered_map<int, int> baseOf;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        if (const CKonto* account = chart.GetAccountAt(i))
            baseOf[account->m_Number] = EffectiveBaseAccount(*account);

    CClassifier classifier(changes, form);
    CTransHanterare& vouchers = GetVoucherStore();
    ClassifyStore(classifier, GetClosingTransStore(), baseOf, form);
    if (vouchers.GetCount() > 0) {
        ClassifyStore(classifier, vouchers, baseOf, form);
    } else {
        // Without the bookkeeping's vouchers the book balances tell what they can: their change
        // over the year, credit positive, by group.
        long long change[G_COUNT] = {};
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            const CKonto* account = chart.GetAccountAt(i);
            if (!account)
                continue;
            const int group = GroupOf(EffectiveBaseAccount(*account), form);
            change[group] += Ore(account->m_PrevYearBalance) - Ore(account->m_BookBalance);
        }
        if (change[G_CONTRIBUTION] > 0)
            classifier.Add(EQMOVE_CONTRIBUTION, EQCOL_RETAINED, change[G_CONTRIBUTION]);
        if (change[G_SHARE_CAPITAL] > 0) {
            // Share capital that grew by exactly what the retained earnings fell, beyond last
            // year's result carried to them and what is told above, came from them: a bonus
            // issue. Otherwise it was paid in, with the premium.
            const long long grown = change[G_SHARE_CAPITAL];
            long long retainedRest = changes.closing[EQCOL_RETAINED] - changes.opening[EQCOL_RETAINED];
            long long resultRest = changes.closing[EQCOL_RESULT] - changes.opening[EQCOL_RESULT];
            for (int kind = 0; kind < EQMOVE_COUNT; ++kind) {
                retainedRest -= changes.movement[kind][EQCOL_RETAINED];
                resultRest -= changes.movement[kind][EQCOL_RESULT];
            }
            if (change[G_PREMIUM] <= 0 && retainedRest + resultRest == -grown) {
                classifier.Add(EQMOVE_BONUS_ISSUE, EQCOL_SHARE_CAPITAL, grown);
                classifier.Add(EQMOVE_BONUS_ISSUE, EQCOL_RETAINED, -grown);
            } else {
                classifier.Add(EQMOVE_NEW_ISSUE, EQCOL_SHARE_CAPITAL, grown);
                if (change[G_PREMIUM] > 0)
                    classifier.Add(EQMOVE_NEW_ISSUE, EQCOL_RETAINED, change[G_PREMIUM]);
            }
        }
        if (change[G_WITHDRAWAL] < 0)
            classifier.Add(EQMOVE_WITHDRAWAL, EQCOL_RETAINED, change[G_WITHDRAWAL]);
        if (change[G_DEPOSIT] > 0)
            classifier.Add(EQMOVE_DEPOSIT, EQCOL_RETAINED, change[G_DEPOSIT]);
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

namespace {

// The changes a report's calculation reads, worked out at its first placeholder: every other
// placeholder of the calculation reads the same balances (the same fill of the buffer) of the
// same closing, and the changes read every transaction of it.
const CEquityChanges& EquityChangesOfCalculation(CKontoBuf& balances)
{
    struct Kept
    {
        bool valid = false;
        uint64_t fill = 0;
        int form = 0;
        int closingTransactions = 0;
        int vouchers = 0;
        CEquityChanges changes;
    };
    static Kept kept;
    if (!balances.IsFilled())
        balances.Fill();
    const int form = CompanyForm();
    const int closingTransactions = GetClosingTransStore().GetCount();
    const int vouchers = GetVoucherStore().GetCount();
    if (!kept.valid || kept.fill != balances.GetFillSerial() || kept.form != form ||
        kept.closingTransactions != closingTransactions || kept.vouchers != vouchers) {
        kept.valid = false;
        kept.changes = ComputeEquityChanges(balances);
        kept.fill = balances.GetFillSerial();
        kept.form = form;
        kept.closingTransactions = closingTransactions;
        kept.vouchers = vouchers;
        kept.valid = true;
    }
    return kept.changes;
}

} // namespace

bool EquityChangesIsMovement(const char* key)
{
    if (!key || CString(key).Left(4).CompareNoCase("EKR:") != 0)
        return false;
    const CString text(key + 4);
    const int colon = text.Find(':');
    const CString what = colon < 0 ? text : text.Left(colon);
    for (const MovementCode& code : kCodes)
        if (what.CompareNoCase(code.code) == 0)
            return true;
    return false;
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
    const CEquityChanges& changes = EquityChangesOfCalculation(balances);
    // The free equity at the meeting's disposal, as the balance sheet shows it: the retained
    // earnings without the fair value reserve (a non-profit: its own capital), with what the
    // result accounts hold of earlier years, and the year's own result.
    long long disposable[EQCOL_COUNT] = {};
    if (what.CompareNoCase("FRITT") == 0) {
        const int form = CompanyForm();
        disposable[EQCOL_RETAINED] =
            -SumOf(balances, true, [form](int base) { return bas::IsDisposableEquity(base, form); }) +
            changes.earlierResult;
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
