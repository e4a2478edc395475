// XML: any bytes load or are refused without fault; a loaded document walks the same twice.
// Every text the reader gives, and the input itself taken as a text, written by the program's
// writer (as element text and as CDATA) loads again, and writing what was read back gives the
// same bytes the second time round.

#include "FuzzSupport.h"

#include "system/XMLReader.h"
#include "system/XMLWriter.h"

namespace {

// Names and texts of the document's nodes, depth first, at most `limit` of them.
void Walk(CPXMLReader& reader, const CPXMLNode& node, int depth, std::vector<CString>& out, size_t limit)
{
    for (CPXMLNode child = node; child && out.size() < limit; child = reader.NextSibling(child))
    {
        out.push_back(GetXmlTextAnsi(child));
        if (depth < 32)
            Walk(reader, FirstNonCommentChild(child), depth + 1, out, limit);
    }
}

std::vector<CString> Texts(const CString& document, bool& loaded)
{
    std::vector<CString> texts;
    CPXMLReader reader;
    loaded = reader.Load(document, nullptr) && reader.SelectNode("/*");
    if (loaded)
    {
        texts.push_back(reader.GetNodeName());
        texts.push_back(reader.GetNodeText());
        Walk(reader, reader.FirstChild(), 0, texts, 200);
        // A query over the text of the whole document, as the program's lookups make.
        texts.push_back(reader.SelectNode("//*[contains(., 'Konto')]") ? reader.GetNodeName() : CString("-"));
    }
    return texts;
}

// The text as the writer writes it and the reader reads it back.
CString WrittenAndRead(const CString& value, bool cdata, CString* written)
{
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl(nullptr);
    if (cdata)
        writer.WriteCDataElement("v", value);
    else
        writer.WriteElement("v", value, false);
    if (written)
        *written = writer.text;
    CPXMLReader reader;
    FUZZ_REQUIRE(reader.Load(writer.text, nullptr), std::string("the writer's document loads: ") + writer.text.GetString());
    FUZZ_REQUIRE(reader.SelectNode("/v"), "the written element is there");
    return reader.GetNodeText();
}

void RoundTrip(const CString& value)
{
    for (bool cdata : {false, true})
    {
        CString first, second;
        const CString read = WrittenAndRead(value, cdata, nullptr);
        const CString readAgain = WrittenAndRead(read, cdata, &first);
        WrittenAndRead(readAgain, cdata, &second);
        FUZZ_REQUIRE(first == second, cdata ? "CDATA written twice" : "element text written twice");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const CString document(reinterpret_cast<const char*>(data), static_cast<int>(size));
    bool loaded = false, again = false;
    const std::vector<CString> texts = Texts(document, loaded);
    FUZZ_REQUIRE(Texts(document, again) == texts && again == loaded, "a document reads the same twice");
    for (size_t i = 0; i < texts.size() && i < 20; ++i)
        RoundTrip(texts[i]);
    // The input as a value of the program: a text up to its first zero.
    RoundTrip(CString(document.GetString()).Left(4096));
    return 0;
}
