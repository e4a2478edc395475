#include "data/BasChart.h"

#include "data/BasEquity.h"

#include <string>
#include <string_view>
#include <vector>

namespace bas {

namespace {

// ---- the words of a name -------------------------------------------------------------------------

// A letter of the program's code page: ASCII letters and the accented ones (not the multiplication
// and division signs that sit among them).
bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

unsigned char Lower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    return c;
}

// The words of a name in lower case, a hyphen inside a word kept ("a-kassa" is one word), and
// whether a comma follows the first word.
struct CWords
{
    std::vector<std::string> words;
    bool commaAfterFirst = false;
};

CWords WordsOf(const CString& name)
{
    CWords result;
    const std::string_view text = name.view();
    std::string word;
    auto flush = [&] {
        while (!word.empty() && word.back() == '-')
            word.pop_back();
        if (!word.empty())
            result.words.push_back(word);
        word.clear();
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsLetter(c) || (c == '-' && !word.empty())) {
            word.push_back(static_cast<char>(Lower(c)));
            continue;
        }
        flush();
        if (c == ',' && result.words.size() == 1)
            result.commaAfterFirst = true;
    }
    flush();
    return result;
}

// ---- what a name says ------------------------------------------------------------------------

enum EWhere {
    kFirst, // the name begins with the words
    kAnywhere,
    kAlone, // the name is the word alone, or the word and a comma begin it ("Bank, valutakonto")
};

enum EAllowed {
    kCash,        // 1900-1999
    kAdvances,    // advances from customers, 2420-2429
    kVat,         // 2600-2699
    kContra,      // a contra account of the fixed assets
    kWriteDowns,  // 1000-1399 ending in 8 or 9: the fixed and financial assets' write-downs
    kReceivables, // 1500-1599
    kPayables,    // 2440-2499
};

struct CNameSignal
{
    EWhere where;
    const char* words; // lower case, separated by single blanks
    EAllowed allowed;
    int baseAccount;   // what the name alone gives, 0 for nothing
};

// Names that say what an account is so plainly that no number of another kind may carry them.
// Each is chosen so that no account of the standard chart carries it outside its numbers; words
// that also name costs, loans or income (bank charges, interest from the bank, a bank loan) are
// only read where they begin the name as the account itself.
const CNameSignal kSignals[] = {
    {kFirst, "kassa", kCash, 1910},
    {kFirst, "huvudkassa", kCash, 1910},
    {kFirst, "växelkassa", kCash, 1910},
    {kFirst, "handkassa", kCash, 1910},
    {kFirst, "dagkassa", kCash, 1910},
    {kFirst, "plusgiro", kCash, 1920},
    {kFirst, "postgiro", kCash, 1920},
    {kAlone, "bank", kCash, 1930},
    {kFirst, "bankkonto", kCash, 1930},
    {kFirst, "bankkonton", kCash, 1930},
    {kFirst, "företagskonto", kCash, 1930},
    {kFirst, "checkkonto", kCash, 1930},
    {kFirst, "checkräkningskonto", kCash, 1930},
    {kFirst, "affärskonto", kCash, 1930},
    {kAnywhere, "förskott från kunder", kAdvances, 2420},
    {kFirst, "kundförskott", kAdvances, 2420},
    {kAnywhere, "utgående moms", kVat, 2610},
    {kAnywhere, "ackumulerade avskrivningar", kContra, 0},
    {kFirst, "ack avskrivningar", kContra, 0},
    {kFirst, "ack avskr", kContra, 0},
    {kAnywhere, "ackumulerade nedskrivningar", kWriteDowns, 0},
    {kFirst, "kundfordringar", kReceivables, 1510},
    {kFirst, "kundfordran", kReceivables, 1510},
    {kFirst, "leverantörsskulder", kPayables, 2440},
    {kFirst, "leverantörsskuld", kPayables, 2440},
};

std::vector<std::string> Split(const char* words)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = words; *p; ++p) {
        if (*p == ' ') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(*p);
        }
    }
    parts.push_back(part);
    return parts;
}

bool Matches(const CNameSignal& signal, const CWords& name)
{
    const std::vector<std::string> words = Split(signal.words);
    const std::vector<std::string>& have = name.words;
    if (have.size() < words.size())
        return false;
    auto at = [&](size_t start) {
        for (size_t i = 0; i < words.size(); ++i)
            if (have[start + i] != words[i])
                return false;
        return true;
    };
    switch (signal.where) {
    case kFirst: return at(0);
    case kAlone: return at(0) && (have.size() == words.size() || (words.size() == 1 && name.commaAfterFirst));
    case kAnywhere:
        for (size_t start = 0; start + words.size() <= have.size(); ++start)
            if (at(start))
                return true;
        return false;
    }
    return false;
}

bool Allows(EAllowed allowed, int number)
{
    switch (allowed) {
    case kCash: return IsCashAccount(number);
    case kAdvances: return number >= 2420 && number <= 2429;
    case kVat: return number >= 2600 && number <= 2699;
    case kContra: return IsContraAccount(number);
    case kWriteDowns: return number >= 1000 && number <= 1399 && (number % 10 == 8 || number % 10 == 9);
    case kReceivables: return number >= 1500 && number <= 1599;
    case kPayables: return number >= 2440 && number <= 2499;
    }
    return true;
}

} // namespace

AccountClass ClassOf(int number)
{
    if (number < 1000 || number > 8999)
        return CLASS_NONE;
    return static_cast<AccountClass>(number / 1000);
}

int FourDigitNumber(int number)
{
    while (number > 9999)
        number /= 10;
    return number;
}

bool IsContraAccount(int number)
{
    if (number < 1000 || number > 1299)
        return false;
    const int digit = number % 10;
    if (digit != 8 && digit != 9)
        return false;
    const int group = ThreeDigitGroup(number);
    return group != 108 && group != 109 && group != 118 && group != 128;
}

int ContraDigit(int number) { return IsContraAccount(number) ? number % 10 : 0; }

bool NameContradictsNumber(const CString& name, int number)
{
    const CWords words = WordsOf(name);
    for (const CNameSignal& signal : kSignals)
        if (Matches(signal, words) && !Allows(signal.allowed, number))
            return true;
    return false;
}

int BaseAccountForName(const CString& name)
{
    const CWords words = WordsOf(name);
    for (const CNameSignal& signal : kSignals)
        if (signal.baseAccount != 0 && Matches(signal, words))
            return signal.baseAccount;
    return 0;
}

bool IsOlderChartCashRange(int number) { return number >= 1000 && number <= 1099; }

bool IsCashName(const CString& name)
{
    const CWords words = WordsOf(name);
    for (const CNameSignal& signal : kSignals)
        if (signal.allowed == kCash && Matches(signal, words))
            return true;
    return false;
}

void CChartNumbering::Add(int number, const CString& name)
{
    number = FourDigitNumber(number);
    if (!IsOlderChartCashRange(number) && !IsCashAccount(number))
        return;
    if (!IsCashName(name))
        return;
    if (IsOlderChartCashRange(number))
        m_older = true;
    else
        m_standard = true;
}

ChartNumbering CChartNumbering::Result() const
{
    if (m_older)
        return NUMBERING_OLDER;
    return m_standard ? NUMBERING_STANDARD : NUMBERING_UNKNOWN;
}

bool IsAssetAccount(int number) { return number >= 1000 && number <= 1999; }

bool IsUntaxedReserveAccount(int number) { return number >= 2100 && number <= 2199; }

bool IsDepreciationAccount(int number) { return number >= 7800 && number <= 7899; }

DepreciationClass DepreciationClassOfCost(int depreciationAccount)
{
    const int n = depreciationAccount;
    if (n >= 7810 && n <= 7819)
        return DEPCLASS_INTANGIBLE;
    if (n >= 7820 && n <= 7829)
        return DEPCLASS_BUILDINGS;
    if (n == 7831)
        return DEPCLASS_MACHINERY;
    if (n >= 7830 && n <= 7839)
        return DEPCLASS_EQUIPMENT;
    if (n >= 7840 && n <= 7849)
        return DEPCLASS_IMPROVEMENTS;
    return DEPCLASS_NONE;
}

DepreciationClass DepreciationClassOfAsset(int assetAccount)
{
    const int n = assetAccount;
    if (n < 1000 || n > 1299 || IsContraAccount(n))
        return DEPCLASS_NONE;
    if (n <= 1099)
        return DEPCLASS_INTANGIBLE;
    if (n >= 1120 && n <= 1129)
        return DEPCLASS_IMPROVEMENTS;
    if (n >= 1130 && n <= 1139)
        return DEPCLASS_NONE;
    if (n <= 1199)
        return DEPCLASS_BUILDINGS;
    if (n <= 1219)
        return DEPCLASS_MACHINERY;
    return DEPCLASS_EQUIPMENT;
}

const char* DepreciationClassName(DepreciationClass c, bool english)
{
    static const char* const kNames[DEPCLASS_COUNT][2] = {
        {"Immateriella anläggningstillgångar", "Intangible fixed assets"},
        {"Byggnader och markanläggningar", "Buildings and land improvements"},
        {"Förbättringsutgifter på annans fastighet", "Improvements to leased property"},
        {"Maskiner och andra tekniska anläggningar", "Machinery and other technical installations"},
        {"Inventarier", "Equipment"},
    };
    if (c < 0 || c >= DEPCLASS_COUNT)
        return "";
    return kNames[c][english ? 1 : 0];
}

} // namespace bas
