// Fuzz entry point: annual-report files (templates, "ArDok.bin", imported own documents)
// through the lexer, the parser and the tree builder under a K3 and a K2 closing. A data
// file that reads is saved, read again and saved again: both saves must be the same bytes.
// Then the bytes are a closing's "ArDok.bin", opened by the report controller: the open goes on
// whatever the bytes are, at most one box tells of the report, and a report that is not read is
// set aside with its bytes and never written over; one that is read was read whole (its last
// line ends, no text of it swallowed the next text's keyword).
// Seeds: fuzz/corpus/report_language/.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "report/RepVisitorData.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// The reader's boxes are answered at once (a question with its last button, "Nej") and counted.
class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text.GetString());
        return request.labels.size() == 2 ? 2 : request.defaultButton;
    }
    std::vector<std::string> texts;
};

class CFolderApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base; }
    CString base;
};

const char kTemplate[] = "\\FORMATVERSION \"133\" \\MALLFIL\r\n"
                         "\\RUB1 \"A\" \"Rubrik A\" \\DOCID \"S0001\"\r\n"
                         "\\ALT \"Standard\"\r\n\\BRÖDTEXT\r\nText A\r\n\\TEXTSLUT\r\n";

int LineCount(const std::string& bytes)
{
    int lines = 0;
    for (char c : bytes)
        lines += c == '\n';
    return lines + (!bytes.empty() && bytes.back() != '\n');
}

// Whether a text block of the writer's output holds the keyword line of a text block: the
// writer ends every block with its terminator before the next keyword, so such a line inside
// one is a terminator that was missing in the file read.
bool TextHoldsTextKeywordLine(const std::string& written)
{
    static const char* const kOpeners[] = {"\\BRÖDTEXT", "\\HJÄLPTEXT", "\\SIDFOT", "\\SIDRUBRIK"};
    bool inside = false;
    size_t at = 0;
    while (at < written.size()) {
        size_t end = written.find('\n', at);
        if (end == std::string::npos)
            end = written.size();
        std::string line = written.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool opener = false;
        for (const char* o : kOpeners)
            opener = opener || line == o;
        if (opener) {
            if (inside)
                return true;
            inside = true;
        } else if (inside) {
            for (size_t t = line.find("\\TEXTSLUT"); t != std::string::npos; t = line.find("\\TEXTSLUT", t + 1))
                if (t == 0 || line[t - 1] != '\\') {
                    inside = false;
                    break;
                }
        }
        at = end + 1;
    }
    return false;
}

// The bytes as a closing's report, opened as a closing opens it, and saved after.
void OpenAsClosingReport(const std::string& bytes)
{
    fuzz::CSandbox box;
    CFolderApp app;
    app.base = box.Work().c_str();
    fuzz::WriteFile(box.Work("mall/ardok.mal"), kTemplate);
    fuzz::WriteFile(box.Work("mall/ardoctexts.mal"), "Rubrik A\tHeading A\r\n");
    std::filesystem::create_directories(box.Work("closing/bin"));
    const std::string report = box.Work("closing/bin/ArDok.bin");
    const std::string kept = box.Work("closing/bin/ArDok-skadad.bin");
    fuzz::WriteFile(report, bytes);
    GetBokfData().Reset();
    ResetReportContext();
    GetBokfData().m_Framework = FRAMEWORK_K3;
    GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
    GetBokfData().SetClosingFolder(box.Work("closing").c_str());
    CQuietBoxes boxes;
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(&boxes);
    {
        CReportCtrl ctrl;
        FUZZ_REQUIRE(ctrl.LoadDocuments() == 1, "a report that cannot be read kept the closing from opening");
        FUZZ_REQUIRE(boxes.texts.size() <= 1, "more than one box about the report");
        if (CReportDoc* doc = ctrl.GetDataDocument()) {
            FUZZ_REQUIRE(boxes.texts.empty(), "a report that was read was told of");
            FUZZ_REQUIRE(!bytes.empty() && bytes.back() == '\n', "a report whose last line is cut was read");
            FUZZ_REQUIRE(!TextHoldsTextKeywordLine(WriteReportData(*doc)),
                         "a text that swallowed the next text's keyword was read");
            FUZZ_REQUIRE(fuzz::ReadFile(report) == bytes, "the report read changed on disk");
        } else {
            FUZZ_REQUIRE(boxes.texts.size() == 1, "a report set aside without a word");
            FUZZ_REQUIRE(!std::filesystem::exists(report), "the report that was not read is still in its place");
            FUZZ_REQUIRE(fuzz::ReadFile(kept) == bytes, "the report set aside is not the file's bytes");
            const std::string& text = boxes.texts.front();
            const size_t at = text.find("på rad ");
            if (at != std::string::npos) {
                const int line = std::atoi(text.c_str() + at + std::strlen("på rad "));
                FUZZ_REQUIRE(line >= 1 && line <= std::max(1, LineCount(bytes)), "the box names no line of the file");
            } else {
                FUZZ_REQUIRE(text.find("är tom") != std::string::npos || text.find("mall") != std::string::npos,
                             "the box names no line");
            }
            ctrl.CreateDataFromTemplate();
            FUZZ_REQUIRE(ctrl.SaveIfModified() == 1, "the new report does not save");
            FUZZ_REQUIRE(fuzz::ReadFile(kept) == bytes, "a save wrote over the report set aside");
        }
    }
    SetMessageBoxDisplay(previous);
    GetBokfData().Reset();
    ResetReportContext();
    box.RequireNothingOutside();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CQuietBoxes boxes;
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(&boxes);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int framework : {FRAMEWORK_K3, FRAMEWORK_K2}) {
        GetBokfData().Reset();
        ResetReportContext();
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        CReportBuilder builder;
        int result = ParseReportBytes(bytes, "ArDok.bin", builder);
        bool data = builder.GetFileType() == REPFILE_DATA;
        std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
        if (result != 1 || !data || !doc)
            continue;
        std::string first = WriteReportData(*doc);
        CReportBuilder again;
        if (ParseReportBytes(first, "ArDok.bin", again) != 1)
            std::abort();
        std::unique_ptr<CReportDoc> second = again.TakeDocument();
        if (!second || WriteReportData(*second) != first)
            std::abort();
    }
    GetBokfData().Reset();
    ResetReportContext();
    SetMessageBoxDisplay(previous);
    OpenAsClosingReport(bytes);
    return 0;
}
