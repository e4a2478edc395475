/*
 * Checks the platform's COM layer through its public calls: length-counted strings and their ANSI
 * conversion, identifier texts, Swedish error texts, and the registry that turns a class
 * identifier or ProgID into an object. The registry tests rest on a small object and a factory
 * that count their living instances, and the factory stamps its objects with a tag, so a test can
 * tell which factory answered. A global environment registers one program class before the first
 * test. The fixture resets the registry after each of its tests and demands that no test object is
 * left alive.
 */
#include "platform/com/Com.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ---- strings ----

TEST(ComBstr, EveryByteRoundTripsThroughTheAnsiCodePage)
{
    // Known code points of cp1252's upper control block and a few plain bytes; the five bytes
    // the code page leaves unassigned keep their own number.
    struct Known
    {
        unsigned char byte;
        char16_t unit;
    };
    const Known known[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
        {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
        {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xC5, 0x00C5}, {0xE4, 0x00E4}, {0xF6, 0x00F6}, {0xFF, 0x00FF},
    };
    for (const Known& k : known) {
        // The length is given as 1 because byte 0x00 is a case too; read as a C string it would
        // give an empty text and fail the length check below.
        BSTR b = AnsiToBstr(CString(reinterpret_cast<const char*>(&k.byte), 1));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(SysStringLen(b), 1u) << int(k.byte);
        EXPECT_EQ(b[0], k.unit) << "byte " << int(k.byte);
        SysFreeString(b);
    }

    // The counter is an int, as an unsigned char would wrap from 255 to 0 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) {
        // From 128 upwards the value is negative where char is signed, so the comparison after the
        // round trip goes through unsigned char; otherwise byte 0xE4 would compare as -28 with
        // 228.
        char ch = static_cast<char>(c);
        CString one(&ch, 1);
        BSTR b = AnsiToBstr(one);
        ASSERT_EQ(SysStringLen(b), 1u);
        // Index 1 lies just past the counted length of 1. The allocation has room for a closing
        // zero unit that SysStringLen leaves out.
        EXPECT_EQ(b[1], 0) << "terminator after byte " << c;
        // Outside the upper control block the code page is Latin-1: the unit is the byte.
        if (c < 0x80 || c >= 0xA0)
            EXPECT_EQ(b[0], static_cast<char16_t>(c));
        else
            EXPECT_NE(b[0], 0);
        // The way back must give the same single byte, also for the five unassigned ones: byte
        // 0x81 becomes unit 0x0081 and then 0x81 again.
        CString back = BstrToAnsi(b);
        ASSERT_EQ(back.GetLength(), 1) << "byte " << c;
        EXPECT_EQ(static_cast<unsigned char>(back.GetString()[0]), c) << "byte " << c;
        SysFreeString(b);
    }

    // All 256 bytes in one text, embedded zero included.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    // The std::string carries its length of 256 into the CString. The text begins with byte 0, so
    // code that looked for a terminator would see nothing.
    BSTR b = AnsiToBstr(CString(all));
    ASSERT_EQ(SysStringLen(b), 256u);
    EXPECT_EQ(b[256], 0);
    CString back = BstrToAnsi(b);
    // Compared as counted strings, since a C string comparison would stop at the zero in first
    // place and pass without looking at the other 255 bytes.
    EXPECT_EQ(std::string(back.GetString(), static_cast<size_t>(back.GetLength())), all);
    SysFreeString(b);
}

TEST(ComBstr, UnitsWithoutAnAnsiByteBecomeAQuestionMark)
{
    struct Case
    {
        std::u16string units;
        std::string ansi;
    };
    // The hexadecimal escapes in the expected texts end at the first character that is no
    // hexadecimal digit: in "R\xe4kna" the k ends it, in "\x80 5" the blank does. A new case with
    // a letter from a to f or a digit right after the escape would need a split literal.
    const Case cases[] = {
        {u"R\u00e4kna", "R\xe4kna"},
        {u"\u20ac 5", "\x80 5"},
        {u"\u4e2d", "?"},
        {u"a\u0100b", "a?b"},
        {u"\U0001F600", "?"},           // a surrogate pair is one character
        {std::u16string(1, char16_t(0xD800)) + u"x", "?x"}, // a lone high surrogate
        {std::u16string(1, char16_t(0xDC00)), "?"},         // a lone low surrogate
        {u"", ""},
    };
    for (const Case& c : cases) {
        // The length is passed along because the lone surrogates are built unit by unit, and the
        // emoji counts as two units here although it comes back as one question mark.
        BSTR b = SysAllocStringLen(c.units.data(), static_cast<unsigned>(c.units.size()));
        CString ansi = BstrToAnsi(b);
        EXPECT_EQ(std::string(ansi.GetString(), static_cast<size_t>(ansi.GetLength())), c.ansi);
        SysFreeString(b);
    }
    // A null string converts like an empty one.
    EXPECT_EQ(BstrToAnsi(nullptr).GetLength(), 0);
}

TEST(ComBstr, LengthIsKeptBesideTheCharacters)
{
    // With a zero in the middle a search for the end would give length 1; the stored length gives
    // 3, and the unit after the zero must have been copied too.
    const char16_t withZero[] = {u'a', 0, u'b'};
    BSTR b = SysAllocStringLen(withZero, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(b[2], u'b');
    EXPECT_EQ(b[3], 0);
    SysFreeString(b);

    // Without source characters the call still allocates the wanted length and fills it with
    // zeros.
    BSTR blank = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(SysStringLen(blank), 4u);
    // Runs to 4 inclusive: four blank units and the terminator behind them.
    for (unsigned i = 0; i <= 4; ++i)
        EXPECT_EQ(blank[i], 0);
    SysFreeString(blank);

    BSTR z = SysAllocString(u"Kassa");
    EXPECT_EQ(SysStringLen(z), 5u);
    EXPECT_EQ(std::u16string(z), u"Kassa");
    SysFreeString(z);

    // An empty text and no text are different pointers: the empty one is a real allocation that
    // must be freed, while a null source gives null. SysStringLen answers 0 for both, so length
    // alone can't tell them apart.
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(empty[0], 0);
    SysFreeString(empty);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    // Nothing to compare here; the call has to return without touching memory.
    SysFreeString(nullptr);
}

// ---- identifiers ----

TEST(ComGuid, ParsesAndWritesTheBracedForm)
{
    GUID g;
    ASSERT_TRUE(GuidFromString("{86FB0F25-B0EA-441D-B2F1-D18326867541}", g));
    EXPECT_EQ(g.Data1, 0x86FB0F25u);
    EXPECT_EQ(g.Data2, 0xB0EAu);
    EXPECT_EQ(g.Data3, 0x441Du);
    // The first three groups are numbers, while the last two are eight bytes in the order they are
    // written: B2F1 gives 0xB2, 0xF1 and D18326867541 gives the other six.
    const uint8_t tail[8] = {0xB2, 0xF1, 0xD1, 0x83, 0x26, 0x86, 0x75, 0x41};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g.Data4[i], tail[i]) << i;
    EXPECT_STREQ(GuidToString(g).GetString(), "{86FB0F25-B0EA-441D-B2F1-D18326867541}");

    // Lower case is accepted on the way in, but the writer answers in upper case, so a text does
    // not necessarily come back letter for letter.
    GUID lower;
    ASSERT_TRUE(GuidFromString("{dc363ef4-6bc5-44e6-9b41-e558ba2286bf}", lower));
    EXPECT_STREQ(GuidToString(lower).GetString(), "{DC363EF4-6BC5-44E6-9B41-E558BA2286BF}");
    EXPECT_NE(lower, g);
    EXPECT_STREQ(GuidToString(GUID()).GetString(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(ComGuid, MalformedTextsAreRefused)
{
    const char* bad[] = {
        "",
        "86FB0F25-B0EA-441D-B2F1-D18326867541",     // no braces
        "{86FB0F25-B0EA-441D-B2F1-D18326867541",    // no closing brace
        "{86FB0F25-B0EA-441D-B2F1-D18326867541}x",  // text after it
        " {86FB0F25-B0EA-441D-B2F1-D18326867541}",  // text before it
        "{86FB0F25-B0EA-441D-B2F1-D1832686754}",    // a digit short
        "{86FB0F25-B0EA-441D-B2F1-D183268675411}",  // a digit over
        "{86FB0F2G-B0EA-441D-B2F1-D18326867541}",   // not a hexadecimal digit
        "{86FB0F25-B0EA-441D-B2F1-D1832686754 }",   // blank instead of a digit
        "{86FB0F25B-0EA-441D-B2F1-D18326867541}",   // dash in the wrong place
        "{86FB0F25-B0EA-441DB-2F1-D18326867541}",   // dash in the wrong place
        "{86FB0F25-B0EA-441D-B2F1D-18326867541}",   // dash in the wrong place
        "{86FB0F25+B0EA-441D-B2F1-D18326867541}",   // another separator
        "(86FB0F25-B0EA-441D-B2F1-D18326867541)",   // other brackets
        "{0x6FB0F2-B0EA-441D-B2F1-D18326867541}",   // a prefix is no digit
    };
    for (const char* text : bad) {
        GUID g;
        // Makes the identifier differ from the empty one before the call. The comparison below
        // then proves that a refused text clears the output instead of leaving the old value or a
        // half-read one.
        g.Data1 = 7;
        EXPECT_FALSE(GuidFromString(text, g)) << text;
        EXPECT_EQ(g, GUID()) << text;
    }
    GUID g;
    // A null text is refused like a malformed one.
    EXPECT_FALSE(GuidFromString(nullptr, g));
}

// ---- error texts ----

TEST(ComErrors, CodesGiveTheirSwedishTexts)
{
    struct Case
    {
        HRESULT hr;
        const char* text;
    };
    // The leading code is lower-case hexadecimal without padding, so 0x00040205 starts as "40205",
    // while the text for an unknown code pads to eight upper-case digits. The dispatch number is
    // the low half less 0x0200: 0x8004FFFF gives 0xFFFF - 0x0200 = 65023. The range needs both
    // facility 4 and the failure bit, which is why 0x80050205 and 0x00040205 are unknown.
    const Case cases[] = {
        {REGDB_E_CLASSNOTREG, "80040154: Klassen är inte registrerad."},
        {E_NOINTERFACE, "80004002: Gränssnittet stöds inte."},
        {E_POINTER, "80004003: Ogiltig pekare."},
        {E_FAIL, "80004005: Ospecificerat fel."},
        {E_OUTOFMEMORY, "8007000e: Slut på minne."},
        {E_INVALIDARG, "80070057: Ett eller flera argument är ogiltiga."},
        {E_ABORT, "80004004: Åtgärden avbröts."},
        {E_NOTIMPL, "80004001: Funktionen är inte implementerad."},
        {static_cast<HRESULT>(0x80040200u), "80040200: IDispatch-fel nr 0"},
        {static_cast<HRESULT>(0x80040205u), "80040205: IDispatch-fel nr 5"},
        {static_cast<HRESULT>(0x8004FFFFu), "8004ffff: IDispatch-fel nr 65023"},
        // Just below the interface's own range, and the same number in other facilities.
        {static_cast<HRESULT>(0x800401FFu), "800401ff: Okänt fel 0x800401FF"},
        {static_cast<HRESULT>(0x80050205u), "80050205: Okänt fel 0x80050205"},
        {static_cast<HRESULT>(0x00040205u), "40205: Okänt fel 0x00040205"},
        {static_cast<HRESULT>(0x8000ABCDu), "8000abcd: Okänt fel 0x8000ABCD"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatComError(c.hr).GetString(), c.text) << std::hex << c.hr;
    // The sentence alone, without the code that FormatComError puts before it.
    EXPECT_STREQ(ComErrorText(E_FAIL).GetString(), "Ospecificerat fel.");
}

TEST(ComErrors, ResultTestsFollowTheSign)
{
    EXPECT_TRUE(SUCCEEDED(S_OK));
    // S_FALSE is 1, not 0: success means a value that is not negative, so comparing with S_OK is a
    // stricter test than SUCCEEDED.
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(FAILED(REGDB_E_CLASSNOTREG));
    // The error object keeps the failed result together with the interface that was asked for.
    CComError error(E_NOINTERFACE, IID_IClassFactory);
    EXPECT_EQ(error.Error(), E_NOINTERFACE);
    EXPECT_EQ(error.Interface(), IID_IClassFactory);
}

// ---- objects and the registry ----

const IID IID_ITestThing = {0x1C7A3E52, 0x0B1D, 0x4F60, {0x9E, 0x21, 0x35, 0x7D, 0x4A, 0x10, 0x88, 0x6C}};
// The three class identifiers differ in the last digit of Data1 alone, so a lookup that compared
// less than the whole first field would mix them up.
const CLSID CLSID_Program = {0x5B0D2E11, 0x7A42, 0x4C8E, {0x81, 0x3F, 0x0A, 0x6E, 0x52, 0x9C, 0x14, 0xD7}};
const CLSID CLSID_Other = {0x5B0D2E12, 0x7A42, 0x4C8E, {0x81, 0x3F, 0x0A, 0x6E, 0x52, 0x9C, 0x14, 0xD7}};
// Has no registration when a test starts. Tests that register it rely on the fixture's reset to
// take it away again.
const CLSID CLSID_Nobody = {0x5B0D2E13, 0x7A42, 0x4C8E, {0x81, 0x3F, 0x0A, 0x6E, 0x52, 0x9C, 0x14, 0xD7}};

class ITestThing : public IUnknown
{
public:
    // Tells which factory made the object, since a factory passes its own tag on.
    virtual int Tag() = 0;

protected:
    // Protected, so a holder of the interface pointer can't delete the object and has to go
    // through Release.
    ~ITestThing() = default;
};

// Raised by the constructor and lowered by the destructor of Thing; back at 0 means that no
// reference was leaked.
int g_liveThings = 0;

// Starts with no references, so whoever creates one must call AddRef before anything that may
// release it.
class Thing final : public ITestThing
{
public:
    explicit Thing(int tag) : m_tag(tag) { ++g_liveThings; }
    ~Thing() { --g_liveThings; }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ITestThing) {
            *object = static_cast<ITestThing*>(this);
            // The pointer handed out carries its own reference, which the caller gives back with
            // Release. The refusal below nulls the pointer and counts nothing.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is copied first because the member is gone once the object has deleted itself.
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    int Tag() override { return m_tag; }

private:
    ULONG m_refs = 0;
    int m_tag;
};

// A factory that deletes itself with its last reference and counts what it was asked.
int g_liveFactories = 0;

// Follows the same counting as Thing: it starts at 0 and deletes itself when the count returns
// there. A test that wants to look at a factory after handing it over must hold a reference of its
// own.
class ThingFactory final : public IClassFactory
{
public:
    explicit ThingFactory(int tag) : m_tag(tag) { ++g_liveFactories; }
    ~ThingFactory() { --g_liveFactories; }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        // Counted before the check of the outer object, so a refused request is included.
        ++creations;
        if (outer)
            return E_INVALIDARG;
        Thing* thing = new Thing(m_tag);
        // A temporary reference for the length of the query. If the query succeeds the count goes
        // 1, 2, and back to 1, which belongs to the caller. If it fails the count goes from 1 to 0
        // and the Release deletes the object, so a refused interface leaves nothing behind.
        thing->AddRef();
        HRESULT hr = thing->QueryInterface(iid, object);
        thing->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }

    // Lets a test see the references that the registry takes and gives back.
    ULONG Refs() const { return m_refs; }
    int creations = 0;

private:
    ULONG m_refs = 0;
    int m_tag;
};

// The tests give their own factories the tags 2, 3, 4 and 7, so a 1 shows that the program's
// factory answered.
constexpr int kProgramTag = 1;

// The program's own registration, made before any test replaces one, as the program does at
// start-up. Its factory lives as long as the process.
class ProgramRegistration : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The count is 1 after AddRef, 2 once the registry has taken its reference, and 1 again
        // after the Release below.
        auto* factory = new ThingFactory(kProgramTag);
        factory->AddRef(); // the program's own reference, never given back
        ASSERT_EQ(CoRegisterClassObject(CLSID_Program, "Prov.Program", factory), S_OK);
        factory->Release(); // the registry holds it now; only its reference keeps it
        // The first use of the seam fixes what a reset puts back, so that the classes the tests
        // register themselves are taken away again whatever order the tests run in.
        ReplaceComRegistrationForTesting(CLSID_Nobody, nullptr);
    }
};
// Initialised before main runs, which is early enough for the framework to call SetUp ahead of the
// tests. The framework owns the environment and deletes it; the variable exists for the sake of
// the call.
const auto* const g_program = ::testing::AddGlobalTestEnvironment(new ProgramRegistration);

// Creates the class's object asking for the test interface; its tag, or 0 and the result code.
int CreateTag(const CLSID& clsid, HRESULT* result = nullptr, DWORD context = CLSCTX_INPROC_SERVER)
{
    void* raw = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, context, IID_ITestThing, &raw);
    // Written on success as well, so a caller may reuse one variable for several calls.
    if (result)
        *result = hr;
    // No factory here uses tag 0, so 0 can stand for a failed creation.
    if (FAILED(hr))
        return 0;
    auto* thing = static_cast<ITestThing*>(raw);
    int tag = thing->Tag();
    // Gives back the reference from the creation. The object dies here, which is why the tag was
    // read into a local first.
    thing->Release();
    return tag;
}

class ComRegistry : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Runs even when an assertion has ended the test early, so a replaced factory does not
        // reach the next test.
        ResetComRegistrationsForTesting();
        EXPECT_EQ(g_liveThings, 0);
    }
};

TEST_F(ComRegistry, AnUnregisteredClassIsNotFound)
{
    int sentinel = 0;
    // Points at something real, so that the null found afterwards must have been written by the
    // failing call.
    void* object = &sentinel;
    HRESULT hr = CoCreateInstance(CLSID_Nobody, nullptr, CLSCTX_ALL, IID_IUnknown, &object);
    EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_STREQ(FormatComError(hr).GetString(), "80040154: Klassen är inte registrerad.");
    // The class exists, so the answer concerns the missing output pointer alone.
    EXPECT_EQ(CoCreateInstance(CLSID_Program, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);

    // Starts as a valid identifier to show that a failed lookup clears it; a caller that ignores
    // the result does not go on with an old class.
    CLSID clsid = CLSID_Program;
    EXPECT_EQ(CLSIDFromProgID("Prov.Ingen", clsid), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(clsid, CLSID());
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
}

TEST_F(ComRegistry, ARegisteredClassIsCreatedInAnyContextAndByProgId)
{
    // The context does not influence the lookup: even 0, which names no kind of server, finds the
    // class.
    const DWORD contexts[] = {CLSCTX_INPROC_SERVER, CLSCTX_LOCAL_SERVER, CLSCTX_REMOTE_SERVER, CLSCTX_ALL, 0};
    for (DWORD context : contexts) {
        HRESULT hr = E_FAIL;
        EXPECT_EQ(CreateTag(CLSID_Program, &hr, context), kProgramTag) << context;
        EXPECT_EQ(hr, S_OK);
    }

    const char* names[] = {"Prov.Program", "prov.program", "PROV.PROGRAM"};
    for (const char* name : names) {
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(name, clsid), S_OK) << name;
        EXPECT_EQ(clsid, CLSID_Program);
        EXPECT_EQ(CreateTag(clsid), kProgramTag);
    }
}

TEST_F(ComRegistry, ObjectsCountTheirReferences)
{
    void* raw = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Program, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &raw), S_OK);
    auto* unknown = static_cast<IUnknown*>(raw);
    EXPECT_EQ(g_liveThings, 1);
    // Running the object takes no lasting reference, or the count of 3 further down would be
    // higher.
    EXPECT_EQ(OleRun(unknown), S_OK);

    void* asThing = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_ITestThing, &asThing), S_OK);
    EXPECT_EQ(static_cast<ITestThing*>(asThing)->Tag(), kProgramTag);
    // Not null beforehand, so the check after the refused query shows that the pointer was
    // cleared. The refusal must not raise the count either.
    void* none = &raw;
    EXPECT_EQ(unknown->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    EXPECT_EQ(unknown->AddRef(), 3u); // creation, the query, this
    EXPECT_EQ(unknown->Release(), 2u);
    // Released through the other interface pointer: both share one count, which goes from 2 to 1
    // and leaves the object alive for the last holder.
    EXPECT_EQ(static_cast<ITestThing*>(asThing)->Release(), 1u);
    EXPECT_EQ(g_liveThings, 1);
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_EQ(g_liveThings, 0);

    // A failed creation hands back nothing and leaves no object behind.
    void* failed = &raw;
    // The class is found and a Thing is made, but it does not know this interface, so the
    // factory's temporary reference is its last.
    EXPECT_EQ(CoCreateInstance(CLSID_Program, nullptr, CLSCTX_ALL, IID_IClassFactory, &failed), E_NOINTERFACE);
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(g_liveThings, 0);
}

TEST_F(ComRegistry, TheRegistryHoldsAReferenceToItsFactory)
{
    auto* first = new ThingFactory(2);
    first->AddRef();
    ASSERT_EQ(CoRegisterClassObject(CLSID_Other, "Prov.Annan", first), S_OK);
    // One reference is the test's and one the registry's. The creation that follows must not leave
    // another behind.
    EXPECT_EQ(first->Refs(), 2u);
    EXPECT_EQ(CreateTag(CLSID_Other), 2);
    EXPECT_EQ(first->creations, 1);

    // Registering the class again replaces the factory and gives the old one's reference back.
    auto* second = new ThingFactory(3);
    second->AddRef();
    ASSERT_EQ(CoRegisterClassObject(CLSID_Other, "Prov.Annan", second), S_OK);
    EXPECT_EQ(first->Refs(), 1u);
    EXPECT_EQ(CreateTag(CLSID_Other), 3);
    // Unchanged, so the creation just above went to the second factory.
    EXPECT_EQ(first->creations, 1);
    // The last reference to the first factory, as the registry gave its own back when it was
    // replaced. The second goes from 2 to 1 and stays.
    first->Release();
    second->Release();
    EXPECT_EQ(CreateTag(CLSID_Other), 3); // still alive through the registry

    // A registration without a factory is refused outright and must not leave a half-made entry.
    // Removing a class is the test seam's business, where null has that meaning.
    EXPECT_EQ(CoRegisterClassObject(CLSID_Nobody, "Prov.Ingen", nullptr), E_INVALIDARG);
    HRESULT hr = S_OK;
    EXPECT_EQ(CreateTag(CLSID_Nobody, &hr), 0);
    EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
}

TEST_F(ComRegistry, AProgIdNamesTheClassRegisteredLastUnderIt)
{
    auto* factory = new ThingFactory(4);
    factory->AddRef();
    ASSERT_EQ(CoRegisterClassObject(CLSID_Other, "Prov.Delad", factory), S_OK);
    // The name differs from the first registration in case alone and therefore counts as the same
    // ProgID, which now leads to this class.
    ASSERT_EQ(CoRegisterClassObject(CLSID_Nobody, "prov.delad", factory), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("Prov.Delad", clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Nobody);
    // The registry still holds the factory for both classes; the reset in TearDown gives those
    // references back.
    factory->Release();
}

TEST_F(ComRegistry, TheTestSeamReplacesRemovesAndResets)
{
    // Compared with the count at the start instead of with 0, because the program's own factory
    // stays alive between tests.
    const int livingBefore = g_liveFactories;
    auto* replacement = new ThingFactory(7);
    replacement->AddRef();
    ReplaceComRegistrationForTesting(CLSID_Program, replacement);
    EXPECT_EQ(CreateTag(CLSID_Program), 7);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("Prov.Program", clsid), S_OK); // the ProgID stays with the class
    EXPECT_EQ(clsid, CLSID_Program);

    // A class the program never registered, added by the seam and by a plain registration.
    ReplaceComRegistrationForTesting(CLSID_Other, replacement);
    EXPECT_EQ(CreateTag(CLSID_Other), 7);
    ASSERT_EQ(CoRegisterClassObject(CLSID_Nobody, "Prov.Test", replacement), S_OK);
    EXPECT_EQ(CreateTag(CLSID_Nobody), 7);
    // The test's own reference plus one for each of the three classes the factory now serves,
    // however the class was added.
    EXPECT_EQ(replacement->Refs(), 4u);

    ResetComRegistrationsForTesting();
    // The reset gave back the references of all three classes: the replaced one returns to its
    // original factory and the two added ones disappear.
    EXPECT_EQ(replacement->Refs(), 1u);
    EXPECT_EQ(CreateTag(CLSID_Program), kProgramTag);
    HRESULT hr = S_OK;
    EXPECT_EQ(CreateTag(CLSID_Other, &hr), 0);
    EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CreateTag(CLSID_Nobody, &hr), 0);
    EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CLSIDFromProgID("Prov.Test", clsid), REGDB_E_CLASSNOTREG);
    // The last reference, so the factory deletes itself and the number of living factories is back
    // where it began.
    replacement->Release();
    EXPECT_EQ(g_liveFactories, livingBefore);

    // Removed: the class is not installed, by identifier nor by ProgID; a reset twice over
    // brings it back each time.
    for (int round = 0; round < 2; ++round) {
        // Null takes the class away, and its ProgID must vanish with it. The second round shows
        // that a reset does not use up what it restores.
        ReplaceComRegistrationForTesting(CLSID_Program, nullptr);
        EXPECT_EQ(CreateTag(CLSID_Program, &hr), 0);
        EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
        EXPECT_EQ(CLSIDFromProgID("Prov.Program", clsid), REGDB_E_CLASSNOTREG);
        ResetComRegistrationsForTesting();
        EXPECT_EQ(CreateTag(CLSID_Program), kProgramTag);
        ASSERT_EQ(CLSIDFromProgID("Prov.Program", clsid), S_OK);
    }
    EXPECT_EQ(g_liveFactories, livingBefore);
}

} // namespace
