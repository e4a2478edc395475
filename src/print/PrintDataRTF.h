#pragma once

// CPrintDataRTF is a printable document that prints either through the line printer of a print
// job or into an RTF file, with the same print code. In RTF mode the texts of one output line
// are collected in up to 20 line items, and every completed line is written as one RTF
// paragraph with tab stops or, inside a table, as one RTF table row. Positions are the printout
// percentages (0 to 100 of the printable width); the RTF line is 9026 twips wide.

#include "print/PRTFFile.h"
#include "print/PrintData.h"

#include <array>
#include <memory>
#include <vector>

// Whether an open table is written as RTF table rows (the INI setting "RTFTable", default on);
// off, table rows are written as lines with tab stops. Process-wide; the application sets it
// from its settings at start-up.
bool GetRtfTableSetting();
void SetRtfTableSetting(bool on);

// Twips of the RTF line for a position in percent, rounded.
int RtfTwipsFromPercent(int percent);

class CPrintDataRTF : public CPrintData
{
public:
    static constexpr int kLineItems = 20;

    CPrintDataRTF();
    ~CPrintDataRTF() override;

    // ---- Overrides: outside RTF mode they behave as the base operations --------------------------
    void SetFont(const char* face, BYTE pitchAndFamily, int points, bool bold = false, bool italic = false,
                 bool underline = false, bool strikeOut = false) override;
    void SetTextStyle(int style) override;
    void PrintResourceHeading(UINT id) override;
    void KeepLines(int lines) override;
    void NewLine(int percent = 100) override;
    void PageBreak() override;
    void GetPosition(int* x, int* y, int* page) override;
    void MoveTo(int x, int y, int page) override;
    void UpdateMaxPosition(int* x, int* y, int* page) override;
    void MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool bold = false,
                       bool italic = false, bool underline = false) override;
    CString& FitText(CString& out, const char* text, int x1, int x2, int mode = 0) override;
    void PrintText(const char* text, int newLine = 0) override;
    void PrintTextAt(int x, const char* text, int newLine = 0) override;
    void PrintTextAtMm(int mm, const char* text, int newLine = 0) override;
    void PrintCentred(int x1, int x2, const char* text, int newLine = 0) override;
    void PrintRight(int x, const char* text, int newLine = 0) override;

    // ---- Operations that only the line printer can carry out fully ---------------------------------
    // A horizontal rule from x1 to x2 on the current line (in RTF mode an item without text).
    virtual void PrintRule(int x1, int x2, int newLine = 0);
    // Page numbers, string references and pictures never reach the RTF file.
    virtual void PrintPageNumberField(int x, int value, bool xInPercent = true);
    virtual void PrintStringRef(int x, const CString* reference);
    virtual void PrintPicture(const char* picture, int placement, bool advance);

    // ---- The RTF file ---------------------------------------------------------------------------
    bool OpenRtf(const char* path);
    void AddRtfFont(const char* face);
    void WriteRtfHeader(const char* first, const char* second);
    void SetRtfHeaderTexts(const char* first, const char* second);
    // The page setup of an A4 page with 1440-twip margins, then the document's own print step.
    void StartRtfPages();
    void CloseRtf();
    // A count of 0 or less closes the table; a positive count opens one with count + 1 column
    // edges in percent (the left edge, then each column's right edge), which stay the caller's.
    void SetRtfTable(int columnCount, const int* edges, const int* second = nullptr);
    // Writes into the file of another document from now on; only the other one closes it.
    void ShareRtfOutput(CPrintDataRTF* other, int value);
    // The face's number in the RTF font table; the default font's number when it is not there.
    int FontNumber(const char* face) const;
    // The number a face outside the font table is written with (0 unless set).
    void SetDefaultFontNumber(int number);

    // The faces of the RTF font table (a face's number is its index); not owned.
    void SetFontCollection(const std::vector<CString>* faces) { m_fonts = faces; }
    bool IsRtfMode() const { return m_bRtfMode; }
    CPRTFFile* GetRtfFile() const { return m_rtfFile; }

protected:
    struct LineItem
    {
        int fontNumber = 0;
        int points = 10;
        int alignment = 0;  // 0 left, 1 centred, 2 right
        int x = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        CString text;
        bool rule = false;
        int width = 0;
        bool fontChanged = false;
        bool hasText = false;
    };

    void ResetLineItems();
    void NextLineItem();
    LineItem& Current() { return m_items[static_cast<size_t>(m_current)]; }
    // Starts the next item with a text at x (0 left, 1 centred, 2 right aligned); the other
    // fields stay as the slot holds them.
    LineItem& NextTextItem(int x, int alignment, const char* text);
    void WritePendingLine();
    void WriteTableRow();
    void WriteParagraph();
    void CloseTableState();

    const std::vector<CString>* m_fonts = nullptr;
    int m_defaultFont = 0;
    bool m_bRtfMode = false;
    std::unique_ptr<CPRTFFile> m_ownedFile;
    CPRTFFile* m_rtfFile = nullptr;
    std::array<LineItem, kLineItems> m_items;
    int m_current = 0;
    int m_rowCounter = -1;
    int m_columnCount = 0;
    const int* m_columnEdges = nullptr;
    const int* m_secondEdges = nullptr;
};
