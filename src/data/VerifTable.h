#pragma once

// The closing transactions of closings saved by older versions: the dBase tables VERIF.DBF
// (one record per transaction, its texts in the memo file VERIF.DBT) and VERRAD.DBF (one
// record per row) in the closing folder. Only read, once, when such a closing is converted.

class CTransHanterare;

// Empties the store and fills it from the folder's tables: the transactions in record order,
// each row appended to the first transaction with its number (rows of no transaction are
// dropped), then the store renumbered. A table that is missing or does not open is passed
// over without a message. True when VERIF.DBF was read. A table that is there but damaged (a
// memo that runs past the end of its file) leaves the store empty and sets *damaged.
bool ReadTransactionTables(CTransHanterare& store, const char* folder, bool* damaged = nullptr);
