#pragma once

// The client-manager data of a start: what the practice-management program ("the launcher")
// hands over in its parameter file "@Param.ini" (older launchers "@Param.dat") in the client's
// data folder, named by the command line's "-k" option.

#include "platform/text/String.h"

#include <string_view>
#include <vector>

// One person of the board list.
class CStyrelseKontakt
{
public:
    CString firstName;
    CString lastName;
    CString email;
    CString personalNumber;
    CString information;
    bool managingDirector = false;        // "VD"
    bool deputyManagingDirector = false;  // "vVD"
    bool financialOfficer = false;        // "Ekonomiansvarig"
    bool signatory = false;               // "Firmatecknare"
    int role = 0;                         // see GetBoardRole
    bool boardSigns = false;              // signs the annual report electronically
    bool auditorSigns = false;            // the signing auditor
    bool thirdSigns = false;              // coordinates the electronic filing
};

class CPCacheFile;

// The board list as the closing file keeps it (format level of the file being read).
void WriteBoardList(CPCacheFile& file, const std::vector<CStyrelseKontakt>& board);
void ReadBoardList(CPCacheFile& file, int version, std::vector<CStyrelseKontakt>& board);

struct CUserValue
{
    CString name;
    CString value;
};

// The company kind of a "KundTyp" value: A 1, S 2, H 3, E 4, P 0 (refused), any other 1.
int GetCompanyKind(const char* kundTyp);
// The role of a "Styrelseuppdrag" value (1 chairman ... 8 accounting consultant), 0 for others.
int GetBoardRole(const char* uppdrag);

// Cuts the launcher option off the command line: the first "-" outside double quotes that
// begins a word (at the start or after a blank) and is followed by K or k starts it; the option
// runs to the end and the line keeps what stands before it without trailing blanks. False, the
// line unchanged, without one.
bool SplitLauncherOption(CString& commandLine, CString& option);

// The most of a parameter file that is read: a bigger file is no parameter file.
inline constexpr size_t kMaxParamFileBytes = 64 * 1024;

class CKHAppData
{
public:
    virtual ~CKHAppData() = default;

    enum class Result
    {
        Standalone,     // no launcher option
        Launcher,       // read and accepted
        Refused,        // malformed option, no file, or the checks failed
        PrivatePerson,  // "KundTyp" "P": refused after its own warning
    };

    // Reads the start parameters of the command line (after the program name). A refused
    // private person has been warned already; the caller adds no second message.
    Result ReadStartParameters(const CString& commandLine, const CString& commonFolder);
    // A value of the parameter file text, at most 200 characters; empty when missing.
    CString GetParamValue(const char* key, const char* section = "Klient") const;
    void ReadBoardMembers();
    // Reads section "Styrelse n"; false when it adds nothing.
    bool ReadBoardMember(int n, CStyrelseKontakt& member) const;
    void Assign(const CKHAppData& other);
    // Creates the parameter file again with its stored text; false when it cannot be written.
    bool RestoreParamFile() const;
    // The record's block in the closing file: every text a 16-bit length, the characters and a
    // zero byte. Read takes the fields the file's format level has and turns the names older
    // files keep into board records.
    void Write(CPCacheFile& file) const;
    void Read(CPCacheFile& file, int version);
    // The legacy names and the user values that name board members become board records.
    void ConvertLegacyBoardNames();
    // Writes the older line form "@Param.Dat" beside the parameter file path; false when the
    // file exists already or cannot be made.
    bool WriteParamDat(const char* firstLine) const;

    bool loading = false;
    CString dataFolder;
    CString launcherProgram;
    CString productName;
    CString baseFolder;
    CString clientKind;
    CString linkedVersion;
    CString customerNumber;
    CString clientData;
    CString bureauVersion;
    CString comServer;
    CString comDatabaseInfo;
    CString orgNumber;
    CString fiscalYear;
    CString fiscalYearLong;
    CString companyName;
    CString address;
    CString postalAddress;
    CString postcode;
    CString town;
    CString signature;
    CString userName;
    CString userEmail;
    CString companyFormText;
    CString secondIdentity;
    CString contactPerson;
    CString visitingAddress;
    CString telephone;
    CString fax;
    CString email;
    CString category;
    CString responsible;
    CString sharesA, sharesB;
    CString nominalA, nominalB;
    CString votesA, votesB;
    CString womenNow, womenBefore;
    CString menNow, menBefore;
    CString boardSeat;
    CString boardCount;
    int companyKind = 0;
    CString bookkeepingProgram;
    CString bookkeepingFolder;
    CString bookkeepingConnection;
    bool sqlDatabase = false;
    CString legacyNames[8];
    std::vector<CStyrelseKontakt> board;
    CString bureauGuid;
    int writePermission = 0;
    CString launcherOption;
    CString paramFilePath;
    CString paramFileText;
    CString displayName;
    CString logoName;
    std::vector<CUserValue> userValues;

    // Set when the start-up reads the launcher record: the standalone rules hold.
    bool standaloneStart = false;
};

// Makes the active record the store of the closing file's company data; a closing reset takes
// the launcher record into it. Null removes it.
void RegisterCompanyDataSection(CKHAppData* active, const CKHAppData* launcher);
