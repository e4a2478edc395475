#pragma once

// The balance sheet and the income statement inside the printed annual report: the statement
// documents of the report print the open closing's templates into the report's own engine (its
// line printer, or its RTF file), under the report's page header with the statement column
// heading.

#include "report/RepVisitorPrint.h"

class CBrRrTreeNodePtrList;

class CStatementReportPrinter : public CReportStatementPrinter
{
public:
    // The closing's income-statement form (0 ordinary, 1 by function, 2 abridged).
    int IncomeStatementKind() override;
    // The closing's balance-sheet kind (BALANCESHEET_*).
    int BalanceSheetKind() override;
    // The template of the flags' income bit, computed with the flags and printed into the
    // target's engine; the engine is given back afterwards.
    void PrintStatement(CRepVisitorPrint& target, int flags, const CString& title) override;
    // The income statement by function of the flags' language (4, or 68 for English) printed
    // into the target's engine, income positive meanwhile.
    void PrintFunctionStatement(CRepVisitorPrint& target, int flags, const CString& title) override;
    // The column heading with the printed template's title (empty inside the report).
    void PrintStatementHeading(CRepVisitorPrint& target, int flags) override;

private:
    // The column heading once above the rows, in the report's first heading font.
    void PrintHeadingAboveRows(CRepVisitorPrint& target, int flags);
    CBrRrTreeNodePtrList* m_printing = nullptr;
    int m_flags = 0;
    bool m_printingFunction = false;
};

// Registers one program-wide printer with the report (the program's start-up calls it).
void RegisterStatementReportPrinter();
