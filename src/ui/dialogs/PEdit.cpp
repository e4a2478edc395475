/*
 * Implements an edit control whose accepted characters, validity test, alignment and stepping
 * follow from a type number held in its flag word. Cut, paste, undo, typed changes and steps first
 * ask the parent window through QueryChange, and an answer of zero refuses them. A change made in
 * the window comes back as EN_CHANGE to OnControlCommand, which stores the text in the connector,
 * tells the parent and sets changeState; settingText suppresses this while the class itself
 * rewrites the window. Types 8 to 14 drop their thousands separators while the field has focus.
 * Attaching must come before setting flags, since SetEditFlags does nothing without a window.
 */
#include "ui/dialogs/PEdit.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"
#include "print/ClipboardText.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/Date.h"
#include "values/Num.h"

#include <cstdlib>

namespace {

constexpr UINT kEmScrollCaret = 0x00B7;
constexpr UINT kVkF4 = VK_F1 + 3;

bool CtrlHeld()
{
    // The high bit of the state means the key is down, and it makes the SHORT negative.
    return GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNumberType(int type)
{
    // Types 16 and 17 also take digits but are absent here, because IsValidOrgNoForm tests them by
    // another pattern.
    return type == 2 || type == 3 || type == 4 || (type >= 8 && type <= 14) || type == 19;
}

bool HasDecimals(int type)
{
    // A subset of the number types: 2, 4 and 8 are left out and hold whole numbers.
    return type == 3 || (type >= 9 && type <= 14) || type == 19;
}

bool StripsSeparators(int type)
{
    return type >= 8 && type <= 14;
}

CString WithoutThousands(const CString& text)
{
    // Removes the separator wherever it stands and does not check the grouping, so with a space as
    // separator both "1 234" and "12 34" give "1234".
    char sep = GetThousandsSeparator();
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != sep)
            out += text[i];
    return out;
}

// Ctrl with a letter arrives as the letter or as its control code; both mean the command.
UINT ControlCode(UINT ch)
{
    switch (ch)
    {
    // A control code is the letter's place in the alphabet: C is 3, V is 22, X is 24 and Z is 26.
    case 'C':
    case 'c': return 3;
    case 'V':
    case 'v': return 22;
    case 'X':
    case 'x': return 24;
    case 'Z':
    case 'z': return 26;
    default: return ch;
    }
}

// The key classes: 0 ignored, 1 a change by a key (Delete, Shift+Insert), 2 a change by a
// character, 3 copy.
int CharClass(UINT ch, bool ctrl, bool canUndo)
{
    // Other characters fall through to the tests below even with Ctrl down. That keeps characters
    // typed with AltGr working, since Windows reports AltGr as Ctrl plus Alt.
    if (ctrl)
    {
        UINT c = ControlCode(ch);
        if (c == 3)
            return 3;
        if (c == 22 || c == 24)
            return 2;
        if (c == 26)
            return canUndo ? 2 : 0;
    }
    // The three characters may also arrive sign-extended.
    if (ch == 0xFFFFFFA4u || ch == 0xFFFFFFA7u || ch == 0xFFFFFFB6u)
        return 2;
    // Tab (9) and Escape (27) match nothing here and get 0, so OnChar drops them without asking
    // the parent.
    if (ch == 8 || ch == 10 || ch == 13 || (ch >= 32 && ch <= 255))
        return 2;
    return 0;
}

// Up, Down and F4 count as changes only when the control reacts to them itself. Otherwise they get
// 0, and OnKeyDown passes them on without a question to the parent.
int KeyClass(UINT vk, bool ownsUpDown)
{
    if (vk == VK_UP || vk == VK_DOWN || vk == kVkF4)
        return ownsUpDown ? 1 : 0;
    if (vk == VK_INSERT)
        return GetKeyState(static_cast<int>(VK_SHIFT)) < 0 ? 1 : 0;
    if (vk == VK_DELETE)
        return 1;
    return 0;
}

// Optional "+" (with 0x80), optional "-" (without 0x40), digits, then for the decimal types an
// optional decimal separator followed by digits.
bool IsValidNumber(WORD flags, const CString& text, bool decimals)
{
    // No digit is required, so an empty text or a lone permitted sign is valid and a half-typed
    // number is not reported as an error. The final comparison rejects leftovers: "12a" stops at i
    // = 2 while n is 3.
    int i = 0;
    int n = text.GetLength();
    if (i < n && text[i] == '+' && (flags & kEditLeadingPlus))
        ++i;
    if (i < n && text[i] == '-' && !(flags & kEditNoMinus))
        ++i;
    while (i < n && IsDigit(text[i]))
        ++i;
    if (decimals && i < n && text[i] == GetDecimalSeparator())
    {
        ++i;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    return i == n;
}

// Ten digits with at most one "-" or "+" right after the sixth, or twelve digits beginning
// with 19 or 20 with at most one "-" or "+" right after the eighth.
bool IsValidOrgNoForm(const CString& text)
{
    int n = text.GetLength();
    // The mark is accepted only at the moment when exactly markAfter digits have been read. With
    // (10, 6), "123456-7890" passes, while "1234-567890" fails because d is 4 at the hyphen. An
    // empty text fails on the digit count.
    auto check = [&](int digits, int markAfter) {
        int d = 0;
        bool mark = false;
        for (int i = 0; i < n; ++i)
        {
            char c = text[i];
            if (IsDigit(c))
                ++d;
            else if ((c == '-' || c == '+') && !mark && d == markAfter)
                mark = true;
            else
                return false;
        }
        return d == digits;
    };
    if (check(10, 6))
        return true;
    return n >= 2 && ((text[0] == '1' && text[1] == '9') || (text[0] == '2' && text[1] == '0')) && check(12, 8);
}

// The integer at the start of a text (optional sign, digits), for the steps.
bool ParseLeadingInteger(const CString& text, long long& value)
{
    // A text without digits gives 0 and true, and reading stops at the first other character, so
    // "12,5" gives 12. On false the caller's value is left untouched.
    int i = 0;
    int n = text.GetLength();
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long v = 0;
    for (; i < n && IsDigit(text[i]); ++i)
    {
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps v far below the range of long long, however many digits
        // follow, and lets the result fit an int with either sign.
        if (v > 0x7FFFFFFFLL)
            return false;
    }
    value = negative ? -v : v;
    return true;
}

// The normal text of a date, or false when the text does not read as one.
// Year, month and day separated by "-" or "/", each part of one or more digits.
bool ParseDateParts(const CString& text, CPDate& date)
{
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    // Each part holds at most four digits, and a separator counts only after at least one digit.
    // "24/3/7" gives parts 24, 3, 7 with digit counts 2, 1, 1; "2024--7" fails at the second
    // hyphen.
    for (int i = 0; i < text.GetLength(); ++i)
    {
        char c = text[i];
        if (IsDigit(c) && digits[k] < 4)
        {
            parts[k] = parts[k] * 10 + (c - '0');
            ++digits[k];
        }
        else if ((c == '-' || c == '/') && k < 2 && digits[k] > 0)
            ++k;
        else
            return false;
    }
    if (k != 2 || digits[2] == 0 || digits[1] > 2 || digits[2] > 2 || (digits[0] != 4 && digits[0] != 2))
        return false;
    int year = parts[0];
    // CPDate chooses the century of a two-digit year: "05" is parsed as "05-01-01" and the year of
    // the result is used. The %02d restores the leading zero that was lost when the digits became
    // a number.
    if (digits[0] == 2)
    {
        CString yy;
        yy.Format("%02d-01-01", year);
        CPDate probe;
        if (!probe.ParseText(yy.GetString(), yy.GetLength()) || !probe.HoldsValue())
            return false;
        year = probe.GetYear();
    }
    return date.SetDate(year, parts[1], parts[2]) && date.HoldsValue();
}

bool ParseDateText(const CString& text, CPDate& date)
{
    if (text.IsEmpty())
        return false;
    // The parser of CPDate goes first, and the looser split into parts is tried when it fails or
    // yields no value. The split works in a separate object, so date receives its result only
    // after it has been accepted.
    if (date.ParseText(text.GetString(), text.GetLength()) && date.HoldsValue())
        return true;
    CPDate parts;
    if (!ParseDateParts(text, parts))
        return false;
    date = parts;
    return true;
}

bool NormalDateText(const CString& text, CString& normal)
{
    CPDate date;
    if (!ParseDateText(text, date))
        return false;
    // OnStep writes dates with the same format arguments, so leaving the field does not rewrite a
    // date that was just stepped.
    normal = date.FormatDate(2, '-');
    return true;
}

} // namespace

// ---- Settings ---------------------------------------------------------------------------------

void SetEditSelectAllOnFocus(int singleLine, int multiLine)
{
    DialogLibrary().editSelectAllSingle = singleLine;
    DialogLibrary().editSelectAllMulti = multiLine;
}

void SetEditCustomBackground(bool on, COLORREF colour)
{
    // These values are shared by all edits and merely stored here. OnGetColor reads them when it
    // is asked for the background, and nothing at this point repaints open fields.
    DialogLibrary().editCustomBackground = on;
    DialogLibrary().editCustomColour = colour;
}

// ---- The type table ---------------------------------------------------------------------------

bool IsRightAlignedEditType(int type)
{
    return IsNumberType(type);
}

// Judges a character mostly by itself, not by its position: "1-2" can be typed into a number field
// and is reported only by EditTextValidity. The order of the tests matters, because Tab and copy
// must pass before the read-only test, and Backspace and the other clipboard keys before the type
// is looked at.
bool IsCharAllowedForEditType(bool canUndo, WORD flags, const CString& text, UINT ch)
{
    bool ctrl = CtrlHeld();
    if (ctrl)
        ch = ControlCode(ch);
    if (ch == 9 || (ch == 3 && ctrl))
        return true;
    if (flags & kEditReadOnly)
        return false;
    if (ch == 8)
        return true;
    if (ctrl && (ch == 22 || ch == 24 || (ch == 26 && canUndo)))
        return true;
    int type = flags & kEditTypeMask;
    char c = static_cast<char>(ch);
    // The range test is needed because the cast keeps just the low byte: 0x130 would become 0x30,
    // the digit 0.
    bool digit = ch <= 255 && IsDigit(c);
    switch (type)
    {
    case 1: return true;
    case 2:
    case 4:
    case 8:
    case 3:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 19:
        if (digit)
            return true;
        if (ch == '-')
            return !(flags & kEditNoMinus);
        if (ch == '+')
            return (flags & kEditLeadingPlus) != 0;
        if (HasDecimals(type) && c == GetDecimalSeparator() && ch <= 255)
            return true;
        return type == 19 && ch == ':';
    case 6: return digit || ch == '-' || ch == '/';
    case 7: return digit || ch == '-' || ch == '/' || ch == '.' || ch == ':' || ch == ',';
    // One hyphen and one plus are each let through without regard to place; IsValidOrgNoForm
    // decides later whether the whole text fits.
    case 16:
    case 17:
        if (digit)
            return true;
        if (ch == '-')
            return text.Find('-') < 0;
        if (ch == '+')
            return text.Find('+') < 0;
        return false;
    default: return false;
    }
}

// Number types and types 16 and 17 are tested; the rest, dates included, count as valid. For types
// 8 to 14 the separators are removed first, because the text shown without focus may contain them.
LRESULT EditTextValidity(WORD flags, const CString& text)
{
    int type = flags & kEditTypeMask;
    bool valid = true;
    if (IsNumberType(type))
        valid = IsValidNumber(flags, StripsSeparators(type) ? WithoutThousands(text) : text, HasDecimals(type));
    else if (type == 16 || type == 17)
        valid = IsValidOrgNoForm(text);
    return valid ? CPM_VALID : CPM_INVALID;
}

// ---- CPEdit -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
    ON_MESSAGE(WM_MOVE, OnMove)
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
    ON_MESSAGE(CPM_GETCOLOR, OnGetColor)
    ON_MESSAGE(CPM_ISVALID, OnIsValid)
    ON_MESSAGE(CPM_STEP, OnStep)
    ON_MESSAGE(CPM_GETENTERTARGET, OnGetEnterTarget)
    ON_MESSAGE(CPM_ISLOCKED, OnIsLocked)
    ON_MESSAGE(CPM_EDITQUERY2F, OnQuery2F)
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenu)
    ON_MESSAGE(CPM_GETTOOLTIP, OnGetToolTip)
    ON_MESSAGE(EM_SETMODIFY, OnSetModify)
    ON_MESSAGE(WM_QUERYCORNERMARKS, OnQueryCornerMarks)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
END_MESSAGE_MAP()

CPEdit::CPEdit() = default;

CPEdit::~CPEdit()
{
    ReleaseConnector();
}

bool CPEdit::IsMultiLine() const
{
    // When Enter moves on to the next field, the multi-line style alone is not enough: the edit
    // counts as multi-line only if it also wants Enter for its own text.
    DWORD style = GetStyle();
    return IsEnterMovesOn() ? (style & ES_WANTRETURN) != 0 : (style & ES_MULTILINE) != 0;
}

bool CPEdit::SelectAllOnFocus() const
{
    return (IsMultiLine() ? DialogLibrary().editSelectAllMulti : DialogLibrary().editSelectAllSingle) != 0;
}

CString CPEdit::GetText()
{
    // Refreshes the member from the window first. Without a window the member stands alone,
    // holding the last text set or the one saved by OnDestroy.
    if (m_hWnd)
        GetWindowText(text);
    return text;
}

void CPEdit::SetText(const CString& newText)
{
    text = newText;
    // Clears the lowest bit and keeps the others, so a changeState of 7 becomes 6.
    changeState &= ~1;
    RefreshText();
}

void CPEdit::RefreshText()
{
    // A text set before attaching stays in the member, and AfterAttach calls this method again to
    // show it.
    if (!m_hWnd)
        return;
    // SetWindowText can raise EN_CHANGE before it returns. Without the flag, OnControlCommand
    // would store the text back into the connector and report a user change to the parent.
    settingText = 1;
    SetWindowText(GetFocus() == this ? GetEditForm() : text);
    settingText = 0;
}

void CPEdit::ReplaceWindowText(const CString& newText)
{
    // The member text is not updated here; FinishStep reads it back from the window afterwards.
    settingText = 1;
    SetWindowText(newText);
    settingText = 0;
}

CString CPEdit::GetEditForm() const
{
    return StripsSeparators(GetType()) ? WithoutThousands(text) : text;
}

// Separators are removed for any type and a fraction is cut off. An empty text, or a number above
// 0x7FFFFFFF, leaves the initial 0.
int CPEdit::GetInteger()
{
    long long v = 0;
    ParseLeadingInteger(WithoutThousands(GetText()), v);
    return static_cast<int>(v);
}

bool CPEdit::IsTextEmpty()
{
    return GetText().IsEmpty();
}

bool CPEdit::IsRightAligned() const
{
    // An alignment of -1 follows the type and 2 forces right alignment; other values keep even
    // number types from being right aligned.
    return alignment == 2 || (alignment == -1 && IsRightAlignedEditType(GetType()));
}

void CPEdit::ApplyAlignment(bool focused)
{
    if (!m_hWnd)
        return;
    // A field with focus is edited left aligned, so OnSetFocus and OnKillFocus call this with
    // opposite arguments. The styles exclude each other, so the old one is removed in the same
    // call.
    if (IsRightAligned() && !focused)
        ModifyStyle(ES_CENTER, ES_RIGHT);
    else
        ModifyStyle(ES_RIGHT | ES_CENTER, 0);
}

// Asks the parent whether the text may change, with the control id in the low word and the kind in
// the high word. Without a parent the answer stays 0, which refuses the change.
LRESULT CPEdit::QueryChange(int kind)
{
    int start = 0, end = 0;
    GetSel(start, end);
    HWND self = m_hWnd;
    LRESULT answer = 0;
    if (CWnd* parent = GetParent())
        answer = parent->SendMessage(CPM_QUERYCHANGE, MAKEWPARAM(static_cast<unsigned>(m_id), static_cast<unsigned>(kind)),
                                     reinterpret_cast<LPARAM>(self));
    // The parent's handler may move the selection or even destroy the control. The test uses the
    // local copy of the handle, because with autoDelete the object itself may be gone.
    if (::IsWindow(self))
    {
        SetSel(start, end);
        SendMessage(kEmScrollCaret);
    }
    return answer;
}

void CPEdit::AfterAttach(WORD flags)
{
    // The flags come first, because both the alignment and the form of the text depend on the
    // type.
    SetEditFlags(flags);
    SetEditInputFiltered(m_hWnd, true);
    ApplyAlignment(GetFocus() == this);
    RefreshText();
}

int CPEdit::Attach(CWnd* dialog, int id, WORD flags)
{
    // An object that already has a window keeps it, so another call just renews the owner and the
    // flags.
    if (!m_hWnd && dialog)
        SubclassDlgItem(static_cast<UINT>(id), dialog);
    if (dynamic_cast<CPDialog*>(dialog))
        SetOwner(dialog, id);
    AfterAttach(flags);
    return 1;
}

int CPEdit::AttachWindow(HWND window, WORD flags)
{
    if (!m_hWnd && window)
        SubclassWindow(window);
    CWnd* parent = GetParent();
    if (dynamic_cast<CPDialog*>(parent))
        SetOwner(parent, GetDlgCtrlID());
    else
        m_id = GetDlgCtrlID();
    AfterAttach(flags);
    return 1;
}

WORD CPEdit::SetEditFlags(WORD flags)
{
    WORD old = editFlags;
    if (!m_hWnd)
        return old;
    // Flags without a type keep the old type, or get type 1 if there was none; the next step
    // treats the editable and read-only bits the same way, with editable as the fallback. Other
    // bits are not carried over: passing 0 to a read-only field of type 6 keeps both of these but
    // clears kEditNoMinus.
    if (!(flags & kEditTypeMask))
        flags = static_cast<WORD>(flags | ((old & kEditTypeMask) ? (old & kEditTypeMask) : 1));
    if (!(flags & (kEditEditable | kEditReadOnly)))
        flags = static_cast<WORD>(flags | ((old & (kEditEditable | kEditReadOnly)) ? (old & (kEditEditable | kEditReadOnly)) : kEditEditable));
    editFlags = flags;
    if (flags & kEditEditable)
        ModifyStyle(0, WS_TABSTOP);
    else
        ModifyStyle(WS_TABSTOP, 0);
    Invalidate();
    return old;
}

void CPEdit::SetReadOnly(bool readOnly)
{
    // Both bits are cleared before one is set, otherwise the old state would remain beside the new
    // one.
    SetEditFlags(static_cast<WORD>((editFlags & ~(kEditEditable | kEditReadOnly)) | (readOnly ? kEditReadOnly : kEditEditable)));
    if (companion && companion->m_hWnd)
    {
        // Asks for the actual state instead of using the argument, since SetEditFlags changes
        // nothing without a window.
        companion->EnableWindow(!IsReadOnly());
        companion->Invalidate();
    }
}

void CPEdit::SetTextAndSelect(const CString& newText)
{
    SetText(newText);
    // Replacing the window text loses the selection, so it is made again for a field that has
    // focus.
    if (GetFocus() == this && IsEnterMovesOn())
        SelectEditTextOnFocus(this);
}

void CPEdit::LoadFromConnector()
{
    SetText(GetConnectorText(editFlags));
    if (m_hWnd && GetFocus() == this && IsEnterMovesOn())
        SelectEditTextOnFocus(this);
}

void CPEdit::StoreToConnector()
{
    if (m_hWnd)
        GetWindowText(text);
    if (m_pConnector)
        m_pConnector->SetFromText(text);
}

// ---- Commands ---------------------------------------------------------------------------------

void CPEdit::OnEditCopy()
{
    SendMessage(WM_COPY);
}

void CPEdit::OnEditCut()
{
    // Menu commands arrive without passing OnChar, so the checks are repeated here; with Ctrl+X
    // the parent is therefore asked twice. QueryChange restores the selection, so the cut takes
    // what the user had marked.
    if (!IsReadOnly() && QueryChange(0))
        SendMessage(WM_CUT);
    else
        NotifyParentOfControl(this, CPM_REFUSED);
}

void CPEdit::OnEditUndo()
{
    if (!IsReadOnly() && QueryChange(0))
        SendMessage(WM_UNDO);
    else
        NotifyParentOfControl(this, CPM_REFUSED);
}

void CPEdit::OnEditClear()
{
    if (!IsReadOnly() && QueryChange(0))
        SendMessage(WM_CLEAR);
    else
        NotifyParentOfControl(this, CPM_REFUSED);
}

void CPEdit::OnEditPaste()
{
    if (IsReadOnly() || !QueryChange(0))
    {
        NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    CClipboardText clipboard(this);
    CString original = clipboard.GetText();
    bool singleLine = !IsMultiLine();
    CString cleaned;
    // A tab becomes four spaces. In a single-line field each line-break character becomes one
    // space, so "a\r\nb" turns into "a", two spaces and "b".
    for (int i = 0; i < original.GetLength(); ++i)
    {
        char c = original[i];
        if (c == '\t')
            cleaned += "    ";
        else if (singleLine && (c == '\r' || c == '\n'))
            cleaned += ' ';
        else
            cleaned += c;
    }
    if (cleaned == original)
    {
        SendMessage(WM_PASTE);
        return;
    }
    // WM_PASTE reads the clipboard itself, so the cleaned text has to be there during the call.
    // SendMessage returns after the paste is done, and the original text can then be put back.
    clipboard.SetText(cleaned);
    SendMessage(WM_PASTE);
    clipboard.SetText(original);
}

// ---- Keys -------------------------------------------------------------------------------------

void CPEdit::OnChar(UINT ch, UINT, UINT)
{
    bool ctrl = CtrlHeld();
    // OnKeyDown has already acted on this Enter, and the character that follows it must not reach
    // the edit.
    if ((ch == '\r' || ch == '\n') && !IsMultiLine() && IsEnterMovesOn())
        return;
    bool canUndo = SendMessage(EM_CANUNDO) != 0;
    int cls = CharClass(ch, ctrl, canUndo);
    if (cls == 0 || cls == 1)
        return;
    // Copying changes nothing, so it skips the read-only test and the question to the parent. For
    // a change, the parent is asked before the type table, and thus also about characters that the
    // type then refuses.
    bool allowed = cls == 3 || (!IsReadOnly() && QueryChange(0) != 0);
    if (allowed)
    {
        CString current;
        GetWindowText(current);
        allowed = IsCharAllowedForEditType(canUndo, editFlags, current, ch);
    }
    if (!allowed)
    {
        // The parent hears of the rejected key first. The general refusal follows only if it
        // answers 0 and the window still exists.
        if (NotifyParentOfControlEx(CPM_REJECTEDKEY, this, static_cast<int>(ch & 0xFFFF)) == 0 && m_hWnd)
            NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    // These commands run the class's own handlers instead of the default processing, so that
    // Ctrl+V gets the same cleaning as Paste from the menu.
    if (ctrl)
    {
        switch (ControlCode(ch))
        {
        case 3: OnEditCopy(); return;
        case 22: OnEditPaste(); return;
        case 24: OnEditCut(); return;
        case 26: OnEditUndo(); return;
        default: break;
        }
    }
    HWND self = m_hWnd;
    int type = GetType();
    const bool numberDigit = (type == 16 || type == 17) && ch <= 255 && IsDigit(static_cast<char>(ch));
    // The hyphen rule reads the text with the digit in it: a key of the display would
    // otherwise reach the text only after this handler, and the hyphen would land before it.
    if (numberDigit)
        RunInputDefaultImmediately(self);
    Default();
    if (!::IsWindow(self))
        return;
    // The type is read again because handlers that ran during Default may have changed the flags.
    type = GetType();
    if (numberDigit && (type == 16 || type == 17))
    {
        CString now;
        GetWindowText(now);
        int start = 0, end = 0;
        GetSel(start, end);
        if (now.GetLength() == 6 && start == 6 && end == 6 && now.Find('-') < 0 && now.Find('+') < 0)
        {
            // The first two digits decide. "701231" gives 70 and becomes "701231-" with the caret
            // at 7. "199001" gives 19 and is left alone, since it may begin the twelve-digit form,
            // whose mark comes after the eighth digit.
            int century = (now[0] - '0') * 10 + (now[1] - '0');
            if (century < 18 || century > 20)
            {
                // settingText is not raised, so the added hyphen reaches the connector and the
                // parent through EN_CHANGE like typed text.
                SetWindowText(now + "-");
                SetSel(7, 7);
            }
        }
    }
}

void CPEdit::OnKeyDown(UINT vk, UINT, UINT)
{
    if (vk == VK_RETURN && IsEnterMovesOn() && !CtrlHeld() && !IsMultiLine())
    {
        CWnd* parent = GetParent();
        // DM_GETDEFID lies in the WM_USER range, where another window class may give the same
        // number a different meaning, so only a real dialog is asked.
        if (parent && parent->GetWindowClassName().CompareNoCase(WC_DIALOG) == 0)
        {
            LRESULT def = parent->SendMessage(DM_GETDEFID);
            if (HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID)
            {
                int id = LOWORD(static_cast<uintptr_t>(def));
                auto* dialog = dynamic_cast<CPDialog*>(parent);
                // The default id can be IDOK although the dialog has no such button; a CPDialog
                // then handles Enter itself instead of receiving a command.
                if (id == IDOK && !parent->GetDlgItem(IDOK) && dialog)
                    dialog->HandleEnter();
                else
                    parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
                return;
            }
        }
    }
    if (KeyClass(vk, ownsUpDown != 0) == 1 && (IsReadOnly() || !QueryChange(0)))
    {
        if (m_hWnd)
            NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    Default();
}

LRESULT CPEdit::OnSysKeyDown(WPARAM wParam, LPARAM)
{
    // Of the Alt combinations only Alt+Down is treated as a change; the others go on to the
    // default processing.
    if (wParam == VK_DOWN && (IsReadOnly() || !QueryChange(0)))
    {
        NotifyParentOfControl(this, CPM_REFUSED);
        return 0;
    }
    return Default();
}

// ---- Focus and mouse --------------------------------------------------------------------------

void SelectEditTextOnFocus(CPEdit* edit)
{
    if (!edit || !edit->m_hWnd)
        return;
    const CDialogLibraryContext& lib = DialogLibrary();
    // This case comes first and also covers multi-line fields: the caret goes to the end and
    // nothing is selected. A position beyond the text is taken as its end.
    if (lib.editSelectAllSingle == 0 || lib.caretToEndOnFocus)
    {
        edit->SetSel(0x7FFF, 0x7FFF);
        edit->SendMessage(kEmScrollCaret);
        return;
    }
    if (lib.editSelectAllMulti != 0 || !edit->IsMultiLine())
    {
        // Both calls select the text, but the first puts the caret at position 0, so scrolling to
        // the caret shows the beginning of a long text instead of its end.
        if (IsEnterMovesOn())
            edit->SetSel(0x7FFF, 0);
        else
            edit->SetSel(0, -1);
        edit->SendMessage(kEmScrollCaret);
        return;
    }
    // Key code 1 is the left mouse button. While it is down, the click itself places the caret and
    // must not be overridden.
    if (GetKeyState(1) >= 0)
        edit->SetSel(0x7FFF, 0x7FFF);
}

void CPEdit::OnSetFocus(CWnd*)
{
    Invalidate();
    savedSelStart = savedSelEnd = 0;
    ApplyAlignment(true);
    GetText();
    CString form = GetEditForm();
    // The forms differ when separators were removed, for example "1 234" against "1234". SetText
    // would clear a bit of changeState, so the old value is put back: gaining focus is not a
    // change. The swap comes before Default and the selection, because new window text would undo
    // the selection.
    if (form.CompareNoCase(text) != 0)
    {
        int keep = changeState;
        SetText(form);
        changeState = keep;
    }
    HWND self = m_hWnd;
    Default();
    if (::IsWindow(self))
        SelectEditTextOnFocus(this);
}

void CPEdit::OnKillFocus(CWnd*)
{
    Invalidate();
    // Saved before the date is rewritten, since replacing the text moves the selection.
    GetSel(savedSelStart, savedSelEnd);
    if (GetType() == 6)
    {
        CString now, normal;
        GetWindowText(now);
        // The rewrite comes before Default, during which EN_KILLFOCUS can reload the text from the
        // connector. EN_CHANGE has by then stored the normal form, and an already normal date
        // causes no change at all.
        if (NormalDateText(now, normal) && normal != now)
            SetWindowText(normal);
    }
    ApplyAlignment(false);
    Default();
}

void CPEdit::OnLButtonDown(UINT, CPoint)
{
    // Must be read before Default, because the click itself gives the field focus.
    bool hadFocus = GetFocus() == this;
    SetClickBoxState(1);
    HWND self = m_hWnd;
    Default();
    if (::IsWindow(self))
    {
        if (!hadFocus && SelectAllOnFocus())
        {
            if (IsEnterMovesOn())
                SetSel(0x7FFF, 0);
            else
                SetSel(0, -1);
            SendMessage(kEmScrollCaret);
            // The button press started a mouse selection. Ending it at once keeps the next small
            // mouse movement from replacing the full selection.
            SendMessage(WM_LBUTTONUP);
        }
        else if (hadFocus && GetClickBoxState() == 2)
            SendMessage(WM_LBUTTONUP);
    }
    SetClickBoxState(0);
}

LRESULT CPEdit::OnMove(WPARAM, LPARAM)
{
    LRESULT r = Default();
    // While a text area moves the controls below it, the scrollers are placed afterwards.
    if (companion && companion->m_hWnd && !DialogLibrary().textLayoutRunning)
        companion->Reposition();
    return r;
}

LRESULT CPEdit::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    // A single-line field has nothing to scroll, so the wheel goes to the parent.
    if (IsMultiLine())
        return Default();
    if (CWnd* parent = GetParent())
        return parent->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

void CPEdit::ShowContextMenu(UINT, int x, int y)
{
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu)
    {
        Default();
        return;
    }
    // Focus comes first because gaining it can change the selection, and the commands added next
    // depend on whether anything is selected.
    SetFocus();
    AddEditCommands();
    SendToAncestors(this, static_cast<WPARAM>(-1), -1);
    if (menu->HasItems())
        menu->TrackMenu();
}

void CPEdit::AddEditCommands()
{
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    menu->AddEditCommands(this, !(editFlags & kEditReadOnly), start != end, SendMessage(EM_CANUNDO) ? 1 : 0);
}

void CPEdit::OnRButtonDown(UINT flags, CPoint point)
{
    ShowContextMenu(flags, point.x, point.y);
}

void CPEdit::OnContextMenu(CWnd*, CPoint point)
{
    // The point (-1, -1) means that the menu was called from the keyboard. Mouse clicks are
    // already served by OnRButtonDown and would otherwise open a second menu.
    if (point.x == -1 && point.y == -1)
        ShowContextMenu(0, 1, 1);
}

// ---- Life -------------------------------------------------------------------------------------

void CPEdit::OnDestroy()
{
    // Last chance to read the window; GetText returns this copy afterwards.
    GetWindowText(text);
    Default();
}

void CPEdit::OnNcDestroy()
{
    OnNcDestroyCtrl();
    Default();
}

void CPEdit::PostNcDestroy()
{
    // Runs after the window is gone. No member may be touched after the delete.
    if (autoDelete)
        delete this;
}

// ---- Control messages -------------------------------------------------------------------------

LRESULT CPEdit::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    switch (HIWORD(wParam))
    {
    case EN_SETFOCUS:
        if (parent)
            parent->SendMessage(CPM_GOTFOCUS, wParam, lParam);
        break;
    case EN_KILLFOCUS:
        // Valid input is replaced by the connector's own form of it, while invalid input stays as
        // typed for the user to correct.
        if (m_pConnector && m_pConnector->IsValid())
            LoadFromConnector();
        if (parent)
        {
            parent->SendMessage(CPM_LOSTFOCUS, wParam, lParam);
            parent->SendMessage(CPM_EDITDONE, wParam, lParam);
        }
        break;
    case EN_CHANGE:
        if (!settingText)
        {
            // The connector is updated before the parent is told, so a handler that reads it finds
            // the new value. changeState is set last and ends as 7 even if that handler calls
            // SetText.
            StoreToConnector();
            if (parent)
                parent->SendMessage(CPM_CHANGED, wParam, lParam);
            changeState = 7;
        }
        break;
    default: break;
    }
    return 1;
}

LRESULT CPEdit::OnGetColor(WPARAM, LPARAM lParam)
{
    switch (lParam)
    {
    case 0:
        // Read-only gives class 2 just to a field without a class of its own, whereas a disabled
        // window gets 2 whatever its class.
        if (colourClass == 0 && (IsReadOnly() || (editFlags & kEditReadOnlyLook)))
            return 2;
        return IsWindowEnabled() ? colourClass : 2;
    case 1: return static_cast<LRESULT>(GetColorTable().GetColor(8));
    case 2:
        // The highlight goes before the custom background, and applies only while table colour 8
        // is black.
        if (colourClass == 99 && (editFlags & kEditHighlight) && GetColorTable().GetColor(8) == RGB(0, 0, 0))
            return static_cast<LRESULT>(GetColorTable().GetColor(1001));
        if (DialogLibrary().editCustomBackground)
            return static_cast<LRESULT>(DialogLibrary().editCustomColour);
        return static_cast<LRESULT>(GetColorTable().GetColor(5));
    default: return 0;
    }
}

LRESULT CPEdit::OnIsValid(WPARAM, LPARAM)
{
    CString now;
    GetWindowText(now);
    return EditTextValidity(editFlags, now);
}

void CPEdit::FinishStep(WPARAM wParam, LPARAM lParam)
{
    // ReplaceWindowText kept EN_CHANGE silent, so the change is reported here. The parent comes
    // first, so if its handler alters the window text, the altered text is what gets stored.
    if (CWnd* parent = GetParent())
        parent->SendMessage(CPM_CHANGED, wParam, lParam);
    GetWindowText(text);
    changeState = 7;
    StoreToConnector();
}

LRESULT CPEdit::OnStep(WPARAM wParam, LPARAM lParam)
{
    if (IsReadOnly() || !QueryChange(0))
    {
        NotifyParentOfControl(this, CPM_REFUSED);
        return 1;
    }
    // The cast restores the sign: a high word of 0xFFFF is a step of -1.
    int step = static_cast<int16_t>(HIWORD(wParam));
    int type = GetType();
    CString now;
    GetWindowText(now);
    bool integerStep = type == 1 || IsNumberType(type);
    // Type 1 holds free text, so it steps only when its start is a whole number or the field is
    // empty. "abc" and a lone "-" are left alone, and an empty field counts as 0.
    if (type == 1)
    {
        CString head = now.Left(30);
        int i = head.GetLength() > 0 && head[0] == '-' ? 1 : 0;
        bool digits = true;
        for (; i < head.GetLength(); ++i)
            digits = digits && IsDigit(head[i]);
        if (!head.IsEmpty() && (!digits || head == "-"))
            integerStep = false;
    }
    if (integerStep && step != 0)
    {
        long long value = 0;
        // The fraction is not kept: with a decimal comma, "12,5" stepped by 1 becomes "13".
        ParseLeadingInteger(WithoutThousands(now), value);
        value += step;
        // A field that refuses negative values is never stepped below zero.
        bool allowed = value >= 0 || !(editFlags & kEditNoMinus);
        if (allowed && value >= -0x7FFFFFFFLL && value <= 0x7FFFFFFFLL)
        {
            CString digits;
            digits.Format("%lld", value);
            // The length limit of an edit restrains typing but not SetWindowText, so it is checked
            // by hand: with a limit of 2, stepping 99 up to 100 writes nothing.
            LRESULT limit = SendMessage(EM_GETLIMITTEXT);
            if (limit <= 0 || digits.GetLength() <= limit)
            {
                ReplaceWindowText(digits);
                FinishStep(wParam, lParam);
            }
        }
    }
    else if (type == 6 && step != 0)
    {
        CPDate date;
        // Counting in Julian days carries over month ends, so one day after 31 January is 1
        // February. An empty or unreadable text becomes today's date, whatever the step.
        if (ParseDateText(now, date))
            date.SetJulianDay(date.GetJulianDay() + step);
        else
            date.SetToday();
        ReplaceWindowText(date.FormatDate(2, '-'));
        FinishStep(wParam, lParam);
    }
    // The field is painted before the parent handles the end of the step. CPM_EDITDONE is sent
    // even when the value did not change.
    UpdateWindow();
    if (CWnd* parent = GetParent())
        parent->SendMessage(CPM_EDITDONE, wParam, lParam);
    return 0;
}

LRESULT CPEdit::OnGetEnterTarget(WPARAM, LPARAM)
{
    // A negative target applies whatever the field holds, a positive one only when it is empty: -5
    // gives 5, while 5 gives 5 for an empty field and otherwise 0.
    if (enterTarget < 0)
        return -enterTarget;
    CString now;
    GetWindowText(now);
    return now.IsEmpty() ? enterTarget : 0;
}

LRESULT CPEdit::OnIsLocked(WPARAM wParam, LPARAM)
{
    // The parent is really asked, with wParam as the kind of change; 0 means that the change is
    // allowed.
    return (!IsReadOnly() && QueryChange(static_cast<int>(wParam))) ? 0 : 1;
}

LRESULT CPEdit::OnQuery2F(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CPEdit::OnBuildMenu(WPARAM, LPARAM)
{
    AddEditCommands();
    return 0;
}

LRESULT CPEdit::OnGetToolTip(WPARAM, LPARAM lParam)
{
    return RequestToolTip(lParam);
}

LRESULT CPEdit::OnSetModify(WPARAM, LPARAM)
{
    changeState = 7;
    return 0;
}

LRESULT CPEdit::OnQueryCornerMarks(WPARAM, LPARAM)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    LRESULT marks = parent->SendMessage(CPM_GETMARKS, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    // Keeps the two lowest bits of the parent's answer, so 7 is returned as 3.
    return marks & 3;
}
