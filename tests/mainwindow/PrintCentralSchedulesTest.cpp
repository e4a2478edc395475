// The schedules of a print run: which schedules the choice takes, in tree order, with which
// variants, the attachments the choice leaves out, and the refusal of PDF for attachments.

#include "PrintCentralTestSupport.h"

#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"

#include <sys/stat.h>

#include <memory>
#include <type_traits>

namespace {

// A schedule whose printout is its name and the variant it was asked for.
template <class Base>
class CNamedSchedule : public Base
{
public:
    bool BeginPrint(int, CPrintDialog*) override { return true; }
    bool EndPrint() override { return true; }
    int Print(int value) override
    {
        CString text;
        text.Format("%s v%d", this->GetName().GetString(), value);
        this->PrintText(text, 1);
        return 1;
    }
};

class PrintCentralSchedulesTest : public PrintCentralTest
{
protected:
    void SetUp() override
    {
        PrintCentralTest::SetUp();
        // Receivables with a sub-schedule, then the inventory, then an attachment.
        Add<CBlkData2>(10, "Kundfordringar", 1, NODECAT_SCHEDULE);
        Add<CBlkData2>(11, "Kundreskontra", 2, NODECAT_SCHEDULE);
        Add<CBlkData2>(12, "Varulager", 1, NODECAT_SCHEDULE);
        Add<CBlkData>(70, "Inskannat avtal", 1, NODECAT_OLE);
        // A main schedule the user created, with neither account rows nor schedules below it.
        Add<CBlk000>(kMainScheduleType, "Egen huvudbilaga", 1, NODECAT_SCHEDULE);
        if (auto* own = dynamic_cast<CBlk000*>(GetScheduleCollection().GetBlockInstance(kMainScheduleType, 0)))
            own->SetCreationMarker(1);
    }
    void TearDown() override
    {
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        PrintCentralTest::TearDown();
    }

    template <class Base>
    void Add(int type, const char* name, int level, int category)
    {
        auto schedule = std::make_unique<CNamedSchedule<Base>>();
        schedule->SetName(name);
        if constexpr (std::is_base_of_v<CBlkData2, Base>)
            schedule->m_title = name;
        CBlkData* added = schedule.get();
        GetScheduleCollection().InsertBlock(type, std::move(schedule), false, true);
        auto node = std::make_unique<CBilageNodeInfo>(level, name, TREEKIND_DOCUMENT, 1, added->GetUniqueId());
        node->m_scheduleType = type;
        node->m_nodeId = added->GetUniqueId();
        node->m_category = category;
        GetScheduleTree().Append(std::move(node));
    }

    // The schedule texts that reached the spooler, in order.
    std::vector<std::string> Printed()
    {
        std::vector<std::string> out;
        for (const CFakeSpooler::Page& page : m_spooler.m_pages)
            for (const CString& text : page.texts)
                if (std::string(text).find(" v") != std::string::npos)
                    out.push_back(std::string(text));
        return out;
    }

    void PrintSchedules(int choice, std::function<void(CBilagePrintInfoData&, CPrintCentralDlg&)> set = nullptr)
    {
        m_spooler.m_pages.clear();
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            Check(central, "Bilagor");
            CBilagePrintInfoData& d = central.List().m_bilage;
            d.Bilagor.SetValue(1);
            d.BlkUrval.SetValue(choice);
            if (set)
                set(d, central);
            central.CollectSettings();
            driver.Click(1000);
        });
    }
};

}  // namespace

TEST_F(PrintCentralSchedulesTest, TheChoiceTakesTheSchedulesInTreeOrder)
{
    // All schedules: the attachment only with "Ta med OLE-bilagor i utskrift".
    PrintSchedules(3);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Kundfordringar v0", "Kundreskontra v0", "Varulager v0",
                                                   "Egen huvudbilaga v0"}));
    PrintSchedules(3, [](CBilagePrintInfoData& d, CPrintCentralDlg&) { d.OLE.SetValue(1); });
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Kundfordringar v0", "Kundreskontra v0", "Varulager v0",
                                                   "Inskannat avtal v1", "Egen huvudbilaga v0"}));
    // The used schedules: a main schedule without content is not in use, though the user made it.
    PrintSchedules(2);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Kundfordringar v0", "Kundreskontra v0", "Varulager v0"}));
    // The chosen ones, with and without actions and with the status.
    PrintSchedules(1, [](CBilagePrintInfoData& d, CPrintCentralDlg&) {
        ASSERT_NE(d.m_pBlkSel, nullptr);
        ASSERT_EQ(d.m_pBlkSel->GetCount(), 5);
        d.m_pBlkSel->Entry(1).selected = 1;
        d.m_pBlkSel->Entry(3).selected = 1;
        d.BilagorUtanAtg.SetValue(1);
        d.BilagorMedAtg.SetValue(1);
        d.BilagorMedStatus.SetValue(1);
    });
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Kundreskontra v2", "Kundreskontra v3", "Inskannat avtal v1001"}));
}

TEST_F(PrintCentralSchedulesTest, APdfOfAnAttachmentIsRefused)
{
    const std::string path = Path("bilagor.pdf");
    SavePdfAs(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Bilagor");
        CBilagePrintInfoData& d = central.List().m_bilage;
        d.Bilagor.SetValue(1);
        d.BlkUrval.SetValue(1);
        d.m_pBlkSel->Entry(3).selected = 1;
        d.MedSignOchDatum.SetValue(0);
        central.CollectSettings();
        driver.Click(9602);
        // The printer takes it.
        driver.Click(1000);
    });
    EXPECT_EQ(std::string(m_boxes.Shown().front().text),
              "Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts.");
    struct stat info{};
    EXPECT_NE(stat(path.c_str(), &info), 0);
    EXPECT_EQ(Printed(), std::vector<std::string>{"Inskannat avtal v1"});
    EXPECT_FALSE(GetNoSignatureSwitch());
}

TEST_F(PrintCentralSchedulesTest, TheScheduleIndexComesBeforeTheSchedules)
{
    // The index with the sub-schedules lists every schedule of the tree.
    PrintSchedules(3, [](CBilagePrintInfoData& d, CPrintCentralDlg&) {
        d.BilageForteckning.SetValue(1);
        d.BilageForteckningMedUnder.SetValue(1);
    });
    int index = -1, schedule = -1, position = 0;
    for (const CFakeSpooler::Page& page : m_spooler.m_pages)
        for (const CString& text : page.texts)
        {
            const std::string t(text);
            if (index < 0 && t.find("Varulager") != std::string::npos && t.find(" v") == std::string::npos)
                index = position;
            if (schedule < 0 && t == "Kundfordringar v0")
                schedule = position;
            ++position;
        }
    ASSERT_GE(index, 0);
    ASSERT_GE(schedule, 0);
    EXPECT_LT(index, schedule);
}
