/*
 * Links one schedule to the views that show it: it reads field values, moves the focus, stores
 * typed text and triggers the recalculation. A view has a single edit cell that travels from field
 * to field; its m_fieldId is -1 while it holds none. Keys and clicks normally run through
 * CommitEdit, which validates and stores the text and recalculates, and then FocusField, which
 * loads the next field. The screen layout is reached through the schedule, whereas the print
 * layout is owned here. Row insertion and deletion move values with the same field calls.
 */
#include "pages/schedules/window/BlkDocument.h"

#include "platform/gdi/DC.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "pages/schedules/window/BlkView.h"
#include "pages/schedules/window/ScheduleWindowContext.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/Int.h"
#include "values/Num.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kValueBuffer = 5001;
const char* const kContinueButtons = "Fortsätt ändå;Avbryt";

bool IsNumberKind(int kind)
{
    // The mask drops the flag bits first, so a kind with extra flags is still recognised. The
    // result picks the message for a refused text.
    kind &= FIELD_KIND_MASK;
    return kind == KIND_INT || kind == 4 || (kind >= KIND_NUM0 && kind <= KIND_NUM4) || kind == KIND_NUM6;
}

CString StripThousandsSeparators(const CString& text)
{
    const char separator = GetThousandsSeparator();
    // A separator of 0 means that none is in use. With a blank as separator, "1 234 567" becomes
    // "1234567".
    if (separator == 0)
        return text;
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != separator)
            out += text[i];
    return out;
}

} // namespace

IMPLEMENT_DYNCREATE(CBlkDocument, CDocument)

CBlkDocument::CBlkDocument() = default;

CBlkDocument::~CBlkDocument()
{
    // Frees the print layout of a document that goes away without OnCloseDocument; that method
    // clears the pointer, so nothing is freed twice.
    ReleasePrintLayout();
}

CBlkDescr* CBlkDocument::GetLayout() const
{
    return m_pSchedule ? m_pSchedule->GetLayout() : nullptr;
}

// ---- the schedule's side ---------------------------------------------------------------------

void CBlkDocument::AttachSchedule(CBlkData* schedule)
{
    m_pSchedule = schedule;
    if (schedule)
        SetTitleFromSchedule(schedule);
}

CBlkView* CBlkDocument::GetFirstBlkView() const
{
    const auto& views = GetViews();
    // Looks at the first view alone: when that one is of another class the result is null,
    // whatever views follow.
    return views.empty() ? nullptr : dynamic_cast<CBlkView*>(views.front());
}

int CBlkDocument::UpdateFieldInViews(int fieldId)
{
    CBlkDescr* layout = GetLayout();
    if (!layout)
        return -1;
    const int index = layout->FindCellIndex(fieldId);
    if (index < 0)
        return -1;
    const LayoutCell* cell = layout->FindCell(fieldId);
    for (CView* v : GetViews()) {
        auto* view = dynamic_cast<CBlkView*>(v);
        if (!view || !view->m_hWnd)
            continue;
        // The area reaches one unit outside the cell so that its border is repainted too; right
        // and bottom add 2 because a rectangle excludes those edges. A cell 10, 20, 50, 30 gives
        // 9, 19, 52, 32.
        CRect area = view->LayoutToDevice(CRect(cell->left - 1, cell->top - 1, cell->right + 2, cell->bottom + 2));
        view->InvalidateRect(&area, FALSE);
        // The field being edited is covered by the edit cell, so repainting the view is not
        // enough: its text is loaded again and replaces what the edit held.
        if (view->EditCell().m_fieldId == fieldId) {
            ReloadEditText(view);
        } else if ((cell->kind == CELLKIND_CONTENT || cell->kind == CELLKIND_BUTTON) && cell->IsCheckBox()) {
            // Starts empty, so a value that cannot be read leaves the box unchecked; a text
            // beginning with J or j checks it.
            char value[20] = "";
            int kind = 0, width = 0;
            m_pSchedule->GetFieldValue(fieldId, kind, width, value, sizeof value);
            if (auto* box = dynamic_cast<CButton*>(view->FindChildById(fieldId)))
                box->SetCheck(value[0] == 'J' || value[0] == 'j' ? 1 : 0);
        }
    }
    return index;
}

void CBlkDocument::RedrawAllViews()
{
    for (CView* v : GetViews()) {
        auto* view = dynamic_cast<CBlkView*>(v);
        if (!view || !view->m_hWnd)
            continue;
        view->Invalidate();
        ReloadEditText(view);
    }
    // Check boxes are child windows with a state of their own, which invalidating the view does
    // not change. Each one is therefore set from its value.
    if (CBlkDescr* layout = GetLayout())
        layout->RefreshCheckBoxes([this](int id) { UpdateFieldInViews(id); });
}

void CBlkDocument::UpdateAllViews()
{
    // A null sender means that no view is left out of the update.
    CDocument::UpdateAllViews(nullptr);
}

void CBlkDocument::ActivateScheduleView()
{
    if (CBlkView* view = GetFirstBlkView())
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->ActivateFrame();
}

void CBlkDocument::RefreshScheduleView()
{
    if (CBlkView* view = GetFirstBlkView())
        view->OnUpdate(nullptr, 0, nullptr);
}

int CBlkDocument::GetCurrentFieldId() const
{
    CBlkView* view = GetFirstBlkView();
    return view ? view->GetCurrentField() : -1;
}

int CBlkDocument::MoveFocus(int fromId, int direction) const
{
    CBlkDescr* layout = GetLayout();
    // Without a layout the focus stays where it was.
    return layout ? layout->MoveFocus(m_pSchedule, fromId, direction) : fromId;
}

bool CBlkDocument::FocusField(int fieldId, bool scroll)
{
    CBlkView* view = GetFirstBlkView();
    return view && FocusField(view, fieldId, scroll);
}

void CBlkDocument::ShowFieldControl(int fieldId, int showCommand)
{
    if (CBlkView* view = GetFirstBlkView())
        if (CWnd* child = view->FindChildById(fieldId))
            child->ShowWindow(showCommand);
}

int CBlkDocument::GetFieldHelpNumber() const
{
    // The position of the current field in the focus order, from 1.
    const int current = GetCurrentFieldId();
    CBlkDescr* layout = GetLayout();
    if (current == -1 || !layout)
        return 0;
    // Starts at the first field and steps forward with direction 2 until the current one is met.
    // The walk ends when a step leads nowhere; the upper bound stops an order that runs in a
    // circle without passing the field. 0 means no position.
    int id = layout->MoveFocus(m_pSchedule, -1, 0);
    for (int position = 1; position < 100000; ++position) {
        if (id == current)
            return position;
        const int next = layout->MoveFocus(m_pSchedule, id, 2);
        if (next == id || next == 0)
            break;
        id = next;
    }
    return 0;
}

void CBlkDocument::CloseDocument()
{
    OnCloseDocument();
}

// ---- field values ------------------------------------------------------------------------------

int CBlkDocument::FieldState(int fieldId) const
{
    // A field the schedule knows nothing of counts as editable.
    const int state = m_pSchedule ? m_pSchedule->GetFieldState(fieldId) : -1;
    return state == -1 ? FIELD_EDITABLE : state;
}

CString CBlkDocument::FieldText(int fieldId, int size) const
{
    if (!m_pSchedule)
        return CString();
    std::vector<char> buffer(static_cast<size_t>(size));
    int kind = 0, width = 0;
    if (!m_pSchedule->GetFieldValue(fieldId, kind, width, buffer.data(), size))
        return CString();
    return CString(buffer.data());
}

void CBlkDocument::ReloadEditText(CBlkView* view)
{
    CPBlkEdit& edit = view->EditCell();
    if (edit.m_fieldId == -1 || !m_pSchedule)
        return;
    std::vector<char> buffer(kValueBuffer);
    int kind = 0, width = 0;
    const bool ok = m_pSchedule->GetFieldValue(edit.m_fieldId, kind, width, buffer.data(), kValueBuffer);
    // Dashes stand for a value that the schedule could not deliver.
    edit.SetText(ok ? CString(buffer.data()) : CString("---"));
}

// ---- focus and storing ----------------------------------------------------------------------------

bool CBlkDocument::FocusField(CBlkView* view, int fieldId, bool scroll)
{
    CBlkDescr* layout = GetLayout();
    if (!view || !m_pSchedule || !layout)
        return false;
    // -1 asks for the first field in the focus order.
    if (fieldId == -1)
        fieldId = layout->MoveFocus(m_pSchedule, -1, 0);
    CPBlkEdit& edit = view->EditCell();
    // The field is in the edit already: it gets the keyboard back, and text typed but not stored
    // is kept.
    if (edit.m_fieldId != -1 && edit.m_fieldId == fieldId) {
        edit.SetFocus();
        return true;
    }
    // The result is not looked at here. A caller that must stop at a refused text commits first
    // itself, as HandleChar and OnLeftClick do; the edit then holds no field and this step is
    // passed over.
    if (edit.m_fieldId != -1)
        CommitEdit(view, false);
    const LayoutCell* cell = layout->FindCell(fieldId);
    if (!cell)
        return false;
    if (cell->kind == CELLKIND_CONTENT && !cell->IsCheckBox()) {
        std::vector<char> buffer(kValueBuffer);
        int kind = 0, width = 0, flags = 0;
        const bool ok = m_pSchedule->GetFieldValue(fieldId, kind, width, buffer.data(), kValueBuffer, &flags);
        CString text = ok ? CString(buffer.data()) : CString("---");
        const int code = kind & FIELD_KIND_MASK;
        // These two kinds are edited without separators, so that "12 500" appears as "12500" in
        // the edit.
        if (ok && (code == KIND_NUM0 || code == KIND_NUM2))
            text = StripThousandsSeparators(text);
        // One unit inside the cell on each side, which keeps the cell's border visible around the
        // edit.
        edit.m_cellRect.SetRect(cell->left + 1, cell->top + 1, cell->right - 1, cell->bottom - 1);
        edit.m_bottomAligned = (cell->lineFlags & CELLLINE_VBOTTOM) != 0;
        edit.m_logFont = &GetScreenFontSet().GetLogFont(cell->fontIndex);
        edit.SetFieldId(fieldId);
        // Typing needs three things: a value that could be read, an input cell and an editable
        // state. Otherwise the field still goes into the edit, but read-only.
        const bool editable = ok && (cell->cellType == CELLTYPE_INPUT || cell->cellType == CELLTYPE_INPUT2) &&
                              FieldState(fieldId) == FIELD_EDITABLE;
        if (editable) {
            edit.SetEditFlags(static_cast<WORD>((code ? code : 1) | kEditEditable));
            edit.LimitText(width > 0 ? width : 0);
        } else {
            edit.SetEditFlags(static_cast<WORD>(1 | kEditReadOnly));
            edit.LimitText(0);
        }
        edit.SetText(text);
        edit.SetFocus();
        // The focus handling of the edit may have put the edit form in; the text is the field's.
        edit.SetText(text);
        // Must follow the SetText calls, so that loading the value is not taken for typing;
        // CommitEdit recalculates only for a changed text.
        edit.ClearChanged();
        CScheduleWindowContext& ctx = GetScheduleWindowContext();
        const bool wrapped = (cell->lineFlags & CELLLINE_WRAP) != 0;
        const bool selectAll = (wrapped ? DialogLibrary().editSelectAllMulti : DialogLibrary().editSelectAllSingle) != 0;
        // While a message is being handled the text is not selected, and the caret goes to its end
        // instead.
        if (selectAll && ctx.messageNesting == 0)
            edit.SetSel(0, -1);
        else
            edit.SetSel(text.GetLength(), text.GetLength());
        // Sent once the rectangle, font and text are set, since the edit is placed for the new
        // field here.
        view->SendMessage(WM_BLK_PLACEEDIT);
    } else if ((cell->kind == CELLKIND_CONTENT && cell->IsCheckBox()) || cell->kind == CELLKIND_BUTTON || cell->kind == 6) {
        if (CWnd* child = view->FindChildById(fieldId))
            child->SetFocus();
    } else {
        // Other kinds of cell take no focus, and the current field stays as it was. An edit that
        // was open before has already been through CommitEdit by now.
        return false;
    }
    // Recorded for buttons and check boxes too, which do not use the edit. The current field and
    // edit.m_fieldId can therefore differ, and HandleChar compares them before it uses the edit.
    view->SetCurrentField(fieldId);
    GetScheduleWindowContext().helpContextId = m_pSchedule->GetFieldHelpId(fieldId);
    if (scroll)
        EnsureFieldVisible(view);
    m_pSchedule->OnFieldFocused(fieldId);
    return true;
}

bool CBlkDocument::CheckIntegerRange(int fieldId, const char* text) const
{
    const CIDOTabEntry* entry = m_pSchedule ? m_pSchedule->FindFieldEntry(fieldId) : nullptr;
    if (!entry || (entry->kind & FIELD_KIND_MASK) != KIND_INT)
        return true;
    CLong number;
    // Text that is no number passes here and is left for SetFieldText to judge, as are fields of
    // other kinds.
    if (!number.SetFromText(text) || number.GetState() != INT_STATE_VALUE)
        return true;
    // Both bounds are included: 32000 passes and 32001 is refused.
    return number.GetValue() >= -32000 && number.GetValue() <= 32000;
}

bool CBlkDocument::CommitEdit(CBlkView* view, bool ask)
{
    CPBlkEdit& edit = view->EditCell();
    // True means that the edit may be left, which is also the case when it holds no field. False
    // means that the user stays in it.
    if (edit.m_fieldId == -1 || !m_pSchedule)
        return true;
    CScheduleWindowContext& ctx = GetScheduleWindowContext();
    const int id = edit.m_fieldId;
    const bool changed = edit.IsChanged();
    // Cleared before any check, because a message box takes the focus and can lead back here. A
    // nested call then finds no field and returns at once; stay puts the id back.
    edit.m_fieldId = -1;
    const CString text = edit.GetText();
    // Keeps the user in the field with what was typed.
    auto stay = [&]() {
        edit.m_fieldId = id;
        edit.SetText(text);
        // Marks the text as typed again after SetText, so that the next attempt still stores it as
        // a change.
        if (changed)
            edit.changeState |= 1;
        return false;
    };

    CString message;
    bool mayContinue = false;
    if (!m_pSchedule->ValidateFieldText(id, text, changed, message, mayContinue)) {
        CNestingGuard nesting(ctx.messageNesting);
        // Without mayContinue the text cannot be passed on and the user is put back in the field.
        // Otherwise the user chooses, and only the first button, answer 1, goes on to store it.
        if (!mayContinue) {
            WarningBox(message);
            return stay();
        }
        if (PMessageBoxQuestion(message, kContinueButtons, 2, 2) != 1)
            return stay();
    }

    // An integer beyond the range the file stores is never stored.
    const bool stored = CheckIntegerRange(id, text) && m_pSchedule->SetFieldText(id, text, changed ? 1 : 0);
    if (!stored) {
        const CIDOTabEntry* entry = m_pSchedule->FindFieldEntry(id);
        const int kind = entry ? entry->kind & FIELD_KIND_MASK : 0;
        CString refusal;
        // Number and date fields get a message of their own; the date message is left out while
        // another message is open. For other kinds the refused text is dropped without a word.
        if (IsNumberKind(kind))
            refusal = "Felaktigt tal.";
        else if (kind == KIND_DATE && ctx.messageNesting == 0)
            refusal = "Felaktigt datum.\n\nAnge datum i formatet År-Månad-Dag.";
        if (!refusal.IsEmpty()) {
            CNestingGuard nesting(ctx.messageNesting);
            // With ask the user may return to the field and correct the text. Without it there is
            // just a warning, and the edit is left in either case.
            if (ask) {
                if (PMessageBoxQuestion(refusal, kContinueButtons, 2, 2) != 1)
                    return stay();
            } else {
                WarningBox(refusal);
            }
        }
    }
    // The field keeps its old value when the text was refused: there is no change to pass on.
    if (changed && stored)
        OnFieldEdited(id);
    // The edit gives up the field before the view places it again. A view without a window has
    // nothing to place.
    edit.Park();
    if (view->m_hWnd)
        view->SendMessage(WM_BLK_PLACEEDIT);
    ctx.helpContextId = -1;
    return true;
}

void CBlkDocument::Recalculate(int fieldId)
{
    // Callers make sure that there is a schedule. It is marked as modified and told of the field
    // before the calculation runs, so the calculation meets the new state.
    m_pSchedule->SetModified();
    m_pSchedule->OnFieldChanged(fieldId);
    const CIDOTabEntry* entry = m_pSchedule->FindFieldEntry(fieldId);
    CScheduleWindowContext& ctx = GetScheduleWindowContext();
    bool& propagation = GetScheduleContext().changePropagation;
    // The former value is restored afterwards, so a calculation started from within another one
    // does not switch propagation off for the outer one.
    const bool savedPropagation = propagation;
    ctx.calculating = true;
    propagation = true;
    // A field without an entry is calculated with option -1.
    m_pSchedule->Calculate(entry ? entry->option : -1, fieldId);
    propagation = savedPropagation;
    ctx.calculating = false;
}

void CBlkDocument::OnFieldEdited(int fieldId)
{
    // suppressEdit lets a value be stored without setting off a calculation.
    if (!m_pSchedule || GetScheduleWindowContext().suppressEdit)
        return;
    Recalculate(fieldId);
}

// ---- keys -----------------------------------------------------------------------------------------

bool CBlkDocument::HandleChar(CBlkView* view, UINT ch)
{
    CBlkDescr* layout = GetLayout();
    if (!m_pSchedule || !layout)
        return false;
    // Done for every character, so that typing brings a field that was scrolled away back into
    // sight.
    EnsureFieldVisible(view);
    if (ch != '\t' && ch != '\r')
        return false;
    CPBlkEdit& edit = view->EditCell();
    const int current = view->GetCurrentField();
    const LayoutCell* cell = layout->FindCell(current);
    // In a word-wrapped cell Enter makes a new line, unless the whole text is selected; then it
    // moves on as in other cells.
    if (ch == '\r' && cell && (cell->lineFlags & CELLLINE_WRAP) && edit.m_fieldId == current) {
        int start = 0, end = 0;
        edit.GetSel(start, end);
        // The selection counts a line break as one character, the window text as two.
        CString text;
        edit.GetWindowText(text);
        int length = text.GetLength();
        // "ab", a line break and "cd" are 6 characters in the window text and count as 5 here,
        // which is where a full selection ends.
        for (int i = 0; i + 1 < text.GetLength(); ++i)
            if (text[i] == '\r' && text[i + 1] == '\n')
                --length;
        if (!(length > 0 && start == 0 && end >= length))
            return false; // a new line in the cell
    }
    // Enter on an unchanged field presses the arrow button that follows it, if there is one.
    // Changed text takes the normal way below, so that it is stored first.
    if (ch == '\r' && !(edit.m_fieldId == current && edit.IsChanged())) {
        const int next = layout->NextField(current);
        const LayoutCell* nextCell = next != current ? layout->FindCell(next) : nullptr;
        if (nextCell && nextCell->kind == CELLKIND_BUTTON) {
            CString caption;
            if (CWnd* button = view->FindChildById(next))
                button->GetWindowText(caption);
            if (caption.CompareNoCase("b_CC_ENTERARROW:") == 0) {
                m_pSchedule->OnButton(next);
                return true;
            }
        }
    }
    const bool back = GetKeyState(VK_SHIFT) < 0;
    // Direction 3 goes back and 2 forward. The target is fixed before the commit, whose
    // recalculation may alter the fields.
    const int target = layout->MoveFocus(m_pSchedule, current, back ? 3 : 2);
    // A refused text keeps the focus in place, but the key is used up all the same and must not
    // reach the edit.
    if (!CommitEdit(view, true))
        return true;
    FocusField(view, target, true);
    return true;
}

bool CBlkDocument::HandleKeyDown(CBlkView* view, UINT vk)
{
    CBlkDescr* layout = GetLayout();
    if (!m_pSchedule || !layout)
        return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int current = view->GetCurrentField();
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
        view->ScrollPages(vk == VK_PRIOR ? -1 : 1);
        // With Ctrl the page scrolls and the focus stays behind; without it the focus follows to a
        // field now in view.
        if (!ctrl)
            FocusFieldInBand(view, vk);
        return true;
    case VK_HOME:
    case VK_END:
        if (ctrl) {
            // Direction 0 is the first field and 1 the last.
            FocusField(view, layout->MoveFocus(m_pSchedule, current, vk == VK_HOME ? 0 : 1), true);
            return true;
        }
        // The field is scrolled into sight, and false then leaves the key to the edit control,
        // which moves the caret itself. The keys in the group below work the same way.
        EnsureFieldVisible(view);
        return false;
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
        EnsureFieldVisible(view);
        return false;
    case VK_UP:
    case VK_DOWN:
        if (ctrl) {
            view->ScrollLines(vk == VK_UP ? -1 : 1);
            return true;
        }
        // The plain arrows step through the focus order like Shift+Tab and Tab, not by position on
        // the page.
        FocusField(view, layout->MoveFocus(m_pSchedule, current, vk == VK_UP ? 3 : 2), true);
        return true;
    default:
        return false;
    }
}

void CBlkDocument::FocusFieldInBand(CBlkView* view, UINT key)
{
    CBlkDescr* layout = GetLayout();
    if (!layout)
        return;
    const CRect visible = view->VisibleLayoutRect();
    const int id = layout->FindFieldInBand(m_pSchedule, visible.top, visible.bottom, static_cast<int>(key));
    // Focused without scrolling, since the page has just been moved and should stay where it is.
    if (id > 0)
        FocusField(view, id, false);
}

void CBlkDocument::EnsureFieldVisible(CBlkView* view)
{
    CBlkDescr* layout = GetLayout();
    // -1 is the state before any field has been focused.
    if (!layout || view->GetCurrentField() == -1)
        return;
    const int index = layout->FindCellIndex(view->GetCurrentField());
    if (index >= 0)
        ScrollCellIntoView(view, index);
}

void CBlkDocument::ScrollCellIntoView(CBlkView* view, int cellIndex)
{
    CBlkDescr* layout = GetLayout();
    const LayoutPage* page = layout ? layout->GetPage(0) : nullptr;
    // The index applies to the first page of the layout, so it is checked against the cells of
    // that page.
    if (!page || cellIndex < 0 || cellIndex >= static_cast<int>(page->cells.size()))
        return;
    const LayoutCell& c = page->cells[static_cast<size_t>(cellIndex)];
    const CRect visible = view->VisibleLayoutRect();
    // A view not laid out yet shows nothing that scrolling could bring into sight.
    if (visible.IsRectEmpty())
        return;
    const CRect cell(c.left, c.top, c.right, c.bottom);
    // Of a word-wrapped cell, taller than a line, only the caret's neighbourhood needs to show.
    CRect wanted = cell;
    if ((c.lineFlags & CELLLINE_WRAP) != 0) {
        CPoint caret;
        // Without a caret position the whole cell has to be visible, as for cells that do not
        // wrap.
        if (view->GetEditCaret(caret))
            wanted.SetRect(caret.x - 10, caret.y - 10, caret.x + 10, caret.y + 10);
    }
    // Both corners must be inside. A point on the right or bottom edge counts as outside a
    // rectangle, hence the 1 taken off.
    if (visible.PtInRect(CPoint(wanted.left, wanted.top)) && visible.PtInRect(CPoint(wanted.right - 1, wanted.bottom - 1)))
        return;
    const int x = cell.left >= visible.left && cell.right <= visible.right ? 0 : std::max(0, cell.left - visible.Width() / 2);
    // Puts the top of the cell half a window down: top 1000 in a window 400 high scrolls to 800,
    // and top 100 is held at 0.
    const int y = std::max(0, cell.top - visible.Height() / 2);
    // The position so far is in layout units; 800 at zoom 150 is 1200 on the device.
    view->ScrollToDevice(MulDiv(x, view->GetZoom(), 100), MulDiv(y, view->GetZoom(), 100));
}

// ---- mouse ------------------------------------------------------------------------------------------

void CBlkDocument::OnLeftClick(CBlkView* view, int x, int y)
{
    CBlkDescr* layout = GetLayout();
    if (!layout)
        return;
    const int id = layout->HitTest(x, y);
    if (id == -1)
        return;
    const int state = FieldState(id);
    // Transient and hidden fields do not react, and the open edit is left alone.
    if (state == FIELD_TRANSIENT || state == FIELD_HIDDEN)
        return;
    // The clicked field gets the focus only if the old text was accepted. It was hit by the mouse,
    // so it needs no scrolling.
    if (CommitEdit(view, true))
        FocusField(view, id, false);
}

void CBlkDocument::OnRightClick(CBlkView* view, int deviceX, int deviceY, int x, int y)
{
    CBlkDescr* layout = GetLayout();
    if (!layout)
        return;
    CRButtonMenu* menu = GetRButtonMenu(view, deviceX, deviceY);
    if (!menu)
        return;
    const int id = layout->HitTest(x, y);
    // A click outside the fields skips the edit commands but still offers what the schedule itself
    // adds for id -1.
    if (id != -1) {
        const int state = FieldState(id);
        if (state == FIELD_TRANSIENT || state == FIELD_HIDDEN)
            return;
        // Comes before the menu is filled, because the edit commands act on the edit and must meet
        // the clicked field there.
        FocusField(view, id, false);
        CPBlkEdit& edit = view->EditCell();
        int start = 0, end = 0;
        edit.GetSel(start, end);
        menu->AddEditCommands(&edit, (edit.editFlags & kEditReadOnly) == 0, start != end, -1);
        if (IsInRowTable(id)) {
            menu->AddSeparator();
            menu->AddItem("&Skjut in rad ...\tCtrl+Ins", static_cast<int>(ID_BLK_INSERTROW), true, view);
            menu->AddItem("&Ta bort rad ...\tCtrl+Delete", static_cast<int>(ID_BLK_DELETEROW), true, view);
        }
    }
    // The schedule needs no test of its own: GetLayout gives a layout only when there is a
    // schedule.
    m_pSchedule->BuildContextMenu(menu, id);
    if (menu->HasItems())
        menu->TrackMenu();
}

bool CBlkDocument::UpdateCursor(POINT layoutPoint)
{
    CBlkDescr* layout = GetLayout();
    bool beam = false;
    if (layout) {
        const int id = layout->HitTest(layoutPoint.x, layoutPoint.y);
        const LayoutCell* cell = id != -1 ? layout->FindCell(id) : nullptr;
        if (cell && (cell->cellType == CELLTYPE_INPUT || cell->cellType == CELLTYPE_INPUT2)) {
            const int state = FieldState(id);
            // Read-only fields show the beam as well, as their text can still be put into the edit
            // and selected.
            beam = state == FIELD_EDITABLE || state == FIELD_READONLY;
        }
    }
    SetCursor(LoadCursor(nullptr, beam ? IDC_IBEAM : IDC_ARROW));
    return beam;
}

// ---- rows ---------------------------------------------------------------------------------------------

bool CBlkDocument::IsFieldEmpty(int fieldId)
{
    const CString text = FieldText(fieldId, 50);
    // Empty text, "#" and zero all count as empty. With a decimal comma that includes "0,00",
    // while "0,05" is a value.
    if (text.IsEmpty() || text == "#" || text == "0")
        return true;
    if (text.GetLength() < 2 || text[0] != '0' || text[1] != GetDecimalSeparator())
        return false;
    for (int i = 2; i < text.GetLength(); ++i)
        if (text[i] != '0')
            return false;
    return true;
}

bool CBlkDocument::IsInRowTable(int fieldId)
{
    if (!m_pSchedule)
        return false;
    const BlkGridDescriptor* tables = m_pSchedule->GetGridDescriptor();
    const int capacity = std::max(1, m_pSchedule->GetDocumentExtent());
    // One element more than the capacity, all 0 at first, so that the ids are always followed by
    // an end mark.
    std::vector<int> ids(static_cast<size_t>(capacity) + 1);
    for (const BlkGridDescriptor* t = tables; t && t->firstId != 0; ++t)
        if (m_pSchedule->CollectFieldIds(t->firstId, t->lastId, ids.data(), capacity, fieldId) >= 0)
            return true;
    return false;
}

void CBlkDocument::InsertOrDeleteRow(CBlkView* view, int currentId, bool deleteRow)
{
    if (!m_pSchedule || !m_pSchedule->GetGridDescriptor() || !m_pSchedule->CanModify(currentId, 0)) {
        ScheduleBeep();
        return;
    }
    if (!deleteRow) {
        // Typed text is stored first, so that the move below carries it along. The field is then
        // opened again.
        CommitEdit(view, false);
        FocusField(view, currentId, false);
    }
    auto copy = [&](int from, int to) {
        // Copies the value as text without calculating; the calculation follows once, when the
        // rows are in place.
        m_pSchedule->SetFieldText(to, FieldText(from, kValueBuffer), 1);
        UpdateFieldInViews(to);
    };
    auto clear = [&](int id) {
        m_pSchedule->SetFieldText(id, "", 1);
        UpdateFieldInViews(id);
    };
    // A new page may be added once per attempt; the schedule limits the pages.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const BlkGridDescriptor* table = nullptr;
        const int capacity = std::max(1, m_pSchedule->GetDocumentExtent());
        std::vector<int> ids(static_cast<size_t>(capacity) + 1);
        int position = -1;
        for (const BlkGridDescriptor* t = m_pSchedule->GetGridDescriptor(); t && t->firstId != 0; ++t) {
            position = m_pSchedule->CollectFieldIds(t->firstId, t->lastId, ids.data(), capacity, currentId);
            if (position >= 0) {
                table = t;
                break;
            }
        }
        if (!table || table->columnsPerRow <= 0) {
            ScheduleBeep();
            return;
        }
        const int columns = table->columnsPerRow;
        int count = 0;
        // The first 0 ends the ids, so count is the number of fields in the table.
        while (count < capacity && ids[static_cast<size_t>(count)] != 0)
            ++count;
        // With 3 columns, position 7 lies in row 2, and 12 fields make row 3 the last one. Rows
        // count from 0.
        const int row = position / columns;
        const int last = count / columns - 1;
        auto at = [&](int r, int c) { return ids[static_cast<size_t>(r * columns + c)]; };
        if (!deleteRow) {
            // Inserting pushes the last row out of the table, so it must be empty. If it is not,
            // the schedule is asked to make room.
            bool lastEmpty = true;
            for (int c = 0; c < columns && lastEmpty; ++c)
                lastEmpty = IsFieldEmpty(at(last, c));
            if (!lastEmpty) {
                if (!m_pSchedule->OnLastRowFilled()) {
                    ScheduleBeep();
                    return;
                }
                // The table may have grown, so its extent, its ids and the position of the field
                // are all worked out again.
                continue;
            }
            // Runs from the bottom up, so that each row is read before it is overwritten.
            // Inserting at row 1 of 0 to 3 copies 2 to 3 and 1 to 2, and then clears 1.
            for (int r = last; r > row; --r)
                for (int c = 0; c < columns; ++c)
                    copy(at(r - 1, c), at(r, c));
            for (int c = 0; c < columns; ++c)
                clear(at(row, c));
        } else {
            // Runs from the top down for the same reason: deleting row 1 of 0 to 3 copies 2 to 1
            // and 3 to 2, and then clears 3.
            for (int r = row; r < last; ++r)
                for (int c = 0; c < columns; ++c)
                    copy(at(r + 1, c), at(r, c));
            for (int c = 0; c < columns; ++c)
                clear(at(last, c));
        }
        // Calculated only now, so that no sum is formed from half-moved rows; ids of 0 or less are
        // skipped.
        for (int id : table->recalcIds)
            if (id > 0)
                Recalculate(id);
        m_pSchedule->OnRowTableChanged(row, deleteRow);
        return;
    }
    ScheduleBeep();
}

// ---- pages and printing ----------------------------------------------------------------------------

bool CBlkDocument::BuildPrintLayout(CDC* printer)
{
    if (!m_pSchedule)
        return false;
    // The former print layout goes first, so m_pPrintLayout is null if loading fails below.
    ReleasePrintLayout();
    auto* layout = new CBlkDescr(1);
    layout->SetTypeIndex(m_pSchedule->GetTypeIndex());
    // A negative result means that the layout could not be loaded. Without a printer it is loaded
    // with a null device context.
    if (layout->Load(m_pSchedule->GetLayoutResourceIds(true), m_pSchedule->GetResourceSkipCodes(true, 0),
                     m_pSchedule->GetLayoutScalePercent(true), m_pSchedule->GetLayoutOffsets(true),
                     printer ? printer->GetSafeHdc() : nullptr, m_pSchedule, true) < 0) {
        delete layout;
        return false;
    }
    m_pPrintLayout = layout;
    return true;
}

void CBlkDocument::ReleasePrintLayout()
{
    if (!m_pPrintLayout)
        return;
    // The layout lets go of its resources before the object itself is deleted.
    m_pPrintLayout->Release();
    delete m_pPrintLayout;
    m_pPrintLayout = nullptr;
}

int CBlkDocument::GetPageCount() const
{
    CBlkDescr* layout = GetLayout();
    // Counts the pages of the screen layout, not those of a print layout.
    return layout ? layout->GetPageCount() : 0;
}

int CBlkDocument::GetCurrentPage() const
{
    CBlkView* view = GetFirstBlkView();
    if (!view)
        return -1;
    CBlkDescr* layout = GetLayout();
    const LayoutCell* field = layout ? layout->FindCell(view->GetCurrentField()) : nullptr;
    const LayoutPage* page = layout ? layout->GetPage(0) : nullptr;
    // -1 stands for no view; without a known current field the first page is assumed.
    if (!field || !page)
        return 1;
    int n = 1;
    // Each page break at or above the field adds one: with breaks at 1000 and 2000, a field at
    // 1500 is on page 2.
    for (const LayoutCell& c : page->cells)
        if (c.kind == CELLKIND_PAGEBREAK && c.top - 1 <= field->top)
            ++n;
    return n;
}

void CBlkDocument::SetTitleFromSchedule(CBlkData* schedule)
{
    if (!schedule)
        return;
    CString title = schedule->GetTitleText();
    // An account-detail schedule keeps its own title in its title field.
    if (const auto* detail = dynamic_cast<const CBlkData2*>(schedule); title.IsEmpty() && detail)
        title = detail->GetTitleText();
    // The title of the schedule type is the last resort, used when the schedule has no title of
    // its own.
    if (title.IsEmpty())
        title = schedule->GetTypeTitle();
    SetTitle(title);
    for (CView* view : GetViews())
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CBlkDocument::OnCloseDocument()
{
    // The framework's close may delete this document: what is needed afterwards is taken now.
    CBlkData* schedule = m_pSchedule;
    CBlkDescr* print = m_pPrintLayout;
    CScheduleDocument* self = this;
    // Both pointers are cleared before the close. The destructor then finds no print layout to
    // free, and calls that arrive from closing views meet a document without a schedule and store
    // nothing.
    m_pPrintLayout = nullptr;
    m_pSchedule = nullptr;
    CDocument::OnCloseDocument();
    if (schedule) {
        // self is only compared, never followed, as the document may be gone. A schedule that has
        // meanwhile been given another document keeps it.
        if (schedule->GetDocument() == self)
            schedule->SetDocument(nullptr);
        // The schedule lives on after its window. Its layout is released but not deleted, unlike
        // the print layout, which belonged to the document.
        if (CBlkDescr* layout = schedule->GetLayout())
            layout->Release();
    }
    if (print) {
        print->Release();
        delete print;
    }
}
