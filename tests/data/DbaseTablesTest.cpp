// The account table KONTO and the transaction tables VERIF and VERRAD of older closings.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/KontoTable.h"
#include "data/TransHanterare.h"
#include "data/VerifTable.h"

#include "DbfTestWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using namespace dbftest;

namespace {

// Gives each test a new empty folder for its tables and a reset closing on both sides of the run.
// The reset matters because GetKontoHanterare and GetClosingTransStore hand out shared stores, so
// accounts or transactions left by one test would be counted by the next.
class DbaseTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/dbasetablesXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        GetBokfData().Reset();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        fs::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // The folder comes without a trailing slash. KontoWithoutTableOrNumberColumnGivesNoAccounts
    // adds one to cover the other spelling.
    std::string Folder() const { return m_dir.string(); }

    fs::path m_dir;
};

// ---- KONTO ------------------------------------------------------------------------------------

Table KontoTable()
{
    // Four records in the order the accounts must come out: one with every column filled, one
    // marked deleted, one with a malformed amount and one almost empty. DEBET, KREDIT and SALDO
    // hold 9 in the first record, so a balance taken from the wrong column would differ from the
    // 1234.50 in BOKSALDO.
    Table t;
    t.fields = {{"KONTONR", 'N', 10}, {"KONTONAMN", 'C', 30}, {"BASKONTO", 'N', 6}, {"SRU1", 'N', 6},
                {"SRU2", 'N', 8}, {"BOKSALDO", 'N', 15, 2}, {"DEBET", 'N', 15, 2}, {"KREDIT", 'N', 15, 2},
                {"SALDO", 'N', 15, 2}, {"BUDGET", 'N', 15, 2}, {"FGSALDO", 'N', 15, 2}, {"BILAGA", 'C', 20},
                {"INGARBRRR", 'C', 1}, {"KLAR", 'C', 1}, {"BASKONTOKR", 'N', 6}, {"SRU1KREDIT", 'N', 6},
                {"SRU2KREDIT", 'N', 6}};
    // OEM (code page 850) bytes: \x86 å, \x84 ä, \x94 ö, \x8E Ä.
    t.records = {
        {{"1930", "F\x94retagskonto", "1930", "7281", "72817368", "1 234.50", "9", "9", "9", "100", "-20.5",
          "Bil \x86\x84", "1", "2", "2990", "7368", "7369"}},
        {{"1940", "Borttaget", "1940"}, true},
        {{"2440", "Leverant\x94rsskulder", "", "", "", "12x", "", "", "", "", "", "", "J", "3"}},
        {{"3010", "F\x94rs\x84ljning", "3010", "", "", "", "", "", "", "", "", "", "0", ""}},
    };
    return t;
}

// The three records that are not deleted keep their table order, so accounts[1] is 2440, the third
// record of the table.
TEST_F(DbaseTablesTest, KontoRecordsBecomeAccountsInTableOrder)
{
    WriteTable(Path("KONTO.DBF"), KontoTable());
    std::vector<std::unique_ptr<CKonto>> accounts;
    ASSERT_TRUE(ReadKontoTable(Folder().c_str(), accounts));
    ASSERT_EQ(accounts.size(), 3u);

    const CKonto& a = *accounts[0];
    EXPECT_EQ(a.m_Number, 1930);
    EXPECT_EQ(a.m_Name, "Företagskonto");
    EXPECT_EQ(a.m_BaseAccount, 1930);
    EXPECT_EQ(a.m_FieldCode1, 7281);
    EXPECT_EQ(a.m_FieldCode2, 72817368);
    // GetScaled counts in millionths: "1 234.50" gives 1234.50 * 1000000 = 1234500000, and "-20.5"
    // below gives -20500000.
    EXPECT_EQ(a.m_BookBalance.GetScaled(), 1234500000) << "thousands separators are accepted";
    EXPECT_EQ(a.m_Budget.GetScaled(), 100000000);
    EXPECT_EQ(a.m_PrevYearBalance.GetScaled(), -20500000);
    EXPECT_EQ(a.m_BilagaText, "Bil åä");
    EXPECT_TRUE(a.m_InStatement);
    EXPECT_EQ(a.m_ReadyMark, 2);
    EXPECT_EQ(a.m_BaseAccountCredit, 2990);
    EXPECT_EQ(a.m_FieldCode1Credit, 7368);
    EXPECT_EQ(a.m_FieldCode2Credit, 7369);

    // The deleted 1940 is skipped; a malformed amount is an error, an empty one empty.
    const CKonto& b = *accounts[1];
    EXPECT_EQ(b.m_Number, 2440);
    EXPECT_EQ(b.m_Name, "Leverantörsskulder");
    // "12x" must end as an error value and not as 12 or as empty, so that a malformed amount stays
    // distinguishable from a column left blank.
    EXPECT_TRUE(b.m_BookBalance.IsError());
    EXPECT_TRUE(b.m_Budget.IsEmpty());
    EXPECT_EQ(b.m_BaseAccount, 0);

    const CKonto& c = *accounts[2];
    EXPECT_EQ(c.m_Number, 3010);
    EXPECT_EQ(c.m_Name, "Försäljning");
    EXPECT_TRUE(c.m_BookBalance.IsEmpty());
}

// INGARBRRR counts as yes only when its text is exactly "1": both "J" and "11" give false. KLAR
// keeps 0, 1 and 2, while "3" and an empty column fall back to 0.
TEST_F(DbaseTablesTest, KontoReadyMarkAndInStatementTexts)
{
    struct Case
    {
        const char* klar;
        int readyMark;
        const char* ingar;
        bool inStatement;
    } const cases[] = {
        {"0", 0, "1", true}, {"1", 1, "0", false}, {"2", 2, "J", false}, {"3", 0, "", false}, {"", 0, "11", false},
    };
    Table t;
    // INGARBRRR is two characters wide here, against one in KontoTable, to make room for the case
    // "11".
    t.fields = {{"KONTONR", 'N', 6}, {"INGARBRRR", 'C', 2}, {"KLAR", 'C', 1}};
    // All five records carry the number 1910. The reader keeps one account per record and does not
    // merge equal numbers, which is what lets the loop below match accounts and cases by index.
    for (const Case& c : cases)
        t.records.push_back({{"1910", c.ingar, c.klar}});
    // The name is in lower case here and in upper case in the other tests, so the reader has to
    // find the table under either spelling, also on a file system that tells them apart.
    WriteTable(Path("konto.dbf"), t);
    std::vector<std::unique_ptr<CKonto>> accounts;
    ASSERT_TRUE(ReadKontoTable(Folder().c_str(), accounts));
    ASSERT_EQ(accounts.size(), std::size(cases));
    for (size_t i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ(accounts[i]->m_ReadyMark, cases[i].readyMark) << "KLAR " << cases[i].klar;
        EXPECT_EQ(accounts[i]->m_InStatement, cases[i].inStatement) << "INGARBRRR " << cases[i].ingar;
    }
}

TEST_F(DbaseTablesTest, KontoWithoutTableOrNumberColumnGivesNoAccounts)
{
    std::vector<std::unique_ptr<CKonto>> accounts;
    // An account is put in first to show that a failed read still empties the list and does not
    // leave old entries behind.
    accounts.push_back(std::make_unique<CKonto>());
    EXPECT_FALSE(ReadKontoTable(Folder().c_str(), accounts));
    EXPECT_TRUE(accounts.empty());

    Table t;
    t.fields = {{"KONTONAMN", 'C', 10}};
    t.records = {{{"Kassa"}}};
    WriteTable(Path("KONTO.DBF"), t);
    // The result tells whether a table was found, not whether it gave accounts: without KONTONR
    // the read succeeds with an empty list, while the missing table above returned false.
    EXPECT_TRUE(ReadKontoTable(Folder().c_str(), accounts));
    EXPECT_TRUE(accounts.empty());

    // A table of only numbers keeps every other field at the account's default.
    t.fields = {{"KONTONR", 'N', 6}};
    t.records = {{{"1510"}}};
    WriteTable(Path("KONTO.DBF"), t);
    ASSERT_TRUE(ReadKontoTable((Folder() + "/").c_str(), accounts));
    ASSERT_EQ(accounts.size(), 1u);
    // The comparison is with a newly constructed account and not with fixed values, so the test
    // still holds if the defaults of CKonto change.
    const CKonto fresh;
    EXPECT_EQ(accounts[0]->m_Number, 1510);
    EXPECT_EQ(accounts[0]->m_BookBalance.GetState(), fresh.m_BookBalance.GetState());
    EXPECT_EQ(accounts[0]->m_ReadyMark, fresh.m_ReadyMark);
    EXPECT_EQ(accounts[0]->m_InStatement, fresh.m_InStatement);
}

// Loading replaces the chart and never adds to it: 8999 disappears although the table does not
// mention it. A missing table also counts as a replacement and leaves the chart empty.
TEST_F(DbaseTablesTest, LoadKontoTableReplacesTheChart)
{
    CKontoHanterare& store = GetKontoHanterare();
    store.GetOrCreateAccount(8999);
    WriteTable(Path("KONTO.DBF"), KontoTable());
    LoadKontoTable(store, Folder().c_str());
    ASSERT_EQ(store.GetAccountCount(), 3);
    EXPECT_EQ(store.GetAccountAt(0)->m_Number, 1930);
    EXPECT_FALSE(store.AccountExists(8999));

    fs::remove(Path("KONTO.DBF"));
    LoadKontoTable(store, Folder().c_str());
    EXPECT_EQ(store.GetAccountCount(), 0);
}

// ---- VERIF and VERRAD -------------------------------------------------------------------------

void WriteVerifTables(const fs::path& dir, bool withRows = true)
{
    // MemoBytes fills this with the block number where each memo starts, in the order of the
    // texts. The MEMO column of the records points to the texts through these numbers.
    std::vector<int> blocks;
    // OEM: \x84 ä, \x94 ö, \x99 Ö.
    std::string memo = MemoBytes({{"Periodisering av hyra\tEnligt avtal"},
                                  {"Avskrivning inventarier"},
                                  {"R\x84ttelse\tKommentar med\ttabb"}},
                                 blocks);
    // A header block that would read as text: the record without a memo must not get it.
    PutU32(memo, 4, 5);
    // The text is five bytes long, matching the length just put at offset 4, so block 0 looks like
    // a real memo. If an empty MEMO were read as block 0, the last record would get this text and
    // the lookup by empty text in the test would find nothing.
    memo.replace(8, 5, "SKR\xC4P");
    WriteBytes(dir / "VERIF.DBT", memo);
    Table verif;
    verif.fields = {{"VERNR", 'N', 6},     {"DATUM", 'D', 8},   {"SIGNATUR", 'C', 10}, {"SPARADDAT", 'D', 8},
                    {"EXPORTDAT", 'D', 8}, {"MEMO", 'M', 10}, {"BOKASEJ", 'L', 1}};
    const auto block = [&](int i) { return std::to_string(blocks[static_cast<size_t>(i)]); };
    // Number 5 occurs twice and number 8 is deleted, so four transactions remain. BOKASEJ is given
    // as "T" and as "t", the latter together with an export date to show which of the two decides
    // the state.
    verif.records = {
        {{"5", "20131231", "\x99K", "20140110", "", block(0), "F"}},
        {{"7", "20131215", "AB", "", "", block(1), "T"}},
        {{"8", "", "", "", "", "", ""}, true},
        {{"9", "20131231", "AB", "20140110", "20140111", block(2), "t"}},
        {{"5", "20131230", "AB", "", "", "", "F"}},
    };
    WriteTable(dir / "VERIF.DBF", verif);
    // A VERRAD.DBF from an earlier call stays in the folder. A test that wants no rows after such
    // a call has to remove it itself.
    if (!withRows)
        return;
    Table verrad;
    verrad.fields = {{"VERNR", 'N', 6},  {"RAD", 'N', 4},     {"KONTO", 'N', 6},    {"RESENH", 'C', 6},
                     {"PROJ", 'C', 6},   {"SUBKONTO", 'C', 6}, {"DEBET", 'N', 15, 2}, {"KREDIT", 'N', 15, 2},
                     {"SALDOEFT", 'N', 15, 2}, {"INFO", 'C', 30}};
    // The third row of number 5 comes after a row of 7, and 99 has no transaction, so rows must be
    // attached by looking up VERNR and not by following the order of the table.
    verrad.records = {
        {{"5", "1", "1790", "R\x94", "P1", "S", "1500.00", "", "1500.00", "Hyra f\x94rutbetald"}},
        {{"5", "2", "5010", "", "", "", "", "1500.00", "-1500.00", ""}},
        {{"99", "1", "1930", "", "", "", "1.00", "", "", "Utan verifikation"}},
        {{"7", "1", "7832", "", "", "", "200.5", "", "", ""}},
        {{"5", "3", "1930", "", "", "", "", "abc", "", ""}},
    };
    WriteTable(dir / "VERRAD.DBF", verrad);
}

TEST_F(DbaseTablesTest, VerifAndVerradBecomeRenumberedTransactions)
{
    WriteVerifTables(m_dir);
    CTransHanterare& store = GetClosingTransStore();
    store.AddTransaction(nullptr); // emptied first
    ASSERT_TRUE(ReadTransactionTables(store, Folder().c_str()));
    ASSERT_EQ(store.GetCount(), 4);

    std::vector<CTrans*> t;
    for (int i = 0; i < store.GetCount(); ++i)
        t.push_back(store.GetTransaction(i));
    // Storage order is record order; find each by its text.
    auto byText = [&](const char* text) -> CTrans* {
        // Returns the first match. The empty text identifies the second number 5 because it is the
        // only record left without a memo.
        for (CTrans* x : t)
            if (x->m_Text == text)
                return x;
        return nullptr;
    };
    CTrans* hyra = byText("Periodisering av hyra");
    CTrans* avskr = byText("Avskrivning inventarier");
    CTrans* rattelse = byText("Rättelse");
    CTrans* second5 = byText("");
    ASSERT_TRUE(hyra && avskr && rattelse && second5);

    EXPECT_TRUE(hyra->m_Stored);
    EXPECT_EQ(hyra->m_Comment, "Enligt avtal");
    EXPECT_EQ(hyra->m_Signature, "ÖK");
    EXPECT_EQ(hyra->m_Date.FormatDate(2, '-'), "2013-12-31");
    EXPECT_EQ(hyra->m_SavedDate.FormatDate(2, '-'), "2014-01-10");
    EXPECT_FALSE(hyra->m_ExportDate.IsSet());
    EXPECT_EQ(hyra->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_EQ(avskr->m_Comment, "") << "a memo without a tab is all text";
    EXPECT_EQ(avskr->m_State.GetValue(), TRANSSTATE_BOKFORES_EJ);
    // Only the first tab separates text from comment; the second one stays inside the comment.
    EXPECT_EQ(rattelse->m_Comment, "Kommentar med\ttabb");
    EXPECT_EQ(rattelse->m_State.GetValue(), TRANSSTATE_EXPORTED) << "an export date outranks BOKASEJ";

    // Every row of number 5 goes to the first transaction 5; the row of 99 is dropped.
    ASSERT_EQ(hyra->GetRowCount(), 3);
    EXPECT_EQ(second5->GetRowCount(), 0);
    const CTransRad& r = *hyra->GetRow(0);
    EXPECT_EQ(r.m_RowNumber.GetValue(), 1);
    EXPECT_EQ(r.m_Account.GetValue(), 1790);
    EXPECT_EQ(r.GetResultUnit(), "Rö");
    EXPECT_EQ(r.GetProject(), "P1");
    EXPECT_EQ(r.GetSubAccount(), "S");
    EXPECT_EQ(r.m_Debit.GetScaled(), 1500000000);
    EXPECT_TRUE(r.m_Credit.IsEmpty());
    EXPECT_EQ(r.GetBalanceAfter().GetScaled(), 1500000000);
    EXPECT_EQ(r.m_RowText, "Hyra förutbetald");
    EXPECT_EQ(hyra->GetRow(1)->GetBalanceAfter().GetScaled(), -1500000000);
    EXPECT_TRUE(hyra->GetRow(2)->m_Credit.IsError());
    ASSERT_EQ(avskr->GetRowCount(), 1);
    EXPECT_EQ(avskr->GetRow(0)->m_Debit.GetScaled(), 200500000);

    // Numbered in record order whatever VERNR held: booked and exported ones from the booked
    // series start, "Bokföres ej" from the unbooked one.
    const CBokfData& data = GetBokfData();
    EXPECT_EQ(hyra->m_Series, data.m_BookedSeries);
    EXPECT_EQ(hyra->m_Number.GetValue(), 1);
    EXPECT_EQ(avskr->m_Series, data.m_UnbookedSeries);
    EXPECT_EQ(avskr->m_Number.GetValue(), 1);
    // The kept records 5, 7, 9, 5 get booked 1, unbooked 1, booked 2 and booked 3. Each series
    // counts on its own, and the deleted 8 uses up no number.
    EXPECT_EQ(rattelse->m_Number.GetValue(), 2);
    EXPECT_EQ(second5->m_Number.GetValue(), 3);
}

TEST_F(DbaseTablesTest, MissingTablesArePassedOver)
{
    CTransHanterare& store = GetClosingTransStore();
    EXPECT_FALSE(ReadTransactionTables(store, Folder().c_str()));
    EXPECT_EQ(store.GetCount(), 0);

    // Rows without their transaction table have nothing to attach to.
    WriteVerifTables(m_dir);
    fs::remove(m_dir / "VERIF.DBF");
    EXPECT_FALSE(ReadTransactionTables(store, Folder().c_str()));
    EXPECT_EQ(store.GetCount(), 0);

    // Without rows and without the memo file the transactions still come.
    WriteVerifTables(m_dir, false);
    // The call at the start of this test's second part wrote this table, and the call above does
    // not remove it.
    fs::remove(m_dir / "VERRAD.DBF");
    // The records still hold block numbers into the removed file. That is tolerated and gives
    // empty texts, unlike a memo file that is present but cut short, which empties the store in
    // DbaseFourMemosAreReadWhole.
    fs::remove(m_dir / "VERIF.DBT");
    ASSERT_TRUE(ReadTransactionTables(store, Folder().c_str()));
    ASSERT_EQ(store.GetCount(), 4);
    for (int i = 0; i < store.GetCount(); ++i) {
        EXPECT_EQ(store.GetTransaction(i)->GetRowCount(), 0);
        EXPECT_EQ(store.GetTransaction(i)->m_Text, "");
    }
}


// ---- tables written by other programs ---------------------------------------------------------

std::string OutsideFixture(const char* name)
{
    // The tests copy these files into their own folder before reading or changing them, so the
    // fixtures stay as they are.
    return std::string(ARDENO_FIXTURES) + "/data/dbase/" + name;
}

// The language driver decides the code page: Windows ANSI tables hold cp1252 text, every
// other value (OEM, none) keeps the OEM reading.
TEST_F(DbaseTablesTest, KontoTextsFollowTheTablesCodePage)
{
    // Both files hold the same two names in different code pages, so all four cases expect the
    // same result. Driver 0 stands for a table that names no code page.
    struct Case
    {
        const char* file;
        int driver; // -1: as written
    } cases[] = {{"KONTO-ANSI.DBF", -1}, {"KONTO-ANSI.DBF", 0x57}, {"KONTO-OEM.DBF", -1}, {"KONTO-OEM.DBF", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.driver));
        std::string bytes = dbftest::ReadFileBytes(OutsideFixture(c.file));
        ASSERT_GT(bytes.size(), 32u);
        // Byte 29 of a DBF header is the language driver. The size check above keeps this index
        // inside the 32-byte header, and -1 leaves the file's own value.
        if (c.driver >= 0)
            bytes[29] = static_cast<char>(c.driver);
        WriteBytes(m_dir / "KONTO.DBF", bytes);
        std::vector<std::unique_ptr<CKonto>> accounts;
        ASSERT_TRUE(ReadKontoTable(Folder().c_str(), accounts));
        ASSERT_EQ(accounts.size(), 2u);
        EXPECT_EQ(accounts[0]->m_Name, "Företagskonto");
        EXPECT_EQ(accounts[1]->m_Name, "Leverantörsskulder");
    }
}

// A dBase IV memo file counts the block header in the stored length: the texts are read whole,
// the last one too, and a memo that runs past the end of the file is a damaged table.
TEST_F(DbaseTablesTest, DbaseFourMemosAreReadWhole)
{
    for (const char* name : {"VERIF.DBF", "VERIF.DBT"})
        WriteBytes(m_dir / name, dbftest::ReadFileBytes(OutsideFixture(name)));
    CTransHanterare& store = GetClosingTransStore();
    // Starts as true so that the check below proves that a good read sets the flag to false.
    bool damaged = true;
    ASSERT_TRUE(ReadTransactionTables(store, Folder().c_str(), &damaged));
    EXPECT_FALSE(damaged);
    ASSERT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetTransaction(0)->m_Text, "Periodisering av hyra");
    EXPECT_EQ(store.GetTransaction(0)->m_Comment, "Enligt avtal");
    const std::string last = store.GetTransaction(1)->m_Text.str();
    // With the 8-byte block header counted, the stored length of this text is 508. Taken as the
    // text's length it would reach 8 bytes too far.
    EXPECT_EQ(last.size(), 500u);
    EXPECT_EQ(last.substr(0, 13), "Avskrivning ä");
    // The texts hold one byte per letter, so the last byte is the whole ä; a text cut one byte
    // short would fail here.
    EXPECT_EQ(last.back(), "ä"[0]);

    // The last memo cut short by the end of the file.
    std::string memo = dbftest::ReadFileBytes(OutsideFixture("VERIF.DBT"));
    WriteBytes(m_dir / "VERIF.DBT", memo.substr(0, memo.size() - 100));
    ReadTransactionTables(store, Folder().c_str(), &damaged);
    EXPECT_TRUE(damaged);
    // One damaged memo discards the whole read: the first transaction is not kept, nor are the two
    // from the earlier call.
    EXPECT_EQ(store.GetCount(), 0);
}

} // namespace
