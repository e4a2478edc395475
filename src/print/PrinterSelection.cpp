/*
 * Keeps one program-wide printer choice and reads the names stored in printer-names blocks. The
 * choice lives in a single static record that owns its two blocks, so replacing or clearing it
 * frees what it held. The printer in use is taken from that record first and otherwise from the
 * printer system in use.
 */
#include "print/PrinterSelection.h"

#include "print/PrinterSystem.h"

#include <cstring>

namespace {

struct Selection
{
    bool selected = false;
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
};

Selection& Current()
{
    static Selection s;
    return s;
}

// A zero-ended name at a character offset of the block, or false when it does not end inside it.
bool NameAt(const char* block, size_t size, WORD offset, CString& out)
{
    // An offset that points into the header itself is refused too, so a zeroed header does not
    // pass for three names.
    if (offset < sizeof(DEVNAMES) || offset >= size)
        return false;
    const void* end = std::memchr(block + offset, 0, size - offset);
    if (!end)
        return false;
    out = CString(block + offset, static_cast<int>(static_cast<const char*>(end) - (block + offset)));
    return true;
}

} // namespace

void SelectProgramPrinter(HGLOBAL devMode, HGLOBAL devNames)
{
    Selection& s = Current();
    // Selecting a handle that is already held must not free it, or the record would keep a dead
    // block.
    if (s.mode && s.mode != devMode)
        PrintGlobalFree(s.mode);
    if (s.names && s.names != devNames)
        PrintGlobalFree(s.names);
    s.mode = devMode;
    s.names = devNames;
    s.selected = true;
}

void ClearProgramPrinter()
{
    Selection& s = Current();
    if (s.mode)
        PrintGlobalFree(s.mode);
    if (s.names)
        PrintGlobalFree(s.names);
    // The freed handles must go together with the flag, or the next selection would free them
    // again.
    s = Selection{};
}

bool IsProgramPrinterSelected()
{
    return Current().selected;
}

HGLOBAL ProgramPrinterMode()
{
    return Current().mode;
}

HGLOBAL ProgramPrinterNames()
{
    return Current().names;
}

HGLOBAL GetEffectivePrinterNames()
{
    const Selection& s = Current();
    if (s.selected && s.mode && s.names)
        return s.names;
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    if (GetPrinterSystem().GetDefaultPrinter(&mode, &names))
        return names;
    return nullptr;
}

bool ReadDevNames(HGLOBAL names, CString* driver, CString* device, CString* output)
{
    const DEVNAMES* header = LockDevNames(names);
    if (!header)
        return false;
    size_t size = PrintGlobalSize(names);
    const char* block = reinterpret_cast<const char*>(header);
    CString d, v, o;
    // All three names are read into locals first, so one bad offset leaves the caller's strings
    // untouched.
    if (!NameAt(block, size, header->wDriverOffset, d) || !NameAt(block, size, header->wDeviceOffset, v) ||
        !NameAt(block, size, header->wOutputOffset, o))
        return false;
    if (driver)
        *driver = d;
    if (device)
        *device = v;
    if (output)
        *output = o;
    return true;
}
