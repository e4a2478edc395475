/*
 * Reads an annual report by recursive descent: Parse takes the header, the headings with their
 * alternatives, tables and texts, and then the fields, and hands them to a builder. The methods
 * look one token ahead and push back what is not theirs. The end of the input travels as an
 * exception whose code tells whether the file may end there; a method that holds a half-read item
 * catches it, delivers the item and rethrows. Attributes are therefore gathered in locals first
 * and reach the builder in one call.
 */
#include "report/RepParser.h"

#include "data/BokfData.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cctype>
#include <climits>
#include <cstdint>

namespace {
CString Res(unsigned id)
{
    return LoadResString(id);
}

// The loaded string is itself the format and has to take one int.
CString FormatRes(unsigned id, int n)
{
    CString text;
    text.Format(Res(id), n);
    return text;
}

// A leading decimal integer: blanks, an optional sign, digits; no digits give 0. Clamped to
// the int range.
int LeadingInt(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long n = 0;
    // Digits past the limit are stepped over but no longer added, so n stays below 100000000000
    // and cannot overflow; by then it is beyond the int range anyway and the clamp below decides.
    // "99999999999999" comes out as INT_MAX.
    while (*text >= '0' && *text <= '9') {
        if (n < 10000000000LL)
            n = n * 10 + (*text - '0');
        ++text;
    }
    if (negative)
        n = -n;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

// A 64-bit decimal number with leading blanks and sign; false when the digits do not fit.
bool Leading64(const char* text, long long& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Text without digits leaves this at 0 and still counts as a success.
    unsigned long long n = 0;
    while (*text >= '0' && *text <= '9') {
        unsigned digit = static_cast<unsigned>(*text - '0');
        // The builtins report an overflow instead of wrapping: 18446744073709551616, one more than
        // 64 bits hold, gives false and not 0.
        if (__builtin_mul_overflow(n, 10ull, &n) || __builtin_add_overflow(n, digit, &n))
            return false;
        ++text;
    }
    if (!negative && n > static_cast<unsigned long long>(LLONG_MAX))
        return false;
    // The negative range reaches one further than the positive: -9223372036854775808 is accepted,
    // and the unsigned 0 - n below forms it without a signed overflow.
    if (negative && n > static_cast<unsigned long long>(LLONG_MAX) + 1)
        return false;
    value = negative ? static_cast<long long>(0 - n) : static_cast<long long>(n);
    return true;
}

// A code of one to four letters becomes the full word; other text passes unchanged, so a file that
// already holds the word reads the same.
CString ExpandYearLetters(const CString& text)
{
    if (text == "A")
        return "Aktuellt";
    if (text == "F")
        return "Föregående";
    if (text == "FF")
        return "FFöregående";
    if (text == "FFF")
        return "FFFöregående";
    if (text == "FFFF")
        return "FFFFöregående";
    return text;
}
} // namespace

// The style attributes that headings, columns, rows and cells share.
struct CRepParser::Style
{
    CString font, placement;
    // -1 means that the file did not give the attribute, which is not the same as 0, the answer
    // Nej.
    int size = -1, bold = -1, italic = -1, underline = -1;
};

// What has been read of a heading, a row and a cell so far.
struct CRepParser::Heading : Style
{
    CString name, text, noteDefinition, defaultText, documentId, k2Name, k2Text;
    int level = 1, hasNoteDefinition = 0, newPage = 0;
    bool hasDefault = false;
    int showPageHeader = -1, showPageNumber = -1, startPageNumbering = -1, linkAlternativeIndex = -1;
    int linkRowLevel = 1, status = 0, k2Default = 0, k2Mandatory = 0, k2Locked = 0, k2Only = 0;
};

struct CRepParser::Row : Style
{
    CString linkReference, xbrlElement;
    int rowSpacing = -1, notInSum = -1, subHeading = -1, newSum = -1;
    int xbrlInstant = 0, xbrlCredit = 0, xbrlText = 0, xbrlPercent = 0, xbrlShares = 0, xbrlSignReversed = 0;
    int xbrlOpening = 0, k2RowsLocked = 0;
};

struct CRepParser::Cell : Style
{
    CString text, linkRowReference;
    int agreesWithNote = -1, agreesWithPrevNote = -1;
    int roundingDifference = -1, columnType = -1;
};

// The builder must not be null: the header and the fields call it directly, without the null test
// that goes with Out().
CRepParser::CRepParser(CRepAbstractBuilder* builder, CRepLineSource* file)
    : CRepLex(file), m_builder(builder), m_file(file)
{
}

// For places where the grammar requires more: an end here carries code 0 and fails the parse.
CRepToken* CRepParser::NextTokenOrThrow()
{
    CRepToken* token = NextToken();
    if (!token)
        throw CRepEndOfToken(0);
    return token;
}

CRepToken* CRepParser::NextOrEnd(int code)
{
    CRepToken* token = NextToken();
    if (!token)
        throw CRepEndOfToken(code);
    return token;
}

// Takes the next token if it has the wanted kind and pushes it back otherwise, which lets a long
// row of Optional calls test the same token in turn. endCode tells whether the input may end at
// this point (3) or not (0).
bool CRepParser::Optional(int kind, int endCode)
{
    CRepToken* token = NextOrEnd(endCode);
    if (token->kind == kind)
        return true;
    PushBack();
    return false;
}

// Gives 1 for a string and 2 when something else comes next; value then keeps what it had and the
// token is left for the caller. The end of the input throws code 0, so a file cut between a
// keyword and its string is an error even where the keyword was optional.
int CRepParser::ReadString(CString& value)
{
    CRepToken* token = NextTokenOrThrow();
    if (token->kind == TK_STRING) {
        value = token->text;
        return 1;
    }
    PushBack();
    return 2;
}

// Works as ReadString does, but for a text block: a quoted string does not count as one and is
// pushed back.
int CRepParser::ReadText(CString& value)
{
    CRepToken* token = NextTokenOrThrow();
    if (token->kind == TK_TEXT_BLOCK) {
        value = token->text;
        return 1;
    }
    PushBack();
    return 2;
}

CString CRepParser::RequireString(unsigned errorId)
{
    CString value;
    if (ReadString(value) != 1)
        throw CRepParseError(Res(errorId));
    return value;
}

// -1 says that no string follows, and the string "-1" gives the same; a string that does not begin
// with a number gives 0.
int CRepParser::ReadNumber()
{
    CString value;
    if (ReadString(value) != 1)
        return -1;
    return LeadingInt(value);
}

// Upper and lower case are alike here. Another word is consumed and gives -1, as a missing string
// does, so it does not stop the parse.
int CRepParser::ReadYesNo()
{
    CString value;
    if (ReadString(value) != 1)
        return -1;
    if (CompareNoCaseSv(value, "Ja") == 0)
        return 1;
    if (CompareNoCaseSv(value, "Nej") == 0)
        return 0;
    return -1;
}

// Headings, alternatives, tables and body texts share this one count over the whole file. The
// limit itself is allowed; the next element throws.
void CRepParser::CountElement()
{
    if (++m_elements > kMaxReportElements)
        throw CRepParseError(Res(IDS_REP_TOO_MANY_ELEMENTS));
}

// Takes a batch at once, so that the padding of a row is checked before its cells are made.
void CRepParser::CountCells(long count)
{
    m_cells += count;
    if (m_cells > kMaxReportCells)
        throw CRepParseError(Res(IDS_REP_TOO_MANY_ELEMENTS));
}

// Gives 1 for a complete file and 0 after an error that has been shown or recorded. Success
// arrives as an exception too: the methods below read until the tokens end, and an end with code 3
// is the good outcome. Other exception types, such as one thrown by the builder, pass through to
// the caller.
int CRepParser::Parse()
{
    try {
        // Set before the first token is read, since headings and alternatives judge their K2
        // keywords by it.
        m_k2 = GetBokfData().m_Framework == FRAMEWORK_K2;
        if (CRepAbstractBuilder* out = Out())
            out->BeginDocument(m_file ? m_file->GetFileName() : CString());
        ParseHeader();
        for (;;) {
            CRepToken* token = NextOrEnd(3);
            if (token->kind != TK_HEADING) {
                PushBack();
                break;
            }
            ParseHeading(token->value);
        }
        ParseFields();
        // ParseFields returns only when a token that is no field follows, so something is left
        // over here. A heading attribute out of its order can end up here as well.
        throw CRepParseError(Res(IDS_REP_ERR_AFTER_FIELDS));
    } catch (const CRepParseError& error) {
        ShowParseError(error.message, error.line);
        return 0;
    } catch (const CRepEndOfToken& end) {
        // A lexical error has been shown and cut the file short: what was read is not all.
        if (HasShownLexError())
            return 0;
        // A string or text that never ends is the rest of the file swallowed, or a cut file:
        // either way not the whole of it, wherever the grammar would have let the file end.
        if (GetOpenAtEnd() != 0) {
            ShowParseError(Res(GetOpenAtEnd() == TK_STRING ? IDS_REP_STRING_NOT_ENDED : IDS_REP_TEXT_NOT_ENDED),
                           GetOpenStartLine());
            return 0;
        }
        if (end.code == 3)
            return 1;
        ShowParseError(Res(IDS_REP_UNEXPECTED_END));
        return 0;
    }
}

// With a sink the first failure stands, which may be a lexical one recorded earlier, and no box
// appears. The box has three layouts, chosen by whether the last token carries a text, a number or
// neither, because format and arguments must match.
void CRepParser::ShowParseError(const CString& message, int line)
{
    const CRepToken& t = GetToken();
    const int where = line >= 0 ? line : t.line;
    if (CRepReadFailure* failure = GetFailureSink()) {
        if (!failure->failed) {
            failure->failed = true;
            failure->line = where;
            failure->text = message;
            failure->text.TrimRight();
        }
        return;
    }
    CString text;
    if (t.hasText)
        text.Format(Res(IDS_REP_PARSE_TEXT), where, message.GetString(), t.KeywordText().GetString(),
                    t.text.GetString());
    else if (t.hasValue)
        text.Format(Res(IDS_REP_PARSE_VALUE), where, message.GetString(), t.KeywordText().GetString(), t.value);
    else
        text.Format(Res(IDS_REP_PARSE_PLAIN), where, message.GetString(), t.KeywordText().GetString());
    PMessageBoxWarning(text, "OK", 1, -1);
}

void CRepParser::ParseHeader()
{
    CRepToken* token = NextTokenOrThrow();
    if (token->kind != TK_FORMATVERSION)
        throw CRepParseError(Res(IDS_REP_ERR_FORMATVERSION));
    CString version = RequireString(IDS_REP_ERR_VERSION_STRING);
    if (CRepAbstractBuilder* out = Out())
        out->SetFormatVersion(version);

    token = NextTokenOrThrow();
    // Remembered now because the lexer fills a single token object: reading the customer string
    // replaces the kind that token shows.
    const bool dataFile = token->kind == TK_DATAFIL;
    if (token->kind == TK_MALLFIL) {
        if (CRepAbstractBuilder* out = Out())
            out->SetFileType(REPFILE_TEMPLATE, "", "");
    } else if (token->kind == TK_DATAFIL) {
        CString customer = RequireString(IDS_REP_ERR_CUSTOMER);
        CString closing = RequireString(IDS_REP_ERR_CLOSING_NAME);
        if (CRepAbstractBuilder* out = Out())
            out->SetFileType(REPFILE_DATA, customer, closing);
    } else {
        throw CRepParseError(Res(IDS_REP_ERR_FILETYPE));
    }

    // The framework keyword may be missing; the token then belongs to the next part and goes back.
    // The file may not end here, though.
    token = NextTokenOrThrow();
    if (token->kind == TK_K1BOKSLUT)
        m_builder->SetK1Closing();
    else if (token->kind == TK_K2BOKSLUT)
        m_builder->SetK2Closing();
    else if (token->kind == TK_K3BOKSLUT)
        m_builder->SetK3Closing();
    else
        PushBack();

    CString text;
    // The text block is optional too: the keyword without one is accepted and sets nothing.
    if (Optional(TK_SIDFOT, 0) && ReadText(text) == 1)
        m_builder->SetPageFooter(text);
    bool pageHeader = false;
    if (Optional(TK_SIDRUBRIK, 0) && ReadText(text) == 1) {
        m_builder->SetPageHeader(text);
        pageHeader = true;
    }
    // The data writer writes the footer and the page header always: a data document without
    // headings and fields (all its headings dropped as K2-only under another framework) ends
    // there, and must read again as the empty document it is.
    if (Optional(TK_FORSIDA, dataFile && pageHeader ? 3 : 0))
        ParseCoverPage();
}

// The texts before the contents line may come in any order: company, orgNo and title at most once
// each, the general text repeatedly. They are checked for being there and then dropped; the
// builder receives just the two contents strings.
void CRepParser::ParseCoverPage()
{
    RequireString(IDS_REP_ERR_COVER_LEAD);
    bool company = false, orgNo = false, title = false;
    for (;;) {
        CRepToken* token = NextTokenOrThrow();
        if (token->kind == TK_ALLMTEXT) {
            RequireString(IDS_REP_ERR_COVER_GENERAL);
        } else if (token->kind == TK_FORETAGSTEXT) {
            if (company)
                throw CRepParseError(Res(IDS_REP_ERR_COMPANY_TWICE));
            company = true;
            RequireString(IDS_REP_ERR_COMPANY);
        } else if (token->kind == TK_ORGNRTEXT) {
            if (orgNo)
                throw CRepParseError(Res(IDS_REP_ERR_ORGNR_TWICE));
            orgNo = true;
            RequireString(IDS_REP_ERR_ORGNR);
        } else if (token->kind == TK_TITELTEXT) {
            if (title)
                throw CRepParseError(Res(IDS_REP_ERR_TITLE_TWICE));
            title = true;
            RequireString(IDS_REP_ERR_TITLE);
        } else {
            PushBack();
            break;
        }
    }
    if (NextTokenOrThrow()->kind != TK_INHTEXT)
        throw CRepParseError(Res(IDS_REP_ERR_CONTENTS));
    CString left = RequireString(IDS_REP_ERR_CONTENTS_LEFT);
    CString right = RequireString(IDS_REP_ERR_CONTENTS_RIGHT);
    m_builder->SetCoverPage(left, right);
}

// Numbers are judged by their low 32 bits: 2147483647 is dropped, and 4000000000 or more is
// lowered by 2000000000, so "12,4000000005,2147483647" becomes "12,2000000005". Other elements
// keep their spelling, also text that is no number or does not fit in 64 bits.
CString CRepParser::ConvertNoteDefinition(const CString& text) const
{
    if (text.IsEmpty())
        return text;
    CStringArray parts;
    SplitString(text, parts, ',', true);
    CString result;
    bool first = true;
    for (const CString& part : parts) {
        CString element = part;
        long long n = 0;
        if (Leading64(part, n)) {
            // A signed spelling acts like the unsigned one with the same bits: -1 is 4294967295
            // here, is lowered to 2294967295 and reads as -2000000001 in 32 signed bits.
            uint32_t low = static_cast<uint32_t>(static_cast<unsigned long long>(n));
            if (low == 2147483647u)
                continue;
            if (low >= 4000000000u) {
                int32_t converted = static_cast<int32_t>(low - 2000000000u);
                // A converted element that reads as the dropped mark would be dropped by the
                // next reading of the saved file; it goes now.
                if (converted == 2147483647)
                    continue;
                element.Format("%d", converted);
            }
        }
        // The flag, and not an empty result, marks the first element, so an empty element in front
        // still gets its comma.
        if (first)
            result = element;
        else
            result = result + "," + element;
        first = false;
    }
    return result;
}

// Works in three stages: name and attributes, the report to the builder, then help text and
// alternatives. Sub-headings are not read here; they come back to the loop in Parse as headings
// with a larger level.
void CRepParser::ParseHeading(int level)
{
    CountElement();
    Heading h;
    h.level = level;
    // Skipping that began at level 2 goes on through level 3 and deeper and stops at the next
    // heading of level 2 or 1. While it lasts, a K2-only heading further down does not replace the
    // level; with 3 instead of 2, the next level 3 heading would end the skipping too early.
    if (m_skipLevel && level <= m_skipLevel)
        m_skipLevel = 0;
    if (ReadString(h.name) != 1)
        throw CRepParseError(Res(IDS_REP_ERR_HEADING_NAME));
    // This number runs through the whole file, whereas that of unnamed alternatives starts again
    // after the heading.
    if (h.name.IsEmpty())
        h.name = FormatRes(IDS_REP_HEADING_N, ++m_unnamedHeadings);
    m_lastHeadingName = h.name;

    auto report = [&]() {
        CString condition;
        int hasDefault = 0;
        // Under K2 the condition is the framework mark and the last word of the default text, kept
        // if it begins with a digit: "A B 10 " gives "KTVÅ 10", while "A B" gives "KTVÅ " with
        // nothing after the blank. Without k2Default or k2Mandatory it stays empty. The trim has
        // to come first, or a trailing blank would make the last word empty.
        if (m_k2) {
            CString word = h.defaultText;
            word.TrimRight();
            int blank = word.ReverseFind(' ');
            if (blank >= 0)
                word = word.Mid(blank + 1);
            if (word.IsEmpty() || word[0] < '0' || word[0] > '9')
                word.Empty();
            if (h.k2Default || h.k2Mandatory)
                condition.Format("%s %s", "KTVÅ", word.GetString());
        } else {
            condition = h.defaultText;
            hasDefault = h.hasDefault ? 1 : 0;
        }
        // Where Out() gives null, the heading has been read for its syntax and the counts alone.
        if (CRepAbstractBuilder* out = Out())
            out->AddHeading(h.name, h.text, h.level, h.hasNoteDefinition, h.noteDefinition, h.newPage, condition,
                            hasDefault, h.font, h.size, h.bold, h.italic, h.underline, h.placement, h.showPageHeader,
                            h.showPageNumber, h.startPageNumbering, h.documentId, h.linkAlternativeIndex,
                            h.linkRowLevel, h.status, h.k2Default, h.k2Mandatory, h.k2Locked, h.k2Name, h.k2Text,
                            GetToken().line);
    };
    // Where the file may end among the attributes, the heading read so far is kept.
    auto reportedAtEnd = [&](auto&& read) {
        // The normal path reports after this call, so the heading goes out once either way. An end
        // with code 0 means that a value is cut off, and the half-read heading is not delivered.
        try {
            read();
        } catch (const CRepEndOfToken& end) {
            if (end.code == 3)
                report();
            throw;
        }
    };

    // The attributes have one fixed order and get a single pass. A keyword that comes after its
    // turn is left unread, and since neither the alternatives nor the fields take it, the parse
    // fails.
    reportedAtEnd([&]() {
        CRepToken* token = NextOrEnd(3);
        if (token->kind == TK_STRING)
            h.text = token->text;
        else
            PushBack();
        if (Optional(TK_NOTDEF, 3)) {
            CString definition;
            ReadString(definition);
            h.noteDefinition = ConvertNoteDefinition(definition);
            // Set even when the list is missing or empty: the keyword alone gives the heading a
            // definition.
            h.hasNoteDefinition = 1;
        }
        ReadStyle(h, true);
        if (Optional(TK_FF, 3))
            h.newPage = 1;
        if (Optional(TK_DEFAULT, 3)) {
            ReadString(h.defaultText);
            h.hasDefault = true;
        }
        if (Optional(TK_VISASIDHUVUD, 3))
            h.showPageHeader = ReadYesNo();
        if (Optional(TK_VISASIDNUM, 3))
            h.showPageNumber = ReadYesNo();
        if (Optional(TK_PABORJASIDNUM, 3))
            h.startPageNumbering = ReadYesNo();
        if (Optional(TK_DOCID, 3))
            ReadString(h.documentId);
        if (Optional(TK_KOPPLINGALTIX, 3))
            h.linkAlternativeIndex = ReadNumber();
        // A value that reads as not set takes the value of an absent attribute, as the
        // writer leaves such values out.
        if (Optional(TK_KOPPLINGRADNIVA, 3) && (h.linkRowLevel = ReadYesNo()) == -1)
            h.linkRowLevel = 1;
        // The index keyword is accepted a second time at this place; its string is read away and
        // the value from above stands.
        if (Optional(TK_KOPPLINGALTIX, 3)) {
            CString ignored;
            ReadString(ignored);
        }
        if (Optional(TK_STATUS, 3) && (h.status = ReadNumber()) == -1)
            h.status = 0;
        // Optional has to come before m_k2: the keyword must be consumed under other frameworks
        // too, or it would stay in the way of the checks that follow.
        if (Optional(TK_K2DEFAULT, 3) && m_k2)
            h.k2Default = 1;
        if (Optional(TK_K2OBLIG, 3) && m_k2) {
            h.k2Default = 1;
            h.k2Mandatory = 1;
        }
        if (Optional(TK_K2LOCKED, 3) && m_k2)
            h.k2Locked = 1;
        if (Optional(TK_K2RUB, 3)) {
            CString name, text;
            ReadString(name);
            ReadString(text);
            // Both strings have been read by now whatever the framework, so the next check starts
            // at the right token.
            if (m_k2) {
                h.k2Name = name;
                h.k2Text = text;
            }
        }
        if (Optional(TK_K2ONLY, 3))
            h.k2Only = 1;
    });

    // A heading for K2 closings only is read with everything below it and dropped elsewhere.
    if (h.k2Only && !m_k2 && !m_skipLevel)
        m_skipLevel = level;
    report();

    CRepToken* token = nullptr;
    if (Optional(TK_HJALPTEXT, 3)) {
        CString help;
        if (ReadText(help) != 1)
            throw CRepParseError(Res(IDS_REP_ERR_HELP_TEXT));
        if (CRepAbstractBuilder* out = Out())
            out->SetHelpText(help);
    }
    for (;;) {
        token = NextOrEnd(3);
        if (token->kind != TK_ALT && token->kind != TK_ALT_EDITED) {
            PushBack();
            break;
        }
        ParseAlternative(token->kind == TK_ALT_EDITED);
    }
    m_unnamedAlternatives = 0;
}

void CRepParser::ParseAlternative(bool edited)
{
    CountElement();
    CString name;
    if (ReadString(name) != 1)
        throw CRepParseError(Res(IDS_REP_ERR_ALT_NAME));
    if (name.IsEmpty())
        name = FormatRes(IDS_REP_ALTERNATIVE_N, ++m_unnamedAlternatives);
    m_lastAltName = name;

    CString condition;
    int isDefault = 0, xbrlAlternative = 0, inactive = 0, noXbrlExport = 0, kLevel = 0, k2NoDefault = 0;
    int k2Only = 0, version = 0;
    auto report = [&]() {
        if (CRepAbstractBuilder* out = Out())
            out->AddAlternative(name, edited ? 1 : 0, condition, isDefault, inactive, xbrlAlternative, version,
                                noXbrlExport, kLevel, k2NoDefault, k2Only);
    };
    // Passes in a fixed order; another pass follows while the pass moved on. A file that
    // ends among the attributes keeps the alternative read so far.
    try {
        // A pass that ends on the kind of token it began with ends the loop. With INAKTIV, DEFAULT
        // "x", BRODTEXT the first pass takes INAKTIV and ends on DEFAULT, the second takes DEFAULT
        // and its string and ends on BRODTEXT, and the third begins and ends there.
        for (;;) {
            int firstKind = NextOrEnd(3)->kind;
            PushBack();
            if (Optional(TK_DEFAULT, 3)) {
                ReadString(condition);
                isDefault = 1;
            }
            if (Optional(TK_XBRLALT, 3))
                xbrlAlternative = 1;
            if (Optional(TK_INAKTIV, 3))
                inactive = 1;
            if (Optional(TK_XBRLNOEXPORT, 3))
                noXbrlExport = 1;
            // The mark replaces a condition that DEFAULT gave earlier in the pass. Outside K2 the
            // keyword is consumed without effect, whereas K3ALT below counts under every
            // framework.
            if (Optional(TK_K2ALT, 3) && m_k2) {
                kLevel = 2;
                condition = "KTVÅ";
            }
            if (Optional(TK_K3ALT, 3)) {
                kLevel = 3;
                condition = "KTRE";
            }
            if (Optional(TK_K2NODEFAULT, 3) && m_k2) {
                kLevel = 2;
                k2NoDefault = 1;
            }
            if (Optional(TK_K2ONLY, 3))
                k2Only = 1;
            if (Optional(TK_VERSIONALT, 3) && (version = ReadNumber()) == -1)
                version = 0;
            if (GetToken().kind == firstKind)
                break;
        }
    } catch (const CRepEndOfToken& end) {
        if (end.code == 3)
            report();
        throw;
    }
    report();
    if (Optional(TK_HJALPTEXT, 3)) {
        CString help;
        if (ReadText(help) != 1)
            throw CRepParseError(Res(IDS_REP_ERR_HELP_TEXT));
        if (CRepAbstractBuilder* out = Out())
            out->SetHelpText(help);
    }
    ParseItems();
}

// An alternative holds at most one table and two texts, in any order. The counts are local and so
// begin anew for the next alternative; the error text gets the count that broke the limit, 2 or 3.
void CRepParser::ParseItems()
{
    int tables = 0, texts = 0;
    for (;;) {
        CRepToken* token = NextOrEnd(3);
        if (token->kind == TK_TABELL) {
            if (++tables > 1)
                throw CRepParseError(FormatRes(IDS_REP_ERR_TABLE_LIMIT, tables));
            CountElement();
            ParseTable();
        } else if (token->kind == TK_BRODTEXT) {
            if (++texts > 2)
                throw CRepParseError(FormatRes(IDS_REP_ERR_TEXT_LIMIT, texts));
            CountElement();
            ParseBodyText();
        } else {
            PushBack();
            return;
        }
    }
}

void CRepParser::ParseBodyText()
{
    CString text, font, xbrlElement, placement;
    int size = -1, bold = -1, italic = -1, underline = -1, xbrlInstant = 0;
    // A missing text block is accepted and leaves the text empty.
    ReadText(text);
    bool reported = false;
    auto report = [&]() {
        if (reported)
            return;
        reported = true;
        if (CRepAbstractBuilder* out = Out())
            out->AddText(text, font, size, bold, italic, underline, placement, xbrlElement, xbrlInstant);
    };
    try {
        if (Optional(TK_TYPSNITT, 3))
            ReadString(font);
        if (Optional(TK_XBRLTAX, 3))
            ReadString(xbrlElement);
        if (Optional(TK_XBRLINSTANT, 3))
            xbrlInstant = 1;
        if (Optional(TK_STORLEK, 3))
            size = ReadNumber();
        if (Optional(TK_FET, 3))
            bold = ReadYesNo();
        if (Optional(TK_KURSIV, 3))
            italic = ReadYesNo();
        // This keyword has no value: being there means yes, while bold and italic read Ja or Nej
        // and can also be turned off.
        if (Optional(TK_UNDERSTRUKEN, 3))
            underline = 1;
        if (Optional(TK_TTEXTPLACERING, 3))
            ReadString(placement);
        // A file that ends after the text keeps it.
        if (Optional(TK_HJALPTEXT, 3)) {
            CString help;
            if (ReadText(help) != 1)
                throw CRepParseError(Res(IDS_REP_ERR_HELP_TEXT));
            if (CRepAbstractBuilder* out = Out())
                out->SetHelpText(help);
        }
    } catch (const CRepEndOfToken& end) {
        if (end.code == 3)
            report();
        throw;
    }
    report();
}

// The table goes to the builder before its columns and rows. An end of the file among those lies
// outside the try block, so the table is not added a second time; the column or row being read
// delivers itself.
void CRepParser::ParseTable()
{
    int hasLine = 1;
    CString tuple, period;
    try {
        if (Optional(TK_INGENLINJE, 3))
            hasLine = 0;
        if (Optional(TK_XBRLTUPLE, 3))
            ReadString(tuple);
        if (Optional(TK_XBRLPERIOD, 3))
            ReadString(period);
    } catch (const CRepEndOfToken& end) {
        if (end.code == 3)
            if (CRepAbstractBuilder* out = Out())
                out->AddTable(hasLine, tuple, period);
        throw;
    }
    if (CRepAbstractBuilder* out = Out())
        out->AddTable(hasLine, tuple, period);
    int columns = 0;
    while (Optional(TK_KOLUMN, 3)) {
        if (++columns > kMaxReportColumns)
            throw CRepParseError(Res(IDS_REP_TOO_MANY_COLUMNS));
        ParseColumn();
    }
    // Rows need the final number of columns to fill themselves up, so a column that follows a row
    // is not taken.
    while (Optional(TK_RAD, 3))
        ParseRow(columns);
}

void CRepParser::ParseColumn()
{
    CRepToken* token = NextTokenOrThrow();
    if (token->kind != TK_COLUMN_TYPE)
        throw CRepParseError(Res(IDS_REP_ERR_COLUMN_TYPE));
    // Copied before the heading string is read, since that read replaces the token.
    int type = token->value;
    CString heading = RequireString(IDS_REP_ERR_COLUMN_HEADING);
    // The file writes a line break inside the heading as a backslash and n; here it becomes CR LF.
    heading.Replace("\\n", "\r\n");
    Style st;
    CString xbrlElement, xbrlColumnElementName, year;
    int width = -1;
    int xbrlInstant = 0, xbrlShares = 0, xbrlPercent = 0, xbrlCredit = 0;
    auto report = [&]() {
        if (CRepAbstractBuilder* out = Out())
            out->AddColumn(type, heading, width, year, st.font, st.size, st.bold, st.italic, st.underline,
                           st.placement, xbrlElement, xbrlInstant, xbrlCredit, xbrlColumnElementName, xbrlShares,
                           xbrlPercent);
    };
    try {
        ReadStyle(st, true);
        if (Optional(TK_KKOLUMNBREDD, 3))
            width = ReadNumber();
        // Accepted for the syntax; the string does not reach the builder.
        if (Optional(TK_SKRIVUTHEADER, 3)) {
            CString ignored;
            ReadString(ignored);
        }
        if (Optional(TK_XBRLTAX, 3))
            ReadString(xbrlElement);
        if (Optional(TK_XBRLINSTANT, 3))
            xbrlInstant = 1;
        if (Optional(TK_XBRLANDELAR, 3))
            xbrlShares = 1;
        if (Optional(TK_XBRLPROCENT, 3))
            xbrlPercent = 1;
        if (Optional(TK_XBRLCREDIT, 3))
            xbrlCredit = 1;
        if (Optional(TK_XBRLKOLUMNELEMENTNAME, 3))
            ReadString(xbrlColumnElementName);
        if (Optional(TK_ARINFO, 3)) {
            ReadString(year);
            year = ExpandYearLetters(year);
        }
    } catch (const CRepEndOfToken& end) {
        if (end.code == 3)
            report();
        throw;
    }
    report();
}

// Reads the attributes, reports the row, takes the cells and fills up to the table's columns. The
// normal way out and a permitted end of the file both finish with pad(), so the builder gets a
// full row in either case.
void CRepParser::ParseRow(int columns)
{
    Row r;
    int cells = 0;
    bool rowReported = false;
    auto reportRow = [&]() {
        rowReported = true;
        if (CRepAbstractBuilder* out = Out())
            out->AddRow(r.font, r.size, r.bold, r.italic, r.placement, r.rowSpacing, r.notInSum, r.subHeading,
                        r.newSum, r.linkReference, r.xbrlElement, r.xbrlInstant, r.xbrlCredit, r.xbrlText,
                        r.xbrlPercent, r.xbrlShares, r.xbrlSignReversed, r.xbrlOpening, r.k2RowsLocked);
    };
    auto pad = [&]() {
        // A row without cells still costs its place: it counts as one cell.
        if (cells == 0 && columns == 0)
            CountCells(1);
        // With 3 columns and 1 cell, 2 more are counted and then added empty. The count comes
        // first, so a row that breaks the limit throws before the filling starts. Cells beyond the
        // number of columns stay as they are.
        if (cells >= columns)
            return;
        CountCells(columns - cells);
        for (; cells < columns; ++cells)
            if (CRepAbstractBuilder* out = Out())
                out->AddCell("", "", -1, -1, -1, -1, "", -1, -1, -1, "", -1);
    };
    try {
        // Repeats its passes as an alternative does, so FET after KURSIV is found in a second
        // pass. A string is none of these attributes, so a pass that starts at one takes nothing
        // and ends the loop.
        for (;;) {
            int firstKind = NextOrEnd(3)->kind;
            PushBack();
            ReadStyle(r, false);
            if (Optional(TK_RRADAVSTAND, 3))
                r.rowSpacing = ReadNumber();
            if (Optional(TK_INGAREJISUMMA, 3))
                r.notInSum = 1;
            if (Optional(TK_DELRUBRIK, 3))
                r.subHeading = 1;
            if (Optional(TK_NYSUMMA, 3))
                r.newSum = 1;
            if (Optional(TK_KOPPLINGSREF, 3))
                ReadString(r.linkReference);
            if (Optional(TK_XBRLTAX, 3))
                ReadString(r.xbrlElement);
            if (Optional(TK_XBRLINSTANT, 3))
                r.xbrlInstant = 1;
            if (Optional(TK_XBRLCREDIT, 3))
                r.xbrlCredit = 1;
            if (Optional(TK_XBRLTECKENVAND, 3))
                r.xbrlSignReversed = 1;
            if (Optional(TK_XBRLINGAENDE, 3))
                r.xbrlOpening = 1;
            if (Optional(TK_XBRLTEXT, 3))
                r.xbrlText = 1;
            if (Optional(TK_XBRLPROCENT, 3))
                r.xbrlPercent = 1;
            if (Optional(TK_XBRLANDELAR, 3))
                r.xbrlShares = 1;
            if (Optional(TK_K2ROWSLOCKED, 3))
                r.k2RowsLocked = 1;
            if (GetToken().kind == firstKind)
                break;
        }
        reportRow();
        // Cells have no keyword of their own: a string that no attribute before it has claimed
        // starts the next cell.
        for (;;) {
            CRepToken* token = NextOrEnd(3);
            if (token->kind != TK_STRING) {
                PushBack();
                break;
            }
            Cell c;
            c.text = token->text;
            bool cellReported = false;
            // The cell is counted before it is added, and also where Out() gives null, so the
            // limit covers dropped parts as well.
            auto reportCell = [&]() {
                cellReported = true;
                CountCells(1);
                ++cells;
                if (CRepAbstractBuilder* out = Out())
                    out->AddCell(c.text, c.font, c.size, c.bold, c.italic, c.underline, c.placement, c.agreesWithNote,
                                 c.agreesWithPrevNote, c.roundingDifference, c.linkRowReference, c.columnType);
            };
            try {
                ReadStyle(c, true);
                if (Optional(TK_STAMAVNOT, 3))
                    c.agreesWithNote = 1;
                if (Optional(TK_FGSTAMAVNOT, 3))
                    c.agreesWithPrevNote = 1;
                if (Optional(TK_CELLAVRUNDDIFF, 3))
                    c.roundingDifference = 1;
                if (Optional(TK_KOPPLINGSRADREF, 3))
                    ReadString(c.linkRowReference);
                // The keyword just taken is still the current token, so its column code can be
                // fetched from there.
                if (Optional(TK_COLUMN_TYPE, 3))
                    c.columnType = GetToken().value;
            } catch (const CRepEndOfToken& end) {
                // The cell goes out here, then the outer handler pads the row. Should the count
                // pass the limit in this place, its error replaces the end of the file, and the
                // parse fails instead of succeeding.
                if (end.code == 3 && !cellReported)
                    reportCell();
                throw;
            }
            reportCell();
        }
    } catch (const CRepEndOfToken& end) {
        // The end can come before or after the row went out; the flag keeps it from being added
        // twice.
        if (end.code == 3) {
            if (!rowReported)
                reportRow();
            pad();
        }
        throw;
    }
    pad();
}

// One pass in a fixed order. A size, bold or italic keyword without its string gives -1, the same
// as an absent one. In the repeated passes of a row a later value replaces an earlier one.
void CRepParser::ReadStyle(Style& style, bool withUnderline)
{
    if (Optional(TK_TYPSNITT, 3))
        ReadString(style.font);
    if (Optional(TK_STORLEK, 3))
        style.size = ReadNumber();
    if (Optional(TK_FET, 3))
        style.bold = ReadYesNo();
    if (Optional(TK_KURSIV, 3))
        style.italic = ReadYesNo();
    if (withUnderline && Optional(TK_UNDERSTRUKEN, 3))
        style.underline = 1;
    if (Optional(TK_TTEXTPLACERING, 3))
        ReadString(style.placement);
}

// Key and value are both required, so a pair cut short is an error, while the end after a complete
// pair carries code 3 and makes Parse succeed.
void CRepParser::ParseFields()
{
    while (Optional(TK_FALTDEF, 3)) {
        CString key = RequireString(IDS_REP_ERR_FIELD_KEY);
        CString value = RequireString(IDS_REP_ERR_FIELD_VALUE);
        m_builder->AddField(key, value);
    }
}
