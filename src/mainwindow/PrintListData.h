#pragma once

// The print list: the twelve descriptions of the print central with the page range and the
// number of copies. One list serves the whole program; the print command resets it and fills
// its schedule and document lists before every opening of the print central. A print list can
// be saved as an XML file ("Utskriftslista.rpt") and loaded back; the page range, the copies,
// the number ranges and the lists are never stored.

#include "mainwindow/PrintDescriptions.h"

class CPrintListData
{
public:
    CPrintListData() = default;

    // Every description back to its reset values; the page range and the copies stay.
    void Reset();
    // True when at least one part would print.
    bool AnySelected() const;
    // The file's text as WriteXml writes it (today's date and the program's version).
    CString BuildXml() const;
    // Writes the file through a temporary file and a rename; false (the old file untouched)
    // when it cannot be created or written.
    bool WriteXml(const CString& path) const;
    // When the file loads: resets and reads every description; otherwise changes nothing.
    bool ReadXml(const CString& path);

    int m_bAllPages = 1;
    int m_nFirstPage = 1;
    int m_nLastPage = 1;
    int m_nCopies = 1;

    CKontoPrintInfoData m_konto;
    CBokForPrintInfoData m_bokFor;
    CHuvudBokPrintInfoData m_huvudBok;
    CRapportPrintInfoData m_rapport;
    CRapportEngPrintInfoData m_rapportEng;
    CBilagePrintInfoData m_bilage;
    CArsRedovisningPrintInfoData m_arsRedovisning;
    CArsRedovisningEngPrintInfoData m_arsRedovisningEng;
    CAtgarderPrintInfoData m_atgarder;
    CAtgarderPrintInfoData m_atgarderAR;
    CKopplingsTabellPrintInfoData m_kopplingsTabell;
    CKontrollPrintInfoData m_kontroll;
};

// Prepares the print list each time the print central opens with a closing open: all pages,
// first and last page 0, one copy; the current schedule recorded; the schedule list built with
// every schedule; the two document selections collected.
void PreparePrintList(CPrintListData& list, CBlkSel& schedules, CARSel& documents, CARSel& englishDocuments);
