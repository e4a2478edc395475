#pragma once

// Printer settings as the print code passes them around: a printer-mode block (DEVMODE) and a
// printer-names block (DEVNAMES), each in a movable global memory block. A null handle means
// "the job's printer". The blocks are the program's own layout of the fields the print code
// reads and compares; nothing outside the program reads them.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

#include <cstddef>
#include <cstdint>

using HGLOBAL = void*;

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// dmFields bits.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_SCALE = 0x00000010;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_DUPLEX = 0x00001000;
constexpr DWORD DM_COLLATE = 0x00008000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMDUP_SIMPLEX = 1;
constexpr short DMDUP_VERTICAL = 2;
constexpr short DMDUP_HORIZONTAL = 3;
constexpr short DMPAPER_A4 = 9;

struct DEVMODE
{
    char dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    WORD dmSize = 0;
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_A4;
    short dmPaperLength = 2970;  // 0.1 mm
    short dmPaperWidth = 2100;
    short dmScale = 100;
    short dmCopies = 1;
    short dmDefaultSource = 0;
    short dmPrintQuality = 600;
    short dmColor = 1;
    short dmDuplex = DMDUP_SIMPLEX;
    short dmYResolution = 600;
    short dmTTOption = 0;
    short dmCollate = 0;
    char dmFormName[CCHFORMNAME] = {};
    WORD dmLogPixels = 0;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmDisplayFlags = 0;
    DWORD dmDisplayFrequency = 0;
    DWORD dmICMMethod = 0;
    DWORD dmICMIntent = 0;
    DWORD dmMediaType = 0;
    DWORD dmDitherType = 0;
    DWORD dmReserved1 = 0;
    DWORD dmReserved2 = 0;
};

// Followed in the same block by the zero-ended driver, device and output names; the offsets
// count characters from the start of the block.
struct DEVNAMES
{
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};

// Block access over the program's global memory blocks (the blocks know their size).
HGLOBAL PrintGlobalAlloc(size_t bytes);
void PrintGlobalFree(HGLOBAL block);
size_t PrintGlobalSize(HGLOBAL block);

// The mode of a printer-mode block, or null for a null handle or a block too small for it.
DEVMODE* LockDevMode(HGLOBAL mode);
const DEVNAMES* LockDevNames(HGLOBAL names);

// New blocks for a printer: a mode block (orientation, duplex, paper in 0.1 mm) and a names
// block with the driver, device and output names.
HGLOBAL MakeDevModeBlock(const char* device, short orientation, short duplex, short paperWidth,
                         short paperLength);
HGLOBAL MakeDevNamesBlock(const char* driver, const char* device, const char* output);
// The device name of a names block (empty for null or a damaged block).
CString DevNamesDevice(HGLOBAL names);

// Printer comparisons: the same handle is the same printer, a null handle against a block is a
// different one; names blocks compare their four offsets, mode blocks their device and form
// names and every public setting.
bool SameDevNames(HGLOBAL a, HGLOBAL b);
bool SameDevMode(HGLOBAL a, HGLOBAL b);
// New zero-initialised copies of both blocks; true when both exist.
bool CopyPrinterSettings(HGLOBAL mode, HGLOBAL names, HGLOBAL* modeCopy, HGLOBAL* namesCopy);
