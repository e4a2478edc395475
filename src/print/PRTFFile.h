#pragma once

// CPRTFFile writes a Rich Text Format file piece by piece: the document start with its font
// table, the page setup, one header, paragraphs with tab stops, font changes and escaped text,
// page breaks and the document end. It knows nothing of layout: the RTF print data decides what
// goes into each paragraph or table row and calls the writer in order. Everything is written as
// cp1252 bytes in the order of the calls.
//
// A failed write makes that one operation answer false; later calls go on writing.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"
#include "system/BinaryFile.h"

// Tab-stop kinds of AddTabStop.
enum : int {
    RTFTAB_LEFT = 0,
    RTFTAB_CENTRED = 1,
    RTFTAB_RIGHT = 2,
};

// While on, text runs are written as they are: the caller passes text that is already RTF.
// Process-wide, off at start; whoever turns it on restores it.
bool GetRtfRawText();
void SetRtfRawText(bool raw);

class CPRTFFile : public CFile
{
public:
    CPRTFFile() = default;

    // Creates or truncates the file for writing.
    bool OpenForWriting(const char* path);

    bool WriteDocumentStart();
    bool AddFont(const char* face);
    bool WriteHeader(const char* first, const char* second);
    bool WritePageSetup(int paperWidth, int paperHeight, const RECT& margins);
    bool AddTabStop(int position, int kind, bool last);
    bool SetRunFont(int fontNumber, int points, bool bold, bool italic, bool underline);
    bool WriteTab();
    bool WriteRun(const char* text);
    bool EndParagraph();
    bool NewPage();
    bool WriteDocumentEnd();
    void SetHeaderTexts(const char* first, const char* second);

    // Writes bytes as they are (table rows of the print data).
    bool WriteRaw(const char* text);

private:
    bool Put(const char* text);
    bool Put(const CString& text) { return Put(text.GetString()); }

    CString m_headerFirst;
    CString m_headerSecond;
    int m_nextFont = 0;
    bool m_fontGroupOpen = false;
    bool m_tabGroupOpen = false;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    bool m_headerWritten = false;
};
