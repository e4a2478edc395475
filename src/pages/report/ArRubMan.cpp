/*
 * Edits a report heading through a scratch copy, so the real heading stays untouched until Apply.
 * Reset empties the state; the tree, controller and edited item are set next, and Load then copies
 * the edited heading into the scratch and finds its parent. The setters change the scratch and
 * raise the modified flag, while Rename and SetNewParent first check the request against sibling
 * names and the depth limit. Apply writes the scratch to the heading it is given and renumbers the
 * levels below it. The tree item methods at the end choose the icon of a document row.
 */
#include "pages/report/ArRubMan.h"

#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "ui/dialogs/PCombo.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

constexpr unsigned IDS_ANNUAL_REPORT = 63037;
constexpr int kDeepestLevel = 5;

// Only exactly 1 counts as set: 2 or -1 becomes 0.
int AsFlag(int value) { return value == 1 ? 1 : 0; }

// Every sub-heading one level below its parent.
void Relevel(CReportRub& heading)
{
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i) {
        CReportRub* sub = heading.GetSubHeading(i);
        if (sub->GetLevel() != heading.GetLevel() + 1)
            sub->SetLevel(heading.GetLevel() + 1);
        // Recurses even when this level was already right, since deeper headings may still be off.
        Relevel(*sub);
    }
}

} // namespace

// A heading without sub-headings gives 0; one whose child has a child of its own gives 1 + (1 + 0)
// = 2.
int SubHeadingDepth(const CReportRub& heading)
{
    int depth = 0;
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
        depth = std::max(depth, 1 + SubHeadingDepth(*heading.GetSubHeading(i)));
    return depth;
}

CArRubMan::CArRubMan() : m_scratch(std::make_unique<CReportRub>("Ny Rubrik"))
{
    Reset();
}

CArRubMan::~CArRubMan() = default;

void CArRubMan::Reset()
{
    m_tree = nullptr;
    m_editedItem = nullptr;
    m_newParent = nullptr;
    m_startParent = nullptr;
    m_controller = nullptr;
    m_newDocument = 0;
    m_modified = 0;
    CReportRub& s = *m_scratch;
    s.m_name = "Ny Rubrik";
    s.m_swedishText.Empty();
    s.m_englishText.Empty();
    s.m_pageBreak = 0;
    s.m_numberedNote = 0;
    s.GetNoteDefinition().SetRowNames("");
    s.m_documentId.Empty();
}

void CArRubMan::Load()
{
    // A new heading has no place in the tree yet, so both parents stay null until SetNewParent
    // accepts one.
    if (m_newDocument || !m_editedItem) {
        m_newParent = m_startParent = nullptr;
        return;
    }
    // Both start as the current parent; SetNewParent moves only m_newParent, so the starting place
    // remains known.
    m_newParent = m_startParent = m_tree ? m_tree->GetParent(m_editedItem) : nullptr;
    CReportRub* h = m_editedItem->heading;
    if (!h)
        return;
    CReportRub& s = *m_scratch;
    s.m_name = h->GetName();
    s.m_swedishText = h->GetSwedishText();
    s.m_englishText = h->GetEnglishText();
    s.m_pageBreak = AsFlag(h->m_pageBreak);
    s.m_showPageHeader = AsFlag(h->m_showPageHeader);
    s.m_showPageNumber = AsFlag(h->m_showPageNumber);
    s.m_restartPageNumbers = AsFlag(h->m_restartPageNumbers);
    s.m_numberedNote = h->m_numberedNote;
    s.GetNoteDefinition().SetRowIds(h->GetNoteDefinition().GetRowIdsText());
    s.m_documentId = h->GetDocumentId();
}

CString CArRubMan::GetName() const { return m_scratch->GetName(); }

int CArRubMan::SetHeadingText(const char* text)
{
    CString t(text ? text : "");
    t.Trim();
    SplitBilingualText(t, m_scratch->m_swedishText, m_scratch->m_englishText);
    m_modified = 1;
    return 1;
}

// The name must be unique, ignoring case, among the headings under the chosen parent. Without a
// chosen parent every name is refused, so a new heading needs a successful SetNewParent before
// Rename can work.
bool CArRubMan::IsNameAllowed(const char* text) const
{
    CString name(text ? text : "");
    name.Trim();
    if (name.IsEmpty() || !m_newParent)
        return false;
    // The edited heading is left out of the comparison, so it can keep its own name or change only
    // its case.
    CReportRub* edited = m_editedItem ? m_editedItem->heading : nullptr;
    auto clashes = [&](CReportRub* sibling) {
        return sibling != edited && CompareNoCaseSv(sibling->GetName(), name) == 0;
    };
    if (m_newParent->isHeading && m_newParent->heading) {
        CReportRub* parent = m_newParent->heading;
        for (int i = 0; i < parent->GetSubHeadingCount(); ++i)
            if (clashes(parent->GetSubHeading(i)))
                return false;
        return true;
    }
    // The parent is not a heading, so the siblings are the document's top-level headings, reached
    // through the controller.
    CReportDoc* doc = m_controller ? m_controller->GetDataDocument() : nullptr;
    if (!doc)
        return false;
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        if (clashes(doc->GetHeading(i)))
            return false;
    return true;
}

int CArRubMan::Rename(const char* text)
{
    if (!IsNameAllowed(text))
        return 0;
    CString name(text);
    name.Trim();
    m_scratch->m_name = name;
    m_modified = 1;
    return 1;
}

int CArRubMan::SetDocumentId(const char* text)
{
    CString id(text ? text : "");
    id.Trim();
    m_scratch->m_documentId = id;
    m_modified = 1;
    return 1;
}

void CArRubMan::SetNumberedNote(int value) { m_scratch->m_numberedNote = value, m_modified = 1; }
void CArRubMan::SetPageBreak(int value) { m_scratch->m_pageBreak = value, m_modified = 1; }
void CArRubMan::SetRestartPageNumbers(int value) { m_scratch->m_restartPageNumbers = value, m_modified = 1; }
void CArRubMan::SetShowPageNumber(int value) { m_scratch->m_showPageNumber = value, m_modified = 1; }
void CArRubMan::SetShowPageHeader(int value) { m_scratch->m_showPageHeader = value, m_modified = 1; }
CString CArRubMan::GetDocumentId() const { return m_scratch->GetDocumentId(); }

int CArRubMan::AddNoteRow(int rowId)
{
    // A refused row leaves the modified flag as it was.
    if (!m_scratch->GetNoteDefinition().AddRowId(rowId))
        return 0;
    m_modified = 1;
    return 1;
}

int CArRubMan::RemoveNoteRow(int rowId)
{
    if (!m_scratch->GetNoteDefinition().RemoveRowId(rowId))
        return 0;
    m_modified = 1;
    return 1;
}

// True for the edited item itself as well, which keeps a heading from becoming its own parent.
bool CArRubMan::IsDescendantOfEdited(CArTreeItem* item) const
{
    if (!m_tree || !m_editedItem)
        return false;
    if (item == m_editedItem)
        return true;
    // Items come in display order, so the subtree is the unbroken run of deeper levels after the
    // edited item; the first item at its level or above, or the end item, closes it.
    for (CArTreeItem* next = m_tree->GetNext(m_editedItem); next && next->m_kind != 6 && next->m_level > m_editedItem->m_level;
         next = m_tree->GetNext(next))
        if (next == item)
            return true;
    return false;
}

bool CArRubMan::CanMoveTo(CArTreeItem* item) const
{
    if (!item || item->m_level >= kDeepestLevel)
        return false;
    // A new heading brings no subtree, so the level check above is enough: under level 4 it lands
    // on 5.
    if (m_newDocument || !m_editedItem)
        return true;
    if (IsDescendantOfEdited(item))
        return false;
    // The whole subtree must stay within the deepest level.
    const int depth = m_editedItem->heading ? SubHeadingDepth(*m_editedItem->heading) : 0;
    // With two levels of sub-headings, a parent at level 2 gives 2 + 1 + 2 = 5 and is accepted;
    // one at level 3 gives 6 and is refused.
    return item->m_level + 1 + depth <= kDeepestLevel;
}

int CArRubMan::SetNewParent(CArTreeItem* item)
{
    if (!CanMoveTo(item))
        return 0;
    m_newParent = item;
    m_modified = 1;
    return 1;
}

int CArRubMan::FillParentCombo(CPCombo& combo, CArTreeItem* current)
{
    if (!m_tree)
        return 0;
    CString comboText;
    combo.GetWindowText(comboText);
    const CString rootText = LoadResString(IDS_ANNUAL_REPORT);
    int count = 0;
    for (CArTreeItem* item = m_tree->GetFirst(); item && item->m_kind != 6; item = m_tree->GetNext(item)) {
        int index = -1;
        if (item->m_kind == 0) {
            index = combo.AddString(rootText);
            if (comboText == rootText)
                combo.SetCurSel(index);
        } else if (item->isHeading && item->heading) {
            index = combo.AddString(item->heading->GetName());
        }
        if (index < 0)
            continue;
        // The entry holds the item's address, so the tree items must outlive the combo's entries.
        combo.SetItemData(index, reinterpret_cast<uintptr_t>(item));
        ++count;
    }
    // Runs after the filling, so a match with current overrides the root selection made by text.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == reinterpret_cast<uintptr_t>(current))
            combo.SetCurSel(i);
    return count;
}

void CArRubMan::Apply(CReportRub* heading)
{
    if (!heading)
        return;
    const CReportRub& s = *m_scratch;
    heading->SetBilingualText(JoinBilingualText(s.GetSwedishText(), s.GetEnglishText()));
    heading->SetName(s.GetName());
    heading->SetModified();
    heading->m_pageBreak = s.m_pageBreak;
    heading->m_numberedNote = s.m_numberedNote;
    heading->SetNoteRowIds(s.m_noteDefinition.GetRowIdsText());
    heading->m_documentId = s.GetDocumentId();
    // An empty id gets the next own number: if the highest is 7, the heading becomes E8.
    if (heading->GetDocumentId().IsEmpty() && m_controller) {
        CString id;
        id.Format("E%d", m_controller->GetHighestOwnDocumentNumber() + 1);
        heading->m_documentId = id;
    }
    const bool underHeading = m_newParent && m_newParent->isHeading && m_newParent->heading;
    // The heading's own level must be set before Relevel, which counts down from it.
    heading->SetLevel(underHeading ? m_newParent->heading->GetLevel() + 1 : 1);
    Relevel(*heading);
    // Page header and numbering settings are copied only at level 1; a deeper heading keeps the
    // values it had.
    if (heading->GetLevel() == 1) {
        heading->m_showPageHeader = AsFlag(s.m_showPageHeader);
        heading->m_showPageNumber = AsFlag(s.m_showPageNumber);
        heading->m_restartPageNumbers = AsFlag(s.m_restartPageNumbers);
    }
}

// Level 1 rows and deeper rows have separate icon sets; a status other than done or changed gets
// the default icon. 0 makes GetIcon fall back to the base class.
UINT CArTreeItem::GetDocumentIconId() const
{
    if (m_level <= 0 || !heading)
        return 0;
    const bool top = m_level == 1;
    switch (heading->m_status) {
    case REPSTATUS_DONE: return top ? 318 : 324;
    case REPSTATUS_CHANGED: return top ? 319 : 325;
    default: return top ? 266 : 267;
    }
}

HICON CArTreeItem::GetIcon(bool print) const
{
    const UINT id = GetDocumentIconId();
    if (!id)
        return CNodeInfo::GetIcon(print);
    return LoadIcon(nullptr, MAKEINTRESOURCE(id));
}
