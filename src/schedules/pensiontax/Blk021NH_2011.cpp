#include "schedules/pensiontax/Blk021NH_2011.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "values/StrFormat.h"

CBlk021NH_2011::CBlk021NH_2011()
{
    // 1530, 1531, 1540 and 1541 are account fields too but are not listed, being copies that
    // RefreshLiabilityAccount makes from 1260.
    SetAccountFields({1250, 1260, 1280, 1290});
    SetTypeIndex(TYPE_021NH_2011);
    DeclareFields({
        {1000, F_TEXT}, {1010, F_TEXT}, {1020, F_NUM0}, {1030, F_NUM0}, {1040, F_NUM0}, {1048, F_NUM0},
        {1050, F_NUM0}, {1055, F_NUM0}, {1060, F_NUM0}, {1065, F_NUM0}, {1070, F_NUM0}, {1080, F_NUM0},
        {1090, F_NUM0}, {1100, F_NUM0}, {1110, F_NUM0}, {1120, F_DATE}, {1130, F_NUM0}, {1140, F_NUM2},
        {1150, F_NUM2}, {1170, F_NUM0}, {1160, F_DATE}, {1180, F_NUM0}, {1185, F_NUM0}, {1190, F_NUM0},
        {1200, F_NUM0}, {1230, F_NUM2}, {1240, F_NUM0}, {1210, F_NUM0}, {1220, F_NUM0}, {1250, F_ACCOUNT},
        {1260, F_ACCOUNT}, {1270, F_NUM0}, {1280, F_ACCOUNT}, {1290, F_ACCOUNT}, {1300, F_NUM0},
        {1310, F_NUM0}, {1305, F_NUM0}, {1320, F_NUM0}, {1321, F_NUM0}, {1530, F_ACCOUNT}, {1531, F_ACCOUNT},
        {1500, F_NUM0}, {1505, F_NUM0}, {1510, F_NUM0}, {1540, F_ACCOUNT}, {1541, F_ACCOUNT}, {1520, F_NUM0},
        {2000, F_TEXT}, {2010, F_TEXT}, {2020, F_DATE}, {2030, F_ACCOUNT}, {2040, F_TEXT}, {2050, F_TEXT},
        {2060, F_TEXT}, {2070, F_NUM0}, {2080, F_TEXT}, {2090, F_NUM0}, {2100, F_ACCOUNT},
        {1325, F_INT}, {1330, F_NUM0}, {1340, F_INT}, {1350, F_INT}, {1360, F_NUM2}, {1370, F_NUM0},
        {1380, F_NUM0}, {1390, F_NUM3}, {1400, F_NUM0}, {1410, F_NUM0}, {1420, F_NUM3}, {1430, F_NUM0},
        {1440, F_NUM0}, {1460, F_NUM0}, {1470, F_NUM0}, {1480, F_NUM0},
    });
    if (GetCurrentReadLevel() < 0) {
        PresetAccount(1250, 7533);
        PresetAccount(1260, 2514);
        PresetAccount(1280, 7532);
        PresetAccount(1290, 2943);
    }
}

void CBlk021NH_2011::InitNew()
{
    CBlkData2::InitNew();
    ApplyCalendarYear();
    SyncPage2Header();
}

void CBlk021NH_2011::InitFromClosingData()
{
    SetupPeriods();
    // Must come before ApplyCalendarYear, whose Calculate subtracts 1305 from 1310. SetupPeriods
    // is called separately above because ApplyCalendarYear returns early for a valid period that
    // is no calendar year.
    TakePreviousDeclarationItem();
    ApplyCalendarYear();
    RefreshLiabilityAccount();
}

int CBlk021NH_2011::OnButton(int controlId)
{
    if (!MayChangeByButton(controlId))
        return 0;
    if (controlId == 990)
        TransferForaValues();
    return 1;
}

void CBlk021NH_2011::AfterRead(int flag)
{
    CPensionTaxSchedule::AfterRead(flag);
    CopyLong(1531, 1530);
    CopyLong(1541, 1540);
    const int level = GetCurrentReadLevel();
    // Data read at levels 0 to 132 gets its rates looked up again; from 133 on the stored rates
    // stand.
    if (level >= 0 && level < 133)
        SetupPeriods();
}

void CBlk021NH_2011::SetupPeriods()
{
    const int y = CalendarRateYear([this] { ClearPeriodFields(); });
    if (y == 0)
        return;
    Set(1140, Rate(K_LONESKATTAVKASTNING, y));
    Set(1230, Rate(K_LONESKATT, y));
    SetDate(1120, Start());
    SetInt(1325, y);
    const CString text = StrFormat("%D - %D", CPDate(y, 1, 1), CPDate(y, 12, 31));
    SetText(1000, text);
    SetText(1010, text);
    SetInt(1350, 12);
    Set(1360, Rate(K_LONESKATTTGL, y));
    // 1390 and 1420 are declared with three decimals, unlike the other rates, so they go through
    // Rate3.
    Set(1390, Rate3(K_LONESKATTSPP, y));
    Set(1420, Rate3(K_LONESKATTSPPBAS, y));
}

void CBlk021NH_2011::ClearPeriodFields()
{
    Clear({1140, 1230, 1120, 1325, 1350, 1360, 1390, 1420});
}

void CBlk021NH_2011::UpdateYearFactor()
{
    if (DatesMissingOrInverted()) {
        Clear(1150);
        return;
    }
    // A period across two years keeps the 1150 it had; missing or inverted dates have already
    // cleared it above.
    if (Start().GetYear() != End().GetYear())
        return;
    // Both dates lie in one year here, so a start in March or later cannot take in 29 February. A
    // start on 1 January 2012 gives 366, and 183 days then make 1150 = 42.50.
    const int yearDays = Start().GetMonth() <= 2 && Start().IsLeapYear() ? 366 : 365;
    SetCutHundredths(1150, static_cast<double>(DaysTo(Dt(1160))) / yearDays * 85.0);
}

void CBlk021NH_2011::ApplyCalendarYear()
{
    if (!IsCalendarYear() && !DatesMissingOrInverted())
        return;
    SetupPeriods();
    UpdateYearFactor();
    Calculate(0, 0);
}

void CBlk021NH_2011::TakePreviousDeclarationItem()
{
    // 117 is the code of the 2010-rules schedule; its declaration item becomes the amount in 1305.
    TakeDeclarationItemOf(117, 1305);
}

void CBlk021NH_2011::RefreshLiabilityAccount()
{
    CopyLong(1530, 1260);
    CopyLong(1540, 1260);
    CopyLong(1531, 1530);
    CopyLong(1541, 1540);
    // With no account chosen there is no balance to look up, so 1500 is emptied and not set to
    // zero.
    if (Account(1260) == 0)
        SetEmpty(1500);
    else
        SetTurnedPrevYearBalance(1500, 1260);
}

void CBlk021NH_2011::Calculate(int /*group*/, int changedId)
{
    VerifyAccounts(changedId);
    // The handling of the edited field comes first, since 1150 feeds 1170 below and 1260 decides
    // which balance enters 1520.
    if (changedId == 1260)
        RefreshLiabilityAccount();
    else if (changedId == 1160)
        UpdateYearFactor();
    // Page 2.
    SetCut(1370, D(1340) * D(1350) * D(1360));
    SetCut(1400, D(1380) * D(1390) / 100.0);
    SetCut(1430, D(1410) * D(1420) / 100.0);
    Set(1460, Sum({1330, -1370, -1400, -1430, 1440}));
    Set(1480, Sum({1470, 1460}));
    Set(1050, N(1480));
    // 1470 enters 1050 through 1480 and is taken out again here. With 1460 = 500 and 1470 = 200,
    // 1050 is 700 and 1055 is -200: 1210 gains 700, 1220 loses 200 and 1200 gains 500.
    Set(1055, CNum0::Negated(N(1470)));
    SetCut(1170, D(1130) * D(1140) * D(1150) * 0.0001);
    Set(1200, Sum({1020, 1030, 1040, 1048, 1050, 1060, 1070, 1080, 1090, 1100, 1110, -1170, 1180, -1190, 1055,
                   1065, 1185}));
    // 1210 and 1220 share out the terms of 1200 without overlap. A new term belongs in 1200 and in
    // exactly one of the parts, or the parts no longer add up to the whole.
    Set(1210, Sum({1020, 1048, 1050, 1060, 1070, 1080, 1090, 1100, 1110, -1170, 1180, -1190}));
    Set(1220, Sum({1030, 1040, 1055, 1065, 1185}));
    SetCut(1240, D(1200) * D(1230) / 100.0);
    NotBelowZero(1240);
    SetCut(1270, D(1210) * D(1230) / 100.0);
    NotBelowZero(1270);
    // Worked out from 1220 itself and not floored, so it can be negative: 1220 = -200 at 25
    // percent gives -50.
    SetCut(1300, D(1220) * D(1230) / 100.0);
    Set(1310, N(1300));
    Set(1320, Sum({1310, -1305}));
    // A negative result moves to 1321 with its sign turned: 1310 = 300 and 1305 = 500 give 1321 =
    // 200 and an empty 1320. Zero stays in 1320.
    if (N(1320) < CNum0(0.0)) {
        Set(1321, CNum0::Negated(N(1320)));
        SetEmpty(1320);
    } else {
        SetEmpty(1321);
    }
    SetTurnedPrevYearBalance(1500, 1260);
    Set(1510, N(1270));
    Set(1520, Sum({1500, 1510, 1505}));
    if (CTaxComputationDelivery* tax = TaxComputation())
        tax->SetPensionTaxAmount(TYPE_021NH_2011, N(1510), true);
}

void CBlk021NH_2011::TransferForaValues()
{
    // A schedule without a collection of its own reads from the program's current one.
    const CBlkCollection& collection = m_pCollection ? *m_pCollection : GetScheduleCollection();
    const VariantPresence calendar = CheckScheduleVariantPresence(TYPE_FORA_NH_2011, TYPE_FORA_NH_2010, &collection);
    auto read = [&](int type, int id) { return ReadScheduleAmount(type, id, &collection); };
    if (calendar.onlyA) {
        constexpr int t = TYPE_FORA_NH_2011;
        // Leaves before anything is cleared, so the present lines survive when there is no
        // instance to read.
        if (!collection.GetBlockInstance(t, 0))
            return;
        // Cleared first because the answers below decide which lines are set: a yes at 1005 leaves
        // 1030 empty, and a yes at 3005 leaves 1040 empty.
        Clear({1020, 1030, 1040});
        CNum0 line1;
        if (ReadScheduleYesNo(t, 1005, &collection)) {
            line1 = CNum0(0.0);
            for (int id : {1550, 1560, 1570, 1610, 1620, 1630, 1640})
                CNum::Add(line1, read(t, id), line1);
        } else {
            line1 = read(t, 1770);
            CNum0 line2;
            CNum::Subtract(read(t, 1940), read(t, 1960), line2);
            Set(1030, line2);
        }
        // The second page goes to its own line on a no, but is added to the first line on a yes:
        // 1000 from page 1 and 300 from page 2 give 1020 = 1300.
        if (!ReadScheduleYesNo(t, 3005, &collection)) {
            Set(1040, read(t, 3720));
        } else {
            CNum0 page2(0.0);
            for (int id : {3540, 3550, 3560, 3600, 3610, 3620, 3630})
                CNum::Add(page2, read(t, id), page2);
            CNum::Add(line1, page2, line1);
        }
        // Stored last, since the second answer may still have added to line1.
        Set(1020, line1);
    } else if (calendar.singleB) {
        constexpr int t = TYPE_FORA_NH_2010;
        if (!collection.GetBlockInstance(t, 0))
            return;
        Set(1020, read(t, 1450));
        CNum0 line2;
        CNum::Subtract(read(t, 1702), read(t, 1704), line2);
        Set(1030, line2);
        Set(1040, read(t, 4190));
    } else {
        // With neither calendar variant usable the user is told why, and the three lines keep
        // their amounts.
        ShowForaProblem({TYPE_FORA_NH_2011, TYPE_FORA_NH_2010}, {TYPE_FORA_NB_2011, TYPE_FORA_NB_2010},
                        IDS_PT_FORA_BROKEN_YEAR);
    }
    Calculate(0, 0);
}

int CBlk021NH_2011::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    // Compares 1520, which holds 1500 and 1505 besides the year's tax, whereas the second pair
    // compares the tax in 1300 alone.
    AddTransaction(count, out, 1260, 1250, 1520);
    AddTransaction(count, out, 1290, 1280, 1300);
    return count;
}

void CBlk021NH_2011::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    ExportBase(1210, count, codes, amounts);
}

void CBlk021NH_2011::SyncPage2Header()
{
    CopyHeader({2000, 2010, 2020, 2030, 2040, 2050, 2080, 2060, 2100}, 1);
}

void CBlk021NH_2011::AddClosingChecks(CCheckList* checks)
{
    AddChecks2011(checks);
}

void CBlk021NH_2011::ClearAll()
{
    CBlkData2::ClearAll();
    CarryNegative(1190, 1200);
    // Has to run before the loop, which empties 1310. The amount then waits in 1305 to be
    // subtracted by the next calculation.
    Set(1305, N(1310));
    static const int kKept[] = {1190, 1305, 1250, 1260, 1280, 1290, 1530, 1531, 1540, 1541, 1500, 1510, 1520};
    for (int id : GetFieldMap().Keys()) {
        if (id < 1000 || id >= 30000)
            continue;
        bool kept = false;
        for (int k : kKept)
            kept = kept || k == id;
        if (!kept)
            Clear(id);
    }
}
