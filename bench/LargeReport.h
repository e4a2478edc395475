#pragma once

// What the annual-report benchmarks share: the application support and the quiet message boxes
// they run under, the shipped template files, and a closing folder whose report of about 5 MB
// holds the standard documents and as many own documents, copies of them under names of their
// own. The build names the source tree's template folder (ARDENO_SOURCE_MALL).

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/ReportClosing.h"
#include "report/StandardDocuments.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <filesystem>
#include <string>

namespace bench {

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

// A shipped template file as the program installs it: CR LF lines in the program's code page.
inline std::string ShippedFile(const char* name)
{
    const std::string source = std::string(ARDENO_SOURCE_MALL) + "/" + name;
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

// Under root: "mall" with the shipped templates, "closing" as the open closing (K3, annual
// accounts) whose report is grown to about 5 MB. The application's base folder becomes root.
// Answers the report's size in bytes.
inline size_t WriteLargeReport(const std::filesystem::path& root, CBenchApp& app)
{
    namespace fs = std::filesystem;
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
    CreateReportWithDefaultDocuments(dataPath);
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
    return grown.size();
}

} // namespace bench
