/*
 * Saves a closing holding ten kinds of VAT, property and free schedules, reopens it and requires a
 * second save to give the same bytes. The schedules are filled as a user would type them, either
 * one field at a time or through FillInputs, which picks a value to suit the field's kind. After
 * reopening, Stored fetches the schedules again, and a few values are checked before the bytes are
 * compared. A second test looks at the end of a single property record.
 */
#include "VatTestSupport.h"

#include "../framework/ClosingFileTestSupport.h"

#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/vat/Blk067.h"
#include "schedules/vat/Blk111.h"
#include "schedules/vat/Blk111_2.h"
#include "schedules/vat/BlkEgenBilaga.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/BlkMomsArsvis.h"
#include "schedules/vat/BlkMomsRettelse.h"
#include "schedules/vat/BlkMomsSpec.h"
#include "schedules/vat/BlkSchablonPFond.h"

#include <memory>

namespace {

// The closing file support is layered over the VAT fixture, so the tests have both the file
// helpers and Type, V and Text at hand.
class VatClosingFileTest : public WithScheduleClosingFile<VatTest>
{
protected:
    // Every input field of the schedule typed: a text, a date, a yes or an amount by kind.
    static void FillInputs(CTaxSchedule& s, std::initializer_list<int> ids)
    {
        // The counter moves on for dates and yes/no fields too, so a value tells the place of its
        // id in the list: the second id of the VAT specification gets "Text 2", and the 23rd of
        // the annual schedule gets 2300.
        int n = 1;
        for (int id : ids) {
            const CIDOTabEntry* entry = s.FindFieldEntry(id);
            // An id missing from the schedule's field table ends the filling here, before entry is
            // used.
            ASSERT_NE(entry, nullptr) << id;
            // The kind shares its number with other bits, so it is masked out before the
            // comparison.
            const int kind = entry->kind & FIELD_KIND_MASK;
            const std::string text = kind == KIND_TEXT   ? "Text " + std::to_string(n)
                                     : kind == KIND_DATE  ? "2012-06-30"
                                     : kind == KIND_YESNO ? "N"
                                                          : std::to_string(100 * n);
            Type(s, id, text.c_str());
            ++n;
        }
    }
};

TEST_F(VatClosingFileTest, EveryScheduleOfTheFamilyReopensAndSavesToTheSameBytes)
{
    auto* own = Create<CBlkEgenBilaga>(TYPE_FREE_SCHEDULE, "Egen bilaga");
    Type(*own, HDR_TITLE, "Anteckningar");
    auto* annual = Create<CBlkMomsArsvis>(TYPE_ANNUAL_VAT, "Årsmoms");
    FillInputs(*annual, {1010, 1020, 1030, 1050, 1060, 1070, 1100, 1110, 1120, 1130, 1140, 1150, 1160, 1170, 1200,
                         1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280});
    auto* correction = Create<CBlkMomsRettelse>(TYPE_VAT_CORRECTION, "Rättelse");
    FillInputs(*correction, {1000, 1010, 1020, 1090, 1100, 1370, 1390, 1590, 1600, 1630, 1640, 1660});
    auto* spec = Create<CBlkMomsSpec>(TYPE_VAT_SPECIFICATION, "Momsspecifikation");
    FillInputs(*spec, {1000, 1010, 1020, 1030, 1040, 1220, 1230, 1240, 1550, 1310, 1320, 1330, 1340, 1510});
    auto* income = Create<CBlkSchablonPFond>(TYPE_STANDARD_INCOME, "Schablonintäkt");
    income->InitNew();
    FillInputs(*income, {1340, 1300, 1310});
    auto* basis = Create<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    basis->InitNew();
    FillInputs(*basis, {2424, 1470, 32644, 22100, 22200});
    // The code passed last decides the variant: 127.C is expected back as variant 2.
    auto* property = CreateInTree<CBlkFastighetUB>(TYPE_PROPERTY_A, "Småhus", -1, -1, "127.C");
    ASSERT_NE(property, nullptr);
    Type(*property, 1050, "Byn 1:1");
    Type(*property, 1150, "1990");
    Type(*property, 1250, "50");
    Type(*property, 1350, "1000000");
    // The second page has to exist before its fields, with ids from 100000 up, can be typed.
    property->AddPage(false);
    Type(*property, 101051, "Byn 2:2");
    Type(*property, 101350, "300000");

    auto* notes = Create<CBlk067>(TYPE_VAT_NOTES, "Momsredovisning");
    // InitNew makes the pages from the fiscal year, including the second one that 101160 lies on.
    notes->InitNew();
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1160, "10000"}, {1165, "3000"}, {1760, "2012-02-12"}, {1820, "V12"}, {2050, "-7000"}, {2600, "Anteckning"},
             {2740, "500"}, {101160, "400"}})
        Type(*notes, id, text);
    auto* turnover = Create<CBlk111>(TYPE_VAT_TURNOVER, "Omsättning");
    turnover->InitNew();
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1110, "100000"}, {1370, "2012-02-12"}, {1380, "V7"}, {1190, "Rad"}, {101110, "30000"}})
        Type(*turnover, id, text);
    auto* reconciliation = Create<CBlk111_2>(TYPE_VAT_RECONCILIATION, "Avstämning moms");
    reconciliation->InitNew();
    // Typing J in 410 leaves monthly reporting and raises a question, which this answer accepts.
    // 410 stands first in the list so that the amounts after it are entered in the quarterly form.
    boxes.QueueButton(1);
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {410, "J"}, {1010, "Kv 1"}, {1110, "100000"}, {3610, "2012-04-12"}, {3710, "V3"}, {3810, "-5000"}})
        Type(*reconciliation, id, text);

    ASSERT_TRUE(file->Write());
    const CScheduleClosingFile::Bytes saved = file->OnDisk();
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    // The schedules are looked up afresh from here on; the pointers used for typing belong to the
    // closing as it was before Reopen.
    auto* rr = Stored<CBlk111_2>(TYPE_VAT_RECONCILIATION);
    ASSERT_NE(rr, nullptr);
    EXPECT_TRUE(rr->IsQuarterly());
    EXPECT_EQ(rr->GetPageCount(), 1);
    EXPECT_EQ(V(*rr, 1010), "Kv 1");
    auto* rn = Stored<CBlk067>(TYPE_VAT_NOTES);
    ASSERT_NE(rn, nullptr);
    EXPECT_EQ(V(*rn, 101160), "400");
    auto* rt = Stored<CBlk111>(TYPE_VAT_TURNOVER);
    ASSERT_NE(rt, nullptr);
    // The total on page two carries page one with it: 100 000 + 30 000.
    EXPECT_EQ(V(*rt, 101170), "130 000");
    auto* ra = Stored<CBlkMomsArsvis>(TYPE_ANNUAL_VAT);
    auto* rp = Stored<CBlkFastighetUB>(TYPE_PROPERTY_A);
    auto* rs = Stored<CBlkMomsSpec>(TYPE_VAT_SPECIFICATION);
    // This covers the seven schedules not yet looked up and stops the test before a null pointer
    // among them is used.
    ASSERT_TRUE(ra && rp && rs && Stored<CBlkEgenBilaga>(TYPE_FREE_SCHEDULE) &&
                Stored<CBlkMomsRettelse>(TYPE_VAT_CORRECTION) && Stored<CBlkSchablonPFond>(TYPE_STANDARD_INCOME) &&
                Stored<CBlkFastighetSamling>(TYPE_REAL_ESTATE));
    EXPECT_EQ(Text(ra->N(1280)), "2300");
    EXPECT_EQ(rp->GetVariant(), 2);
    EXPECT_EQ(rp->GetPageCount(), 2);
    EXPECT_EQ(V(*rp, 101051), "Byn 2:2");
    EXPECT_EQ(V(*rs, 1010), "Text 2");
    // The checks above touch a few fields. Equal bytes cover the rest of the file: a value lost or
    // altered by reading would show up when it is written again.
    ASSERT_TRUE(file->Write());
    EXPECT_EQ(file->OnDisk(), saved);
}

TEST_F(VatClosingFileTest, APropertyRecordEndsWithItsVariant)
{
    for (const char* code : {"127.E", "127"}) {
        auto* property = CreateInTree<CBlkFastighetUB>(TYPE_PROPERTY_A, "Fastigheter", -1, -1, code);
        ASSERT_NE(property, nullptr);
        CMemoryFile out;
        ASSERT_TRUE(property->WriteData(out));
        const std::vector<uint8_t> bytes = out.Bytes();
        // The iterator end() - 4 below needs at least four bytes.
        ASSERT_GE(bytes.size(), 4u);
        const int variant = property->GetVariant();
        // The variant closes the record as four bytes, lowest first. The three zeros hold as long
        // as the variant fits in one byte.
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()),
                  (std::vector<uint8_t>{static_cast<uint8_t>(variant), 0, 0, 0}))
            << code;
        // The collection is emptied so that the next code starts without this schedule.
        GetScheduleCollection().RemoveAll();
    }
}

} // namespace
