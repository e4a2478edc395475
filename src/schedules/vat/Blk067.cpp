/*
 * Reconciles VAT returns with payments and the books, month by month, on two pages of six columns.
 * Each page declares its fields at ids built from the base tables below, and CalculatePage derives
 * the differences column by column, with no sums across columns or pages. The schedule object
 * mostly loops over its pages, first setting the month captions and later recalculating. Row
 * positions are shared knowledge: the labels, the locked ids, the arithmetic, the shift of old
 * files and the input order all rely on the same row numbers.
 */
#include "schedules/vat/Blk067.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/layout/LayoutTypes.h"
#include "schedules/payroll/PayPeriods.h"
#include "schedules/vat/Blk111.h"
#include "schedules/vat/VatSchedule.h"

#include <cstring>
#include <string>
#include <vector>

// The id of a cell is its column's base plus the row, so row 5 of the second return column is
// 1265. The payment bases are not in rising order (2050 comes before 2020), so ids must be taken
// from these tables and not computed from the column number.
const int k067ReturnBases[k067Columns] = {1160, 1260, 1360, 1460, 1560, 1660};
const int k067PaymentBases[k067Columns] = {2050, 2020, 2080, 2180, 2280, 2380};
const int k067ReconciliationBases[k067Columns] = {2740, 2840, 2940, 3040, 3140, 3240};

namespace {

constexpr int kBound = 99999999;

// Rows count from 0 and the heading at row 7 takes a place of its own: the labels 1 to 7 stand in
// rows 0 to 6, while 8 to 12 stand in rows of their own number.
const char* const kReturnLabels[k067ReturnRows] = {
    "1. Utgående moms 25%",
    "2. Utgående moms 12%",
    "3. Utgående moms 6 %",
    "4. Utgående moms på förvärv från EU",
    "5. Utgående moms på tjänsteförvärv från utlandet",
    "6. Avdragsgill ingående moms (-)  ",
    "7. Skatt att betala eller få tillbaka",
    "Omsättning enligt momsdeklaration",
    "8. Skattepl. omsättning inom landet exkl moms",
    "9. Skattefri omsättning inom landet ",
    "10. Exportomsättning",
    "11. Värde av varuleveranser till EU",
    "12. Värde av varuförvärv från EU ",
};
const char* const kPaymentLabels[k067PaymentRows] = {
    "Inbetalt (-)/återbetalt belopp(+)",
    "Differens (- fordran/+ skuld)",
};
const char* const kReconciliationLabels[k067ReconciliationRows] = {
    "Summa enligt kvartalsredovisning",
    "Differens momsdeklaration-kvartalsredovisning",
    "",
    "Bokförd omsättning",
    "Differens omsättning: momsdeklaration-bokförd",
    "Bokfört varuförvärv från EU ",
    "Diff varuförv. fr. EU: redovisad - bokförd",
};

// The last format level whose return block lacked the row of VAT on services from abroad.
constexpr int kLevelBeforeServicesRow = 57;

} // namespace

// ---- the page ------------------------------------------------------------------------------------

void CBlk067Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    // The page number is kept because locking and unlocking address fields by page and id; both do
    // nothing while it is negative.
    m_page = page;
    for (int c = 0; c < k067Columns; ++c)
        DeclarePageField(captions[static_cast<size_t>(c)], page, 1000 + 10 * c, kBound);
    DeclarePageColumn(returnLabels.data(), k067ReturnRows, page, 1060, kBound);
    for (int c = 0; c < k067Columns; ++c)
        DeclarePageColumn(returns[static_cast<size_t>(c)].data(), k067ReturnRows, page, k067ReturnBases[c], kBound);
    for (int c = 0; c < k067Columns; ++c) {
        DeclarePageField(paidDates[static_cast<size_t>(c)], page, 1760 + 10 * c, kBound);
        DeclarePageField(paidVouchers[static_cast<size_t>(c)], page, 1820 + 10 * c, 20);
    }
    DeclarePageColumn(paymentLabels.data(), k067PaymentRows, page, 2000, kBound);
    for (int c = 0; c < k067Columns; ++c)
        DeclarePageColumn(payments[static_cast<size_t>(c)].data(), k067PaymentRows, page, k067PaymentBases[c], kBound);
    for (int c = 0; c < k067Columns; ++c) {
        DeclarePageField(differenceDates[static_cast<size_t>(c)], page, 2480 + 10 * c, kBound);
        DeclarePageField(differenceVouchers[static_cast<size_t>(c)], page, 2540 + 10 * c, 20);
    }
    for (int n = 0; n < 4; ++n)
        DeclarePageField(notes[static_cast<size_t>(n)], page, 2600 + 10 * n, 50);
    DeclarePageColumn(reconciliationLabels.data(), k067ReconciliationRows, page, 2640, kBound);
    for (int c = 0; c < k067Columns; ++c)
        DeclarePageColumn(reconciliation[static_cast<size_t>(c)].data(), k067ReconciliationRows, page,
                          k067ReconciliationBases[c], kBound);
}

// Locks the cells that CalculatePage fills, and also the cells beside the heading (return row 7)
// and beside the blank label (reconciliation row 2), which take no amount.
void CBlk067Variabler::LockComputedFields()
{
    if (m_page < 0)
        return;
    for (int c = 0; c < k067Columns; ++c) {
        for (int id : {k067ReturnBases[c] + 6, k067ReturnBases[c] + 7, k067PaymentBases[c] + 1,
                       k067ReconciliationBases[c] + 1, k067ReconciliationBases[c] + 2, k067ReconciliationBases[c] + 4,
                       k067ReconciliationBases[c] + 6})
            SetPageFieldReadOnly(m_page, id);
    }
}

void CBlk067Variabler::UnlockTextFields()
{
    if (m_page < 0)
        return;
    std::vector<int> ids;
    for (int c = 0; c < k067Columns; ++c)
        ids.push_back(1000 + 10 * c);
    for (int r = 0; r < k067ReturnRows; ++r)
        ids.push_back(1060 + r);
    for (int r = 0; r < k067PaymentRows; ++r)
        ids.push_back(2000 + r);
    for (int r = 0; r < k067ReconciliationRows; ++r)
        ids.push_back(2640 + r);
    for (int id : ids)
        SetPageFieldReadOnly(m_page, id, false);
}

// CalculatePage calls this too, so the fixed texts replace whatever the labels hold at each
// calculation.
void CBlk067Variabler::SetRowLabels()
{
    for (int r = 0; r < k067ReturnRows; ++r)
        returnLabels[static_cast<size_t>(r)] = kReturnLabels[r];
    for (int r = 0; r < k067PaymentRows; ++r)
        paymentLabels[static_cast<size_t>(r)] = kPaymentLabels[r];
    for (int r = 0; r < k067ReconciliationRows; ++r)
        reconciliationLabels[static_cast<size_t>(r)] = kReconciliationLabels[r];
}

void CBlk067Variabler::InitPage(int page)
{
    const CPDate& first = GetBokfData().m_FiscalYearStart;
    const int m = first.IsSet() && first.IsValid() ? first.GetMonth() : 1;
    // With a fiscal year from May, page 1 starts at (5 - 1 + 6 + 0) % 12 + 1 = 11, November, and
    // its third column wraps round to 1, January. Without a valid start the year is taken to begin
    // in January.
    for (int c = 0; c < k067Columns; ++c)
        captions[static_cast<size_t>(c)] = MonthAbbreviation((m - 1 + 6 * page + c) % 12 + 1);
}

void CBlk067Variabler::CalculatePage()
{
    LockComputedFields();
    SetRowLabels();
    for (size_t c = 0; c < k067Columns; ++c) {
        auto& ret = returns[c];
        auto& pay = payments[c];
        auto& rec = reconciliation[c];
        // Output VAT in rows 0 to 4 less input VAT in row 5: 1000 + 200 - 700 gives 500 to pay.
        CNum0 sum(0.0);
        for (size_t r = 0; r < 5; ++r)
            CNum::Add(sum, ret[r], sum);
        CNum::Subtract(sum, ret[5], sum);
        ret[6] = sum;
        // Payments are entered as negative amounts, so they are added: 500 to pay and -500 paid
        // leave a difference of 0. This needs ret[6] from the step above.
        CNum0 difference(0.0);
        CNum::Add(difference, ret[6], difference);
        CNum::Add(difference, pay[0], difference);
        pay[1] = difference;
        // Goods supplied to the EU according to the return (row 11) less the total of the
        // quarterly statement.
        CNum0 list(0.0);
        CNum::Add(list, ret[11], list);
        CNum::Subtract(list, rec[0], list);
        rec[1] = list;
        CNum0 turnover(0.0);
        // Turnover is rows 8 to 11; row 12 holds acquisitions, not sales, and has a comparison of
        // its own below.
        for (size_t r = 8; r <= 11; ++r)
            CNum::Add(turnover, ret[r], turnover);
        CNum::Subtract(turnover, rec[3], turnover);
        rec[4] = turnover;
        CNum0 acquisitions(0.0);
        CNum::Add(acquisitions, ret[12], acquisitions);
        CNum::Subtract(acquisitions, rec[5], acquisitions);
        rec[6] = acquisitions;
    }
}

// Makes room for row 4, VAT on services from abroad, by moving the rows from 4 on down one step.
// It must run only once for each file read, since a second run would shift the amounts again.
void CBlk067Variabler::ShiftRowsFromOldFormat()
{
    for (auto& column : returns) {
        // Running from the bottom up keeps each value until it has been copied; from the top down,
        // row 4 would be spread over all the rows below it.
        for (size_t r = k067ReturnRows - 1; r >= 5; --r)
            column[r] = column[r - 1];
        column[4].SetEmpty();
    }
    CalculatePage();
}

// Captions and labels are left as they are here; only notes, dates, vouchers and amounts are
// emptied.
void CBlk067Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (auto& note : notes)
        note.Clear();
    for (auto* dates : {&paidDates, &differenceDates})
        for (auto& date : *dates) {
            date = CPDate();
            date.OnValueChanged();
        }
    for (auto* vouchers : {&paidVouchers, &differenceVouchers})
        for (auto& voucher : *vouchers)
            voucher.Clear();
    for (auto& column : returns)
        for (auto& cell : column)
            cell.SetEmpty();
    for (auto& column : payments)
        for (auto& cell : column)
            cell.SetEmpty();
    for (auto& column : reconciliation)
        for (auto& cell : column)
            cell.SetEmpty();
}

// ---- the schedule ----------------------------------------------------------------------------------

CBlk067::CBlk067()
{
    SetTypeIndex(TYPE_VAT_NOTES);
    // Two pages of six columns cover the twelve months of a year.
    CreateInitialPages(2);
}

std::unique_ptr<CBlkVariabler> CBlk067::CreatePage()
{
    return std::make_unique<CBlk067Variabler>(this);
}

const int* CBlk067::GetOwnLayoutResourceIds()
{
    // The array is static because the caller receives a pointer to it; -1 ends the list.
    static const int ids[] = {158, 179, 156, -1};
    return ids;
}

void CBlk067::InitNew()
{
    CBlkData2Multi::InitNew();
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->InitPage(p);
}

void CBlk067::InitFromClosingData()
{
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->UnlockTextFields();
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->InitPage(p);
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->SetRowLabels();
}

// Both arguments are ignored: any change recalculates all pages.
void CBlk067::Calculate(int /*group*/, int /*changedId*/)
{
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->CalculatePage();
}

void CBlk067::OnLoaded()
{
    const int level = GetCurrentReadLevel();
    // Only files of level 0 to 57 lack the row and are shifted. Nothing is done when the file is
    // read as the basis of a new closing.
    if (level < 0 || level > kLevelBeforeServicesRow || GetScheduleHost().IsReadingBasisOfNewClosing())
        return;
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->ShiftRowsFromOldFormat();
}

void CBlk067::ClearAll()
{
    CBlkData2Multi::ClearAll();
    // The captions are set again after the base class has cleared the schedule, so the months are
    // shown even when it is empty.
    for (int p = 0; p < GetPageCount(); ++p)
        Page(p)->InitPage(p);
}

// Reorders the layout's cells without adding or dropping any: each is either moved to its place in
// the input order or appended at the end. A layout with fewer than 30 cells is left untouched.
void CBlk067::AdjustLayout(RawLayout* raw)
{
    // The input runs down each period column before the next one.
    if (!raw || raw->cells.size() < 30)
        return;
    // A cell's text is an offset into one shared buffer of zero-terminated strings; an offset
    // outside the buffer counts as empty text.
    auto textOf = [raw](const RawLayoutCell& cell) -> std::string {
        const size_t offset = static_cast<size_t>(cell.text1);
        if (cell.text1 < 0 || offset >= raw->texts.size())
            return std::string();
        return std::string(raw->texts.data() + offset);
    };
    // Marks cells already placed, so none is placed twice and a repeated search for the same id or
    // text finds the next match. An id or text that is not found is passed over.
    std::vector<bool> taken(raw->cells.size(), false);
    std::vector<RawLayoutCell> ordered;
    ordered.reserve(raw->cells.size());
    auto byId = [&](int id) {
        for (size_t i = 0; i < raw->cells.size(); ++i)
            if (!taken[i] && raw->cells[i].controlId == id && raw->cells[i].kind == 1) {
                taken[i] = true;
                ordered.push_back(raw->cells[i]);
                return;
            }
    };
    auto byText = [&](const char* text) {
        for (size_t i = 0; i < raw->cells.size(); ++i)
            if (!taken[i] && raw->cells[i].kind == 0 && textOf(raw->cells[i]) == text) {
                taken[i] = true;
                ordered.push_back(raw->cells[i]);
                return;
            }
    };
    // Everything before the first row label (id 1060) keeps its place at the front. When there is
    // no such cell, that means all cells, and the order does not change.
    size_t firstLabel = raw->cells.size();
    for (size_t i = 0; i < raw->cells.size(); ++i)
        if (raw->cells[i].controlId == 1060 && raw->cells[i].kind == 1) {
            firstLabel = i;
            break;
        }
    for (size_t i = 0; i < firstLabel; ++i) {
        taken[i] = true;
        ordered.push_back(raw->cells[i]);
    }
    for (int r = 0; r < k067ReturnRows; ++r)
        byId(1060 + r);
    for (int r = 0; r < k067ReturnRows; ++r)
        byId(k067ReturnBases[0] + r);
    // The texts are matched letter for letter against the layout. If one is reworded there, its
    // cell ends up among the remaining ones at the end.
    byText("Betalt - datum");
    byId(1760);
    byText("Betalt - ver.nr");
    byId(1820);
    for (int r = 0; r < k067PaymentRows; ++r) {
        byId(2000 + r);
        byId(k067PaymentBases[0] + r);
    }
    byText("Differens betalt/återfått - datum");
    byId(2480);
    byText("Differens betalt/återfått - ver.nr");
    byId(2540);
    for (int r = 0; r < k067ReconciliationRows; ++r) {
        byId(2640 + r);
        byId(k067ReconciliationBases[0] + r);
    }
    // The later columns place no texts or row labels, since those were already taken along with
    // the first column.
    for (int c = 1; c < k067Columns; ++c) {
        for (int r = 0; r < k067ReturnRows; ++r)
            byId(k067ReturnBases[c] + r);
        byId(1760 + 10 * c);
        byId(1820 + 10 * c);
        for (int r = 0; r < k067PaymentRows; ++r)
            byId(k067PaymentBases[c] + r);
        byId(2480 + 10 * c);
        byId(2540 + 10 * c);
        for (int r = 0; r < k067ReconciliationRows; ++r)
            byId(k067ReconciliationBases[c] + r);
    }
    byText("Anteckningar");
    for (int n = 0; n < 4; ++n)
        byId(2600 + 10 * n);
    // Frames, lines and every other cell after them, in their old order.
    for (size_t i = 0; i < raw->cells.size(); ++i)
        if (!taken[i])
            ordered.push_back(raw->cells[i]);
    raw->cells = std::move(ordered);
}
