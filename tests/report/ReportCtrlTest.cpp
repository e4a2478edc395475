// The controller of the open closing's report: opening, creating, saving, importing and
// exporting, with a temporary closing folder and template folder and scripted boxes.

#include "ReportTestSupport.h"

#include "platform/os/FileSystem.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Three headings, each with one alternative holding a single body text, so a test can tell them
// apart by letter. The lines end in a bare \n here; callers pass the text through Crlf before
// writing it to disk.
const char* const kTemplate = "\\FORMATVERSION \"133\" \\MALLFIL\n"
                              "\\RUB1 \"A\" \"Rubrik A\" \\DOCID \"S0001\"\n"
                              "\\ALT \"Standard\"\n\\BRÖDTEXT\nText A\n\\TEXTSLUT\n"
                              "\\RUB1 \"B\" \"Rubrik B\" \\NOTDEF \"StalldaSakerheter\" \\DOCID \"S0002\"\n"
                              "\\ALT \"Standard\"\n\\BRÖDTEXT\nText B\n\\TEXTSLUT\n"
                              "\\RUB1 \"C\" \"Rubrik C\" \\DOCID \"S0003\"\n"
                              "\\ALT \"Standard\"\n\\BRÖDTEXT\nText C\n\\TEXTSLUT\n";

// The result of the read is not checked, so a test that relies on there being content has to
// assert it on the returned string.
std::string ReadAll(const fs::path& p)
{
    std::string data;
    ReadWholeFile(p.string().c_str(), data, 1 << 26);
    return data;
}

// ASSERT_TRUE returns from this helper only, not from the test that called it: after a failed
// write the test is marked failed but runs on. It is also why the helper returns void.
void WriteAll(const fs::path& p, const std::string& data)
{
    ASSERT_TRUE(WriteFileAtomically(p.string().c_str(), data));
}

std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order, so the names are sorted to be compared
    // with a literal list. The order is by byte: '-' comes before '.', which puts
    // "ArDok-skadad-2.bin" ahead of "ArDok-skadad.bin".
    std::sort(names.begin(), names.end());
    return names;
}

class ReportCtrlTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        root = fs::path(::testing::TempDir()) / ("reportctrl-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so a folder left by an interrupted run is cleared before the
        // new one is built.
        fs::remove_all(root);
        fs::create_directories(root / "mall");
        fs::create_directories(root / "closing" / "bin");
        app.base = root.string().c_str();
        GetBokfData().SetClosingFolder((root / "closing").string().c_str());
        SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
        WriteAll(root / "mall" / "ardok.mal", Crlf(kTemplate));
        // One pair per line, the Swedish text and its English text with a tab between. Only
        // heading A is given a translation.
        WriteAll(root / "mall" / "ardoctexts.mal", "Rubrik A\tHeading A\r\n");
    }
    void TearDown() override
    {
        // The owner's rights are given back first, since remove_all cannot empty a folder it may
        // not write to.
        fs::permissions(bin(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
        ReportTest::TearDown();
    }
    fs::path bin() const { return root / "closing" / "bin"; }
    fs::path ardok() const { return bin() / "ArDok.bin"; }

    // A data document with the template's headings A and C selected, saved as "ArDok.bin".
    void WriteStandardReport(const char* select = "AC")
    {
        CReportCtrl ctrl;
        ASSERT_EQ(ctrl.LoadTemplateAndCreateData(), 1);
        CRepDiffDoc& diff = ctrl.CompareDocuments();
        // The letters in select work as a set: a heading is chosen when its name is found in the
        // string. With "AC", A is found at 0 and C at 1, while B gives npos and is deselected.
        // Every top row is assigned, so nothing depends on what the comparison had selected
        // beforehand.
        for (int i = 0; i < diff.GetTopRowCount(); ++i)
            diff.GetTopRow(i)->m_selected =
                std::string(select).find(diff.GetTopRow(i)->m_templateHeading->GetName().GetString()) != std::string::npos;
        // The selection lives in the comparison rows until this call carries it into the data
        // document, so it has to come before the save.
        ctrl.RefreshDocument();
        ASSERT_EQ(ctrl.SaveDataFile(ardok().string().c_str()), 1);
    }
    // Joins the names in document order, so a comparison with "AC" checks both which headings are
    // present and their sequence.
    static std::string Names(const CReportDoc& doc)
    {
        std::string names;
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            names += doc.GetHeading(i)->GetName().GetString();
        return names;
    }

    fs::path root;
    CReportFolderApp app;
};

// SetUp writes no ArDok.bin, so this is a closing that has never had a report. Opening it still
// answers 1, and the data document stays null until RefreshDocument builds one; callers cannot
// take the 1 to mean that a report is loaded.
TEST_F(ReportCtrlTest, ClosingWithoutReportOpensEmptyAndRefreshCreatesIt)
{
    CReportCtrl ctrl;
    EXPECT_EQ(ctrl.LoadDocuments(), 1);
    ASSERT_TRUE(ctrl.GetTemplateDocument());
    // The template got its English texts from the translation file.
    EXPECT_EQ(ctrl.GetTemplateDocument()->GetHeading(0)->GetEnglishText(), CString("Heading A"));
    EXPECT_EQ(ctrl.GetDataDocument(), nullptr);
    ctrl.RefreshDocument();
    ASSERT_TRUE(ctrl.GetDataDocument());
    EXPECT_EQ(ctrl.GetDataDocument()->GetName(), CString("DataOut"));
    EXPECT_EQ(ctrl.GetDataDocument()->m_data, 1);
    // Nothing was selected, so the report holds no documents yet.
    EXPECT_EQ(ctrl.GetDataDocument()->GetHeadingCount(), 0);
    // A newly created report counts as modified even with no headings in it, because it does not
    // exist on disk yet.
    EXPECT_TRUE(ctrl.IsDataFileModified());
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ReportCtrlTest, OpenReadsTheReportAndAnEditSurvivesSaveAndReopen)
{
    // The inner block destroys the first controller before the second opens the closing, so the
    // edited text can only come from the file.
    WriteStandardReport();
    {
        CReportCtrl ctrl;
        ASSERT_EQ(ctrl.LoadDocuments(), 1);
        ASSERT_TRUE(ctrl.GetDataDocument());
        EXPECT_EQ(Names(*ctrl.GetDataDocument()), "AC");
        // Reading a report must not mark it as modified; otherwise merely opening a closing would
        // lead to a write.
        EXPECT_FALSE(ctrl.IsDataFileModified());
        // Index 1 is heading C here, since B was left out of the saved report.
        ctrl.GetDataDocument()->GetHeading(1)->SetSwedishText("Ändrad rubrik");
        EXPECT_TRUE(ctrl.IsDataFileModified());
        EXPECT_EQ(ctrl.SaveIfModified(), 1);
        EXPECT_FALSE(ctrl.IsDataFileModified());
    }
    CReportCtrl again;
    ASSERT_EQ(again.LoadDocuments(), 1);
    EXPECT_EQ(again.GetDataDocument()->GetHeading(1)->GetSwedishText(), CString("Ändrad rubrik"));
}

// A report whose last document ends in a table (its rows end with what follows them) is saved
// with its last line ended and opens again whole, without a word of damage; so is its export.
TEST_F(ReportCtrlTest, AReportThatEndsInATableOpensAgainWhole)
{
    // Replaces the template that SetUp wrote, and must come before WriteStandardReport, which
    // reads it. Heading T comes last and holds only a table, so no \TEXTSLUT closes the document.
    WriteAll(root / "mall" / "ardok.mal",
             Crlf("\\FORMATVERSION \"133\" \\MALLFIL\n"
                  "\\RUB1 \"A\" \"Rubrik A\" \\DOCID \"S0001\"\n\\ALT \"Standard\"\n\\BRÖDTEXT\nText A\n\\TEXTSLUT\n"
                  "\\RUB1 \"T\" \"Tabell\" \\DOCID \"S0009\"\n\\ALT \"Standard\"\n\\TABELL \\INGENLINJE\n"
                  "\\KOLUMN \\TEXT \"\" \\KKOLUMNBREDD \"50\"\n\\KOLUMN \\TEXT \"\" \\KKOLUMNBREDD \"50\"\n"
                  "\\RAD \"Ort\" \"Göteborg\"\n\\RAD \"Datum\" \"\"\n"));
    WriteStandardReport("AT");
    const std::string saved = ReadAll(ardok());
    // Guards the substr below: on an empty string size() - 2 wraps round to a huge position and
    // substr throws.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
    // Boxes are counted from here, so that only those brought up by the reopening matter.
    const size_t shown = boxes.Shown().size();
    CReportCtrl ctrl;
    ASSERT_EQ(ctrl.LoadDocuments(), 1);
    ASSERT_TRUE(ctrl.GetDataDocument());
    EXPECT_EQ(Names(*ctrl.GetDataDocument()), "AT");
    EXPECT_EQ(boxes.Shown().size(), shown);
    // A report judged damaged would have been renamed, so the unchanged folder shows that it was
    // accepted.
    EXPECT_EQ(FolderEntries(bin()), std::vector<std::string>{"ArDok.bin"});
}

// The line of a byte offset, counted from 1.
int LineAt(const std::string& bytes, size_t offset)
{
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(offset), '\n'));
}

// A report that cannot be read, or was read only in part, does not keep the closing from
// opening: it is set aside with its bytes as they were, one box names its line and offers a
// new report, and nothing is written over it afterwards.
TEST_F(ReportCtrlTest, ADamagedReportIsSetAsideAndTheClosingOpensWithoutIt)
{
    WriteStandardReport();
    // Every damaged variant is cut or patched from these bytes, so each differs from a readable
    // report in one known place.
    const std::string good = ReadAll(ardok());
    const size_t headingC = good.find("\\RUB1 \"C\"");
    const size_t textA = good.find("Text A");
    ASSERT_NE(headingC, std::string::npos);
    ASSERT_NE(textA, std::string::npos);
    // Searching backwards from the text finds the \BRÖDTEXT that opens A's own block, and the
    // forward search on the next line finds the \TEXTSLUT that closes it.
    const size_t textAStart = good.rfind("\\BRÖDTEXT", textA);
    const size_t textAEnd = good.find("\\TEXTSLUT", textA);

    std::string garbled = good;
    // Both replacements are five bytes long, like "\RUB1", so the rest of the file keeps its
    // offsets and the damage stays on the line of heading C.
    garbled.replace(headingC, 5, "zq*?!");
    std::string broken = good;
    broken.replace(headingC, 5, "\\RUBX");
    std::string unterminated = good;
    // Nine bytes are exactly "\TEXTSLUT"; the line break after it stays. The box is expected to
    // point to where the block starts, not to where the reader ran out of text.
    unterminated.erase(textAEnd, 9);
    // Zeros over the text of A, inside its quotes: the writer never writes a zero byte.
    std::string zeroed = good;
    std::fill_n(zeroed.begin() + static_cast<long>(textA), 6, '\0');

    struct Case
    {
        const char* name;
        std::string bytes;
        int line; // 0: the box names no line
        const char* says;
    };
    // The cuts are counted from the start of \RUB1 "C": 6 bytes keep the keyword and its space, 8
    // leave the string open after C, and 9 include the closing quote. The cut by one byte removes
    // only the final line feed, so the last line is the one reported. An empty file and a template
    // are refused as a whole and name no line.
    const Case cases[] = {
        // Cut after the heading's name: the grammar could end there, the line not.
        {"truncated", good.substr(0, headingC + 9), LineAt(good, headingC), "Filen slutar mitt på en rad."},
        {"truncated after a keyword", good.substr(0, headingC + 6), LineAt(good, headingC), "Oväntat slut"},
        {"truncated in a string", good.substr(0, headingC + 8), LineAt(good, headingC),
         "En sträng börjar här men slutar aldrig"},
        {"garbled", garbled, LineAt(good, headingC), "Första tecknet förväntades"},
        {"empty", std::string(), 0, "filen ArDok.bin är tom."},
        {"broken structure", broken, LineAt(good, headingC), "Ett reserverat ord förväntades"},
        {"missing TEXTSLUT", unterminated, LineAt(good, textAStart), "TEXTSLUT saknas"},
        {"short by one byte", good.substr(0, good.size() - 1), LineAt(good, good.size() - 1),
         "Filen slutar mitt på en rad."},
        {"zeroed in the middle", zeroed, LineAt(good, textA), "nolltecken"},
        {"a template", Crlf(kTemplate), 0, "ingen årsredovisning (den är en mall)"},
    };
    for (const Case& c : cases) {
        // Without this the file from the previous round would still hold the name, the next one
        // would be set aside as "ArDok-skadad-2.bin", and the folder checks below would fail.
        fs::remove(bin() / "ArDok-skadad.bin");
        WriteAll(ardok(), c.bytes);
        const size_t before = boxes.Shown().size();
        // The box comes up during LoadDocuments, so its answer must be queued first. Button 2 is
        // the "no": the report is set aside all the same, but no new one is requested.
        boxes.QueueButton(2);
        CReportCtrl ctrl;
        EXPECT_EQ(ctrl.LoadDocuments(), 1) << c.name;
        EXPECT_EQ(ctrl.GetDataDocument(), nullptr) << c.name;
        EXPECT_FALSE(ctrl.TakeNewReportRequest()) << c.name;
        // Fatal, because the checks that follow read the last box and would otherwise look at one
        // from an earlier round.
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.name;
        const std::string text = boxes.LastText().GetString();
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("Årsredovisningen i bokslutet " + (root / "closing").string() + " kan inte"),
                  std::string::npos)
            << c.name << ": " << text;
        if (c.line > 0)
            EXPECT_NE(text.find("skadad på rad " + std::to_string(c.line) + "."), std::string::npos)
                << c.name << ": " << text;
        else
            EXPECT_EQ(text.find("på rad"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("ArDok-skadad.bin"), std::string::npos) << c.name;
        EXPECT_EQ(boxes.Shown().back().labels.size(), 2u) << c.name;
        EXPECT_EQ(FolderEntries(bin()), std::vector<std::string>{"ArDok-skadad.bin"}) << c.name;
        // The strings are compared by length and content, so the zero bytes of the zeroed case
        // count as well.
        EXPECT_EQ(ReadAll(bin() / "ArDok-skadad.bin"), c.bytes) << c.name;
        // A save writes no report over it, nor any beside it.
        EXPECT_EQ(ctrl.SaveIfModified(), 1) << c.name;
        EXPECT_EQ(FolderEntries(bin()), std::vector<std::string>{"ArDok-skadad.bin"}) << c.name;
    }
}

// "Ja" asks for a new report; a second damaged report keeps the first one set aside.
TEST_F(ReportCtrlTest, TheUserMayAskForANewReportAndEarlierDamagedFilesStay)
{
    WriteAll(bin() / "ArDok-skadad.bin", "tidigare");
    // The heading breaks off straight after its keyword, which makes the report unreadable.
    WriteAll(ardok(), "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n\\RUB1");
    boxes.QueueButton(1);
    CReportCtrl ctrl;
    EXPECT_EQ(ctrl.LoadDocuments(), 1);
    EXPECT_TRUE(ctrl.TakeNewReportRequest());
    // Taking the request also clears it, so one "Ja" leads to one new report at most.
    EXPECT_FALSE(ctrl.TakeNewReportRequest());
    EXPECT_EQ(FolderEntries(bin()), (std::vector<std::string>{"ArDok-skadad-2.bin", "ArDok-skadad.bin"}));
    EXPECT_EQ(ReadAll(bin() / "ArDok-skadad.bin"), "tidigare");
    // The box has to name the file actually used, with its number, and not the usual name.
    EXPECT_NE(std::string(boxes.LastText()).find("ArDok-skadad-2.bin"), std::string::npos);
}

TEST_F(ReportCtrlTest, NoToTheQuestionKeepsTheEditedDocument)
{
    WriteStandardReport();
    CReportCtrl ctrl;
    ASSERT_EQ(ctrl.LoadDocuments(), 1);
    CReportDoc* edited = ctrl.GetDataDocument();
    // A loaded document is enough to bring up the question; nothing is changed in it here first.
    boxes.QueueButton(2);
    EXPECT_EQ(ctrl.LoadDataFile(ardok().string().c_str()), 0);
    // The same pointer, not just equal content: the refusal must leave the object in place, since
    // callers may still hold it.
    EXPECT_EQ(ctrl.GetDataDocument(), edited);
    EXPECT_EQ(boxes.LastText(), CString("Det finns ett editerat dokument. Vill du fortsätta och förlora ändringar?"));
    EXPECT_EQ(boxes.Shown().back().labels.size(), 2u);
}

TEST_F(ReportCtrlTest, SecondSaveWithoutChangesWritesNothing)
{
    WriteStandardReport();
    CReportCtrl ctrl;
    ASSERT_EQ(ctrl.LoadDocuments(), 1);
    ctrl.GetDataDocument()->GetHeading(0)->SetSwedishText("Ny");
    ASSERT_EQ(ctrl.SaveIfModified(), 1);
    // Taken after the first save, so the comparison below covers the second request alone.
    struct stat first {};
    ASSERT_EQ(stat(ardok().c_str(), &first), 0);
    const std::string bytes = ReadAll(ardok());
    int writes = 0;
    GetReportContext().writeFile = [&](const char*, std::string_view) { ++writes; return true; };
    EXPECT_EQ(ctrl.SaveIfModified(), 1);
    EXPECT_EQ(writes, 0);
    struct stat second {};
    ASSERT_EQ(stat(ardok().c_str(), &second), 0);
    EXPECT_EQ(first.st_mtim.tv_nsec, second.st_mtim.tv_nsec);
    EXPECT_EQ(first.st_mtim.tv_sec, second.st_mtim.tv_sec);
    EXPECT_EQ(ReadAll(ardok()), bytes);
}

TEST_F(ReportCtrlTest, FailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    struct Case
    {
        const char* name;
        bool readOnly;
        // The code the replaced writer leaves in SetLastError; it is 0 for the read-only case,
        // where the ordinary writer runs and meets the refusal itself.
        unsigned error;
        const char* reason; // the closing's report is told as a failed save of the closing
    };
    const Case cases[] = {
        {"read-only", true, 0, "eftersom åtkomst till filen nekades."},
        {"full disk", false, ERROR_DISK_FULL, "eftersom disken är full."},
        {"hardware", false, ERROR_GEN_FAILURE, "eftersom ett skrivfel uppstod."},
    };
    for (const Case& c : cases) {
        // Each round begins with a report made afresh from the template. The round before ended by
        // saving "Ny text", and setting the same text again would leave nothing to tell the new
        // file from the old.
        WriteStandardReport();
        const std::string before = ReadAll(ardok());
        CReportCtrl ctrl;
        ASSERT_EQ(ctrl.LoadDocuments(), 1);
        ctrl.GetDataDocument()->GetHeading(0)->SetSwedishText("Ny text");
        if (c.readOnly) {
            // Only the file loses its write bits while the folder stays writable, so a save must
            // respect the file's own mode and not simply put a new file in its place.
            fs::permissions(ardok(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        } else {
            // Copied so that the writer holds the number itself and not a reference into the case
            // table.
            const unsigned error = c.error;
            GetReportContext().writeFile = [error](const char*, std::string_view) {
                SetLastError(error);
                return false;
            };
        }
        EXPECT_EQ(ctrl.SaveIfModified(), 0) << c.name;
        const std::string text = boxes.LastText().GetString();
        // Position 0 means that the message begins with these words.
        EXPECT_EQ(text.find("Bokslutet "), 0u) << text;
        EXPECT_NE(text.find(": filen ArDok.bin "), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("Allt annat är sparat"), std::string::npos) << text;
        EXPECT_TRUE(ctrl.IsDataFileModified()) << c.name;
        EXPECT_EQ(ReadAll(ardok()), before) << c.name;
        // A failed save must not leave a partly written or temporary file beside the report.
        EXPECT_EQ(FolderEntries(bin()), std::vector<std::string>{"ArDok.bin"}) << c.name;
        // A null hook gives the ordinary writer back. Both obstacles are lifted whichever one was
        // set; the retry below needs that, and so does the next round's WriteStandardReport.
        GetReportContext().writeFile = nullptr;
        fs::permissions(ardok(), fs::perms::owner_write, fs::perm_options::add);
        // The next request writes it.
        EXPECT_EQ(ctrl.SaveIfModified(), 1) << c.name;
        EXPECT_NE(ReadAll(ardok()), before) << c.name;
    }
}

TEST_F(ReportCtrlTest, SaveCalledFromInsideItselfAnswersZero)
{
    WriteStandardReport();
    CReportCtrl ctrl;
    ASSERT_EQ(ctrl.LoadDocuments(), 1);
    ctrl.GetDataDocument()->GetHeading(0)->SetSwedishText("Ny");
    // Starts at a value that a save is not expected to answer, so the 0 below proves that the
    // inner call took place.
    int inner = -1;
    // The writer asks for another save while the outer one is still under way and the document is
    // still modified. If that were not refused, the inner save would reach this same writer again,
    // without end. The data is then really written, so the outer save can answer 1.
    GetReportContext().writeFile = [&](const char* path, std::string_view data) {
        inner = ctrl.SaveIfModified();
        return WriteFileAtomically(path, data);
    };
    EXPECT_EQ(ctrl.SaveIfModified(), 1);
    EXPECT_EQ(inner, 0);
}

TEST_F(ReportCtrlTest, ExportLeavesTheDocumentModifiedAndImportsIntoAnotherClosing)
{
    WriteStandardReport();
    CReportCtrl ctrl;
    ASSERT_EQ(ctrl.LoadDocuments(), 1);
    ctrl.GetDataDocument()->GetHeading(0)->SetSwedishText("Exporterad");
    const fs::path usr = root / "egen.usr";
    ASSERT_EQ(ctrl.ExportDocument(usr.string().c_str()), 1);
    // An export is a copy: the closing's own file still lacks the edit, so the document must go on
    // asking to be saved.
    EXPECT_TRUE(ctrl.IsDataFileModified());

    // This controller has opened nothing, so there is no document to lose and the import asks no
    // question.
    CReportCtrl other;
    // Both start at -1 so that the 0 and 1 below can only have been set by the import.
    int isK2 = -1, isK3 = -1;
    ASSERT_EQ(other.ImportDocumentFile(usr.string().c_str(), isK2, isK3, false), 1);
    EXPECT_EQ(isK2, 0);
    EXPECT_EQ(isK3, 1);
    ASSERT_TRUE(other.GetDataDocument());
    EXPECT_EQ(other.GetDataDocument()->GetName(), CString("DataOut"));
    EXPECT_EQ(Names(*other.GetDataDocument()), "AC");
    EXPECT_EQ(other.GetDataDocument()->GetHeading(0)->GetSwedishText(), CString("Exporterad"));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ReportCtrlTest, RefusedOrFailedImportKeepsTheReport)
{
    const fs::path k2File = root / "k2.usr";
    const fs::path k3File = root / "k3.usr";
    {
        WriteStandardReport();
        CReportCtrl ctrl;
        ASSERT_EQ(ctrl.LoadDocuments(), 1);
        ASSERT_EQ(ctrl.ExportDocument(k3File.string().c_str()), 1);
        // The same document is exported under both frameworks. The file is marked by the closing's
        // framework at the time of export, so one report gives a K3 file and a K2 file. K3 is then
        // set back for the rounds below.
        SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
        ASSERT_EQ(ctrl.ExportDocument(k2File.string().c_str()), 1);
        SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    }
    struct Case
    {
        int framework;
        fs::path file;
        const char* text;
    };
    const Case cases[] = {
        {FRAMEWORK_K3, k2File,
         "Mallen du försöker importera är anpassad för K2-bokslut och kan inte importeras i detta bokslut."},
        {FRAMEWORK_K2, k3File,
         "Mallen du försöker importera är inte anpassad för K2-bokslut och kan inte importeras i detta bokslut."},
        {FRAMEWORK_K3, root / "saknas.usr", "Importfilen hittades inte."},
        {FRAMEWORK_K3, root / "mall" / "ardok.mal", "Filen som lästes var av fel typ. Importen avbryts."},
    };
    for (const Case& c : cases) {
        SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
        CReportCtrl ctrl;
        ASSERT_EQ(ctrl.LoadDocuments(), 1);
        // The report is opened under K3 in every round and the framework changed only afterwards,
        // so the import alone meets the mismatch.
        SetClosing(c.framework, CLOSINGKIND_ANNUAL_ACCOUNTS);
        CReportDoc* old = ctrl.GetDataDocument();
        // Remembered beforehand, because a refused import must neither set nor clear the flag.
        const bool wasModified = ctrl.IsDataFileModified();
        int isK2 = 0, isK3 = 0;
        EXPECT_EQ(ctrl.ImportDocumentFile(c.file.string().c_str(), isK2, isK3, false), 0) << c.text;
        EXPECT_EQ(boxes.LastText(), CString(c.text));
        EXPECT_EQ(ctrl.GetDataDocument(), old) << c.text;
        EXPECT_EQ(ctrl.IsDataFileModified(), wasModified) << c.text;
    }
}

TEST_F(ReportCtrlTest, ReadErrorsUseTheTextsOfTheirFile)
{
    struct Case
    {
        CReportCtrl::FileRole role;
        bool writing;
        unsigned error;
        const char* text;
    };
    // The role picks the file's name in the message, the direction picks reading or writing, and
    // the code picks the reason. Codes without a wording of their own, such as
    // ERROR_NOT_ENOUGH_MEMORY, get the general "Fel under öppnande" text, and ERROR_DIRECTORY
    // gives an empty one.
    const Case cases[] = {
        {CReportCtrl::ROLE_TEMPLATE, false, ERROR_FILE_NOT_FOUND, "Mallfilen hittades inte."},
        {CReportCtrl::ROLE_TEMPLATE, false, ERROR_ACCESS_DENIED, "Nekad åtkomst till mallfil."},
        {CReportCtrl::ROLE_DATA, false, ERROR_GEN_FAILURE, "Datafil kunde ej läsas in p g a hårdvarufel."},
        {CReportCtrl::ROLE_IMPORT, false, ERROR_NOT_ENOUGH_MEMORY, "Fel under öppnande eller inläsning av importfil."},
        {CReportCtrl::ROLE_DATA, true, ERROR_BAD_ARGUMENTS, "Fel under öppnande eller utskrift till datafil."},
        {CReportCtrl::ROLE_EXPORT, true, ERROR_DISK_FULL, "Exportfil kunde ej skrivas ut p g a full disk."},
        {CReportCtrl::ROLE_EXPORT, true, ERROR_WRITE_PROTECT, "Nekad åtkomst till exportfil."},
        {CReportCtrl::ROLE_DATA, false, ERROR_DIRECTORY, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportFileErrorText(c.role, c.writing, c.error), CString(c.text)) << c.text;

    // A missing template leaves the open going on without one; its box says why.
    fs::remove(root / "mall" / "ardok.mal");
    CReportCtrl ctrl;
    EXPECT_EQ(ctrl.LoadDocuments(), 1);
    EXPECT_EQ(ctrl.GetTemplateDocument(), nullptr);
    EXPECT_EQ(boxes.LastText(), CString("Mallfilen hittades inte."));
}

TEST_F(ReportCtrlTest, FieldValuesAreTakenFromTheDocumentsOwnFields)
{
    WriteStandardReport();
    {
        CReportCtrl ctrl;
        ASSERT_EQ(ctrl.LoadDocuments(), 1);
        // Names and values are two lists matched by position, so an entry must be added to both.
        ctrl.GetDataDocument()->m_fieldTab.m_names.push_back("Egen");
        ctrl.GetDataDocument()->m_fieldTab.m_values.push_back("Värde");
        // Adding to the lists directly does not go through anything that marks the table. Without
        // this call the save could find nothing to do and still answer 1, and the new field would
        // be missing from the file.
        ctrl.GetDataDocument()->m_fieldTab.SetModified();
        ASSERT_EQ(ctrl.SaveIfModified(), 1);
    }
    CReportCtrl ctrl;
    ASSERT_EQ(ctrl.LoadDocuments(), 1);
    // The values are gathered first and then put into the document; the field is unknown to the
    // template, so its value has to come from the report itself.
    ctrl.RefreshFieldValues();
    ctrl.ApplyFieldValues();
    EXPECT_EQ(ctrl.GetDataDocument()->m_fieldTab.GetValue("Egen"), CString("Värde"));
    // The values read back are those stored: the report has nothing new to write.
    EXPECT_FALSE(ctrl.IsDataFileModified());
}

TEST_F(ReportCtrlTest, OpenClosingControllerIsRecreated)
{
    CReportCtrl& first = RecreateOpenReportCtrl();
    EXPECT_EQ(GetReportCtrl(), &first);
    // GetReportCtrl follows the latest controller, so a reference kept from an earlier call must
    // not be used after this. The two addresses are not compared with each other, as memory may be
    // reused.
    CReportCtrl& second = RecreateOpenReportCtrl();
    EXPECT_EQ(GetReportCtrl(), &second);
    DestroyOpenReportCtrl();
    EXPECT_EQ(GetReportCtrl(), nullptr);
}

} // namespace
