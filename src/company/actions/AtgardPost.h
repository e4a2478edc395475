#pragma once

// One action of an action list, and the template actions the lists are filled from. Every field
// is a bound value, so that the dialogs can show and edit a post in place.

#include "values/DDate.h"
#include "values/DInt.h"
#include "values/DString.h"

class CPCacheFile;

// Numbers from here on belong to actions the user added; template actions lie below.
constexpr int kFirstUserActionNumber = 10000;

class CAtgardPost
{
public:
    CAtgardPost();
    CAtgardPost(const CAtgardPost&) = delete;
    CAtgardPost& operator=(const CAtgardPost&) = delete;

    CDInt Nr;
    CDString Kontroll;
    CDInt Kod;           // schedule actions: node id of the main schedule; 0 elsewhere
    CDInt SortOrder;
    CDInt RadNr;
    CDString User;
    CDInt Klar;          // 1 done
    CDDate Datum;
    CDString Signatur;
    CDString Kommentar;
    CDString Hanvisning;
    CDString KommentarFgAr;
    CDString HanvisningFgAr;
    CDInt FromPrevYear;  // 1 after a roll to the next year, until the post is edited

    // The record of the closing file, always in the current format.
    void Write(CPCacheFile& file) const;
    // One record of a file of the given format version; posts of files before the sort order
    // was stored are renumbered by the list's threshold. False when the file gave out.
    bool Read(CPCacheFile& file, int version, int threshold);
    // Older lists numbered the user's actions from the threshold on: they move above 10000 and
    // every post gets a sort order from its number.
    void RenumberOld(int threshold);
    bool IsUserAction() const { return Nr.GetValue() > kFirstUserActionNumber - 1; }
    // Every field of the other post.
    void CopyFrom(const CAtgardPost& other);
};

// A template action of the general or annual-report template.
class CAllaStandardAtgardPost
{
public:
    CAllaStandardAtgardPost();
    CDInt Nr;
    CDInt SortOrder;
    CDString Kontroll;
    CDInt Val;  // 0 not chosen, 1 chosen, 2 already in the list
};

// A template action of the schedule template.
class CAllaBilageAtgardPost
{
public:
    CAllaBilageAtgardPost();
    CDInt Nr;
    CDInt SortOrder;
    CDString Kontroll;
    CDString KontoIntervall;  // "1500-1599,1680" or "1500..1599"
    CDInt Kod;                // the schedule the account interval reaches, given at run time
    CDInt Val;

    // Whether the interval list covers the account ("-" is read as "..").
    bool CoversAccount(int account) const;
};
