/*
 * Draws the document tree, builds its shortcut menu, shows title tips and reports clicks to the
 * parent. The box hands its row list to the base tree and registers itself as the list's owner, so
 * a reload of the rows ends in a rebuild of the box. The menu asks the parent, through
 * CArTreeListParent, about the item being edited, and its commands go to that parent. Mouse moves
 * use the same text position that TextStart computes from indentation, fold box and icon.
 */
#include "reporteditor/ArTreeListBox.h"

#include "data/BaseBokfData.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "ui/controls/ListContext.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_ARLIST_CHANGE_DOCUMENT = 31900,
    IDS_ARLIST_LINK_REFERENCES = 31901,
    IDS_ARLIST_EXPORT_DOCUMENT = 31902,
    IDS_ARLIST_IMPORT_DOCUMENT = 31903,
};

constexpr COLORREF kUnfocusedSelection = RGB(192, 192, 192);
// The text mode of the tree list's cells for highlighted text.
constexpr int kHighlightedText = 2;

// The menu holds a fixed number of entries; a negative count is also treated as no room.
bool HasRoomFor(CRButtonMenu* menu)
{
    return menu->count >= 0 && menu->count < kRButtonMaxEntries;
}

} // namespace

BEGIN_MESSAGE_MAP(CArTreeListBox, CPTreeList)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CArTreeListBox::CArTreeListBox() : m_owner(this)
{
    m_titleTip.CreateTip(this);
    m_rows.SetOwner(m_owner);
}

CArTreeListBox::~CArTreeListBox()
{
    // The box's rows point at the nodes: they go first.
    if (m_hWnd)
        ClearRows();
    m_rows.SetOwner(nullptr);
    m_rows.DeleteAll();
    // The open tip may be this very member, whose address ends with the box.
    if (GetOpenTitleTip() == &m_titleTip)
        m_titleTip.Forget();
    if (m_titleTip.m_hWnd)
        m_titleTip.DestroyWindow();
}

// ---- Drawing ---------------------------------------------------------------------------------------

void CArTreeListBox::DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node,
                                     int state, bool print)
{
    // Printing and rows that are not selected keep the base drawing and the caller's state.
    if (!dc || print || !(itemState & ODS_SELECTED)) {
        CPTreeList::DrawItemColumns(dc, rect, itemState, text, node, state, print);
        return;
    }
    const bool focused = m_hWnd && ::GetFocus() == m_hWnd;
    const bool standard =
        GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0) && GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255);
    // The grey is used when the focus is elsewhere and the system colours are black on white. With
    // other colours the system highlight stays, so that the background goes with highlighted text.
    dc->FillSolidRect(&rect, focused || !standard ? GetSysColor(COLOR_HIGHLIGHT) : kUnfocusedSelection);
    // The fill must come first or it would cover the text. The caller's state is replaced by the
    // highlighted mode.
    CPTreeList::DrawItemColumns(dc, rect, itemState, text, node, kHighlightedText, print);
}

// ---- The shortcut menu -----------------------------------------------------------------------------

void CArTreeListBox::PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point)
{
    (void)row;
    (void)point;
    if (!menu)
        return;
    CWnd* parent = GetParent();
    if (menu->HasItems())
        menu->AddSeparator();
    // The entries follow the selected row; the row and point passed in are not used.
    CArTreeItem* selected = m_hWnd ? GetSelectedRow() : nullptr;
    auto* editor = dynamic_cast<CArTreeListParent*>(parent);
    // Level 0 is the root, which is no document and gets no document entries.
    if (selected && selected->m_level > 0 && editor) {
        // Under K2 a locked document is changed only in an annual closing and only while the
        // shown alternative is one that is not exported.
        const CReportRub* heading = selected->heading;
        const bool locked = ReportRuleFramework() == FRAMEWORK_K2 && heading && heading->m_k2Locked &&
                            (!IsK2AnnualClosing() || !editor->IsShownAlternativeNoExport());
        // A locked document keeps its entry, with false where the other entries pass true.
        menu->AddItem(LoadResString(IDS_ARLIST_CHANGE_DOCUMENT), static_cast<int>(ID_AR_CHANGE_DOCUMENT), !locked,
                      parent);
        if (editor->IsCurrentItemTable())
            menu->AddItem(LoadResString(IDS_ARLIST_LINK_REFERENCES), static_cast<int>(ID_AR_LINK_REFERENCES), true,
                          parent);
    }
    if (HasRoomFor(menu))
        menu->AddItem(LoadResString(IDS_ARLIST_EXPORT_DOCUMENT), static_cast<int>(ID_AR_EXPORT_DOCUMENT), true, parent);
    // Tested again because the export entry may have taken the last place.
    if (HasRoomFor(menu))
        menu->AddItem(LoadResString(IDS_ARLIST_IMPORT_DOCUMENT), static_cast<int>(ID_AR_IMPORT_DOCUMENT), true, parent);
}

// ---- The title tip ---------------------------------------------------------------------------------

int CArTreeListBox::TextStart(int row)
{
    RECT rect{};
    GetItemRect(row, &rect);
    CNodeInfo* node = GetNodeAt(row);
    // The end node stands for no row, so it is sorted out before its fields are used.
    if (node == &g_EndNode)
        return rect.left;
    // With an indent of 16, a level 2 row that has both box and icon starts at left + 32 + 10 +
    // 30, that is left + 72.
    int x = rect.left + m_indent * node->m_level;
    if (m_boxes && node->m_kind != TREEKIND_ROOT && HasChildren(node))
        x += 10;
    if (GetNodeIcon(node, false))
        x += kArTreeListIconWidth;
    return x;
}

void CArTreeListBox::ShowTitleTip(const CString& text, int indent, const RECT& rowRect)
{
    // The copy in the member lives on after the call, whatever happens to the caller's string.
    m_tipText = text;
    m_titleTip.ShowTip(m_tipText, indent, false, rowRect);
}

void CArTreeListBox::OnMouseMove(UINT flags, CPoint point)
{
    (void)flags;
    Default();
    const int height = GetItemHeight(0);
    // Guards the division below; a negative y would be above the first visible row.
    if (height <= 0 || point.y < 0)
        return;
    // All rows are taken to be as high as row 0: with top row 5, height 20 and y 47 this is row 7.
    const int row = GetTopIndex() + point.y / height;
    if (row >= GetCount())
        return;
    CNodeInfo* node = GetNodeAt(row);
    if (node == &g_EndNode)
        return;
    const int x = TextStart(row);
    if (x >= point.x)
        return;
    RECT rect{};
    GetItemRect(row, &rect);
    // TextStart includes the row's left edge, while the tip wants the indent from that edge, so it
    // is subtracted.
    ShowTitleTip(node->m_text, x - rect.left, rect);
}

// ---- Clicks ----------------------------------------------------------------------------------------

void CArTreeListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // The base click handling may destroy the window. The handle is copied first so that the test
    // afterwards does not read a member of an object that may be gone.
    HWND self = m_hWnd;
    CPTreeList::OnLButtonDown(flags, point);
    if (!::IsWindow(self))
        return;
    // The dialog also reacts to a click on the row that is already selected.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), kArTreeListClickCode),
                            reinterpret_cast<LPARAM>(m_hWnd));
}
