#pragma once

// "Styrelse och kontakter" (template 710): one person of the company's board and contacts list,
// edited in a working copy that OK writes back into the record. The questions that keep the
// managing director, the signing auditor, the electronic signer and the chairman to one person
// take the role from the other person at once, whatever the dialog ends with.
//
// The grid data lists the contacts on the annual report's company data page.

#include "app/ArdenoBaseDialog.h"
#include "app/BoardList.h"
#include "ui/controls/grids/PGridData.h"
#include "ui/dialogs/PCombo.h"
#include "values/DInt.h"
#include "values/DOrgNo.h"
#include "values/DString.h"

inline constexpr UINT IDD_STYRELSE_KONTAKT = 710;

enum : int {
    IDC_KONTAKT_FIRST_NAME = 8134,
    IDC_KONTAKT_LAST_NAME = 8135,
    IDC_KONTAKT_PERSONAL_NUMBER = 8136,
    IDC_KONTAKT_EMAIL = 8137,
    IDC_KONTAKT_INFORMATION = 8133,
    IDC_KONTAKT_SIGNS_ELECTRONICALLY = 8138,
    IDC_KONTAKT_MANAGING_DIRECTOR = 2029,
    IDC_KONTAKT_DEPUTY_DIRECTOR = 2034,
    IDC_KONTAKT_FINANCIAL_OFFICER = 2035,
    IDC_KONTAKT_SIGNATORY = 2030,
    IDC_KONTAKT_SIGNING_AUDITOR = 2031,
    IDC_KONTAKT_COORDINATOR = 2032,
    IDC_KONTAKT_ROLE = 2502,
    IDC_KONTAKT_HELP = 57670,
};

// Whether the text may stand as a contact's personal number: empty, or an organisation or
// personal number in one of its written forms that passes the number's check.
bool IsPersonalNumberAcceptable(const CString& text);

class CStyrelseKontaktDlg : public CArdenoBaseDialog
{
public:
    // list: the company data's list the questions look through (null: no questions).
    explicit CStyrelseKontaktDlg(CBoardList* list, CWnd* parent = nullptr);

    // Copies the record into the working copy and names it as the record OK writes.
    void SetRecord(CStyrelseKontakt* record);

    BOOL OnInitDialog() override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Refuses while a first or last name is missing or the personal number fails its check
    // (date of birth and check digit); otherwise writes the record and ends.
    void OnOK() override;

    // The working copy as a record (the personal number in its standard text form).
    CStyrelseKontakt GetWorkingCopy() const;

    // ---- the working copy, bound to the controls ----
    CDString m_firstName;
    CDString m_lastName;
    CDOrgNo m_personalNumber;
    CDString m_email;
    CDString m_information;
    CDInt m_signsElectronically;
    CDInt m_managingDirector;
    CDInt m_deputyDirector;
    CDInt m_financialOfficer;
    CDInt m_signatory;
    CDInt m_signingAuditor;
    CDInt m_coordinator;
    int m_role = BOARDROLE_NONE;

    CPCombo m_roleCombo;

private:
    bool ElectronicUnderK2() const;
    void ChangeControl(int id);
    // The first other person of the list with the function; null when none.
    CStyrelseKontakt* OtherWithFunction(int code);
    CStyrelseKontakt* OtherChairman();
    // The personal number as the field shows it, trimmed.
    CString PersonalNumberText();

    CBoardList* m_pList;
    CStyrelseKontakt* m_pRecord = nullptr;
    bool m_bInChange = false;
};

class CBaseDialog2;

// The contacts of the annual report's company data page: role, names, personal number, e-mail.
// Read-only; a double click runs the page's change command for the current row.
class CStyrelseKontaktGridData : public CPGridData
{
public:
    // changeCommand runs the owning page's "Ändra"; may be empty.
    CStyrelseKontaktGridData(CBoardList* list, std::function<void()> changeCommand);

    int GetRowCount() override;
    int GetColCount() override { return 5; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override { (void)row, (void)col; return true; }
    bool CanStartEditing(int windowRow, int windowCol) override { (void)windowRow, (void)windowCol; return false; }
    // Proportional widths: widening a column narrows the next, never below 3.
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override;
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    bool OnCellDoubleClick(int row, int col) override;

    void SetList(CBoardList* list) { m_pList = list; }

private:
    CBoardList* m_pList;
    std::function<void()> m_changeCommand;
};
