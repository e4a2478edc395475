/*
 * Runs four paged invoice lists on one implementation, with a column table that tells which fields
 * each list has. On every page after the first, row 0 holds the totals of the page before, so
 * pages must be computed in ascending order and the last page's total covers the whole list. In
 * lists with split columns, WriteImportedRow fills cells without summing, FinishInvoiceImport sums
 * them afterwards, and the import flag of page 0 makes CanModify ask before an edit.
 */
#include "schedules/balances/InvoiceLists.h"

#include "platform/os/TraceLog.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleSums.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

using namespace balancefields;

// An id of -1 stands for a field the list does not have. RowColumns and the column helper in
// DeclareFields skip it, but the net, VAT and rounding totals are declared without such a test, so
// a list without them must have its split flag false.
const InvoiceListColumns k031Columns = {40,   139,  true, 1000, 1100, 20,   1800, 1600, 1200, 1300, 1700,
                                        1400, 1490, 1500, 1510, 1530, 1520, 1434, 8,    1600};
const InvoiceListColumns k006Columns = {7,    106,  true, 1000, 1100, 50,   1200, 1250, 1300, 1400, 1450,
                                        1500, 1590, 1600, 1610, 1615, 1620, 1534, 8,    1250};
const InvoiceListColumns k007Columns = {8,    107, false, 1000, 1100, 20, 1200, 1500, -1,   -1,
                                        -1,   1300, 1390, -1,   -1,   -1, 1400, 1334, 5,    1300};
const InvoiceListColumns k032Columns = {41,   140, false, 1000, 1100, 20, -1,   1400, -1,   -1,
                                        -1,   1200, 1280, -1,   -1,   -1, 1300, 1234, 4,    1200};


// ---- the page ------------------------------------------------------------------------------------

CInvoicePage::CInvoicePage(CBlkData2Multi* owner, const InvoiceListColumns& columns)
    : CBlkVariabler(owner), m_columns(columns)
{
    importFlag = CNum0();
    m_totalCaptionField = &caption;
}

// The ids returned are column bases and thereby also the ids of row 0. RefreshPageFields and
// Calculate use them as row 0 cells, while WriteImportedRow adds a row number to reach other rows.
std::vector<int> CInvoicePage::RowColumns() const
{
    std::vector<int> ids;
    for (int id : {m_columns.name, m_columns.number, m_columns.invoiceDate, m_columns.dueDate, m_columns.net,
                   m_columns.vat, m_columns.rounding, m_columns.gross})
        if (id >= 0)
            ids.push_back(id);
    return ids;
}

void CInvoicePage::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    const InvoiceListColumns& c = m_columns;
    auto column = [&](auto& fields, int base, int limit) {
        if (base >= 0)
            DeclarePageColumn(fields.data(), kInvoiceRows, page, base, limit);
    };
    column(name, c.name, 50);
    column(number, c.number, c.numberLimit);
    column(invoiceDate, c.invoiceDate, kBig);
    column(dueDate, c.dueDate, kBig);
    column(net, c.net, kBig);
    column(vat, c.vat, kBig);
    column(rounding, c.rounding, kBig);
    column(gross, c.gross, kBig);
    DeclarePageField(caption, page, c.caption, 50);
    if (c.split) {
        DeclarePageField(netTotal, page, c.netTotal, kBig);
        DeclarePageField(vatTotal, page, c.vatTotal, kBig);
        DeclarePageField(roundingTotal, page, c.roundingTotal, kBig);
    }
    DeclarePageField(grossTotal, page, c.grossTotal, kBig);
    if (c.split) {
        DeclarePageField(importFlag, page, INVOICE_IMPORT_FLAG, 1);
        DeclarePageField(importNote, page, INVOICE_IMPORT_NOTE, 50);
        // Hidden from the start: a new page holds no import, and the flag is never shown.
        SetFieldFlag(*PageOwner(), Id(page, INVOICE_IMPORT_FLAG), FIELD_HIDDEN);
        SetFieldFlag(*PageOwner(), Id(page, INVOICE_IMPORT_NOTE), FIELD_HIDDEN);
    }
}

void CInvoicePage::RefreshPageFields(int page)
{
    CBlkVariabler::RefreshPageFields(page);
    // The first page has nothing carried into it, so its row 0 is an ordinary invoice row.
    if (page < 1)
        return;
    // Row 0 belongs to the carry and would be overwritten at the next calculation, so it is closed
    // to typing.
    for (int id : RowColumns())
        SetFieldFlag(*PageOwner(), Id(page, id), FIELD_READONLY);
    name[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
    if (m_owner->GetDocument())
        m_owner->GetDocument()->UpdateFieldInViews(Id(page, m_columns.name));
}

void CInvoicePage::CarryFromPreviousPage(CBlkVariabler& previous)
{
    // The cast relies on CreatePage making no other kind of page for these lists.
    const auto& p = static_cast<const CInvoicePage&>(previous);
    if (m_columns.split) {
        Put(net[0], p.netTotal);
        Put(vat[0], p.vatTotal);
        Put(rounding[0], p.roundingTotal);
    }
    Put(gross[0], p.grossTotal);
}

void CInvoicePage::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (size_t r = 0; r < kInvoiceRows; ++r) {
        // On later pages the name in row 0 is the caption of the carried total and has to stay.
        if (r != 0 || page == 0)
            name[r].Empty();
        number[r].Empty();
        EmptyDate(invoiceDate[r]);
        EmptyDate(dueDate[r]);
        EmptyAmount(net[r]);
        EmptyAmount(vat[r]);
        EmptyAmount(rounding[r]);
        EmptyAmount(gross[r]);
    }
    EmptyAmount(netTotal);
    EmptyAmount(vatTotal);
    EmptyAmount(roundingTotal);
    EmptyAmount(grossTotal);
}

// ---- the list --------------------------------------------------------------------------------------

CInvoiceList::CInvoiceList(const InvoiceListColumns& columns) : m_columns(columns)
{
    SetTypeIndex(columns.typeIndex);
}

std::unique_ptr<CBlkVariabler> CInvoiceList::CreatePage()
{
    return std::make_unique<CInvoicePage>(this, m_columns);
}

const int* CInvoiceList::GetOwnLayoutResourceIds()
{
    // The arrays are static because the caller gets a pointer to them that must outlive the call.
    static const int k031[] = {158, 139, 156, -1};
    static const int k006[] = {158, 106, 156, -1};
    static const int k007[] = {158, 107, 156, -1};
    static const int k032[] = {158, 140, 156, -1};
    switch (m_columns.layoutId) {
    case 139: return k031;
    case 106: return k006;
    case 107: return k007;
    default: return k032;
    }
}

const BlkGridDescriptor* CInvoiceList::GetGridDescriptor()
{
    // The last id grows with the number of pages, so the descriptor is built anew at each call and
    // one fetched earlier does not cover a page added since.
    m_grid[0] = {m_columns.name, (GetPageCount() - 1) * kPageIdStep + m_columns.lastCell, m_columns.fieldsPerRow,
                 {m_columns.signalled, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

bool CInvoiceList::CanModify(int id, int flag)
{
    if (!CBlkData2::CanModify(id, flag))
        return false;
    if (!m_columns.split || IsPageHeaderFieldId(id))
        return true;
    // Page 0 answers for the whole list; the other pages hold copies of its flag.
    CInvoicePage* first = Page(0);
    if (!first || !IsOne(first->importFlag))
        return true;
    // Any answer but 1 refuses the edit and leaves the list marked as imported.
    if (PMessageBoxQuestion(LoadResString(IDS_BAL_IMPORT_QUESTION), LoadResString(IDS_BAL_OK_CANCEL), 2, 2) != 1)
        return false;
    // Page 0 has to be cleared before the propagation, which copies its value to the other pages.
    // Calculate(0, 0) then starts at page 0 and hides the note on every page, and the next edit
    // raises no question.
    Put(first->importFlag, CNum0());
    PropagateImportedFlag();
    Calculate(0, 0);
    return true;
}

void CInvoiceList::ShowImportNote(int page)
{
    CInvoicePage* p = Page(page);
    SetFieldFlag(*this, Id(page, INVOICE_IMPORT_FLAG), FIELD_HIDDEN);
    // A flag in the error state counts as not imported.
    if (!p->importFlag.IsError() && IsOne(p->importFlag)) {
        SetFieldFlag(*this, Id(page, INVOICE_IMPORT_NOTE), FIELD_EDITABLE);
        p->importNote = LoadResString(IDS_BAL_IMPORTED_NOTE);
    } else {
        SetFieldFlag(*this, Id(page, INVOICE_IMPORT_NOTE), FIELD_HIDDEN);
        p->importNote.Empty();
    }
}

void CInvoiceList::SumSplitColumns(CInvoicePage& p, bool withRowRule, int localId)
{
    const InvoiceListColumns& c = m_columns;
    // Either way the rounding column is not summed here; the callers do that themselves.
    if (withRowRule) {
        const int bases[4] = {c.net, c.vat, c.gross, c.dueDate};
        ComputeInvoiceRowAmounts(*this, localId, bases, 4, p.netTotal, p.net.data(), p.vatTotal, p.vat.data(),
                                 p.grossTotal, p.gross.data());
    } else {
        SumNum2Column(p.netTotal, p.net.data(), kInvoiceRows);
        SumNum2Column(p.vatTotal, p.vat.data(), kInvoiceRows);
        SumNum2Column(p.grossTotal, p.gross.data(), kInvoiceRows);
    }
}

void CInvoiceList::Calculate(int all, int changedId)
{
    if (changedId < 0)
        return;
    // A field id is the page number times kPageIdStep plus a local id, so local id 1303 on page 2
    // is 2 * kPageIdStep + 1303.
    const int page = changedId / kPageIdStep;
    const int id = changedId % kPageIdStep;
    if (id == HDR_ACCOUNT || (all == 0 && id == 0))
        VerifyAccountField(HDR_ACCOUNT);
    if (page >= GetPageCount())
        return;
    // Earlier pages cannot be affected by the change, but every later one can, since its row 0
    // comes from the page before.
    for (int n = page; n < GetPageCount(); ++n) {
        CInvoicePage* p = Page(n);
        if (!p)
            break;
        if (!m_columns.split) {
            CarryForwardPage(n);
            SumNum2Column(p->grossTotal, p->gross.data(), kInvoiceRows);
            continue;
        }
        ShowImportNote(n);
        CarryForwardPage(n);
        // Row 0 of a later page is a carried total and no invoice, so a change there must not
        // trigger the row rule. It is recognised by a local id equal to a column base.
        const bool carriedRowEdit = n > 0 && id >= 0 && n == page &&
                                    [&] {
                                        for (int column : p->RowColumns())
                                            if (id == column)
                                                return true;
                                        return false;
                                    }();
        // The row rule is meant for the edited page; on the following pages only the carried row
        // is new, and plain sums are enough.
        if (n == page && !carriedRowEdit)
            SumSplitColumns(*p, true, id);
        else
            SumSplitColumns(*p, false, id);
        // Gross is rebuilt from its parts when at least one of them is set: net 100, VAT 25 and
        // rounding 0 give 125. A row with only a gross amount keeps it, and the carried row is
        // left out.
        for (size_t r = n > 0 ? 1 : 0; r < kInvoiceRows; ++r) {
            auto nonZero = [](const CNum& a) { return !a.IsError() && a.GetState() == NUM_VALUE && a != CNum2(); };
            if (nonZero(p->rounding[r]) || nonZero(p->net[r]) || nonZero(p->vat[r]))
                Put(p->gross[r], CNum2(p->net[r] + p->vat[r] + p->rounding[r]));
        }
        // Summed once more, because the loop above may have changed gross amounts after
        // SumSplitColumns had added them.
        SumNum2Column(p->grossTotal, p->gross.data(), kInvoiceRows);
        SumNum2Column(p->roundingTotal, p->rounding.data(), kInvoiceRows);
    }
}

bool CInvoiceList::AddPage(bool ask)
{
    if (!CBlkData2Multi::AddPage(ask))
        return false;
    // A page added to an imported list shows the notice like the others.
    if (m_columns.split && HasImportedInvoices()) {
        // A new page starts with its flag at zero, so the flag must be copied to it before its
        // note is set.
        PropagateImportedFlag();
        ShowImportNote(GetPageCount() - 1);
    }
    return true;
}

CNum2 CInvoiceList::GetTotal(int /*account*/)
{
    // The last page alone gives the total. If page 0 ends at 1000 and page 1 adds 200, page 1
    // shows 1200; adding the pages together would count the 1000 twice.
    const CInvoicePage* last = static_cast<const CInvoicePage*>(GetLastPage());
    return last ? CNum2(last->grossTotal) : CNum2();
}

bool CInvoiceList::HasImportedInvoices()
{
    CInvoicePage* first = Page(0);
    return m_columns.split && first && IsOne(first->importFlag);
}

void CInvoiceList::SetImported(bool imported)
{
    CInvoicePage* first = Page(0);
    if (!m_columns.split || !first)
        return;
    CNum0 flag;
    flag.SetFromDouble(imported ? 1 : 0);
    // Only the flags change here; the notes follow when ShowImportNote next runs, as in
    // FinishInvoiceImport or Calculate.
    Put(first->importFlag, flag);
    PropagateImportedFlag();
}

void CInvoiceList::PropagateImportedFlag()
{
    CInvoicePage* first = Page(0);
    if (!first)
        return;
    const bool imported = !first->importFlag.IsError() && IsOne(first->importFlag);
    for (int n = 0; n < GetPageCount(); ++n) {
        CNum0 flag;
        flag.SetFromDouble(imported ? 1 : 0);
        Put(Page(n)->importFlag, flag);
    }
}

bool CInvoiceList::WriteImportedRow(int index, const CString& name, const CString& number, const CPDate& invoiceDate,
                                    const CPDate& dueDate, const CNum2& net, const CNum2& vat, const CNum2& rounding,
                                    const CNum2& gross)
{
    if (index < 0)
        return false;
    int row = index % kInvoiceRows;
    const int page = index / kInvoiceRows;
    // Pages are added without asking until the row fits. An invoice that gets no page is counted,
    // and FinishInvoiceImport reports the number.
    while (page >= GetPageCount()) {
        if (!AddPage(false)) {
            ++m_dropped;
            return false;
        }
    }
    bool moved = false;
    // Row 0 of a later page is kept for the carried total, so the invoice goes to row 1. Index
    // kInvoiceRows and index kInvoiceRows + 1 thus both land in row 1 of page 1.
    if (page > 0 && row == 0) {
        row = 1;
        moved = true;
    }
    CInvoicePage* p = Page(page);
    if (!p)
        return false;
    const size_t r = static_cast<size_t>(row);
    p->name[r] = name;
    p->number[r] = number;
    Put(p->invoiceDate[r], invoiceDate);
    Put(p->dueDate[r], dueDate);
    Put(p->net[r], net);
    Put(p->vat[r], vat);
    Put(p->rounding[r], rounding);
    Put(p->gross[r], gross);
    if (m_pDocument)
        for (int column : p->RowColumns())
            m_pDocument->UpdateFieldInViews(Id(page, column + row));
    // True tells the caller that the row was shifted, and it must then skip one index or the next
    // invoice overwrites this one. False covers both an unshifted row and a failure.
    return moved;
}

void CInvoiceList::FinishInvoiceImport()
{
    // Ascending order is required, since each page takes the finished totals of the page before.
    // No row rule runs here, so the imported amounts stay as they were delivered.
    for (int n = 0; n < GetPageCount(); ++n) {
        CInvoicePage* p = Page(n);
        ShowImportNote(n);
        CarryForwardPage(n);
        SumNum2Column(p->grossTotal, p->gross.data(), kInvoiceRows);
        SumNum2Column(p->roundingTotal, p->rounding.data(), kInvoiceRows);
        SumNum2Column(p->vatTotal, p->vat.data(), kInvoiceRows);
        SumNum2Column(p->netTotal, p->net.data(), kInvoiceRows);
    }
    if (m_dropped > 0) {
        const CString message = StrFormat(LoadResString(IDS_BAL_IMPORT_DROPPED), m_dropped);
        TraceLog(message);
        PMessageBoxWarning(message, LoadResString(IDS_BAL_OK), 1, -1);
        // Reset after the report, so that the next import counts from zero.
        m_dropped = 0;
    }
}

// ---- the four lists ----------------------------------------------------------------------------------

CBlk031::CBlk031() : CInvoiceList(k031Columns)
{
    // The base constructor has set m_columns by now, which CreatePage hands on to each page.
    CreateInitialPages(1);
}

CBlk006::CBlk006() : CInvoiceList(k006Columns)
{
    CreateInitialPages(1);
}

bool CBlk006::ImportInvoiceRow(int index, const CString& customer, const CNum2& number, const CPDate& invoiceDate,
                               const CPDate& dueDate, const CNum2& net, const CNum2& vat, const CNum2& rounding,
                               const CNum2& gross)
{
    // The number column holds text, so the numeric invoice number is formatted before it is
    // stored.
    const CString text = number.FormatText(NUMFMT_TRIMMED, NUMCHAR_SETTING, NUMCHAR_NONE);
    return WriteImportedRow(index, customer, text, invoiceDate, dueDate, net, vat, rounding, gross);
}

CBlk007::CBlk007() : CInvoiceList(k007Columns)
{
    CreateInitialPages(1);
}

CBlk032::CBlk032() : CInvoiceList(k032Columns)
{
    CreateInitialPages(1);
}
