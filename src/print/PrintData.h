#pragma once

// CPrintData is the base of everything that can be printed. A document describes its printout
// in its print step and page heading and footer, calling the drawing operations below; while a
// print job lays it out it is bound to the job's line printer and every operation is forwarded
// there. A document that is not bound ignores the drawing operations, so its print code can run
// harmlessly outside a job.
//
// CHeader is the page-header item: printed by the job before a document, it installs the page
// header, footer and heading document in the line printer.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"
#include "print/PrinterSettings.h"

#include <array>
#include <cstdint>

class CDC;
class CLinePrint;
class CPrintCommandEx;
class CPlaceHolderPrintCommand;
class CPrintDialog;
class CPrintInfoStruct;

// "No fill" for the fill colour of cells and rules.
constexpr COLORREF kNoFill = 0xFF000000;

// One column of a printout's column headings and cells; a left position of -1 marks a record
// not in use, and the first such record ends the list.
struct CPrintColumn
{
    int left = -1;
    int right = -1;   // -1: the default given when the headings are printed
    UINT format = 0;  // DrawText flags
    CString heading;
};

constexpr int kPrintColumnCount = 256;

class CPrintData
{
public:
    CPrintData() = default;
    CPrintData(const CPrintData&) = delete;
    CPrintData& operator=(const CPrintData&) = delete;
    virtual ~CPrintData();

    // ---- Print steps and callbacks --------------------------------------------------------------
    virtual bool BeginPrintWithSettings(CPrintInfoStruct* settings, CPrintDialog* dialog);
    virtual bool BeginPrint(int value, CPrintDialog* dialog);
    virtual int PrintWithSettings(CPrintInfoStruct* settings);
    virtual int Print(int value);
    virtual bool PrintPageHeadingById(intptr_t value, int pageInSection);
    virtual bool PrintPageHeading(int value, int pageInSection);
    virtual bool PrintPageFooterById(intptr_t value, int pageInSection);
    virtual bool PrintPageFooter(int value, int pageInSection);
    // Calibration offset of the printout in millimetres.
    virtual CSize GetPrintingOffset(CSize& offset);
    virtual bool EndPrint();
    virtual HGLOBAL GetDevNames();
    virtual HGLOBAL GetDevMode();
    virtual void AbortPrint();
    virtual bool MeasureObjectById(int id, const CRect& area, int part, int start, int* next);
    virtual bool MeasureObject(int value, const CRect& area, int part, int start, int* next);
    virtual bool DrawObject(CDC* dc, int valueA, int valueB, const CRect& rect, int part, int start);
    virtual void DrawBlockPage(CDC* dc, int value1, int value2);

    // ---- Fonts and headings ---------------------------------------------------------------------
    virtual void SetFont(const char* face, BYTE pitchAndFamily, int points, bool bold = false, bool italic = false,
                         bool underline = false, bool strikeOut = false);
    // 0 = 10 pt, 1 = 10 pt bold, 2 = 10 pt italic, 3 = 14 pt bold, in the default face.
    virtual void SetTextStyle(int style);
    virtual void PrintResourceHeading(UINT id);
    virtual void SetHeading1Style();
    virtual void SetHeading2Style();
    virtual void SetHeading3Style();
    virtual void PrintHeading1(const char* text, int x);
    virtual void PrintHeading1(UINT id, int x);
    virtual void PrintHeading2(const char* text, int x);
    virtual void PrintHeading2(UINT id, int x);
    virtual void PrintHeading3(const char* text, int x);
    virtual void PrintHeading3(UINT id, int x);

    // ---- Page settings ------------------------------------------------------------------------
    virtual void SetDuplex(int duplex);
    virtual void SetOrientation(int orientation);
    virtual void SetMargins(const RECT* millimetres);
    virtual void SetScale(int horizontal, int vertical);
    virtual void SetPrinter(HGLOBAL devNames, HGLOBAL devMode);

    // ---- Lines, breaks and the cursor -------------------------------------------------------------
    virtual void KeepLines(int lines);
    virtual void NewLine(int percent = 100);
    virtual void PageBreak();
    virtual void ConditionalPageBreak();
    virtual void NewSection();
    virtual void GetPosition(int* x, int* y, int* page);
    virtual void MoveTo(int x, int y, int page);
    virtual void UpdateMaxPosition(int* x, int* y, int* page);

    // ---- Output -------------------------------------------------------------------------------
    virtual void HLine(int x1, int x2, int newLine = 0, COLORREF colour = 0);
    virtual void MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool bold = false,
                               bool italic = false, bool underline = false);
    virtual void WrappedText(const char* text, int x1, int x2, UINT format = 0);
    virtual CString& FitText(CString& out, const char* text, int x1, int x2, int mode = 0);
    virtual CString& FitTextMm(CString& out, const char* text, int leftMm, int rightMm, int mode = 0);
    virtual void PrintText(const char* text, int newLine = 0);
    virtual void PrintTitleById(int value1, int value2);
    virtual bool PrintPendingTitle(int value1, int value2);
    virtual void PrintColumnHeadings(int defaultRight = 100, int lines = 1);
    virtual void PrintColumnCell(int index, const char* text, COLORREF fill = kNoFill, int lines = 1);
    virtual void ResetColumns();
    virtual void DrawCell(int x1, int x2, int leftEdge, int topEdge, int rightEdge, int bottomEdge, UINT format,
                          const char* text, COLORREF fill = kNoFill, int lines = 1, bool multiLine = true);
    virtual void PrintTextAt(int x, const char* text, int newLine = 0);
    virtual void PrintFittedText(int x1, int x2, const char* text, int newLine = 0);
    virtual void PrintTextAtMm(int mm, const char* text, int newLine = 0);
    virtual void PrintCentred(int x1, int x2, const char* text, int newLine = 0);
    virtual void PrintRight(int x, const char* text, int newLine = 0);
    // One printed line at x for each line of the text (lines end at CR; an LF after it is
    // dropped).
    void PrintMultiLineText(const char* text, int x);
    virtual void AddDocumentPage(CPrintData* document, int value1, int value2);
    // Ownership of the command passes to the page.
    virtual void AddFullPageCommand(CPrintCommandEx* command);

    // ---- Small helpers ------------------------------------------------------------------------
    void ResetPrintState();
    // Starts a titled part: a page with content is closed, the title prints at the top of every
    // page, the first time as given and afterwards with the continuation text (", forts." when
    // none is given) appended once.
    bool SetTitle(const char* text, const char* continuation = nullptr);
    void SetColumn(int index, int left, UINT format, const char* heading);
    void EndSection();
    void PrintSizedHeading(int points, const char* text, int x);
    void AddPageNumberField(int x, int pageNumber, bool xIsPercent = true, bool omitSingle = false);
    void AddStringRefField(int x, const CString* text);
    void AddPicture(const char* fileName, int alignment, bool advance);
    void AddPlaceHolder(CPlaceHolderPrintCommand* command, const char* text);
    void AddObject(int value);
    void AddObjectById(int id);
    int StartForRightAlign(const char* text, int x);
    bool IsAtPageTop();
    CSize GetPrintableSize();

    CLinePrint* GetLinePrint() const { return m_pLinePrint; }
    void SetLinePrint(CLinePrint* linePrint) { m_pLinePrint = linePrint; }
    const CPrintColumn& Column(int index) const { return m_columns[static_cast<size_t>(index)]; }
    const CString& PendingTitle() const { return m_title; }

    // The default face of printouts.
    static constexpr const char* kDefaultFace = "Arial";
    static constexpr BYTE kDefaultPitchAndFamily = 32;

protected:
    bool m_bBusy = false;
    CString m_title;
    CString m_continuation;
    std::array<CPrintColumn, kPrintColumnCount> m_columns;
    CLinePrint* m_pLinePrint = nullptr;

private:
    void HeadingAt(int points, const char* text, int x);
};

// The page-header item. Built with texts it installs them as the page header (a left header
// text, a left footer text and a centred footer text, with page numbers and footer as asked);
// built with a heading document it makes that document's page heading and footer print on every
// page. Built without arguments it clears the header for the items that follow.
class CHeader : public CPrintData
{
public:
    CHeader();
    CHeader(const char* text1, const char* text2, const char* text3, bool pageNumber, bool footer,
            CPrintData* headingDocument, intptr_t value1, intptr_t value2);

    int Print(int value) override;
    int PrintWithSettings(CPrintInfoStruct* settings) override;

    bool IsEnabled() const { return m_bEnabled; }
    CPrintData* HeadingDocument() const { return m_pHeadingDocument; }
    intptr_t Value1() const { return m_value1; }
    intptr_t Value2() const { return m_value2; }

private:
    bool m_bEnabled = false;
    bool m_bHasTexts = false;
    CString m_text1;
    CString m_text2;
    CString m_text3;
    bool m_bPageNumber = false;
    bool m_bFooter = false;
    CPrintData* m_pHeadingDocument = nullptr;
    intptr_t m_value1 = 0;
    intptr_t m_value2 = 0;
};
