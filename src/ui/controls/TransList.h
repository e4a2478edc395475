#pragma once

// The voucher lists of the account-analysis window: CPTransList, the vouchers of an account with
// the columns "Nr", "Datum", "Text", "Debet", "Kredit" and "Saldo", sorted by its own rules, and
// CTransListCard, the rows of one voucher, which draws a row removed afterwards struck through
// and a row added afterwards underlined.

#include "ui/controls/PList.h"

// The columns of the voucher list.
enum : int {
    TRANSLIST_NR = 0,
    TRANSLIST_DATUM,
    TRANSLIST_TEXT,
    TRANSLIST_DEBET,
    TRANSLIST_KREDIT,
    TRANSLIST_SALDO,
};

// Voucher numbers: series and number split ("A12", "12 5"), an empty series first, the series
// in Swedish order without regard to case, then by number.
int CompareVoucherNumbers(const char* a, const char* b);
// The series and number of a voucher number text as that comparison splits it.
void SplitVoucherNumber(const CString& text, CString& series, long long& number);
// The comparison of two split numbers.
int CompareSplitVoucherNumbers(const CString& seriesA, long long numberA, const CString& seriesB, long long numberB);
// A column of the voucher list: numbers as above, debit and credit as amounts (empty is zero,
// equal amounts by their texts), the others as texts in Swedish order.
int CompareTransListColumn(int col, const CString& a, const CString& b);

class CPTransList : public CPList
{
public:
    int CompareColumnText(int col, const CString& a, const CString& b) override
    {
        return CompareTransListColumn(col, a, b);
    }
    // A header click: the order is remembered for the next filling of the list.
    void SortByColumn(int col, bool descending) override
    {
        sortColumn = col;
        sortDescending = descending;
        CPList::SortByColumn(col, descending);
    }

    // The remembered order, initially "Datum" ascending.
    int sortColumn = TRANSLIST_DATUM;
    bool sortDescending = false;
};

class CTransListCard : public CPList
{
public:
    // The kind of the row drawn (0 ordinary, 1 added afterwards, 2 removed afterwards); the
    // window answers it from the row's item data.
    virtual int GetRowKind(int row) { (void)row; return 0; }
    void DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect) override;
};
