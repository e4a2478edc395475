#include "statements/StatementReportPrinter.h"

#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "statements/StatementHeading.h"

#include "data/BokfData.h"
#include "report/ReportStyle.h"

namespace {

// Lends the target's engine to a statement for its lifetime: the RTF file when the target
// writes RTF, else its line printer. At the end the statement holds neither, so that a later
// printout of it on its own cannot write into the report's pages or file.
class CBorrowedEngine
{
public:
    CBorrowedEngine(CPrintDataRTF& list, CRepVisitorPrint& target) : m_list(list)
    {
        if (target.IsRtfMode())
            m_list.ShareRtfOutput(&target, 0);
        else
            m_list.SetLinePrint(target.GetLinePrint());
    }
    ~CBorrowedEngine()
    {
        CPrintDataRTF none;
        m_list.ShareRtfOutput(&none, 0);
    }
    CBorrowedEngine(const CBorrowedEngine&) = delete;
    CBorrowedEngine& operator=(const CBorrowedEngine&) = delete;

private:
    CPrintDataRTF& m_list;
};

// The template's title is left empty while it prints inside the report, whose document title
// already stands above the statement; the former title comes back after.
class CEmptyTitle
{
public:
    explicit CEmptyTitle(CBrRrTreeNodePtrList& list) : m_list(list), m_former(list.m_Title) { m_list.m_Title.Empty(); }
    ~CEmptyTitle() { m_list.m_Title = m_former; }
    CEmptyTitle(const CEmptyTitle&) = delete;
    CEmptyTitle& operator=(const CEmptyTitle&) = delete;

private:
    CBrRrTreeNodePtrList& m_list;
    CString m_former;
};

} // namespace

int CStatementReportPrinter::IncomeStatementKind() { return GetBokfData().m_IncomeStatementForm.GetValue(); }

int CStatementReportPrinter::BalanceSheetKind() { return GetBokfData().GetBalanceSheetKind(); }

void CStatementReportPrinter::PrintStatement(CRepVisitorPrint& target, int flags, const CString& title)
{
    CBrRrTreeNodePtrList& list =
        (flags & STATEMENTPRINT_INCOME) ? GetIncomeStatementTemplate() : GetBalanceSheetTemplate();
    if (!target.GetLinePrint() && !target.IsRtfMode())
        return;
    CBrRrTreeNodePtrList* former = m_printing;
    const int formerFlags = m_flags;
    m_printing = &list;
    m_flags = flags;
    {
        CEmptyTitle emptyTitle(list);
        // Below a title the page has begun already and its page header went without the column
        // heading; an RTF file has no page headers at all. The heading then stands above the
        // rows once, and the page headers of the pages that follow carry it.
        if (!title.IsEmpty() || target.IsRtfMode())
            PrintHeadingAboveRows(target, flags);
        CBorrowedEngine engine(list, target);
        list.Print(flags);
    }
    m_printing = former;
    m_flags = formerFlags;
}

void CStatementReportPrinter::PrintFunctionStatement(CRepVisitorPrint& target, int flags, const CString& title)
{
    if (!target.GetLinePrint() && !target.IsRtfMode())
        return;
    CReverseResultSignScope reversed;
    CRRFunkData statement;
    statement.SetLanguage((flags & STATEMENT_HEADING_ENGLISH) ? 0 : 1);
    CBrRrTreeNodePtrList* former = m_printing;
    const int formerFlags = m_flags;
    const bool formerFunction = m_printingFunction;
    m_printing = nullptr;
    m_flags = flags;
    m_printingFunction = true;
    // As for the other statements: below a title, and in an RTF file, the heading stands once
    // above the rows.
    if (!title.IsEmpty() || target.IsRtfMode())
        PrintHeadingAboveRows(target, flags);
    {
        CBorrowedEngine engine(statement, target);
        statement.Print(flags);
    }
    m_printing = former;
    m_flags = formerFlags;
    m_printingFunction = formerFunction;
}

void CStatementReportPrinter::PrintHeadingAboveRows(CRepVisitorPrint& target, int flags)
{
    const CArStyleSettings& style = GetReportStyle();
    target.SetFont(style.headingFont.IsEmpty() ? CPrintData::kDefaultFace : style.headingFont.GetString(), 0,
                   style.heading1Size, false);
    PrintStatementHeading(target, flags);
    target.NewLine(100);
}

void CStatementReportPrinter::PrintStatementHeading(CRepVisitorPrint& target, int flags)
{
    // The report's page header passes its own header flags; while a statement prints, the
    // heading is that statement's.
    // A balance sheet's columns are headed by its balance dates, an income statement's by the
    // years' periods.
    if (m_printing)
        ::PrintStatementHeading(target, m_flags, m_printing->m_Title, (m_flags & STATEMENTPRINT_INCOME) == 0);
    else if (m_printingFunction)
        ::PrintStatementHeading(target, m_flags, "", false);
    else
        ::PrintStatementHeading(target, flags, "", (flags & STATEMENTPRINT_INCOME) == 0);
}

void RegisterStatementReportPrinter()
{
    static CStatementReportPrinter printer;
    SetReportStatementPrinter(&printer);
}
