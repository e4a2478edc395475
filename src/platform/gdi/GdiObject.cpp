/*
 * Keeps the reference-counted records behind fonts, pens, brushes and bitmaps, the wrappers that
 * own them, and the decoding of image files into pixels. A wrapper's create call gets a record
 * with one reference from GdiCreateObject, fills the part for its kind and registers itself as the
 * permanent wrapper; DeleteObject or the destructor gives that reference back, and the last
 * GdiRelease deletes the record. Stock objects come from two tables filled on demand and stay
 * outside the counting. Image bytes run from LoadFromFile through DecodeImageData into a
 * CBitmapBits, which CreateFromBits copies into a record. Serials, live counts and stock tables
 * may be used from several threads, but refs is a plain integer, so two threads must not add or
 * release references to one non-stock object at the same time.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/text/CodePage.h"

#include <cairo.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

// Objects are made on every thread that draws (pages are recorded side by side). A thread takes
// serials a block at a time, and counts the objects it makes and deletes in a slot of its own,
// so that threads drawing side by side do not share a counter's cache line.
std::atomic<uint64_t> g_nextSerial{1};
constexpr uint64_t kSerialBlock = 4096;

// The first thread to ask gets 1 to 4096, the next 4097 to 8192, so serials are unique but do not
// show the order of creation across threads. Zero is never handed out, and the rest of a block is
// lost when its thread ends.
uint64_t NextSerial()
{
    thread_local uint64_t next = 0;
    thread_local uint64_t end = 0;
    // Both start at 0, so the first call on a thread also fetches a block. Relaxed order is
    // enough, because only the uniqueness of the number matters and no other data is published
    // with it.
    if (next == end)
    {
        next = g_nextSerial.fetch_add(kSerialBlock, std::memory_order_relaxed);
        end = next + kSerialBlock;
    }
    return next++;
}

// Objects made and not yet deleted (stock objects not counted), for the tests of drawing code:
// the sum of every slot (an object deleted on another thread than it was made on leaves one
// slot high and another low).
struct alignas(64) LiveCountSlot
{
    // Still atomic, because threads can share a slot and GdiLiveObjectCount reads the slots of
    // other threads.
    std::atomic<long> count{0};
};
constexpr size_t kLiveCountSlots = 16;
LiveCountSlot g_liveObjects[kLiveCountSlots];
std::atomic<size_t> g_nextLiveSlot{0};

std::atomic<long>& LiveCountOfThread()
{
    // The reference is bound once per thread, handing out slots in turn; with 16 slots, the 17th
    // thread shares the slot of the first.
    thread_local std::atomic<long>& slot =
        g_liveObjects[g_nextLiveSlot.fetch_add(1, std::memory_order_relaxed) % kLiveCountSlots].count;
    return slot;
}
// Limit for either side of a bitmap, used by the create calls and the decoders alike. At 4 bytes a
// pixel, the largest bitmap takes 16384 x 16384 x 4 bytes, which is 1 GiB.
constexpr int kMaxBitmapSide = 16384;

// Builds the screen's version of a stock object, or returns null for an index not listed.
// StockFrom calls it under its lock and stores the result.
CGdiObjectData* MakeStock(int index)
{
    auto* d = new CGdiObjectData;
    // Set before anything else can fail: the destructor lowers the live count for records with a
    // negative stockIndex, and this record was never added to that count, not even when the
    // default branch deletes it.
    d->stockIndex = index;
    d->serial = NextSerial();
    d->refs = 1;  // never released
    switch (index)
    {
    case WHITE_BRUSH: d->kind = GdiKind::Brush; d->brush.lbColor = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: d->kind = GdiKind::Brush; d->brush.lbColor = RGB(192, 192, 192); break;
    case GRAY_BRUSH: d->kind = GdiKind::Brush; d->brush.lbColor = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: d->kind = GdiKind::Brush; d->brush.lbColor = RGB(64, 64, 64); break;
    case BLACK_BRUSH: d->kind = GdiKind::Brush; d->brush.lbColor = 0; break;
    case NULL_BRUSH: d->kind = GdiKind::Brush; d->brush.lbStyle = BS_NULL; break;
    case WHITE_PEN: d->kind = GdiKind::Pen; d->pen.lopnColor = RGB(255, 255, 255); break;
    case BLACK_PEN: d->kind = GdiKind::Pen; d->pen.lopnColor = 0; break;
    case NULL_PEN: d->kind = GdiKind::Pen; d->pen.lopnStyle = PS_NULL; break;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        d->kind = GdiKind::Font;
        // A positive height is a cell height and a negative one a character height, so the system
        // font gets a 16 high cell and the two others characters 11 high.
        d->font.lfHeight = index == SYSTEM_FONT ? 16 : -11;
        d->font.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
        d->font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::strcpy(d->font.lfFaceName, "MS Sans Serif");
        break;
    default:
        delete d;
        return nullptr;
    }
    return d;
}

// Builds the PDF export's version of a stock object. Brushes and pens return straight from the
// switch; any other index is looked up in the font table, and null is returned if it is not there
// either. It knows fonts that MakeStock lacks, such as OEM_FIXED_FONT.
CGdiObjectData* MakePdfStock(int index)
{
    struct Font
    {
        int index;
        const char* face;
        BYTE charSet;
        BYTE pitchAndFamily;
    };
    static const Font fonts[] = {
        {OEM_FIXED_FONT, "Courier", OEM_CHARSET, 0x31},     {ANSI_FIXED_FONT, "Courier", ANSI_CHARSET, 0x31},
        {ANSI_VAR_FONT, "MS Sans Serif", ANSI_CHARSET, 0x22}, {SYSTEM_FONT, "MS Sans Serif", OEM_CHARSET, 0x20},
        {DEVICE_DEFAULT_FONT, "MS Sans Serif", DEFAULT_CHARSET, 0x20},
        {SYSTEM_FIXED_FONT, "Courier", OEM_CHARSET, 0x31},  {DEFAULT_GUI_FONT, "MS Sans Serif", DEFAULT_CHARSET, 0x20},
    };
    auto* d = new CGdiObjectData;
    d->stockIndex = index;
    d->serial = NextSerial();
    d->refs = 1;  // never released
    auto brush = [&](UINT style, COLORREF colour) {
        d->kind = GdiKind::Brush;
        d->brush.lbStyle = style;
        d->brush.lbColor = colour;
        d->brush.lbHatch = -1;
    };
    auto pen = [&](UINT style, COLORREF colour) {
        d->kind = GdiKind::Pen;
        d->pen.lopnStyle = style;
        d->pen.lopnColor = colour;
    };
    switch (index)
    {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); return d;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(200, 200, 200)); return d;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(100, 100, 100)); return d;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(50, 50, 50)); return d;
    case BLACK_BRUSH: brush(BS_SOLID, 0); return d;
    case NULL_BRUSH: brush(BS_NULL, 0xFFFFFFFF); return d;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); return d;
    case BLACK_PEN: pen(PS_SOLID, 0); return d;
    case NULL_PEN: pen(PS_NULL, 0xFFFFFFFF); return d;
    default: break;
    }
    for (const Font& f : fonts)
        if (f.index == index)
        {
            d->kind = GdiKind::Font;
            d->font.lfCharSet = f.charSet;
            d->font.lfPitchAndFamily = f.pitchAndFamily;
            std::strcpy(d->font.lfFaceName, f.face);
            return d;
        }
    delete d;
    return nullptr;
}

// Fills a face name field of LF_FACESIZE bytes. Clearing it first and copying at most LF_FACESIZE
// - 1 characters keeps it zero-terminated: a longer name is cut, and a null face gives an empty
// name.
void CopyFace(char* dest, const char* face)
{
    std::memset(dest, 0, LF_FACESIZE);
    if (face)
        std::strncpy(dest, face, LF_FACESIZE - 1);
}

}  // namespace

// The temporary wrapper is destroyed after this body, as a member. Its m_bTemporary flag keeps it
// from releasing the record that is just being deleted.
CGdiObjectData::~CGdiObjectData()
{
    if (stockIndex < 0)
        LiveCountOfThread().fetch_sub(1, std::memory_order_relaxed);
}

// The slots are read one after the other, so the sum is exact only while no other thread makes or
// deletes objects. A single slot may be negative when its thread deleted objects made elsewhere.
long GdiLiveObjectCount()
{
    long live = 0;
    for (const LiveCountSlot& slot : g_liveObjects)
        live += slot.count.load(std::memory_order_relaxed);
    return live;
}

// The class of the wrapper must match the kind of the record, because the FromHandle functions of
// CFont, CPen, CBrush and CBitmap cast the result without a check. The wrapper takes no reference:
// the record owns it, and a counted reference back would keep the record alive forever.
CGdiObject* MakeTemporaryWrapper(HGDIOBJ object)
{
    CGdiObject* w = nullptr;
    switch (object->kind)
    {
    case GdiKind::Font: w = new CFont; break;
    case GdiKind::Pen: w = new CPen; break;
    case GdiKind::Brush: w = new CBrush; break;
    case GdiKind::Bitmap: w = new CBitmap; break;
    }
    w->m_hObject = object;
    w->m_bTemporary = true;
    return w;
}

// The one reference set here belongs to the caller. The create calls of the wrappers keep it as
// their own and therefore do not call GdiAddRef. The live count goes up here and down again in the
// record's destructor.
HGDIOBJ GdiCreateObject(GdiKind kind)
{
    auto* d = new CGdiObjectData;
    d->kind = kind;
    d->serial = NextSerial();
    d->refs = 1;
    LiveCountOfThread().fetch_add(1, std::memory_order_relaxed);
    return d;
}

void GdiAddRef(HGDIOBJ object)
{
    // A stock object lives for the whole program and is never released, so its count is not
    // kept: every thread may select it.
    if (object && object->stockIndex < 0)
        ++object->refs;
}

// Null and stock objects are ignored, so callers need not tell them apart. The object may be gone
// on return and must not be touched afterwards unless the caller holds another reference.
void GdiRelease(HGDIOBJ object)
{
    if (!object || object->stockIndex >= 0)
        return;
    if (--object->refs <= 0)
        delete object;
}

namespace {

using StockTable = std::atomic<HGDIOBJ>[18];

// One table of stock objects, each made when first asked for. Pages recorded side by side may
// ask for the same one first at once: it is made once, under a lock, and read without one after.
HGDIOBJ StockFrom(StockTable& table, CGdiObjectData* (*make)(int), int index)
{
    if (index < 0 || index >= 18)
        return nullptr;
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // filled record and its wrapper.
    HGDIOBJ object = table[index].load(std::memory_order_acquire);
    if (object)
        return object;
    static std::mutex making;
    const std::lock_guard<std::mutex> hold(making);
    // Looked up again under the lock, since another thread may have made the object between the
    // first look and the lock. The mutex already orders the accesses, so relaxed is enough.
    object = table[index].load(std::memory_order_relaxed);
    if (!object)
    {
        object = make(index);
        // Its wrapper is made with it, so that handing the object out never changes it.
        if (object)
            object->temporary.reset(MakeTemporaryWrapper(object));
        // Stored last, when the record is complete. For an index without an object this stores
        // null again, so each later request for it takes the lock and calls make once more.
        table[index].store(object, std::memory_order_release);
    }
    return object;
}

}  // namespace

HGDIOBJ GetStockObject(int index)
{
    static StockTable table = {};
    return StockFrom(table, MakeStock, index);
}

// Has a table of its own, so one index gives two different objects here and in GetStockObject:
// LTGRAY_BRUSH is grey 200 here and 192 there.
HGDIOBJ GetPdfStockObject(int index)
{
    static StockTable table = {};
    return StockFrom(table, MakePdfStock, index);
}

CGdiObject::~CGdiObject()
{
    if (!m_bTemporary)
        DeleteObject();
}

// Returns FALSE if the wrapper is empty or temporary. For a stock object it only empties the
// wrapper, since GdiRelease leaves such objects alone.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || m_bTemporary)
        return FALSE;
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    // The record may live on in a device context that has it selected, so its pointer to this
    // wrapper has to go, or FromHandle would later return a dead wrapper. This comes before
    // GdiRelease, which may delete the record.
    if (h->permanent == this)
        h->permanent = nullptr;
    GdiRelease(h);
    return TRUE;
}

// Adds a reference of its own and leaves the caller's in place: after a Detach that left the count
// at 1, attaching the handle makes it 2, and the caller still has one to release. The first
// permanent wrapper stays registered when a second one attaches. An occupied wrapper refuses.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    GdiAddRef(object);
    if (!object->permanent)
        object->permanent = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    if (h && h->permanent == this)
        h->permanent = nullptr;
    // The caller takes over this wrapper's reference.
    return h;
}

// Takes no reference and does not register as permanent, so any number of wrappers can hold the
// same stock object and FromHandle goes on answering with the object's own wrapper.
BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ h = GetStockObject(index);
    if (!h || m_hObject)
        return FALSE;
    m_hObject = h;
    return TRUE;
}

// The pointer returned belongs to the owning wrapper or to the record, so the caller must not
// delete it. A permanent wrapper wins even if a temporary one was made earlier; that one stays
// until the record is deleted.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    if (object->permanent)
        return object->permanent;
    if (!object->temporary)
        object->temporary.reset(MakeTemporaryWrapper(object));
    return object->temporary.get();
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    // A wrapper that still holds an object refuses a new one, so DeleteObject or Detach has to
    // come first. The pen, brush and bitmap versions keep the same rule.
    if (!font || m_hObject)
        return FALSE;
    m_hObject = GdiCreateObject(GdiKind::Font);
    m_hObject->font = *font;
    // The caller's array may be filled to its last byte, so the stored name is ended here before
    // it is read as a string.
    m_hObject->font.lfFaceName[LF_FACESIZE - 1] = 0;
    m_hObject->permanent = this;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    CopyFace(lf.lfFaceName, face);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const
{
    if (!m_hObject || !font)
        return 0;
    *font = m_hObject->font;
    return static_cast<int>(sizeof(LOGFONT));
}

// A negative width becomes 0 here; CreatePenIndirect stores the width it is given unchanged.
BOOL CPen::CreatePen(UINT style, int width, COLORREF colour)
{
    LOGPEN p;
    p.lopnStyle = style;
    p.lopnWidth.x = width < 0 ? 0 : width;
    p.lopnColor = colour;
    return CreatePenIndirect(&p);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen || m_hObject)
        return FALSE;
    m_hObject = GdiCreateObject(GdiKind::Pen);
    m_hObject->pen = *pen;
    m_hObject->permanent = this;
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* pen) const
{
    if (!m_hObject || !pen)
        return 0;
    *pen = m_hObject->pen;
    return static_cast<int>(sizeof(LOGPEN));
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    LOGBRUSH b;
    b.lbStyle = BS_SOLID;
    b.lbColor = colour;
    return CreateBrushIndirect(&b);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush || m_hObject)
        return FALSE;
    m_hObject = GdiCreateObject(GdiKind::Brush);
    m_hObject->brush = *brush;
    m_hObject->permanent = this;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (!m_hObject || !brush)
        return 0;
    *brush = m_hObject->brush;
    return static_cast<int>(sizeof(LOGBRUSH));
}

BOOL CBitmap::CreateBitmap(int width, int height)
{
    if (m_hObject || width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return FALSE;
    CBitmapBits bits;
    bits.width = width;
    bits.height = height;
    bits.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0x00FFFFFF);
    return CreateFromBits(bits);
}

// Copies the pixels into a new record, so the caller keeps its own buffer. The pixel count must be
// exactly width times height, because code that reads row y, column x at y * width + x relies on
// it.
BOOL CBitmap::CreateFromBits(const CBitmapBits& bits)
{
    if (m_hObject || bits.width <= 0 || bits.height <= 0 || bits.width > kMaxBitmapSide ||
        bits.height > kMaxBitmapSide ||
        bits.pixels.size() != static_cast<size_t>(bits.width) * static_cast<size_t>(bits.height))
        return FALSE;
    m_hObject = GdiCreateObject(GdiKind::Bitmap);
    m_hObject->bitmap = bits;
    m_hObject->permanent = this;
    return TRUE;
}

CSize CBitmap::GetBitmapDimension() const
{
    if (!m_hObject)
        return CSize(0, 0);
    return CSize(m_hObject->bitmap.width, m_hObject->bitmap.height);
}

namespace {

// The top byte is widened to unsigned before the shift, as 0x80 or more shifted by 24 would not
// fit a signed int. The caller makes sure that four bytes are there.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct PngReader
{
    const std::vector<uint8_t>* data;
    size_t pos = 0;
};

// Feeds cairo from memory. pos never passes the end of the data, so the subtraction cannot wrap,
// and a request for more than is left ends the decoding with a read error instead of a short copy.
cairo_status_t ReadPngChunk(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<PngReader*>(closure);
    if (r->data->size() - r->pos < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data->data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

bool DecodePng(const std::vector<uint8_t>& file, CBitmapBits& out)
{
    PngReader reader{&file};
    // Cairo returns a surface in an error state rather than null, so the status can be asked and
    // the surface destroyed on every path.
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPngChunk, &reader);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok)
    {
        int w = cairo_image_surface_get_width(s);
        int h = cairo_image_surface_get_height(s);
        ok = w > 0 && h > 0 && w <= kMaxBitmapSide && h <= kMaxBitmapSide;
        if (ok)
        {
            cairo_surface_flush(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            // The stride is in bytes and may exceed the pixels of a row, so each row is located by
            // it and not by the width.
            int stride = cairo_image_surface_get_stride(s);
            cairo_format_t fmt = cairo_image_surface_get_format(s);
            out.width = w;
            out.height = h;
            out.pixels.resize(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
            {
                for (int x = 0; x < w; ++x)
                {
                    uint32_t px = 0x00FFFFFF;
                    if (fmt == CAIRO_FORMAT_ARGB32 || fmt == CAIRO_FORMAT_RGB24)
                    {
                        uint32_t v;
                        std::memcpy(&v, data + static_cast<size_t>(y) * stride + x * 4, 4);
                        if (fmt == CAIRO_FORMAT_ARGB32)
                        {
                            // Premultiplied: composite over white as a page would show it.
                            uint32_t a = v >> 24;
                            // Colour already multiplied by alpha needs only the white that shows
                            // through: with alpha 128 and a stored red of 64, the result is 64 +
                            // 127 = 191. The cap below handles stored values larger than their
                            // alpha, which would spill into the next channel.
                            uint32_t r = ((v >> 16) & 0xFF) + (255 - a);
                            uint32_t g = ((v >> 8) & 0xFF) + (255 - a);
                            uint32_t b = (v & 0xFF) + (255 - a);
                            px = ((r > 255 ? 255 : r) << 16) | ((g > 255 ? 255 : g) << 8) | (b > 255 ? 255 : b);
                        }
                        else
                            px = v & 0x00FFFFFF;
                    }
                    else if (fmt == CAIRO_FORMAT_A8)
                    {
                        // An alpha-only image is shown as black ink on white: 255 gives black, 0
                        // gives white. Surfaces of formats not handled here stay white.
                        uint32_t a = data[static_cast<size_t>(y) * stride + x];
                        uint32_t g = 255 - a;
                        px = (g << 16) | (g << 8) | g;
                    }
                    out.pixels[static_cast<size_t>(y) * w + x] = px;
                }
            }
        }
    }
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

// Every offset and size is checked before the pixels are read, and out is written only after the
// last check, so it is unchanged on failure. data must point at size readable bytes.
bool DecodeBmp(const uint8_t* data, size_t size, CBitmapBits& out)
{
    // 54 bytes are the 14-byte file header and the smallest accepted info header of 40 bytes, so
    // the fixed fields read below are all inside the data.
    if (size < 54 || data[0] != 'B' || data[1] != 'M')
        return false;
    uint32_t bitsOffset = Le32(data + 10);
    uint32_t headerSize = Le32(data + 14);
    if (headerSize < 40 || headerSize > size - 14)
        return false;
    int32_t w = static_cast<int32_t>(Le32(data + 18));
    int32_t h = static_cast<int32_t>(Le32(data + 22));
    uint16_t bpp = Le16(data + 28);
    uint32_t compression = Le32(data + 30);
    uint32_t colours = Le32(data + 46);
    // A negative height marks rows stored from the top down. The lower bound also rules out the
    // smallest 32-bit value, which could not be negated below.
    if (w <= 0 || h == 0 || w > kMaxBitmapSide || h > kMaxBitmapSide || h < -kMaxBitmapSide)
        return false;
    if (compression != 0 && !(compression == 3 && bpp == 32))
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return false;
    bool topDown = h < 0;
    int rows = topDown ? -h : h;
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 bytes of colour.
    size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    // The offset is tested first, so that size - bitsOffset cannot wrap to a huge number.
    if (bitsOffset > size || stride * rows > size - bitsOffset)
        return false;
    std::vector<uint32_t> palette;
    if (bpp <= 8)
    {
        // A count of 0 means the full palette, for example 16 entries at 4 bits. The table follows
        // the info header and has to end before the pixels, which also keeps its reads inside the
        // data.
        uint32_t n = colours == 0 ? (1u << bpp) : colours;
        if (n > (1u << bpp))
            return false;
        size_t palOffset = 14 + headerSize;
        if (palOffset + n * 4 > bitsOffset)
            return false;
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint8_t* p = data + palOffset + i * 4;
            palette.push_back((p[2] << 16) | (p[1] << 8) | p[0]);
        }
    }
    out.width = w;
    out.height = rows;
    out.pixels.assign(static_cast<size_t>(w) * rows, 0x00FFFFFF);
    for (int y = 0; y < rows; ++y)
    {
        // Output rows run from the top down, so a bottom-up file is read from its last stored row:
        // with 3 rows, y = 0 takes stored row 2.
        const uint8_t* row = data + bitsOffset + stride * (topDown ? y : rows - 1 - y);
        for (int x = 0; x < w; ++x)
        {
            uint32_t px;
            if (bpp <= 8)
            {
                // Pixels of fewer bits fill each byte from its high bits down.
                size_t bit = static_cast<size_t>(x) * bpp;
                // At 4 bits, x = 2 starts at bit 8 and takes the high half of byte 1 with a shift
                // of 4; x = 3 starts at bit 12 and takes the low half with a shift of 0. An index
                // beyond a short palette gives black.
                unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                px = index < palette.size() ? palette[index] : 0;
            }
            else if (bpp == 24)
                px = (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
            else
                px = (row[x * 4 + 2] << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
            out.pixels[static_cast<size_t>(y) * w + x] = px;
        }
    }
    return true;
}

// Chooses the decoder by the first bytes, never by a file name. Each length test comes before the
// bytes are looked at, and unknown data gives false.
bool DecodeImageData(const uint8_t* data, size_t size, CBitmapBits& out)
{
    if (!data)
        return false;
    if (size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
        return DecodePng(std::vector<uint8_t>(data, data + size), out);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return DecodeBmp(data, size, out);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return DecodeJpeg(data, size, out);
    return false;
}

// The wrapper stays empty if any step fails. An empty file ends as FALSE too, since no signature
// can match it.
BOOL CBitmap::LoadFromFile(const CString& path)
{
    if (m_hObject)
        return FALSE;
    std::ifstream in(AnsiToUtf8(path.view()), std::ios::binary);
    if (!in)
        return FALSE;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CBitmapBits bits;
    return DecodeImageData(file.data(), file.size(), bits) && CreateFromBits(bits);
}
