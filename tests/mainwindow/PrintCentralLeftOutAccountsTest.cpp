// The print central under a window manager, with the real mouse, on the simulation company's
// opened closing after the user took the base account off one account with a balance: the
// annual report ticked and "PDF-fil ..." clicked, the program's own message box names the
// account before anything prints, with "Avbryt" as its default; "Avbryt" prints nothing, "OK"
// prints.

#include "ProgramPartsTestSupport.h"
#include "PrintCentralTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "../support/app/RealInput.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/PrintCentralDlg.h"
#include "mainwindow/PrintCommands.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "print/PdfExport.h"
#include "program/ArdenoApp.h"
#include "report/ReportCtrl.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PMessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

class PrintCentralLeftOutAccounts : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterProgramPartsAsAtStart();
        RegisterImportExportCommands();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        ResetClosingModel();
        ResetPrintCentralState();
        {
            // The opening's own questions are answered by script; the print central's question
            // is the program's box on the screen.
            CScriptedMessageBoxes opening;
            ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
            ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", opening, false));
        }
        m_previousBoxes = SetMessageBoxDisplay(&m_boxes);
        ASSERT_TRUE(GetBalanceSheetTemplate().HasRows());
        ASSERT_NE(GetReportCtrl(), nullptr);
        GetArdenoApp()->m_print.checkBeforePrint = 1;
    }

    void TearDown() override
    {
        ClearModalScripts();
        SetPdfSaveDialog(nullptr);
        SetMessageBoxDisplay(m_previousBoxes);
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetPrintCentralState();
        ResetClosingModel();
        ResetStatementContext();
        SetProgramFilePathForTests(nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    static POINT CenterOnScreen(CWnd& window)
    {
        RECT r{};
        window.GetWindowRect(&r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    CTestWindowManager m_manager;
    CPMessageBoxDisplay m_boxes;
    CMessageBoxDisplay* m_previousBoxes = nullptr;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(PrintCentralLeftOutAccounts, TheAccountsLeftOutAreNamedBeforeTheAnnualReportPrints)
{
    // The first account of the chart with a balance this year loses its base account, as when
    // the user removes its mapping; the statements are placed again without it.
    CKontoHanterare& chart = GetKontoHanterare();
    CKonto* account = nullptr;
    for (int i = 0; i < chart.GetAccountCount() && !account; ++i) {
        CKonto* candidate = chart.GetAccountAt(i);
        const CNum2 closing = candidate->GetClosingBalance();
        if (candidate->m_Number >= 1000 && candidate->m_Number <= 1999 && !closing.IsError() && closing != CNum2())
            account = candidate;
    }
    ASSERT_NE(account, nullptr) << "the simulation company has no asset with a balance";
    account->m_BaseAccount = 0;
    LinkAccountsToTemplateRows(GetBalanceSheetTemplate());
    LinkAccountsToTemplateRows(GetIncomeStatementTemplate());
    const CString accountLine = StrFormat("%d %s", account->m_Number, account->m_Name);
    const CString named = "Konton med saldon som inte är kopplade till något baskonto kommer inte med i balans- och "
                          "resultaträkningen:\n" +
                          accountLine;

    for (const int button : {2, 1}) {
        SCOPED_TRACE(button == 2 ? "Avbryt" : "OK");
        const std::string path = Path(button == 2 ? "avbruten.pdf" : "utskriven.pdf");
        SetPdfSaveDialog([path](const CPdfSaveDialogRequest&, CString& chosen) {
            chosen = path.c_str();
            return true;
        });
        bool centralFocused = false, ticked = false, boxFocused = false, boxEnded = false;
        CString text;
        int defaultButton = 0;
        // The print central: the annual report ticked and "PDF-fil ..." clicked with the mouse;
        // the box that comes up is looked at and its button clicked.
        QueueModalScript([&](CDialog& central) {
            centralFocused = WaitForRealFocusIn(central) && WaitRealPlacement(central);
            auto* dialog = dynamic_cast<CPrintCentralDlg*>(&central);
            ASSERT_NE(dialog, nullptr);
            const int row = dialog->FindRow("Årsredovisning");
            ASSERT_GE(row, 0);
            CCheckListBox& parts = dialog->m_partList;
            parts.SetTopIndex(row);
            PumpGuiEvents();
            RECT item{};
            ASSERT_NE(parts.GetItemRect(row, &item), LB_ERR);
            POINT box{item.left + 5, (item.top + item.bottom) / 2};
            parts.ClientToScreen(&box);
            ClickRealMouse(box.x, box.y);
            ticked = WaitRealInput([&] { return parts.GetCheck(row) == 1 && central.GetDlgItem(9602)->IsWindowEnabled(); });
            if (!ticked)
                return;
            QueueModalScript([&](CDialog& shown) {
                auto* question = dynamic_cast<CPMessageBox*>(&shown);
                ASSERT_NE(question, nullptr);
                boxFocused = WaitForRealFocusIn(shown) && WaitRealPlacement(shown);
                text = question->m_text;
                defaultButton = question->m_defaultButton;
                if (button == 2) {
                    EXPECT_TRUE(CDialogDriver(shown).SaveScreenAreaShot(GetTestProgramFolder() +
                                                                        "/utskriftscentral-okopplade-konton.png"));
                }
                CWnd* pressed = shown.GetDlgItem(CPMessageBox::kFirstButtonId + button - 1);
                ASSERT_NE(pressed, nullptr);
                const POINT at = CenterOnScreen(*pressed);
                ClickRealMouse(at.x, at.y);
                boxEnded = WaitRealInput([&] { return !shown.IsRunningModal(); });
            });
            const POINT pdf = CenterOnScreen(*central.GetDlgItem(9602));
            ClickRealMouse(pdf.x, pdf.y);
            // The run is over once the box has gone and, going on, the file is written.
            WaitRealInput([&] {
                struct stat info {};
                return boxEnded && (button == 2 || stat(path.c_str(), &info) == 0);
            }, 60000);
            central.EndDialog(IDCANCEL);
        });
        OpenPrintCentral(false);
        ASSERT_TRUE(centralFocused) << "the print central never had the focus";
        ASSERT_TRUE(ticked) << "the click on the check box did not tick the annual report";
        ASSERT_TRUE(boxFocused) << "no message box came up";
        EXPECT_TRUE(boxEnded);
        EXPECT_EQ(defaultButton, 2);
        // The account is named; the balance sheet, left without it, does not balance and says so.
        EXPECT_EQ(text.Find(named), 0) << text.GetString();
        EXPECT_GE(text.Find("\n\nBalansräkningen innevarande år balanserar inte"), 0) << text.GetString();
        EXPECT_EQ(text.Right(31), CString("\n\nFortsätt med utskriften ändå?"));
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info) == 0, button == 1) << path;
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }
}

} // namespace
