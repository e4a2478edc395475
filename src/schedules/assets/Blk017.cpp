// What the acquisitions and disposals schedules share, and the acquisitions schedule 017.

#include "schedules/assets/Blk017.h"

#include "data/BokfData.h"
#include "schedules/assets/AssetFields.h"
#include "schedules/assets/AssetStrings.h"
#include "schedules/framework/AssetImport.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

using namespace assetfields;

namespace {

enum : unsigned {
    IDS_017_DATE_WARNING = 27650,
    IDS_017_DATE_FINDING = 27651,
    IDS_017_DATE_DETAIL = 27652,
    IDS_017_DATE_HELP = 61161,
};

constexpr int kBig = 99999999;
// Schedules of this type own a row here through m_rowInfo; AcceptLink lets other types link
// without one.
constexpr int kProjectType = 10;

} // namespace

// The columns lie 100 ids apart, so a page can hold at most 100 rows before two columns collide.
// The last cell is the sixth column plus the rows less one: 1500 + 35 - 1 = 1534.
const AssetRowColumns k017Columns = {30, k017Rows, {1000, 1100, 1200, 1300, 1400, 1500}, 1100, 1500,
                                     IMPGROUP_ACQUISITIONS, 1534, 1500};
// Here the last cell is 1550 + 27 - 1 = 1576. The row columns start at 1050 because the ids from
// 1000 to 1040 belong to the account fields, so 1000 as the recalculation id takes the account
// branch of Calculate.
const AssetRowColumns k018Columns = {31, k018Rows, {1050, 1150, 1250, 1350, 1450, 1550}, 1150, 1350,
                                     IMPGROUP_DISPOSALS, 1576, 1000};

// ---- the shared page fields --------------------------------------------------------------------

CAssetRowPage::CAssetRowPage(CBlkData2Multi* owner) : CBlkVariabler(owner)
{
    importFlag = CNum0();
    // The base class holds a pointer into this object, so a page must stay at its address;
    // CreatePage hands pages out by unique_ptr.
    m_totalCaptionField = &totalCaption;
}

void CAssetRowPage::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    DeclarePageField(totalCaption, page, 15000, 50);
    DeclarePageField(importFlag, page, 16000, 1);
    DeclarePageField(importNote, page, 16010, 50);
}

// ---- the shared mechanics ------------------------------------------------------------------------

CAssetRowSchedule::CAssetRowSchedule(const AssetRowColumns& columns) : m_columns(columns)
{
    // m_columns is a reference, so the description passed in must outlive the schedule, as the two
    // constants above do.
    SetTypeIndex(columns.typeIndex);
}

// Nothing is changed unless the modification is confirmed. The control id is reduced to its
// page-local part, so the button works from whichever page it is pressed on.
int CAssetRowSchedule::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    if (controlId % kPageIdStep == 300)
        AddPage(true);
    return 1;
}

const BlkGridDescriptor* CAssetRowSchedule::GetGridDescriptor()
{
    // The range runs from the first cell of page 0 to the last cell of the last page, so it is
    // worked out anew on each call as pages come and go. The returned array is a member and is
    // overwritten by the next call.
    m_grid[0] = {m_columns.columns[0], (GetPageCount() - 1) * kPageIdStep + m_columns.lastCell, 6,
                 {m_columns.recalcId, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

// Rows are numbered through all pages as page times rows plus row, so in 017 the carry row of page
// 1 is number 35. Page 0 carries nothing and keeps its first row free for an asset.
void CAssetRowSchedule::MarkCarryRowsUsed()
{
    for (int i = 1; i < GetPageCount(); ++i) {
        const int row = i * m_columns.rows;
        if (row < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(row))
            m_rowInfo.MarkReserved(row);
    }
}

void CAssetRowSchedule::AfterPageAdded(bool copyImportMark)
{
    // The table must grow before the carry rows are marked, since rows beyond its end are passed
    // over. An unreserved carry row could be given to an import or a project, and the next carry
    // would overwrite its amount.
    m_rowInfo.SetSize(m_columns.rows * GetPageCount(), true);
    MarkCarryRowsUsed();
    if (copyImportMark)
        PropagateImportFlag();
}

void CAssetRowSchedule::SetDisplayState(int id, int state)
{
    if (CIDOTabEntry* entry = FindFieldEntry(id)) {
        // Only the low byte holds the state; the higher flag bits are kept, so 0x103 with state 0
        // becomes 0x100. The state must itself fit in that byte.
        entry->flags = (entry->flags & ~0xFF) | state;
        if (m_pDocument)
            m_pDocument->UpdateFieldInViews(id);
    }
}

void CAssetRowSchedule::ShowImportCaptions()
{
    const CString note = LoadResString(IDS_ASSET_IMPORTED_NOTE);
    for (int n = 0; n < GetPageCount(); ++n) {
        CAssetRowPage* page = RowPage(n);
        // The mark field stays hidden on all pages whatever its value; what the user sees is the
        // note beside it.
        SetDisplayState(Id(n, 16000), 3);
        if (IsOne(page->importFlag)) {
            SetDisplayState(Id(n, 16010), 0);
            page->importNote = note;
        } else {
            SetDisplayState(Id(n, 16010), 3);
        }
    }
}

// An id is the page times kPageIdStep plus a local id: 2 * kPageIdStep + 1407 in 017 gives page 2,
// row 7, column 1400. The outputs can be partly set when the result is false, so callers must test
// it first.
bool CAssetRowSchedule::RowOfField(int id, int& page, int& r, int& column)
{
    if (id <= 0)
        return false;
    page = id / kPageIdStep;
    const int local = id % kPageIdStep;
    for (int c = 0; c < 6; ++c) {
        const int base = m_columns.columns[c];
        if (local >= base && local < base + m_columns.rows) {
            r = local - base;
            column = base;
            return page < GetPageCount();
        }
    }
    return false;
}

bool CAssetRowSchedule::AcceptLink(int type, int /*instance*/, int nodeId)
{
    if (type != kProjectType)
        return true;
    // Without a row table the link is accepted but gets no row, and RefreshFromLinked then finds
    // none to fill.
    if (m_rowInfo.GetCount() == 0)
        return true;
    return m_rowInfo.AddEntry(kProjectType, nodeId);
}

void CAssetRowSchedule::RefreshFromLinked(int type, int instance, int /*flag*/)
{
    if (type != kProjectType)
        return;
    const int nodeId = NodeIdOf(kProjectType, instance);
    if (nodeId >= 0) {
        // The row is looked up by node id, not by instance number. Row 40 in 017 is page 1, row 5,
        // as 40 / 35 is 1 with 5 left over. A project without a row ends the method before any
        // recalculation.
        const int row = m_rowInfo.Find(kProjectType, nodeId);
        if (row < 0)
            return;
        const int page = row / m_columns.rows;
        const int r = row % m_columns.rows;
        if (page < GetPageCount()) {
            FetchLinkedText(kProjectType, instance, RowText(page, r), m_columns.textColumn);
            FetchLinkedAmount(kProjectType, instance, RowAmount(page, r), m_columns.amountColumn);
            RowAmount(page, r).OnValueChanged();
        }
    }
    Calculate(0, 0);
}

void CAssetRowSchedule::OnChildRowReleased(int /*childType*/, int /*childInstance*/, int row)
{
    if (row < 0)
        return;
    const int page = row / m_columns.rows;
    const int r = row % m_columns.rows;
    if (page >= GetPageCount())
        return;
    ClearRow(page, r);
    // The id names a row cell, which Calculate would normally reserve; its IsRemovingChild test
    // keeps a row being released from being taken again.
    Calculate(0, Id(page, m_columns.amountColumn + r));
}

// The table has to move with the rows on the pages, or RefreshFromLinked would write a project's
// text and amount into another asset's row. Rows outside the table are ignored.
void CAssetRowSchedule::OnRowTableChanged(int row, bool deleted)
{
    if (row >= 0 && row < m_rowInfo.GetCount())
        m_rowInfo.ShiftRows(row, deleted, m_columns.rows);
}

bool CAssetRowSchedule::TakeImportRow(int& page, int& r)
{
    int row = m_rowInfo.FirstFree();
    if (row < 0) {
        // AddPage enlarges the table and reserves the new carry row, so after one full page of 35
        // the next free row is number 36, which is page 1, row 1. If no page came, the second
        // search fails and nothing has been reserved.
        AddPage(false);
        row = m_rowInfo.FirstFree();
        if (row < 0)
            return false;
    }
    m_rowInfo.MarkReserved(row);
    page = row / m_columns.rows;
    r = row % m_columns.rows;
    return page < GetPageCount();
}

// On entry, position is the first record to look at, with a negative value meaning the start. On
// return it is -1 when nothing is left to continue with, or the index of the record that found no
// row, from which another schedule can go on.
void CAssetRowSchedule::ImportRows(const CBlk2Create& creator, const CImportGroups& groups, int& position)
{
    const std::vector<const CImportValues*>& records = groups.GetGroup(m_columns.importGroup);
    const size_t start = position < 0 ? 0 : static_cast<size_t>(position);
    const int type = m_columns.typeIndex;
    // Every record this schedule would take is checked before anything is written, so that a
    // damaged file leaves the schedule as it was.
    if (!ImportGroupPasses(records, start, creator, type)) {
        position = -1;
        return;
    }
    position = -1;
    for (size_t i = start; i < records.size(); ++i) {
        if (!TakesRecord(records[i], creator, type))
            continue;
        // A false result comes before any cell is written, so the record can be resumed elsewhere
        // without leaving half a row here. The totals are calculated once after the loop, also
        // when it stops early.
        if (!ImportRegisterRow(*records[i])) {
            position = static_cast<int>(i);
            break;
        }
    }
    Calculate(0, 0);
}

void CAssetRowSchedule::ClearAll()
{
    CBlkData2Multi::ClearAll();
    // No Calculate runs here to notice the changed total, so the parent is told directly.
    NotifyParent(false);
}

// ---- the page of 017 -------------------------------------------------------------------------------

void CBlk017Variabler::DeclareFields(int page)
{
    CAssetRowPage::DeclareFields(page);
    DeclarePageColumn(date.data(), k017Rows, page, 1000, kBig);
    DeclarePageColumn(description.data(), k017Rows, page, 1100, 50);
    DeclarePageColumn(voucher.data(), k017Rows, page, 1200, 20);
    DeclarePageColumn(quantity.data(), k017Rows, page, 1300, kBig);
    DeclarePageColumn(soldDate.data(), k017Rows, page, 1400, kBig);
    DeclarePageColumn(value.data(), k017Rows, page, 1500, kBig);
    DeclarePageField(total, page, 1600, kBig);
}

void CBlk017Variabler::RefreshPageFields(int page)
{
    // Page 0 has no carried row and is where the import mark is edited. On later pages a bare
    // column id means row 0, so the loop locks just the carry row.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    for (int column : {1000, 1100, 1200, 1300, 1400, 1500})
        SetPageFieldReadOnly(page, column);
    SetPageFieldReadOnly(page, 16000);
    description[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CBlk017Variabler::CarryFromPreviousPage(CBlkVariabler& previousPage)
{
    // The previous page must already be summed. If page 0 totals 900 and the rows of page 1 add
    // 100, page 1 totals 1000, so the last page holds the sum for the whole schedule.
    Put(value[0], static_cast<CBlk017Variabler&>(previousPage).total);
}

void CBlk017Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    for (size_t r = 0; r < k017Rows; ++r) {
        EmptyDate(date[r]);
        description[r].Clear();
        voucher[r].Clear();
        quantity[r].SetEmpty();
        EmptyDate(soldDate[r]);
        value[r].SetEmpty();
    }
    total.SetEmpty();
}

void CBlk017Variabler::AddDateChecks(CCheckList* checks, CBlkData2& schedule, int page)
{
    CScheduleHost& host = GetScheduleHost();
    for (size_t r = 0; r < k017Rows; ++r) {
        for (const auto& [field, base] : {std::pair<const CBlkDate*, int>{&date[r], 1000}, {&soldDate[r], 1400}}) {
            // An unset date passes. A row can give two findings, one for each of its dates, and
            // the finding points at the exact cell: a sold date in row 4 of page 1 is Id(1, 1404).
            if (!field->IsSet() || IsWithinFiscalYear(*field))
                continue;
            ScheduleFinding finding;
            finding.severity = 2;
            finding.code = base == 1000 ? kCheckCodeAcquisitionDate : kCheckCodeSoldDate;
            finding.text = CString(schedule.m_scheduleNumber) + "\t" + LoadResString(IDS_017_DATE_DETAIL);
            finding.reference = StrFormat(LoadResString(IDS_017_DATE_FINDING), static_cast<const CPDate&>(*field));
            finding.helpId = IDS_017_DATE_HELP;
            finding.scheduleType = schedule.GetTypeIndex();
            finding.instance = schedule.GetInstance();
            finding.field = Id(page, base + static_cast<int>(r));
            host.AddScheduleFinding(checks, finding);
        }
    }
}

// ---- 017 -------------------------------------------------------------------------------------------

CBlk017::CBlk017() : CAssetRowSchedule(k017Columns)
{
    // Pages are created here because a virtual call from a base constructor would not reach this
    // class's CreatePage. AfterPageAdded then sizes the row table, as these pages do not pass
    // through AddPage.
    CreateInitialPages(1);
    AfterPageAdded(false);
}

std::unique_ptr<CBlkVariabler> CBlk017::CreatePage()
{
    return std::make_unique<CBlk017Variabler>(this);
}

const int* CBlk017::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 129, 156, -1};
    return ids;
}

CNum2 CBlk017::CarriedTotal() const
{
    const auto* last = static_cast<const CBlk017Variabler*>(GetLastPage());
    if (!last) {
        CNum2 empty;
        empty.SetEmpty();
        return empty;
    }
    return last->total;
}

void CBlk017::Calculate(int group, int changedId)
{
    if (changedId < 0)
        return;
    int page = 0, r = 0, column = 0;
    const bool rowCell = RowOfField(changedId, page, r, column);
    // A row the user typed into is taken, so that a later import or project never fills it.
    if (rowCell && !IsRemovingChild()) {
        const int index = page * k017Rows + r;
        if (index < m_rowInfo.GetCount() && !m_rowInfo.IsTaken(index))
            m_rowInfo.MarkReserved(index);
    }
    const int a = changedId % kPageIdStep;
    if (a == HDR_ACCOUNT || (group == 0 && a == 0))
        VerifyAccountField(HDR_ACCOUNT);
    if (a == 16000)
        PropagateImportFlag();

    // Taken before the loop rewrites the totals, since it is the sole record of what the parent
    // was last given.
    const CNum2 before = CarriedTotal();
    ShowImportCaptions();
    // Pages run in ascending order, carry before sum, because each total includes the one before
    // it.
    for (int n = 0; n < GetPageCount(); ++n) {
        CarryForwardPage(n);
        CBlk017Variabler* p = Page(n);
        SumNum2Column(p->total, p->value.data(), k017Rows);
    }

    if (rowCell && (column == 1000 || column == 1400)) {
        const CBlkDate& typed = column == 1000 ? Page(page)->date[static_cast<size_t>(r)]
                                               : Page(page)->soldDate[static_cast<size_t>(r)];
        // The warning does not reject the date; it stays in the cell and AddDateChecks reports it
        // again at closing.
        if (typed.IsSet() && !IsWithinFiscalYear(typed))
            PMessageBoxWarning(LoadResString(IDS_017_DATE_WARNING), LoadResString(IDS_ASSET_OK), 1, -1);
    }

    const CNum2 after = CarriedTotal();
    // The parent is told only of a real change in the total. A total in error on either side
    // counts as no change.
    if (!before.IsError() && !after.IsError() && before.Compare(after) != 0)
        NotifyParent(false);
}

// Any other question is answered with an empty amount, which SumFeeders in 016 leaves out of its
// sum.
void CBlk017::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    if (requesterType == 29 && id == 1030)
        out = CarriedTotal();
    else
        out.SetEmpty();
}

bool CBlk017::AddPage(bool ask)
{
    const bool result = CBlkData2Multi::AddPage(ask);
    if (GetPageCount() == 0)
        return false;
    // The row table and totals are brought up to date whatever the base class returned, as long as
    // a page exists; its result is passed on unchanged.
    AfterPageAdded(true);
    Calculate(0, 0);
    return result;
}

CNum2 CBlk017::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

void CBlk017::AddClosingChecks(CCheckList* checks)
{
    for (int n = 0; n < GetPageCount(); ++n)
        Page(n)->AddDateChecks(checks, *this, n);
}

// Only the cells are emptied. The row's entry in m_rowInfo is left alone, and the caller must
// recalculate.
void CBlk017::ClearRow(int page, int r)
{
    CBlk017Variabler* p = Page(page);
    const size_t i = static_cast<size_t>(r);
    EmptyDate(p->date[i]);
    p->description[i].Clear();
    p->voucher[i].Clear();
    p->quantity[i].SetEmpty();
    EmptyDate(p->soldDate[i]);
    p->value[i].SetEmpty();
}

bool CBlk017::ImportRegisterRow(const CImportValues& record)
{
    int page = 0, r = 0;
    if (!TakeImportRow(page, r))
        return false;
    CBlk017Variabler* p = Page(page);
    const size_t i = static_cast<size_t>(r);
    // The schedule has one account, so each imported record overwrites it and the last one stands.
    m_account.SetValue(record.Account(IMP_ACC_ASSET));
    p->description[i] = record.Text(IMP_ASSET_NUMBER) + " " + record.Text(IMP_NAME);
    p->date[i].ParseText(record.Text(IMP_ACQUISITION_DATE).GetString());
    p->date[i].OnValueChanged();
    p->voucher[i] = record.Text(IMP_VOUCHER_NUMBER);
    p->value[i].ParseText(record.Text(IMP_ACQUISITION_PRICE).GetString(), '.', NUMCHAR_NONE);
    p->value[i].OnValueChanged();
    p->soldDate[i].ParseText(record.Text(IMP_DISPOSAL_DATE).GetString());
    p->soldDate[i].OnValueChanged();
    return true;
}
