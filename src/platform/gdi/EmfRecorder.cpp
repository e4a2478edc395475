/*
 * Turns drawing calls on a device context into a stream of enhanced metafile records, written at
 * the end of a byte vector that is the recorder's own or the caller's. The constructor leaves room
 * for the header, the On and Do methods then append records, and CloseInPlace adds the end record
 * and fills in the header. Along the way the methods share the record count, the union of the
 * device bounds drawn and a table of the objects in use, whose slot numbers are the handles in the
 * records. Once m_closed is set, drawing and state calls write no more records.
 */
#include "platform/gdi/EmfRecorder.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// Records into the recorder's own buffer, which Close can then move out instead of copying.
CEmfRecorder::CEmfRecorder(const CDeviceContext* reference, const RECT* frame, const CString& description)
    : CEmfRecorder(reference, frame, description, m_own)
{
}

// The recording starts at the present end of the vector, m_base, and what lies before it stays
// untouched. Only a pointer to the vector is kept, so it must live as long as the recording goes
// on.
CEmfRecorder::CEmfRecorder(const CDeviceContext* reference, const RECT* frame, const CString& description,
                           std::vector<uint8_t>& out)
    : m_reference(reference), m_data(&out), m_base(out.size()), m_end(out.size())
{
    SetFontEngine(reference ? &reference->Fonts() : &GetPangoFontEngine());
    if (frame)
    {
        m_hasFrame = true;
        m_frame = *frame;
    }
    // Slot 0 stays empty, as handle 0 of a metafile is the metafile itself. The searches through
    // the slots therefore start at 1.
    m_slots.resize(1);
    // The header; sizes, counts, bounds and frame are filled in by Close.
    Grow(kEmfHeaderSize);
    uint32_t descChars = 0;
    for (int i = 0; i < description.GetLength(); ++i, ++descChars)
        Put16(static_cast<uint16_t>(Cp1252ToUnicode(static_cast<unsigned char>(description[i]))));
    // The description needs a closing zero, which is added only if the text does not end in one.
    // "Page" counts 5 characters, 10 bytes, and is padded to 12 so that the next record starts on
    // a four-byte boundary.
    if (descChars > 0 && description[description.GetLength() - 1] != 0)
    {
        Put16(0);
        ++descChars;
    }
    while (Size() % 4)
        *Grow(1) = 0;
    auto set32 = [&](size_t off, uint32_t v) { std::memcpy(m_data->data() + m_base + off, &v, 4); };
    // The count and offset of the description. CloseInPlace reads the count back from here to work
    // out the size of the header record.
    set32(60, descChars);
    set32(64, descChars == 0 ? 0 : kEmfHeaderSize);
    // The header counts as a record itself.
    m_records = 1;
}

CEmfRecorder::~CEmfRecorder()
{
    ReleaseSlots();
}

// Gives back the references the slots hold. This is done only when the recording is over, so the
// emptied slots are not counted as free for reuse.
void CEmfRecorder::ReleaseSlots()
{
    for (Slot& slot : m_slots)
    {
        GdiRelease(slot.object);
        slot = Slot();
    }
    m_freeSlots = 0;
}

// Without a reference device the answers are those of a 96 dpi screen: 1920 pixels / 96 * 25.4 is
// 508 mm, and 1080 pixels give 285.75, rounded to 286 mm.
int CEmfRecorder::GetDeviceCaps(int index) const
{
    if (m_reference)
        return m_reference->GetDeviceCaps(index);
    switch (index)
    {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES:
    case PHYSICALWIDTH: return 1920;
    case VERTRES:
    case PHYSICALHEIGHT: return 1080;
    case HORZSIZE: return 508;
    case VERTSIZE: return 286;
    case TECHNOLOGY: return DT_RASDISPLAY;
    default: return 0;
    }
}

// ---- writing -------------------------------------------------------------------------------

void CEmfRecorder::Put32(uint32_t v)
{
    std::memcpy(Grow(4), &v, 4);  // the format is little-endian, as this machine
}

void CEmfRecorder::Put16(uint16_t v)
{
    uint8_t* p = Grow(2);
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void CEmfRecorder::PutFloat(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(v);
}

void CEmfRecorder::PutRect(const RECT& r)
{
    PutI32(r.left);
    PutI32(r.top);
    PutI32(r.right);
    PutI32(r.bottom);
}

// Starts a record whose size is not yet known; End fills it in. The start is returned as an
// offset, not a pointer, because the buffer may move while the record grows.
size_t CEmfRecorder::Begin(uint32_t type)
{
    size_t start = m_end;
    uint8_t* p = Grow(8);
    std::memcpy(p, &type, 4);
    return start;
}

// Pads the record to a multiple of four bytes, as the format demands, before its size is taken, so
// that the size leads exactly to the next record.
void CEmfRecorder::End(size_t start)
{
    while ((m_end - start) % 4)
        *Grow(1) = 0;
    uint32_t size = static_cast<uint32_t>(m_end - start);
    std::memcpy(m_data->data() + start + 4, &size, 4);
    ++m_records;
}

// Writes a record made of 32-bit values only, in one piece since its size is known: two values
// give 8 + 4 * 2 = 16 bytes. The test of m_closed here covers the callers that make none of their
// own.
void CEmfRecorder::Simple(uint32_t type, std::initializer_list<int32_t> values)
{
    if (m_closed)
        return;
    const uint32_t size = static_cast<uint32_t>(8 + 4 * values.size());
    uint8_t* p = Grow(size);
    std::memcpy(p, &type, 4);
    std::memcpy(p + 4, &size, 4);
    p += 8;
    for (int32_t v : values)
    {
        std::memcpy(p, &v, 4);
        p += 4;
    }
    ++m_records;
}

// Maps a logical rectangle to device units, adds it to the picture's bounds and returns it for the
// record's own bounds. The corners are sorted after the mapping, which may flip an axis, and grow
// is added after it too, so it counts in device units.
RECT CEmfRecorder::Include(double l, double t, double r, double b, double grow)
{
    double x1, y1, x2, y2;
    ToDevice(l, t, x1, y1);
    ToDevice(r, b, x2, y2);
    RECT d;
    d.left = RoundToInt(std::floor(std::min(x1, x2) - grow));
    d.top = RoundToInt(std::floor(std::min(y1, y2) - grow));
    // Bounds are inclusive, hence the - 1: an edge from 10 to 20 gives 10 to 19, and with a grow
    // of 0.5 it gives 9 to 20. The max keeps a shape without width at one pixel instead of turning
    // it inside out.
    d.right = std::max(d.left, RoundToInt(std::ceil(std::max(x1, x2) + grow) - 1));
    d.bottom = std::max(d.top, RoundToInt(std::ceil(std::max(y1, y2) + grow) - 1));
    if (!m_hasBounds)
    {
        m_bounds = d;
        m_hasBounds = true;
    }
    else
    {
        m_bounds.left = std::min(m_bounds.left, d.left);
        m_bounds.top = std::min(m_bounds.top, d.top);
        m_bounds.right = std::max(m_bounds.right, d.right);
        m_bounds.bottom = std::max(m_bounds.bottom, d.bottom);
    }
    return d;
}

// ---- state and objects ---------------------------------------------------------------------

void CEmfRecorder::OnState(UINT record, int a, int b)
{
    // The window and viewport records take a pair of values; the others get a alone, and b is
    // dropped.
    switch (record)
    {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
        Simple(record, {a, b});
        break;
    default:
        Simple(record, {a});
        break;
    }
}

void CEmfRecorder::PurgeObjects()
{
    // An object that only this recording still holds has been deleted by the program.
    const State& s = CurrentState();
    for (size_t i = 1; i < m_slots.size(); ++i)
    {
        Slot& slot = m_slots[i];
        if (!slot.object || slot.object->refs > 1)
            continue;
        // A selected object stays even if the recorder holds its last reference, because later
        // records still draw with it.
        if (slot.object == s.font || slot.object == s.pen || slot.object == s.brush)
            continue;
        // The slot is emptied but not removed, since the records already written name the other
        // objects by their index.
        Simple(EMR_DELETEOBJECT, {static_cast<int32_t>(i)});
        ++m_freeSlots;
        GdiRelease(slot.object);
        slot = Slot();
    }
}

// Returns the handle of an object. One not yet in the table, by both address and serial, gets a
// slot and a create record first, so that the select record written next names a handle already
// defined.
uint32_t CEmfRecorder::ObjectIndex(HGDIOBJ object)
{
    // The objects held are the few a page has in use: the ones no longer used go in
    // PurgeObjects before every selection.
    for (size_t i = 1; i < m_slots.size(); ++i)
        if (m_slots[i].object == object && m_slots[i].serial == object->serial)
            return static_cast<uint32_t>(i);
    // The lowest free slot, else a new one at the end.
    size_t index = m_slots.size();
    // A count above zero promises an empty slot, so the search needs no end test. With slots 1 to
    // 3 and 2 purged the index is 2; with none free it is 4.
    if (m_freeSlots > 0)
    {
        index = 1;
        while (m_slots[index].object)
            ++index;
        --m_freeSlots;
    }
    else
        m_slots.emplace_back();
    // This reference keeps the object alive while its slot points to it, and it is the one
    // PurgeObjects allows for when it compares refs with 1.
    GdiAddRef(object);
    m_slots[index].object = object;
    m_slots[index].serial = object->serial;
    // The handle count includes the unused entry 0, so an object in slot 1 makes it at least 2.
    m_maxHandles = std::max<uint32_t>(m_maxHandles, static_cast<uint32_t>(index + 1));
    size_t s;
    switch (object->kind)
    {
    case GdiKind::Pen:
        s = Begin(EMR_CREATEPEN);
        Put32(static_cast<uint32_t>(index));
        Put32(object->pen.lopnStyle);
        PutI32(object->pen.lopnWidth.x);
        PutI32(0);
        Put32(object->pen.lopnColor);
        End(s);
        break;
    case GdiKind::Brush:
        s = Begin(EMR_CREATEBRUSHINDIRECT);
        Put32(static_cast<uint32_t>(index));
        Put32(object->brush.lbStyle);
        Put32(object->brush.lbColor);
        PutI32(object->brush.lbHatch);
        End(s);
        break;
    case GdiKind::Font:
    {
        // The whole record at once: type, size and index, the height, width, escapement,
        // orientation and weight, the flags, the face in UTF-16 and, zeroed, the rest of the
        // panose form of the record: full name, style, version fields, panose.
        const LOGFONT& lf = object->font;
        // With 32 characters for the face, the height to the face take 20 + 8 + 64 = 92 bytes; the
        // rest fills the font structure up to 320, and with the 12 in front the record has 332
        // bytes.
        constexpr uint32_t size = 12 + 20 + 8 + 2 * LF_FACESIZE + (320 - 92);
        static_assert(size % 4 == 0);
        uint8_t* p = Grow(size);
        auto put = [&p](auto v) {
            static_assert(sizeof v == 4);
            std::memcpy(p, &v, 4);
            p += 4;
        };
        put(uint32_t{EMR_EXTCREATEFONTINDIRECTW});
        put(size);
        put(static_cast<uint32_t>(index));
        put(int32_t{lf.lfHeight});
        put(int32_t{lf.lfWidth});
        put(int32_t{lf.lfEscapement});
        put(int32_t{lf.lfOrientation});
        put(int32_t{lf.lfWeight});
        const uint8_t flags[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                                  lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
        std::memcpy(p, flags, 8);
        p += 8;
        // At most LF_FACESIZE - 1 characters are copied, which leaves the last unit of the field
        // for the terminator.
        for (int n = 0; n < LF_FACESIZE - 1 && lf.lfFaceName[n]; ++n, p += 2)
        {
            const auto c = static_cast<uint16_t>(Cp1252ToUnicode(static_cast<unsigned char>(lf.lfFaceName[n])));
            p[0] = static_cast<uint8_t>(c & 0xFF);
            p[1] = static_cast<uint8_t>(c >> 8);
        }
        // This record does not go through End, so it has to count itself; the text record does the
        // same.
        ++m_records;
        break;
    }
    case GdiKind::Bitmap:
        break;
    }
    return static_cast<uint32_t>(index);
}

void CEmfRecorder::OnSelectObject(HGDIOBJ object, HGDIOBJ)
{
    if (m_closed || object->kind == GdiKind::Bitmap)
        return;
    // Purging comes first, so that a new object can take over a slot that has just become free.
    PurgeObjects();
    // A stock object needs neither slot nor create record: the top bit marks its number, so stock
    // index 5 is written as 0x80000005.
    uint32_t index = object->stockIndex >= 0 ? (0x80000000u | static_cast<uint32_t>(object->stockIndex))
                                             : ObjectIndex(object);
    Simple(EMR_SELECTOBJECT, {static_cast<int32_t>(index)});
}

void CEmfRecorder::OnSaveDC()
{
    Simple(EMR_SAVEDC, {});
}

void CEmfRecorder::OnRestoreDC(int relative, int)
{
    Simple(EMR_RESTOREDC, {relative});
}

void CEmfRecorder::OnClipChanged(const RECT* r)
{
    if (m_closed)
        return;
    // No rectangle means no clip: a region of zero bytes with RGN_COPY sets the clip back to the
    // default.
    if (!r)
    {
        Simple(EMR_EXTSELECTCLIPRGN, {0, 5 /* RGN_COPY */});
        return;
    }
    Simple(EMR_INTERSECTCLIPRECT, {r->left, r->top, r->right, r->bottom});
}

// ---- drawing -------------------------------------------------------------------------------

void CEmfRecorder::DoTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count, const int* dx)
{
    if (m_closed)
        return;
    // The advance of every character: as given, else from the font's positions.
    const int* advances = dx;
    int width = 0;
    const FontMeasures& measures = Measures();
    if (count > 0 && !dx)
    {
        // The text ends where its last character does; each character's advance is the step
        // from the position before it.
        CumulativeAdvances(measures, text, count, m_cumulative);
        // The width must be taken before the loop below turns the positions into steps. That loop
        // runs backwards so that each position is still whole when it is subtracted: 5, 11, 18
        // become 5, 6, 7, with a width of 18.
        width = m_cumulative[static_cast<size_t>(count - 1)];
        for (int i = count - 1; i > 0; --i)
            m_cumulative[i] -= m_cumulative[i - 1];
        advances = m_cumulative.data();
    }
    else
        for (int i = 0; i < count; ++i)
            width += advances[i];
    // For an empty text without dx the advances may be null; WriteText then writes a length of 0
    // and reads none.
    WriteText(x, y, options, rect, text, count, advances, nullptr, width, measures);
}

// Takes character positions already measured, unrounded and before division by the horizontal
// scale. There must be count of them; WriteText turns them into whole advances.
void CEmfRecorder::DoMeasuredTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                                     const FontMeasures& measures, const double* cumulative)
{
    if (m_closed)
        return;
    // The text ends where its last character does.
    const int width = count > 0 ? RoundedQuotient(cumulative[count - 1], measures.absSx, measures.invSx) : 0;
    WriteText(x, y, options, rect, text, count, nullptr, cumulative, width, measures);
}

// Writes the text record for both callers. The advances come either ready made or, when that
// pointer is null, from the cumulative positions.
void CEmfRecorder::WriteText(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                             const int* advances, const double* cumulative, int width, const FontMeasures& measures)
{
    const TEXTMETRIC& tm = measures.tm;
    // The cell as drawn, whatever the alignment, for the record's bounds.
    UINT align = GetTextAlign();
    double left = x, top = y;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so both bits are masked and compared as a
    // whole; testing the TA_RIGHT bit alone would take centred text for right-aligned.
    if ((align & (TA_CENTER | TA_RIGHT)) == TA_RIGHT)
        left -= width;
    else if ((align & (TA_CENTER | TA_RIGHT)) == TA_CENTER)
        left -= width / 2.0;
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8) and has to be tested first.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= tm.tmAscent;
    else if (align & TA_BOTTOM)
        top -= tm.tmHeight;
    // An empty text adds nothing to the picture's bounds, and its record carries an empty
    // rectangle.
    RECT bounds = count > 0 ? Include(left, top, left + width, top + tm.tmHeight) : RECT{0, 0, -1, -1};
    if (rect && (options & ETO_OPAQUE))
        Include(rect->left, rect->top, rect->right, rect->bottom);

    // The device's size in 0.01 mm a pixel, asked once a recording: the page is recorded for
    // one printer.
    if (!m_hasDeviceScale)
    {
        // Without a reference device this is 508 * 100 / 1920, about 26.46. A resolution of 0
        // gives a scale of 0 instead of a division by zero.
        m_mmPerDevX = GetDeviceCaps(HORZRES) > 0 ? GetDeviceCaps(HORZSIZE) * 100.0 / GetDeviceCaps(HORZRES) : 0;
        m_mmPerDevY = GetDeviceCaps(VERTRES) > 0 ? GetDeviceCaps(VERTSIZE) * 100.0 / GetDeviceCaps(VERTRES) : 0;
        m_hasDeviceScale = true;
    }
    const double mmPerDevX = m_mmPerDevX;
    const double mmPerDevY = m_mmPerDevY;
    const uint32_t n = static_cast<uint32_t>(count > 0 ? count : 0);
    constexpr uint32_t offString = 76;
    // The text is padded so that the advances start on a four-byte boundary. Three characters take
    // 6 bytes, padded to 8: the advances start at 76 + 8 = 84 and the record has 84 + 12 = 96
    // bytes.
    const uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
    const uint32_t size = offString + stringBytes + 4 * n;
    // The whole record at once: type and size, bounds, graphics mode, scales, reference point,
    // the text's length, offsets, options and rectangle, then the UTF-16 text and the advances.
    uint8_t* p = Grow(size);
    auto put = [&p](auto v) {
        static_assert(sizeof v == 4);
        std::memcpy(p, &v, 4);
        p += 4;
    };
    const RECT noRect{0, 0, -1, -1};
    const RECT& clip = rect ? *rect : noRect;
    put(uint32_t{EMR_EXTTEXTOUTW});
    put(size);
    for (int32_t v : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        put(v);
    put(uint32_t{1});  // GM_COMPATIBLE
    put(static_cast<float>(measures.absSx * mmPerDevX));
    put(static_cast<float>(measures.absSy * mmPerDevY));
    put(int32_t{x});
    put(int32_t{y});
    put(n);
    put(n > 0 ? offString : 0u);
    put(uint32_t{options});
    for (int32_t v : {clip.left, clip.top, clip.right, clip.bottom})
        put(v);
    put(n > 0 ? offString + stringBytes : 0u);
    // Built once, at the first text, to spare a conversion for each character. The lookup casts to
    // unsigned char, since a negative char would index before the table.
    static const auto utf16 = [] {
        std::array<uint16_t, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<size_t>(c)] = static_cast<uint16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)));
        return table;
    }();
    for (uint32_t i = 0; i < n; ++i, p += 2)
    {
        const uint16_t c = utf16[static_cast<unsigned char>(text[i])];
        p[0] = static_cast<uint8_t>(c & 0xFF);
        p[1] = static_cast<uint8_t>(c >> 8);
    }
    p += stringBytes - 2 * n;
    if (advances)
        for (uint32_t i = 0; i < n; ++i)
            put(int32_t{advances[i]});
    else
    {
        // Each character's advance is the step from the rounded position before it to its own,
        // as DoTextOut works them out from the font's positions.
        const double sx = measures.absSx;
        const double inverse = measures.invSx;
        // Rounding positions rather than steps keeps errors from adding up: 5.4, 10.8, 16.2 round
        // to 5, 11, 16 and give advances 5, 6, 5, while three rounded steps of 5.4 would end at
        // 15.
        int before = 0;
        for (uint32_t i = 0; i < n; ++i)
        {
            const int at = RoundedQuotient(cumulative[i], sx, inverse);
            put(int32_t{at - before});
            before = at;
        }
    }
    ++m_records;
}

void CEmfRecorder::DoMoveTo(int x, int y)
{
    Simple(EMR_MOVETOEX, {x, y});
}

// Only the end point is recorded, as the player draws from its current position; from serves the
// bounds alone.
void CEmfRecorder::DoLineTo(CPoint from, CPoint to)
{
    if (m_closed)
        return;
    Include(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y),
            PenReach());
    Simple(EMR_LINETO, {to.x, to.y});
}

void CEmfRecorder::DoRectangle(const RECT& r)
{
    if (m_closed)
        return;
    // The outline reaches beyond the rectangle by part of the pen's width, so the bounds are
    // widened by the pen's reach.
    Include(r.left, r.top, r.right, r.bottom, PenReach());
    Simple(EMR_RECTANGLE, {r.left, r.top, r.right, r.bottom});
}

void CEmfRecorder::DoEllipse(const RECT& r)
{
    if (m_closed)
        return;
    Include(r.left, r.top, r.right, r.bottom, PenReach());
    Simple(EMR_ELLIPSE, {r.left, r.top, r.right, r.bottom});
}

// Needs at least one point, since the first is read before the loop. If all coordinates fit 16
// bits, the short records are used, with 4 bytes a point instead of 8; a single coordinate of
// 40000 puts the whole shape into the 32-bit form.
void CEmfRecorder::DoPolyline(const POINT* points, int count, bool closed)
{
    if (m_closed)
        return;
    int l = points[0].x, t = points[0].y, r = l, b = t;
    bool small = true;
    for (int i = 0; i < count; ++i)
    {
        l = std::min(l, points[i].x);
        r = std::max(r, points[i].x);
        t = std::min(t, points[i].y);
        b = std::max(b, points[i].y);
        small = small && points[i].x >= -32768 && points[i].x <= 32767 && points[i].y >= -32768 && points[i].y <= 32767;
    }
    RECT bounds = Include(l, t, r, b, PenReach());
    size_t s = Begin(small ? (closed ? EMR_POLYGON16 : EMR_POLYLINE16) : (closed ? EMR_POLYGON : EMR_POLYLINE));
    PutRect(bounds);
    Put32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
    {
        if (small)
        {
            Put16(static_cast<uint16_t>(static_cast<int16_t>(points[i].x)));
            Put16(static_cast<uint16_t>(static_cast<int16_t>(points[i].y)));
        }
        else
        {
            PutI32(points[i].x);
            PutI32(points[i].y);
        }
    }
    End(s);
}

void CEmfRecorder::DoPatBlt(const RECT& r, DWORD rop)
{
    if (m_closed)
        return;
    RECT bounds = Include(r.left, r.top, r.right, r.bottom);
    size_t s = Begin(EMR_BITBLT);
    PutRect(bounds);
    PutI32(r.left);
    PutI32(r.top);
    PutI32(r.right - r.left);
    PutI32(r.bottom - r.top);
    Put32(rop);
    PutI32(0);
    PutI32(0);
    // Source transform (identity), background colour, usage and an empty source bitmap.
    PutFloat(1);
    PutFloat(0);
    PutFloat(0);
    PutFloat(1);
    PutFloat(0);
    PutFloat(0);
    Put32(0);
    Put32(DIB_RGB_COLORS);
    // Offsets and sizes of zero say that there is no source bitmap, so the raster operation works
    // on brush and destination only.
    Put32(0);
    Put32(0);
    Put32(0);
    Put32(0);
    End(s);
}

void CEmfRecorder::DoSetPixel(int x, int y, COLORREF colour)
{
    if (m_closed)
        return;
    // A pixel counts as a square of one logical unit, which may cover several device pixels.
    Include(x, y, x + 1, y + 1);
    Simple(EMR_SETPIXELV, {x, y, static_cast<int32_t>(colour)});
}

void CEmfRecorder::DoStretchBits(const RECT& dest, const CBitmapBits& bits, const RECT& source)
{
    if (m_closed || bits.width <= 0 || bits.height <= 0)
        return;
    RECT bounds = Include(dest.left, dest.top, dest.right, dest.bottom);
    // 24-bit rows, bottom-up, each padded to four bytes.
    uint32_t stride = static_cast<uint32_t>((bits.width * 3 + 3) / 4 * 4);
    // A row of 5 pixels takes 15 bytes, padded to 16, so 3 rows make 48.
    uint32_t imageSize = stride * static_cast<uint32_t>(bits.height);
    size_t s = Begin(EMR_STRETCHDIBITS);
    PutRect(bounds);
    PutI32(dest.left);
    PutI32(dest.top);
    // Of 100 rows, a source from 10 to 30 is written with y = 100 - 30 = 70.
    PutI32(source.left);
    // A DIB's source y counts from its bottom row.
    PutI32(bits.height - source.bottom);
    PutI32(source.right - source.left);
    PutI32(source.bottom - source.top);
    // The fixed part of the record ends at byte 80; there the 40-byte bitmap header follows, and
    // the pixels start at 80 + 40 = 120.
    Put32(80);                 // offBmiSrc
    Put32(40);                 // cbBmiSrc
    Put32(120);                // offBitsSrc
    Put32(imageSize);          // cbBitsSrc
    Put32(DIB_RGB_COLORS);
    Put32(SRCCOPY);
    PutI32(dest.right - dest.left);
    PutI32(dest.bottom - dest.top);
    Put32(40);
    PutI32(bits.width);
    // A positive height marks the rows as bottom-up, which is why the loop below starts with the
    // last one.
    PutI32(bits.height);
    Put16(1);
    Put16(24);
    Put32(0);
    Put32(imageSize);
    PutI32(0);
    PutI32(0);
    Put32(0);
    Put32(0);
    for (int row = bits.height - 1; row >= 0; --row)
    {
        const uint32_t* p = bits.pixels.data() + static_cast<size_t>(row) * bits.width;
        uint8_t* out = Grow(stride);
        for (int x = 0; x < bits.width; ++x, out += 3)
        {
            // The low byte comes first, as a 24-bit bitmap stores blue, green, red; the top byte
            // of the pixel is dropped.
            out[0] = static_cast<uint8_t>(p[x] & 0xFF);
            out[1] = static_cast<uint8_t>((p[x] >> 8) & 0xFF);
            out[2] = static_cast<uint8_t>((p[x] >> 16) & 0xFF);
        }
    }
    End(s);
}

// ---- closing -------------------------------------------------------------------------------

std::vector<uint8_t> CEmfRecorder::Close()
{
    // Ends the recording and hands out its bytes; a recording already closed gives an empty
    // vector.
    const size_t size = CloseInPlace();
    if (size == 0)
        return {};
    if (m_data == &m_own)
        return std::move(m_own);
    // In a caller's vector the recording stays where it is, and a copy of its stretch is returned.
    return std::vector<uint8_t>(m_data->begin() + static_cast<std::ptrdiff_t>(m_base),
                                m_data->begin() + static_cast<std::ptrdiff_t>(m_end));
}

// Throws the recording away and cuts a caller's vector back to its length before the recording. It
// does not look at m_closed, so a recording finished there by CloseInPlace is removed too.
void CEmfRecorder::StopRecording()
{
    m_closed = true;
    ReleaseSlots();
    m_own = std::vector<uint8_t>();
    if (m_data != &m_own)
        m_data->resize(m_base);
    // From here on the recorder no longer refers to the caller's vector.
    m_data = &m_own;
    m_base = 0;
    m_end = 0;
}

// Finishes the recording where it lies and returns its size, or 0 if it was closed before. The
// last deletions and the end record must be written before m_closed is set, as Simple writes
// nothing afterwards.
size_t CEmfRecorder::CloseInPlace()
{
    if (m_closed)
        return 0;
    PurgeObjects();
    size_t s = Begin(EMR_EOF);
    Put32(0);   // nPalEntries
    Put32(16);  // offPalEntries
    // The end record repeats its own size, 8 + 3 * 4 = 20, as its last value.
    Put32(20);  // nSizeLast
    End(s);
    m_closed = true;

    int devW = GetDeviceCaps(HORZRES), devH = GetDeviceCaps(VERTRES);
    int mmW = GetDeviceCaps(HORZSIZE), mmH = GetDeviceCaps(VERTSIZE);
    // If any value is missing, all four are replaced, so that pixels and millimetres still match
    // and the divisions below have no zero divisor.
    if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0)
    {
        devW = 1920, devH = 1080, mmW = 508, mmH = 286;
    }
    RECT bounds = m_hasBounds ? m_bounds : RECT{0, 0, -1, -1};
    RECT frame = m_frame;
    if (!m_hasFrame)
    {
        // Without a given frame, the bounds are converted to 0.01 mm: pixel 959 of 1920 on 508 mm
        // gives 959 * 50800 / 1920, rounded to 25374. If nothing was drawn, the frame is all zero.
        RECT b = m_hasBounds ? bounds : RECT{0, 0, 0, 0};
        frame.left = MulDiv(b.left, mmW * 100, devW);
        frame.top = MulDiv(b.top, mmH * 100, devH);
        frame.right = MulDiv(b.right, mmW * 100, devW);
        frame.bottom = MulDiv(b.bottom, mmH * 100, devH);
    }
    // The pointer may be taken only now that the last record is written, because growing the
    // buffer can move it.
    uint8_t* header = m_data->data() + m_base;
    auto set32 = [&](size_t off, uint32_t v) { std::memcpy(header + off, &v, 4); };
    auto setRect = [&](size_t off, const RECT& r) {
        set32(off, static_cast<uint32_t>(r.left));
        set32(off + 4, static_cast<uint32_t>(r.top));
        set32(off + 8, static_cast<uint32_t>(r.right));
        set32(off + 12, static_cast<uint32_t>(r.bottom));
    };
    uint32_t descChars;
    std::memcpy(&descChars, header + 60, 4);
    set32(0, EMR_HEADER);
    // Must pad the description just as the constructor did, or the first record after the header
    // would not be found.
    set32(4, static_cast<uint32_t>(kEmfHeaderSize + (descChars * 2 + 3) / 4 * 4));
    setRect(8, bounds);
    setRect(24, frame);
    set32(40, ENHMETA_SIGNATURE);
    set32(44, 0x00010000);
    set32(48, static_cast<uint32_t>(Size()));
    set32(52, m_records);
    // The header field has 16 bits, so a larger count is capped at 65535.
    uint16_t handles = static_cast<uint16_t>(std::min<uint32_t>(m_maxHandles, 0xFFFF));
    std::memcpy(header + 56, &handles, 2);
    set32(68, 0);  // nPalEntries
    set32(72, static_cast<uint32_t>(devW));
    set32(76, static_cast<uint32_t>(devH));
    set32(80, static_cast<uint32_t>(mmW));
    set32(84, static_cast<uint32_t>(mmH));
    set32(88, 0);
    set32(92, 0);
    set32(96, 0);
    // The device size once more, in micrometres: 508 mm is written as 508000.
    set32(100, static_cast<uint32_t>(mmW * 1000));
    set32(104, static_cast<uint32_t>(mmH * 1000));
    ReleaseSlots();
    // The stretch grown beyond the end goes again.
    m_data->resize(m_end);
    return Size();
}
