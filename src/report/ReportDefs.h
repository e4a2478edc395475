#pragma once

// Numbers shared by the reader, the writer and the element tree of the annual-report
// language: string ids of the keyword table and of the display texts, token kinds, column
// types, file types and the limits that every reader of outside files keeps.

#include <cstddef>

// Display texts and reading errors of the string table.
enum : unsigned {
    IDS_REP_ANNUAL_REPORT = 63037,
    IDS_REP_FILETYPE_TEMPLATE = 63038,
    IDS_REP_FILETYPE_DATA = 63039,
    IDS_REP_DATAOUT = 63046,
    IDS_REP_EDITED_DOCUMENT = 63048,
    IDS_REP_MODIFIED_MARK = 63054,
    IDS_REP_SECOND_STATE_MARK = 63055,
    IDS_REP_NOT_SAVED = 63056,
    IDS_REP_NOTE_HEADING = 63058,
    IDS_REP_ALTERNATIVE_N = 63059,
    IDS_REP_HEADING_N = 63060,

    IDS_REP_LEX_FRAME = 63200,
    IDS_REP_LEX_FIRST_CHAR = 63201,
    IDS_REP_LEX_NO_KEYWORD = 63202,
    IDS_REP_LEX_BUFFER = 63203,
    IDS_REP_PARSE_TEXT = 63204,
    IDS_REP_PARSE_VALUE = 63205,
    IDS_REP_PARSE_PLAIN = 63206,
    IDS_REP_UNEXPECTED_END = 63207,
    IDS_REP_ERR_FORMATVERSION = 63208,
    IDS_REP_ERR_VERSION_STRING = 63209,
    IDS_REP_ERR_FILETYPE = 63210,
    IDS_REP_ERR_CUSTOMER = 63211,
    IDS_REP_ERR_CLOSING_NAME = 63212,
    IDS_REP_ERR_COVER_LEAD = 63213,
    IDS_REP_ERR_COVER_GENERAL = 63214,
    IDS_REP_ERR_COMPANY_TWICE = 63215,
    IDS_REP_ERR_COMPANY = 63216,
    IDS_REP_ERR_ORGNR_TWICE = 63217,
    IDS_REP_ERR_ORGNR = 63218,
    IDS_REP_ERR_TITLE_TWICE = 63219,
    IDS_REP_ERR_TITLE = 63220,
    IDS_REP_ERR_CONTENTS = 63221,
    IDS_REP_ERR_CONTENTS_LEFT = 63222,
    IDS_REP_ERR_CONTENTS_RIGHT = 63223,
    IDS_REP_ERR_HEADING_NAME = 63224,
    IDS_REP_ERR_ALT_NAME = 63225,
    IDS_REP_ERR_HELP_TEXT = 63226,
    IDS_REP_ERR_TABLE_LIMIT = 63227,
    IDS_REP_ERR_TEXT_LIMIT = 63228,
    IDS_REP_ERR_COLUMN_TYPE = 63229,
    IDS_REP_ERR_COLUMN_HEADING = 63230,
    IDS_REP_ERR_FIELD_KEY = 63231,
    IDS_REP_ERR_FIELD_VALUE = 63232,
    IDS_REP_ERR_AFTER_FIELDS = 63233,
    IDS_REP_FILE_TOO_LARGE = 63234,
    IDS_REP_TEXT_TOO_LONG = 63235,
    IDS_REP_TOO_MANY_COLUMNS = 63236,
    IDS_REP_TOO_MANY_ELEMENTS = 63237,
    IDS_REP_FILE_UNREADABLE = 63238,
};

// Column-type codes (the string ids that name them).
enum : int {
    REPCOL_TEXT = 63040,
    REPCOL_TAL = 63041,
    REPCOL_TALSUMMA = 63042,
    REPCOL_BELOPP = 63043,
    REPCOL_BELOPPSUMMA = 63044,
    REPCOL_TAL0 = 63079,
    REPCOL_TAL1 = 63080,
    REPCOL_TAL2 = 63081,
    REPCOL_TALTEXT = 63099,
    REPCOL_NOTREF = 63101,
};

// File types of SetFileType.
enum : int {
    REPFILE_TEMPLATE = 63038,
    REPFILE_DATA = 63039,
};

// Token kinds of the lexer.
enum RepTokenKind : int {
    TK_NONE = -1,
    TK_FORMATVERSION = 1,
    TK_MALLFIL = 2,
    TK_DATAFIL = 3,
    TK_SIDRUBRIK = 4,
    TK_SIDFOT = 5,
    TK_NOTDEF = 6,
    TK_FF = 7,
    TK_ALT = 8,
    TK_ALT_EDITED = 9,
    TK_BRODTEXT = 10,
    TK_HJALPTEXT = 11,
    TK_TABELL = 12,
    TK_KOLUMN = 13,
    TK_RAD = 14,
    TK_FALTDEF = 15,
    TK_ALLMTEXT = 16,
    TK_FORETAGSTEXT = 17,
    TK_FORSIDA = 18,
    TK_INHTEXT = 19,
    TK_ORGNRTEXT = 20,
    TK_TITELTEXT = 21,
    TK_COLUMN_TYPE = 22,
    TK_HEADING = 23,
    TK_TEXT_BLOCK = 24,
    TK_STRING = 25,
    TK_DEFAULT = 26,
    TK_INGENLINJE = 27,
    TK_TYPSNITT = 28,
    TK_STORLEK = 29,
    TK_FET = 30,
    TK_KURSIV = 31,
    TK_UNDERSTRUKEN = 32,
    TK_TTEXTPLACERING = 33,
    TK_RRADAVSTAND = 34,
    TK_INGAREJISUMMA = 35,
    TK_DELRUBRIK = 36,
    TK_STAMAVNOT = 37,
    TK_FGSTAMAVNOT = 38,
    TK_KKOLUMNBREDD = 39,
    TK_INAKTIV = 40,
    TK_VISASIDHUVUD = 41,
    TK_VISASIDNUM = 42,
    TK_PABORJASIDNUM = 43,
    TK_NYSUMMA = 44,
    TK_CELLAVRUNDDIFF = 45,
    TK_KOPPLINGSRADREF = 46,
    TK_SKRIVUTHEADER = 47,
    TK_ARINFO = 48,
    TK_DOCID = 49,
    TK_KOPPLINGSREF = 50,
    TK_KOPPLINGALTIX = 51,
    TK_KOPPLINGRADNIVA = 52,
    TK_STATUS = 53,
    TK_XBRLALT = 54,
    TK_XBRLTAX = 55,
    TK_XBRLNOEXPORT = 56,
    TK_XBRLTUPLE = 57,
    TK_XBRLINSTANT = 58,
    TK_XBRLCREDIT = 59,
    TK_VERSIONALT = 60,
    TK_XBRLTEXT = 61,
    TK_XBRLPROCENT = 62,
    TK_XBRLANDELAR = 63,
    TK_XBRLTECKENVAND = 64,
    TK_XBRLINGAENDE = 65,
    TK_K2BOKSLUT = 66,
    TK_K2ALT = 67,
    TK_K2NODEFAULT = 68,
    TK_K2DEFAULT = 69,
    TK_K2OBLIG = 70,
    TK_K2LOCKED = 71,
    TK_K2ROWSLOCKED = 72,
    TK_K2RUB = 73,
    TK_K2ONLY = 74,
    TK_XBRLKOLUMNELEMENTNAME = 75,
    TK_XBRLPERIOD = 76,
    TK_K3BOKSLUT = 77,
    TK_K1BOKSLUT = 78,
    TK_K3ALT = 79,
};

// Limits of the reader: files come from other closings and other programs.
inline constexpr unsigned long long kMaxReportFileBytes = 64ull * 1024 * 1024;
inline constexpr size_t kMaxReportTextBytes = 1024 * 1024;
inline constexpr int kMaxReportColumns = 100;
inline constexpr long kMaxReportCells = 1000000;
inline constexpr long kMaxReportElements = 100000;
// The formula evaluator's nesting of parentheses.
inline constexpr int kMaxFormulaDepth = 100;
// The heading levels of the language.
inline constexpr int kMaxHeadingLevel = 5;
