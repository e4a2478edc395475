#include "FakeMorvel.h"

#include "platform/os/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void PutText(uint8_t* at, size_t field, const std::string& text)
{
    const size_t n = std::min(text.size(), field - 1);
    std::memcpy(at, text.data(), n);
    at[n] = 0;
}

template <typename T> void Put(uint8_t* at, T value) { std::memcpy(at, &value, sizeof value); }

} // namespace

MorvelDate FakeMorvelDate(int year, int month, int day)
{
    return static_cast<MorvelDate>(((year - 1980) << 9) | (month << 5) | day);
}

MorvelRecord BuildMorvelRecord(const std::string& name, int32_t number, MorvelDate issued, MorvelDate settled,
                               double total, double net, double vat, double rounding, const std::string& currency,
                               double rate, const std::string& account)
{
    MorvelRecord r{};
    PutText(r.data(), 48, name);
    Put(r.data() + 48, number);
    Put(r.data() + 52, issued);
    Put(r.data() + 54, settled);
    Put(r.data() + 56, total);
    Put(r.data() + 64, net);
    Put(r.data() + 72, vat);
    Put(r.data() + 80, rounding);
    PutText(r.data() + 88, 4, currency);
    Put(r.data() + 92, rate);
    PutText(r.data() + 100, 16, account);
    return r;
}

int CFakeMorvelLibrary::Count(const std::string& prefix) const
{
    int n = 0;
    for (const std::string& c : calls)
        n += c.rfind(prefix, 0) == 0;
    return n;
}

bool CFakeMorvelLibrary::HasFunction(const char* name) const { return !missing.count(name); }

int CFakeMorvelLibrary::DatabaseOpen(const char* companyKey)
{
    calls.push_back(std::string("DatabaseOpen ") + companyKey);
    for (const CFakeMorvelCompany& c : companies)
        if (c.key == companyKey) {
            openDatabases += c.openCode == 0;
            return c.openCode;
        }
    ++openDatabases;
    return 0;
}

int CFakeMorvelLibrary::ExportSieFile(const char* filePath, int kind, MorvelDate)
{
    calls.push_back("ExportSieFile " + std::to_string(kind));
    int rc = 0;
    if (!exportResults.empty()) {
        rc = exportResults.front();
        exportResults.pop_front();
    }
    // Written also on failure, so that a test sees it deleted.
    std::string native;
    if (ToNativePath(filePath, native))
        if (std::FILE* f = std::fopen(native.c_str(), "wb")) {
            std::fprintf(f, "#SIETYP %d\r\n", kind);
            std::fclose(f);
        }
    return rc;
}

int CFakeMorvelLibrary::ImportSieFile(const char* filePath)
{
    calls.push_back("ImportSieFile");
    importedText.clear();
    std::string native;
    if (ToNativePath(filePath, native))
        if (std::FILE* f = std::fopen(native.c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                importedText.append(buffer, n);
            std::fclose(f);
        }
    return importResult;
}

int CFakeMorvelLibrary::IsDateLocked(MorvelDate)
{
    calls.push_back("IsDateLocked");
    return locked ? 1 : 0;
}

MorvelDate CFakeMorvelLibrary::YMDToDate(int year, int month, int day, int) { return FakeMorvelDate(year, month, day); }

int CFakeMorvelLibrary::Year(MorvelDate date) { return (date >> 9) + 1980; }

int CFakeMorvelLibrary::Month(MorvelDate date) { return (date >> 5) & 15; }

int CFakeMorvelLibrary::Day(MorvelDate date) { return date & 31; }

int CFakeMorvelLibrary::DueLedgerInit(int kind, MorvelDate, uint8_t* record)
{
    calls.push_back("DueLedgerInit " + std::to_string(kind));
    m_ledger = kind == 1 ? &customers : &suppliers;
    m_ledgerNext = 0;
    return DueLedgerNext(record);
}

int CFakeMorvelLibrary::DueLedgerNext(uint8_t* record)
{
    if (!m_ledger || m_ledgerNext >= m_ledger->size())
        return 0;
    std::memcpy(record, (*m_ledger)[m_ledgerNext++].data(), kMorvelLedgerRecord);
    return 1;
}

void CFakeMorvelLibrary::DatabaseClose()
{
    calls.push_back("DatabaseClose");
    --openDatabases;
}

void CFakeMorvelLibrary::FieldValueString(MorvelHandle, char* buffer, int size)
{
    for (const CFakeMorvelCompany& c : companies)
        if (c.key == m_assigned) {
            PutText(reinterpret_cast<uint8_t*>(buffer), static_cast<size_t>(size), c.orgNumber);
            return;
        }
    buffer[0] = 0;
}

int CFakeMorvelLibrary::RecordFind(MorvelHandle)
{
    for (const CFakeMorvelCompany& c : companies)
        if (c.key == m_assigned)
            return c.found ? 1 : 0;
    return 0;
}

void CFakeMorvelLibrary::FieldAssignString(MorvelHandle, const char* text) { m_assigned = text; }

MorvelHandle CFakeMorvelLibrary::RecordField(int, const char*) { return 2; }

MorvelHandle CFakeMorvelLibrary::KeyField(MorvelHandle, const char*) { return 3; }

MorvelHandle CFakeMorvelLibrary::RecordKey(int, int) { return 1; }

void CFakeMorvelLibrary::DatabaseSetPath(const char* folder) { calls.push_back(std::string("DatabaseSetPath ") + folder); }

bool CFakeMorvelLibrary::FillCompany(uint8_t* buffer)
{
    if (!rawCompanies.empty()) {
        if (m_next >= rawCompanies.size())
            return false;
        std::memcpy(buffer, rawCompanies[m_next++].data(), kMorvelCompanyBuffer);
        return true;
    }
    if (m_next >= companies.size())
        return false;
    std::memset(buffer, 0, kMorvelCompanyBuffer);
    PutText(buffer, 16, companies[m_next].key);
    PutText(buffer + 16, kMorvelCompanyBuffer - 16, companies[m_next].name);
    ++m_next;
    return true;
}

int CFakeMorvelLibrary::ClientListInit(uint8_t* buffer)
{
    m_next = 0;
    return FillCompany(buffer) ? 1 : 0;
}

int CFakeMorvelLibrary::ClientListNext(uint8_t* buffer) { return FillCompany(buffer) ? 1 : 0; }

CFakeMorvelLoader::CFakeMorvelLoader() { SetMorvelLibraryLoader(this); }

CFakeMorvelLoader::~CFakeMorvelLoader() { SetMorvelLibraryLoader(nullptr); }

std::shared_ptr<IMorvelLibrary> CFakeMorvelLoader::Load(const CString& programFolder)
{
    folders.emplace_back(programFolder.GetString());
    if (fail)
        return nullptr;
    return library;
}
