/*
 * Reads opening balances and account summaries from the ledger and adds them up through two tables
 * of sums. Changing a component's account fetches its opening balance and copies the account to
 * the matching summary row, so this must happen before the summary is read. The summary is renewed
 * on every calculation, but the closing balances only when an opening balance, a movement or a
 * component account has changed.
 */
#include "schedules/balances/Blk051.h"

#include "schedules/balances/EquitySums.h"

using namespace balancefields;
using equity::FieldSum;

namespace {

constexpr int kComponentAccounts[] = {1000, 1010, 1020, 1030, 1040};
// The summary account of the fund that each component's account goes to.
constexpr int kSummaryOfComponent[] = {1380, 1410, 1440, 1470, 1530};
constexpr int kSummaryAccounts[] = {1380, 1410, 1440, 1470, 1530, 1560, 1590, 1620, 1650};
constexpr int kTrackedAccounts[] = {1000, 1010, 1020, 1030, 1040, 1380, 1410, 1440, 1470, 1530, 1560, 1590, 1620};
constexpr int kMovementIds[] = {1100, 1110, 1120, 1130, 1140, 1150, 1160, 1170, 1180, 1190, 1200,
                                1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280, 1290, 1300, 1310, 1320};

const FieldSum kClosing[] = {
    {1330, {1050, 1100, 1110, 1130, 1150}},
    {1340, {1060, 1140, 1160, 1280}},
    {1350, {1070, 1170, 1200, 1220, 1290}},
    {1360, {1080, 1180, 1240, 1300}},
    {1370, {1090, 1190, 1210, 1230, 1250, 1260, 1270, 1310, 1320}},
};
// In each summary row the account id plus 10 is this year's balance and plus 20 last year's. The
// last two entries add earlier sums and must stay below them.
const FieldSum kSummarySums[] = {
    {1510, {1390, 1420, 1450, 1480}},
    {1520, {1400, 1430, 1460, 1490}},
    {1690, {1540, 1570, 1600, 1630, 1660}},
    {1700, {1550, 1580, 1610, 1640, 1670}},
    {1720, {1510, 1690}},
    {1730, {1520, 1700}},
};

bool IsMovement(int id)
{
    // The opening balances 1050 to 1090 count as movements too, since they are part of the closing
    // sums. 1120 is left out because no closing sum uses it.
    return id >= 1050 && id <= 1320 && id % 10 == 0 && id != 1120;
}

} // namespace

CBlk051::CBlk051()
{
    SetTypeIndex(65);
    for (int id : kComponentAccounts)
        m_fields.AddLong(this, id, 9999);
    for (int k = 0; k < 5; ++k)
        m_fields.AddAmount(this, 1050 + 10 * k);
    for (int id : kMovementIds)
        m_fields.AddAmount(this, id);
    for (const FieldSum& sum : kClosing) {
        m_fields.AddAmount(this, sum.target);
        SetFieldEnabled(sum.target, false);
    }
    for (int id : kSummaryAccounts) {
        m_fields.AddLong(this, id, 9999);
        m_fields.AddAmount(this, id + 10);
        m_fields.AddAmount(this, id + 20);
    }
    for (int id : {1650, 1660, 1670})
        SetFieldEnabled(id, false);
    for (const FieldSum& sum : kSummarySums) {
        m_fields.AddAmount(this, sum.target);
        SetFieldEnabled(sum.target, false);
    }
    for (int id : kComponentAccounts)
        Long(id).SetValue(0);
    for (int id : kSummaryAccounts)
        Long(id).SetValue(0);
}

void CBlk051::OnFieldFocused(int id)
{
    for (int tracked : kTrackedAccounts)
        if (tracked == id)
            equity::TrackAccount(AccountOf(Long(id)));
}

void CBlk051::CalculateOpening(int component)
{
    const int accountId = kComponentAccounts[component];
    VerifyAccountField(accountId);
    // Component 2 has its account in 1020 and its opening balance in 1070. The account is read
    // after the verification, which may have changed it.
    Put(Amount(1050 + 10 * component), GetAccountPrevYearBalance(AccountOf(Long(accountId))));
}

void CBlk051::CalculateSummary()
{
    for (int id : kSummaryAccounts) {
        VerifyAccountField(id);
        const int account = AccountOf(Long(id));
        // Runs for every summary row on each calculation, so an amount typed over a balance is
        // replaced at the next change of any field.
        Put(Amount(id + 10), GetAccountBalance(account));
        Put(Amount(id + 20), GetAccountPrevYearBalance(account));
    }
    equity::PutSums(m_fields, kSummarySums);
}

void CBlk051::Calculate(int group, int changedId)
{
    bool movement = IsMovement(changedId);
    if (group == 0 && changedId == 0) {
        for (int k = 0; k < 5; ++k)
            CalculateOpening(k);
        movement = true;
    }
    for (int k = 0; k < 5; ++k) {
        if (changedId != kComponentAccounts[k])
            continue;
        CalculateOpening(k);
        CBlkLongE& summary = Long(kSummaryOfComponent[k]);
        // Copied after CalculateOpening has verified the account and before CalculateSummary looks
        // up its balances. A full calculation does not copy, so a summary account chosen
        // separately is kept.
        summary = Long(changedId);
        movement = true;
    }
    CalculateSummary();
    if (!movement)
        return;
    equity::PutSums(m_fields, kClosing);
}

void CBlk051::ClearAll()
{
    CBlkData2::ClearAll();
    Calculate(0, 0);
}
