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

class CWnd;
class CPComboDialogList;

// What the mapping grid needs of the dialog that owns it. The dialog lives in a library above
// this one and implements the interface.
class CKopplingsGridOwner
{
public:
    virtual ~CKopplingsGridOwner() = default;
    // The window asked, through the dialog framework's private message, whether the closing's
    // data may be changed before a cell is stored; none lets every edit through.
    virtual CWnd* GetGridOwnerWindow() = 0;
    // The default sends the query to GetGridOwnerWindow().
    virtual bool MayChangeMapping();
    // Raised by every stored edit.
    virtual void SetMappingChanged() = 0;
    virtual void UpdateMappingStatus() = 0;
    // The view choice: every account, or only the used ones.
    virtual bool ShowsAllAccounts() = 0;
};

// The cell-control ids of the columns.
inline constexpr int kMappingBaseAccountComboId = 59748;

// One entry of a field-code choice list: "label\ttext" and the code.
struct CFieldCodeChoice
{
    CString row;
    CString label;
    int code = 0;
};
// The field-code choices of a column (3 or 4) for the company form: the matching entries of the
// form's table in table order, the blank first entry included (all of them with showAll or an
// empty text). selected is the entry to select: the only one, else the first whose label equals
// the text, else the first; -1 for an empty list.
std::vector<CFieldCodeChoice> FieldCodeChoices(int companyForm, int col, const CString& text, bool showAll,
                                               int& selected);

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
    int Initialize(CKopplingsGridOwner* owner, int selectAccount);
    // Every row, or only the used ones. With a grid window the cursor stays on the account it
    // was on, in the same column, or goes to the first row when the view lost it.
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
    // A base account by its leading digits (one the base chart lacks changes nothing), a field
    // code by its label or number; both rows of a pair keep the same values.
    bool StoreCellText(int row, int col, const CString& text) override;
    int GetColumnPercent(int col) override;
    int GetStretchColumn() override { return 2; }
    bool IsUnfitted() override { return false; }
    bool ShowColumnHeaders() override { return true; }
    // One line per row: a long name is cut at the cell's edge, not wrapped out of sight.
    bool IsCellWrapped(int /*row*/, int /*col*/) override { return false; }
    int GetCellControl(int row, int col) override;
    COLORREF GetEditableCellColor(int row, int col) override;
    // The grid stands on the dialog's own background.
    COLORREF GetGridBackgroundColor() override { return GetOwnerDialogBackground(); }
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    bool GetCurrentRowColors(COLORREF& textFocused, COLORREF& backFocusedEditable, COLORREF& backFocusedReadOnly,
                             COLORREF& textUnfocused, COLORREF& backUnfocused) override;
    int GetRowHeight(int row) override;
    int GetActivationMode(int row, int col) override;
    bool WantsRowChangeMessages() override { return true; }
    void RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol) override;
    bool FillComboList(int gridId, int row, int col, CPComboDialogList* list, char* typed,
                       const CString& whole) override;
    bool GetComboRowText(int gridId, int row, int col, const CString& rowText, CString& text) override;
    bool GetComboListHeader(int gridId, int row, int col, CString& text) override;
    bool GetComboListColumns(int gridId, int row, int col, void* columns) override;
    void OnComboClosed(int how) override;

    // The row behind a view position and whether it is a pair's row; false outside the view.
    bool IsPairRow(int viewRow) const;

    std::vector<CKontoplanKontoInfo>& GetRows() { return m_Rows; }
    const std::vector<CKontoplanKontoInfo>& GetRows() const { return m_Rows; }
    const std::vector<int>& GetView() const { return m_View; }
    CKopplingsGridOwner* GetOwner() const { return m_Owner; }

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
    CKopplingsGridOwner* m_Owner = nullptr;
    bool m_ShowAll = true;
    bool m_PreviousShadeFlag = false;
};
