/*
 * Gives each test its own folder under /tmp, an initialised application object and exchange
 * objects whose site is the scripted interface m_ui. A test lays out files under m_root, queues
 * its answers in m_ui, runs one transfer through Send or Receive, then checks the result code, the
 * files and what m_ui recorded. Transfer files are checked by listing them through the engine's
 * reader, which collects names from its callbacks and skips each file. StoredTransfer goes the
 * other way and assembles a container as raw bytes, so it can carry names of any form to the
 * reader.
 */
#pragma once

// The exchange server's tests: a temporary folder, the server's application object, objects of
// the class with a scripted interface as their site, a reader of transfer files on the engine's
// own reader, and a writer of hostile containers byte by byte.

#include "ScriptedExchangeUi.h"
#include "exchangeserver/ExchangeSite.h"
#include "exchangeserver/SendRec.h"
#include "exchangeserver/VykExchangeApp.h"
#include "exchangeserver/VykExchangeObj.h"
#include "system/BackupFormat.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace exchangetest {

namespace fs = std::filesystem;

// A BSTR that frees itself.
class CBstr
{
public:
    CBstr() = default;
    explicit CBstr(const std::string& text) : m_b(AnsiToBstr(CString(text))) {}
    ~CBstr() { SysFreeString(m_b); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    operator BSTR() const { return m_b; }
    // Hands out the inner pointer for an out parameter without freeing what is held, so use it
    // only on a CBstr that is still empty.
    BSTR* operator&() { return &m_b; }
    std::string str() const { return std::string(BstrToAnsi(m_b).GetString()); }
    bool IsNull() const { return m_b == nullptr; }

private:
    BSTR m_b = nullptr;
};

// A file that is missing or can't be opened reads as an empty string, so use Exists where that
// difference matters.
inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const fs::path& path, const std::string& data)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the data is written out before
    // the function returns. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << data;
}

// What a transfer file holds, read with the engine's reader.
struct CContainerListing
{
    bool opened = false;
    std::vector<std::string> entries; // module names in the index, info entries included
    std::string companyType;
    std::vector<std::string> modules;   // modules that are not info entries
    std::vector<std::string> submodules;
    std::vector<std::string> storedNames;
};

// Uses the restore callbacks to collect names: submodules are let through so that their files are
// reached, and each file is noted and then skipped.
class CContainerLister : public CPBackupEx
{
public:
    CContainerLister(const std::string& extension, uint16_t kind) : CPBackupEx(BACKUP_MODE_RESTORE), m_extension(extension)
    {
        SetKind(kind);
    }
    CString GetVolumeExtension() override { return CString(m_extension); }
    int ConfirmRestoreSubmodule(const CString&, CString& name) override
    {
        listing.submodules.push_back(name.GetString());
        return BACKUP_GO_ON;
    }
    int ConfirmRestoreFile(const CString&, CString& name) override
    {
        listing.storedNames.push_back(name.GetString());
        return BACKUP_SKIP_FILE;
    }
    int OnModuleFolderMissing(const CString&) override { return BACKUP_GO_ON; }
    void OnFinished() override {}
    CContainerListing listing;

    // Folder, base name and GetVolumeExtension together locate the file, so the first two must be
    // set before OpenForRestore. If that gives zero or less, opened stays false and the listing
    // stays empty.
    void List(const fs::path& file, const fs::path& scratch)
    {
        m_lastFolder = CString(file.parent_path().string() + "/");
        m_containerName = CString(file.stem().string());
        const int count = OpenForRestore();
        if (count <= 0)
            return;
        listing.opened = true;
        // GetModules also holds the info entries, while GetModuleName below counts only the
        // modules to restore; that is why two lists are kept.
        for (const auto& module : GetModules())
            listing.entries.push_back(module->m_name.GetString());
        listing.companyType = GetInfo("CompanyType").GetString();
        for (int i = 0; i < count; ++i) {
            listing.modules.push_back(GetModuleName(i).GetString());
            SelectModule(i, CString(scratch.string()));
        }
        fs::create_directories(scratch);
        // Run drives the Confirm callbacks, so submodules and storedNames fill only here, after
        // every module has been selected.
        Run(CString(scratch.string()));
    }

private:
    std::string m_extension;
};

inline CContainerListing ListContainer(const fs::path& file, uint16_t kind, const fs::path& scratch)
{
    std::string extension = file.extension().string();
    // The reader wants the extension without its dot. The test for empty matters because substr(1)
    // throws on an empty string.
    if (!extension.empty())
        extension = extension.substr(1);
    CContainerLister lister(extension, kind);
    lister.List(file, scratch);
    return lister.listing;
}

// ---- containers written byte by byte, for names the engine's writer would never store ----

struct Bytes
{
    std::string s;
    Bytes& U8(unsigned v) { s += static_cast<char>(v); return *this; }
    Bytes& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Bytes& U32(uint32_t v) { for (int i = 0; i < 4; ++i) U8((v >> (8 * i)) & 0xFF); return *this; }
    Bytes& U64(uint64_t v) { for (int i = 0; i < 8; ++i) U8((v >> (8 * i)) & 0xFF); return *this; }
    Bytes& Raw(const std::string& raw) { s += raw; return *this; }
    // The length counts the closing zero: "ab" becomes 03 00 00 00 61 62 00.
    Bytes& Text(const std::string& text) { return U32(static_cast<uint32_t>(text.size() + 1)).Raw(text).U8(0); }
    // Has no length in front, so a text of 14 digits takes 15 bytes with its zero.
    Bytes& Time(const char* text) { return Raw(text).U8(0); }
};

struct CSubmoduleFiles
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> files; // stored name, data
};

// One module of stored (uncompressed) members after the info entry "CompanyType".
inline std::string StoredTransfer(uint16_t kind, const std::string& moduleName, const std::string& companyType,
                                  const std::vector<CSubmoduleFiles>& submodules)
{
    Bytes b;
    // The zero after the version holds the place of the index position. Kind takes 2 bytes and
    // version 4, so it starts at byte 6; with 8 bytes for itself and 15 for the time, the module
    // begins at byte 29.
    b.U16(kind).U32(kBackupVersion).U64(0).Time("20131002143005");
    const size_t module = b.s.size();
    b.U16(kBackupTagModule);
    for (const CSubmoduleFiles& sub : submodules) {
        b.U16(kBackupTagSubmodule).Text(sub.name);
        for (const auto& [name, data] : sub.files)
            b.U16(kBackupTagFile).Text(name).Time("20120304050607").Time("20120304050607").U8(0).U64(data.size()).Raw(data);
    }
    const size_t index = b.s.size();
    // Two entries: the info entry, which carries its value inside its name and points at no data,
    // and the module with the position of its tag.
    b.U16(kBackupTagIndex).U32(2);
    b.Text(MakeBackupInfoName("CompanyType", CString(companyType)).GetString()).U16(0).U64(0).U32(0);
    b.Text(moduleName).U16(1).U64(module).U32(0);
    Bytes offset;
    offset.U64(index);
    // Overwrites exactly the 8 reserved bytes, so the positions already taken stay valid.
    b.s.replace(6, offset.s.size(), offset.s);
    return b.s;
}

class CExchangeServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be a writable array, since mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/vykexchangeXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_app.InitInstance();
    }
    void TearDown() override
    {
        m_app.ExitInstance();
        std::error_code ignored;
        // Gives the owner full rights to the root again, since a test may have removed them and
        // the removal below would then fail. Errors are ignored so that cleaning up doesn't throw.
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }

    // The argument must not start with a slash, because joining an absolute path would drop
    // m_root.
    fs::path P(const std::string& relative) const { return m_root / relative; }
    std::string S(const std::string& relative) const { return P(relative).string(); }
    // A folder path as the program passes it: with a trailing separator.
    std::string Folder(const std::string& relative) const { return S(relative) + "/"; }
    void Write(const std::string& relative, const std::string& data) const { WriteAll(P(relative), data); }
    std::string Read(const std::string& relative) const { return ReadAll(P(relative)); }
    // Looks at the entry itself without following it, so a link with a missing target still counts
    // as existing.
    bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(P(relative))); }

    // Every file below a folder, relative to it.
    std::set<std::string> Files(const std::string& relative) const
    {
        std::set<std::string> out;
        std::error_code error;
        const fs::path base = P(relative);
        if (!fs::exists(base))
            return out;
        // Links are listed as entries and not entered, even those that point to a folder. Empty
        // folders leave no trace, a missing base gives an empty set, and an error ends the walk
        // with what was found so far.
        for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error))
            if (!it->is_directory() || it->is_symlink())
                out.insert(fs::relative(it->path(), base).string());
        return out;
    }
    // The names and contents of every file below a folder.
    std::map<std::string, std::string> Contents(const std::string& relative) const
    {
        std::map<std::string, std::string> out;
        for (const std::string& f : Files(relative))
            out[f] = Read(relative + "/" + f);
        return out;
    }

    // A closing folder with a few files: bin/BlkData.bin, bin/Konton.dat and a document.
    void MakeClosing(const std::string& closingFolder, const std::string& tag = "") const
    {
        Write(closingFolder + "/bin/BlkData.bin", "BLKDATA" + tag + std::string(3000, 'x'));
        Write(closingFolder + "/bin/Konton.dat", "1910 Kassa" + tag);
        Write(closingFolder + "/Rapport.rtf", "{\\rtf1 " + tag + "}");
    }

    // A new object with the scripted interface as its site (one reference).
    IVykExchange2* NewObject()
    {
        // The factory and the site interface are released once used; the returned reference
        // belongs to the caller, who must release it.
        void* factory = nullptr;
        EXPECT_EQ(VykExchangeGetClassObject(CLSID_VykExchangeObj, IID_IClassFactory, &factory), S_OK);
        void* object = nullptr;
        EXPECT_EQ(static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IID_IVykExchange2, &object), S_OK);
        static_cast<IClassFactory*>(factory)->Release();
        auto* exchange = static_cast<IVykExchange2*>(object);
        void* withSite = nullptr;
        EXPECT_EQ(exchange->QueryInterface(IID_IObjectWithSite, &withSite), S_OK);
        static_cast<IObjectWithSite*>(withSite)->SetSite(&m_ui);
        static_cast<IObjectWithSite*>(withSite)->Release();
        return exchange;
    }

    // SendArdeno through a new object; the path of the save dialog queued before.
    HRESULT Send(const std::string& dataDir, const std::string& kundNr, const std::string& orgNr,
                 const std::string& closing, bool companyEdition, CBstr& savePathOut,
                 const std::string& savePathIn = "", VARIANT_BOOL email = VARIANT_FALSE, bool group = false)
    {
        // Each call uses a fresh object and releases it before returning. The name "Testab" and
        // the type "1" are fixed; group picks SendKoncern over SendArdeno. savePathOut must come
        // in empty, since its address is passed on.
        IVykExchange2* o = NewObject();
        CBstr d(dataDir), k(kundNr), n("Testab"), org(orgNr), type("1"), a(closing), in(savePathIn);
        const HRESULT hr = group ? o->SendKoncern(d, k, n, org, type, a, email, in, &savePathOut, ToVariantBool(companyEdition))
                                 : o->SendArdeno(d, k, n, org, type, a, email, in, &savePathOut, ToVariantBool(companyEdition));
        o->Release();
        return hr;
    }

    // Filled by reference because CBstr can't be copied. Take a new one for each Receive, as the
    // old strings aren't freed first; hr starts as a failure so that an unused one can't pass for
    // success.
    struct Received
    {
        HRESULT hr = E_FAIL;
        CBstr kundNr, namn, orgNr, companyType, ardeno, savePathOut;
    };
    // ReceiveArdeno (or ReceiveKoncern) of the file queued for the open dialog.
    void Receive(Received& r, const std::string& dataDir, const std::string& orgNrIn, const std::string& kundNrIn,
                 bool companyEdition, bool group = false, const std::string& savePathIn = "")
    {
        // The In values are what the caller already knows, while the numbers read from the
        // transfer come back in r.
        IVykExchange2* o = NewObject();
        CBstr d(dataDir), in(savePathIn), org(orgNrIn), k(kundNrIn);
        r.hr = group ? o->ReceiveKoncern(d, &r.kundNr, &r.namn, &r.orgNr, &r.companyType, &r.ardeno, in, &r.savePathOut,
                                          org, k, ToVariantBool(companyEdition))
                     : o->ReceiveArdeno(d, &r.kundNr, &r.namn, &r.orgNr, &r.companyType, &r.ardeno, in, &r.savePathOut,
                                        org, k, ToVariantBool(companyEdition));
        o->Release();
    }

    // Compares the whole text, not a part of it, against every box since the fixture was made.
    bool Shown(const std::string& text) const
    {
        for (const auto& box : m_ui.boxes)
            if (box.text == text)
                return true;
        return false;
    }

    // The test framework builds a new fixture for each test, so folder, queues and records start
    // out fresh.
    fs::path m_root;
    CVykExchangeApp m_app;
    CScriptedExchangeUi m_ui;
};

} // namespace exchangetest
