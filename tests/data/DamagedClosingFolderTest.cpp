// A closing folder whose closing file is damaged, whose folder cannot be written or whose disk
// is full, opened and saved through the open of a closing folder: each case gets one message
// that names the closing, the file and what to do, and no byte on the disk changes.

#include "DataTestSupport.h"

#include "data/BaseBokfData.h"
#include "data/OpenClosing.h"
#include "system/BinaryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every file below the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path().string());
    return files;
}

bool Holds(const CString& text, const std::string& part)
{
    return std::string(text.GetString()).find(part) != std::string::npos;
}

class DamagedClosingFolder : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_folder = folder.Path() + "/2012";
        fs::create_directories(m_folder + "/bin");
        // A closing of 160 accounts, saved by the writer: a file of several 4 KB blocks.
        CBokfData& data = GetBokfData();
        data.SetClosingFolder(CString(m_folder.c_str()) + "/");
        data.m_IsOpen = 1;
        data.m_CompanyName = "Skadefirman AB";
        for (int i = 0; i < 160; ++i) {
            CKonto* account = AddAccount(1000 + 10 * i, 100.0 + i);
            account->m_Name.Format("Konto nummer %d med ett långt namn", 1000 + 10 * i);
        }
        ASSERT_TRUE(SaveClosingFile());
        data.Reset();
        // The lock file is there before, so that the open leaves the folder as it found it.
        WriteBytes(m_folder + "/DnLock.dat", "");
        m_good = ReadBytes(DataFile());
        ASSERT_GT(m_good.size(), 3u * 4096);
    }
    void TearDown() override
    {
        SetLockFileOpenForTesting(nullptr);
        SetDiskRoomForTesting(-1);
        DataTest::TearDown();
    }

    std::string DataFile() const { return m_folder + "/bin/BlkData.bin"; }

    int Open()
    {
        COpenClosingRequest request;
        request.folder = CString(m_folder.c_str()) + "/";
        request.closingName = "2012";
        return OpenClosingFolder(request);
    }

    // The one message the open or save showed; fails when it showed none or more.
    CString OneMessage(size_t before = 0)
    {
        EXPECT_EQ(boxes.Shown().size(), before + 1);
        return boxes.Shown().size() > before ? boxes.Shown()[before].text : CString();
    }

    TempFolder folder;
    std::string m_folder;
    std::string m_good;
};

struct Damage
{
    const char* name;
    std::function<void(std::string& bytes)> apply; // null: the file is deleted
};

const Damage kDamages[] = {
    {"cut in half", [](std::string& b) { b.resize(b.size() / 2); }},
    {"short by one byte", [](std::string& b) { b.pop_back(); }},
    {"empty", [](std::string& b) { b.clear(); }},
    {"4 KB zeroed in the middle", [](std::string& b) { std::fill_n(b.begin() + static_cast<long>(b.size() / 2 - 2048), 4096, '\0'); }},
    // Inside the chart: the records of zeros read as accounts without a number.
    {"4 KB zeroed inside the chart", [](std::string& b) {
         std::fill_n(b.begin() + static_cast<long>(b.find("Konto nummer 1100")), 4096, '\0');
     }},
    {"deleted", nullptr},
};

} // namespace

TEST_F(DamagedClosingFolder, TheUndamagedClosingOpensWithEveryAccount)
{
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 160);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(GetBokfData().IsWriteProtected());
}

TEST_F(DamagedClosingFolder, ADamagedClosingFileIsRefusedWithOneMessageAndLeftAsItIs)
{
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        std::string bytes = m_good;
        if (damage.apply) {
            damage.apply(bytes);
            WriteBytes(DataFile(), bytes);
        } else {
            fs::remove(DataFile());
        }
        const auto before = Snapshot(m_folder);
        const size_t shown = boxes.Shown().size();
        EXPECT_NE(Open(), CLOSINGREAD_OK);
        EXPECT_EQ(GetBokfData().m_IsOpen, 0);
        const CString text = OneMessage(shown);
        EXPECT_TRUE(Holds(text, "BlkData.bin")) << text.GetString();
        EXPECT_TRUE(Holds(text, m_folder)) << text.GetString();
        EXPECT_TRUE(Holds(text, "säkerhetskopia")) << text.GetString();
        EXPECT_FALSE(Holds(text, "annan användare")) << text.GetString();
        EXPECT_EQ(Snapshot(m_folder), before);
    }
}

// A folder nobody may write: the lock file cannot be opened for writing (EROFS, EACCES). The
// closing opens read-only with the reason once; nothing is written, not even by a save.
TEST_F(DamagedClosingFolder, AReadOnlyFolderOpensReadOnlyWithTheReasonOnce)
{
    for (int error : {EROFS, EACCES}) {
        SCOPED_TRACE(error);
        SetLockFileOpenForTesting([error](const char* path, int flags) {
            if ((flags & O_ACCMODE) != O_RDONLY) {
                errno = error;
                return -1;
            }
            return ::open(path, flags);
        });
        // A killed save's temporary file stays too: nothing of the folder may be touched.
        WriteBytes(m_folder + "/bin/~BlkData.tmp", "half");
        const auto before = Snapshot(m_folder);
        const size_t shown = boxes.Shown().size();
        ASSERT_EQ(Open(), CLOSINGREAD_OK);
        EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 160);
        EXPECT_TRUE(GetBokfData().IsWriteProtected());
        const CString text = OneMessage(shown);
        EXPECT_TRUE(Holds(text, "skrivskyddat")) << text.GetString();
        EXPECT_TRUE(Holds(text, m_folder)) << text.GetString();
        EXPECT_FALSE(Holds(text, "annan användare")) << text.GetString();
        AddAccount(9999, 1.0);
        EXPECT_FALSE(SaveClosingFile());
        EXPECT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(Snapshot(m_folder), before);
        fs::remove(m_folder + "/bin/~BlkData.tmp");
    }
}

// "In use" only when another program holds the lock, in a writable folder or a read-only one.
TEST_F(DamagedClosingFolder, InUseOnlyWhenAnotherProgramHoldsTheLock)
{
    const int other = ::open((m_folder + "/DnLock.dat").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        if (readOnly)
            SetLockFileOpenForTesting([](const char* path, int flags) {
                if ((flags & O_ACCMODE) != O_RDONLY) {
                    errno = EROFS;
                    return -1;
                }
                return ::open(path, flags);
            });
        const size_t shown = boxes.Shown().size();
        EXPECT_NE(Open(), CLOSINGREAD_OK);
        EXPECT_TRUE(Holds(OneMessage(shown), "annan användare"));
    }
    ::close(other);
    // Without the other program, a lock file that cannot be opened for another reason is not
    // called "in use".
    SetLockFileOpenForTesting([](const char*, int) {
        errno = EIO;
        return -1;
    });
    const size_t shown = boxes.Shown().size();
    EXPECT_NE(Open(), CLOSINGREAD_OK);
    const CString text = OneMessage(shown);
    EXPECT_TRUE(Holds(text, "DnLock.dat")) << text.GetString();
    EXPECT_FALSE(Holds(text, "annan användare")) << text.GetString();
}

// A disk that fills during the save: one message that names the closing, the file and the full
// disk; the old closing file stays byte for byte and no temporary file is left.
TEST_F(DamagedClosingFolder, AFullDiskSaveSaysSoOnceAndLeavesTheOldFile)
{
    for (int64_t room : {int64_t{0}, int64_t{100}, static_cast<int64_t>(m_good.size() / 2),
                         static_cast<int64_t>(m_good.size())}) {
        SCOPED_TRACE(room);
        ASSERT_EQ(Open(), CLOSINGREAD_OK);
        // One more account than on the disk: the new file needs more room than the old.
        AddAccount(9999, 1.0)->m_Name = "Ett nytt konto";
        const auto before = Snapshot(m_folder);
        const size_t shown = boxes.Shown().size();
        SetDiskRoomForTesting(room);
        EXPECT_FALSE(SaveClosingFile());
        SetDiskRoomForTesting(-1);
        const CString text = OneMessage(shown);
        EXPECT_TRUE(Holds(text, "disken är full")) << text.GetString();
        EXPECT_TRUE(Holds(text, "BlkData.bin")) << text.GetString();
        EXPECT_TRUE(Holds(text, m_folder)) << text.GetString();
        EXPECT_EQ(Snapshot(m_folder), before);
    }
    // With room again the same closing saves.
    EXPECT_TRUE(SaveClosingFile());
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 161);
}

// The temporary files of a save that was killed go when the closing is opened.
TEST_F(DamagedClosingFolder, TheTemporaryFilesOfAKilledSaveGoAtTheOpen)
{
    WriteBytes(m_folder + "/bin/~BlkData.tmp", std::string(5000, 'x'));
    WriteBytes(m_folder + "/bin/.Br.bin.tmp-a1B2c3", "half a template");
    WriteBytes(m_folder + "/bin/~BlkFiles.tmp", "half an attachment");
    const auto before = Snapshot(m_folder);
    ASSERT_EQ(Open(), CLOSINGREAD_OK);
    auto after = Snapshot(m_folder);
    EXPECT_EQ(after.count("bin/~BlkData.tmp"), 0u);
    EXPECT_EQ(after.count("bin/.Br.bin.tmp-a1B2c3"), 0u);
    EXPECT_EQ(after.count("bin/~BlkFiles.tmp"), 0u);
    EXPECT_EQ(after.size(), before.size() - 3);
    EXPECT_EQ(after["bin/BlkData.bin"], m_good);
    EXPECT_TRUE(boxes.Shown().empty());
}
