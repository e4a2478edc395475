#pragma once

// The choice of the accounting program a closing takes its balances from, the choice of a
// company inside the chosen product, a new company's folder with its company file, and the
// month ends of interim periods.
//
// - CSelectAccountingPrgDlg (template 328): one of the products Tovra Pellor, Quistra and
//   Morvel, or any program through SIE files; a product can be chosen only while it is
//   installed.
// - CSelectPellinCompanyDlg (template 318): the companies of one product (Pellor's company
//   folders with their "prm.dbf", Morvel's and Quistra's lists through their ports), with the
//   closing's organisation number preselected.
// - CreateCompanyFolder and GetCompanyFolderPath: a company lives in a folder named by its
//   organisation number below the base data folder; a number that cannot be a folder name is
//   refused before anything is made.

#include "app/BaseDialog.h"
#include "integration/pellor/CompanyInfo.h"
#include "ui/controls/PList.h"
#include "values/DInt.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/OrgNo.h"

#include <vector>

inline constexpr UINT kSelectAccountingProgramTemplate = 328;
inline constexpr UINT kSelectCompanyTemplate = 318;

// The accounting-program kind of a closing.
inline constexpr int kProgramSieFile = 0;
inline constexpr int kProgramPellor = 1;
inline constexpr int kProgramMorvel = 2;
inline constexpr int kProgramQuistra = 3;

// Where the company chooser takes its companies from.
inline constexpr int kCompanySourcePellor = 0;
inline constexpr int kCompanySourceMorvel = 2;
inline constexpr int kCompanySourceQuistra = 3;

// ---- The choice of accounting program -----------------------------------------------------------

class CSelectAccountingPrgDlg : public CBaseDialog
{
public:
    // Works on a copy of the kind (value and state); OK copies it back and tells the kind's
    // bound controls. The first form works on the open closing's kind.
    explicit CSelectAccountingPrgDlg(CWnd* parent = nullptr);
    explicit CSelectAccountingPrgDlg(CInt& kind, CWnd* parent = nullptr);

    // Before DoModal: the SIE choice is hidden and a current choice of it becomes Pellor.
    void HideSieChoice();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    CDInt m_Value;
    bool m_HideSie = false;

private:
    CInt& m_Kind;
};

// ---- The choice of company ----------------------------------------------------------------------

class CSelectPellinCompanyDlg : public CBaseDialog
{
public:
    // source: kCompanySource...; startFolder: the folder listed first (Pellor's data folder);
    // currentCompanyPath: the caller's current company, preset when it lies in startFolder;
    // orgNo: the closing's organisation number, which preselects its company.
    CSelectPellinCompanyDlg(int source, const CString& startFolder, const CString& currentCompanyPath,
                            const CString& orgNo, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    // Lists the companies of `m_Folder` again.
    void FillList();
    void OnBrowse();
    // Shows the log-in area while the closing's accounting-program kind is Quistra.
    void UpdateLoginArea();

    // ---- Fields ----------------------------------------------------------------------------------
    int m_Source = kCompanySourcePellor;
    CString m_StartFolder;
    CString m_Folder;
    CString m_PresetKey;
    CCompanyInfoList m_Companies;
    CPList m_List;
    CPOrgNo m_OrgNo;
    // After IDOK: m_Folder combined with the chosen company's folder field.
    CString m_Chosen;

private:
    // The log-in values live in the Quistra port; the edits show and give them back.
    void StoreLogin();
    void ShowLoginArea(bool show);
    std::vector<CString> m_columnTitles;
    bool m_loginAreaRemoved = false;
};

// The row the chooser shows for a company: "orgnr\tname\tkey", the name alone for Quistra.
// Tabs and line breaks inside a value become blanks, so that a value never splits a row.
CString BuildCompanyRow(int source, const CCompanyInfoPellin& company);
// The company a fill preselects: the last one whose organisation number is a number equal to
// `orgNo`'s; -1 when none (or `orgNo` holds no number).
int FindPreselectedCompany(const CCompanyInfoList& companies, const CPOrgNo& orgNo);

// ---- Company lists ------------------------------------------------------------------------------

// The folder that holds Pellor's company folders: the one the product locator names, else the
// common application-data folder's "QELMData"; without a trailing separator.
CString GetPellorDataFolder();
// Whether the folder holds exactly one "prm.dbf" (the name matched without regard to case).
bool HasPrmDbf(const CString& folder);
// The company of a Pellor folder: "NAMN" and "ORGNR" of the first record of its "prm.dbf", key
// and folder the folder's last name, kind Pellor. False, `info` unchanged, when the table is
// missing, cannot be read or has neither field.
bool ReadPrmDbf(const CString& folder, CCompanyInfoPellin& info);
// Source Pellor: the array becomes the Pellor companies of the folder's sub-folders, in name
// order; Morvel and Quistra: their ports append their companies; another source leaves the
// array as it is.
void FillCompanyList(const CString& folder, int source, CCompanyInfoList& companies);

// ---- Company folders ----------------------------------------------------------------------------

// The folder below which companies live: the data folder of the stand-alone open dialog, or
// the program's data folder when the bureau product started it; with a trailing separator.
CString GetBaseDataFolder();
// False, after the warning, for a number that cannot name a company folder: "." and ".."
// (their own text) and a number holding a separator, one of :*?"<>|, or a point.
bool CheckCompanyFolderName(const CString& orgNo);
// The folder of a company's closings: the base data folder and the number; when the bureau
// product started the program its "ARDENO"; then the sub-path. Empty, after the warning, when
// CheckCompanyFolderName refuses the number.
CString GetCompanyFolderPath(const CString& orgNo, const CString& subPath);
// Makes the company folder with its company file (and, when the bureau product started the
// program, its "ARDENO"). False, after the warning of the step that failed, when the number is
// refused, the folder exists already or a step fails.
bool CreateCompanyFolder(const CString& orgNo, const CString& companyName, int companyForm);

// ---- Month ends of interim periods --------------------------------------------------------------

// The last day of the date's month as "YYYY-MM-DD"; empty for a date without value.
CString MonthEndText(const CPDate& date);
// The month ends from the start's month to the month of the last month step not after the end,
// joined by tabs; empty unless both dates have values.
CString MonthEndList(const CPDate& start, const CPDate& end);
// Index 1 and up: the index-th month end of MonthEndList, or the end ("YYYY-MM-DD") when the
// list has none that far; index 0 and below: empty.
CString ComputePeriodEnd(int index, const CPDate& start, const CPDate& end);
