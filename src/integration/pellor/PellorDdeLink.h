#pragma once

// SIE files between the closing and the company's bookkeeping in the Pellor program: fetched
// through the Pellor kit when it is there, otherwise (and always for sending) by driving the
// program over DDE: started when it is not running, the client's company opened, the fiscal
// year chosen, the SIE command given, and Pellor left as it was found.

#include "platform/text/String.h"

// The DDE link. yearText: the fiscal year's first day as "yyyy-mm-dd". With the export flag
// Pellor writes the SIE file of the type; without it Pellor imports the file. True only when
// Pellor acknowledged the SIE command. Every failure is shown.
bool PellinDdeSieTransfer(bool exportFlag, const CString& programPath, const CString& siePath,
                          const CString& companyFolder, const CString& yearText, int sieType);
// Sends the SIE file into Pellor (the DDE link without the export flag).
bool ImportSieIntoPellin(const CString& companyFolder, const CString& yearText, const CString& programPath,
                         const CString& siePath);
// Fetches the year's SIE files of types 2 and 4 into new temporary files; on failure both are
// deleted and the outputs name what was tried.
bool GetSieFilesFromPellin(const CString& programPath, const CString& companyFolder, CString& type2File,
                           CString& type4File, const CString& yearText, const CString& companyHint);

// Whether a text may be put between the single quotes of a Pellor command: no apostrophe, no
// bracket, no control character.
bool IsSendableToPellin(const CString& text);

// The link's waits: how often the started program's window is looked for, and how long apart.
inline constexpr int kPellorStartSearches = 50;
inline constexpr uint32_t kPellorStartSearchWaitMs = 100;
inline constexpr uint32_t kPellorCommandTimeoutMs = 120000;
