/*
 * Stores and restores one action as a plain run of values without names or tags, so Write and Read
 * must take the fields in the same order. Read also accepts the shorter records of older format
 * versions: the sort order is there from version 131 and last year's two texts from version 108.
 * Records before 131 end in RenumberOld, which makes up the missing sort order from the number.
 */
#include "company/actions/AtgardPost.h"

#include "data/ClosingFileValues.h"
#include "data/KontoBuf.h"
#include "system/CacheFile.h"

#include <cstdint>

namespace {

int ClampToInt(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}

void WriteNumber(CPCacheFile& file, const CDInt& value)
{
    // The cast keeps the bit pattern: -1 is written as 0xFFFFFFFF and ReadNumber turns it back
    // into -1.
    file.WriteInt(static_cast<uint32_t>(value.GetValue()));
}

void ReadNumber(CPCacheFile& file, CDInt& value)
{
    value.SetValue(static_cast<int>(file.ReadInt()));
}

void ReadText(CPCacheFile& file, CDString& value)
{
    value = file.ReadString();
}

} // namespace

CAtgardPost::CAtgardPost() = default;

void CAtgardPost::Write(CPCacheFile& file) const
{
    WriteNumber(file, Nr);
    WriteNumber(file, SortOrder);
    file.WriteString(Kontroll);
    WriteNumber(file, Kod);
    WriteNumber(file, RadNr);
    file.WriteString(User);
    WriteNumber(file, Klar);
    WriteDateText(file, Datum);
    file.WriteString(Signatur);
    file.WriteString(Kommentar);
    file.WriteString(Hanvisning);
    file.WriteString(KommentarFgAr);
    file.WriteString(HanvisningFgAr);
    WriteNumber(file, FromPrevYear);
}

bool CAtgardPost::Read(CPCacheFile& file, int version, int threshold)
{
    ReadNumber(file, Nr);
    // Reading a sort order that an older record lacks would shift every field after it.
    if (version >= 131)
        ReadNumber(file, SortOrder);
    ReadText(file, Kontroll);
    ReadNumber(file, Kod);
    ReadNumber(file, RadNr);
    ReadText(file, User);
    ReadNumber(file, Klar);
    // An empty text leaves the post without date, as a new post has it.
    const CString date = file.ReadString();
    if (date.IsEmpty())
        Datum.SetBlank();
    else
        Datum.SetFromText(date);
    ReadText(file, Signatur);
    ReadText(file, Kommentar);
    ReadText(file, Hanvisning);
    if (version >= 108)
    {
        ReadText(file, KommentarFgAr);
        ReadText(file, HanvisningFgAr);
    }
    ReadNumber(file, FromPrevYear);
    if (version < 131)
        RenumberOld(threshold);
    // Asked once, after all fields: on false the post is already partly overwritten and not
    // usable.
    return file.IsOk();
}

void CAtgardPost::RenumberOld(int threshold)
{
    // In 64 bits: a number near the top of its range stays at the top.
    const int64_t nr = Nr.GetValue();
    // With threshold 57, number 12 stays and sorts at 1200, while 60 becomes 10060 and sorts at
    // 10600. Run it once per post, as a second pass would move 10060 to 20060.
    if (nr < threshold)
        SortOrder.SetValue(ClampToInt(nr * 100));
    else
    {
        SortOrder.SetValue(ClampToInt(nr * 10 + kFirstUserActionNumber));
        Nr.SetValue(ClampToInt(nr + kFirstUserActionNumber));
    }
}

void CAtgardPost::CopyFrom(const CAtgardPost& other)
{
    // The class has no copy constructor, so a new field must be added here by hand, as in Write
    // and Read.
    Nr = other.Nr;
    Kontroll = other.Kontroll;
    Kod = other.Kod;
    SortOrder = other.SortOrder;
    RadNr = other.RadNr;
    User = other.User;
    Klar = other.Klar;
    Datum = other.Datum;
    Signatur = other.Signatur;
    Kommentar = other.Kommentar;
    Hanvisning = other.Hanvisning;
    KommentarFgAr = other.KommentarFgAr;
    HanvisningFgAr = other.HanvisningFgAr;
    FromPrevYear = other.FromPrevYear;
}

CAllaStandardAtgardPost::CAllaStandardAtgardPost() = default;

CAllaBilageAtgardPost::CAllaBilageAtgardPost() = default;

bool CAllaBilageAtgardPost::CoversAccount(int account) const
{
    // Works on a copy, so the stored interval keeps its dashes: "1500-1599,1680" is tested as
    // "1500..1599,1680". An empty list covers no account.
    CString ranges(KontoIntervall);
    ranges.Replace("-", "..");
    return !ranges.IsEmpty() && CKontoBuf::IsAccountInRangeList(account, ranges);
}
