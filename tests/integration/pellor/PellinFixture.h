#pragma once

// The fixture of the kit client's tests: a temporary HOME, scripted message boxes, a clean
// client context and a Pellor installation with the fake kit in "<home>/pellor/gemensamt".

#include "../../platform/os/TempHome.h"

#include "FakePellorKit.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "integration/pellor/PellinAPI.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class PellinTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetPellinApiContext();
        ResetTraceLogForTesting();
        MakeDir("pellor");
        MakeDir("pellor/gemensamt");
        MakeDir("pellor/bolag");
    }
    void TearDown() override
    {
        ResetTraceLogForTesting();
        TempHomeTest::TearDown();
    }

    CString AnsiPath(const std::string& rel) const { return Utf8ToAnsi(Path(rel)); }
    CString KitFolder() const { return AnsiPath("pellor/gemensamt"); }
    CString CompanyFolder() const { return AnsiPath("pellor/bolag"); }

    // Installs the fake kit in the common folder.
    CFakePellorInstallation& Install(bool withInfoFile = true)
    {
        m_installation = std::make_unique<CFakePellorInstallation>(KitFolder(), withInfoFile);
        return *m_installation;
    }
    CFakePellorKit& Kit() { return m_installation->kit(); }

    std::unique_ptr<CPellinAPI> MakeClient(bool keepOpen = false)
    {
        return std::make_unique<CPellinAPI>("Tovra Ardeno", KitFolder(), CompanyFolder(), keepOpen);
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> ShownTexts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : boxes.Shown())
            texts.emplace_back(request.text.GetString());
        return texts;
    }

    CScriptedMessageBoxes boxes;
    std::unique_ptr<CFakePellorInstallation> m_installation;
};
