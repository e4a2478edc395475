#pragma once

// What the accounting-product links need of the SIE part of the program, supplied at start-up:
// the company chooser (dialog 318) for Pellor, Morvel and Quistra, the temporary SIE names and
// the SIE import of the fetched files; and the main window's ledger import (33153) over the
// Pellor kit and the Morvel client.

#include "mainwindow/ImportExportCommands.h"
#include "platform/text/String.h"

// The ledger import of the main window: the ledger choice, the program choice, the Pellor
// company located before the fetch and kept for it.
class CProgramLedgerImport : public CLedgerImport
{
public:
    bool AskLedgers(bool& customers, bool& suppliers) override;
    bool SelectAccountingProgram() override;
    bool FetchFromMorvel(CString& error) override;
    bool StartPellor() override;
    bool FetchFromPellor(CString& error) override;
    bool IsReplacedOnLedgerImport(CBlkData& schedule) override;
    // The Pellor program file's "FileVersion" and the kit's product variant.
    bool GetPellorVersion(CString& version, int& variant) override;
    bool IsMorvelInstalled() override;

    // The ledgers chosen last, and the Pellor company the fetch reads.
    bool m_customers = true;
    bool m_suppliers = true;
    CString m_companyFolder;
};

// Registers the accounting-link services and the ledger import; the program's start-up calls
// it once, before the main window's commands.
void RegisterAccountingLinks();
