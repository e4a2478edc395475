/*
 * Prints one line per account of the chart, in a wide or a narrow column layout, and holds the
 * helpers that other chart printouts inherit. Print combines each account's stored balances with
 * the totals of the voucher store and of the closing transactions, and ends with the result total
 * when there is one. BeginPrintout has to run before the first SeparateClass, because it resets
 * the state that decides where empty lines go.
 */
#include "print/KontoPr.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "values/StrFormat.h"

// ---- CAccountPrintout --------------------------------------------------------------------------------

bool CAccountPrintout::PrintPageFooter(int, int) { return true; }

void CAccountPrintout::SetTableFont(int percent, bool bold)
{
    SetFont(GetPrintoutFonts().tableFace, FF_SWISS, PrintoutFontSize(percent), bold);
}

void CAccountPrintout::BeginPrintout(int percent)
{
    // Reset for each print; otherwise a second print of the same object would compare its first
    // account with the last class of the print before.
    m_class = -1;
    m_first = true;
    EndSection();
    KeepLines(100);
    SetTableFont(percent);
}

CString CAccountPrintout::Amount(const CNum& value)
{
    // Tested before the conversion, so that a value that was never filled in leaves its column
    // blank instead of going through the number format.
    if (value.IsEmpty())
        return CString();
    return CNum2(value).FormatText(NUMFMT_GROUPED);
}

void CAccountPrintout::SeparateClass(int accountClass)
{
    // The flag is cleared before the early return, so it marks only the very first account. A
    // chart starting at 1010 gets no empty line there, but one at 2010 and one at 3000; 4000
    // changes the class without a line. A chart starting at 2010 begins with an empty line.
    bool first = m_first;
    m_first = false;
    if (accountClass == m_class)
        return;
    m_class = accountClass;
    if (accountClass == 2 || accountClass == 3 || accountClass == 9 || (accountClass == 1 && !first))
    {
        NewLine(100);
        KeepLines(6);
    }
}

CString CAccountPrintout::AccountText(int number, const char* name, int x1, int x2)
{
    CString text, fitted;
    // A null name is replaced, since %s must not be given a null pointer.
    text.Format("%d %s", number, name ? name : "");
    return FitText(fitted, text, x1, x2, 0);
}

// ---- CKontoPr ------------------------------------------------------------------------------------------

bool CKontoPr::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, "Kontosammanställning", pageInSection);
    NewLine(100);
    SetTableFont(90);
    PrintTextAt(0, "Konto");
    // Print repeats these right edges in its own two branches; heading and lines only stay aligned
    // when both are changed together.
    if (m_transactionColumns)
    {
        PrintRight(33, "Ing saldo");
        PrintRight(42, "Debet");
        PrintRight(51, "Kredit");
        PrintRight(60, "Saldo f. boksl.tr.");
        PrintRight(69, "Debet");
        PrintRight(78, "Kredit");
        PrintRight(87, "Utg saldo");
        PrintRight(96, "Utg saldo fg");
    }
    else
    {
        PrintRight(66, "Ing saldo");
        PrintRight(76, "Saldo f. boksl.tr.");
        PrintRight(86, "Utg saldo");
        PrintRight(96, "Utg saldo fg");
    }
    PrintRight(100, "Klar");
    NewLine(100);
    HLine(0, 100, 0, RGB(0, 0, 0));
    NewLine(50);
    return true;
}

int CKontoPr::Print(int)
{
    SetOrientation(2);
    BeginPrintout(90);
    CKontoHanterare& chart = GetKontoHanterare();
    CTransHanterare& vouchers = GetVoucherStore();
    CTransHanterare& closing = GetClosingTransStore();
    bool hasVouchers = vouchers.GetCount() > 0;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        const CNum2& book = account->m_BookBalance;
        CNum2 voucherDebit, voucherCredit, closingDebit, closingCredit;
        vouchers.GetAccountTotals(account->m_Number, voucherDebit, voucherCredit);
        closing.GetAccountTotals(account->m_Number, closingDebit, closingCredit);
        CNum2 balance = account->GetClosingBalance();
        const CNum2& previous = account->m_PrevYearBalance;
        const char* ready = account->m_ReadyMark == 1 ? "Klar" : account->m_ReadyMark == 2 ? "Ändrad" : "";

        CNum2 opening;
        opening.SetEmpty();
        // Computes book minus debit plus credit, the last step by subtracting the negated credit:
        // 500, 300 and 100 give 300. Without any vouchers, or when all three values are empty, the
        // opening balance stays empty and its column blank.
        if (hasVouchers && !(book.IsEmpty() && voucherDebit.IsEmpty() && voucherCredit.IsEmpty()))
            opening = CNum2::Minus(CNum2::Minus(book, voucherDebit), CNum2::Negated(voucherCredit));

        // A closing balance that is zero or an error does not hide an account with an amount last
        // year: 0 now and 1200 then is still printed. The test comes before SeparateClass, so a
        // skipped account neither causes an empty line nor uses up the first-account flag.
        if (m_onlyWithBalance && (balance.IsError() || balance == CNum2()) && !(previous != CNum2()))
            continue;
        SeparateClass(account->m_Number / 1000);

        // The text ends well before the first amount column, whose right edge is 33 in the wide
        // layout and 66 in the narrow one.
        PrintTextAt(0, AccountText(account->m_Number, account->m_Name, 0, m_transactionColumns ? 24 : 33));
        if (m_transactionColumns)
        {
            PrintRight(33, Amount(opening));
            PrintRight(42, Amount(voucherDebit));
            PrintRight(51, Amount(voucherCredit));
            PrintRight(60, Amount(book));
            PrintRight(69, Amount(closingDebit));
            PrintRight(78, Amount(closingCredit));
            PrintRight(87, Amount(balance));
            PrintRight(96, Amount(previous));
        }
        else
        {
            PrintRight(66, Amount(opening));
            PrintRight(76, Amount(book));
            PrintRight(86, Amount(balance));
            PrintRight(96, Amount(previous));
        }
        PrintRight(100, ready);
        NewLine(100);
    }

    CNum total = chart.GetResultTotal();
    // A total that is an error or zero gets no line at all.
    if (!total.IsError() && total != CNum())
    {
        NewLine(100);
        SetTableFont(90);
        PrintTextAt(0, StrFormatRes(61149, CNum2(total).FormatText(NUMFMT_GROUPED)));
    }
    PageBreak();
    return 1;
}

void AddAccountSummaryToJob(CPrintHandler& job, int mode, int second)
{
    // One object is both header item and body, so the headings follow the same column choice as
    // the lines.
    auto* summary = new CKontoPr(mode == 1, second == 1);
    job.AddWithHeader(summary, 0);
    job.AddPrintData(summary, 0);
}
