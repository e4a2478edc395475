#pragma once

// CBlkDescr: the parsed layout of a schedule, built from the type's list of layout resources,
// in screen mode (all resources stacked into one long page, in screen pixels) or printer mode
// (print pages, in twips). One screen layout per type is shared by every open schedule of the
// type (reference counted); a printer layout is built for each print run.

#include "schedules/framework/layout/LayoutFontSet.h"
#include "schedules/framework/layout/LayoutTypes.h"

#include <memory>
#include <vector>

class CDC;
class CDeviceContext;

class CBlkDescr
{
public:
    static constexpr int kMaxPages = 101;

    // mode 0 screen, 1 printer (with a font set of its own).
    explicit CBlkDescr(int mode = 0);
    CBlkDescr(const CBlkDescr&) = delete;
    CBlkDescr& operator=(const CBlkDescr&) = delete;
    virtual ~CBlkDescr();

    // Builds the pages when the reference count is 0, then counts one more load and answers
    // the count; -1 (pages freed, count unchanged) when a resource fails. ids: resource ids
    // ended by -1, -2 raising the page block (ids of later fields + 100000 per block); skip:
    // per resource the section codes to leave out, each group ended by 255 (null: none);
    // percent: horizontal scale; offsets: (x, y) pairs in tenths of a millimetre per resource,
    // ended by x = -1 (null: none); measure: the device that measures (the printer in printer
    // mode; null for a screen context); schedule: the hooks (may be null).
    int Load(const int* ids, const unsigned char* skip, int percent, const int* offsets, CDeviceContext* measure,
             CLayoutSchedule* schedule, bool printFlag);
    // Counts one load less; at the last the pages are freed. -1 when nothing was loaded.
    int Release();

    int GetMode() const { return m_mode; }
    int GetRefCount() const { return m_refCount; }
    int GetTypeIndex() const { return m_typeIndex; }
    void SetTypeIndex(int type) { m_typeIndex = type; }
    int GetLoadedPageCount() const { return static_cast<int>(m_pages.size()); }
    LayoutPage* GetPage(int index) const;
    const LOGFONT& GetLogFont(int n);
    CFont* GetFont(int n);

    // ---- queries (on the first page unless said) -------------------------------------------
    // The first kind-1 cell of type 2, 3, 4 or 8 under the point: its control id, else -1.
    int HitTest(int x, int y) const;
    int FindCellIndex(int id) const;
    const LayoutCell* FindCell(int id) const;
    LayoutCell* FindCellToChange(int id) { return const_cast<LayoutCell*>(FindCell(id)); }
    // The next cell after id's (after the first cell for -1) with a control id and a type other
    // than 1; id itself when none.
    int NextField(int id) const;
    // direction 0 first, 1 last, 2 next, 3 previous focusable field; the current id when none
    // qualifies, the first cell's id for a current id of -1, 0 when the current id has no cell.
    int MoveFocus(CLayoutSchedule* schedule, int currentId, int direction) const;
    // 0x21 forwards from the first cell, 0x22 backwards from the last: the first focusable
    // field inside the band, else the first output field met, else 0; -1 for another key.
    int FindFieldInBand(CLayoutSchedule* schedule, int top, int bottom, int key) const;
    int GetPageCount() const;
    int GetPageTop(int n) const;
    int GetPageBottom(int n) const;
    // The ids of the input and output fields from the cell of firstId to the cell of lastId,
    // ended by 0; the position of currentId, -1 when absent or when the capacity is reached.
    int CollectTableFields(int* ids, int capacity, int firstId, int lastId, int currentId,
                           CLayoutSchedule* schedule) const;
    // Every "#key#" of a label text replaced by the schedule's caption for the key (removed
    // without a schedule).
    static CString ResolvePlaceholders(CLayoutSchedule* schedule, const char* text);

    // ---- drawing ----------------------------------------------------------------------------
    // Draws page n (from 1; -1 the first) in the DC's logical units, which are the layout's
    // units. mode 0 everything, 1 the field values but those of input fields, 2 only the field
    // values. 0 when drawn (or when there is no such page), -1 while another drawing runs.
    int Draw(CDC* dc, CLayoutSchedule* schedule, int page, int mode);
    // Fills the client rectangle (device pixels) with the schedule's background.
    int EraseBackground(CDC* dc, CLayoutSchedule* schedule, const RECT& client, POINT scroll);
    // The check boxes and push buttons of the screen layout, made by the view.
    void CreateControls(CLayoutControlFactory* view, CLayoutSchedule* schedule);
    // Each check-box cell's field redrawn through the callback.
    template <class Redraw>
    void RefreshCheckBoxes(Redraw&& redraw) const
    {
        for (const LayoutCell& c : Cells())
            if ((c.kind == CELLKIND_CONTENT || c.kind == CELLKIND_BUTTON) && c.IsCheckBox() && c.controlId != 0)
                redraw(c.controlId);
    }
    // The font a button of the cell gets at a zoom and screen width.
    static int ButtonFontIndex(int fontIndex, int zoom, int screenWidth);

protected:
    void DrawPage(CDC* dc, CLayoutSchedule* schedule, const LayoutPage& page, int mode);
    bool LoadResourceLayout(int resourceId, int xOffset, int yOffset, const unsigned char* skip, int percent,
                            CDeviceContext& measure, CLayoutSchedule* schedule, bool printFlag, int pageBlock);
    void ScaleLayoutCells(RawLayout& raw, int xOffset, int yOffset, int percent, int dpiX, int dpiY,
                          CLayoutSchedule* schedule) const;
    static void RemoveSections(RawLayout& raw, const unsigned char* skip);
    static void ExpandRepeatGroups(RawLayout& raw);
    void BuildPageCells(LayoutPage& page, const RawLayout& raw, CDeviceContext& measure, int pageBlock);
    // Takes in the cells added since the last measure.
    static void ComputePageExtent(LayoutPage& page);
    // Measures the page anew (after cells were changed in place).
    static void RecomputePageExtent(LayoutPage& page);
    void FreePages();
    LayoutFontSet& Fonts();
    // The first page's cells (empty without pages).
    const std::vector<LayoutCell>& Cells() const;

    int m_mode;
    std::unique_ptr<LayoutFontSet> m_printerFonts;
    int m_typeIndex = -1;
    int m_refCount = 0;
    std::vector<std::unique_ptr<LayoutPage>> m_pages;
    int m_currentPage = -1;
};
