#pragma once

// The standard page header of the account and list printouts: the title centred in bold, the
// page number and the print date at the right edge, the company name, its organisation number
// and the period at the left. Also the fonts the printouts are set in: the table font of the
// program settings with its body size, and the annual report's style font.

#include "platform/text/String.h"

class CBaseBokfData;
class CPrintData;

struct CPrintoutFonts
{
    CString tableFace = "Arial";  // the setting "TableFont"
    int bodySize = 10;            // the setting "BodySize", 6 to 32 points
    // The annual report's style font; an empty face: the table font stands in.
    CString reportFace;
    int reportSize = 0;
};

// Process-wide; the application fills it from its settings at start-up (and the annual report
// its style font).
CPrintoutFonts& GetPrintoutFonts();
void ResetPrintoutFonts();
// The body size in points scaled by percent, as the printouts size their fonts.
int PrintoutFontSize(int percent);

// Prints the header through the document's printing operations. english: "Page: " and
// "Printed: " for "Sida: " and "Utskrivet: "; useReportStyle: the report's style font (its size
// scaled by 10/14) instead of the table font; pageIndex: 0-based page within the section. The
// font is left at 80 % of the header's base size.
void BuildPageHeader(const CBaseBokfData& data, bool english, bool useReportStyle, CPrintData* document,
                     const char* title, int pageIndex);
