// The program's report files as installed into the template folder: the template reads under
// every framework, its document ids are where the program looks for them, every offered
// document has a wording, the translation file covers it and the id table lists it. And the
// report parts of opening, resetting and rolling a closing.

#include "ReportTestSupport.h"

#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "platform/os/FileSystem.h"
#include "report/RepConvert.h"
#include "report/ReportClosing.h"
#include "report/StandardDocuments.h"
#include "report/ReportCtrl.h"
#include "report/RepTranslate.h"
#include "values/StrUtil.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be read is noted as a failure, but the test runs on with what is in bytes,
// since a gtest ASSERT cannot be used in a function that returns a value.
std::string ShippedFile(const char* name)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile((std::string(ARDENO_MALL) + "/" + name).c_str(), bytes, 1 << 24)) << name;
    return bytes;
}

struct Framework
{
    const char* name;
    int framework;
    int closingKind;
};

// K2 stands here twice because the closing kind matters too: SetClosing gives the annual entry a
// period type and leaves the interim entry without one.
const Framework kFrameworks[] = {
    {"K1", 1, CLOSINGKIND_ANNUAL_ACCOUNTS}, // framework 1 has no name of its own
    {"K2 årsbokslut", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS},
    {"K3", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS},
    {"K2 delårsrapport", FRAMEWORK_K2, CLOSINGKIND_INTERIM},
};

// The statement rows the template's notes name, with made-up ids.
class CNoteRows : public CReportRowSource
{
public:
    bool FindRowByName(const char* key, int& rowId) override
    {
        static const char* const keys[] = {"@Redovisningsprinciper", "@Personalkostnader", "@KassaBank",
                                           "@StalldaSakerheter"};
        // The bound has to follow the length of keys. The comparison ignores case.
        for (int i = 0; i < 4; ++i)
            if (CompareNoCaseSv(key, keys[i]) == 0) {
                // The id is 100 plus the place in the list, so "@KassaBank" gets 102. For an
                // unknown key rowId is left untouched.
                rowId = 100 + i;
                return true;
            }
        return false;
    }
};

class ShippedFilesTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Has to come after the base SetUp, which resets the context. The context holds only a
        // pointer; rows is a member of the fixture, so it lives until after TearDown has reset the
        // context again.
        GetReportContext().rowSource = &rows;
    }
    CNoteRows rows;
    std::unique_ptr<CReportDoc> Template()
    {
        // The template is read under the closing set at this moment, so SetClosing goes first. The
        // box check covers the whole test so far, not just this parse.
        int result = 0;
        auto doc = Build(ShippedFile("ardok.mal"), &result);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(BoxTexts().empty());
        return doc;
    }
    // Depth first, with a heading ahead of its subheadings, so the list has the order of the
    // document.
    static void Collect(CReportRub& heading, std::vector<CReportRub*>& all)
    {
        all.push_back(&heading);
        for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
            Collect(*heading.GetSubHeading(i), all);
    }
    // The pointers belong to the document and are valid only as long as it lives unchanged.
    static std::vector<CReportRub*> All(CReportDoc& doc)
    {
        std::vector<CReportRub*> all;
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            Collect(*doc.GetHeading(i), all);
        return all;
    }
    // Searches all levels and gives null when no heading has the id. This lets a test ask for the
    // absence of a document too.
    static CReportRub* ById(CReportDoc& doc, const char* id)
    {
        for (CReportRub* h : All(doc))
            if (h->GetDocumentId() == id)
                return h;
        return nullptr;
    }
    static void CheckOffered(CRepDiffRub& row, const char* framework)
    {
        // A row that is not offered ends the descent, so its subrows are not checked either.
        if (!OffersStandardDocument(row))
            return;
        CReportRub& heading = *row.m_templateHeading;
        const int index = heading.FindDefaultAlternative();
        EXPECT_GE(index, 0) << framework << ": " << heading.GetName().GetString();
        // The choice is made on a copy, which leaves the template's own heading as it was read for
        // the checks that follow.
        CReportRub copy(heading, false, nullptr);
        EXPECT_EQ(copy.SelectAlternative(index), 1) << framework << ": " << heading.GetName().GetString();
        for (auto& sub : row.m_subRows)
            CheckOffered(*sub, framework);
    }
};

TEST_F(ShippedFilesTest, TemplateReadsUnderEveryFrameworkWithItsDocumentIds)
{
    for (const Framework& f : kFrameworks) {
        SCOPED_TRACE(f.name);
        SetClosing(f.framework, f.closingKind);
        auto doc = Template();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->m_data, 0);
        // Filled anew for each framework: an id must be unique within one reading of the template,
        // across all heading levels, but the same id returns under the next framework.
        std::set<std::string> ids;
        for (CReportRub* h : All(*doc)) {
            const std::string id = h->GetDocumentId().GetString();
            // Has to stop the test, not just note a failure, because the next line reads the first
            // character.
            ASSERT_EQ(id.size(), 5u) << h->GetName().GetString();
            EXPECT_EQ(id[0], 'S');
            // insert gives false as its second value when the id is already in the set, which is
            // how a duplicate is found.
            EXPECT_TRUE(ids.insert(id).second) << id;
        }
        struct Expected
        {
            const char* id;
            const char* name;
        };
        for (const Expected& e : {Expected{"S1900", "Innehållsförteckning"}, Expected{"S0260", "Förslag till vinstdisposition"},
                                  Expected{"S1000", "Noter"}, Expected{"S4308", "Underskrifter"},
                                  Expected{"S4307", "Revisorspåteckning"}}) {
            CReportRub* h = ById(*doc, e.id);
            ASSERT_TRUE(h) << e.id;
            EXPECT_EQ(h->GetName(), CString(e.name));
            EXPECT_EQ(h->GetLevel(), 1);
        }
        // S1900 was asserted in the loop above, so the pointer is not null here. Find gives a
        // negative value when the word is missing and 0 when the name starts with it.
        EXPECT_GE(ById(*doc, "S1900")->GetAlternativeName(0).Find("automatisk"), 0);
        // The K2 annual closing's own appropriation document exists under K2 only.
        EXPECT_EQ(ById(*doc, "S1998") != nullptr, f.framework == FRAMEWORK_K2);
        CReportRub* notes = ById(*doc, "S1000");
        int numbered = 0;
        // Adds up the flags of the direct subheadings only; deeper levels do not count.
        for (int i = 0; i < notes->GetSubHeadingCount(); ++i)
            numbered += notes->GetSubHeading(i)->m_numberedNote;
        EXPECT_GE(numbered, 4);
        // The key is one of the four that CNoteRows knows.
        EXPECT_TRUE(notes->FindSubHeadingByName("Ställda säkerheter och ansvarsförbindelser")
                        ->GetNoteDefinition()
                        .HasRowKey("@StalldaSakerheter"));
    }
}

TEST_F(ShippedFilesTest, EveryOfferedDocumentHasAWordingAndAnEnglishText)
{
    // Read once, because the translation bytes do not depend on the framework. The template does,
    // and is read again in each round.
    const std::string texts = ShippedFile("ardoctexts.mal");
    for (const Framework& f : kFrameworks) {
        SCOPED_TRACE(f.name);
        SetClosing(f.framework, f.closingKind);
        auto doc = Template();
        ASSERT_TRUE(doc);
        CRepDiffDoc diff;
        // With null as the second document the rows describe the template alone. They point to its
        // headings, so doc has to outlive diff.
        diff.Compare(doc.get(), nullptr);
        int offered = 0;
        for (auto& row : diff.m_rows) {
            // Counts top rows only, while CheckOffered on the next line also goes down into the
            // subrows.
            offered += OffersStandardDocument(*row) ? 1 : 0;
            CheckOffered(*row, f.name);
        }
        EXPECT_GE(offered, 10);
        std::vector<CString> untranslated;
        // Writes the English texts into doc, so it runs after the checks on the template as read.
        // Texts without a translation are collected instead of stopping at the first, and each
        // becomes a failure of its own.
        ApplyTranslationBytes(*doc, true, texts, &untranslated);
        for (const CString& t : untranslated)
            ADD_FAILURE() << "untranslated: " << t.GetString();
        EXPECT_EQ(doc->FindByName("Förvaltningsberättelse")->GetEnglishText(), CString("Directors' report"));
    }
}

TEST_F(ShippedFilesTest, DocumentIdTableListsEveryStandardDocument)
{
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    auto doc = Template();
    ASSERT_TRUE(doc);
    CRepVisitorConvertDocId table((std::string(ARDENO_MALL) + "/ARKONVID.MAL").c_str());
    // Equal size here and a match for every top heading below leave no room for further entries,
    // as long as the heading names differ.
    EXPECT_EQ(table.m_table.size(), static_cast<size_t>(doc->GetHeadingCount()));
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        EXPECT_EQ(table.m_table[doc->GetHeading(i)->GetName()], doc->GetHeading(i)->GetDocumentId());
}

// ---- the report's part of the open, the reset and the new closing ------------------------------

class ReportClosingTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The process id keeps test processes that run at the same time apart. A folder left
        // behind by an ended process with the same id is removed first.
        root = fs::path(::testing::TempDir()) / ("reportclosing-" + std::to_string(getpid()));
        fs::remove_all(root);
        // The bin folder is made here because the report file is written into it.
        fs::create_directories(root / "closing" / "bin");
        // Without the recursive option fs::copy takes the files directly in the folder but not
        // those of its subfolders. The copy has to be named "mall", the name looked for under the
        // base folder.
        fs::copy(ARDENO_MALL, root / "mall");
        app.base = root.string().c_str();
        GetBokfData().SetClosingFolder((root / "closing").string().c_str());
        // An aktiebolag's annual report.
        SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT);
        GetBokfData().m_CompanyName = "Testab";
    }
    void TearDown() override
    {
        // The folder goes first, while root is still at hand; the base class then clears the
        // global state that names it.
        fs::remove_all(root);
        ReportTest::TearDown();
    }
    fs::path root;
    CReportFolderApp app;
};

TEST_F(ReportClosingTest, NewClosingGetsTheDefaultDocumentsAndOpensWithThem)
{
    const CString path = GetReportDataPath();
    ASSERT_EQ(CreateReportWithDefaultDocuments(path), 1);
    // Shows two things at once: the report is on disk after the call, and GetReportDataPath leads
    // into the closing's bin folder.
    ASSERT_TRUE(fs::exists(root / "closing" / "bin" / "ArDok.bin"));

    // The reset stands between creating and loading, so the document checked below comes through
    // the load.
    ReportOnModelReset();
    // Starts as true, so the false expected below must have been set by the call.
    bool failed = true;
    CRepElement* view = ReportLoadDocuments(failed);
    EXPECT_FALSE(failed);
    ASSERT_TRUE(view);
    CReportCtrl* ctrl = GetReportCtrl();
    ASSERT_TRUE(ctrl && ctrl->GetDataDocument());
    CReportDoc& doc = *ctrl->GetDataDocument();
    // The view has one child for each top heading of the document.
    EXPECT_EQ(view->GetChildCount(), doc.GetHeadingCount());
    EXPECT_TRUE(doc.FindByName("Förvaltningsberättelse"));
    EXPECT_TRUE(doc.FindByName("Noter"));
    EXPECT_FALSE(doc.FindByName("Resultatdisposition"));
    CReportRub* notes = doc.FindByName("Noter");
    // Note numbers are already given after the load; 0 would mean that the first note has none.
    EXPECT_GT(notes->GetSubHeading(0)->m_noteNumber, 0u);
    ReportFillFieldValues();
    EXPECT_FALSE(ctrl->IsDataFileModified() && BoxTexts().size() > 0);
    EXPECT_TRUE(BoxTexts().empty());
}

// The shipped template's default documents, as a new report of each kind holds them.
TEST_F(ReportClosingTest, NewReportHoldsTheTemplatesDefaultDocumentsOfItsKind)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* name;
        int framework;
        int closingKind;
        // These names are asked for in addition to the common ones below.
        Names present;
        Names absent;
        // Rows that leave out the last value get 1. In the table 1 goes with an aktiebolag, 3 with
        // a handelsbolag and 4 with an enskild firma.
        int companyForm = 1;
    };
    // The company form, set for the test's length whatever ends it.
    struct CFormHost : CDataHost
    {
        // SetDataHost installs this object and returns the one it replaces, which the destructor
        // puts back. That also happens when a failed ASSERT leaves the test early.
        CFormHost() : previous(SetDataHost(this)) {}
        ~CFormHost() override { SetDataHost(previous); }
        int GetCompanyFormCode() const override { return form; }
        CDataHost* previous;
        // Read at each call of GetCompanyFormCode, so the loop below changes the form by
        // assignment, without installing the host again.
        int form = 1;
    } host;
    const Names common = {"Försättsblad", "Innehållsförteckning", "Resultaträkning", "Balansräkning", "Noter",
                          "Underskrifter"};
    // An annual-accounts statement has no directors' report: its changes in equity stand on
    // their own after the balance sheet.
    const Case cases[] = {
        {"K3 årsredovisning", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT,
         {"Förvaltningsberättelse", "Förslag till vinstdisposition", "Fastställelseintyg"},
         {"Resultatdisposition", "Revisorspåteckning", "Eget kapital årsbokslut"}},
        {"K3 årsbokslut, enskild firma", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS, {"Eget kapital årsbokslut"},
         {"Förvaltningsberättelse", "Förslag till vinstdisposition", "Fastställelseintyg", "Resultatdisposition",
          "Revisorspåteckning"},
         4},
        {"K3 årsbokslut, handelsbolag", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS, {"Eget kapital årsbokslut"},
         {"Förvaltningsberättelse", "Förslag till vinstdisposition", "Fastställelseintyg"},
         3},
        {"K3 årsbokslut, aktiebolag", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS, {"Förvaltningsberättelse"},
         {"Eget kapital årsbokslut", "Förslag till vinstdisposition", "Fastställelseintyg", "Resultatdisposition"}},
        {"K2 årsbokslut", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS,
         {"Förvaltningsberättelse", "Resultatdisposition", "Fastställelseintyg"},
         {"Förslag till vinstdisposition", "Revisorspåteckning"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Company form, framework and closing kind must all be set before the report is created,
        // because they decide which documents it gets.
        host.form = c.companyForm;
        SetClosing(c.framework, c.closingKind);
        ASSERT_EQ(CreateReportWithDefaultDocuments(GetReportDataPath()), 1);
        // A control of its own reads the file back, so the checks see what was written and not
        // what was in memory. Every round writes to the same path.
        CReportCtrl read;
        ASSERT_EQ(read.LoadDataFile(GetReportDataPath()), 1);
        CReportDoc& doc = *read.GetDataDocument();
        Names present = common;
        present.insert(present.end(), c.present.begin(), c.present.end());
        for (const std::string& name : present)
            EXPECT_TRUE(doc.FindByName(name.c_str())) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(doc.FindByName(name.c_str())) << name;
        // The board report comes with its parts in the template's order; of the notes the
        // principles, the employees and, with cash balances, the cash; the rest is the user's
        // choice.
        // The cover says what the report is.
        CReportAlt* cover = doc.FindByName("Försättsblad")->GetChosenAlternative();
        ASSERT_TRUE(cover);
        // Annual accounts outside K2 take the first name. Of the rest, K2 takes the second, so the
        // K2 row gets "Försättsblad K2" although it is an annual-accounts closing, and the K3
        // annual report gets the plain name.
        EXPECT_EQ(cover->GetName(), CString(c.closingKind == CLOSINGKIND_ANNUAL_ACCOUNTS && c.framework != FRAMEWORK_K2
                                                ? "Försättsblad årsbokslut"
                                            : c.framework == FRAMEWORK_K2 ? "Försättsblad K2"
                                                                          : "Försättsblad"));
        // Null for the enskild firma and the handelsbolag, whose absent lists name this document,
        // so the inner checks are left out there.
        if (CReportRub* story = doc.FindByName("Förvaltningsberättelse")) {
            ASSERT_EQ(story->GetSubHeadingCount(), 4);
            EXPECT_EQ(story->GetSubHeading(0)->GetName(), CString("Verksamheten"));
            EXPECT_EQ(story->GetSubHeading(3)->GetName(), CString("Förändringar i eget kapital"));
        }
        // K2 asks for no note on cash and bank.
        CReportRub& notes = *doc.FindByName("Noter");
        const bool k2 = c.framework == FRAMEWORK_K2;
        // Has to stop the test on a wrong count, because the lines below fetch subheadings by
        // index, up to 2 outside K2.
        ASSERT_EQ(notes.GetSubHeadingCount(), k2 ? 2 : 3);
        EXPECT_EQ(notes.GetSubHeading(0)->GetName(), CString("Redovisningsprinciper"));
        EXPECT_EQ(notes.GetSubHeading(1)->GetName(), CString("Medelantalet anställda"));
        if (!k2)
            EXPECT_EQ(notes.GetSubHeading(2)->GetName(), CString("Kassa och bank"));
        EXPECT_EQ(notes.FindSubHeadingByName("Kassa och bank") != nullptr, !k2);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// A report that cannot be read leaves the open going on; answered "Ja", the closing gets a new
// report of the template's default documents and the damaged file stays beside it.
TEST_F(ReportClosingTest, AnUnreadableReportIsSetAsideAndANewOneMade)
{
    // The text breaks off inside its second line, where \RUB1 has no name yet. That is the line
    // the message below must give.
    const std::string damaged = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n\\RUB1";
    const CString kept = GetBokfData().BuildBinFolderPath("ArDok-skadad.bin");
    // 2 declines the new report and 1 accepts it. The order matters, since the box count below
    // relies on 2 coming first.
    for (int answer : {2, 1}) {
        // Removes what the round before set aside, so the file read below is from this round.
        DeleteFile(kept);
        ASSERT_TRUE(WriteFileAtomically(GetReportDataPath(), damaged));
        ReportOnModelReset();
        // The load itself asks the question, so the answer has to be queued before it.
        boxes.QueueButton(answer);
        bool failed = true;
        // No view comes back for either answer, not even when a new report was made, and failed is
        // false so that the open goes on.
        EXPECT_EQ(ReportLoadDocuments(failed), nullptr) << answer;
        EXPECT_FALSE(failed) << answer;
        // The boxes of both rounds add up: one after the first round, two after the second.
        ASSERT_EQ(BoxTexts().size(), answer == 2 ? 1u : 2u) << answer;
        EXPECT_NE(std::string(BoxTexts().back()).find("skadad på rad 2."), std::string::npos) << BoxTexts().back();
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(kept, bytes, 1 << 20));
        EXPECT_EQ(bytes, damaged);
        // The damaged file was moved, not copied. Also with answer 1 nothing is at the old path
        // yet: the new report is only in memory until it is saved.
        EXPECT_EQ(GetFileAttributes(GetReportDataPath()), INVALID_FILE_ATTRIBUTES);
        CReportDoc* doc = GetReportCtrl()->GetDataDocument();
        if (answer == 2) {
            EXPECT_EQ(doc, nullptr);
            continue;
        }
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->FindByName("Förvaltningsberättelse"));
        EXPECT_TRUE(GetReportCtrl()->IsDataFileModified());
        ASSERT_EQ(GetReportCtrl()->SaveIfModified(), 1);
        // Read a second time to show that saving the new report leaves the kept file alone.
        ASSERT_TRUE(ReadWholeFile(kept, bytes, 1 << 20));
        EXPECT_EQ(bytes, damaged);
        // A new control has no document of its own, so what it holds after loading comes from the
        // saved file.
        CReportCtrl again;
        EXPECT_EQ(again.LoadDocuments(), 1);
        ASSERT_NE(again.GetDataDocument(), nullptr);
        EXPECT_TRUE(again.GetDataDocument()->FindByName("Förvaltningsberättelse"));
    }
}

TEST_F(ReportClosingTest, YearRollAndNotesOfANewClosing)
{
    ASSERT_EQ(CreateReportWithDefaultDocuments(GetReportDataPath()), 1);
    ReportOnModelReset();
    bool failed = true;
    ReportLoadDocuments(failed);
    CReportDoc& doc = *GetReportCtrl()->GetDataDocument();
    CReportRub& overview = *doc.FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Flerårsöversikt");
    // The cast relies on the first item of the chosen wording being a table; nothing checks it at
    // run time.
    CRepTabell& table = *static_cast<CRepTabell*>(overview.GetChosenAlternative()->GetItem(0));
    // The column comes first and the row second: this is column 3 of row 0.
    table.SetCellText(3, 0, "700");
    ReportRollDocument();
    ReportRollNotes();
    // The roll moves the figure one column on, from 3 to 4, and leaves column 3 empty. table was
    // fetched before the roll, so the roll has to change the same table object in place.
    EXPECT_EQ(table.GetCellText(4, 0), CString("700"));
    EXPECT_EQ(table.GetCellText(3, 0), CString(""));
    // Column 1 holds a formula and not a typed figure after the roll.
    EXPECT_EQ(table.GetCellText(1, 0), CString("#K-3000..3799#"));
}

// Export of the report as an own template into one closing and import into another: the
// texts and tables arrive, the numbers of the table cells do not.
TEST_F(ReportClosingTest, OwnTemplateMovesToAnotherClosingWithoutNumbers)
{
    ASSERT_EQ(CreateReportWithDefaultDocuments(GetReportDataPath()), 1);
    ReportOnModelReset();
    bool failed = true;
    ReportLoadDocuments(failed);
    CReportDoc& first = *GetReportCtrl()->GetDataDocument();
    first.FindByName("Förvaltningsberättelse")->SetSwedishText("Vår förvaltningsberättelse");
    CReportRub& eq = *first.FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Förändringar i eget kapital");
    CRepTabell& table = *static_cast<CRepTabell*>(eq.GetChosenAlternative()->GetItem(0));
    // A plain number, which must be gone after the import.
    table.SetCellText(1, 0, "5000");
    // Taken as values now, because first and table refer to a document that is no longer the
    // current one after the reset below.
    const int headings = first.GetHeadingCount();
    // The year's result row and the closing row are the table's last two.
    const int resultRow = table.GetRowCount() - 2;
    // Makes sure that counting back from the end found the right row before its cell is used as
    // the reference.
    ASSERT_EQ(table.GetCellText(0, resultRow), CString("Årets resultat"));
    const CString placeholderCell = table.GetCellText(4, resultRow);
    const std::string usr = (root / "egen.usr").string();
    ASSERT_EQ(ReportExportOwnTemplate(usr.c_str()), 1);
    // The export saved the modified report first.
    EXPECT_FALSE(GetReportCtrl()->IsDataFileModified());

    // The second closing has a bin folder but no report file, so the load below leaves the control
    // without a document.
    fs::create_directories(root / "second" / "bin");
    GetBokfData().SetClosingFolder((root / "second").string().c_str());
    ReportOnModelReset();
    ReportLoadDocuments(failed);
    EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
    ASSERT_EQ(ReportImportOwnTemplate(usr.c_str()), 1);
    EXPECT_EQ(boxes.LastText(), CString("Import av datafil är klar."));
    CReportDoc& second = *GetReportCtrl()->GetDataDocument();
    ASSERT_EQ(second.GetHeadingCount(), headings);
    EXPECT_EQ(second.FindByName("Förvaltningsberättelse")->GetSwedishText(), CString("Vår förvaltningsberättelse"));
    CReportRub& eq2 = *second.FindByName("Förvaltningsberättelse")->FindSubHeadingByName("Förändringar i eget kapital");
    CRepTabell& table2 = *static_cast<CRepTabell*>(eq2.GetChosenAlternative()->GetItem(0));
    EXPECT_EQ(table2.GetCellText(1, 0), CString(""));
    // Only numbers are cleared. The cell with a formula between # signs comes over unchanged.
    EXPECT_EQ(table2.GetCellText(4, resultRow), placeholderCell);
    // Shows that the cell compared above held a formula; two empty cells would also have been
    // equal.
    EXPECT_EQ(placeholderCell, CString("#B-3000..8998#"));
    EXPECT_EQ(table2.GetCellText(0, resultRow + 1), CString("Belopp vid årets utgång"));

    // The imported report counts as modified, and this save writes it into the second closing's
    // bin folder.
    ASSERT_EQ(GetReportCtrl()->SaveIfModified(), 1);
    EXPECT_TRUE(fs::exists(root / "second" / "bin" / "ArDok.bin"));
    // Removing the report takes away both the document in memory and the file on disk.
    EXPECT_TRUE(ReportRemoveOwnReport());
    EXPECT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
    EXPECT_FALSE(fs::exists(root / "second" / "bin" / "ArDok.bin"));
}

} // namespace
