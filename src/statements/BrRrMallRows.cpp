// The template rows and the template's row operations: copies, ids, look-ups, the assets and
// liabilities anchors and the rounding rows.

#include "statements/BrRrMall.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "statements/StatementContext.h"
#include "system/CacheFile.h"
#include "system/SieFile.h"

#include <algorithm>
#include <string>

namespace {

// The id -1 seen as unsigned. It is the largest possible value, so a search for the highest id has
// to pass it by, and one more than it would wrap round to 0.
constexpr uint32_t kUnsetRowId = 0xFFFFFFFFu;

// An amount in error counts as a value, so IsShown keeps its account visible. Empty and zero
// amounts do not count.
bool HasValue(const CNum2& amount)
{
    if (amount.IsError())
        return true;
    return !amount.IsEmpty() && amount != CNum2(0.0);
}

// Gives null for a node that is not a template row, which callers use to tell the two apart.
CBrRrMallNodeInfo* AsRow(CNodeInfo* node)
{
    return dynamic_cast<CBrRrMallNodeInfo*>(node);
}

} // namespace

// ---- The row ---------------------------------------------------------------------------------------

CBrRrMallNodeInfo::CBrRrMallNodeInfo()
{
    m_expanded = 1;
}

CBrRrMallNodeInfo::CBrRrMallNodeInfo(int level, const CString& name, int kind, uint32_t rowId)
    : CNodeInfo(level, name, kind, 1, static_cast<int>(rowId))
{
}

// Defined here and not in the header because m_SubList owns a class that is only declared, not yet
// defined, where the row class stands, and deleting it needs the full definition.
CBrRrMallNodeInfo::~CBrRrMallNodeInfo() = default;

// The fields are copied one by one. A field added to the class must be added here too, or copied
// templates silently lose it.
void CBrRrMallNodeInfo::CopyFrom(const CBrRrMallNodeInfo& other)
{
    // Without this test, copying a row to itself would delete its sub-list before it could be
    // copied.
    if (this == &other)
        return;
    CNodeInfo::CopyFrom(other);
    m_Intervals = other.m_Intervals;
    m_BalanceCondition = other.m_BalanceCondition;
    m_NoteRef = other.m_NoteRef;
    m_EnglishName = other.m_EnglishName;
    m_AmountCurrent = other.m_AmountCurrent;
    m_AmountPrevious = other.m_AmountPrevious;
    m_IsEmpty = other.m_IsEmpty;
    m_HasAmounts = other.m_HasAmounts;
    m_RoundCurrent = other.m_RoundCurrent;
    m_RoundPrevious = other.m_RoundPrevious;
    m_RoundCurrentOther = other.m_RoundCurrentOther;
    m_RoundPreviousOther = other.m_RoundPreviousOther;
    m_AssetSide = other.m_AssetSide;
    m_FontSize = other.m_FontSize;
    m_RowHeight = other.m_RowHeight;
    m_FontBold = other.m_FontBold;
    m_FontItalic = other.m_FontItalic;
    m_SubHeading = other.m_SubHeading;
    m_BoldSum = other.m_BoldSum;
    m_HideZeroBalance = other.m_HideZeroBalance;
    m_HeadingRow = other.m_HeadingRow;
    m_XbrlName = other.m_XbrlName;
    m_XbrlInstant = other.m_XbrlInstant;
    m_XbrlCredit = other.m_XbrlCredit;
    m_SubList.reset();
    if (other.m_SubList)
    {
        m_SubList = std::make_unique<CBrRrTreeNodePtrList>();
        // The two CopyFrom methods call each other here: the sub-list copies its rows with this
        // method, and so on down through nested sub-lists.
        m_SubList->CopyFrom(*other.m_SubList);
    }
}

int CBrRrMallNodeInfo::AccountNumber() const
{
    int number = 0;
    // Nine digits at most: every account number fits, and nothing overflows.
    for (int i = 0; i < m_text.GetLength() && i < 9; ++i)
    {
        const char c = m_text[i];
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Sets the level, name, intervals and note reference and resets the display flags. The kind, the
// id and the other attributes keep what they had.
void CBrRrMallNodeInfo::InitFromTemplateLine(const CString& line)
{
    m_level = CSieFile::GetLongField(line, 1).GetValue();
    m_text = CSieFile::GetField(line, 2);
    const CString joined = CSieFile::GetField(line, 3);
    // The first "@" divides the field: "1510..1519@4" gives the intervals "1510..1519" and the
    // note "@4". Without "@" the whole field is intervals, and an "@" with nothing after it leaves
    // the note empty.
    const int at = joined.Find('@');
    m_Intervals = at < 0 ? joined : joined.Left(at);
    m_NoteRef.Empty();
    if (at >= 0 && at + 1 < joined.GetLength())
        m_NoteRef = "@" + joined.Mid(at + 1);
    m_shown = 0;
    m_expanded = 1;
}

bool CBrRrMallNodeInfo::Read(CPCacheFile& file)
{
    // The reads must follow the order of the record: node, joined text, balance condition. The
    // node comes first also because the rounding flags below need its id.
    if (!CNodeInfo::Read(file))
        return false;
    const CString joined = file.ReadString();
    const int at = joined.Find('@');
    m_Intervals = at < 0 ? joined : joined.Left(at);
    m_NoteRef.Empty();
    if (at >= 0 && at + 1 < joined.GetLength())
        m_NoteRef = "@" + joined.Mid(at + 1);
    m_BalanceCondition = static_cast<int32_t>(file.ReadInt());
    // A failed read shows up only here, after fields have been overwritten, so a row for which
    // false is returned may be partly filled.
    if (!file.IsOk())
        return false;
    const int id = m_id;
    // The flags are not in the binary record. They come from comparing the id with the registry,
    // whose slots must therefore be set before the rows are read.
    m_RoundCurrent = id == GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS) || id == GetRoundingRowId(ROUNDROW_RR_CURRENT);
    m_RoundPrevious =
        id == GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS) || id == GetRoundingRowId(ROUNDROW_RR_PREVIOUS);
    return true;
}

bool CBrRrMallNodeInfo::Write(CPCacheFile& file)
{
    (void)file;
    return false;
}

bool CBrRrMallNodeInfo::IsShown(const CTreeNodePtrList& list) const
{
    // These settings show a row whatever its balances or the rows below it.
    if (GetStatementContext().m_ShowAllRows || m_mark || m_SubHeading || m_HeadingRow || m_kind < 0)
        return true;
    if (IsHeading())
    {
        const int index = list.IndexOf(this);
        if (index < 0)
            return true;
        // A heading is shown when some row below it is. The walk covers its subtree, and a heading
        // inside it answers the same question for its own rows.
        for (int i = index + 1; i < list.GetCount(); ++i)
        {
            const CNodeInfo* next = list.GetAt(i);
            // The subtree has ended with nothing shown. A level 1 heading followed by two level 2
            // accounts without balances and then a level 1 sum is hidden; were the sum at level 2,
            // it would keep the heading visible.
            if (next->m_level <= m_level)
                return false;
            if (next->IsShownIn(list))
                return true;
        }
        // The list ended before a row at the heading's own level or above it: the heading stays
        // shown.
        return true;
    }
    if (IsAccountRow())
    {
        CKontoHanterare& chart = GetKontoHanterare();
        const int account = AccountNumber();
        // One year is enough: an account at zero now but with 500 the year before keeps its row.
        return HasValue(chart.GetClosingBalance(account, false)) || HasValue(chart.GetPrevYearBalance(account));
    }
    return true;
}

HICON CBrRrMallNodeInfo::GetIcon(bool print) const
{
    if (IsAccountRow())
        return nullptr;
    return CNodeInfo::GetIcon(print);
}

void CBrRrMallNodeInfo::GetTexts(CString& swedish, CString& english, int& kind)
{
    swedish = m_text;
    english = m_EnglishName;
    kind = TRANSLATE_PLAIN;
}

bool CBrRrMallNodeInfo::SetSwedishText(const char* text)
{
    // A null text empties the name; the call still reports success.
    m_text = text ? text : "";
    return true;
}

bool CBrRrMallNodeInfo::SetEnglishText(const char* text)
{
    m_EnglishName = text ? text : "";
    return true;
}

void CBrRrMallNodeInfo::NotifyOwner(CWnd* owner)
{
    (void)owner;
    // The window passed in is not used; the refresh goes to all views.
    GetDataHost().RefreshAllViews();
}

// ---- The template ----------------------------------------------------------------------------------

CBrRrTreeNodePtrList::CBrRrTreeNodePtrList() = default;

CBrRrTreeNodePtrList::~CBrRrTreeNodePtrList() = default;

// Id 0 means no row, and rows after the end marker are not searched. A hit moves m_lastIndex
// although the method is const.
CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRow(uint32_t rowId) const
{
    if (rowId == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
    {
        CNodeInfo* node = GetAt(i);
        if (node->m_kind == BRRR_END)
            break;
        if (static_cast<uint32_t>(node->m_id) == rowId)
        {
            // The row's place is where the walks that follow a look-up (its parent, its
            // accounts) look first.
            m_lastIndex = i;
            return AsRow(node);
        }
    }
    return nullptr;
}

bool CBrRrTreeNodePtrList::HasRows() const
{
    // Looking at the first row is enough: a list that holds only its end marker counts as empty.
    return GetCount() > 0 && GetAt(0)->m_kind != BRRR_END;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::ParentRow(const CNodeInfo* row) const
{
    const int index = IndexOf(row);
    // Rows carry no parent link, so the parent follows from order and level. With levels 0, 1, 2,
    // 2 the fourth row's parent is the second, since the third is no lower than the row itself.
    for (int i = index - 1; i >= 0; --i)
        if (GetAt(i)->m_level < row->m_level)
        {
            // A walk up the rows asks for the parent's parent next.
            m_lastIndex = i;
            return AsRow(GetAt(i));
        }
    return nullptr;
}

namespace {

// One more than the largest row id of both templates of the closing (and of list, when it is
// neither), never less than 3; ids of -1 are skipped, and so are list's own account rows when
// asked.
uint32_t NextRowIdOf(const CBrRrTreeNodePtrList& list, bool withoutOwnAccountRows)
{
    // Starting from 2 makes 3 the first id given out.
    uint32_t highest = 2;
    auto scan = [&](const CTreeNodePtrList& rows) {
        // Compared by address, so only the list's own accounts are left out; the other template's
        // still count. If the balance sheet has other rows up to 120 and accounts 121 to 180, and
        // the income statement ends at 150, the next id is 151 instead of 181.
        const bool skipAccounts = withoutOwnAccountRows && &rows == &list;
        for (int i = 0; i < rows.GetCount(); ++i)
        {
            const CNodeInfo* row = rows.GetAt(i);
            if (skipAccounts && row->m_kind == BRRR_ACCOUNT)
                continue;
            const uint32_t id = static_cast<uint32_t>(row->m_id);
            if (id != kUnsetRowId && id > highest)
                highest = id;
        }
    };
    CStatementContext& context = GetStatementContext();
    scan(context.m_BalanceSheet);
    scan(context.m_IncomeStatement);
    // A template of its own (an import, a conversion) gives its rows ids unique in it too.
    if (&list != &context.m_BalanceSheet && &list != &context.m_IncomeStatement)
        scan(list);
    return highest + 1;
}

} // namespace

uint32_t CBrRrTreeNodePtrList::NextRowId() const
{
    return NextRowIdOf(*this, false);
}

uint32_t CBrRrTreeNodePtrList::NextRowIdWithoutOwnAccountRows() const
{
    return NextRowIdOf(*this, true);
}

void CBrRrTreeNodePtrList::CopyFrom(const CBrRrTreeNodePtrList& other)
{
    // Without this test a copy to itself would empty the list before reading it.
    if (this == &other)
        return;
    DeleteAll();
    m_Title = other.m_Title;
    for (int i = 0; i < other.GetCount(); ++i)
    {
        CNodeInfo* node = other.GetAt(i);
        // Every copied node becomes a template row, even if the source node is a plain one,
        // because RowAt casts without checking. A plain node fills only the base fields.
        auto row = std::make_unique<CBrRrMallNodeInfo>();
        if (const CBrRrMallNodeInfo* source = AsRow(node))
            row->CopyFrom(*source);
        else
            row->CNodeInfo::CopyFrom(*node);
        Append(std::move(row));
    }
    // The other template's anchors point at objects it owns and may delete, so this template gets
    // copies of its own. These are separate from the rows just appended: their addresses match no
    // row in this list.
    const CBrRrMallNodeInfo* anchors[2] = {other.m_AnchorAssetsHeading, other.m_AnchorAssetsTotal};
    for (int i = 0; i < 2; ++i)
    {
        m_AnchorCopies[i].reset();
        if (anchors[i])
        {
            m_AnchorCopies[i] = std::make_unique<CBrRrMallNodeInfo>();
            m_AnchorCopies[i]->CopyFrom(*anchors[i]);
            // The anchor does not need the sub-list, so the copy drops it.
            m_AnchorCopies[i]->m_SubList.reset();
        }
    }
    m_AnchorAssetsHeading = m_AnchorCopies[0].get();
    m_AnchorAssetsTotal = m_AnchorCopies[1].get();
    m_RoundingFigures = other.m_RoundingFigures;
    m_Version = other.m_Version;
}

// Unlike FindRow, this gives id 0 no special meaning and leaves m_lastIndex as it was.
bool CBrRrTreeNodePtrList::ContainsRowId(uint32_t id) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const CNodeInfo* node = GetAt(i);
        if (node->m_kind == BRRR_END)
            break;
        if (static_cast<uint32_t>(node->m_id) == id)
            return true;
    }
    return false;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByName(const char* noteRef) const
{
    // An empty text is refused because it would match the first row without a note.
    if (!noteRef || !*noteRef)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        // The stored reference includes its "@", so the caller must pass "@4", not "4".
        if (row->m_NoteRef.CompareNoCase(noteRef) == 0)
            return row;
    }
    return nullptr;
}

CString CBrRrTreeNodePtrList::GetNoteRefOfRow(uint32_t rowId) const
{
    const CBrRrMallNodeInfo* row = FindRow(rowId);
    // An unknown id and a row without a note both give an empty text.
    return row ? row->m_NoteRef : CString();
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByText(const char* text) const
{
    // The wanted name is made plain and lower-case once; each row's name is compared to it where
    // it stands, its line breaks stepped over, instead of being copied without them: a template
    // of a large chart has thousands of rows, and the key ratios look up a dozen names in it.
    const unsigned char* const lower = LowerTable1252();
    // A null text gives an empty wanted name, which matches the first row whose name is empty or
    // only line breaks.
    std::string wanted;
    for (const char* p = text ? text : ""; *p; ++p)
        if (*p != '\r' && *p != '\n')
            wanted += static_cast<char>(lower[static_cast<unsigned char>(*p)]);
    auto matches = [&](const char* name) {
        size_t k = 0;
        for (; *name; ++name) {
            if (*name == '\r' || *name == '\n')
                continue;
            // The length test comes first: it rejects a name longer than the wanted one and keeps
            // the index within the string.
            if (k == wanted.size() || lower[static_cast<unsigned char>(*name)] != static_cast<unsigned char>(wanted[k]))
                return false;
            ++k;
        }
        // Rejects a name that ends too early. Line breaks are dropped, not turned into blanks:
        // "Summa", CR LF, "skulder" matches "summaskulder" but not "summa skulder".
        return k == wanted.size();
    };
    for (int i = 0; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        if (matches(row->m_text))
            return row;
    }
    return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindRowByXbrlName(const char* name) const
{
    // Rows without an XBRL name hold an empty text, so an empty search would wrongly find the
    // first of them.
    if (!name || !*name)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        if (row->m_XbrlName.CompareNoCase(name) == 0)
            return row;
    }
    return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindAssetsHeading() const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        if (row->m_level == 0 && row->m_AssetSide)
            return row;
    }
    // Without a marked heading the first row stands in for it. Null therefore means that the
    // template has no rows.
    return HasRows() ? RowAt(0) : nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindAssetsTotalRow() const
{
    const CBrRrMallNodeInfo* heading = FindAssetsHeading();
    if (!heading)
        return nullptr;
    for (int i = IndexOf(heading) + 1; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        // The first sum no more than one level below the heading is taken. Under a level 0
        // heading, sums at level 2 are passed over as subtotals and the first at level 1 is the
        // total.
        if (row->m_kind == BRRR_SUM && row->m_level <= heading->m_level + 1)
            return row;
    }
    return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeNodePtrList::FindLiabilitiesTotalRow() const
{
    if (!HasRows())
        return nullptr;
    int i = 0;
    const uint32_t firstId = RowAt(0)->RowId();
    // Old templates begin with a title row of their own before the sections.
    const bool k2 = GetBokfData().m_Framework == FRAMEWORK_K2;
    if (firstId == 315 || (firstId == 150 && k2))
        ++i;
    if (i >= GetCount())
        return nullptr;
    const CBrRrMallNodeInfo* start = RowAt(i);
    // A marked assets section is stepped over to the next top-level row. Without the mark, the row
    // at i is itself taken as the heading of equity and liabilities.
    if (start->m_level == 0 && start->m_AssetSide && start->m_kind != BRRR_END)
    {
        ++i;
        while (i < GetCount() && RowAt(i)->m_level > 0)
            ++i;
        if (i >= GetCount())
            return nullptr;
    }
    CBrRrMallNodeInfo* total = nullptr;
    for (int k = i + 1; k < GetCount(); ++k)
    {
        CBrRrMallNodeInfo* row = RowAt(k);
        // The section ends at the next top-level row, an assets row or the end marker.
        if (row->m_level <= 0 || row->m_AssetSide || row->m_kind == BRRR_END)
            break;
        // Later sums overwrite earlier ones, so the last level 1 sum wins: with such sums at rows
        // 60 and 85, row 85 is returned. FindAssetsTotalRow takes the first instead.
        if (row->m_kind == BRRR_SUM && row->m_level == 1)
            total = row;
    }
    return total;
}

// The row itself counts as well as its ancestors. Only the mark is tested, so in a template
// without a marked heading the answer is false, whereas AssignRoundingRowSides falls back on the
// first row.
bool CBrRrTreeNodePtrList::IsUnderAssetsHeading(const CNodeInfo* row) const
{
    const CNodeInfo* node = row;
    while (node)
    {
        const CBrRrMallNodeInfo* typed = dynamic_cast<const CBrRrMallNodeInfo*>(node);
        if (typed && typed->m_AssetSide)
            return true;
        if (node->m_level <= 0)
            return false;
        node = ParentRow(node);
    }
    return false;
}

void CBrRrTreeNodePtrList::DeleteAccountRows()
{
    // The rows are destroyed here, so pointers to account rows held elsewhere become invalid. The
    // remaining rows keep their order.
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [](const std::unique_ptr<CNodeInfo>& node) { return node->m_kind == BRRR_ACCOUNT; }),
                  m_nodes.end());
    // The remembered position could lie beyond the end of the shortened list.
    m_lastIndex = 0;
}

// The template text has one flag per year and no side. This step finds each flagged row's side,
// moves the flag to the matching field and records the row id in the registry, so it must run
// after the rows and their flags are in place.
void CBrRrTreeNodePtrList::AssignRoundingRowSides()
{
    const CBrRrMallNodeInfo* assets = FindAssetsHeading();
    // Whether the row lies in the assets section: walking up from the row itself, the assets
    // heading is met before any other top-level row.
    auto onAssetsSide = [&](const CBrRrMallNodeInfo* row) {
        const CNodeInfo* node = row;
        while (node)
        {
            if (node == assets)
                return true;
            if (node->m_level <= 0 || node->m_kind == BRRR_END)
                return false;
            node = ParentRow(node);
        }
        return false;
    };
    for (int i = 0; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            break;
        if (!row->m_RoundCurrent && !row->m_RoundPrevious)
            continue;
        const bool assetsSide = onAssetsSide(row);
        const int id = static_cast<int>(row->RowId());
        // The years are handled separately because one row may carry both flags. Row 214 among the
        // liabilities with both set ends with the two "other" flags, and registry slots 1 and 4
        // hold 214.
        if (row->m_RoundCurrent)
        {
            // If several rows on one side are flagged for the same year, the registry keeps the
            // last one's id.
            if (assetsSide)
                SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, id);
            else
            {
                row->m_RoundCurrent = false;
                row->m_RoundCurrentOther = true;
                SetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER, id);
            }
        }
        if (row->m_RoundPrevious)
        {
            if (assetsSide)
                SetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS, id);
            else
            {
                row->m_RoundPrevious = false;
                row->m_RoundPreviousOther = true;
                SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, id);
            }
        }
    }
}

// The income statement's counterpart of AssignRoundingRowSides: it has no sides, so the flags stay
// as they are and only the ids are recorded. A year without a flagged row leaves its slot
// unchanged.
void CBrRrTreeNodePtrList::CollectRoundingRows()
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const CBrRrMallNodeInfo* row = RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            break;
        if (row->m_RoundCurrent)
            SetRoundingRowId(ROUNDROW_RR_CURRENT, static_cast<int>(row->RowId()));
        if (row->m_RoundPrevious)
            SetRoundingRowId(ROUNDROW_RR_PREVIOUS, static_cast<int>(row->RowId()));
    }
}

// Clears the year's flag in the whole list, rows after the end marker included. The registry is
// not touched, so its slot has to be set separately.
void CBrRrTreeNodePtrList::ClearRoundFlag(bool currentYear)
{
    for (int i = 0; i < GetCount(); ++i)
        if (CBrRrMallNodeInfo* row = RowAt(i))
            (currentYear ? row->m_RoundCurrent : row->m_RoundPrevious) = false;
}

void CBrRrTreeNodePtrList::ClearRoundFlagOfSide(bool currentYear, bool assetsSide)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = RowAt(i);
        if (!row)
            continue;
        // The conditional picks the field itself, not its value, so the assignment clears the flag
        // in the row.
        if (currentYear)
            (assetsSide ? row->m_RoundCurrent : row->m_RoundCurrentOther) = false;
        else
            (assetsSide ? row->m_RoundPrevious : row->m_RoundPreviousOther) = false;
    }
}

// ---- The rounding-row registry ---------------------------------------------------------------------

int GetRoundingRowId(RoundingRowSlot slot)
{
    // Checked before the cast below, which would turn a negative slot into a huge index. The
    // result -1 is the same as for an unset slot.
    if (slot < 0 || slot > ROUNDROW_RR_PREVIOUS)
        return -1;
    return GetBokfData().m_TemplateRowRef[static_cast<size_t>(slot)];
}

void SetRoundingRowId(RoundingRowSlot slot, int rowId)
{
    if (slot < 0 || slot > ROUNDROW_RR_PREVIOUS)
        return;
    // The ids are kept in the closing's data and not in a template, so both templates share one
    // registry. A slot outside the six is ignored without notice.
    GetBokfData().m_TemplateRowRef[static_cast<size_t>(slot)] = rowId;
}
