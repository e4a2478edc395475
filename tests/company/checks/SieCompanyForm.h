#pragma once

// The company form a SIE file's #FTYP names, as the guide's form list numbers it (an empty row
// first): E a sole trader (4), HB and KB a partnership (3), I and S a non-profit association or a
// foundation (2); AB, EK (an economic association) or none an aktiebolag (1).

#include <sstream>
#include <string>

inline int CompanyFormOfSieType(const std::string& type)
{
    if (type == "E")
        return 4;
    if (type == "HB" || type == "KB")
        return 3;
    if (type == "I" || type == "S")
        return 2;
    return 1;
}

// The form of the file's own #FTYP record; 1 without one.
inline int CompanyFormOfSieFile(const std::string& sie)
{
    const size_t at = sie.find("#FTYP ");
    if (at == std::string::npos)
        return 1;
    std::istringstream fields(sie.substr(at + 6));
    std::string type;
    fields >> type;
    return CompanyFormOfSieType(type);
}
