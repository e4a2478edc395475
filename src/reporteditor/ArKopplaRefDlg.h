#pragma once

// The dialog "Koppla referenser" (219): links the rows, or the current-year and previous-year
// amount cells, of one table of the annual report to the rows of the group consolidation's
// report template. The template is the program's own file or one the consolidation product
// exported; the grid edits a working copy of the table, and only OK writes the links, the
// document id and the linking choices into the report.

#include "app/BaseDialog.h"
#include "reporteditor/ArKopplaRef.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"

inline constexpr UINT kKopplaRefTemplate = 219;

enum : int {
    IDC_KOPPLAREF_OK = 1000,
    IDC_KOPPLAREF_PREVIEW = 1004,
    IDC_KOPPLAREF_DOCUMENT = 2852,
    IDC_KOPPLAREF_HEADING = 2502,
    IDC_KOPPLAREF_ALTERNATIVE = 2503,
    IDC_KOPPLAREF_SOURCE = 2504,
    IDC_KOPPLAREF_BROWSE = 2738,
    IDC_KOPPLAREF_GRID = 2916,
    IDC_KOPPLAREF_ROW_LEVEL = 2915,
};

class CARKopplaRefDlg : public CBaseDialog
{
public:
    CARKopplaRefDlg(CWnd* parent, CARKopplaRefData& data);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

    // ---- The steps, also for the tests ---------------------------------------------------------
    // Reads the template of the source combo's choice; on success the headings are filled.
    bool ReadChosenTemplate();
    void OnHeadingChosen();
    void OnAlternativeChosen();
    void OnSourceChosen();
    // The file dialog for the user's template.
    void ChooseUserTemplate();
    void OnRowLevelClicked();
    // OK: writes the links and closes.
    void Confirm();
    void Preview();
    bool IsUserFormat() const { return m_source.m_hWnd && const_cast<CPCombo&>(m_source).GetCurSel() == 1; }

    CARKopplaRefData& GetData() { return m_data; }
    CPGrid& GetGrid() { return m_grid; }
    const CKopplaRefCounters& GetCounters() const { return m_counters; }
    const CKopplaRefTemplate& GetTemplate() const { return m_template; }
    bool IsModified() const { return m_modified || m_data.m_modified; }

    CKopplaRefTemplate m_template;
    CKopplaRefCounters m_counters;
    CString m_defaultPath;
    CString m_userPath;
    bool m_userInUse = false;
    bool m_modified = false;

private:
    void FillHeadings();
    void FillAlternatives();
    void UpdateChoice();
    void EmptyTemplateCombos();
    void RecountUses();
    void SetUserItemText();
    CString AlternativeText(int index) const;

    CARKopplaRefData& m_data;
    CPEdit m_document;
    CPCombo m_headings;
    CPCombo m_alternatives;
    CPCombo m_source;
    CPCheckButton m_rowLevel;
    CPGrid m_grid;
    bool m_filling = false;
    bool m_browsing = false;
    bool m_templateRead = false;
};

// The editor's command: the dialog for the table of the document heading, or in a K2 annual
// closing only the refusal. IDOK when the links were written.
int LinkReferences(CWnd* parent, CReportRub* heading, CRepTabell* table);
