#pragma once

// What the acceptance test compares the program with, read by the test itself and never by
// the program's code: the balances of a SIE 4 file, the accounts of a saved closing's account
// table (a dBase file), and the figures of a statement as a text of the printed PDF shows them.

#include <map>
#include <optional>
#include <set>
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

// What the road needs to know of a company's SIE 4 file, read from its own records: the name
// (#FNAMN, in UTF-8), the organisation number (#ORGNR, as written; empty without one), the chart
// it names (#KPTYP; empty without one), the fiscal year and the previous one (#RAR 0 and -1, as
// "2013-01-01"; empty without #RAR -1), the vouchers (#VER counted), the accounts' balances, the
// accounts the file names at all, the balance accounts whose #UB -1 and #IB 0 both stand in
// the file and differ, and the company's form by #FTYP.
struct CompanyFile
{
    std::string name, orgNo, chartType;
    // The form's code as the guide's list numbers it (1 aktiebolag or economic association, 2
    // non-profit association or foundation, 3 partnership, 4 sole trader); #FTYP EK is form 1
    // too, flagged as an economic association.
    int form = 1;
    bool economicAssociation = false;
    std::string yearStart, yearEnd, previousStart, previousEnd;
    int vouchers = 0;
    std::map<int, AccountBalances> accounts;
    std::vector<int> differingOpening;

    bool HasPreviousYear() const { return !previousStart.empty(); }
    // Whether the file has an account of the BAS number (its first four digits: 20990 is one of
    // 2099).
    bool HasAccount(int basNumber) const;
    // The sum of the year's (or the previous year's) balances of the accounts whose BAS numbers
    // lie from-to.
    Amount Sum(int from, int to, bool previous = false) const;

    // The form's name as the guide's list and "Grunduppgifter" show it.
    std::string FormName() const;
    // The equity account the form's result is booked to: the one the booking of the year's
    // result proposes and adds from the base chart when the chart lacks it.
    int ResultAccount() const;
    // The year's balance of the equity the form's owners may not dispose of: an aktiebolag's or
    // association's share capital and restricted reserves, a non-profit's purpose-bound funds.
    Amount RestrictedEquity() const;
    // Whether the form's report proposes an appropriation of the free equity (a board's
    // proposal to the annual meeting): forms 1 and 2.
    bool HasAppropriation() const { return form == 1 || form == 2; }
    // Whether the report is a bookkeeping act's "Årsbokslut": the owners' forms 3 and 4.
    bool OwnersForm() const { return form == 3 || form == 4; }
};

// The corporation tax rate of a fiscal year that begins on the date ("2013-01-01"), in tenths of
// a percent: 22 % from 2013 on, 26.3 % for 2009-2012, 28 % before.
int CorporationTaxTenths(const std::string& yearStart);

// The equity/assets ratio of the file's year (or its previous year) in tenths of a percent,
// rounded half away from zero: (E + U x (100 - t) / 100) x 100 / T, with E the balance sheet's
// equity (2000-2099 and the year's result once, booked in 2099 or not), U the untaxed reserves
// (2100-2199), T the total assets (1000-1999) and t the year's corporation tax rate. None for a
// year the file has no balances of (no previous year, or T = 0).
std::optional<long long> EquityRatioTenths(const CompanyFile& file, bool previous);
// The ratio's three sums of the year, in öre, with the signs the balance sheet prints them with.
struct EquityRatioParts
{
    Amount equity = 0, reserves = 0, assets = 0;
};
EquityRatioParts EquityRatioSums(const CompanyFile& file, bool previous);
// A ratio in tenths as the report prints it: one decimal with a decimal comma ("47,8", "-3,0").
std::string RatioText(long long tenths);

// The BAS number of an account: its first four digits, as a chart with longer numbers (20810,
// 301101) keeps the standard chart's number in front of its own sub-account's digits.
int BasNumber(int account);

// The form's code of a SIE file's #FTYP: E 4, HB and KB 3, I and S 2, anything else 1.
int CompanyFormOfType(const std::string& type);
CompanyFile ReadCompanyFile(const std::string& sieBytes);

// The bytes of a text in code page 437 in UTF-8.
std::string Cp437ToUtf8(const std::string& text);

// Whether every character of the UTF-8 text has a place in code page 1252, the program's own.
bool FitsCp1252(const std::string& utf8);

// An organisation number as the guide writes it: ten digits (or twelve, with the century) with
// the hyphen before the last four; any other text as it is.
std::string OrgNoAsShown(const std::string& number);
// Whether the number's last digit is the check digit of the nine before it (the modulus-10 rule
// of Swedish organisation numbers, on the ten digits without the century) and it is not all
// zeros.
bool OrgNoValid(const std::string& number);

// The records of a dBase table: every field of every record that is not deleted, by field name
// (upper case), the text as stored with blanks trimmed.
std::vector<std::map<std::string, std::string>> ReadDbfTable(const std::string& dbfBytes);

// "1234.50", "-12,5", " 7" → öre; false when the text is no amount.
bool ParseAmount(const std::string& text, Amount& amount);

// One row of the expected figures: the row's name and its two amounts as printed ("1 284 454");
// the previous year's "–" where the company has none.
struct ExpectedRow
{
    std::string name;
    std::string accounts;
    std::string current, previous;

    bool HasPrevious() const { return previous != "\xE2\x80\x93" && previous != "-" && !previous.empty(); }
};

// The expected figures of a company: the statements' rows, and after the line
// "[Förändringar i eget kapital]" the changes in equity's rows with this year's total.
struct ExpectedFigures
{
    std::vector<ExpectedRow> rows;
    std::vector<std::pair<std::string, Amount>> equity;  // whole kronor

    // The row of the name; null without one.
    const ExpectedRow* Row(const std::string& name) const;
};
ExpectedFigures ReadExpectedFigures(const std::string& text);

// A printed amount ("-1 284 454", "0") in whole units; false when the text is none.
bool PrintedValue(const std::string& printed, Amount& value);

// The amounts of every line of the text that holds the row's name (in capitals too), after the
// name, as whole units; a lone "-" (the zero text) is 0. Lines without an amount are left out.
std::vector<std::pair<std::string, std::vector<Amount>>> RowAmounts(const std::string& text, const std::string& name);

// The amounts of every line of a statement's text that is the row: the row's name (in capitals
// too, or after "Summa" as a group's total prints) at the line's start and nothing after it but
// amounts (a note's number, a lone "-" for 0), as whole units. "Summa eget kapital" is not the
// line "SUMMA EGET KAPITAL OCH SKULDER".
std::vector<std::pair<std::string, std::vector<Amount>>> StatementRowAmounts(const std::string& text,
                                                                             const std::string& name);

// The text of a PDF's pages as pdftotext -layout gives it, with the spaces and minus signs a
// printed amount may use made plain; empty when the file cannot be read.
std::string PdfText(const std::string& pdfPath);

} // namespace acceptance
