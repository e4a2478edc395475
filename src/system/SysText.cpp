/*
 * Answers locale queries from the C library locale that the environment names, with built-in
 * Swedish tables as the fallback when that locale cannot be opened or is only the plain C one. Day
 * and month names are the items taken from the environment; formats, separators and the currency
 * come from the tables in either case. The other functions are small independent helpers, and no
 * state is kept between calls.
 */
#include "system/SysText.h"

#include "platform/os/SpecialFolders.h"
#include "platform/text/CodePage.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

const char* const kSwedishDays[] = {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"};
const char* const kSwedishDaysShort[] = {"mån", "tis", "ons", "tor", "fre", "lör", "sön"};
const char* const kSwedishMonths[] = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                                      "juli",    "augusti",  "september", "oktober", "november", "december"};
const char* const kSwedishMonthsShort[] = {"jan", "feb", "mar", "apr", "maj", "jun",
                                           "jul", "aug", "sep", "okt", "nov", "dec"};

// The item's text in the Swedish defaults (cp1252 literals).
CString SwedishItem(uint32_t item)
{
    // The lower bound is tested before the subtraction, which is unsigned and would wrap below it.
    // Item 0x33 falls in the short day range from 0x31, so its index is 2 and the answer "ons".
    if (item >= LOCALE_SDAYNAME1 && item < LOCALE_SDAYNAME1 + 7)
        return kSwedishDays[item - LOCALE_SDAYNAME1];
    if (item >= LOCALE_SABBREVDAYNAME1 && item < LOCALE_SABBREVDAYNAME1 + 7)
        return kSwedishDaysShort[item - LOCALE_SABBREVDAYNAME1];
    if (item >= LOCALE_SMONTHNAME1 && item < LOCALE_SMONTHNAME1 + 12)
        return kSwedishMonths[item - LOCALE_SMONTHNAME1];
    if (item >= LOCALE_SABBREVMONTHNAME1 && item < LOCALE_SABBREVMONTHNAME1 + 12)
        return kSwedishMonthsShort[item - LOCALE_SABBREVMONTHNAME1];
    switch (item) {
    case LOCALE_SDECIMAL: return ",";
    case LOCALE_STHOUSAND: return "\xA0";
    case LOCALE_SDATE: return "-";
    case LOCALE_STIME: return ":";
    case LOCALE_SSHORTDATE: return "yyyy-MM-dd";
    case LOCALE_SLONGDATE: return "'den 'd MMMM yyyy";
    case LOCALE_SCURRENCY: return "kr";
    default: return CString();
    }
}

// The "C." prefix catches forms such as "C.UTF-8". A null name counts too, which is what remains
// where _NL_LOCALE_NAME is not defined.
bool IsUnconfigured(const char* name)
{
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

} // namespace

int GetModuleFileNameString(CString& out, void* module)
{
    out = module ? CString() : GetProgramFilePath();
    return out.GetLength();
}

CString GetUserNameString() { return GetLogonUserName(); }

CString GetLocaleString(uint32_t item)
{
    // Amounts are the program's own: their separators never follow the process locale.
    if (item == LOCALE_SDECIMAL || item == LOCALE_STHOUSAND)
        return SwedishItem(item);
    // A separate locale object leaves the process locale untouched. The result is null when the
    // environment names a locale that is not installed.
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!loc)
        return SwedishItem(item);
    const char* name = nullptr;
#ifdef _NL_LOCALE_NAME
    name = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), loc);
#endif
    if (IsUnconfigured(name)) {
        freelocale(loc);
        return SwedishItem(item);
    }
    // Stays -1 for an item that is no day or month name. Monday has offset 0 and gives DAY_1 + 1;
    // Sunday has offset 6, and 7 % 7 brings it back to DAY_1.
    nl_item which = -1;
    // Windows counts the week from Monday, the C library from Sunday.
    if (item >= LOCALE_SDAYNAME1 && item < LOCALE_SDAYNAME1 + 7)
        which = DAY_1 + static_cast<int>((item - LOCALE_SDAYNAME1 + 1) % 7);
    else if (item >= LOCALE_SABBREVDAYNAME1 && item < LOCALE_SABBREVDAYNAME1 + 7)
        which = ABDAY_1 + static_cast<int>((item - LOCALE_SABBREVDAYNAME1 + 1) % 7);
    else if (item >= LOCALE_SMONTHNAME1 && item < LOCALE_SMONTHNAME1 + 12)
        which = MON_1 + static_cast<int>(item - LOCALE_SMONTHNAME1);
    else if (item >= LOCALE_SABBREVMONTHNAME1 && item < LOCALE_SABBREVMONTHNAME1 + 12)
        which = ABMON_1 + static_cast<int>(item - LOCALE_SABBREVMONTHNAME1);
    CString result;
    if (which != static_cast<nl_item>(-1)) {
        const char* text = nl_langinfo_l(which, loc);
        // The text belongs to loc, so it is converted before freelocale.
        result = Utf8ToAnsi(text ? text : "");
    } else {
        result = SwedishItem(item);
    }
    freelocale(loc);
    return result;
}

long ParseGroupedLong(const char* text)
{
    if (!text)
        return 0;
    const char sep = GetThousandsSeparator();
    // The cut comes before the separators are removed, so they count towards the 51 characters.
    CString digits(text, static_cast<int>(std::min<size_t>(std::strlen(text), 51)));
    if (sep)
        digits.Remove(sep);
    return std::atol(digits);
}

// A null on either side gives 0, the same answer as for equal texts.
int CompareStringRefs(const CString* a, const CString* b)
{
    if (!a || !b)
        return 0;
    return CompareNoCaseSv(*a, *b);
}

// Gives -1 for a type without a default width, for example 3, 15 or 18.
int ColumnWidthForType(int typeCode)
{
    switch (typeCode) {
    case 2:
    case 4: return 14;
    case 6: return 10;
    case 7: return 8;
    case 16:
    case 17: return 13;
    case 19: return 23;
    default: return typeCode >= 8 && typeCode <= 14 ? 23 : -1;
    }
}
