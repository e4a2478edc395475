#include "reporteditor/ArReview.h"

#include "platform/gui/Messages.h"
#include "print/MetaHandleStorage.h"
#include "report/RepVisitor.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "values/StrUtil.h"

namespace {

constexpr int kLastReviewPage = 1000;

// a × b / c with a 64-bit product, rounded to the nearest integer (halves away from 0).
int MulDivRounded(long long a, long long b, long long c)
{
    if (c == 0)
        return 0;
    const long long product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = product < 0 ? -product : product;
    const long long divisor = c < 0 ? -c : c;
    const long long quotient = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -quotient : quotient);
}

const CElementMark* Mark(const std::vector<void*>& marks, size_t index)
{
    return static_cast<const CElementMark*>(marks[index]);
}

// Lays the visitor out in the job, its page heading and footer on every page, pages 1 to 1000.
void LayoutVisitor(CPrintHandler& job, CRepVisitorPrint& visitor)
{
    job.AddWithHeader(&visitor, 0);
    job.AddPrintDataRef(&visitor, 0);
    job.PrintWithDialog(1, kLastReviewPage);
}

} // namespace

// ---- The job and its marks ---------------------------------------------------------------------

CPrintHandlerClick::CPrintHandlerClick()
{
    // For the screen only: no printer dialog is ever asked for.
    m_bPreview = 1;
    m_bAskPrinter = 0;
}

CPrintHandlerClick::~CPrintHandlerClick()
{
    // The marks go before the base job tears down its items and pages.
    ClearRegions();
}

void CPrintHandlerClick::CollectRegions(CMetaHandleStorage* storage, int pageCount, std::vector<void*>& regions)
{
    if (!storage)
        return;
    // The placeholders' twips become pixels of the screen the pages are shown on.
    std::vector<CRepPlaceHolderPageEntry> entries;
    CollectPlaceholders(*storage, pageCount, entries);
    for (const CRepPlaceHolderPageEntry& entry : entries)
        regions.push_back(new CElementMark{entry.page, entry.position, entry.text, entry.heading});
}

void CPrintHandlerClick::ClearRegions()
{
    for (void* mark : m_regions)
        delete static_cast<CElementMark*>(mark);
    m_regions.clear();
}

const CElementMark* FindMarkOnPage(const std::vector<void*>& marks, int page, int v)
{
    if (marks.empty())
        return nullptr;
    const CElementMark* remembered = nullptr;
    const CElementMark* runningOn = nullptr;  // the last mark of an earlier page
    for (size_t i = 0; i < marks.size(); ++i)
    {
        const CElementMark* mark = Mark(marks, i);
        if (!mark)
            return nullptr;
        if (mark->page != page)
        {
            if (mark->page < page)
                runningOn = mark;
            continue;
        }
        if (v < mark->y)
        {
            if (remembered)
                return remembered;
            const CElementMark* previous = i > 0 ? Mark(marks, i - 1) : nullptr;
            return previous && previous->page < page ? previous : mark;
        }
        remembered = mark;
    }
    if (remembered)
        return remembered;
    // A page without a heading of its own shows the document that runs on from before it.
    return runningOn ? runningOn : Mark(marks, marks.size() - 1);
}

// ---- The page view -----------------------------------------------------------------------------

const CElementMark* CPreviewCtrlMetaClick::FindMark(const std::vector<void*>& marks, int x, int y)
{
    int page = -1;
    if (!HitTestPage(CPoint(x, y), page))
        return nullptr;
    const int zoom = m_nZoom > 0 ? m_nZoom : 100;
    int v = MulDivRounded(static_cast<long long>(y) + static_cast<long long>(m_position.y) * m_nVScrollUnit, 100,
                          zoom);
    const int pitch = MulDivRounded(static_cast<long long>(PageExtent(page, false).cy) + m_nPageGap, 100, zoom);
    if (!marks.empty() && pitch > 0)
    {
        // The pages stand one under another with a gap above each: what is left after the whole
        // pitches above is the distance from the top of the gap, and the marks count from the
        // top of the page itself.
        v %= pitch;
        v -= MulDivRounded(m_nPageGap, 100, zoom);
    }
    return FindMarkOnPage(marks, page, v);
}

void CPreviewCtrlMetaClick::ShowRecordedPages(CMetaHandleStorage* pages)
{
    m_pPages = pages;
    // The largest page is measured again for the new pages.
    m_maxExtent = CSize(0, 0);
    m_nCurrentPage = 0;
    ApplyZoom(kZoomRelayout);
    SetCurrentPage(0);
}

LRESULT CPreviewCtrlMetaClick::OnLButtonDblClkMessage(WPARAM, LPARAM)
{
    if (m_pOwnerDialog && m_pOwnerDialog->m_hWnd)
        m_pOwnerDialog->PostMessage(WM_COMMAND, kArReviewToggleCommand, 0);
    return 0;
}

BEGIN_MESSAGE_MAP(CPreviewCtrlMetaClick, CPreviewCtrlMeta)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClkMessage)
END_MESSAGE_MAP()

// ---- Rendering ---------------------------------------------------------------------------------

std::unique_ptr<CRepVisitorPrint> PrepareTableOfContents(CReportCtrl* reportCtrl, CReportRub* currentHeading)
{
    if (!currentHeading)
        return nullptr;
    const CString& id = currentHeading->GetDocumentId();
    if (CompareNoCaseSv(id, "S0040") != 0 && CompareNoCaseSv(id, "S0042") != 0 &&
        CompareNoCaseSv(currentHeading->GetName(), "Innehållsförteckning årsbokslut") != 0)
        return nullptr;
    // Chooses the default alternative when none is chosen yet.
    CReportAlt* chosen = currentHeading->GetChosenAlternative();
    if (!chosen || FindText(chosen->GetName(), "automatisk", 0, false) < 0)
        return nullptr;
    auto visitor = std::make_unique<CRepVisitorPrint>();
    visitor->m_reportCtrl = reportCtrl;
    {
        CPrintHandlerClick prepass;
        LayoutVisitor(prepass, *visitor);
    }
    return visitor;
}

bool RenderReviewPage(CPrintHandlerClick& job, CPreviewCtrlMetaClick& preview, CReportCtrl* reportCtrl,
                      CReportRub* currentHeading, bool swedish)
{
    // The old pages and marks go before anything is laid out again.
    job.RemoveAll();
    job.ClearRegions();
    preview.m_pPages = nullptr;
    job.Storage().DeletePages();

    std::unique_ptr<CRepVisitorPrint> prepass = PrepareTableOfContents(reportCtrl, currentHeading);
    std::unique_ptr<CRepVisitorPrint> visitor =
        prepass ? std::make_unique<CRepVisitorPrint>(prepass->GetContents()) : std::make_unique<CRepVisitorPrint>();
    visitor->m_swedish = swedish;
    if (currentHeading)
        visitor->m_singleRub = currentHeading;
    else
        visitor->m_reportCtrl = reportCtrl;
    LayoutVisitor(job, *visitor);
    // The recorded pages are complete metafiles: nothing refers to the visitor any more.
    job.RemoveAll();
    visitor.reset();
    prepass.reset();

    preview.ShowRecordedPages(&job.Storage());
    return !job.Storage().m_pages.empty();
}

bool PreviewReportDocument(CReportCtrl* reportCtrl, CReportRub* topLevelHeading, bool swedish)
{
    std::unique_ptr<CRepVisitorPrint> prepass = PrepareTableOfContents(reportCtrl, topLevelHeading);
    std::unique_ptr<CRepVisitorPrint> visitor =
        prepass ? std::make_unique<CRepVisitorPrint>(prepass->GetContents()) : std::make_unique<CRepVisitorPrint>();
    visitor->m_swedish = swedish;
    if (topLevelHeading)
        visitor->m_singleRub = topLevelHeading;
    else
        visitor->m_reportCtrl = reportCtrl;
    // The preview keeps the recorded pages only; the visitor is not needed once they are made.
    return PrintOrPreview(visitor.get(), 2, 0, 0, nullptr);
}

CReportRub* ReviewHeadingAtPoint(CPreviewCtrlMetaClick& preview, const CPrintHandlerClick& job, CPoint point,
                                 const CRect& previewRect)
{
    if (!previewRect.PtInRect(point))
        return nullptr;
    POINT p{point.x - previewRect.left, point.y - previewRect.top};
    // The client area lies inside the window's frame: map through the screen when the view
    // stands in its dialog.
    if (preview.m_hWnd)
        if (CWnd* dialog = preview.GetParent())
        {
            p = POINT{point.x, point.y};
            dialog->ClientToScreen(&p);
            preview.ScreenToClient(&p);
        }
    const CElementMark* mark = preview.FindMark(job.Marks(), p.x, p.y);
    return mark ? mark->element : nullptr;
}
