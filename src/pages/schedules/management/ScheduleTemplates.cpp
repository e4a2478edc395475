// The schedule templates of bilagor.mal.

#include "pages/schedules/management/ScheduleTemplates.h"

#include "platform/gui/SystemInfo.h"
#include "system/SieFile.h"

#include <cstdlib>
#include <cstring>

namespace {

// Leading decimal digits as an unsigned value; 0 when there are none (no wrap-around).
uint32_t DecimalValue(const char* text)
{
    uint64_t value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        // The check runs after each digit, so the 64-bit value never gets far past the limit and
        // cannot itself overflow. The text "4294967296" gives 4294967295.
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

// Splits ranges at the commas and adds one range per part: "1000-1099,1510" becomes 1000 to 1099
// and 1510 to 1510. The loop adds a part before it tests for the end, so an empty text still gives
// one range, 0 to 0.
void CStandardListObject::Set(int level, const CString& name, const CString& code, const CString& ranges)
{
    m_level = level;
    m_name = name;
    m_code = code;
    m_ranges.clear();
    const char* p = ranges;
    for (;;) {
        const char* end = std::strchr(p, ',');
        const std::string part(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
        AccountRange range;
        const size_t dash = part.find('-');
        range.from = DecimalValue(part.substr(0, dash).c_str());
        // A part without a dash, or with nothing after it, is a single number: "3000-" gives 3000
        // to 3000.
        range.to = dash == std::string::npos || dash + 1 >= part.size() ? range.from
                                                                         : DecimalValue(part.c_str() + dash + 1);
        m_ranges.push_back(range);
        if (!end)
            break;
        p = end + 1;
    }
}

bool CStandardListObject::ContainsAccount(const char* account) const
{
    // A null account and one without leading digits both count as 0, so they match just a range
    // that starts at 0.
    const uint32_t n = DecimalValue(account ? account : "");
    for (const AccountRange& range : m_ranges)
        if (range.from <= n && n <= range.to)
            return true;
    return false;
}

namespace {

void FillTemplateList(CSieFile& file, std::vector<std::unique_ptr<CStandardListObject>>& list)
{
    CString line;
    while (file.ReadLine(line)) {
        if (CSieFile::KeywordIndex(line, "TREE_DOC") != 0)
            continue;
        const CString ranges = CSieFile::GetField(line, 4);
        // Passing an empty text on to Set would give the template a range that holds account 0.
        if (ranges.IsEmpty())
            continue;
        auto entry = std::make_unique<CStandardListObject>();
        entry->Set(static_cast<int>(CSieFile::GetLongField(line, 1).GetValue()), CSieFile::GetField(line, 2),
                   CSieFile::GetField(line, 3), ranges);
        list.push_back(std::move(entry));
    }
}

} // namespace

void ParseScheduleTemplateList(std::vector<std::unique_ptr<CStandardListObject>>& list, std::string text)
{
    list.clear();
    CSieFile file(true);
    file.OpenBytes(std::move(text));
    FillTemplateList(file, list);
}

bool LoadScheduleTemplateList(std::vector<std::unique_ptr<CStandardListObject>>& list, const char* path)
{
    CWaitCursor wait;
    // Emptied before the file is opened, so that a failed load leaves no templates of an earlier
    // one.
    list.clear();
    CSieFile file(true);
    if (!file.OpenRead(path))
        return false;
    FillTemplateList(file, list);
    return true;
}

CString MakeIndent(int n)
{
    CString indent;
    // MakeIndent(2) gives six characters. The blank after A0 also ends the hexadecimal escape.
    for (int i = 0; i < n; ++i)
        indent += "\xA0  ";
    return indent;
}
