// Turns the string table sources (UTF-8, one `id<TAB>"text"` a line, C escapes) into C++.
// The generated file is compiled with the program's literal rule, so the texts become cp1252.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: strtab out.cpp in.txt...\n";
        return 2;
    }
    std::map<unsigned long, std::string> texts;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot open\n";
            return 1;
        }
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            size_t tab = line.find('\t');
            size_t q1 = line.find('"');
            if (tab == std::string::npos || q1 == std::string::npos || q1 < tab || line.size() < q1 + 2 ||
                line.back() != '"') {
                std::cerr << argv[i] << ":" << lineNo << ": expected id<TAB>\"text\"\n";
                return 1;
            }
            std::string idText = line.substr(0, tab);
            char* end = nullptr;
            unsigned long id = std::strtoul(idText.c_str(), &end, 0);
            if (end == idText.c_str() || *end != '\0') {
                std::cerr << argv[i] << ":" << lineNo << ": bad id '" << idText << "'\n";
                return 1;
            }
            std::string body = line.substr(q1 + 1, line.size() - q1 - 2);
            // An unescaped quote inside would end the literal early.
            for (size_t k = 0; k < body.size(); ++k) {
                if (body[k] == '\\') {
                    ++k;
                } else if (body[k] == '"') {
                    std::cerr << argv[i] << ":" << lineNo << ": unescaped quote\n";
                    return 1;
                }
            }
            if (!body.empty() && body.back() == '\\' && (body.size() < 2 || body[body.size() - 2] != '\\')) {
                std::cerr << argv[i] << ":" << lineNo << ": dangling backslash\n";
                return 1;
            }
            if (texts.count(id)) {
                std::cerr << argv[i] << ":" << lineNo << ": id " << id << " defined twice\n";
                return 1;
            }
            texts[id] = body;
        }
    }
    std::ostringstream out;
    out << "// Generated from resources/strings; do not edit.\n";
    out << "#include \"platform/text/StringTable.h\"\n#include <algorithm>\n#include <iterator>\n\n";
    out << "namespace {\nstruct Entry { unsigned id; const char* text; };\n";
    out << "const Entry kTable[] = {\n";
    for (auto& [id, body] : texts)
        out << "    {" << id << "u, \"" << body << "\"},\n";
    if (texts.empty())
        out << "    {0u, nullptr},\n";
    out << "};\n}\n\n";
    out << "const char* LookupStringTable(unsigned id)\n{\n"
           "    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,\n"
           "        [](const Entry& e, unsigned v) { return e.id < v; });\n"
           "    if (it == std::end(kTable) || it->id != id)\n        return nullptr;\n"
           "    return it->text;\n}\n";
    std::string newText = out.str();
    std::ifstream old(argv[1], std::ios::binary);
    std::stringstream oldText;
    oldText << old.rdbuf();
    if (old && oldText.str() == newText)
        return 0;
    std::ofstream o(argv[1], std::ios::binary);
    o << newText;
    return o ? 0 : 1;
}
