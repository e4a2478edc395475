#pragma once

// CEmfRecorder: a device context that writes what is drawn as an enhanced metafile (the EMF
// record format: a header with the picture's bounds and its frame in 0.01 mm, one record per
// state change, object creation, selection and drawing call, and an end record). It measures
// and answers device questions like its reference device, the printer the page is laid out for,
// so positions computed while recording are those of that printer. The bytes are real EMF: they
// are stored in exports and replayed by CEmfPlayer onto any surface.

#include "platform/gdi/DeviceContext.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

enum : uint32_t
{
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYLINETO = 6,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_MOVETOEX = 27,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYLINETO16 = 89,
    EMR_EXTCREATEPEN = 95,
};

constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr int kEmfHeaderSize = 108;

class CEmfRecorder : public CDeviceContext
{
public:
    // frame: the picture's extent in 0.01 mm, or null to take it from what is drawn.
    // description: the creating application, written into the header.
    CEmfRecorder(const CDeviceContext* reference, const RECT* frame, const CString& description);
    // Records at the end of out, which must outlive the recording, instead of into a buffer of
    // its own: the metafile is the bytes from out's size at the start on. A page goes straight
    // into the file's buffer that way, with no copy of its own.
    CEmfRecorder(const CDeviceContext* reference, const RECT* frame, const CString& description,
                 std::vector<uint8_t>& out);
    ~CEmfRecorder() override;

    int GetDeviceCaps(int index) const override;
    // A recording shows nothing itself: whatever is drawn into it is kept, and the device that
    // plays the recording decides what can be seen.
    bool GetVisibleArea(double&, double&, double&, double&) const override { return false; }
    bool IsMetafile() const override { return true; }

    // Ends the recording and hands out the metafile bytes; drawing afterwards is ignored.
    std::vector<uint8_t> Close();
    // Ends the recording and leaves the metafile where it was recorded; answers its byte count,
    // 0 when the recording had ended before.
    size_t CloseInPlace();
    // Ends the recording with nothing kept: a context only laid out on measures on as before and
    // records nothing.
    void StopRecording();
    bool IsClosed() const { return m_closed; }
    uint32_t RecordCount() const { return m_records; }

protected:
    void OnState(UINT record, int a, int b) override;
    void OnSelectObject(HGDIOBJ object, HGDIOBJ previous) override;
    void OnSaveDC() override;
    void OnRestoreDC(int relative, int popped) override;
    void OnClipChanged(const RECT* logicalIntersect) override;
    void DoTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                   const int* dx) override;
    void DoMeasuredTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                           const FontMeasures& measures, const double* cumulative) override;
    void DoMoveTo(int x, int y) override;
    void DoLineTo(CPoint from, CPoint to) override;
    void DoRectangle(const RECT& rect) override;
    void DoEllipse(const RECT& rect) override;
    void DoPolyline(const POINT* points, int count, bool closed) override;
    void DoPatBlt(const RECT& rect, DWORD rop) override;
    void DoSetPixel(int x, int y, COLORREF colour) override;
    void DoStretchBits(const RECT& dest, const CBitmapBits& bits, const RECT& source) override;

private:
    // Room for n more bytes at the end of the recording, zeroed. The buffer is grown by a
    // stretch at a time and holds zeros past the end, so that a record is one step. The stretch
    // is short: what a page leaves of it is zeroed again by the next page recorded after it.
    uint8_t* Grow(size_t n)
    {
        const size_t at = m_end;
        m_end += n;
        if (m_end > m_data->size())
            m_data->resize(m_end + kGrowBytes);
        return m_data->data() + at;
    }
    size_t Size() const { return m_end - m_base; }
    static constexpr size_t kGrowBytes = 2048;
    size_t Begin(uint32_t type);
    void End(size_t start);
    void Put32(uint32_t v);
    void PutI32(int32_t v) { Put32(static_cast<uint32_t>(v)); }
    void Put16(uint16_t v);
    void PutRect(const RECT& r);
    void PutFloat(float f);
    void ReleaseSlots();
    void Simple(uint32_t type, std::initializer_list<int32_t> values);
    // The text record, with the advance of every character, given or else worked out from the
    // font's positions after each character, and their sum.
    void WriteText(int x, int y, UINT options, const RECT* rect, const char* text, int count, const int* advances,
                   const double* cumulative, int width, const FontMeasures& measures);
    // Adds the device extent of a logical rectangle, grown by `grow` device pixels on every
    // side, to the picture's bounds and answers it; both are inclusive (the last pixel touched).
    RECT Include(double l, double t, double r, double b, double grow = 0);
    void PurgeObjects();
    uint32_t ObjectIndex(HGDIOBJ object);

    struct Slot
    {
        HGDIOBJ object = nullptr;
        uint64_t serial = 0;
    };

    const CDeviceContext* m_reference;
    std::vector<uint8_t> m_own;
    std::vector<uint8_t>* m_data = &m_own;
    size_t m_base = 0;  // where the metafile begins in *m_data
    size_t m_end = 0;   // and where it ends so far
    std::vector<int> m_cumulative;  // a text's advances, worked out for its record
    bool m_hasDeviceScale = false;
    double m_mmPerDevX = 0;
    double m_mmPerDevY = 0;
    uint32_t m_records = 0;
    bool m_closed = false;
    bool m_hasFrame = false;
    RECT m_frame;
    bool m_hasBounds = false;
    RECT m_bounds;
    std::vector<Slot> m_slots;  // index 0 is reserved by the format
    size_t m_freeSlots = 0;  // emptied slots below the end, taken lowest first
    uint32_t m_maxHandles = 1;
};
