// The editor's text-style commands: the properties of a row, a cell or column heading, a text
// and a heading, and the one key that picks among them by the focus.

#include "reporteditor/ArDlg.h"

#include "data/BokfData.h"
#include "platform/gui/CmdUI.h"
#include "report/RepTabell.h"
#include "report/ReportDoc.h"
#include "report/ReportStyle.h"
#include "reporteditor/ArEgenskaper.h"

namespace {

// The four property ids run on from 45003 to 45006 without a gap, and IsStyleCommand tests them as
// a range; a new id placed among them becomes a style command too.
enum : UINT {
    ID_AR_ROW_PROPERTIES = 45003,
    ID_AR_CELL_PROPERTIES = 45004,
    ID_AR_TEXT_PROPERTIES = 45005,
    ID_AR_HEADING_PROPERTIES = 45006,
    ID_AR_PROPERTIES = 33063,
    ID_AR_DOCUMENT_PROPERTIES = 9827,
};

// ID_AR_DOCUMENT_PROPERTIES is left out on purpose of the test: 9827 gives false here, and
// OnModifyCommand is the handler that accepts it.
bool IsStyleCommand(UINT id)
{
    return (id >= ID_AR_ROW_PROPERTIES && id <= ID_AR_HEADING_PROPERTIES) || id == ID_AR_PROPERTIES;
}

// While a cell is open the focus may sit in the grid's edit field or note list, which have ids of
// their own, so these count as the table as well.
bool IsGridControl(int id)
{
    return id == IDC_AR_TABLE || id == kAltGridEditId || id == kAltGridNoteListId;
}

} // namespace

namespace {

// Where the grid's current cell lies in the table: row -1 is the column-heading row.
struct TablePlace
{
    // A null table means that there is no usable place. Row and column start at -2 because -1
    // already stands for the column-heading row.
    CRepTabell* table = nullptr;
    int row = -2;
    int column = -2;
};

TablePlace CurrentTablePlace(CAltGrid& grid, CTranslateAltGridData& data, int tableIndex)
{
    TablePlace place;
    int gridRow = 0, gridColumn = 0;
    CRepTabell* table = data.GetTable();
    if (!grid.m_hWnd || !grid.IsWindowVisible() || tableIndex < 0 || !table || !grid.GetCurrentCell(gridRow, gridColumn))
        return place;
    if (gridColumn < 0 || gridColumn >= table->GetColumnCount())
        return place;
    // The grid shows the column headings as its row 0, so grid row 0 becomes -1 and grid row 3
    // becomes table row 2. Only the upper bound is tested next, which lets the heading row
    // through; callers that need a real row test for row >= 0 themselves.
    const int row = gridRow - 1;
    if (row >= table->GetRowCount())
        return place;
    place.table = table;
    place.row = row;
    place.column = gridColumn;
    return place;
}

} // namespace

// True means that the id belongs here, even when nothing could be done; false leaves it to another
// handler. Cases that end in break share the refresh at the bottom, the others return directly.
bool CArDlg::OnStyleCommand(UINT id)
{
    if (!IsStyleCommand(id))
        return false;
    if (m_review)
        return true;
    switch (id) {
    case ID_AR_PROPERTIES: {
        // The general key calls this method again with the specific id, so the checks of that
        // command still apply. From the tree it sends the document command as WM_COMMAND instead,
        // since that id is refused here.
        const int focus = FocusedControl();
        if (focus == IDC_AR_FIRST_TEXT || focus == IDC_AR_SECOND_TEXT)
            OnStyleCommand(ID_AR_TEXT_PROPERTIES);
        else if (IsGridControl(focus))
            OnStyleCommand(ID_AR_CELL_PROPERTIES);
        else if (focus == IDC_AR_HEADING)
            OnStyleCommand(ID_AR_HEADING_PROPERTIES);
        else if (focus == IDC_AR_TREE)
            SendMessage(WM_COMMAND, ID_AR_DOCUMENT_PROPERTIES, 0);
        return true;
    }
    case ID_AR_ROW_PROPERTIES: {
        const TablePlace place = CurrentTablePlace(m_grid, m_tableData, m_tableIndex);
        if (!place.table || place.row < 0 || !IsEditable() || !CanModifyControl(IDC_AR_TABLE))
            return true;
        // Column -2 names no cell, so the style is resolved for the row as a whole.
        CArResolvedStyle style(1);
        GetReportStyle().ResolveTableCell(style, place.table, place.row, -2, RowStyleKind(*place.table, place.row),
                                          false);
        CEgenskaperRadDlg dialog(style, this);
        if (dialog.DoModal() != IDOK)
            return true;
        break;
    }
    case ID_AR_CELL_PROPERTIES: {
        const TablePlace place = CurrentTablePlace(m_grid, m_tableData, m_tableIndex);
        if (!place.table || !CanModifyControl(IDC_AR_TABLE))
            return true;
        CArResolvedStyle style(1);
        // The heading row has its kind set here, so RowStyleKind is not asked about row -1.
        const int kind = place.row < 0 ? STYLE_TABLE_HEADING_ROW : RowStyleKind(*place.table, place.row);
        GetReportStyle().ResolveTableCell(style, place.table, place.row, place.column, kind, false);
        // Unlike the row command, this one opens even when the alternative is not editable and
        // passes that on as a flag.
        CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, !IsEditable(), this);
        if (dialog.DoModal() != IDOK)
            return true;
        break;
    }
    case ID_AR_TEXT_PROPERTIES: {
        // The text is picked by the rich edit last used, not by the present focus. Index -1 means
        // neither field, and the cast below gives null for an item that is not a text.
        const int index = m_lastRichEdit == IDC_AR_FIRST_TEXT    ? m_firstTextIndex
                          : m_lastRichEdit == IDC_AR_SECOND_TEXT ? m_secondTextIndex
                                                                 : -1;
        CReportAlt* alternative = m_ctrl.GetCurrentAlternative();
        auto* text = alternative && index >= 0 ? dynamic_cast<CRepText*>(alternative->GetItem(index)) : nullptr;
        if (!text || !IsEditable() || !MayChangeReport())
            return true;
        CArResolvedStyle style(1);
        GetReportStyle().ResolveText(style, text);
        CEgenskaperCellDlg dialog(IDD_AR_STYLE_TEXT, style, false, this);
        dialog.DoModal();
        return true;
    }
    case ID_AR_HEADING_PROPERTIES: {
        CReportRub* heading = m_ctrl.GetCurrentHeading();
        if (!heading || !MayChangeReport())
            return true;
        CArResolvedStyle style(1);
        GetReportStyle().ResolveHeading(style, heading);
        CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, !IsEditable(), this);
        if (dialog.DoModal() != IDOK)
            return true;
        SaveHeadingTexts();
        ShowCurrentDocument();
        RefreshHeadingField();
        return true;
    }
    default:
        return true;
    }
    // A row or a cell changed: the grid shows it, and the alternative is the changed one.
    m_grid.Invalidate();
    SaveItemTexts();
    RefreshAlternativeList();
    return true;
}

// Enabling is looser than running: CanModifyControl and MayChangeReport are asked only in
// OnStyleCommand. In review mode all of these commands are grey.
bool CArDlg::UpdateStyleCommand(UINT id, CCmdUI* cmd)
{
    if (!IsStyleCommand(id))
        return false;
    bool enable = false;
    if (!m_review) {
        switch (id) {
        case ID_AR_ROW_PROPERTIES: {
            const TablePlace place = CurrentTablePlace(m_grid, m_tableData, m_tableIndex);
            enable = place.table && place.row >= 0 && IsEditable();
            break;
        }
        case ID_AR_CELL_PROPERTIES:
            enable = CurrentTablePlace(m_grid, m_tableData, m_tableIndex).table != nullptr;
            break;
        case ID_AR_TEXT_PROPERTIES:
            enable = IsEditable() && (m_lastRichEdit == IDC_AR_FIRST_TEXT || m_lastRichEdit == IDC_AR_SECOND_TEXT);
            break;
        case ID_AR_HEADING_PROPERTIES:
            enable = m_ctrl.GetCurrentHeading() != nullptr;
            break;
        // Only ID_AR_PROPERTIES gets here; its target is not known until it runs and reads the
        // focus.
        default:
            enable = true;
            break;
        }
    }
    cmd->Enable(enable ? TRUE : FALSE);
    return true;
}
