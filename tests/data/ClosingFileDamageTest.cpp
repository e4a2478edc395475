// A damaged closing file never crashes the open and never opens as something it cannot save
// and read back: every byte of a small fixture flipped in turn, and the file cut at every
// length.

#include "DataTestSupport.h"

#include "data/ActionListSection.h"
#include "platform/os/TraceLog.h"

#include <cstdlib>
#include <cstring>

namespace {

const std::string kFixture = std::string(ARDENO_FIXTURES) + "/data/BlkData.bin";

class DamagedClosing : public DataTest
{
protected:
    // Opens the bytes as the closing's file. A successful open must save, and the saved file
    // must open again and save to the same bytes.
    void Check(const std::string& bytes, const std::string& what)
    {
        WriteBytes(folder.File("bin/BlkData.bin"), bytes);
        int result = OpenClosing(folder.Path(), true);
        ASSERT_TRUE(result == CLOSINGREAD_OK || result == CLOSINGREAD_FAILED || result == CLOSINGREAD_NEWER ||
                    result == CLOSINGREAD_NOT_OPENED)
            << what << ": " << result;
        if (result != CLOSINGREAD_OK) {
            EXPECT_EQ(GetBokfData().m_IsOpen, 0) << what;
            return;
        }
        ++m_opened;
        ASSERT_TRUE(SaveClosingFile()) << what;
        std::string saved = ReadBytes(folder.File("bin/BlkData.bin"));
        ASSERT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_OK) << what;
        ASSERT_TRUE(SaveClosingFile()) << what;
        ASSERT_EQ(ReadBytes(folder.File("bin/BlkData.bin")), saved) << what;
    }

    TempFolder folder;
    int m_opened = 0;
};

TEST_F(DamagedClosing, FixtureOpensWithItsContent)
{
    std::string bytes = ReadBytes(kFixture);
    ASSERT_FALSE(bytes.empty());
    WriteBytes(folder.File("bin/BlkData.bin"), bytes);
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    EXPECT_EQ(GetBokfData().m_CompanyName, "Små Firman AB");
    EXPECT_EQ(GetKontoHanterare().GetAccountName(1930), "Företagskonto");
    EXPECT_EQ(GetClosingTransStore().GetCount(), 1);
    EXPECT_EQ(GetVoucherStore().GetCount(), 1);
    // The action section has no store here: its bytes are kept.
    EXPECT_EQ(GetClosingFileState().keptFirstKind, SECTION_SCHEDULE_ACTIONS);
    ASSERT_TRUE(SaveClosingFile());
    EXPECT_EQ(ReadBytes(folder.File("bin/BlkData.bin")), bytes);
}

TEST_F(DamagedClosing, EveryByteFlipped)
{
    std::string bytes = ReadBytes(kFixture);
    ASSERT_FALSE(bytes.empty());
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        damaged[i] = static_cast<char>(damaged[i] ^ 0xFF);
        Check(damaged, "flipped at " + std::to_string(i));
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(m_opened, 0);
}

TEST_F(DamagedClosing, EveryLengthCut)
{
    std::string bytes = ReadBytes(kFixture);
    ASSERT_FALSE(bytes.empty());
    for (size_t n = 0; n < bytes.size(); ++n) {
        Check(bytes.substr(0, n), "cut at " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
}

// Damage that a reader could quietly take for a value: a stored text whose terminator is not
// a zero, and a flag that holds neither 0 nor 1. The open fails with the damaged-file message
// and the file stays as it was.
TEST_F(DamagedClosing, TextTerminatorsAndFlagsAreChecked)
{
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.Path().c_str());
    data.m_IsOpen = 1;
    data.m_CompanyName = "Åkeri & Söner AB";
    AddAccount(1930, 1000.0, 1930)->m_BilagaText = "Bilaga 7";
    ASSERT_TRUE(SaveClosingFile());
    const std::string good = ReadBytes(folder.File("bin/BlkData.bin"));
    auto after = [&](const std::string& text) {
        size_t at = good.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return at + text.size();
    };
    struct Case
    {
        const char* what;
        size_t offset;
        char byte;
        const char* message;
    } cases[] = {
        {"the company name's terminator", after("Åkeri & Söner AB"), 'X', "Felaktig datafil."},
        {"a zero inside the company name", after("Åkeri & Söner AB") - 3, '\0', "Felaktig datafil."},
        // "QAD" with its count and terminator, then the version: the company-edition flag.
        {"the company-edition flag", 10, 0x79, "Felaktig datafil."},
        // The BILAGA text's terminator, then the account's in-statement flag.
        {"an account's in-statement flag", after("Bilaga 7") + 1, 0x79, "Kan inte läsa datafilen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = good;
        ASSERT_LT(c.offset, damaged.size());
        damaged[c.offset] = c.byte;
        WriteBytes(folder.File("bin/BlkData.bin"), damaged);
        EXPECT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_FAILED);
        EXPECT_EQ(ReaderText(boxes.LastText()), c.message);
        EXPECT_EQ(GetBokfData().m_IsOpen, 0);
        EXPECT_EQ(ReadBytes(folder.File("bin/BlkData.bin")), damaged);
    }
}

// A stored amount or date text that the program's writer cannot produce still opens in the
// error state it always had, and the trace log names the section and the offset of each.
TEST_F(DamagedClosing, UnwrittenValueTextsAreTraced)
{
    TempFolder logHome;
    setenv("XDG_DATA_HOME", logHome.Path().c_str(), 1);
    ResetTraceLogForTesting();
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.Path().c_str());
    data.m_IsOpen = 1;
    data.m_PeriodEnd = CPDate(2023, 12, 31);
    AddAccount(1930, 200.0, 1930);
    ASSERT_TRUE(SaveClosingFile());
    const std::string good = ReadBytes(folder.File("bin/BlkData.bin"));
    struct Case
    {
        const char* written;
        const char* damaged;
        const char* section;
    } cases[] = {
        {"200.00", "200'00", "accounts"},
        {"2023-12-31", "2023-12'31", "header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        std::string damaged = good;
        const size_t at = damaged.find(c.written);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, std::strlen(c.damaged), c.damaged);
        WriteBytes(folder.File("bin/BlkData.bin"), damaged);
        ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
        if (std::string(c.section) == "accounts")
            EXPECT_TRUE(GetKontoHanterare().FindAccount(1930)->m_BookBalance.IsError());
        else
            EXPECT_FALSE(GetBokfData().m_PeriodEnd.HoldsValue());
        // The value's count starts two bytes before its text.
        const std::string expected = "section " + std::string(c.section) + " at offset " + std::to_string(at - 2);
        EXPECT_NE(ReadBytes(GetTraceLogPath().str()).find(expected), std::string::npos) << expected;
    }
    ResetTraceLogForTesting();
    unsetenv("XDG_DATA_HOME");
}

// Writes the fixture (run by hand with --gtest_also_run_disabled_tests when the layout of the
// fixture's content has to change).
TEST_F(DamagedClosing, DISABLED_WriteFixture)
{
    // One action of the schedule actions, in the closing file's layout of an action list.
    CActionListSection actions(278);
    CActionPostRecord action;
    action.nr = 1;
    action.sortOrder = 100;
    action.kontroll = "Åtgärd";
    actions.posts.push_back(action);
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.Path().c_str());
    data.m_IsOpen = 1;
    data.m_CompanyName = "Små Firman AB";
    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_PeriodEnd = CPDate(2013, 12, 31);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.m_MappingDate = CPDate(2013, 6, 1);
    data.AddIdPair(3, 0);
    AddAccount(1930, 1000.0, 1930)->m_Name = "Företagskonto";
    AddAccount(2440, -250.5, 2440)->m_Name = "Leverantörsskulder";
    GetKontoHanterare().SetRowText(5, "Spec");
    AddClosingTrans("A", {{1930, 0.0, 250.5}, {2440, 250.5, 0.0}})->m_Text = "Betalt";
    CTrans* voucher = GetVoucherStore().AddTransaction(nullptr);
    voucher->m_Series = "V";
    voucher->m_Number.SetValue(3);
    voucher->AddRow()->m_Account.SetValue(1930);
    GetVoucherStore().AddObject(1, "10", "Butik");
    SetClosingSection(SECTION_SCHEDULE_ACTIONS, &actions);
    ASSERT_TRUE(SaveClosingFile());
    SetClosingSection(SECTION_SCHEDULE_ACTIONS, nullptr);
    WriteBytes(kFixture, ReadBytes(folder.File("bin/BlkData.bin")));
}

} // namespace
