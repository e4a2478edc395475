// The SIE writer over a small closing built in memory, compared byte for byte with the files
// the bookkeeping programs are to read.

#include "sie/SieExportWriter.h"
#include "sie/ImportSieKonto.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "mainwindow/SieExport.h"
#include "platform/os/Clock.h"
#include "platform/text/CodePage.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "system/Version.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class CFixtureHost : public CDataHost
{
public:
    CString GetOrgNumberText() const override { return orgNumber; }
    CString orgNumber = "556677-8899";
};

std::string FixtureBytes(const char* name)
{
    std::ifstream in(std::string(ARDENO_FIXTURES) + "/sie/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size())
    {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& start)
{
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}

class SieExportWriter : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 2, now.day = 14;
            now.hour = 10;
            return now;
        });
        ResetClosingModel();
        m_previousHost = SetDataHost(&m_host);
        m_app = std::make_unique<CArdenoApp>();
        m_app->m_activeData.customerNumber = "K-17";
        m_app->m_activeData.address = "Storgatan 1";
        m_app->m_activeData.postalAddress = "123 45 Älvby";
        BuildClosing();
    }
    void TearDown() override
    {
        SetSieWriteSeamForTesting(nullptr);
        ResetClosingModel();
        m_app.reset();
        SetDataHost(m_previousHost);
        SetClockForTesting(nullptr);
        ResetMessageBoxContext();
        TempHomeTest::TearDown();
    }

    static CKonto* Account(int number, const char* name, double balance, const char* previous)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        if (balance != 0)
            account->m_BookBalance = CNum2(balance);
        if (previous)
            account->m_PrevYearBalance.ParseText(previous, '.', NUMCHAR_NONE);
        return account;
    }
    static CTransRad* Row(CTrans* trans, int account, double debit, double credit, int kind = ROWKIND_ORDINARY)
    {
        CTransRad* row = trans->AddRow();
        row->m_Account.SetValue(account);
        if (debit != 0)
            row->m_Debit = CNum2(debit);
        if (credit != 0)
            row->m_Credit = CNum2(credit);
        row->SetRowKind(kind);
        return row;
    }

    // Two balance accounts (2440 with a credit-side base account and a negative balance), a
    // result account with "€" in its name, the five-digit 15101, names with å ä ö Å Ä Ö é and one
    // double quote; one imported voucher with two added rows and a removed one; one closing transaction
    // to be posted, with a quantity of 1,5 and objects of dimensions 1 and 6, and one "Bokföres ej".
    static void BuildClosing()
    {
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_CompanyName = "Åsa Ärlig Öberg é AB";
        data.SetClosingName("2012");
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        data.m_PrevYearStart.SetDate(2011, 1, 1);
        data.m_PrevYearEnd.SetDate(2011, 12, 31);
        data.m_ChartType = 2;
        data.m_BookedSeries = "B";
        data.m_UnbookedSeries = "X";

        Account(1510, "Kundfordringar åäö", 1250.50, "1000")->m_FieldCode1 = 7251;
        CKonto* debts = Account(2440, "Leverantörsskuld 12\" rör", -300, "-200.25");
        debts->m_FieldCode1 = 7261;
        debts->m_BaseAccountCredit = 2440;
        debts->m_FieldCode1Credit = 7368;
        Account(3010, "Försäljning ÅÄÖ €", -5000, "-4000")->m_FieldCode1 = 7410;
        Account(15101, "Kundfordringar é", 200, nullptr);

        CTransHanterare& vouchers = GetVoucherStore();
        vouchers.AddDimension(1, -1, "#DIM 1 \"Avdelning\"");
        vouchers.AddObject(1, "10", "Avd 10");
        CTrans* imported = vouchers.AppendTransaction();
        imported->m_Series = "A";
        imported->m_Number.SetValue(1);
        imported->m_Date.SetDate(2012, 3, 15);
        imported->m_Text = "Faktura 7";
        imported->m_Signature = "AB";
        Row(imported, 1510, 1000, 0)->m_RowText = "Kund";
        Row(imported, 3010, 0, 1000)->SetObjectList("1 \"10\"");
        Row(imported, 1510, 50, 0, ROWKIND_ADDED)->m_RowSignature = "CD";
        Row(imported, 3010, 0, 50, ROWKIND_REMOVED);
        Row(imported, 3010, 0, 50, ROWKIND_ADDED);
        vouchers.SortIndex(false);

        CTransHanterare& closing = GetClosingTransStore();
        CTrans* posted = closing.AddTransaction("B");
        posted->m_Number.SetValue(1);
        posted->m_Date.SetDate(2012, 12, 31);
        posted->m_Text = "Periodisering \"ränta\"";
        posted->m_Signature = "EF";
        CTransRad* first = Row(posted, 1510, 250.50, 0);
        CNum6 quantity;
        quantity.ParseText("1.5", '.', NUMCHAR_NONE);
        first->SetQuantity(quantity);
        first->SetResultUnit("20");
        first->SetProject("P 1");
        first->SetEmployee("M9");
        first->m_RowText = "Upplupen ränta";
        first->m_RowDate = CPDate(2012, 12, 31);
        Row(posted, 2440, 0, 250.50)->m_RowSignature = "EF";
        // No series: written as "A".
        CTrans* notBooked = closing.AddTransaction(nullptr);
        notBooked->m_Number.SetValue(2);
        notBooked->m_Date.SetDate(2012, 12, 31);
        notBooked->m_Text = "Ej bokförd";
        notBooked->m_Signature = "EF";
        notBooked->SetBokforesEj();
        Row(notBooked, 3010, 100, 0);
        Row(notBooked, 15101, 0, 100)->SetProject("P 2");
        // A transaction with nothing in it is no voucher.
        CTrans* empty = closing.AddTransaction("B");
        empty->m_Signature.Empty();
    }

    CFixtureHost m_host;
    CDataHost* m_previousHost = nullptr;
    std::unique_ptr<CArdenoApp> m_app;
};

TEST_F(SieExportWriter, EachKindWritesItsExpectedFile)
{
    ASSERT_EQ(std::string(GetOwnVersionString("FileVersion")), "2013.1.0.0")
        << "the expected files name the program's version";
    struct Case
    {
        int kind;
        bool leaveOut;
        const char* fixture;
        int vouchers;
    };
    for (const Case& c : std::vector<Case>{{0, false, "export-kind0.se", 0},
                                           {1, false, "export-kind1.se", 3},
                                           {2, false, "export-kind2.se", 1},
                                           {2, true, "export-kind2.se", 1}})
    {
        SCOPED_TRACE(c.fixture);
        CExpSIE writer;
        int count = -1;
        ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), c.kind, count, c.leaveOut));
        const std::string written = ReadFile("ut.se");
        EXPECT_EQ(written, FixtureBytes(c.fixture));
        EXPECT_EQ(count, c.vouchers);
        const std::vector<std::string> lines = LinesOf(written);
        EXPECT_EQ(CountStarting(lines, "#VER "), static_cast<size_t>(count));
        EXPECT_EQ(CountStarting(lines, "#SIETYP 1"), c.kind == 0 ? 1u : 0u);
        if (c.kind == 0)
        {
            for (const char* absent : {"#DIM", "#OBJEKT", "#VER", "{", "}"})
                EXPECT_EQ(CountStarting(lines, absent), 0u) << absent;
        }
        if (c.kind == 2)
        {
            for (const char* absent : {"#UB", "#IB", "#RES"})
                EXPECT_EQ(CountStarting(lines, absent), 0u) << absent;
        }
        EXPECT_EQ(FilesBelow("", false), std::set<std::string>{"ut.se"});
    }
}

// The head names the closing's own chart, as the reader and the mapping table know it, and the
// company by its customer number alone: never the closing's name in its place.
TEST_F(SieExportWriter, TheHeadNamesTheClosingsChartAndTheCustomerNumberOrNoNumber)
{
    const struct
    {
        int chartType;
        const char* customer;
        const char* kptyp;
        const char* fnr;  // null: no #FNR record
    } cases[] = {
        {2, "K-17", "#KPTYP BAS2013", "#FNR \"K-17\""},
        {2, "", "#KPTYP BAS2013", nullptr},
        {2, "K-17\\", "#KPTYP BAS2013", "#FNR \"K-17\""},
        {1, "4711", "#KPTYP BAS96", "#FNR \"4711\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.kptyp) + " " + c.customer);
        GetBokfData().m_ChartType = c.chartType;
        m_app->m_activeData.customerNumber = c.customer;
        CExpSIE writer;
        int count = -1;
        ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 0, count, false));
        const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
        EXPECT_EQ(CountStarting(lines, c.kptyp), 1u);
        EXPECT_EQ(CountStarting(lines, "#KPTYP"), 1u);
        EXPECT_EQ(CountStarting(lines, "#FNR"), c.fnr ? 1u : 0u);
        if (c.fnr)
        {
            EXPECT_EQ(CountStarting(lines, c.fnr), 1u);
        }
        // The reader takes the chart it wrote for its own.
        CScriptedMessageBoxes boxes;
        CImportSIEKonto importer;
        int chartRead = 0;
        ASSERT_TRUE(importer.ReadSieFile(Path("ut.se").c_str(), &chartRead, "", "", "", "", "", nullptr));
        EXPECT_EQ(chartRead, c.chartType);
    }
}

// Balances are written with two decimals after a point, the sign first and no grouping, however
// small, large or negative: the texts below are the amounts as the closing holds them.
TEST_F(SieExportWriter, BalancesAreWrittenWithTwoDecimalsWhateverTheirSize)
{
    const struct
    {
        int number;
        double balance;
        const char* previous;
        const char* closingText;
        const char* previousText;
    } cases[] = {
        {1910, 0.05, "-0.5", "0.05", "-0.50"},
        {1920, -0.01, "0", "-0.01", "0.00"},
        {1930, 1000000, "999999.99", "1000000.00", "999999.99"},
        {1940, -99999999999.99, "-12345678901.1", "-99999999999.99", "-12345678901.10"},
        {3910, -7, "8.1", "-7.00", "8.10"},
    };
    for (const auto& c : cases)
        Account(c.number, "Belopp", c.balance, c.previous);
    CExpSIE writer;
    int count = -1;
    ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 0, count, false));
    const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        const std::string number = std::to_string(c.number);
        const char* keyword = c.number < 3000 ? "#UB " : "#RES ";
        EXPECT_EQ(CountStarting(lines, keyword + std::string("0 ") + number + " " + c.closingText), 1u);
        EXPECT_EQ(CountStarting(lines, keyword + std::string("-1 ") + number + " " + c.previousText), 1u);
        EXPECT_EQ(CountStarting(lines, "#IB 0 " + number + " " + c.previousText), c.number < 3000 ? 1u : 0u);
    }
}

// A chart of thousands of accounts, larger than the small charts of the other cases: each
// account's closing balance (book balance plus its closing transactions' rows) and, for the
// accounts with a credit-side code, the code of the side it ends on, in both kinds that write
// balances, gathered into more than one write.
TEST_F(SieExportWriter, EveryAccountOfALargeChartGetsItsOwnClosingBalanceAndCode)
{
    struct Expected
    {
        int number;
        int64_t cents;
        int code;
    };
    std::vector<Expected> expected;
    CTrans* closing = GetClosingTransStore().AddTransaction("B");
    closing->m_Number.SetValue(9);
    closing->m_Date.SetDate(2012, 12, 31);
    closing->m_Text = "Omf\xf6ring";
    auto text = [](int64_t cents) {
        const int64_t whole = (cents < 0 ? -cents : cents) / 100;
        const int64_t part = (cents < 0 ? -cents : cents) % 100;
        return std::string(cents < 0 ? "-" : "") + std::to_string(whole) + "." + (part < 10 ? "0" : "") +
               std::to_string(part);
    };
    for (int i = 0; i < 6000; ++i) {
        // Beside the accounts of the closing (1510, 2440, 3010, 15101).
        const int number = i < 900 ? 1520 + i : 40000 + i;
        const int64_t book = (static_cast<int64_t>(i) * 7919 % 2000001) - 1000000;
        CKonto* account = Account(number, i % 3 == 0 ? "Konto \xe5\xe4\xf6" : "Konto", 0, nullptr);
        account->m_BookBalance.ParseText(text(book).c_str(), '.', NUMCHAR_NONE);
        account->m_FieldCode1 = 7000 + i % 100;
        int64_t cents = book;
        if (i % 7 == 0) {
            const int64_t debit = static_cast<int64_t>(i) * 131 % 50000;
            const int64_t credit = i % 14 == 0 ? static_cast<int64_t>(i) * 17 % 90000 : 0;
            CTransRad* row = Row(closing, number, 0, 0);
            CNum2 amount;
            amount.ParseText(text(debit).c_str(), '.', NUMCHAR_NONE);
            row->m_Debit = amount;
            if (credit != 0) {
                amount.ParseText(text(credit).c_str(), '.', NUMCHAR_NONE);
                row->m_Credit = amount;
            }
            cents += debit - credit;
        }
        int code = account->m_FieldCode1;
        if (i < 900 && i % 5 == 0) {
            account->m_BaseAccountCredit = number;
            account->m_FieldCode1Credit = 8000 + i % 100;
            code = cents < 0 ? account->m_FieldCode1Credit : code;
        }
        expected.push_back({number, cents, code});
    }
    for (int kind : {0, 1})
    {
        SCOPED_TRACE(kind);
        CExpSIE writer;
        int count = -1;
        ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), kind, count, false));
        const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
        std::map<std::string, int> counts;
        for (const std::string& line : lines)
            ++counts[line];
        // The year's balances follow the chart, in its order.
        std::vector<int> closingOrder;
        for (const std::string& line : lines)
            if (line.starts_with("#UB 0 ") || line.starts_with("#RES 0 "))
                closingOrder.push_back(std::stoi(line.substr(line.find(' ', 1) + 3)));
        std::vector<int> chartOrder;
        for (int i = 0; i < GetKontoHanterare().GetAccountCount(); ++i)
            if (const int number = GetKontoHanterare().GetAccountAt(i)->m_Number;
                std::find(closingOrder.begin(), closingOrder.end(), number) != closingOrder.end())
                chartOrder.push_back(number);
        EXPECT_EQ(closingOrder, chartOrder);
        for (const Expected& e : expected)
        {
            const std::string number = std::to_string(e.number);
            const std::string keyword = e.number < 3000 ? "#UB 0 " : "#RES 0 ";
            if (e.cents == 0)
                EXPECT_EQ(CountStarting(lines, keyword + number + " "), 0u) << number;
            else
                EXPECT_EQ(counts[keyword + number + " " + text(e.cents)], 1) << number;
            EXPECT_EQ(counts["#SRU " + number + " " + std::to_string(e.code)], 1) << number;
        }
    }
}

// A character the file's names escape, at every place of a name longer than a few words: a
// quote and a backslash get a backslash before them, a line break and Ctrl-Z become a space,
// wherever they stand, and the rest of the name goes as it is. A letter beyond ASCII goes as
// code page 437 has it, one it lacks (the euro sign) as "?".
TEST_F(SieExportWriter, ACharacterOfANameIsEscapedWhereverItStands)
{
    const std::string plain = "Kundfordringar norra omr";
    std::map<int, std::string> written;
    int number = 1600;
    for (const char c : {'"', '\\', '\r', '\n', '\x1A', '\xe5', '\xc9', '\x80'}) {
        const std::string pc8 = c == '\xe5' ? "\x86" : c == '\xc9' ? "\x90" : "?";
        const std::string escaped = c == '"' || c == '\\'                    ? std::string{'\\', c}
                                    : c == '\r' || c == '\n' || c == '\x1A' ? std::string(" ")
                                                                          : pc8;
        for (size_t at = 0; at <= plain.size(); ++at, ++number) {
            const std::string name = plain.substr(0, at) + c + plain.substr(at);
            Account(number, name.c_str(), 0, nullptr);
            written[number] = plain.substr(0, at) + escaped + plain.substr(at);
        }
    }
    CExpSIE writer;
    int count = -1;
    ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 0, count, false));
    const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
    for (const auto& [account, name] : written)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "#KONTO " + std::to_string(account) + " \"" + name + "\""), 1)
            << account;
}

TEST_F(SieExportWriter, AFirstFiscalYearHasNoPreviousYearRecord)
{
    // A first fiscal year (no previous year in the closing) and a year with one: every "#RAR"
    // written carries two eight-digit dates, and only the second file has "#RAR -1".
    for (bool first : {false, true})
    {
        SCOPED_TRACE(first ? "first year" : "with a previous year");
        if (first)
        {
            GetBokfData().m_PrevYearStart = CPDate();
            GetBokfData().m_PrevYearEnd = CPDate();
        }
        CExpSIE writer;
        int count = -1;
        ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 1, count, false));
        const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
        EXPECT_EQ(CountStarting(lines, "#RAR 0 20120101 20121231"), 1u);
        EXPECT_EQ(CountStarting(lines, "#RAR -1 "), first ? 0u : 1u);
        EXPECT_EQ(CountStarting(lines, "#RAR"), first ? 1u : 2u);
        if (!first)
        {
            EXPECT_EQ(CountStarting(lines, "#RAR -1 20110101 20111231"), 1u);
        }
    }
}

TEST_F(SieExportWriter, LeavingOutNotBookedDropsOnlyThatTransaction)
{
    CExpSIE writer;
    int all = 0;
    ASSERT_TRUE(writer.Export(Path("alla.se").c_str(), 1, all, false));
    int some = 0;
    ASSERT_TRUE(writer.Export(Path("bokade.se").c_str(), 1, some, true));
    EXPECT_EQ(some, all - 1);
    const std::vector<std::string> lines = LinesOf(ReadFile("bokade.se"));
    EXPECT_EQ(CountStarting(lines, "#VER A 2 "), 0u);
    EXPECT_EQ(CountStarting(lines, "#VER B 1 "), 1u);
    // The project of the transaction left out brings no object.
    EXPECT_EQ(CountStarting(lines, "#OBJEKT 6 \"P 2\""), 0u);
}

// Employees are a dimension of the accounting program of kind 3 only.
TEST_F(SieExportWriter, EmployeesGoOutForTheThirdAccountingProgram)
{
    for (int program : {0, 1, 3})
    {
        SCOPED_TRACE(program);
        GetBokfData().m_BookkeepingProduct.SetValue(program);
        CExpSIE writer;
        int count = 0;
        ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 2, count, false));
        const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
        const size_t expected = program == 3 ? 1u : 0u;
        EXPECT_EQ(CountStarting(lines, "#DIM 7 Medarbetare"), expected);
        EXPECT_EQ(CountStarting(lines, "#OBJEKT 7 \"M9\" \"M9\""), expected);
        EXPECT_EQ(CountStarting(lines, "#TRANS 1510 { 1 \"20\"  6 \"P 1\"  7 \"M9\" } 250.50 "), expected);
    }
}

// What the writer wrote, the file layer reads back: names with quotes, å ä ö, the objects.
TEST_F(SieExportWriter, TheReaderGetsTheNamesBack)
{
    CExpSIE writer;
    int count = 0;
    ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 1, count, false));
    CSieFile file(false);
    ASSERT_TRUE(file.OpenRead(Path("ut.se").c_str()));
    std::vector<CString> names;
    CString company;
    CString line;
    while (file.ReadLine(line))
    {
        const std::vector<CString> fields = CSieFile::SplitFields(line);
        if (CSieFile::KeywordIndex(line, "KONTO") == 0)
            names.push_back(UnquoteSieValue(CSieFile::FieldAt(fields, 2)));
        if (CSieFile::KeywordIndex(line, "FNAMN") == 0)
            company = UnquoteSieValue(CSieFile::FieldAt(fields, 1));
    }
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(company, "Åsa Ärlig Öberg é AB");
    EXPECT_EQ(names, (std::vector<CString>{"Kundfordringar åäö", "Leverantörsskuld 12\" rör", "Försäljning ÅÄÖ ?",
                                           "Kundfordringar é"}));
}

TEST_F(SieExportWriter, AFailedExportLeavesTheOldFile)
{
    const std::string old = "#FLAGGA 0\r\n#GAMMAL\r\n";
    enum How { ReadOnlyFolder, ReadOnlyFile, FailingWrite };
    struct Case
    {
        const char* what;
        How how;
        int failAtWrite;
    };
    // A chart of the closing's few accounts, written line by line through the file's cache
    // (kind 1), then one large enough that its file is made while its balances are put together
    // (kind 0).
    for (const bool large : {false, true})
    for (const Case& c : std::vector<Case>{{"skrivskyddad mapp", ReadOnlyFolder, 0},
                                           {"skrivskyddad fil", ReadOnlyFile, 0},
                                           {"första skrivningen", FailingWrite, 0},
                                           {"mitt i", FailingWrite, large ? 1 : 20}})
    {
        SCOPED_TRACE(std::string(c.what) + (large ? ", stor kontoplan" : ""));
        if (large && GetKontoHanterare().GetAccountCount() < 2000)
            for (int i = 0; i < 2000; ++i)
                Account(40000 + i, "Konto", 0, nullptr)->m_BookBalance = CNum2(i + 1);
        if (c.how == ReadOnlyFolder && geteuid() == 0)
            continue; // a read-only folder does not stop the superuser
        MakeDir("mapp");
        WriteFile("mapp/ut.se", old);
        const std::string target = Path("mapp/ut.se");
        int writes = 0;
        if (c.how == ReadOnlyFolder)
            chmod(Path("mapp").c_str(), 0555);
        else if (c.how == ReadOnlyFile)
            chmod(target.c_str(), 0444);
        else
            SetSieWriteSeamForTesting([&](std::string_view) { return writes++ != c.failAtWrite; });
        CScriptedMessageBoxes boxes;
        CExpSIE writer;
        int count = 0;
        EXPECT_FALSE(writer.Export(target.c_str(), large ? 0 : 1, count, false));
        SetSieWriteSeamForTesting(nullptr);
        chmod(Path("mapp").c_str(), 0755);
        EXPECT_EQ(ReadFile("mapp/ut.se"), old);
        EXPECT_EQ(FilesBelow("mapp", false), std::set<std::string>{"ut.se"});
        if (c.how == FailingWrite)
        {
            EXPECT_GT(writes, c.failAtWrite);
            EXPECT_TRUE(boxes.Shown().empty());
        }
        else
        {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.LastText(), CString("Kan ej skapa '") + target.c_str() + "'.");
        }
        RemoveTree(Path("mapp"));
    }
}

// An amount in error has no number to write: no reader takes "#" where a number stands. The
// export names the accounts and the voucher rows and leaves the target as it was; an account
// without a field code gets no SRU record.
TEST_F(SieExportWriter, AnAmountThatCannotBeReadIsNamedAndNoFileWritten)
{
    const std::string old = "#FLAGGA 0\r\n#GAMMAL\r\n";
    WriteFile("ut.se", old);
    GetKontoHanterare().FindAccount(2440)->m_PrevYearBalance.SetErrorQuiet();
    CTrans* imported = GetVoucherStore().GetTransaction(0);
    CNum2 unreadable;
    unreadable.SetErrorQuiet();
    imported->GetRow(1)->m_Credit = unreadable;
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        CScriptedMessageBoxes boxes;
        CExpSIE writer;
        int count = 0;
        EXPECT_FALSE(writer.Export(Path("ut.se").c_str(), kind, count, false));
        EXPECT_EQ(ReadFile("ut.se"), old);
        EXPECT_EQ(FilesBelow("", false), std::set<std::string>{"ut.se"});
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const CString rows = kind == 1 ? "Följande verifikationsrader har belopp som inte kunde läsas: A 1 konto 3010\n\n" : "";
        EXPECT_EQ(boxes.LastText(), "Följande konton har belopp som inte kunde läsas: 2440\n\n" + rows + "Exporten avbruten.");
    }
    GetKontoHanterare().FindAccount(2440)->m_PrevYearBalance.ParseText("-200.25", '.', NUMCHAR_NONE);
    imported->GetRow(1)->m_Credit = CNum2(1000);
    CExpSIE writer;
    int count = 0;
    ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 1, count, false));
    const std::vector<std::string> lines = LinesOf(ReadFile("ut.se"));
    EXPECT_EQ(CountStarting(lines, "#SRU 15101"), 0u);
    EXPECT_EQ(CountStarting(lines, "#SRU 1510 7251"), 1u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find('#', 1), std::string::npos) << line;
}

// ---- what the writer wrote, the import reader reads back ------------------------------------

struct RowImage
{
    int kind = 0;
    int account = 0;
    CString objects;
    CString debit;
    CString credit;
    CString date;
    CString text;
    CString quantity;
    CString signature;
    bool operator==(const RowImage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RowImage& r)
{
    return out << "[" << r.kind << " " << r.account << " {" << r.objects.GetString() << "} " << r.debit.GetString()
               << "/" << r.credit.GetString() << " " << r.date.GetString() << " '" << r.text.GetString() << "' "
               << r.quantity.GetString() << " '" << r.signature.GetString() << "']";
}

struct VoucherImage
{
    CString series;
    int number = 0;
    CString date;
    CString text;
    std::vector<RowImage> rows;
    bool operator==(const VoucherImage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const VoucherImage& v)
{
    out << v.series.GetString() << " " << v.number << " " << v.date.GetString() << " '" << v.text.GetString() << "':";
    for (const RowImage& r : v.rows)
        out << " " << r;
    return out;
}

CString Plain(const CNum2& amount) { return amount.IsEmpty() ? CString() : amount.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

VoucherImage ImageOf(const CTrans& voucher)
{
    VoucherImage image{voucher.m_Series, voucher.m_Number.GetValue(), SieDateText(voucher.m_Date), voucher.m_Text, {}};
    for (int r = 0; r < voucher.GetRowCount(); ++r)
    {
        const CTransRad& row = *voucher.GetRow(r);
        const CNum6 quantity = row.GetQuantity().Get();
        image.rows.push_back({row.GetRowKind(), static_cast<int>(row.m_Account.GetValue()), row.GetObjectList(),
                              Plain(row.m_Debit.Get()), Plain(row.m_Credit.Get()), SieDateText(row.m_RowDate),
                              row.m_RowText,
                              quantity.IsEmpty() ? CString() : quantity.FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE),
                              row.m_RowSignature});
    }
    return image;
}

// Texts that end a field or a record early when written as they stand: a line break, a
// closing backslash, quotes, a tab, braces; and a row with an empty date and quantity between
// its amount and its text, the fault that moved every later field one place on.
TEST_F(SieExportWriter, EveryKindReadsBackFieldByField)
{
    m_host.orgNumber = "556677 8899";
    GetBokfData().m_PeriodEnd.SetDate(2012, 12, 31);
    GetBokfData().m_PrevPeriodEnd.SetDate(2011, 12, 31);
    GetKontoHanterare().FindAccount(1510)->m_Name = "Kassa\\";
    GetKontoHanterare().FindAccount(3010)->m_Name = "Försäljning {\"A\"}\tmoms";
    CTrans* imported = GetVoucherStore().GetTransaction(0);
    imported->m_Text = "Rad ett\r\nrad två";
    imported->GetRow(0)->m_RowText = "Slut\\";
    imported->GetRow(1)->m_RowSignature = "X\\\"Y";
    CTrans* posted = GetClosingTransStore().GetTransaction(0);
    posted->m_Text = "Ränta \\\\server\\mapp\\";
    posted->GetRow(1)->m_RowText = "Kund \"Nord\"\nAB";

    // What each text reads back as: the line breaks become blanks, nothing else changes.
    const std::map<int, CString> names = {{1510, "Kassa\\"},
                                          {2440, "Leverantörsskuld 12\" rör"},
                                          {3010, "Försäljning {\"A\"}\tmoms"},
                                          {15101, "Kundfordringar é"}};
    // Account, name, field code as written (2440's credit-side code for its negative balance),
    // closing balance and previous-year balance, from the closing built above.
    struct AccountImage
    {
        int number;
        int fieldCode;
        const char* balance;
        const char* previous;
    };
    const std::vector<AccountImage> accounts = {{1510, 7251, "1501.00", "1000.00"},
                                                {2440, 7368, "-550.50", "-200.25"},
                                                {3010, 7410, "-4900.00", "-4000.00"},
                                                {15101, 0, "100.00", "0.00"}};
    const RowImage r1{ROWKIND_ORDINARY, 1510, "", "1000.00", "", "", "Slut\\", "", ""};
    const RowImage r2{ROWKIND_ORDINARY, 3010, "1 \"10\"", "", "1000.00", "", "", "", "X\\\"Y"};
    const RowImage r3{ROWKIND_ADDED, 1510, "", "50.00", "", "", "", "", "CD"};
    const RowImage r4{ROWKIND_REMOVED, 3010, "", "", "50.00", "", "", "", ""};
    const RowImage r5{ROWKIND_ADDED, 3010, "", "", "50.00", "", "", "", ""};
    const VoucherImage importedImage{"A", 1, "20120315", "Rad ett  rad två", {r1, r2, r3, r4, r5}};
    const VoucherImage postedImage{
        "B", 1, "20121231", "Ränta \\\\server\\mapp\\",
        {{ROWKIND_ORDINARY, 1510, " 1 \"20\" 6 \"P 1\" ", "250.50", "", "20121231", "Upplupen ränta", "1.5", ""},
         {ROWKIND_ORDINARY, 2440, "", "", "250.50", "", "Kund \"Nord\" AB", "", "EF"}}};
    const VoucherImage notBookedImage{
        "A", 2, "20121231", "Ej bokförd",
        {{ROWKIND_ORDINARY, 3010, "", "100.00", "", "", "", "", ""},
         {ROWKIND_ORDINARY, 15101, " 6 \"P 2\" ", "", "100.00", "", "", "", ""}}};

    struct Case
    {
        int kind;
        bool balances;
        std::vector<VoucherImage> vouchers; // by series, then number
    };
    for (const Case& c : std::vector<Case>{{0, true, {}},
                                           {1, true, {importedImage, notBookedImage, postedImage}},
                                           {2, false, {postedImage}}})
    {
        SCOPED_TRACE(c.kind);
        CExpSIE writer;
        int count = -1;
        ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), c.kind, count, false));
        const std::string written = ReadFile("ut.se");
        // One record a line: no text broke its line.
        for (const std::string& line : LinesOf(written))
            EXPECT_TRUE(line.empty() || line[0] == '#' || line == "{" || line == "}") << line;
        EXPECT_NE(written.find("\r\n#ORGNR \"556677 8899\"\r\n"), std::string::npos);
        EXPECT_NE(written.find("\r\n#FNR \"K-17\"\r\n"), std::string::npos);

        CScriptedMessageBoxes boxes;
        CImportSIEKonto importer;
        ASSERT_TRUE(importer.ReadSieFile(Path("ut.se").c_str(), nullptr, "", "", "", "", "", nullptr));
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
        ASSERT_EQ(importer.GetAccountCount(), static_cast<int>(accounts.size()));
        for (const AccountImage& expected : accounts)
        {
            SCOPED_TRACE(expected.number);
            const CImpKonto* account = importer.FindAccount(expected.number);
            ASSERT_NE(account, nullptr);
            EXPECT_EQ(account->m_Name, names.at(expected.number));
            EXPECT_EQ(account->m_FieldCode1, expected.fieldCode);
            // An amount the file does not give stays at its start, zero.
            EXPECT_EQ(Plain(account->m_ClosingBalance), CString(c.balances ? expected.balance : "0.00"));
            EXPECT_EQ(Plain(account->m_PrevYearBalance), CString(c.balances ? expected.previous : "0.00"));
        }
        std::vector<VoucherImage> read;
        for (int i = 0; i < importer.GetVouchers().GetCount(); ++i)
            read.push_back(ImageOf(*importer.GetVouchers().GetTransaction(i)));
        std::sort(read.begin(), read.end(), [](const VoucherImage& a, const VoucherImage& b) {
            return std::pair(a.series.view(), a.number) < std::pair(b.series.view(), b.number);
        });
        EXPECT_EQ(read, c.vouchers);
    }
}

// A closing made from an earlier one keeps that year's imported vouchers; the file names only
// the fiscal year of its RAR record, and so carries only that year's vouchers.
TEST_F(SieExportWriter, VouchersOfAnotherYearStayOutOfTheFile)
{
    CTransHanterare& vouchers = GetVoucherStore();
    for (int month : {12, 1})
    {
        CTrans* earlier = vouchers.AppendTransaction();
        earlier->m_Series = "A";
        earlier->m_Number.SetValue(40 + month);
        earlier->m_Date.SetDate(month == 12 ? 2011 : 2013, month, 31);
        earlier->m_Text = "Annat år";
        Row(earlier, 1510, 10, 0);
        Row(earlier, 3010, 0, 10);
    }
    vouchers.SortIndex(false);
    CExpSIE writer;
    int count = 0;
    ASSERT_TRUE(writer.Export(Path("ut.se").c_str(), 1, count, false));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ReadFile("ut.se"), FixtureBytes("export-kind1.se"));
}

TEST_F(SieExportWriter, TheServiceMakesOneWriterPerExport)
{
    RegisterSieWriterService();
    CSieWriterService* service = GetStartupRegistry().GetService<CSieWriterService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Export(Path("a.se").c_str(), 0, false), 1);
    EXPECT_EQ(service->Export(Path("b.se").c_str(), 0, false), 1);
    EXPECT_EQ(ReadFile("a.se"), FixtureBytes("export-kind0.se"));
    EXPECT_EQ(ReadFile("b.se"), FixtureBytes("export-kind0.se"));
    CScriptedMessageBoxes boxes;
    EXPECT_EQ(service->Export(Path("saknas/c.se").c_str(), 0, false), 0);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    GetStartupRegistry().ReplaceService<CSieWriterService>(nullptr);
}

} // namespace
