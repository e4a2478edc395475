/*
 * Turns each call into RTF text and writes it at once through Put, keeping only the header texts,
 * the next font number, the run style and a few flags between calls. Braces are balanced across
 * calls: WriteDocumentStart opens the document and the font table, AddFont fills the table,
 * WritePageSetup closes it and WriteDocumentEnd closes the document. Within a paragraph,
 * AddTabStop and SetRunFont open groups that EndParagraph closes. SetHeaderTexts has to come
 * before the first NewPage, because that call writes the header.
 */
#include "print/PRTFFile.h"

#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

bool g_rawText = false;

// Pieces stay below this size, so that no single write grows with the text.
constexpr size_t kPiece = 189;

// The gap between 'Z' (90) and 'a' (97) leaves out the backslash (92), and stopping at 'z' leaves
// out the braces (123 and 125). Byte 0x7B therefore becomes \'7b and 0xE5 becomes \'e5.
bool IsPlainRtfByte(unsigned char c)
{
    return (c >= 32 && c <= 90) || (c >= 'a' && c <= 'z');
}

// One byte of text as RTF: letters, digits and plain punctuation as they are, every other byte
// (braces, backslash, control bytes and the letters above 0x7F) as a hex escape.
void AppendRtfByte(CString& out, unsigned char c)
{
    if (IsPlainRtfByte(c))
        out += static_cast<char>(c);
    else
        out.AppendFormat("\\'%02x", c);
}

// Line breaks get no special treatment here, unlike in WriteRun: CR and LF come out as \'0d and
// \'0a.
CString EscapedRtfText(const char* text)
{
    CString out;
    for (const char* p = text ? text : ""; *p; ++p)
        AppendRtfByte(out, static_cast<unsigned char>(*p));
    return out;
}

}  // namespace

bool GetRtfRawText() { return g_rawText; }
void SetRtfRawText(bool raw) { g_rawText = raw; }

bool CPRTFFile::OpenForWriting(const char* path)
{
    return Open(path, modeCreate | modeReadWrite | shareDenyWrite | typeBinary);
}

// A text of 400 bytes goes out in pieces of 189, 189 and 22. A failed piece does not stop the
// rest; an empty text writes nothing and answers true.
bool CPRTFFile::Put(const char* text)
{
    size_t length = std::strlen(text);
    bool ok = true;
    for (size_t at = 0; at < length; at += kPiece)
    {
        size_t n = length - at < kPiece ? length - at : kPiece;
        if (!Write(text + at, static_cast<unsigned>(n)))
            ok = false;
    }
    return ok;
}

bool CPRTFFile::WriteRaw(const char* text) { return Put(text ? text : ""); }

bool CPRTFFile::WriteDocumentStart()
{
    m_nextFont = 0;
    m_fontGroupOpen = false;
    m_tabGroupOpen = false;
    m_headerWritten = false;
    bool ok = Put("{");
    // Put stands to the left of && so that it still runs when an earlier write has failed.
    ok = Put(LoadResString(64100)) && ok;
    ok = Put(LoadResString(64101)) && ok;
    // The code page named, so that readers that honour it agree with the ones that guess.
    ok = Put("\\ansicpg1252") && ok;
    ok = Put("{") && ok;
    ok = Put(LoadResString(64103)) && ok;
    return ok;
}

bool CPRTFFile::AddFont(const char* face)
{
    CString entry;
    // The first face added is font 0, the next font 1. SetRunFont's fontNumber refers to these
    // numbers, so the order of the AddFont calls matters.
    entry.Format("{\\f%d", m_nextFont);
    ++m_nextFont;
    CString name(face ? face : "");
    unsigned pattern = CompareNoCaseSv(name, "Times New Roman") == 0 ? 64106 : 64108;
    entry += StrFormatRes(pattern, name);
    entry += "}\r\n";
    return Put(entry);
}

bool CPRTFFile::WriteHeader(const char* first, const char* second)
{
    // The texts are the user's (a company name may hold braces or a backslash): escaped as text.
    const CString one = EscapedRtfText(first), two = EscapedRtfText(second);
    CString pageField;
    if (!one.IsEmpty())
        pageField.Format("{\\field{\\*\\fldinst %s}}", "PAGE");
    CString header;
    // The pattern is written exactly: "\n" in it is the control word, not a line break.
    header.Format("{\\header\\pard\\fs22 %s \\b %s \\b0 \\tab\\tab %s\\par \\n %s\\par}",
                  "\\ql\\ri0\\tqc\\tx4536\\tqr\\tx9072\\adjustright\\rin0", one.GetString(), pageField.GetString(),
                  two.GetString());
    CString out;
    // Only a non-empty first text brings the page field and a new section; the header group is
    // written either way.
    if (!one.IsEmpty())
        out = "\\sect\\sectd \\pgnrestart\\pgnstarts1";
    out += header;
    out += "\r\n";
    return Put(out);
}

bool CPRTFFile::WritePageSetup(int paperWidth, int paperHeight, const RECT& margins)
{
    bool ok = Put("}");
    // The pattern takes the margins as left, right, top, bottom, which is not the member order of
    // RECT.
    CString setup = StrFormatRes(64110, paperWidth, paperHeight, static_cast<int>(margins.left),
                                 static_cast<int>(margins.right), static_cast<int>(margins.top),
                                 static_cast<int>(margins.bottom));
    setup += "\r\n";
    ok = Put(setup) && ok;
    ok = Put(LoadResString(64111)) && ok;
    ok = Put(LoadResString(64112)) && ok;
    return ok;
}

bool CPRTFFile::AddTabStop(int position, int kind, bool last)
{
    CString out;
    if (!m_tabGroupOpen)
    {
        out = "{";
        m_tabGroupOpen = true;
    }
    if (kind & RTFTAB_RIGHT)
        out.AppendFormat("\\tqr\\tx%d", position);
    else if (kind & RTFTAB_CENTRED)
        out.AppendFormat("\\tqc\\tx%d", position);
    else
        out.AppendFormat("\\tx%d", position);
    // The space ends the last control word; without it a digit at the start of the following text
    // would be read as part of the position.
    if (last)
        out += " ";
    return Put(out);
}

bool CPRTFFile::SetRunFont(int fontNumber, int points, bool bold, bool italic, bool underline)
{
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_strikeOut = false;
    // With -1 just the style flags change: nothing is written and an open font group goes on.
    if (fontNumber == -1)
        return true;
    CString out;
    if (m_fontGroupOpen)
        out = "}";
    out += "{";
    m_fontGroupOpen = true;
    // Sizes are written in half-points.
    int64_t half = static_cast<int64_t>(points) * 2;
    out.AppendFormat("\\f%d\\fs%lld ", fontNumber, static_cast<long long>(half));
    return Put(out);
}

bool CPRTFFile::WriteTab() { return Put("\\tab "); }

bool CPRTFFile::WriteRun(const char* text)
{
    CString prefix;
    if (m_bold)
        prefix += "\\b";
    if (m_italic)
        prefix += "\\i";
    if (m_underline)
        prefix += "\\ul";
    if (m_strikeOut)
        prefix += LoadResString(64115);
    CString out;
    // The styles sit in a group of their own, so its closing brace ends them and they do not reach
    // the next run.
    if (!prefix.IsEmpty())
        out = "{" + prefix + " ";
    const char* s = text ? text : "";
    size_t length = std::strlen(s);
    for (size_t i = 0; i < length; ++i)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (g_rawText)
        {
            out += static_cast<char>(c);
            continue;
        }
        // Only a CR LF pair counts as a line break; a lone CR or LF is escaped like other control
        // bytes. "a", CR LF, "b", CR LF gives one \par, between a and b.
        if (c == '\r' && i + 1 < length && s[i + 1] == '\n')
        {
            // A final line break ends nothing: the paragraph's own end follows.
            if (i + 2 < length)
                out += "\\par \r\n";
            ++i;
            continue;
        }
        AppendRtfByte(out, c);
    }
    if (!prefix.IsEmpty())
        out += "}";
    return Put(out);
}

bool CPRTFFile::EndParagraph()
{
    // \par comes before the closing braces because a paragraph takes the settings in force at its
    // \par; after the braces the tab stops would be gone.
    CString out = "\\par ";
    if (m_tabGroupOpen)
    {
        out += "}";
        m_tabGroupOpen = false;
    }
    if (m_fontGroupOpen)
    {
        out += "}";
        m_fontGroupOpen = false;
    }
    out += "\r\n";
    return Put(out);
}

bool CPRTFFile::NewPage()
{
    // The first call writes the header instead of a page break, so it belongs before the first
    // page's content.
    if (!m_headerWritten)
    {
        m_headerWritten = true;
        return WriteHeader(m_headerFirst, m_headerSecond);
    }
    CString out = "\r\n" + LoadResString(64114) + "\r\n";
    return Put(out);
}

bool CPRTFFile::WriteDocumentEnd() { return Put("}"); }

void CPRTFFile::SetHeaderTexts(const char* first, const char* second)
{
    m_headerFirst = first ? first : "";
    m_headerSecond = second ? second : "";
}
