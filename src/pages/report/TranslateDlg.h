#pragma once

// The dialog "Översätt": one text of the annual report or of the statements, the Swedish form
// above and the English form below, each in a plain edit or, for formatted texts, in a rich
// edit with the bold, italic and underline buttons. Both texts go back to the item on
// "&Spara"; "Avbryt" leaves the item untouched.

#include "report/TranslateItem.h"
#include "pages/report/TranslateRichEditTxtConverter.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"

#include <functional>

inline constexpr UINT IDD_TRANSLATE = 233;
enum : int {
    IDC_TRANSLATE_FORMAT_AREA = 8156,
    IDC_TRANSLATE_BOLD = 1009,
    IDC_TRANSLATE_ITALIC = 1010,
    IDC_TRANSLATE_UNDERLINE = 1011,
    IDC_TRANSLATE_SWEDISH_LABEL = 8155,
    IDC_TRANSLATE_SWEDISH_EDIT = 9584,
    IDC_TRANSLATE_SWEDISH_RICH = 9686,
    IDC_TRANSLATE_ENGLISH_LABEL = 8157,
    IDC_TRANSLATE_ENGLISH_EDIT = 9585,
    IDC_TRANSLATE_ENGLISH_RICH = 9687,
    IDC_TRANSLATE_TEXT_AREA = 9841,
    IDC_TRANSLATE_SAVE = 1000,
};
// The plain edits take no more characters than this.
inline constexpr int kTranslateTextLimit = 1024;
// The smallest window, in pixels.
inline constexpr int kTranslateMinWidth = 450;
inline constexpr int kTranslateMinHeight = 530;

class CTranslateDlg : public CPDialog2
{
public:
    CTranslateDlg(CTranslateInterface* item, CWnd* owner);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam) override;
    // The text controls ask before the user's first change: 1 allows, 0 refuses.
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBeforeChange();
    LRESULT OnControlGotFocus(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlFocus(int id);
    void UpdateControlStates();
    void OnSave();
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;

    void ShowModeControls();
    void SetTexts(const CString& swedish, const CString& english, bool readOnly);
    void RelayoutTextControls();
    void OnBold();
    void OnItalic();
    void OnUnderline();
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);

    bool IsChanged() const { return m_changed != 0; }
    int GetKind() const { return m_kind; }
    int GetLastFocusedTextId() const { return m_lastFocusedId; }
    CPEdit& SwedishEdit() { return m_swedishEdit; }
    CPEdit& EnglishEdit() { return m_englishEdit; }
    CPRichEditCtrl& SwedishRich() { return m_swedishRich; }
    CPRichEditCtrl& EnglishRich() { return m_englishRich; }

    DECLARE_MESSAGE_MAP()

private:
    // The two checks before any change: the closing's (or the report's) unlock question and
    // the item's own consent; the changed flag is set when both pass.
    bool MayChange();
    void ToggleEffect(DWORD mask, DWORD effect);
    // The template's placeholder of a rich edit becomes the control itself.
    void CreateRichEdit(CPRichEditCtrl& control, int id);

    // ---- Fields, in declaration order ---------------------------------------------------------
    CPEdit m_swedishEdit;
    CPEdit m_englishEdit;
    CTranslateInterface* m_item = nullptr;
    int m_kind = TRANSLATE_PLAIN;
    CWnd* m_owner = nullptr;
    CTranslateRichEditTxtConverter m_swedishConverter;
    CTranslateRichEditTxtConverter m_englishConverter;
    CPRichEditCtrl m_swedishRich;
    CPRichEditCtrl m_englishRich;
    int m_lastFocusedId = -1;
    int m_changed = 0;
};

// Runs the dialog for the item. False at once when the closing keeps no English annual report
// or the item is null; otherwise true when the user saved after changing something.
bool ShowTranslateDialog(CTranslateInterface* item, CWnd* owner);

// Where the dialog reads whether the open closing keeps its annual report also in English
// (1 = on); the layer that holds that setting registers it. Unregistered: off.
struct CTranslateDialogContext
{
    std::function<int()> englishReportSetting;
};
CTranslateDialogContext& GetTranslateDialogContext();
void ResetTranslateDialogContext();
