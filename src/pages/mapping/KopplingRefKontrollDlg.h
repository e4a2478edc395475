#pragma once

// The check of the annual report's note mapping references: for every note with at least one
// referenced row, the note's rows with their references and the amounts of both years. The
// reference-linking dialog of the annual-report editor builds the Export document and hands it
// over; the object prints it in the modal preview. It is a printable document only: the program
// never shows a window of its own for it.

#include "print/PrintData.h"
#include "platform/text/String.h"

class CKopplingRefKontrollDlg : public CPrintData
{
public:
    CKopplingRefKontrollDlg() = default;

    // The Export document: "Export" holding "ArsRedovisningKopplingsRefNot" with its notes.
    void SetDocumentText(const CString& text) { m_DocumentText = text; }
    const CString& GetDocumentText() const { return m_DocumentText; }

    // Lays the check out for pages 1 to 10000 and shows it in the modal preview; returns when
    // the preview is closed.
    void ShowPreview();

    // The closing's page header with the check's title and a rule under it.
    bool PrintPageHeading(int value, int pageInSection) override;
    // The notes with references; a text without "Export" warns and prints nothing.
    int Print(int value) override;

    // The number of note rows the last body step read (the fuzz entry bounds the output by it).
    int RowsRead() const { return m_RowsRead; }

private:
    CString m_DocumentText;
    int m_RowsRead = 0;
};

// The check of an Export document in the modal preview, as the annual-report editor's
// reference-linking dialog asks for it.
void ShowMappingReferenceCheck(const CString& exportText);
