// The account tracing of a table cell: the interval list of a formula and its changes, the
// option rewrites (which leave field placeholders, operators and an existing F alone), the trace
// report in layout codes over a small chart with a base chart, and the dialog under the test
// display: the overwrite question, building a formula from the controls, the overlap question,
// the printout and the question on Cancel.

#include "ArDialogTestSupport.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTestDriver.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintHandler.h"
#include "reporteditor/ArSparaKonto.h"
#include "reporteditor/ArSparaKontoDlg.h"
#include "system/MessageBox.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The formula text ------------------------------------------------------------------------

std::vector<std::string> Listed(const char* formula)
{
    // The intervals are turned into their texts, so a failed comparison prints readable strings
    // and the expected lists can be written as plain literals. A formula without a readable
    // interval gives an empty vector, not an error.
    std::vector<std::string> texts;
    for (const CTraceInterval& interval : ListTraceIntervals(formula))
        texts.push_back(TraceIntervalText(interval).str());
    return texts;
}

TEST(TraceFormulaText, TheIntervalListReadsTheRangesBetweenTheFirstAndLastDigit)
{
    // The selector letters and the sign are not part of an interval, and blanks around the dots
    // and after a comma are dropped: "#BF-1910 .. 1919, 2440#" gives "1910..1919" and "2440". A
    // two-digit number is not taken as an account, so "#K19#" gives nothing, and in
    // "#K1930,19,1940#" the reading ends at 19 and never reaches 1940.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"#K1930..1939#", {"1930..1939"}},
        {"#K1930,1940,1950#", {"1930", "1940", "1950"}},
        {"#BF-1910 .. 1919, 2440#", {"1910..1919", "2440"}},
        {"#K193010..193020#", {"193010..193020"}},
        // The list ends where the text stops being a range list.
        {"#K1930#-#K1940#", {"1930"}},
        {"#K1930,19,1940#", {"1930"}},
        {"#Kundnr#", {}},
        {"#K19#", {}},
        {"", {}},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(Listed(formula), expected) << formula;
}

TEST(TraceFormulaText, CuttingAnIntervalTakesOneSeparatingCommaAndAnEmptiedPlaceholder)
{
    // The index counts from 0 in the list that ListTraceIntervals gives for the same formula.
    // Cutting 1930 or 1940 from "#K1930,1940,1950#" takes the comma after it, cutting the last one
    // takes the comma before it. When the only interval goes, the "#" signs and the selector go
    // too, but an operator in front stays, which is why "#Kundnr#+" keeps its plus.
    struct Case
    {
        const char* formula;
        int index;
        const char* expected;
    } cases[] = {
        {"#K1930,1940,1950#", 1, "#K1930,1950#"},
        {"#K1930,1940,1950#", 0, "#K1940,1950#"},
        {"#K1930,1940,1950#", 2, "#K1930,1940#"},
        {"#K1930..1939,1940#", 0, "#K1940#"},
        // The same number as part of a range elsewhere stays.
        {"#K1940..1949,1940#", 1, "#K1940..1949#"},
        {"#BF-1930#", 0, ""},
        {"#kf1930#", 0, ""},
        {"#Kundnr#+#K1930#", 0, "#Kundnr#+"},
    };
    for (const Case& c : cases) {
        const std::vector<CTraceInterval> intervals = ListTraceIntervals(c.formula);
        // This must be an ASSERT: it leaves the test before the next line can index past the end
        // of the list. The cast avoids comparing a signed index with an unsigned size.
        ASSERT_LT(c.index, static_cast<int>(intervals.size())) << c.formula;
        EXPECT_EQ(CutTraceInterval(c.formula, intervals[c.index]), CString(c.expected)) << c.formula << " " << c.index;
    }
}

TEST(TraceFormulaText, AddingAnIntervalExtendsTheListOrStartsAPlaceholderWithTheOptions)
{
    // The four option flags are, in order, base chart, current year, sign reversal and keep sign.
    // A false second flag is what writes the F, so {true, false, true, false} starts "#BF-". The
    // options count only when a new placeholder is started: "#K1930#" keeps its K although the
    // flags beside it ask for the base chart.
    struct Case
    {
        const char* formula;
        const char* interval;
        CTraceOptions options;
        const char* expected;
    } cases[] = {
        {"", "1930..1939", {false, true, false, false}, "#K1930..1939#"},
        {"", "1930", {true, false, true, false}, "#BF-1930#"},
        {"", "1930", {false, true, false, true}, "#K!1930#"},
        {"#K1930#", "1940", {true, true, false, false}, "#K1930,1940#"},
        {"#K1930..1939# // kassa", "1940", {false, true, false, false}, "#K1930..1939,1940# // kassa"},
        {"#Kundnr#+", "1930", {true, true, false, false}, "#Kundnr#+#B1930#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddTraceInterval(c.formula, c.interval, c.options), CString(c.expected)) << c.formula;
    // Equal ends collapse to a single number, so an interval of one account is never written as
    // "1930..1930".
    EXPECT_EQ(NewTraceIntervalText(1930, 1930), CString("1930"));
    EXPECT_EQ(NewTraceIntervalText(1930, 1939), CString("1930..1939"));
    const std::vector<CTraceInterval> intervals = ListTraceIntervals("#K1930,1940#");
    // The interval handed in must come from the same formula text, since it tells which piece is
    // exchanged. Only the second entry changes here, and the comma before it stays.
    EXPECT_EQ(ReplaceTraceInterval("#K1930,1940#", intervals[1], "1940..1949"), CString("#K1930,1940..1949#"));
}

TEST(TraceFormulaText, AnOverlapIsAnAccountSharedWithAnotherInterval)
{
    // Both ends of an interval belong to it. 1900..1930 therefore meets 1930..1939 in the single
    // account 1930, while 1940..1949 fits exactly into the gap between 1939 and 1950.
    const char* formula = "#K1930..1939,1950#";
    EXPECT_TRUE(TraceIntervalOverlaps(formula, 1935, 1935));
    EXPECT_TRUE(TraceIntervalOverlaps(formula, 1900, 1930));
    EXPECT_TRUE(TraceIntervalOverlaps(formula, 1940, 1960));
    EXPECT_FALSE(TraceIntervalOverlaps(formula, 1940, 1949));
    // The interval being changed does not count against itself.
    EXPECT_FALSE(TraceIntervalOverlaps(formula, 1931, 1938, 0));
    // The last argument leaves out only the interval at that index. With index 0 skipped,
    // 1931..1950 still meets the second interval in account 1950.
    EXPECT_TRUE(TraceIntervalOverlaps(formula, 1931, 1950, 0));
}

TEST(TraceFormulaText, TheOptionRewritesChangeOnlyTheSelectorsOfAccountPlaceholders)
{
    // An unscoped enum, so a failed case prints the rewrite as a number counted from 0: "rewrite
    // 2" is Previous. Each On and Off pair, like Base and Own or Previous and Current, calls one
    // function with true or false.
    enum Rewrite { Base, Own, Previous, Current, ReverseOn, ReverseOff, KeepOn, KeepOff };
    struct Case
    {
        const char* formula;
        Rewrite rewrite;
        // Changing the kind swaps only the K or B and leaves a following F in place, so "#KF1930#"
        // becomes "#BF1930#". The sign marks "-" and "!" exclude each other, so setting one on a
        // placeholder that has the other replaces it. A rewrite that already holds changes
        // nothing, as with "#BF1940#" and Previous. The new kind letter is written as a capital,
        // while the letters around it keep their case: "#kf1930#" becomes "#Bf1930#". Text after
        // "//" is left alone.
        const char* expected;
    } cases[] = {
        {"#K1930#", Previous, "#KF1930#"},
        {"#KF1930#", Base, "#BF1930#"},
        {"#BF1930#", Own, "#KF1930#"},
        {"#BF1940#", Previous, "#BF1940#"},
        {"#BF1940#", Current, "#B1940#"},
        {"#K1930#", ReverseOn, "#K-1930#"},
        {"#K-1930#", KeepOn, "#K!1930#"},
        {"#K!1930#", ReverseOn, "#K-1930#"},
        {"#KF!1930#", KeepOff, "#KF1930#"},
        {"#KF-1930#", ReverseOff, "#KF1930#"},
        {"#K1930#", KeepOff, "#K1930#"},
        // The minus between two placeholders, a field placeholder and a literal "#" stay.
        {"#K1930#-#K1940#", ReverseOff, "#K1930#-#K1940#"},
        {"#K1930#-#K-1940#", ReverseOff, "#K1930#-#K1940#"},
        {"#Kundnr#+#K1930#", Base, "#Kundnr#+#B1930#"},
        {"#Kundnr#+#K1930#", ReverseOn, "#Kundnr#+#K-1930#"},
        {"#K!1930#+#K-1940#", ReverseOn, "#K-1930#+#K-1940#"},
        {"#K!1930#+#K-1940#", KeepOn, "#K!1930#+#K1940#"},
        {"a##K1930", Base, "a##K1930"},
        {"#kf1930#", Base, "#Bf1930#"},
        {"#kf1930#", Current, "#k1930#"},
        {"#bf1930#", KeepOn, "#bf!1930#"},
        {"#K1930# // #K1940#", Base, "#B1930# // #K1940#"},
    };
    for (const Case& c : cases) {
        // The switch has a branch for each enumerator. A newly added one without a branch would
        // leave the result empty and fail against its expected text.
        CString result;
        switch (c.rewrite) {
        case Base: result = SetTraceAccountKind(c.formula, true); break;
        case Own: result = SetTraceAccountKind(c.formula, false); break;
        case Previous: result = SetTracePreviousYear(c.formula, true); break;
        case Current: result = SetTracePreviousYear(c.formula, false); break;
        case ReverseOn: result = SetTraceSignReversal(c.formula, true); break;
        case ReverseOff: result = SetTraceSignReversal(c.formula, false); break;
        case KeepOn: result = SetTraceKeepSign(c.formula, true); break;
        case KeepOff: result = SetTraceKeepSign(c.formula, false); break;
        }
        EXPECT_EQ(result, CString(c.expected)) << c.formula << " rewrite " << c.rewrite;
    }
}

// ---- The chart and the report -----------------------------------------------------------------

class CTraceBaseChart : public CMappingStore
{
public:
    CTraceBaseChart()
    {
        // 1939 is deliberately absent here while the company's own chart has it, which lets the
        // tests tell the two charts apart. The map key and the first member of the entry must be
        // the same number.
        entries[1910] = {1910, "Kassa", 0, 0};
        entries[1930] = {1930, "Företagskonto", 0, 0};
        entries[1940] = {1940, "Övriga bankkonton", 0, 0};
        entries[2440] = {2440, "Leverantörsskulder", 0, 0};
    }
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        auto it = entries.find(number);
        // A miss returns false and leaves the caller's entry as it was.
        if (it == entries.end())
            return false;
        entry = it->second;
        return true;
    }
    std::vector<CString> GetBaseChartLines() const override
    {
        std::vector<CString> lines;
        // The map iterates in ascending key order, so the lines come out sorted by account number,
        // from "1910 Kassa" to "2440 Leverantörsskulder".
        for (const auto& [number, entry] : entries)
            lines.push_back(CString(std::to_string(number).c_str()) + " " + entry.name);
        return lines;
    }
    std::map<int, CBaseChartEntry> entries;
};

// The small chart: a bank account with a balance, two empty ones and a supplier account.
void BuildTraceChart()
{
    // The expected report texts contain amounts such as "1 000,00", so the separators are fixed
    // here and do not depend on what an earlier test left behind.
    SetDecimalSeparator(',');
    SetThousandsSeparator(' ');
    CKontoHanterare& chart = GetKontoHanterare();
    struct Account
    {
        // The last field is the base chart account that an account is mapped to. 1939 maps to
        // 1930, which is why the report shows "1930 Företagskonto" beside both Bank and Bank 2.
        int number;
        const char* name;
        double balance;
        double previous;
        int base;
    } accounts[] = {
        {1910, "Kassa", 0, 0, 1910},
        {1930, "Bank", 1000, 250, 1930},
        {1939, "Bank 2", 0, 0, 1930},
        {1940, "Placering", 0, 0, 1940},
        {2440, "Leverantörer", -500, 0, 2440},
    };
    for (const Account& a : accounts) {
        CKonto* account = chart.GetOrCreateAccount(a.number);
        account->m_Name = a.name;
        // A zero is not assigned, so such an account keeps the balance it was created with. The
        // report treats 1910, 1939 and 1940 as unused and shows "-" for them when the filter is
        // off.
        if (a.balance != 0)
            account->m_BookBalance = CNum2(a.balance);
        if (a.previous != 0)
            account->m_PrevYearBalance = CNum2(a.previous);
        account->m_BaseAccount = a.base;
    }
    // The mapping table is handed over with its ownership; the test keeps no pointer to it and
    // reaches it again through GetMappingTable.
    GetBokfData().SetMappingTable(std::make_unique<CTraceBaseChart>());
}

class TraceReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The book data outlives a single test, so it is reset before the chart is built and again
        // in TearDown. Resetting after BuildTraceChart would work against the mapping table that
        // was just handed over.
        GetBokfData().Reset();
        BuildTraceChart();
    }
    void TearDown() override { GetBokfData().Reset(); }
    CString Report(const char* formula, bool onlyUsed, bool* traceable = nullptr)
    {
        // Evaluation fills the parts and the total, and the report is then built from these two.
        // The report is built even when the evaluation answers false, because the text for a
        // formula that is not accepted is part of what the tests check.
        CNum2 total;
        const bool ok = EvaluateTraceFormula(formula, m_parts, total);
        if (traceable)
            *traceable = ok;
        return BuildTraceReport(m_parts, total, onlyUsed, GetKontoHanterare(), GetBokfData().GetMappingTable());
    }
    // Kept in the fixture and not inside Report, so a test can look at the records after the call.
    // It is reused from one call to the next, and the expected texts then hold only the parts of
    // the latest formula.
    std::vector<CARSparaInfo> m_parts;
};

TEST_F(TraceReportTest, AFormulaIsReportedPartByPartInTheLayoutCodes)
{
    // The text that both runs below have in common. The filter for used accounts affects only the
    // rows after it, not the sum: 1939 and 1940 add nothing, so the total is 1 000,00 both times.
    const CString head = "@fBeräkningsrad:@n #K1930..1940#@R@fEgenskaper för kontointervall:@n@R"
                         "@v10Kontointervall används (K)@R@v10Innevarande års saldo@R"
                         "@fKontonummer:@hSaldo till kontonummer:@53@v55Baskontonummer:@n@R";
    bool traceable = false;
    EXPECT_EQ(Report("#K1930..1940#", true, &traceable),
              head + "1930 Bank@h1 000,00@53@v551930 Företagskonto@R@R@fSumma: @h1 000,00@53@n");
    EXPECT_TRUE(traceable);
    // Without the filter every account of the interval, those without a balance with "-".
    EXPECT_EQ(Report("#K1930..1940#", false),
              head + "1930 Bank@h1 000,00@53@v551930 Företagskonto@R"
                     "1939 Bank 2@h-@53@v551930 Företagskonto@R"
                     "1940 Placering@h-@53@v551940 Övriga bankkonton@R@R@fSumma: @h1 000,00@53@n");
    // The names came from the chart and the base chart and stay in the records.
    ASSERT_TRUE(m_parts[0].m_trace.m_Records);
    // Record 1 is account 1939, since the records follow the account numbers and 1930 is record 0.
    // Its second name belongs to base account 1930. The ASSERT above guards the pointer that is
    // dereferenced here.
    EXPECT_EQ((*m_parts[0].m_trace.m_Records)[1].m_Text, CString("Bank 2"));
    EXPECT_EQ((*m_parts[0].m_trace.m_Records)[1].m_Text2, CString("Företagskonto"));
}

TEST_F(TraceReportTest, OptionsOperatorsAndPartsThatAreNotFormulasAreReported)
{
    // Each text is searched for as a substring, so a case names only what matters to it. For
    // "#BF-1930#" last year's 250 is reversed to -250,00. In "#K1930#-#K1910#" the sum is 1000 -
    // 0. Account 1910 exists without a balance and gives "Inga använda konto", whereas 5000 does
    // not exist and gives "Inga konto".
    struct Case
    {
        const char* formula;
        bool traceable;
        std::vector<const char*> contains;
        std::vector<const char*> lacks;
    } cases[] = {
        {"", false, {"@fEj godkänd formel@n"}, {"Summa"}},
        {"#Soliditet#", false, {"#Soliditet#@R@fEj godkänd formeldel@n@R@R@fSumma: "}, {"Beräkningsrad"}},
        {"#BF-1930#",
         true,
         {"@v10Baskontointervall används (B)@R@v10Föregående års saldo (F)@R@v10Teckenvändning (-)@R",
          "1930 Bank@h-250,00@53@v551930 Företagskonto@R", "@fSumma: @h-250,00@53@n"},
         {"Behålla"}},
        {"#K!2440#", true, {"@v10Behålla det tecken som saldot är bokat i (!)@R"}, {"Teckenvändning"}},
        {"#K1930#-#K1910#",
         true,
         {"@R-@R@fBeräkningsrad:@n #K1910#@R", "Inga använda konto finns i detta intervall@R@R@fSumma: @h1 000,00"},
         {}},
        {"#K5000#", true, {"Inga konto finns i detta intervall@R@R@fSumma: "}, {"Kontonummer:"}},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a Report that failed to write it would
        // be noticed.
        bool traceable = !c.traceable;
        const CString report = Report(c.formula, true, &traceable);
        EXPECT_EQ(traceable, c.traceable) << c.formula;
        for (const char* text : c.contains)
            EXPECT_GE(report.Find(text), 0) << c.formula << " lacks " << text << "\n" << report;
        for (const char* text : c.lacks)
            EXPECT_LT(report.Find(text), 0) << c.formula << " has " << text;
    }
}

TEST_F(TraceReportTest, TheAccountCombosOfferTheChosenChartAndResolveWhatWasTyped)
{
    // The same index gives the same number but another name in the two lists: entry 1 is account
    // 1930, called Bank in the own chart and Företagskonto in the base chart.
    const std::vector<CTraceAccountChoice> own = ListTraceAccountChoices(false);
    const std::vector<CTraceAccountChoice> base = ListTraceAccountChoices(true);
    ASSERT_EQ(own.size(), 5u);
    EXPECT_EQ(own[1].name, CString("Bank"));
    ASSERT_EQ(base.size(), 4u);
    EXPECT_EQ(base[1].name, CString("Företagskonto"));
    // 0 stands for no account, both when nothing matches and when the text fits more than one.
    // "Ban" fits Bank and Bank 2 in the own chart, and no base account name begins with it. With
    // "1930 - Bank" the number decides, so the base chart resolves it too although its name
    // differs. "Plac" is enough because only one name begins that way.
    struct Case
    {
        const char* typed;
        int own;
        int base;
    } cases[] = {
        {"1930 - Bank", 1930, 1930}, {"1939", 1939, 0}, {"Plac", 1940, 0}, {"Leve", 2440, 2440},
        {"19", 0, 0},                {"", 0, 0},        {"Ban", 0, 0},     {"Öv", 0, 1940},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveTraceAccount(own, c.typed), c.own) << c.typed;
        EXPECT_EQ(ResolveTraceAccount(base, c.typed), c.base) << c.typed;
    }
}

// ---- The dialog -------------------------------------------------------------------------------

class CKeptJob : public CPrintOutputs
{
public:
    // Each of the three methods takes over the job it is given. This one keeps it for the test to
    // examine, while the other two delete it at once; a job that is merely dropped would leak.
    void ShowModalPreview(CPrintDocument* job) override { modal.reset(job); }
    void OpenPreviewWindow(CPrintDocument* job) override { delete job; }
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    // Stays empty unless a modal preview was asked for, so testing it also shows which of the
    // three outputs the dialog used.
    std::unique_ptr<CPrintDocument> modal;
};

bool AnyPageSays(const CMetaHandleStorage& storage, const char* text)
{
    // Each page is a recorded metafile. It is played into a recording test device, and the text
    // calls that arrive there are searched.
    for (const CMetaPage& page : storage.m_pages) {
        RECT frame{};
        GetEnhMetaFileFrame(page.m_hMeta, &frame);
        // The frame is in hundredths of a millimetre, 2540 to the inch, and the device is sized in
        // 1440ths of an inch. A page 21000 wide becomes 21000 * 1440 / 2540, rounded to 11906.
        const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
        CDC dc(std::make_unique<CTestDeviceContext>(w, h));
        RECT target{0, 0, w, h};
        PlayEnhMetaFile(&dc, page.m_hMeta, &target);
        // The cast is valid because the device context was created on a CTestDeviceContext just
        // above. The text must equal one whole TextOut call: a line drawn in several pieces, or
        // one with more words in it, is not found.
        for (const CTestDCCall& call : static_cast<CTestDeviceContext*>(dc.m_hDC)->CallsOf("TextOut"))
            if (call.text == text)
                return true;
    }
    return false;
}

class ArSparaKontoDlgTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        BuildTraceChart();
    }
    // Runs the dialog over the cell text with the script inside it; answers the entry point's
    // result, the text in cellText.
    bool Trace(CString& cellText, std::function<void(CARSparaKontoDlg&, CDialogDriver&)> script)
    {
        // Shows whether the dialog opened at all. Without it, a TraceCellAccounts that returned
        // early would skip the expectations inside the script unnoticed.
        bool ran = false;
        // The script must be queued before the call below, which does not return until the dialog
        // is closed. For the same reason the captured references stay valid, and each script has
        // to end with a click that closes the dialog.
        QueueModalScript([&](CDialog& d) {
            ran = true;
            auto& dialog = static_cast<CARSparaKontoDlg&>(d);
            CDialogDriver driver(d);
            script(dialog, driver);
        });
        const bool ok = TraceCellAccounts(nullptr, cellText);
        EXPECT_TRUE(ran);
        return ok;
    }
    // The rows include the closing "Lägg till nytt intervall", so a formula with n readable
    // intervals gives n + 1 rows, and row n is the one for adding.
    static std::vector<std::string> ListRows(CARSparaKontoDlg& dialog)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.m_intervalList.GetCount(); ++i) {
            CString text;
            dialog.m_intervalList.GetText(i, text);
            rows.push_back(text.str());
        }
        return rows;
    }

    CRegisterDialogCombo m_comboClass;
    // Answers are queued before the step that asks, as the button's position counted from 1. In
    // the two-button questions 2 is "Avbryt"; in the question on Cancel it is 3.
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ArSparaKontoDlgTest, AnEmptyCellOpensWithoutAQuestionAndTakesTheIntervalBuiltFromTheControls)
{
    CString cell;
    const bool ok = Trace(cell, [&](CARSparaKontoDlg& dialog, CDialogDriver& driver) {
        EXPECT_EQ(dialog.m_report, CString("@fEj godkänd formel@n"));
        EXPECT_EQ(ListRows(dialog), std::vector<std::string>{"Lägg till nytt intervall"});
        EXPECT_EQ(driver.Text(IDC_SPARA_ADD), CString("Lägg till intervall"));
        EXPECT_FALSE(driver.Item(IDC_SPARA_REMOVE)->IsWindowEnabled());
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SPARA_BASE));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SPARA_ONLY_USED));
        // The dialog starts on the base chart for an empty cell, so without this click the new
        // placeholder would begin with "#B" and not "#K".
        driver.Click(IDC_SPARA_OWN);
        dialog.m_fromAccount.SetText("1930");
        dialog.m_toAccount.SetText("1939");
        driver.Click(IDC_SPARA_ADD);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930..1939#"));
        EXPECT_EQ(ListRows(dialog), (std::vector<std::string>{"1930..1939", "Lägg till nytt intervall"}));
        EXPECT_GE(dialog.m_report.Find("1930 Bank@h1 000,00@53"), 0) << dialog.m_report;
        // Choosing the interval shows its accounts and offers to change or remove it.
        driver.Choose(IDC_SPARA_INTERVALS, 0);
        // The accounts were typed as bare numbers; choosing the interval writes them back with
        // their names.
        EXPECT_EQ(dialog.m_fromAccount.GetText(), CString("1930 - Bank"));
        EXPECT_EQ(dialog.m_toAccount.GetText(), CString("1939 - Bank 2"));
        EXPECT_EQ(driver.Text(IDC_SPARA_ADD), CString("Ändra intervall"));
        EXPECT_TRUE(driver.Item(IDC_SPARA_REMOVE)->IsWindowEnabled());
        // With only used accounts shown, the empty one is left out of the report.
        EXPECT_LT(dialog.m_report.Find("1939 Bank 2"), 0);
        // The box was checked from the start, so this click clears it. The report is renewed
        // although the formula stays the same.
        driver.Click(IDC_SPARA_ONLY_USED);
        EXPECT_GE(dialog.m_report.Find("1939 Bank 2@h-@53"), 0) << dialog.m_report;
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/spara-konto.png"));
        driver.Click(IDC_SPARA_OK);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(cell, CString("#K1930..1939#"));
    // Neither question appears: the cell was empty, and the first interval has no other to
    // overlap.
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ArSparaKontoDlgTest, TheOptionControlsRewriteTheFormulaAndFollowItsSelector)
{
    CString cell = "#K1930#";
    Trace(cell, [&](CARSparaKontoDlg& dialog, CDialogDriver& driver) {
        // The controls take the formula's own selector.
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SPARA_OWN));
        driver.Click(IDC_SPARA_PREVIOUS);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#KF1930#"));
        EXPECT_GE(dialog.m_report.Find("1930 Bank@h250,00@53"), 0) << dialog.m_report;
        driver.Click(IDC_SPARA_BASE);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#BF1930#"));
        driver.Click(IDC_SPARA_CURRENT);
        driver.Click(IDC_SPARA_OWN);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930#"));
        // The two sign options cannot both be on. Choosing to keep the sign clears the reversal in
        // the text and in its check box, and switching it off again does not bring the reversal
        // back, so the formula ends as "#K1930#".
        driver.Click(IDC_SPARA_REVERSE);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K-1930#"));
        driver.Click(IDC_SPARA_KEEP_SIGN);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K!1930#"));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_SPARA_REVERSE));
        driver.Click(IDC_SPARA_KEEP_SIGN);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930#"));
        driver.Click(IDC_SPARA_OK);
    });
    EXPECT_EQ(cell, CString("#K1930#"));

    // Typed formulas: the operator and the field placeholder survive the options.
    cell = "#K1930#-#K1940#";
    Trace(cell, [&](CARSparaKontoDlg&, CDialogDriver& driver) {
        // On and then off again: switching off removes the reversal inside the placeholders, but
        // must not take the minus that subtracts the second from the first.
        driver.Click(IDC_SPARA_REVERSE);
        driver.Click(IDC_SPARA_REVERSE);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930#-#K1940#"));
        driver.Click(IDC_SPARA_OK);
    });
    EXPECT_EQ(cell, CString("#K1930#-#K1940#"));
}

TEST_F(ArSparaKontoDlgTest, TypingAFormulaRenewsTheListTheReportAndTheOptionsButNotTheText)
{
    CString cell;
    Trace(cell, [&](CARSparaKontoDlg& dialog, CDialogDriver& driver) {
        driver.Type(IDC_SPARA_FORMULA, "#bf1930#+#BF1940,2440#");
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#bf1930#+#BF1940,2440#"));
        // The list reads from the first digit on and ends at the first placeholder's end.
        EXPECT_EQ(ListRows(dialog), (std::vector<std::string>{"1930", "Lägg till nytt intervall"}));
        EXPECT_GE(dialog.m_report.Find("@fBeräkningsrad:@n #bf1930#@R"), 0) << dialog.m_report;
        EXPECT_GE(dialog.m_report.Find("@R+@R@fBeräkningsrad:@n #BF1940,2440#@R"), 0) << dialog.m_report;
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SPARA_BASE));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SPARA_PREVIOUS));
        // The options read the selectors in small letters as the evaluation does.
        driver.Click(IDC_SPARA_CURRENT);
        // Both the small f and the capital F are removed, and the b and B keep their case.
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#b1930#+#B1940,2440#"));
        driver.Click(IDC_SPARA_OK);
    });
    EXPECT_EQ(cell, CString("#b1930#+#B1940,2440#"));
}

TEST_F(ArSparaKontoDlgTest, ACellThatIsNoAccountFormulaIsReplacedOnlyAfterTheQuestion)
{
    // "Avbryt": the dialog closes and the cell keeps its text.
    CString cell = "#Soliditet#";
    // No script is queued here, because the dialog must not open. The count of unscripted modals
    // further down confirms that it did not.
    m_boxes.QueueButton(2);
    EXPECT_FALSE(TraceCellAccounts(nullptr, cell));
    EXPECT_EQ(cell, CString("#Soliditet#"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), CString("Du har valt \"Spåra konto\" till en cell som innehåller referensen "
                                          "'#Soliditet#'.\r\nDet gamla innehållet i cellen kommer att skrivas "
                                          "över.\r\n\r\nVill du fortsätt ändå?"));
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);

    // "OK": the formula starts empty.
    m_boxes.QueueButton(1);
    const bool ok = Trace(cell, [&](CARSparaKontoDlg&, CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString());
        driver.Click(IDC_SPARA_OK);
    });
    EXPECT_TRUE(ok);
    // The old reference is gone for good once the question is accepted: OK on an empty formula
    // counts as a result and empties the cell.
    EXPECT_EQ(cell, CString());
}

TEST_F(ArSparaKontoDlgTest, IntervalsAreRemovedChangedAndAddedAfterTheOverlapQuestion)
{
    CString cell = "  #K1930,1940,1950#";
    Trace(cell, [&](CARSparaKontoDlg& dialog, CDialogDriver& driver) {
        // The blanks in front of the cell text are dropped when the dialog takes it over.
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930,1940,1950#"));
        driver.Choose(IDC_SPARA_INTERVALS, 1);
        driver.Click(IDC_SPARA_REMOVE);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930,1950#"));
        EXPECT_EQ(ListRows(dialog), (std::vector<std::string>{"1930", "1950", "Lägg till nytt intervall"}));
        // A new interval that takes 1930 again: "Avbryt" keeps the formula, "OK" adds it.
        dialog.m_fromAccount.SetText("1910");
        // After the removal the button adds and does not change an interval. 1910..1939 contains
        // 1930, which is still in the formula, so the question comes.
        dialog.m_toAccount.SetText("1939");
        m_boxes.QueueButton(2);
        driver.Click(IDC_SPARA_ADD);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930,1950#"));
        EXPECT_EQ(m_boxes.LastText(), CString("Något konto i det nya intervallet finns redan i befintligt "
                                              "kontointervall.\r\n\r\nFortsätt ändå?"));
        m_boxes.QueueButton(1);
        driver.Click(IDC_SPARA_ADD);
        // The new interval goes last; the list is not sorted by number.
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930,1950,1910..1939#"));
        // Changing an interval into one that no other takes asks nothing.
        const size_t asked = m_boxes.Shown().size();
        // Row 1 is now 1950. Its replacement stays in the same place, and equal from and to
        // accounts are written as one number.
        driver.Choose(IDC_SPARA_INTERVALS, 1);
        dialog.m_fromAccount.SetText("2440");
        dialog.m_toAccount.SetText("2440");
        driver.Click(IDC_SPARA_ADD);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930,2440,1910..1939#"));
        EXPECT_EQ(m_boxes.Shown().size(), asked);
        driver.Click(IDC_SPARA_OK);
    });
    EXPECT_EQ(cell, CString("#K1930,2440,1910..1939#"));
}

TEST_F(ArSparaKontoDlgTest, AChosenAccountIsShownWithItsNameAndKeepsFromBeforeTo)
{
    CString cell = "#K1930#";
    Trace(cell, [&](CARSparaKontoDlg& dialog, CDialogDriver& driver) {
        // With one interval in the formula, row 1 is the row for adding, and choosing it empties
        // the account fields.
        driver.Choose(IDC_SPARA_INTERVALS, 1);
        EXPECT_EQ(dialog.m_fromAccount.GetText(), CString());
        // Setting the text is not enough for the dialog to react. The message with the combo's id
        // tells it that the editing is done, and then it resolves the account.
        auto choose = [&](CPDialogCombo& combo, int id, const char* typed) {
            combo.SetText(typed);
            dialog.SendMessage(CPM_EDITDONE, static_cast<WPARAM>(id), 0);
        };
        // The steps build on each other, each starting from what the previous one left: 1940/1940,
        // then 1930/1930, then 2440/2440. In the last one "Ban" fits two accounts, so it stays as
        // typed and the from-account does not move.
        struct Step
        {
            bool from;
            const char* typed;
            const char* from_shown;
            const char* to_shown;
        } steps[] = {
            // The only own account the text matches; the empty to-account follows.
            {true, "Plac", "1940 - Placering", "1940 - Placering"},
            // A to-account below the from-account moves the from-account down to it.
            {false, "1930", "1930 - Bank", "1930 - Bank"},
            // A from-account above the to-account moves the to-account up.
            {true, "2440", "2440 - Leverantörer", "2440 - Leverantörer"},
            {false, "Ban", "2440 - Leverantörer", "Ban"},
        };
        for (const Step& step : steps) {
            choose(step.from ? dialog.m_fromAccount : dialog.m_toAccount, step.from ? IDC_SPARA_FROM : IDC_SPARA_TO,
                   step.typed);
            EXPECT_EQ(dialog.m_fromAccount.GetText(), CString(step.from_shown)) << step.typed;
            EXPECT_EQ(dialog.m_toAccount.GetText(), CString(step.to_shown)) << step.typed;
        }
        driver.Click(IDCANCEL);
    });
}

TEST_F(ArSparaKontoDlgTest, TheReportIsPrintedUnderItsTitleInTheModalPreview)
{
    CKeptJob outputs;
    CPrintOutputs* previous = SetPrintOutputs(&outputs);
    CString cell = "#K1930#";
    Trace(cell, [&](CARSparaKontoDlg&, CDialogDriver& driver) {
        driver.Click(IDC_SPARA_PRINT);
        driver.Click(IDC_SPARA_OK);
    });
    // Put back before the assertions, since a failed ASSERT leaves the test at once and the global
    // pointer would then refer to a destroyed local object.
    SetPrintOutputs(previous);
    ASSERT_TRUE(outputs.modal);
    EXPECT_TRUE(AnyPageSays(outputs.modal->Storage(), "Spåra konton"));
}

TEST_F(ArSparaKontoDlgTest, CancelAfterAChangeAsksWhetherToKeepIt)
{
    struct Case
    {
        int answer; // to the question; 0: no change, so no question
        bool ok;
        const char* cell;
    } cases[] = {
        {1, true, "#KF1930#"},
        {2, false, "#K1930#"},
        {0, false, "#K1930#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CString cell = "#K1930#";
        // The list of shown boxes grows over the cases, so only the difference counts: two
        // questions when the formula was changed, the first answered with "Avbryt" and the second
        // with the case's answer, and none otherwise.
        const size_t before = m_boxes.Shown().size();
        const bool ok = Trace(cell, [&](CARSparaKontoDlg& dialog, CDialogDriver& driver) {
            if (c.answer) {
                driver.Click(IDC_SPARA_PREVIOUS);
                // "Avbryt" stays in the dialog.
                m_boxes.QueueButton(3);
                driver.Click(IDCANCEL);
                EXPECT_TRUE(dialog.IsWindowVisible());
                m_boxes.QueueButton(c.answer);
            } else {
                // The same text in other letters is no change.
                driver.SetText(IDC_SPARA_FORMULA, "#k1930#");
            }
            // Answer 1 keeps the change and makes the call succeed, as OK would. Answer 2 drops
            // it, so the cell still holds "#K1930#" and the call answers false.
            driver.Click(IDCANCEL);
        });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cell, CString(c.cell));
        EXPECT_EQ(m_boxes.Shown().size() - before, c.answer ? 2u : 0u);
        if (c.answer) {
            EXPECT_EQ(m_boxes.LastText(), CString("Ska de ändringar du gjort sparas?"));
        }
    }
}

} // namespace
