/*
 * Carries out the report's share of opening, rolling and resetting a closing by passing each step
 * to the open report controller, which OpenCtrl creates when none is registered. For the
 * year-column conversion a loaded document is wrapped in a tree of adapter elements: the document
 * view holds heading views, and these hold table views and further heading views. The adapters
 * refer into the document and copy nothing, so loading, filling field values and resetting the
 * model drop the tree in g_view before they touch the controller.
 */
#include "report/ReportClosing.h"

#include "data/BokfData.h"
#include "report/RepConvert.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/RepTranslate.h"
#include "report/ArSTree.h"
#include "report/StandardDocuments.h"
#include "platform/os/FileSystem.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_IMPORT_DONE = 63424,
};

class CTableView : public CRepTable
{
public:
    explicit CTableView(CRepTabell& table) : m_table(table) {}
    int GetColumnCount() const override { return m_table.GetColumnCount(); }
    CString GetColumnHeading(int column) const override
    {
        const CRepTabellKol* col = m_table.GetColumn(column);
        return col ? col->m_swedishHeading : CString();
    }
    void SetColumnHeading(int column, const char* heading) override
    {
        if (CRepTabellKol* col = m_table.GetColumn(column))
            col->m_swedishHeading = heading;
    }
    int GetRowCount() const override { return m_table.GetRowCount(); }
    int GetCellCount(int row) const override
    {
        const CRepTabellRad* r = m_table.GetRow(row);
        return r ? r->GetCellCount() : 0;
    }
    // The table takes the column first and the row second, the reverse of this interface, so the
    // arguments are swapped here and in SetSumMark.
    CString GetCellText(int row, int cell) const override { return m_table.GetCellText(cell, row); }
    void SetSumMark(int row, int cell, int mark) override
    {
        CRepTabellCell* c = m_table.GetCell(cell, row);
        if (!c)
            return;
        // A mark that is neither of the two years sets no flag, yet the table still counts as
        // modified. A cell that does not exist has already returned and changes nothing.
        if (mark == REPSUM_CURRENT_YEAR)
            c->m_reconcileWithNote = 1;
        else if (mark == REPSUM_PREVIOUS_YEAR)
            c->m_reconcilePreviousWithNote = 1;
        m_table.SetModified();
    }
    void OnColumnChanged(int column) override
    {
        if (CRepTabellKol* col = m_table.GetColumn(column))
            col->SetModified();
    }
    void OnChanged() override { m_table.SetModified(); }

private:
    CRepTabell& m_table;
};

// Children own their views; a heading's are the tables of its chosen alternative, then its
// sub-headings.
class CElementList
{
public:
    int Count() const { return static_cast<int>(m_children.size()); }
    CRepElement* At(int i) const
    {
        // An index outside the list answers null, so a walk may probe past the end.
        return i >= 0 && i < Count() ? m_children[static_cast<size_t>(i)].get() : nullptr;
    }
    void AddHeading(CReportRub& heading);

    std::vector<std::unique_ptr<CRepElement>> m_children;
};

class CHeadingView : public CRepHeading
{
public:
    // The whole subtree is built here, one heading view per sub-heading, so items added to the
    // heading later do not show up in a view that already exists.
    explicit CHeadingView(CReportRub& heading) : m_heading(heading)
    {
        // Only the chosen alternative supplies tables, and a heading without one still lists its
        // sub-headings. The cast below is valid only because IsTableAt has been asked first.
        if (CReportAlt* alternative = heading.GetChosenAlternative())
            for (int i = 0; i < alternative->GetItemCount(); ++i)
                if (alternative->IsTableAt(i))
                    m_list.m_children.push_back(
                        std::make_unique<CTableView>(*static_cast<CRepTabell*>(alternative->GetItem(i))));
        for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
            m_list.AddHeading(*heading.GetSubHeading(i));
    }
    int GetChildCount() const override { return m_list.Count(); }
    CRepElement* GetChild(int index) const override { return m_list.At(index); }
    bool HasRowLinks() const override { return m_heading.m_numberedNote != 0; }
    CString GetRowLinkText() const override { return m_heading.m_noteDefinition.GetRowIdsText(); }

private:
    CReportRub& m_heading;
    CElementList m_list;
};

// Defined after CHeadingView because make_unique needs the complete type; the two classes refer to
// each other.
void CElementList::AddHeading(CReportRub& heading)
{
    m_children.push_back(std::make_unique<CHeadingView>(heading));
}

class CDocumentView : public CRepElement
{
public:
    explicit CDocumentView(CReportDoc& doc)
    {
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            m_list.AddHeading(*doc.GetHeading(i));
    }
    int GetChildCount() const override { return m_list.Count(); }
    CRepElement* GetChild(int index) const override { return m_list.At(index); }

private:
    CElementList m_list;
};

// Owns the tree whose bare pointer ReportLoadDocuments hands out; that pointer is dead after the
// next reset.
std::unique_ptr<CRepElement> g_view;

CReportCtrl& OpenCtrl()
{
    return EnsureOpenReportCtrl();
}

} // namespace

void ResetReportElementView()
{
    g_view.reset();
}

std::unique_ptr<CRepElement> MakeReportElementView(CReportDoc& doc)
{
    return std::make_unique<CDocumentView>(doc);
}

CRepElement* ReportLoadDocuments(bool& failed)
{
    // The load may release the document that the old tree refers to, so the tree goes first.
    g_view.reset();
    CReportCtrl& ctrl = OpenCtrl();
    // A report that was set aside as damaged is no failure here: LoadDocuments answers 1 and there
    // is simply no data document.
    failed = ctrl.LoadDocuments() == 0;
    if (!failed && ctrl.TakeNewReportRequest()) {
        // In place of a report that could not be read, a new one of the template's default
        // documents; made from the current template, it needs none of the conversions.
        CArSTree tree;
        CreateDefaultStandardDocuments(ctrl, tree);
        return nullptr;
    }
    if (failed || !ctrl.GetDataDocument())
        return nullptr;
    g_view = MakeReportElementView(*ctrl.GetDataDocument());
    return g_view.get();
}

void ReportConvertDocument(int conversion)
{
    RunReportConversion(OpenCtrl(), conversion);
}

void ReportFillFieldValues()
{
    g_view.reset();
    CReportCtrl& ctrl = OpenCtrl();
    // Reload comes first, since ApplyFieldValues copies the pairs that the field manager holds at
    // that moment.
    ctrl.RefreshFieldValues();
    ctrl.ApplyFieldValues();
}

void ReportOnModelReset()
{
    g_view.reset();
    RecreateOpenReportCtrl();
}

void ReportRollDocument()
{
    CReportCtrl& ctrl = OpenCtrl();
    if (!ctrl.GetDataDocument())
        return;
    CRepVisitorConvertYear2 visitor;
    visitor.VisitDoc(ctrl.GetDataDocument());
}

void ReportRollNotes()
{
    OpenCtrl().RenumberNotes();
}

int ReportExportOwnTemplate(const char* path)
{
    CReportCtrl& ctrl = OpenCtrl();
    // SaveIfModified also answers 1 when there is nothing to save, so an unchanged report goes on
    // to the export, and only a failed or already running save stops it.
    if (!ctrl.SaveIfModified())
        return 0;
    return ctrl.ExportDocument(path);
}

int ReportImportOwnTemplate(const char* path)
{
    CReportCtrl& ctrl = OpenCtrl();
    int isK2 = 0, isK3 = 0;
    // A refused file returns before the current report has been replaced. The last argument lets
    // the reason for a refusal be shown.
    if (!ctrl.ImportDocumentFile(path, isK2, isK3, false))
        return 0;
    // The comparison is made anew against the imported document before the template is applied,
    // the same order as when a closing is opened.
    ctrl.CompareDocuments();
    ctrl.RefreshDocument();
    PMessageBoxInfo(LoadResString(IDS_IMPORT_DONE), "OK", 1, -1);
    return 1;
}

bool ReportRemoveOwnReport()
{
    // With the document gone, a later SaveIfModified finds nothing to write and cannot bring the
    // file back.
    OpenCtrl().SetDataDocument(nullptr);
    const CString path = GetReportDataPath();
    // A file that was never there counts as removed; otherwise the result of the deletion decides.
    return GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES || DeleteFile(path);
}

bool OffersStandardDocument(const CRepDiffRub& row)
{
    if (ReportRuleFramework() != FRAMEWORK_K2)
        return !row.IsXbrlExportOnly() && !row.IsK2OnlyRow();
    if (IsK2AnnualClosing())
        return row.HasXbrlAlternative();
    return row.HasK2Alternative();
}
