/*
 * Prints a list of vouchers with their rows, amounts and comments, under a page heading and a
 * sign-off footer. Print and PrintWithSettings share one path: the settings choose through
 * IsSelected which transactions of the closing store are printed, and each chosen one gets a
 * heading line, its rows and its comment. ClosingUsesDimension decides about the four optional
 * columns in both the page heading and the rows, which keeps the two in step. Two helpers made
 * once per printout hold the text of zero and the account names already looked up.
 */
#include "print/VerifikationsLista.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "print/LinePrint.h"
#include "print/PageHeader.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

// Amounts are always printed, an unset one as zero. A row leaves one of its two sides unset,
// so the zero is formatted once a printout.
class CAmountText
{
public:
    CAmountText()
    {
        CNum2 zero;
        zero.SetScaled(0, false, 2);
        m_zero = zero.FormatText(NUMFMT_GROUPED);
    }
    CString operator()(const CNum2& value) const
    {
        return value.IsEmpty() ? m_zero : value.FormatText(NUMFMT_GROUPED);
    }

private:
    CString m_zero;
};

// The names of the accounts the rows book on, each looked up once a printout: a long list of
// vouchers names the same accounts over and over.
class CAccountNames
{
public:
    explicit CAccountNames(CKontoHanterare& chart) : m_chart(chart) {}
    CString operator()(int number)
    {
        // Numbers outside 0 to 99999 have no place in the vectors and are looked up in the chart
        // each time.
        if (number < 0 || number >= kKept)
            return m_chart.GetAccountName(number);
        if (m_known.empty())
        {
            m_known.resize(kKept);
            m_names.resize(kKept);
        }
        const auto at = static_cast<size_t>(number);
        // The flag is kept apart from the name so that an account whose name is empty is also
        // looked up just once.
        if (!m_known[at])
        {
            m_names[at] = m_chart.GetAccountName(number);
            m_known[at] = true;
        }
        return m_names[at];
    }

private:
    static constexpr int kKept = 100000;  // account numbers below this are kept
    CKontoHanterare& m_chart;
    std::vector<bool> m_known;
    std::vector<CString> m_names;
};

// The texts made for a row go to the line printer as they are: the page keeps them with no
// copy of its own.
void TextAt(CLinePrint* lines, int x, CString&& text)
{
    if (lines)
        lines->PrintTextAt(x, std::move(text), 0);
}

void RightAt(CLinePrint* lines, int x, CString&& text)
{
    if (lines)
        lines->PrintRight(x, std::move(text), 0);
}

// The range applies only when both bounds are set and includes both: 10 to 20 takes 10 and 20 but
// not 21, and with one bound unset any number passes.
bool InRange(int number, const CInt& first, const CInt& last)
{
    if (first.IsEmpty())
        return true;
    if (last.IsEmpty())
        return true;
    return first.GetValue() <= number && number <= last.GetValue();
}

}  // namespace

// Unset bounds let any number pass in InRange, so fresh settings do not limit the voucher numbers.
CVerListPrintInfoStruct::CVerListPrintInfoStruct()
{
    m_first1.SetEmpty();
    m_last1.SetEmpty();
    m_first2.SetEmpty();
    m_last2.SetEmpty();
}

// The basic-data page keeps its four "Använder ..." check boxes in the first company options.
bool ClosingUsesDimension(int dimension)
{
    // The check comes before the cast, which would turn a negative dimension into a huge index.
    if (dimension < 0 || dimension > 3)
        return false;
    return GetBokfData().m_CompanyOption[static_cast<size_t>(dimension)].GetValue() != 0;
}

// Unstored and empty transactions are left out whatever the selection. 1 takes those in state
// TRANSSTATE_BOKFORES_EJ within the first pair of bounds, 2 takes the others within the second
// pair, and other values take both kinds without looking at the number.
bool CVerifikationsLista::IsSelected(const CTrans& trans, const CVerListPrintInfoStruct& options)
{
    if (!trans.m_Stored || trans.IsEmpty())
        return false;
    bool notBooked = trans.m_State.GetValue() == TRANSSTATE_BOKFORES_EJ;
    int number = trans.m_Number.GetValue();
    switch (options.m_selection)
    {
    case 1:
        return notBooked && InRange(number, options.m_first1, options.m_last1);
    case 2:
        return !notBooked && InRange(number, options.m_first2, options.m_last2);
    default:
        return true;
    }
}

bool CVerifikationsLista::PrintPageHeading(int, int pageInSection)
{
    const CBokfData& data = GetBokfData();
    BuildPageHeader(data, false, false, this, "Bokföringsorder", pageInSection);
    NewLine(100);
    PrintTextAt(0, "Verifikationsdatum: " + data.m_FiscalYearEnd.FormatDate(2, '-'), 1);
    NewLine(50);
    PrintTextAt(0, "Vernr");
    PrintTextAt(10, "Datum/Konto");
    PrintTextAt(24, "Text");
    // Columns 54 to 75 are used again for the rows in PrintWithSettings; a moved heading needs its
    // row column moved too.
    if (ClosingUsesDimension(VERDIM_RESULT_UNITS))
        PrintTextAt(54, "Re");
    if (ClosingUsesDimension(VERDIM_EMPLOYEES))
        PrintTextAt(60, "Medarb.");
    if (ClosingUsesDimension(VERDIM_PROJECTS))
        PrintTextAt(67, "Projekt");
    if (ClosingUsesDimension(VERDIM_SUB_ACCOUNTS))
        PrintTextAt(75, "Sub");
    PrintRight(89, "Debet");
    PrintRight(100, "Kredit");
    NewLine(100);
    return true;
}

bool CVerifikationsLista::PrintPageFooter(int, int)
{
    PrintTextAt(50, "Attest");
    PrintTextAt(75, "Datum");
    return true;
}

int CVerifikationsLista::Print(int)
{
    CVerListPrintInfoStruct defaults;
    return PrintWithSettings(&defaults);
}

// Null settings or settings of another type fail the cast, and 0 is answered before anything is
// printed.
int CVerifikationsLista::PrintWithSettings(CPrintInfoStruct* settings)
{
    const auto* options = dynamic_cast<const CVerListPrintInfoStruct*>(settings);
    if (!options)
        return 0;
    EndSection();
    KeepLines(100);
    CString face = GetPrintoutFonts().tableFace;
    int size = PrintoutFontSize(100);
    SetFont(face, FF_SWISS, size);

    bool results = ClosingUsesDimension(VERDIM_RESULT_UNITS);
    bool employees = ClosingUsesDimension(VERDIM_EMPLOYEES);
    bool projects = ClosingUsesDimension(VERDIM_PROJECTS);
    bool subAccounts = ClosingUsesDimension(VERDIM_SUB_ACCOUNTS);
    const CAmountText Amount;
    CTransHanterare& store = GetClosingTransStore();
    CAccountNames accountName(GetKontoHanterare());
    CLinePrint* const lines = GetLinePrint();
    for (int position = 0; position < store.GetCount(); ++position)
    {
        const CTrans* trans = store.GetTransaction(position);
        if (!trans || !IsSelected(*trans, *options))
            continue;
        KeepLines(options->m_newPage ? 100 : 6);
        HLine(0, 100);
        NewLine(100);
        TextAt(lines, 0, FormatTransactionId(*trans));
        TextAt(lines, 10, trans->m_Date.FormatDate(2, '-'));
        // This text belongs to the transaction and is passed by pointer; only temporaries made for
        // the printout are moved through TextAt.
        PrintTextAt(24, trans->m_Text.GetString());
        NewLine(100);
        for (int r = 0; r < trans->GetRowCount(); ++r)
        {
            const CTransRad* row = trans->GetRow(r);
            // to_chars writes no terminator, so the length comes from its end pointer; a 32-bit
            // number needs at most 11 of the 16 characters.
            char number[16];
            const auto written = std::to_chars(number, number + sizeof number, row->m_Account.GetValue());
            TextAt(lines, 10, CString(number, static_cast<int>(written.ptr - number)));
            TextAt(lines, 20, accountName(row->m_Account.GetValue()));
            if (results)
                PrintTextAt(54, row->GetResultUnit().GetString());
            if (employees)
                PrintTextAt(60, row->GetEmployee().GetString());
            if (projects)
                PrintTextAt(67, row->GetProject().GetString());
            if (subAccounts)
                PrintTextAt(75, row->GetSubAccount().GetString());
            RightAt(lines, 89, Amount(row->m_Debit));
            RightAt(lines, 100, Amount(row->m_Credit));
            if (!row->m_RowText.IsEmpty())
            {
                NewLine(100);
                // The row text gets a line and a font style of its own; the second SetFont
                // restores the normal one for the rows that follow.
                SetFont(face, FF_SWISS, size, false, true);
                PrintTextAt(17, row->m_RowText.GetString());
                SetFont(face, FF_SWISS, size);
            }
            NewLine(100);
        }
        if (!trans->m_Comment.IsEmpty())
        {
            NewLine(100);
            MultiLineText(trans->m_Comment.GetString(), face, size, 0, 100);
        }
        NewLine(100);
    }
    PageBreak();
    return 1;
}
