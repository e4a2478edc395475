// Installs the report files and charts of accounts of resources/mall (UTF-8, LF) into a
// template folder in the forms the program reads: code page 437 for "ARKONVID.MAL" (read with
// PC8 conversion), cp1252 for the others, CR LF line ends.
#include "platform/text/CodePage.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: mallconv target-folder source...\n";
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string source = argv[i];
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::cerr << source << ": cannot open\n";
            return 1;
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
        const std::string bytes = name == "ARKONVID.MAL" ? AnsiToPc8(ansi.str()) : ansi.str();
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out << bytes;
        if (!out) {
            std::cerr << folder << "/" << name << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
