#pragma once

// The pages of the new-closing guide. Each page is a modal dialog of its own template that the
// new-closing command constructs once, fills before it shows it (DoModal) and reads afterwards.
// A page decides nothing about the order of the guide: it ends with IDOK ("&Nästa >>" or
// "&Slutför"), IDCANCEL ("Avbryt") or kStartGuideBack ("<< &Föregående").
//
// - CStartGuideBolag (203): the company, an existing one from the data folder or a new one.
// - CStartGuide0 (120): a new closing, or one based on an earlier closing of the company.
// - CStartGuide1 (121): the closing's name, fiscal years, report type and rule set.
// - CStartGuide2 (122): where the chart and the balances come from.
// - CStartGuideBPL (123, 124): the base chart.
// - CStartGuideKnapp (126, 127): one action button, the chart or the mapping table.
//
// A page that is shown again starts from the values it ended with.

#include "app/BaseDialog.h"
#include "platform/gui/Controls.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/InfoText.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"
#include "values/DInt.h"
#include "values/Date.h"

// Dialog templates of the pages.
inline constexpr UINT kStartGuideCompanyPage = 203;
inline constexpr UINT kStartGuideSourcePage = 120;
inline constexpr UINT kStartGuideBasicPage = 121;
inline constexpr UINT kStartGuideChartSourcePage = 122;
inline constexpr UINT kStartGuideManualChartPage = 123;
inline constexpr UINT kStartGuideBaseChartPage = 124;
inline constexpr UINT kStartGuideCheckChartPage = 126;
inline constexpr UINT kStartGuideMappingPage = 127;

// The end code of "<< &Föregående".
inline constexpr int kStartGuideBack = 1413;

// Buttons whose ids the command reads back from the pages.
inline constexpr int kGuideNewCompany = 2889;
inline constexpr int kGuideExistingCompany = 2892;
inline constexpr int kGuideNewClosing = 2710;
inline constexpr int kGuideBasedOnEarlier = 2711;
inline constexpr int kGuideAnnualClosing = 2600;
inline constexpr int kGuideInterimReport = 2601;
inline constexpr int kGuideFromSieFile = 2608;
inline constexpr int kGuideFromProgram = 2609;
inline constexpr int kGuideNeverOffered = 2610;
inline constexpr int kGuideManualEntry = 2611;
inline constexpr int kGuideBas9596 = 2605;
inline constexpr int kGuideBas2013 = 2053;
inline constexpr int kGuideNe2013 = 2054;
inline constexpr int kGuideActionButton = 2659;

// The default fiscal year that the command hands to page 121, from the start parameters' fiscal
// period ("MMDD-MMDD"), their fiscal year (21 characters: two dates with hyphens, joined by a
// hyphen) and today's date.
struct CStartGuideYearDefaults
{
    CString startMonthDay;   // "MM-DD"
    CString endMonthDay;     // "MM-DD"
    int defaultYear = 0;
    CPDate presetStart;
    CPDate presetEnd;
    CString closingName;     // the default year, "-" and the end month-day
};
CStartGuideYearDefaults ComputeStartGuideYearDefaults(const CString& period, const CString& fiscalYear,
                                                      const CPDate& today);

// The chart's accounts without a base account, for the mapping page and its Slutför (a chart of
// an unknown type has no base accounts to ask about). Class 9 is the internal accounts', outside
// the statements: its accounts need no base account, and are only named.
// Whether an account outside class 9 with a balance this year or last has no base account.
bool HasUnlinkedStatementAccounts();
// The class 9 accounts with a balance this year or last, as a list of numbers; empty for none.
CString Class9AccountsWithBalance();

// ---- the pages' common part -------------------------------------------------------------------

// A page of the guide: "<< &Föregående" ends a running page with 1413, "&Nästa >>" is its OK.
class CStartGuidePage : public CBaseDialog, public CInfoTextSupport
{
public:
    CStartGuidePage(UINT dialogId, CWnd* parent) : CBaseDialog(dialogId, parent) {}

protected:
    // True when the command was one of the two step buttons, which it then handled.
    bool HandleStepButtons(WPARAM wParam);
    // What a page keeps before it goes back a step.
    virtual void BeforeBack() {}
};

// ---- 203: the company ---------------------------------------------------------------------------

class CStartGuideBolag : public CStartGuidePage
{
public:
    explicit CStartGuideBolag(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void UpdateControls();
    void OnChange(int id);

    // ---- Set by the command --------------------------------------------------------------------
    CString m_DataFolder;      // the folder whose companies are listed
    // The entry to preselect: a list entry ("name\torganisation number") or the open dialog's
    // "company folder\tcompany name"; emptied once the list is filled.
    CString m_PreselectEntry;
    // ---- Results on IDOK -----------------------------------------------------------------------
    int m_Choice = kGuideExistingCompany;   // kGuideNewCompany or kGuideExistingCompany
    CString m_CompanyFolder;   // GetCompanyFolderPath of the organisation number
    CString m_OrgNumber;
    CString m_CompanyName;
    int m_CompanyForm = 0;     // 0 to 4
    // ---- The company listing: one tab-ended token per company ----------------------------------
    CString m_OrgNumbers;
    CString m_Names;
    CString m_Forms;

    CPRadio m_ChoiceRadio;
    CPEdit m_OrgEdit;
    CPEdit m_NameEdit;
    CComboBox m_FormList;
    CPList m_List;

};

// ---- 120: new closing or based on an earlier one -------------------------------------------------

class CStartGuide0 : public CStartGuidePage
{
public:
    explicit CStartGuide0(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void UpdateControls();

    // Set by the command: the company folder. On IDOK with kGuideBasedOnEarlier it becomes the
    // chosen closing's folder with a trailing separator.
    CString m_CompanyFolder;
    int m_Choice = kGuideNewClosing;   // kGuideNewClosing or kGuideBasedOnEarlier
    CString m_ChosenClosing;           // the chosen closing's folder name
    CPRadio m_ChoiceRadio;
    CListBox m_List;

};

// ---- 121: the basic data --------------------------------------------------------------------------

// The months edit of page 121: its spin control steps it within 1 to 18, only while the
// interim report is chosen.
class CStartGuideMonthsEdit : public CPEdit
{
public:
    LRESULT OnStepMonths(WPARAM wParam, LPARAM lParam);
    bool m_Enabled = false;

protected:
    DECLARE_MESSAGE_MAP()
};

class CStartGuide1 : public CStartGuidePage
{
public:
    explicit CStartGuide1(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The typed texts are kept when the user goes back a step.
    void BeforeBack() override { SaveTexts(); }
    void OnOK() override;
    void OnCancel() override;
    void UpdateControls();
    // A change of control id (1959, 1968, 1972, 1304, 2751, 2600, 2601).
    void OnChange(int id);

    // ---- Read back by the command (valid after the page has ended) ------------------------------
    const CString& GetStartText() const { return m_StartText; }
    const CString& GetEndText() const { return m_EndText; }
    const CString& GetPrevStartText() const { return m_PrevStartText; }
    const CString& GetPrevEndText() const { return m_PrevEndText; }
    bool IsAnnualClosing() const { return m_Kind == kGuideAnnualClosing; }
    int GetMonths() const;
    // The end of the reported period: the end with "&Årsbokslut", else the period end of the
    // month count from the start (empty for a count below 1).
    CString GetPeriodEndText() const;
    // The end of the previous comparison period: the previous end with "&Årsbokslut", else the
    // period end from the previous year with the earlier closing's month count when the
    // command handed one over, else the page's.
    CString GetPrevPeriodEndText() const;
    // Whether the previous year's two dates are still the ones the page proposed from the start
    // (not typed, not an earlier closing's year).
    bool PreviousYearIsProposed() const;
    // Empties the previous year's dates when they are still the page's proposal: the imported
    // file told that the company had no earlier fiscal year. Dates the user typed are kept, and
    // whatever the user types afterwards is the user's own.
    void DropProposedPreviousYear();

    // ---- Set by the command --------------------------------------------------------------------
    CString m_StartMonthDay = "01-01";
    CString m_EndMonthDay = "12-31";
    int m_DefaultYear = 0;
    CPDate m_PresetStart;
    CPDate m_PresetEnd;
    CStartGuideBolag* m_CompanyPage = nullptr;
    // In a stand-alone start the first showing derives the end from the start too (taken from
    // the application when the page is made).
    bool m_StandAlone = false;
    // Based on an earlier closing.
    bool m_BasedOn = false;
    bool m_EarlierHandedOver = false;   // the four values below were handed over
    bool m_EarlierAnnual = false;
    int m_EarlierMonths = 0;
    bool m_EarlierStatutory2 = false;
    CString m_EarlierName;
    // ---- The page's values (set by the command before the first show, kept between shows) -----
    CString m_ClosingName;
    CString m_StartText;
    CString m_EndText;
    CString m_PrevStartText;
    CString m_PrevEndText;
    // The previous year the page proposed last; empty when it proposes none.
    CString m_ProposedPrevStart;
    CString m_ProposedPrevEnd;
    CString m_MonthsText;
    int m_Kind = kGuideAnnualClosing;    // kGuideAnnualClosing or kGuideInterimReport
    bool m_CreateIncomeSchedules = false;
    bool m_IncomeSchedulesAfter = false;
    // ---- Taken at initialisation -----------------------------------------------------------------
    bool m_ElectronicChosen = false;
    bool m_WasK2 = false;
    int m_StartRuleSet = -1;             // the rule set when the page first needed it
    bool m_FirstInit = true;
    // ---- Results -----------------------------------------------------------------------------------
    CDInt m_RuleSet;                     // 0, 2 or 3
    bool m_RemoveAnnualReport = false;
    bool m_RecreateStatements = false;

    CPEdit m_NameEdit;
    CComboBox m_StartList;
    CComboBox m_EndList;
    CPEdit m_PrevStartEdit;
    CPEdit m_PrevEndEdit;
    CPRadio m_KindRadio;
    CStartGuideMonthsEdit m_MonthsEdit;
    CPRadio m_RuleSetRadio;
    CPCheckButton m_IncomeSchedulesCheck;
    CPCheckButton m_AfterCheck;
    CPCheckButton m_EnglishCheck;

protected:
    // The page's controls into the members, before it ends.
    void SaveTexts();
    // A date text in the date form (year-month-day with hyphens); unchanged when it is no date.
    static CString Normalised(const CString& text);
    void SetStart(const CString& text, bool deriveEnd);
    void HoldMonths();
    // A name the user has not typed is the end of the fiscal year: it follows the end list.
    void FollowEndWithName();
    bool m_Initialising = false;
    // The name the page itself put in the name field last; the field still holding it means the
    // user has typed no name.
    CString m_ProposedName;

};

// ---- 122: the chart source ---------------------------------------------------------------------

class CStartGuide2 : public CStartGuidePage
{
public:
    explicit CStartGuide2(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    int m_Choice = kGuideFromSieFile;   // kGuideFromSieFile, kGuideFromProgram or kGuideManualEntry
    CPRadio m_ChoiceRadio;

};

// ---- 123 and 124: the base chart --------------------------------------------------------------

class CStartGuideBPL : public CStartGuidePage
{
public:
    // dialogId 123 (manual entry, with "F&öreslå konto") or 124.
    explicit CStartGuideBPL(UINT dialogId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    UINT m_DialogId;
    int m_Choice = kGuideBas2013;   // kGuideBas9596, kGuideBas2013 or kGuideNe2013
    bool m_SuggestAccounts = true;  // page 123's check box
    bool m_BasedOn = false;         // set by the command: the check box is then disabled
    CPRadio m_ChoiceRadio;
    CPCheckButton m_SuggestCheck;

};

// ---- 126 and 127: the chart and the mapping table ------------------------------------------------

class CStartGuideKnapp : public CStartGuidePage
{
public:
    // dialogId 126 (the chart) or 127 (the mapping table, "&Slutför").
    explicit CStartGuideKnapp(UINT dialogId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // Button 2659: the chart dialog (126) or the mapping dialog in guide mode (127).
    void OnAction();

    UINT m_DialogId;
    // ---- Set by the command before page 127 ------------------------------------------------------
    CString m_CompanyFolder;
    CString m_OrgNumber;
    CString m_ClosingName;
    CPDate m_YearStart;
    CPDate m_YearEnd;
    // Some account lacks a base-account link; cleared when the mapping dialog ends with OK.
    bool m_Unlinked = false;

};
