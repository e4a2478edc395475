/*
 * Checks a dBase table and memo reader against small files built byte by byte in a fresh temporary
 * folder. The fixture holds that folder and a sample table; a test alters the sample or its bytes,
 * writes them and compares what the reader returns. The record number given to GetFieldValue is an
 * in-out argument that the reader moves past deleted records, so the loops here go on from the
 * number it leaves.
 */
#include "data/DbfReader.h"

#include "DbfTestWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace dbftest;

namespace {

class DbfReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/dbfreaderXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }

    // KONTONR and KONTONAMN, four records, the third deleted.
    static Table Accounts()
    {
        Table t;
        // With the deletion mark a record takes 1 + 10 + 30 + 15 = 56 bytes, and three descriptors
        // make a header of 32 + 96 + 1 = 129 bytes, so record n starts at 129 + 56 * n.
        t.fields = {{"KONTONR", 'N', 10, 0}, {"KONTONAMN", 'C', 30, 0}, {"BOKSALDO", 'N', 15, 2}};
        t.records = {{{"   1930   ", "Bank", "1000.50"}},
                     {{"1910", "Kassa", ""}},
                     {{"1920", "Postgiro", "5"}, true},
                     {{"2440", "Leverantörsskulder", "-300.00"}}};
        return t;
    }

    // Reads the first field of records 0, 1, 2 ... as the callers do.
    static std::vector<std::string> FirstFieldOfEach(CDbfReader& reader, const char* name)
    {
        std::vector<std::string> values;
        CString text;
        // For Accounts() n runs 0, 1, 2: the call for 2 moves n to 3 and returns 2440, the
        // increment gives 4 and the next call ends the loop. If a copy of n were passed, 2440
        // would be collected twice.
        for (int n = 0; reader.GetFieldValue(n, name, text); ++n)
            values.push_back(text.str());
        return values;
    }

    fs::path m_dir;
};

TEST_F(DbfReaderTest, ReadsFieldsByNameTrimmedAndStepsOverDeletedRecords)
{
    WriteTable(Path("KONTO.DBF"), Accounts());
    CDbfReader reader;
    ASSERT_TRUE(reader.Open(Path("KONTO.DBF").c_str()));
    EXPECT_EQ(reader.GetFieldCount(), 3);
    EXPECT_EQ(reader.GetHeaderRecordCount(), 4u);

    CString text;
    char type = 'x';
    int decimals = -1;
    int n = 0;
    ASSERT_TRUE(reader.GetFieldValue(n, "kontonr", text, type, decimals));
    EXPECT_EQ(text, "1930");
    EXPECT_EQ(type, 'N');
    EXPECT_EQ(decimals, 0);
    ASSERT_TRUE(reader.GetFieldValue(n, "BokSaldo", text, type, decimals));
    EXPECT_EQ(text, "1000.50");
    EXPECT_EQ(decimals, 2);

    // Record 2 is deleted: asking for it answers record 3 and moves the number on, so the
    // further fields of the same call sequence come from record 3 too.
    n = 2;
    ASSERT_TRUE(reader.GetFieldValue(n, "KONTONR", text));
    EXPECT_EQ(text, "2440");
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(reader.GetFieldValue(n, "KONTONAMN", text));
    EXPECT_EQ(text, "Leverantörsskulder");

    // -1 reads the record already in the buffer.
    int current = -1;
    ASSERT_TRUE(reader.GetFieldValue(current, "KONTONR", text));
    EXPECT_EQ(text, "2440");
    EXPECT_EQ(current, -1);
}

TEST_F(DbfReaderTest, TableEndsAtTheEndOfFileByteAndAtUnknownFields)
{
    WriteTable(Path("KONTO.DBF"), Accounts());
    CDbfReader reader;
    ASSERT_TRUE(reader.Open(Path("KONTO.DBF").c_str()));
    EXPECT_EQ(FirstFieldOfEach(reader, "KONTONR"), (std::vector<std::string>{"1930", "1910", "2440"}));

    // A failed read has to clear what an earlier one left: the text becomes empty, the type 0 and
    // the number of decimals 255.
    CString text = "stale";
    char type = 'x';
    int decimals = 0;
    int n = 4; // only the 0x1A byte is left there
    EXPECT_FALSE(reader.GetFieldValue(n, "KONTONR", text, type, decimals));
    EXPECT_EQ(text, "");
    EXPECT_EQ(type, 0);
    EXPECT_EQ(decimals, 255);
    n = 0;
    EXPECT_FALSE(reader.GetFieldValue(n, "SALDO", text));
    n = -7;
    EXPECT_FALSE(reader.GetFieldValue(n, "KONTONR", text));
}

TEST_F(DbfReaderTest, RecordsAreReadWhateverTheHeaderCountSays)
{
    Table t = Accounts();
    // With a count of 0 and no end byte, only the file's size, 129 + 4 * 56 = 353 bytes, tells
    // where the records stop.
    t.recordCountInHeader = 0;
    t.endOfFileByte = false;
    WriteTable(Path("konto.dbf"), t);
    CDbfReader reader;
    // The name is found without regard to case, as tables copied from other systems need.
    ASSERT_TRUE(reader.Open(Path("KONTO.DBF").c_str()));
    EXPECT_EQ(FirstFieldOfEach(reader, "KONTONR"), (std::vector<std::string>{"1930", "1910", "2440"}));
}

TEST_F(DbfReaderTest, DamagedHeadersDoNotOpen)
{
    const std::string good = TableBytes(Accounts());
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The three patched tables are copies of the good bytes with one header value overwritten:
    // offset 8 holds the header length, offset 10 the record length.
    std::string shortHeader = good;
    PutU16(shortHeader, 8, 20);
    std::string pastEnd = good;
    PutU16(pastEnd, 8, 0xFFFF);
    std::string noRecordLength = good;
    PutU16(noRecordLength, 10, 0);
    // The header counts 2 records but the file ends after its 129 header bytes. A count that is
    // too low is accepted in the test above; this one is not.
    std::string countButNoRecords = TableBytes(Table{Accounts().fields, {}, false, 2});
    const Case cases[] = {
        {"empty file", std::string()},
        {"shorter than the fixed header", good.substr(0, 31)},
        {"header length below 32", shortHeader},
        {"header length past the end of the file", pastEnd},
        {"descriptors cut off", good.substr(0, 70)},
        {"record length 0", noRecordLength},
        {"counted first record missing", countButNoRecords},
    };
    for (const Case& c : cases) {
        WriteBytes(Path("BAD.DBF"), c.bytes);
        CDbfReader reader;
        EXPECT_FALSE(reader.Open(Path("BAD.DBF").c_str())) << c.what;
        EXPECT_FALSE(reader.IsOpen()) << c.what;
        int n = 0;
        CString text;
        EXPECT_FALSE(reader.GetFieldValue(n, "KONTONR", text)) << c.what;
    }
    CDbfReader reader;
    EXPECT_FALSE(reader.Open(Path("MISSING.DBF").c_str()));
    EXPECT_FALSE(reader.Open(m_dir.string().c_str())) << "a folder";
}

TEST_F(DbfReaderTest, FieldReachingPastItsRecordIsAnError)
{
    Table t = Accounts();
    // The record is declared shorter than its fields: KONTONR still fits, BOKSALDO does not.
    t.recordLengthInHeader = 1 + 10 + 30 + 5;
    WriteTable(Path("KONTO.DBF"), t);
    CDbfReader reader;
    ASSERT_TRUE(reader.Open(Path("KONTO.DBF").c_str()));
    int n = 0;
    CString text;
    EXPECT_TRUE(reader.GetFieldValue(n, "KONTONR", text));
    EXPECT_EQ(text, "1930");
    EXPECT_FALSE(reader.GetFieldValue(n, "BOKSALDO", text));
    EXPECT_EQ(text, "");
}

TEST_F(DbfReaderTest, MemoBlocks)
{
    std::vector<int> blocks;
    const std::string longText(700, 'x');
    // With 8 bytes in front of each text the memos start at blocks 1, 2, 3 and 5: the 700
    // characters need 708 bytes and so take both 3 and 4.
    std::string bytes = MemoBytes({{"  Inköp av dator\tenligt faktura  "},
                                   {"Kort\0skräp efter NUL", 20},
                                   {longText},
                                   {"Sist", 5000}},
                                  blocks);
    WriteBytes(Path("VERIF.DBT"), bytes);
    const std::string path = Path("verif.dbt"); // found without regard to case

    EXPECT_EQ(ReadDbtMemo(path.c_str(), blocks[0]), "Inköp av dator\tenligt faktura");
    EXPECT_EQ(ReadDbtMemoRightTrimmed(path.c_str(), blocks[0]), "  Inköp av dator\tenligt faktura");
    EXPECT_EQ(ReadDbtMemo(path.c_str(), blocks[1]), "Kort");
    EXPECT_EQ(ReadDbtMemo(path.c_str(), blocks[2]).str(), longText);
    // A stored length past the end of the file is damage: nothing is read or allocated.
    EXPECT_EQ(ReadDbtMemo(path.c_str(), blocks[3]), "");
    EXPECT_EQ(ReadDbtMemo(path.c_str(), 1000000), "");
    EXPECT_EQ(ReadDbtMemo(path.c_str(), -1), "");
    EXPECT_EQ(ReadDbtMemo(Path("NONE.DBT").c_str(), 1), "");

    // A huge stored length in a small file.
    std::string huge = bytes;
    // Offset 516 is the length field of block 1. Added in 32 bits to the text's offset 520,
    // 0xFFFFFFF0 wraps to 504, which lies inside the file, so a bounds check made that way would
    // accept it.
    PutU32(huge, 512 + 4, 0xFFFFFFF0u);
    WriteBytes(Path("HUGE.DBT"), huge);
    EXPECT_EQ(ReadDbtMemo(Path("HUGE.DBT").c_str(), 1), "");
}

// An independent reader of dBase files sees the same values in our fixtures.
TEST_F(DbfReaderTest, AgreesWithDbview)
{
    ASSERT_EQ(std::system("command -v dbview >/dev/null 2>&1"), 0) << "the Debian package dbview is needed";
    Table t = Accounts();
    t.records.push_back({{"19101", "Kassa 2", "0.01"}});
    WriteTable(Path("KONTO.DBF"), t);

    const std::string command = "dbview -b -t -d '|' " + Path("KONTO.DBF");
    // With pclose as the deleter the pipe is closed and dbview waited for on every return,
    // including that of a failed ASSERT.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    std::array<char, 512> buffer{};
    while (size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), got);

    CDbfReader reader;
    ASSERT_TRUE(reader.Open(Path("KONTO.DBF").c_str()));
    std::string ours;
    CString text;
    for (int n = 0; reader.GetFieldValue(n, "KONTONR", text); ++n) {
        ours += text.str() + "|";
        for (const char* name : {"KONTONAMN", "BOKSALDO"}) {
            ASSERT_TRUE(reader.GetFieldValue(n, name, text));
            ours += text.str() + "|";
        }
        ours += "\n";
    }
    // Looks for one known row as well, since two empty outputs would compare equal. The full
    // comparison also demands that dbview leaves out the deleted Postgiro record.
    EXPECT_NE(output.find("19101|Kassa 2|0.01|\n"), std::string::npos) << output;
    EXPECT_EQ(output, ours);
}

} // namespace
