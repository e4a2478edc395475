#pragma once

// A schedule printed through its print overrides into a print job and written as a PDF file,
// read back with the poppler tools. A test holds a CMeasuringSpooler while it prints, so that
// the layout is measured with the fonts the PDF shows.

#include "../../print/PdfTestSupport.h"
#include "../../print/TestFolder.h"

#include "print/PdfExport.h"
#include "print/PrintHandler.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The schedule printed from the page named by the argument (0 and 1: from the first page) as
// the PDF file; its number of pages, 0 when the job or the export failed.
inline int PrintScheduleToPdf(CPrintData& schedule, const std::string& file, int argument = 1)
{
    CPrintHandler job;
    job.AddPrintDataRef(&schedule, argument);
    job.m_bAskPrinter = 0;
    if (!job.PrintWithDialog())
        return 0;
    CString path = file.c_str();
    if (!ExportPagesToPdf(job, false, false, &path, nullptr, true))
        return 0;
    return std::atoi(PdfInfoValue(file, "Pages").c_str());
}

// The text of one page of the PDF (every page for 0), laid out as on paper (UTF-8).
inline std::string PdfPageText(const std::string& file, int page = 0)
{
    if (page == 0)
        return RunTool("pdftotext", {"-layout", file, "-"});
    return RunTool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), file, "-"});
}

// A picture of one page beside the test program (<name>-print<page>.png), to look at.
inline void SavePdfPagePicture(const std::string& file, const std::string& name, int page)
{
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    RunTool("pdftoppm", {"-png", "-r", "90", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                         file, (here / (name + "-print" + std::to_string(page))).string()});
}

// Pictures of the first pages.
inline void SavePdfPictures(const std::string& file, const std::string& name, int pages)
{
    for (int page = 1; page <= pages; ++page)
        SavePdfPagePicture(file, name, page);
}
