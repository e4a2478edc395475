#pragma once

// CEmfPlayer: replays an enhanced metafile onto a device context, so that a recorded page can
// be shown, printed or written to PDF on any cairo surface. The picture's frame is mapped onto
// the destination rectangle. The bytes may come from a file: every count, offset and size is
// checked against the bytes given, and records that are damaged or unknown are skipped. Every
// coordinate handed on stays within 27 bits; a shape that misses what the device shows is not
// handed on, and one reaching far beyond it is cut first, so that no device strokes or dashes
// outlines millions of pixels long.

#include "platform/gdi/DC.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CEmfHeaderInfo
{
    CRect bounds;        // device units of the reference device, inclusive
    CRect frame;         // 0.01 mm, inclusive
    uint32_t bytes = 0;
    uint32_t records = 0;
    uint16_t handles = 0;
    CSize device;        // reference device in pixels
    CSize millimeters;   // and in millimetres
    CString description;
};

// Reads and checks the header; false when the bytes do not start a metafile.
bool ReadEmfHeader(const uint8_t* data, size_t size, CEmfHeaderInfo& header);

// What the stock objects a metafile selects stand for: the device's own, as the screen and the
// printer show them, or the PDF export's (GetPdfStockObject).
enum class EmfStockObjects
{
    Device,
    Pdf,
};

class CEmfPlayer
{
public:
    // Plays onto the output handle of dc, the frame filling rect (in dc's logical units). The
    // context's state is the same afterwards. False when the bytes are not a metafile.
    static bool Play(CDC* dc, const uint8_t* data, size_t size, const RECT& rect,
                     EmfStockObjects stock = EmfStockObjects::Device);
    static bool Play(CDC* dc, const std::vector<uint8_t>& emf, const RECT& rect,
                     EmfStockObjects stock = EmfStockObjects::Device)
    {
        return Play(dc, emf.data(), emf.size(), rect, stock);
    }
    // Walks the records only; false at the first damaged one. Counts what it saw.
    static bool Check(const uint8_t* data, size_t size, uint32_t* records = nullptr);
};
