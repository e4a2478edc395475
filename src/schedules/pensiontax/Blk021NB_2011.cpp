/*
 * Calculates the base and tax in one fixed pass: the premiums of page 2 and the ITP base of page 3
 * come first, then page 1 takes them over, splits them and prices them. Calculate only multiplies
 * the rates it finds in the fields, so SetupPeriods and UpdateYearFactor have to run before it
 * whenever the dates are new. The result leaves through PassTaxToTaxComputation at the end of each
 * calculation, and through the ledger comparison and the tax-field export when those are asked
 * for.
 */
#include "schedules/pensiontax/Blk021NB_2011.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "values/StrUtil.h"

namespace {

// The wage-sum rows of page 2: sum, rate and premium of period 1, period 2 and the accrual.
struct PremiumRow
{
    int sum, rate, premium;
};
// The table drives both the declaration of the fields and the premium formula. A row added here is
// declared and priced, but its premium reaches no total until the sums for 3610 or 3650 in
// Calculate name it.
constexpr PremiumRow kPremiumRows[] = {
    {3130, 3150, 3170}, {3190, 3210, 3230}, {3250, 3310, 3370}, {3270, 3330, 3390}, {3290, 3350, 3410},
    {3440, 3450, 3460}, {3470, 3480, 3490}, {3500, 3530, 3560}, {3510, 3540, 3570}, {3520, 3550, 3590},
    {3140, 3160, 3180}, {3200, 3220, 3240}, {3260, 3320, 3380}, {3280, 3340, 3400}, {3300, 3360, 3420},
};

} // namespace

CBlk021NB_2011::CBlk021NB_2011()
{
    // 1400, 1401, 1410 and 1411 are account fields too but are not listed, because
    // RefreshLiabilityAccount fills them as copies of 1290.
    SetAccountFields({1280, 1290, 1310, 1320});
    SetTypeIndex(TYPE_021NB_2011);
    DeclareFields({
        {1000, F_TEXT}, {1010, F_TEXT}, {1020, F_NUM0}, {1030, F_NUM0}, {1040, F_NUM0}, {1050, F_NUM0},
        {1060, F_NUM0}, {1065, F_NUM0}, {1070, F_NUM0}, {1080, F_NUM0}, {1090, F_NUM0}, {1100, F_NUM0},
        {1110, F_NUM0}, {1120, F_NUM0}, {1130, F_NUM0}, {1140, F_DATE}, {1150, F_NUM0}, {1160, F_NUM2},
        {1170, F_NUM2}, {1180, F_DATE}, {1190, F_NUM0}, {1200, F_NUM0}, {1210, F_NUM0}, {1220, F_NUM0},
        {1230, F_NUM0}, {1240, F_NUM0}, {1250, F_NUM0}, {1260, F_NUM2}, {1270, F_NUM0}, {1280, F_ACCOUNT},
        {1290, F_ACCOUNT}, {1300, F_NUM0}, {1310, F_ACCOUNT}, {1320, F_ACCOUNT}, {1330, F_NUM0},
        {1340, F_NUM0}, {1350, F_NUM0}, {1360, F_NUM0}, {1361, F_NUM0}, {1370, F_NUM0}, {1375, F_NUM0},
        {1380, F_NUM0}, {1390, F_NUM0}, {1400, F_ACCOUNT}, {1401, F_ACCOUNT}, {1410, F_ACCOUNT},
        {1411, F_ACCOUNT},
        {3000, F_TEXT}, {3010, F_TEXT}, {3020, F_DATE}, {3030, F_INT}, {3040, F_TEXT}, {3050, F_TEXT},
        {3060, F_NUM2}, {3070, F_TEXT}, {3080, F_NUM2}, {3090, F_TEXT}, {3100, F_LONG},
        {3110, F_TEXT}, {3120, F_TEXT}, {3430, F_TEXT}, {3580, F_NUM0}, {3600, F_TEXT}, {3610, F_NUM0},
        {3620, F_NUM0}, {3630, F_TEXT}, {3640, F_NUM0}, {3645, F_YESNO}, {4000, F_TEXT200}, {3650, F_NUM0},
        {5000, F_TEXT}, {5010, F_TEXT}, {5020, F_DATE}, {5030, F_INT}, {5040, F_TEXT}, {5050, F_TEXT},
        {5060, F_NUM2}, {5070, F_TEXT}, {5080, F_NUM2}, {5090, F_TEXT}, {5100, F_LONG},
        {5110, F_TEXT}, {5120, F_NUM0}, {5130, F_TEXT}, {5140, F_INT}, {5150, F_INT}, {5160, F_NUM2},
        {5170, F_NUM0}, {5180, F_NUM0}, {5190, F_NUM3}, {5200, F_NUM0}, {5210, F_NUM0}, {5220, F_NUM3},
        {5230, F_NUM0}, {5240, F_NUM0}, {5250, F_TEXT}, {5260, F_INT}, {5270, F_INT}, {5280, F_NUM2},
        {5290, F_NUM0}, {5300, F_NUM0}, {5310, F_NUM3}, {5320, F_NUM0}, {5330, F_NUM0}, {5340, F_NUM3},
        {5350, F_NUM0}, {5360, F_NUM0}, {5370, F_NUM0}, {5380, F_NUM0}, {5390, F_NUM0},
    });
    for (const PremiumRow& row : kPremiumRows) {
        DeclareField(row.sum, F_NUM0);
        DeclareField(row.rate, F_NUM2);
        DeclareField(row.premium, F_NUM0);
    }
    // The presets apply only at a negative read level; AfterRead and OnLoaded take levels from 0
    // up as those of a stored file, whose own accounts must not be replaced.
    if (GetCurrentReadLevel() < 0) {
        PresetAccount(1280, 7533);
        PresetAccount(1290, 2514);
        PresetAccount(1310, 7532);
        PresetAccount(1320, 2943);
    }
}

void CBlk021NB_2011::InitNew()
{
    CBlkData2::InitNew();
    SetupPeriods();
    UpdateYearFactor();
    Calculate(0, 0);
    SyncPageHeaders();
}

// The previous declaration item must be in 1340 before Calculate, which subtracts it from 1350 to
// get 1360.
void CBlk021NB_2011::InitFromClosingData()
{
    SetupPeriods();
    TakePreviousDeclarationItem();
    SetupPeriods();
    UpdateYearFactor();
    Calculate(0, 0);
    RefreshLiabilityAccount();
}

int CBlk021NB_2011::OnButton(int controlId)
{
    // A refused change returns 0 and touches nothing; otherwise the answer is 1, also for a
    // control other than 990.
    if (!MayChangeByButton(controlId))
        return 0;
    if (controlId == 990)
        TransferForaValues();
    return 1;
}

void CBlk021NB_2011::AfterRead(int flag)
{
    CPensionTaxSchedule::AfterRead(flag);
    CopyLong(1401, 1400);
    CopyLong(1411, 1410);
    const int level = GetCurrentReadLevel();
    // Files below level 133 get their texts, rates and month counts anew; later files keep the
    // stored ones. OnLoaded tests the same limit, so the two belong together.
    if (level >= 0 && level < 133)
        SetupPeriods();
}

void CBlk021NB_2011::OnLoaded()
{
    const int level = GetCurrentReadLevel();
    if (level >= 0 && level < 133)
        SetupPeriods();
}

void CBlk021NB_2011::SetupPeriods()
{
    // A locked closing keeps its stored rates and texts, even when the dates are missing.
    if (IsLocked())
        return;
    if (DatesMissingOrInverted()) {
        ClearPeriodFields();
        return;
    }
    const CPDate& start = Start();
    const CPDate& end = End();
    const int y1 = start.GetYear();
    const int y2 = end.GetYear();
    const CString whole = JoinPeriodText(DateText(start), DateText(end));
    // 1000 runs to FiscalYearEnd() but 1010 to End(), so the two texts can differ. 3110 follows
    // the first, while 3600, 3630 and 5110 follow the second.
    SetText(1000, JoinPeriodText(DateText(start), DateText(FiscalYearEnd())));
    SetText(1010, whole);
    Set(1160, Rate(K_LONESKATTAVKASTNING, y1));
    Set(1260, Rate(K_LONESKATT, y1));
    SetDate(1140, start);
    SetText(3110, S(1000));
    for (int id : {3600, 3630, 5110})
        SetText(id, whole);
    SetPartTexts(3120, 5130, 3430, 5250);
    const int under[] = {3150, 3450, 3160};
    const int over[] = {3210, 3480, 3220};
    const int exemption[] = {3310, 3530, 3320};
    const int painters[] = {3350, 3550, 3360};
    // Index 0 is period 1 with the rates of the start year; index 1 is period 2 and index 2 the
    // accrual, both with the rates of the end year.
    for (int i = 0; i < 3; ++i) {
        const int year = i == 0 ? y1 : y2;
        Set(under[i], Rate(K_AVTALSPENSIONUNDER, year));
        Set(over[i], Rate(K_AVTALSPENSIONOVER, year));
        Set(exemption[i], Rate(K_AVTALSPENSIONPREMIEBEF, year));
        Set(painters[i], Rate(K_EXTRAPENSIONMALARE, year));
    }
    // Months of each calendar-year part, where a begun month counts as whole. September to August
    // gives 13 - 9 = 4 and 8, together 12. Within one year, March to August gives 8 - 3 + 1 = 6
    // and period 2 has no months.
    if (y1 != y2) {
        SetInt(5150, 13 - start.GetMonth());
        SetInt(5270, end.GetMonth());
    } else {
        SetInt(5150, end.GetMonth() - start.GetMonth() + 1);
        Clear(5270);
    }
    Set(5160, Rate(K_LONESKATTTGL, y1));
    Set(5280, Rate(K_LONESKATTTGL, y2));
    Set(5190, Rate3(K_LONESKATTSPP, y1));
    Set(5220, Rate3(K_LONESKATTSPPBAS, y1));
    Set(5310, Rate3(K_LONESKATTSPP, y2));
    Set(5340, Rate3(K_LONESKATTSPPBAS, y2));
}

void CBlk021NB_2011::ClearPeriodFields()
{
    // The electricians' rates 3330, 3540 and 3340 are typed by the user and stay.
    Clear({1160, 1260, 1140, 3110, 3120, 3430, 3600, 3630, 5110, 5130, 5250, 3150, 3210, 3310, 3350, 3450, 3480,
           3530, 3550, 3160, 3220, 3320, 3360, 5150, 5270, 5160, 5280, 5190, 5220, 5310, 5340});
}

void CBlk021NB_2011::UpdateYearFactor()
{
    if (DatesMissingOrInverted()) {
        Clear(1170);
        return;
    }
    const int yearDays = PeriodHasLeapDay() ? 366 : 365;
    // With 73 days from DaysTo and no leap day in the period, 85 * 73 / 365 gives 17.00.
    SetCutHundredths(1170, 85.0 * DaysTo(Dt(1180)) / yearDays);
}

void CBlk021NB_2011::TakePreviousDeclarationItem()
{
    TakeDeclarationItemOf(119, 1340);
}

void CBlk021NB_2011::RefreshLiabilityAccount()
{
    // 1400 and 1410 must be set first, since 1401 and 1411 are copied from them and not from 1290.
    for (int id : {1400, 1410})
        CopyLong(id, 1290);
    CopyLong(1401, 1400);
    CopyLong(1411, 1410);
    if (Account(1290) == 0)
        SetEmpty(1370);
    else
        SetTurnedPrevYearBalance(1370, 1290);
}

// Recalculates everything on each call and ignores the group. changedId only decides whether the
// liability account or the year factor is refreshed first; 0 means no single field changed.
void CBlk021NB_2011::Calculate(int /*group*/, int changedId)
{
    VerifyAccounts(changedId);
    if (changedId == 1290)
        RefreshLiabilityAccount();
    else if (changedId == 1180)
        UpdateYearFactor();
    SetText(4000, LoadResString(B(3645).IsSet() ? IDS_PT_FORA_DEBT : IDS_PT_FORA_DECLARATION_DEBT));
    // A sum of 12 345 at 4.20 percent gives 518.49, cut to 518.
    for (const PremiumRow& row : kPremiumRows)
        SetCut(row.premium, D(row.sum) * D(row.rate) / 100.0);
    Set(3610, Sum({3170, 3230, 3370, 3460, 3490, 3560, 3580, 3390, 3410, 3570, 3590}));
    Set(3640, Sum({3610, 3620}));
    Set(3650, Sum({3180, 3240, 3380, 3400, 3420}));
    SetCut(5170, D(5140) * D(5150) * D(5160));
    SetCut(5200, D(5180) * D(5190) / 100.0);
    SetCut(5230, D(5210) * D(5220) / 100.0);
    SetCut(5290, D(5260) * D(5270) * D(5280));
    SetCut(5320, D(5300) * D(5310) / 100.0);
    SetCut(5350, D(5330) * D(5340) / 100.0);
    // Premiums count up and the TGL and SPP deductions count down: 100 000 in 5120 less 2 000 in
    // 5170 and 3 000 in 5200 leaves 95 000.
    Set(5370, Sum({5120, -5170, -5200, -5230, 5240, -5290, -5320, -5350, 5360}));
    Set(1020, N(3640));
    // 3620 is already inside 3640 and so in 1020; taking it off here cancels it in the total 1230,
    // while 1240 keeps it and 1250 gets the opposite amount.
    Set(1030, CNum0::Negated(N(3620)));
    // The yes/no field moves the accrual between the two parts without changing 1230. With 50 000
    // in 3640 and 8 000 in 3650, yes gives 1020 = 58 000 and 1040 = 0, no gives 50 000 and 8 000.
    if (B(3645).IsSet()) {
        Set(1040, CNum0(0.0));
        Set(1020, Sum({3640, 3650}));
    } else {
        Set(1040, N(3650));
    }
    Set(5390, Sum({5370, 5380}));
    // The same offset for ITP: with 5370 = 95 000 and 5380 = 5 000, 1050 is 100 000 and 1060 is -5
    // 000.
    Set(1060, CNum0::Negated(N(5380)));
    Set(1050, N(5390));
    // Both rates are percentages, hence the division by 10 000.
    SetCut(1190, D(1150) * D(1160) * D(1170) / 10000.0);
    // 1230 equals 1240 plus 1250. A new line must therefore enter 1230 and exactly one of the two
    // parts, with the same sign.
    Set(1230, Sum({1020, 1030, 1040, 1050, 1060, 1065, 1070, 1080, 1090, 1100, 1110, 1120, 1130, -1190, 1200,
                   1210, -1220}));
    Set(1240, Sum({1020, 1050, 1065, 1070, 1090, 1100, 1110, 1120, 1130, -1190, 1200, -1220}));
    Set(1250, Sum({1030, 1040, 1060, 1080, 1210}));
    SetCut(1270, D(1230) * D(1260) / 100.0);
    NotBelowZero(1270);
    SetCut(1300, D(1240) * D(1260) / 100.0);
    NotBelowZero(1300);
    // Each tax is held at zero on its own, but their difference may be negative: 1230 = 80 000 and
    // 1240 = 100 000 at 25 percent give 20 000 - 25 000 = -5 000.
    Set(1330, Sum({1270, -1300}));
    Set(1350, N(1330));
    Set(1360, Sum({1350, -1340}));
    // A decrease is shown as a positive amount in 1361: 1350 = 3 000 against 1340 = 5 000 gives 2
    // 000 there and an empty 1360.
    if (N(1360) < CNum0(0.0)) {
        Set(1361, CNum0::Negated(N(1360)));
        SetEmpty(1360);
    } else {
        SetEmpty(1361);
    }
    SetTurnedPrevYearBalance(1370, 1290);
    Set(1380, N(1300));
    Set(1390, Sum({1370, 1380, 1375}));
    PassTaxToTaxComputation(true);
}

void CBlk021NB_2011::PassTaxToTaxComputation(bool recalc)
{
    if (CTaxComputationDelivery* tax = TaxComputation())
        tax->SetPensionTaxAmount(TYPE_021NB_2011, N(1380), recalc);
}

void CBlk021NB_2011::TransferForaValues()
{
    // The 2011 schedule is preferred when it alone is present, then a single 2010 one. Otherwise
    // the user gets a message and no amount is fetched.
    const VariantPresence broken = CheckScheduleVariantPresence(TYPE_FORA_NB_2011, TYPE_FORA_NB_2010, m_pCollection);
    auto read = [&](int type, int id) { return ReadScheduleAmount(type, id, m_pCollection); };
    if (broken.onlyA) {
        constexpr int t = TYPE_FORA_NB_2011;
        // Only sums of period 2 and the accrual are fetched; those of period 1 keep what they
        // hold.
        B(3645).SetValue(ReadScheduleYesNo(t, 6082, m_pCollection) ? 1 : 0);
        Set(3440, read(t, 3090));
        Set(3470, read(t, 3100));
        Set(3500, read(t, 3110));
        Set(3520, read(t, 3190));
        Set(3140, read(t, 6170));
        Set(3200, read(t, 6180));
        Set(3260, read(t, 6190));
        Set(3300, read(t, 6290));
    } else if (broken.singleB) {
        constexpr int t = TYPE_FORA_NB_2010;
        auto plus = [](const CNum0& a, const CNum0& b) {
            CNum0 r;
            CNum::Add(a, b, r);
            return r;
        };
        Set(3440, read(t, 3005));
        Set(3470, read(t, 3006));
        Set(3500, read(t, 3007));
        Set(3140, plus(read(t, 2010), read(t, 2030)));
        Set(3200, plus(read(t, 2020), read(t, 2040)));
        // The base is all four amounts together, that is 3140 plus 3200: 120 and 60 give 180.
        Set(3260, plus(plus(read(t, 2010), read(t, 2020)), plus(read(t, 2030), read(t, 2040))));
    } else {
        ShowForaProblem({TYPE_FORA_NB_2011, TYPE_FORA_NB_2010}, {TYPE_FORA_NH_2011, TYPE_FORA_NH_2010},
                        IDS_PT_FORA_CALENDAR_YEAR);
    }
    Calculate(0, 0);
}

int CBlk021NB_2011::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    AddTransaction(count, out, 1290, 1280, 1390);
    AddTransaction(count, out, 1320, 1310, 1330);
    return count;
}

void CBlk021NB_2011::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    // The exported base is 1240, the one behind the tax in 1300, not the total 1230.
    ExportBase(1240, count, codes, amounts);
}

void CBlk021NB_2011::SyncPageHeaders()
{
    CopyHeader({3000, 3010, 3020, 3030, 3040, 3050, 3090, 3070, 3100}, 1);
    CopyHeader({5000, 5010, 5020, 5030, 5040, 5050, 5090, 5070, 5100}, 2);
}

void CBlk021NB_2011::AddClosingChecks(CCheckList* checks)
{
    AddChecks2011(checks);
}

void CBlk021NB_2011::ClearAll()
{
    CBlkData2::ClearAll();
    // These two carry-overs read 1230 and 1350, which the loop below clears, so they must come
    // before it. Their targets 1220 and 1340 are exempt from the clearing.
    CarryNegative(1220, 1230);
    Set(1340, N(1350));
    auto cleared = [](int id) {
        if (id >= 1000 && id <= 1361)
            return id != 1060 && id != 1220 && id != 1340;
        if (id >= 3110 && id <= 3650)
            return id != 3410 && id != 3590 && id != 3645;
        if (id >= 5110 && id <= 5380)
            return true;
        return id == 3000 || id == 3020 || id == 3030 || id == 3040 || id == 3050;
    };
    for (int id : GetFieldMap().Keys())
        if (cleared(id))
            Clear(id);
}
