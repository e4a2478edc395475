#include "print/PdfMetaDocument.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"

#include <cairo-pdf.h>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

bool GetPdfPageSize(const uint8_t* data, size_t size, double& width, double& height)
{
    CEmfHeaderInfo header;
    if (data && ReadEmfHeader(data, size, header) && header.frame.right > 0 && header.frame.bottom > 0)
    {
        // Single precision, as the size was always computed: the same frame gives the same size.
        width = static_cast<float>(header.frame.right) * 72.0f / 2540.0f;
        height = static_cast<float>(header.frame.bottom) * 72.0f / 2540.0f;
        return true;
    }
    width = kPdfA4Width;
    height = kPdfA4Height;
    return false;
}

CPdfMetaDocument::CPdfMetaDocument(double defaultWidth, double defaultHeight)
    : m_defaultWidth(defaultWidth), m_defaultHeight(defaultHeight)
{
}

CPdfMetaDocument::~CPdfMetaDocument()
{
    if (IsOpen())
        Close();
}

int CPdfMetaDocument::ErrorFromStatus(cairo_status_t status)
{
    switch (status)
    {
    case CAIRO_STATUS_SUCCESS: return PDFERR_NONE;
    case CAIRO_STATUS_NO_MEMORY: return PDFERR_NO_MEMORY;
    case CAIRO_STATUS_WRITE_ERROR: return PDFERR_WRITE;
    default: return PDFERR_OTHER;
    }
}

int CPdfMetaDocument::Open(const CString& path)
{
    if (m_surface || m_cr)
        return PDFERR_STATE;
    // The first page's size is set when it is rendered; the surface needs one to start with.
    double w = m_defaultWidth > 0 ? m_defaultWidth : kPdfA4Width;
    double h = m_defaultHeight > 0 ? m_defaultHeight : kPdfA4Height;
    // Folders on the way are found without regard to case, as every path of the program.
    std::string native;
    if (!ToNativePath(path, native))
        native = AnsiToUtf8(path.view());
    std::string temp = native + ".~tmp~XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return PDFERR_WRITE;
    // The temporary file becomes the PDF: it gets the mode of every other file the user makes,
    // not the owner-only one of a fresh temporary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    cairo_surface_t* surface = cairo_pdf_surface_create(temp.c_str(), w, h);
    int error = surface ? ErrorFromStatus(cairo_surface_status(surface)) : PDFERR_OTHER;
    cairo_t* cr = nullptr;
    if (!error)
    {
        cr = cairo_create(surface);
        error = cr ? ErrorFromStatus(cairo_status(cr)) : PDFERR_OTHER;
    }
    if (error)
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
        unlink(temp.c_str());
        return error;
    }
    m_surface = surface;
    m_cr = cr;
    m_pages = 0;
    m_failed = false;
    m_target = native;
    m_temp = temp;
    return PDFERR_NONE;
}

int CPdfMetaDocument::RenderPage(const uint8_t* data, size_t size, double width, double height)
{
    if (!data)
        return PDFERR_NONE;
    if (!m_surface || !m_cr)
        return PDFERR_STATE;
    double w = width >= 0 ? width : m_defaultWidth;
    double h = height >= 0 ? height : m_defaultHeight;
    if (w <= 0 || h <= 0)
        GetPdfPageSize(data, size, w, h);
    cairo_pdf_surface_set_size(m_surface, w, h);

    // Every page starts from a clean context.
    cairo_identity_matrix(m_cr);
    cairo_set_line_width(m_cr, 1);
    cairo_reset_clip(m_cr);
    cairo_new_path(m_cr);
    if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
    {
        m_failed = true;
        return PDFERR_OTHER;
    }

    CEmfHeaderInfo header;
    if (ReadEmfHeader(data, size, header))
    {
        constexpr int dpi = kReferenceDpi;
        CDeviceGeometry geometry;
        geometry.widthPx = static_cast<int>(w * dpi / 72.0 + 0.5);
        geometry.heightPx = static_cast<int>(h * dpi / 72.0 + 0.5);
        geometry.dpiX = geometry.dpiY = dpi;
        geometry.technology = DT_RASPRINTER;
        CDC dc(std::make_unique<CCairoDeviceContext>(m_cr, geometry, 72.0 / dpi));
        // Logical units of 0.01 mm, the unit of the frame, so that the frame lands on the page
        // at its own place and size without rounding.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(2540, 2540);
        dc.SetViewportExt(dpi, dpi);
        CRect frame = header.frame;
        if (frame.right <= frame.left || frame.bottom <= frame.top)
            frame = CRect(0, 0, static_cast<int>(w * 2540 / 72 + 0.5), static_cast<int>(h * 2540 / 72 + 0.5));
        CEmfPlayer::Play(&dc, data, size, frame, EmfStockObjects::Pdf);
        if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
        {
            m_failed = true;
            return PDFERR_RECORDS;
        }
    }
    cairo_show_page(m_cr);
    int error = ErrorFromStatus(cairo_status(m_cr));
    if (!error)
        error = ErrorFromStatus(cairo_surface_status(m_surface));
    if (error)
    {
        m_failed = true;
        return error;
    }
    ++m_pages;
    return PDFERR_NONE;
}

int CPdfMetaDocument::Close()
{
    if (!m_surface && !m_cr)
        return PDFERR_STATE;
    int error = PDFERR_NONE;
    if (m_cr)
    {
        error = ErrorFromStatus(cairo_status(m_cr));
        cairo_destroy(m_cr);
        m_cr = nullptr;
    }
    if (m_surface)
    {
        cairo_surface_finish(m_surface);
        if (!error)
            error = ErrorFromStatus(cairo_surface_status(m_surface));
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
    if (!error && !m_failed && rename(m_temp.c_str(), m_target.c_str()) != 0)
        error = PDFERR_WRITE;
    if (error || m_failed)
        unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    return error;
}
