#pragma once

// Views: the child window of a frame that shows a document. A view paints through OnDraw
// after OnPrepareDC has set the device up, takes commands before its document, and prints
// page by page through the print loop: OnPreparePrinting, OnBeginPrinting, then for every page
// OnPrepareDC and OnPrint on the page's device context, then OnEndPrinting. The print job
// itself belongs to a library above this layer, which registers itself as the view print
// service. CScrollView adds a scrolled document area.

#include "platform/gui/Document.h"
#include "platform/gui/Wnd.h"

class CDC;
class CFrameWnd;

// Commands of the print loop.
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
// The id of a frame's first (or only) view and of a splitter's panes from there on.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Sent to a new frame's descendants once its view and document are in place.
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

// The print state of one run of the print loop.
class CPrintInfo
{
public:
    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages to print: the whole range unless a printer dialog chose less.
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    void SetPageRange(UINT from, UINT to) { m_nFromPage = from; m_nToPage = to; }

    UINT m_nCurPage = 1;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;            // print at once, without asking for the printer
    BOOL m_bContinuePrinting = TRUE;   // OnPrepareDC clears it to stop before the page
    CRect m_rectDraw;                  // the printable area of the page, in logical units
    UINT m_nOutputKind = 1;            // the output the command asked for (print job kinds)

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
};

class CView;

// Runs the print loop of a view through the program's print jobs.
class CViewPrintService
{
public:
    virtual ~CViewPrintService() = default;
    // Asks the print outputs for the printer (not for a direct print or a preview); false
    // when there is none or the user cancels.
    virtual BOOL PreparePrinting(CView* view, CPrintInfo* info) = 0;
    // The whole loop for the command (57607, 57608 or 57609); false when nothing was output.
    virtual BOOL RunPrintCommand(CView* view, UINT commandId) = 0;
};
// Registers the service (not owned); answers the one registered before.
CViewPrintService* SetViewPrintService(CViewPrintService* service);
CViewPrintService* GetViewPrintService();

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // A child window of the parent frame, added to the context's document.
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context = nullptr);
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

    // The print loop's steps.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);

    // The view's own map, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;

    void OnPaint();
    void OnDestroy();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

protected:
    // Views belong to their window: the object goes with it.
    void PostNcDestroy() override;

    friend class CDocument;
    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The frame a window lies in: the nearest CFrameWnd among its parents (not the window itself).
CFrameWnd* GetParentFrameOf(const CWnd* wnd);

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;

    // The document's size in logical units of the mapping mode (MM_TEXT or one of the fixed
    // modes); page and line steps default to a tenth of the total and of the page.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    int GetMapMode() const { return m_nMapMode; }
    // Device pixels scrolled from the document's top-left corner.
    CPoint GetDeviceScrollPosition() const { return m_scrollPos; }
    // The same in logical units.
    CPoint GetScrollPosition() const;
    // Scrolls so that the logical point is at the top-left corner, within the document.
    void ScrollToPosition(POINT logical);
    CSize GetPageSizeDevice() const { return m_pageDev; }
    CSize GetLineSizeDevice() const { return m_lineDev; }

    // The mapping mode, and the viewport origin moved by the scroll position (on screen).
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);

protected:
    // One axis: the new device position for a scroll-bar code.
    int ScrollCode(UINT code, UINT position, int current, int page, int line, int total, int client) const;
    void SetDevicePosition(CPoint position);
    // The window's scroll bars show the document, the page and the position.
    void UpdateBars();
    CSize LogicalToDevice(SIZE logical) const;

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    CPoint m_scrollPos;

    DECLARE_MESSAGE_MAP()
};
