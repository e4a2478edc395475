#pragma once

// The schedule page layouts: the raw cells of a layout resource (type 257) as the loader works
// on them, the drawn cells and pages it builds, and what the layout needs of the schedule it
// is loaded for.
//
// A layout resource, all values little-endian: u16 new-page flag, u16 footer flag, 4 x u16
// reserved, u16 S, S bytes of NUL-terminated cp1252 texts, u16 N, N cells of 21 bytes (s16
// left, u16 top, s16 right, u16 bottom in twips; byte section code; u16 kind bits 0-3, fill
// bits 4-5, type bits 6-9, font bits 10-14; s16 control id; u16 line and vertical-alignment
// flags; byte alignment flags; byte print flags; s16 text 1 offset; s16 text 2 offset).

#include "platform/text/String.h"

#include <cstdint>
#include <vector>

constexpr int kLayoutFontCount = 28;
constexpr int kLayoutCellBytes = 21;
constexpr int kLayoutHeaderBytes = 14;
// The section code of a cell removed while loading.
constexpr int kRemovedSection = 255;

// Cell kinds.
enum : int {
    CELLKIND_FRAME = 0,
    CELLKIND_CONTENT = 1,
    CELLKIND_BUTTON = 2,
    CELLKIND_PAGEBREAK = 3,
    CELLKIND_COPY = 5,
    CELLKIND_REPEAT_START = 7,
    CELLKIND_REPEAT_END = 8,
};

// Cell types.
enum : int {
    CELLTYPE_NONE = 0,
    CELLTYPE_LABEL = 1,
    CELLTYPE_INPUT = 2,
    CELLTYPE_INPUT2 = 3,
    CELLTYPE_OUTPUT = 4,
    CELLTYPE_PAGELINE = 6,
    CELLTYPE_BUTTON = 8,
};

// Raw line word: a 3-bit style group per side (1 solid, 2 dotted, 4 solid only within a frame,
// 5 both 1 and 4), then the rounded bit and the vertical alignment.
enum : unsigned {
    RAWLINE_LEFT_SHIFT = 0,
    RAWLINE_TOP_SHIFT = 3,
    RAWLINE_RIGHT_SHIFT = 6,
    RAWLINE_BOTTOM_SHIFT = 9,
    RAWLINE_ROUNDED = 0x1000,
    RAWLINE_VTOP = 0x2000,
    RAWLINE_VCENTER = 0x4000,
    RAWLINE_VBOTTOM = 0x8000,
};

// Raw alignment byte.
enum : unsigned {
    RAWALIGN_LEFT = 0x01,
    RAWALIGN_CENTER = 0x02,
    RAWALIGN_RIGHT = 0x04,
    RAWALIGN_WRAP = 0x08,
    RAWALIGN_TEXT2_ABOVE = 0x20,
    RAWALIGN_CHECKBOX = 0x40,
    RAWALIGN_SCREEN = 0x80,
};

// Raw print byte.
enum : unsigned {
    RAWPRINT_PRINTED = 0x01,
};

// The line flags of a built cell.
enum : unsigned {
    CELLLINE_LEFT_SOLID = 0x0001,
    CELLLINE_LEFT_DOTTED = 0x0002,
    CELLLINE_TOP_SOLID = 0x0004,
    CELLLINE_TOP_DOTTED = 0x0008,
    CELLLINE_RIGHT_SOLID = 0x0010,
    CELLLINE_RIGHT_DOTTED = 0x0020,
    CELLLINE_BOTTOM_SOLID = 0x0040,
    CELLLINE_BOTTOM_DOTTED = 0x0080,
    CELLLINE_ROUNDED = 0x0100,
    CELLLINE_VTOP = 0x0200,
    CELLLINE_VCENTER = 0x0400,
    CELLLINE_VBOTTOM = 0x0800,
    CELLLINE_LEFT = 0x1000,
    CELLLINE_CENTER = 0x2000,
    CELLLINE_RIGHT = 0x4000,
    CELLLINE_WRAP = 0x8000,
};

// The style flags of a built cell (the raw alignment bits 4-6).
enum : unsigned {
    CELLSTYLE_TEXT2_ABOVE = 0x02,
    CELLSTYLE_CHECKBOX = 0x04,
};

// One raw cell in working memory (coordinates widened to int so that scaling and repeat
// groups never wrap).
struct RawLayoutCell
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int sectionCode = 0;
    int kind = 0;
    int fillCode = 0;
    int type = 0;
    int fontIndex = 0;
    int controlId = 0;
    unsigned lineFlags = 0;
    unsigned alignFlags = 0;
    unsigned printFlags = 0;
    int text1 = 0; // offsets into the resource's text area
    int text2 = 0;

    // The style (0-7) of one side's group.
    int LineStyle(unsigned shift) const { return static_cast<int>((lineFlags >> shift) & 7u); }
};

// The working copy of one resource that the loader builds and hands to the schedule's hooks.
struct RawLayout
{
    int extentX = 0;
    int extentY = 0;
    std::vector<RawLayoutCell> cells;
    std::vector<char> texts; // the text area, every text ended by a zero byte
    bool newPage = false;
    bool footer = false;

    // The text at an offset of the area ("" for an offset outside it).
    const char* Text(int offset) const;
};

struct LayoutCell
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int sectionCode = 0;
    int kind = 0;
    int controlId = 0;
    unsigned lineFlags = 0;
    unsigned styleFlags = 0;
    int fillCode = 0;
    int cellType = 0;
    int fontIndex = 0;
    int text1 = 0; // offsets into the page's text buffer
    int text2 = 0;

    bool IsCheckBox() const { return (styleFlags & CELLSTYLE_CHECKBOX) != 0; }
};

struct LayoutPage
{
    int width = 0;
    int height = 0;
    std::vector<LayoutCell> cells;
    std::vector<char> texts;

    // What the extent has taken in of the cells so far, so that a page built resource by
    // resource is measured once per cell: the cells measured, the largest right of those
    // neither page-break markers nor followed by one (the last cell's follower is not known
    // yet), the largest right and bottom of all, and the top of the last page-break marker.
    size_t measured = 0;
    int maxRight = 0;
    int widest = 0;
    int maxBottom = 0;
    int lastBreakTop = 0;

    const char* Text(int offset) const
    {
        return offset >= 0 && static_cast<size_t>(offset) < texts.size() ? texts.data() + offset : "";
    }
};

// What a layout asks of the schedule it is loaded for and drawn with. Defaults: no hooks, no
// print condition, every field editable.
class CLayoutSchedule
{
public:
    virtual ~CLayoutSchedule() = default;
    // After a resource's cells were made visible, scaled, cut and expanded.
    virtual void OnLayoutLoaded(bool /*printer*/, int /*resourceId*/, RawLayoutCell* /*cells*/, int /*count*/,
                                RawLayout* /*raw*/)
    {
    }
    virtual void AdjustLayout(RawLayout* /*raw*/) {}
    // Whether cells of fill code 2 are printed.
    virtual bool PrintsHighlightedCells() { return false; }
    // The state of a field's map entry (0 editable, 1 read-only, 2 transient, 3 hidden); -1
    // when the field has no entry.
    virtual int GetFieldState(int /*id*/) { return -1; }
    // True: read-only fields belong to the table fields collected from the first id.
    virtual bool IncludeLockedFields(int /*id*/) { return false; }
    // Rewrites a caption key of a label ("#key#"); unchanged by default.
    virtual void SetYearCaptions(CString& /*text*/) {}

    // ---- what the drawing asks ----
    // The field's kind, width and text (at most size - 1 characters); false when the value
    // cannot be shown.
    virtual bool GetFieldValue(int /*id*/, int& /*kind*/, int& /*width*/, char* buffer, int size, int* /*flags*/ = nullptr)
    {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return false;
    }
    // The colour behind the cells (fill codes 1 and 3).
    virtual unsigned GetBackgroundColour() { return 0xFFFFFF; }
    // Every editable input field is highlighted unless this is false; then each is asked.
    virtual bool HighlightsEveryInputField() { return true; }
    virtual bool IsFieldHighlighted(int /*id*/) { return false; }
};

// What the layout needs of a view to give it its check boxes and push buttons.
class CLayoutControlFactory
{
public:
    virtual ~CLayoutControlFactory() = default;
    // One child control over the cell (layout rectangle); true when it was made.
    virtual bool CreateButton(int controlId, const char* caption, int fontIndex, bool checkBox, bool checked,
                              const int rect[4]) = 0;
    // The view's zoom percent and the screen width, which pick the button fonts.
    virtual int GetZoomPercent() const { return 100; }
    virtual int GetScreenWidth() const { return 1024; }
};
