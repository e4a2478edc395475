/*
 * Builds small reports with Top and Sub and checks how their headings become the flat rows behind
 * the document tree: order, levels, row reuse, refused reloads and cutting off the tail. After
 * Open, each test changes the report or the list and compares Rows(), which gives level and text
 * for the rows below the root. GetCount and GetRow do count the root, so row 1 is the first
 * heading and four headings give a count of 5.
 */
#include "ArEditorTestSupport.h"

#include "platform/text/String.h"

namespace {

using ArTreeItemListTest = ArEditorTest;

TEST_F(ArTreeItemListTest, RowsFollowTheDocumentDepthFirstWithNumberedNotes)
{
    CReportRub* a = Top(MakeHeading("A"));
    Sub(Sub(a, MakeHeading("A1")), MakeHeading("A11"));
    CReportRub* notes = Top(MakeHeading("Noter"));
    CReportRub* note = Sub(notes, MakeHeading("Not Kassa"));
    note->SetNumberedNote(1);
    Open();
    // The number is part of the row text, so the notes are renumbered before the reload: "Not
    // Kassa" then reads "Not 1 Kassa".
    report.RenumberNotes();
    ctrl.ReloadDocumentList();

    ASSERT_GE(list.GetCount(), 1);
    CArTreeItem* root = list.GetFirstRow();
    EXPECT_EQ(root->m_kind, TREEKIND_ROOT);
    EXPECT_EQ(root->m_level, 0);
    EXPECT_FALSE(root->isHeading);
    EXPECT_EQ(root->m_text, CString("Årsredovisning"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A", "2 A1", "3 A11", "1 Noter", "2 Not 1 Kassa"}));
    EXPECT_EQ(list.GetLastRow(), RowOf(note));
    EXPECT_EQ(RowOf(note)->m_kind, TREEKIND_DOCUMENT);
    EXPECT_GE(view.reloads, 1);

    // The parent walk the heading manager uses.
    CArTreeItems& items = list;
    EXPECT_EQ(items.GetFirst(), root);
    EXPECT_EQ(items.GetNext(root), RowOf(a));
    EXPECT_EQ(items.GetParent(list.GetRow(3)), list.GetRow(2));
    EXPECT_EQ(items.GetParent(RowOf(notes)), root);
    EXPECT_EQ(items.GetParent(root), nullptr);
    EXPECT_EQ(list.FindRow(nullptr), nullptr);
}

TEST_F(ArTreeItemListTest, ReloadReusesRowsByPositionSoExpandedStatesSurvive)
{
    CReportRub* a = Top(MakeHeading("A"));
    Sub(a, MakeHeading("A1"));
    CReportRub* b = Top(MakeHeading("B"));
    Sub(b, MakeHeading("B1"));
    Open();
    ASSERT_EQ(list.GetCount(), 5);
    CArTreeItem* rowA = RowOf(a);
    rowA->m_expanded = 0;
    list.GetRow(2)->m_expanded = 0;

    // B1 is the last row, so A, A1 and B keep positions 1 to 3 and with them the row objects and
    // their expanded states. B was never collapsed and stays at 1.
    ASSERT_EQ(b->DeleteSubHeadingAt(0), 1);
    ctrl.ReloadDocumentList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A", "2 A1", "1 B"}));
    EXPECT_EQ(list.GetRow(1), rowA);
    EXPECT_EQ(rowA->m_expanded, 0);
    EXPECT_EQ(list.GetRow(2)->m_expanded, 0);
    EXPECT_EQ(list.GetRow(3)->m_expanded, 1);

    // A heading added at the end gets a new row, expanded.
    Sub(b, MakeHeading("B2"))->Attach(&report.m_fileFlags);
    ctrl.ReloadDocumentList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A", "2 A1", "1 B", "2 B2"}));
    EXPECT_EQ(list.GetLastRow()->m_expanded, 1);
}

TEST_F(ArTreeItemListTest, WithoutBothDocumentsTheRowsStayAndTheRunIsInvalid)
{
    Top(MakeHeading("A"));
    Open();
    ASSERT_EQ(list.GetCount(), 2);

    CReportCtrl noTemplate;
    noTemplate.SetDataDocument(std::make_unique<CReportDoc>("Data"));
    EXPECT_FALSE(list.Reload(&noTemplate));
    EXPECT_FALSE(list.Reload(nullptr));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A"}));
    // A later run over a complete report answers for itself.
    EXPECT_TRUE(list.Reload(&report));
}

TEST_F(ArTreeItemListTest, DeleteToEndRemovesTheRowAndEveryRowAfterIt)
{
    Top(MakeHeading("A"));
    Top(MakeHeading("B"));
    Top(MakeHeading("C"));
    Open();
    ASSERT_EQ(list.GetCount(), 4);
    // Row 2 is B, counted after the root and A. B and C go, which gives the returned count of 2; a
    // null row below removes nothing and gives 0.
    EXPECT_EQ(list.DeleteToEnd(list.GetRow(2)), 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 A"}));
    EXPECT_EQ(list.GetLastRow(), list.GetRow(1));
    EXPECT_EQ(list.DeleteToEnd(nullptr), 0);
    EXPECT_EQ(list.GetCount(), 2);
}

} // namespace
