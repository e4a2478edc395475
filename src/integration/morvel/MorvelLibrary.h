#pragma once

// Morvel's API library as a port of our own: the loader is given Morvel's program folder (the
// process's current folder is never changed) and answers the library, or nothing. No Morvel
// library can be loaded on this system, so the default loader answers nothing; tests register
// a fake library. The methods carry the library's names and arguments; buffers are bytes.

#include "platform/text/String.h"

#include <cstdint>
#include <memory>

using MorvelDate = uint16_t;
using MorvelHandle = uintptr_t;

inline constexpr size_t kMorvelCompanyBuffer = 64;
inline constexpr size_t kMorvelLedgerRecord = 116;
inline constexpr size_t kMorvelFieldBuffer = 64;

class IMorvelLibrary
{
public:
    virtual ~IMorvelLibrary() = default;
    // Whether the library exports the function of that name.
    virtual bool HasFunction(const char* name) const = 0;

    virtual int DatabaseOpen(const char* companyKey) = 0;
    virtual int ExportSieFile(const char* filePath, int kind, MorvelDate date) = 0;
    virtual int ImportSieFile(const char* filePath) = 0;
    virtual int IsDateLocked(MorvelDate date) = 0;
    virtual MorvelDate YMDToDate(int year, int month, int day, int flag) = 0;
    virtual int Year(MorvelDate date) = 0;
    virtual int Month(MorvelDate date) = 0;
    virtual int Day(MorvelDate date) = 0;
    virtual int DueLedgerInit(int kind, MorvelDate date, uint8_t* record) = 0;
    virtual int DueLedgerNext(uint8_t* record) = 0;
    virtual void DatabaseClose() = 0;
    virtual void FieldValueString(MorvelHandle field, char* buffer, int size) = 0;
    virtual int RecordFind(MorvelHandle key) = 0;
    virtual void FieldAssignString(MorvelHandle field, const char* text) = 0;
    virtual MorvelHandle RecordField(int record, const char* fieldName) = 0;
    virtual MorvelHandle KeyField(MorvelHandle key, const char* fieldName) = 0;
    virtual MorvelHandle RecordKey(int record, int key) = 0;
    virtual void DatabaseSetPath(const char* folder) = 0;
    virtual int ClientListInit(uint8_t* buffer) = 0;
    virtual int ClientListNext(uint8_t* buffer) = 0;
};

class IMorvelLibraryLoader
{
public:
    virtual ~IMorvelLibraryLoader() = default;
    virtual std::shared_ptr<IMorvelLibrary> Load(const CString& programFolder) = 0;
};

// Registers the loader (not owned); null brings back the default, which loads nothing.
void SetMorvelLibraryLoader(IMorvelLibraryLoader* loader);
IMorvelLibraryLoader& GetMorvelLibraryLoader();
