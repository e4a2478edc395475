/*
 * Spreads the reversal of a reserve over a run of years and shows it in a summary. Calculate does
 * it all in one downward pass: the three inputs give the base and its tenth, each year's least
 * reversal is worked out from what the years before it left, and the summary copies the reversals
 * whose year has come. A change in one year resets the years after it to their least amounts, so
 * the order of the steps matters. The skip codes decide which layout sections are left out on
 * screen and on paper.
 */
#include "schedules/tax/Blk036.h"

#include "data/BokfData.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"

namespace {

constexpr int kBound = 999999999;

// The later taxation years: the fraction of the base that may still stand, the least
// reversal and the reversal typed.
struct LaterYear
{
    int numerator, denominator, minimum, reversal;
};
constexpr LaterYear kLaterYears[] = {
    {2, 3, 1080, 1160}, {16, 30, 1090, 1170}, {12, 30, 1100, 1180}, {8, 30, 1110, 1190}, {4, 30, 1120, 1200},
};

// The fraction is dropped, not rounded: 53333.33 and 53333.99 both give 53333.
CNum0 Cut(double x)
{
    CNum0 n;
    n.SetFromDoubleTruncated(x);
    return n;
}

CNum0 Max0(const CNum0& x)
{
    return x < CNum0() ? CNum0() : x;
}

bool IsInput(int id)
{
    return id == 1010 || id == 1020 || id == 1030;
}

} // namespace

C036::C036()
{
    SetTypeIndex(45);
    // The ids run in tens without gaps. The three inputs and the reversals 1140 to 1210 can be
    // typed; the rest are results.
    for (int id = 1010; id <= 1380; id += 10) {
        const bool typed = IsInput(id) || (id >= 1140 && id <= 1210);
        DeclareField({id, F_NUM0, kBound, typed ? 0 : FIELD_READONLY});
    }
}

const unsigned char* C036::GetLayoutSkipCodes(bool printer)
{
    // Per resource (page header 158, body 144, footer 156, page after page) the sections left
    // out. On paper the page header's "Status" (119) goes as on every printed schedule; in a
    // print run without signature the footer (127) goes too, and the body always loses the
    // section of the return button (101).
    struct PrintTable
    {
        // At most 267 bytes are used: 100 end marks, 34 codes for page headers, 33 for bodies and
        // 100 for footers. The rest stays zero.
        unsigned char bytes[420] = {};
        explicit PrintTable(bool withoutFooter)
        {
            size_t n = 0;
            for (int list = 0; list < 100; ++list) {
                if (list % 3 == 0)
                    bytes[n++] = 119;
                if (withoutFooter)
                    bytes[n++] = 127;
                if (list % 3 == 1)
                    bytes[n++] = 101;
                bytes[n++] = 255;
            }
        }
    };
    // The tables are static because the caller gets a bare pointer into them; they are built once,
    // at the first call.
    static const PrintTable printRun(true);
    static const PrintTable print(false);
    static const unsigned char screen[] = {255, 101, 255, 255, 0, 0};
    if (printer)
        return GetScheduleContext().printRun ? printRun.bytes : print.bytes;
    return screen;
}

void C036::InitNew()
{
    CBlkData2::InitNew();
    Calculate(0, 0);
}

void C036::Calculate(int group, int changedId)
{
    const int b = changedId;
    if (b == HDR_ACCOUNT || (group == 0 && b == 0))
        VerifyAccountField(HDR_ACCOUNT);
    Set(1040, N(1020));
    // The base is the smaller of 1020 and 1010 - 1030, but at least zero. With 90000, 100000 and
    // 10000 in 1010, 1020 and 1030, 80000 is available and becomes the base, so 1050 is 8000 and
    // 1060 is 92000.
    const CNum0 available = CNum0(N(1010) - N(1030));
    const bool withinAvailable = N(1020) <= available;
    const CNum0 base = Max0(withinAvailable ? CNum0(N(1020)) : available);
    const double baseValue = base.AsDouble();
    Set(1050, Cut(baseValue * 0.1));
    Set(1060, CNum0(N(1020) - N(1050)));
    if (IsInput(b))
        Set(1140, N(1050));
    // What exceeds the available amount is reversed at once, on top of a tenth of the base: 100000
    // - 80000 + 8000 = 28000.
    Set(1070, withinAvailable ? Cut(baseValue * 0.1) : Cut(N(1020).AsDouble() - baseValue + baseValue * 0.1));
    // A remainder of 4000 or less is reversed in full in the first year.
    if (N(1060) <= CNum0(4000.0))
        Set(1070, N(1060));
    bool resetFollowing = IsInput(b) || b == 1140;
    if (resetFollowing)
        Set(1150, N(1070));
    CNum0 reversed = CNum0(N(1150));
    // The flag is raised after the year's own field has been handled, so a typed reversal survives
    // while the later ones fall back to their least amounts. In a full pass it stays false and the
    // typed figures are kept.
    resetFollowing = resetFollowing || b == 1150;
    for (const LaterYear& year : kLaterYears) {
        // Multiplying the double first avoids an integer division, which would make each fraction
        // zero. For a base of 80000, two thirds is 53333; with 92000 - 28000 = 64000 remaining,
        // the least reversal is 10667.
        const CNum0 standing = Cut(baseValue * year.numerator / year.denominator);
        const CNum0 remaining = CNum0(N(1060) - reversed);
        Set(year.minimum, remaining > standing ? CNum0(remaining - standing) : CNum0());
        if (resetFollowing)
            Set(year.reversal, N(year.minimum));
        reversed += N(year.reversal);
        resetFollowing = resetFollowing || b == year.reversal;
    }
    Set(1130, Max0(CNum0(N(1060) - reversed)));
    if (resetFollowing)
        Set(1210, N(1130));

    // The summary shows a year once its taxation has come.
    const int assessmentYear = GetBokfData().m_FiscalYearEnd.GetYear() + 1;
    Set(1230, N(1140));
    CNum0 summed;
    const struct
    {
        int reversal, shown, remaining, fromYear;
    } kSummary[] = {
        {1150, 1240, 1320, 0},    {1160, 1250, 1330, 0},    {1170, 1260, 1340, 0},    {1180, 1270, 1350, 0},
        {1190, 1280, 1360, 1999}, {1200, 1290, 1370, 2000}, {1210, 1300, 1380, 2001},
    };
    for (const auto& row : kSummary) {
        // A fiscal year ending in 1999 gives 2000: the rows for 1999 and 2000 are shown and 1300
        // is emptied.
        if (assessmentYear < row.fromYear) {
            N(row.shown).SetEmpty();
            continue;
        }
        Set(row.shown, N(row.reversal));
        summed += N(row.shown);
        // The sum leaves out 1140, because 1060 is already net of the tenth in 1050.
        Set(row.remaining, Max0(CNum0(N(1060) - summed)));
    }
    Set(1310, SumFields(*this, {1230, 1240, 1250, 1260, 1270, 1280, 1290, 1300}));
    Set(1220, Max0(CNum0(N(1040) - N(1310))));
}

void C036::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // The balance check is added only when the check of the account number returns true.
    if (host.AddMissingAccountNumberCheck(checks, this, GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}
