/*
 * Gives the online tests a fixture whose members are both script and record. A test fills
 * loginAnswers, storeChoice, chosenValue and chooseOk before a request, the dialog callbacks set
 * in SetUp use them, and loginUsers and shownRows tell afterwards which dialogs came. The
 * callbacks and the secret store point into the fixture, so TearDown unhooks them before its
 * members are destroyed.
 */
#pragma once

// A home of its own for each test (settings, the client's settings file and the trace log under
// it), the application's settings in it, scripted message boxes and dialogs, a fake backend and
// an in-memory secret store.

#include "VelmorFake.h"
#include "exchange/OnlineRequests.h"
#include "platform/os/SecretStore.h"
#include "platform/os/TraceLog.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

class COnlineTestApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override { return userFolder; }
    CString userFolder;
};

inline std::string ReadWholeFile(const fs::path& path)
{
    // Binary mode keeps the "\r\n" that the tests compare; a missing file reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/ardeno-online-XXXXXX";
        root = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ResetTraceLogForTesting();
        fs::create_directories(root / "user");
        app.userFolder = (root / "user").c_str();
        app.profilePath = (root / "user" / "Ardeno.ini").c_str();
        app.profileSection = "Ardeno";
        SetSecretStore(&secrets);
        ResetOnlineDialogs();
        OnlineDialogs().login = [this](const CString& user, CString& password, bool& store) {
            // Recorded before the answer is looked at, so a cancelled dialog counts as shown too.
            loginUsers.push_back(user);
            if (loginAnswers.empty())
                return false;
            password = loginAnswers.front();
            loginAnswers.erase(loginAnswers.begin());
            store = storeChoice;
            return true;
        };
        OnlineDialogs().selectCompany = [this](const std::vector<CString>& rows, const CString&, CString& value) {
            shownRows = rows;
            value = chosenValue;
            return chooseOk;
        };
    }

    void TearDown() override
    {
        ResetOnlineDialogs();
        SetSecretStore(nullptr);
        ResetTraceLogForTesting();
        std::error_code ignored;
        // With the error code a failed removal does not throw out of the teardown.
        fs::remove_all(root, ignored);
    }

    void WriteSetting(const char* key, const char* value)
    {
        app.WriteProfileString(app.profileSection, key, value);
    }

    std::string TraceText() const { return ReadWholeFile(GetTraceLogPath().GetString()); }

    fs::path root;
    COnlineTestApp app;
    CMemorySecretStore secrets;
    CScriptedMessageBoxes boxes;
    CVelmorFakeScope backend;
    std::vector<CString> loginUsers;
    std::vector<CString> loginAnswers;
    bool storeChoice = false;
    std::vector<CString> shownRows;
    CString chosenValue;
    bool chooseOk = true;
};
