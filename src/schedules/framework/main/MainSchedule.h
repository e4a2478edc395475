#pragma once

// The main schedule "Bokslutsbilaga" (type 1): the accounts that the statement templates place
// on the statement rows its tree node links, with both balances, the user's detail lines
// under each account, a "Diff" line where they do not add up, a sub-total per row and a grand
// total over several rows. It is rebuilt from the links, the chart and the stored
// details whenever any of them changes; only the detail lines are the user's, and
// they live in the chart of accounts (one text per account) so that an account shows the same
// detail wherever it is listed.

#include "schedules/framework/BlkData2Multi.h"

#include <memory>
#include <vector>

class CBlk000;
class CBrRrMallNodeInfo;

constexpr int kMainLinesPerPage = 100;

// Field bases of a line slot and the page fields.
enum : int {
    MAIN_ACCOUNT = 1000,
    MAIN_TEXT = 2000,
    MAIN_AMOUNT = 3000,
    MAIN_BALANCE = 4000,
    MAIN_PREV_BALANCE = 5000,
    MAIN_HEADING = 6000,
    MAIN_ORG_NUMBER = 990,
    MAIN_DATE = 7000,
    MAIN_PREV_DATE = 8000,
    MAIN_STATUS = 2500,
};

// Kinds of a written line.
enum : int {
    MAINLINE_ACCOUNT = 0,
    MAINLINE_SPEC = 1,
    MAINLINE_DIFF = 2,
    MAINLINE_SUM = 3,
    MAINLINE_HEADING = 4,
};

// One line under an account: a detail line (or the blank input line) or the "Diff" line.
class CBlk000RadText
{
public:
    CString m_text;
    CNum2 m_amount;
    int m_line = -1;
    int m_kind = MAINLINE_SPEC;

    CBlk000RadText() { m_amount.SetEmpty(); }
};

class CBlk000RadSumma
{
public:
    CBlk000RadSumma(const CString& text, const CNum2& thisYear, const CNum2& prevYear)
        : m_text(text), m_thisYear(thisYear), m_prevYear(prevYear)
    {
    }
    CString m_text;
    CNum2 m_thisYear;
    CNum2 m_prevYear;
};

class CBlk000RadRubrik
{
public:
    explicit CBlk000RadRubrik(const CString& text) : m_text(text) {}
    CString m_text;
};

// One listed account with its lines.
class CBlk000RadKonto
{
public:
    // Reads the account's stored detail into lines, adds the blank input line and, when
    // the amounts do not add up to the balance, the "Diff" line.
    void BuildSpecLines();
    // Writes the row from line n on (n advances); false when the pages ran out.
    bool WriteLines(CBlk000& schedule, int& n);
    // The detail lines as the user left them on the pages, stored in the chart.
    void StoreDetail(CBlk000& schedule);
    void InsertSpecLine(int index);
    void RemoveSpecLine(int index);

    std::unique_ptr<CBlk000RadSumma> m_subTotal;
    std::unique_ptr<CBlk000RadSumma> m_grandTotal;
    // Points into m_lines.
    CBlk000RadText* m_diff = nullptr;
    std::unique_ptr<CBlk000RadRubrik> m_heading;
    int m_headingFlag = 0;
    int m_account = -1;
    CString m_name;
    CString m_thisYearText;
    CString m_prevYearText;
    std::vector<std::unique_ptr<CBlk000RadText>> m_lines;
};

class CBlk000Variabler : public CBlkVariabler
{
public:
    explicit CBlk000Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner) {}
    void DeclareFields(int page) override;
    void ClearForNewYear(int page) override;
    void ClearPageExtra(int /*page*/) override {}
    bool HasAccountField() override { return false; }
    // Every line empty (the amounts in the empty state).
    void ClearLines();

    CBlkLongE account[kMainLinesPerPage];
    CBlkString text[kMainLinesPerPage];
    CBlkNum2E amount[kMainLinesPerPage];
    CBlkString balanceText[kMainLinesPerPage];
    CBlkString prevBalanceText[kMainLinesPerPage];
    CBlkString heading[kMainLinesPerPage];
    CBlkString orgNumber;
    CBlkDate date;
    CBlkDate prevDate;
    CBlkString status;
};

class CBlk000 : public CBlkData2Multi
{
public:
    CBlk000();
    ~CBlk000() override;

    // ---- overrides ----
    void ClearRowTexts() override;
    bool HandleRowDelete(int id) override;
    bool HandleRowInsert(int id) override;
    void InitNew() override;
    int OnButton(int /*id*/) override { return 1; }
    void OnFieldFocused(int id) override;
    void RefreshFromLinked(int, int, int) override {}
    void BuildContextMenu(CRButtonMenu* menu, int id) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int group, int changedId) override;
    void OnAccountsChangedFrom(int id) override;
    int SetMainRows(const int* rowIds, int count) override;
    int AttachMainRows() override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    bool ShowsAccount(int account, int sign) override;
    void AddClosingChecks(CCheckList* checks) override;
    int CanAddPage() override { return 0; }
    void OnMarkedDone() override;
    void ShowStatusText() override { Calculate(0, 0); }
    void ClearAll() override;
    // Each page's two balance dates are the closing's, and the rows show its balances.
    void TakeClosingDatesAndBalances() override;
    void Recalc(bool /*modified*/) override { Calculate(0, MAIN_TEXT); }
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    void MarkDoneWhenAccountsReady() override { MarkDoneIfAllAccountsDone(); }
    void ExportXml(CXmlExportWriter& writer) override;

    // ---- printing: a flowing list instead of the layout pages ----
    bool BeginPrint(int value, CPrintDialog* dialog) override;
    // The hundreds digit of the value is the mode of PrintBody.
    int Print(int value) override;
    bool EndPrint() override;
    bool PrintPageHeading(int value, int pageInSection) override;
    bool PrintPageFooter(int value, int pageInSection) override;
    // Mode 1 adds the actions and the comment, 2 puts the status into the page header, 3 both.
    void PrintBody(int mode);
    void PrintPageHeader(int pageIndex);
    void PrintFooterLines();
    bool PrintAccountRows();
    void PrintAccountRow(const CBlk000RadKonto& row);
    void PrintActions();
    void PrintColumnHeadings();
    void KeepLinesFor(int n);
    int CountGroupPrintLines(int start) const;

    // ---- the rows ----
    bool IsAccountShown(const CBrRrMallNodeInfo* node, int account);
    bool GetRowAmount(int mode, const CBrRrMallNodeInfo* node, CNum2& out);
    CString ReferenceText(int account, const CBrRrMallNodeInfo* node);
    // The account of the line at a field (any column), 0 when none.
    int AccountAtField(int id);
    // The account number answered, 0 when nothing applied.
    int FocusAccountOfField(int id);

    // ---- lines ----
    void SetLineKind(int n, int kind);
    void LockLinesFrom(int n);
    CBlk000Variabler* Page(int i) const { return static_cast<CBlk000Variabler*>(GetPage(i)); }

    // ---- status and queries ----
    void MarkDoneIfAllAccountsDone();
    bool HasNoDetail(int account) const;
    bool HasAnyDetail() const;
    CNum2 GetBalanceSum() const { return m_balanceSum; }
    int GetAccountRowCount() const { return m_accountRowCount; }
    const std::vector<std::unique_ptr<CBlk000RadKonto>>& GetAccountRows() const { return m_rows; }
    int GetCreationMarker() const { return m_creationMarker; }
    void SetCreationMarker(int marker) { m_creationMarker = marker; }
    bool RowsBuilt() const { return m_rowsBuilt != 0; }

    // ---- statement-row links ----
    bool LinksStatementRow(int rowId) const;
    void RelinkIfLinked(int rowId);
    void UnlinkStatementRow(int rowId);
    bool IsUnlinkedLeaf() const;
    CString GetLinkedRowIntervals() const;
    // Builds the account rows from the linked statement rows the first time it is asked; then
    // whether there is at least one.
    bool HasAccountRows();
    // The standard actions of the base accounts of every linked row, added to the target of the
    // action dialogs through the host's action store.
    void CollectBaseAccounts(void* target) const;
    CString GetAccountNumberList() const;

    // ---- printing state ----
    int m_printPhase = 0;
    uint8_t m_actionsHeading = 0;
    uint8_t m_commentHeading = 0;
    uint8_t m_printStatus = 0;

private:
    // The account row with that number, or null.
    CBlk000RadKonto* FindRow(int account) const;
    // The account line above slot s of a page and the steps up to it; false when there is none
    // or the field's line is the account line itself.
    bool FindAccountLineAbove(int page, int slot, int& accountSlot, int& steps) const;
    // Page and slot of a field of the text or amount column; false for any other field.
    bool TextOrAmountSlot(int id, int& page, int& slot) const;
    void RemoveUsageEntries();
    // Ctrl+Ins and Ctrl+Delete on a detail line; false for any other field.
    bool EditDetailLine(int id, bool insert);
    // The program's table font at a percent of the body size.
    void SetTableFont(int percent, bool bold = false, bool italic = false);
    void PrintSumRules(bool twoColumns);
    static CString FormatAmountText(const CNum2& amount);

    int m_rowsBuilt = 0;
    int m_creationMarker = 0;
    int m_accountRowCount = 0;
    std::vector<std::unique_ptr<CBlk000RadKonto>> m_rows;
    int m_donePropagation = 0;
    CNum2 m_balanceSum;
};

// Registers the class of type 1.
void RegisterMainScheduleType();

// The row node of a statement-row id: the balance-sheet template first, then the income
// statement; incomeOnly starts (and, once set, keeps) the lookup in the income statement.
CBrRrMallNodeInfo* LookupStatementRow(int rowId, bool& incomeOnly);
// The account nodes of a row: the nodes after it in its template whose parent it is.
std::vector<CBrRrMallNodeInfo*> AccountNodesOfRow(const CBrRrMallNodeInfo* row, bool income);
// A statement row renamed from the schedules: its name changes and the closing is marked changed.
void RenameStatementRow(CBrRrMallNodeInfo* row, const CString& text);

// ---- the usage register queries ----
// A live entry has the account, its schedule reports a total for it that is not different from
// zero, and following the links upwards from the schedule it feeds reaches the given schedule.
bool HasZeroTotalUseBelow(const CBlkData* schedule, int account);
// The first schedule of a live entry with the account whose ShowsAccount(account, sign) holds.
CBlkData2* FindScheduleForAccountSign(int account, int sign);

// ---- statement-row links of main schedules ----
CBilageNodeInfo* FindMainScheduleNodeForRow(int rowId);
CBilageNodeInfo* FindRowNodeByCode(int account);
CBilageNodeInfo* FindRowNodeByBaseAccount(int account);
// The schedule's tree node links the row.
bool ScheduleLinksToRow(const CBlkData* schedule, int rowId);
// The first schedule of the closing (type and instance order) other than skip that links the
// row; null when none does.
CBlkData* FindOtherScheduleOnRow(int rowId, const CBlkData* skip);
// Places the accounts on the rows of both templates anew and rebuilds every main schedule
// (rowId -1) or those that link the row.
void ReloadAllScheduleLinks(int rowId);
// The main schedules that link the row rebuild their rows from its accounts as placed now.
void RelinkMainSchedulesOfRow(int rowId);
// The open windows of the main schedules that link the row show them anew.
void RefreshMainSchedulesOfRow(int rowId);

// The property kind of a real-estate schedule's code: the part after the first "." names it
// (types 127 and 129); 255 for none.
int GetPropertyKindOfCode(int typeIndex, const char* code);

// The node's new text, also as its schedule's name and title; the schedule it feeds is told.
void RenameScheduleNode(CBilageNodeInfo* node, const CString& text);
