// The mapping server's proposal for a whole chart, as AutoMapUnmappedAccounts asks it: one
// "KopplaKonton" through the program's own server for every five- and six-digit account,
// followed by FindMapping of each, at 2,000 and 20,000 accounts.
//
// The reference does the same round trip with libxml2 alone: it writes the account list and the
// request document around it, parses both as the server, looks each account's base up in a hash
// map of the base chart, writes the proposals and the reply around them, parses both as the
// client into a hash map and looks every account up in it. The counter "ratio" is proposal time
// over that reference's; the goal is at most 2. "lookup_ratio" is against the bare hash lookups
// alone, the floor of any form of the work. The 20,000 run should take at most about ten times
// the 2,000 run.
//
//   bench_MappingProposal --benchmark_counters_tabular=true

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "mapping/KopplingsTabell.h"
#include "mapping/server/LocalMappingServer.h"
#include "system/MessageBox.h"

#include "platform/text/CodePage.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct CProposalSetup
{
    CProposalSetup()
    {
        SetMessageBoxDisplay(&boxes);
        SetMappingServerDataFolderForTesting(ARDENO_MALL);
        RegisterMappingServer();
        GetBokfData().m_ChartType = 2;
        base.LoadBaseAccounts();
        CKopplingsKontoInfo entry;
        for (int i = 0; base.GetBaseAccountAt(i, &entry); ++i) {
            baseNumbers.push_back(entry.m_Number);
            baseNames.emplace(entry.m_Number, AnsiToUtf8(entry.m_Name.view()));
        }
    }
    CScriptedMessageBoxes boxes;
    CKopplingsTabell base{true};
    std::vector<int> baseNumbers;
    std::unordered_map<int, std::string> baseNames; // UTF-8, as libxml2 takes and gives text
};

CProposalSetup& Setup()
{
    static CProposalSetup setup;
    return setup;
}

// Sub-accounts of the base chart's accounts: five digits, then six.
std::vector<int> Accounts(int count)
{
    const std::vector<int>& bases = Setup().baseNumbers;
    std::vector<int> accounts;
    accounts.reserve(static_cast<size_t>(count));
    for (int k = 0; static_cast<int>(accounts.size()) < count; ++k)
        for (size_t i = 0; i < bases.size() && static_cast<int>(accounts.size()) < count; ++i)
            accounts.push_back(k < 10 ? bases[i] * 10 + k : bases[i] * 100 + k % 100);
    return accounts;
}


// ---- the reference: the same documents through libxml2 alone -------------------------------

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// A document written with libxml2's writer into memory; start(writer) writes the elements.
template <typename Write>
std::string WriteDocument(Write write)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
    // UTF-8 throughout: a document carried inside another as CDATA must be in the writer's own
    // encoding.
    xmlTextWriterStartDocument(writer, "1.0", "UTF-8", nullptr);
    write(writer);
    xmlTextWriterEndDocument(writer);
    xmlFreeTextWriter(writer);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

void WriteInt(xmlTextWriterPtr writer, const char* name, int value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    xmlTextWriterWriteElement(writer, X(name), X(digits));
}

// A command document: the name, then the data parameter as CDATA.
std::string WriteCommand(const char* command, bool reply, const char* dataName, const std::string& data)
{
    return WriteDocument([&](xmlTextWriterPtr w) {
        xmlTextWriterStartElement(w, X("document"));
        xmlTextWriterWriteAttribute(w, X("version"), X("1"));
        xmlTextWriterStartElement(w, X("field"));
        xmlTextWriterWriteAttribute(w, X("type"), X("Kommando"));
        xmlTextWriterStartElement(w, X("parameter"));
        xmlTextWriterWriteAttribute(w, X("name"), X("Namn"));
        xmlTextWriterWriteString(w, X(command));
        xmlTextWriterEndElement(w);
        if (reply) {
            xmlTextWriterStartElement(w, X("parameter"));
            xmlTextWriterWriteAttribute(w, X("name"), X("Status"));
            xmlTextWriterWriteString(w, X("OK"));
            xmlTextWriterEndElement(w);
        }
        xmlTextWriterEndElement(w);
        xmlTextWriterStartElement(w, X("field"));
        xmlTextWriterWriteAttribute(w, X("type"), X("Data"));
        xmlTextWriterStartElement(w, X("parameter"));
        xmlTextWriterWriteAttribute(w, X("name"), X(dataName));
        xmlTextWriterWriteCDATA(w, X(data.c_str()));
        xmlTextWriterEndElement(w);
        xmlTextWriterEndElement(w);
        xmlTextWriterEndElement(w);
    });
}

xmlNode* FirstElement(xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

xmlNode* NextElement(xmlNode* node) { return FirstElement(node ? node->next : nullptr); }

bool Named(const xmlNode* node, const char* name) { return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0; }

std::string Content(xmlNode* node)
{
    xmlChar* text = xmlNodeGetContent(node);
    std::string result = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return result;
}

// The data parameter of a parsed command document (the command's name checked).
std::string DataOf(const std::string& document, const char* command)
{
    xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr, XML_PARSE_NONET);
    std::string data;
    bool named = false;
    for (xmlNode* field = FirstElement(doc ? xmlDocGetRootElement(doc)->children : nullptr); field; field = NextElement(field))
        for (xmlNode* parameter = FirstElement(field->children); parameter; parameter = NextElement(parameter)) {
            xmlChar* name = xmlGetProp(parameter, X("name"));
            const std::string value = Content(parameter);
            if (std::strcmp(reinterpret_cast<const char*>(name), "Namn") == 0)
                named = value == command;
            else if (std::strcmp(reinterpret_cast<const char*>(name), "Status") != 0)
                data = value;
            xmlFree(name);
        }
    xmlFreeDoc(doc);
    return named ? data : std::string();
}

// Calls visit(account element) for each Account of an Accounting/Accounts document.
template <typename Visit>
void ForEachAccount(const std::string& document, Visit visit)
{
    xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlNode* accounts = doc ? FirstElement(xmlDocGetRootElement(doc)->children) : nullptr;
    for (xmlNode* account = FirstElement(accounts ? accounts->children : nullptr); account; account = NextElement(account))
        visit(account);
    xmlFreeDoc(doc);
}

struct CReferenceMapping
{
    int base = 0;
    std::string name;
};

// One round trip; returns the client's table of proposals.
std::unordered_map<int, CReferenceMapping> ReferenceRoundTrip(const std::vector<int>& accounts)
{
    const std::unordered_map<int, std::string>& baseNames = Setup().baseNames;
    // The client's request.
    const std::string list = WriteDocument([&](xmlTextWriterPtr w) {
        xmlTextWriterStartElement(w, X("Accounting"));
        xmlTextWriterStartElement(w, X("Accounts"));
        xmlTextWriterWriteAttribute(w, X("chartOfAccountsType"), X("BAS2013"));
        for (int number : accounts) {
            xmlTextWriterStartElement(w, X("Account"));
            WriteInt(w, "Id", number);
            xmlTextWriterEndElement(w);
        }
        xmlTextWriterEndElement(w);
        xmlTextWriterEndElement(w);
    });
    const std::string request = WriteCommand("KopplaKonton", false, "Konton", list);

    // The server: the request read, each account's base looked up, the reply written.
    std::vector<int> numbers;
    ForEachAccount(DataOf(request, "KopplaKonton"), [&](xmlNode* account) {
        for (xmlNode* child = FirstElement(account->children); child; child = NextElement(child))
            if (Named(child, "Id"))
                numbers.push_back(std::atoi(Content(child).c_str()));
    });
    const std::string proposals = WriteDocument([&](xmlTextWriterPtr w) {
        xmlTextWriterStartElement(w, X("Accounting"));
        xmlTextWriterStartElement(w, X("Accounts"));
        for (int number : numbers) {
            xmlTextWriterStartElement(w, X("Account"));
            WriteInt(w, "Id", number);
            const auto found = baseNames.find(number >= 100000 ? number / 100 : number / 10);
            if (found != baseNames.end()) {
                WriteInt(w, "BaseId", found->first);
                xmlTextWriterWriteElement(w, X("Name"), X(found->second.c_str()));
            }
            xmlTextWriterEndElement(w);
        }
        xmlTextWriterEndElement(w);
        xmlTextWriterEndElement(w);
    });
    const std::string reply = WriteCommand("KopplaKonton", true, "Kopplingar", proposals);

    // The client: the reply read into its table.
    std::unordered_map<int, CReferenceMapping> table;
    table.reserve(accounts.size());
    ForEachAccount(DataOf(reply, "KopplaKonton"), [&](xmlNode* account) {
        int number = 0;
        CReferenceMapping mapping;
        for (xmlNode* child = FirstElement(account->children); child; child = NextElement(child)) {
            if (Named(child, "Id"))
                number = std::atoi(Content(child).c_str());
            else if (Named(child, "BaseId"))
                mapping.base = std::atoi(Content(child).c_str());
            else if (Named(child, "Name"))
                mapping.name = Content(child);
        }
        table.emplace(number, std::move(mapping));
    });
    return table;
}

double Elapsed(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void MappingProposal(benchmark::State& state)
{
    const std::vector<int> accounts = Accounts(static_cast<int>(state.range(0)));
    std::unordered_map<int, int> reference;
    for (int number : Setup().baseNumbers)
        reference.emplace(number, number);
    // The shared store of a closing: the base chart loaded, so that FindMapping also takes the
    // field codes.
    CKopplingsTabell store(true);
    store.LoadBaseAccounts();
    double proposal = 0, plain = 0, roundTrip = 0;
    long mapped = 0, looked = 0, referenceMapped = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        store.LoadKopplaKonto(&accounts);
        for (int number : accounts) {
            int code1 = 0, code2 = 0;
            CString name;
            mapped += store.FindMapping(number, &code1, &code2, &name) > 0;
        }
        proposal += Elapsed(start);

        const Clock::time_point roundTripStart = Clock::now();
        const std::unordered_map<int, CReferenceMapping> table = ReferenceRoundTrip(accounts);
        for (int number : accounts) {
            const auto it = table.find(number);
            referenceMapped += it != table.end() && it->second.base > 0;
        }
        roundTrip += Elapsed(roundTripStart);

        const Clock::time_point referenceStart = Clock::now();
        for (int number : accounts) {
            const auto it = reference.find(number >= 100000 ? number / 100 : number / 10);
            looked += it != reference.end();
        }
        plain += Elapsed(referenceStart);
    }
    benchmark::DoNotOptimize(looked);
    const double runs = static_cast<double>(state.iterations());
    state.counters["proposal_ms"] = 1000 * proposal / runs;
    state.counters["reference_ms"] = 1000 * roundTrip / runs;
    state.counters["ratio"] = roundTrip > 0 ? proposal / roundTrip : 0;
    state.counters["lookup_ratio"] = plain > 0 ? proposal / plain : 0;
    state.counters["mapped"] = static_cast<double>(mapped) / runs;
    // Both sides must find the same accounts, or the comparison says nothing.
    if (referenceMapped != mapped)
        state.SkipWithError("the reference mapped other accounts");
}

BENCHMARK(MappingProposal)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
