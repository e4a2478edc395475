/*
 * Keeps the header that account-based schedules share (company, closing date, number, account,
 * title, balances, preparer) and connects a schedule to the ledger, to other schedules and to the
 * closing file. AttachToClosing registers the header fields and then fills them through InitNew.
 * Edits arrive through SetFieldText, which stores the text and then refreshes the header balances.
 * Ledger amounts pass through one sign rule, which follows the feed links up to the main schedule
 * and reads the side of its template row. Linked schedules fetch values from each other through
 * the Provide and Fetch methods, and m_rowInfo records which child occupies which row. WriteData
 * and ReadData are mirrors and must change together.
 */
#include "schedules/framework/BlkData2.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/StoredRecord.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The section-removal lists of the layout loader: per resource a group ended by 255.
struct SkipTable
{
    // Sized for 100 groups of at most three bytes plus the closing 0: {119, 127, 255} fills
    // indexes 0 to 299 and the 0 lands at 300. A group of four bytes would run past the array.
    unsigned char bytes[301] = {};
    SkipTable(std::initializer_list<unsigned char> group)
    {
        size_t n = 0;
        // The same group is repeated so that each of up to 100 resources finds its own copy.
        for (int i = 0; i < 100; ++i)
            for (unsigned char b : group)
                bytes[n++] = b;
        bytes[n] = 0;
    }
};

// The table is built at the first call and lives until the program ends, so callers may keep the
// pointer to its bytes.
const SkipTable& PrintRunSkips()
{
    static const SkipTable t1{119, 127, 255};
    return t1;
}
const SkipTable& PrintSkips()
{
    static const SkipTable t2{119, 255};
    return t2;
}
const SkipTable& FooterSkips()
{
    static const SkipTable t3{127, 255};
    return t3;
}

CString CompanyWithoutLineBreaks()
{
    // Works on a copy, so the closing's own name keeps its line breaks. The pair is removed
    // without a space in its place: "A\r\nB" becomes "AB".
    CString name = GetBokfData().m_CompanyName;
    name.Replace("\r\n", "");
    return name;
}

// A scale value "x%d" within 5..199, else -1.
int ParseScale(const CString& value)
{
    const char* text = value;
    if (!text || (text[0] != 'x' && text[0] != 'X'))
        return -1;
    char* end = nullptr;
    const long n = std::strtol(text + 1, &end, 10);
    // The first test catches an "x" without digits. "x90" gives 90, "x4" and "x200" give -1, and
    // characters after the digits are ignored.
    if (end == text + 1 || n < 5 || n > 199)
        return -1;
    return static_cast<int>(n);
}

// The header record's text: u16 length, the bytes and a 0 byte; cut at its first 0.
bool ReadHeaderString(CBlkRecordReader& in, CString& out)
{
    unsigned length = 0;
    // The extra 1 is the terminator. Checking against what is left of the record before allocating
    // means that a damaged length is refused instead of read into the next record.
    if (!in.U16(length) || static_cast<uint64_t>(length) + 1 > in.Left())
        return false;
    std::vector<char> bytes(static_cast<size_t>(length) + 1, 0);
    if (!in.Bytes(bytes.data(), bytes.size()))
        return false;
    // The stored terminator may be damaged: the text never runs past its length.
    out = CString(bytes.data(), static_cast<int>(strnlen(bytes.data(), length)));
    return true;
}

void WriteHeaderString(CBlkRecordWriter& out, const CString& text)
{
    // The length is stored in 16 bits, so a longer text is cut at 65535 bytes. "AB" takes five
    // bytes in all: the length 2, the two letters and the 0. An empty text takes three.
    const int n = std::min(text.GetLength(), 0xFFFF);
    out.U16(static_cast<unsigned>(n));
    out.Bytes(static_cast<const char*>(text), static_cast<size_t>(n));
    out.U8(0);
}

} // namespace

// ---- free functions ----------------------------------------------------------------------------

void StampPreparedByAndDate(CBlkString& textField, CBlkDate& dateField)
{
    textField = GetDataHost().GetUserSignature();
    dateField.SetToday();
    dateField.OnValueChanged();
}

void RefreshScheduleTree()
{
    GetScheduleHost().RefreshScheduleTree();
}

CNum2 NegateKeepEmpty(const CNum2& amount)
{
    CNum2 result;
    CNum::NegateKeepEmpty(amount, result);
    return result;
}

CNum0 NegateKeepEmpty(const CNum0& amount)
{
    CNum0 result;
    CNum::NegateKeepEmpty(amount, result);
    return result;
}

CString FormatBalanceCaption(const CPDate& date)
{
    return StrFormat(LoadResString(IDS_BLK_BALANCE_CAPTION), date);
}

// ---- construction ------------------------------------------------------------------------------

CBlkData2::CBlkData2() : m_status(std::make_unique<CBlkStatus>(this))
{
    // Starting state of the members alone; no field has an entry in the map until AttachToClosing
    // runs.
    m_pageNumber.SetValue(1);
    m_account.SetEmpty();
    m_closingDate.SetBlank();
    m_preparedDate.SetBlank();
}

// Each field takes its own entry out of the map when it goes.
CBlkData2::~CBlkData2() = default;

void CBlkData2::AttachToClosing(CBlkCollection* collection, int instance)
{
    CBlkData::AttachToClosing(collection, instance);
    // Must be set before InitNew, which does nothing while this is null; GetBlock and
    // FindInstanceByNodeId also look schedules up through it.
    m_attachedTable = collection;
    for (int id : {HDR_COMPANY, HDR_STATUS, HDR_CLOSING_DATE, HDR_NUMBER, HDR_PAGE, HDR_ACCOUNT, HDR_TITLE, HDR_BALANCE,
                   HDR_PREV_BALANCE, HDR_PREV_BALANCE_CAPTION, HDR_BALANCE_CAPTION, HDR_PREPARED_BY, HDR_PREPARED_DATE})
        DeclareHeaderField(id);
    // Runs last because it writes to the fields registered just above. The call is virtual, so an
    // override in a concrete schedule runs at this point too, and can count on the header fields
    // only.
    InitNew();
}

// Binds one header id to its member. An id outside the list registers nothing.
void CBlkData2::DeclareHeaderField(int id)
{
    switch (id) {
    case HDR_COMPANY: m_company.Init(this, id, 0, 0, 80); break;
    case HDR_CLOSING_DATE: m_closingDate.Init(this, id, 0, 0, 20991231); break;
    case HDR_NUMBER: m_scheduleNumber.Init(this, id, 0, 0, 20); break;
    case HDR_TITLE: m_title.Init(this, id, 0, 0, 80); break;
    case HDR_PAGE: m_pageNumber.Init(this, id, 0, 0, 1000); break;
    case HDR_ACCOUNT: m_account.Init(this, id, 0, 0, 9999); break;
    case HDR_BALANCE: m_balance.Init(this, id, 0, 0, 20); break;
    case HDR_PREV_BALANCE: m_prevBalance.Init(this, id, 0, 0, 20); break;
    case HDR_BALANCE_CAPTION: m_balanceCaption.Init(this, id, 0, 0, 20); break;
    case HDR_PREV_BALANCE_CAPTION: m_prevBalanceCaption.Init(this, id, 0, 0, 20); break;
    case HDR_STATUS: m_statusText.Init(this, id, 0, 0, 10); break;
    case HDR_PREPARED_BY: m_preparedBy.Init(this, id, 0, 0, 80); break;
    case HDR_PREPARED_DATE: m_preparedDate.Init(this, id, 0, 0, 20991231); break;
    default: break;
    }
}

void CBlkData2::OnRemove()
{
    // The ledger's ties are keyed by type and unique id, so they have to go while the schedule
    // still has its identity. The -1 stands where ReleaseAccountTie passes a single row.
    GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
    GetKontoHanterare().RemoveBlockLink(this);
}

void CBlkData2::InitNew()
{
    if (!m_attachedTable)
        return;
    m_company = CompanyWithoutLineBreaks();
    m_closingDate = GetBokfData().m_PeriodEnd;
    m_closingDate.OnValueChanged();
    // The name must be in place before this runs, or the title starts out empty.
    m_title = m_strName;
    UpdateHeaderBalances();
}

// ---- the sign rule -----------------------------------------------------------------------------

int CBlkData2::GetMainRowSignFlag()
{
    // Answers 1 to keep a ledger amount's sign and 0 to turn it. A held flag of 0 or more decides
    // at once; a negative one means that the answer is worked out from the main schedule. Each
    // dead end on the way answers 1, so an unlinked schedule shows amounts as the ledger has them.
    if (m_heldSignFlag >= 0)
        return m_heldSignFlag;
    CBlkData* current = this;
    for (int steps = 0; current->GetTypeIndex() != kMainScheduleType; ++steps) {
        CBlkData* next = current->GetLinkedBlock();
        // A chain of links that runs in a circle never reaches the main schedule.
        if (!next || next == current || steps > 10000)
            return 1;
        current = next;
    }
    auto* main = dynamic_cast<CBlkData2*>(current);
    // -1 means that SetMainRows has not yet given the main schedule a row.
    if (!main || main->m_mainRowId == -1)
        return 1;
    const auto id = static_cast<uint32_t>(main->m_mainRowId);
    // The balance sheet is searched first, the income statement only when the row is not there.
    // The list pointer follows the row, because the parents must be looked up in the same
    // template.
    CBrRrTreeNodePtrList* list = &GetBalanceSheetTemplate();
    const CBrRrMallNodeInfo* row = list->FindRow(id);
    if (!row) {
        list = &GetIncomeStatementTemplate();
        row = list->FindRow(id);
    }
    if (!row)
        return 1;
    // Climbs to the level 0 ancestor, since only its side counts. A missing parent, or a row that
    // is its own parent, ends the climb instead of looping for ever.
    while (row->m_level > 0) {
        const CBrRrMallNodeInfo* parent = list->ParentRow(row);
        if (!parent || parent == row)
            return 1;
        row = parent;
    }
    return row->m_AssetSide ? 1 : 0;
}

bool CBlkData2::IsBalanceNegated(int account)
{
    // Accounts with a base number from 3000 to 3999 are turned whatever the main row says. For
    // others the flag decides: base number 2440 is turned only when the flag is 0.
    const int base = BaseAccountNumber(account);
    if (base >= 3000 && base <= 3999)
        return true;
    return GetMainRowSignFlag() == 0;
}

void CBlkData2::ApplySignRule(int account, CNum& amount)
{
    // Source and target are the same object, so the amount is changed in place. The ledger getters
    // below each call this exactly once; a second call would turn the sign back.
    if (IsBalanceNegated(account))
        CNum::NegateKeepEmpty(amount, amount);
}

CNum2 CBlkData2::GetAccountBalance(int account)
{
    // Account 0 means that no account is chosen, so the ledger is not asked.
    if (account == 0)
        return CNum2();
    CNum2 balance = GetKontoHanterare().GetClosingBalance(account, false);
    ApplySignRule(account, balance);
    return balance;
}

CNum2 CBlkData2::GetAccountBookBalance(int account)
{
    if (account == 0)
        return CNum2();
    CNum2 balance = GetKontoHanterare().GetBookBalance(account);
    if (balance.IsEmpty())
        balance = CNum2();
    ApplySignRule(account, balance);
    return balance;
}

CNum2 CBlkData2::GetAccountPrevYearBalance(int account)
{
    CNum2 balance = GetKontoHanterare().GetPrevYearBalance(account);
    ApplySignRule(account, balance);
    return balance;
}

void CBlkData2::GetAccountAmount0(int account, CBlkString& nameField, CNum& amount)
{
    // The ledger fills a plain string, which is then assigned to the field. The sign is applied
    // before OnValueChanged, so that whoever reacts to the change meets the final amount.
    CString name;
    GetKontoHanterare().GetBalanceAsNumber(account, name, amount);
    nameField = name;
    ApplySignRule(account, amount);
    amount.OnValueChanged();
}

void CBlkData2::GetAccountAmount2(int account, CBlkString& nameField, CNum2& amount)
{
    nameField = GetKontoHanterare().GetAccountName(account);
    amount = GetKontoHanterare().GetClosingBalance(account, false);
    ApplySignRule(account, amount);
    amount.OnValueChanged();
}

// ---- header ------------------------------------------------------------------------------------

void CBlkData2::UpdateHeaderBalances()
{
    // The main schedule is left alone entirely, captions included.
    if (m_nTypeIndex == kMainScheduleType)
        return;
    m_balanceCaption = FormatBalanceCaption(GetBokfData().m_PeriodEnd);
    m_prevBalanceCaption = FormatBalanceCaption(GetBokfData().m_PrevYearEnd);
    const int account = GetAccount();
    // No account, or one the chart does not know, empties both balances, so that figures of an
    // earlier account never stay in the header.
    if (account != 0 && GetKontoHanterare().AccountExists(account)) {
        m_balance = GetAccountBalance(account);
        m_prevBalance = GetAccountPrevYearBalance(account);
    } else {
        m_balance.SetEmpty();
        m_prevBalance.SetEmpty();
    }
    m_balance.OnValueChanged();
    m_prevBalance.OnValueChanged();
}

bool CBlkData2::SetFieldText(int id, const char* text, int apply)
{
    // With apply 0 nothing is stored and no header is refreshed, yet the answer is true.
    if (apply == 0)
        return true;
    // The base stores the text first; the branches below read the new value back from the fields.
    const bool result = CBlkData::SetFieldText(id, text, apply);
    if (id == HDR_NUMBER) {
        // A copy, because SetScheduleNumber assigns to the very field the text comes from.
        const CString number = m_scheduleNumber;
        // Records whether the user typed a number (1) or cleared it (0), and is set before the
        // renumbering starts.
        m_reservedNumber = number.IsEmpty() ? 0 : 1;
        SetScheduleNumber(number);
        GetScheduleHost().RenumberSchedules(true);
    } else if (id == HDR_TITLE) {
        m_strName = m_title;
        if (CBilageNodeInfo* node = FindOwnTreeNode()) {
            // The tree is redrawn only when the node's text really differs.
            if (node->m_text != m_title) {
                node->m_text = m_title;
                RefreshScheduleTree();
            }
        }
    }
    // Runs for any id, since the account may be what changed, and also after a text the base
    // refused; the answer is still the base's.
    UpdateHeaderBalances();
    return result;
}

void CBlkData2::SetScheduleNumber(const char* text)
{
    m_scheduleNumber = text;
}

void CBlkData2::StampPreparedBy()
{
    m_preparedDate.SetToday();
    m_preparedDate.OnValueChanged();
    m_preparedBy = GetDataHost().GetUserSignature();
}

void CBlkData2::OnFieldChanged(int id)
{
    // Editing any other field stamps today's date and the current user. The two stamp fields are
    // left out, or a signature or date typed by hand would be overwritten at once.
    if (id != HDR_PREPARED_BY && id != HDR_PREPARED_DATE)
        StampPreparedBy();
}

void CBlkData2::SetModified()
{
    CBlkData::SetModified();
    GetBokfData().SetModified(true);
}

void CBlkData2::ShowStatusText()
{
    m_statusText = FormatDoneChangedStatus(*m_status);
    if (m_pDocument)
        m_pDocument->RedrawAllViews();
}

void CBlkData2::RefreshHeaderFromClosing()
{
    const CString company = CompanyWithoutLineBreaks();
    // Both values are compared first, so an unchanged closing date announces no change.
    if (CString(m_company) != company)
        m_company = company;
    const CPDate& closingDate = GetBokfData().m_PeriodEnd;
    if (!(CPDate(m_closingDate) == closingDate)) {
        m_closingDate = closingDate;
        m_closingDate.OnValueChanged();
    }
}

void CBlkData2::GetTypeCode(CString& out)
{
    // An index above 133, a type without a descriptor and a descriptor without a code all give an
    // empty text.
    const BlockRegistryDescriptor* d = m_nTypeIndex <= 133 ? GetTypeDescriptor(m_nTypeIndex) : nullptr;
    out = d && d->code ? CString(d->code) : CString();
}

CNum2 CBlkData2::GetTotal(int /*account*/)
{
    return CNum2();
}

void CBlkData2::ClearAll()
{
    // The flag is put back after the status reset, so that the reset by itself does not mark the
    // schedule as modified.
    const int modified = m_bModified;
    m_status->Clear();
    m_bModified = modified;
    m_transactionProposed = 0;
    StampPreparedByAndDate(m_preparedBy, m_preparedDate);
}

// ---- tax-year captions ---------------------------------------------------------------------------

void CBlkData2::SetYearCaptions(CString& text)
{
    static const struct
    {
        const char* from;
        const char* to;
    } normal[] = {
        {"taxyearbeskyear-6", "taxyear-6"}, {"taxyearbeskyear-5", "taxyear-5"}, {"taxyearbeskyear-4", "taxyear-4"},
        {"taxyearbeskyear-3", "taxyear-3"}, {"taxyearbeskyear-2", "taxyear-2"}, {"taxyearbeskyear-1", "taxyear-1"},
        {"taxyearbeskyear", "taxyear"},     {"taxyearNOBESKYEAR", "taxyear"},   {"Skatteverket.NOBESKYEAR", "Skatteverket."},
    };
    // Aliases are replaced first, and the whole text must match, ignoring case.
    // "taxyearbeskyear-3" becomes "taxyear-3", which matches no key below and is left like that
    // for the caller.
    for (const auto& n : normal)
        if (CompareNoCaseSv(text, n.from) == 0) {
            text = n.to;
            break;
        }
    const int year = GetBokfData().m_FiscalYearEnd.GetYear();
    // The wording changes with fiscal years ending in 2013. An end year of 2013 gives the
    // fiscal-year text with 2013, while 2012 gives the tax-year text with 2013, the year after.
    // The footnote and the asterisk are empty before the change.
    const bool fiscal = year >= 2013;
    auto is = [&](const char* key) { return CompareNoCaseSv(text, key) == 0; };
    if (is("taxeringsår+år"))
        text = fiscal ? StrFormat(LoadResString(IDS_BLK_FISCAL_YEAR_PLUS), year)
                      : StrFormat(LoadResString(IDS_BLK_TAX_YEAR_PLUS), year + 1);
    else if (is("Taxeringsår")) {
        // For earlier years the key is itself the caption and stays as it is.
        if (fiscal)
            text = LoadResString(IDS_BLK_FISCAL_YEAR_CAP);
    } else if (is("taxeringsår_gemen"))
        text = LoadResString(fiscal ? IDS_BLK_FISCAL_YEAR_LOWER : IDS_BLK_TAX_YEAR_LOWER);
    else if (is("taxeringsåret_gemen"))
        text = LoadResString(fiscal ? IDS_BLK_FISCAL_YEAR_DEF : IDS_BLK_TAX_YEAR_DEF);
    else if (is("Taxår"))
        text = LoadResString(fiscal ? IDS_BLK_FISCAL_YEAR_SHORT : IDS_BLK_TAX_YEAR_SHORT);
    else if (is("Fotnot_beskattningsår"))
        text = fiscal ? LoadResString(IDS_BLK_FISCAL_YEAR_NOTE) : CString();
    else if (is("Beskattningsårsasterisk"))
        text = fiscal ? LoadResString(IDS_BLK_ASTERISK) : CString();
}

// ---- the view and the layout ---------------------------------------------------------------------

bool CBlkData2::OpenView(bool visible)
{
    const bool usesAccount = UsesAccountField();
    if (!usesAccount) {
        if (CIDOTabEntry* entry = FindFieldEntry(HDR_ACCOUNT)) {
            // Replaces all flags of the entry, so the account cannot be edited in a schedule that
            // does not use it. Views already open are told separately.
            entry->flags = FIELD_READONLY;
            if (m_pDocument)
                m_pDocument->UpdateFieldInViews(HDR_ACCOUNT);
        }
    } else {
        // The header's balances are the ledger's as it stands now (a schedule read from the
        // closing holds none, and the ledger may have changed since): in place before the
        // window can paint.
        UpdateHeaderBalances();
    }
    const bool result = CBlkData::OpenView(visible);
    // Without use for the account field, a number left in it is cleared, except for type 126,
    // which keeps its value. This happens whether or not the view opened.
    if (!usesAccount && m_nTypeIndex != 126 && m_account.GetState() != INT_STATE_EMPTY)
        m_account.SetEmpty();
    return result;
}

const unsigned char* CBlkData2::GetLayoutSkipCodes(bool printer)
{
    if (GetScheduleContext().printRun && printer)
        return FooterSkips().bytes;
    return nullptr;
}

const unsigned char* CBlkData2::GetResourceSkipCodes(bool printer, int resourceId)
{
    // Resources 1000 to 1999 use the schedule's own virtual answer, the rest the fixed lists. In a
    // print run, printing resource 1200 skips 127 and resource 2500 skips 119 and 127; printing
    // outside a run, 1200 skips nothing and 2500 skips 119.
    if (resourceId >= 1000 && resourceId <= 1999)
        return GetLayoutSkipCodes(printer);
    if (!printer)
        return nullptr;
    return GetScheduleContext().printRun ? PrintRunSkips().bytes : PrintSkips().bytes;
}

int CBlkData2::GetLayoutScalePercent(bool printer)
{
    // Later settings win: 100, then 81 on a narrow screen, then "Scale*" for all types, then the
    // entry for this type. With "Scale*" at x90 and "Scale12" at x110, type 12 gets 110 and other
    // types 90, even on a narrow screen. A value that does not parse leaves the previous one
    // standing.
    int percent = 100;
    if (!printer && GetScheduleContext().screenWidth <= 799)
        percent = 81;
    CAppSupport* app = GetAppSupport();
    if (!app)
        return percent;
    const char* section = printer ? "PrAdj" : "ScrAdj";
    int value = ParseScale(app->GetProfileString(section, "Scale*", ""));
    if (value > 0)
        percent = value;
    value = ParseScale(app->GetProfileString(section, StrFormat("Scale%d", m_nTypeIndex), ""));
    if (value > 0)
        percent = value;
    return percent;
}

const int* CBlkData2::GetLayoutOffsets(bool /*printer*/)
{
    const CScheduleContext& context = GetScheduleContext();
    // Fills 46 pairs, x before y. Context offsets 3 and 2 give 30 and 100. The results are
    // multiples of 10, so none can be taken for the -1 that ends the list.
    for (int i = 0; i < 92; i += 2) {
        m_offsets[i] = 10 * context.layoutOffsetX;
        m_offsets[i + 1] = 10 * (context.layoutOffsetY + 8);
    }
    m_offsets[92] = -1;
    // Gets the 92 values without the terminator. The array belongs to this object and is filled
    // afresh at each call, so callers must not change it or expect earlier contents to last.
    AdjustLayoutOffsets(m_offsets, 92);
    return m_offsets;
}

void CBlkData2::BuildContextMenu(CRButtonMenu* menu, int fieldId)
{
    CWnd* main = GetScheduleHost().GetMainWindow();
    if (!menu || !main)
        return;
    menu->AddSeparator();
    if (fieldId != -1) {
        int kind = 0, width = 0;
        char buffer[100] = {};
        // Only the kind matters here, not the text: the account commands are offered just for
        // fields of the long integer kind. The mask strips the extra bits of the kind before
        // comparing.
        if (GetFieldValue(fieldId, kind, width, buffer, sizeof buffer) && (kind & FIELD_KIND_MASK) == KIND_LONG) {
            menu->AddItem(LoadResString(IDS_BLK_MENU_PICK_ACCOUNT), 45001, true, main);
            menu->AddItem(LoadResString(IDS_BLK_MENU_CREATE_ACCOUNT), 33032, true, main);
        }
    }
    menu->AddItem(LoadResString(IDS_BLK_MENU_EDIT), 40801, true, main);
    if (IsMultiPage() && CanAddPage())
        menu->AddItem(LoadResString(IDS_BLK_MENU_ADD_PAGE), 33047, true, main);
    menu->AddItem(LoadResString(IDS_BLK_MENU_ACTIONS), 32883, true, main);
    menu->AddItem(LoadResString(IDS_BLK_MENU_PRINT), 33091, true, main);
}

// ---- editing -------------------------------------------------------------------------------------

bool CBlkData2::CanModify(int /*id*/, int /*flag*/)
{
    // The closing has the first say; the question about a finished schedule comes only when the
    // closing may be changed at all.
    if (!GetBokfData().ConfirmStartModify(false))
        return false;
    if (m_status->GetStatus() != STATUS_DONE)
        return true;
    if (PMessageBoxQuestion(LoadResString(IDS_BLK_DONE_QUESTION), LoadResString(IDS_BLK_OK_CANCEL), 1, 2) != 1)
        return false;
    // Clearing the status means that the next edit passes without the question, until the schedule
    // is marked done again.
    m_status->Clear();
    GetScheduleHost().ReselectTreeNode();
    return true;
}

void CBlkData2::OnFieldFocused(int /*id*/)
{
    const int account = GetAccount();
    // When the host does not take the account now, it is kept in the context as pending.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

bool CBlkData2::VerifyAccountField(int fieldId)
{
    if (GetScheduleContext().accountCheckSuppressed)
        return false;
    int kind = 0, width = 0;
    // Room for nine characters and the zero, the same limit as the Left(9) on a picked account
    // below.
    char buffer[10] = {};
    if (!GetFieldValue(fieldId, kind, width, buffer, sizeof buffer))
        return false;
    CString text = buffer;
    // A text that does not start with a number gives 0, which counts as no account and raises no
    // question.
    int n = std::atoi(buffer);
    CKontoHanterare& chart = GetKontoHanterare();
    if (n != 0 && !chart.AccountExists(n)) {
        const CString buttons = LoadResString(IDS_BLK_YES_NO);
        // While importing, the user is offered to create the missing account; otherwise to pick an
        // existing one. A refusal ends in 0 both ways.
        if (m_importing) {
            const int answer =
                PMessageBoxQuestion(StrFormat(LoadResString(IDS_BLK_ACCOUNT_CREATE_QUESTION), text), buttons, 1, 2);
            n = answer == 1 ? GetScheduleHost().CreateAccount(text) : 0;
        } else {
            const int answer =
                PMessageBoxQuestion(StrFormat(LoadResString(IDS_BLK_ACCOUNT_PICK_QUESTION), text), buttons, 1, 2);
            CString chosen;
            if (answer == 1 && GetScheduleHost().PickAccount(text, chosen)) {
                text = chosen.Left(9);
                n = std::atoi(text);
            } else {
                n = 0;
            }
        }
        if (n == 0) {
            text.Empty();
            n = 0;
        }
        // Reached only for an account the chart lacked. If 1234 is unknown and the user says no,
        // the text is empty here and the field is cleared; a picked account replaces what was
        // typed.
        SetFieldText(fieldId, text, 1);
    }
    // Written for 0 as well, so that the tie agrees with a field that was emptied.
    chart.SetAccountLink(m_nTypeIndex, m_nUniqueId, fieldId, n);
    return true;
}

void CBlkData2::TieAccountSilently(int fieldId, int account)
{
    // Unlike VerifyAccountField this asks nothing: for account 0 or an unknown one, an existing
    // tie stays as it is.
    if (account != 0 && GetKontoHanterare().AccountExists(account))
        GetKontoHanterare().SetAccountLink(m_nTypeIndex, m_nUniqueId, fieldId, account);
}

void CBlkData2::ReleaseAccountTie(int row)
{
    GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, row);
}

void CBlkData2::FocusFieldById(int signedId)
{
    // The sign carries the choice: 120 puts the focus on field 120, while -120 starts at field 120
    // and moves on from there in direction 2.
    if (signedId < 0)
        FocusField(2, -signedId);
    else
        FocusField(-1, signedId);
}

// ---- links ---------------------------------------------------------------------------------------

bool CBlkData2::AcceptLink(int type, int /*instance*/, int nodeId)
{
    // A schedule without row entries accepts every link. Otherwise the row table decides, and its
    // refusal refuses the link.
    if (m_rowInfo.GetCount() == 0)
        return true;
    return m_rowInfo.AddEntry(type, nodeId);
}

void CBlkData2::Refresh(int /*type*/, int /*instance*/, int /*flag*/)
{
    // The sender is deliberately not passed on: an override of RefreshFromLinked gets -1 for all
    // three and must refresh everything it takes from others.
    RefreshFromLinked(-1, -1, -1);
}

void CBlkData2::ReleaseChildRow(int childType, int childInstance, int childNodeId)
{
    if (m_rowInfo.GetCount() == 0)
        return;
    // The row is looked up and the hook called while the entry still exists; after the release the
    // child could no longer be traced to its row.
    const int row = m_rowInfo.Find(childType, childNodeId);
    if (row >= 0)
        OnChildRowReleased(childType, childInstance, row);
    m_rowInfo.Release(childType, childNodeId);
}

void CBlkData2::ProvideLinkedAmountPair(int /*requesterType*/, int /*id*/, CNum2& out1, CNum2& out2)
{
    // The defaults of the three Provide methods empty their outputs, so a requester never keeps an
    // old value when a schedule has nothing to offer.
    out1.SetEmpty();
    out2.SetEmpty();
}

void CBlkData2::ProvideLinkedAmount(int /*requesterType*/, int /*id*/, CNum2& out)
{
    out.SetEmpty();
}

void CBlkData2::ProvideLinkedText(int /*requesterType*/, int /*id*/, CBlkString& out)
{
    out.Empty();
}

void CBlkData2::OnAccountsChanged(int /*x*/)
{
    // Only a finished schedule turns into a changed one; other states stay. This happens before
    // the calculation.
    if (m_status->GetStatus() == STATUS_DONE)
        m_status->SetChanged();
    Calculate(0, 0);
}

void CBlkData2::OnAccountsChangedFrom(int fieldId)
{
    if (m_status->GetStatus() == STATUS_DONE)
        m_status->SetChanged();
    // Passes the field on as the changed id, where OnAccountsChanged passes 0 for none in
    // particular.
    Calculate(0, fieldId);
}

int CBlkData2::SetMainRows(const int* rowIds, int count)
{
    if (m_nTypeIndex != kMainScheduleType || !rowIds || count <= 0)
        return 0;
    // Only the first row is kept, as the starting point for GetMainRowSignFlag. Types other than
    // the main schedule are refused with 0.
    m_mainRowId = rowIds[0];
    return 1;
}

CBlkData* CBlkData2::GetBlock(int type, int instance) const
{
    if (!m_attachedTable || type < 1 || type > 133)
        return nullptr;
    return m_attachedTable->GetBlockInstance(type, instance);
}

void CBlkData2::FetchLinkedText(int type, int instance, CBlkString& target, int id)
{
    // Instance -1 means that nothing is linked. That, a missing schedule and one of another class
    // all empty the target. The source is told this schedule's type, so its answer may depend on
    // who asks. The two amount versions below work the same way.
    auto* source = instance != -1 ? dynamic_cast<CBlkData2*>(GetBlock(type, instance)) : nullptr;
    if (source)
        source->ProvideLinkedText(m_nTypeIndex, id, target);
    else
        target.Empty();
}

void CBlkData2::FetchLinkedAmount(int type, int instance, CBlkNum2& target, int id)
{
    auto* source = instance != -1 ? dynamic_cast<CBlkData2*>(GetBlock(type, instance)) : nullptr;
    if (source)
        source->ProvideLinkedAmount(m_nTypeIndex, id, target);
    else
        target = CNum2();
}

void CBlkData2::FetchLinkedAmountPair(int type, int instance, CBlkNum2& target1, CBlkNum2& target2, int id)
{
    auto* source = instance != -1 ? dynamic_cast<CBlkData2*>(GetBlock(type, instance)) : nullptr;
    if (source) {
        source->ProvideLinkedAmountPair(m_nTypeIndex, id, target1, target2);
    } else {
        target1 = CNum2();
        target2 = CNum2();
    }
}

void CBlkData2::SumLinkedAmounts(int type, CNum2& out)
{
    out.SetEmpty();
    for (int n = 0;; ++n) {
        auto* linking = dynamic_cast<CBlkData2*>(FindLinkingBlock(type, n));
        if (!linking)
            break;
        CNum2 amount;
        linking->ProvideLinkedAmount(m_nTypeIndex, 5040, amount);
        // Empty amounts are passed over, so the sum stays empty, not zero, when no schedule
        // contributes. Amounts of 100, empty and 50 give 150.
        if (!amount.IsEmpty())
            out += amount;
    }
}

CBlkData* CBlkData2::NotifyParent(bool keepDone)
{
    // The parent is fetched before the notice goes out, and is null without a link. With keepDone
    // the parent is still notified, but its finished status is left alone.
    CBlkData* parent = GetLinkedBlock();
    NotifyLinkedBlock();
    if (auto* p = dynamic_cast<CBlkData2*>(parent); p && !keepDone && p->m_status->GetStatus() == STATUS_DONE)
        p->m_status->SetChanged();
    return parent;
}

bool CBlkData2::ReserveRowForField(const int* columns, int columnCount, int rowCount, int fieldId)
{
    // While a child is being removed no row may be reserved, or the row just being freed could be
    // claimed again.
    if (m_removingChild)
        return false;
    int row = 0, base = 0;
    // With columns starting at 100 and 200 and 10 rows, field 203 gives row 3. A field outside the
    // columns reserves nothing.
    if (!FindRowInRanges(fieldId, row, base, columns, columnCount, rowCount))
        return false;
    // A row that is already taken is refused, so a reservation never replaces a linked child.
    if (row < 0 || row >= m_rowInfo.GetCount() || m_rowInfo.IsTaken(row))
        return false;
    m_rowInfo.MarkReserved(row);
    return true;
}

int CBlkData2::FindInstanceByNodeId(int type, int nodeId) const
{
    if (type <= 0 || !m_attachedTable)
        return -1;
    // The reverse of NodeIdOf: one turns a unique id into an instance number, the other an
    // instance number into a unique id. Both answer -1 when there is no such schedule.
    CBlkData* block = m_attachedTable->FindBlockByNodeId(type, nodeId);
    return block ? block->GetInstance() : -1;
}

int CBlkData2::NodeIdOf(int type, int instance) const
{
    CBlkData* block = GetBlock(type, instance);
    return block ? block->GetUniqueId() : -1;
}

CBilageNodeInfo* CBlkData2::FindOwnTreeNode() const
{
    return FindScheduleTreeNode(m_nTypeIndex, m_nUniqueId);
}

// ---- the data layer's view -------------------------------------------------------------------------

bool CBlkData2::GetFeedTarget(int& typeIndex, int& position) const
{
    // On false the outputs are left untouched, so the caller must test the answer before using
    // them.
    if (m_nLinkType < 1 || m_nLinkType > 133 || m_nLinkInstance < 0)
        return false;
    typeIndex = m_nLinkType;
    position = m_nLinkInstance;
    return true;
}

CString CBlkData2::GetHeaderAccountText() const
{
    return m_account.GetState() == INT_STATE_VALUE ? StrFormat("%d", m_account.GetValue()) : CString();
}

CString CBlkData2::GetCurrentPageText() const
{
    return m_pageNumber.HasValue() ? StrFormat("%d", m_pageNumber.GetValue()) : CString();
}

// ---- the header record ------------------------------------------------------------------------------

bool CBlkData2::ReadBaseData(CPCacheFile& file, uint64_t recordEnd)
{
    // Has to be stored before the base reads, because ReadData receives only the file and takes
    // its limit from here.
    m_readEnd = recordEnd;
    return CBlkData::ReadBaseData(file, recordEnd);
}

bool CBlkData2::WriteData(CPCacheFile& file)
{
    // The fixed part is collected in memory and written in one go. The order and width of each
    // item must match ReadData.
    CBlkRecordWriter out;
    WriteHeaderString(out, m_scheduleNumber);
    // The flag for empty goes in front of the number, because the 0 written for an empty page is
    // also a possible value. The account below is stored the same way.
    out.U16(m_pageNumber.HasValue() ? 0 : 1);
    out.S16(m_pageNumber.HasValue() ? m_pageNumber.GetValue() : 0);
    const bool accountEmpty = m_account.GetState() != INT_STATE_VALUE;
    out.U16(accountEmpty ? 1 : 0);
    out.S32(accountEmpty ? 0 : m_account.GetValue());
    WriteHeaderString(out, m_preparedBy);
    // The date is stored as text; an empty text stands for a blank date and is read back as one.
    WriteHeaderString(out, m_preparedDate.IsSet() ? m_preparedDate.FormatDate(2, '-') : CString());
    out.U16(static_cast<unsigned>(m_status->GetStatus()));
    out.U16(static_cast<unsigned>(m_reservedNumber));
    out.U16(static_cast<unsigned>(m_reservedFlag));
    // These 12 bytes are the six 16-bit words that ReadData takes between the flags and the name.
    out.Zeros(12);
    WriteHeaderString(out, m_strName);
    out.S32(m_mainRowId);
    WriteHeaderString(out, m_comment);
    out.U16(m_transactionProposed ? 1 : 0);
    if (!out.WriteTo(file))
        return false;
    // The row table writes itself straight to the file, so it must come after the fixed part.
    return m_rowInfo.Write(file) && file.IsOk();
}

bool CBlkData2::ReadData(CPCacheFile& file)
{
    // Outside a read the level is negative, and the record is then taken to have the current
    // format, 133.
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    // A stored end of 0 means that no limit was given, so the file's length serves as one.
    const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
    CBlkRecordReader in(file, end);
    CString number, preparedBy, dateText, name, comment;
    unsigned pageEmpty = 0, accountEmpty = 0, status = 0, reservedNumber = 0, reservedFlag = 0;
    int page = 0, account = 0;
    // Everything goes into locals first, so a record that breaks off in the fixed part leaves the
    // fields as they were. The account number takes 16 bits below level 101 and 32 bits from there
    // on.
    if (!ReadHeaderString(in, number) || !in.U16(pageEmpty) || !in.S16(page) || !in.U16(accountEmpty) ||
        !(level >= 101 ? in.S32(account) : in.S16(account)) || !ReadHeaderString(in, preparedBy) ||
        !ReadHeaderString(in, dateText) || !in.U16(status) || !in.U16(reservedNumber) || !in.U16(reservedFlag))
        return false;
    unsigned reserved[6] = {};
    for (unsigned& word : reserved)
        if (!in.U16(word))
            return false;
    int mainRow = -1;
    if (!ReadHeaderString(in, name) || !in.S32(mainRow) || !ReadHeaderString(in, comment))
        return false;
    // Records below level 63 do not hold this flag, so the present value is the default and
    // survives the read.
    unsigned proposed = m_transactionProposed;
    if (level >= 63 && !in.U16(proposed))
        return false;

    m_scheduleNumber = number;
    m_pageNumber.SetValue(page);
    // The flag outranks the number: a page marked empty ends up empty whatever value was stored.
    if (pageEmpty)
        m_pageNumber.SetEmpty();
    m_account.SetValue(account);
    if (accountEmpty)
        m_account.SetEmpty();
    m_preparedBy = preparedBy;
    if (dateText.IsEmpty())
        m_preparedDate.SetBlank();
    else
        m_preparedDate.ParseText(dateText);
    m_preparedDate.OnValueChanged();
    m_status->SetStatus(static_cast<int>(status));
    m_reservedNumber = static_cast<int>(reservedNumber);
    m_reservedFlag = static_cast<int>(reservedFlag);
    // Keeps the second word of each pair, that is words 1, 3 and 5; words 0, 2 and 4 are read only
    // to move past them.
    for (int i = 0; i < 3; ++i)
        m_reservedWords[i] = static_cast<int>(reserved[2 * i + 1]);
    m_strName = name;
    m_mainRowId = mainRow;
    m_comment = comment;
    m_transactionProposed = proposed ? 1 : 0;
    // The row table follows the fixed part and may use only the bytes left in the record. By now
    // the header fields already hold the new values, even if this last step answers false.
    return m_rowInfo.Read(file, in.Left());
}
