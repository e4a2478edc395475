#include "FakeBureau.h"

#include "FakeComObject.h"
#include "platform/com/Dispatch.h"

namespace {

const DispatchParam kFour[] = {{"Database", VT_BSTR, PARAMFLAG_FIN}, {"Customer", VT_BSTR, PARAMFLAG_FIN},
                               {"Period", VT_BSTR, PARAMFLAG_FIN}, {"Code", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kStore[] = {{"Database", VT_BSTR, PARAMFLAG_FIN}, {"Customer", VT_BSTR, PARAMFLAG_FIN},
                                {"Period", VT_BSTR, PARAMFLAG_FIN},   {"Code", VT_BSTR, PARAMFLAG_FIN},
                                {"Flags", VT_I4, PARAMFLAG_FIN},      {"Signature", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kFive[] = {{"Database", VT_BSTR, PARAMFLAG_FIN}, {"Customer", VT_BSTR, PARAMFLAG_FIN},
                               {"Period", VT_BSTR, PARAMFLAG_FIN},   {"Code", VT_BSTR, PARAMFLAG_FIN},
                               {"Signature", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kAccess[] = {{"Database", VT_BSTR, PARAMFLAG_FIN},       {"Customer", VT_BSTR, PARAMFLAG_FIN},
                                 {"Code", VT_BSTR, PARAMFLAG_FIN},           {"Key", VT_BSTR, PARAMFLAG_FIN},
                                 {"Signature", VT_BSTR, PARAMFLAG_FIN},      {"Granted", VT_I4 | VT_BYREF, PARAMFLAG_FOUT},
                                 {"Second", VT_I4 | VT_BYREF, PARAMFLAG_FOUT}};
const DispatchMethod kMethods[] = {{"Flags", 2, 4, kFour},  {"Store", 3, 6, kStore},  {"Monitor", 4, 5, kFive},
                                   {"Status", 8, 4, kFour}, {"Param", 9, 5, kFive},   {"Access", 10, 7, kAccess}};
const DispatchTable kTable = {"IBureauTest",
                              {0x6B1C2D3E, 0x3333, 0x4444, {0x85, 0x55, 0x66, 0x66, 0x77, 0x77, 0x88, 0x01}},
                              6,
                              kMethods};
// The bureau product's own ProgID.
constexpr const char* kProgId = "QELMKlienthanterare.Application";
const CLSID kClsid = {0x6B1C2D3F, 0x3333, 0x4444, {0x85, 0x55, 0x66, 0x66, 0x77, 0x77, 0x88, 0x02}};

CFakeBureauProduct* g_bureau = nullptr;

class CFakeBureau final : public CFakeDispatchObject
{
public:
    CFakeBureau() : CFakeDispatchObject(kTable) {}

protected:
    HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT* result) override
    {
        if (!g_bureau)
            return E_FAIL;
        std::string call = std::to_string(method.id) + ":";
        for (unsigned i = 0; i < method.paramCount; ++i) {
            if (method.params[i].type == VT_BSTR)
                call += std::string(BstrToAnsi(args.InBstr(i)));
            else if (method.params[i].type == VT_I4)
                call += std::to_string(args.InLong(i));
            call += i + 1 < method.paramCount ? "|" : "";
        }
        g_bureau->calls.push_back(call);
        switch (method.id) {
        case 2:
        case 9:
            if (result) {
                result->vt = VT_I4;
                result->lVal = g_bureau->flags;
            }
            return S_OK;
        case 3:
            if (SUCCEEDED(g_bureau->storeResult))
                g_bureau->flags = args.InLong(4);
            return g_bureau->storeResult;
        case 8:
            if (result) {
                result->vt = VT_BSTR;
                result->bstrVal = AnsiToBstr(CString((std::to_string(g_bureau->flags) + "\tKlar").c_str()));
            }
            return S_OK;
        case 10:
            *args.At(5).plVal = g_bureau->granted;
            *args.At(6).plVal = g_bureau->second;
            return S_OK;
        default: return S_OK;
        }
    }
};

CFakeClassFactory<CFakeBureau> g_factory;

} // namespace

CFakeBureauProduct::CFakeBureauProduct()
{
    g_bureau = this;
    CoRegisterClassObject(kClsid, kProgId, &g_factory);
}

CFakeBureauProduct::~CFakeBureauProduct()
{
    ReplaceComRegistrationForTesting(kClsid, nullptr);
    g_bureau = nullptr;
}
