#pragma once

// The closing's exchanges with its linked accounting product (Tovra Pellor, Morvel or Quistra):
// the balances and vouchers of a new closing fetched, the balances of the open closing updated
// (command 33039) and the closing transactions sent back as posting orders (command 33041).
// Every direction moves SIE files through the products' own libraries; the temporary files lie
// in the closing's "SIE-Lager" and are deleted once the product or the import has run.
//
// When the bureau product started the program, it is asked first whether the user may reach
// the client's accounting data.

#include "platform/text/String.h"

#include <functional>
#include <initializer_list>

class CSelectAccountingPrgDlg;

// A new temporary SIE file: "imp<n>.se" with the lowest n whose name is free, in the open
// closing's "SIE-Lager" (made when missing), or in the SIE folder when the closing has no
// folder. The file is created empty and exclusively, so that two runs never share a name; empty
// when none can be made.
CString GetPostingOrderFile();

// Whether the bureau product's version text ("5.20", "6.0 beta") is recent enough for the access
// question: a major above 5, or 5 with a minor of 20 or more.
bool IsBureauVersionSupported(const CString& version);

// Only when the bureau product started the program (not through the advisory service): the
// bureau product is asked whether the user may reach the accounting data of the client; true
// when it answers one of the accepted texts. A bureau product too old to be asked lets Pellor
// through and refuses the other products. Every refusal is shown.
bool CheckFennickAccess(std::initializer_list<const char*> accepted);

// The new closing's balance and voucher files from the linked product (the guide's fetch). In
// stand-alone mode the product is chosen when Morvel or Quistra is installed, else it is
// Pellor; otherwise it comes from the start. dateText: the fiscal year's first day
// ("yyyy-mm-dd"); pellorCompany: the Pellor company the guide knows. Nonzero with both paths
// when the product wrote the files.
int FetchFromAccountingProgram(CString& balanceFile, CString& voucherFile, const CString& dateText,
                               const CString& pellorCompany);

// Command 33039: the balances of the open closing from the linked product.
void OnUpdateBalancesFromProgram();
// Command 33041: the closing transactions waiting to be exported, as posting orders to the
// linked product.
void OnExportPostingOrders();

// The choice of accounting program (dialog 328) on the open closing's kind; the SIE choice
// hidden on request. True for OK, the kind then set.
bool ChooseAccountingProgram(bool hideSieChoice);
// Test seam: the dialog, set up but not shown, is handed to the function, whose true stands
// for OK with the dialog's value; an empty function shows the dialog again.
void SetAccountingProgramChoiceForTesting(std::function<bool(CSelectAccountingPrgDlg&)> choose);

// Registers commands 33039 and 33041 with the start-up registry (their enabling is the main
// window's).
void RegisterAccountingTransfers();
