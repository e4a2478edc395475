#pragma once

// A fixed-asset register for the tests, registered under the register's ProgID while it lives:
// it records the commands it gets and answers the polls after a set number of them, with the
// prepared company list or asset document, or with a failure reply.

#include "FakeDorregExport.h"

#include <functional>
#include <string>
#include <vector>

struct CFakeRegisterScript
{
    // The replies once the data is prepared; "" answers FEL with no text.
    std::string companyReply;
    std::string assetReply;
    // Polls answered "not ready" before the reply.
    int pollsBeforeReady = 0;
    // Called before each poll's answer with the poll's number in its phase (1, 2, ...).
    std::function<void(bool assets, int poll)> onPoll;
    std::vector<std::string> commands;
};

// The register installed for the life of the object: the scripted export object answers each
// command through the polling rules below.
class CFakeRegister
{
public:
    CFakeRegister() { m_export.answer = [this](const std::string& command) { return Answer(command); }; }
    CFakeRegister(const CFakeRegister&) = delete;
    CFakeRegister& operator=(const CFakeRegister&) = delete;

    CFakeRegisterScript script;

private:
    std::string Answer(const std::string& command)
    {
        script.commands.push_back(command);
        if (command.find("SKAPAFÖRETAGSLISTA") != std::string::npos) {
            m_assets = false;
            m_polls = 0;
            return "<ROOT><STATUS>KLAR</STATUS></ROOT>";
        }
        if (command.find("SKAPATILLGÅNGSDATA") != std::string::npos) {
            m_assets = true;
            m_polls = 0;
            return "<ROOT><STATUS>KLAR</STATUS></ROOT>";
        }
        ++m_polls;
        if (script.onPoll)
            script.onPoll(m_assets, m_polls);
        if (m_polls <= script.pollsBeforeReady)
            return "<ROOT><STATUS>ARBETAR</STATUS></ROOT>";
        const std::string& ready = m_assets ? script.assetReply : script.companyReply;
        return ready.empty() ? "<ROOT><STATUS>FEL</STATUS><FELTEXT> </FELTEXT></ROOT>" : ready;
    }

    CFakeDorregExport m_export;
    bool m_assets = false;
    int m_polls = 0;
};
