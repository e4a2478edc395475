#include "ui/controls/TransList.h"

#include "platform/gdi/DC.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <cstring>

namespace {

struct VoucherNumber
{
    CString series;
    long long number = 0;
};

long long NumberOf(const char* text)
{
    long long n = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > 1000000000000LL)
            break;
    }
    return n;
}

VoucherNumber Split(const CString& text)
{
    VoucherNumber out;
    const int blank = text.Find(' ');
    if (blank < 0) {
        int digit = 0;
        while (digit < text.GetLength() && !(text[digit] >= '0' && text[digit] <= '9'))
            ++digit;
        out.series = text.Left(digit);
        out.number = NumberOf(text.GetString() + digit);
        return out;
    }
    CStringArray parts;
    SplitString(text, parts, ' ', true);
    std::vector<CString> words;
    for (const CString& p : parts)
        if (!p.IsEmpty())
            words.push_back(p);
    if (words.size() == 2) {
        out.series = words[0];
        out.number = NumberOf(words[1]);
    }
    return out;
}

CNum2 Amount(const CString& text)
{
    CNum2 amount;
    if (!text.IsEmpty() && !amount.ParseText(text))
        return CNum2();
    return amount;
}

} // namespace

void SplitVoucherNumber(const CString& text, CString& series, long long& number)
{
    VoucherNumber split = Split(text);
    series = split.series;
    number = split.number;
}

int CompareSplitVoucherNumbers(const CString& seriesA, long long numberA, const CString& seriesB, long long numberB)
{
    if (seriesA.IsEmpty() != seriesB.IsEmpty())
        return seriesA.IsEmpty() ? -1 : 1;
    if (const int c = CompareNoCaseSv(seriesA, seriesB); c != 0)
        return c < 0 ? -1 : 1;
    return numberA < numberB ? -1 : (numberA > numberB ? 1 : 0);
}

int CompareVoucherNumbers(const char* a, const char* b)
{
    const VoucherNumber x = Split(a ? a : ""), y = Split(b ? b : "");
    return CompareSplitVoucherNumbers(x.series, x.number, y.series, y.number);
}

int CompareTransListColumn(int col, const CString& a, const CString& b)
{
    switch (col) {
    case TRANSLIST_NR: return CompareVoucherNumbers(a, b);
    case TRANSLIST_DEBET:
    case TRANSLIST_KREDIT:
        if (const int c = Amount(a).Compare(Amount(b)); c != 0)
            return c < 0 ? -1 : 1;
        return CompareNoCaseSv(a, b);
    default: return CompareNoCaseSv(a, b);
    }
}

void CTransListCard::DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect)
{
    CPList::DrawColumnText(item, col, rect);
    const int kind = GetRowKind(static_cast<int>(item->itemID));
    if (kind != 1 && kind != 2)
        return;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    const CString text = GetItemText(static_cast<int>(item->itemID), col);
    int width = text.IsEmpty() ? 0 : dc.GetTextExtent(text).cx;
    width = std::min(width, static_cast<int>(rect.right - rect.left));
    if (width > 0) {
        // Right-aligned columns end at the column's right edge.
        const bool right = (GetColumnDrawFlags(col) & DT_RIGHT) != 0;
        const int left = right ? rect.right - width : rect.left;
        const int y = kind == 2 ? (rect.top + rect.bottom) / 2 : rect.bottom - 3;
        dc.MoveTo(left, y);
        dc.LineTo(left + width, y);
    }
    dc.Detach();
}
