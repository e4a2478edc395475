// The heading manager over a small document tree: names, parents, levels and what Apply copies.

#include "../../platform/os/TempHome.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "pages/report/ArRubMan.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The editor's tree: the root, every heading in display order, the end item.
class CFakeTree : public CArTreeItems
{
public:
    // The items copy levels and heading pointers, so the tree must be built again after levels
    // change. Building refills the vector, and item pointers taken earlier are then no longer
    // valid.
    void Build(CReportDoc& doc)
    {
        items.clear();
        items.emplace_back(0, 0, false, nullptr);
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            Add(doc.GetHeading(i));
        items.emplace_back(6, 0, false, nullptr);
    }
    CArTreeItem* GetFirst() override { return &items.front(); }
    // The index comes from the distance to the start of the vector, so the item must be one of
    // this tree's own. After the end item the answer is null.
    CArTreeItem* GetNext(CArTreeItem* item) override
    {
        const size_t i = static_cast<size_t>(item - items.data()) + 1;
        return i < items.size() ? &items[i] : nullptr;
    }
    // The parent is the nearest earlier item with a lower level. From "Ägarförhållanden" (2) the
    // walk passes "Framtid" (3), "Händelser" (3) and "Verksamheten" (2) and stops at
    // "Förvaltningsberättelse" (1). The root has nothing before it and gets null.
    CArTreeItem* GetParent(CArTreeItem* item) override
    {
        for (CArTreeItem* p = item; p > items.data();) {
            --p;
            if (p->m_level < item->m_level)
                return p;
        }
        return nullptr;
    }
    // The match is exact and the first one wins. The root and the end item carry no heading and
    // are skipped; an unknown name gives null.
    CArTreeItem* Of(const char* name)
    {
        for (CArTreeItem& i : items)
            if (i.heading && i.heading->GetName() == name)
                return &i;
        return nullptr;
    }
    std::vector<CArTreeItem> items;

private:
    // A heading goes in before its sub-headings, depth first. GetParent relies on that order.
    void Add(CReportRub* h)
    {
        items.emplace_back(2, h->GetLevel(), true, h);
        for (int i = 0; i < h->GetSubHeadingCount(); ++i)
            Add(h->GetSubHeading(i));
    }
};

// The level is stored as given and not worked out from the parent, so the caller must pass the
// parent's level plus one. A null parent makes a top-level heading. The returned pointer is not
// owning; the document or the parent heading keeps the object.
CReportRub* AddHeading(CReportDoc* doc, CReportRub* parent, const char* name, int level)
{
    auto h = std::make_unique<CReportRub>(name);
    h->m_level = level;
    CReportRub* raw = h.get();
    if (parent)
        parent->AddSubHeading(std::move(h));
    else
        doc->AppendHeading(std::move(h));
    return raw;
}

class ArRubManTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetReportContext();
        auto doc = std::make_unique<CReportDoc>("Årsredovisning");
        CReportDoc* d = doc.get();
        admin = AddHeading(d, nullptr, "Förvaltningsberättelse", 1);
        CReportRub* activity = AddHeading(d, admin, "Verksamheten", 2);
        AddHeading(d, activity, "Händelser", 3);
        // This is the one document id in the tree, so the next free one is E8.
        AddHeading(d, activity, "Framtid", 3)->m_documentId = "E7";
        AddHeading(d, admin, "Ägarförhållanden", 2);
        // The second top-level heading carries a single chain down to level 5, which the depth
        // checks need.
        CReportRub* l2 = AddHeading(d, nullptr, "Noter", 1);
        CReportRub* l3 = AddHeading(d, l2, "N2", 2);
        CReportRub* l4 = AddHeading(d, l3, "N3", 3);
        CReportRub* l5 = AddHeading(d, l4, "N4", 4);
        AddHeading(d, l5, "N5", 5);
        ctrl.SetDataDocument(std::move(doc));
        // Built from the controller's document, since the local pointer is empty after the move.
        tree.Build(*ctrl.GetDataDocument());
    }
    void TearDown() override
    {
        ResetReportContext();
        TempHomeTest::TearDown();
    }
    // Reset drops what an earlier edit left behind, and Load comes last because it reads the item
    // set just before it.
    void Edit(const char* name)
    {
        man.Reset();
        man.SetController(&ctrl);
        man.SetTree(&tree);
        man.SetEditedItem(tree.Of(name));
        man.Load();
    }

    CReportCtrl ctrl;
    CFakeTree tree;
    CArRubMan man;
    CReportRub* admin = nullptr;
};

TEST_F(ArRubManTest, NamesMustBeUniqueAmongTheSiblingsWithoutRegardToCase)
{
    Edit("Verksamheten");
    EXPECT_EQ(man.Rename("ägarförhållanden"), 0);
    EXPECT_EQ(man.GetName(), "Verksamheten");
    // The heading's own name is no clash, so a change of case passes, and the blanks around the
    // new name are trimmed.
    EXPECT_EQ(man.Rename("  VERKSAMHETEN "), 1);
    EXPECT_EQ(man.GetName(), "VERKSAMHETEN");
    EXPECT_EQ(man.Rename(""), 0);
    // Under another parent the names of that parent's sub-headings count.
    ASSERT_EQ(man.SetNewParent(tree.Of("Noter")), 1);
    // "Noter" already has "N2". "Ägarförhållanden" was refused above but is free here, as it
    // belongs to the old parent.
    EXPECT_FALSE(man.IsNameAllowed("n2"));
    EXPECT_TRUE(man.IsNameAllowed("Ägarförhållanden"));
    // A new document among the top-level documents.
    man.Reset();
    man.SetController(&ctrl);
    man.SetTree(&tree);
    man.SetNewDocument(1);
    man.Load();
    EXPECT_FALSE(man.IsNameAllowed("Noter")) << "no parent chosen yet";
    // The root item as parent means the top level, where "Noter" is taken.
    ASSERT_EQ(man.SetNewParent(tree.GetFirst()), 1);
    EXPECT_FALSE(man.IsNameAllowed("noter"));
    EXPECT_TRUE(man.IsNameAllowed("Bilagor"));
}

TEST_F(ArRubManTest, MovesUnderItselfOrTooDeepAreRefused)
{
    Edit("Verksamheten");
    EXPECT_FALSE(man.CanMoveTo(tree.Of("Verksamheten")));
    EXPECT_FALSE(man.CanMoveTo(tree.Of("Händelser")));
    EXPECT_FALSE(man.CanMoveTo(nullptr));
    EXPECT_TRUE(man.CanMoveTo(tree.Of("Ägarförhållanden")));
    // Under "N3" (level 3) the heading lands on level 4 and its sub-headings on 5, the deepest
    // level allowed.
    EXPECT_TRUE(man.CanMoveTo(tree.Of("N3")));
    // Its sub-headings would end at level 6.
    EXPECT_FALSE(man.CanMoveTo(tree.Of("N4")));
    EXPECT_EQ(man.SetNewParent(tree.Of("N4")), 0);
    // A refused parent leaves the one chosen before in place.
    EXPECT_EQ(man.GetNewParent(), tree.Of("Förvaltningsberättelse"));
    // Nothing goes under a level-5 heading, not even a new one.
    man.Reset();
    man.SetTree(&tree);
    man.SetNewDocument(1);
    EXPECT_FALSE(man.CanMoveTo(tree.Of("N5")));
    // A new heading brings no sub-headings, so it fits on level 5 where "Verksamheten" did not.
    EXPECT_TRUE(man.CanMoveTo(tree.Of("N4")));
}

TEST_F(ArRubManTest, ApplyCopiesPropertiesAndRelevelsTheMovedSubtree)
{
    CReportRub* activity = admin->GetSubHeading(0);
    activity->m_showPageNumber = -1;
    Edit("Verksamheten");
    // Loading turns the stored -1 into 0 in the scratch heading, and Apply later writes that 0 to
    // the real one.
    EXPECT_EQ(man.Scratch().m_showPageNumber, 0);
    // "^^" parts the Swedish text from the English. The outer blanks go, but the one before "^^"
    // stays, which gives "Verksamhet " and "Operations".
    man.SetHeadingText(" Verksamhet ^^Operations ");
    ASSERT_EQ(man.SetNewParent(tree.GetFirst()), 1);
    man.SetShowPageHeader(1);
    man.Apply(activity);
    // The heading goes from level 2 to 1, and its sub-headings follow from 3 to 2.
    EXPECT_EQ(activity->GetLevel(), 1);
    EXPECT_EQ(activity->GetSubHeading(0)->GetLevel(), 2);
    EXPECT_EQ(activity->GetSubHeading(1)->GetLevel(), 2);
    EXPECT_EQ(activity->m_showPageNumber, 0);
    EXPECT_EQ(activity->m_showPageHeader, 1);
    EXPECT_EQ(activity->GetSwedishText(), "Verksamhet ");
    EXPECT_EQ(activity->GetEnglishText(), "Operations");
    // Without a document id it gets the own id above the highest.
    EXPECT_EQ(activity->GetDocumentId(), "E8");

    // Two levels of sub-headings follow a heading moved from level 2 to the top.
    CReportRub* notes = ctrl.GetDataDocument()->GetHeading(1);
    CReportRub* n2 = notes->GetSubHeading(0);
    // Apply changed levels that the tree items had copied, so the tree is built afresh before the
    // next edit.
    tree.Build(*ctrl.GetDataDocument());
    Edit("N2");
    ASSERT_EQ(man.SetNewParent(tree.GetFirst()), 1);
    man.Apply(n2);
    EXPECT_EQ(n2->GetLevel(), 1);
    EXPECT_EQ(n2->GetSubHeading(0)->GetLevel(), 2);
    EXPECT_EQ(n2->GetSubHeading(0)->GetSubHeading(0)->GetLevel(), 3);
    EXPECT_EQ(n2->GetSubHeading(0)->GetSubHeading(0)->GetSubHeading(0)->GetLevel(), 4);
}

TEST_F(ArRubManTest, NoteRowsChangeTheScratchHeadingOnly)
{
    Edit("Ägarförhållanden");
    EXPECT_EQ(man.AddNoteRow(2000000001), 1);
    EXPECT_EQ(man.AddNoteRow(2000000001), 0);
    EXPECT_EQ(man.RemoveNoteRow(2000000002), 0);
    EXPECT_EQ(man.RemoveNoteRow(2000000001), 1);
    // Adding a row and taking it away again still counts as a modification; the flag does not
    // compare the contents.
    EXPECT_EQ(man.IsModified(), 1);
}

// Must equal the id in the DIALOG line that the test parses, or Create finds no template.
constexpr UINT kComboTemplate = 29310;

class CParentDialog : public CPDialog
{
public:
    CParentDialog() : CPDialog(kComboTemplate) {}
    BOOL OnInitDialog() override
    {
        // Binds the member to the template's control 1101, which exists only once the dialog
        // window has been created.
        combo.Attach(this, 1101);
        return CPDialog::OnInitDialog();
    }
    CPCombo combo;
};

TEST_F(ArRubManTest, ParentListStartsWithTheReportAndSelectsTheCurrentItem)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    std::vector<DialogTemplate> t;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates("DIALOG 29310 0 0 200 60\nSTYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                                     "CAPTION \"Rubrik\"\nFONT 8 \"MS Sans Serif\"\n"
                                     "COMBOBOX 1101 \"\" 7 7 180 80 CBS_DROPDOWNLIST | WS_VSCROLL\nEND\n",
                                     t, error))
        << error.GetString();
    // The templates must be registered before Create looks one up by id. They survive the library
    // reset that follows.
    for (const DialogTemplate& d : t)
        RegisterDialogTemplate(d);
    ResetDialogLibrary();
    SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    CParentDialog dialog;
    ASSERT_TRUE(dialog.Create(kComboTemplate));
    Edit("Händelser");
    // The root and the ten headings make 11 entries; the end item is left out. Headings too deep
    // to be a parent are listed as well.
    EXPECT_EQ(man.FillParentCombo(dialog.combo, man.GetStartParent()), 11);
    CString first, selected;
    dialog.combo.GetLBText(0, first);
    EXPECT_EQ(first, "Årsredovisning");
    dialog.combo.GetLBText(dialog.combo.GetCurSel(), selected);
    EXPECT_EQ(selected, "Verksamheten");
    // The entry's data is the address of the tree item, so the list is valid only until the tree
    // is built again.
    EXPECT_EQ(dialog.combo.GetItemData(dialog.combo.GetCurSel()), reinterpret_cast<uintptr_t>(tree.Of("Verksamheten")));
    dialog.ShowWindow(SW_SHOW);
    // Handles the pending messages so that the window is painted before the screenshot.
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenshot(GetTestProgramFolder() + "/report-heading-parent.png"));
    dialog.DestroyWindow();
    PumpGuiEvents();
    ResetDialogLibrary();
}

} // namespace
