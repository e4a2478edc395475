// The header of the closing file across its format versions. The table below writes each item
// as a file of a given version holds it (an independent encoding of the layout) and says what
// the reader must make of it when it is there and when the version predates it.

#include "DataTestSupport.h"

#include "data/ClosingFile.h"
#include "data/ClosingFileValues.h"
#include "data/ClosingSection.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <climits>
#include <functional>

namespace {

using Check = std::function<void(const CBokfData&, int version)>;

// One entry of the layout table: how its fields are written and what the reader must have made of
// them. An entry may hold several fields that entered the format together, and the numbering then
// skips ahead: item 12 writes two texts, so the next entry is 14.
struct Item
{
    // Names the entry in failure messages and lets SpecialValuesOfSingleItems find the one whose
    // writer it replaces.
    int number;
    // First version that has the item. Version 4 is the lowest one the tests read successfully, so
    // an item from 4 without a last version is never absent and needs no check for that.
    int from;
    int until; // last version that has the item
    // Gets the version because some items changed their layout during their life, such as 43 and
    // 46.
    std::function<void(CPCacheFile&, int version)> write;
    // Null for item 48, whose values are not looked up afterwards. Reading it with the wrong
    // length would still show, because the items after it would be out of place.
    Check present;
    Check absent; // null: nothing to check
};

void I(CPCacheFile& f, uint32_t v) { f.WriteInt(v); }
void S(CPCacheFile& f, const char* s) { f.WriteString(s); }
// An unset date becomes an empty text, so a comparison with a written date fails cleanly instead
// of formatting a date that is not there.
CString D(const CPDate& d) { return d.IsSet() ? d.FormatDate(2, '-') : CString(); }
// Always uses a point as decimal sign, so the expected texts hold even while a test has set a
// decimal comma. An amount that was never read gives an empty text, which the check of row 2 in
// item 43 relies on.
CString N(const CNum& n) { return n.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

// Needs a variable named v where it is used, which is why the checks call their version parameter
// v. One loop runs all versions, so without this text a failure would not tell which of them it
// came from.
#define EXPECT_AT(cond) EXPECT_TRUE(cond) << "version " << v

// Builds the table in the order of the file. Item 5 keeps a reference to the host, because the
// reader hands those three texts to the host and not to the closing data; the host must therefore
// outlive the returned items.
std::vector<Item> HeaderItems(CTestHost& host)
{
    // Turns a writer that does not care about the version into the two-argument form that
    // Item::write takes. The writer is copied into the result, since the parameter w is gone by
    // the time the table is used.
    auto constant = [](std::function<void(CPCacheFile&)> w) { return [w](CPCacheFile& f, int) { w(f); }; };
    // Some defaults are derived from other items, so the written values are chosen to differ from
    // them. Without item 8 the previous year starts one year before 2013-01-01, at 2012-01-01,
    // while the item itself says 2011-05-01. Without item 36, template row 3 takes the 21 of row
    // 0, and row 5 takes whatever row 2 holds, which is 23 from version 8 and -1 before it.
    std::vector<Item> items = {
        {3, 51, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyEditionFlag == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyEditionFlag == 0); }},
        {4, 4, INT_MAX, constant([](CPCacheFile& f) { S(f, "Bolaget AB"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyName == "Bolaget AB"); }, nullptr},
        {5, 4, 39, constant([](CPCacheFile& f) { S(f, "Gamla AB"); S(f, "556000-0001"); S(f, "Info"); }),
         [&host](const CBokfData&, int v) { EXPECT_AT(host.legacyTexts == "Gamla AB|556000-0001|Info"); },
         [&host](const CBokfData&, int v) { EXPECT_AT(host.legacyTexts.IsEmpty()); }},
        {6, 4, INT_MAX, constant([](CPCacheFile& f) { S(f, "2013-01-01"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_FiscalYearStart) == "2013-01-01"); }, nullptr},
        {7, 4, INT_MAX, constant([](CPCacheFile& f) { S(f, "2013-12-31"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_PeriodEnd) == "2013-12-31"); }, nullptr},
        {8, 7, INT_MAX, constant([](CPCacheFile& f) { S(f, "2011-05-01"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_PrevYearStart) == "2011-05-01"); },
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_PrevYearStart) == "2012-01-01"); }},
        {9, 7, INT_MAX, constant([](CPCacheFile& f) { S(f, "2011-12-31"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_PrevPeriodEnd) == "2011-12-31"); },
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_PrevPeriodEnd) == "2012-12-31"); }},
        // Files 107 to 110 with the electronic filing cannot be opened (tested on its own).
        {10, 92, INT_MAX, [](CPCacheFile& f, int v) { I(f, v >= 107 && v <= 110 ? 0 : 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ElectronicReport.GetValue() == (v >= 107 && v <= 110 ? 0 : 1)); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ElectronicReport.GetValue() == 0); }},
        {11, 94, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ReportFlagB.GetValue() == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ReportFlagB.GetValue() == 0); }},
        {12, 54, INT_MAX, constant([](CPCacheFile& f) { S(f, "Kol1"); S(f, "Kol2"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_IncomeHeadingCurrent == "Kol1" && d.m_IncomeHeadingPrevious == "Kol2"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_IncomeHeadingCurrent.IsEmpty() && d.m_IncomeHeadingPrevious.IsEmpty()); }},
        {14, 99, INT_MAX, constant([](CPCacheFile& f) { I(f, 3); I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_Framework == 3 && d.m_ReportFlagC.GetValue() == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_Framework == 0 && d.m_ReportFlagC.GetValue() == 0); }},
        {16, 132, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ReportFlagD.GetValue() == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ReportFlagD.GetValue() == 0); }},
        {17, 20, INT_MAX, constant([](CPCacheFile& f) { S(f, "2013-11-30"); S(f, "2012-11-30"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_FiscalYearEnd) == "2013-11-30" && D(d.m_PrevYearEnd) == "2012-11-30"); },
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_FiscalYearEnd) == "2013-12-31" && D(d.m_PrevYearEnd) == D(d.m_PrevPeriodEnd)); }},
        {19, 4, INT_MAX, constant([](CPCacheFile& f) { I(f, 2); I(f, 5); I(f, 3); S(f, "a.se\tb.se"); S(f, "X"); I(f, 7); }),
         [](const CBokfData& d, int v) {
             // The six fields have six different values, so two fields read in the wrong order
             // would show up here.
             EXPECT_AT(d.m_AmountUnit == 2 && d.m_TemplateLayout == 5 && d.m_ChartType == 3);
             EXPECT_AT(d.m_SieImportSources == "a.se\tb.se" && d.m_BookedSeries == "X");
             EXPECT_AT(d.m_BookedSeriesStart.GetValue() == 7);
         },
         nullptr},
        {25, 59, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); S(f, "Y"); I(f, 8); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_UnbookedSeries == "Y" && d.m_UnbookedSeriesStart.GetValue() == 8); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_UnbookedSeries == "BE" && d.m_UnbookedSeriesStart.GetValue() == 1); }},
        {28, 4, INT_MAX, constant([](CPCacheFile& f) { I(f, 11); I(f, 12); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyOption[0].GetValue() == 11 && d.m_CompanyOption[1].GetValue() == 12); },
         nullptr},
        {30, 115, INT_MAX, constant([](CPCacheFile& f) { I(f, 13); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyOption[2].GetValue() == 13); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyOption[2].GetValue() == 0); }},
        {31, 4, INT_MAX, constant([](CPCacheFile& f) { I(f, 14); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyOption[3].GetValue() == 14); }, nullptr},
        {32, 5, INT_MAX, constant([](CPCacheFile& f) { I(f, 15); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyOption[4].GetValue() == 15); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_CompanyOption[4].GetValue() == 1); }},
        {33, 4, INT_MAX, constant([](CPCacheFile& f) { I(f, 21); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[0] == 21); }, nullptr},
        {34, 50, INT_MAX, constant([](CPCacheFile& f) { I(f, 22); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[1] == 22); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[1] == -1); }},
        {35, 8, INT_MAX, constant([](CPCacheFile& f) { I(f, 23); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[2] == 23); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[2] == -1); }},
        {36, 35, INT_MAX, constant([](CPCacheFile& f) { I(f, 24); I(f, 26); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[3] == 24 && d.m_TemplateRowRef[5] == 26); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[3] == 21 && d.m_TemplateRowRef[5] == d.m_TemplateRowRef[2]); }},
        {38, 50, INT_MAX, constant([](CPCacheFile& f) { I(f, 25); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[4] == 25); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[4] == -1); }},
        {39, 4, INT_MAX, constant([](CPCacheFile& f) { I(f, 31); I(f, 32); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_LayoutOption1 == 31 && d.m_LayoutOption2 == 32); }, nullptr},
        {41, 49, INT_MAX, constant([](CPCacheFile& f) { I(f, 3); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_BalanceSheetUnit == 3); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_BalanceSheetUnit == 0); }},
        {42, 81, INT_MAX, constant([](CPCacheFile& f) { I(f, 2); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_IncomeStatementUnit == 2); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_IncomeStatementUnit == 0); }},
        {43, 6, INT_MAX,
         [](CPCacheFile& f, int v) {
             // From version 100 all 22 rows are stored, first the amounts in pairs and then the
             // texts in a run of their own. Row 6 holds 6.5 and -6.25, and its text is "T6".
             if (v >= 100) {
                 for (int i = 0; i < 22; ++i) {
                     f.WriteNum2(CNum2(i + 0.5));
                     f.WriteNum2(CNum2(-i - 0.25));
                 }
                 for (int i = 0; i < 22; ++i)
                     f.WriteString(CString("T") + CString(std::to_string(i)));
                 return;
             }
             // Up to version 30 the texts carry the number settings' separators.
             const CString decimal(v <= 30 ? GetDecimalSeparator() : '.');
             // Before version 100 the amounts are texts, and just these five rows have any. Row 1
             // is written as "1.5" and "-1", or as "1,5" up to version 30 when the settings say
             // comma. The reader has to place them by row number and leave row 2 empty.
             for (int row : {1, 3, 4, 5, 6}) {
                 f.WriteString(CString(std::to_string(row)) + decimal + "5");
                 f.WriteString("-" + CString(std::to_string(row)));
             }
             // Versions 38 to 99 add 20 texts for the 22 rows, so a text's position is not its
             // row: U12 belongs to row 14 and U19 to row 21, while row 11 gets none.
             if (v >= 38)
                 for (int i = 0; i < 20; ++i)
                     f.WriteString(CString("U") + CString(std::to_string(i)));
         },
         [](const CBokfData& d, int v) {
             // Row 1 comes out as 1.50 from both layouts. The previous amount of row 6 tells them
             // apart: -6 - 0.25 from version 100, and the text "-6" before that.
             EXPECT_AT(N(d.m_RRFunk[1].current) == "1.50");
             EXPECT_AT(N(d.m_RRFunk[6].previous) == (v >= 100 ? "-6.25" : "-6.00"));
             if (v >= 100)
                 EXPECT_AT(d.m_RRFunk[21].text == "T21" && N(d.m_RRFunk[21].current) == "21.50");
             else if (v >= 38)
                 EXPECT_AT(d.m_RRFunk[21].text == "U19" && d.m_RRFunk[14].text == "U12" && d.m_RRFunk[11].text.IsEmpty());
             else
                 EXPECT_AT(N(d.m_RRFunk[2].current).IsEmpty());
         },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_RRFunk[1].current.IsEmpty()); }},
        {44, 56, INT_MAX, constant([](CPCacheFile& f) { S(f, "Ref"); I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ReferenceText == "Ref" && d.m_ReferenceFlag == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ReferenceText.IsEmpty() && d.m_ReferenceFlag == 0); }},
        {46, 10, INT_MAX,
         [](CPCacheFile& f, int v) {
             // Version 10 has three flags here and later versions have four. Without the extra one
             // the reader would take the first integer of what follows as the last flag.
             if (v >= 11)
                 I(f, 1);
             I(f, 1);
             I(f, 1);
             I(f, v == 133 ? 0 : 7); // anything but 0 or 1 reads as 0
         },
         [](const CBokfData& d, int v) {
             EXPECT_AT(d.m_LargeCompany.GetValue() == 1 && d.m_GroupParent.GetValue() == 1 && d.m_GroupSubsidiary.GetValue() == 0);
         },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_LargeCompany.GetValue() == 0 && d.m_GroupParent.GetValue() == 0); }},
        {47, 53, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingKind == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingKind == 0); }},
        {48, 111, 113,
         [](CPCacheFile& f, int v) {
             // Version 111 has no bytes for this item. Versions 112 and 113 hold a 2 and then two
             // records of five texts each, followed by six integers in 112 and eight in 113. From
             // version 114 the item is gone.
             if (v == 111)
                 return;
             I(f, 2);
             for (int r = 0; r < 2; ++r) {
                 for (const char* s : {"Eva", "Ek", "19700101-1234", "eva@ek.se", "Ordf."})
                     S(f, s);
                 for (int k = 0; k < (v == 113 ? 8 : 6); ++k)
                     I(f, 1);
             }
         },
         nullptr, nullptr},
        {49, 19, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); I(f, 1); S(f, "Lena"); S(f, "2013-02-02"); }),
         [](const CBokfData& d, int v) {
             EXPECT_AT(d.m_ClosingLocked.GetValue() == 1 && d.m_ReportLocked.GetValue() == 1);
             EXPECT_AT(d.m_LegacyLockUser == "Lena" && d.m_LegacyLockDate == "2013-02-02");
         },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingLocked.GetValue() == 0 && d.m_LegacyLockUser.IsEmpty()); }},
        {53, 29, INT_MAX, constant([](CPCacheFile& f) { S(f, "Not1"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingNote1 == "Not1"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingNote1.IsEmpty()); }},
        {54, 109, INT_MAX, constant([](CPCacheFile& f) { S(f, "Not2"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingNote2 == "Not2"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingNote2.IsEmpty()); }},
        {55, 42, INT_MAX, constant([](CPCacheFile& f) { S(f, "Brutto\tFörlust"); S(f, "3000-3999"); }),
         [](const CBokfData& d, int v) {
             // The tab is part of the caption and must come back with it, as the default caption
             // has one too.
             EXPECT_AT(d.m_StandardHeadings[0].caption == "Brutto\tFörlust" && d.m_StandardHeadings[0].accountRanges == "3000-3999");
         },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StandardHeadings[0].caption == "Bruttovinst\tBruttoförlust"); }},
        {57, 65, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ScheduleTreeFlag1 == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ScheduleTreeFlag1 == 0); }},
        {58, 66, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ScheduleTreeFlag2 == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ScheduleTreeFlag2 == 0); }},
        {59, 71, INT_MAX, constant([](CPCacheFile& f) { I(f, 1); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ScheduleTreeFlag3 == 1); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ScheduleTreeFlag3 == 0); }},
        {60, 73, INT_MAX, constant([](CPCacheFile& f) { S(f, "2012-06-30"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_MappingDate) == "2012-06-30"); },
         [](const CBokfData& d, int v) { EXPECT_AT(D(d.m_MappingDate) == D(CPDate::CPDateToday())); }},
        {61, 76, INT_MAX, constant([](CPCacheFile& f) { I(f, 2); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_IncomeStatementForm.GetValue() == 2 && !GetClosingFileState().olderThan76); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_IncomeStatementForm.GetValue() == 0 && GetClosingFileState().olderThan76); }},
        {62, 102, INT_MAX, constant([](CPCacheFile& f) { I(f, 5); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_BookkeepingProduct.GetValue() == 5); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_BookkeepingProduct.GetValue() == 1); }},
        {63, 119, INT_MAX, constant([](CPCacheFile& f) { I(f, 4); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingOption2.GetValue() == 4); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingOption2.GetValue() == 0); }},
        {64, 84, INT_MAX, constant([](CPCacheFile& f) { I(f, 6); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingOption3 == 6); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_ClosingOption3 == 0); }},
        {65, 86, INT_MAX,
         constant([](CPCacheFile& f) {
             // These are fourteen fields in a row, numbers 65 to 78, so the next entry is 79.
             // Checking the first and the last is enough to notice a run that is too short or
             // shifted.
             for (int i = 0; i < 14; ++i)
                 f.WriteString(CString("s") + CString(std::to_string(i)));
         }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[0] == "s0" && d.m_StatusStamps[13] == "s13"); },
         [](const CBokfData& d, int v) {
             // The lock stamps come from the legacy lock user and date.
             CString user = v >= 19 ? "Lena" : "";
             // Versions 19 to 85 have item 49 but not this one, so both stamps show "Lena". Before
             // version 19 there is no user to take over. The export stamp has no older source and
             // stays empty.
             EXPECT_AT(d.m_StatusStamps[STAMP_CLOSING_LOCKED_USER] == user && d.m_StatusStamps[STAMP_REPORT_LOCKED_USER] == user);
             EXPECT_AT(d.m_StatusStamps[STAMP_EXPORT_USER].IsEmpty());
         }},
        {79, 87, INT_MAX, constant([](CPCacheFile& f) { S(f, "Stamp1"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[STAMP_TEXT1] == "Stamp1"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[STAMP_TEXT1].IsEmpty()); }},
        {80, 88, INT_MAX, constant([](CPCacheFile& f) { S(f, "Fnr"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_LinkedCompanyRef == "Fnr"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_LinkedCompanyRef.IsEmpty()); }},
        {81, 91, INT_MAX, constant([](CPCacheFile& f) { S(f, "500 aktier"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_SharesText == "500 aktier"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_SharesText == "xx aktier"); }},
        {82, 95, INT_MAX, constant([](CPCacheFile& f) { S(f, "u1"); S(f, "d1"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[STAMP_EXTRA1_USER] == "u1" && d.m_StatusStamps[STAMP_EXTRA1_DATE] == "d1"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[STAMP_EXTRA1_USER].IsEmpty()); }},
        {84, 96, INT_MAX, constant([](CPCacheFile& f) { S(f, "u2"); S(f, "d2"); }),
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[STAMP_EXTRA2_USER] == "u2" && d.m_StatusStamps[STAMP_EXTRA2_DATE] == "d2"); },
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_StatusStamps[STAMP_EXTRA2_USER].IsEmpty()); }},
        {86, 78, INT_MAX,
         constant([](CPCacheFile& f) {
             // Oldest first; free slots and pairs with -1 are skipped, a repeated pair moves up.
             for (auto [t, i] : std::vector<std::pair<int, int>>{{1, 1}, {-1, -1}, {2, 0}, {1, 1}, {5, -1}}) {
                 // The casts store -1 as 0xFFFFFFFF, and the reader has to see it as -1 again to
                 // recognise a free slot.
                 I(f, static_cast<uint32_t>(t));
                 I(f, static_cast<uint32_t>(i));
             }
         }),
         [](const CBokfData& d, int v) {
             // (1, 1) goes in, (-1, -1) is skipped, and (2, 0) goes in front of it. The second (1,
             // 1) moves that pair back to the front, and (5, -1) is skipped for its -1. That
             // leaves two pairs, with (1, 1) as the newest.
             EXPECT_AT(d.GetIdPairCount() == 2 && d.GetIdPair(0) == std::make_pair(1, 1) && d.GetIdPair(1) == std::make_pair(2, 0));
         },
         [](const CBokfData& d, int v) { EXPECT_AT(d.GetIdPairCount() == 0); }},
    };
    return items;
}

// Both ends belong to the range. The writer and the checks ask the same function, so what a file
// holds and what is expected of it cannot drift apart.
bool Has(const Item& item, int v)
{
    return v >= item.from && v <= item.until;
}

// A header of the given version in the file at path, followed by what tail writes.
void WriteHeaderOfVersion(const std::vector<Item>& items, int v, const std::string& path,
                          const std::function<void(CPCacheFile&)>& tail = nullptr)
{
    // The path may lead into a bin folder that does not exist yet, as in the round-trip test.
    // Nothing happens when the folder is already there.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    CPWriteFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    f.EnableWriteCache();
    // The mark and the version come before the first entry of the table, which therefore starts at
    // number 3.
    f.WriteString("QAD");
    f.WriteInt(static_cast<uint32_t>(v));
    // The order of the table is the order in the file. An item that the version lacks leaves no
    // gap, so the reader has to know from the version alone what comes next.
    for (const Item& item : items)
        if (Has(item, v))
            item.write(f, v);
    // ReadClosingHeader is content with a header alone. OpenClosing goes on to the contents after
    // it, so a file meant for that call needs a tail.
    if (tail)
        tail(f);
    ASSERT_TRUE(f.Close());
}

// Reads headers on their own, without the sections behind them, into the shared closing data. The
// tests that save work in the same temporary folder.
class ClosingHeader : public DataTest
{
protected:
    // Returns the result code instead of checking it, because several tests expect a refusal. A
    // caller that does not need the version may leave its pointer null.
    int ReadHeader(const std::string& path, int* version = nullptr, bool acceptNewer = false)
    {
        CPReadFile f;
        // The ASSERT macros can only be used in functions that return void, so a failed open is
        // recorded here and the function goes on.
        EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        ClosingReadParams params;
        params.file = &f;
        params.versionOut = version;
        params.acceptNewer = acceptNewer;
        return ReadClosingHeader(params);
    }
    TempFolder folder;
};

TEST_F(ClosingHeader, EveryItemPresentFromItsVersionAndDefaultedBefore)
{
    std::vector<Item> items = HeaderItems(host);
    // A decimal comma, so that the old amount texts are known to be read with the settings.
    SetDecimalSeparator(',');
    // Covers the whole accepted range: version 3 is refused as damaged and 134 counts as newer.
    for (int v = 4; v <= 133; ++v) {
        // Each round starts from the defaults, or a value read from the version before could hide
        // a default that is missing. The host's texts lie outside the closing data and are cleared
        // separately; left over from version 39, they would make the check of item 5 fail at
        // version 40.
        GetBokfData().Reset();
        host.legacyTexts.Empty();
        std::string path = folder.File("header.bin");
        WriteHeaderOfVersion(items, v, path);
        int version = -1;
        ASSERT_EQ(ReadHeader(path, &version), CLOSINGREAD_OK) << "version " << v;
        EXPECT_EQ(version, v);
        for (const Item& item : items) {
            // The checks themselves only report the version, so the trace adds which item failed.
            SCOPED_TRACE(testing::Message() << "item " << item.number);
            if (Has(item, v)) {
                if (item.present)
                    item.present(GetBokfData(), v);
            } else if (item.absent) {
                item.absent(GetBokfData(), v);
            }
        }
    }
    // Takes back the decimal comma, which could otherwise reach tests that run later in the same
    // process.
    ResetNumberSettings();
}

TEST_F(ClosingHeader, AllItemsRoundTripThroughSaveAndOpen)
{
    std::vector<Item> items = HeaderItems(host);
    host.companyEdition = true;
    // The header, then an empty chart and two empty transaction stores.
    WriteHeaderOfVersion(items, 133, folder.File("bin/BlkData.bin"), [](CPCacheFile& f) {
        for (int i = 0; i < 8; ++i)
            f.WriteInt(0);
    });
    // The same expectations are used twice: first on the bytes written by the table, then on the
    // file that the program saved itself. Items that ended before version 133, such as 5 and 48,
    // are passed over.
    auto checkAll = [&]() {
        for (const Item& item : items) {
            SCOPED_TRACE(testing::Message() << "item " << item.number);
            if (item.present && Has(item, 133))
                item.present(GetBokfData(), 133);
        }
    };
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    checkAll();
    ASSERT_TRUE(SaveClosingFile());
    std::string saved = ReadBytes(folder.File("bin/BlkData.bin"));
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    checkAll();
    ASSERT_TRUE(SaveClosingFile());
    // Compares two saves by the program, not a save with the table's file. The two may differ,
    // since the table writes five recent pairs of which two are kept.
    EXPECT_EQ(ReadBytes(folder.File("bin/BlkData.bin")), saved);
    EXPECT_FALSE(std::filesystem::exists(folder.File("bin/~BlkData.tmp")));
}

TEST_F(ClosingHeader, SpecialValuesOfSingleItems)
{
    std::vector<Item> items = HeaderItems(host);
    // Each case patches the file of a version before it is read.
    struct Case
    {
        int version;
        int item;
        // Takes the place of the named item's writer. The other items stay as in the table, so the
        // patched one is the only thing unusual in the file.
        std::function<void(CPCacheFile&, int)> write;
        int result;
        Check check;
    };
    // Framework 1 is turned into FRAMEWORK_K2 at version 129 but kept as 1 at version 130. An
    // amount unit of 3 makes the file damaged, and the source text "(gammal)" is read as no
    // sources. A -1 for template row 5 falls back to row 2, which item 35 has set to 23. Version
    // 108 with the electronic report switched on is not opened, which is a different result from a
    // damaged file.
    const Case cases[] = {
        {129, 14, [](CPCacheFile& f, int) { I(f, 1); I(f, 0); }, CLOSINGREAD_OK,
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_Framework == FRAMEWORK_K2); }},
        {130, 14, [](CPCacheFile& f, int) { I(f, 1); I(f, 0); }, CLOSINGREAD_OK,
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_Framework == 1); }},
        {133, 19, [](CPCacheFile& f, int) { I(f, 3); I(f, 5); I(f, 3); S(f, ""); S(f, "A"); I(f, 1); },
         CLOSINGREAD_FAILED, nullptr},
        {133, 19, [](CPCacheFile& f, int) { I(f, 2); I(f, 5); I(f, 3); S(f, "(gammal)"); S(f, "A"); I(f, 1); },
         CLOSINGREAD_OK, [](const CBokfData& d, int v) { EXPECT_AT(d.m_SieImportSources.IsEmpty()); }},
        {133, 36, [](CPCacheFile& f, int) { I(f, 24); I(f, static_cast<uint32_t>(-1)); }, CLOSINGREAD_OK,
         [](const CBokfData& d, int v) { EXPECT_AT(d.m_TemplateRowRef[5] == 23); }},
        {108, 10, [](CPCacheFile& f, int) { I(f, 1); }, CLOSINGREAD_NOT_OPENED, nullptr},
    };
    for (const Case& c : cases) {
        GetBokfData().Reset();
        // Works on a copy, so the patch of one case does not reach the next.
        std::vector<Item> patched = items;
        for (Item& item : patched)
            if (item.number == c.item)
                item.write = c.write;
        std::string path = folder.File("special.bin");
        WriteHeaderOfVersion(patched, c.version, path);
        // Taken before the read to prove that a new box appeared. The last text alone could come
        // from an earlier case.
        size_t shown = boxes.Shown().size();
        EXPECT_EQ(ReadHeader(path), c.result) << c.version << " item " << c.item;
        if (c.result == CLOSINGREAD_FAILED) {
            ASSERT_GT(boxes.Shown().size(), shown);
            EXPECT_EQ(ReaderText(boxes.LastText()), "Felaktig datafil.");
        }
        if (c.check)
            c.check(GetBokfData(), c.version);
    }
    // The read level is shared by the value readers. It must be back at -1 after refused files
    // too, or a later read could go by the version of this one.
    EXPECT_EQ(GetCurrentReadLevel(), -1);
}

TEST_F(ClosingHeader, NewerFilesAndBadMagic)
{
    std::vector<Item> items = HeaderItems(host);
    std::string path = folder.File("newer.bin");
    WriteHeaderOfVersion(items, 134, path);
    int version = 0;
    // A newer file is refused unless the caller accepts it, but the version is still handed out
    // and the closing does not count as open.
    EXPECT_EQ(ReadHeader(path, &version), CLOSINGREAD_NEWER);
    EXPECT_EQ(version, 134);
    EXPECT_EQ(boxes.LastText(), "Bokslutet är skapat med en senare version av Tovra Ardeno.");
    EXPECT_EQ(GetBokfData().m_IsOpen, 0);

    // When accepted, a newer file is read up to the company-edition flag and no further. The
    // closing then counts as open but may not be saved, because a save would replace the file with
    // data that was never read.
    EXPECT_EQ(ReadHeader(path, &version, true), CLOSINGREAD_OK);
    EXPECT_EQ(GetBokfData().m_IsOpen, 1);
    EXPECT_EQ(GetBokfData().m_CompanyEditionFlag, 1);
    EXPECT_TRUE(GetBokfData().m_CompanyName.IsEmpty()); // stopped after item 3
    EXPECT_TRUE(GetClosingFileState().saveForbidden);
    // With a folder set, the refusal comes from the ban on saving and not from a missing path. Not
    // even the bin folder may be created.
    GetBokfData().SetClosingFolder(folder.Path().c_str());
    EXPECT_FALSE(SaveClosingFile());
    EXPECT_FALSE(std::filesystem::exists(folder.File("bin")));

    // The first pair has a wrong mark with a good version, the second the right mark with a
    // version just below the lowest accepted one. The last round also leaves behind the file that
    // the probe below reads.
    for (auto [magic, v] : std::vector<std::pair<const char*, int>>{{"QAE", 133}, {"QAD", 3}, {"", 0}}) {
        CPWriteFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        f.WriteString(magic);
        f.WriteInt(static_cast<uint32_t>(v));
        f.Close();
        EXPECT_EQ(ReadHeader(path), CLOSINGREAD_FAILED) << magic << v;
        EXPECT_EQ(ReaderText(boxes.LastText()), "Felaktig datafil.");
    }

    // A probe reads the version of anything and rewinds.
    CPReadFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    int probed = -1;
    // The reader has just refused this file, yet the probe succeeds and reports its version 0. It
    // ends at position 0, so the same open file can be read from the start afterwards.
    EXPECT_EQ(ProbeClosingFile(f, &probed), CLOSINGREAD_OK);
    EXPECT_EQ(probed, 0);
    EXPECT_EQ(f.GetPosition(), 0u);
}

} // namespace
