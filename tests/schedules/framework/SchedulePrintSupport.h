#pragma once

// A schedule printed as the program prints it: through its print overrides into a print job of
// src/print, written as a PDF file and read back with the poppler tools.

#include "../../print/PdfTestSupport.h"
#include "../../print/TestFolder.h"

#include "print/PdfExport.h"
#include "print/PrintHandler.h"

#include <cstdlib>
#include <string>

// The schedule from its first page on into the file; the number of pages, 0 when it failed.
inline int PrintScheduleToPdf(CPrintData& schedule, const std::string& file)
{
    CMeasuringSpooler printer;
    CPrintHandler job;
    job.AddPrintDataRef(&schedule, 1);
    job.m_bAskPrinter = 0;
    if (!job.PrintWithDialog())
        return 0;
    CString path = file.c_str();
    if (!ExportPagesToPdf(job, false, false, &path, nullptr, true))
        return 0;
    return static_cast<int>(job.Storage().m_pages.size());
}

// The text of one page (all pages for 0) as pdftotext lays it out.
inline std::string PdfPageText(const std::string& file, int page = 0)
{
    if (page == 0)
        return RunTool("pdftotext", {"-layout", file, "-"});
    return RunTool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), file, "-"});
}
