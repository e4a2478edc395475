#pragma once

// The two writers of a document: the data writer, which saves a closing's data document
// ("ArDok.bin"), and the export writer, which writes own documents and templates that another
// closing can import and which leaves out the amounts of table cells. Both walk the tree and
// send the events of the report language to a saver.

#include "report/RepVisitor.h"

class CReportSaver;

class CRepVisitorData : public CRepVisitorBase
{
public:
    explicit CRepVisitorData(CReportSaver* saver) : m_saver(saver), m_noteDataForm(1) {}

    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;
    void VisitAlt(CReportAlt* alternative) override;
    void VisitTable(CRepTabell* table) override;
    void VisitText(CRepText* text) override;
    // The form in which a cell's text is written.
    virtual CString CellText(const CString& text);

protected:
    CReportSaver* m_saver;
    // 1: note definitions in their data form (row ids), 0: template form (row names).
    int m_noteDataForm;
};

class CRepVisitorExportDataDoc : public CRepVisitorData
{
public:
    explicit CRepVisitorExportDataDoc(CReportSaver* saver) : CRepVisitorData(saver) { m_noteDataForm = 0; }
    // Empty for an empty text and for one that reads as a number.
    CString CellText(const CString& text) override;
};

// The data document of a controller written with the data writer into bytes.
std::string WriteReportData(CReportDoc& doc);
