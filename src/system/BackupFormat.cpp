/*
 * Turns values into the bytes and texts a backup container stores, and such texts back into
 * values. The record object gathers the fields of one record in its buffer, multi-byte numbers
 * with the low byte first; the rest is functions without state of their own. Time texts leave
 * through one formatter and come back by fixed columns, file times being local both ways. Module
 * names can carry a key and a value split by TABs. The name functions look at the text alone and
 * do not touch the disk.
 */
#include "system/BackupFormat.h"

#include "values/StrUtil.h"

#include <cstdio>
#include <cstring>

// ---- Record bytes --------------------------------------------------------------------------------

void CPBackupRecord::U16(uint16_t value)
{
    // Low byte first: the module tag 0x4D48 goes out as 0x48, 0x4D, which are the letters "HM" in
    // reading order.
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void CPBackupRecord::U32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CPBackupRecord::U64(uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CPBackupRecord::Counted(const CString& text)
{
    // The count includes the NUL: "AB" is stored as 3 and three bytes, an empty text as 1 and a
    // lone NUL.
    U32(static_cast<uint32_t>(text.GetLength()) + 1);
    Bytes(text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
}

void CPBackupRecord::Bytes(const void* data, size_t count)
{
    const auto* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

// ---- Time texts ----------------------------------------------------------------------------------

namespace {

CString TimeText(int year, int month, int day, int hour, int minute, int second)
{
    char text[64];
    // The precision pads digits but not the sign, so -1 prints as "-01". The marker is therefore 1
    // + 2 + 2 + 3 + 3 + 3 = 14 characters, as wide as a real time.
    const int n = std::snprintf(text, sizeof text, "%d%.2d%.2d%.2d%.2d%.2d", year, month, day, hour,
                                minute, second);
    // The field is 14 characters wide; a year the format cannot hold gets the marker of an
    // unknown time rather than spilling over the next field.
    if (n != 14)
        std::snprintf(text, sizeof text, "%d%.2d%.2d%.2d%.2d%.2d", 0, 0, 0, -1, -1, -1);
    return CString(text);
}

// Digits at text[0..count), or -1.
int Digits(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

CString FormatBackupFileTime(const FILETIME& time)
{
    int y = 0, mo = 0, d = 0, h = -1, mi = -1, s = -1;
    if (!FileTimeToLocalFields(time, y, mo, d, h, mi, s)) {
        y = mo = d = 0;
        h = mi = s = -1;
    }
    return TimeText(y, mo, d, h, mi, s);
}

CString FormatBackupStamp(const CPDate& date, const CPTime& time)
{
    return TimeText(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(),
                    time.GetSecond());
}

FILETIME ParseBackupFileTime(const char* text)
{
    CPDate date;
    // The caller supplies at least 14 readable characters; nothing here looks for an end of the
    // text.
    const int year = Digits(text, 4), month = Digits(text + 4, 2), day = Digits(text + 6, 2);
    // Date and time fall back independently: a bad month with a good "101500" gives today at
    // 10:15:00. The marker of an unknown time has year 0 and a "-" in its hour, so it comes back
    // as today at midnight.
    if (year < 1900 || !date.SetDate(year, month, day, -1))
        date = CPDate::CPDateToday();
    int hour = Digits(text + 8, 2), minute = Digits(text + 10, 2), second = Digits(text + 12, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        hour = minute = second = 0;
    FILETIME ft;
    if (!LocalFieldsToFileTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, second, ft)) {
        const CPDate today = CPDate::CPDateToday();
        LocalFieldsToFileTime(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0, ft);
    }
    return ft;
}

// ---- Info entries --------------------------------------------------------------------------------

bool IsBackupInfoName(const char* moduleName)
{
    const size_t n = std::strlen(kBackupInfoMark);
    // The character after the mark decides: a longer word that merely begins with the mark is an
    // ordinary module name.
    return moduleName && std::strncmp(moduleName, kBackupInfoMark, n) == 0 &&
           (moduleName[n] == '\t' || moduleName[n] == '\0');
}

CString MakeBackupInfoName(const CString& key, const CString& value)
{
    return CString(kBackupInfoMark) + "\t" + key + "\t" + value;
}

CString GetBackupInfoKey(const CString& moduleName)
{
    const int first = moduleName.Find('\t');
    if (first < 0)
        return CString();
    const int second = moduleName.Find('\t', first + 1);
    return second < 0 ? moduleName.Mid(first + 1) : moduleName.Mid(first + 1, second - first - 1);
}

CString GetBackupInfoValue(const CString& moduleName)
{
    const int first = moduleName.Find('\t');
    const int second = first < 0 ? -1 : moduleName.Find('\t', first + 1);
    return second < 0 ? moduleName : moduleName.Mid(second + 1);
}

// ---- Names ---------------------------------------------------------------------------------------

bool IsBackupTempName(const char* name)
{
    const CString text(name);
    return text.GetLength() >= kBackupTempMarkLength &&
           CompareNoCaseSv(text.Right(kBackupTempMarkLength), kBackupTempMark) == 0;
}

CString FinalNameOfBackupTemp(const CString& name)
{
    // The end goes first, then the start: "~PBTMP~a.txt~PBTMP~" becomes "a.txt". A name made of
    // marks alone becomes empty, which the final renaming has to expect.
    CString final = name;
    if (IsBackupTempName(final))
        final = final.Left(final.GetLength() - kBackupTempMarkLength);
    if (final.GetLength() >= kBackupTempMarkLength &&
        CompareNoCaseSv(final.Left(kBackupTempMarkLength), kBackupTempMark) == 0)
        final = final.Mid(kBackupTempMarkLength);
    return final;
}

CString StoredNameToPath(const CString& stored, bool windowsForm)
{
    CString path = stored;
    if (windowsForm)
        path.Replace('/', '\\');
    else
        path.Replace('\\', '/');
    return path;
}

CString PathToStoredName(const CString& relative)
{
    CString stored = relative;
    stored.Replace('/', '\\');
    return stored;
}

bool IsSafeStoredName(const CString& name)
{
    if (name.IsEmpty() || name[0] == '\\' || name[0] == '/' || name.Find(':') >= 0)
        return false;
    CString rest = name;
    rest.Replace('/', '\\');
    // The last part must name a file: "." names the folder itself, which no file can replace.
    if (rest[rest.GetLength() - 1] == '\\' || rest == "." || rest.Right(2) == "\\.")
        return false;
    // Whole parts are compared, so "a..b" passes while "a\..\b" is refused.
    int start = 0;
    while (start <= rest.GetLength()) {
        int end = rest.Find('\\', start);
        if (end < 0)
            end = rest.GetLength();
        if (rest.Mid(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool IsReservedVolumePrefix(const CString& prefix)
{
    const int n = static_cast<int>(std::strlen(kDefaultVolumePrefix));
    // The length test keeps out the bare prefix, for which the digit loop would find nothing to
    // object to.
    if (prefix.GetLength() <= n || CompareNoCaseSv(prefix.Left(n), kDefaultVolumePrefix) != 0)
        return false;
    for (int i = n; i < prefix.GetLength(); ++i)
        if (prefix[i] < '0' || prefix[i] > '9')
            return false;
    return true;
}

CString FormatBackupContentHash(uint64_t value)
{
    // Sixteen digits and the NUL. The zero padding gives every value the same width, so two hashes
    // can be compared as texts.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return CString(text);
}
