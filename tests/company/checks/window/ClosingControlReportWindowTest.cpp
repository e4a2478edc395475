// The whole closing control on a closing with an annual report: a note whose marked amounts
// differ from its balance-sheet row, a note that refers to no row and a closing transaction that
// does not balance. The sections of the annual report and the closing transactions come after the
// first four with their findings in order, the finishing start page's count holds them, a
// ready-marked note warning keeps its mark over a refresh, and page 14002 is saved as
// bokslutskontroll-arsredovisning.png.

#include "../ChecksTestSupport.h"

#include "app/ModalContainerDlg.h"
#include "app/StartupRegistry.h"
#include "company/checks/CheckDeklDlg.h"
#include "company/checks/ClosingControlParts.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "mainwindow/ClosingControlCount.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "statements/StatementLoad.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class ClosingControlReportWindowTest : public ChecksTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ChecksTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        ResetClosingControlContext();
        GetClosingControlContext().filter = CHECKFILTER_ALL;
        GetClosingControlContext().showWarnings = 1;
        GetBokfData().m_IsOpen = 1;
        m_previousCtrl = SetReportCtrl(&m_ctrl);
        GetStartupRegistry().ReplaceService<CClosingControlService>(&m_services);
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        GetStartupRegistry().RemoveService<CClosingControlService>();
        SetReportCtrl(m_previousCtrl);
        GetClosingTransStore().Clear();
        ResetClosingControlContext();
        GetClosingControlContext().showWarnings = -1;
        ResetDialogLibrary();
        ChecksTest::TearDown();
    }
    static int Run(CCheckDeklDlg& dlg, std::function<void(CDialogDriver&)> script)
    {
        CModalContainerDlg container(&dlg);
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(dlg);
            script(driver);
            if (d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        return static_cast<int>(container.DoModal());
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }
    static CString RowText(CCheckDeklDlg& dlg, int row)
    {
        CString text;
        dlg.list.GetText(row, text);
        return text;
    }
    static int FindRowWithReference(CCheckDeklDlg& dlg, const char* reference)
    {
        for (int i = 0; i < dlg.list.GetCount(); ++i)
            if (GetField(RowText(dlg, i), 3, '\t').Find(reference) >= 0)
                return i;
        return -1;
    }
    // Each section's heading followed by the codes of its findings, members included:
    // "Kontoplan:" or "Årsredovisningen: 4 5".
    static std::vector<std::string> Sections(const CCheckList& checks)
    {
        std::vector<std::string> sections;
        for (int i = 0; i < checks.GetCount(); ++i) {
            const CCheck* entry = checks.GetAt(i);
            if (entry->IsHeading()) {
                sections.push_back(std::string(entry->text.GetString()) + ":");
                continue;
            }
            if (sections.empty())
                sections.emplace_back(":");
            for (const CCheck* c = entry; c; c = c->next)
                sections.back() += " " + std::to_string(c->code);
        }
        return sections;
    }
    static int CountOfTheStartPage()
    {
        int errors = 0, warnings = 0;
        EXPECT_EQ(CountClosingControlFindings(errors, warnings), 1);
        return errors + warnings;
    }

    // The chart and the balance sheet agree: the receivables (1 000 kr, 800 kr the year before),
    // the bank and the share capital on their rows, every account with its base account.
    void ClosingWithBalancedChart()
    {
        Account(1510, "Kundfordringar", 1000, 800, 1510);
        Account(1930, "Företagskonto", 2500, 2000, 1930);
        Account(2081, "Aktiekapital", -3500, -2800, 2081);
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        Top(bs, "TILLGÅNGAR", true);
        m_receivables = Heading(bs, 1, "Kundfordringar", "1510..1519")->RowId();
        Heading(bs, 1, "Kassa och bank", "1910..1979");
        Sum(bs, 1, "SUMMA TILLGÅNGAR");
        Top(bs, "EGET KAPITAL OCH SKULDER");
        Heading(bs, 1, "Aktiekapital", "2081..2089");
        Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
        End(bs);
        LinkAccountsToTemplateRows(bs);
        GetBokfData().SetMappingTable(std::make_unique<CTestMappingStore>(std::map<int, std::string>{
            {1510, "Kundfordringar"}, {1930, "Företagskonto"}, {2081, "Aktiekapital"}}));
    }
    // "Balansräkning", then "Noter": note 1 on the receivables row with a marked table of
    // 750 kr (a difference of 250 kr this year), note 2 referring to nothing.
    void AnnualReport()
    {
        auto doc = std::make_unique<CReportDoc>();
        auto sheet = std::make_unique<CReportRub>("Balansräkning");
        sheet->SetLevel(1);
        doc->AppendHeading(std::move(sheet));
        auto notes = std::make_unique<CReportRub>("Noter");
        notes->SetLevel(1);

        auto receivables = std::make_unique<CReportRub>("Kundfordringar");
        receivables->SetLevel(2);
        receivables->SetNumberedNote(1);
        receivables->SetNoteNumber(1);
        receivables->GetNoteDefinition().SetRowIds(std::to_string(m_receivables).c_str());
        auto table = std::make_unique<CRepTabell>(0);
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Aktuellt", 20, ""));
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Föregående", 20, ""));
        table->AppendRow();
        table->SetCellText(0, 0, "750");
        table->SetCellText(1, 0, "800");
        table->GetCell(0, 0)->m_reconcileWithNote = 1;
        table->GetCell(1, 0)->m_reconcilePreviousWithNote = 1;
        auto alternative = std::make_unique<CReportAlt>("a");
        alternative->AddItem(std::move(table));
        receivables->AddAlternative(std::move(alternative));
        notes->AddSubHeading(std::move(receivables));

        auto other = std::make_unique<CReportRub>("Ställda säkerheter");
        other->SetLevel(2);
        other->SetNumberedNote(1);
        other->SetNoteNumber(2);
        notes->AddSubHeading(std::move(other));

        doc->AppendHeading(std::move(notes));
        m_ctrl.SetDataDocument(std::move(doc));
    }
    // 10 kr more on the bank than off it: the balance sheet no longer balances either.
    static void UnbalancedClosingTransaction()
    {
        CTrans* trans = GetClosingTransStore().AddTransaction("A");
        for (auto [account, debit, credit] : {std::tuple{1930, 100.0, 0.0}, std::tuple{1930, 0.0, 90.0}}) {
            CTransRad* row = trans->AddRow();
            row->m_Account.SetValue(account);
            if (debit != 0.0)
                row->m_Debit = CNum2(debit);
            if (credit != 0.0)
                row->m_Credit = CNum2(credit);
        }
    }

    CReportCtrl m_ctrl;
    CClosingControlServices m_services;
    uint32_t m_receivables = 0;

private:
    CReportCtrl* m_previousCtrl = nullptr;
};

} // namespace

TEST_F(ClosingControlReportWindowTest, TheReportAndTransactionSectionsFollowTheFirstFourAndAreCounted)
{
    ClosingWithBalancedChart();
    const int withoutReport = CountOfTheStartPage();
    AnnualReport();
    UnbalancedClosingTransaction();

    CCheckDeklDlg dlg(IDD_CHECK_DEKL, CString());
    Run(dlg, [&](CDialogDriver& driver) {
        // The note check's difference first, then the note without reference; the transaction
        // in its own section.
        const std::vector<std::string> sections = Sections(dlg.checks);
        ASSERT_EQ(sections.size(), 10u);
        EXPECT_EQ(sections[0].rfind("Kontoplan:", 0), 0u) << sections[0];
        EXPECT_EQ(sections[1].rfind("Bokslutsbilagor:", 0), 0u) << sections[1];
        EXPECT_EQ(sections[2].rfind("Balans- och resultaträkningen:", 0), 0u) << sections[2];
        EXPECT_EQ(sections[3].rfind("Bilagor som inte kontrolleras:", 0), 0u) << sections[3];
        EXPECT_EQ(std::vector<std::string>(sections.begin() + 4, sections.end()),
                  (std::vector<std::string>{"Grunduppgifter årsredovisning:", "Årsredovisningen: 4 5",
                                            "Bokslutstransaktion: 34", "Generella åtgärder, Reko:",
                                            "Åtgärder årsredovisning, Reko:", "Åtgärder bokslutsbilagor:"}));

        // The start page counts what the page shows, every section's findings.
        int errors = 0, warnings = 0;
        const int shown = dlg.checks.CountFindings(errors, warnings);
        int listed = 0;
        for (int i = 0; i < dlg.checks.GetCount(); ++i)
            for (const CCheck* c = dlg.checks.GetAt(i); c && !c->IsHeading(); c = c->next)
                ++listed;
        EXPECT_EQ(shown, listed);
        EXPECT_EQ(CountOfTheStartPage(), shown);
        // The two notes, the transaction and the balance sheet the transaction leaves unbalanced.
        EXPECT_EQ(shown, withoutReport + 4);

        // The note's difference marked ready; the refresh runs every check again and puts the mark
        // back on it, and the start page no longer counts it.
        const int note = FindRowWithReference(dlg, "'Not 1 Kundfordringar' differens : 250 kr.");
        ASSERT_GE(note, 0);
        EXPECT_EQ(GetField(RowText(dlg, note), 1, '\t'), "2.Varning:");
        driver.Choose(IDC_CHECK_LIST, note);
        EXPECT_EQ(driver.Text(IDC_CHECK_READY), "Klarmarkera");
        driver.Click(IDC_CHECK_READY);
        EXPECT_EQ(GetField(RowText(dlg, note), 1, '\t'), "2.Varning:\xA4");
        dlg.StoreReadyMarks();
        dlg.Refresh();
        const int again = FindRowWithReference(dlg, "'Not 1 Kundfordringar' differens : 250 kr.");
        ASSERT_GE(again, 0);
        EXPECT_EQ(GetField(RowText(dlg, again), 1, '\t'), "2.Varning:\xA4");
        const int unreferenced = FindRowWithReference(dlg, "Ställda säkerheter");
        ASSERT_GE(unreferenced, 0);
        EXPECT_EQ(GetField(RowText(dlg, unreferenced), 1, '\t'), "2.Varning:");
        EXPECT_EQ(CountOfTheStartPage(), shown - 1);

        // The screenshot: both sections' rows, the transaction's current.
        const int transaction = FindRowWithReference(dlg, "Vernr: A1");
        ASSERT_GE(transaction, 0);
        // A window wide enough for the descriptions, as the page in the main window is, moved to
        // the screen's corner so that all of it is on the screen.
        CWnd* container = dlg.GetParent();
        ASSERT_NE(container, nullptr);
        CRect outer;
        container->GetWindowRect(&outer);
        CRect frame;
        dlg.GetWindowRect(&frame);
        container->ScreenToClient(&frame);
        CRect list;
        dlg.list.GetWindowRect(&list);
        const int wider = 1200 - outer.Width();
        container->MoveWindow(0, 0, 1200, outer.Height() + 60);
        PumpGuiEvents();
        dlg.MoveWindow(frame.left, frame.top, frame.Width() + wider, frame.Height() + 60);
        ASSERT_TRUE(WaitForGui([&] {
            CRect now;
            dlg.list.GetWindowRect(&now);
            return now.Width() >= list.Width() + wider - 10;
        }));
        ASSERT_TRUE(WaitForGui([&] {
            CRect client;
            dlg.GetClientRect(&client);
            CRect go;
            dlg.GetDlgItem(IDC_CHECK_GOTO)->GetWindowRect(&go);
            dlg.ScreenToClient(&go);
            return go.right <= client.right && go.right >= client.right - 40;
        }));
        // The X server applies the new size later than the toolkit reports it: the picture is
        // taken of the window as the screen has it.
        ASSERT_TRUE(WaitForGui([&] {
            GtkWidget* widget = dlg.GetWx() ? dlg.GetWx()->GetHandle() : nullptr;
            GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
            gdk_display_sync(gdk_display_get_default());
            return window && gdk_window_get_width(window) >= frame.Width() + wider - 10;
        }));
        driver.Choose(IDC_CHECK_LIST, transaction);
        ASSERT_TRUE(WaitForGui([&] { return dlg.list.IsWindowVisible(); }));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("bokslutskontroll-arsredovisning.png").c_str()));
    });
}
