#pragma once

// The annual-report editor's command logic that does not need the editor window: done-marking
// down and up the document tree, the questions asked before a document is changed or deleted,
// the creation of standard documents around the standard-document dialog, and the signature
// documents' values. The editor dialog calls these and repaints; whether the closing may be
// changed at all it asks before.

#include "platform/text/String.h"
#include "report/RepVisitor.h"

#include <functional>

class CArCtrl;
class CReportRub;
class CRepTabell;

// Toggles the current document's done mark: done marks every sub-document done too; not done
// clears the done mark of every done ancestor row. False when the current row is no document.
bool ToggleDoneMark(CArCtrl& ctrl);

// The questions before a change of the current document. The done-mark question: true when
// the document is not done or the user chose to clear the mark (it is then cleared). The
// changed-alternative question: true when no changed alternative is kept or the user chose to
// go on; "Välj ändrat alt." brings the kept alternative back and answers false.
bool ConfirmChangeOfDoneDocument(CArCtrl& ctrl);
bool ConfirmChangeOverChangedAlternative(CArCtrl& ctrl);

// The refusal of an obligatory K2 document and the delete question: true when the user chose
// "&Ja" (the caller then deletes the current document).
bool ConfirmDeleteCurrentDocument(CArCtrl& ctrl);

// The values of a field of the signature documents ("S4300", "S4307", "S4308" and their
// sub-documents): the first two values found and how many.
class CRepVisitorGetValues : public CRepVisitorAllData
{
public:
    explicit CRepVisitorGetValues(const char* fieldName) : m_fieldName(fieldName) {}
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;

    CString m_firstValue;
    CString m_secondValue;
    CString m_fieldName;
    int m_count = 0;

private:
    int m_inside = 0;
};

// Writes a value beside an element name in the signature documents' tables.
class CRepVisitorChangeValueForElementName : public CRepVisitorAllData
{
public:
    CRepVisitorChangeValueForElementName(const char* elementName, const char* value)
        : m_elementName(elementName), m_value(value)
    {
    }
    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;

    CString m_elementName;
    CString m_value;

private:
    int m_inside = 0;
};

// In every row whose first cell is the element name, the second cell gets the value.
void SetSignatureTableValue(CRepTabell& table, const char* elementName, const char* value);

// The standard documents: runs the dialog (automatic when the report has no data document yet;
// the runner answers IDOK or IDCANCEL), refreshes the data document when documents were
// marked and reloads the document list, and under a K2 annual closing carries the chosen
// auditing firm's name into every signature document. fromNewDocument: the editor's
// new-document command asks. lastAdded (when given) receives the heading created last, null
// when none was. 1 after OK, else 0.
int OpenStandardDocuments(CArCtrl& ctrl, const std::function<int(bool automatic)>& runDialog,
                          bool fromNewDocument = false, CReportRub** lastAdded = nullptr);
