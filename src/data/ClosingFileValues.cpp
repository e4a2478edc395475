#include "data/ClosingFileValues.h"

#include "system/CacheFile.h"

#include <cstring>

namespace {
int g_readLevel = -1;

// The raw memory images of files up to level 8.
bool ReadsRaw()
{
    return g_readLevel >= 0 && g_readLevel <= 8;
}

int32_t LittleInt32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}
} // namespace

int GetCurrentReadLevel()
{
    return g_readLevel;
}

void SetCurrentReadLevel(int level)
{
    g_readLevel = level;
}

void ReadBinNumber(CPCacheFile& file, CInt& value)
{
    if (ReadsRaw()) {
        uint8_t raw[12];
        file.ReadBytes(raw, sizeof raw);
        int32_t state = LittleInt32(raw + 8);
        value.SetValue(LittleInt32(raw + 4));
        if (state == INT_STATE_EMPTY)
            value.SetEmpty();
        else if (state != INT_STATE_VALUE)
            value.SetError();
        return;
    }
    const uint64_t offset = file.GetPosition();
    CString text = file.ReadString();
    if (text == "#")
        value.SetError();
    else if (!value.SetFromText(text))
        file.TraceUnwrittenValue(offset, text);
}

void WriteBinLong(CPCacheFile& file, const CLong& value)
{
    file.WriteString(value.GetText());
}

void WriteBinBool(CPCacheFile& file, bool value)
{
    file.WriteString(value ? "1" : "0");
}

// A date text the program itself wrote reads back; anything else that is not empty leaves the
// date without value and goes to the trace log.

// The parts of the writer's own form, "2013-12-31"; false for any other text.
static bool WrittenDateParts(const char* t, unsigned n, int& year, int& month, int& day)
{
    auto digits = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    if (n != 10 || t[4] != '-' || t[7] != '-')
        return false;
    year = digits(0, 4);
    month = digits(5, 2);
    day = digits(8, 2);
    return year >= 0 && month >= 0 && day >= 0;
}

// The writer's own form taken apart directly.
static bool SetWrittenDate(const char* t, unsigned n, CPDate& date)
{
    int year = 0, month = 0, day = 0;
    return WrittenDateParts(t, n, year, month, day) && date.SetDate(year, month, day);
}

// Any other form the date class reads; a text it does not read is traced.
static bool ParseOtherDate(CPCacheFile& file, uint64_t offset, CPDate& date, const CString& text)
{
    if (date.ParseText(text))
        return true;
    file.TraceUnwrittenValue(offset, text);
    return false;
}

// The date of a stored text; false for the empty text (empty set) and for a text that is no
// date. The text is taken in place when it lies whole in the read-ahead.
static bool ReadDateValue(CPCacheFile& file, CPDate& date, bool& empty)
{
    unsigned n = 0;
    if (const char* t = file.PeekStoredText(n)) {
        empty = n == 0;
        if (empty || SetWrittenDate(t, n, date)) {
            file.SkipPeekedText(n);
            return !empty;
        }
        const uint64_t offset = file.GetPosition();
        const CString text(t, static_cast<int>(n));
        file.SkipPeekedText(n);
        return ParseOtherDate(file, offset, date, text);
    }
    const uint64_t offset = file.GetPosition();
    const CString text = file.ReadString();
    empty = text.IsEmpty();
    if (empty)
        return false;
    return SetWrittenDate(text.GetString(), static_cast<unsigned>(text.GetLength()), date) ||
           ParseOtherDate(file, offset, date, text);
}

bool ReadBinBool(CPCacheFile& file)
{
    return file.ReadString() == "1";
}

void ReadBinDate(CPCacheFile& file, CPDate& date)
{
    if (ReadsRaw()) {
        uint8_t raw[8];
        file.ReadBytes(raw, sizeof raw);
        int year = raw[0] | raw[1] << 8;
        if (LittleInt32(raw + 4) == 0 || !date.SetDate(year, raw[2], raw[3]))
            date = CPDate();
        return;
    }
    bool empty = false;
    if (!ReadDateValue(file, date, empty))
        date = CPDate();
}

void WriteBinValue(CPCacheFile& file, const CPDate& date)
{
    file.WriteString(date.IsSet() ? date.FormatDate(2, 0) : CString());
}

void ReadBinAmount(CPCacheFile& file, CNum& amount)
{
    if (ReadsRaw()) {
        uint8_t raw[30];
        file.ReadBytes(raw, sizeof raw);
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | raw[4 + i];
        int64_t scaled = 0;
        std::memcpy(&scaled, &bits, sizeof scaled);
        int32_t state = LittleInt32(raw + 12);
        if (state != NUM_VALUE) {
            // Clears the value; an error state counts once.
            amount.SetState(state == NUM_EMPTY ? NUM_EMPTY : NUM_ERROR);
            amount.OnValueChanged();
        } else if (!amount.SetScaled(scaled == INT64_MIN ? INT64_MIN + 1 : scaled, true, 6)) {
            amount.SetError();
        } else {
            amount.OnValueChanged();
        }
        return;
    }
    ReadBinAmountText(file, amount);
}

void WriteBinAmount(CPCacheFile& file, const CNum& amount)
{
    file.WriteString(amount.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE));
}

void ReadBinAmountText(CPCacheFile& file, CNum& amount)
{
    const uint64_t offset = file.GetPosition();
    const CString text = file.ReadString();
    if (!amount.ParseStoredText(text, '.', NUMCHAR_NONE) && text != "#")
        file.TraceUnwrittenValue(offset, text);
}

// The digits of FormatDate(2, '-') put down here without a text of the heap: a closing writes a
// date per transaction and row. out holds 11 bytes; the length (10).
static unsigned FormatDateDigits(int year, int month, int day, char* out)
{
    // The last two digits of each part, a pair at a time from a table.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    unsigned n = 0;
    auto two = [&](int v) {
        if (v >= 0) {
            std::memcpy(out + n, kPairs + 2 * (static_cast<unsigned>(v) % 100), 2);
            n += 2;
            return;
        }
        out[n++] = static_cast<char>('0' + v / 10 % 10);
        out[n++] = static_cast<char>('0' + v % 10);
    };
    two(year / 100);
    two(year % 100);
    out[n++] = '-';
    two(month);
    out[n++] = '-';
    two(day);
    out[n] = 0;
    return n;
}

void WriteDateText(CPCacheFile& file, const CPDate& date)
{
    char out[11];
    const unsigned n = date.IsSet() ? FormatDateDigits(date.GetYear(), date.GetMonth(), date.GetDay(), out) : 0;
    file.WriteText(out, n);
}

void ReadDateText(CPCacheFile& file, CPDate& date)
{
    bool empty = false;
    if (!ReadDateValue(file, date, empty))
        date = CPDate();
}

void ReadDateText(CPCacheFile& file, CPDateEx& date)
{
    bool empty = false;
    if (!ReadDateValue(file, date, empty) && empty)
        date.SetBlank();
}

unsigned FormatWrittenDate(const CRowDate& date, char* out)
{
    return date.IsSet() ? FormatDateDigits(date.GetYear(), date.GetMonth(), date.GetDay(), out) : 0;
}

void WriteDateText(CPCacheFile& file, const CRowDate& date)
{
    char out[11];
    file.WriteText(out, FormatWrittenDate(date, out));
}

// As for a CPDateEx; the blank date of many rows and the valid dates in the writer's own form
// need no date object.
void ReadDateText(CPCacheFile& file, CRowDate& date)
{
    unsigned n = 0;
    if (const char* t = file.PeekStoredText(n)) {
        if (n == 0) {
            file.SkipPeekedText(0);
            date.SetBlank();
            return;
        }
        int year = 0, month = 0, day = 0;
        if (WrittenDateParts(t, n, year, month, day) && date.SetValidDate(year, month, day)) {
            file.SkipPeekedText(n);
            return;
        }
    }
    date.Change([&file](CPDateEx& d) {
        bool empty = false;
        if (!ReadDateValue(file, d, empty) && empty)
            d.SetBlank();
    });
}
