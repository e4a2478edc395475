#pragma once

// The drawing objects: fonts, pens, brushes and bitmaps. A handle points at a reference-counted
// object record; a device context that has an object selected holds a reference, so deleting a
// wrapper while its object is still selected never leaves the context with a dangling object
// (the record goes when the last selection ends). Stock objects live for the whole program.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGdiObject;

enum class GdiKind
{
    Font,
    Pen,
    Brush,
    Bitmap,
};

// Pixels of a bitmap: rows top-down, each pixel 0xXXRRGGBB in a 32-bit word (the top byte is
// not used; drawing may set it).
struct CBitmapBits
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct CGdiObjectData
{
    GdiKind kind = GdiKind::Pen;
    int stockIndex = -1;     // >= 0 for a stock object
    uint64_t serial = 0;     // unique over the program's run, never reused
    int refs = 0;
    LOGFONT font;
    LOGPEN pen;
    LOGBRUSH brush;
    CBitmapBits bitmap;
    CGdiObject* permanent = nullptr;        // the wrapper that owns the object, if any
    std::unique_ptr<CGdiObject> temporary;  // wrapper handed out by FromHandle otherwise
    ~CGdiObjectData();
};

using HGDIOBJ = CGdiObjectData*;
using HFONT = CGdiObjectData*;
using HPEN = CGdiObjectData*;
using HBRUSH = CGdiObjectData*;
using HBITMAP = CGdiObjectData*;

void GdiAddRef(HGDIOBJ object);
void GdiRelease(HGDIOBJ object);
// The objects made and not yet deleted, stock objects left out.
long GdiLiveObjectCount();
HGDIOBJ GetStockObject(int index);
// The stock objects as the PDF export has always painted them, which differ from the
// screen's: lighter greys (200, 100 and 50 where the screen has 192, 128 and 64), a hollow brush
// and a null pen of colour -1, and the stock fonts as a face, character set and pitch with
// height and weight left to the selection. Null for an index without one.
HGDIOBJ GetPdfStockObject(int index);
HGDIOBJ GdiCreateObject(GdiKind kind);

class CGdiObject
{
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // Gives up this wrapper's reference; an object still selected somewhere lives on there.
    BOOL DeleteObject();
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL CreateStockObject(int index);

    // The permanent wrapper of an object, or a temporary one that lives as long as the object.
    static CGdiObject* FromHandle(HGDIOBJ object);

protected:
    bool m_bTemporary = false;
    friend struct CGdiObjectData;
    friend CGdiObject* MakeTemporaryWrapper(HGDIOBJ object);
};

class CFont : public CGdiObject
{
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* face);
    int GetLogFont(LOGFONT* font) const;
    operator HFONT() const { return m_hObject; }
    static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(UINT style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(UINT style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    operator HPEN() const { return m_hObject; }
    static CPen* FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    int GetLogBrush(LOGBRUSH* brush) const;
    operator HBRUSH() const { return m_hObject; }
    static CBrush* FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
};

class CBitmap : public CGdiObject
{
public:
    // A white bitmap of the size (at most 16384 x 16384 pixels).
    BOOL CreateBitmap(int width, int height);
    BOOL CreateFromBits(const CBitmapBits& bits);
    // Reads a PNG, an uncompressed BMP or a JPEG file; false for anything else or a damaged file.
    BOOL LoadFromFile(const CString& path);
    CSize GetBitmapDimension() const;
    const CBitmapBits* GetBits() const { return m_hObject ? &m_hObject->bitmap : nullptr; }
    CBitmapBits* GetBits() { return m_hObject ? &m_hObject->bitmap : nullptr; }
    operator HBITMAP() const { return m_hObject; }
    static CBitmap* FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
};

// Decodes a BMP file image (uncompressed 24 or 32 bits, or 1, 4 or 8 bits with a palette), bounded by
// the bytes given; false for anything it cannot read.
bool DecodeBmp(const uint8_t* data, size_t size, CBitmapBits& out);
// Decodes a baseline or progressive JPEG of at most 16384 pixels a side; false for a damaged one.
bool DecodeJpeg(const uint8_t* data, size_t size, CBitmapBits& out);
// A PNG, BMP or JPEG image in memory; false for anything it cannot read.
bool DecodeImageData(const uint8_t* data, size_t size, CBitmapBits& out);
