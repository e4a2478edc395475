#pragma once

// CNavigateBar: the docking bar at the side of the main window that holds the navigator panels.
// Its own 26-pixel caption strip carries a pin and a close button. A pinned bar stays; an
// unpinned one hides 200 ms after a window that is no page view becomes active and comes back
// when the pointer rests at the frame's edge beside it (timers 777 and 778 of the bar).

#include "app/FrameworkHost.h"
#include "app/NavigateContainerDlg.h"
#include "platform/gui/Wnd.h"
#include "values/IntPairRecord.h"

class CAppSupport;
class CFrameWnd;

inline constexpr UINT_PTR kBarShowTimer = 777;
inline constexpr UINT_PTR kBarHideTimer = 778;
inline constexpr UINT kBarDelayMs = 200;
inline constexpr int kBarCaptionHeight = 26;
inline constexpr int kBarEdgeDistance = 6;
// The frame's dock bars the navigator can belong to.
inline constexpr UINT kDockBarLeft = 0xE81C;
inline constexpr UINT kDockBarRight = 0xE81D;

// Where the bar reads the pointer (screen pixels); tests set their own.
using PointerPositionFn = CPoint (*)();
PointerPositionFn SetPointerPositionSource(PointerPositionFn source);
CPoint GetPointerPosition();

class CNavigateBar : public CWnd
{
public:
    // State flags.
    static constexpr DWORD kShowDelay = 1;
    static constexpr DWORD kHideDelay = 2;
    static constexpr DWORD kPinned = 4;
    static constexpr DWORD kHeldHidden = 8;

    struct CaptionButton
    {
        bool pressed = false;
        bool hot = false;
        CString upBitmap;
        CString downBitmap;
        bool pinPicture = false;
        CPoint offset;
        CSize box;
    };

    CNavigateBar();
    ~CNavigateBar() override;

    // The bar window as a child of the parent (the frame's docking place); frame is the main
    // frame whose client edges the pointer is measured against.
    BOOL Create(CWnd* parent, CFrameWnd* frame, UINT id);

    void UpdateBarVisibility();
    bool IsPointerAtEdge();
    // Every message of the program passes here before it is dispatched.
    void OnMouseActivity(const MSG& msg);
    void SetMouseWatch(bool on) { m_mouseWatch = on; }
    bool IsMouseWatchOn() const { return m_mouseWatch; }

    // The docking place: kDockBarLeft, kDockBarRight or 0 while floating.
    void OnBarStyleChange(UINT dockBar);
    bool IsDocked() const { return m_dockBar != 0; }
    bool IsFloating() const { return m_dockBar == 0; }
    UINT GetDockBar() const { return m_dockBar; }

    // Shows or hides the bar (the frame's docking pane when the bar lives in one).
    virtual void ShowBar(bool show);
    bool IsBarVisible() const { return m_visible; }

    // Gives the keyboard to the tree of the panel shown (the bar's own window when it has none).
    void TakeFocus();

    // Clicks on the caption buttons.
    void OnCloseButton();
    // Stops a pending show delay (a page view became active by other means).
    void CancelShowDelay() { StopTimer(kBarShowTimer, kShowDelay); }
    void OnPinButton();
    // A page that wants the room: held hidden (the pin shown released), or given back with the
    // pin showing whether the bar is pinned. Only a pinned bar is held.
    void HoldHidden(bool hold)
    {
        if (hold) {
            m_flags |= kHeldHidden;
            m_pin.pinPicture = false;
        } else {
            m_flags &= ~kHeldHidden;
            m_pin.pinPicture = (m_flags & kPinned) != 0;
        }
    }
    // Pinned and open, with no delay pending.
    void FixOpen() { Pin(); }
    // Shown at once and hidden again when the focus leaves it (Ctrl+H): no show delay, the hide
    // delay running.
    void Peek()
    {
        StopTimer(kBarShowTimer, kShowDelay);
        StartTimer(kBarHideTimer, kHideDelay);
        UpdateBarVisibility();
    }
    // Not pinned: the bar hides when a window that is no page view comes to the front.
    void Unpin()
    {
        m_flags &= ~kPinned;
        m_pin.pinPicture = false;
    }
    // The caption's hit test in bar coordinates: 20 over the close button, 5 over the pin, else 0.
    int HitTestCaption(CPoint point) const;

    // Sizes: horizontal (docked at the top or bottom), vertical (left or right) and floating;
    // -1 components keep the old ones.
    void SetSizes(CSize horizontal, CSize vertical, CSize floating);
    CSize GetVerticalSize() const { return m_sizeVert; }
    CSize GetHorizontalSize() const { return m_sizeHorz; }
    CSize GetFloatingSize() const { return m_sizeFloat; }
    // The sizes in "<section>-PSCBar-<id>"; a stored value below the least size is ignored.
    void LoadState(const char* section, CAppSupport* profile = nullptr);
    void SaveState(const char* section, CAppSupport* profile = nullptr);

    DWORD GetFlags() const { return m_flags; }
    const CaptionButton& GetPin() const { return m_pin; }
    CNavigateContainerDlg& GetContainer() { return m_container; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPaintMessage(WPARAM, LPARAM)
    {
        PaintCaption();
        return 0;
    }

    static constexpr int kMinSize = 32;

private:
    void StartTimer(UINT_PTR id, DWORD flag);
    void StopTimer(UINT_PTR id, DWORD flag);
    void OnShowTimer();
    void OnHideTimer();
    void Pin();
    void LayoutCaption();
    void PaintCaption();
    bool FocusIsInBar() const;
    bool IsLeftButtonDown() const;

    CNavigateContainerDlg m_container;
    CFrameWnd* m_frame = nullptr;
    CaptionButton m_close;
    CaptionButton m_pin;
    DWORD m_flags = kPinned;
    bool m_styleChangePending = false;
    bool m_mouseWatch = false;
    bool m_visible = false;
    UINT m_dockBar = kDockBarLeft;
    HWND m_lastChild = nullptr;
    CSize m_sizeHorz{200, 200};
    CSize m_sizeVert{220, 400};
    CSize m_sizeFloat{220, 400};

    DECLARE_MESSAGE_MAP()
};

// The bar of the main frame (null before the frame made one).
CNavigateBar* GetNavigatorBar();
void SetNavigatorBar(CNavigateBar* bar);

// ---- What the framework host answers for the navigator ------------------------------------------
// The page path as the page views write it ("20,22") back into a reference; an empty reference
// for a text that is no list of at most 10 numbers.
CIntPairRecord ParsePagePath(const char* path);
BOOL NavigatorShowPanel(int panelId, BOOL activate, int viewNumber);
BOOL NavigatorSelectPageInPanel(int panelId, const char* pagePath, BOOL byUser);
CNavigatorPanel* NavigatorGetPanel(int panelId);
BOOL NavigatorBarIsVisible();
BOOL NavigatorBarHasFocusNow();
void NavigatorBarTakeFocus();
void NavigatorCancelShowDelay();
void NavigatorPostVisibilityCheck();
// The view number of "Min sida" (node 46000) in the page navigator; -1 without one.
int NavigatorInfolineViewNumber();
inline constexpr int kInfolinePageId = 46000;

class CAppMainFrame;
// Makes the bar inside the frame's docking pane and makes it the program's navigator bar.
bool CreateNavigatorBarInPane(CAppMainFrame& frame, CNavigateBar& bar, UINT id);
