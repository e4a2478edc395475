/*
 * Turns the command line of a start into a filled company record and can write the hand-over file
 * again. ReadStartParameters cuts off the launcher option, takes the token and the folder from it,
 * loads the file's text into paramFileText and fills the fields; without the option it only sets
 * up the common folder. The ini fields are read through GetParamValue, which searches
 * paramFileText, so that text has to be loaded first. The board list needs boardCount as well and
 * takes its signing marks from the list it replaces. RestoreParamFile and WriteParamDat work later
 * from the stored path, text and fields.
 */
#include "app/KHAppData.h"

#include "platform/os/FileSystem.h"
#include "platform/os/PrivateProfile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/Num.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxValue = 200;

// An empty folder stays empty, because a lone "/" would name the root folder. Either kind of slash
// at the end counts as a separator, so none is doubled.
CString WithSeparator(CString folder)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && folder[folder.GetLength() - 1] != '\\')
        folder += '/';
    return folder;
}

// A number written with "." in the user's decimal separator.
CString WithDecimalSeparator(CString value)
{
    value.Replace('.', GetDecimalSeparator());
    return value;
}

// On failure the caller's text stays as it was, and ReadStartParameters goes on to the older file.
bool ReadFileText(const CString& path, CString& text)
{
    std::string data;
    if (!ReadWholeFile(path, data, kMaxParamFileBytes))
        return false;
    text = CString(data.data(), static_cast<int>(data.size()));
    return true;
}

} // namespace

int GetCompanyKind(const char* kundTyp)
{
    CString k = kundTyp ? kundTyp : "";
    if (k.CompareNoCase("A") == 0)
        return 1;
    if (k.CompareNoCase("S") == 0)
        return 2;
    if (k.CompareNoCase("H") == 0)
        return 3;
    if (k.CompareNoCase("E") == 0)
        return 4;
    if (k.CompareNoCase("P") == 0)
        return 0;
    return 1;
}

// The whole text has to match, apart from case. Some titles stand in the table with and without
// the final point: "Aukt. rev." and "Aukt. rev" both give 5.
int GetBoardRole(const char* uppdrag)
{
    static const struct
    {
        const char* text;
        int role;
    } roles[] = {{"Styrelseordf.", 1}, {"Styrelseled.", 2}, {"Styrelsesuppleant", 3}, {"Arbetstagarerepr", 4},
                 {"Aukt. rev.", 5},    {"Aukt. rev", 5},    {"Godk. rev.", 6},       {"Rev. supp.", 7},
                 {"Rev. supp", 7},     {"Redovisningskonsult", 8}};
    CString u = uppdrag ? uppdrag : "";
    for (const auto& r : roles)
        if (u.CompareNoCase(r.text) == 0)
            return r.role;
    return 0;
}

// Example: from "x -k T1 /data/AB-Kund" the option becomes "-k T1 /data/AB-Kund" and the line "x".
// The "-" in "AB-Kund" could not start an option even if it came first, since no blank stands
// before it.
bool SplitLauncherOption(CString& commandLine, CString& option)
{
    bool quoted = false;
    for (int i = 0; i < commandLine.GetLength(); ++i)
    {
        char c = commandLine[i];
        if (c == '"')
        {
            // A quote only flips the state, so after an unclosed quote nothing further in the line
            // counts as an option.
            quoted = !quoted;
            continue;
        }
        // Only a "-" that begins a word: an unquoted folder such as /data/AB-Kund/2012 is a
        // folder, not an option.
        if (quoted || c != '-' || i + 1 >= commandLine.GetLength() || (i > 0 && commandLine[i - 1] != ' '))
            continue;
        // Just the one letter after "-" is tested, so "-K ..." and "-kx ..." are cut off here too.
        // ReadStartParameters then refuses them, as it wants exactly "-k" before the first blank.
        if (commandLine[i + 1] != 'k' && commandLine[i + 1] != 'K')
            continue;
        option = commandLine.Mid(i);
        commandLine = commandLine.Left(i);
        commandLine.TrimRight();
        return true;
    }
    return false;
}

// Parses the whole text again on each call, so the answer follows the present paramFileText and no
// parsed copy can go stale. A null section means "Klient".
CString CKHAppData::GetParamValue(const char* key, const char* section) const
{
    CIniDocument doc;
    doc.Parse(paramFileText.view());
    CString value;
    if (!doc.Find(section ? section : "Klient", key, value))
        return CString();
    return value.Left(kMaxValue);
}

// The person is built in a local record and copied at the end, so the caller's member is untouched
// when the result is false. A section without a first name counts as missing.
bool CKHAppData::ReadBoardMember(int n, CStyrelseKontakt& member) const
{
    CString section;
    section.Format("Styrelse %d", n);
    CStyrelseKontakt m;
    m.firstName = GetParamValue("Fornamn", section);
    if (m.firstName.IsEmpty())
        return false;
    m.lastName = GetParamValue("Efternamn", section);
    m.email = GetParamValue("EPost", section);
    m.personalNumber = GetParamValue("PersonNr", section);
    // Just the text "1" sets a mark; a missing key gives an empty text and so false.
    m.managingDirector = GetParamValue("VD", section) == "1";
    m.deputyManagingDirector = GetParamValue("vVD", section) == "1";
    m.financialOfficer = GetParamValue("Ekonomiansvarig", section) == "1";
    m.signatory = GetParamValue("Firmatecknare", section) == "1";
    m.role = GetBoardRole(GetParamValue("Styrelseuppdrag", section));
    // A person without a role stays only for one of the marks.
    if (m.role == 0 && !m.managingDirector && !m.deputyManagingDirector && !m.financialOfficer && !m.signatory)
        return false;
    member = m;
    return true;
}

// Rebuilds the board from sections 1 to boardCount of paramFileText. A section that adds nothing
// is skipped and the numbering goes on, so a gap does not end the list.
void CKHAppData::ReadBoardMembers()
{
    for (CString& name : legacyNames)
        name.Empty();
    // A text without a leading number gives 0 and so an empty board.
    long count = std::strtol(boardCount, nullptr, 10);
    // No file holds more sections than its bytes allow; the count is bounded by that.
    if (count < 0)
        count = 0;
    // The bound is one section per ten characters: a text of 500 characters allows at most 51
    // rounds, whatever number boardCount holds. Since each round parses the text several times, a
    // huge count would otherwise stall the start.
    if (count > static_cast<long>(paramFileText.GetLength() / 10 + 1))
        count = paramFileText.GetLength() / 10 + 1;
    // The old list is kept aside because the parameter file has no keys for the signing marks; the
    // new records start with all three false.
    std::vector<CStyrelseKontakt> old = std::move(board);
    board.clear();
    for (int n = 1; n <= count; ++n)
    {
        CStyrelseKontakt m;
        if (ReadBoardMember(n, m))
            board.push_back(m);
    }
    if (loading)
        return;
    // The signing marks stay with the same persons.
    for (CStyrelseKontakt& m : board)
        for (const CStyrelseKontakt& o : old)
        {
            // Persons are matched by personal number, not by name. An empty number matches nobody,
            // or two persons without a number would swap marks.
            if (m.personalNumber.IsEmpty() || m.personalNumber != o.personalNumber)
                continue;
            // The new role decides which mark is carried over: a board member who comes back as an
            // auditor loses boardSigns but can keep auditorSigns. Role 4, the employee
            // representative, gets neither of the two.
            if (m.role >= 1 && m.role <= 3)
                m.boardSigns = o.boardSigns;
            if (m.role == 5 || m.role == 6)
                m.auditorSigns = o.auditorSigns;
            m.thirdSigns = o.thirdSigns;
            break;
        }
}

// Fields are filled while the checks still run, so after Refused or PrivatePerson the record may
// already hold new values. The result, not the fields, tells whether the start was accepted.
CKHAppData::Result CKHAppData::ReadStartParameters(const CString& commandLine, const CString& commonFolder)
{
    // Cleared first so that a start without an ini file leaves no old path or text for
    // RestoreParamFile to write.
    paramFilePath.Empty();
    paramFileText.Empty();
    CString line = commandLine;
    CString option;
    if (!SplitLauncherOption(line, option))
    {
        launcherOption.Empty();
        dataFolder = WithSeparator(commonFolder);
        CreateFolderPath(dataFolder);
        standaloneStart = true;
        return Result::Standalone;
    }
    launcherOption = option;
    standaloneStart = false;
    // "-k", blank, token, blank, data folder.
    int first = option.Find(' ');
    if (first < 0 || option.Left(first) != "-k")
        return Result::Refused;
    // Example: in "-k T1 /data/Kund 7" the blanks are at 2 and 5, so the token is "T1" and the
    // folder is all that follows, blanks included. With two blanks after "-k" the token is empty
    // and the start is refused.
    int second = option.Find(' ', first + 1);
    if (second < 0)
        return Result::Refused;
    CString token = option.Mid(first + 1, second - first - 1);
    CString folder = option.Mid(second + 1);
    if (folder.GetLength() >= 2 && folder[0] == '"' && folder[folder.GetLength() - 1] == '"')
        folder = folder.Mid(1, folder.GetLength() - 2);
    if (token.IsEmpty() || folder.IsEmpty())
        return Result::Refused;
    dataFolder = WithSeparator(folder);

    CString iniPath = dataFolder + "@Param.ini";
    CString datPath = dataFolder + "@Param.dat";
    CString startParam;
    if (ReadFileText(iniPath, paramFileText))
    {
        paramFilePath = iniPath;
        auto v = [this](const char* key) { return GetParamValue(key); };
        // Kept for the comparison at the end. GetParamValue cuts values at 200 characters, so a
        // longer token can never match.
        startParam = v("StartParam");
        launcherProgram = v("KlientExe");
        productName = v("Produktnamn");
        if (productName.IsEmpty())
            productName = "QELM Klient";
        clientKind = v("Klient");
        linkedVersion = v("FyrlinkVer");
        customerNumber = v("KundNr");
        clientData = v("KlientData");
        bureauVersion = v("BureauVer");
        comServer = v("ComServer");
        comDatabaseInfo = v("ComDatabaseInfo");
        signature = v("Signatur");
        baseFolder = v("BasDir");
        orgNumber = v("OrgNr");
        fiscalYear = v("Rakar");
        fiscalYearLong = v("NuvRakarLong");
        if (fiscalYearLong.IsEmpty())
            fiscalYearLong = v("RakarLong");
        companyName = v("FtgNamn");
        if (companyName.IsEmpty())
            companyName = v("Namn");
        address = v("Adress");
        postalAddress = v("Postadress");
        postcode = v("Postnummer");
        town = v("Ort");
        signature = v("Signatur");
        companyFormText = v("FtgTyp");
        contactPerson = v("Kontakt");
        visitingAddress = v("Besoksadress");
        telephone = v("Telefon");
        fax = v("Fax");
        email = v("EPost");
        category = v("Kategori");
        responsible = v("Ansvarig");
        userName = v("AnvandarNamn");
        userEmail = v("AnvandarEpost");
        sharesA = v("AntalA");
        sharesB = v("AntalB");
        nominalA = WithDecimalSeparator(v("NominelltA"));
        nominalB = WithDecimalSeparator(v("NominelltB"));
        votesA = v("RosterA");
        votesB = v("RosterB");
        womenNow = WithDecimalSeparator(v("KvinnorNuv"));
        // An empty earlier figure leaves the field as it was, unlike the present-year figure
        // above, which is overwritten even by an empty text.
        if (CString before = v("KvinnorFg"); !before.IsEmpty())
            womenBefore = WithDecimalSeparator(before);
        menNow = WithDecimalSeparator(v("ManNuv"));
        if (CString before = v("ManFg"); !before.IsEmpty())
            menBefore = WithDecimalSeparator(before);
        boardSeat = v("StyrelseOrt");
        boardCount = v("AntalStyrelse");
        CString kind = v("KundTyp");
        companyKind = GetCompanyKind(kind);
        if (kind.CompareNoCase("P") == 0)
        {
            CString product = productName;
            CString text;
            text.Format("Du har i %s valt företagsform; Privatperson. Detta hanteras inte i Tovra Ardeno. Ändra till "
                        "någon av företagsformerna Aktiebolag, ekonomisk förening, Ideell förening, stiftelse, "
                        "Handels-/kommanditbolag eller Enskild firma i %s och öppna Tovra Ardeno igen.",
                        static_cast<const char*>(product), static_cast<const char*>(product));
            WarningBox(text);
            // This return comes before the deletion below, so the parameter files stay in the
            // folder.
            return Result::PrivatePerson;
        }
        ReadBoardMembers();
        bookkeepingProgram = v("BokforingExe");
        bookkeepingFolder = v("BokforingDir");
        bookkeepingConnection = v("BokforingConnectInfo");
        sqlDatabase = v("DatabasTyp").CompareNoCase("S") == 0;
        // Anything but "W", a missing key included, means no write permission.
        writePermission = v("LasSkriv").CompareNoCase("W") == 0 ? 1 : 0;
        displayName = companyName;
        bureauGuid = GetParamValue("GUID", "Byra");
        // The hand-over file is used once: it goes before the token is compared, so a refused
        // start consumes it too. Its text stays in paramFileText, from which RestoreParamFile can
        // write it back. A leftover older file goes with it.
        DeleteFile(iniPath);
        DeleteFile(datPath);
    }
    else
    {
        CString text;
        if (!ReadFileText(datPath, text))
            return Result::Refused;
        // Only the stored copy is cut to 2000 characters; the lines below come from the full text.
        // paramFilePath stays empty here, so RestoreParamFile does nothing after such a start.
        paramFileText = text.Left(2000);
        DeleteFile(datPath);
        std::vector<CString> lines;
        // The "<=" keeps the last line even when it is empty: "a" with a line end gives the two
        // lines "a" and "". The step of 2 passes the line end and also ends the loop after the
        // last line.
        for (int at = 0; at <= text.GetLength();)
        {
            int end = text.Find("\r\n", at);
            if (end < 0)
                end = text.GetLength();
            lines.push_back(text.Mid(at, end - at));
            at = end + 2;
        }
        // Lines count from 1, and a line beyond the end of a short file reads as empty.
        auto l = [&lines](size_t n) { return n <= lines.size() ? lines[n - 1] : CString(); };
        launcherProgram = l(1);
        productName = "QELM Klienthanterare";
        baseFolder = l(2);
        customerNumber = l(3);
        orgNumber = l(4);
        fiscalYear = l(5);
        companyName = l(6);
        address = l(7);
        postalAddress = l(8);
        signature = l(9);
        userName = l(10);
        companyFormText = l(11);
        secondIdentity = l(12);
        contactPerson = l(13);
        visitingAddress = l(14);
        telephone = l(15);
        fax = l(16);
        email = l(17);
        category = l(18);
        responsible = l(19);
        sharesA = l(20);
        sharesB = l(21);
        nominalA = l(22);
        nominalB = l(23);
        votesA = l(24);
        votesB = l(25);
        womenNow = l(26);
        womenBefore = l(27);
        menNow = l(28);
        menBefore = l(29);
        boardCount = l(30);
        writePermission = 1;
        bookkeepingProgram = "c:\\PROGRAM FILES\\QELM\\QELMPELR\\QELMPELR.exe";
        bookkeepingFolder = "c:\\PROGRAM FILES\\QELM\\QELMPELR\\ftg1\\";
        displayName = companyName;
    }
    // The older file carries no start token, so such a start is refused.
    if (startParam == token && !startParam.IsEmpty() && !launcherProgram.IsEmpty() && !customerNumber.IsEmpty())
        return Result::Launcher;
    return Result::Refused;
}

void CKHAppData::Assign(const CKHAppData& other)
{
    if (this != &other)
        *this = other;
}

bool CKHAppData::RestoreParamFile() const
{
    // ReadStartParameters sets the path only when it has read the ini file, so other starts have
    // nothing to restore.
    if (paramFilePath.IsEmpty())
        return false;
    FILE* f = OpenFileStream(paramFilePath, "wb");
    if (!f)
        return false;
    size_t n = static_cast<size_t>(paramFileText.GetLength());
    bool ok = std::fwrite(paramFileText.view().data(), 1, n, f) == n;
    // fclose stands first in the expression so that the stream is closed even after a failed
    // write. Its result counts too, as buffered bytes may reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool CKHAppData::WriteParamDat(const char* firstLine) const
{
    if (paramFilePath.GetLength() < 4)
        return false;
    // The last four characters are taken to be the extension: "@Param.ini" becomes "@Param.Dat".
    CString path = paramFilePath.Left(paramFilePath.GetLength() - 4) + ".Dat";
    // The "x" makes the opening fail when the file exists, so an existing file is never
    // overwritten.
    FILE* f = OpenFileStream(path, "wbx");
    if (!f)
        return false;
    CString out;
    auto put = [&out](const CString& s) { out += s + "\r\n"; };
    put(firstLine ? firstLine : "");
    // The lines carry no names, so their position is their meaning; adding or moving a field
    // shifts all that follow.
    for (const CString* s : {&launcherProgram, &baseFolder, &customerNumber, &orgNumber, &fiscalYear, &companyName,
                             &address, &postalAddress, &signature, &userName, &companyFormText, &secondIdentity,
                             &contactPerson, &visitingAddress, &telephone, &fax, &email, &category, &responsible,
                             &sharesA, &sharesB, &nominalA, &nominalB, &votesA, &votesB, &womenNow, &womenBefore,
                             &menNow, &menBefore, &boardCount})
        put(*s);
    long count = std::strtol(boardCount, nullptr, 10);
    if (count < 0)
        count = 0;
    if (count > 1000)
        count = 1000;
    for (long m = 0; m < count * 13; ++m)
        put("");
    put(writePermission ? "W" : "R");
    put(bookkeepingProgram);
    put(bookkeepingFolder);
    size_t n = static_cast<size_t>(out.GetLength());
    bool ok = std::fwrite(out.view().data(), 1, n, f) == n;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
