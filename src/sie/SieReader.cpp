// Reading one SIE file (types 1 to 4) into the importer: accounts, balances, budget,
// dimensions, objects and vouchers. Nothing of the open closing changes here.

#include "sie/ImportSieKonto.h"

#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "platform/text/CodePage.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kCannotReadFile = 61538;
constexpr unsigned kAccountTooLong = 28100;
constexpr unsigned kChartQuestion = 28101;
constexpr unsigned kChartButtons = 28102;
constexpr unsigned kEmptyAndASeries = 28103;
constexpr unsigned kUnbookedSeriesInFile = 28104;
constexpr unsigned kWarningHead = 28105;
constexpr unsigned kNotImportedHeading = 28106;
constexpr unsigned kTwiceHeading = 28107;
constexpr unsigned kNoNameHeading = 28108;
constexpr unsigned kDifferingHeading = 28109;
constexpr unsigned kResultMovedExplanation = 28119;
constexpr unsigned kUnreadableHeading = 28110;
constexpr unsigned kWarningTail = 28111;
constexpr unsigned kUnclosedVouchersHeading = 28112;
constexpr unsigned kUnbalancedVouchersHeading = 28113;
constexpr unsigned kNumberlessVouchersHeading = 28114;
constexpr unsigned kRefusedVoucherCount = 28115;
constexpr unsigned kUnreadableRowsHeading = 28116;
constexpr unsigned kOpenQuoteHeading = 28117;
constexpr unsigned kLooseRowsHeading = 28118;
constexpr unsigned kNotSieFile = 28130;
constexpr unsigned kNoBalancesOfYear = 28131;
constexpr unsigned kLedgerImportFile = 28132;
constexpr unsigned kPeriodsDifferHeading = 28133;
constexpr unsigned kPrevYearUnknownHeading = 28134;
constexpr unsigned kResultsFromVouchers = 28135;
constexpr unsigned kNoResultsOfYear = 28136;

constexpr const char* kKeywords =
    "KONTO\tSRU\tUB\tRES\tIB\tFORMAT\tKPTYP\tRAR\tPBUDGET\tPSALDO\tSIETYP\tPROGRAM\tVER\tDIM\tUNDERDIM\tOBJEKT\tORGNR\tFTYP";
enum : int {
    KW_KONTO,
    KW_SRU,
    KW_UB,
    KW_RES,
    KW_IB,
    KW_FORMAT,
    KW_KPTYP,
    KW_RAR,
    KW_PBUDGET,
    KW_PSALDO,
    KW_SIETYP,
    KW_PROGRAM,
    KW_VER,
    KW_DIM,
    KW_UNDERDIM,
    KW_OBJEKT,
    KW_ORGNR,
    KW_FTYP,
};

constexpr const char* kRowKeywords = "TRANS\tBTRANS\tRTRANS";
enum : int {
    ROW_TRANS,
    ROW_BTRANS,
    ROW_RTRANS,
};
constexpr int kLineClose = -3;

// The row keyword of a line inside a voucher block. The forms every writer uses are told by their
// start, the same answer the general lookup gives, which builds texts for every line it is asked.
int RowKeyword(std::string_view text)
{
    if (text.starts_with("#TRANS "))
        return ROW_TRANS;
    if (text.starts_with("#RTRANS "))
        return ROW_RTRANS;
    if (text.starts_with("#BTRANS "))
        return ROW_BTRANS;
    return CSieFile::KeywordIndex(text, kRowKeywords);
}

CString TextField(const CString& line, int n) { return UnescapeSieText(CSieFile::GetField(line, n)); }

int NumberField(const CString& line, int n) { return CSieFile::GetLongField(line, n).GetValue(); }

// An amount of the file: "." as decimal point and no grouping, so "12,50" is in error.
CNum2 AmountOf(const char* text)
{
    CNum2 amount;
    amount.ParseText(text, '.', NUMCHAR_NONE);
    return amount;
}

CNum2 AmountField(const CString& line, int n) { return AmountOf(CSieFile::GetField(line, n)); }

// A field as a text of its own that ends in a zero byte, for the parsers of numbers; one
// buffer serves every field, so that its room stays.
class CFieldText
{
public:
    const char* Of(std::string_view field)
    {
        m_text.assign(field.data(), field.size());
        return m_text.c_str();
    }

private:
    std::string m_text;
};

// An amount of a voucher row in the form every writer uses: "-" or not, one to twelve digits,
// and a point with one or two decimals or none. The value in millionths, as the parse of the
// text gives it; false for any other text, which the parse then reads.
bool PlainAmount(std::string_view text, int64_t& millionths)
{
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool negative = at == 1;
    int64_t whole = 0;
    const size_t digitsFrom = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        whole = whole * 10 + (text[at++] - '0');
    if (at == digitsFrom || at - digitsFrom > 12)
        return false;
    int64_t value = whole * 1000000;
    if (at < text.size()) {
        if (text[at] != '.' || text.size() - at < 2 || text.size() - at > 3)
            return false;
        int64_t unit = 100000;
        for (++at; at < text.size(); ++at, unit /= 10) {
            if (text[at] < '0' || text[at] > '9')
                return false;
            value += (text[at] - '0') * unit;
        }
    }
    millionths = negative ? -value : value;
    return true;
}

// A whole number of a voucher record (an account, a voucher's number) in its plain form, one to
// nine digits, set as its parse sets it; any other text through the parse.
template <class Target>
void SetWholeNumber(Target& target, std::string_view text, CFieldText& texts)
{
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        size_t at = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        if (at == text.size()) {
            target.SetValue(value);
            return;
        }
    }
    target.SetFromText(texts.Of(text));
}

// A field's text into a row or voucher text: the field's own bytes when it holds no escape, so
// that no text is made for it on the way (the same text UnescapeSieField gives).
void AssignUnescaped(CRowText& target, std::string_view field)
{
    if (field.find('\\') == std::string_view::npos)
        target.AssignBytes(field.data(), static_cast<int>(field.size()));
    else
        target = UnescapeSieField(field);
}

// The text a field of the voucher rows gave last, with its handle. The rows of a voucher mostly
// repeat their text, signature and object list, and a handle copied costs less than a lookup in
// the shared table of texts; a field that differs from the one before is looked up as ever.
// The object list is taken as its bytes stand, the other texts unescaped.
class CRepeatedText
{
public:
    explicit CRepeatedText(bool unescaped) : m_unescaped(unescaped) {}
    void AssignTo(CRowText& target, std::string_view field)
    {
        // An empty field is the empty text, which the table holds no entry of: the last text
        // stays for the rows after it (every other row without objects).
        if (field.empty()) {
            target.Empty();
            return;
        }
        target = Of(field);
    }
    // The text of the field.
    const CRowText& Of(std::string_view field)
    {
        if (field.empty())
            return m_empty;
        if (!m_known || field != m_field) {
            if (m_unescaped)
                AssignUnescaped(m_text, field);
            else
                m_text.AssignBytes(field.data(), static_cast<int>(field.size()));
            m_field.assign(field.data(), field.size());
            m_known = true;
        }
        return m_text;
    }

private:
    std::string m_field;
    CRowText m_text;
    const CRowText m_empty;
    bool m_unescaped;
    bool m_known = false;
};

// Dates as parsed from their texts. A date asks for today when it is made and when it parses
// (for two-digit years), and the rows of a voucher mostly carry the same date text: the last
// text parsed is kept with its date.
class CDateTexts
{
public:
    const CPDate& Parse(std::string_view text)
    {
        if (!m_parsed || m_text.view() != text) {
            m_text = CString(text);
            if (!SetDigitDate(text))
                m_date.ParseText(m_text.GetString());
            m_parsed = true;
        }
        return m_date;
    }

private:
    // "yyyymmdd" of a valid date, as the parse reads it, without asking for today (which only
    // a two-digit year needs); false for any other text, which the parse then reads.
    bool SetDigitDate(std::string_view text)
    {
        if (text.size() != 8)
            return false;
        int digits[8];
        for (size_t i = 0; i < 8; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            digits[i] = text[i] - '0';
        }
        const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
        const int month = digits[4] * 10 + digits[5];
        const int day = digits[6] * 10 + digits[7];
        return m_date.SetDate(year, month, day);
    }

    CString m_text;
    CPDate m_date;
    bool m_parsed = false;
};

// The period of a voucher date as the reader compares it: year and month run together, the
// month with a leading 0 below 10.
CString VoucherPeriod(const CPDate& date)
{
    const int year = date.GetYear();
    const int month = date.GetMonth();
    if (year >= 1000 && year <= 9999 && month >= 1 && month <= 12) {
        // Four digits of year and two of month, as the general form below writes them.
        const char digits[6] = {static_cast<char>('0' + year / 1000),      static_cast<char>('0' + year / 100 % 10),
                                static_cast<char>('0' + year / 10 % 10),   static_cast<char>('0' + year % 10),
                                static_cast<char>('0' + month / 10),       static_cast<char>('0' + month % 10)};
        return CString(digits, 6);
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, date.GetMonth() < 10 ? "%d0%d" : "%d%d", date.GetYear(), date.GetMonth());
    return CString(text, length);
}

// Year and month of a date, "yyyymm"; the empty text for a date that is not valid.
CString PeriodOf(const CPDate& date)
{
    if (!date.HoldsValue())
        return CString();
    return date.FormatDate(2, 0).Left(6);
}

// A bound text of the caller, or the closing's own date when it is empty.
CString BoundPeriod(const char* text, const CPDate& closingDate)
{
    if (!text || !*text)
        return PeriodOf(closingDate);
    CPDate date;
    if (!date.ParseText(text))
        return CString();
    return PeriodOf(date);
}

// Periods compare as texts.
bool InRange(const CString& period, const CString& start, const CString& end)
{
    return !(period.view() < start.view()) && !(period.view() > end.view());
}

// The chart type a KPTYP name stands for; 0 for a name that says nothing.
int ChartTypeOfName(CString name)
{
    name.Trim();
    name.MakeUpper();
    const std::string_view n = name.view();
    auto yearAfter = [&](std::string_view prefix, int first, int last) {
        if (n.size() != prefix.size() + 4 || n.substr(0, prefix.size()) != prefix)
            return false;
        int year = 0;
        for (char c : n.substr(prefix.size())) {
            if (c < '0' || c > '9')
                return false;
            year = year * 10 + (c - '0');
        }
        return year >= first && year <= last;
    };
    if (n == "EUBAS97" || n == "EUBAS99" || n == "BAS2000" || yearAfter("EUBAS", 2003, 2013) ||
        yearAfter("BAS", 2003, 2013))
        return 2;
    if (n == "BAS95" || n == "BAS96")
        return 1;
    if (yearAfter("NE", 2007, 2013))
        return 3;
    return 0;
}

// The PSALDO object list that still counts as the whole account: empty, or the two letters
// ä and å, as written in ANSI or as they come out of the PC8 conversion of those two bytes.
bool IsWholeAccountObjectList(CString objects)
{
    objects.TrimLeft();
    if (objects.IsEmpty() || objects == "\xE4\xE5")
        return true;
    static const CString converted = Pc8ToAnsi(std::string_view("\xE4\xE5", 2));
    return objects == converted;
}

// True when a voucher of the series (case ignored) has a number of 0 or more.
bool StoreHoldsSeries(const CTransHanterare& store, const char* series)
{
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* trans = store.GetTransactionAt(i);
        if (trans->m_Number.GetValue() >= 0 && CompareNoCaseSv(trans->m_Series, series) == 0)
            return true;
    }
    return false;
}

void AddOnce(CString& list, std::set<int>& seen, int number)
{
    if (seen.insert(number).second)
        AddAccountToList(list, number);
}

// One more entry of a list of the final warning (", " between entries).
void AddToList(CString& list, const CString& entry)
{
    if (!list.IsEmpty())
        list += ", ";
    list += entry;
}

// A voucher as the warning names it: series and number.
CString VoucherName(const CString& series, const CInt& number)
{
    return StrFormat("%s %d", series.IsEmpty() ? "A" : series.GetString(), number.GetValue());
}

// The lines of a file read on a thread of their own, a batch of some thousand at a time, and
// split into their fields on another, while the reader's thread takes the records apart and
// builds the vouchers: for a big bookkeeping the reading of the lines (their normalisation and
// conversion), their split and the work on them overlap instead of following each other. The
// lines, their numbers and their open quotes are those the file gives, in its order; only a few
// batches are held at once, so that the file is never held whole. The rows are made on the
// reader's thread, whose pools they come from.
class CLinesAhead
{
public:
    explicit CLinesAhead(CSieFile& file) : m_file(file)
    {
        m_reading = std::thread([this] { ReadAll(); });
        try {
            m_splitting = std::thread([this] { SplitAll(); });
        } catch (...) {
            Stop();
            throw;
        }
    }
    CLinesAhead(const CLinesAhead&) = delete;
    CLinesAhead& operator=(const CLinesAhead&) = delete;
    ~CLinesAhead() { Stop(); }

    // As CSieFile::ReadLine; a failure to read (also one the other threads met, which is thrown
    // here) ends the lines as the file's does.
    bool ReadLine(CString& line)
    {
        const Line* taken = Next();
        if (!taken)
            return false;
        line.AssignBytes(m_current->bytes.data() + taken->start, static_cast<int>(taken->length));
        return true;
    }
    // The same line as a view of the bytes held, without a copy: valid until the next line is
    // read.
    bool ReadLineView(std::string_view& line)
    {
        const Line* taken = Next();
        if (!taken)
            return false;
        line = std::string_view(m_current->bytes.data() + taken->start, taken->length);
        return true;
    }
    int LineNumber() const { return m_lineNumber; }
    bool LineHasOpenQuote() const { return m_openQuote; }
    bool Failed() const { return m_failed; }

    // The fields of the line read last as CSieFile::SplitFieldViews gives them, views into line,
    // which holds that line: as it was read, or with its open quote closed (ReadRecordLine). The
    // lines are split as they are read; a line not split as it stands is split here.
    void SplitFields(std::string_view text, std::vector<std::string_view>& fields) const
    {
        if (m_current && m_next > 0) {
            const Line& last = m_current->lines[m_next - 1];
            if (!last.openQuote && last.length == text.size()) {
                fields.clear();
                const FieldBounds* bounds = m_current->fields.data() + last.firstField;
                for (uint32_t i = 0; i < last.fieldCount; ++i)
                    fields.emplace_back(text.data() + bounds[i].start, bounds[i].length);
                return;
            }
        }
        CSieFile::SplitFieldViews(text, fields);
    }

private:
    struct Line
    {
        size_t start;
        size_t length;
        int number;
        bool openQuote;
        uint32_t firstField;
        uint32_t fieldCount;
    };
    // A field's place in its line.
    struct FieldBounds
    {
        uint32_t start;
        uint32_t length;
    };
    struct Batch
    {
        std::string bytes;
        std::vector<Line> lines;
        std::vector<FieldBounds> fields;
        bool last = false;
        bool failed = false;
        std::exception_ptr error;
    };
    // A batch ends at this many lines or bytes, whichever comes first; this many wait at most.
    static constexpr size_t kBatchLines = 4096;
    static constexpr size_t kBatchBytes = size_t{1} << 18;
    static constexpr size_t kBatchesAhead = 4;

    // Both threads told to stop where they wait, and waited for.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_roomMade.notify_all();
        m_read.notify_all();
        for (std::thread* thread : {&m_reading, &m_splitting})
            if (thread->joinable())
                thread->join();
    }

    // The next line, with its number and open quote taken; null at the end.
    const Line* Next()
    {
        while (!m_current || m_next == m_current->lines.size()) {
            if (m_current && m_current->last) {
                m_failed = m_current->failed;
                return nullptr;
            }
            NextBatch();
        }
        const Line* taken = &m_current->lines[m_next++];
        m_lineNumber = taken->number;
        m_openQuote = taken->openQuote;
        return taken;
    }

    void NextBatch()
    {
        {
            std::unique_lock<std::mutex> hold(m_lock);
            if (m_current)
                m_spare.push_back(std::move(m_current));
            m_split.wait(hold, [this] { return !m_ready.empty(); });
            m_current = std::move(m_ready.front());
            m_ready.pop_front();
        }
        m_roomMade.notify_one();
        m_next = 0;
        if (m_current->error)
            std::rethrow_exception(m_current->error);
    }

    // On the reading thread.
    void ReadAll()
    {
        CString line;
        for (bool last = false; !last;) {
            std::unique_ptr<Batch> batch;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_roomMade.wait(hold, [this] { return m_stop || m_toSplit.size() + m_ready.size() < kBatchesAhead; });
                if (m_stop)
                    return;
                if (!m_spare.empty()) {
                    batch = std::move(m_spare.back());
                    m_spare.pop_back();
                }
            }
            try {
                if (!batch)
                    batch = std::make_unique<Batch>();
                batch->bytes.clear();
                batch->lines.clear();
                while (batch->lines.size() < kBatchLines && batch->bytes.size() < kBatchBytes) {
                    if (!m_file.ReadLine(line)) {
                        batch->last = true;
                        batch->failed = m_file.Failed();
                        break;
                    }
                    const std::string_view text = line.view();
                    batch->lines.push_back({batch->bytes.size(), text.size(), m_file.LineNumber(), m_file.LineHasOpenQuote(), 0, 0});
                    batch->bytes.append(text);
                }
            } catch (...) {
                if (!batch)
                    batch = std::make_unique<Batch>();
                batch->error = std::current_exception();
                batch->last = true;
            }
            last = batch->last;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_toSplit.push_back(std::move(batch));
            }
            m_read.notify_one();
        }
    }

    // On the splitting thread: every line of a batch read into its fields.
    void SplitAll()
    {
        std::vector<std::string_view> views;
        for (bool last = false; !last;) {
            std::unique_ptr<Batch> batch;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_read.wait(hold, [this] { return m_stop || !m_toSplit.empty(); });
                if (m_stop)
                    return;
                batch = std::move(m_toSplit.front());
                m_toSplit.pop_front();
            }
            try {
                batch->fields.clear();
                for (Line& line : batch->lines) {
                    const std::string_view text(batch->bytes.data() + line.start, line.length);
                    CSieFile::SplitFieldViews(text, views);
                    line.firstField = static_cast<uint32_t>(batch->fields.size());
                    line.fieldCount = static_cast<uint32_t>(views.size());
                    for (const std::string_view field : views) {
                        // An empty field may be a view of nothing at all.
                        const size_t start = field.empty() ? 0 : static_cast<size_t>(field.data() - text.data());
                        batch->fields.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(field.size())});
                    }
                }
            } catch (...) {
                if (!batch->error)
                    batch->error = std::current_exception();
                batch->last = true;
            }
            last = batch->last;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_ready.push_back(std::move(batch));
            }
            m_split.notify_one();
        }
    }

    CSieFile& m_file;
    std::mutex m_lock;
    std::condition_variable m_read;
    std::condition_variable m_split;
    std::condition_variable m_roomMade;
    std::deque<std::unique_ptr<Batch>> m_toSplit;
    std::deque<std::unique_ptr<Batch>> m_ready;
    std::vector<std::unique_ptr<Batch>> m_spare;
    bool m_stop = false;
    // The reader's own.
    std::unique_ptr<Batch> m_current;
    size_t m_next = 0;
    int m_lineNumber = 0;
    bool m_openQuote = false;
    bool m_failed = false;
    // Started once everything they use is made.
    std::thread m_reading;
    std::thread m_splitting;
};

// A quote that the line does not close is closed at its end, so that the field it opened ends
// there instead of keeping the stray quote; the line's number goes to the list the warning
// shows.
void CloseOpenQuote(const CLinesAhead& file, CString& line, CString& openQuoteLines)
{
    AddToList(openQuoteLines, StrFormat("%d", file.LineNumber()));
    // A line ending in a backslash that escapes nothing yet keeps it as the text's last
    // character: it is escaped itself before the closing quote.
    int backslashes = 0;
    for (int i = line.GetLength() - 1; i >= 0 && line[i] == '\\'; --i)
        ++backslashes;
    line += backslashes % 2 == 1 ? "\\\"" : "\"";
}

// The next line of the file, its open quote closed.
bool ReadRecordLine(CLinesAhead& file, CString& line, CString& openQuoteLines)
{
    if (!file.ReadLine(line))
        return false;
    if (file.LineHasOpenQuote())
        CloseOpenQuote(file, line, openQuoteLines);
    return true;
}

// The same for a line of a voucher's block, as a view of the line held where it has no open
// quote (the most of a big file's lines, which are read without a copy); a line whose quote is
// closed is kept in mended and viewed there. Valid until the next line is read.
bool ReadRowLine(CLinesAhead& file, std::string_view& line, CString& mended, CString& openQuoteLines)
{
    if (!file.ReadLineView(line))
        return false;
    if (file.LineHasOpenQuote()) {
        mended = CString(line);
        CloseOpenQuote(file, mended, openQuoteLines);
        line = mended.view();
    }
    return true;
}

// A record of the main list inside a voucher's block: the block ended without its "}".
bool EndsOpenBlock(std::string_view line, int rowKind)
{
    return rowKind == -1 && CSieFile::KeywordIndex(line, kKeywords) >= 0;
}

// The type field of a SIETYP record that marks a file of vouchers for a ledger's import ("4I").
bool MarksLedgerImport(CString type)
{
    type.Trim();
    return CompareNoCaseSv(type, "4I") == 0;
}

// Whether the periods up to the bound reach the end of the year a RAR record names: then the
// year's closing records (UB, RES) are what the periods end with. A year the file does not
// name, or names with a date that does not parse, is taken as reached.
bool PeriodsReachYearEnd(const CString& boundEnd, const CString& yearEndText)
{
    if (yearEndText.IsEmpty())
        return true;
    CPDate end;
    if (!end.ParseText(yearEndText) || !end.HoldsValue())
        return true;
    return !(boundEnd.view() < PeriodOf(end).view());
}

// An account's number cut to its first four digits, as the chart's account classes count it.
int FourDigitAccount(int number)
{
    while (number > 9999)
        number /= 10;
    return number;
}

// The signed amount of a voucher row: debit minus credit.
CNum2 RowAmount(const CTransRad& row)
{
    CNum2 amount = row.m_Debit.Get();
    const CNum2 credit = row.m_Credit.Get();
    if (!credit.IsEmpty())
        amount -= credit;
    return amount;
}

} // namespace

int CompanyFormOfSieKind(CString kind)
{
    kind.Trim();
    kind.MakeUpper();
    if (kind == "E")
        return bas::kFormSoleTrader;
    if (kind == "HB" || kind == "KB")
        return bas::kFormPartnership;
    if (kind == "I" || kind == "S")
        return bas::kFormNonProfit;
    if (kind == "AB" || kind == "EK")
        return bas::kFormCompany;
    return 0;
}

bool CImportSIEKonto::AddAccount(CImpKonto* account, CString& notImported)
{
    std::unique_ptr<CImpKonto> owned(account);
    if (!owned)
        return false;
    const int number = owned->m_Number;
    if (number >= 0 && number <= kSieMaxAccountNumber) {
        if (InsertAccount(owned.release()))
            return true;
    } else {
        const bool listed = &notImported == &m_NotImported ? m_NotImportedSeen.count(number) != 0
                                                             : AccountListHolds(notImported, number);
        // A negative number is refused as well, but the warning speaks of long numbers only.
        if (!listed && number > kSieMaxAccountNumber)
            WarningBox(StrFormatRes(kAccountTooLong, number));
    }
    if (&notImported == &m_NotImported)
        AddOnce(notImported, m_NotImportedSeen, number);
    else
        AddAccountToList(notImported, number);
    return false;
}

CImpKonto* CImportSIEKonto::AccountForRecord(int number)
{
    if (CImpKonto* held = FindAccount(number))
        return held;
    auto* account = new CImpKonto;
    account->m_Number = number;
    if (!AddAccount(account, m_NotImported))
        return nullptr;
    return FindAccount(number);
}

bool CImportSIEKonto::ReadSieFile(const char* path, int* chartType, const char* yearStart, const char* yearEnd,
                                  const char* prevYearStart, const char* prevYearEnd, const char* /*reserved*/,
                                  CString* fiscalYearText)
{
    m_FiscalYearText.Empty();
    m_OrgNo = CPOrgNo();
    m_OrgNoText.Empty();
    m_NotImported.Empty();
    m_Twice.Empty();
    m_NoName.Empty();
    m_Differing.Empty();
    m_Unreadable.Empty();
    m_PeriodsDiffer.Empty();
    m_PrevYearUnknown.Empty();
    m_Refusal.Empty();
    m_CompanyForm = 0;
    m_ResultsFromVouchers = false;
    m_NotImportedSeen.clear();
    m_TwiceSeen.clear();
    m_DifferingSeen.clear();

    const CBokfData& closing = GetBokfData();
    const CString currentStart = BoundPeriod(yearStart, closing.m_FiscalYearStart);
    const CString currentEnd = BoundPeriod(yearEnd, closing.m_PeriodEnd);
    const CString previousStart = BoundPeriod(prevYearStart, closing.m_PrevYearStart);
    const CString previousEnd = BoundPeriod(prevYearEnd, closing.m_PrevPeriodEnd);

    const CString shownPath = path ? path : "";
    // A refusal is told by the caller, once.
    auto refuse = [&](const CString& why) {
        m_Refusal = why;
        return false;
    };
    auto cannotRead = [&] { return refuse(StrFormatRes(kCannotReadFile, shownPath)); };

    CSieFile source(false);
    if (!path || !source.OpenRead(path))
        return cannotRead();
    CLinesAhead file(source);

    CTransHanterare& store = *m_Vouchers;
    // What the final warning tells beside the account lists.
    CString unclosedVouchers;
    CString unbalancedVouchers;
    CString numberlessLines;
    CString unreadableRowList;
    CString openQuoteLines;
    CString looseRowLines;
    int refusedVouchers = 0;
    CTrans scratch(&store, CTrans::ToBeRead{});
    // The fields of the voucher and row records, as views into their line.
    std::vector<std::string_view> fields;
    auto field = [&fields](size_t n) { return n < fields.size() ? fields[n] : std::string_view(); };
    CFieldText texts;
    CDateTexts voucherDates;
    CDateTexts registeredDates;
    CDateTexts rowDates;
    CRepeatedText voucherSignatures(true);
    CRepeatedText rowTexts(true);
    CRepeatedText rowSignatures(true);
    CRepeatedText objectLists(false);
    CString line;
    // What tells whether a closing can be made of the file at all.
    bool firstRecord = true;
    bool balancesOfYear = false;
    bool resultsOfYear = false;
    bool ledgerImportMarked = false;
    int voucherRecords = 0;
    // The period records of either year, and the ends of the years the RAR records name.
    bool periodsOfYear = false;
    bool periodsOfPrevYear = false;
    CString yearEndText;
    CString prevYearEndText;
    CString latestPrevPeriod;  // the last period of year -1 that a PSALDO names
    // A line that ended a voucher's block is taken again as a record of its own.
    bool pending = false;
    while (pending || ReadRecordLine(file, line, openQuoteLines)) {
        pending = false;
        if (firstRecord) {
            firstRecord = false;
            // A file that does not begin with a record (a web page saved under the file's name,
            // a text of another kind) is no SIE file.
            if (!CSieFile::IsRecordLine(line))
                return refuse(StrFormatRes(kNotSieFile, shownPath));
        }
        // A voucher's record is told by its start, as the rows are (the same answer).
        const int keyword = line.view().starts_with("#VER ") ? KW_VER : CSieFile::KeywordIndex(line, kKeywords);
        switch (keyword) {
        case KW_KONTO: {
            const int number = NumberField(line, 1);
            if (CImpKonto* held = FindAccount(number)) {
                if (!held->m_Name.IsEmpty())
                    AddOnce(m_Twice, m_TwiceSeen, number);
                else
                    held->m_Name = TextField(line, 2).TrimRight();
                break;
            }
            auto* account = new CImpKonto;
            account->m_Number = number;
            account->m_Name = TextField(line, 2).TrimRight();
            AddAccount(account, m_NotImported);
            break;
        }
        case KW_SRU:
            if (CImpKonto* account = AccountForRecord(NumberField(line, 1)))
                account->m_FieldCode1 = NumberField(line, 2);
            break;
        case KW_UB:
        case KW_RES: {
            const int year = NumberField(line, 1);
            CImpKonto* account = AccountForRecord(NumberField(line, 2));
            if (!account)
                break;
            const CNum2 amount = AmountField(line, 3);
            if (year == 0) {
                account->m_ClosingBalance = amount;
                account->m_HasClosingBalance = true;
                balancesOfYear = true;
                if (keyword == KW_RES)
                    resultsOfYear = true;
            } else if (year == -1) {
                // The previous year's closing record is what that year ended with; an opening
                // balance of this year read before it only stood in for it.
                if (account->m_PrevYearFromClosing) {
                    if (account->m_PrevYearBalance != amount)
                        AddOnce(m_Differing, m_DifferingSeen, account->m_Number);
                } else {
                    account->m_PrevYearBalance = amount;
                    account->m_HasPrevYearBalance = true;
                    account->m_PrevYearFromClosing = true;
                    account->m_PrevClosingIsUb = keyword == KW_UB;
                }
            }
            break;
        }
        case KW_IB: {
            const int year = NumberField(line, 1);
            if (year != 0 && year != -1)
                break;
            CImpKonto* account = AccountForRecord(NumberField(line, 2));
            if (!account)
                break;
            const CNum2 amount = AmountField(line, 3);
            if (year == -1) {
                account->m_PrevPeriodBalance += amount;
                account->m_HasPrevOpeningBalance = true;
                m_PrevPeriodsSeen = true;
                break;
            }
            // This year's opening balance is this year's own, also where the year change booked
            // something into it (last year's result moved into equity): it never replaces the
            // previous year's closing balance, it only stands in while the file gives none.
            balancesOfYear = true;
            account->m_PeriodBalance += amount;
            if (!account->m_HasOpeningBalance) {
                account->m_OpeningBalance = amount;
                account->m_HasOpeningBalance = true;
            }
            if (!account->m_HasPrevYearBalance) {
                account->m_PrevYearBalance = amount;
                account->m_HasPrevYearBalance = true;
            }
            break;
        }
        case KW_KPTYP:
            if (chartType) {
                const int type = ChartTypeOfName(CSieFile::GetField(line, 1));
                if (type != 0)
                    *chartType = type;
            }
            break;
        case KW_RAR: {
            const int year = NumberField(line, 1);
            if (year == 0) {
                m_FiscalYearText = CSieFile::GetField(line, 2) + "-" + CSieFile::GetField(line, 3);
                yearEndText = CSieFile::GetField(line, 3);
                if (fiscalYearText)
                    *fiscalYearText = m_FiscalYearText;
            } else if (year == -1) {
                prevYearEndText = CSieFile::GetField(line, 3);
            }
            break;
        }
        case KW_PBUDGET: {
            if (NumberField(line, 1) != 0 || !CSieFile::GetField(line, 4).TrimLeft().IsEmpty())
                break;
            if (!InRange(CSieFile::GetField(line, 2), currentStart, currentEnd))
                break;
            if (CImpKonto* account = AccountForRecord(NumberField(line, 3)))
                account->m_Budget += AmountField(line, 5);
            break;
        }
        case KW_PSALDO: {
            const int year = NumberField(line, 1);
            const CString period = CSieFile::GetField(line, 2);
            const bool taken = (year == 0 && InRange(period, currentStart, currentEnd)) ||
                               (year == -1 && InRange(period, previousStart, previousEnd));
            const bool wholeAccount = IsWholeAccountObjectList(CSieFile::GetField(line, 4));
            if (year == -1 && wholeAccount) {
                // Every month of last year counts towards telling its opening balance from its
                // closing one where the file gives no #IB -1; a month outside the range makes no
                // account of its own.
                if (CImpKonto* account = taken ? nullptr : FindAccount(NumberField(line, 3))) {
                    account->m_PrevYearPeriods += AmountField(line, 5);
                    account->m_HasPrevYearPeriods = true;
                }
                if (latestPrevPeriod.view() < period.view())
                    latestPrevPeriod = period;
            }
            if (!taken || !wholeAccount)
                break;
            CImpKonto* account = AccountForRecord(NumberField(line, 3));
            if (!account)
                break;
            if (year == -1) {
                account->m_PrevYearPeriods += AmountField(line, 5);
                account->m_HasPrevYearPeriods = true;
            }
            if (year == 0) {
                account->m_PeriodBalance += AmountField(line, 5);
                balancesOfYear = true;
                periodsOfYear = true;
            } else {
                account->m_PrevPeriodBalance += AmountField(line, 5);
                account->m_HasPrevPeriods = true;
                m_PrevPeriodsSeen = true;
                periodsOfPrevYear = true;
            }
            break;
        }
        case KW_SIETYP:
            m_SieType = NumberField(line, 1);
            m_PeriodMode = m_SieType == 2 || m_SieType == 3;
            ledgerImportMarked = MarksLedgerImport(CSieFile::GetField(line, 1));
            break;
        case KW_VER: {
            // An empty series is kept: the SIE 4 rule below names it "A" or refuses the file.
            ++voucherRecords;
            file.SplitFields(line.view(), fields);
            CString series(field(1));
            series.Trim();
            series.MakeUpper();
            CInt number;
            SetWholeNumber(number, field(2), texts);
            const CPDate& date = voucherDates.Parse(field(3));
            CString period;
            if (date.HoldsValue())
                period = VoucherPeriod(date);
            const bool numbered = number.GetState() == INT_STATE_VALUE;
            if (!numbered) {
                AddToList(numberlessLines, StrFormat("%d", file.LineNumber()));
                ++refusedVouchers;
            }
            if (!numbered || !date.HoldsValue() || !InRange(period, currentStart, currentEnd)) {
                // Without a number, or outside the year up to the balance-sheet date: the block
                // goes with its rows. A record that belongs outside a block ends the block.
                CString dropped;
                while (ReadRecordLine(file, dropped, openQuoteLines)) {
                    const int kind = RowKeyword(dropped.view());
                    if (kind == kLineClose)
                        break;
                    if (EndsOpenBlock(dropped.view(), kind)) {
                        line = std::move(dropped);
                        pending = true;
                        break;
                    }
                }
                break;
            }
            // The voucher is built apart and joins the store only when its block is whole and
            // its rows balance.
            scratch.m_Series = series;
            scratch.m_Number = number;
            scratch.m_Date = date;
            AssignUnescaped(scratch.m_Text, field(4));
            scratch.m_SavedDate = registeredDates.Parse(field(5));
            voucherSignatures.AssignTo(scratch.m_Signature, field(6));
            scratch.m_Rows.clear();
            bool afterAdded = false;
            bool closed = false;
            bool readable = true;
            long long balance = 0;
            bool overflow = false;
            CString unreadableRows;
            std::string_view rowLine;
            CString mendedRowLine;
            while (ReadRowLine(file, rowLine, mendedRowLine, openQuoteLines)) {
                const int kind = RowKeyword(rowLine);
                if (kind == kLineClose) {
                    closed = true;
                    break;
                }
                if (EndsOpenBlock(rowLine, kind)) {
                    line = CString(rowLine);
                    pending = true;
                    break;
                }
                const bool dropCopy = kind == ROW_TRANS && afterAdded;
                afterAdded = kind == ROW_RTRANS;
                if (kind < 0 || dropCopy)
                    continue;
                // One split of the line for all its fields, into views of the line.
                file.SplitFields(rowLine, fields);
                CTransRad* row = scratch.AddRow();
                row->SetRowKind(kind == ROW_BTRANS ? ROWKIND_REMOVED : kind == ROW_RTRANS ? ROWKIND_ADDED : ROWKIND_ORDINARY);
                SetWholeNumber(row->m_Account, field(1), texts);
                row->SetObjectList(objectLists.Of(field(2)));
                CNum2 amount;
                int64_t millionths = 0;
                if (PlainAmount(field(3), millionths))
                    amount.SetScaled(millionths, false, 6);
                else
                    amount = AmountOf(texts.Of(field(3)));
                if (amount.GetState() == NUM_VALUE && amount.GetScaled() < 0)
                    row->m_Credit = CNum2::Negated(amount);
                else
                    row->m_Debit = amount;
                if (amount.GetState() != NUM_VALUE) {
                    readable = false;
                    AddToList(unreadableRows,
                              VoucherName(series, number) + StrFormat(" konto %d", row->m_Account.GetValue()));
                } else if (row->GetRowKind() != ROWKIND_REMOVED) {
                    overflow = overflow || __builtin_add_overflow(balance, amount.GetScaled(), &balance);
                }
                row->m_RowDate = rowDates.Parse(field(4));
                rowTexts.AssignTo(row->m_RowText, field(5));
                CNum6 quantity;
                quantity.ParseText(texts.Of(field(6)), '.', NUMCHAR_NONE);
                row->SetQuantity(quantity);
                rowSignatures.AssignTo(row->m_RowSignature, field(7));
            }
            if (!closed) {
                AddToList(unclosedVouchers, VoucherName(series, number));
                ++refusedVouchers;
                break;
            }
            // A voucher with an amount that could not be read cannot be shown to balance: it is
            // refused like one that does not, and its rows are named as well.
            if (!readable || overflow || balance != 0) {
                AddToList(unbalancedVouchers, VoucherName(series, number));
                if (!unreadableRows.IsEmpty())
                    AddToList(unreadableRowList, unreadableRows);
                ++refusedVouchers;
                break;
            }
            CTrans* voucher = store.AppendTransaction(CTrans::ToBeRead{});
            voucher->m_Series = std::move(scratch.m_Series);
            voucher->m_Number = scratch.m_Number;
            voucher->m_Date = scratch.m_Date;
            voucher->m_Text = std::move(scratch.m_Text);
            voucher->m_SavedDate = scratch.m_SavedDate;
            voucher->m_Signature = std::move(scratch.m_Signature);
            // The voucher's list is made of the size its rows need, once; the scratch keeps
            // its room for the next voucher's rows.
            voucher->m_Rows.reserve(scratch.m_Rows.size());
            for (auto& row : scratch.m_Rows)
                voucher->m_Rows.push_back(std::move(row));
            scratch.m_Rows.clear();
            break;
        }
        case KW_DIM: {
            const CLong dimension = CSieFile::GetLongField(line, 1);
            if (dimension.GetState() == INT_STATE_VALUE)
                store.AddDimension(dimension.GetValue(), -1, line);
            break;
        }
        case KW_UNDERDIM: {
            const CLong dimension = CSieFile::GetLongField(line, 1);
            const CLong parent = CSieFile::GetLongField(line, 3);
            if (dimension.GetState() == INT_STATE_VALUE && parent.GetState() == INT_STATE_VALUE)
                store.AddDimension(parent.GetValue(), dimension.GetValue(), line);
            break;
        }
        case KW_OBJEKT: {
            const CLong dimension = CSieFile::GetLongField(line, 1);
            if (dimension.GetState() == INT_STATE_VALUE)
                store.AddObject(dimension.GetValue(), TextField(line, 2), TextField(line, 3));
            break;
        }
        case KW_ORGNR:
            m_OrgNoText = CSieFile::GetField(line, 1).Trim();
            m_OrgNo.ParseText(m_OrgNoText, true);
            break;
        case KW_FTYP:
            m_CompanyForm = CompanyFormOfSieKind(CSieFile::GetField(line, 1));
            break;
        default:
            // FORMAT, PROGRAM and every other line; a row outside any voucher is told.
            if (keyword == -1 && RowKeyword(line.view()) >= 0)
                AddToList(looseRowLines, StrFormat("%d", file.LineNumber()));
            break;
        }
    }
    if (file.Failed())
        return cannotRead();

    // A file of vouchers for a ledger's import holds no balances to close: it is named for what
    // it is, before the chart question, as is any other file without a balance of the year.
    if (m_ClosingSource && (ledgerImportMarked || (m_SieType == 4 && !balancesOfYear && voucherRecords > 0)))
        return refuse(StrFormatRes(kLedgerImportFile, shownPath));
    if (m_ClosingSource && !balancesOfYear)
        return refuse(StrFormatRes(kNoBalancesOfYear, shownPath));

    // The vouchers came as one batch: one sort for all of them.
    store.SortIndex(false);
    if (m_SieType == 4 && StoreHoldsSeries(store, "")) {
        if (StoreHoldsSeries(store, "A"))
            return refuse(LoadResString(kEmptyAndASeries));
        for (int position = 0; position < store.GetCount(); ++position) {
            CTrans* trans = store.GetTransaction(position);
            if (trans->m_Series.IsEmpty())
                trans->m_Series = "A";
        }
        store.SortIndex(false);
    }
    if (m_SieType == 4 && !closing.m_UnbookedSeries.IsEmpty() && StoreHoldsSeries(store, closing.m_UnbookedSeries))
        return refuse(StrFormatRes(kUnbookedSeriesInFile, closing.m_UnbookedSeries));

    // Some programs export a SIE 4 file with the vouchers and the balance sheet's balances but
    // no RES of the year. Where the vouchers carry every balance account from its opening to
    // its closing balance, they are the whole year, and their sums are the result accounts'
    // balances; otherwise nothing tells what the year's result is.
    if (m_SieType == 4 && balancesOfYear && !resultsOfYear) {
        if (VouchersCoverYear()) {
            TakeResultsFromVouchers();
            m_ResultsFromVouchers = true;
        } else if (m_ClosingSource) {
            return refuse(StrFormatRes(kNoResultsOfYear, shownPath));
        }
    }

    // A SIE 4 file holds every record a file of periods holds. Where it has the year's periods
    // and the closing's period ends before the file's year does (a report of some months), its
    // closing records are the balances at its export, not at the period's end: the periods are.
    if (m_SieType == 4 && periodsOfYear && !PeriodsReachYearEnd(currentEnd, yearEndText))
        m_PeriodMode = true;

    // A file of periods (SIE 2 and 3) states each year's end twice: as the opening balance plus
    // the periods, and as the year's closing record. Where the periods reach the year's end the
    // closing record is the balance, as the files of the other types give it; where the two
    // disagree, the file is wrong somewhere, and the warning names the accounts.
    if (m_PeriodMode) {
        const bool yearReached = PeriodsReachYearEnd(currentEnd, yearEndText);
        const bool prevYearReached = m_PrevPeriodsSeen && PeriodsReachYearEnd(previousEnd, prevYearEndText);
        const bool prevYearWhole = !prevYearEndText.IsEmpty() && !latestPrevPeriod.IsEmpty() &&
                                   PeriodsReachYearEnd(latestPrevPeriod, prevYearEndText);
        for (const auto& account : m_Accounts) {
            if (yearReached && account->m_HasClosingBalance && !account->m_ClosingBalance.IsError()) {
                if (periodsOfYear && account->m_PeriodBalance != account->m_ClosingBalance)
                    AddAccountToList(m_PeriodsDiffer, account->m_Number);
                account->m_PeriodBalance = account->m_ClosingBalance;
            }
            if (prevYearReached && account->m_PrevYearFromClosing && !account->m_PrevYearBalance.IsError()) {
                if (periodsOfPrevYear && account->m_PrevPeriodBalance != account->m_PrevYearBalance)
                    AddAccountToList(m_PeriodsDiffer, account->m_Number);
                account->m_PrevPeriodBalance = account->m_PrevYearBalance;
            } else if (prevYearWhole && account->m_HasPrevYearPeriods && !account->m_HasPrevOpeningBalance &&
                       account->m_PrevClosingIsUb &&
                       !account->m_PrevYearBalance.IsError() && !account->m_PrevYearPeriods.IsError()) {
                // No #IB -1: the periods alone are last year's movements, not its balance. With
                // every month of last year in the file, the balance at the previous period's end
                // is the closing balance less the movements of the months after it. An account
                // with no month of its own is left as it was: nothing tells that it did not move.
                account->m_PrevPeriodBalance =
                    account->m_PrevYearBalance - (account->m_PrevYearPeriods - account->m_PrevPeriodBalance);
            } else if (account->m_HasPrevOpeningBalance && !account->m_HasPrevPeriods &&
                       !account->m_PrevYearFromClosing && account->m_PrevPeriodBalance != CNum2()) {
                // Last year's opening balance alone is not what last year ended with: exporters
                // leave out the closing record of an account that ended at 0, so 0 it is, and
                // the warning names the account.
                account->m_PrevPeriodBalance = CNum2();
                AddAccountToList(m_PrevYearUnknown, account->m_Number);
            }
        }
    }

    if (m_FileCheck && !m_FileCheck(*this))
        return false;

    if (chartType && *chartType == 0) {
        const int button = PMessageBoxQuestion(LoadResString(kChartQuestion), LoadResString(kChartButtons), 2, -1);
        if (button >= 1 && button <= 3)
            *chartType = button;
    }

    // Where this year's opening balance differs from last year's closing one, the year change
    // booked something; when all it booked is last year's result, moved from the result
    // accounts into equity, the difference is as it should be and the warning says so.
    CNum2 openingDifference;
    CNum2 previousResult;
    bool onlyEquity = true;
    for (const auto& account : m_Accounts) {
        const int base = FourDigitAccount(account->m_Number);
        if (base >= 3000 && base <= 8999 && account->m_PrevYearFromClosing &&
            !account->m_PrevYearBalance.IsError())
            previousResult += account->m_PrevYearBalance;
        if (!account->m_PrevYearFromClosing || !account->m_HasOpeningBalance ||
            account->m_OpeningBalance == account->m_PrevYearBalance)
            continue;
        AddOnce(m_Differing, m_DifferingSeen, account->m_Number);
        if (account->m_OpeningBalance.IsError() || account->m_PrevYearBalance.IsError())
            onlyEquity = false;
        else
            openingDifference += account->m_OpeningBalance - account->m_PrevYearBalance;
        if (base < 2000 || base > 2099)
            onlyEquity = false;
    }
    const bool resultMoved = !m_Differing.IsEmpty() && onlyEquity && openingDifference != CNum2() &&
                             openingDifference == previousResult;

    for (const auto& account : m_Accounts) {
        if (account->m_Name.IsEmpty())
            AddAccountToList(m_NoName, account->m_Number);
        if (account->m_ClosingBalance.IsError() || account->m_PrevYearBalance.IsError() ||
            account->m_PeriodBalance.IsError() || account->m_PrevPeriodBalance.IsError() ||
            account->m_Budget.IsError())
            AddAccountToList(m_Unreadable, account->m_Number);
    }

    const std::pair<const CString*, unsigned> lists[] = {
        {&m_NotImported, kNotImportedHeading}, {&m_Twice, kTwiceHeading},         {&m_NoName, kNoNameHeading},
        {&m_PeriodsDiffer, kPeriodsDifferHeading}, {&m_PrevYearUnknown, kPrevYearUnknownHeading},
        {&m_Differing, kDifferingHeading},     {&m_Unreadable, kUnreadableHeading},
    };
    const std::pair<const CString*, unsigned> voucherLists[] = {
        {&unclosedVouchers, kUnclosedVouchersHeading},
        {&unbalancedVouchers, kUnbalancedVouchersHeading},
        {&numberlessLines, kNumberlessVouchersHeading},
    };
    const std::pair<const CString*, unsigned> lineLists[] = {
        {&unreadableRowList, kUnreadableRowsHeading},
        {&openQuoteLines, kOpenQuoteHeading},
        {&looseRowLines, kLooseRowsHeading},
    };
    CString warning;
    // Whether the warning holds more than what was read right and only needs telling: last
    // year's result moved at the year change, the results taken from the vouchers.
    bool needsCheck = false;
    auto addLists = [&](const auto& group) {
        for (const auto& [list, heading] : group) {
            if (list->IsEmpty())
                continue;
            warning += LoadResString(heading);
            warning += AccountListText(*list);
            warning += "\n\n";
            needsCheck = needsCheck || !(resultMoved && list == &m_Differing);
        }
    };
    addLists(lists);
    if (resultMoved) {
        warning +=
            StrFormatRes(kResultMovedExplanation, CNum2(-previousResult).FormatText(NUMFMT_GROUPED).GetString()) + "\n\n";
    }
    if (m_ResultsFromVouchers)
        warning += LoadResString(kResultsFromVouchers) + "\n\n";
    addLists(voucherLists);
    if (refusedVouchers > 0) {
        warning += StrFormatRes(kRefusedVoucherCount, refusedVouchers);
        warning += "\n\n";
        needsCheck = true;
    }
    addLists(lineLists);
    if (!needsCheck && !warning.IsEmpty())
        warning = warning.Left(warning.GetLength() - 2);
    if (!warning.IsEmpty())
        PMessageBoxWarning(LoadResString(kWarningHead) + warning + (needsCheck ? LoadResString(kWarningTail) : CString()),
                           "OK", 1, -1);
    return true;
}

// The balance accounts' sums of the vouchers held, and the result accounts'.
std::map<int, CNum2> CImportSIEKonto::VoucherSums() const
{
    std::map<int, CNum2> sums;
    const CTransHanterare& store = *m_Vouchers;
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* trans = store.GetTransactionAt(i);
        for (int r = 0; r < trans->GetRowCount(); ++r) {
            const CTransRad* row = trans->GetRow(r);
            if (row->GetRowKind() == ROWKIND_REMOVED)
                continue;
            sums[row->m_Account.GetValue()] += RowAmount(*row);
        }
    }
    return sums;
}

bool CImportSIEKonto::VouchersCoverYear() const
{
    if (m_Vouchers->GetCount() == 0)
        return false;
    const std::map<int, CNum2> sums = VoucherSums();
    bool closingGiven = false;
    auto covers = [&](int number, const CImpKonto* account) {
        CNum2 expected;
        if (account && account->m_HasOpeningBalance)
            expected = account->m_OpeningBalance;
        const auto sum = sums.find(number);
        if (sum != sums.end())
            expected += sum->second;
        const CNum2 closingBalance = account && account->m_HasClosingBalance ? account->m_ClosingBalance : CNum2();
        return !expected.IsError() && !closingBalance.IsError() && expected == closingBalance;
    };
    for (const auto& account : m_Accounts) {
        if (!bas::IsBalanceAccount(FourDigitAccount(account->m_Number)))
            continue;
        closingGiven = closingGiven || account->m_HasClosingBalance;
        if (!covers(account->m_Number, account.get()))
            return false;
    }
    for (const auto& [number, sum] : sums)
        if (bas::IsBalanceAccount(FourDigitAccount(number)) && !FindAccount(number) && !covers(number, nullptr))
            return false;
    return closingGiven;
}

void CImportSIEKonto::TakeResultsFromVouchers()
{
    for (const auto& [number, sum] : VoucherSums()) {
        if (!bas::IsIncomeAccount(FourDigitAccount(number)))
            continue;
        if (CImpKonto* account = AccountForRecord(number)) {
            account->m_ClosingBalance = sum;
            account->m_HasClosingBalance = true;
        }
    }
}
