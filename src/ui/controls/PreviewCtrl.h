#pragma once

// The page view of the previews: a job's recorded pages as white sheets one under another on a
// grey background, with zoom, scrolling, a page-number box and a zoom box kept up to date.
// CPreviewCtrl is the scrolling window with the zoom hooks; CPreviewCtrlMeta draws the recorded
// metafile pages and is what the preview dialogs use.

#include "platform/gui/SystemInfo.h"
#include "platform/gui/Wnd.h"

class CMetaHandleStorage;
class CPEdit;
class CPCombo;

// Zoom modes and the value that lays out again at the current zoom.
inline constexpr int kZoomExplicit = 0;
inline constexpr int kZoomWholePage = -1;
inline constexpr int kZoomFullWidth = -2;
inline constexpr int kZoomRelayout = -3;

class CPreviewCtrl : public CWnd
{
public:
    CPreviewCtrl() = default;
    ~CPreviewCtrl() override;

    // Takes the place of the dialog's placeholder control (which goes) with the same id; false
    // when the dialog has no such control.
    BOOL ReplacePlaceholder(CWnd* dialog, int id);

    // ---- Zoom hooks, in slot order --------------------------------------------------------------
    virtual CSize PageExtent(int page, bool twice) { (void)page; (void)twice; return CSize(0, 0); }
    virtual CSize MaxPageExtent(bool zoomed) { (void)zoomed; return CSize(0, 0); }
    virtual CRect GetPageArea() { return CRect(); }
    virtual bool HitTestPage(CPoint point, int& page) { (void)point; (void)page; return false; }
    virtual int SetZoom(int value) { (void)value; return 0; }
    virtual bool OnScroll(UINT code, UINT position, bool doScroll);
    virtual bool OnScrollBy(CSize by, bool doScroll);

    // The scroll position in device pixels.
    CPoint GetScrollPosition() const { return m_position; }
    bool HasHorzBar() const { return m_bHorzBar; }
    bool HasVertBar() const { return m_bVertBar; }

    // ---- Fields --------------------------------------------------------------------------------
    int m_nVScrollUnit = 1;
    int m_nZoomMode = kZoomExplicit;
    int m_nMapMode = 0;
    CSize m_totalLog{0, 0};
    CSize m_totalDev{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    HCURSOR m_hCursor = nullptr;
    bool m_bUpdatingBars = false;
    bool m_bSpare = false;

protected:
    // Sets the content size and the steps, shows the bars the client area needs and keeps the
    // position inside the new limits.
    void SetScrollSizes(CSize total, CSize page, CSize line);
    void UpdateBars();
    // Scrolls to the position (clamped); true when it moved.
    bool ScrollToPosition(CPoint position);
    CPoint ScrollLimit() const;
    // Called after every scroll by a bar or the wheel.
    virtual void AfterScroll() {}

    CPoint m_position{0, 0};
    bool m_bHorzBar = false;
    bool m_bVertBar = false;
};

class CPreviewCtrlMeta : public CPreviewCtrl
{
public:
    CPreviewCtrlMeta() = default;

    CSize PageExtent(int page, bool twice) override;
    CSize MaxPageExtent(bool zoomed) override;
    CRect GetPageArea() override;
    bool HitTestPage(CPoint point, int& page) override;
    int SetZoom(int value) override;

    // "Hel sida", "Full bredd", "100%", "10%", "50%", "75%", "150%", "200%"; selects "100%".
    void FillZoomBox();
    void ApplyZoomText();
    CString FormatZoomText() const;
    void SetCurrentPage(int page);
    // Ctrl with Page Down, Page Up, Home or End: the next, previous, first or last page; true
    // when the key was one of them.
    bool MoveByPageKey(WPARAM key);
    void UpdatePageText();
    // Zooms keeping the document point under the window point; the zoom.
    int ZoomAt(int value, CPoint point);
    // The fit zoom of a fit mode for the client area.
    int FitZoom(int mode);
    // The rectangle of a page in client coordinates.
    CRect PageRect(int page);
    int GetPageCount() const;

    // ---- Fields, in order ----------------------------------------------------------------------
    int m_nPrintScale = 100;
    CMetaHandleStorage* m_pPages = nullptr;  // not owned
    CPEdit* m_pPageBox = nullptr;
    CPCombo* m_pZoomBox = nullptr;
    int m_nClickStep = 0;
    int m_nCurrentPage = 0;
    int m_nZoom = 100;
    CSize m_maxExtent{0, 0};
    int m_nLeftOffset = 1;
    int m_nPageGap = 16;

    // ---- Message handlers ----------------------------------------------------------------------
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return 1; }
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheelMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursorMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM, LPARAM) { return 1; }

protected:
    void AfterScroll() override { UpdatePageText(); }
    // Applies a zoom value (-3: the current one again) and lays the pages out.
    void ApplyZoom(int value);
    // Screen pixels of a frame in 0.01 mm.
    CSize FrameToPixels(const RECT& frame);

    bool m_bZooming = false;

    DECLARE_MESSAGE_MAP()
};

// The zoom text of a mode and zoom: "H57%", "F99%" or "75%".
CString FormatZoomValue(int mode, int zoom);
// The zoom value a zoom-box text stands for: its leading number when not 0, "F..." full width,
// "H..." whole page, anything else 100.
int ParseZoomText(const CString& text);
// The fit zoom for a client area and the largest page at 100 %.
int ComputeFitZoom(int mode, CSize client, CSize largest);
