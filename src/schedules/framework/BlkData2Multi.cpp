/*
 * Runs a schedule made of several pages, held as a list of page objects that each carry their own
 * copy of the header and footer fields. All fields live in the schedule's single field map, where
 * a page's field id is the page index times kPageIdStep plus the local id. The schedule's own
 * header members are the source, and the refresh methods copy them out to the pages, not back.
 * Adding or removing a page changes the list first and then goes through RebuildPages, which
 * brings layout, captions, page numbers and calculation into line with the new count.
 */
#include "schedules/framework/BlkData2Multi.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

// ---- CBlkVariabler ---------------------------------------------------------------------------------

CBlkData* CBlkVariabler::PageOwner() const
{
    return m_owner;
}

// Page 0 registers nothing here, because its ids carry no offset and are those of the schedule's
// own header fields. On page 2 the title gets 2 * kPageIdStep + 40.
void CBlkVariabler::DeclareFields(int pageIndex)
{
    if (pageIndex == 0)
        return;
    DeclarePageField(m_company, pageIndex, HDR_COMPANY, 80);
    DeclarePageField(m_statusText, pageIndex, HDR_STATUS, 10);
    DeclarePageField(m_closingDate, pageIndex, HDR_CLOSING_DATE, 20991231);
    DeclarePageField(m_scheduleNumber, pageIndex, HDR_NUMBER, 20);
    DeclarePageField(m_pageNumber, pageIndex, HDR_PAGE, 1000);
    if (HasAccountField()) {
        DeclarePageField(m_account, pageIndex, HDR_ACCOUNT, 9999);
        m_account.SetValue(0);
    } else {
        // The account id is noted although no field is declared for it; IsUnusedAccountCopy lets
        // the schedule answer for that id.
        m_fieldIds.push_back(pageIndex * kPageIdStep + HDR_ACCOUNT);
    }
    DeclarePageField(m_title, pageIndex, HDR_TITLE, 80);
    DeclarePageField(m_preparedBy, pageIndex, HDR_PREPARED_BY, 80);
    DeclarePageField(m_preparedDate, pageIndex, HDR_PREPARED_DATE, 20991231);
    DeclarePageField(m_balanceCaption, pageIndex, HDR_BALANCE_CAPTION, 20);
    DeclarePageField(m_prevBalanceCaption, pageIndex, HDR_PREV_BALANCE_CAPTION, 20);
    DeclarePageField(m_balance, pageIndex, HDR_BALANCE, 20);
    DeclarePageField(m_prevBalance, pageIndex, HDR_PREV_BALANCE, 20);
}

void CBlkVariabler::UnregisterFields()
{
    // Works from the ids the page noted itself, so it must run while the page object still exists.
    // The list is emptied afterwards, which makes a second call harmless.
    for (int id : m_fieldIds)
        if (id > 0)
            m_owner->RemoveFieldEntries(id);
    m_fieldIds.clear();
}

void CBlkVariabler::SetPageFieldReadOnly(int pageIndex, int localId, bool readOnly)
{
    m_owner->SetFieldEnabled(pageIndex * kPageIdStep + localId, !readOnly);
}

void CBlkVariabler::RefreshPageFields(int pageIndex)
{
    // Page 0 is left out, since its ids would reach the schedule's own header fields and change
    // whether those can be edited.
    if (pageIndex > 0) {
        for (int id : {HDR_COMPANY, HDR_CLOSING_DATE, HDR_NUMBER, HDR_PAGE, HDR_ACCOUNT, HDR_TITLE, HDR_PREPARED_BY,
                       HDR_PREPARED_DATE}) {
            if (id == HDR_ACCOUNT && !HasAccountField())
                continue;
            SetPageFieldReadOnly(pageIndex, id);
        }
    }
    RefreshHeader();
}

void CBlkVariabler::SetTotalCaption(const char* text)
{
    // The pointer is null on a page that has no caption field for its total, and the call then
    // does nothing.
    if (m_totalCaptionField)
        *m_totalCaptionField = text;
}

void CBlkVariabler::ClearForNewYear(int /*pageIndex*/)
{
    StampPreparedByAndDate(m_preparedBy, m_preparedDate);
}

// Copies the texts, dates and account only. Balances and their captions are left to RefreshHeader,
// and the page number to RebuildPages.
void CBlkVariabler::RefreshHeaderTexts()
{
    CBlkData2Multi& s = *m_owner;
    m_company = s.m_company;
    m_closingDate = s.m_closingDate;
    m_closingDate.OnValueChanged();
    m_scheduleNumber = s.m_scheduleNumber;
    if (HasAccountField()) {
        // The state is carried over as well as the value, so an empty account stays empty on the
        // page instead of turning into 0.
        if (s.m_account.GetState() == INT_STATE_VALUE)
            m_account.SetValue(s.m_account.GetValue());
        else
            m_account.SetEmpty();
    }
    m_title = s.m_title;
    m_preparedBy = s.m_preparedBy;
    m_preparedDate = s.m_preparedDate;
    m_preparedDate.OnValueChanged();
    m_statusText = s.m_statusText;
}

void CBlkVariabler::RefreshHeader()
{
    RefreshHeaderTexts();
    m_balanceCaption = FormatBalanceCaption(GetBokfData().m_PeriodEnd);
    m_prevBalanceCaption = FormatBalanceCaption(GetBokfData().m_PrevYearEnd);
    // Uses the page's own account, which RefreshHeaderTexts has just updated when the page has an
    // account field; an empty one counts as 0.
    const int account = m_account.GetState() == INT_STATE_VALUE ? m_account.GetValue() : 0;
    if (account != 0 && GetKontoHanterare().AccountExists(account)) {
        m_balance = m_owner->GetAccountBalance(account);
        m_prevBalance = m_owner->GetAccountPrevYearBalance(account);
    } else {
        // With no account, or one the chart lacks, the balances are emptied rather than set to
        // zero, so they can't be taken for a real zero balance.
        m_balance.SetEmpty();
        m_prevBalance.SetEmpty();
    }
    m_balance.OnValueChanged();
    m_prevBalance.OnValueChanged();
}

// ---- CBlkData2Multi ----------------------------------------------------------------------------------

CBlkData2Multi::CBlkData2Multi()
{
    m_pOwnLayout = new CBlkDescr(0);
}

CBlkData2Multi::~CBlkData2Multi()
{
    // The pages' fields leave the map before the base removes the rest.
    while (!m_pages.empty()) {
        m_pages.back()->UnregisterFields();
        m_pages.pop_back();
    }
}

namespace {

// The number of fields a page of each kind declared last.
std::unordered_map<std::type_index, int>& FieldsOfPageKind()
{
    // Each thread keeps its own counts, so no lock is needed. A kind not met before starts at 0,
    // and its first page reserves no extra room.
    thread_local std::unordered_map<std::type_index, int> counts;
    return counts;
}

} // namespace

// A count of zero or less gives one page. The count is remembered because SetPageCount starts
// adding from it.
void CBlkData2Multi::CreateInitialPages(int n)
{
    m_initialPageCount = n <= 0 ? 1 : n;
    for (int i = 0; i < m_initialPageCount; ++i)
        AddPage(false);
}

void CBlkData2Multi::SetInitialPageCount(int n)
{
    CreateInitialPages(n);
}

CBlkVariabler* CBlkData2Multi::GetPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<size_t>(index)].get();
}

CBlkVariabler* CBlkData2Multi::GetPageForLine(int n, int& slot, bool add, int linesPerPage)
{
    slot = -1;
    if (n < 0 || linesPerPage <= 0 || m_pages.empty())
        return nullptr;
    const int page = n / linesPerPage;
    if (page < GetPageCount()) {
        slot = n % linesPerPage;
        return GetPage(page);
    }
    if (!add || page != GetPageCount() || !AddPage(false))
        return nullptr;
    slot = 0;
    return GetLastPage();
}

CBlkVariabler* CBlkData2Multi::GetLastPage() const
{
    return m_pages.empty() ? nullptr : m_pages.back().get();
}

void CBlkData2Multi::CarryForwardPage(int index)
{
    if (index <= 0)
        return;
    CBlkVariabler* page = GetPage(index);
    CBlkVariabler* previous = GetPage(index - 1);
    if (page && previous)
        page->CarryFromPreviousPage(*previous);
}

// Repeats the schedule's own layout ids once a page, with -2 between pages and -1 at the end. Own
// ids 7 and 8 on two pages become 7, 8, -2, 7, 8, -1.
void CBlkData2Multi::BuildLayoutIds(int pageCount)
{
    m_layoutIds.clear();
    if (pageCount <= 0)
        return;
    std::vector<int> own;
    for (const int* p = GetOwnLayoutResourceIds(); p && *p != -1; ++p)
        own.push_back(*p);
    for (int page = 0; page < pageCount; ++page) {
        m_layoutIds.insert(m_layoutIds.end(), own.begin(), own.end());
        m_layoutIds.push_back(page + 1 < pageCount ? -2 : -1);
    }
}

// True for the account id of a later page that has no account field. The map is asked first, so an
// id with a registered field always goes the normal way.
bool CBlkData2Multi::IsUnusedAccountCopy(int id) const
{
    if (id < kPageIdStep || id % kPageIdStep != HDR_ACCOUNT || m_fieldMap.Lookup(id))
        return false;
    CBlkVariabler* page = GetPage(id / kPageIdStep);
    return page && !page->HasAccountField();
}

int CBlkData2Multi::GetFieldState(int id)
{
    return IsUnusedAccountCopy(id) ? FIELD_READONLY : CBlkData2::GetFieldState(id);
}

bool CBlkData2Multi::GetFieldValue(int id, int& kind, int& width, char* buffer, int size, int* flags)
{
    if (!IsUnusedAccountCopy(id))
        return CBlkData2::GetFieldValue(id, kind, width, buffer, size, flags);
    // Answers as an empty, read-only number, so that the account place in the page's layout has
    // something to show although no field stands behind it.
    kind = KIND_LONG;
    width = 0;
    if (buffer && size > 0)
        buffer[0] = '\0';
    if (flags)
        *flags = FIELD_READONLY;
    return true;
}

const int* CBlkData2Multi::GetLayoutResourceIds(bool /*printer*/)
{
    if (m_layoutIds.empty())
        BuildLayoutIds(1);
    // The pointer leads into m_layoutIds and is good only until BuildLayoutIds runs again.
    return m_layoutIds.data();
}

void CBlkData2Multi::RebuildPages(bool modified)
{
    // The ids must be rebuilt before the layout is loaded, since Load gets them through
    // GetLayoutResourceIds.
    BuildLayoutIds(GetPageCount());
    // Only a layout already in use is loaded again.
    if (m_pOwnLayout && m_pOwnLayout->GetRefCount() > 0) {
        m_pOwnLayout->SetTypeIndex(m_nTypeIndex);
        m_pOwnLayout->Release();
        m_pOwnLayout->Load(GetLayoutResourceIds(false), GetResourceSkipCodes(false, 0), GetLayoutScalePercent(false),
                           GetLayoutOffsets(false), nullptr, this, false);
    }
    if (m_pDocument) {
        m_pDocument->UpdateAllViews();
        m_pDocument->RedrawAllViews();
    }
    const int n = GetPageCount();
    for (int i = 0; i < n; ++i) {
        CBlkVariabler* page = GetPage(i);
        // Every page is set again, because a page that was last before now needs the carried-total
        // caption, and after a removal the new last page needs the total caption.
        page->SetTotalCaption(LoadResString(i + 1 == n ? IDS_BLK_TOTAL : IDS_BLK_CARRIED_TOTAL));
        page->m_pageNumber.SetValue(i + 1);
    }
    if (modified)
        SetModified();
    // A schedule still being constructed has nothing to calculate with yet.
    if (m_attachedTable)
        Recalc(modified);
}

// With ask set, the user is warned at the page limit, permission to modify is needed, and a
// finished schedule must be confirmed and goes back to changed. Without it, the page limit is the
// only check and the schedule isn't marked modified.
bool CBlkData2Multi::AddPage(bool ask)
{
    if (GetPageCount() >= kMaxSchedulePages) {
        if (ask)
            PMessageBoxWarning(StrFormat(LoadResString(IDS_BLK_PAGE_LIMIT), kMaxSchedulePages),
                               LoadResString(IDS_BLK_OK), 1, -1);
        return false;
    }
    if (ask) {
        if (!GetBokfData().ConfirmStartModify(false))
            return false;
        if (m_status->GetStatus() == STATUS_DONE) {
            if (PMessageBoxQuestion(LoadResString(IDS_BLK_ADD_PAGE_DONE), LoadResString(IDS_BLK_YES_NO), 1, 2) != 1)
                return false;
            m_status->SetChanged();
        }
    }
    std::unique_ptr<CBlkVariabler> page = CreatePage();
    const int n = GetPageCount();
    // The map is given room for the page's fields before it declares them: a page declares as
    // many as the last page of its kind did (hundreds, on the pages of a main schedule).
    int& pageFields = FieldsOfPageKind()[std::type_index(typeid(*page))];
    const int before = m_fieldMap.GetCount();
    m_fieldMap.Reserve(before + pageFields);
    page->DeclareFields(n);
    pageFields = m_fieldMap.GetCount() - before;
    // The unique_ptr is empty after the move below, so the plain pointer is taken first; the page
    // itself stays at the same address.
    CBlkVariabler* added = page.get();
    m_pages.push_back(std::move(page));
    RebuildPages(ask);
    added->RefreshPageFields(n);
    return true;
}

void CBlkData2Multi::RemoveLastPage(bool ask)
{
    // An edit still open is committed first, while the field it belongs to is sure to exist.
    GetScheduleHost().CommitActiveScheduleEdit();
    // The first page can't be removed this way.
    if (GetPageCount() < 2)
        return;
    if (ask) {
        if (!GetBokfData().ConfirmStartModify(false))
            return;
        const bool done = m_status->GetStatus() == STATUS_DONE;
        if (PMessageBoxQuestion(LoadResString(done ? IDS_BLK_REMOVE_PAGE_DONE : IDS_BLK_REMOVE_PAGE),
                                LoadResString(IDS_BLK_YES_NO), 1, 2) != 1)
            return;
        if (done)
            m_status->SetChanged();
    }
    m_pages.back()->UnregisterFields();
    m_pages.pop_back();
    RebuildPages(ask);
}

// Counts from the initial pages, so with one initial page and n = 3 two are added. Pages are never
// removed: a smaller n changes nothing and still returns true.
bool CBlkData2Multi::SetPageCount(int n)
{
    if (n > kMaxSchedulePages)
        return false;
    for (int i = m_initialPageCount; i < n; ++i)
        AddPage(false);
    return true;
}

bool CBlkData2Multi::OnLastRowFilled()
{
    // The limit is tested before the question, so the user isn't offered a page that can't be
    // added.
    if (GetPageCount() >= kMaxSchedulePages)
        return false;
    if (PMessageBoxQuestion(LoadResString(IDS_BLK_LAST_ROW_QUESTION), LoadResString(IDS_BLK_OK_CANCEL), 1, 2) != 1)
        return false;
    return AddPage(true);
}

bool CBlkData2Multi::SetFieldText(int id, const char* text, int apply)
{
    const bool result = CBlkData2::SetFieldText(id, text, apply);
    if (apply != 0) {
        // The ids here are the schedule's own, without page offset. A change to one of them has to
        // reach the copies on the pages.
        switch (id) {
        case 10: case 20: case 30: case 40: case 50: case 60: case 70: case 71: case 80: case 81: case 90:
        case 100: case 110: case 30000: case 30010: RefreshPageHeaders(); break;
        default: break;
        }
    }
    return result;
}

void CBlkData2Multi::InitNew()
{
    CBlkData2::InitNew();
    for (auto& page : m_pages)
        page->RefreshHeader();
}

int CBlkData2Multi::OnButton(int controlId)
{
    if (!GetBokfData().ConfirmStartModify(false))
        return 0;
    // Brings a button on any page back to its local number: 300, 100300 and 100300 + kPageIdStep
    // all give 300, the button that adds a page.
    const int local = controlId >= 100001 ? (controlId - 100001) % kPageIdStep + 1 : controlId;
    if (local == 300)
        AddPage(true);
    return 1;
}

void CBlkData2Multi::UpdateHeaderBalances()
{
    CBlkData2::UpdateHeaderBalances();
    // The main schedule is excepted, so its pages keep their own balances instead of taking the
    // schedule's single pair.
    if (m_nTypeIndex != kMainScheduleType)
        CopyBalancesToPages();
}

void CBlkData2Multi::CopyBalancesToPages()
{
    if (m_nTypeIndex == kMainScheduleType)
        return;
    for (auto& page : m_pages) {
        page->m_balance = m_balance;
        page->m_prevBalance = m_prevBalance;
        page->m_balance.OnValueChanged();
        page->m_prevBalance.OnValueChanged();
    }
}

void CBlkData2Multi::SetScheduleNumber(const char* text)
{
    m_scheduleNumber = text;
    RefreshPageHeaders();
}

void CBlkData2Multi::RefreshHeaderFromClosing()
{
    CBlkData2::RefreshHeaderFromClosing();
    RefreshPageHeaders();
}

void CBlkData2Multi::RefreshPageHeaders()
{
    for (auto& page : m_pages)
        page->RefreshHeaderTexts();
}

void CBlkData2Multi::ShowStatusText()
{
    CBlkData2::ShowStatusText();
    RefreshPageHeaders();
}

void CBlkData2Multi::ClearAll()
{
    // The modified flag is kept across the clearing of the status, so that this step alone can't
    // change it.
    const int modified = m_bModified;
    m_status->Clear();
    m_bModified = modified;
    m_transactionProposed = 0;
    StampPreparedByAndDate(m_preparedBy, m_preparedDate);
    for (int i = 0; i < GetPageCount(); ++i) {
        GetPage(i)->ClearForNewYear(i);
        GetPage(i)->ClearPageExtra(i);
    }
    Calculate(0, 0);
}

// Joins the table fields of all pages into ids, ended by 0, so at most capacity - 1 ids fit.
// Returns the position of givenId in the joined list, or -1 if it wasn't found.
int CBlkData2Multi::CollectFieldIds(int fromId, int toId, int* ids, int capacity, int givenId)
{
    if (!ids || capacity <= 0)
        return -1;
    ids[0] = 0;
    CBlkDescr* layout = GetLayout();
    if (!layout)
        return -1;
    std::vector<int> temp(static_cast<size_t>(capacity) + 1, 0);
    int filled = 0;
    int found = -1;
    for (int i = 0; i < GetPageCount(); ++i) {
        const int start = fromId + i * kPageIdStep + PageFieldBase(i);
        int end = toId + i * kPageIdStep;
        // The range is cut to less than one page step, so that a page's search doesn't run on into
        // the ids of the next page.
        while (end >= start + kPageIdStep)
            end -= kPageIdStep;
        const int at = layout->CollectTableFields(temp.data(), capacity, start, end, givenId, this);
        for (int k = 0; k < capacity && temp[static_cast<size_t>(k)] != 0; ++k) {
            if (filled + 1 >= capacity)
                break;
            // The position within the page becomes one in the joined list: if page 0 gave three
            // ids and the match is at 1 on page 1, found is 4.
            if (k == at)
                found = filled;
            ids[filled++] = temp[static_cast<size_t>(k)];
        }
        ids[filled] = 0;
    }
    return found;
}

bool CBlkData2Multi::IsPageHeaderFieldId(int id)
{
    switch (id % kPageIdStep) {
    case 10: case 20: case 30: case 40: case 50: case 60: case 71: case 81: case 90: case 100: case 110: case 30000:
    case 30010: return true;
    default: return false;
    }
}

// Changes the caller's id as well as returning it. Unlike a modulo, it leaves an id equal to
// kPageIdStep as it is, instead of giving 0.
int CBlkData2Multi::PageLocalId(int& id)
{
    while (id > kPageIdStep)
        id -= kPageIdStep;
    return id;
}
