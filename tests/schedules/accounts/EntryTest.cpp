/*
 * Fills fixed-row schedules the way a user would and checks what they answer to the rest of the
 * program: totals, ledger comparison, closing checks, buttons, skip codes and linked values. Fill
 * types a sample into the body fields, and BodyTexts takes a snapshot that a test compares before
 * and after an action. Findings and message boxes are observed through the fixture's host and
 * boxes recorders. The schedule host and the printRun flag are global, so the tests that change
 * them put them back.
 */
#include "AccountsTestSupport.h"

#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"

namespace {

using EntryTest = FixedRowTest;

constexpr int kEntryTypes[] = {21, 23, 24, 25, 26, 27, 38, 48, 49, 51, 52, 53, 54, 55, 56, 57, 68, 69};
// The entry types plus 4, 5, 6, 12, 13, 18, 19 and 39. A type added to the entry list belongs here
// too.
constexpr int kAllTypes[] = {4,  5,  6,  12, 13, 18, 19, 21, 23, 24, 25, 26, 27, 38,
                             39, 48, 49, 51, 52, 53, 54, 55, 56, 57, 68, 69};

// A value each kind reads, for filling a form.
const char* SampleText(int kind)
{
    // The mask drops bits beside the kind itself before the comparison. The sample for KIND_LONG
    // has to stay within 9999, the limit some of those fields have, and the numeric kinds share
    // the default with its decimal comma.
    switch (kind & FIELD_KIND_MASK) {
    case KIND_TEXT: return "Text";
    case KIND_LONG: return "1930";
    case KIND_DATE: return "2013-12-31";
    case KIND_YESNO: return "J";
    default: return "12,5";
    }
}

// Every body field typed, as a user fills the form.
void Fill(CBlkData& s)
{
    // Ids from 500 up to, but not including, HDR_PREPARED_BY are the schedule's own; the page
    // header and footer lie outside that range.
    for (int id : s.GetFieldMap().Keys())
        if (id >= 500 && id < HDR_PREPARED_BY) {
            ASSERT_TRUE(s.SetFieldText(id, SampleText(s.FindFieldEntry(id)->kind), 1)) << id;
            s.OnFieldChanged(id);
            s.Calculate(0, id);
        }
}

std::map<int, std::string> BodyTexts(CBlkData& s)
{
    std::map<int, std::string> texts;
    for (int id : s.GetFieldMap().Keys())
        if (id >= 500 && id < HDR_PREPARED_BY) {
            int kind = 0, width = 0;
            // Zeroed for each field, so that a call which writes nothing gives an empty text and
            // not the one of the field before.
            char buffer[128] = {};
            s.GetFieldValue(id, kind, width, buffer, sizeof buffer);
            texts[id] = buffer;
        }
    return texts;
}

TEST_F(EntryTest, EntryFormsComputeNothingCompareNothingAndClearOnlyStatusAndFooter)
{
    // The ledger holds 100 on the account typed below while the schedules total 0.00. A form that
    // did compare would find a difference, so a result of 0 shows that it leaves the comparison
    // out.
    SetBalance(1930, 100);
    for (int type : kEntryTypes) {
        auto* s = Create<CFixedRowSchedule>(type);
        ASSERT_NE(s, nullptr) << type;
        Type(*s, HDR_ACCOUNT, "1930");
        Fill(*s);
        const auto typed = BodyTexts(*s);
        // Type 48 is left out because its total counts in the comparison of its account, as
        // SubScheduleTotalEntersTheComparisonOfTheSameAccount shows.
        if (type != 48) {
            const CNum2 total = s->GetTotal(1930);
            EXPECT_EQ(V(total), "0.00") << type;
            // Zero and empty are different answers: V would give "empty" for a total without a
            // value.
            EXPECT_FALSE(total.IsEmpty()) << type;
            LedgerDifferences records;
            EXPECT_EQ(s->CompareWithLedger(records), 0) << type;
        }
        s->AddClosingChecks(nullptr);
        EXPECT_TRUE(host.calls.empty()) << type;
        EXPECT_EQ(s->GetGridDescriptor(), nullptr) << type;

        // Sets the state that ClearAll has to undo, the done status and the proposed flag. The
        // body texts were captured before this and must come through unchanged.
        s->GetStatus().SetDone();
        s->SetTransactionProposed(true);
        s->m_preparedBy = "";
        s->ClearAll();
        EXPECT_EQ(BodyTexts(*s), typed) << type;
        EXPECT_FALSE(s->IsTransactionProposed());
        EXPECT_NE(s->GetStatus().GetStatus(), STATUS_DONE);
        EXPECT_TRUE(s->m_preparedDate.IsValid()) << type;
    }
}

TEST_F(EntryTest, BillsPayableKeepTheirTotalsAndComputeNoVat)
{
    auto* s = Create<CBlk029>(38);
    // Put in directly as a marker. If typing 100 and 125 below started a computation of the
    // totals, the 7 would be overwritten; "7,00" afterwards shows that it was kept.
    ASSERT_TRUE(s->SetFieldText(1500, "7", 1));
    Type(*s, 1200, "100");
    Type(*s, 1400, "125");
    EXPECT_EQ(F(*s, 1300), "");
    EXPECT_EQ(F(*s, 1500), "7,00");
    EXPECT_EQ(F(*s, 1510), "");
    EXPECT_EQ(F(*s, 1520), "");
}

TEST_F(EntryTest, SubScheduleTotalEntersTheComparisonOfTheSameAccount)
{
    SetBalance(1930, 1000);
    auto* bank = Create<CBlk003>(4);
    Type(*bank, HDR_ACCOUNT, "1930");
    Type(*bank, 1200, "300");
    auto* list = Create<CBlk039>(48);
    Type(*list, HDR_ACCOUNT, "1930");
    // A new 039 adds nothing.
    LedgerDifferences records;
    EXPECT_EQ(V(list->GetTotal(0)), "empty");
    EXPECT_EQ(bank->CompareWithLedger(records), 1);
    // The bank schedule alone holds 300 against a balance of 1000, which gives 300 - 1000 = -700.
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1930 -700.00 2"}));

    ASSERT_TRUE(list->SetFieldText(1300, "700", 1));
    EXPECT_EQ(V(list->GetTotal(0)), "700.00");
    records.clear();
    // Now 300 from the bank schedule and 700 from the list make 1000, the balance. Both schedules
    // add up the same account, so neither reports a difference.
    EXPECT_EQ(bank->CompareWithLedger(records), 0);
    EXPECT_EQ(list->CompareWithLedger(records), 0);
    // It reports no finding of its own.
    list->AddClosingChecks(nullptr);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(EntryTest, OnlyTheFreeTextPageAsksForAnAccountTheChartLacks)
{
    auto* free = Create<CBlkTest901>(54);
    Type(*free, HDR_ACCOUNT, "4711");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_STREQ(boxes.LastText(), "Konto '4711' finns inte. Vill du välja/skapa ett konto i kontoplanen?");
    auto* liabilities = Create<CBlkTest202>(53);
    Type(*liabilities, HDR_ACCOUNT, "4711");
    // Still the one box from the free text page; the second form accepted the unknown account
    // without asking.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(EntryTest, TheDepreciationFormStoresItsAccountsAsAmounts)
{
    auto* s = Create<CBlkTestL006>(57);
    Type(*s, 1000, "1220");
    // Field 1000 of type 57 is a KIND_NUM2 field, so an account number gets thousands grouping and
    // two decimals. Field 1020 of type 69 keeps the digits as typed.
    EXPECT_EQ(F(*s, 1000), "1 220,00");
    auto* plan = Create<CBlk022A>(69);
    Type(*plan, 1020, "1220");
    EXPECT_EQ(F(*plan, 1020), "1220");
    EXPECT_EQ(plan->FindFieldEntry(1050)->limit, 15);
}

// Records what the buttons ask of the main window.
class CDialogHost : public CRecordingScheduleHost
{
public:
    // Keeps the pointers in call order without owning them, so a test can tell which schedule
    // asked last and how often it happened.
    void ShowNewPageDialog(CBlkData2* schedule) override { shownFor.push_back(schedule); }
    std::vector<CBlkData2*> shownFor;
};

TEST_F(EntryTest, ButtonsShowTheNewPageDialogAndAddNoPage)
{
    CDialogHost dialogs;
    SetScheduleHost(&dialogs);
    for (int type : kAllTypes) {
        auto* s = Create<CFixedRowSchedule>(type);
        const auto before = BodyTexts(*s);
        EXPECT_EQ(s->OnButton(300), 1) << type;
        EXPECT_EQ(s->GetPageCount(), 1) << type;
        EXPECT_EQ(s->OnButton(11), 1) << type;
        EXPECT_EQ(s->OnButton(4711), 1) << type;
        ASSERT_FALSE(dialogs.shownFor.empty());
        EXPECT_EQ(dialogs.shownFor.back(), s);
        EXPECT_EQ(BodyTexts(*s), before);
    }
    // Three button ids are pressed per type, yet there is one entry per type. Together with the
    // check of back() in the loop, this means that exactly one of the three opens the dialog for
    // each schedule.
    EXPECT_EQ(dialogs.shownFor.size(), std::size(kAllTypes));
    EXPECT_TRUE(boxes.Shown().empty());
    // dialogs is local to this test, so the global host must point back to the fixture's before it
    // goes out of scope.
    SetScheduleHost(&host);
}

TEST_F(EntryTest, EveryMemberLeavesOutGroup101InPrintOrTheFootersInAPrintRun)
{
    for (int type : kAllTypes) {
        auto* s = Create<CFixedRowSchedule>(type);
        for (bool printer : {false, true}) {
            const unsigned char* codes = s->GetLayoutSkipCodes(printer);
            ASSERT_NE(codes, nullptr);
            EXPECT_EQ(std::vector<int>(codes, codes + 5), (std::vector<int>{255, 101, 255, 255, 0})) << type;
        }
        const unsigned char* perResource = s->GetResourceSkipCodes(true, 0);
        EXPECT_EQ(std::vector<int>(perResource, perResource + 5), (std::vector<int>{255, 101, 255, 255, 0}));
        // Without a printer there is no list, which is why the text of group 101 is seen on the
        // screen but not in print.
        EXPECT_EQ(s->GetResourceSkipCodes(false, 0), nullptr);
        GetScheduleContext().printRun = true;
        const unsigned char* screen = s->GetLayoutSkipCodes(false);
        EXPECT_EQ(screen[1], 101);
        const unsigned char* codes = s->GetResourceSkipCodes(true, 0);
        // A hundred pairs fill the indexes 0 to 199, which puts the closing 0 at index 200.
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(codes[2 * i], 127);
            EXPECT_EQ(codes[2 * i + 1], 255);
        }
        EXPECT_EQ(codes[200], 0);
        // Must be reset inside the loop, since the checks at the top for the next type expect the
        // list used outside a print run.
        GetScheduleContext().printRun = false;
    }
}

TEST_F(EntryTest, OtherSchedulesGetEmptyLinkedValues)
{
    for (int type : kAllTypes) {
        auto* s = Create<CFixedRowSchedule>(type);
        CBlkNum2 a, b;
        // Starting from 5 and 6 shows that the call itself empties the values; variables left
        // empty would pass without it.
        a = CNum2(5.0);
        b = CNum2(6.0);
        s->ProvideLinkedAmountPair(1, 1000, a, b);
        EXPECT_TRUE(a.IsEmpty() && b.IsEmpty()) << type;
        a = CNum2(5.0);
        s->ProvideLinkedAmount(1, 1000, a);
        EXPECT_TRUE(a.IsEmpty()) << type;
        CBlkString text;
        text = "Något";
        s->ProvideLinkedText(1, 1000, text);
        EXPECT_TRUE(text.IsEmpty()) << type;
        // Type 13 is the one schedule here that does not use the account field.
        EXPECT_EQ(s->UsesAccountField(), type != 13) << type;
    }
}

} // namespace
