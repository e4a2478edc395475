#pragma once

// The column heading that every printed statement starts with (title, rule, amount unit, note
// column and the period of each year shown) and the small operations that print a text of
// several lines in it.

#include "platform/text/String.h"

#include <vector>

class CPrintData;

// Print flags the heading reads; the other bits are the statement's own.
enum : int {
    STATEMENT_HEADING_REPORT_FORM = 4, // amount unit from the annual report, note column
    STATEMENT_HEADING_ENGLISH = 64,
};

// Prints the heading into the print item; 1. With endDatesOnly only the end dates print as
// periods, without the column-heading additions.
int PrintStatementHeading(CPrintData& item, int flags, const char* title, bool endDatesOnly);

// The lines of a text split at CR, a leading LF of a line dropped: none for an empty text, one
// empty line for a null text.
std::vector<CString> SplitTextLines(const char* text);

// Each line of the text (split at CR, a leading LF of a line dropped; an empty text has no line,
// a null text one empty line): centred in the band from x of the given width when the width is
// not -1, at x from the left with the left flag, otherwise right-aligned at x. A line feed after
// each line, except after a right-aligned last line while the item writes RTF. The number of
// lines.
int PrintTextLines(CPrintData& item, int x, const char* text, bool left, int width = -1);

// The first text right-aligned at firstX and the second right-aligned at secondX, side by side
// from the same line; the print position ends below the longer of the two.
void PrintTwoColumnTexts(const char* first, const char* second, int secondX, CPrintData& item, int firstX);
