/*
 * Puts concrete dialogs, clients and import functions behind the accounting-link services and the
 * main window's ledger import. RegisterAccountingLinks publishes one long-lived object for each of
 * the two interfaces. The ledger import carries state from call to call: AskLedgers keeps the two
 * ledger choices and StartPellor the company folder, and the later fetches read them, so the
 * questions have to be answered before a fetch starts.
 */
#include "sie/accounting/AccountingLinks.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "integration/ledgerimport/LedgerImport.h"
#include "integration/ledgerimport/LedgerImportMorvel.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "integration/pellor/PellorLocate.h"
#include "integration/pellor/PellorPort.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "mainwindow/ImportExportCommands.h"
#include "schedules/framework/BlkData2.h"
#include "sie/AccountingProgramDlg.h"
#include "sie/AccountingTransfers.h"
#include "sie/SieImportCommands.h"
#include "sie/assets/ImportAnlDlg.h"
#include "system/Version.h"

namespace {

class CProgramAccountingLinkServices : public CAccountingLinkServices
{
public:
    // chosenPath is written only after OK; a cancelled dialog answers false and leaves the
    // caller's value as it was.
    bool ChooseCompany(int source, const CString& startFolder, const CString& currentCompany,
                       const CString& orgNumber, CString& chosenPath) override
    {
        CSelectPellinCompanyDlg dialog(source, startFolder, currentCompany, orgNumber);
        if (dialog.DoModal() != IDOK)
            return false;
        chosenPath = dialog.m_Chosen;
        return true;
    }
    CString NewSieFileName() override { return GetPostingOrderFile(); }
    bool ImportSieFiles(const CPDate& yearStart, int flag, const CString& firstFile, const CString& secondFile,
                        const CString& dateText) override
    {
        (void)dateText;
        // Any nonzero flag arrives as true and any nonzero result counts as success. The global
        // prefix is needed, since the plain name would find this method itself.
        return ::ImportSieFiles(firstFile, secondFile, yearStart, flag != 0) != 0;
    }
};

} // namespace

// ---- the ledger import -------------------------------------------------------------------------

bool CProgramLedgerImport::AskLedgers(bool& customers, bool& suppliers)
{
    // The choices are stored whatever the answer, so after a cancel the members hold what the
    // references then contain and the caller has to stop on false.
    const bool ok = AskLedgerImport(customers, suppliers);
    m_customers = customers;
    m_suppliers = suppliers;
    return ok;
}

bool CProgramLedgerImport::SelectAccountingProgram() { return ChooseAccountingProgram(false); }

bool CProgramLedgerImport::FetchFromMorvel(CString& error)
{
    CGetInvoicesFromMorvel fetcher(m_customers, m_suppliers);
    return fetcher.ImportLedgers(error);
}

// The folder is emptied before the search so that a company from an earlier import is not carried
// into this one. The program path found here is dropped; GetPellorVersion looks it up again.
bool CProgramLedgerImport::StartPellor()
{
    CString program;
    m_companyFolder.Empty();
    return FindPellinProgramAndCompany(CString(), program, m_companyFolder);
}

bool CProgramLedgerImport::FetchFromPellor(CString& error)
{
    CGetInvoicesFromPellin fetcher(m_companyFolder, m_customers, m_suppliers);
    return fetcher.ImportLedgers(error);
}

bool CProgramLedgerImport::IsMorvelInstalled() { return CMorvelAPI::IsMorvelInstalled(); }

// A schedule that is not a CBlkData2 gives a null cast and counts as not replaced.
bool CProgramLedgerImport::IsReplacedOnLedgerImport(CBlkData& schedule)
{
    auto* marked = dynamic_cast<CBlkData2*>(&schedule);
    return marked && marked->IsImported();
}

// Without a program path both outputs stay untouched. The variant is read through the company
// folder that StartPellor left.
bool CProgramLedgerImport::GetPellorVersion(CString& version, int& variant)
{
    const CString program = GetPellinProgramPath();
    if (program.IsEmpty())
        return false;
    version = GetFileVersionString(program, "FileVersion");
    CArdenoPellinAPI kit(m_companyFolder, false);
    variant = kit.GetVariant();
    return true;
}

void RegisterAccountingLinks()
{
    // Static, because the addresses handed over below have to stay valid after this function
    // returns.
    static CProgramAccountingLinkServices services;
    SetAccountingLinkServices(&services);
    // Registered before the main window's commands, which enable 33153 when it is there.
    static CProgramLedgerImport ledgers;
    GetStartupRegistry().ReplaceService<CLedgerImport>(&ledgers);
    // The Quistra server lives for the whole run and is released when the program ends.
    AddApplicationExitStep(&CIntegrationQuistra::Reset);
}
