#pragma once

// The year-column conversion of annual reports saved with format versions up to 35. Those
// documents name the columns of their statement tables only "#AKTÅR#" and "#FGÅR#"; later ones
// tell the balance-sheet columns ("#AKTÅRBR#", "#FGÅRBR#") from the income-statement columns
// ("#AKTÅRRR#", "#FGÅRRR#"), because the two statements take their headings from different
// report fields. Documents up to version 22 also get their sum cells marked.
//
// The visitor works on the smallest view of the report's element tree that it needs (elements
// with children, headings with their links to statement rows, tables with columns, rows and
// cells); the report's own element classes implement it. The rows of the statement templates
// come from a registered CYearColumnSource.

#include "platform/text/String.h"

#include <map>
#include <vector>

class CRepElementVisitor;

// An element of the report document.
class CRepElement
{
public:
    virtual ~CRepElement() = default;
    virtual int GetChildCount() const { return 0; }
    virtual CRepElement* GetChild(int /*index*/) const { return nullptr; }
    // Calls the visitor's operation for the element's kind.
    virtual void Accept(CRepElementVisitor& visitor);
};

// A heading, which may link its section to statement rows.
class CRepHeading : public CRepElement
{
public:
    virtual bool HasRowLinks() const = 0;
    // The linked row ids separated by ",".
    virtual CString GetRowLinkText() const = 0;
    void Accept(CRepElementVisitor& visitor) override;
};

// Sum marks of a table cell.
enum : int {
    REPSUM_CURRENT_YEAR = 1,
    REPSUM_PREVIOUS_YEAR = 2,
};

// A table with headed columns and rows of text cells.
class CRepTable : public CRepElement
{
public:
    virtual int GetColumnCount() const = 0;
    virtual CString GetColumnHeading(int column) const = 0;
    virtual void SetColumnHeading(int column, const char* heading) = 0;
    virtual int GetRowCount() const = 0;
    virtual int GetCellCount(int row) const = 0;
    virtual CString GetCellText(int row, int cell) const = 0;
    virtual void SetSumMark(int row, int cell, int mark) = 0;
    // Change notifications of a column and of the table.
    virtual void OnColumnChanged(int /*column*/) {}
    virtual void OnChanged() {}
    void Accept(CRepElementVisitor& visitor) override;
};

class CRepElementVisitor
{
public:
    virtual ~CRepElementVisitor() = default;
    // The document's top-level elements in order.
    virtual void VisitDocument(CRepElement& document);
    // Default: the element's children.
    virtual void VisitElement(CRepElement& element);
    virtual void VisitHeading(CRepHeading& heading) { VisitElement(heading); }
    virtual void VisitTable(CRepTable& table) { VisitElement(table); }
};

class CRepElementVisitorAllData : public CRepElementVisitor
{
};

// A row of a statement template or of the function-classified income statement.
struct CStatementRowText
{
    int id = -1;
    int kind = 0;
    std::vector<CString> texts;
};

// The rows the conversion compares row links with. Defaults: no rows.
class CYearColumnSource
{
public:
    virtual ~CYearColumnSource() = default;
    virtual std::vector<CStatementRowText> GetBalanceSheetRows() { return {}; }
    virtual std::vector<CStatementRowText> GetIncomeStatementRows() { return {}; }
    // The function-classified income statement, built with its rows and texts.
    virtual std::vector<CStatementRowText> GetFunctionStatementRows() { return {}; }
};

CYearColumnSource& GetYearColumnSource();
// Registers a source (null: back to the default); returns the previous one. Not owned.
CYearColumnSource* SetYearColumnSource(CYearColumnSource* source);

class CRepVisitorUpdateVersion : public CRepElementVisitorAllData
{
public:
    CRepVisitorUpdateVersion() = default;
    void VisitHeading(CRepHeading& heading) override;
    // Works by the current read level of the closing file.
    void VisitTable(CRepTable& table) override;

    // Rows by id (decimal text) to their texts; built on the first table converted.
    const std::map<CString, CString>& GetBalanceSheetMap() const { return m_balanceSheet; }
    const std::map<CString, CString>& GetIncomeStatementMap() const { return m_incomeStatement; }

private:
    void BuildMaps();
    void MarkSumCells(CRepTable& table);
    void RenameYearColumns(CRepTable& table, const char* current, const char* previous);

    std::map<CString, CString> m_balanceSheet;
    std::map<CString, CString> m_incomeStatement;
    bool m_hasLinks = false;
    CString m_linkText;
    bool m_mapsBuilt = false;
};
