#include "schedules/framework/layout/BlkDescr.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/os/TraceLog.h"
#include "schedules/framework/layout/LayoutContext.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/ScheduleStrings.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The most copies a repeat group makes; the shipped layouts use up to 35.
constexpr int kMaxRepeat = 1000;

// value x dpi / 1440, rounded half away from zero.
int TwipsToDevice(int value, int dpi)
{
    const int64_t magnitude = (static_cast<int64_t>(std::llabs(value)) * dpi + 720) / 1440;
    const int64_t v = value < 0 ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// Down to a multiple of step.
int FloorToMultiple(int value, int step)
{
    if (step <= 1)
        return value;
    int q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool HasFrameLine(const RawLayoutCell& c)
{
    for (unsigned shift : {RAWLINE_LEFT_SHIFT, RAWLINE_TOP_SHIFT, RAWLINE_RIGHT_SHIFT, RAWLINE_BOTTOM_SHIFT})
        if ((c.LineStyle(shift) & 3) != 0)
            return true;
    return false;
}

// The built line flags of a raw cell.
unsigned BuiltLineFlags(const RawLayoutCell& c)
{
    unsigned flags = 0;
    const unsigned shifts[4] = {RAWLINE_LEFT_SHIFT, RAWLINE_TOP_SHIFT, RAWLINE_RIGHT_SHIFT, RAWLINE_BOTTOM_SHIFT};
    for (int side = 0; side < 4; ++side) {
        const int style = c.LineStyle(shifts[side]);
        if (style & 5)
            flags |= 1u << (2 * side);
        if (style & 2)
            flags |= 2u << (2 * side);
    }
    flags |= ((c.lineFlags >> 12) & 0xF) << 8;
    flags |= (c.alignFlags & 0xF) << 12;
    return flags;
}

struct Measure
{
    CDeviceContext& dc;
    LayoutFontSet& fonts;

    template <class F>
    auto WithFont(int n, F&& f)
    {
        CFont* font = fonts.GetFont(n);
        HGDIOBJ old = font ? dc.SelectObject(static_cast<HFONT>(*font)) : nullptr;
        auto result = f();
        if (old)
            dc.SelectObject(old);
        return result;
    }
    int LineHeight(int n)
    {
        return WithFont(n, [&] {
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            return static_cast<int>(tm.tmHeight);
        });
    }
    int Width(int n, const std::string& text)
    {
        if (text.empty())
            return 0;
        return WithFont(n, [&] { return static_cast<int>(dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx); });
    }
};

int AppendText(LayoutPage& page, const std::string& text)
{
    const int offset = static_cast<int>(page.texts.size());
    page.texts.insert(page.texts.end(), text.begin(), text.end());
    page.texts.push_back('\0');
    return offset;
}

void TraceLayout(const char* what, int id)
{
    CString line;
    line.Format("Bilagelayout %d: %s", id, what);
    TraceLog(line);
}

} // namespace

CBlkDescr::CBlkDescr(int mode) : m_mode(mode)
{
    if (m_mode == 1) {
        m_printerFonts = std::make_unique<LayoutFontSet>();
        m_printerFonts->Create(1);
    }
}

CBlkDescr::~CBlkDescr() = default;

LayoutFontSet& CBlkDescr::Fonts()
{
    return m_printerFonts ? *m_printerFonts : GetScreenFontSet();
}

const LOGFONT& CBlkDescr::GetLogFont(int n)
{
    return Fonts().GetLogFont(n);
}

CFont* CBlkDescr::GetFont(int n)
{
    return Fonts().GetFont(n);
}

LayoutPage* CBlkDescr::GetPage(int index) const
{
    return index >= 0 && index < GetLoadedPageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

const std::vector<LayoutCell>& CBlkDescr::Cells() const
{
    static const std::vector<LayoutCell> none;
    return m_pages.empty() ? none : m_pages.front()->cells;
}

void CBlkDescr::FreePages()
{
    m_pages.clear();
    m_currentPage = -1;
}

int CBlkDescr::Release()
{
    if (m_refCount <= 0) {
        m_refCount = 0;
        return -1;
    }
    if (--m_refCount == 0)
        FreePages();
    return m_refCount;
}

int CBlkDescr::Load(const int* ids, const unsigned char* skip, int percent, const int* offsets, CDeviceContext* measure,
                    CLayoutSchedule* schedule, bool printFlag)
{
    if (m_refCount != 0)
        return ++m_refCount;
    CDC screen;
    if (!measure) {
        screen.CreateCompatibleDC(nullptr);
        measure = screen.GetSafeHdc();
        if (!measure) {
            WarningBox(LoadResString(IDS_SCHEDULE_NO_RESOURCES));
            return -1;
        }
    }
    const int saved = measure->SaveDC();
    if (m_mode == 1) {
        // Printer layouts are measured in twips.
        measure->SetMapMode(MM_ANISOTROPIC);
        measure->SetWindowExt(1440, 1440);
        measure->SetViewportExt(measure->GetDeviceCaps(LOGPIXELSX), measure->GetDeviceCaps(LOGPIXELSY));
    }
    bool ok = true;
    int pageBlock = 0;
    for (const int* id = ids; ok && id && *id != -1; ++id) {
        if (*id == -2) {
            ++pageBlock;
            continue;
        }
        int x = 0, y = 0;
        if (offsets && offsets[0] != -1) {
            x = MulDiv(offsets[0], 1440, 254);
            y = MulDiv(offsets[1], 1440, 254);
            offsets += 2;
        }
        const unsigned char* group = skip && *skip != 0 ? skip : nullptr;
        ok = LoadResourceLayout(*id, x, y, group, percent, *measure, schedule, printFlag, pageBlock);
        if (group) {
            while (*skip != kRemovedSection)
                ++skip;
            ++skip;
        }
    }
    measure->RestoreDC(saved);
    if (!ok) {
        FreePages();
        return -1;
    }
    if (m_mode == 0) {
        for (auto& page : m_pages)
            for (LayoutCell& cell : page->cells)
                if (cell.cellType == CELLTYPE_PAGELINE) {
                    cell.left = 0;
                    cell.right = 10000;
                }
        if (LayoutPage* page = GetPage(m_currentPage))
            RecomputePageExtent(*page);
    }
    return ++m_refCount;
}

bool CBlkDescr::LoadResourceLayout(int resourceId, int xOffset, int yOffset, const unsigned char* skip, int percent,
                                   CDeviceContext& measure, CLayoutSchedule* schedule, bool printFlag, int pageBlock)
{
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!FindLayoutResource(resourceId, bytes, size)) {
        TraceLayout("resursen saknas", resourceId);
        return false;
    }
    RawLayout raw;
    if (!ParseLayoutResource(bytes, size, raw)) {
        TraceLayout("resursen är skadad", resourceId);
        return false;
    }

    if (m_mode == 0) {
        m_currentPage = 0;
    } else if (raw.newPage || m_currentPage < 0) {
        ++m_currentPage;
    }
    if (m_currentPage >= kMaxPages) {
        TraceLayout("för många sidor", resourceId);
        return false;
    }
    while (GetLoadedPageCount() <= m_currentPage)
        m_pages.push_back(std::make_unique<LayoutPage>());

    const int dpiX = m_mode == 0 ? ScreenDpiX : measure.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = m_mode == 0 ? ScreenDpiY : measure.GetDeviceCaps(LOGPIXELSY);
    if (dpiX == 0 || dpiY == 0) {
        WarningBox(LoadResString(IDS_SCHEDULE_NO_RESOURCES));
        return false;
    }
    ScaleLayoutCells(raw, xOffset, yOffset, percent, dpiX, dpiY, schedule);
    if (skip)
        RemoveSections(raw, skip);
    ExpandRepeatGroups(raw);
    if (schedule) {
        schedule->OnLayoutLoaded(printFlag, resourceId, raw.cells.data(), static_cast<int>(raw.cells.size()), &raw);
        schedule->AdjustLayout(&raw);
    }
    BuildPageCells(*m_pages[static_cast<size_t>(m_currentPage)], raw, measure, pageBlock);
    return true;
}

void CBlkDescr::ScaleLayoutCells(RawLayout& raw, int xOffset, int yOffset, int percent, int dpiX, int dpiY,
                                 CLayoutSchedule* schedule) const
{
    const int step = dpiY > 0 ? 1440 / dpiY : 1;
    for (RawLayoutCell& c : raw.cells) {
        // The marks of a repeat group shape the layout on screen and on paper alike: without
        // them a printout would hold only the group's first row.
        const bool repeatMark = c.kind == CELLKIND_REPEAT_START || c.kind == CELLKIND_REPEAT_END;
        if (!repeatMark && m_mode == 0) {
            if (!(c.alignFlags & RAWALIGN_SCREEN))
                c.sectionCode = kRemovedSection;
        } else if (!repeatMark) {
            if (!(c.printFlags & RAWPRINT_PRINTED))
                c.sectionCode = kRemovedSection;
            else if (c.fillCode == 2 && !(schedule && schedule->PrintsHighlightedCells()))
                c.sectionCode = kRemovedSection;
        }
        c.left += xOffset;
        c.right += xOffset;
        c.top += yOffset;
        c.bottom += yOffset;
        if (percent != 100) {
            c.left = MulDiv(c.left, percent, 100);
            c.right = MulDiv(c.right, percent, 100);
        }
        if (m_mode == 0) {
            c.left = TwipsToDevice(c.left, dpiX);
            c.right = TwipsToDevice(c.right, dpiX);
            c.top = TwipsToDevice(FloorToMultiple(c.top, step), dpiY);
            c.bottom = TwipsToDevice(FloorToMultiple(c.bottom, step), dpiY);
        }
    }
}

void CBlkDescr::RemoveSections(RawLayout& raw, const unsigned char* skip)
{
    std::vector<int> section(raw.cells.size());
    for (size_t i = 0; i < raw.cells.size(); ++i)
        section[i] = raw.cells[i].sectionCode;
    auto inCentralRange = [](int code) { return code >= 90 && code <= 100; };
    for (const unsigned char* p = skip; *p != kRemovedSection; ++p) {
        const int code = *p;
        std::optional<int> b;
        for (size_t i = 0; i < raw.cells.size(); ++i) {
            if (section[i] != code)
                continue;
            raw.cells[i].sectionCode = kRemovedSection;
            b = b ? std::min(*b, raw.cells[i].top) : raw.cells[i].top;
        }
        if (!b || code >= 100)
            continue;
        std::optional<int> a;
        for (size_t i = 0; i < raw.cells.size(); ++i) {
            if (!inCentralRange(code)) {
                if (section[i] == code + 1)
                    a = a ? std::min(*a, raw.cells[i].top) : raw.cells[i].top;
            } else if (raw.cells[i].top > *b && !inCentralRange(section[i])) {
                a = raw.cells[i].top;
                break;
            }
        }
        const int point = a ? *a : *b;
        const int gap = point - *b;
        for (RawLayoutCell& c : raw.cells) {
            if (c.top >= point) {
                c.top -= gap;
                c.bottom -= gap;
            }
        }
    }
}

void CBlkDescr::ExpandRepeatGroups(RawLayout& raw)
{
    const bool any = std::any_of(raw.cells.begin(), raw.cells.end(), [](const RawLayoutCell& c) {
        return c.kind == CELLKIND_REPEAT_START && c.sectionCode != kRemovedSection;
    });
    if (!any)
        return;
    struct Growth
    {
        int top;
        int growth;
    };
    std::vector<Growth> expanded;
    auto shift = [&](RawLayoutCell& c) {
        for (const Growth& g : expanded) {
            if (c.top > g.top)
                c.top += g.growth;
            c.bottom += g.growth;
        }
    };
    std::vector<RawLayoutCell> out;
    const size_t n = raw.cells.size();
    for (size_t i = 0; i < n;) {
        const RawLayoutCell& cell = raw.cells[i];
        if (cell.kind == CELLKIND_REPEAT_END) {
            ++i;
            continue;
        }
        if (cell.kind != CELLKIND_REPEAT_START || cell.sectionCode == kRemovedSection) {
            RawLayoutCell copy = cell;
            shift(copy);
            out.push_back(copy);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < n && raw.cells[end].kind != CELLKIND_REPEAT_END)
            ++end;
        int count = std::atoi(raw.Text(cell.text1));
        if (count <= 0)
            count = 1;
        count = std::min(count, kMaxRepeat);
        std::vector<RawLayoutCell> group(raw.cells.begin() + static_cast<long>(i + 1), raw.cells.begin() + static_cast<long>(end));
        i = end + 1;
        if (group.empty())
            continue;
        for (RawLayoutCell& c : group)
            shift(c);
        const int height = group.front().bottom - group.front().top;
        for (int k = 0; k < count; ++k) {
            for (size_t m = 0; m < group.size(); ++m) {
                RawLayoutCell c = group[m];
                c.top += k * height;
                c.bottom += k * height;
                if (c.controlId != 0)
                    c.controlId += k;
                if (m == 0) {
                    for (unsigned sideShift : {RAWLINE_TOP_SHIFT, RAWLINE_BOTTOM_SHIFT})
                        if (c.LineStyle(sideShift) == 4)
                            c.lineFlags = (c.lineFlags & ~(7u << sideShift)) | (1u << sideShift);
                }
                out.push_back(c);
            }
        }
        expanded.push_back({group.front().top, (count - 1) * height});
    }
    raw.cells = std::move(out);
}

void CBlkDescr::BuildPageCells(LayoutPage& page, const RawLayout& raw, CDeviceContext& dc, int pageBlock)
{
    Measure measure{dc, Fonts()};
    const int empty = static_cast<int>(page.texts.size());
    page.texts.push_back('\0');
    const int base = static_cast<int>(page.texts.size());
    page.texts.insert(page.texts.end(), raw.texts.begin(), raw.texts.end());

    int yOffset = 0;
    if (!page.cells.empty()) {
        if (raw.footer) {
            yOffset = page.lastBreakTop;
        } else {
            yOffset = page.height;
        }
    }
    const size_t firstNew = page.cells.size();
    const bool hasBreak = std::any_of(raw.cells.begin(), raw.cells.end(), [](const RawLayoutCell& c) {
        return c.kind == CELLKIND_PAGEBREAK && c.sectionCode != kRemovedSection;
    });
    if (m_mode == 0 && raw.newPage && !page.cells.empty() && !hasBreak) {
        LayoutCell marker;
        marker.kind = CELLKIND_PAGEBREAK;
        marker.top = marker.bottom = yOffset;
        marker.text1 = marker.text2 = empty;
        page.cells.push_back(marker);
    }

    auto make = [&](const RawLayoutCell& c) {
        LayoutCell cell;
        cell.left = c.left;
        cell.top = c.top;
        cell.right = c.right;
        cell.bottom = c.bottom;
        cell.sectionCode = c.sectionCode;
        cell.kind = c.kind;
        cell.controlId = c.controlId;
        cell.lineFlags = BuiltLineFlags(c);
        cell.styleFlags = (c.alignFlags >> 4) & 7u;
        cell.fillCode = c.fillCode;
        cell.cellType = c.type;
        cell.fontIndex = c.fontIndex;
        cell.text1 = *raw.Text(c.text1) ? base + c.text1 : empty;
        cell.text2 = *raw.Text(c.text2) ? base + c.text2 : empty;
        return cell;
    };

    for (RawLayoutCell c : raw.cells) {
        if (c.sectionCode == kRemovedSection)
            continue;
        c.top += yOffset;
        c.bottom += yOffset;
        const std::string text1 = raw.Text(c.text1);
        const std::string text2 = raw.Text(c.text2);
        if (c.kind == CELLKIND_COPY || c.kind == CELLKIND_BUTTON) {
            page.cells.push_back(make(c));
            continue;
        }
        const int originalKind = c.kind;
        if (c.kind == CELLKIND_PAGEBREAK) {
            c.left = -1;
            c.right = 10000;
        }
        const bool hasText = !text1.empty() || !text2.empty();
        if (HasFrameLine(c) || c.fillCode == 2 || c.fillCode == 3) {
            LayoutCell frame = make(c);
            frame.kind = CELLKIND_FRAME;
            if (frame.cellType != CELLTYPE_OUTPUT && frame.cellType != CELLTYPE_PAGELINE)
                frame.cellType = CELLTYPE_NONE;
            frame.styleFlags &= ~CELLSTYLE_CHECKBOX;
            frame.text1 = frame.text2 = empty;
            if (!(c.kind == CELLKIND_CONTENT && c.type == CELLTYPE_LABEL && !hasText))
                frame.controlId = 0;
            page.cells.push_back(frame);
            if (hasText) {
                c.top += 2;
                c.left += (c.lineFlags & RAWLINE_ROUNDED) ? 6 : 2;
                for (unsigned shift : {RAWLINE_LEFT_SHIFT, RAWLINE_TOP_SHIFT, RAWLINE_RIGHT_SHIFT, RAWLINE_BOTTOM_SHIFT})
                    c.lineFlags &= ~(3u << shift);
                c.lineFlags &= ~RAWLINE_ROUNDED;
                c.kind = c.type == CELLTYPE_PAGELINE ? CELLKIND_PAGEBREAK : c.type == 7 ? 4 : CELLKIND_CONTENT;
            }
        } else {
            c.left += 2;
            c.top += 2;
            c.kind = c.type == CELLTYPE_PAGELINE ? CELLKIND_PAGEBREAK : CELLKIND_CONTENT;
        }

        const bool checkBox = (c.alignFlags & RAWALIGN_CHECKBOX) != 0;
        const bool valueCell = c.type == CELLTYPE_INPUT || c.type == CELLTYPE_INPUT2 || c.type == CELLTYPE_OUTPUT ||
                               (originalKind == CELLKIND_CONTENT && c.type == CELLTYPE_BUTTON);
        if (valueCell && !checkBox) {
            LayoutCell cell = make(c);
            cell.text1 = cell.text2 = empty;
            if (cell.lineFlags & CELLLINE_WRAP)
                cell.lineFlags = (cell.lineFlags & ~(CELLLINE_VCENTER | CELLLINE_VBOTTOM)) | CELLLINE_VTOP;
            page.cells.push_back(cell);
            continue;
        }

        if (!text1.empty()) {
            // Runs of text 1 between the escapes.
            LayoutCell proto = make(c);
            proto.styleFlags &= ~CELLSTYLE_CHECKBOX;
            proto.text2 = empty;
            const int lineHeight = measure.LineHeight(c.fontIndex);
            int top = c.top;
            const bool centred = (c.lineFlags & RAWLINE_VCENTER) != 0;
            const bool bottom = (c.lineFlags & RAWLINE_VBOTTOM) != 0;
            int newLines = 0;
            for (size_t p = text1.find("\\n"); p != std::string::npos; p = text1.find("\\n", p + 2))
                ++newLines;
            if ((centred || bottom) && newLines > 0) {
                const int64_t block = static_cast<int64_t>(newLines + 1) * lineHeight;
                top = static_cast<int>(centred ? (c.top + c.bottom - block) / 2 : c.bottom - block);
                proto.lineFlags = (proto.lineFlags & ~(CELLLINE_VCENTER | CELLLINE_VBOTTOM)) | CELLLINE_VTOP;
            }
            int x = c.left;
            int lineStart = c.left;
            int font = c.fontIndex;
            std::string run;
            auto emit = [&]() -> int {
                if (run.empty())
                    return 0;
                const int width = measure.Width(font, run);
                LayoutCell cell = proto;
                cell.left = x;
                cell.top = top;
                cell.fontIndex = font;
                cell.text1 = AppendText(page, run);
                page.cells.push_back(cell);
                run.clear();
                return width;
            };
            for (size_t p = 0; p < text1.size(); ++p) {
                const char ch = text1[p];
                const char next = p + 1 < text1.size() ? text1[p + 1] : '\0';
                const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
                if (ch != '\\' || !letter) {
                    run += ch;
                    continue;
                }
                const int width = emit();
                ++p;
                switch (next) {
                case 'n':
                    top += lineHeight;
                    x = lineStart;
                    break;
                case 'f':
                    x += width;
                    if (p + 2 < text1.size() && IsDigit(text1[p + 1]) && IsDigit(text1[p + 2])) {
                        const int n = (text1[p + 1] - '0') * 10 + (text1[p + 2] - '0');
                        if (n < kLayoutFontCount)
                            font = n;
                        p += 2;
                    }
                    break;
                case 'a':
                    x += width;
                    break;
                case 'x':
                    x += width;
                    lineStart = x;
                    break;
                case 't':
                    x += 2 * width;
                    lineStart = x;
                    break;
                case 'o':
                    x = c.left;
                    lineStart = x;
                    break;
                default:
                    x += width + 10;
                    lineStart = x;
                    break;
                }
            }
            emit();
        }
        if (!text2.empty()) {
            LayoutCell cell = make(c);
            cell.text1 = empty;
            if (c.alignFlags & RAWALIGN_TEXT2_ABOVE) {
                const int height = measure.LineHeight(c.fontIndex);
                cell.top -= height;
                cell.bottom -= height;
            }
            page.cells.push_back(cell);
        } else if (checkBox || (text1.empty() && c.type == CELLTYPE_LABEL && c.controlId != 0)) {
            // A check box, or a label that shows its field's value.
            LayoutCell cell = make(c);
            cell.text1 = cell.text2 = empty;
            page.cells.push_back(cell);
        }
    }
    if (pageBlock != 0) {
        for (size_t i = firstNew; i < page.cells.size(); ++i) {
            int& id = page.cells[i].controlId;
            if (id != 0 && __builtin_add_overflow(id, pageBlock * 100000, &id))
                id = 0;
        }
    }
    ComputePageExtent(page);
}

void CBlkDescr::ComputePageExtent(LayoutPage& page)
{
    const size_t n = page.cells.size();
    for (size_t i = page.measured; i < n; ++i) {
        const LayoutCell& c = page.cells[i];
        page.widest = std::max(page.widest, c.right);
        page.maxBottom = std::max(page.maxBottom, c.bottom);
        if (c.kind == CELLKIND_PAGEBREAK)
            page.lastBreakTop = c.top;
    }
    // Every cell but the last is counted once its follower is known.
    for (size_t i = page.measured > 0 ? page.measured - 1 : 0; i + 1 < n; ++i) {
        const LayoutCell& c = page.cells[i];
        if (c.kind != CELLKIND_PAGEBREAK && page.cells[i + 1].kind != CELLKIND_PAGEBREAK)
            page.maxRight = std::max(page.maxRight, c.right);
    }
    page.measured = n;
    int width = page.maxRight;
    if (n > 0 && page.cells[n - 1].kind != CELLKIND_PAGEBREAK)
        width = std::max(width, page.cells[n - 1].right);
    page.width = width > 0 ? width + 2 : page.widest;
    page.height = page.maxBottom + 10;
}

void CBlkDescr::RecomputePageExtent(LayoutPage& page)
{
    page.measured = 0;
    page.maxRight = page.widest = page.maxBottom = page.lastBreakTop = 0;
    ComputePageExtent(page);
}
