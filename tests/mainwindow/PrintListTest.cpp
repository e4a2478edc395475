// The print list: its reset values, what counts as something to print, the file it writes
// (checked independently with xmllint) and reads back, and the print central's saving and
// loading of it.

#include "PrintCentralTestSupport.h"

#include "platform/gui/FileChooser.h"
#include "platform/os/FileSystem.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

// Checks a print list's selections first in memory, then as a file, and last through the dialog
// that saves and loads it. The data tests set options on a list, write it with WriteXml and
// compare the raw bytes, or read it back into a list that already holds other values, so that both
// kept and replaced values show. The dialog tests replace the file chooser with one that records
// each request and answers with a fixed path, and they read the outcome from the message boxes and
// the control texts. The clock is pinned in PrintListFile because the written file carries the
// date.
std::string FileText(const std::string& path)
{
    // Binary mode keeps the line ends as they are in the file, which the offset and \r\n checks
    // depend on. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(PrintListData, ResetValuesAndWhatCountsAsSomethingToPrint)
{
    CPrintListData list;
    EXPECT_EQ(list.m_bAllPages, 1);
    EXPECT_EQ(list.m_nCopies, 1);
    EXPECT_EQ(OptionValue(list.m_rapport.MedKonton), 1);
    EXPECT_EQ(OptionValue(list.m_bilage.MedSignOchDatum), 1);
    // Options that start at 1 are not enough to make something printable; no part has its Vald set
    // yet.
    EXPECT_FALSE(list.AnySelected());

    struct Case
    {
        const char* what;
        std::function<void(CPrintListData&)> set;
        bool prints;
    };
    // Vald alone is enough for the account summary and the closing control. The reports, the
    // schedules and the mapping table also need an option that yields a document, and MedKonton is
    // not such an option. An option whose part has no Vald counts for nothing.
    const Case cases[] = {
        {"account summary", [](CPrintListData& l) { l.m_konto.Vald = 1; }, true},
        {"reports without an option", [](CPrintListData& l) { l.m_rapport.Vald = 1; }, false},
        {"reports with accounts only", [](CPrintListData& l) { l.m_rapport.Vald = 1; l.m_rapport.MedKonton.SetValue(1); }, false},
        {"reports with the analysis", [](CPrintListData& l) { l.m_rapport.Vald = 1; l.m_rapport.ResultatAnalys.SetValue(1); }, true},
        {"schedules without schedules or index", [](CPrintListData& l) { l.m_bilage.Vald = 1; }, false},
        {"schedule index", [](CPrintListData& l) { l.m_bilage.Vald = 1; l.m_bilage.BilageForteckning.SetValue(1); }, true},
        {"annual report without documents", [](CPrintListData& l) { l.m_arsRedovisning.Vald = 1; }, false},
        {"mapping table without an option", [](CPrintListData& l) { l.m_kopplingsTabell.Vald = 1; }, false},
        {"mapping table by base account", [](CPrintListData& l) { l.m_kopplingsTabell.Vald = 1; l.m_kopplingsTabell.KopplingstabellBasNummer.SetValue(1); }, true},
        {"an option without its part", [](CPrintListData& l) { l.m_kopplingsTabell.SRUHuv.SetValue(1); }, false},
        {"closing control", [](CPrintListData& l) { l.m_kontroll.Vald = 1; }, true},
    };
    for (const Case& c : cases)
    {
        // A fresh list for each case keeps the options of one case out of the next.
        CPrintListData l;
        c.set(l);
        EXPECT_EQ(l.AnySelected(), c.prints) << c.what;
        l.Reset();
        EXPECT_FALSE(l.AnySelected()) << c.what;
    }

    // The ledger's only-closing-transactions option outlives a reset; the page range stays.
    list.m_huvudBok.EndastBokslutstrans.SetValue(1);
    // Set beside EndastBokslutstrans as the contrast: this one must fall back to 0, which shows
    // that the reset did reach the ledger's options.
    list.m_huvudBok.EndastBok.SetValue(1);
    list.m_nFirstPage = 3;
    list.Reset();
    EXPECT_EQ(OptionValue(list.m_huvudBok.EndastBokslutstrans), 1);
    EXPECT_EQ(OptionValue(list.m_huvudBok.EndastBok), 0);
    EXPECT_EQ(list.m_nFirstPage, 3);
}

class PrintListFile : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetPrintCentralState();
        // The fixed day is what the savedOn='2024-03-07' check expects; with the real clock that
        // check would fail on other days.
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2024;
            t.month = 3;
            t.day = 7;
            return t;
        });
    }
    // Undoes SetUp in reverse order, with the base class last.
    void TearDown() override
    {
        SetClockForTesting(nullptr);
        ResetPrintCentralState();
        TempHomeTest::TearDown();
    }
    CScriptedMessageBoxes m_boxes;
};

TEST_F(PrintListFile, TheFileHoldsTwelveElementsAndPassesAnIndependentCheck)
{
    CPrintListData list;
    list.m_konto.Vald = 1;
    list.m_bilage.Vald = 1;
    list.m_bilage.BlkUrval.SetValue(0);
    // The English annual report is written under the same element name as the Swedish one, so only
    // its position tells them apart in the file.
    list.m_arsRedovisningEng.Vald = 1;
    const std::string path = Path("Utskriftslista.rpt");
    ASSERT_TRUE(list.WriteXml(path.c_str()));
    const std::string text = FileText(path);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
    // Guards the offset 44 used below. The root element starts right there, with no line break
    // after the declaration.
    ASSERT_EQ(declaration.size(), 44u);
    EXPECT_EQ(text.substr(0, 44), declaration);
    EXPECT_EQ(text.substr(44, 28), "<Utskriftslista savedBy='Tov");
    EXPECT_NE(text.find("savedOn='2024-03-07'>\r\n<Konto>\r\n<Vald>1</Vald>\r\n"), std::string::npos) << text;
    // The 19 characters are the 17 of the closing tag plus \r\n, so nothing may follow the root
    // element's line.
    EXPECT_EQ(text.substr(text.size() - 19), "</Utskriftslista>\r\n");
    // Equal counts mean that no line ends with a bare \n.
    EXPECT_EQ(Count(text, "\n"), Count(text, "\r\n"));
    // The current schedule cannot be kept: it is stored as the used schedules.
    EXPECT_NE(text.find("<BlkUrval>2</BlkUrval>"), std::string::npos);

    // A missing xmllint also gives a non-zero status, so the test then fails instead of being
    // skipped.
    EXPECT_EQ(system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0);
    // The expression goes to the shell inside single quotes and so must not contain one itself.
    auto xpath = [&](const char* expression) {
        std::string out = RunCommand("xmllint --xpath '" + std::string(expression) + "' '" + path + "'");
        // Trailing line breaks from the tool are cut so that the values can be compared exactly.
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    };
    EXPECT_EQ(xpath("count(/Utskriftslista/*)"), "12");
    EXPECT_EQ(xpath("count(/Utskriftslista/ArsRedovisning)"), "2");
    // XPath counts from 1, so [2] is the later of the two elements, the English report selected
    // above.
    EXPECT_EQ(xpath("string(/Utskriftslista/ArsRedovisning[2]/Vald)"), "1");
    EXPECT_EQ(xpath("string(/Utskriftslista/@savedBy)"), "Tovra Ardeno");
}

TEST_F(PrintListFile, LoadingRestoresTheChoicesButNotTheRangeOrTheCopies)
{
    CPrintListData saved;
    saved.m_huvudBok.Vald = 1;
    saved.m_huvudBok.EndastBok.SetValue(1);
    saved.m_rapport.Vald = 1;
    // The reset value is 1, so a 0 after loading can only have come from the file.
    saved.m_rapport.MedKonton.SetValue(0);
    saved.m_bilage.Vald = 1;
    saved.m_bilage.BlkUrval.SetValue(3);
    saved.m_atgarderAR.Vald = 1;
    saved.m_atgarderAR.Urval.SetValue(2);
    saved.m_rapportEng.Vald = 1;
    saved.m_arsRedovisningEng.Vald = 1;
    const std::string path = Path("lista.rpt");
    ASSERT_TRUE(saved.WriteXml(path.c_str()));

    // The receiving list is filled with values that differ from the saved ones. Those the file
    // governs must be replaced, while the page range, the copies and EndastBokslutstrans must
    // survive the load.
    CPrintListData list;
    list.m_konto.Vald = 1;
    list.m_bAllPages = 0;
    list.m_nFirstPage = 4;
    list.m_nCopies = 3;
    list.m_huvudBok.EndastBokslutstrans.SetValue(1);
    list.m_bokFor.ExternFirst.SetValue(7);
    ASSERT_TRUE(list.ReadXml(path.c_str()));
    EXPECT_EQ(list.m_konto.Vald, 0);
    EXPECT_EQ(list.m_huvudBok.Vald, 1);
    EXPECT_EQ(OptionValue(list.m_huvudBok.EndastBok), 1);
    EXPECT_EQ(OptionValue(list.m_huvudBok.EndastBokslutstrans), 1);
    EXPECT_EQ(OptionValue(list.m_rapport.MedKonton), 0);
    EXPECT_EQ(OptionValue(list.m_bilage.BlkUrval), 3);
    EXPECT_EQ(OptionValue(list.m_atgarderAR.Urval), 2);
    EXPECT_EQ(list.m_arsRedovisningEng.Vald, 1);
    // The 7 set before loading must be gone altogether, so the state is compared and not a number.
    EXPECT_EQ(list.m_bokFor.ExternFirst.GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(list.m_bAllPages, 0);
    EXPECT_EQ(list.m_nFirstPage, 4);
    EXPECT_EQ(list.m_nCopies, 3);

    // An older file without the English parts loads with them deselected.
    std::string text = FileText(path);
    const size_t english = text.find("<RapportEng>");
    // The 15 is the length of the closing tag with its \r\n (13 + 2), so the element is cut out
    // with its whole last line.
    text.erase(english, text.find("</RapportEng>\r\n") + 15 - english);
    // Starting one character after the first hit finds the second element of that name, the
    // English one. The 19 below is again the closing tag with its line end (17 + 2).
    const size_t second = text.find("<ArsRedovisning>", text.find("<ArsRedovisning>") + 1);
    text.erase(second, text.find("</ArsRedovisning>\r\n", second) + 19 - second);
    WriteText(path, text);
    // The same list is used again. It still has the English annual report selected from the first
    // load, so the 0 below shows that an absent element clears the old choice.
    ASSERT_TRUE(list.ReadXml(path.c_str()));
    EXPECT_EQ(list.m_rapportEng.Vald, 0);
    EXPECT_EQ(list.m_arsRedovisningEng.Vald, 0);
    EXPECT_EQ(list.m_huvudBok.Vald, 1);

    // A hand-made file may ask for the current schedule.
    WriteText(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Utskriftslista><Bilage><Vald>1</Vald>"
                    "<BlkUrval>0</BlkUrval></Bilage></Utskriftslista>");
    ASSERT_TRUE(list.ReadXml(path.c_str()));
    // The change from 0 to 2 belongs to writing; reading keeps the 0.
    EXPECT_EQ(OptionValue(list.m_bilage.BlkUrval), 0);
    EXPECT_EQ(list.m_huvudBok.Vald, 0);
}

TEST_F(PrintListFile, AFileThatDoesNotParseChangesNothing)
{
    CPrintListData list;
    list.m_konto.Vald = 1;
    list.m_bokFor.Urval.SetValue(2);
    const std::string path = Path("trasig.rpt");
    // In turn: elements left open, plain text, an empty file, a document type with an entity, and
    // well-formed XML with another root. The first and the last hold a Vald of 0 for Konto, so a
    // partly applied load would show in the checks.
    for (const char* text : {"<Utskriftslista><Konto><Vald>0</Vald>", "inte xml alls", "",
                             "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><Utskriftslista/>",
                             "<?xml version=\"1.0\"?><Annat><Konto><Vald>0</Vald></Konto></Annat>"})
    {
        WriteText(path, text);
        EXPECT_FALSE(list.ReadXml(path.c_str())) << text;
        EXPECT_EQ(list.m_konto.Vald, 1) << text;
        EXPECT_EQ(OptionValue(list.m_bokFor.Urval), 2) << text;
    }
    EXPECT_FALSE(list.ReadXml(Path("saknas.rpt").c_str()));
    EXPECT_EQ(list.m_konto.Vald, 1);
}

TEST_F(PrintListFile, AFileThatCannotBeWrittenLeavesTheOldOne)
{
    CPrintListData list;
    const std::string path = Path("Utskriftslista.rpt");
    WriteText(path, "gammal");
    // A folder that is a plain file cannot hold the new file.
    WriteText(Path("fil"), "x");
    EXPECT_FALSE(list.WriteXml(Path("fil/Utskriftslista.rpt").c_str()));
    EXPECT_EQ(FileText(path), "gammal");
    EXPECT_TRUE(list.WriteXml(path.c_str()));
    EXPECT_NE(FileText(path), "gammal");
}

// ---- The print central's saving and loading ---------------------------------------------------------

class PrintCentralListTest : public PrintCentralTest
{
protected:
    // The chooser refers to this fixture's m_requests, so it has to be removed before the fixture
    // goes away.
    void TearDown() override
    {
        SetFileChooser(nullptr);
        PrintCentralTest::TearDown();
    }
    void ChooseFileAt(const std::string& path)
    {
        // The path is captured by copy because the callers may pass a temporary, while the chooser
        // runs later.
        SetFileChooser([path, this](CFileChooserRequest& request) {
            // Recorded before the path is filled in, so m_requests holds what the central asked
            // for.
            m_requests.push_back(request);
            request.path = path.c_str();
            return true;
        });
    }
    std::vector<CFileChooserRequest> m_requests;
};

TEST_F(PrintCentralListTest, SavingASelectionAFileCannotKeepWarnsAndWritesNothing)
{
    const std::string path = Path("Utskriftslista.rpt");
    ChooseFileAt(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Bokslutstransaktioner");
        CDialogDriver page(*central.GetTab(0));
        page.Click(1680);
        page.SetText(2854, "3");
        driver.Click(2738);
    });
    ASSERT_FALSE(m_boxes.Shown().empty());
    const std::string text(m_boxes.LastText());
    // Position 0 means that the message begins with this text.
    EXPECT_EQ(text.find("Du har valt inställningen\n\n"), 0u) << text;
    EXPECT_NE(text.find("urval på 'Bokslutstransaktioner'"), std::string::npos) << text;
    // The warning comes before the chooser: no file name was even asked for.
    EXPECT_TRUE(m_requests.empty());
    struct stat info{};
    EXPECT_NE(stat(path.c_str(), &info), 0);
}

TEST_F(PrintCentralListTest, TheOwnListIsKeptUnderTheSignatureOfTheSession)
{
    m_host.signature = "EVA";
    ChooseFileAt(Path("Utskriftslista.rpt"));
    m_boxes.QueueButton(1);  // "&Egen utskriftslista"
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        driver.Click(2738);
    });
    // Stops the test here if nothing was asked, since the next line reads the first request.
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_NE(std::string(m_requests[0].initialFolder).find("/EVA/"), std::string::npos)
        << m_requests[0].initialFolder.GetString();
}

TEST_F(PrintCentralListTest, SaveAndLoadThroughTheCentral)
{
    const std::string path = Path("Utskriftslista.rpt");
    ChooseFileAt(path);
    m_boxes.QueueButton(2);  // "&Gemensam utskriftslista"
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        Check(central, "Kontosammanställning");
        driver.Click(2738);
        // A successful save also shows the file's name in the dialog.
        EXPECT_EQ(std::string(driver.Text(8113)), "Utskriftslista.rpt");
    });
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(std::string(m_requests[0].title), "Spara utskriftslista");
    EXPECT_EQ(std::string(m_requests[0].fileName), "Utskriftslista.rpt");
    EXPECT_NE(std::string(m_requests[0].initialFolder).find("/Gemensam/"), std::string::npos);
    EXPECT_EQ(std::string(m_boxes.LastText()), "Utskriftslistan är sparad");
    EXPECT_EQ(system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0);

    // Loaded into a fresh opening; the first change afterwards clears the shown name.
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        EXPECT_EQ(central.m_partList.GetCheck(1), 0);
        central.List().m_nCopies = 1;
        // Typed before loading and still 2 afterwards: the number of copies does not come from the
        // file.
        driver.SetText(7003, "2");
        driver.Click(8111);
        EXPECT_EQ(std::string(driver.Text(8113)), "Utskriftslista.rpt");
        EXPECT_EQ(central.m_partList.GetCheck(central.FindRow("Huvudbok")), 1);
        EXPECT_EQ(central.m_partList.GetCheck(central.FindRow("Kontosammanställning")), 1);
        EXPECT_EQ(std::string(driver.Text(7003)), "2");
        CDialogDriver page(*central.GetTab(central.FindRow("Kontosammanställning")));
        page.Click(1731);
        EXPECT_EQ(std::string(driver.Text(8113)), "Ingen utskriftslista är vald");
    });
    // The save made the first request, so the last one belongs to the loading.
    EXPECT_EQ(std::string(m_requests.back().title), "Hämta utskriftslista");
}

TEST_F(PrintCentralListTest, ASaveThatCannotBeWrittenIsSaid)
{
    WriteText(Path("fil"), "x");
    const std::string path = Path("fil/Utskriftslista.rpt");
    ChooseFileAt(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        driver.Click(2738);
        // The failed save must not leave its file name showing as the chosen list.
        EXPECT_EQ(std::string(driver.Text(8113)), "Ingen utskriftslista är vald");
    });
    EXPECT_EQ(std::string(m_boxes.LastText()), "Kan ej skapa '" + path + "'.");
}
