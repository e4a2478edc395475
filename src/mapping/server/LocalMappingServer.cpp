#include "mapping/server/LocalMappingServer.h"

#include "data/BasChart.h"
#include "mapping/ChartXml.h"
#include "mapping/MappingProtocol.h"
#include "platform/os/FileSystem.h"
#include "statements/BrRrMall.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Texts of the server's failures.
constexpr unsigned kTextUnknownCommand = 29301;
constexpr unsigned kTextFileMissing = 29302;
constexpr unsigned kTextNoMappingTable = 29303;
constexpr unsigned kTextSaveFailed = 29304;
constexpr unsigned kTextDataFile = 29305;
constexpr unsigned kTextUnknownChartType = 29306;
constexpr unsigned kTextUnreadableRequest = 29307;

const char kAccountsPath[] = "/Accounting/Accounts";

// ---- numbers and names -------------------------------------------------------------------------

bool SameName(const CString& a, const char* b) { return CompareNoCaseSv(a, b) == 0; }

// ---- the installed data ------------------------------------------------------------------------

enum EDataFile { kBaseChart, kChartBas95, kChartEuBas, kChartNe2007, kDataFileCount };

const char* const kDataFileNames[kDataFileCount] = {"baskontoplan.xml", "kontoplan_bas95.xml",
                                                    "kontoplan_eubas.xml", "kontoplan_ne2007.xml"};

// The standard statement templates whose rows a proposal must respect: a base account proposed
// for an account lies in the same row as the account's own number in each of them, whichever
// of them the closing prints with.
const char* const kStatementTemplateNames[] = {"Br.Mal", "Rr.Mal", "brk2.mal", "rrk2.mal", "Brg.mal", "Rrg.mal"};

struct CDataFile
{
    bool loaded = false;
    CString text;
};

// The account ranges of one template row.
using CRowRanges = std::vector<std::pair<int, int>>;

// Read once on first use and never changed afterwards (the test seam starts over).
struct CServerData
{
    CString folder;
    CDataFile files[kDataFileCount];
    std::unordered_map<int, CString> baseNames; // base chart: number -> name, first entry wins
    std::unordered_map<int, int> bas95Base;     // BAS95 chart: number -> its base account
    // The rows of each statement template that could be read, in the template's order.
    bool templatesLoaded = false;
    std::vector<std::vector<CRowRanges>> templateRows;
    // The base chart's numbers in ascending order, each with its rows in the templates.
    bool baseRowsIndexed = false;
    std::vector<std::pair<int, std::vector<int>>> baseRows;
};

CServerData& Data()
{
    static CServerData data;
    return data;
}

CString DataFilePath(EDataFile file)
{
    const CString& folder = Data().folder;
    return folder.IsEmpty() ? GetTemplateFilePath(kDataFileNames[file])
                            : CombinePath(folder, kDataFileNames[file]);
}

// Calls visit(reader) with the reader's current node on each account of the loaded document's
// Accounts element, after the reader has been positioned on it.
template <typename Visit>
void ForEachAccount(CPXMLReader& reader, Visit visit)
{
    if (!reader.SelectNode(kAccountsPath))
        return;
    for (CPXMLNode account = reader.FirstChild(); account; account = reader.NextSibling(account)) {
        // The walk over the account's children moves the reader; the account stays the anchor.
        visit(reader, account);
    }
}

// The children of the node the reader was last moved to: name and text of each.
template <typename Visit>
void ForEachChild(CPXMLReader& reader, Visit visit)
{
    for (CPXMLNode child = reader.FirstChild(); child; child = reader.NextSibling(child))
        visit(reader.GetNodeName(), reader.GetNodeText());
}

void IndexBaseChart(CPXMLReader& reader, CServerData& data)
{
    ForEachAccount(reader, [&](CPXMLReader& r, const CPXMLNode&) {
        int number = 0;
        CString name;
        // As the client's base-account reader: of "Id" and "BaseId" the later one counts.
        ForEachChild(r, [&](const CString& child, const CString& text) {
            if (SameName(child, "Id") || SameName(child, "BaseId"))
                number = ParseXmlNumber(text);
            else if (SameName(child, "Name"))
                name = text;
        });
        data.baseNames.emplace(number, name);
    });
}

void IndexBas95Chart(CPXMLReader& reader, CServerData& data)
{
    ForEachAccount(reader, [&](CPXMLReader& r, const CPXMLNode&) {
        int number = 0;
        int base = 0;
        ForEachChild(r, [&](const CString& child, const CString& text) {
            if (SameName(child, "Id"))
                number = ParseXmlNumber(text);
            else if (SameName(child, "BaseId"))
                base = ParseXmlNumber(text);
        });
        if (base > 0)
            data.bas95Base.emplace(number, base);
    });
}

// A document text that parses and holds the Accounts element of a chart or mapping table. No
// XML document holds a zero byte: a text with one is refused, not read up to it, since what is
// handed on would be another text than the one read.
bool IsAccountsDocument(CPXMLReader& reader, const CString& text)
{
    return text.view().find('\0') == std::string_view::npos && reader.Load(text, nullptr) &&
           reader.SelectNode(kAccountsPath);
}

// The data file's text, read and checked on first use; null when it cannot be read.
const CDataFile* LoadDataFile(EDataFile file)
{
    CServerData& data = Data();
    CDataFile& entry = data.files[file];
    if (entry.loaded)
        return &entry;
    std::string bytes;
    if (!ReadWholeFile(DataFilePath(file), bytes, kMaxXmlDocumentBytes))
        return nullptr;
    CString text(bytes);
    CPXMLReader reader;
    CreateDomDocument(reader);
    if (!IsAccountsDocument(reader, text))
        return nullptr;
    if (file == kBaseChart)
        IndexBaseChart(reader, data);
    else if (file == kChartBas95)
        IndexBas95Chart(reader, data);
    entry.text = std::move(text);
    entry.loaded = true;
    return &entry;
}

// The rows of a statement template file: the ranges of each "INTERVALL" record, in the file's
// order. A template that cannot be read gives no rows and so sets no bound on the proposals.
std::vector<CRowRanges> ReadTemplateRows(const CString& path)
{
    std::vector<CRowRanges> rows;
    CSieFile file(true);
    if (!file.OpenRead(path))
        return rows;
    CString line;
    while (file.ReadLine(line)) {
        if (CompareNoCaseSv(CSieFile::GetField(line, 0), "#INTERVALL") != 0)
            continue;
        CRowRanges ranges = ParseIntervalRanges(NormalizeIntervalText(CSieFile::GetField(line, 1)));
        if (!ranges.empty())
            rows.push_back(std::move(ranges));
    }
    return rows;
}

void LoadStatementTemplates()
{
    CServerData& data = Data();
    if (data.templatesLoaded)
        return;
    data.templatesLoaded = true;
    for (const char* name : kStatementTemplateNames) {
        const CString path = data.folder.IsEmpty() ? GetTemplateFilePath(name) : CombinePath(data.folder, name);
        std::vector<CRowRanges> rows = ReadTemplateRows(path);
        if (!rows.empty())
            data.templateRows.push_back(std::move(rows));
    }
}

// The row of each template that holds the account, as the statements place it: the first row
// whose ranges hold it; -1 where no row does.
std::vector<int> StatementRowsOf(int account)
{
    const CServerData& data = Data();
    std::vector<int> key;
    key.reserve(data.templateRows.size());
    for (const std::vector<CRowRanges>& rows : data.templateRows) {
        int found = -1;
        for (size_t row = 0; row < rows.size() && found < 0; ++row)
            for (const auto& [low, high] : rows[row])
                if (low <= account && account <= high) {
                    found = static_cast<int>(row);
                    break;
                }
        key.push_back(found);
    }
    return key;
}

void IndexBaseRows()
{
    CServerData& data = Data();
    if (data.baseRowsIndexed)
        return;
    data.baseRowsIndexed = true;
    LoadStatementTemplates();
    for (const auto& entry : data.baseNames)
        data.baseRows.emplace_back(entry.first, StatementRowsOf(entry.first));
    std::sort(data.baseRows.begin(), data.baseRows.end());
}

// ---- replies -----------------------------------------------------------------------------------

struct CReply
{
    int error = 0; // 0: OK
    CString text;
    CString details;
    CString dataName;
    CString data;
    bool hasData = false;

    void Fail(int number, unsigned textId, const CString& argument, const CString& detail = CString())
    {
        error = number;
        text.Format(LoadResString(textId), argument.GetString());
        details = detail;
    }
    void SetData(const char* name, const CString& value)
    {
        hasData = true;
        dataName = name;
        data = value;
    }
};

CString WriteReply(const CString& command, const CReply& reply)
{
    CPXMLWriter writer = StartCommandDocument(command);
    writer.WriteElementWithAttr("parameter", "name", "Status", reply.error == 0 ? "OK" : "FEL");
    if (reply.error != 0) {
        CString number;
        number.Format("%d", reply.error);
        writer.WriteElementWithAttr("parameter", "name", "Felnr", number);
        writer.WriteElementWithAttr("parameter", "name", "Feltext", reply.text);
        writer.WriteElementWithAttr("parameter", "name", "Feldetaljer", reply.details);
    }
    writer.CloseElement("field");
    if (reply.error == 0 && reply.hasData) {
        writer.OpenTag("field");
        writer.WriteAttrText("type", "Data");
        writer.EndStartTag();
        writer.WriteParameter(reply.dataName, reply.data);
        writer.CloseElement("field");
    }
    writer.CloseElement("document");
    return writer.text;
}

struct CProposal
{
    int account = 0;
    int base = 0; // 0: none
    CString name;
};

// An Accounting/Accounts document of the proposals, in their order.
CString WriteProposals(const std::vector<CProposal>& proposals)
{
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl(kMappingXmlDeclaration);
    writer.OpenTag("Accounting");
    writer.EndStartTag();
    writer.OpenTag("Accounts");
    writer.EndStartTag();
    for (const CProposal& proposal : proposals) {
        writer.OpenTag("Account");
        writer.EndStartTag();
        writer.WriteIntElement("Id", proposal.account);
        if (proposal.base > 0) {
            writer.WriteIntElement("BaseId", proposal.base);
            writer.WriteElement("Name", proposal.name, false);
        }
        writer.CloseElement("Account");
    }
    writer.CloseElement("Accounts");
    writer.CloseElement("Accounting");
    return writer.text;
}

void FailDataFile(CReply& reply, EDataFile file)
{
    reply.Fail(kMappingErrorDataFile, kTextDataFile, CString(), DataFilePath(file));
}

// ---- the commands ------------------------------------------------------------------------------

CString KommandoParameter(CPXMLReader& request, const char* name)
{
    CString path;
    path.Format("/document/field/parameter[@name = '%s']", name);
    return request.SelectNode(path) ? request.GetNodeText() : CString();
}

bool DataParameter(CPXMLReader& request, const char* name, CString& value)
{
    CString path;
    path.Format("/document/field[@type = 'Data']/parameter[@name = '%s']", name);
    if (!request.SelectNode(path))
        return false;
    value = request.GetNodeText();
    return true;
}

void GetBaseChart(CReply& reply)
{
    if (const CDataFile* chart = LoadDataFile(kBaseChart))
        reply.SetData("Baskonton", chart->text);
    else
        FailDataFile(reply, kBaseChart);
}

void GetChart(CPXMLReader& request, CReply& reply)
{
    const CString type = KommandoParameter(request, "Kontoplanstyp");
    if (type.IsEmpty()) {
        reply.SetData("Kontoplan", WriteProposals({}));
        return;
    }
    EDataFile file = kDataFileCount;
    if (SameName(type, "BAS95"))
        file = kChartBas95;
    else if (SameName(type, "EUBAS"))
        file = kChartEuBas;
    else if (SameName(type, "NE2007"))
        file = kChartNe2007;
    if (file == kDataFileCount) {
        reply.Fail(kMappingErrorUnknownChartType, kTextUnknownChartType, type);
        return;
    }
    if (const CDataFile* chart = LoadDataFile(file))
        reply.SetData("Kontoplan", chart->text);
    else
        FailDataFile(reply, file);
}

// The base account nearest to the number among those of the same statement rows that also pass
// the filter; the lower one of two as near. 0 when there is none.
template <typename Filter>
int NearestBaseAccount(int number, const std::vector<int>& rows, Filter filter)
{
    int best = 0;
    for (const auto& [base, baseRows] : Data().baseRows) {
        if (baseRows != rows || !filter(base))
            continue;
        if (best == 0 || std::abs(base - number) < std::abs(best - number))
            best = base;
    }
    return best;
}

// The base account a BAS number belongs under when the base chart does not hold the number
// itself: the nearest base account of its account group (the three-digit group, then the
// two-digit one) that lies in the same row of every statement template, so that the account
// prints where its number says. A contra account of the fixed assets goes to a contra account
// (one of its own kind, write-downs or depreciation, first) and any other number to an account
// that is none, so that the base account's name and field codes say what the account holds. A
// group may hold no base account of the row at all (the base chart leaves out whole groups of a
// row, such as 4100-4199 of the goods for resale); then the nearest base account of the row. An
// account that no template row holds stays within its group.
int ProposeByNumber(int number)
{
    IndexBaseRows();
    const std::vector<int> rows = StatementRowsOf(number);
    const int contra = bas::ContraDigit(number);
    // Pass 0 asks for the number's own kind of account, pass 1 (contra numbers only) for any
    // contra account.
    auto sameKind = [contra](int base, int pass) {
        if (contra == 0)
            return !bas::IsContraAccount(base);
        return pass == 0 ? bas::ContraDigit(base) == contra : bas::IsContraAccount(base);
    };
    const int passes = contra == 0 ? 1 : 2;
    for (const int divisor : bas::kGroupDivisors) {
        const int group = number / divisor;
        for (int pass = 0; pass < passes; ++pass)
            if (const int base = NearestBaseAccount(
                    number, rows, [&](int b) { return b / divisor == group && sameKind(b, pass); }))
                return base;
    }
    const bool inSomeRow = std::any_of(rows.begin(), rows.end(), [](int row) { return row >= 0; });
    if (!inSomeRow)
        return 0;
    for (int pass = 0; pass < passes; ++pass)
        if (const int base = NearestBaseAccount(number, rows, [&](int b) { return sameKind(b, pass); }))
            return base;
    return NearestBaseAccount(number, rows, [](int) { return true; });
}

// The base account proposed for an account, 0 for none. Longer account numbers are read by
// their first four digits, the BAS account they are sub-accounts of. An older chart's own table
// comes first; where it names no base account, or one that the account's own name rules out
// (the older chart's 1930 is land, a file's 1930 named as a bank account is not), the number is
// read as the standard chart's. A base account that contradicts the account's name is never
// proposed: then the one the name itself gives, if any.
int ProposeBase(int account, const CString& name, bool bas95)
{
    if (account < 1000)
        return 0;
    const int number = bas::FourDigitNumber(account);
    if (bas::ClassOf(number) == bas::CLASS_NONE)
        return 0;
    const CServerData& data = Data();
    auto fits = [&](int base) {
        return base > 0 && data.baseNames.count(base) && !bas::NameContradictsNumber(name, base);
    };
    if (bas95) {
        const auto found = data.bas95Base.find(number);
        if (found != data.bas95Base.end() && fits(found->second))
            return found->second;
    }
    const int byNumber = data.baseNames.count(number) ? number : ProposeByNumber(number);
    if (fits(byNumber))
        return byNumber;
    const int byName = bas::BaseAccountForName(name);
    return fits(byName) ? byName : 0;
}

void ProposeMapping(CPXMLReader& request, CReply& reply)
{
    if (!LoadDataFile(kBaseChart)) {
        FailDataFile(reply, kBaseChart);
        return;
    }
    CString list;
    DataParameter(request, "Konton", list);
    CPXMLReader accounts;
    CreateDomDocument(accounts);
    std::vector<CProposal> proposals;
    if (IsAccountsDocument(accounts, list)) {
        const bool bas95 = SameName(accounts.GetAttribute("chartOfAccountsType"), "BAS95");
        if (bas95 && !LoadDataFile(kChartBas95)) {
            FailDataFile(reply, kChartBas95);
            return;
        }
        std::vector<std::pair<int, CString>> listed;
        bas::CChartNumbering numbering;
        ForEachAccount(accounts, [&](CPXMLReader& r, const CPXMLNode&) {
            bool hasId = false;
            int number = 0;
            CString name;
            ForEachChild(r, [&](const CString& child, const CString& text) {
                if (!hasId && SameName(child, "Id")) {
                    hasId = true;
                    number = ParseXmlNumber(text);
                } else if (SameName(child, "Name") && name.IsEmpty()) {
                    name = text;
                }
            });
            if (!hasId)
                return;
            numbering.Add(number, name);
            listed.emplace_back(number, name);
        });
        // An older chart whose cash and bank accounts sit where the standard chart has them is
        // numbered as the standard chart: the older chart's table would misread it throughout.
        const bool olderTable = bas95 && numbering.Result() != bas::NUMBERING_STANDARD;
        for (const auto& [number, name] : listed) {
            CProposal proposal;
            proposal.account = number;
            proposal.base = ProposeBase(number, name, olderTable);
            if (proposal.base > 0)
                proposal.name = Data().baseNames.at(proposal.base);
            proposals.push_back(std::move(proposal));
        }
    }
    reply.SetData("Kopplingar", WriteProposals(proposals));
}

bool IsMissing(const CString& path)
{
    const uint32_t attributes = path.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(path);
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void LoadTable(CPXMLReader& request, CReply& reply)
{
    const CString path = KommandoParameter(request, "Filnamn");
    if (IsMissing(path)) {
        reply.Fail(kMappingErrorFileMissing, kTextFileMissing, path);
        return;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxXmlDocumentBytes)) {
        const uint32_t error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            reply.Fail(kMappingErrorFileMissing, kTextFileMissing, path);
        else
            reply.Fail(kMappingErrorNoMappingTable, kTextNoMappingTable, path);
        return;
    }
    CString text(bytes);
    CPXMLReader table;
    CreateDomDocument(table);
    if (!IsAccountsDocument(table, text)) {
        reply.Fail(kMappingErrorNoMappingTable, kTextNoMappingTable, path);
        return;
    }
    reply.SetData("Kopplingstabell", text);
}

// The file layer's text for its last error, without the lines that lead into it.
CString LastErrorDetails()
{
    CString text = GetLastErrorText();
    text.TrimLeft();
    return text;
}

// Writes the bytes to a temporary file beside the target and renames it over the target, so
// that the old file stays whole until the new one is complete; a failure leaves no temporary
// file. A read-only target or a folder in its place is not replaced.
bool WriteTable(const CString& path, const CString& text)
{
    if (path.IsEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const uint32_t attributes = GetFileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const CString temp = path + ".tmp";
    if (!WriteFileAtomically(temp, text.view()))
        return false;
    if (!MoveFileEx(temp, path, MOVEFILE_REPLACE_EXISTING)) {
        const uint32_t error = GetLastError();
        DeleteFile(temp);
        SetLastError(error);
        return false;
    }
    return true;
}

void SaveTable(CPXMLReader& request, CReply& reply)
{
    const CString path = KommandoParameter(request, "Filnamn");
    CString text;
    DataParameter(request, "Kopplingstabell", text);
    CPXMLReader table;
    CreateDomDocument(table);
    if (!IsAccountsDocument(table, text)) {
        reply.Fail(kMappingErrorNoMappingTable, kTextNoMappingTable, path);
        return;
    }
    if (!WriteTable(path, text))
        reply.Fail(kMappingErrorSaveFailed, kTextSaveFailed, path, LastErrorDetails());
}

} // namespace

// ---- the server object -------------------------------------------------------------------------

CString CLocalMappingServer::Answer(const CString& request)
{
    CPXMLReader reader;
    CreateDomDocument(reader);
    CString command;
    const bool readable = reader.Load(request, nullptr);
    if (readable)
        command = KommandoParameter(reader, "Namn");
    CReply reply;
    if (!readable)
        reply.Fail(kMappingErrorUnreadableRequest, kTextUnreadableRequest, CString());
    else if (SameName(command, "HämtaBaskonton"))
        GetBaseChart(reply);
    else if (SameName(command, "HämtaKontoplan"))
        GetChart(reader, reply);
    else if (SameName(command, "KopplaKonton"))
        ProposeMapping(reader, reply);
    else if (SameName(command, "LaddaKopplingstabell"))
        LoadTable(reader, reply);
    else if (SameName(command, "SparaKopplingstabell"))
        SaveTable(reader, reply);
    else
        reply.Fail(kMappingErrorUnknownCommand, kTextUnknownCommand, command);
    return WriteReply(command, reply);
}

void SetMappingServerDataFolderForTesting(const CString& folder)
{
    CServerData& data = Data();
    data = CServerData();
    data.folder = folder;
}
