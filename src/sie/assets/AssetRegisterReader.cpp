/*
 * Finds the company in a parsed register document, then the fiscal year matching the closing, then
 * that year's assets or tax reports, and copies their attributes as text into import records. Init
 * has to succeed first; before that FirstNode gives an empty node, and the searches pass the
 * emptiness on to the caller instead of failing. A caller walks the elements by handing the
 * previous node back to NextAsset or NextTaxReport. The years and dates are compared with the
 * shared closing data from GetBokfData.
 */
#include "sie/assets/AssetRegisterReader.h"

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "schedules/framework/ScheduleSums.h"
#include "system/MessageBox.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

// The account slots in the order of the record, by the KONTO element's TYP.
const char* const kAccountTypes[IMP_ACCOUNT_COUNT] = {
    "Tillgångskonto",  "Värdeminskningskonto", "Avskrivningskonto", "Ack Överavskrivningar",
    "Överavskrivning resultaträkning", "Reavinstkonto", "Reaförlustkonto", "Uppskrivningsfond",
    "Nedskrivningskonto", "Återföringskonto",
};

// The position is the row's index in m_years, so TVÅÅRFÖRE fills row 2; reordering the names would
// move the values to other years.
const char* const kYearElements[5] = {"BESKATTNINGSÅRET", "FÖREGÅENDEÅR", "TVÅÅRFÖRE", "TREÅRFÖRE", "FYRAÅRFÖRE"};

CPDate ParseRegisterDate(const CString& text)
{
    CPDate date;
    if (!text.IsEmpty())
        date.SetFromString(text);
    return date;
}

// CPDate equality as the register's years are matched: both blank, or both valid and equal.
bool SameDate(const CPDate& a, const CPDate& b)
{
    if (!a.IsSet() || !b.IsSet())
        return !a.IsSet() && !b.IsSet();
    return a == b;
}

// True when the bytes begin with an XML declaration (after a byte-order mark): the declaration
// is a node of its own ahead of ROOT.
bool BeginsWithDeclaration(const char* bytes, size_t size)
{
    if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
        bytes += 3;
        size -= 3;
    }
    // Six bytes are the five of "<?xml" plus the blank that must follow. The blank tells a
    // declaration from another instruction: "<?xml-stylesheet" has '-' there and is rejected.
    if (size < 6 || std::memcmp(bytes, "<?xml", 5) != 0)
        return false;
    const char next = bytes[5];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n';
}

} // namespace

CString RegisterMessageText(const CString& text, bool fromText)
{
    // Only the kept part is limited, not the result: a document of 201 characters becomes 200 plus
    // the four of " ...", 204 in all.
    if (!fromText || text.GetLength() <= kRegisterMessageTextMax)
        return text;
    return text.Left(kRegisterMessageTextMax) + " ...";
}

bool IsElementNamed(const CPXMLNode& node, const char* name)
{
    return node && CompareNoCaseSv(GetXmlNodeName(node), name) == 0;
}

bool CXMLReader::Init(const CString& text)
{
    // Cleared first, so that a failed second load does not leave the reader answering as if
    // loaded.
    m_loaded = false;
    m_document.quiet = true;
    m_document.useXPath = true;
    bool loaded = false;
    if (m_fromText) {
        m_declarationFirst = BeginsWithDeclaration(text.GetString(), static_cast<size_t>(text.GetLength()));
        loaded = m_document.Load(text, nullptr);
    } else {
        std::string bytes;
        // The file is read here for its size limit and its opening bytes, then parsed from the
        // path by LoadFile. A file that cannot be read within the limit is never parsed and ends
        // in the same -4 message.
        if (ReadWholeFile(text, bytes, kMaxXmlDocumentBytes)) {
            m_declarationFirst = BeginsWithDeclaration(bytes.data(), bytes.size());
            loaded = m_document.LoadFile(text);
        }
    }
    if (loaded) {
        m_loaded = true;
        return true;
    }
    PMessageBoxWarning(StrFormatRes(35100, RegisterMessageText(text, m_fromText), -4), "OK");
    return false;
}

CPXMLNode CXMLReader::FirstNode()
{
    // With a leading declaration the answer is an empty node, so FindCompany and the searches
    // built on it find nothing in such a document.
    if (!m_loaded || m_declarationFirst)
        return CPXMLNode();
    return m_document.SelectNodeFrom(CPXMLNode(), "/node()");
}

CPXMLNode CXMLReader::FirstChild(const CPXMLNode& node)
{
    return node ? XmlFirstChild(node) : CPXMLNode();
}

// The search includes the starting node. To go past a match, the caller has to start from its next
// sibling, or it gets the same node again.
CPXMLNode CXMLReader::FindSibling(const CPXMLNode& node, const char* name)
{
    for (CPXMLNode current = node; current; current = XmlNextSibling(current))
        if (IsElementNamed(current, name))
            return current;
    return CPXMLNode();
}

CString CXMLReader::GetAttribute(const CPXMLNode& node, const char* name)
{
    CString value;
    if (node)
        GetXmlNodeAttribute(node, name, value);
    return value;
}

// Both dates have to match. A missing attribute reads as a blank date, which equals only a blank
// date in the closing data.
CPXMLNode CXMLReader::FindFiscalYear(const CPXMLNode& node)
{
    const CBokfData& data = GetBokfData();
    for (CPXMLNode year = FindSibling(node, "RÄKENSKAPSÅR"); year;
         year = FindSibling(XmlNextSibling(year), "RÄKENSKAPSÅR")) {
        if (SameDate(ParseRegisterDate(GetAttribute(year, "ÅRETSSTART")), data.m_FiscalYearStart)
            && SameDate(ParseRegisterDate(GetAttribute(year, "ÅRETSSLUT")), data.m_FiscalYearEnd))
            return year;
    }
    return CPXMLNode();
}

// Steps into ROOT when that is the first node; otherwise the search runs along the top level, so a
// FÖRETAG standing there is found too.
CPXMLNode CXMLReader::Start()
{
    CPXMLNode first = FirstNode();
    if (first && CompareNoCaseSv(GetXmlNodeName(first), "ROOT") == 0)
        return FirstChild(first);
    return first;
}

CPXMLNode CXMLReader::FindCompany()
{
    return FindSibling(Start(), "FÖRETAG");
}

void CXMLReader::ShowWarningOf(const CPXMLNode& warning)
{
    // The attribute has the same name as the element carrying it; a warning without text gets the
    // standard wording.
    CString text = GetAttribute(warning, "VARNINGBOKSLUTSBILAGA");
    if (text.IsEmpty())
        text = LoadResString(35101);
    PMessageBoxWarning(text, "OK");
}

// Searches only the fiscal year that matches the closing. With warn set, a warning on the company
// is shown and ends the search with an empty node, which the caller sees as no elements at all.
CPXMLNode CXMLReader::FirstOf(const char* name, bool warn)
{
    const CPXMLNode company = FindCompany();
    if (!company)
        return CPXMLNode();
    if (warn) {
        const CPXMLNode warning = FindSibling(FirstChild(company), "VARNINGBOKSLUTSBILAGA");
        if (warning) {
            ShowWarningOf(warning);
            return CPXMLNode();
        }
    }
    const CPXMLNode year = FindFiscalYear(FirstChild(company));
    return year ? FindSibling(FirstChild(year), name) : CPXMLNode();
}

CPXMLNode CXMLReader::FirstAsset() { return FirstOf("TILLGÅNG", true); }

// An empty node means "start from the beginning". A loop therefore has to stop at the first empty
// answer; passing it back would restart the walk and could show the company's warning again.
CPXMLNode CXMLReader::NextAsset(const CPXMLNode& node)
{
    return node ? FindSibling(XmlNextSibling(node), "TILLGÅNG") : FirstAsset();
}

CPXMLNode CXMLReader::FirstTaxReport() { return FirstOf("SKATTEMÄSSIGAAVSKRIVNINGAR", false); }

// Restarts on an empty node just as NextAsset does, but without the warning check.
CPXMLNode CXMLReader::NextTaxReport(const CPXMLNode& node)
{
    return node ? FindSibling(XmlNextSibling(node), "SKATTEMÄSSIGAAVSKRIVNINGAR") : FirstTaxReport();
}

bool CXMLReader::ShowAssetWarning()
{
    const CPXMLNode warning = FindSibling(FirstChild(FindCompany()), "VARNINGBOKSLUTSBILAGA");
    if (!warning)
        return false;
    ShowWarningOf(warning);
    return true;
}

// Looks at the first RÄKENSKAPSÅR only, unlike FindFiscalYear: a file whose second year matches is
// refused here. A missing company also ends in the first message, because the empty node passes
// through the searches.
bool CXMLReader::CheckFiscalYear()
{
    const CPXMLNode company = FindCompany();
    const CPXMLNode year = FindSibling(FirstChild(company), "RÄKENSKAPSÅR");
    if (!year) {
        WarningBox(LoadResString(35102));
        return false;
    }
    const CBokfData& data = GetBokfData();
    const CPDate start = ParseRegisterDate(GetAttribute(year, "ÅRETSSTART"));
    const CPDate end = ParseRegisterDate(GetAttribute(year, "ÅRETSSLUT"));
    if (!SameDate(start, data.m_FiscalYearStart) || !SameDate(end, data.m_FiscalYearEnd)) {
        WarningBox(StrFormatRes(35103, start, end, data.m_FiscalYearStart, data.m_FiscalYearEnd));
        return false;
    }
    const CPDate upTo = ParseRegisterDate(GetAttribute(company, "TILLGÅNGSVÄRDETILLOCHMED"));
    // The closing date is optional in the file; it is compared only when the company states one.
    if (upTo.IsSet() && !SameDate(upTo, data.m_PeriodEnd)) {
        WarningBox(StrFormatRes(35104, upTo, data.m_PeriodEnd));
        return false;
    }
    return true;
}

void ReadImportValues(CXMLReader& reader, const CPXMLNode& asset, CImportValues& record)
{
    record.m_creator = nullptr;
    // ReadAccount writes only the slots it finds a KONTO for, so the accounts of a previous asset
    // have to be zeroed when a record is reused.
    for (CInt& account : record.m_accounts)
        account.SetValue(0);
    for (int i = 0; i < IMP_TEXT_COUNT; ++i)
        record.m_texts[static_cast<size_t>(i)] = reader.GetAttribute(asset, ImportTextTag(i));
    if (record.m_texts[IMP_DEPRECIATION_TYPE].IsEmpty())
        record.m_texts[IMP_DEPRECIATION_TYPE] = reader.GetAttribute(asset, "AVSKRIVNINGSTYP2006");
    for (CPXMLNode child = reader.FirstChild(asset); child; child = XmlNextSibling(child))
        if (IsElementNamed(child, "KONTO"))
            ReadAccount(reader, child, record);
}

void ReadAccount(CXMLReader& reader, const CPXMLNode& account, CImportValues& record)
{
    const CString type = reader.GetAttribute(account, "TYP");
    const long long number = ImportLeadingInteger(reader.GetAttribute(account, "KONTONUMMER"));
    // An account beyond what the program's account numbers hold is no account of the chart.
    if (number < 0 || number > 0x7fffffff)
        return;
    // The matching position in kAccountTypes is the slot: "Reavinstkonto" is at 5 and fills
    // account 5. The table and the account enumeration have to keep the same order.
    for (int slot = 0; slot < IMP_ACCOUNT_COUNT; ++slot) {
        if (CompareNoCaseSv(type, kAccountTypes[slot]) == 0) {
            record.m_accounts[static_cast<size_t>(slot)].SetValue(static_cast<int>(number));
            return;
        }
    }
}

// The flags are set even when the element has neither rule. Texts of an absent rule are not
// cleared, so the report should come in fresh.
void ReadTaxReport(CXMLReader& reader, const CPXMLNode& element, CImportTaxReport& report)
{
    report.m_present = true;
    report.m_create = true;
    const CPXMLNode first = reader.FirstChild(element);
    const CPXMLNode mainRule = reader.FindSibling(first, "HUVUDREGEL");
    const CPXMLNode supplementary = reader.FindSibling(first, "KOMPLETTERINGSREGEL");
    for (int text : {CImportTaxReport::REPORT_NAME, CImportTaxReport::LOWEST_RULE, CImportTaxReport::LOWEST_VALUE})
        report.m_texts[static_cast<size_t>(text)] = reader.GetAttribute(element, ImportReportTag(text));
    if (mainRule) {
        // Runs through the enumerators from OPENING_RESIDUAL to RESIDUAL inclusive; one inserted
        // between them is read from the main rule as well.
        for (int text = CImportTaxReport::OPENING_RESIDUAL; text <= CImportTaxReport::RESIDUAL; ++text)
            report.m_texts[static_cast<size_t>(text)] = reader.GetAttribute(mainRule, ImportReportTag(text));
    }
    if (supplementary) {
        // The summed residual value is written on the main rule; it is read with the
        // supplementary rule it sums.
        report.m_texts[CImportTaxReport::SUMMED_RESIDUAL] =
            reader.GetAttribute(mainRule, ImportReportTag(CImportTaxReport::SUMMED_RESIDUAL));
        // Without a main rule the summed residual above becomes empty text, and the five year rows
        // are still read.
        for (int index = 0; index < 5; ++index)
            ReadTaxYear(reader, report, index, kYearElements[index], supplementary);
    }
}

void ReadTaxYear(CXMLReader& reader, CImportTaxReport& report, int index, const char* name,
                 const CPXMLNode& supplementary)
{
    if (index < 0 || index >= 5)
        return;
    const CPXMLNode row = reader.FindSibling(reader.FirstChild(supplementary), name);
    // A year without a row keeps its present flag and texts as they were; present is set only
    // after the texts have been copied.
    if (!row)
        return;
    CImportTaxYear& year = report.m_years[static_cast<size_t>(index)];
    for (int text = 0; text < CImportTaxYear::COUNT; ++text)
        year.texts[static_cast<size_t>(text)] = reader.GetAttribute(row, ImportYearTag(text));
    year.present = true;
}

// The kind is added only to the standard title, never to a name from the file; a kind other than 0
// or 1 adds nothing.
CString GetTaxReportTitle(const CImportTaxReport& report)
{
    CString title = report.m_texts[CImportTaxReport::REPORT_NAME];
    if (title.IsEmpty()) {
        title = LoadResString(35105);
        if (report.m_kind == 0)
            title += LoadResString(35106);
        else if (report.m_kind == 1)
            title += LoadResString(35107);
    }
    return StrFormat("'%s'", title);
}

bool IsInClosingPeriod(const CPDate& date)
{
    // A blank date is turned away before the period test and so counts as outside.
    return date.IsSet() && IsWithinClosingPeriod(date);
}
