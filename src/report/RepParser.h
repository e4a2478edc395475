#pragma once

// The grammar of the annual-report language and its parser. The parser reads a file token by
// token, checks it against the grammar and reports what it finds as events to a builder: the
// tree builder makes the element tree of them, the saver writes them as text again, so that
// one event sequence describes a document in both directions.
//
// Errors are shown by Parse itself (parse-error box with the line and the last token), or kept
// in the failure sink of a quiet read; a file that ends too early always says so, and so does
// one that ends inside a string or a text block, wherever the grammar would let it end. Files come from other closings and programs, so the
// parser bounds strings, tables and the number of elements (ReportDefs.h).

#include "platform/text/String.h"
#include "report/RepLang.h"

// A value not set is -1 for numbers and yes/no values, 0 for flags, "" for strings.
class CRepAbstractBuilder
{
public:
    virtual void BeginDocument(const char* fileName) = 0;
    virtual void SetFormatVersion(const char* version) = 0;
    virtual void SetFileType(int type, const char* customerNumber, const char* closingName) = 0;
    virtual void SetK1Closing() = 0;
    virtual void SetK2Closing() = 0;
    virtual void SetK3Closing() = 0;
    virtual void SetPageFooter(const char* text) = 0;
    virtual void SetPageHeader(const char* text) = 0;
    virtual void SetCoverPage(const char* left, const char* right) = 0;
    virtual void AddHeading(const char* name, const char* text, int level, int hasNoteDefinition,
                            const char* noteDefinition, int newPage, const char* defaultCondition, int hasDefault,
                            const char* font, int size, int bold, int italic, int underline, const char* placement,
                            int showPageHeader, int showPageNumber, int startPageNumbering, const char* documentId,
                            int linkAlternativeIndex, int linkRowLevel, int status, int k2Default, int k2Mandatory,
                            int k2Locked, const char* k2Name, const char* k2Text, int lineNumber) = 0;
    virtual void AddAlternative(const char* name, int edited, const char* condition, int isDefault, int inactive,
                                int xbrlAlternative, int version, int noXbrlExport, int kLevel, int k2NoDefault,
                                int k2Only) = 0;
    virtual void SetHelpText(const char* text) = 0;
    virtual void AddText(const char* text, const char* font, int size, int bold, int italic, int underline,
                         const char* placement, const char* xbrlElement, int xbrlInstant) = 0;
    virtual void AddTable(int hasLine, const char* xbrlTuple, const char* xbrlPeriod) = 0;
    virtual void AddColumn(int type, const char* heading, int width, const char* yearColumn, const char* font, int size,
                           int bold, int italic, int underline, const char* placement, const char* xbrlElement,
                           int xbrlInstant, int xbrlCredit, const char* xbrlColumnElementName, int xbrlShares,
                           int xbrlPercent) = 0;
    virtual void AddRow(const char* font, int size, int bold, int italic, const char* placement, int rowSpacing,
                        int notInSum, int subHeading, int newSum, const char* linkReference, const char* xbrlElement,
                        int xbrlInstant, int xbrlCredit, int xbrlText, int xbrlPercent, int xbrlShares,
                        int xbrlSignReversed, int xbrlOpening, int k2RowsLocked) = 0;
    virtual void AddCell(const char* text, const char* font, int size, int bold, int italic, int underline,
                         const char* placement, int agreesWithNote, int agreesWithPrevNote, int roundingDifference,
                         const char* linkRowReference, int cellColumnType) = 0;
    virtual void AddField(const char* key, const char* value) = 0;
    virtual ~CRepAbstractBuilder() = default;
};

class CRepParser : public CRepLex
{
public:
    CRepParser(CRepAbstractBuilder* builder, CRepLineSource* file);

    // 1 when the whole file was read and ended where it may end, 0 otherwise (the error has
    // been shown). Nothing is thrown out of it.
    int Parse();

    CRepToken* NextTokenOrThrow();

    // 1 with the value when the next token is a string (a text block), else 2 (pushed back).
    int ReadString(CString& value);
    int ReadText(CString& value);

private:
    struct Style;
    struct Heading;
    struct Row;
    struct Cell;

    CRepToken* NextOrEnd(int code);
    bool Optional(int kind, int endCode);
    CString RequireString(unsigned errorId);
    int ReadNumber();
    int ReadYesNo();
    // TYPSNITT, STORLEK, FET, KURSIV, (UNDERSTRUKEN,) TTEXTPLACERING; the file may end there.
    void ReadStyle(Style& style, bool withUnderline);
    void ParseHeader();
    void ParseCoverPage();
    void ParseHeading(int level);
    void ParseAlternative(bool edited);
    void ParseItems();
    void ParseBodyText();
    void ParseTable();
    void ParseColumn();
    void ParseRow(int columns);
    void ParseFields();
    // The message about the line (-1: the last token's), in a box or into the failure sink.
    void ShowParseError(const CString& message, int line = -1);
    void CountElement();
    void CountCells(long count);
    CString ConvertNoteDefinition(const CString& text) const;

    // The builder that receives the events; null while a heading skipped under K2ONLY and the
    // headings below it are read.
    CRepAbstractBuilder* Out() const { return m_skipLevel ? nullptr : m_builder; }

    CRepAbstractBuilder* m_builder;
    CRepLineSource* m_file;
    CString m_lastAltName;
    CString m_lastHeadingName;
    int m_unnamedAlternatives = 0;
    int m_unnamedHeadings = 0;
    bool m_k2 = false;
    int m_skipLevel = 0;
    long m_elements = 0;
    long m_cells = 0;
};
