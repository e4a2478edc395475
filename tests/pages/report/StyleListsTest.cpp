/*
 * Fills real combo boxes with the style lists and compares their entries, order and selection. The
 * suite starts the GUI and registers the dialog template once, and each test then gets a new
 * dialog whose seven combos are bound by control id. The fills take an optional extra entry and
 * select the entry equal to the combo's storedText, so that text has to be set before the fill.
 * Most of them append to what the combo holds, while the font list empties it first.
 */
#include "../../platform/os/TempHome.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "pages/report/ReportStyleLists.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The registered template file has to define a dialog with this id, or Create in SetUp fails.
constexpr UINT kListsTemplate = 29300;

class CListsDialog : public CPDialog
{
public:
    CListsDialog() : CPDialog(kListsTemplate) {}
    BOOL OnInitDialog() override
    {
        // Control ids 1101 to 1107 map to combos 0 to 6 in order.
        for (int i = 0; i < 7; ++i)
            combos[i].Attach(this, 1101 + i);
        return CPDialog::OnInitDialog();
    }
    CPCombo combos[7];
};

// Reads the combo from top to bottom, so comparing the result checks the order and the count as
// well as the texts. An empty combo gives an empty vector.
std::vector<CString> Entries(const CPCombo& combo)
{
    std::vector<CString> out;
    for (int i = 0, n = combo.GetCount(); i < n; ++i) {
        CString t;
        combo.GetLBText(i, t);
        out.push_back(t);
    }
    return out;
}

// Turns literals into the same vector type that Entries returns, so that the two compare directly.
std::vector<CString> Texts(std::initializer_list<const char*> items)
{
    return std::vector<CString>(items.begin(), items.end());
}

class StyleListsTest : public TempHomeTest
{
protected:
    // Runs once for the suite. The template stays registered although SetUp resets the dialog
    // library before each test.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile((std::string(ARDENO_FIXTURES) + "/../pages/report/StyleLists.dlg").c_str(), error))
            << error.GetString();
    }
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // Created last, when the library has been reset and the default colours are in place.
        ASSERT_TRUE(dialog.Create(kListsTemplate));
    }
    void TearDown() override
    {
        // The window goes first and its remaining messages are handled before the library it used
        // is reset.
        dialog.DestroyWindow();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    CPCombo& Combo(int i) { return dialog.combos[i]; }

    CListsDialog dialog;
};

TEST_F(StyleListsTest, EachListHoldsItsEntriesInOrderThenTheExtra)
{
    using Fill = std::function<void(CPCombo&, const char*)>;
    // A null or empty extra adds nothing. Otherwise the extra comes last, except in the placement
    // list, where it goes in before "Enligt kolumntyp".
    struct Case
    {
        const char* name;
        // A common call shape for the table. The cell type list takes no extra, so a lambda drops
        // that argument.
        Fill fill;
        const char* extra;
        std::vector<CString> expected;
    } cases[] = {
        {"ja/nej", FillYesNoCombo, nullptr, Texts({"Ja", "Nej"})},
        {"ja/nej med ärvt", FillYesNoCombo, "Nej (Standard)", Texts({"Ja", "Nej", "Nej (Standard)"})},
        {"ja/nej tomt tillägg", FillYesNoCombo, "", Texts({"Ja", "Nej"})},
        {"placering", FillAlignmentCombo, nullptr, Texts({"Vänster", "Centrerad", "Höger", "Enligt kolumntyp"})},
        {"placering med ärvt", FillAlignmentCombo, "Höger (Rad)",
         Texts({"Vänster", "Centrerad", "Höger", "Höger (Rad)", "Enligt kolumntyp"})},
        // An extra that already is the column-type entry (in any case) stands for it.
        {"placering enligt kolumntyp ärvt", FillAlignmentCombo, "enligt KOLUMNTYP (Standard)",
         Texts({"Vänster", "Centrerad", "Höger", "enligt KOLUMNTYP (Standard)"})},
        {"celltyp", [](CPCombo& c, const char*) { FillCellTypeCombo(c); }, nullptr,
         Texts({"Standard (Enligt kolumn)", "Text", "Tal", "Tal ingen decimal", "Tal 1 decimal", "Tal 2 decimaler",
                "Belopp ingen decimal", "TalText", "NotRef"})},
        {"storlek", FillFontSizeCombo, "10 (Standard)",
         Texts({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72",
                "10 (Standard)"})},
        {"bredd", FillColumnWidthCombo, nullptr,
         Texts({"30", "40", "50", "60", "70", "75", "80", "90", "100", "110", "120", "125", "130", "140", "150",
                "160", "170", "180", "190", "200"})},
        {"radavstånd", FillLineSpacingCombo, "100 (Rad)",
         Texts({"80", "90", "95", "100", "105", "110", "120", "100 (Rad)"})},
    };
    for (const Case& c : cases) {
        CPCombo& combo = Combo(6);
        // The cases share one combo and the fills append, so without this the entries of the
        // previous case would remain.
        combo.ResetContent(false);
        c.fill(combo, c.extra);
        EXPECT_EQ(Entries(combo), c.expected) << c.name;
    }
}

TEST_F(StyleListsTest, ListsAppendAndSelectTheStoredText)
{
    // The lists append: a combo that already offers the column-type placement gets no second one.
    CPCombo& placement = Combo(1);
    placement.AddString("ENLIGT KOLUMNTYP");
    FillAlignmentCombo(placement, nullptr);
    // The entry already there matches regardless of case and keeps its place at the top; the other
    // three follow it.
    EXPECT_EQ(Entries(placement), Texts({"ENLIGT KOLUMNTYP", "Vänster", "Centrerad", "Höger"}));

    // The entry equal to the stored text becomes the selection, the extra one included.
    CPCombo& bold = Combo(3);
    bold.storedText = "Nej";
    FillYesNoCombo(bold, "Ja (Standard)");
    // "Ja" is 0, "Nej" is 1 and the extra is 2.
    EXPECT_EQ(bold.GetCurSel(), 1);
    CPCombo& size = Combo(4);
    size.storedText = "11 (Rad)";
    FillFontSizeCombo(size, "11 (Rad)");
    // The sixteen sizes take 0 to 15, so the extra is 16. The plain "11" at 3 is not chosen, as
    // the whole text has to match.
    EXPECT_EQ(size.GetCurSel(), 16);
}

TEST_F(StyleListsTest, FontListIsTheInstalledFamiliesOnce)
{
    CPCombo& fonts = Combo(0);
    // This entry must vanish, which shows that the font list empties the combo before it fills it.
    fonts.AddString("Gammalt typsnitt");
    fonts.storedText = "Arial";
    FillFontCombo(fonts, "Arial (Standard)");
    std::vector<CString> names = Entries(fonts);
    // Also makes sure that back() and pop_back() below have something to work on.
    ASSERT_GE(names.size(), 4u);

    // The earlier entries are gone and the extra comes last.
    EXPECT_EQ(std::count(names.begin(), names.end(), CString("Gammalt typsnitt")), 0);
    EXPECT_EQ(names.back(), "Arial (Standard)");
    // With the extra removed, the rest must equal the list of installed families.
    names.pop_back();

    // Each family once, sorted without regard to case; the faces that the metric-compatible
    // families draw are offered by their own names, so the normal set's "Arial" is selected.
    std::vector<CString> sorted = ListScreenFontFamilies();
    EXPECT_EQ(names, sorted);
    std::set<std::string> unique;
    for (const CString& n : names)
        unique.insert(n.GetString());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Liberation Serif"})
        EXPECT_NE(std::find(names.begin(), names.end(), CString(face)), names.end()) << face;
    // Comparing neighbours is enough to prove the order of the whole list. The comparison ignores
    // case in code page 1252.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(CompareNoCase1252(names[i - 1].view(), names[i].view()), 0) << names[i].GetString();
    // The extra stood last, so removing it shifted no index and the position in the vector is also
    // the position in the combo.
    int arial = static_cast<int>(std::find(names.begin(), names.end(), CString("Arial")) - names.begin());
    EXPECT_EQ(fonts.GetCurSel(), arial);

    // A stored text the emptying had selected comes back selected.
    fonts.storedText = "Liberation Serif";
    // Gives the combo a selection that the emptying then clears; the fill has to bring it back
    // from storedText.
    fonts.SelectText("Liberation Serif");
    FillFontCombo(fonts, nullptr);
    // Without an extra the count is exactly that of the families.
    EXPECT_EQ(fonts.GetCount(), static_cast<int>(sorted.size()));
    CString selected;
    fonts.GetLBText(fonts.GetCurSel(), selected);
    EXPECT_EQ(selected, "Liberation Serif");
}

TEST_F(StyleListsTest, DescribedValueShowsItsSourceOnlyWhenItDiffers)
{
    // The first text is the value, the second its source, and the third the value it is compared
    // with. A null third text counts as different. An empty or null value gives the source alone,
    // and an empty source gives an empty text, even for "12" against "10".
    struct Case
    {
        const char* first;
        const char* second;
        const char* compareWith;
        const char* expected;
        bool added;
    } cases[] = {
        {"Arial", "Standard", "Times new Roman", "Arial (Standard)", true},
        {"Arial", "Standard", "Arial", "Standard", false},
        // The comparison is exact: a change of case is a difference.
        {"Arial", "Standard", "arial", "Arial (Standard)", false},  // already offered
        {"", "Rad", "Arial", "Rad", false},
        {"12", "", "10", "", false},
        {"12", "Rad", nullptr, "12 (Rad)", true},
        {nullptr, "Rad", "10", "Rad", false},
    };
    // The cases share this combo and build on each other: the third finds "Arial (Standard)" from
    // the first and so adds nothing. Their order matters.
    CPCombo& combo = Combo(0);
    combo.ResetContent(false);
    for (const Case& c : cases) {
        const int before = combo.GetCount();
        // The text is returned whether or not it was added to the combo.
        EXPECT_EQ(DescribeValueInCombo(c.first, c.second, c.compareWith, &combo), c.expected) << c.expected;
        EXPECT_EQ(combo.GetCount(), before + (c.added ? 1 : 0)) << c.expected;
    }
    EXPECT_EQ(Entries(combo), Texts({"Arial (Standard)", "12 (Rad)"}));
    // Without a combo the text is just built and returned.
    EXPECT_EQ(DescribeValueInCombo("9", "Standard", "8", nullptr), "9 (Standard)");
}

TEST_F(StyleListsTest, StyleDialogShowsTheLists)
{
    const char* stored[7] = {"Arial", "Enligt kolumntyp", "Tal ingen decimal", "Ja", "10", "125", "100 (Rad)"};
    // The texts must be in place before the fills, which make their selection from them.
    for (int i = 0; i < 7; ++i)
        Combo(i).storedText = stored[i];
    FillFontCombo(Combo(0), nullptr);
    FillAlignmentCombo(Combo(1), nullptr);
    FillCellTypeCombo(Combo(2));
    // The null combo means that only a text is wanted. "Nej" differs from "Ja", so the extra is
    // "Nej (Standard)".
    FillYesNoCombo(Combo(3), DescribeValueInCombo("Nej", "Standard", "Ja", nullptr));
    FillFontSizeCombo(Combo(4), nullptr);
    FillColumnWidthCombo(Combo(5), nullptr);
    // Here the extra, "100 (Rad)", is itself the stored text, so the selection falls on it and not
    // on the plain "100".
    FillLineSpacingCombo(Combo(6), DescribeValueInCombo("100", "Rad", "95", nullptr));
    for (int i = 0; i < 7; ++i) {
        CString t;
        // The combo's window text shows which entry the fill selected.
        Combo(i).GetWindowText(t);
        EXPECT_EQ(t, stored[i]) << i;
    }
    dialog.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(GetTestProgramFolder() + "/report-style-lists.png"));
}

} // namespace
