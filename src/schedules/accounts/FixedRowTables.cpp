// The field tables of the fixed-row account schedules. The ids, kinds and limits are part of
// the closing file: a field that changes here no longer reads from closings saved before.

#include "schedules/accounts/FixedRowFrame.h"

#include "schedules/framework/FieldMap.h"

#include <iterator>

namespace {

// Short names for the field kinds, so that a run fits on part of a line. The unnamed namespace
// keeps such short names from meeting others at link time.
constexpr int T = KIND_TEXT;
constexpr int L = KIND_LONG;
constexpr int D = KIND_DATE;
constexpr int N0 = KIND_NUM0;
constexpr int N2 = KIND_NUM2;
constexpr int N6 = KIND_NUM6;
constexpr int B = KIND_YESNO;
constexpr int kBig = kFixedRowLimit;
constexpr int kWide = kFixedRowWideLimit;

// ---- computing members ------------------------------------------------------------------------

constexpr FixedRowFieldRun k003[] = {
    {1000, T, 50, 35}, {1100, T, 20, 35}, {1200, N2, kBig, 35}, {1300, N2, kBig, 35}, {1040, N2, kBig},
};
// A grid gives its first id, its last id and its number of columns. Here 1334 is 1300 + 34, the
// last row of the fourth 35-row column. The single field 1040 fits in the gap after 1034, where
// the first column ends. The all-zero entry closes the list.
constexpr BlkGridDescriptor k003Grid[] = {{1000, 1334, 4, {1100, 0, 0}}, {0, 0, 0, {0, 0, 0}}};

// A run gives the first id, the kind, the limit, the number of fields and the id step. Without a
// number it is one field, and without a step the ids follow one another: {1100, N6, kWide, 35}
// covers 1100 to 1134. The single fields 1059 and 1060 sit between the columns, so column 1000 has
// room for 59 rows at most.
constexpr FixedRowFieldRun k004[] = {
    {1000, T, 50, 35},    {1100, N6, kWide, 35}, {1200, N2, kWide, 35}, {1300, N2, kWide, 35},
    {1400, N0, kWide, 35}, {1500, N0, kWide, 35}, {1059, N0, kBig},      {1060, N0, kBig},
};
constexpr BlkGridDescriptor k004Grid[] = {{1000, 1534, 6, {1300, 1500, 0}}, {0, 0, 0, {0, 0, 0}}};

// The columns start 100 ids apart and use 35 of them. The single field 1050 lies in the gap after
// 1034, so column 1000 cannot grow past 50 rows without meeting it.
constexpr FixedRowFieldRun k005[] = {
    {1000, T, 50, 35},     {1100, N2, kWide, 35}, {1200, N2, kWide, 35},
    {1300, N0, kWide, 35}, {1400, N0, kWide, 35}, {1050, N0, kBig},
};
constexpr BlkGridDescriptor k005Grid[] = {{1000, 1434, 5, {1300, 0, 0}}, {0, 0, 0, {0, 0, 0}}};

// The single fields 1500, 1510 and 1520 come after the last column, which ends at 1434, and so lie
// outside k011Grid.
constexpr FixedRowFieldRun k011[] = {
    {1000, T, 50, 35},    {1100, D, kBig, 35}, {1200, N2, kBig, 35}, {1300, N2, kBig, 35},
    {1400, N2, kBig, 35}, {1500, N2, kBig},    {1510, N2, kBig},     {1520, N2, kBig},
};
constexpr BlkGridDescriptor k011Grid[] = {{1000, 1434, 5, {1400, 0, 0}}, {0, 0, 0, {0, 0, 0}}};

// The runs do not stand in id order, so check a new id against the whole table. Column 1400 ends
// at 1429 and column 1450 begins soon after, while the single fields from 1600 to 1620 and at 1910
// and 1920 fill gaps between columns. The four runs marked true are also absent from k012Clear.
constexpr FixedRowFieldRun k012[] = {
    {500, L, 9999},
    {550, L, 9999},
    {1000, T, 50, 30},
    {1100, T, 20, 30},
    {1200, D, kBig, 30},
    {1700, N2, kBig, 30},
    {1800, N2, kBig, 30},
    {1450, N2, kBig, 30},
    {2000, N2, kBig, 30},
    {1300, N2, kBig, 30, 1, true},
    {1400, N2, kBig, 30, 1, true},
    {1910, N2, kBig},
    {1920, N2, kBig},
    {1615, N2, kBig},
    {1620, N2, kBig},
    {1600, N2, kBig, 1, 1, true},
    {1610, N2, kBig, 1, 1, true},
};
// Nine runs have 30 rows, but the grid counts seven columns: 1300 and 1400, the two marked true,
// are not among them. The last id 2029 belongs to column 2000, which stands seventh in the table.
constexpr BlkGridDescriptor k012Grid[] = {{1000, 2029, 7, {2000, 0, 0}}, {0, 0, 0, {0, 0, 0}}};

// Has the same ids as k043, which lets both use kLedgerClear. The differences are the limit of 900
// and the kind of 1020, text here and a whole number there. This table has no grid.
constexpr FixedRowFieldRun k042[] = {
    {900, B, kBig, 14}, {1020, T, kBig, 14}, {1120, N2, kBig, 14}, {1000, N2, kBig},
    {1010, N2, kBig},   {1220, N2, kBig},    {1230, N2, kBig},     {1240, T, 50},
};

constexpr FixedRowFieldRun k043[] = {
    {900, B, 50, 14},  {1020, L, kBig, 14}, {1120, N2, kBig, 14}, {1000, N2, kBig},
    {1010, N2, kBig}, {1220, N2, kBig},    {1230, N2, kBig},     {1240, T, 50},
};
// Three columns of 14 rows, 900, 1020 and 1120, end at 1120 + 13 = 1133. The single fields 1000
// and 1010 fall inside this id range without being columns.
constexpr BlkGridDescriptor k043Grid[] = {{900, 1133, 3, {1020, 0, 0}}, {0, 0, 0, {0, 0, 0}}};

// Columns here are unevenly spaced. 1380 and 1415 are only 35 ids apart, so with 29 rows (1380 to
// 1408) there is room for six more before the two columns collide.
constexpr FixedRowFieldRun k030[] = {
    {1000, T, 50, 29},
    {1100, T, 50, 29},
    {1300, N2, kBig, 29},
    {1380, N2, kBig, 29},
    {1415, N2, kBig, 29},
    {1450, N2, kBig, 29},
    {1495, N2, kBig},
    {1497, N2, kBig},
    {1498, N2, kBig},
    {1499, N2, kBig},
    {1505, N2, kBig},
    {1500, N2, kBig},
    {1521, N2, kBig},
    {1530, N2, kBig},
    {1510, N2, kBig, 1, 1, true},
    {1520, N2, kBig, 1, 1, true},
};
// The last id is 1450 + 28 = 1478, just below the first single field at 1495.
constexpr BlkGridDescriptor k030Grid[] = {{1000, 1478, 6, {1300, 0, 0}}, {0, 0, 0, {0, 0, 0}}};

// ---- entry-only members ---------------------------------------------------------------------

constexpr FixedRowFieldRun k013443e[] = {{1000, N2, kBig, 62, 10}};

// Eight columns of 35 rows, the last ending at 1734, and one single amount at 1800.
constexpr FixedRowFieldRun k014415[] = {
    {1000, L, kBig, 35},  {1100, T, 50, 35},    {1200, N2, kBig, 35}, {1300, N2, kBig, 35}, {1400, N2, kBig, 35},
    {1500, N2, kBig, 35}, {1600, N2, kBig, 35}, {1700, N2, kBig, 35}, {1800, N2, kBig},
};

constexpr FixedRowFieldRun k014425d[] = {
    {1000, T, 50, 35}, {1100, D, kBig, 35}, {1200, T, 50, 35}, {1300, N2, kBig, 35}, {1400, N2, kBig, 35},
};

// Three blocks follow one another, each starting 310 ids after the one before: 12 rows from 1000,
// 9 rows from 1310 and 6 rows from 1620. A block has three columns 100 ids apart and a single
// amount 300 after its start, and the third adds one more at 1930. Rows can therefore be added
// only while a column stays below the next block's ids.
constexpr FixedRowFieldRun k014445b[] = {
    {1000, N2, kBig, 12}, {1100, T, 50, 12},     {1200, N2, kBig, 12}, {1300, N2, kBig},
    {1310, N2, kBig, 9},  {1410, T, 20, 9},      {1510, N2, kBig, 9},  {1610, N2, kBig},
    {1620, N2, kWide, 6}, {1720, T, 50, 6},      {1820, N2, kBig, 6},  {1920, N2, kBig},
    {1930, N2, kBig},
};

constexpr FixedRowFieldRun k014445c[] = {
    {1000, T, 50, 35},    {1100, N0, kBig, 35}, {1200, N0, kBig, 35},
    {1300, N0, kBig, 35}, {1400, N2, kBig, 35}, {1500, N2, kBig},
};

// The runs equal those of k011, but this member has neither a grid nor a clear list, so the tables
// are kept apart.
constexpr FixedRowFieldRun k029[] = {
    {1000, T, 50, 35},    {1100, D, kBig, 35}, {1200, N2, kBig, 35}, {1300, N2, kBig, 35},
    {1400, N2, kBig, 35}, {1500, N2, kBig},    {1510, N2, kBig},     {1520, N2, kBig},
};

constexpr FixedRowFieldRun k039[] = {
    {1000, T, 50, 35}, {1100, T, 20, 35}, {1200, N2, kBig, 35}, {1300, N2, kBig},
};

// ---- test, equity and plan forms ----------------------------------------------------------

// A period row: twelve periods ten ids apart, the sum 120 after the first.
#define PERIOD_ROW(first) {first, N2, kBig, 12, 10}, {first + 120, N2, kBig}
// The ids run on in steps of ten without a gap. PERIOD_ROW(1050) takes 1050 to 1160 and its sum
// 1170, so the next row starts at 1180, 130 further on. The date and number rows have no sum and
// take 120, as 2480 to 2590 shows. The runs from 3220 to 3380 stand last in the table, although
// their ids come before 3390.
constexpr FixedRowFieldRun kTest101[] = {
    {1000, T, 50}, {1010, T, 50}, {1020, T, 20}, {1030, T, 50}, {1040, T, 50},
    PERIOD_ROW(1050), PERIOD_ROW(1180), PERIOD_ROW(1310), PERIOD_ROW(1440), PERIOD_ROW(1570),
    PERIOD_ROW(1700), PERIOD_ROW(1830), PERIOD_ROW(1960), PERIOD_ROW(2090), PERIOD_ROW(2220),
    PERIOD_ROW(2350),
    {2480, D, kBig, 12, 10},
    {2600, L, kBig, 12, 10},
    PERIOD_ROW(2720), PERIOD_ROW(2850),
    {2980, D, kBig, 12, 10},
    {3100, L, kBig, 12, 10},
    PERIOD_ROW(3390), PERIOD_ROW(3520),
    // The quarter rows: periods 3, 6, 9, 12 and the sum.
    {3240, N2, kBig, 5, 10}, {3290, N2, kBig, 5, 10}, {3340, N2, kBig, 5, 10},
    {3220, T, 50}, {3230, T, 50},
};
#undef PERIOD_ROW

// Months: the amount columns, the payment date and the comment.
constexpr FixedRowFieldRun kTest103[] = {
    {1000, N2, kBig, 4, 10}, {1040, D, kBig}, {1050, T, 50},
    {1060, N2, kBig, 4, 10}, {1100, D, kBig}, {1110, T, 50},
    {1120, N2, kBig, 6, 10}, {1180, D, kBig}, {1190, T, 50},
    {1200, N2, kBig, 3, 10}, {1230, D, kBig}, {1240, T, 50},
    {1250, N2, kBig, 3, 10}, {1280, D, kBig}, {1290, T, 50},
    {1300, N2, kBig, 3, 10}, {1330, D, kBig}, {1340, T, 50},
    {1350, N2, kBig, 3, 10}, {1380, D, kBig}, {1390, T, 50},
    {1400, N2, kBig, 3, 10}, {1430, D, kBig}, {1440, T, 50},
    {1450, N2, kBig, 3, 10}, {1480, D, kBig}, {1490, T, 50},
    {1500, N2, kBig, 3, 10}, {1530, D, kBig}, {1540, T, 50},
    {1550, N2, kBig, 3, 10}, {1580, D, kBig}, {1590, T, 50},
    {1600, N2, kBig, 3, 10}, {1630, D, kBig}, {1640, T, 50},
    {1650, N2, kBig, 6, 10},
};

// Serves two members, types 52 and 53, so a change here alters the fields of both. The last run is
// four amounts ten ids apart, 1600 to 1630, not a column of rows.
constexpr FixedRowFieldRun kTest201[] = {
    {1000, T, 50, 35},    {1100, T, 20, 35},    {1200, N2, kBig, 35}, {1300, N2, kBig, 35},
    {1400, N2, kBig, 35}, {1500, N2, kBig, 35}, {1600, N2, kBig, 4, 10},
};

constexpr FixedRowFieldRun kTest901[] = {{1000, T, 50}};

constexpr FixedRowFieldRun kTest902[] = {
    {900, T, 50}, {902, T, 50}, {1000, T, 50, 35}, {1100, N2, kBig, 35}, {1900, N2, kBig},
};

// Extends the layout of kTest902 by a third heading text at 904, a second amount column at 1200
// and a second single amount at 1901. The ids they share have the same kind and limit.
constexpr FixedRowFieldRun kTest903[] = {
    {900, T, 50},         {902, T, 50},         {904, T, 50},     {1000, T, 50, 35},
    {1100, N2, kBig, 35}, {1200, N2, kBig, 35}, {1900, N2, kBig}, {1901, N2, kBig},
};

// Six columns of 31 rows start 100 ids apart from 1050, the last ending at 1580. Five amounts ten
// ids apart stand before them (1000 to 1040) and five after (1650 to 1690).
constexpr FixedRowFieldRun kTestL006[] = {
    {1000, N2, kBig, 5, 10}, {1050, N2, kBig, 31}, {1150, N2, kBig, 31}, {1250, N2, kBig, 31},
    {1350, N2, kBig, 31},    {1450, N2, kBig, 31}, {1550, N2, kBig, 31}, {1650, N2, kBig, 5, 10},
};

// A row of the equity form: account, text and its amounts.
#define EQUITY_ROW(first, amounts) {first, L, 9999}, {first + 10, T, kBig}, {first + 20, N2, kBig, amounts, 10}
// Row starts depend on the number of amounts. With four, EQUITY_ROW(1000, 4) uses 1000, 1010 and
// 1020 to 1050, so the next starts at 1060. With two, a row takes 40 ids, as from 1220 to 1260.
// The plain runs between the groups have amounts only and as many as the rows above them, and the
// last run holds six, 1980 to 2030.
constexpr FixedRowFieldRun k035B[] = {
    EQUITY_ROW(1000, 4), EQUITY_ROW(1060, 4), EQUITY_ROW(1120, 4), {1180, N2, kBig, 4, 10},
    EQUITY_ROW(1220, 2), EQUITY_ROW(1260, 2), EQUITY_ROW(1300, 2), {1340, N2, kBig, 2, 10},
    EQUITY_ROW(1360, 2), EQUITY_ROW(1400, 2), EQUITY_ROW(1440, 2), {1480, N2, kBig, 2, 10},
    EQUITY_ROW(1500, 2), EQUITY_ROW(1540, 2), EQUITY_ROW(1580, 2), {1620, N2, kBig, 2, 10},
    EQUITY_ROW(1640, 2), EQUITY_ROW(1680, 2), EQUITY_ROW(1720, 2), {1760, N2, kBig, 2, 10},
    EQUITY_ROW(1780, 2), EQUITY_ROW(1820, 2), {1860, N2, kBig, 2, 10},
    EQUITY_ROW(1880, 2), EQUITY_ROW(1920, 2), {1960, N2, kBig, 2, 10},
    {1980, N2, kBig, 6, 10},
};
#undef EQUITY_ROW

// Two steps are mixed: the 27-row columns count by one, while the three numbers from 1020 and the
// six from 1850 count by ten. 1020, 1030 and 1040 thus end right before column 1050.
constexpr FixedRowFieldRun k022A[] = {
    {1000, T, kBig},      {1010, N2, kBig},     {1020, L, 9999, 3, 10}, {1050, T, 15, 27},
    {1150, N2, kBig, 27}, {1250, N0, kBig, 27}, {1350, N0, kBig, 27},   {1450, N0, kBig, 27},
    {1550, N0, kBig, 27}, {1650, N0, kBig, 27}, {1750, N0, kBig, 27},   {1850, N0, kBig, 6, 10},
};

// What clearing for a new closing empties; the naming columns stay.
constexpr int k003Clear[] = {1200, 1300, 1040, 0};
// An entry is the first id of a run in the member's table: 1100 names the run 1100 to 1134. Text
// column 1000 is left out and so stays.
constexpr int k004Clear[] = {1100, 1200, 1300, 1400, 1500, 1059, 1060, 0};
// Text column 1000 is listed here, unlike in k003Clear and k004Clear.
constexpr int k005Clear[] = {1000, 1100, 1200, 1300, 1400, 1050, 0};
constexpr int k011Clear[] = {1000, 1100, 1200, 1300, 1400, 1500, 1510, 1520, 0};
// Leaves out 500 and 550 and the runs marked true in k012: 1300, 1400, 1600 and 1610.
constexpr int k012Clear[] = {1000, 1100, 1200, 1700, 1800, 1450, 2000, 1910, 1920, 1615, 1620, 0};
// Leaves out the two text columns 1000 and 1100 and the runs marked true, 1510 and 1520.
constexpr int k030Clear[] = {1300, 1380, 1415, 1450, 1495, 1497, 1498, 1499, 1505, 1500, 1521, 1530, 0};
// Used by both k042 and k043, so an id listed here has to exist in both tables. 1000, 1220 and
// 1230 are not listed.
constexpr int kLedgerClear[] = {1010, 900, 1020, 1120, 1240, 0};

// std::size counts the runs, so the argument must be the array itself. It does not accept nullptr,
// which is why type 24, with no runs, is written out with a count of 0. Grids and clear lists are
// passed without a length, so their closing zero entry must stay.
#define MEMBER(type, name, code, layout, runs, grid, cleared) \
    {type, name, code, layout, runs, std::size(runs), grid, cleared}
// One row per type, and the type number is the search key, so it must be unique. The layout number
// cannot be worked out from the type: it is the type plus 99 up to type 56 (155), but type 57 has
// 162.
const FixedRowMember kMembers[] = {
    MEMBER(4, "CBlk003", "003", 103, k003, k003Grid, k003Clear),
    MEMBER(5, "CBlk004", "004", 104, k004, k004Grid, k004Clear),
    MEMBER(6, "CBlk005", "005", 105, k005, k005Grid, k005Clear),
    MEMBER(12, "CBlk011", "011", 111, k011, k011Grid, k011Clear),
    MEMBER(13, "CBlk012", "012", 112, k012, k012Grid, k012Clear),
    MEMBER(18, "CBlk042", "042", 117, k042, nullptr, kLedgerClear),
    MEMBER(19, "CBlk013422", "043", 118, k043, k043Grid, kLedgerClear),
    MEMBER(21, "CBlk013443e", "013443e", 120, k013443e, nullptr, nullptr),
    MEMBER(23, "CBlk014415", "014415", 122, k014415, nullptr, nullptr),
    {24, "CBlk014425a", "014425a", 123, nullptr, 0, nullptr, nullptr},
    MEMBER(25, "CBlk014425d", "014425d", 124, k014425d, nullptr, nullptr),
    MEMBER(26, "CBlk014445b", "014445b", 125, k014445b, nullptr, nullptr),
    MEMBER(27, "CBlk014445c", "014445c", 126, k014445c, nullptr, nullptr),
    MEMBER(38, "CBlk029", "029", 137, k029, nullptr, nullptr),
    MEMBER(39, "CBlk030", "030", 138, k030, k030Grid, k030Clear),
    MEMBER(48, "CBlk039", "039", 147, k039, nullptr, nullptr),
    MEMBER(49, "CBlkTest101", "101", 148, kTest101, nullptr, nullptr),
    MEMBER(51, "CBlkTest103", "103", 150, kTest103, nullptr, nullptr),
    MEMBER(52, "CBlkTest201", "201", 151, kTest201, nullptr, nullptr),
    MEMBER(53, "CBlkTest202", "202", 152, kTest201, nullptr, nullptr),
    MEMBER(54, "CBlkTest901", "901", 153, kTest901, nullptr, nullptr),
    MEMBER(55, "CBlkTest902", "902", 154, kTest902, nullptr, nullptr),
    MEMBER(56, "CBlkTest903", "903", 155, kTest903, nullptr, nullptr),
    MEMBER(57, "CBlkTestL006", "L006", 162, kTestL006, nullptr, nullptr),
    MEMBER(68, "CBlk035B", "035B", 170, k035B, nullptr, nullptr),
    MEMBER(69, "CBlk022A", "022PLAN2", 171, k022A, nullptr, nullptr),
};
#undef MEMBER

} // namespace

// Gives nullptr for a number without a row, such as 7 or 20, so a caller has to test the result
// before using it.
const FixedRowMember* FindFixedRowMember(int typeIndex)
{
    // The loop variable must be a reference: the address returned then points into kMembers and
    // stays valid while the program runs.
    for (const FixedRowMember& m : kMembers)
        if (m.typeIndex == typeIndex)
            return &m;
    return nullptr;
}

const std::vector<const FixedRowMember*>& FixedRowMembers()
{
    // Built on the first call and shared by later ones. The pointers lead into kMembers, so they
    // equal those from FindFixedRowMember and keep the table's order.
    static const std::vector<const FixedRowMember*> all = [] {
        std::vector<const FixedRowMember*> v;
        for (const FixedRowMember& m : kMembers)
            v.push_back(&m);
        return v;
    }();
    return all;
}
