#pragma once

// The stand-in for Pellor's development kit (PLK.dll). The kit is a Windows library with stdcall
// exports; on this system it is reached through the port below, which the client
// (PellinAPI.h) calls with the same export names, argument orders, buffer sizes and status
// codes. The default loader loads nothing, so without a registered loader Pellor's kit is not
// installed; tests register a scriptable fake kit.

#include "platform/text/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The status block every kit export but _PlkCreateData@4 and _PlkClose@0 answers: five 32-bit
// integers, the first being the error code (0 success). The rest belongs to the kit and travels
// back whole to _PlkGetErrorText@16.
struct PlkStatus
{
    std::int32_t code = 0;
    std::int32_t detail[4] = {0, 0, 0, 0};
};

static_assert(sizeof(PlkStatus) == 20, "the kit's status block is five 32-bit integers");

// A record buffer of the kit; null means none.
using PlkHandle = void*;

// The kit's status codes the program acts on.
enum : std::int32_t {
    PLK_NO_RECORD = 79,       // _PlkFirst@4 / _PlkNext@4: no (further) record
    PLK_NOT_FOUND = 115,      // _PlkFind@4: nothing matches
    PLK_WRONG_PATH = 116,     // _PlkOpenEx@12: the company path is wrong
    PLK_REFUSED = 130,        // the kit refused the connection
    PLK_COMPANY_BUSY = 135,   // _PlkOpenEx@12: every user place is taken
    PLK_NO_INVOICES = 78,     // the company has no invoice tables
    PLK_OLD_VERSION = 211,    // Pellor older than 4.4
    PLK_IGNORED = 379,        // reported by the kit, never an error
};

// The kit's size limits of the texts the program hands out.
constexpr int kPlkErrorTextSize = 500;
constexpr int kPlkStringSize = 160;

// One loaded kit. Every export is a method of the same name without its decoration; HasExport
// answers whether the kit has the decorated name ("_PlkOpenEx@12", ...). Buffers the kit may
// rewrite are writable character buffers; texts are written zero-terminated within the size
// given.
class IPellorKit
{
public:
    virtual ~IPellorKit() = default;

    virtual bool HasExport(const char* decoratedName) = 0;

    // The kit may rewrite both texts in place within their current length.
    virtual PlkStatus PlkOpenEx(char* commonFolder, char* companyPath, std::int32_t openCode) = 0;
    virtual void PlkClose() = 0;
    virtual PlkStatus PlkGetVariant(std::int32_t* variant, std::int32_t a, std::int32_t b, std::int32_t c,
                                    char* commonFolder) = 0;
    // *text points at a buffer of size characters (plus the terminating zero).
    virtual PlkStatus PlkGetErrorText(const PlkStatus* status, std::int32_t zero, char** text, std::int32_t size) = 0;
    virtual PlkHandle PlkCreateData(std::int32_t tableId) = 0;
    virtual PlkStatus PlkDeleteStruct(PlkHandle data) = 0;
    virtual PlkStatus PlkFirst(PlkHandle data) = 0;
    virtual PlkStatus PlkNext(PlkHandle data) = 0;
    virtual PlkStatus PlkFind(PlkHandle data) = 0;
    virtual PlkStatus PlkAdd(PlkHandle data) = 0;
    virtual PlkStatus PlkUpdate(PlkHandle data) = 0;
    virtual PlkStatus PlkDelete(PlkHandle data) = 0;
    virtual PlkStatus PlkSetSortOrder(PlkHandle data, std::int32_t sortOrder) = 0;
    // *text points at a buffer of size bytes; the kit writes at most size bytes, zero included
    // when it fits.
    virtual PlkStatus PlkGetStr(PlkHandle data, std::int32_t field, char** text, std::int32_t size) = 0;
    virtual PlkStatus PlkGetBool(PlkHandle data, std::int32_t field, std::int32_t* value) = 0;
    virtual PlkStatus PlkGetDouble(PlkHandle data, std::int32_t field, double* value) = 0;
    virtual PlkStatus PlkGetDate(PlkHandle data, std::int32_t field, std::int32_t* dayNumber) = 0;
    virtual PlkStatus PlkGetLength(PlkHandle data, std::int32_t field, std::int32_t* length) = 0;
    virtual PlkStatus PlkSetStr(PlkHandle data, std::int32_t field, const char* text) = 0;
    virtual PlkStatus PlkSetBool(PlkHandle data, std::int32_t field, std::int32_t value) = 0;
    // Day number 0 clears the date.
    virtual PlkStatus PlkSetDate(PlkHandle data, std::int32_t field, std::int32_t dayNumber) = 0;
    virtual PlkStatus PlkSetDouble(PlkHandle data, std::int32_t field, double value) = 0;
    virtual PlkStatus PlkGetData(PlkHandle data, std::int32_t field, std::int32_t index, PlkHandle* sub) = 0;
    virtual PlkStatus PlkGetSie(std::int32_t sieType, std::int32_t yearId, char* fileName, char* folder) = 0;
};

// The text a kit wrote into a buffer: up to its first zero, never beyond its size.
CString PlkTextOfBuffer(const char* buffer, std::size_t size);

// Loads the kit library of a path; null when it does not load.
class IPellorKitLoader
{
public:
    virtual ~IPellorKitLoader() = default;
    virtual std::shared_ptr<IPellorKit> Load(const CString& path) = 0;
};

// The loader while none is registered: the library cannot be loaded on this system.
class CDefaultPellorKitLoader : public IPellorKitLoader
{
public:
    std::shared_ptr<IPellorKit> Load(const CString& path) override;
};

// Registers the loader every client uses (not owned); null brings back the default.
void SetPellorKitLoader(IPellorKitLoader* loader);
IPellorKitLoader& GetPellorKitLoader();

// Where the kit may lie, as the product locator names it: the locator's "Pellor" section
// stands in for the App Paths entry "QelmPelr.exe" and its values "PlkDll", "Path" (the folder
// of "Program") and "CommonFiles". Empty texts when the locator names nothing.
class IPellorKitLocation
{
public:
    virtual ~IPellorKitLocation() = default;
    virtual CString GetPlkDllFolder() = 0;
    virtual CString GetProgramFolder() = 0;
    virtual CString GetCommonFilesFolder() = 0;
};

class CDefaultPellorKitLocation : public IPellorKitLocation
{
public:
    CString GetPlkDllFolder() override;
    CString GetProgramFolder() override;
    CString GetCommonFilesFolder() override;
};

// Registers the location every client asks (not owned); null brings back the default.
void SetPellorKitLocation(IPellorKitLocation* location);
IPellorKitLocation& GetPellorKitLocation();
