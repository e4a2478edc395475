// The accrual schedules "013" and "019": vouchers with a period and a contra account, the part
// of each to accrue at the closing date, and the closing postings that bring the ledger into line.

#include "schedules/framework/generic/GenericSchedules.h"

#include "data/BokfData.h"
#include "schedules/framework/BlockRegistry.h"

#include <cstring>
#include "data/KontoHanterare.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "schedules/framework/StoredRecord.h"
#include "system/CacheFile.h"
#include "values/StrUtil.h"

namespace {

// CBlk013::Calculate repeats the ids of the period, contra, paid and accrue columns as plain
// numbers (1700 to 2100), so a change here has to be made there too.
constexpr CAccrualPage::Ids k013Ids{1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 50};
// CBlk019::Calculate likewise repeats 1200 to 1600. Id 1700 belongs to the caption of this
// schedule, which is why the total comes at 1800.
constexpr CAccrualPage::Ids k019Ids{1000, 1100, 1200, 1300, 1400, 1500, 1600, 1800, 20};

// A number without a value counts as 0, which the callers take as no account.
int ValueOf(const CLong& n)
{
    return n.GetState() == INT_STATE_VALUE ? n.GetValue() : 0;
}

} // namespace

// ---- the page ----------------------------------------------------------------------------------------

void CAccrualPage::DeclareFields(int page)
{
    // Declares the columns both schedules have. The derived pages declare the total themselves,
    // since its limit differs: nine digits in 013 and eight in 019.
    CBlkVariabler::DeclareFields(page);
    DeclarePageColumn(voucher, kGenericRows, page, m_ids.voucher, m_ids.voucherLimit);
    DeclarePageColumn(name, kGenericRows, page, m_ids.name, 50);
    DeclarePageColumn(from, kGenericRows, page, m_ids.from, 99999999);
    DeclarePageColumn(to, kGenericRows, page, m_ids.to, 99999999);
    DeclarePageColumn(contra, kGenericRows, page, m_ids.contra, 9999);
    DeclarePageColumn(paid, kGenericRows, page, m_ids.paid, 999999999);
    DeclarePageColumn(accrue, kGenericRows, page, m_ids.accrue, 999999999);
}

void CAccrualPage::RefreshPageFields(int page)
{
    // The first page has nothing to carry in, so its row 0 stays an ordinary row. On later pages
    // row 0 shows the total of the page before and is locked in all seven columns.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    for (int id : {m_ids.voucher, m_ids.name, m_ids.from, m_ids.to, m_ids.contra, m_ids.paid, m_ids.accrue})
        SetPageFieldReadOnly(page, id);
    name[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CAccrualPage::CarryFromPreviousPage(CBlkVariabler& previous)
{
    // The carried total lands in the accrue column, so the sum of this page includes the pages
    // before it. The cast relies on a schedule having pages of one kind, the kind its CreatePage
    // makes.
    accrue[0] = static_cast<CAccrualPage&>(previous).total;
    accrue[0].OnValueChanged();
}

// Empties the rows and the total for a new year. With nameAndContra false, the name and contra
// columns keep their contents.
void CAccrualPage::ClearRows(bool nameAndContra)
{
    for (int r = 0; r < kGenericRows; ++r) {
        voucher[r].Empty();
        if (nameAndContra) {
            name[r].Empty();
            contra[r].SetEmpty();
        }
        from[r].SetBlank();
        from[r].OnValueChanged();
        to[r].SetBlank();
        to[r].OnValueChanged();
        paid[r].SetEmpty();
        accrue[r].SetEmpty();
    }
    total.SetEmpty();
}

CBlk013Variabler::CBlk013Variabler(CBlkData2Multi* owner) : CAccrualPage(owner, k013Ids)
{
}

void CBlk013Variabler::DeclareFields(int page)
{
    CAccrualPage::DeclareFields(page);
    DeclarePageField(total, page, m_ids.total, 999999999);
    // These columns lie below the voucher column at 1500, outside the ids that the grid descriptor
    // spans.
    DeclarePageColumn(hiddenAccount, kGenericRows, page, 1000, 9999);
    DeclarePageColumn(hiddenText1, kGenericRows, page, 1100, 50);
    DeclarePageColumn(hiddenText2, kGenericRows, page, 1200, 50);
}

void CBlk013Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    ClearRows(true);
}

CBlk019Variabler::CBlk019Variabler(CBlkData2Multi* owner) : CAccrualPage(owner, k019Ids)
{
}

void CBlk019Variabler::DeclareFields(int page)
{
    CAccrualPage::DeclareFields(page);
    DeclarePageField(caption, page, 1700, 50);
    DeclarePageField(total, page, m_ids.total, 99999999);
}

void CBlk019Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    // What a row concerns and its contra account carry over to the new year.
    ClearRows(false);
}

// ---- what the two schedules share ---------------------------------------------------------------------

void CAccrualSchedule::RemoveAllTies()
{
    GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
}

// Verifies the contra account of each row that has one; a page that does not exist is passed over.
// The field id is built from the page, the column and the row: row 3 on page 2 of schedule 013 is
// 2 * kPageIdStep + 1903.
void CAccrualSchedule::VerifyContras(int page)
{
    CAccrualPage* p = Page(page);
    for (int r = 0; p && r < kGenericRows; ++r)
        if (ValueOf(p->contra[r]) != 0)
            VerifyAccountField(page * kPageIdStep + p->GetIds().contra + r);
}

// Puts the ties back on all pages after RemoveAllTies has dropped them. Rows without a contra
// account are passed on too, with account 0.
void CAccrualSchedule::RetieContras()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CAccrualPage* p = Page(i);
        for (int r = 0; r < kGenericRows; ++r)
            TieAccountSilently(i * kPageIdStep + p->GetIds().contra + r, ValueOf(p->contra[r]));
    }
}

// Chooses the account to track from the field that has the focus. In a row it is the contra
// account of that row: field 2004 of schedule 013 is row 4 of the paid column, so contra[4] is
// used. Outside the rows, or when the row has no contra account, the schedule's own account is
// taken.
void CAccrualSchedule::OnFieldFocused(int id)
{
    int local = id % kPageIdStep;
    const int page = id / kPageIdStep;
    int account = 0;
    if (CAccrualPage* p = Page(page)) {
        const CAccrualPage::Ids& ids = p->GetIds();
        const int bases[] = {ids.voucher, ids.name, ids.from, ids.to, ids.contra, ids.paid, ids.accrue};
        int row = 0, base = 0;
        if (FindRowInRanges(local, row, base, bases, 7, kGenericRows))
            account = ValueOf(p->contra[row]);
    }
    if (account == 0)
        account = GetAccount();
    if (account == 0)
        return;
    // When the host does not take the account, it is left in the context as pending.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

int CAccrualSchedule::CompareWithLedger(LedgerDifferences& out)
{
    const int account = GetAccount();
    const int rows = GetLastPage() ? kGenericRows : 0;
    int n = 0;
    for (int i = 0; i < GetPageCount(); ++i) {
        CNum0 total;
        total.RoundToUnits(SumLinkedScheduleTotals(account));
        // With a proposed transaction the account is compared once, against the total alone, and
        // the contra accounts of the rows are left out.
        if (m_transactionProposed) {
            n += CheckAccountAgainstScheduleTotal(out, account, total);
            break;
        }
        CAccrualPage* p = Page(i);
        // The last argument is true from the second page on, where row 0 holds a carried total and
        // not a voucher of its own.
        n += CheckAccountWithRowContras(out, account, total, p->accrue, p->contra, rows, ContraDebit(), i > 0);
    }
    return n;
}

// The total of the last page stands for the whole schedule, because each page takes in the total
// of the page before. With no pages the result is a default CNum2.
CNum2 CAccrualSchedule::GetTotal(int /*account*/)
{
    CNum2 total;
    if (CAccrualPage* last = static_cast<CAccrualPage*>(GetLastPage()))
        total = last->total;
    return total;
}

void CAccrualSchedule::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // The balance is checked only when the check of the account number returns true.
    if (host.AddMissingAccountNumberCheck(checks, this, GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

// ---- 013 ----------------------------------------------------------------------------------------------

CBlk013::CBlk013()
{
    SetTypeIndex(14);
    CreateInitialPages(1);
}

const BlkGridDescriptor* CBlk013::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1500, 2134, 7, {2000, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

// Calculates from the page of the changed field to the last page; totals are carried forward, so
// earlier pages are not affected. An id is split into page and local part: kPageIdStep + 2003 is
// row 3 of the paid column on page 1, and pages from 1 on are calculated. Group 0 with local id 0
// asks for a full calculation, which also verifies the accounts.
void CBlk013::Calculate(int group, int changedId)
{
    const int first = changedId / kPageIdStep;
    int c = changedId % kPageIdStep;
    bool tiesRemoved = false;
    if ((c == HDR_ACCOUNT || (group == 0 && c == 0)) && GetAccount() != 0) {
        // All ties of the schedule go here, those of the contra accounts included, so RetieContras
        // has to run at the end.
        RemoveAllTies();
        tiesRemoved = true;
        VerifyAccountField(HDR_ACCOUNT);
    }
    const CPDate reference = GetBokfData().m_PeriodEnd;
    const int rows = GetLastPage() ? kGenericRows : 0;
    bool skip = false;
    for (int i = first; i < GetPageCount(); ++i) {
        CAccrualPage& p = *Page(i);
        // This holds for the first page of the loop at most, because c is set to 2100 just below.
        // The contra accounts of later pages are tied again by RetieContras.
        if (group == 0 && c == 0)
            VerifyContras(i);
        // Has to come before the calculation of the page, which needs the carried amount in row 0.
        CarryForwardPage(i);
        // With no field named, the first id of the accrue column is passed on as the changed one.
        if (c == 0)
            c = 2100;
        if (i == first && c >= 1900 && c < 1900 + kGenericRows)
            VerifyAccountField(changedId);
        const int step = i * kPageIdStep;
        const int bases[] = {1700 + step, 1800 + step, 2000 + step, 2100 + step};
        // Once the calculation of a page returns true, the pages after it are calculated with skip
        // set.
        if (ComputeAccruedPart(*this, step + c, bases, reference, p.from, p.to, p.paid, p.accrue, p.total, rows, 0,
                               skip))
            skip = true;
    }
    // The ties of the pages the calculation did not verify come back without a question.
    if (tiesRemoved)
        RetieContras();
}

const int* CBlk013::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 113, 156, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk013::CreatePage()
{
    return std::make_unique<CBlk013Variabler>(this);
}

// ---- 019 ----------------------------------------------------------------------------------------------

CBlk019::CBlk019()
{
    SetTypeIndex(32);
    CreateInitialPages(1);
}

void CBlk019::ApplyCodeSuffix(int /*id*/, const CString& codeText)
{
    // The variant is set once; a later code text does not change it.
    if (m_variant != VARIANT_UNSET)
        return;
    const char* text = codeText;
    // The letter after the first dot decides, in either case: "019.b" gives VARIANT_B. With no
    // dot, nothing after it, or another letter, the variant stays unset and Calculate does
    // nothing.
    const char* dot = text ? std::strchr(text, '.') : nullptr;
    if (!dot || !dot[1])
        return;
    switch (dot[1]) {
    case 'A': case 'a': m_variant = VARIANT_A; break;
    case 'B': case 'b': m_variant = VARIANT_B; break;
    case 'C': case 'c': m_variant = VARIANT_C; break;
    case 'D': case 'd': m_variant = VARIANT_D; break;
    default: break;
    }
}

void CBlk019::GetTypeCode(CString& out)
{
    CBlkData2::GetTypeCode(out);
    static const char* const suffix[] = {".A", ".B", ".C", ".D"};
    // The variant is used as an index into the four suffixes, so the order of the table must
    // follow the values of the variants.
    if (m_variant >= VARIANT_A && m_variant <= VARIANT_D)
        out += suffix[m_variant];
}

int CBlk019::GetFieldHelpId(int id)
{
    // The offsets do not follow the letters: B adds 300 and C adds 200. An unset variant adds 100,
    // the same as A.
    static const int extra[] = {100, 300, 200, 400};
    const int base = CBlkData2Multi::GetFieldHelpId(id);
    return base + (m_variant >= VARIANT_A && m_variant <= VARIANT_D ? extra[m_variant] : 100);
}

const BlkGridDescriptor* CBlk019::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1000, 1634, 7, {1500, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

bool CBlk019::WriteData(CPCacheFile& file)
{
    if (!CBlkData2Multi::WriteData(file))
        return false;
    // The variant comes after the data of the base class; ReadData depends on that order.
    file.WriteInt(static_cast<uint32_t>(m_variant));
    return file.IsOk();
}

bool CBlk019::ReadData(CPCacheFile& file)
{
    if (!CBlkData2Multi::ReadData(file))
        return false;
    // Reading is bounded by the end of the record when m_readEnd is set and by the length of the
    // file when it is 0.
    CBlkRecordReader in(file, m_readEnd ? m_readEnd : file.GetLength());
    int variant = VARIANT_UNSET;
    if (!in.S32(variant))
        return false;
    // A stored value outside the known variants is read as unset, which keeps it from being used
    // as an index later.
    m_variant = variant >= VARIANT_UNSET && variant <= VARIANT_D ? variant : VARIANT_UNSET;
    return true;
}

// Calculates all pages whichever field changed, unlike schedule 013, which starts at the page of
// the change. Nothing happens until the variant is known and the first page exists.
void CBlk019::Calculate(int group, int changedId)
{
    if (m_variant == VARIANT_UNSET || !GetPage(0))
        return;
    const int rows = GetLastPage() ? kGenericRows : 0;
    bool tiesRemoved = false;
    if (group == 0 && changedId == 0) {
        RemoveAllTies();
        tiesRemoved = true;
        VerifyAccountField(HDR_ACCOUNT);
        // Only the first page is verified here; RetieContras below restores the ties of all pages.
        VerifyContras(0);
    } else if (changedId == HDR_ACCOUNT) {
        // A change of the account alone leaves the ties of the contra accounts in place, so they
        // need no restoring.
        VerifyAccountField(HDR_ACCOUNT);
    }
    const int local = changedId % kPageIdStep;
    if (local >= 1400 && local < 1400 + kGenericRows)
        VerifyAccountField(changedId);
    const CPDate reference = GetBokfData().m_PeriodEnd;
    // As in schedule 013, a calculation without a named field passes on the first id of the accrue
    // column, here 1600.
    const int c = changedId == 0 ? 1600 : local;
    for (int i = 0; i < GetPageCount(); ++i) {
        CAccrualPage& p = *Page(i);
        CarryForwardPage(i);
        const int step = i * kPageIdStep;
        const int bases[] = {1200 + step, 1300 + step, 1500 + step, 1600 + step};
        // Variants A and C use the deferred calculation. B and D use the accrued one and differ in
        // a single argument, 0 for B and 1 for D.
        if (m_variant == VARIANT_A || m_variant == VARIANT_C)
            ComputeDeferredPart(*this, step + c, bases, reference, p.from, p.to, p.paid, p.accrue, p.total, rows);
        else
            ComputeAccruedPart(*this, step + c, bases, reference, p.from, p.to, p.paid, p.accrue, p.total, rows,
                               m_variant == VARIANT_B ? 0 : 1, false);
    }
    if (tiesRemoved)
        RetieContras();
}

const int* CBlk019::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 131, 156, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk019::CreatePage()
{
    return std::make_unique<CBlk019Variabler>(this);
}

// ---- registration ---------------------------------------------------------------------------------------

namespace {

// Makes a plain function for each schedule type that can be registered as its factory; the new
// object is handed over as a pointer to the base class.
template <class T>
std::unique_ptr<CBlkData> Make()
{
    return std::make_unique<T>();
}

} // namespace

// The numbers are those the constructors pass to SetTypeIndex, 14 for CBlk013 and 63 for CBlk002B
// for instance. The two places have to agree for a created schedule to carry the type it was asked
// for by.
void RegisterGenericScheduleTypes()
{
    RegisterBlockFactory(2, &Make<CBlk001>);
    RegisterBlockFactory(3, &Make<CBlk002>);
    RegisterBlockFactory(63, &Make<CBlk002B>);
    RegisterBlockFactory(14, &Make<CBlk013>);
    RegisterBlockFactory(32, &Make<CBlk019>);
}
