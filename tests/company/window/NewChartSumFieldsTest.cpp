// The guide's chart step ("Nytt Bokslut - Kontoplan") opened as a user opens it, by a click on
// the step's button, with the chart of a first-year company: the three sum boxes and their
// "Diff:" label stand in one row under the grid, each box under its own column, inside the
// window and clear of every button.

#include "company/StartGuidePages.h"

#include "../../platform/os/TempHome.h"
#include "../../support/app/RealInput.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "pages/accounts/KontoDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The accounts and closing balances (#UB 0) of a SIE file, read here line by line.
void LoadChartOf(const std::string& sieFile)
{
    std::ifstream in(sieFile);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "#KONTO") {
            int number = 0;
            fields >> number;
            CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
            account->m_Name.Format("Konto %d", number);
            account->m_BaseAccount = number;
        } else if (tag == "#UB") {
            int year = 1, number = 0;
            double amount = 0.0;
            fields >> year >> number >> amount;
            if (year == 0)
                GetKontoHanterare().GetOrCreateAccount(number)->m_BookBalance = CNum2(amount);
        }
    }
}

CRect ScreenRectOf(CWnd* window)
{
    CRect r;
    if (window)
        window->GetWindowRect(&r);
    return r;
}

std::string Show(const CRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

class NewChartSumFieldsTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        GetBokfData().Reset();
        GetKontoHanterare().Clear();
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    CTestWindowManager m_manager;
};

TEST_F(NewChartSumFieldsTest, TheSumBoxesStandUnderTheirColumnsClearOfTheButtons)
{
    LoadChartOf(std::string(ARDENO_FIXTURES) + "/acceptance/companies/nystart.se");
    ASSERT_GT(GetKontoHanterare().GetAccountCount(), 10);

    bool guideShown = false, chartShown = false;
    CRect grid, client, diff, boxes[3], columns[3];
    std::vector<std::pair<int, CRect>> buttons;
    QueueModalScript([&](CDialog& guide) {
        guideShown = WaitForRealFocusIn(guide) && WaitRealPlacement(guide);
        if (guideShown) {
            const CRect button = ScreenRectOf(guide.GetDlgItem(kGuideActionButton));
            ClickRealMouse(button.CenterPoint().x, button.CenterPoint().y);
            WaitRealInput([&] { return chartShown; }, 10000);
        }
        guide.EndDialog(IDCANCEL);
    });
    QueueModalScript([&](CDialog& d) {
        auto* chart = dynamic_cast<CKontoDlg*>(&d);
        chartShown = chart && WaitForRealFocusIn(d) && WaitRealPlacement(d);
        if (chartShown) {
            grid = ScreenRectOf(&chart->m_grid);
            d.GetClientRect(&client);
            d.ClientToScreen(&client);
            // "Saldo bokföring", "Budget" and "Saldo fg": the first row's cells of the grid's
            // columns 2 to 4, as the grid draws them.
            for (int i = 0; i < 3; ++i) {
                columns[i] = chart->m_grid.CalcRectFromRowCol(1, static_cast<ROWCOL>(i + 3));
                chart->m_grid.ClientToScreen(&columns[i]);
            }
            const int sums[] = {IDC_KONTO_SUM_BOOK, IDC_KONTO_SUM_BUDGET, IDC_KONTO_SUM_PREVIOUS};
            for (int i = 0; i < 3; ++i)
                boxes[i] = ScreenRectOf(d.GetDlgItem(sums[i]));
            diff = ScreenRectOf(d.GetDlgItem(IDC_KONTO_DIFF_LABEL));
            for (int id : {IDC_KONTO_NEW, IDC_KONTO_CHANGE_BUTTON, IDC_KONTO_DELETE_BUTTON, 57670, IDCANCEL, IDC_KONTO_NEXT})
                buttons.emplace_back(id, ScreenRectOf(d.GetDlgItem(id)));
        }
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-kontoplan-summor.png"));
        d.EndDialog(IDCANCEL);
    });
    CStartGuideKnapp page(kStartGuideCheckChartPage);
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    ASSERT_TRUE(guideShown) << "the guide's step never had the focus";
    ASSERT_TRUE(chartShown) << "the click on the step's button opened no chart";

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("sum box " + std::to_string(i) + " " + Show(boxes[i]) + ", its column " + Show(columns[i]));
        ASSERT_FALSE(columns[i].IsRectEmpty());
        // Under the grid, inside the window.
        EXPECT_GE(boxes[i].top, grid.bottom);
        EXPECT_TRUE(boxes[i].left >= client.left && boxes[i].right <= client.right && boxes[i].bottom <= client.bottom)
            << "the window's client area " << Show(client);
        // Under its column: from the column's left edge, as wide as the column with its grid
        // line (the grid's border and line may each add a pixel).
        EXPECT_NEAR(boxes[i].left, columns[i].left, 2);
        EXPECT_NEAR(boxes[i].Width(), columns[i].Width(), 1);
        // One row: the same top as the book balance's box.
        EXPECT_EQ(boxes[i].top, boxes[0].top);
        for (const auto& [id, button] : buttons) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(boxes[i], button)) << "behind button " << id << " " << Show(button);
        }
    }
    // "Diff:" ends where the book balance's column begins, in the row of the boxes.
    SCOPED_TRACE("Diff: " + Show(diff));
    EXPECT_NEAR(diff.left, columns[0].left - 30, 2);
    EXPECT_LE(diff.right, boxes[0].left);
    EXPECT_TRUE(diff.top < boxes[0].bottom && diff.bottom > boxes[0].top) << "the boxes' row " << Show(boxes[0]);
}

} // namespace
