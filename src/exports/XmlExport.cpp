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
#include "platform/os/KeptThreads.h"
#include "platform/os/SpecialFolders.h"
#include "platform/text/ByteWords.h"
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

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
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

// The room of the last document only written to a file on this thread, kept for the next: a
// chart's document is some hundreds of kilobytes, and fresh room from the system costs a fault a
// page, as long again as putting the document together. A larger room is given back.
struct CKeptRoom
{
    char* bytes = nullptr;
    size_t room = 0;
    ~CKeptRoom() { std::free(bytes); }
};
thread_local CKeptRoom t_keptRoom;
constexpr size_t kKeptRoomAtMost = size_t{16} << 20;

// The bytes of a document appended in the room of the text that is handed over at the end, so
// that a document of megabytes is not copied once more when it is done; or, for a document that
// is only written to a file, in a block of its own whose room is not cleared before it is
// written. What is written for every line of an SIE file asks for its room once and is written
// straight into it (Room, then Commit with the end of what was written).
class CTextBuilder
{
public:
    // forText: the bytes are handed over as a text (Take); else only looked at (view).
    explicit CTextBuilder(bool forText) : m_forText(forText) {}
    ~CTextBuilder()
    {
        if (m_forText || !m_bytes)
            return;
        if (m_room <= kKeptRoomAtMost && m_room > t_keptRoom.room) {
            std::free(t_keptRoom.bytes);
            t_keptRoom.bytes = m_bytes;
            t_keptRoom.room = m_room;
        } else {
            std::free(m_bytes);
        }
    }
    CTextBuilder(const CTextBuilder&) = delete;
    CTextBuilder& operator=(const CTextBuilder&) = delete;
    CTextBuilder& operator+=(std::string_view bytes)
    {
        append(bytes.data(), bytes.size());
        return *this;
    }
    CTextBuilder& operator+=(char c)
    {
        *Room(1) = c;
        ++m_length;
        return *this;
    }
    void append(const char* bytes, size_t n)
    {
        if (n == 0)
            return;
        std::memcpy(Room(n), bytes, n);
        m_length += n;
    }
    // Room for n more bytes after those written.
    char* Room(size_t n)
    {
        if (m_length + n > m_room)
            Grow(n);
        return m_bytes + m_length;
    }
    // The bytes up to end (within the room Room gave) are written.
    void Commit(const char* end) { m_length = static_cast<size_t>(end - m_bytes); }
    size_t size() const { return m_length; }
    std::string_view view() const { return m_bytes ? std::string_view(m_bytes, m_length) : std::string_view(); }
    void reserve(size_t n)
    {
        if (n > m_room)
            Grow(n - m_length);
    }
    CString Take()
    {
        if (m_bytes && m_forText)
            m_text.ReleaseBuffer(static_cast<int>(m_length));
        m_bytes = nullptr;
        m_length = m_room = 0;
        return std::move(m_text);
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] static void TooLong() { throw std::length_error("CTextBuilder"); }
    // The bytes lie in the text's block on the heap, or in a block of their own (a room of 4096
    // at the least).
    void Grow(size_t more)
    {
        const size_t room = std::max(m_room * 2, m_length + more + 4096);
        if (m_forText) {
            // A text holds no more bytes than its length's type counts.
            if (room > static_cast<size_t>(INT32_MAX))
                TooLong();
            m_bytes = m_text.GetBufferSetLength(static_cast<int>(room));
        } else if (!m_bytes && t_keptRoom.room >= room) {
            m_bytes = std::exchange(t_keptRoom.bytes, nullptr);
            m_room = std::exchange(t_keptRoom.room, 0);
            return;
        } else {
            void* bytes = std::realloc(m_bytes, room);
            if (!bytes)
                throw std::bad_alloc();
            m_bytes = static_cast<char*>(bytes);
        }
        m_room = room;
    }
    const bool m_forText;
    CString m_text;
    char* m_bytes = nullptr;
    size_t m_length = 0;
    size_t m_room = 0;
};

// The bytes an attribute value holds as they stand: all but the control characters and the four
// the markup gives a meaning.
struct AttrPlainBytes
{
    bool plain[256] = {};
    constexpr AttrPlainBytes()
    {
        for (int c = 0x20; c < 256; ++c)
            plain[c] = c != '&' && c != '<' && c != '>' && c != '\'';
    }
};
constexpr AttrPlainBytes kAttrPlain;

using bytewords::Put;
using bytewords::PutInt;

// The most bytes a value of n bytes takes escaped: a reference of six bytes for each.
constexpr size_t EscapedRoom(size_t n)
{
    return 6 * n;
}

// The chart and balances of the SIE conversion are put together in one byte string, each value
// escaped as CPXMLWriter::WriteAttr escapes it (no character references but for the tab and the
// line breaks): a conversion writes some elements for every line of the file. The value goes
// to to, which has room for EscapedRoom of it; the end of what was written.
char* PutEscaped(char* to, std::string_view value)
{
    const char* from = value.data();
    const char* const end = from + value.size();
    // Eight bytes at a time while none of them is a control character or one of the four: most
    // names and numbers go through whole.
    using namespace bytewords;
    while (end - from >= 8) {
        const uint64_t word = Load(from);
        if (HasByteBelow(word, 0x20) || HasByte(word, '&') || HasByte(word, '<') || HasByte(word, '>') ||
            HasByte(word, '\''))
            break;
        std::memcpy(to, &word, 8);
        to += 8;
        from += 8;
    }
    while (from != end) {
        const auto c = static_cast<unsigned char>(*from++);
        if (kAttrPlain.plain[c]) {
            *to++ = static_cast<char>(c);
            continue;
        }
        switch (c) {
        case '\t': to = Put(to, "&#x9;"); continue;
        case '\n': to = Put(to, "&#xA;"); continue;
        case '\r': to = Put(to, "&#xD;"); continue;
        case '&': to = Put(to, "&amp;"); continue;
        case '<': to = Put(to, "&lt;"); continue;
        case '>': to = Put(to, "&gt;"); continue;
        case '\'': to = Put(to, "&#x27;"); continue;
        default: break;
        }
        // A value ends at a zero byte, as a text of the program does; the other control
        // characters are left out.
        if (c == 0)
            return to;
    }
    return to;
}

void AppendEscapedValue(CTextBuilder& out, std::string_view value)
{
    out.Commit(PutEscaped(out.Room(EscapedRoom(value.size())), value));
}

void AppendAttr(CTextBuilder& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "='";
    AppendEscapedValue(out, value);
    out += '\'';
}

// Bytes after their length: one byte below 255, else 255 and four bytes.
char* PutSized(char* to, std::string_view bytes)
{
    if (bytes.size() < 255) {
        *to++ = static_cast<char>(bytes.size());
    } else {
        *to++ = static_cast<char>(255);
        const auto n = static_cast<uint32_t>(bytes.size());
        std::memcpy(to, &n, sizeof n);
        to += sizeof n;
    }
    // An empty field's view may point nowhere.
    if (!bytes.empty())
        std::memcpy(to, bytes.data(), bytes.size());
    return to + bytes.size();
}

const char* TakeSized(const char* from, std::string_view& bytes)
{
    size_t n = static_cast<unsigned char>(*from++);
    if (n == 255) {
        uint32_t wide;
        std::memcpy(&wide, from, sizeof wide);
        from += sizeof wide;
        n = wide;
    }
    bytes = std::string_view(from, n);
    return from + n;
}

// The markup of a balance around its account and amount.
constexpr size_t kBalanceMarkup = sizeof("<OpeningBalance accountId='") - 1 + sizeof("' amount='") - 1 + sizeof("'/>") - 1;
static_assert(sizeof("<OpeningBalance") == sizeof("<ClosingBalance"));

// One year's balances as they are read: the document has them after the chart, the previous
// year first. A list holds each balance's account and amount as read (PutSized), a fraction of
// the markup they are written with at the end.
struct SieYear
{
    struct List
    {
        // Only looked at, as the years are written.
        CTextBuilder bytes{false};
        // The bytes the list takes written, its values as they stand.
        size_t written = 0;
    };
    CString start;
    CString end;
    List opening;
    List closing;

    void Add(bool isOpening, std::string_view account, std::string_view amount)
    {
        List& list = isOpening ? opening : closing;
        char* to = list.bytes.Room(2 * (1 + sizeof(uint32_t)) + account.size() + amount.size());
        to = PutSized(to, account);
        list.bytes.Commit(PutSized(to, amount));
        list.written += kBalanceMarkup + account.size() + amount.size();
    }
    size_t Written() const { return opening.written + closing.written; }
};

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

// The keyword of a template line as an attribute name, into name: without "#", Å Ä Ö folded,
// lower case but the first letter; characters a name cannot hold are left out.
void AttributeName(std::string_view keyword, std::string& name)
{
    name.clear();
    for (char c : keyword) {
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
}

bool IsRowStart(std::string_view keyword)
{
    return keyword == "RUBRIK" || keyword == "SUMMA" || keyword == "LINJE" || keyword == "TOMRAD" ||
           keyword == "SIDBRYT";
}

// The fields of a line the SIE conversion reads: "#" and the keyword, then up to three values.
using SieFields = std::array<std::string_view, 4>;

std::string_view Unquoted(std::string_view field)
{
    if (!field.empty() && field.front() == '"' && field.back() == '"')
        return field.size() == 1 ? std::string_view() : field.substr(1, field.size() - 2);
    return field;
}

// The bytes that end a run of a field's plain bytes: a blank, a quote, a backslash, a brace.
struct FieldStopBytes
{
    bool stop[256] = {};
    constexpr FieldStopBytes()
    {
        for (const char c : {' ', '"', '\\', '{'})
            stop[static_cast<unsigned char>(c)] = true;
    }
};
constexpr FieldStopBytes kFieldStop;

// Fields 0 to 3 of a line as read (normalised), as CSieFile::SplitFieldViews gives them, in the
// one pass over the line that finds them: before any backslash or brace, a quote only opens or
// closes a quoted part and a field ends at a blank outside one. The count of the fields found;
// whole is false when a backslash or a brace came before the end of field 3 (the fields before
// the one it is in are found all the same), and the line is then split in full.
size_t SplitPlainFields(std::string_view line, SieFields& fields, bool& whole)
{
    fields = {};
    whole = true;
    const size_t n = line.size();
    size_t count = 0;
    size_t start = 0;
    bool inside = false;
    for (size_t i = 0;; ++i) {
        while (i < n && !kFieldStop.stop[static_cast<unsigned char>(line[i])])
            ++i;
        if (i == n || (line[i] == ' ' && !inside)) {
            fields[count++] = Unquoted(line.substr(start, i - start));
            // A blank at the end starts no field.
            if (count == fields.size() || i + 1 >= n)
                return count;
            start = i + 1;
            continue;
        }
        if (line[i] == '"') {
            inside = !inside;
        } else if (line[i] != ' ') {
            whole = false;
            return count;
        }
    }
}

// An account's number as atoi reads its field: digits alone are taken here.
int AccountNumber(std::string_view text, std::string& room)
{
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == text.size())
            return value;
    }
    room.assign(text);
    return atoi(room.c_str());
}

// The XML SIE document of an SIE file's chart and balances, put together record by record at the
// end of the document it is given: from the lines of the file, or from the records an export
// kept of the file it wrote.
class CSieXmlConversion
{
public:
    CSieXmlConversion(CTextBuilder& xml, const CString* companyName)
        : m_xml(xml), m_companyName(companyName), m_chart(GetKontoHanterare())
    {
        m_xml += "<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" "
                 "xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\"";
        AppendAttr(m_xml, "SIEType", "1");
        m_xml += ">";
    }

    // The frame alone, for a file that cannot be read.
    void Unread() { m_xml += "<FinancialYears></FinancialYears></SIE>"; }

    // Every line of the file.
    void ReadLines(CSieFile& file)
    {
        CString line;
        while (file.ReadLine(line))
            RecordLine(line.view());
    }

    // One line as read. The fields of a line of another keyword than those read are looked for
    // only as far as field 0.
    void RecordLine(std::string_view line)
    {
        if (line.empty() || line[0] != '#')
            return;
        SieFields fields;
        bool whole = true;
        const size_t found = SplitPlainFields(line, fields, whole);
        int keyword = found > 0 ? SieKeyword(fields[0]) : -1;
        if (found > 0 && keyword < 0)
            return;
        if (!whole) {
            CSieFile::SplitFieldViews(line, m_allFields);
            fields = {};
            for (size_t n = 0; n < fields.size() && n < m_allFields.size(); ++n)
                fields[n] = m_allFields[n];
            keyword = SieKeyword(fields[0]);
            if (keyword < 0)
                return;
        }
        Record(keyword, fields);
    }

    // The kept records after the lines of the head, and the end of the document. The balances
    // go straight into it, a year's lists in the order of the file.
    void FinishRecords(const SieChartRecords& records)
    {
        if (!m_headerWritten)
            WriteHeader();
        WriteAccountEnd();
        if (m_accountsOpen) {
            // The writer wrote the chart in its order. While the chart holds the records' accounts
            // place by place in rising numbers, the account at a record's place is the first of
            // its number, the one a search by number finds.
            const int chartCount = std::max(m_chart.GetAccountCount(), 0);
            bool inStep = true;
            for (size_t i = 0; i < records.accounts.size(); ++i) {
                const SieChartRecords::Account& account = records.accounts[i];
                // The accounts are objects of their own on the heap: asked for ahead, so that
                // the loop does not wait on memory for each.
                if (inStep && i + 16 < static_cast<size_t>(chartCount))
                    __builtin_prefetch(m_chart.GetAccountAt(static_cast<int>(i + 16)));
                const CKonto* atPlace = inStep && i < static_cast<size_t>(chartCount) ? m_chart.GetAccountAt(static_cast<int>(i)) : nullptr;
                inStep = atPlace && atPlace->m_Number == account.number &&
                         (i == 0 || records.accounts[i - 1].number < account.number);
                WriteKeptAccount(inStep ? atPlace : m_chart.FindAccount(account.number), account.number,
                                 records.NameOf(account), account.fieldCode);
            }
        }
        CloseAccounts();
        m_xml += "<FinancialYears>";
        WriteKeptYear(records, m_previous, false, !records.balances[SieChartRecords::kPreviousClosing].empty());
        WriteKeptYear(records, m_current, !records.balances[SieChartRecords::kOpening].empty(),
                      !records.balances[SieChartRecords::kClosing].empty());
        m_xml += "</FinancialYears></Accounting></SIE>";
    }

    void Finish()
    {
        CloseAccounts();
        // The balances are most of the document: its room is made once.
        m_xml.reserve(m_xml.size() + m_previous.Written() + m_current.Written() + 512);
        m_xml += "<FinancialYears>";
        WriteYear(m_previous);
        WriteYear(m_current);
        m_xml += "</FinancialYears></Accounting></SIE>";
    }

private:
    enum { K_KONTO, K_SRU, K_UB, K_RES, K_IB, K_RAR, K_PROGRAM, K_GEN, K_FNAMN, K_ORGNR, K_KPTYP };

    void Record(int keyword, const SieFields& field)
    {
        switch (keyword) {
        case K_PROGRAM: m_version = CString(field[2]); break;
        case K_GEN: m_created = CString(field[1]); break;
        case K_FNAMN: m_name = CString(field[1]); break;
        case K_ORGNR: m_orgNumber = CString(field[1]); break;
        case K_KPTYP: m_chartType = CString(field[1]); break;
        case K_RAR: {
            SieYear& year = field[1] == "0" ? m_current : m_previous;
            year.start = CString(field[2]);
            year.end = CString(field[3]);
            break;
        }
        case K_KONTO: Account(field[1], field[2]); break;
        case K_SRU:
            if (m_accountPending)
                m_sru = field[2];
            break;
        case K_IB: case K_UB: case K_RES: {
            CloseAccounts();
            SieYear& year = field[1] == "0" ? m_current : m_previous;
            year.Add(keyword == K_IB, field[2], field[3]);
            break;
        }
        default: break;
        }
    }

    // A "#KONTO" line's account: its number and name are written at once, the rest when its
    // "#SRU" line has had the chance to follow (WriteAccountEnd).
    void Account(std::string_view account, std::string_view name)
    {
        if (!m_headerWritten)
            WriteHeader();
        WriteAccountEnd();
        m_sru.clear();
        m_accountPending = m_accountsOpen && !account.empty();
        if (!m_accountPending)
            return;
        const int number = AccountNumber(account, m_number);
        const CKonto* konto = m_chart.FindAccount(number);
        m_base = konto ? konto->m_BaseAccount : 0;
        m_creditBase = konto ? konto->m_BaseAccountCredit : 0;
        if (m_base == 0 || m_creditBase == 0) {
            const int own = IsBaseAccount(number) ? number : 0;
            m_base = m_base == 0 ? own : m_base;
            m_creditBase = m_creditBase == 0 ? own : m_creditBase;
        }
        char* to = m_xml.Room(sizeof("<Account accountId='' accountName=''") + EscapedRoom(account.size() + name.size()));
        to = Put(to, "<Account accountId='");
        to = PutEscaped(to, account);
        to = Put(to, "' accountName='");
        to = PutEscaped(to, name);
        *to++ = '\'';
        m_xml.Commit(to);
    }

    // The account of the last "#KONTO" line waits for its "#SRU" line, which may not come: an
    // account without a code is written without one (a code of 0 is none).
    void WriteAccountEnd()
    {
        if (!m_accountPending)
            return;
        m_accountPending = false;
        char* to = m_xml.Room(96 + EscapedRoom(m_sru.size()));
        if (!m_sru.empty() && m_sru != "0") {
            to = Put(to, " sru1='");
            to = PutEscaped(to, m_sru);
            *to++ = '\'';
        }
        m_xml.Commit(PutBasesAndEnd(to, m_base, m_creditBase));
    }

    // An account element's base accounts (the credit one only when it has one) and its end.
    static char* PutBasesAndEnd(char* to, int base, int creditBase)
    {
        to = Put(to, " baseAccountId='");
        to = PutInt(to, base);
        *to++ = '\'';
        if (creditBase != 0) {
            to = Put(to, " baseAccountIdK='");
            to = PutInt(to, creditBase);
            *to++ = '\'';
        }
        return Put(to, "/>");
    }

    void WriteYear(const SieYear& year)
    {
        if (year.opening.bytes.size() == 0 && year.closing.bytes.size() == 0)
            return;
        m_xml += "<FinancialYear";
        AppendAttr(m_xml, "start", HyphenDate(year.start).view());
        AppendAttr(m_xml, "end", HyphenDate(year.end).view());
        m_xml += ">";
        if (year.opening.bytes.size() != 0) {
            m_xml += "<OpeningBalances>";
            WriteBalances<true>(year.opening);
            m_xml += "</OpeningBalances>";
        }
        if (year.closing.bytes.size() != 0) {
            m_xml += "<ClosingBalances>";
            WriteBalances<false>(year.closing);
            m_xml += "</ClosingBalances>";
        }
        m_xml += "</FinancialYear>";
    }

    template <bool kOpening>
    void WriteBalances(const SieYear::List& list)
    {
        const std::string_view bytes = list.bytes.view();
        for (const char* from = bytes.data(); from != bytes.data() + bytes.size();) {
            std::string_view account;
            std::string_view amount;
            from = TakeSized(from, account);
            from = TakeSized(from, amount);
            char* to = m_xml.Room(kBalanceMarkup + EscapedRoom(account.size() + amount.size()));
            to = kOpening ? Put(to, "<OpeningBalance accountId='") : Put(to, "<ClosingBalance accountId='");
            to = PutEscaped(to, account);
            to = Put(to, "' amount='");
            to = PutEscaped(to, amount);
            m_xml.Commit(Put(to, "'/>"));
        }
    }

    static std::string_view Digits(char (&room)[16], int value)
    {
        const char* end = std::to_chars(room, room + sizeof room, value).ptr;
        return std::string_view(room, static_cast<size_t>(end - room));
    }

    // A kept account as Account and WriteAccountEnd write the account of a "#KONTO" line and
    // its "#SRU" line (a code of 0 is none); konto: the chart's account its number finds.
    void WriteKeptAccount(const CKonto* konto, int number, std::string_view name, int fieldCode)
    {
        int base = konto ? konto->m_BaseAccount : 0;
        int creditBase = konto ? konto->m_BaseAccountCredit : 0;
        if (base == 0 || creditBase == 0) {
            const int own = IsBaseAccount(number) ? number : 0;
            base = base == 0 ? own : base;
            creditBase = creditBase == 0 ? own : creditBase;
        }
        char* to = m_xml.Room(160 + EscapedRoom(name.size()));
        to = Put(to, "<Account accountId='");
        to = PutInt(to, number);
        to = Put(to, "' accountName='");
        to = PutEscaped(to, name);
        if (fieldCode != 0) {
            to = Put(to, "' sru1='");
            to = PutInt(to, fieldCode);
        }
        *to++ = '\'';
        m_xml.Commit(PutBasesAndEnd(to, base, creditBase));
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
        auto list = [&](SieChartRecords::List which, std::string_view open, std::string_view close) {
            m_xml += open;
            for (const SieChartRecords::Balance& balance : records.balances[which]) {
                char* to = m_xml.Room(kBalanceMarkup + 11 + sizeof balance.amount);
                to = which == SieChartRecords::kOpening ? Put(to, "<OpeningBalance accountId='")
                                                        : Put(to, "<ClosingBalance accountId='");
                to = PutInt(to, balance.account);
                to = Put(to, "' amount='");
                std::memcpy(to, balance.amount, balance.length);
                m_xml.Commit(Put(to + balance.length, "'/>"));
            }
            m_xml += close;
        };
        if (openings)
            list(SieChartRecords::kOpening, "<OpeningBalances>", "</OpeningBalances>");
        if (closings)
            list(current ? SieChartRecords::kClosing : SieChartRecords::kPreviousClosing, "<ClosingBalances>",
                 "</ClosingBalances>");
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

    void CloseAccounts()
    {
        if (!m_headerWritten)
            WriteHeader();
        WriteAccountEnd();
        if (m_accountsOpen)
            m_xml += "</Accounts>";
        m_accountsOpen = false;
    }

    CTextBuilder& m_xml;
    const CString* m_companyName;
    CKontoHanterare& m_chart;
    CString m_version, m_created, m_name, m_orgNumber, m_chartType;
    // The account waiting for its "#SRU" line: its number's bases and its code.
    int m_base = 0;
    int m_creditBase = 0;
    std::string m_sru;
    // Kept in their room from one line to the next.
    std::string m_number;
    std::vector<std::string_view> m_allFields;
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

// The document of the SIE file, as read from the file, at the end of xml.
void AppendSieFileXml(CTextBuilder& xml, const CString& path, const CString* companyName)
{
    CSieXmlConversion conversion(xml, companyName);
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
bool AppendSieChartXml(CTextBuilder& xml, const SieChartRecords& records, const CString* companyName)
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
    CSieXmlConversion conversion(xml, companyName);
    for (const CString& record : lines)
        conversion.RecordLine(record.view());
    conversion.FinishRecords(records);
    return true;
}

// Room for the document of kept records: every account and balance with its markup.
size_t SieChartXmlBytes(const SieChartRecords& records)
{
    return records.head.size() * 2 + records.names.size() * 2 + records.accounts.size() * 112 +
           (records.balances[0].size() + records.balances[1].size() + records.balances[2].size()) * 64 + 1024;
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
    CTextBuilder xml(true);
    if (fileBytes > 0)
        xml.reserve(fileBytes * 5 / 2 + 4096);
    AppendSieFileXml(xml, path, companyName);
    return xml.Take();
}

bool ConvertSieChartToXml(const SieChartRecords& records, const CString* companyName, CString& xml)
{
    CTextBuilder text(true);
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

namespace {

// The document of a statement template file, into xml; false when the file cannot be read (xml
// then holds the element without rows). Nothing but the file is read, and nothing shown: the
// templates of the XML export are put together beside its chart.
bool StatementTemplateFileXml(const CString& path, const char* elementName, CString& document)
{
    CPXMLWriter xml;
    xml.AppendRaw("<");
    xml.AppendRaw(elementName);
    xml.AppendRaw(">");
    CSieFile file(true);
    const bool read = file.OpenRead(path);
    if (read) {
        // A row is kept apart until the next one starts: a row still open at the end of the file
        // is not added. What a line needs is taken from views into it, in rooms kept from line
        // to line.
        CPXMLWriter row;
        bool rowOpen = false;
        int number = 0;
        std::vector<std::string> names;
        std::string name;
        CString line, escaped;
        std::vector<std::string_view> fields;
        while (file.ReadLine(line)) {
            if (line.IsEmpty() || line[0] != '#')
                continue;
            CSieFile::SplitFieldViews(line.view(), fields);
            const std::string_view first = fields.empty() ? std::string_view() : fields[0];
            const std::string_view keyword = first.substr(std::min<size_t>(1, first.size()));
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
                char nr[16];
                *std::to_chars(nr, nr + sizeof nr - 1, ++number).ptr = '\0';
                row.AppendRaw("<Rad");
                row.AppendRawAttr("Nr", nr);
                row.WriteAttr("Typ", CString(keyword));
                row.WriteAttr("Text", fields.size() > 1 ? CString(fields[1]) : CString());
                row.AppendRaw(" ");
                names.assign({"Nr", "Typ", "Text"});
                rowOpen = true;
                continue;
            }
            if (!rowOpen)
                continue;
            AttributeName(keyword, name);
            if (name.empty())
                continue;
            while (std::find(names.begin(), names.end(), name) != names.end())
                name += "FG";
            names.push_back(name);
            // A keyword without a value stands for the value 1.
            const std::string_view shown = fields.size() > 1 ? fields[1] : std::string_view("1");
            XmlEscape(escaped, shown.data(), static_cast<int>(shown.size()), true, false);
            row.AppendRaw(name.c_str());
            row.AppendRaw("='");
            row.AppendRawString(escaped);
            row.AppendRaw("' ");
        }
    }
    xml.AppendRaw("</");
    xml.AppendRaw(elementName);
    xml.AppendRaw(">");
    document = std::move(xml.text);
    return read;
}

} // namespace

CString ConvertStatementTemplateFileToXml(const CString& path, const char* elementName)
{
    CString xml;
    if (!StatementTemplateFileXml(path, elementName, xml))
        WarningBox(StrFormatRes(IDS_EXPORT_CANNOT_READ, path));
    return xml;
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
    // Only written to the file: its room is not cleared first.
    CTextBuilder document(false);
    // The statement templates read files of their own and nothing of the closing: their
    // documents are put together on the kept threads meanwhile, the larger balance sheet apart.
    struct TemplateDocument {
        const char* element = nullptr;
        CString path;
        CString xml;
        bool read = false;
    };
    static const char* const kTemplates[][2] = {
        {"Ard2LmrBr.bin", "BalansR"}, {"Ard2LmrRr.bin", "ResultatR"}, {"Ard2LmrRrFunk.bin", "ResultatRFunk"}};
    std::array<TemplateDocument, 3> templates;
    for (size_t i = 0; i < templates.size(); ++i) {
        templates[i].path = folder + kTemplates[i][0];
        templates[i].element = kTemplates[i][1];
    }
    const auto putTogether = [&templates](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            templates[i].read = StatementTemplateFileXml(templates[i].path, templates[i].element, templates[i].xml);
    };
    CKeptThreads::CPiece apart[] = {CKeptThreads::Start([&] { putTogether(0, 1); }),
                                    CKeptThreads::Start([&] { putTogether(1, 3); })};
    const std::shared_ptr<const SieChartRecords> records = FindSieChartRecords(sie);
    const size_t fileBytes = records ? 0 : FileBytes(sie);
    document.reserve(static_cast<size_t>(xml.text.GetLength()) + (records ? SieChartXmlBytes(*records) : fileBytes * 5 / 2) +
                     65536);
    document += xml.text.view();
    if (!records || !AppendSieChartXml(document, *records, &companyName))
        AppendSieFileXml(document, sie, &companyName);
    // The other files of the document lie in the same work folder, looked up once above.
    if (auditVariant || (form >= 1 && form <= 3))
        document += ConvertTaxTransferFileToXml(folder + GetTaxTransferBaseName() + ".xse").view();
    for (CKeptThreads::CPiece& piece : apart)
        piece.Wait();
    for (const TemplateDocument& entry : templates) {
        if (!entry.read)
            WarningBox(StrFormatRes(IDS_EXPORT_CANNOT_READ, entry.path));
        document += entry.xml.view();
    }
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
    const bool hasC1 = HasC1Characters(document.view());
    if (hasC1)
        withRefs = WithC1CharRefs(CString(document.view()));
    // The audit variant's document is a work file, packed into the transfer file and removed:
    // only the document the user keeps waits for the disk before it replaces the old one.
    const std::string_view written = hasC1 ? withRefs.view() : document.view();
    if (!(auditVariant ? WriteWorkFile(target, written) : WriteFileAtomically(target, written)))
        return false;
    if (!standalone && !IsSilentMode() && !auditVariant)
        InfoBox(StrFormatRes(IDS_XML_READY, target));
    return true;
}
