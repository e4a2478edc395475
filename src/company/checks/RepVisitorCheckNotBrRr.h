#pragma once

// The reconciliation of the annual report's notes with the statements: the cells of a note's
// tables that are marked for reconciliation ("STÄMAVNOT", "FGSTÄMAVNOT") are added up per year
// and compared, as absolute whole amounts in the report's unit, with the balance-sheet and
// income-statement rows that the note refers to. Every marked table that differs is one member
// of one finding (group 9) that leads to its note.
//
// The table of the changes in equity (the directors' report's "Förändringar i eget kapital") is
// compared with the balance sheet too: its opening row with the previous year's equity, its
// closing row with this year's, column by column for the columns the balance sheet shows
// ("Aktiekapital", "Bundna fonder", "Balanserat resultat", "Årets resultat", "Totalt"). A
// table that differs is one finding (group 35) that leads to its heading. A change in equity
// that no kind of owner transaction explains (the table's "Övriga förändringar") is a finding
// of its own (group 36) with its amount in kronor, so that the user says what it is.
//
// Building the walker refreshes the report's field values and recalculates both statement
// templates with their amounts in the report's unit; destroying it recalculates them as the
// statement pages keep them, so the pages never show thousands as kronor.

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/RepVisitor.h"
#include "values/Num.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class CArFieldMan;
class CBrRrTreeNodePtrList;
class CCheckList;
class CRepNotDef;

class CRepVisitorCheckNotBrRr : public CRepVisitorAllData
{
public:
    explicit CRepVisitorCheckNotBrRr(CCheckList* list);
    ~CRepVisitorCheckNotBrRr() override;
    CRepVisitorCheckNotBrRr(const CRepVisitorCheckNotBrRr&) = delete;
    CRepVisitorCheckNotBrRr& operator=(const CRepVisitorCheckNotBrRr&) = delete;

    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;

    // Whether the note total (made absolute) agrees with the referenced rows' total of the
    // year; otherwise the absolute difference, grouped and without trailing decimal zeros. A
    // total in the error state counts as agreement.
    bool CompareWithStatement(const CString& references, bool previousYear, CString& difference, CNum2& noteTotal);
    // The absolute total of the referenced rows of the year, rounded to whole units of the
    // report's unit (halves upward). The comma-separated parts are read up to the first blank
    // one; a part that names no known row adds nothing.
    CNum2 SumReferencedRows(const CString& references, bool previousYear) const;

    // A template row's two amounts in the report's unit, as the walker's building computed them.
    struct TemplateRowAmounts
    {
        CNum2 current;
        CNum2 previous;
    };
    // The rows the references can name: template rows by "%lu" of their id, and the rows of the
    // function-classified income statement (name, current and previous amount, tab-separated).
    const std::unordered_map<std::string, TemplateRowAmounts>& GetTemplateRows() const { return m_templateRows; }
    const std::map<CString, CString>& GetFunctionRows() const { return m_functionRows; }

private:
    void BuildRowMaps();
    void MapEquityColumns(const CBrRrTreeNodePtrList& balanceSheet);
    void CheckEquityTable(CRepTabell& table, const CString& headingName);
    void CheckUnexplainedEquityChanges(const CString& headingName);
    // The table's opening and closing rows against the balance sheet's equity, per column; one
    // line of the finding per differing cell.
    void CompareEquityTable(const CRepTabell& table, const CString& unit, CString& message);
    void MapTemplateRows(const CBrRrTreeNodePtrList& list);

    CCheckList* m_list;
    CRepNotDef* m_currentNote = nullptr;
    CString m_currentNoteName;
    // The amounts are kept, not the rows: a table text that asks for key ratios recalculates the
    // templates during the walk.
    std::unordered_map<std::string, TemplateRowAmounts> m_templateRows;
    std::map<CString, CString> m_functionRows;
    // The balance sheet's equity by the equity table's column names, in the report's unit.
    std::map<CString, TemplateRowAmounts> m_equityColumns;
    // The changes-in-equity heading whose alternative is being walked, or null.
    CReportRub* m_equityHeading = nullptr;
    bool m_unexplainedChecked = false;
    CKontoBuf m_accounts;
    CSaldoFromRadID m_rowBalances;
    // The report controller's field manager; a manager of its own when there is no controller.
    CArFieldMan* m_fieldMan = nullptr;
    std::unique_ptr<CArFieldMan> m_ownFieldMan;
};

// The rows of the function-classified income statement by "%lu" of their key: every row that
// holds amounts or has a name, as its name, a tab, its current-year amount, a tab and its
// previous-year amount, the amounts in kronor as the statement groups them (the reader scales
// them to the report's unit). A later row with the same key replaces an earlier one.
void BuildFunctionRrRowMap(std::map<CString, CString>& map);

// The reconciliation over the report controller's data document; nothing without one. The
// walk does not mark the report modified: what it writes (the note tables' shown sums) is
// derived from the closing.
void RunNoteCheck(CCheckList* list);
