#pragma once

// CPdfMetaDocument writes recorded pages (enhanced metafiles) as the pages of one PDF file. A
// cairo PDF surface is opened on the file, and every page is replayed onto it by the metafile
// player through a cairo device context, so that a PDF page shows exactly what the preview and
// the printer show. Text goes through Pango with the fontconfig faces (Arial, Times New Roman
// and Courier New as their metric-compatible families) and is written as glyphs together with
// the text they stand for, so that the PDF's text can be searched and copied.
//
// The operations answer 0 on success or an error code; the caller tells only success from
// failure.

#include "platform/text/String.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum : int {
    PDFERR_NONE = 0,
    PDFERR_NO_MEMORY = 1,
    PDFERR_WRITE = 2,
    PDFERR_RECORDS = 3,     // the page's records could not be replayed
    PDFERR_STATE = 9,       // wrong state (not open, already open) or an invalid page
    PDFERR_OTHER = 12,
};

// A4 in points, the size of a page whose metafile does not give its own.
constexpr double kPdfA4Width = 595.2756;
constexpr double kPdfA4Height = 841.8898;

// The page size of a metafile in points from its frame (0.01 mm), computed in single precision
// as the PDF export always did; A4 when the header cannot be read or gives no size. False for
// the A4 answer.
bool GetPdfPageSize(const uint8_t* data, size_t size, double& width, double& height);

class CPdfMetaDocument
{
public:
    // The size of pages that do not bring their own; a negative value means that every page
    // brings it (A4 for a page that cannot).
    explicit CPdfMetaDocument(double defaultWidth = -1, double defaultHeight = -1);
    CPdfMetaDocument(const CPdfMetaDocument&) = delete;
    CPdfMetaDocument& operator=(const CPdfMetaDocument&) = delete;
    // Closes the document when it is still open.
    ~CPdfMetaDocument();

    // The document is written to a temporary file beside the path; Close puts it in place only
    // when every page was written, so a failed export never leaves a broken file or destroys
    // an older PDF of the same name.
    int Open(const CString& path);
    // Adds one page of width x height points (a negative size: the default size). No data does
    // nothing and succeeds; bytes that are no metafile give an empty page.
    int RenderPage(const uint8_t* data, size_t size, double width, double height);
    int RenderPage(const std::vector<uint8_t>& emf, double width, double height)
    {
        return RenderPage(emf.data(), emf.size(), width, height);
    }
    // Completes and closes the file; the result of the writing. On success the finished file
    // replaces the path by an atomic rename; otherwise the temporary file is removed.
    int Close();

    bool IsOpen() const { return m_cr != nullptr; }
    int PageCount() const { return m_pages; }

    // The resolution of the context the pages are drawn through: a reference pixel (the
    // width of the thinnest line) is 72 / kReferenceDpi points.
    static constexpr int kReferenceDpi = 96;

private:
    static int ErrorFromStatus(cairo_status_t status);

    double m_defaultWidth;
    double m_defaultHeight;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_pages = 0;
    bool m_failed = false;    // a page failed: the file must not take the path's place
    std::string m_target;     // the path, as a native name
    std::string m_temp;       // the file being written
};
