/*
 * Converts text between UTF-8, cp1252 and two DOS code pages, with cp1252 as the hub: the DOS
 * tables are derived from Unicode tables by way of UnicodeToCp1252. DOS conversions replace byte
 * by byte through a 256-entry table and keep the length, while the UTF-8 ones decode or encode
 * sequences and can change it. A character without a counterpart becomes '?', so such a conversion
 * cannot be undone. The lookup tables are built on first use and only read afterwards.
 */
#include "platform/text/CodePage.h"

#include <array>
#include <unordered_map>

namespace {

// Upper halves (0x80-0xFF) of the three single-byte code pages, as Unicode code points.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Indexed by the byte less 0x80: byte 0x9B is entry 27, 0x00A2 here but 0x00F8 in kCp850High. The
// order of the entries is therefore the mapping itself.
constexpr char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The inverse of kCp1252High, built once by the first caller; the language makes that
// initialization thread-safe. Entry 0 holds 0x20AC, so 0x20AC leads to byte 0x80.
const std::unordered_map<char32_t, unsigned char>& Cp1252Reverse()
{
    static const auto map = [] {
        std::unordered_map<char32_t, unsigned char> m;
        for (int i = 0; i < 32; ++i)
            m[kCp1252High[i]] = static_cast<unsigned char>(0x80 + i);
        return m;
    }();
    return map;
}

// Byte of a DOS code page -> cp1252 byte, and back.
struct DosTables
{
    std::array<unsigned char, 256> toAnsi{};
    std::array<unsigned char, 256> fromAnsi{};
    // ASCII maps to itself both ways. For the upper half, kCp437High[0] is 0x00C7, which cp1252
    // holds as 0xC7, so toAnsi[0x80] becomes 0xC7 and fromAnsi[0xC7] becomes 0x80.
    explicit DosTables(const char32_t (&high)[128])
    {
        for (int i = 0; i < 128; ++i) {
            toAnsi[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
            fromAnsi[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        }
        // Must run before the loop below, which overwrites the entries that have a DOS
        // counterpart; the rest stay '?'.
        for (int i = 128; i < 256; ++i)
            fromAnsi[static_cast<size_t>(i)] = '?';
        for (int i = 0; i < 128; ++i) {
            unsigned char a = static_cast<unsigned char>(UnicodeToCp1252(high[i]));
            // UnicodeToCp1252 answers '?' for a failure as well as for a real question mark, so
            // only a '?' that did not come from U+003F counts as unmapped. 0x2591 is such a
            // failure.
            bool mapped = !(a == '?' && high[i] != U'?');
            toAnsi[static_cast<size_t>(128 + i)] = mapped ? a : '?';
            // The test for 0x80 keeps the ASCII half of fromAnsi an identity, whatever the high
            // table holds.
            if (mapped && a >= 0x80)
                fromAnsi[a] = static_cast<unsigned char>(128 + i);
        }
    }
};

const DosTables& Pc8() { static const DosTables t(kCp437High); return t; }
const DosTables& Oem() { static const DosTables t(kCp850High); return t; }

// The cast to unsigned char matters where char is signed: byte 0x84 would otherwise be a negative
// index.
CString Through(const std::array<unsigned char, 256>& table, std::string_view in)
{
    std::string out(in.size(), '\0');
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(in[i])]);
    return CString(std::move(out));
}

// The lead byte tells the length, and each following byte carries six bits: 0x20AC takes the third
// branch and gives E2 82 AC. The code point is not checked here; AnsiToUtf8 passes only results of
// Cp1252ToUnicode.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Only 0x80 to 0x9F need the table; elsewhere the cp1252 byte equals the code point.
char32_t Cp1252ToUnicode(unsigned char ch)
{
    if (ch >= 0x80 && ch < 0xA0)
        return kCp1252High[ch - 0x80];
    return ch;
}

char UnicodeToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F are left to the map, because cp1252 uses most of those bytes for
    // other characters. U+0081 is found there and stays 0x81, while U+0085 is not and becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    auto it = Cp1252Reverse().find(cp);
    return it == Cp1252Reverse().end() ? '?' : static_cast<char>(it->second);
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    // Room for a quarter more is only an estimate; text with many non-ASCII characters makes the
    // string grow further.
    out.reserve(ansi.size() + ansi.size() / 4);
    for (size_t i = 0; i < ansi.size();) {
        // Runs of ASCII, most of any text, go over whole.
        size_t run = i;
        while (run < ansi.size() && static_cast<unsigned char>(ansi[run]) < 0x80)
            ++run;
        if (run > i) {
            out.append(ansi.substr(i, run - i));
            i = run;
            continue;
        }
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ansi[i])));
        ++i;
    }
    return out;
}

CString Utf8ToAnsi(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            size_t run = i + 1;
            while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80)
                ++run;
            out.append(s.substr(i, run - i));
            i = run;
            continue;
        }
        // Number of continuation bytes the lead byte calls for, or -1 if it cannot start a
        // character: a stray continuation byte, or 0xC0 and 0xC1, which could only begin overlong
        // forms. The test for 0xE0 also catches 0xF5 and above, which the next statement turns
        // into -1.
        int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        if (c >= 0xF5)
            extra = -1;
        // Keeps the payload bits of the lead byte. For -1 the value is meaningless, but ok is then
        // false and it is not used.
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The last continuation byte must lie inside the text. E2 82 at the end of the input asks
        // for two more bytes where one is left, and so counts as broken.
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
        if (ok) {
            for (int k = 1; k <= extra; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
                if ((cc & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC, which ends as cp1252
                // byte 0x80.
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // A broken sequence gives one '?' together with the continuation bytes after it, and
        // reading resumes at the next ASCII or lead byte. The step past the current byte
        // guarantees progress.
        if (!ok) {
            out += '?';
            ++i;
            // Skip the continuation bytes of the broken sequence.
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        // A valid character that cp1252 lacks also becomes '?', but here the whole sequence is
        // consumed by its known length.
        out += UnicodeToCp1252(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return CString(std::move(out));
}

// The Pc8 pair uses the kCp437High tables and the Oem pair those of kCp850High, so the two must
// not be mixed for one text. DOS bytes are returned as std::string, cp1252 text as CString.
CString Pc8ToAnsi(std::string_view pc8) { return Through(Pc8().toAnsi, pc8); }
std::string AnsiToPc8(std::string_view ansi) { return Through(Pc8().fromAnsi, ansi).str(); }
CString OemToAnsi(std::string_view oem) { return Through(Oem().toAnsi, oem); }
std::string AnsiToOem(std::string_view ansi) { return Through(Oem().fromAnsi, ansi).str(); }
