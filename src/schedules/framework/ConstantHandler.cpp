/*
 * Loads yearly rates from a text file and answers lookups by id and year. A query on a table
 * without entries builds the path, opens the file and sorts its lines into texts, usable entries
 * and lines for later years. Each load from a path replaces what was held before. The closing data
 * reaches the program-wide table through an installed callback.
 */
#include "schedules/framework/ConstantHandler.h"

#include "data/BokfData.h"
#include "data/ConstantRates.h"
#include "schedules/framework/NamedConstants.h"
#include "schedules/framework/ScheduleContext.h"
#include "system/AppSupport.h"
#include "system/SieFile.h"
#include "system/Version.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFileName = "procent.mal";

bool IsFolder(const CString& path)
{
    struct stat st {};
    return !path.IsEmpty() && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The year of the version text's first four characters; 0 when they are not four digits.
int VersionYear(const CString& version)
{
    const std::string text(static_cast<const char*>(version));
    if (text.size() < 4)
        return 0;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        year = year * 10 + (text[i] - '0');
    }
    return year;
}

double RateFromTable(int id, int year)
{
    return GetConstantTable().GetConstant(id, year);
}

} // namespace

CString BuildConstantsFilePath(bool rateFolder)
{
    if (!rateFolder) {
        const CBokfData& data = GetBokfData();
        if (data.GetClosingFolder().IsEmpty())
            return CString();
        return data.BuildBinFolderPath(kFileName);
    }
    CString folder;
    if (CAppSupport* app = GetAppSupport())
        folder = app->GetProfileString(app->profileSection, "ProcentSatsPath", "");
    // A setting that is missing or names no existing folder falls back to the template folder.
    // Only the folder is tested here; whether the file exists shows when it is opened.
    if (!IsFolder(folder))
        folder = GetTemplateFolder();
    if (folder.IsEmpty())
        return CString();
    CString path = folder;
    if (path.Right(1) != "/")
        path += "/";
    path += kFileName;
    return path;
}

void CConstantHandler::EnsureLoaded()
{
    // Only entries count as loaded: a file that gave just texts or later-year lines is read again
    // on the next query.
    if (m_entries.empty())
        LoadConstants();
}

double CConstantHandler::GetConstant(int id, int year)
{
    EnsureLoaded();
    for (const ConstantEntry& entry : m_entries)
        if (entry.id == id && entry.year == year)
            return entry.value;
    // A caller cannot tell a missing entry from one whose stored value is zero.
    return 0.0;
}

int CConstantHandler::GetMinYear()
{
    return YearBound(false);
}

int CConstantHandler::GetMaxYear()
{
    return YearBound(true);
}

int CConstantHandler::YearBound(bool largest)
{
    EnsureLoaded();
    if (m_entries.empty())
        return 0;
    // Starts from a real entry, because a start at 0 would always win the search for the smallest
    // year.
    int year = m_entries.front().year;
    for (const ConstantEntry& entry : m_entries)
        year = largest ? std::max(year, entry.year) : std::min(year, entry.year);
    return year;
}

CString CConstantHandler::GetText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_texts.size()))
        return CString();
    return m_texts[static_cast<size_t>(index)];
}

void CConstantHandler::Clear()
{
    m_entries.clear();
    m_texts.clear();
    m_laterYears.clear();
}

void CConstantHandler::LoadConstants()
{
    const CString path = BuildConstantsFilePath(m_rateFolder);
    // Without a path the earlier contents stay, since clearing happens only in LoadConstantsFrom.
    if (path.IsEmpty())
        return;
    LoadConstantsFrom(path);
}

void CConstantHandler::LoadConstantsFrom(const CString& path)
{
    const int versionYear = VersionYear(m_versionText.IsEmpty() ? GetOwnVersionString("FileVersion") : m_versionText);
    // A version year outside 2000 to 2038 turns the limit off, so a text such as "1.02", which
    // yields 0, lets every year load.
    const bool limitYears = versionYear >= 2000 && versionYear <= 2038;
    // Cleared before the open, so a file that cannot be read leaves an empty table rather than old
    // rates.
    Clear();

    CSieFile file(true);
    if (!file.OpenRead(path))
        return;
    CString line;
    while (file.ReadLine(line)) {
        const CString first = CSieFile::GetField(line, 0);
        if (first.IsEmpty())
            continue;
        // Drops the keyword's leading character without checking which one it is.
        const CString keyword = first.Mid(1);
        if (CompareNoCaseSv(keyword, "TEXT") == 0) {
            m_texts.push_back(CSieFile::GetField(line, 1));
            continue;
        }
        const int id = FindConstantId(keyword);
        if (id < 0)
            continue;
        ConstantEntry entry;
        entry.id = id;
        entry.year = static_cast<int>(CSieFile::GetLongField(line, 1).GetValue());
        const CString valueText = CSieFile::GetField(line, 2);
        CNum6 value;
        // The scaled integer holds millionths: "0.25" becomes 250000 and is stored as 0.25. An
        // empty or unparsable value keeps the default 0.0, and the entry is still recorded.
        if (!valueText.IsEmpty() && value.ParseText(valueText, '.', NUMCHAR_SETTING) && !value.IsError())
            entry.value = static_cast<double>(value.GetScaled()) / 1000000.0;
        // With version year 2024, a 2024 line becomes an entry, while a 2025 line is kept as raw
        // text and stays invisible to lookups and year bounds.
        if (!limitYears || versionYear >= entry.year)
            m_entries.push_back(entry);
        else
            m_laterYears.push_back({id, line});
    }
}

CString CConstantHandler::GetConstantKeyword(int id)
{
    return NamedConstantName(id);
}

int CConstantHandler::FindConstantId(const char* keyword)
{
    return NamedConstantNumber(keyword);
}

CConstantHandler& GetConstantTable()
{
    return GetScheduleContext().constants;
}

void InstallConstantRateSource()
{
    // The callback fetches the table on each call, so the first rate asked for may trigger the
    // load.
    SetConstantRateSource(&RateFromTable);
}
