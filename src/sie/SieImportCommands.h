#pragma once

// The import of SIE files into the open closing: the choice of the files, the checks of fiscal
// year, chart and voucher series, the cross-check of a balance file against a voucher file,
// and the two main-window commands that bring in the bookkeeping's balances (33040) and the
// files the bureau product leaves in the SIE folder (33045).
//
// Nothing is applied before every check has passed: a refused file, year, chart or series
// leaves the chart and both transaction stores as they were.

#include "platform/text/String.h"
#include "values/Date.h"

class CImportSIEKonto;

// One choice of SIE files, handed to the selection dialogs and filled with their results.
struct SieImportSelection
{
    explicit SieImportSelection(bool inGuide);

    // Shows the file list (closing kind 1) or the two-file dialog (every other kind) and takes
    // its results on IDOK; answers the dialog's end code (IDOK, IDCANCEL or 1413 for going
    // back a step of the new-closing guide).
    int SelectFiles(int closingKind);

    // In: the folder listed first; out (the file list): the folder it listed last.
    CString m_Folder;
    CString m_PresetName;
    bool m_FilterByYear = false;
    CPDate m_YearStart;
    CPDate m_YearEnd;
    // Full paths; an empty voucher file imports no vouchers.
    CString m_BalanceFile;
    CString m_VoucherFile;
    int m_ClosingKind = 0;
    bool m_InGuide = false;

private:
    // The folder, the preset name and the year filter go into either dialog alike.
    template <class Dialog>
    void PassChoiceTo(Dialog& dialog) const
    {
        dialog.m_Folder = m_Folder;
        dialog.m_PresetName = m_PresetName;
        dialog.m_FilterByYear = m_FilterByYear;
        dialog.m_YearStart = m_YearStart;
        dialog.m_YearEnd = m_YearEnd;
    }
};

// The reader's refusal of the file it last read, in one box; nothing when it refused none.
void ShowSieRefusal(const CImportSIEKonto& importer);

// Whether a file's fiscal year ("20120101-20121231") fits a closing starting on closingStart;
// asks the user when it does not (from the accounting program: tells and answers false).
bool CheckSieFiscalYear(const CString& fiscalYearText, bool fromAccountingProgram, const CPDate& closingStart);

// Whether two files read name the same company: the same valid number, or the same digits
// written where either fails as a number. No number in both counts as the same.
bool SameSieOrgNo(const CImportSIEKonto& a, const CImportSIEKonto& b);

// Whether a balance file and a voucher file read into two different importers come from one
// export; one file is never compared with itself.
// Clears readVouchers when the user goes on without the vouchers.
bool CompareSieFilePair(CImportSIEKonto& balances, CImportSIEKonto& vouchers, bool& readVouchers);

// Imports a balance file and a voucher file (either may be empty; the same path twice is read
// once) into the open closing. Nonzero when something was imported.
int ImportSieFiles(const CString& balanceFile, const CString& voucherFile, const CPDate& closingStart,
                   bool fromAccountingProgram);

// Command 33040: balances (and vouchers) from SIE files the user chooses.
void OnImportSieBalances();
// Command 33045: the SIE file and mapping table the bureau product left for the fiscal year.
void OnUpdateFromFennick();

// Registers both commands with the start-up registry (their enabling is the main window's).
void RegisterSieImportCommands();
