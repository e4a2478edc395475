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

// The schedule printed from the first page named by the argument (0: from the start) as the
// PDF file; its number of pages, 0 when the job or the export failed.
inline int PrintScheduleToPdf(CPrintData& schedule, const std::string& file, int argument = 0)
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

// The text of one page of the PDF, laid out as on paper (UTF-8).
inline std::string PdfPageText(const std::string& file, int page)
{
    return RunTool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), file, "-"});
}

// Pictures of the pages beside the test program (<name>-print<n>.png), to look at.
inline void SavePdfPictures(const std::string& file, const std::string& name, int pages)
{
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (int page = 1; page <= pages; ++page)
        RunTool("pdftoppm", {"-png", "-r", "90", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                             file, (here / (name + "-print" + std::to_string(page))).string()});
}
