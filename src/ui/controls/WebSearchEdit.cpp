/*
 * Runs an edit box whose text doubles as its state: the cue is real window text, so colouring,
 * focus changes and searching compare the window text with m_cueText or its length.
 * CreateSearchBox builds the box, the button beside it and the two fonts. From then on a button
 * release or Enter leads to OnBrowse, which hands the text to the hook set by SetHelpSearchHook
 * or, with none set, to a process-wide record.
 */
#include "ui/controls/WebSearchEdit.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kSearchButtonClass = "OSTREL_SEARCHBUTTON";
// The box tells its parent nothing of its creation or destruction.
constexpr DWORD kExNoParentNotify = 0x00000004u;

struct HelpSearchRecord
{
    CString last;
    int count = 0;
};

HelpSearchRecord& Record()
{
    static HelpSearchRecord record;
    return record;
}

void RecordHelpSearch(const CString& text)
{
    Record().last = text;
    ++Record().count;
}

HelpSearchHook& Hook()
{
    static HelpSearchHook hook = nullptr;
    return hook;
}

}  // namespace

// Returns the hook that was in force, so a caller can put it back later; passing null brings the
// recording back.
HelpSearchHook SetHelpSearchHook(HelpSearchHook hook)
{
    HelpSearchHook old = Hook();
    Hook() = hook;
    return old;
}

const CString& GetRecordedHelpSearch() { return Record().last; }
int GetRecordedHelpSearchCount() { return Record().count; }
void ResetRecordedHelpSearches() { Record() = HelpSearchRecord(); }

CFont* MakeSearchBoxFont(bool italic)
{
    LOGFONT lf;
    {
        CClientDC screen(nullptr);
        // The negative height asks for character height without internal leading: at 96 dots per
        // inch, 8 * 96 / 72 rounds to 11, giving -11.
        lf.lfHeight = -MulDiv(8, screen.GetDeviceCaps(LOGPIXELSY), 72);
    }
    lf.lfWeight = 400;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    auto* font = new CFont();
    font->CreateFontIndirect(&lf);
    return font;
}

// ---- The button --------------------------------------------------------------------------------

LRESULT CSearchBoxButton::OnPaintMessage(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (m_edit && m_edit->m_icon && GetIconPixels(m_edit->m_icon, &w, &h, &pixels))
    {
        const int x0 = (client.Width() - w) / 2, y0 = (client.Height() - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const uint32_t p = pixels[static_cast<size_t>(y * w + x)];
                // A pixel holds alpha in its top byte, then red, green and blue; those under half
                // opaque are skipped, so the button face shows through.
                if ((p >> 24) >= 128)
                    dc.SetPixel(x0 + x, y0 + y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
    }
    return 0;
}

LRESULT CSearchBoxButton::OnLButtonUpMessage(WPARAM, LPARAM)
{
    if (m_edit)
        m_edit->OnBrowse();
    return 0;
}

BEGIN_MESSAGE_MAP(CSearchBoxButton, CWnd)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
END_MESSAGE_MAP()

// ---- The box -----------------------------------------------------------------------------------

CWebSearchEdit::~CWebSearchEdit()
{
    // The button is a child of the parent, not of this box, so destroying the box's window would
    // leave it behind. The fonts go last, when these windows no longer use them.
    if (m_button.m_hWnd)
        m_button.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    delete m_normalFont;
    delete m_italicFont;
}

bool CWebSearchEdit::CreateSearchBox(const RECT& rect, CWnd* parent, const char* cueText)
{
    // The button takes a square at the right end of the rectangle.
    const int side = rect.bottom - rect.top;
    RECT editRect = rect;
    // A rectangle 200 wide and 20 high gives a box of 180 and a button of 20; one narrower than it
    // is high leaves the box no width.
    editRect.right = std::max<LONG>(rect.left, rect.right - side);
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    if (!CreateControl(WC_EDIT, "", style, editRect, parent, kSearchBoxId, WS_EX_CLIENTEDGE | kExNoParentNotify))
        return false;
    m_icon = LoadIcon(nullptr, MAKEINTRESOURCE(kSearchBoxIcon));
    m_button.m_edit = this;
    const RECT buttonRect{editRect.right, rect.top, rect.right, rect.bottom};
    m_button.Create(kSearchButtonClass, "", WS_CHILD | WS_VISIBLE, buttonRect, parent, 0);
    delete m_normalFont;
    delete m_italicFont;
    m_normalFont = MakeSearchBoxFont(false);
    m_italicFont = MakeSearchBoxFont(true);
    SetFont(m_italicFont);
    // The tab and blank at the end tell the cue from the same words typed by the user.
    m_cueText = CString(cueText ? cueText : "") + "\t ";
    SetWindowText(m_cueText);
    return true;
}

bool CWebSearchEdit::ShowsCue() const
{
    CString text;
    GetWindowText(text);
    return text.CompareNoCase(m_cueText) == 0;
}

void CWebSearchEdit::OnSetFocus(CWnd*)
{
    SetFont(m_normalFont);
    // Only the cue is removed; a text typed earlier stays and is selected whole below, so typing
    // replaces it.
    if (ShowsCue())
        SetWindowText("");
    Default();
    SetSel(0, -1);
}

void CWebSearchEdit::OnKillFocus(CWnd*)
{
    if (GetWindowTextLength() == 0)
    {
        SetFont(m_italicFont);
        SetWindowText(m_cueText);
    }
    Default();
}

HBRUSH CWebSearchEdit::CtlColor(CDC* dc, UINT)
{
    if (CWnd::GetFocus() != this && ShowsCue())
    {
        dc->SetTextColor(kSearchCueColour);
        dc->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    return nullptr;
}

void CWebSearchEdit::OnBrowse()
{
    CString text;
    GetWindowText(text);
    // The cue counts as no text; the search still runs, with an empty string.
    if (text.CompareNoCase(m_cueText) == 0)
        text.Empty();
    if (Hook())
        Hook()(text);
    else
        RecordHelpSearch(text);
}

BOOL CWebSearchEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    {
        OnBrowse();
        // TRUE keeps Enter from the edit, which would insert a line break because of
        // ES_WANTRETURN.
        return TRUE;
    }
    if (msg->message == WM_PAINT)
        Invalidate(TRUE);
    return CEdit::PreTranslateMessage(msg);
}

BEGIN_MESSAGE_MAP(CWebSearchEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()
