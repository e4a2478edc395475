// Flagged row references of report conditions, the function-statement file and a new key-ratio
// handler.

#include "data/Nyckeltal.h"
#include "data/SaldoFromRadID.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Splitting depends on the whole text. The officers' titles, in any letter case and with "rew" for
// "rev", are not references, so nothing is split off. A longer text that merely begins like one
// is: "Aukt. revisor" gives the flags "Aukt" and the rest " revisor", its leading space kept.
// Later dots stay in the rest, as "K.3.5" gives "3.5".
TEST(RowRefFlagsTest, SplitAtTheFirstDotExceptForOfficersTitles)
{
    struct Case
    {
        const char* text;
        bool split;
        const char* flags;
        const char* rest;
        bool hasK;
    } const cases[] = {
        {"K.2000000001\t2000000002", true, "K", "2000000001\t2000000002", true},
        {"tk.2000000001", true, "tk", "2000000001", true},
        {"M.2000000001", true, "M", "2000000001", false},
        {".2000000001", true, "", "2000000001", false},
        {"K.", true, "K", "", true},
        {"K.3.5", true, "K", "3.5", true},
        {"2000000001", false, "", "", false},
        {"", false, "", "", false},
        {"aukt. rev.", false, "", "", false},
        {"STYRELSELED.", false, "", "", false},
        {"Aukt. rew", false, "", "", false},
        {"godk. REV", false, "", "", false},
        {"Aukt. revisor", true, "Aukt", " revisor", true},
        {"Styrelseordf. 2", true, "Styrelseordf", " 2", false},
    };
    for (const Case& c : cases) {
        // Both outputs start filled, so a text that isn't split must also empty them, not just
        // return false.
        CString flags = "x", rest = "y";
        EXPECT_EQ(SplitRowRefFlags(c.text, flags, rest), c.split) << c.text;
        EXPECT_EQ(flags, c.flags) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
        CString only = "x";
        EXPECT_EQ(GetRowRefFlags(c.text, only), c.split) << c.text;
        EXPECT_EQ(only, c.flags) << c.text;
        // The K counts in either case and anywhere among the flags, so "tk" and "Aukt" have it.
        // "Aukt. rew" does not, since its letters are never taken as flags.
        EXPECT_EQ(RowRefHasFlag(c.text, 'K'), c.hasK) << c.text;
    }
}

TEST(RowRefFlagsTest, AConditionNamingAnAuditorIsARowReferenceNow)
{
    CSaldoFromRadID rows;
    // The key is what follows the dot, space included; the value holds the two amounts with a tab
    // between.
    rows.m_ReferenceAmountsA[" revisor"] = "5\t6";
    CNum2 current, previous;
    EXPECT_TRUE(rows.GetRowAmounts("Aukt. revisor", current, previous));
    EXPECT_EQ(current.AsDouble(), 5);
    // The title "Aukt. rev" is no reference, so the lookup fails and must also clear the 5 left in
    // current by the call before.
    EXPECT_FALSE(rows.GetRowAmounts("Aukt. rev", current, previous));
    EXPECT_TRUE(current.IsEmpty());
}

TEST(RowRefFlagsTest, FunctionStatementFileWithoutAWriterOrFolder)
{
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "w56-missing-folder" / "RRFunk.txt";
    EXPECT_FALSE(WriteRRFunkFile(missing.string().c_str()));
    // A failed write must not leave the folder behind either.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

TEST(RowRefFlagsTest, NewKeyRatioHandlerHoldsTheEightNames)
{
    CNyckeltalsHandler handler;
    EXPECT_TRUE(handler.m_ReferenceAmountsA.empty());
    EXPECT_TRUE(handler.m_ReferenceAmountsB.empty());
    EXPECT_FALSE(handler.m_Computed);
    std::vector<CString> names;
    for (const auto& [name, value] : handler.m_KeyRatioTexts) {
        names.push_back(name);
        EXPECT_TRUE(value.IsEmpty()) << name;
    }
    std::vector<CString> expected;
    // The names are compared byte for byte, including the two spaces before the last % sign of the
    // third.
    for (const char* n : {"Vinstmarginal i %", "Vinst per aktie", "Räntabilitet på sysselsatt kapital i  %", "Soliditet",
                          "Rörelseresultat", "Resultat efter finansiella poster", "Balansomslutning", "Nettoomsättning"})
        expected.emplace_back(n);
    // Both lists are sorted so that the handler's own order of the names doesn't matter.
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

} // namespace
