#pragma once

// The frame's control bars over the desktop's tool and status bars. CToolBar keeps a table of
// command ids (0 a separator); a separator with a width is a place for a child window of the
// bar (a text field, a search box). Its pictures come from three image lists (normal, hot,
// disabled; the desktop shows no hot picture). With CBRS_TOOLTIPS a button shows the part of
// its string after "\n" as its tip; with CBRS_FLYBY the part before it goes to the frame's
// status line while the mouse is over it. CStatusBar keeps panes with an id, a style and a
// width; the CAP and NUM indicators show their text while their key is on.

#include "platform/gui/Wnd.h"

#include <vector>

class wxToolBar;
class wxStatusBar;
class wxWindow;
class wxBitmap;
class wxAuiManager;

// Lays out the panes of a frame's dock (wxAUI). The layout repaints the frame at once, so the
// toolkit's pending sizes are given out first: a tab or a control made just before (a new page
// of the work area) would otherwise be drawn before it has a size, at a negative one.
void UpdateDockLayout(wxAuiManager& dock);
// The same for the layouts the dock makes itself as the mouse drags (or only clicks) a sash
// between its panes.
void SizeBeforeDockMouseLayouts(wxAuiManager& dock);
// From now on the dock lays its panes out on a size event of its frame only when the frame's
// client size differs from the one of its last layout.
void LayOutDockOnNewSizesOnly(wxAuiManager& dock);

inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x8000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_STRETCH = 0x0800;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;

class CToolBar
{
public:
    CToolBar() = default;
    virtual ~CToolBar() = default;
    CToolBar(const CToolBar&) = delete;
    CToolBar& operator=(const CToolBar&) = delete;

    // The frame's tool bar, made with the style (TBSTYLE_FLAT, CBRS_* bits) and the id.
    BOOL CreateEx(CWnd* frame, DWORD ctrlStyle, DWORD style, UINT id = AFX_IDW_TOOLBAR);
    // The pictures: image i belongs to the i-th button that is no separator. Lists given after
    // the buttons change the buttons' pictures.
    void SetImageLists(const std::vector<wxBitmap>& normal, const std::vector<wxBitmap>& hot,
                       const std::vector<wxBitmap>& disabled);
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    void SetHeight(int height) { m_height = height; }
    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style; }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The index of the first item with the command, -1 for none.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    // For a separator the image is its width.
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    // TBBS_SEPARATOR with a width makes the item a place of that width; TBBS_BUTTON a button
    // with the image.
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    // The item's rectangle in the bar's coordinates (empty for a hidden one).
    void GetItemRect(int index, RECT* rect) const;
    // A child window of the bar takes a separator's place; with stretch it takes the width
    // the other items leave.
    BOOL SetChildAt(int index, wxWindow* child, bool stretch = false);
    wxWindow* GetChildAt(int index) const;
    void HideButton(int index, bool hide);
    BOOL IsButtonHidden(int index) const;
    // The width the bar gave the item.
    int GetItemWidth(int index) const;

    wxToolBar* GetToolBarCtrl() const { return m_bar; }

protected:
    // The bar's mouse: a shortcut menu asked for at the screen point, a left press.
    virtual void OnContextMenu(POINT screen) { (void)screen; }
    virtual void OnLButtonDown() {}

private:
    struct Item
    {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = -1;      // the picture, or the width of a separator
        wxWindow* child = nullptr;  // a child window, or the place holder of a separator with a width
        bool placeHolder = false;
        bool hidden = false;
        bool stretch = false;
    };
    // The position of the item among the bar's shown items.
    int ShownPosition(int index) const;
    void InsertShown(int index);
    void RemoveShown(int index);
    int WxId(int index) const;

    wxToolBar* m_bar = nullptr;
    CWnd* m_frame = nullptr;
    DWORD m_barStyle = 0;
    std::vector<Item> m_items;
    std::vector<wxBitmap> m_images[3];
    SIZE m_buttonSize{0, 0};
    SIZE m_imageSize{16, 15};
    int m_height = 0;
};

class CStatusBar
{
public:
    CStatusBar() = default;
    virtual ~CStatusBar() = default;
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    BOOL Create(CWnd* frame, DWORD style, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR an empty text pane, any other id the pane whose width its
    // string takes (the indicators CAP and NUM).
    BOOL SetIndicators(const UINT* ids, int count);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    BOOL SetPaneText(int index, const char* text);
    CString GetPaneText(int index) const;
    int CommandToIndex(UINT id) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The indicators show their text while their key is on.
    void UpdateIndicators();
    // The width the pane's text needs on the bar.
    int MeasureText(const char* text) const;

    wxStatusBar* GetStatusBarCtrl() const { return m_bar; }

private:
    struct Pane
    {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
    };
    void ApplyPanes();

    wxStatusBar* m_bar = nullptr;
    std::vector<Pane> m_panes;
};
