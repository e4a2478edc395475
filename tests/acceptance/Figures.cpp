/*
 * Turns accounting exports and printed statements into integers that can be compared, and computes
 * from the balances the figures a statement should show. SIE text becomes balances by account,
 * which the range sums, the equity ratio and its printed form build on. A PDF goes the other way:
 * its text is normalised first, then searched for a row's name, and the digits after the name
 * become values. Balances from SIE count hundredths, while values read from print are the printed
 * number itself, so one side must be scaled before the two are compared. The functions share no
 * changing state, only constant tables, and can be called in any order.
 */
#include "Figures.h"

#include "Desktop.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <sstream>

namespace acceptance {

namespace {

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The words of a SIE record; a quoted word may hold blanks, {} groups are one word.
std::vector<std::string> SieWords(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"')
        {
            // A backslash makes the next character literal, so an escaped quote stays inside the
            // word instead of ending it. An empty pair of quotes still pushes an empty word, which
            // keeps the positions of the words after it.
            for (++i; i < line.size() && line[i] != '"'; ++i)
            {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                word += line[i];
            }
            ++i;
        }
        else if (line[i] == '{')
        {
            // The group keeps its braces and ends at the first closing one; an unclosed group runs
            // to the end of the line and still gets its closing brace.
            for (; i < line.size() && line[i] != '}'; ++i)
                word += line[i];
            word += '}';
            ++i;
        }
        else
        {
            for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i)
                word += line[i];
        }
        words.push_back(word);
    }
    return words;
}

} // namespace

// Reads a decimal text into hundredths with integer arithmetic, so no rounding error arises:
// "-12,5" gives whole 12 and fraction 5, the fraction is padded to 50, and the result is -1250.
// Either a point or a comma separates, but only once; blanks between digits are refused. On false
// the caller's amount is left unchanged.
bool ParseAmount(const std::string& textIn, Amount& amount)
{
    std::string text = Trim(textIn);
    if (text.empty())
        return false;
    bool negative = false;
    size_t i = 0;
    if (text[0] == '-' || text[0] == '+')
    {
        negative = text[0] == '-';
        ++i;
    }
    Amount whole = 0, fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false, any = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
        {
            any = true;
            if (inFraction)
            {
                // Digits past the second decimal are checked but dropped, not rounded: "1.239"
                // becomes 123.
                if (fractionDigits < 2)
                {
                    fraction = fraction * 10 + (c - '0');
                    ++fractionDigits;
                }
            }
            else
                whole = whole * 10 + (c - '0');
        }
        else if ((c == '.' || c == ',') && !inFraction)
            inFraction = true;
        else
            return false;
    }
    // A sign or a separator alone is no amount; ".5" and "5." both are, as 50 and 500.
    if (!any)
        return false;
    while (fractionDigits < 2)
    {
        fraction *= 10;
        ++fractionDigits;
    }
    amount = (whole * 100 + fraction) * (negative ? -1 : 1);
    return true;
}

std::string Cp437ToUtf8(const std::string& text)
{
    // Entry k belongs to byte 128 + k, so the order of the 128 entries is the mapping itself; an
    // entry inserted or moved shifts those after it.
    static const char* const high[128] = {
    "\xC3\x87", "\xC3\xBC", "\xC3\xA9", "\xC3\xA2", "\xC3\xA4", "\xC3\xA0", "\xC3\xA5", "\xC3\xA7",
    "\xC3\xAA", "\xC3\xAB", "\xC3\xA8", "\xC3\xAF", "\xC3\xAE", "\xC3\xAC", "\xC3\x84", "\xC3\x85",
    "\xC3\x89", "\xC3\xA6", "\xC3\x86", "\xC3\xB4", "\xC3\xB6", "\xC3\xB2", "\xC3\xBB", "\xC3\xB9",
    "\xC3\xBF", "\xC3\x96", "\xC3\x9C", "\xC2\xA2", "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xA7", "\xC6\x92",
    "\xC3\xA1", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xB1", "\xC3\x91", "\xC2\xAA", "\xC2\xBA",
    "\xC2\xBF", "\xE2\x8C\x90", "\xC2\xAC", "\xC2\xBD", "\xC2\xBC", "\xC2\xA1", "\xC2\xAB", "\xC2\xBB",
    "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x94\x82", "\xE2\x94\xA4", "\xE2\x95\xA1", "\xE2\x95\xA2", "\xE2\x95\x96",
    "\xE2\x95\x95", "\xE2\x95\xA3", "\xE2\x95\x91", "\xE2\x95\x97", "\xE2\x95\x9D", "\xE2\x95\x9C", "\xE2\x95\x9B", "\xE2\x94\x90",
    "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\xAC", "\xE2\x94\x9C", "\xE2\x94\x80", "\xE2\x94\xBC", "\xE2\x95\x9E", "\xE2\x95\x9F",
    "\xE2\x95\x9A", "\xE2\x95\x94", "\xE2\x95\xA9", "\xE2\x95\xA6", "\xE2\x95\xA0", "\xE2\x95\x90", "\xE2\x95\xAC", "\xE2\x95\xA7",
    "\xE2\x95\xA8", "\xE2\x95\xA4", "\xE2\x95\xA5", "\xE2\x95\x99", "\xE2\x95\x98", "\xE2\x95\x92", "\xE2\x95\x93", "\xE2\x95\xAB",
    "\xE2\x95\xAA", "\xE2\x94\x98", "\xE2\x94\x8C", "\xE2\x96\x88", "\xE2\x96\x84", "\xE2\x96\x8C", "\xE2\x96\x90", "\xE2\x96\x80",
    "\xCE\xB1", "\xC3\x9F", "\xCE\x93", "\xCF\x80", "\xCE\xA3", "\xCF\x83", "\xC2\xB5", "\xCF\x84",
    "\xCE\xA6", "\xCE\x98", "\xCE\xA9", "\xCE\xB4", "\xE2\x88\x9E", "\xCF\x86", "\xCE\xB5", "\xE2\x88\xA9",
    "\xE2\x89\xA1", "\xC2\xB1", "\xE2\x89\xA5", "\xE2\x89\xA4", "\xE2\x8C\xA0", "\xE2\x8C\xA1", "\xC3\xB7", "\xE2\x89\x88",
    "\xC2\xB0", "\xE2\x88\x99", "\xC2\xB7", "\xE2\x88\x9A", "\xE2\x81\xBF", "\xC2\xB2", "\xE2\x96\xA0", "\xC2\xA0",
    };
    std::string out;
    // The bytes must be read as unsigned: where char is signed, a high byte would be negative,
    // pass as below 128 and never reach the table.
    for (unsigned char c : text)
        out += c < 128 ? std::string(1, static_cast<char>(c)) : std::string(high[c - 128]);
    return out;
}

// Tells whether each character of the text has a place in code page 1252, by decoding the UTF-8 to
// code points. An empty text fits. The code points 0x80-0x9F themselves do not, as neither the
// ranges nor the extra set holds them.
bool FitsCp1252(const std::string& utf8)
{
    // The characters of 0x80-0x9F that code page 1252 gives other places than Latin-1's.
    static const std::set<unsigned> extra = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                             0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                             0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence's length and its own payload bits, and each following
        // byte adds six more. For C3 A5: 0xC3 & 0x1F is 3, then 3 << 6 | 0x25 is 0xE5, which lies
        // in 0xA0-0xFF and fits.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || extra.count(code))
            continue;
        return false;
    }
    return true;
}

namespace {

std::string Digits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

} // namespace

// Puts the hyphen before the last four digits: "1234567890" and "123456-7890" both give
// "123456-7890", so a second pass changes nothing. A number with other characters, or with a digit
// count other than 10 or 12, comes back as it was written.
std::string OrgNoAsShown(const std::string& number)
{
    const std::string digits = Digits(number);
    const bool onlyDigitsAndHyphen = number.find_first_not_of("0123456789-") == std::string::npos;
    if (!onlyDigitsAndHyphen || (digits.size() != 10 && digits.size() != 12))
        return number;
    return digits.substr(0, digits.size() - 4) + "-" + digits.substr(digits.size() - 4);
}

// Checks the last digit with the Luhn sum; characters other than digits are ignored. Of twelve
// digits the first two are left out, since the check digit covers only the last ten. Ten zeros
// would satisfy the sum, hence the test of their own.
bool OrgNoValid(const std::string& number)
{
    std::string digits = Digits(number);
    if (digits.size() == 12)
        digits = digits.substr(2);
    if (digits.size() != 10 || digits.find_first_not_of('0') == std::string::npos)
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
    {
        // Every other digit, from the first, is doubled, and a two-digit product counts as its
        // digit sum (14 - 9 = 5). For 123456789 the sum is 2+2+6+4+1+6+5+8+9 = 43, so the check
        // digit must be 7.
        int d = (digits[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += d > 9 ? d - 9 : d;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10 == digits[9] - '0';
}

// Cuts a longer account number to its first four digits, so that subaccounts count with their main
// account: 193001 becomes 19300, then 1930. Shorter and negative numbers stay as they are.
int BasNumber(int account)
{
    if (account < 0)
        return account;
    while (account >= 10000)
        account /= 10;
    return account;
}

bool CompanyFile::HasAccount(int basNumber) const
{
    for (const auto& entry : accounts)
        if (BasNumber(entry.first) == basNumber)
            return true;
    return false;
}

// Adds the balances of the accounts whose four-digit number lies in the range, both ends included.
// The sign is the file's own, with credit balances negative; a range without accounts gives 0.
Amount CompanyFile::Sum(int from, int to, bool previous) const
{
    Amount sum = 0;
    for (const auto& [number, balances] : accounts)
        if (BasNumber(number) >= from && BasNumber(number) <= to)
            sum += previous ? balances.previous : balances.closing;
    return sum;
}

// The rate in tenths of a percent (263 is 26.3 %), chosen by the year in which the financial year
// starts: one that runs from 2012-07-01 to 2013-06-30 still gets 263. The date must begin with its
// four-digit year.
int CorporationTaxTenths(const std::string& yearStart)
{
    const int year = std::atoi(yearStart.substr(0, 4).c_str());
    return year >= 2013 ? 220 : year >= 2009 ? 263 : 280;
}

EquityRatioParts EquityRatioSums(const CompanyFile& file, bool previous)
{
    // A balance account's balance is negative on the credit side: the reserves turn their sign.
    // The equity is what the balance sheet shows to balance the assets: the assets less the
    // untaxed reserves, provisions and liabilities (2100-2999). So the year's result counts once
    // whether it is booked to 2099 or not, and a previous year's result that no voucher booked
    // (nor any account holds) counts too.
    EquityRatioParts parts;
    // With assets 1000, untaxed reserves -200 and liabilities -500, the equity is 1000 - 700 = 300
    // and the reserves become 200. The reserves are thus not part of the equity here;
    // EquityRatioTenths adds their share after tax.
    parts.assets = file.Sum(1000, 1999, previous);
    parts.equity = parts.assets + file.Sum(2100, 2999, previous);
    parts.reserves = -file.Sum(2100, 2199, previous);
    return parts;
}

// The equity ratio in tenths of a percent. With equity 300, reserves 200, assets 1000 and tax 220
// it is (300 * 1000 + 200 * 780) / 1000 = 456, that is 45.6 %. There is no ratio without a
// previous year when that is asked for, nor when the assets are zero, which would divide by zero.
std::optional<long long> EquityRatioTenths(const CompanyFile& file, bool previous)
{
    if (previous && !file.HasPreviousYear())
        return std::nullopt;
    const EquityRatioParts parts = EquityRatioSums(file, previous);
    // The sums are widened before they are multiplied by up to 1000 and doubled for the rounding,
    // so large balances cannot overflow on the way.
    const __int128 assets = parts.assets;
    if (assets == 0)
        return std::nullopt;
    const __int128 equity = parts.equity;
    const __int128 reserves = parts.reserves;
    const __int128 tax = CorporationTaxTenths(previous ? file.previousStart : file.yearStart);
    // Ten times the percentage: (1000 E + U (1000 - t)) / T, t in tenths of a percent.
    __int128 numerator = equity * 1000 + reserves * (1000 - tax);
    __int128 denominator = assets;
    // Negative assets move their sign to the numerator, because the rounding below needs a
    // positive denominator.
    if (denominator < 0)
    {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Adds half before the integer division, so halves round away from zero: 5 / 2 gives (10 + 2)
    // / 4 = 3. The sign is taken off first, because integer division cuts toward zero and a
    // negative value would round differently.
    const __int128 rounded = (2 * magnitude + denominator) / (2 * denominator);
    return static_cast<long long>(negative ? -rounded : rounded);
}

// Writes tenths with a decimal comma: 456 is "45,6". The sign is written separately, as -5 / 10 is
// 0 and "-0,5" would otherwise lose its minus.
std::string RatioText(long long tenths)
{
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "," + std::to_string(magnitude % 10);
}

// Maps the type code of a SIE file to the form number that FormName, ResultAccount and
// RestrictedEquity switch on. Case does not matter, and a code not listed here counts as form 1.
int CompanyFormOfType(const std::string& typeAsWritten)
{
    std::string type;
    for (unsigned char c : typeAsWritten)
        type += static_cast<char>(std::toupper(c));
    if (type == "E")
        return 4;
    if (type == "HB" || type == "KB")
        return 3;
    if (type == "I" || type == "S")
        return 2;
    return 1;
}

std::string CompanyFile::FormName() const
{
    switch (form)
    {
    case 2: return "Ideell förening, stiftelse";
    case 3: return "Handels-/kommanditbolag";
    case 4: return "Enskild firma";
    default: return "Aktiebolag, ekonomisk förening";
    }
}

int CompanyFile::ResultAccount() const
{
    // A partnership's result books to the first partner's result account first, as a sole
    // trader's to the owner's.
    return form == 2 ? 2069 : OwnersForm() ? 2019 : 2099;
}

// Which accounts count as restricted depends on the form; forms 3 and 4 have none. The sum keeps
// the file's sign, so an ordinary credit balance comes out negative, unlike the reserves of
// EquityRatioSums.
Amount CompanyFile::RestrictedEquity() const
{
    return form == 2 ? Sum(2070, 2079) : form == 1 ? Sum(2080, 2089) : 0;
}

// Reads the bytes twice: ReadSieBalances collects the balances, then this loop takes the company's
// details, the years and the voucher count. Where a label occurs again, the later record wins.
// Only the name is converted to UTF-8; the other texts keep the file's bytes.
CompanyFile ReadCompanyFile(const std::string& sieBytes)
{
    CompanyFile file;
    file.accounts = ReadSieBalances(sieBytes);
    // Turns 20240131 into 2024-01-31; a date of any other length passes through unchanged.
    auto date = [](const std::string& d) {
        return d.size() == 8 ? d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) : d;
    };
    std::map<int, Amount> previousClosing, opening;
    std::stringstream lines(sieBytes);
    for (std::string line; std::getline(lines, line);)
    {
        // The file's lines end in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> w = SieWords(line);
        if (w.empty())
            continue;
        if (w[0] == "#FNAMN" && w.size() >= 2)
            file.name = Cp437ToUtf8(w[1]);
        else if (w[0] == "#ORGNR" && w.size() >= 2)
            file.orgNo = w[1];
        else if (w[0] == "#KPTYP" && w.size() >= 2)
            file.chartType = w[1];
        else if (w[0] == "#FTYP" && w.size() >= 2)
        {
            // An economic association shares form 1 with the limited company, so it needs a flag
            // of its own to be told apart.
            file.form = CompanyFormOfType(w[1]);
            file.economicAssociation = w[1] == "EK" || w[1] == "ek";
        }
        else if (w[0] == "#RAR" && w.size() >= 4 && w[1] == "0")
        {
            file.yearStart = date(w[2]);
            file.yearEnd = date(w[3]);
        }
        else if (w[0] == "#RAR" && w.size() >= 4 && w[1] == "-1")
        {
            file.previousStart = date(w[2]);
            file.previousEnd = date(w[3]);
        }
        else if (w[0] == "#VER")
            ++file.vouchers;
        else if ((w[0] == "#UB" || w[0] == "#IB") && w.size() >= 4 && (w[1] == "-1" || w[1] == "0"))
        {
            // Year 0 is the file's own year and -1 the one before. Only last year's closing and
            // this year's opening balances are kept here, for the comparison after the loop; a
            // record whose amount does not parse is skipped.
            Amount amount = 0;
            if (!ParseAmount(w[3], amount))
                continue;
            if (w[0] == "#UB" && w[1] == "-1")
                previousClosing[std::stoi(w[2])] = amount;
            else if (w[0] == "#IB" && w[1] == "0")
                opening[std::stoi(w[2])] = amount;
        }
    }
    // Lists the accounts whose opening balance is not last year's closing one, in ascending order:
    // closing 500.00 against opening 450.00 is listed. An account found on only one of the two
    // sides is not.
    for (const auto& [number, amount] : previousClosing)
        if (auto found = opening.find(number); found != opening.end() && found->second != amount)
            file.differingOpening.push_back(number);
    return file;
}

// Collects the closing balances of both years by full account number, not cut to four digits.
// Balance accounts (#UB) and result accounts (#RES) have the same layout: year, account, amount.
// The account must start with a number, since std::stoi throws otherwise.
std::map<int, AccountBalances> ReadSieBalances(const std::string& sieBytes)
{
    std::map<int, AccountBalances> accounts;
    std::stringstream lines(sieBytes);
    for (std::string line; std::getline(lines, line);)
    {
        const std::vector<std::string> w = SieWords(line);
        if (w.empty())
            continue;
        // The lookup alone creates the entry, so an account that is declared but has no balance
        // still exists for HasAccount.
        if (w[0] == "#KONTO" && w.size() >= 2)
            accounts[std::stoi(w[1])];
        if ((w[0] == "#UB" || w[0] == "#RES") && w.size() >= 4)
        {
            Amount amount = 0;
            // The carriage return is not cut from the line here; where it hangs on the amount,
            // ParseAmount trims it.
            if (!ParseAmount(w[3], amount))
                continue;
            AccountBalances& a = accounts[std::stoi(w[2])];
            if (w[1] == "0")
                a.closing = amount;
            else if (w[1] == "-1")
                a.previous = amount;
        }
    }
    return accounts;
}

// Reads a DBF table into one map per record, from field name to trimmed text; field types are not
// looked at, so numbers and dates stay text too. Data shorter than the 32-byte header gives no
// records.
std::vector<std::map<std::string, std::string>> ReadDbfTable(const std::string& b)
{
    std::vector<std::map<std::string, std::string>> records;
    if (b.size() < 32)
        return records;
    // Header numbers are stored low byte first. The casts keep a byte above 0x7F from being
    // sign-extended and spoiling the upper bits.
    auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(b[at])) |
                                       static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8; };
    const uint32_t count = u16(4) | u16(6) << 16;
    const size_t headerLength = u16(8), recordLength = u16(10);
    struct Field
    {
        std::string name;
        size_t offset, length;
    };
    std::vector<Field> fields;
    size_t offset = 1;  // the deletion mark
    // Field descriptions are 32 bytes each, start after the fixed header and end at a 0x0D byte. A
    // field's place in the record is not taken from them but summed from the lengths: after a
    // first field of 8 bytes at offset 1, the second starts at 9.
    for (size_t at = 32; at + 32 <= headerLength && at < b.size() && b[at] != 0x0D; at += 32)
    {
        std::string name(b.data() + at, 11);
        // The name is padded with zero bytes to 11; without the cut a lookup by the plain name
        // would not match.
        name = name.substr(0, name.find('\0'));
        const size_t length = static_cast<unsigned char>(b[at + 16]);
        fields.push_back({name, offset, length});
        offset += length;
    }
    for (uint32_t n = 0; n < count; ++n)
    {
        const size_t at = headerLength + n * recordLength;
        // The count comes from the header, so data that ends early stops the loop at the last
        // whole record.
        if (at + recordLength > b.size())
            break;
        // An asterisk in the first byte marks a deleted record, which stays in the file until the
        // table is packed.
        if (b[at] == '*')
            continue;
        std::map<std::string, std::string> record;
        for (const Field& f : fields)
            record[f.name] = Trim(b.substr(at + f.offset, f.length));
        records.push_back(record);
    }
    return records;
}

// The first row of the name, or null. The pointer leads into the rows vector, so it holds only as
// long as that vector is neither changed nor destroyed.
const ExpectedRow* ExpectedFigures::Row(const std::string& name) const
{
    for (const ExpectedRow& row : rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

// Reads a printed whole number with its thousands blanks: "-1 284 454" gives -1284454, with no
// scaling to hundredths. A decimal comma or a letter makes it false, and so does a lone "-", which
// has no digit. On false the value may have been changed already.
bool PrintedValue(const std::string& printed, Amount& value)
{
    value = 0;
    bool any = false;
    for (char c : printed)
        if (c >= '0' && c <= '9')
        {
            value = value * 10 + (c - '0');
            any = true;
        }
        else if (c != ' ' && c != '-' && c != '\xA0')
            return false;
    if (!printed.empty() && printed[0] == '-')
        value = -value;
    return any;
}

// Reads a tab-separated text in sections. A heading in brackets decides how the lines after it are
// read, equity figures or statement rows; lines before the first heading are rows. Empty lines and
// lines starting with # are skipped, as are lines with too few cells.
ExpectedFigures ReadExpectedFigures(const std::string& text)
{
    ExpectedFigures figures;
    bool equity = false;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[')
        {
            equity = line.find("eget kapital") != std::string::npos;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream parts(line);
        // std::getline gives no cell after a closing tab, so a line with three texts and a tab at
        // its end counts as three cells and makes no row.
        for (std::string cell; std::getline(parts, cell, '\t');)
            cells.push_back(Trim(cell));
        if (equity && cells.size() >= 3)
        {
            Amount amount = 0;
            if (PrintedValue(cells[2], amount))
                figures.equity.emplace_back(cells[0], amount);
        }
        else if (!equity && cells.size() >= 4)
            figures.rows.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return figures;
}

// Returns the PDF's text in its printed layout, which keeps a row's name and its amounts on one
// line, as the row searches below need. An empty text can mean a missing tool, a failed start or a
// PDF without text.
std::string PdfText(const std::string& pdfPath)
{
    const std::string tool = FindProgram("pdftotext");
    if (tool.empty())
        return "";
    const std::string command = tool + " -layout '" + pdfPath + "' - 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return "";
    std::string text;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
        text.append(buffer.data(), n);
    pclose(p);
    // No-break and thin spaces between thousands, a typographic minus: plain ones.
    auto replace = [&](const std::string& from, const std::string& to) {
        // The search goes on after the inserted text, so a replacement is not searched again and
        // the loop ends.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    // AmountsIn joins digit groups only over a plain blank and knows only "-" as a minus; without
    // these replacements one amount would fall apart into several or lose its sign.
    replace("\xC2\xA0", " ");
    replace("\xE2\x80\xAF", " ");
    replace("\xE2\x80\x89", " ");
    replace("\xE2\x88\x92", "-");
    replace("\xE2\x80\x93", "-");
    return text;
}

namespace {

// The amounts of a text line after a position: runs of digits joined by single blanks
// ("1 284 454"), a minus before them kept.
// With dashIsZero a lone "-" (the zero text) is the amount "0".
std::vector<std::string> AmountsIn(const std::string& line, bool dashIsZero = false)
{
    std::vector<std::string> amounts;
    size_t i = 0;
    while (i < line.size())
    {
        // The dash must stand alone between blanks or at an end of the line, so a hyphen in a word
        // or the minus of an amount is not taken for a zero.
        if (dashIsZero && line[i] == '-' && (i == 0 || line[i - 1] == ' ') &&
            (i + 1 == line.size() || line[i + 1] == ' '))
        {
            amounts.push_back("0");
            ++i;
            continue;
        }
        if (!(line[i] >= '0' && line[i] <= '9'))
        {
            ++i;
            continue;
        }
        const bool negative = i > 0 && line[i - 1] == '-';
        std::string amount = negative ? "-" : "";
        while (i < line.size())
        {
            // A blank belongs to the amount only when exactly three digits follow it: "1 284 454"
            // is one amount, but "12 2023" is two. Columns therefore have to stand at least two
            // blanks apart, because "100 200" reads as one amount.
            if (line[i] >= '0' && line[i] <= '9')
                amount += line[i++];
            else if (line[i] == ' ' && i + 3 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9' &&
                     line[i + 2] >= '0' && line[i + 2] <= '9' && line[i + 3] >= '0' && line[i + 3] <= '9' &&
                     (i + 4 >= line.size() || !(line[i + 4] >= '0' && line[i + 4] <= '9')))
                amount += line[i++];
            else
                break;
        }
        amounts.push_back(amount);
    }
    return amounts;
}

} // namespace

namespace {

// A UTF-8 text in capitals, as a statement writes its main sums ("SUMMA TILLGÅNGAR"): the ASCII
// letters and the Swedish å, ä, ö and é.
std::string Upper(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size())
        {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            out += static_cast<char>(c);
            // In this two-byte block a small letter lies 0x20 above its capital: C3 A5 becomes C3
            // 85. 0xB7 is left out because it is the division sign, which has no capital.
            out += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next);
            ++i;
            continue;
        }
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

} // namespace

namespace {

// The lines of the text that hold the row's name (in capitals too, the whole name), each with
// the text after the name, offered to the test until it answers true.
template <typename Test>
bool AnyRowLine(const std::string& text, const std::string& rowName, Test test)
{
    std::stringstream lines(text);
    const std::string name = Upper(rowName);
    for (std::string original; std::getline(lines, original);)
    {
        // A row's name in capitals is the same row.
        const std::string line = Upper(original);
        // The name may stand anywhere in the line, but only its first occurrence is tested. The
        // test gets the line as written, and the text after the name in capitals.
        const size_t at = line.find(name);
        if (at == std::string::npos)
            continue;
        // The whole name, not the start of a longer one ("Summa eget kapital och skulder").
        const std::string after = line.substr(at + name.size());
        if (!after.empty() && after[0] != ' ' && after[0] != '\t')
            continue;
        if (test(original, after))
            return true;
    }
    return false;
}

} // namespace

// Collects each line that holds the name together with the amounts after it. A dash counts as 0,
// so a year without a value keeps its column: "1 000   -" gives 1000 and 0. Lines without an
// amount are left out.
std::vector<std::pair<std::string, std::vector<Amount>>> RowAmounts(const std::string& text, const std::string& name)
{
    std::vector<std::pair<std::string, std::vector<Amount>>> found;
    AnyRowLine(text, name, [&](const std::string& original, const std::string& after) {
        std::vector<Amount> values;
        for (const std::string& printed : AmountsIn(after, true))
        {
            Amount v = 0;
            if (PrintedValue(printed, v))
                values.push_back(v);
        }
        if (!values.empty())
            found.emplace_back(original, values);
        // Answering false keeps the search going, so all matching lines are collected and not just
        // the first.
        return false;
    });
    return found;
}

// Stricter than RowAmounts: the name must begin the line, after blanks or "Summa", and nothing but
// amounts may follow it. This leaves out running text that merely mentions the row.
std::vector<std::pair<std::string, std::vector<Amount>>> StatementRowAmounts(const std::string& text,
                                                                             const std::string& name)
{
    std::vector<std::pair<std::string, std::vector<Amount>>> found;
    const std::string wanted = Upper(name);
    std::stringstream lines(text);
    for (std::string original; std::getline(lines, original);)
    {
        const std::string line = Upper(original);
        size_t start = line.find_first_not_of(' ');
        // A group's total prints on its sum's line ("Summa obeskattade reserver").
        if (start != std::string::npos && line.compare(start, 6, "SUMMA ") == 0 && line.compare(start + 6, wanted.size(), wanted) == 0)
            start += 6;
        // A name that itself begins with "Summa" is matched here from the line's start, since the
        // step over that word is taken only when the wanted name follows it.
        if (start == std::string::npos || line.compare(start, wanted.size(), wanted) != 0)
            continue;
        const std::string after = line.substr(start + wanted.size());
        if (!after.empty() && after[0] != ' ')
            continue;
        // One letter, comma or other sign in the rest rules the whole line out, so a sentence that
        // starts with the row's name and holds a number is no row.
        if (after.find_first_not_of(" -0123456789") != std::string::npos)
            continue;
        std::vector<Amount> values;
        for (const std::string& printed : AmountsIn(after, true))
        {
            Amount v = 0;
            if (PrintedValue(printed, v))
                values.push_back(v);
        }
        if (!values.empty())
            found.emplace_back(original, values);
    }
    return found;
}

} // namespace acceptance
