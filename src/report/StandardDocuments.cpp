/*
 * Creates the standard documents of a report by comparing the template with the data document and
 * copying what is marked. The steps depend on their order: the comparison fills the tree, the tree
 * gives the entries with their ticks, the ticked entries mark tree rows, and the controller's
 * refresh carries out the marks. An entry refers to its tree row by index, so the tree must not be
 * rebuilt between listing and marking. The refresh reports the last added heading through the
 * shared report context.
 */
#include "report/StandardDocuments.h"

#include "data/BokfData.h"
#include "report/ArSTree.h"
#include "report/RepDiff.h"
#include "report/RepTranslate.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <iterator>

namespace {

// The notes that an abridged balance sheet does not show on their own: their default tick goes
// to the abridged statement's document listed above them.
const char* const kAbridgedNoteIds[] = {"S1330", "S1340", "S1350", "S1360", "S1370", "S1390", "S1380",
                                        "S1410", "S1420", "S1430", "S1440", "S1450", "S1460", "S1470",
                                        "S1480", "S1490", "S1500", "S1540", "S1560"};

bool IsAbridgedNoteId(const CString& id)
{
    return std::any_of(std::begin(kAbridgedNoteIds), std::end(kAbridgedNoteIds),
                       [&](const char* note) { return id == CString(note); });
}

bool IsAbridgedStatementId(const CString& id)
{
    return id == CString("S7000") || id == CString("S7001");
}

// The income statement is shown in one of three forms; the two other forms' headings are not
// documents the user creates.
bool IsAlternativeIncomeStatement(const CString& name)
{
    return EqualNoCaseSv(name, "Förkortad resultaträkning") || EqualNoCaseSv(name, "Resultaträkning, funktionsindelad");
}

CString Indentation(int level)
{
    CString text;
    if (level < 2)
        return text;
    text = "\xA0";
    for (int i = 1; i < level; ++i)
        text += "      ";
    return text;
}

} // namespace

void RebuildStandardDocumentTree(CReportCtrl& ctrl, CArSTree& tree)
{
    CRepDiffDoc& comparison = ctrl.m_comparison;
    comparison.Clear();
    comparison.Compare(ctrl.GetTemplateDocument(), ctrl.GetDataDocument());
    tree.Build(comparison);
}

bool IsDefaultStandardDocument(const CReportRub& templateHeading)
{
    // The condition is evaluated only where the heading has one; a heading without a condition is
    // never a default document.
    return templateHeading.m_hasCondition && TestReportCondition(templateHeading.m_condition);
}

std::vector<CStandardDocumentEntry> ListStandardDocuments(const CArSTree& tree, bool automatic)
{
    std::vector<CStandardDocumentEntry> entries;
    const bool abridged = automatic && GetBokfData().GetBalanceSheetKind() == BALANCESHEET_ABRIDGED;
    int abridgedStatement = -1;
    for (int i = 0; i < tree.GetCount(); ++i) {
        const int level = tree.GetLevel(i);
        const CString name = tree.GetName(i);
        if (level >= 5 || IsAlternativeIncomeStatement(name))
            continue;
        CStandardDocumentEntry entry;
        entry.text = Indentation(level) + name;
        entry.row = i;
        const CRepDiffRub* row = tree.GetRow(i);
        // An existing report ticks what it holds; a new one ticks by the template, and a row
        // without a template heading gets no tick.
        if (!automatic)
            entry.ticked = row->m_found;
        else
            entry.ticked = row->m_templateHeading && IsDefaultStandardDocument(*row->m_templateHeading);
        const CString id = tree.GetDocumentId(i);
        // The note's tick moves to the abridged statement only when that statement came earlier in
        // the list; a note met before it keeps its own tick.
        if (abridged && entry.ticked && abridgedStatement >= 0 && IsAbridgedNoteId(id)) {
            entries[static_cast<size_t>(abridgedStatement)].ticked = true;
            entry.ticked = false;
        }
        // The index counts entries, not tree rows, as skipped rows make the two differ; unlike a
        // pointer it also survives the vector's growth.
        if (IsAbridgedStatementId(id))
            abridgedStatement = static_cast<int>(entries.size());
        entries.push_back(entry);
    }
    return entries;
}

void MarkTickedStandardDocuments(CArSTree& tree, const std::vector<CStandardDocumentEntry>& entries)
{
    for (const CStandardDocumentEntry& entry : entries) {
        // A document the report holds is not made again: ticked with its parts, it would bring
        // back the parts the user removed from it.
        if (!entry.ticked || entry.row < 0 || entry.row >= tree.GetCount() || !tree.IsTemplateOnly(entry.row))
            continue;
        if (tree.GetLevel(entry.row) > 3)
            tree.MarkWithDescendants(entry.row);
        else
            tree.MarkWithAncestors(entry.row);
    }
}

CReportRub* CreateMarkedStandardDocuments(CReportCtrl& ctrl, bool fromInsertCommand)
{
    CReportContext& context = GetReportContext();
    // Cleared before the refresh so that null afterwards means nothing was added, and again below
    // so that no pointer stays behind in the shared context.
    context.diffLastAddedHeading = nullptr;
    context.diffInsertCommandRunning = fromInsertCommand;
    ctrl.RefreshDocument();
    context.diffInsertCommandRunning = false;
    CReportRub* added = context.diffLastAddedHeading;
    context.diffLastAddedHeading = nullptr;
    ctrl.RefreshFieldValues();
    ctrl.ApplyFieldValues();
    return added;
}

bool CreateDefaultStandardDocuments(CReportCtrl& ctrl, CArSTree& tree)
{
    RebuildStandardDocumentTree(ctrl, tree);
    if (!tree.HasRows())
        return false;
    MarkTickedStandardDocuments(tree, ListStandardDocuments(tree, true));
    CreateMarkedStandardDocuments(ctrl, false);
    return true;
}

int CreateReportWithDefaultDocuments(const char* dataPath)
{
    CReportCtrl ctrl;
    if (!ctrl.LoadTemplate(GetReportTemplatePath()))
        return 0;
    ApplyTranslationFile(ctrl, true);
    CArSTree tree;
    CreateDefaultStandardDocuments(ctrl, tree);
    // When the tree had no rows the refresh has not run yet, so it runs here to give a report
    // without default documents something to save.
    if (!ctrl.GetDataDocument())
        ctrl.RefreshDocument();
    return ctrl.GetDataDocument() ? ctrl.SaveDataFile(dataPath) : 0;
}
