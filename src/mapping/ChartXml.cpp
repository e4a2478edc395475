/*
 * Turns chart-of-accounts XML into the mapping store's lists and writes the account list that asks
 * for a mapping. The list readers and the header reader load their text through LoadAccounts and
 * then walk plain DOM nodes, while the file-info reader opens a path itself. Base accounts and
 * charts share one loop, ReadInfoList, which differs by an enum value and picks field codes for
 * the form ChartCompanyForm finds. DOM exceptions end inside the readers, so callers see only a
 * bool and whatever was filled before the failure.
 */
#include "mapping/ChartXml.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/DbfFile.h"
#include "platform/com/Com.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/TraceLog.h"
#include "system/CompanyFile.h"
#include "system/Path.h"
#include "system/XmlDom.h"
#include "system/XMLWriter.h"
#include "values/Date.h"
#include "values/OrgNo.h"
#include "values/StrUtil.h"
#include "values/XmlEscape.h"

#include <cstdint>
#include <exception>

namespace {

constexpr const char* kAccountsPath = "/Accounting/Accounts";
// A corporation reports the second field code of these two base accounts in both boxes of its
// tax adjustments, whatever the base chart says.
constexpr int kCombinedCorporationCode = 76537754;

// Ignores case, so "ID" and "Id" are the same element to the readers.
bool IsNamed(const CPXMLNode& node, const char* name)
{
    return CompareNoCaseSv(GetXmlNodeName(node), name) == 0;
}

int NodeNumber(const CPXMLNode& node) { return ParseXmlNumber(GetXmlTextAnsi(node)); }

// A missing attribute, one without digits and a written 0 all give 0, which the readers treat as
// no code.
int AttributeNumber(const CPXMLNode& node, const char* name)
{
    CString value;
    return GetXmlNodeAttribute(node, name, value) ? ParseXmlNumber(value) : 0;
}

// The field codes of one "SRU" or "SRU2" element, by company form 1 to 4.
struct CFormCodes
{
    // Indexed directly by company form; slot 0 is never filled, so form 0 has no code.
    int byForm[5] = {};

    void Read(const CPXMLNode& node)
    {
        byForm[1] = AttributeNumber(node, "corporation");
        byForm[2] = AttributeNumber(node, "foundation");
        byForm[3] = AttributeNumber(node, "trading");
        byForm[4] = AttributeNumber(node, "private");
    }
    // The range check guards the array, since a form read from a company file can be any number:
    // form 7 gives 0.
    int For(int form) const { return form >= 1 && form <= 4 ? byForm[form] : 0; }
};

// Loads the text into the document and answers "/Accounting/Accounts", or an empty node when the
// text does not parse or lacks it.
CPXMLNode LoadAccounts(CPXMLReader& document, const CString& text)
{
    // The DOM object has to exist before Load. The caller owns the document and declares it ahead
    // of its nodes, so it is destroyed after them.
    CreateDomDocument(document);
    if (!document.Load(text, nullptr))
        return CPXMLNode();
    return document.SelectNodeFrom(CPXMLNode(), kAccountsPath);
}

// Selects the two differences in ReadInfoList: how "BaseId" competes with "Id", and whether the
// combined corporation code is applied.
enum class EChartReader { BaseAccounts, Chart };

bool ReadInfoList(const CString& text, EChartReader reader, std::vector<CKopplingsKontoInfo>& list,
                  std::unordered_map<int, int>* positions)
{
    // Looked up once, so one document's accounts all take their codes for the same form. It stands
    // outside the try block, so an exception from the lookup would reach the caller.
    const int form = ChartCompanyForm();
    list.clear();
    if (positions)
        positions->clear();
    try {
        CPXMLReader document;
        const CPXMLNode accounts = LoadAccounts(document, text);
        // An empty node has no children to walk, so a text that failed to load falls through to
        // true with an empty list. The children's own names are not checked.
        for (CPXMLNode account = XmlFirstChild(accounts); account; account = XmlNextSibling(account)) {
            CKopplingsKontoInfo entry;
            // 0 means "no number yet", which the "BaseId" branch tests. With "Id" 1930 followed by
            // "BaseId" 1910, a chart keeps 1930 and the base chart ends with 1910; with "BaseId"
            // first, "Id" overwrites it in both.
            entry.m_Number = 0;
            CFormCodes sru, sru2;
            for (CPXMLNode child = XmlFirstChild(account); child; child = XmlNextSibling(child)) {
                if (IsNamed(child, "Id")) {
                    entry.m_Number = NodeNumber(child);
                } else if (IsNamed(child, "BaseId")) {
                    // The base chart takes whichever of the two comes later; a chart takes
                    // its base account only for an account without a number of its own.
                    if (reader == EChartReader::BaseAccounts || entry.m_Number == 0)
                        entry.m_Number = NodeNumber(child);
                } else if (IsNamed(child, "Name")) {
                    entry.m_Name = GetXmlTextAnsi(child);
                } else if (IsNamed(child, "SRU")) {
                    sru.Read(child);
                } else if (IsNamed(child, "SRU2")) {
                    sru2.Read(child);
                }
            }
            // Done after the child loop because "Id" and "SRU2" may come in either order, and
            // before the form is applied below. It fills the code even when the account has no
            // "SRU2"; only form 1 sees the change.
            if (reader == EChartReader::BaseAccounts && (entry.m_Number == 7532 || entry.m_Number == 7572))
                sru2.byForm[1] = kCombinedCorporationCode;
            entry.m_FieldCode1 = sru.For(form);
            entry.m_FieldCode2 = sru2.For(form);
            // The list's size is the index this entry is about to get, so this must precede the
            // push_back. emplace leaves an existing key alone: if 1930 stands at 2 and again at 5,
            // the map keeps 2.
            if (positions)
                positions->emplace(entry.m_Number, static_cast<int>(list.size()));
            list.push_back(std::move(entry));
        }
        return true;
    } catch (const std::exception&) {
        // The message of the failure is of no use to the user here; the caller has false.
        return false;
    }
}

} // namespace

// ---- Reading -------------------------------------------------------------------------------------

int ParseXmlNumber(const char* text)
{
    // The same reading as the tables' numbers: the C run time's, saturated at the 32-bit limits.
    return TableInteger(text);
}

int ChartCompanyForm()
{
    CDataHost& host = GetDataHost();
    const int form = host.GetCompanyFormCode();
    if (form != 0 || !host.IsCompanyEdition())
        return form;
    // In client-manager mode a closing's folder lies in its company's folder.
    const CString closingFolder = GetBokfData().GetClosingFolder();
    // Without a closing folder there is no parent folder to look in.
    if (closingFolder.IsEmpty())
        return 0;
    // The empty default reads as 0 when the company file has no type. The number is not limited to
    // 1 to 4 here; CFormCodes::For does that.
    return ParseXmlNumber(ReadBolagBinCompanyType(GetParentFolder(closingFolder), CString()));
}

bool ReadBaseAccountsXml(const CString& text, std::vector<CKopplingsKontoInfo>& list,
                         std::unordered_map<int, int>* positions)
{
    return ReadInfoList(text, EChartReader::BaseAccounts, list, positions);
}

bool ReadChartXml(const CString& text, std::vector<CKopplingsKontoInfo>& list,
                  std::unordered_map<int, int>* positions)
{
    return ReadInfoList(text, EChartReader::Chart, list, positions);
}

bool ReadMappingXml(const CString& text, std::vector<CKoppladeKonto>& list,
                    std::unordered_map<int, int>* positions)
{
    list.clear();
    if (positions)
        positions->clear();
    try {
        CPXMLReader document;
        const CPXMLNode accounts = LoadAccounts(document, text);
        for (CPXMLNode account = XmlFirstChild(accounts); account; account = XmlNextSibling(account)) {
            CKoppladeKonto entry;
            // Here -1 marks an absent element, unlike the 0 used in ReadInfoList, so it stays
            // distinct from an element that is present but has no digits. Entries without "Id"
            // share the key -1 in positions.
            entry.m_Account = -1;
            entry.m_BaseAccount = -1;
            entry.m_CreditBaseAccount = -1;
            for (CPXMLNode child = XmlFirstChild(account); child; child = XmlNextSibling(child)) {
                if (IsNamed(child, "Id"))
                    entry.m_Account = NodeNumber(child);
                else if (IsNamed(child, "BaseId"))
                    entry.m_BaseAccount = NodeNumber(child);
                else if (IsNamed(child, "BaseIdK"))
                    entry.m_CreditBaseAccount = NodeNumber(child);
                else if (IsNamed(child, "Name"))
                    entry.m_Name = GetXmlTextAnsi(child);
            }
            if (positions)
                positions->emplace(entry.m_Account, static_cast<int>(list.size()));
            list.push_back(std::move(entry));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Each number's first position; a later entry of the same number keeps the earlier one's.
template <class Entry, class Key>
std::unordered_map<int, int> FirstPositions(const std::vector<Entry>& list, Key key)
{
    // Gives the same map as the readers fill while reading, for a list that came about or changed
    // in another way.
    std::unordered_map<int, int> positions;
    positions.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        positions.emplace(key(list[i]), static_cast<int>(i));
    return positions;
}

} // namespace

std::unordered_map<int, int> BuildFirstPositions(const std::vector<CKopplingsKontoInfo>& list)
{
    return FirstPositions(list, [](const CKopplingsKontoInfo& e) { return e.m_Number; });
}

std::unordered_map<int, int> BuildFirstPositions(const std::vector<CKoppladeKonto>& list)
{
    // Keyed by the account being mapped, not by its base account, which several accounts may
    // share.
    return FirstPositions(list, [](const CKoppladeKonto& e) { return e.m_Account; });
}

bool ReadXmlChartHeader(const CString& text, CString& companyName, CPOrgNo& orgNo, CString& chartType)
{
    CWaitCursor wait;
    try {
        CPXMLReader document;
        const CPXMLNode accounts = LoadAccounts(document, text);
        CString value;
        // The chart type is taken first, so a failure in a later attribute still leaves it set and
        // the result true.
        if (GetXmlNodeAttribute(accounts, "chartOfAccountsType", value))
            chartType = value;
        if (GetXmlNodeAttribute(accounts, "companyName", value))
            companyName = value;
        if (GetXmlNodeAttribute(accounts, "organizationalNumber", value))
            orgNo.ParseText(value, true);
    } catch (const std::exception&) {
        // Nothing to show: the chart type decides.
    }
    // A value the caller passed in counts too: with a chart type already set, the answer is true
    // even if the text did not parse.
    return !chartType.IsEmpty();
}

bool ReadXmlChartFileInfo(const CString& path, CString& savedBy, CPDate& savedOn)
{
    CWaitCursor wait;
    try {
        CPXMLReader document;
        CreateDomDocument(document);
        if (!document.LoadFile(path))
            return false;
        const CPXMLNode accounts = document.SelectNodeFrom(CPXMLNode(), kAccountsPath);
        if (accounts.IsEmpty())
            return false;
        CString value;
        // Unlike the header reader, this clears the output when the attribute is missing. The
        // returns above leave both outputs as they were.
        savedBy = GetXmlNodeAttribute(accounts, "savedBy", value) ? value : CString();
        // The variable may still hold the name from "savedBy"; emptying it keeps that text from
        // being parsed as the date.
        value.Empty();
        GetXmlNodeAttribute(accounts, "savedOn", value);
        savedOn.ParseText(value);
        // The date is judged only here, so both outputs may have changed even when the answer is
        // false. A blank date is refused separately from an invalid one.
        return !savedBy.IsEmpty() && savedOn.IsValid() && !savedOn.IsBlank();
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Writing -------------------------------------------------------------------------------------

CString BuildAccountListXml(const std::vector<int>& accounts, const CString& chartType,
                            const std::vector<CString>* names)
{
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl("?xml version=\"1.0\" encoding=\"iso-8859-1\"?");
    writer.OpenTag("Accounting");
    writer.EndStartTag();
    writer.OpenTag("Accounts");
    // Attributes go between OpenTag and EndStartTag, while the start tag is still open.
    writer.WriteAttr("chartOfAccountsType", chartType);
    writer.EndStartTag();
    for (size_t i = 0; i < accounts.size(); ++i) {
        writer.OpenTag("Account");
        writer.EndStartTag();
        writer.WriteIntElement("Id", accounts[i]);
        // Names pair with accounts by position, and names may be shorter than accounts: for 1930
        // and 2440 with the single name "Bank", only 1930 gets a "Name".
        if (names && i < names->size() && !(*names)[i].IsEmpty())
            writer.WriteElement("Name", (*names)[i], false);
        writer.CloseElement("Account");
    }
    writer.CloseElement("Accounts");
    writer.CloseElement("Accounting");
    return writer.text;
}
