#pragma once

// Shared by the PDF tests: a temporary folder, the poppler tools that read the written files back,
// and a printer whose context measures text with the real fonts, so that what is laid out for it
// lines up on the PDF page.

#include "TestFolder.h"

#include "platform/gdi/CairoDC.h"
#include "platform/text/CodePage.h"
#include "print/PrinterSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

// The standard output of a command whose arguments are quoted here; "" when it could not run.
inline std::string RunTool(const std::string& program, const std::vector<std::string>& args)
{
    std::string command = program;
    for (const std::string& a : args)
    {
        command += " '";
        for (char c : a)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    command += " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        std::array<char, 4096> buffer;
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

// One value of pdfinfo's report ("Pages", "Page size"); with a page, that page's size.
inline std::string PdfInfoValue(const std::string& file, const std::string& key, int page = 0)
{
    std::vector<std::string> args;
    if (page > 0)
        args = {"-f", std::to_string(page), "-l", std::to_string(page)};
    args.push_back(file);
    std::string info = RunTool("pdfinfo", args);
    std::string wanted = page > 0 && key == "Page size" ? "Page" + std::string(page < 10 ? "    " : "   ") +
                                                              std::to_string(page) + " size"
                                                        : key;
    size_t at = info.find(wanted + ":");
    if (at == std::string::npos)
        return std::string();
    size_t start = info.find_first_not_of(' ', at + wanted.size() + 1);
    size_t end = info.find('\n', start);
    return info.substr(start, end - start);
}

struct CPdfWord
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;  // UTF-8
};

// The words of a PDF with their boxes in points, as pdftotext -bbox finds them.
inline std::vector<CPdfWord> PdfWords(const std::string& file)
{
    std::string html = RunTool("pdftotext", {"-bbox", file, "-"});
    std::vector<CPdfWord> words;
    int page = 0;
    std::regex item("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it)
    {
        const std::smatch& m = *it;
        if (m.str(0) == "<page ")
        {
            ++page;
            continue;
        }
        CPdfWord w;
        w.page = page;
        w.xMin = std::stod(m.str(1));
        w.yMin = std::stod(m.str(2));
        w.xMax = std::stod(m.str(3));
        w.yMax = std::stod(m.str(4));
        w.text = m.str(5);
        words.push_back(w);
    }
    return words;
}

// The first word with this text (cp1252 in the test source, compared in UTF-8); null when none.
inline const CPdfWord* FindPdfWord(const std::vector<CPdfWord>& words, const char* cp1252, int page = 0)
{
    std::string utf8 = AnsiToUtf8(cp1252);
    for (const CPdfWord& w : words)
        if (w.text == utf8 && (page == 0 || w.page == page))
            return &w;
    return nullptr;
}

// The fake printer with a context that measures like a real 600 dpi printer (Pango and the
// machine's fonts) instead of the fixed test metrics.
class CMeasuringSpooler : public CFakeSpooler
{
public:
    std::unique_ptr<CDC> CreatePrinterDC(HGLOBAL devMode, HGLOBAL devNames) override
    {
        if (!CFakeSpooler::CreatePrinterDC(devMode, devNames))
            return nullptr;
        const DEVMODE* dm = LockDevMode(devMode);
        return std::make_unique<CDC>(Device(dm && dm->dmOrientation == DMORIENT_LANDSCAPE));
    }
    bool ResetDC(CDC* dc, const DEVMODE* mode) override
    {
        if (!CFakeSpooler::ResetDC(dc, mode))
            return false;
        dc->DeleteDC();
        dc->AttachOwned(Device(mode->dmOrientation == DMORIENT_LANDSCAPE));
        return true;
    }

private:
    static std::unique_ptr<CDeviceContext> Device(bool landscape)
    {
        CDeviceGeometry g;
        g.widthPx = MulDiv(2100, 600, 254);
        g.heightPx = MulDiv(2970, 600, 254);
        if (landscape)
            std::swap(g.widthPx, g.heightPx);
        g.dpiX = g.dpiY = 600;
        g.technology = DT_RASPRINTER;
        return std::make_unique<CCairoDeviceContext>(nullptr, g, 1.0);
    }
};
