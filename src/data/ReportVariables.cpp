/*
 * Looks up what the annual report asks of a closing: company variables by index or name, base
 * fields by index, and whether a condition text holds. Company data, unit texts and the heading
 * option come from the current host, which is either the registered one or the built-in default.
 * Variables are read and written directly in the structure the host hands out, and the host is
 * told after each stored value. Base fields are formatted from the closing passed in, with earlier
 * years derived by moving the previous year's dates back. Conditions are read word by word, as
 * company-form words, closing words or references to amounts.
 */
#include "data/ReportVariables.h"

#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

CReportVariableHost g_defaultHost;
// Null means that g_defaultHost answers. The pointer is not owned, so a host must be unregistered
// before it is destroyed.
CReportVariableHost* g_host = nullptr;

// Names of the variables 0 to 22 ("" for none: nothing is looked up by it).
const char* const kVariableNames[VAR_FIRST_USER_VARIABLE] = {
    "Adress",          "Ort",           "Postnummer",      "Telefon",       "Telefax",
    "E-post",          "Besöksadr",     "Kontaktperson",   "Antal A-aktier", "Antal B-aktier",
    "Nom värde A",     "Nom värde B",   "Röstantal A",     "Röstantal B",    "Antal anst",
    "Antal anst fg år", "Antal kvinnor", "Antal kvinnor fg år", "Antal män", "Antal män fg år",
    "Styrelsens säte", "Företagslogotyp", "Företagslogotyp bakgrund",
};

// The cases follow the order of kVariableNames and must be changed together with it. The computed
// sums (14, 15) and the logos (21, 22) have no field and give null, which makes a read empty and a
// write do nothing. The pointer leads into c and lives no longer than c does.
CString* VariableField(CCompanyVariables& c, int index)
{
    switch (index) {
    case 0: return &c.address;
    case 1: return &c.town;
    case 2: return &c.postcode;
    case 3: return &c.telephone;
    case 4: return &c.fax;
    case 5: return &c.email;
    case 6: return &c.visitingAddress;
    case 7: return &c.contactPerson;
    case 8: return &c.aShares;
    case 9: return &c.bShares;
    case 10: return &c.nominalValueA;
    case 11: return &c.nominalValueB;
    case 12: return &c.votesA;
    case 13: return &c.votesB;
    case 16: return &c.women;
    case 17: return &c.womenPrevYear;
    case 18: return &c.men;
    case 19: return &c.menPrevYear;
    case 20: return &c.boardSeat;
    default: return nullptr;
    }
}

// A text that does not start with a number counts as 0, so "3" and "" give "3", and two empty
// texts give "0". The first number is widened before the addition, so that the sum cannot overflow
// an int.
CString EmployeeSum(const CString& women, const CString& men)
{
    CString text;
    text.Format("%lld", static_cast<long long>(std::atoi(women)) + std::atoi(men));
    return text;
}

CString DateText(const CPDate& date) { return date.FormatDate(2, '-'); }

CPDate MovedBackMonths(const CPDate& date, int months)
{
    return months == 0 ? date : date.AddPeriod(-1, months);
}

// True only for 1 January to 31 December of one and the same year; a missing date makes it false.
bool IsCalendarYear(const CPDate& start, const CPDate& end)
{
    return start.HoldsValue() && end.HoldsValue() && start.GetYear() == end.GetYear() && start.GetMonth() == 1 &&
           start.GetDay() == 1 && end.GetMonth() == 12 && end.GetDay() == 31;
}

// An income-statement column heading.
CString ColumnHeading(const CBokfData& data, const CPDate& start, const CPDate& end, const CPDate& otherStart,
                      const CPDate& otherEnd, bool current)
{
    // A company in its first year has no previous dates. Its current column still counts the other
    // one as a calendar year, and so can have the short heading.
    const bool otherIsCalendarYear =
        IsCalendarYear(otherStart, otherEnd) || (current && !otherStart.HoldsValue() && !otherEnd.HoldsValue());
    // The year alone is used only when both columns are calendar years, so that a bare "2023" does
    // not stand beside a pair of dates. The length 23 tested below is two dates of ten characters
    // with " - " between them.
    CString heading;
    if (GetReportVariableHost().UseShortColumnHeadings() && IsCalendarYear(start, end) && otherIsCalendarYear)
        heading.Format("%d", start.GetYear());
    else
        heading = YearText(start, end, false);
    // Two full dates do not fit the column on one line.
    if (heading.GetLength() == 23)
        heading = DateText(start) + "-\r\n" + DateText(end);
    if (!data.m_IncomeHeadingCurrent.IsEmpty() || !data.m_IncomeHeadingPrevious.IsEmpty()) {
        const CString& own = current ? data.m_IncomeHeadingCurrent : data.m_IncomeHeadingPrevious;
        heading += "\r\n";
        // Once either column has a heading of its own, both get a second line. The space keeps
        // that line in the column without one, so that the two headings stay equally high.
        heading += own.IsEmpty() ? CString(" ") : own;
    }
    return heading;
}

// Tells a reference to accounts or rows from a condition word. A condition word must therefore
// hold no digit, or it would never reach WordMatches; the framework words are spelled KTVÅ and
// KTRE accordingly.
bool ContainsDigit(const CString& word)
{
    for (int i = 0; i < word.GetLength(); ++i)
        if (word[i] >= '0' && word[i] <= '9')
            return true;
    return false;
}

// An aktiebolag and an economic association share a company form; an association's capital is
// its members' contributions, where an aktiebolag has share capital.
bool IsEconomicAssociation()
{
    bool contributions = false;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            continue;
        const int base = EffectiveBaseAccount(*account);
        // One share-capital account settles the matter, even when members' capital was found
        // before it, so true is answered only after the whole chart is read. A chart with neither
        // kind of account is not an association.
        if (bas::IsShareCapitalOfShares(base))
            return false;
        contributions = contributions || bas::IsMembersCapital(base);
    }
    return contributions;
}

// Whether a condition word names the company's form: the report's texts speak of a board, a
// managing director and an annual meeting only where the form has them.
bool CompanyFormMatches(const CString& word, bool& known)
{
    // Tells the caller whether the word was one of the form words at all, since false alone could
    // also mean a form word that does not hold.
    known = true;
    const int form = GetDataHost().GetCompanyFormCode();
    // For the shared company form exactly one of AKTIEBOLAG and EKFÖRENING holds, depending on the
    // accounts in the chart.
    if (word == "AKTIEBOLAG")
        return form == bas::kFormCompany && !IsEconomicAssociation();
    if (word == "EKFÖRENING")
        return form == bas::kFormCompany && IsEconomicAssociation();
    if (word == "IDEELL")
        return form == bas::kFormNonProfit;
    if (word == "HANDELSBOLAG")
        return form == bas::kFormPartnership;
    if (word == "ENSKILDFIRMA")
        return form == bas::kFormSoleTrader;
    // A sole trader's or a partnership's annual-accounts statement has no directors' report; every
    // other annual report or statement has one.
    const int kind = GetBokfData().m_ClosingKind;
    const bool owners = bas::IsOwnersForm(form);
    // For annual accounts exactly one of this word and FÖRVALTNINGSBERÄTTELSE holds; for an annual
    // report only the latter does.
    if (word == "ÄGARBOKSLUT")
        return kind == CLOSINGKIND_ANNUAL_ACCOUNTS && owners;
    if (word == "FÖRVALTNINGSBERÄTTELSE")
        return kind == CLOSINGKIND_ANNUAL_REPORT || (kind == CLOSINGKIND_ANNUAL_ACCOUNTS && !owners);
    known = false;
    return false;
}

// Whether a condition word holds for the closing.
bool WordMatches(const CBokfData& data, const CString& word)
{
    bool formWord = false;
    const bool form = CompanyFormMatches(word, formWord);
    // A form word is settled here, whether it holds or not, and is not compared with the words
    // below.
    if (formWord)
        return form;
    const int kind = data.m_ClosingKind;
    const bool large = data.m_LargeCompany.GetValue() != 0;
    const bool parent = data.m_GroupParent.GetValue() != 0;
    const bool subsidiary = data.m_GroupSubsidiary.GetValue() != 0;
    if (word == "ÅR")
        return kind == CLOSINGKIND_ANNUAL_REPORT;
    if (word == "ÅB")
        return kind == CLOSINGKIND_ANNUAL_ACCOUNTS;
    if (word == "DELÅR")
        return kind == CLOSINGKIND_INTERIM;
    // This word and STORT divide the annual reports by company size: one of them holds for every
    // annual report, and neither for other kinds of closing.
    if (word == "TIOTJUGOFYRA")
        return kind == CLOSINGKIND_ANNUAL_REPORT && !large;
    if (word == "STORT")
        return kind == CLOSINGKIND_ANNUAL_REPORT && large;
    if (word == "KONCERNMODER")
        return parent;
    if (word == "KONCERNDOTTER")
        return subsidiary;
    if (word == "KONCERNBOLAG")
        return parent || subsidiary;
    if (word == "KTVÅ")
        return data.m_Framework == FRAMEWORK_K2;
    if (word == "KTRE")
        return data.m_Framework == FRAMEWORK_K3;
    // An unknown word gives the same answer as a known one that does not hold, so a misspelling
    // passes without notice.
    return false;
}

} // namespace

// The copies are made at the first call and last as long as the program, so the references stay
// valid. Every host that does not override this method shares the same two.
CCompanyVariables& CReportVariableHost::GetCompanyVariables(bool secondCopy)
{
    static CCompanyVariables working;
    static CCompanyVariables second;
    return secondCopy ? second : working;
}

CReportVariableHost& GetReportVariableHost()
{
    return g_host ? *g_host : g_defaultHost;
}

// The caller can hand the returned pointer back later to restore the earlier host; null then
// brings back the default.
CReportVariableHost* SetReportVariableHost(CReportVariableHost* host)
{
    CReportVariableHost* previous = g_host;
    g_host = host;
    return previous;
}

int GetCompanyVariable(int index, CString& name, CString& value, bool secondCopy)
{
    name.Empty();
    value.Empty();
    if (index < 0)
        return 0;
    CCompanyVariables& company = GetReportVariableHost().GetCompanyVariables(secondCopy);
    if (index >= VAR_FIRST_USER_VARIABLE) {
        // User variables are numbered on from the fixed ones: index 23 is the first and 25 the
        // third. With only two of them 25 answers 0, so a caller can count upwards until it gets
        // 0.
        const size_t i = static_cast<size_t>(index - VAR_FIRST_USER_VARIABLE);
        if (i >= company.userVariables.size())
            return 0;
        name = company.userVariables[i].first;
        value = company.userVariables[i].second;
        return 1;
    }
    // A logo gets its name and an empty value, and still answers 1.
    name = kVariableNames[index];
    if (index == VAR_EMPLOYEES)
        value = EmployeeSum(company.women, company.men);
    else if (index == VAR_EMPLOYEES_PREV_YEAR)
        value = EmployeeSum(company.womenPrevYear, company.menPrevYear);
    else if (const CString* field = VariableField(company, index))
        value = *field;
    return 1;
}

int FindCompanyVariable(const char* name)
{
    if (!name)
        return -1;
    // The fixed names are searched first, so a user variable with the same name as one of them is
    // not found. Among user variables with equal names the first one wins.
    for (int i = 0; i < VAR_FIRST_USER_VARIABLE; ++i) {
        if (i == VAR_EMPLOYEES || i == VAR_EMPLOYEES_PREV_YEAR)
            continue;
        if (StrEqual(kVariableNames[i], name))
            return i;
    }
    // Only the working copy is searched. The index of a user variable is its place in that list
    // and need not fit the second copy.
    const CCompanyVariables& company = GetReportVariableHost().GetCompanyVariables(false);
    for (size_t i = 0; i < company.userVariables.size(); ++i)
        if (StrEqual(company.userVariables[i].first, name))
            return VAR_FIRST_USER_VARIABLE + static_cast<int>(i);
    return -1;
}

void SetCompanyVariable(int index, const char* value)
{
    if (index < 0)
        return;
    CCompanyVariables& company = GetReportVariableHost().GetCompanyVariables(false);
    if (index >= VAR_FIRST_USER_VARIABLE) {
        const size_t i = static_cast<size_t>(index - VAR_FIRST_USER_VARIABLE);
        // An index past the last user variable is ignored; no variable is added here.
        if (i < company.userVariables.size()) {
            company.userVariables[i].second = value;
            GetReportVariableHost().CompanyVariablesChanged(false);
        }
        return;
    }
    if (CString* field = VariableField(company, index)) {
        *field = value;
        // The host is told only after the value is stored, so that it reads the new one, and not
        // at all when the index has no field.
        GetReportVariableHost().CompanyVariablesChanged(false);
    }
}

// Shortened, 2023-01-01 to 2023-12-31 gives "2023", and 2022-07-01 to 2023-06-30 gives
// "2022/2023". With only one of the dates set, the full form is used even when the short one is
// asked for.
CString YearText(const CPDate& start, const CPDate& end, bool shorten)
{
    if (!start.HoldsValue() && !end.HoldsValue())
        return CString();
    CString text;
    if (shorten && IsCalendarYear(start, end))
        text.Format("%04d", start.GetYear());
    else if (shorten && start.HoldsValue() && end.HoldsValue())
        text.Format("%04d/%04d", start.GetYear(), end.GetYear());
    else
        text = DateText(start) + " - " + DateText(end);
    return text;
}

int GetBaseField(const CBokfData& data, int index, CString& name, CString& value)
{
    name.Empty();
    value.Empty();
    // The position in the list is the field's index. The two empty names hold the places of 18 and
    // 19, so that the balance-sheet headings start at 20.
    static const char* const kNames[] = {
        "Företagsnamn", "Orgnr",        "Räkenskapsår",       "Räkår",             "FgRäkår",
        "FFgRäkår",     "FFFgRäkår",    "FFFFgRäkår",         "RäkårLångt",        "FgRäkårLångt",
        "Räkenskapsår start", "Räkenskapsår slut", "Kundnr",  "AktÅrRR",           "FgÅrRR",
        "FFgÅrRR",      "FFFgÅrRR",     "FFFFgÅrRR",          "",                  "",
        "AktÅrBR",      "FgÅrBR",       "FFgÅrBR",            "FFFgÅrBR",          "FFFFgÅrBR",
        "EnhetKr",      "EnhetKrEng",
    };
    if (index < 0 || index > 26)
        return 0;
    // Different from the 0 past the end, so that a caller counting upwards can step over the gap
    // instead of stopping at it.
    if (index == 18 || index == 19)
        return -1;
    name = kNames[index];
    const bool havePrevious = data.m_PrevPeriodEnd.HoldsValue();
    switch (index) {
    case 0: value = data.GetCompanyNameText(); break;
    case 1: value = data.GetOrgNumberText(); break;
    case 2: value = DateText(data.m_FiscalYearStart) + " - " + DateText(data.m_FiscalYearEnd); break;
    case 3: value = YearText(data.m_FiscalYearStart, data.m_FiscalYearEnd, true); break;
    case 4: value = YearText(data.m_PrevYearStart, data.m_PrevYearEnd, true); break;
    case 5:
    case 6:
    case 7:
        if (havePrevious) {
            // Index 5 is one year before the previous one and 7 three years: with 2022 as the
            // previous year they give 2021 and 2019.
            const int months = 12 * (index - 4);
            value = YearText(MovedBackMonths(data.m_PrevYearStart, months), MovedBackMonths(data.m_PrevYearEnd, months), true);
        }
        break;
    case 8: value = YearText(data.m_FiscalYearStart, data.m_FiscalYearEnd, false); break;
    case 9: value = YearText(data.m_PrevYearStart, data.m_PrevYearEnd, false); break;
    case 10: value = DateText(data.m_FiscalYearStart); break;
    case 11: value = DateText(data.m_FiscalYearEnd); break;
    case 12: value = data.GetCustomerNumber(); break;
    case 13:
        // The column ends at the period's end and not at the fiscal year's, so a closing made
        // within the year shows the dates it covers.
        value = ColumnHeading(data, data.m_FiscalYearStart, data.m_PeriodEnd, data.m_PrevYearStart, data.m_PrevPeriodEnd, true);
        break;
    case 14:
    case 15:
    case 16:
    case 17: {
        // Index 14 is the previous year itself, moved back 0 months, and 17 lies 36 months before
        // it. Each is compared with the current column when the short heading is considered.
        const int months = 12 * (index - 14);
        value = ColumnHeading(data, MovedBackMonths(data.m_PrevYearStart, months), MovedBackMonths(data.m_PrevPeriodEnd, months),
                              data.m_FiscalYearStart, data.m_PeriodEnd, false);
        break;
    }
    case 20: value = DateText(data.m_PeriodEnd); break;
    case 21:
    case 22:
    case 23:
    case 24:
        if (havePrevious)
            value = DateText(MovedBackMonths(data.m_PrevPeriodEnd, 12 * (index - 21)));
        break;
    case 25: value = GetReportVariableHost().GetUnitText(false); break;
    case 26: value = GetReportVariableHost().GetUnitText(true); break;
    default: break;
    }
    return 1;
}

bool EvaluateConditionText(const CBokfData& data, const CSaldoFromRadID* rowEvaluator, CKontoBuf* accountBuffer,
                           const char* text)
{
    // An alternative without a condition always applies.
    if (!text || !*text)
        return true;
    bool result = false;
    CStringArray lines;
    SplitString(text, lines, '\n', true);
    for (CString line : lines) {
        line.Trim();
        // A blank line ends the reading, with the answer reached so far; lines after it are not
        // looked at. A text that starts with a blank line therefore does not apply.
        if (line.IsEmpty())
            return result;
        CStringArray words;
        SplitString(line, words, ' ', false);
        int wordCount = 0;
        // Splitting at single spaces can leave empty pieces, which must not count: "ÅR" followed
        // by two spaces is still one word.
        for (const CString& w : words)
            if (!CString(w).Trim().IsEmpty())
                ++wordCount;
        for (CString word : words) {
            word.Trim();
            if (word.IsEmpty())
                continue;
            if (ContainsDigit(word)) {
                // An account or row reference ends the line: with other words before it, it
                // only counts when one of them matched.
                if (wordCount >= 2 && !result)
                    return false;
                // The reference is turned down only when both sources are given and neither finds
                // an amount. The rows are asked only after the accounts have found nothing, and
                // with either source null the reference is accepted.
                const bool rejected = accountBuffer && !accountBuffer->HasAmountInRanges(word) && rowEvaluator &&
                                      !rowEvaluator->HasNonZeroAmount(word);
                // The answer is final for the whole text: words and lines after a reference are
                // not read.
                return !rejected;
            }
            if (WordMatches(data, word))
                result = true;
        }
        if (!result)
            return false;
    }
    return result;
}
