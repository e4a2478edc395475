#pragma once

// Writes the events of the report language as text, so that reading the output again gives
// the same events. Every keyword is spelled from the keyword table.
//
// Two values the language cannot hold as such are written so that they read back as they
// were: a string that ends with a backslash (and blanks) gets one more blank inside its quotes,
// and a text block doubles the backslash before every "TEXTSLUT" in it and ends with CR LF
// before its terminator when its text ends with a backslash. Readers that know nothing of
// this still read such files.

#include "report/RepParser.h"

#include <string>

// Where the saver writes, byte for byte.
class CRepOutput
{
public:
    virtual ~CRepOutput() = default;
    virtual void WriteString(std::string_view text) = 0;
};

class CRepStringOutput : public CRepOutput
{
public:
    void WriteString(std::string_view text) override { m_data.append(text); }
    std::string m_data;
};

class CReportSaver : public CRepAbstractBuilder
{
public:
    explicit CReportSaver(CRepOutput* file);
    // Ends the last line: a table's last row, which is ended by whatever follows it, ends here
    // when nothing does (the reader takes a file whose last line has no end for one cut short).
    void Finish();

    void BeginDocument(const char* fileName) override;
    void SetFormatVersion(const char* version) override;
    void SetFileType(int type, const char* customerNumber, const char* closingName) override;
    void SetK1Closing() override;
    void SetK2Closing() override;
    void SetK3Closing() override;
    void SetPageFooter(const char* text) override;
    void SetPageHeader(const char* text) override;
    void SetCoverPage(const char* left, const char* right) override;
    void AddHeading(const char* name, const char* text, int level, int hasNoteDefinition, const char* noteDefinition,
                    int newPage, const char* defaultCondition, int hasDefault, const char* font, int size, int bold,
                    int italic, int underline, const char* placement, int showPageHeader, int showPageNumber,
                    int startPageNumbering, const char* documentId, int linkAlternativeIndex, int linkRowLevel,
                    int status, int k2Default, int k2Mandatory, int k2Locked, const char* k2Name, const char* k2Text,
                    int lineNumber) override;
    void AddAlternative(const char* name, int edited, const char* condition, int isDefault, int inactive,
                        int xbrlAlternative, int version, int noXbrlExport, int kLevel, int k2NoDefault,
                        int k2Only) override;
    void SetHelpText(const char* text) override;
    void AddText(const char* text, const char* font, int size, int bold, int italic, int underline,
                 const char* placement, const char* xbrlElement, int xbrlInstant) override;
    void AddTable(int hasLine, const char* xbrlTuple, const char* xbrlPeriod) override;
    void AddColumn(int type, const char* heading, int width, const char* yearColumn, const char* font, int size,
                   int bold, int italic, int underline, const char* placement, const char* xbrlElement,
                   int xbrlInstant, int xbrlCredit, const char* xbrlColumnElementName, int xbrlShares,
                   int xbrlPercent) override;
    void AddRow(const char* font, int size, int bold, int italic, const char* placement, int rowSpacing, int notInSum,
                int subHeading, int newSum, const char* linkReference, const char* xbrlElement, int xbrlInstant,
                int xbrlCredit, int xbrlText, int xbrlPercent, int xbrlShares, int xbrlSignReversed, int xbrlOpening,
                int k2RowsLocked) override;
    void AddCell(const char* text, const char* font, int size, int bold, int italic, int underline,
                 const char* placement, int agreesWithNote, int agreesWithPrevNote, int roundingDifference,
                 const char* linkRowReference, int cellColumnType) override;
    void AddField(const char* key, const char* value) override;

private:
    void Write(std::string_view text) { m_file->WriteString(text); }
    void LineEnd();
    void Keyword(unsigned id, bool endsLine = false);
    void StringValue(const char* value, bool endsLine = false);
    void OptString(unsigned id, const char* value);
    void OptNumber(unsigned id, int value);
    void OptYesNo(unsigned id, int value);
    void Flag(unsigned id, bool set);
    void TextBlock(unsigned id, const char* text);
    // The style attributes in the order the parser reads them (underline written when 1).
    void Style(const char* font, int size, int bold, int italic, int underline, const char* placement);
    // The keyword of one of the ten column types; nothing for another code.
    void ColumnType(int code);

    CRepOutput* m_file;
    CRepLangDb m_db;
    CString m_line;
    CString m_value;
    bool m_rowLineOpen = false;
    bool m_inCell = false;
};
