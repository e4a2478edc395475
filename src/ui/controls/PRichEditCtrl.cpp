/*
 * Shows rich text in a wxRichTextCtrl hosted inside a platform window and drives it through
 * Windows edit messages. Text comes in as RTF, becomes report markup, then styled runs that are
 * written to the control; going out, the control's paragraphs are walked and written as RTF again.
 * Keys and right clicks from wx are first sent as messages, so derived handlers can refuse them,
 * and the wx control edits only when the message reached DefWindowProc. CPRichEditCtrl adds the
 * rules for this: a shared context decides on read-only, and the parent is asked for consent
 * before a user's change. Loading text mutes the change notice and empties the undo history.
 */
#include "ui/controls/PRichEditCtrl.h"

#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WndImpl.h"
#include "platform/gui/WxText.h"
#include "print/MarkupRtf.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/RButtonMenu.h"

#include <wx/richtext/richtextctrl.h>

#include <cstdio>
#include <vector>

namespace
{
// The edit message that undoes the last change (beside WM_UNDO).
constexpr UINT EM_UNDO = 0x00C7;

// One context shared by all controls here; ResetRichEditContext assigns over it, so references
// handed out by RichEditContext stay valid and see the new values.
CRichEditContext g_richEditContext;

// The styles of a run of text.
struct RunStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool super = false;
    bool operator==(const RunStyle&) const = default;
};

struct Run
{
    RunStyle style;
    CString text;  // cp1252; a paragraph break is "\n"
};

// The runs of a report text: "@f", "@k", "@U" and "@u" switch a style on, "@n" every style off,
// "@v" with two more characters is a tab, "@@" a literal "@"; CR LF breaks the paragraph.
std::vector<Run> RunsOfMarkup(const CString& markup)
{
    // Starts with one empty plain run, so runs.back() is valid from the first character and the
    // result is never empty, even for an empty text.
    std::vector<Run> runs(1);
    // Changes the style from here on. A last run without text is restyled in place, and a new run
    // starts only when the style really differs: "@f@kab@nc" gives "ab" in bold italic and "c"
    // plain, two runs in all.
    auto restyle = [&runs](auto change) {
        RunStyle style = runs.back().style;
        change(style);
        if (runs.back().text.IsEmpty())
            runs.back().style = style;
        else if (!(style == runs.back().style))
            runs.push_back(Run{style, CString()});
    };
    const int n = markup.GetLength();
    for (int i = 0; i < n; ++i)
    {
        const char c = markup[i];
        // Only the CR of a CR LF pair is dropped; the LF that follows is added as the paragraph
        // break. A CR on its own stays in the text.
        if (c == '\r' && i + 1 < n && markup[i + 1] == '\n')
            continue;
        // A "@" as the very last character has no code after it and is kept as text.
        if (c != '@' || i + 1 >= n)
        {
            runs.back().text += c;
            continue;
        }
        const char code = markup[i + 1];
        switch (code)
        {
        case '@': runs.back().text += '@'; break;
        case 'f': restyle([](RunStyle& s) { s.bold = true; }); break;
        case 'k': restyle([](RunStyle& s) { s.italic = true; }); break;
        case 'U': restyle([](RunStyle& s) { s.underline = true; }); break;
        case 'u': restyle([](RunStyle& s) { s.super = true; }); break;
        case 'n': restyle([](RunStyle& s) { s = RunStyle(); }); break;
        case 'v':
            runs.back().text += '\t';
            // In "@v12x" with "@" at 0, this moves i to 2, the increment below to 3 and the loop's
            // own to 4, the "x". If the text ends sooner, the loop simply ends.
            i += 2;  // the two characters of the tab position
            break;
        // An unknown code is kept as written, "@" included, so no text is lost.
        default:
            runs.back().text += '@';
            runs.back().text += code;
            break;
        }
        ++i;
    }
    return runs;
}

// States each of the four styles, the switched-off ones too, so a plain run does not take over
// bold or italic from the text around it.
wxRichTextAttr AttrOfStyle(const RunStyle& style)
{
    wxRichTextAttr attr;
    attr.SetFontWeight(style.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    attr.SetFontStyle(style.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    attr.SetFontUnderlined(style.underline);
    // The effect flags tell which effects the attribute speaks about, the effects which of them
    // are on. Naming both super- and subscript with value 0 therefore switches both off.
    attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT);
    attr.SetTextEffects(style.super ? wxTEXT_ATTR_EFFECT_SUPERSCRIPT : 0);
    attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_EFFECTS);
    return attr;
}

// The reverse of AttrOfStyle. An attribute that is not present counts as off, and weights above
// bold count as bold. Subscript has no place in RunStyle and is lost here.
RunStyle StyleOfAttr(const wxRichTextAttr& attr)
{
    RunStyle style;
    style.bold = attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD;
    style.italic = attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC;
    style.underline = attr.HasFontUnderlined() && attr.GetFontUnderlined();
    style.super = attr.HasTextEffects() && (attr.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT) &&
                  (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    return style;
}

// Sets the whole mask, so an effect that is off is reported as known to be off, not as unknown.
// GetSelectionCharFormat relies on this when it compares characters.
CCharFormat FormatOfStyle(const RunStyle& style)
{
    CCharFormat format;
    format.mask = kCharMaskBold | kCharMaskItalic | kCharMaskUnderline | kCharMaskSuperSub;
    format.effects = (style.bold ? kCharEffectBold : 0) | (style.italic ? kCharEffectItalic : 0) |
                     (style.underline ? kCharEffectUnderline : 0) | (style.super ? kCharEffectSuperscript : 0);
    return format;
}

// The words that switch from one style to the next, off-words first.
void AppendStyleChange(CString& rtf, const RunStyle& from, const RunStyle& to)
{
    // Only differences are written: going from bold to bold italic adds just the italic word. The
    // space after each word ends it and is not part of the text.
    if (from.bold && !to.bold)
        rtf += "\\b0 ";
    if (from.italic && !to.italic)
        rtf += "\\i0 ";
    if (from.underline && !to.underline)
        rtf += "\\ul0 ";
    if (from.super && !to.super)
        rtf += "\\nosupersub ";
    if (!from.bold && to.bold)
        rtf += "\\b ";
    if (!from.italic && to.italic)
        rtf += "\\i ";
    if (!from.underline && to.underline)
        rtf += "\\ul ";
    if (!from.super && to.super)
        rtf += "\\super ";
}

// Escapes cp1252 text for RTF. Backslash and braces get a backslash, a tab becomes its word, and
// other characters below 0x20 are left out; paragraph breaks are written by StreamOutRtf.
void AppendRtfText(CString& rtf, const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        // Without the unsigned cast a character such as 0xE9 could be negative and miss the test
        // for 0x80; it has to come out as a hex escape with e9.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '{' || c == '}')
        {
            rtf += '\\';
            rtf += static_cast<char>(c);
        }
        else if (c == '\t')
            rtf += "\\tab ";
        else if (c >= 0x80)
        {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            rtf += hex;
        }
        else if (c >= 0x20)
            rtf += static_cast<char>(c);
    }
}

// Gives the Windows virtual key for a wx key code. Small letters are folded to capitals, since
// virtual keys for letters are the capitals, and other codes from 0x100 up give 0, meaning no key
// the handlers know.
UINT VirtualKeyOfWx(int key)
{
    switch (key)
    {
    case WXK_BACK: return VK_BACK;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return VK_DELETE;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return VK_INSERT;
    case WXK_UP: return 0x26;
    case WXK_DOWN: return 0x28;
    case WXK_F4: return 0x73;
    default: break;
    }
    if (key >= 'a' && key <= 'z')
        return static_cast<UINT>(key - 'a' + 'A');
    return key > 0 && key < 0x100 ? static_cast<UINT>(key) : 0;
}

// The high bit of the key state means the key is down now; the low bit is the toggle state and
// must not count.
bool CtrlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// The key state the handlers read, from an event that reached the wx control directly.
void NoteModifiers(const wxKeyEvent& event)
{
    SetKeyDown(VK_CONTROL, event.ControlDown());
    SetKeyDown(VK_SHIFT, event.ShiftDown());
}
bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }
}  // namespace

CRichEditContext& RichEditContext() { return g_richEditContext; }
void ResetRichEditContext() { g_richEditContext = CRichEditContext(); }

// ---- The window ---------------------------------------------------------------------------------

CRichEditCtrl::CRichEditCtrl() = default;

CRichEditCtrl::~CRichEditCtrl()
{
    // The call is qualified because the destructor must run this class's version: it removes the
    // wx control while the members its handlers use still exist.
    if (m_hWnd)
        CRichEditCtrl::DestroyWindow();
}

// The platform window is created first, as its wx window is the parent of the rich text control
// and so owns it. FALSE if either the window or its wx window is missing.
BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(kRichEditClassName, "", style | WS_CHILD, rect, parent, id))
        return FALSE;
    wxWindow* host = GetWx();
    if (!host)
        return FALSE;
    m_rich = new wxRichTextCtrl(host, wxID_ANY, wxEmptyString, wxPoint(0, 0), host->GetClientSize(),
                                wxRE_MULTILINE | wxBORDER_SUNKEN | wxWANTS_CHARS);
    m_rich->SetFont(host->GetFont());
    // The host does not resize its child by itself here, so the control is fitted to the client
    // area at each size event. m_rich is tested because the host can outlive the control.
    host->Bind(wxEVT_SIZE, [this, host](wxSizeEvent& event) {
        if (m_rich)
            m_rich->SetSize(host->GetClientSize());
        event.Skip();
    });
    m_rich->Bind(wxEVT_CHAR, &CRichEditCtrl::OnWxChar, this);
    m_rich->Bind(wxEVT_KEY_DOWN, &CRichEditCtrl::OnWxKeyDown, this);
    // The event is not skipped, so the wx control's own handling of the right button does not run;
    // what happens is up to the WM_RBUTTONDOWN handler.
    m_rich->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        SendFromWx(WM_RBUTTONDOWN, 0, MAKELPARAM(static_cast<unsigned>(event.GetX()), static_cast<unsigned>(event.GetY())));
    });
    m_rich->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        // A right click was handled at its button-down; the menu key comes without a position.
        if (event.GetPosition() == wxDefaultPosition)
            SendFromWx(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
    });
    // Focus events must be skipped, otherwise the wx control misses them and its caret handling
    // suffers.
    m_rich->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        NotifyParent(EN_SETFOCUS);
        event.Skip();
    });
    m_rich->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        NotifyParent(EN_KILLFOCUS);
        event.Skip();
    });
    // The control may go with its dialog before this object: then it is no longer used.
    m_rich->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Destroy events also travel up from child windows, so the pointer is cleared only for the
        // control itself.
        if (event.GetEventObject() == m_rich)
            m_rich = nullptr;
        event.Skip();
    });
    m_rich->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // While SetTextEx loads a text the parent hears no EN_CHANGE, so a loaded text is not
        // taken for a user's edit.
        if (!m_loading)
            NotifyParent(EN_CHANGE);
    });
    return TRUE;
}

BOOL CRichEditCtrl::DestroyWindow()
{
    // The wx control goes at once, while this object still hears its last events: its host may
    // be removed later, when this object is gone, and the control's handlers point at it.
    if (auto* rich = m_rich)
    {
        // Cleared before Destroy, so a handler that runs meanwhile finds no control, and a second
        // call goes straight to the base class.
        m_rich = nullptr;
        rich->Destroy();
    }
    return CWnd::DestroyWindow();
}

// Sends what a Windows edit control would: the control id in the low word, the notification code
// in the high word and the window in lParam. Without a window or parent nothing is sent.
void CRichEditCtrl::NotifyParent(UINT code)
{
    if (CWnd* parent = m_hWnd ? GetParent() : nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), code),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

// Sends a message for a wx event and tells whether it got as far as DefWindowProc. True means no
// handler held it back, so the caller may skip the event and let the wx control act. Both flags
// are saved and put back because a handler can run further events, whose nested calls must not
// change the outer answer.
bool CRichEditCtrl::SendFromWx(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool outerFromWx = m_fromWx;
    const bool outerReached = m_reachedDefault;
    m_fromWx = true;
    m_reachedDefault = false;
    SendMessage(message, wParam, lParam);
    const bool reached = m_reachedDefault;
    m_fromWx = outerFromWx;
    m_reachedDefault = outerReached;
    return reached;
}

// Turns a wx character event into WM_CHAR. Backspace, Return and Tab are told by key code, control
// characters 1 to 31 pass unchanged, and the rest is converted to cp1252.
void CRichEditCtrl::OnWxChar(wxKeyEvent& event)
{
    NoteModifiers(event);
    const wxChar unicode = event.GetUnicodeKey();
    UINT ch = 0;
    if (event.GetKeyCode() == WXK_BACK)
        ch = 8;
    else if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        ch = '\r';
    else if (event.GetKeyCode() == WXK_TAB)
        ch = '\t';
    else if (unicode != WXK_NONE && unicode >= 1 && unicode < 32)
        ch = static_cast<UINT>(unicode);
    else if (unicode != WXK_NONE)
    {
        const CString text = FromWx(wxString(unicode));
        // A character that does not convert to exactly one byte is dropped: the event is not
        // skipped, so the wx control does not insert it either.
        if (text.GetLength() != 1)
            return;
        ch = static_cast<unsigned char>(text[0]);
    }
    else
    {
        // Keys without a character, such as the arrows, go straight to the wx control.
        event.Skip();
        return;
    }
    if (SendFromWx(WM_CHAR, ch, 1))
        event.Skip();
}

void CRichEditCtrl::OnWxKeyDown(wxKeyEvent& event)
{
    NoteModifiers(event);
    const UINT vk = VirtualKeyOfWx(event.GetKeyCode());
    const bool clipboardKey = event.ControlDown() && (vk == 'C' || vk == 'V' || vk == 'X' || vk == 'Z');
    // Any other key is first the pre-translation's of the window and its parents, as every
    // window's key is: a page hands it to the main window's shortcuts there.
    if (vk && !clipboardKey && m_hWnd && PreTranslateInput(m_hWnd, WM_KEYDOWN, vk, 1))
        return;
    // A handler that keeps the key ends it here; as the event is not skipped, the wx control does
    // not act and no character event follows.
    if (!SendFromWx(WM_KEYDOWN, vk, 1))
        return;
    // The clipboard and undo keys go through the character handling, so that they ask first.
    if (clipboardKey)
    {
        // Makes the control character of the letter, as Windows does: C gives 3, V 22, X 24 and Z
        // 26, the codes CPRichEditCtrl::OnChar looks for. The event ends here, so the wx control
        // does not run its own shortcut as well.
        SendFromWx(WM_CHAR, vk - 'A' + 1, 1);
        return;
    }
    event.Skip();
}

// Carries out a WM_CHAR that the program sent itself. Characters from the keyboard do not come
// here, because the wx control inserts those from the skipped event.
void CRichEditCtrl::TypeChar(UINT ch)
{
    if (!m_rich || m_readOnly)
        return;
    const long at = m_rich->GetInsertionPoint();
    if (ch == 8)
    {
        // Backspace removes the selection if there is one, otherwise the character before the
        // caret: with the caret at 5 the range is 4 to 5. At position 0 nothing happens.
        if (m_rich->HasSelection())
            m_rich->DeleteSelection();
        else if (at > 0)
            m_rich->Delete(wxRichTextRange(at - 1, at));
        return;
    }
    if (m_rich->HasSelection())
        m_rich->DeleteSelection();
    if (ch == '\r' || ch == '\n')
        m_rich->Newline();
    else if (ch == '\t' || (ch >= 32 && ch <= 255))
        m_rich->WriteText(ToWx(CString(static_cast<char>(ch))));
}

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU:
        // For a message from wx this only records that it arrived; editing here too would apply
        // the key twice. A message sent by the program has no wx event behind it, so the edit is
        // done here.
        if (m_fromWx)
            m_reachedDefault = true;
        else if (message == WM_CHAR)
            TypeChar(static_cast<UINT>(wParam));
        else if (message == WM_KEYDOWN && wParam == VK_DELETE && m_rich && !m_readOnly)
        {
            const long at = m_rich->GetInsertionPoint();
            if (m_rich->HasSelection())
                m_rich->DeleteSelection();
            else if (at < m_rich->GetLastPosition())
                m_rich->Delete(wxRichTextRange(at, at + 1));
        }
        return 0;
    case WM_CUT:
        if (m_rich && !m_readOnly)
            m_rich->Cut();
        return 0;
    case WM_COPY:
        if (m_rich)
            m_rich->Copy();
        return 0;
    case WM_PASTE:
        if (m_rich && !m_readOnly)
            m_rich->Paste();
        return 0;
    case WM_CLEAR:
        if (m_rich && !m_readOnly)
            m_rich->DeleteSelection();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (m_rich && !m_readOnly && m_rich->CanUndo())
            m_rich->Undo();
        return 0;
    case EM_CANUNDO: return CanUndo() ? 1 : 0;
    case EM_SETREADONLY:
        // The state is also kept here because the program's own calls, such as Cut or WriteText,
        // are checked against it in this class; SetEditable covers the user's input in the wx
        // control.
        m_readOnly = wParam != 0;
        if (m_rich)
            m_rich->SetEditable(!m_readOnly);
        return 1;
    case EM_GETSEL:
    {
        long from = 0, to = 0;
        GetSel(from, to);
        return static_cast<LRESULT>(MAKELPARAM(static_cast<unsigned>(from), static_cast<unsigned>(to)));
    }
    case EM_SETSEL:
        SetSel(static_cast<long>(wParam), static_cast<long>(lParam));
        return 0;
    default: break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// Without a selection both values are the caret position, so start == end means a bare caret.
// Without a control both are 0.
void CRichEditCtrl::GetSel(long& start, long& end) const
{
    start = end = 0;
    if (!m_rich)
        return;
    if (m_rich->HasSelection())
        m_rich->GetSelection(&start, &end);
    else
        start = end = m_rich->GetInsertionPoint();
}

// Follows the edit control's use of -1: with 20 as the last position, (0, -1) selects 0 to 20 and
// (-1, -1) puts the caret at 20. An end past the text is cut to the last position.
void CRichEditCtrl::SetSel(long start, long end)
{
    if (!m_rich)
        return;
    const long last = m_rich->GetLastPosition();
    if (end < 0 || end > last)
        end = last;
    if (start < 0)
        start = end;
    if (start == end)
    {
        // Moving the caret takes the style of the text there: a caret that stays keeps its own.
        if (!m_rich->HasSelection() && start == m_rich->GetInsertionPoint())
            return;
        m_rich->SelectNone();
        m_rich->SetInsertionPoint(start);
    }
    else
        m_rich->SetSelection(start, end);
}

bool CRichEditCtrl::CanUndo() const { return m_rich && m_rich->CanUndo(); }

// Replaces the whole text. The RTF goes through the report markup, so only what RunsOfMarkup knows
// arrives: the four styles, tabs and paragraph breaks.
void CRichEditCtrl::SetTextEx(const char* rtf)
{
    if (!m_rich)
        return;
    m_loading = true;
    m_rich->Freeze();
    m_rich->Clear();
    m_rich->BeginSuppressUndo();
    for (const Run& run : RunsOfMarkup(RtfToMarkup(rtf)))
    {
        // A style code at the end of the markup leaves a run without text, which has nothing to
        // write.
        if (run.text.IsEmpty())
            continue;
        m_rich->BeginStyle(AttrOfStyle(run.style));
        m_rich->WriteText(ToWx(run.text));
        m_rich->EndStyle();
    }
    m_rich->EndSuppressUndo();
    // The history is emptied so that Undo cannot go back to the text before the load, and CanUndo
    // is false until the user edits.
    m_rich->GetCommandProcessor()->ClearCommands();
    m_rich->SetInsertionPoint(0);
    m_rich->Thaw();
    m_loading = false;
}

CString CRichEditCtrl::StreamOutRtf() const
{
    if (!m_rich || !m_hWnd)
        return CString();
    // The header names code page 1252 because AppendRtfText writes characters from 0x80 up as
    // bytes of that page.
    CString rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\pard\\f0 ";
    // Kept across paragraphs, since a paragraph break in RTF does not end bold or italic;
    // resetting it at each paragraph would leave old styles switched on.
    RunStyle current;
    bool firstParagraph = true;
    wxRichTextBuffer& buffer = m_rich->GetBuffer();
    for (wxRichTextObjectList::compatibility_iterator p = buffer.GetChildren().GetFirst(); p; p = p->GetNext())
    {
        auto* paragraph = wxDynamicCast(p->GetData(), wxRichTextParagraph);
        if (!paragraph)
            continue;
        // The break is written before each paragraph but the first, so none follows the last one
        // and a text does not grow by an empty paragraph each time it is saved and loaded.
        if (!firstParagraph)
            rtf += "\\par\r\n";
        firstParagraph = false;
        for (wxRichTextObjectList::compatibility_iterator c = paragraph->GetChildren().GetFirst(); c; c = c->GetNext())
        {
            auto* text = wxDynamicCast(c->GetData(), wxRichTextPlainText);
            // Objects that are not plain text, such as pictures, are left out.
            if (!text || text->GetText().empty())
                continue;
            // The run's own attributes may hold only what differs from its paragraph, so both are
            // combined before the style is read.
            const RunStyle style = StyleOfAttr(paragraph->GetCombinedAttributes(text->GetAttributes()));
            AppendStyleChange(rtf, current, style);
            current = style;
            AppendRtfText(rtf, FromWx(text->GetText()));
        }
    }
    rtf += "}";
    return rtf;
}

// Line ends come out as CR LF, so "ab", a break and "cd" give 6 characters for 5 positions;
// offsets in the result do not match those of GetSel.
CString CRichEditCtrl::GetPlainText() const
{
    if (!m_rich)
        return CString();
    CString text = FromWx(m_rich->GetValue());
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == '\n')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

// Gives the format of the selection or caret. A mask bit means the effect is the same throughout;
// a cleared bit means the selection is mixed.
CCharFormat CRichEditCtrl::GetSelectionCharFormat() const
{
    CCharFormat format;
    if (!m_rich)
        return format;
    long from = 0, to = 0;
    GetSel(from, to);
    if (from == to)
    {
        // What typing gets: the style before the caret with the caret's own style over it.
        wxRichTextAttr attr;
        const long at = m_rich->GetInsertionPoint();
        m_rich->GetStyle(at > 0 ? at - 1 : 0, attr);
        wxRichTextAttr caret = m_rich->GetDefaultStyleEx();
        // The caret's own style is set when an effect is toggled without a selection, and it must
        // win over the neighbouring text.
        if (!caret.IsDefault())
            attr.Apply(caret);
        return FormatOfStyle(StyleOfAttr(attr));
    }
    bool first = true;
    for (long pos = from; pos < to; ++pos)
    {
        wxRichTextAttr attr;
        m_rich->GetStyle(pos, attr);
        const CCharFormat here = FormatOfStyle(StyleOfAttr(attr));
        // The first character sets the reference; each later one clears the mask bits in which it
        // differs. If the first is bold and the second is not, the bold bit leaves the mask and no
        // later character brings it back.
        if (first)
            format = here;
        else
            format.mask &= ~(format.effects ^ here.effects);
        first = false;
    }
    // A mixed super- or subscript leaves the pair unknown.
    if ((format.mask & kCharMaskSuperSub) != kCharMaskSuperSub)
        format.mask &= ~kCharMaskSuperSub;
    return format;
}

// Changes only what the mask names, so making a selection bold leaves its italic parts as they
// are.
void CRichEditCtrl::SetSelectionCharFormat(const CCharFormat& format)
{
    if (!m_rich)
        return;
    wxRichTextAttr attr;
    if (format.mask & kCharMaskBold)
        attr.SetFontWeight((format.effects & kCharEffectBold) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    if (format.mask & kCharMaskItalic)
        attr.SetFontStyle((format.effects & kCharEffectItalic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    if (format.mask & kCharMaskUnderline)
        attr.SetFontUnderlined((format.effects & kCharEffectUnderline) != 0);
    if (format.mask & kCharMaskSuperSub)
    {
        // The flags collect the effects to change and the effects those to switch on: superscript
        // in the mask but not in the effects is therefore removed.
        int flags = 0;
        int effects = 0;
        if (format.mask & kCharEffectSuperscript)
        {
            flags |= wxTEXT_ATTR_EFFECT_SUPERSCRIPT;
            if (format.effects & kCharEffectSuperscript)
                effects |= wxTEXT_ATTR_EFFECT_SUPERSCRIPT;
        }
        if (format.mask & kCharEffectSubscript)
        {
            flags |= wxTEXT_ATTR_EFFECT_SUBSCRIPT;
            if (format.effects & kCharEffectSubscript)
                effects |= wxTEXT_ATTR_EFFECT_SUBSCRIPT;
        }
        attr.SetTextEffectFlags(flags);
        attr.SetTextEffects(effects);
        attr.SetFlags(attr.GetFlags() | wxTEXT_ATTR_EFFECTS);
    }
    long from = 0, to = 0;
    GetSel(from, to);
    // With a bare caret there is no text to change; the style is merged into the default style and
    // applies to what is typed next.
    if (from == to)
    {
        wxRichTextAttr caret = m_rich->GetDefaultStyleEx();
        caret.Apply(attr);
        m_rich->SetDefaultStyle(caret);
        return;
    }
    // The control's ranges here end after their last character.
    m_rich->SetStyleEx(wxRichTextRange(from, to), attr,
                       wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

// ---- The report-text control ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPRichEditCtrl, CRichEditCtrl)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenu)
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
END_MESSAGE_MAP()

CPRichEditCtrl::CPRichEditCtrl() = default;

// Reads the shared context anew and stores the result through EM_SETREADONLY. The context does not
// tell controls when it changes, so this is called again before a character, a menu or after a new
// text.
void CPRichEditCtrl::ApplyReadOnlyRule()
{
    const CRichEditContext& states = RichEditContext();
    SendMessage(EM_SETREADONLY, (!states.changesPermitted || states.changesBlocked) ? 1 : 0);
}

void CPRichEditCtrl::SetRtfText(const CString& rtf)
{
    CRichEditContext& context = RichEditContext();
    // The former value is put back rather than false, so a text set while another is being set
    // does not end the outer mark early.
    const bool outer = context.settingText;
    context.settingText = true;
    SetTextEx(rtf);
    context.settingText = outer;
    // The remembered format belonged to the old text.
    m_formatValid = false;
    ApplyReadOnlyRule();
}

CString CPRichEditCtrl::GetRtfText() const { return StreamOutRtf(); }

CString CPRichEditCtrl::GetMarkupText() const { return RtfToMarkup(GetRtfText()); }

void CPRichEditCtrl::ToggleCharEffect(DWORD mask, DWORD effect)
{
    const CRichEditContext& states = RichEditContext();
    if (!states.changesPermitted || states.changesBlocked)
        return;
    if (!m_formatValid)
    {
        m_format = GetSelectionCharFormat();
        m_formatValid = true;
    }
    // A known effect is flipped, a mixed one is switched on: a selection that is partly bold
    // becomes bold throughout, and a second toggle makes it plain.
    if ((m_format.mask & mask) == mask)
        m_format.effects ^= effect;
    else
        m_format.effects |= effect;
    // The mask is cut to the toggled effect, so the other effect bits read from the selection are
    // not written back over mixed text.
    m_format.mask = mask;
    SetSelectionCharFormat(m_format);
    m_formatValid = false;
}

// Asks the parent whether the text may be changed. No parent, or a question already open, counts
// as a refusal; the latter stops keys that arrive while the parent shows a dialog from asking
// again.
bool CPRichEditCtrl::AskConsent()
{
    if (m_asking)
        return false;
    CWnd* parent = GetParent();
    if (!parent)
        return false;
    m_asking = true;
    long start = 0, end = 0;
    GetSel(start, end);
    HWND self = m_hWnd;
    const LRESULT answer = parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(GetDlgCtrlID()),
                                               reinterpret_cast<LPARAM>(self));
    // The parent's handler may move the selection, and the edit that follows must hit what the
    // user had selected. The window itself may be gone by then, so its handle is tested first.
    if (::IsWindow(self))
        SetSel(start, end);
    m_asking = false;
    return answer != 0;
}

// A hard read-only control refuses without asking. The window is tested before the notice because
// it may have been destroyed during the question.
void CPRichEditCtrl::EditWithConsent(UINT message)
{
    if (!IsHardReadOnly() && AskConsent())
        SendMessage(message);
    else if (m_hWnd)
        NotifyParentOfControl(this, CPM_REFUSED);
}

void CPRichEditCtrl::OnEditCut() { EditWithConsent(WM_CUT); }
void CPRichEditCtrl::OnEditPaste() { EditWithConsent(WM_PASTE); }
void CPRichEditCtrl::OnEditUndo() { EditWithConsent(EM_UNDO); }
void CPRichEditCtrl::OnEditClear() { EditWithConsent(WM_CLEAR); }
// Copying changes nothing and needs no consent.
void CPRichEditCtrl::OnEditCopy() { SendMessage(WM_COPY); }

void CPRichEditCtrl::OnChar(UINT ch, UINT, UINT)
{
    ApplyReadOnlyRule();
    const bool ctrl = CtrlDown();
    const bool copy = ctrl && ch == 3;
    // Ctrl+C passes without consent, even in a read-only control; the edit type check below still
    // sees it.
    bool allowed = copy || (!IsHardReadOnly() && AskConsent());
    if (allowed)
        allowed = IsCharAllowedForEditType(CanUndo(), editFlags, GetPlainText(), ch);
    if (!allowed)
    {
        // The rejected key is offered first, and only an answer of 0 leads to the general refusal
        // notice.
        if (NotifyParentOfControlEx(CPM_REJECTEDKEY, this, static_cast<int>(ch & 0xFFFF)) == 0 && m_hWnd)
            NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    // The messages are sent directly; going through EditWithConsent would ask the parent a second
    // time.
    if (ctrl && (ch == 3 || ch == 22 || ch == 24 || ch == 26))
    {
        // The consent is given: the clipboard and undo keys act at once.
        SendMessage(ch == 3 ? WM_COPY : ch == 22 ? WM_PASTE : ch == 24 ? WM_CUT : EM_UNDO);
        return;
    }
    // Leads to DefWindowProc, which lets the wx control insert a typed character or calls TypeChar
    // for one sent by the program.
    Default();
}

void CPRichEditCtrl::OnKeyDown(UINT vk, UINT, UINT)
{
    if ((vk == VK_BACK || vk == VK_DELETE) && (IsHardReadOnly() || !AskConsent()))
    {
        // Returning without Default makes SendFromWx answer false, so the wx control never gets
        // the key.
        NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    // Delete, and Insert with Shift (a paste), are the keys that change the text by themselves.
    const bool changes = !CtrlDown() && (vk == VK_DELETE || (vk == VK_INSERT && ShiftDown()));
    if (changes && (IsHardReadOnly() || !AskConsent()))
    {
        NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    Default();
}

void CPRichEditCtrl::ShowContextMenu(int x, int y)
{
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu)
    {
        Default();
        return;
    }
    // The window takes the focus first and the wx control inside it last, as that is where the
    // keys must go.
    SetFocus();
    if (wxRichTextCtrl* rich = GetRichText())
        rich->SetFocus();
    // The control's own commands go in before the ancestors are called, and a menu that is still
    // empty afterwards is not shown.
    OnBuildMenu(0, 0);
    SendToAncestors(this, static_cast<WPARAM>(-1), -1);
    if (menu->HasItems())
        menu->TrackMenu();
}

void CPRichEditCtrl::AddEditCommands()
{
    CRButtonMenu* menu = PeekRButtonMenu();
    // Without an open menu there is nothing to fill, so a CPM_BUILDMENU that arrives at another
    // time adds nothing.
    if (!menu)
        return;
    long start = 0, end = 0;
    GetSel(start, end);
    menu->AddEditCommands(this, !IsHardReadOnly(), start != end, CanUndo() ? 1 : 0);
}

void CPRichEditCtrl::OnRButtonDown(UINT, CPoint point) { ShowContextMenu(point.x, point.y); }

void CPRichEditCtrl::OnContextMenu(CWnd*, CPoint point)
{
    // The menu key sends -1, -1, and the menu then opens near the top left corner. A real position
    // is left to the default, as the right button has already opened the menu when pressed.
    if (point.x == -1 && point.y == -1)
        ShowContextMenu(1, 1);
    else
        Default();
}

LRESULT CPRichEditCtrl::OnBuildMenu(WPARAM, LPARAM)
{
    ApplyReadOnlyRule();
    AddEditCommands();
    return 0;
}

// Translates the edit control's notification in the high word into the parent's own messages, with
// both parameters unchanged. Other codes are ignored but still answer 1; 0 means there is no
// parent.
LRESULT CPRichEditCtrl::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    switch (HIWORD(wParam))
    {
    case EN_SETFOCUS: parent->SendMessage(CPM_GOTFOCUS, wParam, lParam); break;
    // Losing the focus also ends the edit, so the parent gets both messages, the focus one first.
    case EN_KILLFOCUS:
        parent->SendMessage(CPM_LOSTFOCUS, wParam, lParam);
        parent->SendMessage(CPM_EDITDONE, wParam, lParam);
        break;
    case EN_CHANGE: parent->SendMessage(CPM_CHANGED, wParam, lParam); break;
    default: break;
    }
    return 1;
}
