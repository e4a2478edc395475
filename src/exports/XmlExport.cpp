#include "exports/XmlExport.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "mainwindow/SieExport.h"
#include "platform/gui/FileChooser.h"
#include "platform/os/FileSystem.h"
#include "platform/os/SpecialFolders.h"
#include "report/NoteLinksXml.h"
#include "sie/SieExportWriter.h"
#include "exports/ExportFolders.h"
#include "exports/TaxXml.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "system/TempFolder.h"
#include "system/Version.h"
#include "system/XMLWriter.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/XmlEscape.h"
#include "values/StrUtil.h"

#include <sys/stat.h>

#include <charconv>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

enum : unsigned {
    IDS_EXPORT_CANNOT_READ = 34605,
    IDS_XML_FILTER = 34606,
    IDS_XML_TITLE = 34607,
    IDS_XML_READY = 34608,
    IDS_XML_NAME = 34609,
    IDS_RULE_KIND_ARL = 34163,
};

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";

bool IsStandaloneStart()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

// yyyymmdd as yyyy-mm-dd; anything else as it stands.
CString HyphenDate(const CString& sieDate)
{
    if (sieDate.GetLength() != 8)
        return sieDate;
    return sieDate.Left(4) + "-" + sieDate.Mid(4, 2) + "-" + sieDate.Right(2);
}

CString DateText(const CPDate& date)
{
    if (!date.IsValid())
        return CString();
    CString text;
    text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

CString RuleKindText()
{
    const int form = GetBokfData().GetReportForm();
    if (form == REPORTFORM_BFL)
        return "BFL";
    if (form == REPORTFORM_ARL)
        return LoadResString(IDS_RULE_KIND_ARL);
    return CString();
}

bool IsBaseAccount(int number)
{
    CMappingStore* mapping = GetBokfData().GetMappingTable();
    CBaseChartEntry entry;
    return number > 0 && mapping && mapping->FindBaseAccount(number, entry);
}

// The bytes of a document appended in the room of the text that is handed over at the end, so
// that a document of megabytes is not copied once more when it is done.
class CTextBuilder
{
public:
    CTextBuilder() = default;
    // The bytes lie in the text's block on the heap (a room of 4096 at the least), which a move
    // hands over as it is.
    CTextBuilder(CTextBuilder&& other) noexcept
        : m_text(std::move(other.m_text)), m_bytes(other.m_bytes), m_length(other.m_length), m_room(other.m_room)
    {
        other.m_bytes = nullptr;
        other.m_length = other.m_room = 0;
    }
    CTextBuilder& operator+=(std::string_view bytes)
    {
        append(bytes.data(), bytes.size());
        return *this;
    }
    CTextBuilder& operator+=(char c)
    {
        append(&c, 1);
        return *this;
    }
    void append(const char* bytes, size_t n)
    {
        if (n == 0)
            return;
        if (m_length + n > m_room)
            Grow(n);
        std::memcpy(m_bytes + m_length, bytes, n);
        m_length += n;
    }
    size_t size() const { return m_length; }
    void reserve(size_t n)
    {
        if (n > m_room)
            Grow(n - m_length);
    }
    CString Take()
    {
        if (m_bytes)
            m_text.ReleaseBuffer(static_cast<int>(m_length));
        m_bytes = nullptr;
        m_length = m_room = 0;
        return std::move(m_text);
    }

private:
    void Grow(size_t more)
    {
        m_room = std::max(m_room * 2, m_length + more + 4096);
        m_bytes = m_text.GetBufferSetLength(static_cast<int>(m_room));
    }
    CString m_text;
    char* m_bytes = nullptr;
    size_t m_length = 0;
    size_t m_room = 0;
};

// The chart and balances of the SIE conversion are put together in one byte string, each value
// escaped as CPXMLWriter::WriteAttr escapes it (no character references): a conversion writes
// some elements for every line of the file.
template <class Out>
void AppendEscapedValue(Out& out, std::string_view value)
{
    auto plain = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '\'';
    };
    for (size_t i = 0; i < value.size(); ++i) {
        size_t run = i;
        while (run < value.size() && plain(value[run]))
            ++run;
        if (run > i) {
            out.append(value.data() + i, run - i);
            i = run;
            if (i == value.size())
                return;
        }
        const char ch = value[i];
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\t': out += "&#x9;"; continue;
        case '\n': out += "&#xA;"; continue;
        case '\r': out += "&#xD;"; continue;
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '\'': out += "&#x27;"; continue;
        default: break;
        }
        // A value ends at a zero byte, as a text of the program does.
        if (c == 0)
            return;
        if (c >= 0x20)
            out += ch;
    }
}

template <class Out>
void AppendAttr(Out& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "='";
    AppendEscapedValue(out, value);
    out += '\'';
}

template <class Out>
void AppendIntAttr(Out& out, std::string_view name, int value)
{
    char digits[16];
    out += ' ';
    out += name;
    out += "='";
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
    out += '\'';
}

// One year's balances, written as they are read so that nothing is kept twice.
struct SieYear
{
    CString start;
    CString end;
    std::string opening;
    std::string closing;

    void Add(bool isOpening, std::string_view account, std::string_view amount)
    {
        std::string& list = isOpening ? opening : closing;
        list += isOpening ? "<OpeningBalance" : "<ClosingBalance";
        AppendAttr(list, "accountId", account);
        AppendAttr(list, "amount", amount);
        list += "/>";
    }
};

template <class Out>
void WriteYear(Out& xml, const SieYear& year)
{
    if (year.opening.empty() && year.closing.empty())
        return;
    xml += "<FinancialYear";
    AppendAttr(xml, "start", HyphenDate(year.start).view());
    AppendAttr(xml, "end", HyphenDate(year.end).view());
    xml += ">";
    if (!year.opening.empty()) {
        xml += "<OpeningBalances>";
        xml += year.opening;
        xml += "</OpeningBalances>";
    }
    if (!year.closing.empty()) {
        xml += "<ClosingBalances>";
        xml += year.closing;
        xml += "</ClosingBalances>";
    }
    xml += "</FinancialYear>";
}

// The line's keyword among those the SIE conversion reads, in any letter case; -1 for any other.
// The keywords are plain ASCII: a byte above 0x7F, in whatever case, matches none of them.
// Asked for every line of a file: it goes into the line loop whole.
[[gnu::always_inline]] inline int SieKeyword(std::string_view first)
{
    static const std::string_view kKeywords[] = {"KONTO", "SRU", "UB", "RES", "IB", "RAR", "PROGRAM", "GEN", "FNAMN",
                                                 "ORGNR", "KPTYP"};
    if (first.size() < 2 || first[0] != '#')
        return -1;
    const std::string_view keyword = first.substr(1);
    for (int i = 0; i < static_cast<int>(std::size(kKeywords)); ++i) {
        const std::string_view candidate = kKeywords[i];
        if (candidate.size() != keyword.size())
            continue;
        size_t k = 0;
        while (k < keyword.size() && (keyword[k] >= 'a' && keyword[k] <= 'z' ? keyword[k] - 'a' + 'A' : keyword[k]) == candidate[k])
            ++k;
        if (k == keyword.size())
            return i;
    }
    return -1;
}

// The keyword of a template line as an attribute name: without "#", Å Ä Ö folded, lower case but
// the first letter; characters a name cannot hold are left out.
CString AttributeName(const CString& keyword)
{
    std::string name;
    for (int i = 0; i < keyword.GetLength(); ++i) {
        char c = keyword[i];
        switch (static_cast<unsigned char>(c)) {
        case 0xC5: case 0xC4: c = 'A'; break;
        case 0xE5: case 0xE4: c = 'a'; break;
        case 0xD6: c = 'O'; break;
        case 0xF6: c = 'o'; break;
        default: break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || !(isalnum(u) || c == '_' || c == '-' || c == '.'))
            continue;
        name += name.empty() ? static_cast<char>(toupper(u)) : static_cast<char>(tolower(u));
    }
    if (!name.empty() && !isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_')
        name.insert(0, "X");
    return CString(name.c_str());
}

bool IsRowStart(const CString& keyword)
{
    return keyword == "RUBRIK" || keyword == "SUMMA" || keyword == "LINJE" || keyword == "TOMRAD" ||
           keyword == "SIDBRYT";
}

// The XML SIE document of an SIE file's chart and balances, put together record by record at the
// end of the bytes it is given (Out a builder of its own, or a reference to another's): from the
// lines of the file, or from the records an export kept of the file it wrote.
template <class Out>
class CSieXmlConversion
{
public:
    // fileBytes: the size of the file whose lines are read (0 for kept records).
    template <class X>
    CSieXmlConversion(X&& xml, const CString* companyName, size_t fileBytes)
        : m_xml(std::forward<X>(xml)), m_companyName(companyName), m_chart(GetKontoHanterare())
    {
        m_xml += "<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" "
                 "xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\"";
        AppendAttr(m_xml, "SIEType", "1");
        m_xml += ">";
        // Each list of balances gets room for the file's size at once, which the list of a file
        // with opening and closing balances of both years does not outgrow: a list of megabytes
        // is not copied to a larger room each time it doubles, and its room is touched only as
        // far as it is written.
        for (SieYear* year : {&m_current, &m_previous})
            for (std::string* list : {&year->opening, &year->closing})
                list->reserve(fileBytes);
    }

    // The frame alone, for a file that cannot be read.
    void Unread() { m_xml += "<FinancialYears></FinancialYears></SIE>"; }

    // Every line of the file.
    void ReadLines(CSieFile& file)
    {
        CString line;
        // The fields of a line as views into it: a text is made only of what is kept.
        std::vector<std::string_view> fields;
        while (file.ReadLine(line)) {
            if (line.IsEmpty() || line[0] != '#')
                continue;
            CSieFile::SplitFieldViews(line.view(), fields);
            Record(fields);
        }
    }

    // One line's fields (0: "#" and the keyword).
    void Record(const std::vector<std::string_view>& fields)
    {
        auto field = [&fields](size_t n) { return n < fields.size() ? fields[n] : std::string_view(); };
        const int keyword = SieKeyword(field(0));
        if (keyword < 0)
            return;
        switch (keyword) {
        case K_PROGRAM: m_version = CString(field(2)); break;
        case K_GEN: m_created = CString(field(1)); break;
        case K_FNAMN: m_name = CString(field(1)); break;
        case K_ORGNR: m_orgNumber = CString(field(1)); break;
        case K_KPTYP: m_chartType = CString(field(1)); break;
        case K_RAR: {
            SieYear& year = field(1) == "0" ? m_current : m_previous;
            year.start = CString(field(2));
            year.end = CString(field(3));
            break;
        }
        case K_KONTO: Account(field(1), field(2)); break;
        case K_SRU:
            if (m_accountPending)
                m_sru = field(2);
            break;
        case K_IB: case K_UB: case K_RES: {
            CloseAccounts();
            SieYear& year = field(1) == "0" ? m_current : m_previous;
            year.Add(keyword == K_IB, field(2), field(3));
            break;
        }
        default: break;
        }
    }

    // A "#KONTO" line's account and name; its "#SRU" line's code follows through Sru.
    void Account(std::string_view account, std::string_view name)
    {
        if (!m_headerWritten)
            WriteHeader();
        WriteAccount();
        m_account = account;
        m_accountName = name;
        m_sru.clear();
        m_accountPending = m_accountsOpen && !m_account.empty();
    }
    void Sru(std::string_view code)
    {
        if (m_accountPending)
            m_sru = code;
    }

    // The kept records after the lines of the head, and the end of the document. The balances
    // go straight into it, a year's lists in the order of the file.
    void FinishRecords(const SieChartRecords& records)
    {
        if (!m_headerWritten)
            WriteHeader();
        WriteAccount();
        m_accountPending = false;
        if (m_accountsOpen)
            for (const SieChartRecords::Account& account : records.accounts)
                WriteKeptAccount(account.number, records.NameOf(account), account.fieldCode);
        CloseAccounts();
        size_t counts[3] = {};
        for (const SieChartRecords::Balance& balance : records.balances)
            ++counts[balance.list];
        m_xml += "<FinancialYears>";
        WriteKeptYear(records, m_previous, 0, counts[SieChartRecords::kPreviousClosing] > 0);
        WriteKeptYear(records, m_current, counts[SieChartRecords::kOpening] > 0,
                      counts[SieChartRecords::kClosing] > 0);
        m_xml += "</FinancialYears></Accounting></SIE>";
    }

    void Finish()
    {
        CloseAccounts();
        // The balances are most of the document: its room is made once.
        m_xml.reserve(m_xml.size() + m_previous.opening.size() + m_previous.closing.size() +
                      m_current.opening.size() + m_current.closing.size() + 512);
        m_xml += "<FinancialYears>";
        WriteYear(m_xml, m_previous);
        WriteYear(m_xml, m_current);
        m_xml += "</FinancialYears></Accounting></SIE>";
    }

private:
    enum { K_KONTO, K_SRU, K_UB, K_RES, K_IB, K_RAR, K_PROGRAM, K_GEN, K_FNAMN, K_ORGNR, K_KPTYP };

    static std::string_view Digits(char (&room)[16], int value)
    {
        const char* end = std::to_chars(room, room + sizeof room, value).ptr;
        return std::string_view(room, static_cast<size_t>(end - room));
    }

    // A kept account as WriteAccount writes the account of a "#KONTO" line and its "#SRU" line
    // (a code of 0 is none).
    void WriteKeptAccount(int number, std::string_view name, int fieldCode)
    {
        const CKonto* konto = m_chart.FindAccount(number);
        int base = konto ? konto->m_BaseAccount : 0;
        int creditBase = konto ? konto->m_BaseAccountCredit : 0;
        if (base == 0 || creditBase == 0) {
            const int own = IsBaseAccount(number) ? number : 0;
            base = base == 0 ? own : base;
            creditBase = creditBase == 0 ? own : creditBase;
        }
        char digits[16];
        m_xml += "<Account accountId='";
        m_xml += Digits(digits, number);
        m_xml += "' accountName='";
        AppendEscapedValue(m_xml, name);
        if (fieldCode != 0) {
            m_xml += "' sru1='";
            m_xml += Digits(digits, fieldCode);
        }
        m_xml += "' baseAccountId='";
        m_xml += Digits(digits, base);
        if (creditBase != 0) {
            m_xml += "' baseAccountIdK='";
            m_xml += Digits(digits, creditBase);
        }
        m_xml += "'/>";
    }

    // A year's kept balances as WriteYear writes its lists. A number and an amount hold nothing
    // an attribute escapes.
    void WriteKeptYear(const SieChartRecords& records, const SieYear& year, bool openings, bool closings)
    {
        if (!openings && !closings)
            return;
        m_xml += "<FinancialYear";
        AppendAttr(m_xml, "start", HyphenDate(year.start).view());
        AppendAttr(m_xml, "end", HyphenDate(year.end).view());
        m_xml += ">";
        const bool current = &year == &m_current;
        auto list = [&](SieChartRecords::List which, std::string_view open, std::string_view element,
                        std::string_view close) {
            m_xml += open;
            char number[16];
            for (const SieChartRecords::Balance& balance : records.balances) {
                if (balance.list != which)
                    continue;
                m_xml += element;
                m_xml += Digits(number, balance.account);
                m_xml += "' amount='";
                m_xml += balance.Amount();
                m_xml += "'/>";
            }
            m_xml += close;
        };
        if (openings)
            list(SieChartRecords::kOpening, "<OpeningBalances>", "<OpeningBalance accountId='", "</OpeningBalances>");
        if (closings)
            list(current ? SieChartRecords::kClosing : SieChartRecords::kPreviousClosing, "<ClosingBalances>",
                 "<ClosingBalance accountId='", "</ClosingBalances>");
        m_xml += "</FinancialYear>";
    }

    void WriteHeader()
    {
        m_headerWritten = true;
        m_xml += "<FileInfo";
        AppendAttr(m_xml, "createdBy", GetDataHost().GetUserSignature().view());
        AppendAttr(m_xml, "softwareProduct", "Tovra Ardeno");
        AppendAttr(m_xml, "softwareVersion", m_version.view());
        AppendAttr(m_xml, "createdDate", HyphenDate(m_created).view());
        m_xml += "/><Company";
        AppendAttr(m_xml, "id", "");
        AppendAttr(m_xml, "name", (m_companyName ? *m_companyName : m_name).view());
        AppendAttr(m_xml, "organizationalnumber", m_orgNumber.view());
        m_xml += "/><Accounting><Accounts";
        AppendAttr(m_xml, "chartOfAccountsType",
                   m_chartType.IsEmpty() ? std::string_view("BAS95") : m_chartType.view());
        m_xml += ">";
        m_accountsOpen = true;
    }

    // The account of the last "#KONTO" line waits for its "#SRU" line, which may not come: an
    // account without a code is written without one (a code of 0 is none).
    void WriteAccount()
    {
        if (!m_accountPending)
            return;
        m_accountPending = false;
        const int number = atoi(m_account.c_str());
        const CKonto* konto = m_chart.FindAccount(number);
        int base = konto ? konto->m_BaseAccount : 0;
        if (base == 0)
            base = IsBaseAccount(number) ? number : 0;
        int creditBase = konto ? konto->m_BaseAccountCredit : 0;
        if (creditBase == 0)
            creditBase = IsBaseAccount(number) ? number : 0;
        m_xml += "<Account";
        AppendAttr(m_xml, "accountId", m_account);
        AppendAttr(m_xml, "accountName", m_accountName);
        if (!m_sru.empty() && m_sru != "0")
            AppendAttr(m_xml, "sru1", m_sru);
        AppendIntAttr(m_xml, "baseAccountId", base);
        if (creditBase != 0)
            AppendIntAttr(m_xml, "baseAccountIdK", creditBase);
        m_xml += "/>";
    }

    void CloseAccounts()
    {
        if (!m_headerWritten)
            WriteHeader();
        WriteAccount();
        if (m_accountsOpen)
            m_xml += "</Accounts>";
        m_accountsOpen = false;
    }

public:
    // The document so far.
    Out m_xml;

private:
    const CString* m_companyName;
    CKontoHanterare& m_chart;
    CString m_version, m_created, m_name, m_orgNumber, m_chartType;
    // Kept in their room from one account to the next.
    std::string m_account, m_accountName, m_sru;
    SieYear m_current, m_previous;
    bool m_headerWritten = false;
    bool m_accountsOpen = false;
    bool m_accountPending = false;
};

size_t FileBytes(const CString& path)
{
    std::string native;
    struct stat info {};
    if (ToNativePath(path, native) && ::stat(native.c_str(), &info) == 0 && info.st_size > 0 &&
        info.st_size < (int64_t{1} << 30))
        return static_cast<size_t>(info.st_size);
    return 0;
}

// The document of the SIE file, as read from the file.
template <class Out>
void ConvertSieFile(CSieXmlConversion<Out>& conversion, const CString& path)
{
    CSieFile file(false);
    if (!file.OpenRead(path)) {
        WarningBox(StrFormatRes(IDS_EXPORT_CANNOT_READ, path));
        conversion.Unread();
        return;
    }
    conversion.ReadLines(file);
    conversion.Finish();
}

// The document of kept records at the end of xml; false (xml as it was) when their head makes
// the reader take the file otherwise than they hold it.
template <class Out>
bool AppendSieChartXml(Out&& xml, const SieChartRecords& records, const CString* companyName)
{
    CSieFile head(false);
    head.OpenBytes(records.head);
    CString line;
    std::vector<CString> lines;
    while (head.ReadLine(line)) {
        if (line.IsEmpty() || line[0] != '#')
            continue;
        lines.push_back(line);
    }
    // A head that makes the reader take the file for UTF-8 reads the chart otherwise than the
    // records hold it.
    if (head.ReadsUtf8() || head.Failed())
        return false;
    CSieXmlConversion<Out&> conversion(xml, companyName, 0);
    std::vector<std::string_view> fields;
    for (const CString& record : lines) {
        CSieFile::SplitFieldViews(record.view(), fields);
        conversion.Record(fields);
    }
    conversion.FinishRecords(records);
    return true;
}

// Room for the document of kept records: every account and balance with its markup.
size_t SieChartXmlBytes(const SieChartRecords& records)
{
    return records.head.size() * 2 + records.names.size() * 2 + records.accounts.size() * 112 +
           records.balances.size() * 64 + 1024;
}

} // namespace

CString ConvertSieFileToXml(const CString& path)
{
    return ConvertSieFileToXml(path, nullptr);
}

CString ConvertSieFileToXml(const CString& path, const CString* companyName)
{
    // The document is some two and a half times the file: its room is made for that at once.
    const size_t fileBytes = FileBytes(path);
    CTextBuilder xml;
    if (fileBytes > 0)
        xml.reserve(fileBytes * 5 / 2 + 4096);
    CSieXmlConversion<CTextBuilder> conversion(std::move(xml), companyName, fileBytes);
    ConvertSieFile(conversion, path);
    return conversion.m_xml.Take();
}

bool ConvertSieChartToXml(const SieChartRecords& records, const CString* companyName, CString& xml)
{
    CTextBuilder text;
    text.reserve(SieChartXmlBytes(records));
    if (!AppendSieChartXml(text, records, companyName))
        return false;
    xml = text.Take();
    return true;
}

CString ConvertSieExportToXml(const CString& path, const CString* companyName)
{
    if (const std::shared_ptr<const SieChartRecords> records = FindSieChartRecords(path)) {
        CString xml;
        if (ConvertSieChartToXml(*records, companyName, xml))
            return xml;
    }
    return ConvertSieFileToXml(path, companyName);
}

CString ConvertStatementTemplateFileToXml(const CString& path, const char* elementName)
{
    CPXMLWriter xml;
    xml.AppendRaw("<");
    xml.AppendRaw(elementName);
    xml.AppendRaw(">");
    CSieFile file(true);
    if (!file.OpenRead(path)) {
        WarningBox(StrFormatRes(IDS_EXPORT_CANNOT_READ, path));
    } else {
        // A row is kept apart until the next one starts: a row still open at the end of the file
        // is not added.
        CPXMLWriter row;
        bool rowOpen = false;
        int number = 0;
        std::vector<CString> names;
        CString line;
        while (file.ReadLine(line)) {
            if (line.IsEmpty() || line[0] != '#')
                continue;
            const std::vector<CString> fields = CSieFile::SplitFields(line);
            const CString keyword = CSieFile::FieldAt(fields, 0).Mid(1);
            if (keyword == "SLUT")
                continue;
            const bool end = keyword == "FILSLUT";
            if (end || IsRowStart(keyword)) {
                if (rowOpen) {
                    row.AppendRaw("/>");
                    xml.AppendRawString(row.text);
                }
                rowOpen = false;
                if (end)
                    break;
                row.text.Empty();
                CString nr;
                nr.Format("%d", ++number);
                row.AppendRaw("<Rad");
                row.AppendRawAttr("Nr", nr);
                row.WriteAttr("Typ", keyword);
                row.WriteAttr("Text", CSieFile::FieldAt(fields, 1));
                row.AppendRaw(" ");
                names = {"Nr", "Typ", "Text"};
                rowOpen = true;
                continue;
            }
            if (!rowOpen)
                continue;
            CString name = AttributeName(keyword);
            if (name.IsEmpty())
                continue;
            auto taken = [&names](const CString& n) {
                for (const CString& used : names)
                    if (used == n)
                        return true;
                return false;
            };
            while (taken(name))
                name += "FG";
            names.push_back(name);
            const CString& value = CSieFile::FieldAt(fields, 1);
            CString escaped;
            XmlEscape(escaped, value.IsEmpty() && fields.size() < 2 ? "1" : value, -1, true, false);
            row.AppendRaw(name);
            row.AppendRaw("='");
            row.AppendRawString(escaped);
            row.AppendRaw("' ");
        }
    }
    xml.AppendRaw("</");
    xml.AppendRaw(elementName);
    xml.AppendRaw(">");
    return xml.text;
}

CString ConvertStatementTemplateToXml(const CString& fileName, const char* elementName)
{
    return ConvertStatementTemplateFileToXml(GetExportWorkFolder() + fileName, elementName);
}

CString GetXmlExportPath(bool auditVariant)
{
    const CString name = StrFormatRes(IDS_XML_NAME, GetBokfData().GetOrgNumberText(),
                                      DateText(GetBokfData().m_FiscalYearEnd));
    if (auditVariant)
        return GetExportWorkFolder() + name;
    if (IsSilentMode()) {
        // The automation caller reads the file after the server may have ended: it goes into a
        // fresh export folder of the user's, as every automation export does.
        const CString folder = CreateComTempFolder();
        if (folder.IsEmpty())
            return folder;
        return folder + "ARDCOMXMLExport.xml";
    }
    return GetSieFolder(true) + name;
}

namespace {

// Whether the bytes hold a character of 0x80-0x9F, eight bytes at a time: a byte is one of them
// when its top three bits are 100.
bool HasC1Characters(std::string_view bytes)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        // Zero where a byte's top three bits are 100.
        const uint64_t v = (word & 0xE0E0E0E0E0E0E0E0ull) ^ kHigh;
        if (((v - kOnes) & ~v & kHigh) != 0)
            return true;
    }
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 && c <= 0x9F)
            return true;
    }
    return false;
}

} // namespace

bool WriteXmlExport(const CString& path, bool auditVariant)
{
    const CBokfData& data = GetBokfData();
    CPXMLWriter xml;
    xml.AppendRaw(kDeclaration);
    xml.AppendRaw("<Export Program=\"Tovra Ardeno\"");
    xml.WriteAttr("Version", GetOwnVersionString("FileVersion"));
    xml.WriteAttr("Skapad", DateText(CPDate::CPDateToday()));
    CString taxYear;
    taxYear.Format("%d", data.m_FiscalYearEnd.GetYear() + 1);
    xml.AppendRawAttr("TaxAr", taxYear);
    xml.WriteAttr("ArTyp", RuleKindText());
    xml.AppendRaw(">");
    const int form = GetDataHost().GetCompanyFormCode();
    static const char* const kForms[] = {"AB", "Stiftelse", "HB", "Enskild"};
    if (form >= 1 && form <= 4)
        xml.WriteElement("CompanyType", kForms[form - 1], false);
    const CString folder = GetExportWorkFolder();
    const CString companyName = data.m_CompanyName;
    // The chart and balances are most of the document: it is put together in one room made for
    // them, from what the SIE writer kept of the file when the file is the one it wrote.
    const CString sie = folder + GetTaxTransferBaseName() + ".se";
    std::string document;
    const std::shared_ptr<const SieChartRecords> records = FindSieChartRecords(sie);
    const size_t fileBytes = records ? 0 : FileBytes(sie);
    document.reserve(static_cast<size_t>(xml.text.GetLength()) + (records ? SieChartXmlBytes(*records) : fileBytes * 5 / 2) +
                     65536);
    document += xml.text.view();
    if (!records || !AppendSieChartXml(document, *records, &companyName))
    {
        CSieXmlConversion<std::string&> conversion(document, &companyName, fileBytes);
        ConvertSieFile(conversion, sie);
    }
    if (auditVariant || (form >= 1 && form <= 3))
        document += ConvertTaxTransferToXml().view();
    document += ConvertStatementTemplateToXml("Ard2LmrBr.bin", "BalansR").view();
    document += ConvertStatementTemplateToXml("Ard2LmrRr.bin", "ResultatR").view();
    document += ConvertStatementTemplateToXml("Ard2LmrRrFunk.bin", "ResultatRFunk").view();
    document += WriteNoteLinksXml(nullptr, nullptr, true).view();
    document += "</Export>";

    CString target = path.IsEmpty() ? GetXmlExportPath(auditVariant) : path;
    const bool standalone = IsStandaloneStart();
    if (standalone && !IsSilentMode() && !auditVariant) {
        const CString filter = StrFormatRes(IDS_XML_FILTER, "*.xml", "*.xml");
        CPFileDialog dialog(FALSE, "xml", GetFileNameOfPath(target), kOverwritePrompt | kHideReadOnly, filter, nullptr,
                            GetFolderOfPath(target));
        dialog.SetTitle(LoadResString(IDS_XML_TITLE));
        if (dialog.DoModal() != IDOK)
            return false;
        target = dialog.GetPathName();
    }
    if (target.IsEmpty())
        return false;
    // Most documents have no character a reference stands for: those are written as built.
    CString withRefs;
    const bool hasC1 = HasC1Characters(std::string_view(document));
    if (hasC1)
        withRefs = WithC1CharRefs(CString(std::string_view(document)));
    if (!WriteFileAtomically(target, hasC1 ? withRefs.view() : std::string_view(document)))
        return false;
    if (!standalone && !IsSilentMode() && !auditVariant)
        InfoBox(StrFormatRes(IDS_XML_READY, target));
    return true;
}
