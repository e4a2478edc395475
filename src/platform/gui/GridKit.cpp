/*
 * Runs a cell grid on wxGrid, with cells described by styles and drawn and edited by registered
 * controls. The window counts cells from 1 and uses 0 for the headings, the engine counts from 0,
 * so calls between them shift by 1. The engine asks KitTable for values and attributes, composed
 * by GetStyleRowCol and cached for one cell, and reaches the controls through KitRenderer and
 * KitEditor. Clicks, keys and cursor moves go to the window's own methods, which keep the current
 * cell in GridKitImpl. InitGridKit must have put the engine in place first; until then most
 * methods do nothing.
 */
#include "platform/gui/GridKit.h"

#include "platform/gdi/DC.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/FitTextMeasure.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WndImpl.h"
#include "platform/gui/WxText.h"
#include "platform/text/CodePage.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>

#include <algorithm>

// ---- Styles ----------------------------------------------------------------------------------

void CGridCellStyle::ChangeStyle(const CGridCellStyle& o)
{
    // Lays the other style over this one, taking just the fields it has set. Unset is negative for
    // alignments, flags, length and borders, zero or empty for weight, size, face and control, and
    // kGridColorUnset for colours. A style with nothing but a weight laid over one with red text
    // gives bold red text.
    if (o.hasValue)
        SetValue(o.value);
    if (o.hAlign >= 0)
        hAlign = o.hAlign;
    if (o.vAlign >= 0)
        vAlign = o.vAlign;
    if (o.weight)
        weight = o.weight;
    if (o.italic >= 0)
        italic = o.italic;
    if (o.underline >= 0)
        underline = o.underline;
    if (!o.faceName.IsEmpty())
        faceName = o.faceName;
    if (o.pointSize > 0)
        pointSize = o.pointSize;
    if (o.controlId)
        controlId = o.controlId;
    if (o.hasChoices)
        SetChoiceList(o.choices);
    if (o.readOnly >= 0)
        readOnly = o.readOnly;
    if (o.enabled >= 0)
        enabled = o.enabled;
    if (o.interior != kGridColorUnset)
        interior = o.interior;
    if (o.textColor != kGridColorUnset)
        textColor = o.textColor;
    if (o.wrap >= 0)
        wrap = o.wrap;
    if (o.maxLength >= 0)
        maxLength = o.maxLength;
    // Tested for truth alone, so laying a style over another can turn this on but not off.
    if (o.threeState)
        threeState = o.threeState;
    // User attributes are merged key by key; those the other style does not name stay.
    for (auto& [k, v] : o.user)
        user[k] = v;
    for (int i = 0; i < 4; ++i)
        if (o.borders[i] >= 0)
            borders[i] = o.borders[i];
}

namespace {

wxColour ToWxColour(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

class KitGrid;
class KitRenderer;
class KitEditor;

} // namespace

// State shared by the window, the engine and its table, renderers and editors. It can exist before
// the engine, when values are stored first, and can outlast it, when the toolkit destroys the
// engine with its parent. That is why grid is tested before use.
struct GridKitImpl
{
    CGridKitWnd* owner = nullptr;
    KitGrid* grid = nullptr;
    int activation = GX_CAFOCUS_SETCURRENT;
    bool headRowHidden = false;
    bool headColHidden = false;
    bool threeD = true;
    bool vLines = true;
    bool hLines = true;
    wxColour lineColour = wxColour(192, 192, 192);
    // The background beside the cells the window was given, and the toolkit's own.
    COLORREF backgroundColour = kGridColorUnset;
    wxColour toolkitBackground;
    int sbV = GX_SB_ALWAYS;
    int sbH = GX_SB_ALWAYS;
    bool colResize = true;
    // The least width a column gets from dragging or from a fit; SetColWidth itself accepts less,
    // down to zero.
    int minTrack = 6;
    // The height of one text line plus 4, from the current base font. It is the unit that row
    // percentages refer to, while rowHeight is the height in force.
    int baseRowHeight = 18;
    int rowHeight = 18;
    // While set, the idle handler leaves the engine's counts alone, so rows can be changed in
    // steps without the engine following each one.
    bool locked = false;
    bool focusLocked = false;
    bool hasCurrent = false;
    // The control whose editing window is open, and its cell as the engine counts (0-based):
    // the engine asks for that cell's editor again to close it, also after the rows or columns
    // under it went, and it must get the editor that is open.
    CGridCellControl* openControl = nullptr;
    int openRow = -1, openCol = -1;
    // Whether the engine's cell lies within the rows and columns the window has now.
    bool HasCell(int row, int col) const
    {
        // Indexes from 0 against counts that leave out the heading: with 5 rows the indexes 0 to 4
        // pass.
        return row >= 0 && col >= 0 && row < owner->GetGridRowCount() && col < owner->GetGridColCount();
    }
    // The cell of a press that a control follows until the button is released (0: none).
    ROWCOL pressRow = 0, pressCol = 0;
    // A motion event's point in grid client coordinates (the window's origin there given);
    // with a button held, the point the window allows, written back into the event so that
    // the engine follows it.
    CPoint TrackedPoint(wxMouseEvent& e, int originX, int originY)
    {
        CPoint point(e.GetX() + originX, e.GetY() + originY);
        if (!e.LeftIsDown() && !e.RightIsDown())
            return point;
        const CPoint held = owner->ClampTrackedPoint(point);
        // The shift is added instead of setting the point, because the event counts from its own
        // window. An event at 5, 10 with origin 18, 18 is the grid point 23, 28; if the window
        // allows 40, 28, the event's x grows by 17 to 22.
        e.m_x += held.x - point.x;
        e.m_y += held.y - point.y;
        return held;
    }
    ROWCOL curRow = 1;
    ROWCOL curCol = 1;
    // Marks cursor changes made by the kit itself. The handler for a newly selected cell lets
    // those pass; it vetoes others and sends them through SetCurrentCell, which would otherwise
    // call itself without end.
    bool settingCursor = false;
    bool editorOpening = false;
    // The counts last told to the engine. They may trail those of the window until SyncCounts
    // runs, so calls into the engine are checked against these.
    int knownRows = 0;
    int knownCols = 0;
    int lastTop = 0;
    wxFont fonts[4];  // normal, bold, italic, bold italic
    // While a fit measures: its one device context, the fonts' metrics kept.
    CFitTextMeasure* fitMeasure = nullptr;
    // Stored values: rows x cols styles, window coordinates.
    std::vector<std::vector<CGridCellStyle>> stored;
    // The style last composed by the attribute provider, for the renderer that follows.
    mutable ROWCOL cacheRow = -1, cacheCol = -1;
    // Row and column -1 mean nothing is cached, since 0 is a heading. The slot is mutable because
    // filling it does not change what a reader sees.
    mutable CGridCellStyle cache;
    // One renderer and one editor per control, shared by the attributes of its cells.
    std::map<const CGridCellControl*, wxGridCellRenderer*> renderers;
    // The key is the control's address, so an entry has to be released before its control is
    // deleted; otherwise the engine would call into a control that is gone.
    std::map<const CGridCellControl*, wxGridCellEditor*> editors;
    wxGridCellRenderer* RendererFor(CGridCellControl* control);
    wxGridCellEditor* EditorFor(CGridCellControl* control);
    void Release(const CGridCellControl* control);
    void ReleaseAll();

    wxFont FontFor(const CGridCellStyle& s) const
    {
        // Bold counts 1 and italic 2, so a style with both picks entry 3. The font is a copy:
        // face, size and underline set below do not reach the shared entry.
        wxFont font = fonts[(s.IsBold() ? 1 : 0) + (s.italic == 1 ? 2 : 0)];
        // Before a base font is set the entries are not valid fonts, and there is nothing to
        // adjust.
        if (!font.IsOk())
            return font;
        if (!s.faceName.IsEmpty())
            font.SetFaceName(ToWx(s.faceName));
        if (s.pointSize > 0)
            font.SetPointSize(s.pointSize);
        if (s.underline == 1)
            font.SetUnderlined(true);
        return font;
    }
    void SetBaseFont(const wxFont& f)
    {
        fonts[0] = f;
        fonts[1] = f.Bold();
        fonts[2] = f.Italic();
        fonts[3] = f.Bold().Italic();
    }
    void ComposeStyle(ROWCOL row, ROWCOL col, CGridCellStyle& s, int mode = 0) const
    {
        // Cleared first because GetStyleRowCol lays its result over what is there, and fit loops
        // reuse one style for many cells.
        s.Clear();
        // The engine may still draw rows or columns the window's data no longer has (its
        // counts follow at the next idle time): those cells stay empty.
        if (row > owner->GetGridRowCount() || col > owner->GetGridColCount())
            return;
        owner->GetStyleRowCol(row, col, s, mode, 0);
    }
    const CGridCellStyle& CachedStyle(ROWCOL row, ROWCOL col) const
    {
        // Returns a reference into the single slot, which a request for another cell overwrites.
        // Callers that run other code while they need the style take a copy.
        if (row != cacheRow || col != cacheCol)
        {
            ComposeStyle(row, col, cache);
            cacheRow = row;
            cacheCol = col;
        }
        return cache;
    }
    // Drops the cached style and the engine's attributes together; due after any change to what a
    // style is composed from.
    void ForgetCache() const;
    void SyncCounts();
    void ApplyRowHeights();
};

namespace {

// Draws a text into a rectangle with the style's alignment, wrapping at blanks when asked.
void DrawStyledText(wxDC& dc, const wxString& text, const wxRect& r, int hAlign, int vAlign, bool wrap)
{
    if (text.empty())
        return;
    wxRect inner = r;
    // Two pixels left and right and one above and below stay free. CalcSize and FitRowsToContents
    // allow for this edge in their sums.
    inner.Deflate(2, 1);
    wxArrayString lines;
    // The zero switches off wxSplit's escape character, so a backslash in a value is drawn like
    // any other character.
    wxArrayString paragraphs = wxSplit(text, '\n', 0);
    for (const wxString& p : paragraphs)
    {
        if (!wrap || dc.GetTextExtent(p).x <= inner.width)
        {
            lines.Add(p);
            continue;
        }
        wxString line;
        for (const wxString& word : wxSplit(p, ' ', 0))
        {
            wxString trial = line.empty() ? word : line + " " + word;
            // A line breaks before the word that would overflow it. With 50 pixels of room, two
            // words of 30 and a blank of 5 make 65, so the second word starts a new line. The test
            // for an empty line lets a word wider than the cell stand alone without an empty line
            // above it.
            if (!line.empty() && dc.GetTextExtent(trial).x > inner.width)
            {
                lines.Add(line);
                line = word;
            }
            else
                line = trial;
        }
        lines.Add(line);
    }
    int lineHeight = dc.GetCharHeight();
    int total = lineHeight * static_cast<int>(lines.size());
    int y = inner.y;
    // Text taller than the cell starts above it when centred: 30 pixels of text in 20 pixels of
    // room begin 5 pixels higher, and the clipping cuts both ends evenly.
    if (vAlign == 1)
        y = inner.y + (inner.height - total) / 2;
    else if (vAlign == 2)
        y = inner.GetBottom() - total;
    dc.SetClippingRegion(r);
    for (const wxString& l : lines)
    {
        int w = dc.GetTextExtent(l).x;
        int x = inner.x;
        if (hAlign == 1)
            x = inner.x + (inner.width - w) / 2;
        else if (hAlign == 2)
            x = inner.GetRight() - w;
        dc.DrawText(l, x, y);
        y += lineHeight;
    }
    dc.DestroyClippingRegion();
}

CRect ToCRect(const wxRect& r)
{
    // A CRect ends one past the last pixel: x 5 and width 10 give right 15, whereas
    // wxRect::GetRight answers 14.
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

wxRect ToWxRect(const CRect& r)
{
    return wxRect(r.left, r.top, r.Width(), r.Height());
}

class KitRenderer : public wxGridCellRenderer
{
public:
    KitRenderer(GridKitImpl* kit, CGridCellControl* control) : m_kit(kit), m_control(control) {}
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        (void)grid, (void)attr, (void)isSelected;
        const CGridCellStyle& s = m_kit->CachedStyle(row + 1, col + 1);
        // The control gets a copy, because drawing may ask the grid for another cell's style and
        // refill the cache slot behind s.
        CGridCellStyle copy = s;
        CGridDrawContext ctx;
        ctx.grid = m_kit->owner;
        ctx.row = row + 1;
        ctx.col = col + 1;
        ctx.rect = ToCRect(rect);
        ctx.style = &copy;
        // The engine's own cursor frame is switched off, so this flag is how a control learns that
        // it draws the current cell.
        ctx.current = m_kit->hasCurrent && m_kit->curRow == row + 1 && m_kit->curCol == col + 1;
        ctx.wxdc = &dc;
        m_control->Draw(ctx);
    }
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override
    {
        (void)grid, (void)attr, (void)dc;
        // Composed on its own, not through the cache, so that measuring does not push out the
        // style of the cell being drawn.
        CGridCellStyle s;
        m_kit->ComposeStyle(row + 1, col + 1, s);
        CSize size = m_control->CalcSize(row + 1, col + 1, s);
        return wxSize(size.cx, size.cy);
    }
    wxGridCellRenderer* Clone() const override { return new KitRenderer(m_kit, m_control); }

private:
    GridKitImpl* m_kit;
    CGridCellControl* m_control;
};

// Adapts a cell control to the engine's editor interface. Text, changed flag and window stay with
// the control, and this object forwards to them. One editor serves the cells of its control, so
// BeginEdit has to name the cell each time.
class KitEditor : public wxGridCellEditor
{
public:
    KitEditor(GridKitImpl* kit, CGridCellControl* control) : m_kit(kit), m_control(control) {}
    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override
    {
        (void)id, (void)evtHandler;
        // The editing window is a window of the layer: its keys reach the program's control
        // first, which hands Tab, Enter and Escape to the grid's key rules.
        WndData* gd = FindWndData(m_kit->owner->m_hWnd);
        (void)gd;
        (void)parent;
        // The window is made on first use and kept; later calls find it standing.
        if (!m_control->GetEditWindow() || !m_control->GetEditWindow()->m_hWnd)
            m_control->CreateEditWindow(m_kit->owner);
        CWnd* w = m_control->GetEditWindow();
        if (w && w->GetWx())
        {
            // The engine places the editor in coordinates of the parent it passes, so a window
            // made under another parent is moved there.
            wxWindow* wx = w->GetWx();
            if (wx->GetParent() != parent)
                wx->Reparent(parent);
            SetWindow(wx);
        }
    }
    void BeginEdit(int row, int col, wxGrid* grid) override
    {
        (void)grid;
        // Init loads the cell's value and may replace the editing window for the new cell's style,
        // which is why FollowWindow comes directly after it and before the focus is set.
        m_control->Init(row + 1, col + 1);
        FollowWindow();
        m_control->SetActive(true);
        m_kit->openControl = m_control;
        m_kit->openRow = row;
        m_kit->openCol = col;
        if (CWnd* w = m_control->GetEditWindow(); w && !m_kit->owner->IsFocusLocked())
            w->SetFocus();
    }
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override
    {
        (void)grid, (void)oldval;
        m_control->SetActive(false);
        if (m_kit->openControl == m_control)
            m_kit->openControl = nullptr;
        // What was typed in a cell whose row or column went has nowhere to go.
        if (!m_kit->HasCell(row, col))
            m_control->SetModify(false);
        // An unchanged text returns false, and the engine then does not go on to ApplyEdit:
        // opening and closing a cell stores nothing.
        if (!m_control->GetModify())
            return false;
        if (newval)
            *newval = ToWx(m_control->GetEditText());
        return true;
    }
    void ApplyEdit(int row, int col, wxGrid* grid) override
    {
        (void)grid;
        // The style carries a value and nothing else, so storing it leaves the cell's font,
        // colours and control as they are. The changed flag goes off before the store, so code run
        // by the store finds nothing left to transfer.
        CGridCellStyle s;
        s.SetValue(m_control->GetEditText());
        m_control->SetModify(false);
        m_kit->owner->StoreStyleRowCol(row + 1, col + 1, &s, 0, 0);
        m_kit->ForgetCache();
    }
    void Reset() override
    {
        // Loads the stored value again into the control's cell, which discards what was typed.
        m_control->Init(m_control->Row(), m_control->Col());
        m_control->SetModify(false);
    }
    void SetSize(const wxRect& rect) override
    {
        FollowWindow();
        if (wxWindow* w = GetWindow())
            w->SetSize(rect);
    }
    void Show(bool show, wxGridCellAttr* attr) override
    {
        (void)attr;
        FollowWindow();
        if (wxWindow* w = GetWindow())
            w->Show(show);
    }
    void PaintBackground(wxDC& dc, const wxRect& rect, const wxGridCellAttr& attr) override
    {
        (void)dc, (void)rect, (void)attr;
    }
    void StartingKey(wxKeyEvent& event) override { event.Skip(); }
    void Destroy() override
    {
        // The window belongs to the control, which destroys it with itself.
        SetWindow(nullptr);
    }
    // While the base destructor runs, the Destroy override above no longer applies. Detaching the
    // window first keeps the base from destroying a window that belongs to the control.
    ~KitEditor() override { SetWindow(nullptr); }
    wxString GetValue() const override { return ToWx(m_control->GetEditText()); }
    wxGridCellEditor* Clone() const override { return new KitEditor(m_kit, m_control); }

private:
    // The control may have made its window anew (for another style): the engine goes on with
    // the new one.
    void FollowWindow()
    {
        // A control without a living window changes nothing here, so the engine keeps the window
        // it had.
        CWnd* w = m_control->GetEditWindow();
        wxWindow* wx = w && w->m_hWnd ? w->GetWx() : nullptr;
        if (wx && wx != GetWindow())
            SetWindow(wx);
    }
    GridKitImpl* m_kit;
    CGridCellControl* m_control;
};

// The engine's view of the data. It holds no values: reads come from the composed styles and
// writes go to StoreStyleRowCol.
class KitTable : public wxGridTableBase
{
public:
    explicit KitTable(GridKitImpl* kit) : m_kit(kit) {}
    // Answers with the count the engine has been told, not the window's present one, because the
    // engine expects the number to change together with a table message.
    int GetNumberRows() override { return std::max(0, m_kit->knownRows); }
    int GetNumberCols() override { return std::max(0, m_kit->knownCols); }
    wxString GetValue(int row, int col) override
    {
        return ToWx(m_kit->CachedStyle(row + 1, col + 1).value);
    }
    void SetValue(int row, int col, const wxString& value) override
    {
        CGridCellStyle s;
        s.SetValue(FromWx(value));
        m_kit->owner->StoreStyleRowCol(row + 1, col + 1, &s, 0, 0);
        m_kit->ForgetCache();
    }
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override
    {
        // Row 0 is the heading row, so the label of engine column 2 is the value of cell 0, 3.
        CGridCellStyle s;
        m_kit->ComposeStyle(0, col + 1, s);
        return ToWx(s.value);
    }
    wxString GetRowLabelValue(int row) override
    {
        CGridCellStyle s;
        m_kit->ComposeStyle(row + 1, 0, s);
        return ToWx(s.value);
    }
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    GridKitImpl* m_kit;
};

class KitGrid : public wxGrid
{
public:
    KitGrid(GridKitImpl* kit, wxWindow* parent, const wxPoint& pos, const wxSize& size)
        : wxGrid(parent, wxID_ANY, pos, size, wxWANTS_CHARS | wxBORDER_NONE), m_kit(kit)
    {
    }
    wxPen GetRowGridLinePen(int row) override
    {
        (void)row;
        // A transparent pen hides the line but keeps its pixel, so cell sizes do not depend on
        // whether lines show.
        return m_kit->hLines ? wxPen(m_kit->lineColour) : *wxTRANSPARENT_PEN;
    }
    wxPen GetColGridLinePen(int col) override
    {
        (void)col;
        return m_kit->vLines ? wxPen(m_kit->lineColour) : *wxTRANSPARENT_PEN;
    }
    // The headings are placed by the columns' and rows' own edges: a cell rectangle is empty
    // while the grid has no rows (or no columns), and the headings would all fall at the left.
    void DrawColLabel(wxDC& dc, int col) override { DrawHeading(dc, 0, col + 1, wxRect(GetColLeft(col), 0, GetColSize(col), GetColLabelSize())); }
    // After the headings, the window draws the heading row's part right of the last column.
    void DrawColLabels(wxDC& dc, const wxArrayInt& cols) override
    {
        wxGrid::DrawColLabels(dc, cols);
        const int n = GetNumberCols();
        if (n <= 0 || GetColLabelSize() <= 0 || !GetGridColLabelWindow())
            return;
        // A cell's rectangle leaves out its grid line: the rest begins after the line.
        const int left = GetColRight(n - 1) + (GridLinesEnabled() ? 0 : 1);
        // The drawing works in scrolled content coordinates, so the window's right edge is
        // converted: 300 pixels wide and scrolled by 100 it ends at 400. If the last column
        // reaches that far, no rest is left to draw.
        const int right = CalcUnscrolledPosition(wxPoint(GetGridColLabelWindow()->GetClientSize().x, 0)).x;
        if (right <= left)
            return;
        CGridDrawContext ctx;
        ctx.grid = m_kit->owner;
        ctx.wxdc = &dc;
        ctx.rect = CRect(left, 0, right, GetColLabelSize());
        if (CDC* cdc = ctx.DC())
            m_kit->owner->OnDrawHeadingRest(*cdc, ctx.rect);
    }
    void DrawRowLabel(wxDC& dc, int row) override { DrawHeading(dc, row + 1, 0, wxRect(0, GetRowTop(row), GetRowLabelSize(), GetRowSize(row))); }
    void ForgetAttr() { ClearAttrCache(); }
    // The toolkit moves every child of a scrolled window with its content, the hidden ones too,
    // and complains for each hidden one (a cell control not in use). While the grid scrolls,
    // those count as shown but stay unmapped, so nothing of them is drawn or reaches the
    // focus; afterwards they are hidden again.
    void ScrollWindow(int dx, int dy, const wxRect* rect) override
    {
        std::vector<GtkWidget*> hidden;
        if (wxWindow* cells = GetGridWindow())
            for (wxWindow* child : cells->GetChildren())
                if (GtkWidget* w = child->GetHandle(); w && !gtk_widget_get_visible(w))
                {
                    // Marked as not to be mapped before being shown; the other way round the
                    // control would appear for a moment.
                    gtk_widget_set_child_visible(w, FALSE);
                    gtk_widget_show(w);
                    hidden.push_back(w);
                }
        wxGrid::ScrollWindow(dx, dy, rect);
        for (GtkWidget* w : hidden)
        {
            // Undone with the hiding first, so that allowing the mapping again cannot bring the
            // widget onto the screen.
            gtk_widget_hide(w);
            gtk_widget_set_child_visible(w, TRUE);
        }
    }
    // The editing window belongs to its cell control: the engine does not touch it while it
    // goes.
    ~KitGrid() override { m_cellEditCtrlEnabled = false; }
    void DrawCornerLabel(wxDC& dc) override
    {
        DrawHeading(dc, 0, 0, wxRect(0, 0, GetRowLabelSize(), GetColLabelSize()));
    }

private:
    void DrawHeading(wxDC& dc, ROWCOL row, ROWCOL col, const wxRect& rect)
    {
        // A hidden heading has size zero and is not composed at all.
        if (rect.width <= 0 || rect.height <= 0)
            return;
        CGridCellStyle s;
        m_kit->ComposeStyle(row, col, s);
        // A style that names no registered control falls back to the default one; with neither,
        // the heading stays undrawn.
        CGridCellControl* control = m_kit->owner->GetRegisteredControl(s.controlId);
        if (!control)
            control = m_kit->owner->GetRegisteredControl(m_kit->owner->m_defaultControl);
        CGridDrawContext ctx;
        ctx.grid = m_kit->owner;
        ctx.row = row;
        ctx.col = col;
        ctx.rect = ToCRect(rect);
        ctx.style = &s;
        ctx.wxdc = &dc;
        // ctx.style points at s, so the grey set here still reaches the control, though the
        // context was filled before.
        if (s.interior == kGridColorUnset)
            s.interior = 0xC0C0C0;
        if (control)
            control->Draw(ctx);
    }
    GridKitImpl* m_kit;
};

wxGridCellAttr* KitTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    (void)kind;
    // s refers to the cache slot. GetControl below asks for the same cell, so the slot is not
    // refilled while s is in use.
    const CGridCellStyle& s = m_kit->CachedStyle(row + 1, col + 1);
    auto* attr = new wxGridCellAttr;
    attr->SetBackgroundColour(ToWxColour(s.interior == kGridColorUnset ? 0xFFFFFF : s.interior));
    attr->SetTextColour(ToWxColour(s.textColor == kGridColorUnset ? 0 : s.textColor));
    attr->SetFont(m_kit->FontFor(s));
    // An unset horizontal alignment means left and an unset vertical one means centre, as in
    // DrawStatic.
    int h = s.hAlign == 1 ? wxALIGN_CENTRE : s.hAlign == 2 ? wxALIGN_RIGHT : wxALIGN_LEFT;
    int v = s.vAlign == 0 ? wxALIGN_TOP : s.vAlign == 2 ? wxALIGN_BOTTOM : wxALIGN_CENTRE;
    attr->SetAlignment(h, v);
    attr->SetOverflow(false);
    CGridCellControl* control = m_kit->owner->GetControl(row + 1, col + 1);
    // A control without an editing window, such as one that is just drawn or clicked, makes its
    // cell read-only for the engine.
    bool editable = !s.IsReadOnly() && s.IsEnabled() && control && control->GetEditWindow();
    attr->SetReadOnly(!editable);
    const bool open = m_kit->openControl && row == m_kit->openRow && col == m_kit->openCol;
    if (control)
        attr->SetRenderer(m_kit->RendererFor(control));
    // The open cell keeps the editor it was opened with, even when its style now names another
    // control or has turned read-only; otherwise the engine would close an editor that was not
    // open.
    if (open)
        attr->SetEditor(m_kit->EditorFor(m_kit->openControl));
    else if (control && editable)
        attr->SetEditor(m_kit->EditorFor(control));
    CGridRange range;
    if (m_kit->owner->GetCoveredCellsRowCol(row + 1, col + 1, range) &&
        (range.bottom > range.top || range.right > range.left))
    {
        // The top left cell of a joined range gets the range's size, and the others get their
        // distance back to it. For rows 2 to 3 and columns 2 to 4, cell 2, 2 gets 2, 3 and cell 3,
        // 4 gets -1, -2.
        if (range.top == row + 1 && range.left == col + 1)
            attr->SetSize(range.bottom - range.top + 1, range.right - range.left + 1);
        else
            attr->SetSize(range.top - (row + 1), range.left - (col + 1));
    }
    return attr;
}

} // namespace

void GridKitImpl::ForgetCache() const
{
    // The engine keeps attributes of its own made from these styles, so clearing one cache without
    // the other would leave old colours or editors in use.
    cacheRow = cacheCol = -1;
    if (grid)
        grid->ForgetAttr();
}

wxGridCellRenderer* GridKitImpl::RendererFor(CGridCellControl* control)
{
    // The map holds one reference and each caller gets another, which SetRenderer takes over. The
    // renderer therefore lives until the map and the last attribute have let it go.
    auto& r = renderers[control];
    if (!r)
        r = new KitRenderer(this, control);
    r->IncRef();
    return r;
}

wxGridCellEditor* GridKitImpl::EditorFor(CGridCellControl* control)
{
    auto& e = editors[control];
    if (!e)
        e = new KitEditor(this, control);
    // Counted like the renderers: one reference for the map and one for the attribute that
    // receives it.
    e->IncRef();
    return e;
}

void GridKitImpl::Release(const CGridCellControl* control)
{
    // The engine's cached attributes hold references too, so they are dropped first. After the
    // map's reference has gone as well, the control can be deleted.
    if (grid)
        grid->ForgetAttr();
    if (openControl == control)
        openControl = nullptr;
    if (auto it = renderers.find(control); it != renderers.end())
    {
        it->second->DecRef();
        renderers.erase(it);
    }
    if (auto it = editors.find(control); it != editors.end())
    {
        it->second->DecRef();
        editors.erase(it);
    }
}

void GridKitImpl::ReleaseAll()
{
    // Leaves both maps empty, so a second call finds nothing to release. The destructor counts on
    // this, as the engine may have gone before it or go during it.
    if (grid)
        grid->ForgetAttr();
    openControl = nullptr;
    for (auto& [c, r] : renderers)
        r->DecRef();
    for (auto& [c, e] : editors)
        e->DecRef();
    renderers.clear();
    editors.clear();
}

void GridKitImpl::SyncCounts()
{
    if (!grid)
        return;
    // A negative count from the window is taken as zero, since the engine cannot hold fewer than
    // no rows.
    int rows = std::max(0, static_cast<int>(owner->GetGridRowCount()));
    int cols = std::max(0, static_cast<int>(owner->GetGridColCount()));
    ForgetCache();
    // An open cell in rows or columns that go is closed while the engine still has it: the
    // engine drops its cursor with the rows and would later close the editor of no cell. What
    // was typed there has no cell to go to (the editor's end drops it).
    if ((rows < knownRows || cols < knownCols) && grid->IsCellEditControlEnabled() &&
        (grid->GetGridCursorRow() >= rows || grid->GetGridCursorCol() >= cols))
    {
        // The flag marks what follows as the kit's own doing, so that a cursor event raised by the
        // closing is not answered with SetCurrentCell.
        settingCursor = true;
        grid->DisableCellEditControl();
        settingCursor = false;
    }
    wxGridTableBase* t = grid->GetTable();
    if (rows != knownRows)
    {
        int old = knownRows;
        // The new count is stored before the message is processed, because the engine may ask the
        // table for its size meanwhile.
        knownRows = rows;
        if (rows > old)
        {
            // Rows are told as added or removed at the end: from 5 to 8 appends 3, and from 8 to 5
            // deletes 3 starting at index 5. Where the window really inserted them does not
            // matter, because contents are read anew from the styles.
            wxGridTableMessage m(t, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - old);
            grid->ProcessTableMessage(m);
        }
        else
        {
            wxGridTableMessage m(t, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, old - rows);
            grid->ProcessTableMessage(m);
        }
        // Runs after the engine has the new rows, since heights are set on rows it knows.
        ApplyRowHeights();
    }
    if (cols != knownCols)
    {
        int old = knownCols;
        knownCols = cols;
        if (cols > old)
        {
            wxGridTableMessage m(t, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols - old);
            grid->ProcessTableMessage(m);
        }
        else
        {
            wxGridTableMessage m(t, wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, old - cols);
            grid->ProcessTableMessage(m);
        }
    }
}

void GridKitImpl::ApplyRowHeights()
{
    if (!grid)
        return;
    // The true also resizes the rows there are, which wipes out single heights; that is why the
    // window's hints are applied after it. A negative hint keeps the default height.
    grid->SetDefaultRowSize(rowHeight, true);
    for (int r = 0; r < knownRows; ++r)
    {
        int h = owner->GetRowHeightHint(r + 1);
        if (h >= 0)
            grid->SetRowSize(r, h);
    }
}

// ---- Drawing context ----------------------------------------------------------------------------

CDC* CGridDrawContext::DC()
{
    // The CDC is made on first request and kept by the context, so controls that draw with the
    // wxDC alone cost nothing extra. Null comes back when the context carries no wxDC.
    if (!dc && wxdc)
    {
        auto* w = static_cast<wxDC*>(wxdc);
        wxSize s = w->GetSize();
        auto device = MakeDeviceForWxDC(w, s.x, s.y);
        dc = std::make_unique<CDC>();
        if (device)
            dc->AttachOwned(std::move(device));
        else
            dc->CreateCompatibleDC(nullptr);
    }
    return dc.get();
}

CGridDrawContext::~CGridDrawContext() = default;

namespace {

bool LoadPicture(const char* nameOrId, wxImage& image)
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    // An unknown name and data that no image handler can read both end in false, and the callers
    // then draw nothing or report no size.
    if (!FindBitmapResource(nameOrId, &data, &size) || !data)
        return false;
    wxMemoryInputStream in(data, size);
    if (!image.LoadFile(in, wxBITMAP_TYPE_ANY))
        return false;
    // Pictures without transparency of their own use magenta as the colour that is left out.
    if (!image.HasAlpha())
        image.SetMaskColour(255, 0, 255);
    return true;
}

} // namespace

bool CGridDrawContext::DrawPicture(const char* nameOrId, int x, int y)
{
    auto* w = static_cast<wxDC*>(wxdc);
    wxImage image;
    if (!w || !LoadPicture(nameOrId, image))
        return false;
    // The last argument turns on the mask set by LoadPicture; without it the magenta would be
    // drawn.
    w->DrawBitmap(wxBitmap(image), x, y, true);
    return true;
}

CSize GetGridPictureSize(const char* nameOrId)
{
    wxImage image;
    // Size 0, 0 means that the picture was not found or not readable, so a control can reserve no
    // room for it.
    if (!LoadPicture(nameOrId, image))
        return CSize(0, 0);
    return CSize(image.GetWidth(), image.GetHeight());
}

// ---- Cell controls ------------------------------------------------------------------------------

CGridCellControl::~CGridCellControl() = default;

void CGridCellControl::DrawStatic(CGridDrawContext& ctx, const CRect& rect)
{
    auto* dc = static_cast<wxDC*>(ctx.wxdc);
    if (!dc || !ctx.style)
        return;
    const CGridCellStyle& s = *ctx.style;
    wxRect r = ToWxRect(rect);
    // The whole rectangle is filled first, in white when the style names no colour, because the
    // text is drawn with a transparent background.
    COLORREF back = s.interior == kGridColorUnset ? 0xFFFFFF : s.interior;
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(ToWxColour(back)));
    dc->DrawRectangle(r);
    dc->SetFont(ctx.grid->m_kit->FontFor(s));
    dc->SetTextForeground(ToWxColour(s.textColor == kGridColorUnset ? 0 : s.textColor));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Without an alignment the text stands left and vertically centred; wrapping needs an explicit
    // 1.
    DrawStyledText(*dc, ToWx(s.value), r, s.hAlign < 0 ? 0 : s.hAlign, s.vAlign < 0 ? 1 : s.vAlign, s.wrap == 1);
}

void CGridCellControl::Draw(CGridDrawContext& ctx)
{
    DrawStatic(ctx, ctx.rect);
}

CSize CGridCellControl::CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style)
{
    (void)row, (void)col;
    GridKitImpl* kit = m_grid->m_kit.get();
    if (!kit || !kit->grid)
        return CSize(0, 0);
    wxArrayString lines = wxSplit(ToWx(style.value), '\n', 0);
    int w = 0;
    int h = 0;
    if (CFitTextMeasure* measure = kit->fitMeasure)
    {
        // During a fit the shared device context is used, so that thousands of cells do not each
        // make one. The handle is found by the font's description, so cells of one font share its
        // kept metrics.
        measure->UseFont(measure->FontHandle(kit->FontFor(style)));
        for (const wxString& l : lines)
            w = std::max(w, measure->Extent(l));
        h = measure->CharHeight();
    }
    else
    {
        wxClientDC dc(kit->grid);
        dc.SetFont(kit->FontFor(style));
        for (const wxString& l : lines)
            w = std::max(w, dc.GetTextExtent(l).x);
        h = dc.GetCharHeight();
    }
    // Two lines, the widest 40 pixels and each 15 high, need 46 by 34. An empty value still counts
    // as one line. The 6 and 4 cover the edge that DrawStyledText keeps free.
    return CSize(w + 6, h * std::max<int>(1, static_cast<int>(lines.size())) + 4);
}

void CGridCellControl::Init(ROWCOL row, ROWCOL col)
{
    // The base notes the cell alone; controls with an editing window extend this to load the
    // value. It also marks the control unchanged, so it must not run while typed text is still to
    // be stored.
    m_row = row;
    m_col = col;
    m_modified = false;
}

void CGridCellControl::Refresh()
{
    Init(m_row, m_col);
}

bool CGridCellControl::Store()
{
    // Nothing changed counts as success, so that TransferCurrentCell can let the user leave the
    // cell.
    if (!GetModify())
        return true;
    CGridCellStyle s;
    s.SetValue(GetEditText());
    SetModify(false);
    bool ok = m_grid->StoreStyleRowCol(m_row, m_col, &s, 0, 0) != 0;
    if (m_grid->m_kit)
        m_grid->m_kit->ForgetCache();
    return ok;
}

void CGridHeaderControl::DrawHeader(CGridDrawContext& ctx, const CRect& textRect)
{
    auto* dc = static_cast<wxDC*>(ctx.wxdc);
    if (!dc || !ctx.style)
        return;
    const CGridCellStyle& s = *ctx.style;
    // The background fills the whole cell while the text keeps to textRect, so a derived heading
    // can reserve room beside the text for a drawing of its own.
    wxRect r = ToWxRect(ctx.rect);
    COLORREF back = s.interior == kGridColorUnset ? 0xC0C0C0 : s.interior;
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(ToWxColour(back)));
    dc->DrawRectangle(r);
    if (ctx.grid->Is3dHeader())
    {
        dc->SetPen(*wxWHITE_PEN);
        dc->DrawLine(r.x, r.y, r.GetRight(), r.y);
        dc->DrawLine(r.x, r.y, r.x, r.GetBottom());
        dc->SetPen(wxPen(wxColour(128, 128, 128)));
        // DrawLine leaves out its end point, hence the 1 added to reach the corner pixel. White
        // above and left with grey below and right makes the raised look.
        dc->DrawLine(r.GetRight(), r.y, r.GetRight(), r.GetBottom() + 1);
        dc->DrawLine(r.x, r.GetBottom(), r.GetRight() + 1, r.GetBottom());
    }
    else
    {
        dc->SetPen(wxPen(ctx.grid->m_kit->lineColour));
        dc->DrawLine(r.GetRight(), r.y, r.GetRight(), r.GetBottom() + 1);
        dc->DrawLine(r.x, r.GetBottom(), r.GetRight() + 1, r.GetBottom());
    }
    dc->SetFont(ctx.grid->m_kit->FontFor(s));
    dc->SetTextForeground(ToWxColour(s.textColor == kGridColorUnset ? 0 : s.textColor));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawStyledText(*dc, ToWx(s.value), ToWxRect(textRect), s.hAlign < 0 ? 0 : s.hAlign, 1, s.wrap == 1);
}

void CGridHeaderControl::Draw(CGridDrawContext& ctx)
{
    DrawHeader(ctx, ctx.rect);
}

// The text cell's editing window.

BEGIN_MESSAGE_MAP(CGridEditControl, CEdit)
    ON_MESSAGE(WM_KEYDOWN, OnKitKeyDown)
    ON_MESSAGE(WM_CHAR, OnKitChar)
    ON_MESSAGE(WM_GETDLGCODE, OnKitGetDlgCode)
END_MESSAGE_MAP()

CGridEditControl::~CGridEditControl()
{
    // The toolkit may have destroyed the window with its parent already, so the handle is tested
    // before the window is destroyed here.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

bool CGridEditControl::CreateEditWindow(CWnd* parent)
{
    (void)parent;
    if (m_hWnd)
        return true;
    // The size is a placeholder; the engine gives the window its cell's rectangle when it opens
    // the editor.
    return MakeEditWindow(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 10, 10));
}

bool CGridEditControl::MakeEditWindow(DWORD style, const CRect& rect)
{
    GridKitImpl* kit = m_grid->m_kit.get();
    // With a window already there the answer is true, without an engine to hold one it is false;
    // either way nothing is made.
    if (!kit || !kit->grid || m_hWnd)
        return m_hWnd != nullptr;
    WndKind kind = WndKind::Edit;
    wxWindow* wx = CreateWxForClass(WC_EDIT, "", style, 0, rect, kit->grid->GetGridWindow(), kind);
    if (!wx)
        return false;
    // The window starts hidden in the base font; Init sets the font of the cell and the engine
    // shows it.
    wx->SetFont(kit->fonts[0]);
    wx->Hide();
    WndData& d = RegisterWindow(wx, kind, "GXEDIT", m_id, style, 0);
    d.wnd = this;
    AttachNew(d.hwnd);
    // Remembered so that UpdateWindowStyle can tell whether the next cell needs another window.
    m_createdStyle = style;
    return true;
}

DWORD CGridEditControl::GetNeededWindowStyle(const CGridCellStyle& style) const
{
    // A wrapping cell's text does not scroll sideways. The window stays one line: a cell
    // takes line breaks only where its control asks for them.
    return style.wrap == 1 ? WS_CHILD : WS_CHILD | ES_AUTOHSCROLL;
}

bool CGridEditControl::UpdateWindowStyle(const CGridCellStyle& style)
{
    const DWORD needed = GetNeededWindowStyle(style);
    // The flag m_recreating keeps the steps below, which set text and focus, from starting another
    // replacement inside this one.
    if (m_recreating || !m_hWnd || needed == m_createdStyle)
        return false;
    wxWindow* old = GetWx();
    if (!old)
        return false;
    m_recreating = true;
    // Everything the user would miss is read before the old window goes: selection, changed flag,
    // read-only state, text, font, place and focus.
    int selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    const bool modified = GetModify();
    const bool readOnly = (GetStyle() & ES_READONLY) != 0;
    CString text;
    GetWindowText(text);
    const wxFont font = old->GetFont();
    const wxRect place = old->GetRect();
    const bool shown = old->IsShown();
    const bool hadFocus = ::GetFocus() == m_hWnd;
    // With the focus locked, a focus that passes to the grid's cell window meanwhile does not
    // count as an activation, and an opening editor does not take it.
    const bool oldLock = m_grid->LockFocus(true);
    old->SetSize(0, 0);
    DestroyWindow();
    const bool made = MakeEditWindow(needed | (readOnly ? ES_READONLY : 0),
                                     CRect(place.x, place.y, place.x + place.width, place.y + place.height));
    if (made)
    {
        wxWindow* wx = GetWx();
        wx->SetFont(font);
        wx->SetSize(place);
        // Text before selection, because the selection refers to it, and the changed flag after
        // both, because setting the text may alter it.
        SetWindowText(text);
        SetSel(selStart, selEnd);
        CEdit::SetModify(modified ? TRUE : FALSE);
        m_modified = modified;
        wx->Show(shown);
        if (hadFocus || shown)
            SetFocus();
    }
    // The earlier state is put back, not simply off, so that a caller who had locked the focus
    // keeps it locked.
    m_grid->LockFocus(oldLock);
    m_recreating = false;
    return made;
}

void CGridEditControl::Init(ROWCOL row, ROWCOL col)
{
    CGridCellControl::Init(row, col);
    CGridCellStyle s;
    m_grid->GetStyleRowCol(row, col, s, 0, 0);
    // The window is fitted to the style before anything is loaded: a replacement carries over the
    // old text, which the cell's value then overwrites.
    UpdateWindowStyle(s);
    if (m_hWnd)
    {
        SetEditText(s.hasValue ? s.value : CString());
        // Zero lifts the limit that an earlier cell may have left on the shared window.
        LimitText(s.maxLength > 0 ? s.maxLength : 0);
        if (GridKitImpl* kit = m_grid->m_kit.get())
            if (wxWindow* w = GetWx())
            {
                w->SetFont(kit->FontFor(s));
                w->SetBackgroundColour(ToWxColour(s.interior == kGridColorUnset ? 0xFFFFFF : s.interior));
            }
        // Loading the value must not count as typing, so the changed flag is cleared after the
        // text is set.
        SetModify(FALSE);
    }
    m_modified = false;
}

CString CGridEditControl::GetEditText() const
{
    CString t;
    if (m_hWnd)
        GetWindowText(t);
    return t;
}

void CGridEditControl::SetEditText(const CString& text)
{
    if (m_hWnd)
        SetWindowText(text);
}

bool CGridEditControl::GetModify() const
{
    // With a window the edit's own flag answers, which the toolkit raises as the user types;
    // without one nothing can have been typed.
    return m_hWnd ? CEdit::GetModify() != 0 : false;
}

void CGridEditControl::SetModify(bool on)
{
    if (m_hWnd)
        CEdit::SetModify(on ? TRUE : FALSE);
    m_modified = on;
}

void CGridEditControl::Refresh()
{
    if (m_hWnd)
    {
        // Reloads the stored value and then selects all of it, so that the next key typed replaces
        // it.
        Init(m_row, m_col);
        SetSel(0, -1);
    }
}

LRESULT CGridEditControl::OnKitKeyDown(WPARAM wParam, LPARAM lParam)
{
    // The grid's key rules come first, so Tab or Enter move to another cell; a key they leave
    // alone does its usual work in the edit.
    if (m_grid->ProcessKeys(this, WM_KEYDOWN, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return Default();
}

LRESULT CGridEditControl::OnKitChar(WPARAM wParam, LPARAM lParam)
{
    if (m_grid->ProcessKeys(this, WM_CHAR, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    UINT ch = static_cast<UINT>(wParam);
    // The keys behind these characters have been dealt with as key presses. Swallowing the
    // characters keeps a tab or line break out of the cell's text.
    if (ch == '\t' || ch == 27 || ch == '\r' || ch == '\n')
        return 0;
    return Default();
}

LRESULT CGridEditControl::OnKitGetDlgCode(WPARAM, LPARAM)
{
    // Claims arrows, Tab and the other keys for this window; otherwise a dialog would use them to
    // move between its controls.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

// The combo cell.

BEGIN_MESSAGE_MAP(CGridComboControl, CComboBox)
    ON_MESSAGE(WM_KEYDOWN, OnKitKeyDown)
    ON_MESSAGE(WM_GETDLGCODE, OnKitGetDlgCode)
END_MESSAGE_MAP()

CGridComboControl::~CGridComboControl()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

bool CGridComboControl::CreateEditWindow(CWnd* parent)
{
    GridKitImpl* kit = m_grid->m_kit.get();
    if (!kit || !kit->grid || m_hWnd)
        return m_hWnd != nullptr;
    (void)parent;
    WndKind kind = WndKind::Combo;
    DWORD style = WS_CHILD | WS_VSCROLL | CBS_AUTOHSCROLL | m_comboStyle;
    wxWindow* wx = CreateWxForClass(WC_COMBOBOX, "", style, 0, CRect(0, 0, 10, 10), kit->grid->GetGridWindow(), kind);
    if (!wx)
        return false;
    wx->SetFont(kit->fonts[0]);
    wx->Hide();
    WndData& d = RegisterWindow(wx, kind, WC_COMBOBOX, m_id, style, 0);
    d.wnd = this;
    AttachNew(d.hwnd);
    return true;
}

void CGridComboControl::Init(ROWCOL row, ROWCOL col)
{
    CGridCellControl::Init(row, col);
    CGridCellStyle s;
    m_grid->GetStyleRowCol(row, col, s, 0, 0);
    if (!m_hWnd)
        return;
    if (m_fillFromChoices && s.hasChoices)
    {
        // The list belongs to the cell, not to the control, so it is filled anew for each cell
        // that brings choices. Without any, the entries stay as they are.
        ResetContent();
        CString all = s.choices;
        all.Replace("\r\n", "\n");
        int start = 0;
        // Reads one entry per line and skips empty ones. From A, a line break, B and a final line
        // break come two entries: the last round starts at the end of the text, finds nothing and
        // stops.
        while (start <= all.GetLength())
        {
            int nl = all.Find('\n', start);
            CString item = nl < 0 ? all.Mid(start) : all.Mid(start, nl - start);
            if (!item.IsEmpty())
                AddString(item);
            if (nl < 0)
                break;
            start = nl + 1;
        }
    }
    // A value with no match in the list is set as text instead, so that the cell's content is not
    // lost from view.
    if (SelectString(-1, s.value) < 0)
        SetEditText(s.value);
    m_modified = false;
}

CString CGridComboControl::GetEditText() const
{
    CString t;
    if (m_hWnd)
        GetWindowText(t);
    return t;
}

void CGridComboControl::SetEditText(const CString& text)
{
    if (m_hWnd)
        SetWindowText(text);
}

int CGridComboControl::GetDroppedRows() const
{
    // Without a setting up to 8 rows drop down, and a shorter list shows as many as it has: 3
    // entries give 3 rows. With m_dropRows at 5, a list of 20 gives 5.
    int n = m_hWnd ? GetCount() : 0;
    if (m_dropRows <= 0)
        return std::min(n, 8);
    return std::min(m_dropRows, n);
}

void CGridComboControl::Draw(CGridDrawContext& ctx)
{
    CRect text = ctx.rect;
    // The button takes 16 pixels but at most half the cell: a cell 20 wide splits into 10 for the
    // text and 10 for the button.
    int button = std::min(16, ctx.rect.Width() / 2);
    text.right -= button;
    DrawStatic(ctx, text);
    if (auto* dc = static_cast<wxDC*>(ctx.wxdc))
    {
        wxRect b(ctx.rect.right - button, ctx.rect.top, button, ctx.rect.Height());
        dc->SetPen(wxPen(wxColour(160, 160, 160)));
        dc->SetBrush(wxBrush(wxColour(225, 225, 225)));
        dc->DrawRectangle(b);
        int cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        wxPoint tri[3] = {wxPoint(cx - 3, cy - 1), wxPoint(cx + 4, cy - 1), wxPoint(cx, cy + 3)};
        dc->SetBrush(*wxBLACK_BRUSH);
        dc->SetPen(*wxBLACK_PEN);
        dc->DrawPolygon(3, tri);
    }
}

LRESULT CGridComboControl::OnKitKeyDown(WPARAM wParam, LPARAM lParam)
{
    UINT key = static_cast<UINT>(wParam);
    // With m_arrowKeys set, these keys skip the grid's rules and reach the combo box, where they
    // move through its list. Without it they move the current cell as in a text cell.
    bool arrows = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_PRIOR ||
                  key == VK_NEXT;
    if ((!arrows || !m_arrowKeys) && key != VK_ESCAPE &&
        m_grid->ProcessKeys(this, WM_KEYDOWN, key, LOWORD(lParam), HIWORD(lParam)))
        return 0;
    if (key == VK_ESCAPE && m_grid->ProcessKeys(this, WM_KEYDOWN, key, LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return Default();
}

LRESULT CGridComboControl::OnKitGetDlgCode(WPARAM, LPARAM)
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

// ---- The grid window ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGridKitWnd, CWnd)

BEGIN_MESSAGE_MAP(CGridKitWnd, CWnd)
    ON_MESSAGE(WM_VSCROLL, OnKitVScroll)
    ON_MESSAGE(WM_HSCROLL, OnKitHScroll)
    ON_MESSAGE(WM_KEYDOWN, OnKitKeyDown)
    ON_MESSAGE(WM_CHAR, OnKitChar)
    ON_MESSAGE(WM_SYSKEYDOWN, OnKitSysKeyDown)
    ON_MESSAGE(WM_GETDLGCODE, OnKitGetDlgCode)
    ON_MESSAGE(WM_DESTROY, OnKitDestroy)
END_MESSAGE_MAP()

CGridKitWnd::CGridKitWnd() = default;

namespace {

// Whether the grid's open cell editor can be closed: its control must still stand, or hiding it
// would reach into nothing (the control goes with the grid's window).
bool CanCloseCellEditor(KitGrid* grid)
{
    // A grid on its way out or without an open editor has nothing to close.
    if (!grid || grid->IsBeingDeleted() || !grid->IsCellEditControlEnabled())
        return false;
    const int row = grid->GetGridCursorRow(), col = grid->GetGridCursorCol();
    if (row < 0 || col < 0)
        return false;
    // GetCellEditor hands out a reference of its own, which is given back below whatever the
    // answer is.
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    const bool standing = editor && editor->IsCreated() && editor->GetWindow();
    if (editor)
        editor->DecRef();
    return standing;
}

} // namespace

LRESULT CGridKitWnd::OnKitDestroy(WPARAM, LPARAM)
{
    // The cell editor closes as the window goes, before its children: its window and the engine
    // still exist then. The object itself may be deleted later, once the handlers of its page
    // have returned.
    if (IsKitReady() && CanCloseCellEditor(m_kit->grid))
        m_kit->grid->DisableCellEditControl();
    // The default handling goes on with the window's end once the editor is closed.
    return Default();
}


CGridKitWnd::~CGridKitWnd()
{
    // The engine goes first (with the editing windows inside it), then the controls.
    if (m_kit && m_kit->grid)
    {
        KitGrid* grid = m_kit->grid;
        if (CanCloseCellEditor(grid))
            grid->DisableCellEditControl();
        // Renderers and editors are let go while their controls still exist, since they point to
        // them.
        m_kit->ReleaseAll();
        // Cleared before Destroy, so that the destroy handler bound in InitGridKit sees that this
        // engine has been dealt with.
        m_kit->grid = nullptr;
        grid->Destroy();
    }
    if (m_kit)
        m_kit->ReleaseAll();
    m_controls.clear();
}

BOOL CGridKitWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!CWnd::SubclassDlgItem(id, parent))
        return FALSE;
    // The control placed by the dialog is a placeholder, which the engine replaces under the same
    // handle.
    InitGridKit();
    return TRUE;
}

bool CGridKitWnd::IsKitReady() const
{
    return m_kit && m_kit->grid;
}

void CGridKitWnd::InitGridKit()
{
    // A second call changes nothing, so handlers bound below are bound once per engine.
    if (IsKitReady())
        return;
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    // The state may have been made by UseStoredValues; it is kept, and its stored cells appear
    // when the counts are synchronised below.
    if (!m_kit)
    {
        m_kit = std::make_unique<GridKitImpl>();
        m_kit->owner = this;
    }
    GridKitImpl* kit = m_kit.get();
    wxWindow* old = d->wx;
    wxWindow* parentWx = old->GetParent();
    wxFont font = old->GetFont().IsOk() ? old->GetFont() : *wxNORMAL_FONT;
    auto* grid = new KitGrid(kit, parentWx, old->GetPosition(), old->GetSize());
    kit->grid = grid;
    grid->SetFont(font);
    kit->SetBaseFont(font);
    grid->SetDefaultCellFont(font);
    grid->SetLabelFont(font);
    grid->MoveAfterInTabOrder(old);
    grid->Show(old->IsShown());
    // The window's handle is moved to the new widget before the old one is destroyed, so the
    // handle and the attached object stay valid throughout.
    ReplaceWindowWidget(*d, grid, WndKind::Generic);
    old->Destroy();

    auto* table = new KitTable(kit);
    // With true the engine owns the table and deletes it with itself. Selection is switched off,
    // since the kit works with one current cell.
    grid->SetTable(table, true, wxGrid::wxGridSelectNone);
    grid->EnableDragRowSize(false);
    grid->EnableDragColMove(false);
    grid->EnableDragGridSize(false);
    grid->EnableDragCell(false);
    grid->DisableDragRowSize();
    // The engine draws no cursor frame; controls mark the current cell through their drawing
    // context.
    grid->SetCellHighlightPenWidth(0);
    grid->SetCellHighlightROPenWidth(0);
    grid->SetColMinimalAcceptableWidth(kit->minTrack);
    grid->SetGridLineColour(kit->lineColour);
    // Kept before any colour of the window is applied, so that SetGridBackgroundColor can go back
    // to it.
    kit->toolkitBackground = grid->GetDefaultCellBackgroundColour();
    if (kit->backgroundColour != kGridColorUnset) {
        grid->SetDefaultCellBackgroundColour(ToWxColour(kit->backgroundColour));
        if (wxWindow* cells = grid->GetGridWindow())
            cells->SetBackgroundColour(ToWxColour(kit->backgroundColour));
    }
    grid->SetLabelBackgroundColour(wxColour(192, 192, 192));
    wxClientDC dc(grid);
    dc.SetFont(font);
    // The line height plus 4, the same addition CalcSize makes, so a row holds one line of the
    // base font.
    kit->baseRowHeight = dc.GetCharHeight() + 4;
    kit->rowHeight = kit->baseRowHeight;
    grid->SetDefaultRowSize(kit->rowHeight, true);
    grid->SetColLabelSize(kit->rowHeight);
    grid->SetRowLabelSize(kit->rowHeight);
    // The table starts with zero rows and columns; this first synchronisation tells the engine of
    // those the window already has.
    kit->SyncCounts();

    HWND self = m_hWnd;
    // The toolkit may destroy the engine with its parent while the window object lives on. Its
    // references and the pointer are dropped here, so that later calls find the kit not ready.
    grid->Bind(wxEVT_DESTROY, [kit, grid](wxWindowDestroyEvent& e) {
        e.Skip();
        if (e.GetWindow() == grid && kit->grid == grid)
        {
            kit->ReleaseAll();
            kit->grid = nullptr;
        }
    });
    // Keys of the grid's cell window: our key rules first.
    grid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, [self](wxKeyEvent& e) {
        // Keys are sent to the window by its handle. The engine sees a key when it has no code
        // here or when DispatchInput returns true. With Alt held it travels as WM_SYSKEYDOWN,
        // except for the Alt key itself.
        UINT vk = VirtualKeyFromWx(e.GetKeyCode());
        UINT message = e.AltDown() && vk != VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
        if (vk == 0 || DispatchInput(self, message, vk, 1))
            e.Skip();
    });
    grid->GetGridWindow()->Bind(wxEVT_CHAR, [self](wxKeyEvent& e) {
        wxChar uc = e.GetUnicodeKey();
        // The window's texts are cp1252, so the typed character is converted first; keys without a
        // character have code 0 and go straight to the engine.
        UINT code = uc != WXK_NONE ? static_cast<unsigned char>(UnicodeToCp1252(static_cast<char32_t>(uc))) : 0;
        if (code == 0 || DispatchInput(self, WM_CHAR, code, 1))
            e.Skip();
    });
    grid->GetGridWindow()->Bind(wxEVT_SET_FOCUS, [self, kit](wxFocusEvent& e) {
        e.Skip();
        // A focus that moves while it is locked, as when an editing window is replaced, is not
        // reported as an activation.
        if (kit->grid && !kit->focusLocked)
            kit->owner->OnGridActivate(TRUE);
        DispatchInput(self, WM_SETFOCUS, 0, 0);
    });
    grid->Bind(wxEVT_IDLE, [kit](wxIdleEvent& e) {
        e.Skip();
        // The counts come from methods of the window that may answer differently at any time, so
        // they are compared whenever the program is idle, unless updates are locked.
        if (kit->grid && !kit->locked)
            kit->SyncCounts();
    });
    grid->Bind(wxEVT_GRID_SELECT_CELL, [kit](wxGridEvent& e) {
        // The kit is moving the cursor itself, so the engine may go ahead.
        if (kit->settingCursor)
        {
            e.Skip();
            return;
        }
        // Every change of the current cell runs through the window's own operation.
        e.Veto();
        kit->owner->SetCurrentCell(e.GetRow() + 1, e.GetCol() + 1, GX_SCROLLINVIEW | GX_UPDATENOW);
    });
    grid->Bind(wxEVT_GRID_EDITOR_SHOWN, [kit](wxGridEvent& e) {
        // The window is asked on every opening of an editor, including those the engine starts by
        // itself on a click or key.
        if (!kit->owner->CanStartEditing(e.GetRow() + 1, e.GetCol() + 1))
            e.Veto();
        else
            e.Skip();
    });
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [kit](wxGridEvent& e) {
        kit->owner->OnKitLButtonDown();
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        ROWCOL r = e.GetRow() + 1, c = e.GetCol() + 1;
        CGridCellControl* pressed = kit->owner->GetControl(r, c);
        // A control that takes the press ends the event here, so the engine neither moves its
        // cursor nor opens an editor.
        if (pressed && pressed->LButtonDown(r, c, p))
            return;
        e.Skip();
        if (pressed && pressed->TracksPress())
        {
            // The release, wherever it happens, ends the press of this cell.
            kit->pressRow = r;
            kit->pressCol = c;
            return;
        }
        // Put off until the engine has finished with the press and the cell has become current.
        // Release and hit are then reported together, provided the engine still exists.
        kit->owner->GetWx()->CallAfter([kit, r, c, p] {
            if (!kit->grid)
                return;
            if (CGridCellControl* control = kit->owner->GetControl(r, c); control && control->LButtonUp(r, c, p))
                return;
            kit->owner->OnLButtonHitRowCol(r, c, 0, p, true);
        });
    });
    grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [kit](wxGridEvent& e) {
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        // A right click that the window handles is not passed on; otherwise the engine does its
        // usual work.
        if (!kit->owner->OnRButtonHitRowCol(e.GetRow() + 1, e.GetCol() + 1, 0, p, true))
            e.Skip();
    });
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [kit](wxGridEvent& e) {
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        if (!kit->owner->OnLButtonDblClkRowCol(e.GetRow() + 1, e.GetCol() + 1, 0, p))
            e.Skip();
    });
    grid->Bind(wxEVT_GRID_CELL_RIGHT_DCLICK, [kit](wxGridEvent& e) {
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        if (!kit->owner->OnRButtonDblClkRowCol(e.GetRow() + 1, e.GetCol() + 1, 0, p))
            e.Skip();
    });
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [kit](wxGridEvent& e) {
        kit->owner->OnKitLButtonDown();
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        // For a column heading the engine reports row -1, which becomes 0 here, the window's
        // number for the heading row.
        kit->owner->OnLButtonDownHit(e.GetRow() + 1, e.GetCol() + 1, 0, p);
        // No selection of whole rows or columns.
    });
    grid->Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, [kit](wxGridEvent& e) {
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        kit->owner->OnLButtonDblClkRowCol(e.GetRow() + 1, e.GetCol() + 1, 0, p);
    });
    grid->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [kit](wxGridEvent& e) {
        CPoint p(e.GetPosition().x, e.GetPosition().y);
        kit->owner->OnRButtonHitRowCol(e.GetRow() + 1, e.GetCol() + 1, 0, p, true);
    });
    grid->Bind(wxEVT_GRID_COL_SIZE, [kit](wxGridSizeEvent& e) {
        int col = e.GetRowOrCol();
        if (col < 0 || !kit->grid)
            return;
        // A drag below the least width is reported as that least width.
        int width = std::max(kit->grid->GetColSize(col), kit->minTrack);
        kit->owner->OnTrackColWidthEnd(col + 1, width);
    });
    // Handled without passing it on, so a double click on a column border does not make the engine
    // fit the column by itself.
    grid->Bind(wxEVT_GRID_COL_AUTO_SIZE, [](wxGridSizeEvent& e) { (void)e; });
    grid->Bind(wxEVT_SCROLLWIN_THUMBTRACK, [kit](wxScrollWinEvent& e) {
        if (e.GetOrientation() == wxVERTICAL && !kit->owner->OnTopRowChange(kit->owner->GetTopRow()))
            return;
        e.Skip();
    });
    grid->Bind(wxEVT_SCROLLWIN_LINEDOWN, [kit](wxScrollWinEvent& e) {
        // The window is asked about the row that would come to the top, 8 when 7 is there now. If
        // it refuses, the event ends here and the engine does not scroll.
        if (e.GetOrientation() == wxVERTICAL && !kit->owner->OnTopRowChange(kit->owner->GetTopRow() + 1))
            return;
        e.Skip();
    });
    grid->Bind(wxEVT_SCROLLWIN_PAGEDOWN, [kit](wxScrollWinEvent& e) {
        if (e.GetOrientation() == wxVERTICAL && !kit->owner->OnTopRowChange(kit->owner->GetTopRow() + 1))
            return;
        e.Skip();
    });
    // Bound last, so that it runs before the top-row question and the engine's own step.
    auto aroundStep = [kit](wxScrollWinEvent& e) {
        e.Skip();
        if (!kit->grid)
            return;
        const int bar = e.GetOrientation() == wxVERTICAL ? SB_VERT : SB_HORZ;
        // The window hears of the step before it happens; the second notice is queued and arrives
        // when the engine has scrolled. Between the two the engine may go, so it is tested again.
        kit->owner->OnBeforeScroll(bar);
        kit->owner->CallLater([kit, bar] {
            if (kit->grid)
                kit->owner->OnAfterScroll(bar);
        });
    };
    grid->Bind(wxEVT_SCROLLWIN_TOP, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_BOTTOM, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_LINEUP, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_LINEDOWN, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_PAGEUP, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_PAGEDOWN, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_THUMBTRACK, aroundStep);
    grid->Bind(wxEVT_SCROLLWIN_THUMBRELEASE, aroundStep);
    grid->GetGridWindow()->Bind(wxEVT_MOTION, [kit](wxMouseEvent& e) {
        e.Skip();
        if (!kit->grid)
            return;
        UINT flags = (e.LeftIsDown() ? MK_LBUTTON : 0) | (e.RightIsDown() ? MK_RBUTTON : 0) |
                     (e.ShiftDown() ? MK_SHIFT : 0) | (e.ControlDown() ? MK_CONTROL : 0);
        // Positions in the cell window start below and right of the headings, so the heading sizes
        // are added to get grid coordinates.
        const CPoint point = kit->TrackedPoint(e, kit->grid->GetRowLabelSize(), kit->grid->GetColLabelSize());
        // While a press is followed, its control gets every move with the left button down, also
        // when the pointer is over another cell.
        if (kit->pressRow && e.LeftIsDown())
            if (CGridCellControl* control = kit->owner->GetControl(kit->pressRow, kit->pressCol))
                control->MouseMove(kit->pressRow, kit->pressCol, point);
        kit->owner->OnKitMouseMove(flags, point);
    });
    grid->GetGridWindow()->Bind(wxEVT_LEFT_UP, [kit](wxMouseEvent& e) {
        e.Skip();
        if (!kit->grid || !kit->pressRow)
            return;
        // The press is copied and cleared before anyone is called, so that whatever the handlers
        // do starts without a pending press.
        const ROWCOL r = kit->pressRow, c = kit->pressCol;
        kit->pressRow = kit->pressCol = 0;
        const CPoint p(e.GetX() + kit->grid->GetRowLabelSize(), e.GetY() + kit->grid->GetColLabelSize());
        if (CGridCellControl* control = kit->owner->GetControl(r, c); control && control->LButtonUp(r, c, p))
            return;
        kit->owner->OnLButtonHitRowCol(r, c, 0, p, true);
    });
    grid->GetGridWindow()->Bind(wxEVT_MOUSEWHEEL, [kit](wxMouseEvent& e) {
        // Turning the wheel towards the user asks about the next row, turning it away about the
        // one before; a refusal keeps the engine from scrolling.
        if (!kit->owner->OnTopRowChange(kit->owner->GetTopRow() + (e.GetWheelRotation() < 0 ? 1 : -1)))
            return;
        e.Skip();
    });
    grid->GetGridColLabelWindow()->Bind(wxEVT_MOTION, [kit](wxMouseEvent& e) {
        e.Skip();
        // The limited point is written back into the event before the engine sees it, so a column
        // border being dragged stops where the window says.
        if (kit->grid)
            kit->TrackedPoint(e, kit->grid->GetRowLabelSize(), 0);
    });
    grid->GetGridColLabelWindow()->Bind(wxEVT_LEFT_DOWN, [kit](wxMouseEvent& e) {
        // A border drag starts here: the window may refuse it for the column.
        e.Skip();
    });
}

ROWCOL CGridKitWnd::GetGridRowCount()
{
    // Row 0 of the store is the heading row and is not counted: 6 stored rows mean 5 rows of
    // cells.
    if (m_stored && m_kit)
        return static_cast<ROWCOL>(m_kit->stored.size()) - 1;
    return 0;
}

ROWCOL CGridKitWnd::GetGridColCount()
{
    if (m_stored && m_kit && !m_kit->stored.empty())
        return static_cast<ROWCOL>(m_kit->stored[0].size()) - 1;
    return 0;
}

BOOL CGridKitWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType)
{
    (void)valueType;
    // Mode 1 answers whether the window has a store and leaves the style untouched.
    if (mode == 1)
        return m_stored;
    if (m_stored && m_kit && row >= 0 && col >= 0 && row < static_cast<ROWCOL>(m_kit->stored.size()) &&
        col < static_cast<ROWCOL>(m_kit->stored[static_cast<size_t>(row)].size()))
    {
        // Laid over what the caller passed in, so a derived class can put defaults into the style
        // first.
        style.ChangeStyle(m_kit->stored[static_cast<size_t>(row)][static_cast<size_t>(col)]);
        if (row == 0 || col == 0)
        {
            // Heading cells that name no control use the one registered under 730; if none is,
            // DrawHeading falls back to the default control.
            if (!style.controlId)
                style.controlId = 730;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CGridKitWnd::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGridCellStyle* style, int mode, int valueType)
{
    (void)valueType;
    // Fails without a store or a style, and for mode 4; ApplyEdit and Store use mode 0.
    if (!m_stored || !m_kit || !style || mode == 4)
        return FALSE;
    if (row < 0 || col < 0 || row >= static_cast<ROWCOL>(m_kit->stored.size()) ||
        col >= static_cast<ROWCOL>(m_kit->stored[static_cast<size_t>(row)].size()))
        return FALSE;
    m_kit->stored[static_cast<size_t>(row)][static_cast<size_t>(col)].ChangeStyle(*style);
    m_kit->ForgetCache();
    // Called after the new value is in place and the cache is dropped, so a handler that reads the
    // cell gets what was just stored.
    OnModifyCell(row, col);
    return TRUE;
}

BOOL CGridKitWnd::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGridRange& range)
{
    (void)row, (void)col, (void)range;
    // No joined cells here. The range is left as it came, so callers have to look at the result
    // before they read it.
    return FALSE;
}

BOOL CGridKitWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    return KitLButtonDblClk(row, col, flags, point);
}

BOOL CGridKitWnd::KitLButtonDblClk(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    (void)flags, (void)point;
    // Headings have row or column 0 and take no part in this.
    if (row < 1 || col < 1)
        return FALSE;
    // The control is asked first. If it does not take the double click, the cell becomes current
    // and then the window's hook decides.
    if (CGridCellControl* control = GetControl(row, col); control && control->LButtonDblClk(row, col, point))
        return TRUE;
    SetCurrentCell(row, col, GX_SCROLLINVIEW | GX_UPDATENOW);
    return OnCellDblClkHook(row, col);
}

// ---- Keys ---------------------------------------------------------------------------------------

LRESULT CGridKitWnd::OnKitKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (ProcessKeys(this, WM_KEYDOWN, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return Default();
}

LRESULT CGridKitWnd::OnKitChar(WPARAM wParam, LPARAM lParam)
{
    if (ProcessKeys(this, WM_CHAR, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return Default();
}

BOOL CGridKitWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND from = reinterpret_cast<HWND>(lParam);
    // A notification names its sender by handle. One from an editing window goes to that window's
    // own OnCommand, so that a cell's control can react to its edit or combo box; others take the
    // usual way.
    for (auto& [id, control] : m_controls)
        if (CWnd* w = control->GetEditWindow(); w && from && w->m_hWnd == from)
            return w->OnCommand(wParam, lParam);
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CGridKitWnd::OnKitSysKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (ProcessKeys(this, WM_SYSKEYDOWN, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
        return 0;
    return Default();
}

LRESULT CGridKitWnd::OnKitGetDlgCode(WPARAM, LPARAM)
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

BOOL CGridKitWnd::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    return KitProcessKeys(sender, message, key, repeat, flags);
}

BOOL CGridKitWnd::KitProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    (void)repeat, (void)flags;
    if (!IsKitReady())
        return FALSE;
    if (message == WM_CHAR)
    {
        // Characters typed in an open cell belong to its editing window. Typed on the grid itself,
        // they are offered to the current cell's control, which may start editing with them.
        if (sender && sender != this)
            return FALSE;
        CGridCellControl* c = GetCurrentCellControl();
        return c && c->KeyPressed(message, key) ? TRUE : FALSE;
    }
    // WM_SYSKEYDOWN arrives here as well and is left to the default handling.
    if (message != WM_KEYDOWN)
        return FALSE;
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    bool fromControl = sender && sender != this;
    int dir = 0;
    switch (key)
    {
    case VK_TAB:
        dir = shift ? GX_LEFT : GX_RIGHT;
        break;
    case VK_RETURN:
        // Enter moves on when pressed alone; with Alt, Ctrl or Shift it has no direction here and
        // is offered to the control.
        if (!alt && !ctrl && !shift)
            dir = GX_RIGHT;
        break;
    case VK_UP:
        dir = ctrl ? GX_TOP : GX_UP;
        break;
    case VK_DOWN:
        dir = ctrl ? GX_BOTTOM : GX_DOWN;
        break;
    case VK_LEFT:
        dir = ctrl ? GX_MOSTLEFT : GX_LEFT;
        break;
    case VK_RIGHT:
        dir = ctrl ? GX_MOSTRIGHT : GX_RIGHT;
        break;
    case VK_PRIOR:
        dir = GX_MOSTTOP_PAGE;
        break;
    case VK_NEXT:
        dir = GX_MOSTBOTTOM_PAGE;
        break;
    case VK_HOME:
        // Without Ctrl no direction is set, so Home and End stay with the open edit or go to the
        // control.
        if (ctrl)
            dir = GX_TOPLEFT;
        break;
    case VK_END:
        if (ctrl)
            dir = GX_BOTTOMRIGHT;
        break;
    case VK_ESCAPE:
        // Escape counts as used even when there was nothing to cancel, so it does not travel on
        // from the grid.
        CancelCurrentEdit();
        return TRUE;
    case 0x71:  // F2
        // From an open cell there is nothing to open, and the key stays with the editing window.
        if (!fromControl)
            return ActivateCurrentCellControl() ? TRUE : FALSE;
        return FALSE;
    default:
        break;
    }
    // Inside an open text cell the caret keys stay with the edit.
    if (fromControl && (key == VK_LEFT || key == VK_RIGHT) && !ctrl)
        return FALSE;
    if (dir == 0)
    {
        // Keys without a direction are offered to the current cell's control, but not when they
        // come from its own editing window, which would handle them a second time.
        if (!fromControl)
            if (CGridCellControl* c = GetCurrentCellControl())
                return c->KeyPressed(message, key) ? TRUE : FALSE;
        return FALSE;
    }
    MoveCurrentCell(dir, 1, TRUE);
    // TRUE even when no further cell was found: a Tab in the last column would otherwise go on to
    // the default handling.
    return TRUE;
}

// ---- Current cell ---------------------------------------------------------------------------------

BOOL CGridKitWnd::GetKitCurrentCell(ROWCOL& row, ROWCOL& col) const
{
    // Row and column keep the caller's values when there is no current cell; KitMoveCurrentCell
    // relies on that to start from 1, 1.
    if (!m_kit || !m_kit->hasCurrent)
        return FALSE;
    row = m_kit->curRow;
    col = m_kit->curCol;
    return TRUE;
}

bool CGridKitWnd::HasKitCurrentCell() const
{
    return m_kit && m_kit->hasCurrent;
}

void CGridKitWnd::ClearKitCurrentCell()
{
    // The old row and column stay stored but count for nothing while the flag is off.
    if (m_kit)
        m_kit->hasCurrent = false;
}

BOOL CGridKitWnd::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags)
{
    return KitSetCurrentCell(row, col, flags);
}

BOOL CGridKitWnd::KitSetCurrentCell(ROWCOL row, ROWCOL col, UINT flags)
{
    if (!IsKitReady())
        return FALSE;
    GridKitImpl* kit = m_kit.get();
    // The engine must know the rows and columns the window has now before its cursor can be put
    // into one of them.
    kit->SyncCounts();
    if (row < 1 || col < 1 || row > GetGridRowCount() || col > GetGridColCount())
        return FALSE;
    ROWCOL oldRow = kit->curRow, oldCol = kit->curCol;
    // A cell beyond the counts is no cell to leave.
    bool had = kit->hasCurrent && oldRow <= GetGridRowCount() && oldCol <= GetGridColCount();
    if (had && (oldRow != row || oldCol != col))
    {
        // The window decides in three ways: 2 refuses the move, 1 allows it without further
        // checks, and any other answer leaves it to the usual test. The first question is about
        // leaving the old cell, the second about entering the new one.
        int a = CanSelectCurrentCell(FALSE, oldRow, oldCol, row, col);
        if (a == 2)
            return FALSE;
        // A cell whose control holds a changed value stores it before it is left.
        if (a != 1 && !TransferCurrentCell(TRUE))
            return FALSE;
    }
    int b = CanSelectCurrentCell(TRUE, row, col, oldRow, oldCol);
    if (b == 2)
        return FALSE;
    // The usual test for entering: the cell must be visible, enabled and not hidden under a joined
    // one.
    if (b != 1 && !IsCellEnterable(row, col))
        return FALSE;
    // An editor still open belongs to the cell being left; its value was transferred above or the
    // window waived that.
    if (kit->grid->IsCellEditControlEnabled())
    {
        kit->settingCursor = true;
        kit->grid->DisableCellEditControl();
        kit->settingCursor = false;
    }
    // The new cell is recorded before the engine's cursor moves, so code called during the move
    // sees it as current.
    kit->hasCurrent = true;
    kit->curRow = row;
    kit->curCol = col;
    kit->settingCursor = true;
    kit->grid->SetGridCursor(row - 1, col - 1);
    if (flags & GX_SCROLLINVIEW)
        kit->grid->MakeCellVisible(row - 1, col - 1);
    kit->settingCursor = false;
    // Both cells are drawn again, because controls may draw the current cell differently.
    if (had)
        RedrawRowCol(oldRow, oldCol);
    RedrawRowCol(row, col);
    // The old cell is reported as 0, 0 when there was none or when its row or column has gone.
    OnCurrentCellChanged(had ? oldRow : 0, had ? oldCol : 0, row, col);
    if ((kit->activation & GX_CAFOCUS_SETCURRENT) && !m_printing)
    {
        // The editor opens if the focus is already in the grid or the caller asks with GX_ACTIVE,
        // so a program that merely sets the cell does not pull the focus over.
        if (IsFocusInGridKit() || (flags & GX_ACTIVE))
            ActivateCurrentCellControl();
    }
    return TRUE;
}

bool CGridKitWnd::IsCellEnterable(ROWCOL row, ROWCOL col)
{
    if (!IsKitReady() || row < 1 || col < 1 || row > GetGridRowCount() || col > GetGridColCount())
        return false;
    // A column or row of size zero is hidden, and the cursor would vanish in it.
    if (GetColWidth(col) <= 0 || GetRowHeight(row) <= 0)
        return false;
    CGridRange range;
    // Of joined cells just the top left one can be entered.
    if (GetCoveredCellsRowCol(row, col, range) && (range.top != row || range.left != col))
        return false;
    CGridCellStyle s;
    m_kit->ComposeStyle(row, col, s);
    return s.IsEnabled();
}

BOOL CGridKitWnd::FindNextCell(int direction, ROWCOL& row, ROWCOL& col)
{
    ROWCOL rows = GetGridRowCount(), cols = GetGridColCount();
    ROWCOL r = row, c = col;
    for (int guard = 0; guard < 1000000; ++guard)
    {
        // The starting cell is tested too, so callers pass the cell already stepped to. Going
        // right from column 4 with 4 hidden finds 5. The search ends at an edge without turning
        // into the next row, and row and col then stay unchanged.
        if (r < 1 || c < 1 || r > rows || c > cols)
            return FALSE;
        if (IsCellEnterable(r, c))
        {
            row = r;
            col = c;
            return TRUE;
        }
        switch (direction)
        {
        case GX_UP:
            --r;
            break;
        case GX_LEFT:
            --c;
            break;
        case GX_DOWN:
            ++r;
            break;
        default:
            ++c;
            break;
        }
    }
    return FALSE;
}

BOOL CGridKitWnd::MoveCurrentCell(int direction, UINT count, BOOL process)
{
    (void)process;
    return KitMoveCurrentCell(direction, count);
}

BOOL CGridKitWnd::KitMoveCurrentCell(int direction, UINT count)
{
    if (!IsKitReady())
        return FALSE;
    ROWCOL rows = GetGridRowCount(), cols = GetGridColCount();
    if (rows < 1 || cols < 1)
        return FALSE;
    ROWCOL r = 1, c = 1;
    GetKitCurrentCell(r, c);
    // The jumps to the top and to the far left stop at the first cell behind the frozen ones.
    ROWCOL top = static_cast<ROWCOL>(GetFrozenRows()) + 1, left = static_cast<ROWCOL>(GetFrozenCols()) + 1;
    int n = static_cast<int>(std::max<UINT>(count, 1));
    int page = 1;
    if (m_kit->grid)
    {
        int h = m_kit->grid->GetGridWindow()->GetClientSize().y;
        // A page is one row less than fits, so that a row stays in sight: 200 pixels with rows of
        // 18 hold 11, and the page moves by 10. It is at least 1.
        page = std::max(1, h / std::max(1, m_kit->rowHeight) - 1);
    }
    // stepDir says where to look on when the target cannot be entered. Steps go on in their own
    // direction, while jumps to an edge search back inwards: GX_BOTTOM starts at the last row and
    // looks upwards.
    int stepDir = direction;
    switch (direction)
    {
    case GX_UP: r -= n; stepDir = GX_UP; break;
    case GX_DOWN: r += n; stepDir = GX_DOWN; break;
    case GX_LEFT: c -= n; stepDir = GX_LEFT; break;
    case GX_RIGHT: c += n; stepDir = GX_RIGHT; break;
    case GX_MOSTTOP_PAGE: r -= page; stepDir = GX_UP; break;
    case GX_MOSTBOTTOM_PAGE: r += page; stepDir = GX_DOWN; break;
    case GX_TOP: r = top; stepDir = GX_DOWN; break;
    case GX_BOTTOM: r = rows; stepDir = GX_UP; break;
    case GX_MOSTLEFT: c = left; stepDir = GX_RIGHT; break;
    case GX_MOSTRIGHT: c = cols; stepDir = GX_LEFT; break;
    case GX_TOPLEFT: r = top; c = left; stepDir = GX_RIGHT; break;
    case GX_BOTTOMRIGHT: r = rows; c = cols; stepDir = GX_LEFT; break;
    default: return FALSE;
    }
    // A step beyond the edge stays at it: GX_RIGHT in the last column finds the same cell again
    // and does not move to the next row.
    r = std::clamp(r, 1, rows);
    c = std::clamp(c, 1, cols);
    if (!FindNextCell(stepDir, r, c))
        return FALSE;
    return SetCurrentCell(r, c, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE);
}

CGridCellControl* CGridKitWnd::GetCurrentCellControl()
{
    // A current cell the rows or columns left behind has no control to ask: its cell is gone.
    if (!HasKitCurrentCell() || m_kit->curRow > GetGridRowCount() || m_kit->curCol > GetGridColCount())
        return nullptr;
    return GetControl(m_kit->curRow, m_kit->curCol);
}

bool CGridKitWnd::IsEditorOpen() const
{
    return IsKitReady() && m_kit->grid->IsCellEditControlEnabled();
}

void CGridKitWnd::CloseEditor()
{
    if (!IsEditorOpen())
        return;
    // The flag covers cursor events raised while the editor closes, as in SyncCounts.
    m_kit->settingCursor = true;
    m_kit->grid->DisableCellEditControl();
    m_kit->settingCursor = false;
}

namespace {

LRESULT SendScrollStep(GridKitImpl* kit, int orientation, WPARAM wParam)
{
    // Turns a scroll message into the engine's own scroll event and sends it through the engine's
    // handlers. A scroll asked for by the program therefore passes the same top-row question and
    // before and after notices as one by the user. Unknown codes are ignored.
    if (!kit || !kit->grid)
        return 0;
    wxEventType type = wxEVT_NULL;
    switch (LOWORD(wParam))
    {
    case SB_LINEUP: type = wxEVT_SCROLLWIN_LINEUP; break;
    case SB_LINEDOWN: type = wxEVT_SCROLLWIN_LINEDOWN; break;
    case SB_PAGEUP: type = wxEVT_SCROLLWIN_PAGEUP; break;
    case SB_PAGEDOWN: type = wxEVT_SCROLLWIN_PAGEDOWN; break;
    case SB_TOP: type = wxEVT_SCROLLWIN_TOP; break;
    case SB_BOTTOM: type = wxEVT_SCROLLWIN_BOTTOM; break;
    case SB_THUMBTRACK: type = wxEVT_SCROLLWIN_THUMBTRACK; break;
    case SB_THUMBPOSITION: type = wxEVT_SCROLLWIN_THUMBRELEASE; break;
    default: return 0;
    }
    wxScrollWinEvent e(type, static_cast<int>(HIWORD(wParam)), orientation);
    e.SetEventObject(kit->grid);
    kit->grid->GetEventHandler()->ProcessEvent(e);
    return 0;
}

} // namespace

LRESULT CGridKitWnd::OnKitVScroll(WPARAM wParam, LPARAM)
{
    return SendScrollStep(m_kit.get(), wxVERTICAL, wParam);
}

LRESULT CGridKitWnd::OnKitHScroll(WPARAM wParam, LPARAM)
{
    return SendScrollStep(m_kit.get(), wxHORIZONTAL, wParam);
}

void CGridKitWnd::CallLater(std::function<void()> call)
{
    wxWindow* wx = GetWx();
    if (!IsKitReady() || !call || !wx)
        return;
    // The call is made later and tests the handle first, because the window may have been
    // destroyed in the meantime; then it is dropped.
    HWND self = m_hWnd;
    wx->CallAfter([self, call = std::move(call)] {
        if (::IsWindow(self))
            call();
    });
}

bool CGridKitWnd::IsFocusInGridKit() const
{
    if (!IsKitReady())
        return false;
    // Walks up from the focused window, so an editing window inside the grid counts as well as the
    // grid's cell window.
    for (wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
        if (f == m_kit->grid)
            return true;
    return false;
}

bool CGridKitWnd::ActivateCurrentCellControl()
{
    if (!IsKitReady() || !m_kit->hasCurrent || m_printing)
        return false;
    GridKitImpl* kit = m_kit.get();
    // An editor that is already open counts as success.
    if (kit->grid->IsCellEditControlEnabled())
        return true;
    CGridCellControl* control = GetCurrentCellControl();
    if (!control || !control->GetEditWindow())
        return false;
    // The engine decides by the cell's attribute whether it may be edited; dropping the caches
    // makes it ask for the present style.
    kit->ForgetCache();
    if (!kit->grid->CanEnableCellControl())
        return false;
    kit->grid->EnableCellEditControl(true);
    // Asked again, because the window may have refused in the handler for the opening editor.
    return kit->grid->IsCellEditControlEnabled();
}

BOOL CGridKitWnd::TransferCurrentCell(BOOL store)
{
    // TRUE means that the cell may be left, and with no current cell or no control there is
    // nothing that could hold it.
    if (!IsKitReady() || !m_kit->hasCurrent)
        return TRUE;
    GridKitImpl* kit = m_kit.get();
    CGridCellControl* control = GetCurrentCellControl();
    if (!control)
        return TRUE;
    if (store && control->GetModify())
    {
        // The window can reject the typed value before it is stored. Either refusal keeps the
        // current cell where it is, since KitSetCurrentCell then gives up the move.
        if (!CanEndEditing(kit->curRow, kit->curCol))
            return FALSE;
        if (!control->Store())
            return FALSE;
    }
    return TRUE;
}

void CGridKitWnd::CancelCurrentEdit()
{
    if (CGridCellControl* control = GetCurrentCellControl())
    {
        // The stored value is loaded back into the control. The editor stays open, and the changed
        // flag goes off so that leaving the cell stores nothing.
        control->Refresh();
        control->SetModify(false);
    }
}

// ---- Settings -------------------------------------------------------------------------------------

int CGridKitWnd::GetActivationMode() const
{
    return m_kit ? m_kit->activation : GX_CAFOCUS_SETCURRENT;
}

void CGridKitWnd::SetActivationMode(int mode)
{
    if (m_kit)
        m_kit->activation = mode;
}

void CGridKitWnd::SetHeadingRowHidden(bool hidden)
{
    if (!IsKitReady())
        return;
    m_kit->headRowHidden = hidden;
    // The heading row's height comes from the row height when it is shown again, so a height set
    // singly before the hiding is not restored.
    m_kit->grid->SetColLabelSize(hidden ? 0 : m_kit->rowHeight);
}

void CGridKitWnd::SetHeadingColHidden(bool hidden)
{
    if (!IsKitReady())
        return;
    m_kit->headColHidden = hidden;
    // Showing sets a width just when there is none, so a width given through SetColWidth for
    // column 0 survives a repeated call.
    if (hidden)
        m_kit->grid->SetRowLabelSize(0);
    else if (m_kit->grid->GetRowLabelSize() == 0)
        m_kit->grid->SetRowLabelSize(m_kit->rowHeight);
}

bool CGridKitWnd::IsHeadingRowHidden() const
{
    return m_kit && m_kit->headRowHidden;
}

bool CGridKitWnd::IsHeadingColHidden() const
{
    return m_kit && m_kit->headColHidden;
}

void CGridKitWnd::Set3dHeader(bool on)
{
    if (m_kit)
        m_kit->threeD = on;
}

bool CGridKitWnd::Is3dHeader() const
{
    // Without state the answer is the default with which the state starts.
    return !m_kit || m_kit->threeD;
}

void CGridKitWnd::SetGridLines(bool vertical, bool horizontal)
{
    if (!m_kit)
        return;
    // The engine asks for its line pens as it paints, so the setting shows with the next painting.
    m_kit->vLines = vertical;
    m_kit->hLines = horizontal;
}

void CGridKitWnd::SetGridBackgroundColor(COLORREF colour)
{
    if (!m_kit)
        return;
    // Kept even while there is no engine; InitGridKit applies it later.
    m_kit->backgroundColour = colour;
    if (!m_kit->grid)
        return;
    // The toolkit paints the area outside the cells with the default cell colour; every cell
    // of the kit takes its own colour from its style.
    const wxColour c = colour == kGridColorUnset ? m_kit->toolkitBackground : ToWxColour(colour);
    m_kit->grid->SetDefaultCellBackgroundColour(c);
    if (wxWindow* cells = m_kit->grid->GetGridWindow())
        cells->SetBackgroundColour(c);
    m_kit->grid->Refresh();
}

COLORREF CGridKitWnd::GetGridBackgroundColor() const
{
    return m_kit ? m_kit->backgroundColour : kGridColorUnset;
}

void CGridKitWnd::SetGridLineColor(COLORREF colour)
{
    if (!m_kit)
        return;
    m_kit->lineColour = ToWxColour(colour);
    if (m_kit->grid)
        m_kit->grid->SetGridLineColour(m_kit->lineColour);
}

void CGridKitWnd::SetScrollBarModes(int vertical, int horizontal)
{
    if (!IsKitReady())
        return;
    m_kit->sbV = vertical;
    m_kit->sbH = horizontal;
    // Modes other than none and always show a bar when it is needed.
    auto mode = [](int m) {
        return m == GX_SB_NONE ? wxSHOW_SB_NEVER : m == GX_SB_ALWAYS ? wxSHOW_SB_ALWAYS : wxSHOW_SB_DEFAULT;
    };
    // The toolkit takes the horizontal mode first, the reverse of this method's order.
    m_kit->grid->ShowScrollbars(mode(horizontal), mode(vertical));
}

void CGridKitWnd::GetScrollBarModes(int& vertical, int& horizontal) const
{
    vertical = m_kit ? m_kit->sbV : GX_SB_ALWAYS;
    horizontal = m_kit ? m_kit->sbH : GX_SB_ALWAYS;
}

void CGridKitWnd::SetColResizeAllowed(bool on)
{
    if (!IsKitReady())
        return;
    m_kit->colResize = on;
    m_kit->grid->EnableDragColSize(on);
}

void CGridKitWnd::SetMinTrackWidth(int pixels)
{
    if (!IsKitReady())
        return;
    m_kit->minTrack = pixels;
    m_kit->grid->SetColMinimalAcceptableWidth(pixels);
}

void CGridKitWnd::SetDefaultFont(const char* face, int points, bool bold)
{
    if (!IsKitReady())
        return;
    wxFont f(wxFontInfo(points).FaceName(ToWx(MapDialogFontFace(face))).Bold(bold));
    if (!f.IsOk())
        return;
    // All four variants are made anew from this font; styles with a face or size of their own
    // still change it on top.
    m_kit->SetBaseFont(f);
    m_kit->grid->SetDefaultCellFont(f);
    m_kit->grid->SetLabelFont(f);
    wxClientDC dc(m_kit->grid);
    dc.SetFont(f);
    // Just the base height follows the font. Rows keep their height until SetDefaultRowHeight or
    // SetDefaultRowPercent is called, so those belong after this call.
    m_kit->baseRowHeight = dc.GetCharHeight() + 4;
}

void CGridKitWnd::SetDefaultRowPercent(int percent)
{
    if (!m_kit)
        return;
    // Whole pixels, rounded down: a base height of 18 at 150 percent gives 27, and at 125 percent
    // 22.
    SetDefaultRowHeight(m_kit->baseRowHeight * percent / 100);
}

int CGridKitWnd::GetTextHeight() const
{
    // Takes off the 4 that was added to the line height when the base height was set.
    return m_kit ? m_kit->baseRowHeight - 4 : 0;
}

int CGridKitWnd::GetBaseRowHeight() const
{
    return m_kit ? m_kit->baseRowHeight : 0;
}

void CGridKitWnd::SetDefaultRowHeight(int pixels)
{
    if (!IsKitReady())
        return;
    m_kit->rowHeight = std::max(1, pixels);
    // Gives all rows the new default and then the window's hints, so heights set singly before are
    // lost.
    m_kit->ApplyRowHeights();
    // The heading row follows the rows unless it is hidden; setting its size would bring it back.
    if (!m_kit->headRowHidden)
        m_kit->grid->SetColLabelSize(m_kit->rowHeight);
}

int CGridKitWnd::GetDefaultRowHeight() const
{
    return m_kit ? m_kit->rowHeight : 0;
}

bool CGridKitWnd::LockUpdate(bool lock)
{
    if (!IsKitReady())
        return false;
    // The engine counts its batches, so one is opened or closed on a real change alone. The
    // earlier state is returned so that nested callers can put it back: the inner one gets true,
    // passes true again, and the batch stays open for the outer one.
    bool previous = m_kit->locked;
    if (lock && !previous)
        m_kit->grid->BeginBatch();
    else if (!lock && previous)
        m_kit->grid->EndBatch();
    m_kit->locked = lock;
    return previous;
}

bool CGridKitWnd::IsUpdateLocked() const
{
    return m_kit && m_kit->locked;
}

bool CGridKitWnd::LockFocus(bool lock)
{
    if (!m_kit)
        return false;
    // Returned for the same kind of nesting as in LockUpdate.
    bool previous = m_kit->focusLocked;
    m_kit->focusLocked = lock;
    return previous;
}

bool CGridKitWnd::IsFocusLocked() const
{
    return m_kit && m_kit->focusLocked;
}

void CGridKitWnd::SetPrinting(bool on)
{
    m_printing = on;
    // Printing draws the cells themselves, so an editor lying over one is closed first.
    if (on && IsKitReady() && m_kit->grid->IsCellEditControlEnabled())
        m_kit->grid->DisableCellEditControl();
}

void CGridKitWnd::Refresh()
{
    if (!IsKitReady())
        return;
    m_kit->SyncCounts();
    // Frozen rows and columns besides the headings.
    int fr = std::clamp(static_cast<int>(GetFrozenRows()), 0, std::max(0, m_kit->knownRows - 1));
    int fc = std::clamp(static_cast<int>(GetFrozenCols()), 0, std::max(0, m_kit->knownCols - 1));
    if (fr != m_kit->grid->GetNumberFrozenRows() || fc != m_kit->grid->GetNumberFrozenCols())
        m_kit->grid->FreezeTo(fr, fc);
    Redraw();
}

// ---- Sizes --------------------------------------------------------------------------------------

int CGridKitWnd::GetColWidth(ROWCOL col) const
{
    if (!IsKitReady())
        return 0;
    // Column 0 is the heading column, whose width the engine keeps as the row label size.
    if (col == 0)
        return m_kit->grid->GetRowLabelSize();
    // Checked against the engine's counts, because a column that the window has added but the
    // engine does not know yet has no width to ask for.
    if (col < 1 || col > m_kit->knownCols)
        return 0;
    return m_kit->grid->GetColSize(col - 1);
}

void CGridKitWnd::SetColWidth(ROWCOL col, int width)
{
    if (!IsKitReady())
        return;
    m_kit->SyncCounts();
    width = std::max(0, width);
    if (col == 0)
    {
        // A hidden heading column stays hidden; setting a width would show it.
        if (!m_kit->headColHidden)
            m_kit->grid->SetRowLabelSize(width);
        return;
    }
    if (col < 1 || col > m_kit->knownCols)
        return;
    m_kit->grid->SetColSize(col - 1, width);
}

int CGridKitWnd::GetRowHeight(ROWCOL row) const
{
    if (!IsKitReady())
        return 0;
    if (row == 0)
        return m_kit->grid->GetColLabelSize();
    if (row < 1 || row > m_kit->knownRows)
        return 0;
    return m_kit->grid->GetRowSize(row - 1);
}

void CGridKitWnd::SetRowHeight(ROWCOL row, int height)
{
    if (!IsKitReady())
        return;
    if (row == 0)
    {
        // As with the heading column, a height given while the heading row is hidden is not taken.
        if (!m_kit->headRowHidden)
            m_kit->grid->SetColLabelSize(std::max(0, height));
        return;
    }
    if (row < 1 || row > m_kit->knownRows)
        return;
    m_kit->grid->SetRowSize(row - 1, std::max(0, height));
}

CSize CGridKitWnd::CalcCellSize(ROWCOL row, ROWCOL col)
{
    CGridCellStyle s;
    if (m_kit)
        m_kit->ComposeStyle(row, col, s);
    // A style without a control is measured by the default one, and without that the size is 0, 0,
    // which leaves a fit unaffected.
    CGridCellControl* control = GetRegisteredControl(s.controlId ? s.controlId : m_defaultControl);
    return control ? control->CalcSize(row, col, s) : CSize(0, 0);
}

namespace {

// The cells of a column that one control draws in one font: the control's width of such a cell
// grows with the width of the widest line of its value (and nothing else of the cell, the
// heading row apart), so the widest cells of the set are among those whose lines measure
// widest.
struct FitCellSet
{
    // What the cells of the set share.
    CGridCellControl* control = nullptr;
    int fontIndex = 0;
    CString faceName;
    int pointSize = 0;
    bool underline = false;
    bool hasChoices = false;
    CString choices;
    int fontHandle = -1;

    // The cells that can be widest: those whose cheap width lies within the margin of the
    // widest seen, at most kMost of them (the widest kept; of equal ones the first). The
    // cheap width is the measured one for the program's fonts, the margin is for a font
    // whose layout is not quite the sum of its pairs.
    struct Candidate
    {
        int estimate;
        ROWCOL row;
        CGridCellStyle style;
    };
    // Each candidate keeps a copy of its style, because the style it came from is reused for the
    // next cell.
    std::vector<Candidate> candidates;
    // Starts below any estimate, so the first cell offered becomes the widest, even with an empty
    // value.
    int best = -1;

    static constexpr int kMargin = 3;
    static constexpr size_t kMost = 24;

    bool Holds(const CGridCellControl* c, int font, const CGridCellStyle& s) const
    {
        // Compares what the width depends on besides the text. The choices count because a control
        // may size itself by its list, and they are compared when both have one.
        return control == c && fontIndex == font && faceName == s.faceName && pointSize == s.pointSize &&
               underline == (s.underline == 1) && hasChoices == s.hasChoices && (!hasChoices || choices == s.choices);
    }
    void Offer(int estimate, ROWCOL row, const CGridCellStyle& s)
    {
        // With the widest at 100, a cell of 96 is dropped and one of 97 kept. When one of 105
        // comes, the limit rises to 102 and the 97 goes.
        if (estimate < best - kMargin)
            return;
        if (estimate > best)
        {
            best = estimate;
            std::erase_if(candidates, [&](const Candidate& k) { return k.estimate < best - kMargin; });
        }
        if (candidates.size() >= kMost)
        {
            auto least = std::min_element(candidates.begin(), candidates.end(),
                                          [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
            // In a full set the narrowest gives way to a wider newcomer; at equal width the
            // earlier cell keeps its place.
            if (least->estimate >= estimate)
                return;
            *least = Candidate{estimate, row, s};
            return;
        }
        candidates.push_back(Candidate{estimate, row, s});
    }
};

// The cheap width of a value: its widest line; -1 when a line needs the device.
int EstimateValue(CFitTextMeasure& measure, const CString& value)
{
    // The view looks into value without copying, so it is good for the time of this call alone.
    std::string_view rest = value.view();
    int widest = 0;
    for (;;)
    {
        const size_t end = rest.find('\n');
        // Without a further line break the end is npos, and substr then takes the rest, so the
        // last line needs no case of its own.
        const int w = measure.Estimate(rest.substr(0, end));
        if (w < 0)
            return -1;
        widest = std::max(widest, w);
        if (end == std::string_view::npos)
            return widest;
        rest.remove_prefix(end + 1);
    }
}

} // namespace

void CGridKitWnd::FitColumnsToContents(ROWCOL firstCol, ROWCOL lastCol)
{
    if (!IsKitReady())
        return;
    // Columns are set by the engine's numbers, so the counts are brought up to date before the
    // range is cut to them.
    m_kit->SyncCounts();
    ROWCOL rows = GetGridRowCount();
    lastCol = std::min(lastCol, GetGridColCount());
    // Measuring every cell with the device costs a long grid minutes: the cells of a column
    // are grouped by what their width depends on, a cheap width from the kept font metrics
    // picks in each group the few that can be widest, and only those are measured by their
    // controls, all on one device context.
    CFitTextMeasure measure(m_kit->grid);
    // Points to an object on this call's stack: CalcSize finds it here, and it has to be cleared
    // before the method ends.
    m_kit->fitMeasure = &measure;
    std::vector<FitCellSet> sets;
    CGridCellStyle s;
    for (ROWCOL c = firstCol; c <= lastCol; ++c)
    {
        int width = 0;
        sets.clear();
        // Row 0 takes part when the heading row shows, so a column is never fitted narrower than
        // its heading needs.
        for (ROWCOL r = m_kit->headRowHidden ? 1 : 0; r <= rows; ++r)
        {
            // What the cell's size depends on only; the candidates measured below keep
            // that style, which their controls measure as they measure any cell.
            m_kit->ComposeStyle(r, c, s, 2);
            CGridCellControl* control = GetRegisteredControl(s.controlId ? s.controlId : m_defaultControl);
            if (!control)
                continue;
            // The heading row's cell is one of a kind (a sorted column's heading draws its
            // arrow): measured as it is.
            if (r == 0)
            {
                width = std::max(width, static_cast<int>(control->CalcSize(r, c, s).cx));
                continue;
            }
            const int fontIndex = (s.IsBold() ? 1 : 0) + (s.italic == 1 ? 2 : 0);
            // Columns usually hold few kinds of cells, so a plain search through the sets is
            // enough.
            auto set = std::find_if(sets.begin(), sets.end(), [&](const FitCellSet& k) { return k.Holds(control, fontIndex, s); });
            if (set == sets.end())
            {
                FitCellSet added;
                added.control = control;
                added.fontIndex = fontIndex;
                added.faceName = s.faceName;
                added.pointSize = s.pointSize;
                added.underline = s.underline == 1;
                added.hasChoices = s.hasChoices;
                added.choices = s.choices;
                added.fontHandle = measure.FontHandle(m_kit->FontFor(s));
                sets.push_back(std::move(added));
                // Adding may move the vector's elements, so the iterator is taken anew.
                set = sets.end() - 1;
            }
            // Chosen again for every cell, because the one before may have belonged to another
            // set, or been measured by its control, which changes the font.
            measure.UseFont(set->fontHandle);
            int estimate = EstimateValue(measure, s.value);
            if (estimate < 0)
            {
                // Only the device knows (a tab, a control character): the cell is measured.
                width = std::max(width, static_cast<int>(control->CalcSize(r, c, s).cx));
                continue;
            }
            set->Offer(estimate, r, s);
        }
        for (FitCellSet& set : sets)
        {
            std::vector<const CString*> measured;
            for (const FitCellSet::Candidate& k : set.candidates)
            {
                // Within one set equal texts have equal widths, so each text is measured once. The
                // pointers stay good because the candidates no longer change.
                if (std::any_of(measured.begin(), measured.end(), [&](const CString* v) { return *v == k.style.value; }))
                    continue;
                measured.push_back(&k.style.value);
                width = std::max(width, static_cast<int>(set.control->CalcSize(k.row, c, k.style).cx));
            }
        }
        // An empty column ends up at the least width instead of vanishing.
        SetColWidth(c, std::max(width, m_kit->minTrack));
    }
    m_kit->fitMeasure = nullptr;
}

void CGridKitWnd::FitRowsToContents(ROWCOL firstRow, ROWCOL lastRow, ROWCOL firstCol, ROWCOL lastCol)
{
    if (!IsKitReady())
        return;
    m_kit->SyncCounts();
    lastRow = std::min(lastRow, GetGridRowCount());
    lastCol = std::min(lastCol, GetGridColCount());
    // The columns may be given in either order.
    if (firstCol > lastCol)
        std::swap(firstCol, lastCol);
    for (ROWCOL r = std::max(firstRow, 0); r <= lastRow; ++r)
    {
        if (r == 0 && m_kit->headRowHidden)
            continue;
        // A row is not made lower than the default height, so empty rows keep it.
        int height = m_kit->rowHeight;
        // The heading column is left out of the height; the measuring starts at column 1.
        for (ROWCOL c = std::max(firstCol, 1); c <= lastCol; ++c)
        {
            CGridCellStyle s;
            m_kit->ComposeStyle(r, c, s);
            if (s.wrap == 1 && GetColWidth(c) > 0)
            {
                // Wrapped text: lines of the column's width.
                wxClientDC dc(m_kit->grid);
                dc.SetFont(m_kit->FontFor(s));
                // Words wrap whole, as the cell draws them: a line holds the words that fit.
                const int room = std::max(1, GetColWidth(c) - 4);
                const int space = dc.GetTextExtent(" ").x;
                int lines = 0;
                for (const wxString& p : wxSplit(ToWx(s.value), '\n', 0))
                {
                    // The value -1 marks a line that holds no word yet, as distinct from one whose
                    // word has no width.
                    int used = -1;
                    int count = 1;
                    for (const wxString& word : wxSplit(p, ' ', 0))
                    {
                        const int w = dc.GetTextExtent(word).x;
                        if (used >= 0 && used + space + w > room)
                        {
                            ++count;
                            used = -1;
                        }
                        // A word wider than the column takes lines of its own.
                        const int extra = used < 0 ? (w - 1) / room : 0;
                        // A word of 120 in 50 pixels of room adds 2 lines and leaves 20 used in
                        // the third; one of exactly 50 adds none, thanks to the 1 taken off before
                        // dividing.
                        count += extra;
                        used = used < 0 ? w - extra * room : used + space + w;
                    }
                    lines += count;
                }
                height = std::max(height, lines * dc.GetCharHeight() + 4);
            }
            else
                height = std::max(height, static_cast<int>(CalcCellSize(r, c).cy));
        }
        SetRowHeight(r, height);
    }
}

ROWCOL CGridKitWnd::GetTopRow() const
{
    if (!IsKitReady())
        return 1;
    int x = 0, y = 0;
    // The view's upper left corner in content coordinates: scrolled down by 180 pixels with rows
    // of 18, it lies in the engine's row 10, which is row 11 here.
    m_kit->grid->CalcUnscrolledPosition(0, 0, &x, &y);
    int r = m_kit->grid->YToRow(y + static_cast<int>(m_kit->grid->GetRowSize(0)) * 0, true);
    return std::max(1, r + 1);
}

ROWCOL CGridKitWnd::GetLeftCol() const
{
    if (!IsKitReady())
        return 1;
    int x = 0, y = 0;
    m_kit->grid->CalcUnscrolledPosition(0, 0, &x, &y);
    // Found like the top row, with 1 as the least answer when there are no columns.
    return std::max(1, m_kit->grid->XToCol(x, true) + 1);
}

void CGridKitWnd::ScrollToTopRow(ROWCOL row)
{
    if (!IsKitReady() || row < 1)
        return;
    int ppuX = 0, ppuY = 0;
    m_kit->grid->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    int x = 0, y = 0;
    m_kit->grid->GetViewStart(&x, &y);
    // The engine scrolls in whole units, so the position is rounded down: a row starting at 100
    // with units of 15 scrolls to 90 and shows 10 pixels below the top. The horizontal position
    // stays.
    m_kit->grid->Scroll(x, ppuY ? m_kit->grid->CellToRect(row - 1, 0).y / ppuY : 0);
}

CRect CGridKitWnd::CalcRectFromRowCol(ROWCOL row, ROWCOL col)
{
    if (!IsKitReady() || row < 1 || col < 1 || row > m_kit->knownRows || col > m_kit->knownCols)
        return CRect(0, 0, 0, 0);
    // The engine answers in content coordinates of its cell window. Taking off the scrolling and
    // adding the heading sizes gives the place in the whole window, which may lie outside the
    // visible part.
    wxRect r = m_kit->grid->CellToRect(row - 1, col - 1);
    int x = 0, y = 0;
    m_kit->grid->CalcScrolledPosition(r.x, r.y, &x, &y);
    int ox = m_kit->grid->GetRowLabelSize(), oy = m_kit->grid->GetColLabelSize();
    return CRect(x + ox, y + oy, x + ox + r.width, y + oy + r.height);
}

int CGridKitWnd::HitTest(CPoint point, ROWCOL& row, ROWCOL& col)
{
    // The answer -1 means no row or column there, 0 a heading. A point in the heading row over
    // column 3 gives 0, 3 and a header hit; one right of the last column gives column -1 and no
    // hit.
    row = col = -1;
    if (!IsKitReady())
        return GX_HIT_NONE;
    int ox = m_kit->grid->GetRowLabelSize(), oy = m_kit->grid->GetColLabelSize();
    int x = 0, y = 0;
    m_kit->grid->CalcUnscrolledPosition(point.x - ox, point.y - oy, &x, &y);
    int r = point.y < oy ? -1 : m_kit->grid->YToRow(y);
    int c = point.x < ox ? -1 : m_kit->grid->XToCol(x);
    row = point.y < oy ? 0 : (r < 0 ? -1 : r + 1);
    col = point.x < ox ? 0 : (c < 0 ? -1 : c + 1);
    if (row < 0 || col < 0)
        return GX_HIT_NONE;
    return (row == 0 || col == 0) ? GX_HIT_HEADER : GX_HIT_CELL;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CGridKitWnd::Redraw()
{
    if (!IsKitReady())
        return;
    // Values may have changed without the kit's knowledge, so the caches go before the repaint.
    m_kit->ForgetCache();
    m_kit->grid->ForceRefresh();
}

void CGridKitWnd::RedrawRowCol(ROWCOL row, ROWCOL col)
{
    if (!IsKitReady())
        return;
    m_kit->ForgetCache();
    // One cell is repainted alone. A heading, or a cell the engine does not know yet, has no block
    // of its own, and the whole grid is repainted.
    if (row >= 1 && col >= 1 && row <= m_kit->knownRows && col <= m_kit->knownCols)
        m_kit->grid->RefreshBlock(row - 1, col - 1, row - 1, col - 1);
    else
        m_kit->grid->Refresh();
}

void CGridKitWnd::RedrawRange(const CGridRange& range)
{
    if (!IsKitReady())
        return;
    m_kit->ForgetCache();
    // The range is cut to the cells the engine has: a range of rows 0 to 3 becomes its rows 0 to
    // 2, and the heading row is repainted separately below.
    int r1 = std::max(0, range.top - 1), c1 = std::max(0, range.left - 1);
    int r2 = std::min(m_kit->knownRows - 1, range.bottom - 1), c2 = std::min(m_kit->knownCols - 1, range.right - 1);
    if (r1 <= r2 && c1 <= c2)
        m_kit->grid->RefreshBlock(r1, c1, r2, c2);
    if (range.top == 0)
        m_kit->grid->GetGridColLabelWindow()->Refresh();
}

bool CGridKitWnd::RenderToPng(const char* path)
{
    if (!IsKitReady() || !path)
        return false;
    wxSize s = m_kit->grid->GetClientSize();
    wxBitmap bmp(std::max(1, s.x), std::max(1, s.y));
    {
        // The device context lives in its own block, so that it lets go of the bitmap before the
        // file is written.
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        m_kit->grid->Render(dc, wxPoint(0, 0), s, wxGridCellCoords(m_kit->grid->GetFirstFullyVisibleRow(), 0),
                            wxGridCellCoords(), wxGRID_DRAW_DEFAULT);
    }
    return bmp.SaveFile(ToWx(path), wxBITMAP_TYPE_PNG);
}

void CGridKitWnd::RenderRows(ROWCOL firstRow, int rowCount, int width, int height)
{
    if (!IsKitReady())
        return;
    m_kit->SyncCounts();
    // Kept between calls and made anew when the size asked for changes, so repeated renderings
    // spend their time on drawing the rows.
    static wxBitmap bitmap;
    if (!bitmap.IsOk() || bitmap.GetWidth() != width || bitmap.GetHeight() != height)
        bitmap.Create(std::max(1, width), std::max(1, height));
    wxMemoryDC dc(bitmap);
    // The last row as the engine counts: 5 rows from row 11 are its rows 10 to 14. It is cut to
    // the rows that exist.
    int last = std::min(m_kit->knownRows, firstRow - 1 + rowCount) - 1;
    m_kit->grid->Render(dc, wxPoint(0, 0), wxSize(width, height), wxGridCellCoords(firstRow - 1, 0),
                        wxGridCellCoords(last, m_kit->knownCols - 1), wxGRID_DRAW_DEFAULT);
}

void* CGridKitWnd::GetCellWindowForTests() const
{
    return IsKitReady() ? m_kit->grid->GetGridWindow() : nullptr;
}

// ---- Cell controls --------------------------------------------------------------------------------

void CGridKitWnd::RegisterControl(int id, CGridCellControl* control)
{
    if (!control)
        return;
    // The open editor may belong to the control about to be replaced, so it is closed while that
    // control still stands.
    if (IsKitReady() && m_kit->grid->IsCellEditControlEnabled())
        m_kit->grid->DisableCellEditControl();
    control->m_id = id;
    // The engine's references to the old control are dropped before reset deletes it.
    if (m_kit)
        if (auto it = m_controls.find(id); it != m_controls.end())
            m_kit->Release(it->second.get());
    // The grid owns the control from here on and deletes it when it is replaced or cleared, or
    // with the window.
    m_controls[id].reset(control);
    // The first control registered becomes the default, which serves cells whose style names none.
    if (m_controls.size() == 1 || !m_defaultControl)
        m_defaultControl = id;
    if (m_kit)
        m_kit->ForgetCache();
}

CGridCellControl* CGridKitWnd::GetRegisteredControl(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.get();
}

CGridCellControl* CGridKitWnd::GetControl(ROWCOL row, ROWCOL col)
{
    CGridCellStyle s;
    if (m_kit)
    {
        // A style that names an unregistered control falls through to the default control, so the
        // answer is null just when that is missing too.
        const CGridCellStyle& c = m_kit->CachedStyle(row, col);
        if (CGridCellControl* control = GetRegisteredControl(c.controlId ? c.controlId : m_defaultControl))
            return control;
    }
    return GetRegisteredControl(m_defaultControl);
}

void CGridKitWnd::ClearControls()
{
    // The same order as in the destructor: close the editor, drop the engine's references, then
    // delete the controls.
    if (IsKitReady() && CanCloseCellEditor(m_kit->grid))
        m_kit->grid->DisableCellEditControl();
    if (m_kit)
        m_kit->ReleaseAll();
    m_controls.clear();
    m_defaultControl = 0;
}

// ---- Stored values --------------------------------------------------------------------------------

void CGridKitWnd::UseStoredValues(ROWCOL rows, ROWCOL cols)
{
    m_stored = true;
    // Can come before the engine exists: the values wait in the state, and InitGridKit picks them
    // up.
    if (!m_kit)
    {
        m_kit = std::make_unique<GridKitImpl>();
        m_kit->owner = this;
    }
    SetRowCount(rows);
    SetColCount(cols);
}

void CGridKitWnd::SetRowCount(ROWCOL rows)
{
    if (!m_kit)
        return;
    // New rows get as many cells as the heading row has, so the store stays rectangular. Asking
    // for 5 rows keeps 6, the heading included; rows beyond that are lost with their contents.
    size_t cols = m_kit->stored.empty() ? 1 : m_kit->stored[0].size();
    m_kit->stored.resize(static_cast<size_t>(std::max(0, rows)) + 1, std::vector<CGridCellStyle>(cols));
    m_kit->SyncCounts();
}

void CGridKitWnd::SetColCount(ROWCOL cols)
{
    if (!m_kit)
        return;
    if (m_kit->stored.empty())
        m_kit->stored.resize(1);
    // Every row gets the same number of cells, one more than asked for, as column 0 holds the
    // row's heading.
    for (auto& row : m_kit->stored)
        row.resize(static_cast<size_t>(std::max(0, cols)) + 1);
    m_kit->SyncCounts();
}

BOOL CGridKitWnd::SetStyleRange(const CGridRange& range, const CGridCellStyle& style, int mode)
{
    if (!m_stored || !m_kit)
        return FALSE;
    for (ROWCOL r = std::max(0, range.top); r <= range.bottom && r < static_cast<ROWCOL>(m_kit->stored.size()); ++r)
        for (ROWCOL c = std::max(0, range.left);
             c <= range.right && c < static_cast<ROWCOL>(m_kit->stored[static_cast<size_t>(r)].size()); ++c)
        {
            CGridCellStyle& s = m_kit->stored[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Mode 1 replaces the cell's style, so what it had before is gone; other modes lay the
            // new one over it.
            if (mode == 1)
                s = style;
            else
                s.ChangeStyle(style);
        }
    // Drawn once for the whole range. OnModifyCell is not called on this path, unlike in
    // StoreStyleRowCol.
    RedrawRange(range);
    return TRUE;
}

CString CGridKitWnd::GetValueRowCol(ROWCOL row, ROWCOL col)
{
    CGridCellStyle s;
    GetStyleRowCol(row, col, s, 0, 0);
    return s.value;
}

BOOL CGridKitWnd::SetValueRange(const CGridRange& range, const CString& value)
{
    CGridCellStyle s;
    // Nothing but the value is set, so the cells keep their other attributes.
    s.SetValue(value);
    return SetStyleRange(range, s, 0);
}

BOOL CGridKitWnd::MoveRows(ROWCOL first, ROWCOL last, ROWCOL dest)
{
    if (!m_stored || !m_kit)
        return FALSE;
    auto& rows = m_kit->stored;
    ROWCOL n = static_cast<ROWCOL>(rows.size()) - 1;
    // dest is where the first moved row stands afterwards, counted without the moved rows. Of rows
    // 1 to 5, moving 2 to 3 with dest 3 gives the order 1, 4, 2, 3, 5. The whole block has to fit,
    // so a dest of 5 is refused there.
    if (first < 1 || last < first || last > n || dest < 1 || dest + (last - first) > n)
        return FALSE;
    // Copied out before the rows are erased, since erasing shifts everything behind them. The
    // number of rows is the same at the end, so the engine's counts need no update.
    std::vector<std::vector<CGridCellStyle>> block(rows.begin() + first, rows.begin() + last + 1);
    rows.erase(rows.begin() + first, rows.begin() + last + 1);
    rows.insert(rows.begin() + dest, block.begin(), block.end());
    Redraw();
    return TRUE;
}

BOOL CGridKitWnd::SetColWidthRange(ROWCOL first, ROWCOL last, int width)
{
    bool changed = false;
    // Columns that already have the width are left alone, and the result tells whether any
    // changed, so a caller can skip a repaint.
    for (ROWCOL c = first; c <= last; ++c)
        if (GetColWidth(c) != width)
        {
            SetColWidth(c, width);
            changed = true;
        }
    return changed;
}

// ---- Registration ---------------------------------------------------------------------------------

namespace {

CWnd* MakeGridKitWnd()
{
    return new CGridKitWnd;
}

} // namespace

void RegisterGridKitClass()
{
    // Lets a window be made by class name, as for a control in a dialog template; the object made
    // here gets its engine once InitGridKit runs.
    RegisterWindowClass("GXWND", &MakeGridKitWnd);
}
