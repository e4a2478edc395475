/*
 * Runs the online requests against a fake backend that gives scripted answers in order and records
 * its calls. A refused login (950 or 997) may open the login dialog and send the request again
 * with the typed password, while other errors end it with an empty result. The tests compare the
 * returned value with the recorded calls, the dialogs opened, the message boxes and the trace log.
 * Tests that replace the secret store or the backend put the fixture's own back before they end.
 */
#include "OnlineTestSupport.h"

#include "app/WebServiceAddresses.h"

namespace {

using Answer = CVelmorFake::Answer;

TEST_F(OnlineTest, AnEmptyUserSendsNothing)
{
    VLQ_Portal::CGetRelatedCustomersOrgNo request;
    // Starts at 0, so the 999 below must have been set by CallWithLogin itself; no backend call is
    // there to give it.
    int error = 0;
    EXPECT_FALSE(CallWithLogin("", request, true, error));
    EXPECT_EQ(error, 999);
    EXPECT_TRUE(backend.fake.Calls().empty());
    EXPECT_TRUE(loginUsers.empty());
}

TEST_F(OnlineTest, RefusedLoginsAskAgainAndWarnFromTheSecondOn)
{
    // The first call has no password and gets 997, which opens the dialog without a warning. "fel"
    // then gets 950, which gives the warning and a second dialog, and "rätt" gets the link.
    backend.fake.Script(CVelmorFake::kSingleUseLink, {{997}, {950}, {0, "https://site/once"}});
    loginAnswers = {"fel", "rätt"};
    const CString link = GetSingleUseLink("GUID-1", "anna@example.org", "min-sida?x=1", true);
    EXPECT_EQ(link, CString("https://site/once"));
    EXPECT_EQ(loginUsers.size(), 2u);
    // One warning, before the second dialog, with the beep of a warning box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              CString("Felaktig e-postadress, lösenord eller så är användaren inaktiverad på Tovra Online. "
                      "Kontrollera uppgifterna och försök igen.\r\n\r\nObservera att det är ditt lösenord till "
                      "Tovra Online som ska anges."));
    const auto calls = backend.fake.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].login.hasPassword);
    EXPECT_EQ(calls[1].login.password, CString("fel"));
    EXPECT_EQ(calls[2].login.password, CString("rätt"));
    // The repeated request carries the same inputs as the first; only the login differs.
    EXPECT_EQ(calls[2].input1, CString("GUID-1"));
    EXPECT_EQ(calls[2].input2, CString("min-sida?x=1"));
    EXPECT_EQ(calls[2].login.user, CString("anna@example.org"));
}

TEST_F(OnlineTest, FailuresGiveEmptyResultsAndTraceLines)
{
    struct Case
    {
        std::vector<Answer> answers;
        bool throwFlag;
        // Passwords for the dialog in order; an empty list makes the fixture's dialog answer as
        // cancelled.
        std::vector<CString> typed;
        bool traced;
        size_t dialogs;
    };
    const Case cases[] = {
        // A refused login without the throw flag: no dialog, a trace line with the code.
        {{{950}}, false, {}, true, 0},
        // The user cancels the dialog: no trace line.
        {{{950}}, true, {}, false, 1},
        // Not a login error: no dialog.
        {{{12029}}, true, {}, true, 0},
    };
    for (const Case& c : cases)
    {
        ResetTraceLogForTesting();
        // The trace log lies under this folder. Left in place, the first case's line would be
        // found again in the cancel case, which expects none.
        fs::remove_all(root / "QELM");
        loginUsers.clear();
        loginAnswers = c.typed;
        backend.fake.Script(CVelmorFake::kSingleUseLink, c.answers);
        EXPECT_EQ(GetSingleUseLink("G", "u@example.org", "min-sida", c.throwFlag), CString());
        EXPECT_EQ(loginUsers.size(), c.dialogs);
        // A case that traces nothing may leave no log file, which counts as an empty trace.
        const std::string trace = fs::exists(GetTraceLogPath().GetString()) ? TraceText() : std::string();
        EXPECT_EQ(trace.find("GetSingleUseLink failed with VELMOR error code") != std::string::npos, c.traced)
            << trace;
    }
}

TEST_F(OnlineTest, CancelForgetsTheStoredPassword)
{
    secrets.Store(kVelmorSecretSchema, "u@example.org", "gammalt");
    // One answer is enough: no password is scripted for the dialog, so the refusal ends in a
    // cancel and no second call.
    backend.fake.Script(CVelmorFake::kRelatedCustomers, {{950}});
    EXPECT_EQ(GetRelatedCustomersOrgNo("556677-8899", "u@example.org"), CString());
    CString kept;
    EXPECT_FALSE(secrets.Lookup(kVelmorSecretSchema, "u@example.org", kept));
    // The first call went with the stored password.
    ASSERT_FALSE(backend.fake.Calls().empty());
    EXPECT_EQ(backend.fake.Calls()[0].login.password, CString("gammalt"));
}

TEST_F(OnlineTest, PasswordsAreKeptOnlyWhereTheUserAsks)
{
    struct Case
    {
        bool store;
        bool service; // a secret service answers
        bool foundNextRun;
    };
    // The password is found afterwards only when the user asked to store it and a service was
    // there to take it.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases)
    {
        CMemorySecretStore memory;
        CNoSecretService none;
        // The cast gives both branches one pointer type; the two store classes have no common type
        // the compiler would pick by itself.
        SetSecretStore(c.service ? static_cast<ISecretStore*>(&memory) : &none);
        // A user of its own for each case, so a password remembered for one cannot answer for the
        // next.
        const CString user = c.store ? (c.service ? "a@example.org" : "b@example.org") : "c@example.org";
        // The 950 forces the dialog, so the password is typed in each case before the link comes.
        backend.fake.Script(CVelmorFake::kSingleUseLink, {{950}, {0, "https://site/once"}});
        loginAnswers = {"hemligt-lösen"};
        storeChoice = c.store;
        EXPECT_EQ(GetSingleUseLink("G", user, "min-sida", true), CString("https://site/once"));
        // A new run: this run's password is forgotten, what the secret service keeps stays.
        VLQ_LoginToken::CGetSingleUseLink forget;
        forget.SetUsername(user);
        CString stored;
        const bool kept = (c.service ? static_cast<ISecretStore&>(memory) : none).Lookup(kVelmorSecretSchema, user, stored);
        EXPECT_EQ(kept, c.foundNextRun) << user.GetString();
    }
    // The stores of the loop are gone by now, so the fixture's store must be set before anything
    // asks for a password again.
    SetSecretStore(&secrets);
    // The password reached no file under the test's home.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // The searched part is plain ASCII and so has the same bytes in either encoding.
            EXPECT_EQ(ReadWholeFile(entry.path()).find("hemligt"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(OnlineTest, CompanyChoice)
{
    const std::vector<VelmorCustomer> two = {{"GUID-A", "Testab", "556677-8899"}, {"GUID-B", "Annat AB", "112233-4455"}};
    struct Case
    {
        std::vector<VelmorCustomer> customers;
        bool ok;
        const char* value;
        const char* expected;
        bool dialog;
    };
    // The dialog's value is a zero-based index as text: with two customers "1" gives GUID-B, while
    // "2", "-1" and "1x" give an empty result. A single customer is taken without a dialog, and an
    // empty list gives nothing, also without one. A cancelled dialog gives nothing even when its
    // value is valid.
    const Case cases[] = {
        {{{"GUID-A", "Testab", "556677-8899"}}, true, "", "GUID-A", false},
        {two, true, "1", "GUID-B", true},
        {two, true, "0", "GUID-A", true},
        {two, false, "1", "", true},
        {two, true, "2", "", true},
        {two, true, "-1", "", true},
        {two, true, "1x", "", true},
        {{}, true, "0", "", false},
    };
    for (const Case& c : cases)
    {
        // Rows left from the case before would look like a dialog in a case that shows none.
        shownRows.clear();
        backend.fake.Script(CVelmorFake::kRelatedCustomers, {{0, "", c.customers}});
        chooseOk = c.ok;
        chosenValue = c.value;
        // The number asked for belongs to Testab, yet with two customers the user still chooses,
        // and may take the other one.
        EXPECT_EQ(GetRelatedCustomersOrgNo("556677-8899", "u@example.org"), CString(c.expected)) << c.value;
        EXPECT_EQ(!shownRows.empty(), c.dialog);
        if (c.dialog)
        {
            ASSERT_EQ(shownRows.size(), 2u);
            // A row is the organisation number, a tab and the name; the GUID that is returned is
            // not shown.
            EXPECT_EQ(shownRows[0], CString("556677-8899\tTestab"));
            EXPECT_EQ(shownRows[1], CString("112233-4455\tAnnat AB"));
        }
    }
}

TEST_F(OnlineTest, VersionStringAndTheNotInstalledBackend)
{
    backend.fake.Script(CVelmorFake::kVersion, {{0, "1.0"}});
    EXPECT_EQ(VelmorHelper::GetTovraOnlineVersionString(), CString("1.0"));
    // With no backend set, requests are answered with 12029, the code for no connection.
    SetVelmorBackend(nullptr);
    EXPECT_EQ(VelmorHelper::GetTovraOnlineVersionString(), CString());
    EXPECT_NE(TraceText().find("VelmorHelper::GetTovraOnlineVersionString returned: 12029"), std::string::npos);
    // Nothing asks the secret service while the backend sends nothing.
    CNoSecretService none;
    // Counts the lookups and passes them on, so the store otherwise behaves as the in-memory one.
    struct CountingStore : CMemorySecretStore
    {
        bool Lookup(const char* s, const CString& u, CString& p) override
        {
            ++lookups;
            return CMemorySecretStore::Lookup(s, u, p);
        }
        int lookups = 0;
    } counting;
    SetSecretStore(&counting);
    EXPECT_EQ(GetSingleUseLink("G", "u@example.org", "min-sida", true), CString());
    EXPECT_EQ(counting.lookups, 0);
    // The counting store is local to this test, so the fixture's store has to replace it before
    // the test returns.
    SetSecretStore(&secrets);
    SetVelmorBackend(&backend.fake);
}

TEST(VelmorErrorText, SwedishTexts)
{
    // 42 has no text of its own and shows the fallback, which puts the number in the message.
    const std::pair<int, const char*> cases[] = {
        {12029, "Det går inte att ansluta till Tovras internettjänster."},
        {950, "Lösenordet saknas eller är fel."},
        {997, "Användaren finns inte."},
        {999, "Användaren är inaktiverad."},
        {42, "Okänt fel (42)."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(VLQWebServiceBase::GetErrorText(code, kVelmorSwedish), CString(text));
}

} // namespace
