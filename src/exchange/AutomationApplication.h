#pragma once

// The program as an automation server: other programs of the bureau ask its version, list the
// companies and closings of a data folder and have one closing exported to a file. Every method
// answers one line of XML in the program's code page; the requests come as XML too. One object
// serves one calling connection; a lock file shuts out every other object while one holds it.
//
// The methods work on the program's one closing data model through the main frame's open, read
// what they need and reset the model again without saving: a closing is never written here.
// Nothing in this file touches a window; the open and the application's flags are reached
// through CAutomationHost.

#include "platform/text/String.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What the server needs of the program above the data model.
class CAutomationHost
{
public:
    virtual ~CAutomationHost() = default;
    // The main frame's open of a closing folder (trailing separator), silent and not
    // interactive; customerLayout as a customer number was given; the export form names the
    // company folder and sets the last flag. 1 when the closing is open.
    virtual int OpenClosing(const CString& folder, bool customerLayout, CString& message,
                            const CString& companyFolder, bool exportForm) = 0;
    virtual CString GetCurrentDataFolder() = 0;
    virtual void SetCurrentDataFolder(const CString& folder) = 0;
    // The program's client-manager mode flag.
    virtual void SetClientManagerMode(bool on) = 0;
    // The company folders of a data folder (subfolders holding "BOLAG.BIN"): folder name and
    // company name, in the open dialog's order.
    virtual std::vector<std::pair<CString, CString>> ListCompanyClosings(const CString& root) = 0;
    // "BlkData.bin" in the folder's "BIN" folder, names in any case.
    virtual bool IsClosingFolder(const CString& folder) = 0;
};

// The host of the running program (the main frame, or a frame without a window when the
// program runs headless); a test may put its own in place (null: the program's again).
CAutomationHost& GetAutomationHost();
void SetAutomationHostForTests(CAutomationHost* host);

class CAutomationApplication
{
public:
    CAutomationApplication();
    ~CAutomationApplication();
    CAutomationApplication(const CAutomationApplication&) = delete;
    CAutomationApplication& operator=(const CAutomationApplication&) = delete;

    // True when this object holds the lock file, taking it now or holding it already.
    bool LockSingleCaller();

    CString GetArdenoVersion();
    CString GetArdenoInfo(const CString& request);
    CString DoArdenoExport(const CString& request);

    // Creates the objects of the calling connections; one process serves them all. The
    // callback runs when the last living object is released.
    class CAutomationApplicationFactory
    {
    public:
        std::unique_ptr<CAutomationApplication> CreateObject();
        int GetObjectCount() const { return m_objects; }
        bool HasMadeObject() const { return m_madeAny; }
        void SetLastReleased(std::function<void()> callback) { m_lastReleased = std::move(callback); }
        // Writes (true) or removes (false) the class's entries under
        // HKEY_CURRENT_USER\Software\Classes: the ProgID with its class id, and the class id with
        // its ProgID and its local server (the program with " --automation-server").
        static bool UpdateRegistry(bool registerClass);

    private:
        friend class CAutomationApplication;
        void Released();
        int m_objects = 0;
        bool m_madeAny = false;
        std::function<void()> m_lastReleased;
    };

private:
    int m_lockFile = -1;
    // Made by the factory, which counts it until it goes.
    bool m_counted = false;
};

// The one factory of the program.
CAutomationApplication::CAutomationApplicationFactory& GetAutomationFactory();

// The type library's entry beside the class id: "TypeLib" and its "Version" "1.0".
bool RegisterAutomationTypeLib();
// Removes the entries of UpdateRegistry and RegisterAutomationTypeLib.
bool UnregisterAutomationServer();

// The company-form number of a CompanyType text: "AB" 1, "Stiftelse" 2, "HB" 3, "Enskild" 4, else -1.
int AutomationCompanyForm(const CString& companyType);
// The lock file's path; empty when the per-user folder cannot be had.
CString GetAutomationLockPath();
