#include "Figures.h"

#include "Desktop.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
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

std::map<int, AccountBalances> ReadSieBalances(const std::string& sieBytes)
{
    std::map<int, AccountBalances> accounts;
    std::stringstream lines(sieBytes);
    for (std::string line; std::getline(lines, line);)
    {
        const std::vector<std::string> w = SieWords(line);
        if (w.empty())
            continue;
        if (w[0] == "#KONTO" && w.size() >= 2)
            accounts[std::stoi(w[1])];
        if ((w[0] == "#UB" || w[0] == "#RES") && w.size() >= 4)
        {
            Amount amount = 0;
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

std::vector<std::map<std::string, std::string>> ReadDbfTable(const std::string& b)
{
    std::vector<std::map<std::string, std::string>> records;
    if (b.size() < 32)
        return records;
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
    for (size_t at = 32; at + 32 <= headerLength && at < b.size() && b[at] != 0x0D; at += 32)
    {
        std::string name(b.data() + at, 11);
        name = name.substr(0, name.find('\0'));
        const size_t length = static_cast<unsigned char>(b[at + 16]);
        fields.push_back({name, offset, length});
        offset += length;
    }
    for (uint32_t n = 0; n < count; ++n)
    {
        const size_t at = headerLength + n * recordLength;
        if (at + recordLength > b.size())
            break;
        if (b[at] == '*')
            continue;
        std::map<std::string, std::string> record;
        for (const Field& f : fields)
            record[f.name] = Trim(b.substr(at + f.offset, f.length));
        records.push_back(record);
    }
    return records;
}

std::vector<ExpectedRow> ReadExpectedRows(const std::string& text)
{
    std::vector<ExpectedRow> rows;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::stringstream parts(line);
        for (std::string cell; std::getline(parts, cell, '\t');)
            cells.push_back(Trim(cell));
        if (cells.size() >= 4)
            rows.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return rows;
}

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
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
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

bool TextHasRow(const std::string& text, const ExpectedRow& row, std::string* nearest)
{
    return AnyRowLine(text, row.name, [&](const std::string& original, const std::string& after) {
        const std::vector<std::string> amounts = AmountsIn(after);
        if (!amounts.empty() && nearest && nearest->empty())
            *nearest = original;
        for (size_t i = 0; i + 1 < amounts.size(); ++i)
            if (amounts[i] == row.current && amounts[i + 1] == row.previous)
                return true;
        return false;
    });
}

bool TextHasRowNear(const std::string& text, const std::string& rowName, Amount current, Amount previous,
                    Amount tolerance, std::string* nearest)
{
    auto value = [](const std::string& printed) {
        Amount v = 0;
        for (char c : printed)
            if (c >= '0' && c <= '9')
                v = v * 10 + (c - '0');
        return printed[0] == '-' ? -v : v;
    };
    return AnyRowLine(text, rowName, [&](const std::string& original, const std::string& after) {
        const std::vector<std::string> amounts = AmountsIn(after, true);
        if (amounts.size() >= 2 && nearest && nearest->empty())
            *nearest = original;
        // The year's and the previous year's columns are the last two of the line.
        return amounts.size() >= 2 && std::abs(value(amounts[amounts.size() - 2]) - current) <= tolerance &&
               std::abs(value(amounts.back()) - previous) <= tolerance;
    });
}

} // namespace acceptance
