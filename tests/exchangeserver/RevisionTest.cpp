/*
 * Exercises the audit side of the exchange object: packing an audit basis, reading its details,
 * receiving it, and the helpers DeleteTree and CheckTransferFileName. A receive calls a data
 * component found by its ProgID; here a fake one is registered, and it writes each call to g_log
 * for comparison with the expected sequence. The registrations and the log are shared by the whole
 * process, so TearDown clears both, and the test that wants the component registers it for each
 * case.
 */
#include "support/ExchangeServerTestSupport.h"

#include "exchangeserver/Revision.h"
#include "exchangeserver/VykDataDispatch.h"
#include "FakeComObject.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace exchangetest;

namespace {

// A data component registered under its ProgID, recording its calls.
struct CallLog
{
    std::vector<std::pair<DISPID, std::string>> calls;
};
// The class factory creates the component inside the receive, out of the test's reach, so the
// calls are logged in a global instead of in the object.
CallLog g_log;

const DispatchParam kCodeParams[] = {{"Code", VT_BSTR, PARAMFLAG_FIN}};
const DispatchParam kFolderParams[] = {{"Folder", VT_BSTR, PARAMFLAG_FIN}, {"Flag", VT_BOOL, PARAMFLAG_FIN}};
// The third value of each entry must equal the length of its parameter array, because CallMethod
// decides from it which arguments to read.
const DispatchMethod kComponentMethods[] = {
    {"Code", DISPID_VykData_ProgramCode, 1, kCodeParams},
    {"Open", DISPID_VykData_OpenFolder, 2, kFolderParams},
    {"Import", DISPID_VykData_Import, 0, nullptr},
};
const DispatchTable kComponentTable = {"IVykData", {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 6, 6, 7, 7}}, 3,
                                       kComponentMethods};
// The class id differs from the interface id above in its last byte, 8 instead of 7, so the two
// cannot be mixed up in a lookup.
const CLSID kComponentClsid = {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 6, 6, 7, 8}};

class CFakeComponent final : public CFakeDispatchObject
{
public:
    CFakeComponent() : CFakeDispatchObject(kComponentTable) {}

protected:
    // Flattens the arguments into one string for the log: a call with a folder and a true flag
    // gives "<folder>|true", a call with one text gives that text, and one without parameters
    // gives an empty string. The choice rests on the parameter count, not on the id, so a new
    // method with another signature needs a branch of its own.
    HRESULT CallMethod(const DispatchMethod& method, const CDispatchArgs& args, VARIANT* result) override
    {
        std::string arg;
        if (method.paramCount >= 1)
            arg = BstrToAnsi(args.InBstr(0)).GetString();
        if (method.paramCount == 2)
            arg += args.InBool(1) ? "|true" : "|false";
        g_log.calls.push_back({method.id, arg});
        // A late-bound caller may pass no result pointer when it does not want the return value.
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_TRUE;
        }
        return S_OK;
    }
};

// Registered by address, so it has static lifetime and outlives each test's registration.
CFakeClassFactory<CFakeComponent> g_componentFactory;

class RevisionTest : public CExchangeServerTest
{
protected:
    void TearDown() override
    {
        // The component is withdrawn and the log emptied before the base class tears down, so no
        // later test finds this component or its old calls.
        ReplaceComRegistrationForTesting(kComponentClsid, nullptr);
        ResetComRegistrationsForTesting();
        g_log.calls.clear();
        CExchangeServerTest::TearDown();
    }

    // The audit files of a client folder, spelled in other case than the patterns.
    void MakeAuditBasis(const std::string& client) const
    {
        // The first two files are the ones that belong in the package. annat.txt lies beside them
        // and must be left out, and RAKAR.DBF gives the send a transfer folder to remove.
        Write(client + "/SIE-lager/Ard2Srn2013.xse", "#FLAGGA 0");
        Write(client + "/SIE-lager/ARD_Atgarder.xml", "<Atgarder/>");
        Write(client + "/SIE-lager/annat.txt", "inte med");
        Write(client + "/VykData/Transfer/RAKAR.DBF", "dbf");
    }

    // Runs one send with a fresh object and fixed client details, so cases differ in folder,
    // target and embedded flag alone. out is filled by the call and owned by the caller's CBstr.
    HRESULT SendAudit(const std::string& client, const std::string& savePathIn, CBstr& out, bool embedded = false)
    {
        IVykExchange2* o = NewObject();
        CBstr k("1234"), n("Testab"), org("556677-8899"), year("2013"), path(Folder(client)), in(savePathIn);
        const HRESULT hr = o->SendRevisionUtanVyk(k, n, org, year, path, VARIANT_FALSE, in, &out, VARIANT_FALSE,
                                                  ToVariantBool(embedded));
        o->Release();
        return hr;
    }
};

TEST_F(RevisionTest, AnAuditBasisIsPackedFromTheSieFolderAndTheTransferFolderRemoved)
{
    struct Case
    {
        const char* what;
        std::string savePathIn;
        std::string file; // expected, relative to the root
        bool embedded;
    };
    // With no path given, the file lands in SIE-lager as customer number plus "_1", and out is the
    // folder. With a path given, that exact file is written and out is the full file path.
    const Case cases[] = {
        {"default target", "", "client/SIE-lager/1234_1.KTR", false},
        {"a file named by the caller", "F/ARDCOMSRNExport_1.ktr", "F/ARDCOMSRNExport_1.ktr", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.boxes.clear();
        // The files are made anew in each round because the send removes the transfer folder. In
        // the second round SIE-lager also holds 1234_1.KTR from the first, and the name check
        // shows it is not packed.
        MakeAuditBasis("client");
        fs::create_directories(P("F"));
        // An empty path must stay empty: passing it through S() would turn "no target given" into
        // a real path.
        const std::string in = c.savePathIn.empty() ? "" : S(c.savePathIn);
        CBstr out;
        ASSERT_EQ(SendAudit("client", in, out, c.embedded), S_OK);
        ASSERT_TRUE(fs::exists(P(c.file))) << c.file;
        EXPECT_EQ(out.str(), c.savePathIn.empty() ? Folder("client/SIE-lager") : S(c.file));
        EXPECT_FALSE(Exists("client/VykData/Transfer"));
        const auto l = ListContainer(P(c.file), 16976, P(std::string("scratch-") + c.what));
        ASSERT_TRUE(l.opened);
        EXPECT_EQ(l.modules, std::vector<std::string>{"Testab\t556677-8899\t2013"});
        EXPECT_EQ(l.submodules, std::vector<std::string>{"RE"});
        // Compared as a set, since the order in which a folder is listed is not fixed.
        std::set<std::string> names(l.storedNames.begin(), l.storedNames.end());
        EXPECT_EQ(names, (std::set<std::string>{"SIE-lager\\Ard2Srn2013.xse", "SIE-lager\\ARD_Atgarder.xml"}));
        EXPECT_TRUE(m_ui.choices.empty()) << "no path question";
        // The method's own progress window: Cancel hidden, "Genererar data ...".
        ASSERT_FALSE(m_ui.progressCancelShown.empty());
        EXPECT_FALSE(m_ui.progressCancelShown.back());
        EXPECT_NE(std::find(m_ui.progressTexts.begin(), m_ui.progressTexts.end(), "Genererar data ..."),
                  m_ui.progressTexts.end());
        const std::string done = "Filen '" + fs::path(c.file).filename().string() +
                                 "' innehållande revisionsunderlaget för räkenskapsåret '2013' är nu klar för att skickas iväg.";
        // An embedded send stays quiet when it is done; the caller is expected to carry on by
        // itself, so the finished message appears in the first case alone.
        EXPECT_EQ(Shown(done), !c.embedded);
    }
}

TEST_F(RevisionTest, RevisionInfoComesFromTheFileAndItsName)
{
    MakeAuditBasis("client");
    CBstr out;
    ASSERT_EQ(SendAudit("client", "", out), S_OK);
    // The copy has the same bytes as the good file. Its refusal below can therefore come from
    // nothing but the missing "_x" in its name.
    fs::copy_file(P("client/SIE-lager/1234_1.KTR"), P("client/SIE-lager/1234.KTR"));

    IVykExchange2* o = NewObject();
    CBstr badName(S("client/SIE-lager/1234.KTR"));
    CBstr org, kund, namn, year;
    EXPECT_EQ(o->GetRevisionInfo(badName, &org, &kund, &namn, &year), E_ABORT);
    EXPECT_TRUE(Shown("Filen '" + S("client/SIE-lager/1234.KTR") +
                      "' kan ej användas för att ta emot uppgifter. Filnamnet måste vara av formen 'namn_x' där x är filnummret, vanligtvis 1."));
    EXPECT_TRUE(org.IsNull());
    // This name has the right form but no such file exists, so the call has to fail on opening it
    // and not on the name check.
    CBstr missing(S("client/SIE-lager/9999_1.KTR"));
    EXPECT_EQ(o->GetRevisionInfo(missing, &org, &kund, &namn, &year), E_ABORT);

    CBstr good(S("client/SIE-lager/1234_1.KTR"));
    ASSERT_EQ(o->GetRevisionInfo(good, &org, &kund, &namn, &year), S_OK);
    EXPECT_EQ(org.str(), "556677-8899");
    // The module line in the container holds name, organisation number and year. The customer
    // number matches the part of the file name before the underscore: 1234 in 1234_1.KTR.
    EXPECT_EQ(kund.str(), "1234");
    EXPECT_EQ(namn.str(), "Testab");
    EXPECT_EQ(year.str(), "2013");
    o->Release();
}

TEST_F(RevisionTest, AReceivedAuditBasisIsImportedByTheComponentWhenItCarriesRakar)
{
    // calls is the exact sequence the component must see, and warned tells whether the user is
    // told that the class is not registered.
    struct Case
    {
        const char* what;
        bool rakar;
        bool component;
        std::vector<std::pair<DISPID, std::string>> calls;
        bool warned;
    };
    const std::string target = "target";
    const Case cases[] = {
        {"with RAKAR.DBF", true, true,
         {{DISPID_VykData_ProgramCode, ""}, {DISPID_VykData_OpenFolder, "" /* filled below */}, {DISPID_VykData_Import, ""}},
         false},
        {"without RAKAR.DBF", false, true, {}, false},
        {"no component", true, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.boxes.clear();
        g_log.calls.clear();
        fs::remove_all(P(target));
        // Registrations are cleared before the conditional one. Otherwise the component of an
        // earlier case would still be there when "no component" runs.
        ResetComRegistrationsForTesting();
        ReplaceComRegistrationForTesting(kComponentClsid, nullptr);
        if (c.component)
            CoRegisterClassObject(kComponentClsid, kVykDataProgId, &g_componentFactory);
        // A container holding the transfer folder, as an earlier program wrote it.
        std::vector<std::pair<std::string, std::string>> files = {{"SIE-lager\\ARD2SRN2013.XSE", "#FLAGGA 0"}};
        if (c.rakar)
            files.push_back({"VykData\\Transfer\\RAKAR.DBF", "dbf"});
        Write("in/1234_1.KTR", StoredTransfer(16976, "Testab\t5566778899\t2013", "", {{"RE", files}}));
        IVykExchange2* o = NewObject();
        CBstr file(S("in/1234_1.KTR")), save(Folder(target));
        // The receive succeeds in all three cases. A missing component costs the import and gives
        // a warning, but the received files stay.
        EXPECT_EQ(o->ReceiveRevision(file, save), S_OK);
        o->Release();
        EXPECT_EQ(Read(target + "/SIE-lager/ARD2SRN2013.XSE"), "#FLAGGA 0");
        EXPECT_FALSE(Exists(target + "/VykData/Transfer")) << "the transfer folder is removed";
        // The full folder path is not known when the table is written, so it is put in here. The
        // other cases expect no calls, and the size check keeps index 1 valid.
        auto expected = c.calls;
        if (expected.size() == 3)
            expected[1].second = Folder(target) + "|true";
        EXPECT_EQ(g_log.calls, expected);
        EXPECT_EQ(Shown("Klassen är inte registrerad."), c.warned);
        EXPECT_FALSE(Shown("Filen är nu mottagen.")) << "an audit basis has no finished message";
        EXPECT_NE(std::find(m_ui.progressTexts.begin(), m_ui.progressTexts.end(), "Bearbetar mottagna data ..."),
                  m_ui.progressTexts.end());
    }
}

TEST_F(RevisionTest, ARefusedOrBadReceiveIsNoSuccess)
{
    struct Case
    {
        const char* what;
        std::string container;
        std::vector<int> answers;
    };
    // Each case fails for a different reason, and just the first queues an answer: 2, which
    // declines. The others must be refused without needing one.
    const Case cases[] = {
        {"the file question declined", StoredTransfer(16976, "Testab\t5566778899\t2013", "",
                                                      {{"RA", {{"SIE-lager\\ARD2SRN2013.XSE", "x"}}}}),
         {2}},
        {"a name outside the audit folders", StoredTransfer(16976, "Testab\t5566778899\t2013", "",
                                                            {{"RE", {{"ardeno\\2013\\bin\\BlkData.bin", "x"}}}}),
         {}},
        {"a damaged file", std::string(40, 'x'), {}},
        {"a closing offered as an audit basis", StoredTransfer(17006, "Testab\t5566778899\t2013", "",
                                                               {{"BS", {{"SIE-lager\\x", "x"}}}}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.boxes.clear();
        fs::remove_all(P("target"));
        // The target already holds an old transfer file, so the refusal is tested against a folder
        // in use. Only the absence of SIE-lager is asserted afterwards.
        Write("target/VykData/Transfer/gammal.txt", "gammal");
        Write("in/1234_1.KTR", c.container);
        for (int a : c.answers)
            m_ui.QueueButton(a);
        IVykExchange2* o = NewObject();
        CBstr file(S("in/1234_1.KTR")), save(Folder("target"));
        EXPECT_EQ(o->ReceiveRevision(file, save), E_ABORT);
        o->Release();
        EXPECT_FALSE(Exists("target/SIE-lager"));
        EXPECT_FALSE(m_ui.boxes.empty()) << "the user is told why";
    }
}

TEST_F(RevisionTest, DeleteTreeRemovesReadOnlyFilesAndNeverFollowsALink)
{
    Write("outside/keep.txt", "kvar");
    Write("tree/a/b.txt", "b");
    Write("tree/ro.txt", "ro");
    // On POSIX, removing a file needs write permission on its folder, not on the file. The folder
    // set to 0555 is thus the harder case: b.txt cannot go until the folder is made writable
    // again.
    chmod(S("tree/ro.txt").c_str(), 0444);
    chmod(S("tree/a").c_str(), 0555);
    // The link leads out of the tree. Deleting must remove the link itself, so that keep.txt
    // behind it survives.
    ASSERT_EQ(symlink(S("outside").c_str(), S("tree/link").c_str()), 0);
    DeleteTree(CString(Folder("tree")));
    EXPECT_FALSE(Exists("tree"));
    EXPECT_EQ(Read("outside/keep.txt"), "kvar");
    // A name check of its own: "/" counts as a separator.
    EXPECT_TRUE(CheckTransferFileName(CString("a/b_1.KTR")));
    EXPECT_TRUE(CheckTransferFileName(CString("a\\b_1.KTR")));
    // A bare name without a folder is refused although it has "_1". In the next line the
    // underscore belongs to the folder, and the file name c.KTR has none, so that is refused too.
    EXPECT_FALSE(CheckTransferFileName(CString("b_1.KTR")));
    EXPECT_FALSE(CheckTransferFileName(CString("a_b/c.KTR")));
}

} // namespace
