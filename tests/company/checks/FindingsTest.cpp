// The finding model: grouping in the list, counting, and where each kind's GoTo leads.

#include "ChecksTestSupport.h"

#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"

#include <functional>

namespace {

// Adds nothing to ChecksTest; the tests use its recording navigator and its helpers as they are.
class FindingsTest : public ChecksTest
{
};

// The caller gets a plain pointer and has to pass it on to AddCheck or AppendToGroup, after which
// the list frees it. A finding made here and not handed over would leak.
CCheck* Warning(int group, const char* reference = "", int code = 1)
{
    return new CBrRrCheck(CHECK_WARNING, code, "\tVarning", reference, 0, group, -1);
}

// Differs from Warning only in severity and text, so a group mixed from the two shows what
// severity alone does.
CCheck* Error(int group, const char* reference = "", int code = 1)
{
    return new CBrRrCheck(CHECK_ERROR, code, "\tFel", reference, 0, group, -1);
}

// What a case observed, written so that one comparison shows it all.
std::string Counts(const CCheckList& list)
{
    // The -1 would show in the string if CountFindings left one of the values unwritten.
    int errors = -1;
    int warnings = -1;
    const int total = list.CountFindings(errors, warnings);
    return "entries " + std::to_string(list.GetCount()) + " errors " + std::to_string(errors) + " warnings " +
           std::to_string(warnings) + " total " + std::to_string(total) +
           (list.HasNoFindings() ? " none" : " some");
}

TEST_F(FindingsTest, TheListsEdgeCases)
{
    struct Case
    {
        const char* name;
        // Each case gets an empty list and a cleared navigator and returns what it saw as text. A
        // failure then shows the order and all the counts at once.
        std::function<std::string(CCheckList&, CRecordingNavigator&)> run;
        const char* expected;
    };
    const Case cases[] = {
        {"a third finding of a group goes behind the second",
         [](CCheckList& list, CRecordingNavigator&) {
             // Group 5 arrives first, third and fourth. Its members are chained behind the first
             // as a, b, c in entry 0, while x becomes entry 1: two entries but four warnings.
             // Entries count groups, and the totals count members.
             list.AddCheck(Warning(5, "a"));
             list.AddCheck(Warning(7, "x"));
             list.AddCheck(Warning(5, "b"));
             list.AddCheck(Warning(5, "c"));
             std::string order;
             for (const CCheck* c = list.GetAt(0); c; c = c->next)
                 order += c->reference.GetString();
             return order + " " + Counts(list);
         },
         "abc entries 2 errors 0 warnings 4 total 4 some"},
        {"a warning head with an error member counts one of each",
         [](CCheckList& list, CRecordingNavigator&) {
             // Grouping looks at the group number and not at the severity, so the error joins the
             // warning's entry and is still counted as an error.
             list.AddCheck(Warning(3));
             list.AddCheck(Error(3));
             return Counts(list);
         },
         "entries 1 errors 1 warnings 1 total 2 some"},
        {"three headings only",
         [](CCheckList& list, CRecordingNavigator&) {
             // Headings take up entries but are no findings, although they carry the severity of a
             // warning. A list of headings alone therefore reports none.
             for (const char* title : {"Kontoplan", "Bilagor", "Årsredovisningen"})
                 list.AddCheck(new CHeaderCheck(title));
             return Counts(list);
         },
         "entries 3 errors 0 warnings 0 total 0 none"},
        {"a ready-marked head counts only its two members",
         [](CCheckList& list, CRecordingNavigator&) {
             CCheck* head = Warning(8);
             // The mark belongs to this one finding, not to its group: the head drops out of the
             // count and the two behind it stay in.
             head->readyMarked = true;
             list.AddCheck(head);
             list.AddCheck(Warning(8));
             list.AddCheck(Error(8));
             return Counts(list);
         },
         "entries 1 errors 1 warnings 1 total 2 some"},
        {"a template finding whose reference begins with a tab",
         [](CCheckList&, CRecordingNavigator& nav) {
             // With a tab in front there is no account number to read from the reference, so the
             // code has to choose the page: 6 leads to 11005 and the four codes below to 11006.
             CBrRrCheck other(CHECK_ERROR, 6, "\tFel", "\tKonto 1930 finns mer än en gång", 0, 10, -1);
             other.GoTo();
             for (int code : {28, 37, 55, 56}) {
                 CBrRrCheck income(CHECK_WARNING, code, "\tFel", "\tText", 0, -1, -1);
                 income.GoTo();
             }
             std::string calls;
             for (const std::string& call : nav.calls)
                 calls += call + ";";
             return calls;
         },
         "page 11005 skip;page 11006 skip;page 11006 skip;page 11006 skip;page 11006 skip;"},
        {"a template finding of the five-digit account 30111",
         [](CCheckList&, CRecordingNavigator& nav) {
             std::string calls;
             for (int kind : {0, 1, 2, 3}) {
                 // Cleared for each form, so that the first recorded call belongs to this round.
                 // Account 30111 has five digits and begins with 3, which leads to the income
                 // statement: page 11007 for form 1, 11006 for forms 0 and 2, and no page at all
                 // for form 3.
                 nav.calls.clear();
                 GetBokfData().m_IncomeStatementForm.SetValue(kind);
                 CBrRrCheck finding(CHECK_ERROR, 8, "\tFel", "30111 Försäljning", 0, 4, -1);
                 finding.GoTo();
                 calls += std::to_string(kind) + ":" + (nav.calls.empty() ? "-" : nav.calls[0]) + ";";
             }
             return calls;
         },
         "0:page 11006;1:page 11007;2:page 11006;3:-;"},
        {"a translation finding without a search text",
         [](CCheckList&, CRecordingNavigator& nav) {
             CARTranslationCheck finding(53, "\tTexten saknar översättning.", "'Förvaltningsberättelse'.", 61170, 34,
                                         "");
             // Without a text to search for not even the report page is opened. With one, the same
             // kind gives two calls, as the table of GoTo targets shows.
             finding.GoTo();
             return std::to_string(nav.calls.size());
         },
         "0"},
    };
    // The income statement form is set back for each case because the five-digit case leaves it at
    // 3, which would change where the next one goes.
    for (const Case& c : cases) {
        CCheckList list;
        navigator.calls.clear();
        GetBokfData().m_IncomeStatementForm.SetValue(0);
        EXPECT_EQ(c.run(list, navigator), c.expected) << c.name;
        // Checked after every case, including those that never open a page. A flag left set would
        // also apply to the next, unrelated page change.
        EXPECT_FALSE(GetStatementContext().m_SkipTemplateLeaveCheck) << c.name << ": the flag is cleared again";
    }
}

TEST_F(FindingsTest, FiftyThousandFindingsOfOneGroupStayInOrderBehindTheFirst)
{
    // Large enough for the cost of an addition to matter: walking the chain from its head for
    // every new member would take about 50000 × 50000 / 2, or 1.25 billion steps.
    constexpr int kCount = 50000;
    CCheckList list;
    list.AddCheck(new CHeaderCheck("Kontoplan"));
    for (int i = 0; i < kCount; ++i) {
        // The reference is the running number, so the order can be read back from the chain
        // afterwards.
        list.AddCheck(new CKopplingsCheck(CHECK_ERROR, 7, "\tKonton", std::to_string(i).c_str(), 0, 3));
        // Ungrouped findings and another group in between keep their own places.
        if (i == 10)
            list.AddCheck(Warning(-1, "ungrouped"));
        if (i == 20)
            list.AddCheck(Warning(4, "other group"));
    }
    // Four entries: the heading, the whole of group 3, the ungrouped warning and group 4. The
    // latter two were added in the middle of group 3 and must neither split it nor end up inside
    // it.
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(list.GetAt(0)->IsHeading());
    EXPECT_EQ(list.GetAt(2)->reference, "ungrouped");
    EXPECT_EQ(list.GetAt(3)->reference, "other group");
    int expected = 0;
    // ASSERT stops at the first member out of place, where EXPECT could report thousands of them.
    // The counter moves with the chain and afterwards gives its length.
    for (const CCheck* c = list.GetAt(1); c; c = c->next, ++expected)
        ASSERT_EQ(c->reference, std::to_string(expected).c_str());
    EXPECT_EQ(expected, kCount);
    int errors = 0;
    int warnings = 0;
    // The total is the 50000 errors and the two warnings; the heading adds nothing.
    EXPECT_EQ(list.CountFindings(errors, warnings), kCount + 2);
    EXPECT_EQ(errors, kCount);
    EXPECT_EQ(warnings, 2);
    // Emptying frees the whole group (the sanitizers see any leak or deep recursion) and the
    // group starts again as a new entry.
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
    // Uses group 3 once more, since that is the group just freed. Anything the list still
    // remembered about the old chain's end would point at deleted memory.
    list.AddCheck(new CKopplingsCheck(CHECK_ERROR, 7, "\tKonton", "again", 0, 3));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->next, nullptr);
}

TEST_F(FindingsTest, AppendToGroupLinksBehindTheLastMemberAndTheListFollows)
{
    CCheckList list;
    // The list owns the finding once it is added, but it is the same object, so the pointer may
    // still be used until the list is emptied.
    CCheck* head = Warning(2, "a");
    list.AddCheck(head);
    // This goes past the list, which is not told of the new member. The next AddCheck must still
    // find "b" as the end of the chain; hanging "c" directly behind "a" would lose "b".
    head->AppendToGroup(Warning(2, "b"));
    list.AddCheck(Warning(2, "c"));
    EXPECT_EQ(References(list), std::vector<std::string>({"a|b|c"}));
}

TEST_F(FindingsTest, TheKindsFixTheirValues)
{
    // A heading has the severity of a warning, so severity alone cannot tell the two apart. The
    // code -1 and the empty reference go with it.
    CHeaderCheck heading("Kontoplan");
    EXPECT_EQ(heading.text, "Kontoplan");
    EXPECT_EQ(heading.severity, CHECK_WARNING);
    EXPECT_EQ(heading.code, -1);
    EXPECT_EQ(heading.group, -1);
    EXPECT_EQ(heading.target, -1);
    EXPECT_TRUE(heading.reference.IsEmpty());

    struct Fixed
    {
        std::unique_ptr<CCheck> finding;
        int severity;
        int code;
        int group;
    };
    // The last three values are the severity, code and group each kind should have. Four kinds
    // take no group from the caller and have their own, -2 to -5, all different from the -1 of an
    // ungrouped finding. The others keep the number passed in, such as 6 or 33.
    Fixed fixed[] = {
        {std::make_unique<CARTaxeringCheck>("\tt", "r", 1, 6, "s"), CHECK_WARNING, 50, 6},
        {std::make_unique<CXBRLUnderskrifterCheck>("\tt", "r", 1), CHECK_ERROR, 48, -3},
        {std::make_unique<CGenerellaAtgarderCheck>("\tt", "r", 1), CHECK_WARNING, 40, -2},
        {std::make_unique<CDeltagarinformationCheck>("\tt", "r", 1), CHECK_ERROR, 46, -4},
        {std::make_unique<CAtgarderArsredovisningCheck>("\tt", "r", 1), CHECK_WARNING, 41, -5},
        {std::make_unique<CAtgarderBilagorCheck>("\tt", "r", 1, 10, 0, 7), CHECK_WARNING, 42, 7},
        {std::make_unique<CFuncRRCheck>("\tt", "r", 1, 33, 12), CHECK_WARNING, 55, 33},
        {std::make_unique<CRrFunkCheck>("\tt", "r", 1, 9), CHECK_ERROR, 33, 9},
        {std::make_unique<CBrBalansCheck>(25, "\tt", "r", 1, -1), CHECK_ERROR, 25, -1},
    };
    for (const Fixed& f : fixed) {
        EXPECT_EQ(f.finding->severity, f.severity) << f.code;
        EXPECT_EQ(f.finding->code, f.code);
        EXPECT_EQ(f.finding->group, f.group) << f.code;
        // A new finding is unmarked and stands alone; marks and chaining come only later.
        EXPECT_FALSE(f.finding->readyMarked);
        EXPECT_TRUE(f.finding->readyComment.IsEmpty());
        EXPECT_EQ(f.finding->next, nullptr);
    }
    // Index 6 is the CFuncRRCheck row above, so adding or moving rows before it means changing
    // this number.
    EXPECT_EQ(fixed[6].finding->target, 12) << "a function-statement finding keeps its row";
}

TEST_F(FindingsTest, EachKindsGoToReachesItsPlace)
{
    // The form decides the page for income accounts: with 0 the reference "3010 Försäljning" leads
    // to 11006.
    GetBokfData().m_IncomeStatementForm.SetValue(0);
    struct Case
    {
        // A function and not a finished object, because the kinds have different constructors. The
        // loop takes ownership of what it returns.
        std::function<CCheck*()> make;
        std::vector<std::string> expected;
    };
    // A schedule finding opens its schedule at the field, but the rows with code 44 post command
    // 33110 instead. The mapping kind takes the number at the start of the reference, so "3010
    // Försäljning kopplat mot baskonto 1510" gives 3010 and not 1510, and a reference without one
    // gives 0. For template findings 1930 leads to the balance sheet's page and 3010 to the income
    // statement's. With kNoTransaction the page is opened but no transaction is selected.
    const Case cases[] = {
        {[] { return new CHeaderCheck("Kontoplan"); }, {}},
        {[] { return new CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 10, 1, -3, 8); }, {"schedule 10 1 -3"}},
        {[] { return new CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 12, 0, 4020, 8); }, {"schedule 12 0 4020"}},
        {[] { return new CBilageCheck(CHECK_WARNING, 44, "\tt", "r", 0, 59, 0, 5, 8); }, {"post 33110"}},
        {[] { return new CBilageCheck(CHECK_WARNING, 44, "\tt", "r", 0, 70, 2, 0, 8); }, {"post 33110"}},
        {[] { return new CDlgCheckArdeno(CHECK_WARNING, 3, "\tt", "r", 0, 33046, -1); }, {"post 33046"}},
        {[] { return new CMDICheck(CHECK_WARNING, 3, "\tt", "r", 0, 33117, -1); }, {"post 33117"}},
        {[] { return new CARTaxeringCheck("\tt", "r", 0, -1, "Taxering"); }, {"page 13002", "report Taxering"}},
        {[] { return new CARTranslationCheck(53, "\tt", "r", 0, 34, "Not 3 Skatt"); },
         {"page 13002", "report Not 3 Skatt"}},
        {[] { return new CNotCheck(4, "\tt", "r", 0, 9, "Not 2"); }, {"page 13002", "report Not 2"}},
        {[] { return new CXBRLUnderskrifterCheck("\tt", "r", 0); },
         {"page 13002", "report Undertecknande av årsredovisning"}},
        {[] { return new CGenerellaAtgarderCheck("\tt", "r", 0); }, {"page 12004"}},
        {[] { return new CDeltagarinformationCheck("\tt", "r", 0); }, {"page 11003"}},
        {[] { return new CAtgarderArsredovisningCheck("\tt", "r", 0); }, {"page 13003"}},
        {[] { return new CAtgarderBilagorCheck("\tt", "r", 0, 10, 0, -1); }, {"send 33110"}},
        {[] { return new CKopplingsCheck(CHECK_ERROR, 9, "\tt", "3010 Försäljning kopplat mot baskonto 1510", 0, 12); },
         {"page 11004", "mapping 3010"}},
        {[] { return new CKopplingsCheck(CHECK_ERROR, 9, "\tt", "\tingen siffra", 0, 12); },
         {"page 11004", "mapping 0"}},
        {[] { return new CBrRrCheck(CHECK_ERROR, 8, "\tt", "1930 Bank", 0, 4, -1); }, {"page 11005 skip"}},
        {[] { return new CBrRrCheck(CHECK_ERROR, 8, "\tt", "3010 Försäljning", 0, 4, -1); }, {"page 11006"}},
        {[] { return new CFuncRRCheck("\tt", "", 0, 33, -1); }, {"page 11007"}},
        {[] { return new CRrFunkCheck("\tt", "", 0, -1); }, {"page 11007"}},
        {[] { return new CBrBalansCheck(25, "\tt", "", 0, -1); }, {"page 11004"}},
        {[] { return new CTransDlgCheck(CHECK_ERROR, 29, "\tt", "", 0, -1, -1, 17); },
         {"page 12003", "transaction 17"}},
        {[] { return new CTransDlgCheck(CHECK_ERROR, 29, "\tt", "", 0, -1, -1, kNoTransaction); }, {"page 12003"}},
    };
    for (const Case& c : cases) {
        navigator.calls.clear();
        std::unique_ptr<CCheck> finding(c.make());
        finding->GoTo();
        // Comparing whole vectors also checks the order, the page before the place on it, and that
        // no further call was made.
        EXPECT_EQ(navigator.calls, c.expected) << finding->code << " " << finding->reference.GetString();
    }
}

// The schedule host as the default navigator reaches it.
class CRecordingScheduleHost : public CScheduleHost
{
public:
    // Only the two calls that the default navigator is expected to make here are recorded;
    // everything else keeps the base class's behaviour.
    void ShowNavigatorPage(int pageId) override { pages.push_back(pageId); }
    void SendMainWindowCommand(unsigned commandId) override { commands.push_back(commandId); }
    std::vector<int> pages;
    std::vector<unsigned> commands;
};

TEST_F(FindingsTest, TheDefaultNavigatorGoesThroughTheScheduleHost)
{
    // Null takes the recording navigator away, so that GoTo falls back to the default one, which
    // talks to the schedule host.
    SetCheckNavigator(nullptr);
    CRecordingScheduleHost host;
    CScheduleHost* previous = SetScheduleHost(&host);
    // The findings are temporaries: GoTo needs neither a list nor a group around the finding.
    CGenerellaAtgarderCheck(CString("\tt"), CString(), 0).GoTo();
    CAtgarderBilagorCheck("\tt", "", 0, 10, 0, -1).GoTo();
    // A schedule that does not exist: nothing to open, nothing breaks.
    CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 10, 3, -2, 8).GoTo();
    CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 500, 0, 2, 8).GoTo();
    // The host is a local object and has to be uninstalled before it goes out of scope.
    SetScheduleHost(previous);
    // Exactly one page and one command: the two findings with missing schedules have added
    // neither.
    EXPECT_EQ(host.pages, std::vector<int>({12004}));
    EXPECT_EQ(host.commands, std::vector<unsigned>({33110}));
}

} // namespace

namespace {

// A schedule window as the schedule sees it: the fields it was asked to focus. Moving from a
// field by a direction answers 100 times the field plus the direction, so that the kind-2 path
// shows.
class CFocusRecordingDocument : public CScheduleDocument
{
public:
    void AttachSchedule(CBlkData* schedule) override { attached = schedule; }
    bool HasScheduleView() const override { return true; }
    // Field 3 with direction 2 gives 302, a number that no finding in the test carries, so it can
    // only have come through this call.
    int MoveFocus(int fromId, int direction) const override { return fromId * 100 + direction; }
    bool FocusField(int fieldId, bool) override
    {
        focused.push_back(fieldId);
        return true;
    }
    // The schedule is told to forget the document before the document forgets the schedule. In the
    // other order there would be no pointer left to tell it with.
    void CloseDocument() override
    {
        if (attached)
            attached->SetDocument(nullptr);
        attached = nullptr;
    }
    // Not owned; the schedule belongs to the collection and may be deleted while the document is
    // still there.
    CBlkData* attached = nullptr;
    std::vector<int> focused;
};

class CWindowScheduleHost : public CScheduleHost
{
public:
    // Hands out the same member document every time and keeps ownership of it, so the counter is
    // what tells a second opening from a reuse.
    CScheduleDocument* CreateScheduleDocument(CBlkData*, bool) override
    {
        ++opened;
        return &document;
    }
    CFocusRecordingDocument document;
    int opened = 0;
};

TEST_F(FindingsTest, TheDefaultNavigatorOpensTheScheduleAtItsField)
{
    SetCheckNavigator(nullptr);
    CWindowScheduleHost host;
    CScheduleHost* previous = SetScheduleHost(&host);
    CBlkData2* schedule = AddSchedule(10, "Kundfordringar", {});
    const int instance = schedule->GetInstance();
    // A negative field is a kind-2 field: -3 is looked up through MoveFocus(3, 2) and focuses 302.
    // This first call also opens the document.
    CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 10, instance, -3, 8).GoTo();
    EXPECT_EQ(host.opened, 1);
    EXPECT_EQ(host.document.attached, schedule);
    CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 10, instance, 4020, 8).GoTo();
    // Field 0 names no field. The schedule is brought forward without moving the focus, so the
    // list of focused fields stays at two.
    CBilageCheck(CHECK_ERROR, 21, "\tt", "r", 0, 10, instance, 0, 8).GoTo();
    EXPECT_EQ(host.opened, 1) << "an open schedule is brought forward, not opened again";
    EXPECT_EQ(host.document.focused, std::vector<int>({302, 4020})) << "kind-2 field 3, then the field with id 4020";
    // The schedule goes before the document it is shown in.
    GetScheduleTree().DeleteAll();
    // Tree and collection are emptied while the host and its document are still alive and
    // installed, because the schedule still refers to that document as it goes. Only then is the
    // host replaced.
    GetScheduleCollection().RemoveAll();
    SetScheduleHost(previous);
}

} // namespace
