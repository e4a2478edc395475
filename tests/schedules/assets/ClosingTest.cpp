/*
 * Fills linked schedules, saves them, empties the collection, reads them back and saves again,
 * expecting identical bytes. The first test does this on the schedule section alone, the second
 * through the whole closing file. Pointers from before the emptying are not used afterwards:
 * figures to compare are copied to strings first, and the reopened schedules are looked up by type
 * and instance. Links and row assignments are checked on the reopened objects, because equal bytes
 * alone would not show that the schedules find each other.
 */
#include "AssetTestSupport.h"

#include "../framework/ClosingFileTestSupport.h"

#include "schedules/assets/Blk009.h"
#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk017.h"
#include "schedules/assets/Blk018.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk023.h"
#include "schedules/assets/Blk024.h"
#include "schedules/assets/Blk038.h"
#include "schedules/assets/Blk071.h"
#include "schedules/assets/Blk040.h"

#include <vector>

namespace {

class AssetClosingTest : public AssetTest
{
};

// One schedule of each of the six types, filled and linked as in the examples (022 and 022Plan
// feed 016, 020 and 022DPlan feed 040), saves, reopens with its links and saves the same bytes.
TEST_F(AssetClosingTest, EverySixTypesSaveAndReopenWithTheirLinks)
{
    auto* accounts = CreateNew<CBlk016>(29, "016");
    Type(*accounts, 1000, "1220");
    Type(*accounts, 1005, "1229");
    auto* excess = CreateNew<CBlk040>(58, "040");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {2000, "1220"}, {3000, "1229"}, {1000, "2150"}, {1010, "8850"}})
        Type(*excess, id, text);
    auto* equipment = CreateNew<CBlk022>(35, "022.E");
    Type(*equipment, 1050, "2011-01-01");
    Type(*equipment, 1150, "10000");
    Type(*equipment, 1280, "20");
    // The second page must exist before its fields are typed. Its ids are those of the first page
    // plus 100000, so 101051 is field 1051 on page two.
    equipment->AddPage(false);
    Type(*equipment, 101051, "2012-10-01");
    Type(*equipment, 101151, "50000");
    Type(*equipment, 101281, "20");
    auto* plan = CreateNew<CBlk022Plan>(62, "022Plan");
    Type(*plan, 1050, "2012-07-01");
    Type(*plan, 1150, "100000");
    Type(*plan, 1950, "20");
    auto* buildings = CreateNew<CBlk022DPlan>(90, "022DPlan");
    Type(*buildings, 1050, "2010-03-01");
    Type(*buildings, 1150, "1000000");
    Type(*buildings, 1950, "2");
    auto* tax = CreateNew<CBlk020>(33, "020");
    Type(*tax, 1015, "100000");
    Type(*tax, 1110, "60000");
    // The list type is spelled out because the feeders are of different classes, and a braced list
    // cannot deduce their common base. The link is set before the notification, which needs it to
    // reach the receiving schedule.
    for (CBlkData* feeder : std::initializer_list<CBlkData*>{equipment, plan}) {
        feeder->SetLink(29, accounts->GetInstance());
        feeder->NotifyLinkedBlock();
    }
    for (CBlkData* feeder : std::initializer_list<CBlkData*>{tax, buildings}) {
        feeder->SetLink(58, excess->GetInstance());
        feeder->NotifyLinkedBlock();
    }
    // Taken as text now, while the schedules that hold these figures still exist.
    const std::string yearDepreciation = V(accounts->yearDepreciation);
    const std::string lowest = V(excess->lowestTaxValue);

    const std::vector<uint8_t> first = SaveScheduleSection(GetScheduleCollection());
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), first));
    auto* accountsAgain = dynamic_cast<CBlk016*>(GetScheduleCollection().GetBlockInstance(29, 0));
    auto* excessAgain = dynamic_cast<CBlk040*>(GetScheduleCollection().GetBlockInstance(58, 0));
    auto* equipmentAgain = dynamic_cast<CBlk022*>(GetScheduleCollection().GetBlockInstance(35, 0));
    // These stop the test on a failed lookup, before the pointers are dereferenced below.
    ASSERT_NE(accountsAgain, nullptr);
    ASSERT_NE(excessAgain, nullptr);
    ASSERT_NE(equipmentAgain, nullptr);
    EXPECT_EQ(equipmentAgain->GetVariant(), VARIANT_022_E);
    EXPECT_EQ(equipmentAgain->GetPageCount(), 2);
    // The link is checked from both ends: from the feeder to its receiver here, and from the
    // receivers back to their feeders in the next two checks.
    EXPECT_EQ(equipmentAgain->GetLinkedBlock(), accountsAgain);
    EXPECT_EQ(accountsAgain->FindLinkingBlock(62, 0), GetScheduleCollection().GetBlockInstance(62, 0));
    EXPECT_EQ(excessAgain->FindLinkingBlock(33, 0), GetScheduleCollection().GetBlockInstance(33, 0));
    // Nothing is notified or recalculated by the test after loading, so the figures must be right
    // from the reading itself.
    EXPECT_EQ(V(accountsAgain->yearDepreciation), yearDepreciation);
    EXPECT_EQ(V(excessAgain->lowestTaxValue), lowest);
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), first);
}

// One schedule of each of the ten project, acquisition, disposal, inventory and certificate
// types, linked as in the examples (009 to 038, 023 to 024, 023Gml to 024GML, 017 and 018 to a
// 016, a second 009 to the 017), saves through the closing file, reopens with its row links and
// saves the same bytes; the project still reaches its row afterwards.
TEST_F(AssetClosingTest, TheTenProjectAndInventoryTypesSaveAndReopenThroughTheClosingFile)
{
    CScheduleClosingFile file;
    GetBokfData().m_IsOpen = 1;
    auto typeAll = [](CBlkData& s, std::initializer_list<std::pair<int, const char*>> table) {
        for (const auto& [id, text] : table)
            Type(s, id, text);
    };
    // Makes a new project with the same contents on each call, so the two can be told apart only
    // by instance and unique id, not by their fields.
    auto project = [&]() {
        auto* p = CreateNew<CBlk009>(10, "009", "Projekt");
        typeAll(*p, {{1040, "Virke"}, {1050, "2,50"}, {1060, "12,35"}, {1090, "Montering"}, {1100, "8"},
                     {1110, "450"}, {1290, "2000"}, {1000, "P1"}, {1010, "Tillbyggnad"}});
        return p;
    };
    auto* accounts = CreateNew<CBlk016>(29, "016");
    typeAll(*accounts, {{1000, "1220"}, {1005, "1229"}});
    auto* acquisitions = CreateNew<CBlk017>(30, "017");
    typeAll(*acquisitions, {{1000, "2012-03-15"}, {1100, "Dator"}, {1500, "24000"}});
    acquisitions->AddPage(false);
    Type(*acquisitions, 101501, "5000");
    acquisitions->SetLink(29, accounts->GetInstance());
    auto* disposals = CreateNew<CBlk018>(31, "018");
    typeAll(*disposals, {{1000, "1220"}, {1010, "1229"}, {1150, "A"}, {1350, "100000"}, {1450, "60000"},
                         {1550, "50000"}});
    disposals->SetLink(29, accounts->GetInstance());
    auto* wip = CreateNew<CBlk038>(47, "038", "Pågående arbeten");
    CBlk009* first = project();
    first->SetLink(47, wip->GetInstance());
    CBlk009* second = project();
    // The acquisitions already have "Dator" typed in row 0, so this project has to take row 1,
    // which is checked after reopening.
    second->SetLink(30, acquisitions->GetInstance());
    auto* valuation = CreateNew<CBlk024>(37, "024", "Varulager");
    auto* items = CreateNew<CBlk023>(36, "023", "Varulager");
    typeAll(*items, {{1000, "Lägsta värdet"}, {1010, "Skruv"}, {1110, "2,50"}, {1210, "kg"}, {1310, "10,25"},
                     {1510, "20"}});
    items->SetLink(37, valuation->GetInstance());
    Type(*valuation, 1211, "1000");
    auto* oldValuation = CreateNew<CBlk024Gml>(88, "024GML", "Varulager");
    auto* oldItems = CreateNew<CBlk023Gml>(87, "023Gml", "Varulager");
    typeAll(*oldItems, {{1010, "Mutter"}, {1110, "10"}, {1310, "5"}, {1510, "60"}});
    oldItems->SetLink(88, oldValuation->GetInstance());
    auto* certificate = CreateNew<CBlk071>(89, "071", "Intyg varulager");
    typeAll(*certificate, {{1200, "500000"}, {1300, "20000"}});
    auto* inventory = CreateNew<CBlk076>(98, "076", "Intyg inventering");
    Type(*inventory, 150, "Göteborg");
    // Confirms before saving that the item lists have reached their valuations. In the newer form
    // 2,50 x 10,25 gives 25,63 against a real value of 20, so 20 counts; in the older 10 x 5 = 50
    // is below 60, so 50 counts.
    ASSERT_EQ(F(*valuation, 1620), "20,00");
    ASSERT_EQ(F(*oldValuation, 1210), "50,00");

    // A done 016 stays done when its disposals find their split again on reading.
    accounts->GetStatus().SetStatus(STATUS_DONE);
    // As after the user's last change: the change is no longer being passed on.
    GetScheduleContext().changePropagation = false;
    ASSERT_TRUE(file.Write());
    // Kept as a copy, since the second Write replaces what is on disk.
    const CScheduleClosingFile::Bytes saved = file.OnDisk();
    // Both the tree and the collection are emptied, so whatever is found after Read came from the
    // file.
    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    ASSERT_EQ(file.Read(), CLOSINGREAD_OK);
    CBlkCollection& closing = GetScheduleCollection();
    for (int type : {10, 29, 30, 31, 36, 37, 47, 87, 88, 89, 98})
        ASSERT_GE(closing.GetCount(type), 1) << type;
    auto* w = dynamic_cast<CBlk038*>(closing.GetBlockInstance(47, 0));
    auto* v = dynamic_cast<CBlk024*>(closing.GetBlockInstance(37, 0));
    auto* ov = dynamic_cast<CBlk024Gml*>(closing.GetBlockInstance(88, 0));
    auto* a = dynamic_cast<CBlk017*>(closing.GetBlockInstance(30, 0));
    auto* d = dynamic_cast<CBlk018*>(closing.GetBlockInstance(31, 0));
    ASSERT_TRUE(w && v && ov && a && d);
    // The unique ids are taken from the reopened projects and not remembered from before. Instance
    // 0 must therefore still be the project linked to 038, and instance 1 the one linked to 017.
    const int firstId = closing.GetBlockInstance(10, 0)->GetUniqueId();
    const int secondId = closing.GetBlockInstance(10, 1)->GetUniqueId();
    EXPECT_EQ(w->GetRowInfo().Find(10, firstId), 0);
    EXPECT_EQ(a->GetRowInfo().Find(10, secondId), 1);
    EXPECT_EQ(v->GetRowInfo().Find(36, closing.GetBlockInstance(36, 0)->GetUniqueId()), 0);
    EXPECT_EQ(ov->GetRowInfo().Find(87, closing.GetBlockInstance(87, 0)->GetUniqueId()), 0);
    // The row table has its full length although a single disposal was typed.
    EXPECT_EQ(d->GetRowInfo().GetCount(), k018Rows);
    EXPECT_EQ(closing.GetBlockInstance(30, 0)->GetLinkedBlock(), closing.GetBlockInstance(29, 0));
    EXPECT_EQ(closing.GetBlockInstance(31, 0)->GetLinkedBlock(), closing.GetBlockInstance(29, 0));
    EXPECT_EQ(F(*v, 1620), "20,00");
    EXPECT_EQ(dynamic_cast<CBlk016*>(closing.GetBlockInstance(29, 0))->GetStatus().GetStatus(), STATUS_DONE);
    EXPECT_EQ(F(*v, 1211), "1 000,00");
    EXPECT_EQ(F(*closing.GetBlockInstance(98, 0), 150), "Göteborg");
    // The certificate's total booked value, 500 000 - 20 000.
    EXPECT_EQ(F(*closing.GetBlockInstance(89, 0), 116), "480 000,00");

    ASSERT_TRUE(file.Write());
    // Compared before the edit below, which would change the contents.
    EXPECT_EQ(file.OnDisk(), saved);
    Type(*closing.GetBlockInstance(10, 0), 1290, "500");
    // The project's 1290 shows up in row 0 of 038, so the row link works for new changes and is
    // not merely stored.
    EXPECT_EQ(F(*w, 1520), "500,00");
}

} // namespace
