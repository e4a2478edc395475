#pragma once

// CBaseDialog: the general dialog base of the program. A dialog can hold embedded pages (other
// CBaseDialogs) shown one at a time inside its page-frame control; it passes the messages of
// its pages to itself, routes Alt+letter to the page with that mnemonic and turns Enter in a
// page into a step to the next field.

#include "app/AppMessages.h"
#include "ui/controls/PageTabControl.h"
#include "ui/dialogs/PDialog2.h"

#include <vector>

// Commands and ids of the dialog bases.
inline constexpr int IDC_PAGE_FRAME = 1935;
inline constexpr int IDC_PAGE_TABSTRIP = 0x3020;
inline constexpr UINT WM_PAGE_MESSAGE_90C = 0x90C;
inline constexpr UINT WM_PAGE_MESSAGE_911 = 0x911;

class CBaseDialog : public CPDialog2
{
    DECLARE_DYNAMIC(CBaseDialog)
public:
    explicit CBaseDialog(UINT templateId, CWnd* parent = nullptr);
    ~CBaseDialog() override;

    // ---- Operations added to the dialog framework's ------------------------------------------
    // True when the window exists; an embedded page without one is made from its template,
    // inside its owner.
    virtual bool EnsureCreated();
    // Reads the controls' values into the dialog.
    virtual bool SaveData();
    // For a dialog inside a view: grows the dialog and its page frame so every page fits.
    virtual void FitToPages();
    // Sets the tab strip's show flag; answers the old one.
    virtual bool ShowTabStrip(bool show);
    virtual CBaseDialog* GetPage(int index);
    // Messages of the dialog's controls: an embedded page passes them on to its owner.
    virtual LRESULT OnPageMessage90C(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnPageMessage911(WPARAM wParam, LPARAM lParam);

    // ---- Embedded pages ----------------------------------------------------------------------
    // Appends a page (not owned); done before the owner's window exists.
    void AddPage(CBaseDialog* page);
    // The text the owner's tabs show for this page; the letter after "&" is its mnemonic.
    void SetTabText(const CString& text);
    bool ShowPageAt(int index, bool setFocus);
    // Uses control 1935 as the page frame; true when the template has it.
    bool UsePageFrame();
    // Selects a page as a click on its tab does: the current page is asked to go (0x907), then
    // the new one is shown (0x908). False when the change was refused or the page cannot show.
    bool SelectPage(int index, bool setFocus = true);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // The tab strip's height: the strip's own once it exists, else a line of text and the
    // text margins.
    int GetTabStripHeight();
    bool IsTabStripShown() const { return m_bTabStripShown; }
    // Makes the tab strip above the page frame with a tab for every page.
    void CreateTabStrip();
    // Makes the window from the dialog's template as a child of parent without a caption.
    bool CreateAsChild(CWnd* parent);

    // ---- Overrides ---------------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnControlGotFocus(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam) override;
    void OnContextMenuBuild() override;
    // An embedded page's work area is the place its owner gives it, never the whole screen.
    void GetWorkArea(RECT& rect) override;

    LRESULT OnTabChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
    void OnShowShortcutKeys();

    // ---- Fields, in declaration order --------------------------------------------------------
    int m_nCurrentPage = -1;
    bool m_bModal = true;
    bool m_bTabStyle = true;
    CWnd* m_pParent = nullptr;
    HWND m_hPrevDialogWnd = nullptr;
    CPageTabControl m_tabs;         // the tab strip, made when the dialog has pages
    bool m_bTabStripShown = true;   // the tab strip's show flag
    int m_nTabSelection = -1;       // the tab the strip has selected
    bool m_bShown = false;
    int m_nPageFrameId = 0;
    CBaseDialog* m_pOwner = nullptr;
    CString m_strTabTip;
    int m_nTabImage = -1;
    CString m_strTabText;
    char m_cMnemonic = 0;
    std::vector<CBaseDialog*> m_pages;
    int m_nTemplateId = 0;

protected:
    bool IsEmbeddedPage() const { return (placement & kPlacementEmbedded) != 0; }
    bool IsViewPage() const { return (placement & kPlacementInViewOrBar) != 0; }
    // The page-frame rectangle in client coordinates; empty without the control.
    CRect GetPageFrameRect();
    // Where a page lies inside the page frame, in client coordinates; empty without a frame.
    CRect GetPageRect();
    // The index of the page whose mnemonic is the key, or -1.
    int FindMnemonicPage(WPARAM key) const;
    // The Enter rules of an embedded page; true when the key was used.
    bool TranslateEnterInPage(MSG* msg);

    DECLARE_MESSAGE_MAP()
};
