// The printout of the income statement by function over a chart in memory, laid out by a print
// job on the recording device (and once into an RTF file): which rows print, the wrapped and
// broken names, the amounts of the plain and the annual-report form, the rules, the note column,
// the titles and the page numbering.

#include "../print/PrintoutTestSupport.h"
#include "../print/TestFolder.h"

#include "report/ReportBuilder.h"
#include "report/ReportCtrl.h"
#include "report/ReportStyle.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"

#include <memory>
#include <string>

namespace {

using Texts = std::vector<CString>;

// Seventy characters, the last blank at or before character 50 at index 44.
const char kLongName[] = "Kostnader for salda varor och tjanster inom den egna rorelsen enligt x";

class RRFunkPrintTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ResetStatementContext();
        ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
    }
    void TearDown() override
    {
        ResetStatementContext();
        PrintoutTest::TearDown();
    }

    static void TwoYears()
    {
        GetBokfData().m_PrevYearStart = CPDate(2022, 1, 1);
        GetBokfData().m_PrevYearEnd = CPDate(2022, 12, 31);
    }
    // An account on its own base account, balances in ledger sign.
    static void Ledger(int number, double current, double previous = 0)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = "Konto " + std::to_string(number);
        k->m_BookBalance = CNum2(current);
        k->m_PrevYearBalance = CNum2(previous);
        k->m_BaseAccount = number;
    }
    static void SetName(int position, const char* name) { GetBokfData().m_RRFunk[position].text = name; }

    // Laid out as the print paths print it: income positive, costs negative.
    std::vector<CPrintedPage> Run(int flags, int language = 1)
    {
        CReverseResultSignScope reversed;
        CRRFunkData data;
        data.SetLanguage(language);
        CPrintHandler job;
        job.AddWithHeader(&data, flags);
        job.AddPrintDataRef(&data, flags);
        std::vector<CPrintedPage> pages = Layout(job);
        for (int p : {0, 59, 60, 68, 81, 85, 86, 98})
            m_x[p] = X(job, p);
        return pages;
    }
    static Texts LineTexts(const CPrintedPage& page, const char* text)
    {
        Texts out;
        if (const CPlacedText* t = page.Find(text))
            for (const CPlacedText* o : page.LineOf(*t))
                out.push_back(o->text);
        return out;
    }
    const CPlacedText* OnLine(const CPrintedPage& page, const char* lineText, const char* text)
    {
        if (const CPlacedText* line = page.Find(lineText))
            for (const CPlacedText* o : page.LineOf(*line))
                if (o->text == text)
                    return o;
        return nullptr;
    }
    void ExpectRightAt(const CPrintedPage& page, const char* lineText, const char* text, int x)
    {
        const CPlacedText* o = OnLine(page, lineText, text);
        ASSERT_NE(o, nullptr) << "no " << text << " on the line of " << lineText;
        EXPECT_NEAR(o->rect.right, m_x[x], 30) << lineText << " " << text;
    }
    // The horizontal rules below the page heading, as (from, to) in percent.
    std::vector<std::pair<int, int>> RulesBetween(const CPrintedPage& page, int top, int bottom)
    {
        std::vector<std::pair<int, int>> out;
        for (const CTestDCCall& l : page.lines)
            if (l.from.y == l.to.y && l.from.y > top && l.from.y < bottom) {
                auto percent = [&](int x) {
                    int best = 0;
                    for (auto [p, px] : m_x)
                        if (std::abs(px - x) < std::abs(m_x[best] - x))
                            best = p;
                    return best;
                };
                out.emplace_back(percent(std::min(l.from.x, l.to.x)), percent(std::max(l.from.x, l.to.x)));
            }
        return out;
    }
    std::map<int, int> m_x;
};

TEST_F(RRFunkPrintTest, WhichRowsPrintAndTheirPlainAmounts)
{
    TwoYears();
    Ledger(3010, -100000, -80000);  // Nettoomsättning
    Ledger(4010, 0, 0);             // on "Kostnad för sålda varor", zero in both years
    Ledger(8310, 0, -500);          // "Övriga ränteintäkter ...": only a previous amount
    std::vector<CPrintedPage> pages = Run(0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_EQ(LineTexts(page, "Nettoomsättning"), (Texts{"Nettoomsättning", "100 000,00", "80 000,00"}));
    ExpectRightAt(page, "Nettoomsättning", "100 000,00", 81);
    ExpectRightAt(page, "Nettoomsättning", "80 000,00", 98);
    EXPECT_EQ(LineTexts(page, "Övriga ränteintäkter och liknande resultatposter"),
              (Texts{"Övriga ränteintäkter och liknande resultatposter", "0,00", "500,00"}));
    // Sum rows always print, in the plain form with two decimals.
    EXPECT_EQ(LineTexts(page, "Bruttoresultat"), (Texts{"Bruttoresultat", "100 000,00", "80 000,00"}));
    EXPECT_EQ(LineTexts(page, "Årets resultat"), (Texts{"Årets resultat", "100 000,00", "80 500,00"}));
    // A heading row and an account row of zeros in both years do not print.
    EXPECT_FALSE(page.Has("Resultat från finansiella poster"));
    EXPECT_FALSE(page.Has("Kostnad för sålda varor"));
    EXPECT_FALSE(page.Has("Administrationskostnader"));
    // The sum rows print bold, the others plain.
    EXPECT_GT(page.Find("Bruttoresultat")->font.lfWeight, FW_NORMAL);
    EXPECT_LE(page.Find("Nettoomsättning")->font.lfWeight, FW_NORMAL);
}

TEST_F(RRFunkPrintTest, TitlesByFlagsAndLanguage)
{
    Ledger(3010, -1000);
    const struct
    {
        int flags;
        int language;
        const char* title;
        const char* row;
    } cases[] = {
        {0, 1, "Resultaträkning", "Nettoomsättning"},
        {1, 1, "Resultatrapport", "Nettoomsättning"},
        {64, 0, "Income Statement", "Net sales"},
        {68, 0, "Income Statement", "Net sales"},
    };
    for (const auto& c : cases) {
        std::vector<CPrintedPage> pages = Run(c.flags, c.language);
        ASSERT_FALSE(pages.empty()) << c.flags;
        EXPECT_TRUE(pages[0].Has(c.title)) << c.flags;
        EXPECT_TRUE(pages[0].Has(c.row)) << c.flags;
        EXPECT_EQ(pages[0].Has("Resultatrapport"), c.flags == 1) << c.flags;
    }
}

TEST_F(RRFunkPrintTest, AnnualReportFormZeroTextAndWholeUnits)
{
    TwoYears();
    Ledger(3010, -1234.40, -999.60);
    const struct
    {
        bool k2;
        const char* zero;
    } cases[] = {{false, "-"}, {true, "0"}};
    for (const auto& c : cases) {
        GetBokfData().m_Framework = c.k2 ? FRAMEWORK_K2 : 0;
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        std::vector<CPrintedPage> pages = Run(4);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(LineTexts(pages[0], "Nettoomsättning"), (Texts{"Nettoomsättning", "1 234", "1 000"})) << c.zero;
        // Nothing reaches the financial items: their sum is exactly zero in both years.
        EXPECT_EQ(LineTexts(pages[0], "Resultat efter finansiella poster"),
                  (Texts{"Resultat efter finansiella poster", "1 234", "1 000"}));
        EXPECT_EQ(LineTexts(pages[0], "Rörelseresultat"), (Texts{"Rörelseresultat", "1 234", "1 000"}));
    }
    // A sum of exactly zero in both years.
    Ledger(3010, 0, 0);
    for (const auto& c : cases) {
        GetBokfData().m_Framework = c.k2 ? FRAMEWORK_K2 : 0;
        std::vector<CPrintedPage> pages = Run(4);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(LineTexts(pages[0], "Bruttoresultat"), (Texts{"Bruttoresultat", c.zero, c.zero})) << c.zero;
        ExpectRightAt(pages[0], "Bruttoresultat", c.zero, 81);
    }
}

TEST_F(RRFunkPrintTest, ColumnsAndRulesWithOneAndTwoYears)
{
    Ledger(3010, -1000, -900);
    const struct
    {
        bool twoYears;
        Texts line;
        int currentX;
        std::vector<std::pair<int, int>> rules;
    } cases[] = {
        {false, {"Bruttoresultat", "1 000,00"}, 98, {{86, 98}}},
        {true, {"Bruttoresultat", "1 000,00", "900,00"}, 81, {{68, 81}, {85, 98}}},
    };
    for (const auto& c : cases) {
        if (c.twoYears)
            TwoYears();
        std::vector<CPrintedPage> pages = Run(0);
        ASSERT_FALSE(pages.empty());
        const CPrintedPage& page = pages[0];
        EXPECT_EQ(LineTexts(page, "Bruttoresultat"), c.line);
        ExpectRightAt(page, "Bruttoresultat", "1 000,00", c.currentX);
        // The rules of the sum row stand between the row above and the sum.
        const CPlacedText* above = page.Find("Nettoomsättning");
        const CPlacedText* sum = page.Find("Bruttoresultat");
        ASSERT_TRUE(above && sum);
        EXPECT_EQ(RulesBetween(page, above->rect.top, sum->rect.top), c.rules) << c.twoYears;
    }
}

TEST_F(RRFunkPrintTest, NoteNumbersOnlyInTheAnnualReportForm)
{
    TwoYears();
    Ledger(3010, -1000, -900);
    // Five notes; the second and the fifth name the net sales row.
    const std::string key = std::to_string(kRRFunkFirstRowKey);
    std::string report = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n";
    for (int n = 1; n <= 5; ++n)
        report += "\\RUB1 \"Not " + std::to_string(n) + "\" \\NOTDEF \"" + (n == 2 || n == 5 ? key : "7") +
                  "\" \\ALT* \"a\"\r\n";
    CReportBuilder builder;
    builder.Reset(0);
    ASSERT_EQ(ParseReportBytes(report, "ArDok.bin", builder), 1);
    CReportCtrl ctrl;
    ctrl.SetDataDocument(builder.TakeDocument());
    CReportCtrl* previous = SetReportCtrl(&ctrl);

    std::vector<CPrintedPage> pages = Run(4);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(LineTexts(pages[0], "Nettoomsättning"), (Texts{"Nettoomsättning", "2,5", "1 000", "900"}));
    ExpectRightAt(pages[0], "Nettoomsättning", "2,5", 60);
    EXPECT_TRUE(OnLine(pages[0], "Nettoomsättning", "2,5")->font.lfItalic);
    EXPECT_FALSE(pages[0].Find("Nettoomsättning")->font.lfItalic);
    pages = Run(0);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(LineTexts(pages[0], "Nettoomsättning"), (Texts{"Nettoomsättning", "1 000,00", "900,00"}));
    SetReportCtrl(previous);
}

TEST_F(RRFunkPrintTest, ALongNameWrapsWithinTheNameColumnThroughTheLinePrinter)
{
    TwoYears();
    Ledger(3010, -1000, -900);
    SetName(0, kLongName);
    std::vector<CPrintedPage> pages = Run(0);
    ASSERT_FALSE(pages.empty());
    const CPrintedPage& page = pages[0];
    // The name lands in pieces, none past 59; the amounts stand below its first line.
    std::vector<const CPlacedText*> pieces;
    for (const CPlacedText& t : page.texts)
        if (std::string(kLongName).find(t.text.GetString()) != std::string::npos && t.text.GetLength() > 3)
            pieces.push_back(&t);
    ASSERT_GE(pieces.size(), 2u);
    for (const CPlacedText* p : pieces)
        EXPECT_LE(p->rect.right, m_x[59] + 30) << p->text.GetString();
    const CPlacedText* amount = page.Find("1 000,00");
    ASSERT_NE(amount, nullptr);
    EXPECT_GT(amount->rect.top, pieces.front()->rect.top);
    // The next row starts below the whole name.
    const CPlacedText* next = page.Find("Bruttoresultat");
    ASSERT_NE(next, nullptr);
    for (const CPlacedText* p : pieces)
        EXPECT_LT(p->rect.top, next->rect.top);
}

class RRFunkRtfTest : public RRFunkPrintTest
{
protected:
    std::string Export()
    {
        CReverseResultSignScope reversed;
        const std::string path = m_folder.File("funk.rtf");
        CRRFunkData data;
        std::vector<CString> faces{"Arial"};
        data.SetFontCollection(&faces);
        EXPECT_TRUE(data.OpenRtf(path.c_str()));
        data.AddRtfFont("Arial");
        data.WriteRtfHeader("", "");
        data.StartRtfPages();
        data.CloseRtf();
        return ReadBytes(path);
    }
    CTestFolder m_folder;
};

TEST_F(RRFunkRtfTest, ALongNameBreaksAtTheLastBlankUpToCharacterFifty)
{
    Ledger(3010, -1000);
    const struct
    {
        const char* name;
        const char* first;  // the first line, or null when the name stays whole
        const char* second;
    } cases[] = {
        {kLongName, "Kostnader for salda varor och tjanster inom den", "egna rorelsen enligt x"},
        // Fifty characters exactly stay whole.
        {"Kostnader for salda varor och tjanster inom den eg", nullptr, nullptr},
        // No blank up to character 50: whole.
        {"Kostnaderforsaldavarorochtjansterinomdenegnarorelsen enligt x", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SetName(0, c.name);
        const std::string rtf = Export();
        if (c.first) {
            const size_t first = rtf.find(c.first);
            const size_t second = rtf.find(c.second);
            ASSERT_NE(first, std::string::npos) << c.name;
            ASSERT_NE(second, std::string::npos) << c.name;
            EXPECT_EQ(rtf.find(c.name), std::string::npos) << c.name;
            EXPECT_NE(rtf.substr(first, second - first).find("\\par"), std::string::npos) << c.name;
        } else {
            EXPECT_NE(rtf.find(c.name), std::string::npos) << c.name;
        }
    }
}

// A printout of one line that leaves its page open.
class COneLine : public CPrintData
{
public:
    int Print(int) override
    {
        PrintTextAt(0, "Föregående utskrift", 1);
        return 1;
    }
    bool PrintPageHeading(int, int pageInSection) override
    {
        BuildPageHeader(GetBokfData(), false, false, this, "Annan rapport", pageInSection);
        return true;
    }
};

TEST_F(RRFunkPrintTest, ThePlainFormStartsItsOwnPagesAndNumbering)
{
    Ledger(3010, -1000);
    CReverseResultSignScope reversed;
    // After a statement, which ends its page, and after a printout that leaves its page open.
    CRRFunkData statement, again;
    COneLine other;
    for (CPrintData* before : std::initializer_list<CPrintData*>{&statement, &other}) {
        CPrintHandler job;
        job.AddWithHeader(before, 0);
        job.AddPrintDataRef(before, 0);
        job.AddWithHeader(&again, 0);
        job.AddPrintDataRef(&again, 0);
        std::vector<CPrintedPage> pages = Layout(job);
        SCOPED_TRACE(before == &statement ? "after a statement" : "after an open page");
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_TRUE(pages[0].Has("Sida: 1"));
        EXPECT_EQ(pages[0].Has("Nettoomsättning"), before == &statement);
        EXPECT_TRUE(pages[1].Has("Sida: 1"));
        EXPECT_TRUE(pages[1].Has("Resultaträkning"));
        EXPECT_TRUE(pages[1].Has("Nettoomsättning"));
        EXPECT_FALSE(pages[1].Has("Föregående utskrift"));
    }
}

} // namespace
