/*
 * Implements a dialog area that collapses to its caption and expands again, shifting the dialog
 * around it. Attaching sorts the dialog's other controls by position into contained, below, above
 * and enclosing lists, and later steps work from these lists, not from fresh geometry. SetExpanded
 * is the centre: it computes the height change, lets ResizeBy hide or show contained controls and
 * move the rest, then updates the swap pair, link buttons, inner areas and the dialog. An area
 * inside a collapsed one only records the wanted state until the outer one opens. Two library-wide
 * flags guard against re-entry and against handling half-finished layouts.
 */
#include "ui/dialogs/PArea.h"

#include "platform/gui/PaintDC.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PTextButton.h"
#include "values/CtrlConnector.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

bool IsAreaLayoutInProgress()
{
    return DialogLibrary().areaLayoutBusy;
}

void SetAreaLayoutInProgress(bool on)
{
    DialogLibrary().areaLayoutBusy = on;
}

BEGIN_MESSAGE_MAP(CPArea, CPText)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_SIZE, OnSizeOrMove)
    ON_MESSAGE(WM_MOVE, OnSizeOrMove)
END_MESSAGE_MAP()

CPArea::CPArea() = default;

CPArea::~CPArea() = default;

CPDialog2* CPArea::Dialog() const
{
    return dynamic_cast<CPDialog2*>(dialog);
}

// Gives an empty rectangle at 0,0 when the control does not exist, so code that moves a control
// looks up its window first.
CRect CPArea::RectInDialog(int id) const
{
    CRect r;
    if (CWnd* w = dialog ? dialog->GetDlgItem(id) : nullptr)
    {
        w->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

bool CPArea::IsQuickHelp() const
{
    return text.Left(4) == "{qh:";
}

// An area starts as expanded, because the template shows it at full height.
BOOL CPArea::AttachToControl(CPDialog2* dlg, int id)
{
    controlId = id;
    expanded = 1;
    wanted = 1;
    swapSet = false;
    if (!Attach(dlg, id))
        return FALSE;
    PlaceBehindContent(id);
    ModifyStyle(WS_BORDER, 0);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    // Measured after the border styles are removed; this is the height that expanding restores.
    fullHeight = RectInDialog(id).Height();
    // Classified only while all four lists are empty, so attaching again keeps the existing lists.
    // Controls sorted while the area is collapsed would land in the wrong ones.
    if (contained.empty() && below.empty() && above.empty() && enclosing.empty())
        ClassifyControls();
    PlaceLinkButtons();
    return TRUE;
}

void CPArea::ClassifyControls()
{
    CRect a = RectInDialog(controlId);
    std::vector<CWnd*> children;
    // The area and its own link buttons are left out. Link buttons of other areas count as
    // ordinary controls and move with the list they fall into.
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if (c != this && !Contains(buttonIds, c->GetDlgCtrlID()))
            children.push_back(c);
    auto rectOf = [this](CWnd* c) {
        CRect r;
        c->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
        return r;
    };
    // True when some control shares rows with the area but lies wholly to its left or right. Then
    // only controls that overlap the area's columns are classified, so a neighbouring column stays
    // put when this area collapses.
    bool sideBySide = false;
    for (CWnd* c : children)
    {
        CRect r = rectOf(c);
        if (r.top < a.bottom && r.bottom > a.top && (r.right <= a.left || r.left >= a.right))
            sideBySide = true;
    }
    for (CWnd* c : children)
    {
        CRect r = rectOf(c);
        if (sideBySide && !(r.left < a.right && r.right > a.left))
            continue;
        int id = c->GetDlgCtrlID();
        // Partial overlap is enough. For an area from 100 to 200, a control at 190 to 230 is
        // contained, 200 to 220 is below, 90 to 210 is enclosing and 60 to 95 is above. This test
        // comes first, so a control from 100 to 210 is contained although it would also pass as
        // enclosing.
        bool inside = (r.top >= a.top && r.bottom < a.bottom) || (r.bottom >= a.top && r.bottom < a.bottom) ||
                      (r.top >= a.top && r.top < a.bottom);
        if (inside)
        {
            contained.push_back(id);
            if (!c->IsWindowVisible())
                hidden.push_back(id);
            if (!c->IsWindowEnabled())
                disabled.push_back(id);
        }
        else if (r.top >= a.bottom)
            below.push_back(id);
        else if (r.top <= a.top && r.bottom > a.bottom)
            enclosing.push_back(id);
        else if (r.bottom < a.top)
            above.push_back(id);
    }
}

void CPArea::InitState()
{
    CPDialog2* dlg = Dialog();
    if (controlId == -1 || !dlg)
        return;
    CPCtrlConnector* state = nullptr;
    bool expand = dlg->GetAreaState(controlId, &state);
    stateObject = state;
    if (state)
    {
        // A stored 0 counts only when the text is not empty; otherwise the connector is taken as
        // unset and receives the dialog's default. Of the stored numbers only 1 means expanded, so
        // 2 collapses the area.
        if (state->GetInt(0) != 0 || !state->GetText(0).IsEmpty())
            expand = state->GetInt(0) == 1;
        else
            state->SetFromInt(expand ? 1 : 0);
    }
    SetExpanded(this, expand ? 1 : 0);
}

// Returns contained areas except those lying within another contained area that is collapsed.
// Areas inside an expanded inner area are included.
std::vector<CPArea*> CPArea::ContainedAreas()
{
    std::vector<CPArea*> areas;
    for (int id : contained)
        if (auto* a = dynamic_cast<CPArea*>(dialog->GetDlgItem(id)))
            areas.push_back(a);
    // Those inside another collapsed contained area keep their own state.
    std::vector<CPArea*> top;
    for (CPArea* a : areas)
    {
        bool nested = false;
        for (CPArea* b : areas)
            if (b != a && !b->IsExpanded() && b->ContainsControl(a))
                nested = true;
        if (!nested)
            top.push_back(a);
    }
    return top;
}

int CPArea::CaptionHeight(const CRect& areaRect)
{
    CString caption = text;
    if (IsQuickHelp())
        return 0;
    // "#AREAX" marks an area without a caption; for other texts the "#AREA" prefix is cut off and
    // the rest is measured.
    if (caption == "#AREAX")
        caption.Empty();
    else if (caption.Left(5).CompareNoCase("#AREA") == 0)
        caption = caption.Mid(5);
    int height = 0;
    if (!caption.IsEmpty())
    {
        CClientDC dc(dialog);
        CFont* old = nullptr;
        if (CFont* font = GetFont())
            old = dc.SelectObject(font);
        CRect r(0, 0, areaRect.Width(), areaRect.Height());
        CTextActionArray actions;
        CPDrawText engine;
        height = engine.DrawFormatted(this, &dc, caption, 0, &r, DT_WORDBREAK | DT_CALCRECT, &actions);
        if (old)
            dc.SelectObject(old);
    }
    if (swapSet)
    {
        // Measures the control of the pair that currently holds the upper slot: swapB while
        // expanded, swapA while collapsed. The collapsed area must stay tall enough to show it.
        CRect pair = RectInDialog(expanded ? swapB : swapA);
        height = std::max(height, static_cast<int>(pair.bottom - areaRect.top));
    }
    return height;
}

// State -1 toggles, and any other non-zero value expands. Calls made while another area is in the
// middle of its change are ignored.
void CPArea::SetExpanded(CWnd* window, int state)
{
    auto* area = dynamic_cast<CPArea*>(window);
    CDialogLibraryContext& lib = DialogLibrary();
    if (!area || lib.areaExpandBusy)
        return;
    if (state == -1)
        state = area->expanded ? 0 : 1;
    state = state ? 1 : 0;
    if (state == area->expanded && !(area->IsInsideCollapsed() && state != area->wanted))
        return;
    // Inside a collapsed area nothing moves and the state object is not written; the outer area
    // applies the wanted state when it expands.
    if (area->IsInsideCollapsed())
    {
        area->wanted = static_cast<BYTE>(state);
        return;
    }
    lib.areaExpandBusy = true;
    CRect r = area->RectInDialog(area->controlId);
    // Measured again before collapsing, as the area may have been resized since it was attached.
    if (area->expanded)
        area->fullHeight = r.Height();
    r.bottom = r.top + area->fullHeight;
    int caption = area->CaptionHeight(r);
    // With a full height of 120 and a caption of 20, delta is 100: collapsing removes 100 and
    // expanding adds it back. A caption taller than the area gives 0, never a negative change.
    int delta = std::max(0, area->fullHeight - caption);
    // Must run before expanded is changed, because ResizeBy takes its direction from the old
    // state.
    area->ResizeBy(delta);
    area->expanded = static_cast<BYTE>(state);
    if (area->stateObject)
        area->stateObject->SetFromInt(state);
    area->wanted = static_cast<BYTE>(state);
    // Cleared before the inner areas are handled, since the calls to SetExpanded below would
    // otherwise return at once.
    lib.areaExpandBusy = false;
    area->ApplySwapPair();
    area->PlaceLinkButtons();
    CPDialog2* dlg = area->Dialog();
    if (state)
    {
        std::vector<int> quickHelp;
        for (CPArea* inner : area->ContainedAreas())
            if (inner->IsQuickHelp())
                quickHelp.push_back(inner->controlId);
        // The list of ids ends with -1. Quick-help areas go to the dialog first, then each inner
        // area gets its wanted state.
        quickHelp.push_back(-1);
        if (dlg)
            dlg->ApplyQuickHelpAreas(quickHelp.data());
        for (CPArea* inner : area->ContainedAreas())
            SetExpanded(inner, inner->wanted);
    }
    if (dlg)
    {
        dlg->OnAreaExpanded(area->controlId, state != 0);
        dlg->FitToWorkArea();
    }
}

// Swaps '&' for the character 1 in hidden controls, so their access keys stop working, and back
// again on expanding. "&Open" loses its key while collapsed and regains it unchanged. Windows of
// class GXWND are left alone.
void CPArea::SetContainedMnemonics(bool on)
{
    for (int id : contained)
    {
        CWnd* c = dialog->GetDlgItem(id);
        if (!c || IsWindowOfClass(c, "GXWND"))
            continue;
        CString t;
        c->GetWindowText(t);
        CString changed = t;
        if (on)
            changed.Replace('\x01', '&');
        else
            changed.Replace('&', '\x01');
        if (changed != t)
            c->SetWindowText(changed);
    }
}

void CPArea::ResizeBy(int delta)
{
    CPDialog2* dlg = Dialog();
    if (!dlg)
        return;
    // While this is set, areas that get size or move messages refresh only their painted region;
    // the link buttons are placed when the layout is complete.
    SetAreaLayoutInProgress(true);
    bool collapsing = expanded != 0;
    int d = collapsing ? -delta : delta;
    if (collapsing)
    {
        // Visibility and enabling are noted before anything is hidden. Afterwards every control
        // would look hidden and disabled, and expanding could not restore the earlier state.
        hidden.clear();
        disabled.clear();
        for (int id : contained)
            if (CWnd* c = dialog->GetDlgItem(id))
            {
                if (!c->IsWindowVisible())
                    hidden.push_back(id);
                if (!c->IsWindowEnabled())
                    disabled.push_back(id);
            }
        for (int id : contained)
            if (CWnd* c = dialog->GetDlgItem(id))
            {
                // Focus moves on before the control is hidden, or keyboard input would stay with a
                // control nobody can see.
                if (CWnd::GetFocus() == c)
                    dialog->SendMessage(WM_NEXTDLGCTL, 0, 0);
                c->ShowWindow(SW_HIDE);
                c->EnableWindow(FALSE);
            }
        for (CPArea* inner : ContainedAreas())
            inner->areaFlag = 1;
        SetContainedMnemonics(false);
    }
    else
    {
        SetContainedMnemonics(true);
        for (int id : contained)
            if (CWnd* c = dialog->GetDlgItem(id))
            {
                c->ShowWindow(Contains(hidden, id) ? SW_HIDE : SW_SHOW);
                c->EnableWindow(!Contains(disabled, id));
            }
        for (int id : contained)
            if (auto* inner = dynamic_cast<CPArea*>(dialog->GetDlgItem(id)))
                inner->areaFlag = 0;
    }
    CRect me = RectInDialog(controlId);
    MoveWindow(me.left, me.top, me.Width(), me.Height() + d);
    // With d at -100, a control below with its top at 300 moves to 200, while an enclosing one
    // keeps its top and loses 100 in height. Controls above stay where they are.
    for (int id : below)
        if (CWnd* c = dialog->GetDlgItem(id))
        {
            CRect r = RectInDialog(id);
            c->MoveWindow(r.left, r.top + d, r.Width(), r.Height());
        }
    for (int id : enclosing)
        if (CWnd* c = dialog->GetDlgItem(id))
        {
            CRect r = RectInDialog(id);
            c->MoveWindow(r.left, r.top, r.Width(), r.Height() + d);
            c->Invalidate();
        }
    // Layout records match the anchor table by index, and the table ends at id -1. They are
    // shifted along with the controls, so that a later resize of the dialog starts from the new
    // positions.
    if (dlg->anchorTable)
        for (size_t i = 0; dlg->anchorTable[i].id != -1 && i < dlg->anchorLayout.size(); ++i)
        {
            int id = dlg->anchorTable[i].id;
            PDialogAnchorLayout& rec = dlg->anchorLayout[i];
            if (Contains(above, id))
                rec.bottomGap += d;
            if (Contains(below, id))
            {
                rec.top += d;
                rec.bottom += d;
            }
        }
    dlg->GrowAnchorRecord(controlId, d);
    dlg->UpdateScrollRange();
    Invalidate();
    SetAreaLayoutInProgress(false);
}

// The pair can be set only once; later calls change nothing and return false. The second control
// takes the first one's height.
bool CPArea::SetSwapPair(int idA, int idB, int state)
{
    if (swapSet)
        return false;
    swapA = idA;
    swapB = idB;
    swapSet = true;
    CRect a = RectInDialog(idA);
    CRect b = RectInDialog(idB);
    if (CWnd* w = dialog->GetDlgItem(idB))
        w->MoveWindow(b.left, b.top, b.Width(), a.Height());
    // Needed here as well, because SetExpanded returns early when the state does not change.
    ApplySwapPair();
    SetExpanded(this, state);
    return true;
}

void CPArea::ApplySwapPair()
{
    if (!swapSet || !dialog)
        return;
    CWnd* a = dialog->GetDlgItem(swapA);
    CWnd* b = dialog->GetDlgItem(swapB);
    if (!a || !b)
        return;
    CRect ra = RectInDialog(swapA);
    CRect rb = RectInDialog(swapB);
    // The first control belongs in the lower slot when expanded and in the upper one when
    // collapsed. Comparing the tops makes repeated calls harmless: a pair already in place is not
    // swapped back.
    if ((expanded && ra.top < rb.top) || (!expanded && rb.top < ra.top))
    {
        a->MoveWindow(rb.left, rb.top, ra.Width(), ra.Height());
        b->MoveWindow(ra.left, ra.top, rb.Width(), rb.Height());
    }
    // The first control stays visible in both states. Collapsing hides all contained controls, so
    // this has to run after ResizeBy.
    a->ShowWindow(SW_SHOW);
    a->EnableWindow(TRUE);
    b->ShowWindow(SW_HIDE);
    b->EnableWindow(FALSE);
}

void CPArea::EnableControl(int id, bool enable)
{
    PassOrRecord(id, enable, disabled, &CPDialog2::EnableControl);
}

void CPArea::ShowControl(int id, bool show)
{
    PassOrRecord(id, show, hidden, &CPDialog2::ShowControl);
}

// An expanded area passes the request on at once; a collapsed one records it for its expanding.
void CPArea::PassOrRecord(int id, bool on, std::vector<int>& offList, void (CPDialog2::*apply)(int, bool))
{
    if (!Contains(contained, id))
        return;
    if (expanded && !IsInsideCollapsed())
    {
        if (CPDialog2* dlg = Dialog())
            (dlg->*apply)(id, on);
        return;
    }
    // The id is removed before it may be added, so it appears at most once. Hiding control 5 in a
    // collapsed area puts 5 in hidden, and expanding then leaves it hidden.
    offList.erase(std::remove(offList.begin(), offList.end(), id), offList.end());
    if (!on)
        offList.push_back(id);
}

// Gives a control added after the classification the same treatment as an existing one, by joining
// every list that one is in.
void CPArea::AddControlLike(int newId, int existingId)
{
    for (std::vector<int>* list : {&contained, &hidden, &disabled, &below, &above, &enclosing})
        if (Contains(*list, existingId) && !Contains(*list, newId))
            list->push_back(newId);
}

void CPArea::FocusFirstControl()
{
    for (int id : contained)
        if (CWnd* c = dialog->GetDlgItem(id))
        {
            DWORD s = c->GetStyle();
            if ((s & WS_TABSTOP) && c->IsWindowVisible() && c->IsWindowEnabled())
            {
                // TRUE tells the dialog that the first parameter is a window handle rather than a
                // direction.
                dialog->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c->m_hWnd), TRUE);
                return;
            }
        }
}

bool CPArea::ContainsControl(CWnd* window)
{
    return window && Contains(contained, window->GetDlgCtrlID());
}

// Asks the dialog afresh whether a collapsed area should be open. Without a state object the
// answer is false.
bool CPArea::WantsExpand()
{
    CPDialog2* dlg = Dialog();
    if (expanded || !stateObject || !dlg)
        return false;
    CPCtrlConnector* ignored = nullptr;
    return dlg->GetAreaState(controlId, &ignored);
}

void CPArea::SetCaption(const CString& caption)
{
    if (buttonIds.empty() || !dialog)
        return;
    auto* b = dynamic_cast<CPTextButton*>(dialog->GetDlgItem(buttonIds.front()));
    if (!b)
        return;
    // Keeps the leading format tag and replaces only the text after it: "{fm11:4}Old" with the
    // caption "New" becomes "{fm11:4}New". Without a '}' the whole text is replaced.
    int close = b->caption.Find('}');
    CString head = close >= 0 ? b->caption.Left(close + 1) : CString();
    b->SetText(head + caption);
}

void CPArea::PlaceLinkButtons()
{
    CPDialog2* dlg = Dialog();
    if (!dlg)
        return;
    CRect r = RectInDialog(controlId);
    // Called without a DC, the hook is used only for the frame width it returns.
    int inset = expanded ? dlg->AreaFrameHook(controlId, nullptr, r) : 0;
    int y = r.top + inset;
    for (int id : buttonIds)
    {
        auto* b = dynamic_cast<CPTextButton*>(dialog->GetDlgItem(id));
        if (!b)
            continue;
        CRect br = RectInDialog(id);
        b->MoveWindow(r.left + inset, y, br.Width(), br.Height());
        // Buttons stack downwards with one pixel between them: starting at 104 with a height of
        // 16, the next one is at 121.
        y += br.Height() + 1;
        CString c = b->caption;
        if (expanded)
            c = ReplaceText(c, "{fm11:4", "{fm11:6", true);
        else
            c = ReplaceText(c, "{fm11:6", "{fm11:4", true);
        // The text is set only when the tag really changed, so a plain move does not reset it.
        if (c != b->caption)
            b->SetText(c);
    }
    UpdatePaintedRegion();
}

void CPArea::UpdatePaintedRegion()
{
    // Sibling windows are drawn in creation order: the area leaves the controls it holds
    // visible by painting only its caption line and its frame.
    CRect client;
    GetClientRect(&client);
    CRect area = RectInDialog(controlId);
    int caption = CaptionHeight(CRect(0, 0, client.Width(), fullHeight));
    int frame = expanded && Dialog() ? Dialog()->AreaFrameHook(controlId, nullptr, area) : 0;
    std::vector<RECT> parts;
    // For a client area of 200 by 80 with caption 16 and frame 4, the region is a top strip of 20
    // plus 2-pixel strips at the left, right and bottom edges. When collapsed the frame is 0 and
    // only the caption strip remains.
    parts.push_back(RECT{0, 0, client.right, std::min(static_cast<int>(client.bottom), caption + frame)});
    if (frame > 0)
    {
        parts.push_back(RECT{0, 0, 2, client.bottom});
        parts.push_back(RECT{client.right - 2, 0, client.right, client.bottom});
        parts.push_back(RECT{0, client.bottom - 2, client.right, client.bottom});
    }
    SetWindowPaintedRegion(m_hWnd, parts);
}

void CPArea::Paint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (auto* dlg = Dialog())
        dc.FillSolidRect(&client, dlg->GetPanelColor());
    Draw(&dc, nullptr);
    if (expanded)
        if (CPDialog2* dlg = Dialog())
            dlg->AreaFrameHook(controlId, &dc, client);
}

// Reports the background as erased; Paint fills it itself.
LRESULT CPArea::OnEraseBkgnd(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CPArea::OnSizeOrMove(WPARAM, LPARAM)
{
    Default();
    // A controlId of -1 means the area is not attached yet, so there is nothing to place.
    if (controlId != -1 && !IsAreaLayoutInProgress())
        PlaceLinkButtons();
    else if (controlId != -1)
        UpdatePaintedRegion();
    return 0;
}
