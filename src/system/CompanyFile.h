#pragma once

// The company file "BOLAG.BIN" of a company folder: two records in the SIE record syntax, the
// company's name ("#BOLAG") and its company form ("#COMPANYTYPE"), each line ending in CR LF,
// the text in the program's code page. The readers never show a message: a missing or
// unreadable file gives an empty text.

#include "platform/text/String.h"

// The path of the company file in the folder: the folder, a separator and the file name
// ("BOLAG.BIN" when the name is empty).
CString CompanyFilePath(const CString& folder, const CString& fileName);
// Whether the company file of the folder is there and whole, as the writer leaves it: text
// without a 0 byte, its last line ended, a "BOLAG" record. missing is set when there is none.
bool IsWholeCompanyFile(const CString& folder, bool& missing);
// Field 1 of the first "BOLAG" record, unquoted and unescaped; empty when there is none.
CString ReadBolagBinCompanyName(const CString& folder, const CString& fileName);
// Field 1 of the first "COMPANYTYPE" record; empty at once for an empty folder.
CString ReadBolagBinCompanyType(const CString& folder, const CString& fileName);
// The company name without the characters a file name cannot hold ("/", "\\", ":", "*", "?",
// double quote, "<", ">" and "|"), for the file names the exports propose; the callers give the
// open closing's company name.
CString GetCompanyNameForFileName(const CString& companyName);
// The two records as the file holds them.
CString FormatCompanyFile(const CString& companyName, int companyForm);
// Writes the file anew (through a temporary file and a rename); false when it cannot be.
bool WriteBolagBin(const CString& companyFolder, const CString& companyName, int companyForm);
// A record's value as a field: unchanged, or between double quotes with a backslash before
// each inner double quote when it holds a blank, a double quote or a tab.
CString QuoteSieValue(const CString& value);
// The inverse of QuoteSieValue's escape for a field read without its quotes: every backslash
// followed by a double quote becomes the double quote alone; other backslashes stay.
CString UnquoteSieValue(const CString& value);
