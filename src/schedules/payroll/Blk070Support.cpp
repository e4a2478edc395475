// The older employer-contribution schedules with the company-support deductions.

#include "schedules/payroll/Blk070Support.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/payroll/Blk070.h"
#include "values/StrFormat.h"

namespace {

// Ids of calculation row 0 for the six columns. The first step is 60 and the later ones 100, so no
// formula of the form base + step x column fits; go through CalcId instead.
constexpr int kCalcBase[kPeriodColumns] = {2500, 2560, 2660, 2760, 2860, 2960};
constexpr int kBig = 99999999;

// The settings fields and texts of the deduction lines that only the first page shows.
const std::vector<int> kTwoLineSettings = {3110, 3111, 3112, 3113, 3127, 3102, 3101,
                                           3121, 3123, 3125, 3128, 3124, 3122};

// Writes the given texts by local id and skips ids that the page has not declared, so callers can
// pass the same list whatever the shape. Before DeclareFields has filled m_texts every lookup
// gives null and nothing is written.
void SetTexts(CBlk070SupportVariabler& page, std::initializer_list<std::pair<int, const char*>> texts)
{
    for (const auto& [id, text] : texts)
        if (CBlkString* field = page.Text(id))
            field->SetText(text);
}

// The two group notes differ in the closing full stop alone; "070" and "070Gml" print the one with
// it, the other schedules the one without.
constexpr const char* kGroupNote = "*) I en koncern ska avdraget i första hand göras av moderföretaget";
constexpr const char* kGroupNoteWithStop = "*) I en koncern ska avdraget i första hand göras av moderföretaget.";

// The two company-support lines of "070_2008", "070_2007" and "070Ny".
void SetCompanySupportLines(CBlk070SupportVariabler& page)
{
    // 3127 and 3128 are blanked here because these rules have no period label on the lines; "070"
    // fills the same two fields with the dates that tell its lines apart.
    SetTexts(page, {{3110, kGroupNote},
                    {3111, "Avdrag för företagsstöd görs med"},
                    {3112, "%, max"},
                    {3113, "kr."},
                    {3127, ""},
                    {3121, "Avdrag för utvidgat företagsstöd görs med"},
                    {3123, "%, max"},
                    {3125, "kr."},
                    {3128, ""}});
}

using Captions = std::vector<std::pair<int, const char*>>;

// The captions that "070_2008", "070_2007" and "070Ny" share.
const Captions kBaseCaptions = {{1350, "Avgiftspliktig bruttolön utom förmåner"},
                                {1351, "Avgiftspliktiga förmåner"},
                                {1352, "Kostnadsavdrag (-)"},
                                {1354, "Sammanlagt underlag för arbetsgivaravgifter"},
                                {1355, "och särskild löneskatt"},
                                {1680, "Underlag för beräkning av arbetsgivaravg."}};
// The tail of this list and of the others is joined by Concat. These captions belong to the shapes
// with two support rows (supportCount 2); "070" and "070Gml" have none and must not declare 4200
// and 4201.
const Captions kSupportCaptions = {{2400, "Underlag för avdrag från arbetsgivaravg."},
                                   {4200, "Företagsstöd"},
                                   {4201, "Utvidgat företagsstöd"},
                                   {2370, "Uträkning av arbetsgivaravgift"}};

// Joins the caption lists in the order given, which is also the order in which DeclareFields
// registers the texts. Duplicates are not removed, so an id must occur in one part only, or it
// would be declared twice and take the later text.
Captions Concat(std::initializer_list<Captions> parts)
{
    Captions all;
    for (const Captions& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Filled by position, so a new member in Blk070VariantShape shifts every value after it. The two
// bit masks must agree with CalculateColumn: bit 6 leaves the paid row k[6] open for typing, and
// bits 0 and 3 lock groups 0 and 3, which are computed. The defaults are percent and cap of line
// one, then of line two.
const Blk070VariantShape kShape070 = {
    {8, 10, 7, 0, 0}, 3, false, 5, 0, 8, 1u << 6, (1u << 0) | (1u << 3), false, false, 2, {5.0, 3550, 5.0, 3090},
    false, true, false};
// Bits 5 and 9 are the typed rows: k[5] has no rate and k[9] is the amount paid. The order of the
// five rate groups decides what r[0] to r[4] mean in CalculateColumn, so the two must change
// together. This is the one shape with the reconciliation fields 5000 and 5010.
const Blk070VariantShape kShape2008 = {
    {8, 9, 10, 7, 11}, 5, true, 6, 2, 11, (1u << 5) | (1u << 9), 1u << 0, true, true, 2, {2.5, 1545, 10.0, 7100},
    true, true, true};
// One group fewer than "070_2008", so the rows after it move up by one and the typed ones are k[4]
// and k[8].
const Blk070VariantShape kShape2007 = {
    {8, 10, 7, 11, 0}, 4, true, 5, 2, 10, (1u << 4) | (1u << 8), 1u << 0, true, false, 2, {2.5, 1545, 10.0, 7100},
    true, true, true};
// The rate groups do not follow the order of the contribution groups here; CalculateColumn maps
// them by hand, with the fifth rate going to group 1.
const Blk070VariantShape kShapeNy = {
    {8, 10, 7, 11, 13}, 5, true, 6, 2, 11, (1u << 5) | (1u << 9), 1u << 0, true, false, 2, {5.0, 3090, 10.0, 7100},
    false, true, true};
// A single settings line, so percent2 and cap2 are neither declared nor given defaults, and the
// zeros in the last two defaults are not read. With the three closing flags false, InitPage
// neither checks the lock nor changes the number of pages.
const Blk070VariantShape kShapeGml = {
    {8, 7, 0, 0, 0}, 2, false, 5, 0, 8, 1u << 6, (1u << 0) | (1u << 3), false, false, 1, {5.0, 3550, 0, 0},
    false, false, false};

} // namespace

// Gives the deduction as a negative amount, so that callers can add it into the reported sum. With
// 5 % and a cap of 3090, a basis of 40000 gives -2000, while 100000 gives 5000, is cut to the cap
// and returns -3090. Rounding comes before the comparison, so the cap is held against whole
// kronor.
CNum0 CalcSupportDeduction(const CNum0& basis, const CNum0& cap, const CNum2& percent)
{
    CNum0 d = CNum0::Rounded(CNum4::ExactProduct(basis, CNum4::FromPercent(percent)));
    if (d.Compare(cap) > 0)
        d = CNum0::Rounded(cap);
    return CNum0::Negated(d);
}

// ---- the page --------------------------------------------------------------------------------

CBlk070SupportVariabler::CBlk070SupportVariabler(CBlkData2Multi* owner, const Blk070VariantShape& shape)
    : CBlkVariabler(owner), m_shape(shape)
{
    // Every page starts with the defaults of its shape; InitPage then sets them to zero on pages
    // after the first, as the settings are read from page 0.
    percent1.AssignDouble(shape.defaults[0]);
    cap1.AssignDouble(shape.defaults[1]);
    if (shape.settingsLines > 1) {
        percent2.AssignDouble(shape.defaults[2]);
        cap2.AssignDouble(shape.defaults[3]);
    }
}

// Local id of a calculation cell: column 0, row 6 is 2506, and column 1, row 6 is 2566.
int CBlk070SupportVariabler::CalcId(int column, int row)
{
    return kCalcBase[column] + row;
}

CBlk070SupportSchedule* CBlk070SupportVariabler::Schedule() const
{
    // The cast is unchecked. It holds because the CreatePage methods of the schedules derived from
    // CBlk070SupportSchedule pass themselves as the owner; a page of this kind must not be given
    // another owner.
    return static_cast<CBlk070SupportSchedule*>(m_owner);
}

CBlkString* CBlk070SupportVariabler::Text(int localId)
{
    // Uses find and not the index operator, which would insert an empty text for an unknown id and
    // make an undeclared field look declared.
    auto it = m_texts.find(localId);
    return it == m_texts.end() ? nullptr : &it->second;
}

// Ids of the texts that are not in Captions(), because BuildSupportTexts or the user fills them.
// An id must be listed here or in Captions() to exist at all: SetTexts silently passes over
// anything else.
std::vector<int> CBlk070SupportVariabler::ExtraTextIds() const
{
    // 3120 is stored with the page and shown nowhere.
    std::vector<int> ids{3110, 3111, 3112, 3113, 3127, 3121, 3123, 3125, 3128, 3120};
    if (m_shape.reconciliation) {
        ids.push_back(5000);
        ids.push_back(5010);
    }
    return ids;
}

// Registers the fields of the page according to its shape and creates the entries of m_texts that
// Text() finds later. Ids are local to the page and built as base + step x column + row; the
// second group of column 3, for instance, is 1860 + 300 + 1 = 2161. The shape must therefore be
// settled before this runs.
void CBlk070SupportVariabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    // SetState builds its ids from this number, so no field state can be set correctly before the
    // fields are declared.
    m_page = page;
    const Blk070VariantShape& s = m_shape;
    // With a separate total, the total has its own field at 1405 + 50c and three basis rows come
    // before it. Otherwise the fourth basis row, 1403 + 50c, holds the sum.
    const int baseRows = s.separateTotal ? 3 : 4;
    for (int c = 0; c < kPeriodColumns; ++c) {
        DeclarePageField(titles[c], page, 1000 + 10 * c, kBig);
        DeclarePageColumn(rates[c].data(), s.rateCount, page, 1110 + 10 * c, kBig);
        DeclarePageColumn(base[c].data(), baseRows, page, 1400 + 50 * c, kBig);
        if (s.separateTotal)
            DeclarePageField(total[c], page, 1405 + 50 * c, kBig);
        DeclarePageColumn(groups[c].data(), s.groupCount, page, 1860 + 100 * c, kBig);
        DeclarePageColumn(support[c].data(), s.supportCount, page, 4210 + 10 * c, kBig);
        DeclarePageColumn(calc[c].data(), s.calcCount, page, CalcId(c, 0), kBig);
        DeclarePageField(paymentDates[c], page, 3100 + 100 * c, kBig);
    }
    if (s.summa) {
        DeclarePageColumn(sumBase.data(), 3, page, 4270, kBig);
        DeclarePageField(sumTotal, page, 4370, kBig);
        DeclarePageColumn(sumGroups.data(), s.groupCount, page, 4470, kBig);
        DeclarePageColumn(sumSupport.data(), s.supportCount, page, 4570, kBig);
        DeclarePageColumn(sumCalc.data(), s.calcCount, page, 4670, kBig);
    }
    DeclarePageField(percent1, page, 3101, kBig);
    DeclarePageField(cap1, page, 3102, kBig);
    if (s.settingsLines > 1) {
        DeclarePageField(percent2, page, 3122, kBig);
        DeclarePageField(cap2, page, 3124, kBig);
    }
    // The index operator is wanted here: it creates the text on first use, and the set of keys
    // then tells which texts the page has.
    for (const auto& [id, text] : Captions())
        DeclarePageField(m_texts[id], page, id, 30);
    for (int id : ExtraTextIds())
        DeclarePageField(m_texts[id], page, id, id >= 5000 ? kBig : (id >= 3100 ? 50 : 30));
}

void CBlk070SupportVariabler::SetState(int localId, int state)
{
    // Converts the local id to the id within the whole schedule; page 1's field 3101 is
    // kPageIdStep + 3101.
    SetPayPeriodFieldState(PageOwner(), m_page * kPageIdStep + localId, state);
}

void CBlk070SupportVariabler::HideSettings(const std::vector<int>& ids)
{
    for (int id : ids)
        SetState(id, FIELD_HIDDEN);
}

// Empties the amounts and payment dates of a page for a new year. The loops run to the counts of
// the shape, since the arrays are shared by the variants and rows beyond the counts are not
// declared. The percent and cap settings are not touched by these loops.
void CBlk070SupportVariabler::ClearPage(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (CBlkDate& date : paymentDates) {
        // Assigning an empty date is followed by an explicit OnValueChanged, as the date is set
        // directly and not through PutField.
        date = CPDate();
        date.OnValueChanged();
    }
    const Blk070VariantShape& s = m_shape;
    for (int c = 0; c < kPeriodColumns; ++c) {
        for (int k = 0; k < s.calcCount; ++k)
            calc[c][k].SetEmpty();
        for (int r = 0; r < (s.separateTotal ? 3 : 4); ++r)
            base[c][r].SetEmpty();
        if (s.separateTotal)
            total[c].SetEmpty();
        for (int g = 0; g < s.groupCount; ++g)
            groups[c][g].SetEmpty();
    }
    // The note exists in shapes with reconciliation; in the others Text gives null and there is
    // nothing to clear.
    if (CBlkString* note = Text(5000))
        note->SetText("");
}

void CBlk070SupportVariabler::BuildTitles(int page)
{
    int month, year;
    // BuildPeriodTitle moves month and year on by reference, so the columns must be built from
    // left to right and each exactly once.
    GetPeriodTitleStart(page, false, month, year);
    for (int c = 0; c < kPeriodColumns; ++c)
        titles[c].SetText(BuildPeriodTitle(page, c == 0, month, year));
}

// Sets the titles, the rates and, on later pages, the zero settings. It calculates nothing, so the
// schedule has to run Calculate afterwards for the amounts to follow new rates.
void CBlk070SupportVariabler::InitPage(int page)
{
    // In a locked bookkeeping year the page keeps its stored titles, rates and settings. The test
    // comes first so that the number of pages is left alone as well.
    if (m_shape.lockGuard && GetBokfData().IsLocked(false))
        return;
    // This can change the number of pages while the caller is looping over them, which is why
    // InitAllPages asks for the count on every turn.
    if (m_shape.fitPages)
        FitPagesToFiscalYear(*Schedule());
    BuildTitles(page);
    CConstantHandler& table = GetConstantTable();
    for (int c = 0; c < kPeriodColumns; ++c) {
        // The rate year is looked up per column and not per page. In a fiscal year from July 2007
        // to June 2008, page 0 takes the rates of 2007 and page 1 those of 2008.
        int month, year;
        GetColumnMonth(page, c, m_shape.ratesNeedEnd, month, year);
        // The table holds fractions and the fields show percent: a constant of 0.25 becomes 25.00.
        // Rate r comes from rateGroups[r], so the order in the shape decides which rate a row
        // gets.
        for (int r = 0; r < m_shape.rateCount; ++r)
            PutField(rates[c][r], CNum2(table.GetConstant(m_shape.rateGroups[r], year) * 100.0));
    }
    // The settings count on page 0 alone, where GetSupportPercent and GetSupportCap read them.
    // Zero replaces the defaults that the constructor gave this page.
    if (page > 0) {
        PutField(percent1, CNum2(0.0));
        PutField(cap1, CNum0(0.0));
        if (m_shape.settingsLines > 1) {
            PutField(percent2, CNum2(0.0));
            PutField(cap2, CNum0(0.0));
        }
    }
}

// Opens captions, column titles and rates for editing. The ids are gathered from the shape so that
// no state is set for rows the variant lacks. Amounts are not in the list; their states come from
// MarkComputedFields.
void CBlk070SupportVariabler::ResetFieldStates()
{
    const Blk070VariantShape& s = m_shape;
    std::vector<int> ids;
    for (int r = 0; r < std::min(s.rateCount, 3); ++r)
        ids.push_back(1100 + r);
    for (int r = 0; r < (s.separateTotal ? 3 : 4); ++r)
        ids.push_back(1350 + r);
    if (s.separateTotal)
        ids.push_back(1355);
    ids.push_back(1680);
    for (int g = 0; g < s.groupCount; ++g)
        ids.push_back(1760 + g);
    ids.push_back(2370);
    for (int k = 0; k < s.calcCount; ++k)
        ids.push_back(2460 + k);
    ids.push_back(3000);
    for (int c = 0; c < kPeriodColumns; ++c)
        ids.push_back(1000 + 10 * c);
    for (int c = 0; c < kPeriodColumns; ++c)
        for (int r = 0; r < s.rateCount; ++r)
            ids.push_back(1110 + 10 * c + r);
    for (int id : ids)
        SetState(id, FIELD_EDITABLE);
}

// Locks the cells that CalculateColumn overwrites. A row that is computed there but not locked
// here would lose what the user types at the next calculation, and a typed row that is locked
// could not be filled in, so the masks and the formulas have to be changed together.
void CBlk070SupportVariabler::MarkComputedFields()
{
    const Blk070VariantShape& s = m_shape;
    for (int c = 0; c < kPeriodColumns; ++c) {
        SetState(s.separateTotal ? 1405 + 50 * c : 1403 + 50 * c, FIELD_READONLY);
        for (int g = 0; g < s.groupCount; ++g)
            if (s.computedGroupRows & (1u << g))
                SetState(1860 + 100 * c + g, FIELD_READONLY);
        // Support row 0 is computed from the groups. Row 1, the basis of the extended support, is
        // typed by the user and stays open.
        if (s.supportCount > 0)
            SetState(4210 + 10 * c, FIELD_READONLY);
    }
    // In "070_2008" bits 5 and 9 are set, so in column 0 the cells 2505 and 2509 stay open and the
    // other nine rows are locked.
    for (int k = 0; k < s.calcCount; ++k)
        if (!(s.typedCalcRows & (1u << k)))
            for (int c = 0; c < kPeriodColumns; ++c)
                SetState(CalcId(c, k), FIELD_READONLY);
}

// Runs at every calculation as well, so a caption listed in Captions() returns to its fixed text
// each time. A text that depends on the settings or on the page belongs in BuildSupportTexts.
void CBlk070SupportVariabler::BuildCaptions()
{
    for (const auto& [id, text] : Captions())
        if (CBlkString* field = Text(id))
            field->SetText(text);
}

void CBlk070SupportVariabler::BuildSupportTexts(int page)
{
    SetCompanySupportLines(*this);
    if (page != 0)
        HideSettings(kTwoLineSettings);
}

// Computes the columns first and the Summa column after them, since the sums read the cells just
// written. The Summa column of a page continues from the page before, so pages must be calculated
// in rising order.
void CBlk070SupportVariabler::CalculatePage(int page)
{
    MarkComputedFields();
    BuildCaptions();
    for (int c = 0; c < kPeriodColumns; ++c)
        CalculateColumn(page, c);
    if (!m_shape.summa)
        return;
    // Null on page 0, where the running sums start from nothing.
    CBlk070SupportVariabler* previous = page > 0 ? Schedule()->Page(page - 1) : nullptr;
    // Adds the previous page's running sum and the six cells of one row. If page 0 ends at 600 and
    // each column of page 1 holds 100, page 1 shows 1200.
    auto sumRow = [&](CBlkNum0E& sum, const CBlkNum0E* prior, auto cell) {
        CNum0 result;
        result.SetEmpty();
        if (prior)
            result = result + *prior;
        for (int c = 0; c < kPeriodColumns; ++c)
            result = result + cell(c);
        PutField(sum, result);
    };
    // From here on the shape has a separate total, as the three shapes with a Summa column do;
    // that is why three basis rows and sumTotal are added up without a further test.
    const Blk070VariantShape& s = m_shape;
    for (int r = 0; r < 3; ++r)
        sumRow(sumBase[r], previous ? &previous->sumBase[r] : nullptr, [&](int c) -> CNum0& { return base[c][r]; });
    sumRow(sumTotal, previous ? &previous->sumTotal : nullptr, [&](int c) -> CNum0& { return total[c]; });
    for (int g = 0; g < s.groupCount; ++g)
        sumRow(sumGroups[g], previous ? &previous->sumGroups[g] : nullptr,
               [&](int c) -> CNum0& { return groups[c][g]; });
    for (int r = 0; r < s.supportCount; ++r)
        sumRow(sumSupport[r], previous ? &previous->sumSupport[r] : nullptr,
               [&](int c) -> CNum0& { return support[c][r]; });
    // The paid and difference rows are summed like the others, so the last page shows the
    // difference for the whole year.
    for (int k = 0; k < s.calcCount; ++k)
        sumRow(sumCalc[k], previous ? &previous->sumCalc[k] : nullptr, [&](int c) -> CNum0& { return calc[c][k]; });
}

// ---- the schedule ----------------------------------------------------------------------------

CBlk070SupportSchedule::CBlk070SupportSchedule(int typeIndex, int bodyLayout)
    : m_layoutIds{158, bodyLayout, 156, -1}
{
    // The list of layouts above ends with -1. No pages are made here: CreatePage is virtual, and
    // during this constructor it would not reach the derived class. Each concrete constructor
    // therefore calls CreateFiscalYearPages itself.
    SetTypeIndex(typeIndex);
}

// Six months fit on a page: a year of 12 months or fewer gets two pages and a longer one, such as
// 18 months, gets three. Without fiscal-year dates the count is two, and alwaysTwo gives two
// whatever the length.
void CBlk070SupportSchedule::CreateFiscalYearPages(bool alwaysTwo)
{
    CPDate start, end;
    const bool longYear = GetFiscalYearDates(start, end) && CountFiscalYearMonths(start, end) > 12;
    SetInitialPageCount(!alwaysTwo && longYear ? 3 : 2);
}

void CBlk070SupportSchedule::InitNew()
{
    // The base class goes first, then the pages get their rates, and only then can the amounts be
    // computed from them.
    CBlkData2Multi::InitNew();
    InitAllPages();
    Calculate(0, 0);
}

// Recalculates all pages whichever field changed, because a change on page 0 moves the running
// sums of every later page and its settings apply to all columns.
void CBlk070SupportSchedule::Calculate(int /*group*/, int /*changedId*/)
{
    GetSupportCap(true);
    // Called for its effect on page 0, not for its result: a percentage above 100 is brought down
    // to 100 before a column or a caption uses it.
    GetSupportPercent(true);
    for (int i = 0; i < GetPageCount(); ++i)
        if (CBlk070SupportVariabler* page = Page(i)) {
            // The support texts come after the calculation, so that they show the settings the
            // amounts were computed with.
            page->CalculatePage(i);
            page->BuildSupportTexts(i);
        }
}

// Renews states, titles, rates and texts from the closing file, in that order. The percentage is
// limited before the support texts are built, since "070Gml" writes it into a caption. It does not
// call Calculate itself.
void CBlk070SupportSchedule::InitFromClosingData()
{
    ResetAllFieldStates();
    InitAllPages();
    BuildAllCaptions();
    GetSupportPercent(true);
    GetSupportCap(true);
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->BuildSupportTexts(i);
}

void CBlk070SupportSchedule::AdjustLayout(RawLayout* raw)
{
    // Down each pay-period column before the next month.
    const CBlk070SupportVariabler* first = Page(0);
    // The first page stands for all of them, as each schedule creates pages of one kind; without a
    // page there is no shape to choose the scan by.
    if (!first)
        return;
    if (first->Shape().separateTotal)
        OrderCellsByPayPeriod(raw, PayPeriodScan{3113, 4, 3, true, 10, 10});
    else
        OrderCellsByPayPeriod(raw, PayPeriodScan{3113, 4, 4, false, 8, 8});
}

// Percentage of the first or second settings line, taken from page 0 for the columns of all pages.
// It is not a plain getter: a value above 100 is also corrected in the field, so 250 is shown as
// 100 afterwards. Empty if there is no page.
CNum2 CBlk070SupportSchedule::GetSupportPercent(bool first)
{
    CNum2 result;
    result.SetEmpty();
    CBlk070SupportVariabler* page = GetPageCount() > 0 ? Page(0) : nullptr;
    if (!page)
        return result;
    CBlkNum2E& setting = first ? page->percent1 : page->percent2;
    if (setting.Compare(CNum2(100.0)) > 0)
        PutField(setting, CNum2(100.0));
    return setting;
}

// Cap of the first or second settings line on page 0, empty if there is no page. Unlike the
// percentage it is returned as entered, without an upper limit.
CNum0 CBlk070SupportSchedule::GetSupportCap(bool first)
{
    CNum0 result;
    result.SetEmpty();
    CBlk070SupportVariabler* page = GetPageCount() > 0 ? Page(0) : nullptr;
    if (!page)
        return result;
    return first ? page->cap1 : page->cap2;
}

void CBlk070SupportSchedule::InitAllPages()
{
    // A page added by InitPage is visited too.
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->InitPage(i);
}

void CBlk070SupportSchedule::ResetAllFieldStates()
{
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->ResetFieldStates();
}

void CBlk070SupportSchedule::BuildAllCaptions()
{
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->BuildCaptions();
}

void CBlk070SupportSchedule::MarkAllComputedFields()
{
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->MarkComputedFields();
}

void CBlk070SupportSchedule::ConvertSecondSupportLine()
{
    const int level = GetCurrentReadLevel();
    CBlk070SupportVariabler* first = Page(0);
    if (level < 0 || level > 68 || !first)
        return;
    PutField(first->percent2, CNum2(5.0));
    PutField(first->cap2, CNum0(3090.0));
}

// ---- "070": the 2004 and 2005 rules ---------------------------------------------------------

CBlk070Variabler::CBlk070Variabler(CBlkData2Multi* owner) : CBlk070SupportVariabler(owner, kShape070) {}

// No caption for calculation row 3 (2463) here: BuildSupportTexts writes it, and ExtraTextIds
// declares it. Row 1353 is listed because this variant keeps its total in the fourth basis row.
std::vector<std::pair<int, const char*>> CBlk070Variabler::Captions() const
{
    return {{1100, "Arbetsgivaravgifter %"},
            {1101, "Arbetsgivaravgift för födda 1938-1939 %"},
            {1102, "Löneskatt %"},
            {1350, "Avgiftspliktig bruttolön utan förmåner"},
            {1351, "Avgiftspliktiga förmåner"},
            {1352, "Kostnadsavdrag (-)"},
            {1353, "Summa underlag för arbetsgivaravgifter"},
            {1680, "Underlag för beräkning av arbetsgivaravg."},
            {1760, "Full arbetsgivaravgift"},
            {1761, "Arbetsgivaravgift för födda 1938-1939"},
            {1762, "Arbetsgivaravgift för utsänd personal m.fl."},
            {1763, "Företagsstöd inkl stödområde"},
            {1764, "Särskild löneskatt"},
            {2370, "Uträkning av arbetsgivaravgift"},
            {2460, "Full arbetsgivaravgift"},
            {2461, "Arbetsgivaravgift för födda 1938-1939"},
            {2462, "Arbetsgivaravgift (utsänd personal, full avg.)"},
            {2464, "Särskild löneskatt"},
            {2465, "Summa redovisade arbetsgivaravgifter"},
            {2466, "Inbetalt"},
            {2467, "Differens"},
            {3000, "Betalningsdag"}};
}

// Replaces the common list: 2463 is added, and 3120 is left out.
std::vector<int> CBlk070Variabler::ExtraTextIds() const
{
    return {2463, 3110, 3111, 3112, 3113, 3127, 3121, 3123, 3125, 3128};
}

void CBlk070Variabler::BuildTitles(int page)
{
    // The year only on a January that does not open page 0 or page 2.
    CPDate start, end;
    // Without dates the columns are named January to June on every page and no year is shown.
    const bool dated = GetFiscalYearDates(start, end);
    for (int c = 0; c < kPeriodColumns; ++c) {
        int month = c + 1;
        int year = 0;
        if (dated)
            GetColumnMonth(page, c, true, month, year);
        // A year from July 2004 to June 2005 opens page 1 with January, which gets its year. An
        // 18-month year from January 2004 opens page 2 with January 2005, which does not.
        const bool showYear = dated && month == 1 && !(c == 0 && (page == 0 || page == 2));
        titles[c].SetText(MonthAbbreviation(month) + " " + (showYear ? StrFormat("%d", year) : CString()));
    }
}

// Basis 100000 + 5000 - 2000 gives 103000. With f[1] = 10000, f[2] = 0 and f[4] = 3000, the full
// group f[0] is the remainder, 90000, and the support basis f[3] is 100000. The basis rows must be
// put first, since each later line reads the fields written before it.
void CBlk070Variabler::CalculateColumn(int page, int c)
{
    auto& b = base[c];
    auto& f = groups[c];
    auto& k = calc[c];
    auto& r = rates[c];
    PutField(b[3], b[0] + b[1] - b[2]);
    PutField(f[0], b[3] - f[1] - f[2] - f[4]);
    PutField(f[3], b[3] - f[4]);
    CalcContribution(k[0], f[0], r[0], true);
    CalcContribution(k[1], f[1], r[1], false);
    // Group 2 pays the full rate r[0] although it is kept out of group 0; r[2] belongs to group 4.
    CalcContribution(k[2], f[2], r[0], false);
    int month, year;
    GetColumnMonth(page, c, false, month, year);
    // The settings line follows the column's own year: up to 2004 the first, from 2005 the second.
    // With the defaults, a basis of 100000 gives 5000 at 5 %, cut to -3550 in December 2004 and to
    // -3090 in January 2005.
    const bool firstLine = year <= 2004;
    CBlk070SupportSchedule* schedule = Schedule();
    PutField(k[3], CalcSupportDeduction(f[3], schedule->GetSupportCap(firstLine), schedule->GetSupportPercent(firstLine)));
    CalcContribution(k[4], f[4], r[2], false);
    // k[3] is already negative, so adding it deducts the support. k[6], the paid amount, is typed
    // and enters the difference alone.
    PutField(k[5], k[0] + k[1] + k[2] + k[3] + k[4]);
    PutField(k[7], k[5] - k[6]);
}

void CBlk070Variabler::BuildSupportTexts(int page)
{
    // The two lines have the same wording; 3127 and 3128 carry the dates that tell which line
    // applies when, matching the year test in CalculateColumn.
    SetTexts(*this, {{2463, "Avdrag (företagsstöd), enligt % eller max kr(-)*"},
                     {3110, kGroupNoteWithStop},
                     {3111, "Avdrag för företagsstöd görs med"},
                     {3121, "Avdrag för företagsstöd görs med"},
                     {3112, "%, max"},
                     {3123, "%, max"},
                     {3113, "kr."},
                     {3125, "kr."},
                     {3127, "T o m 2004-12-31"},
                     {3128, "Fr o m 2005-01-01"}});
    if (page != 0)
        HideSettings(kTwoLineSettings);
}

CBlk070::CBlk070() : CBlk070SupportSchedule(81, 183)
{
    CreateFiscalYearPages(false);
}

std::unique_ptr<CBlkVariabler> CBlk070::CreatePage()
{
    return std::make_unique<CBlk070Variabler>(this);
}

void CBlk070::AfterRead(int flag)
{
    // Done before the base class's AfterRead, so that whatever runs there meets the converted
    // settings.
    ConvertSecondSupportLine();
    CBlk070SupportSchedule::AfterRead(flag);
}

// ---- "070_2008" -----------------------------------------------------------------------------

CBlk070_2008Variabler::CBlk070_2008Variabler(CBlkData2Multi* owner) : CBlk070SupportVariabler(owner, kShape2008) {}

std::vector<std::pair<int, const char*>> CBlk070_2008Variabler::Captions() const
{
    return Concat({{{1100, "Full arbetsgivaravgift %"},
                    {1101, "Arbetsgivaravgift för födda 1982-1988 %"},
                    {1102, "Ålderspensionsavg för födda 1938-1941%"},
                    {1103, "Särskild löneskatt för födda t o m 1937 %"},
                    {1104, "Arbetsgivaravg. utan fast driftsställe i Sv."}},
                   kBaseCaptions,
                   {{1760, "Full arbetsgivaravgift för födda fr o m 1942"},
                    {1761, "Arbetsgivaravgift för födda 1982-1988"},
                    {1762, "Ålderspensionsavgift för födda 1938-1941"},
                    {1763, "Särskild löneskatt för födda t o m 1937"},
                    {1764, "Företag/ambassader utan fast driftsställe i Sv."},
                    {1765, "Personal utsänd till/från USA, Kanada, Quebec"}},
                   kSupportCaptions,
                   {{2460, "Full arbetsgivaravgift"},
                    {2461, "Arbetsgivaravgift för födda 1982-1988"},
                    {2462, "Ålderspensionsavgift för födda 1938-1941"},
                    {2463, "Särskild löneskatt för födda t o m 1937"},
                    {2464, "Företag/ambassader utan fast driftställe i Sv."},
                    {2465, "Personal utsänd till/från USA, Kanada, Quebec"},
                    {2466, "Företagsstöd (-)*"},
                    {2467, "Utvidgat företagsstöd (-)"},
                    {2468, "Summa redovisade arbetsgivaravgifter"},
                    {2469, "Inbetalt"},
                    {2470, "Differens"},
                    {3000, "Betalningsdag"}}});
}

// Group 0 is what remains of the total after the typed groups. The support basis s[0] is then the
// total less groups 2 and 3: with a total of 200000, g[2] = 20000 and g[3] = 10000 it is 170000.
// At 2.5 % that is 4250, which the default cap cuts to -1545.
void CBlk070_2008Variabler::CalculateColumn(int /*page*/, int c)
{
    auto& b = base[c];
    auto& g = groups[c];
    auto& s = support[c];
    auto& k = calc[c];
    auto& r = rates[c];
    PutField(total[c], b[0] + b[1] - b[2]);
    PutField(g[0], total[c] - g[1] - g[2] - g[3] - g[4] - g[5]);
    PutField(s[0], g[0] + g[1] + g[4] + g[5]);
    CalcContribution(k[0], g[0], r[0], true);
    // Groups 1 to 4 use the rate with their own index. Group 5 has no rate, so k[5] is typed by
    // the user and must not be overwritten here.
    for (int i = 1; i <= 4; ++i)
        CalcContribution(k[i], g[i], r[i], false);
    CBlk070SupportSchedule* schedule = Schedule();
    PutField(k[6], CalcSupportDeduction(s[0], schedule->GetSupportCap(true), schedule->GetSupportPercent(true)));
    // s[1] is typed, not derived. With the defaults of 10 % and 7100, 50000 gives -5000 and 90000
    // gives -7100.
    PutField(k[7], CalcSupportDeduction(s[1], schedule->GetSupportCap(false), schedule->GetSupportPercent(false)));
    PutField(k[8], k[0] + k[1] + k[2] + k[3] + k[4] + k[5] + k[6] + k[7]);
    PutField(k[10], k[8] - k[9]);
}

void CBlk070_2008Variabler::BuildSupportTexts(int page)
{
    CBlk070SupportVariabler::BuildSupportTexts(page);
    SetTexts(*this, {{5010, "Avstämt mot kontrolluppgifter:"}});
    // The reconciliation note covers the whole year and shows on the last page alone. The page
    // count is read anew each time, because fitting the pages to the fiscal year can change which
    // page is last.
    const bool last = page + 1 == Schedule()->GetPageCount();
    for (int id : {5000, 5010}) {
        if (!last)
            SetState(id, FIELD_HIDDEN);
        else if (GetPayPeriodFieldState(PageOwner(), page * kPageIdStep + id) == FIELD_HIDDEN)
            // A page that became the last one (a shortened fiscal year) shows its note again.
            SetState(id, FIELD_EDITABLE);
    }
}

CBlk070_2008::CBlk070_2008() : CBlk070SupportSchedule(105, 209)
{
    CreateFiscalYearPages(false);
}

std::unique_ptr<CBlkVariabler> CBlk070_2008::CreatePage()
{
    return std::make_unique<CBlk070_2008Variabler>(this);
}

void CBlk070_2008::OnLayoutLoaded(bool /*printer*/, int /*resourceId*/, RawLayoutCell* cells, int count,
                                  RawLayout* /*raw*/)
{
    // The caption of the reported sum takes the first font; its cell type stays.
    for (int i = 0; i < count; ++i)
        if (cells[i].controlId == 2468)
            cells[i].fontIndex = 0;
}

const unsigned char* CBlk070_2008::GetLayoutSkipCodes(bool /*printer*/)
{
    // The band string depends on the number of pages, so it is built anew on each call. It is kept
    // in the member m_bands, not in a local that would end with this call.
    return BuildReconciliationBands(m_bands, GetPageCount(), false);
}

const unsigned char* CBlk070_2008::GetResourceSkipCodes(bool printer, int resourceId)
{
    // The base call is qualified by its class name; a plain call would be dispatched back to this
    // override and never end.
    return ReconciliationSkipCodes(m_bands, GetPageCount(), printer, resourceId,
                                   [&] { return CBlkData2Multi::GetResourceSkipCodes(printer, resourceId); });
}

// ---- "070_2007" -----------------------------------------------------------------------------

CBlk070_2007Variabler::CBlk070_2007Variabler(CBlkData2Multi* owner) : CBlk070SupportVariabler(owner, kShape2007) {}

std::vector<std::pair<int, const char*>> CBlk070_2007Variabler::Captions() const
{
    return Concat({{{1100, "Full arbetsgivaravgift %"},
                    {1101, "Ålderspensionsavgift för födda 1938 - 1941 %"},
                    {1102, "Särskild löneskatt för födda t o m 1937 %"},
                    {1103, "Arbetsgivaravg. utan fast driftsställe i Sv."}},
                   kBaseCaptions,
                   {{1760, "Full arbetsgivaravgift för födda fr o m 1942"},
                    {1761, "Ålderspensionsavgift för födda 1938-1941"},
                    {1762, "Särskild löneskatt för födda t o m 1937"},
                    {1763, "Företag/ambassader utan fast driftsställe i Sv."},
                    {1764, "Personal utsänd till/från USA, Kanada, Quebec"}},
                   kSupportCaptions,
                   {{2460, "Full arbetsgivaravgift"},
                    {2461, "Ålderspensionsavgift för födda 1938-1941"},
                    {2462, "Särskild löneskatt för födda t o m 1937"},
                    {2463, "Företag/ambassader utan fast driftställe i Sv."},
                    {2464, "Personal utsänd till/från USA, Kanada, Quebec"},
                    {2465, "Företagsstöd (-)*"},
                    {2466, "Utvidgat företagsstöd (-)"},
                    {2467, "Summa redovisade arbetsgivaravgifter"},
                    {2468, "Inbetalt"},
                    {2469, "Differens"},
                    {3000, "Betalningsdag"}}});
}

// The support basis is the total less groups 1 and 2. With a total of 150000, g[1] = 10000 and
// g[2] = 5000, s[0] is 135000; 2.5 % is 3375, cut to -1545 by the default cap.
void CBlk070_2007Variabler::CalculateColumn(int /*page*/, int c)
{
    auto& b = base[c];
    auto& g = groups[c];
    auto& s = support[c];
    auto& k = calc[c];
    auto& r = rates[c];
    PutField(total[c], b[0] + b[1] - b[2]);
    PutField(g[0], total[c] - g[1] - g[2] - g[3] - g[4]);
    PutField(s[0], g[0] + g[3] + g[4]);
    CalcContribution(k[0], g[0], r[0], true);
    // The loop stops at 3: group 4 has no rate, and k[4] is typed.
    for (int i = 1; i <= 3; ++i)
        CalcContribution(k[i], g[i], r[i], false);
    CBlk070SupportSchedule* schedule = Schedule();
    PutField(k[5], CalcSupportDeduction(s[0], schedule->GetSupportCap(true), schedule->GetSupportPercent(true)));
    PutField(k[6], CalcSupportDeduction(s[1], schedule->GetSupportCap(false), schedule->GetSupportPercent(false)));
    PutField(k[7], k[0] + k[1] + k[2] + k[3] + k[4] + k[5] + k[6]);
    PutField(k[9], k[7] - k[8]);
}

CBlk070_2007::CBlk070_2007() : CBlk070SupportSchedule(103, 207)
{
    CreateFiscalYearPages(false);
}

std::unique_ptr<CBlkVariabler> CBlk070_2007::CreatePage()
{
    return std::make_unique<CBlk070_2007Variabler>(this);
}

// ---- "070Ny": the birth years 1938-1940 -----------------------------------------------------

CBlk070NyVariabler::CBlk070NyVariabler(CBlkData2Multi* owner) : CBlk070SupportVariabler(owner, kShapeNy) {}

std::vector<std::pair<int, const char*>> CBlk070NyVariabler::Captions() const
{
    return Concat({{{1100, "Full arbetsgivaravgift %"},
                    {1101, "Arbetsgivaravgift för födda 1938 - 1940 %"},
                    {1102, "Särskild löneskatt för födda t o m 1937 %"},
                    {1103, "Arbetsgivaravg. utan fast driftsställe i Sv."},
                    {1104, "Ålderspensionsavgift"}},
                   kBaseCaptions,
                   {{1760, "Full arbetsgivaravgift för födda fr o m 1941"},
                    {1761, "Endast ålderspensionsavgift"},
                    {1762, "Arbetsgivaravgift för födda 1938-1940"},
                    {1763, "Särskild löneskatt för födda t o m 1937"},
                    {1764, "Företag/ambassader utan fast driftsställe i Sv."},
                    {1765, "Personal utsänd till/från USA, Kanada, Quebec"}},
                   kSupportCaptions,
                   {{2460, "Full arbetsgivaravgift"},
                    {2461, "Endast ålderspensionsavgift"},
                    {2462, "Arbetsgivaravgift för födda 1938-1940"},
                    {2463, "Särskild löneskatt för födda t o m 1937"},
                    {2464, "Företag/ambassader utan fast driftställe i Sv."},
                    {2465, "Personal utsänd till/från USA, Kanada, Quebec"},
                    {2466, "Företagsstöd (-)*"},
                    {2467, "Utvidgat företagsstöd (-)"},
                    {2468, "Summa redovisade arbetsgivaravgifter"},
                    {2469, "Inbetalt"},
                    {2470, "Differens"},
                    {3000, "Betalningsdag"}}});
}

void CBlk070NyVariabler::BuildTitles(int page)
{
    // Differs from the common version in the flag to GetPeriodTitleStart alone; the columns still
    // have to be built from left to right.
    int month, year;
    GetPeriodTitleStart(page, true, month, year);
    for (int c = 0; c < kPeriodColumns; ++c)
        titles[c].SetText(BuildPeriodTitle(page, c == 0, month, year));
}

void CBlk070NyVariabler::CalculateColumn(int /*page*/, int c)
{
    auto& b = base[c];
    auto& g = groups[c];
    auto& s = support[c];
    auto& k = calc[c];
    auto& r = rates[c];
    PutField(total[c], b[0] + b[1] - b[2]);
    PutField(g[0], total[c] - g[1] - g[2] - g[3] - g[4] - g[5]);
    // All groups but the third, so the basis equals the total less g[3]. When a group is added,
    // this sum, the remainder above and the reported sum below all need it.
    PutField(s[0], g[0] + g[1] + g[2] + g[4] + g[5]);
    CalcContribution(k[0], g[0], r[0], true);
    // The pension-only group takes the fifth rate; the others their own row's.
    CalcContribution(k[1], g[1], r[4], false);
    // From group 2 on the rate index is one behind the group index: groups 2, 3 and 4 take r[1],
    // r[2] and r[3]. Group 5 has no rate and k[5] is typed.
    CalcContribution(k[2], g[2], r[1], false);
    CalcContribution(k[3], g[3], r[2], false);
    CalcContribution(k[4], g[4], r[3], false);
    CBlk070SupportSchedule* schedule = Schedule();
    PutField(k[6], CalcSupportDeduction(s[0], schedule->GetSupportCap(true), schedule->GetSupportPercent(true)));
    PutField(k[7], CalcSupportDeduction(s[1], schedule->GetSupportCap(false), schedule->GetSupportPercent(false)));
    PutField(k[8], k[0] + k[1] + k[2] + k[3] + k[4] + k[5] + k[6] + k[7]);
    PutField(k[10], k[8] - k[9]);
}

CBlk070Ny::CBlk070Ny() : CBlk070SupportSchedule(99, 203)
{
    CreateFiscalYearPages(false);
}

std::unique_ptr<CBlkVariabler> CBlk070Ny::CreatePage()
{
    return std::make_unique<CBlk070NyVariabler>(this);
}

void CBlk070Ny::AfterRead(int flag)
{
    // This matters for data of the old levels, as the default of the second line here is 10 % and
    // 7100; such data gets 5 % and 3090 instead.
    ConvertSecondSupportLine();
    CBlk070SupportSchedule::AfterRead(flag);
}

// ---- "070Gml": the old rules ----------------------------------------------------------------

CBlk070GmlVariabler::CBlk070GmlVariabler(CBlkData2Multi* owner) : CBlk070SupportVariabler(owner, kShapeGml) {}

std::vector<std::pair<int, const char*>> CBlk070GmlVariabler::Captions() const
{
    return {{1100, "Arbetsgivaravgifter %"},
            {1101, "Löneskatt %"},
            {1350, "Avgiftspliktig bruttolön utan förmåner"},
            {1351, "Avgiftspliktiga förmåner"},
            {1352, "Kostnadsavdrag (-)"},
            {1353, "Summa underlag för arbetsgivaravgifter"},
            {1680, "Underlag för beräkning av arbetsgivaravg."},
            {1760, "Full arbetsgivaravgift"},
            {1761, "Lägre arbetsgivaravgift i stödområde"},
            {1762, "Arbetsgivaravgift för utsänd personal m.fl."},
            {1763, "Företagsstöd"},
            {1764, "Särskild löneskatt"},
            {2370, "Uträkning av arbetsgivaravgift"},
            {2460, "Full arbetsgivaravgift"},
            {2461, "Lägre arbetsgivaravgift i stödområde (- 8%)"},
            {2462, "Arbetsgivaravgift (utsänd personal, full avg.)"},
            {2464, "Särskild löneskatt"},
            {2465, "Summa redovisade arbetsgivaravgifter"},
            {2466, "Inbetalt"},
            {2467, "Differens"},
            {3000, "Betalningsdag"}};
}

// One settings line, so the texts of the second are not declared, and 2463 is listed because its
// caption is composed in BuildSupportTexts.
std::vector<int> CBlk070GmlVariabler::ExtraTextIds() const
{
    return {2463, 3110, 3111, 3112, 3113};
}

void CBlk070GmlVariabler::BuildTitles(int page)
{
    // Month names only; without a fiscal-year start the months count from January.
    for (int c = 0; c < kPeriodColumns; ++c) {
        int month, year;
        GetColumnMonth(page, c, false, month, year);
        titles[c].SetText(MonthAbbreviation(month));
    }
}

// Group 0 is the remainder of the total after groups 1, 2 and 4, while the support basis g[3] is
// the total less g[4] alone and overlaps the other groups. With b[3] = 80000, g[1] = 20000, g[2] =
// 0 and g[4] = 5000, g[0] is 55000 and g[3] is 75000.
void CBlk070GmlVariabler::CalculateColumn(int /*page*/, int c)
{
    auto& b = base[c];
    auto& g = groups[c];
    auto& k = calc[c];
    auto& r = rates[c];
    PutField(b[3], b[0] + b[1] - b[2]);
    PutField(g[0], b[3] - g[1] - g[2] - g[4]);
    PutField(g[3], b[3] - g[4]);
    CalcContribution(k[0], g[0], r[0], false);
    // The lower contribution of a support area: the full rate less 8 percentage points.
    CalcContribution(k[1], g[1], r[0] - CNum2(8.0), false);
    // Group 2 pays the full rate, without the reduction of group 1.
    CalcContribution(k[2], g[2], r[0], false);
    CBlk070SupportSchedule* schedule = Schedule();
    // The one settings line applies to every column, whatever its year.
    PutField(k[3], CalcSupportDeduction(g[3], schedule->GetSupportCap(true), schedule->GetSupportPercent(true)));
    CalcContribution(k[4], g[4], r[1], false);
    PutField(k[5], k[0] + k[1] + k[2] + k[3] + k[4]);
    PutField(k[7], k[5] - k[6]);
}

void CBlk070GmlVariabler::BuildSupportTexts(int page)
{
    CBlk070SupportSchedule* schedule = Schedule();
    // The caption quotes the percentage and cap of page 0 on every page, since both getters read
    // from there. It must be rebuilt whenever a setting changes, which Calculate does.
    const CString caption = "Avdrag (företagsstöd), " + schedule->GetSupportPercent(true).FormatText(NUMFMT_PLAIN) +
                            " %, max " + schedule->GetSupportCap(true).FormatText(NUMFMT_PLAIN) + " kr(-)*";
    if (CBlkString* field = Text(2463))
        field->SetText(caption);
    SetTexts(*this, {{3110, kGroupNoteWithStop},
                     {3111, "Avdrag för företagsstöd görs med"},
                     {3112, "%, max"},
                     {3113, "kr."}});
    // The list is shorter than kTwoLineSettings because the fields of the second line do not exist
    // on this page.
    if (page != 0)
        HideSettings({3110, 3111, 3112, 3113, 3102, 3101});
}

CBlk070Gml::CBlk070Gml() : CBlk070SupportSchedule(97, 201)
{
    // Two pages whatever the length of the fiscal year; the shape also turns off the fitting in
    // InitPage, so the count is not adjusted there later.
    CreateFiscalYearPages(true);
}

std::unique_ptr<CBlkVariabler> CBlk070Gml::CreatePage()
{
    return std::make_unique<CBlk070GmlVariabler>(this);
}
