// The action file: the three lists written as XML and read back into a closing, the schedule
// actions given to the main schedules their account intervals reach.

#include "../../schedules/framework/main/MainScheduleTestSupport.h"

#include "app/StartupRegistry.h"
#include "company/actions/ActionFile.h"
#include "company/actions/ActionLists.h"
#include "mainwindow/ActionListFile.h"
#include "platform/os/Clock.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

// Writes the action lists to XML text and reads such text back, working on the program's global
// lists. SetUp fixes the clock, registers the action file and builds two main schedules, whose
// rows decide which accounts lead to which schedule. Export goes through the CActionStores
// service, while imports use ImportActionFile, ReadAll or one list's ImportXml. Posts turns a list
// into tuples, so one comparison covers both content and order. Clock, service and lists outlive a
// test, so TearDown puts each of them back.
class ActionFileTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        // A fixed day, 4 March 2013, so that nothing taken from the clock varies between runs.
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 3, now.day = 4;
            return now;
        });
        // Export dereferences the CActionStores service, so the registration has to be done before
        // a test exports.
        RegisterActionFile();
        ClearLists();
        // Two main schedules: receivables on row 110 (1510..1519), tax liabilities on 210.
        receivables = Main({110}, "Kundfordringar");
        taxes = Main({210}, "Skatteskulder");
    }
    void TearDown() override
    {
        // The fixture's own state is taken down first, while what the base class set up still
        // stands.
        ClearLists();
        GetStartupRegistry().RemoveService<CActionStores>();
        SetClockForTesting(nullptr);
        MainScheduleTest::TearDown();
    }
    static void ClearLists()
    {
        GetGeneralActions().ClearPosts();
        GetScheduleActions().ClearPosts();
        GetAnnualReportActions().ClearPosts();
    }
    // Builds a post ready for AddPost, which takes over its ownership. kod ties a schedule action
    // to its schedule and holds that schedule's Code; posts for the other two lists leave it at 0.
    static std::unique_ptr<CAtgardPost> Post(int nr, int sortOrder, const char* text, int kod = 0, int row = 0)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Nr.SetValue(nr);
        post->SortOrder.SetValue(sortOrder);
        post->Kontroll = text;
        post->Kod.SetValue(kod);
        post->RadNr.SetValue(row);
        return post;
    }
    static CString Export() { return BuildActionListText(*GetStartupRegistry().GetService<CActionStores>()); }
    // Parses the text into the reader, which must happen before an import. Init has to succeed
    // before Load is tried, and if either fails the assertion message carries the whole text.
    // quiet is set before both calls so that it holds for both.
    static ::testing::AssertionResult Load(CPXMLReader& reader, const CString& text)
    {
        reader.quiet = true;
        if (!reader.Init() || !reader.Load(text, nullptr))
            return ::testing::AssertionFailure() << "not XML: " << text.GetString();
        return ::testing::AssertionSuccess();
    }
    // The id a schedule action carries in Kod. Expectations ask the schedule for it instead of
    // fixing a number, since another closing gives its schedules other ids.
    static int Code(const CBlkData* schedule) { return schedule->GetUniqueId(); }

    // A file of the given version with one section's body each ("" leaves a section out).
    static CString File(const char* version, const std::string& general, const std::string& schedule,
                        const std::string& report)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Åtgärder";
        // A null version leaves the attribute out altogether, which is how the tests make a file
        // without a version.
        if (version)
            text += std::string(" version='") + version + "'";
        text += ">\r\n";
        // The body "-" gives the section's tags with nothing between them. That differs from
        // leaving the section out: an empty section empties its list, a missing one gets the file
        // refused.
        if (!general.empty())
            text += "<Generella>" + (general == "-" ? "" : general) + "</Generella>\r\n";
        if (!schedule.empty())
            text += "<Bilage>" + (schedule == "-" ? "" : schedule) + "</Bilage>\r\n";
        if (!report.empty())
            text += "<AtgarderArsredovisning>" + (report == "-" ? "" : report) + "</AtgarderArsredovisning>\r\n";
        return CString((text + "</Åtgärder>").c_str());
    }
    // Builds one action element. A negative sort or a null interval leaves that element out, so a
    // test can write an action without a sort order or one that must borrow its interval. The text
    // goes in unescaped and so must not hold characters such as < or &.
    static std::string Action(int nr, const char* text, const char* interval = nullptr, int sort = -1)
    {
        std::string a = "<Åtgärd><Nr>" + std::to_string(nr) + "</Nr><Kontroll>" + text + "</Kontroll>";
        if (sort >= 0)
            a += "<SortOrder>" + std::to_string(sort) + "</SortOrder>";
        if (interval)
            a += std::string("<KontoIntervall>") + interval + "</KontoIntervall>";
        return a + "</Åtgärd>";
    }

    // Number, sort order, text, code and row of every post.
    using Fields = std::tuple<int, int, std::string, int, int>;
    // Status fields such as Klar and Signatur are not part of the tuple, so a test that cares
    // about them has to check them separately.
    static std::vector<Fields> Posts(const CAtgardListBase& list)
    {
        std::vector<Fields> out;
        for (int i = 0; i < list.GetCount(); ++i)
        {
            const CAtgardPost& p = *list.GetPost(i);
            out.emplace_back(p.Nr.GetValue(), p.SortOrder.GetValue(), std::string(p.Kontroll), p.Kod.GetValue(),
                             p.RadNr.GetValue());
        }
        return out;
    }

    // Set anew by SetUp. A test that empties the schedule tree must make schedules of its own and
    // leave these two pointers alone.
    CBlk000* receivables = nullptr;
    CBlk000* taxes = nullptr;
};

TEST_F(ActionFileTest, AClosingWithoutActionsStillWritesTheThreeSections)
{
    const std::string text(Export());
    const std::string sections = "<Generella>\r\n</Generella>\r\n<Bilage>\r\n</Bilage>\r\n"
                                 "<AtgarderArsredovisning>\r\n</AtgarderArsredovisning>\r\n</Åtgärder>\r\n";
    // Guards the subtraction below: the sizes are unsigned, so a text shorter than the sections
    // would wrap round to a huge start position.
    ASSERT_GE(text.size(), sections.size());
    EXPECT_EQ(text.substr(text.size() - sections.size()), sections);
    // The root tag ends with the version, and the first section follows on the next line with
    // nothing between.
    EXPECT_NE(text.find("version='133'>\r\n<Generella>"), std::string::npos);
}

// What the file holds of each list: the definitions only, a schedule action with the intervals
// of its schedule's rows instead of its code, the print list nothing.
TEST_F(ActionFileTest, TheSectionsHoldTheDefinitionsAndTheScheduleIntervals)
{
    // The text mixes <, >, & and quotes: the first three must come out as entities, while quotes
    // may stand as they are in element text. Klar and Kommentar are set so that their absence from
    // the file means something.
    auto done = Post(5, 500, "Stäm av <bank> & \"kassa\"", 0, 7);
    done->Klar.SetValue(1);
    done->Kommentar = "Gjort";
    GetGeneralActions().AddPost(std::move(done));
    GetScheduleActions().AddPost(Post(12, 1200, "Kundreskontra", Code(receivables)));
    // No schedule has the code 999, so there are no rows to take an interval from. The action is
    // still written, just without a KontoIntervall element.
    GetScheduleActions().AddPost(Post(13, 1300, "Utan bilaga", 999));
    GetAnnualReportActions().AddPost(Post(10001, 10100, "Egen"));
    CStandardAtgardHanterare print(ACTIONS_PRINT);
    print.AddPost(Post(1, 100, "Utskrift"));
    CPXMLWriter writer;
    print.ExportXml(writer);
    EXPECT_EQ(writer.text, "");

    const std::string text(Export());
    EXPECT_NE(text.find("<Generella>\r\n<Åtgärd>\r\n<Nr>5</Nr>\r\n<SortOrder>500</SortOrder>\r\n"
                        "<Kontroll>Stäm av &lt;bank&gt; &amp; \"kassa\"</Kontroll>\r\n<RadNr>7</RadNr>\r\n"
                        "</Åtgärd>\r\n</Generella>"),
              std::string::npos)
        << text;
    // The two lists order their elements differently: a general action has SortOrder right after
    // Nr, a schedule action has it after RadNr. The interval 1510..1519 comes from row 110, the
    // row of the receivables schedule. A row number of 0 is written too.
    EXPECT_NE(text.find("<Nr>12</Nr>\r\n<Kontroll>Kundreskontra</Kontroll>\r\n<RadNr>0</RadNr>\r\n"
                        "<SortOrder>1200</SortOrder>\r\n<KontoIntervall>1510..1519</KontoIntervall>\r\n</Åtgärd>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Kontroll>Utan bilaga</Kontroll>\r\n<RadNr>0</RadNr>\r\n<SortOrder>1300</SortOrder>\r\n"
                        "</Åtgärd>"),
              std::string::npos)
        << "no interval for a code without a schedule";
    EXPECT_EQ(text.find("Gjort"), std::string::npos) << "the status stays behind";
    // A code is a node id of this closing and would point at a wrong schedule, or at none, in
    // another.
    EXPECT_EQ(text.find("<Kod>"), std::string::npos);
}

// Old files numbered the user's actions from the lists' thresholds; their posts move above 10000.
TEST_F(ActionFileTest, OldFilesAreRenumberedByEachListsThreshold)
{
    struct Case
    {
        const char* name;
        const char* version;
        std::vector<Fields> general, schedule, report;
    };
    // In an old file, 60 in the general list becomes 10060 while 5 stays; for schedules 300 moves
    // and 277 stays, for the report 19 moves and 18 stays. The file's sort orders 1 to 6 are
    // thrown away: a kept number gets itself times 100 (277 gives 27700), a moved one 10000 plus
    // ten times its old number (60 gives 10600). From version 131 both numbers and sort orders
    // stay as written.
    const Case cases[] = {
        {"version 120", "120",
         {{5, 500, "G5", 0, 0}, {10060, 10600, "G60", 0, 0}},
         {{10300, 13000, "B300", Code(receivables), 0}, {277, 27700, "B277", Code(receivables), 0}},
         {{18, 1800, "A18", 0, 0}, {10019, 10190, "A19", 0, 0}}},
        {"no version", nullptr,
         {{5, 500, "G5", 0, 0}, {10060, 10600, "G60", 0, 0}},
         {{10300, 13000, "B300", Code(receivables), 0}, {277, 27700, "B277", Code(receivables), 0}},
         {{18, 1800, "A18", 0, 0}, {10019, 10190, "A19", 0, 0}}},
        {"version 131", "131",
         {{5, 1, "G5", 0, 0}, {60, 2, "G60", 0, 0}},
         {{300, 3, "B300", Code(receivables), 0}, {277, 4, "B277", Code(receivables), 0}},
         {{18, 5, "A18", 0, 0}, {19, 6, "A19", 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPXMLReader reader;
        // Action 277 has no interval and takes 1510 from action 300 before it, so both end on the
        // receivables schedule.
        ASSERT_TRUE(Load(reader, File(c.version, Action(5, "G5", nullptr, 1) + Action(60, "G60", nullptr, 2),
                                      Action(300, "B300", "1510", 3) + Action(277, "B277", nullptr, 4),
                                      Action(18, "A18", nullptr, 5) + Action(19, "A19", nullptr, 6))));
        // The null test has to come first, since a std::string must not be made from a null
        // pointer.
        EXPECT_EQ(IsOldActionFile(reader), c.version == nullptr || std::string(c.version) == "120");
        // The lists are not cleared between the cases, so each import must also replace what the
        // case before it left.
        ASSERT_TRUE(ImportActionFile(reader, GetGeneralActions(), GetScheduleActions(), GetAnnualReportActions()));
        EXPECT_EQ(Posts(GetGeneralActions()), c.general);
        EXPECT_EQ(Posts(GetScheduleActions()), c.schedule);
        EXPECT_EQ(Posts(GetAnnualReportActions()), c.report);
    }
}

// Each schedule an interval reaches gets the action once, with its own code; an action without
// an interval takes the one before it; one that reaches no schedule is dropped.
TEST_F(ActionFileTest, ScheduleActionsGoToEverySchedulTheirIntervalReaches)
{
    // Shows whether the import replaces or appends: had this post stayed, the count for the tax
    // schedule below would be 2.
    GetScheduleActions().AddPost(Post(1, 100, "Före", Code(taxes)));
    CPXMLReader reader;
    // Action 1 reaches receivables through 1510 and 1511, which gives one post and not two, and
    // taxes through 2440. Action 3 borrows 1510..1514 from action 2. Action 4 reaches no schedule,
    // and action 5 borrows from action 4 and not from an earlier one, so both are dropped.
    ASSERT_TRUE(Load(reader, File("133", "-",
                                  Action(1, "Två bilagor", "1510..1511,2440", 100) +
                                      Action(2, "Fem konton", "1510..1514", 200) + Action(3, "Samma intervall") +
                                      Action(4, "Ingen bilaga", "7000..7999", 400) + Action(5, "Ärver ingen"),
                                  "-")));
    ASSERT_TRUE(GetScheduleActions().ImportXml(reader));
    // Action 1 becomes two posts with the same number, told apart by their codes. Action 3 has no
    // SortOrder element and gets 0.
    const std::vector<Fields> expected{
        {1, 100, "Två bilagor", Code(receivables), 0}, {1, 100, "Två bilagor", Code(taxes), 0},
        {2, 200, "Fem konton", Code(receivables), 0},  {3, 0, "Samma intervall", Code(receivables), 0},
    };
    EXPECT_EQ(Posts(GetScheduleActions()), expected);
    EXPECT_EQ(GetScheduleActions().CountPostsOfSchedule(Code(taxes)), 1) << "the list was replaced";
}

// A file that lacks a section, or that is no action file, is refused and leaves every list as it
// was, with its status; a present but empty section empties its list.
TEST_F(ActionFileTest, ARefusedFileChangesNoList)
{
    // The status is set so that a list rebuilt from definitions alone would be noticed.
    auto done = Post(5, 500, "Klar sedan tidigare", Code(receivables));
    done->Klar.SetValue(1);
    done->Signatur = "AB";
    GetScheduleActions().AddPost(std::move(done));
    GetGeneralActions().AddPost(Post(2, 200, "Generell"));
    GetAnnualReportActions().AddPost(Post(3, 300, "Årsredovisning"));
    const std::string general = Action(9, "Ny generell", nullptr, 900);
    const std::string schedule = Action(8, "Ny bilageåtgärd", "1510", 800);
    // The first three texts each lack one section. The last has all three but another root
    // element. In the first, two good sections come before the gap, so an import that wrote each
    // list as it read would already have changed two of them.
    const CString refused[] = {
        File("133", general, schedule, ""),
        File("133", general, "", "-"),
        File("133", "", schedule, "-"),
        "<?xml version=\"1.0\"?><Annat><Generella/><Bilage/><AtgarderArsredovisning/></Annat>",
    };
    for (const CString& text : refused)
    {
        SCOPED_TRACE(text.GetString());
        CPXMLReader reader;
        // Each text is well-formed XML, so the refusal has to come from the import and not from
        // the parser.
        ASSERT_TRUE(Load(reader, text));
        // The lists are not set up again between the texts, so each pass also relies on the one
        // before having changed nothing.
        EXPECT_FALSE(ImportActionFile(reader, GetGeneralActions(), GetScheduleActions(), GetAnnualReportActions()));
        EXPECT_EQ(Posts(GetGeneralActions()), (std::vector<Fields>{{2, 200, "Generell", 0, 0}}));
        EXPECT_EQ(Posts(GetAnnualReportActions()), (std::vector<Fields>{{3, 300, "Årsredovisning", 0, 0}}));
        ASSERT_EQ(GetScheduleActions().GetCount(), 1);
        EXPECT_EQ(GetScheduleActions().GetPost(0)->Klar.GetValue(), 1);
        EXPECT_EQ(GetScheduleActions().GetPost(0)->Signatur, "AB");
    }

    CPXMLReader reader;
    ASSERT_TRUE(Load(reader, File("133", general, "-", "-")));
    CActionStores* stores = GetStartupRegistry().GetService<CActionStores>();
    // The store fills the same three global lists, here with one new general action and two
    // sections that are present but empty.
    ASSERT_TRUE(stores->ReadAll(reader));
    EXPECT_EQ(Posts(GetGeneralActions()), (std::vector<Fields>{{9, 900, "Ny generell", 0, 0}}));
    EXPECT_EQ(GetScheduleActions().GetCount(), 0);
    EXPECT_EQ(GetAnnualReportActions().GetCount(), 0);
}

// A bureau's lists moved to another closing, whose schedules have other node ids: the same
// numbers, texts, row numbers and sort orders, each schedule action on the schedule of its rows.
TEST_F(ActionFileTest, AnExportReadIntoAnotherClosingGivesTheSameLists)
{
    GetGeneralActions().AddPost(Post(5, 500, "Uppdragsavtal", 0, 3));
    // XML parsers normally turn CR LF into a single LF, so getting the line break back unchanged
    // needs checking.
    GetGeneralActions().AddPost(Post(10001, 10100, "Egen åtgärd\r\npå två rader", 0, 0));
    GetScheduleActions().AddPost(Post(12, 1200, "Kundreskontra", Code(receivables), 4));
    GetScheduleActions().AddPost(Post(10002, 10200, "Skattekontot", Code(taxes)));
    GetAnnualReportActions().AddPost(Post(3, 300, "Underskrifter", 0, 1));
    // Copied by value before the lists are cleared, since they serve as the expectation after the
    // import.
    const std::vector<Fields> general = Posts(GetGeneralActions());
    const std::vector<Fields> report = Posts(GetAnnualReportActions());
    const CString text = Export();

    // The other closing: the same rows, the schedules made in the other order.
    GetScheduleTree().DeleteAll();
    // The collection is emptied along with the tree. From here on receivables and taxes must not
    // be used.
    GetScheduleCollection().RemoveAll();
    ClearLists();
    CBlk000* otherTaxes = Main({210}, "Skatteskulder");
    CBlk000* otherReceivables = Main({110}, "Kundfordringar");
    // With equal codes the final comparison could not tell an action on the right schedule from
    // one on the wrong schedule.
    ASSERT_NE(Code(otherTaxes), Code(otherReceivables));

    CPXMLReader reader;
    ASSERT_TRUE(Load(reader, text));
    ASSERT_TRUE(ImportActionFile(reader, GetGeneralActions(), GetScheduleActions(), GetAnnualReportActions()));
    EXPECT_EQ(Posts(GetGeneralActions()), general);
    EXPECT_EQ(Posts(GetAnnualReportActions()), report);
    // Numbers, sort orders and row numbers are the old ones, but the codes are those of the new
    // schedules, found through the account intervals in the file.
    const std::vector<Fields> schedule{{12, 1200, "Kundreskontra", Code(otherReceivables), 4},
                                       {10002, 10200, "Skattekontot", Code(otherTaxes), 0}};
    EXPECT_EQ(Posts(GetScheduleActions()), schedule);
}

} // namespace
