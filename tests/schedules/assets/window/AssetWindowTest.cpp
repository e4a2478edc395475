#include "../../framework/window/WindowTestSupport.h"

#include "schedules/assets/AssetSchedules.h"
#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk040.h"

namespace {

// The fixed-asset schedules of the examples in their windows.
class AssetWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        ScheduleWindowTest::SetUp();
        RegisterAssetSchedules();
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PeriodEnd = CPDate(2012, 12, 31);
        data.m_PrevYearStart = CPDate(2011, 1, 1);
        data.m_PrevYearEnd = CPDate(2011, 12, 31);
        AddAccount(1220, 1220, 320000.00, "Inventarier")->m_PrevYearBalance = CNum2(270000.00);
        AddAccount(1229, 1229, -61513.00, "Ack avskrivningar inventarier")->m_PrevYearBalance = CNum2(-49000.00);
        AddAccount(2150, 2150, -150000.00, "Ackumulerade överavskrivningar");
        AddAccount(8850, 8850, 0, "Förändring av överavskrivningar");
    }
    static void Set(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id;
        s.OnFieldChanged(id);
        s.Calculate(0, id);
    }
    template <class T>
    T* OpenSchedule(int type, const char* name, const char* code)
    {
        auto* s = CreateInTree<T>(type, name, -1, -1, code);
        EXPECT_NE(s, nullptr);
        return s;
    }
    void Show(CBlkData* s)
    {
        ASSERT_TRUE(s->OpenView(true));
        PumpGuiEvents();
        schedule = s;
        doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
        ASSERT_TRUE(doc);
        view = dynamic_cast<CBilageView*>(doc->GetFirstBlkView());
        ASSERT_TRUE(view);
    }
    CBlk022* TwoPages(const char* code = "022")
    {
        auto* s = OpenSchedule<CBlk022>(35, "Inventarier", code);
        for (int r = 0; r < k022Rows; ++r) {
            Set(*s, 1050 + r, "2011-01-01");
            Set(*s, 1150 + r, "10000");
            Set(*s, 1280 + r, "20");
        }
        s->AddPage(false);
        Set(*s, 101051, "2012-10-01");
        Set(*s, 101151, "50000");
        Set(*s, 101351, "5000");
        Set(*s, 101281, "20");
        return s;
    }
};

TEST_F(AssetWindowTest, TheDepreciationScheduleOpensAtItsSecondPage)
{
    CBlk022* s = TwoPages();
    Show(s);
    EXPECT_TRUE(doc->FocusField(101151, true));
    PumpGuiEvents();
    EXPECT_EQ(view->GetCurrentField(), 101151);
    CWnd* box = view->FindChildById(1036);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    SaveScreenshot("schedule-022.png");
}

TEST_F(AssetWindowTest, AnImportedScheduleHidesItsUnlockBox)
{
    CBlk022* s = OpenSchedule<CBlk022>(35, "Skattem avskr maskutr hyrfast f 900701", "022.C");
    Show(s);
    s->SetImported(true);
    s->Calculate(0, 0);
    PumpGuiEvents();
    CWnd* box = view->FindChildById(1036);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsWindowVisible());
    const CIDOTabEntry* note = s->FindFieldEntry(16010);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->flags & 0xFF, 0);
    SaveScreenshot("schedule-022-imported.png");
}

TEST_F(AssetWindowTest, TheAccountsTaxAndExcessSchedulesOpen)
{
    auto* accounts = OpenSchedule<CBlk016>(29, "Inventarier", "016");
    Set(*accounts, 1000, "1220");
    Set(*accounts, 1005, "1229");
    Show(accounts);
    SaveScreenshot("schedule-016.png");

    auto* tax = OpenSchedule<CBlk020>(33, "Inventarier", "020");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1015, "100000"}, {1020, "50000"}, {1025, "10000"}, {1110, "60000"}, {1160, "30000"},
             {1210, "20000"}, {1260, "10000"}})
        Set(*tax, id, text);
    Show(tax);
    SaveScreenshot("schedule-020.png");

    auto* excess = OpenSchedule<CBlk040>(58, "Över-/Underavskrivningar specifikation", "040");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {2000, "1220"}, {3000, "1229"}, {1000, "2150"}, {1010, "8850"}})
        Set(*excess, id, text);
    tax->SetLink(58, excess->GetInstance());
    tax->NotifyLinkedBlock();
    Show(excess);
    EXPECT_EQ(std::string(excess->lowestTaxValue.FormatText(0, '.')), "92000.00");
    SaveScreenshot("schedule-040.png");
}

} // namespace
