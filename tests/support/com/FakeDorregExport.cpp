/*
 * Answers COM calls made through kDorregExportProgId with replies that a test sets up. The factory
 * makes a new object for each creation; these objects hold no script of their own but reach the
 * living fake through g_fake, log the command there and take the reply from it. One fake can serve
 * at a time, since constructing another redirects g_fake and destroying either clears it.
 */
#include "FakeDorregExport.h"

#include "FakeComObject.h"
#include "platform/com/DorregExportDispatch.h"

namespace {

const CLSID kFakeClsid = {0x7C0FFEE1, 0x3A2B, 0x4C5D, {0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}};
const DispatchParam kParams[] = {{"Xml", VT_BSTR, PARAMFLAG_FIN}};
const DispatchMethod kMethods[] = {{"RunCommand", kDorregRunCommandId, 1, kParams}};
const DispatchTable kTable = {"IDorregExport", {0x7C0FFEE2, 0x3A2B, 0x4C5D, {0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}},
                              1, kMethods};

CFakeDorregExport* g_fake = nullptr;

std::string CommandWord(const std::string& xml)
{
    const size_t start = xml.find("<KOMMANDO>");
    const size_t end = xml.find("</KOMMANDO>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return std::string();
    // 10 is the length of "<KOMMANDO>": with the tags at 0 and 13, the word is the 3 characters
    // from 10.
    return xml.substr(start + 10, end - start - 10);
}

class CExportObject final : public CFakeDispatchObject
{
public:
    CExportObject() : CFakeDispatchObject(kTable) {}

protected:
    HRESULT CallMethod(const DispatchMethod&, const CDispatchArgs& args, VARIANT* result) override
    {
        // An object that outlives the fake fails here, as g_fake is null by then.
        if (!g_fake || !result)
            return E_FAIL;
        const std::string xml(BstrToAnsi(args.InBstr(0)));
        g_fake->commands.push_back(xml);
        std::string reply = g_fake->unknownReply;
        if (g_fake->answer)
            reply = g_fake->answer(xml);
        else if (auto it = g_fake->script.find(CommandWord(xml)); it != g_fake->script.end())
            reply = it->second;
        result->vt = VT_BSTR;
        result->bstrVal = AnsiToBstr(CString(reply.c_str()));
        return S_OK;
    }
};

CFakeClassFactory<CExportObject> g_factory;

} // namespace

CFakeDorregExport::CFakeDorregExport()
{
    g_fake = this;
    CoRegisterClassObject(kFakeClsid, kDorregExportProgId, &g_factory);
}

CFakeDorregExport::~CFakeDorregExport()
{
    ReplaceComRegistrationForTesting(kFakeClsid, nullptr);
    g_fake = nullptr;
}
