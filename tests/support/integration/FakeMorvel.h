#pragma once

// A scripted Morvel library and its loader: companies with organisation numbers and database
// codes, locked years, SIE export and import results, due ledgers as records built byte for
// byte. Every call is logged by name. The loader registers itself while it lives.

#include "integration/morvel/MorvelLibrary.h"

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

struct CFakeMorvelCompany
{
    std::string key;
    std::string name;
    std::string orgNumber;
    int openCode = 0;    // DatabaseOpen's answer
    bool found = true;   // RecordFind finds its record
};

using MorvelRecord = std::array<uint8_t, kMorvelLedgerRecord>;

// A due-ledger record: texts cut to their fields (zero-terminated), numbers in place.
MorvelRecord BuildMorvelRecord(const std::string& name, int32_t number, MorvelDate issued, MorvelDate settled,
                               double total, double net, double vat, double rounding, const std::string& currency,
                               double rate, const std::string& account);
// The fake's date form.
MorvelDate FakeMorvelDate(int year, int month, int day);

class CFakeMorvelLibrary : public IMorvelLibrary
{
public:
    std::set<std::string> missing; // functions the library lacks
    std::vector<CFakeMorvelCompany> companies;
    // Raw company buffers handed out instead of `companies` when not empty.
    std::vector<std::array<uint8_t, kMorvelCompanyBuffer>> rawCompanies;
    std::deque<int> exportResults;  // per ExportSieFile, in order (0 when used up)
    int importResult = 0;
    // The bytes of the file the last ImportSieFile was given.
    std::string importedText;
    bool locked = false;
    std::vector<MorvelRecord> customers, suppliers;

    std::vector<std::string> calls;
    int Count(const std::string& prefix) const;
    int openDatabases = 0;

    bool HasFunction(const char* name) const override;
    int DatabaseOpen(const char* companyKey) override;
    int ExportSieFile(const char* filePath, int kind, MorvelDate date) override;
    int ImportSieFile(const char* filePath) override;
    int IsDateLocked(MorvelDate date) override;
    MorvelDate YMDToDate(int year, int month, int day, int flag) override;
    int Year(MorvelDate date) override;
    int Month(MorvelDate date) override;
    int Day(MorvelDate date) override;
    int DueLedgerInit(int kind, MorvelDate date, uint8_t* record) override;
    int DueLedgerNext(uint8_t* record) override;
    void DatabaseClose() override;
    void FieldValueString(MorvelHandle field, char* buffer, int size) override;
    int RecordFind(MorvelHandle key) override;
    void FieldAssignString(MorvelHandle field, const char* text) override;
    MorvelHandle RecordField(int record, const char* fieldName) override;
    MorvelHandle KeyField(MorvelHandle key, const char* fieldName) override;
    MorvelHandle RecordKey(int record, int key) override;
    void DatabaseSetPath(const char* folder) override;
    int ClientListInit(uint8_t* buffer) override;
    int ClientListNext(uint8_t* buffer) override;

private:
    bool FillCompany(uint8_t* buffer);
    size_t m_next = 0;
    std::string m_assigned;
    const std::vector<MorvelRecord>* m_ledger = nullptr;
    size_t m_ledgerNext = 0;
};

class CFakeMorvelLoader : public IMorvelLibraryLoader
{
public:
    CFakeMorvelLoader();
    ~CFakeMorvelLoader() override;
    CFakeMorvelLoader(const CFakeMorvelLoader&) = delete;
    CFakeMorvelLoader& operator=(const CFakeMorvelLoader&) = delete;

    std::shared_ptr<CFakeMorvelLibrary> library = std::make_shared<CFakeMorvelLibrary>();
    bool fail = false;
    std::vector<std::string> folders;

    std::shared_ptr<IMorvelLibrary> Load(const CString& programFolder) override;
};
