#pragma once

// The closing's balance-sheet and income-statement templates lent to the libraries below the
// statements: the annual report's note references, the key ratios, the year-column conversion
// of old reports, the schedule tree's rows, and the export of the templates to a file.

#include "data/Nyckeltal.h"
#include "data/YearColumns.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/ScheduleTree.h"
#include "report/ReportContext.h"

class CBrRrTreeNodePtrList;
class CBrRrMallNodeInfo;

// Note references of the rows, the balance sheet first.
class CTemplateReportRowSource : public CReportRowSource
{
public:
    bool FindRowByName(const char* key, int& rowId) override;
    CString GetRowKeyById(int rowId) override;
};

// The statement part of the key ratios: named rows with their current-year amounts.
class CTemplateNyckeltalSource : public CNyckeltalSource
{
public:
    void RecalculateIncomeStatement(int options) override;
    void RecalculateBalanceSheet(int options) override;
    bool GetIncomeStatementRow(const char* name, CNum& amount) override;
    bool GetBalanceSheetRow(const char* name, CNum& amount) override;
    CNum2 GetBalanceSheetTotal() override;
    // The function-classified statement prepared as its whole-unit presentation is (the
    // distribution, the scaled report amounts, the rounding difference, the sums without the
    // year's result), then the row of that Swedish table name; false for a name not in the table.
    bool GetFunctionStatementRow(const char* name, CNum& amount) override;
    // The numbers of shares of the open closing's company data, as entered.
    CString GetNumberOfAShares() override;
    CString GetNumberOfBShares() override;
    // The annual report's done documents that show the ratio are marked changed.
    void OnKeyRatioChanged(const char* name) override;
};

class CTemplateYearColumnSource : public CYearColumnSource
{
public:
    std::vector<CStatementRowText> GetBalanceSheetRows() override;
    std::vector<CStatementRowText> GetIncomeStatementRows() override;
    // Each row of the function-classified statement: its key, its kind (sum, empty or other
    // row, as the template kinds) and its five column texts in ledger sign.
    std::vector<CStatementRowText> GetFunctionStatementRows() override;
};

// The templates' rows for the schedule tree, computed before they are read (without the
// account rows and the end marker). A heading with intervals carries a main schedule.
class CTemplateStatementRowSource : public CStatementRowSource
{
public:
    std::vector<CStatementRowInfo> GetStatementRows(int which) override;
    std::vector<CStatementRowInfo> GetStatementRowLinks(int which) override;
};

class CTemplateExportService : public CStatementTemplateExport
{
public:
    void ExportStatementTemplates() override;
};

// The row of the template with the name as the key ratios ask for it: compared as
// FindRowByText does; a name the templates have since reworded is found under its current
// wording when the old one is missing. Null when there is none.
CBrRrMallNodeInfo* FindKeyRatioRow(const CBrRrTreeNodePtrList& list, const char* name);

// Registers the sources above in the libraries' contexts and the export service in the
// start-up registry (before the import and export commands are registered).
void RegisterStatementSources();
