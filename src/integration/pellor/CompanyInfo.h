#pragma once

// One company of an accounting product, as the company chooser lists it. The Pellor list, the
// Morvel client and the Quistra client all fill entries of this form.

#include "platform/text/String.h"

#include <vector>

// The accounting product a company list entry comes from.
constexpr int kCompanyKindNone = -1;
constexpr int kCompanyKindPellor = 1;
constexpr int kCompanyKindMorvel = 2;
constexpr int kCompanyKindQuistra = 3;

struct CCompanyInfoPellin
{
    // 1 Pellor, 2 Morvel, 3 Quistra; -1 in a new entry.
    int kind = kCompanyKindNone;
    // The product's identifier of the company (Quistra: its position in the server's list,
    // counted from 0, as a decimal number).
    CString key;
    // Empty for Quistra.
    CString orgNumber;
    // The name the chooser shows.
    CString name;
    // What the chooser gives back for the chosen company (joined to its base folder when it
    // has one).
    CString folder;

    friend bool operator==(const CCompanyInfoPellin&, const CCompanyInfoPellin&) = default;
};

using CCompanyInfoList = std::vector<CCompanyInfoPellin>;
