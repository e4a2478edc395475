#pragma once

// The templates page (view 6 of the group "Start"): the balance-sheet template, the
// income-statement template or the function-classified income statement as one record that is
// saved, undone and checked before the user may leave it; the export and import links and the
// undo button under the page.

#include "app/CtrlObjects.h"
#include "app/DialogView.h"
#include "app/PageNavButtons.h"

#include <functional>
#include <vector>

inline constexpr int kTemplatesViewIndex = 6;
inline constexpr int kBalanceTemplatePage = 11005;
inline constexpr int kIncomeTemplatePage = 11006;
inline constexpr int kFunctionalIncomePage = 11007;
inline constexpr UINT ID_TEMPLATE_UNDO = 40805;
inline constexpr UINT ID_TEMPLATE_SAVE = 40804;
inline constexpr UINT ID_TEMPLATE_IMPORT = 32814;
inline constexpr UINT ID_TEMPLATE_EXPORT = 32828;
inline constexpr UINT ID_ROUNDING_DIFFERENCE = 32815;

// The template check of the statement templates ("Kontroll av mallen"): true lets the user go
// on. Until the template part registers it every template passes.
struct CTemplateCheckSource
{
    std::function<bool()> check;
};
CTemplateCheckSource& GetTemplateCheckSource();

class CMallDialogView : public CDialogView2
{
    DECLARE_DYNCREATE(CMallDialogView)
public:
    CMallDialogView();
    ~CMallDialogView() override;

    const ViewButtonDef* GetButtonTable();
    bool ShowPage(const CIntPairRecord& path) override;
    int GetViewIndex() override { return kTemplatesViewIndex; }
    CString GetViewTitle() override { return "Start"; }
    int GetNavigatorNumber() override { return 0; }
    int OnCreateView(void* createStruct) override;
    void UpdateViewButtons() override;
    bool CanLeavePage(bool skipValidation) override;
    bool SaveRecord() override;
    bool UndoRecord(bool byUser) override;
    int AskSaveRecord() override;
    int GetRecordCount() override { return 0; }
    int GetCurrentRecordIndex() override { return 0; }

    bool ValidateTemplate();
    int GetCurrentPageId() const { return m_nCurrentPageId; }
    // The template pages proper (not the function-classified statement).
    bool IsTemplatePage() const { return m_pPage && (m_nCurrentPageId == kBalanceTemplatePage || m_nCurrentPageId == kIncomeTemplatePage); }
    CWnd* GetExportLink();
    CWnd* GetImportLink();
    CPButton& GetUndoButton() { return m_undo; }
    bool IsSaving() const { return m_saving; }

    void OnSendToPage(UINT id);
    void OnTranslate();
    void OnUpdateNew(CCmdUI* cmd);
    void OnUpdateChange(CCmdUI* cmd);
    void OnUpdateDelete(CCmdUI* cmd);
    LRESULT OnLink(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);

private:
    CPageNavButtons m_nav;
    std::vector<CCtrlObjBase*> m_controls;
    CPTextButtonObj* m_export = nullptr;
    CPTextButtonObj* m_import = nullptr;
    CPButton m_undo;
    int m_nCurrentPageId = -1;
    bool m_saving = false;

    DECLARE_MESSAGE_MAP()
};
