#pragma once

// The tab strip above the pages of a page dialog: one tab per page, drawn by the strip itself,
// one of them current. The parent may refuse a change of tab (2311) and hears of every change
// (2312). A single row scrolls with two arrow buttons; with style bit 0x200 the tabs wrap into
// justified rows.

#include "platform/gdi/GdiObject.h"
#include "platform/gui/Wnd.h"

#include <memory>
#include <vector>

inline constexpr int kPageTabControlId = 12320;
inline constexpr DWORD kPageTabMultiRow = 0x200;
// To the parent: before a change (wParam the new index; a non-zero answer refuses it), after
// it (lParam 1 when the user made it), and Tab pressed in the strip.
inline constexpr UINT kPageTabChanging = 2311;
inline constexpr UINT kPageTabChanged = 2312;
inline constexpr UINT kPageTabTabKey = 2313;
inline constexpr UINT_PTR kPageTabScrollTimer = 15;
inline constexpr UINT kPageTabScrollDelay = 500;
// HitTest's and the pressed button's values for the halves of the scroll button.
inline constexpr int kPageTabBack = -5;
inline constexpr int kPageTabForward = -6;
inline constexpr int kPageTabNoButton = -7;
// The strip of five scroll-arrow pictures: both ways, back pressed, only forward, forward
// pressed, only back.
inline constexpr const char* kPageTabScrollBitmap = "TABSCROLL";

class CPageTabItem
{
public:
    CPageTabItem(const CString& caption, const CString& bitmapName, int bitmapLeft);

    // Draws the tab: its edges, the cut-off zig-zag when it is narrower than its width, the
    // picture and the caption.
    void Draw(CDC& dc, CFont* font, bool selected) const;
    bool IsHidden() const { return m_rect.left == 0 && m_rect.top == 0 && m_rect.right == 0 && m_rect.bottom == 0; }
    bool IsCutOff() const { return !IsHidden() && m_rect.right - m_rect.left < m_width; }

    CString m_caption;
    CString m_bitmapName;
    int m_bitmapLeft = 0;
    RECT m_rect{};
    RECT m_prevRect{};
    int m_width = -1;
};

class CPageTabControl : public CWnd
{
public:
    CPageTabControl();
    ~CPageTabControl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent);

    void AddPage(const CString& caption, const CString& bitmapName = CString(), int bitmapLeft = 0);
    void RemovePage(int index);
    bool SelectPage(int index, bool byUser);
    void SelectNextPage(bool forward);

    void Relayout(int first);
    void EnsureVisible(int index);
    void Scroll(int direction);
    bool IsScrollable() const;
    int HitTest(POINT point) const;
    void PressScrollButton(int button);

    int GetCurrent() const { return m_current; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetCount() const { return static_cast<int>(m_tabs.size()); }
    const CPageTabItem& GetTab(int index) const { return *m_tabs[static_cast<size_t>(index)]; }
    int GetStripHeight() const { return m_stripHeight; }
    RECT GetScrollButtonRect() const { return m_scrollRect; }
    int GetPressedButton() const { return m_pressed; }
    void SetDrawing(int drawing) { m_drawing = drawing; }
    int GetDrawing() const { return m_drawing; }
    void SetStretch(int stretch) { m_stretch = stretch; }

protected:
    // The repeat timer of the scroll buttons; a seam for tests that check the intervals.
    virtual void StartScrollTimer(UINT elapseMs) { SetTimer(kPageTabScrollTimer, elapseMs); }
    virtual void StopScrollTimer() { KillTimer(kPageTabScrollTimer); }

private:
    bool IsMultiRow() const { return (GetStyle() & kPageTabMultiRow) != 0; }
    bool IsFullyShown(int index) const;
    void LayoutSingleRow(int first);
    void LayoutRows();
    void InvalidateTab(int index);
    void InvalidateScrollButton();
    void Paint();
    void DrawFocus(CDC& dc);
    void LoadScrollImages();
    void OnCreateStrip();
    void OnSizeStrip(int cx, int cy);
    bool OnKey(UINT key);
    void OnButtonDown(POINT point);
    void OnMouseMoveStrip(POINT point);
    void OnButtonUp();

    RECT m_scrollRect{};
    std::vector<std::unique_ptr<CPageTabItem>> m_tabs;
    int m_stretch = 1;
    int m_stripHeight = 0;
    int m_drawing = 1;
    CFont m_boldFont;
    CFont m_lightFont;
    int m_current = 0;
    int m_firstVisible = 0;
    int m_pressed = kPageTabNoButton;
    int m_outside = 1;
    bool m_inLayout = false;
    bool m_hasFonts = false;
    bool m_fontsTaken = false;
    CBitmap m_scrollImages;
    int m_imageWidth = 0;
    int m_imageHeight = 0;

    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
