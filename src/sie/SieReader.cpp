// Reading one SIE file (types 1 to 4) into the importer: accounts, balances, budget,
// dimensions, objects and vouchers. Nothing of the open closing changes here.

#include "sie/ImportSieKonto.h"

#include "data/BokfData.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr unsigned kCannotReadFile = 61538;
constexpr unsigned kAccountTooLong = 28100;
constexpr unsigned kChartQuestion = 28101;
constexpr unsigned kChartButtons = 28102;
constexpr unsigned kEmptyAndASeries = 28103;
constexpr unsigned kUnbookedSeriesInFile = 28104;
constexpr unsigned kWarningHead = 28105;
constexpr unsigned kNotImportedHeading = 28106;
constexpr unsigned kTwiceHeading = 28107;
constexpr unsigned kNoNameHeading = 28108;
constexpr unsigned kDifferingHeading = 28109;
constexpr unsigned kUnreadableHeading = 28110;
constexpr unsigned kWarningTail = 28111;

constexpr const char* kKeywords =
    "KONTO\tSRU\tUB\tRES\tIB\tFORMAT\tKPTYP\tRAR\tPBUDGET\tPSALDO\tSIETYP\tPROGRAM\tVER\tDIM\tUNDERDIM\tOBJEKT\tORGNR";
enum : int {
    KW_KONTO,
    KW_SRU,
    KW_UB,
    KW_RES,
    KW_IB,
    KW_FORMAT,
    KW_KPTYP,
    KW_RAR,
    KW_PBUDGET,
    KW_PSALDO,
    KW_SIETYP,
    KW_PROGRAM,
    KW_VER,
    KW_DIM,
    KW_UNDERDIM,
    KW_OBJEKT,
    KW_ORGNR,
};

constexpr const char* kRowKeywords = "TRANS\tBTRANS\tRTRANS";
enum : int {
    ROW_TRANS,
    ROW_BTRANS,
    ROW_RTRANS,
};
constexpr int kLineOpen = -2;
constexpr int kLineClose = -3;

// A quoted value as the writer quotes it: a backslash before each inner double quote.
CString UnquoteValue(const CString& value)
{
    if (value.Find('\\') < 0)
        return value;
    std::string out;
    const char* s = value.GetString();
    const int length = value.GetLength();
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        if (s[i] == '\\' && i + 1 < length && s[i + 1] == '"')
            continue;
        out.push_back(s[i]);
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

CString TextField(const CString& line, int n) { return UnquoteValue(CSieFile::GetField(line, n)); }

int NumberField(const CString& line, int n) { return CSieFile::GetLongField(line, n).GetValue(); }

// An amount of the file: "." as decimal point and no grouping, so "12,50" is in error.
CNum2 AmountOf(const CString& text)
{
    CNum2 amount;
    amount.ParseText(text, '.', NUMCHAR_NONE);
    return amount;
}

CNum2 AmountField(const CString& line, int n) { return AmountOf(CSieFile::GetField(line, n)); }

// Year and month of a date, "yyyymm"; the empty text for a date that is not valid.
CString PeriodOf(const CPDate& date)
{
    if (!date.HoldsValue())
        return CString();
    return date.FormatDate(2, 0).Left(6);
}

// A bound text of the caller, or the closing's own date when it is empty.
CString BoundPeriod(const char* text, const CPDate& closingDate)
{
    if (!text || !*text)
        return PeriodOf(closingDate);
    CPDate date;
    if (!date.ParseText(text))
        return CString();
    return PeriodOf(date);
}

// Periods compare as texts.
bool InRange(const CString& period, const CString& start, const CString& end)
{
    return !(period.view() < start.view()) && !(period.view() > end.view());
}

// The chart type a KPTYP name stands for; 0 for a name that says nothing.
int ChartTypeOfName(CString name)
{
    name.Trim();
    name.MakeUpper();
    const std::string_view n = name.view();
    auto yearAfter = [&](std::string_view prefix, int first, int last) {
        if (n.size() != prefix.size() + 4 || n.substr(0, prefix.size()) != prefix)
            return false;
        int year = 0;
        for (char c : n.substr(prefix.size())) {
            if (c < '0' || c > '9')
                return false;
            year = year * 10 + (c - '0');
        }
        return year >= first && year <= last;
    };
    if (n == "EUBAS97" || n == "EUBAS99" || n == "BAS2000" || yearAfter("EUBAS", 2003, 2013) ||
        yearAfter("BAS", 2003, 2013))
        return 2;
    if (n == "BAS95" || n == "BAS96")
        return 1;
    if (yearAfter("NE", 2007, 2013))
        return 3;
    return 0;
}

// The PSALDO object list that still counts as the whole account: empty, or the two letters
// ä and å, as written in ANSI or as they come out of the PC8 conversion of those two bytes.
bool IsWholeAccountObjectList(CString objects)
{
    objects.TrimLeft();
    if (objects.IsEmpty() || objects == "\xE4\xE5")
        return true;
    static const CString converted = Pc8ToAnsi(std::string_view("\xE4\xE5", 2));
    return objects == converted;
}

// The file layer's failure flag for a line over its bound, where the layer has one.
template <class File>
bool ReadingFailed(const File& file)
{
    if constexpr (requires { file.Failed(); })
        return file.Failed();
    else
        return false;
}

// True when a voucher of the series (case ignored) has a number of 0 or more.
bool StoreHoldsSeries(const CTransHanterare& store, const char* series)
{
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* trans = store.GetTransactionAt(i);
        if (trans->m_Number.GetValue() >= 0 && CompareNoCaseSv(trans->m_Series, series) == 0)
            return true;
    }
    return false;
}

void AddOnce(CString& list, std::set<int>& seen, int number)
{
    if (seen.insert(number).second)
        AddAccountToList(list, number);
}

} // namespace

bool CImportSIEKonto::AddAccount(CImpKonto* account, CString& notImported)
{
    std::unique_ptr<CImpKonto> owned(account);
    if (!owned)
        return false;
    const int number = owned->m_Number;
    if (number >= 0 && number <= kSieMaxAccountNumber) {
        if (InsertAccount(owned.release()))
            return true;
    } else {
        const bool listed = &notImported == &m_NotImported ? m_NotImportedSeen.count(number) != 0
                                                             : AccountListHolds(notImported, number);
        // A negative number is refused as well, but the warning speaks of long numbers only.
        if (!listed && number > kSieMaxAccountNumber)
            WarningBox(StrFormatRes(kAccountTooLong, number));
    }
    if (&notImported == &m_NotImported)
        AddOnce(notImported, m_NotImportedSeen, number);
    else
        AddAccountToList(notImported, number);
    return false;
}

CImpKonto* CImportSIEKonto::AccountForRecord(int number)
{
    if (CImpKonto* held = FindAccount(number))
        return held;
    auto* account = new CImpKonto;
    account->m_Number = number;
    if (!AddAccount(account, m_NotImported))
        return nullptr;
    return FindAccount(number);
}

bool CImportSIEKonto::ReadSieFile(const char* path, int* chartType, const char* yearStart, const char* yearEnd,
                                  const char* prevYearStart, const char* prevYearEnd, const char* /*reserved*/,
                                  CString* fiscalYearText)
{
    m_FiscalYearText.Empty();
    m_OrgNo = CPOrgNo();
    m_NotImported.Empty();
    m_Twice.Empty();
    m_NoName.Empty();
    m_Differing.Empty();
    m_Unreadable.Empty();
    m_NotImportedSeen.clear();
    m_TwiceSeen.clear();
    m_DifferingSeen.clear();

    const CBokfData& closing = GetBokfData();
    const CString currentStart = BoundPeriod(yearStart, closing.m_FiscalYearStart);
    const CString currentEnd = BoundPeriod(yearEnd, closing.m_PeriodEnd);
    const CString previousStart = BoundPeriod(prevYearStart, closing.m_PrevYearStart);
    const CString previousEnd = BoundPeriod(prevYearEnd, closing.m_PrevPeriodEnd);

    const CString shownPath = path ? path : "";
    auto cannotRead = [&] {
        PMessageBoxWarning(StrFormatRes(kCannotReadFile, shownPath), "OK", 1, -1);
        return false;
    };

    CSieFile file(false);
    if (!path || !file.OpenRead(path))
        return cannotRead();

    CTransHanterare& store = *m_Vouchers;
    CString line;
    while (file.ReadLine(line)) {
        const int keyword = CSieFile::KeywordIndex(line, kKeywords);
        switch (keyword) {
        case KW_KONTO: {
            const int number = NumberField(line, 1);
            if (CImpKonto* held = FindAccount(number)) {
                if (!held->m_Name.IsEmpty())
                    AddOnce(m_Twice, m_TwiceSeen, number);
                else
                    held->m_Name = TextField(line, 2).TrimRight();
                break;
            }
            auto* account = new CImpKonto;
            account->m_Number = number;
            account->m_Name = TextField(line, 2).TrimRight();
            AddAccount(account, m_NotImported);
            break;
        }
        case KW_SRU:
            if (CImpKonto* account = AccountForRecord(NumberField(line, 1)))
                account->m_FieldCode1 = NumberField(line, 2);
            break;
        case KW_UB:
        case KW_RES: {
            const int year = NumberField(line, 1);
            CImpKonto* account = AccountForRecord(NumberField(line, 2));
            if (!account)
                break;
            const CNum2 amount = AmountField(line, 3);
            if (year == 0) {
                account->m_ClosingBalance = amount;
            } else if (year == -1) {
                if (account->m_HasPrevYearBalance && account->m_PrevYearBalance != amount) {
                    AddOnce(m_Differing, m_DifferingSeen, account->m_Number);
                } else {
                    account->m_PrevYearBalance = amount;
                    account->m_HasPrevYearBalance = true;
                }
            }
            break;
        }
        case KW_IB: {
            const int year = NumberField(line, 1);
            if (year != 0 && year != -1)
                break;
            CImpKonto* account = AccountForRecord(NumberField(line, 2));
            if (!account)
                break;
            const CNum2 amount = AmountField(line, 3);
            if (year == -1) {
                account->m_PrevPeriodBalance += amount;
                m_PrevPeriodsSeen = true;
            } else if (account->m_HasPrevYearBalance && account->m_PrevYearBalance != amount) {
                AddOnce(m_Differing, m_DifferingSeen, account->m_Number);
            } else {
                account->m_PrevYearBalance = amount;
                account->m_PeriodBalance += amount;
                account->m_HasPrevYearBalance = true;
            }
            break;
        }
        case KW_KPTYP:
            if (chartType) {
                const int type = ChartTypeOfName(CSieFile::GetField(line, 1));
                if (type != 0)
                    *chartType = type;
            }
            break;
        case KW_RAR:
            if (NumberField(line, 1) == 0) {
                m_FiscalYearText = CSieFile::GetField(line, 2) + "-" + CSieFile::GetField(line, 3);
                if (fiscalYearText)
                    *fiscalYearText = m_FiscalYearText;
            }
            break;
        case KW_PBUDGET: {
            if (NumberField(line, 1) != 0 || !CSieFile::GetField(line, 4).TrimLeft().IsEmpty())
                break;
            if (!InRange(CSieFile::GetField(line, 2), currentStart, currentEnd))
                break;
            if (CImpKonto* account = AccountForRecord(NumberField(line, 3)))
                account->m_Budget += AmountField(line, 5);
            break;
        }
        case KW_PSALDO: {
            const int year = NumberField(line, 1);
            const CString period = CSieFile::GetField(line, 2);
            const bool taken = (year == 0 && InRange(period, currentStart, currentEnd)) ||
                               (year == -1 && InRange(period, previousStart, previousEnd));
            if (!taken || !IsWholeAccountObjectList(CSieFile::GetField(line, 4)))
                break;
            CImpKonto* account = AccountForRecord(NumberField(line, 3));
            if (!account)
                break;
            if (year == 0) {
                account->m_PeriodBalance += AmountField(line, 5);
            } else {
                account->m_PrevPeriodBalance += AmountField(line, 5);
                m_PrevPeriodsSeen = true;
            }
            break;
        }
        case KW_SIETYP:
            m_SieType = NumberField(line, 1);
            m_PeriodMode = m_SieType == 2 || m_SieType == 3;
            break;
        case KW_VER: {
            // An empty series is kept: the SIE 4 rule below names it "A" or refuses the file.
            CString series = CSieFile::GetField(line, 1);
            series.Trim();
            series.MakeUpper();
            CInt number;
            number.SetFromText(CSieFile::GetField(line, 2));
            if (number.GetState() != INT_STATE_VALUE)
                break; // its block is passed over line by line
            CPDate date;
            date.ParseText(CSieFile::GetField(line, 3));
            CString period;
            if (date.HoldsValue())
                period = StrFormat(date.GetMonth() < 10 ? "%d0%d" : "%d%d", date.GetYear(), date.GetMonth());
            if (!date.HoldsValue() || !InRange(period, currentStart, currentEnd)) {
                // Outside the year up to the balance-sheet date: the block goes with its rows.
                CString dropped;
                while (file.ReadLine(dropped))
                    if (CSieFile::KeywordIndex(dropped, kRowKeywords) == kLineClose)
                        break;
                break;
            }
            CTrans* voucher = store.AppendTransaction();
            voucher->m_Series = series;
            voucher->m_Number = number;
            voucher->m_Date = date;
            voucher->m_Text = TextField(line, 4);
            CPDate registered;
            registered.ParseText(CSieFile::GetField(line, 5));
            voucher->m_SavedDate = registered;
            voucher->m_Signature = TextField(line, 6);
            bool afterAdded = false;
            CString rowLine;
            while (file.ReadLine(rowLine)) {
                const int kind = CSieFile::KeywordIndex(rowLine, kRowKeywords);
                if (kind == kLineClose)
                    break;
                const bool dropCopy = kind == ROW_TRANS && afterAdded;
                afterAdded = kind == ROW_RTRANS;
                if (kind < 0 || dropCopy)
                    continue;
                CTransRad* row = voucher->AddRow();
                row->m_RowKind = kind == ROW_BTRANS ? ROWKIND_REMOVED : kind == ROW_RTRANS ? ROWKIND_ADDED : ROWKIND_ORDINARY;
                row->m_Account.SetFromText(CSieFile::GetField(rowLine, 1));
                row->m_ObjectList = CSieFile::GetField(rowLine, 2);
                const CNum2 amount = AmountField(rowLine, 3);
                if (amount.GetState() == NUM_VALUE && amount.GetScaled() < 0)
                    row->m_Credit = CNum2::Negated(amount);
                else
                    row->m_Debit = amount;
                CPDate rowDate;
                rowDate.ParseText(CSieFile::GetField(rowLine, 4));
                row->m_RowDate = rowDate;
                row->m_RowText = TextField(rowLine, 5);
                CNum6 quantity;
                quantity.ParseText(CSieFile::GetField(rowLine, 6), '.', NUMCHAR_NONE);
                row->m_Quantity = quantity;
                row->m_RowSignature = TextField(rowLine, 7);
            }
            break;
        }
        case KW_DIM: {
            const CLong dimension = CSieFile::GetLongField(line, 1);
            if (dimension.GetState() == INT_STATE_VALUE)
                store.AddDimension(dimension.GetValue(), -1, line);
            break;
        }
        case KW_UNDERDIM: {
            const CLong dimension = CSieFile::GetLongField(line, 1);
            const CLong parent = CSieFile::GetLongField(line, 3);
            if (dimension.GetState() == INT_STATE_VALUE && parent.GetState() == INT_STATE_VALUE)
                store.AddDimension(parent.GetValue(), dimension.GetValue(), line);
            break;
        }
        case KW_OBJEKT: {
            const CLong dimension = CSieFile::GetLongField(line, 1);
            if (dimension.GetState() == INT_STATE_VALUE)
                store.AddObject(dimension.GetValue(), TextField(line, 2), TextField(line, 3));
            break;
        }
        case KW_ORGNR:
            m_OrgNo.ParseText(CSieFile::GetField(line, 1), true);
            break;
        default:
            break; // FORMAT, PROGRAM and every other line
        }
    }
    if (ReadingFailed(file))
        return cannotRead();

    if (chartType && *chartType == 0) {
        const int button = PMessageBoxQuestion(LoadResString(kChartQuestion), LoadResString(kChartButtons), 2, -1);
        if (button >= 1 && button <= 3)
            *chartType = button;
    }

    for (const auto& account : m_Accounts) {
        if (account->m_Name.IsEmpty())
            AddAccountToList(m_NoName, account->m_Number);
        if (account->m_ClosingBalance.IsError() || account->m_PrevYearBalance.IsError() ||
            account->m_PeriodBalance.IsError() || account->m_PrevPeriodBalance.IsError() ||
            account->m_Budget.IsError())
            AddAccountToList(m_Unreadable, account->m_Number);
    }

    // The vouchers came as one batch: one sort for all of them.
    store.SortIndex(false);
    if (m_SieType == 4 && StoreHoldsSeries(store, "")) {
        if (StoreHoldsSeries(store, "A")) {
            WarningBox(LoadResString(kEmptyAndASeries));
            return false;
        }
        for (int position = 0; position < store.GetCount(); ++position) {
            CTrans* trans = store.GetTransaction(position);
            if (trans->m_Series.IsEmpty())
                trans->m_Series = "A";
        }
        store.SortIndex(false);
    }
    if (m_SieType == 4 && !closing.m_UnbookedSeries.IsEmpty() && StoreHoldsSeries(store, closing.m_UnbookedSeries)) {
        WarningBox(StrFormatRes(kUnbookedSeriesInFile, closing.m_UnbookedSeries));
        return false;
    }

    const std::pair<const CString*, unsigned> lists[] = {
        {&m_NotImported, kNotImportedHeading}, {&m_Twice, kTwiceHeading},         {&m_NoName, kNoNameHeading},
        {&m_Differing, kDifferingHeading},     {&m_Unreadable, kUnreadableHeading},
    };
    CString warning;
    for (const auto& [list, heading] : lists) {
        if (list->IsEmpty())
            continue;
        warning += LoadResString(heading);
        warning += AccountListText(*list);
        warning += "\n\n";
    }
    if (!warning.IsEmpty())
        PMessageBoxWarning(LoadResString(kWarningHead) + warning + LoadResString(kWarningTail), "OK", 1, -1);
    return true;
}
