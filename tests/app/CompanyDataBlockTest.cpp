/*
 * Sends CKHAppData records through a file on disk and compares what comes back, field by field and
 * byte by byte. The fixture lets a lambda fill a fresh file, then opens it again and passes it to
 * CKHAppData::Read at a chosen format level, so a test can supply a complete record or hand-made
 * bytes of an older or damaged layout. One test goes through a whole closing file instead, with
 * the company data registered as one of its sections. The decimal separator, the closing sections
 * and GetBokfData() are shared by the process, so the tests that change them set them again at
 * their end.
 */
#include "app/KHAppData.h"

#include "../platform/os/TempHome.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "system/CacheFile.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

class CompanyDataBlock : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Writing and reading share this path, so a test may write the block several times;
        // modeCreate makes each write start from an empty file.
        m_path = Path("block.bin");
    }

    // Writes the bytes that the writer function puts in a fresh file.
    void WriteWith(const std::function<void(CPCacheFile&)>& write)
    {
        CPWriteFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        write(file);
        // Checked before Close, so a write that failed is reported apart from a close that failed.
        ASSERT_TRUE(file.IsOk());
        ASSERT_TRUE(file.Close());
    }

    // Reads the file into the record at the format level; whether the file read cleanly.
    bool ReadInto(CKHAppData& data, int version)
    {
        // False stands for a file that did not open as well as for a failed read. Read itself
        // gives no verdict here: the file's error state does, and the record may be partly filled
        // when the result is false.
        CPReadFile file;
        if (!file.Open(m_path.c_str(), CFile::modeRead))
            return false;
        data.Read(file, version);
        return file.IsOk();
    }

    std::string Bytes() const
    {
        // Binary mode keeps line-end translation out, and the iterators copy embedded zero bytes
        // too, so comparing two results compares the complete files.
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Fields set next to each other hold different values, so two that changed places on their way
    // through the file would fail the comparison. The Swedish letters take non-ASCII text along
    // the same way.
    static CKHAppData FullRecord()
    {
        CKHAppData d;
        d.customerNumber = "4711";
        d.orgNumber = "556677-8899";
        d.fiscalYear = "0101-1231";
        d.companyName = "Åkeri AB";
        d.address = "Storgatan 1";
        d.postalAddress = "123 45 Ödeby";
        d.postcode = "123 45";
        d.town = "Ödeby";
        d.companyFormText = "AB";
        d.secondIdentity = "";
        d.contactPerson = "Kalle";
        d.visitingAddress = "Torget";
        d.telephone = "08-1";
        d.fax = "08-2";
        d.email = "a@b.se";
        d.category = "K";
        d.responsible = "Per";
        d.sharesA = "100";
        d.sharesB = "0";
        // A fraction shows whether the separator is converted: with ',' set, this is stored as 1.5
        // and must be read back as 1,5. Whole numbers would look the same either way.
        d.nominalA = "1,5";
        d.nominalB = "2";
        d.votesA = "10";
        d.votesB = "1";
        d.womenNow = "0,5";
        d.womenBefore = "1";
        d.menNow = "2";
        d.menBefore = "3";
        d.boardSeat = "Ödeby";
        d.boardCount = "2";
        d.displayName = "Åkeri";
        d.logoName = ".png";
        // The two members differ in their flags: the chair has boardSigns, the other one five
        // different flags. A flag that ended up on the wrong member or in a neighbouring flag
        // would show.
        CStyrelseKontakt chair;
        chair.firstName = "Anna";
        chair.lastName = "Berg";
        chair.personalNumber = "";
        chair.information = "Ordförande sedan 2001";
        chair.role = 1;
        chair.boardSigns = true;
        CStyrelseKontakt md;
        md.firstName = "Carl";
        md.lastName = "Dahl";
        md.managingDirector = true;
        md.deputyManagingDirector = true;
        md.financialOfficer = true;
        md.signatory = true;
        md.thirdSigns = true;
        d.board = {chair, md};
        d.userValues = {{"Egen", "värde"}};
        return d;
    }

    std::string m_path;
};

// Walks the text fields through pointers to members, then the board and the user values by
// position, so the order of both lists matters. The signature, secondIdentity and a member's
// personalNumber are not compared, so a pass says nothing about them.
void ExpectSameRecord(const CKHAppData& a, const CKHAppData& b)
{
    for (auto field : {&CKHAppData::customerNumber, &CKHAppData::orgNumber, &CKHAppData::fiscalYear,
                       &CKHAppData::companyName, &CKHAppData::address, &CKHAppData::postalAddress,
                       &CKHAppData::postcode, &CKHAppData::town, &CKHAppData::companyFormText,
                       &CKHAppData::contactPerson, &CKHAppData::visitingAddress, &CKHAppData::telephone,
                       &CKHAppData::fax, &CKHAppData::email, &CKHAppData::category, &CKHAppData::responsible,
                       &CKHAppData::sharesA, &CKHAppData::sharesB, &CKHAppData::nominalA, &CKHAppData::nominalB,
                       &CKHAppData::votesA, &CKHAppData::votesB, &CKHAppData::womenNow, &CKHAppData::womenBefore,
                       &CKHAppData::menNow, &CKHAppData::menBefore, &CKHAppData::boardSeat, &CKHAppData::boardCount,
                       &CKHAppData::displayName, &CKHAppData::logoName})
        EXPECT_EQ(std::string(a.*field), std::string(b.*field));
    // Fatal on purpose: the loop indexes both lists by the size of a, and a shorter b would be
    // read past its end.
    ASSERT_EQ(a.board.size(), b.board.size());
    for (size_t i = 0; i < a.board.size(); ++i)
    {
        const CStyrelseKontakt &x = a.board[i], &y = b.board[i];
        EXPECT_EQ(std::string(x.firstName), std::string(y.firstName));
        EXPECT_EQ(std::string(x.lastName), std::string(y.lastName));
        EXPECT_EQ(std::string(x.information), std::string(y.information));
        EXPECT_EQ(x.role, y.role);
        EXPECT_EQ(x.managingDirector, y.managingDirector);
        EXPECT_EQ(x.deputyManagingDirector, y.deputyManagingDirector);
        EXPECT_EQ(x.financialOfficer, y.financialOfficer);
        EXPECT_EQ(x.signatory, y.signatory);
        EXPECT_EQ(x.boardSigns, y.boardSigns);
        EXPECT_EQ(x.auditorSigns, y.auditorSigns);
        EXPECT_EQ(x.thirdSigns, y.thirdSigns);
    }
    ASSERT_EQ(a.userValues.size(), b.userValues.size());
    for (size_t i = 0; i < a.userValues.size(); ++i)
    {
        EXPECT_EQ(std::string(a.userValues[i].name), std::string(b.userValues[i].name));
        EXPECT_EQ(std::string(a.userValues[i].value), std::string(b.userValues[i].value));
    }
}

} // namespace

// Checks the round trip twice: the fields after reading, then the bytes after writing the record
// that was read. The second check also notices a stored value that ExpectSameRecord leaves out.
TEST_F(CompanyDataBlock, TheCurrentLayoutReadsBackToTheSameRecordAndBytes)
{
    SetDecimalSeparator(',');
    CKHAppData written = FullRecord();
    written.signature = "EK";
    WriteWith([&](CPCacheFile& f) { written.Write(f); });
    const std::string first = Bytes();
    CKHAppData read;
    // Differs from the "EK" in the file, so an overwritten signature would be noticed.
    read.signature = "kept";
    ASSERT_TRUE(ReadInto(read, kClosingFormatVersion));
    ExpectSameRecord(written, read);
    // The signature belongs to the start: reading a closing leaves it.
    EXPECT_EQ(std::string(read.signature), "kept");
    // Back to the value of the first write, so the signature cannot be what makes the bytes
    // differ.
    read.signature = "EK";
    WriteWith([&](CPCacheFile& f) { read.Write(f); });
    EXPECT_EQ(Bytes(), first);
    // The numbers are stored with a point, whatever the user's separator.
    EXPECT_NE(first.find("1.5"), std::string::npos);
    SetDecimalSeparator('.');
}

TEST_F(CompanyDataBlock, AClosingFileKeepsTheCompanyDataSection)
{
    // Writes and reads no bytes and reports success. It has no state, so one object can serve all
    // six kinds below.
    struct CEmpty : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    } empty;
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2,
                                    SECTION_TREE_NODES, SECTION_SCHEDULES, SECTION_CHECK_LIST})
        SetClosingSection(kind, &empty);
    // The two records differ in company name and signature, which lets the checks after the reset
    // tell which record each value came from.
    CKHAppData active = FullRecord(), launcher;
    launcher.companyName = "Från starten";
    launcher.signature = "L";
    active.signature = "ABC";
    // The later reset and read change the local record active through this registration, so it has
    // to be undone before the locals go out of scope.
    RegisterCompanyDataSection(&active, &launcher);
    const std::string path = Path("BlkData.bin");
    GetBokfData().m_IsOpen = 1;
    {
        CPWriteFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        ASSERT_TRUE(WriteClosingFile(file));
        ASSERT_TRUE(file.Close());
    }
    // Copied now because the reset below overwrites active.
    const CKHAppData written = active;
    // A reset takes the start's record back but keeps the running signature.
    GetBokfData().Reset();
    EXPECT_EQ(std::string(active.companyName), "Från starten");
    EXPECT_EQ(std::string(active.signature), "ABC");
    {
        CPReadFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        ClosingReadParams params;
        params.file = &file;
        params.silent = true;
        EXPECT_EQ(ReadClosingFile(params), CLOSINGREAD_OK);
    }
    // After the reset active held the start's company name, so a match here means that the data
    // came from the file.
    ExpectSameRecord(written, active);
    // Unregistered before the last reset, so that reset no longer reaches the local records, and
    // no section points to a local object once the test returns.
    RegisterCompanyDataSection(nullptr, nullptr);
    for (int k = 0; k < SECTION_COUNT; ++k)
        SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
    GetBokfData().Reset();
}

TEST_F(CompanyDataBlock, OlderFilesTurnTheirNamesIntoBoardRecords)
{
    // A file of format level 110: the legacy names, no board list, user values.
    WriteWith([](CPCacheFile& f) {
        // The order of the writes is the layout: 10 + 19 + 2 + 8 + 1 = 40 texts come before the
        // count of user values. One text more or less would shift what follows into other fields.
        for (const char* s : {"1", "556677-8899", "0101-1231", "Bolaget", "Gatan", "123 45 Ödeby", "123 45", "Ödeby",
                              "sig", "user"})
            f.WriteString(s);
        for (int i = 0; i < 19; ++i)
            f.WriteString("");
        f.WriteString("Ödeby");
        f.WriteString("0");
        // The position decides the office: the first name becomes the managing director, the
        // second gets role 1, the third role 5. "X Y" and "Z W" stand in positions that give no
        // board record.
        for (const char* name : {"Vera Vd", "Olle Ordf", "Rut Revisor", "Gun Godkänd", "X Y", "Z W", "Arne Arbetare",
                                 "Sune"})
            f.WriteString(name);
        f.WriteString("Bolaget");
        // Four name and value pairs, so eight texts follow. Two become board members, "Tom" is
        // dropped for its empty value, and "Annat" remains as the one user value.
        f.WriteInt(4);
        for (const char* s : {"Styrelseledamot 1", "Lisa Ledamot", "Styrelsesuppleant", "Sixten Suppleant",
                              "Tom", "", "Annat", "kvar"})
            f.WriteString(s);
    });
    CKHAppData read;
    ASSERT_TRUE(ReadInto(read, 110));
    // Eight names less two unused ones plus two from the user values make eight records, the
    // legacy names first. A name is split at the space; the single word "Sune" becomes a last name
    // with an empty first name.
    struct Expected
    {
        const char* first;
        const char* last;
        int role;
        bool md;
    } expected[] = {{"Vera", "Vd", 0, true},          {"Olle", "Ordf", 1, false},
                    {"Rut", "Revisor", 5, false},     {"Gun", "Godkänd", 6, false},
                    {"Arne", "Arbetare", 4, false},   {"", "Sune", 7, false},
                    {"Lisa", "Ledamot", 2, false},    {"Sixten", "Suppleant", 3, false}};
    ASSERT_EQ(read.board.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(read.board[i].firstName), expected[i].first);
        EXPECT_EQ(std::string(read.board[i].lastName), expected[i].last);
        EXPECT_EQ(read.board[i].role, expected[i].role);
        EXPECT_EQ(read.board[i].managingDirector, expected[i].md);
    }
    // The board members and the empty value leave the user values.
    ASSERT_EQ(read.userValues.size(), 1u);
    EXPECT_EQ(std::string(read.userValues[0].name), "Annat");
}

TEST_F(CompanyDataBlock, DamagedCountsFailTheReadCleanly)
{
    struct Case
    {
        const char* name;
        std::function<void(CPCacheFile&)> write;
    } cases[] = {
        {"board count beyond the bytes",
         [](CPCacheFile& f) {
             // These 31 empty texts bring the reader to the board count, which then announces
             // 2147483647 members with no bytes behind it.
             for (int i = 0; i < 31; ++i)
                 f.WriteString("");
             f.WriteInt(0x7FFFFFFF);
         }},
        {"user value count beyond the bytes",
         [](CPCacheFile& f) {
             for (int i = 0; i < 31; ++i)
                 f.WriteString("");
             // An empty board and two more texts lead on to the user value count. As a signed
             // number the count below is -1, as an unsigned one 4294967295.
             f.WriteInt(0);
             f.WriteString("");
             f.WriteString("");
             f.WriteInt(0xFFFFFFFF);
         }},
        {"a text that runs past the end", [](CPCacheFile& f) { f.WriteShort(60000); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteWith(c.write);
        CKHAppData read;
        // Not fatal, so the remaining cases still run after a failure. Each case has a new record
        // and a new file, and nothing carries over.
        EXPECT_FALSE(ReadInto(read, kClosingFormatVersion));
    }
}
