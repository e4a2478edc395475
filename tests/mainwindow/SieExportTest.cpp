// The three SIE exports of the open closing with a recording writer and a scripted save dialog.

#include "mainwindow/SieExport.h"

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/os/Clock.h"
#include "system/MessageBox.h"
#include "values/Date.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the place of the SIE writer: notes the arguments of each call and returns a preset result
// without writing a file, so a test can tell both whether an export got as far as the writer and
// what it asked for.
class CRecordingSieWriter : public CSieWriterService
{
public:
    struct Call
    {
        CString path;
        int kind;
        bool leaveOut;
    };
    int Export(const CString& path, int kind, bool leaveOutNotBooked) override
    {
        calls.push_back({path, kind, leaveOutNotBooked});
        return result;
    }
    std::vector<Call> calls;
    // 1 lets the export finish as done; a test sets 0 to have it reported as "Exporten avbruten."
    int result = 1;
};

// Gives each test an open closing with one balanced transaction, a fixed clock, the recording
// writer and a save dialog answered in code. The clock, the writer and the dialog are global
// hooks, so TearDown takes them out again.
class SieExportTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // The fixed day is what the booking-order stamp is compared with: "2013-10-02".
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 10, now.day = 2;
            now.hour = 9;
            return now;
        });
        ResetClosingModel();
        // The registry is given the address of a member, so TearDown has to replace it before the
        // fixture is destroyed.
        GetStartupRegistry().ReplaceService<CSieWriterService>(&m_writer);
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_CompanyName = "Testab";
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        AddTransaction(TRANSSTATE_NOT_EXPORTED, 100, 100);
        SetFileChooser([this](CFileChooserRequest& request) {
            // Recorded before the choice is made, so a cancelled dialog counts as a request too.
            m_requests.push_back(request);
            if (!m_choose)
                return false;
            // Accepts the proposal as it stands; the folder already ends in a slash, so "SIE/" and
            // "Bokslut.se" join to "SIE/Bokslut.se".
            request.path = request.initialFolder + request.fileName;
            return true;
        });
    }
    void TearDown() override
    {
        // The chooser captures this and must not outlive the fixture.
        SetFileChooser(nullptr);
        GetStartupRegistry().ReplaceService<CSieWriterService>(nullptr);
        ResetClosingModel();
        SetClockForTesting(nullptr);
        TempHomeTest::TearDown();
    }
    // Builds a two-row transaction, debit on 1930 and credit on 2010. Equal amounts balance; 100
    // against 60 leaves a difference of 40.
    static CTrans* AddTransaction(int state, double debit, double credit)
    {
        CTrans* t = GetClosingTransStore().AddTransaction("A");
        t->m_State.SetValue(state);
        CTransRad* a = t->AddRow();
        a->m_Account.SetValue(1930);
        a->m_Debit = CNum2(debit);
        CTransRad* b = t->AddRow();
        b->m_Account.SetValue(2010);
        b->m_Credit = CNum2(credit);
        return t;
    }

    CRecordingSieWriter m_writer;
    CScriptedMessageBoxes m_boxes;
    std::vector<CFileChooserRequest> m_requests;
    bool m_choose = true;
};

TEST_F(SieExportTest, TheBalanceExportProposesItsNameFilterAndTitle)
{
    // Both flags false select kind 0. The other tests show true, true giving kind 1 and true,
    // false giving kind 2.
    ExportSieFile(false, false);
    ASSERT_EQ(m_requests.size(), 1u);
    const CFileChooserRequest& request = m_requests[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.fileName, "Bokslut.se");
    EXPECT_EQ(request.title, "Export av SIE, kontoplan med saldo");
    EXPECT_EQ(request.initialFolder, GetDataFilesFolder() + "SIE/");
    EXPECT_EQ(request.filters, SplitFileFilter("SIE-filer (*.se)|*.se|Alla filer (*.*)|*.*||"));
    ASSERT_EQ(m_writer.calls.size(), 1u);
    EXPECT_EQ(m_writer.calls[0].kind, 0);
    EXPECT_EQ(m_writer.calls[0].path, GetDataFilesFolder() + "SIE/Bokslut.se");
    EXPECT_EQ(m_boxes.LastText(), "Export av SIE, kontoplan med saldo är klar.");
}

TEST_F(SieExportTest, TheFullExportAsksAboutUnbookedTransactionsAndNamesTheFileAfterTheCompany)
{
    // This state is what the question is about; the fixture's own transaction has another one.
    AddTransaction(TRANSSTATE_BOKFORES_EJ, 50, 50);
    m_boxes.QueueButton(2); // Nej
    ExportSieFile(true, true);
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown()[0].text, "Vill du att verifikationer med status 'Bokföres ej' ska ingå i SIE 4-filen?");
    ASSERT_EQ(m_requests.size(), 1u);
    // Put together from the company name and the fiscal year end set in SetUp.
    EXPECT_EQ(m_requests[0].fileName, "Testab_2012-12-31.se");
    ASSERT_EQ(m_writer.calls.size(), 1u);
    EXPECT_EQ(m_writer.calls[0].kind, 1);
    EXPECT_TRUE(m_writer.calls[0].leaveOut);

    // "Ja" takes them in.
    m_boxes.QueueButton(1);
    // The recorder keeps the first call, so this run is found at index 1.
    ExportSieFile(true, true);
    ASSERT_EQ(m_writer.calls.size(), 2u);
    EXPECT_FALSE(m_writer.calls[1].leaveOut);
}

TEST_F(SieExportTest, BookingOrdersAreStampedOnlyWhenTheExportSucceeded)
{
    CBokfData& data = GetBokfData();
    // The writer fails first, and the same closing is then exported again, so the stamp, the
    // modified flag and the exported mark can be seen to stay untouched until an export succeeds.
    m_writer.result = 0;
    ExportSieFile(true, false);
    EXPECT_EQ(m_boxes.LastText(), "Exporten avbruten.");
    EXPECT_TRUE(data.m_StatusStamps[STAMP_SIE_POSTING_DATE].IsEmpty());
    EXPECT_FALSE(data.IsModified());
    EXPECT_FALSE(GetClosingTransStore().HasExported());

    m_writer.result = 1;
    m_boxes.QueueButton(1); // mark them as exported
    ExportSieFile(true, false);
    // The failed run had also passed the save dialog, hence two requests, with this run's at index
    // 1.
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[1].fileName, "BokOrder.si");
    EXPECT_EQ(m_writer.calls.back().kind, 2);
    // Searched for among all the boxes because the closing message is shown after the question, so
    // LastText no longer holds it.
    EXPECT_TRUE(std::any_of(m_boxes.Shown().begin(), m_boxes.Shown().end(), [](const MessageBoxRequest& r) {
        return r.text == "Ska bokföringsorder markeras som exporterade?";
    }));
    EXPECT_EQ(m_boxes.LastText(), "Export av Bokföringsorder är klar.");
    EXPECT_EQ(data.m_StatusStamps[STAMP_SIE_POSTING_DATE], "2013-10-02");
    EXPECT_TRUE(data.IsModified());
    EXPECT_TRUE(GetClosingTransStore().HasExported());
}

TEST_F(SieExportTest, AnUnbalancedTransactionOrACancelledDialogExportsNothing)
{
    // Debit 100 against credit 60 makes the closing unbalanced, which brings up the warning before
    // the save dialog.
    AddTransaction(TRANSSTATE_NOT_EXPORTED, 100, 60);
    m_boxes.QueueEscape();
    ExportSieFile(false, false);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    const MessageBoxRequest& warning = m_boxes.Shown()[0];
    EXPECT_EQ(warning.text, "Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?");
    ASSERT_EQ(warning.labels.size(), 3u);
    EXPECT_EQ(warning.labels[2], "Gå till bokslutskontrollen");
    EXPECT_EQ(warning.defaultButton, 2);
    // Escape counts as button 2, the default as well, so leaving the warning unanswered stops the
    // export. Buttons are numbered from 1 while labels are indexed from 0: labels[2] is the third
    // button.
    EXPECT_EQ(warning.escapeAnswer, 2);
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(m_writer.calls.empty());

    m_boxes.QueueButton(1); // OK: go on despite it
    m_choose = false;       // and cancel the save dialog
    ExportSieFile(true, false);
    // The single request comes from this second run; the first one stopped at the warning and
    // never opened the dialog.
    EXPECT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(m_writer.calls.empty());
    EXPECT_FALSE(GetBokfData().IsModified());
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_SIE_POSTING_DATE].IsEmpty());
}

TEST_F(SieExportTest, NoClosingTransactionIsBeingEditedWithoutItsPage)
{
    // No page is opened by the test, so the question has to be answerable without one.
    EXPECT_FALSE(IsClosingTransactionBeingEdited());
}

} // namespace
