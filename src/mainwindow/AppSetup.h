#pragma once

// The program settings dialog ("Programinställningar", template 101): the closing checks, the
// status bar, the question before a closing transaction is changed, the print margins, how
// zero balances are printed, the automatic save interval, the navigator beside the annual
// report and the e-mail address of "Min sida"; "&Rapportinställningar ..." chooses the
// printouts' face and size. The caller presets the values, runs the dialog
// and takes them back after OK; command 33057 does that with the program's settings.

#include "app/BaseDialog.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"

inline constexpr UINT kAppSetupTemplate = 101;
inline constexpr UINT kProgramSettingsCommand = 33057;

// The highest margin in millimetres a field takes.
inline constexpr int kMaxMargin = 80;

// The face of the printouts' tables.
CString GetTableFontName();

class CAppSetup : public CBaseDialog
{
public:
    explicit CAppSetup(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOk();
    // "&Rapportinställningar ...": the printouts' face and size, stored at once after OK.
    void OnReportSettings();
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    // "&Procentsatser ...": the percent table, modally.
    void OnPercentRates();
    // "&Årsredovisning ...": the annual report's global text style, when its dialog is
    // registered and the closing is no K2 annual closing.
    static bool CanEditAnnualReportStyle();
    void OnUpdateAnnualReportSettings(CCmdUI* ui);
    void OnAnnualReportSettings();
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);

    // The values, preset by the caller and read back after OK.
    bool statusBar = true;
    bool checkBeforePrint = true;
    bool checkBeforeLockExport = true;
    bool askBeforeStartModify = true;
    int margins[4] = {30, 25, 20, 25};  // left, top, right, bottom
    bool zeroAsNought = false;          // "0 (nolla)", else "- (streck)"
    int autosaveMinutes = 10;
    bool hideNavigator = true;
    CString email;

    CPCheckButton statusBarCheck, printCheck, lockCheck, askCheck, navigatorCheck;
    CPEdit marginEdits[4];
    CPRadio zeroRadio;
    CPCombo autosaveCombo;
    CPEdit emailEdit;

    DECLARE_MESSAGE_MAP()
};

// The percent-table dialog with the main window's rate fetch and schedule refresh; its result.
int RunPercentTableDialog(CWnd* parent);
// The settings command: presets the dialog from the settings and stores them back after OK.
void OnProgramSettings();
// Registers command 33057 with the main frame's commands.
void RegisterProgramSettingsCommand();
