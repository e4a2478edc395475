// A company's first fiscal year through the new-closing guide: page 121 is the real page, typed
// into and clicked through the display as a user does; the other steps answer from a script. The
// SIE file names no year before its own, so the previous year the page proposed from the start
// date goes once the file is read: the page shows none when the user comes back to it, and the
// closing gets none. A previous year the user types there afterwards is kept.

#include "company/NewClosingCommand.h"
#include "company/NewClosingPages.h"

#include "../../platform/os/TempHome.h"
#include "../../support/app/RealInput.h"
#include "../NewClosingFakes.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

// A first fiscal year of 16 months, as a bookkeeping program writes it: one RAR record, no
// balances of an earlier year.
const char kFirstYearSie[] =
    "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#PROGRAM \"Prov\" 1\r\n#GEN 20140131\r\n"
    "#ORGNR 559087-6545\r\n#FNAMN \"Nystart Teknik AB\"\r\n#RAR 0 20120901 20131231\r\n#KPTYP BAS2013\r\n"
    "#KONTO 1930 \"F\x94retagskonto\"\r\n#KONTO 2081 \"Aktiekapital\"\r\n#KONTO 3041 \"F\x94rs\x84ljning\"\r\n"
    "#KONTO 5010 \"Lokalhyra\"\r\n"
    "#UB 0 1930 248000.00\r\n#UB 0 2081 -50000.00\r\n#RES 0 3041 -230000.00\r\n#RES 0 5010 32000.00\r\n";

// The screen rectangle of a control of the dialog.
RECT ScreenRect(CDialog& dialog, int id)
{
    RECT r{};
    if (CWnd* item = dialog.GetDlgItem(id))
        item->GetWindowRect(&r);
    return r;
}

// Clicks into the text of a field and types over all it holds, as a user does with the mouse
// and the keyboard.
void TypeOver(CDialog& dialog, int id, const char* text)
{
    const RECT r = ScreenRect(dialog, id);
    ClickRealMouse(r.left + 12, (r.top + r.bottom) / 2);
    WaitRealInput([&] { return FocusedControlId(dialog) == id; }, 3000);
    PressRealKey(WXK_END);
    PressRealKey(WXK_HOME, wxMOD_SHIFT);
    TypeReal(text);
}

void ClickButton(CDialog& dialog, int id)
{
    const RECT r = ScreenRect(dialog, id);
    ClickRealMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class FirstYearGuideTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        m_previousHost = SetOpenClosingHost(&m_host);
        ResetClosingModel();
        MakeDir("data");
        MakeDir("data/559087-6545");
        m_company = Path("data/559087-6545");
        WriteBolagBin((m_company + "/").c_str(), "Nystart Teknik AB", 1);
        m_sieFile = Path("nystart.se");
        newclosing_fakes::WriteFile(m_sieFile, kFirstYearSie);
        m_services.base = Path("data") + "/";
        SetCurrentNewClosingPages(&m_pages);
    }
    void TearDown() override
    {
        SetCurrentNewClosingPages(nullptr);
        ClearModalScripts();
        TakeUnscriptedModalCount();
        GetBokfData().UnlockDataFolder();
        ResetClosingModel();
        SetOpenClosingHost(m_previousHost);
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    void On(int page, int end, std::function<void(CNewClosingPageValues&)> action = {})
    {
        m_script[page].push_back([end, action](CNewClosingPageValues& values) {
            if (action)
                action(values);
            return end;
        });
    }

    // The guide up to its second showing of page 121: the first showing typed by the user, the
    // file chosen and read, then back from step 4 to 121. The second showing runs `second`.
    void ScriptTheRoad(std::function<void(CDialog&)> second)
    {
        On(203, kOk, [this](CNewClosingPageValues& v) {
            v.createCompany = false;
            v.companyFolderPath = m_company.c_str();
            v.orgNumber = "559087-6545";
            v.companyName = "Nystart Teknik AB";
            v.companyForm = 1;
        });
        QueueModalScript([this](CDialog& d) {
            m_focused = WaitForRealFocusIn(d) && WaitRealPlacement(d);
            if (m_focused) {
                TypeOver(d, 1959, "2012-09-01");
                TypeOver(d, 1968, "2013-12-31");
                TypeOver(d, 1697, "2013");
                // Leaving the name field puts the end in its date form.
                WaitRealInput([&] { return CDialogDriver(d).Text(1968) == "2013-12-31"; }, 3000);
                CDialogDriver driver(d);
                m_firstPrevious = {driver.Text(1972), driver.Text(1304)};
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-forsta-aret-steg1.png"));
                ClickButton(d, 1000);
                if (WaitRealInput([&] { return !d.IsRunningModal(); }, 5000))
                    return;
            }
            d.EndDialog(IDCANCEL);
        });
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        On(125, kOk, [this](CNewClosingPageValues& v) {
            v.balanceFile = m_sieFile.c_str();
            v.voucherFile = m_sieFile.c_str();
        });
        m_boxes.QueueButton(1);  // what was read
        // Back from step 4: the chart is emptied ("&Ja"), then back through the file choice and
        // step 2 to step 1.
        On(126, kNewClosingGoBack);
        m_boxes.QueueButton(1);
        On(125, kNewClosingGoBack);
        On(122, kNewClosingGoBack);
        QueueModalScript([this, second](CDialog& d) {
            m_focused = m_focused && WaitForRealFocusIn(d) && WaitRealPlacement(d);
            CDialogDriver driver(d);
            m_secondPrevious = {driver.Text(1972), driver.Text(1304)};
            EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-forsta-aret-tillbaka.png"));
            if (m_focused)
                second(d);
            ClickButton(d, 1000);
            if (!WaitRealInput([&] { return !d.IsRunningModal(); }, 5000))
                d.EndDialog(IDCANCEL);
        });
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        On(125, kOk, [this](CNewClosingPageValues& v) {
            v.balanceFile = m_sieFile.c_str();
            v.voucherFile = m_sieFile.c_str();
        });
        m_boxes.QueueButton(1);  // what was read
        On(126, kOk);
        On(127, kOk);
    }

    NewClosingOutcome RunGuide()
    {
        CNewClosingRun run(m_services, [this](int page, CNewClosingPageValues& values) {
            m_shown.push_back(page);
            if (page == 121)
                return m_pages.Show(page, values);
            auto& queue = m_script[page];
            if (queue.empty())
                return kCancel;
            auto answer = queue.front();
            queue.pop_front();
            return answer(values);
        });
        return run.Run();
    }

    CTestWindowManager m_manager;
    CScriptedMessageBoxes m_boxes;
    CQuietApp m_app;
    CStoreHost m_host;
    COpenClosingHost* m_previousHost = nullptr;
    CTestServices m_services;
    CNewClosingProgramPages m_pages;
    std::map<int, std::deque<std::function<int(CNewClosingPageValues&)>>> m_script;
    std::vector<int> m_shown;
    std::string m_company, m_sieFile;
    bool m_focused = false;
    std::pair<CString, CString> m_firstPrevious, m_secondPrevious;
};

TEST_F(FirstYearGuideTest, AFileWithoutAPreviousYearLeavesTheClosingWithoutOne)
{
    ScriptTheRoad([](CDialog&) {});
    EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
    ASSERT_TRUE(m_focused) << "page 121 never had the focus";
    EXPECT_EQ(m_shown, (std::vector<int>{203, 121, 122, 125, 126, 125, 122, 121, 122, 125, 126, 127}));
    // The page proposes the year before the start date until the file tells there is none.
    EXPECT_EQ(m_firstPrevious, (std::pair<CString, CString>{"2011-09-01", "2012-08-31"}));
    EXPECT_EQ(m_secondPrevious, (std::pair<CString, CString>{"", ""}));
    const CBokfData& data = GetBokfData();
    EXPECT_EQ(data.m_FiscalYearStart, CPDate(2012, 9, 1));
    EXPECT_EQ(data.m_FiscalYearEnd, CPDate(2013, 12, 31));
    EXPECT_EQ(data.m_PeriodEnd, CPDate(2013, 12, 31));
    EXPECT_FALSE(data.m_PrevYearStart.IsValid());
    EXPECT_FALSE(data.m_PrevYearEnd.IsValid());
    EXPECT_FALSE(data.m_PrevPeriodEnd.IsValid());
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 4);
}

TEST_F(FirstYearGuideTest, APreviousYearTypedAfterTheFileWasReadIsKept)
{
    // The user types the very dates the page once proposed: typed, they are the user's own.
    ScriptTheRoad([](CDialog& d) {
        TypeOver(d, 1972, "2011-09-01");
        TypeOver(d, 1304, "2012-08-31");
        TypeOver(d, 1697, "2013");
    });
    EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
    ASSERT_TRUE(m_focused) << "page 121 never had the focus";
    EXPECT_EQ(m_secondPrevious, (std::pair<CString, CString>{"", ""}));
    const CBokfData& data = GetBokfData();
    EXPECT_EQ(data.m_PrevYearStart, CPDate(2011, 9, 1));
    EXPECT_EQ(data.m_PrevYearEnd, CPDate(2012, 8, 31));
    EXPECT_EQ(data.m_PrevPeriodEnd, CPDate(2012, 8, 31));
}

} // namespace
