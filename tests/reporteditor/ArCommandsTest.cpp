/*
 * Runs the report editor's commands against a small tree of headings and compares the statuses,
 * alternatives, tables and message boxes that result. Most tests build the tree with Top and Sub,
 * call Open, select a row and then call the command, which works on the selected document;
 * scripted boxes supply the answers and record what was asked. The signature tests read and write
 * table values by element name. The last group compares a template with the report, marks
 * documents in the comparison tree and lets a callback stand in for the dialog, which also shows
 * when the auditing firm is carried between signature documents.
 */
#include "ArEditorTestSupport.h"

#include "platform/gui/Messages.h"
#include "report/RepTabell.h"
#include "reporteditor/ArCommands.h"
#include "system/MessageBox.h"

#include <string>
#include <utility>

namespace {

using ArCommandsTest = ArEditorTest;

// Element name of the rows that hold the auditing firm. Names are matched without regard to case,
// which is why some tables below spell it in capitals or small letters.
constexpr const char* kFirm = "ValtRevisionsbolagsnamn";

// Joins the button texts in the order they are shown, such as "OK;Avbryt". The "&" of an access
// key is kept, so the comparison covers the keys too.
std::string Labels(const MessageBoxRequest& request)
{
    std::string labels;
    for (const CString& label : request.labels)
        labels += std::string(labels.empty() ? "" : ";") + label.GetString();
    return labels;
}

// A signature table: one row per pair of element name and value; a name without value makes
// a row of one cell.
std::unique_ptr<CRepTabell> SignatureTable(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    auto table = std::make_unique<CRepTabell>(0);
    // With -1 each column is placed last, so the names are in column 0 and the values in column 1.
    // The table's cell calls take the column first and the row second.
    table->InsertColumn(-1, "Element", 1, 50, "");
    table->InsertColumn(-1, "Värde", 1, 50, "");
    for (const auto& [name, value] : rows) {
        // A null value and an empty one differ: null gives a row with a single cell, where there
        // is no value cell to write to, while "" gives both cells with the second one empty.
        if (!value) {
            auto row = std::make_unique<CRepTabellRad>(1);
            row->SetCellText(0, name);
            table->AppendRowObject(std::move(row));
            continue;
        }
        table->AppendRow();
        const int r = table->GetRowCount() - 1;
        table->SetCellText(0, r, name);
        table->SetCellText(1, r, value);
    }
    return table;
}

// A heading whose chosen alternative holds the table (the template's alternative too, so
// that a copy made from a template heading can choose it under every framework).
std::unique_ptr<CReportRub> SignatureHeading(const char* name, const char* id, std::unique_ptr<CRepTabell> table)
{
    auto heading = MakeHeading(name, id);
    auto alt = std::make_unique<CReportAlt>("Underskrift");
    alt->m_kLevel = 2;
    alt->m_xbrlAlternative = 1;
    alt->AddItem(std::move(table));
    // The copy has to be made before the next line moves the alternative away. The heading then
    // owns two separate tables, and a change to the chosen one does not reach the listed
    // alternative.
    heading->AddAlternative(std::make_unique<CReportAlt>(*alt));
    heading->SetChosenAlternative(std::move(alt));
    return heading;
}

// Gives null when no alternative is chosen or when its first item is not a table. Most callers use
// the result directly, so they should pass headings made by SignatureHeading.
CRepTabell* TableOf(CReportRub* heading)
{
    CReportAlt* alt = heading->GetChosenAlternativeIfAny();
    return alt && alt->IsTableAt(0) ? static_cast<CRepTabell*>(alt->GetItem(0)) : nullptr;
}

// ---- Done-marking -----------------------------------------------------------------------------

// The tree: A > B > C, A > E, D beside A; statuses are written in the order A B C E D.
struct DoneCase
{
    // One letter that names the selected heading. The two status strings hold a digit for each
    // heading: 1 is done, and both 0 and 2 count as not done.
    const char* current;
    const char* before;
    const char* after;
};

class ArDoneMarkTest : public ArEditorTest, public ::testing::WithParamInterface<DoneCase>
{
};

TEST_P(ArDoneMarkTest, GoesDownWhenSetAndUpWhenCleared)
{
    const DoneCase& c = GetParam();
    CReportRub* a = Top(MakeHeading("A"));
    CReportRub* b = Sub(a, MakeHeading("B"));
    CReportRub* cc = Sub(b, MakeHeading("C"));
    CReportRub* e = Sub(a, MakeHeading("E"));
    CReportRub* d = Top(MakeHeading("D"));
    // The order has to match the string "ABCED" used to find the current heading, as well as the
    // digits of each case. "C" is found at index 2, which is the heading cc.
    CReportRub* all[] = {a, b, cc, e, d};
    for (int i = 0; i < 5; ++i)
        all[i]->m_status = c.before[i] - '0';
    Open();
    CReportRub* current = all[std::string("ABCED").find(c.current[0])];
    Select(current);
    // Cleared after the tree is built, so that the 1 expected below comes from the command itself.
    current->m_modified = 0;
    // The view counts its updates of the heading fields; one toggle should add exactly one,
    // however many headings change status.
    const int fields = view.headingFields;

    EXPECT_TRUE(ToggleDoneMark(ctrl));
    std::string after;
    for (CReportRub* h : all)
        after += static_cast<char>('0' + h->m_status);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(current->m_modified, 1);
    EXPECT_EQ(view.headingFields, fields + 1);
}

// Traced for "C" with "10111": C is done, so it is cleared; B above it is 0 already and is passed
// over; A is done and is cleared as well. E and D are not above C and keep their 1, which gives
// "00011".
INSTANTIATE_TEST_SUITE_P(Cases, ArDoneMarkTest,
                         ::testing::Values(DoneCase{"A", "00000", "11110"}, // every sub-document, not the sibling
                                           DoneCase{"A", "20200", "11110"}, // the second state is not done
                                           DoneCase{"B", "00000", "01100"}, // ancestors stay as they were
                                           DoneCase{"C", "11111", "00011"}, // done ancestors cleared, others stay
                                           DoneCase{"C", "10111", "00011"}, // an ancestor not done is passed over
                                           DoneCase{"B", "11111", "00111"}, // sub-documents stay done
                                           DoneCase{"D", "11111", "11110"})); // the walk stops at the root row

TEST_F(ArCommandsTest, DoneMarkNeedsADocumentRow)
{
    CReportRub* a = Top(MakeHeading("A"));
    a->m_status = 1;
    Open();
    // The first row of the list is the root row, which stands for no document. The command then
    // answers false and leaves the done heading as it is.
    ctrl.SelectItem(list.GetFirstRow(), 1);
    EXPECT_FALSE(ToggleDoneMark(ctrl));
    EXPECT_EQ(a->m_status, 1);
}

// ---- The questions ----------------------------------------------------------------------------

TEST_F(ArCommandsTest, DoneDocumentQuestionClearsTheMarkOnlyOnOk)
{
    CReportRub* a = Top(MakeHeading("A"));
    CReportRub* b = Sub(a, MakeHeading("B"));
    Open();
    Select(b);
    CScriptedMessageBoxes boxes;

    // Not done: nothing asked.
    EXPECT_TRUE(ConfirmChangeOfDoneDocument(ctrl));
    EXPECT_TRUE(boxes.Shown().empty());

    // Parent and child are both done, so the last answer can show that clearing also goes upwards.
    // Until then the refused answers have to leave the mark in place.
    a->m_status = 1;
    b->m_status = 1;
    // Button 2 is "Avbryt", and Escape gives the same answer; both have to stop the change.
    boxes.QueueButton(2);
    EXPECT_FALSE(ConfirmChangeOfDoneDocument(ctrl));
    boxes.QueueEscape();
    EXPECT_FALSE(ConfirmChangeOfDoneDocument(ctrl));
    EXPECT_EQ(b->m_status, 1);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const MessageBoxRequest& asked = boxes.Shown()[0];
    EXPECT_EQ(asked.text, CString("Dokumentet är klarmarkerat. Vill du ta bort klarmarkeringen och fortsätta ändra "
                                  "dokumentet?"));
    EXPECT_EQ(Labels(asked), "OK;Avbryt");
    EXPECT_EQ(asked.defaultButton, 1);
    EXPECT_EQ(asked.escapeAnswer, 2);
    EXPECT_EQ(asked.iconType, MB_ICONQUESTION);

    boxes.QueueButton(1);
    EXPECT_TRUE(ConfirmChangeOfDoneDocument(ctrl));
    // Cleared as the done command clears it: the done parent too.
    EXPECT_EQ(b->m_status, 0);
    EXPECT_EQ(a->m_status, 0);
}

// One answer to the question about a kept alternative: whether the command may go on, which
// alternative is chosen afterwards, and whether the earlier one is still kept.
struct ChangedCase
{
    int button; // 0: Escape
    bool goesOn;
    const char* chosenAfter;
    bool keptAfter;
};

class ArChangedAlternativeTest : public ArEditorTest, public ::testing::WithParamInterface<ChangedCase>
{
};

TEST_P(ArChangedAlternativeTest, QuestionByAnswer)
{
    const ChangedCase& c = GetParam();
    CReportRub* h = Top(MakeHeading("H"));
    h->AddAlternative(MakeAlt("a", "t"));
    h->AddAlternative(MakeAlt("b", "t"));
    // "b" is the present choice and "a" the kept earlier one. Different names make it visible
    // which of them is chosen after the answer.
    h->SetChosenAlternative(MakeAlt("b", "t"));
    h->SetPreviousAlternative(MakeAlt("a", "t"));
    Open();
    Select(h);
    CScriptedMessageBoxes boxes;
    if (c.button)
        boxes.QueueButton(c.button);
    else
        boxes.QueueEscape();

    EXPECT_EQ(ConfirmChangeOverChangedAlternative(ctrl), c.goesOn);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const MessageBoxRequest& asked = boxes.Shown()[0];
    EXPECT_EQ(asked.text, CString("Det finns redan ett ändrat alternativ.\n\nVill du fortsätta ändringen och "
                                  "överge det tidigare ändrade alternativet?"));
    EXPECT_EQ(Labels(asked), "&Fortsätt;&Välj ändrat alt.;Avbryt");
    EXPECT_EQ(asked.defaultButton, 3);
    EXPECT_EQ(asked.escapeAnswer, 3);
    ASSERT_NE(h->GetChosenAlternativeIfAny(), nullptr);
    EXPECT_EQ(h->GetChosenAlternativeIfAny()->GetName(), CString(c.chosenAfter));
    EXPECT_EQ(h->HasPreviousAlternative(), c.keptAfter);
}

// Going on leaves "a" kept when the question returns; asking does not drop it. The second button
// makes "a" the choice again and uses up the kept one, yet answers false, so the command that
// asked has to stop there as well.
INSTANTIATE_TEST_SUITE_P(Answers, ArChangedAlternativeTest,
                         ::testing::Values(ChangedCase{1, true, "b", true},   // "Fortsätt"
                                           ChangedCase{2, false, "a", false}, // the kept wording is back
                                           ChangedCase{3, false, "b", true},  // "Avbryt"
                                           ChangedCase{0, false, "b", true})); // Escape is "Avbryt"

TEST_F(ArCommandsTest, ChangedAlternativeQuestionOnlyWithAKeptAlternative)
{
    CReportRub* h = Top(MakeHeading("H"));
    h->AddAlternative(MakeAlt("a", "t"));
    h->SetChosenAlternative(MakeAlt("a", "t"));
    Open();
    Select(h);
    CScriptedMessageBoxes boxes;
    // With no earlier alternative kept there is nothing to lose, so the answer is true without a
    // box.
    EXPECT_TRUE(ConfirmChangeOverChangedAlternative(ctrl));
    EXPECT_TRUE(boxes.Shown().empty());
}

struct DeleteCase
{
    const char* trace;
    int framework;
    const char* name;
    int obligatory;
    // Sets both the number and the flag for a numbered note. The number goes in after the first
    // word of the name: "Not Bank" with 3 is asked about as "Not 3 Bank".
    int noteNumber; // 0: not a numbered note
    int button;     // 0: Escape
    bool deletes;
    const char* text;
};

constexpr const char* kAskKassa = "Ska 'Kassa' tas bort?";

class ArDeleteQuestionTest : public ArEditorTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(ArDeleteQuestionTest, AsksOrRefuses)
{
    const DeleteCase& c = GetParam();
    // The framework has to be in place before the question, since the obligatory flag refuses
    // deletion under K2 alone; the same flag under K3 gives the ordinary question.
    SetClosing(c.framework, PERIODTYPE_ANNUAL);
    CReportRub* h = Top(MakeHeading(c.name, "S1000"));
    h->m_k2Obligatory = static_cast<unsigned char>(c.obligatory);
    h->m_numberedNote = c.noteNumber ? 1 : 0;
    h->m_noteNumber = static_cast<unsigned>(c.noteNumber);
    Open();
    Select(h);
    CScriptedMessageBoxes boxes;
    if (c.button)
        boxes.QueueButton(c.button);
    else
        boxes.QueueEscape();

    EXPECT_EQ(ConfirmDeleteCurrentDocument(ctrl), c.deletes);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const MessageBoxRequest& asked = boxes.Shown()[0];
    EXPECT_EQ(asked.text, CString(c.text));
    // A refusal is a warning with a single OK button, which is both the default and the Escape
    // answer, and the function returns false even when OK is pressed. The ordinary question has
    // "Nej" as its default and Escape answer, so deleting takes a deliberate "Ja".
    const bool refusal = c.framework == FRAMEWORK_K2 && c.obligatory;
    EXPECT_EQ(Labels(asked), refusal ? "OK" : "&Ja;&Nej");
    EXPECT_EQ(asked.defaultButton, refusal ? 1 : 2);
    EXPECT_EQ(asked.escapeAnswer, refusal ? 1 : 2);
    EXPECT_EQ(asked.iconType, refusal ? MB_ICONWARNING : MB_ICONQUESTION);
    // Asking deletes nothing.
    EXPECT_EQ(Data().GetHeadingCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArDeleteQuestionTest,
    ::testing::Values(DeleteCase{"Ja", FRAMEWORK_K3, "Kassa", 0, 0, 1, true, kAskKassa},
                      DeleteCase{"Nej", FRAMEWORK_K3, "Kassa", 0, 0, 2, false, kAskKassa},
                      DeleteCase{"Escape", FRAMEWORK_K3, "Kassa", 0, 0, 0, false, kAskKassa},
                      DeleteCase{"numbered note", FRAMEWORK_K3, "Not Bank", 0, 3, 1, true, "Ska 'Not 3 Bank' tas bort?"},
                      DeleteCase{"no name", FRAMEWORK_K3, "", 0, 0, 1, true, "Ska aktuell rad tas bort?"},
                      DeleteCase{"obligatory outside K2", FRAMEWORK_K3, "Kassa", 1, 0, 1, true, kAskKassa},
                      DeleteCase{"optional under K2", FRAMEWORK_K2, "Kassa", 0, 0, 1, true, kAskKassa},
                      DeleteCase{"obligatory under K2", FRAMEWORK_K2, "Not Kassa", 1, 2, 1, false,
                                 "Det är inte tillåtet att ta bort 'Not 2 Kassa' ur årsredovisningen när K2 används, "
                                 "eftersom det är ett obligatoriskt dokument för K2."}));

TEST_F(ArCommandsTest, DeleteOfTheRootRowAsksNothing)
{
    Top(MakeHeading("A"));
    Open();
    // The root row has no document to delete, so the answer is false and no question is put.
    ctrl.SelectItem(list.GetFirstRow(), 1);
    CScriptedMessageBoxes boxes;
    EXPECT_FALSE(ConfirmDeleteCurrentDocument(ctrl));
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- Signature values -------------------------------------------------------------------------

// Signature documents S4300 (with a sub-document), S4307 with two rows of the name; outside
// them a document holding the same row, with a signature id below it that is never entered.
class ArSignatureValuesTest : public ArCommandsTest
{
protected:
    void SetUp() override
    {
        ArCommandsTest::SetUp();
        // Placed first in the report, so if the visitors did enter it, "Utanför" would be the
        // first value found. The sub-document below it has a signature id, but it is not reached
        // because its parent is not a signature document.
        outside = Top(SignatureHeading("Förvaltning", "S2000", SignatureTable({{kFirm, "Utanför"}})));
        hidden = Sub(outside, SignatureHeading("Dold", "S4308", SignatureTable({{kFirm, "Dold"}})));
        // The second row has the name but no value cell, and a complete row follows it. This tells
        // stopping at the first match from looking on for a row with a value.
        signing = Top(SignatureHeading("Underskrifter", "S4300",
                                       SignatureTable({{"Ort", "Lund"}, {kFirm, nullptr}, {kFirm, "Firma A"}})));
        // Has no id of its own and is counted because it lies under S4300.
        below = Sub(signing, SignatureHeading("Styrelse", "", SignatureTable({{"valtrevisionsbolagsnamn", "Firma B"}})));
        endorsing = Top(SignatureHeading("Påteckning", "S4307",
                                         SignatureTable({{"VALTREVISIONSBOLAGSNAMN", "Firma C"}, {kFirm, "Andra"}})));
        Open();
    }
    CString Value(CReportRub* heading, int row) { return TableOf(heading)->GetCellText(1, row); }

    CReportRub* outside = nullptr;
    CReportRub* hidden = nullptr;
    CReportRub* signing = nullptr;
    CReportRub* below = nullptr;
    CReportRub* endorsing = nullptr;
};

TEST_F(ArSignatureValuesTest, GetValuesReadsTheFirstMatchingRowOfEachSignatureTable)
{
    CRepVisitorGetValues values(kFirm);
    values.VisitCtrl(&report);
    // The row of one cell counts with an empty value; a table is left at its first match.
    EXPECT_EQ(values.m_count, 3);
    EXPECT_EQ(values.m_firstValue, CString());
    EXPECT_EQ(values.m_secondValue, CString("Firma B"));

    // A second run starts over.
    values.VisitCtrl(&report);
    // The count would be 6 if the visitor carried its result over from the first run.
    EXPECT_EQ(values.m_count, 3);

    CRepVisitorGetValues place("ort");
    place.VisitCtrl(&report);
    EXPECT_EQ(place.m_count, 1);
    EXPECT_EQ(place.m_firstValue, CString("Lund"));
}

TEST_F(ArSignatureValuesTest, ChangeValueWritesOnlyIntoTheSignatureDocuments)
{
    // Filling the tables may mark them as changed, so the marks are cleared to let the checks
    // below see what the visitor does.
    for (CReportRub* h : {outside, hidden, signing, below, endorsing})
        TableOf(h)->m_modified = 0;
    CRepVisitorChangeValueForElementName change(kFirm, "Ny firma");
    change.VisitCtrl(&report);

    // The first matching row has one cell: nothing is written there and the table is left.
    EXPECT_EQ(TableOf(signing)->GetRow(1)->GetCellCount(), 1);
    EXPECT_EQ(Value(signing, 2), CString("Firma A"));
    EXPECT_EQ(TableOf(signing)->m_modified, 0);
    EXPECT_EQ(Value(below, 0), CString("Ny firma"));
    EXPECT_EQ(TableOf(below)->m_modified, 1);
    // Only the first of the two matching rows is changed; "Andra" in the second stays.
    // SetSignatureTableValue, tested next, writes both.
    EXPECT_EQ(Value(endorsing, 0), CString("Ny firma"));
    EXPECT_EQ(Value(endorsing, 1), CString("Andra"));
    EXPECT_EQ(Value(outside, 0), CString("Utanför"));
    EXPECT_EQ(Value(hidden, 0), CString("Dold"));
    EXPECT_EQ(TableOf(outside)->m_modified, 0);
}

TEST_F(ArSignatureValuesTest, SetSignatureTableValueWritesEveryMatchingRow)
{
    CRepTabell& table = *TableOf(endorsing);
    table.m_modified = 0;
    // Goes through the whole table and does not stop at the first match: both the row in capitals
    // and the one in mixed case get the new value. The table and the row written to are marked as
    // changed.
    SetSignatureTableValue(table, kFirm, "Ny");
    EXPECT_EQ(Value(endorsing, 0), CString("Ny"));
    EXPECT_EQ(Value(endorsing, 1), CString("Ny"));
    EXPECT_EQ(table.m_modified, 1);
    EXPECT_EQ(table.GetRow(0)->m_modified, 1);

    CRepTabell& other = *TableOf(signing);
    other.m_modified = 0;
    SetSignatureTableValue(other, "Ort", "Malmö");
    EXPECT_EQ(Value(signing, 0), CString("Malmö"));
    EXPECT_EQ(Value(signing, 2), CString("Firma A"));
    // A name that is not in the table writes nothing and adds no row.
    SetSignatureTableValue(other, "Saknas", "x");
    EXPECT_EQ(Value(signing, 0), CString("Malmö"));
}

// ---- Standard documents -----------------------------------------------------------------------

// A template of three documents; the report holds the first, whatever the test gives it.
class ArStandardDocumentsTest : public ArCommandsTest
{
protected:
    // templateFirm goes into the template's "Påteckning" and dataFirm into the report's
    // "Underskrifter"; the template's own "Underskrifter" has an empty value. A test may add more
    // headings with Top before calling this, and they then come first in the report.
    void OpenWith(const char* templateFirm, const char* dataFirm)
    {
        auto mall = std::make_unique<CReportDoc>("Mall");
        auto first = SignatureHeading("Underskrifter", "S4308", SignatureTable({{kFirm, ""}}));
        // Levels are set by hand here because the template is put together directly, without Top
        // and Sub: 1 for a top document and 2 for the one below "Noter".
        first->SetLevel(1);
        mall->AppendHeading(std::move(first));
        auto second = SignatureHeading("Påteckning", "S4307", SignatureTable({{kFirm, templateFirm}}));
        second->SetLevel(1);
        mall->AppendHeading(std::move(second));
        auto notes = MakeHeading("Noter", "S5000");
        notes->SetLevel(1);
        auto cash = MakeHeading("Kassa", "S5010");
        cash->SetLevel(2);
        notes->AddSubHeading(std::move(cash));
        mall->AppendHeading(std::move(notes));
        signing = Top(SignatureHeading("Underskrifter", "S4308", SignatureTable({{kFirm, dataFirm}})));
        Open();
        report.SetTemplateDocument(std::move(mall));
        // Comes last because the tree is built from the comparison of the two documents, so both
        // have to be in the report by then.
        ctrl.GetSTree().Build(report.CompareDocuments());
    }
    // Index of the first entry with the name in the comparison tree, or -1. Tests assert that it
    // is not negative before they mark the entry.
    int Index(const char* name)
    {
        for (int i = 0; i < ctrl.GetSTree().GetCount(); ++i)
            if (ctrl.GetSTree().GetName(i) == CString(name))
                return i;
        return -1;
    }
    CReportRub* signing = nullptr;
};

TEST_F(ArStandardDocumentsTest, AutomaticExactlyWithoutADataDocument)
{
    // The controller is connected by hand instead of through Open, so that the report has a
    // template but no data document yet.
    report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
    ctrl.SetView(&view);
    ctrl.SetDocumentList(&list);
    ctrl.SetReportCtrl(&report);
    std::vector<bool> modes;
    // Stands in for the dialog. It records the mode it was called with and cancels, for which
    // OpenStandardDocuments returns 0 and creates no data document.
    auto cancel = [&](bool automatic) {
        modes.push_back(automatic);
        return IDCANCEL;
    };
    EXPECT_EQ(OpenStandardDocuments(ctrl, cancel), 0);
    EXPECT_EQ(report.GetDataDocument(), nullptr);

    report.SetDataDocument(std::make_unique<CReportDoc>("Data"));
    EXPECT_EQ(OpenStandardDocuments(ctrl, cancel), 0);
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

TEST_F(ArStandardDocumentsTest, OkCreatesTheMarkedDocumentsAndHandsTheLastOneOver)
{
    OpenWith("", "Firma A");
    const int reloads = view.reloads;
    // Starts at an existing heading, so the null expected below shows that the argument is reset
    // even when nothing is created.
    CReportRub* last = signing;

    // Nothing marked: nothing created, nothing reloaded.
    EXPECT_EQ(OpenStandardDocuments(ctrl, [](bool) { return IDOK; }, false, &last), 1);
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"Underskrifter"}));
    EXPECT_EQ(view.reloads, reloads);

    ASSERT_GE(Index("Kassa"), 0);
    // Marking "Kassa" marks "Noter" above it too, so both are created, the one inside the other.
    // "Påteckning" is also missing from the report but is not marked, and it stays out.
    ctrl.GetSTree().MarkWithAncestors(Index("Kassa"));
    // Starts as true, so the later false can only come from the callback having run and read the
    // flag.
    bool insertFlagDuringDialog = true;
    auto ok = [&](bool automatic) {
        EXPECT_FALSE(automatic);
        insertFlagDuringDialog = GetReportContext().diffInsertCommandRunning;
        return IDOK;
    };
    EXPECT_EQ(OpenStandardDocuments(ctrl, ok, true, &last), 1);
    EXPECT_FALSE(insertFlagDuringDialog);
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"Underskrifter", "Noter"}));
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(Data().GetHeading(1)->GetSubHeadingCount(), 1);
    // The heading handed over is "Kassa", the last one added, and not its parent "Noter". The
    // pointer kept in the report context is null again afterwards, so the argument is where the
    // caller gets it.
    EXPECT_EQ(last, Data().GetHeading(1)->GetSubHeading(0));
    EXPECT_EQ(GetReportContext().diffLastAddedHeading, nullptr);
    EXPECT_FALSE(GetReportContext().diffInsertCommandRunning);
    EXPECT_GT(view.reloads, reloads);
    EXPECT_NE(list.FindRow(last), nullptr);
}

// templateFirm and dataFirm are the values before the dialog, in the two places OpenWith puts
// them. The After fields are what the report's own signature document and the newly created one
// should hold.
struct FirmCase
{
    const char* trace;
    int framework;
    int periodType;
    const char* templateFirm;
    const char* dataFirm;
    const char* signingAfter;
    const char* endorsingAfter;
};

class ArAuditingFirmTest : public ArStandardDocumentsTest, public ::testing::WithParamInterface<FirmCase>
{
};

TEST_P(ArAuditingFirmTest, GoesIntoTheNewSignatureDocumentUnderK2)
{
    const FirmCase& c = GetParam();
    // Set before the report is opened and the documents are created, since the rule depends on
    // both framework and period type.
    SetClosing(c.framework, c.periodType);
    OpenWith(c.templateFirm, c.dataFirm);
    ASSERT_GE(Index("Påteckning"), 0);
    ctrl.GetSTree().MarkWithAncestors(Index("Påteckning"));

    EXPECT_EQ(OpenStandardDocuments(ctrl, [](bool) { return IDOK; }), 1);
    CReportRub* endorsing = Data().FindByName("Påteckning");
    ASSERT_NE(endorsing, nullptr);
    EXPECT_EQ(TableOf(signing)->GetCellText(1, 0), CString(c.signingAfter));
    ASSERT_NE(TableOf(endorsing), nullptr);
    EXPECT_EQ(TableOf(endorsing)->GetCellText(1, 0), CString(c.endorsingAfter));
}

// Under K2 annual a firm found in one of the two documents ends up in both. With "Firma T" in the
// template and "Firma A" in the report, the report's value wins. In the interim case nothing is
// carried over, so the report keeps "Firma A" and the new document keeps "Firma T".
INSTANTIATE_TEST_SUITE_P(Cases, ArAuditingFirmTest,
                         ::testing::Values(FirmCase{"report", FRAMEWORK_K2, PERIODTYPE_ANNUAL, "", "Firma A",
                                                    "Firma A", "Firma A"},
                                           FirmCase{"template", FRAMEWORK_K2, PERIODTYPE_ANNUAL, "Firma T", "",
                                                    "Firma T", "Firma T"},
                                           FirmCase{"both", FRAMEWORK_K2, PERIODTYPE_ANNUAL, "Firma T", "Firma A",
                                                    "Firma A", "Firma A"},
                                           FirmCase{"none", FRAMEWORK_K2, PERIODTYPE_ANNUAL, "", "", "", ""},
                                           FirmCase{"interim", FRAMEWORK_K2, PERIODTYPE_INTERIM, "Firma T",
                                                    "Firma A", "Firma A", "Firma T"}));

TEST_F(ArStandardDocumentsTest, K2AuditingFirmNeedsExactlyOneValueBefore)
{
    // Two signature documents before: the rule does not apply even when two are found after.
    SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
    // Added before OpenWith, so the report holds two firm rows, one empty and one with "Firma A",
    // when the command starts.
    Top(SignatureHeading("Extra", "S4300", SignatureTable({{kFirm, ""}})));
    OpenWith("", "Firma A");
    CRepVisitorGetValues before(kFirm);
    before.VisitCtrl(&report);
    // Asserts the starting point: with another count the final check would not be testing this
    // case. "Extra" staying empty then shows that "Firma A" was not copied into it.
    ASSERT_EQ(before.m_count, 2);
    EXPECT_EQ(OpenStandardDocuments(ctrl, [](bool) { return IDOK; }), 1);
    EXPECT_EQ(TableOf(Data().FindByName("Extra"))->GetCellText(1, 0), CString());
}

} // namespace
