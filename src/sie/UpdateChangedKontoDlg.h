#pragma once

// The change dialog of a balance update ("Saldo/kontoförändringar"): the changed and new
// accounts of an import with their old and new book balances; its OK writes them into the chart.

#include <vector>

class CImportSIEKonto;

// Shows the dialog modally over the importer's accounts at the given positions with their change
// flags; IDCANCEL when the user cancelled, any other result means the update was done.
int ShowUpdateChangedKontoDlg(CImportSIEKonto& importer, const std::vector<int>& rowIndices,
                              const std::vector<int>& rowFlags, bool updatePreviousYear);
