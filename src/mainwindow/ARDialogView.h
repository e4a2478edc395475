#pragma once

// The annual-report page (view 4, "Årsredovisning"): the group's start page, the annual-report
// editor and its action list, with the editor's formatting and language buttons, and the
// navigator bar held hidden while the editor is in front when the settings ask for it.

#include "mainwindow/MainPageView.h"

#include <functional>

inline constexpr int kAnnualReportViewIndex = 4;
inline constexpr int kAnnualReportStartPage = 13001;
inline constexpr int kAnnualReportEditorPage = 13002;
inline constexpr int kAnnualReportActionsPage = 13003;
inline constexpr int kFarPage = 13004;
inline constexpr int kSrfPage = 13005;
inline constexpr UINT ID_LANGUAGE_SWEDISH = 45025;
inline constexpr UINT ID_LANGUAGE_ENGLISH = 45024;
inline constexpr UINT ID_TRANSLATE = 45023;
inline constexpr UINT ID_EDIT_MODE = 45018;

// What the annual-report part of the program tells the page; each answers false until set.
struct CAnnualReportPageSources
{
    // The annual-report editor shows its review (the printed pages) rather than its item
    // editors: the language buttons are for the review, "Översätt" for the editors.
    std::function<bool()> editorShowsReview;
    // Makes the editor current on the named heading (set by the editor while it exists).
    std::function<void(const CString& heading)> selectEditorHeading;
    // The editor lays its review out again, when it shows it: the report's amounts changed.
    std::function<void()> refreshEditorReview;
};
CAnnualReportPageSources& GetAnnualReportPageSources();
void ResetAnnualReportPageSources();

class CARDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CARDialogView)
public:
    CARDialogView();

    const MainPageDef* GetPageTable() override;
    const ViewButtonDef* GetButtonTable() override;
    bool HandleSpecialPage(int pageId, bool& shown) override;
    bool ShowPage(const CIntPairRecord& path) override;
    int OnCreateView(void* createStruct) override;
    void UpdateViewButtons() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    // A view closed while it holds the navigator hidden lets it go, as when it is deactivated.
    void OnDestroy();

    void AdjustNavigatorBar(bool activating);
    bool IsEditorShown() const { return m_nCurrentPageId == kAnnualReportEditorPage && m_pPage; }
    bool IsStartPageShown() const { return m_nCurrentPageId == kAnnualReportStartPage || !m_pPage; }

    void OnSendToPage(UINT id);
    void OnLanguage(UINT id);
    void OnTranslate();
    void OnShowEditor();
    void OnShowActions();
    void OnUpdateOnPage(CCmdUI* cmd);
    void OnUpdateChange(CCmdUI* cmd);
    void OnUpdateEditorDecides(CCmdUI* cmd);
    void OnUpdateFormatting(CCmdUI* cmd);
    void OnUpdateAlways(CCmdUI* cmd);
    LRESULT OnDataChanged(WPARAM wParam, LPARAM lParam);
    // "S&venska" carries the check mark.
    bool IsSwedishChecked() const { return m_swedishChecked; }
    // The editor's mode button names the mode it switches to.
    void SetEditModeButtonText(const char* text);

private:
    bool m_swedishChecked = false;
    bool m_sendingLanguage = false;
    // The editor shown now has had its language command.
    bool m_editorLanguageSent = false;

    DECLARE_MESSAGE_MAP()
};

// The editor's initialisation: the bar as the page in front wants it.
void PrepareEditorNavigator();
// Whether the editor prints and shows the English text: false only with a translated annual
// report whose "S&venska" button is checked.
bool IsEnglishSelected();
