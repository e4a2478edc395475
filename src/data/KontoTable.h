#pragma once

// The chart of accounts of closings saved by older versions: the dBase table KONTO.DBF in the
// closing folder, one record per account in chart order. The table is only read; the opener
// deletes it once the converted closing has been saved.

#include "data/Konto.h"

#include <memory>
#include <vector>

class CKontoHanterare;

// Empties `accounts` and appends one account per record of KONTO.DBF in `folder`, in table
// order, with the record's columns as far as the table has them (the others keep the
// account's defaults). Texts are converted from the OEM code page. False, with no accounts,
// when the table is missing or does not open; a table without KONTONR yields no accounts.
bool ReadKontoTable(const char* folder, std::vector<std::unique_ptr<CKonto>>& accounts);

// The chart of the store replaced by the accounts of the folder's KONTO.DBF (an empty chart
// when there is none). Neither sorted nor checked for duplicates: the open does that.
void LoadKontoTable(CKontoHanterare& store, const char* folder);
