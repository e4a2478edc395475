#pragma once

// Register documents built from small pieces, an import whose check list and schedule creation
// are scripted, and the fixture of the asset schedules (fiscal year 2012, its chart) with the
// schedule tree answering the closing's walks.

#include "../../schedules/assets/AssetTestSupport.h"

#include "schedules/framework/ScheduleTree.h"
#include "sie/assets/ImportAnl.h"

#include <functional>
#include <string>
#include <vector>

namespace assettest {

inline std::string Attr(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + value + "\"";
}

inline std::string Konto(const std::string& type, const std::string& number)
{
    return "<KONTO" + Attr("TYP", type) + Attr("KONTONUMMER", number) + "/>";
}

// One asset: its attributes written as given, then its KONTO children.
inline std::string Asset(const std::string& attributes, const std::string& accounts = "")
{
    return "<TILLGÅNG" + attributes + ">" + accounts + "</TILLGÅNG>";
}

// An asset of account `account` acquired on `acquired` with a depreciation type and a code.
inline std::string SimpleAsset(const std::string& number, const std::string& acquired, int account,
                               const std::string& type = "Maskiner/inventarier", const std::string& code = "",
                               const std::string& more = "")
{
    return Asset(Attr("TILLGÅNGSNUMMER", number) + Attr("BENÄMNING", "Tillgång " + number)
                     + Attr("AVSKRIVNINGSTYP", type) + Attr("ANSKAFFNINGSDATUM", acquired)
                     + Attr("ANSKAFFNINGSPRIS", "1000.00") + Attr("BOKSLUTSBILAGA", code) + more,
                 Konto("Tillgångskonto", std::to_string(account)));
}

inline std::string Year(const std::string& body, const std::string& start = "2012-01-01",
                        const std::string& end = "2012-12-31")
{
    return "<RÄKENSKAPSÅR" + Attr("ÅRETSSTART", start) + Attr("ÅRETSSLUT", end) + ">" + body + "</RÄKENSKAPSÅR>";
}

inline std::string Document(const std::string& companyBody, const std::string& companyAttributes = "")
{
    return "<ROOT><TYP>TILLGÅNGSDATA</TYP><FÖRETAG" + companyAttributes + ">" + companyBody + "</FÖRETAG></ROOT>";
}

// The import with its user's part scripted: the check list answers `choose`, after `onChoose`
// has changed the ticks; the schedules made are only counted.
class CScriptedImport : public CImportAnl
{
public:
    bool ChooseSchedules() override
    {
        ++chooseCalls;
        if (onChoose)
            onChoose(*this);
        return choose;
    }
    void CreateSchedules() override
    {
        ++createCalls;
        if (makeSchedules)
            CImportAnl::CreateSchedules();
    }
    CXMLReader& Reader() { return m_reader; }

    bool choose = false;
    bool makeSchedules = false;
    int chooseCalls = 0;
    int createCalls = 0;
    std::function<void(CImportAnl&)> onChoose;
};

// The closing's walks over the schedule tree; a deletion takes the node and its schedule.
class CTreeDeletingClosingHost : public CScheduleTreeClosingHost
{
public:
    void DeleteScheduleOfNode(int index) override
    {
        if (CNodeInfo* node = GetScheduleTree().GetAt(index))
            GetScheduleTree().RemoveNode(node);
    }
};

class AssetImportTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        previousHost = SetNewClosingHost(&walk);
    }
    void TearDown() override
    {
        SetNewClosingHost(previousHost);
        AssetTest::TearDown();
    }

    // The texts of every box shown so far.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : boxes.Shown())
            texts.push_back(std::string(request.text));
        return texts;
    }

    CTreeDeletingClosingHost walk;
    CNewClosingHost* previousHost = nullptr;
};

} // namespace assettest
