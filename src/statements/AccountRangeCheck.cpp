/*
 * Checks the text of an account definition and cuts accounts out of such a text. The check goes
 * item by item and stops at the first fault, which it describes in the message. The removal first
 * reduces the unwanted accounts to those the definition holds, as sorted and merged ranges, then
 * walks the items in their written order and writes out the runs that stay.
 */
#include "statements/AccountRangeCheck.h"

#include "statements/BrRrMall.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum : unsigned {
    IDS_RANGE_EMPTY_ITEM = 31160,
    IDS_RANGE_BAD_ACCOUNT = 31161,
    IDS_RANGE_BAD_RANGE = 31162,
    IDS_RANGE_BAD_ACCOUNTS = 31163,
    IDS_RANGE_REVERSED = 31164,
    IDS_RANGE_BAD_LENGTH_CHECK = 31165,
    IDS_RANGE_BAD_LENGTH = 31166,
};

// The conversion stops at the first character that is no digit, so "12a4" gives 12 and "abcd"
// gives 0; both fall below the limit of 1000.
int FourDigits(const CString& text, int first)
{
    return std::atoi(text.Mid(first, 4).GetString());
}

CString Formatted(unsigned id, const char* text)
{
    CString out;
    out.Format(LoadResString(id).GetString(), text);
    return out;
}

// Sorted, merged, inclusive ranges.
using Ranges = std::vector<std::pair<int, int>>;

Ranges Merged(Ranges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    Ranges out;
    for (const auto& range : ranges) {
        if (range.first > range.second)
            continue;
        // The + 1 joins neighbours as well as overlaps: 1010..1019 and 1020..1029 become
        // 1010..1029.
        if (!out.empty() && range.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, range.second);
        else
            out.push_back(range);
    }
    return out;
}

// Both lists must come from Merged, since the walk relies on their order. 1010..1050 against
// 1020..1030 and 1040..1060 gives 1020..1030 and 1040..1050.
Ranges Intersection(const Ranges& a, const Ranges& b)
{
    Ranges out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int low = std::max(a[i].first, b[j].first);
        const int high = std::min(a[i].second, b[j].second);
        if (low <= high)
            out.emplace_back(low, high);
        // The range that ends first cannot meet anything later in the other list, so it is the one
        // to leave.
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return out;
}

void AppendRun(CString& joined, bool& first, int low, int high)
{
    CString run;
    if (low == high)
        run.Format("%d", low);
    else
        run.Format("%d..%d", low, high);
    if (!first)
        joined += ",";
    joined += run;
    first = false;
}

} // namespace

// The message is written only on failure.
bool ValidateAccountRange(bool forCheck, const char* definition, CString& message)
{
    const CString text(definition ? definition : "");
    CString compact = text;
    compact.Remove(' ');
    // Blanks are removed for this test alone, so "1010, ,1020" also counts as having an empty
    // item.
    if (compact.Left(1) == "," || compact.Find(",,") >= 0 || compact.Right(1) == ",") {
        message = Formatted(IDS_RANGE_EMPTY_ITEM, text.GetString());
        return false;
    }
    for (const CString& item : SplitIntervalItems(text.GetString())) {
        // A definition of blanks only counts as empty, like the empty one.
        if (item.IsEmpty())
            break;
        const int length = item.GetLength();
        if (length == 4) {
            const int account = FourDigits(item, 0);
            if (account < 1000 || account > 9998) {
                message = Formatted(IDS_RANGE_BAD_ACCOUNT, item.GetString());
                return false;
            }
        } else if (length == 10) {
            if (item.Mid(4, 2) != "..") {
                message = Formatted(IDS_RANGE_BAD_RANGE, item.GetString());
                return false;
            }
            const int start = FourDigits(item, 0);
            const int end = FourDigits(item, 6);
            // Testing one limit at each end is enough, because the order test below then keeps
            // both ends within 1000..9998.
            if (start < 1000 || end > 9998) {
                message = Formatted(IDS_RANGE_BAD_ACCOUNTS, item.GetString());
                return false;
            }
            if (end < start) {
                message.Format(LoadResString(IDS_RANGE_REVERSED).GetString(), start, end);
                return false;
            }
        } else {
            message = Formatted(forCheck ? IDS_RANGE_BAD_LENGTH_CHECK : IDS_RANGE_BAD_LENGTH, item.GetString());
            return false;
        }
    }
    return true;
}

// Cutting 1020..1029 and 1085 out of "1010..1079,1085" gives "1010..1019,1030..1079"; an item that
// loses all its accounts disappears. When nothing is to be removed, the text comes back exactly as
// written.
CString RemoveAccountRangesFromIntervals(const char* intervals, const std::vector<std::pair<int, int>>& ranges)
{
    const CString original(intervals ? intervals : "");
    // Only accounts that the intervals hold as the membership test reads them are removed.
    const Ranges removed = Intersection(Merged(ranges), Merged(ParseIntervalRanges(original.GetString())));
    if (removed.empty())
        return original;
    CString joined;
    bool first = true;
    for (const CString& item : SplitIntervalItems(original.GetString())) {
        const int length = item.GetLength();
        if (length == 0)
            break;
        // One item of such a length makes the whole result empty, not just that item.
        if (length != 4 && length < 10)
            return CString();
        const int low = FourDigits(item, 0);
        const int high = length == 4 ? low : FourDigits(item, length - 4);
        if (low > high) {
            // A reversed range holds no account, so nothing is cut out of it.
            AppendRun(joined, first, low, high);
            continue;
        }
        // The maximal runs of the item's accounts that stay.
        int next = low;
        // Here next is the item's lowest account not yet written or removed; ranges that end
        // before it belong to earlier accounts.
        for (const auto& [rlow, rhigh] : removed) {
            if (rhigh < next)
                continue;
            if (rlow > high)
                break;
            if (rlow > next)
                AppendRun(joined, first, next, std::min(rlow - 1, high));
            next = std::max(next, rhigh + 1);
            if (next > high)
                break;
        }
        if (next <= high)
            AppendRun(joined, first, next, high);
    }
    return joined;
}
