#pragma once

// "Grunduppgifter årsredovisning" (template 253, page 11003 of the basic-data view): what the
// annual report prints about the company beyond the basic data. The text fields are bound to the
// company data and stored as they are typed; the rule set and the report kind are the page's own
// until it is left. Leaving writes the company values into the report's field manager under
// fixed names, and a rule-set change to or from K2 rebuilds the annual report and the statement
// templates.
//
// Every change the user makes to a field the annual report prints goes through one refresher of
// the report's fields, by name.

#include "app/ArdenoBaseDialog.h"
#include "company/StyrelseKontaktDlg.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridData.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PictureCtrl.h"
#include "values/DInt.h"
#include "values/DString.h"

#include <functional>
#include <vector>

class CArFieldMan;
class CKHAppData;
class CForetagsUppgAR;

inline constexpr UINT IDD_FORETAGSUPPG_AR = 253;
inline constexpr int kForetagsUppgARPageId = 11003;

enum : int {
    IDC_AR_ADDRESS = 2852,
    IDC_AR_POSTCODE = 8058,
    IDC_AR_TOWN = 8059,
    IDC_AR_VISITING_ADDRESS = 2853,
    IDC_AR_TELEPHONE = 2854,
    IDC_AR_FAX = 8060,
    IDC_AR_EMAIL = 2855,
    IDC_AR_SHARES_A = 8062,
    IDC_AR_SHARES_B = 8063,
    IDC_AR_VOTES_A = 8064,
    IDC_AR_VOTES_B = 8065,
    IDC_AR_WOMEN_NOW = 8066,
    IDC_AR_MEN_NOW = 8067,
    IDC_AR_WOMEN_BEFORE = 8068,
    IDC_AR_MEN_BEFORE = 8069,
    IDC_AR_TOTAL_NOW = 8070,
    IDC_AR_TOTAL_BEFORE = 8071,
    IDC_AR_BOARD_SEAT = 2863,
    IDC_AR_CONTACT_PERSON = 2865,
    IDC_AR_CONTACT_NEW = 1618,
    IDC_AR_CONTACT_CHANGE = 1666,
    IDC_AR_CONTACT_DELETE = 1667,
    IDC_AR_CONTACT_GRID = 8073,
    IDC_AR_OTHER_GRID = 8072,
    IDC_AR_RULES_GENERAL = 8153,
    IDC_AR_RULES_K2 = 8154,
    IDC_AR_RULES_K3 = 8155,
    IDC_AR_KIND_REPORT = 9511,
    IDC_AR_KIND_ACCOUNTS = 9512,
    IDC_AR_KIND_INTERIM = 9513,
    IDC_AR_LARGER = 9606,
    IDC_AR_SMALLER = 9607,
    IDC_AR_PARENT = 9608,
    IDC_AR_SUBSIDIARY = 9609,
    IDC_AR_UNIT = 2070,
    IDC_AR_APPROPRIATION_UNIT = 2071,
    IDC_AR_ENGLISH = 9610,
    IDC_AR_LOGO = 2942,
    IDC_AR_LOGO_CHOOSE = 2943,
    IDC_AR_LOGO_REMOVE = 2944,
    IDC_AR_TRANSFER = 2738,
};

// The annual report's fields a user change of the control feeds, in refresh order; empty for
// other controls.
std::vector<CString> ReportFieldsOfControlAR(int controlId);
// Refreshes the done-marks of the annual-report documents that use the named fields: through
// the refresher installed (the tests record the names), else the report's field refresh.
void RefreshReportFieldsAR(const std::vector<CString>& names);
using ReportFieldRefresher = std::function<void(const std::vector<CString>& names)>;
// Installs the refresher; returns the one installed before.
ReportFieldRefresher SetReportFieldRefresherAR(ReportFieldRefresher refresher);

// Amount units of the closing data: 0 "kr", 1 "kkr", 2 "Mkr", 3 "SEK"; -1 for another text.
int AmountUnitOfText(const CString& text);
CString AmountUnitText(int unit);

// The report's company variables (the working copy) take the company data's values and user
// values, so that the field manager's company fields are filled from the company data.
void CopyCompanyDataToReportVariables(const CKHAppData& company);

// A number of employees as the totals read it: not a number counts as 0.
CString SumOfCounts(const CString& a, const CString& b);

// The other fields of the report's field table: every company field that is not one of the
// page's fixed names, as (name, value) pairs in the field manager's order.
class CFtgUppgARGridData : public CPGridData
{
public:
    struct CFieldValue
    {
        CString name;
        CString value;
    };

    // Reloads the field manager's base fields, refills its company fields from the company data
    // (null: from the report's company variables as they stand) and loads the pairs.
    CFtgUppgARGridData(CArFieldMan* fieldMan, CForetagsUppgAR* owner, const CKHAppData* company);

    void LoadPairs();
    // The company data's user values become the pairs (in order); with an owner page each pair
    // also goes into the field manager.
    void StoreOtherFields(CKHAppData& company);

    int GetRowCount() override { return static_cast<int>(m_pairs.size()) + 1; }
    int GetColCount() override { return 2; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override { return col == 0 ? 40 : 60; }
    COLORREF GetReadOnlyCellColor(int row, int col) override;

    std::vector<CFieldValue> m_pairs;

private:
    // The field manager knows the name as a base or a company field (the warning shown).
    bool RefuseKnownName(const CString& name);

    CArFieldMan* m_pFieldMan;
    CForetagsUppgAR* m_pOwner;
};

class CForetagsUppgAR : public CArdenoBaseDialog
{
public:
    explicit CForetagsUppgAR(CWnd* parent = nullptr);
    ~CForetagsUppgAR() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // Leaving the page: validates, derives and propagates (always lets the view leave).
    int AskLeave() override;
    int ValidateAndStore();

    // Asks before the rule set changes to the value; true when it may.
    bool ConfirmRuleSetChange(int newRuleSet);
    void StoreCompanyFieldsToReport(CKHAppData& company);
    // The page's own fields (not the other fields' pairs) into the report's field manager.
    void StoreFixedFieldsToReport(const CKHAppData& company);
    void SetReportCompanyField(const CString& name, const CString& value);
    void FillAmountUnitCombo();
    void ChangeControl(int id, bool byUser);

    // Contact commands.
    void NewContact();
    void ChangeContact();
    void DeleteContact();
    // Logo commands.
    void ChooseLogo();
    void RemoveLogo();
    void TransferFromBureau();

    // ---- bound values ----
    CDString m_address, m_postcode, m_town, m_visitingAddress, m_telephone, m_fax, m_email;
    CDString m_sharesA, m_sharesB, m_votesA, m_votesB;
    CDString m_womenNow, m_menNow, m_womenBefore, m_menBefore;
    CDString m_totalNow, m_totalBefore;
    CDString m_boardSeat, m_contactPerson;
    CDInt m_ruleSet;
    CDInt m_reportKind;
    CDInt m_largeCompany;
    CDInt m_groupParent;
    CDInt m_groupSubsidiary;
    CDInt m_english;

    CPCombo m_unitCombo;
    CPCombo m_appropriationCombo;
    CPPictureCtrl m_logo;
    int m_logoZoom = 5;
    CStyrelseKontaktGridData* m_pContactData = nullptr;
    CFtgUppgARGridData* m_pOtherData = nullptr;
    CPGrid m_contactGrid;
    CPGrid m_otherGrid;

private:
    struct Binding
    {
        int id;
        CDString* value;
        CString* field;
    };
    std::vector<Binding> Bindings(CKHAppData& company);
    bool ElectronicUnderK2() const;
    void ReloadLogo();
    int CurrentContactRow();
    void RedrawContacts();
    bool m_bInChange = false;
};

// Registers the page as page 11003's dialog in the start-up registry.
void RegisterForetagsUppgARPage();
