/*
 * Decides whether the texts of an import record can go into a schedule, and supplies the tags by
 * which a refused text is reported. Each text index is mapped to a kind, and the kind selects the
 * test; the first text that fails ends the check and hands back its tag and a shortened copy. The
 * tag tables and the records are indexed by the same enums, so their orders must agree. The rest
 * gives access to the records: group lists, schedule descriptions and the reading of leading
 * integers.
 */
#include "schedules/framework/AssetImport.h"

#include "data/KontoHanterare.h"
#include "values/Date.h"
#include "values/Num.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

// Indexed by ImportText. A new text needs its tag at the same position; a tag left out at the end
// would compile and leave a null pointer there.
constexpr const char* kTextTags[IMP_TEXT_COUNT] = {
    "TILLGÅNGSNUMMER",
    "BENÄMNING",
    "GRUPP",
    "AVSKRIVNINGSTYP",
    "ANSKAFFNINGSDATUM",
    "ANSKAFFNINGSPRIS",
    "LIVSLÄNGDMÅNADER",
    "VERIFIKATIONSNUMMER",
    "TILLGÅNGSTATUS",
    "AVYTTRINGSDATUM",
    "FÖRSÄLJNINGSPRIS",
    "BOKSLUTSBILAGA",
    "IBAVSKRIVNINGSUNDERLAG",
    "ÅRETSAVSKRIVNINGSUNDERLAG",
    "IBVÄRDEMINSKNING",
    "ÅRETSVÄRDEMINSKNING",
    "ÅRETSAVSKRIVNING",
    "RESTVÄRDE",
    "SKRIVAVTILLRESTVÄRDE",
    "SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG",
};

// Follows the unnamed enum of CImportTaxReport, read row by row.
constexpr const char* kReportTags[CImportTaxReport::TEXT_COUNT] = {
    "RAPPORTNAMN", "REGELMEDLÄGSTARESTVÄRDE", "LÄGSTARESTVÄRDE", "IBRESTVÄRDE",     "ANSKAFFNINGAR",     "AVYTTRINGAR",
    "JUSTERING",   "SUMMATILLGÅNGAR",         "PROCENT",         "RESTVÄRDE",       "SUMMERINGRESTVÄRDE",
};

constexpr const char* kYearTags[CImportTaxYear::COUNT] = {"ANSKAFFNINGAR", "JUSTERING", "UNDERLAG", "PROCENT",
                                                          "RESTVÄRDE"};

enum class TextKind { Amount, Integer, Date, RequiredDate, Plain };

TextKind KindOfAssetText(int which)
{
    switch (which) {
    case IMP_ACQUISITION_PRICE:
    case IMP_SALE_PRICE:
    case IMP_OPENING_DECREASE:
    case IMP_YEAR_DECREASE:
    case IMP_YEAR_DEPRECIATION:
    case IMP_RESIDUAL_VALUE:
    case IMP_LIFE_MONTHS: return TextKind::Amount;
    case IMP_OPENING_BASE:
    case IMP_YEAR_BASE:
    case IMP_WRITTEN_DOWN:
    case IMP_TAX_BASE: return TextKind::Integer;
    case IMP_ACQUISITION_DATE: return TextKind::RequiredDate;
    case IMP_DISPOSAL_DATE: return TextKind::Date;
    // Whatever is not listed above, such as the name, the group or the status, is only limited in
    // length.
    default: return TextKind::Plain;
    }
}

// An amount the schedules can take: empty, or a number with '.' and at most twelve digits
// before it.
bool AmountTextPasses(const CString& text)
{
    if (text.IsEmpty())
        return true;
    const char* t = text.GetString();
    int digits = 0;
    const char* p = t;
    if (*p == '-' || *p == '+')
        ++p;
    // Counts the digits before the decimal point, leading zeros included: "123456789012.50" has 12
    // and goes on to the parser, "1234567890123" has 13 and is refused.
    for (; *p >= '0' && *p <= '9'; ++p)
        ++digits;
    if (digits > 12)
        return false;
    CNum6 value;
    // Parsing alone is not enough; the result must also hold a real value, hence the state test.
    return value.ParseText(t, '.', NUMCHAR_NONE) && value.GetState() == NUM_VALUE;
}

// An integer text read up to its first non-digit: at most twelve digits there.
bool IntegerTextPasses(const CString& text)
{
    const char* p = text.GetString();
    if (*p == '-' || *p == '+')
        ++p;
    int digits = 0;
    // Stops where ImportLeadingInteger stops. "12 x" counts 2 digits and passes, and a text
    // without digits counts 0 and passes too, being read as 0 there.
    for (; *p >= '0' && *p <= '9'; ++p)
        ++digits;
    return digits <= 12;
}

bool DateTextPasses(const CString& text, bool required)
{
    if (text.IsEmpty())
        return !required;
    if (text.GetLength() > 10)
        return false;
    CPDate date;
    return date.ParseText(text.GetString()) && date.IsValid();
}

bool TextPasses(const CString& text, TextKind kind)
{
    switch (kind) {
    case TextKind::Amount: return AmountTextPasses(text);
    case TextKind::Integer: return IntegerTextPasses(text);
    case TextKind::Date: return DateTextPasses(text, false);
    case TextKind::RequiredDate: return DateTextPasses(text, true);
    case TextKind::Plain: return text.GetLength() <= kImportTextMax;
    }
    // Reached only by a kind outside the enumerators, which is refused.
    return false;
}

void Fail(const char* tagName, const CString& value, CString& tag, CString& text)
{
    tag = tagName;
    text = value.GetLength() > 40 ? value.Left(40) : value;
}

} // namespace

const char* ImportTextTag(int text)
{
    return text >= 0 && text < IMP_TEXT_COUNT ? kTextTags[text] : "";
}

const char* ImportReportTag(int text)
{
    return text >= 0 && text < CImportTaxReport::TEXT_COUNT ? kReportTags[text] : "";
}

const char* ImportYearTag(int text)
{
    return text >= 0 && text < CImportTaxYear::COUNT ? kYearTags[text] : "";
}

CImportValues::CImportValues()
{
    // A role that the import never fills therefore reads as account 0.
    for (CInt& account : m_accounts)
        account.SetValue(0);
}

bool CImportValues::IsActive() const
{
    return CompareNoCaseSv(Text(IMP_STATUS), "AKTIV") == 0;
}

CString CBlk2Create::Describe() const
{
    const int account = GetAccount();
    CKontoHanterare& chart = GetKontoHanterare();
    // The name is asked for only when the account exists; otherwise the description says that it
    // is missing from the chart of accounts.
    if (chart.AccountExists(account))
        return StrFormat("'%s' Konto %s '%s'", GetTitle(), StrFormat("%d", account), chart.GetAccountName(account));
    return StrFormat("'%s' Konto %s saknas i kontoplanen", GetTitle(), StrFormat("%d", account));
}

const std::vector<const CImportValues*>& CImportGroupLists::GetGroup(int group) const
{
    // The function returns a reference, so a group out of range needs an empty list that outlives
    // the call.
    static const std::vector<const CImportValues*> none;
    if (group < 0 || group >= IMPGROUP_COUNT)
        return none;
    return m_groups[static_cast<size_t>(group)];
}

// Texts are tested in enum order, so with several bad texts the one with the lowest index is
// reported. The two output strings are written only on failure and keep their content when true is
// returned.
bool CheckImportValues(const CImportValues& record, CString& tag, CString& text)
{
    for (int i = 0; i < IMP_TEXT_COUNT; ++i) {
        const CString& value = record.Text(i);
        if (!TextPasses(value, KindOfAssetText(i))) {
            Fail(kTextTags[i], value, tag, text);
            return false;
        }
    }
    return true;
}

bool CheckImportTaxReport(const CImportTaxReport& report, CString& tag, CString& text)
{
    for (int i = 0; i < CImportTaxReport::TEXT_COUNT; ++i) {
        const CString& value = report.m_texts[static_cast<size_t>(i)];
        // The report name and the lowest-value rule are words; the other report texts are amounts.
        const TextKind kind = (i == CImportTaxReport::REPORT_NAME || i == CImportTaxReport::LOWEST_RULE)
                                  ? TextKind::Plain
                                  : TextKind::Amount;
        if (!TextPasses(value, kind)) {
            Fail(kReportTags[i], value, tag, text);
            return false;
        }
    }
    // The years are tested whether or not they are marked present. A year that was never filled
    // has empty texts, which pass as amounts.
    for (const CImportTaxYear& year : report.m_years)
        for (int i = 0; i < CImportTaxYear::COUNT; ++i)
            if (!AmountTextPasses(year.texts[static_cast<size_t>(i)])) {
                Fail(kYearTags[i], year.texts[static_cast<size_t>(i)], tag, text);
                return false;
            }
    return true;
}

long long ImportLeadingInteger(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    bool negative = false;
    // Steps past the sign and remembers whether it was a minus.
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long long value = 0;
    int digits = 0;
    // Stopping at 18 digits keeps the value within long long, whose limit has 19 digits, so
    // neither the loop nor the negation can overflow. Later digits are dropped without shifting
    // the value; "-42abc" gives -42.
    for (; *p >= '0' && *p <= '9' && digits < 18; ++p, ++digits)
        value = value * 10 + (*p - '0');
    return negative ? -value : value;
}
