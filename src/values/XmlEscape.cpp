#include "values/XmlEscape.h"

#include "platform/text/CodePage.h"

#include <cstring>
#include <string>

namespace {

unsigned char U(char c) { return static_cast<unsigned char>(c); }

// A byte above 0x7F as a character reference, so that the text is plain ASCII: the euro sign in
// its hexadecimal form, the no-break space a blank, every other cp1252 character its Unicode
// code point; a byte that cp1252 leaves unassigned stands for no character and is dropped.
void AppendHighByteRef(std::string& r, unsigned char c)
{
    if (c == 0x80) {
        r += "&#x20AC;";
        return;
    }
    if (c == 0xA0) {
        r += ' ';
        return;
    }
    const char32_t cp = Cp1252ToUnicode(c);
    if (cp >= 0x80 && cp <= 0x9F)
        return;
    r += "&#";
    r += std::to_string(static_cast<unsigned long>(cp));
    r += ';';
}

} // namespace

void XmlEscape(CString& out, const char* text, int length, bool escapeEnclosing, bool charRefs)
{
    const char* s = text ? text : "";
    // The text ends at its zero even when the length says more, so the enclosing apostrophes
    // are looked for within the bytes that are really there.
    if (length < 0)
        length = static_cast<int>(std::strlen(s));
    else
        length = static_cast<int>(strnlen(s, static_cast<size_t>(length)));
    bool enclosed = false;
    if (!escapeEnclosing && length >= 2 && s[0] == '\'' && s[length - 1] == '\'') {
        enclosed = true;
        ++s;
        length -= 2;
    }
    std::string r;
    r.reserve(static_cast<size_t>(length) + 150);
    if (enclosed)
        r += '\'';
    for (int i = 0; i < length && s[i]; ++i) {
        unsigned char c = U(s[i]);
        switch (c) {
        case '\t': r += "&#x9;"; continue;
        case '\n': r += "&#xA;"; continue;
        case '\r': r += "&#xD;"; continue;
        case '&': r += "&amp;"; continue;
        case '<': r += "&lt;"; continue;
        case '>': r += "&gt;"; continue;
        case '\'': r += "&#x27;"; continue;
        default: break;
        }
        if (c < 0x20)
            continue;
        if (charRefs && c >= 0x80)
            AppendHighByteRef(r, c);
        else
            r += static_cast<char>(c);
    }
    if (enclosed)
        r += '\'';
    out = CString(std::move(r));
}

void XmlUnescape(CString& text)
{
    const std::string& in = text.str();
    const size_t n = in.size();
    std::string out;
    out.reserve(n);
    // Control characters that reach the output are dropped, except the line feed; a tab
    // becomes a blank.
    auto emit = [&out](unsigned char c) {
        if (c == '\n')
            out += '\n';
        else if (c == '\t')
            out += ' ';
        else if (c >= 0x20 && c != 0x7F)
            out += static_cast<char>(c);
    };
    auto entityAt = [&in, n](size_t pos, const char* name) {
        size_t len = std::strlen(name);
        if (pos + len > n)
            return false;
        for (size_t i = 0; i < len; ++i)
            if (CharLower1252(in[pos + i]) != name[i])
                return false;
        return true;
    };
    size_t r = 0;
    while (r < n) {
        char c = in[r];
        if (c == '&' && r + 1 < n && in[r + 1] == '#') {
            r += 2;
            const bool hex = r < n && (in[r] == 'x' || in[r] == 'X');
            if (hex)
                ++r;
            // Unsigned arithmetic keeps the low byte exact however long the reference runs.
            unsigned value = 0;
            bool beyondUnicode = false;
            for (; r < n && in[r] != ';'; ++r) {
                int d = hex ? HexDigitValue(in[r]) : (in[r] >= '0' && in[r] <= '9' ? in[r] - '0' : -1);
                if (d >= 0) {
                    value = value * (hex ? 16u : 10u) + static_cast<unsigned>(d);
                    beyondUnicode = beyondUnicode || value > 0x10FFFF;
                }
            }
            if (r < n)
                ++r; // the ';'
            // A cp1252 character above 0xFF (the euro sign, the dashes, the quotation marks)
            // comes back as its byte, so that a text written with references reads back the same.
            const char mapped = !beyondUnicode && value > 0xFF ? UnicodeToCp1252(value) : '?';
            emit(mapped != '?' ? static_cast<unsigned char>(mapped) : static_cast<unsigned char>(value & 0xFF));
        } else if (c == '&' && entityAt(r + 1, "amp;")) {
            out += '&';
            r += 5;
        } else if (c == '&' && entityAt(r + 1, "gt;")) {
            out += '>';
            r += 4;
        } else if (c == '&' && entityAt(r + 1, "lt;")) {
            out += '<';
            r += 4;
        } else {
            emit(U(c));
            ++r;
        }
    }
    text = CString(std::move(out));
}
