/*
 * Turns layout calls into drawing commands on one command list per page, which PlayPage later
 * draws on a context. Setters and break calls mostly leave a request pending, and EnsurePage
 * carries it out when the next output needs a page: it advances the page number, settles the
 * page's settings and lets BeginPage run the heading and footer. StartLayout must bind a context
 * first, since EnsurePage does nothing without one. The cursor, the pending values and the last
 * started page are shared by nearly all methods, while the re-entry guard and the title mark live
 * in the program-wide print context.
 */
#include "print/LinePrint.h"

#include "platform/gdi/DC.h"
#include "print/PrintCommand.h"
#include "print/PrintContext.h"
#include "print/PrintData.h"
#include "print/PrinterSettings.h"
#include "print/PrinterSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{

// Works in tenths of a millimetre, 254 to the inch, and MulDiv rounds to the nearest twip: 25 mm
// gives 250 * 1440 / 254 = 1417.
int MmToTwips(int mm) { return MulDiv(mm * 10, 1440, 254); }

bool SameLogFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

void DeletePrintCommandEx(CPrintCommandEx* command) { delete command; }

void CLinePrintHeader::Clear()
{
    hasTexts = false;
    text1.Empty();
    text2.Empty();
    text3.Empty();
    pageNumber = false;
    footer = false;
    owner = nullptr;
    pageInSection = 0;
    headingDocument = nullptr;
    value1 = 0;
    value2 = 0;
}

void CLinePrint::SetTitlePrinted(bool printed) { GetPrintContext().titlePrinted = printed; }
bool CLinePrint::TitlePrinted() { return GetPrintContext().titlePrinted; }

CLinePrint::CLinePrint() : m_context(&GetPrintContext()) { Reset(); }

// A layout font still selected is handed back here, so the bound context must outlive the engine
// unless RestoreLayoutFont has already run.
CLinePrint::~CLinePrint()
{
    for (CPrintCommandList* list : m_pages)
        delete list;
    RestoreLayoutFont();
}

CPrintCommandList* CLinePrint::Abort()
{
    CPrintCommandList* first = GetPage(0);
    first->m_bAbort = true;
    return first;
}

// ---- Layout passes ------------------------------------------------------------------------------

void CLinePrint::Reset()
{
    for (CPrintCommandList* list : m_pages)
        delete list;
    m_pages.clear();
    m_sectionCount = 0;
    m_sectionFirstPage = 0;
    m_bSectionOpen = true;
}

void CLinePrint::SetupTwips(CDC* dc) { MapTwips(dc); }

void CLinePrint::MapTwips(CDC* dc)
{
    // One logical unit is one twip on every context the engine works on.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1440, 1440);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

void CLinePrint::StartLayout(CDC* dc)
{
    // Must come before m_pDC changes, because the old font has to be selected back into the old
    // context.
    RestoreLayoutFont();
    m_pDC = dc;
    if (m_pDC)
        SetupTwips(m_pDC);
    m_marginsMm = RECT{};
    // Empty margins make ApplyLayout take the defaults, and -2 asks for the orientation the device
    // itself has.
    if (m_pDC)
        ApplyLayout(m_pDC, -2);
    m_x = m_margins.left;
    m_y = m_margins.top;
    m_bodyStart = m_y;
    m_page = 0;
    // With no page started, the first EnsurePage runs BeginPage for page 0 although no break is
    // pending.
    m_lastStartedPage = -1;
    m_newPagePending = 0;
    m_bFrontSideNext = false;
    m_bNewSectionPending = false;
    m_pendingDuplex = -2;
    m_pendingOrientation = -2;
    m_pendingScaleX = -1;
    m_pendingScaleY = -1;
    m_bPendingPrinter = false;
    m_pendingDevNames = nullptr;
    m_pendingDevMode = nullptr;
    m_orientation = -1;
    m_bHeaderMode = false;
    m_lineSpacing = 120;
    m_footerLimit = INT32_MAX;
    m_bSectionClosedForPlay = false;
}

void CLinePrint::BindPlaybackDC(CDC* dc)
{
    int page = m_page;
    RestoreLayoutFont();
    m_pDC = dc;
    if (m_pDC)
        SetupTwips(m_pDC);
    m_page = page;
}

void CLinePrint::RestoreLayoutFont()
{
    // The device font goes back in before the engine's own is destroyed, since a font must not be
    // deleted while a context has it selected.
    if (m_pDC && m_layoutFont && m_layoutDeviceFont)
        m_pDC->SelectObject(static_cast<HGDIOBJ>(m_layoutDeviceFont));
    m_layoutDeviceFont = nullptr;
    m_layoutFont.reset();
    m_keptLayoutFonts.clear();
    m_keepLayoutFonts = false;
}

// Answers a list for any index: a negative one means page 0, and missing pages up to the index are
// created. The vector holds pointers, so a list already handed out stays where it is when more
// pages are added.
CPrintCommandList* CLinePrint::GetPage(int index)
{
    if (index < 0)
        index = 0;
    while (static_cast<int>(m_pages.size()) <= index)
    {
        auto* list = new CPrintCommandList();
        // A page of a long printout holds about as many commands as the one before it.
        if (!m_pages.empty())
            list->Reserve(m_pages.back()->GetSize());
        m_pages.push_back(list);
    }
    return m_pages[static_cast<size_t>(index)];
}

// Counts up to the cursor's page, not the lists held, so moving back to an earlier page lowers the
// answer.
int CLinePrint::GetPageCount() const { return m_pDC ? m_page + 1 : 0; }

CPrintCommandList* CLinePrint::CurrentList() { return GetPage(m_page); }

void CLinePrint::Append(CPrintCommand* command) { CurrentList()->Add(command); }

// With a page 11906 twips wide and side margins of 1417, 50 gives 1417 + 4536 = 5953, the middle
// of the sheet; -100 gives 0, the left edge, and 200 gives 11906, the right edge.
int CLinePrint::XFromPercent(int x) const
{
    const int L = m_margins.left;
    const int R = m_margins.right;
    const int W = m_pageWidth;
    if (x >= 0 && x <= 100)
        return L + MulDiv(W - R - L, x, 100);
    if (x >= -100 && x < 0)
        return MulDiv(L, x + 100, 100);
    if (x > 200)
        return 0;
    return (W - R) + MulDiv(R, x - 100, 100);
}

// Derives page size, margins and footer limit from the device. Orientation is 1 upright, 2
// landscape, -1 the one the engine first met on a device, and -2 the device's present one. It runs
// both when a page is laid out and when it is played, so both must see the same margins in
// m_marginsMm to agree.
void CLinePrint::ApplyLayout(CDC* dc, int orientation)
{
    CPrintContext& ctx = GetPrintContext();
    int width = dc ? dc->GetDeviceCaps(PHYSICALWIDTH) : 0;
    int height = dc ? dc->GetDeviceCaps(PHYSICALHEIGHT) : 0;
    int dpiX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 0;
    int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 0;
    // A device that lacks any of these measures borrows the last complete set, which is shared
    // through the print context by all engines.
    if (width == 0 || height == 0 || dpiX == 0 || dpiY == 0)
    {
        width = ctx.cachedWidth;
        height = ctx.cachedHeight;
        dpiX = ctx.cachedDpiX;
        dpiY = ctx.cachedDpiY;
    }
    else
    {
        ctx.cachedWidth = width;
        ctx.cachedHeight = height;
        ctx.cachedDpiX = dpiX;
        ctx.cachedDpiY = dpiY;
    }
    int offsetX = dc ? dc->GetDeviceCaps(PHYSICALOFFSETX) : 0;
    int offsetY = dc ? dc->GetDeviceCaps(PHYSICALOFFSETY) : 0;
    int printableX = dc ? dc->GetDeviceCaps(HORZRES) : 0;
    int printableY = dc ? dc->GetDeviceCaps(VERTRES) : 0;
    int sizeX = dc ? dc->GetDeviceCaps(HORZSIZE) : 0;
    int sizeY = dc ? dc->GetDeviceCaps(VERTSIZE) : 0;
    if (printableX == 0 && printableY == 0)
    {
        printableX = width;
        printableY = height;
    }

    int own = sizeY < sizeX ? 2 : 1;
    if (m_firstDeviceOrientation == -1)
        m_firstDeviceOrientation = own;
    int wanted = orientation == -1 ? m_firstDeviceOrientation : orientation == -2 ? own : orientation;
    m_orientation = wanted;
    // A turned page swaps every horizontal measure with its vertical one. Under the orientation
    // lock the measures stay as the device gives them, though m_orientation still holds the wanted
    // value.
    bool turn = wanted != own && !ctx.orientationLock;
    if (turn)
    {
        std::swap(width, height);
        std::swap(dpiX, dpiY);
        std::swap(offsetX, offsetY);
        std::swap(printableX, printableY);
    }

    int oldLeft = m_margins.left;
    int oldTop = m_margins.top;
    int bottomZone = 0;
    int rightZone = 0;
    // The zones are the strips at the bottom and right the device cannot print on. At 600 dpi, a
    // height of 7016 dots with offset 100 and 6816 printable gives 16838 - 240 - 16358 = 240
    // twips. Without usable measures the page is taken as 210 by 297 mm with no such strips.
    if (width > 0 && height > 0 && dpiX > 0 && dpiY > 0)
    {
        m_pageWidth = MulDiv(width, 1440, dpiX);
        m_pageHeight = MulDiv(height, 1440, dpiY);
        bottomZone = m_pageHeight - MulDiv(offsetY, 1440, dpiY) - MulDiv(printableY, 1440, dpiY);
        rightZone = m_pageWidth - MulDiv(offsetX, 1440, dpiX) - MulDiv(printableX, 1440, dpiX);
    }
    else
    {
        m_pageWidth = MulDiv(2100, 1440, 254);
        m_pageHeight = MulDiv(2970, 1440, 254);
        if (wanted == 2)
            std::swap(m_pageWidth, m_pageHeight);
    }

    // Four zeros mean the defaults for the orientation, and 25 mm all round if those are zero too.
    // Only the local copy is filled in, so a page recorded with empty margins looks up the
    // defaults again when played.
    RECT mm = m_marginsMm;
    if (mm.left == 0 && mm.top == 0 && mm.right == 0 && mm.bottom == 0)
    {
        mm = wanted == 2 ? ctx.defaultMarginsLandscape : ctx.defaultMarginsPortrait;
        if (mm.left == 0 && mm.top == 0 && mm.right == 0 && mm.bottom == 0)
            mm = RECT{25, 25, 25, 25};
    }
    m_margins.left = MmToTwips(mm.left);
    m_margins.top = MmToTwips(mm.top);
    m_margins.right = MmToTwips(mm.right);
    m_margins.bottom = MmToTwips(mm.bottom);

    if (ctx.footerReserve)
        bottomZone += 600;
    m_footerLimit = m_pageHeight - bottomZone;
    if (m_margins.bottom < bottomZone)
        m_margins.bottom = bottomZone;
    if (m_margins.right < rightZone)
        m_margins.right = rightZone;

    // A cursor resting on the old margin follows it to the new one, and one left outside the new
    // margin is pulled in; a cursor elsewhere stays. Otherwise IsAtTopLeft would turn false on an
    // untouched page.
    if (m_x == oldLeft || m_x < m_margins.left)
        m_x = m_margins.left;
    if (m_y == oldTop || m_y < m_margins.top)
        m_y = m_margins.top;
}

bool CLinePrint::SamePrinterAsInForce(HGLOBAL names, HGLOBAL mode) const
{
    return SameDevNames(names, m_devNames) && SameDevMode(mode, m_devMode);
}

// Records a copy of its own, because the font passed in may belong to another page's list. The
// page's current font then points at the command just added.
void CLinePrint::RecordFont(const CPCFont& font)
{
    auto* copy = new CPCFont(font);
    Append(copy);
    CurrentList()->m_pCurrentFont = copy;
}

// Brings the cursor to a page that has begun, carrying out a pending break or section first.
// Methods that place output or report the position call it before they use m_x, m_y or m_page, as
// any of these may change here.
void CLinePrint::EnsurePage()
{
    CPrintContext& ctx = *m_context;
    // A page heading prints through this same engine and so comes back here from inside BeginPage;
    // the flag makes those inner calls return at once. It must be cleared on the way out, or no
    // further page would begin.
    if (ctx.ensurePageRunning || !m_pDC)
        return;
    // On a page begun, with no break or section pending, only the title mark is cleared.
    if (!m_newPagePending && !m_bNewSectionPending && m_page <= m_lastStartedPage)
    {
        ctx.titlePrinted = false;
        return;
    }
    ctx.ensurePageRunning = true;
    // Headings are laid out at 120 percent whatever spacing the body uses. The title mark is
    // cleared before BeginPage so that only a title printed by this page's heading is seen by
    // NewLine.
    int savedSpacing = m_lineSpacing;
    m_lineSpacing = 120;
    ctx.titlePrinted = false;

    HGLOBAL newNames = m_bPendingPrinter ? m_pendingDevNames : CurrentList()->m_hDevNames;
    HGLOBAL newMode = m_bPendingPrinter ? m_pendingDevMode : CurrentList()->m_hDevMode;

    bool skipped = false;
    // A new section under an unchanged printer passes over one page. From page 2, the step here
    // gives 3 and the break below gives 4; page 3 receives settings and font but no heading, since
    // BeginPage runs only for page 4.
    if (m_bNewSectionPending && m_page != m_printerChangePage && SamePrinterAsInForce(newNames, newMode))
    {
        ++m_page;
        skipped = true;
    }

    if (m_newPagePending)
    {
        int previous = m_page - (skipped ? 1 : 0);
        ++m_page;
        m_x = m_margins.left;
        m_y = m_margins.top;
        m_newPagePending = 0;
        // After MoveTo has gone back to an earlier page, a break may land on a page already begun.
        // Then only the cursor moves, and the page keeps its settings and heading.
        if (m_page > m_lastStartedPage)
        {
            CPrintCommandList* prev = GetPage(previous);
            // -2, or -1 for the scales, means nothing was asked for, so the value is inherited
            // from the page the break came from.
            int duplex = m_pendingDuplex != -2 ? m_pendingDuplex : prev->m_duplex;
            int orientation = m_pendingOrientation != -2 ? m_pendingOrientation : prev->m_orientation;
            int scaleX = m_pendingScaleX != -1 ? m_pendingScaleX : prev->m_scaleX;
            int scaleY = m_pendingScaleY != -1 ? m_pendingScaleY : prev->m_scaleY;
            CPCFont* font = prev->m_pCurrentFont;
            ApplyLayout(m_pDC, orientation);
            for (int p = skipped ? m_page - 1 : m_page; p <= m_page; ++p)
            {
                CPrintCommandList* list = GetPage(p);
                int keep = m_page;
                // RecordFont writes to the list of m_page, so the number is switched for a moment
                // to reach a page that was passed over.
                m_page = p;
                if (font)
                    RecordFont(*font);
                m_page = keep;
                list->m_bFrontSide = m_bFrontSideNext;
                list->m_duplex = duplex;
                list->m_orientation = m_orientation;
                list->m_margins = m_marginsMm;
                list->m_scaleX = scaleX;
                list->m_scaleY = scaleY;
                list->m_hDevNames = newNames;
                list->m_hDevMode = newMode;
            }
            m_bFrontSideNext = false;
            m_pendingDuplex = -2;
            m_pendingOrientation = -2;
            m_bPendingPrinter = false;
            if (!SamePrinterAsInForce(newNames, newMode))
            {
                m_devNames = newNames;
                m_devMode = newMode;
                // Remembered for two uses: the section step above is left out while still on this
                // page, and AddDocumentPage counts sheet sides from it.
                m_printerChangePage = m_page;
            }
            m_pendingScaleX = -1;
            m_pendingScaleY = -1;
            m_header.pageInSection = m_page - m_sectionFirstPage + 1;
        }
    }

    if (m_page > m_lastStartedPage)
    {
        RecordPrintingOffset();
        m_lastStartedPage = m_page;
        BeginPage();
    }

    m_lineSpacing = savedSpacing;
    m_bNewSectionPending = false;
    ctx.ensurePageRunning = false;
}

// The offset is recorded for playback and also applied to the layout context, so both work from
// the same origin. It goes in ahead of the page's header and body, which it must shift.
void CLinePrint::RecordPrintingOffset()
{
    CSize offset(0, 0);
    if (CPrintData* item = GetPrintContext().currentItem)
        item->GetPrintingOffset(offset);
    Append(new CSetPrintingOffSet(offset.cx, offset.cy));
    ApplyPrintingOffset(offset);
}

// Moves the origin from the corner of the printable area to the corner of the sheet, plus the
// offset in millimetres. At 600 dpi, an offset of 2 mm with a physical offset of 100 dots gives 47
// - 100 = -53.
void CLinePrint::ApplyPrintingOffset(const CSize& offset)
{
    if (!m_pDC)
        return;
    int x = MulDiv(offset.cx * 10, m_pDC->GetDeviceCaps(LOGPIXELSX), 254) - m_pDC->GetDeviceCaps(PHYSICALOFFSETX);
    int y = MulDiv(offset.cy * 10, m_pDC->GetDeviceCaps(LOGPIXELSY), 254) - m_pDC->GetDeviceCaps(PHYSICALOFFSETY);
    m_pDC->SetViewportOrg(x, y);
}

void CLinePrint::BeginPage()
{
    if (m_header.hasTexts)
    {
        m_header.owner = this;
        Append(new CPCHeader(m_header));
    }
    if (m_header.headingDocument)
    {
        CPCFont* fontBefore = CurrentList()->m_pCurrentFont;
        // The heading starts at half the top margin, 240 twips lower when header texts stand above
        // it, but at most 680 down. A 10 mm margin (567 twips) gives 283, or 523 with texts; 25 mm
        // with texts would be 948 and becomes 680.
        m_y = std::min(m_margins.top / 2 + (m_header.hasTexts ? 240 : 0), 680);
        int pageInSection = m_page - m_sectionFirstPage;
        CPrintData* doc = m_header.headingDocument;
        if (m_header.value2)
            doc->PrintPageHeadingById(m_header.value2, pageInSection);
        else
            doc->PrintPageHeading(static_cast<int>(m_header.value1), pageInSection);
        // A heading that stopped in the middle of a line has that line ended here. A short heading
        // still leaves the body at the top margin, and a long one pushes it down.
        if (m_x > m_margins.left)
            NewLine(100);
        if (m_y < m_margins.top)
            m_y = m_margins.top;
        m_bodyStart = m_y;
        // The footer begins exactly at the bottom limit, where NewLine would ask for a new page;
        // header mode holds that back.
        m_y = m_pageHeight - m_margins.bottom;
        m_bHeaderMode = true;
        if (m_header.value2)
            doc->PrintPageFooterById(m_header.value2, pageInSection);
        else
            doc->PrintPageFooter(static_cast<int>(m_header.value1), pageInSection);
        m_bHeaderMode = false;
        m_x = m_margins.left;
        m_y = m_bodyStart;
        // The heading or footer may have changed the font, so the one in force before is recorded
        // again and selected, and the body goes on in it.
        if (fontBefore)
        {
            CPCFont copy(*fontBefore);
            RecordFont(copy);
            SelectLayoutFont(copy);
        }
    }
    else
        m_bodyStart = m_y;
    Append(new CPCCtrlBody(m_y));
}

// Stores the last section's total once; later calls do nothing until Reset opens the section
// again.
void CLinePrint::CloseSectionForPlay()
{
    if (m_bSectionOpen)
    {
        StoreSectionTotal();
        m_bSectionOpen = false;
    }
}

// Pages are numbered from 1 here, while m_pages counts from 0. The page's own margins and
// orientation are put in force before its commands run, which overwrites those of the engine. An
// open section is closed even when the page number is out of range.
void CLinePrint::PlayPage(CDC* dc, int page, int context)
{
    CloseSectionForPlay();
    if (page < 1 || page > static_cast<int>(m_pages.size()) || !dc)
        return;
    CPrintCommandList* list = m_pages[static_cast<size_t>(page - 1)];
    m_marginsMm = list->m_margins;
    ApplyLayout(dc, list->m_orientation);
    list->Play(dc, context);
}

// ---- Fonts --------------------------------------------------------------------------------------

void CLinePrint::SelectLayoutFont(const CPCFont& font)
{
    if (!m_pDC)
        return;
    LOGFONT lf = font.MakeLogFont();
    // The font selected last, still in the context, measures the same.
    if (m_layoutFont && m_layoutFont->GetSafeHandle())
    {
        const HGDIOBJ selected = m_layoutFont->GetSafeHandle();
        // Both the output and the attribute context must still hold the font, since rebinding may
        // have left one of them with another.
        const bool inContext = (!m_pDC->m_hDC || m_pDC->m_hDC->GetCurrentFont() == selected) &&
                               (!m_pDC->m_hAttribDC || m_pDC->m_hAttribDC->GetCurrentFont() == selected);
        if (inContext && SameLogFont(selected->font, lf))
            return;
    }
    std::unique_ptr<CFont> created;
    if (m_keepLayoutFonts)
    {
        for (auto kept = m_keptLayoutFonts.begin(); kept != m_keptLayoutFonts.end(); ++kept)
            if ((*kept)->GetSafeHandle() && SameLogFont((*kept)->GetSafeHandle()->font, lf))
            {
                created = std::move(*kept);
                m_keptLayoutFonts.erase(kept);
                break;
            }
    }
    if (!created)
    {
        created = std::make_unique<CFont>();
        created->CreateFontIndirect(&lf);
    }
    HGDIOBJ replaced = m_pDC->SelectObject(static_cast<HGDIOBJ>(created->GetSafeHandle()));
    // Only the first font replaced is the context's own; later ones are the engine's.
    // RestoreLayoutFont needs that first one.
    if (!m_layoutDeviceFont)
        m_layoutDeviceFont = replaced;
    if (m_keepLayoutFonts && m_layoutFont)
    {
        // A few: a printout changes between a handful of fonts.
        constexpr size_t kKeptFonts = 8;
        if (m_keptLayoutFonts.size() >= kKeptFonts)
            m_keptLayoutFonts.erase(m_keptLayoutFonts.begin());
        m_keptLayoutFonts.push_back(std::move(m_layoutFont));
    }
    m_layoutFont = std::move(created);
}

void CLinePrint::ReselectFont()
{
    if (m_pDC && !m_pages.empty())
        if (CPCFont* font = CurrentList()->m_pCurrentFont)
            SelectLayoutFont(*font);
}

// Does not begin a page: with a break pending, the font lands on the present page, and EnsurePage
// copies that page's current font to the next.
void CLinePrint::SetFont(const char* face, BYTE pitchAndFamily, int points, bool bold, bool italic, bool underline,
                         bool strikeOut)
{
    if (!face || !*face)
    {
        face = CPrintData::kDefaultFace;
        pitchAndFamily = CPrintData::kDefaultPitchAndFamily;
    }
    auto* font = new CPCFont(m_pDC, face, pitchAndFamily, points, bold, italic, underline, strikeOut);
    SelectLayoutFont(*font);
    Append(font);
    CurrentList()->m_pCurrentFont = font;
}

// ---- Page settings -------------------------------------------------------------------------------

void CLinePrint::SetDuplex(int duplex)
{
    CPrintCommandList* list = CurrentList();
    if (duplex != list->m_duplex && !IsAtTopLeft())
        m_newPagePending = 1;
    if (m_newPagePending)
        m_pendingDuplex = duplex;
    else
        list->m_duplex = duplex;
}

void CLinePrint::SetOrientation(int orientation)
{
    CPrintCommandList* list = CurrentList();
    if (orientation != list->m_orientation && !IsAtTopLeft())
        m_newPagePending = 1;
    if (m_newPagePending)
        m_pendingOrientation = orientation;
    else
    {
        // The old margins belonged to the other orientation, so the defaults are taken again. The
        // list gets the orientation ApplyLayout settled on, 1 or 2 for a request of -1 or -2.
        m_marginsMm = RECT{};
        if (m_pDC)
            ApplyLayout(m_pDC, orientation);
        list->m_orientation = m_pDC ? m_orientation : orientation;
        list->m_margins = m_marginsMm;
    }
}

// Unlike the other settings this never forces a break. With one pending, the margins wait in
// m_marginsMm until EnsurePage applies them to the new page.
void CLinePrint::SetMargins(const RECT* millimetres)
{
    m_marginsMm = millimetres ? *millimetres : RECT{};
    if (!m_newPagePending)
    {
        CurrentList()->m_margins = m_marginsMm;
        if (m_pDC)
            ApplyLayout(m_pDC, CurrentList()->m_orientation);
    }
}

void CLinePrint::SetScale(int horizontal, int vertical)
{
    CPrintCommandList* list = CurrentList();
    if ((horizontal != list->m_scaleX || vertical != list->m_scaleY) && !IsAtTopLeft())
        m_newPagePending = 1;
    if (m_newPagePending)
    {
        m_pendingScaleX = horizontal;
        m_pendingScaleY = vertical;
    }
    else
    {
        list->m_scaleX = horizontal;
        list->m_scaleY = vertical;
    }
}

// The handles themselves are kept, on the page and as the printer in force, so they must stay
// valid while the pages are in use.
void CLinePrint::SetPrinter(HGLOBAL devNames, HGLOBAL devMode)
{
    CPrintCommandList* list = CurrentList();
    bool same = SameDevNames(devNames, list->m_hDevNames) && SameDevMode(devMode, list->m_hDevMode);
    if (!same && !IsAtTopLeft())
        m_newPagePending = 1;
    if (m_newPagePending)
    {
        m_pendingDevNames = devNames;
        m_pendingDevMode = devMode;
        m_bPendingPrinter = true;
        return;
    }
    list->m_hDevNames = devNames;
    list->m_hDevMode = devMode;
    if (!SamePrinterAsInForce(devNames, devMode))
    {
        m_devNames = devNames;
        m_devMode = devMode;
        m_printerChangePage = m_page;
    }
}

// ---- Lines and breaks ----------------------------------------------------------------------------

int CLinePrint::FontHeightTwips() const
{
    if (!m_pDC)
        return 0;
    TEXTMETRIC tm;
    m_pDC->GetTextMetrics(&tm);
    return tm.tmHeight;
}

// Line spacing builds on the height without internal leading, unlike FontHeightTwips: a height of
// 276 with 36 leading at 120 percent gives 240 * 1.2 = 288 twips.
int CLinePrint::LineHeightAt(int spacing) const
{
    if (!m_pDC)
        return 0;
    TEXTMETRIC tm;
    m_pDC->GetTextMetrics(&tm);
    return MulDiv(tm.tmHeight - tm.tmInternalLeading, spacing, 100);
}

int CLinePrint::LineHeight() const { return LineHeightAt(m_lineSpacing); }

void CLinePrint::NewLine(int percent)
{
    EnsurePage();
    m_x = m_margins.left;
    if (!m_context->titlePrinted)
    {
        // A spacing above 1000 counts only for a full line; for any other percent 270 is used
        // instead. Otherwise percent scales the line: half of 288 is 144.
        int spacing = (m_lineSpacing <= 1000 || percent == 100) ? m_lineSpacing : 270;
        m_y += MulDiv(LineHeightAt(spacing), percent, 100);
        // The break is only noted, so a printout that ends exactly here gets no empty last page.
        if (m_y >= BottomLimit() && !m_bHeaderMode)
            m_newPagePending = 1;
    }
    Append(new CPCCtrlLineBreak(m_y, CurrentList()->m_pCurrentFont));
}

void CLinePrint::KeepLines(int lines)
{
    // At the start of the body there is nothing to gain from a break: a block taller than a page
    // would be moved on without ever fitting.
    if (m_newPagePending || IsAtTopLeft() || m_y == m_bodyStart)
        return;
    EnsurePage();
    int64_t needed = static_cast<int64_t>(lines) * LineHeight();
    if (m_y + needed >= BottomLimit())
        m_newPagePending = 1;
}

void CLinePrint::PageBreak() { m_newPagePending = 1; }

// Asks for the next output to fall on a front side, marking the present page when it is still
// untouched and the next one otherwise.
void CLinePrint::ConditionalPageBreak()
{
    if (IsAtTopLeft())
        CurrentList()->m_bFrontSide = true;
    else
    {
        m_newPagePending = 1;
        m_bFrontSideNext = true;
    }
}

void CLinePrint::NewSection()
{
    m_newPagePending = 1;
    m_bNewSectionPending = true;
}

// With first page 2 and the cursor on page 4, the total is 3 and the next section starts at 5, or
// at 4 if that page has not begun. Past 250 sections the count goes on but no total is stored.
void CLinePrint::StoreSectionTotal()
{
    if (m_sectionCount < kMaxPrintSections)
        m_sections[static_cast<size_t>(m_sectionCount)] = m_page - m_sectionFirstPage + 1;
    ++m_sectionCount;
    m_sectionFirstPage = m_page > m_lastStartedPage ? m_page : m_page + 1;
}

void CLinePrint::EndSection() { StoreSectionTotal(); }

// The pointer leads into a fixed array of the engine, so it can be taken before the section ends
// and read once the total is in.
const int* CLinePrint::SectionTotal(int slot) const
{
    if (slot < 0 || slot >= kMaxPrintSections)
        return nullptr;
    return &m_sections[static_cast<size_t>(slot)];
}

void CLinePrint::GetPosition(int* x, int* y, int* page)
{
    EnsurePage();
    if (x)
        *x = m_x;
    if (y)
        *y = m_y;
    if (page)
        *page = m_page;
}

// An x or y of -1 leaves that coordinate alone. The page just after the last one started is begun
// through a pending break; one further on is ignored, though x and y still apply.
void CLinePrint::MoveTo(int x, int y, int page)
{
    if (page >= 0)
    {
        if (page <= m_lastStartedPage)
            m_page = page;
        else if (page == m_lastStartedPage + 1)
        {
            m_page = page - 1;
            m_newPagePending = 1;
            EnsurePage();
        }
    }
    if (x != -1)
        m_x = x;
    if (y != -1)
        m_y = y;
}

// ---- Header record -------------------------------------------------------------------------------

void CLinePrint::SetHeader(bool hasTexts, const char* text1, const char* text2, const char* text3, bool pageNumber,
                           bool footer, CPrintData* headingDocument, intptr_t value1, intptr_t value2)
{
    m_header.hasTexts = hasTexts;
    m_header.text1 = text1;
    m_header.text2 = text2;
    m_header.text3 = text3;
    m_header.pageNumber = pageNumber;
    m_header.footer = footer;
    m_header.owner = this;
    m_header.headingDocument = headingDocument;
    m_header.value1 = value1;
    m_header.value2 = value2;
    m_header.pageInSection = m_page - m_sectionFirstPage + 1;
}

void CLinePrint::ClearHeader() { m_header.Clear(); }

// ---- Whole pages and objects -----------------------------------------------------------------------

void CLinePrint::AddDocumentPage(CPrintData* document, int value1, int value2)
{
    // A hundred lines are more than a normal page holds, so this asks for a fresh page unless the
    // present one is still empty.
    KeepLines(100);
    EnsurePage();
    if (value1 == 1)
    {
        int since = m_page - std::max(m_printerChangePage, 0);
        bool twoSided = false;
        HGLOBAL mode = document ? document->GetDevMode() : nullptr;
        if (!mode)
            mode = DefaultPrinterMode();
        if (const DEVMODE* dm = LockDevMode(mode))
            twoSided = dm->dmDuplex != DMDUP_SIMPLEX;
        // An odd number of pages since the printer change means a back side in two-sided printing,
        // so one more page is begun: at distance 3 the document goes to 4.
        if (since % 2 == 1 && m_page != 0 && m_page != m_printerChangePage && twoSided)
        {
            m_newPagePending = 1;
            EnsurePage();
        }
    }
    Append(new CPCBlkPage(document, value1, value2));
    m_newPagePending = 1;
    CSize offset(0, 0);
    if (CPrintData* item = GetPrintContext().currentItem)
        item->GetPrintingOffset(offset);
    ApplyPrintingOffset(offset);
}

void CLinePrint::AddFullPageCommand(CPrintCommandEx* command)
{
    if (!command)
        return;
    command->m_rect = CRect(m_margins.left, m_margins.top, m_margins.left + m_pageWidth, m_margins.top + m_pageHeight);
    KeepLines(100);
    EnsurePage();
    Append(command);
    m_newPagePending = 1;
}

void CLinePrint::AddObject(CPrintData* document, int valueA, int valueB)
{
    if (!document)
        return;
    // All parts are measured against the body area in force at the call. The document answers
    // whether the part exists and where the next one starts; a start of 0 or less ends the loop
    // after that part is recorded.
    CRect area(m_margins.left, m_margins.top, m_pageWidth - m_margins.right, m_pageHeight - m_margins.bottom);
    int start = 0;
    // Bounded so that a document that never says it is done cannot lay out forever.
    for (int part = 0; part < 100000; ++part)
    {
        int next = 0;
        bool more = valueB ? document->MeasureObjectById(valueB, area, part, start, &next)
                           : document->MeasureObject(valueA, area, part, start, &next);
        if (!more)
            break;
        KeepLines(100);
        EnsurePage();
        Append(new CPCObject(document, valueA, valueB, area, part, start));
        // Takes the cursor off the top-left corner, so that a later change of settings sees the
        // page as used.
        m_y += 1;
        m_newPagePending = 1;
        start = next;
        if (next <= 0)
            break;
    }
}
