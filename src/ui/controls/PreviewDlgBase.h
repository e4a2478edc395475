#pragma once

// What the preview dialogs share: the page view with its page box ("S&ida", " av X") and zoom
// box, the buttons that keep the keyboard scrolling the pages, and printing, selecting and
// exporting the recorded pages of the job shown. The concrete dialogs (the modal preview and the
// preview window's dialog) derive from a dialog base and from this class and connect their
// buttons to its operations; the job shown belongs to the preview and goes with it.

#include "ui/controls/PreviewCtrl.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"

class CDialog;
struct MSG;
class CPDialog2;
class CPrintHandler;
class CPreviewSelBaseDlg;
struct PageSelection;

// Control ids of the preview dialogs.
inline constexpr int IDC_PREVIEW_SAVE_EMF = 7007;
inline constexpr int IDC_PREVIEW_VIEW = 7008;
inline constexpr int IDC_PREVIEW_PAGE_LABEL = 7009;
inline constexpr int IDC_PREVIEW_PAGE_COUNT = 7010;
inline constexpr int IDC_PREVIEW_PAGE_BOX = 7011;
inline constexpr int IDC_PREVIEW_ZOOM_BOX = 7012;
inline constexpr int IDC_PREVIEW_SELECTION = 7013;
inline constexpr int IDC_PREVIEW_PRINT = 1004;
inline constexpr int IDC_PREVIEW_PDF = 9602;
inline constexpr int IDC_PREVIEW_MAIL = 1634;
inline constexpr int IDC_PREVIEW_HELP = 57670;

// A button of a preview: while it has the focus the page keys scroll the page view, Tab moves
// on and Esc cancels the dialog. It is the dialog framework's push button, so that the picture
// buttons keep their pictures.
class CPreviewDlgButton : public CPButton
{
public:
    int m_nTarget = -1;  // the control the keys scroll; -1 none

    // Takes over the dialog's button before the dialog base makes it a push button of its own.
    bool AttachButton(CWnd* dialog, int id, int target);

    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CPreviewDlgBase
{
public:
    // The job is the preview's from now on.
    CPreviewDlgBase(CPrintHandler* job, int firstPage, int lastPage, int copies);
    virtual ~CPreviewDlgBase();
    CPreviewDlgBase(const CPreviewDlgBase&) = delete;
    CPreviewDlgBase& operator=(const CPreviewDlgBase&) = delete;

    // ---- Overridable, in slot order ------------------------------------------------------------
    // The entry "Skriv ut" of the shared right-button menu, bound to the window and dialog.
    virtual void AddContextMenuItems(CWnd* window, CDialog* dialog);
    virtual bool StoreZoomText(const CString& text) { (void)text; return true; }
    virtual CString LoadZoomText() { return "100%"; }
    // Closes the concrete preview (the modal one ends, the window's frame closes).
    virtual void ClosePreview() {}

    // Called by the concrete dialog before its dialog base initialises (the buttons become the
    // preview's), then InitPreviewControls after it.
    void AttachButtons(CPDialog2* dialog);
    void InitPreviewControls(CPDialog2* dialog);
    // The zoom box and the page box: (id, notification) as the control messages carry them.
    void OnControlChanged(int id, int notification, CWnd* control);
    // True closes the preview.
    bool PrintRecordedPages(const PageSelection* selection);
    bool RunSelection(CPreviewSelBaseDlg& dialog);
    // PDF export of the whole job (mail for E-post); true closes the preview.
    bool ExportJob(bool mail);
    // The 100-page question; true when the printout goes on.
    static bool ConfirmPageCount(int pages);
    // Ctrl with Page Down, Page Up, Home or End moves to the next, previous, first or last
    // page; true when the key was used.
    bool PreTranslateKey(MSG* msg);
    // What the concrete dialogs' handlers do, each closing the preview when the operation says
    // so: "Skriv &ut" with a page range (1-based; 0 and 10000 or more: no limit) and copies,
    // "Ur&val ...", "&PDF-fil ..." and "&E-post ...".
    void OnPrintButton(int firstPage, int lastPage, int copies);
    void OnSelectionButton(CWnd* parent);
    void OnExportButton(bool mail);
    // The dialog's control messages that concern the page box (changed) and the zoom box
    // (editing done), and its size changes.
    void OnPreviewControlChanged(WPARAM wParam, LPARAM lParam);
    void OnPreviewEditDone(WPARAM wParam, LPARAM lParam);
    void OnPreviewSized(WPARAM sizeType);
    // The wheel over the dialog; true when it was used.
    bool OnDialogWheel(WPARAM wParam, LPARAM lParam);

    int GetRecordedPageCount() const;

    // ---- Fields, in order -----------------------------------------------------------------------
    CPreviewCtrlMeta m_preview;
    CPEdit m_pageBox;
    CPCombo m_zoomBox;
    CPreviewDlgButton m_buttons[5];  // Skriv ut, Urval, Stäng, PDF-fil, E-post
    CPrintHandler* m_pJob = nullptr;  // owned
    int m_nFirstPage = 0;
    int m_nLastPage = 10000;
    int m_nCopies = 1;
    int m_nPrintScale = 100;
};
