#pragma once

// A scriptable stand-in for Pellor's development kit, for the tests, the fuzz entry and the
// benchmark. It keeps in-memory tables per kit table id whose records hold fields of four kinds
// (text, double, flag, day number) in insertion order, with sub-records under field 36. Each
// sort order names the field it keys on, and the fake keeps an index per table and key field,
// so that a find is a lookup. A find without an equal key positions on the next greater key and
// answers 115, or, with findLandsOnGreater set, answers 0 there as some kits do.
//
// Statuses can be scripted per export and call; every call is logged with its arguments
// ("PlkOpenEx <common> <company> <code>", "PlkGetDouble #3 11", ...), handles as "#n".
//
// CFakePellorKitLoader registers itself as the kit loader while it lives and hands out the kit;
// CFakePellorKitLocation registers itself as the kit location and counts the questions.

#include "integration/pellor/PellorKit.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The fake's own status codes, with texts of their own.
enum : std::int32_t {
    FAKE_PLK_BAD_HANDLE = 6,
    FAKE_PLK_NO_CURRENT = 33,
    FAKE_PLK_NO_FIELD = 40,
    FAKE_PLK_WRONG_KIND = 41,
};

struct FakePlkValue
{
    enum Kind { Text, Double, Flag, Day } kind = Text;
    std::string text;
    double number = 0;
    std::int32_t integer = 0;
};

struct FakePlkRecord
{
    std::map<std::int32_t, FakePlkValue> fields;
    std::vector<FakePlkRecord> sub;

    FakePlkRecord& Text(std::int32_t field, const std::string& text);
    FakePlkRecord& Double(std::int32_t field, double value);
    FakePlkRecord& Flag(std::int32_t field, bool value);
    FakePlkRecord& Day(std::int32_t field, std::int32_t dayNumber);
    // A date as its day number (0 for a blank date).
    FakePlkRecord& Date(std::int32_t field, int year, int month, int day);
    FakePlkRecord& Remove(std::int32_t field);
    FakePlkRecord& AddSub();
};

// The day number of a date.
std::int32_t FakePlkDayNumber(int year, int month, int day);

class CFakePellorKit : public IPellorKit
{
public:
    CFakePellorKit();

    // ---- the tables ----
    FakePlkRecord& AddRecord(std::int32_t table);
    std::deque<FakePlkRecord>& Records(std::int32_t table) { return m_tables[table]; }
    // Called after records were changed in place (not needed after AddRecord).
    void InvalidateIndexes() { m_indexes.clear(); }

    // ---- what the kit answers ----
    std::int32_t variant = 1;
    std::set<std::string> exports;         // all 25 names at the start
    std::map<std::int32_t, std::int32_t> sortKeys; // sort order -> kit field it keys on
    bool findLandsOnGreater = false;
    std::map<std::int32_t, std::string> errorTexts; // the text of a status code
    // The status an export answers on its n-th call (1-based; 0: every call).
    void ScriptStatus(const std::string& decoratedName, int call, std::int32_t code, const std::string& text = "");
    // What _PlkOpenEx@12 writes back into the company path (empty: nothing).
    std::string rewriteCompanyPath;

    // ---- what happened ----
    std::vector<std::string> log;
    int Count(const std::string& prefix) const;
    int CallsOf(const std::string& decoratedName) const;
    bool open = false;
    std::int32_t lastOpenCode = -1;
    int liveHandles() const { return static_cast<int>(m_live.size()); }
    bool logEnabled = true;

    // ---- the exports ----
    bool HasExport(const char* decoratedName) override;
    PlkStatus PlkOpenEx(char* commonFolder, char* companyPath, std::int32_t openCode) override;
    void PlkClose() override;
    PlkStatus PlkGetVariant(std::int32_t* variantOut, std::int32_t a, std::int32_t b, std::int32_t c,
                            char* commonFolder) override;
    PlkStatus PlkGetErrorText(const PlkStatus* status, std::int32_t zero, char** text, std::int32_t size) override;
    PlkHandle PlkCreateData(std::int32_t tableId) override;
    PlkStatus PlkDeleteStruct(PlkHandle data) override;
    PlkStatus PlkFirst(PlkHandle data) override;
    PlkStatus PlkNext(PlkHandle data) override;
    PlkStatus PlkFind(PlkHandle data) override;
    PlkStatus PlkAdd(PlkHandle data) override;
    PlkStatus PlkUpdate(PlkHandle data) override;
    PlkStatus PlkDelete(PlkHandle data) override;
    PlkStatus PlkSetSortOrder(PlkHandle data, std::int32_t sortOrder) override;
    PlkStatus PlkGetStr(PlkHandle data, std::int32_t field, char** text, std::int32_t size) override;
    PlkStatus PlkGetBool(PlkHandle data, std::int32_t field, std::int32_t* value) override;
    PlkStatus PlkGetDouble(PlkHandle data, std::int32_t field, double* value) override;
    PlkStatus PlkGetDate(PlkHandle data, std::int32_t field, std::int32_t* dayNumber) override;
    PlkStatus PlkGetLength(PlkHandle data, std::int32_t field, std::int32_t* length) override;
    PlkStatus PlkSetStr(PlkHandle data, std::int32_t field, const char* text) override;
    PlkStatus PlkSetBool(PlkHandle data, std::int32_t field, std::int32_t value) override;
    PlkStatus PlkSetDate(PlkHandle data, std::int32_t field, std::int32_t dayNumber) override;
    PlkStatus PlkSetDouble(PlkHandle data, std::int32_t field, double value) override;
    PlkStatus PlkGetData(PlkHandle data, std::int32_t field, std::int32_t index, PlkHandle* sub) override;
    PlkStatus PlkGetSie(std::int32_t sieType, std::int32_t yearId, char* fileName, char* folder) override;

private:
    struct Cursor
    {
        int number = 0;
        std::int32_t table = 0;
        FakePlkRecord* subRecord = nullptr; // a sub-record handle reads this record only
        std::int32_t keyField = -1;         // of the sort order; -1: insertion order
        std::int32_t findField = -1;        // the field last set for a find
        double findValue = 0;
        long position = -1;                 // in the current order; -1: none
    };

    const std::vector<std::size_t>* Order(const Cursor& cursor);
    std::size_t OrderSize(const Cursor& cursor);
    std::size_t RecordAt(const Cursor& cursor, std::size_t position);
    FakePlkRecord* Current(Cursor& cursor);
    Cursor* Find(PlkHandle data);
    PlkStatus Scripted(const char* decoratedName, bool& scripted);
    PlkStatus Status(std::int32_t code);
    PlkStatus Field(PlkHandle data, std::int32_t field, FakePlkValue::Kind kind, const FakePlkValue*& value);
    void Log(const std::string& line)
    {
        if (logEnabled)
            log.push_back(line);
    }
    std::string HandleText(PlkHandle data);

    std::unordered_map<std::int32_t, std::deque<FakePlkRecord>> m_tables;
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::size_t>> m_indexes;
    std::deque<Cursor> m_cursors;
    std::unordered_set<const Cursor*> m_live;
    std::map<std::string, int> m_calls;
    std::map<std::pair<std::string, int>, PlkStatus> m_script;
};

class CFakePellorKitLoader : public IPellorKitLoader
{
public:
    CFakePellorKitLoader();
    ~CFakePellorKitLoader() override;
    CFakePellorKitLoader(const CFakePellorKitLoader&) = delete;
    CFakePellorKitLoader& operator=(const CFakePellorKitLoader&) = delete;

    std::shared_ptr<CFakePellorKit> kit = std::make_shared<CFakePellorKit>();
    bool fail = false;             // the library does not load
    std::vector<std::string> paths; // every path asked for

    std::shared_ptr<IPellorKit> Load(const CString& path) override;
};

// Names the kit's folders and counts the questions.
class CFakePellorKitLocation : public IPellorKitLocation
{
public:
    CFakePellorKitLocation();
    ~CFakePellorKitLocation() override;
    CFakePellorKitLocation(const CFakePellorKitLocation&) = delete;
    CFakePellorKitLocation& operator=(const CFakePellorKitLocation&) = delete;

    CString plkDll;
    CString programFolder;
    CString commonFiles;
    int questions = 0;

    CString GetPlkDllFolder() override;
    CString GetProgramFolder() override;
    CString GetCommonFilesFolder() override;
};

// A Pellor installation in a folder: the kit folder with "plk.dll" and "pelr_info.ini" (unless
// left out) and the fake loader registered; the client's common folder is the kit folder.
class CFakePellorInstallation
{
public:
    // folder: an existing folder in the program's code page.
    explicit CFakePellorInstallation(const CString& folder, bool withInfoFile = true);

    CString kitFolder;
    CFakePellorKitLoader loader;
    CFakePellorKit& kit() { return *loader.kit; }
};

// Writes an empty file (its folders made), path in the program's code page.
bool WriteFakeFile(const CString& path, const std::string& content = "");
