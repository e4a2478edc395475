/*
 * Runs the backup engine from collecting files to restoring them, against real files in a
 * temporary home folder, and compares bytes, folder contents and messages. A test engine answers
 * the engine's questions through function members, while the fixture fixes the clock, simulates
 * disk capacity and records message boxes. Most tests collect modules and files, call Run to write
 * volumes, then open the result, select a module with its target folder and call Run again.
 * Damaged, hostile and old containers are built by hand as byte strings instead. The simulated
 * capacity is worked out from the files present, so volume changes happen at predictable sizes.
 */
#include "system/Backup.h"
#include "system/BackupEx.h"
#include "system/BackupFormat.h"
#include "system/MessageBox.h"
#include "system/Path.h"

#include "platform/dcl/Dcl.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"

#include "../platform/os/TempHome.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <fcntl.h>
#include <ftw.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

// Little-endian byte strings for expected and hand-made containers.
struct Bytes
{
    std::string s;
    // The writers return the object itself so that a record can be written as one chain in the
    // order of its fields. The cast keeps the low eight bits, which is why the wider writers mask
    // and shift before they call this one.
    Bytes& U8(unsigned v) { s += static_cast<char>(v); return *this; }
    Bytes& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Bytes& U32(uint32_t v) { for (int i = 0; i < 4; ++i) U8((v >> (8 * i)) & 0xFF); return *this; }
    Bytes& U64(uint64_t v) { for (int i = 0; i < 8; ++i) U8((v >> (8 * i)) & 0xFF); return *this; }
    // Lengths and offsets take eight bytes in the wide layout and four in the narrow one. A value
    // above 32 bits would lose its upper half in the narrow form.
    Bytes& Len(uint64_t v, bool wide) { return wide ? U64(v) : U32(static_cast<uint32_t>(v)); }
    Bytes& Raw(const std::string& raw) { s += raw; return *this; }
    // The count includes the closing NUL, so Text("Data") writes 5 and then five bytes, and
    // Text("") still writes a count of 1 and a single NUL.
    Bytes& Text(const std::string& text) { return U32(static_cast<uint32_t>(text.size() + 1)).Raw(text).U8(0); }
    // A time has no count before it: its 14 digits and a NUL always fill 15 bytes, and the offsets
    // worked out in the tests below rely on that.
    Bytes& Time(const char* text) { return Raw(text).U8(0); }
};

// Reads a little-endian number by starting at its highest byte and shifting down to the lowest:
// the bytes 2C 01 give 0x01, then 0x012C, which is 300. The checked at() throws when a container
// is shorter than expected, so the test fails there instead of comparing stray memory.
uint64_t Le(const std::string& bytes, size_t at, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
    return v;
}

// Compresses with the library directly, outside the engine, so that an expected container can be
// put together independently and compared with the one the engine wrote.
std::string Packed(const std::string& data)
{
    std::vector<uint8_t> out;
    EXPECT_EQ(dcl::ImplodeBuffer(reinterpret_cast<const uint8_t*>(data.data()), data.size(), out), dcl::Result::Ok);
    return std::string(out.begin(), out.end());
}

std::string Unpacked(const std::string& stream)
{
    std::vector<uint8_t> out;
    EXPECT_EQ(dcl::ExplodeBuffer(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(), out), dcl::Result::Ok);
    return std::string(out.begin(), out.end());
}

// Makes data that hardly compresses, so the packed size stays near the given size and fills
// volumes where a test wants it. The seed is fixed: two calls with the same size give equal bytes,
// and a shorter result is the beginning of a longer one. The unsigned arithmetic wraps by design.
std::string Noise(size_t size)
{
    std::string data(size, '\0');
    uint32_t x = 12345;
    for (char& c : data) {
        x = x * 1103515245u + 12345u;
        // The shift leaves nine bits and the cast keeps eight of them, bits 23 to 30. The low bits
        // of such a generator repeat after short periods and would compress too well.
        c = static_cast<char>(x >> 23);
    }
    return data;
}

// The engine with its questions answered by the test.
class CTestBackup : public CPBackup
{
public:
    explicit CTestBackup(int mode) : CPBackup(mode) {}

    std::function<CString(int)> folderFor;
    // Volume numbers in the order they were asked for. An empty list proves that a run was refused
    // before it wanted a folder.
    std::vector<int> asked;
    std::function<int(const CString&)> fileDecision;
    std::function<int(const CString&)> submoduleDecision;
    std::function<bool(const CString& file)> progress;
    bool acceptOtherKind = false;
    // Set for the recovery read, where the files get their final names from OnSubmoduleRestored
    // below.
    bool renameEachSubmodule = false;

    // The request is noted before it is answered, so even a refused one is counted. With no
    // folderFor the answer is an empty path, which stands for a cancelled question. A restore
    // first asks for volume -1, meaning the last volume of the set, since that one holds the
    // index.
    CString AskForVolumeFolder(int volume) override
    {
        asked.push_back(volume);
        return folderFor ? folderFor(volume) : CString();
    }
    // The name arrives as a changeable reference, but the test only reads it to choose an answer.
    // Without a decision function each file is restored.
    int ConfirmRestoreFile(const CString&, CString& name) override
    {
        return fileDecision ? fileDecision(name) : BACKUP_GO_ON;
    }
    int ConfirmRestoreSubmodule(const CString&, CString& name) override
    {
        return submoduleDecision ? submoduleDecision(name) : BACKUP_GO_ON;
    }
    // Returning false cancels the running backup or restore. Only the file name is passed on, so a
    // test can stop at a chosen file.
    bool OnProgress(const CString&, const CString&, const CString&, const CString& file, uint64_t, uint64_t) override
    {
        return progress ? progress(file) : true;
    }
    bool AcceptOtherKind(uint16_t, uint16_t) override { return acceptOtherKind; }
    // These two open the engine's own rename and delete passes to the tests, so that they can be
    // tried on a prepared folder without a restore around them.
    bool RenameTemps(const CString& folder) { return RenameTempFiles(folder); }
    bool DeleteTemps(const CString& folder) { return DeleteTempFiles(folder); }
    void OnSubmoduleRestored(const CString&, CString&) override
    {
        if (renameEachSubmodule)
            RenameTempFiles(GetRecoveryFolder());
    }
};

// Gives each test its own home folder, a fixed clock and a simulated disk. The clock, the disk
// query and the mail sender are global hooks, so what a test installs must be taken out again
// before the fixture is gone.
class BackupTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The fixed moment is 2 October 2013, 14:30:05, which is the stamp 20131002143005 that the
        // expected headers carry.
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 10, now.day = 2;
            now.hour = 14, now.minute = 30, now.second = 5;
            return now;
        });
        // A folder with a capacity is "full" when its files fill it; other folders have room.
        SetDiskFreeSpaceForTesting([this](const char* path, DiskSpace& space) {
            std::string folder = path;
            // A caller may pass the folder with a closing slash, as the tests with m_lastFolder
            // do, while m_capacity is keyed without one. The size check keeps the root path from
            // becoming empty.
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            const auto it = m_capacity.find(folder);
            // A folder without an entry has 1 GiB. The extra room is fetched anew at each query,
            // so it can grow while a backup is running, and it counts only for folders with a set
            // capacity.
            const uint64_t capacity = it == m_capacity.end() ? uint64_t{1} << 30 : it->second + m_extraRoom();
            const uint64_t used = UsedBytes(folder);
            // The values are unsigned: with 10 bytes of capacity and 12 used, a plain subtraction
            // would wrap to a huge free space, so a folder filled past its capacity reports 0.
            space.freeToCaller = capacity > used ? capacity - used : 0;
            return true;
        });
    }
    void TearDown() override
    {
        // The disk hook holds a pointer to this fixture and the mail hook may refer to a test's
        // local variables. Both are cleared here, before the base class tears down the home
        // folder.
        SetClockForTesting(nullptr);
        SetDiskFreeSpaceForTesting(nullptr);
        SetBackupMailSender(nullptr);
        TempHomeTest::TearDown();
    }

    // Adds up the regular files directly in the folder and leaves subfolders out. A folder that
    // cannot be opened counts as 0 bytes used.
    static uint64_t UsedBytes(const std::string& folder)
    {
        uint64_t used = 0;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* e = readdir(dir)) {
                struct stat st;
                if (stat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                    used += static_cast<uint64_t>(st.st_size);
            }
            closedir(dir);
        }
        return used;
    }

    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
    void SetCapacity(const std::string& rel, uint64_t bytes) { m_capacity[Path(rel)] = bytes; }

    // Turns local date fields into a time_t. The struct counts years from 1900 and months from 0,
    // so 2013-05-06 becomes 113, 4 and 6. The -1 lets the system decide whether summer time
    // applied on that date, which a fixed 0 would shift by an hour in summer.
    static time_t LocalTimeT(int y, int mo, int d, int h, int mi, int s)
    {
        struct tm t = {};
        t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d;
        t.tm_hour = h, t.tm_min = mi, t.tm_sec = s, t.tm_isdst = -1;
        return mktime(&t);
    }
    void SetMTime(const std::string& rel, time_t t) const
    {
        // Sets access and modification time alike, with zero nanoseconds, because the stored
        // stamps go no finer than seconds.
        const timespec times[2] = {{t, 0}, {t, 0}};
        utimensat(AT_FDCWD, Path(rel).c_str(), times, 0);
    }
    struct stat Stat(const std::string& rel) const
    {
        // A missing file leaves the struct all zero, so its mode has no permission bits and its
        // time is 0.
        struct stat st = {};
        stat(Path(rel).c_str(), &st);
        return st;
    }
    // Every file below a folder, relative to it.
    std::set<std::string> Files(const std::string& rel) const { return FilesBelow(rel, false); }
    void DeleteTree(const std::string& rel) const { RemoveTree(Path(rel)); }
    bool AnyTempFile(const std::string& rel) const
    {
        for (const std::string& f : Files(rel))
            if (f.find("~PBTMP~") != std::string::npos)
                return true;
        return false;
    }
    // Looks for a box with exactly this text among those recorded since the test began. Tests that
    // loop over cases remember the count before each case instead, so that a message from an
    // earlier case is not taken for theirs.
    bool Shown(const char* text) const
    {
        for (const MessageBoxRequest& r : m_boxes.Shown())
            if (r.text == text)
                return true;
        return false;
    }

    // Backs up the folder rel (all files, submodule "") into out/ as one module "M".
    void BackupFolder(const std::string& rel, const std::string& out = "out")
    {
        MakeDir(out);
        // No submodule is added by name, so the files land in one with an empty name. The default
        // prefix makes the first volume DN1.PBU in the folder out.
        CTestBackup backup(BACKUP_MODE_BACKUP);
        backup.folderFor = [&](int) { return P(out); };
        ASSERT_TRUE(backup.AddModule("M", P(rel)));
        ASSERT_TRUE(backup.AddFiles("*.*"));
        ASSERT_EQ(backup.Run(""), 1);
    }

    // Opens out/ for restore; the folder is given once for the last volume.
    int OpenRestore(CTestBackup& restore, const std::string& in = "out")
    {
        // Each volume is asked for once; a second request for it is cancelled, as a user
        // would when the disk asked for does not exist.
        auto answered = std::make_shared<std::set<int>>();
        // The set sits behind a shared pointer because the function is stored in the engine and
        // outlives this call. -1 and 1 are different keys: a single-volume restore gets the folder
        // for the last volume and once more for volume 1, and only a repeated number is refused.
        restore.folderFor = [this, in, answered](int volume) {
            return answered->insert(volume).second ? P(in) : CString();
        };
        return restore.OpenForRestore();
    }

    // A container written by hand: one module of stored (not compressed) files, in the layout of
    // the version given.
    std::string StoredContainer(uint32_t version, const std::vector<std::pair<std::string, std::string>>& files,
                                uint16_t kind = kDefaultBackupKind)
    {
        // From version 200 on, lengths and offsets are eight bytes wide; below it they are four.
        const bool wide = version >= 200;
        Bytes b;
        // Kind 2 bytes, version 4, index offset 8 or 4 and time 15 make a header of 29 bytes in
        // the wide layout and 25 in the narrow one. The offset is written as 0 because the index
        // position is not known yet.
        b.U16(kind).U32(version).Len(0, wide).Time("20131002143005");
        const size_t module = b.s.size();
        b.U16(kBackupTagModule).U16(kBackupTagSubmodule).Text("");
        // A stored file has a single length before its data, while a compressed one has the
        // original length and then the packed length. Names go in exactly as given, so a test can
        // write ones that the engine would never collect.
        for (const auto& [name, data] : files)
            b.U16(kBackupTagFile).Text(name).Time("20120304050607").Time("20120304050607").U8(0)
                .Len(data.size(), wide).Raw(data);
        const size_t index = b.s.size();
        // The index gives the module's name, the volume it starts on and its offset there. The
        // closing 0 goes with stored data; the containers that the engine compresses carry 1 in
        // this field.
        b.U16(kBackupTagIndex).U32(1).Text("M").U16(1).Len(module, wide).U32(0);
        Bytes offset;
        offset.Len(index, wide);
        // The offset field lies after kind and version, at 2 + 4 = 6. Replacing as many bytes as
        // are put in leaves the positions already noted valid.
        b.s.replace(6, offset.s.size(), offset.s);
        return b.s;
    }

    CScriptedMessageBoxes m_boxes;
    std::map<std::string, uint64_t> m_capacity;
    // Called at each free-space query, so a test can let room appear in the middle of a backup.
    std::function<uint64_t()> m_extraRoom = [] { return uint64_t{0}; };
};

// ---- The bytes of a container ------------------------------------------------------------------

TEST_F(BackupTest, SmallContainerHasTheHeaderRecordsAndIndexByteForByte)
{
    // The lines repeat words so that compression has something to find, and they are plain text,
    // which the stream's first byte is checked for below.
    const std::string text = "Verifikation 1;Bank;1000,00\r\nVerifikation 2;Kassa;250,50\r\n";
    MakeDir("src");
    WriteFile("src/a.txt", text);
    WriteFile("src/empty.txt", "");
    SetMTime("src/a.txt", LocalTimeT(2013, 5, 6, 14, 5, 9));
    SetMTime("src/empty.txt", LocalTimeT(2012, 1, 2, 3, 4, 5));
    MakeDir("out");

    CTestBackup backup(BACKUP_MODE_BACKUP);
    backup.folderFor = [&](int) { return P("out"); };
    backup.SetInfo("Orgnr", "556000-0000");
    ASSERT_TRUE(backup.AddModule("Bokslut", P("src")));
    ASSERT_TRUE(backup.AddSubmodule("Data"));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    ASSERT_EQ(backup.Run(""), 1);
    EXPECT_EQ(backup.asked, std::vector<int>{1});

    const std::string packed = Packed(text);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 1); // text mode
    EXPECT_EQ(packed[1], 5); // 2048-byte dictionary

    Bytes b;
    // The header takes 2 + 4 + 8 + 15 = 29 bytes, so the first record starts at 29. The info entry
    // there is nothing but its two-byte tag, which puts the module at 31.
    b.U16(0x4265).U32(200).U64(0).Time("20131002143005");
    b.Raw("HM");                         // the info entry, at 29
    b.Raw("HM").Raw("HS").Text("Data");  // the module, at 31
    b.Raw("HF").Text("a.txt").Time("20130506140509").Time("20130506140509").U8(0).U64(text.size());
    b.U64(packed.size()).Raw(packed);
    // An empty file has both lengths 0 and no stream at all, not even the two header bytes that a
    // compressed stream starts with.
    b.Raw("HF").Text("empty.txt").Time("20120102030405").Time("20120102030405").U8(0).U64(0).U64(0);
    const uint64_t index = b.s.size();
    b.Raw("HI").U32(2);
    // The info pair travels entirely in the entry's name. Its index entry otherwise has the same
    // shape as a module's, and it is included in the count of 2.
    b.Text("^~iNfO~^\tOrgnr\t556000-0000").U16(1).U64(29).U32(1);
    b.Text("Bokslut").U16(1).U64(31).U32(1);
    Bytes offset;
    offset.U64(index);
    b.s.replace(6, 8, offset.s);

    EXPECT_EQ(ReadFile("out/DN1.PBU"), b.s);
    // The volume file carries the backup's date and time.
    EXPECT_EQ(Stat("out/DN1.PBU").st_mtime, LocalTimeT(2013, 10, 2, 14, 30, 5));
}

TEST_F(BackupTest, VolumeChangeInsideCompressedDataWritesContinuationAndPerVolumeLengths)
{
    // 20000 bytes of noise outgrow the 4000 and 8000 bytes of the first two volumes together, so
    // the stream must run on into the third, which has no limit.
    const std::string big = Noise(20000);
    MakeDir("src");
    WriteFile("src/big.bin", big);
    WriteFile("src/small.txt", "efter bytet");
    for (const char* v : {"vol1", "vol2", "vol3"})
        MakeDir(v);
    SetCapacity("vol1", 4000);
    SetCapacity("vol2", 8000);

    CTestBackup backup(BACKUP_MODE_BACKUP);
    backup.folderFor = [&](int n) { return P("vol" + std::to_string(n)); };
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    ASSERT_EQ(backup.Run(""), 1);
    EXPECT_EQ(backup.asked, (std::vector<int>{1, 2, 3}));

    const std::string v1 = ReadFile("vol1/DN1.PBU"), v2 = ReadFile("vol2/DN2.PBU"), v3 = ReadFile("vol3/DN3.PBU");
    ASSERT_EQ(v1.size(), 4000u); // filled to the last byte
    ASSERT_EQ(v2.size(), 8000u);
    // The time stands at 2 + 4 + 8 = 14 in each volume. All three must carry the same stamp, the
    // moment of the backup, with its closing NUL as the 15th byte.
    for (const std::string* v : {&v1, &v2, &v3})
        EXPECT_EQ(v->substr(14, 15), std::string("20131002143005\0", 15));
    // An offset of 0 marks a volume that does not contain the index.
    EXPECT_EQ(Le(v1, 6, 8), 0u);
    EXPECT_EQ(Le(v2, 6, 8), 0u);

    // Volume 1: HM, HS "", HF big.bin, its length field and the first part.
    const std::string entry = Bytes().Raw("HM").Raw("HS").Text("").Raw("HF").Text("big.bin").s;
    ASSERT_EQ(v1.substr(29, entry.size()), entry);
    // The entry is 2 + 2 + 5 + 2 + 12 = 23 bytes. Adding the header, two times, one byte and the
    // original length gives 29 + 23 + 15 + 15 + 1 + 8 = 91, where the packed length stands.
    const size_t lengthField = 29 + entry.size() + 15 + 15 + 1 + 8;
    EXPECT_EQ(Le(v1, lengthField - 8, 8), big.size());
    const uint64_t part1 = Le(v1, lengthField, 8);
    // The field counts only the packed bytes in this volume, not the whole stream: 4000 - 91 - 8 =
    // 3901.
    EXPECT_EQ(part1, v1.size() - lengthField - 8);

    // Volumes 2 and 3 open with "CF" and the count of the bytes each one carries.
    ASSERT_EQ(v2.substr(29, 2), "CF");
    // The tag at 29 and the eight-byte count bring the data to 39, so the full second volume
    // carries 8000 - 39 = 7961 bytes.
    const uint64_t part2 = Le(v2, 31, 8);
    EXPECT_EQ(part2, v2.size() - 39);
    ASSERT_EQ(v3.substr(29, 2), "CF");
    const uint64_t part3 = Le(v3, 31, 8);
    // Joined without their headers, the three parts must form one valid stream, so a volume change
    // may not restart the compression or add bytes inside it.
    const std::string stream = v1.substr(lengthField + 8) + v2.substr(39) + v3.substr(39, part3);
    EXPECT_EQ(Unpacked(stream), big);
    EXPECT_EQ(v3.substr(39 + part3, 2), "HF");

    // Only the last volume points at the index.
    const uint64_t index = Le(v3, 6, 8);
    ASSERT_LT(index, v3.size());
    EXPECT_EQ(v3.substr(index, 2), "HI");

    // The restore finds the index through the headers and reads across both changes.
    CTestBackup restore(BACKUP_MODE_RESTORE);
    // The engine asks for volume -1 before it knows how many there are. The test hands it the
    // third, whose index offset is not 0, and the engine then asks for 1, 2 and 3 as it reads the
    // data in order.
    restore.folderFor = [&](int n) { return P(n == -1 ? "vol3" : "vol" + std::to_string(n)); };
    ASSERT_EQ(restore.OpenForRestore(), 1);
    EXPECT_EQ(restore.GetModuleName(0), "M");
    MakeDir("dst");
    restore.SelectModule(0, P("dst"));
    ASSERT_EQ(restore.Run(P("dst")), 1);
    EXPECT_EQ(restore.asked, (std::vector<int>{-1, 1, 2, 3}));
    EXPECT_EQ(ReadFile("dst/big.bin"), big);
    EXPECT_EQ(ReadFile("dst/small.txt"), "efter bytet");
    EXPECT_FALSE(AnyTempFile("dst"));
}

TEST_F(BackupTest, FileSkippedAcrossAVolumeChangeIsPassedOverInAllItsParts)
{
    MakeDir("src");
    WriteFile("src/a.bin", Noise(9000));
    WriteFile("src/b.txt", "nästa fil");
    for (const char* v : {"vol1", "vol2", "vol3"})
        MakeDir(v);
    // The first volume has room for 3000 - 97 = 2903 packed bytes and the second for 3000 - 39 =
    // 2961. That makes 5864, so noise of 9000 bytes continues in the third volume.
    SetCapacity("vol1", 3000);
    SetCapacity("vol2", 3000);
    CTestBackup backup(BACKUP_MODE_BACKUP);
    backup.folderFor = [&](int n) { return P("vol" + std::to_string(n)); };
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    ASSERT_EQ(backup.Run(""), 1);
    // Without a third volume the skip would cross fewer parts than the test is meant to cover.
    ASSERT_TRUE(Exists("vol3/DN3.PBU"));

    CTestBackup restore(BACKUP_MODE_RESTORE);
    restore.folderFor = [&](int n) { return P(n == -1 ? "vol3" : "vol" + std::to_string(n)); };
    // The skipped file still has to be read past, part by part, or the engine would not find the
    // record of b.txt that follows it in the last volume.
    restore.fileDecision = [](const CString& name) { return name == "a.bin" ? BACKUP_SKIP_FILE : BACKUP_GO_ON; };
    ASSERT_EQ(restore.OpenForRestore(), 1);
    MakeDir("dst");
    restore.SelectModule(0, P("dst"));
    ASSERT_EQ(restore.Run(P("dst")), 1);
    EXPECT_EQ(Files("dst"), std::set<std::string>{"b.txt"});
    EXPECT_EQ(ReadFile("dst/b.txt"), "nästa fil");
}

// ---- Restore decisions -------------------------------------------------------------------------

TEST_F(BackupTest, RestoreDecisions)
{
    MakeDir("src");
    for (const char* f : {"a1.txt", "a2.txt", "a3.txt", "b1.txt"})
        WriteFile(std::string("src/") + f, std::string("ny ") + f);
    MakeDir("out");
    {
        CTestBackup backup(BACKUP_MODE_BACKUP);
        backup.folderFor = [&](int) { return P("out"); };
        ASSERT_TRUE(backup.AddModule("M", P("src")));
        ASSERT_TRUE(backup.AddSubmodule("A"));
        ASSERT_TRUE(backup.AddFiles("a*.txt"));
        ASSERT_TRUE(backup.AddSubmodule("B"));
        ASSERT_TRUE(backup.AddFiles("b*.txt"));
        ASSERT_EQ(backup.Run(""), 1);
    }

    // The rows show how far each answer reaches. BACKUP_SKIP for a2.txt drops a3.txt too but lets
    // submodule B go on, whereas BACKUP_SKIP_FILE drops a2.txt alone. BACKUP_ABORT gives up even
    // a1.txt, although that file came earlier in the same run.
    const struct Case
    {
        const char* what;
        int onA2;          // ConfirmRestoreFile's answer for a2.txt (6 for the others)
        int onSubmoduleA;  // ConfirmRestoreSubmodule's answer for A
        int result;
        std::set<std::string> restored;
    } cases[] = {
        {"everything", BACKUP_GO_ON, BACKUP_GO_ON, 1, {"a1.txt", "a2.txt", "a3.txt", "b1.txt"}},
        {"skip one file", BACKUP_SKIP_FILE, BACKUP_GO_ON, 1, {"a1.txt", "a3.txt", "b1.txt"}},
        {"skip the rest of the submodule", BACKUP_SKIP, BACKUP_GO_ON, 1, {"a1.txt", "b1.txt"}},
        {"abort", BACKUP_ABORT, BACKUP_GO_ON, 0, {}},
        {"skip a submodule", BACKUP_GO_ON, BACKUP_SKIP, 1, {"b1.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteTree("dst");
        MakeDir("dst");
        // An old a1.txt makes the abort and the skipped submodule visible: the old text must
        // survive in both, where a mere check for existence would say nothing.
        WriteFile("dst/a1.txt", "gammal");
        CTestBackup restore(BACKUP_MODE_RESTORE);
        restore.fileDecision = [&](const CString& name) { return name == "a2.txt" ? c.onA2 : BACKUP_GO_ON; };
        restore.submoduleDecision = [&](const CString& name) { return name == "A" ? c.onSubmoduleA : BACKUP_GO_ON; };
        ASSERT_EQ(OpenRestore(restore), 1);
        restore.SelectModule(0, P("dst"));
        EXPECT_EQ(restore.Run(P("dst")), c.result);
        for (const char* f : {"a1.txt", "a2.txt", "a3.txt", "b1.txt"}) {
            // A restored file has the new text. Among the others, a1.txt keeps its old text and
            // the rest must not exist, since the target never had them.
            if (c.restored.count(f))
                EXPECT_EQ(ReadFile(std::string("dst/") + f), std::string("ny ") + f) << f;
            else if (std::string(f) == "a1.txt")
                EXPECT_EQ(ReadFile("dst/a1.txt"), "gammal");
            else
                EXPECT_FALSE(Exists(std::string("dst/") + f)) << f;
        }
        EXPECT_FALSE(AnyTempFile("dst"));
    }
    // The read error comes from the abort row. Shown searches the whole test, so it can be checked
    // after the loop.
    EXPECT_TRUE(Shown("Läsfel. Återställningen avbryts."));
}

TEST_F(BackupTest, CancelInTheMiddleKeepsOldFilesAndLeavesNoTemporaryFile)
{
    MakeDir("src");
    MakeDir("src/bin");
    WriteFile("src/a.txt", "ny a");
    WriteFile("src/bin/b.txt", "ny b");
    WriteFile("src/c.txt", "ny c");
    BackupFolder("src");

    MakeDir("dst");
    MakeDir("dst/bin");
    WriteFile("dst/a.txt", "gammal a");
    WriteFile("dst/bin/b.txt", "gammal b");
    CTestBackup restore(BACKUP_MODE_RESTORE);
    // Returning false for c.txt stops the run there. Files unpacked earlier have only their
    // temporary names by then, which is why the old a.txt and bin/b.txt must still be in place.
    restore.progress = [](const CString& file) { return file != "c.txt"; };
    ASSERT_EQ(OpenRestore(restore), 1);
    restore.SelectModule(0, P("dst"));
    EXPECT_EQ(restore.Run(P("dst")), 0);
    EXPECT_EQ(ReadFile("dst/a.txt"), "gammal a");
    EXPECT_EQ(ReadFile("dst/bin/b.txt"), "gammal b");
    EXPECT_FALSE(Exists("dst/c.txt"));
    EXPECT_FALSE(AnyTempFile("dst"));
    // A cancel through the progress function has its own text, different from the read error that
    // an abort answer gives.
    EXPECT_TRUE(Shown("Återställningen avbryts."));
}

TEST_F(BackupTest, LeftoversOfAnInterruptedRestoreNeverReplaceTheUsersFiles)
{
    MakeDir("src");
    WriteFile("src/b.txt", "ny b");
    BackupFolder("src");
    // A restore that was cut off (the program ended) left a half-written a.txt; the user has
    // worked on a.txt since.
    MakeDir("dst");
    MakeDir("dst/bin");
    WriteFile("dst/a.txt", "aktuell a");
    // The container has no a.txt, so this leftover belongs to no file of the coming restore. A
    // final rename that took any temporary name it found would put "halv" over "aktuell a".
    WriteFile("dst/~PBTMP~a.txt~PBTMP~", "halv");
    WriteFile("dst/bin/c.txt", "aktuell c");
    // The same in a subfolder, which the clean-up must reach as well even though no member of the
    // container lies there.
    WriteFile("dst/bin/~PBTMP~c.txt~PBTMP~", "halv");

    CTestBackup restore(BACKUP_MODE_RESTORE);
    ASSERT_EQ(OpenRestore(restore), 1);
    restore.SelectModule(0, P("dst"));
    ASSERT_EQ(restore.Run(P("dst")), 1);
    EXPECT_EQ(ReadFile("dst/b.txt"), "ny b");
    EXPECT_EQ(ReadFile("dst/a.txt"), "aktuell a");
    EXPECT_EQ(ReadFile("dst/bin/c.txt"), "aktuell c");
    EXPECT_FALSE(AnyTempFile("dst"));
}

TEST_F(BackupTest, RestoredFilesKeepTimesReadOnlyAndSubfolders)
{
    MakeDir("src");
    MakeDir("src/bin");
    WriteFile("src/ro.txt", "skrivskyddad");
    WriteFile("src/bin/a.dat", "i en undermapp");
    SetMTime("src/ro.txt", LocalTimeT(2012, 3, 4, 5, 6, 7));
    SetMTime("src/bin/a.dat", LocalTimeT(2011, 12, 31, 23, 59, 58));
    chmod(Path("src/ro.txt").c_str(), 0444);
    BackupFolder("src");

    CTestBackup restore(BACKUP_MODE_RESTORE);
    ASSERT_EQ(OpenRestore(restore), 1);
    MakeDir("dst");
    restore.SelectModule(0, P("dst"));
    ASSERT_EQ(restore.Run(P("dst")), 1);
    // The target had no bin folder: the restore has to make it for the member whose stored name
    // contains one.
    EXPECT_EQ(Files("dst"), (std::set<std::string>{"bin/a.dat", "ro.txt"}));
    EXPECT_EQ(ReadFile("dst/bin/a.dat"), "i en undermapp");
    EXPECT_EQ(Stat("dst/ro.txt").st_mtime, LocalTimeT(2012, 3, 4, 5, 6, 7));
    EXPECT_EQ(Stat("dst/bin/a.dat").st_mtime, LocalTimeT(2011, 12, 31, 23, 59, 58));
    // None of the three write bits may be set on the read-only file, while the ordinary one must
    // stay writable for its owner.
    EXPECT_EQ(Stat("dst/ro.txt").st_mode & 0222, 0u);
    EXPECT_NE(Stat("dst/bin/a.dat").st_mode & 0200, 0u);
    EXPECT_TRUE(Shown("Återställningen av säkerhetskopian är klar."));
}

TEST_F(BackupTest, ExistingReadOnlyFileIsReplacedByTheRestoredOne)
{
    MakeDir("src");
    WriteFile("src/a.txt", "ny");
    BackupFolder("src");
    MakeDir("dst");
    WriteFile("dst/a.txt", "gammal");
    chmod(Path("dst/a.txt").c_str(), 0444);

    CTestBackup restore(BACKUP_MODE_RESTORE);
    ASSERT_EQ(OpenRestore(restore), 1);
    restore.SelectModule(0, P("dst"));
    ASSERT_EQ(restore.Run(P("dst")), 1);
    EXPECT_EQ(ReadFile("dst/a.txt"), "ny");
}

// A member that would replace a folder, one of the target's or one the container itself asks
// for, makes the container damaged: the restore stops with the read error, every temporary
// file and every folder it made is removed and the target stays as it was.
TEST_F(BackupTest, AMemberThatWouldReplaceAFolderFailsTheRestoreAndLeavesTheTarget)
{
    const struct Case
    {
        const char* what;
        // The order of the members matters: the clash is tried with the folder's file both before
        // and after the plain file of the same name. Only the engine's own plan can reveal these
        // cases, since the target has no ny folder at the start.
        std::vector<std::pair<std::string, std::string>> members;
    } cases[] = {
        {"an existing folder", {{"a.txt", "ny"}, {"bin", "fil"}}},
        {"an existing folder named in another case", {{"a.txt", "ny"}, {"BIN", "fil"}}},
        {"a folder made for an earlier member", {{"a.txt", "ny"}, {"ny\\b.txt", "b"}, {"ny", "fil"}}},
        {"a folder made for a later member", {{"a.txt", "ny"}, {"ny", "fil"}, {"ny\\b.txt", "b"}}},
        {"a folder below a new one", {{"ny\\djup\\c.txt", "c"}, {"ny\\djup", "fil"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteTree("in");
        DeleteTree("dst");
        MakeDir("in");
        MakeDir("dst");
        MakeDir("dst/bin");
        WriteFile("dst/a.txt", "gammal");
        WriteFile("dst/bin/BlkData.bin", "orörd");
        WriteFile("in/DN1.PBU", StoredContainer(100, c.members));
        // The boxes collect over all the cases, so the count taken here marks where the messages
        // of this case begin.
        const size_t shownBefore = m_boxes.Shown().size();
        CTestBackup restore(BACKUP_MODE_RESTORE);
        ASSERT_EQ(OpenRestore(restore, "in"), 1);
        restore.SelectModule(0, P("dst"));
        EXPECT_EQ(restore.Run(P("dst")), 0);
        EXPECT_EQ(Files("dst"), (std::set<std::string>{"a.txt", "bin/BlkData.bin"}));
        // The listing above names files only, so an empty folder left behind would not show in it
        // and is checked separately.
        EXPECT_FALSE(Exists("dst/ny"));
        EXPECT_EQ(ReadFile("dst/a.txt"), "gammal");
        std::vector<std::string> shown;
        for (size_t i = shownBefore; i < m_boxes.Shown().size(); ++i)
            shown.push_back(m_boxes.Shown()[i].text.GetString());
        // Exactly one message: a damaged container is reported once, and no success text may
        // follow.
        EXPECT_EQ(shown, std::vector<std::string>{"Läsfel. Återställningen avbryts."});
    }
}

TEST_F(BackupTest, MissingModuleFolderSkipsTheModuleByDefault)
{
    MakeDir("src");
    WriteFile("src/a.txt", "a");
    BackupFolder("src");
    CTestBackup restore(BACKUP_MODE_RESTORE);
    ASSERT_EQ(OpenRestore(restore), 1);
    restore.SelectModule(0, P("saknas"));
    // With no answer given about the missing folder the module is passed over. The run still
    // counts as successful, and the folder is not created.
    EXPECT_EQ(restore.Run(P("saknas")), 1);
    EXPECT_FALSE(Exists("saknas"));
}

// ---- Damaged and hostile containers ------------------------------------------------------------

TEST_F(BackupTest, NamesLeavingTheTargetFolderAreSkippedWithAWarning)
{
    MakeDir("in");
    MakeDir("dst");
    // Six names lead out of the target or end in a dot component. The two good ones stand between
    // and after them, so the engine must pass over a refused member's data correctly to find the
    // next record.
    WriteFile("in/DN1.PBU", StoredContainer(100, {{"..\\utanfor1.txt", "x"},
                                                  {"ok.txt", "inne"},
                                                  {"\\utanfor2.txt", "x"},
                                                  {"C:\\utanfor3.txt", "x"},
                                                  {"bin\\..\\..\\utanfor4.txt", "x"},
                                                  {"/utanfor5.txt", "x"},
                                                  {"bin\\.", "x"},
                                                  {"bin\\ok2.txt", "också inne"}}));
    CTestBackup restore(BACKUP_MODE_RESTORE);
    ASSERT_EQ(OpenRestore(restore, "in"), 1);
    restore.SelectModule(0, P("dst"));
    // The others are restored, but the run is not reported as complete.
    ASSERT_EQ(restore.Run(P("dst")), 0);
    EXPECT_FALSE(Shown("Återställningen av säkerhetskopian är klar."));
    EXPECT_EQ(Files("dst"), (std::set<std::string>{"bin/ok2.txt", "ok.txt"}));
    EXPECT_EQ(ReadFile("dst/ok.txt"), "inne");
    EXPECT_EQ(ReadFile("dst/bin/ok2.txt"), "också inne");
    for (const std::string& f : Files(""))
        EXPECT_EQ(f.find("utanfor"), std::string::npos) << f;
    int warnings = 0;
    for (const MessageBoxRequest& r : m_boxes.Shown())
        warnings += r.text.Find("pekar utanför målkatalogen") >= 0;
    EXPECT_EQ(warnings, 6);
}

TEST_F(BackupTest, MembersReachingThroughALinkInTheTargetAreRefused)
{
    const struct Case
    {
        const char* what;
        const char* member; // stored name of the member that must be refused
    } cases[] = {
        {"a linked folder", "link\\through.txt"},
        {"a linked folder named in another case", "LINK\\through.txt"},
        {"a folder below a linked one", "link\\ny\\through.txt"},
        {"a linked folder below a real one", "bin\\link\\through.txt"},
        {"a linked file", "fil.txt"},
    };
    for (const Case& c : cases) {
        // Stored and compressed members are both tried, so the refusal and the passing over of the
        // data are checked for each form.
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (compressed ? ", compressed" : ", stored"));
            for (const char* rel : {"outside", "dst", "in", "src", "out"})
                DeleteTree(rel);
            // Outside the target: a file of the user's and a temporary-named file that no
            // restore into dst may rename or delete.
            MakeDir("outside");
            WriteFile("outside/fil.txt", "utanför");
            WriteFile("outside/~PBTMP~gammal.txt~PBTMP~", "orörd");
            MakeDir("dst");
            MakeDir("dst/bin");
            // Links to a folder at the top and below a real folder, and a link to a file, together
            // cover the places where a member's path can meet one. The rows that name LINK and
            // fil.txt use these same links.
            ASSERT_EQ(symlink(Path("outside").c_str(), Path("dst/link").c_str()), 0);
            ASSERT_EQ(symlink(Path("outside").c_str(), Path("dst/bin/link").c_str()), 0);
            ASSERT_EQ(symlink(Path("outside/fil.txt").c_str(), Path("dst/fil.txt").c_str()), 0);
            const std::vector<std::pair<std::string, std::string>> members = {
                {"ok.txt", "inne"}, {c.member, "genom länken"}, {"bin\\ok2.txt", "också inne"}};
            if (compressed) {
                MakeDir("src");
                for (const auto& [name, data] : members) {
                    std::string rel = name;
                    // Containers separate folders with a backslash, while the source files must be
                    // made with the system's slash.
                    std::replace(rel.begin(), rel.end(), '\\', '/');
                    // Makes the parent folders one level at a time: link/ny/through.txt has
                    // slashes at 4 and 7, so src/link is made first and src/link/ny next. In the
                    // source these are real folders, so the name reaches the container without any
                    // link.
                    for (size_t cut = rel.find('/'); cut != std::string::npos; cut = rel.find('/', cut + 1))
                        MakeDir("src/" + rel.substr(0, cut));
                    WriteFile("src/" + rel, data);
                }
                BackupFolder("src", "in");
            } else {
                MakeDir("in");
                WriteFile("in/DN1.PBU", StoredContainer(200, members));
            }
            const size_t before = m_boxes.Shown().size();
            CTestBackup restore(BACKUP_MODE_RESTORE);
            ASSERT_EQ(OpenRestore(restore, "in"), 1);
            restore.SelectModule(0, P("dst"));
            EXPECT_EQ(restore.Run(P("dst")), 0);

            // A file written through a link would show up here. The temporary-named file must also
            // remain, since a clean-up that followed the links would delete or rename it.
            EXPECT_EQ(Files("outside"), (std::set<std::string>{"fil.txt", "~PBTMP~gammal.txt~PBTMP~"}));
            EXPECT_EQ(ReadFile("outside/fil.txt"), "utanför");
            EXPECT_EQ(FilesBelow("dst", true), (std::set<std::string>{"bin/link", "bin/ok2.txt", "fil.txt", "link", "ok.txt"}));
            struct stat st = {};
            // lstat looks at the link itself. stat would follow it and could not tell an untouched
            // link from one replaced by a regular file.
            EXPECT_EQ(lstat(Path("dst/fil.txt").c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            EXPECT_EQ(ReadFile("dst/ok.txt"), "inne");
            EXPECT_EQ(ReadFile("dst/bin/ok2.txt"), "också inne");
            std::vector<CString> texts;
            for (size_t i = before; i < m_boxes.Shown().size(); ++i)
                texts.push_back(m_boxes.Shown()[i].text);
            // One refused member gives one warning that names it, and no success message comes
            // after it.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].Find("pekar utanför målkatalogen"), -1) << texts[0].str();
            EXPECT_NE(texts[0].Find(c.member), -1) << texts[0].str();
        }
    }
}

TEST_F(BackupTest, TemporaryNamedLinksAreNeverRenamedAndOnlyThemselvesDeleted)
{
    MakeDir("outside");
    WriteFile("outside/fil.txt", "utanför");
    chmod(Path("outside/fil.txt").c_str(), 0444);
    MakeDir("dst");
    // The link bears a temporary name and points to a read-only file outside. It tests both passes
    // at once: one may want to rename it, the other to delete it.
    ASSERT_EQ(symlink(Path("outside/fil.txt").c_str(), Path("dst/~PBTMP~fil.txt~PBTMP~").c_str()), 0);
    CTestBackup restore(BACKUP_MODE_RESTORE);
    EXPECT_TRUE(restore.RenameTemps(P("dst")));
    EXPECT_EQ(FilesBelow("dst", true), std::set<std::string>{"~PBTMP~fil.txt~PBTMP~"});
    // Changing permissions by name follows a link, so a pass that first made its find writable
    // would change the user's file. Its write bits are checked after each pass.
    EXPECT_EQ(Stat("outside/fil.txt").st_mode & 0222, 0u);
    EXPECT_TRUE(restore.DeleteTemps(P("dst")));
    EXPECT_TRUE(FilesBelow("dst", true).empty());
    EXPECT_EQ(ReadFile("outside/fil.txt"), "utanför");
    EXPECT_EQ(Stat("outside/fil.txt").st_mode & 0222, 0u);
}

TEST_F(BackupTest, MembersNamedWithTheTemporaryMarkerAreRefused)
{
    // A found container: members "a.txt" and "a.txt~PBTMP~".
    std::ifstream in(ARDENO_FIXTURES "/system/restore-temp-named-entry.pbu", std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(found.empty());
    const struct Case
    {
        const char* what;
        std::string container;
        std::set<std::string> restored;
        int refused;
    } cases[] = {
        {"found container", found, {"a.txt"}, 1},
        {"marker anywhere, any case",
         StoredContainer(200, {{"~PBTMP~b.txt", "x"}, {"c.txt~pbtmp~", "x"}, {"bin~PBTMP~\\d.txt", "x"},
                               {"e.txt", "e"}}),
         {"e.txt"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteTree("dst");
        MakeDir("dst");
        WriteFile("dst/a.txt", "användarens");
        MakeDir("in");
        WriteFile("in/DN1.PBU", c.container);
        const size_t before = m_boxes.Shown().size();
        CTestBackup restore(BACKUP_MODE_RESTORE);
        // Lets the container open whatever kind its header names, so that the test reaches the
        // members.
        restore.acceptOtherKind = true;
        ASSERT_EQ(OpenRestore(restore, "in"), 1);
        restore.SelectModule(0, P("dst"));
        EXPECT_EQ(restore.Run(P("dst")), 0);
        // The target starts with its own a.txt, so that name is expected in both rows. Its text
        // tells the difference: "real" where the container restored it and the user's text where
        // it did not.
        std::set<std::string> expected = c.restored;
        expected.insert("a.txt");
        EXPECT_EQ(Files("dst"), expected);
        EXPECT_EQ(ReadFile("dst/a.txt"), c.restored.count("a.txt") ? "real" : "användarens");
        int warnings = 0;
        for (size_t i = before; i < m_boxes.Shown().size(); ++i)
            warnings += m_boxes.Shown()[i].text.Find("pekar utanför målkatalogen") >= 0;
        // The second row refuses three names: the marker in front, in small letters at the end,
        // and inside a folder name. One good file is left to be restored.
        EXPECT_EQ(warnings, c.refused);
    }
}

TEST_F(BackupTest, HeadersOfOtherKindsAndVersions)
{
    const struct Case
    {
        const char* what;
        uint16_t kind;
        uint32_t version;
        bool acceptOtherKind;
        // The result of opening: 1 when there is a module to restore and -1 when the container is
        // refused. A container with info pairs alone gives 0, as a later test shows.
        int opened;
        const char* message;
    } cases[] = {
        {"old layout", kDefaultBackupKind, 150, false, 1, nullptr},
        {"other kind refused", 0x4264, 200, false, -1, "Felaktig backuptyp."},
        {"other kind accepted", 0x4264, 200, true, 1, nullptr},
        {"later version", kDefaultBackupKind, 201, false, -1,
         "Säkerhetskopian är skapad med en senare version av programmet och kan därför inte återställas."},
        {"too old", kDefaultBackupKind, 99, false, -1,
         "Säkerhetskopian är skapad med en senare version av programmet och kan därför inte återställas."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeDir("in");
        // Version 150 comes out in the narrow layout, since eight-byte lengths start at 200. The
        // rows put 99 just below the oldest version that other tests open, 100, and 201 just above
        // the newest.
        WriteFile("in/DN1.PBU", StoredContainer(c.version, {{"a.txt", "innehåll"}}, c.kind));
        CTestBackup restore(BACKUP_MODE_RESTORE);
        restore.acceptOtherKind = c.acceptOtherKind;
        const size_t before = m_boxes.Shown().size();
        ASSERT_EQ(OpenRestore(restore, "in"), c.opened);
        if (c.message) {
            ASSERT_GT(m_boxes.Shown().size(), before);
            // The first box after the remembered count is the one that opening this container
            // caused.
            EXPECT_EQ(m_boxes.Shown().at(before).text, c.message);
        }
        if (c.opened == 1) {
            DeleteTree("dst");
            MakeDir("dst");
            restore.SelectModule(0, P("dst"));
            ASSERT_EQ(restore.Run(P("dst")), 1);
            EXPECT_EQ(ReadFile("dst/a.txt"), "innehåll");
        }
    }
}

TEST_F(BackupTest, DamagedContainersFailWithoutTouchingTheTarget)
{
    MakeDir("src");
    WriteFile("src/a.txt", Noise(3000));
    BackupFolder("src");
    const std::string good = ReadFile("out/DN1.PBU");
    const uint64_t index = Le(good, 6, 8);
    // Header 29, tags HM and HS 2 + 2, empty submodule name 5, tag HF 2, name count 4, a.txt with
    // its NUL 6, two times 30, one byte and the original length 8 give 89, where the packed length
    // stands.
    const size_t lengthField = 29 + 2 + 2 + 5 + 2 + 4 + 6 + 30 + 1 + 8;
    const uint64_t packed = Le(good, lengthField, 8);
    const std::string head = good.substr(0, lengthField);
    const std::string stream = good.substr(lengthField + 8, packed);
    const std::string tail = good.substr(lengthField + 8 + packed);
    // The container with another compressed part; the index offset moves with it.
    auto withPart = [&](uint64_t length, const std::string& part) {
        std::string bytes = head + Bytes().U64(length).s + part + tail;
        // The index stands after the stream, so a stream cut by 1500 bytes moves it 1500 down. The
        // stated length is a separate argument, which lets a row claim more bytes than are there
        // without losing the index.
        bytes.replace(6, 8, Bytes().U64(index - stream.size() + part.size()).s);
        return bytes;
    };
    auto patched = [&](size_t at, const std::string& value) {
        std::string bytes = good;
        // Overwrites as many bytes as the value has, so nothing after them moves and only the
        // chosen field is wrong.
        bytes.replace(at, value.size(), value);
        return bytes;
    };

    // In the index, the tag, count, name M and volume number take 2 + 4 + 6 + 2 = 14 bytes, so
    // index + 14 is the module's offset. It is set to 30, one past the true 29, where no module
    // tag begins. Damage to the index itself stops the opening, while damage to the data is found
    // only by Run.
    const struct Case
    {
        const char* what;
        std::string bytes;
        int opened;
    } cases[] = {
        {"stream cut short", withPart(packed / 2, stream.substr(0, packed / 2)), 1},
        {"length past the end of the volume", withPart(uint64_t{1} << 40, stream), 1},
        {"bad stream header", withPart(packed, std::string("\x07\x09", 2) + stream.substr(2)), 1},
        {"module start without its tag", patched(index + 14, Bytes().U64(30).s), 1},
        {"index offset past the end", patched(6, Bytes().U64(good.size() + 100).s), -1},
        {"index count beyond the data", patched(index + 2, Bytes().U32(0x7FFFFFFF).s), -1},
        {"file ends inside the index", good.substr(0, good.size() - 5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeDir("bad");
        WriteFile("bad/DN1.PBU", c.bytes);
        DeleteTree("dst");
        MakeDir("dst");
        WriteFile("dst/a.txt", "gammal");
        CTestBackup restore(BACKUP_MODE_RESTORE);
        ASSERT_EQ(OpenRestore(restore, "bad"), c.opened);
        if (c.opened == 1) {
            restore.SelectModule(0, P("dst"));
            EXPECT_EQ(restore.Run(P("dst")), 0);
        }
        // The check holds for both ends, a refused opening and a failed run: the old file keeps
        // its text and nothing is added beside it.
        EXPECT_EQ(ReadFile("dst/a.txt"), "gammal");
        EXPECT_EQ(Files("dst"), std::set<std::string>{"a.txt"});
    }
}

// ---- Collecting and writing --------------------------------------------------------------------

TEST_F(BackupTest, CollectingFollowsTheMaskIntoSubfoldersAndDropsLeftovers)
{
    MakeDir("src");
    // The mask applies to folders too: old.DBF matches *.DBF and is entered, and its c.dbf matches
    // regardless of case. The folder other does not match, so its d.DBF is left out although the
    // file itself would fit.
    MakeDir("src/old.DBF");
    MakeDir("src/other");
    WriteFile("src/a.DBF", "a");
    WriteFile("src/b.txt", "b");
    WriteFile("src/old.DBF/c.dbf", "c");
    WriteFile("src/other/d.DBF", "d");
    MakeDir("left");
    MakeDir("left/bin");
    WriteFile("left/z.dat", "z");
    WriteFile("left/bin/~PBTMP~y.dat~PBTMP~", "rest");
    // Read-only, so that the clean-up during collecting must cope with a leftover it cannot simply
    // open for writing.
    chmod(Path("left/bin/~PBTMP~y.dat~PBTMP~").c_str(), 0444);

    CTestBackup backup(BACKUP_MODE_BACKUP);
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.DBF"));
    ASSERT_TRUE(backup.AddModule("L", P("left")));
    // The mask *.* takes in names without a dot as well, so the folder bin is entered and the
    // leftover in it found. That file is deleted and not collected.
    ASSERT_TRUE(backup.AddFiles("*.*"));
    ASSERT_EQ(backup.GetModules().size(), 2u);
    std::set<std::string> names;
    for (const auto& module : backup.GetModules())
        for (const auto& sub : module->m_submodules)
            for (const auto& file : sub->m_files)
                names.insert(module->m_name.str() + ":" + file->m_name.str());
    EXPECT_EQ(names, (std::set<std::string>{"M:a.DBF", "M:old.DBF\\c.dbf", "L:z.dat"}));
    EXPECT_FALSE(Exists("left/bin/~PBTMP~y.dat~PBTMP~"));
}

TEST_F(BackupTest, ModulesWithoutFilesAreTrimmedAndDuplicatesReplaced)
{
    MakeDir("empty");
    MakeDir("src");
    WriteFile("src/a.txt", "a");
    CTestBackup backup(BACKUP_MODE_BACKUP);
    backup.folderFor = [&](int) { return P("out"); };
    ASSERT_TRUE(backup.AddModule("Tom", P("empty")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    // With its only module trimmed away there is nothing to write, so the result is 0 and no
    // folder is asked for.
    EXPECT_EQ(backup.WriteContainer(), 0);
    EXPECT_TRUE(backup.asked.empty());

    backup.SetInfo("Nyckel", "1");
    ASSERT_TRUE(backup.AddModule("Data", P("empty")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    ASSERT_TRUE(backup.AddModule("Bokslut", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    // Module names are compared without regard to case, so this one replaces Bokslut and keeps its
    // own spelling.
    ASSERT_TRUE(backup.AddModule("BOKSLUT", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    EXPECT_TRUE(Shown("Modulen finns redan. Den existerande modulen ersätts."));
    std::vector<std::string> names;
    for (const auto& module : backup.GetModules())
        names.push_back(module->m_name.str());
    // The info entry stays without submodules; the empty module and the replaced one are gone.
    EXPECT_EQ(names, (std::vector<std::string>{"^~iNfO~^\tNyckel\t1", "BOKSLUT"}));
    // On the backup side the info entry is counted along with the real module.
    EXPECT_EQ(backup.GetModuleCount(), 2);
}

TEST_F(BackupTest, ContainerNamesThatRestoreWouldMisreadAreRefused)
{
    MakeDir("src");
    WriteFile("src/a.txt", "a");
    MakeDir("out");
    CTestBackup backup(BACKUP_MODE_BACKUP);
    backup.folderFor = [&](int) { return P("out"); };
    // DN with a number after it is how the default volumes are named, so a container called DN12
    // would look like volume 12 of that series. The refusal comes before any folder is asked for.
    backup.SetVolumePrefix("DN12");
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    EXPECT_EQ(backup.Run(""), 0);
    EXPECT_TRUE(backup.asked.empty());
    EXPECT_TRUE(Shown("Filnamnet DN12 är inte tillåtet. Välj ett annat."));
    EXPECT_TRUE(Files("out").empty());
}

TEST_F(BackupTest, CancelledBackupDeletesTheVolumeBeingWritten)
{
    MakeDir("src");
    WriteFile("src/a.txt", "a");
    WriteFile("src/b.txt", "b");
    MakeDir("out");
    CTestBackup backup(BACKUP_MODE_BACKUP);
    backup.folderFor = [&](int) { return P("out"); };
    // Stops the backup at b.txt, when the volume has already been opened. The unfinished file must
    // then be removed, and both the cancel text and the write error are shown.
    backup.progress = [](const CString& file) { return file != "b.txt"; };
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    EXPECT_EQ(backup.Run(""), 0);
    EXPECT_TRUE(Files("out").empty());
    EXPECT_TRUE(Shown("Säkerhetskopieringen avbryts."));
    EXPECT_TRUE(Shown("Skrivfel. Säkerhetskopieringen avbryts."));
    EXPECT_EQ(ReadFile("src/a.txt"), "a");
}

TEST_F(BackupTest, InfoPairsTravelInTheIndex)
{
    MakeDir("out");
    {
        CTestBackup backup(BACKUP_MODE_BACKUP);
        backup.folderFor = [&](int) { return P("out"); };
        backup.SetInfo("Orgnr", "556000-0000");
        backup.SetInfo("Typ", "Överföring");
        // A key is matched without regard to case, so this replaces the value set under Orgnr and
        // does not add a second pair.
        backup.SetInfo("ORGNR", "559911-2231");
        EXPECT_EQ(backup.GetInfo("orgnr"), "559911-2231");
        EXPECT_EQ(backup.GetInfo("Saknas"), "");
        ASSERT_EQ(backup.Run(""), 1);
    }
    CTestBackup restore(BACKUP_MODE_RESTORE);
    // Info pairs alone make a valid container but give no module to restore, so opening returns 0
    // and not the -1 of a failure. Module 0 then has an empty name, unlike on the backup side,
    // where info entries are counted.
    EXPECT_EQ(OpenRestore(restore), 0);
    EXPECT_EQ(restore.GetInfo("Orgnr"), "559911-2231");
    EXPECT_EQ(restore.GetInfo("Typ"), "Överföring");
    EXPECT_EQ(restore.GetModuleName(0), "");
}

TEST_F(BackupTest, MailModeHandsTheVolumeToTheMailProgramAndDeletesIt)
{
    MakeDir("src");
    WriteFile("src/a.txt", "a");
    MakeDir("out");
    CString request;
    SetBackupMailSender([&](const CString& r) {
        request = r;
        // The volume must still exist while the sender runs, since it is deleted afterwards. The
        // path begins after five marker bytes, which Mid(5) skips.
        EXPECT_TRUE(FileExists(r.Mid(5)));
        return 0;
    });
    CTestBackup backup(BACKUP_MODE_MAIL);
    backup.folderFor = [&](int) { return P("out"); };
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    ASSERT_EQ(backup.Run(""), 1);
    // The request is five bytes of value 1 followed directly by the full path of the volume.
    EXPECT_EQ(request, CString("\x01\x01\x01\x01\x01") + P("out/DN1.PBU"));
    EXPECT_TRUE(Files("out").empty());
}

// ---- The recovery read -------------------------------------------------------------------------

TEST_F(BackupTest, RecoveryReadUnpacksEveryModuleWithoutTheIndex)
{
    MakeDir("a");
    MakeDir("b");
    WriteFile("a/ett.txt", "modul ett");
    WriteFile("b/tva.txt", "modul två");
    MakeDir("out");
    {
        CTestBackup backup(BACKUP_MODE_BACKUP);
        backup.folderFor = [&](int) { return P("out"); };
        backup.SetInfo("Orgnr", "556000-0000");
        ASSERT_TRUE(backup.AddModule("A", P("a")));
        ASSERT_TRUE(backup.AddFiles("*.*"));
        ASSERT_TRUE(backup.AddModule("B", P("b")));
        ASSERT_TRUE(backup.AddFiles("*.*"));
        ASSERT_EQ(backup.Run(""), 1);
    }
    CTestBackup restore(BACKUP_MODE_RESTORE);
    // Recovery has to be switched on before opening, because the unpacking takes place inside
    // OpenForRestore.
    restore.SetRecoveryMode(true);
    restore.renameEachSubmodule = true;
    // The result is -1 although the files were unpacked: after a recovery read there is no module
    // list to go on with, and the caller finds the files through GetRecoveryFolder.
    EXPECT_EQ(OpenRestore(restore), -1);
    const CString folder = restore.GetRecoveryFolder();
    ASSERT_FALSE(folder.IsEmpty());
    // Cuts off the home folder and its slash, then the closing slash, to get a path that the
    // fixture's helpers accept.
    std::string rel = folder.str().substr(m_root.size() + 1);
    rel.pop_back();
    // The first module goes into the recovery folder itself and the second into Module2. The info
    // entry, which also starts with a module tag, takes no number of its own.
    EXPECT_EQ(Files(rel), (std::set<std::string>{"ett.txt", "Module2/tva.txt"}));
    EXPECT_EQ(ReadFile(rel + "/Module2/tva.txt"), "modul två");
}

// ---- The program's naming ----------------------------------------------------------------------

class CTestBackupEx : public CPBackupEx
{
public:
    using CPBackupEx::CPBackupEx;
    // Sets the number that normally advances during a run, so a file name can be asked for without
    // writing any volumes.
    void SetVolume(int n) { m_volumeNumber = n; }
};

TEST_F(BackupTest, VolumeNamesFollowTheContainerName)
{
    const struct
    {
        const char* container;
        int volume;
        const char* file;
    } names[] = {
        {"Backup", 1, "Backup.PBU"},
        {"Backup", 2, "Backup#2.PBU"},
        {"Backup.txt", 1, "Backup.txt.PBU"},
        {"DN", 3, "DN3.PBU"},
    };
    // Volume 1 has the bare container name and later ones add # and the number. DN is the
    // exception, with the number directly after it. The extension is appended even when the name
    // already seems to have one.
    for (const auto& n : names) {
        CTestBackupEx backup(BACKUP_MODE_BACKUP);
        backup.m_containerName = n.container;
        backup.SetVolume(n.volume);
        EXPECT_EQ(backup.GetVolumeFileName(), n.file) << n.container << " " << n.volume;
    }
    const struct
    {
        const char* container;
        const char* title;
        int volume;
    } numbers[] = {
        {"Backup", "backup", 1}, {"Backup", "Backup#2", 2}, {"Backup", "Backup#x", 0},
        {"Backup", "Backup2", 0}, {"DN", "DN3", 3},
        // A volume of another container whose name begins with this one's.
        {"Backup", "Backup 2013#2", 0}, {"Backup", "backup#3", 3},
    };
    // The reverse direction: a title without its extension gives the volume number, or 0 when it
    // is no volume of this container. What follows the name must be # and digits, so Backup 2013#2
    // is not taken for volume 2 of Backup.
    for (const auto& n : numbers) {
        CTestBackupEx backup(BACKUP_MODE_RESTORE);
        backup.m_containerName = n.container;
        EXPECT_EQ(backup.GetVolumeNumber(CString(n.title)), n.volume) << n.container << " " << n.title;
    }
    EXPECT_TRUE(CPBackupEx::IsReservedContainerName("dn"));
    EXPECT_TRUE(CPBackupEx::IsReservedContainerName("DN3"));
    EXPECT_FALSE(CPBackupEx::IsReservedContainerName("Bokslut 2013"));
}

TEST_F(BackupTest, ProgramBackupFillsOneFolderVolumeByVolume)
{
    MakeDir("src");
    WriteFile("src/big.bin", Noise(8000));
    MakeDir("out");
    // The user frees room each time the full folder is reported.
    SetCapacity("out", 5000);
    // With no box shown the folder holds 5000 bytes, which the first volume fills. Reporting the
    // full folder raises the limit to 15000, so the second volume has 10000 bytes for the rest.
    m_extraRoom = [this] { return uint64_t{10000} * m_boxes.Shown().size(); };
    {
        CPBackupEx backup(BACKUP_MODE_BACKUP);
        backup.m_lastFolder = P("out/");
        backup.m_containerName = "Bokslut 2013";
        // The quiet setting does not hold back the question about missing space, which the test
        // expects to see.
        backup.m_quiet = true;
        ASSERT_TRUE(backup.AddModule("M", P("src")));
        ASSERT_TRUE(backup.AddFiles("*.*"));
        ASSERT_EQ(backup.Run(""), 1);
    }
    EXPECT_TRUE(Shown("Utrymme saknas för säkerhetskopian. Frigör mer utrymme eller sätt i en ny disk."));
    // Both volumes share one folder, so their names must differ, and the restore finds each one by
    // name in that same folder.
    EXPECT_EQ(Files("out"), (std::set<std::string>{"Bokslut 2013#2.PBU", "Bokslut 2013.PBU"}));
    EXPECT_EQ(ReadFile("out/Bokslut 2013.PBU").size(), 5000u);

    m_extraRoom = [] { return uint64_t{0}; };
    CPBackupEx restore(BACKUP_MODE_RESTORE);
    restore.m_lastFolder = P("out/");
    restore.m_containerName = "Bokslut 2013";
    ASSERT_EQ(restore.OpenForRestore(), 1);
    MakeDir("dst");
    restore.SelectModule(0, P("dst"));
    ASSERT_EQ(restore.Run(P("dst")), 1);
    // Noise gives the same bytes for the same size, so the expected content can be made again
    // here.
    EXPECT_EQ(ReadFile("dst/big.bin"), Noise(8000));
}

TEST_F(BackupTest, ProgramBackupAsksWhenTheFolderIsFullFromTheStart)
{
    MakeDir("src");
    WriteFile("src/a.txt", "a");
    MakeDir("out");
    SetCapacity("out", 10); // not even room for a header
    // The answer is queued before Run, because the box takes it at the moment it is shown.
    m_boxes.QueueButton(2);  // Cancel at the question
    CPBackupEx backup(BACKUP_MODE_BACKUP);
    backup.m_lastFolder = P("out/");
    backup.m_containerName = "Bokslut";
    ASSERT_TRUE(backup.AddModule("M", P("src")));
    ASSERT_TRUE(backup.AddFiles("*.*"));
    EXPECT_EQ(backup.Run(""), 0);
    // The question is the only box: a backup cancelled before any volume exists reports no write
    // error, unlike one that is stopped in the middle of a volume.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Utrymme saknas för säkerhetskopian. Frigör mer utrymme eller sätt i en ny disk.");
    EXPECT_TRUE(Files("out").empty());
}

} // namespace
