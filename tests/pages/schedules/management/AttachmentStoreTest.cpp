/*
 * Runs the attachment handler against a temporary closing folder and checks what ends up on disk,
 * in memory, on printed pages and in message boxes. The handler and the closing data are shared by
 * the whole process, so the fixture resets both before and after each test. The usual path is
 * NewDocument, InsertFileForNode for a schedule in the tree, Save, then ResetOleHandler and Load,
 * so that whatever is found afterwards must come from disk. Two stores in the bin folder matter:
 * BlkOLE.bin, whose bytes must stay as they were, and BlkFiles.bin, which takes the files added
 * here.
 */
#include "../../../schedules/framework/main/MainScheduleTestSupport.h"

#include "../../../print/PrintoutTestSupport.h"
#include "../../../print/TestFolder.h"
#include "platform/os/ShellLaunch.h"
#include "platform/os/SpecialFolders.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "pages/schedules/management/OleAttachments.h"
#include "pages/schedules/management/ProgramClosingHosts.h"

#include <filesystem>
#include <fstream>

namespace {

// Binary mode keeps line ends and zero bytes as they are, so results can be compared byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete when the function returns. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

class AttachmentStoreTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        // Writable, whatever closing an earlier test left.
        GetBokfData().Reset();
        MainScheduleTest::SetUp();
        ResetOleHandler();
        RegisterAttachmentScheduleType();
        // Tests write store files straight into bin before any save has run, so the folder has to
        // exist from the start.
        std::filesystem::create_directories(folder.File("bin"));
        GetBokfData().SetClosingFolder(folder.Path().c_str());
    }
    void TearDown() override
    {
        ResetOleHandler();
        // A damaged store leaves the closing read-only.
        GetBokfData().Reset();
        // Points the shared closing data away from the test's folder before the folder member is
        // destroyed, which happens after TearDown.
        GetBokfData().SetClosingFolder("");
        MainScheduleTest::TearDown();
    }
    std::string Bin(const char* name) const { return folder.File("bin") + "/" + name; }
    // Puts a new schedule of type 70 in the tree and returns its unique id, or -1 if none was
    // made. Attachments are tied to such an id, and a save drops those whose node has left the
    // tree, so tests need real nodes and not invented numbers.
    int AttachmentNode()
    {
        CBlkData2* schedule = CreateInTree<CBlkData2>(70, "Avtal");
        return schedule ? schedule->GetUniqueId() : -1;
    }

    // The framework builds a new fixture object for each test, so no test sees the files of
    // another.
    CTestFolder folder;
};

TEST_F(AttachmentStoreTest, WindowsAttachmentsAreKeptByteForByte)
{
    std::string windows;
    // 37 is odd, so the low byte runs through all 256 values before it repeats: 0, 37, 74 and so
    // on. The content thus includes zeros and line ends that a text-mode copy or a string function
    // would spoil.
    for (int i = 0; i < 5000; ++i)
        windows.push_back(static_cast<char>((i * 37) & 0xFF));
    WriteBytes(Bin("BlkOLE.bin"), windows);
    COLEHandler& handler = GetOleHandler();
    handler.NewDocument();
    ASSERT_TRUE(handler.Load());
    EXPECT_TRUE(handler.GetDocument()->m_hasWindowsDocument);
    EXPECT_TRUE(handler.Save());
    // The second save starts from what the first one left, so a change that creeps in only on
    // repeated saving shows as well.
    EXPECT_TRUE(handler.Save());
    EXPECT_EQ(ReadBytes(Bin("BlkOLE.bin")), windows);
    EXPECT_FALSE(std::filesystem::exists(Bin("~BlkOLE.tmp")));
    EXPECT_FALSE(std::filesystem::exists(Bin("BlkFiles.bin"))) << "nothing of our own to store";
}

TEST_F(AttachmentStoreTest, AddedFilesSurviveSaveAndReopenAndDeletedNodesAreDropped)
{
    // The length 8 is given explicitly for the signature, and 300 bytes follow, 308 in all. The
    // carriage return, line feed and 0x1A in it would suffer from any text conversion on the way
    // through the store.
    const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x01');
    WriteBytes(folder.File("kvitto.png"), picture);
    COLEHandler& handler = GetOleHandler();
    handler.NewDocument();
    const int first = AttachmentNode();
    const int second = AttachmentNode();
    ASSERT_TRUE(handler.InsertFileForNode(first, folder.File("kvitto.png").c_str()));
    ASSERT_TRUE(handler.InsertFileForNode(second, folder.File("kvitto.png").c_str()));
    // A missing source file makes the insertion fail; it must not stop the save below from
    // succeeding.
    EXPECT_FALSE(handler.InsertFileForNode(second, folder.File("saknas.png").c_str()));
    EXPECT_TRUE(handler.IsModified());
    ASSERT_TRUE(handler.Save());
    EXPECT_FALSE(handler.IsModified());

    // Forgets the items held in memory, so the lookups below can succeed only through Load.
    ResetOleHandler();
    COLEHandler& reopened = GetOleHandler();
    reopened.NewDocument();
    ASSERT_TRUE(reopened.Load());
    ASSERT_NE(reopened.FindItemForBlock(first), nullptr);
    EXPECT_EQ(reopened.FindItemForBlock(first)->m_bytes, picture);
    EXPECT_EQ(std::string(reopened.FindItemForBlock(first)->m_fileName), "kvitto.png");
    EXPECT_EQ(reopened.FindItemForBlock(12345), nullptr);

    // Only the tree is told of the removal, not the handler. The save has to compare its items
    // with the tree and leave out the one whose node is gone.
    GetScheduleTree().RemoveNode(FindScheduleTreeNode(70, second));
    ASSERT_TRUE(reopened.Save());
    ResetOleHandler();
    GetOleHandler().NewDocument();
    ASSERT_TRUE(GetOleHandler().Load());
    EXPECT_NE(GetOleHandler().FindItemForBlock(first), nullptr);
    EXPECT_EQ(GetOleHandler().FindItemForBlock(second), nullptr);
}

// A store that cannot be read whole is set aside with its bytes as they were, one box names it,
// the closing and what to do, and the closing opens read-only: nothing the user adds afterwards
// is taken for saved while the store it would go into is damaged.
TEST_F(AttachmentStoreTest, ADamagedStoreIsSetAsideAndTheClosingOpensReadOnly)
{
    COLEExCntrItem item;
    item.m_nodeId = 7;
    item.m_fileName = "avtal.pdf";
    item.m_bytes = "%PDF-1.4 innehåll";
    const std::string whole = SerializeAttachmentStore({item});
    std::vector<COLEExCntrItem> read;
    ASSERT_TRUE(ParseAttachmentStore(whole, read));
    EXPECT_EQ(read, std::vector<COLEExCntrItem>{item});
    // Every cut, and a count larger than the bytes can hold, fails with nothing kept.
    for (size_t n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(ParseAttachmentStore(std::string_view(whole).substr(0, n), read)) << n;
        EXPECT_TRUE(read.empty());
    }
    std::string hostile = whole;
    // Offset 12 lies in the item count, just ahead of the first item at offset 16. The store holds
    // one item, so the raised count promises far more than the bytes that follow.
    hostile[12] = '\xFF';
    EXPECT_FALSE(ParseAttachmentStore(hostile, read));

    // Zeros from the item's node on: its name's length and its size no longer match its bytes.
    std::string zeroed = whole;
    // Overwrites bytes 16 to 23 in place. The total length stays the same, so a check of the
    // file's size alone would not notice this damage.
    std::fill_n(zeroed.begin() + 16, 8, '\0');
    struct Damage
    {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"short by one byte", whole.substr(0, whole.size() - 1)},
        {"empty", std::string()},
        {"zeroed in the middle", zeroed},
    };
    const std::string closingName = folder.Path();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each round must start clean: the round before left the closing read-only, its items in
        // the handler and a BlkFiles-skadad.bin on disk. Without this the later rounds could pass
        // on the results of the first.
        ResetOleHandler();
        GetBokfData().Reset();
        GetBokfData().SetClosingFolder(folder.Path().c_str());
        std::filesystem::remove(Bin("BlkFiles-skadad.bin"));
        WriteBytes(Bin("BlkFiles.bin"), damage.bytes);
        WriteBytes(Bin("BlkOLE.bin"), "windows");
        // The list of boxes grows over all rounds, so the count before Load is kept to show that
        // exactly one box was added.
        const size_t shown = boxes.Shown().size();
        COLEHandler& handler = GetOleHandler();
        handler.NewDocument();
        EXPECT_FALSE(handler.Load());
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        const std::string text = boxes.Shown().back().text.GetString();
        // The space after the name pins its end, so a longer path that merely begins with the
        // closing's folder would not match.
        EXPECT_NE(text.find("Filen BlkFiles.bin i bokslutet " + closingName + " "), std::string::npos) << text;
        EXPECT_NE(text.find("BlkFiles-skadad.bin"), std::string::npos) << text;
        // The fragment leaves out the start of the word, so it matches with a capital or a small
        // first letter.
        EXPECT_NE(text.find("kerhetskopia"), std::string::npos) << text;
        EXPECT_TRUE(GetBokfData().IsWriteProtected());
        EXPECT_FALSE(std::filesystem::exists(Bin("BlkFiles.bin")));
        EXPECT_EQ(ReadBytes(Bin("BlkFiles-skadad.bin")), damage.bytes);
        // A file added now is not written anywhere, nor the damaged store's bytes changed.
        WriteBytes(folder.File("ny.pdf"), "ny bilaga");
        // The results of the insertion and the save are left unchecked on purpose of this step:
        // what counts is that the files on disk stay as they were.
        handler.InsertFileForNode(AttachmentNode(), folder.File("ny.pdf").c_str());
        handler.Save();
        EXPECT_FALSE(std::filesystem::exists(Bin("BlkFiles.bin")));
        EXPECT_EQ(ReadBytes(Bin("BlkFiles-skadad.bin")), damage.bytes);
        EXPECT_EQ(ReadBytes(Bin("BlkOLE.bin")), "windows");
        EXPECT_FALSE(std::filesystem::exists(Bin("~BlkFiles.tmp")));
    }
}

TEST_F(AttachmentStoreTest, ClosingHooksLoadSaveAndResetTheAttachments)
{
    const std::string picture = "bilddata";
    WriteBytes(folder.File("bild.png"), picture);
    const int node = AttachmentNode();
    CAttachmentNewClosingHost reset;
    // Takes the place of the NewDocument call made in the other tests, so the handler has an empty
    // document to insert into.
    reset.OnModelReset();
    ASSERT_TRUE(GetOleHandler().InsertFileForNode(node, folder.File("bild.png").c_str()));
    EXPECT_TRUE(IsOleModified());
    EXPECT_TRUE(SaveOleAttachments());
    EXPECT_FALSE(IsOleModified());
    // The reset empties the document in memory but leaves the saved store on disk, which is why
    // LoadOleAttachments can bring the item back below.
    reset.OnModelReset();
    EXPECT_EQ(GetOleHandler().FindItemForBlock(node), nullptr) << "a reset closing has none";
    CAttachmentOpenClosingHost open;
    open.LoadOleAttachments();
    ASSERT_NE(GetOleHandler().FindItemForBlock(node), nullptr);
    EXPECT_EQ(GetOleHandler().FindItemForBlock(node)->m_bytes, picture);
}

TEST_F(AttachmentStoreTest, OpeningWritesAPrivateCopyAndHandsItToTheDesktop)
{
    const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + "bild";
    WriteBytes(folder.File("kvitto.png"), picture);
    std::vector<std::vector<std::string>> started;
    // Records each argument list and reports success with 0 instead of starting a program. It
    // refers to the local vector, so it is taken out again at the end of the test.
    SetProcessStarterForTesting([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    COLEHandler& handler = GetOleHandler();
    handler.NewDocument();
    const int node = AttachmentNode();
    ASSERT_TRUE(handler.InsertFileForNode(node, folder.File("kvitto.png").c_str()));
    // Gives the stored name folder parts. Only the last part, kvitto.png, may be used for the
    // copy, which has to land directly in the private temporary folder.
    handler.FindItemForBlock(node)->m_fileName = "../../etc/kvitto.png";
    ASSERT_TRUE(handler.OpenItemForNode(node));
    ASSERT_EQ(started.size(), 1u);
    // Program and path are separate arguments, so spaces or special characters in a file name need
    // no quoting.
    ASSERT_EQ(started[0].size(), 2u);
    EXPECT_EQ(started[0][0], "xdg-open");
    const std::filesystem::path copy = started[0][1];
    EXPECT_EQ(copy.filename(), "kvitto.png");
    EXPECT_EQ(copy.parent_path().string(), std::string(GetPrivateTempFolder()));
    EXPECT_EQ(ReadBytes(copy.string()), picture);
    // The mask keeps the nine read, write and execute bits; of these only the owner's read and
    // write may be set, 0600 in octal.
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(handler.FindItemForBlock(node)->m_open, 1);

    // An attachment of the Windows program cannot be opened here.
    boxes.QueueButton(1);
    EXPECT_FALSE(handler.OpenItemForNode(AttachmentNode()));
    EXPECT_NE(std::string(boxes.LastText()).find("kan inte öppnas"), std::string::npos);
    EXPECT_EQ(started.size(), 1u);
    SetProcessStarterForTesting(nullptr);
}

// TestBody is pure virtual in the test framework, so it needs a body before an object can be made.
// The object is used as a plain helper to lay out print jobs and is not run as a test.
struct CJobPlayer : PrintoutTest
{
    void TestBody() override {}
    using PrintoutTest::Layout;
};

TEST_F(AttachmentStoreTest, PicturesPrintAtNaturalSizeClippedAndOtherFilesPrintTheFallback)
{
    ResetPrintContext();
    CJobPlayer player;
    COLEHandler& handler = GetOleHandler();
    handler.NewDocument();
    // Makes a schedule, attaches the file if one is given, and lays it out as a job of its own.
    // The checks are EXPECT because fatal assertions cannot be used in a function that returns a
    // value; an empty page is returned when there is none to index.
    auto printed = [&](const char* file, const char* name) {
        CBlkData2* schedule = CreateInTree<CBlkData2>(70, name);
        EXPECT_NE(schedule, nullptr);
        if (file) {
            EXPECT_TRUE(handler.InsertFileForNode(schedule->GetUniqueId(), file));
        }
        CPrintHandler job;
        job.AddPrintDataRef(schedule, 0);
        std::vector<CPrintedPage> pages = player.Layout(job);
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? CPrintedPage() : pages[0];
    };
    CPrintedPage small = printed(ARDENO_FIXTURES "/attachments/kvitto.png", "Kvitto");
    ASSERT_EQ(small.bitmaps.size(), 1u);
    // A pixel is 15 twips at 96 pixels per inch, since an inch has 1440. The 20 x 10 picture
    // therefore takes 300 x 150 twips.
    EXPECT_EQ(small.bitmaps[0].rect.Width(), 20 * 15);
    EXPECT_EQ(small.bitmaps[0].rect.Height(), 10 * 15);

    // 1200 x 1500 pixels are 18000 x 22500 twips, more than an A4 page holds: drawn at that size
    // from the top-left corner and cut by the page.
    CPrintedPage large = printed(ARDENO_FIXTURES "/attachments/affisch.png", "Affisch");
    ASSERT_EQ(large.bitmaps.size(), 1u);
    EXPECT_EQ(large.bitmaps[0].rect.left, small.bitmaps[0].rect.left);
    EXPECT_EQ(large.bitmaps[0].rect.top, small.bitmaps[0].rect.top);
    // An A4 page is about 11906 twips wide, so a rectangle of 18000 shows that the picture was not
    // shrunk to fit.
    EXPECT_EQ(large.bitmaps[0].rect.Width(), 18000);

    WriteBytes(folder.File("avtal.pdf"), "%PDF-1.4");
    CPrintedPage other = printed(folder.File("avtal.pdf").c_str(), "Avtal");
    EXPECT_TRUE(other.bitmaps.empty());
    // The fallback names the schedule, Avtal, and not the attached file avtal.pdf.
    EXPECT_TRUE(other.Has("OLE-bilagan 'Avtal' kunde inte förhandsgranskas."));
    CPrintedPage windows = printed(nullptr, "Gammal bilaga");
    EXPECT_TRUE(windows.Has("OLE-bilagan 'Gammal bilaga' kunde inte förhandsgranskas."));
    ResetPrintContext();
}

TEST_F(AttachmentStoreTest, FailedSavesNameTheirStepAndLeaveTheOldStoreAndNoTemporaryFile)
{
    WriteBytes(folder.File("bild.png"), "bilddata");
    const int node = AttachmentNode();
    COLEHandler& handler = GetOleHandler();
    handler.NewDocument();
    ASSERT_TRUE(handler.InsertFileForNode(node, folder.File("bild.png").c_str()));
    ASSERT_TRUE(handler.Save());
    const std::string saved = ReadBytes(Bin("BlkFiles.bin"));
    // Leaves a change waiting to be saved. The failed saves below must keep it, and the final
    // successful one must produce a store that differs from the bytes in saved.
    ASSERT_TRUE(handler.InsertFileForNode(node, folder.File("bild.png").c_str()));
    const std::string temp = Bin("~BlkFiles.tmp");

    // The temporary file cannot be made: a folder has its name.
    std::filesystem::create_directory(temp);
    boxes.QueueButton(1);
    EXPECT_FALSE(handler.Save());
    const std::string closingName = folder.Path();
    EXPECT_EQ(boxes.LastText(),
              ("Bokslutet " + closingName +
               " kunde inte sparas helt: filen BlkFiles.bin (bilagorna) kunde inte skrivas eftersom åtkomst till "
               "filen nekades.\n\nBokslutsfilen BlkData.bin och mallarna är sparade; bilagorna och årsredovisningen "
               "(ArDok.bin) är som efter förra sparandet. Kontrollera behörigheten till bokslutets mapp och spara "
               "igen.")
                  .c_str());
    std::filesystem::remove(temp);

    // The write fails: Avbryt gives up.
    std::filesystem::create_symlink("/dev/full", temp);
    boxes.QueueButton(2);
    EXPECT_FALSE(handler.Save());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(std::string(boxes.LastText())
                  .find("Ett fel uppstod då OLE-bilagorna skulle sparas: filen BlkFiles.bin i bokslutet " + closingName +
                        " kunde inte skrivas eftersom disken är full."),
              std::string::npos)
        << boxes.LastText().GetString();
    // symlink_status looks at the link itself and does not follow it to /dev/full, so this proves
    // that the link was removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));

    // The rename fails: the store's place is taken by a folder.
    std::filesystem::rename(Bin("BlkFiles.bin"), folder.File("kopia.bin"));
    std::filesystem::create_directory(Bin("BlkFiles.bin"));
    boxes.QueueButton(1);
    EXPECT_FALSE(handler.Save());
    EXPECT_NE(std::string(boxes.LastText()).find("Bokslutet " + closingName + " kunde inte sparas helt: filen BlkFiles.bin"),
              std::string::npos)
        << boxes.LastText().GetString();
    EXPECT_FALSE(std::filesystem::exists(temp));
    // A failed save must leave the document marked as modified, or the waiting change would be
    // taken for saved.
    EXPECT_TRUE(handler.IsModified());
    std::filesystem::remove(Bin("BlkFiles.bin"));
    std::filesystem::rename(folder.File("kopia.bin"), Bin("BlkFiles.bin"));
    // The store had been through the first two failed saves before it was moved aside, and its
    // bytes are still those of the first save.
    EXPECT_EQ(ReadBytes(Bin("BlkFiles.bin")), saved);

    // Unattended, the question answers itself with Försök igen: the save gives up instead of
    // trying for ever.
    std::filesystem::create_symlink("/dev/full", temp);
    BeginSilentMessages();
    EXPECT_FALSE(handler.Save());
    EXPECT_NE(std::string(EndSilentMessages()).find("Ett fel uppstod"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));

    // Försök igen writes anew, and this time it goes through.
    std::filesystem::create_symlink("/dev/full", temp);
    // The first attempt meets the full device and asks. The second can succeed only because the
    // link was removed after the failure, so an ordinary file is made in its place.
    boxes.QueueButton(1);
    EXPECT_TRUE(handler.Save());
    // Three boxes from the attended failures and one from this retry make four; the unattended
    // save showed none.
    EXPECT_EQ(boxes.Shown().size(), 4u);
    EXPECT_NE(ReadBytes(Bin("BlkFiles.bin")), saved);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_FALSE(handler.IsModified());
}

TEST_F(AttachmentStoreTest, TheDocumentIsTitledWithTheClosingsCaption)
{
    struct CCaptionHost : CMainHost
    {
        CString GetClosingCaption() override { return "Exempel AB 2013"; }
    } captionHost;
    // The host has to be in place before NewDocument, which builds the title. It is a local
    // object, so the fixture's own host is put back before it goes out of scope.
    SetScheduleHost(&captionHost);
    COLEHandler& handler = GetOleHandler();
    handler.NewDocument();
    EXPECT_EQ(handler.GetDocument()->m_title, "Tovra Ardeno - Exempel AB 2013");
    SetScheduleHost(&mainHost);
}

TEST_F(AttachmentStoreTest, TheProgramsHostsCarryTheAttachmentsAndFindTheSchedules)
{
    RegisterScheduleClosingHosts();
    WriteBytes(folder.File("bild.png"), "bilddata");
    const int node = AttachmentNode();
    GetNewClosingHost().OnModelReset();
    ASSERT_TRUE(GetOleHandler().InsertFileForNode(node, folder.File("bild.png").c_str()));
    EXPECT_TRUE(GetDataHost().IsOleModified());
    // Adding an attachment must mark the closing itself as modified too, not just the attachment
    // document.
    EXPECT_TRUE(GetBokfData().IsModified());
    EXPECT_TRUE(GetDataHost().SaveOleAttachments());
    EXPECT_FALSE(GetDataHost().IsOleModified());
    ResetOleHandler();
    GetOpenClosingHost().LoadOleAttachments();
    EXPECT_NE(GetOleHandler().FindItemForBlock(node), nullptr);
    CBlk000* main = Main({110});
    EXPECT_EQ(GetDataHost().FindMainSchedule(main->GetUniqueId()), static_cast<CAccountLinkBlock*>(main));
    // The same schedule must be found in two ways: above by its unique id, here by position 1 and
    // its instance number.
    EXPECT_EQ(GetDataHost().FindBlockByPosition(1, main->GetInstance()), static_cast<CAccountLinkBlock*>(main));
    // The hosts are shared by the whole process, so they are taken out again and do not reach
    // later tests.
    SetOpenClosingHost(nullptr);
    SetNewClosingHost(nullptr);
    SetDataHost(nullptr);
}

} // namespace
