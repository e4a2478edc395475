// Export and import of own documents of the annual report between closings: the refusals and
// hints of the export, what the file holds, the import's name question, its placement by the
// template's order, and the failures that leave the open report as it was. Headless, with
// scripted message boxes and a scripted file chooser.

#include "reporteditor/ArDocumentTransfer.h"

#include "../platform/os/TempHome.h"
#include "../report/ReportTestSupport.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "platform/gui/FileChooser.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArTreeItemList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order of the headings here is what the placement tests rest on. Kassaflödesanalys,
// Balansräkning and Eget kapital stand in this template but not in kReport, so an imported one of
// them has a template place to be put in. Moving a heading changes the expected lists of those
// tests.
const char* const kTemplate = R"(\FORMATVERSION "133" \MALLFIL
\RUB1 "Förvaltningsberättelse" "Förvaltningsberättelse" \DOCID "S0100"
\ALT "Standard"
\BRÖDTEXT
Mallens förvaltning.
\TEXTSLUT
\RUB2 "Verksamheten" "Verksamheten" \DOCID "S0110"
\RUB3 "Detaljer" "Detaljer" \DOCID "S0111"
\RUB1 "Resultaträkning" "Resultaträkning" \DOCID "S0200"
\RUB1 "Kassaflödesanalys" "Kassaflödesanalys" \DOCID "S0250"
\RUB1 "Balansräkning" "Balansräkning" \DOCID "S0300"
\RUB1 "Noter" "Noter" \DOCID "S1000"
\RUB2 "Redovisningsprinciper" "Redovisningsprinciper" \DOCID "S1100"
\RUB2 "Anläggningstillgångar" "Anläggningstillgångar" \NOTDEF "Anl" \DOCID "S1200"
\RUB2 "Eget kapital" "Eget kapital" \NOTDEF "EK" \DOCID "S1250"
\RUB2 "Skulder" "Skulder" \NOTDEF "Skulder" \DOCID "S1300"
\RUB1 "Underskrifter" "Underskrifter" \DOCID "S4000"
)";

// Five top-level headings and three notes, which the tests count and spell out in their expected
// strings. Redovisningsprinciper has no \NOTDEF and so serves as the note without a number. Egen
// sida is numbered although it stands at the top level, and neither it nor its sub-document is
// known to the template.
const char* const kReport = R"(\FORMATVERSION "133"
\DATAFIL "1" "Testbolaget"
\RUB1 "Förvaltningsberättelse" "Förvaltningsberättelse" \DOCID "S0100"
\ALT* "Standard"
\BRÖDTEXT
Vår förvaltning.
\TEXTSLUT
\RUB2 "Verksamheten" "Verksamheten" \DOCID "S0110"
\RUB3 "Detaljer" "Detaljer" \DOCID "S0111"
\RUB1 "Resultaträkning" "Resultaträkning" \DOCID "S0200"
\RUB1 "Noter" "Noter" \DOCID "S1000"
\RUB2 "Redovisningsprinciper" "Redovisningsprinciper" \DOCID "S1100"
\RUB2 "Anläggningstillgångar" "Anläggningstillgångar" \NOTDEF "Anl" \DOCID "S1200"
\ALT* "Standard"
\BRÖDTEXT
Not om anläggningar.
\TEXTSLUT
\RUB2 "Skulder" "Skulder" \NOTDEF "Skulder" \DOCID "S1300"
\RUB1 "Underskrifter" "Underskrifter" \DOCID "S4000"
\RUB1 "Egen sida" "Egen sida" \NOTDEF "Egen" \DOCID "E1"
\RUB2 "Egen del" "Egen del" \DOCID "E2"
)";

// Names another company than kReport does, so each imported file comes from a different closing
// than the open report.
const char* const kDataHeader = "\\FORMATVERSION \"133\"\n\\DATAFIL \"1\" \"Annat bolag\"\n";

// A data document holding one note with a text of its own.
std::string NoteFile(const char* name, const char* id)
{
    // The note is wrapped in a Noter heading, as an exported note is. NoteFile("Skulder", "S1300")
    // gives \RUB1 "Noter" with \RUB2 "Skulder" "Skulder" below it. The text "Importerad." occurs
    // nowhere in kReport, so finding it proves that a note came from the file.
    return std::string(kDataHeader) + "\\RUB1 \"Noter\" \"Noter\" \\DOCID \"S1000\"\n\\RUB2 \"" + name + "\" \"" +
           name + "\" \\NOTDEF \"X\" \\DOCID \"" + id + "\"\n\\ALT* \"Standard\"\n\\BRÖDTEXT\nImporterad.\n\\TEXTSLUT\n";
}

// One top-level heading without alternatives or text, for tests that look at placement and names
// alone.
std::string TopFile(const char* name, const char* id)
{
    return std::string(kDataHeader) + "\\RUB1 \"" + name + "\" \"" + name + "\" \\DOCID \"" + id + "\"\n";
}

// Keeps the raw row pointers it is handed, without owning them, so a test can compare them with
// what the list finds for a heading. Calls add up over the fixture's life; a test that counts
// selections clears the vector first.
class CRecordingView : public CArEditorView
{
public:
    void SelectDocumentRow(CArTreeItem* row) override { selected.push_back(row); }
    void ShowHeadingFields() override { ++headingFields; }
    std::vector<CArTreeItem*> selected;
    int headingFields = 0;
};

// The flag is read at each call, so a test can turn write access off and on between two imports.
class CWriteHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writable; }
    bool writable = true;
};

// Falls back to an empty string when the heading is null, has no chosen alternative, or starts
// with something other than a text. A missing text thus fails the comparison in the test instead
// of ending the program.
CString FirstText(const CReportRub* heading)
{
    const CReportAlt* chosen = heading ? heading->GetChosenAlternativeIfAny() : nullptr;
    const auto* text = chosen ? dynamic_cast<const CRepText*>(chosen->GetItem(0)) : nullptr;
    return text ? text->m_swedishText : CString();
}

// Joins the names in list order, as in "Noter|Underskrifter". An empty list gives an empty string,
// which is how a test expects a heading without sub-headings.
std::string Names(const std::vector<std::unique_ptr<CReportRub>>& list)
{
    std::string names;
    for (const auto& heading : list)
        names += (names.empty() ? "" : "|") + std::string(heading->GetName().GetString());
    return names;
}

// Holds an open report with its list, view and controller, and puts its own data host and file
// chooser in the global places. Both refer to this object, so they must be taken out again in
// TearDown, before the members are destroyed.
class ArDocumentTransferTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        GetBokfData().Reset();
        ResetReportContext();
        previousHost = SetDataHost(&host);
        app.base = Path("").c_str();
        MakeDir("mall");
        MakeDir("closing");
        MakeDir("closing/bin");
        GetBokfData().SetClosingFolder(Path("closing").c_str());
        SetClosing(FRAMEWORK_K3);
        // Must be on disk before Open() below, which loads it. Open() itself writes the report
        // file but not the template.
        WriteFile("mall/ardok.mal", Crlf(kTemplate));
        // The request is stored before it is answered, so a cancelled dialog is counted as well,
        // and the stored copy shows the request as it was asked, without the path filled in
        // afterwards. An empty `answer` plays the user cancelling.
        SetFileChooser([this](CFileChooserRequest& request) {
            requests.push_back(request);
            if (answer.empty())
                return false;
            request.path = answer.c_str();
            return true;
        });
        Open();
    }
    void TearDown() override
    {
        // The chooser captured `this`, and the host is a member; both are replaced while the
        // fixture is still alive, and the base class is torn down last, in reverse of SetUp.
        SetFileChooser(nullptr);
        SetDataHost(previousHost);
        GetBokfData().Reset();
        ResetReportContext();
        TempHomeTest::TearDown();
    }
    // Varies just the framework; the closing kind and period stay those of annual accounts. It
    // does not touch the open report, so a test can open under one framework and import under
    // another.
    static void SetClosing(int framework)
    {
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    }
    // Can be called again within a test to get back to the starting report: it rewrites the file,
    // drops the old document and loads both files afresh. Headings and references taken from the
    // old document must not be used afterwards. A failing assertion here leaves this helper, not
    // the calling test.
    void Open()
    {
        // Counted first because boxes from earlier rounds stay in the list; the check at the end
        // then concerns this load alone.
        const size_t shown = boxes.Shown().size();
        WriteFile("closing/bin/ArDok.bin", Crlf(kReport));
        open.m_dataDocument.reset();
        ASSERT_EQ(open.LoadTemplate(Path("mall/ardok.mal").c_str()), 1);
        ASSERT_EQ(open.LoadDataFile(Path("closing/bin/ArDok.bin").c_str()), 1);
        // Starts with a lowered flag, so that IsDataFileModified later tells of what the test did
        // and not of the loading.
        open.GetDataDocument()->ClearFileModified();
        ctrl.SetView(&view);
        ctrl.SetDocumentList(&list);
        ctrl.SetReportCtrl(&open);
        ctrl.ReloadDocumentList();
        // Loading has to be silent, since tests address message boxes by their position, such as
        // Shown()[0] for the export's question.
        ASSERT_EQ(boxes.Shown().size(), shown) << boxes.LastText().GetString();
    }
    // Looked up at each call, since Open() replaces the document.
    CReportDoc& Doc() { return *open.GetDataDocument(); }
    // Needs a heading called Noter in the report. The test that removes it must not call this, or
    // Snapshot(), afterwards.
    CReportRub& Notes() { return *Doc().FindByName("Noter"); }
    // The first heading of the report with the name, at any depth.
    CReportRub* Find(const char* name)
    {
        // Goes through the rows of the list, which holds all levels flat, and skips rows without a
        // heading. It sees what the last ReloadDocumentList brought in, so headings added by a
        // test need a reload first.
        for (int i = 0; i < list.GetCount(); ++i)
            if (CArTreeItem* row = list.GetRow(i); row && row->heading && row->heading->GetName() == CString(name))
                return row->heading;
        return nullptr;
    }
    void Select(const char* name)
    {
        CReportRub* heading = Find(name);
        ASSERT_NE(heading, nullptr) << name;
        ctrl.SelectItem(list.FindRow(heading), 1);
    }
    // A document file made the way the export makes it, under the closing's framework or the
    // one given.
    std::string MakeFile(const char* name, const std::string& dataText, int framework = -1)
    {
        // The framework is swapped for the time of the export so that the file is made under it,
        // then put back; -1 leaves it alone. The checks below are EXPECTs, which do not return
        // early, so the restoring line is reached even when one of them fails.
        const int saved = GetBokfData().m_Framework;
        if (framework >= 0)
            GetBokfData().m_Framework = framework;
        WriteFile(std::string(name) + ".bin", Crlf(dataText));
        // A controller of its own does the export, leaving the open report and its modified flag
        // out of it.
        CReportCtrl source;
        EXPECT_EQ(source.LoadDataFile(Path(std::string(name) + ".bin").c_str()), 1);
        EXPECT_EQ(source.ExportDocument(Path(name).c_str()), 1) << name << ": " << boxes.LastText().GetString();
        GetBokfData().m_Framework = saved;
        return Path(name);
    }
    // A data document without any heading, as the export would write it.
    std::string MakeFileWithoutHeading(const char* name)
    {
        CReportCtrl source;
        EXPECT_EQ(source.LoadTemplateAndCreateData(), 1);
        EXPECT_EQ(source.ExportDocument(Path(name).c_str()), 1);
        return Path(name);
    }
    // The file read back under the closing's framework.
    std::unique_ptr<CReportCtrl> ReadBack(const std::string& path)
    {
        // The returned controller owns the document that was read, so the caller has to keep it
        // for as long as it refers to that document.
        auto reader = std::make_unique<CReportCtrl>();
        int isK2 = 0, isK3 = 0;
        EXPECT_EQ(reader->ImportDocumentFile(path.c_str(), isK2, isK3, false), 1);
        return reader;
    }
    // Top-level headings, then the notes, in one string, so a heading that landed on the wrong
    // level shows up as well as one in the wrong order.
    std::string Snapshot() { return Names(Doc().m_headings) + " / " + Names(Notes().m_subHeadings); }

    CScriptedMessageBoxes boxes;
    CReportFolderApp app;
    CWriteHost host;
    CDataHost* previousHost = nullptr;
    CReportCtrl open;
    CArTreeItemList list;
    CRecordingView view;
    // Declared after the report, list and view it points to, and therefore destroyed before them.
    CArCtrl ctrl;
    std::vector<CFileChooserRequest> requests;
    std::string answer;
};

// ---- Export -----------------------------------------------------------------------------------

TEST_F(ArDocumentTransferTest, ExportRefusesWithTheHintOfTheDocumentsKind)
{
    struct Case
    {
        const char* heading;
        const char* text;
    };
    // Redovisningsprinciper and Verksamheten are both second-level headings but get different
    // hints: the first stands under Noter and lacks a number, the second is an ordinary
    // sub-document. Detaljer shows that the third level gets the same hint as the second.
    const Case cases[] = {
        {"Resultaträkning", "Du kan inte exportera balans- eller resultaträkning från årsredovisningsträdet.\r\n "
                            "Det görs under Arkiv-Export- Balans-/ Resultaträkningsmall till fil."},
        {"Noter", "Man kan inte exportera flera noter i samma fil."},
        {"Redovisningsprinciper", "Du kan endast exportera en not som är numrerad. Markera noten, välj knappen "
                                  "Ändra och sedan Koppla not."},
        {"Verksamheten", "Underdokument går endast att exportera tillsammans med sitt huvuddokument. Markera "
                         "huvuddokumentet och välj Exportera dokument igen."},
        {"Detaljer", "Underdokument går endast att exportera tillsammans med sitt huvuddokument. Markera "
                     "huvuddokumentet och välj Exportera dokument igen."},
    };
    // A path is ready although no dialog is expected. An export that slipped past its refusal
    // would then go on to the chooser and be caught by the check that no request was made.
    answer = Path("ut.usd");
    for (const Case& c : cases) {
        Select(c.heading);
        const size_t before = boxes.Shown().size();
        EXPECT_EQ(ExportArDocument(ctrl, nullptr), 0) << c.heading;
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.heading;
        EXPECT_EQ(boxes.LastText(), CString(c.text)) << c.heading;
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(open.IsDataFileModified());
}

TEST_F(ArDocumentTransferTest, NumberedNoteIsWrittenInsideItsNotesDocumentAlone)
{
    Select("Anläggningstillgångar");
    answer = Path("not.usd");
    ASSERT_EQ(ExportArDocument(ctrl, nullptr), 1);

    // No button was queued, and the unscripted answer lets the export go on. The two boxes are the
    // question before the file dialog and the message at the end.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const MessageBoxRequest& question = boxes.Shown()[0];
    EXPECT_EQ(question.text, CString("Export av dokument från årsredovisningen. Filen kan läsas in i ett annat "
                                     "bokslut.\r\n\r\nI nästa dialogruta namnger du filen och anger var du vill "
                                     "spara den."));
    ASSERT_EQ(question.labels.size(), 2u);
    EXPECT_EQ(question.labels[0], CString("Fortsätt..."));
    EXPECT_EQ(question.escapeAnswer, 2);
    EXPECT_EQ(boxes.LastText(), CString("Export av dokument klar."));

    ASSERT_EQ(requests.size(), 1u);
    const CFileChooserRequest& request = requests[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.title, CString("Export av dokument från årsredovisningen"));
    EXPECT_EQ(request.fileName, CString("Anläggningstillgångar.usd"));
    // The folder begins with the test's temporary path, so just its last 17 characters, the length
    // of "Gemensamma filer/", are compared.
    EXPECT_EQ(request.initialFolder.Right(17), CString("Gemensamma filer/"));
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].first, CString("Eget årsredovisningsdokument (*.USD)"));
    EXPECT_EQ(request.filters[0].second, CString("*.USD"));

    // The export leaves the open report as it was.
    EXPECT_FALSE(open.IsDataFileModified());
    EXPECT_EQ(Names(Notes().m_subHeadings), "Redovisningsprinciper|Anläggningstillgångar|Skulder");

    // Reading the file back shows what it holds: Noter as a wrapper, with the selected note in it
    // and the two sibling notes left out.
    auto reader = ReadBack(answer);
    const CReportDoc& file = *reader->GetDataDocument();
    ASSERT_EQ(file.GetHeadingCount(), 1);
    EXPECT_EQ(file.GetHeading(0)->GetDocumentId(), CString("S1000"));
    EXPECT_EQ(Names(file.GetHeading(0)->m_subHeadings), "Anläggningstillgångar");
    EXPECT_EQ(FirstText(file.GetHeading(0)->GetSubHeading(0)), CString("Not om anläggningar."));
}

TEST_F(ArDocumentTransferTest, TopLevelDocumentTravelsWithEverythingBelowIt)
{
    // A numbered top-level document, too, takes its sub-documents along.
    struct Case
    {
        int framework;
        const char* heading;
        const char* fileName;
        const char* subHeadings;
        const char* subSubHeadings;
    };
    // Under K2 the suggested file name gets the prefix "K2 ", under K3 none. Egen sida has a
    // number but stands at the top level, so it is written as itself and not inside Noter.
    const Case cases[] = {
        {FRAMEWORK_K3, "Förvaltningsberättelse", "Förvaltningsberättelse.usd", "Verksamheten", "Detaljer"},
        {FRAMEWORK_K2, "Egen sida", "K2 Egen sida.usd", "Egen del", ""},
    };
    for (const Case& c : cases) {
        SetClosing(c.framework);
        Select(c.heading);
        // Emptied per case so that requests[0] belongs to the case at hand.
        requests.clear();
        answer = Path(std::string(c.heading) + ".usd");
        ASSERT_EQ(ExportArDocument(ctrl, nullptr), 1) << c.heading;
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fileName, CString(c.fileName));
        auto reader = ReadBack(answer);
        const CReportDoc& file = *reader->GetDataDocument();
        ASSERT_EQ(file.GetHeadingCount(), 1) << c.heading;
        EXPECT_EQ(file.GetHeading(0)->GetName(), CString(c.heading));
        EXPECT_EQ(Names(file.GetHeading(0)->m_subHeadings), c.subHeadings);
        EXPECT_EQ(Names(file.GetHeading(0)->GetSubHeading(0)->m_subHeadings), c.subSubHeadings);
    }
    EXPECT_FALSE(open.IsDataFileModified());
}

TEST_F(ArDocumentTransferTest, ExportStopsAtAvbrytAndAtTheCancelledDialog)
{
    Select("Förvaltningsberättelse");
    // Button 2 is Avbryt. The path below is set on purpose: the file dialog must stay away even
    // though it would have been answered.
    boxes.QueueButton(2);
    answer = Path("a.usd");
    EXPECT_EQ(ExportArDocument(ctrl, nullptr), 0);
    EXPECT_TRUE(requests.empty());
    // The second round passes the question and is stopped by the empty answer, so exactly one
    // request is recorded.
    answer.clear();
    EXPECT_EQ(ExportArDocument(ctrl, nullptr), 0);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_NE(boxes.LastText(), CString("Export av dokument klar."));
    EXPECT_TRUE(ReadFile("a.usd").empty());
}

// ---- Import -----------------------------------------------------------------------------------

TEST_F(ArDocumentTransferTest, ImportAsksForAClashingNameAndACopyTakesTheFirstFreeName)
{
    // A name is taken at the top level and among the notes the copy joins.
    struct Case
    {
        const char* takenAtTop;
        const char* takenAmongNotes;
        const char* copyName;
        const char* notesAfter;
    };
    // The copy goes right behind the original, at index 3. In the last case the existing "Skulder
    // Kopia" was appended after Skulder, so "Skulder Kopia 2" ends up between the two.
    const Case cases[] = {
        {nullptr, nullptr, "Skulder Kopia", "Redovisningsprinciper|Anläggningstillgångar|Skulder|Skulder Kopia"},
        {"Skulder Kopia", nullptr, "Skulder Kopia 2",
         "Redovisningsprinciper|Anläggningstillgångar|Skulder|Skulder Kopia 2"},
        {nullptr, "Skulder Kopia", "Skulder Kopia 2",
         "Redovisningsprinciper|Anläggningstillgångar|Skulder|Skulder Kopia 2|Skulder Kopia"},
    };
    const std::string file = MakeFile("skulder.usd", NoteFile("Skulder", "S1300"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyName);
        ResetReportContext();
        Open();
        if (c.takenAtTop)
            Doc().AppendHeading(std::make_unique<CReportRub>(c.takenAtTop));
        if (c.takenAmongNotes)
            Notes().AddSubHeading(std::make_unique<CReportRub>(c.takenAmongNotes));
        // The headings were added behind the controller's back; the list has to be rebuilt to
        // include them.
        ctrl.ReloadDocumentList();
        view.selected.clear();
        answer = file;
        const size_t before = boxes.Shown().size();
        // Button 2 is "Nej, skapa kopia"; 1 replaces the original and 3 cancels.
        boxes.QueueButton(2);
        CReportRub* copy = ImportArDocument(ctrl, nullptr);
        ASSERT_NE(copy, nullptr);

        ASSERT_GT(boxes.Shown().size(), before);
        const MessageBoxRequest& question = boxes.Shown()[before];
        EXPECT_EQ(question.text, CString("'Skulder' finns redan.\r\nVill du ersätta originaldokumentet?"));
        ASSERT_EQ(question.labels.size(), 3u);
        EXPECT_EQ(question.labels[1], CString("&Nej, skapa kopia"));
        EXPECT_EQ(question.defaultButton, 1);
        EXPECT_EQ(question.escapeAnswer, 3);
        EXPECT_EQ(boxes.LastText(), CString("Import av dokument är klar."));

        EXPECT_EQ(copy->GetName(), CString(c.copyName));
        EXPECT_EQ(Notes().IndexOfSubHeading(copy), 3);
        EXPECT_EQ(Names(Notes().m_subHeadings), c.notesAfter);
        EXPECT_EQ(FirstText(copy), CString("Importerad."));
        EXPECT_TRUE(open.IsDataFileModified());
        EXPECT_EQ(ctrl.GetCurrentHeading(), copy);
        ASSERT_EQ(view.selected.size(), 1u);
        EXPECT_EQ(view.selected[0], list.FindRow(copy));
        EXPECT_GT(view.headingFields, 0);
        // The copy was numbered with the report's notes.
        EXPECT_GT(copy->m_noteNumber, 0u);
    }
    ASSERT_EQ(requests.back().open, true);
    EXPECT_EQ(requests.back().title, CString("Import av dokument i årsredovisningen"));
    EXPECT_TRUE(requests.back().fileName.IsEmpty());
}

TEST_F(ArDocumentTransferTest, JaReplacesTheDocumentInPlaceAndAvbrytImportsNothing)
{
    // The lower-case name must still clash with Skulder. Without a clash there would be no
    // question to cancel, and the import would return a heading.
    answer = MakeFile("skulder.usd", NoteFile("skulder", "S1300"));
    boxes.QueueButton(3);
    EXPECT_EQ(ImportArDocument(ctrl, nullptr), nullptr);
    EXPECT_EQ(Names(Notes().m_subHeadings), "Redovisningsprinciper|Anläggningstillgångar|Skulder");
    EXPECT_FALSE(open.IsDataFileModified());

    // The other way round: the existing note first, the name compared without regard to case.
    ResetReportContext();
    Open();
    answer = MakeFile("principer.usd", NoteFile("REDOVISNINGSPRINCIPER", "S1100"));
    boxes.QueueButton(1);
    CReportRub* copy = ImportArDocument(ctrl, nullptr);
    ASSERT_NE(copy, nullptr);
    // The replacement keeps the old position, but the name is taken over as the file spells it.
    EXPECT_EQ(Names(Notes().m_subHeadings), "REDOVISNINGSPRINCIPER|Anläggningstillgångar|Skulder");
    EXPECT_EQ(Notes().GetSubHeading(0), copy);
    EXPECT_EQ(FirstText(copy), CString("Importerad."));
    EXPECT_TRUE(open.IsDataFileModified());
}

TEST_F(ArDocumentTransferTest, NewDocumentGoesWhereTheTemplateHasItAndAnOwnOneLast)
{
    struct Case
    {
        const char* file;
        std::string text;
        const char* expected;
    };
    // Eget kapital is put before Skulder, its successor in the template. Egen bilaga has no
    // template place and goes last, even behind the report's own Egen sida.
    const Case cases[] = {
        // Balansräkning, which follows in the template, is missing: the next one found is Noter.
        {"kassaflode.usd", TopFile("Kassaflödesanalys", "S0250"),
         "Förvaltningsberättelse|Resultaträkning|Kassaflödesanalys|Noter|Underskrifter|Egen sida / "
         "Redovisningsprinciper|Anläggningstillgångar|Skulder"},
        {"eget.usd", NoteFile("Eget kapital", "S1250"),
         "Förvaltningsberättelse|Resultaträkning|Noter|Underskrifter|Egen sida / "
         "Redovisningsprinciper|Anläggningstillgångar|Eget kapital|Skulder"},
        {"egen.usd", TopFile("Egen bilaga", "E7"),
         "Förvaltningsberättelse|Resultaträkning|Noter|Underskrifter|Egen sida|Egen bilaga / "
         "Redovisningsprinciper|Anläggningstillgångar|Skulder"},
    };
    for (const Case& c : cases) {
        ResetReportContext();
        Open();
        answer = MakeFile(c.file, c.text);
        ASSERT_NE(ImportArDocument(ctrl, nullptr), nullptr) << c.file;
        EXPECT_EQ(Snapshot(), c.expected);
        EXPECT_EQ(boxes.LastText(), CString("Import av dokument är klar."));
    }
    // With the English translation on, the user is sent to check the new texts.
    GetBokfData().SetEnglishSwitch(1);
    ResetReportContext();
    Open();
    answer = MakeFile("bilaga.usd", TopFile("Bilaga", "E8"));
    ASSERT_NE(ImportArDocument(ctrl, nullptr), nullptr);
    // Guards the index below, which would wrap around with fewer than two boxes. The hint is the
    // last box but one.
    ASSERT_GE(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[boxes.Shown().size() - 2].text,
              CString("Gå till bokslutskontrollen för att kontrollera om det nya dokumentet har engelska "
                      "översättningar till alla svenska texter."));
}

TEST_F(ArDocumentTransferTest, FailedImportLeavesTheReportAsItWas)
{
    const char* const failed = "Importen misslyckades.";
    const char* const notK2 = "Dokumentet du försöker importera är inte anpassat för ett K2-bokslut.\n\nImporten avbryts.";
    WriteFile("tom.usd", "");
    WriteFile("mall.usd", Crlf(kTemplate));
    struct Case
    {
        const char* name;
        std::string path;
        int framework;
        bool withoutNotes;
        const char* text;
    };
    // The files are all made here, before the loop, while the closing is K3. dokument.txt is never
    // written: its extension alone gets it refused. The K2 and K3 files differ in nothing but the
    // framework they were exported under, and the two mismatches give different messages.
    const Case cases[] = {
        {"annan filtyp", Path("dokument.txt"), FRAMEWORK_K3, false, "Felaktig filtyp. Importen avbryts."},
        {"tom fil", Path("tom.usd"), FRAMEWORK_K3, false, failed},
        {"mall", Path("mall.usd"), FRAMEWORK_K3, false, failed},
        {"K2-fil i K3", MakeFile("k2.usd", TopFile("Bilaga", "E9"), FRAMEWORK_K2), FRAMEWORK_K3, false, failed},
        {"K3-fil i K2", MakeFile("k3.usd", TopFile("Bilaga", "E9"), FRAMEWORK_K3), FRAMEWORK_K2, false, notK2},
        {"ingen rubrik", MakeFileWithoutHeading("tomdok.usd"), FRAMEWORK_K3, false, failed},
        {"noter utan not",
         MakeFile("noter.usd", std::string(kDataHeader) + "\\RUB1 \"Noter\" \"Noter\" \\DOCID \"S1000\"\n"),
         FRAMEWORK_K3, false, failed},
        {"not utan noter", MakeFile("not.usd", NoteFile("Skulder", "S1300")), FRAMEWORK_K3, true,
         "Import av dokument misslyckades. Det fanns inget dokument 'Noter'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each report is opened under K3, whatever the case before left behind; the framework of
        // the case is set after that and applies to the import.
        SetClosing(FRAMEWORK_K3);
        ResetReportContext();
        Open();
        if (c.withoutNotes) {
            Doc().RemoveHeading(&Notes());
            // Lowered again after the removal of Noter, so the flag checked at the end speaks of
            // the import alone.
            open.GetDataDocument()->ClearFileModified();
            ctrl.ReloadDocumentList();
        }
        SetClosing(c.framework);
        const std::string before = Names(Doc().m_headings);
        // Underskrifter is present in every case, also without Noter, and a failed import must
        // leave it selected.
        Select("Underskrifter");
        CReportRub* current = ctrl.GetCurrentHeading();
        answer = c.path;
        EXPECT_EQ(ImportArDocument(ctrl, nullptr), nullptr);
        EXPECT_EQ(boxes.LastText(), CString(c.text));
        EXPECT_EQ(Names(Doc().m_headings), before);
        EXPECT_FALSE(open.IsDataFileModified());
        EXPECT_EQ(ctrl.GetCurrentHeading(), current);
    }
}

TEST_F(ArDocumentTransferTest, ImportNeedsAWritableClosingAndAnUnlockedReport)
{
    answer = MakeFile("bilaga.usd", TopFile("Bilaga", "E9"));
    host.writable = false;
    EXPECT_EQ(ImportArDocument(ctrl, nullptr), nullptr);
    host.writable = true;
    GetBokfData().m_ReportLocked.SetValue(1);
    boxes.QueueButton(2);
    EXPECT_EQ(ImportArDocument(ctrl, nullptr), nullptr);
    // Covers both attempts: missing write access and a declined unlocking stop the import before
    // the file dialog opens.
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Doc().GetHeadingCount(), 5);
    // Unlocked on the question, the import goes on.
    boxes.QueueButton(1);
    // The report was still locked here, as the declined question changed nothing. Bilaga clashes
    // with no name, so the one queued button is enough and the count goes from 5 to 6.
    EXPECT_NE(ImportArDocument(ctrl, nullptr), nullptr);
    EXPECT_EQ(Doc().GetHeadingCount(), 6);
}

} // namespace
