// The reader of the dialog-template text. It needs nothing of wx, so the build's generator
// compiles it too.

#include "platform/gui/DialogTemplate.h"

#include "platform/text/CodePage.h"
#include "platform/text/String.h"

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Turns the line-based text form of dialogs into DialogTemplate records. ParseDialogTemplates
// walks the source line by line; Tokenize splits each line into words, quoted texts and bars, and
// a Reader consumes those tokens from left to right, checking kinds and ranges. Style names
// resolve through kStyleNames and item keywords through kItemKinds. A fault in the text is thrown
// as LineError from any depth and caught at the two public entry points, which turn it into false
// plus a message. Parsed dialogs are collected locally and handed to the caller only when the
// whole source has been accepted.
struct StyleName
{
    const char* name;
    DWORD value;
};

#define ARDENO_STYLE_ENTRY(name, value) {#name, value},
// The list macro expands once per style, and #name makes the text spelling identical to the C++
// identifier, so a style added to ARDENO_STYLE_LIST is readable here without a second table.
const StyleName kStyleNames[] = {ARDENO_STYLE_LIST(ARDENO_STYLE_ENTRY)};
#undef ARDENO_STYLE_ENTRY

// The style holds only the kind's own starting bits; WS_CHILD and WS_VISIBLE are added for every
// item by ParseDialogTemplates.
struct ItemKind
{
    const char* keyword;
    const char* className;
    DWORD style;
};

const ItemKind kItemKinds[] = {
    {"PUSHBUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"RADIOBUTTON", WC_BUTTON, BS_AUTORADIOBUTTON},
    {"GROUPBOX", WC_BUTTON, BS_GROUPBOX},
    {"LTEXT", WC_STATIC, SS_LEFT | WS_GROUP},
    {"RTEXT", WC_STATIC, SS_RIGHT | WS_GROUP},
    {"CTEXT", WC_STATIC, SS_CENTER | WS_GROUP},
    {"EDITTEXT", WC_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", WC_COMBOBOX, WS_TABSTOP},
    {"LISTBOX", WC_LISTBOX, LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {"SCROLLBAR", WC_SCROLLBAR, SBS_HORZ},
    {"PROGRESS", WC_PROGRESS, WS_BORDER},
    {"TABCONTROL", WC_TABCONTROL, WS_TABSTOP},
};

struct Token
{
    // The order must match TemplateToken::Kind, because TokenizeTemplateLine converts between the
    // two with a cast.
    enum Kind { Word, String, Bar } kind;
    std::string text;  // a string token holds its cp1252 bytes
};

// Not derived from std::exception, so a function that lets callers outside this reader in must
// catch this type by name. It carries no line number; ParseDialogTemplates adds that.
class LineError
{
public:
    explicit LineError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// Every pass of the outer loop consumes at least one character: separators, bars and quotes have
// their own branches, so the word branch at the bottom starts on an ordinary character.
std::vector<Token> Tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size())
    {
        char c = line[i];
        // A comma is plain white space, so "7, 141" and "7 141" give the same two words.
        if (c == ' ' || c == '\t' || c == '\r' || c == ',')
        {
            ++i;
            continue;
        }
        if (c == '|')
        {
            tokens.push_back({Token::Bar, "|"});
            ++i;
            continue;
        }
        if (c == '"')
        {
            std::string utf8;
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                char d = line[i++];
                if (d == '"')
                {
                    closed = true;
                    break;
                }
                if (d != '\\')
                {
                    utf8 += d;
                    continue;
                }
                // A backslash as the last character leaves closed false, so it is reported as a
                // missing closing quote.
                if (i >= line.size())
                    break;
                char e = line[i++];
                switch (e)
                {
                case 'n': utf8 += '\n'; break;
                case 'r': utf8 += '\r'; break;
                case 't': utf8 += '\t'; break;
                case '\\': utf8 += '\\'; break;
                case '"': utf8 += '"'; break;
                default: throw LineError(std::string("unknown escape \\") + e);
                }
            }
            if (!closed)
                throw LineError("text without closing quote");
            // The conversion back is the validity check: a character that cp1252 lacks, or a
            // malformed sequence, does not return to the same bytes. The length limit below counts
            // cp1252 bytes, so "å" counts as one although it takes two in UTF-8.
            CString ansi = Utf8ToAnsi(utf8);
            if (AnsiToUtf8(ansi.view()) != utf8)
                throw LineError("text with a character outside Windows-1252 or broken UTF-8");
            if (ansi.GetLength() > kMaxDialogText)
                throw LineError("text longer than " + std::to_string(kMaxDialogText) + " characters");
            // An empty text "" still yields a token, which keeps the operands after it in their
            // places.
            tokens.push_back({Token::String, ansi.str()});
            continue;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != ',' &&
               line[i] != '|' && line[i] != '"')
            ++i;
        tokens.push_back({Token::Word, std::string(line.substr(start, i - start))});
    }
    return tokens;
}

} // namespace

// Appends to out without clearing it. Tokenize finishes before the first push, so a line with an
// error adds nothing.
bool TokenizeTemplateLine(std::string_view line, std::vector<TemplateToken>& out, std::string& error)
{
    try
    {
        for (const Token& t : Tokenize(line))
            out.push_back(TemplateToken{static_cast<TemplateToken::Kind>(t.kind), t.text});
        return true;
    }
    catch (const LineError& e)
    {
        error = e.message;
        return false;
    }
}

namespace {

// Accepts an optional sign, then decimal or 0x digits, with a magnitude up to 0xFFFFFFFF; value is
// written only on success. "-0x10" gives -16, while a bare "0x" falls to the decimal branch and
// fails at the 'x'.
bool ParseInteger(const std::string& s, long long& value)
{
    if (s.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (s[0] == '-' || s[0] == '+')
    {
        negative = s[0] == '-';
        i = 1;
    }
    if (i >= s.size())
        return false;
    long long v = 0;
    if (s.size() > i + 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X'))
    {
        for (i += 2; i < s.size(); ++i)
        {
            int h = HexDigitValue(s[i]);
            // Testing v before multiplying keeps it far below the long long limit however many
            // digits follow. The last digit can still pass the bound, as in 4294967296, which the
            // check after the loops refuses.
            if (h < 0 || v > 0xFFFFFFFFll)
                return false;
            v = v * 16 + h;
        }
    }
    else
    {
        for (; i < s.size(); ++i)
        {
            if (s[i] < '0' || s[i] > '9' || v > 0xFFFFFFFFll)
                return false;
            v = v * 10 + (s[i] - '0');
        }
    }
    if (v > 0xFFFFFFFFll)
        return false;
    value = negative ? -v : v;
    return true;
}

// A forward-only cursor over one line's tokens. It keeps a reference, so the token vector must
// outlive it and stay unchanged.
class Reader
{
public:
    Reader(const std::vector<Token>& t) : m_t(t) {}

    bool AtEnd() const { return m_i >= m_t.size(); }

    const std::string& Word(const char* what)
    {
        if (AtEnd() || m_t[m_i].kind != Token::Word)
            throw LineError(std::string("expected ") + what);
        return m_t[m_i++].text;
    }

    std::string Text(const char* what)
    {
        if (AtEnd() || m_t[m_i].kind != Token::String)
            throw LineError(std::string("expected ") + what + " in quotes");
        return m_t[m_i++].text;
    }

    // A class name: a word or a quoted text.
    std::string Name(const char* what)
    {
        if (!AtEnd() && m_t[m_i].kind == Token::String)
            return m_t[m_i++].text;
        return Word(what);
    }

    // The bounds must themselves fit in an int, since the range check is what makes the final cast
    // lossless.
    int Number(const char* what, long long lo, long long hi)
    {
        const std::string& w = Word(what);
        long long v = 0;
        if (!ParseInteger(w, v))
            throw LineError(std::string("expected ") + what + ", found '" + w + "'");
        if (v < lo || v > hi)
            throw LineError(std::string(what) + " " + w + " out of range");
        return static_cast<int>(v);
    }

    // flags := flag { '|' flag }, flag := NAME | number | NOT NAME.
    void Flags(DWORD& style, DWORD& exStyle, bool allowEx)
    {
        bool first = true;
        while (!AtEnd())
        {
            if (!first)
            {
                if (m_t[m_i].kind != Token::Bar)
                    throw LineError("expected '|' between styles");
                ++m_i;
            }
            first = false;
            bool remove = false;
            // Also rejects a leading, doubled or trailing '|', because a bar is not a Word token.
            std::string name = Word("a style");
            if (name == "NOT")
            {
                remove = true;
                name = Word("a style after NOT");
            }
            DWORD value = 0;
            long long number = 0;
            if (ParseInteger(name, number))
                value = static_cast<DWORD>(number);
            else if (!LookupStyleName(name.c_str(), value))
                throw LineError("unknown style '" + name + "'");
            // Only the name's prefix selects the extended style; a plain number goes to the
            // ordinary style.
            bool ex = name.rfind("WS_EX_", 0) == 0;
            if (ex && !allowEx)
                throw LineError("extended style '" + name + "' in STYLE; use EXSTYLE");
            DWORD& target = ex ? exStyle : style;
            if (remove)
                target &= ~value;
            else
                target |= value;
        }
    }

    void ExpectEnd()
    {
        if (!AtEnd())
            throw LineError("unexpected '" + m_t[m_i].text + "'");
    }

private:
    const std::vector<Token>& m_t;
    size_t m_i = 0;
};

constexpr long long kCoordMin = -32768;
constexpr long long kCoordMax = 32767;

// Positions may be negative, sizes may not; all four stay within a signed 16-bit range.
void ReadItemGeometry(Reader& r, DialogItemTemplate& item)
{
    item.x = r.Number("x", kCoordMin, kCoordMax);
    item.y = r.Number("y", kCoordMin, kCoordMax);
    item.cx = r.Number("width", 0, kCoordMax);
    item.cy = r.Number("height", 0, kCoordMax);
}

} // namespace

// The match is exact and case-sensitive; value is left alone when the name is unknown.
bool LookupStyleName(const char* name, DWORD& value)
{
    if (!name)
        return false;
    for (const StyleName& s : kStyleNames)
        if (std::strcmp(s.name, name) == 0)
        {
            value = s.value;
            return true;
        }
    return false;
}

bool ParseDialogTemplates(std::string_view source, std::vector<DialogTemplate>& out, CString& error)
{
    std::vector<DialogTemplate> result;
    // Catches duplicates within this source only; templates already in out are not compared.
    std::set<unsigned> ids;
    // Null between dialogs, otherwise the open one. It points into result, which is safe from
    // reallocation because result grows only while current is null.
    DialogTemplate* current = nullptr;
    int lineNo = 0;
    size_t pos = 0;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first keyword.
    if (source.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3;
    try
    {
        while (pos < source.size())
        {
            size_t eol = source.find('\n', pos);
            std::string_view line = source.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
            pos = eol == std::string_view::npos ? source.size() : eol + 1;
            // Counted before blank and comment lines are skipped, so error messages match the line
            // numbers in an editor.
            ++lineNo;
            size_t first = line.find_first_not_of(" \t\r");
            if (first == std::string_view::npos || line[first] == '#' || line.substr(first, 2) == "//")
                continue;
            std::vector<Token> tokens = Tokenize(line);
            Reader r(tokens);
            std::string keyword = r.Word("a statement");
            if (!current)
            {
                if (keyword != "DIALOG")
                    throw LineError("expected DIALOG, found '" + keyword + "'");
                DialogTemplate t;
                t.id = static_cast<unsigned>(r.Number("dialog id", 1, 65535));
                t.x = r.Number("x", kCoordMin, kCoordMax);
                t.y = r.Number("y", kCoordMin, kCoordMax);
                t.cx = r.Number("width", 0, kCoordMax);
                t.cy = r.Number("height", 0, kCoordMax);
                r.ExpectEnd();
                if (!ids.insert(t.id).second)
                    throw LineError("dialog " + std::to_string(t.id) + " defined twice");
                result.push_back(std::move(t));
                current = &result.back();
                continue;
            }
            if (keyword == "END")
            {
                r.ExpectEnd();
                current = nullptr;
                continue;
            }
            if (keyword == "STYLE")
            {
                r.Flags(current->style, current->exStyle, false);
                continue;
            }
            if (keyword == "EXSTYLE")
            {
                // Collects whatever is not a WS_EX_ name, so that EXSTYLE 0x100 is refused instead
                // of being dropped.
                DWORD ignored = 0;
                r.Flags(ignored, current->exStyle, true);
                if (ignored)
                    throw LineError("EXSTYLE takes WS_EX_ styles only");
                continue;
            }
            if (keyword == "CAPTION")
            {
                current->caption = CString(r.Text("the caption"));
                r.ExpectEnd();
                continue;
            }
            if (keyword == "FONT")
            {
                current->pointSize = r.Number("point size", 1, 72);
                current->faceName = CString(r.Text("the font name"));
                r.ExpectEnd();
                continue;
            }
            // Runs before the keyword is looked at: 512 items are accepted, and any further item
            // statement gives this error.
            if (static_cast<int>(current->items.size()) >= kMaxDialogItems)
                throw LineError("more than " + std::to_string(kMaxDialogItems) + " items");
            DialogItemTemplate item;
            item.style = WS_CHILD | WS_VISIBLE;
            if (keyword == "CONTROL")
            {
                item.id = r.Number("control id", -1, 65535);
                item.text = CString(r.Text("the control text"));
                item.className = CString(r.Name("a window class"));
                if (item.className.IsEmpty())
                    throw LineError("empty window class");
                ReadItemGeometry(r, item);
            }
            else
            {
                const ItemKind* kind = nullptr;
                for (const ItemKind& k : kItemKinds)
                    if (keyword == k.keyword)
                        kind = &k;
                // A forgotten END shows up here when another dialog follows, since DIALOG is not
                // an item keyword.
                if (!kind)
                    throw LineError("unknown statement '" + keyword + "'");
                item.className = kind->className;
                item.style |= kind->style;
                item.id = r.Number("control id", -1, 65535);
                item.text = CString(r.Text("the control text"));
                ReadItemGeometry(r, item);
            }
            // Must come after the kind's styles are set, so that NOT can remove them.
            r.Flags(item.style, item.exStyle, true);
            current->items.push_back(std::move(item));
        }
        if (current)
            throw LineError("DIALOG " + std::to_string(current->id) + " without END");
    }
    catch (const LineError& e)
    {
        error.Format("line %d: %s", lineNo, e.message.c_str());
        return false;
    }
    // Reached only when every line parsed, which is what leaves out untouched on an error.
    for (DialogTemplate& t : result)
        out.push_back(std::move(t));
    return true;
}
