/*
 * Drives the exchange object through its COM surface: late-bound calls, type information, the
 * class factory, unload counting, registration, and a receive by an object that was given no site.
 * Tests that need an object mostly take it from NewObject() and release that reference themselves.
 * The user is played by m_ui: file and button answers are queued before the call that asks for
 * them, and the boxes and progress captions it recorded are read afterwards. Transfer files,
 * closings and registry files are made below the test's own folder through the fixture's helpers.
 */
#include "support/ExchangeServerTestSupport.h"

#include "platform/os/RegistryStore.h"

using namespace exchangetest;

namespace {

class ObjectTest : public CExchangeServerTest
{
};

TEST_F(ObjectTest, TheDispatchTableIsTheInterfacesOwn)
{
    IVykExchange2* o = NewObject();
    // The spellings "sendardeno" and "SETHEADERTEXT" are found only if the lookup ignores case, as
    // IDispatch callers expect. The ids are written as plain numbers because clients may have
    // bound to them: renumbering a method must fail here.
    struct Name
    {
        const char16_t* name;
        DISPID id;
    };
    const Name names[] = {{u"sendardeno", 1},        {u"ReceiveArdeno", 2},   {u"SETHEADERTEXT", 3},
                          {u"SendKoncern", 4},       {u"ReceiveKoncern", 5},  {u"GetRevisionInfo", 6},
                          {u"ReceiveRevision", 7},   {u"SendRevisionUtanVyk", 8}};
    for (const Name& n : names) {
        BSTR b = SysAllocString(n.name);
        // GetIDsOfNames takes an array whose first entry is the method and whose later entries are
        // argument names. A count of 1 therefore asks for the method's id alone.
        OLECHAR* list[1] = {b};
        DISPID id = 0;
        EXPECT_EQ(o->GetIDsOfNames(IID_NULL, list, 1, 0, &id), S_OK);
        EXPECT_EQ(id, n.id);
        SysFreeString(b);
    }
    unsigned count = 0;
    EXPECT_EQ(o->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    // With a type info count of 1 the sole valid index is 0, so index 1 must give DISP_E_BADINDEX
    // and leave info for the later call to fill.
    ITypeInfo* info = nullptr;
    EXPECT_EQ(o->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(o->GetTypeInfo(0, 0, nullptr), E_POINTER);
    ASSERT_EQ(o->GetTypeInfo(0, 0, &info), S_OK);
    IID iid;
    info->GetTypeGuid(&iid);
    EXPECT_EQ(iid, IID_IVykExchange2);
    // The description is borrowed: the test releases info but not m, so m must not be read after
    // that Release. Function indexes start at 0 while the ids start at 1, which is why index 1
    // yields the method with id 2.
    const DispatchMethod* m = nullptr;
    ASSERT_EQ(info->GetFuncDesc(1, &m), S_OK);
    EXPECT_STREQ(m->name, "ReceiveArdeno");
    // The eleven parameters are those of the direct ReceiveArdeno call in the last test: index 1
    // is the customer number going out, index 10 the closing flag argument. ASSERT is needed
    // because the next lines index into params.
    ASSERT_EQ(m->paramCount, 11u);
    EXPECT_EQ(m->params[1].type, VT_BSTR | VT_BYREF);
    EXPECT_EQ(m->params[1].direction, unsigned(PARAMFLAG_FOUT));
    EXPECT_EQ(m->params[10].type, VT_BOOL);
    info->Release();

    // A successful QueryInterface adds a reference of its own, so errorInfo and o are each
    // released once.
    void* p = nullptr;
    ASSERT_EQ(o->QueryInterface(IID_ISupportErrorInfo, &p), S_OK);
    auto* errorInfo = static_cast<ISupportErrorInfo*>(p);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IVykExchange2), S_OK);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    errorInfo->Release();
    o->Release();

    // No aggregation.
    void* factory = nullptr;
    ASSERT_EQ(VykExchangeGetClassObject(CLSID_VykExchangeObj, IID_IClassFactory, &factory), S_OK);
    // Starting from null lets the check below show that a refused creation hands out no object.
    // m_ui serves merely as some non-null outer object.
    void* object = nullptr;
    EXPECT_EQ(static_cast<IClassFactory*>(factory)->CreateInstance(&m_ui, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    static_cast<IClassFactory*>(factory)->Release();
    // An interface id passed as the class id is a class this module does not have, so the request
    // fails before the requested interface matters.
    EXPECT_EQ(VykExchangeGetClassObject(IID_IDispatch, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ObjectTest, InvokeTakesThePartsArgumentsInOrder)
{
    MakeClosing("data/Ardeno/2013");
    IVykExchange2* o = NewObject();
    // SendArdeno through Invoke: the arguments in reverse order, as a caller's driver passes them.
    BSTR out = nullptr;
    // Parameter i of the method sits at index 9 - i. The data folder (parameter 0) is args[9], the
    // year "2013" (parameter 5) is args[4], and the last parameter is args[0].
    std::vector<VARIANT> args(10);
    const char* texts[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    (void)texts;
    const std::string data = Folder("data");
    const std::vector<std::string> in = {data, "1234", "Testab", "556677-8899", "1", "2013"};
    for (size_t i = 0; i < in.size(); ++i) {
        args[9 - i].vt = VT_BSTR;
        args[9 - i].bstrVal = AnsiToBstr(CString(in[i]));
    }
    args[3].vt = VT_BOOL; // bSendEmail
    args[3].boolVal = VARIANT_FALSE;
    args[2].vt = VT_BSTR; // SavePathIn
    args[2].bstrVal = AnsiToBstr(CString(""));
    // The by-reference argument points at the local out. Invoke stores the new string there, and
    // the test owns and frees it.
    args[1].vt = VT_BSTR | VT_BYREF;
    args[1].pbstrVal = &out;
    args[0].vt = VT_BOOL;
    args[0].boolVal = VARIANT_FALSE;
    DISPPARAMS params;
    params.rgvarg = args.data();
    params.cArgs = 10;
    // With an empty SavePathIn and e-mail off, the send asks for a file name. The path queued here
    // is the answer, and its folder is what comes back in out.
    m_ui.QueueFile(S("out/1234_2013.KTB"));
    EXPECT_EQ(o->Invoke(DISPID_SendArdeno, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(BstrToAnsi(out), CString(Folder("out")));
    EXPECT_TRUE(fs::exists(P("out/1234_2013.KTB")));
    SysFreeString(out);
    // Comparing with plain VT_BSTR picks the strings made by AnsiToBstr. It skips the by-reference
    // argument, whose string was already freed through out.
    for (VARIANT& v : args)
        if (v.vt == VT_BSTR)
            VariantClear(&v);
    // A flag passed where a text belongs is refused before anything runs.
    params.cArgs = 1;
    VARIANT flag;
    flag.vt = VT_BOOL;
    flag.boolVal = VARIANT_TRUE;
    params.rgvarg = &flag;
    // The preset 9 makes the check for 0 meaningful: Invoke itself must have written the index of
    // the offending argument.
    unsigned argError = 9;
    EXPECT_EQ(o->Invoke(DISPID_SetHeaderText, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argError),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 0u);
    o->Release();
}

TEST_F(ObjectTest, TheHeaderTextCaptionsEveryBoxAlsoOfLaterObjects)
{
    struct Case
    {
        const char* header;
    };
    // The empty second header shows that a caption can be taken back. If an empty text were
    // ignored, the second round would still see "Tovra Ardeno".
    for (const char* header : {"Tovra Ardeno", ""}) {
        SCOPED_TRACE(header);
        m_ui.boxes.clear();
        m_ui.progressCaptions.clear();
        IVykExchange2* first = NewObject();
        CBstr h(header);
        EXPECT_EQ(first->SetHeaderText(h), S_OK);
        // The object that set the text is gone before any box is shown, so the text must be kept
        // outside the single object.
        first->Release();
        // A later object: a receive with a file of the wrong kind shows one box.
        Write("in/1234_2013.KTB", StoredTransfer(17016, "Testab\t556677-8899\t2013", "1", {{"K_", {{"x", "y"}}}}));
        // The file has the kind and submodule of a group closing but is offered to the receive of
        // an ordinary closing. It is refused with a box, and no button answer needs queuing.
        m_ui.QueueFile(S("in/1234_2013.KTB"));
        Received r;
        Receive(r, Folder("to"), "556677-8899", "1234", false);
        EXPECT_EQ(r.hr, E_ABORT);
        ASSERT_FALSE(m_ui.boxes.empty());
        for (const auto& box : m_ui.boxes)
            EXPECT_EQ(box.caption, header);
        // The refused receive proves only the boxes. A complete send is needed to open a progress
        // window, whose caption is recorded separately.
        MakeClosing("data/Ardeno/2013");
        m_ui.QueueFile(S("out/1234_2013.KTB"));
        CBstr out;
        EXPECT_EQ(Send(Folder("data"), "1234", "556677-8899", "2013", false, out), S_OK);
        ASSERT_FALSE(m_ui.progressCaptions.empty());
        for (const std::string& caption : m_ui.progressCaptions)
            EXPECT_EQ(caption, header);
    }
}

TEST_F(ObjectTest, TheModuleUnloadsOnlyWithoutObjectsAndLocks)
{
    // The first check also requires that earlier tests left no object or lock behind, since the
    // count belongs to the module and not to a fixture.
    EXPECT_EQ(VykExchangeCanUnloadNow(), S_OK);
    IVykExchange2* o = NewObject();
    EXPECT_EQ(VykExchangeCanUnloadNow(), S_FALSE);
    o->Release();
    EXPECT_EQ(VykExchangeCanUnloadNow(), S_OK);
    void* factory = nullptr;
    ASSERT_EQ(VykExchangeGetClassObject(CLSID_VykExchangeObj, IID_IClassFactory, &factory), S_OK);
    EXPECT_EQ(VykExchangeCanUnloadNow(), S_FALSE);
    // The lock is taken while the factory reference is still held. Once that reference is dropped,
    // the S_FALSE that follows can come from the lock alone.
    static_cast<IClassFactory*>(factory)->LockServer(true);
    static_cast<IClassFactory*>(factory)->Release();
    EXPECT_EQ(VykExchangeCanUnloadNow(), S_FALSE);
    static_cast<IClassFactory*>(factory)->LockServer(false);
    EXPECT_EQ(VykExchangeCanUnloadNow(), S_OK);
}

TEST_F(ObjectTest, RegistrationWritesTheUsersClassKeysAndRemovesThem)
{
    // The registry is redirected to files in the test folder before the first registry call, so
    // registering does not touch the real user's or machine's keys.
    SetRegistryFilesForTesting(S("user.ini").c_str(), S("machine.ini").c_str());
    ASSERT_EQ(VykExchangeRegisterServer("/opt/ardeno/lib/libvykexchange.so"), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kVykExchangeProgId, clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_VykExchangeObj);
    ASSERT_EQ(CLSIDFromProgID(kVykExchangeProgIdVersion, clsid), S_OK);
    HKEY key = 0;
    // Reading through HKEY_CLASSES_ROOT checks the view that COM clients use. After unregistering,
    // the same keys are looked for below HKEY_CURRENT_USER, where they must be gone.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kVykExchangeClsidText + "\\InprocServer32").c_str(),
                           0, KEY_READ, &key),
              ERROR_SUCCESS);
    CString value;
    RegQueryString(key, "", value);
    EXPECT_STREQ(value.GetString(), "/opt/ardeno/lib/libvykexchange.so");
    RegQueryString(key, "ThreadingModel", value);
    EXPECT_STREQ(value.GetString(), "both");
    RegCloseKey(key);

    EXPECT_EQ(VykExchangeUnregisterServer(), S_OK);
    EXPECT_EQ(CLSIDFromProgID(kVykExchangeProgId, clsid), REGDB_E_CLASSNOTREG);
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Classes\\VykExchange2.VykExchangeObj.1", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, (std::string("Software\\Classes\\CLSID\\") + kVykExchangeClsidText).c_str(), 0,
                           KEY_READ, &key),
              ERROR_SUCCESS);
    SetRegistryFilesForTesting(nullptr, nullptr);
}

TEST_F(ObjectTest, WithoutASiteEveryQuestionGetsItsEscapeAnswer)
{
    // The file would be a receivable closing, but nothing points the object at it: its path is not
    // passed and no dialog answer is queued.
    Write("in/1234_2013.KTB", StoredTransfer(17006, "Testab\t556677-8899\t2013", "1",
                                             {{"BS", {{"Ardeno\\2013\\a.txt", "ny"}}}}));
    void* factory = nullptr;
    ASSERT_EQ(VykExchangeGetClassObject(CLSID_VykExchangeObj, IID_IClassFactory, &factory), S_OK);
    void* object = nullptr;
    // The object comes straight from the factory and is given no site here. Its questions
    // therefore have no host window to appear in.
    ASSERT_EQ(static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IID_IVykExchange2, &object), S_OK);
    static_cast<IClassFactory*>(factory)->Release();
    auto* o = static_cast<IVykExchange2*>(object);
    CBstr d(Folder("to")), in(""), org("556677-8899"), k("1234");
    CBstr kund, namn, orgOut, type, ardeno, out;
    // No file can be chosen without the host's window: nothing is received.
    EXPECT_EQ(o->ReceiveArdeno(d, &kund, &namn, &orgOut, &type, &ardeno, in, &out, org, k, VARIANT_FALSE), E_ABORT);
    EXPECT_FALSE(Exists("to"));
    o->Release();
    // m_ui recorded nothing, so the refusal did not reach the scripted window by some other route.
    EXPECT_TRUE(m_ui.boxes.empty());
}

} // namespace
