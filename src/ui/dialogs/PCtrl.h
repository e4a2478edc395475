#pragma once

// CPCtrl: the mixin every control of the dialog framework carries beside its window class
// (CPEdit derives from CEdit and CPCtrl). It knows the dialog that holds the control and the
// control's id, carries the binding to a typed value (the connector) and tracks the mouse for
// the hot look of owner-drawn buttons. Every operation tolerates a missing owner, item window
// or connector.

#include "platform/gui/Wnd.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/CtrlConnector.h"

// The dialog base of the framework implements this, so that its controls move the focus,
// enable and show themselves through the dialog's own operations.
class CPDialogControlHost
{
public:
    virtual ~CPDialogControlHost() = default;
    virtual bool GotoControlById(int id, bool onlyIfVisible) = 0;
    virtual void EnableControl(int id, bool enable) = 0;
    virtual void ShowControl(int id, bool show) = 0;
};

class CPCtrl : public CPBoundCtrl
{
public:
    CPCtrl() = default;
    // Detaches the connector; never deletes it.
    ~CPCtrl() override;

    virtual void SetFocusToControl(bool onlyIfVisible);
    virtual int GetId() const { return m_id; }
    // The owner's child with the control's id; null without owner.
    virtual CWnd* GetControlWnd() const;
    void LoadFromConnector() override {}
    void StoreToConnector() override {}

    // Stores owner and id; the owner counts as a dialog of the framework when it implements
    // CPDialogControlHost.
    void SetOwner(CWnd* owner, int id);
    void ReleaseConnector();
    // Sets only the control's side of the link (CPCtrlConnector::Attach is the normal way).
    void SetConnector(CPCtrlConnector* connector);
    CString GetConnectorText(int mode) const;
    int GetConnectorInt(int defaultValue) const;
    void SetConnectorText(const CString& text);
    void SetConnectorInt(int value);
    bool IsConnectorValid() const;

    void EnableControl(bool enable);
    void ShowControl(bool show);
    bool IsControlEnabled() const;
    bool IsControlVisible() const;
    // The item's window rectangle in the owner's client coordinates; empty when it is missing.
    CRect GetControlRect() const;
    void SetControlZOrder(CWnd* after);
    // CPM_GETCTRLTOOLTIP to the owner with the id; 0 when nobody answers.
    LRESULT RequestToolTip(LPARAM lParam);

    // Hover tracking, in client coordinates of the control's window.
    bool HitTest(int x, int y) const;
    bool IsCursorInside() const;
    void UpdateHover(int x, int y);
    void OnMouseMoveHover(UINT flags, int x, int y);
    void RefreshHover();
    // What a control does on WM_MOUSELEAVE and on WM_NCDESTROY.
    void OnMouseLeaveHover();
    void OnNcDestroyCtrl();

    CWnd* GetOwner() const { return m_pOwner; }
    bool IsOwnerDialogHost() const { return m_ownerIsCPDialog; }
    int GetHoverInside() const { return m_hoverInside; }
    bool IsHoverTracking() const { return m_hoverTracking != 0; }

protected:
    CWnd* m_pOwner = nullptr;
    bool m_ownerIsCPDialog = false;
    int m_id = -1;
    int m_hoverInside = -1;
    int m_hoverTracking = 0;
};

// The frame hook's hot window: the one process-wide slot the last control that started hover
// tracking owns.
CWnd* GetHotWindow();
void SetHotWindow(CWnd* wnd);

// Sends msg to the control's parent with wParam = the control's id and lParam = its window.
LRESULT NotifyParentOfControl(CWnd* ctrl, UINT msg);
// The same with wParam = (code << 16) | id.
LRESULT NotifyParentOfControlEx(UINT msg, CWnd* ctrl, int code);
