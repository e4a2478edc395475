#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstring>
#include <string>

int EdgeOf(int start, int extent)
{
    long long edge = static_cast<long long>(start) + extent;
    return static_cast<int>(std::clamp<long long>(edge, INT32_MIN, INT32_MAX));
}

namespace {

CRect ExtentRect(int x, int y, int width, int height) { return CRect(x, y, EdgeOf(x, width), EdgeOf(y, height)); }

}  // namespace

CDeviceContext::CDeviceContext() : m_fonts(&GetPangoFontEngine())
{
    m_state.font = GetStockObject(SYSTEM_FONT);
    m_state.pen = GetStockObject(BLACK_PEN);
    m_state.brush = GetStockObject(WHITE_BRUSH);
}

bool CDeviceContext::GetVisibleArea(double& left, double& top, double& right, double& bottom) const
{
    int w = GetDeviceCaps(HORZRES), h = GetDeviceCaps(VERTRES);
    if (w <= 0 || h <= 0)
        return false;
    left = top = 0;
    right = w;
    bottom = h;
    return true;
}

CDeviceContext::~CDeviceContext()
{
    for (const State& s : m_saved)
        ReleaseState(s);
    ReleaseState(m_state);
}

void CDeviceContext::AddRefState(const State& s)
{
    GdiAddRef(s.font);
    GdiAddRef(s.pen);
    GdiAddRef(s.brush);
    GdiAddRef(s.bitmap);
}

void CDeviceContext::ReleaseState(const State& s)
{
    GdiRelease(s.font);
    GdiRelease(s.pen);
    GdiRelease(s.brush);
    GdiRelease(s.bitmap);
}

// ---- mapping -------------------------------------------------------------------------------

int CDeviceContext::SetMapMode(int mode)
{
    int unitsPerInch = 0;
    switch (mode)
    {
    case MM_TEXT: break;
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: break;
    default: return 0;
    }
    int previous = m_state.mapMode;
    m_state.mapMode = mode;
    if (mode == MM_TEXT)
    {
        m_state.windowExt = CSize(1, 1);
        m_state.viewportExt = CSize(1, 1);
    }
    else if (unitsPerInch)
    {
        m_state.windowExt = CSize(unitsPerInch, unitsPerInch);
        m_state.viewportExt = CSize(GetDeviceCaps(LOGPIXELSX), -GetDeviceCaps(LOGPIXELSY));
    }
    else if (mode == MM_ISOTROPIC)
        ApplyIsotropic();
    OnState(EMR_SETMAPMODE, mode, 0);
    return previous;
}

void CDeviceContext::ApplyIsotropic()
{
    // Both axes get the smaller scale, keeping the signs.
    CSize& w = m_state.windowExt;
    CSize& v = m_state.viewportExt;
    if (w.cx == 0 || w.cy == 0)
        return;
    double sx = std::fabs(double(v.cx) / w.cx);
    double sy = std::fabs(double(v.cy) / w.cy);
    if (sx > sy)
        v.cx = (v.cx < 0 ? -1 : 1) * RoundToInt(std::fabs(double(w.cx)) * sy);
    else if (sy > sx)
        v.cy = (v.cy < 0 ? -1 : 1) * RoundToInt(std::fabs(double(w.cy)) * sx);
}

CSize CDeviceContext::SetWindowExt(int cx, int cy)
{
    CSize previous = m_state.windowExt;
    if ((m_state.mapMode != MM_ANISOTROPIC && m_state.mapMode != MM_ISOTROPIC) || cx == 0 || cy == 0)
        return previous;
    m_state.windowExt = CSize(cx, cy);
    if (m_state.mapMode == MM_ISOTROPIC)
        ApplyIsotropic();
    OnState(EMR_SETWINDOWEXTEX, cx, cy);
    return previous;
}

CSize CDeviceContext::SetViewportExt(int cx, int cy)
{
    CSize previous = m_state.viewportExt;
    if ((m_state.mapMode != MM_ANISOTROPIC && m_state.mapMode != MM_ISOTROPIC) || cx == 0 || cy == 0)
        return previous;
    m_state.viewportExt = CSize(cx, cy);
    if (m_state.mapMode == MM_ISOTROPIC)
        ApplyIsotropic();
    OnState(EMR_SETVIEWPORTEXTEX, cx, cy);
    return previous;
}

CPoint CDeviceContext::SetWindowOrg(int x, int y)
{
    CPoint previous = m_state.windowOrg;
    m_state.windowOrg = CPoint(x, y);
    OnState(EMR_SETWINDOWORGEX, x, y);
    return previous;
}

CPoint CDeviceContext::SetViewportOrg(int x, int y)
{
    CPoint previous = m_state.viewportOrg;
    m_state.viewportOrg = CPoint(x, y);
    OnState(EMR_SETVIEWPORTORGEX, x, y);
    return previous;
}

void CDeviceContext::ToLogical(double dx, double dy, double& lx, double& ly) const
{
    const State& s = m_state;
    double vx = (dx - m_pbOx) / m_pbSx - s.viewportOrg.x;
    double vy = (dy - m_pbOy) / m_pbSy - s.viewportOrg.y;
    lx = vx * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x;
    ly = vy * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y;
}

void CDeviceContext::LPtoDP(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i)
    {
        double x, y;
        ToDevice(points[i].x, points[i].y, x, y);
        points[i].x = RoundToInt(x);
        points[i].y = RoundToInt(y);
    }
}

void CDeviceContext::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; i < count; ++i)
    {
        double x, y;
        ToLogical(points[i].x, points[i].y, x, y);
        points[i].x = RoundToInt(x);
        points[i].y = RoundToInt(y);
    }
}

void CDeviceContext::SetPlaybackTransform(double sx, double sy, double ox, double oy)
{
    if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy))
        return;
    m_pbSx = sx;
    m_pbSy = sy;
    m_pbOx = ox;
    m_pbOy = oy;
}

void CDeviceContext::GetPlaybackTransform(double& sx, double& sy, double& ox, double& oy) const
{
    sx = m_pbSx;
    sy = m_pbSy;
    ox = m_pbOx;
    oy = m_pbOy;
}

// ---- attributes ----------------------------------------------------------------------------

COLORREF CDeviceContext::SetTextColor(COLORREF colour)
{
    COLORREF previous = m_state.textColor;
    m_state.textColor = colour & 0x00FFFFFF;
    OnState(EMR_SETTEXTCOLOR, static_cast<int>(m_state.textColor), 0);
    return previous;
}

COLORREF CDeviceContext::SetBkColor(COLORREF colour)
{
    COLORREF previous = m_state.bkColor;
    m_state.bkColor = colour & 0x00FFFFFF;
    OnState(EMR_SETBKCOLOR, static_cast<int>(m_state.bkColor), 0);
    return previous;
}

int CDeviceContext::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    int previous = m_state.bkMode;
    m_state.bkMode = mode;
    OnState(EMR_SETBKMODE, mode, 0);
    return previous;
}

UINT CDeviceContext::SetTextAlign(UINT align)
{
    UINT previous = m_state.textAlign;
    m_state.textAlign = align;
    OnState(EMR_SETTEXTALIGN, static_cast<int>(align), 0);
    return previous;
}

int CDeviceContext::SaveDC()
{
    if (m_saved.size() >= 10000)
        return 0;
    AddRefState(m_state);
    m_saved.push_back(m_state);
    OnSaveDC();
    return static_cast<int>(m_saved.size());
}

BOOL CDeviceContext::RestoreDC(int saved)
{
    int size = static_cast<int>(m_saved.size());
    int target = saved < 0 ? size + saved : saved - 1;
    if (saved == 0 || target < 0 || target >= size)
        return FALSE;
    ReleaseState(m_state);
    m_state = m_saved[target];
    for (int i = size - 1; i > target; --i)
        ReleaseState(m_saved[i]);
    m_saved.resize(target);
    OnRestoreDC(saved, size - target);
    return TRUE;
}

namespace {

// The object of each kind replaced last on this thread, held until the next selection of its
// kind here. Every thread that draws parks its own, and lets them go when it ends.
struct ParkedObjectsOfThread
{
    HGDIOBJ last[4] = {};
    ~ParkedObjectsOfThread()
    {
        for (HGDIOBJ& object : last)
            GdiRelease(std::exchange(object, nullptr));
    }
};

ParkedObjectsOfThread& ParkedObjects()
{
    thread_local ParkedObjectsOfThread parked;
    return parked;
}

}  // namespace

HGDIOBJ CDeviceContext::SelectObject(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (object->kind)
    {
    case GdiKind::Font: slot = &m_state.font; break;
    case GdiKind::Pen: slot = &m_state.pen; break;
    case GdiKind::Brush: slot = &m_state.brush; break;
    case GdiKind::Bitmap: slot = &m_state.bitmap; break;
    }
    HGDIOBJ previous = *slot;
    GdiAddRef(object);
    *slot = object;
    OnSelectObject(object, previous);
    // The replaced object stays alive in the saved states or through its wrapper; its last
    // reference is released here, after the caller's pointer has been taken, only when the
    // object is not the one just selected.
    HGDIOBJ& parked = ParkedObjects().last[static_cast<int>(object->kind)];
    GdiRelease(parked);
    parked = previous;
    return previous;
}

double CDeviceContext::PenReach() const
{
    const LOGPEN& pen = m_state.pen->pen;
    if (pen.lopnStyle == PS_NULL)
        return 0;
    return std::max(1.0, std::fabs(double(pen.lopnWidth.x) * ScaleX())) / 2;
}

// ---- measurement ---------------------------------------------------------------------------

double CDeviceContext::DeviceEm(const LOGFONT& font) const
{
    double sy = std::fabs(ScaleY());
    // Raster faces exist only on screen-resolution devices; a printer draws them scaled.
    if (font.lfHeight != 0 && GetDeviceCaps(LOGPIXELSY) <= 120)
        if (double em = m_fonts->RasterFaceEm(font, font.lfHeight * sy); em > 0)
            return em;
    if (font.lfHeight < 0)
        return -double(font.lfHeight) * sy;
    if (font.lfHeight > 0)
    {
        CFontMetricsD m;
        m_fonts->Metrics(font, 1000.0, m);
        double cell = m.ascent + m.descent;
        return cell > 0 ? font.lfHeight * sy * 1000.0 / cell : font.lfHeight * sy;
    }
    return 12.0 * GetDeviceCaps(LOGPIXELSY) / 72.0 * std::fabs(m_pbSy);
}

const CDeviceContext::FontMeasures& CDeviceContext::Measures() const
{
    const HGDIOBJ font = m_state.font;
    // A device keeps its resolution for its life (a printer reset with other settings is a new
    // device): it is asked again only when the font or the mapping changed.
    auto current = [&](const FontMeasures& c) {
        return c.font == font && c.serial == font->serial && c.engine == m_fonts && c.windowExt == m_state.windowExt &&
               c.viewportExt == m_state.viewportExt && c.pbSx == m_pbSx && c.pbSy == m_pbSy && c.dpiY != 0;
    };
    if (current(m_measures[m_lastMeasures]))
        return m_measures[m_lastMeasures];
    for (size_t i = 0; i < kMeasuresKept; ++i)
        if (current(m_measures[i]))
        {
            m_lastMeasures = i;
            return m_measures[i];
        }
    m_lastMeasures = m_nextMeasures;
    m_nextMeasures = (m_nextMeasures + 1) % kMeasuresKept;
    FontMeasures& c = m_measures[m_lastMeasures];
    const int dpiX = GetDeviceCaps(LOGPIXELSX);
    const int dpiY = GetDeviceCaps(LOGPIXELSY);
    c.font = font;
    c.serial = font->serial;
    c.engine = m_fonts;
    c.windowExt = m_state.windowExt;
    c.viewportExt = m_state.viewportExt;
    c.pbSx = m_pbSx;
    c.pbSy = m_pbSy;
    c.dpiX = dpiX;
    c.dpiY = dpiY;
    const LOGFONT& lf = CurrentLogFont();
    c.em = DeviceEm(lf);
    CFontMetricsD& m = c.metrics;
    m = CFontMetricsD();
    m_fonts->Metrics(lf, c.em, m);
    const double sy = std::fabs(ScaleY());
    const double sx = std::fabs(ScaleX());
    c.absSx = sx;
    c.absSy = sy;
    c.invSx = 1 / sx;
    c.extentCy = RoundToInt((m.ascent + m.descent) / sy);
    TEXTMETRIC* tm = &c.tm;
    *tm = TEXTMETRIC();
    tm->tmHeight = RoundToInt((m.ascent + m.descent) / sy);
    tm->tmAscent = RoundToInt(m.ascent / sy);
    tm->tmDescent = tm->tmHeight - tm->tmAscent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - RoundToInt(c.em / sy));
    tm->tmExternalLeading = RoundToInt(m.externalLeading / sy);
    tm->tmAveCharWidth = RoundToInt(m.aveCharWidth / sx);
    tm->tmMaxCharWidth = RoundToInt(m.maxCharWidth / sx);
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
    tm->tmCharSet = lf.lfCharSet;
    tm->tmDigitizedAspectX = dpiX;
    tm->tmDigitizedAspectY = dpiY;
    return c;
}

BOOL CDeviceContext::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return FALSE;
    *tm = Measures().tm;
    return TRUE;
}

CSize CDeviceContext::GetTextExtent(const char* text, int count) const
{
    if (!text)
        count = 0;
    else if (count < 0)
        count = static_cast<int>(std::strlen(text));
    const FontMeasures& c = Measures();
    double w = count > 0 ? m_fonts->Width(CurrentLogFont(), c.em, text, count) : 0;
    return CSize(RoundedQuotient(w, c.absSx, c.invSx), c.extentCy);
}

void CDeviceContext::GetTextExtentPartial(const char* text, int count, std::vector<int>& cumulative) const
{
    cumulative.clear();
    if (!text || count <= 0)
        return;
    CumulativeAdvances(Measures(), text, count, cumulative);
}

void CDeviceContext::CumulativeAdvances(const FontMeasures& measures, const char* text, int count,
                                        std::vector<int>& cumulative) const
{
    m_advances.resize(static_cast<size_t>(count));
    double* cum = m_advances.data();
    m_fonts->Advances(CurrentLogFont(), measures.em, text, count, cum);
    const double sx = measures.absSx;
    const double inverse = measures.invSx;
    cumulative.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        cumulative[i] = RoundedQuotient(cum[i], sx, inverse);
}

CString CDeviceContext::GetTextFace() const
{
    return m_fonts->ActualFace(CurrentLogFont());
}

// ---- text ----------------------------------------------------------------------------------

BOOL CDeviceContext::TextOut(int x, int y, const char* text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, count, nullptr);
}

BOOL CDeviceContext::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                                const int* dx)
{
    if (!text)
        count = 0;
    else if (count < 0)
        count = static_cast<int>(std::strlen(text));
    bool updateCp = (m_state.textAlign & TA_UPDATECP) != 0;
    if (updateCp)
    {
        x = m_state.position.x;
        y = m_state.position.y;
    }
    DoTextOut(x, y, options, rect, text, count, dx);
    if (updateCp && count > 0)
    {
        long long w = 0;
        if (dx)
            for (int i = 0; i < count; ++i)
                w += dx[i];
        else
            w = GetTextExtent(text, count).cx;
        m_state.position.x = static_cast<int>(std::clamp<long long>(m_state.position.x + w, INT32_MIN, INT32_MAX));
    }
    return TRUE;
}

namespace {

struct DrawLine
{
    std::string text;
    int underline = -1;  // index of the prefixed character, -1 none
    int width = 0;
};

}  // namespace

bool CDeviceContext::DrawPlainLine(const FontMeasures& measures, const char* text, int count, RECT* rect, UINT format,
                                   int lineHeight, int& result)
{
    // Only a text that is drawn as it stands: no prefix, line break or tab to expand in it.
    const bool prefixes = !(format & DT_NOPREFIX);
    const bool tabs = (format & DT_EXPANDTABS) != 0;
    for (int i = 0; i < count; ++i)
    {
        const char c = text[i];
        if (c == '\r' || c == '\n' || (prefixes && c == '&') || (tabs && c == '\t'))
            return false;
    }
    const int width = rect->right - rect->left;
    // As GetTextExtent measures it; a text that is drawn gets the positions of its characters in
    // the same step, for the device to draw it by.
    const bool draws = !(format & (DT_CALCRECT | DT_PREFIXONLY));
    double textWidth;
    if (draws)
    {
        m_advances.resize(static_cast<size_t>(count));
        textWidth = m_fonts->AdvancesAndWidth(CurrentLogFont(), measures.em, text, count, m_advances.data());
    }
    else
        textWidth = m_fonts->Width(CurrentLogFont(), measures.em, text, count);
    const int lineWidth = RoundedQuotient(textWidth, measures.absSx, measures.invSx);
    if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && lineWidth > width)
        return false;
    int y = rect->top;
    if (format & DT_VCENTER)
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
        y = rect->bottom - lineHeight;
    result = (format & (DT_VCENTER | DT_BOTTOM)) ? y + lineHeight - rect->top : lineHeight;
    if (format & DT_CALCRECT)
    {
        rect->right = rect->left + lineWidth;
        rect->bottom = rect->top + lineHeight;
        return true;
    }
    const UINT savedAlign = m_state.textAlign;
    if (savedAlign != (TA_TOP | TA_LEFT))
        SetTextAlign(TA_TOP | TA_LEFT);
    int x = rect->left;
    if (format & DT_CENTER)
        x = rect->left + (width - lineWidth) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - lineWidth;
    // As ExtTextOut with no advances, which has nothing more to do for a text aligned so.
    if (draws)
        DoMeasuredTextOut(x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, rect, text, count, measures, m_advances.data());
    if (savedAlign != (TA_TOP | TA_LEFT))
        SetTextAlign(savedAlign);
    return true;
}

int CDeviceContext::DrawText(const char* text, int count, RECT* rect, UINT format)
{
    if (!text || !rect)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    OnDrawText(text, count, *rect, format);
    const FontMeasures& measures = Measures();
    const TEXTMETRIC tm = measures.tm;
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool calcRect = (format & DT_CALCRECT) != 0;
    if (count == 0)
    {
        if (calcRect)
        {
            rect->right = rect->left;
            rect->bottom = rect->top + (singleLine ? lineHeight : 0);
        }
        return lineHeight;
    }
    if (int result = 0; singleLine && DrawPlainLine(measures, text, count, rect, format, lineHeight, result))
        return result;

    // Prefix characters: "&x" underlines x, "&&" is one "&".
    std::string t;
    int underline = -1;
    t.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        char c = text[i];
        if (!(format & DT_NOPREFIX) && c == '&')
        {
            if (i + 1 < count && text[i + 1] == '&')
            {
                t += '&';
                ++i;
                continue;
            }
            if (i + 1 < count)
                underline = static_cast<int>(t.size());
            continue;
        }
        t += c;
    }

    const bool expandTabs = (format & DT_EXPANDTABS) != 0;
    const int tabWidth = std::max(1, 8 * tm.tmAveCharWidth);
    const int width = rect->right - rect->left;

    // Cumulative widths of t[a, b); tabs jump to the next stop when expanded.
    auto measure = [&](size_t a, size_t b, std::vector<int>& cum) {
        cum.assign(b - a, 0);
        if (b > a && t.find('\t', a) >= b)
        {
            // Without tabs the positions come from the font in one piece.
            std::vector<int> part;
            GetTextExtentPartial(t.data() + a, static_cast<int>(b - a), part);
            std::copy(part.begin(), part.end(), cum.begin());
            return;
        }
        int x = 0;
        size_t i = a;
        while (i < b)
        {
            if (expandTabs && t[i] == '\t')
            {
                x = (x / tabWidth + 1) * tabWidth;
                cum[i - a] = x;
                ++i;
                continue;
            }
            size_t j = i;
            while (j < b && !(expandTabs && t[j] == '\t'))
                ++j;
            std::vector<int> part;
            GetTextExtentPartial(t.data() + i, static_cast<int>(j - i), part);
            for (size_t k = 0; k < part.size(); ++k)
                cum[i - a + k] = x + part[k];
            x += part.empty() ? 0 : part.back();
            i = j;
        }
    };
    auto widthOf = [&](const std::string& s) {
        if (!expandTabs || s.find('\t') == std::string::npos)
            return GetTextExtent(s.data(), static_cast<int>(s.size())).cx;
        std::string saved;
        saved.swap(t);
        t = s;
        std::vector<int> cum;
        measure(0, t.size(), cum);
        t.swap(saved);
        return cum.empty() ? 0 : cum.back();
    };

    std::vector<DrawLine> lines;
    auto emit = [&](size_t a, size_t b) {
        DrawLine line;
        line.text = t.substr(a, b - a);
        if (underline >= static_cast<int>(a) && underline < static_cast<int>(b))
            line.underline = underline - static_cast<int>(a);
        lines.push_back(std::move(line));
    };

    const size_t n = t.size();
    size_t pos = 0;
    std::vector<int> cum;
    while (pos < n)
    {
        size_t end = n;
        if (!singleLine)
        {
            size_t brk = t.find_first_of("\r\n", pos);
            if (brk != std::string::npos)
                end = brk;
        }
        if ((format & DT_WORDBREAK) && !singleLine)
        {
            size_t start = pos;
            for (;;)
            {
                if (widthOf(t.substr(start, end - start)) <= width)
                {
                    emit(start, end);
                    break;
                }
                measure(start, end, cum);
                size_t fit = 0;
                while (fit < cum.size() && cum[fit] <= width)
                    ++fit;
                // The last space within the part that fits (or right after it) ends the line.
                size_t space = std::string::npos;
                for (size_t k = start + fit; k > start; --k)
                    if (k < end && t[k] == ' ')
                    {
                        space = k;
                        break;
                    }
                size_t next;
                if (space != std::string::npos)
                {
                    size_t lineEnd = space;
                    while (lineEnd > start && t[lineEnd - 1] == ' ')
                        --lineEnd;
                    emit(start, lineEnd);
                    next = space;
                }
                else if (format & DT_WORD_ELLIPSIS)
                {
                    size_t wordEnd = start;
                    while (wordEnd < end && t[wordEnd] != ' ')
                        ++wordEnd;
                    emit(start, wordEnd);
                    next = wordEnd;
                }
                else
                {
                    size_t take = std::max<size_t>(1, fit);
                    emit(start, start + take);
                    next = start + take;
                }
                while (next < end && t[next] == ' ')
                    ++next;
                if (next >= end)
                    break;
                start = next;
            }
        }
        else
        {
            emit(pos, end);
            if (singleLine)
            {
                // Line breaks do not break a single line; they are not drawn either.
                std::string& s = lines.back().text;
                for (size_t k = 0; k < s.size();)
                {
                    if (s[k] == '\r' || s[k] == '\n')
                    {
                        s.erase(k, 1);
                        if (lines.back().underline > static_cast<int>(k))
                            --lines.back().underline;
                    }
                    else
                        ++k;
                }
            }
        }
        pos = end;
        if (pos < n)
        {
            if (t[pos] == '\r')
            {
                ++pos;
                if (pos < n && t[pos] == '\n')
                    ++pos;
            }
            else
                ++pos;
        }
    }
    if (lines.empty())
        lines.emplace_back();

    // Ellipses for lines that do not fit.
    const UINT ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    for (DrawLine& line : lines)
    {
        line.width = widthOf(line.text);
        if (!ellipsis || line.width <= width)
            continue;
        std::string s = line.text;
        size_t slash = s.find_last_of("\\/");
        if ((format & DT_PATH_ELLIPSIS) && slash != std::string::npos && slash > 0)
        {
            std::string head = s.substr(0, slash);
            std::string tail = s.substr(slash);
            std::string candidate = head + "..." + tail;
            while (!head.empty() && widthOf(candidate) > width)
            {
                head.pop_back();
                candidate = head + "..." + tail;
            }
            s = candidate;
            if (line.underline >= static_cast<int>(head.size()))
                line.underline = -1;
        }
        if (widthOf(s) > width)
        {
            std::string head = s;
            while (!head.empty() && widthOf(head + "...") > width)
                head.pop_back();
            s = head + "...";
            if (line.underline >= static_cast<int>(head.size()))
                line.underline = -1;
        }
        line.text = s;
        line.width = widthOf(s);
    }

    int maxWidth = 0;
    for (const DrawLine& line : lines)
        maxWidth = std::max(maxWidth, line.width);
    const int total = static_cast<int>(lines.size()) * lineHeight;
    int y = rect->top;
    if (singleLine && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    const int result = (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) ? y + lineHeight - rect->top : total;

    if (calcRect)
    {
        rect->right = rect->left + maxWidth;
        rect->bottom = rect->top + total;
        return result;
    }

    UINT savedAlign = m_state.textAlign;
    if (savedAlign != (TA_TOP | TA_LEFT))
        SetTextAlign(TA_TOP | TA_LEFT);
    const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const DrawLine& line : lines)
    {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        if (!(format & DT_PREFIXONLY) && !line.text.empty())
            ExtTextOut(x, y, options, rect, line.text.data(), static_cast<int>(line.text.size()), nullptr);
        if (line.underline >= 0 && !(format & DT_HIDEPREFIX))
        {
            std::vector<int> c;
            GetTextExtentPartial(line.text.data(), static_cast<int>(line.text.size()), c);
            int x1 = x + (line.underline > 0 ? c[line.underline - 1] : 0);
            int x2 = x + c[line.underline];
            int thick = std::max(1, tm.tmHeight / 16);
            int yu = y + tm.tmAscent + thick;
            CRect r(x1, yu, x2, yu + thick);
            CBrush brush(m_state.textColor);
            FillRect(&r, brush);
        }
        y += lineHeight;
    }
    if (savedAlign != (TA_TOP | TA_LEFT))
        SetTextAlign(savedAlign);
    return result;
}

// ---- lines, shapes, fills ------------------------------------------------------------------

CPoint CDeviceContext::MoveTo(int x, int y)
{
    CPoint previous = m_state.position;
    m_state.position = CPoint(x, y);
    DoMoveTo(x, y);
    return previous;
}

BOOL CDeviceContext::LineTo(int x, int y)
{
    CPoint from = m_state.position;
    m_state.position = CPoint(x, y);
    DoLineTo(from, CPoint(x, y));
    return TRUE;
}

BOOL CDeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    DoRectangle(CRect(left, top, right, bottom));
    return TRUE;
}

BOOL CDeviceContext::Ellipse(int left, int top, int right, int bottom)
{
    DoEllipse(CRect(left, top, right, bottom));
    return TRUE;
}

BOOL CDeviceContext::Polyline(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    DoPolyline(points, count, false);
    return TRUE;
}

BOOL CDeviceContext::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    DoPolyline(points, count, true);
    return TRUE;
}

int CDeviceContext::FillRect(const RECT* rect, HBRUSH brush)
{
    if (!rect || !brush || brush->kind != GdiKind::Brush)
        return 0;
    HGDIOBJ previous = SelectObject(brush);
    DoPatBlt(*rect, PATCOPY);
    SelectObject(previous);
    return 1;
}

void CDeviceContext::FillSolidRect(const RECT* rect, COLORREF colour)
{
    CBrush brush(colour);
    FillRect(rect, brush);
}

BOOL CDeviceContext::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    DoPatBlt(ExtentRect(x, y, width, height), rop);
    return TRUE;
}

COLORREF CDeviceContext::SetPixel(int x, int y, COLORREF colour)
{
    DoSetPixel(x, y, colour & 0x00FFFFFF);
    return colour & 0x00FFFFFF;
}

COLORREF CDeviceContext::GetPixel(int, int) const
{
    return 0xFFFFFFFF;
}

BOOL CDeviceContext::BitBlt(int x, int y, int width, int height, const CDeviceContext* source, int xSrc,
                            int ySrc, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDeviceContext::StretchBlt(int x, int y, int width, int height, const CDeviceContext* source, int xSrc,
                                int ySrc, int widthSrc, int heightSrc, DWORD rop)
{
    if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS || !source)
    {
        DoPatBlt(ExtentRect(x, y, width, height), rop);
        return TRUE;
    }
    HGDIOBJ bm = source->GetCurrentBitmap();
    if (!bm || bm->bitmap.width <= 0)
        return FALSE;
    // Source coordinates are logical units of the source context.
    POINT corners[2] = {{xSrc, ySrc}, {EdgeOf(xSrc, widthSrc), EdgeOf(ySrc, heightSrc)}};
    source->LPtoDP(corners, 2);
    DoStretchBits(ExtentRect(x, y, width, height), bm->bitmap,
                  CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
    return TRUE;
}

int CDeviceContext::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc,
                                  int heightSrc, const void* bits, size_t bitsSize, const BITMAPINFOHEADER* info,
                                  UINT usage, DWORD rop)
{
    (void)usage;
    (void)rop;
    if (!bits || !info || info->biWidth <= 0 || info->biHeight == 0 || info->biWidth > 16384 ||
        info->biHeight > 16384 || info->biHeight < -16384 || (info->biBitCount != 24 && info->biBitCount != 32) ||
        info->biCompression != 0)
        return 0;
    int w = info->biWidth;
    int h = info->biHeight < 0 ? -info->biHeight : info->biHeight;
    size_t stride = ((static_cast<size_t>(w) * info->biBitCount + 31) / 32) * 4;
    if (stride * h > bitsSize)
        return 0;
    CBitmapBits b;
    b.width = w;
    b.height = h;
    b.pixels.resize(static_cast<size_t>(w) * h);
    const auto* p = static_cast<const uint8_t*>(bits);
    int bpp = info->biBitCount / 8;
    for (int row = 0; row < h; ++row)
    {
        const uint8_t* src = p + stride * (info->biHeight < 0 ? row : h - 1 - row);
        for (int col = 0; col < w; ++col)
            b.pixels[static_cast<size_t>(row) * w + col] =
                (src[col * bpp + 2] << 16) | (src[col * bpp + 1] << 8) | src[col * bpp];
    }
    DoStretchBits(ExtentRect(x, y, width, height), b, ExtentRect(xSrc, ySrc, widthSrc, heightSrc));
    return h;
}

BOOL CDeviceContext::DrawBitmap(const RECT& dest, const CBitmapBits& bits)
{
    if (bits.width <= 0 || bits.height <= 0)
        return FALSE;
    DoStretchBits(dest, bits, CRect(0, 0, bits.width, bits.height));
    return TRUE;
}

// ---- clipping ------------------------------------------------------------------------------

int CDeviceContext::IntersectClipRect(int left, int top, int right, int bottom)
{
    double x1, y1, x2, y2;
    ToDevice(left, top, x1, y1);
    ToDevice(right, bottom, x2, y2);
    double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    if (m_state.hasClip)
    {
        l = std::max(l, m_state.clipL);
        t = std::max(t, m_state.clipT);
        r = std::min(r, m_state.clipR);
        b = std::min(b, m_state.clipB);
    }
    m_state.hasClip = true;
    m_state.clipL = l;
    m_state.clipT = t;
    m_state.clipR = std::max(l, r);
    m_state.clipB = std::max(t, b);
    CRect logical(left, top, right, bottom);
    OnClipChanged(&logical);
    return (r > l && b > t) ? SIMPLEREGION : NULLREGION;
}

int CDeviceContext::SelectClipRgn(const RECT* deviceRect)
{
    m_state.hasClip = false;
    OnClipChanged(nullptr);
    if (deviceRect)
    {
        m_state.hasClip = true;
        m_state.clipL = deviceRect->left;
        m_state.clipT = deviceRect->top;
        m_state.clipR = deviceRect->right;
        m_state.clipB = deviceRect->bottom;
        double l, t, r, b;
        ToLogical(deviceRect->left, deviceRect->top, l, t);
        ToLogical(deviceRect->right, deviceRect->bottom, r, b);
        CRect logical(RoundToInt(l), RoundToInt(t), RoundToInt(r), RoundToInt(b));
        OnClipChanged(&logical);
        return SIMPLEREGION;
    }
    return NULLREGION;
}

void CDeviceContext::GetDeviceClip(double& l, double& t, double& r, double& b) const
{
    l = m_state.clipL;
    t = m_state.clipT;
    r = m_state.clipR;
    b = m_state.clipB;
}
