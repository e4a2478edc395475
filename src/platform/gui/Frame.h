#pragma once

// Frame windows. A frame holds its view (or a splitter of views), keeps the active view and
// routes commands: the active view first (and through it its document), then the frame, then
// the application; update queries travel the same way.
//
// The MDI frame shows its children as the tabs of its client area (the GTK form of MDI), so
// every child is maximised: MDIGetActive always reports the maximised flag, and MDIMaximize and
// MDIRestore change nothing visible.

#include "platform/gui/Document.h"
#include "platform/gui/Wnd.h"

#include <vector>

class CView;
class CMDIChildWnd;

// A frame becomes active (wParam TRUE) or inactive; sent to MDI children before WM_MDIACTIVATE.
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;

// What a frame is about to be made with; PreCreateWindow may change it.
struct CREATESTRUCT
{
    DWORD style = 0;
    DWORD dwExStyle = 0;
    CRect rect;
    CWnd* parent = nullptr;
    CString name;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // A top-level frame; with a context its view is made by OnCreateClient.
    virtual BOOL Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                        const char* menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);
    // Create with the resource's title (the string of the id, if any).
    virtual BOOL LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context);
    // Makes the view of the context's view class with the pane id.
    virtual BOOL OnCreateClient(CCreateContext* context);
    // The last word on the frame's style before its window is made; false stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    UINT GetHelpId() const { return m_nIDHelp; }
    CWnd* CreateView(CCreateContext* context, UINT id);

    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: the frame itself, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Places the pane over the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual void ActivateFrame(int cmdShow = -1);
    // The first view becomes active, every descendant gets WM_INITIALUPDATE, and the frame is
    // shown when visible is set.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;

    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();

protected:
    void PostNcDestroy() override;
    // Makes the wx window of the frame and its handle.
    virtual BOOL CreateFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent);
    BOOL FinishCreate(CCreateContext* context);

    CView* m_pViewActive = nullptr;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    // The active child; *maximized is always TRUE while there is one.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    // WM_MDIACTIVATE to the child losing and then to the child gaining activation.
    void MDIActivate(CWnd* child);
    void MDIMaximize(CWnd*) {}
    void MDIRestore(CWnd*) {}
    void MDIDestroy(CWnd* child);
    HWND m_hWndMDIClient = nullptr;
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    // The children in the order they were made.
    const std::vector<CMDIChildWnd*>& GetChildren() const { return m_children; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;
    void RecalcLayout(BOOL notify = TRUE) override;
    // The MDI system key after the frame's own accelerators: Ctrl+F4 closes the active child
    // (its close is posted, so that the child is not destroyed under the key's handler).
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClose();

    LRESULT OnMDIDestroyMessage(WPARAM, LPARAM);
    LRESULT OnMDIActivateMessage(WPARAM, LPARAM);
    LRESULT OnMDIGetActiveMessage(WPARAM, LPARAM);

protected:
    BOOL CreateFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent) override;
    friend class CMDIChildWnd;
    void AddChild(CMDIChildWnd* child);
    void RemoveChild(CMDIChildWnd* child);
    // Activation by the user (a tab chosen) or by the program.
    void NoteChildActivated(CMDIChildWnd* child);

    std::vector<CMDIChildWnd*> m_children;
    // The children in the order they were last active, the most recent last: a child that goes
    // hands the activation back to the one active before it, as the system's MDI does.
    std::vector<CMDIChildWnd*> m_activeOrder;
    CMDIChildWnd* m_pActiveChild = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // A child inside the MDI frame (the program's main window when parent is null); it opens
    // maximised and active.
    BOOL Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                const char* menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr) override;
    BOOL LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context) override;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize() {}
    void MDIRestore() {}
    void ActivateFrame(int cmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The tab goes without being hidden first (GTK treats hiding a tab as a window move).
    BOOL DestroyWindow() override;

    // The view learns of the change: OnActivateView(activate).
    virtual void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);
    LRESULT OnMDIActivateMessage(WPARAM, LPARAM);

protected:
    BOOL CreateFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent) override;
    void OnDestroyChild();

    CMDIFrameWnd* m_pMDIFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};
