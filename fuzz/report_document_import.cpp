// Fuzz entry point: any bytes as an own annual-report document file (".USD") imported by the
// editor into a fixed report under K3 and under K2, the name question answered "&Nej, skapa
// kopia" and then "&Ja". A refused import leaves the report's bytes as they were; after every
// import the report saves and reads again. Seeds: fuzz/corpus/report_document_import/.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "platform/gui/FileChooser.h"
#include "report/RepVisitorData.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArDocumentTransfer.h"
#include "reporteditor/ArTreeItemList.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

const char* const kTemplate = "\\FORMATVERSION \"133\" \\MALLFIL\r\n"
                              "\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\DOCID \"S0100\"\r\n"
                              "\\ALT \"Standard\"\r\n\\BRÖDTEXT\r\nText.\r\n\\TEXTSLUT\r\n"
                              "\\RUB2 \"Verksamheten\" \"Verksamheten\" \\DOCID \"S0110\"\r\n"
                              "\\RUB1 \"Resultaträkning\" \"Resultaträkning\" \\DOCID \"S0200\"\r\n"
                              "\\RUB1 \"Noter\" \"Noter\" \\DOCID \"S1000\"\r\n"
                              "\\RUB2 \"Redovisningsprinciper\" \"Redovisningsprinciper\" \\DOCID \"S1100\"\r\n"
                              "\\RUB2 \"Skulder\" \"Skulder\" \\NOTDEF \"Skulder\" \\DOCID \"S1300\"\r\n"
                              "\\RUB1 \"Underskrifter\" \"Underskrifter\" \\DOCID \"S4000\"\r\n";

const char* const kReport = "\\FORMATVERSION \"133\"\r\n\\DATAFIL \"1\" \"Testbolaget\"\r\n"
                            "\\RUB1 \"Förvaltningsberättelse\" \"Förvaltningsberättelse\" \\DOCID \"S0100\"\r\n"
                            "\\ALT* \"Standard\"\r\n\\BRÖDTEXT\r\nVår text.\r\n\\TEXTSLUT\r\n"
                            "\\RUB1 \"Noter\" \"Noter\" \\DOCID \"S1000\"\r\n"
                            "\\RUB2 \"Skulder\" \"Skulder\" \\NOTDEF \"Skulder\" \\DOCID \"S1300\"\r\n"
                            "\\RUB1 \"Egen sida\" \"Egen sida\" \\DOCID \"E1\"\r\n";

class CFolderApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base; }
    CString base;
};

// The name question (three buttons) gets the answer of the round; every other box its default.
class CAnsweringBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        return request.labels.size() == 3 ? nameAnswer : request.defaultButton;
    }
    int nameAnswer = 2;
};

// The report the documents are imported into: only read, so written once for the process (in
// its own home) rather than for every input.
const std::string& Fixtures()
{
    static std::string home;
    static std::string folder;
    if (home != fuzz::CProcessHome::Path()) {
        home = fuzz::CProcessHome::Path();
        folder = home + "/report-import-fixtures";
        fuzz::WriteFile(folder + "/report.bin", kReport);
    }
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string reportPath = Fixtures() + "/report.bin";
    fuzz::CSandbox box;
    CFolderApp app;
    app.base = box.Work().c_str();
    // The import reads the template from the template folder of the program's base folder: the
    // report's own template lies there, so that the import reaches the document's reader.
    const std::string templatePath = box.Work("mall/ardok.mal");
    fuzz::WriteFile(templatePath, kTemplate);
    FUZZ_REQUIRE(std::string(GetReportTemplatePath()) == templatePath, "the template folder is the sandbox's");
    std::filesystem::create_directories(box.Work("closing/bin"));
    const std::string input = box.Work("dokument.USD");
    fuzz::WriteFile(input, std::string_view(reinterpret_cast<const char*>(data), size));

    CAnsweringBoxes boxes;
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(&boxes);
    FileChooser previousChooser = SetFileChooser([&input](CFileChooserRequest& request) {
        request.path = input.c_str();
        return true;
    });
    for (int framework : {FRAMEWORK_K3, FRAMEWORK_K2}) {
        for (int answer : {2, 1}) {
            GetBokfData().Reset();
            ResetReportContext();
            GetBokfData().m_Framework = framework;
            GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
            GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
            GetBokfData().SetClosingFolder(box.Work("closing").c_str());
            boxes.nameAnswer = answer;

            CReportCtrl open;
            FUZZ_REQUIRE(open.LoadTemplate(templatePath.c_str()) == 1, "the template does not read");
            FUZZ_REQUIRE(open.LoadDataFile(reportPath.c_str()) == 1, "the report does not read");
            CArTreeItemList list;
            CArCtrl ctrl;
            ctrl.SetDocumentList(&list);
            ctrl.SetReportCtrl(&open);
            ctrl.ReloadDocumentList();

            const std::string before = WriteReportData(*open.GetDataDocument());
            CReportRub* copy = ImportArDocument(ctrl, nullptr);
            const std::string after = WriteReportData(*open.GetDataDocument());
            if (!copy)
                FUZZ_REQUIRE(after == before, "a refused import changed the report");
            else
                FUZZ_REQUIRE(list.FindRow(copy) != nullptr, "the imported document has no row");

            const std::string saved = box.Work("closing/bin/ArDok.bin");
            FUZZ_REQUIRE(open.SaveDataFile(saved.c_str()) == 1, "the report does not save");
            CReportCtrl reread;
            FUZZ_REQUIRE(reread.LoadDataFile(saved.c_str()) == 1, "the saved report does not read");
            FUZZ_REQUIRE(WriteReportData(*reread.GetDataDocument()) == after, "the saved report reads otherwise");
        }
    }
    SetFileChooser(previousChooser);
    SetMessageBoxDisplay(previous);
    GetBokfData().Reset();
    ResetReportContext();
    box.RequireNothingOutside();
    return 0;
}
