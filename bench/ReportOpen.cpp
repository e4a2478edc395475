// The opening of a closing's annual report: LoadDocuments with the shipped template and a
// report of about 5 MB (reading both, translating the template, comparing, refreshing and
// renumbering), against reading the same two files alone with the parser and tree builder.

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/ReportBuilder.h"
#include "report/ReportClosing.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CBenchApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base; }
    CString base;
};

class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
};

std::string ShippedFile(const char* name)
{
    std::string source = __FILE__;
    source = source.substr(0, source.find_last_of('/')) + "/../resources/mall/" + name;
    std::string utf8;
    ReadWholeFile(source.c_str(), utf8, 1 << 24);
    std::string crlf;
    for (char c : utf8) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return Utf8ToAnsi(crlf).str();
}

// A closing folder with the shipped template files and a report of about 5 MB: the standard
// documents and as many own documents, copies of them under names of their own.
class CReportFolder
{
public:
    CReportFolder()
    {
        SetMessageBoxDisplay(&boxes);
        root = fs::temp_directory_path() / ("bench-reportopen-" + std::to_string(getpid()));
        fs::create_directories(root / "mall");
        fs::create_directories(root / "closing" / "bin");
        app.base = root.string().c_str();
        WriteFileAtomically((root / "mall" / "ardok.mal").string().c_str(), ShippedFile("ardok.mal"));
        WriteFileAtomically((root / "mall" / "ardoctexts.mal").string().c_str(), ShippedFile("ardoctexts.mal"));
        GetBokfData().Reset();
        GetBokfData().SetClosingFolder((root / "closing").string().c_str());
        GetBokfData().m_Framework = FRAMEWORK_K3;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        const CString dataPath = GetReportDataPath();
        CreateReportWithStandardDocuments(dataPath);
        std::string data;
        ReadWholeFile(dataPath, data, 1 << 26);
        const size_t first = data.find("\\RUB1");
        const size_t fields = data.find("\\FÄLTDEF");
        const std::string body = data.substr(first, (fields == std::string::npos ? data.size() : fields) - first);
        std::string grown = data.substr(0, fields == std::string::npos ? data.size() : fields);
        for (int copy = 1; grown.size() < 5u * 1024 * 1024; ++copy) {
            std::string block = body;
            const std::string mark = "\\RUB1 \"";
            for (size_t at = block.find(mark); at != std::string::npos; at = block.find(mark, at + 1))
                block.insert(at + mark.size(), "Egen " + std::to_string(copy) + " ");
            grown += block;
        }
        if (fields != std::string::npos)
            grown += data.substr(fields);
        WriteFileAtomically(dataPath, grown);
        dataBytes = grown.size();
    }
    ~CReportFolder()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    CBenchApp app;
    CQuietBoxes boxes;
    size_t dataBytes = 0;
};

CReportFolder& Folder()
{
    static CReportFolder folder;
    return folder;
}

void BM_LoadDocuments(benchmark::State& state)
{
    CReportFolder& folder = Folder();
    for (auto _ : state) {
        CReportCtrl ctrl;
        benchmark::DoNotOptimize(ctrl.LoadDocuments());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.dataBytes));
}
BENCHMARK(BM_LoadDocuments)->Unit(benchmark::kMillisecond);

void BM_ParseTemplateAndData(benchmark::State& state)
{
    CReportFolder& folder = Folder();
    for (auto _ : state) {
        for (const CString& path : {GetReportTemplatePath(), GetReportDataPath()}) {
            CReportBuilder builder;
            benchmark::DoNotOptimize(ParseReportFile(path, builder));
            benchmark::DoNotOptimize(builder.TakeDocument());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.dataBytes));
}
BENCHMARK(BM_ParseTemplateAndData)->Unit(benchmark::kMillisecond);

} // namespace
