/*
 * Feeds damaged and oversized report files to the parser and checks that each failure is reported
 * through the reader's own message boxes. ParseHostile ties the result to the boxes: success must
 * show none and failure at least one. The boxes pile up during a test, so checks start from a
 * remembered count. Tests that need a real file write it to a temporary folder made for the test
 * and removed after it.
 */
#include "ReportTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

class ReportHostileFileTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/report-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        ReportTest::TearDown();
    }
    // Every box is one of the reader's own.
    void ExpectReaderBoxes(size_t from, const std::string& what)
    {
        for (size_t i = from; i < boxes.Shown().size(); ++i) {
            const CString& text = boxes.Shown()[i].text;
            EXPECT_TRUE(text.Find("Parse fel på rad ") == 0 || text.Find("Syntax fel i data eller mall fil") == 0)
                << what << ": " << text.GetString();
        }
    }
    // Parses the bytes as a data file under K3 and K2; the result must match the boxes.
    void ParseHostile(const std::string& bytes, const std::string& what)
    {
        for (int framework : {FRAMEWORK_K3, FRAMEWORK_K2}) {
            GetBokfData().m_Framework = framework;
            size_t before = boxes.Shown().size();
            CReportBuilder builder;
            int result = ParseReportBytes(bytes, "ArDok.bin", builder);
            if (result == 1)
                EXPECT_EQ(boxes.Shown().size(), before) << what;
            else
                EXPECT_GT(boxes.Shown().size(), before) << what;
            ExpectReaderBoxes(before, what);
        }
    }
    std::string m_folder;
};

TEST_F(ReportHostileFileTest, TruncationsAndByteFlips)
{
    const std::string original = ReadFixture("data.bin");
    // Tries each length from 0 up to one byte short of the whole file.
    for (size_t n = 0; n < original.size(); ++n)
        ParseHostile(original.substr(0, n), "truncated to " + std::to_string(n));
    // The fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(20131231);
    for (int i = 0; i < 10000; ++i) {
        std::string flipped = original;
        size_t at = random() % flipped.size();
        // The new byte may equal the old one or do no harm, so both success and failure are
        // accepted as long as the boxes agree.
        flipped[at] = static_cast<char>(random() % 256);
        ParseHostile(flipped, "byte " + std::to_string(at));
    }
}

TEST_F(ReportHostileFileTest, FileOnDiskIsOnlyRead)
{
    const std::string original = ReadFixture("data.bin");
    std::string path = m_folder + "/ArDok.bin";
    std::string damaged = original.substr(0, original.size() / 2);
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the parser opens the file.
    std::ofstream(path, std::ios::binary) << damaged;
    CReportBuilder builder;
    EXPECT_EQ(ParseReportFile(path.c_str(), builder), 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), damaged);
    ExpectReaderBoxes(0, "half file");

    std::string whole = m_folder + "/Hel.bin";
    std::ofstream(whole, std::ios::binary) << original;
    CReportBuilder reader;
    EXPECT_EQ(ParseReportFile(whole.c_str(), reader), 1);
    auto doc = reader.TakeDocument();
    ASSERT_TRUE(doc);
    // The document is named after the file alone, without its folder.
    EXPECT_EQ(doc->GetName(), CString("Hel.bin"));
}

TEST_F(ReportHostileFileTest, FileAboveTheLimitIsRefusedBeforeReading)
{
    std::string path = m_folder + "/Stor.bin";
    {
        std::ofstream(path, std::ios::binary) << "\\FORMATVERSION \"1\"";
    }
    // Growing the file fills it with zero bytes behind a valid first line, so a reader that
    // started parsing would have something to report to the recorder.
    std::filesystem::resize_file(path, 70ull * 1024 * 1024);
    CRecordingBuilder recorder;
    EXPECT_EQ(ParseReportFile(path.c_str(), recorder), 0);
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), CString("Filen 'Stor.bin' är för stor för att läsas som årsredovisningsfil."));
    // One byte above 64 MiB is refused too, which holds the limit down to that size.
    std::filesystem::resize_file(path, 64ull * 1024 * 1024 + 1);
    EXPECT_EQ(ParseReportFile(path.c_str(), recorder), 0);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

} // namespace
