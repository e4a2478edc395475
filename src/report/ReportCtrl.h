#pragma once

// The controller of an annual report: the template document ("ardok.mal" of the template
// folder), the data document (the closing's "ArDok.bin"), their comparison, the note manager
// and the field manager, with the pair of file flags that the attached elements of its
// documents set when they change. One controller serves the open closing (GetReportCtrl); the
// document import and export commands make short-lived ones, whose changes never reach the
// open closing's flags.
//
// Every file is written to a temporary file beside the target and renamed over it, so a
// failed save leaves the old file as it was and the document modified. An import replaces the
// data document only once the file was read, passed the K2 test and is a data document.
// Failures are shown in warning boxes and answered with 0; nothing is thrown.

#include "report/ArFieldMan.h"
#include "report/RepDiff.h"
#include "report/RepNotMan.h"
#include "report/ReportDoc.h"
#include "report/RepLang.h"

#include <memory>

class CReportBuilder;

class CReportCtrl
{
public:
    // Which table of file messages a read or write uses.
    enum FileRole { ROLE_TEMPLATE, ROLE_DATA, ROLE_IMPORT, ROLE_EXPORT };

    CReportCtrl() = default;
    CReportCtrl(const CReportCtrl&) = delete;
    CReportCtrl& operator=(const CReportCtrl&) = delete;
    virtual ~CReportCtrl() = default;

    CReportDoc* GetDataDocument() const { return m_dataDocument.get(); }
    CReportDoc* GetTemplateDocument() const { return m_templateDocument.get(); }
    // Takes a document; it is attached with this controller's file flags.
    void SetDataDocument(std::unique_ptr<CReportDoc> doc);
    void SetTemplateDocument(std::unique_ptr<CReportDoc> doc);

    int LoadTemplate(const char* path);
    // Asks before an existing data document is discarded.
    int LoadDataFile(const char* path);
    // The opening of a closing: 0 only when "ArDok.bin" exists and no byte of it can be read
    // (a file error). A report that reads only in part, is damaged, empty or no report at all
    // is set aside as "ArDok-skadad.bin" (numbered when that name is taken) with its bytes as
    // they were; one message names the line and asks whether a new report is wanted, and the
    // closing opens without a report.
    int LoadDocuments();
    // Whether the user asked, at the last LoadDocuments, for a new report in place of one that
    // could not be read; asking clears it.
    bool TakeNewReportRequest();
    int LoadTemplateAndCreateData();
    void CreateDataFromTemplate();
    // Brings the selected template headings and new alternatives into the data document
    // (creating it from the template when there is none), marks and attaches it, renumbers.
    void RefreshDocument();
    CRepDiffDoc& CompareDocuments();
    CRepNotMan& RenumberNotes();
    CArFieldMan& RefreshFieldValues();
    // The data document's field table becomes the field manager's report fields.
    void ApplyFieldValues();
    int SaveDataFile(const char* path);
    // 1 when nothing had to be written or it was; 0 when called while it runs.
    int SaveIfModified();
    int ExportDocument(const char* path);
    int ImportDocumentFile(const char* path, int& isK2, int& isK3, bool quiet);

    int GetHighestOwnDocumentNumber();
    bool IsDataFileModified() const { return m_dataDocument && m_dataDocument->IsFileModified(); }

    CReportFileFlags m_fileFlags;
    std::unique_ptr<CReportDoc> m_templateDocument;
    std::unique_ptr<CReportDoc> m_dataDocument;
    CRepDiffDoc m_comparison;
    CRepNotMan m_noteManager;
    CArFieldMan m_fieldMan;

private:
    // Reads the file through the builder; file errors are shown with the role's texts.
    static int ReadFile(const char* path, FileRole role, CReportBuilder& builder);
    int WriteDocument(const char* path, FileRole role, bool exportForm);
    void InstallData(std::unique_ptr<CReportDoc> doc);
    // The closing's data file: 1 read and installed, 0 set aside as damaged, -1 a file error or
    // the user kept the edited document.
    int LoadClosingDataFile(const char* path);
    void SetAsideDamagedFile(const char* path, const CRepReadFailure& failure, const std::string& bytes);

    bool m_saving = false;
    bool m_newReportWanted = false;
    // A damaged data file that could not be renamed; SaveIfModified does not write over it.
    CString m_protectedDataFile;
};

// The controller of the open closing's annual report (null when none is registered).
CReportCtrl* GetReportCtrl();
// Registers it (not owned); returns the previous one.
CReportCtrl* SetReportCtrl(CReportCtrl* ctrl);

// The controller that belongs to the open closing, destroyed and created anew (and registered)
// with every reset of the closing model.
CReportCtrl& RecreateOpenReportCtrl();
// The registered controller, or, when none is registered yet (the first closing of a run, made
// before anything was opened), the open closing's own, created and registered.
CReportCtrl& EnsureOpenReportCtrl();
// Destroys the open closing's controller (nothing registered afterwards).
void DestroyOpenReportCtrl();

// The path of "ardok.mal" in the template folder and of "ArDok.bin" in the closing's bin folder.
CString GetReportTemplatePath();
CString GetReportDataPath();

// The file message of a role and a system error code; empty for a path that is no regular
// file.
CString ReportFileErrorText(CReportCtrl::FileRole role, bool writing, unsigned error);
