#pragma once

// The question asked before a new annual report is made: from the standard template (as an
// annual report of a larger or a smaller company, an annual-accounts statement or an interim
// report) or from an own template saved earlier, and in which units the amounts and the
// appropriation of the year's result are shown. Template 709 serves a K2 annual closing, 201
// every other closing. The dialog only keeps its controls consistent; the caller reads them
// after OK (AskReportCompanyType).

#include "app/BaseDialog.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"

class CBaseBokfData;

inline constexpr UINT kArBolagTypK2Template = 709;
inline constexpr UINT kArBolagTypTemplate = 201;

// Controls of the two templates.
enum : int {
    IDC_ARBOLAG_OK = 1000,
    IDC_ARBOLAG_HELP = 57670,
    IDC_ARBOLAG_STANDARD = 9511,
    IDC_ARBOLAG_LARGER = 9606,
    IDC_ARBOLAG_SMALLER = 9607,
    IDC_ARBOLAG_ANNUAL_ACCOUNTS = 9512,
    IDC_ARBOLAG_INTERIM = 9513,
    IDC_ARBOLAG_OWN_TEMPLATE = 8081,
    IDC_ARBOLAG_PATH = 2852,
    IDC_ARBOLAG_BROWSE = 1843,
    IDC_ARBOLAG_AMOUNT_UNIT = 2070,
    IDC_ARBOLAG_APPROPRIATION_UNIT = 2071,
    IDC_ARBOLAG_SIZE_AREA = 8158,
};

class CARBolagTypDlg : public CBaseDialog
{
public:
    // templateId: kArBolagTypK2Template or kArBolagTypTemplate.
    CARBolagTypDlg(CWnd* parent, UINT templateId);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    bool IsAreaInitiallyExpanded(int areaId) override { return IsAreaShown(areaId); }

    // The stored choice into the controls; a report kind not chosen yet gets its default in the
    // closing at once.
    void LoadValues();
    // Keeps the controls consistent after a change of control id (0 at start). Always 0.
    int OnControlDone(int id);
    // The size buttons' area is not shown under K3.
    bool IsAreaShown(int areaId) const;
    // The file dialog for the own template; the chosen path goes into the path field.
    void Browse();

    // ---- the controls, read by the caller after OK ----
    CPRadio m_size;
    CPCombo m_amountUnit;
    CPRadio m_kind;
    CPCombo m_appropriationUnit;
    CPEdit m_templatePath;

private:
    void FillUnits(CPCombo& combo, bool onlySek);
};

// The template the question uses for the open closing: 709 for a K2 annual report or
// annual-accounts statement, 201 otherwise.
UINT ReportTypeTemplateOf(const CBaseBokfData& data);
// A unit text of the two combo boxes as a unit code (0 kr, 1 kkr, 2 Mkr, 3 SEK; "KSEK" counts as
// thousands), case ignored; -1 for any other text.
int ReportUnitOfText(const CString& text);

// Runs the question over the open closing and stores the choice: true when the report is to be
// made from the standard template, false after Cancel and after an own template was read.
bool AskReportCompanyType(CBaseBokfData& data, CWnd* parent);

// What the annual-report editor adds to the program: the closing data's report question.
void RegisterReportEditorParts();
