// The print central used alone: every part ticked by itself in the part list, with the mouse
// on its check box as the user does, enables its settings page and the output buttons by the
// part's own rule, and "Förh.granska" then shows the part in the preview. The space bar on
// the current row takes the part out again.

#include "PrintCentralTestSupport.h"

#include "mainwindow/PreviewWindows.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportCtrl.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "ui/controls/PreviewDlgBase.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A schedule whose printout is its title.
class CTitledSchedule : public CBlkData2
{
public:
    bool BeginPrint(int, CPrintDialog*) override { return true; }
    bool EndPrint() override { return true; }
    int Print(int) override
    {
        PrintText(GetName(), 1);
        return 1;
    }
};

class PrintCentralTickTest : public PrintCentralTest
{
protected:
    void SetUp() override
    {
        PrintCentralTest::SetUp();
        GetPrintCentralState().englishSwitch = 1;
        // The previews of the program, so that "Förh.granska" opens the real modal preview.
        RegisterPreviewWindows();
        // One schedule in the tree.
        auto schedule = std::make_unique<CTitledSchedule>();
        schedule->SetName("Kundfordringar");
        schedule->m_title = "Kundfordringar";
        CBlkData* added = schedule.get();
        GetScheduleCollection().InsertBlock(10, std::move(schedule), false, true);
        auto node = std::make_unique<CBilageNodeInfo>(1, "Kundfordringar", TREEKIND_DOCUMENT, 1, added->GetUniqueId());
        node->m_scheduleType = 10;
        node->m_nodeId = added->GetUniqueId();
        node->m_category = NODECAT_SCHEDULE;
        GetScheduleTree().Append(std::move(node));
        // An annual report of one document.
        ResetReportContext();
        auto doc = std::make_unique<CReportDoc>("Årsredovisning");
        auto heading = std::make_unique<CReportRub>("Förvaltningsberättelse");
        heading->SetSwedishText("Förvaltningsberättelse");
        heading->SetEnglishText("Directors' report");
        heading->m_level = 1;
        heading->m_documentId = "S2000";
        heading->m_pageBreak = 1;
        heading->SetChosenAlternative(std::make_unique<CReportAlt>("Standard"));
        auto text = std::make_unique<CRepText>();
        text->m_swedishText = "Bolaget säljer kontorsmateriel.";
        text->m_englishText = "The company sells office supplies.";
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(text));
        doc->AppendHeading(std::move(heading));
        m_ctrl.SetDataDocument(std::move(doc));
        SetReportCtrl(&m_ctrl);
    }
    void TearDown() override
    {
        SetReportCtrl(nullptr);
        m_ctrl.SetDataDocument(nullptr);
        ResetReportContext();
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        SetPrintOutputs(nullptr);
        PrintCentralTest::TearDown();
    }

    // A press of the mouse on the check box of the row, as the user ticks it.
    static void ClickCheckBox(CPrintCentralDlg& central, int row)
    {
        CCheckListBox& list = central.m_partList;
        list.SetTopIndex(row);
        PumpGuiEvents();
        RECT r{};
        ASSERT_NE(list.GetItemRect(row, &r), LB_ERR);
        const LPARAM at = MAKELPARAM(static_cast<unsigned>(r.left + 5), static_cast<unsigned>((r.top + r.bottom) / 2));
        DeliverInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        DeliverInput(list.m_hWnd, WM_LBUTTONUP, 0, at);
        PumpGuiEvents();
    }

    static bool AnyControlEnabled(CWnd& page)
    {
        for (CWnd* child = page.GetTopWindow(); child; child = child->GetNextWindow())
            if (child->IsWindowEnabled() && child->IsWindowVisible())
                return true;
        return false;
    }

    CReportCtrl m_ctrl;
};

struct TickCase
{
    const char* title;
    // Options the part needs before it prints, clicked on its page after the tick.
    std::vector<int> options;
    // What a run of the part alone gives: pages, or the warning that nothing was there (the
    // action lists and the closing control have no printout yet).
    enum Outcome { kPages, kWarning } outcome;
};

const TickCase kTickCases[] = {
    {"Bokslutstransaktioner", {}, TickCase::kPages},
    {"Huvudbok", {}, TickCase::kPages},
    {"Balans-/Resultatrapporter", {1740}, TickCase::kPages},
    {"Balans-/Resultatrapporter engelsk", {1740}, TickCase::kPages},
    {"Bilagor", {1764, 7022}, TickCase::kPages},
    {"Årsredovisning", {}, TickCase::kPages},
    {"Årsredovisning engelsk", {}, TickCase::kPages},
    {"Generella åtgärder, Reko", {}, TickCase::kWarning},
    {"Åtgärder årsredovisning, Reko", {}, TickCase::kWarning},
    {"Kopplingstabell", {2612}, TickCase::kPages},
    {"Bokslutskontrollen", {}, TickCase::kWarning},
    {"Kontosammanställning", {}, TickCase::kPages},
};

}  // namespace

TEST_F(PrintCentralTickTest, EveryPartTickedAloneEnablesItsSettingsAndPreviews)
{
    const CString screenshot = GetTestProgramFolder() + "/print-central-ticked.png";
    // Only the dialogs this test opens count.
    TakeUnscriptedModalCount();
    for (const TickCase& c : kTickCases)
    {
        SCOPED_TRACE(c.title);
        int previewPages = -1;
        std::string warning;
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            ASSERT_EQ(central.m_partList.GetCount(), 12);
            const int row = central.FindRow(c.title);
            ASSERT_GE(row, 0);
            CPrintTab* page = central.GetTab(static_cast<int>(central.m_partList.GetItemData(row)));
            ClickCheckBox(central, row);
            EXPECT_EQ(central.m_partList.GetCurSel(), row);
            EXPECT_EQ(central.m_partList.GetCheck(row), 1);
            EXPECT_TRUE(page->IsSelected());
            EXPECT_TRUE(page->IsWindowVisible());
            EXPECT_TRUE(page->IsWindowEnabled());
            EXPECT_EQ(std::string(driver.Text(2874)), std::string("Inställningar ") + c.title);
            if (page->GetTopWindow())
            {
                EXPECT_TRUE(AnyControlEnabled(*page));
            }
            // Without its options a part that needs one does not print.
            for (int id : {1000, 9840, 9602, 1634})
                EXPECT_EQ(Enabled(driver, id), c.options.empty()) << id;
            CDialogDriver settings(*page);
            for (int option : c.options)
            {
                ASSERT_TRUE(settings.Item(option) && settings.Item(option)->IsWindowEnabled()) << option;
                settings.Click(option);
            }
            for (int id : {1000, 9840, 9602, 1634})
                EXPECT_TRUE(Enabled(driver, id)) << id;
            if (std::string(c.title) == "Bilagor")
            {
                EXPECT_TRUE(driver.SaveScreenshot(screenshot));
            }

            if (c.outcome == TickCase::kPages)
                QueueModalScript([&](CDialog& preview) {
                    CDialogDriver p(preview);
                    PumpGuiEvents();
                    // " av N"
                    const std::string count(p.Text(IDC_PREVIEW_PAGE_COUNT));
                    const size_t av = count.find("av ");
                    previewPages = av == std::string::npos ? 0 : std::atoi(count.c_str() + av + 3);
                    p.Click(IDCANCEL);
                });
            const size_t boxesBefore = m_boxes.Shown().size();
            driver.Click(9840);
            if (m_boxes.Shown().size() > boxesBefore)
                warning = std::string(m_boxes.LastText());

            // The space bar on the current row takes the part out again.
            DeliverInput(central.m_partList.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
            DeliverInput(central.m_partList.m_hWnd, WM_KEYUP, VK_SPACE, 0);
            PumpGuiEvents();
            EXPECT_EQ(central.m_partList.GetCheck(row), 0);
            EXPECT_FALSE(page->IsSelected());
            EXPECT_FALSE(page->IsWindowEnabled());
            for (int id : {1000, 9840, 9602, 1634})
                EXPECT_FALSE(Enabled(driver, id)) << id;
        });
        if (c.outcome == TickCase::kPages)
        {
            EXPECT_GE(previewPages, 1);
            EXPECT_EQ(warning, "");
        }
        else
        {
            EXPECT_EQ(previewPages, -1);
            EXPECT_EQ(warning, "Det fanns inga uppgifter att skriva ut.");
        }
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }
}

// A schedule of the framework's page header and footer only.
class CHeaderAndFooterSchedule : public CBlkData2
{
public:
    const int* GetLayoutResourceIds(bool) override
    {
        static const int ids[] = {158, 156, -1};
        return ids;
    }
};

TEST_F(PrintCentralTickTest, APrintedScheduleNamesWhoPreparedIt)
{
    // The signature the user gave for the session is what the data host answers; a schedule
    // changed in the session is stamped with it and prints it in its footer.
    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    m_host.signature = "EVA";
    auto schedule = std::make_unique<CHeaderAndFooterSchedule>();
    CHeaderAndFooterSchedule* stamped = schedule.get();
    GetScheduleCollection().InsertBlock(10, std::move(schedule), false, true);
    stamped->SetName("Kundfordringar");
    stamped->m_title = "Kundfordringar";
    auto node = std::make_unique<CBilageNodeInfo>(1, "Kundfordringar", TREEKIND_DOCUMENT, 1, stamped->GetUniqueId());
    node->m_scheduleType = 10;
    node->m_nodeId = stamped->GetUniqueId();
    node->m_category = NODECAT_SCHEDULE;
    GetScheduleTree().Append(std::move(node));
    stamped->StampPreparedBy();
    EXPECT_EQ(std::string(stamped->m_preparedBy), "EVA");

    auto printedTexts = [&](bool withSignature) {
        m_spooler.m_pages.clear();
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            Check(central, "Bilagor");
            CDialogDriver page(*central.GetTab(central.FindRow("Bilagor")));
            page.Click(1764);
            page.Click(7022);
            if (!withSignature)
                page.Click(2922);
            driver.Click(1000);
        });
        std::string all;
        for (const CFakeSpooler::Page& p : m_spooler.m_pages)
            for (const CString& text : p.texts)
                all += std::string(text) + "\n";
        return all;
    };
    const std::string signed_ = printedTexts(true);
    EXPECT_NE(signed_.find("Kundfordringar"), std::string::npos) << signed_;
    EXPECT_NE(signed_.find("Upprättad av"), std::string::npos) << signed_;
    EXPECT_NE(signed_.find("EVA"), std::string::npos) << signed_;
    // "med signatur och datum" off: the footer stays out.
    const std::string unsigned_ = printedTexts(false);
    EXPECT_NE(unsigned_.find("Kundfordringar"), std::string::npos) << unsigned_;
    EXPECT_EQ(unsigned_.find("Upprättad av"), std::string::npos) << unsigned_;
    EXPECT_EQ(unsigned_.find("EVA"), std::string::npos) << unsigned_;
}
