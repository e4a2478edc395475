#pragma once

// The window around a schedule view: the MDI child frame with its splitter and the 30-pixel
// header band above the view, in which derived frames place their buttons.

#include "app/MDI.h"
#include "platform/gui/Splitter.h"
#include "platform/gui/ToolTip.h"

#include <memory>

// Makes the splitter's first pane the active pane.
inline constexpr UINT WM_BLK_ACTIVATEPANE = 0x90E;
// The height of the header band.
inline constexpr int kBandHeight = 30;

class CBlkSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNAMIC(CBlkSplitterWnd)
public:
    // Commands go to the first pane first.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;
};

class CSplitterMDI : public CMDI
{
    DECLARE_DYNCREATE(CSplitterMDI)
public:
    CBlkSplitterWnd& Splitter() { return m_wndSplitter; }
    BOOL OnCreateClient(CCreateContext* context) override;
    LRESULT OnActivatePane(WPARAM, LPARAM);

protected:
    CBlkSplitterWnd m_wndSplitter;

    DECLARE_MESSAGE_MAP()
};

class CBlkMDIChildWnd : public CSplitterMDI
{
    DECLARE_DYNCREATE(CBlkMDIChildWnd)
public:
    CBlkMDIChildWnd();
    ~CBlkMDIChildWnd() override;

    BOOL LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // A schedule without a title of its own is named by its name in the schedule list, so
    // that the tab never shows the toolkit's default text.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The frame's own tool tip asks for the tip of a band button.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    virtual COLORREF GetBandColour() { return RGB(255, 255, 255); }
    // The buttons of a derived frame's band, made once and placed at every size change.
    virtual void CreateToolButtons(const RECT& /*area*/) {}
    virtual void LayoutToolButtons(const RECT& /*band*/) {}
    CBrush* GetBandBrush();
    CToolTipCtrl& ToolTip() { return m_toolTip; }

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    // Flat buttons of the band take the band's brush.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM, LPARAM);

protected:
    CToolTipCtrl m_toolTip;
    // The band brush, and two objects that derived frames make; dropped with the system colours.
    std::unique_ptr<CBrush> m_bandBrush;
    std::unique_ptr<CGdiObject> m_cached[2];
    bool m_inLayout = false;
    CString m_tipText;

    DECLARE_MESSAGE_MAP()
};
