#pragma once

// A schedule printed through a print job into a PDF file, and the file read back: the text of
// a page as pdftotext lays it out, and a picture of a page beside the test program.

#include "PdfTestSupport.h"

#include "print/PdfExport.h"
#include "print/PrintHandler.h"

#include <filesystem>
#include <string>

// The number of pages written; 0 when the job or the export failed.
inline int PrintToPdf(CPrintData& s, const std::string& file)
{
    CPrintHandler job;
    job.AddPrintDataRef(&s, 1);
    job.m_bAskPrinter = 0;
    if (!job.PrintWithDialog())
        return 0;
    CString path = file.c_str();
    if (!ExportPagesToPdf(job, false, false, &path, nullptr, true))
        return 0;
    return std::atoi(PdfInfoValue(file, "Pages").c_str());
}

inline std::string PdfPageText(const std::string& file, int page)
{
    return RunTool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), file, "-"});
}

// <name>-print<page>.png in the test program's folder.
inline void SavePdfPagePicture(const std::string& file, const std::string& name, int page)
{
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    RunTool("pdftoppm", {"-png", "-r", "90", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                         file, (here / (name + "-print" + std::to_string(page))).string()});
}
