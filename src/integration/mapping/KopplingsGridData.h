#pragma once

// The closing's mapping table as grid data: one row per account of the chart (two for an
// account that splits by the balance's sign), with its base account and field codes. Edits
// stay in the rows until ApplyToChart writes them into the chart of accounts; ImportXmlChart
// takes mappings in from a chart document (a mapping-table file's text). The object also
// builds that document from its rows and saves it as the company's shared copy for the
// fiscal year, through the mapping server.

#include "platform/text/String.h"
#include "ui/controls/grids/PGridData.h"
#include "values/Date.h"

#include <vector>

class CKopplingDlg;

// Process-wide state of the mapping layer, in one place so that every test starts clean.
struct CMappingLibraryContext
{
    // Set by every WriteSharedCopy; the new-closing command clears it when it starts.
    bool sharedCopySaved = false;
};
CMappingLibraryContext& MappingLibrary();
void ResetMappingLibrary();

// One row of the mapping grid.
class CKontoplanKontoInfo
{
public:
    int m_Account = -1;
    CString m_Name;
    // 0 or less: not mapped.
    int m_BaseAccount = -1;
    int m_FieldCode1 = 0;
    int m_FieldCode2 = 0;
    // The base account of a credit balance and its field codes.
    int m_CreditBaseAccount = -1;
    int m_CreditFieldCode1 = 0;
    int m_CreditFieldCode2 = 0;
    // The second row of a pair: the one of a credit balance.
    unsigned char m_IsCreditRow = 0;
    // The first row of a pair: a credit row follows it.
    unsigned char m_HasCreditRow = 0;
    // The account has a closing balance or a previous year's balance.
    unsigned char m_Used = 0;
};

// The rows of the open closing's chart in its order, a credit row after the row of every
// account with a credit base account. selectedRow is the first row of selectAccount, or -1.
void BuildMappingRows(std::vector<CKontoplanKontoInfo>& rows, int selectAccount, int& selectedRow);

class CKopplingsGridData : public CPGridData
{
public:
    CKopplingsGridData();
    ~CKopplingsGridData() override;
    CKopplingsGridData(const CKopplingsGridData&) = delete;
    CKopplingsGridData& operator=(const CKopplingsGridData&) = delete;

    // Builds the rows from the chart and the view: every row without an owner. Answers the
    // row of selectAccount, or -1.
    int Initialize(CKopplingDlg* owner, int selectAccount);
    // Every row, or only the used ones.
    void RebuildView(bool showAll);

    // Mappings of a chart document replace those of the rows it names. Nothing is marked as
    // changed; the caller does that.
    void ImportXmlChart(const CString& text);
    // Writes the rows into the chart: new accounts are created, accounts missing from the
    // rows removed, changed ones written (their names only unless keepNames). False when an
    // account to be created exists already or cannot be made; what was written stays.
    bool ApplyToChart(bool keepNames);

    // ---- the shared copy ----
    // "Kopplingstabell_<period>.IKT", with the organisation number before the period in
    // client-manager mode.
    CString GetSharedCopyFileName() const;
    // The chart document of the rows; an invalid saving date stands for today.
    void BuildMappingXml(CString& text, const CPDate& savingDate) const;
    // Has the mapping server store the document in the common data folder.
    void WriteSharedCopy();
    bool SaveSharedCopy();

    // ---- the grid's questions ----
    int GetRowCount() override;
    int GetColCount() override;
    CString& GetCellText(CString& text, int row, int col) override;
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;

    std::vector<CKontoplanKontoInfo>& GetRows() { return m_Rows; }
    const std::vector<CKontoplanKontoInfo>& GetRows() const { return m_Rows; }
    const std::vector<int>& GetView() const { return m_View; }
    CKopplingDlg* GetOwner() const { return m_Owner; }

    // The company the shared copy describes when it is not the open closing (guide mode and
    // the new-closing command). On after construction.
    bool m_OwnCompanyData = true;
    CString m_OrgNumber;
    CString m_CompanyName;
    CPDate m_YearStart;
    CPDate m_YearEnd;
    // The mapping-table file recorded for the closing.
    CString m_SharedCopyPath;

private:
    // The row behind a view position; an out-of-range position stands for row 0.
    const CKontoplanKontoInfo* RowAt(int viewRow) const;
    CString OrgNumberText() const;
    CString PeriodText() const;

    std::vector<CKontoplanKontoInfo> m_Rows;
    std::vector<int> m_View;
    CKopplingDlg* m_Owner = nullptr;
    bool m_ShowAll = true;
    bool m_PreviousShadeFlag = false;
};
