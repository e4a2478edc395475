// Fuzz entry point: the bytes as a request document to the program's own mapping server, with
// every "Filnamn" parameter rewritten into the input's sandbox (the final name of the path kept,
// reduced to plain characters), beside a mapping table already there.
//
// Whatever the bytes, the reply parses, its Status is "OK" or "FEL" and a failure carries its
// number; a table that was saved loads again; nothing is written outside the sandbox. A request
// whose file name the rewrite could not pin inside the sandbox is not sent.

#include "FuzzSupport.h"

#include "mapping/ChartXml.h"
#include "mapping/server/LocalMappingServer.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"
#include "system/XmlDom.h"
#include "values/StrUtil.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char kTable[] = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
                      "<Accounts chartOfAccountsType='EUBAS' savedBy='Tovra Ardeno' savedOn='2013-12-31'>\r\n"
                      "<Account>\r\n<Id>1510</Id>\r\n<Name>Kundfordringar</Name>\r\n<BaseId>1510</BaseId>\r\n"
                      "</Account>\r\n</Accounts>\r\n</Accounting>\r\n";

const char kBaseChart[] = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Accounting>\r\n<Accounts>\r\n"
                          "<Account><Id>1510</Id><Name>Kundfordringar</Name><SRU corporation=\"7251\"/></Account>\r\n"
                          "<Account><Id>1910</Id><Name>Kassa</Name></Account>\r\n"
                          "<Account><Id>1930</Id><Name>F\xF6retagskonto</Name></Account>\r\n"
                          "</Accounts>\r\n</Accounting>\r\n";

const char kBas95Chart[] = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<Accounting>\r\n<Accounts chartOfAccountsType=\"BAS95\">\r\n"
                           "<Account><Id>1010</Id><Name>Kassa</Name><BaseId>1910</BaseId></Account>\r\n"
                           "<Account><Id>1020</Id><Name>Bank</Name><BaseId>1930</BaseId></Account>\r\n"
                           "</Accounts>\r\n</Accounting>\r\n";

// The server's data files, written once per process into its private home.
void UseOwnDataFiles()
{
    static std::string folder;
    if (folder.empty() || !std::filesystem::exists(folder)) {
        folder = fuzz::CProcessHome::Path() + "/mall";
        std::filesystem::create_directories(folder);
        fuzz::WriteFile(folder + "/baskontoplan.xml", kBaseChart);
        fuzz::WriteFile(folder + "/kontoplan_bas95.xml", kBas95Chart);
        fuzz::WriteFile(folder + "/kontoplan_eubas.xml", kBaseChart);
        // No NE2007 chart: that command answers with the data-file failure.
        SetMappingServerDataFolderForTesting(folder.c_str());
    }
}

// The final name of a path, kept to letters, digits, dots, hyphens and underscores.
std::string PlainName(const std::string& value)
{
    const std::size_t slash = value.find_last_of("/\\");
    std::string name;
    for (char c : value.substr(slash == std::string::npos ? 0 : slash + 1)) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || (c == '.' && !name.empty()))
            name += c;
        if (name.size() >= 40)
            break;
    }
    return name.empty() ? std::string("tabell.IKT") : name;
}

// Every text after a "Filnamn" name closed by a quote and ">" up to the next "<" becomes the
// sandbox path of its plain name.
std::string RewriteFileNames(std::string request, const std::string& folder)
{
    for (std::size_t at = request.find("Filnamn"); at != std::string::npos; at = request.find("Filnamn", at + 1)) {
        std::size_t open = at + 7;
        while (open < request.size() && (request[open] == '\'' || request[open] == '"' || request[open] == ' '))
            ++open;
        if (open >= request.size() || request[open] != '>')
            continue;
        ++open;
        const std::size_t close = std::min(request.find('<', open), request.size());
        const std::string path = folder + "/" + PlainName(request.substr(open, close - open));
        request.replace(open, close - open, path);
    }
    return request;
}

// The file name the server takes from the request, as it reads it.
bool FileName(const CString& request, CString& name)
{
    CPXMLReader reader;
    CreateDomDocument(reader);
    name = CString();
    if (!reader.Load(request, nullptr))
        return false;
    if (reader.SelectNode("/document/field/parameter[@name = 'Filnamn']"))
        name = reader.GetNodeText();
    return true;
}

// A name the server may be given: a plain file directly in the sandbox folder (or no name).
bool InsideFolder(const CString& name, const std::string& folder)
{
    if (name.IsEmpty())
        return true;
    const std::string text = name.str();
    if (text.compare(0, folder.size() + 1, folder + "/") != 0)
        return false;
    const std::string rest = text.substr(folder.size() + 1);
    return !rest.empty() && rest.find_first_of("/\\") == std::string::npos && rest != "." && rest != "..";
}

struct Reply
{
    CString name, status, number;
};

Reply CheckReply(const CString& text)
{
    CPXMLReader reader;
    CreateDomDocument(reader);
    FUZZ_REQUIRE(reader.Load(text, nullptr), "the reply does not parse");
    Reply reply;
    FUZZ_REQUIRE(reader.SelectNode("/document/field/parameter[@name = 'Namn']"), "no Namn in the reply");
    reply.name = reader.GetNodeText();
    FUZZ_REQUIRE(reader.SelectNode("/document/field/parameter[@name = 'Status']"), "no Status in the reply");
    reply.status = reader.GetNodeText();
    FUZZ_REQUIRE(reply.status == "OK" || reply.status == "FEL", "the Status is " + reply.status.str());
    if (reply.status == "FEL") {
        FUZZ_REQUIRE(reader.SelectNode("/document/field/parameter[@name = 'Felnr']"), "a failure without Felnr");
        reply.number = reader.GetNodeText();
        FUZZ_REQUIRE(!reader.SelectNode("/document/field[@type = 'Data']"), "a failure with data");
    }
    return reply;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseOwnDataFiles();
    fuzz::CSandbox box;
    fuzz::WriteFile(box.Work("tabell.IKT"), kTable);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const CString request(RewriteFileNames(input, box.Work()));
    CString name;
    if (FileName(request, name) && !InsideFolder(name, box.Work()))
        return 0;

    BeginSilentMessages();
    const CString answer = CLocalMappingServer::Answer(request);
    const CString shown = EndSilentMessages();
    FUZZ_REQUIRE(shown.IsEmpty(), "the server showed a message: " + shown.str());
    const Reply reply = CheckReply(answer);

    if (reply.status == "OK" && CompareNoCaseSv(reply.name, "SparaKopplingstabell") == 0) {
        CString load = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n"
                       "<field type='Kommando'>\r\n<parameter name='Namn'>LaddaKopplingstabell</parameter>\r\n"
                       "<parameter name='Filnamn'>";
        load += name;
        load += "</parameter>\r\n</field>\r\n</document>\r\n";
        FUZZ_REQUIRE(InsideFolder(name, box.Work()) && !name.IsEmpty(), "a table saved without a sandbox name");
        FUZZ_REQUIRE(CheckReply(CLocalMappingServer::Answer(load)).status == "OK", "a saved table does not load");
    }
    box.RequireNothingOutside();
    return 0;
}
