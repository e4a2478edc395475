/*
 * Shows a message box request as a modal dialog and returns the number of the answer.
 * ShowMessageBox copies the request into a CPMessageBox, runs it and then gives the focus back.
 * While the dialog starts, Layout measures the labels and the text with wx and moves the
 * template's controls to fit. Only then is the box centred, since that needs its final size. The
 * text height is worked out here by breaking lines as the text control does, so the two must agree
 * on the rules.
 */
#include "ui/dialogs/PMessageBox.h"

#include "platform/gui/Controls.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/WxText.h"
#include "platform/os/TraceLog.h"
#include "print/PDrawText.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

// A label as the button shows it: '&' marks the mnemonic, "&&" is one '&'.
CString WithoutMnemonic(const CString& label)
{
    CString out;
    for (int i = 0; i < label.GetLength(); ++i)
    {
        char c = label[i];
        if (c == '&')
        {
            // "&A && B" becomes "A & B": the first '&' is dropped and the pair gives one.
            if (label[i + 1] == '&')
            {
                out += '&';
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// The lines a word wider than the line takes at the start of one, as the text control draws
// it: as many characters as fit, up to the last '/' among them when there is one (a path breaks
// between its folders). The last piece stays in current, where the next words may join it.
int LongWordLines(wxDC& dc, const CString& word, int width, CString& current)
{
    int lines = 0;
    CString rest = word;
    while (rest.GetLength() > 1 && dc.GetTextExtent(ToWx(rest)).x > width)
    {
        int n = rest.GetLength();
        // At least one character is taken each time round, so the loop ends even when the width is
        // less than one character.
        while (n > 1 && dc.GetTextExtent(ToWx(rest.Left(n))).x > width)
            --n;
        // If 7 characters of "aa/bbbb/cc" fit, the piece is cut back to "aa/" and "bbbb/cc" stays
        // in current, with 1 line counted. A '/' in first place is no break, as it would stand
        // alone on its line.
        for (int k = n; k > 1; --k)
            if (rest[k - 1] == '/')
            {
                n = k;
                break;
            }
        ++lines;
        rest = rest.Mid(n);
    }
    current = rest;
    return lines;
}

// The height of the text broken into lines at word boundaries to the width (the lines of
// the text itself are kept).
int WrappedTextHeight(wxDC& dc, const CString& text, int width)
{
    int lineHeight = dc.GetCharHeight();
    int lines = 0;
    CString all(text);
    all.Replace("\r\n", "\n");
    int start = 0;
    // The <= lets an empty text count as one line, and "a\n" as two.
    while (start <= all.GetLength())
    {
        int end = all.Find('\n', start);
        CString line = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
        int count = 1;
        CString current;
        int i = 0;
        while (i < line.GetLength())
        {
            int j = i;
            while (j < line.GetLength() && line[j] != ' ')
                ++j;
            CString word = line.Mid(i, j - i);
            // Two spaces in a row give an empty word, which keeps the extra space in the measured
            // line. Spaces at the start of a line are not counted.
            CString candidate = current.IsEmpty() ? word : current + " " + word;
            if (dc.GetTextExtent(ToWx(candidate)).x > width)
            {
                if (!current.IsEmpty())
                    ++count;
                // Also serves a word that merely starts the next line: if it fits the width,
                // nothing is added and it becomes current.
                count += LongWordLines(dc, word, width, current);
            }
            else
                current = candidate;
            i = j + 1;
        }
        lines += count;
        if (end < 0)
            break;
        start = end + 1;
    }
    return lines * lineHeight;
}

// An unknown type gives an empty id, for which OnDrawItem draws nothing.
wxArtID IconArt(unsigned iconType)
{
    switch (iconType)
    {
    case 0x10: return wxART_ERROR;
    case 0x20: return wxART_QUESTION;
    case 0x30: return wxART_WARNING;
    case 0x40: return wxART_INFORMATION;
    default: return wxArtID();
    }
}

CPMessageBoxDisplay g_display;

} // namespace

// The range must cover kFirstButtonId to kFirstButtonId + kMaxButtons - 1; a larger kMaxButtons
// needs a wider range here.
BEGIN_MESSAGE_MAP(CPMessageBox, CPDialog2)
    ON_COMMAND_RANGE(9003, 9008, OnButton)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CPMessageBox::CPMessageBox() : CPDialog2(kTemplateId) {}

void CPMessageBox::OnButton(UINT id)
{
    // Button 9003 answers 1, and 9005 answers 3.
    EndDialog(static_cast<int>(id) - kFirstButtonId + 1);
}

void CPMessageBox::OnCancel()
{
    if (m_escapeButton == -1)
        MessageBeep(MB_OK);
    else
        EndDialog(m_escapeButton);
}

void CPMessageBox::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (id != kIconId)
    {
        // The buttons draw themselves.
        Default();
        return;
    }
    wxDC* dc = GetCurrentWxPaintDC();
    if (!item || !dc)
        return;
    wxArtID art = IconArt(m_iconType);
    if (art.empty())
        return;
    wxBitmap icon = wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX, wxSize(32, 32));
    if (icon.IsOk())
        dc->DrawBitmap(icon, 0, 0, true);  // the theme's icon, drawn by wx
}

BOOL CPMessageBox::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    SetWindowText(m_caption);
    Layout();
    // Over the main window when it is there and has a client area, else on the screen.
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (wxWindow* self = GetWx())
    {
        // A main window without client height, such as a minimised one, gives no useful place to
        // centre on.
        if (main && main != self && main->IsShown() && main->GetClientSize().y > 0)
        {
            wxRect o = main->GetScreenRect();
            wxSize s = self->GetSize();
            // A main window at x 100 and 800 wide puts a box 300 wide at 100 + 500 / 2 = 350.
            self->Move(o.x + (o.width - s.x) / 2, o.y + (o.height - s.y) / 2);
        }
        else
            self->Centre(wxBOTH);
    }
    SetForegroundWindow();
    // A default outside 1 to 6, or one whose button is hidden or disabled, leaves the focus and
    // the default button alone.
    if (m_defaultButton >= 1 && m_defaultButton <= kMaxButtons)
    {
        CWnd* button = GetDlgItem(kFirstButtonId + m_defaultButton - 1);
        if (button && button->IsWindowEnabled() && button->IsWindowVisible())
        {
            SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button->m_hWnd), TRUE);
            SetDefID(static_cast<UINT>(kFirstButtonId + m_defaultButton - 1));
        }
    }
    // FALSE tells the dialog code not to set the focus to the first control, which would undo the
    // choice above.
    return FALSE;
}

void CPMessageBox::OnLayoutDone(const CRect&, int, int) {}

CRect CPMessageBox::GetTextRect() const
{
    CRect r;
    if (CWnd* t = GetDlgItem(kTextId))
    {
        t->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

// Reads where the template put the controls, works out all sizes, and only then moves anything. It
// starts from the controls' current places, so it is meant to run once per box; a second run would
// measure its own result.
void CPMessageBox::Layout()
{
    auto rectOf = [this](int id) {
        CRect r;
        if (CWnd* w = GetDlgItem(id))
        {
            w->GetWindowRect(&r);
            ScreenToClient(&r);
        }
        return r;
    };
    CRect T = rectOf(kTextId);
    CRect B1 = rectOf(kFirstButtonId);
    CRect B2 = rectOf(kFirstButtonId + 1);
    CRect I = rectOf(kIconId);
    if (m_iconType == 0)
    {
        // Without an icon the text moves left into its place, and the empty rectangle switches off
        // the centring on the icon further down.
        T.OffsetRect(20 - T.left, 0);
        I.SetRectEmpty();
        if (CWnd* icon = GetDlgItem(kIconId))
            icon->ShowWindow(SW_HIDE);
    }
    const int x0 = B1.left;
    const int gap = B2.left - B1.right;
    const int minWidth = B1.Width();
    const int H0 = T.Height();
    const int W0 = T.Width();

    CWnd* textWnd = GetDlgItem(kTextId);
    wxWindow* textWx = textWnd ? textWnd->GetWx() : GetWx();
    wxClientDC dc(textWx);
    dc.SetFont(textWx->GetFont());
    const int maxChar = dc.GetTextExtent("W").x;

    // The button slots: the labels' widths, at least the template's.
    const int maxLabels = kMaxButtons;
    std::vector<std::pair<int, int>> slots;  // start, width
    int x = 0;
    for (int i = 0; i < static_cast<int>(m_buttons.size()) && i < maxLabels; ++i)
    {
        const CString& label = m_buttons[static_cast<size_t>(i)];
        // The first empty label ends the row, so labels after it get no button.
        if (label.IsEmpty())
            break;
        if (i > 0)
            x += gap;
        int width = dc.GetTextExtent(ToWx(WithoutMnemonic(label))).x + 2 * maxChar;
        if (width < minWidth)
            width = minWidth;
        slots.emplace_back(x, width);
        // x ends on a margin behind the button. With x0 10, gap 5 and widths 80 and 100, the slots
        // start at 0 and 95 and x ends at 205.
        x += width + x0;
    }
    int helpStart = 0;
    if (m_helpId)
    {
        x += gap;
        helpStart = x;
        x += x0 + minWidth;
    }

    // The text is first made as wide as the button row, but never narrower than three quarters of
    // its template width.
    T.right = x0 + x;
    if (T.Width() < 3 * W0 / 4)
        T.right = T.left + 3 * W0 / 4;
    // The markup is taken out first, as its marks are not shown and would make the text measure
    // too wide.
    const CString plain = StripMarkup(m_text);
    int h = WrappedTextHeight(dc, plain, T.Width());
    // Text taller than the template's gets the full template width and is measured again, unless
    // the button row already reaches further than that.
    if (h > H0 && T.left + W0 >= x0 + x)
    {
        T.right = T.left + W0;
        h = WrappedTextHeight(dc, plain, T.Width());
    }
    T.bottom = T.top + h;
    if (!I.IsRectEmpty() && T.top + h < I.bottom)
    {
        // A short text beside the icon is centred on it.
        int oldTop = T.top;
        // With the text top at 10, h 20 and the icon's bottom at 50, d is 10 and the text covers
        // 20 to 40. h then becomes 40, so that the buttons stay below the icon.
        int d = (I.bottom - T.top - h) / 2;
        T.OffsetRect(0, d);
        h = I.bottom - oldTop;
    }
    // Negative when the text needs less than the template's height; the buttons then move up and
    // the box shrinks.
    const int dy = MulDiv(h, 96, 96) - H0;
    // Widened only after the height was measured, which leaves slack against a line breaking
    // earlier in the control than it did here.
    T.right = T.left + T.Width() + 2 * maxChar;

    int right = T.right > x0 + x ? T.right : x0 + x;
    int W = right + x0;
    int start = (W - x) / 2;

    for (int i = 0; i < kMaxButtons; ++i)
    {
        CWnd* b = GetDlgItem(kFirstButtonId + i);
        if (!b)
            continue;
        if (i < static_cast<int>(slots.size()))
        {
            b->MoveWindow(start + slots[static_cast<size_t>(i)].first, B1.top + dy, slots[static_cast<size_t>(i)].second,
                          B1.Height());
            b->SetWindowText(m_buttons[static_cast<size_t>(i)]);
            b->ShowWindow(SW_SHOW);
        }
        else
            b->ShowWindow(SW_HIDE);
    }
    if (CWnd* help = GetDlgItem(static_cast<int>(ID_HELP)))
    {
        if (m_helpId)
        {
            help->MoveWindow(start + helpStart, B1.top + dy, minWidth, B1.Height());
            help->ShowWindow(SW_SHOW);
            help->EnableWindow(TRUE);
        }
        else
            help->ShowWindow(SW_HIDE);
    }
    if (textWnd)
    {
        textWnd->MoveWindow(&T);
        SetItemText(kTextId, m_text);
    }

    CRect client;
    GetClientRect(&client);
    CRect before;
    GetWindowRect(&before);
    if (wxWindow* w = GetWx())
        w->SetClientSize(W, client.Height() + dy);
    CRect after;
    GetWindowRect(&after);
    OnLayoutDone(after, after.Width() - before.Width(), dy);
}

// ---- The display ------------------------------------------------------------------------------

int CPMessageBoxDisplay::ShowMessageBox(const MessageBoxRequest& request)
{
    CPMessageBox box;
    box.m_caption = request.caption;
    box.m_text = request.text;
    box.m_buttons = request.labels;
    if (box.m_buttons.size() > static_cast<size_t>(CPMessageBox::kMaxButtons))
    {
        // A seventh label would land on the Help button, which never answers 7.
        CString line;
        line.Format("Meddelanderuta med %d knappar: bara de sex första visas.", static_cast<int>(box.m_buttons.size()));
        TraceLog(line);
        box.m_buttons.resize(CPMessageBox::kMaxButtons);
    }
    box.m_iconType = request.iconType;
    box.m_defaultButton = request.defaultButton;
    box.m_escapeButton = request.escapeAnswer;
    box.m_helpId = request.helpId;
    // Its Help button opens the box's own topic.
    box.m_nIDHelp = request.helpId;

    HWND focus = GetFocus();
    HWND focusDialog = nullptr;
    // Climbs from the focused window to the nearest dialog around it. A class name cut to fit the
    // buffer cannot match, since WC_DIALOG is much shorter.
    for (HWND h = focus; h; h = GetParent(h))
    {
        char cls[16];
        GetClassName(h, cls, sizeof cls);
        if (CString(cls) == WC_DIALOG)
        {
            focusDialog = h;
            break;
        }
    }
    INT_PTR result = box.DoModal();
    // Either window may have been destroyed while the box ran. The dialog gets the focus before
    // its control does.
    if (focus && focusDialog && IsWindow(focus) && IsWindow(focusDialog))
    {
        SetFocus(focusDialog);
        SetFocus(focus);
    }
    return static_cast<int>(result);
}

void CPMessageBoxDisplay::Beep(unsigned type)
{
    MessageBeep(type);
}

bool CPMessageBoxDisplay::IsLeftButtonDown() const
{
    return wxTheApp && wxGetMouseState().LeftIsDown();
}

void InstallPMessageBoxDisplay()
{
    // The registered object has static storage, so the pointer stays good while the program runs.
    SetMessageBoxDisplay(&g_display);
}
