#pragma once

// The text styles of the annual report: the global settings (three heading levels, body text
// and four kinds of table rows), kept in the INI file, and the resolution that lays the style
// kind, the table row and the element's own values over each other into one resolved style,
// with the placement codes and the printing of a styled text.
//
// Two sets live for the run: the normal one, which takes the user's INI values, and the fixed
// K2 set, used while the open closing is a K2 annual closing.

#include "platform/text/String.h"

class CPrintData;
class CRepTabell;
class CRepText;
class CReportRub;

enum ReportStyleKind : int {
    STYLE_HEADING1 = 0,
    STYLE_HEADING2 = 1,
    STYLE_HEADING3 = 2,
    STYLE_BODY = 3,
    STYLE_TABLE = 4,
    STYLE_TABLE_HEADING_ROW = 5,
    STYLE_SUBTOTAL_ROW = 6,
    STYLE_SUM_ROW = 7,
};

struct CArResolvedStyle;

struct CArStyleSettings
{
    CString headingFont;
    int heading1Size = 13;
    int heading1Bold = 1;
    int heading1Italic = 0;
    int heading2Size = 12;
    int heading2Bold = 1;
    int heading2Italic = 0;
    int heading3Size = 11;
    int heading3Bold = 1;
    int heading3Italic = 1;
    CString bodyFont;
    int bodySize = 10;
    int bodyBold = 0;
    int bodyItalic = 0;
    CString tableFont;
    int tableSize = 10;
    int tableBold = 0;
    int tableItalic = 0;
    int headingRowBold = 0;
    int headingRowItalic = 1;
    int subtotalRowBold = 0;
    int subtotalRowItalic = 0;
    int sumRowBold = 1;
    int sumRowItalic = 0;
    int bodyLineSpacing = 100;
    int tableLineSpacing = 100;

    void SetK2Defaults();
    void ReadIni(const char* section, const char* iniFile);
    void WriteIni(const char* section, const char* iniFile) const;
    void ApplyKind(CArResolvedStyle& style, int kind) const;
    bool ResolveTableCell(CArResolvedStyle& style, CRepTabell* table, int row, int column, int kind,
                          bool keepPrevious) const;
    void ResolveText(CArResolvedStyle& style, CRepText* textItem) const;
    void ResolveHeading(CArResolvedStyle& style, CReportRub* heading) const;
};

// The normal set (k2 false) or the K2 set, each created on first use.
CArStyleSettings& GetReportStyleSet(bool k2);
// The set in use: the K2 set while the open closing is a K2 annual closing.
CArStyleSettings& GetReportStyle();
// Both sets back to their first-use values (part of the library's reset).
void ResetReportStyleSets();

struct CArResolvedStyle
{
    explicit CArResolvedStyle(int describe = 0) : describeSources(describe) { Reset(); }
    void Reset();
    // 0 left, 1 centre, 2 right; "Enligt kolumntyp" gives the default passed.
    int AlignmentCode(int defaultAlignment) const;
    void PrintStyledText(CPrintData& printData, const char* text, int leftPosition, int rightPosition,
                         int defaultAlignment, bool multiLine) const;

    CRepTabell* table = nullptr;
    int rowIndex = -2;
    int columnIndex = -2;
    CRepText* textItem = nullptr;
    CReportRub* heading = nullptr;
    int kind = STYLE_BODY;
    CString fontName;
    int fontSize = -1;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int reconcileWithNote = 0;
    int reconcilePreviousWithNote = 0;
    int roundingDifference = 0;
    CString textPlacement;
    int lineSpacing = -1;
    int newSumBlock = 0;
    int excludedFromSum = 0;
    int subHeading = 0;
    int describeSources;
    CString fontNameSource, fontSizeSource, boldSource, italicSource, underlineSource, textPlacementSource,
        lineSpacingSource, reconcileWithNoteSource, reconcilePreviousWithNoteSource, roundingDifferenceSource;
};

bool ApplyRowStyle(CArResolvedStyle& style, CRepTabell* table, int row);
bool ApplyCellStyle(CArResolvedStyle& style, CRepTabell* table, int row, int column);
void ApplyHeadingStyle(CArResolvedStyle& style);
void ApplyTextStyle(CArResolvedStyle& style);
int RowStyleKind(const CRepTabell& table, int row);
int PrintTextLines(CPrintData& printData, int position, const char* text);
CString YesNoText(int flag);
CString DescribeValue(const char* first, const char* second);
