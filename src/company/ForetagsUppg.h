#pragma once

// "Grunduppgifter": the page on which the user keeps the identity of the company and of the
// open closing. Its controls show working copies of fields of the company data and of the
// closing data; a finished entry is written into the data at once. Around that the page moves
// the company and closing folders when the organisation number or the closing name changes,
// checks the series and start numbers of the closing transactions and numbers them again,
// derives the other fiscal-year dates from the start, keeps the statement layouts within the
// rule set, and when it is left validates the month counts and the start number, writes the
// company file when the company name changed and derives the period ends.

#include "app/ArdenoBaseDialog.h"
#include "report/RepNotMan.h"
#include "ui/dialogs/PEdit.h"
#include "values/DDate.h"
#include "values/DInt.h"
#include "values/DOrgNo.h"
#include "values/DString.h"

#include <array>
#include <functional>
#include <set>
#include <vector>

inline constexpr UINT IDD_FORETAGSUPPG = 116;
inline constexpr int kCompanyInfoPageId = 11002;

// The controls of the page.
enum : int {
    IDC_FU_CUSTOMER = 1692,
    IDC_FU_ORGNO = 1264,
    IDC_FU_COMPANY = 2654,
    IDC_FU_REPORTNAME = 2843,
    IDC_FU_CLOSINGNAME = 1697,
    IDC_FU_START = 1959,
    IDC_FU_END = 1968,
    IDC_FU_PREVSTART = 1972,
    IDC_FU_PREVEND = 1304,
    IDC_FU_SUFFIX = 2852,
    IDC_FU_PREVSUFFIX = 2910,
    IDC_FU_IS_NATURE = 8029,
    IDC_FU_IS_FUNCTION = 8030,
    IDC_FU_IS_ABRIDGED = 8028,
    IDC_FU_BS_FULL = 8034,
    IDC_FU_BS_ABRIDGED = 8035,
    IDC_FU_BS_CAPTION = 8147,
    IDC_FU_PELLOR = 8031,
    IDC_FU_MORVEL = 8032,
    IDC_FU_QUISTRA = 8144,
    IDC_FU_SIEFILE = 8033,
    IDC_FU_SERIES = 1786,
    IDC_FU_UNBOOKED_SERIES = 1787,
    IDC_FU_SERIES_START = 2670,
    IDC_FU_UNBOOKED_START = 2671,
    IDC_FU_RESULTUNITS = 1726,
    IDC_FU_PROJECTS = 1730,
    IDC_FU_EMPLOYEES = 1731,
    IDC_FU_SUBACCOUNTS = 1739,
    IDC_FU_MAINNUMBERED = 1755,
    IDC_FU_MONTHS = 2752,
    IDC_FU_PREVMONTHS = 2753,
    IDC_FU_COMPANYFORM = 8116,
    IDC_FU_CHART = 2053,
    IDC_FU_KIND = 2600,
    IDC_FU_KIND2 = 2601,
    IDC_FU_SIE2SOURCE = 1954,
    IDC_FU_SIE4SOURCE = 1955,
    IDC_FU_VOUCHERCOUNT = 1978,
    IDC_FU_SHOWSERIES = 2068,
    IDC_FU_MONTHS_LABEL = 2926,
    IDC_FU_PREVMONTHS_LABEL = 2927,
    IDC_FU_MONTHS_UNIT = 2928,
};

// The path shortened to the width: unchanged when it is empty or fits; otherwise its first
// parts as far as they fit, "...", its second-to-last part and its last part. Parts are split
// at '/' and at '\' (paths written on other systems keep their own separator). measure answers
// the width of a text.
CString FitPathToWidth(const CString& path, int width, const std::function<int(const CString&)>& measure);
// The same measured in the control's font against its window width; a null control or an
// empty path gives the path unchanged.
CString FitPathToControl(const CString& path, CWnd* control);

// The annual-report field names the control feeds (empty for a control that feeds none).
const std::vector<const char*>& ReportFieldsOfControl(int controlId);
// Lets the done-marked annual-report documents that print the control's fields turn back to
// "changed".
void RefreshReportFieldsOfControl(int controlId);

// "Senaste använda verifikation i serier: " and the last voucher of every series of the store.
CString BuildLastVoucherNumbersText();

class CForetagsUppg : public CArdenoBaseDialog
{
    DECLARE_DYNAMIC(CForetagsUppg)
public:
    explicit CForetagsUppg(CWnd* parent = nullptr);
    ~CForetagsUppg() override;

    BOOL OnInitDialog() override;
    // Whether the edit of the control may begin.
    bool CanChangeControl(int id);
    // After the bound value of the control changed (0: only the common steps).
    void OnControlChanged(int id);
    // Enter on the page.
    void OnPageOK();
    // Leaving the page: validates, derives and stores; 0, the errors in the page's handler.
    int ValidateAndStore();
    void OnDataChangedNotice();
    virtual void ShowLastVoucherNumbers();

    // ---- The framework's operations ------------------------------------------------------------
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEditDone(WPARAM wParam, LPARAM lParam) override;
    int AskLeave() override { return ValidateAndStore(); }
    void OnOK() override { OnPageOK(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnClosingDataChanged(WPARAM wParam, LPARAM lParam);

    // ---- Members ---------------------------------------------------------------------------------
    int m_lockKind = 0;
    CDInt m_months;
    CDInt m_prevMonths;
    CPEdit m_monthsEdit;
    CPEdit m_prevMonthsEdit;
    CARSel m_documents;

    // The values when the page was built, to put a refused entry back.
    CDString m_savedClosingName;
    CDString m_savedCompanyName;
    CDOrgNo m_savedOrgNo;
    CString m_savedOrgNoText;
    int m_savedMainNumbered = 0;
    CDString m_savedSeries;
    CDInt m_savedSeriesStart;
    CDString m_savedUnbookedSeries;
    CDInt m_savedUnbookedStart;

    // The working copies the controls show.
    CDString m_customer;
    CDString m_orgNo;
    CDString m_company;
    CDString m_reportName;
    CDString m_closingName;
    CDDate m_start;
    CDDate m_end;
    CDDate m_prevStart;
    CDDate m_prevEnd;
    CDString m_suffix;
    CDString m_prevSuffix;
    CDInt m_incomeForm;
    CDInt m_balanceKind;
    CDInt m_product;
    CDString m_series;
    CDInt m_seriesStart;
    CDString m_unbookedSeries;
    CDInt m_unbookedStart;
    std::array<CDInt, 4> m_dimensions;
    CDInt m_mainNumbered;

    // Set when the lock of the closing folder could not be taken again after a move: the page
    // then refuses every change, as for a closing opened read-only.
    bool m_lockLost = false;

protected:
    // Moves a folder; false when the file system refuses. Tests make it fail.
    virtual bool MoveFolder(const CString& from, const CString& to);
    // The company folder (no trailing separator) and whether the bureau product started us.
    CString CompanyFolder() const;
    bool IsStandalone() const;

    DECLARE_MESSAGE_MAP()

private:
    // Data and working copies.
    void LoadCopies();
    void StoreCopy(int id);
    void PutBack(int id);
    void OnOrgNoChanged();
    void OnClosingNameChanged();
    void OnSeriesChanged(int id);
    void OnStartChanged();
    void ApplyCommonRules();
    bool IsEditId(int id) const;
    void FlushPendingEdits();
    void ReopenLock();

    std::set<int> m_pendingEdits;
    bool m_initialising = false;
};

// Registers the page as page 11002's dialog.
void RegisterCompanyInfoPage();
