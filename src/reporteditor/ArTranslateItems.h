#pragma once

// The translatable items of the annual-report editor: the heading field and the table data (the
// two body texts are translated through their rich-edit converters), and the editor's command
// that opens the translation dialog for the item under the caret. A saved translation reaches
// the editor as the changed and done notices of the control, exactly as typing would, so the
// editor stores it on the path it stores what the user types.

#include "report/TranslateItem.h"
#include "pages/report/TranslateRichEditTxtConverter.h"
#include "reporteditor/AltGridData.h"
#include "ui/dialogs/PEdit.h"

class CArCtrl;
class CWnd;

// The editor's controls that hold translatable texts.
inline constexpr int kArHeadingFieldId = 9725;
inline constexpr int kArFirstTextId = 9828;
inline constexpr int kArTableId = 9829;
inline constexpr int kArSecondTextId = 9830;

// Whether the open closing keeps its annual report also in English.
bool IsArTranslationOn();

// The heading field: the Swedish text is the field's, the English one is kept beside it until
// the heading is saved.
class CPTranslateEdit : public CPEdit, public CTranslateInterface
{
public:
    void SetOwner(CTranslateEditOwner* owner) { m_owner = owner; }
    // Where the current heading is read for its K2 lock.
    void SetController(CArCtrl* controller) { m_controller = controller; }
    void SetEnglish(const char* text) { m_english = text ? text : ""; }
    const CString& GetEnglish() const { return m_english; }

    void GetTexts(CString& swedish, CString& english, int& kind) override;
    bool SetSwedishText(const char* text) override;
    bool SetEnglishText(const char* text) override;
    // The field's changed and done notices to the window.
    void NotifyOwner(CWnd* owner) override;
    // Under K2 the Swedish text of a K2-locked heading stays as the template has it.
    bool IsSwedishReadOnly() override;
    bool IsAnnualReportText() override { return true; }
    bool CanEdit() override { return !m_owner || m_owner->CanEditTexts(); }

private:
    CString m_english;
    CTranslateEditOwner* m_owner = nullptr;
    CArCtrl* m_controller = nullptr;
};

// The table data: the item is the cell, or in row 0 the column heading, under the grid's
// current cell. Both texts are stored at once through the grid data.
class CTranslateAltGridData : public CAltGridData, public CTranslateInterface
{
public:
    void SetOwner(CTranslateEditOwner* owner) { m_owner = owner; }

    void GetTexts(CString& swedish, CString& english, int& kind) override;
    bool SetSwedishText(const char* text) override;
    bool SetEnglishText(const char* text) override;
    // The grid's changed and done notices to the window, when the grid exists.
    void NotifyOwner(CWnd* owner) override;
    // Under K2 the cell's read-only rule.
    bool IsSwedishReadOnly() override;
    bool IsAnnualReportText() override { return true; }
    bool CanEdit() override { return !m_owner || m_owner->CanEditTexts(); }
    // Only text cells and column headings of a shown table; a number cell is refused with the
    // explanation.
    bool IsTranslatable() override;

private:
    // The grid's current cell; -1 and -1 without a grid or a current cell.
    void CurrentCell(int& row, int& col);
    bool StoreText(const char* text, int primary);

    CTranslateEditOwner* m_owner = nullptr;
};

// What the editor's translation command works on.
struct CArTranslateTargets
{
    CWnd* dialog = nullptr; // owns the translation dialog and receives the notices
    CArCtrl* controller = nullptr;
    bool review = false;
    CPTranslateEdit* heading = nullptr;
    CTranslateRichEditTxtConverter* firstText = nullptr;
    CTranslateRichEditTxtConverter* secondText = nullptr;
    CTranslateAltGridData* table = nullptr;
    // The alternative's items shown in the two rich edits, -1 for none.
    int firstTextIndex = -1;
    int secondTextIndex = -1;
};

// The id of the dialog's control that holds the focus (the control itself or the one whose
// child has it); 0 when the focus is elsewhere.
int GetFocusedEditorControlId(CWnd* dialog);

// "Översätt": nothing with the translation off or in review; the item is chosen by the focused
// control (the heading field, a body text or the table), its English text read afresh, and the
// translation dialog runs for it. A focus on anything else gets the information where to put
// the caret. True when the user saved a change.
bool TranslateEditorItem(const CArTranslateTargets& targets, int focusedId);
