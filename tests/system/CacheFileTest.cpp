#include "system/ReadFile.h"
#include "system/WriteFile.h"
#include "platform/os/WinError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A private folder for the files of one test, and the cache switch as it was.
class CacheFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/cachefile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        g_bCacheFiles = true;
    }
    void TearDown() override
    {
        g_bCacheFiles = true;
        std::filesystem::remove_all(m_dir);
    }

    std::string PathOf(const char* name) const { return m_dir + "/" + name; }
    Bytes OnDisk(const char* name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const char* name, const Bytes& bytes) const
    {
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Pattern(std::size_t n)
    {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<uint8_t>(i * 7 + i / 251);
        return b;
    }

    std::string m_dir;
};

constexpr unsigned kWriteNew = CFile::typeBinary | CFile::modeCreate | CFile::shareDenyWrite | CFile::modeReadWrite;
constexpr unsigned kRead = CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead;

// Shows where the system's file pointer stands, beside the logical position.
class CProbeFile : public CPReadFile
{
public:
    uint64_t SystemPosition() const { return CFile::GetPosition(); }
};

} // namespace

TEST_F(CacheFileTest, ValueLayouts)
{
    CNum2 half(1.5);
    CNum2E empty;
    CNum2 error;
    error.ParseText("x");
    struct Case
    {
        const char* name;
        void (*write)(CPWriteFile&, const CNum2&, const CNum2E&, const CNum2&);
        Bytes bytes;
    };
    const Case cases[] = {
        {"short text", [](CPWriteFile& f, auto&, auto&, auto&) { f.WriteString("abc"); }, {3, 0, 'a', 'b', 'c', 0}},
        {"empty short text", [](CPWriteFile& f, auto&, auto&, auto&) { WriteString16(f, ""); }, {0, 0, 0}},
        {"long text", [](CPWriteFile& f, auto&, auto&, auto&) { WriteString32(f, "ab"); }, {2, 0, 0, 0, 'a', 'b', 0}},
        {"32-bit", [](CPWriteFile& f, auto&, auto&, auto&) { f.WriteInt(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"16-bit", [](CPWriteFile& f, auto&, auto&, auto&) { WriteU16(f, 0xBEEF); }, {0xEF, 0xBE}},
        {"number", [](CPWriteFile& f, const CNum2& h, auto&, auto&) { f.WriteNum2(h); }, {4, 0, '1', '.', '5', '0', 0}},
        {"empty number", [](CPWriteFile& f, auto&, const CNum2E& e, auto&) { WriteNumberText(f, e); }, {0, 0, 0}},
        {"error number", [](CPWriteFile& f, auto&, auto&, const CNum2& x) { f.WriteNum(x); }, {1, 0, '#', 0}},
        {"Swedish text", [](CPWriteFile& f, auto&, auto&, auto&) { f.WriteString("Å"); }, {1, 0, 0xC5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPWriteFile file;
        ASSERT_TRUE(file.Open(PathOf("layout.bin").c_str(), kWriteNew));
        file.EnableWriteCache();
        c.write(file, half, empty, error);
        file.Close();
        EXPECT_TRUE(file.IsOk());
        EXPECT_EQ(OnDisk("layout.bin"), c.bytes);
    }

    CPReadFile in;
    Put("numbers.bin", {4, 0, '1', '.', '5', '0', 0, 0, 0, 0, 1, 0, '#', 0, 3, 0, 'a', 0, 'c', 0});
    ASSERT_TRUE(in.Open(PathOf("numbers.bin").c_str(), kRead));
    in.EnableReadCache();
    EXPECT_EQ(in.ReadNum2().FormatText(NUMFMT_PLAIN, '.'), "1.50");
    EXPECT_TRUE(in.ReadNum2().IsEmpty());
    EXPECT_TRUE(in.ReadNum6().IsError());
    EXPECT_TRUE(in.IsOk());
    // A stored text never holds a 0 byte: "a", 0, "c" is a damaged file, not the text "a".
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_FALSE(in.IsOk());

    CPReadFile clean;
    Put("text.bin", {1, 0, 'a', 0});
    ASSERT_TRUE(clean.Open(PathOf("text.bin").c_str(), kRead));
    clean.EnableReadCache();
    EXPECT_EQ(clean.ReadString(), "a");
    EXPECT_EQ(clean.ReadString(), ""); // at the very end: the empty text, no error
    EXPECT_TRUE(clean.IsOk());
}

// Numbers written through the cache read back as the same value and state, and their stored
// text is the plain text of the number, whatever the class and the size of the value; so are
// texts and integers, on both sides of the cache's edge and with the cache off.
TEST_F(CacheFileTest, ValuesRoundTripOnBothSidesOfTheCacheEdge)
{
    const int64_t scaled[] = {0,          1,       -1,        5,          -5,         999999,
                              1000000,    -1000000, 1234567,  -987654321, 100000000000000,
                              INT64_MAX,  INT64_MIN + 1, -999999, 120000000, 4000000000000000000};
    for (bool cached : {true, false}) {
        g_bCacheFiles = cached;
        std::vector<CNum6> values;
        {
            CPWriteFile out;
            ASSERT_TRUE(out.Open(PathOf("values.bin").c_str(), kWriteNew));
            out.EnableWriteCache();
            // Enough values that some cross the cache's edge.
            for (int round = 0; round < 400; ++round) {
                for (int64_t v : scaled) {
                    CNum6 value;
                    value.SetScaled(v, true, 6);
                    if (round % 3 == 1)
                        value.SetEmpty();
                    if (round % 7 == 2)
                        value.SetErrorQuiet();
                    values.push_back(value);
                    out.WriteNum(value);
                    out.WriteNum2(CNum2(static_cast<double>(round)));
                    out.WriteString(round % 2 ? "Försäljning" : "");
                    out.WriteInt(static_cast<uint32_t>(round));
                    out.WriteShort(static_cast<uint16_t>(round));
                }
            }
            ASSERT_TRUE(out.Close());
            ASSERT_TRUE(out.IsOk());
        }
        CPReadFile in;
        ASSERT_TRUE(in.Open(PathOf("values.bin").c_str(), kRead));
        in.EnableReadCache();
        size_t k = 0;
        for (int round = 0; round < 400; ++round) {
            for (size_t i = 0; i < std::size(scaled); ++i, ++k) {
                const uint64_t at = in.GetPosition();
                const CNum6& written = values[k];
                CNum6 read = in.ReadNum6();
                ASSERT_EQ(read.GetState(), written.GetState()) << k;
                ASSERT_EQ(read.GetScaled(), written.GetScaled()) << k;
                // The stored text is the number's plain text.
                ASSERT_EQ(in.GetPosition() - at, 3u + written.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE).GetLength()) << k;
                ASSERT_EQ(in.ReadNum2().GetScaled(), CNum2(static_cast<double>(round)).GetScaled());
                ASSERT_EQ(in.ReadString(), round % 2 ? "Försäljning" : "");
                ASSERT_EQ(in.ReadInt(), static_cast<uint32_t>(round));
                ASSERT_EQ(in.ReadShort(), static_cast<uint16_t>(round));
            }
        }
        EXPECT_TRUE(in.IsOk());
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
    // Every class writes its own decimals, cut and never rounded, as FormatText shows them.
    const CNum0 n0 = [] { CNum0 n; n.SetScaled(-1999999, true, 6); return n; }();
    const CNum4 n4 = [] { CNum4 n; n.SetScaled(123456789, true, 6); return n; }();
    const CNum2 n2 = [] { CNum2 n; n.SetScaled(-4999, true, 6); return n; }();
    {
        CPWriteFile out;
        ASSERT_TRUE(out.Open(PathOf("classes.bin").c_str(), kWriteNew));
        out.EnableWriteCache();
        for (const CNum* n : {static_cast<const CNum*>(&n0), static_cast<const CNum*>(&n4), static_cast<const CNum*>(&n2)})
            out.WriteNum(*n);
        ASSERT_TRUE(out.Close());
    }
    CPReadFile in;
    ASSERT_TRUE(in.Open(PathOf("classes.bin").c_str(), kRead));
    in.EnableReadCache();
    for (const CNum* n : {static_cast<const CNum*>(&n0), static_cast<const CNum*>(&n4), static_cast<const CNum*>(&n2)})
        EXPECT_EQ(in.ReadString(), n->FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE));
}

// The writer puts the digits down itself; every length of the integer part and of the decimals,
// and both signs, must read as the number class shows the value.
TEST_F(CacheFileTest, NumbersOfEveryLengthWriteAsFormatTextShowsThem)
{
    std::vector<int64_t> scaled = {0, 1, 9, 10, 99, 100, 999999, 1000000, 1000001, 10000000, 99999999, 123456789012};
    for (int64_t p = 10;; p *= 10) {
        scaled.push_back(p * 9 + p / 10);
        if (p == 1000000000000000000)
            break;
    }
    const size_t count = scaled.size();
    for (size_t i = 0; i < count; ++i)
        scaled.push_back(-scaled[i]);
    scaled.push_back(INT64_MAX);
    scaled.push_back(INT64_MIN + 1);
    std::vector<std::unique_ptr<CNum>> numbers;
    for (int64_t v : scaled) {
        numbers.push_back(std::make_unique<CNum0>());
        numbers.push_back(std::make_unique<CNum2>());
        numbers.push_back(std::make_unique<CNum6>());
        for (size_t k = numbers.size() - 3; k < numbers.size(); ++k)
            numbers[k]->SetScaled(v, true, 6);
    }
    {
        CPWriteFile out;
        ASSERT_TRUE(out.Open(PathOf("digits.bin").c_str(), kWriteNew));
        out.EnableWriteCache();
        for (const auto& n : numbers)
            out.WriteNum(*n);
        ASSERT_TRUE(out.Close());
    }
    CPReadFile in;
    ASSERT_TRUE(in.Open(PathOf("digits.bin").c_str(), kRead));
    in.EnableReadCache();
    for (const auto& n : numbers)
        EXPECT_EQ(in.ReadString(), n->FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE)) << n->GetScaled();
}

TEST_F(CacheFileTest, WriteCacheBoundary)
{
    const Bytes data = Pattern(20000);
    CPWriteFile file;
    ASSERT_TRUE(file.Open(PathOf("w.bin").c_str(), kWriteNew));
    file.EnableWriteCache();

    file.Write(data.data(), 100);
    EXPECT_EQ(file.GetLength(), 100u); // counted before anything reached the disk
    EXPECT_EQ(OnDisk("w.bin").size(), 0u);
    file.Write(data.data() + 100, 9899); // 9999 collected: still in the cache
    EXPECT_EQ(OnDisk("w.bin").size(), 0u);
    file.Write(data.data() + 9999, 1); // would fill it exactly: the 9999 go out first
    EXPECT_EQ(OnDisk("w.bin").size(), 9999u);
    EXPECT_EQ(file.GetPosition(), 10000u);
    file.Write(data.data() + 10000, 10000); // a block of 10000 passes straight through
    EXPECT_EQ(OnDisk("w.bin").size(), 20000u);
    EXPECT_EQ(file.Seek(0, CFile::current), 20000u);
    file.Close();
    EXPECT_TRUE(file.IsOk());
    EXPECT_EQ(OnDisk("w.bin"), data);
}

TEST_F(CacheFileTest, ReadCacheSeeks)
{
    const Bytes data = Pattern(25000);
    Put("r.bin", data);
    CProbeFile file;
    ASSERT_TRUE(file.Open(PathOf("r.bin").c_str(), kRead));
    file.EnableReadCache();

    uint8_t got[16] = {};
    ASSERT_EQ(file.Read(got, 3), 3u);
    EXPECT_EQ(file.SystemPosition(), 10000u); // the read-ahead
    EXPECT_EQ(file.Seek(1, CFile::begin), 1u);
    EXPECT_EQ(file.SystemPosition(), 10000u); // inside the buffer: the file did not move
    ASSERT_EQ(file.Read(got, 2), 2u);
    EXPECT_EQ(got[0], data[1]);
    EXPECT_EQ(got[1], data[2]);

    // Just past the buffered bytes counts as outside: the next read refills from there.
    EXPECT_EQ(file.Seek(10000, CFile::begin), 10000u);
    ASSERT_EQ(file.Read(got, 4), 4u);
    EXPECT_TRUE(std::equal(got, got + 4, data.begin() + 10000));
    EXPECT_EQ(file.SystemPosition(), 20000u);

    // A request across the end of the buffer continues from the next refill.
    EXPECT_EQ(file.Seek(19998, CFile::begin), 19998u);
    ASSERT_EQ(file.Read(got, 5), 5u);
    EXPECT_TRUE(std::equal(got, got + 5, data.begin() + 19998));

    EXPECT_EQ(file.Seek(0, CFile::end), 25000u);
    EXPECT_EQ(file.Read(got, 1), 0u);
    EXPECT_TRUE(file.IsOk()); // the end of the file is no error
}

TEST_F(CacheFileTest, SwitchOffLeavesFilesUncached)
{
    Put("r.bin", Pattern(20000));
    g_bCacheFiles = false;
    CProbeFile file;
    ASSERT_TRUE(file.Open(PathOf("r.bin").c_str(), kRead));
    file.EnableReadCache();
    uint8_t got[3];
    ASSERT_EQ(file.Read(got, 3), 3u);
    EXPECT_EQ(file.SystemPosition(), 3u);

    CPWriteFile out;
    ASSERT_TRUE(out.Open(PathOf("w.bin").c_str(), kWriteNew));
    out.EnableWriteCache();
    out.WriteInt(7);
    EXPECT_EQ(OnDisk("w.bin").size(), 4u); // written at once
}

TEST_F(CacheFileTest, OpenFailureAndDestructorClose)
{
    CPReadFile missing;
    CFileException error;
    EXPECT_FALSE(missing.Open(PathOf("nothing.bin").c_str(), kRead, &error));
    EXPECT_FALSE(missing.IsOk());
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);

    {
        CPWriteFile file;
        ASSERT_TRUE(file.Open(PathOf("d.bin").c_str(), kWriteNew));
        file.EnableWriteCache();
        file.WriteString("kvar");
    } // the destructor writes what was collected
    EXPECT_EQ(OnDisk("d.bin"), (Bytes{4, 0, 'k', 'v', 'a', 'r', 0}));
}

// A record cut at any byte reads back as failed, and a stored count larger than the rest of the
// file is refused before anything is allocated for it.
TEST_F(CacheFileTest, CutFileSetsTheErrorFlag)
{
    {
        CPWriteFile file;
        ASSERT_TRUE(file.Open(PathOf("full.bin").c_str(), kWriteNew));
        file.EnableWriteCache();
        file.WriteString("Bokslut");
        WriteString32(file, "Årsredovisning");
        file.WriteShort(133);
        CNum2 amount(-1234.5);
        file.WriteNum(amount);
        file.WriteInt(42);
        file.Close();
        ASSERT_TRUE(file.IsOk());
    }
    const Bytes full = OnDisk("full.bin");
    auto readAll = [&](const char* name, bool cached) {
        CPReadFile file;
        EXPECT_TRUE(file.Open(PathOf(name).c_str(), kRead));
        if (cached)
            file.EnableReadCache();
        const CString a = file.ReadString();
        const CString b = ReadString32(file);
        const uint16_t version = file.ReadShort();
        const CNum2 amount = file.ReadNum2();
        const uint32_t last = file.ReadInt();
        const bool complete = a == "Bokslut" && b == "Årsredovisning" && version == 133
                              && amount.FormatText(NUMFMT_PLAIN, '.') == "-1234.50" && last == 42;
        return std::make_pair(file.IsOk(), complete);
    };
    EXPECT_EQ(readAll("full.bin", true), std::make_pair(true, true));
    for (bool cached : {true, false}) {
        for (std::size_t cut = 0; cut < full.size(); ++cut) {
            Put("cut.bin", Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
            EXPECT_FALSE(readAll("cut.bin", cached).first) << "cut at " << cut << (cached ? " cached" : "");
        }
    }

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool longForm;
    };
    const Case counts[] = {
        {"short count past the end", {0xFF, 0xFF, 'a', 0}, false},
        {"long count past the end", {0x00, 0x00, 0x00, 0x40, 'a', 0}, true},
        {"long count at the limit", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, true},
        {"count cut off", {0x05}, false},
    };
    for (const Case& c : counts) {
        SCOPED_TRACE(c.name);
        Put("count.bin", c.bytes);
        CPReadFile file;
        ASSERT_TRUE(file.Open(PathOf("count.bin").c_str(), kRead));
        file.EnableReadCache();
        EXPECT_EQ(c.longForm ? ReadString32(file) : file.ReadString(), "");
        EXPECT_FALSE(file.IsOk());
    }
}

TEST_F(CacheFileTest, ModeSwitchesKeepThePosition)
{
    Put("m.bin", Pattern(30000));
    CPCacheFile file;
    ASSERT_TRUE(file.Open(PathOf("m.bin").c_str(), kRead | CFile::modeReadWrite));
    file.EnableReadCache();
    uint8_t got[10];
    file.Read(got, 10);
    // Writing in read-cache mode lands at the logical position, not behind the read-ahead.
    const uint8_t mark[2] = {0xAA, 0xBB};
    file.Write(mark, 2);
    EXPECT_EQ(file.GetPosition(), 12u);
    file.EnableWriteCache();
    file.Write(mark, 2);
    file.SetCacheMode(0); // the collected bytes are written
    EXPECT_EQ(file.GetPosition(), 14u);
    file.Close();
    const Bytes disk = OnDisk("m.bin");
    EXPECT_EQ(disk.size(), 30000u);
    EXPECT_EQ(disk[10], 0xAA);
    EXPECT_EQ(disk[13], 0xBB);
    EXPECT_EQ(disk[14], Pattern(30000)[14]);
}

// The collected bytes handed to a thread of the file's own, with and without flushes along the
// way: the file holds the bytes, in the order written, that a model of the same writes holds,
// through buffers much smaller than the writes, lengths patched in behind, and the length and
// position asked for while the thread still writes.
TEST_F(CacheFileTest, WritesApartGiveTheBytesOfTheWritesInTheirOrder)
{
    struct Case
    {
        unsigned cacheSize;
        uint64_t flushEvery;
        std::vector<std::size_t> chunks;
    };
    const Case cases[] = {
        {64, 0, {1, 3, 62, 63, 64, 65, 200, 5}},
        {64, 1, {1, 3, 62, 63, 64, 65, 200, 5}},
        {4096, 10000, {10000, 70000, 1, 4095, 4096, 300}},
        {CPCacheFile::kCacheSize, 0, {9999, 10000, 10001, 25000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cache " << c.cacheSize << " flush every " << c.flushEvery);
        Bytes expected;
        auto putInt = [&expected](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                expected.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        CPWriteFile file;
        ASSERT_TRUE(file.Open(PathOf("apart.bin").c_str(), kWriteNew));
        file.SetCacheSize(c.cacheSize);
        file.EnableWriteCache();
        ASSERT_TRUE(file.SetWriteApart(true, c.flushEvery));
        // A record whose length is written once its body is: room held, patched afterwards.
        const uint64_t lengthAt = file.GetPosition();
        file.WriteInt(0);
        putInt(0);
        for (std::size_t k = 0; k < c.chunks.size(); ++k) {
            const Bytes part = Pattern(c.chunks[k]);
            file.WriteInt(static_cast<uint32_t>(part.size()));
            putInt(static_cast<uint32_t>(part.size()));
            ASSERT_TRUE(file.Write(part.data(), static_cast<unsigned>(part.size())));
            expected.insert(expected.end(), part.begin(), part.end());
            const std::string text = "rad " + std::to_string(k);
            file.WriteString(text.c_str());
            expected.push_back(static_cast<uint8_t>(text.size()));
            expected.push_back(0);
            expected.insert(expected.end(), text.begin(), text.end());
            expected.push_back(0);
            EXPECT_EQ(file.GetPosition(), expected.size());
            if (k == c.chunks.size() / 2) {
                EXPECT_EQ(file.GetLength(), expected.size());
            }
        }
        const uint64_t end = file.GetPosition();
        const auto length = static_cast<uint32_t>(expected.size());
        ASSERT_EQ(file.Seek(static_cast<int64_t>(lengthAt), CFile::begin), lengthAt);
        file.WriteInt(length);
        for (int i = 0; i < 4; ++i)
            expected[lengthAt + i] = static_cast<uint8_t>(length >> (8 * i));
        ASSERT_EQ(file.Seek(static_cast<int64_t>(end), CFile::begin), end);
        file.WriteInt(0xA5A5A5A5u);
        putInt(0xA5A5A5A5u);
        EXPECT_TRUE(file.Flush());
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(file.IsOk());
        EXPECT_EQ(OnDisk("apart.bin"), expected);
    }
}

// A disk that fills under writes made apart: the failure comes back to the writer as the full
// disk it was, at the latest at the flush, which does not report the file durable; the file
// holds what fitted and nothing written after the failure.
TEST_F(CacheFileTest, AFullDiskUnderWritesApartFailsTheFlushAsAFullDisk)
{
    const Bytes data = Pattern(20000);
    for (int64_t room : {int64_t{0}, int64_t{1}, int64_t{100}, int64_t{5000}, int64_t{19999}}) {
        for (uint64_t flushEvery : {uint64_t{0}, uint64_t{128}}) {
            SCOPED_TRACE(testing::Message() << "room " << room << " flush every " << flushEvery);
            CPWriteFile file;
            ASSERT_TRUE(file.Open(PathOf("full.bin").c_str(), kWriteNew));
            file.SetCacheSize(64);
            file.EnableWriteCache();
            ASSERT_TRUE(file.SetWriteApart(true, flushEvery));
            SetDiskRoomForTesting(room);
            for (std::size_t at = 0; at < data.size(); at += 10)
                file.Write(data.data() + at, 10);
            const bool flushed = file.Flush();
            SetDiskRoomForTesting(-1);
            EXPECT_FALSE(flushed);
            EXPECT_FALSE(file.IsOk());
            EXPECT_EQ(file.GetLastCause(), CFileException::diskFull);
            EXPECT_EQ(GetLastError(), static_cast<uint32_t>(ERROR_DISK_FULL));
            file.Close();
            const Bytes disk = OnDisk("full.bin");
            EXPECT_EQ(disk, Bytes(data.begin(), data.begin() + room));
        }
    }
}
