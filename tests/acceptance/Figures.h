#pragma once

// What the acceptance test compares the program with, read by the test itself and never by
// the program's code: the balances of a SIE 4 file, the accounts of a saved closing's account
// table (a dBase file), and the figures of a statement as a text of the printed PDF shows them.

#include <map>
#include <string>
#include <vector>

namespace acceptance {

// Öre, so that sums are exact.
using Amount = long long;

struct AccountBalances
{
    Amount closing = 0;   // #UB 0 of a balance account, #RES 0 of a result account
    Amount previous = 0;  // the same of year -1
};

// The accounts of a SIE 4 file with their closing and previous-year balances (an account
// without a record of a year has 0). The file is in code page 437; names are not needed.
std::map<int, AccountBalances> ReadSieBalances(const std::string& sieBytes);

// The records of a dBase table: every field of every record that is not deleted, by field name
// (upper case), the text as stored with blanks trimmed.
std::vector<std::map<std::string, std::string>> ReadDbfTable(const std::string& dbfBytes);

// "1234.50", "-12,5", " 7" → öre; false when the text is no amount.
bool ParseAmount(const std::string& text, Amount& amount);

// One row of the expected figures: the row's name and its two amounts as printed ("1 284 454").
struct ExpectedRow
{
    std::string name;
    std::string accounts;
    std::string current, previous;
};
std::vector<ExpectedRow> ReadExpectedRows(const std::string& text);

// The text of a PDF's pages as pdftotext -layout gives it, with the spaces and minus signs a
// printed amount may use made plain; empty when the file cannot be read.
std::string PdfText(const std::string& pdfPath);

// Whether a line of the text holds the row's name and, after it, both of its amounts.
bool TextHasRow(const std::string& text, const ExpectedRow& row, std::string* nearest = nullptr);

// Whether a line of the text holds the row's name and, as its last two amounts, the year's and the
// previous year's within the tolerance (whole units; the zero text "-" is 0).
bool TextHasRowNear(const std::string& text, const std::string& name, Amount current, Amount previous,
                    Amount tolerance, std::string* nearest = nullptr);

} // namespace acceptance
