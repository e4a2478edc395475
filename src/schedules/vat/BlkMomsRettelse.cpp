/*
 * Compares two columns of amounts row by row, then totals each column and the differences.
 * Calculate ignores its arguments and recomputes everything on each call, the row differences
 * first because the totals read them. The remainder in 1650 comes last, being the total difference
 * in 1620 less the typed 1640.
 */
#include "schedules/vat/BlkMomsRettelse.h"

namespace {

// Columns 1 and 2 of boxes 05 to 48, the inputs of the schedule.
constexpr int kInputs[] = {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1120, 1130,
                           1150, 1160, 1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280, 1290, 1300,
                           1310, 1320, 1340, 1350, 1370, 1390, 1430, 1440, 1450, 1460, 1470, 1480,
                           1490, 1500, 1510, 1520, 1530, 1540, 1550, 1560, 1570, 1580, 1590, 1600};

} // namespace

CBlkMomsRettelse::CBlkMomsRettelse()
{
    SetTypeIndex(TYPE_VAT_CORRECTION);
    DeclareField({1000, F_TEXT, 50});
    for (int id : kInputs)
        DeclareField({id, F_NUM0, kVatAmountBound});
    DeclareAmounts({}, {1110, 1140, 1170, 1180, 1190, 1200, 1330, 1360, 1380, 1400, 1410, 1420, 1610, 1620, 1622,
                        1625, 1650});
    DeclareField({1630, F_DATE, 20991231});
    DeclareAmounts({1640}, {});
    DeclareField({1660, F_TEXT, 99999});
}

void CBlkMomsRettelse::Calculate(int /*group*/, int /*changedId*/)
{
    SetSum(1110, {1100, -1090});
    SetSum(1140, {1130, -1120});
    SetSum(1170, {1160, -1150});
    SetSum(1180, {1090, 1120, 1150});
    SetSum(1190, {1100, 1130, 1160});
    SetSum(1200, {1110, 1140, 1170});
    SetSum(1330, {1320, -1310});
    SetSum(1360, {1350, -1340});
    SetSum(1380, {1390, -1370});
    SetSum(1400, {1310, 1340, 1370});
    SetSum(1410, {1320, 1350, 1390});
    SetSum(1420, {1330, 1360, 1380});
    // Filed minus corrected, so that the column holds what is to pay (+) or get back (-).
    SetSum(1610, {1590, -1600});
    SetSum(1622, {1180, 1400, -1590});
    SetSum(1625, {1190, 1410, -1600});
    // Equals 1625 less 1622, reached through the row differences. If 1090 is 100 against 120 in
    // 1100, and 1590 is 30 against 40 in 1600, then 1200 is 20 and 1610 is -10, so 1620 is 10, the
    // same as 80 less 70.
    SetSum(1620, {1200, 1420, 1610});
    SetSum(1650, {1620, -1640});
}

void CBlkMomsRettelse::ClearAll()
{
    CBlkData2::ClearAll();
    for (int id : kInputs)
        N(id).SetEmpty();
    Empty({1630, 1640, 1660});
}
