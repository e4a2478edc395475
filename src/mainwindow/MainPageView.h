#pragma once

// The base of the main window's page views. A view shows one page dialog of its group at a
// time: it maps the navigator's page ids to page dialogs through its page table (or, for pages
// of other libraries, through the page-dialog factories of the start-up registry), puts the
// previous and next page buttons under the page, builds its button bar with the search field
// in place of the entry with id 8031, and colours the picture buttons of the header band and of
// the start pages.

#include "app/DialogView.h"
#include "app/PageNavButtons.h"
#include "ui/controls/PDialogCombo.h"

#include <memory>
#include <vector>

class CPComboDialogData;

inline constexpr int kSearchFieldId = 8031;
// The page dialogs refresh what they show (sent on activation of their view).
inline constexpr UINT ID_REFRESH_PAGE = 33132;

// One page of a view: the page id, the maker of its dialog (null: the registry's factory for
// the id) and the names of the pages before and after it, shown on the page buttons.
struct MainPageDef
{
    int pageId;  // -1 ends the table
    CBaseDialog2* (*create)();
    const char* previousName;
    const char* nextName;
};

class CMainPageView : public CDialogView
{
    DECLARE_DYNAMIC(CMainPageView)
public:
    CMainPageView(int viewIndex, const char* viewTitle, int searchId, int footerHeight);
    ~CMainPageView() override;

    // ---- What each view supplies -------------------------------------------------------------
    virtual const MainPageDef* GetPageTable() { return nullptr; }
    virtual const ViewButtonDef* GetButtonTable() { return nullptr; }
    // An id the view handles itself instead of showing a page (a link or a command); sets the
    // answer of ShowPage and returns true when it took the id.
    virtual bool HandleSpecialPage(int pageId, bool& shown) { (void)pageId; (void)shown; return false; }

    // ---- The view protocol -------------------------------------------------------------------
    bool ShowPage(const CIntPairRecord& path) override;
    int GetViewIndex() override { return m_nViewIndex; }
    CString GetViewTitle() override { return m_strFixedTitle; }
    int GetSearchControlId() override { return m_nSearchId; }
    int GetFooterHeight() override { return m_nFooterHeight; }
    int GetNavigatorNumber() override { return 0; }
    int OnCreateView(void* createStruct) override;
    // The button bar and the page buttons in their places; views that show or hide buttons by
    // the page do that first and then call this.
    void UpdateViewButtons() override;
    void RefreshPage() override;
    void ForwardToPage(int a, int b) override;
    // On activation the page shown refreshes itself (command 33132).
    void OnCurrentViewChanged(bool becomesCurrent, CDialogView* newView, CDialogView* oldView) override;

    // The id of the page shown; -1 before the first.
    int GetCurrentPageId() const { return m_nCurrentPageId; }
    CPDialogCombo* GetSearchField() { return m_search.m_hWnd ? &m_search : nullptr; }
    CPageNavButtons& GetPageButtons() { return m_nav; }
    // The search field's choice: the key of a chosen row, else the typed text.
    CString GetSearchChoice();
    // Empties the field's text and chosen key and closes its drop-down.
    void ClearSearchField();
    // Whether the field was left with the mouse, Enter or Tab (the focus then goes to the page).
    static bool SearchLeftOnPurpose();
    // The rows of the search field's drop-down, each chosen by the text before its first tab.
    static void AddSearchRows(CPList* list, const std::vector<CString>& rows);
    // Shows or hides a control of the header band and enables it with it; a hidden control
    // that had the focus hands it to the page's next control first.
    void ShowHeaderControl(int id, bool shown);

    // ---- Message handlers --------------------------------------------------------------------
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSysColourChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnNextDialogControl(WPARAM wParam, LPARAM lParam);

protected:
    // The page id of a path: the last id before the -1 end (-1 for an empty path).
    static int LastPageId(const CIntPairRecord& path);
    const MainPageDef* FindPage(int pageId);

    CPageNavButtons m_nav;
    // What the search field's drop-down lists: the view's search list (outlives the field).
    std::unique_ptr<CPComboDialogData> m_searchData;
    CPDialogCombo m_search;
    int m_nCurrentPageId = -1;

    DECLARE_MESSAGE_MAP()

private:
    void CreateSearchField(const ViewButtonDef* defs);

    int m_nViewIndex;
    CString m_strFixedTitle;
    int m_nSearchId;
    int m_nFooterHeight;
};

// The base of the start pages: shown inside a view, its picture buttons take the colours the
// view gives them; elsewhere the dialog's own colouring applies.
class CMainStartPage : public CBaseDialog2
{
public:
    explicit CMainStartPage(UINT templateId) : CBaseDialog2(templateId) {}
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    // With no closing open a link only says so: true (after the information box) then.
    static bool TellNoClosingOpen();
    // Shows the picture of the caption on the picture button (redrawn only when it changes).
    void ShowFindingsPicture(int id, const CString& caption);

protected:
    DECLARE_MESSAGE_MAP()
};

// Registers the page views of the start page, "Min sida", the basic data, the closing and the
// finishing group.
void RegisterMainPageViews();
