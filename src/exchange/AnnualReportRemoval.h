#pragma once

// The whole removal of the open closing's annual-report document, behind the main window's
// CAnnualReportDeletion service: before the document goes, the report is written as RTF to the
// caller's path once for each of the closing's two keep-a-copy flags that is set; afterwards
// both flags are cleared. The editor's window, the document itself, "ArDok.bin", the statement
// templates and the changed mark are the removal that was registered before this one, which
// this service wraps.

#include "mainwindow/MainFrameBackup.h"

class CAnnualReportRemoval : public CAnnualReportDeletion
{
public:
    // The removal registered so far (not owned).
    explicit CAnnualReportRemoval(CAnnualReportDeletion* inner) : m_inner(inner) {}

    bool HasReportDocument() override;
    int GetElectronicFilingSetting() override;
    // An empty path exports nothing; a closing without a report controller is left alone.
    void DeleteAnnualReportDocument(const CString& path) override;
    void SetInner(CAnnualReportDeletion* inner) { m_inner = inner; }

protected:
    // One RTF copy of the report; no completion message.
    virtual void WriteRtfCopy(const CString& path);

private:
    CAnnualReportDeletion* m_inner;
};

// Puts the whole removal in place of the one registered so far.
void RegisterAnnualReportRemoval();

// The automation server's parts of the start: the whole report removal in place of the least.
void RegisterAutomationParts();
