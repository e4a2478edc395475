/*
 * Tests that the tax schedules survive being saved in a closing file and read again, and that an
 * old file is converted on the way in. The tests fill schedules, write, empty the collection by
 * reopening, and compare fields or the bytes of a second save. For the old format a current
 * section is rewritten in memory to the layout of level 100 and put behind a header, a chart and
 * an empty transaction list. Some values are deliberately set wrong before saving, to tell what is
 * stored from what is calculated again.
 */
#include "TaxTestSupport.h"

#include "../../data/OldClosingWriter.h"
#include "../framework/ClosingFileTestSupport.h"

#include "schedules/framework/BlkFields.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk075.h"

#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

class TaxClosingFileTest : public WithScheduleClosingFile<TaxTest>
{
};

// The schedule section as a program of format level 100 wrote it: the same records, but the
// header account of each schedule in two bytes, as before level 101.
std::vector<uint8_t> SectionOfLevel100(const std::vector<uint8_t>& current)
{
    // The section is little-endian with no alignment, so numbers are put together byte by byte.
    // The checked access throws if a wrong offset leads past the end.
    auto u16 = [&](size_t at) { return static_cast<unsigned>(current.at(at) | current.at(at + 1) << 8); };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
    std::vector<uint8_t> old;
    size_t at = 0;
    while (at + 8 <= current.size()) {
        // A type of -1 ends the section. The mark and anything behind it are copied unchanged, as
        // they hold no header account.
        if (static_cast<int16_t>(u16(at + 6)) == -1) {
            old.insert(old.end(), current.begin() + static_cast<long>(at), current.end());
            return old;
        }
        // The stored length counts from its own first byte, so adding it to that position gives
        // the start of the next record.
        const size_t lengthAt = at + 10;
        const size_t end = lengthAt + u32(lengthAt);
        // The base data: fixed items, the stored fields, the end mark.
        size_t p = lengthAt + 4 + 2 + 2 + 2 + 2 + 2 + 4 + 4 + 4 + 48 + 4;
        unsigned fields = u16(p);
        p += 2;
        for (; fields > 0; --fields) {
            // Each field starts with six bytes, the last two of them its kind. The size of what
            // follows depends on the kind alone, so a wrong size here would shift every later
            // position in the record.
            const int kind = static_cast<int16_t>(u16(p + 4));
            p += 6;
            // These kinds carry their own length in two bytes before the content. The others have
            // a fixed size, and kind 0 has no content at all.
            if (kind == KIND_TEXT || kind == KIND_DATE || IsAmountKind(kind))
                p += 2 + u16(p);
            else
                p += kind == KIND_INT ? 3 : kind == KIND_YESNO ? 2 : kind == 0 ? 0 : 5;
        }
        p += 4;
        // The header: number, page (empty mark and value), account (empty mark and value).
        p += 2 + u16(p) + 1;
        // This stops at the account's value, behind its empty mark. The value has four bytes, with
        // the low half first.
        p += 2 + 2 + 2;
        // The copy takes the low two bytes of the account and leaves out the high two. That keeps
        // the number only up to 65 535, which is enough for accounts of four digits such as 1630.
        std::vector<uint8_t> record(current.begin() + static_cast<long>(at), current.begin() + static_cast<long>(p + 2));
        record.insert(record.end(), current.begin() + static_cast<long>(p + 4), current.begin() + static_cast<long>(end));
        // The record is two bytes shorter, so its stored length must be too; otherwise the reader
        // would look for the next record in the wrong place.
        const uint32_t length = static_cast<uint32_t>(end - lengthAt - 2);
        std::memcpy(&record[lengthAt - at], &length, 4);
        old.insert(old.end(), record.begin(), record.end());
        at = end;
    }
    // Only a section without an end mark gets here. The test is marked as failed, but the records
    // converted so far are returned so that it can go on.
    ADD_FAILURE() << "no end of the schedule section";
    return old;
}

// A closing with a tax cost schedule holding a deficit and a tax allocation reserves and a tax
// computation schedule without one.
class OldClosingFileTest : public TaxClosingFileTest
{
protected:
    void SetUp() override
    {
        TaxClosingFileTest::SetUp();
        CBlk015* cost = Create015();
        auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
        CBlk074* tax = Create074();
        // The fields are written directly and not typed, since a typed deficit is passed on to the
        // other schedules. This comes after all three are created, so that creation can't change
        // the values.
        cost->N(2141) = CNum0(30000.0);
        reserves->N(3510).SetEmpty();
        tax->N(3510).SetEmpty();
        // The process id keeps test runs in parallel from writing to each other's file.
        path = std::filesystem::temp_directory_path() / ("ardeno-tax100-" + std::to_string(::getpid()) + ".bin");
    }
    void TearDown() override
    {
        // The file is removed here also after a failed test, before the base fixture takes down
        // its own things.
        std::filesystem::remove(path);
        TaxClosingFileTest::TearDown();
    }
    // The closing written as a level-100 program wrote it, then read into an empty collection.
    int WriteAndReadAtLevel100()
    {
        // The schedules must be saved to memory before the collection is emptied further down.
        CMemoryFile section;
        EXPECT_TRUE(GetScheduleCollection().SaveSchedules(section));
        {
            // The inner block ends the writer's life before the same path is opened for reading.
            CPWriteFile out;
            EXPECT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            oldclosing::Header header;
            // The version in the header is what makes the reader treat the section as level 100,
            // so it must agree with the two-byte accounts written below.
            header.version = 100;
            oldclosing::WriteHeader(out, header);
            EXPECT_TRUE(GetKontoHanterare().WriteToStream(out));
            // No closing transactions.
            out.WriteInt(0);
            const std::vector<uint8_t> old = SectionOfLevel100(section.Bytes());
            EXPECT_TRUE(out.Write(old.data(), static_cast<unsigned>(old.size())));
            EXPECT_TRUE(out.Close());
        }
        // Nothing may be left from the schedules that were saved, so that what the test finds
        // afterwards can only come from the file.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        CPReadFile in;
        if (!in.Open(path.c_str(), CFile::modeRead))
            return CLOSINGREAD_FAILED;
        ClosingReadParams params;
        params.file = &in;
        return ReadClosingFile(params);
    }
    static std::string Deficit(int type, int id)
    {
        // A missing schedule gives a null pointer, which the cast passes on. The question mark
        // then fails the comparison with a readable text instead of a crash.
        auto* s = dynamic_cast<CTaxSchedule*>(GetScheduleCollection().GetBlockInstance(type, 0));
        return s ? Text(s->N(id)) : "?";
    }

    std::filesystem::path path;
};

TEST_F(OldClosingFileTest, AFileOfLevel100SharesTheDeficitOfTheTaxCostScheduleAndACurrentFileIsKept)
{
    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    // A current file is taken as it is, even if its schedules disagree about the deficit. The same
    // unequal state is then the starting point for the old file.
    EXPECT_EQ(Deficit(TYPE_TAX_COST, 2141), "30000");
    EXPECT_EQ(Deficit(TYPE_TAX_ALLOCATION_RESERVES, 3510), "");
    EXPECT_EQ(Deficit(TYPE_TAX_COMPUTATION, 3510), "");

    ASSERT_EQ(WriteAndReadAtLevel100(), CLOSINGREAD_OK);
    EXPECT_EQ(GetCurrentReadLevel(), -1);
    EXPECT_EQ(Deficit(TYPE_TAX_COST, 2141), "30000");
    // Only the old file is evened out. The reserves take the deficit with the same sign as the tax
    // cost schedule, the tax computation with a minus sign.
    EXPECT_EQ(Deficit(TYPE_TAX_ALLOCATION_RESERVES, 3510), "30000");
    EXPECT_EQ(Deficit(TYPE_TAX_COMPUTATION, 3510), "-30000");
    auto* cost = dynamic_cast<CBlk015*>(GetScheduleCollection().GetBlockInstance(TYPE_TAX_COST, 0));
    ASSERT_NE(cost, nullptr);
    // The account has come through its two-byte form. Had the section been cut wrongly, the number
    // or the records after it would be off.
    EXPECT_EQ(cost->m_account.GetValue(), 1630);
}

TEST_F(TaxClosingFileTest, EveryTaxScheduleReopensWithItsValuesAndSavesToTheSameBytes)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    auto* deferred = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    // A typed deficit reaches the other two schedules, with the sign turned. The checks after
    // reopening find it as 50 000 in both.
    Type(*tax, 3510, "-50000");
    tax->OnButton(1000);
    Type(*tax, 5092, "20000");
    Type(*tax, 5540, "Särskild skatt");
    Type(*tax, 10250, "12");
    Type(*cost, 1471, "12");
    Type(*cost, 1473, "1500");
    Type(*cost, 2150, "Övrig justering");
    Type(*cost, 2160, "700");
    Type(*reserves, 15090, "N");
    Type(*reserves, 11080, "40000");
    Type(*reserves, 12000, "2128");
    Type(*reserves, 10017, "50000");
    Type(*reserves, 10020, "45000");
    Type(*deferred, 4100, "Inventarier");
    Type(*deferred, 4200, "500000");
    Type(*deferred, 4300, "400000");
    // A year that the schedule computes itself is not taken from the file.
    reserves->Y(10027).SetValue(1999);

    // The booked column follows the balances of the chart, not what the file holds of it.
    tax->N(10195) = CNum0(1.0);
    tax->N(10234) = CNum0(2.0);
    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* rt = Stored<CBlk074>(TYPE_TAX_COMPUTATION);
    auto* rc = Stored<CBlk015>(TYPE_TAX_COST);
    auto* rr = Stored<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES);
    auto* rd = Stored<CBlk075>(TYPE_DEFERRED_TAX);
    ASSERT_TRUE(rt && rc && rr && rd);
    // 10195 and 10234 are back from the chart and the typed inputs, not 1 and 2 as saved: 300 000
    // - 50 000 of appropriations - 50 000 of deficit = 200 000.
    Expect(*rt, {{3510, "-50000"}, {10232, "-50000"}, {5092, "20000"}, {10195, "300000"}, {10234, "200000"}});
    EXPECT_EQ(std::string(rt->S(5540)), "Särskild skatt");
    // 18 000 is the product of the typed 12 and 1 500.
    Expect(*rc, {{1475, "18000"}, {2141, "50000"}, {2160, "700"}});
    Expect(*rr, {{11080, "40000"}, {10017, "50000"}, {11086, "40000"}, {3510, "50000"}});
    EXPECT_EQ(rr->Y(10027).GetValue(), 2007);
    EXPECT_FALSE(rr->B(15090).IsSet());
    EXPECT_EQ(rr->FindFieldEntry(11080)->flags, 0);
    EXPECT_NE(rr->FindFieldEntry(15100)->flags, 0);
    Expect(*rd, {{4600, "22000.00"}, {4550, "22.00"}});
    EXPECT_EQ(std::string(rd->S(4100)), "Inventarier");

    // The first file held values that reading replaced, so its bytes can't be the reference. The
    // comparison starts with the file written after the first reopening, when all values have
    // settled.
    ASSERT_TRUE(file->Write());
    const CScheduleClosingFile::Bytes saved = file->OnDisk();
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    ASSERT_TRUE(file->Write());
    EXPECT_EQ(file->OnDisk(), saved);
}

TEST_F(TaxClosingFileTest, AStoredDeferredTaxRateStaysAsItWas)
{
    auto* deferred = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    // The year would give 22 %, so a rate of 26,30 after reopening can only come from the file.
    Type(*deferred, 4550, "26,30");
    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* read = Stored<CBlk075>(TYPE_DEFERRED_TAX);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Text(read->N(4550)), "26.30");
}

} // namespace

namespace {

// The schedule section of a closing holding a tax cost schedule with a deficit and a tax
// allocation reserves and a tax computation schedule without one, read at a format level.
class OldDeficitTest : public TaxTest
{
protected:
    // Builds the section and leaves the collection empty, ready for Load. The two deficits are
    // emptied directly, so that the saved schedules disagree as in the fixture above.
    std::vector<uint8_t> Section()
    {
        CBlk015* cost = Create015();
        auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
        CBlk074* tax = Create074();
        cost->N(2141) = CNum0(30000.0);
        reserves->N(3510).SetEmpty();
        tax->N(3510).SetEmpty();
        CMemoryFile out;
        EXPECT_TRUE(GetScheduleCollection().SaveSchedules(out));
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        return out.Bytes();
    }
    // The read level is set only around the loading and put back to -1, since it also affects how
    // schedules are created later.
    void Load(const std::vector<uint8_t>& bytes, int level)
    {
        CMemoryFile in(bytes);
        SetCurrentReadLevel(level);
        EXPECT_TRUE(GetScheduleCollection().LoadSchedules(in));
        SetCurrentReadLevel(-1);
    }
    // Returns the field itself in the loaded schedule, so the reference is valid only as long as
    // that schedule is in the collection. The schedule and the field must exist; there is no check
    // for null.
    static CNum& Deficit(int type)
    {
        return *dynamic_cast<CNum*>(GetScheduleCollection().GetBlockInstance(type, 0)->FindFieldEntry(
            type == TYPE_TAX_COST ? 2141 : 3510)->value);
    }
};

// (The conversion of a file before level 107 is tested on the schedules' OnLoaded, since a
// section of the current format does not read at an older level.)
TEST_F(OldDeficitTest, ACurrentFileKeepsTheDeficitsAsStored)
{
    const std::vector<uint8_t> bytes = Section();
    Load(bytes, 133);
    EXPECT_EQ(Text(Deficit(TYPE_TAX_COST)), "30000");
    EXPECT_TRUE(Deficit(TYPE_TAX_ALLOCATION_RESERVES).IsEmpty());
    EXPECT_TRUE(Deficit(TYPE_TAX_COMPUTATION).IsEmpty());
}

} // namespace

namespace {

// The old forms keep every typed field over a save and a reopen, and save the same bytes again.
TEST_F(TaxClosingFileTest, OldFormsReopenWithEveryFieldAndSaveTheSameBytes)
{
    constexpr int kOldForms[] = {46, 45, 79, 80};
    // Collects all fields of the forms by type and id. A form that is missing after reopening
    // leaves no entries, which makes the comparison of the maps fail.
    auto values = [&] {
        std::map<std::pair<int, int>, std::string> out;
        for (int type : kOldForms)
            if (CBlkData* s = GetScheduleCollection().GetBlockInstance(type, 0))
                for (int id : s->GetFieldMap().Keys())
                    out[{type, id}] = V(*s, id);
        return out;
    };
    for (int type : kOldForms) {
        CBlkData2* s = Create<CBlkData2>(type, "Bilaga");
        ASSERT_NE(s, nullptr) << type;
        for (int id : s->GetFieldMap().Keys()) {
            const CIDOTabEntry* entry = s->FindFieldEntry(id);
            // Header fields and those the form calculates or locks are left out. The flags are
            // read when the field's turn comes, as typing in an earlier field may have changed
            // them.
            if (id < 1000 || id >= HDR_PREPARED_BY || entry->flags != FIELD_EDITABLE)
                continue;
            const int kind = entry->kind & FIELD_KIND_MASK;
            // Texts contain their own id, so two fields that change places are noticed. Numbers
            // lie between 1 and 90, as 10129 gives 49 + 1 = 50, and are thus never zero, which
            // could be mistaken for an empty field.
            const std::string text = kind == KIND_TEXT ? "T" + std::to_string(id) : std::to_string(id % 90 + 1);
            ASSERT_TRUE(s->SetFieldText(id, text.c_str(), 1)) << type << " " << id;
        }
        // The calculated fields must be settled before the values are collected, or a
        // recalculation at reopening would look like a change.
        s->Calculate(0, 0);
    }
    const auto before = values();
    // Without this the test would also pass with almost no fields, when both maps are nearly
    // empty.
    ASSERT_GT(before.size(), 300u);
    ASSERT_TRUE(file->Write());
    const CScheduleClosingFile::Bytes saved = file->OnDisk();
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    // The values are compared before the second save, so a field lost in reading is reported by
    // itself and not just as different bytes.
    EXPECT_EQ(values(), before);
    ASSERT_TRUE(file->Write());
    EXPECT_EQ(file->OnDisk(), saved);
}

} // namespace
