// Any bytes as the Export document of the check of note mapping references, through the
// check's body step onto a document that records lines instead of laying them out. Nothing
// crashes, at most one warning is shown, and the printed lines stay bounded by the rows read:
// the unit's line, and per row at most its own line and its note's three.
#include "FuzzSupport.h"

#include "pages/mapping/KopplingRefKontrollDlg.h"
#include "system/MessageBox.h"

namespace {

class CLineCountingCheck : public CKopplingRefKontrollDlg
{
public:
    void NewLine(int /*percent*/) override { ++lines; }
    void PrintTextAt(int /*x*/, const char* /*text*/, int newLine) override { lines += newLine ? 1 : 0; }
    void PrintRight(int /*x*/, const char* /*text*/, int newLine) override { lines += newLine ? 1 : 0; }
    void PrintFittedText(int /*x1*/, int /*x2*/, const char* /*text*/, int newLine) override
    {
        lines += newLine ? 1 : 0;
    }
    int lines = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScriptedMessageBoxes boxes;
    CLineCountingCheck check;
    check.SetDocumentText(CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    check.Print(0);
    FUZZ_REQUIRE(boxes.Shown().size() <= 1, "more than one warning");
    FUZZ_REQUIRE(check.RowsRead() >= 0 && static_cast<size_t>(check.RowsRead()) <= size, "more rows than bytes");
    FUZZ_REQUIRE(check.lines <= 1 + 4 * check.RowsRead(), "more lines than the rows read can give");
    return 0;
}
