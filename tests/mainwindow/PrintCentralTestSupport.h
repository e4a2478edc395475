/*
 * Gives print tests a fixture that swaps global program state for known data and puts it back
 * afterwards. SetUp installs a test data host and recording print outputs, then fills the account
 * and closing-transaction stores; TearDown empties the stores and restores both pointers. Dialog
 * tests queue their script first and then open the modal dialog, so control comes back to the test
 * only when the dialog has closed. Results are read from the fixture's members, such as the
 * recorded page counts.
 */
#pragma once

// Shared by the print-central tests: a small closing built through the data model (a chart
// with "1930 Bank" and a few closing transactions), the fake spooler, scripted boxes, and the
// print central run modally with a script that acts on it.

#include "../platform/os/TempHome.h"
#include "../print/PrintoutTestSupport.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "mainwindow/PrintCentralDlg.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/PrintListData.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/Clock.h"
#include "print/PdfExport.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class CPrintCentralHost : public CDataHost
{
public:
    CString GetReportCompanyName() const override { return "Simuleringsbolaget AB"; }
    CString GetOrgNumberText() const override { return "556000-0001"; }
    CString GetUserSignature() const override { return signature; }
    // Empty unless a test sets it, and read anew on each call, so a test can change it after
    // SetUp.
    CString signature;
};

// Preview outputs that record the jobs they are given (and delete them).
class CRecordingOutputs : public CPrintOutputs
{
public:
    void ShowModalPreview(CPrintDocument* job) override
    {
        // The page count is taken before the delete, since the job is owned here and gone
        // afterwards.
        pages.push_back(static_cast<int>(job->Storage().m_pages.size()));
        delete job;
    }
    void OpenPreviewWindow(CPrintDocument* job) override { ShowModalPreview(job); }
    // Takes ownership as the previews do but records nothing, so pages grows by previews alone.
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    std::vector<int> pages;
};

// Returns standard output only. A command that cannot be started and one that prints nothing both
// give an empty string, and the exit status is dropped.
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r"))
    {
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

// Opens the print central (33056) and runs the script on it while it is open.
inline void RunPrintCentral(const std::function<void(CPrintCentralDlg&, CDialogDriver&)>& script,
                            bool fromPage = false)
{
    // Shows that the script got to its end. A failed ASSERT in the lambda leaves only the lambda,
    // so the flag then stays false and the last check fails too.
    bool ran = false;
    QueueModalScript([&](CDialog& dialog) {
        auto* central = dynamic_cast<CPrintCentralDlg*>(&dialog);
        ASSERT_NE(central, nullptr);
        CDialogDriver driver(dialog);
        PumpGuiEvents();
        script(*central, driver);
        ran = true;
        // The script may already have closed the dialog, in which case there is no window left to
        // end.
        if (dialog.m_hWnd)
            dialog.EndDialog(IDCANCEL);
    });
    OpenPrintCentral(fromPage);
    EXPECT_TRUE(ran);
}

// Checks the part's row as a double click does.
inline void CheckPrintCentralPart(CPrintCentralDlg& central, const char* title)
{
    const int row = central.FindRow(title);
    ASSERT_GE(row, 0) << title;
    // The notification below carries a control id and a code but no row, so the row has to be
    // selected first.
    central.m_partList.SetCurSel(row);
    central.SendMessage(WM_COMMAND, MAKEWPARAM(9714, LBN_DBLCLK), 0);
}

class PrintCentralTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetPrintContext();
        ResetPrintCentralState();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The setter hands back the host it replaces, kept for TearDown. The installed one is a
        // member of the fixture and must be taken out before the fixture is destroyed.
        m_previousHost = SetDataHost(&m_host);
        m_previousOutputs = SetPrintOutputs(&m_outputs);
        ResetToFiscalYear2023();
        GetBokfData().m_IsOpen = 1;
        // Credit balances are negative and the four accounts sum to zero: 12500 - 4000 - 20000 +
        // 11500 = 0. Keep that when changing an amount.
        Account(1930, "Bank", 12500);
        Account(2440, "Leverantörsskulder", -4000);
        Account(3010, "Försäljning", -20000);
        Account(6110, "Kontorsmateriel", 11500);
        // The balances were written straight into the accounts, so totals are invalidated once
        // they are all in place.
        GetKontoHanterare().InvalidateTotals();
        ClosingTransaction(1, "Periodisering", 6110, 2440, 500);
    }

    void TearDown() override
    {
        ClearModalScripts();
        // SetUp installs no PDF dialog, mail sender or test clock; these resets undo what a single
        // test may have set.
        SetPdfSaveDialog(nullptr);
        SetPdfMailSender(nullptr, false);
        SetPrintOutputs(m_previousOutputs);
        GetKontoHanterare().Clear();
        GetClosingTransStore().ClearAll();
        GetVoucherStore().ClearAll();
        GetBokfData().Reset();
        SetDataHost(m_previousHost);
        SetClockForTesting(nullptr);
        ResetPrintCentralState();
        ResetPrintContext();
        ResetDialogLibrary();
        PumpGuiEvents();
        TempHomeTest::TearDown();
    }

    void Account(int number, const char* name, double book)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = name;
        k->m_BookBalance = CNum2(book);
    }

    void ClosingTransaction(int number, const char* text, int debit, int credit, double amount)
    {
        CTrans* t = GetClosingTransStore().AddTransaction(nullptr);
        t->m_Series = "B";
        t->m_Number.SetValue(number);
        t->m_Date.SetDate(2023, 12, 31);
        t->m_Text = text;
        t->m_Stored = true;
        // Both rows carry the same amount, so the transaction balances: the one from SetUp debits
        // 6110 and credits 2440 with 500.
        CTransRad* d = t->AddRow();
        d->m_Account.SetValue(debit);
        d->m_Debit = CNum2(amount);
        CTransRad* c = t->AddRow();
        c->m_Account.SetValue(credit);
        c->m_Credit = CNum2(amount);
    }

    void RunCentral(std::function<void(CPrintCentralDlg&, CDialogDriver&)> script, bool fromPage = false)
    {
        RunPrintCentral(script, fromPage);
    }
    static void Check(CPrintCentralDlg& central, const char* title) { CheckPrintCentralPart(central, title); }

    // The PDF save dialog answers with the path (accept) or is cancelled.
    static void SavePdfAs(const std::string& path, bool accept = true)
    {
        // Path and answer are captured by value because the callback outlives this call. The path
        // is filled in even on a cancel, so the return value alone tells the two apart.
        SetPdfSaveDialog([path, accept](const CPdfSaveDialogRequest&, CString& chosen) {
            chosen = path.c_str();
            return accept;
        });
    }

    // A missing control counts as disabled, so a false result does not prove that the control
    // exists.
    static bool Enabled(CDialogDriver& driver, int id) { return driver.Item(id) && driver.Item(id)->IsWindowEnabled(); }

    CPrintCentralHost m_host;
    CDataHost* m_previousHost = nullptr;
    CRecordingOutputs m_outputs;
    CPrintOutputs* m_previousOutputs = nullptr;
    CFakeSpooler m_spooler;
    CScriptedMessageBoxes m_boxes;
};
