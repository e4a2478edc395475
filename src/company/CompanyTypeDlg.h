#pragma once

// The company-form dialog (template 326): the user chooses one of the four company forms for a
// company, and OK writes the company file "BOLAG.BIN" of the company folder with the company's
// name and the chosen form. Mode 1 is the step of the new-closing guide, shown as the template
// stands; mode 0 is asked when a closing of a company without a company form is opened: the
// guide's "&Nästa >>" becomes "&OK" and trades places with "&Hjälp", and the title is
// "Välj företagsform".
//
// OK closes the dialog with IDOK even when the file cannot be written (nothing is shown then;
// the form lives on in the closing the caller goes on with). Cancel writes nothing.

#include "app/BaseDialog.h"
#include "ui/dialogs/InfoText.h"
#include "values/DInt.h"

inline constexpr UINT kCompanyTypeTemplate = 326;

// Controls of the template.
enum : int {
    IDC_COMPANYTYPE_NEXT = 1000,
    IDC_COMPANYTYPE_HELP = 57670,
    IDC_COMPANYTYPE_ORGNO = 1264,
    IDC_COMPANYTYPE_NAME = 1697,
    IDC_COMPANYTYPE_INFO = 9576,
    IDC_COMPANYTYPE_AB = 1679,          // 1 "Aktiebolag, ekonomisk förening"
    IDC_COMPANYTYPE_ASSOCIATION = 1683, // 2 "Ideell förening, stiftelse"
    IDC_COMPANYTYPE_PARTNERSHIP = 8114, // 3 "Handels-/kommanditbolag"
    IDC_COMPANYTYPE_SOLE = 8115,        // 4 "Enskild firma"
};

class CSelectCompanyTypeDlg : public CBaseDialog, public CInfoTextSupport
{
public:
    // mode 1: a step of the new-closing guide; mode 0: the plain dialog.
    explicit CSelectCompanyTypeDlg(int mode, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Writes the company file and ends the dialog with IDOK.
    void OnOK() override;

    // The company folder the file is written in: the data folder and the organisation number,
    // with one separator between them.
    CString GetCompanyFolder() const;

    // ---- set by the caller ----
    CString m_OrgNo;
    CString m_CompanyName;
    // The folder the company folders lie in; empty: the data folder of the running program.
    CString m_DataFolder;
    // ---- the choice: 1 to 4, initially 1 ----
    CDInt m_CompanyForm;
    int m_Mode = 1;
};

// The company folder of an organisation number in a data folder: a separator is added between
// them unless the number begins with one (then a trailing separator of the folder goes).
CString CompanyFolderOf(const CString& dataFolder, const CString& orgNo);

// The company form the next open gives a closing whose company has none (0: none). The
// new-closing command sets it while it runs and puts the earlier value back at its end.
int GetNewClosingCompanyForm();
void SetNewClosingCompanyForm(int form);

// The company library's parts of the program: the company-form dialog and the chosen form for
// the open of a closing, and the removal of the annual report's document (command 33123).
void RegisterCompanyParts();
