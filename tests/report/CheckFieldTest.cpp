// Taking the done-mark back from the annual-report documents that show a changed field.

#include "ReportTestSupport.h"

#include "report/RepVisitorCheckField.h"
#include "report/ReportCtrl.h"

#include <string>
#include <vector>

namespace {

// The fixture makes its own ctrl the current report control, because RefreshReportField takes only
// field names and has to find the document through that global.
class CheckFieldTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        SetReportCtrl(&ctrl);
    }
    void TearDown() override
    {
        // The global is cleared while ctrl still lives; as a member, ctrl is destroyed only after
        // TearDown, and the pointer must not outlast it.
        SetReportCtrl(nullptr);
        ReportTest::TearDown();
    }
    // Puts the two head records in front of the body, builds the document and hands it to ctrl.
    // Any message box raised while reading counts as a failure, so a typing error in a test
    // document shows up here and not as a puzzling status later.
    CReportDoc& Data(const std::string& body)
    {
        ctrl.SetDataDocument(Build(Crlf("\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\n" + body)));
        EXPECT_TRUE(ctrl.GetDataDocument());
        for (const CString& box : BoxTexts())
            ADD_FAILURE() << box.GetString();
        // Starting from a cleared flag, IsDataFileModified afterwards tells only what the refresh
        // itself did.
        ctrl.GetDataDocument()->ClearFileModified();
        return *ctrl.GetDataDocument();
    }
    // Every heading as "name=status", depth first, sub-headings in brackets.
    static std::string Statuses(const CReportRub& heading)
    {
        // A done heading Tabell that was changed, with one untouched sub-heading, gives
        // "Tabell=2[Under tabell=1]".
        std::string out = std::string(heading.GetName().GetString()) + "=" + std::to_string(heading.m_status);
        if (heading.GetSubHeadingCount()) {
            out += "[";
            for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
                out += (i ? " " : "") + Statuses(*heading.GetSubHeading(i));
            out += "]";
        }
        return out;
    }
    std::string Statuses() const
    {
        std::string out;
        const CReportDoc& doc = *ctrl.GetDataDocument();
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            out += (i ? " " : "") + Statuses(*doc.GetHeading(i));
        return out;
    }

    CReportCtrl ctrl;
};

// Two text columns without headings; the caller appends the \RAD records.
const char* const kTable = "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TEXT \"\"\n";

// A heading with one text, done or not.
std::string TextHeading(int level, const char* name, bool done, const char* text)
{
    // Without the \STATUS record the heading reads back as status 0. \ALT* gives it a chosen
    // alternative, so the walk has a text to search without picking a default first.
    return "\\RUB" + std::to_string(level) + " \"" + name + "\"" + (done ? " \\STATUS \"1\"" : "") +
           " \\ALT* \"a\" \\BRÖDTEXT " + text + " \\TEXTSLUT\n";
}

TEST_F(CheckFieldTest, DoneDocumentsShowingTheFieldBecomeChanged)
{
    // Tabell has the field in a table cell and Text has it in its second text. Under tabell uses
    // the field too but stays at 1, since one walk does not go below a heading it has just
    // changed. Ej klar is not done and keeps 0, yet its sub-headings are examined. What follows //
    // in a text is not counted, so Kommentar keeps 1.
    Data(std::string("\\RUB1 \"Tabell\" \\STATUS \"1\" \\ALT* \"a\"\n") + kTable +
         "\\RAD \"Namn\" \"#Företagsnamn#\"\n"
         "\\RUB2 \"Under tabell\" \\STATUS \"1\" \\ALT* \"a\" \\BRÖDTEXT #Företagsnamn# \\TEXTSLUT\n" +
         TextHeading(1, "Text", true, "Inledning") + //
         "\\BRÖDTEXT Styrelsen för #Företagsnamn# avger \\TEXTSLUT\n" +
         TextHeading(1, "Orgnr", true, "Org.nr #Orgnr#") + //
         TextHeading(1, "Ej klar", false, "#Företagsnamn#") +
         TextHeading(2, "Klar under", true, "Bolaget #Företagsnamn#") +
         TextHeading(2, "Klar utan fält", true, "Inget") +
         // The English part is shown too.
         TextHeading(1, "Engelska", true, "Namn^^Name #Företagsnamn#") +
         TextHeading(1, "Kommentar", true, "Namn // #Företagsnamn#"));
    RefreshReportField("Företagsnamn");
    EXPECT_EQ(Statuses(), "Tabell=2[Under tabell=1] Text=2 Orgnr=1 Ej klar=0[Klar under=2 Klar utan fält=1] "
                          "Engelska=2 Kommentar=1");
    // The change is to be saved.
    EXPECT_TRUE(ctrl.IsDataFileModified());
}

TEST_F(CheckFieldTest, NothingUsingTheFieldLeavesTheDocumentUnmodified)
{
    // One heading is done but uses another field, the other uses the field but is not done. Both
    // conditions are needed for a change, and without a change the file must not be marked for
    // saving.
    Data(TextHeading(1, "Orgnr", true, "#Orgnr#") + TextHeading(1, "Namn", false, "#Företagsnamn#"));
    RefreshReportField("Företagsnamn");
    EXPECT_EQ(Statuses(), "Orgnr=1 Namn=0");
    EXPECT_FALSE(ctrl.IsDataFileModified());
}

TEST_F(CheckFieldTest, YearColumnHeadingsCountAsUses)
{
    // The row cells hold plain numbers, so only the column headings can give a match. The last one
    // holds the second name exactly as listed.
    Data(std::string("\\RUB1 \"Not\" \\STATUS \"1\" \\ALT* \"a\"\n") +
         "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\BELOPP \"#Räkår#\" \\KOLUMN \\BELOPP \"#FgRäkår#\"\n"
         "\\RAD \"x\" \"1\" \"2\"\n");
    RefreshReportField(std::vector<CString>{"Räkenskapsår", "FgRäkår"});
    EXPECT_EQ(Statuses(), "Not=2");
}

TEST_F(CheckFieldTest, HeadingWithoutChoiceGetsItsDefaultAlternativeFirst)
{
    CReportDoc& doc = Data("\\RUB1 \"Utan val\" \\STATUS \"1\"\n"
                           "\\RUB1 \"Inget alternativ\" \\STATUS \"1\"\n" +
                           TextHeading(2, "Under", true, "#Företagsnamn#") +
                           "\\RUB1 \"\" \\STATUS \"1\" \\ALT* \"a\" \\BRÖDTEXT #Företagsnamn# \\TEXTSLUT\n" +
                           TextHeading(2, "Under namnlös", true, "#Företagsnamn#"));
    // Makes the name empty whatever the reader did with the empty quotes.
    doc.GetHeading(2)->SetName("");
    CReportRub& heading = *doc.GetHeading(0);
    // Only the first of the two alternatives holds the field, so status 2 also shows which one was
    // picked as default.
    for (const char* text : {"Styrelsen för #Företagsnamn#", "Annat"}) {
        auto alternative = std::make_unique<CReportAlt>("alt");
        auto item = std::make_unique<CRepText>();
        item->SetText(text);
        alternative->AddItem(std::move(item));
        heading.AddAlternative(std::move(alternative));
    }
    // Adding alternatives chooses none; without this precondition the refresh would have nothing
    // to pick.
    ASSERT_FALSE(heading.HasChosenAlternative());
    RefreshReportField("Företagsnamn");
    ASSERT_TRUE(heading.HasChosenAlternative());
    ASSERT_EQ(heading.GetChosenAlternativeIfAny()->GetItemCount(), 1);
    EXPECT_EQ(static_cast<CRepText*>(heading.GetChosenAlternativeIfAny()->GetItem(0))->m_swedishText,
              CString("Styrelsen för #Företagsnamn#"));
    // With nothing to choose, and without a name, the sub-headings are still looked at.
    EXPECT_EQ(Statuses(), "Utan val=2 Inget alternativ=1[Under=2] =1[Under namnlös=2]");
}

TEST_F(CheckFieldTest, WithoutDataDocumentNothingHappens)
{
    // The first call has a control without a document, the second no control at all; both must
    // return quietly.
    RefreshReportField("Företagsnamn");
    SetReportCtrl(nullptr);
    RefreshReportField("Företagsnamn");
    EXPECT_EQ(ctrl.GetDataDocument(), nullptr);
}

// Which of the names a text refers to first, by the names' order.
TEST(CheckFieldKeys, FirstFieldUsedInText)
{
    const std::vector<CString> names = {"Företagsnamn", "Orgnr"};
    struct Case
    {
        // The result is the lowest index in names, not the first place in the text: "Org #Orgnr#
        // för #Företagsnamn#" gives 0. Names match exactly, with case. A doubled # does not open a
        // field, so "###Orgnr#" is a pair followed by a real field. In "a#b#Orgnr#" the marks
        // around b are used up, which leaves Orgnr without an opening mark.
        const char* text;
        int expected;
    } cases[] = {
        {"#Företagsnamn#", 0},
        {"Org #Orgnr# för #Företagsnamn#", 0},
        {"#Orgnr#", 1},
        {"##Företagsnamn##", -1},
        {"###Orgnr#", 1},
        {"#företagsnamn#", -1},
        {"#Företagsnamnet#", -1},
        {"#Företagsnamn", -1},
        {"a#b#Orgnr#", -1},
        {"#Orgnr# // #Företagsnamn#", 1},
        {"// #Orgnr#", -1},
        {"", -1},
    };
    // One flag per name, by index; a zero leaves that name out of the search.
    const std::vector<char> all(names.size(), 1);
    for (const Case& c : cases)
        EXPECT_EQ(FirstFieldUsedInText(c.text, names, all), c.expected) << c.text;
    EXPECT_EQ(FirstFieldUsedInText("#Företagsnamn# #Orgnr#", names, {0, 1}), 1);
    EXPECT_EQ(FirstFieldUsedInText("#Företagsnamn#", names, {0, 1}), -1);
    // The flag list may be shorter than names: Orgnr has index 1, beyond the end, and counts as
    // left out.
    EXPECT_EQ(FirstFieldUsedInText("#Orgnr#", names, {1}), -1);
}

// One walk for a list of names marks what one walk per name, in the list's order, marks.
TEST_F(CheckFieldTest, OneWalkForManyNamesEqualsOneWalkPerName)
{
    struct Case
    {
        std::string body;
        std::vector<CString> names;
        const char* expected;
    };
    // With A then B, the walk for A changes Ö and stops there. The walk for B finds Ö no longer
    // done, goes below it, changes U and stops, so UU keeps 1.
    const std::string nested = TextHeading(1, "Ö", true, "#A# #B#") + TextHeading(2, "U", true, "#B#") +
                               TextHeading(3, "UU", true, "#A#");
    // Has siblings and several top headings, so a name used up in one branch must still work in
    // the others: with C then A, C changes Q and T, and A still changes P and W.
    const std::string wide = TextHeading(1, "P", true, "#A#") + TextHeading(2, "Q", true, "#A# #C#") +
                             TextHeading(2, "R", true, "#B#") + TextHeading(1, "S", true, "inget") +
                             TextHeading(2, "T", true, "#C#") + TextHeading(1, "V", false, "#A#") +
                             TextHeading(2, "W", true, "#A#");
    // The names are used up by list position, not by spelling. In the list A, A the first changes
    // Ö and the second goes on past U, which lacks the field, to UU.
    const Case cases[] = {
        {nested, {"A", "B"}, "Ö=2[U=2[UU=1]]"},
        // The heading is changed by B first, so its sub-headings meet only A.
        {nested, {"B", "A"}, "Ö=2[U=1[UU=2]]"},
        {nested, {"A", "A"}, "Ö=2[U=1[UU=2]]"},
        {nested, {"C"}, "Ö=1[U=1[UU=1]]"},
        {wide, {"A", "B", "C"}, "P=2[Q=2 R=2] S=1[T=2] V=0[W=2]"},
        {wide, {"C", "A"}, "P=2[Q=2 R=1] S=1[T=2] V=0[W=2]"},
        {wide, {}, "P=1[Q=1 R=1] S=1[T=1] V=0[W=1]"},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const CString& name : c.names)
            names += std::string(name.GetString()) + ",";
        // The document is built anew before each of the two runs, since the first run has already
        // taken done-marks away.
        Data(c.body);
        RefreshReportField(c.names);
        const std::string together = Statuses();
        Data(c.body);
        for (const CString& name : c.names)
            RefreshReportField(name);
        // Comparing the two runs checks the equivalence, and the fixed string below catches the
        // case where both are wrong in the same way.
        EXPECT_EQ(together, Statuses()) << names;
        EXPECT_EQ(together, c.expected) << names;
    }
}

} // namespace
