// A closing written as an SIE file and read back: the simulation company's chart, balances and
// closing transactions survive the trip through the writer, the reader, the chart transfer and
// the voucher store; letters outside ASCII survive code page 437; and the company's own balance
// file imported twice changes nothing the second time.

#include "sie/ImportSieKonto.h"
#include "sie/SieExportWriter.h"
#include "sie/UpdateChangedKontoDlg.h"

#include "app/StartupRegistry.h"
#include "mainwindow/SieExport.h"

#include "../data/DataTestSupport.h"
#include "../mainwindow/SimulationClosing.h"
#include "../platform/os/TempHome.h"

#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "platform/gui/Messages.h"
#include "system/SieFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An amount as compared here: an empty amount and zero are the same balance.
long long Scaled(const CNum2& amount) { return amount.IsEmpty() ? 0 : amount.GetScaled(); }

// A copy by value of what the tests compare of one account. The defaulted comparison covers every
// member, so two charts held as maps of these images can be checked with a single EXPECT_EQ.
struct AccountImage
{
    CString name;
    int fieldCode1 = 0;
    long long previousYear = 0;
    long long balance = 0;
    bool operator==(const AccountImage&) const = default;
};

// Lets googletest print a readable account when two charts differ. Both amounts appear as the
// scaled integers from Scaled, not as formatted money.
std::ostream& operator<<(std::ostream& out, const AccountImage& a)
{
    return out << a.name.GetString() << " SRU " << a.fieldCode1 << " fg " << a.previousYear << " saldo " << a.balance;
}

// One voucher row reduced to its account, both amounts and its text. An unused debit or credit
// becomes 0 through Scaled, so a row that comes back with an explicit zero still equals one whose
// amount was empty.
struct RowImage
{
    int account = 0;
    long long debit = 0;
    long long credit = 0;
    CString text;
    bool operator==(const RowImage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RowImage& r)
{
    return out << r.account << " " << r.debit << "/" << r.credit << " " << r.text.GetString();
}

// The order of the rows counts here, because the vector comparison goes position by position: the
// same rows in another order make a different image.
struct TransImage
{
    CString text;
    std::vector<RowImage> rows;
    bool operator==(const TransImage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TransImage& t)
{
    out << t.text.GetString() << ":";
    for (const RowImage& r : t.rows)
        out << " [" << r << "]";
    return out;
}

// Copies the store by value, in store order, so that the result stays usable after EmptyClosing
// has cleared the store it came from. That is what lets the same function describe the closing
// transactions before the export and the vouchers after the import.
std::vector<TransImage> Transactions(const CTransHanterare& store)
{
    std::vector<TransImage> images;
    for (int i = 0; i < store.GetCount(); ++i) {
        const CTrans* t = store.GetTransactionAt(i);
        // Series, number and date are not part of the image. A transaction may therefore come back
        // under another number and still compare equal, as long as its text and rows agree.
        TransImage image{t->m_Text, {}};
        for (int r = 0; r < t->GetRowCount(); ++r) {
            const CTransRad* row = t->GetRow(r);
            image.rows.push_back({static_cast<int>(row->m_Account.GetValue()), Scaled(row->m_Debit),
                                  Scaled(row->m_Credit), row->m_RowText});
        }
        images.push_back(image);
    }
    return images;
}

// Gives each test an open simulation closing in a temporary home. The closing model and the two
// hosts are global, so SetUp remembers the hosts it replaces and TearDown puts them back. The
// message boxes are scripted: no test waits for a person, and the last text is at hand for failure
// messages.
class SieRoundTrip : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_previousData = SetDataHost(&host);
        m_previousOpen = SetOpenClosingHost(nullptr);
        MakeDir("sim");
        // The trailing slash is added here because Path gives the folder without one. A failed
        // opening ends SetUp at once, as everything the tests compare comes from this closing.
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", boxes));
    }
    void TearDown() override
    {
        // The runner may hold a reference to a counter local to a test, so it must not stay
        // installed for a later one.
        SetUpdateChangedKontoRunner({});
        // The model is emptied while this fixture's data host is still in place; only then does
        // the earlier host return.
        ResetClosingModel();
        SetDataHost(m_previousData);
        SetOpenClosingHost(m_previousOpen);
        TempHomeTest::TearDown();
    }

    // The parameter chooses which balance goes into the image: the computed closing balance for
    // the closing that is exported, or the stored book balance for the one that is imported.
    // Keying on the account number makes the comparison independent of the order of the accounts
    // in the chart.
    static std::map<int, AccountImage> Chart(bool closingBalance)
    {
        std::map<int, AccountImage> chart;
        CKontoHanterare& accounts = GetKontoHanterare();
        for (int i = 0; i < accounts.GetAccountCount(); ++i) {
            CKonto* a = accounts.GetAccountAt(i);
            chart[a->m_Number] = {a->m_Name, a->m_FieldCode1, Scaled(a->m_PrevYearBalance),
                                  Scaled(closingBalance ? a->GetClosingBalance() : a->m_BookBalance)};
        }
        return chart;
    }

    // The chart emptied as in a closing just made for the same fiscal year.
    static void EmptyClosing()
    {
        // Only accounts, closing transactions and vouchers go. The other closing data, such as the
        // fiscal year, is not touched here and is still there when the file is read back.
        GetKontoHanterare().Clear();
        GetClosingTransStore().ClearAll();
        GetVoucherStore().ClearAll();
    }

    // The kind decides the content: 1 is used for the file with vouchers, which the reader reports
    // as type 4, and 0 for the balance files. The check is an EXPECT because googletest's fatal
    // assertions cannot be used in a function that returns a value.
    CString Export(int kind, const char* name)
    {
        const CString path = (Path(name)).c_str();
        CExpSIE writer;
        int vouchers = -1;
        EXPECT_TRUE(writer.Export(path, kind, vouchers, false)) << boxes.LastText();
        return path;
    }

    CTestHost host;
    CScriptedMessageBoxes boxes;

private:
    CDataHost* m_previousData = nullptr;
    COpenClosingHost* m_previousOpen = nullptr;
};

} // namespace

TEST_F(SieRoundTrip, TheSimulationCompanyComesBackWithItsChartBalancesAndClosingTransactions)
{
    // Everything expected is copied before EmptyClosing runs, since the stores it is read from are
    // the ones being cleared.
    const std::map<int, AccountImage> expected = Chart(true);
    const std::vector<TransImage> transactions = Transactions(GetClosingTransStore());
    // These two guards keep the test from passing on nothing: without them an empty chart and an
    // empty store would also come back equal.
    ASSERT_EQ(transactions.size(), 2u);
    ASSERT_GE(expected.size(), 28u);
    const int chartType = GetBokfData().m_ChartType;
    const CString path = Export(1, "all.se");

    EmptyClosing();
    CImportSIEKonto importer;
    // The steps build on each other: the file is read into the importer's own list, base accounts
    // are proposed for that list, the list goes into the chart, and last the vouchers go into the
    // store.
    ASSERT_TRUE(importer.ReadSieFile(path, nullptr, "", "", "", "", "", nullptr)) << boxes.LastText();
    EXPECT_EQ(importer.GetSieType(), 4);
    ASSERT_TRUE(importer.ProposeBaseAccounts(true));
    ASSERT_TRUE(importer.TransferToChart(false, chartType)) << boxes.LastText();
    ASSERT_TRUE(importer.StoreVouchers());

    // The trip moves two things. The closing balance of the exported closing returns as the book
    // balance, and its closing transactions return as ordinary vouchers, hence the different flag
    // and the different store on the two sides.
    EXPECT_EQ(Chart(false), expected);
    EXPECT_EQ(Transactions(GetVoucherStore()), transactions);
    EXPECT_EQ(boxes.LastText(), "Saldon och 2 verifikationer är inlästa.");
}

TEST_F(SieRoundTrip, LettersOutsideAsciiAndQuotesSurviveTheCodePage)
{
    GetBokfData().m_CompanyName = "Åsa Ärlig Öberg é";
    // The names cover the letters in both cases and, on 1510, quotation marks inside the text,
    // which must not end the quoted field of the file early.
    const std::map<int, CString> names = {{1930, "Företagskonto på banken"},
                                          {1510, "Kundfordringar \"Å-kunder\""},
                                          {2440, "Leverantörsskulder ÅÄÖ åäö"}};
    for (const auto& [number, name] : names) {
        CKonto* account = GetKontoHanterare().FindAccount(number);
        ASSERT_NE(account, nullptr) << number;
        account->m_Name = name;
    }
    const CString path = Export(0, "balances.se");

    // The header is read by its own static function, apart from the importer, so the company name
    // is checked on that path and the account names on the other.
    SieHeaderInfo header;
    ASSERT_TRUE(CSieFile::ReadHeader(path, header));
    EXPECT_EQ(header.companyName, "Åsa Ärlig Öberg é");
    CImportSIEKonto importer;
    ASSERT_TRUE(importer.ReadSieFile(path, nullptr, "", "", "", "", "", nullptr)) << boxes.LastText();
    for (const auto& [number, name] : names) {
        // The names are compared in the importer's list and not in the chart. The chart still
        // holds the names set above and would agree even if the file were wrong.
        const CImpKonto* account = importer.FindAccount(number);
        ASSERT_NE(account, nullptr) << number;
        EXPECT_EQ(account->m_Name, name);
    }
}

TEST_F(SieRoundTrip, TheCompanysOwnBalanceFileImportedTwiceChangesNothingTheSecondTime)
{
    const CString path = Export(0, "balances.se");
    int dialogs = 0;
    // Stands in for the dialog: it counts the call, approves every change and returns the result
    // of the update, which is what pressing the button would lead to.
    SetUpdateChangedKontoRunner([&dialogs](CUpdateChangedKontoDlg& dialog) {
        ++dialogs;
        dialog.ApproveAll = true;
        return dialog.RunUpdate();
    });
    for (int run = 0; run < 2; ++run) {
        // A new importer in each round means that only the chart carries anything over from the
        // first import to the second.
        CImportSIEKonto importer;
        ASSERT_TRUE(importer.ReadSieFile(path, nullptr, "", "", "", "", "", nullptr)) << boxes.LastText();
        EXPECT_TRUE(importer.UpdateBalances(false)) << run;
    }
    // The first import takes the closing transactions into the book balances; the second finds
    // them there.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes.LastText(), "Importen/uppdateringen av saldon medförde inte någon förändring.");
}

// A closing made from an earlier one keeps that year's imported vouchers (only the closing
// transactions go); the SIE 4 export through the program's own writer service names the
// closing's fiscal year and carries only the vouchers dated in it.
TEST_F(SieRoundTrip, TheFullExportOfAClosingThatKeptLastYearsVouchersCarriesOnlyItsOwnYear)
{
    const CBokfData& data = GetBokfData();
    ASSERT_TRUE(data.m_FiscalYearStart.IsValid());
    const CString first = SieDateText(data.m_FiscalYearStart);
    const CString last = SieDateText(data.m_FiscalYearEnd);
    CTransHanterare& vouchers = GetVoucherStore();
    // Emptied so that the three vouchers added below are the only ones in the store when the
    // export begins.
    vouchers.ClearAll();
    struct Kept
    {
        int number;
        CPDate date;
        bool ownYear;
    };
    // The dates lie on both sides of the year's limits. For a fiscal year of 2013-01-01 to
    // 2013-12-31 they would be 2012-12-31, 2013-01-01 and 2014-01-02, so only number 8 belongs in
    // the file.
    const Kept kept[] = {
        {7, CPDate(data.m_FiscalYearStart.GetYear() - 1, 12, 31), false},
        {8, CPDate(data.m_FiscalYearStart.GetYear(), data.m_FiscalYearStart.GetMonth(), 1), true},
        {9, CPDate(data.m_FiscalYearEnd.GetYear() + 1, 1, 2), false},
    };
    for (const Kept& k : kept) {
        CTrans* voucher = vouchers.AppendTransaction();
        voucher->m_Series = "V";
        voucher->m_Number.SetValue(k.number);
        voucher->m_Date = k.date;
        // Each voucher balances, with 5.0 in debit on 1930 and 5.0 in credit on 3010.
        CTransRad* debit = voucher->AddRow();
        debit->m_Account.SetValue(1930);
        debit->m_Debit = CNum2(5.0);
        CTransRad* credit = voucher->AddRow();
        credit->m_Account.SetValue(3010);
        credit->m_Credit = CNum2(5.0);
    }
    vouchers.SortIndex(false);

    RegisterSieWriterService();
    CSieWriterService* service = GetStartupRegistry().GetService<CSieWriterService>();
    ASSERT_NE(service, nullptr);
    const CString path = Path("alla.se").c_str();
    ASSERT_EQ(service->Export(path, 1, false), 1) << boxes.LastText();
    // The service is taken out again at once, so the registry does not keep it after this test.
    GetStartupRegistry().ReplaceService<CSieWriterService>(nullptr);

    // Opened as binary so that the line ends arrive unchanged on every platform; the carriage
    // return is cut off by hand below.
    std::ifstream in(path.GetString(), std::ios::binary);
    std::string line;
    std::vector<std::string> series;
    bool rar = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Once a matching line has been seen the flag stays true. The whole line is compared, so a
        // wrong first or last day or anything after them leaves it false.
        rar = rar || line == std::string("#RAR 0 ") + first.GetString() + " " + last.GetString();
        if (line.rfind("#VER ", 0) != 0)
            continue;
        // Skips the five characters of "#VER ". A line "#VER V 8 20130101" then gives the series
        // V, the number 8 and the date 20130101.
        std::istringstream fields(line.substr(5));
        std::string s, number, date;
        fields >> s >> number >> date;
        // Comparing as text works because SIE dates have a fixed width with the year first. A line
        // without a date gives an empty string, which sorts before the first day and fails. The
        // check covers vouchers of all series, the list below only those of V.
        EXPECT_TRUE(date >= first.GetString() && date <= last.GetString()) << line;
        if (s == "V")
            series.push_back(number);
    }
    EXPECT_TRUE(rar);
    EXPECT_EQ(series, std::vector<std::string>{"8"});
}
