/*
 * Drives the status and row-table classes directly and compares their visible state. The status
 * test attaches a recording owner, so one string shows which callbacks ran and in what order. The
 * row tests fill a table, then free, shift, resize or store it. Later expectations rest on the
 * entries left by earlier steps, so statements within a test cannot be reordered freely.
 */
#include "schedules/framework/BlkStatus.h"

#include "schedules/framework/MemoryFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each callback appends one letter, so a single comparison checks the order as well as the calls.
// Nothing resets the string by itself; a test clears it between steps.
class CRecordingOwner : public CBlkStatusOwner
{
public:
    void SetModified() override { calls += "M"; }
    void ShowStatusText() override { calls += "T"; }
    void OnMarkedDone() override { calls += "D"; }
    std::string calls;
};

} // namespace

TEST(StatusTest, TransitionsTellTheOwner)
{
    CRecordingOwner owner;
    CBlkStatus status(&owner);
    status.SetDone();
    EXPECT_EQ(owner.calls, "MDT");
    owner.calls.clear();
    status.SetDone();
    // A second SetDone repeats M and T but not D, which belongs to the change into the done state.
    EXPECT_EQ(owner.calls, "MT");
    EXPECT_EQ(FormatDoneChangedStatus(status), "Klar");
    EXPECT_TRUE(HasDoneChangedStatus(status));

    owner.calls.clear();
    status.SetChanged();
    EXPECT_EQ(owner.calls, "MT");
    EXPECT_EQ(FormatDoneChangedStatus(status), "Ändrad");
    status.Clear();
    EXPECT_EQ(FormatDoneChangedStatus(status), "");
    EXPECT_FALSE(HasDoneChangedStatus(status));

    owner.calls.clear();
    status.SetStatus(7);
    // SetStatus runs none of the owner's callbacks, unlike SetDone and SetChanged, and 7 formats
    // as no text.
    EXPECT_EQ(owner.calls, "");
    EXPECT_EQ(FormatDoneChangedStatus(status), "");

    CBlkStatus alone;
    alone.SetDone();
    EXPECT_EQ(alone.GetStatus(), STATUS_DONE);
}

TEST(RowInfoTest, AddEntryContinuesAfterTheLastUsedEntry)
{
    CBlkRowInfo rows;
    EXPECT_FALSE(rows.AddEntry(5, 1));
    EXPECT_EQ(rows.Find(5, 1), -1);
    rows.SetSize(8, false);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(rows.AddEntry(5, 100 + i));
    rows.Release(5, 102);
    rows.Release(9, 9);
    EXPECT_EQ(rows.FirstFree(), 2);
    EXPECT_TRUE(rows.AddEntry(7, 1));
    // The last used entry is 4, so the new one lands at 5 although 2 is free. For the same reason
    // AddEntry(7, 3) below fails once entry 7 is taken.
    EXPECT_EQ(rows.Find(7, 1), 5);
    EXPECT_EQ(rows.CountWithFirstKey(5), 4);

    rows.MarkReserved(6);
    EXPECT_TRUE(rows.IsTaken(6));
    EXPECT_FALSE(rows.HasKeys(6));
    ASSERT_NE(rows.GetEntry(6), nullptr);
    EXPECT_EQ(rows.GetEntry(6)->flag, 0);
    EXPECT_EQ(rows.GetEntry(2), nullptr);
    EXPECT_TRUE(rows.AddEntry(7, 2));
    EXPECT_EQ(rows.Find(7, 2), 7);
    EXPECT_FALSE(rows.AddEntry(7, 3));
    EXPECT_FALSE(rows.IsTaken(8));
    EXPECT_FALSE(rows.IsTaken(-1));

    rows.SetSize(3, true);
    EXPECT_EQ(rows.Find(5, 101), 1);
    EXPECT_EQ(rows.Find(5, 102), -1);
}

TEST(RowInfoTest, ShiftRowsStepsAroundTheCarriedRows)
{
    CBlkRowInfo rows;
    rows.SetSize(105, false);
    for (int i = 0; i < 105; ++i)
        ASSERT_TRUE(rows.AddEntry(1, i));
    // With a spacing of 35, rows 35 and 70 are carried rows that keep their place. Deleting row 30
    // pulls the others up around them: 34 takes 36, 69 takes 71, and 104 becomes free.
    rows.ShiftRows(30, true, 35);

    std::vector<int> expected(105);
    for (int p = 0; p < 105; ++p)
        expected[static_cast<size_t>(p)] = p;
    for (int p = 30; p <= 33; ++p)
        expected[static_cast<size_t>(p)] = p + 1;
    expected[34] = 36;
    for (int p = 36; p <= 68; ++p)
        expected[static_cast<size_t>(p)] = p + 1;
    expected[69] = 71;
    for (int p = 71; p <= 103; ++p)
        expected[static_cast<size_t>(p)] = p + 1;
    for (int p = 0; p < 104; ++p) {
        ASSERT_NE(rows.GetEntry(p), nullptr) << p;
        EXPECT_EQ(rows.GetEntry(p)->secondKey, expected[static_cast<size_t>(p)]) << p;
    }
    EXPECT_EQ(rows.GetEntry(104), nullptr);

    // Inserting at the same row puts every moved entry back, the inserted row free.
    rows.ShiftRows(30, false, 35);
    EXPECT_EQ(rows.GetEntry(30), nullptr);
    for (int p : {31, 32, 34, 35, 36, 37, 69, 70, 71, 72, 104})
        EXPECT_EQ(rows.GetEntry(p)->secondKey, p) << p;
}

TEST(RowInfoTest, ShiftRowsWithoutFixedRowsAndAtTheEnd)
{
    CBlkRowInfo rows;
    rows.SetSize(4, false);
    for (int i = 0; i < 4; ++i)
        rows.AddEntry(1, i);
    rows.ShiftRows(1, false, -1);
    // Inserting at 1 in a full table moves 1 to 2 and 2 to 3; the entry with key 3 drops off the
    // end.
    EXPECT_EQ(rows.GetEntry(1), nullptr);
    EXPECT_EQ(rows.GetEntry(2)->secondKey, 1);
    EXPECT_EQ(rows.GetEntry(3)->secondKey, 2);
    rows.ShiftRows(3, true, -1);
    EXPECT_EQ(rows.GetEntry(3), nullptr);
    EXPECT_EQ(rows.GetEntry(2)->secondKey, 1);
}

TEST(RowInfoTest, StoredFormRoundTripsAndRejectsCountsBeyondTheRecord)
{
    CMemoryFile empty;
    CBlkRowInfo none;
    EXPECT_TRUE(none.Write(empty));
    EXPECT_EQ(empty.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));

    CBlkRowInfo rows;
    rows.SetSize(2, false);
    rows.AddEntry(12, 300);
    rows.MarkReserved(1);
    CMemoryFile file;
    EXPECT_TRUE(rows.Write(file));
    // The count 2 comes first, then first key, second key and flag per entry, four little-endian
    // bytes each: 300 is 0x012C, stored as 0x2C, 1, 0, 0. A reserved entry has -1 in both keys.
    EXPECT_EQ(file.Bytes(), (std::vector<uint8_t>{2, 0, 0, 0, 12, 0, 0, 0, 0x2C, 1, 0, 0, 1, 0, 0, 0,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    CBlkRowInfo back;
    file.Seek(0, CFile::begin);
    EXPECT_TRUE(back.Read(file, file.GetRemaining()));
    EXPECT_EQ(back.Find(12, 300), 0);
    EXPECT_TRUE(back.IsTaken(1));
    EXPECT_FALSE(back.HasKeys(1));

    CMemoryFile hostile({0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4});
    CBlkRowInfo bad;
    bad.SetSize(3, false);
    // The count claims 0x7FFFFFFF entries with four bytes left to read. The refused read also
    // drops the three entries set up before it.
    EXPECT_FALSE(bad.Read(hostile, hostile.Bytes().size()));
    EXPECT_EQ(bad.GetCount(), 0);

    CMemoryFile cut({2, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_FALSE(bad.Read(cut, 40)); // the record claims more than the file holds
    EXPECT_EQ(bad.GetCount(), 0);
}
