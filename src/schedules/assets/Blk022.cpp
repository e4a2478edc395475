// The equipment depreciation schedule "022" and its page.

#include "schedules/assets/Blk022.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/assets/AssetStrings.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cctype>

namespace {

constexpr int kBig = 99999999;
constexpr int kPeriodHeaderIds[4] = {1047, 2000, 2002, 2004};
// The row columns a changed cell is looked up in, in chain order.
constexpr int kRowColumns[8] = {1050, 1150, 1250, 1280, 1350, 1450, 1550, 1650};
// Row 0 of a later page: the carry row.
constexpr int kCarryRowColumns[9] = {1050, 1080, 1150, 1250, 1280, 1350, 1450, 1550, 1650};

int Id(int page, int local)
{
    return page * kPageIdStep + local;
}

bool IsOne(const CNum& n)
{
    return n.GetState() == NUM_VALUE && n.GetScaled() == 1000000;
}

template <class Field, class Value>
void Put(Field& field, const Value& value)
{
    field = value;
    field.OnValueChanged();
}

void PutEmpty(CBlkNum0E& field)
{
    field.SetEmpty();
}

// The account of a long field: 0 for an empty or failed one.
int AccountOf(const CBlkLongE& field)
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

void CopyAccount(CBlkLongE& target, const CBlkLongE& source)
{
    if (source.GetState() == INT_STATE_VALUE && !(source.GetValue() == 0 && source.GetState() == INT_STATE_EMPTY))
        target.SetValue(source.GetValue());
    else
        target.SetEmpty();
}

CNum2 Hundredths(const CNum& amount)
{
    CNum2 r;
    r.RoundToHundredths(amount);
    return r;
}

} // namespace

// ---- the page ----------------------------------------------------------------------------------

CBlk022Variabler::CBlk022Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner)
{
    unitPercent.SetValue(1);
    unitYears.SetValue(0);
    unitMonths.SetValue(0);
    unlock.SetValue(0);
    importFlag = CNum0();
    m_totalCaptionField = &totalCaption;
}

void CBlk022Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    m_page = page;
    DeclarePageField(text, page, 1015, 50);
    DeclarePageField(assetAccount, page, 1025, 9999);
    DeclarePageField(accumulatedAccount, page, 1030, 9999);
    DeclarePageField(depreciationAccount, page, 1040, 9999);
    DeclarePageField(unitYears, page, 1035, 1);
    DeclarePageField(unitMonths, page, 15000, 1);
    DeclarePageField(unitPercent, page, 1045, 1);
    DeclarePageField(unlock, page, 1036, 1);
    DeclarePageField(unlockCaption, page, 1037, 50);
    DeclarePageField(importNote, page, 16010, 50);
    DeclarePageField(importFlag, page, 16000, 1);
    for (int i = 0; i < 4; ++i)
        DeclarePageField(periodHeader[static_cast<size_t>(i)], page, kPeriodHeaderIds[i], 6);
    DeclarePageField(oldPeriod, page, 1020, kBig);
    DeclarePageField(unused3000, page, 3000, 200);
    DeclarePageColumn(acquired.data(), k022Rows, page, 1050, 20991231);
    DeclarePageColumn(description.data(), k022Rows, page, 1080, 20);
    DeclarePageColumn(value.data(), k022Rows, page, 1150, kBig);
    DeclarePageColumn(depreciable.data(), k022Rows, page, 1250, kBig);
    DeclarePageColumn(period.data(), k022Rows, page, 1280, kBig);
    DeclarePageColumn(before.data(), k022Rows, page, 1350, kBig);
    DeclarePageColumn(year.data(), k022Rows, page, 1450, kBig);
    DeclarePageColumn(through.data(), k022Rows, page, 1550, kBig);
    DeclarePageColumn(book.data(), k022Rows, page, 1650, kBig);
    DeclarePageField(totalCaption, page, 15001, 50);
    DeclarePageField(totalValue, page, 1750, kBig);
    DeclarePageField(totalDepreciable, page, 1755, kBig);
    DeclarePageField(totalBefore, page, 1770, kBig);
    DeclarePageField(totalYear, page, 1780, kBig);
    DeclarePageField(totalThrough, page, 1790, kBig);
    DeclarePageField(totalBook, page, 1800, kBig);
}

void CBlk022Variabler::RefreshPageFields(int page)
{
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    for (int column : kCarryRowColumns)
        SetPageFieldReadOnly(page, column);
    description[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
    for (int id : {1025, 1030, 1040, 1035, 15000, 1045, 16000, 1036})
        SetPageFieldReadOnly(page, id);
}

void CBlk022Variabler::CarryFromPreviousPage(CBlkVariabler& previousPage)
{
    auto& previous = static_cast<CBlk022Variabler&>(previousPage);
    Put(value[0], previous.totalValue);
    Put(depreciable[0], previous.totalDepreciable);
    Put(before[0], previous.totalBefore);
    Put(year[0], previous.totalYear);
    Put(through[0], previous.totalThrough);
    Put(book[0], previous.totalBook);
}

void CBlk022Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (int r = 0; r < k022Rows; ++r) {
        Put(before[static_cast<size_t>(r)], through[static_cast<size_t>(r)]);
        PutEmpty(year[static_cast<size_t>(r)]);
    }
}

void CBlk022Variabler::SetPeriodColumnHeader(unsigned stringId)
{
    const CString source = LoadResString(stringId);
    std::array<CString, 4> pieces;
    size_t piece = 0;
    for (int i = 0; i < source.GetLength() && piece < pieces.size(); ++i) {
        const char ch = source[i];
        if (ch == '\t')
            ++piece;
        else
            pieces[piece] += ch;
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        periodHeader[i] = pieces[i];
}

void CBlk022Variabler::LockComputedCells(bool unlocked, int page)
{
    RefreshPageFields(page);
    for (int r = page >= 1 ? 1 : 0; r < k022Rows; ++r)
        for (int column : {1450, 1550, 1650})
            SetPageFieldReadOnly(page, column + r, !unlocked);
}

bool CBlk022Variabler::IsRowEmpty(int r) const
{
    const size_t i = static_cast<size_t>(r);
    const bool noDate = !acquired[i].IsValid() || !acquired[i].IsSet();
    return noDate && description[i].IsEmpty() && value[i].IsEmpty() && depreciable[i].IsEmpty() &&
           period[i].IsEmpty() && before[i].IsEmpty() && year[i].IsEmpty() && through[i].IsEmpty() &&
           book[i].IsEmpty();
}

void CBlk022Variabler::ApplyOldPeriod()
{
    for (int r = 0; r < k022Rows; ++r)
        if (!IsRowEmpty(r) && period[static_cast<size_t>(r)].IsEmpty())
            Put(period[static_cast<size_t>(r)], oldPeriod);
}

// ---- the schedule --------------------------------------------------------------------------------

CBlk022::CBlk022()
{
    SetTypeIndex(35);
    m_dayCount.SetValue(365);
    CreateInitialPages(1);
}

std::unique_ptr<CBlkVariabler> CBlk022::CreatePage()
{
    return std::make_unique<CBlk022Variabler>(this);
}

const int* CBlk022::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 134, 156, -1};
    return ids;
}

void CBlk022::InitNew()
{
    CBlkData2Multi::InitNew();
    LoadFiscalYear();
}

void CBlk022::LoadFiscalYear()
{
    const CBokfData& data = GetBokfData();
    m_yearStart = data.m_FiscalYearStart;
    m_yearEnd = data.m_FiscalYearEnd;
    m_dayCount = CBaseBokfData::FiscalYearDays(m_yearStart, m_yearEnd);
    Calculate(1450, 1035);
}

void CBlk022::ApplyCodeSuffix(int /*id*/, const CString& codeText)
{
    const int dot = codeText.Find('.');
    CString piece = dot >= 0 ? codeText.Mid(dot + 1) : CString();
    const int next = piece.Find('.');
    if (next >= 0)
        piece = piece.Left(next);
    if (piece.IsEmpty()) {
        m_variant = VARIANT_022_D;
        return;
    }
    switch (std::toupper(static_cast<unsigned char>(piece[0]))) {
    case 'A': m_variant = VARIANT_022_A; break;
    case 'B': m_variant = VARIANT_022_B; break;
    case 'C': m_variant = VARIANT_022_C; break;
    case 'E': m_variant = VARIANT_022_E; break;
    case 'F': m_variant = VARIANT_022_F; break;
    default: m_variant = VARIANT_022_D; break;
    }
}

void CBlk022::GetTypeCode(CString& out)
{
    CBlkData2::GetTypeCode(out);
    static const char* const suffix[] = {"", ".D", ".A", ".B", ".C", ".E", ".F"};
    if (m_variant >= 1 && m_variant <= 6)
        out += suffix[m_variant];
}

int CBlk022::GetVariantHelpNumber() const
{
    switch (m_variant) {
    case VARIANT_022_A: return 1;
    case VARIANT_022_B: return 2;
    case VARIANT_022_C: return 3;
    case VARIANT_022_D: return 4;
    case VARIANT_022_E: return 5;
    case VARIANT_022_F: return 6;
    default: return 1;
    }
}

int CBlk022::GetFieldHelpId(int id)
{
    return CBlkData2Multi::GetFieldHelpId(id) + 100 * GetVariantHelpNumber();
}

int CBlk022::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    if (controlId % kPageIdStep == 300)
        AddPage(true);
    return 1;
}

const BlkGridDescriptor* CBlk022::GetGridDescriptor()
{
    static BlkGridDescriptor grid[] = {
        {1050, 1676, 9, {0, 0, 0}},
        {1035, 0, 0, {0, 0, 0}},
        {0, 0, 0, {0, 0, 0}},
    };
    grid[0].lastId = (GetPageCount() - 1) * kPageIdStep + 1676;
    return grid;
}

bool CBlk022::AddPage(bool ask)
{
    const bool result = CBlkData2Multi::AddPage(ask);
    if (GetPageCount() >= 1) {
        m_rowInfo.SetSize(k022Rows * GetPageCount(), true);
        MarkCarryRowsUsed();
        PropagateDepreciationUnit();
        ApplyCellLocks();
        Calculate(0, 0);
    }
    return result;
}

void CBlk022::Recalc(bool /*modified*/)
{
    Calculate(0, 1035);
    PropagateAccounts();
    PropagateImportFlag();
    PropagateDepreciationUnit();
}

void CBlk022::PropagateAccounts()
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk022Variabler* page = Page(i);
        CopyAccount(page->assetAccount, first->assetAccount);
        CopyAccount(page->accumulatedAccount, first->accumulatedAccount);
        CopyAccount(page->depreciationAccount, first->depreciationAccount);
    }
}

void CBlk022::PropagateDepreciationUnit()
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    for (int i = 1; i < GetPageCount(); ++i) {
        CBlk022Variabler* page = Page(i);
        page->unitYears.SetValue(first->unitYears.GetValue());
        page->unitMonths.SetValue(first->unitMonths.GetValue());
        page->unitPercent.SetValue(first->unitPercent.GetValue());
        page->unlock.SetValue(first->unlock.GetValue());
    }
    // With none of the three set (data written outside the program) the header is the
    // percentage one, which the next calculation sets.
    unsigned header = IDS_022_PERIOD_PERCENT;
    if (first->unitPercent.IsSet())
        header = IDS_022_PERIOD_PERCENT;
    else if (first->unitMonths.IsSet())
        header = IDS_022_PERIOD_MONTHS;
    else if (first->unitYears.IsSet())
        header = IDS_022_PERIOD_YEARS;
    SetPeriodColumnHeaders(header);
}

void CBlk022::SetPeriodColumnHeaders(unsigned stringId)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        Page(i)->SetPeriodColumnHeader(stringId);
        if (m_pDocument)
            m_pDocument->RedrawAllViews();
    }
}

void CBlk022::PropagateImportFlag()
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    const bool imported = IsOne(first->importFlag);
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk022Variabler* page = Page(i);
        CNum0 flag;
        flag.SetScaled(imported ? 1000000 : 0, false, 0);
        Put(page->importFlag, flag);
    }
}

void CBlk022::ApplyCellLocks()
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    const bool unlocked = IsOne(first->importFlag) || first->unlock.IsSet();
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->LockComputedCells(unlocked, i);
}

void CBlk022::MarkCarryRowsUsed()
{
    for (int i = 1; i < GetPageCount(); ++i) {
        const int row = i * k022Rows;
        if (row < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(row))
            m_rowInfo.MarkReserved(row);
    }
}

CBlk022Variabler* CBlk022::GetPageOfRow(int row) const
{
    if (row < 0)
        return nullptr;
    return Page(row / k022Rows);
}

void CBlk022::SetDisplayState(int id, int state)
{
    if (CIDOTabEntry* entry = FindFieldEntry(id)) {
        entry->flags = (entry->flags & ~0xFF) | state;
        if (m_pDocument)
            m_pDocument->UpdateFieldInViews(id);
    }
}

// ---- calculation ----------------------------------------------------------------------------------

void CBlk022::Calculate(int group, int changedId)
{
    if (changedId < 0)
        return;
    const int n = changedId / kPageIdStep;
    const int f = changedId % kPageIdStep;
    CBlk022Variabler* page = Page(n);
    if (!page)
        return;

    if (group == 0 && f == 0) {
        for (int id : {1025, 1030, 1040}) {
            const CBlkLongE& account = id == 1025 ? page->assetAccount
                                       : id == 1030 ? page->accumulatedAccount
                                                    : page->depreciationAccount;
            if (AccountOf(account) != 0)
                VerifyAccountField(Id(n, id));
        }
    } else {
        switch (f) {
        case 1025:
        case 1030:
        case 1040:
            VerifyAccountField(changedId);
            PropagateAccounts();
            break;
        case 1035:
        case 15000:
        case 1045:
            if (f == 1035 && page->unitYears.IsSet()) {
                page->unitPercent.SetValue(0);
                page->unitMonths.SetValue(0);
            }
            if ((f == 1035 || f == 15000) && page->unitMonths.IsSet()) {
                page->unitPercent.SetValue(0);
                page->unitYears.SetValue(0);
            }
            if (page->unitPercent.IsSet() ||
                (!page->unitYears.IsSet() && !page->unitMonths.IsSet() && !page->unitPercent.IsSet())) {
                page->unitPercent.SetValue(1);
                page->unitYears.SetValue(0);
                page->unitMonths.SetValue(0);
            }
            PropagateDepreciationUnit();
            break;
        case 1036:
            if (!page->unlock.IsSet())
                Calculate(0, 1035);
            ApplyCellLocks();
            PropagateDepreciationUnit();
            break;
        case 16000:
            PropagateImportFlag();
            ApplyCellLocks();
            break;
        default: break;
        }
    }

    const CNum0 beforeTotal = GetTotalAccumulatedBefore();
    const CNum0 yearTotal = GetTotalYearDepreciation();

    const bool rowWork = IsOne(page->importFlag) == false && page->importFlag.GetState() == NUM_VALUE &&
                         page->importFlag.GetScaled() == 0 && !page->unlock.IsSet();
    if (rowWork) {
        if (f == 1035 || f == 1045 || f == 1020 || f == 15000 || f == 16000) {
            for (int p = 0; p < GetPageCount(); ++p)
                for (int r = p >= 1 ? 1 : 0; r < k022Rows; ++r)
                    CalculateRow(p, r, 1250);
        } else {
            int r = 0, base = 0;
            if (FindRowInRanges(f, r, base, kRowColumns, 8, k022Rows))
                CalculateRow(n, r, base);
        }
    }

    TotalsPass();

    const CNum0 beforeAfter = GetTotalAccumulatedBefore();
    const CNum0 yearAfter = GetTotalYearDepreciation();
    const auto differs = [](const CNum& a, const CNum& b) {
        return !a.IsError() && !b.IsError() && a.Compare(b) != 0;
    };
    if (differs(beforeTotal, beforeAfter) || differs(yearTotal, yearAfter))
        NotifyParent(false);
}

void CBlk022::CalculateRow(int pageIndex, int r, int startColumn)
{
    CBlk022Variabler* page = Page(pageIndex);
    if (!page || r < 0 || r >= k022Rows)
        return;
    const size_t i = static_cast<size_t>(r);
    int step = 0;
    switch (startColumn) {
    case 1150: step = 'a'; break;
    case 1250: step = 'b'; break;
    case 1350: step = 'c'; break;
    case 1050:
    case 1280: step = 'd'; break;
    case 1450: step = 'e'; break;
    case 1550: step = 'f'; break;
    case 1650: step = 'g'; break;
    default: return;
    }
    CBlkNum0E& value = page->value[i];
    CBlkNum0E& depreciable = page->depreciable[i];
    CBlkNum0E& before = page->before[i];
    CBlkNum0E& year = page->year[i];
    CBlkNum0E& through = page->through[i];
    CBlkNum0E& book = page->book[i];
    const CBlkNum2E& period = page->period[i];

    if (step <= 'a')
        Put(depreciable, value);
    if (step <= 'b' && !value.IsEmpty() && depreciable > value)
        Put(depreciable, value);
    if (step <= 'd') {
        if (depreciable.IsEmpty() || period.IsEmpty() || period == CNum2())
            PutEmpty(year);
        else
            ComputeRowDepreciation(pageIndex, r);
        if (!year.IsError() && year < CNum0())
            Put(year, CNum0());
        if (before + year > depreciable) {
            CNum0 limited = CNum0::Minus(depreciable, before);
            if (!limited.IsError() && limited < CNum0())
                limited = CNum0();
            Put(year, limited);
        }
    }
    if (step <= 'f') {
        if (before.IsEmpty() && year.IsEmpty())
            PutEmpty(through);
        else
            Put(through, CNum0(before + year));
    }
    if (step <= 'g') {
        if (value.IsEmpty() && through.IsEmpty()) {
            PutEmpty(book);
        } else {
            CNum0 rest = CNum0::Minus(value, through);
            const CNum0 floor = CNum0::Minus(value, depreciable);
            if (!rest.IsError() && !floor.IsError() && rest < floor)
                rest = floor;
            Put(book, rest);
        }
    }
}

void CBlk022::ComputeRowDepreciation(int pageIndex, int r)
{
    CBlk022Variabler* page = Page(pageIndex);
    if (!page || r < 0 || r >= k022Rows)
        return;
    const size_t i = static_cast<size_t>(r);
    const bool yearValid = m_yearStart.IsValid() && m_yearEnd.IsValid();
    const double yearLength = yearValid && DaysInYearSpan(m_yearStart, m_yearEnd) == 366 ? 366.0 : 365.0;
    double days = 365.0;
    if (yearValid) {
        CPDate from = m_yearStart;
        const CPDate& acquired = page->acquired[i];
        bool afterYear = false;
        if (acquired.IsValid()) {
            if (m_yearStart <= acquired && acquired <= m_yearEnd)
                from = acquired;
            else if (m_yearEnd < acquired)
                afterYear = true;
        }
        days = afterYear ? 0.0 : static_cast<double>(CBaseBokfData::FiscalYearDays(from, m_yearEnd).GetValue());
    }
    const double amount = page->depreciable[i].AsDouble();
    const double p = page->period[i].AsDouble();
    const double share = amount * (days / yearLength);
    double depreciation = 0.0;
    bool written = false;
    if (page->unitPercent.IsSet()) {
        depreciation = share * CNum4::FromPercent(page->period[i]).AsDouble();
        written = true;
    }
    if (page->unitYears.IsSet()) {
        depreciation = share * (100.0 / p) / 100.0;
        written = true;
    }
    if (page->unitMonths.IsSet()) {
        depreciation = share * (100.0 / (p / 12.0)) / 100.0;
        written = true;
    }
    if (written)
        page->year[i].SetFromDoubleTruncated(depreciation);
}

void CBlk022::TotalsPass()
{
    const CString note = LoadResString(IDS_ASSET_IMPORTED_NOTE);
    const CString unlockText = LoadResString(IDS_ASSET_UNLOCK_ALL);
    for (int n = 0; n < GetPageCount(); ++n) {
        CBlk022Variabler* page = Page(n);
        SetDisplayState(Id(n, 16000), 3);
        if (IsOne(page->importFlag)) {
            SetDisplayState(Id(n, 16010), 0);
            page->importNote = note;
            SetDisplayState(Id(n, 1037), 3);
            ShowFieldControl(Id(n, 1036), 0);
        } else {
            SetDisplayState(Id(n, 16010), 3);
            SetDisplayState(Id(n, 1037), 0);
            ShowFieldControl(Id(n, 1036), 1);
            page->unlockCaption = unlockText;
        }
        CarryForwardPage(n);
        SumNum0Column(page->totalValue, page->value.data(), k022Rows);
        SumNum0Column(page->totalDepreciable, page->depreciable.data(), k022Rows);
        SumNum0Column(page->totalBefore, page->before.data(), k022Rows);
        SumNum0Column(page->totalYear, page->year.data(), k022Rows);
        SumNum0Column(page->totalThrough, page->through.data(), k022Rows);
        SumNum0Column(page->totalBook, page->book.data(), k022Rows);
    }
}

// ---- totals, links and the ledger --------------------------------------------------------------------

CNum0 CBlk022::GetTotalAcquisitionValue() const
{
    const auto* last = static_cast<const CBlk022Variabler*>(GetLastPage());
    return last ? CNum0(last->totalValue) : CNum0E();
}

CNum0 CBlk022::GetTotalAccumulatedBefore() const
{
    const auto* last = static_cast<const CBlk022Variabler*>(GetLastPage());
    return last ? CNum0(last->totalBefore) : CNum0E();
}

CNum0 CBlk022::GetTotalYearDepreciation() const
{
    const auto* last = static_cast<const CBlk022Variabler*>(GetLastPage());
    return last ? CNum0(last->totalYear) : CNum0E();
}

CNum0 CBlk022::GetTotalAccumulatedThrough() const
{
    const auto* last = static_cast<const CBlk022Variabler*>(GetLastPage());
    return last ? CNum0(last->totalThrough) : CNum0E();
}

CNum2 CBlk022::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

void CBlk022::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    if (!GetLastPage() || requesterType != 29)
        return;
    if (id == 1060)
        out = Hundredths(GetTotalAccumulatedBefore());
    else if (id == 1100)
        out = Hundredths(GetTotalYearDepreciation());
    else
        out.SetEmpty();
}

int CBlk022::CompareWithLedger(LedgerDifferences& out)
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return 0;
    return CheckThreeAccountsAgainstLedger(out, AccountOf(first->assetAccount), Hundredths(GetTotalAcquisitionValue()),
                                           AccountOf(first->accumulatedAccount),
                                           Hundredths(GetTotalAccumulatedThrough()),
                                           AccountOf(first->depreciationAccount),
                                           Hundredths(GetTotalYearDepreciation()));
}

void CBlk022::AddClosingChecks(CCheckList* checks)
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    CScheduleHost& host = GetScheduleHost();
    bool all = true;
    for (int id : {1025, 1030, 1040}) {
        const CBlkLongE& field = id == 1025 ? first->assetAccount
                                 : id == 1030 ? first->accumulatedAccount
                                              : first->depreciationAccount;
        const int account = AccountOf(field);
        if (!host.AddMissingAccountNumberCheck(checks, this, account, id) || account == 0)
            all = false;
    }
    if (all)
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk022::OnFieldFocused(int id)
{
    const int local = id % kPageIdStep;
    CBlk022Variabler* first = Page(0);
    if (!first || (local != 1025 && local != 1030 && local != 1040))
        return;
    const int account = AccountOf(local == 1025   ? first->assetAccount
                                  : local == 1030 ? first->accumulatedAccount
                                                  : first->depreciationAccount);
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// ---- changes of imported data, clearing -------------------------------------------------------------

bool CBlk022::CanModify(int id, int flag)
{
    if (!CBlkData2::CanModify(id, flag))
        return false;
    if (IsPageHeaderFieldId(id))
        return true;
    CBlk022Variabler* first = Page(0);
    if (!first || !IsOne(first->importFlag))
        return true;
    if (PMessageBoxQuestion(LoadResString(IDS_ASSET_IMPORT_QUESTION), LoadResString(IDS_ASSET_OK_CANCEL), 2, 2) != 1)
        return false;
    Put(first->importFlag, CNum0());
    PropagateImportFlag();
    Calculate(0, 0);
    return true;
}

void CBlk022::ClearAll()
{
    CBlkData2Multi::ClearAll();
    LoadFiscalYear();
    Calculate(0, 1035);
    NotifyParent(false);
}

bool CBlk022::IsImported()
{
    CBlk022Variabler* first = Page(0);
    return first && IsOne(first->importFlag);
}

void CBlk022::SetImported(bool flag)
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    CNum0 value;
    value.SetScaled(flag ? 1000000 : 0, false, 0);
    Put(first->importFlag, value);
    PropagateImportFlag();
}

// ---- the register import -------------------------------------------------------------------------

namespace {

int GroupOfVariant(int variant)
{
    switch (variant) {
    case VARIANT_022_A: return IMPGROUP_022A;
    case VARIANT_022_B: return IMPGROUP_022B;
    case VARIANT_022_C: return IMPGROUP_022C;
    case VARIANT_022_E: return IMPGROUP_022E;
    case VARIANT_022_F: return IMPGROUP_022F;
    default: return -1;
    }
}

bool TakesRecord(const CImportValues* record, const CBlk2Create& creator)
{
    return record && record->m_creator && record->m_creator->GetTypeIndex() == 35 &&
           record->Account(IMP_ACC_ASSET) == creator.GetAccount();
}

CNum0 ParsedAmount(const CString& text)
{
    CNum0E amount;
    amount.ParseText(text.GetString(), '.', NUMCHAR_NONE);
    return amount;
}

template <class Field>
void PutParsed(Field& field, const CString& text)
{
    field.ParseText(text.GetString(), '.', NUMCHAR_NONE);
    field.OnValueChanged();
}

} // namespace

void CBlk022::ImportRows(const CBlk2Create& creator, const CImportGroups& groups, int& position)
{
    const int group = GroupOfVariant(m_variant);
    if (group < 0)
        return;
    const std::vector<const CImportValues*>& records = groups.GetGroup(group);
    const int start = position < 0 ? 0 : position;
    // Every record this schedule would take is checked before anything is written, so that a
    // damaged file leaves the schedule as it was.
    for (size_t i = static_cast<size_t>(start); i < records.size(); ++i) {
        if (!TakesRecord(records[i], creator))
            continue;
        CString tag, text;
        if (!CheckImportValues(*records[i], tag, text)) {
            PMessageBoxWarning(StrFormat(LoadResString(IDS_ASSET_IMPORT_REFUSED), records[i]->Text(IMP_ASSET_NUMBER),
                                         tag, text),
                               LoadResString(IDS_ASSET_OK), 1, -1);
            position = -1;
            return;
        }
    }
    position = -1;
    for (size_t i = static_cast<size_t>(start); i < records.size(); ++i) {
        if (!TakesRecord(records[i], creator))
            continue;
        if (!ImportRegisterRow(*records[i])) {
            position = static_cast<int>(i);
            break;
        }
    }
    Calculate(0, 0);
}

bool CBlk022::ImportRegisterRow(const CImportValues& record)
{
    int row = m_rowInfo.FirstFree();
    if (row < 0) {
        AddPage(false);
        row = m_rowInfo.FirstFree();
        if (row < 0)
            return false;
    }
    m_rowInfo.MarkReserved(row);
    CBlk022Variabler* page = GetPageOfRow(row);
    if (!page)
        return false;
    const size_t r = static_cast<size_t>(row % k022Rows);

    page->unitMonths.SetValue(1);
    page->unitPercent.SetValue(0);
    page->unitYears.SetValue(0);
    page->unlock.SetValue(0);
    page->SetPeriodColumnHeader(IDS_022_PERIOD_MONTHS);
    ApplyCellLocks();

    const bool active = record.IsActive();
    page->assetAccount.SetValue(record.Account(IMP_ACC_ASSET));
    page->accumulatedAccount.SetValue(record.Account(IMP_ACC_VALUE_DECREASE));
    page->depreciationAccount.SetValue(record.Account(IMP_ACC_DEPRECIATION));

    CPDate date;
    if (date.ParseText(record.Text(IMP_ACQUISITION_DATE).GetString()) && date.IsValid())
        page->acquired[r].SetFromText(date.FormatDate(2, '-'));

    long long base = 0;
    if (m_variant == VARIANT_022_A || m_variant == VARIANT_022_B) {
        base = ImportLeadingInteger(record.Text(IMP_TAX_BASE));
    } else {
        base = ImportLeadingInteger(record.Text(IMP_OPENING_BASE)) + ImportLeadingInteger(record.Text(IMP_YEAR_BASE)) -
               ImportLeadingInteger(record.Text(IMP_WRITTEN_DOWN));
    }
    CNum0 depreciable;
    depreciable.SetScaled(static_cast<int64_t>(base) * 1000000, false, 0);
    Put(page->depreciable[r], depreciable);

    page->description[r] = record.Text(IMP_ASSET_NUMBER) + " " + record.Text(IMP_NAME);
    if (active)
        PutParsed(page->value[r], record.Text(IMP_ACQUISITION_PRICE));
    PutParsed(page->period[r], record.Text(IMP_LIFE_MONTHS));
    if (active)
        PutParsed(page->before[r], record.Text(IMP_OPENING_DECREASE));
    PutParsed(page->year[r], record.Text(IMP_YEAR_DEPRECIATION));
    if (active) {
        Put(page->through[r], CNum0(page->before[r] + page->year[r]));
        Put(page->book[r], ParsedAmount(record.Text(IMP_RESIDUAL_VALUE)));
    }
    return true;
}

// ---- SRU values -----------------------------------------------------------------------------------

void CBlk022::GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts)
{
    count = 0;
    codes.clear();
    const bool general = m_variant == VARIANT_022_D;
    if (!general && m_variant != VARIANT_022_E && m_variant != VARIANT_022_F)
        return;
    count = 2;
    const CBokfData& data = GetBokfData();
    const CPDate& start = data.m_FiscalYearStart;
    const CPDate& end = data.m_FiscalYearEnd;
    if (amounts && start.IsValid() && end.IsValid()) {
        for (int p = 0; p < GetPageCount(); ++p) {
            CBlk022Variabler* page = Page(p);
            for (size_t r = 0; r < static_cast<size_t>(k022Rows); ++r) {
                const CPDate& acquired = page->acquired[r];
                if (!acquired.IsValid())
                    continue;
                if (acquired < start)
                    amounts[0] += page->value[r];
                else if (acquired <= end)
                    amounts[1] += page->value[r];
            }
        }
    }
    codes.emplace_back(general ? "720" : "740");
    codes.emplace_back(general ? "721" : "741");
}

// ---- storage -------------------------------------------------------------------------------------

bool CBlk022::WriteData(CPCacheFile& file)
{
    if (!CBlkData2Multi::WriteData(file))
        return false;
    file.WriteInt(static_cast<uint32_t>(m_variant));
    WriteBinLong(file, m_dayCount);
    WriteBinValue(file, m_yearStart);
    WriteBinValue(file, m_yearEnd);
    return file.IsOk();
}

bool CBlk022::ReadData(CPCacheFile& file)
{
    if (!CBlkData2Multi::ReadData(file))
        return false;
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
    // Every item lies within the schedule's record.
    const auto within = [&file, end] { return file.IsOk() && file.GetPosition() <= end; };
    if (file.GetPosition() + 4 > end)
        return false;
    m_variant = static_cast<int32_t>(file.ReadInt());
    if (level < 41)
        SetPeriodColumnHeaders(IDS_022_PERIOD_PERCENT);
    if (level < 128) {
        CNum2 dropped;
        ReadBinAmountText(file, dropped);
        if (!within())
            return false;
    }
    CInt days;
    ReadBinNumber(file, days);
    if (!within())
        return false;
    if (days.GetState() == INT_STATE_VALUE)
        m_dayCount.SetValue(days.GetValue());
    else
        m_dayCount.SetState(days.GetState());
    ReadBinDate(file, m_yearStart);
    if (!within())
        return false;
    ReadBinDate(file, m_yearEnd);
    if (!within())
        return false;
    ApplyCellLocks();
    return true;
}

void CBlk022::AfterRead(int flag)
{
    CBlk022Variabler* first = Page(0);
    if (!first)
        return;
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    if (level < 128 && !first->oldPeriod.IsEmpty() && first->oldPeriod != CNum2())
        for (int i = 0; i < GetPageCount(); ++i)
            Page(i)->ApplyOldPeriod();
    CBlkData2Multi::AfterRead(flag);
}
