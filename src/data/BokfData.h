#pragma once

// The data of the one open closing: the settings of CBaseBokfData plus the closing's own
// options, status stamps, the standard statement headings and the list of recently opened
// schedules. The schedule collection, the statement templates, the schedule tree, the action
// lists and the company data belong to layers above this one; they keep their data themselves
// and take part in saving and reading through CClosingSection (see ClosingFile.h).

#include "data/BaseBokfData.h"

#include <array>
#include <utility>
#include <vector>

// A standard statement heading: caption (positive and negative form joined by a tab), English
// caption, account ranges and, for the gross-profit heading, its XBRL name.
struct CStandardHeading
{
    CString caption;
    CString englishCaption;
    CString accountRanges;
    CString xbrlName;
};

// Status stamps, each a user and a date text (indexes into m_StatusStamps).
enum : int {
    STAMP_CLOSING_LOCKED_USER = 0,
    STAMP_CLOSING_LOCKED_DATE = 1,
    STAMP_REPORT_LOCKED_USER = 2,
    STAMP_REPORT_LOCKED_DATE = 3,
    STAMP_EXPORT_USER = 4,
    STAMP_EXPORT_DATE = 5,
    STAMP_SIE_POSTING_USER = 6,
    STAMP_SIE_POSTING_DATE = 7,
    STAMP_PROGRAM_POSTING_USER = 8,
    STAMP_PROGRAM_POSTING_DATE = 9,
    STAMP_AUDIT_USER = 10,
    STAMP_AUDIT_DATE = 11,
    STAMP_SENT_USER = 12,
    STAMP_SENT_DATE = 13,
    STAMP_TEXT1 = 14,
    STAMP_EXTRA1_USER = 15,
    STAMP_EXTRA1_DATE = 16,
    STAMP_EXTRA2_USER = 17,
    STAMP_EXTRA2_DATE = 18,
    STAMP_COUNT = 19,
};

// The closing's period type: an annual closing or an interim report (0 until chosen).
enum : int {
    PERIODTYPE_UNSET = 0,
    PERIODTYPE_ANNUAL = 1,  // "Årsbokslut"
    PERIODTYPE_INTERIM = 2, // "Delårsrapport"
};

// The statutory basis of the report: the bookkeeping act or the annual-accounts act.
enum : int {
    REPORTFORM_BFL = 1,
    REPORTFORM_ARL = 2, // the default
};

// The balance sheet the closing presents.
enum : int {
    BALANCESHEET_FULL = 0,
    BALANCESHEET_ABRIDGED = 2,
};

class CBokfData : public CBaseBokfData
{
public:
    static constexpr int kStandardHeadings = 13;

    CBokfData();
    ~CBokfData() override;

    // ---- overrides ----
    // Also true when the OLE attachment document reports a change.
    bool IsModified() const override;
    CString GetCustomerNumber() const override;
    CString GetOrgNumberText() const override;
    CString GetCompanyDataText() const override;
    // The company name for reports; a name of 16 lines or more gives a warning text instead.
    CString GetCompanyNameText() const override;
    // Every field back to its reset value; the stores of the closing are emptied.
    void Reset() override;
    // The company variables of the report (flag not 0: the second copy of the company data).
    int GetVariable(int index, CString& name, CString& value, int flag) override;
    int FindVariable(const char* name) override;
    void SetVariable(int index, const char* value) override;

    // ---- recently opened schedules (newest first) ----
    // Removes an equal pair and puts the pair at the front.
    void OnScheduleOpened(int type, int instance);
    void AddIdPair(int type, int instance);
    void RemoveIdPair(int type, int instance);
    // (-1, -1) past the end.
    std::pair<int, int> GetIdPair(int i) const;
    int GetIdPairCount() const { return static_cast<int>(m_RecentTypes.size()); }

    // ---- small rules ----
    bool SameFiscalYearBoundary() const;
    // True when both stored dates of the fiscal year (SnapshotFiscalYear) are set and the
    // fiscal year's first day differs from the first or its last day from the second.
    bool FiscalYearDiffersFromStored() const;
    // InitialYearStart and InitialYearEnd := the fiscal year's first and last day.
    void SnapshotFiscalYear();
    bool IsK2WithoutElectronicReport() const;

    // ---- the closing's settings by name ----
    // Each keeps its slot of the closing file, so that closings written earlier read the same.
    // Period type (PERIODTYPE_*).
    int GetPeriodType() const { return m_LayoutOption1; }
    void SetPeriodType(int type) { m_LayoutOption1 = type; }
    // The last day of the period the closing reports, and of the previous year's same period:
    // an interim report's periods end before their fiscal years do; an annual closing's are
    // its years'.
    const CPDate& ReportedPeriodEnd() const
    {
        return GetPeriodType() == PERIODTYPE_INTERIM && m_PeriodEnd.IsValid() ? m_PeriodEnd : m_FiscalYearEnd;
    }
    const CPDate& ReportedPrevPeriodEnd() const
    {
        return GetPeriodType() == PERIODTYPE_INTERIM && m_PrevPeriodEnd.IsValid() ? m_PrevPeriodEnd : m_PrevYearEnd;
    }
    // Report form (REPORTFORM_*).
    int GetReportForm() const { return m_LayoutOption2; }
    void SetReportForm(int form) { m_LayoutOption2 = form; }
    // The English translation of the annual report (1 on); the print central, the statements
    // and the report all read this one setting.
    int GetEnglishSwitch() const { return m_ReportFlagD.GetValue(); }
    void SetEnglishSwitch(int on) { m_ReportFlagD.SetValue(on); }
    // The annual report's K3 setting (1 on).
    int GetK3Setting() const { return m_ReportFlagC.GetValue(); }
    void SetK3Setting(int on) { m_ReportFlagC.SetValue(on); }
    // Balance-sheet kind (BALANCESHEET_*).
    int GetBalanceSheetKind() const { return m_ClosingOption2.GetValue(); }
    void SetBalanceSheetKind(int kind) { m_ClosingOption2.SetValue(kind); }
    // The numbering switch of the "Bokföres ej" transactions.
    int GetUnbookedNumbering() const { return m_ClosingOption3; }
    void SetUnbookedNumbering(int on) { m_ClosingOption3 = on; }
    // "Huvudbilagorna ingår i bilagenumreringen" (1 on, the default).
    int GetMainSchedulesNumbered() const { return m_CompanyOption[4].GetValue(); }
    void SetMainSchedulesNumbered(int on) { m_CompanyOption[4].SetValue(on); }
    // The two electronic-filing settings, which are also the two keep-a-copy settings of a new
    // closing: the annual report filed electronically, and the same under the K2 rules.
    int GetElectronicFiling() const { return m_ElectronicReport.GetValue(); }
    void SetElectronicFiling(int on) { m_ElectronicReport.SetValue(on); }
    int GetElectronicFilingK2() const { return m_ReportFlagB.GetValue(); }
    void SetElectronicFilingK2(int on) { m_ReportFlagB.SetValue(on); }
    // The confirmed fiscal year (SnapshotFiscalYear).
    const CPDate& GetConfirmedYearStart() const { return m_InitialYearStart; }
    const CPDate& GetConfirmedYearEnd() const { return m_InitialYearEnd; }
    void SetConfirmedFiscalYear(const CPDate& start, const CPDate& end)
    {
        m_InitialYearStart = start;
        m_InitialYearEnd = end;
    }
    // An annual closing under the K2 rules: period type annual with rule framework 2, whatever
    // the report kind.
    bool IsK2AnnualClosing() const { return GetPeriodType() == PERIODTYPE_ANNUAL && m_Framework == FRAMEWORK_K2; }

    // The 13 standard headings back to their standard captions and ranges.
    void BuildStandardHeadings();
    static CStandardHeading StandardHeading(int i);

    // ---- fields ----
    std::array<CStandardHeading, kStandardHeadings> m_StandardHeadings;
    CString m_ReferenceText;
    unsigned char m_ReferenceFlag = 0;
    unsigned char m_ScheduleTreeFlag1 = 0;
    unsigned char m_ScheduleTreeFlag2 = 0;
    unsigned char m_ScheduleTreeFlag3 = 1;
    CPDate m_MappingDate;
    CInt m_IncomeStatementForm;
    CInt m_ClosingOption2;
    CInt m_BookkeepingProduct;
    int m_ClosingOption3 = 0;
    std::array<CString, STAMP_COUNT> m_StatusStamps;
    CString m_LinkedCompanyRef;
    CString m_SharesText;
    CInt m_ElectronicReport;
    CInt m_ReportFlagB;
    CInt m_ReportFlagD;
    int m_Framework = FRAMEWORK_NONE;
    CInt m_ReportFlagC;
    CPDate m_InitialYearStart;
    CPDate m_InitialYearEnd;
    // The company-edition flag of the file the closing was read from (the writer writes the
    // program's own).
    int m_CompanyEditionFlag = 0;

private:
    void ResetOwnFields();

    std::vector<int> m_RecentTypes;
    std::vector<int> m_RecentInstances;
};

// The program's closing data (one closing is open at a time).
CBokfData& GetBokfData();
