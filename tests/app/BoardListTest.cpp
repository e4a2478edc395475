/*
 * Pins down the rules for the people on a board list: the text of their roles, the searches and
 * counts, the check of filing contacts, and the lines for those who sign a report. A person has a
 * single board role and, apart from it, a flag for each function, and the two kinds of code are
 * not interchangeable in the queries. Signature lines are texts with tab-separated fields. They
 * are tested first as plain list functions and then through CBoardSignatureSource, up to the
 * global source that follows the running application.
 */
#include "app/BoardList.h"

#include "program/ArdenoApp.h"
#include "values/OrgNo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills in names and board role only; flags, e-mail and personal number keep their defaults until
// a test sets them.
CStyrelseKontakt Person(const char* first, const char* last, int role = BOARDROLE_NONE)
{
    CStyrelseKontakt p;
    p.firstName = first;
    p.lastName = last;
    p.role = role;
    return p;
}

// Turns the lines into standard strings, so that whole lists can be compared at once and are
// readable when a test fails.
std::vector<std::string> Texts(const std::vector<CString>& lines)
{
    std::vector<std::string> out;
    for (const CString& l : lines)
        out.emplace_back(l.GetString());
    return out;
}

TEST(BoardRoleText, ShowsFunctionsInFixedOrderThenTheBoardRole)
{
    struct Case
    {
        const char* name;
        std::vector<int> functions;
        int role;
        const char* full;
        const char* boardOnly;
    };
    // The functions are listed out of order on purpose, since the text must follow its own order:
    // signatory before managing director still gives "VD, Firmatecknare". "<Inget val>" appears
    // only in the full text and only when there is nothing else to show; the board-only text is
    // then empty. Role 9 has no name here and counts as nothing set.
    const Case cases[] = {
        {"director, signatory and chairman", {FUNCTION_SIGNATORY, FUNCTION_MANAGING_DIRECTOR}, BOARDROLE_CHAIRMAN,
         "VD, Firmatecknare, Styrelseordförande", "Styrelseordförande"},
        {"nothing set", {}, BOARDROLE_NONE, "<Inget val>", ""},
        {"a board role outside the table", {}, 9, "<Inget val>", ""},
        {"a function only", {FUNCTION_FINANCIAL_OFFICER}, BOARDROLE_NONE, "Ekonomiansvarig", ""},
        {"everything",
         {FUNCTION_SIGNS_ELECTRONICALLY, FUNCTION_FILING_COORDINATOR, FUNCTION_SIGNING_AUDITOR, FUNCTION_SIGNATORY,
          FUNCTION_FINANCIAL_OFFICER, FUNCTION_DEPUTY_MANAGING_DIRECTOR, FUNCTION_MANAGING_DIRECTOR},
         BOARDROLE_AUTHORISED_AUDITOR,
         "VD, Vice VD, Ekonomiansvarig, Firmatecknare, Påskrivande revisor, Samordnare elektronisk inlämning, "
         "Granskar/signerar ÅR, Auktoriserad revisor",
         "Auktoriserad revisor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStyrelseKontakt p = Person("Anna", "Berg", c.role);
        for (int code : c.functions)
            SetFunction(p, code, true);
        EXPECT_STREQ(c.full, GetRoleText(p, false).GetString());
        EXPECT_STREQ(c.boardOnly, GetRoleText(p, true).GetString());
        // Only functions count here; the board role, whether chairman or 9, makes no difference.
        EXPECT_EQ(!c.functions.empty(), HasAnyFunction(p));
    }
}

TEST(BoardRoleText, EveryFunctionCodeHasItsOwnFlag)
{
    for (int code = FUNCTION_FIRST; code <= FUNCTION_LAST; ++code) {
        SCOPED_TRACE(code);
        CStyrelseKontakt p;
        SetFunction(p, code, true);
        // The loop covers 0 to 16 and not just the function codes, so it catches two codes that
        // share a flag as well as an outside code that answers as a function.
        for (int other = 0; other <= 16; ++other)
            EXPECT_EQ(other == code, HasFunction(p, other)) << other;
        // With one function and no board role, the joined text is just that function's name.
        EXPECT_STREQ(GetRoleName(code).GetString(), GetRoleText(p).GetString());
        SetFunction(p, code, false);
        EXPECT_FALSE(HasAnyFunction(p));
    }
    CStyrelseKontakt p;
    // A board role code given to SetFunction is ignored: no flag is set, and the role is not
    // changed either.
    SetFunction(p, BOARDROLE_CHAIRMAN, true);
    EXPECT_FALSE(HasAnyFunction(p));
    EXPECT_EQ(0, p.role);
}

TEST(BoardRoleText, NamesAndFullName)
{
    // Role "none" has a name of its own here, which differs from the "<Inget val>" that
    // GetRoleText shows for a person without any role.
    EXPECT_STREQ("<Ingen roll vald>", GetRoleName(BOARDROLE_NONE).GetString());
    EXPECT_STREQ("Redovisningskonsult", GetRoleName(BOARDROLE_ACCOUNTING_CONSULTANT).GetString());
    EXPECT_STREQ("Granskar/signerar ÅR", GetRoleName(FUNCTION_SIGNS_ELECTRONICALLY).GetString());
    // Codes outside the table, on either side, give an empty name.
    EXPECT_TRUE(GetRoleName(-1).IsEmpty());
    EXPECT_TRUE(GetRoleName(16).IsEmpty());
    EXPECT_STREQ("Anna Berg", GetFullName(Person("Anna", "Berg")).GetString());
}

class BoardQueries : public ::testing::Test
{
protected:
    // Two managing directors and two chairmen are needed to tell the first match from a later one
    // and to give counts above 1.
    void SetUp() override
    {
        m_list.push_back(Person("Anna", "Berg", BOARDROLE_MEMBER));
        m_list.back().managingDirector = true;
        m_list.push_back(Person("Carl", "Dahl", BOARDROLE_CHAIRMAN));
        m_list.push_back(Person("Eva", "Ek", BOARDROLE_MEMBER));
        m_list.back().managingDirector = true;
        m_list.back().signatory = true;
        m_list.push_back(Person("Filip", "Gran", BOARDROLE_CHAIRMAN));
    }

    // Nobody found becomes "-", so a null result can stand in the tables beside the names.
    const char* First(const CStyrelseKontakt* p) const { return p ? p->firstName.GetString() : "-"; }

    CBoardList m_list;
};

TEST_F(BoardQueries, FindsAndCountsInListOrder)
{
    EXPECT_STREQ("Anna", First(FindContactWithRole(m_list, FUNCTION_MANAGING_DIRECTOR)));
    EXPECT_STREQ("Eva", First(FindContactWithRole(m_list, FUNCTION_SIGNATORY)));
    EXPECT_STREQ("-", First(FindContactWithRole(m_list, FUNCTION_SIGNING_AUDITOR)));
    // A board role code is no function, though people hold that role.
    EXPECT_STREQ("-", First(FindContactWithRole(m_list, BOARDROLE_MEMBER)));
    // Filip is a chairman too, but Carl comes earlier in the list.
    EXPECT_STREQ("Carl", First(FindChairman(m_list)));

    struct Case
    {
        int code;
        int n;
        const char* function;  // n counted from 0
        const char* role;      // n counted from 1
    };
    // The same n means different people in the two searches: 1 is Eva, the second managing
    // director, but Anna, the first board member. An n below the start or past the last match
    // finds nobody, and so does a code of the other kind.
    const Case cases[] = {
        {FUNCTION_MANAGING_DIRECTOR, 0, "Anna", "-"}, {FUNCTION_MANAGING_DIRECTOR, 1, "Eva", "-"},
        {FUNCTION_MANAGING_DIRECTOR, 2, "-", "-"},    {FUNCTION_MANAGING_DIRECTOR, -1, "-", "-"},
        {BOARDROLE_MEMBER, 0, "-", "-"},              {BOARDROLE_MEMBER, 1, "-", "Anna"},
        {BOARDROLE_MEMBER, 2, "-", "Eva"},            {BOARDROLE_MEMBER, 3, "-", "-"},
        {BOARDROLE_CHAIRMAN, 2, "-", "Filip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.n));
        EXPECT_STREQ(c.function, First(FindNthWithFunction(m_list, c.code, c.n)));
        EXPECT_STREQ(c.role, First(FindNthWithBoardRole(m_list, c.code, c.n)));
    }
    EXPECT_EQ(2, CountWithFunction(m_list, FUNCTION_MANAGING_DIRECTOR));
    EXPECT_EQ(0, CountWithFunction(m_list, BOARDROLE_MEMBER));
    EXPECT_EQ(2, CountWithBoardRole(m_list, BOARDROLE_CHAIRMAN));
    EXPECT_EQ(0, CountWithBoardRole(m_list, BOARDROLE_DEPUTY_MEMBER));
}

TEST_F(BoardQueries, AddRemoveAndCopy)
{
    AddContact(m_list, Person("Gun", "Holm"));
    ASSERT_EQ(5u, m_list.size());
    EXPECT_STREQ("Gun", m_list.back().firstName.GetString());
    EXPECT_FALSE(RemoveContactAt(m_list, -1));
    // With five people the last index is 4, so 5 is the first one to be refused; a refused removal
    // leaves the list as it was.
    EXPECT_FALSE(RemoveContactAt(m_list, 5));
    EXPECT_EQ(5u, m_list.size());
    // Index 1 is Carl. The others close the gap, which puts Eva at index 1 and makes Filip the
    // first chairman.
    EXPECT_TRUE(RemoveContactAt(m_list, 1));
    ASSERT_EQ(4u, m_list.size());
    EXPECT_STREQ("Eva", m_list[1].firstName.GetString());
    EXPECT_STREQ("Filip", First(FindChairman(m_list)));

    CBoardList other{Person("Ivar", "Jonsson", BOARDROLE_APPROVED_AUDITOR)};
    other[0].auditorSigns = true;
    other[0].personalNumber = "811218-9876";
    // Copying replaces the old content: four people become one, with flags and personal number
    // carried over.
    CopyBoardList(m_list, other);
    ASSERT_EQ(1u, m_list.size());
    EXPECT_STREQ("Ivar", m_list[0].firstName.GetString());
    EXPECT_TRUE(m_list[0].auditorSigns);
    EXPECT_STREQ("811218-9876", m_list[0].personalNumber.GetString());
    // The copy is the list's own: changing it leaves the source alone.
    m_list[0].firstName = "Jan";
    EXPECT_STREQ("Ivar", other[0].firstName.GetString());
    // Copying a list onto itself must keep its content; emptying the target first would empty the
    // source as well.
    CopyBoardList(m_list, m_list);
    EXPECT_EQ(1u, m_list.size());
}

TEST(BoardPersonalNumber, FindsOnlyByAValidTwelveDigitNumber)
{
    // The last digit of a personal number is a check digit. For 811218-987 the digits are weighted
    // 2, 1, 2, 1 and so on, with the digits of each product added: 7+1+2+2+2+8+9+8+5 = 44, so 6 is
    // needed to reach 50. That is why 811218-9875 is turned down.
    CBoardList list{Person("Anna", "Berg"), Person("Bo", "Ek"), Person("Carl", "Dahl"), Person("Dan", "Ås")};
    list[0].personalNumber = "abc";           // not a number at all
    list[1].personalNumber = "556036-0793";   // an organisation number
    list[2].personalNumber = "811218-9876";
    list[3].personalNumber = "811218-9876";   // the same number once more: the first one wins
    struct Case
    {
        const char* asked;
        const char* found;
    };
    // Ten digits, or twelve with the century, with or without a hyphen, all lead to Carl. Anna's
    // unreadable number comes first in the list and is passed over without ending the search. Bo's
    // number is not found even when asked for exactly as it is stored.
    const Case cases[] = {
        {"811218-9876", "Carl"},  {"19811218-9876", "Carl"}, {"198112189876", "Carl"},
        {"5560360793", "-"},      {"556036-0793", "-"},      {"811218-9875", "-"},
        {"", "-"},                {"abc", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const CStyrelseKontakt* p = FindByPersonalNumber(list, CString(c.asked));
        EXPECT_STREQ(c.found, p ? p->firstName.GetString() : "-");
    }
    // A ten-digit organisation number is valid, but never a person's number.
    CPOrgNo orgNo;
    ASSERT_TRUE(orgNo.ParseText("5560360793", false));
    ASSERT_EQ(ORGNO_STATE_VALID, orgNo.GetState());
    EXPECT_EQ(nullptr, FindByPersonalNumber(list, orgNo));
    // This is the number that finds Carl above, so the null result must come from the error state
    // and not from the digits.
    CPOrgNo rejected;
    rejected.ParseText("811218-9876", false);
    rejected.SetError();
    EXPECT_EQ(nullptr, FindByPersonalNumber(list, rejected));
}

TEST(BoardFilingContacts, CompleteOnlyWhenEveryFilingPersonHasNamesMailAndNumber)
{
    // Builds a person who lacks nothing, so that each case below can spoil a single detail and be
    // sure of what caused the result.
    auto complete = [](int function) {
        CStyrelseKontakt p = Person("Anna", "Berg", BOARDROLE_MEMBER);
        p.email = "anna@example.se";
        p.personalNumber = "811218-9876";
        SetFunction(p, function, true);
        return p;
    };
    struct Case
    {
        const char* name;
        int function;
        void (*spoil)(CStyrelseKontakt&);
        bool expected;
    };
    // The last case replaces the whole person and still passes: a managing director has no part in
    // the filing, so the missing names, mail and number are not asked for.
    const Case cases[] = {
        {"coordinator complete", FUNCTION_FILING_COORDINATOR, [](CStyrelseKontakt&) {}, true},
        {"coordinator without e-mail", FUNCTION_FILING_COORDINATOR, [](CStyrelseKontakt& p) { p.email = ""; }, false},
        {"signing auditor without last name", FUNCTION_SIGNING_AUDITOR, [](CStyrelseKontakt& p) { p.lastName = ""; }, false},
        {"electronic signer without first name", FUNCTION_SIGNS_ELECTRONICALLY,
         [](CStyrelseKontakt& p) { p.firstName = ""; }, false},
        {"electronic signer with a wrong check digit", FUNCTION_SIGNS_ELECTRONICALLY,
         [](CStyrelseKontakt& p) { p.personalNumber = "811218-9875"; }, false},
        {"managing director without anything", FUNCTION_MANAGING_DIRECTOR,
         [](CStyrelseKontakt& p) { p = CStyrelseKontakt(); p.managingDirector = true; }, true},
    };
    // With nobody who files there is nothing missing, so an empty list counts as complete.
    EXPECT_TRUE(AreFilingContactsComplete(CBoardList()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first person is a complete coordinator in every case. A false result therefore comes
        // from the second person and shows that one complete person does not make up for another.
        CBoardList list{complete(FUNCTION_FILING_COORDINATOR), complete(c.function)};
        c.spoil(list[1]);
        EXPECT_EQ(c.expected, AreFilingContactsComplete(list));
    }
}

class BoardSignatures : public ::testing::Test
{
protected:
    // Ivar, the auditor who signs, stands after Gun, who does not, so the merge tests can see him
    // move ahead of her.
    void SetUp() override
    {
        m_list.push_back(Person("Anna", "Berg", BOARDROLE_CHAIRMAN));
        m_list.push_back(Person("Gun", "Holm", BOARDROLE_APPROVED_AUDITOR));
        m_list.push_back(Person("Carl", "Dahl", BOARDROLE_MEMBER));
        m_list.push_back(Person("Eva", "Ek", BOARDROLE_DEPUTY_MEMBER));
        m_list.push_back(Person("Ivar", "Jonsson", BOARDROLE_AUTHORISED_AUDITOR));
        m_list.back().auditorSigns = true;
        m_list.push_back(Person("Karin", "Lund", BOARDROLE_DEPUTY_AUDITOR));
        m_list.back().auditorSigns = true;  // a deputy auditor is no auditor who signs
    }

    CBoardList m_list;
};

TEST_F(BoardSignatures, SignerLinesNameTheBoardInListOrder)
{
    std::vector<CString> lines;
    // Here only the chairman and the member of this list give lines. Eva, a deputy member, is left
    // out, although GetSigningLines further down does include her.
    GetSignerLines(m_list, lines);
    EXPECT_EQ((std::vector<std::string>{"Anna\tBerg\tStyrelseordförande", "Carl\tDahl\tStyrelseledamot"}),
              Texts(lines));

    // Lines are appended; an employee representative signs, functions never show.
    m_list.push_back(Person("Olle", "Py", BOARDROLE_EMPLOYEE_REPRESENTATIVE));
    m_list.back().managingDirector = true;
    // A line already in the array must survive, which shows that the function does not clear its
    // output first.
    lines = {"x"};
    GetSignerLines(m_list, lines);
    EXPECT_EQ((std::vector<std::string>{"x", "Anna\tBerg\tStyrelseordförande", "Carl\tDahl\tStyrelseledamot",
                                        "Olle\tPy\tArbetstagarrepresentant"}),
              Texts(lines));
}

// Everyone who signs the annual report, with every role joined in Swedish and in English: the
// managing director's first, ", " between roles and " och " (" and ") before the last.
TEST_F(BoardSignatures, SigningLinesNameEveryRoleOfEachSigner)
{
    struct Case
    {
        const char* name;
        int role;
        bool managingDirector;
        const char* line;  // empty: the person does not sign
    };
    // When roles are joined, the Swedish board role loses its capital after "och", as in
    // "Verkställande direktör och styrelseordförande", while the English one keeps it after "and".
    // Being managing director is enough to sign without any board role, whereas auditors and
    // consultants get no line.
    const Case cases[] = {
        {"managing director and chairman", BOARDROLE_CHAIRMAN, true,
         "Vera\tNy\tVerkställande direktör och styrelseordförande\tManaging Director and Chairman of the Board"},
        {"managing director and board member", BOARDROLE_MEMBER, true,
         "Vera\tNy\tVerkställande direktör och styrelseledamot\tManaging Director and Board member"},
        {"managing director alone", BOARDROLE_NONE, true, "Vera\tNy\tVerkställande direktör\tManaging Director"},
        {"board member", BOARDROLE_MEMBER, false, "Vera\tNy\tStyrelseledamot\tBoard member"},
        {"chairman", BOARDROLE_CHAIRMAN, false, "Vera\tNy\tStyrelseordförande\tChairman of the Board"},
        {"deputy board member", BOARDROLE_DEPUTY_MEMBER, false, "Vera\tNy\tStyrelsesuppleant\tDeputy board member"},
        {"employee representative", BOARDROLE_EMPLOYEE_REPRESENTATIVE, false,
         "Vera\tNy\tArbetstagarrepresentant\tEmployee representative"},
        {"auditor", BOARDROLE_AUTHORISED_AUDITOR, false, ""},
        {"deputy auditor", BOARDROLE_DEPUTY_AUDITOR, false, ""},
        {"accounting consultant", BOARDROLE_ACCOUNTING_CONSULTANT, false, ""},
        {"nothing", BOARDROLE_NONE, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBoardList list{Person("Vera", "Ny", c.role)};
        list[0].managingDirector = c.managingDirector;
        std::vector<CString> lines;
        GetSigningLines(list, lines);
        // An empty expected text stands for no line at all, not for one empty line.
        EXPECT_EQ(*c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}, Texts(lines));
    }

    // The list's order; only the auditors stay out.
    std::vector<CString> lines;
    GetSigningLines(m_list, lines);
    EXPECT_EQ((std::vector<std::string>{"Anna\tBerg\tStyrelseordförande\tChairman of the Board",
                                        "Carl\tDahl\tStyrelseledamot\tBoard member",
                                        "Eva\tEk\tStyrelsesuppleant\tDeputy board member"}),
              Texts(lines));
}

// The certificate of adoption is signed by the chairman, else by the first board member, else
// by whoever signs first.
TEST_F(BoardSignatures, TheCertificateIsSignedByTheChairmanElseTheFirstBoardMember)
{
    auto md = Person("Per", "Vd", BOARDROLE_NONE);
    md.managingDirector = true;
    struct Case
    {
        const char* name;
        CBoardList list;
        const char* signer;
    };
    // The first case lists director, member and chairman in that order, so a search by position
    // alone would pick the wrong person. In the second the member is chosen although the director
    // comes first. An auditor is passed over even when nobody else is left, which gives an empty
    // text.
    const Case cases[] = {
        {"the chairman after a member", {md, Person("Carl", "Dahl", BOARDROLE_MEMBER), Person("Anna", "Berg", BOARDROLE_CHAIRMAN)},
         "Anna\tBerg\tStyrelseordförande\tChairman of the Board"},
        {"no chairman", {md, Person("Gun", "Holm", BOARDROLE_APPROVED_AUDITOR), Person("Carl", "Dahl", BOARDROLE_MEMBER)},
         "Carl\tDahl\tStyrelseledamot\tBoard member"},
        {"the managing director alone", {Person("Gun", "Holm", BOARDROLE_APPROVED_AUDITOR), md},
         "Per\tVd\tVerkställande direktör\tManaging Director"},
        {"nobody who signs", {Person("Gun", "Holm", BOARDROLE_APPROVED_AUDITOR)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBoardSignatureSource source(&c.list);
        EXPECT_EQ(std::string(source.GetCertificateSigner()), c.signer);
    }
    // A source made without a list has nobody to name and answers with an empty text.
    EXPECT_EQ(std::string(CBoardSignatureSource().GetCertificateSigner()), "");
}

TEST_F(BoardSignatures, MergeMovesTheSigningAuditorToTheFront)
{
    struct Case
    {
        const char* name;
        std::vector<CString> before;
        std::vector<std::string> after;
    };
    // The fourth field is 1 for an auditor who signs, and the first line with a 1 there moves to
    // the front while the rest keep their order. Gun and Ivar are added after the earlier lines,
    // so Per 0, Gun 0, Ivar 1 becomes Ivar, Per, Gun. With Rut 1 already present, Rut moves and
    // Ivar stays last. In "Per, Qvist, 1" the 1 is only the third field, so it does not count as
    // the mark.
    const Case cases[] = {
        {"from an empty array",
         {},
         {"Ivar\tJonsson\tAuktoriserad revisor\t1", "Gun\tHolm\tGodkänd revisor\t0"}},
        {"ahead of lines that were there before",
         {"Per\tQvist\tGodkänd revisor\t0"},
         {"Ivar\tJonsson\tAuktoriserad revisor\t1", "Per\tQvist\tGodkänd revisor\t0", "Gun\tHolm\tGodkänd revisor\t0"}},
        {"an earlier signing line keeps the front",
         {"Per\tQvist\tGodkänd revisor\t0", "Rut\tSten\tAuktoriserad revisor\t1"},
         {"Rut\tSten\tAuktoriserad revisor\t1", "Per\tQvist\tGodkänd revisor\t0", "Gun\tHolm\tGodkänd revisor\t0",
          "Ivar\tJonsson\tAuktoriserad revisor\t1"}},
        {"a line with fewer fields never moves",
         {"Per\tQvist\t1"},
         {"Ivar\tJonsson\tAuktoriserad revisor\t1", "Per\tQvist\t1", "Gun\tHolm\tGodkänd revisor\t0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CString> lines = c.before;
        MergeSignerLines(m_list, lines);
        EXPECT_EQ(c.after, Texts(lines));
    }
}

TEST_F(BoardSignatures, WithoutASigningAuditorTheOrderStays)
{
    // Both lines now end in 0 and nothing moves: Gun stays ahead of Ivar, as in the list. Karin, a
    // deputy auditor, gets no line here either.
    for (CStyrelseKontakt& p : m_list)
        p.auditorSigns = false;
    std::vector<CString> lines;
    MergeSignerLines(m_list, lines);
    EXPECT_EQ((std::vector<std::string>{"Gun\tHolm\tGodkänd revisor\t0", "Ivar\tJonsson\tAuktoriserad revisor\t0"}),
              Texts(lines));
}

TEST_F(BoardSignatures, TheApplicationsBoardSignsThePrintedReport)
{
    {
        // The application lives only inside this block. While it exists, the global source answers
        // from its active board; once it is destructed, the same calls give empty lists.
        CArdenoApp app;
        app.m_activeData.board = m_list;
        CReportSignatureSource& source = GetReportSignatureSource();
        EXPECT_EQ((std::vector<std::string>{"Anna\tBerg\tStyrelseordförande\tChairman of the Board",
                                            "Carl\tDahl\tStyrelseledamot\tBoard member",
                                            "Eva\tEk\tStyrelsesuppleant\tDeputy board member"}),
                  Texts(source.GetSigners()));
        // The auditors go through the merge and carry its fourth field, so Ivar comes first
        // although Gun is ahead of him on the board.
        EXPECT_EQ((std::vector<std::string>{"Ivar\tJonsson\tAuktoriserad revisor\t1", "Gun\tHolm\tGodkänd revisor\t0"}),
                  Texts(source.GetAuditors()));
    }
    // Without the application nobody signs.
    EXPECT_TRUE(GetReportSignatureSource().GetSigners().empty());
    EXPECT_TRUE(GetReportSignatureSource().GetAuditors().empty());

    // A source without a list must also give empty results for both signers and auditors.
    CBoardSignatureSource empty;
    EXPECT_TRUE(empty.GetSigners().empty());
    EXPECT_TRUE(empty.GetAuditors().empty());
}

} // namespace
