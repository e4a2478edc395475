#pragma once

// The controller of an annual report: the template document, the data document and the field
// manager, with the pair of file flags that the attached elements of its documents set when
// they change. One controller serves the open closing (GetReportCtrl); the document import and
// export commands make short-lived ones, whose changes never reach the open closing's flags.

#include "report/ArFieldMan.h"
#include "report/ReportDoc.h"

#include <memory>

class CReportCtrl
{
public:
    CReportCtrl() = default;
    CReportCtrl(const CReportCtrl&) = delete;
    CReportCtrl& operator=(const CReportCtrl&) = delete;
    virtual ~CReportCtrl() = default;

    CReportDoc* GetDataDocument() const { return m_dataDocument.get(); }
    CReportDoc* GetTemplateDocument() const { return m_templateDocument.get(); }
    // Takes a document; it is attached with this controller's file flags.
    void SetDataDocument(std::unique_ptr<CReportDoc> doc);
    void SetTemplateDocument(std::unique_ptr<CReportDoc> doc);

    int GetHighestOwnDocumentNumber();

    CReportFileFlags m_fileFlags;
    std::unique_ptr<CReportDoc> m_templateDocument;
    std::unique_ptr<CReportDoc> m_dataDocument;
    CArFieldMan m_fieldMan;
};

// The controller of the open closing's annual report (null when none is registered).
CReportCtrl* GetReportCtrl();
// Registers it (not owned); returns the previous one.
CReportCtrl* SetReportCtrl(CReportCtrl* ctrl);
