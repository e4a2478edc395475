/*
 * Holds the element tree of an annual report: a document owns headings, and a heading owns
 * sub-headings, its alternatives and a separate copy of the chosen one, whose texts and tables are
 * what gets edited. Choosing runs from FindDefaultAlternative through SelectAlternative to
 * SetChosenAlternative, which puts the copy in place and passes it the data flag and file flags.
 * Attach hands the file flags down the tree, so elements put in later have to be attached
 * separately unless the inserting method does it. A note definition keeps row references beside a
 * text of names and a text of ids, and rebuilds what depends on the one that changed. Searches
 * answer -1 when nothing fits, and the position methods accept that and report failure.
 */
#include "report/ReportDoc.h"

#include "data/BaseBokfData.h"
#include "report/RepVisitor.h"
#include "report/ReportContext.h"
#include "report/ReportDefs.h"
#include "values/StrUtil.h"

#include <cstdint>

namespace {
// Null for a position outside the list, -1 included, so the result of a failed search can be
// passed on without a test of its own.
template <class T>
T* At(const std::vector<std::unique_ptr<T>>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

// Compares addresses, not contents: a copy of a heading is not found in the list that holds the
// original.
template <class T>
int IndexOfPointer(const std::vector<std::unique_ptr<T>>& list, const T* item)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

// The first entry with a non-empty name equal to the given one.
template <class T>
int IndexOfNamed(const std::vector<std::unique_ptr<T>>& list, const char* name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->HasName(name))
            return static_cast<int>(i);
    return -1;
}

// Hands ownership of the entry to the caller and closes the gap. The position is not tested here,
// so callers must have checked it.
template <class T>
std::unique_ptr<T> TakeAt(std::vector<std::unique_ptr<T>>& list, int i)
{
    auto item = std::move(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
    return item;
}

// Moves entry `from` so that it stands at `to` (clamped to the list).
template <class T>
void MoveEntry(std::vector<std::unique_ptr<T>>& list, int from, int to)
{
    // The entry is taken out first, so `to` counts positions in the shortened list. With A B C D,
    // moving 0 to 2 leaves B C D and inserts at 2, giving B C A D; A ends at index 2.
    auto item = TakeAt(list, from);
    int count = static_cast<int>(list.size());
    to = to < 0 ? 0 : to > count ? count : to;
    list.insert(list.begin() + to, std::move(item));
}

// Position of the first heading whose document id is a key of the map; the mapped values are not
// looked at. Answers -1 when no heading matches.
int FirstIdInMap(const std::vector<std::unique_ptr<CReportRub>>& list, const std::map<CString, CString>& map)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (map.count(list[i]->m_documentId))
            return static_cast<int>(i);
    return -1;
}

// Reads leading spaces, one sign and the digits that follow, and stops at the first other
// character: "12abc" gives 12, and a text without digits gives 0.
int LeadingDecimal(const char* text)
{
    while (*text == ' ')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long long n = 0;
    while (*text >= '0' && *text <= '9') {
        n = n * 10 + (*text++ - '0');
        // Holding the value at the largest 32-bit number keeps a long row of digits from
        // overflowing n. 5000000000 is held at 4294967295 and so comes back as -1, while
        // 3000000000 fits and comes back as -1294967296, which FormatRowId prints as 3000000000
        // again.
        if (n > 0xffffffffLL)
            n = 0xffffffffLL;
    }
    if (negative)
        n = -n;
    // Row ids are 32-bit; larger numbers keep their low bits as the files do.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(n)));
}

// The row source's key for the id, or the plain number when it has none, so a reference still has
// a name that can be read back as an id.
CString RowKeyForId(int id)
{
    CString key = GetReportRowSource().GetRowKeyById(id);
    return key.IsEmpty() ? FormatRowId(id) : key;
}

// Fields split at ",", trimmed, without case-insensitive repeats, joined with ", ".
CString CleanFieldList(const char* text)
{
    CStringArray fields;
    SplitString(text, fields, ',', true);
    std::vector<CString> kept;
    for (CString field : fields) {
        field.Trim();
        bool repeat = false;
        // Repeats are judged by text, not by row: "12, 7, 12" becomes "12, 7", but "12, 012" keeps
        // both fields although both mean row 12.
        for (const CString& k : kept)
            if (CompareNoCaseSv(k, field) == 0)
                repeat = true;
        if (!repeat)
            kept.push_back(field);
    }
    CString result;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i)
            result += ", ";
        result += kept[i];
    }
    return result;
}
} // namespace

// ---- alternatives -----------------------------------------------------------------------------

CReportAlt::CReportAlt(const char* name) : CReportItem(name)
{
}

CReportAlt::CReportAlt(unsigned nameId) : CReportItem(nameId)
{
}

// Copies the items too, through Clone, so the new alternative shares no text or table with the old
// one.
CReportAlt::CReportAlt(const CReportAlt& o)
    : CReportItem(o), m_kLevel(o.m_kLevel), m_k2NoDefault(o.m_k2NoDefault), m_k2Only(o.m_k2Only),
      m_xbrlAlternative(o.m_xbrlAlternative), m_noXbrlExport(o.m_noXbrlExport), m_version(o.m_version)
{
    for (const auto& item : o.m_items) {
        auto copy = item->Clone();
        // The clones take this alternative's data flag, which keeps the items in step with their
        // owner as AddItem and InsertItem do.
        copy->SetDataFlag(m_data);
        m_items.push_back(std::move(copy));
    }
}

void CReportAlt::Accept(CRepVisitorBase& visitor)
{
    visitor.VisitAlt(this);
}

// Reaches the items that exist now. AddItem and InsertItem do not attach what they add; InsertNew
// does.
void CReportAlt::Attach(CReportFileFlags* flags)
{
    AttachTo(flags);
    for (auto& item : m_items)
        item->Attach(flags);
}

int CReportAlt::IsModified()
{
    if (m_modified)
        return 1;
    // A change made inside a text or table does not have to be reported upwards when it happens;
    // it is discovered here and recorded on the alternative through SetModified. That makes this
    // query one that can change state. SetChosenAlternative relies on it to decide whether the old
    // choice is worth keeping.
    for (auto& item : m_items)
        if (item->IsModified()) {
            SetModified();
            return 1;
        }
    return 0;
}

void CReportAlt::SetCondition(const char* text)
{
    // Set even when the text is empty, so an alternative with an empty condition is still put to
    // the test in FindDefaultAlternative.
    m_hasCondition = 1;
    m_condition = text;
}

// Compares the name and the items pairwise in their order; the same items in another order count
// as different. Levels, conditions and XBRL marks are not part of the comparison.
bool CReportAlt::IsEqual(const CReportAlt& other) const
{
    if (m_name != other.m_name || m_items.size() != other.m_items.size())
        return false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CRepAltItem* a = m_items[i].get();
        const CRepAltItem* b = other.m_items[i].get();
        // Must come before the casts below, which trust that both items are of the same kind.
        // Whatever is not a table is treated as a text there, so a new item kind would need a
        // branch of its own.
        if (a->GetKind() != b->GetKind())
            return false;
        if (a->GetKind() == REPITEM_TABLE) {
            if (!static_cast<const CRepTabell*>(a)->IsEqualTo(*static_cast<const CRepTabell*>(b)))
                return false;
        } else if (!static_cast<const CRepText*>(a)->IsEqual(*static_cast<const CRepText*>(b))) {
            return false;
        }
    }
    return true;
}

CRepAltItem* CReportAlt::GetItem(int i) const
{
    return At(m_items, i);
}

// Appends and returns the new item's position. The item gets the data flag but is not attached.
int CReportAlt::AddItem(std::unique_ptr<CRepAltItem> item)
{
    item->SetDataFlag(m_data);
    SetModified();
    m_items.push_back(std::move(item));
    return GetItemCount() - 1;
}

int CReportAlt::InsertItem(int position, std::unique_ptr<CRepAltItem> item)
{
    // A position equal to the count is allowed and appends. When the position is refused, the item
    // is destroyed with the parameter, since ownership has already passed to this method.
    if (position < 0 || position > GetItemCount())
        return 0;
    item->SetDataFlag(m_data);
    SetModified();
    m_items.insert(m_items.begin() + position, std::move(item));
    return 1;
}

// Inserts into an alternative that may already be in use: the item is attached at once when the
// alternative is. A position outside the list is not an error here but means the end, unlike in
// InsertItem.
void CReportAlt::InsertNew(int position, std::unique_ptr<CRepAltItem> item)
{
    item->SetDataFlag(m_data);
    if (m_attached)
        item->Attach(m_fileFlags);
    if (position < 0 || position >= GetItemCount())
        m_items.push_back(std::move(item));
    else
        m_items.insert(m_items.begin() + position, std::move(item));
    SetModified();
}

void CReportAlt::InsertNewText(int position)
{
    InsertNew(position, std::make_unique<CRepText>());
}

void CReportAlt::InsertNewTable(int position)
{
    InsertNew(position, std::make_unique<CRepTabell>(1));
}

int CReportAlt::RemoveItemAt(int position)
{
    if (!GetItem(position))
        return 0;
    m_items.erase(m_items.begin() + position);
    SetModified();
    return 1;
}

// Hands over the first item if it is a text; null when the alternative is empty or starts with a
// table. SetModified is not called, in contrast to RemoveItemAt, so the alternative's own state
// says nothing about the removal.
std::unique_ptr<CRepAltItem> CReportAlt::TakeFirstText()
{
    if (!IsTextAt(0))
        return nullptr;
    auto item = std::move(m_items.front());
    m_items.erase(m_items.begin());
    return item;
}

std::unique_ptr<CRepAltItem> CReportAlt::TakeFirstTable()
{
    if (!IsTableAt(0))
        return nullptr;
    auto item = std::move(m_items.front());
    m_items.erase(m_items.begin());
    return item;
}

bool CReportAlt::IsTextAt(int position) const
{
    CRepAltItem* item = GetItem(position);
    return item && item->GetKind() == REPITEM_TEXT;
}

bool CReportAlt::IsTableAt(int position) const
{
    CRepAltItem* item = GetItem(position);
    return item && item->GetKind() == REPITEM_TABLE;
}

void CReportAlt::SetDataFlag(int data)
{
    m_data = data;
    for (auto& item : m_items)
        item->SetDataFlag(data);
}

// ---- note definitions -------------------------------------------------------------------------

CString FormatRowId(int id)
{
    // Printed as unsigned, so ids above 2147483647 read as they were written. The id -1 of an
    // unknown row prints as 4294967295, which LeadingDecimal turns into -1 again.
    CString text;
    text.Format("%u", static_cast<unsigned>(static_cast<uint32_t>(id)));
    return text;
}

// The "@" is tested before the lookup, so a text without it is not a key even if the row source
// should know it.
bool IsKnownRowKey(const char* text)
{
    int id = -1;
    return text && text[0] == '@' && GetReportRowSource().FindRowByName(text, id);
}

// Digits throughout and at least one that is not zero: "12" and "007" pass, while "0", "-5", " 12"
// and the empty text do not. Spaces must be trimmed off beforehand. Size is not tested.
bool IsValidRowIdText(const char* text)
{
    if (!text || !*text)
        return false;
    bool nonZero = false;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        nonZero = nonZero || *p != '0';
    }
    return nonZero;
}

// Fills all three forms of the reference from a name. A name starting with "@" is looked up and
// gives -1 when the row is unknown; another text is read as a number and stays as the name.
void CRepNotReference::SetByName(const char* text)
{
    m_rowName = text;
    m_rowName.Trim();
    if (m_rowName.IsEmpty()) {
        m_rowId = -1;
    } else if (m_rowName[0] == '@') {
        int id = -1;
        m_rowId = GetReportRowSource().FindRowByName(m_rowName, id) ? id : -1;
    } else {
        m_rowId = LeadingDecimal(m_rowName);
    }
    m_rowIdText = FormatRowId(m_rowId);
}

// Keeps the trimmed text as it was written, so "007" remains the id text while the row id is 7 and
// the name is the key of row 7.
void CRepNotReference::SetByIdText(const char* text)
{
    m_rowIdText = text;
    m_rowIdText.Trim();
    m_rowId = LeadingDecimal(m_rowIdText);
    m_rowName = RowKeyForId(m_rowId);
}

void CRepNotReference::SetById(int id)
{
    m_rowId = id;
    m_rowName = RowKeyForId(id);
    m_rowIdText = FormatRowId(id);
}

// The order matters: references are read from the cleaned names, then the id text from the
// references. The names text keeps fields that matched no row, but they get no reference and no
// id, and the next AddRowId or RemoveRowId that succeeds rebuilds the names without them.
int CRepNotDef::SetRowNames(const char* text)
{
    m_rowNamesText = CleanFieldList(text);
    ReferencesFromNames();
    IdsFromReferences();
    NotifyOwner();
    return 1;
}

// The counterpart of SetRowNames, with the ids as the source and the names derived. The fields are
// not validated: one without leading digits becomes row 0.
int CRepNotDef::SetRowIds(const char* text)
{
    m_rowIdsText = CleanFieldList(text);
    ReferencesFromIds();
    NamesFromReferences();
    NotifyOwner();
    return 1;
}

void CRepNotDef::ReferencesFromNames()
{
    m_references.clear();
    CStringArray fields;
    SplitString(m_rowNamesText, fields, ',', true);
    for (CString field : fields) {
        field.Trim();
        // An empty field ends the reading; what stands after it is not turned into references.
        if (field.IsEmpty())
            break;
        auto reference = std::make_unique<CRepNotReference>();
        // A key is tried first, then a number; other fields are passed over without an error. A
        // plain number goes through SetByIdText, which gives the reference the row's key as its
        // name.
        if (IsKnownRowKey(field))
            reference->SetByName(field);
        else if (IsValidRowIdText(field))
            reference->SetByIdText(field);
        else
            continue;
        m_references.push_back(std::move(reference));
    }
}

void CRepNotDef::ReferencesFromIds()
{
    m_references.clear();
    CStringArray fields;
    SplitString(m_rowIdsText, fields, ',', true);
    for (const CString& field : fields) {
        if (field.IsEmpty())
            break;
        auto reference = std::make_unique<CRepNotReference>();
        // No trimming is needed, since LeadingDecimal skips the spaces that the ", " separator
        // leaves in front of a field.
        reference->SetById(LeadingDecimal(field));
        m_references.push_back(std::move(reference));
    }
}

void CRepNotDef::NamesFromReferences()
{
    m_rowNamesText.Empty();
    CString previous;
    bool first = true;
    for (const auto& reference : m_references) {
        // Drops a name that equals the one just written, so rows that share a key and stand
        // together are named once. Repeats further apart stay: X, X, Y, X gives "X, Y, X". The ids
        // text has no such rule, so the two texts can differ in their number of fields.
        if (!first && CompareNoCaseSv(previous, reference->m_rowName) == 0)
            continue;
        if (!first)
            m_rowNamesText += ", ";
        m_rowNamesText += reference->m_rowName;
        previous = reference->m_rowName;
        first = false;
    }
}

void CRepNotDef::IdsFromReferences()
{
    m_rowIdsText.Empty();
    for (size_t i = 0; i < m_references.size(); ++i) {
        if (i)
            m_rowIdsText += ", ";
        m_rowIdsText += m_references[i]->m_rowIdText;
    }
}

// The owner is the heading that GetNoteDefinition entered; without one, the change is made but
// nobody is told.
void CRepNotDef::NotifyOwner()
{
    if (m_owner)
        m_owner->SetModified();
}

int CRepNotDef::AddRowId(int id)
{
    // A row is referred to once at most through this method; a second request changes nothing and
    // answers 0, so the heading is not marked modified for it.
    if (HasRowId(id))
        return 0;
    auto reference = std::make_unique<CRepNotReference>();
    reference->SetById(id);
    m_references.push_back(std::move(reference));
    NamesFromReferences();
    IdsFromReferences();
    NotifyOwner();
    return 1;
}

int CRepNotDef::RemoveRowId(int id)
{
    for (size_t i = 0; i < m_references.size(); ++i)
        if (m_references[i]->m_rowId == id) {
            // Takes out the first reference to the row and returns at once. Two references to one
            // row, as from the ids "12, 012", need two calls. Leaving right after the erase also
            // keeps the loop from running on over the shifted list.
            m_references.erase(m_references.begin() + static_cast<long>(i));
            NamesFromReferences();
            IdsFromReferences();
            NotifyOwner();
            return 1;
        }
    return 0;
}

bool CRepNotDef::HasRowId(int id) const
{
    for (const auto& reference : m_references)
        if (reference->m_rowId == id)
            return true;
    return false;
}

int CRepNotDef::GetRowId(int index) const
{
    return index >= 0 && index < GetCount() ? m_references[static_cast<size_t>(index)]->m_rowId : -1;
}

CString CRepNotDef::GetRowIdText(int index) const
{
    return index >= 0 && index < GetCount() ? m_references[static_cast<size_t>(index)]->m_rowIdText : CString();
}

// Empties the references and both texts together so that they still agree. The owner is not
// notified.
void CRepNotDef::Clear()
{
    m_references.clear();
    m_rowNamesText.Empty();
    m_rowIdsText.Empty();
}

bool CRepNotDef::HasRowKey(const char* key) const
{
    for (const auto& reference : m_references)
        if (CompareNoCaseSv(reference->m_rowName, key) == 0)
            return true;
    return false;
}

// ---- headings ---------------------------------------------------------------------------------

CReportRub::CReportRub(const char* name) : CReportItem(name)
{
}

// Copies the heading with its note definition, chosen, previous and listed alternatives.
// Sub-headings follow when asked for; onlySubHeading then limits the copy to that one direct
// child, which must be a pointer into s. The child brings its whole own subtree along, because the
// filter is not passed down.
CReportRub::CReportRub(const CReportRub& s, bool withSubHeadings, const CReportRub* onlySubHeading)
    : CReportItem(s), m_swedishText(s.m_swedishText), m_englishText(s.m_englishText), m_level(s.m_level),
      m_numberedNote(s.m_numberedNote), m_noteNumber(s.m_noteNumber), m_pageBreak(s.m_pageBreak),
      m_fontName(s.m_fontName), m_fontSize(s.m_fontSize), m_bold(s.m_bold), m_italic(s.m_italic),
      m_underline(s.m_underline), m_textPlacement(s.m_textPlacement), m_showPageHeader(s.m_showPageHeader),
      m_showPageNumber(s.m_showPageNumber), m_restartPageNumbers(s.m_restartPageNumbers),
      m_documentId(s.m_documentId), m_linkAlternativeIndex(s.m_linkAlternativeIndex),
      m_linkRowLevel(s.m_linkRowLevel), m_k2Default(s.m_k2Default), m_k2Obligatory(s.m_k2Obligatory),
      m_k2Locked(s.m_k2Locked), m_emptyTable(s.m_emptyTable), m_lineNumber(s.m_lineNumber)
{
    // The references are built anew from the names, so they are looked up in the row source as it
    // is at the moment of copying.
    m_noteDefinition.SetRowNames(s.m_noteDefinition.GetRowNamesText());
    if (s.m_chosenAlternative)
        m_chosenAlternative = std::make_unique<CReportAlt>(*s.m_chosenAlternative);
    if (s.m_previousAlternative)
        m_previousAlternative = std::make_unique<CReportAlt>(*s.m_previousAlternative);
    for (const auto& alternative : s.m_alternatives)
        m_alternatives.push_back(std::make_unique<CReportAlt>(*alternative));
    if (withSubHeadings)
        for (const auto& sub : s.m_subHeadings)
            if (!onlySubHeading || sub.get() == onlySubHeading)
                m_subHeadings.push_back(std::make_unique<CReportRub>(*sub, true, nullptr));
}

void CReportRub::Accept(CRepVisitorBase& visitor)
{
    visitor.VisitRub(this);
}

// The chosen alternative is attached, but not the listed or the previous ones. For that reason
// SetChosenAlternative and RestorePreviousAlternative attach what they put in place.
void CReportRub::Attach(CReportFileFlags* flags)
{
    AttachTo(flags);
    if (m_chosenAlternative)
        m_chosenAlternative->Attach(flags);
    for (auto& sub : m_subHeadings)
        sub->Attach(flags);
}

// Marks the headings of the subtree but not their alternatives; a chosen alternative gets its data
// flag when it is put in place.
void CReportRub::MarkAsData()
{
    m_data = 1;
    for (auto& sub : m_subHeadings)
        sub->MarkAsData();
}

void CReportRub::SetSwedishText(const char* text)
{
    m_swedishText = text;
    SetModified();
}

void CReportRub::SetEnglishText(const char* text)
{
    m_englishText = text;
    SetModified();
}

void CReportRub::SetBilingualText(const char* text)
{
    SplitBilingualText(text, m_swedishText, m_englishText);
    SetModified();
}

// The returned text lives in m_headingLabel and is overwritten by the next call on the same
// heading, so copy it if it must last. Mode 1 gives a numbered note its label; other cases give
// the plain name.
const CString& CReportRub::GetHeadingText(int mode)
{
    if (mode != 1 || !m_numberedNote) {
        m_headingLabel = m_name;
        return m_headingLabel;
    }
    CString name = m_name;
    // The prefix would otherwise stand twice in the label. "NOT Lager" with number 3 is formatted
    // from 3 and "Lager"; "Noter" is left whole, because its first four letters are not "NOT ".
    if (name.GetLength() >= 4 && CompareNoCaseSv(name.Left(4), "NOT ") == 0)
        name = name.Mid(4);
    m_headingLabel.Format(LoadResString(IDS_REP_NOTE_HEADING), static_cast<int>(m_noteNumber), name.GetString());
    return m_headingLabel;
}

int CReportRub::SetTextStyle(const char* fontName, int fontSize, int bold, int italic, int underline,
                             const char* placement)
{
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_textPlacement = placement;
    SetModified();
    return 1;
}

void CReportRub::SetName(const char* name)
{
    CReportItem::SetName(name);
    SetModified();
}

void CReportRub::SetLevel(int level)
{
    m_level = level;
    SetModified();
}

// Stores the id without SetModified, as the two link setters below do; the text, name and level
// setters do mark the heading.
int CReportRub::SetDocumentId(const char* id)
{
    m_documentId = id;
    return 1;
}

int CReportRub::SetLinkAlternativeIndex(int n)
{
    m_linkAlternativeIndex = n;
    return 1;
}

int CReportRub::SetLinkRowLevel(int n)
{
    m_linkRowLevel = n;
    return 1;
}

bool CReportRub::IsK2Document(const char* id) const
{
    return IsK2AnnualClosing() && EqualNoCaseSv(m_documentId, id);
}

CReportRub* CReportRub::GetSubHeading(int index) const
{
    return At(m_subHeadings, index);
}

int CReportRub::IndexOfSubHeading(const CReportRub* heading) const
{
    return IndexOfPointer(m_subHeadings, heading);
}

int CReportRub::IndexOfSubHeadingByName(const char* name) const
{
    return IndexOfNamed(m_subHeadings, name);
}

CReportRub* CReportRub::FindSubHeadingByName(const char* name) const
{
    return GetSubHeading(IndexOfSubHeadingByName(name));
}

// The heading is added as it is, neither attached nor marked as data; a caller that adds to a live
// document has to see to both. Returns the new position.
int CReportRub::AddSubHeading(std::unique_ptr<CReportRub> heading)
{
    SetModified();
    m_subHeadings.push_back(std::move(heading));
    return GetSubHeadingCount() - 1;
}

int CReportRub::InsertSubHeading(int index, std::unique_ptr<CReportRub> heading)
{
    if (index < 0 || index > GetSubHeadingCount())
        return 0;
    m_subHeadings.insert(m_subHeadings.begin() + index, std::move(heading));
    SetModified();
    return 1;
}

// A heading that is not a direct child gives position -1, and the call answers 0. On success the
// object is destroyed, so the pointer passed in must not be used afterwards.
int CReportRub::DeleteSubHeading(const CReportRub* heading)
{
    return DeleteSubHeadingAt(IndexOfSubHeading(heading));
}

int CReportRub::DeleteSubHeadingAt(int index)
{
    if (!GetSubHeading(index))
        return 0;
    m_subHeadings.erase(m_subHeadings.begin() + index);
    SetModified();
    return 1;
}

// Takes the heading out alive and hands it to the caller, for instance to be put in elsewhere;
// null when the position does not exist.
std::unique_ptr<CReportRub> CReportRub::DetachSubHeadingAt(int index)
{
    if (!GetSubHeading(index))
        return nullptr;
    auto heading = TakeAt(m_subHeadings, index);
    SetModified();
    return heading;
}

void CReportRub::MoveSubHeading(const char* name, int step)
{
    MoveSubHeadingAt(IndexOfSubHeadingByName(name), step);
}

int CReportRub::MoveSubHeadingAt(int index, int step)
{
    if (!GetSubHeading(index))
        return 0;
    int target = index + step;
    // A step beyond either end leaves the order as it is but still counts as done: with three
    // sub-headings, moving index 2 by 1 aims at 3, nothing moves, and the answer is 1.
    if (target >= 0 && target < GetSubHeadingCount())
        MoveEntry(m_subHeadings, index, target);
    SetModified();
    return 1;
}

int CReportRub::MoveSubHeadingDown(const char* name)
{
    // MoveSubHeading returns nothing, so the name is looked up here first to be able to answer 0
    // for an unknown one.
    if (IndexOfSubHeadingByName(name) < 0)
        return 0;
    MoveSubHeading(name, 1);
    return 1;
}

int CReportRub::MoveSubHeadingUp(const char* name)
{
    if (IndexOfSubHeadingByName(name) < 0)
        return 0;
    MoveSubHeading(name, -1);
    return 1;
}

int CReportRub::IndexOfFirstSubHeadingInMap(const std::map<CString, CString>& map) const
{
    return FirstIdInMap(m_subHeadings, map);
}

CReportAlt* CReportRub::GetAlternative(int index) const
{
    return At(m_alternatives, index);
}

CString CReportRub::GetAlternativeName(int index) const
{
    CReportAlt* alternative = GetAlternative(index);
    return alternative ? alternative->m_name : CString();
}

CString CReportRub::GetAlternativeCondition(int index) const
{
    CReportAlt* alternative = GetAlternative(index);
    return alternative ? alternative->m_condition : CString();
}

// Changes to the list of alternatives do not call SetModified; it is the chosen copy that carries
// the heading's content.
int CReportRub::AddAlternative(std::unique_ptr<CReportAlt> alternative)
{
    m_alternatives.push_back(std::move(alternative));
    return GetAlternativeCount() - 1;
}

int CReportRub::InsertAlternative(int index, std::unique_ptr<CReportAlt> alternative)
{
    if (index < 0 || index > GetAlternativeCount())
        return 0;
    m_alternatives.insert(m_alternatives.begin() + index, std::move(alternative));
    return 1;
}

int CReportRub::DeleteAlternativeAt(int index)
{
    if (!GetAlternative(index))
        return 0;
    m_alternatives.erase(m_alternatives.begin() + index);
    return 1;
}

int CReportRub::DeleteAlternativeByName(const char* name)
{
    for (size_t i = 0; i < m_alternatives.size(); ++i)
        if (m_alternatives[i]->m_name == (name ? name : ""))
            return DeleteAlternativeAt(static_cast<int>(i));
    return 0;
}

// Under the K2 framework a name alone is not enough: alternatives of other levels are passed over,
// so a later one of the same name at level 2 can be the one found.
CReportAlt* CReportRub::FindAlternativeByName(const char* name) const
{
    bool k2 = ReportRuleFramework() == FRAMEWORK_K2;
    for (const auto& alternative : m_alternatives)
        if (alternative->HasName(name) && (!k2 || alternative->m_kLevel == 2))
            return alternative.get();
    return nullptr;
}

// Picks a position in three steps: under K3 the first level 3 alternative whose condition holds,
// then the first of whatever level with a condition that holds, then a fallback. The order of the
// list therefore decides between several that fit.
int CReportRub::FindDefaultAlternative() const
{
    int framework = ReportRuleFramework();
    int count = GetAlternativeCount();
    if (framework == FRAMEWORK_K3)
        for (int i = 0; i < count; ++i)
            if (m_alternatives[static_cast<size_t>(i)]->m_kLevel == 3 &&
                TestReportCondition(m_alternatives[static_cast<size_t>(i)]->m_condition))
                return i;
    for (int i = 0; i < count; ++i)
        if (m_alternatives[static_cast<size_t>(i)]->m_hasCondition &&
            TestReportCondition(m_alternatives[static_cast<size_t>(i)]->m_condition))
            return i;
    // Outside K2 the fallback is the first alternative. The list may be empty, in which case
    // SelectAlternative refuses position 0.
    if (framework != FRAMEWORK_K2)
        return 0;
    // Under K2 the fallback needs a level 2 alternative somewhere in the list and, in a K2 annual
    // closing, an XBRL one too. Position 0 itself is not tested here; with the levels 3 and 2 the
    // answer is 0, and SelectAlternative turns it down through IsSelectable.
    if (IsK2AnnualClosing() && !HasXbrlAlternative())
        return -1;
    return HasK2Alternative() ? 0 : -1;
}

bool CReportRub::IsSelectable(const CReportAlt& alternative) const
{
    if (ReportRuleFramework() != FRAMEWORK_K2)
        return true;
    if (IsK2AnnualClosing())
        return alternative.m_xbrlAlternative && alternative.m_kLevel == 2;
    return alternative.m_kLevel == 2;
}

int CReportRub::SelectAlternative(int index)
{
    CReportAlt* alternative = GetAlternative(index);
    if (!alternative || !IsSelectable(*alternative))
        return 0;
    // A copy is installed, so edits to the chosen alternative leave the listed one unchanged and
    // it can be chosen afresh later.
    SetChosenAlternative(std::make_unique<CReportAlt>(*alternative));
    return 1;
}

// Goes by the name and the level test of FindAlternativeByName, not by IsSelectable, so the XBRL
// mark plays no part here.
int CReportRub::SelectAlternativeByName(const char* name)
{
    CReportAlt* alternative = FindAlternativeByName(name);
    if (!alternative)
        return 0;
    SetChosenAlternative(std::make_unique<CReportAlt>(*alternative));
    SetModified();
    return 1;
}

void CReportRub::SetChosenAlternative(std::unique_ptr<CReportAlt> alternative)
{
    // This has to happen before the old choice is replaced. An edited alternative is saved for
    // RestorePreviousAlternative; an unedited one is dropped, and whatever was saved earlier then
    // stays.
    if (m_chosenAlternative && m_chosenAlternative->IsModified())
        m_previousAlternative = std::make_unique<CReportAlt>(*m_chosenAlternative);
    m_chosenAlternative = std::move(alternative);
    if (m_chosenAlternative) {
        m_chosenAlternative->SetDataFlag(1);
        if (m_attached)
            m_chosenAlternative->Attach(m_fileFlags);
    }
    SetModified();
}

// Makes the default choice on first use, so reading a heading can mark it modified. The result can
// still be null when no alternative is selectable, and the next call then tries again.
CReportAlt* CReportRub::GetChosenAlternative()
{
    if (!m_chosenAlternative)
        SelectAlternative(FindDefaultAlternative());
    return m_chosenAlternative.get();
}

void CReportRub::RestorePreviousAlternative()
{
    if (!m_previousAlternative)
        return;
    // Moving empties m_previousAlternative, so this is a single step back: the replaced choice is
    // destroyed, and a second call does nothing until another alternative has been saved.
    m_chosenAlternative = std::move(m_previousAlternative);
    m_chosenAlternative->SetDataFlag(1);
    if (m_attached)
        m_chosenAlternative->Attach(m_fileFlags);
    SetModified();
}

// Stores a copy and returns it; the heading stays the owner, so the caller must not delete it.
CReportAlt* CReportRub::KeepAsPreviousAlternative(const CReportAlt& alternative)
{
    m_previousAlternative = std::make_unique<CReportAlt>(alternative);
    return m_previousAlternative.get();
}

bool CReportRub::AnyAlternative(bool (*test)(const CReportAlt&)) const
{
    for (const auto& alternative : m_alternatives)
        if (alternative && test(*alternative))
            return true;
    return false;
}

bool CReportRub::EveryAlternative(bool (*test)(const CReportAlt&)) const
{
    bool any = false;
    for (const auto& alternative : m_alternatives) {
        if (!alternative)
            continue;
        any = true;
        if (!test(*alternative))
            return false;
    }
    // False for a heading without alternatives, so such a heading does not count as
    // XBRL-exportable or K2-only merely because nothing contradicts it.
    return any;
}

bool CReportRub::HasXbrlAlternative() const
{
    return AnyAlternative([](const CReportAlt& a) { return a.m_xbrlAlternative != 0; });
}

bool CReportRub::AllAlternativesXbrlExportable() const
{
    return EveryAlternative([](const CReportAlt& a) { return a.m_xbrlAlternative && !a.m_noXbrlExport; });
}

bool CReportRub::HasK2Alternative() const
{
    return AnyAlternative([](const CReportAlt& a) { return a.m_kLevel == 2; });
}

bool CReportRub::AllAlternativesK2Only() const
{
    return EveryAlternative([](const CReportAlt& a) { return a.m_k2Only != 0; });
}

CRepNotDef& CReportRub::GetNoteDefinition()
{
    // Set on each access, so changes made through the returned reference mark this heading. Code
    // that uses m_noteDefinition directly does not get that.
    m_noteDefinition.m_owner = this;
    return m_noteDefinition;
}

void CReportRub::SetNoteRowNames(const char* text)
{
    GetNoteDefinition().SetRowNames(text);
    SetModified();
}

void CReportRub::SetNoteRowIds(const char* text)
{
    GetNoteDefinition().SetRowIds(text);
    SetModified();
}

// ---- documents --------------------------------------------------------------------------------

CReportDoc::CReportDoc(const char* name) : CReportItem(name)
{
}

// Takes over the texts, the field table and the version data, but no headings: the copy starts
// without them and the caller fills it.
CReportDoc::CReportDoc(const CReportDoc& o)
    : CReportItem(o), m_formatVersion(o.m_formatVersion), m_customerNumber(o.m_customerNumber),
      m_closingName(o.m_closingName), m_fieldTab(o.m_fieldTab), m_pageFooter(o.m_pageFooter),
      m_pageHeader(o.m_pageHeader), m_contentsLeft(o.m_contentsLeft), m_contentsRight(o.m_contentsRight)
{
    m_fieldTab.m_data = 1;
    m_fieldTab.m_attached = 1;
}

void CReportDoc::Accept(CRepVisitorBase& visitor)
{
    visitor.VisitDoc(this);
}

void CReportDoc::Attach(CReportFileFlags* flags)
{
    AttachTo(flags);
    for (auto& heading : m_headings)
        heading->Attach(flags);
    m_fieldTab.AttachTo(flags);
}

// Marks the document, its heading tree and the field table as data. It does not attach them; that
// is the work of Attach.
void CReportDoc::MarkAsData()
{
    m_data = 1;
    for (auto& heading : m_headings)
        heading->MarkAsData();
    m_fieldTab.m_data = 1;
}

void CReportDoc::SetCoverPage(const char* left, const char* right)
{
    m_contentsLeft = left;
    m_contentsRight = right;
    SetModified();
}

void CReportDoc::SetPageFooter(const char* text)
{
    m_pageFooter = text;
    SetModified();
}

void CReportDoc::SetPageHeader(const char* text)
{
    m_pageHeader = text;
    SetModified();
}

CReportRub* CReportDoc::GetHeading(int i) const
{
    return At(m_headings, i);
}

int CReportDoc::IndexOfHeading(const CReportRub* heading) const
{
    return IndexOfPointer(m_headings, heading);
}

int CReportDoc::IndexOfName(const char* name) const
{
    return IndexOfNamed(m_headings, name);
}

CReportRub* CReportDoc::FindByName(const char* name) const
{
    return GetHeading(IndexOfName(name));
}

void CReportDoc::AppendHeading(std::unique_ptr<CReportRub> heading)
{
    SetModified();
    m_headings.push_back(std::move(heading));
}

int CReportDoc::InsertHeading(int position, std::unique_ptr<CReportRub> heading)
{
    if (position < 0 || position > GetHeadingCount())
        return 0;
    m_headings.insert(m_headings.begin() + position, std::move(heading));
    SetModified();
    return 1;
}

int CReportDoc::RemoveHeading(const CReportRub* heading)
{
    return RemoveHeadingAt(IndexOfHeading(heading));
}

int CReportDoc::RemoveHeadingAt(int position)
{
    if (!GetHeading(position))
        return 0;
    m_headings.erase(m_headings.begin() + position);
    SetModified();
    return 1;
}

// Hands the heading over without calling SetModified, unlike DetachSubHeadingAt, so the removal by
// itself does not mark the document.
std::unique_ptr<CReportRub> CReportDoc::DetachHeadingAt(int position)
{
    if (!GetHeading(position))
        return nullptr;
    return TakeAt(m_headings, position);
}

// With a next name, the heading is to end up in front of that one; without one it moves a single
// step. A name that is given but not found stops the move with 0 instead of falling back to the
// single step.
int CReportDoc::MoveHeadingDown(const char* name, const char* nextName)
{
    int pivot = -1;
    if (nextName && *nextName) {
        pivot = IndexOfName(nextName);
        if (pivot < 0)
            return 0;
    }
    return MoveHeadingDownAt(IndexOfName(name), pivot);
}

int CReportDoc::MoveHeadingDownAt(int position, int pivot)
{
    if (!GetHeading(position))
        return 0;
    int target = position + 1;
    if (pivot >= 0) {
        if (!GetHeading(pivot))
            return 0;
        // MoveEntry counts in the list after removal, hence the minus one. With A B C D E,
        // position 1 and pivot 4 give target 3 and A C D B E, B right before E. If the pivot is
        // the very next heading, that would move nothing, so the target is the pivot itself and
        // the two change places.
        target = pivot > position + 1 ? pivot - 1 : pivot;
    }
    // The last heading cannot go further down; the call still marks the document and answers 1.
    if (position < GetHeadingCount() - 1)
        MoveEntry(m_headings, position, target);
    SetModified();
    return 1;
}

// The mirror of MoveHeadingDown: the heading is to end up right after the one named, or one step
// up when no name is given.
int CReportDoc::MoveHeadingUp(const char* name, const char* previousName)
{
    int pivot = -1;
    if (previousName && *previousName) {
        pivot = IndexOfName(previousName);
        if (pivot < 0)
            return 0;
    }
    return MoveHeadingUpAt(IndexOfName(name), pivot);
}

int CReportDoc::MoveHeadingUpAt(int position, int pivot)
{
    if (!GetHeading(position))
        return 0;
    int target = position - 1;
    if (pivot >= 0) {
        if (!GetHeading(pivot))
            return 0;
        // Removing an entry from below the pivot does not shift the pivot, so the place after it
        // is pivot + 1. With A B C D E, position 4 and pivot 1 give target 2 and A B E C D. A
        // pivot directly above changes places with the heading instead.
        target = pivot < position - 1 ? pivot + 1 : pivot;
    }
    if (position > 0)
        MoveEntry(m_headings, position, target);
    SetModified();
    return 1;
}

// Adds to the map the ids of the headings that stand after the given one, in the main list or
// among the sub-headings of "S1000". Entries already in the map stay. Passed to FindFirstInMap,
// the map yields the first heading that belongs behind the given one.
void CReportDoc::CollectLaterDocIds(const char* documentId, bool withinNotes, std::map<CString, CString>& map) const
{
    auto collect = [&](const std::vector<std::unique_ptr<CReportRub>>& list) {
        bool found = false;
        for (const auto& heading : list) {
            // Tested before the match below, so the heading that matches is not collected itself.
            // With the ids A, B, C and a search for A, the map gets B and C. Empty ids are left
            // out, as they would match unrelated headings without an id.
            if (found && !heading->m_documentId.IsEmpty())
                map[heading->m_documentId] = "1";
            if (!found && EqualNoCaseSv(heading->m_documentId, documentId))
                found = true;
        }
    };
    if (!withinNotes) {
        collect(m_headings);
        return;
    }
    // The first heading with this id decides; without one the map is left unchanged.
    for (const auto& heading : m_headings)
        if (EqualNoCaseSv(heading->m_documentId, "S1000")) {
            collect(heading->m_subHeadings);
            return;
        }
}

int CReportDoc::FindFirstInMap(const std::map<CString, CString>& map) const
{
    return FirstIdInMap(m_headings, map);
}
