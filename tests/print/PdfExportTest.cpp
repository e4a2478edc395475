/*
 * Checks the way from recorded metafile pages to a finished PDF at three levels. RecordPage()
 * makes a small page that is passed straight to CPdfMetaDocument, whose Open, RenderPage and Close
 * must come in that order. The export tests put such pages in a CMetaHandleStorage and call
 * ExportPagesToPdf, with hooks in place of the save dialog and the mail program and scripted
 * answers for the message boxes. The last test lays out a printout first and then measures the
 * words in its PDF. Results are read back from the file, so a document must be finished before it
 * is examined.
 */
#include "PdfTestSupport.h"

#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/TestDC.h"
#include "print/MetaHandleStorage.h"
#include "print/PdfExport.h"
#include "print/PdfMetaDocument.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A page recorded on the test device, with the frame given or none.
std::vector<uint8_t> RecordPage(const RECT* frame, const char* text)
{
    CTestDeviceContext reference;
    auto recorder = std::make_unique<CEmfRecorder>(&reference, frame, "Test");
    // The CDC takes over the recorder on the next line, so this pointer is what reaches Close().
    // It is valid while dc lives, and the return value is built before dc is destroyed.
    CEmfRecorder* r = recorder.get();
    CDC dc(std::move(recorder));
    // One inch from the left and top edges at the device's 1440 dpi, which is the 72 points that a
    // later test looks for in the PDF.
    dc.TextOut(1440, 1440, text);
    dc.MoveTo(1440, 2000);
    dc.LineTo(5000, 2000);
    return r->Close();
}

// Frames are given in 0.01 mm, so 21000 by 29700 is 210 by 297 mm.
const RECT kA4Frame{0, 0, 21000, 29700};
const RECT kA5LandscapeFrame{0, 0, 21000, 14800};

// ---- The renderer -----------------------------------------------------------------------------------

TEST(PdfPageSizeTest, FromTheFrameInSinglePrecisionElseA4)
{
    double w = 0, h = 0;
    std::vector<uint8_t> a5 = RecordPage(&kA5LandscapeFrame, "x");
    EXPECT_TRUE(GetPdfPageSize(a5.data(), a5.size(), w, h));
    // Compared exactly, so the expected value must be computed in float as well and widened
    // afterwards; a calculation in double would end in other digits. 21000 / 2540 is 8.2677
    // inches, which times 72 gives 595.2756 points.
    EXPECT_EQ(w, static_cast<double>(21000.0f * 72.0f / 2540.0f));
    EXPECT_EQ(h, static_cast<double>(14800.0f * 72.0f / 2540.0f));

    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // w and h still hold the A5 size here, so the checks show that a failed read overwrites them.
    // The function returns false but leaves an A4 size that can be used as it is.
    EXPECT_FALSE(GetPdfPageSize(garbage, sizeof garbage, w, h));
    EXPECT_EQ(w, kPdfA4Width);
    EXPECT_EQ(h, kPdfA4Height);
    EXPECT_FALSE(GetPdfPageSize(nullptr, 0, w, h));
    EXPECT_EQ(h, kPdfA4Height);
}

TEST(PdfMetaDocumentTest, StatesAndWriteErrors)
{
    CTestFolder folder;
    std::vector<uint8_t> page = RecordPage(&kA4Frame, "x");
    CPdfMetaDocument notOpen;
    // A page with data needs an open document. Null data of length 0 counts as nothing to do and
    // succeeds even here, as the next line shows.
    EXPECT_EQ(notOpen.RenderPage(page, -1, -1), PDFERR_STATE);
    EXPECT_EQ(notOpen.RenderPage(nullptr, 0, -1, -1), PDFERR_NONE);
    EXPECT_EQ(notOpen.Close(), PDFERR_STATE);

    CPdfMetaDocument missingFolder;
    // A missing folder is reported by Open itself, before a page is rendered, and the object stays
    // closed.
    EXPECT_EQ(missingFolder.Open((folder.Path() + "/saknas/ut.pdf").c_str()), PDFERR_WRITE);
    EXPECT_FALSE(missingFolder.IsOpen());

    CPdfMetaDocument doc;
    std::string path = folder.File("ut.pdf");
    ASSERT_EQ(doc.Open(path.c_str()), PDFERR_NONE);
    // A second Open is refused without disturbing the document in progress: the page and the Close
    // below still succeed.
    EXPECT_EQ(doc.Open(path.c_str()), PDFERR_STATE);
    EXPECT_EQ(doc.RenderPage(page, 595.2756, 841.8898), PDFERR_NONE);
    EXPECT_EQ(doc.Close(), PDFERR_NONE);
    EXPECT_EQ(PdfInfoValue(path, "Pages"), "1");
}

TEST(PdfMetaDocumentTest, AnOlderFileKeepsItsPlaceUntilTheNewOneIsComplete)
{
    CTestFolder folder;
    std::string path = folder.File("rapport.pdf");
    { std::ofstream(path, std::ios::binary) << "gammal"; }
    std::vector<uint8_t> page = RecordPage(&kA4Frame, "x");

    CPdfMetaDocument doc;
    // The pages go to a temporary file, and the new PDF takes over the path at Close. That is why
    // the old contents are read back after RenderPage but before Close.
    ASSERT_EQ(doc.Open(path.c_str()), PDFERR_NONE);
    ASSERT_EQ(doc.RenderPage(page, -1, -1), PDFERR_NONE);
    // While pages are written, the old file stands as it was.
    EXPECT_EQ(ReadBytes(path), "gammal");
    EXPECT_EQ(doc.Close(), PDFERR_NONE);

    EXPECT_EQ(PdfInfoValue(path, "Pages"), "1");
    // The folder belongs to this test, so a count of one means that the PDF is alone in it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file is left beside the PDF";
}

// A PDF gets the mode the user's umask gives every new file (0666 less the mask), also when an
// older file of a stricter mode stood in its place, never the owner-only mode of the temporary
// file it is written as.
TEST(PdfMetaDocumentTest, TheWrittenFileHasTheModeOfTheUsersUmask)
{
    // The mode is 0666 without the bits of the mask: 022 leaves 0644, 027 leaves 0640 and 002
    // leaves 0664. The last case starts from a file of mode 0600, so a mode copied from the older
    // file would be caught.
    struct Case
    {
        mode_t mask;
        unsigned mode;
        bool older;  // an older file of mode 0600 stands at the path
    } cases[] = {{022, 0644, false}, {027, 0640, false}, {002, 0664, true}};
    // umask() returns the old mask only when a new one is set, and the mask belongs to the whole
    // process. The value is kept so that it can be put back at the end.
    const mode_t before = umask(022);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        CTestFolder folder;
        const std::string path = folder.File("rapport.pdf");
        if (c.older)
        {
            std::ofstream(path, std::ios::binary) << "gammal";
            // Set explicitly, since the stream creates the file with 0644 under the mask 022 that
            // holds at this point.
            chmod(path.c_str(), 0600);
        }
        // Stays in force from Open to Close, so the outcome does not depend on which step reads
        // the mask.
        umask(c.mask);
        CPdfMetaDocument doc;
        ASSERT_EQ(doc.Open(path.c_str()), PDFERR_NONE);
        ASSERT_EQ(doc.RenderPage(RecordPage(&kA4Frame, "x"), -1, -1), PDFERR_NONE);
        ASSERT_EQ(doc.Close(), PDFERR_NONE);
        // Back to the common mask, so that the next case creates its older file under the same
        // conditions.
        umask(022);
        struct stat st{};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // st_mode also holds the file type, which 0777 masks out.
        EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
    umask(before);
}

TEST(PdfMetaDocumentTest, EveryPageHasItsOwnSizeAndUnreadablePagesAreA4)
{
    CTestFolder folder;
    std::string path = folder.File("blandat.pdf");
    std::vector<uint8_t> a5 = RecordPage(&kA5LandscapeFrame, "Liggande");
    const uint8_t damaged[] = {1, 0, 0, 0, 8, 0, 0, 0};
    {
        // No Close is called here: the end of the block destroys the document, and the file must
        // be complete by then, as it is read just after.
        CPdfMetaDocument doc;
        ASSERT_EQ(doc.Open(path.c_str()), PDFERR_NONE);
        using Page = std::pair<const uint8_t*, size_t>;
        for (const Page& page : {Page(a5.data(), a5.size()), Page(damaged, sizeof damaged)})
        {
            double w, h;
            // The result can be ignored because w and h are set on failure too, to A4. Without
            // that they would be used uninitialised on the next line.
            GetPdfPageSize(page.first, page.second, w, h);
            // An unreadable page gives no error and still takes up a page of its own, so the pages
            // after it would keep their numbers.
            EXPECT_EQ(doc.RenderPage(page.first, page.second, w, h), PDFERR_NONE);
        }
        EXPECT_EQ(doc.PageCount(), 2);
    }
    EXPECT_EQ(PdfInfoValue(path, "Pages"), "2");
    // Sizes are printed with six significant digits. 419.5276 becomes 419.528 but 841.8898 becomes
    // 841.89, one character shorter, hence the lengths 17 and 16.
    EXPECT_EQ(PdfInfoValue(path, "Page size", 1).substr(0, 17), "595.276 x 419.528");
    EXPECT_EQ(PdfInfoValue(path, "Page size", 2).substr(0, 16), "595.276 x 841.89");
    std::vector<CPdfWord> words = PdfWords(path);
    const CPdfWord* text = FindPdfWord(words, "Liggande", 1);
    ASSERT_NE(text, nullptr);
    // Recorded one inch from the top-left corner.
    EXPECT_NEAR(text->xMin, 72, 1.5);
}

// ---- The export ------------------------------------------------------------------------------------------

class PdfExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetMessageBoxContext();
        // Keeps the request for the test to examine and answers with m_chosen. An empty m_chosen
        // acts as Cancel.
        SetPdfSaveDialog([this](const CPdfSaveDialogRequest& request, CString& chosen) {
            m_requests.push_back(request);
            if (m_chosen.IsEmpty())
                return false;
            chosen = m_chosen;
            return true;
        });
    }
    // The hooks refer to the fixture and to locals of the test, and PDFTEMP belongs to the whole
    // process, so they are removed before the next test runs.
    void TearDown() override
    {
        SetPdfSaveDialog(nullptr);
        SetPdfMailSender(nullptr, false);
        unsetenv("PDFTEMP");
    }

    // pages numbered "Sida 1" .. "Sida n".
    void AddPages(int n)
    {
        for (int i = 1; i <= n; ++i)
        {
            CString text;
            text.Format("Sida %d", i);
            CMetaPage page;
            page.m_hMeta = new CEnhMetaFile{RecordPage(&kA4Frame, text)};
            m_storage.m_pages.push_back(page);
        }
    }
    // Returns the page labels in the order they are found in the file. The words come one at a
    // time, so Sida and the number after it are joined again here.
    std::vector<std::string> PageTexts(const std::string& path)
    {
        std::vector<std::string> texts;
        std::vector<CPdfWord> words = PdfWords(path);
        // Written as i + 1 < size and not i < size - 1: with no words the unsigned subtraction
        // would wrap round and the loop would read past the end.
        for (size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i].text == "Sida")
                texts.push_back("Sida " + words[i + 1].text);
        return texts;
    }

    CTestFolder m_folder;
    CScriptedMessageBoxes m_boxes;
    CMetaHandleStorage m_storage;
    std::vector<CPdfSaveDialogRequest> m_requests;
    CString m_chosen;
};

TEST_F(PdfExportTest, PageSelectionsOddEvenAndRanges)
{
    AddPages(6);
    struct Case
    {
        PageSelection selection;
        std::vector<std::string> pages;
    };
    // The first two numbers are page indexes from 0, both included, so 2 to 4 gives Sida 3, 4 and
    // 5. The last two admit odd and even pages, counted from 1 as on the labels. INT_MAX reaches
    // past the last page and simply means all the rest.
    const Case cases[] = {
        {{0, INT_MAX, 1, 1, 0}, {"Sida 1", "Sida 3", "Sida 5"}},
        {{0, INT_MAX, 1, 0, 1}, {"Sida 2", "Sida 4", "Sida 6"}},
        {{2, 4, 1, 1, 1}, {"Sida 3", "Sida 4", "Sida 5"}},
    };
    for (const Case& c : cases)
    {
        CString path = m_folder.File("urval.pdf").c_str();
        // With the last argument true, path is the complete file name and no dialog is opened. The
        // third argument is false here, so a finished export shows no message. The file from the
        // previous case is overwritten.
        ASSERT_TRUE(ExportPagesToPdf(m_storage, false, false, &path, &c.selection, true));
        EXPECT_EQ(PageTexts(m_folder.File("urval.pdf")), c.pages);
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_TRUE(m_requests.empty());
}

TEST_F(PdfExportTest, NothingToExportWarnsBeforeAnyDialog)
{
    AddPages(3);
    // The range ends before it starts, so no page is selected although the storage has three.
    PageSelection reversed{5, 2, 1, 1, 1};
    CString folder;
    EXPECT_FALSE(ExportPagesToPdf(m_storage, false, true, &folder, &reversed, false));
    CMetaHandleStorage empty;
    EXPECT_FALSE(ExportPagesToPdf(empty, true, true, nullptr, nullptr, false));
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString("Utskrift till PDF-fil misslyckades"));
    EXPECT_TRUE(m_requests.empty());
    // The selection is checked before the folder is looked at; otherwise the empty text would have
    // been replaced by a default folder.
    EXPECT_TRUE(folder.IsEmpty());
}

TEST_F(PdfExportTest, TheSaveDialogGivesThePathAndTheFolderComesBack)
{
    AddPages(2);
    // Goes in as the dialog's starting folder and comes back as the folder of the chosen file,
    // with its closing slash.
    CString folder = (m_folder.Path() + "/").c_str();
    m_chosen = m_folder.File("Vald.pdf").c_str();
    m_boxes.QueueButton(2);  // "Stäng"
    // The result tells whether the preview may close, not merely whether a file was written: the
    // second export below writes its file and still returns false.
    EXPECT_TRUE(ExportPagesToPdf(m_storage, false, true, &folder, nullptr, false));
    ASSERT_EQ(m_requests.size(), 1u);
    const CPdfSaveDialogRequest& r = m_requests[0];
    EXPECT_EQ(r.title, CString("Utskrift till PDF-fil"));
    EXPECT_EQ(r.filter, CString("PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||"));
    EXPECT_EQ(r.defaultExtension, CString("*.pdf"));
    EXPECT_EQ(r.initialFolder, folder);
    EXPECT_EQ(r.flags, kPdfDialogHideReadOnly | kPdfDialogOverwritePrompt);
    EXPECT_EQ(PdfInfoValue(m_folder.File("Vald.pdf"), "Pages"), "2");
    EXPECT_EQ(folder, CString((m_folder.Path() + "/").c_str()));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString("Utskrift till PDF-fil är klar."));
    ASSERT_EQ(m_boxes.Shown()[0].labels.size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].defaultButton, 2);

    // "Förhandsgranska" keeps the preview open although the file was written.
    std::filesystem::remove(m_folder.File("Vald.pdf"));
    // The earlier file has been removed, so finding it again shows that this export wrote it.
    m_boxes.QueueButton(1);
    EXPECT_FALSE(ExportPagesToPdf(m_storage, false, true, &folder, nullptr, false));
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("Vald.pdf")));

    // A cancelled dialog: no file, no message.
    m_chosen.Empty();
    // Messages from the two exports above are still in the list, so the number before and after is
    // compared.
    size_t shown = m_boxes.Shown().size();
    EXPECT_FALSE(ExportPagesToPdf(m_storage, false, true, &folder, nullptr, false));
    EXPECT_EQ(m_boxes.Shown().size(), shown);
}

TEST_F(PdfExportTest, AnEmptyFolderTextGetsADefaultFolder)
{
    AddPages(1);
    // The user's folders are looked up in a home of the test's own.
    std::string home = m_folder.File("hem");
    std::filesystem::create_directories(home);
    // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    CString folder;
    // m_chosen is empty, so the dialog is cancelled and the export returns false. The default
    // folder was filled in before the dialog opened, and folder keeps it.
    EXPECT_FALSE(ExportPagesToPdf(m_storage, false, false, &folder, nullptr, false));
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_FALSE(folder.IsEmpty());
    EXPECT_EQ(m_requests[0].initialFolder, folder);
    EXPECT_EQ(folder[folder.GetLength() - 1], '/');
}

TEST_F(PdfExportTest, AFileThatCannotBeWrittenIsReported)
{
    AddPages(1);
    // The folder saknas is not created, so the document cannot be opened, and the user must get a
    // message about it and not just a false result.
    CString path = (m_folder.Path() + "/saknas/ut.pdf").c_str();
    EXPECT_FALSE(ExportPagesToPdf(m_storage, false, true, &path, nullptr, true));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString("Fel, kan ej skapa PDF-fil."));
}

TEST_F(PdfExportTest, MailModeWritesAPrivateTemporaryFileAndRemovesIt)
{
    AddPages(2);
    setenv("PDFTEMP", m_folder.Path().c_str(), 1);
    std::string attachment;
    bool existedDuringMail = false;
    unsigned mode = 0;
    SetPdfMailSender(
        [&](const CString& text) {
            // The sender receives five control characters followed by the path, so the attachment
            // is what remains from position 5.
            EXPECT_EQ(text.Left(5), CString("\x01\x01\x01\x01\x01"));
            attachment = text.Mid(5).GetString();
            existedDuringMail = std::filesystem::exists(attachment);
            struct stat st{};
            // Examined inside the hook, because the export removes the attachment before it
            // returns.
            stat(std::filesystem::path(attachment).parent_path().c_str(), &st);
            mode = st.st_mode & 0777;
            return 0;
        },
        true);
    m_boxes.QueueButton(2);
    EXPECT_TRUE(ExportPagesToPdf(m_storage, true, true, nullptr, nullptr, true));
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(existedDuringMail);
    EXPECT_EQ(std::filesystem::path(attachment).filename(), "Utskrift.pdf");
    // The path is PDFTEMP, then a folder made for this export, then Utskrift.pdf. The recipient
    // sees a plain file name, while mode 0700 lets no one but the owner into the folder.
    EXPECT_EQ(std::filesystem::path(attachment).parent_path().parent_path(), std::filesystem::path(m_folder.Path()));
    EXPECT_EQ(mode, 0700u);
    EXPECT_FALSE(std::filesystem::exists(attachment));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString("Hantering av e-postmeddelande med bifogad PDF-fil är klar."));
}

TEST_F(PdfExportTest, WithoutAMailProgramTheExportFails)
{
    AddPages(1);
    setenv("PDFTEMP", m_folder.Path().c_str(), 1);
    std::string attachment;
    SetPdfMailSender(
        [&](const CString& text) {
            attachment = text.Mid(5).GetString();
            // The sender in the previous test returned 0 for success; 2 makes the export fail with
            // a message of its own.
            return 2;
        },
        false);
    EXPECT_FALSE(ExportPagesToPdf(m_storage, true, true, nullptr, nullptr, false));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString("Det gick inte att starta något e-postprogram."));
    // Gives meaning to the next check: if the sender were not called, attachment would be empty
    // and no folder would exist at that path anyway.
    EXPECT_FALSE(attachment.empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(attachment).parent_path()));
}

// ---- A printout through the whole chain: layout, recorded pages, PDF ------------------------------------

class TwoPageStatement : public CPrintData
{
public:
    int Print(int) override
    {
        SetFont("Arial", 32, 10);
        const char* rows[][2] = {{"Kassa och bank", "12 345,67"}, {"Förutbetalda kostnader", "890,00"},
                                 {"Årets resultat", "-1 234 567,89"}};
        for (int page = 0; page < 2; ++page)
        {
            // Breaks between the pages only, so two rounds give two pages and no empty one first
            // or last.
            if (page)
                PageBreak();
            PrintTextAt(0, page ? "Skulder och eget kapital" : "Tillgångar", 1);
            for (const auto& row : rows)
            {
                PrintTextAt(0, row[0]);
                // The same amount is printed twice in the row, which gives two right edges to
                // measure, at 70 % and at 100 %.
                PrintRight(70, row[1]);
                PrintRight(100, row[1], 1);
            }
        }
        return 1;
    }
};

TEST(PdfPrintoutTest, TwoPagesWithSwedishTextsAndRightAlignedAmounts)
{
    ResetPrintContext();
    CMeasuringSpooler spooler;
    CScriptedMessageBoxes boxes;
    CTestFolder folder;
    TwoPageStatement statement;
    CPrintHandler job;
    job.m_bAskPrinter = 0;
    job.AddPrintDataRef(&statement, 0);
    ASSERT_TRUE(job.PrintWithDialog());
    ASSERT_EQ(job.Storage().m_pages.size(), 2u);

    std::string file = folder.File("Balans.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
    EXPECT_EQ(PdfInfoValue(file, "Pages"), "2");
    // The frame of a page is the printer's sheet, rounded to whole printer pixels.
    std::string size = PdfInfoValue(file, "Page size");
    double w = 0, h = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%lf x %lf", &w, &h), 2) << size;
    EXPECT_NEAR(w, kPdfA4Width, 0.1);
    EXPECT_NEAR(h, kPdfA4Height, 0.1);
    EXPECT_NE(size.find("(A4)"), std::string::npos);

    // The tool writes UTF-8 while the program's texts are in the ANSI code page, so the expected
    // texts are converted before the search.
    std::string text = RunTool("pdftotext", {"-layout", file, "-"});
    for (const char* expected : {"Tillgångar", "Förutbetalda kostnader", "Årets resultat", "Skulder och eget kapital"})
        EXPECT_NE(text.find(AnsiToUtf8(expected)), std::string::npos) << expected;

    // The right margin and the 70 % position in points.
    const CLinePrint& lp = job.Storage().m_linePrint;
    // A point is twenty twips. The 70 % is taken between the margins and not across the sheet:
    // with margins at 50 and 550 points it lies at 400.
    double left = lp.MarginsTwips().left / 20.0;
    double right = (lp.PageWidth() - lp.MarginsTwips().right) / 20.0;
    double at70 = left + (right - left) * 0.70;
    std::vector<CPdfWord> words = PdfWords(file);
    for (int page = 1; page <= 2; ++page)
    {
        std::vector<const CPdfWord*> amountEnds;
        // The PDF words end at spaces, so an amount is found by its last part, which is also the
        // part whose right edge is aligned: 345,67 stands for 12 345,67.
        for (const char* last : {"345,67", "890,00", "567,89"})
            for (const CPdfWord& w : words)
                if (w.page == page && w.text == last)
                    amountEnds.push_back(&w);
        // Three amounts in two columns. A smaller number would mean that an amount is missing or
        // was split differently.
        ASSERT_EQ(amountEnds.size(), 6u) << "page " << page;
        for (const CPdfWord* w : amountEnds)
        {
            // Chooses the column by the middle between the two edges. With edges at 400 and 550
            // the middle is 475, so a word ending at 400.3 is compared with 400 and one ending at
            // 549.8 with 550.
            double target = w->xMax > (at70 + right) / 2 ? right : at70;
            EXPECT_NEAR(w->xMax, target, 0.6) << w->text << " on page " << page;
        }
        const CPdfWord* label = FindPdfWord(words, "Kassa", page);
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->xMin, left, 0.6);
    }
}

}  // namespace
