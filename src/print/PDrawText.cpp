#include "print/PDrawText.h"

#include "platform/gdi/DC.h"
#include "print/PrintContext.h"

#include <cstdlib>
#include <cstring>
#include <exception>

namespace
{

// Set when a fit ended a line at a word boundary; shared with nested layouts.
bool s_lineFull = false;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

CPDrawText::CPDrawText() = default;
CPDrawText::~CPDrawText() = default;

CMarkupEnvironment CPDrawText::Environment() const
{
    CMarkupEnvironment env;
    env.dpiY = m_dpiY;
    env.defaultTextColour = GetPrintContext().windowTextColour;
    env.redSymbols = m_redSymbols;
    return env;
}

void CPDrawText::ApplyHeadingStyle(CTextRunStyle& style, char which)
{
    CTextMarkupReader(Environment()).ApplyHeadingStyle(style, which);
}

int CPDrawText::ApplyFaceCode(int f, int last, CTextRunStyle& style)
{
    return CTextMarkupReader(Environment()).ApplyFaceCode(m_text, f, last, style);
}

int CPDrawText::ParseCodes(int open, int last, CTextRunStyle& style)
{
    // The reader calls back into the hooks of this object, so a subclass can change them.
    class Reader : public CTextMarkupReader
    {
    public:
        Reader(CPDrawText& owner, const CMarkupEnvironment& env) : CTextMarkupReader(env), m_owner(owner) {}
        void ApplyHeadingStyle(CTextRunStyle& s, char which) const override { m_owner.ApplyHeadingStyle(s, which); }
        int ApplyFaceCode(const CString&, int f, int last, CTextRunStyle& s) const override
        {
            return m_owner.ApplyFaceCode(f, last, s);
        }

    private:
        CPDrawText& m_owner;
    };
    return Reader(*this, Environment()).ParseCodes(m_text, open, last, style);
}

void CPDrawText::InitStyleFromDC(CTextRunStyle& style, CWnd* window)
{
    style = CTextRunStyle();
    if (CFont* font = m_pDC->GetCurrentFont())
        font->GetLogFont(&style.m_font);
    style.m_colour = m_pDC->GetTextColor();
    CFormattedTextWindows* windows = GetPrintContext().windows;
    if (window && windows && windows->IsInfoBox(window))
        style.m_colour = 0;
}

int CPDrawText::DrawFormatted(CWnd* window, CDC* dc, const CString& text, int, RECT* rect, UINT format,
                              CTextActionArray* actions, bool redSymbols)
{
    if (!dc || !rect || !actions)
        return 0;
    m_pDC = dc;
    m_original = text;
    m_text.Empty();
    m_originalStart.clear();
    m_removed = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        int start = i;
        if (text[i] == '&')
        {
            ++m_removed;
            ++i;
            if (i >= text.GetLength())
                break;
        }
        m_text += text[i];
        m_originalStart.push_back(start);
    }
    m_originalStart.push_back(text.GetLength());
    m_length = m_text.GetLength();

    m_rect = CRect(*rect);
    m_callerRect = rect;
    m_format = format;
    m_redSymbols = redSymbols;
    CFormattedTextWindows* windows = GetPrintContext().windows;
    m_windowEnabled = !window || !windows || windows->IsEnabled(window);
    m_actions = actions;
    m_actions->clear();
    m_dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    if (m_dpiY <= 0)
        m_dpiY = 96;

    m_x = m_rect.left;
    m_y = m_rect.top;
    InitStyleFromDC(m_style, window);
    m_deviceFont = nullptr;
    m_lineHeight = 0;

    if (m_length > 0)
        LayoutRange(0, m_length - 1);

    if ((format & DT_CALCRECT) && m_y == m_rect.top)
        rect->right = m_x;

    if (m_deviceFont)
    {
        m_pDC->SelectObject(static_cast<HGDIOBJ>(m_deviceFont));
        m_runFont.reset();
        m_deviceFont = nullptr;
    }
    return m_y - m_rect.top + (m_x > 0 ? m_lineHeight : 0);
}

int CPDrawText::GroupLength(int position, int last) const
{
    if (m_text[position] == '{')
    {
        int depth = 0;
        for (int i = position; i <= last; ++i)
        {
            if (m_text[i] == '{')
                ++depth;
            else if (m_text[i] == '}' && --depth == 0)
                return i - position + 1;
        }
        return last - position + 1;
    }
    int i = position;
    while (i <= last && m_text[i] != '{')
        ++i;
    return i - position;
}

void CPDrawText::SelectRunFont()
{
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&m_style.m_font);
    HGDIOBJ replaced = m_pDC->SelectObject(static_cast<HGDIOBJ>(font->GetSafeHandle()));
    if (!m_deviceFont)
        m_deviceFont = replaced;
    // The previous run's font is given up; the context keeps its own reference while selected.
    m_runFont = std::move(font);
    m_lineHeight = std::abs(m_style.m_font.lfHeight) * 6 / 5;
    m_pDC->SetTextColor(m_style.m_colour);
}

int CPDrawText::LayoutRange(int first, int last)
{
    int oldMode = m_pDC->SetBkMode(TRANSPARENT);
    COLORREF oldColour = m_pDC->GetTextColor();
    CTextRunStyle saved = m_style;

    int position = first;
    while (position <= last)
    {
        int length = GroupLength(position, last);
        if (length <= 0)
            length = 1;
        int segLast = position + length - 1;
        int p = position;
        if (m_text[position] == '{')
        {
            p += ParseCodes(position, segLast, m_style);
            if (m_text[segLast] == '}')
                --segLast;
        }
        SelectRunFont();
        if (m_style.m_linkKind == '0')
            PlainLoop(first, p, segLast);
        else
            LinkLoop(p, segLast);
        m_style = saved;
        position += length;
    }

    m_pDC->SetTextColor(oldColour);
    m_pDC->SetBkMode(oldMode);
    return position - first;
}

void CPDrawText::NewTextLine()
{
    m_y += m_lineHeight;
    m_x = m_rect.left;
}

int CPDrawText::SkipSpaces(int position, int last) const
{
    while (position <= last && m_text[position] == ' ')
        ++position;
    return position;
}

int CPDrawText::WorkingWidth(int first, int count) const
{
    if (count <= 0)
        return 0;
    CString part = UnescapeMarkupBraces(m_text.Mid(first, count));
    return m_pDC->GetTextExtent(part, part.GetLength()).cx;
}

CString CPDrawText::OriginalSlice(int first, int count) const
{
    if (count <= 0 || first < 0 || first >= m_length)
        return CString();
    int end = first + count;
    if (end > m_length)
        end = m_length;
    int a = m_originalStart[static_cast<size_t>(first)];
    int b = m_originalStart[static_cast<size_t>(end)];
    return m_original.Mid(a, b - a);
}

int CPDrawText::CountMnemonics(int position, int visible) const
{
    int count = 0;
    int i = position;
    while (visible > 0 && i < m_original.GetLength())
    {
        if (m_original[i] == '&')
        {
            ++count;
            ++i;
        }
        ++i;
        --visible;
    }
    return count;
}

void CPDrawText::DrawRun(int first, int count)
{
    if (m_format & DT_CALCRECT)
        return;
    int start = m_originalStart[static_cast<size_t>(first)];
    int written = count + CountMnemonics(start, count);
    CString shown = UnescapeMarkupBraces(m_original.Mid(start, written));
    UINT flags = (m_format & ~DT_WORDBREAK) | DT_SINGLELINE;
    CRect r(m_x, m_y, m_rect.right, m_rect.bottom);
    if (m_windowEnabled)
    {
        m_pDC->DrawText(shown, shown.GetLength(), &r, flags);
        return;
    }
    // A disabled window's text is embossed: a light copy one pixel off, then the shadow colour.
    COLORREF colour = m_pDC->GetTextColor();
    CRect light(r);
    light.OffsetRect(1, 1);
    m_pDC->SetTextColor(0xE0E0E0);
    m_pDC->DrawText(shown, shown.GetLength(), &light, flags);
    int mode = m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->SetTextColor(GetPrintContext().buttonShadowColour);
    m_pDC->DrawText(shown, shown.GetLength(), &r, flags);
    m_pDC->SetBkMode(mode);
    m_pDC->SetTextColor(colour);
}

int CPDrawText::FitRun(int first, int last, int width, int* next)
{
    int end = first;
    int previousEnd = -1;  // the end of the last step that fitted (it stopped at a space)
    bool firstStep = true;
    for (;;)
    {
        int e = end;
        if (firstStep)
        {
            if (e < m_length && !IsLineBreak(m_text[e]))
                ++e;
        }
        else
            ++e;
        while (e <= last && m_text[e] != ' ' && !IsLineBreak(m_text[e]))
            ++e;
        bool atBreakOrEnd = e > last || e >= m_length || IsLineBreak(m_text[e]);
        int measured = WorkingWidth(first, e - first);
        if (measured <= width)
        {
            if (atBreakOrEnd)
            {
                *next = e;
                return e - first;
            }
            previousEnd = e;
            end = e;
            firstStep = false;
            continue;
        }
        if (previousEnd >= 0)
        {
            *next = previousEnd + 1;
            s_lineFull = true;
            return previousEnd - first;
        }
        if (m_x == m_rect.left)
        {
            // A word wider than the line at its start is cut after the last '/' that fits, so
            // that a path breaks between its folders; a word without one between characters.
            int n = e - first;
            while (n > 1 && WorkingWidth(first, n) > width)
                --n;
            for (int k = n; k > 1; --k)
                if (m_text[first + k - 1] == '/')
                {
                    n = k;
                    break;
                }
            *next = first + n;
            return n;
        }
        *next = first;
        return 0;
    }
}

void CPDrawText::PlainLoop(int first, int start, int segLast)
{
    int p = start;
    int guardPosition = start;
    int guardCount = 0;
    const bool fit = (m_format & (DT_WORDBREAK | DT_CALCRECT)) != 0;
    while (p <= segLast)
    {
        if (p == guardPosition)
            ++guardCount;
        else
        {
            guardPosition = p;
            guardCount = 0;
        }
        if (guardCount >= 3)
        {
            CString line;
            line.Format("PDrawText warning (%d) Pos %d (last=%d) text '%s'\n", guardCount, p, segLast,
                        m_text.Mid(p).GetString());
            PrintDebugOutput(line);
            if (guardCount == 4)
            {
                PrintBeep();
                NewTextLine();
            }
            if (guardCount >= 6)
            {
                PrintBeep();
                ++p;
                continue;
            }
        }

        char c = m_text[p];
        if (c == '{' && p != first)
        {
            p += LayoutRange(p, segLast);
            continue;
        }
        if (c == '\r')
        {
            ++p;
            continue;
        }
        if (c == '\n')
        {
            NewTextLine();
            ++p;
            continue;
        }

        int runEnd = p;
        while (runEnd <= segLast && m_text[runEnd] != '{' && !IsLineBreak(m_text[runEnd]))
            ++runEnd;
        int runLast = runEnd - 1;
        if (runLast >= p && runEnd <= segLast + 1 && m_text[runLast] == '}' &&
            (runEnd > segLast || m_text[runEnd] == '{'))
            --runLast;
        int available = m_rect.right - m_x;
        int taken = 0;
        int nextPosition = p;
        if (!fit)
        {
            taken = runLast - p + 1;
            nextPosition = p + taken;
        }
        else
        {
            s_lineFull = false;
            taken = FitRun(p, runLast, available, &nextPosition);
        }
        if (taken > 0)
        {
            DrawRun(p, taken);
            m_x += WorkingWidth(p, taken);
        }
        if (fit && ((taken == 0 && p <= runLast) || s_lineFull))
        {
            NewTextLine();
            nextPosition = SkipSpaces(nextPosition, runLast);
        }
        p = nextPosition;
    }
}

void CPDrawText::LinkLoop(int start, int segLast)
{
    const bool fit = (m_format & (DT_WORDBREAK | DT_CALCRECT)) != 0;
    int p = start;
    while (p <= segLast)
    {
        // The link's extent: nested groups belong to its text.
        int depth = 1;
        int extLast = segLast;
        for (int i = p; i <= segLast; ++i)
        {
            if (m_text[i] == '{')
                ++depth;
            else if (m_text[i] == '}' && --depth == 0)
            {
                extLast = i - 1;
                break;
            }
        }
        if (extLast < p)
        {
            ++p;
            continue;
        }
        int lineFeed = -1;
        for (int i = p; i <= extLast; ++i)
            if (m_text[i] == '\n')
            {
                lineFeed = i;
                break;
            }
        CString tooltip = lineFeed >= 0 ? OriginalSlice(lineFeed, extLast - lineFeed + 1) : CString();

        int pieceLength = 0;
        int nextPosition = p;
        if (fit)
        {
            s_lineFull = false;
            pieceLength = FitRun(p, extLast, m_rect.right - m_x, &nextPosition);
        }
        else
        {
            pieceLength = extLast - p + 1;
            nextPosition = extLast + 1;
        }
        // The shown part ends at the link's line break (a carriage return before the line feed
        // belongs to the break).
        int cut = lineFeed;
        if (cut > p && m_text[cut - 1] == '\r')
            --cut;
        int shownLength = pieceLength;
        if (lineFeed >= 0 && cut < p + pieceLength)
            shownLength = cut - p;

        if (shownLength > 0)
        {
            try
            {
                CString shown = OriginalSlice(p, shownLength);
                CPDrawText measure;
                CTextActionArray scratch;
                CRect r(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
                measure.DrawFormatted(nullptr, m_pDC, shown, 0, &r, DT_CALCRECT, &scratch, m_redSymbols);
                // The nested layout leaves its own font selected; this run's font comes back.
                m_pDC->SelectObject(static_cast<HGDIOBJ>(m_runFont->GetSafeHandle()));
                int width = r.right - m_rect.left;
                width = MulDiv(width, GetPrintContext().screenDpiX, 96);

                CTextAction action;
                action.m_rect = CRect(m_x, m_y, m_x + width, m_y + m_lineHeight);
                action.m_kind = m_style.m_linkKind;
                action.m_name = m_style.m_linkName;
                action.m_target = m_style.m_linkTarget;
                action.m_font = m_style.m_font;
                action.m_colour = m_style.m_colour;
                action.m_hoverUnderline = m_style.m_hoverUnderline;
                action.m_text = UnescapeMarkupBraces(shown + tooltip);
                m_actions->push_back(action);
                m_x += width;
            }
            catch (const std::exception&)
            {
                PrintBeep();
            }
        }

        bool consumed = false;
        if (lineFeed >= 0 && p + pieceLength >= cut)
            consumed = true;
        int before = p;
        p = consumed ? extLast + 1 : nextPosition;
        if (p <= extLast)
        {
            NewTextLine();
            p = SkipSpaces(p, extLast);
        }
        if (p == before)
            p = extLast + 1;  // a piece that consumes nothing must not hold the layout up
    }
}

CString StripMarkup(const CString& text)
{
    static const char kCodes[] = "BFHLPUbcfiqu";
    bool hasGroup = false;
    for (int i = 0; i + 1 < text.GetLength(); ++i)
        if (text[i] == '{' && std::strchr(kCodes, text[i + 1]) && text[i + 1] != '\0')
        {
            hasGroup = true;
            break;
        }
    if (!hasGroup)
        return text;
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == '{')
        {
            int colon = text.Find(':', i + 1);
            if (colon >= 0)
            {
                i = colon;
                continue;
            }
        }
        out += text[i];
    }
    out.Remove('}');
    return UnescapeMarkupBraces(out);
}
