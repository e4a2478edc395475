#include "sie/SieExportWriter.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "mainwindow/SieExport.h"
#include "platform/os/FileSystem.h"
#include "platform/os/KeptThreads.h"
#include "platform/text/ByteWords.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "system/Version.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

enum : unsigned {
    IDS_SIE_CANNOT_CREATE = 28000,
    IDS_SIE_PROGRAM_NAME = 28001,
    IDS_SIE_FLAGGA = 61120,
    IDS_SIE_FORMAT = 61121,
    IDS_SIE_SIETYP = 61122,
    IDS_SIE_PROGRAM = 61123,
    IDS_SIE_GEN = 61124,
    IDS_SIE_FNAMN = 61125,
    IDS_SIE_FNR = 61126,
    IDS_SIE_ORGNR = 61127,
    IDS_SIE_ADRESS = 61128,
    IDS_SIE_RAR = 61129,
    IDS_SIE_KONTO = 61130,
    IDS_SIE_SRU = 61131,
    IDS_SIE_IB = 61134,
    IDS_SIE_UB = 61135,
    IDS_SIE_RES = 61136,
    IDS_SIE_VER = 61139,
    IDS_SIE_TRANS = 61140,
    IDS_SIE_BTRANS = 61142,
    IDS_SIE_KPTYP = 61144,
    IDS_SIE_RTRANS = 61169,
    IDS_SIE_UNREADABLE_ACCOUNTS = 28110,
    IDS_SIE_UNREADABLE_ROWS = 28116,
    IDS_EXPORT_ABORTED = 24165,
};

// A text inside a record pattern's quotes.
CString Escaped(const CString& text)
{
    return SieEscapedText(text);
}

// Balances and row amounts: two decimals, "." as the point, no grouping. An amount in error
// has no number to write: the caller names it and writes no file.
CString AmountText(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE);
}

// The same text put together in room of the caller's, for the records written once an account:
// a sign, the whole units, and the decimals of the class cut (never rounded) after a point.
std::string_view AmountDigits(const CNum2& amount, char (&room)[32])
{
    const int decimals = std::clamp(amount.GetDecimals(), 0, 6);
    const int64_t value = amount.GetScaled();
    uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    for (int cut = decimals; cut < 6; ++cut)
        magnitude /= 10;
    uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    // Two decimals, the amounts' own, divide by a constant: no division instruction.
    const uint64_t whole = decimals == 2 ? magnitude / 100 : magnitude / divisor;
    char* at = room;
    if (value < 0)
        *at++ = '-';
    at = std::to_chars(at, room + sizeof room, whole).ptr;
    if (decimals > 0) {
        *at++ = '.';
        uint64_t fraction = decimals == 2 ? magnitude % 100 : magnitude % divisor;
        for (int i = decimals - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        at += decimals;
    }
    return std::string_view(room, static_cast<size_t>(at - room));
}

// One more entry of a list of the warning (", " between entries).
void AddToList(CString& list, const CString& entry)
{
    if (!list.IsEmpty())
        list += ", ";
    list += entry;
}

bool WritesEmployees()
{
    return GetBokfData().m_BookkeepingProduct.GetValue() == 3;
}

bool IsToBePosted(const CTrans& trans)
{
    return trans.m_State.GetValue() != TRANSSTATE_BOKFORES_EJ;
}

// No registration date, no signature, not marked "Bokföres ej" and no rows.
bool IsEmptyVoucher(const CTrans& trans)
{
    return !trans.m_SavedDate.IsSet() && trans.m_Signature.IsEmpty() && IsToBePosted(trans) &&
           trans.GetRowCount() == 0;
}

CString VersionWord()
{
    const CString version = GetOwnVersionString("FileVersion");
    const int blank = version.Find(' ');
    return blank < 0 ? version : version.Left(blank);
}

// A date as a field: eight digits, or "" so that the fields after it keep their places.
CString DateField(const CPDate& date)
{
    return SieFieldText(SieDateText(date));
}

CString NumberText(const CRowInt& number)
{
    return number.IsEmpty() ? CString() : StrFormat("%d", number.GetValue());
}

CString ObjectListOf(const CTransRad& row)
{
    if (!row.GetObjectList().IsEmpty())
        return row.GetObjectList();
    CString list;
    if (!row.GetResultUnit().IsEmpty())
        list += StrFormat(" 1 \"%s\" ", Escaped(row.GetResultUnit()));
    if (!row.GetProject().IsEmpty())
        list += StrFormat(" 6 \"%s\" ", Escaped(row.GetProject()));
    if (WritesEmployees() && !row.GetEmployee().IsEmpty())
        list += StrFormat(" 7 \"%s\" ", Escaped(row.GetEmployee()));
    return list;
}

// True when SieEscapedText gives the text back as it stands: no '"', no '\\', no line break and
// no Ctrl-Z. Asked for every account's name: eight bytes at a time, a word with any control
// character, quote or backslash in it looked at byte by byte.
bool NeedsNoEscape(std::string_view text)
{
    auto plainByte = [](char c) { return c != '"' && c != '\\' && c != '\r' && c != '\n' && c != '\x1A'; };
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const uint64_t word = bytewords::Load(text.data() + i);
        const bool maybe =
            bytewords::HasByteBelow(word, 0x20) || bytewords::HasByte(word, '"') || bytewords::HasByte(word, '\\');
        if (maybe)
            for (size_t k = i; k < i + 8; ++k)
                if (!plainByte(text[k]))
                    return false;
    }
    for (; i < text.size(); ++i)
        if (!plainByte(text[i]))
            return false;
    return true;
}

// A record pattern of the resources ("#KONTO %d \"%s\"") taken apart once, so that the records
// written once an account are put together without formatting each: its literal pieces and,
// between them, "%d" for a number and "%s" for a text ("%%" is a percent sign). A pattern with
// any other directive, or values that do not match its directives, is formatted as before.
class CRecordPattern
{
public:
    explicit CRecordPattern(unsigned id) : m_id(id)
    {
        const CString pattern = LoadResString(id);
        const std::string_view text = pattern.view();
        std::string piece;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                piece += text[i];
                continue;
            }
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            ++i;
            if (next == '%') {
                piece += '%';
                continue;
            }
            if (next != 'd' && next != 's') {
                m_taken = false;
                return;
            }
            m_pieces.push_back(piece);
            piece.clear();
            m_numbers.push_back(next == 'd');
        }
        m_pieces.push_back(piece);
    }

    // The record with the values, in the program's code page, appended to out.
    template <class... A>
    void Format(std::string& out, const A&... values) const
    {
        if (m_taken && sizeof...(A) == m_numbers.size() && Matches(0, values...)) {
            size_t n = 0;
            (Append(out, n++, values), ...);
            out += m_pieces.back();
            return;
        }
        out += StrFormatRes(m_id, Arg(values)...).view();
    }

private:
    static bool IsNumber(int) { return true; }
    static bool IsNumber(const CString&) { return false; }
    static bool IsNumber(std::string_view) { return false; }
    static int Arg(int value) { return value; }
    static const CString& Arg(const CString& value) { return value; }
    static CString Arg(std::string_view value) { return CString(value); }
    bool Matches(size_t) const { return true; }
    template <class V, class... A>
    bool Matches(size_t n, const V& value, const A&... rest) const
    {
        return m_numbers[n] == IsNumber(value) && Matches(n + 1, rest...);
    }
    void Append(std::string& out, size_t n, int value) const
    {
        out += m_pieces[n];
        char digits[16];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void Append(std::string& out, size_t n, const CString& value) const
    {
        out += m_pieces[n];
        out += value.view();
    }
    void Append(std::string& out, size_t n, std::string_view value) const
    {
        out += m_pieces[n];
        out += value;
    }

    unsigned m_id;
    bool m_taken = true;
    std::vector<std::string> m_pieces;
    std::vector<bool> m_numbers;
};

// No byte of the text above 0x7F; eight bytes at a time.
bool IsAscii(std::string_view text)
{
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    for (; i < text.size(); ++i)
        any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// The conversions of the program's code page to code page 437 and back, byte by byte as they
// are, in one table each so that a line is converted where it lies.
struct Pc8Tables
{
    std::array<char, 256> toPc8{};
    std::array<char, 256> back{};
    Pc8Tables()
    {
        for (int c = 0; c < 0x80; ++c)
            toPc8[static_cast<size_t>(c)] = back[static_cast<size_t>(c)] = static_cast<char>(c);
        for (int c = 0x80; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            const std::string pc8 = AnsiToPc8(std::string_view(&byte, 1));
            const CString ansi = Pc8ToAnsi(pc8);
            toPc8[static_cast<size_t>(c)] = pc8.size() == 1 ? pc8[0] : '?';
            back[static_cast<size_t>(c)] = ansi.GetLength() == 1 ? ansi[0] : '?';
        }
    }
};

const Pc8Tables& Pc8()
{
    static const Pc8Tables tables;
    return tables;
}

// n bytes from from to to through one of the tables, which give the bytes below 0x80 back as
// they are: a word of those is copied whole. A name of the chart has a letter or two beyond them.
void ThroughTable(char* to, const char* from, size_t n, const char* table)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t word = bytewords::Load(from + i);
        if ((word & 0x8080808080808080ull) == 0) {
            std::memcpy(to + i, &word, 8);
            continue;
        }
        for (size_t k = i; k < i + 8; ++k)
            to[k] = table[static_cast<unsigned char>(from[k])];
    }
    for (; i < n; ++i)
        to[i] = table[static_cast<unsigned char>(from[i])];
}

// A text of the program's code page as a reader of the file takes it back, appended: code page
// 437 has no room for some letters (the euro sign), which the file carries as "?".
void AppendThroughPc8(std::string& out, std::string_view text)
{
    // The table gives the bytes below 0x80 back as they are. From the text to the room made for
    // it, so that no byte written is read again.
    const size_t start = out.size();
    out.resize(start + text.size());
    ThroughTable(out.data() + start, text.data(), text.size(), Pc8().back.data());
}

// The records of the chart that a reader finds field by field as they are kept only while the
// patterns are the ones they are read by.
bool PatternsReadAsKept()
{
    return LoadResString(IDS_SIE_KONTO) == "#KONTO %d \"%s\"" && LoadResString(IDS_SIE_SRU) == "#SRU %d %d" &&
           LoadResString(IDS_SIE_UB) == "#UB %d %d %s" && LoadResString(IDS_SIE_RES) == "#RES %d %d %s" &&
           LoadResString(IDS_SIE_IB) == "#IB %d %d %s";
}

// An amount is its field as it stands when it holds nothing that ends or opens a field.
bool IsPlainField(std::string_view text)
{
    for (const char c : text)
        if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '{' || c == '}' ||
            static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The records of the chart and balances as the patterns of PatternsReadAsKept write them, put
// together in room of their own (a line of the chart has room for a name of kNameRoom bytes)
// and appended whole: most of a file is these lines, and a pattern taken apart for each costs
// more than its bytes.
constexpr size_t kNameRoom = 192;

// The room of the gathered lines and of the balances' two runs, kept for the next export on the
// same thread: fresh room of a few hundred kilobytes is memory the system hands out page by page
// as it is first written, which took a good part of a large chart's export.
struct CKeptLines
{
    std::string lines;
    std::string runs[2];
};
thread_local CKeptLines t_keptLines;
constexpr size_t kKeptLinesAtMost = size_t{4} << 20;

void KeepRoom(std::string& room, std::string& from)
{
    if (from.capacity() > kKeptLinesAtMost)
        return;
    from.clear();
    room.swap(from);
}

using bytewords::Put;
using bytewords::PutInt;

char* PutLineEnd(char* to)
{
    to[0] = '\r';
    to[1] = '\n';
    return to + 2;
}

// "#KONTO number "name"", the name through toPc8 (null: as it stands).
void AppendAccountLine(std::string& out, int number, std::string_view name, const char* toPc8)
{
    char line[kNameRoom + 32];
    char* to = PutInt(Put(line, "#KONTO "), number);
    to = Put(to, " \"");
    if (toPc8) {
        ThroughTable(to, name.data(), name.size(), toPc8);
    } else if (!name.empty()) {
        std::memcpy(to, name.data(), name.size());
    }
    to += name.size();
    *to++ = '"';
    to = PutLineEnd(to);
    out.append(line, static_cast<size_t>(to - line));
}

// "#SRU number code".
void AppendCodeLine(std::string& out, int number, int code)
{
    char line[40];
    char* to = PutInt(Put(line, "#SRU "), number);
    *to++ = ' ';
    to = PutLineEnd(PutInt(to, code));
    out.append(line, static_cast<size_t>(to - line));
}

// "#UB", "#RES" or "#IB" with the year, the account and an amount's digits (at most 31).
enum class BalanceKeyword { kUb, kRes, kIb };
void AppendBalanceLine(std::string& out, BalanceKeyword keyword, int year, int number, std::string_view amount)
{
    char line[80];
    char* to = keyword == BalanceKeyword::kUb    ? Put(line, "#UB ")
               : keyword == BalanceKeyword::kRes ? Put(line, "#RES ")
                                                 : Put(line, "#IB ");
    to = PutInt(to, year);
    *to++ = ' ';
    to = PutInt(to, number);
    *to++ = ' ';
    std::memcpy(to, amount.data(), amount.size());
    to = PutLineEnd(to + amount.size());
    out.append(line, static_cast<size_t>(to - line));
}

// The file an export of kind 0 wrote last, known by its identity on disk, and its records.
struct KeptChart
{
    std::string path;
    FileStamp identity;
    std::shared_ptr<const SieChartRecords> records;
};

std::mutex& KeptChartLock()
{
    static std::mutex lock;
    return lock;
}

KeptChart& Kept()
{
    static KeptChart kept;
    return kept;
}

void KeepChartRecords(const CString& path, std::shared_ptr<const SieChartRecords> records)
{
    std::string native;
    FileStamp identity;
    const bool known = records && ToNativePath(path, native) && StampOfFile(native, identity);
    const std::lock_guard<std::mutex> guard(KeptChartLock());
    KeptChart& kept = Kept();
    kept.records = known ? std::move(records) : nullptr;
    kept.path = known ? native : std::string();
    kept.identity = identity;
}

class CSieWriterServiceImpl : public CSieWriterService
{
public:
    int Export(const CString& path, int kind, bool leaveOutNotBooked) override
    {
        CExpSIE writer;
        int voucherCount = 0;
        return writer.Export(path, kind, voucherCount, leaveOutNotBooked) ? 1 : 0;
    }
};

} // namespace

std::shared_ptr<const SieChartRecords> FindSieChartRecords(const CString& path)
{
    std::string native;
    if (!ToNativePath(path, native))
        return nullptr;
    FileStamp identity;
    const bool exists = StampOfFile(native, identity);
    const std::lock_guard<std::mutex> guard(KeptChartLock());
    KeptChart& kept = Kept();
    if (!kept.records || kept.path != native)
        return nullptr;
    // The file is gone or another: what was kept of it is let go.
    if (!exists || !(kept.identity == identity)) {
        kept = KeptChart();
        return nullptr;
    }
    return kept.records;
}

CExpSIE::~CExpSIE()
{
    if (m_file.IsOpen())
        m_file.Close();
}

bool CExpSIE::WriteLine(const CString& text)
{
    return WriteText(text.view());
}

bool CExpSIE::WriteText(std::string_view text)
{
    m_line += text;
    return WriteTextInLine();
}

bool CExpSIE::WriteTextInLine()
{
    // Code page 437 and the program's agree below 0x80: a line of those goes as it is.
    char* const line = m_line.data() + m_lineStart;
    const size_t length = m_line.size() - m_lineStart;
    const bool ascii = IsAscii(std::string_view(line, length));
    if (!ascii) {
        ThroughTable(line, line, length, Pc8().toPc8.data());
    }
    m_line += "\r\n";
    if (m_records)
        NoteLineRead(!ascii);
    m_lineStart = m_line.size();
    return m_lineStart < m_gatherBytes || WriteGathered();
}

bool CExpSIE::LineWritten(bool beyondAscii)
{
    // Only a line over the reader's bound or the first beyond ASCII can tell the reader
    // otherwise than the records hold.
    if (m_records && ((beyondAscii && !m_codePageSettled) || m_line.size() - m_lineStart - 2 > CSieFile::kMaxLineBytes))
        NoteLineRead(beyondAscii);
    m_lineStart = m_line.size();
    return m_lineStart < m_gatherBytes || WriteGathered();
}

bool CExpSIE::WriteGathered()
{
    if (!m_line.empty() && !WriteSieBytes(m_file, m_line))
        m_writeFailed = true;
    m_line.clear();
    m_lineStart = 0;
    return !m_writeFailed;
}

void CExpSIE::NoteLineRead(bool beyondAscii)
{
    const std::string_view bytes(m_line.data() + m_lineStart, m_line.size() - m_lineStart - 2);
    // The reader takes no line over its bound, ends the file at a Ctrl-Z and splits a line at a
    // line break: the names of the chart are escaped, which leaves none of these characters,
    // the values of the head are not all.
    bool breaks = false;
    if (m_inHead)
        for (const char c : bytes)
            breaks = breaks || c == '\x1A' || c == '\r' || c == '\n';
    if (breaks || bytes.size() > CSieFile::kMaxLineBytes) {
        m_records.reset();
        return;
    }
    // The first line beyond ASCII (in the file's code page) tells the reader whether the file
    // is UTF-8: the records hold what a file of code page 437 reads back.
    if (beyondAscii && !m_codePageSettled) {
        if (!IsAscii(bytes)) {
            m_codePageSettled = true;
            if (IsValidUtf8(CSieFile::NormaliseLine(CString(bytes)).view())) {
                m_records.reset();
                return;
            }
        }
    }
    if (m_inHead)
        m_records->head.append(bytes.data(), bytes.size() + 2);
}

bool CExpSIE::Export(const CString& path, int kind, int& voucherCount, bool leaveOutNotBooked)
{
    voucherCount = 0;
    m_kind = kind;
    m_writeFailed = false;
    m_unreadableAccounts.Empty();
    m_unreadableRows.Empty();
    m_fixedPatterns = PatternsReadAsKept();
    m_records = kind == 0 && m_fixedPatterns ? std::make_shared<SieChartRecords>() : nullptr;
    m_codePageSettled = false;
    m_accounts.clear();
    CKontoHanterare& chart = GetKontoHanterare();
    m_accounts.reserve(static_cast<size_t>(std::max(chart.GetAccountCount(), 0)));
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        m_accounts.push_back(account);
    }
    // The balances come after the chart in the file, but they need no line of it: each account's
    // closing balance is asked for once, and the totals of the accounts lie apart in memory. For
    // a large chart the two halves are put together on the kept threads while the head and the
    // chart are written (a thread made for each took longer to start than its half took). The
    // first is asked for here, so that the store has built its totals before threads look into
    // them.
    const bool keep = m_records != nullptr;
    BalanceRun runs[2];
    for (int i = 0; i < 2; ++i)
        runs[i].text.swap(t_keptLines.runs[i]);
    CKeptThreads::CPiece apart[2];
    const size_t accounts = m_accounts.size();
    if (m_kind != 2 && accounts > 0) {
        runs[0].to = accounts;
        if (m_fixedPatterns && accounts >= kBalancesApartFrom) {
            runs[0].to = accounts / 2;
            runs[1].from = accounts / 2;
            runs[1].to = accounts;
            // The second run's records are appended to the first's where they lie.
            runs[0].keptRoom = accounts;
            m_accounts[0]->GetClosingBalance();
            for (int i = 0; i < 2; ++i)
                apart[i] = CKeptThreads::Start([this, &runs, i, keep] { WriteBalanceRun(runs[i], keep); });
        }
    }
    // The target is replaced only by a file written whole: the file is written beside it.
    CFileReplacement replacement;
    if (!replacement.Begin(path))
    {
        WarningBox(StrFormatRes(IDS_SIE_CANNOT_CREATE, path));
        return false;
    }
    m_file.Attach(replacement.TakeDescriptor(), path);
    // The file goes to the system in few large writes: the chart and balances are gathered here
    // (a few lines an account), the vouchers of the other kinds go line by line into the file's
    // cache.
    m_line.clear();
    m_lineStart = 0;
    m_gatherBytes = m_kind == 0 ? kGatherBytes : 0;
    if (m_kind == 0) {
        m_line.swap(t_keptLines.lines);
        m_line.clear();
        m_line.reserve(kGatherBytes + 4096);
    } else {
        m_file.SetCacheSize(1 << 18);
        m_file.EnableWriteCache();
    }
    m_inHead = true;
    bool ok = WriteHead();
    m_inHead = false;
    ok = ok && WriteAccounts();
    if (m_kind != 2 && accounts > 0) {
        // The chart's lines go to the file while the runs may still be on their way.
        ok = ok && WriteGathered();
        // A small chart's one run, or a run no kept thread has taken yet, is put together here;
        // a run of no accounts puts nothing together.
        for (int i = 0; i < 2; ++i) {
            if (apart[i].Pending())
                apart[i].Wait();
            else
                WriteBalanceRun(runs[i], keep);
        }
        for (BalanceRun& run : runs)
            ok = ok && TakeBalanceRun(run);
    }
    for (int i = 0; i < 2; ++i)
        KeepRoom(t_keptLines.runs[i], runs[i].text);
    if (ok && (m_kind == 1 || m_kind == 2))
        ok = WriteVouchers(voucherCount, leaveOutNotBooked);
    ok = ok && WriteGathered();
    if (m_kind == 0)
        KeepRoom(t_keptLines.lines, m_line);
    m_accounts.clear();
    m_file.Close();
    ok = ok && !m_writeFailed && m_file.IsOk();
    // A reader takes no file with a field that is no number where a number stands: an amount
    // that cannot be read is named, and the target stays as it was.
    if (ok && (!m_unreadableAccounts.IsEmpty() || !m_unreadableRows.IsEmpty())) {
        CString warning;
        if (!m_unreadableAccounts.IsEmpty())
            warning += LoadResString(IDS_SIE_UNREADABLE_ACCOUNTS) + m_unreadableAccounts + "\n\n";
        if (!m_unreadableRows.IsEmpty())
            warning += LoadResString(IDS_SIE_UNREADABLE_ROWS) + m_unreadableRows + "\n\n";
        WarningBox(warning + LoadResString(IDS_EXPORT_ABORTED));
        ok = false;
    }
    if (ok)
        ok = replacement.Finish(false);
    else
        replacement.Abandon();
    // A failed export leaves the file as it was, and what was kept of it still holds.
    if (ok && m_kind == 0)
        KeepChartRecords(path, std::move(m_records));
    m_records.reset();
    return ok;
}

bool CExpSIE::WriteHead()
{
    CBokfData& data = GetBokfData();
    const CProgramSession* app = GetProgramSession();
    CString customer = app ? app->m_activeData.customerNumber : CString();
    // Kept as a folder's name in places, with the separator after it.
    while (!customer.IsEmpty() && customer[customer.GetLength() - 1] == '\\')
        customer = customer.Left(customer.GetLength() - 1);
    const CString address = app ? app->m_activeData.address : CString();
    const CString postalAddress = app ? app->m_activeData.postalAddress : CString();
    return WriteLine(StrFormatRes(IDS_SIE_FLAGGA, 0)) && WriteLine(LoadResString(IDS_SIE_FORMAT)) &&
           WriteLine(StrFormatRes(IDS_SIE_SIETYP, m_kind == 0 ? 1 : 4)) &&
           WriteLine(StrFormatRes(IDS_SIE_PROGRAM, LoadResString(IDS_SIE_PROGRAM_NAME), VersionWord())) &&
           WriteLine(StrFormatRes(IDS_SIE_GEN, SieDateText(CPDate::CPDateToday()))) &&
           WriteLine(StrFormatRes(IDS_SIE_FNAMN, Escaped(data.m_CompanyName))) &&
           // The company's number with the bureau, which a file names it by; none without one.
           (customer.IsEmpty() || WriteLine(StrFormatRes(IDS_SIE_FNR, Escaped(customer)))) &&
           WriteLine(StrFormatRes(IDS_SIE_ORGNR, SieFieldText(data.GetOrgNumberText()))) &&
           WriteLine(StrFormatRes(IDS_SIE_ADRESS, CString(), Escaped(address), Escaped(postalAddress), CString())) &&
           WriteLine(StrFormatRes(IDS_SIE_RAR, 0, DateField(data.m_FiscalYearStart), DateField(data.m_FiscalYearEnd))) &&
           // A first fiscal year has no previous one: no "#RAR -1" with empty dates.
           (!(data.m_PrevYearStart.IsSet() && data.m_PrevYearEnd.IsSet()) ||
            WriteLine(StrFormatRes(IDS_SIE_RAR, -1, DateField(data.m_PrevYearStart), DateField(data.m_PrevYearEnd)))) &&
           WriteLine(StrFormatRes(IDS_SIE_KPTYP, SieFieldText(data.GetChartTypeName())));
}

bool CExpSIE::WriteAccounts()
{
    const CNum2 zero(0);
    const CRecordPattern kontoRecord(IDS_SIE_KONTO);
    const CRecordPattern sruRecord(IDS_SIE_SRU);
    const CTransHanterare& store = GetClosingTransStore();
    if (m_records) {
        const size_t accounts = m_accounts.size();
        m_records->accounts.reserve(accounts);
        m_records->names.reserve(accounts * 32);
    }
    for (size_t i = 0; i < m_accounts.size(); ++i)
    {
        const CKonto* account = m_accounts[i];
        if (i + kAccountsAhead < m_accounts.size())
            PrefetchAccount(m_accounts[i + kAccountsAhead]);
        if (i + kAccountsAhead / 2 < m_accounts.size()) {
            // The name's bytes and the length before them.
            const char* name = m_accounts[i + kAccountsAhead / 2]->m_Name.GetString();
            __builtin_prefetch(name - sizeof(uint64_t));
            __builtin_prefetch(name);
            if (m_accounts[i + kAccountsAhead / 2]->m_BaseAccountCredit != 0)
                store.PrefetchAccountTotals(m_accounts[i + kAccountsAhead / 2]->m_Number);
        }
        // The balances may still be on their way (Export): this one is asked for itself.
        const bool creditSide = account->m_BaseAccountCredit != 0 && account->GetClosingBalance() < zero;
        const int fieldCode = creditSide ? account->m_FieldCode1Credit : account->m_FieldCode1;
        const bool plain = NeedsNoEscape(account->m_Name.view());
        const CString escaped = plain ? CString() : Escaped(account->m_Name);
        const CString& name = plain ? account->m_Name : escaped;
        const bool ascii = IsAscii(name.view());
        if (m_fixedPatterns && name.view().size() <= kNameRoom) {
            AppendAccountLine(m_line, account->m_Number, name.view(), ascii ? nullptr : Pc8().toPc8.data());
            if (!LineWritten(!ascii))
                return false;
        } else {
            kontoRecord.Format(m_line, account->m_Number, name);
            if (!WriteTextInLine())
                return false;
        }
        if (m_records)
        {
            const size_t start = m_records->names.size();
            AppendThroughPc8(m_records->names, name.view());
            m_records->accounts.push_back({account->m_Number, fieldCode, static_cast<uint32_t>(start),
                                           static_cast<uint32_t>(m_records->names.size() - start)});
        }
        // A code of 0 is none: an account without a code gets no SRU record.
        if (fieldCode != 0) {
            if (m_fixedPatterns) {
                AppendCodeLine(m_line, account->m_Number, fieldCode);
                if (!LineWritten(false))
                    return false;
            } else {
                sruRecord.Format(m_line, account->m_Number, fieldCode);
                if (!WriteTextInLine())
                    return false;
            }
        }
    }
    return true;
}

void CExpSIE::WriteBalanceRun(BalanceRun& run, bool keep) const
{
    // What the run reads of the writer, taken once: the writer's own fields lie beside the lines
    // the export's thread is writing meanwhile.
    const bool fixedPatterns = m_fixedPatterns;
    const CKonto* const* const accounts = m_accounts.data();
    // Patterns other than the records' own are taken apart on the export's thread only.
    std::optional<CRecordPattern> ubRecord, resRecord, ibRecord;
    if (!fixedPatterns) {
        ubRecord.emplace(IDS_SIE_UB);
        resRecord.emplace(IDS_SIE_RES);
        ibRecord.emplace(IDS_SIE_IB);
    }
    // Put together in a string of the run's own (in the room the export hands it), and handed
    // over at the end: the runs lie side by side, and the records beside the chart's, which the
    // export's thread writes meanwhile.
    std::string text = std::move(run.text);
    text.clear();
    text.reserve((run.to - run.from) * 3 * 32);
    std::array<std::vector<SieChartRecords::Balance>, 3> kept;
    if (keep)
        for (std::vector<SieChartRecords::Balance>& list : kept)
            list.reserve(std::max(run.to - run.from, run.keptRoom));
    bool keepable = keep;
    std::vector<int> unreadable;
    // A year, an account and an amount's digits: all of the record's values are ASCII.
    auto record = [&](BalanceKeyword keyword, int year, int number, std::string_view amount) {
        if (fixedPatterns && amount.size() <= 31) {
            AppendBalanceLine(text, keyword, year, number, amount);
        } else {
            const CRecordPattern& pattern = keyword == BalanceKeyword::kUb    ? *ubRecord
                                            : keyword == BalanceKeyword::kRes ? *resRecord
                                                                              : *ibRecord;
            const size_t start = text.size();
            pattern.Format(text, year, number, amount);
            // As a line of the file is written: in code page 437, which agrees with the
            // program's below 0x80. The records hold only lines of their own patterns.
            if (!IsAscii(std::string_view(text).substr(start))) {
                ThroughTable(text.data() + start, text.data() + start, text.size() - start, Pc8().toPc8.data());
            }
            text += "\r\n";
            keepable = false;
        }
    };
    auto keepBalance = [&](int account, SieChartRecords::List list, std::string_view amount) {
        if (!keepable)
            return;
        if (!IsPlainField(amount) || amount.size() > sizeof SieChartRecords::Balance::amount) {
            keepable = false;
            return;
        }
        // Put together where it is kept: a copy of one put together beside would read the digits
        // back in wider pieces than they were just written in, which waits on the writes.
        SieChartRecords::Balance& balance = kept[list].emplace_back();
        balance.account = account;
        balance.length = static_cast<uint8_t>(amount.size());
        std::memcpy(balance.amount, amount.data(), amount.size());
    };
    char digits[32];
    const CTransHanterare& store = GetClosingTransStore();
    const size_t from = run.from;
    const size_t to = run.to;
    for (size_t i = from; i < to; ++i)
    {
        const CKonto* account = accounts[i];
        if (i + kAccountsAhead < to)
            PrefetchAccount(accounts[i + kAccountsAhead]);
        // The totals of an account asked for ahead, half as far: its number is in the cache by then.
        if (i + kAccountsAhead / 2 < to)
            store.PrefetchAccountTotals(accounts[i + kAccountsAhead / 2]->m_Number);
        // The number as it stands: five- and six-digit accounts from 3000 are result accounts too.
        const bool balanceAccount = account->m_Number < 3000;
        const BalanceKeyword keyword = balanceAccount ? BalanceKeyword::kUb : BalanceKeyword::kRes;
        const CNum2 closing = account->GetClosingBalance();
        if (closing.IsError() || account->m_PrevYearBalance.IsError()) {
            unreadable.push_back(account->m_Number);
            continue;
        }
        if (!closing.IsEmpty()) {
            const std::string_view amount = AmountDigits(closing, digits);
            record(keyword, 0, account->m_Number, amount);
            keepBalance(account->m_Number, SieChartRecords::kClosing, amount);
        }
        if (account->m_PrevYearBalance.IsEmpty())
            continue;
        const std::string_view previous = AmountDigits(account->m_PrevYearBalance, digits);
        record(keyword, -1, account->m_Number, previous);
        keepBalance(account->m_Number, SieChartRecords::kPreviousClosing, previous);
        if (balanceAccount) {
            record(BalanceKeyword::kIb, 0, account->m_Number, previous);
            keepBalance(account->m_Number, SieChartRecords::kOpening, previous);
        }
    }
    run.text = std::move(text);
    run.kept = std::move(kept);
    run.keepable = keepable;
    run.unreadable = std::move(unreadable);
}

bool CExpSIE::TakeBalanceRun(BalanceRun& run)
{
    for (const int number : run.unreadable)
        AddToList(m_unreadableAccounts, StrFormat("%d", number));
    if (m_records) {
        if (!run.keepable)
            m_records.reset();
        else
            for (size_t list = 0; list < run.kept.size(); ++list) {
                std::vector<SieChartRecords::Balance>& into = m_records->balances[list];
                if (into.empty())
                    into = std::move(run.kept[list]);
                else
                    into.insert(into.end(), run.kept[list].begin(), run.kept[list].end());
            }
    }
    if (run.text.empty())
        return true;
    if (!WriteSieBytes(m_file, run.text))
        m_writeFailed = true;
    return !m_writeFailed;
}

void CExpSIE::PrefetchAccount(const CKonto* account)
{
    __builtin_prefetch(&account->m_Number);
    __builtin_prefetch(&account->m_PrevYearBalance);
    __builtin_prefetch(&account->m_BaseAccountCredit);
}

bool CExpSIE::WriteVouchers(int& voucherCount, bool leaveOutNotBooked)
{
    CTransHanterare store(TRANSSTORE_VOUCHERS);
    // A closing made from an earlier one keeps that year's imported vouchers: the file names
    // one fiscal year in its RAR record and carries only the vouchers dated inside it.
    std::unordered_set<const CTrans*> otherYear;
    if (m_kind == 1)
    {
        store.CopyFrom(GetVoucherStore());
        const CBokfData& data = GetBokfData();
        const CString first = SieDateText(data.m_FiscalYearStart);
        const CString last = SieDateText(data.m_FiscalYearEnd);
        for (int i = 0; i < store.GetCount(); ++i)
        {
            const CTrans* trans = store.GetTransactionAt(i);
            const CString date = SieDateText(trans->m_Date);
            if (!date.IsEmpty() && !first.IsEmpty() && !last.IsEmpty() &&
                (date.view() < first.view() || date.view() > last.view()))
                otherYear.insert(trans);
        }
    }
    const CTransHanterare& closing = GetClosingTransStore();
    for (int i = 0; i < closing.GetCount(); ++i)
    {
        const CTrans* trans = closing.GetTransactionAt(i);
        if (!trans || IsEmptyVoucher(*trans) || (leaveOutNotBooked && !IsToBePosted(*trans)))
            continue;
        if (m_kind != 1 && !IsToBePosted(*trans))
            continue;
        for (int r = 0; r < trans->GetRowCount(); ++r)
        {
            const CTransRad* row = trans->GetRow(r);
            if (!row)
                continue;
            if (!row->GetResultUnit().IsEmpty())
            {
                store.AddDimension(1, -1, "#DIM 1 Resultatenhet");
                store.AddObject(1, row->GetResultUnit().GetString(), row->GetResultUnit().GetString());
            }
            if (!row->GetProject().IsEmpty())
            {
                store.AddDimension(6, -1, "#DIM 6 Projekt");
                store.AddObject(6, row->GetProject().GetString(), row->GetProject().GetString());
            }
            if (WritesEmployees() && !row->GetEmployee().IsEmpty())
            {
                store.AddDimension(7, -1, "#DIM 7 Medarbetare");
                store.AddObject(7, row->GetEmployee().GetString(), row->GetEmployee().GetString());
            }
        }
        store.AppendTransaction(CTrans::ToBeRead{})->CopyFrom(*trans);
    }
    store.SortIndex(false);

    if (!WriteLine(store.GetDimensionLines()))
        return false;
    CString objects;
    for (int i = 0; i < store.GetObjectCount(); ++i)
    {
        const CSieObjekt& object = store.GetObject(i);
        if (i > 0)
            objects += "\r\n";
        objects += StrFormat("#OBJEKT %d \"%s\" \"%s\"", object.m_Dimension, Escaped(object.m_Code), Escaped(object.m_Name));
    }
    if (!WriteLine(objects))
        return false;

    for (int position = 0; position < store.GetCount(); ++position)
    {
        const CTrans* voucher = store.GetTransaction(position);
        if (!voucher || IsEmptyVoucher(*voucher) || (m_kind != 1 && !IsToBePosted(*voucher)) ||
            otherYear.count(voucher) != 0)
            continue;
        if (!WriteVoucher(*voucher, voucherCount))
            return false;
    }
    return true;
}

bool CExpSIE::WriteVoucher(const CTrans& voucher, int& voucherCount)
{
    const CString series = voucher.m_Series.IsEmpty() ? CString("A") : voucher.m_Series;
    ++voucherCount;
    if (!WriteLine(StrFormatRes(IDS_SIE_VER, SieFieldText(series), SieFieldText(NumberText(voucher.m_Number)),
                                DateField(voucher.m_Date), Escaped(voucher.m_Text))) ||
        !WriteLine("{"))
        return false;
    for (int r = 0; r < voucher.GetRowCount(); ++r)
    {
        const CTransRad* row = voucher.GetRow(r);
        if (!row)
            continue;
        CNum2 amount;
        CNum::Subtract(row->m_Debit.Get(), row->m_Credit.Get(), amount);
        if (amount.IsError()) {
            AddToList(m_unreadableRows, StrFormat("%s %s konto %d", series.GetString(),
                                                  NumberText(voucher.m_Number).GetString(), row->m_Account.GetValue()));
            continue;
        }
        // Every field has its place, an empty one written "": a reader counts fields, so a
        // missing date or quantity would move the text and the signature one place on.
        const CString date = SieFieldText(row->m_RowDate.IsSet() ? row->m_RowDate.FormatDate(2, 0) : CString());
        const CNum6 quantity = row->GetQuantity().Get();
        const CString quantityText = SieFieldText(
            quantity.IsEmpty() || quantity.IsError() ? CString() : quantity.FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE));
        const int account = row->m_Account.GetValue();
        const CString objects = ObjectListOf(*row);
        const CString amountText = SieFieldText(AmountText(amount));
        const CString text = SieQuotedText(row->m_RowText);
        const CString signature = SieQuotedText(row->m_RowSignature);
        auto line = [&](unsigned pattern) {
            return WriteLine(StrFormatRes(pattern, account, objects, amountText, date, text, quantityText, signature));
        };
        bool ok = true;
        if (row->GetRowKind() == ROWKIND_ADDED)
            ok = line(IDS_SIE_RTRANS) && line(IDS_SIE_TRANS);
        else if (row->GetRowKind() == ROWKIND_REMOVED)
            ok = line(IDS_SIE_BTRANS);
        else
            ok = line(IDS_SIE_TRANS);
        if (!ok)
            return false;
    }
    return WriteLine("}");
}

void RegisterSieWriterService()
{
    static CSieWriterServiceImpl service;
    GetStartupRegistry().ReplaceService<CSieWriterService>(&service);
}
