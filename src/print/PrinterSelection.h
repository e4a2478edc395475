#pragma once

// The printer chosen for the program's own printing: a flag and the printer-mode and
// printer-names blocks of that printer. While the flag is set and both blocks exist they stand
// for the application's default printer; otherwise the printer system's default printer does.

#include "print/PrinterSettings.h"

// Takes over both blocks (the previous ones are freed) and sets the flag.
void SelectProgramPrinter(HGLOBAL devMode, HGLOBAL devNames);
// Frees the blocks and clears the flag.
void ClearProgramPrinter();
bool IsProgramPrinterSelected();
HGLOBAL ProgramPrinterMode();
HGLOBAL ProgramPrinterNames();

// The names block of the printer the program prints on: the selected one, else the default
// printer's; null when there is neither. The block stays its owner's.
HGLOBAL GetEffectivePrinterNames();

// The three names of a names block; false (and nothing written) for a null or damaged block.
// Every name is read within the block's size.
bool ReadDevNames(HGLOBAL names, CString* driver, CString* device, CString* output);
