/*
 * Exercises the elements a report is built from, mostly one at a time and built directly in
 * memory, without reading a report file. Elements stand loose unless the recording of changes
 * matters; then they are attached to file flags or put in a document that a CReportCtrl holds.
 * Which alternative a heading may choose depends on the closing data, and note definitions look up
 * their rows through the report context. Both are global, so a test has to set them before it
 * calls the element.
 */
#include "ReportTestSupport.h"

#include "data/ReportVariables.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "values/StrUtil.h"

namespace {

class ReportElementTest : public ReportTest
{
protected:
    // A null condition leaves the condition unset, while an empty string is passed on to
    // SetCondition.
    static std::unique_ptr<CReportAlt> Alt(const char* name, int kLevel = 0, bool xbrl = false,
                                           const char* condition = nullptr)
    {
        auto a = std::make_unique<CReportAlt>(name);
        a->m_kLevel = kLevel;
        a->m_xbrlAlternative = xbrl;
        if (condition)
            a->SetCondition(condition);
        return a;
    }
};

// Two statement rows: "@Kassa" (id 10) and "@Bank" (id 11).
class CTwoRows : public CReportRowSource
{
public:
    // Compares without regard to case and leaves id untouched when the name is unknown.
    bool FindRowByName(const char* key, int& id) override
    {
        if (CompareNoCaseSv(key, "@Kassa") == 0)
            id = 10;
        else if (CompareNoCaseSv(key, "@Bank") == 0)
            id = 11;
        else
            return false;
        return true;
    }
    // An unknown id gives an empty key, which lets the note definitions fall back on the number
    // itself as the name.
    CString GetRowKeyById(int id) override { return id == 10 ? "@Kassa" : id == 11 ? "@Bank" : ""; }
};

TEST_F(ReportElementTest, DefaultAlternativeByFramework)
{
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS);
    CReportRub noXbrl("A");
    noXbrl.AddAlternative(Alt("a", 2));
    // In a K2 annual closing a heading without any XBRL alternative has no default, even when its
    // only alternative is meant for K2.
    EXPECT_EQ(noXbrl.FindDefaultAlternative(), -1);
    EXPECT_EQ(noXbrl.GetChosenAlternative(), nullptr);

    CReportRub xbrl("B");
    xbrl.AddAlternative(Alt("first", 0));
    xbrl.AddAlternative(Alt("second", 2, true));
    // One XBRL alternative is enough for a default, and the first alternative is then proposed.
    // Choosing it is a separate check with its own rule, so the next call still gives null.
    EXPECT_EQ(xbrl.FindDefaultAlternative(), 0);
    EXPECT_EQ(xbrl.GetChosenAlternative(), nullptr); // alternative 0 is neither XBRL nor K2

    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    CReportRub k3("C");
    k3.AddAlternative(Alt("default", 0, false, ""));
    k3.AddAlternative(Alt("k3", 3, false, "KTRE"));
    // In a K3 closing the alternative of level 3 goes before the general one, although it stands
    // later in the list.
    EXPECT_EQ(k3.FindDefaultAlternative(), 1);
    ASSERT_NE(k3.GetChosenAlternative(), nullptr);
    EXPECT_EQ(k3.GetChosenAlternative()->GetName(), CString("k3"));
}

// Whether a K2 closing is an annual closing is the period type's answer, not the report kind's:
// a K2 heading without an XBRL alternative has no default and cannot be chosen only there.
TEST_F(ReportElementTest, DefaultAlternativeFollowsTheK2AnnualClosingRule)
{
    struct Case
    {
        int closingKind;
        int periodType;
        int expectedDefault;
        bool selectable;
    };
    // The two rows with kind -1 repeat the answers of the first two, which shows that the report
    // kind has no influence.
    const Case cases[] = {
        {CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL, -1, false},
        {CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_INTERIM, 0, true},
        {-1, PERIODTYPE_ANNUAL, -1, false},
        {-1, PERIODTYPE_INTERIM, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.closingKind << " period " << c.periodType);
        // The fields are set one by one so that the kind and the period type can vary
        // independently.
        GetBokfData().m_Framework = FRAMEWORK_K2;
        GetBokfData().m_ClosingKind = c.closingKind;
        GetBokfData().SetPeriodType(c.periodType);
        CReportRub heading("A");
        heading.AddAlternative(Alt("k2", 2));
        EXPECT_EQ(heading.FindDefaultAlternative(), c.expectedDefault);
        // The heading's only alternative can be chosen exactly when it is also the default.
        EXPECT_EQ(heading.SelectAlternative(0) != 0, c.selectable);
    }
}

TEST_F(ReportElementTest, EditedAlternativeIsKeptAsPrevious)
{
    CReportCtrl ctrl;
    auto doc = std::make_unique<CReportDoc>("DataOut");
    doc->MarkAsData();
    auto heading = std::make_unique<CReportRub>("R");
    heading->MarkAsData();
    heading->AddAlternative(Alt("a"));
    heading->AddAlternative(Alt("b"));
    heading->AddAlternative(Alt("c"));
    // Only the first alternative gets a text, the one that is edited below.
    heading->GetAlternative(0)->AddItem(std::make_unique<CRepText>());
    CReportRub* h = heading.get();
    doc->AppendHeading(std::move(heading));
    ctrl.SetDataDocument(std::move(doc));

    ASSERT_EQ(h->SelectAlternative(0), 1);
    static_cast<CRepText*>(h->GetChosenAlternative()->GetItem(0))->SetText("ändrad");
    // Leaving an alternative that has been edited saves it as the previous one.
    ASSERT_EQ(h->SelectAlternative(1), 1);
    ASSERT_TRUE(h->HasPreviousAlternative());
    EXPECT_EQ(h->GetPreviousAlternative()->GetName(), CString("a"));
    // b was not edited, so leaving it must not push out the saved a; otherwise the user's text
    // would be lost on the second change.
    ASSERT_EQ(h->SelectAlternative(2), 1);
    EXPECT_EQ(h->GetPreviousAlternative()->GetName(), CString("a"));
    // Brings back the saved alternative with its edited text, not a fresh one from the list.
    h->RestorePreviousAlternative();
    EXPECT_EQ(h->GetChosenAlternative()->GetName(), CString("a"));
    EXPECT_EQ(static_cast<CRepText*>(h->GetChosenAlternative()->GetItem(0))->m_swedishText, CString("ändrad"));
    EXPECT_EQ(ctrl.GetDataDocument()->IsFileModified(), 1);
}

TEST_F(ReportElementTest, HeadingTextOfNotes)
{
    struct Case
    {
        // A leading "not" in any case is replaced by "Not" and the number, so "not Skatter" with
        // number 2 becomes "Not 2 Skatter". When the name is only that word it is kept after the
        // number. Without the numbered mark the number is ignored, as for Noter with 5.
        const char* name;
        unsigned number;
        int numbered;
        const char* text;
    } cases[] = {
        {"NOT", 4, 1, "Not 4 NOT"},
        {"not Skatter", 2, 1, "Not 2 Skatter"},
        {"NOT Skatter", 3, 1, "Not 3 Skatter"},
        {"Noter", 5, 0, "Noter"},
    };
    for (const Case& c : cases) {
        CReportRub h(c.name);
        h.m_noteNumber = c.number;
        h.m_numberedNote = c.numbered;
        EXPECT_EQ(h.GetHeadingText(1), CString(c.text));
        // With 0 as argument the name comes back unchanged, whether the note is numbered or not.
        EXPECT_EQ(h.GetHeadingText(0), CString(c.name));
    }
}

TEST_F(ReportElementTest, NoteDefinitionsKeepNamesIdsAndReferencesInStep)
{
    CTwoRows rows;
    GetReportContext().rowSource = &rows;
    CRepNotDef names;
    // "@KASSA " is the same row as "@Kassa" once trimmed and compared without case, so it is
    // dropped. 12 is no row name but a number and is taken as an id.
    names.SetRowNames("@Kassa, @KASSA ,12, ord");
    EXPECT_EQ(names.GetRowNamesText(), CString("@Kassa, 12, ord"));
    // The word that is neither a row nor a number stays in the text but is not counted and gets no
    // id.
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names.GetRowIdsText(), CString("10, 12"));

    CRepNotDef ids;
    // The empty part in the middle keeps its place and reads as id 0, so the ids after it keep
    // their positions.
    ids.SetRowIds("5, ,7");
    EXPECT_EQ(ids.GetRowIdsText(), CString("5, , 7"));
    ASSERT_EQ(ids.GetCount(), 3);
    EXPECT_EQ(ids.GetRowId(0), 5);
    EXPECT_EQ(ids.GetRowId(1), 0);
    EXPECT_EQ(ids.GetRowId(2), 7);

    CRepNotDef linked;
    // Returns 1 when the id was added and 0 when it was already there.
    EXPECT_EQ(linked.AddRowId(11), 1);
    EXPECT_EQ(linked.AddRowId(11), 0);
    // Ids are kept as unsigned 32-bit numbers, so -1 becomes 2^32 - 1 = 4294967295. No row has
    // that id, and the number serves as the name too.
    EXPECT_EQ(linked.AddRowId(-1), 1);
    EXPECT_EQ(linked.GetRowNamesText(), CString("@Bank, 4294967295"));
    EXPECT_EQ(linked.GetRowIdsText(), CString("11, 4294967295"));
    EXPECT_TRUE(linked.HasRowKey("@bank"));
    // Removing 11 takes its name and id out together and leaves the other entry in place.
    EXPECT_EQ(linked.RemoveRowId(11), 1);
    EXPECT_EQ(linked.RemoveRowId(11), 0);
    EXPECT_EQ(linked.GetRowIdsText(), CString("4294967295"));
}

TEST_F(ReportElementTest, ChangesAreRecordedOnlyOnAttachedElements)
{
    // Being marked as data is not enough: an element that is not attached ignores SetModified, so
    // building one up does not count as a change.
    CReportRub loose("R");
    loose.m_data = 1;
    loose.SetModified();
    EXPECT_EQ(loose.m_modified, 0);
    EXPECT_EQ(loose.IsFileModified(), 0);

    // This control is the current one. The second control below is not, which shows whether a
    // change is recorded in the element's own document or wrongly in the current one.
    CReportCtrl open;
    SetReportCtrl(&open);
    auto doc = std::make_unique<CReportDoc>("DataOut");
    doc->AppendHeading(std::make_unique<CReportRub>("R"));
    doc->MarkAsData();
    open.SetDataDocument(std::move(doc));
    {
        CReportCtrl shortLived;
        auto copy = std::make_unique<CReportDoc>("Export");
        copy->AppendHeading(std::make_unique<CReportRub>("R"));
        copy->MarkAsData();
        shortLived.SetDataDocument(std::move(copy));
        // Setting the level through an attached heading must mark the file of the document it
        // belongs to, here the copy.
        shortLived.GetDataDocument()->GetHeading(0)->SetLevel(2);
        EXPECT_EQ(shortLived.GetDataDocument()->IsFileModified(), 1);
    }
    EXPECT_EQ(open.GetDataDocument()->IsFileModified(), 0);
    open.GetDataDocument()->GetHeading(0)->SetLevel(2);
    EXPECT_EQ(open.GetDataDocument()->IsFileModified(), 1);
    // The star after the name marks a changed element when the display name is asked for with
    // true.
    EXPECT_EQ(open.GetDataDocument()->GetHeading(0)->GetDisplayName(true), CString("R*"));
    open.GetDataDocument()->ClearFileModified();
    EXPECT_EQ(open.GetDataDocument()->IsFileModified(), 0);
}

TEST_F(ReportElementTest, ModifiedItemMarksItsAlternative)
{
    CReportAlt alternative("Noter");
    alternative.AddItem(std::make_unique<CRepText>());
    // The alternative counts as attached even without file flags, so the edit is recorded on the
    // item but on no file.
    alternative.Attach(nullptr);
    static_cast<CRepText*>(alternative.GetItem(0))->SetText("x");
    EXPECT_EQ(alternative.m_modified, 0);
    // The alternative's own mark stays 0; IsModified also asks the items, and the star in the
    // display name follows that answer.
    EXPECT_EQ(alternative.IsModified(), 1);
    EXPECT_EQ(alternative.GetDisplayName(true), CString("Noter*"));
}

TEST_F(ReportElementTest, MovingHeadings)
{
    auto order = [](const CReportDoc& doc) {
        std::string s;
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            s += doc.GetHeading(i)->GetName().str();
        return s;
    };
    // A move is one step whatever the second name says: A moved down gives BACD with C as well as
    // with B. The last heading cannot go down nor the first one up, yet the call still returns 1
    // and the order is unchanged.
    struct Case
    {
        bool down;
        const char* name;
        const char* other;
        const char* result;
    } cases[] = {
        {true, "A", "C", "BACD"}, {true, "A", "B", "BACD"}, {false, "D", "B", "ABDC"},
        {true, "D", "", "ABCD"},  {false, "A", "", "ABCD"}, {true, "B", "", "ACBD"},
    };
    for (const Case& c : cases) {
        CReportDoc doc;
        for (const char* n : {"A", "B", "C", "D"})
            doc.AppendHeading(std::make_unique<CReportRub>(n));
        EXPECT_EQ(c.down ? doc.MoveHeadingDown(c.name, c.other) : doc.MoveHeadingUp(c.name, c.other), 1);
        EXPECT_EQ(order(doc), c.result) << c.name << " " << c.other;
    }
    CReportDoc doc;
    doc.AppendHeading(std::make_unique<CReportRub>("A"));
    // Only an unknown name makes the move return 0.
    EXPECT_EQ(doc.MoveHeadingDown("X", ""), 0);
    // The document has one heading, so index 1 is just past the end and nothing is removed.
    EXPECT_EQ(doc.RemoveHeadingAt(1), 0);
}

TEST_F(ReportElementTest, FieldTableKeepsOrder)
{
    CRepFieldTab fields;
    fields.SetField("a", "1");
    fields.SetField("b", "2");
    // Setting an existing field replaces its value in place, so a stays first and the count stays
    // 2.
    fields.SetField("a", "3");
    ASSERT_EQ(fields.GetCount(), 2);
    EXPECT_EQ(fields.GetName(0), CString("a"));
    EXPECT_EQ(fields.GetValue("a"), CString("3"));
    EXPECT_EQ(fields.GetValue("x"), CString());
    EXPECT_TRUE(fields.RemoveField("a"));
    EXPECT_FALSE(fields.RemoveField("a"));
}

TEST_F(ReportElementTest, FieldTableAndTheClosingData)
{
    CRepFieldTab fields;
    // Setting a field that is also a company variable writes the value through to the closing
    // data, where the lookup below finds it.
    fields.SetField("Adress", "Storgatan 1");
    int index = FindCompanyVariable("Adress");
    ASSERT_GE(index, 0);
    CString name, value;
    GetCompanyVariable(index, name, value, false);
    EXPECT_EQ(value, CString("Storgatan 1"));
    // Changes the closing data behind the table's back; RefreshValues then has to fetch the new
    // value into the table.
    SetCompanyVariable(index, "Lillgatan 2");
    fields.SetField("Egen", "kvar");
    fields.RefreshValues();
    EXPECT_EQ(fields.GetValue("Adress"), CString("Lillgatan 2"));
    // A field of the report's own has no company variable to fetch from and keeps its value.
    EXPECT_EQ(fields.GetValue("Egen"), CString("kvar"));
}

TEST_F(ReportElementTest, LaterDocumentIds)
{
    CReportDoc doc;
    auto add = [](std::vector<std::unique_ptr<CReportRub>>& list, const char* id) {
        auto h = std::make_unique<CReportRub>(id);
        h->m_documentId = id;
        list.push_back(std::move(h));
        // The pointer stays valid when the list grows, since only the owning pointers are moved
        // and not the headings.
        return list.back().get();
    };
    add(doc.m_headings, "S0100");
    add(doc.m_headings, "S0200");
    CReportRub* notes = add(doc.m_headings, "S1000");
    add(doc.m_headings, "");
    add(doc.m_headings, "S2000");
    for (const char* id : {"S1010", "S1020", "S1030"})
        add(notes->m_subHeadings, id);
    std::map<CString, CString> later;
    // The comparison is strict and ignores case, so S0200 itself is not included. The heading
    // without an id is skipped, and with false the sub-headings are left out.
    doc.CollectLaterDocIds("s0200", false, later);
    EXPECT_EQ(later, (std::map<CString, CString>{{"S1000", "1"}, {"S2000", "1"}}));
    later.clear();
    // With true the search is among sub-headings, so S2000 on the main level is not collected
    // although it is later.
    doc.CollectLaterDocIds("S1010", true, later);
    EXPECT_EQ(later, (std::map<CString, CString>{{"S1020", "1"}, {"S1030", "1"}}));
    // The map now holds only sub-heading ids, so no main heading matches. Among the sub-headings
    // S1020 is the first hit, at index 1.
    EXPECT_EQ(doc.FindFirstInMap(later), -1);
    EXPECT_EQ(notes->IndexOfFirstSubHeadingInMap(later), 1);
}

TEST_F(ReportElementTest, NewItemsOfAnAttachedAlternative)
{
    CReportFileFlags flags;
    CReportAlt alternative("A");
    alternative.m_data = 1;
    alternative.Attach(&flags);
    // Position 5 is past the end of the empty list, and the table is simply put last. The text
    // inserted at 0 then goes in front of it.
    alternative.InsertNewTable(5);
    alternative.InsertNewText(0);
    ASSERT_EQ(alternative.GetItemCount(), 2);
    EXPECT_TRUE(alternative.IsTextAt(0));
    EXPECT_TRUE(alternative.IsTableAt(1));
    // New items take over the attached state and the data mark from the alternative; otherwise
    // later edits of them would not be recorded.
    EXPECT_EQ(alternative.GetItem(1)->m_attached, 1);
    EXPECT_EQ(alternative.GetItem(1)->m_data, 1);
    EXPECT_EQ(flags.dataModified, 1);
    // Only the very first item is considered. It is a text, so no table is taken although there is
    // one behind it.
    EXPECT_EQ(alternative.TakeFirstTable(), nullptr);
    EXPECT_NE(alternative.TakeFirstText(), nullptr);
    // The text has been taken out and the table is alone at index 0, so index 1 no longer exists.
    EXPECT_EQ(alternative.RemoveItemAt(1), 0);
    EXPECT_EQ(alternative.RemoveItemAt(0), 1);
}

TEST_F(ReportElementTest, BilingualTexts)
{
    CString sv, en;
    // Only the first ^^ separates the languages; a later one belongs to the English text.
    SplitBilingualText("Hej^^Hello^^x", sv, en);
    EXPECT_EQ(sv, CString("Hej"));
    EXPECT_EQ(en, CString("Hello^^x"));
    SplitBilingualText("", sv, en);
    EXPECT_TRUE(sv.IsEmpty() && en.IsEmpty());
    // Without an English text no separator is written, so a text in one language is stored as it
    // was typed.
    EXPECT_EQ(JoinBilingualText("a", ""), CString("a"));
    EXPECT_EQ(JoinBilingualText("a", "b"), CString("a^^b"));
    EXPECT_EQ(JoinBilingualText("", ""), CString());
}

} // namespace
