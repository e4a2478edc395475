/*
 * Tests the VAT reconciliation schedule, mainly the change between monthly, quarterly and yearly
 * reporting and the reading of that choice from a record. Typing J in 400, 410 or 420 selects the
 * period. A change that would remove pages or figures asks first and takes its answer from the
 * queue in boxes. Ids in a row step by 10 per column and the total lies 60 above the first column,
 * so the row from 1110 has its total in 1170.
 */
#include "VatTestSupport.h"

#include "schedules/framework/FieldMap.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/vat/Blk111_2.h"

namespace {

using Strings = std::vector<std::string>;

class Blk111_2Test : public VatTest
{
protected:
    CBlk111_2* NewSchedule()
    {
        auto* s = CreateInTree<CBlk111_2>(TYPE_VAT_RECONCILIATION, "Avstämning moms");
        if (s) {
            s->SetDocument(&document);
            s->InitNew();
            s->Calculate(0, 0);
        }
        return s;
    }
    static Strings Captions(CBlk111_2& s, int page)
    {
        Strings out;
        for (const CBlkString& caption : s.Page(page)->captions)
            out.push_back(std::string(caption));
        return out;
    }
};

TEST_F(Blk111_2Test, MonthlyToQuarterlyToYearly)
{
    CBlk111_2* s = NewSchedule();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsMonthly());
    ASSERT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(Captions(*s, 0)[0], "2012 Jan");
    // "Nej" keeps the monthly schedule with both pages.
    boxes.QueueButton(2);
    Type(*s, 410, "J");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()),
              "När du byter redovisningsperiod från månadsvis moms kommer sidan 2 att tas bort. Vill du fortsätta?");
    // After a refusal the old choice must still be set and the new one clear, although J was typed
    // in 410; the page count alone would not show that.
    EXPECT_TRUE(s->IsMonthly());
    EXPECT_FALSE(s->IsQuarterly());
    EXPECT_EQ(s->GetPageCount(), 2);
    // The same input is repeated with the accepting answer. Page two goes, and the six columns
    // left all get the caption of a quarter.
    boxes.QueueButton(1);
    Type(*s, 410, "J");
    EXPECT_TRUE(s->IsQuarterly());
    EXPECT_EQ(s->GetPageCount(), 1);
    EXPECT_EQ(Captions(*s, 0), (Strings(6, "Kv ")));
    EXPECT_EQ(s->FindFieldEntry(1020)->flags, FIELD_EDITABLE);
    Type(*s, 1110, "100000");
    Type(*s, 1120, "50000");
    Type(*s, 1510, "25000");
    Type(*s, 3410, "10000");
    Type(*s, 5010, "90000");
    // 3510 is 25 000 - 10 000. 5610 takes up the 100 000 of 1110, and 5110 is what remains of it
    // after the 90 000 in 5010.
    EXPECT_EQ(V(*s, 3510), "15 000");
    EXPECT_EQ(V(*s, 5610), "100 000");
    EXPECT_EQ(V(*s, 5110), "10 000");
    EXPECT_EQ(V(*s, 1170), "150 000");
    // Quarterly to yearly asks; after "Ja" columns 1 to 5 are empty and locked.
    boxes.QueueButton(1);
    Type(*s, 420, "J");
    EXPECT_EQ(std::string(boxes.LastText()), "När du byter redovisningsperiod från kvartal till årsvis moms kommer ifyllda "
                                             "uppgifter tas bort. Vill du fortsätta?");
    EXPECT_TRUE(s->IsYearly());
    EXPECT_EQ(Captions(*s, 0), (Strings{"År ", "", "", "", "", ""}));
    EXPECT_EQ(V(*s, 1120), "");
    EXPECT_EQ(s->FindFieldEntry(1120)->flags, FIELD_READONLY);
    EXPECT_EQ(s->FindFieldEntry(3620)->flags, FIELD_READONLY);
    // With the other columns emptied, the total repeats the first column. In the row from 1110 it
    // falls from 150 000 to 100 000 as the 50 000 in 1120 goes.
    for (int slot : {0, 4, 24, 29, 30, 35})
        EXPECT_EQ(V(*s, Slot111_2Base(slot) + 60), V(*s, Slot111_2Base(slot))) << slot;
    EXPECT_EQ(V(*s, 1170), "100 000");
    // Yearly back to quarterly asks nothing and unlocks the columns.
    const size_t asked = boxes.Shown().size();
    Type(*s, 410, "J");
    // An unchanged number of boxes shows that no question was asked.
    EXPECT_EQ(boxes.Shown().size(), asked);
    EXPECT_EQ(s->FindFieldEntry(1120)->flags, FIELD_EDITABLE);
    // Unlocking the column does not bring back the 50 000 that was removed.
    EXPECT_EQ(V(*s, 1120), "");
    // Back to monthly asks nothing and brings the pages of the year back.
    Type(*s, 400, "J");
    EXPECT_EQ(boxes.Shown().size(), asked);
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(Captions(*s, 1)[0], " Jul");
}

TEST_F(Blk111_2Test, NineMonthsAndEighteenMonths)
{
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 9, 30));
    CBlk111_2* s = NewSchedule();
    ASSERT_EQ(s->GetPageCount(), 2);
    // Nine months fill page one and half of page two; the columns beyond the year keep empty
    // captions.
    EXPECT_EQ(Captions(*s, 1), (Strings{" Jul", " Aug", " Sep", "", "", ""}));
    // The first schedule is removed before the year changes, and s is then pointed at a new one,
    // since the old pointer must not be used again.
    GetScheduleCollection().RemoveAll();
    SetFiscalYear(CPDate(2012, 7, 1), CPDate(2013, 12, 31));
    s = NewSchedule();
    // Eighteen months at six to a page give three pages, the second starting in January.
    ASSERT_EQ(s->GetPageCount(), 3);
    EXPECT_EQ(Captions(*s, 1)[0], "2013 Jan");
    // Two pages to leave: the question names both.
    boxes.QueueButton(2);
    Type(*s, 420, "J");
    EXPECT_EQ(std::string(boxes.LastText()), "När du byter redovisningsperiod från månadsvis moms kommer sidorna 2 och 3 "
                                             "att tas bort. Vill du fortsätta?");
    // The queued answer was the refusal, so the three pages stay.
    EXPECT_EQ(s->GetPageCount(), 3);
    // Later pages hide the kind fields.
    EXPECT_EQ(s->FindFieldEntry(kPageIdStep + 500)->flags, FIELD_HIDDEN);
    EXPECT_EQ(V(*s, 500), "Redovisningsperiod:");
}

TEST_F(Blk111_2Test, TheQuarterlyFlagOfLevels118To122)
{
    CBlk111_2* s = NewSchedule();
    CMemoryFile out;
    ASSERT_TRUE(s->WriteData(out));
    // The item those levels add after the record: the quarterly flag as a stored string.
    out.WriteString("1");
    const std::vector<uint8_t> record = out.Bytes();
    // The same bytes are read at both levels. Level 120 takes the added string and becomes
    // quarterly with one page; level 123 does not take it and stays monthly with two.
    for (int level : {120, 123}) {
        CBlk111_2 read;
        CMemoryFile in(record);
        SetCurrentReadLevel(level);
        const bool ok = read.ReadData(in);
        // AfterRead runs while the read level is still set, as part of the same reading.
        read.AfterRead(0);
        // The level is reset before the assertion, because a fatal failure leaves the test at once
        // and would carry the level into later tests.
        SetCurrentReadLevel(-1);
        ASSERT_TRUE(ok) << level;
        EXPECT_EQ(read.IsQuarterly(), level == 120) << level;
        EXPECT_EQ(read.GetPageCount(), level == 120 ? 1 : 2) << level;
    }
    // A record that ends before the flag fails to read.
    CMemoryFile shortRecord(std::vector<uint8_t>(record.begin(), record.end() - 3));
    CBlk111_2 read;
    SetCurrentReadLevel(120);
    EXPECT_FALSE(read.ReadData(shortRecord));
    SetCurrentReadLevel(-1);
}

} // namespace
