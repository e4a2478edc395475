#pragma once

// Builds the element tree of a report file from the parser's events: which element each
// event creates, where it is attached, which flags it gets from the file type and the
// closing's settings, and how the flat heading levels become a tree.
//
// A level jump that would leave a heading without a parent (levels 1, 5, 4) attaches it to
// the nearest heading above it on the level stack whose level is lower than its own.

#include "report/RepParser.h"
#include "report/ReportDoc.h"

#include <memory>

class CReportBuilder : public CRepAbstractBuilder
{
public:
    CReportBuilder();
    ~CReportBuilder() override;

    // Deletes a document not taken and forgets the position; flag 2: note definitions are read
    // in template form (an import).
    void Reset(int flags);
    std::unique_ptr<CReportDoc> TakeDocument();
    bool IsK2File() const { return m_k2Seen != 0; }
    bool IsK3File() const { return m_k3Seen != 0; }
    bool IsK1File() const { return m_k1Seen != 0; }
    int GetFileType() const { return m_fileType; }
    CReportDoc* GetDocument() const { return m_document.get(); }

    void BeginDocument(const char* fileName) override;
    void SetFormatVersion(const char* version) override;
    void SetFileType(int type, const char* customerNumber, const char* closingName) override;
    void SetK1Closing() override { m_k1Seen = 1; }
    void SetK2Closing() override { m_k2Seen = 1; }
    void SetK3Closing() override { m_k3Seen = 1; }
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

    // The page options a heading takes from its name when the file does not set them.
    static void SetDefaultPageOptions(CReportRub& heading);

private:
    CReportDoc& Document();
    bool IsData() const { return m_fileType == REPFILE_DATA; }

    std::unique_ptr<CReportDoc> m_document;
    // An alternative that no heading takes; its items are read into it and freed with it.
    std::unique_ptr<CReportAlt> m_unused;
    CReportRub* m_currentHeading = nullptr;
    CReportAlt* m_currentAlternative = nullptr;
    CRepTabell* m_currentTable = nullptr;
    CRepTabellRad* m_currentRow = nullptr;
    CRepFieldTab* m_fieldTab = nullptr;
    CReportRub* m_levelStack[kMaxHeadingLevel + 1] = {};
    int m_mode = 1;
    int m_previousLevel = 0;
    int m_depth = 0;
    int m_fileType = -1;
    unsigned char m_k1Seen = 0;
    unsigned char m_k2Seen = 0;
    unsigned char m_k3Seen = 0;
};

// Reads a report file through the parser into the builder. A file above the size limit is
// refused before it is read, with its message; 0 then, and for a file that cannot be opened.
int ParseReportFile(const char* path, CRepAbstractBuilder& builder);
// Reads bytes already in memory. With a failure sink nothing is shown: the first error, with its
// line, is kept there.
int ParseReportBytes(const std::string& bytes, const char* fileName, CRepAbstractBuilder& builder,
                     CRepReadFailure* failure = nullptr);
