/*
 * Checks how schedules are written to and read from the schedule section, and how that section
 * travels inside a closing file. Sections come either from saving live schedules or from
 * hand-built records, which allow older levels, unusual codes and damaged bytes. Loading goes
 * through the registered block factories, so a test decides by registration which fields a stored
 * record meets. Factories, the field hook, the read level, the closing's collection and the
 * section table outlive a single object, which is why the fixtures reset state around each test.
 */
#include "ScheduleTestSupport.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/ClosingFileValues.h"
#include "data/ClosingSection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/StoredRecord.h"
#include "system/MessageBox.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

// A schedule with exactly the fields a test registers.
class CBareSchedule : public CBlkData
{
public:
    void AttachToClosing(CBlkCollection* collection, int instance) override
    {
        // The base attaches first, then the hook registers fields on the attached schedule.
        // Because the hook runs at each attach, replacing it between a save and a load makes the
        // stored records meet a different set of fields.
        CBlkData::AttachToClosing(collection, instance);
        if (registerFields)
            registerFields(*this);
    }
    int GetPageCount() override { return pages; }
    bool SetPageCount(int n) override
    {
        pages = n;
        return true;
    }
    // Keeps the flag of each call, so a test can check both how often the hook ran and with what
    // argument.
    void AfterRead(int flag) override { afterRead.push_back(flag); }

    // Static because the factory creates the schedules without arguments; all instances share the
    // hook, and it has to be set before the schedule is created or loaded.
    static inline std::function<void(CBareSchedule&)> registerFields;
    CBlkString text;
    CBlkNum2 amount;
    CBlkInt integer;
    int pages = 1;
    std::vector<int> afterRead;
};

class StorageTest : public ScheduleTest
{
protected:
    // The read level and the field hook are shared state that would otherwise reach the next test,
    // so they are reset before the base fixture tears down.
    void TearDown() override
    {
        SetCurrentReadLevel(-1);
        CBareSchedule::registerFields = nullptr;
        ScheduleTest::TearDown();
    }

    static Bytes Save(CBlkCollection& c) { return SaveScheduleSection(c); }
    static bool Load(CBlkCollection& c, const Bytes& bytes, int level = 133) { return LoadScheduleSection(c, bytes, level); }
    // The field records of a schedule's base data, after the fixed items and the field count.
    static Bytes FieldRecords(CBlkData& block)
    {
        CMemoryFile file;
        EXPECT_TRUE(block.WriteBaseData(file));
        const Bytes& all = file.Bytes();
        // The 76 bytes skipped are the fixed items (22 bytes, 48 zeros and a four-byte item) and
        // the two-byte field count; the last four bytes are the closing -1. A schedule without
        // fields thus has 80 bytes of base data and gives an empty result.
        return Bytes(all.begin() + 76, all.end() - 4);
    }

    // A record of the given level: the framing (from 13 on) and the base data with no fields
    // unless given.
    static Bytes Record(int level, int code, int uniqueId = -1, const Bytes& fields = {}, int fieldCount = 0)
    {
        // The base data is built first because the framing in front of it has to state its length.
        CBlkRecordWriter base;
        base.U16(0);
        base.S16(0);
        base.S16(-1);
        base.S16(-1);
        base.S16(-1);
        base.S32(uniqueId);
        base.S32(-1);
        // From level 23 this item and the closing -1 take four bytes instead of two. Level 24 adds
        // one more four-byte item before the field count. The conditions here must agree with what
        // the reader expects at the given level.
        if (level >= 23)
            base.S32(0);
        else
            base.S16(0);
        base.Zeros(48);
        if (level >= 24)
            base.S32(1);
        base.U16(static_cast<unsigned>(fieldCount));
        base.Bytes(fields.data(), fields.size());
        if (level >= 23)
            base.S32(-1);
        else
            base.S16(-1);
        CBlkRecordWriter out;
        if (level >= 13) {
            // The framing takes 14 bytes: marker, a 1, the type code, another 1 and the length.
            // The length includes its own four bytes, so 80 bytes of base data are announced as 84
            // and the whole record has 94 bytes.
            out.S32(0x12345678);
            out.U16(1);
            out.S16(code);
            out.U16(1);
            out.S32(static_cast<int>(base.Data().size() + 4));
        } else {
            out.S16(code);
        }
        out.Bytes(base.Data().data(), base.Data().size());
        return out.Data();
    }
    static Bytes End(int level)
    {
        // The end of a section looks like a record head whose type code is -1. Below level 13
        // there is no marker, so the code stands alone.
        return level >= 13 ? Bytes{0x78, 0x56, 0x34, 0x12, 1, 0, 0xFF, 0xFF} : Bytes{0xFF, 0xFF};
    }
    static Bytes Join(std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const Bytes& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // Takes the messages shown while loading, so tests can count them and compare their text.
    CScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(StorageTest, FieldRecordsHaveTheirByteLayout)
{
    CTestSchedule block;
    block.text.Init(&block, 40, 0, 0, 80);
    block.text.SetText("Ab");
    // The id 40 takes four bytes, the kind 1 two, and the length 3 two; the length counts the
    // terminating zero after "Ab".
    EXPECT_EQ(FieldRecords(block), (Bytes{0x28, 0, 0, 0, 1, 0, 3, 0, 0x41, 0x62, 0}));

    // Passing -1 removes all field entries, so the next expected bytes hold the yes/no field
    // alone.
    block.RemoveFieldEntries(-1);
    block.yes.Init(&block, 15, 0, 0, 1);
    block.yes.SetValue(1);
    // A yes/no field has no length: after the four-byte id 15 and the two-byte kind 0x0F comes a
    // two-byte value.
    EXPECT_EQ(FieldRecords(block), (Bytes{0x0F, 0, 0, 0, 0x0F, 0, 1, 0}));

    block.FindFieldEntry(15)->flags = FIELD_TRANSIENT;
    // A transient field still takes up a record, but with id 0 and kind 0 and no value behind
    // them.
    EXPECT_EQ(FieldRecords(block), (Bytes{0, 0, 0, 0, 0, 0}));

    block.RemoveFieldEntries(-1);
    CMemoryFile file;
    EXPECT_TRUE(block.WriteBaseData(file));
    const Bytes& all = file.Bytes();
    ASSERT_EQ(all.size(), 80u);
    // These are the last ten bytes: the four-byte item 1, the field count 0 and the closing -1.
    EXPECT_EQ(Bytes(all.begin() + 70, all.end()), (Bytes{1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    CBlkCollection empty;
    EXPECT_EQ(Save(empty), (Bytes{0x78, 0x56, 0x34, 0x12, 0x01, 0x00, 0xFF, 0xFF}));
}

TEST_F(StorageTest, SectionRoundTripsEveryKindLinksAndIds)
{
    CTestSchedule* parent = Create(5);
    CTestSchedule* child = Create(2);
    CTestSchedule* loose = Create(2);
    // The first schedule of type 2 is linked to the one of type 5 while the second stays without a
    // link, so both cases pass through the file.
    child->SetLink(5, 0);
    child->text.SetText("Företag");
    child->integer.SetValue(-7);
    child->account.SetValue(1930);
    child->date.SetDate(2013, 12, 31);
    child->num0.AssignDouble(1234567);
    child->num2.SetError();
    child->num3.AssignDouble(1.125);
    child->num6.AssignDouble(-0.000001);
    child->yes.SetValue(1);
    child->HeaderNumber().SetValue(3);
    child->SetName("ignored by the file");
    loose->num2.SetEmpty();
    parent->SetModified();
    RegisterBlockFactory(9, &MakeTestSchedule<CBareSchedule>);
    collection.CreateBlock(9, false, true);
    static_cast<CBareSchedule*>(collection.GetBlockInstance(9, 0))->pages = 2;
    const Bytes first = Save(collection);
    // A record's length counts its own four bytes: the first record ends where the second
    // starts.
    const uint32_t length = first[10] | first[11] << 8 | first[12] << 16 | first[13] << 24;
    // The length field starts at offset 10, so the next record starts at 10 + length. Its marker
    // fills four bytes, the 1 follows at +4 and the type code at +6.
    EXPECT_EQ(first[10 + length + 4], 0x01);
    EXPECT_EQ(first[10 + length + 6], 2);

    CBlkCollection loaded;
    ASSERT_TRUE(Load(loaded, first));
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(loaded.GetCount(2), 2);
    auto* back = static_cast<CTestSchedule*>(loaded.GetBlockInstance(2, 0));
    // The link must lead to the schedule in the new collection, so it is rebuilt from what was
    // stored and is not a copied pointer.
    EXPECT_EQ(back->GetLinkedBlock(), loaded.GetBlockInstance(5, 0));
    EXPECT_EQ(back->text, "Företag");
    EXPECT_EQ(back->integer.GetValue(), -7);
    EXPECT_EQ(back->account.GetValue(), 1930);
    EXPECT_EQ(back->date.FormatDate(2, '-'), "2013-12-31");
    EXPECT_EQ(back->num0.AsDouble(), 1234567);
    EXPECT_TRUE(back->num2.IsError());
    // Scaled values count millionths: 1.125 is 1125000, and -0.000001 is -1, the smallest step
    // that can be stored.
    EXPECT_EQ(back->num3.GetScaled(), 1125000);
    EXPECT_EQ(back->num6.GetScaled(), -1);
    EXPECT_TRUE(back->yes.IsSet());
    EXPECT_EQ(back->HeaderNumber().GetValue(), 3);
    EXPECT_TRUE(loaded.GetBlockInstance(5, 0)->IsModified());
    EXPECT_TRUE(static_cast<CTestSchedule*>(loaded.GetBlockInstance(2, 1))->num2.IsEmpty());
    EXPECT_EQ(static_cast<CBareSchedule*>(loaded.GetBlockInstance(9, 0))->pages, 2);
    // Saving the loaded collection must give the same bytes. This also covers stored items that
    // have no expectation of their own above, such as the ids and the order of the records.
    EXPECT_EQ(Save(loaded), first);
}

TEST_F(StorageTest, UniqueIdsAreCompletedAndLinksRestoredAfterLoading)
{
    RegisterBlockFactory(9, &MakeTestSchedule<CBareSchedule>);
    Bytes bytes = Join({Record(133, 9, 4), Record(133, 9, 9), Record(133, 9, -1), End(133)});
    // The third schedule's stored parent is the second (unique id 9), its stored link none.
    bytes[Record(133, 9).size() * 2 + 14 + 14] = 9;
    // Two records of 94 bytes, 14 bytes of framing and 14 bytes of base data lead to the parent's
    // id. It was -1, four bytes of 0xFF; with the lowest set to 9, the other three must be cleared
    // for the value to read as 9.
    std::fill_n(bytes.begin() + static_cast<long>(Record(133, 9).size() * 2 + 14 + 15), 3, 0);
    CBlkCollection loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    EXPECT_EQ(loaded.GetBlockInstance(9, 0)->GetUniqueId(), 4);
    EXPECT_EQ(loaded.GetBlockInstance(9, 1)->GetUniqueId(), 9);
    // A stored id of -1 is replaced by one above the highest id in the section: 4 and 9 are
    // present, so it becomes 10, and the counter ends there too.
    EXPECT_EQ(loaded.GetBlockInstance(9, 2)->GetUniqueId(), 10);
    EXPECT_EQ(loaded.GetIdCounter(), 10);
    EXPECT_EQ(loaded.GetBlockInstance(9, 2)->GetLinkedBlock(), loaded.GetBlockInstance(9, 1));
    // One load calls AfterRead once for the schedule, with 1.
    EXPECT_EQ(static_cast<CBareSchedule*>(loaded.GetBlockInstance(9, 0))->afterRead, (std::vector<int>{1}));
}

TEST_F(StorageTest, OldTypeCodesAreMappedByLevel)
{
    for (int type : {9, 85, 61 + 1, 63})
        RegisterBlockFactory(type, &MakeTestSchedule<CBareSchedule>);
    struct Case
    {
        int level;
        int code;
        int type;
    };
    // The same code means different types by level: 9 is 85 at level 20 but stays 9 at level 12.
    // At level 16 the codes 61 and 62 move up by one, while 62 at level 17 is already the type.
    for (const Case& c : {Case{20, 9, 85}, Case{12, 9, 9}, Case{16, 61, 62}, Case{16, 62, 63}, Case{17, 62, 62}}) {
        CBlkCollection loaded;
        // The level goes into the record, the end mark and the load alike, since the layout and
        // the meaning of the code both depend on it.
        EXPECT_TRUE(Load(loaded, Join({Record(c.level, c.code), End(c.level)}), c.level)) << c.level << "/" << c.code;
        EXPECT_EQ(loaded.GetCount(c.type), 1) << c.level << "/" << c.code;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(StorageTest, StoredFieldsMeetFieldsOfAnotherKind)
{
    CBareSchedule::registerFields = [](CBareSchedule& s) {
        s.amount.Init(&s, 100, 0, 0, 0);
        s.integer.Init(&s, 200, 0, 0, 0);
        s.text.Init(&s, 300, 0, 0, 80);
    };
    // Type 9 now creates this class; the hook above gives it an amount, an integer and a text
    // under the ids 100, 200 and 300.
    RegisterBlockFactory(9, &MakeTestSchedule<CBareSchedule>);
    collection.CreateBlock(9, false, true);
    auto* block = static_cast<CBareSchedule*>(collection.GetBlockInstance(9, 0));
    block->amount.AssignDouble(1234.5);
    block->integer.SetValue(40000);
    block->text.SetText("x");
    const Bytes bytes = Save(collection);

    // Now the amount's id holds a text, the integer stays, the text's id is gone.
    CBareSchedule::registerFields = [](CBareSchedule& s) {
        s.text.Init(&s, 100, 0, 0, 80);
        s.integer.Init(&s, 200, 0, 0, 0);
    };
    CBlkCollection loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    auto* back = static_cast<CBareSchedule*>(loaded.GetBlockInstance(9, 0));
    // Fields are matched by id, not by kind: the amount stored under 100 arrives in the text field
    // as text, with a decimal comma and two decimals.
    EXPECT_EQ(back->text, "1234,50");
    // 40000 does not fit a signed 16-bit value and comes back as the limit, 32767, not as a
    // wrapped negative number.
    EXPECT_EQ(back->integer.GetValue(), 32767);
    // The stored text under id 300 has no field to go to; it is skipped without a message and the
    // load still succeeds.
    EXPECT_TRUE(boxes.Shown().empty());

    // A yes/no field takes whether the stored amount is 0.
    CBlkCollection asYesNo;
    struct CYesNo : CBlkData
    {
        void AttachToClosing(CBlkCollection* c, int n) override
        {
            CBlkData::AttachToClosing(c, n);
            flag.Init(this, 100, 0, 0, 1);
        }
        CBlkBoolF flag;
    };
    // Registering type 9 again replaces its class, so the same bytes are now read into a schedule
    // whose id 100 is a yes/no field. The stored 1234.5 is not 0, so the field is set.
    RegisterBlockFactory(9, &MakeTestSchedule<CYesNo>);
    ASSERT_TRUE(Load(asYesNo, bytes));
    EXPECT_TRUE(static_cast<CYesNo*>(asYesNo.GetBlockInstance(9, 0))->flag.IsSet());
}

TEST_F(StorageTest, DamagedTypeCodesStopLoadingWithOneMessage)
{
    RegisterBlockFactory(9, &MakeTestSchedule<CBareSchedule>);
    // The bad code stands between two good records. The record before it stays loaded, while the
    // one after it is not read, because an unusable code ends the load.
    for (int code : {0, 200, 60}) {
        CBlkCollection loaded;
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(Load(loaded, Join({Record(133, 9, 5), Record(133, code), Record(133, 9), End(133)}))) << code;
        ASSERT_EQ(boxes.Shown().size(), before + 1) << code;
        EXPECT_EQ(boxes.LastText(), "Fel i datafilen.");
        EXPECT_EQ(loaded.GetCount(9), 1) << code;
        EXPECT_EQ(loaded.GetBlockInstance(9, 0)->GetUniqueId(), 5);
    }
}

TEST_F(StorageTest, ARecordWithAnOverlongFieldIsLeftOutAndTheRestRead)
{
    CBareSchedule::registerFields = [](CBareSchedule& s) { s.text.Init(&s, 300, 0, 0, 80); };
    RegisterBlockFactory(9, &MakeTestSchedule<CBareSchedule>);
    // Builds the record of a text field by hand: id, kind, length with the terminating zero
    // counted, then the characters. This allows a text far longer than the field itself takes.
    auto textField = [](const std::string& text) {
        CBlkRecordWriter w;
        w.S32(300);
        w.S16(KIND_TEXT);
        w.U16(static_cast<unsigned>(text.size() + 1));
        w.Bytes(text.data(), text.size());
        w.U8(0);
        return w.Data();
    };
    const Bytes bytes = Join({Record(30, 9, 1, textField("först"), 1), Record(30, 9, 2, textField(std::string(5000, 'a')), 1),
                              Record(30, 9, 3, textField("sist"), 1), End(30)});
    CBlkCollection loaded;
    // Load reports failure although two of the three records arrive, so a false result does not
    // mean that the collection is empty.
    EXPECT_FALSE(Load(loaded, bytes, 30));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Kan ej läsa blankettdata från fil.");
    ASSERT_EQ(loaded.GetCount(9), 2);
    EXPECT_EQ(static_cast<CBareSchedule*>(loaded.GetBlockInstance(9, 0))->text, "först");
    EXPECT_EQ(static_cast<CBareSchedule*>(loaded.GetBlockInstance(9, 1))->text, "sist");
    // The left-out record leaves no gap in the instance numbers: instance 1 is the schedule stored
    // with id 3.
    EXPECT_EQ(loaded.GetBlockInstance(9, 1)->GetUniqueId(), 3);
}

TEST_F(StorageTest, RecordsOfTypesWithoutAClassAreKeptAtTheCurrentLevelOnly)
{
    // Type 9 is described but has no class here; type 5 has one.
    CTestSchedule* known = Create(5);
    known->num2.AssignDouble(5);
    Bytes stored = Record(133, 9, 77);
    stored.push_back(0xAB); // data the missing class would have written
    // The length at offset 10 must cover the added byte. It goes from 84 to 85, so changing its
    // lowest byte is enough.
    stored[10] += 1;
    const Bytes bytes = Join({Save(collection), });
    // Cuts the eight bytes of the end mark, so that the record without a class can follow the
    // known one before a new end mark.
    Bytes section(bytes.begin(), bytes.end() - 8);
    section = Join({section, stored, End(133)});

    CBlkCollection loaded;
    ASSERT_TRUE(Load(loaded, section));
    EXPECT_EQ(loaded.GetCount(9), 1);
    EXPECT_EQ(loaded.GetBlockInstance(9, 0)->GetUniqueId(), 77);
    // Saved again the record comes back unchanged, after the known type's.
    Bytes again = Save(loaded);
    EXPECT_EQ(Bytes(again.begin(), again.begin() + static_cast<long>(bytes.size() - 8)), Bytes(bytes.begin(), bytes.end() - 8));
    EXPECT_EQ(again.size(), section.size());
    // The added 0xAB must come back too. The record is kept as bytes, since no class here could
    // write that data again.
    EXPECT_EQ(again, (Join({Bytes(bytes.begin(), bytes.end() - 8), stored, End(133)})));

    CBlkCollection older;
    // At level 120 the same type is refused with a message and not kept, since kept bytes would go
    // back unconverted into a section of the current level.
    EXPECT_FALSE(Load(older, Join({Record(120, 9), End(120)}), 120));
    EXPECT_EQ(older.GetCount(9), 0);
    EXPECT_EQ(boxes.LastText(), "Fel i datafilen.");
}

TEST_F(StorageTest, EveryFlippedOrCutByteLoadsCleanlyOrRoundTrips)
{
    CTestSchedule* a = Create(5);
    a->text.SetText("Ab");
    a->num2.AssignDouble(-12.5);
    a->date.SetDate(2014, 1, 31);
    Create(2)->SetLink(5, 0);
    const Bytes good = Save(collection);

    // Damaged input may be refused. If it is accepted, however, saving the result must give a
    // section that loads again, so damage cannot turn into a collection that can no longer be
    // opened.
    auto check = [&](const Bytes& bytes) {
        CBlkCollection loaded;
        if (!Load(loaded, bytes))
            return;
        const Bytes saved = Save(loaded);
        CBlkCollection again;
        EXPECT_TRUE(Load(again, saved));
    };
    for (size_t i = 0; i < good.size(); ++i) {
        Bytes flipped = good;
        // Inverts all eight bits of one byte, then separately cuts the section before that byte.
        // At i = 0 the cut leaves no bytes at all.
        flipped[i] ^= 0xFF;
        check(flipped);
        check(Bytes(good.begin(), good.begin() + static_cast<long>(i)));
    }
}

namespace {

// The closing file around the schedule section: the sections before it are empty here.
class ClosingStorageTest : public StorageTest
{
protected:
    // Succeeds without reading or writing a byte, so the schedule section is the one under test
    // while the closing file still finds a handler for the sections before it.
    struct CEmptySection : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    };

    void SetUp() override
    {
        StorageTest::SetUp();
        for (ClosingSectionKind kind :
             {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2, SECTION_TREE_NODES})
            SetClosingSection(kind, &empty);
        RegisterScheduleSection();
        GetBokfData().Reset();
        GetBokfData().m_IsOpen = 1;
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/ardeno-schedules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/BlkData.bin";
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        // The section table holds pointers to the member "empty", which dies with the fixture, so
        // the entries are cleared first.
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        std::filesystem::remove_all(folder);
        StorageTest::TearDown();
    }

    bool Write()
    {
        CPWriteFile file;
        // The steps are chained so that a failed open writes nothing, and a failed close counts as
        // a failed write.
        return file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite) && WriteClosingFile(file) &&
               file.Close();
    }
    int Read()
    {
        CPReadFile file;
        if (!file.Open(path.c_str(), CFile::modeRead))
            return CLOSINGREAD_FAILED;
        ClosingReadParams params;
        params.file = &file;
        return ReadClosingFile(params);
    }
    // Reads the file with the standard library, so that comparisons do not depend on the file
    // classes being tested.
    Bytes OnDisk() const
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void PutOnDisk(const Bytes& bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The position of the first schedule record of a type in the file.
    static size_t RecordOf(const Bytes& bytes, int type)
    {
        // Looks for the head of a record: the marker, the 1 and the type code with a zero high
        // byte, which suits types below 256.
        const Bytes head = {0x78, 0x56, 0x34, 0x12, 1, 0, static_cast<uint8_t>(type), 0};
        auto it = std::search(bytes.begin(), bytes.end(), head.begin(), head.end());
        EXPECT_NE(it, bytes.end());
        return static_cast<size_t>(it - bytes.begin());
    }

    CEmptySection empty;
    std::string folder;
    std::string path;
};

} // namespace

TEST_F(ClosingStorageTest, ClosingFileCarriesTheSchedules)
{
    CClosingBlkCollection& closing = GetScheduleCollection();
    closing.CreateBlock(5, false, true);
    static_cast<CTestSchedule*>(closing.GetBlockInstance(5, 0))->text.SetText("Bokslut");
    ASSERT_TRUE(Write());
    // Emptying the collection and the closing data first ensures that what is found after Read
    // came from the file.
    closing.RemoveAll();
    GetBokfData().Reset();
    ASSERT_EQ(Read(), CLOSINGREAD_OK);
    ASSERT_EQ(closing.GetCount(5), 1);
    EXPECT_EQ(static_cast<CTestSchedule*>(closing.GetBlockInstance(5, 0))->text, "Bokslut");
    GetBokfData().Reset();
    // Resetting the closing data empties the schedule collection as well.
    EXPECT_EQ(closing.GetCount(5), 0);
}

TEST_F(ClosingStorageTest, ADamagedScheduleSectionFailsTheOpenAndLeavesTheFile)
{
    CClosingBlkCollection& closing = GetScheduleCollection();
    closing.CreateBlock(5, false, true);
    ASSERT_TRUE(Write());
    Bytes bytes = OnDisk();
    // Offset 6 in a record is the low byte of its type code, and 200 is a code the loader refuses.
    bytes[RecordOf(bytes, 5) + 6] = 200;
    PutOnDisk(bytes);
    closing.RemoveAll();
    GetBokfData().Reset();

    EXPECT_EQ(Read(), CLOSINGREAD_FAILED);
    // A failed open must not write to the file: the damaged bytes are still there as they were
    // put.
    EXPECT_EQ(OnDisk(), bytes);
    EXPECT_EQ(closing.GetCount(5), 0);
    ASSERT_GE(boxes.Shown().size(), 1u);
    // Opening may show further messages after this one, so only the first is compared.
    EXPECT_EQ(boxes.Shown()[0].text, "Fel i datafilen.");
}

TEST_F(ClosingStorageTest, SchedulesWithoutAClassOpenAndSaveUnchanged)
{
    CClosingBlkCollection& closing = GetScheduleCollection();
    closing.CreateBlock(5, false, true);
    closing.CreateBlock(2, false, true);
    closing.GetBlockInstance(2, 0)->SetLink(5, 0);
    ASSERT_TRUE(Write());
    const Bytes first = OnDisk();
    closing.RemoveAll();
    GetBokfData().Reset();

    // Takes away the class of type 5 after saving. Its record is then kept as bytes but still
    // counts as a schedule, so the link from type 2 finds it.
    RegisterBlockFactory(5, nullptr);
    ASSERT_EQ(Read(), CLOSINGREAD_OK);
    EXPECT_EQ(closing.GetCount(5), 1);
    EXPECT_EQ(closing.GetBlockInstance(2, 0)->GetLinkedBlock(), closing.GetBlockInstance(5, 0));
    ASSERT_TRUE(Write());
    EXPECT_EQ(OnDisk(), first);
    closing.RemoveAll();
}

TEST_F(StorageTest, TheClosingsCollectionRecordsSelectionsAndChoosesNoLinks)
{
    struct CTreeHost : CScheduleHost
    {
        void SelectScheduleInTree(int type, int instance) override { selected.push_back({type, instance, 0}); }
        std::vector<CTestSchedule::Call> selected;
    } host;
    // The host is a local object, so it has to be taken out again before the test returns.
    SetScheduleHost(&host);
    CBokfData& data = GetBokfData();
    data.Reset();
    CClosingBlkCollection& closing = GetScheduleCollection();
    closing.SelectBlock(5, 1, 0);
    EXPECT_EQ(host.selected, (std::vector<CTestSchedule::Call>{{5, 1, 0}}));
    // Selecting a block does two things: it tells the host and stores the type and instance as an
    // id pair in the closing data.
    ASSERT_EQ(data.GetIdPairCount(), 1);
    EXPECT_EQ(data.GetIdPair(0), std::make_pair(5, 1));
    int type = 0, instance = 0;
    EXPECT_FALSE(closing.ChooseLinkTarget(2, type, instance));
    // The refusal also overwrites the type passed in, so a caller cannot go on using the earlier
    // value.
    EXPECT_EQ(type, -1);
    SetScheduleHost(nullptr);
    data.Reset();
}
