// Fuzz entry point: translation files ("ardoctexts.mal") read and applied to the shipped report
// template. Applying the same file twice gives the same English texts, and the Swedish texts
// stay as they were. Seeds: fuzz/corpus/report_translation/.

#include "ShippedReportTemplate.h"

#include "report/RepTranslate.h"
#include "system/MessageBox.h"

#include <cstdint>
#include <string>

namespace {
class CQuietBoxes : public CMessageBoxDisplay
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
};

// The shipped template, read once: before the fuzzer's fork server forks (LLVMFuzzerInitialize),
// so that no input pays for reading it.
CReportDoc& ShippedTemplate()
{
    static std::unique_ptr<CReportDoc> templ = fuzz::ReadShippedReportTemplate();
    return *templ;
}

// Every text of the tree, each side of it, one after another.
void Texts(CReportRub& heading, std::string& out)
{
    out += heading.GetSwedishText().str() + "\x01" + heading.GetEnglishText().str() + "\x02";
    for (int i = 0; i < heading.GetAlternativeCount(); ++i) {
        CReportAlt& alternative = *heading.GetAlternative(i);
        for (int j = 0; j < alternative.GetItemCount(); ++j) {
            if (alternative.IsTextAt(j)) {
                const CRepText& text = *static_cast<CRepText*>(alternative.GetItem(j));
                out += text.m_swedishText.str() + "\x01" + text.m_englishText.str() + "\x02";
            } else if (alternative.IsTableAt(j)) {
                const CRepTabell& table = *static_cast<CRepTabell*>(alternative.GetItem(j));
                for (int c = 0; c < table.GetColumnCount(); ++c)
                    out += table.GetColumn(c)->m_englishHeading.str() + "\x02";
                for (int r = 0; r < table.GetRowCount(); ++r)
                    for (int c = 0; c < table.GetColumnCount(); ++c)
                        out += table.GetCellEnglishText(c, r).str() + "\x02";
            }
        }
    }
    for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
        Texts(*heading.GetSubHeading(i), out);
}

std::string Texts(CReportDoc& doc)
{
    std::string out;
    for (int i = 0; i < doc.GetHeadingCount(); ++i)
        Texts(*doc.GetHeading(i), out);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static CQuietBoxes boxes;
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(&boxes);
    ShippedTemplate();
    SetMessageBoxDisplay(previous);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CQuietBoxes boxes;
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(&boxes);
    fuzz::ResetK3Closing();
    CReportDoc& templ = ShippedTemplate();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ApplyTranslationBytes(templ, true, bytes);
    const std::string first = Texts(templ);
    ApplyTranslationBytes(templ, true, bytes);
    FUZZ_REQUIRE(Texts(templ) == first, "a second translation changed the texts");
    SetMessageBoxDisplay(previous);
    return 0;
}
