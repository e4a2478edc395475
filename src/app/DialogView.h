#pragma once

// The page views: a view that shows one page dialog (a CBaseDialog2) at a time in its body and
// paints the frame around it (the header band with the caption box and the button bar, the
// footer band). The view asks its page whether it may be left, carries commands and messages
// between the main frame and the page, and names itself the current dialog view while the user
// works in it. CDialogView2 adds the state of a record the page edits, with saving, deleting
// and undoing; CDataDialogView a list of records with a current one and a list mode.

#include "app/AppView.h"
#include "app/BaseDialog2.h"
#include "app/ViewButtonBar.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ToolTip.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "values/IntPairRecord.h"

#include <array>
#include <memory>

inline constexpr int kHeaderBandHeight = 30;
inline constexpr int kPageIdCount = 11;

// Messages of the view protocol.
inline constexpr UINT WM_VIEW_TAKEFOCUS = 0x93C;
inline constexpr UINT WM_VIEW_BODYCOLOUR = 0x942;
inline constexpr UINT WM_VIEW_TEXTCOLOUR = 0x943;

// Commands of the page views.
inline constexpr UINT ID_PAGE_DELETE_ROW = 505;
inline constexpr UINT ID_PAGE_INSERT_ROW = 506;
inline constexpr UINT ID_NEXT_PAGE = 1412;
inline constexpr UINT ID_PREVIOUS_PAGE = 1413;
inline constexpr UINT ID_PAGE_HELP2 = 40820;
inline constexpr UINT ID_RECORD_DELETE = 40803;
inline constexpr UINT ID_RECORD_SAVE = 40804;
inline constexpr UINT ID_RECORD_UNDO = 40805;
inline constexpr UINT ID_RECORD_FIRST = 40806;
inline constexpr UINT ID_RECORD_PREVIOUS = 40807;
inline constexpr UINT ID_RECORD_NEXT = 40808;
inline constexpr UINT ID_RECORD_LAST = 40809;
inline constexpr UINT ID_RECORD_LIST = 40827;
inline constexpr UINT ID_RECORD_LIST2 = 32802;

// Record state bits of CDialogView2.
inline constexpr int kRecordSaved = 1;
inline constexpr int kRecordNew = 2;
inline constexpr int kRecordEditing = 4;
inline constexpr int kRecordExtra = 8;
inline constexpr int kRecordChanged = 0x10;

// Whether two navigator paths name the same page: the same ids up to the -1 end (at most 11).
bool SamePagePath(const CIntPairRecord& a, const CIntPairRecord& b);
// The path as the navigator names it: the ids up to the -1 end, joined by ",".
CString FormatPagePath(const CIntPairRecord& path);

class CDialogView : public CAppView, public CErrorWarningHandler, public CPageViewSite
{
    DECLARE_DYNAMIC(CDialogView)
public:
    CDialogView();
    ~CDialogView() override;

    // ---- Operations, in the order the views know them ------------------------------------------
    // Shows the page of a navigator path; each concrete view maps the ids to its pages.
    virtual bool ShowPage(const CIntPairRecord& path) { (void)path; return false; }
    // The view's index in the page-view table; -1 for none.
    virtual int GetViewIndex() { return -1; }
    // Shows the page dialog in m_pPage (made by ShowPage) at the path.
    virtual bool AttachPageDialog(const CIntPairRecord& path);
    // Asks the page whether it may go, then destroys it; false when it stays.
    virtual bool ClosePageDialog();
    virtual bool CanLeaveRecord() { return true; }
    virtual int GetSearchControlId() { return -1; }
    // The colour of the header band (0), the body (1) or the footer band (2).
    virtual COLORREF GetPartColor(int part);
    virtual void SetPageTitle(const char* text);
    virtual bool ShowPageTitleOnly() { return false; }
    // The caption of the header band: the view's title and the page's; a page named as its
    // view ("Årsredovisning" of the annual report's view) is named once.
    CString GetCaptionText();
    virtual void RefreshPage() {}
    virtual bool GetToolTipText(int id, CString& text)
    {
        (void)id;
        text.Empty();
        return false;
    }
    int GetFooterHeight() override { return 40; }
    virtual bool HasFooterLine() { return true; }
    virtual void UpdateViewButtons() {}
    // Whether the page or, failing it, the main frame has the command; id 0 always.
    virtual bool QueryCommand(int a, int b, int id);
    virtual void OnPageShown() {}
    virtual int GetNavigatorNumber() { return -1; }
    virtual void OnPageDialogChanged() {}
    virtual void OnCurrentViewChanged(bool becomesCurrent, CDialogView* newView, CDialogView* oldView)
    {
        (void)becomesCurrent; (void)newView; (void)oldView;
    }
    virtual bool CanClosePage();
    void OnEditBegun() override {}
    void OnPageDataChanged() override { m_bLeaveFree = 0; }
    // May the user leave the page; skipValidation leaves the field checks out.
    virtual bool CanLeavePage(bool skipValidation);
    virtual int GetLeaveMode() { return 0; }
    virtual void NotifyPage();

    // ---- Button bar --------------------------------------------------------------------------
    BOOL CreateButtonBar(const ViewButtonDef* defs) { return m_buttonBar.CreateButtonBar(this, defs); }
    void LayoutButtonBar(const ViewButtonDef* defs) { m_buttonBar.LayoutButtonBar(defs); }
    void DestroyButtonBar() { m_buttonBar.DestroyButtonBar(); }
    void SetButtonText(int id, const char* text) { m_buttonBar.SetButtonText(id, text); }
    CViewButtonBar& GetButtonBar() { return m_buttonBar; }

    // ---- What a page asks of its view (CPageViewSite) ----------------------------------------
    CWnd* GetSiteView() override { return this; }
    int GetRecordStateBits() override { return 0; }
    void CloseParentFrame() override;
    BOOL PreTranslatePageMessage(MSG* msg) override { return PreTranslateMessage(msg); }
    void OnPageBackgroundPainted() override { UpdateViewButtons(); }

    // ---- Painting ----------------------------------------------------------------------------
    // The header band, the body and the footer band around the page's work area.
    void PaintBackground(CDC* dc);
    CBrush* GetPartBrush(int part);
    // The page's work area in the view's client coordinates; empty without a page.
    CRect GetPageWorkArea();

    // ---- Field validation --------------------------------------------------------------------
    void OnMarkControl(const CIntPairRecord& location, int page, int controlId, const CString& text) override;
    CToolTipCtrl* GetToolTipCtrl() override { return &m_toolTip; }
    void OnContinue() override { m_bLeaveFree = 1; }
    // The embedded page of the page dialog with the index.
    CWnd* GetPageWindow(int page) override;
    // A check on an embedded page selects that page's tab first.
    void GoToCheck(const CDlgCheck& check) override;

    // ---- Overrides ---------------------------------------------------------------------------
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CAppView::OnCmdMsg;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnDraw(CDC* dc) override;
    void OnBeginPrinting(CDC*, CPrintInfo*) override {}
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    int OnCreateView(void* createStruct) override;

    // ---- Message and command handlers --------------------------------------------------------
    LRESULT OnReactivateAndAsk(WPARAM wParam, LPARAM lParam);
    LRESULT OnTakeFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnBodyColour(WPARAM wParam, LPARAM lParam);
    LRESULT OnTextColour(WPARAM wParam, LPARAM lParam);
    LRESULT OnClosingDataChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnMayCloseView(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return 1; }
    LRESULT OnMouseDown(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* old);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnDeleteRow();
    void OnInsertRow();
    void OnNextPage();
    void OnPreviousPage();
    void OnUpdateNextPage(CCmdUI* ui);
    void OnUpdatePreviousPage(CCmdUI* ui);
    void OnPageHelp();
    void OnNextControl() { MoveFocus(false); }
    void OnPreviousControl() { MoveFocus(true); }
    // Tab and Shift+Tab: the grid keeps its own Tab; elsewhere the next or previous tab stop.
    void MoveFocus(bool previous);

    // ---- Fields, in declaration order --------------------------------------------------------
    CString m_strViewTitle;
    CBaseDialog2* m_pPage = nullptr;  // owned
    BYTE m_bLeaveFree = 1;
    CIntPairRecord m_pagePath;
    CToolTipCtrl m_toolTip;
    std::array<std::unique_ptr<CBrush>, 3> m_pBrush;

protected:
    // The page dialog's colours from the view (text colour 1005, background the body colour).
    void GivePageColours();
    // Marks a field of the page shown, or of one of its embedded pages.
    void MarkPageField(int page, int controlId, const CString& text);
    // Forwards a command to the page once (the page may route it back).
    void ForwardCommandToPage(WPARAM wParam);
    CViewButtonBar m_buttonBar;

    DECLARE_MESSAGE_MAP()
};

class CDialogView2 : public CDialogView
{
    DECLARE_DYNAMIC(CDialogView2)
public:
    // ---- Operations, in the order the views know them ------------------------------------------
    virtual void OnRecordStateChanged(int oldState, int newState);
    virtual int GetRecordState() { return m_nRecordState; }
    virtual void SetRecordState(int state);
    virtual void MarkRecordChanged() { SetRecordState(m_nRecordState | kRecordChanged); }
    virtual bool RecordQuery5() { return true; }
    virtual void RecordNotify6() {}
    virtual bool SaveRecord() { return false; }
    // Discards a pending record, or deletes the saved one when the user confirms.
    virtual bool DeleteRecord();
    virtual bool UndoRecord(bool byUser);
    virtual bool RecordQuery10() { return false; }
    virtual int GetRecordCount() { return 0; }
    virtual int GetCurrentRecordIndex() { return 0; }
    virtual bool OnNavigateCommand() { return CanLeaveRecord(); }
    virtual bool ConfirmDelete();
    virtual void DiscardPendingRecord() {}
    virtual void UpdateSaveCommand(CCmdUI* ui);
    virtual void UpdateDeleteCommand(CCmdUI* ui);
    virtual void UpdateUndoCommand(CCmdUI* ui);
    virtual void UpdateNavigateCommand(CCmdUI* ui);
    // 6: nothing pending or saved; 7: discarded; 2: cancelled or failed.
    virtual int AskSaveRecord();
    virtual int AskSaveRecord2() { return AskSaveRecord(); }
    virtual bool ClearText(CString& text)
    {
        text.Empty();
        return true;
    }
    virtual CString GetSaveQuestionNew();
    virtual CString GetSaveQuestionChanged();
    virtual CString GetSaveButtons();
    virtual int GetSaveDefaultButton() { return 3; }

    // ---- Overrides ---------------------------------------------------------------------------
    bool CanLeavePage(bool skipValidation) override;
    bool CanLeaveRecord() override { return AskSaveRecord() != 2; }
    int GetRecordStateBits() override { return m_nRecordState; }

    void OnSaveCommand() { SaveRecord(); }
    void OnDeleteCommand() { DeleteRecord(); }
    void OnUndoCommand() { UndoRecord(true); }
    void OnNavigate(UINT) { OnNavigateCommand(); }
    void OnUpdateSave(CCmdUI* ui) { UpdateSaveCommand(ui); }
    void OnUpdateDelete(CCmdUI* ui) { UpdateDeleteCommand(ui); }
    void OnUpdateUndo(CCmdUI* ui) { UpdateUndoCommand(ui); }
    void OnUpdateNavigate(CCmdUI* ui) { UpdateNavigateCommand(ui); }

    int m_nRecordState = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CDataDialogView : public CDialogView2
{
    DECLARE_DYNAMIC(CDataDialogView)
public:
    // ---- Operations, in the order the views know them ------------------------------------------
    // false refuses the move from old to new.
    virtual bool OnCurrentChanging(int oldIndex, int newIndex) = 0;
    virtual void SetCurrent(int index);
    // Shows the record list or the single record as m_bListMode says; false when it cannot.
    virtual bool ShowList() = 0;
    virtual bool CanShowList() { return m_bHasRecords && GetRecordCount() > 0; }

    int GetCurrentRecordIndex() override { return m_nCurrent; }

    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnToggleList();
    void OnUpdateFirstPrevious(CCmdUI* ui);
    void OnUpdateNextLast(CCmdUI* ui);
    void OnUpdateToggleList(CCmdUI* ui);

    bool m_bListMode = true;
    bool m_bHasRecords = false;
    int m_nCurrent = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

// The view of the main window's active MDI child when it is a dialog view.
CDialogView* GetActiveDialogView();
