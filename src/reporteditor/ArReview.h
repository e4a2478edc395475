#pragma once

// Review mode of the annual-report editor: the current document (or the whole report) laid out
// exactly as it prints and shown in a page view. Every heading the print visitor prints leaves
// an invisible mark on its page; the review job lists these marks after each layout, so that a
// right click on a page can be mapped back to the document printed there.

#include "print/PrintHandler.h"
#include "ui/controls/PreviewCtrl.h"

#include <memory>
#include <vector>

class CMetaHandleStorage;
class CRepVisitorPrint;
class CReportCtrl;
class CReportRub;

// The editor's command that toggles between editing and review.
inline constexpr UINT kArReviewToggleCommand = 45018;

// Where a heading began: the recorded page (0-based) and the distance from the page's top in
// screen pixels at 100 % zoom.
struct CElementMark
{
    int page = 0;
    int y = 0;
    CString text;
    CReportRub* element = nullptr;  // not owned
};

// The job of the review: it lays out for the screen (on the A4 page device when no printer is
// installed) and keeps the heading marks of its last layout. The mark list is the job's region
// list; every entry is an owned CElementMark.
class CPrintHandlerClick : public CPrintHandler
{
public:
    CPrintHandlerClick();
    ~CPrintHandlerClick() override;

    // After every layout: the old marks go, then one mark per heading placeholder, in page
    // order and, within a page, in the order the headings were printed.
    void CollectRegions(CMetaHandleStorage* storage, int pageCount, std::vector<void*>& regions) override;
    void ClearRegions() override;
    bool LaysOutWithoutPrinter() const override { return true; }

    const std::vector<void*>& Marks() const { return m_regions; }
    const CElementMark* MarkAt(size_t index) const { return static_cast<const CElementMark*>(m_regions[index]); }
};

// The walk over the marks for a point v pixels below the top of the given page: the last
// heading printed above the point; above the page's first heading, the document running on from
// an earlier page, else that first heading. On a page without marks the document running on
// from the earlier pages, or the report's last mark when there is none. Null for an empty list
// or a null entry met on the way.
const CElementMark* FindMarkOnPage(const std::vector<void*>& marks, int page, int v);

// The page view of the review: a double click posts the toggle command to the owner dialog; a
// right click reaches the dialog through the base view (in the dialog's client coordinates).
class CPreviewCtrlMetaClick : public CPreviewCtrlMeta
{
public:
    CPreviewCtrlMetaClick() = default;

    // The mark under the point (the preview's client coordinates); null off the pages.
    const CElementMark* FindMark(const std::vector<void*>& marks, int x, int y);
    // Shows freshly recorded pages from the first one, at the current zoom.
    void ShowRecordedPages(CMetaHandleStorage* pages);

    CWnd* m_pOwnerDialog = nullptr;  // not owned

    LRESULT OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()
};

// A table-of-contents document with an automatic alternative needs the page numbers of a full
// layout: the whole report is laid out once in a job of its own, and the visitor that carries
// the numbered contents comes back. Null for every other document and without a heading.
std::unique_ptr<CRepVisitorPrint> PrepareTableOfContents(CReportCtrl* reportCtrl, CReportRub* currentHeading);

// Lays out the heading with its sub-documents (without one the whole report of the controller)
// in the language asked for, and shows the first page. False when no page was recorded.
bool RenderReviewPage(CPrintHandlerClick& job, CPreviewCtrlMetaClick& preview, CReportCtrl* reportCtrl,
                      CReportRub* currentHeading, bool swedish);

// The editor's preview buttons: the top-level document (without one the whole report) in the
// language asked for, in the print preview window. False when nothing was shown.
bool PreviewReportDocument(CReportCtrl* reportCtrl, CReportRub* topLevelHeading, bool swedish);

// The right click of the review: the heading printed under the point (the dialog's client
// coordinates) when the point lies inside the preview's rectangle (the same coordinates); null
// outside it or where no mark answers.
CReportRub* ReviewHeadingAtPoint(CPreviewCtrlMetaClick& preview, const CPrintHandlerClick& job, CPoint point,
                                 const CRect& previewRect);
