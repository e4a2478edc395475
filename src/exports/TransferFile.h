#pragma once

// The transfer files the exports hand to the audit, tax and group products: SIE record lines in
// the ANSI code page, each "#" and its keyword text followed by its values, some of them
// indented by one or two blanks in front of the "#". Every transfer file starts with the same
// header; the audit set indexes its recorded pages with "EMFSIDA" lines.

#include "platform/text/String.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class CDC;
class CPageContainer;
class CPrintData;
class CSieFile;

// One record: indent blanks, "#", the keyword text, then each value after one blank as the
// record writer quotes it (an empty value as "", a line break as a blank). False when the write
// failed.
bool WriteIndentedRecord(CSieFile& file, int indent, const char* keyword, std::initializer_list<CString> values);

// The header of every transfer file: PROGRAM (name and version word), FORMAT ANSI 1, GEN (today
// and the user's signature), TYP (type keyword and description), FNR, ORGNR, FNAMN, RAR 0 and
// RAR -1 (dates as yyyymmdd), TAXAR for the rule kinds BFL and ÅRL only, and an empty line.
bool WriteTransferHeader(CSieFile& file, const char* typeKeyword, const CString& description);

// Prints the items as one block of recorded pages appended to the container (page count, each
// page's length and bytes, -1) and writes one "EMFSIDA" line per page: the offset of the page's
// bytes in the container and the distance to the next page's bytes (for the last page, to the
// block's -1). Answers the page count. The items are a document alone or a page header followed
// by the document it wraps.
int WriteEmfPages(std::vector<uint8_t>& container, CSieFile& transfer, const std::vector<CPrintData*>& items,
                  CDC* reference);
// The same into a container that may hand its pages to a file as they come.
int WriteEmfPages(CPageContainer& container, CSieFile& transfer, const std::vector<CPrintData*>& items,
                  CDC* reference);
