// Turns the dialog-template sources (resources/dialogs/*.dlg, UTF-8) into C++ tables. The
// texts are written as octal escapes of their cp1252 bytes, so the generated file means the
// same whatever literal rule compiles it.
#include "platform/gui/DialogTemplate.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Literal(const CString& text)
{
    std::string out = "\"";
    for (int i = 0; i < text.GetLength(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?')
            out += static_cast<char>(c);
        else
        {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Hex(DWORD v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: dlgtmpl out.cpp in.dlg...\n";
        return 2;
    }
    std::vector<DialogTemplate> all;
    std::set<unsigned> ids;
    for (int i = 2; i < argc; ++i)
    {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in)
        {
            std::cerr << argv[i] << ": cannot open\n";
            return 1;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<DialogTemplate> these;
        CString error;
        if (!ParseDialogTemplates(ss.str(), these, error))
        {
            std::cerr << argv[i] << ": " << error.GetString() << "\n";
            return 1;
        }
        for (DialogTemplate& t : these)
        {
            if (!ids.insert(t.id).second)
            {
                std::cerr << argv[i] << ": dialog " << t.id << " is defined in another file too\n";
                return 1;
            }
            all.push_back(std::move(t));
        }
    }

    std::ostringstream o;
    o << "// Generated from resources/dialogs by tools/dlgtmpl.cpp; do not edit.\n"
      << "#include \"platform/gui/DialogTemplate.h\"\n\nnamespace {\n";
    for (const DialogTemplate& t : all)
    {
        if (t.items.empty())
            continue;
        o << "const DialogItemDef kItems" << t.id << "[] = {\n";
        for (const DialogItemTemplate& it : t.items)
            o << "    {" << Literal(it.className) << ", " << it.id << ", " << Literal(it.text) << ", " << Hex(it.style)
              << ", " << Hex(it.exStyle) << ", " << it.x << ", " << it.y << ", " << it.cx << ", " << it.cy << "},\n";
        o << "};\n";
    }
    o << "const DialogTemplateDef kTemplates[] = {\n";
    for (const DialogTemplate& t : all)
        o << "    {" << t.id << "u, " << Literal(t.caption) << ", " << Hex(t.style) << ", " << Hex(t.exStyle) << ", "
          << t.pointSize << ", " << Literal(t.faceName) << ", " << t.x << ", " << t.y << ", " << t.cx << ", " << t.cy
          << ", " << (t.items.empty() ? std::string("nullptr") : "kItems" + std::to_string(t.id)) << ", "
          << t.items.size() << "},\n";
    if (all.empty())
        o << "    {0u, \"\", 0u, 0u, 8, \"\", 0, 0, 0, 0, nullptr, 0},\n";
    o << "};\n} // namespace\n\n"
      << "const DialogTemplateDef* GetBuiltInDialogTemplates(int* count)\n{\n"
      << "    *count = " << all.size() << ";\n    return kTemplates;\n}\n";

    std::string text = o.str();
    {
        std::ifstream old(argv[1], std::ios::binary);
        std::stringstream cur;
        cur << old.rdbuf();
        if (old && cur.str() == text)
            return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : 1;
}
