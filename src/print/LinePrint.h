#pragma once

// CLinePrint is the layout engine of every printout. Documents position text horizontally in
// percent of the printable width (0 the left margin, 100 the right margin, -100..-1 inside the
// left margin, 101..200 inside the right margin) and move down by lines of the current font. The
// engine keeps a cursor (x, y, page) in twips from the sheet's top-left corner, turns every call
// into drawing commands on the command list of the page where the output lands, breaks pages at
// the bottom margin, numbers pages within sections, puts the page header and footer on every
// page, and keeps per page the printer settings the page must be printed with.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"
#include "print/PrinterSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDC;
class CFont;
class CPrintData;
class CPrintCommand;
class CPrintCommandEx;
class CPrintCommandList;
class CPCFont;
class CPlaceHolderPrintCommand;
struct CPrintContext;

// The page header in force: texts of the header band and the footer, and the document whose
// page heading and footer print on every page.
struct CLinePrintHeader
{
    bool hasTexts = false;
    CString text1;  // left header text
    CString text2;  // left footer text
    CString text3;  // centred footer text
    bool pageNumber = false;
    bool footer = false;
    class CLinePrint* owner = nullptr;
    int pageInSection = 0;
    CPrintData* headingDocument = nullptr;
    intptr_t value1 = 0;
    intptr_t value2 = 0;

    void Clear();
};

constexpr int kMaxPrintSections = 250;

// Deletes a command that could not be handed to a page.
void DeletePrintCommandEx(CPrintCommandEx* command);

class CLinePrint
{
public:
    CLinePrint();
    CLinePrint(const CLinePrint&) = delete;
    CLinePrint& operator=(const CLinePrint&) = delete;
    virtual ~CLinePrint();

    // Sets the abort flag of page 0 and answers that page.
    virtual CPrintCommandList* Abort();

    // ---- Layout passes --------------------------------------------------------------------------
    void StartLayout(CDC* dc);
    // Like StartLayout, but the page number and the pages stay: binds a context in which pages
    // are played (a metafile being recorded).
    void BindPlaybackDC(CDC* dc);
    void Reset();
    CPrintCommandList* GetPage(int index);
    int GetPageCount() const;
    int XFromPercent(int x) const;
    void ApplyLayout(CDC* dc, int orientation);
    void EnsurePage();
    void PlayPage(CDC* dc, int page, int context);
    // What playing the first page does before it draws: the page total of the section still
    // open is stored, for the page number fields to show. Pages played elsewhere need it first.
    void CloseSectionForPlay();
    // Maps dc so that one logical unit is one twip, as binding a playback context does.
    static void MapTwips(CDC* dc);
    // Margins in millimetres used by the next ApplyLayout (empty = the defaults).
    void LoadMargins(const RECT& millimetres) { m_marginsMm = millimetres; }
    // Gives the layout context back the font it had before the engine selected its own.
    void RestoreLayoutFont();
    // Selects the page's current font into the bound context again (after a change of context).
    void ReselectFont();
    // The layout context only measures (it records nothing): the fonts made for it are kept
    // and selected again when a font comes back, as a list's plain and italic lines take turns,
    // instead of one made and deleted at every change. Ends with RestoreLayoutFont.
    void KeepLayoutFonts() { m_keepLayoutFonts = true; }

    // ---- Page settings --------------------------------------------------------------------------
    void SetFont(const char* face, BYTE pitchAndFamily, int points, bool bold, bool italic, bool underline,
                 bool strikeOut);
    void SetDuplex(int duplex);
    void SetOrientation(int orientation);
    void SetMargins(const RECT* millimetres);
    void SetScale(int horizontal, int vertical);
    void SetPrinter(HGLOBAL devNames, HGLOBAL devMode);

    // ---- Lines and breaks -----------------------------------------------------------------------
    void NewLine(int percent);
    void KeepLines(int lines);
    void PageBreak();
    void ConditionalPageBreak();
    void NewSection();
    void EndSection();
    void GetPosition(int* x, int* y, int* page);
    void MoveTo(int x, int y, int page);

    // ---- Text, cells and fields -------------------------------------------------------------------
    void PrintText(const char* text, int newLine);
    void PrintTextAt(int x, const char* text, int newLine);
    void PrintTextAtMm(int mm, const char* text, int newLine);
    void PrintCentred(int x1, int x2, const char* text, int newLine);
    void PrintRight(int x, const char* text, int newLine);
    // The same for a text made for the printout, which the page keeps as it is.
    void PrintTextAt(int x, CString&& text, int newLine);
    void PrintRight(int x, CString&& text, int newLine);
    void PrintFittedText(int x1, int x2, const char* text, int newLine);
    CString FitText(const char* text, int x1, int x2, int mode);
    CString FitTextMm(const char* text, int mm1, int mm2, int mode);
    void HLine(int x1, int x2, int newLine, COLORREF colour);
    void DrawCell(UINT format, int x1, int x2, int leftEdge, int topEdge, int rightEdge, int bottomEdge,
                  const char* text, COLORREF fill, int lines, bool multiLine);
    void MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                       bool underline, int inset);
    void WrappedText(const char* text, int x1, int x2, UINT format, int inset);
    int CountTextLines(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                       bool underline, int inset);
    int TextHeight(const char* text, const char* face, int points, int x1, int x2, bool bold, bool italic,
                   bool underline, int inset);
    void AddPageNumberField(int x, int pageNumber, bool xIsPercent, bool omitSingle);
    void AddStringRefField(int x, const CString* text);
    void AddPicture(const char* fileName, int alignment, bool advance);
    void AddPlaceHolder(CPlaceHolderPrintCommand* command, const char* text);

    // ---- Whole pages and objects ------------------------------------------------------------------
    void AddDocumentPage(CPrintData* document, int value1, int value2);
    void AddFullPageCommand(CPrintCommandEx* command);
    void AddObject(CPrintData* document, int valueA, int valueB);

    // ---- Header record ----------------------------------------------------------------------------
    void SetHeader(bool hasTexts, const char* text1, const char* text2, const char* text3, bool pageNumber,
                   bool footer, CPrintData* headingDocument, intptr_t value1, intptr_t value2);
    void ClearHeader();
    const CLinePrintHeader& Header() const { return m_header; }

    // ---- Geometry, for documents and the drawing commands -------------------------------------------
    const RECT& MarginsTwips() const { return m_margins; }
    // Margins in twips for what follows on the current page (a page of its own layout, such
    // as a cover); the caller puts back the ones it had before the page ends.
    void SetMarginsTwips(const RECT& twips) { m_margins = twips; }
    const RECT& MarginsMm() const { return m_marginsMm; }
    int LeftMargin() const { return m_margins.left; }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }
    int PrintableWidth() const { return m_pageWidth - m_margins.right - m_margins.left; }
    int PrintableHeight() const { return m_pageHeight - m_margins.bottom - m_margins.top; }
    int BottomLimit() const { return m_pageHeight - m_margins.bottom; }
    int FooterLimit() const { return m_footerLimit; }
    int Orientation() const { return m_orientation; }
    bool IsLandscape() const { return m_orientation == 2; }
    int BodyStart() const { return m_bodyStart; }
    int CursorX() const { return m_x; }
    int CursorY() const { return m_y; }
    int CurrentPage() const { return m_page; }
    int LastStartedPage() const { return m_lastStartedPage; }
    int SectionCount() const { return m_sectionCount; }
    int SectionFirstPage() const { return m_sectionFirstPage; }
    // Page total of a stored section (slot 0..249).
    const int* SectionTotal(int slot) const;
    bool IsAtTopLeft() const { return m_x == m_margins.left && m_y == m_margins.top; }
    bool IsHeaderMode() const { return m_bHeaderMode; }
    // A page break was asked for and the next page has not begun yet.
    bool IsNewPagePending() const { return m_newPagePending != 0; }
    int LineHeight() const;
    int TextWidth(const char* text) const;
    CDC* GetDC() const { return m_pDC; }

    // Line spacing in percent (120 when reset); a caller may set it just before a NewLine.
    int m_lineSpacing = 120;

    // Set by a document's page heading when it printed a title, so that the NewLine that
    // started the page adds no further line. Shared by every engine: one lays out at a time.
    static void SetTitlePrinted(bool printed);
    static bool TitlePrinted();

private:
    friend class CLinePrintTest;

    CPrintCommandList* CurrentList();
    void Append(CPrintCommand* command);
    void EndLineIfFlag(int newLine);
    // Moves to the next page first when a text of the height would reach the bottom limit.
    void BreakBeforeText(int height);
    void AppendText(const CString& text, const RECT& rect, UINT format, int maxLines = -1);
    // Where a single-line text goes and where the line continues after it.
    struct SPlacedText
    {
        CRect rect;
        int nextX;
    };
    // Prints a text on the current line: an empty one only ends the line when asked; otherwise
    // place, given the measured size once a page break is done, says where the text goes.
    template <class Place>
    void PrintSingleLine(CString&& text, int newLine, UINT format, const Place& place);
    void RecordPrintingOffset();
    void BeginPage();
    void StoreSectionTotal();
    void RecordFont(const CPCFont& font);
    void SelectLayoutFont(const CPCFont& font);
    void SetupTwips(CDC* dc);
    void ApplyPrintingOffset(const CSize& offset);
    int LineHeightAt(int spacing) const;
    bool SamePrinterAsInForce(HGLOBAL names, HGLOBAL mode) const;
    CSize MeasureText(const char* text, int count) const;
    CString FitToWidth(const char* text, int width, int mode) const;
    int MeasureWrapped(const CString& text, int left, int right, UINT format) const;
    int FontHeightTwips() const;
    int MarkupPieceHeight(const char* text, const char* face, int points, int left, int right, bool bold,
                          bool italic, bool underline, int top, int bottom, int start, int* consumed);

    RECT m_marginsMm{};
    RECT m_margins{};
    int m_bodyStart = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_footerLimit = INT32_MAX;
    std::array<int, kMaxPrintSections> m_sections{};
    int m_sectionCount = 0;
    bool m_bSectionOpen = true;
    CLinePrintHeader m_header;
    int m_orientation = -1;
    int m_newPagePending = 0;
    bool m_bFrontSideNext = false;
    bool m_bNewSectionPending = false;
    int m_lastStartedPage = -1;
    int m_pendingDuplex = -2;
    int m_pendingOrientation = -2;
    int m_firstDeviceOrientation = -1;
    int m_pendingScaleX = -1;
    int m_pendingScaleY = -1;
    HGLOBAL m_pendingDevNames = nullptr;
    HGLOBAL m_pendingDevMode = nullptr;
    CDC* m_pDC = nullptr;
    int m_x = 0;
    int m_y = 0;
    bool m_bHeaderMode = false;
    std::vector<CPrintCommandList*> m_pages;
    int m_page = 0;
    int m_printerChangePage = -1;
    HGLOBAL m_devNames = nullptr;
    HGLOBAL m_devMode = nullptr;
    int m_sectionFirstPage = 0;
    bool m_bSectionClosedForPlay = false;
    bool m_bPendingPrinter = false;
    // The program's print context, asked for at every text a page places: it stays where it is
    // for the life of the program.
    CPrintContext* m_context;
    std::unique_ptr<CFont> m_layoutFont;
    void* m_layoutDeviceFont = nullptr;
    bool m_keepLayoutFonts = false;
    // The fonts made before the selected one, the one selected last at the end.
    std::vector<std::unique_ptr<CFont>> m_keptLayoutFonts;
};
