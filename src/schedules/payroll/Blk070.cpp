// The employer-contribution schedule "070_2009_1" and its pay-period page.

#include "schedules/payroll/Blk070.h"

#include "data/BokfData.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "values/StrFormat.h"

namespace {

// A table because the steps are uneven: column 1 lies 60 above column 0, and the later ones 100
// apart.
constexpr int kContributionBase[kPeriodColumns] = {2500, 2560, 2660, 2760, 2860, 2960};

// The text fields of a page, in the order the page registers them.
constexpr int kTextIds[45] = {
    1100, 1101, 1102, 1103, 1350, 1351, 1352, 1354, 1355, 1680, 1760, 1761, 1762, 1763, 1764,
    2400, 4200, 2370, 2460, 2461, 2462, 2463, 2464, 2465, 2466, 2467, 2468, 3000, 3150, 3111,
    3112, 3121, 3130, 3140, 3142, 3144, 3123, 3125, 5010, 5000, 0,    0,    0,    0,    0,
};
// Texts registered with a large bound: the note and its label.
bool IsLongText(int id)
{
    return id == 5000 || id == 5010;
}
int TextBound(int id)
{
    if (IsLongText(id))
        return 99999999;
    return (id >= 3111 && id <= 3150) ? 50 : 30;
}

} // namespace

// Names one column's month and moves month and year on for the next call. On entry month is the
// month to name and year the next year to print. Starting on page 0 with month 5 and 2009, the
// first title gets 2009 and year becomes 2010; the following titles carry no year until month
// reaches 13, which is named as January and gets 2010.
CString BuildPeriodTitle(int page, bool first, int& month, int& year)
{
    CString yearPart;
    if ((first && page == 0) || month == 1 || month == 13) {
        yearPart = StrFormat("%d", year);
        ++year;
    }
    ++month;
    // December leaves month at 13, which the next call treats as January. That call raises it to
    // 14, and 14 % 12 gives 2, so the count goes on with February.
    if (month > 13)
        month %= 12;
    return MonthAbbreviation(month - 1) + " " + yearPart;
}

// Returns the deduction as a negative amount, so it can be added to the contributions. With 10 %
// of 50000 and 5.28 % of 20000 the parts are 5000 and 1056, giving -6056 under a cap of 7100. With
// 10 % of 100000 and no youth basis, 10000 exceeds the cap and the result is -7100.
CNum0 CalcRegionalDeduction(const CNum0& fullBasis, const CNum0& youthBasis, const CNum0& cap, const CNum2& percent,
                            const CNum2& youthPercent)
{
    const CNum4 part1 = CNum4::ExactProduct(fullBasis, CNum4::FromPercent(percent));
    const CNum4 part2 = CNum4::ExactProduct(youthBasis, CNum4::FromPercent(youthPercent));
    // The parts are added before rounding, so rounding happens once and not once per part.
    CNum0 d = CNum0::Rounded(part1 + part2);
    if (d.Compare(cap) > 0)
        d = CNum0::Rounded(cap);
    return CNum0::Negated(d);
}

// The birth years in the captions are counted from the year the fiscal year starts in. Without
// fiscal year dates the current calendar year is used.
int GetRuleYear()
{
    CPDate start, end;
    if (GetFiscalYearDates(start, end))
        return start.GetYear();
    return CPDate::GetCurrentYear();
}

// ---- the page ------------------------------------------------------------------------------

CBlk070_2009_1Variabler::CBlk070_2009_1Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner)
{
    // Starting values of the regional support settings. Each page has its own fields for them, but
    // the schedule reads those of page 0 when it calculates.
    percent.AssignDouble(10.0);
    youthPercent.AssignDouble(5.28);
    cap.AssignDouble(7100.0);
}

// Gives the page-local id of a contribution cell: column 1, row 5 is 2560 + 5 = 2565.
int CBlk070_2009_1Variabler::ContributionId(int column, int row)
{
    return kContributionBase[column] + row;
}

CBlk070_2009_1* CBlk070_2009_1Variabler::Schedule() const
{
    // The cast is unchecked, so a page must be created with a CBlk070_2009_1 or a class derived
    // from it as owner, as both CreatePage methods do.
    return static_cast<CBlk070_2009_1*>(m_owner);
}

// m_texts and kTextIds run in parallel, so the index of the id is the index of the field. Null is
// returned for 0, which fills the unused places of the table, and for an id that HasText turns
// down.
CBlkString* CBlk070_2009_1Variabler::Text(int localId)
{
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (kTextIds[i] == localId && localId != 0 && HasText(localId))
            return &m_texts[i];
    return nullptr;
}

// A caption whose field this page lacks is dropped silently, which lets the caption builders go
// through the same ids whatever the page has.
void CBlk070_2009_1Variabler::SetCaption(int localId, const CString& text)
{
    if (CBlkString* field = Text(localId))
        field->SetText(text);
}

// The two age ranges meet without overlap. For rule year 2009 the youth text says from 1983, and
// the other says 1944 - 1982.
CString CBlk070_2009_1Variabler::RegionalExplanation(bool youth, const CString& percentText)
{
    const int R = GetRuleYear();
    if (youth)
        return StrFormat("För födda fr.o.m. %d är avdraget %s%%", R - 26, percentText);
    return StrFormat("För födda %d - %d är avdraget %s%%", R - 65, R - 27, percentText);
}

// Ties each field to a page-local id computed from its column. Column 2 gets title 1020, rates
// 1130 to 1133, entered amounts 1500 to 1502 with their total at 1505, categories 2060 to 2064,
// contributions 2660 to 2668 and payment date 3300. The state methods repeat the same arithmetic,
// so a changed id has to be changed there too.
void CBlk070_2009_1Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    // SetState builds its ids from m_page, so it can address the right page only after this has
    // run.
    m_page = page;
    constexpr int big = 99999999;
    for (int c = 0; c < kPeriodColumns; ++c) {
        DeclarePageField(titles[c], page, 1000 + 10 * c, big);
        for (int k = 0; k < 4; ++k)
            DeclarePageField(rates[c][k], page, 1110 + 10 * c + k, big);
        for (int r = 0; r < 3; ++r)
            DeclarePageField(entered[c][r], page, 1400 + 50 * c + r, big);
        DeclarePageField(totalBasis[c], page, 1405 + 50 * c, big);
        for (int r = 0; r < 5; ++r)
            DeclarePageField(category[c][r], page, 1860 + 100 * c + r, big);
        DeclarePageField(regionalBasis[c], page, 4210 + 10 * c, big);
        for (int k = 0; k < 9; ++k)
            DeclarePageField(contribution[c][k], page, ContributionId(c, k), big);
        DeclarePageField(paymentDates[c], page, 3100 + 100 * c, big);
    }
    DeclarePageColumn(sumEntered.data(), 3, page, 4270, big);
    DeclarePageField(sumTotalBasis, page, 4370, big);
    DeclarePageColumn(sumCategory.data(), 5, page, 4470, big);
    DeclarePageField(sumRegional, page, 4570, big);
    DeclarePageColumn(sumContribution.data(), 9, page, 4670, big);
    // The two support choices are declared with the bound 1, unlike the amounts around them.
    DeclarePageField(regionalFull, page, 5011, 1);
    DeclarePageField(regionalYouth, page, 3141, 1);
    DeclarePageField(percent, page, 3122, big);
    DeclarePageField(youthPercent, page, 3143, big);
    DeclarePageField(cap, page, 3124, big);
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (kTextIds[i] != 0 && HasText(kTextIds[i]))
            DeclarePageField(m_texts[i], page, kTextIds[i], TextBound(kTextIds[i]));
}

void CBlk070_2009_1Variabler::SetState(int localId, int state)
{
    SetPayPeriodFieldState(PageOwner(), m_page * kPageIdStep + localId, state);
}

// Empties the amounts, payment dates and note of the pay periods. The rates, titles and support
// settings are not touched in this method's own steps; InitPage is what fills those.
void CBlk070_2009_1Variabler::ClearPage(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (CBlkDate& date : paymentDates) {
        date = CPDate();
        // The date is assigned directly, so the change is reported by hand.
        date.OnValueChanged();
    }
    for (int c = 0; c < kPeriodColumns; ++c) {
        for (CBlkNum0E& f : contribution[c])
            f.SetEmpty();
        for (CBlkNum0E& f : entered[c])
            f.SetEmpty();
        totalBasis[c].SetEmpty();
        for (CBlkNum0E& f : category[c])
            f.SetEmpty();
    }
    if (CBlkString* note = Text(5000))
        note->SetText("");
}

// Fills in the titles and rates, which follow from the fiscal year, and leaves the entered amounts
// alone. In a locked closing nothing is changed.
void CBlk070_2009_1Variabler::InitPage(int page)
{
    CBokfData& data = GetBokfData();
    if (data.IsLocked(false))
        return;
    FitPagesToFiscalYear(*Schedule());
    int month, year;
    GetPeriodTitleStart(page, false, month, year);
    // month and year are carried from column to column by reference, so the columns have to be
    // titled from left to right.
    for (int c = 0; c < kPeriodColumns; ++c)
        titles[c].SetText(BuildPeriodTitle(page, c == 0, month, year));

    CConstantHandler& table = GetConstantTable();
    for (int c = 0; c < kPeriodColumns; ++c) {
        int rateMonth, rateYear;
        GetColumnMonth(page, c, true, rateMonth, rateYear);
        // The rate year is looked up per column, so a fiscal year that crosses New Year can have
        // different rates on one page. The table holds fractions and the fields show percent: 0.25
        // becomes 25.
        for (int k = 0; k < 4; ++k)
            PutField(rates[c][k], CNum2(table.GetConstant(8 + k, rateYear) * 100.0));
    }
    // The settings in force are those of page 0, so the percentage and cap of later pages are set
    // to zero.
    if (page > 0) {
        PutField(percent, CNum2(0.0));
        PutField(cap, CNum0(0.0));
    }
}

// Opens the captions, titles and rates for editing. The computed cells are not listed;
// MarkComputedFields closes those at each calculation.
void CBlk070_2009_1Variabler::ResetFieldStates()
{
    static const int ids[] = {1100, 1101, 1102, 1350, 1351, 1352, 1355, 1680, 1760, 1761, 1762, 1763, 1764,
                              2370, 2460, 2461, 2462, 2463, 2464, 2465, 2466, 2467, 2468, 3000};
    for (int id : ids)
        SetState(id, FIELD_EDITABLE);
    for (int c = 0; c < kPeriodColumns; ++c) {
        SetState(1000 + 10 * c, FIELD_EDITABLE);
        for (int k = 0; k < 4; ++k)
            SetState(1110 + 10 * c + k, FIELD_EDITABLE);
    }
}

// Contribution rows 4 and 7 are left out because CalculatePage reads them without computing them.
// Of the categories only row 0 is closed, since it is what remains after the other four.
void CBlk070_2009_1Variabler::MarkComputedFields()
{
    for (int c = 0; c < kPeriodColumns; ++c) {
        SetState(1405 + 50 * c, FIELD_READONLY);
        SetState(1860 + 100 * c, FIELD_READONLY);
        SetState(4210 + 10 * c, FIELD_READONLY);
        for (int k : {0, 1, 2, 3, 5, 6, 8})
            SetState(ContributionId(c, k), FIELD_READONLY);
    }
}

// Each step builds on the one before: the total basis, its split into categories, the regional
// basis, the contributions, the deduction, the column results and last the running sums. Moving a
// step up would make it use values from the previous calculation.
void CBlk070_2009_1Variabler::CalculatePage(int page)
{
    MarkComputedFields();
    BuildCaptions();
    // Wages of 100000, benefits of 5000 and a cost deduction of 3000 give a basis of 102000.
    for (int c = 0; c < kPeriodColumns; ++c)
        PutField(totalBasis[c], entered[c][0] + entered[c][1] - entered[c][2]);
    // Row 0 takes what the entered categories leave: a basis of 102000 with 20000 in row 1 and
    // nothing in the others gives 82000.
    for (int c = 0; c < kPeriodColumns; ++c)
        PutField(category[c][0], totalBasis[c] - category[c][1] - category[c][2] - category[c][3] - category[c][4]);
    for (int c = 0; c < kPeriodColumns; ++c)
        PutField(regionalBasis[c], category[c][0] + category[c][1]);
    // The first four categories have a rate. Row 4 has none, so its contribution stays as it was
    // entered.
    for (int c = 0; c < kPeriodColumns; ++c)
        for (int k = 0; k < 4; ++k)
            CalcContribution(contribution[c][k], category[c][k], rates[c][k], k == 0);

    // With force false the schedule gives empty values for a support choice that is switched off.
    // All pages ask the schedule and not their own fields, so the settings of page 0 apply
    // throughout.
    CBlk070_2009_1* schedule = Schedule();
    const CNum0 capValue = schedule->GetRegionalCap(false);
    const CNum2 fullPercent = schedule->GetRegionalPercent(false);
    const CNum2 youth = schedule->GetRegionalYouthPercent(false);
    // The cap is applied to each column by itself, that is per pay period and not for the year.
    for (int c = 0; c < kPeriodColumns; ++c)
        PutField(contribution[c][5], CalcRegionalDeduction(category[c][0], category[c][1], capValue, fullPercent, youth));
    for (int c = 0; c < kPeriodColumns; ++c) {
        // Row 5 is already negative, so it is added like the others. Row 8 is what remains after
        // the payment: 25000 due and 24000 paid leaves 1000.
        auto& k = contribution[c];
        PutField(k[6], k[0] + k[1] + k[2] + k[3] + k[4] + k[5]);
        PutField(k[8], k[6] - k[7]);
    }

    // The sums run on from page to page: page 1 starts from the sums of page 0, so its last column
    // covers both. The pages must therefore be calculated in rising order, as Calculate does.
    CBlk070_2009_1Variabler* previous = page > 0 ? schedule->Page(page - 1) : nullptr;
    auto sumRow = [&](CBlkNum0E& sum, CBlkNum0E* prior, auto cell) {
        CNum0 total;
        total.SetEmpty();
        if (prior)
            total = total + *prior;
        for (int c = 0; c < kPeriodColumns; ++c)
            total = total + cell(c);
        PutField(sum, total);
    };
    for (int r = 0; r < 3; ++r)
        sumRow(sumEntered[r], previous ? &previous->sumEntered[r] : nullptr, [&](int c) -> CNum0& { return entered[c][r]; });
    sumRow(sumTotalBasis, previous ? &previous->sumTotalBasis : nullptr, [&](int c) -> CNum0& { return totalBasis[c]; });
    for (int r = 0; r < 5; ++r)
        sumRow(sumCategory[r], previous ? &previous->sumCategory[r] : nullptr, [&](int c) -> CNum0& { return category[c][r]; });
    sumRow(sumRegional, previous ? &previous->sumRegional : nullptr, [&](int c) -> CNum0& { return regionalBasis[c]; });
    for (int k = 0; k < 9; ++k)
        sumRow(sumContribution[k], previous ? &previous->sumContribution[k] : nullptr,
               [&](int c) -> CNum0& { return contribution[c][k]; });
}

// Birth years are counted back from the rule year: 2009 gives 1944-1982 for the full contribution
// and 1938-1943 for the old-age pension one.
void CBlk070_2009_1Variabler::BuildCaptions()
{
    const int R = GetRuleYear();
    auto set = [this](int id, const CString& text) { SetCaption(id, text); };
    set(1100, "Full arbetsgivaravgift %");
    set(1101, "Arbetsgivaravgifter ej fyllt 26 år");
    set(1102, StrFormat("Ålderspensionsavg för födda 1938-%d", R - 66));
    set(1103, "Arbetsgivaravg. utan fast driftställe i Sv.*");
    set(1350, "Avgiftspliktig bruttolön utom förmåner");
    set(1351, "Avgiftspliktiga förmåner");
    set(1352, "Kostnadsavdrag (-)");
    set(1354, "Sammanlagt underlag för arbetsgivaravgifter");
    set(1355, "och särskild löneskatt");
    set(1680, "Underlag för beräkning av arbetsgivaravg.");
    set(1760, StrFormat("Full arbetsgivaravgift för födda %d-%d", R - 65, R - 27));
    set(1761, "Arbetsgivaravgifter ej fyllt 26 år");
    set(1762, StrFormat("Ålderspensionsavgift för födda 1938-%d", R - 66));
    set(1763, "Företag/ambassader utan fast driftställe i Sv.");
    set(1764, "Personal utsänd till/från USA, Kanada, Quebec");
    set(2400, "Underlag för avdrag från arbetsgivaravg.");
    set(4200, "Regionalt stöd");
    set(2370, "Uträkning av arbetsgivaravgift");
    set(2460, "Full arbetsgivaravgift");
    set(2461, "Arbetsgivaravgifter ej fyllt 26 år");
    set(2462, StrFormat("Ålderspensionsavgift för födda 1938-%d", R - 66));
    set(2463, "Företag/ambassader utan fast driftställe i Sv.");
    set(2464, "USA, Kanada, Quebec");
    set(2465, "Regionalt stöd (-)");
    set(2466, "Summa redovisade arbetsgivaravgifter");
    set(2467, "Inbetalda arbetsgivaravgifter");
    set(2468, "Differens");
    set(3000, "Betalningsdag");
    CConstantHandler& table = GetConstantTable();
    // The constants are fractions, so they are multiplied by 100 before they are shown as
    // percentages.
    const CNum2 a(table.GetConstant(11, R) * 100.0);
    const CNum2 b(table.GetConstant(12, R) * 100.0);
    const CNum2 c(table.GetConstant(7, R) * 100.0);
    set(3150, StrFormat("* Procentsatsen är olika beroende på ålder:\nfödda %d-%d  = %s %%\nfödda %d -           = %s %%\n"
                        "vissa försäkringar  = %s %%",
                        R - 65, R - 27, a.FormatText(NUMFMT_GROUPED), R - 26, b.FormatText(NUMFMT_GROUPED),
                        c.FormatText(NUMFMT_GROUPED)));
}

// Writes the support texts with the percentages given, then hides what does not belong on this
// page. The settings show on page 0 only, the note and its label on the last page only.
void CBlk070_2009_1Variabler::BuildRegionalTexts(int page, const CNum2& fullPercent, const CNum2& youth)
{
    auto set = [this](int id, const CString& text) { SetCaption(id, text); };
    set(3111, "Avdrag för regionalt stöd i stödområde");
    set(3112, RegionalExplanation(false, fullPercent.FormatText(NUMFMT_GROUPED_TRIMMED)));
    set(3121, "Avdrag för regionalt stöd görs med");
    set(3130, "%");
    set(3140, RegionalExplanation(true, youth.FormatText(NUMFMT_GROUPED_TRIMMED)));
    set(3142, "Avdrag för regionalt stöd görs med");
    set(3144, "%");
    set(3123, "Avdraget får sammanlagt vara");
    set(3125, "kr per månad.");
    if (page != 0) {
        for (int id : {3111, 3112, 3121, 3122, 3130, 3140, 3142, 3143, 3144, 3123, 3124, 3125})
            SetState(id, FIELD_HIDDEN);
        // The two choice fields are hidden through their controls and not through a field state
        // like the ids above.
        PageOwner()->ShowFieldControl(page * kPageIdStep + 5011, 0);
        PageOwner()->ShowFieldControl(page * kPageIdStep + 3141, 0);
    }
    set(5010, "Avstämt mot kontrolluppgifter:");
    const bool last = page + 1 == Schedule()->GetPageCount();
    for (int id : {5000, 5010}) {
        // The low byte of the flags holds the field state. Only a hidden field is opened again, so
        // another state set on the note is kept.
        const CIDOTabEntry* entry = PageOwner()->FindFieldEntry(page * kPageIdStep + id);
        if (!last)
            SetState(id, FIELD_HIDDEN);
        else if (entry && (entry->flags & 0xFF) == FIELD_HIDDEN)
            // A page that became the last one (a shortened fiscal year) shows its note again.
            SetState(id, FIELD_EDITABLE);
    }
}

// ---- the schedule --------------------------------------------------------------------------

CBlk070_2009_1::CBlk070_2009_1() : CBlk070_2009_1(NoPages{}, 115)
{
    // Runs in the body, after the delegated constructor has set the type index.
    CreateFiscalYearPages();
}

// Sets the type index and creates no pages. While a base constructor runs, a virtual call such as
// CreatePage reaches the base version, so a derived schedule uses this constructor and creates its
// pages in its own body.
CBlk070_2009_1::CBlk070_2009_1(NoPages, int typeIndex)
{
    SetTypeIndex(typeIndex);
}

void CBlk070_2009_1::CreateFiscalYearPages()
{
    CPDate start, end;
    // A fiscal year of more than 12 months gets three pages, so 18 months fit at six columns a
    // page. Twelve months or fewer, or unknown dates, give two.
    SetInitialPageCount(GetFiscalYearDates(start, end) && CountFiscalYearMonths(start, end) > 12 ? 3 : 2);
}

std::unique_ptr<CBlkVariabler> CBlk070_2009_1::CreatePage()
{
    return std::make_unique<CBlk070_2009_1Variabler>(this);
}

const int* CBlk070_2009_1::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 219, 156, -1};
    return ids;
}

// Calculation comes last because it uses the rates and percentages that InitAllPages has just
// filled in.
void CBlk070_2009_1::InitNew()
{
    CBlkData2Multi::InitNew();
    InitAllPages();
    Calculate(0, 0);
}

void CBlk070_2009_1::Calculate(int /*group*/, int /*changedId*/)
{
    // Force is true here because the explanations show the percentages even when support is
    // switched off; CalculatePage asks again with false for the amounts. This call also brings a
    // percentage above 100 down before any page uses it.
    const CNum2 fullPercent = GetRegionalPercent(true);
    const CNum2 youth = GetRegionalYouthPercent(true);
    for (int i = 0; i < GetPageCount(); ++i)
        if (CBlk070_2009_1Variabler* page = Page(i)) {
            page->CalculatePage(i);
            page->BuildRegionalTexts(i, fullPercent, youth);
        }
}

void CBlk070_2009_1::OnLayoutLoaded(bool /*printer*/, int /*resourceId*/, RawLayoutCell* cells, int count,
                                    RawLayout* /*raw*/)
{
    // The paid row's caption takes the first font; its cell type stays.
    for (int i = 0; i < count; ++i)
        if (cells[i].controlId == 2467)
            cells[i].fontIndex = 0;
}

void CBlk070_2009_1::AdjustLayout(RawLayout* raw)
{
    // The cursor follows the cell order: a whole pay-period column from the gross wages down
    // to its payment date before the next month.
    OrderCellsByPayPeriod(raw, PayPeriodScan{LayoutScanEnd(), 4, 3, true, 10, 9});
}

const unsigned char* CBlk070_2009_1::BuildBandString(bool forPrint)
{
    return BuildReconciliationBands(m_bands, GetPageCount(), forPrint);
}

const unsigned char* CBlk070_2009_1::GetLayoutSkipCodes(bool /*printer*/)
{
    return BuildBandString(false);
}

const unsigned char* CBlk070_2009_1::GetResourceSkipCodes(bool printer, int resourceId)
{
    return ReconciliationSkipCodes(m_bands, GetPageCount(), printer, resourceId,
                                   [&] { return CBlkData2Multi::GetResourceSkipCodes(printer, resourceId); });
}

CNum2 CBlk070_2009_1::GetTotal(int /*account*/)
{
    // The schedule reports zero for whichever account is asked about.
    return CNum2(0.0);
}

// Restores field states, titles, rates and captions without calling Calculate, so the sums and
// contributions are not worked out anew here. The regional texts come after InitAllPages because
// they depend on which page is the last.
void CBlk070_2009_1::InitFromClosingData()
{
    ResetAllFieldStates();
    InitAllPages();
    BuildAllCaptions();
    const CNum2 fullPercent = GetRegionalPercent(true);
    const CNum2 youth = GetRegionalYouthPercent(true);
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->BuildRegionalTexts(i, fullPercent, youth);
}

// Reads the setting from page 0. The result is empty if there is no page, or if the matching
// choice is off and force is false.
CNum2 CBlk070_2009_1::GetRegionalSetting(bool force, bool youth)
{
    CNum2 result;
    result.SetEmpty();
    CBlk070_2009_1Variabler* first = GetPageCount() > 0 ? Page(0) : nullptr;
    if (!first || !(force || (youth ? first->regionalYouth : first->regionalFull).GetValue()))
        return result;
    CBlkNum2E& setting = youth ? first->youthPercent : first->percent;
    // The limit is written back to the field and not just returned: an entered 150 turns into 100
    // on the page as well.
    if (setting.Compare(CNum2(100.0)) > 0)
        PutField(setting, CNum2(100.0));
    return setting;
}

CNum2 CBlk070_2009_1::GetRegionalPercent(bool force)
{
    return GetRegionalSetting(force, false);
}

CNum2 CBlk070_2009_1::GetRegionalYouthPercent(bool force)
{
    return GetRegionalSetting(force, true);
}

// One cap serves both kinds of support, so either choice is enough to bring it into force.
CNum0 CBlk070_2009_1::GetRegionalCap(bool force)
{
    CNum0 result;
    result.SetEmpty();
    CBlk070_2009_1Variabler* first = GetPageCount() > 0 ? Page(0) : nullptr;
    if (!first || !(force || first->regionalFull.GetValue() || first->regionalYouth.GetValue()))
        return result;
    return first->cap;
}

void CBlk070_2009_1::InitAllPages()
{
    // The page count is read again on each turn, because InitPage fits the pages to the fiscal
    // year and may change it.
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->InitPage(i);
}

void CBlk070_2009_1::ResetAllFieldStates()
{
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->ResetFieldStates();
}

void CBlk070_2009_1::BuildAllCaptions()
{
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->BuildCaptions();
}

// ---- the 2009 rules ------------------------------------------------------------------------

void CBlk070_2009Variabler::DeclareFields(int page)
{
    CBlk070_2009_1Variabler::DeclareFields(page);
    DeclarePageField(unused3113, page, 3113, 50);
    DeclarePageField(unused3120, page, 3120, 50);
}

void CBlk070_2009Variabler::InitPage(int page)
{
    CBlk070_2009_1Variabler::InitPage(page);
    // The base class zeroes the other two settings on later pages, and this rule set zeroes the
    // youth percentage too. The lock is tested again because the base method returns from a locked
    // closing without saying so.
    if (page > 0 && !GetBokfData().IsLocked(false))
        PutField(youthPercent, CNum2(0.0));
}

void CBlk070_2009Variabler::BuildCaptions()
{
    // The birth years are written out, so these captions stay the same whatever GetRuleYear
    // returns.
    static const struct {
        int id;
        const char* text;
    } kCaptions[] = {
        {1100, "Full arbetsgivaravgift %"},
        {1101, "Arbetsgivaravgift för födda 1983-1989 %"},
        {1102, "Ålderspensionsavg för födda 1938-1942%"},
        {1103, "Arbetsgivaravg. utan fast driftställe i Sv.*"},
        {1350, "Avgiftspliktig bruttolön utom förmåner"},
        {1351, "Avgiftspliktiga förmåner"},
        {1352, "Kostnadsavdrag (-)"},
        {1354, "Sammanlagt underlag för arbetsgivaravgifter"},
        {1355, "och särskild löneskatt"},
        {1680, "Underlag för beräkning av arbetsgivaravg."},
        {1760, "Full arbetsgivaravgift för födda fr o m 1943"},
        {1761, "Arbetsgivaravgift för födda 1983-1989"},
        {1762, "Ålderspensionsavgift för födda 1938-1942"},
        {1763, "Företag/ambassader utan fast driftställe i Sv.*"},
        {1764, "Personal utsänd till/från USA, Kanada, Quebec"},
        {2400, "Underlag för avdrag från arbetsgivaravg."},
        {4200, "Regionalt stöd"},
        {2370, "Uträkning av arbetsgivaravgift"},
        {2460, "Full arbetsgivaravgift"},
        {2461, "Arbetsgivaravgift för födda 1983-1989"},
        {2462, "Ålderspensionsavgift för födda 1938-1942"},
        {2463, "Företag/ambassader utan fast driftställe i Sv.*"},
        {2464, "Personal utsänd till/från USA, Kanada, Quebec"},
        {2465, "Regionalt stöd (-)"},
        {2466, "Summa redovisade arbetsgivaravgifter"},
        {2467, "Inbetalda arbetsgivaravgifter"},
        {2468, "Differens"},
        {3000, "Betalningsdag"},
    };
    for (const auto& caption : kCaptions)
        SetCaption(caption.id, caption.text);
}

CString CBlk070_2009Variabler::RegionalExplanation(bool youth, const CString& percentText)
{
    // Both formats take one text argument, so a single call serves them. The years equal those the
    // base class would compute for rule year 2009.
    return StrFormat(youth ? "För födda fr.o.m. 1983 är avdraget %s%%" : "För födda 1944 - 1982 är avdraget %s%%",
                     percentText);
}

CBlk070_2009::CBlk070_2009() : CBlk070_2009_1(NoPages{}, 109)
{
    // The pages are created here and not by the base constructor, because CreatePage resolves to
    // this class's version only from this point on.
    CreateFiscalYearPages();
}

std::unique_ptr<CBlkVariabler> CBlk070_2009::CreatePage()
{
    return std::make_unique<CBlk070_2009Variabler>(this);
}

const int* CBlk070_2009::GetOwnLayoutResourceIds()
{
    // Differs from the base class's list in the second id, 213 where that has 219. The array is
    // static because a pointer to it is returned.
    static const int ids[] = {158, 213, 156, -1};
    return ids;
}
