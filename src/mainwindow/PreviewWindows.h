#pragma once

// The two windows in which a recorded print job is looked at before it goes to paper: the modal
// preview (dialog 703), run on the stack, and the preview window, an MDI child frame that hosts
// the dialog 702 and stays open beside the closing's pages. Both are preview dialogs: the page
// view, the page and zoom boxes and the buttons of printing, selection, PDF and e-mail. A job
// given to a preview is the preview's from then on.
//
// CBaseMDI and CMDIDialog are the general pair under the preview window: an MDI child frame that
// hosts exactly one dialog filling its client area, and the dialog that lives in such a frame.

#include "app/BaseDialog.h"
#include "app/BaseDialog2.h"
#include "platform/gui/Frame.h"
#include "ui/controls/PreviewDlgBase.h"

class CPrintDocument;
class CPrintHandler;

inline constexpr UINT IDD_PREVIEW_WINDOW = 702;
inline constexpr UINT IDD_MODAL_PREVIEW = 703;
inline constexpr UINT IDR_PREVIEW_FRAME = 700;  // the icon, the title string and the help id
// The page commands of the preview window.
inline constexpr UINT ID_PREVIEW_FIRST_PAGE = 40806;
inline constexpr UINT ID_PREVIEW_PREVIOUS_PAGE = 40807;
inline constexpr UINT ID_PREVIEW_NEXT_PAGE = 40808;
inline constexpr UINT ID_PREVIEW_LAST_PAGE = 40809;
// The application's question whether a window is a preview; the preview frame answers 1.
inline constexpr UINT WM_APP_IS_PREVIEW = 0x965;
// Posted to the navigator bar when a preview window loses the activation.
inline constexpr UINT WM_NAVIGATOR_PREVIEW_LEFT = 0x93E;
// Sent by a hosted dialog to close its frame.
inline constexpr UINT ID_MDIDIALOG_CLOSE = 1602;

class CModalPreviewDlg : public CBaseDialog, public CPreviewDlgBase
{
public:
    // The owner is not used; the page range and copies are used when printing from the preview.
    CModalPreviewDlg(CPrintHandler* job, CWnd* owner, int firstPage, int lastPage, int copies, bool allPages);
    ~CModalPreviewDlg() override;

    // The width the preview asks for on a screen of that width.
    static int RequestedWidth(int screenWidth);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    void OnContextMenuBuild() override;
    void ClosePreview() override;

    void OnPrint();
    void OnSelection();
    void OnPdf();
    void OnMail();
    LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommandMessage(WPARAM wParam, LPARAM lParam);

    bool m_bAllPages = true;

    DECLARE_MESSAGE_MAP()
};

class CMDIDialog;

class CBaseMDI : public CMDIChildWnd
{
    DECLARE_DYNAMIC(CBaseMDI)
public:
    CBaseMDI() = default;
    ~CBaseMDI() override;

    // Destroys and deletes the hosted dialog, then lets the MDI client destroy the frame.
    virtual void CloseFrame();

    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    void OnEditCommand(UINT id);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    CMDIDialog* m_pDialog = nullptr;  // owned
    int m_bFirstFocus = 1;
    UINT m_nHelpResource = 0;

    DECLARE_MESSAGE_MAP()
};

class CMDIDialog : public CBaseDialog2
{
public:
    CMDIDialog(UINT templateId, CBaseMDI* frame);

    // ---- Operations, in slot order --------------------------------------------------------------
    virtual bool CreateInFrame(UINT templateId);
    virtual int QueryState() { return 0; }
    // 7: the frame may close; 2 refuses.
    virtual int GetCloseAnswer() { return 7; }
    virtual int CanCloseFrame() { return GetCloseAnswer(); }
    virtual void RequestClose();
    virtual void RestoreFocus();

    void OnCancel() override {}
    void OnCloseCommand() { RequestClose(); }
    LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);

    CBaseMDI* m_pFrame = nullptr;
    int m_nFocusId = -1;

    DECLARE_MESSAGE_MAP()
};

class CPreviewDlg : public CMDIDialog, public CPreviewDlgBase
{
public:
    CPreviewDlg(CBaseMDI* frame, CPrintHandler* job, int firstPage, int lastPage, int copies, bool allPages);
    ~CPreviewDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    void OnContextMenuBuild() override;
    void OnCancel() override { RequestClose(); }
    void ClosePreview() override;

    void OnPrint();
    void OnSelection();
    void OnPdf();
    void OnMail();
    void OnCloseButton() { RequestClose(); }
    LRESULT OnWheel(WPARAM wParam, LPARAM lParam);

    CWnd* m_pFrameWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CPreviewMDI : public CBaseMDI
{
    DECLARE_DYNAMIC(CPreviewMDI)
public:
    // Makes and shows the frame at once; the job is the frame's from now on.
    CPreviewMDI(CPrintHandler* job, bool maximized);
    ~CPreviewMDI() override;

    // The number of living preview frames and the shared icon (null while there is none).
    static int GetLivingCount();
    static HICON GetSharedIcon();

    CPreviewDlg* GetPreviewDialog() const { return m_pPreview; }
    bool IsCreated() const { return m_hWnd != nullptr; }

    void OnPageCommand(UINT id);
    void OnUpdatePageCommand(CCmdUI* ui);
    void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) override;
    void OnDestroy();
    LRESULT OnIsPreview(WPARAM, LPARAM) { return 1; }

    CPrintHandler* m_pJob = nullptr;  // owned through the dialog
    CPreviewDlg* m_pPreview = nullptr;

    DECLARE_MESSAGE_MAP()
};

// A print job for the output kind (1 printer, 2 preview, 3 PDF, 4 e-mail): modal preview on, the
// printer dialog shown as the value says (-1 is 0), the preview flag set for kind 2.
CPrintDocument* CreatePrintDocument(int outputKind, int printerDialog);

// Registers the previews as the print library's outputs and the PDF save dialog (once).
void RegisterPreviewWindows();
