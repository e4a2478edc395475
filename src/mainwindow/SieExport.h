#pragma once

// The SIE exports of the open closing: the account plan with balances (SIE 1), all
// transactions (SIE 4) and the closing transactions as booking orders. The writer of the SIE
// files is registered by its own library; until then the three commands are disabled.

#include "platform/text/String.h"

// The SIE writer (a service of the start-up registry). kind: 0 balances, 1 all transactions,
// 2 booking orders; leaveOutNotBooked: transactions marked "Bokföres ej" are left out.
// Non-zero on success.
class CSieWriterService
{
public:
    virtual ~CSieWriterService() = default;
    virtual int Export(const CString& path, int kind, bool leaveOutNotBooked) = 0;
};

// Commands 32886 (false, false), 32888 (true, true) and 33042 (true, false).
void ExportSieFile(bool withTransactions, bool all);

// The folder of SIE files, with a trailing separator, created when missing. readSetting: a
// standalone start first takes the setting "SiePath".
CString GetSieFolder(bool readSetting);
// True, after telling the user, while a closing transaction is being changed on its page.
bool IsClosingTransactionBeingEdited();
// True when every closing transaction balances, or the user goes on despite the warning.
bool ConfirmUnbalancedTransactions();

// Whether a closing transaction is being edited; the closing-transactions page registers it.
void SetClosingTransactionEditQuery(bool (*query)());

// Registers the three export commands with the start-up registry.
void RegisterSieExportCommands();
