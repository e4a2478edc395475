#pragma once

// The statement and annual-report templates and the percent rates fetched from the download
// server (commands 33096 and 33066). Every file is fetched into a temporary file beside it, and
// the files are put in place only when every fetch succeeded, so a failed download leaves every
// template as it was.

#include "platform/text/String.h"

// The eight template files in the order they are fetched.
inline constexpr int kTemplateFileCount = 8;
extern const char* const kTemplateFiles[kTemplateFileCount];

// Fetches the file from the download address into the path; a failure shows one warning that
// says why, and the caller shows nothing more.
bool DownloadTemplateFile(const CString& name, const CString& localPath);
bool DownloadPercentRates(const CString& localPath);

// Test seam: the download address pattern ("%d" for the year) in place of the built-in one;
// null restores it.
void SetDownloadAddressForTesting(const char* address);

void OnDownloadTemplates();    // 33096
void OnDownloadPercentRates(); // 33066
