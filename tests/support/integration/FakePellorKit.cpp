#include "FakePellorKit.h"

#include "integration/pellor/PellinAPI.h"
#include "platform/text/CodePage.h"
#include "system/Path.h"
#include "values/Date.h"

#include <algorithm>
#include <cstring>
#include <fstream>

// ---- Records --------------------------------------------------------------------------------

FakePlkRecord& FakePlkRecord::Text(std::int32_t field, const std::string& text)
{
    FakePlkValue& value = fields[field];
    value = FakePlkValue();
    value.kind = FakePlkValue::Text;
    value.text = text;
    return *this;
}

FakePlkRecord& FakePlkRecord::Double(std::int32_t field, double number)
{
    FakePlkValue& value = fields[field];
    value = FakePlkValue();
    value.kind = FakePlkValue::Double;
    value.number = number;
    return *this;
}

FakePlkRecord& FakePlkRecord::Flag(std::int32_t field, bool flag)
{
    FakePlkValue& value = fields[field];
    value = FakePlkValue();
    value.kind = FakePlkValue::Flag;
    value.integer = flag ? 1 : 0;
    return *this;
}

FakePlkRecord& FakePlkRecord::Day(std::int32_t field, std::int32_t dayNumber)
{
    FakePlkValue& value = fields[field];
    value = FakePlkValue();
    value.kind = FakePlkValue::Day;
    value.integer = dayNumber;
    return *this;
}

FakePlkRecord& FakePlkRecord::Date(std::int32_t field, int year, int month, int day)
{
    return Day(field, FakePlkDayNumber(year, month, day));
}

FakePlkRecord& FakePlkRecord::Remove(std::int32_t field)
{
    fields.erase(field);
    return *this;
}

FakePlkRecord& FakePlkRecord::AddSub()
{
    sub.emplace_back();
    return sub.back();
}

std::int32_t FakePlkDayNumber(int year, int month, int day)
{
    if (year == 0)
        return 0;
    return CPDate(year, month, day).GetDayNumber();
}

// ---- The kit --------------------------------------------------------------------------------

CFakePellorKit::CFakePellorKit()
{
    for (int i = 0; i < PLK_EXPORT_COUNT; ++i)
        exports.insert(GetPlkExportName(i));
    // The sort orders the readers set, by the kit field each keys on.
    sortKeys = {{12, 0}, {14, 0}, {161, 1}, {169, 5}};
    errorTexts = {{FAKE_PLK_BAD_HANDLE, "Ogiltig datastruktur."},
                  {FAKE_PLK_NO_CURRENT, "Ingen aktuell post."},
                  {FAKE_PLK_NO_FIELD, "Fältet finns inte."},
                  {FAKE_PLK_WRONG_KIND, "Fältet har en annan typ."},
                  {PLK_NO_RECORD, "Posten finns inte."},
                  {PLK_NOT_FOUND, "Nyckeln finns inte."}};
}

FakePlkRecord& CFakePellorKit::AddRecord(std::int32_t table)
{
    m_indexes.clear();
    std::deque<FakePlkRecord>& records = m_tables[table];
    records.emplace_back();
    return records.back();
}

void CFakePellorKit::ScriptStatus(const std::string& decoratedName, int call, std::int32_t code, const std::string& text)
{
    PlkStatus status;
    status.code = code;
    m_script[{decoratedName, call}] = status;
    if (!text.empty())
        errorTexts[code] = text;
}

int CFakePellorKit::Count(const std::string& prefix) const
{
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0 &&
               (line.size() == prefix.size() || line[prefix.size()] == ' ');
    }));
}

int CFakePellorKit::CallsOf(const std::string& decoratedName) const
{
    auto it = m_calls.find(decoratedName);
    return it == m_calls.end() ? 0 : it->second;
}

PlkStatus CFakePellorKit::Scripted(const char* decoratedName, bool& scripted)
{
    const int call = ++m_calls[decoratedName];
    auto it = m_script.find({decoratedName, call});
    if (it == m_script.end())
        it = m_script.find({decoratedName, 0});
    scripted = it != m_script.end();
    return scripted ? it->second : PlkStatus();
}

PlkStatus CFakePellorKit::Status(std::int32_t code) { return MakePlkStatus(code); }

std::string CFakePellorKit::HandleText(PlkHandle data)
{
    const Cursor* cursor = static_cast<const Cursor*>(data);
    if (!data || !m_live.count(cursor))
        return "#0";
    return "#" + std::to_string(cursor->number);
}

CFakePellorKit::Cursor* CFakePellorKit::Find(PlkHandle data)
{
    Cursor* cursor = static_cast<Cursor*>(data);
    return data && m_live.count(cursor) ? cursor : nullptr;
}

const std::vector<std::size_t>* CFakePellorKit::Order(const Cursor& cursor)
{
    if (cursor.keyField < 0)
        return nullptr;
    const auto key = std::make_pair(cursor.table, cursor.keyField);
    auto it = m_indexes.find(key);
    if (it != m_indexes.end())
        return &it->second;
    std::deque<FakePlkRecord>& records = m_tables[cursor.table];
    auto keyOf = [&](std::size_t i) {
        auto field = records[i].fields.find(cursor.keyField);
        return field != records[i].fields.end() && field->second.kind == FakePlkValue::Double ? field->second.number
                                                                                                : -1e300;
    };
    std::vector<std::size_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Numbers that are not ordered (NaN) sort as the lowest key, so that the order stays strict.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        double ka = keyOf(a), kb = keyOf(b);
        if (ka != ka)
            ka = -1e300;
        if (kb != kb)
            kb = -1e300;
        return ka < kb;
    });
    return &(m_indexes[key] = std::move(order));
}

std::size_t CFakePellorKit::OrderSize(const Cursor& cursor) { return m_tables[cursor.table].size(); }

std::size_t CFakePellorKit::RecordAt(const Cursor& cursor, std::size_t position)
{
    const std::vector<std::size_t>* order = Order(cursor);
    return order ? (*order)[position] : position;
}

FakePlkRecord* CFakePellorKit::Current(Cursor& cursor)
{
    if (cursor.subRecord)
        return cursor.subRecord;
    if (cursor.position < 0 || static_cast<std::size_t>(cursor.position) >= OrderSize(cursor))
        return nullptr;
    return &m_tables[cursor.table][RecordAt(cursor, static_cast<std::size_t>(cursor.position))];
}

bool CFakePellorKit::HasExport(const char* decoratedName) { return exports.count(decoratedName) != 0; }

PlkStatus CFakePellorKit::PlkOpenEx(char* commonFolder, char* companyPath, std::int32_t openCode)
{
    if (logEnabled)
        Log("PlkOpenEx " + std::string(commonFolder) + " " + std::string(companyPath) + " " + std::to_string(openCode));
    lastOpenCode = openCode;
    bool scripted = false;
    PlkStatus status = Scripted("_PlkOpenEx@12", scripted);
    if (!rewriteCompanyPath.empty()) {
        // Within the current length, as the kit may.
        const std::size_t room = std::strlen(companyPath);
        const std::size_t length = std::min(room, rewriteCompanyPath.size());
        std::memcpy(companyPath, rewriteCompanyPath.data(), length);
        companyPath[length] = '\0';
    }
    if (status.code == 0)
        open = true;
    return status;
}

void CFakePellorKit::PlkClose()
{
    if (logEnabled)
        Log("PlkClose");
    ++m_calls["_PlkClose@0"];
    open = false;
}

PlkStatus CFakePellorKit::PlkGetVariant(std::int32_t* variantOut, std::int32_t, std::int32_t, std::int32_t,
                                        char* commonFolder)
{
    if (logEnabled)
        Log("PlkGetVariant " + std::string(commonFolder));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkGetVariant@20", scripted);
    if (status.code == 0)
        *variantOut = variant;
    return status;
}

PlkStatus CFakePellorKit::PlkGetErrorText(const PlkStatus* status, std::int32_t, char** text, std::int32_t size)
{
    if (logEnabled)
        Log("PlkGetErrorText " + std::to_string(status->code));
    auto it = errorTexts.find(status->code);
    const std::string message = it == errorTexts.end() ? std::string() : it->second;
    const std::size_t length = std::min(message.size(), static_cast<std::size_t>(size));
    std::memcpy(*text, message.data(), length);
    (*text)[length] = '\0';
    return PlkStatus();
}

PlkHandle CFakePellorKit::PlkCreateData(std::int32_t tableId)
{
    ++m_calls["_PlkCreateData@4"];
    Cursor& cursor = m_cursors.emplace_back();
    cursor.number = static_cast<int>(m_cursors.size());
    cursor.table = tableId;
    m_live.insert(&cursor);
    if (logEnabled)
        Log("PlkCreateData " + std::to_string(tableId) + " #" + std::to_string(cursor.number));
    return &cursor;
}

PlkStatus CFakePellorKit::PlkDeleteStruct(PlkHandle data)
{
    if (logEnabled)
        Log("PlkDeleteStruct " + HandleText(data));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkDeleteStruct@4", scripted);
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    m_live.erase(cursor);
    return status;
}

PlkStatus CFakePellorKit::PlkFirst(PlkHandle data)
{
    if (logEnabled)
        Log("PlkFirst " + HandleText(data));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkFirst@4", scripted);
    if (scripted)
        return status;
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    if (OrderSize(*cursor) == 0) {
        cursor->position = -1;
        return Status(PLK_NO_RECORD);
    }
    cursor->position = 0;
    return status;
}

PlkStatus CFakePellorKit::PlkNext(PlkHandle data)
{
    if (logEnabled)
        Log("PlkNext " + HandleText(data));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkNext@4", scripted);
    if (scripted)
        return status;
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    if (cursor->position < 0)
        return Status(OrderSize(*cursor) == 0 ? std::int32_t{PLK_NO_RECORD} : std::int32_t{FAKE_PLK_NO_CURRENT});
    if (static_cast<std::size_t>(cursor->position) + 1 >= OrderSize(*cursor)) {
        cursor->position = static_cast<long>(OrderSize(*cursor));
        return Status(PLK_NO_RECORD);
    }
    ++cursor->position;
    return status;
}

PlkStatus CFakePellorKit::PlkFind(PlkHandle data)
{
    if (logEnabled)
        Log("PlkFind " + HandleText(data));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkFind@4", scripted);
    if (scripted)
        return status;
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    if (cursor->findField < 0)
        return Status(FAKE_PLK_NO_FIELD);
    std::deque<FakePlkRecord>& records = m_tables[cursor->table];
    auto keyAt = [&](std::size_t position) {
        const FakePlkRecord& record = records[RecordAt(*cursor, position)];
        auto field = record.fields.find(cursor->findField);
        return field != record.fields.end() && field->second.kind == FakePlkValue::Double ? field->second.number
                                                                                          : -1e300;
    };
    const std::size_t size = OrderSize(*cursor);
    std::size_t position = size;
    if (cursor->keyField == cursor->findField) {
        // The index: the first key not below the value.
        std::size_t lo = 0, hi = size;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (keyAt(mid) < cursor->findValue)
                lo = mid + 1;
            else
                hi = mid;
        }
        position = lo;
    } else {
        // Not the sort order's key: the first record of the order with a key not below.
        for (std::size_t i = 0; i < size; ++i)
            if (!(keyAt(i) < cursor->findValue)) {
                position = i;
                break;
            }
    }
    if (position >= size) {
        cursor->position = static_cast<long>(size);
        return Status(PLK_NOT_FOUND);
    }
    cursor->position = static_cast<long>(position);
    if (keyAt(position) == cursor->findValue || findLandsOnGreater)
        return status;
    return Status(PLK_NOT_FOUND);
}

PlkStatus CFakePellorKit::PlkAdd(PlkHandle data)
{
    if (logEnabled)
        Log("PlkAdd " + HandleText(data));
    return Find(data) ? PlkStatus() : Status(FAKE_PLK_BAD_HANDLE);
}

PlkStatus CFakePellorKit::PlkUpdate(PlkHandle data)
{
    if (logEnabled)
        Log("PlkUpdate " + HandleText(data));
    return Find(data) ? PlkStatus() : Status(FAKE_PLK_BAD_HANDLE);
}

PlkStatus CFakePellorKit::PlkDelete(PlkHandle data)
{
    if (logEnabled)
        Log("PlkDelete " + HandleText(data));
    return Find(data) ? PlkStatus() : Status(FAKE_PLK_BAD_HANDLE);
}

PlkStatus CFakePellorKit::PlkSetSortOrder(PlkHandle data, std::int32_t sortOrder)
{
    if (logEnabled)
        Log("PlkSetSortOrder " + HandleText(data) + " " + std::to_string(sortOrder));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkSetSortOrder@8", scripted);
    if (scripted)
        return status;
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    auto it = sortKeys.find(sortOrder);
    cursor->keyField = it == sortKeys.end() ? -1 : it->second;
    cursor->position = -1;
    return status;
}

PlkStatus CFakePellorKit::Field(PlkHandle data, std::int32_t field, FakePlkValue::Kind kind, const FakePlkValue*& value)
{
    value = nullptr;
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    FakePlkRecord* record = Current(*cursor);
    if (!record)
        return Status(FAKE_PLK_NO_CURRENT);
    auto it = record->fields.find(field);
    if (it == record->fields.end())
        return Status(FAKE_PLK_NO_FIELD);
    if (it->second.kind != kind)
        return Status(FAKE_PLK_WRONG_KIND);
    value = &it->second;
    return PlkStatus();
}

PlkStatus CFakePellorKit::PlkGetStr(PlkHandle data, std::int32_t field, char** text, std::int32_t size)
{
    if (logEnabled)
        Log("PlkGetStr " + HandleText(data) + " " + std::to_string(field) + " " + std::to_string(size));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkGetStr@16", scripted);
    if (scripted)
        return status;
    const FakePlkValue* value = nullptr;
    status = Field(data, field, FakePlkValue::Text, value);
    if (!value || size <= 0)
        return status;
    // As a kit does: as much as fits, the zero only when there is room for it.
    const std::size_t length = std::min(value->text.size(), static_cast<std::size_t>(size));
    std::memcpy(*text, value->text.data(), length);
    if (length < static_cast<std::size_t>(size))
        (*text)[length] = '\0';
    return status;
}

PlkStatus CFakePellorKit::PlkGetBool(PlkHandle data, std::int32_t field, std::int32_t* out)
{
    if (logEnabled)
        Log("PlkGetBool " + HandleText(data) + " " + std::to_string(field));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkGetBool@12", scripted);
    if (scripted)
        return status;
    const FakePlkValue* value = nullptr;
    status = Field(data, field, FakePlkValue::Flag, value);
    if (value)
        *out = value->integer;
    return status;
}

PlkStatus CFakePellorKit::PlkGetDouble(PlkHandle data, std::int32_t field, double* out)
{
    if (logEnabled)
        Log("PlkGetDouble " + HandleText(data) + " " + std::to_string(field));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkGetDouble@12", scripted);
    if (scripted)
        return status;
    const FakePlkValue* value = nullptr;
    status = Field(data, field, FakePlkValue::Double, value);
    if (value)
        *out = value->number;
    return status;
}

PlkStatus CFakePellorKit::PlkGetDate(PlkHandle data, std::int32_t field, std::int32_t* dayNumber)
{
    if (logEnabled)
        Log("PlkGetDate " + HandleText(data) + " " + std::to_string(field));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkGetDate@12", scripted);
    if (scripted)
        return status;
    const FakePlkValue* value = nullptr;
    status = Field(data, field, FakePlkValue::Day, value);
    if (value)
        *dayNumber = value->integer;
    return status;
}

PlkStatus CFakePellorKit::PlkGetLength(PlkHandle data, std::int32_t field, std::int32_t* length)
{
    if (logEnabled)
        Log("PlkGetLength " + HandleText(data) + " " + std::to_string(field));
    const FakePlkValue* value = nullptr;
    PlkStatus status = Field(data, field, FakePlkValue::Text, value);
    if (value)
        *length = static_cast<std::int32_t>(value->text.size());
    return status;
}

PlkStatus CFakePellorKit::PlkSetStr(PlkHandle data, std::int32_t field, const char* text)
{
    if (logEnabled)
        Log("PlkSetStr " + HandleText(data) + " " + std::to_string(field) + " " + text);
    return Find(data) ? PlkStatus() : Status(FAKE_PLK_BAD_HANDLE);
}

PlkStatus CFakePellorKit::PlkSetBool(PlkHandle data, std::int32_t field, std::int32_t value)
{
    if (logEnabled)
        Log("PlkSetBool " + HandleText(data) + " " + std::to_string(field) + " " + std::to_string(value));
    return Find(data) ? PlkStatus() : Status(FAKE_PLK_BAD_HANDLE);
}

PlkStatus CFakePellorKit::PlkSetDate(PlkHandle data, std::int32_t field, std::int32_t dayNumber)
{
    if (logEnabled)
        Log("PlkSetDate " + HandleText(data) + " " + std::to_string(field) + " " + std::to_string(dayNumber));
    return Find(data) ? PlkStatus() : Status(FAKE_PLK_BAD_HANDLE);
}

PlkStatus CFakePellorKit::PlkSetDouble(PlkHandle data, std::int32_t field, double value)
{
    if (logEnabled)
        Log("PlkSetDouble " + HandleText(data) + " " + std::to_string(field) + " " + std::to_string(value));
    bool scripted = false;
    PlkStatus status = Scripted("_PlkSetDouble@16", scripted);
    if (scripted)
        return status;
    Cursor* cursor = Find(data);
    if (!cursor)
        return Status(FAKE_PLK_BAD_HANDLE);
    cursor->findField = field;
    cursor->findValue = value;
    return status;
}

PlkStatus CFakePellorKit::PlkGetData(PlkHandle data, std::int32_t field, std::int32_t index, PlkHandle* sub)
{
    if (logEnabled)
        Log("PlkGetData " + HandleText(data) + " " + std::to_string(field) + " " + std::to_string(index));
    *sub = nullptr;
    Cursor* cursor = Find(data);
    if (!cursor || field != kPlkSubRecordField)
        return Status(FAKE_PLK_BAD_HANDLE);
    FakePlkRecord* record = Current(*cursor);
    if (!record || index < 0 || static_cast<std::size_t>(index) >= record->sub.size())
        return Status(FAKE_PLK_NO_CURRENT);
    Cursor& subCursor = m_cursors.emplace_back();
    subCursor.number = static_cast<int>(m_cursors.size());
    subCursor.table = cursor->table;
    subCursor.subRecord = &record->sub[static_cast<std::size_t>(index)];
    m_live.insert(&subCursor);
    *sub = &subCursor;
    return PlkStatus();
}

PlkStatus CFakePellorKit::PlkGetSie(std::int32_t sieType, std::int32_t yearId, char* fileName, char* folder)
{
    if (logEnabled)
        Log("PlkGetSie " + std::to_string(sieType) + " " + std::to_string(yearId) + " " + fileName + " " + folder);
    bool scripted = false;
    PlkStatus status = Scripted("_PlkGetSie@16", scripted);
    if (scripted)
        return status;
    const CString path = CombinePath(CString(folder), fileName);
    std::string text = "#FLAGGA 0\r\n#SIETYP " + std::to_string(sieType) + "\r\n#RAR " +
                       std::string(1, static_cast<char>(yearId)) + "\r\n";
    if (!WriteFakeFile(path, text))
        return Status(FAKE_PLK_BAD_HANDLE);
    return status;
}

// ---- Loader, location, installation ---------------------------------------------------------

CFakePellorKitLoader::CFakePellorKitLoader() { SetPellorKitLoader(this); }

CFakePellorKitLoader::~CFakePellorKitLoader() { SetPellorKitLoader(nullptr); }

std::shared_ptr<IPellorKit> CFakePellorKitLoader::Load(const CString& path)
{
    paths.emplace_back(path.GetString());
    if (fail)
        return nullptr;
    return kit;
}

CFakePellorKitLocation::CFakePellorKitLocation() { SetPellorKitLocation(this); }

CFakePellorKitLocation::~CFakePellorKitLocation() { SetPellorKitLocation(nullptr); }

CString CFakePellorKitLocation::GetPlkDllFolder()
{
    ++questions;
    return plkDll;
}

CString CFakePellorKitLocation::GetProgramFolder()
{
    ++questions;
    return programFolder;
}

CString CFakePellorKitLocation::GetCommonFilesFolder()
{
    ++questions;
    return commonFiles;
}

bool WriteFakeFile(const CString& path, const std::string& content)
{
    CreateFolderPath(GetFolderOfPath(path));
    std::ofstream out(AnsiToUtf8(path.view()), std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out.flush());
}

CFakePellorInstallation::CFakePellorInstallation(const CString& folder, bool withInfoFile) : kitFolder(folder)
{
    WriteFakeFile(CombinePath(folder, "plk.dll"));
    if (withInfoFile)
        WriteFakeFile(CombinePath(folder, "pelr_info.ini"), "[Info]\r\n");
}
