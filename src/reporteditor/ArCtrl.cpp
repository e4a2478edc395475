/*
 * Keeps the editor's current place, a row of the document list and the alternative shown for it,
 * and carries out the changes made there. SelectItem sets the row and ShowAlternative the
 * alternative; the text, table and layout methods then work on the alternative left shown. That is
 * either one of the heading's templates or its chosen alternative, and AdoptShownAlternative leads
 * from the first to the second. Storing, deleting and moving change the report first, then
 * renumber the notes and then reload the list, which looks up the current row again. The view is
 * optional, and calls to it are skipped while there is none.
 */
#include "reporteditor/ArCtrl.h"

#include "data/BaseBokfData.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArTreeItemList.h"

#include <algorithm>
#include <cstring>

const char* const kArK2MovableDocumentIds[9] = {"S0010", "S0040", "S1880", "S1890", "S1900",
                                                "S1990", "S2012", "S1930", "S2611"};

// Compares whole ids with case, so "s0010" does not match; null and the empty string are never
// movable.
bool IsArK2MovableDocumentId(const char* documentId)
{
    if (!documentId || !*documentId)
        return false;
    for (const char* id : kArK2MovableDocumentIds)
        if (std::strcmp(id, documentId) == 0)
            return true;
    return false;
}

CArCtrl::CArCtrl() = default;

CArCtrl::~CArCtrl() = default;

void CArCtrl::SetDocumentList(CArTreeItemList* list)
{
    m_list = list;
    m_rubMan.SetTree(list);
    // m_current points to a row of the earlier list, so it must not outlive the change of list.
    ForgetDocument();
}

void CArCtrl::ForgetDocument()
{
    m_current = nullptr;
    m_currentAlternative = nullptr;
}

void CArCtrl::SetReportCtrl(CReportCtrl* ctrl)
{
    m_reportCtrl = ctrl;
    m_rubMan.SetController(ctrl);
}

// Null both without a current row and on a row that is no document; the other methods use this as
// their guard.
CReportRub* CArCtrl::GetCurrentHeading() const
{
    return m_current && m_current->isHeading ? m_current->heading : nullptr;
}

void CArCtrl::ReloadDocumentList()
{
    if (!m_list)
        return;
    // Rows are reused by position: after the reload the current heading may sit in another row.
    CReportRub* heading = GetCurrentHeading();
    m_list->Reload(m_reportCtrl);
    if (heading) {
        // A heading that is gone from the list leaves no current row, and its alternative must
        // then not stay shown. If it is found, only the row pointer changes and the shown
        // alternative is kept.
        m_current = m_list->FindRow(heading);
        if (!m_current)
            m_currentAlternative = nullptr;
    }
    if (m_view)
        m_view->OnDocumentListReloaded();
}

CReportRub* CArCtrl::GetTopLevelHeading() const
{
    if (!m_list || !GetCurrentHeading())
        return nullptr;
    // Climbs until level 1: from a row at level 3 it takes two steps. A row that is at level 1
    // already is its own answer.
    CArTreeItem* row = m_current;
    while (row && row->m_level > 1)
        row = m_list->GetParentRow(row);
    return row && row->isHeading ? row->heading : nullptr;
}

namespace {

// The one alternative of a document the user creates; a name in the report's files.
constexpr const char* kOwnDocumentAlternative = "Eget dokument";

bool IsK2Framework() { return ReportRuleFramework() == FRAMEWORK_K2; }

// Texts and tables share one item list, so the cast is valid only after IsTableAt has confirmed
// the kind.
CRepTabell* FirstTable(const CReportAlt* alternative)
{
    if (!alternative)
        return nullptr;
    for (int i = 0; i < alternative->GetItemCount(); ++i)
        if (alternative->IsTableAt(i))
            return static_cast<CRepTabell*>(alternative->GetItem(i));
    return nullptr;
}

} // namespace

CReportRub* CArCtrl::ParentHeading(const CArTreeItem* row) const
{
    CArTreeItem* parent = m_list && row ? m_list->GetParentRow(row) : nullptr;
    return parent && parent->isHeading ? parent->heading : nullptr;
}

void CArCtrl::RefreshAlternativeView()
{
    if (!m_view)
        return;
    m_view->RefreshAlternativeList();
    m_view->RefreshItemEditors();
    m_view->RefreshHelpText();
}

// ---- Documents and alternatives ----------------------------------------------------------------

void CArCtrl::SelectItem(CArTreeItem* row, int force)
{
    // Rows are reused by position, so the same pointer can come to stand for another document;
    // force shows it again. It also matters after the last document is deleted: both pointers are
    // then null, yet the view has to be emptied.
    if (row == m_current && !force)
        return;
    m_current = row;
    CReportRub* heading = GetCurrentHeading();
    if (m_view)
        m_view->ShowTitles(heading);
    if (!heading) {
        m_currentAlternative = nullptr;
        RefreshAlternativeView();
        return;
    }
    // The index just past the templates stands for the chosen alternative: with three templates, 0
    // to 2 are the templates and 3 is the chosen one. Without a choice the default template is
    // shown, or nothing if the default index is out of range.
    if (heading->HasChosenAlternative())
        ShowAlternative(heading->GetAlternativeCount(), 0);
    else
        ShowAlternative(heading->FindDefaultAlternative(), 0);
}

void CArCtrl::ShowAlternative(int index, int takeChanged)
{
    m_currentAlternative = nullptr;
    if (CReportRub* heading = GetCurrentHeading()) {
        const int n = heading->GetAlternativeCount();
        CReportAlt* chosen = heading->GetChosenAlternativeIfAny();
        if (index >= 0 && index < n) {
            // Showing a template does not choose it; the heading keeps its choice until
            // AdoptShownAlternative runs.
            m_currentAlternative = heading->GetAlternative(index);
        } else if (!takeChanged || (chosen && chosen->IsModified()) || !heading->HasPreviousAlternative()) {
            // With three templates only index 3 gets the chosen alternative here, while -1 or 4
            // leaves nothing shown. A heading without templates accepts whatever index was passed.
            if (chosen && (index == n || n == 0))
                m_currentAlternative = chosen;
        } else {
            // The kept changed alternative comes back as the chosen one.
            heading->RestorePreviousAlternative();
            m_currentAlternative = heading->GetChosenAlternativeIfAny();
        }
    }
    RefreshAlternativeView();
}

void CArCtrl::AdoptShownAlternative()
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading || !m_currentAlternative)
        return;
    // Showing the chosen alternative itself leaves nothing to take over: selecting its template
    // namesake would replace the user's wording.
    if (m_currentAlternative == heading->GetChosenAlternativeIfAny())
        return;
    const CString name = m_currentAlternative->GetName();
    // A modified earlier choice is kept by the heading as its changed alternative.
    if (!heading->SelectAlternativeByName(name))
        return;
    // From here on edits reach the heading's own alternative and no longer the template. If the
    // selection by name fails, the method has returned above and the template stays shown, which
    // ApplyDocumentLayout checks for.
    m_currentAlternative = heading->GetChosenAlternative();
}

int CArCtrl::GetAlternativeCount() const
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading)
        return 0;
    // A kept changed alternative adds no entry of its own; it is reached through the last entry,
    // the chosen one.
    return heading->GetAlternativeCount() + (heading->HasChosenAlternative() ? 1 : 0);
}

// Maps a list index to its alternative: templates first, then the chosen one at index n. Null for
// every other index, which makes the four flag queries below answer false.
CReportAlt* CArCtrl::EntryAt(int index) const
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading)
        return nullptr;
    const int n = heading->GetAlternativeCount();
    if (index >= 0 && index < n)
        return heading->GetAlternative(index);
    return index == n ? heading->GetChosenAlternativeIfAny() : nullptr;
}

CString CArCtrl::GetAlternativeName(int index) const
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading)
        return CString();
    const int n = heading->GetAlternativeCount();
    if (index >= 0 && index < n)
        return heading->GetAlternative(index)->GetName();
    CReportAlt* chosen = heading->GetChosenAlternativeIfAny();
    if (index != n || !chosen)
        return CString();
    // The condition mirrors the one in ShowAlternative: while the chosen alternative is unmodified
    // and a changed one is kept, the last entry can bring back the kept one, so it carries that
    // name.
    CReportAlt* shown = !chosen->IsModified() && heading->HasPreviousAlternative() ? heading->GetPreviousAlternative() : chosen;
    return shown->GetDisplayName(true);
}

bool CArCtrl::IsXbrlAlternative(int index) const
{
    CReportAlt* a = EntryAt(index);
    return a && a->m_xbrlAlternative;
}

bool CArCtrl::IsXbrlNoExportAlternative(int index) const
{
    CReportAlt* a = EntryAt(index);
    return a && a->m_noXbrlExport;
}

bool CArCtrl::IsK2Alternative(int index) const
{
    CReportAlt* a = EntryAt(index);
    return a && a->m_kLevel == 2;
}

bool CArCtrl::IsK2OnlyAlternative(int index) const
{
    CReportAlt* a = EntryAt(index);
    return a && a->m_k2Only;
}

bool CArCtrl::HasChosenAlternative() const
{
    CReportRub* heading = GetCurrentHeading();
    return heading && heading->HasChosenAlternative();
}

bool CArCtrl::IsChosenAlternativeModified() const
{
    CReportRub* heading = GetCurrentHeading();
    CReportAlt* chosen = heading ? heading->GetChosenAlternativeIfAny() : nullptr;
    return chosen && chosen->IsModified();
}

void CArCtrl::MarkChosenAlternativeModified()
{
    CReportRub* heading = GetCurrentHeading();
    if (CReportAlt* chosen = heading ? heading->GetChosenAlternativeIfAny() : nullptr)
        chosen->SetModified();
}

bool CArCtrl::HasChangedAlternative() const
{
    CReportRub* heading = GetCurrentHeading();
    return heading && heading->HasPreviousAlternative();
}

// The one document id that the lock check in CanChangeCurrentDocument lets through under the K2
// rules even when its heading is locked.
bool CArCtrl::IsK2LockedException() const
{
    CReportRub* heading = GetCurrentHeading();
    return heading && IsK2Framework() && heading->GetDocumentId() == CString("S0540");
}

// Only the obligatory flag of a K2 document counts here; the lock flag does not prevent deletion.
bool CArCtrl::CanDeleteCurrentDocument() const
{
    CReportRub* heading = GetCurrentHeading();
    return heading && !(IsK2Framework() && heading->m_k2Obligatory);
}

bool CArCtrl::CanChangeCurrentDocument() const
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading)
        return false;
    // Two separate gates. In a K2 annual closing the shown alternative must be one marked as not
    // exported to XBRL, so having none shown also refuses. Under the K2 rules in general a locked
    // heading refuses, apart from the exception.
    if (IsK2AnnualClosing() && !(m_currentAlternative && m_currentAlternative->m_noXbrlExport))
        return false;
    if (IsK2Framework() && heading->m_k2Locked && !IsK2LockedException())
        return false;
    return true;
}

// ---- Storing a document ------------------------------------------------------------------------

CReportRub* CArCtrl::StoreDocument()
{
    CReportDoc* doc = m_reportCtrl ? m_reportCtrl->GetDataDocument() : nullptr;
    const bool isNew = m_rubMan.IsNewDocument() != 0;
    CArTreeItem* oldParent = m_rubMan.GetStartParent();
    CArTreeItem* newParent = m_rubMan.GetNewParent();

    // Owns a new heading until it is handed to its parent. The raw pointer beside it only
    // observes; it stays usable after the hand-over because moving a unique_ptr does not move the
    // object.
    std::unique_ptr<CReportRub> created;
    CReportRub* heading = nullptr;
    if (isNew) {
        // A new document needs a place; without one nothing is created.
        if (!newParent || !doc)
            return nullptr;
        const CString name = m_rubMan.GetName();
        created = std::make_unique<CReportRub>(name);
        auto alternative = std::make_unique<CReportAlt>(kOwnDocumentAlternative);
        // A document was required above and comes from the controller, so m_reportCtrl cannot be
        // null in this branch.
        alternative->Attach(&m_reportCtrl->m_fileFlags);
        if (IsK2Framework())
            alternative->m_kLevel = 2;
        created->SetChosenAlternative(std::move(alternative));
        created->MarkAsData();
        created->Attach(&m_reportCtrl->m_fileFlags);
        created->SetBilingualText(name);
        created->SetModified();
        heading = created.get();
    } else {
        heading = GetCurrentHeading();
        if (!heading)
            return nullptr;
    }

    // Done before the move, so the edited fields are stored even when the heading cannot be taken
    // out of its old place and the method returns early.
    if (m_rubMan.IsModified())
        m_rubMan.Apply(heading);

    if (newParent != oldParent) {
        std::unique_ptr<CReportRub> moving = std::move(created);
        if (!isNew) {
            // The row's own heading leaves its old place, not a namesake of it.
            CReportRub* oldHeading = oldParent && oldParent->isHeading ? oldParent->heading : nullptr;
            // The index is looked up from the pointer, and ownership passes to the local variable.
            // Between here and the insertion below the heading belongs to no parent, so each way
            // out after a successful detach has to put it back somewhere.
            if (oldHeading)
                moving = oldHeading->DetachSubHeadingAt(oldHeading->IndexOfSubHeading(heading));
            else if (doc && oldParent)
                moving = doc->DetachHeadingAt(doc->IndexOfHeading(heading));
            if (!moving)
                return heading;
            // Leaving the top level changes the document's own heading list, so the document is
            // flagged as well.
            if (doc && !oldHeading)
                doc->SetModified();
        }
        if (!newParent) {
            // Not reached for a new document; a detached one goes back where it was.
            if (oldParent && oldParent->isHeading && oldParent->heading)
                oldParent->heading->AddSubHeading(std::move(moving));
            else if (doc)
                doc->AppendHeading(std::move(moving));
            return heading;
        }
        // A parent row without a heading stands for the document itself, and the heading then goes
        // last among the top-level ones.
        if (newParent->isHeading && newParent->heading) {
            newParent->heading->AddSubHeading(std::move(moving));
        } else if (doc) {
            doc->SetModified();
            doc->AppendHeading(std::move(moving));
        }
    }

    // Renumbered before the reload, so that the rows are built from the new note numbers.
    if (m_reportCtrl)
        m_reportCtrl->RenumberNotes();
    ReloadDocumentList();
    if (m_view)
        m_view->ShowHeadingFields();
    return heading;
}

// ---- Document layout ---------------------------------------------------------------------------

CArDocumentLayout& CArCtrl::LoadDocumentLayout(CWnd* owner, int resetOnly)
{
    // Clears what an earlier use left behind, so each early return below hands out a layout
    // without old values.
    m_layout.Reset();
    CReportAlt* alt = m_currentAlternative;
    if (resetOnly || !alt)
        return m_layout;
    m_layout.owner = owner;
    const bool firstIsText = alt->IsTextAt(0);
    m_layout.hadTextBefore = firstIsText;
    m_layout.hadTable = alt->IsTableAt(0) || alt->IsTableAt(1);
    // The second text's place depends on the first item. For text, table, text it is found at
    // index 2, for text, text at index 1, and for table, text at index 1 with hadTextBefore false.
    m_layout.hadTextAfter = firstIsText ? (alt->IsTextAt(1) || alt->IsTextAt(2)) : alt->IsTextAt(1);
    if (!m_layout.hadTable)
        return m_layout;
    auto* table = static_cast<CRepTabell*>(alt->GetItem(firstIsText ? 1 : 0));
    if (!table || table->GetKind() != REPITEM_TABLE)
        return m_layout;
    // The four lists run in parallel: the same index means the same column. ApplyDocumentLayout
    // relies on this when it writes them back.
    for (int c = 0; c < table->GetColumnCount(); ++c) {
        CRepTabellKol* column = table->GetColumn(c);
        m_layout.columnHeadings.push_back(column->m_swedishHeading);
        m_layout.columnYears.push_back(column->m_yearKey);
        m_layout.columnTypes.push_back(static_cast<unsigned>(column->m_type));
        m_layout.columnWidths.push_back(static_cast<unsigned>(column->m_width));
    }
    m_layout.newTableHeadingLine = table->m_showLines;
    return m_layout;
}

void CArCtrl::ApplyDocumentLayout()
{
    if (!m_currentAlternative || !m_layout.changed)
        return;
    // Rebuilding the parts of a shown template alternative would change the template: the
    // heading takes it over first.
    CReportRub* heading = GetCurrentHeading();
    if (heading && m_currentAlternative != heading->GetChosenAlternativeIfAny())
        AdoptShownAlternative();
    // Read again because adopting replaces the shown alternative. If it is still a template, the
    // adoption failed and nothing may be rebuilt.
    CReportAlt* alt = m_currentAlternative;
    if (!alt || (heading && alt != heading->GetChosenAlternativeIfAny()))
        return;
    const CArDocumentLayout& r = m_layout;

    std::unique_ptr<CRepAltItem> before;
    std::unique_ptr<CRepAltItem> after;
    std::unique_ptr<CRepAltItem> tableItem;
    std::vector<std::unique_ptr<CRepAltItem>> extra;
    int texts = 0;
    // Takes the items apart by kind: the first two texts and the first non-text item get a place
    // of their own, the rest is kept aside so that it is not lost.
    for (auto& item : alt->m_items) {
        if (item->GetKind() == REPITEM_TEXT) {
            ++texts;
            if (!before)
                before = std::move(item);
            else if (!after)
                after = std::move(item);
            else
                extra.push_back(std::move(item));
        } else if (!tableItem) {
            tableItem = std::move(item);
        } else {
            extra.push_back(std::move(item));
        }
    }
    // The list holds only emptied pointers by now; putBack fills it again in the new order.
    alt->m_items.clear();
    // The loop puts the first text it meets in `before`, wherever it stood. For the items table,
    // text that is the text after the table, so it is moved to its right place before the wishes
    // are applied.
    if (!r.hadTextBefore && r.hadTextAfter && texts == 1)
        after = std::move(before);

    // An unchanged wish keeps the existing text object with its wording. A newly wanted text
    // starts empty, and one no longer wanted is destroyed with its content.
    auto applyText = [](std::unique_ptr<CRepAltItem>& text, int had, int want) {
        if (had == want)
            return;
        if (want)
            text = std::make_unique<CRepText>();
        else
            text.reset();
    };
    applyText(before, r.hadTextBefore, r.wantTextBefore);
    applyText(after, r.hadTextAfter, r.wantTextAfter);

    // The shortest of the four lists sets the limit, so no index below can run past the end of one
    // of them.
    const int entries = static_cast<int>(std::min({r.columnHeadings.size(), r.columnYears.size(),
                                                    r.columnTypes.size(), r.columnWidths.size()}));
    if (r.wantTable != r.hadTable) {
        if (r.wantTable) {
            auto table = std::make_unique<CRepTabell>(r.newTableHeadingLine);
            for (int c = 0; c < entries; ++c)
                table->InsertColumn(-1, r.columnHeadings[static_cast<size_t>(c)],
                                    static_cast<int>(r.columnTypes[static_cast<size_t>(c)]),
                                    static_cast<int>(r.columnWidths[static_cast<size_t>(c)]),
                                    r.columnYears[static_cast<size_t>(c)]);
            tableItem = std::move(table);
        } else {
            tableItem.reset();
        }
    } else if (r.wantTable && tableItem) {
        auto* table = static_cast<CRepTabell*>(tableItem.get());
        table->m_showLines = r.headingLine;
        // With two columns and four entries this appends entries 2 and 3. With four columns and
        // two entries the next loop removes column 3 and then column 2, so the leftmost columns
        // survive; the last loop writes the settings to all that remain.
        while (table->GetColumnCount() < entries) {
            const auto c = static_cast<size_t>(table->GetColumnCount());
            table->InsertColumn(-1, r.columnHeadings[c], static_cast<int>(r.columnTypes[c]),
                                static_cast<int>(r.columnWidths[c]), r.columnYears[c]);
        }
        while (table->GetColumnCount() > entries)
            table->RemoveColumn(table->GetColumnCount() - 1);
        for (int c = 0; c < entries; ++c) {
            CRepTabellKol* column = table->GetColumn(c);
            const auto i = static_cast<size_t>(c);
            column->m_swedishHeading = r.columnHeadings[i];
            column->m_yearKey = r.columnYears[i];
            column->m_type = static_cast<int>(r.columnTypes[i]);
            column->m_width = static_cast<int>(r.columnWidths[i]);
            column->SetModified();
            table->SetModified();
        }
    }

    // Gives an item back to the alternative and attaches it first if the alternative is attached.
    // The raw pointer is taken before the move, since `item` is null afterwards.
    auto putBack = [alt](std::unique_ptr<CRepAltItem> item) {
        if (!item)
            return;
        if (alt->m_attached)
            item->Attach(alt->GetFileFlags());
        CRepAltItem* raw = item.get();
        alt->AddItem(std::move(item));
        raw->SetModified();
    };
    // The order of these calls decides the order in the document: text, table, text, then the
    // items kept aside.
    putBack(std::move(before));
    putBack(std::move(tableItem));
    putBack(std::move(after));
    for (auto& item : extra)
        putBack(std::move(item));
    alt->SetModified();
    if (m_view)
        m_view->RefreshItemEditors();
}

// ---- Deleting and moving -----------------------------------------------------------------------

CArTreeItem* CArCtrl::DeleteCurrentDocument()
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading || !m_list)
        return m_list ? m_list->GetFirstRow() : nullptr;
    // Position and parent are read while the row still stands for this document; the reload reuses
    // rows.
    const int position = m_list->IndexOf(m_current);
    CArTreeItem* parentRow = m_list->GetParentRow(m_current);
    CReportRub* parent = parentRow && parentRow->isHeading ? parentRow->heading : nullptr;
    CReportDoc* doc = m_reportCtrl ? m_reportCtrl->GetDataDocument() : nullptr;
    // The row's own heading goes, not the first sibling of its name.
    const int removed = parent ? parent->DeleteSubHeading(heading) : doc ? doc->RemoveHeading(heading) : 0;
    // Nothing was removed, so the current row stays valid and is returned unchanged.
    if (!removed)
        return m_current;
    // Cleared before the reload, which would otherwise take the heading from the current row and
    // search the list for one that was just removed.
    m_current = nullptr;
    m_currentAlternative = nullptr;
    // Renumbered first, so that the rows show the new note numbers.
    m_reportCtrl->RenumberNotes();
    ReloadDocumentList();
    // The place of the deleted row now holds what followed it. If the document with its
    // sub-documents stood at the end, there is no such row and the last one is selected.
    CArTreeItem* next = m_list->GetRow(position);
    SelectItem(next ? next : m_list->GetLastRow(), 1);
    return m_current;
}

// Answers whether the current document may be moved and, for a top-level K2 document, past which
// row. True with a null pivot means an ordinary move without a fixed partner; in a K2 annual
// closing nothing is moved.
bool CArCtrl::FindMovePivot(bool down, CArTreeItem*& pivot) const
{
    pivot = nullptr;
    CReportRub* heading = GetCurrentHeading();
    if (!heading || !m_list || IsK2AnnualClosing())
        return false;
    if (!IsK2Framework())
        return true;
    if (heading->m_k2Locked)
        return false;
    // Sub-documents move among their siblings, so the list of movable ids applies to level 1 only.
    if (m_current->m_level != 1)
        return true;
    if (!IsArK2MovableDocumentId(heading->GetDocumentId()))
        return false;
    // The pivot is a level-1 document too: top-level headings are placed among each other.
    auto movable = [](const CArTreeItem* row) {
        return row->m_level == 1 && row->isHeading && row->heading &&
               IsArK2MovableDocumentId(row->heading->GetDocumentId());
    };
    if (down) {
        // Skips sub-documents and fixed top-level documents. With movable A, fixed B and movable C
        // in that order, moving A down gives C as pivot.
        for (CArTreeItem* row = m_list->GetNextRow(m_current); row; row = m_list->GetNextRow(row))
            if (movable(row)) {
                pivot = row;
                return true;
            }
        return false;
    }
    for (CArTreeItem* row = m_list->GetPrevRow(m_current); row; row = m_list->GetPrevRow(row))
        if (movable(row)) {
            pivot = row;
            return true;
        }
    // Going up, a search without a hit falls back to the row at index 1, whereas going down it
    // refuses the move.
    pivot = m_list->GetRow(1);
    return pivot != nullptr;
}

CArTreeItem* CArCtrl::MoveDocument(CArTreeItem* pivot, bool down)
{
    CReportRub* heading = GetCurrentHeading();
    CReportDoc* doc = m_reportCtrl ? m_reportCtrl->GetDataDocument() : nullptr;
    if (!heading || !m_list)
        return m_current;
    if (CReportRub* parent = ParentHeading(m_current)) {
        // A sub-document moves one step among its siblings, and the pivot is ignored.
        if (!parent->MoveSubHeadingAt(parent->IndexOfSubHeading(heading), down ? 1 : -1))
            return m_current;
    } else {
        if (!doc)
            return m_current;
        int pivotIndex = -1;
        if (pivot && pivot->isHeading && pivot->heading) {
            // A pivot that is not among the document's own headings stops the move; without a
            // pivot, -1 is passed on.
            pivotIndex = doc->IndexOfHeading(pivot->heading);
            if (pivotIndex < 0)
                return m_current;
        }
        const int position = doc->IndexOfHeading(heading);
        const int moved = down ? doc->MoveHeadingDownAt(position, pivotIndex) : doc->MoveHeadingUpAt(position, pivotIndex);
        if (!moved)
            return m_current;
    }
    // Reached only after a real move; a refused one returns above with notes and list untouched.
    m_reportCtrl->RenumberNotes();
    ReloadDocumentList();
    if (m_view)
        m_view->ShowHeadingFields();
    return m_current;
}

CArTreeItem* CArCtrl::MoveDocumentDown(CArTreeItem* pivot) { return MoveDocument(pivot, true); }

CArTreeItem* CArCtrl::MoveDocumentUp(CArTreeItem* pivot) { return MoveDocument(pivot, false); }

void CArCtrl::UpdateEmptyTableFlag()
{
    CReportRub* heading = GetCurrentHeading();
    if (!heading || !m_currentAlternative)
        return;
    CRepTabell* table = FirstTable(m_currentAlternative);
    // An alternative without a table, or with a table without rows, counts as empty. One cell with
    // text in either language is enough to clear the flag and end both loops.
    bool empty = true;
    if (table)
        for (int row = 0; row < table->GetRowCount() && empty; ++row)
            for (int column = 0; column < table->GetColumnCount() && empty; ++column)
                if (!table->GetCellText(column, row).IsEmpty() || !table->GetCellEnglishText(column, row).IsEmpty())
                    empty = false;
    heading->m_emptyTable = empty ? 1 : 0;
}

CString CArCtrl::GetHelpText() const
{
    if (!m_list)
        return CString();
    // The nearest text wins: a document without help of its own shows that of its closest ancestor
    // that has one.
    for (CArTreeItem* row = m_current; row && row->isHeading && row->heading; row = m_list->GetParentRow(row))
        if (!row->heading->m_helpText.IsEmpty())
            return row->heading->m_helpText;
    return CString();
}

// ---- Items of the shown alternative ------------------------------------------------------------

CRepText* CArCtrl::TextAt(int item) const
{
    // The kind is checked before the cast; a wrong kind gives null, which the callers turn into an
    // empty text or no change.
    if (!m_currentAlternative || !m_currentAlternative->IsTextAt(item))
        return nullptr;
    return static_cast<CRepText*>(m_currentAlternative->GetItem(item));
}

CString CArCtrl::GetItemText(int item, int swedish) const
{
    CRepText* text = TextAt(item);
    if (!text)
        return CString();
    return swedish ? text->m_swedishText : text->m_englishText;
}

// Writes one language only and leaves the other as it is; a null text empties the field.
void CArCtrl::SetItemText(int item, const char* text, int swedish)
{
    CRepText* target = TextAt(item);
    if (!target)
        return;
    (swedish ? target->m_swedishText : target->m_englishText) = text ? text : "";
    target->SetDataFlag(1);
    target->SetModified();
}

// ---- Tables of the shown alternative -----------------------------------------------------------

CRepTabell* CArCtrl::TableAt(int item) const
{
    // The guard behind all table methods below: without a shown alternative, or if the item is no
    // table, they fall back to 0, -1 or an empty text.
    if (!m_currentAlternative || !m_currentAlternative->IsTableAt(item))
        return nullptr;
    return static_cast<CRepTabell*>(m_currentAlternative->GetItem(item));
}

bool CArCtrl::IsTableItem(int item) const { return TableAt(item) != nullptr; }

int CArCtrl::GetColumnCount(int item) const
{
    CRepTabell* table = TableAt(item);
    return table ? table->GetColumnCount() : 0;
}

int CArCtrl::GetRowCount(int item) const
{
    CRepTabell* table = TableAt(item);
    return table ? table->GetRowCount() : 0;
}

CString CArCtrl::GetColumnHeading(int item, int column, int swedish) const
{
    CRepTabell* table = TableAt(item);
    return table ? table->GetColumnHeading(column, swedish != 0) : CString();
}

int CArCtrl::SetColumnHeading(int item, int column, const char* text, int swedish)
{
    CRepTabell* table = TableAt(item);
    CRepTabellKol* col = table ? table->GetColumn(column) : nullptr;
    // Stops both for a missing table and for a missing column, so the table is flagged modified
    // only after a real change.
    if (!col)
        return 0;
    col->SetHeading(text ? text : "", swedish != 0);
    table->SetModified();
    return 1;
}

CString CArCtrl::GetColumnYear(int item, int column) const
{
    CRepTabell* table = TableAt(item);
    CRepTabellKol* col = table ? table->GetColumn(column) : nullptr;
    return col ? col->m_yearKey : CString();
}

int CArCtrl::GetColumnType(int item, int column) const
{
    CRepTabell* table = TableAt(item);
    // Here -1 marks a missing table, since 0 could be mistaken for a column type.
    return table ? table->GetColumnType(column) : -1;
}

int CArCtrl::GetColumnWidth(int item, int column) const
{
    CRepTabell* table = TableAt(item);
    CRepTabellKol* col = table ? table->GetColumn(column) : nullptr;
    return col ? col->m_width : 0;
}

int CArCtrl::GetCellType(int item, int column, int row) const
{
    CRepTabell* table = TableAt(item);
    return table ? table->GetCellType(column, row) : -1;
}

CString CArCtrl::GetCellText(int item, int column, int row, int swedish) const
{
    CRepTabell* table = TableAt(item);
    if (!table)
        return CString();
    return swedish ? table->GetCellText(column, row) : table->GetCellEnglishText(column, row);
}

int CArCtrl::SetCellText(int item, int column, int row, const char* text, int swedish)
{
    CRepTabell* table = TableAt(item);
    CRepTabellRad* r = table ? table->GetRow(row) : nullptr;
    if (!r)
        return 0;
    table->SetModified();
    if (CRepTabellCell* cell = table->GetCell(column, row))
        (swedish ? cell->m_swedishText : cell->m_englishText) = text ? text : "";
    r->SetModified();
    return 1;
}

int CArCtrl::AddRow(int item)
{
    CRepTabell* table = TableAt(item);
    if (!table)
        return 0;
    table->AppendRow();
    // Only adding a row refreshes the view from here; after DeleteRow and InsertRow the repainting
    // is left to the caller.
    if (m_view) {
        m_view->ShowHeadingFields();
        m_view->RefreshItemEditors();
        m_view->RepaintGrid();
    }
    return 1;
}

int CArCtrl::DeleteRow(int item, int row)
{
    CRepTabell* table = TableAt(item);
    return table ? table->RemoveRow(row) : 0;
}

int CArCtrl::InsertRow(int item, int row)
{
    CRepTabell* table = TableAt(item);
    if (!table)
        return 0;
    const CRepTabell* templateTable = nullptr;
    if (IsK2AnnualClosing())
        if (CReportRub* heading = GetCurrentHeading())
            templateTable = FirstTable(heading->FindAlternativeByName(m_currentAlternative->GetName()));
    return table->InsertRow(row, templateTable);
}
