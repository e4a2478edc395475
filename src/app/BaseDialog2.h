#pragma once

// CBaseDialog2: a dialog base that shows either as an ordinary dialog or as the page of a page
// view. It keeps the page title (the hidden label 1411 of its template), a modified flag, the
// protocol operations its view calls, and the keyboard, help and command routing of pages.

#include "app/BaseDialog.h"
#include "ui/dialogs/ErrorWarningHandler.h"

class CView;

inline constexpr int IDC_PAGE_TITLE = 1411;
inline constexpr UINT ID_PAGE_HELP = 1414;
inline constexpr UINT ID_NEXT_FIELD = 40784;
inline constexpr UINT ID_PREVIOUS_FIELD = 40785;

// What a page asks of the view that shows it; the page views answer.
class CPageViewSite
{
public:
    virtual ~CPageViewSite() = default;
    virtual CWnd* GetSiteView() = 0;
    virtual int GetFooterHeight() = 0;
    virtual void OnEditBegun() = 0;
    virtual void OnPageDataChanged() = 0;
    // The record state bits of a record view; 0 for other views.
    virtual int GetRecordStateBits() = 0;
    virtual void CloseParentFrame() = 0;
    virtual BOOL PreTranslatePageMessage(MSG* msg) = 0;
    // The page's background was painted again: the view brings its buttons up to date.
    virtual void OnPageBackgroundPainted() {}
};

// The keys a control keeps for editing its own text and never hands to the main window's
// shortcuts: Ctrl+C, V, X and Z (Shift not held) and Alt+Backspace; in a text field also Ctrl+A,
// which selects the field's text there and opens the chart of accounts everywhere else.
bool IsTextEditingKey(const MSG& msg);
// The same for a key of a text field that is none of the program's windows (msg.hwnd is not it).
bool IsTextEditingKey(const MSG& msg, bool inTextField);

class CBaseDialog2 : public CBaseDialog
{
    DECLARE_DYNAMIC(CBaseDialog2)
public:
    explicit CBaseDialog2(UINT templateId, CWnd* parent = nullptr);

    // ---- Operations the views call, with their defaults --------------------------------------
    virtual bool Query1() { return true; }
    virtual void PaintViewBackground();
    virtual void OnDialogClosed();
    virtual bool Query4() { return true; }
    virtual void OnViewNotify() {}
    virtual void Notify6() {}
    virtual CWnd* GetTabWrapControl(bool first) { (void)first; return nullptr; }
    virtual void PrepareForView() {}
    virtual int GetLeaveMode() { return 0; }
    // 0 lets the view leave the page; 2 stays.
    virtual int AskLeave() { return 0; }
    virtual bool CanClose() { return true; }
    virtual bool IsModified() { return m_bModified; }
    virtual void ClearFlag13() { m_bFlag = false; }
    virtual void SetFlag14() { m_bFlag = true; }
    virtual void Notify15() {}
    virtual void OnLeaveCheck(int n) { (void)n; }
    virtual void Notify17() {}
    virtual void Notify18() {}
    virtual void Notify19() {}
    virtual void Notify20() {}
    virtual void OnRecordStateChanged(int oldState, int newState) { (void)oldState; (void)newState; }
    virtual void ForwardToPage(int a, int b) { (void)a; (void)b; }
    virtual bool HandlesCommand(int a, int b, int id) { (void)a; (void)b; (void)id; return false; }
    virtual bool UsesControlHelp() { return false; }
    virtual void OnCancelCommand();
    virtual void Notify26(int a, int b, int c) { (void)a; (void)b; (void)c; }

    // Ends the dialog the way its placement allows.
    void CloseDialog(int result);
    // The data of a control changed; byUser when the user changed it.
    void OnDataChanged(bool byUser);
    void OnHelpCommand();
    // Tab and Shift+Tab: the next or previous field, or the grid's own Tab.
    void MoveToField(bool previous);
    void OnNextField() { MoveToField(false); }
    void OnPreviousField() { MoveToField(true); }

    // ---- Overrides ---------------------------------------------------------------------------
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void NextControl() override;
    int GetHelpId() override;
    void GetWorkArea(RECT& rect) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam) override;
    // Cancel that a grid of a view's page hands on for its Escape leaves the page open.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A view's page offers the commands it does not handle to the main frame.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CBaseDialog::OnCmdMsg;
    LRESULT OnPageIdleUpdate(WPARAM wParam, LPARAM lParam);

    // ---- Fields ------------------------------------------------------------------------------
    CString m_strTitle;
    CPageViewSite* m_pView = nullptr;
    int m_nResourceId = 0;
    CErrorWarningHandler m_validation;
    bool m_bModified = false;
    COLORREF m_viewTextColour = kColorNotSet;
    COLORREF m_viewBackgroundColour = kColorNotSet;

protected:
    // A view's page that is not a child page of another dialog.
    bool IsOwnViewPage() const { return IsViewPage() && !(placement & kPlacementInContainer); }

    DECLARE_MESSAGE_MAP()

private:
    bool m_bFlag = false;
};
