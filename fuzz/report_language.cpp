// Fuzz entry point: annual-report files (templates, "ArDok.bin", imported own documents)
// through the lexer, the parser and the tree builder under a K3 and a K2 closing. A data
// file that reads is saved, read again and saved again: both saves must be the same bytes.
// Seeds: fuzz/corpus/report_language/.

#include "data/BokfData.h"
#include "report/RepVisitorData.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "system/MessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// The reader's boxes are answered at once and not kept.
class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CQuietBoxes boxes;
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
    return 0;
}
