// Opening closings of older versions: the conversion questions, the dBase tables of very old
// closings, the save of the converted closing and the folder left as it was on any refusal.

#include "DataTestSupport.h"
#include "DbfTestWriter.h"
#include "OldClosingWriter.h"

#include "data/ConvertClosing.h"
#include "data/MappingStore.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/YearColumns.h"
#include "platform/os/Clock.h"
#include "system/BackupEx.h"

#include <map>

namespace fs = std::filesystem;

namespace {

// Records the steps the open asks of the layers above.
class CFakeOpenHost : public COpenClosingHost
{
public:
    // Gives the same answer for any version. OldOrConvertQuestion sets a path here to be offered
    // the old program as a choice.
    CString FindOlderProgram(const COlderProgramVersion&) override { return olderProgram; }
    void ShowHelpTopic(unsigned topic) override { helpTopics.push_back(topic); }
    int GetCompanyForm() override { return companyForm; }
    void SetCompanyForm(int form) override
    {
        // The form is kept as well as logged, so a later GetCompanyForm answers with what the open
        // has set.
        companyForm = form;
        log.push_back("form " + std::to_string(form));
    }
    CString ReadCompanyFileForm(const CString&) override { return companyFileForm; }
    CString ReadCompanyFileName(const CString&) override { return "Bolaget AB"; }
    bool AskCompanyForm(const CString& closingName, const CString& companyName, const CString&) override
    {
        log.push_back("company form dialog " + closingName.str() + " / " + companyName.str());
        return companyFormDialogAnswer;
    }
    void ConvertOldTemplateTree(const CString&) override { log.push_back("old template tree"); }
    void LoadStatementTemplates(const CString&) override { log.push_back("templates"); }
    // A failed read is a null document together with a true ReportDocumentsFailed; both follow the
    // one flag, so they cannot disagree. The document belongs to this host.
    CRepElement* LoadReportDocuments() override { return reportFails ? nullptr : &document; }
    bool ReportDocumentsFailed() override { return reportFails; }
    void ConvertReportDocument(ReportConversion conversion) override { conversions.push_back(conversion); }
    std::vector<CTemplateRowKind> GetBalanceSheetTemplateRows() override { return templateRows; }

    CString olderProgram;
    std::vector<unsigned> helpTopics;
    int companyForm = 1;
    CString companyFileForm = "1";
    bool companyFormDialogAnswer = true;
    std::vector<std::string> log;
    std::vector<int> conversions;
    bool reportFails = false;
    CRepElement document;
    std::vector<CTemplateRowKind> templateRows;
};

using Snapshot = std::map<std::string, std::string>;

// Every file below a folder with its bytes.
Snapshot TakeSnapshot(const std::string& folder)
{
    Snapshot files;
    // The map sorts by relative path, so two snapshots compare equal whatever order the file
    // system lists the files in. Only regular files are taken: a new empty folder makes no
    // difference.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path().string());
    return files;
}

std::vector<std::string> Names(const Snapshot& files)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    return names;
}

// What the tests compare of an open closing: the chart and the closing transactions.
std::vector<std::string> ChartLines()
{
    // One line for each account with number, name, balance and first field code, for example
    // \"1930 Företagskonto 12500.75 7281\". Other fields are not compared.
    std::vector<std::string> lines;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& a = *chart.GetAccountAt(i);
        lines.push_back(std::to_string(a.m_Number) + " " + a.m_Name.str() + " " + Text(a.m_BookBalance).str() + " " +
                        std::to_string(a.m_FieldCode1));
    }
    return lines;
}

std::vector<std::string> TransactionLines()
{
    // One line for each transaction: series and number, text, then account, debit and credit of
    // every row. An empty amount still leaves its blanks, so \"2440  250.00\" with two blanks is a
    // credit and \"6110 250.00 \" a debit.
    std::vector<std::string> lines;
    CTransHanterare& store = GetClosingTransStore();
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans& t = *store.GetTransaction(i);
        std::string line = t.m_Series.str() + std::to_string(t.m_Number.GetValue()) + " " + t.m_Text.str();
        for (int r = 0; r < t.GetRowCount(); ++r) {
            const CTransRad& row = *t.GetRow(r);
            line += " | " + std::to_string(row.m_Account.GetValue()) + " " + Text(row.m_Debit).str() + " " +
                    Text(row.m_Credit).str();
        }
        lines.push_back(line);
    }
    return lines;
}

class OpenClosingTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_previousHost = SetOpenClosingHost(&openHost);
        // This takes the place of the real safety copy: it records the folder and answers as
        // backupSucceeds says at the time of the call, so a test can change the flag after SetUp.
        SetBackupBeforeConvert([this](const CString& folder) {
            backups.push_back(folder.str());
            return backupSucceeds;
        });
        closing = folder.Path() + "/Bokslut 2013";
        fs::create_directories(closing);
        // Every closing folder that was ever opened holds its lock file.
        WriteBytes(closing + "/DnLock.dat", "");
    }
    void TearDown() override
    {
        // The function installed in SetUp captures this fixture, so it must be removed before the
        // fixture is gone. The rename hook is cleared too, in case a test ended early with it
        // installed.
        SetBackupBeforeConvert(nullptr);
        SetClosingRenameForTesting(nullptr);
        SetOpenClosingHost(m_previousHost);
        DataTest::TearDown();
    }

    // A closing of format 70: the header in BlkData.bin, the chart in KONTO.DBF and the closing
    // transactions in VERIF.DBF (with VERIF.DBT) and VERRAD.DBF, the action table beside them.
    void WriteDbaseClosing(oldclosing::Header header = {})
    {
        using namespace dbftest;
        // A failed ASSERT leaves only this helper, not the calling test. With the default version
        // 70 the file written here has no chart and no transactions, which is why the tables below
        // are needed.
        ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
        Table konto;
        konto.fields = {{"KONTONR", 'N', 10}, {"KONTONAMN", 'C', 30}, {"BASKONTO", 'N', 6},
                        {"SRU1", 'N', 6},     {"BOKSALDO", 'N', 15, 2}};
        // OEM bytes: \x94 ö, \x84 ä.
        konto.records = {{{"1930", "F\x94retagskonto", "1930", "7281", "12500.75"}},
                         {{"2440", "Leverant\x94rsskulder", "2440", "7368", "-500.00"}},
                         {{"6110", "Kontorsmateriel", "6110", "", "300.00"}}};
        WriteTable(fs::path(closing) / "KONTO.DBF", konto);
        // MemoBytes fills in the block numbers, and the MEMO column of VERIF.DBF refers to them,
        // so the memo file has to be built before the records.
        std::vector<int> blocks;
        dbftest::WriteBytes(fs::path(closing) / "VERIF.DBT", MemoBytes({{"Upplupen kostnad"}, {"R\x84ttelse"}}, blocks));
        Table verif;
        // BOKASEJ decides the series: voucher 1 with F becomes A1 and voucher 2 with T becomes
        // BE1, numbered from 1 in its own series.
        verif.fields = {{"VERNR", 'N', 6}, {"DATUM", 'D', 8}, {"MEMO", 'M', 10}, {"BOKASEJ", 'L', 1}};
        verif.records = {{{"1", "20131231", std::to_string(blocks[0]), "F"}},
                         {{"2", "20131231", std::to_string(blocks[1]), "T"}}};
        WriteTable(fs::path(closing) / "VERIF.DBF", verif);
        Table verrad;
        // VERNR ties a row to its voucher and RAD orders the rows within it. Each row fills either
        // DEBET or KREDIT and leaves the other blank.
        verrad.fields = {{"VERNR", 'N', 6}, {"RAD", 'N', 4}, {"KONTO", 'N', 6}, {"DEBET", 'N', 15, 2}, {"KREDIT", 'N', 15, 2}};
        verrad.records = {{{"1", "1", "6110", "250.00", ""}},
                          {{"1", "2", "2440", "", "250.00"}},
                          {{"2", "1", "1930", "1.00", ""}},
                          {{"2", "2", "6110", "", "1.00"}}};
        WriteTable(fs::path(closing) / "VERRAD.DBF", verrad);
        // The action table has no records, but it is one of the old files that must be gone after
        // a conversion.
        Table actions;
        actions.fields = {{"ID", 'N', 4}};
        WriteTable(fs::path(closing) / "BILATGE.DBF", actions);
    }

    int Open(bool interactive = true)
    {
        COpenClosingRequest request;
        request.folder = closing.c_str();
        request.closingName = "Bokslut 2013";
        request.companyFolder = folder.Path().c_str();
        // With false the open asks nothing, so tests about other steps need no queued answers.
        request.interactive = interactive;
        return OpenClosingFolder(request);
    }

    // Returns the version in the saved file, -2 when the file cannot be opened and -1 when the
    // probe has set no version, so neither failure can pass for a real format.
    int FileVersion()
    {
        CPReadFile file;
        std::string path = closing + "/bin/BlkData.bin";
        if (!file.Open(path.c_str(), CFile::typeBinary | CFile::modeRead))
            return -2;
        int version = -1;
        ProbeClosingFile(file, &version);
        return version;
    }

    static std::vector<CString> BoxTexts(const CScriptedMessageBoxes& shown)
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& r : shown.Shown())
            texts.push_back(r.text);
        return texts;
    }

    TempFolder folder;
    std::string closing;
    CFakeOpenHost openHost;
    std::vector<std::string> backups;
    bool backupSucceeds = true;

private:
    COpenClosingHost* m_previousHost = nullptr;
};

// ---- the whole conversion -------------------------------------------------------------------

TEST_F(OpenClosingTest, DbaseClosingIsConvertedSavedAndReopensWithTheSameData)
{
    WriteDbaseClosing();
    boxes.QueueButton(1); // "Öppna ändå"
    ASSERT_EQ(Open(), CLOSINGREAD_OK);

    // Exactly one question is asked; a second box, for example a warning during the conversion,
    // would fail here.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Bokslutet är sparat med version 2006 av Tovra Ardeno.\nOm du öppnar bokslutet i "
                                     "denna version kommer det inte längre att\ngå att läsa in i den gamla versionen.");
    ASSERT_EQ(boxes.Shown()[0].labels.size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].labels[0], "&Öppna ändå");
    EXPECT_EQ(backups, std::vector<std::string>{closing}) << "the safety copy comes before the conversion";
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    // The conversion has been saved as part of the open, so nothing is left for the user to save.
    EXPECT_FALSE(GetBokfData().IsModified());

    // Both lists are kept to be compared with what the second open reads from the new file.
    const std::vector<std::string> chart = ChartLines();
    const std::vector<std::string> transactions = TransactionLines();
    // The OEM bytes have become ö and ä, and the blank SRU1 of account 6110 is read as 0.
    EXPECT_EQ(chart, (std::vector<std::string>{"1930 Företagskonto 12500.75 7281", "2440 Leverantörsskulder -500.00 7368",
                                               "6110 Kontorsmateriel 300.00 0"}));
    EXPECT_EQ(transactions, (std::vector<std::string>{"A1 Upplupen kostnad | 6110 250.00  | 2440  250.00",
                                                      "BE1 Rättelse | 1930 1.00  | 6110  1.00"}));

    // Saved in the current format; the tables whose content it now holds are gone.
    EXPECT_EQ(FileVersion(), kClosingFormatVersion);
    // The three tables, the memo file and the action table were there before the open. They may be
    // removed only once the new file holds their content, which the second open below confirms.
    EXPECT_EQ(Names(TakeSnapshot(closing)), (std::vector<std::string>{"DnLock.dat", "bin/BlkData.bin"}));

    // Opened again: no question, no safety copy, the same accounts and transactions.
    ResetClosingModel();
    // The model must be empty here, or the comparison after the second open could succeed on
    // accounts left in memory.
    EXPECT_TRUE(ChartLines().empty());
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    // The counts include the first open, so an unchanged 1 means that the second one added neither
    // a question nor a copy.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(backups.size(), 1u);
    EXPECT_EQ(ChartLines(), chart);
    EXPECT_EQ(TransactionLines(), transactions);
}

// Every way of saying no leaves the folder as it was and no closing open.
TEST_F(OpenClosingTest, RefusedConversionLeavesTheFolderByteForByte)
{
    // The buttons are listed in the order the boxes appear. Help does not end the question: {3, 2}
    // opens the help topic, gets the same question again and then cancels. For a locked closing, 1
    // accepts the first question and 2 cancels the one about the lock.
    struct Case
    {
        const char* what;
        std::vector<int> buttons;
        int closingLocked;
        bool companyEdition;
        bool writeAccess;
        int result;
        std::vector<unsigned> help;
    } const cases[] = {
        {"Avbryt", {2}, 0, false, true, CLOSINGREAD_NOT_OPENED, {}},
        {"Hjälp, then Avbryt", {3, 2}, 0, false, true, CLOSINGREAD_NOT_OPENED, {HELP_OPEN_ANYWAY}},
        {"locked in the old version, Avbryt", {1, 2}, 1, false, true, CLOSINGREAD_NOT_OPENED, {}},
        {"company-form dialog cancelled", {1}, 0, true, true, CLOSINGREAD_NOT_OPENED, {}},
        {"save fails", {1}, 0, false, true, CLOSINGREAD_FAILED, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        oldclosing::Header header;
        header.closingLocked = c.closingLocked;
        // Writes all old files anew, so a case does not depend on what the one before it left in
        // the folder.
        WriteDbaseClosing(header);
        const Snapshot before = TakeSnapshot(closing);
        host.companyEdition = c.companyEdition;
        // In the company edition, form \"0\" in the company file brings up the company-form
        // dialog, which the next line answers with a cancel. The other cases have form \"1\".
        openHost.companyFileForm = c.companyEdition ? "0" : "1";
        openHost.companyFormDialogAnswer = false;
        bool saveFails = std::string(c.what) == "save fails";
        // The hook makes each rename fail, so the save breaks down after the tables have been
        // converted in memory. The old files must still be there at that point, or the closing
        // would be lost.
        if (saveFails)
            SetClosingRenameForTesting([](const std::string&, const std::string&) { return false; });
        openHost.helpTopics.clear();
        // A new set of answers for each case, so a button left unused cannot answer a question of
        // the next one.
        CScriptedMessageBoxes answers;
        for (int button : c.buttons)
            answers.QueueButton(button);

        EXPECT_EQ(Open(), c.result);
        EXPECT_EQ(openHost.helpTopics, c.help);
        // A refusal can come after data has been read into the model, so the closing must be
        // closed, the folder unlocked and both stores emptied again, not just the files left
        // alone.
        EXPECT_FALSE(GetBokfData().m_IsOpen);
        EXPECT_FALSE(GetBokfData().IsFolderLocked());
        EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
        EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
        EXPECT_TRUE(TakeSnapshot(closing) == before) << "the folder changed";
        // The hook is global and would otherwise make the save of later opens fail as well.
        SetClosingRenameForTesting(nullptr);
        host.companyEdition = false;
    }
}

// A memo of the old transaction table that runs past the end of its file is a damaged table:
// the open fails with the damaged-file message and converts nothing.
TEST_F(OpenClosingTest, DamagedMemoFileFailsTheConversion)
{
    WriteDbaseClosing();
    std::string memo = dbftest::ReadFileBytes(fs::path(closing) / "VERIF.DBT");
    // Block 2 begins at byte 1024 and the length of its memo stands four bytes in, at 1028. A
    // length of 5000 reaches far beyond this small file, while the rest of the memo file stays as
    // it was.
    dbftest::PutU32(memo, 2 * 512 + 4, 5000);
    dbftest::WriteBytes(fs::path(closing) / "VERIF.DBT", memo);
    const Snapshot before = TakeSnapshot(closing);
    boxes.QueueButton(1); // "Öppna ändå"
    EXPECT_EQ(Open(), CLOSINGREAD_FAILED);
    EXPECT_EQ(ReaderText(boxes.LastText()), "Kan inte läsa datafilen.");
    EXPECT_FALSE(GetBokfData().m_IsOpen);
    // No transaction may be kept, not even one whose own memo is intact.
    EXPECT_EQ(GetClosingTransStore().GetCount(), 0);
    EXPECT_TRUE(TakeSnapshot(closing) == before) << "the folder changed";
}

// The real safety copy: a backup container of the closing as the old version left it.
TEST_F(OpenClosingTest, SafetyCopyHoldsTheClosingAsTheOldVersionWroteIt)
{
    // Without the recording function of SetUp the open makes its real copy, which goes below
    // XDG_DATA_HOME and therefore into the temporary folder of the test.
    SetBackupBeforeConvert(nullptr);
    const std::string xdg = folder.Path() + "/xdg";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv can invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell whether the variable was set, since unset and empty are restored
    // differently.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    SetClockForTesting([] {
        LocalTime t;
        // The time is chosen half a minute before the hour: 09:59:30 appears as \"10 00\" in the
        // name of the copy, so the carry into the hour is tested too.
        t.year = 2014, t.month = 2, t.day = 3, t.hour = 9, t.minute = 59, t.second = 30;
        return t;
    });
    WriteDbaseClosing();
    // Must be taken before the open, which removes the old tables from the folder.
    const Snapshot original = TakeSnapshot(closing);
    boxes.QueueButton(1);
    EXPECT_EQ(Open(), CLOSINGREAD_OK);
    SetClockForTesting(nullptr);

    // The name of the copy contains the last part of the company folder's path, here the name of
    // the temporary folder.
    const std::string selection = fs::path(folder.Path()).filename().string();
    const std::string name = "Tovra Ardeno " + selection + " 2014-02-03 10 00";
    const std::string safety = xdg + "/QELM/QELM Ardeno/SavedBeforeConvert/";
    ASSERT_EQ(Names(TakeSnapshot(safety)), std::vector<std::string>{name + ".PBU"});

    // The copy is restored to a separate folder and compared file by file, which shows more than
    // the mere existence of a container: it must hold the dBase tables and the file in the old
    // format.
    CPBackupEx restore(BACKUP_MODE_RESTORE);
    restore.m_lastFolder = safety.c_str();
    restore.m_containerName = name.c_str();
    ASSERT_EQ(restore.OpenForRestore(), 1);
    const std::string target = folder.Path() + "/restored";
    fs::create_directories(target);
    restore.SelectModule(0, target.c_str());
    ASSERT_EQ(restore.Run(target.c_str()), 1);
    // The container keeps the closing under its folder name, so the files appear one level below
    // the target.
    EXPECT_TRUE(TakeSnapshot(target + "/Bokslut 2013") == original);
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(OpenClosingTest, SafetyCopyThatFailsIsLoggedAndTheOpenGoesOn)
{
    WriteDbaseClosing();
    backupSucceeds = false;
    boxes.QueueButton(1);
    EXPECT_EQ(Open(), CLOSINGREAD_OK);
    // The copy is tried once and not repeated. Its failure alone does not stop the conversion,
    // unlike a failed save.
    EXPECT_EQ(backups.size(), 1u);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 3);
}

TEST_F(OpenClosingTest, WithoutWriteAccessTheConversionStaysInMemory)
{
    WriteDbaseClosing();
    const Snapshot before = TakeSnapshot(closing);
    host.writeAccess = false;
    // Not interactive: no question, and nothing that could refuse the conversion.
    EXPECT_EQ(Open(false), CLOSINGREAD_OK);
    EXPECT_TRUE(boxes.Shown().empty());
    // The three accounts come from KONTO.DBF, so the conversion has been done in memory although
    // nothing was saved.
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 3);
    EXPECT_TRUE(TakeSnapshot(closing) == before) << "a closing that may not be written keeps its old files";
}

// ---- the questions --------------------------------------------------------------------------

// A closing of format 100 with an older program known asks the old-or-convert question.
TEST_F(OpenClosingTest, OldOrConvertQuestion)
{
    // The buttons differ from those of the question for format 70: 1 starts the old program, 2
    // converts, 3 cancels and 4 shows help and asks again. Missing write access and a missing
    // company form are reported only after Konvertera has been chosen, so those cases expect two
    // boxes.
    struct Case
    {
        const char* what;
        std::vector<int> buttons;
        int closingLocked;
        bool writeAccess;
        int companyForm;
        int result;
        std::vector<std::string> texts; // the start of each box's text
    } const cases[] = {
        {"Konvertera", {2}, 0, true, 1, CLOSINGREAD_OK, {"Bokslutet är sparat med version 2009 av Tovra Ardeno.\nVill du"}},
        {"Hjälp, then Konvertera", {4, 2}, 0, true, 1, CLOSINGREAD_OK, {"Bokslutet är sparat", "Bokslutet är sparat"}},
        {"locked: Konvertera, Öppna", {2, 1}, 1, true, 1, CLOSINGREAD_OK, {"Bokslutet är sparat", "Observera att bokslutet är låst"}},
        {"Gammal version cannot start here", {1}, 0, true, 1, CLOSINGREAD_NOT_OPENED,
         {"Bokslutet är sparat", "Kan inte starta '/opt/old/Ardeno2009.exe'."}},
        {"Avbryt", {3}, 0, true, 1, CLOSINGREAD_NOT_OPENED, {"Bokslutet är sparat"}},
        {"read-only start", {2}, 0, false, 1, CLOSINGREAD_NOT_OPENED,
         {"Bokslutet är sparat", "Konvertering kan ej göras p g a att Ardeno är öppnat med läsning enbart."}},
        {"no company form", {2}, 0, true, 0, CLOSINGREAD_NOT_OPENED,
         {"Bokslutet är sparat", "Man måste ange företagsform i Tovra Fennick för att kunna öppna ett bokslut."}},
    };
    // The path is not a program that can be started, so the choice of the old version ends with a
    // message and the closing is not opened.
    openHost.olderProgram = "/opt/old/Ardeno2009.exe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        oldclosing::Header header;
        header.version = 100;
        header.closingLocked = c.closingLocked;
        // From format 77 on the chart is part of the file and is written from memory, so the
        // account must exist before WriteClosing.
        AddAccount(1930, 100.0, 1930)->m_Name = "Bank";
        ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
        const std::string before = ReadBytes(closing + "/bin/BlkData.bin");
        host.writeAccess = c.writeAccess;
        openHost.companyForm = c.companyForm;
        CScriptedMessageBoxes answers;
        for (int button : c.buttons)
            answers.QueueButton(button);

        EXPECT_EQ(Open(), c.result);
        std::vector<CString> texts = BoxTexts(answers);
        // Stops on a different number of boxes, as the loop below uses the index for both lists.
        ASSERT_EQ(texts.size(), c.texts.size());
        // Compares only as many characters as the expected start has, so the rest of a long
        // message is free to differ.
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].Left(static_cast<int>(c.texts[i].size())), c.texts[i].c_str());
        if (c.result == CLOSINGREAD_OK) {
            // The account was still in memory when the open began. A single line shows that the
            // open replaces the chart instead of adding to it.
            EXPECT_EQ(ChartLines(), std::vector<std::string>{"1930 Bank 100.00 0"});
            EXPECT_EQ(FileVersion(), kClosingFormatVersion);
        } else {
            EXPECT_EQ(ReadBytes(closing + "/bin/BlkData.bin"), before);
        }
        // Removes the account again; the next round adds 1930 anew.
        ResetClosingModel();
    }
}

// A closing of format 4 whose period ends in the year 113: converted, saved and opened again,
// the period end is the same date. The file of that kind that a fuzzer found also carries texts
// whose terminator is not a 0 (an "A" after the organisation number): it is refused as damaged
// and stays as it was.
TEST_F(OpenClosingTest, ConvertedClosingKeepsAThreeDigitYear)
{
    const std::string found = ReadBytes(std::string(ARDENO_FIXTURES) + "/data/closing-date-3-digit-year-v4.bin");
    WriteBytes(closing + "/bin/BlkData.bin", found);
    const Snapshot before = TakeSnapshot(closing);
    boxes.QueueButton(1); // "Öppna ändå"
    EXPECT_EQ(Open(), CLOSINGREAD_FAILED);
    EXPECT_EQ(ReaderText(boxes.LastText()), "Felaktig datafil.");
    EXPECT_TRUE(TakeSnapshot(closing) == before) << "the folder changed";

    oldclosing::Header header;
    header.version = 4;
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    std::string bytes = ReadBytes(closing + "/bin/BlkData.bin");
    // A format 4 header contains this date once, as the period end, because the other field with
    // that date begins with version 20. The new text has the same ten characters, so the fields
    // after it keep their places.
    const size_t at = bytes.find("2013-12-31");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 10, "0113-12-31");
    WriteBytes(closing + "/bin/BlkData.bin", bytes);
    ResetClosingModel();
    boxes.QueueButton(1); // "Öppna ändå"
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    // The year is written with four digits, 0113. Read as 2013 or 1913 it would be another date,
    // and the save would make that permanent.
    EXPECT_EQ(GetBokfData().m_PeriodEnd.FormatDate(2, '-'), "0113-12-31");
    EXPECT_EQ(FileVersion(), kClosingFormatVersion);
    ResetClosingModel();
    // No button is queued: the file now has the current format and must open without a question.
    // This second read checks the date as it was saved, not just as it was converted in memory.
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    EXPECT_EQ(GetBokfData().m_PeriodEnd.FormatDate(2, '-'), "0113-12-31");
}

TEST_F(OpenClosingTest, RecentOlderFormatIsConvertedWithoutAQuestion)
{
    oldclosing::Header header;
    // Version 125 lies above the versions FindOlderProgramVersion knows, so there is no older
    // program to name in a question. The safety copy is still made.
    header.version = 125;
    AddAccount(2440, -7.0, 2440)->m_Name = "Skuld";
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    // Takes the account out of memory, so the line expected below can come only from the file.
    ResetClosingModel();
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(backups.size(), 1u);
    EXPECT_EQ(ChartLines(), std::vector<std::string>{"2440 Skuld -7.00 0"});
    EXPECT_EQ(FileVersion(), kClosingFormatVersion);
}

TEST_F(OpenClosingTest, ExportReadOfAnOlderClosingWarnsAndChangesNothing)
{
    oldclosing::Header header;
    header.version = 110;
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    const Snapshot before = TakeSnapshot(closing);
    // LoadClosingFile is called directly here and not through OpenClosingFolder, so the test sets
    // the folder and opens the file itself.
    GetBokfData().SetClosingFolder(closing.c_str());
    CPReadFile file;
    ASSERT_TRUE(file.Open((closing + "/bin/BlkData.bin").c_str(), CFile::typeBinary | CFile::modeRead));
    ClosingReadParams params;
    params.file = &file;
    params.exportMode = true;
    // In export mode an older format is neither converted nor offered for conversion: one message
    // is shown and the closing stays unopened.
    EXPECT_EQ(LoadClosingFile(params), CLOSINGREAD_NOT_OPENED);
    file.Close();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string expected = "Bokslutet är sparat med version 2011 av Tovra Ardeno.\n\nFör att hämta";
    EXPECT_EQ(boxes.LastText().Left(static_cast<int>(expected.size())), expected.c_str());
    EXPECT_FALSE(GetBokfData().m_IsOpen);
    EXPECT_TRUE(TakeSnapshot(closing) == before);
}

TEST_F(OpenClosingTest, OlderVersionTableCoversEveryFormatBelow120)
{
    struct Case
    {
        int version;
        const char* text;
    } const cases[] = {{4, "en tidigare version"}, {37, "en tidigare version"}, {38, "version 2001"},
                       {73, "version 2006"},       {74, "version 2007"},         {88, "version 2007"},
                       {119, "version 2012"}};
    // The versions are chosen at the borders of the rows: 37 and 38, as well as 73 and 74, must
    // give different texts, while 74 and 88 share one.
    for (const Case& c : cases) {
        const COlderProgramVersion* row = FindOlderProgramVersion(c.version);
        // An ASSERT, since the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << c.version;
        EXPECT_STREQ(row->versionText, c.text) << c.version;
    }
    // 3 lies just below the lowest version tested above and 120 just above the highest; both must
    // give null and not the nearest row.
    for (int version : {3, 120, 132, 133})
        EXPECT_EQ(FindOlderProgramVersion(version), nullptr) << version;
}

// ---- steps of the read ----------------------------------------------------------------------

// The report conversions run by version, in their fixed order.
TEST_F(OpenClosingTest, ReportConversionsFollowTheFileVersion)
{
    // The index gives the fixed order. Each conversion has its own version limit, so a newer file
    // drops single steps instead of a block: version 56 runs 1, 3 and 4 and leaves out 0, 2 and 5.
    const int all[] = {REPCONV_CURRENT_YEAR_TEXTS, REPCONV_CURRENT_YEAR_TEXTS_SPECIAL, REPCONV_DOCUMENT_IDS,
                       REPCONV_DOCUMENT_IDS2, REPCONV_VERSION_STEP, REPCONV_COLUMN_WIDTHS};
    struct Case
    {
        int version;
        std::vector<int> conversions;
    } const cases[] = {
        {30, {all[0], all[1], all[2], all[3], all[4], all[5]}},
        {50, {all[0], all[1], all[2], all[3], all[4]}},
        {56, {all[1], all[3], all[4]}},
        {60, {all[3], all[4]}},
        {100, {all[4]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        oldclosing::Header header;
        header.version = c.version;
        ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
        // The host collects conversions over all opens, so the list must be emptied for each
        // version.
        openHost.conversions.clear();
        EXPECT_EQ(Open(false), CLOSINGREAD_OK);
        EXPECT_EQ(openHost.conversions, c.conversions);
        ResetClosingModel();
    }
}

// A report that exists and cannot be read fails the open; the folder keeps its files.
TEST_F(OpenClosingTest, UnreadableReportFailsTheOpen)
{
    oldclosing::Header header;
    header.version = 133;
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    const Snapshot before = TakeSnapshot(closing);
    // The host now returns no document and reports the failure. The open must stop there, before a
    // report conversion runs on a document that does not exist.
    openHost.reportFails = true;
    EXPECT_EQ(Open(false), CLOSINGREAD_FAILED);
    EXPECT_TRUE(openHost.conversions.empty());
    EXPECT_EQ(TakeSnapshot(closing), before);
}

TEST_F(OpenClosingTest, OldTemplateTreeIsConvertedOnlyWhenPresentInVeryOldClosings)
{
    oldclosing::Header header;
    header.version = 30;
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    EXPECT_EQ(Open(false), CLOSINGREAD_OK);
    // The content does not matter here, as the host only logs the step; it is the presence of the
    // file that changes the path.
    WriteBytes(closing + "/bin/TrBmall.bin", "tree");
    header.version = 30;
    // The old format is written again, because an open that converts replaces the file with one of
    // the current format.
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    EXPECT_EQ(Open(false), CLOSINGREAD_OK);
    std::vector<std::string> templateSteps;
    for (const std::string& step : openHost.log)
        if (step.find("templ") != std::string::npos)
            templateSteps.push_back(step);
    // One entry for each open: without the old tree the templates are loaded, and with it the tree
    // is converted instead. The filter \"templ\" matches both texts and drops the other steps.
    EXPECT_EQ(templateSteps, (std::vector<std::string>{"templates", "old template tree"}));
}

TEST_F(OpenClosingTest, CompanyEditionAsksForAMissingCompanyFormAfterTheLoad)
{
    host.companyEdition = true;
    openHost.companyFileForm = "";
    openHost.companyFormDialogAnswer = true;
    oldclosing::Header header;
    header.version = 133;
    ASSERT_TRUE(oldclosing::WriteClosing(closing, header));
    EXPECT_EQ(Open(), CLOSINGREAD_OK);
    // Searches the whole log, as other steps are recorded there too. The entry also shows that the
    // dialog gets the name of the closing and the name read from the company file.
    EXPECT_NE(std::find(openHost.log.begin(), openHost.log.end(), "company form dialog Bokslut 2013 / Bolaget AB"),
              openHost.log.end());
}

// ---- voucher series ---------------------------------------------------------------------------

TEST_F(OpenClosingTest, VoucherSeriesAreMadeDistinct)
{
    // Upper and lower case count as the same series, so \"be\" and \"BE\" collide. On a collision
    // the booked series is kept and the unbooked one becomes BE, or BEJ when BE is taken. A blank
    // series just gets its default, A or BE, and shows no message.
    struct Case
    {
        const char* booked;
        const char* unbooked;
        const char* bookedAfter;
        const char* unbookedAfter;
        bool message;
    } const cases[] = {
        {"A", "A", "A", "BE", true},
        {"BE", "BE", "BE", "BEJ", true},
        {"be", "BE", "be", "BEJ", true},
        {"", "", "A", "BE", false},
        {"V", "", "V", "BE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.booked) + "/" + c.unbooked);
        ResetClosingModel();
        CScriptedMessageBoxes shown;
        CBokfData& d = GetBokfData();
        d.m_BookedSeries = c.booked;
        d.m_UnbookedSeries = c.unbooked;
        AddClosingTrans(c.booked, {{1930, 5.0, 0.0}})->m_Number.SetValue(7);
        CTrans* internal = AddClosingTrans(c.unbooked, {{1930, 0.0, 5.0}});
        // When both series have the same name, the state is what tells the transactions apart:
        // this one must follow the unbooked series.
        internal->m_State.SetValue(TRANSSTATE_BOKFORES_EJ);
        internal->m_Number.SetValue(9);
        // Besides the series names, the numbers are repaired: 7 and 9 both become 1, as each
        // transaction is the first in its own series.
        RepairVoucherSeries(100, true);
        EXPECT_EQ(d.m_BookedSeries, c.bookedAfter);
        EXPECT_EQ(d.m_UnbookedSeries, c.unbookedAfter);
        EXPECT_EQ(TransactionLines(), (std::vector<std::string>{std::string(c.bookedAfter) + "1  | 1930 5.00 ",
                                                                std::string(c.unbookedAfter) + "1  | 1930  5.00"}));
        EXPECT_EQ(shown.Shown().size(), c.message ? 1u : 0u);
    }
}

// ---- field codes and the template references -------------------------------------------------

TEST_F(OpenClosingTest, UpdateSruCodesTakesTheBaseChartsCodes)
{
    auto mapping = std::make_unique<CTestMapping>();
    mapping->entries[1930] = {1930, "Bank", 7281, 7282};
    mapping->entries[2330] = {2330, "Checkräkning", 7365, 7366};
    // The account number 1935 is not in the table, so codes can be found only through the base
    // accounts: 1930 for the two ordinary codes and 2330 for the two credit codes.
    CKonto* bank = AddAccount(1935, 0.0, 1930);
    bank->m_BaseAccountCredit = 2330;
    CKonto* unknown = AddAccount(4000, 0.0, 4000);
    // These codes have no entry in the table behind them and must be set to 0 by the update, not
    // kept as leftovers.
    unknown->m_FieldCode1 = 7500;
    unknown->m_FieldCode2Credit = 7501;

    UpdateSruCodes();
    EXPECT_EQ(bank->m_FieldCode1, 0) << "nothing without a mapping table";

    // Ownership passes to the closing data and the local pointer is empty afterwards, so the
    // entries had to be filled in before.
    GetBokfData().SetMappingTable(std::move(mapping));
    UpdateSruCodes();
    EXPECT_EQ(bank->m_FieldCode1, 7281);
    EXPECT_EQ(bank->m_FieldCode2, 7282);
    EXPECT_EQ(bank->m_FieldCode1Credit, 7365);
    EXPECT_EQ(bank->m_FieldCode2Credit, 7366);
    EXPECT_EQ(unknown->m_FieldCode1, 0);
    EXPECT_EQ(unknown->m_FieldCode2Credit, 0);
}

TEST_F(OpenClosingTest, FinishClosingLoadMovesReferencesToHeadingRows)
{
    // Rows as (id, kind); 6 ends the template.
    const std::vector<CTemplateRowKind> rows = {{10, 0}, {11, 3}, {12, 1}, {13, 0}, {14, 3}, {15, 6}};
    struct Case
    {
        int ref1;
        int ref4;
        int ref1After;
        int ref2After;
        int ref4After;
        int ref5After;
    } const cases[] = {
        {10, -1, -1, 10, -1, -1}, // rows 11 and 12 follow, then row 13 of kind 0
        {13, -1, 13, -1, -1, -1}, // the row that stops the search is the last one
        {-1, 11, -1, -1, -1, 11}, // 12 follows, then 13
        {99, -1, 99, -1, -1, -1}, // no such row
    };
    // The references are ids of template rows and -1 means none. The one in slot 0 can move to
    // slot 1, and the one in slot 3 to slot 4, with -1 left behind. For 10 the search passes rows
    // 11 and 12 and stops at 13, so slot 1 gets 10. For 13 it passes 14 and stops at 15, the last
    // row, so the reference stays.
    openHost.templateRows = rows;
    for (const Case& c : cases) {
        auto& ref = GetBokfData().m_TemplateRowRef;
        // Clears what the case before has moved, which would otherwise still be in slot 1 or 4.
        ref.fill(-1);
        ref[0] = c.ref1;
        ref[3] = c.ref4;
        FinishClosingLoad();
        EXPECT_EQ(ref[0], c.ref1After) << c.ref1;
        EXPECT_EQ(ref[1], c.ref2After) << c.ref1;
        EXPECT_EQ(ref[3], c.ref4After) << c.ref4;
        EXPECT_EQ(ref[4], c.ref5After) << c.ref4;
    }
}

} // namespace
