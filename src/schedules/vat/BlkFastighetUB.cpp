/*
 * Computes the fee or tax of the listed properties row by row and carries the page sums forward,
 * so that the last page's sum is the schedule's total. An edit reaches Calculate with the cell's
 * id; CalculatePage checks that cell and recomputes its page through the property object, then
 * RecalculatePages renews sums and carried rows in page order and tells the basis schedule. That
 * schedule comes back through AddBasis or AddSplitBases, which collect the bases. The variant
 * decides which property object does the computing, so SetVariant replaces the two together.
 */
#include "schedules/vat/BlkFastighetUB.h"

#include "data/BokfData.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/StoredRecord.h"
#include "system/CacheFile.h"
#include "schedules/tax/TaxSchedule.h"
#include "schedules/vat/VatSchedule.h"
#include "schedules/vat/VatStrings.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kBound = 999999999;
// First ids of the columns whose cells start a calculation; a cell's id is this plus its row. The
// designations at 1050 are left out, so editing one recomputes no row.
constexpr int kRowColumns[] = {1100, 1150, 1250, 1350, 1450, 1550};

} // namespace

// ---- the page ------------------------------------------------------------------------------------

void CBlkFastighetUBVariabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    const int type = GetOwner()->GetTypeIndex();
    DeclarePageColumn(designation.data(), kPropertyRows, page, 1050, 50);
    if (type == TYPE_PROPERTY_C)
        DeclarePageColumn(apartments.data(), kPropertyRows, page, 1100, 99999999, KIND_INT);
    if (type != TYPE_PROPERTY_B)
        DeclarePageColumn(buildingYear.data(), kPropertyRows, page, 1150, 99999999, KIND_INT);
    DeclarePageColumn(share.data(), kPropertyRows, page, 1250, kBound);
    DeclarePageColumn(assessed.data(), kPropertyRows, page, 1350, kBound);
    DeclarePageColumn(ownBasis.data(), kPropertyRows, page, 1450, kBound);
    DeclarePageColumn(tax.data(), kPropertyRows, page, 1550, kBound);
    DeclarePageField(sum, page, 1790, kBound);
}

void CBlkFastighetUBVariabler::RefreshPageFields(int page)
{
    // The first page has no carried row, so its row 0 stays open for typing; on later pages row 0
    // belongs to the previous page's sum.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    const int type = GetOwner()->GetTypeIndex();
    SetPageFieldReadOnly(page, 1050);
    if (type != TYPE_PROPERTY_B)
        SetPageFieldReadOnly(page, 1150);
    if (type == TYPE_PROPERTY_C)
        SetPageFieldReadOnly(page, 1100);
    for (int column : {1250, 1350, 1450, 1550})
        SetPageFieldReadOnly(page, column);
}

void CBlkFastighetUBVariabler::CarryFromPreviousPage(CBlkVariabler& previous)
{
    // The carried sum sits in the tax column, so adding up that column yields a running total
    // without a special case.
    tax[0] = static_cast<CBlkFastighetUBVariabler&>(previous).sum;
}

// ---- the schedule ----------------------------------------------------------------------------------

CBlkFastighetUB::CBlkFastighetUB(int typeIndex)
{
    // The type has to be set before the pages are created, because DeclareFields asks for it to
    // choose the columns.
    SetTypeIndex(typeIndex);
    m_property = CreateFastighet(m_variant);
    CreateInitialPages(1);
    MarkCarriedRows();
}

std::unique_ptr<CBlkVariabler> CBlkFastighetUB::CreatePage()
{
    return std::make_unique<CBlkFastighetUBVariabler>(this);
}

const int* CBlkFastighetUB::GetOwnLayoutResourceIds()
{
    static const int k127[] = {158, 244, 156, -1};
    static const int k129[] = {158, 245, 156, -1};
    static const int k130[] = {158, 246, 156, -1};
    return m_nTypeIndex == TYPE_PROPERTY_B ? k129 : m_nTypeIndex == TYPE_PROPERTY_C ? k130 : k127;
}

// Five cells are common: designation, share, assessed value, own basis and tax. The building year
// makes six, and the apartments make seven for TYPE_PROPERTY_C.
int CBlkFastighetUB::CellsPerRow() const
{
    return m_nTypeIndex == TYPE_PROPERTY_B ? 5 : m_nTypeIndex == TYPE_PROPERTY_C ? 7 : 6;
}

void CBlkFastighetUB::InitNew()
{
    CBlkData2Multi::InitNew();
    Calculate(0, 0);
}

// The first character after the first dot decides, in either case. A missing code, a missing dot,
// or a dot followed by nothing or by another dot gives kNoPropertyVariant. TYPE_PROPERTY_C accepts
// whatever character follows.
int CBlkFastighetUB::VariantFromCode(int typeIndex, const char* code)
{
    const char* dot = code ? std::strchr(code, '.') : nullptr;
    if (!dot || dot[1] == '\0' || dot[1] == '.')
        return kNoPropertyVariant;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(dot[1])));
    if (typeIndex == TYPE_PROPERTY_C)
        return 12;
    if (typeIndex == TYPE_PROPERTY_B)
        return c == 'A' ? 3 : c == 'B' ? 4 : kNoPropertyVariant;
    // Variants 3 and 4 belong to TYPE_PROPERTY_B, so the letters jump over them: "D" has index 3
    // and gives variant 5.
    static const int kVariants[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
    return c >= 'A' && c <= 'J' ? kVariants[c - 'A'] : kNoPropertyVariant;
}

int CBlkFastighetUB::RegistrationOfVariant(int variant)
{
    if (variant < 0 || variant > 12)
        return -1;
    if (variant == 3 || variant == 4)
        return TYPE_PROPERTY_B;
    return variant == 12 ? TYPE_PROPERTY_C : TYPE_PROPERTY_A;
}

// Returns the first match within the registration that holds the variant; several variants share a
// registration, so the type alone is not enough.
CBlkFastighetUB* CBlkFastighetUB::FindPropertySchedule(int variant, const CBlkCollection* collection)
{
    const int type = RegistrationOfVariant(variant);
    if (type < 0)
        return nullptr;
    const CBlkCollection& c = CollectionOr(collection);
    for (int i = 0; i < c.GetCount(type); ++i)
        if (auto* schedule = dynamic_cast<CBlkFastighetUB*>(c.GetBlockInstance(type, i)))
            if (schedule->m_variant == variant)
                return schedule;
    return nullptr;
}

// Both members must change together: CalculatePage picks the split by m_variant but computes with
// m_property.
void CBlkFastighetUB::SetVariant(int variant)
{
    m_variant = variant;
    m_property = CreateFastighet(variant);
}

void CBlkFastighetUB::ApplyCodeSuffix(int /*id*/, const CString& codeText)
{
    SetVariant(VariantFromCode(m_nTypeIndex, codeText));
}

void CBlkFastighetUB::GetTypeCode(CString& out)
{
    CBlkData2::GetTypeCode(out);
    // The inverse of VariantFromCode, indexed by variant: 3 gives "A", 5 gives "D". Variant 12
    // gets no letter.
    static const char kLetters[] = "ABCABDEFGHIJ";
    if (m_variant >= 0 && m_variant < 12) {
        out += ".";
        out += CString(kLetters[m_variant]);
    }
}

CString CBlkFastighetUB::GetPropertyTypeName() const
{
    if (m_variant < 0 || m_variant > 12)
        return CString();
    return GetPropertyTraits(m_variant).typeName;
}

int CBlkFastighetUB::GetHelpId(CWnd* view, CWnd* window)
{
    // Each variant has its own block of a hundred: variant 5 gives 600. Without a document this
    // offset is returned alone.
    const int own = (m_variant & 0xFF) * 100 + 100;
    return m_pDocument ? CBlkData2Multi::GetHelpId(view, window) + own : own;
}

const BlkGridDescriptor* CBlkFastighetUB::GetGridDescriptor()
{
    // One block of rows a page: a later page's carried row 0 stays out, so that no row command
    // moves it or the header fields between the pages.
    m_grid.clear();
    // The block ends at 1576, the last tax cell: 1550 + 26.
    for (int p = 0; p < GetPageCount(); ++p) {
        const int base = p * kPageIdStep;
        m_grid.push_back({base + (p == 0 ? 1050 : 1051), base + 1576, CellsPerRow(), {base + 1790, 0, 0}});
    }
    m_grid.push_back({0, 0, 0, {0, 0, 0}});
    // The pointer leads into m_grid and holds until the next call rebuilds it.
    return m_grid.data();
}

bool CBlkFastighetUB::WriteData(CPCacheFile& file)
{
    if (!CBlkData2::WriteData(file))
        return false;
    // The variant follows directly after the base data, and ReadData depends on that order.
    CBlkRecordWriter writer;
    writer.S32(m_variant);
    return writer.WriteTo(file);
}

bool CBlkFastighetUB::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    // Reading stops at m_readEnd when it is set, otherwise at the end of the file.
    CBlkRecordReader reader(file, m_readEnd ? m_readEnd : file.GetLength());
    int variant = 0;
    if (!reader.S32(variant))
        return false;
    // Goes through SetVariant so that the property object is rebuilt for the stored variant too.
    SetVariant(variant);
    return true;
}

// Rows are numbered through all pages, so three pages have 81 rows, of which 27 and 54 are
// reserved for the carried sums. A row already taken is left as it is.
void CBlkFastighetUB::MarkCarriedRows()
{
    m_rowInfo.SetSize(kPropertyRows * GetPageCount(), true);
    for (int p = 1; p < GetPageCount(); ++p) {
        const int row = p * kPropertyRows;
        if (row < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(row))
            m_rowInfo.MarkReserved(row);
    }
}

bool CBlkFastighetUB::AddPage(bool ask)
{
    const bool added = CBlkData2Multi::AddPage(ask);
    MarkCarriedRows();
    // Brings the running total onto the new page. With both arguments zero the basis schedule is
    // not notified.
    Calculate(0, 0);
    return added;
}

void CBlkFastighetUB::Calculate(int group, int changedId)
{
    RecalculatePages(group, changedId);
}

void CBlkFastighetUB::RecalculatePages(int group, int changedId)
{
    if (changedId % kPageIdStep == 1790 && changedId >= 0) {
        for (int p = 0; p < GetPageCount(); ++p)
            CalculatePage(changedId, p, nullptr, nullptr);
    } else if (changedId > 0 && changedId / kPageIdStep < GetPageCount()) {
        // The page number is part of the id, so the page follows from dividing by kPageIdStep; an
        // id beyond the last page is ignored.
        CalculatePage(changedId, changedId / kPageIdStep, nullptr, nullptr);
    }
    // The pages must be taken in ascending order, each carry before its own sum: with 3000 on the
    // first page and 2000 in the second page's own rows, the second sum is 5000. In another order
    // a later page would carry an outdated sum.
    for (int p = 0; p < GetPageCount(); ++p) {
        if (p > 0)
            CarryForwardPage(p);
        CBlkFastighetUBVariabler* page = Page(p);
        CNum0 sum(0.0);
        for (const CBlkNum0E& cell : page->tax)
            CNum::Add(sum, cell, sum);
        page->sum = sum;
    }
    // A call with two zeros only refreshes sums. For a real change the basis schedule, if there is
    // one, recalculates and collects the new figures.
    if (group != 0 || changedId != 0)
        if (CBlkData2* basis = FirstSchedule(TYPE_REAL_ESTATE, m_pCollection))
            basis->RefreshFromLinked(m_nTypeIndex, m_nInstance, 0);
}

// Warns about an impossible value and empties the cell. Empty cells pass, as do the limits
// themselves: shares of 0 and 100, and building years from 1000 up to the closing year. Own basis
// and tax are not checked.
bool CBlkFastighetUB::CheckChangedCell(int page, int column, int r)
{
    CBlkFastighetUBVariabler* p = Page(page);
    const size_t i = static_cast<size_t>(r);
    const int year = ClosingYear();
    switch (column) {
    case 1100:
        if (p->apartments[i].GetState() == INT_STATE_VALUE && p->apartments[i].GetValue() < 0) {
            WarningBox(LoadResString(IDS_PROPERTY_APARTMENTS));
            p->apartments[i].SetState(INT_STATE_EMPTY);
            return false;
        }
        break;
    case 1150: {
        const CBlkIntE& built = p->buildingYear[i];
        if (built.GetState() == INT_STATE_VALUE && (built.GetValue() < 1000 || built.GetValue() > year)) {
            WarningBox(StrFormat(LoadResString(IDS_PROPERTY_BUILDING_YEAR), 1000, year));
            p->buildingYear[i].SetState(INT_STATE_EMPTY);
            return false;
        }
        break;
    }
    case 1250:
        if (!p->share[i].IsEmpty() && (p->share[i] < CNum4(0.0) || CNum4(100.0) < p->share[i])) {
            WarningBox(LoadResString(IDS_PROPERTY_SHARE));
            p->share[i].SetEmpty();
            return false;
        }
        break;
    case 1350:
        if (!p->assessed[i].IsEmpty() && p->assessed[i] < CNum0(0.0)) {
            WarningBox(LoadResString(IDS_PROPERTY_ASSESSED_VALUE));
            p->assessed[i].SetEmpty();
            return false;
        }
        break;
    default: break;
    }
    return true;
}

// Recomputes the whole page, not just the changed row. The page comes from the parameter, and
// changedId supplies only the column and row. The two sums are optional; where given, the bases
// are added to what they already hold.
void CBlkFastighetUB::CalculatePage(int changedId, int page, CNum* fullSum, CNum* halfSum)
{
    CBlkFastighetUBVariabler* p = Page(page);
    if (!p)
        return;
    const int local = changedId % kPageIdStep;
    int changedColumn = 0, changedRow = -1;
    // Splits the local id into column and row: 1352 is row 2 of column 1350. The columns lie at
    // least 50 ids apart and have 27 rows, so at most one matches.
    for (int column : kRowColumns)
        if (local >= column && local < column + kPropertyRows) {
            changedColumn = column;
            changedRow = local - column;
        }
    if (changedColumn == 0)
        return;
    // The result is not needed: a rejected cell is already empty, and the row is computed without
    // it.
    CheckChangedCell(page, changedColumn, changedRow);
    const int year = ClosingYear();
    const bool split = m_variant == 0 || m_variant == 2 || m_variant == 12;
    CFastighet& property = *m_property;
    CNum0 pageSum(0.0);
    for (int r = 0; r < kPropertyRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        // The carried row is no property: its tax counts towards the page sum, but nothing is
        // computed for it and it adds nothing to the bases.
        if (page > 0 && r == 0) {
            CNum::Add(pageSum, p->tax[i], pageSum);
            continue;
        }
        // One property object serves all the rows, so it must be cleared before each, or values of
        // the previous row would remain.
        property.ClearValues();
        property.m_designation = p->designation[i];
        property.m_apartments = CNum0(p->apartments[i].GetState() == INT_STATE_VALUE ? p->apartments[i].GetValue() : 0);
        property.m_buildingYear = CIntE();
        if (p->buildingYear[i].GetState() == INT_STATE_VALUE)
            property.m_buildingYear.SetValue(p->buildingYear[i].GetValue());
        property.m_share = p->share[i];
        property.m_assessedValue = p->assessed[i];
        property.m_ownBasis = p->ownBasis[i];
        // The old tax counts as content, so a row whose other cells were just emptied is still
        // computed once more.
        const bool filled = !p->designation[i].IsEmpty() || p->apartments[i].GetState() == INT_STATE_VALUE ||
                            p->buildingYear[i].GetState() == INT_STATE_VALUE || !p->share[i].IsEmpty() ||
                            !p->assessed[i].IsEmpty() || !p->ownBasis[i].IsEmpty() || !p->tax[i].IsEmpty();
        if (filled)
            property.CalculateRow(year);
        p->tax[i] = property.m_tax;
        // The computed basis replaces the cell only in the row just edited, and not when the basis
        // itself was edited, so a typed basis survives. The test on 1550 keeps the collecting
        // calls of AddBasis and AddSplitBases from overwriting row 0.
        if (r == changedRow && changedColumn != 1450 && local != 1550 && !property.m_ownBasis.IsEmpty())
            p->ownBasis[i] = property.m_ownBasis;
        if (fullSum && !property.m_ownBasis.IsEmpty()) {
            if (!split)
                CNum::Add(*fullSum, p->ownBasis[i], *fullSum);
            else if (halfSum) {
                const int rateClass = property.GetRateClass(year);
                // Class 2 goes to the full-rate basis and class 1 to the half-rate basis; a row of
                // another class adds to neither.
                if (rateClass == 2)
                    CNum::Add(*fullSum, p->ownBasis[i], *fullSum);
                else if (rateClass == 1)
                    CNum::Add(*halfSum, p->ownBasis[i], *halfSum);
            }
        }
        CNum::Add(pageSum, p->tax[i], pageSum);
    }
    p->sum = pageSum;
}

CNum0 CBlkFastighetUB::GetTotalTax() const
{
    // Adding up the page sums instead would count the earlier pages again, since each sum includes
    // the carried one.
    const CBlkFastighetUBVariabler* last = static_cast<const CBlkFastighetUBVariabler*>(GetLastPage());
    return last ? CNum0(last->sum) : CNum0();
}

// The caller has to empty the basis first, because the amounts are added to it.
void CBlkFastighetUB::AddBasis(CNum& result, CNum& basis)
{
    for (int p = 0; p < GetPageCount(); ++p) {
        if (p > 0)
            CarryForwardPage(p);
        // The id 1550 stands for no edit here: it passes the column test, so the page is computed,
        // but triggers neither a cell check nor a replaced own basis.
        CalculatePage(1550, p, &basis, nullptr);
    }
    CNum::Add(result, GetTotalTax(), result);
}

void CBlkFastighetUB::AddSplitBases(CNum& result, CNum& full, CNum& half)
{
    // For other variants the bases are not collected, but the total is still added below.
    if (m_variant == 0 || m_variant == 2 || m_variant == 12)
        for (int p = 0; p < GetPageCount(); ++p) {
            if (p > 0)
                CarryForwardPage(p);
            CalculatePage(1550, p, &full, &half);
        }
    CNum::Add(result, GetTotalTax(), result);
}

void CBlkFastighetUB::ClearAll()
{
    CBlkData2Multi::ClearAll();
    Calculate(0, 1790);
    Calculate(0, 0);
    NotifyParent(false);
}
