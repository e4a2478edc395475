/*
 * Keeps a grid of equity amounts in step with the ledger and turns the members' contributions into
 * percentages. The constructor registers every cell in m_fields by a numeric id, and all later
 * work looks the cell up by that id. A change reaches Calculate, which fetches an opening balance
 * again when its account changed, reruns the table of sums when an amount in it changed, and
 * recomputes the shares when a contribution changed.
 */
#include "schedules/balances/Blk053.h"

#include "schedules/balances/EquitySums.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

using namespace balancefields;
using equity::FieldSum;

namespace {

// Runs parallel to kOpening: Calculate uses one index for both, so account field 1010 fills
// opening 1070.
constexpr int kAccounts[] = {1000, 1010, 1020, 1030, 1040};
constexpr int kOpening[] = {1060, 1070, 1080, 1090, 1100};
// The movement cells of the form; 1210, 1215 and 1220 have no cell and take no part.
constexpr int kMovements[] = {1120, 1125, 1130, 1140, 1145, 1160, 1170, 1180, 1190,
                              1195, 1230, 1235, 1250, 1255, 1260, 1265, 1270};
constexpr int kUnused[] = {1210, 1215, 1220};

// The order matters, because PutSums works from the top and 1340 adds the five targets 1290 to
// 1330. With 1060 = 100, 1120 = 20 and the rest empty, 1290 becomes 120, 1110 becomes 100, 1150
// becomes 20 and 1340 becomes 120.
const FieldSum kSums[] = {
    {1290, {1060, 1120, 1160, 1250}},
    {1300, {1070, 1125, 1170, 1255}},
    {1310, {1080, 1130, 1180, 1260}},
    {1320, {1090, 1140, 1190, 1230, 1265}},
    {1330, {1100, 1145, 1195, 1235, 1270}},
    {1110, {1060, 1070, 1080, 1090, 1100}},
    {1150, {1120, 1125, 1130, 1140, 1145}},
    {1200, {1160, 1170, 1180, 1190, 1195}},
    {1240, {1230, 1235}},
    {1280, {1250, 1255, 1260, 1265, 1270}},
    {1340, {1290, 1300, 1310, 1320, 1330}},
};

template <size_t N>
bool IsIn(int id, const int (&ids)[N])
{
    for (int candidate : ids)
        if (candidate == id)
            return true;
    return false;
}

} // namespace

CBlk053::CBlk053()
{
    SetTypeIndex(67);
    for (int id : kAccounts)
        m_fields.AddLong(this, id, 9999).SetValue(0);
    for (int id : kOpening)
        m_fields.AddAmount(this, id);
    for (int id : kMovements)
        m_fields.AddAmount(this, id);
    for (int id : kUnused)
        m_fields.AddAmount(this, id);
    for (const FieldSum& sum : kSums) {
        m_fields.AddAmount(this, sum.target);
        SetFieldEnabled(sum.target, false);
    }
    for (int i = 0; i < kMembers; ++i) {
        m_fields.AddText(this, 1350 + i, kBig);
        m_fields.AddAmount(this, 1380 + i);
        m_fields.AddAmount(this, 1400 + i);
    }
    for (int id : {1650, 1660}) {
        m_fields.AddAmount(this, id);
        SetFieldEnabled(id, false);
    }
}

const BlkGridDescriptor* CBlk053::GetGridDescriptor()
{
    m_grid[0] = {1350, 1409, 3, {1380, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

void CBlk053::OnFieldFocused(int id)
{
    if (IsIn(id, kAccounts))
        equity::TrackAccount(AccountOf(Long(id)));
}

void CBlk053::CalculateShares()
{
    CNum2 sum;
    for (int i = 0; i < kMembers; ++i)
        sum += Amount(1380 + i);
    Put(Amount(1650), sum);
    // The sum and each contribution are divided by the same 1e6, so the scale cancels in the
    // ratio: contributions of 300 and 100 give shares of 75 and 25.
    const double whole = sum.GetScaled() / 1e6;
    CNum2 shares;
    for (int i = 0; i < kMembers; ++i) {
        const CBlkNum2E& contribution = Amount(1380 + i);
        CBlkNum2E& share = Amount(1400 + i);
        if (contribution.IsEmpty()) {
            EmptyAmount(share);
        } else {
            // A zero sum has no finite share: the filled rows show the error state.
            share.AssignDouble(contribution.GetScaled() / 1e6 / whole * 100.0);
        }
        shares += share;
    }
    Put(Amount(1660), shares);
}

void CBlk053::Calculate(int group, int changedId)
{
    // Calculate(0, 0) stands for a full pass: all five openings are fetched again and the sums
    // rerun, whatever changed.
    const bool full = group == 0 && changedId == 0;
    bool sums = full || IsIn(changedId, kOpening) || IsIn(changedId, kMovements);
    for (size_t k = 0; k < std::size(kAccounts); ++k) {
        if (!full && changedId != kAccounts[k])
            continue;
        VerifyAccountField(kAccounts[k]);
        Put(Amount(kOpening[k]), GetAccountPrevYearBalance(AccountOf(Long(kAccounts[k]))));
        sums = true;
    }
    if (sums)
        equity::PutSums(m_fields, kSums);
    if (changedId >= 1380 && changedId < 1380 + kMembers)
        CalculateShares();
}

void CBlk053::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk053::ClearAll()
{
    CBlkData2::ClearAll();
    for (int id : kOpening)
        EmptyAmount(Amount(id));
    for (int id : kMovements)
        EmptyAmount(Amount(id));
    for (int id : {1110, 1150, 1200, 1240, 1280})
        EmptyAmount(Amount(id));
    // The full pass fetches the openings for the accounts the fields hold and rewrites all sums,
    // also the closing balances that are not emptied above.
    Calculate(0, 0);
}
