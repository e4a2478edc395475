#pragma once

// Conversions between the "@" style codes of report texts and RTF, for the rich-edit control
// in which the texts are edited and for the RTF export of the annual report.
//
// The codes handled: "@f" bold, "@k" italic, "@U" underline, "@u" superscript, "@n" every style
// off, "@v" with two more characters a tab, "@@" a literal "@". Any other "@" and character stand
// for themselves.

#include "platform/text/String.h"

// The RTF body of a marked-up text (no document braces).
CString MarkupToRtf(const char* markup);
// "{\rtf1 " + MarkupToRtf(markup) + "}".
CString WrapAsRtfDocument(const char* markup);
// The marked-up text of RTF as a rich-edit control writes it.
CString RtfToMarkup(const char* rtf);
// The text without its style codes "@n", "@U", "@u", "@f" and "@k"; "@@" and "@v" stay.
CString StripMarkupCodes(const char* markup);
