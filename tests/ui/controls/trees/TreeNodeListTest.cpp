/*
 * Checks a flat list of nodes in which the order and the level of each entry stand for the tree,
 * with a marker of level -1 as its end. The tests cover the binary file, the navigation and
 * insertion that work from the levels, the icon ids, and the reading of template texts. File tests
 * write to the private temp folder and load into a list to compare. One byte table serves both as
 * the expected result of a save and as the source of the damaged files.
 */
#include "ui/controls/trees/TreeNodeList.h"

#include "data/DataHost.h"
#include "platform/os/FileSystem.h"
#include "platform/os/SpecialFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The exact file expected for one document "A" saved with stamp 7. The save test compares every
// byte, so a change to the stored format has to be matched here, and the damage tests then follow
// along.
const std::vector<uint8_t> kOneNodeFile = {0x03, 0x00, 0x51, 0x41, 0x54, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                           0x00, 0x01, 0x00, 0x41, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};

// Overrides only the write permission; the rest of the host behaves as in the base class.
class CReadOnlyHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return false; }
};

class TreeNodeListTest : public ::testing::Test
{
protected:
    // The folder is shared by the tests, so each one picks its own file name.
    CString Path(const char* name) const { return GetPrivateTempFolder() + "/" + name; }

    void WriteBytes(const CString& path, const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }

    std::vector<uint8_t> ReadBytes(const CString& path)
    {
        std::string data;
        // EXPECT is needed here, since ASSERT returns without a value and would not compile in a
        // function that returns a vector.
        EXPECT_TRUE(ReadWholeFile(path, data, 1 << 20));
        return std::vector<uint8_t>(data.begin(), data.end());
    }

    // Folder A with a document, a sum row and an empty row, then the end marker.
    void BuildGroup(CTreeNodePtrList& list)
    {
        // The arguments are level, text, kind, expanded flag and id. Indexes 0 to 5 get ids 3 to
        // 8, and the tests rely on both, for instance GetAt(2) and FindNode(5) being the same
        // document.
        list.Append(std::make_unique<CNodeInfo>(0, "Rot", TREEKIND_ROOT, 1, 3));
        list.Append(std::make_unique<CNodeInfo>(1, "Mapp", TREEKIND_FOLDER, 1, 4));
        list.Append(std::make_unique<CNodeInfo>(2, "Kassa", TREEKIND_DOCUMENT, 0, 5));
        list.Append(std::make_unique<CNodeInfo>(2, "Summa", TREEKIND_SUM, 0, 6));
        list.Append(std::make_unique<CNodeInfo>(2, "", TREEKIND_EMPTY, 0, 7));
        list.Append(std::make_unique<CNodeInfo>(-1, "", TREEKIND_END, 0, 8));
    }
};

TEST_F(TreeNodeListTest, AnEmptyList)
{
    CTreeNodePtrList list;
    // Ids start at 3 in an empty list; with ids up to 8 in use the next one is 9.
    EXPECT_EQ(list.GetNextId(), 3);
    EXPECT_EQ(list.DeleteAll(), -1);
    EXPECT_EQ(list.FindNode(3), nullptr);
    EXPECT_EQ(list.GetFirstNode(), nullptr);
}

TEST_F(TreeNodeListTest, OneNodeIsStoredExactlyAndReadsBackWithShownCleared)
{
    CTreeNodePtrList list;
    auto node = std::make_unique<CNodeInfo>(1, "A", TREEKIND_DOCUMENT, 1, 3);
    // Set so that the 0 after loading proves something: a node that was never shown would read
    // back as 0 in any case.
    node->m_shown = 1;
    list.Append(std::move(node));
    const CString path = Path("ettnod.bin");

    ASSERT_TRUE(list.SaveToFile(path, 7));
    EXPECT_EQ(ReadBytes(path), kOneNodeFile);

    CTreeNodePtrList again;
    ASSERT_TRUE(again.LoadFromFile(path, nullptr));
    ASSERT_EQ(again.GetCount(), 1);
    const CNodeInfo* read = again.GetFirstNode();
    EXPECT_EQ(read->m_text, "A");
    EXPECT_EQ(read->m_kind, TREEKIND_DOCUMENT);
    EXPECT_EQ(read->m_level, 1);
    EXPECT_EQ(read->m_shown, 0);
    EXPECT_EQ(read->m_expanded, 1);
    EXPECT_EQ(read->m_id, 3);
    EXPECT_EQ(again.GetStamp(), 7);
    EXPECT_TRUE(CTreeNodePtrList::FileExists(path));
    EXPECT_FALSE(CTreeNodePtrList::FileExists(Path("saknas.bin")));
}

TEST_F(TreeNodeListTest, AWrongMagicIsRefusedWithTheListEmpty)
{
    std::vector<uint8_t> bytes = kOneNodeFile;
    bytes[4] = 'X';
    const CString path = Path("qax.bin");
    WriteBytes(path, bytes);
    CTreeNodePtrList list;
    // The old node shows that a refused file still empties the list and does not leave the earlier
    // content in place.
    list.Append(std::make_unique<CNodeInfo>(1, "Gammal", TREEKIND_DOCUMENT, 1, 9));
    EXPECT_FALSE(list.LoadFromFile(path, nullptr));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(TreeNodeListTest, CutAndFlippedFilesFailOrReadCleanly)
{
    const CString path = Path("skadad.bin");
    // Runs through each length from 0 to one byte short of the whole, so even a file lacking just
    // its last byte has to be refused.
    for (size_t length = 0; length < kOneNodeFile.size(); ++length)
    {
        WriteBytes(path, std::vector<uint8_t>(kOneNodeFile.begin(), kOneNodeFile.begin() + static_cast<long>(length)));
        CTreeNodePtrList list;
        EXPECT_FALSE(list.LoadFromFile(path, nullptr)) << "cut at " << length;
    }
    // Flips one bit at a time, 38 bytes by 8 bits, which makes 304 files. Either result of the
    // load is accepted, since a flip may simply turn one valid value into another; only the node
    // count is bounded.
    for (size_t at = 0; at < kOneNodeFile.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
        {
            std::vector<uint8_t> bytes = kOneNodeFile;
            bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1 << bit));
            WriteBytes(path, bytes);
            CTreeNodePtrList list;
            // A list that reads holds no more nodes than the bytes can.
            if (list.LoadFromFile(path, nullptr))
            {
                EXPECT_LE(list.GetCount(), 1) << "byte " << at << " bit " << bit;
            }
        }
}

TEST_F(TreeNodeListTest, WithoutWriteAccessNothingIsWritten)
{
    CReadOnlyHost host;
    // The host is a local object, so the previous one has to be put back before the test returns.
    CDataHost* previous = SetDataHost(&host);
    CTreeNodePtrList list;
    list.Append(std::make_unique<CNodeInfo>(1, "A", TREEKIND_DOCUMENT, 1, 3));
    const CString path = Path("skrivskydd.bin");
    // An ASSERT here could return before the previous host is restored and leave later tests with
    // a dangling pointer.
    EXPECT_FALSE(list.SaveToFile(path, 7));
    SetDataHost(previous);
    EXPECT_FALSE(CTreeNodePtrList::FileExists(path));
}

TEST_F(TreeNodeListTest, InsertAfterContentKeepsTheTrailingRowsOfTheGroupLast)
{
    CTreeNodePtrList list;
    BuildGroup(list);
    CNodeInfo* folder = list.GetAt(1);
    // The new row lands after "Kassa" at index 2 and ahead of the sum, so the sum moves from 3 to
    // 4 and the empty row from 4 to 5.
    ASSERT_TRUE(list.InsertAfterContent(std::make_unique<CNodeInfo>(2, "Bank", TREEKIND_DOCUMENT, 0, 9), folder));
    EXPECT_EQ(list.GetAt(3)->m_text, "Bank");
    EXPECT_EQ(list.GetAt(4)->m_kind, TREEKIND_SUM);
    EXPECT_EQ(list.GetAt(5)->m_kind, TREEKIND_EMPTY);
    // The shared end node is not a valid place to insert after, and the call reports that with
    // false.
    EXPECT_FALSE(list.InsertAfterContent(std::make_unique<CNodeInfo>(), &g_EndNode));
}

TEST_F(TreeNodeListTest, NavigationFollowsTheLevels)
{
    CTreeNodePtrList list;
    BuildGroup(list);
    CNodeInfo* root = list.GetAt(0);
    CNodeInfo* folder = list.GetAt(1);
    CNodeInfo* doc = list.GetAt(2);
    // The count includes the folder itself: indexes 1 to 4. The end marker's level of -1 closes
    // the group.
    EXPECT_EQ(list.GetSubtreeSize(folder), 4);
    EXPECT_EQ(list.GetLastDescendant(folder), list.GetAt(4));
    EXPECT_EQ(list.GetParentNode(doc), folder);
    EXPECT_TRUE(list.IsDescendantOf(doc, folder));
    EXPECT_TRUE(list.IsDescendantOf(doc, root));
    EXPECT_EQ(list.GetNextSibling(doc), list.GetAt(3));
    // A null start searches from the beginning of the list. After "Kassa" only the sum, the empty
    // row and the marker remain, and none of them counts as a document.
    EXPECT_EQ(list.FindNextDocument(nullptr, false), doc);
    EXPECT_EQ(list.FindNextDocument(doc, false), nullptr);
    EXPECT_EQ(list.GetNextId(), 9);
    EXPECT_EQ(list.FindNode(5), doc);
    // The two refusals differ: -1 for the shared end node, 0 for a node that is not in the list.
    // Neither removes anything, so the subtree below still has 4 nodes, and 6 - 4 leaves the root
    // and the marker.
    EXPECT_EQ(list.RemoveNode(&g_EndNode), -1);
    CNodeInfo stranger;
    EXPECT_EQ(list.RemoveNode(&stranger), 0);
    EXPECT_EQ(list.RemoveSubtree(folder), 4);
    EXPECT_EQ(list.GetCount(), 2);

    // The second node's parent is the first one even at the same level.
    CTreeNodePtrList flat;
    flat.Append(std::make_unique<CNodeInfo>(1, "Ett", TREEKIND_DOCUMENT, 0, 3));
    flat.Append(std::make_unique<CNodeInfo>(1, "Två", TREEKIND_DOCUMENT, 0, 4));
    EXPECT_EQ(flat.GetParentNode(flat.GetAt(1)), flat.GetAt(0));
}

TEST_F(TreeNodeListTest, IconsFollowTheKindAndTheExpansion)
{
    struct Case
    {
        int kind;
        int expanded;
        UINT screen;
        UINT print;
    };
    // Only the folder is tried in both states, 9 open and 8 closed. The print id is not a fixed
    // step from the screen id: 7 goes to 15 but 11 goes to 18. Lines and roots have no icon and
    // give 0.
    for (const Case& c : {Case{TREEKIND_FOLDER, 1, 9, 17}, Case{TREEKIND_FOLDER, 0, 8, 16}, Case{TREEKIND_DOCUMENT, 0, 7, 15},
                          Case{TREEKIND_SUM, 0, 11, 18}, Case{TREEKIND_LINE, 0, 0, 0}, Case{TREEKIND_ROOT, 1, 0, 0}})
    {
        CNodeInfo node(1, "x", c.kind, c.expanded, 3);
        EXPECT_EQ(node.GetIconId(false), c.screen) << c.kind;
        EXPECT_EQ(node.GetIconId(true), c.print) << c.kind;
    }
}

}  // namespace

namespace {

struct TemplateCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;
    // The expected kinds in list order, including an end marker that the loader adds itself.
    std::vector<int> kinds;
    int lastLevel;
};

class TreeTemplateTextTest : public ::testing::TestWithParam<TemplateCase>
{
};

TEST_P(TreeTemplateTextTest, ReadsTheNodesOfATemplateText)
{
    const TemplateCase& c = GetParam();
    // All cases write this same file, each replacing the text of the one before.
    const CString path = GetPrivateTempFolder() + "/mall.txt";
    ASSERT_TRUE(WriteFileAtomically(path, c.text));
    CTreeNodePtrList list;
    ASSERT_TRUE(list.LoadTemplateText(path, nullptr));
    std::vector<int> kinds;
    for (int i = 0; i < list.GetCount(); ++i)
        kinds.push_back(list.GetAt(i)->m_kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(list.GetLastNode()->m_level, c.lastLevel);
    EXPECT_EQ(list.GetFirstNode()->m_id, 3);
}

// Without #SLUT the loader adds an end marker of level -1. With #SLUT the marker stays where it
// was written, reading goes on after it and no second one is added, so the last level is 1. Blank
// lines, unknown keys and lines without a key yield no node, while #SIDBRYT and #LINJE need no
// text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TreeTemplateTextTest,
    ::testing::Values(
        TemplateCase{"WithoutEnd", "#ROT 0 \"Balansräkning\"\n#MAP 1 \"Tillgångar\"\n#HDOK 2 \"Kassa\"\n",
                     {TREEKIND_ROOT, TREEKIND_FOLDER, TREEKIND_DOCUMENT, TREEKIND_END}, -1},
        TemplateCase{"EndInTheMiddle", "#ROT 0 \"Resultaträkning\"\n#SLUT 0\n#DOK 1 \"Efter slut\"\n",
                     {TREEKIND_ROOT, TREEKIND_END, TREEKIND_DOCUMENT}, 1},
        TemplateCase{"UnknownAndBlankLinesSkipped", "\n   \t\n#OKÄND 1 \"x\"\ningen nyckel\n#SIDBRYT 1\n#LINJE 1\n",
                     {TREEKIND_PAGEBREAK, TREEKIND_LINE, TREEKIND_END}, -1}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

TEST(TreeTemplateTextFileTest, AMissingFileLeavesTheListUnchanged)
{
    CTreeNodePtrList list;
    list.Append(std::make_unique<CNodeInfo>(1, "Kvar", TREEKIND_DOCUMENT, 0, 3));
    // Unlike a binary file with a wrong magic, which empties the list, a template that cannot be
    // opened leaves the existing node alone.
    EXPECT_FALSE(list.LoadTemplateText(GetPrivateTempFolder() + "/saknas.txt", nullptr));
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
