/*
 * Drives CDdeConversation against a scripted DDE server and FindWindowByTitle against a scripted
 * window list. The fixture's CFakeDdeml holds topics with queued errors and answers and logs each
 * call, while CFakeSleep collects the waits asked for between attempts. Tables of cases pin down
 * when connecting and executing try again and when they stop. Further tests cover the bytes sent,
 * the text received and the release of handles, which must be back at zero after a disconnect or
 * destruction. The window tests cover which titles count as a match and which windows get closed.
 */
#include "FakeDde.h"
#include "integration/pellor/DdeConversation.h"
#include "integration/pellor/WindowFinder.h"

#include <gtest/gtest.h>

namespace {

using pellor::FindWindowByTitle;

class DdeConversationTest : public ::testing::Test
{
protected:
    CFakeDdeml dde;
    CFakeSleep sleep;
};

// How a connection ends against the server's errors: how many attempts, which waits, and the
// error left behind.
struct ConnectCase
{
    const char* name;
    // When false the topic is not registered at all, so no attempt finds a server.
    bool serverListed;
    // Used up from the front, one per attempt; once the queue is empty the server accepts the
    // connection.
    std::deque<uint32_t> errors;
    bool connected;
    int attempts;
    int waits;
    // Compared only when the connection fails; the successful case carries a 0 that is not
    // checked.
    uint32_t lastError;
};

void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.name; }

class DdeConnectTest : public DdeConversationTest, public ::testing::WithParamInterface<ConnectCase>
{
};

TEST_P(DdeConnectTest, RetriesOnlyWhileNoServerAnswers)
{
    const ConnectCase& c = GetParam();
    // Indexing the map creates the topic, so even an empty error queue would make the server
    // exist. That is why the unlisted case must skip this line.
    if (c.serverListed)
        dde.topics["System"].connectErrors = c.errors;
    CDdeConversation conversation;
    EXPECT_EQ(conversation.Connect("System"), c.connected);
    int attempts = 0;
    // The comparison adds 1 for a matching line and 0 for others, which picks the connection
    // attempts out of the mixed log.
    for (const std::string& line : dde.log)
        attempts += line == "connect System";
    EXPECT_EQ(attempts, c.attempts);
    // Waits fall between attempts, not after the last one: three attempts give two waits of 500.
    EXPECT_EQ(sleep.waits, std::vector<uint32_t>(static_cast<size_t>(c.waits), 500u));
    if (!c.connected) {
        EXPECT_EQ(conversation.LastError, c.lastError);
    }
    EXPECT_EQ(conversation.Conversation != 0, c.connected);
    EXPECT_EQ(dde.lastInitCommands, APPCMD_CLIENTONLY);
    EXPECT_EQ(dde.lastCodePage, 1004);
}

// Only DMLERR_NO_CONV_ESTABLISHED, which is 0x400A, leads to another attempt, and three attempts
// are the limit. In "NoConvThenOtherError" the first error costs one wait, then 0x4009 ends the
// second attempt at once and is the error left behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdeConnectTest,
    ::testing::Values(ConnectCase{"NotRunning", false, {}, false, 3, 2, DMLERR_NO_CONV_ESTABLISHED},
                      ConnectCase{"OtherErrorStopsAtOnce", true, {0x4009}, false, 1, 0, 0x4009},
                      ConnectCase{"AnswersOnThirdAttempt", true, {0x400A, 0x400A}, true, 3, 2, 0},
                      ConnectCase{"NoConvThenOtherError", true, {0x400A, 0x4009}, false, 2, 1, 0x4009}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DdeConversationTest, FailedInitializeLeavesItsErrorAndConnectsNothing)
{
    dde.initializeError = 0x4003;
    CDdeConversation conversation;
    EXPECT_FALSE(conversation.Connect("System"));
    EXPECT_EQ(conversation.LastError, 0x4003u);
    EXPECT_EQ(conversation.InstanceId, 0u);
    // Neither a connection nor an "uninit" may follow an initialization that failed.
    EXPECT_EQ(dde.log, std::vector<std::string>{"init"});
}

// Execute against the server's answers to its attempts.
struct ExecuteCase
{
    const char* name;
    // One answer per attempt, where 0 means that the server neither acknowledged nor reported
    // itself busy.
    std::deque<uint32_t> answers;
    bool result;
    int attempts;
    int waits;
    bool busyError;
};

void PrintTo(const ExecuteCase& c, std::ostream* os) { *os << c.name; }

class DdeExecuteTest : public DdeConversationTest, public ::testing::WithParamInterface<ExecuteCase>
{
};

TEST_P(DdeExecuteTest, AttemptsEndOnAcknowledgementOrBusy)
{
    const ExecuteCase& c = GetParam();
    // The key must equal the command text exactly for the scripted answers to be used.
    dde.topics["Bokf"].commandAnswers["[SieImport('x')]"] = c.answers;
    CDdeConversation conversation;
    ASSERT_TRUE(conversation.Connect("Bokf"));
    EXPECT_EQ(conversation.Execute("[SieImport('x')]", 120000), c.result);
    EXPECT_EQ(static_cast<int>(dde.Commands().size()), c.attempts);
    EXPECT_EQ(sleep.waits, std::vector<uint32_t>(static_cast<size_t>(c.waits), 500u));
    // Three endings can be told apart by LastError: busy leaves 0x4000, success leaves 0, and a
    // command that was not answered leaves something other than the busy code.
    if (c.busyError)
        EXPECT_EQ(conversation.LastError, 0x4000u);
    else if (c.result)
        EXPECT_EQ(conversation.LastError, 0u);
    else
        EXPECT_NE(conversation.LastError, 0x4000u);
    EXPECT_EQ(dde.executeTimeouts.front(), 120000u);
}

// Unanswered attempts are repeated up to three times with a wait between them, while busy ends the
// work at once. "UnansweredThenBusy" therefore makes two attempts with one wait, although a third
// would have been allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdeExecuteTest,
    ::testing::Values(ExecuteCase{"Acknowledged", {DDE_FACK}, true, 1, 0, false},
                      ExecuteCase{"BusyStopsAtOnce", {DDE_FBUSY}, false, 1, 0, true},
                      ExecuteCase{"NeverAnswered", {0}, false, 3, 2, false},
                      ExecuteCase{"AcknowledgedOnSecond", {0, DDE_FACK}, true, 2, 1, false},
                      ExecuteCase{"UnansweredThenBusy", {0, DDE_FBUSY}, false, 2, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DdeConversationTest, ExecuteSendsTheCommandWithItsTerminatingZero)
{
    dde.topics["System"];
    CDdeConversation conversation;
    ASSERT_TRUE(conversation.Connect("System"));
    ASSERT_TRUE(conversation.Execute("[VäljÅr('2013-01-01')]", 1));
    // The letters ä and Å must go out as the single bytes E4 and C5. Each escape ends where it
    // should because the letters after it, l and r, are not hexadecimal digits.
    const std::string expected = "[V\xE4lj\xC5r('2013-01-01')]";
    ASSERT_EQ(dde.executeBytes.size(), 1u);
    // The end pointer lies one past the text's size, which takes in the terminating zero.
    EXPECT_EQ(dde.executeBytes[0], std::vector<uint8_t>(expected.c_str(), expected.c_str() + expected.size() + 1));
}

TEST_F(DdeConversationTest, RequestGivesTheTextUpToItsFirstZero)
{
    struct Case
    {
        // An empty optional is a server that gives no data, which is a failure; an empty string is
        // a valid answer and succeeds.
        std::optional<std::string> answer;
        bool result;
        const char* text;
    } cases[] = {{std::string(""), true, ""},
                 {std::string("C:\\Pellor\\Ftg1"), true, "C:\\Pellor\\Ftg1"},
                 {std::string("abc\0def", 7), true, "abc"},
                 {std::nullopt, false, ""}};
    for (const Case& c : cases) {
        dde.topics["System"].requestAnswers["[SökvägFöretag]"] = {c.answer};
        CDdeConversation conversation;
        ASSERT_TRUE(conversation.Connect("System"));
        // Starts filled so that the failing case proves the text is emptied rather than left as it
        // was.
        CString text = "old";
        EXPECT_EQ(conversation.Request("[SökvägFöretag]", text), c.result);
        EXPECT_EQ(text, c.text);
    }
    // Every item and data handle was released.
    EXPECT_EQ(dde.LiveHandles(), 0);
}

TEST_F(DdeConversationTest, DisconnectFreesEverythingAndTheObjectCanConnectAgain)
{
    dde.topics["System"];
    dde.topics["Bokf"];
    {
        CDdeConversation conversation;
        ASSERT_TRUE(conversation.Connect("System"));
        // Disconnect has to reset both members to zero and give up its handles, since the same
        // object connects again just below.
        conversation.Disconnect();
        EXPECT_EQ(conversation.InstanceId, 0u);
        EXPECT_EQ(conversation.Conversation, 0u);
        EXPECT_EQ(dde.LiveHandles(), 0);
        ASSERT_TRUE(conversation.Connect("Bokf"));
    }
    EXPECT_EQ(dde.LiveHandles(), 0);
    // The second conversation was not disconnected by hand, so this last entry comes from the
    // destructor.
    EXPECT_EQ(dde.log.back(), "uninit");
}

TEST(DdeDefaultTest, WithoutAServerEveryConnectionEndsWithNoConversation)
{
    // No fake DDE library is in place here, only the fake sleep that collects the two waits
    // between the three attempts.
    CFakeSleep sleep;
    CDdeConversation conversation;
    EXPECT_FALSE(conversation.Connect("System"));
    EXPECT_EQ(conversation.LastError, DMLERR_NO_CONV_ESTABLISHED);
    EXPECT_EQ(sleep.waits.size(), 2u);
}

class WindowFinderTest : public ::testing::Test
{
protected:
    CFakeWindowList list;
};

TEST_F(WindowFinderTest, FolderWindowsAreNeverTakenForTheProgram)
{
    // Both titles contain the text, the second one exactly, so it is the window class that rules
    // them out.
    list.windows = {{"Tovra Pellor - C:\\Data", "CabinetWClass"}, {"Tovra Pellor", "ExploreWClass"}};
    EXPECT_FALSE(FindWindowByTitle("Tovra Pellor", false));
    list.windows.push_back({"Tovra Pellor - Ftg1", "PellorMain"});
    EXPECT_TRUE(FindWindowByTitle("Tovra Pellor", false));
    // Case-sensitive.
    EXPECT_FALSE(FindWindowByTitle("tovra pellor", false));
}

TEST_F(WindowFinderTest, OnlyTheFirst49CharactersOfATitleCount)
{
    // The title sought has 12 characters. After 45 others it ends at 57, past the limit of 49;
    // after 37 it ends at exactly 49 and still counts. Removing the second window leaves only the
    // one that is cut off.
    list.windows = {{std::string(45, 'x') + "Tovra Pellor", "Main"}, {std::string(37, 'y') + "Tovra Pellor", "Main"}};
    EXPECT_TRUE(FindWindowByTitle("Tovra Pellor", false));
    list.windows.pop_back();
    EXPECT_FALSE(FindWindowByTitle("Tovra Pellor", false));
}

TEST_F(WindowFinderTest, WithTheCloseFlagEveryMatchIsClosedAndTheAnswerIsFalse)
{
    list.windows = {{"Tovra Pellor - Ftg1", "Main"},
                    {"Anteckningar", "Edit"},
                    {"Tovra Pellor - C:\\Data", "CabinetWClass"},
                    {"Rapport - Tovra Pellor", "Report"}};
    // False here does not mean that nothing was found: two windows match and are closed, in list
    // order. The text may stand anywhere in the title, and the folder window is spared.
    EXPECT_FALSE(FindWindowByTitle("Tovra Pellor", true));
    EXPECT_EQ(list.closed, (std::vector<std::string>{"Tovra Pellor - Ftg1", "Rapport - Tovra Pellor"}));
    EXPECT_EQ(list.windows.size(), 2u);
    EXPECT_FALSE(FindWindowByTitle("Tovra Pellor", false));
}

} // namespace
