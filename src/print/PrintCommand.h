#pragma once

// Drawing commands. The line printer does not draw while a printout is laid out: each call of
// a document becomes a small command on the list of the page where it lands, and playing a page
// calls every command of its list in order onto the device context. Recording first lets
// fields be filled only at the end (page totals, referenced strings) and lets several printers
// and the preview replay the same pages.
//
// Every coordinate is in twips from the sheet's top-left corner, y downward; the playback
// context maps one logical unit to one twip. Font sizes are in points (x 20 for twips).

#include "platform/gdi/DC.h"
#include "platform/text/BlockPool.h"
#include "platform/text/String.h"
#include "print/PrinterSettings.h"  // HGLOBAL, the handle of the printer-settings blocks

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CLinePrint;
class CPrintData;
struct CLinePrintHeader;

// The DrawText formats the engine records.
constexpr UINT kFormatSingleLeft = 2336;     // single line, no clipping, no prefix
constexpr UINT kFormatSingleCentred = 2337;
constexpr UINT kFormatSingleRight = 2338;
constexpr UINT kFormatLeft = 2304;           // no clipping, no prefix; breaks only at line breaks
constexpr UINT kFormatCentred = 2305;
constexpr UINT kFormatRight = 2306;
constexpr UINT kFormatNoPrefix = 2048;

class CPrintCommand
{
public:
    CPrintCommand() = default;
    CPrintCommand(const CPrintCommand&) = default;
    CPrintCommand& operator=(const CPrintCommand&) = default;
    // A long printout lays out millions of small commands and deletes each page's once it is
    // played: they come from the small-block pools, the larger ones from the heap.
    static void* operator new(std::size_t size)
    {
        return size <= kSmallBlockMax ? AllocateSmallBlock(size) : ::operator new(size);
    }
    static void operator delete(void* command, std::size_t size) noexcept
    {
        if (size <= kSmallBlockMax)
            ReleaseSmallBlock(command, size);
        else
            ::operator delete(command);
    }
    // context is handed through from the player; the commands here do not use it.
    virtual void Draw(CDC* dc, int context) = 0;
    virtual ~CPrintCommand() = default;
    // Moves the command up by dy twips.
    virtual void OffsetVertical(int dy) { (void)dy; }
    // A command without a position answers 30000 and -30000, neutral for the smallest top and
    // largest bottom of a run of commands.
    virtual int GetTop() const { return 30000; }
    virtual int GetBottom() const { return -30000; }
    virtual bool IsLineBreak() const { return false; }
    virtual bool IsBodyStart() const { return false; }
    virtual bool IsPlaceHolder() const { return false; }
    // The marker this command is, or null.
    virtual class CPCControlObject* AsControl() { return nullptr; }
    // Draws with nothing but the context and the command's own fields (no document, line
    // printer or caller's string is asked), so that its page may be played on a thread of its
    // own while other pages are.
    virtual bool PlaysAlone() const { return false; }
};

// A command that covers a rectangle (whole-page objects such as attachments).
class CPrintCommandEx : public CPrintCommand
{
public:
    CRect m_rect;
    int m_nValue1 = -1;
    int m_nValue2 = -1;
};

// A marker in a page list; draws nothing.
class CPCControlObject : public CPrintCommand
{
public:
    explicit CPCControlObject(int y) : m_y(y) {}
    void Draw(CDC*, int) override {}
    CPCControlObject* AsControl() override { return this; }
    bool PlaysAlone() const override { return true; }
    int m_y;
    int m_nIndex = -1;  // position in the page list, set when appended
};

// The page header band and the footer of one page.
class CPCHeader : public CPrintCommand
{
public:
    CPCHeader() = default;
    explicit CPCHeader(const CLinePrintHeader& header);
    void Draw(CDC* dc, int context) override;

    bool m_bHasTexts = false;
    CString m_strLeftHeader;
    CString m_strLeftFooter;
    CString m_strCentredFooter;
    bool m_bPageNumber = false;
    bool m_bFooter = false;
    CLinePrint* m_pOwner = nullptr;
    int m_nPageInSection = 0;
    CPrintData* m_pHeadingDocument = nullptr;
    intptr_t m_nValue1 = 0;
    intptr_t m_nValue2 = 0;
};

// Selects a font. The font the first font command of a page replaces is kept and selected back
// at the end of the page (EndPagePlayback); every font a later one replaces is deleted.
class CPCFont : public CPrintCommand
{
public:
    CPCFont(CDC* dc, const char* face, BYTE pitchAndFamily, int points, bool bold, bool italic, bool underline,
            bool strikeOut);
    CPCFont(const CPCFont&) = default;
    void Draw(CDC* dc, int context) override;
    bool PlaysAlone() const override { return true; }
    LOGFONT MakeLogFont() const;
    // Ends a page's font sequence on dc: the kept font comes back, the last page font goes.
    static void EndPagePlayback(CDC* dc);

    CDC* m_pDC;
    CString m_strFace;
    BYTE m_nPitchAndFamily;
    int m_nPoints;
    bool m_bBold;
    bool m_bItalic;
    bool m_bUnderline;
    BYTE m_nStrikeOut;
};

class CPCDrawText : public CPrintCommand
{
public:
    CPCDrawText(const CString& text, const RECT& rect, UINT format, int maxLines = -1)
        : m_strText(text), m_rect(rect), m_nFormat(format), m_nMaxLines(maxLines)
    {
    }
    CPCDrawText(CString&& text, const RECT& rect, UINT format, int maxLines = -1)
        : m_strText(std::move(text)), m_rect(rect), m_nFormat(format), m_nMaxLines(maxLines)
    {
    }
    void Draw(CDC* dc, int context) override;
    void OffsetVertical(int dy) override { m_rect.OffsetRect(0, -dy); }
    int GetTop() const override { return m_rect.top; }
    int GetBottom() const override { return m_rect.bottom; }
    bool PlaysAlone() const override { return true; }

    CString m_strText;
    CRect m_rect;
    UINT m_nFormat;
    int m_nMaxLines;  // -1: no limit
};

// One page's piece of a text in the "@" print markup; the whole text is laid out again at
// playback and only this piece is drawn.
class CPCMLDrawText : public CPrintCommand
{
public:
    CPCMLDrawText(const CString& text, int piece, int firstTop, const RECT& rect, const char* face, int height,
                  bool bold, bool italic, bool underline)
        : m_strText(text), m_nPiece(piece), m_nFirstTop(firstTop), m_rect(rect), m_strFace(face ? face : ""),
          m_nHeight(height), m_bBold(bold), m_bItalic(italic), m_bUnderline(underline)
    {
    }
    void Draw(CDC* dc, int context) override;
    void OffsetVertical(int dy) override { m_rect.OffsetRect(0, -dy); }
    int GetTop() const override { return m_rect.top; }
    int GetBottom() const override { return m_rect.bottom; }

    CString m_strText;
    int m_nPiece;
    int m_nFirstTop;
    CRect m_rect;
    UINT m_nFormat = kFormatNoPrefix;
    CString m_strFace;
    int m_nHeight;  // twips, negative
    bool m_bBold;
    bool m_bItalic;
    bool m_bUnderline;
};

// "n", or "n(t)" with the section's page total as known at playback.
class CPCPrintPageNum : public CPrintCommand
{
public:
    CPCPrintPageNum(int page, const RECT& rect, bool omitSingle, const int* sectionTotal)
        : m_nPage(page), m_rect(rect), m_bOmitSingle(omitSingle), m_pTotal(sectionTotal)
    {
    }
    void Draw(CDC* dc, int context) override;
    void OffsetVertical(int dy) override { m_rect.OffsetRect(0, -dy); }
    int GetTop() const override { return m_rect.top; }
    int GetBottom() const override { return m_rect.bottom; }
    // What Draw shows; empty when nothing is drawn.
    CString Text() const;

    int m_nPage;
    CRect m_rect;
    UINT m_nFormat = kFormatSingleRight;
    bool m_bOmitSingle;
    const int* m_pTotal;  // the section's slot in the line printer; null beyond 250 sections
};

// The current text of a string the caller owns ("###" fields).
class CPCStringRef : public CPrintCommand
{
public:
    CPCStringRef(const RECT& rect, const CString* text) : m_rect(rect), m_pText(text) {}
    void Draw(CDC* dc, int context) override;

    CRect m_rect;
    UINT m_nFormat = kFormatSingleRight;
    const CString* m_pText;
};

class CPCPicture : public CPrintCommand
{
public:
    CPCPicture(const CString& fileName, int alignment, const RECT& rect)
        : m_strFileName(fileName), m_nAlignment(alignment), m_rect(rect)
    {
    }
    void Draw(CDC* dc, int context) override;
    // Where the picture of that size (in twips) lands: shrunk to fit, never enlarged, at the top.
    CRect PlaceIn(int width, int height) const;

    CString m_strFileName;
    int m_nAlignment;  // 0 left, 1 centred, 2 right
    CRect m_rect;

private:
    std::shared_ptr<CBitmap> m_pBitmap;
    bool m_bLoaded = false;
};

// Moves logical (0, 0) to the sheet corner shifted by the calibration offset.
class CSetPrintingOffSet : public CPrintCommand
{
public:
    CSetPrintingOffSet(int xMm, int yMm) : m_nX(xMm), m_nY(yMm) {}
    void Draw(CDC* dc, int context) override;
    bool PlaysAlone() const override { return true; }

    int m_nX;
    int m_nY;
};

// Edge styles of a cell frame: 0 solid, 5 none, anything else dotted.
class CPCRect : public CPrintCommand
{
public:
    CPCRect(const RECT& rect, int left, int top, int right, int bottom)
        : m_rect(rect), m_nLeft(left), m_nTop(top), m_nRight(right), m_nBottom(bottom)
    {
    }
    void Draw(CDC* dc, int context) override;
    bool PlaysAlone() const override { return true; }
    void OffsetVertical(int dy) override { m_rect.OffsetRect(0, -dy); }
    int GetTop() const override { return m_rect.top; }
    int GetBottom() const override { return m_rect.bottom; }

    CRect m_rect;
    COLORREF m_colour = 0;
    BYTE m_bFill = 0;
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
};

// A rule (zero height) or a filled band.
class CPCFillRect : public CPrintCommand
{
public:
    CPCFillRect(const RECT& rect, COLORREF colour) : m_rect(rect), m_colour(colour) {}
    void Draw(CDC* dc, int context) override;
    bool PlaysAlone() const override { return true; }
    void OffsetVertical(int dy) override { m_rect.OffsetRect(0, -dy); }
    int GetTop() const override { return m_rect.top; }
    int GetBottom() const override { return m_rect.bottom; }

    CRect m_rect;
    COLORREF m_colour;
};

// A page the document draws itself.
class CPCBlkPage : public CPrintCommand
{
public:
    CPCBlkPage(CPrintData* document, int value1, int value2) : m_pDocument(document), m_nValue1(value1), m_nValue2(value2) {}
    void Draw(CDC* dc, int context) override;

    CPrintData* m_pDocument;
    int m_nValue1;
    int m_nValue2;
};

// One part of an object that spans pages, drawn by its document.
class CPCObject : public CPrintCommand
{
public:
    CPCObject(CPrintData* document, int valueA, int valueB, const RECT& rect, int part, int start)
        : m_pDocument(document), m_nValueA(valueA), m_nValueB(valueB), m_nPart(part), m_nStart(start), m_rect(rect)
    {
    }
    void Draw(CDC* dc, int context) override;

    CPrintData* m_pDocument;
    int m_nValueA;
    int m_nValueB;
    int m_nPart;
    int m_nStart;
    CRect m_rect;
};

class CPCCtrlLineBreak : public CPCControlObject
{
public:
    CPCCtrlLineBreak(int y, CPCFont* font) : CPCControlObject(y), m_pFont(font) {}
    bool IsLineBreak() const override { return true; }
    CPCFont* m_pFont;  // the font in force; owned by the same list
};

class CPCCtrlBody : public CPCControlObject
{
public:
    explicit CPCCtrlBody(int y) : CPCControlObject(y) {}
    bool IsBodyStart() const override { return true; }
    int m_nBody = 1;
};

// The commands of one page and the settings the page is printed with. The list owns its
// commands.
class CPrintCommandList
{
public:
    CPrintCommandList() { m_commands.reserve(30); }
    CPrintCommandList(const CPrintCommandList&) = delete;
    CPrintCommandList& operator=(const CPrintCommandList&) = delete;
    ~CPrintCommandList() { DeleteAll(); }

    // Appends a command (the list owns it from now on) and answers its index.
    int Add(CPrintCommand* command);
    int GetSize() const { return static_cast<int>(m_commands.size()); }
    void Reserve(int commands) { m_commands.reserve(static_cast<size_t>(std::max(commands, 0))); }
    CPrintCommand* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_commands[static_cast<size_t>(index)] : nullptr;
    }
    // Draws every command in order; the page's fonts are cleaned up afterwards.
    void Play(CDC* dc, int context);
    // Every command plays alone (see CPrintCommand::PlaysAlone). Noted as the commands are
    // added, while they are at hand: a command taken out again leaves the answer false.
    bool PlaysAlone() const { return m_playsAlone; }
    // Takes commands out without deleting them (the caller owns them then).
    void RemoveAt(int index, int count = 1);
    void DeleteAll();

    bool m_bAbort = false;
    CPCFont* m_pCurrentFont = nullptr;
    bool m_bFrontSide = false;
    int m_duplex = -1;
    int m_orientation = -1;
    RECT m_margins{};  // millimetres
    int m_scaleX = 100;
    int m_scaleY = 100;
    HGLOBAL m_hDevNames = nullptr;
    HGLOBAL m_hDevMode = nullptr;

private:
    std::vector<CPrintCommand*> m_commands;
    bool m_playsAlone = true;
};
