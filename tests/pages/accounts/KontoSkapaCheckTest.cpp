/*
 * Runs the OK step for creating or changing an account on fields filled in by hand, without
 * showing a dialog. Each test starts from a chart holding only account 1930 and a small base
 * chart, and questions are answered by buttons queued beforehand. The outcome is read from the
 * returned value, the last message, the chart and a counter of schedule link reloads, which stays
 * at 0 as long as nothing is stored.
 */
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaCheck.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Knows five base accounts. A hit fills in only the entry's number; a miss returns false and
// leaves the entry as it was.
class CSmallBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        for (int known : {1000, 1930, 2440, 3010, 8999})
            if (known == number) {
                entry.number = number;
                return true;
            }
        return false;
    }
};

class KontoSkapa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetDataHost(&host);
        GetBokfData().Reset();
        ResetAccountPagesContext();
        // Set after the resets above, so that they do not clear it again. The table is handed over
        // by unique_ptr, so the fixture keeps no pointer to it.
        GetBokfData().SetMappingTable(std::make_unique<CSmallBaseChart>());
        GetAccountPagesContext().reloadAllScheduleLinks = [this] { ++reloads; };
        CKonto* bank = GetKontoHanterare().GetOrCreateAccount(1930);
        bank->m_Name = "Bank";
        bank->m_BaseAccount = 1930;
        // A nonzero mark on the existing account lets a later test see that a refused creation did
        // not overwrite it.
        bank->m_ReadyMark = 1;
    }
    void TearDown() override
    {
        // The reload callback holds a pointer to this fixture, so the context is reset before the
        // fixture goes away. The previous host comes back last, so the data is reset while this
        // test's host is still in place.
        ResetAccountPagesContext();
        GetBokfData().Reset();
        SetDataHost(m_previous);
    }
    static CKontoSkapaFields Fields(const char* number, const char* base, const char* name = "Konto")
    {
        CKontoSkapaFields f;
        f.number = number;
        f.baseAccount = base;
        f.name = name;
        // Marked as changed, because unchanged fields close at once without any checks. The create
        // mode keeps its default; tests that change an existing account set it to false.
        f.changed = true;
        return f;
    }

    CDataHost host;
    CScriptedMessageBoxes boxes;
    int reloads = 0;

private:
    CDataHost* m_previous = nullptr;
};

TEST_F(KontoSkapa, RefusalsNameTheirField)
{
    struct Case
    {
        const char* number;
        const char* base;
        int answer;  // the button pressed on a question, 0 for none
        EKontoOk expected;
        const char* message;
    } cases[] = {
        {"", "1930 Bank", 0, EKontoOk::FocusNumber, "Kontonummer saknas."},
        {"1234567", "1930 Bank", 0, EKontoOk::FocusNumber, "Felaktigt kontonummer. Max 6 tecken."},
        {"1930", "1930 Bank", 0, EKontoOk::FocusNumber, "Kontot '1930' fanns redan."},
        {"1000", "", 0, EKontoOk::FocusBaseAccount, "Baskonto saknas."},
        // Three digits are no base account.
        {"1910", "193", 0, EKontoOk::FocusBaseAccount, "Baskonto saknas."},
        {"3011", "1930 Bank", 2, EKontoOk::FocusBaseAccount, "Kontot är felkopplat\nFortsätt ändå?"},
        {"999", "", 2, EKontoOk::FocusNumber, nullptr},
    };
    for (const Case& c : cases) {
        // The answer must be queued before the call, since the question is asked and answered
        // inside it. For 3011 with base account 1930, button 2 turns down the class mismatch and
        // sends the focus to the base account.
        if (c.answer)
            boxes.QueueButton(c.answer);
        EXPECT_EQ(RunKontoSkapaOk(Fields(c.number, c.base)), c.expected) << c.number;
        if (c.message) {
            EXPECT_EQ(boxes.LastText(), c.message) << c.number;
        }
        // Account 1930 is left out because the setup created it; no other number in the table may
        // have reached the chart.
        EXPECT_FALSE(GetKontoHanterare().AccountExists(LeadingInteger(c.number)) && LeadingInteger(c.number) != 1930)
            << c.number;
    }
    EXPECT_EQ(reloads, 0);
}

TEST_F(KontoSkapa, ClassCheckAndShortNumbers)
{
    // 3010 and 1930 differ in their first digit and fail, while 19301 matches 1930. 9100 passes
    // both against 3010 and without a base account.
    EXPECT_FALSE(BaseAccountClassMatches(3010, 1930));
    EXPECT_TRUE(BaseAccountClassMatches(19301, 1930));
    EXPECT_TRUE(BaseAccountClassMatches(9100, 3010));
    EXPECT_TRUE(BaseAccountClassMatches(9100, 0));

    // 999 with "&Ja" needs no base account.
    boxes.QueueButton(1);
    // The same fields are refused in the table above when the question is answered with button 2.
    EXPECT_EQ(RunKontoSkapaOk(Fields("999", "")), EKontoOk::Closed);
    EXPECT_TRUE(GetKontoHanterare().AccountExists(999));
    EXPECT_EQ(reloads, 1);
}

TEST_F(KontoSkapa, CreatingWritesTheAccountWithoutAmounts)
{
    // The base account and the field code are given as number and text; only the leading number is
    // stored, so "7365 Leverantörsskulder" becomes 7365.
    CKontoSkapaFields f = Fields("2441", "2440 Leverantörsskulder", "Leverantörer utland");
    f.fieldCode1 = "7365 Leverantörsskulder";
    // The credit fields below are filled in on purpose: with this off they must be stored as 0 and
    // not as 1930 and 7281.
    f.dependsOnSign = false;
    f.creditBaseAccount = "1930";
    f.creditFieldCode1 = "7281";
    EXPECT_EQ(RunKontoSkapaOk(f), EKontoOk::Closed);
    CKonto* a = GetKontoHanterare().FindAccount(2441);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Name, "Leverantörer utland");
    EXPECT_EQ(a->m_BaseAccount, 2440);
    EXPECT_EQ(a->m_FieldCode1, 7365);
    EXPECT_TRUE(a->m_BookBalance.IsEmpty());
    EXPECT_TRUE(a->m_Budget.IsEmpty());
    // The unchecked box stores no credit side.
    EXPECT_EQ(a->m_BaseAccountCredit, 0);
    EXPECT_EQ(a->m_FieldCode1Credit, 0);
    EXPECT_EQ(a->m_FieldCode2Credit, 0);
    EXPECT_TRUE(a->m_InStatement);

    // Changing keeps the amounts.
    a->m_BookBalance = CNum2(10.0);
    a->m_BilagaText = "Spec";
    CKontoSkapaFields change = Fields("2441", "2440", "Utländska leverantörer");
    change.createMode = false;
    EXPECT_EQ(RunKontoSkapaOk(change), EKontoOk::Closed);
    // Looked up again, so the checks do not depend on the earlier pointer still being the chart's
    // account.
    a = GetKontoHanterare().FindAccount(2441);
    EXPECT_EQ(a->m_Name, "Utländska leverantörer");
    EXPECT_EQ(a->m_BookBalance, CNum2(10.0));
    EXPECT_EQ(a->m_BilagaText, "Spec");
}

TEST_F(KontoSkapa, RefusedNumberLeavesTheOtherAccountAlone)
{
    EXPECT_EQ(RunKontoSkapaOk(Fields("1930", "1930")), EKontoOk::FocusNumber);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_ReadyMark, 1);
    EXPECT_EQ(reloads, 0);

    // Unchanged fields close without writing.
    CKontoSkapaFields unchanged = Fields("1940", "");
    // With an empty base account these fields would be refused if they counted as changed; here
    // they close before that check.
    unchanged.changed = false;
    EXPECT_EQ(RunKontoSkapaOk(unchanged), EKontoOk::Closed);
    EXPECT_FALSE(GetKontoHanterare().AccountExists(1940));
    // A change of an account the chart no longer has writes nothing.
    CKontoSkapaFields gone = Fields("1950", "1930");
    gone.createMode = false;
    // The dialog stays open without naming a field, unlike the refusals above, which send the
    // focus to the number or the base account.
    EXPECT_EQ(RunKontoSkapaOk(gone), EKontoOk::StayOpen);
    EXPECT_FALSE(GetKontoHanterare().AccountExists(1950));
}

}  // namespace
