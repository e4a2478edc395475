#pragma once

// A stand-in for the fixed-asset register's export object: registered under its ProgID while
// it lives, it answers each command by the script entry whose command word (the text of the
// command's KOMMANDO element) it names, and records every command text it was handed.

#include "platform/text/String.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CFakeDorregExport
{
public:
    CFakeDorregExport();
    ~CFakeDorregExport();
    CFakeDorregExport(const CFakeDorregExport&) = delete;
    CFakeDorregExport& operator=(const CFakeDorregExport&) = delete;

    // Command word ("SKAPAFÖRETAGSLISTA", "SKAPATILLGÅNGSDATA", "HÄMTA") to the reply text.
    std::map<std::string, std::string> script;
    // A command without a script entry answers this.
    std::string unknownReply = "<ROOT><FEL>Okänt kommando</FEL></ROOT>";
    // When set, answers every command (its whole text) in place of the script.
    std::function<std::string(const std::string& command)> answer;
    std::vector<std::string> commands;
};
