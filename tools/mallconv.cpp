// Installs the report files and charts of accounts of resources/mall (UTF-8, LF) into a
// template folder in the forms the program reads: code page 437 for "ARKONVID.MAL" (read with
// PC8 conversion), cp1252 for the others, CR LF line ends.
//
//   mallconv target-folder source...
//   mallconv --combine target-file header-records balance-sheet-source income-statement-source
//
// The second form writes a combined statement template, as the template export writes one: the
// header records (comma-separated keywords, e.g. "ARL,K3"), then each single template inside its
// "BR" ... "BRSLUT" and "RR" ... "RRSLUT" section. It is made from the same sources as the single
// files, so the two never drift apart.
#include "platform/text/CodePage.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The installed bytes of one source file; false when it cannot be read.
bool Convert(const std::string& source, std::string& bytes)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source << ": cannot open\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string lines;
    for (char c : text.str()) {
        if (c == '\r')
            continue;
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    const std::string name = source.substr(source.find_last_of('/') + 1);
    const CString ansi = Utf8ToAnsi(lines);
    bytes = name == "ARKONVID.MAL" ? AnsiToPc8(ansi.str()) : ansi.str();
    return true;
}

bool Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

int Combine(const std::string& target, const std::string& headers, const std::string& balanceSheet,
            const std::string& incomeStatement)
{
    std::string br;
    std::string rr;
    if (!Convert(balanceSheet, br) || !Convert(incomeStatement, rr))
        return 1;
    std::string bytes;
    std::stringstream list(headers);
    std::string keyword;
    while (std::getline(list, keyword, ','))
        if (!keyword.empty())
            bytes += "#" + keyword + "\r\n";
    bytes += "#BR\r\n" + br + "#BRSLUT\r\n#RR\r\n" + rr + "#RRSLUT\r\n";
    return Write(target, bytes) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::string(argv[1]) == "--combine")
        return Combine(argv[2], argv[3], argv[4], argv[5]);
    if (argc < 3) {
        std::cerr << "usage: mallconv target-folder source...\n"
                     "       mallconv --combine target-file headers balance-sheet income-statement\n";
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string source = argv[i];
        std::string bytes;
        if (!Convert(source, bytes))
            return 1;
        if (!Write(folder + "/" + source.substr(source.find_last_of('/') + 1), bytes))
            return 1;
    }
    return 0;
}
