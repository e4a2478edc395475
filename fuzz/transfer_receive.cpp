// Received transfer files: any bytes as the one volume of a ".KTB" (ReceiveArdeno), ".KTK"
// (ReceiveKoncern) or ".KTR" (ReceiveRevision) file, chosen by the first byte; the second
// byte's lowest bit chooses the company edition's layout for a closing. The user answers "Ja"
// to every question. The data root holds a closing of its own and links to a folder beside it.
// Nothing may be written outside the received closing's folder ("SIE-lager" and
// "VykData/Transfer" for an audit basis), no temporary file may stay, the file stays as it was,
// and a refused member makes the answer E_ABORT.

#include "FuzzSupport.h"

#include "../tests/exchangeserver/support/ScriptedExchangeUi.h"
#include "exchangeserver/ExchangeSite.h"
#include "exchangeserver/VykExchangeObj.h"
#include "platform/text/CodePage.h"
#include "platform/gui/FileChooser.h"
#include "system/Backup.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"

#include <map>
#include <sys/stat.h>

namespace {

// The server's windows handed to the scripted interface for one input, and the process's own
// seams put back afterwards (the replay runs every entry point in one process).
class CServerSeams
{
public:
    CServerSeams()
        : m_boxes(SetMessageBoxDisplay(nullptr)), m_files(SetFileChooser(nullptr)), m_folders(SetFolderChooser(nullptr))
    {
        InstallExchangeSeams();
    }
    ~CServerSeams()
    {
        SetMessageBoxDisplay(m_boxes);
        SetFileChooser(m_files);
        SetFolderChooser(m_folders);
        SetBackupMailSender(nullptr);
        SetBackupPathDialog(nullptr);
        ResetExchangeContext();
    }

private:
    CMessageBoxDisplay* m_boxes;
    FileChooser m_files;
    FolderChooser m_folders;
};

std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> out;
    for (const std::string& name : fuzz::ListTree(folder)) {
        struct stat st = {};
        const std::string path = folder + "/" + name;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            out[name] = fuzz::ReadFile(path);
        else
            out[name] = S_ISLNK(st.st_mode) ? "<link>" : "<folder>";
    }
    return out;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Below(const std::string& name, const std::string& folder)
{
    if (folder.empty())
        return false;
    std::string a = name, b = folder;
    for (auto* s : {&a, &b})
        for (char& c : *s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int kind = data[0] % 3;
    const bool companyEdition = (data[1] & 1) != 0 && kind != 2;
    const std::string container(reinterpret_cast<const char*>(data + 2), size - 2);

    fuzz::CSandbox box;
    const std::string in = box.Work("in"), root = box.Work("root");
    std::filesystem::create_directories(in);
    fuzz::WriteFile(root + "/ardeno/2012/bin/BlkData.bin", "gammal 2012");
    fuzz::WriteFile(root + "/556677-8899/2012/bin/BlkData.bin", "gammal 2012");
    fuzz::WriteFile(root + "/SIE-lager/ARD2SRN2012.XSE", "gammal");
    symlink(box.Outside().c_str(), (root + "/ardeno/link").c_str());
    symlink(box.Outside().c_str(), (root + "/link").c_str());
    symlink((box.Outside() + "/file.txt").c_str(), (root + "/ardeno/2012/file.txt").c_str());
    const char* names[] = {"1234_2013.KTB", "1234_K1.KTK", "1234_1.KTR"};
    const std::string file = in + "/" + names[kind];
    fuzz::WriteFile(file, container);
    const auto before = Snapshot(root);

    CScriptedExchangeUi ui;
    ui.answerFirst = true;
    for (int i = 0; i < 4; ++i)
        ui.QueueFile(file);
    HRESULT hr = E_FAIL;
    std::string closingFolder;
    {
        CServerSeams seams;
        void* factory = nullptr;
        VykExchangeGetClassObject(CLSID_VykExchangeObj, IID_IClassFactory, &factory);
        void* object = nullptr;
        static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IID_IVykExchange2, &object);
        static_cast<IClassFactory*>(factory)->Release();
        auto* exchange = static_cast<IVykExchange2*>(object);
        void* withSite = nullptr;
        exchange->QueryInterface(IID_IObjectWithSite, &withSite);
        static_cast<IObjectWithSite*>(withSite)->SetSite(&ui);
        static_cast<IObjectWithSite*>(withSite)->Release();

        BSTR dataDir = AnsiToBstr(CString(root + "/"));
        BSTR empty = AnsiToBstr(CString());
        BSTR orgNrIn = AnsiToBstr(CString("556677-8899"));
        BSTR kundNrIn = AnsiToBstr(CString("1234"));
        BSTR kundNr = nullptr, namn = nullptr, orgNr = nullptr, type = nullptr, ardeno = nullptr, out = nullptr;
        if (kind == 2) {
            BSTR path = AnsiToBstr(CString(file));
            hr = exchange->ReceiveRevision(path, dataDir);
            SysFreeString(path);
        } else if (kind == 0) {
            hr = exchange->ReceiveArdeno(dataDir, &kundNr, &namn, &orgNr, &type, &ardeno, empty, &out, orgNrIn, kundNrIn,
                                         companyEdition ? VARIANT_TRUE : VARIANT_FALSE);
        } else {
            hr = exchange->ReceiveKoncern(dataDir, &kundNr, &namn, &orgNr, &type, &ardeno, empty, &out, orgNrIn,
                                          kundNrIn, companyEdition ? VARIANT_TRUE : VARIANT_FALSE);
        }
        if (SUCCEEDED(hr) && kind != 2) {
            const std::string closing = BstrToAnsi(ardeno).GetString();
            FUZZ_REQUIRE(!closing.empty() && closing.find_first_of("/\\") == std::string::npos && closing != "." &&
                             closing != "..",
                         "a received closing name is one folder name: " + closing);
            // The names read are in the program's code page, the names on disk in UTF-8.
            closingFolder = AnsiToUtf8((companyEdition ? std::string(BstrToAnsi(orgNr).GetString()) + "/" + closing
                                                       : std::string(kind == 0 ? "ardeno/" : "lumaro/") + closing)
                                           .c_str());
        }
        for (BSTR b : {dataDir, empty, orgNrIn, kundNrIn, kundNr, namn, orgNr, type, ardeno, out})
            SysFreeString(b);
        exchange->Release();
    }

    box.RequireNothingOutside();
    FUZZ_REQUIRE(fuzz::ReadFile(file) == container, "the transfer file stays as it was");
    for (const std::string& name : fuzz::ListTree(box.Work()))
        FUZZ_REQUIRE(name.find("~PBTMP~") == std::string::npos, "a temporary file stayed: " + name);
    const auto after = Snapshot(root);
    for (const auto& [name, content] : after) {
        const auto old = before.find(name);
        if (old != before.end() && old->second == content)
            continue;
        const bool allowed = kind == 2 ? name == "SIE-lager" || name == "VykData" || Below(name, "SIE-lager") ||
                                             Below(name, "VykData")
                                       : Lower(name) == Lower(closingFolder) || Below(name, closingFolder) || Below(closingFolder, name);
        FUZZ_REQUIRE(allowed, "written outside the received closing: " + name);
    }
    for (const auto& [name, content] : before)
        FUZZ_REQUIRE(after.count(name) || Below(name, "VykData"), "removed: " + name);
    bool refused = false;
    for (const auto& b : ui.boxes)
        refused |= b.text.find("pekar utanf") != std::string::npos;
    FUZZ_REQUIRE(!refused || hr == E_ABORT, "a refused member answers E_ABORT");
    return 0;
}
