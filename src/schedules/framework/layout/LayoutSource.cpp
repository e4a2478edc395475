/*
 * Compiles the text form of a layout into the byte form that ParseLayoutResource reads. Each line
 * is split into words, and a cell line then fills a Cell whose values are range-checked. After the
 * last line the texts are gathered into one area and the header, texts and cells are written out.
 * The first error stops the work with a message naming file and line, and the output is set only
 * on success. Field order and bit positions here must stay in step with the parser.
 */
#include "schedules/framework/layout/LayoutSource.h"

#include "platform/text/CodePage.h"

#include <cstdlib>
#include <sstream>

namespace {

// One cell line in source terms. The defaults are what an omitted word means; rect has to be
// given, which CellFrom checks.
struct Cell
{
    long rect[4] = {0, 0, 0, 0};
    long section = 0, kind = 0, type = 0, fill = 0, font = 0, id = 0;
    long lines[4] = {0, 0, 0, 0};
    bool rounded = false;
    unsigned valign = 0;
    unsigned align = 0;
    bool printed = false;
    std::string text1, text2;
};

class CParser
{
public:
    CParser(const std::string& file, int line, std::string& error) : m_file(file), m_line(line), m_error(error) {}

    // Returns false in every case, so a caller can report and leave in one statement.
    bool Fail(const std::string& what)
    {
        std::ostringstream s;
        s << m_file << ":" << m_line << ": " << what;
        m_error = s.str();
        return false;
    }

    // The words of a line: bare words, name=value and name="quoted value" ("" inside a quote
    // stands for one quote); a # outside quotes ends the line.
    bool Split(const std::string& text, std::vector<std::pair<std::string, std::string>>& words)
    {
        size_t i = 0;
        while (i < text.size()) {
            // Carriage returns count as blanks, so sources with CRLF line ends split the same way.
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
                ++i;
            if (i >= text.size() || text[i] == '#')
                break;
            std::string name;
            while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                name += text[i++];
            std::string value;
            bool hasValue = false;
            if (i < text.size() && text[i] == '=') {
                hasValue = true;
                ++i;
                if (i < text.size() && text[i] == '"') {
                    ++i;
                    for (;;) {
                        if (i >= text.size())
                            return Fail("text without closing quote");
                        if (text[i] == '"') {
                            // The doubled quote has to be tested before the closing one, or
                            // text1="a""b" would end after a instead of giving a"b.
                            if (i + 1 < text.size() && text[i + 1] == '"') {
                                value += '"';
                                i += 2;
                                continue;
                            }
                            ++i;
                            break;
                        }
                        value += text[i++];
                    }
                } else {
                    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                        value += text[i++];
                }
            }
            // An empty value is allowed for names that begin with "text", since a caption may be
            // empty; for others it is an error.
            if (hasValue && value.empty() && name.rfind("text", 0) != 0)
                return Fail("no value for " + name);
            // A bare word carries a single zero character as its value. That keeps it apart from
            // text1="", whose value is really empty, and the later checks for bare words rely on
            // it.
            words.emplace_back(name, hasValue ? value : std::string(1, '\0'));
        }
        return true;
    }

    bool Number(const std::string& name, const std::string& text, long low, long high, long& out)
    {
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12x" is refused because end does
        // not reach the terminator.
        if (text.empty() || *end != '\0')
            return Fail(name + " is not a number: " + text);
        // A number too large for long comes back from strtol as the largest or smallest long, and
        // the narrower limits used here reject it too.
        if (v < low || v > high)
            return Fail(name + " " + text + " lies outside " + std::to_string(low) + ".." + std::to_string(high));
        out = v;
        return true;
    }

    bool Four(const std::string& name, const std::string& text, const long (&low)[4], const long (&high)[4],
              long (&out)[4])
    {
        std::vector<std::string> parts;
        std::string part;
        for (char ch : text) {
            if (ch == ',') {
                parts.push_back(part);
                part.clear();
            } else {
                part += ch;
            }
        }
        // The last part has no comma after it and is added here. "1,2,3," therefore has four
        // parts, and the empty fourth fails in Number.
        parts.push_back(part);
        if (parts.size() != 4)
            return Fail(name + " needs four values");
        for (int k = 0; k < 4; ++k)
            if (!Number(name, parts[static_cast<size_t>(k)], low[k], high[k], out[k]))
                return false;
        return true;
    }

    bool CellFrom(const std::vector<std::pair<std::string, std::string>>& words, Cell& cell)
    {
        bool hasRect = false;
        // Word 0 is the line's head, "cell", so the attributes start at 1. If a name is given
        // twice, the later value replaces the earlier one.
        for (size_t w = 1; w < words.size(); ++w) {
            const std::string& name = words[w].first;
            const std::string& value = words[w].second;
            const bool bare = value.size() == 1 && value[0] == '\0';
            // The position in the list is the bit number in the align byte: "right wrap" gives 4 +
            // 8 = 12. The null entry keeps bit 4 without a word, so the words after it must not
            // move up.
            static const char* const kFlags[] = {"left", "center", "right", "wrap", nullptr, "above", "check", "screen"};
            bool flag = false;
            for (unsigned bit = 0; bit < 8; ++bit) {
                if (kFlags[bit] && name == kFlags[bit]) {
                    if (!bare)
                        return Fail(name + " takes no value");
                    cell.align |= 1u << bit;
                    flag = true;
                }
            }
            if (flag)
                continue;
            if (name == "print" || name == "rounded") {
                if (!bare)
                    return Fail(name + " takes no value");
                (name == "print" ? cell.printed : cell.rounded) = true;
                continue;
            }
            if (bare)
                return Fail("unknown word " + name);
            bool ok = true;
            if (name == "rect") {
                // Left and right are limited to signed 16 bits, top and bottom to unsigned ones,
                // as the parser reads them back.
                ok = Four(name, value, {-32768, 0, -32768, 0}, {32767, 65535, 32767, 65535}, cell.rect);
                hasRect = true;
            } else if (name == "lines") {
                // Each of the four line values gets three bits in the resource, hence the limit of
                // 7.
                ok = Four(name, value, {0, 0, 0, 0}, {7, 7, 7, 7}, cell.lines);
            } else if (name == "section") {
                ok = Number(name, value, 0, 254, cell.section);
            } else if (name == "kind") {
                ok = Number(name, value, 0, 15, cell.kind);
            } else if (name == "type") {
                ok = Number(name, value, 0, 15, cell.type);
            } else if (name == "fill") {
                ok = Number(name, value, 0, 3, cell.fill);
            } else if (name == "font") {
                // The limit is the last font number the parser accepts.
                ok = Number(name, value, 0, 27, cell.font);
            } else if (name == "id") {
                ok = Number(name, value, -32768, 32767, cell.id);
            } else if (name == "valign") {
                // These bits sit above the twelve line bits and the rounded bit 0x1000, because
                // all of them share one 16-bit word in the resource.
                if (value == "none")
                    cell.valign = 0;
                else if (value == "top")
                    cell.valign = 0x2000;
                else if (value == "center")
                    cell.valign = 0x4000;
                else if (value == "bottom")
                    cell.valign = 0x8000;
                else
                    return Fail("unknown valign " + value);
            } else if (name == "text1" || name == "text2") {
                // Sources are UTF-8, but the resource holds ANSI text. Converting here means that
                // the offsets computed later count the bytes that are really stored.
                const CString text = Utf8ToAnsi(value);
                (name == "text1" ? cell.text1 : cell.text2) = text.str();
            } else {
                return Fail("unknown name " + name);
            }
            if (!ok)
                return false;
        }
        if (!hasRect)
            return Fail("a cell needs rect=");
        return true;
    }

    void SetLine(int line) { m_line = line; }

private:
    std::string m_file;
    int m_line;
    // Refers to the caller's string, which must outlive the parser.
    std::string& m_error;
};

// Writes the low byte first and keeps 16 bits, so -2 becomes FE FF. Larger values would be cut
// without notice; the range checks before it prevent that.
void Put16(std::vector<unsigned char>& out, long v)
{
    const auto u = static_cast<unsigned>(v) & 0xFFFFu;
    out.push_back(static_cast<unsigned char>(u));
    out.push_back(static_cast<unsigned char>(u >> 8));
}

} // namespace

bool CompileLayoutSource(const std::string& source, const std::string& fileName, CompiledLayout& out,
                         std::string& error)
{
    CParser parser(fileName, 0, error);
    // -1 means that no layout line has been read; the accepted ids 100..250 cannot collide with
    // it.
    long id = -1;
    bool newPage = false, footer = false;
    std::vector<Cell> cells;
    std::istringstream in(source);
    std::string line;
    int lineNumber = 0;
    int openGroup = 0; // line of the open repeat group, 0 for none
    while (std::getline(in, line)) {
        parser.SetLine(++lineNumber);
        std::vector<std::pair<std::string, std::string>> words;
        if (!parser.Split(line, words))
            return false;
        // Blank lines and pure comment lines give no words, but they have already been counted, so
        // reported line numbers match the source.
        if (words.empty())
            continue;
        const std::string& head = words[0].first;
        if (head == "layout") {
            if (id != -1)
                return parser.Fail("a second layout line");
            // The id has to be a bare word, as in "layout 120 newpage"; "layout id=120" is
            // refused.
            if (words.size() < 2 || words[1].second.size() != 1 || words[1].second[0] != '\0')
                return parser.Fail("layout needs its id");
            if (!parser.Number("id", words[1].first, 100, 250, id))
                return false;
            for (size_t w = 2; w < words.size(); ++w) {
                if (words[w].first == "newpage")
                    newPage = true;
                else if (words[w].first == "footer")
                    footer = true;
                else
                    return parser.Fail("unknown word " + words[w].first);
            }
        } else if (head == "cell") {
            if (id == -1)
                return parser.Fail("cell before the layout line");
            Cell cell;
            if (!parser.CellFrom(words, cell))
                return false;
            // Kinds 7 and 8 open and close a repeat group. Groups cannot nest, so remembering a
            // single line number is enough.
            if (cell.kind == 7) {
                if (openGroup)
                    return parser.Fail("repeat group inside a repeat group");
                openGroup = lineNumber;
            } else if (cell.kind == 8) {
                if (!openGroup)
                    return parser.Fail("end of a repeat group that was not started");
                openGroup = 0;
            }
            cells.push_back(cell);
        } else {
            return parser.Fail("unknown line " + head);
        }
    }
    if (id == -1)
        return parser.Fail("no layout line");
    if (openGroup) {
        // Points the message at the line that opened the group, not at the end of the source.
        parser.SetLine(openGroup);
        return parser.Fail("repeat group not closed");
    }

    std::vector<unsigned char> texts;
    std::vector<std::pair<long, long>> offsets;
    for (const Cell& c : cells) {
        // Both texts of a cell are stored, even empty ones, each with its closing zero. For "Ab"
        // and "" the offsets are 0 and 3, and the next cell's texts start at 4.
        const long t1 = static_cast<long>(texts.size());
        texts.insert(texts.end(), c.text1.begin(), c.text1.end());
        texts.push_back(0);
        const long t2 = static_cast<long>(texts.size());
        texts.insert(texts.end(), c.text2.begin(), c.text2.end());
        texts.push_back(0);
        // The parser reads offsets as signed 16-bit values. The second offset is the larger of the
        // two, so testing it covers both.
        if (t2 > 32767)
            return parser.Fail("the texts do not fit the resource");
        offsets.emplace_back(t1, t2);
    }
    // The total needs its own test because the last text may start within the offset limit and
    // still run far beyond it. Both counts are stored in 16 bits.
    if (texts.size() > 0xFFFF || cells.size() > 0xFFFF)
        return parser.Fail("the layout does not fit the resource");

    std::vector<unsigned char> bytes;
    Put16(bytes, newPage ? 1 : 0);
    Put16(bytes, footer ? 1 : 0);
    // Four zero words fill bytes 4 to 11, which puts the text size at byte 12, where the parser
    // looks for it.
    for (int k = 0; k < 4; ++k)
        Put16(bytes, 0);
    Put16(bytes, static_cast<long>(texts.size()));
    bytes.insert(bytes.end(), texts.begin(), texts.end());
    Put16(bytes, static_cast<long>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        for (long v : c.rect)
            Put16(bytes, v);
        bytes.push_back(static_cast<unsigned char>(c.section));
        // Kind takes bits 0-3, fill 4-5, type 6-9 and font 10-14. Kind 1, fill 2, type 3 and font
        // 5 give 1 + 32 + 192 + 5120 = 0x14E1.
        Put16(bytes, c.kind | c.fill << 4 | c.type << 6 | c.font << 10);
        Put16(bytes, c.id);
        // For lines=1,0,2,0 with rounded and valign=center the word is 1 + 0x80 + 0x1000 + 0x4000
        // = 0x5081.
        long lines = c.lines[0] | c.lines[1] << 3 | c.lines[2] << 6 | c.lines[3] << 9;
        if (c.rounded)
            lines |= 0x1000;
        Put16(bytes, lines | static_cast<long>(c.valign));
        bytes.push_back(static_cast<unsigned char>(c.align));
        bytes.push_back(c.printed ? 1 : 0);
        // Offsets were collected in cell order, so index i matches; these two words complete the
        // cell's 21 bytes.
        Put16(bytes, offsets[i].first);
        Put16(bytes, offsets[i].second);
    }
    out.id = static_cast<int>(id);
    out.bytes = std::move(bytes);
    return true;
}
