/*
 * Translates between the "@" style codes and RTF in both directions, and strips style codes from a
 * text. Each conversion is one pass from left to right that builds its result in a local string,
 * so nothing is kept between calls, and a null text is read as an empty one. Both translators
 * track which styles are on, because "@n" ends them all at once while RTF ends them one by one.
 */
#include "print/MarkupRtf.h"

#include "platform/text/String.h"

#include <cstring>
#include <string>

namespace {

// One bit per style, so that the styles in force fit in one number.
enum Style : unsigned {
    STYLE_BOLD = 1,
    STYLE_ITALIC = 2,
    STYLE_UNDERLINE = 4,
    STYLE_SUPER = 8,
};

// Digits and the minus sign count, so a control word is read together with its number and "b0"
// stays distinct from "b".
bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

void AppendStyleCodes(std::string& out, unsigned styles)
{
    if (styles & STYLE_BOLD)
        out += "@f";
    if (styles & STYLE_ITALIC)
        out += "@k";
    if (styles & STYLE_UNDERLINE)
        out += "@U";
    if (styles & STYLE_SUPER)
        out += "@u";
}

}  // namespace

CString MarkupToRtf(const char* markup)
{
    const char* s = markup ? markup : "";
    size_t n = std::strlen(s);
    std::string out;
    unsigned styles = 0;
    // Each case steps over the code letter itself and the loop steps once more. An "@" at the very
    // end has no letter after it and is copied as text.
    for (size_t i = 0; i < n; ++i)
    {
        char c = s[i];
        if (c == '@' && i + 1 < n)
        {
            char code = s[i + 1];
            switch (code)
            {
            case '@':
                out += '@';
                ++i;
                continue;
            case 'f':
                out += "\\b ";
                styles |= STYLE_BOLD;
                ++i;
                continue;
            case 'k':
                out += "\\i ";
                styles |= STYLE_ITALIC;
                ++i;
                continue;
            case 'U':
                out += "\\ul ";
                styles |= STYLE_UNDERLINE;
                ++i;
                continue;
            case 'u':
                out += "\\super ";
                styles |= STYLE_SUPER;
                ++i;
                continue;
            case 'n':
                // Only styles that are on get an off word: "@f@kx@n" becomes "\b \i x\b0 \i0 ",
                // and "@n" with nothing on leaves no trace.
                if (styles & STYLE_BOLD)
                    out += "\\b0 ";
                if (styles & STYLE_ITALIC)
                    out += "\\i0 ";
                if (styles & STYLE_UNDERLINE)
                    out += "\\ul0 ";
                if (styles & STYLE_SUPER)
                    out += "\\nosupersub ";
                styles = 0;
                ++i;
                continue;
            case 'v':
                // The two position characters are not used here.
                out += "\\tab ";
                // Passes the "v" and up to two characters more, as far as the text has them: for
                // "@v05x" i goes from 0 to 3, and the loop moves it on to the "x".
                i += 1 + (i + 2 < n ? 1 : 0) + (i + 3 < n ? 1 : 0);
                continue;
            default:
                break;
            }
        }
        // These three are RTF syntax and need a backslash to count as text.
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n')
        {
            out += "\r\n\\par ";
            ++i;
            continue;
        }
        out += c;
    }
    return CString(std::move(out));
}

CString WrapAsRtfDocument(const char* markup)
{
    return "{\\rtf1 " + MarkupToRtf(markup) + "}";
}

CString RtfToMarkup(const char* rtf)
{
    const char* s = rtf ? rtf : "";
    size_t n = std::strlen(s);
    std::string out;
    unsigned styles = 0;
    // The markup cannot end a single style, so all are ended and the remaining ones turned on
    // again: "\b \i x\b0 y" becomes "@f@kx@n@ky".
    auto styleOff = [&](unsigned off) {
        out += "@n";
        styles &= ~off;
        AppendStyleCodes(out, styles);
    };
    size_t i = 0;
    while (i < n)
    {
        char c = s[i];
        if (c == '{')
        {
            // Only a brace at the very start opens the document; its content is read as text.
            if (i == 0)
            {
                ++i;
                continue;
            }
            // A group inside the text (font table, colour table, pictures) carries no text of
            // its own: it is passed over, nested braces counted, with a line break after it.
            int depth = 0;
            while (i < n)
            {
                // An escaped brace or backslash is passed as a pair, so that it does not upset the
                // depth count.
                if (s[i] == '\\' && i + 1 < n)
                {
                    i += 2;
                    continue;
                }
                if (s[i] == '{')
                    ++depth;
                else if (s[i] == '}' && --depth == 0)
                {
                    ++i;
                    break;
                }
                ++i;
            }
            if (i + 1 < n && s[i] == '\r' && s[i + 1] == '\n')
                i += 2;
            continue;
        }
        // Inner groups were consumed whole above, so this brace closes the document and whatever
        // follows is left out.
        if (c == '}')
            break;
        if (c != '\\')
        {
            if (c == '@')
                out += "@@";
            else
                out += c;
            ++i;
            continue;
        }
        // A backslash: an escaped character, a hexadecimal escape or a control word.
        if (i + 1 >= n)
        {
            ++i;
            continue;
        }
        char next = s[i + 1];
        if (next == '\\' || next == '{' || next == '}')
        {
            out += next;
            i += 2;
            continue;
        }
        if (next == '\'')
        {
            // Rich-edit controls write lower-case digits; upper-case ones are read the same way.
            int hi = i + 2 < n ? HexDigitValue(s[i + 2]) : -1;
            int lo = i + 3 < n ? HexDigitValue(s[i + 3]) : -1;
            // For example "\'e4" gives 14 * 16 + 4 = 228. Without two valid digits only the
            // backslash and the apostrophe are dropped.
            if (hi >= 0 && lo >= 0)
            {
                char byte = static_cast<char>(hi * 16 + lo);
                if (byte == '@')
                    out += "@@";
                else
                    out += byte;
                i += 4;
            }
            else
                i += 2;
            continue;
        }
        if (next < 'a' || next > 'z')
        {
            // Other control symbols carry nothing the markup can hold.
            i += 2;
            continue;
        }
        size_t start = i + 1;
        size_t end = start + 1;
        while (end < n && IsWordChar(s[end]))
            ++end;
        std::string word(s + start, end - start);
        i = end;
        // One space merely ends the control word; a second one is text.
        if (i < n && s[i] == ' ')
            ++i;
        // Unlisted words are dropped, "par" among them: line breaks come from the raw characters
        // copied above. A tab becomes five spaces, not "@v".
        if (word == "b")
        {
            out += "@f";
            styles |= STYLE_BOLD;
        }
        else if (word == "i")
        {
            out += "@k";
            styles |= STYLE_ITALIC;
        }
        else if (word == "ul")
        {
            out += "@U";
            styles |= STYLE_UNDERLINE;
        }
        else if (word == "super")
        {
            out += "@u";
            styles |= STYLE_SUPER;
        }
        else if (word == "b0")
            styleOff(STYLE_BOLD);
        else if (word == "i0")
            styleOff(STYLE_ITALIC);
        else if (word == "ul0" || word == "ulnone")
            styleOff(STYLE_UNDERLINE);
        else if (word == "nosupersub")
            styleOff(STYLE_SUPER);
        else if (word == "tab")
            out += "     ";
    }
    return CString(std::move(out));
}

CString StripMarkupCodes(const char* markup)
{
    const char* s = markup ? markup : "";
    size_t n = std::strlen(s);
    std::string out;
    for (size_t i = 0; i < n; ++i)
    {
        if (s[i] == '@' && i + 1 < n)
        {
            char code = s[i + 1];
            if (code == '@')
            {
                // The pair is passed together, so that in "@@f" the second "@" is not taken for
                // the start of a bold code.
                out += "@@";
                ++i;
                continue;
            }
            if (code == 'n' || code == 'U' || code == 'u' || code == 'f' || code == 'k')
            {
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return CString(std::move(out));
}
