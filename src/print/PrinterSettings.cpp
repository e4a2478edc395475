/*
 * Builds, reads, compares and copies the two global memory blocks that describe a printer. A
 * handle is the block's own address, so the lock functions only check for null and size and then
 * cast, and nothing has to be unlocked. The functions that read a block's fields go through those
 * checks first. New blocks belong to the caller, who releases them with PrintGlobalFree.
 */
#include "print/PrinterSettings.h"

#include "system/MessageBox.h"

#include <cstring>

HGLOBAL PrintGlobalAlloc(size_t bytes) { return GlobalAllocLock(bytes, GHND); }

void PrintGlobalFree(HGLOBAL block)
{
    // The call gets the address of the local parameter, so the caller's own handle keeps its old
    // value and must be dropped or overwritten.
    if (block)
        GlobalFreeLocked(&block);
}

size_t PrintGlobalSize(HGLOBAL block) { return GlobalBlockSize(block); }

DEVMODE* LockDevMode(HGLOBAL mode)
{
    if (!mode || PrintGlobalSize(mode) < sizeof(DEVMODE))
        return nullptr;
    return static_cast<DEVMODE*>(mode);
}

const DEVNAMES* LockDevNames(HGLOBAL names)
{
    if (!names || PrintGlobalSize(names) < sizeof(DEVNAMES))
        return nullptr;
    return static_cast<const DEVNAMES*>(names);
}

HGLOBAL MakeDevModeBlock(const char* device, short orientation, short duplex, short paperWidth, short paperLength)
{
    HGLOBAL block = PrintGlobalAlloc(sizeof(DEVMODE));
    if (!block)
        return nullptr;
    // Constructing in place sets the member defaults, such as scale 100 and one copy, which zeroed
    // memory alone would not give.
    DEVMODE* dm = new (block) DEVMODE();
    // At most 31 characters are copied and the last byte stays zero, so a longer name is cut but
    // still ended.
    std::strncpy(dm->dmDeviceName, device ? device : "", CCHDEVICENAME - 1);
    std::strncpy(dm->dmFormName, "A4", CCHFORMNAME - 1);
    dm->dmSize = sizeof(DEVMODE);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DUPLEX | DM_COLLATE;
    dm->dmOrientation = orientation;
    dm->dmDuplex = duplex;
    dm->dmPaperWidth = paperWidth;
    dm->dmPaperLength = paperLength;
    return block;
}

HGLOBAL MakeDevNamesBlock(const char* driver, const char* device, const char* output)
{
    driver = driver ? driver : "";
    device = device ? device : "";
    output = output ? output : "";
    size_t a = std::strlen(driver) + 1, b = std::strlen(device) + 1, c = std::strlen(output) + 1;
    size_t total = sizeof(DEVNAMES) + a + b + c;
    // The offsets are 16-bit, so a block they could not span is refused.
    if (total > 0xFFFF)
        return nullptr;
    HGLOBAL block = PrintGlobalAlloc(total);
    if (!block)
        return nullptr;
    auto* dn = static_cast<DEVNAMES*>(block);
    char* base = static_cast<char*>(block);
    // The names follow the header back to back: for "gtk", "A4" and "" the lengths with their
    // zeros are 4, 3 and 1, giving offsets 8, 12 and 15 in a 16-byte block.
    dn->wDriverOffset = static_cast<WORD>(sizeof(DEVNAMES));
    dn->wDeviceOffset = static_cast<WORD>(sizeof(DEVNAMES) + a);
    dn->wOutputOffset = static_cast<WORD>(sizeof(DEVNAMES) + a + b);
    dn->wDefault = 1;
    std::memcpy(base + dn->wDriverOffset, driver, a);
    std::memcpy(base + dn->wDeviceOffset, device, b);
    std::memcpy(base + dn->wOutputOffset, output, c);
    return block;
}

CString DevNamesDevice(HGLOBAL names)
{
    const DEVNAMES* dn = LockDevNames(names);
    if (!dn)
        return CString();
    size_t size = PrintGlobalSize(names);
    if (dn->wDeviceOffset >= size)
        return CString();
    const char* base = static_cast<const char*>(names);
    // The search stops at the block's end, so a name without a closing zero is returned up to
    // there.
    size_t n = strnlen(base + dn->wDeviceOffset, size - dn->wDeviceOffset);
    return CString(base + dn->wDeviceOffset, static_cast<int>(n));
}

bool SameDevNames(HGLOBAL a, HGLOBAL b)
{
    // Two null handles already match here, so a failed lock below means a missing or undersized
    // block on at least one side.
    if (a == b)
        return true;
    const DEVNAMES* x = LockDevNames(a);
    const DEVNAMES* y = LockDevNames(b);
    if (!x || !y)
        return false;
    return x->wDriverOffset == y->wDriverOffset && x->wDeviceOffset == y->wDeviceOffset &&
           x->wOutputOffset == y->wOutputOffset && x->wDefault == y->wDefault;
}

bool SameDevMode(HGLOBAL a, HGLOBAL b)
{
    if (a == b)
        return true;
    const DEVMODE* x = LockDevMode(a);
    const DEVMODE* y = LockDevMode(b);
    if (!x || !y)
        return false;
    // Fields are compared one by one because a raw memory compare would also see the bytes behind
    // a name's closing zero. Of the driver's extra data only the length counts.
    return strncmp(x->dmDeviceName, y->dmDeviceName, CCHDEVICENAME) == 0 &&
           strncmp(x->dmFormName, y->dmFormName, CCHFORMNAME) == 0 && x->dmSpecVersion == y->dmSpecVersion &&
           x->dmDriverVersion == y->dmDriverVersion && x->dmSize == y->dmSize &&
           x->dmDriverExtra == y->dmDriverExtra && x->dmFields == y->dmFields &&
           x->dmOrientation == y->dmOrientation && x->dmPaperSize == y->dmPaperSize &&
           x->dmPaperLength == y->dmPaperLength && x->dmPaperWidth == y->dmPaperWidth && x->dmScale == y->dmScale &&
           x->dmCopies == y->dmCopies && x->dmDefaultSource == y->dmDefaultSource &&
           x->dmPrintQuality == y->dmPrintQuality && x->dmColor == y->dmColor && x->dmDuplex == y->dmDuplex &&
           x->dmYResolution == y->dmYResolution && x->dmTTOption == y->dmTTOption && x->dmCollate == y->dmCollate &&
           x->dmLogPixels == y->dmLogPixels && x->dmBitsPerPel == y->dmBitsPerPel &&
           x->dmPelsWidth == y->dmPelsWidth && x->dmPelsHeight == y->dmPelsHeight &&
           x->dmDisplayFlags == y->dmDisplayFlags && x->dmDisplayFrequency == y->dmDisplayFrequency &&
           x->dmICMMethod == y->dmICMMethod && x->dmICMIntent == y->dmICMIntent &&
           x->dmMediaType == y->dmMediaType && x->dmDitherType == y->dmDitherType &&
           x->dmReserved1 == y->dmReserved1 && x->dmReserved2 == y->dmReserved2;
}

bool CopyPrinterSettings(HGLOBAL mode, HGLOBAL names, HGLOBAL* modeCopy, HGLOBAL* namesCopy)
{
    *modeCopy = nullptr;
    *namesCopy = nullptr;
    const DEVMODE* dm = LockDevMode(mode);
    const DEVNAMES* dn = LockDevNames(names);
    if (!dm || !dn)
        return false;
    // Driver data may follow the structure, so the copy covers dmSize plus dmDriverExtra. A sum
    // too small for a DEVMODE or larger than the block is replaced by the block's own size.
    size_t modeBytes = static_cast<size_t>(dm->dmSize) + dm->dmDriverExtra;
    if (modeBytes < sizeof(DEVMODE) || modeBytes > PrintGlobalSize(mode))
        modeBytes = PrintGlobalSize(mode);
    size_t outputLength = 0;
    size_t namesSize = PrintGlobalSize(names);
    // An output offset outside the block leaves the length at 0, and the clamp below then keeps
    // the copy within the block.
    if (dn->wOutputOffset < namesSize)
        outputLength = strnlen(static_cast<const char*>(names) + dn->wOutputOffset, namesSize - dn->wOutputOffset);
    size_t namesBytes = dn->wOutputOffset + outputLength + 9;
    if (namesBytes > namesSize)
        namesBytes = namesSize;
    *modeCopy = PrintGlobalAlloc(modeBytes);
    *namesCopy = PrintGlobalAlloc(namesBytes);
    if (*modeCopy)
        std::memcpy(*modeCopy, mode, modeBytes);
    if (*namesCopy)
        std::memcpy(*namesCopy, names, namesBytes);
    // After a false answer one of the outputs may still hold a new block, which is then the
    // caller's to free.
    return *modeCopy && *namesCopy;
}
