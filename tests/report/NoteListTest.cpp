// The note list of the editor and the own-template file filter.

#include "ReportTestSupport.h"

#include "report/RepNoteList.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"

namespace {

// Joins text and value with "=" so that one comparison of the vector checks captions, ids and
// order together. The separator has an empty value and is recorded as "-----------------=".
class CRecordedList : public CRepNoteListTarget
{
public:
    void AddItem(const CString& text, const CString& value) override { items.push_back(text + "=" + value); }
    std::vector<CString> items;
};

std::unique_ptr<CReportDoc> NotesDocument(bool withOwnNote)
{
    auto doc = std::make_unique<CReportDoc>("Årsredovisning");
    auto notes = std::make_unique<CReportRub>("Noter");
    notes->m_level = 1;
    // Takes notes by reference, so the calls must come before notes is moved into the document
    // below.
    auto add = [&](const char* name, const char* id, int note) {
        auto h = std::make_unique<CReportRub>(name);
        h->m_level = 2;
        h->m_documentId = id;
        h->m_numberedNote = note;
        notes->AddSubHeading(std::move(h));
    };
    add("Not Redovisningsprinciper", "S3001", 1);
    add("Inte en not", "S3002", 0);
    add("Not utan id", "", 1);
    if (withOwnNote)
        add("Egen not", "E1", 1);
    doc->AppendHeading(std::move(notes));
    return doc;
}

using NoteListTest = ReportTest;

TEST_F(NoteListTest, NotesOfTheReportThenTheTemplateAroundTheSeparator)
{
    CReportCtrl ctrl;
    ctrl.SetDataDocument(NotesDocument(true));
    ctrl.SetTemplateDocument(NotesDocument(false));
    // Must run before the visit, since the captions carry the numbers. Three headings of the data
    // document have m_numberedNote 1 and become 1, 2 and 3; "Inte en not" has 0 and is neither
    // counted nor listed. The template's note gets no number here and shows as "Not 0".
    ctrl.RenumberNotes();
    CRecordedList list;
    CRepVisitorGetNotID visitor(list);
    visitor.VisitCtrl(&ctrl);
    // The note without an id keeps its number (2) but is not listed.
    EXPECT_EQ(list.items, (std::vector<CString>{"Not 1 Redovisningsprinciper=S3001", "Not 3 Egen not=E1",
                                                "-----------------=", "Not 0 Redovisningsprinciper=S3001"}));
}

TEST_F(NoteListTest, OwnTemplateFilter)
{
    EXPECT_EQ(GetOwnTemplateFileFilter(), "Egen årsredovisningsmall (*.USR)|*.USR|Alla filer (*.*)|*.*||");
}

} // namespace
