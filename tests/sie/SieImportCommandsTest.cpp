// The import of SIE files into an open closing held in memory: which files are read and how
// often, the checks of fiscal year, chart, series and file pairs, and that a refused or damaged
// file leaves the chart, both transaction stores and the closing folder as they were.

#include "sie/SieImportCommands.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/SieExport.h"
#include "sie/ImportSieKonto.h"
#include "sie/UpdateChangedKontoDlg.h"
#include "system/MessageBox.h"
#include "system/WriteFile.h"
#include "values/StrFormat.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

CString Fixture(const char* name) { return CString((std::string(ARDENO_FIXTURES) + "/sie/" + name).c_str()); }

// Binary mode keeps the CR LF pairs and zero bytes as they are. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Empty and error get words of their own, so neither can be taken for an amount of zero. Other
// amounts are compared by their scaled whole number, which avoids rounding differences between
// doubles.
std::string AmountText(const CNum2& n)
{
    if (n.IsEmpty())
        return "empty";
    if (n.IsError())
        return "error";
    return std::to_string(n.GetScaled());
}

// Everything of the closing an import may change, as comparable texts.
struct ClosingState
{
    // One text per account in chart order, its fields joined by "|", so a changed order shows up
    // as well as a changed value.
    std::vector<std::string> accounts;
    std::string closingStore;
    std::string voucherStore;
    // Full path to content, for the files in the folder and its subfolders.
    std::map<std::string, std::string> folderFiles;
};

// Serialises a store with its own Write, so two snapshots compare whatever the store saves without
// this test knowing the format. The file at path is scratch and is removed again before returning.
std::string StoreBytes(const CTransHanterare& store, const std::string& path)
{
    {
        // The inner block ends the writer's life before the file is read back. With the write
        // cache on, bytes may still be waiting in memory until Close.
        CPWriteFile out;
        if (!out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite))
            return "unwritable";
        out.EnableWriteCache();
        store.Write(out);
        out.Close();
    }
    std::string bytes = ReadAll(path);
    ::unlink(path.c_str());
    return bytes;
}

// Adds to the map without clearing it, which is what lets the recursion gather a whole tree in one
// map. Directories get no entry of their own, so an empty new subfolder makes no difference. A
// folder that cannot be opened adds nothing.
void ReadFolder(const std::string& folder, std::map<std::string, std::string>& files)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Without this the recursion would go into the folder itself and its parent without end.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            ReadFolder(path, files);
        else
            files[path] = ReadAll(path);
    }
    closedir(dir);
}

int CountShownStartingWith(const CScriptedMessageBoxes& boxes, const char* start)
{
    int count = 0;
    // rfind with position 0 can match only at the start of the text, so this is a prefix test that
    // does not search the rest of a long message.
    for (const MessageBoxRequest& request : boxes.Shown())
        if (std::string(request.text.GetString()).rfind(start, 0) == 0)
            ++count;
    return count;
}

// The change dialog answered without a window: approve all, or cancel.
class ChangeDialogAnswer
{
public:
    // Installs a runner in place of the dialog for as long as this object lives. Approving sets
    // ApproveAll and runs the dialog's own update, so the chart changes through the real code;
    // cancelling returns before the update is run.
    explicit ChangeDialogAnswer(bool approve)
    {
        m_previous = SetUpdateChangedKontoRunner([this, approve](CUpdateChangedKontoDlg& dialog) {
            ++shown;
            // The cast gives both returns of the lambda the type int, which a deduced return type
            // requires.
            if (!approve)
                return static_cast<int>(IDCANCEL);
            dialog.ApproveAll = true;
            return dialog.RunUpdate();
        });
    }
    // Puts back the runner that was there before, so nested or successive answers undo themselves
    // in the right order. The lambda holds this, and for that reason the object can be neither
    // copied nor moved.
    ~ChangeDialogAnswer() { SetUpdateChangedKontoRunner(m_previous); }
    ChangeDialogAnswer(const ChangeDialogAnswer&) = delete;
    ChangeDialogAnswer& operator=(const ChangeDialogAnswer&) = delete;
    // Times the dialog was asked for, counted for cancelled runs too. Tests read it to tell "never
    // reached" from "reached and cancelled".
    int shown = 0;

private:
    UpdateChangedKontoRunner m_previous;
};

// Builds a small open closing in the program's global model: four accounts, one closing
// transaction, and one voucher left from an earlier import. The tests change that model directly
// through the commands, so SetUp and TearDown both reset it to keep one test's data out of the
// next.
class SieImportTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetClosingModel();
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_CompanyName = "Nord Bygg AB";
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        data.m_PeriodEnd.SetDate(2012, 12, 31);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        data.m_PrevYearStart.SetDate(2011, 1, 1);
        data.m_PrevPeriodEnd.SetDate(2011, 12, 31);
        data.m_PrevYearEnd.SetDate(2011, 12, 31);
        data.m_ChartType = 2;
        data.m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        // The series checks compare a file's voucher series with these two: "BT" in a file leads
        // to a question, "BE" to a refusal.
        data.m_BookedSeries = "BT";
        data.m_UnbookedSeries = "BE";
        m_closingFolder = m_root + "/closing";
        MakeDir("closing");
        // The model gets the folder with a trailing slash, while m_closingFolder is kept without
        // one because ReadFolder adds its own.
        data.SetClosingFolder(CString((m_closingFolder + "/").c_str()));

        // The two numbers are this year's balance and last year's. Account 1510 starts at 800, so
        // a later 3500 shows that a file's balance was applied.
        AddAccount(1510, "Kundfordringar", 800, 1000);
        AddAccount(1930, "Bank", 5000, 5000);
        AddAccount(3010, "Forsaljning", -1000, -1800);
        AddAccount(4010, "Inkop", 300, 250);
        GetKontoHanterare().SortAccounts();

        // Balanced at 100 on each side. No import in these tests may alter it; Snapshot catches a
        // change through the store's bytes.
        CTrans* closing = GetClosingTransStore().AddTransaction("BT");
        closing->m_Text = "Periodisering";
        AddRow(*closing, 1510, 100, 0);
        AddRow(*closing, 3010, 0, 100);
        GetClosingTransStore().RecalculateRowBalances();

        // Stands for a previous import. A successful import replaces it: a file with two vouchers
        // leaves a count of 2, not 3.
        CTrans* earlier = GetVoucherStore().AppendTransaction();
        earlier->m_Series = "V";
        earlier->m_Number.SetValue(1);
        earlier->m_Text = "Tidigare inläst";
        AddRow(*earlier, 1930, 10, 0);
        AddRow(*earlier, 4010, 0, 10);
        GetVoucherStore().AddDimension(6, -1, "#DIM 6 \"Projekt\"");
        // Exactly one object beside the one voucher, so a test can expect the same number, 1 or 0,
        // for both counts.
        GetVoucherStore().AddObject(6, "P1", "Bygget");
        GetVoucherStore().SortIndex(false);

        // The closing's files, which an import never writes.
        std::ofstream(m_closingFolder + "/Bolag.txt", std::ios::binary) << "Nord Bygg AB\r\n";
        // Comes last, after the chart and both stores are filled, so that what is saved matches
        // the model the tests start from.
        SaveClosingFile();
    }
    void TearDown() override
    {
        ResetClosingModel();
        TempHomeTest::TearDown();
    }

    static void AddAccount(int number, const char* name, double balance, double previous)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        account->m_BookBalance = CNum2(balance);
        account->m_PrevYearBalance = CNum2(previous);
    }
    // A side given as 0 is left untouched and not set to zero, so the row keeps the distinction
    // between no amount and an amount of zero that AmountText also makes.
    static void AddRow(CTrans& trans, int account, double debit, double credit)
    {
        CTransRad* row = trans.AddRow();
        row->m_Account.SetValue(account);
        if (debit != 0)
            row->m_Debit = CNum2(debit);
        if (credit != 0)
            row->m_Credit = CNum2(credit);
    }
    // An account that is missing gives a default amount instead of a null dereference, so the
    // comparison fails with a readable text.
    static CNum2 Balance(int number)
    {
        CKonto* account = GetKontoHanterare().FindAccount(number);
        return account ? account->m_BookBalance : CNum2();
    }

    // Captures the state before and after a call for ExpectSameState. The scratch files of the two
    // stores lie in m_root beside the closing folder, not inside it, so they never appear in
    // folderFiles.
    ClosingState Snapshot()
    {
        ClosingState state;
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            const CKonto* a = chart.GetAccountAt(i);
            state.accounts.push_back(std::to_string(a->m_Number) + "|" + a->m_Name.GetString() + "|" +
                                     std::to_string(a->m_BaseAccount) + "|" + std::to_string(a->m_FieldCode1) +
                                     "|" + std::to_string(a->m_FieldCode2) + "|" + AmountText(a->m_BookBalance) +
                                     "|" + AmountText(a->m_Budget) + "|" + AmountText(a->m_PrevYearBalance));
        }
        state.closingStore = StoreBytes(GetClosingTransStore(), m_root + "/closing-store.bin");
        state.voucherStore = StoreBytes(GetVoucherStore(), m_root + "/voucher-store.bin");
        ReadFolder(m_closingFolder, state.folderFiles);
        return state;
    }

    // The size is asserted first because the loop indexes both lists by the length of the first.
    // The assertion leaves only this function; the calling test goes on. The stores and files are
    // compared as a plain true or false, so a failure prints a short message and not pages of
    // binary data.
    static void ExpectSameState(const ClosingState& before, const ClosingState& after)
    {
        ASSERT_EQ(before.accounts.size(), after.accounts.size());
        for (size_t i = 0; i < before.accounts.size(); ++i)
            EXPECT_EQ(before.accounts[i], after.accounts[i]);
        EXPECT_TRUE(before.closingStore == after.closingStore) << "the closing transactions changed";
        EXPECT_TRUE(before.voucherStore == after.voucherStore) << "the imported vouchers changed";
        EXPECT_TRUE(before.folderFiles == after.folderFiles) << "the closing folder changed";
    }

    std::string m_closingFolder;
    // A test may create a second CScriptedMessageBoxes inside its body; that one then receives the
    // boxes, with a count that starts from zero.
    CScriptedMessageBoxes m_boxes;
};

// ---- which files are read ----------------------------------------------------------------------

TEST_F(SieImportTest, OneSie4FileInBothRolesIsReadOnceAndStoresItsVouchers)
{
    // Needed although the file is valid: its balances differ from the chart, so the import stops
    // at the change dialog, and a cancel there would end it with 0.
    ChangeDialogAnswer approve(true);
    const CString path = Fixture("cmd-full.se");
    m_boxes.QueueButton(1); // previous year too
    EXPECT_EQ(ImportSieFiles(path, path, GetBokfData().m_FiscalYearStart, false), 1);

    // The file names 1510 twice: its final warning comes once, as it is read once.
    EXPECT_EQ(CountShownStartingWith(m_boxes, "Varning:"), 1);
    EXPECT_EQ(CountShownStartingWith(m_boxes, "Kontoplan/saldo"), 0);
    EXPECT_EQ(approve.shown, 1);
    // The earlier voucher from SetUp is gone: 2 are stored, where adding to the old one would have
    // made 3.
    EXPECT_EQ(GetVoucherStore().GetCount(), 2);
    EXPECT_EQ(m_boxes.LastText(), "Saldon och 2 verifikationer är inlästa.");
    EXPECT_EQ(AmountText(Balance(1510)), AmountText(CNum2(3500)));
    EXPECT_EQ(AmountText(GetKontoHanterare().FindAccount(1510)->m_PrevYearBalance), AmountText(CNum2(1000)));
    // The question of the previous year's values came first, once.
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown()[0].text, "Ska även föregående års värden importeras?");
    EXPECT_EQ(CountShownStartingWith(m_boxes, "Ska även"), 1);
}

// The removal waits for the dialog's outcome. Had the vouchers been cleared before the question,
// the cancelled case would end with 0 vouchers and the old import lost.
TEST_F(SieImportTest, ABalanceFileAloneRemovesTheEarlierVouchersOnlyOnceTheBalancesAreApplied)
{
    struct Case
    {
        bool approve;
        int vouchersAfter;
        int result;
    };
    // Cancelled first: once applied, a second run of the same file changes nothing.
    for (const Case& c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
        SCOPED_TRACE(c.approve ? "approved" : "cancelled");
        ChangeDialogAnswer answer(c.approve);
        m_boxes.QueueButton(2); // no previous year
        EXPECT_EQ(ImportSieFiles(Fixture("cmd-balances.se"), "", GetBokfData().m_FiscalYearStart, false), c.result);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(GetVoucherStore().GetCount(), c.vouchersAfter);
        // Shares the expected number with the voucher count because SetUp made one of each; the
        // objects have to go or stay together with the vouchers.
        EXPECT_EQ(GetVoucherStore().GetObjectCount(), c.vouchersAfter);
    }
}

// With no balance file there is no question about the previous year and no change dialog, so no
// button is queued. The three vouchers replace the earlier one, and the account texts must be
// equal before and after.
TEST_F(SieImportTest, AVoucherFileAloneImportsOnlyTheVouchers)
{
    const ClosingState before = Snapshot();
    ChangeDialogAnswer approve(true);
    EXPECT_EQ(ImportSieFiles("", Fixture("cmd-vouchers.se"), GetBokfData().m_FiscalYearStart, false), 1);
    EXPECT_EQ(approve.shown, 0);
    EXPECT_EQ(CountShownStartingWith(m_boxes, "Ska även"), 0);
    EXPECT_EQ(m_boxes.LastText(), "Saldon och 3 verifikationer är inlästa.");
    ASSERT_EQ(GetVoucherStore().GetCount(), 3);
    EXPECT_EQ(Snapshot().accounts, before.accounts);
}

// A voucher file cut inside its last voucher: the whole vouchers are stored, the cut one is
// named, and the count that is shown is the count that was stored.
TEST_F(SieImportTest, AVoucherFileCutInsideAVoucherStoresTheWholeOnesAndNamesTheCutOne)
{
    const std::string cut = m_root + "/cut.se";
    {
        std::string bytes = ReadAll(Fixture("cmd-vouchers.se").GetString());
        // Cuts from the last "#TRANS 3010" to the end of the file, which takes the closing brace
        // of the last voucher with it. The vouchers before it keep theirs.
        bytes.resize(bytes.rfind("#TRANS 3010"));
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before the import opens it.
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    ChangeDialogAnswer approve(true);
    EXPECT_EQ(ImportSieFiles("", CString(cut.c_str()), GetBokfData().m_FiscalYearStart, false), 1);
    EXPECT_EQ(CountShownStartingWith(m_boxes,
                                     "Varning:\n\nFöljande verifikationer saknar avslutande \"}\" och lästes inte in: A 3\n\n"
                                     "Antal verifikationer som inte lästes in: 1\n\n"),
              1);
    EXPECT_EQ(m_boxes.LastText(), "Saldon och 2 verifikationer är inlästa.");
    ASSERT_EQ(GetVoucherStore().GetCount(), 2);
    // Index 1 is the second voucher, as the index starts at 0. Its number 2 shows that the ones
    // kept are the first two and that A 3 was the one dropped.
    EXPECT_EQ(GetVoucherStore().GetTransaction(1)->m_Number.GetValue(), 2);
}

TEST_F(SieImportTest, APairWithDifferentNumbersOfAccountsImportsWithoutTheComparisonQuestion)
{
    ChangeDialogAnswer approve(true);
    // The only answer queued: it declines the previous year. A comparison question would have
    // found no answer waiting.
    m_boxes.QueueButton(2);
    EXPECT_EQ(ImportSieFiles(Fixture("cmd-balances.se"), Fixture("cmd-vouchers.se"), GetBokfData().m_FiscalYearStart,
                             false),
              1);
    EXPECT_EQ(CountShownStartingWith(m_boxes, "Kontoplan/saldo"), 0);
    EXPECT_EQ(GetVoucherStore().GetCount(), 3);
    EXPECT_EQ(AmountText(Balance(1510)), AmountText(CNum2(3500)));
}

TEST_F(SieImportTest, APairWhoseAccountsDifferAsksAndOkImportsTheBalancesWithoutTheVouchers)
{
    ChangeDialogAnswer approve(true);
    // The answers are used in the order of the questions, so swapping these two would accept the
    // previous year and then cancel the pair.
    m_boxes.QueueButton(2); // no previous year
    m_boxes.QueueButton(1); // OK: go on without the vouchers
    EXPECT_EQ(ImportSieFiles(Fixture("cmd-balances.se"), Fixture("cmd-balances-changed.se"),
                             GetBokfData().m_FiscalYearStart, false),
              1);
    EXPECT_EQ(CountShownStartingWith(m_boxes, "Kontoplan/saldo skiljer mellan filerna."), 1);
    EXPECT_EQ(approve.shown, 1);
    // Without the vouchers of the second file, the earlier ones are removed too.
    EXPECT_EQ(GetVoucherStore().GetCount(), 0);
}

TEST_F(SieImportTest, ThePostedSeriesInTheFileAsksAndOkGoesOn)
{
    // The fixture's booked series is "BT", which this file also uses. No balance file is given, so
    // the question about the previous year is not asked and the series question is the first box.
    ChangeDialogAnswer approve(true);
    m_boxes.QueueButton(1); // OK
    EXPECT_EQ(ImportSieFiles("", Fixture("cmd-series-booked.se"), GetBokfData().m_FiscalYearStart, false), 1);
    ASSERT_FALSE(m_boxes.Shown().empty());
    const MessageBoxRequest& question = m_boxes.Shown()[0];
    EXPECT_EQ(question.text,
              "Transaktionsnummerserien för bokslutstransaktioner som ska bokföras finns även i den importerade "
              "SIE4-filen. Detta kan påverka numreringen av bokslutstransaktionerna. \r\n\r\nFortsätt ändå?");
    EXPECT_EQ(question.iconType, MB_ICONQUESTION);
    EXPECT_EQ(question.labels.size(), 2u);
    EXPECT_EQ(GetVoucherStore().GetCount(), 1);
}

// ---- the checks --------------------------------------------------------------------------------

TEST_F(SieImportTest, TheFiscalYearCheck)
{
    // Rows of the check of a closing's start date against a file's year, written "from-to". For
    // 20120101-20121231 both end days count as inside: 2012-01-01 and 2012-12-31 pass in silence,
    // while 2011-12-31 and 2013-01-01, one day outside, ask.
    struct Case
    {
        const char* text;
        int year, month, day; // 0: no closing start
        // When true, a mismatch is told and not asked: the call returns false even though button 1
        // is pressed, the button that lets the same dates through when this is false.
        bool fromProgram;
        int answer;           // 0: no box expected
        bool result;
        // The exact text to expect. It is null for the row run with fromProgram although a box is
        // shown there, because only the start of that text is checked further down.
        const char* shown;
    };
    const char* question = "Bokföringsåret stämmer inte med importfilens. Vill du trots detta importera?";
    const Case cases[] = {
        {"20120101-20121231", 2012, 1, 1, false, 0, true, nullptr},
        {"20120101-20121231", 2012, 12, 31, false, 0, true, nullptr},
        {"20120101-20121231", 0, 0, 0, false, 0, true, nullptr},
        {"20120101-", 2013, 6, 1, false, 0, true, nullptr}, // no valid end
        {"20120101-20121231", 2013, 1, 1, false, 1, true, question},
        {"20120101-20121231", 2011, 12, 31, false, 2, false, question},
        {"", 2012, 1, 1, false, 2, false, question},
        {"20120101-20121231", 2013, 1, 1, true, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.year));
        // A fresh set for each row keeps the count of shown boxes at 0 or 1 and stops an unused
        // answer from reaching the next row.
        CScriptedMessageBoxes boxes;
        if (c.answer)
            boxes.QueueButton(c.answer);
        CPDate start;
        if (c.year)
            start.SetDate(c.year, c.month, c.day);
        else
            start.SetBlank();
        EXPECT_EQ(CheckSieFiscalYear(c.text, c.fromProgram, start), c.result);
        EXPECT_EQ(boxes.Shown().size(), c.answer ? 1u : 0u);
        if (c.shown && !boxes.Shown().empty()) {
            EXPECT_EQ(boxes.LastText(), c.shown);
        }
        if (c.fromProgram && !boxes.Shown().empty()) {
            EXPECT_EQ(std::string(boxes.LastText().GetString()).rfind("Bokföringsåret fanns inte i ", 0), 0u);
        }
    }
}

TEST_F(SieImportTest, TheComparisonOfAFilePair)
{
    struct Case
    {
        const char* second;
        int answer;     // 0: no question
        bool result;
        // The value expected in the flag afterwards. Only the OK to differing balances turns it
        // off; a cancel and the hard stops return false and leave it as it was.
        bool readVouchers;
        const char* shownStart; // null: nothing shown
    };
    const Case cases[] = {
        {"cmd-full.se", 0, true, true, nullptr},
        {"cmd-vouchers.se", 0, true, true, nullptr}, // other number of accounts: not compared
        {"cmd-balances-changed.se", 1, true, false, "Kontoplan/saldo skiljer mellan filerna."},
        {"cmd-balances-changed.se", 2, false, true, "Kontoplan/saldo skiljer mellan filerna."},
        {"cmd-other-orgno.se", 0, false, true,
         "Organisationsnumret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta."},
        {"cmd-other-year.se", 0, false, true,
         "Räkenskapsåret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        CImportSIEKonto first, second;
        {
            // Takes the boxes that reading itself may raise, so that the set created after this
            // block holds just those of the comparison.
            CScriptedMessageBoxes reading;
            ASSERT_TRUE(first.ReadSieFile(Fixture("cmd-balances.se"), nullptr, "", "", "", "", "", nullptr));
            ASSERT_TRUE(second.ReadSieFile(Fixture(c.second), nullptr, "", "", "", "", "", nullptr));
        }
        CScriptedMessageBoxes boxes;
        if (c.answer)
            boxes.QueueButton(c.answer);
        // Set to true by the caller, since the comparison changes it only in order to drop the
        // vouchers.
        bool readVouchers = true;
        EXPECT_EQ(CompareSieFilePair(first, second, readVouchers), c.result);
        EXPECT_EQ(readVouchers, c.readVouchers);
        if (!c.shownStart) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(std::string(boxes.LastText().GetString()).rfind(c.shownStart, 0), 0u);
    }
}

// Two files of one export write the same number, whatever it is worth; two companies' files differ.
TEST_F(SieImportTest, TheOrganisationNumbersOfTwoFiles)
{
    // The hyphen is ignored, but a missing record is not the same as a number of zeros. Invalid
    // numbers are still told apart: by the check digit rule 556000-0000 sums to 9 and 556000-0009
    // to 18, neither a multiple of ten, yet they count as different. 556000-0001 sums to 10 and is
    // valid.
    const struct
    {
        const char* first;  // null: no ORGNR record
        const char* second;
        bool same;
    } cases[] = {
        {"556677-8899", "5566778899", true},
        {"556000-0000", "556000-0000", true},  // the check digit fails in both
        {"000000-0000", "000000-0000", true},
        {nullptr, nullptr, true},
        {"556677-8899", "556000-0001", false},
        {"556000-0000", "556000-0001", false},
        {"556000-0000", "556000-0009", false},
        {"556677-8899", nullptr, false},
        {"000000-0000", nullptr, false},
    };
    const std::string work = m_root + "/pair";
    MakeDir("pair");
    // Writes files that are equal in type, year, account and balance, so the organisation number
    // is the one thing the comparison can stop at. A null number leaves the whole #ORGNR line out.
    auto write = [&](const char* name, const char* number) {
        const std::string path = work + "/" + name;
        std::ofstream(path, std::ios::binary)
            << "#FLAGGA 0\r\n#SIETYP 1\r\n" << (number ? std::string("#ORGNR ") + number + "\r\n" : "")
            << "#RAR 0 20120101 20121231\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 100\r\n";
        return CString(path.c_str());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first ? c.first : "none") + " and " + (c.second ? c.second : "none"));
        const CString firstPath = write("first.se", c.first);
        const CString secondPath = write("second.se", c.second);
        CImportSIEKonto first, second;
        {
            CScriptedMessageBoxes reading;
            ASSERT_TRUE(first.ReadSieFile(firstPath, nullptr, "", "", "", "", "", nullptr));
            ASSERT_TRUE(second.ReadSieFile(secondPath, nullptr, "", "", "", "", "", nullptr));
        }
        CScriptedMessageBoxes boxes;
        bool readVouchers = true;
        EXPECT_EQ(CompareSieFilePair(first, second, readVouchers), c.same);
        // The outcome and the box go together: equal numbers pass in silence, and different ones
        // are refused with a message.
        EXPECT_EQ(boxes.Shown().empty(), c.same);
        if (!c.same) {
            EXPECT_EQ(boxes.LastText(), "Organisationsnumret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta.");
        }
    }
}

TEST_F(SieImportTest, TheOrganisationNumberStopIsCollectedInSilentMode)
{
    CImportSIEKonto first, second;
    ASSERT_TRUE(first.ReadSieFile(Fixture("cmd-balances.se"), nullptr, "", "", "", "", "", nullptr));
    ASSERT_TRUE(second.ReadSieFile(Fixture("cmd-other-orgno.se"), nullptr, "", "", "", "", "", nullptr));
    // Taken after both files are read, so any box from the reading is already counted and only the
    // comparison is measured.
    const size_t shownBefore = m_boxes.Shown().size();
    BeginSilentMessages();
    bool readVouchers = true;
    EXPECT_FALSE(CompareSieFilePair(first, second, readVouchers));
    // Ends silent mode before the checks that follow, and returns the messages gathered meanwhile,
    // each closed by a line feed. Left on, it would swallow the boxes of later code.
    const CString collected = EndSilentMessages();
    EXPECT_EQ(m_boxes.Shown().size(), shownBefore);
    EXPECT_EQ(collected, "Organisationsnumret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta.\n");
}

// ---- damaged and refused input -----------------------------------------------------------------

TEST_F(SieImportTest, DamagedOrRefusedInputChangesNothing)
{
    // The input files lie outside the closing folder, so the test can compare them separately and
    // show that a refused import leaves its source files alone too.
    const std::string work = m_root + "/work";
    MakeDir("work");
    // A line of more than 1 MiB.
    const std::string longLine = work + "/cmd-long-line.se";
    {
        std::ofstream out(longLine, std::ios::binary);
        out << "#FLAGGA 0\r\n#SIETYP 2\r\n#RAR 0 20120101 20121231\r\n#KONTO 1510 \"";
        // One character more than 1 MiB in the name alone. The #UB line after it is well formed,
        // so a balance of 9999 in the chart would mean that reading had gone on past the long
        // line.
        out << std::string(1024 * 1024 + 1, 'x') << "\"\r\n#UB 0 1510 9999.00\r\n";
    }
    // Binary bytes: no SIE record at all.
    const std::string binary = work + "/cmd-binary.se";
    {
        std::string bytes;
        // As 37 is odd, 256 steps pass through every byte value once, and 600 bytes go round more
        // than twice. The first values are 11, 48 and 85; the first is then replaced by a zero
        // byte.
        for (int i = 0; i < 600; ++i)
            bytes += static_cast<char>((i * 37 + 11) % 256);
        bytes[0] = '\0';
        std::ofstream(binary, std::ios::binary) << bytes;
    }
    // Files that hold no closing: a web page, the chart without a balance of the year, and the
    // vouchers of a ledger's import.
    const std::string page = work + "/cmd-page.se";
    // Holds a usable #UB line on purpose: the refusal has to come from the first line and not from
    // a lack of records.
    std::ofstream(page, std::ios::binary) << "<html><body>\r\n#UB 0 1510 100\r\n</body></html>\r\n";
    const std::string chartOnly = work + "/cmd-chart-only.se";
    // A correct header and an account, but no #UB line, so there is no balance of the year to
    // import.
    std::ofstream(chartOnly, std::ios::binary)
        << "#FLAGGA 0\r\n#SIETYP 1\r\n#ORGNR 556677-8899\r\n#RAR 0 20120101 20121231\r\n#KONTO 1510 \"Kunder\"\r\n";
    const std::string ledgerImport = work + "/cmd-4i.se";
    // The voucher balances, 500 against -500, so the type 4I is what the file is refused for, in
    // either role.
    std::ofstream(ledgerImport, std::ios::binary)
        << "#FLAGGA 0\r\n#SIETYP 4I\r\n#ORGNR 556677-8899\r\n#RAR 0 20120101 20121231\r\n#KONTO 1510 \"Kunder\"\r\n"
           "#VER A 1 20120105 \"Faktura\"\r\n{\r\n#TRANS 1510 {} 500.00\r\n#TRANS 3010 {} -500.00\r\n}\r\n";
    // A file that cannot be read for its permissions.
    const std::string locked = work + "/cmd-locked.se";
    std::ofstream(locked, std::ios::binary) << ReadAll(Fixture("cmd-balances.se").GetString());
    // Removed only after the content is written, since the stream could not have opened the file
    // otherwise. ReadAll gives an empty text for it both before and after, so the folder
    // comparison still holds.
    chmod(locked.c_str(), 0);
    const bool root = geteuid() == 0;

    struct Case
    {
        const char* name;
        CString balanceFile;
        CString voucherFile;
        std::vector<int> answers; // in the order the boxes come
        // True for a file that passes each check and gets as far as the change dialog, where the
        // test cancels it.
        bool changeDialogCancelled;
        CString message; // the start of the box that tells why
    };
    const CString missing = CString((work + "/cmd-missing.se").c_str());
    // Cases with a balance file queue 2 first, to decline the previous year. The wrong fiscal year
    // needs a second 2 to refuse the mismatch, and the files with vouchers alone skip the first
    // question. The truncated file names no message, as its refusal is the cancelled dialog.
    const Case cases[] = {
        {"missing", missing, "", {2}, false, "Kan inte läsa '" + missing + "'."},
        {"permissions", CString(locked.c_str()), "", {2}, false, CString("Kan inte läsa '") + locked.c_str() + "'."},
        {"long line", CString(longLine.c_str()), "", {2}, false, CString("Kan inte läsa '") + longLine.c_str() + "'."},
        {"empty and A series", "", Fixture("cmd-series-mixed.se"), {}, false,
         "Det går inte att ha både en namnlös serie och en serie med namnet \"A\" samtidigt."},
        {"unbooked series", "", Fixture("cmd-series-unbooked.se"), {}, false,
         "Nummerserien för bokslutstransaktioner som inte ska bokföras (BE) förekommer även"},
        {"posted series cancelled", "", Fixture("cmd-series-booked.se"), {2}, false,
         "Transaktionsnummerserien för bokslutstransaktioner som ska bokföras"},
        {"wrong fiscal year", Fixture("cmd-other-year.se"), "", {2, 2}, false,
         "Bokföringsåret stämmer inte med importfilens. Vill du trots detta importera?"},
        {"wrong chart", Fixture("cmd-other-chart.se"), "", {2}, false,
         "Importfilen har inte samma kontoplan som bokslutet."},
        {"other organisation number", Fixture("cmd-balances.se"), Fixture("cmd-other-orgno.se"), {2}, false,
         "Organisationsnumret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta."},
        {"truncated voucher block", Fixture("cmd-truncated.se"), Fixture("cmd-truncated.se"), {2}, true, ""},
        // No previous year; the first line is no SIE record: refused before any other question.
        {"binary bytes", CString(binary.c_str()), "", {2}, false,
         "'" + CString(binary.c_str()) + "' är ingen SIE-fil: filens första rad är ingen SIE-post."},
        {"a web page", CString(page.c_str()), "", {2}, false,
         "'" + CString(page.c_str()) + "' är ingen SIE-fil: filens första rad är ingen SIE-post."},
        {"no balances of the year", CString(chartOnly.c_str()), "", {2}, false,
         "SIE-filen '" + CString(chartOnly.c_str()) + "' innehåller inga saldon för räkenskapsåret"},
        {"vouchers for a ledger as the balance file", CString(ledgerImport.c_str()), CString(ledgerImport.c_str()), {2},
         false, "SIE-filen '" + CString(ledgerImport.c_str()) + "' är en fil av typ 4I"},
        {"vouchers for a ledger as the voucher file", Fixture("cmd-balances.se"), CString(ledgerImport.c_str()), {2},
         false, "SIE-filen '" + CString(ledgerImport.c_str()) + "' är en fil av typ 4I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (root && std::string(c.name) == "permissions") {
            // Root reads any file whatever its permissions.
            continue;
        }
        const ClosingState before = Snapshot();
        std::map<std::string, std::string> filesBefore;
        ReadFolder(work, filesBefore);
        CScriptedMessageBoxes boxes;
        for (int answer : c.answers)
            boxes.QueueButton(answer);
        // Cancels in each case, though only the truncated file should reach it. A count above 0
        // elsewhere means that a check let its file through to the balances.
        ChangeDialogAnswer cancel(false);
        EXPECT_EQ(ImportSieFiles(c.balanceFile, c.voucherFile, GetBokfData().m_FiscalYearStart, false), 0);
        std::map<std::string, std::string> filesAfter;
        ReadFolder(work, filesAfter);
        EXPECT_EQ(filesAfter.size(), filesBefore.size());
        EXPECT_TRUE(filesAfter == filesBefore);
        EXPECT_EQ(cancel.shown, c.changeDialogCancelled ? 1 : 0);
        if (!c.message.IsEmpty()) {
            bool seen = false;
            // Looks through all the boxes, because the question about the previous year or another
            // one may come before the box that gives the reason.
            for (const MessageBoxRequest& request : boxes.Shown())
                seen = seen || request.text.Left(c.message.GetLength()) == c.message;
            EXPECT_TRUE(seen) << "expected a box starting with: " << c.message.GetString();
        }
        // Compares the whole closing after each case, not once at the end, so a change is reported
        // under the case that made it. It also means each case starts from the same state.
        ExpectSameState(before, Snapshot());
    }
}

// ---- the commands ------------------------------------------------------------------------------

class CRecordingMappingGrid : public CMappingGrid
{
public:
    explicit CRecordingMappingGrid(std::vector<std::string>& log) : m_log(log) {}
    void InitFromChart() override { m_log.push_back("init"); }
    void SetCompany(const CString&, const CString&) override { m_log.push_back("company"); }
    void SetDates(const CPDate&, const CPDate&) override { m_log.push_back("dates"); }
    // Carries the first and last day of the fixture's fiscal year, 2012-01-01 and 2012-12-31. The
    // tests put a file of the same name in the SIE folder for the command to find.
    CString GetMappingTableFileName() override { return "Kopplingstabell_20120101_20121231.IKT"; }
    bool LoadTable(const CString& path) override
    {
        m_log.push_back(std::string("load ") + path.GetString());
        return loads;
    }
    // The same code as the m_ChartType that SetUp gives the closing, so table and closing agree on
    // the chart.
    int GetTableChartCode() override { return 2; }
    void FillFromTable() override { m_log.push_back("fill"); }
    void ApplyToChart(int) override { m_log.push_back("apply"); }
    void RecordMappingTable(const CString&) override { m_log.push_back("record"); }
    bool loads = true;

private:
    // A reference to the log of the CRecordingMappingTables that made the grid. The command owns
    // the grid and may destroy it before the test looks, while the log lives on in the tables
    // object.
    std::vector<std::string>& m_log;
};

class CRecordingMappingTables : public CMappingTables
{
public:
    std::unique_ptr<CMappingGrid> CreateGrid() override
    {
        auto grid = std::make_unique<CRecordingMappingGrid>(log);
        // Copied when the grid is made, so a test has to set loads on the tables before it runs
        // the command.
        grid->loads = loads;
        return grid;
    }
    std::vector<std::string> log;
    bool loads = true;
};

// Adds the application object and a bureau folder to the open closing. The SIE folder lies beside
// the base folder, bureau/SIE-Lager next to bureau/ARDENO, and does not exist until
// GetSieFolder(true) makes it.
class SieBureauCommandTest : public SieImportTest
{
protected:
    void SetUp() override
    {
        SieImportTest::SetUp();
        m_app = std::make_unique<CArdenoApp>();
        m_app->m_standalone = false;
        MakeDir("bureau");
        MakeDir("bureau/ARDENO");
        m_app->m_activeData.baseFolder = CString((m_root + "/bureau/ARDENO").c_str());
        m_sieFolder = m_root + "/bureau/SIE-Lager/";
    }
    // Undoes SetUp in reverse. The service goes first, since the registry may still point at a
    // tables object that was local to a test that ended early.
    void TearDown() override
    {
        GetStartupRegistry().RemoveService<CMappingTables>();
        m_app.reset();
        SieImportTest::TearDown();
    }
    // The SIE folder must exist already: the stream does not create directories and its failure is
    // not reported here.
    void PutFile(const char* fixture, const char* name)
    {
        std::ofstream(m_sieFolder + name, std::ios::binary) << ReadAll(Fixture(fixture).GetString());
    }
    std::unique_ptr<CArdenoApp> m_app;
    std::string m_sieFolder;
};

TEST_F(SieBureauCommandTest, WithoutTheFilesOfTheYearItTellsWhereItLooked)
{
    // Either file alone is not enough: with just the SIE file or just the mapping table the answer
    // is the same as with neither. An empty product name falls back on a built-in one in the
    // message.
    struct Case
    {
        const char* productName;
        bool sieFile;
        bool mappingFile;
        const char* shown;
    };
    const Case cases[] = {
        {"", false, false, "Ingen data till räkenskapsår 2012-01-01 - 2012-12-31 hittades i QELM Klient."},
        {"Byråns Klient", false, true, "Ingen data till räkenskapsår 2012-01-01 - 2012-12-31 hittades i Byråns Klient."},
        {"", true, false, "Ingen data till räkenskapsår 2012-01-01 - 2012-12-31 hittades i QELM Klient."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m_app->m_activeData.productName = c.productName;
        // Comes before the files are placed. The two removals after it clear what the previous
        // case left, and removing a file that is not there does no harm.
        GetSieFolder(true); // made when missing
        ::unlink((m_sieFolder + "Bokslut.se").c_str());
        ::unlink((m_sieFolder + "Kopplingstabell_20120101_20121231.IKT").c_str());
        if (c.sieFile)
            PutFile("cmd-balances.se", "Bokslut.se");
        if (c.mappingFile)
            std::ofstream(m_sieFolder + "Kopplingstabell_20120101_20121231.IKT") << "x";
        const ClosingState before = Snapshot();
        CScriptedMessageBoxes boxes;
        OnUpdateFromFennick();
        // Exactly one box: the command gives up before the question about the previous year, which
        // would have been a second.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.LastText(), c.shown);
        ExpectSameState(before, Snapshot());
    }
}

TEST_F(SieBureauCommandTest, TheFileOfTheYearIsImportedNotedAndItsMappingTableApplied)
{
    // The log tells how far the table got. When loading fails it stops after "load", with no fill
    // or apply; without the service it is empty. In all three rows the balances are imported and
    // the source is noted.
    struct Case
    {
        bool service;
        bool loads;
        std::vector<std::string> log;
    };
    const std::string table = m_sieFolder + "Kopplingstabell_20120101_20121231.IKT";
    const Case cases[] = {
        {true, true, {"init", "load " + table, "fill", "apply"}},
        {true, false, {"init", "load " + table}},
        {false, true, {}},
    };
    GetSieFolder(true);
    PutFile("cmd-balances.se", "Bokslut.se");
    // The content does not matter, because the recording grid never opens the file. It only has to
    // exist for the command to go ahead.
    std::ofstream(table) << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log.size());
        CRecordingMappingTables tables;
        tables.loads = c.loads;
        if (c.service)
            GetStartupRegistry().ReplaceService<CMappingTables>(&tables);
        else
            GetStartupRegistry().RemoveService<CMappingTables>();
        // Emptied in each round, so the text found afterwards was written by this run. Rounds two
        // and three import the same file again and still have to note it.
        GetBokfData().m_SieImportSources.Empty();
        ChangeDialogAnswer approve(true);
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(2); // no previous year
        OnUpdateFromFennick();
        // Product name, a full stop and a space, then the full path of the file, closed by a tab.
        EXPECT_EQ(GetBokfData().m_SieImportSources, CString(("QELM Klient. " + m_sieFolder + "Bokslut.se\t").c_str()));
        EXPECT_EQ(tables.log, c.log);
        // The tables object is local to the loop body, so it is taken out of the registry before
        // it is destroyed.
        GetStartupRegistry().RemoveService<CMappingTables>();
    }
}

TEST_F(SieImportTest, ARefusedExportQuestionEndsTheBalanceCommandBeforeAnyChoice)
{
    CTrans* exported = GetClosingTransStore().AddTransaction("BT");
    // Marks the transaction as already exported, the condition the question is about. The snapshot
    // is taken after this, so the added transaction belongs to the state that must be kept.
    exported->m_State.SetValue(TRANSSTATE_EXPORTED);
    AddRow(*exported, 1930, 5, 0);
    const ClosingState before = Snapshot();
    m_boxes.QueueButton(2); // "&Nej"
    OnImportSieBalances();
    // One box in total: after the "no" neither a file choice nor any other question follows.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(),
              "Export av bokföringsorder till bokföringen har tidigare skett.\nOm de saldon som nu importeras "
              "innehåller dessa transaktioner bör\nkorrigering göras så att bokslutstransaktionerna inte medräknas "
              "två gånger. Fortsätt?");
    EXPECT_EQ(m_boxes.Shown()[0].labels, (std::vector<CString>{"&Ja", "&Nej"}));
    ExpectSameState(before, Snapshot());
}

// Uses no fixture because it only looks in the registry. Both ids must have a handler, and neither
// may have an update handler of its own.
TEST(SieImportCommandsRegistration, BothCommandsAreHandledAndTheirEnablingIsLeftToTheRules)
{
    CStartupRegistry& registry = GetStartupRegistry();
    RegisterSieImportCommands();
    for (UINT id : {33040u, 33045u}) {
        EXPECT_NE(registry.FindCommand(id), nullptr) << id;
        EXPECT_EQ(registry.FindUpdate(id), nullptr) << id;
    }
}

} // namespace
