/*
 * Passes one start-up call on to three registration functions, the SIE writer first.
 */
#include "sie/SieParts.h"

#include "sie/AccountingTransfers.h"
#include "sie/SieExportWriter.h"
#include "sie/SieImportCommands.h"

void RegisterSieParts()
{
    RegisterSieWriterService();
    RegisterSieImportCommands();
    RegisterAccountingTransfers();
}
