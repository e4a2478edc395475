/*
 * Draws, prints and edits by dragging the row tree of a balance-sheet or income-statement
 * template; IsBalanceSheet decides which of the two templates GetList hands to the other methods.
 * A drag starts in OnLButtonDown, which stores the row index and takes the mouse capture;
 * OnMouseMove and OnTimer then act only while that capture lasts. FindDropTarget turns a point
 * into a permitted target and leaves the kind of drop in DropInto and m_dropLevel, which Drop
 * reads, so it must run just before Drop. OnLButtonUp does this and then reports a change to
 * OwnerPage. Row text is built as tab-separated fields, and on paper PrintColumns places those
 * fields under the scaled positions of the header controls.
 */
#include "pages/statements/BrRrTreeList.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "print/PageHeader.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "statements/StatementContext.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstdio>

namespace {

enum : unsigned {
    IDS_TREELIST_LINK_ACCOUNT = 31100,
    IDS_TREELIST_LINK_ROW = 31101,
    IDS_TREELIST_ROW_PROPERTIES = 31102,
    IDS_TREELIST_TRANSLATE = 31103,
    IDS_TREELIST_DEBIT = 31104,
    IDS_TREELIST_CREDIT = 31105,
    IDS_TREELIST_PRINT_ROW = 31106,
    IDS_TREELIST_PRINT_INTERVALS = 31107,
    IDS_TREELIST_BALANCE_TEMPLATE = 31108,
    IDS_TREELIST_INCOME_TEMPLATE = 31109,
};

constexpr COLORREF kUnfocusedSelection = RGB(192, 192, 192);
constexpr COLORREF kDropTargetBack = RGB(128, 160, 192);
// At 1440 units to the inch this is 132 / 20 = 6.6 points; it replaces the list font's height when
// rows are printed.
constexpr int kPrintFontHeight = 132;
constexpr int kScreenPrintPoints = 10;

// One amount column: a tab, then the grouped amount and four blanks, or nothing.
CString AmountColumn(const CBrRrMallNodeInfo& row, const CNum2& amount)
{
    const bool accountOrSum = row.m_kind == BRRR_ACCOUNT || row.m_kind == BRRR_SUM;
    bool empty = amount.IsEmpty();
    // An account row limited to one balance side shows its amount only when it isn't negative:
    // -500 on such a row gives an empty column, while a BALANCE_ALWAYS row prints it.
    if (!empty && row.m_kind == BRRR_ACCOUNT && row.m_BalanceCondition != BALANCE_ALWAYS && amount < CNum2(0))
        empty = true;
    // Zero stays visible on accounts and sums but is blanked on headings and other rows.
    if (!empty && !accountOrSum && amount == CNum2(0))
        empty = true;
    // The tab is kept even without an amount, so the later fields stay in their own columns.
    if (empty)
        return "\t";
    return "\t" + amount.FormatText(NUMFMT_GROUPED) + "    ";
}

// Rows that carry no amounts: DrawItemColumns draws them with the caller's text, and dragging
// treats the three kinds alike.
bool IsLineLike(int kind)
{
    return kind == BRRR_LINE || kind == BRRR_EMPTY || kind == BRRR_PAGEBREAK;
}

} // namespace

BEGIN_MESSAGE_MAP(CBrRrTreeList, CPTreeList)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CBrRrTreeList::CBrRrTreeList() = default;

CBrRrTreeList::~CBrRrTreeList()
{
    // DragScroll is non-zero exactly while the scroll timer is meant to run, so there is nothing
    // to stop otherwise.
    if (m_hWnd && DragScroll)
        KillTimer(kDragScrollTimer);
}

// ---- Drawing -------------------------------------------------------------------------------------

CString CBrRrTreeList::BuildRowText(const CBrRrMallNodeInfo& row)
{
    // The result has four fields: name, current amount, previous amount and balance side. The last
    // tab is added even when no side follows, so the field count doesn't depend on the row.
    CString text = row.m_text;
    if (text.Find("xx aktier") >= 0)
        text = InsertShareCount(text);
    text += AmountColumn(row, row.m_AmountCurrent);
    text += AmountColumn(row, row.m_AmountPrevious);
    text += "\t";
    if (row.m_kind == BRRR_ACCOUNT && row.m_BalanceCondition == BALANCE_DEBIT_ONLY)
        text += LoadResString(IDS_TREELIST_DEBIT);
    else if (row.m_kind == BRRR_ACCOUNT && row.m_BalanceCondition == BALANCE_CREDIT_ONLY)
        text += LoadResString(IDS_TREELIST_CREDIT);
    return text;
}

void CBrRrTreeList::DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node,
                                    int state, bool print)
{
    // Nodes of another type, or a missing device context, go to the base class unchanged, because
    // everything below reads template-row fields.
    auto* row = dynamic_cast<CBrRrMallNodeInfo*>(node);
    if (!row || !dc) {
        CPTreeList::DrawItemColumns(dc, rect, itemState, text, node, state, print);
        return;
    }
    const bool selected = (itemState & ODS_SELECTED) != 0;
    if (!print) {
        if (selected) {
            const bool focused = m_hWnd && ::GetFocus() == m_hWnd;
            // The grey bar for a list without focus is used only with black text on a white
            // window; under other colour settings the system highlight is kept in both cases.
            const bool standard =
                GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0) && GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255);
            dc->FillSolidRect(&rect, focused || !standard ? GetSysColor(COLOR_HIGHLIGHT) : kUnfocusedSelection);
        } else if (row == DropTarget) {
            dc->FillSolidRect(&rect, kDropTargetBack);
        }
    }

    // Level 0 and 1 rows other than accounts are bold, and sums one level deeper too: at level 2 a
    // sum is bold while a heading is not.
    const bool bold = (row->m_kind != BRRR_ACCOUNT && row->m_level <= 1) || (row->m_kind == BRRR_SUM && row->m_level <= 2);
    LOGFONT lf{};
    // Without a window or a list font, the rest of the zeroed LOGFONT is kept and just the face
    // name is filled in.
    CFont* listFont = m_hWnd ? GetFont() : nullptr;
    if (listFont && listFont->GetSafeHandle())
        listFont->GetLogFont(&lf);
    else
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", CPrintData::kDefaultFace);
    if (print) {
        // On paper the list's screen face gives way to the printouts' face.
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", CPrintData::kDefaultFace);
        // A negative height asks for character height rather than cell height; width 0 lets the
        // font mapper choose a matching width.
        lf.lfHeight = -kPrintFontHeight;
        lf.lfWidth = 0;
    }
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    const CString rowText = IsLineLike(row->m_kind) ? text : BuildRowText(*row);
    // m_printOrigin differs from INT_MIN only while DrawObject runs, so other printing takes the
    // base class's column layout.
    if (print && m_printOrigin != INT_MIN && GetParent() && GetColumnIds() && GetColumnCount() > 0)
        PrintColumns(dc, rect, rowText, node);
    else
        CPTreeList::DrawItemColumns(dc, rect, itemState, rowText, node, state, print);
    // The local font must be out of the device context before it is destroyed at the end of the
    // method.
    dc->SelectObject(old);

    // The selected account follows into the account tracking window.
    if (!print && selected && row->m_kind == BRRR_ACCOUNT) {
        const int account = row->AccountNumber();
        const int base = GetKontoHanterare().GetMappingCode(row->m_text, 0);
        // Only accounts whose mapping code has four digits are tracked. Comparing with
        // TrackedAccount keeps repeated repaints of the same selection from notifying the host
        // again.
        if (account > 0 && base >= 1000 && base <= 9999 && account != TrackedAccount) {
            TrackedAccount = account;
            // When the host doesn't take the account, the number is left in the schedule context
            // as pending.
            if (!GetScheduleHost().SetTrackedAccount(account))
                GetScheduleContext().pendingTrackedAccount = account;
        }
    }
}

void CBrRrTreeList::PrintColumns(CDC* dc, RECT rect, const CString& text, CNodeInfo* node)
{
    // The header items' places on the screen, scaled like the row height from pixels to twips.
    auto scaled = [](int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / 96.0)); };
    // Entry n of the column ids names a header control in the parent; the sign only carries
    // alignment, hence the abs. A missing control gives an empty rectangle.
    auto headerRect = [&](int entry) {
        CRect r;
        if (CWnd* header = GetParent()->GetDlgItem(std::abs(GetColumnIds()[entry]))) {
            header->GetWindowRect(&r);
            ScreenToClient(&r);
        }
        return r;
    };
    constexpr UINT kFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    std::vector<CString> fields;
    // Splits at tabs and keeps empty fields, so "Kassa\t\t5" gives three. At least one field
    // results even for empty text, which makes fields[0] valid below.
    for (int start = 0;;) {
        const int tab = text.Find('\t', start);
        fields.push_back(tab < 0 ? text.Mid(start) : text.Mid(start, tab - start));
        if (tab < 0)
            break;
        start = tab + 1;
    }
    RECT first = rect;
    // The name may run up to the left edge of the second column, not merely to its own header's
    // right edge; longer names end in an ellipsis.
    if (GetColumnCount() > 1)
        first.right = std::min(first.right, m_printOrigin + scaled(headerRect(1).left));
    CString name = JoinLines(fields[0]);
    DrawCell(dc, name, first, kFormat | DT_LEFT | DT_END_ELLIPSIS, node, std::abs(GetColumnIds()[0]), 0);
    for (int n = 1; n < GetColumnCount() && n < static_cast<int>(fields.size()); ++n) {
        CString field = fields[static_cast<size_t>(n)];
        // Removes the four blanks that AmountColumn appends, so right-aligned amounts end at the
        // column edge.
        field.Trim();
        if (field.IsEmpty())
            continue;
        const CRect header = headerRect(n);
        RECT cell = rect;
        cell.left = m_printOrigin + scaled(header.left);
        cell.right = m_printOrigin + scaled(header.right);
        // A negative column id marks a right-aligned column.
        DrawCell(dc, field, cell, kFormat | (GetColumnIds()[n] < 0 ? DT_RIGHT : DT_LEFT), node,
                 std::abs(GetColumnIds()[n]), 0);
    }
}

void CBrRrTreeList::DrawCell(CDC* dc, const CString& text, RECT rect, UINT format, CNodeInfo* node, int headerId,
                             int state)
{
    // Only state 0 gets the drop-target colours; with other states the base class draws the cell
    // even for the drop target.
    if (state == 0 && node && node == DropTarget) {
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(kDropTargetBack);
        dc->SetBkMode(OPAQUE);
        dc->DrawText(JoinLines(text), &rect, format | DT_NOPREFIX);
        return;
    }
    CPTreeList::DrawCell(dc, text, rect, format, node, headerId, state);
}

// Returns a reference to the shared template itself, so changes made through it are seen wherever
// that template is used.
CBrRrTreeNodePtrList& CBrRrTreeList::GetList()
{
    return IsBalanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
}

// ---- The shortcut menu ------------------------------------------------------------------------------

void CBrRrTreeList::PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point)
{
    (void)point;
    (void)row;
    // The menu applies to the selected row, not to the row or point passed in.
    AddContextMenuItems(menu, GetSelectedRow());
}

void CBrRrTreeList::AddContextMenuItems(CRButtonMenu* menu, CBrRrMallNodeInfo* row)
{
    if (!menu || !row)
        return;
    // Commands go to the owner page if there is one, then to the parent window, and last to the
    // menu's own default target.
    CWnd* target = OwnerPage ? OwnerPage : (GetParent() ? GetParent() : menu->defaultTarget);
    struct Entry
    {
        unsigned text;
        UINT command;
    };
    std::vector<Entry> entries;
    if (row->m_kind == BRRR_ACCOUNT) {
        entries.push_back({IDS_TREELIST_LINK_ACCOUNT, ID_TEMPLATE_ROW_CHANGE});
        entries.push_back({IDS_TREELIST_LINK_ROW, ID_TEMPLATE_LINK_ROW});
    } else {
        entries.push_back({IDS_TREELIST_ROW_PROPERTIES, ID_TEMPLATE_ROW_CHANGE});
        if (GetBokfData().GetEnglishSwitch())
            entries.push_back({IDS_TREELIST_TRANSLATE, ID_TEMPLATE_TRANSLATE});
    }
    if (menu->HasItems())
        menu->AddSeparator();
    for (const Entry& entry : entries) {
        // The separator counts towards the limit too, so entries that don't fit are dropped from
        // the end.
        if (menu->HasItems() && menu->menu.GetMenuItemCount() >= kRButtonMaxEntries)
            break;
        menu->AddItem(LoadResString(entry.text), static_cast<int>(entry.command), true, target);
    }
}

void CBrRrTreeList::Recalculate()
{
    GetList().Calculate(IsBalanceSheet ? 0 : 1);
}

// ---- Dragging ---------------------------------------------------------------------------------------

bool CBrRrTreeList::CanDrag(const CBrRrMallNodeInfo* row) const
{
    // The end row can't be moved. During a K2 annual closing only accounts can; under the K2
    // framework lines, empty rows and page breaks can as well; otherwise every other kind can.
    if (!row || row->m_kind == BRRR_END)
        return false;
    const CBokfData& data = GetBokfData();
    if (data.IsK2AnnualClosing())
        return row->m_kind == BRRR_ACCOUNT;
    if (data.m_Framework == FRAMEWORK_K2)
        return row->m_kind == BRRR_ACCOUNT || IsLineLike(row->m_kind);
    return true;
}

int CBrRrTreeList::RowAtPoint(int x, int y)
{
    if (!m_hWnd || GetCount() <= 0)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The height of row 0 stands for all rows. With top index 5, height 20 and y = 47 the result
    // is 5 + 2 = 7; a point below the last row gives -1.
    const int height = GetItemHeight(0);
    if (height <= 0 || y < 0 || x < client.left || x >= client.right || y >= client.bottom)
        return -1;
    const int index = GetTopIndex() + y / height;
    return index < GetCount() ? index : -1;
}

CBrRrMallNodeInfo* CBrRrTreeList::HeadingAbove(CBrRrMallNodeInfo* row)
{
    CBrRrTreeNodePtrList& list = GetList();
    // Walks backwards in template order to the nearest heading with a lower level. A heading is
    // its own answer, and a row not in the list (index -1) gives null.
    for (int i = list.IndexOf(row); i >= 0; --i) {
        CBrRrMallNodeInfo* candidate = list.RowAt(i);
        if (candidate->IsHeading() && (candidate == row || candidate->m_level < row->m_level))
            return candidate;
    }
    return nullptr;
}

CBrRrMallNodeInfo* CBrRrTreeList::TopAncestor(CBrRrMallNodeInfo* row)
{
    CBrRrTreeNodePtrList& list = GetList();
    CBrRrMallNodeInfo* top = row;
    // Stops at level 0, or earlier at a row without a parent, so the result can have a level above
    // 0.
    while (top && top->m_level > 0) {
        CBrRrMallNodeInfo* parent = list.ParentRow(top);
        if (!parent)
            break;
        top = parent;
    }
    return top;
}

namespace {

// The assets side of a top-level heading, looked up by its id in both templates; a row found in
// neither counts as the assets side.
bool OnAssetsSide(const CBrRrMallNodeInfo* top)
{
    if (!top)
        return true;
    const CBrRrMallNodeInfo* found = GetBalanceSheetTemplate().FindRow(top->RowId());
    if (!found)
        found = GetIncomeStatementTemplate().FindRow(top->RowId());
    return found ? found->m_AssetSide : true;
}

} // namespace

// allowSame is true while the pointer moves, so that hovering over the row's own place still
// counts as allowed, and false on release, where a drop that changes nothing must be refused.
CBrRrMallNodeInfo* CBrRrTreeList::FindDropTarget(bool allowSame, int x, int y)
{
    // Reset first, so an early return can't leave the previous call's drop kind behind for Drop.
    DropInto = false;
    m_dropLevel = -1;
    CBrRrMallNodeInfo* source = DragIndex >= 0 ? GetRow(DragIndex) : nullptr;
    const int index = RowAtPoint(x, y);
    CBrRrMallNodeInfo* target = index >= 0 ? GetRow(index) : nullptr;
    if (source && source == target)
        return allowSame ? target : nullptr;
    if (!source || !target)
        return nullptr;
    CBrRrTreeNodePtrList& list = GetList();

    switch (source->m_kind) {
    case BRRR_TOP_HEADING: {
        // Pointing at any row beneath another top heading counts as pointing at that heading.
        CBrRrMallNodeInfo* top = TopAncestor(target);
        return top != source ? top : nullptr;
    }
    case BRRR_HEADING: {
        CBrRrMallNodeInfo* t = target;
        while (t && (t->m_kind == BRRR_ACCOUNT || t->m_kind == BRRR_SUM || IsLineLike(t->m_kind)))
            t = list.ParentRow(t);
        // A heading keeps its level: one at level 2 can only go into a heading at level 1. A
        // target inside the dragged subtree is refused, since the subtree can't be placed within
        // itself.
        if (!t || t->m_level != source->m_level - 1 || IsDescendantOf(t, source))
            return nullptr;
        DropInto = true;
        return t;
    }
    case BRRR_ACCOUNT: {
        CBrRrMallNodeInfo* t = HeadingAbove(target);
        CBrRrMallNodeInfo* own = HeadingAbove(source);
        // An account may not cross between the assets side and the other side of the template.
        if (!t || OnAssetsSide(TopAncestor(t)) != OnAssetsSide(TopAncestor(own)))
            return nullptr;
        if (t == own && !allowSame)
            return nullptr;
        // Looks through the rows beneath the heading, down to the next row of the same or a lower
        // level. A sub-heading among them refuses the drop, so accounts land only in headings
        // without sub-headings.
        const int start = list.IndexOf(t);
        for (int i = start + 1; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* below = list.RowAt(i);
            if (below->m_level <= t->m_level || below->m_kind == BRRR_END)
                break;
            if (below->IsHeading())
                return nullptr;
        }
        return t;
    }
    case BRRR_LINE:
    case BRRR_EMPTY:
    case BRRR_PAGEBREAK: {
        CBrRrMallNodeInfo* t = target;
        while (t && !(t->IsHeading() || t->m_kind == BRRR_SUM))
            t = list.ParentRow(t);
        if (!t)
            t = target;
        // Below a heading at level 1 the row becomes its child at level 2; after a sum at level 1
        // it stays at level 1.
        m_dropLevel = t->IsHeading() ? t->m_level + 1 : t->m_level;
        // On release, a position directly before an account row is moved past the target's last
        // descendant, so the line doesn't separate a heading from its accounts. While hovering,
        // the heading itself stays the marked target.
        if (!allowSame) {
            const int at = list.IndexOf(t);
            if (at >= 0 && at + 1 < list.GetCount() && list.RowAt(at + 1)->m_kind == BRRR_ACCOUNT)
                t = static_cast<CBrRrMallNodeInfo*>(GetLastDescendant(t));
        }
        return t;
    }
    default:
        return nullptr;
    }
}

void CBrRrTreeList::OnLButtonDown(UINT flags, CPoint point)
{
    // The base handler may lead to the window being destroyed, so the handle is copied first and
    // tested before any member is touched.
    HWND self = m_hWnd;
    CPTreeList::OnLButtonDown(flags, point);
    if (!::IsWindow(self))
        return;
    DragIndex = RowAtPoint(point.x, point.y);
    DragRect.SetRectEmpty();
    if (DragIndex >= 0)
        GetItemRect(DragIndex, &DragRect);
    DropTarget = nullptr;
    // The drag's cursors stay while the pointer moves over the list.
    RemoveClassCursor(m_hWnd);
    // The capture is what the move, timer and release handlers test to know that a drag is on. It
    // is taken even when no row was hit; DragIndex is then -1 and no target is found.
    SetCapture();
    DragCursor = LoadCursor(nullptr, MAKEINTRESOURCE(kDropAllowedCursor));
    ::SetCursor(DragCursor);
}

void CBrRrTreeList::ScrollOneLine(int direction)
{
    const int top = GetTopIndex();
    // Scrolling ends silently at either end of the list.
    const int next = top + direction;
    if (next >= 0 && next < GetCount())
        SetTopIndex(next);
}

void CBrRrTreeList::StopDragScroll()
{
    if (DragScroll && m_hWnd)
        KillTimer(kDragScrollTimer);
    DragScroll = 0;
}

void CBrRrTreeList::OnMouseMove(UINT flags, CPoint point)
{
    (void)flags;
    if (CWnd::GetCapture() != this) {
        Default();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Above the client area gives -1, at or below its bottom edge 1, and inside 0.
    const int direction = point.y < client.top ? -1 : point.y >= client.bottom ? 1 : 0;
    if (direction != 0) {
        ScrollOneLine(direction);
        // The timer is set only when the direction changes. Restarting it on each mouse move would
        // keep postponing its tick; the pointer's own moves scroll directly above.
        if (DragScroll != direction) {
            DragScroll = direction;
            SetTimer(kDragScrollTimer, kDragScrollIntervalMs);
        }
        return;
    }
    StopDragScroll();

    CBrRrMallNodeInfo* previous = DropTarget;
    DropTarget = FindDropTarget(true, point.x, point.y);
    int index = DropTarget ? FindNodeRow(DropTarget) : -1;
    // The target may have no visible row, for example inside a collapsed branch; the frame then
    // goes to its nearest visible ancestor. The test for a node that is its own parent prevents an
    // endless loop.
    for (CNodeInfo* shown = DropTarget; shown && index < 0;) {
        CNodeInfo* parent = GetParentNode(shown);
        if (parent == shown)
            break;
        shown = parent;
        index = FindNodeRow(shown);
    }
    CRect rect;
    if (index >= 0)
        GetItemRect(index, &rect);
    // Only the old and the new target rows are repainted, and only when the target or its place
    // has changed.
    if (rect != DragRect || previous != DropTarget) {
        if (!DragRect.IsRectEmpty())
            InvalidateRect(&DragRect, FALSE);
        if (!rect.IsRectEmpty())
            InvalidateRect(&rect, FALSE);
        DragRect = rect;
    }
    // A non-null DropTarget implies that DragIndex named a row, so GetRow is called with a valid
    // index.
    const bool allowed = DropTarget && CanDrag(GetRow(DragIndex));
    DragCursor = LoadCursor(nullptr, MAKEINTRESOURCE(allowed ? kDropAllowedCursor : kDropRefusedCursor));
    ::SetCursor(DragCursor);
}

void CBrRrTreeList::OnTimer(UINT_PTR id)
{
    if (id != kDragScrollTimer) {
        Default();
        return;
    }
    // If the capture was lost without a button release, the timer ends here instead of scrolling
    // on.
    if (CWnd::GetCapture() != this || DragScroll == 0) {
        StopDragScroll();
        return;
    }
    ScrollOneLine(DragScroll);
}

// Expects a target that FindDropTarget has just returned for the same source. Returns true only
// when the template was changed.
bool CBrRrTreeList::Drop(CBrRrMallNodeInfo* source, CBrRrMallNodeInfo* target)
{
    switch (source->m_kind) {
    case BRRR_TOP_HEADING:
        // A top heading is moved relative to its neighbours, down from the first row and up from
        // any other; the target isn't used for its place.
        return FindNodeRow(source) == 0 ? MoveNodeDown(source, false) : MoveNodeUp(source, false);
    case BRRR_HEADING: {
        if (!DropInto)
            return MoveSubtreeAfter(source, target, false) == 1;
        // As the last child: after the target's last row, keeping the levels (one below the target).
        CNodeInfo* last = GetLastDescendant(target);
        // The source already ends the target's subtree, so there is nothing to move, and it can't
        // be placed after one of its own rows.
        if (last == source || IsDescendantOf(last, source))
            return false;
        return MoveSubtreeAfter(source, last, true) == 1;
    }
    // An account row isn't moved itself: its base account is moved from one heading's intervals to
    // the other's.
    case BRRR_ACCOUNT: {
        CBrRrMallNodeInfo* own = HeadingAbove(source);
        const int base = GetKontoHanterare().GetMappingCode(source->m_text, source->m_BalanceCondition);
        if (base == 0 || !own)
            return false;
        // Adding 1930 to "1510-1519" gives "1510-1519,1930"; an account already covered isn't
        // added twice.
        if (target->m_Intervals.IsEmpty())
            target->m_Intervals.Format("%d", base);
        else if (!IsAccountInIntervals(target->m_Intervals, base))
            target->m_Intervals.AppendFormat(",%d", base);
        // This needs target and own to be different rows, which FindDropTarget ensures on release;
        // with the same row the account would be lost from it.
        own->m_Intervals = RemoveAccountFromIntervals(own->m_Intervals, base);
        // Both headings' intervals have changed, so the schedule links of both are updated.
        GetStatementHost().UpdateScheduleLinksOfRow(target->RowId());
        GetStatementHost().UpdateScheduleLinksOfRow(own->RowId());
        return true;
    }
    case BRRR_LINE:
    case BRRR_EMPTY:
    case BRRR_PAGEBREAK: {
        const int level = m_dropLevel;
        if (MoveSubtreeAfter(source, target, true) != 1)
            return false;
        // The move itself doesn't set the level FindDropTarget worked out, so it is assigned
        // afterwards and the rows are then refreshed to show it.
        if (level >= 0)
            source->m_level = level;
        RefreshRows();
        return true;
    }
    default:
        return false;
    }
}

void CBrRrTreeList::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    if (CWnd::GetCapture() != this) {
        Default();
        return;
    }
    StopDragScroll();
    bool changed = false;
    CBrRrMallNodeInfo* source = DragIndex >= 0 ? GetRow(DragIndex) : nullptr;
    // Worked out anew with allowSame false, which also sets DropInto and m_dropLevel for the drop
    // itself.
    CBrRrMallNodeInfo* target = source && CanDrag(source) ? FindDropTarget(false, point.x, point.y) : nullptr;
    ::ReleaseCapture();
    // Without a MayDrop callback the drop goes ahead with no question.
    if (target && MayDrop) {
        // The question may refresh the views, which builds the account rows anew: the rows are
        // found again at the same places after the answer.
        HWND self = m_hWnd;
        const bool allowed = MayDrop();
        if (!::IsWindow(self))
            return;
        source = allowed && DragIndex >= 0 ? GetRow(DragIndex) : nullptr;
        target = source && CanDrag(source) ? FindDropTarget(false, point.x, point.y) : nullptr;
    }
    if (target)
        changed = Drop(source, target);
    // DropIndex tells the owner, during the message below, which row was dragged; it is -1 again
    // afterwards.
    DropIndex = DragIndex;
    DragIndex = -1;
    if (changed && OwnerPage) {
        OwnerPage->SendMessage(kBrRrTreeListDropped, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(this));
        // The owner handles the message before SendMessage returns and may have closed the window,
        // hence the new test of m_hWnd.
        if (m_hWnd)
            Invalidate();
    }
    DropIndex = -1;
    DropTarget = nullptr;
    if (m_hWnd && !DragRect.IsRectEmpty())
        InvalidateRect(&DragRect, FALSE);
    DragRect.SetRectEmpty();
    DragCursor = nullptr;
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void CBrRrTreeList::OnSetFocus(CWnd* oldWindow)
{
    (void)oldWindow;
    Default();
    if (OwnerPage && m_hWnd)
        OwnerPage->SendMessage(CPM_GOTFOCUS, MAKEWPARAM(GetDlgCtrlID(), kTreeListFocusCode),
                               reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Printing ---------------------------------------------------------------------------------------

void CBrRrTreeList::RebuildRows()
{
    // Remembers the filter setting the rows were built with, so that Print can use the same one
    // even if the shared setting has changed since.
    m_builtWithAllRows = GetStatementContext().m_ShowAllRows;
    CPTreeList::RebuildRows();
}

int CBrRrTreeList::Print(int value)
{
    (void)value;
    // The rows' filter reads the shared setting: it is the rebuild's while the rows print.
    bool& showAll = GetStatementContext().m_ShowAllRows;
    const bool former = showAll;
    showAll = m_builtWithAllRows;
    const CPrintoutFonts& fonts = GetPrintoutFonts();
    CPrintData::SetFont(fonts.tableFace, kDefaultPitchAndFamily, PrintoutFontSize(90));
    NewLine(300);
    KeepLines(10);
    PrintTextAt(0, LoadResString(IDS_TREELIST_PRINT_ROW));
    PrintRight(100, LoadResString(IDS_TREELIST_PRINT_INTERVALS), 1);
    HLine(0, 100, 1);
    CBrRrTreeNodePtrList& list = GetList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind == BRRR_END)
            break;
        // Account rows are left out because the printout lists the intervals beside each row
        // instead.
        if (row->m_kind == BRRR_ACCOUNT || !row->IsShown(list))
            continue;
        CString name;
        FitText(name, JoinLines(row->m_text), 0, 60);
        PrintTextAt(0, name);
        // Up to 40 characters fit on the row's line, right-aligned; longer interval lists are
        // wrapped between 60 and 100 percent of the width.
        if (row->m_Intervals.GetLength() <= 40) {
            PrintRight(100, row->m_Intervals, 1);
        } else {
            WrappedText(row->m_Intervals, 60, 100);
            NewLine();
        }
    }
    // Has to run on the way out, as the setting is shared with the other users of the statement
    // context.
    showAll = former;
    PageBreak();
    return 1;
}

bool CBrRrTreeList::PrintPageHeading(int value, int pageInSection)
{
    // The language of the page header follows the STATEMENTPRINT_ENGLISH bit in value; the title
    // string depends only on the template.
    const unsigned title = IsBalanceSheet ? IDS_TREELIST_BALANCE_TEMPLATE : IDS_TREELIST_INCOME_TEMPLATE;
    BuildPageHeader(GetBokfData(), (value & STATEMENTPRINT_ENGLISH) != 0, false, this, LoadResString(title),
                    pageInSection);
    return true;
}

namespace {

// The list row's height on paper: screen pixels at 96 per inch in twips.
int RowHeightTwips(CBrRrTreeList& list)
{
    // Without a window or rows 20 pixels are assumed, which gives 20 * 1440 / 96 = 300 twips.
    const int pixels = list.m_hWnd && list.GetCount() > 0 ? list.GetItemHeight(0) : 20;
    return static_cast<int>(std::lround(pixels * 1440.0 / 96.0));
}

} // namespace

// Tells how far one page reaches: with 120 rows and 50 to a page, start 0 gives next 50, 50 gives
// 100, and 100 gives 0, meaning that nothing is left. Returns false when start is already past the
// end.
bool CBrRrTreeList::MeasureObject(int value, const CRect& area, int part, int start, int* next)
{
    (void)value;
    (void)part;
    const int count = m_hWnd ? GetCount() : 0;
    if (next)
        *next = 0;
    if (start >= count)
        return false;
    const int height = std::max(1, RowHeightTwips(*this));
    // At least one row is counted per page, so next always advances even if the area is lower than
    // a row.
    const int perPage = std::max(1, static_cast<int>(area.Height()) / height);
    const int after = start + perPage;
    if (next)
        *next = after < count ? after : 0;
    return true;
}

bool CBrRrTreeList::DrawObject(CDC* dc, int valueA, int valueB, const CRect& rect, int part, int start)
{
    (void)valueA;
    (void)valueB;
    (void)part;
    if (!dc || !m_hWnd)
        return false;
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(kScreenPrintPoints, dc->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", CPrintData::kDefaultFace);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    const int height = std::max(1, RowHeightTwips(*this));
    // Switches DrawItemColumns to PrintColumns and gives it the left edge; it must be set back to
    // INT_MIN after the loop.
    m_printOrigin = rect.left;
    int y = rect.top;
    // Uses the same row height as MeasureObject, so the rows drawn match the next value reported
    // there. A row that doesn't fit completely is not drawn.
    for (int row = start; row < GetCount() && y + height <= rect.bottom; ++row, y += height) {
        RECT line{rect.left, y, rect.right, y + height};
        DrawNodeRow(row, line, dc, 0, true);
    }
    m_printOrigin = INT_MIN;
    dc->SelectObject(old);
    return true;
}
