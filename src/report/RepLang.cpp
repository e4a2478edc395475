/*
 * Turns the lines of a report language text into tokens: keywords after a backslash, quoted
 * strings and text blocks. A line source delivers one line without its line end, CRepLexBuff
 * appends CR LF and counts it, and NextToken repeats TokenStep until a token is complete or the
 * input ends. Strings and blocks may run over several lines, so their text gathers in m_acc while
 * a pending mark tells the next step to go on reading it. There is one token object, overwritten
 * by the next read, so a caller takes what it needs first; PushBack makes NextToken return it once
 * more.
 */
#include "report/RepLang.h"

#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

// ---- line sources -----------------------------------------------------------------------------

CRepMemorySource::CRepMemorySource(const char* data, size_t size, const char* name)
    : m_data(data), m_size(size), m_name(name)
{
}

// An empty line returns true with empty text, so false means the end and nothing else. "a\r\nb"
// gives "a" and "b", and a final line feed adds no empty line after it.
bool CRepMemorySource::ReadString(CString& line)
{
    if (m_pos >= m_size)
        return false;
    const char* start = m_data + m_pos;
    const void* lf = std::memchr(start, '\n', m_size - m_pos);
    size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : m_size - m_pos;
    m_pos += length + (lf ? 1 : 0);
    // The CR goes only as part of a CR LF; one at the end of a last line without LF stays in the
    // text.
    if (lf && length > 0 && start[length - 1] == '\r')
        --length;
    line = CString(std::string_view(start, length));
    return true;
}

CRepFileSource::~CRepFileSource()
{
    // getline allocated this buffer with malloc, so it must be released with free. The file is not
    // closed here.
    std::free(m_chunk);
}

bool CRepFileSource::ReadString(CString& line)
{
    if (!m_file)
        return false;
    // The buffer is reused and grown from call to call. A read error gives -1 just like the end of
    // the file, so both end the lines.
    ssize_t length = ::getline(&m_chunk, &m_chunkSize, m_file);
    if (length <= 0)
        return false;
    size_t n = static_cast<size_t>(length);
    if (m_chunk[n - 1] == '\n') {
        --n;
        if (n > 0 && m_chunk[n - 1] == '\r')
            --n;
    }
    line = CString(std::string_view(m_chunk, n));
    return true;
}

// ---- keyword table ----------------------------------------------------------------------------

namespace {
// The id is that of the resource string with the keyword's spelling. The value is a heading level
// or a column type code and is 0 for the other kinds; textBlock says that a text block follows the
// keyword.
struct KeywordDef
{
    unsigned id;
    int kind;
    int value;
    bool textBlock;
};

// In the order of the test: a keyword that begins another comes after it.
constexpr KeywordDef kKeywordDefs[CRepLangDb::kKeywordCount] = {
    {63006, TK_ALLMTEXT, 0, false},      {63018, TK_ALT_EDITED, 0, false},   {63013, TK_ALT, 0, false},
    {63014, TK_BRODTEXT, 0, true},       {63003, TK_DATAFIL, 0, false},      {63025, TK_FALTDEF, 0, false},
    {63007, TK_FORETAGSTEXT, 0, false},  {63005, TK_FORSIDA, 0, false},      {63015, TK_HJALPTEXT, 0, true},
    {63010, TK_INHTEXT, 0, false},       {63017, TK_KOLUMN, 0, false},       {63002, TK_MALLFIL, 0, false},
    {63030, TK_NOTDEF, 0, false},        {63053, TK_FF, 0, false},           {63008, TK_ORGNRTEXT, 0, false},
    {63019, TK_RAD, 0, false},           {63031, TK_HEADING, 1, false},      {63032, TK_HEADING, 2, false},
    {63033, TK_HEADING, 3, false},       {63034, TK_HEADING, 4, false},      {63035, TK_HEADING, 5, false},
    {63036, TK_SIDRUBRIK, 0, true},      {63004, TK_SIDFOT, 0, true},        {63016, TK_TABELL, 0, false},
    {63009, TK_TITELTEXT, 0, false},     {63024, TK_COLUMN_TYPE, REPCOL_BELOPPSUMMA, false},
    {63023, TK_COLUMN_TYPE, REPCOL_BELOPP, false},
    {63022, TK_COLUMN_TYPE, REPCOL_TALSUMMA, false},
    {63076, TK_COLUMN_TYPE, REPCOL_TAL0, false},
    {63077, TK_COLUMN_TYPE, REPCOL_TAL1, false},
    {63078, TK_COLUMN_TYPE, REPCOL_TAL2, false},
    {63100, TK_COLUMN_TYPE, REPCOL_TALTEXT, false},
    {63102, TK_COLUMN_TYPE, REPCOL_NOTREF, false},
    {63021, TK_COLUMN_TYPE, REPCOL_TAL, false},
    {63020, TK_COLUMN_TYPE, REPCOL_TEXT, false},
    {63001, TK_FORMATVERSION, 0, false}, {63063, TK_DEFAULT, 0, false},      {63064, TK_INGENLINJE, 0, false},
    {63011, TK_K2BOKSLUT, 0, false},     {63122, TK_K2RUB, 0, false},        {63127, TK_K3BOKSLUT, 0, false},
    {63126, TK_K1BOKSLUT, 0, false},     {63065, TK_TYPSNITT, 0, false},     {63066, TK_STORLEK, 0, false},
    {63067, TK_FET, 0, false},           {63068, TK_KURSIV, 0, false},       {63069, TK_UNDERSTRUKEN, 0, false},
    {63070, TK_TTEXTPLACERING, 0, false}, {63071, TK_RRADAVSTAND, 0, false}, {63072, TK_INGAREJISUMMA, 0, false},
    {63073, TK_DELRUBRIK, 0, false},     {63089, TK_NYSUMMA, 0, false},      {63095, TK_KOPPLINGSREF, 0, false},
    {63074, TK_STAMAVNOT, 0, false},     {63075, TK_FGSTAMAVNOT, 0, false},  {63090, TK_CELLAVRUNDDIFF, 0, false},
    {63096, TK_KOPPLINGSRADREF, 0, false}, {63082, TK_KKOLUMNBREDD, 0, false}, {63091, TK_SKRIVUTHEADER, 0, false},
    {63092, TK_ARINFO, 0, false},        {63083, TK_INAKTIV, 0, false},      {63104, TK_XBRLALT, 0, false},
    {63105, TK_XBRLTAX, 0, false},       {63106, TK_XBRLNOEXPORT, 0, false}, {63107, TK_XBRLTUPLE, 0, false},
    {63125, TK_XBRLPERIOD, 0, false},    {63108, TK_XBRLINSTANT, 0, false},  {63109, TK_XBRLCREDIT, 0, false},
    {63110, TK_VERSIONALT, 0, false},    {63111, TK_XBRLTEXT, 0, false},     {63112, TK_XBRLPROCENT, 0, false},
    {63113, TK_XBRLANDELAR, 0, false},   {63114, TK_XBRLTECKENVAND, 0, false}, {63115, TK_XBRLINGAENDE, 0, false},
    {63116, TK_K2ALT, 0, false},         {63128, TK_K3ALT, 0, false},        {63117, TK_K2NODEFAULT, 0, false},
    {63123, TK_K2ONLY, 0, false},        {63124, TK_XBRLKOLUMNELEMENTNAME, 0, false},
    {63084, TK_VISASIDHUVUD, 0, false},  {63085, TK_VISASIDNUM, 0, false},   {63086, TK_PABORJASIDNUM, 0, false},
    {63093, TK_DOCID, 0, false},         {63097, TK_KOPPLINGALTIX, 0, false}, {63098, TK_KOPPLINGRADNIVA, 0, false},
    {63103, TK_STATUS, 0, false},        {63118, TK_K2DEFAULT, 0, false},    {63119, TK_K2OBLIG, 0, false},
    {63120, TK_K2LOCKED, 0, false},      {63121, TK_K2ROWSLOCKED, 0, false},
};
} // namespace

CRepLangDb::CRepLangDb()
{
    // -1 marks ids in the range that have no keyword, which KeywordText relies on.
    for (int& index : m_indexOfId)
        index = -1;
    for (int i = 0; i < kKeywordCount; ++i) {
        const KeywordDef& def = kKeywordDefs[i];
        m_keywords[i] = Keyword{def.id, def.kind, def.value, def.textBlock, LoadResString(def.id)};
        // Each id in the table must lie between kFirstId and kLastId, or this writes outside the
        // array. The lists by first byte are filled in table order, so a longer keyword stays
        // ahead of one it begins with. A keyword with empty text enters no list, as it has no
        // first byte.
        m_indexOfId[def.id - kFirstId] = i;
        if (!m_keywords[i].text.IsEmpty())
            m_byFirstByte[static_cast<unsigned char>(m_keywords[i].text[0])].push_back(i);
    }
    // The lexer also tests for '"' and '\\' directly, so the quote and backslash strings have to
    // agree with those characters.
    m_quote = LoadResString(63026);
    m_textEnd = LoadResString(63027);
    m_backslash = LoadResString(63028);
    m_lineEnd = LoadResString(63029);
}

const CString& CRepLangDb::KeywordText(unsigned id) const
{
    // The range is tested before the array is read; ids outside it and unused ones share the empty
    // m_none.
    if (id < kFirstId || id > kLastId || m_indexOfId[id - kFirstId] < 0)
        return m_none;
    return m_keywords[m_indexOfId[id - kFirstId]].text;
}

const CString* CRepLangDb::ColumnTypeKeyword(int code) const
{
    if (code < REPCOL_TEXT || code > REPCOL_NOTREF)
        return nullptr;
    for (const Keyword& k : m_keywords)
        if (k.kind == TK_COLUMN_TYPE && k.value == code)
            return &k.text;
    return nullptr;
}

// ---- buffer -----------------------------------------------------------------------------------

bool CRepLexBuff::Fill()
{
    if (!IsEmpty())
        return true;
    m_buffer.clear();
    m_pos = 0;
    // Once the end has been met the source is not asked again. A loaded buffer holds at least the
    // CR LF, even for an empty line, so true always means that there is something to read.
    if (m_endCount == 0 && m_file && m_file->ReadString(m_line)) {
        m_buffer.append(m_line.str());
        // The program's texts end at a NUL byte; one in a file stands for a blank.
        std::replace(m_buffer.begin(), m_buffer.end(), '\0', ' ');
        m_buffer.append("\r\n");
        ++m_lineCount;
        return true;
    }
    ++m_endCount;
    return false;
}

bool CRepLexBuff::StartsWith(const char* text, size_t length) const
{
    // A comparison never reaches into the next line: text longer than what is left here does not
    // match.
    return Size() >= length && std::memcmp(Data(), text, length) == 0;
}

bool CRepLexBuff::StartsWith(const CString& text) const
{
    return StartsWith(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void CRepLexBuff::Consume(size_t count)
{
    // Clamped to what is left, so a caller may ask for more than the buffer holds, as
    // ReadStringPart does when no line end was found.
    m_pos += count < Size() ? count : Size();
}

void CRepLexBuff::Clear()
{
    m_buffer.clear();
    m_pos = 0;
}

// ---- lexer ------------------------------------------------------------------------------------

CRepLex::CRepLex(CRepLineSource* file) : m_buff(file), m_terminator((m_backslash + m_textEnd).str())
{
}

CRepToken* CRepLex::NextToken()
{
    // Tested before m_ended and without reading, so the token pushed back is the unchanged
    // m_token. Only one can be held; a second PushBack has no further effect.
    if (m_pending) {
        m_pending = false;
        return &m_token;
    }
    if (m_ended)
        return nullptr;
    for (;;) {
        Step step = TokenStep();
        if (step == Step::Token)
            return &m_token;
        if (step == Step::End) {
            m_ended = true;
            return nullptr;
        }
    }
}

void CRepLex::PushBack()
{
    m_pending = true;
}

void CRepLex::CheckTextLength() const
{
    // Called after each append, so a text overshoots the limit by no more than one line's worth
    // before the exception stops it.
    if (m_acc.size() > kMaxReportTextBytes)
        throw CRepParseError(LoadResString(IDS_REP_TEXT_TOO_LONG));
}

// One part of a string: false while the string goes on past this buffer.
bool CRepLex::ReadStringPart()
{
    for (;;) {
        const char* data = m_buff.Data();
        size_t size = m_buff.Size();
        const char* quote = static_cast<const char*>(std::memchr(data, '"', size));
        size_t quotePos = quote ? static_cast<size_t>(quote - data) : size;
        // The buffer always ends in the CR LF appended to its line.
        size_t lineEnd = std::string_view(data, size).find("\r\n");
        if (lineEnd == std::string_view::npos)
            lineEnd = size;
        // The string goes on in the next line and the line break becomes one blank: "ab" on one
        // line and "cd" on the next read as "ab cd".
        if (!quote || lineEnd < quotePos) {
            m_acc.append(data, lineEnd);
            m_acc.push_back(' ');
            m_buff.Consume(lineEnd + 2);
            CheckTextLength();
            return false;
        }
        m_buff.Consume(quotePos + 1);
        // An escaped quote: a\"b" gives a"b. Consume only moves the position, so data still points
        // at the bytes copied here. At quotePos 0 there is no byte before the quote in this
        // stretch to look at.
        if (quotePos > 0 && data[quotePos - 1] == '\\') {
            m_acc.append(data, quotePos - 1);
            m_acc.push_back('"');
            CheckTextLength();
            if (m_buff.IsEmpty())
                return false;
            continue;
        }
        m_acc.append(data, quotePos);
        CheckTextLength();
        // The writer adds one blank after a trailing backslash; take it away again.
        size_t end = m_acc.find_last_not_of(' ');
        // One blank goes however many there are, so a text that itself ended in backslash and
        // blank keeps its own.
        if (end != std::string::npos && end + 1 < m_acc.size() && m_acc[end] == '\\')
            m_acc.pop_back();
        return true;
    }
}

// One part of a text block: false while the block goes on past this buffer.
bool CRepLex::ReadTextBlockPart()
{
    for (;;) {
        std::string_view rest(m_buff.Data(), m_buff.Size());
        size_t at = rest.find(m_terminator);
        if (at == std::string_view::npos) {
            // Unlike a string, a block keeps its line breaks, because the rest of the buffer
            // includes the CR LF.
            m_acc.append(rest);
            m_buff.Clear();
            CheckTextLength();
            return false;
        }
        m_acc.append(rest.substr(0, at));
        m_buff.Consume(at + m_terminator.size());
        CheckTextLength();
        if (!m_acc.empty() && m_acc.back() == '\\') {
            m_acc.append(m_textEnd.str());
            if (m_buff.IsEmpty())
                return false;
            continue;
        }
        // Checked before the trimming, which could remove the very line end by which a keyword's
        // line is recognised.
        CheckNoTextBlockInside();
        // One leading item and every trailing blank, tab and line end go.
        static const char* const kLead[] = {" ", "\r\n", "\n\r", "\r", "\n"};
        // "\r\n" stands before "\r" so that the pair goes as one. The line break after the keyword
        // is thus dropped while an indent stays: "\r\n  Hello\r\n" becomes "  Hello".
        for (const char* lead : kLead) {
            size_t n = std::strlen(lead);
            if (m_acc.compare(0, n, lead) == 0) {
                m_acc.erase(0, n);
                break;
            }
        }
        size_t last = m_acc.find_last_not_of(" \t\r\n");
        // A block of nothing but blanks and line ends becomes empty.
        m_acc.erase(last == std::string::npos ? 0 : last + 1);
        return true;
    }
}

// A text block never holds the line of a text block's keyword: the writer ends a block before
// the next one starts, and a user's text that looked like one would be written with a blank
// after the keyword. Such a line means that a terminator is missing and that the block has
// swallowed the elements up to the next one's terminator.
void CRepLex::CheckNoTextBlockInside() const
{
    for (int i = 0; i < kKeywordCount; ++i) {
        const Keyword& k = GetKeyword(i);
        if (!k.textBlock)
            continue;
        const std::string line = m_backslash.str() + k.text.str() + "\r\n";
        // The search goes on after a match in mid-line, since a later one may still stand at a
        // line start. The error carries the line where the block began, not the one where it was
        // noticed.
        for (size_t at = m_acc.find(line); at != std::string::npos; at = m_acc.find(line, at + 1)) {
            const bool lineStart = at == 0 || m_acc[at - 1] == '\n';
            if (lineStart)
                throw CRepParseError(LoadResString(IDS_REP_TEXT_NOT_ENDED), m_openStartLine);
        }
    }
}

CRepLex::Step CRepLex::TextToken(const CString* keyword, int kind)
{
    m_token.keyword = keyword;
    m_token.kind = kind;
    m_token.text = CString(m_acc);
    m_token.hasText = 1;
    m_token.hasValue = 0;
    m_token.value = 0;
    // This is the line on which the text ended; for a longer text it lies after the line on which
    // it began.
    m_token.line = m_buff.m_lineCount;
    m_acc.clear();
    return Step::Token;
}

CRepLex::Step CRepLex::TokenStep()
{
    if (!m_buff.Fill()) {
        // What was begun and never ended is no part of the file that was read: the reader
        // is told, so that a cut file does not pass for a whole one.
        if (m_stringPending)
            m_openAtEnd = TK_STRING;
        else if (m_textBlockPending > 0)
            m_openAtEnd = TK_TEXT_BLOCK;
        m_acc.clear();
        return Step::End;
    }
    // Unfinished texts come before the skipping below, which would otherwise throw away their
    // blanks and punctuation. Again means that the buffer ran out and the next step loads a line
    // and continues.
    if (m_stringPending) {
        if (!ReadStringPart())
            return Step::Again;
        m_stringPending = false;
        return TextToken(&m_quote, TK_STRING);
    }
    if (m_textBlockPending > 0) {
        if (!ReadTextBlockPart())
            return Step::Again;
        --m_textBlockPending;
        return TextToken(&m_textEnd, TK_TEXT_BLOCK);
    }
    // Whatever is neither a backslash, a quote nor an ASCII letter or digit separates tokens.
    size_t skip = 0;
    const char* data = m_buff.Data();
    size_t size = m_buff.Size();
    while (skip < size) {
        // isalnum needs an unsigned value, and the limit of 128 keeps its answer for other bytes
        // from depending on the locale.
        unsigned char c = static_cast<unsigned char>(data[skip]);
        if (c == '\\' || c == '"' || (c < 128 && std::isalnum(c)))
            break;
        ++skip;
    }
    m_buff.Consume(skip);
    if (m_buff.IsEmpty())
        return Step::Again;
    if (m_buff.StartsWith(m_quote)) {
        m_buff.Consume(m_quote);
        m_stringPending = true;
        m_openStartLine = m_buff.m_lineCount;
        return Step::Again;
    }
    // A letter or digit outside strings and blocks begins no token, and reading ends here.
    if (!m_buff.StartsWith(m_backslash)) {
        LexError(IDS_REP_LEX_FIRST_CHAR);
        return Step::End;
    }
    m_buff.Consume(m_backslash);
    // Only the keywords that begin with the next byte can match; they keep the table's order.
    const std::vector<int>& candidates =
        m_buff.IsEmpty() ? KeywordsStartingWith(0) : KeywordsStartingWith(static_cast<unsigned char>(*m_buff.Data()));
    for (int i : candidates) {
        const Keyword& k = GetKeyword(i);
        if (!m_buff.StartsWith(k.text))
            continue;
        m_buff.Consume(k.text);
        m_token.keyword = &k.text;
        m_token.kind = k.kind;
        m_token.text.Empty();
        m_token.hasText = 0;
        // The flag tells a heading or column type from the kinds whose value is 0 merely because
        // they have none.
        m_token.hasValue = k.kind == TK_HEADING || k.kind == TK_COLUMN_TYPE ? 1 : 0;
        m_token.value = k.value;
        m_token.line = m_buff.m_lineCount;
        if (k.textBlock) {
            // The keyword is returned as a token of its own first; the next step then reads the
            // block as a second token.
            ++m_textBlockPending;
            m_openStartLine = m_buff.m_lineCount;
        }
        return Step::Token;
    }
    // Reading goes on behind the backslash. If a letter or digit stands there, the next step ends
    // the tokens without a second message.
    LexError(IDS_REP_LEX_NO_KEYWORD);
    return Step::Again;
}

void CRepLex::LexError(unsigned reasonId)
{
    // The first error ends the tokens; what the characters after it would say adds nothing.
    if (m_lexErrorShown)
        return;
    m_lexErrorShown = true;
    // With m_failure set the error is recorded there and no message box appears. A failure already
    // noted is kept, so the first cause is the one reported.
    if (m_failure) {
        if (!m_failure->failed) {
            m_failure->failed = true;
            m_failure->line = m_buff.m_lineCount;
            m_failure->text = LoadResString(reasonId);
            m_failure->text.TrimRight();
        }
        return;
    }
    CString text = LoadResString(IDS_REP_LEX_FRAME);
    text.AppendFormat("%d\n", m_buff.m_lineCount);
    text += LoadResString(reasonId);
    text += LoadResString(IDS_REP_LEX_BUFFER);
    // At most 150 bytes of what is still unread are shown. For an unknown keyword they start after
    // its backslash, which has been consumed by then.
    size_t show = m_buff.Size() < 150 ? m_buff.Size() : 150;
    text += CString(std::string_view(m_buff.Data(), show));
    text += ">\n";
    PMessageBoxWarning(text, "OK", 1, -1);
}
