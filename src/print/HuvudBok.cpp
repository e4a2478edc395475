/*
 * Prints the general ledger account by account. Both print entries end in PrintBody, which first
 * has BuildRowMap regroup the transactions by account number in m_rows and then walks the chart,
 * looking up each account's rows there. An account with rows gets its opening balance, the rows,
 * the two sums and the closing balance; one without rows gets its balance alone. Balances are
 * signed with debit positive, and PrintAmount picks the column from the sign.
 */
#include "print/HuvudBok.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "print/PageHeader.h"

#include <algorithm>

namespace {

CString Amount(const CNum& value) { return value.FormatText(NUMFMT_GROUPED); }

}  // namespace

bool CHuvudBok::PrintPageHeading(int, int pageInSection)
{
    const CBokfData& data = GetBokfData();
    BuildPageHeader(data, false, false, this, "Huvudbok", pageInSection);
    NewLine(100);
    PrintTextAt(0, "Verifikationsdatum: " + data.m_FiscalYearEnd.FormatDate(2, '-'));
    NewLine(100);
    NewLine(50);
    PrintTextAt(0, "Vernr");
    PrintTextAt(10, "Datum");
    PrintTextAt(24, "Text/Transaktionsinfo");
    // The right edges 83 and 100 are used again by PrintAmount, the rows and the sum lines, so a
    // column has to be moved in all of these places.
    PrintRight(83, "Debet");
    PrintRight(100, "Kredit");
    NewLine(100);
    return true;
}

int CHuvudBok::Print(int) { return PrintWithSettings(nullptr); }

int CHuvudBok::PrintWithSettings(CPrintInfoStruct* settings)
{
    // The cast gives null both for null settings and for settings of another type. PrintBody then
    // runs with its defaults: every transaction and the range 0 to 9999.
    PrintBody(dynamic_cast<CHuvudBokPrintInfoStruct*>(settings));
    return 1;
}

void CHuvudBok::BuildRowMap(bool onlyClosingTransactions)
{
    m_rows.clear();
    // The transactions are read where they are: the bookkeeping's vouchers (state -1 marks
    // them among the closing transactions) in storage order, then the closing transactions
    // that hold anything in their order; or the closing transactions alone in storage order.
    struct Entry
    {
        // Borrowed from the store; the list lives only during this call, and the stores must not
        // change meanwhile.
        const CTrans* trans;
        int state;
    };
    std::vector<Entry> entries;
    const CTransHanterare& closing = GetClosingTransStore();
    if (onlyClosingTransactions)
    {
        for (int i = 0; i < closing.GetCount(); ++i)
        {
            const CTrans* trans = closing.GetTransactionAt(i);
            entries.push_back({trans, trans->m_State.GetValue()});
        }
    }
    else
    {
        const CTransHanterare& vouchers = GetVoucherStore();
        for (int i = 0; i < vouchers.GetCount(); ++i)
            entries.push_back({vouchers.GetTransactionAt(i), -1});
        for (int i = 0; i < closing.GetCount(); ++i)
        {
            const CTrans* trans = closing.GetTransaction(i);
            if (trans && !trans->IsEmpty())
                entries.push_back({trans, trans->m_State.GetValue()});
        }
    }
    // The sort has to be stable: transactions that rank equal keep the order they were collected
    // in, so vouchers stay ahead of closing transactions of the same rank.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return CTransHanterare::DateOrderBefore(*a.trans, *b.trans);
    });
    for (const Entry& entry : entries)
    {
        const CTrans* trans = entry.trans;
        int state = entry.state;
        for (int r = 0; r < trans->GetRowCount(); ++r)
        {
            const CTransRad* row = trans->GetRow(r);
            CVerRad printed;
            printed.voucher = FormatTransactionId(*trans);
            printed.date = trans->m_Date.FormatDate(2, '-');
            printed.text = trans->m_Text;
            // The slash appears only between two texts: "Hyra" with the row text "jan" gives
            // "Hyra/jan", while an empty transaction text gives just "jan".
            if (!row->m_RowText.IsEmpty())
            {
                if (!printed.text.IsEmpty())
                    printed.text += "/";
                printed.text += row->m_RowText;
            }
            printed.debit = row->m_Debit;
            printed.credit = row->m_Credit;
            printed.notBooked = state == TRANSSTATE_BOKFORES_EJ;
            printed.isVoucher = state == -1;
            printed.rowKind = row->GetRowKind();
            // Each row goes to its own account, so one transaction can be spread over several
            // lists. The entries are already sorted, which leaves every list in date order without
            // another sort.
            m_rows[row->m_Account.GetValue()].push_back(printed);
        }
    }
}

// A positive amount (and zero) goes into the debit column, a negative one as its absolute
// value into the credit column.
void CHuvudBok::PrintAmount(const CNum2& amount)
{
    if (amount < CNum2())
        PrintRight(100, Amount(CNum2::Negated(amount)));
    else
        PrintRight(83, Amount(amount));
}

void CHuvudBok::PrintBody(const CHuvudBokPrintInfoStruct* options)
{
    bool onlyClosing = options && options->m_onlyClosingTransactions;
    bool leaveOutNotBooked = options && options->m_leaveOutNotBooked;
    BuildRowMap(onlyClosing);

    int first = 0, last = 9999;
    if (options)
    {
        first = options->m_firstAccount;
        last = options->m_lastAccount;
        // A last account of 0 means a single account, or the whole chart when first is 0 too, and
        // a reversed range runs to the end: 1910 and 0 give 1910 to 1910, 0 and 0 give 0 to 9999,
        // 3000 and 1910 give 3000 to 9999.
        if (last == 0)
            last = first != 0 ? first : 9999;
        else if (last < first)
            last = 9999;
    }

    EndSection();
    KeepLines(100);
    CString face = GetPrintoutFonts().tableFace;
    int size = PrintoutFontSize(90);
    SetFont(face, FF_SWISS, size);

    CKontoHanterare& chart = GetKontoHanterare();
    CTransHanterare& vouchers = GetVoucherStore();
    static const std::vector<CVerRad> kNoRows;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        // The range is tested on the base number while the rows are looked up by the full number,
        // so accounts with the same base number are included or left out together.
        int base = BaseAccountNumber(account->m_Number);
        if (base < first || base > last)
            continue;
        const CNum2& book = account->m_BookBalance;
        // A lookup with find leaves m_rows as it was built; operator[] would add an empty list for
        // each account without rows.
        auto found = m_rows.find(account->m_Number);
        const std::vector<CVerRad>& rows = found != m_rows.end() ? found->second : kNoRows;
        // A zero balance alone does not hide an account; it must also have no rows.
        if (book == CNum2() && rows.empty())
            continue;

        int count = static_cast<int>(rows.size());
        // Up to six rows, the whole account is asked to stay together: 6 rows ask for 12 lines.
        // With 7 rows the sum would be 13, so only 6 lines are asked for and the account may
        // continue on the next page.
        KeepLines(rows.empty() ? 3 : (count + 6 <= 12 ? count + 6 : 6));
        HLine(0, 100);
        NewLine(100);
        CString number;
        number.Format("%d", account->m_Number);
        PrintTextAt(0, number);
        PrintTextAt(10, account->m_Name, 1);

        if (rows.empty())
        {
            PrintTextAt(24, "Ingående saldo");
            PrintAmount(book);
        }
        else
        {
            CNum2 voucherDebit, voucherCredit;
            vouchers.GetAccountTotals(account->m_Number, voucherDebit, voucherCredit);
            // The vouchers' balance: what the year's vouchers moved the account by, credit positive.
            CNum2 voucherBalance = CNum2::Minus(voucherCredit, voucherDebit);
            CNum2 opening;
            // The book balance already contains the vouchers, so their movement is taken back out.
            // With a book balance of 500, voucher debit 300 and credit 100, the voucher balance is
            // -200 and the opening balance 300.
            CNum::Add(book, voucherBalance, opening);
            PrintTextAt(24, "Ingående saldo");
            PrintAmount(opening);
            // The voucher rows are not listed in this mode, so their movement is shown as one
            // extra balance line. In the example above, 300 minus -200 gives 500, and the sums
            // below start from that amount instead of the opening balance.
            if (onlyClosing && voucherBalance != CNum2())
            {
                CNum2 before = CNum2::Minus(opening, voucherBalance);
                NewLine(100);
                PrintTextAt(24, "Saldo före bokslutstrans.");
                PrintAmount(before);
                opening = before;
            }
            NewLine(100);

            CNum2 debitSum, creditSum;
            debitSum.SetEmpty();
            creditSum.SetEmpty();
            for (const CVerRad& row : rows)
            {
                // A row left out here is missing from the sums as well, so the closing balance is
                // then the one without the unbooked transactions.
                if (leaveOutNotBooked && row.notBooked)
                    continue;
                bool marked = row.rowKind == ROWKIND_ADDED || row.rowKind == ROWKIND_REMOVED;
                if (row.rowKind == ROWKIND_REMOVED)
                    SetFont(face, FF_SWISS, size, false, false, false, true);
                else if (row.rowKind == ROWKIND_ADDED)
                    SetFont(face, FF_SWISS, size, false, false, true, false);
                PrintTextAt(0, row.voucher);
                PrintTextAt(10, row.date);
                CString text;
                FitText(text, row.text, 24, 66);
                PrintTextAt(24, text);
                if (row.debit != CNum2())
                    PrintRight(83, Amount(row.debit));
                if (row.credit != CNum2())
                    PrintRight(100, Amount(row.credit));
                // Removed rows are printed in their own font but do not count in the sums or the
                // closing balance.
                if (row.rowKind != ROWKIND_REMOVED)
                {
                    debitSum += row.debit;
                    creditSum += row.credit;
                }
                // The font stays in force until it is set again, so it is put back before the next
                // row and the sum lines.
                if (marked)
                    SetFont(face, FF_SWISS, size);
                NewLine(100);
            }

            NewLine(100);
            PrintTextAt(0, "Summa");
            // The opening balance is added to the sum on its own side, so that the difference of
            // the sums is the closing balance. Opening 300 with rows of 300 debit and 100 credit
            // gives 600 and 100, closing 500. Opening -300 with the same rows gives 300 and 400,
            // closing -100, printed as 100 in the credit column.
            if (opening > CNum2())
                debitSum += opening;
            else if (opening < CNum2())
                creditSum += CNum2::Negated(opening);
            HLine(69, 83);
            HLine(86, 100);
            NewLine(20);
            PrintRight(83, Amount(debitSum));
            PrintRight(100, Amount(creditSum));
            NewLine(100);
            PrintTextAt(0, "Utgående saldo");
            PrintAmount(CNum2::Minus(debitSum, creditSum));
        }
        NewLine(100);
        NewLine(100);
    }
    PageBreak();
}
