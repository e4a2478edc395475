/*
 * Checks late-bound calls from both ends: an object that answers Invoke from a method table, and
 * the driver that creates objects by ProgID and calls them with argument lists. The flag class is
 * registered in the process for each fixture test, while the echo class comes from a loaded module
 * that is found through registry entries. The fixture keeps those entries in files of a temporary
 * folder. Further tests follow the site given to new objects and the ownership of strings in
 * variants.
 */
#include "platform/com/Dispatch.h"
#include "platform/os/RegistryStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// ---- an in-process class over a table ----

const CLSID kFlagClsid = {0x1B2C3D4E, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x01}};

const DispatchParam kFlagParams[] = {{"Flag", VT_BOOL, PARAMFLAG_FIN}};
// Two texts in and one out. The out-text is passed as a pointer to the caller's string, hence the
// by-reference type.
const DispatchParam kJoinParams[] = {
    {"First", VT_BSTR, PARAMFLAG_FIN}, {"Second", VT_BSTR, PARAMFLAG_FIN}, {"Joined", VT_BSTR | VT_BYREF, PARAMFLAG_FOUT}};
// Each row is name, member id, number of parameters and the parameters. Ids are independent of the
// position: Join has id 8 but index 1, and the type information is read by index while Invoke goes
// by id.
const DispatchMethod kFlagMethods[] = {
    {"ReadFlag", 7, 1, kFlagParams},
    {"Join", 8, 3, kJoinParams},
    {"Refuse", 9, 0, nullptr},
    {"HasSite", 3, 0, nullptr},
};
// The count must match the rows of the method array, as an array passed by pointer doesn't carry
// its length.
const DispatchTable kFlagTable = {"IFlagTest", {0x1B2C3D4E, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x02}},
                                  4, kFlagMethods};

// Has two interface bases, so a pointer to the object has to be converted to the right one before
// it is stored as void*; the addresses of the two may differ.
class CFlagObject final : public CTableDispatch, public IObjectWithSite
{
public:
    CFlagObject() : CTableDispatch(kFlagTable) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        // The plain IUnknown is answered through the dispatch side whichever interface was asked,
        // so one object shows one identity.
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *object = static_cast<IDispatch*>(this);
        else if (iid == IID_IObjectWithSite)
            *object = static_cast<IObjectWithSite*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // Kept in a local, as the member can't be read after the object has deleted itself.
        ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }
    HRESULT SetSite(IUnknown* site) override
    {
        m_site = site;
        return S_OK;
    }
    HRESULT GetSite(const IID&, void** site) override
    {
        *site = nullptr;
        return E_FAIL;
    }

protected:
    // Reached after the table has approved member, count and types, so the cases don't check them
    // again. The result may be null when the caller wants no value.
    HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT* result) override
    {
        switch (method.id) {
        case 7:
            if (result) {
                result->vt = VT_BOOL;
                // Positions follow the declared order: 0 is the first parameter, though the
                // caller's array holds the arguments last first. In Join the out-text is therefore
                // position 2 here and element 0 in the array.
                result->boolVal = ToVariantBool(args.InBool(0));
            }
            return S_OK;
        case 8:
            *args.OutBstr(2) = AnsiToBstr(BstrToAnsi(args.InBstr(0)) + "|" + BstrToAnsi(args.InBstr(1)));
            return S_OK;
        case 9:
            // A failure from the method itself, to show that its code reaches the caller unchanged
            // and not as a dispatch error.
            return E_ABORT;
        case 3:
            if (result) {
                result->vt = VT_BOOL;
                result->boolVal = ToVariantBool(m_site != nullptr);
            }
            return S_OK;
        }
        // The four ids of the table are handled above; keep the switch and the table together when
        // a method is added.
        return E_FAIL;
    }

private:
    // Private, so the object can't live on the stack or be deleted from outside; Release is the
    // way to end it.
    ~CFlagObject() = default;
    // Starts at 1, which belongs to the creator. The factory gives that one back after its query.
    std::atomic<ULONG> m_refs{1};
    // Compared with null by HasSite and not called through.
    IUnknown* m_site = nullptr;
};

// One static instance serves the whole run, so it does not count references and its query adds
// none.
class CFlagFactory final : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        *object = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Fixed answers: the values are not a real count, and Release does not reach 0 or delete
    // anything.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new object holds one reference. A successful query makes it 2 and the Release leaves
        // 1 for the caller; after a refused interface the same Release deletes the object.
        auto* o = new CFlagObject;
        HRESULT hr = o->QueryInterface(iid, object);
        o->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

CFlagFactory g_flagFactory;

// A site that only counts its references.
class CSite final : public IUnknown
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        *object = iid == IID_IUnknown ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // Does not delete at 0, because the site is a local variable of the test.
    ULONG Release() override { return --refs; }
    // Starts at 0 with no reference for the test itself, so 0 at the end means that what was taken
    // was also given back.
    std::atomic<ULONG> refs{0};
};

// Puts the raw value in unchanged, so that flags such as 1 or -2 can be sent, which ToVariantBool
// would not be asked to make.
VARIANT BoolArg(VARIANT_BOOL value)
{
    VARIANT v;
    v.vt = VT_BOOL;
    v.boolVal = value;
    return v;
}

// Gives each test empty registry files and a freshly registered flag class, so entries written by
// one test are not seen by the next.
class DispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char pattern[] = "/tmp/comdispatchXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        SetRegistryFilesForTesting((m_folder + "/user.ini").c_str(), (m_folder + "/machine.ini").c_str());
        CoRegisterClassObject(kFlagClsid, "ComTest.Flag", &g_flagFactory);
    }
    void TearDown() override
    {
        SetObjectSite(nullptr);
        ResetComRegistrationsForTesting();
        // Comes after the reset, because a reset may put a class back that was registered when the
        // seam was first used. Taken out last, the flag class is gone either way.
        ReplaceComRegistrationForTesting(kFlagClsid, nullptr);
        SetRegistryFilesForTesting(nullptr, nullptr);
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // HKEY_CLASSES_ROOT entries of a class: ProgID\CLSID and CLSID\{...}\InprocServer32.
    void RegisterServer(const char* progId, const char* clsid, const std::string& module)
    {
        // Two links are needed: the ProgID leads to the class identifier, and the identifier to
        // the module's path. The per-user branch is enough for the lookup to find them.
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, (std::string("Software\\Classes\\") + progId + "\\CLSID").c_str(), &key),
                  ERROR_SUCCESS);
        RegSetString(key, "", clsid);
        RegCloseKey(key);
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER,
                                 (std::string("Software\\Classes\\CLSID\\") + clsid + "\\InprocServer32").c_str(), &key),
                  ERROR_SUCCESS);
        RegSetString(key, "", module.c_str());
        RegCloseKey(key);
    }

    std::string m_folder;
};

// The class that the test module really serves; asked for another identifier, the same module
// refuses.
const char kEchoClsid[] = "{5A1E0C11-7D2B-4C3A-9E10-223344556677}";

// ---- variants and the table's checks ----

TEST_F(DispatchTest, OnlyMinusOneReadsAsTrue)
{
    struct Case
    {
        VARIANT_BOOL value;
        bool read;
    };
    // The flag's true is -1, all bits set. A test for not zero would also accept 1, -2 and 0x7FFF,
    // which must read as false here.
    const Case cases[] = {{-1, true}, {1, false}, {0, false}, {-2, false}, {0x7FFF, false}};
    COleDispatchDriver driver;
    ASSERT_EQ(driver.CreateDispatch("comtest.flag"), S_OK);
    for (const Case& c : cases) {
        EXPECT_EQ(VariantBoolIsTrue(c.value), c.read) << c.value;
        VARIANT arg = BoolArg(c.value);
        // Built by hand, since the driver turns a true flag into -1 and could not carry the other
        // values. The value 1, for instance, reads as false in the method and comes back as a
        // false flag.
        DISPPARAMS params;
        params.rgvarg = &arg;
        params.cArgs = 1;
        VARIANT result;
        ASSERT_EQ(driver.GetDispatch()->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
        EXPECT_EQ(result.vt, VT_BOOL);
        EXPECT_EQ(VariantBoolIsTrue(result.boolVal), c.read) << c.value;
    }
}

TEST_F(DispatchTest, InvokeChecksMemberCountTypesAndNames)
{
    COleDispatchDriver driver;
    ASSERT_EQ(driver.CreateDispatch("ComTest.Flag"), S_OK);
    IDispatch* d = driver.GetDispatch();

    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = AnsiToBstr("a");
    VARIANT flag = BoolArg(VARIANT_TRUE);
    // Stays null throughout: a refused call must not get as far as the method that would fill it.
    BSTR out = nullptr;
    VARIANT outArg;
    outArg.vt = VT_BSTR | VT_BYREF;
    outArg.pbstrVal = &out;
    DISPID named = 0;

    struct Case
    {
        const char* what;
        DISPID id;
        WORD flags;
        // Last parameter first, as Invoke expects: a call of Join is {Joined, Second, First}.
        std::vector<VARIANT> argsReversed;
        bool namedArg;
        HRESULT hr;
        // Index into the reversed array. 99 stands for untouched, as a position is reported for a
        // wrong type and for none of the other refusals.
        unsigned argError;
    };
    const Case cases[] = {
        {"unknown member", 42, DISPATCH_METHOD, {}, false, DISP_E_MEMBERNOTFOUND, 99},
        {"property get of a method", 9, DISPATCH_PROPERTYGET, {}, false, DISP_E_MEMBERNOTFOUND, 99},
        {"too few arguments", 8, DISPATCH_METHOD, {outArg, text}, false, DISP_E_BADPARAMCOUNT, 99},
        {"too many arguments", 7, DISPATCH_METHOD, {flag, flag}, false, DISP_E_BADPARAMCOUNT, 99},
        // Join(First, Second, Joined): a flag as Second is position 1 counted from the end.
        {"flag for a text", 8, DISPATCH_METHOD, {outArg, flag, text}, false, DISP_E_TYPEMISMATCH, 1},
        {"text for the out-text", 8, DISPATCH_METHOD, {text, text, text}, false, DISP_E_TYPEMISMATCH, 0},
        {"named argument", 7, DISPATCH_METHOD, {flag}, true, DISP_E_NONAMEDARGS, 99},
    };
    for (const Case& c : cases) {
        std::vector<VARIANT> args = c.argsReversed;
        DISPPARAMS params;
        params.rgvarg = args.empty() ? nullptr : args.data();
        params.cArgs = static_cast<unsigned>(args.size());
        // One flag is the right count and type for ReadFlag, so the refusal can come from the name
        // alone.
        if (c.namedArg) {
            params.rgdispidNamedArgs = &named;
            params.cNamedArgs = 1;
        }
        unsigned argError = 99;
        EXPECT_EQ(d->Invoke(c.id, IID_NULL, 0, c.flags, &params, nullptr, nullptr, &argError), c.hr) << c.what;
        EXPECT_EQ(argError, c.argError) << c.what;
    }
    EXPECT_EQ(out, nullptr);
    // Arguments passed in remain the caller's, so the test frees the text itself, once, after the
    // last case.
    SysFreeString(text.bstrVal);

    // Names without regard to case; an unknown name leaves the id unknown.
    struct Name
    {
        const char16_t* name;
        HRESULT hr;
        DISPID id;
    };
    const Name names[] = {{u"join", S_OK, 8}, {u"READFLAG", S_OK, 7}, {u"Refuse", S_OK, 9}, {u"Joins", DISP_E_UNKNOWNNAME, -1}};
    for (const Name& n : names) {
        BSTR b = SysAllocString(n.name);
        OLECHAR* list[1] = {b};
        // Neither a right answer nor the unknown id, so both outcomes show that the call wrote it.
        DISPID id = 5;
        EXPECT_EQ(d->GetIDsOfNames(IID_NULL, list, 1, 0, &id), n.hr);
        EXPECT_EQ(id, n.id);
        SysFreeString(b);
    }

    // The table is the type information: one, at index 0.
    unsigned count = 0;
    EXPECT_EQ(d->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(d->GetTypeInfoCount(nullptr), E_POINTER);
    ITypeInfo* info = nullptr;
    // The valid index is 0 alone; a refused index leaves no pointer that would need a release.
    EXPECT_EQ(d->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(d->GetTypeInfo(0, 0, nullptr), E_POINTER);
    ASSERT_EQ(d->GetTypeInfo(0, 0, &info), S_OK);
    IID iid;
    EXPECT_EQ(info->GetTypeGuid(&iid), S_OK);
    EXPECT_EQ(iid, kFlagTable.iid);
    EXPECT_EQ(info->GetFuncCount(), 4u);
    const DispatchMethod* m = nullptr;
    // An index into the table, not a member id: row 1 is Join. Row 4 is one past the last and is
    // refused below.
    ASSERT_EQ(info->GetFuncDesc(1, &m), S_OK);
    EXPECT_STREQ(m->name, "Join");
    EXPECT_EQ(m->params[2].type, VT_BSTR | VT_BYREF);
    EXPECT_EQ(m->params[2].direction, unsigned(PARAMFLAG_FOUT));
    EXPECT_EQ(info->GetFuncDesc(4, &m), DISP_E_BADINDEX);
    // The type information was handed out with a reference, which is given back here.
    info->Release();
}

TEST_F(DispatchTest, TheDriverAnswersTheResultAndItsText)
{
    COleDispatchDriver driver;
    EXPECT_EQ(driver.CreateDispatch("ComTest.NoSuchClass"), REGDB_E_CLASSNOTREG);
    EXPECT_STREQ(driver.LastErrorText().GetString(), "80040154: Klassen är inte registrerad.");
    // The failed creation left the driver without an object, and a call then answers with a code
    // instead of going through a null pointer.
    EXPECT_EQ(driver.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BOOL, 1), E_POINTER);

    ASSERT_EQ(driver.CreateDispatch("ComTest.Flag"), S_OK);
    // A successful creation wipes the text of the earlier failure.
    EXPECT_TRUE(driver.LastErrorText().IsEmpty());
    BSTR joined = nullptr;
    // The type constants are adjacent literals that join into one list. The values after it must
    // match it in number and order, as the compiler can't check them.
    EXPECT_EQ(driver.InvokeHelper(8, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_BSTR VTS_PBSTR, "Räkna", "ut", &joined),
              S_OK);
    EXPECT_STREQ(BstrToAnsi(joined).GetString(), "Räkna|ut");
    // The method allocated this string, and with the out-parameter its ownership passed to the
    // caller.
    SysFreeString(joined);

    bool read = true;
    EXPECT_EQ(driver.InvokeHelper(7, DISPATCH_METHOD, VT_BOOL, &read, VTS_BOOL, 1), S_OK);
    EXPECT_TRUE(read); // the driver passes a true flag as -1
    EXPECT_EQ(driver.InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr, ""), E_ABORT);
    EXPECT_STREQ(driver.LastErrorText().GetString(), "80004004: Åtgärden avbröts.");
    // One argument where Join takes three: the count error comes back through the driver and
    // replaces the text of the aborted call.
    EXPECT_EQ(driver.InvokeHelper(8, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "x"), DISP_E_BADPARAMCOUNT);
    EXPECT_STREQ(driver.LastErrorText().GetString(), "8002000e: Fel antal parametrar.");
}

// ---- servers in loaded modules ----

TEST_F(DispatchTest, AProgIdResolvesThroughTheRegistryToALoadedModule)
{
    RegisterServer("ComTest.Echo", kEchoClsid, COM_TEST_MODULE);
    CLSID clsid;
    // Written in another case than the entry, as ProgIDs are matched without regard to case for
    // registry entries too.
    ASSERT_EQ(CLSIDFromProgID("comtest.ECHO", clsid), S_OK);
    EXPECT_STREQ(GuidToString(clsid).GetString(), kEchoClsid);

    COleDispatchDriver driver;
    ASSERT_EQ(driver.CreateDispatch("ComTest.Echo"), S_OK) << driver.LastErrorText().GetString();
    DISPID id = 0;
    EXPECT_EQ(driver.GetIDOfName("echo", id), S_OK);
    EXPECT_EQ(id, 1);

    // A string the module made is freed here, and one made here is freed by the module.
    BSTR answer = nullptr;
    ASSERT_EQ(driver.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_PBSTR, "År", &answer), S_OK);
    EXPECT_STREQ(BstrToAnsi(answer).GetString(), "<År>");
    SysFreeString(answer);
    // Goes in as "ab" and comes back as "abab" in the same variable, which may then point to a new
    // string; the pointer from before the call must not be kept.
    BSTR mine = AnsiToBstr("ab");
    ASSERT_EQ(driver.InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PBSTR, &mine), S_OK);
    EXPECT_STREQ(BstrToAnsi(mine).GetString(), "abab");
    SysFreeString(mine);

    // A second object of the same module: the module is loaded once and stays.
    COleDispatchDriver second;
    EXPECT_EQ(second.CreateDispatch("ComTest.Echo"), S_OK);
}

TEST_F(DispatchTest, AnInProcessClassOfTheSameProgIdWins)
{
    // The same ProgID now has two meanings: the registration made in SetUp and this entry pointing
    // to the module.
    RegisterServer("ComTest.Flag", kEchoClsid, COM_TEST_MODULE);
    COleDispatchDriver driver;
    ASSERT_EQ(driver.CreateDispatch("ComTest.Flag"), S_OK);
    DISPID id = 0;
    // Join with id 8 comes from the flag class's table, so the in-process object was created.
    EXPECT_EQ(driver.GetIDOfName("Join", id), S_OK);
    EXPECT_EQ(id, 8);
}

TEST_F(DispatchTest, ModulesThatCannotServeFailWithTheirCode)
{
    std::string text = m_folder + "/text.so";
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before anything tries to load it.
    std::ofstream(text) << "no library at all\n";
    struct Case
    {
        const char* progId;
        const char* clsid;
        std::string module;
        HRESULT hr;
    };
    // The code tells how far the creation came: a file that can't be loaded, whether unreadable as
    // a library or absent, counts as a class not registered. A module that loads but can't serve
    // gives CO_E_ERRORINDLL, and a working server asked for a foreign class gives its own refusal.
    const Case cases[] = {
        {"ComTest.Text", "{5A1E0C11-7D2B-4C3A-9E10-000000000001}", text, REGDB_E_CLASSNOTREG},
        {"ComTest.Missing", "{5A1E0C11-7D2B-4C3A-9E10-000000000002}", m_folder + "/none.so", REGDB_E_CLASSNOTREG},
        {"ComTest.NoEntry", "{5A1E0C11-7D2B-4C3A-9E10-000000000003}", COM_TEST_NOENTRY, CO_E_ERRORINDLL},
        // The module is a server, but not of this class.
        {"ComTest.Other", "{5A1E0C11-7D2B-4C3A-9E10-000000000004}", COM_TEST_MODULE, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Case& c : cases) {
        RegisterServer(c.progId, c.clsid, c.module);
        COleDispatchDriver driver;
        EXPECT_EQ(driver.CreateDispatch(c.progId), c.hr) << c.progId;
        // A failed creation leaves the driver empty, with a text that explains why.
        EXPECT_EQ(driver.GetDispatch(), nullptr);
        EXPECT_FALSE(driver.LastErrorText().IsEmpty());
    }
    // A class id without a server entry, and a ProgID that would reach another key.
    COleDispatchDriver driver;
    EXPECT_EQ(driver.CreateDispatch("ComTest.Text\\..\\ComTest.Echo"), REGDB_E_CLASSNOTREG);
}

TEST_F(DispatchTest, EveryNewObjectGetsTheRegisteredSite)
{
    RegisterServer("ComTest.Echo", kEchoClsid, COM_TEST_MODULE);
    // Both origins are covered, the factory in the process and the loaded module. Each has its
    // site question under id 3, so the calls below fit either.
    for (const char* progId : {"ComTest.Flag", "ComTest.Echo"}) {
        // Starts as true so that the false expected first must have been written by the call.
        bool hasSite = true;
        {
            // The inner block ends the driver, and with it the object, before a site is
            // registered; the second block does the same before the references are counted.
            COleDispatchDriver driver;
            ASSERT_EQ(driver.CreateDispatch(progId), S_OK);
            EXPECT_EQ(driver.InvokeHelper(3, DISPATCH_METHOD, VT_BOOL, &hasSite, ""), S_OK);
            EXPECT_FALSE(hasSite) << progId << " without a registered site";
        }
        CSite site;
        SetObjectSite(&site);
        EXPECT_EQ(GetObjectSite(), &site);
        {
            COleDispatchDriver driver;
            ASSERT_EQ(driver.CreateDispatch(progId), S_OK);
            EXPECT_EQ(driver.InvokeHelper(3, DISPATCH_METHOD, VT_BOOL, &hasSite, ""), S_OK);
            EXPECT_TRUE(hasSite) << progId;
        }
        // Unregistered before the count is read, since the registration may hold a reference of
        // its own, and before the local site goes out of scope.
        SetObjectSite(nullptr);
        EXPECT_EQ(site.refs.load(), 0u) << progId << ": every reference of the site given back";
    }
}

TEST(DispatchVariant, ClearAndCopyOwnWhatTheyHold)
{
    VARIANT a;
    a.vt = VT_BSTR;
    a.bstrVal = AnsiToBstr("Kassa");
    VARIANT b;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    // Different pointers: the copy has a string of its own, which is why clearing the first
    // variant below leaves the second readable.
    EXPECT_NE(b.bstrVal, a.bstrVal);
    EXPECT_STREQ(BstrToAnsi(b.bstrVal).GetString(), "Kassa");
    VariantClear(&a);
    EXPECT_EQ(a.vt, VT_EMPTY);
    EXPECT_STREQ(BstrToAnsi(b.bstrVal).GetString(), "Kassa");
    // A by-reference variant owns nothing.
    BSTR held = AnsiToBstr("x");
    VARIANT r;
    r.vt = VT_BSTR | VT_BYREF;
    r.pbstrVal = &held;
    // Clears the variant but not the string it points to. The text must still be readable
    // afterwards, and the test frees it once itself.
    VariantClear(&r);
    EXPECT_STREQ(BstrToAnsi(held).GetString(), "x");
    SysFreeString(held);
    VariantClear(&b);
}

} // namespace
