#pragma once

// CDialog: a window made from a dialog template (DialogTemplate.h). DoModal runs it modally
// and returns the value given to EndDialog; Create makes it modeless. A template with WS_CHILD
// makes a child dialog (a page inside another window).
//
// The dialog keyboard: Escape sends WM_COMMAND IDCANCEL; Enter sends the command of the focused
// push button, or else of the default button (DM_GETDEFID), unless a multi-line edit with
// ES_WANTRETURN has the focus; the close box sends WM_CLOSE, which a dialog answers with
// IDCANCEL. Every key passes PreTranslateMessage of the focus window and its parents first.

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Wnd.h"

#include <functional>

class CDialog : public CWnd
{
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog from its template, sends WM_INITDIALOG and runs it until EndDialog;
    // returns the EndDialog value, or -1 when the template is missing or the window cannot be
    // made.
    virtual INT_PTR DoModal();
    // A modeless dialog; shown when the template has WS_VISIBLE.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    // Ends a modal dialog with the result (also from inside OnInitDialog); hides a modeless one.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // True while the modal loop runs and no EndDialog has been asked for.
    bool IsRunningModal() const { return m_inModal && !m_endRequested; }
    // True from the start of the modal loop until it has returned, also after EndDialog.
    bool IsInModalLoop() const { return m_inModal; }
    // A dialog whose creation failed sets this; DoModal then returns -1.
    INT_PTR GetModalResult() const { return m_modalResult; }

    UINT m_nIDHelp = 0;

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool m_inModal = false;
    bool m_endPending = false;
    bool m_endRequested = false;
    INT_PTR m_modalResult = -1;
};

// Called, from inside the modal loop, for every dialog that starts running modally; the test
// driver scripts dialogs through it. An empty function removes the hook.
void SetModalDialogHook(std::function<void(CDialog&)> hook);

// Windows font names of the templates and their metric-compatible Linux fonts.
CString MapDialogFontFace(const CString& faceName);
