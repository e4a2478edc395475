#pragma once

// The folder the exports lay out their files in and the name parts derived from the open
// closing. The folders of files common to all closings and the company name fit for a file
// name live below this library (app/AppSettings.h, system/CompanyFile.h).

#include "platform/text/String.h"

// "SIE-Lager" in the base data folder when standalone, else in that folder's parent; with a
// trailing separator. The last level is created when missing.
CString GetExportWorkFolder();
// The fiscal year's last day as yyyy-mm-dd followed directly by the organisation number as the
// closing holds it, every blank made "_": the suffix of every file of the audit set.
CString GetExportNameSuffix();
// "Bokslut inför Tax %d" with the assessment year (the year of the fiscal year's last day + 1).
CString GetTaxTransferBaseName();
