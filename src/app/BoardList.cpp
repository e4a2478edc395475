/*
 * Answers questions about a list of board members and contacts, edits it, and turns it into
 * tab-separated signature lines for the annual report. FunctionFlag ties the function codes to the
 * bool fields of a record, and the function queries and SetFunction go through it, whereas board
 * roles are compared directly with the role field. CBoardSignatureSource reads the list through a
 * pointer it doesn't own at each call, so the list must outlive it and later changes show up in
 * the next answer. The line builders append to the caller's array and never clear it.
 */
#include "app/BoardList.h"

#include "values/OrgNo.h"
#include "values/StrUtil.h"

namespace {

// Names are found by adding the role code to a first id: code 9 is 31409 in Swedish and 31429 in
// English. Both ranges are full at code 15, since 31400 + 16 is already IDS_BOARD_NO_CHOICE and
// 31420 + 16 is IDS_BOARD_MANAGING_DIRECTOR_EN. A new code needs new ids.
enum : unsigned {
    IDS_BOARD_ROLE_FIRST = 31400,  // 31400 to 31415: the role names by code
    IDS_BOARD_ROLE_EN_FIRST = 31420, // 31421 to 31435: their English names (no English "no role")
    IDS_BOARD_NO_CHOICE = 31416,
    IDS_BOARD_MANAGING_DIRECTOR = 31417,
    IDS_BOARD_AND = 31418,
    IDS_BOARD_MANAGING_DIRECTOR_EN = 31436,
    IDS_BOARD_AND_EN = 31437,
};

// The order in which the role text lists the functions.
constexpr int kFunctionOrder[] = {
    FUNCTION_MANAGING_DIRECTOR,   FUNCTION_DEPUTY_MANAGING_DIRECTOR, FUNCTION_FINANCIAL_OFFICER,
    FUNCTION_SIGNATORY,           FUNCTION_SIGNING_AUDITOR,          FUNCTION_FILING_COORDINATOR,
    FUNCTION_SIGNS_ELECTRONICALLY,
};

// The returned pointer leads into the record itself and lives only as long as it does. Board role
// codes 0 to 8 have no flag and give null.
const bool* FunctionFlag(const CStyrelseKontakt& person, int code)
{
    switch (code) {
    case FUNCTION_MANAGING_DIRECTOR: return &person.managingDirector;
    case FUNCTION_SIGNATORY: return &person.signatory;
    case FUNCTION_DEPUTY_MANAGING_DIRECTOR: return &person.deputyManagingDirector;
    case FUNCTION_FINANCIAL_OFFICER: return &person.financialOfficer;
    // From here on the field names differ from the codes: 13 is auditorSigns, 14 is thirdSigns and
    // 15 is boardSigns.
    case FUNCTION_SIGNING_AUDITOR: return &person.auditorSigns;
    case FUNCTION_FILING_COORDINATOR: return &person.thirdSigns;
    case FUNCTION_SIGNS_ELECTRONICALLY: return &person.boardSigns;
    default: return nullptr;
    }
}

bool* FunctionFlag(CStyrelseKontakt& person, int code)
{
    // The cast to const selects the overload above; without it the function would call itself
    // forever.
    return const_cast<bool*>(FunctionFlag(static_cast<const CStyrelseKontakt&>(person), code));
}

bool IsSignerRole(int role)
{
    return role == BOARDROLE_CHAIRMAN || role == BOARDROLE_MEMBER || role == BOARDROLE_EMPLOYEE_REPRESENTATIVE;
}

// A deputy board member signs the annual report as well as the board's members do.
bool IsSigningBoardRole(int role)
{
    return IsSignerRole(role) || role == BOARDROLE_DEPUTY_MEMBER;
}

// The roles joined: ", " between them and the joining word before the last; in Swedish every
// role after the first begins in lower case.
CString JoinRoles(const std::vector<CString>& roles, const CString& lastJoin, bool lowerLater)
{
    CString text;
    for (size_t i = 0; i < roles.size(); ++i) {
        // Works on a copy, so the caller's array keeps its capitals.
        CString role = roles[i];
        // Only A to Z are lowered; a role that begins with another letter, such as Å, keeps it.
        if (i > 0 && lowerLater && !role.IsEmpty() && role[0] >= 'A' && role[0] <= 'Z')
            role.SetAt(0, static_cast<char>(role[0] - 'A' + 'a'));
        // Three roles A, B and C with " och " as the joining word give "A, b och c", and two give
        // "A och b". A single role gets no separator.
        if (i > 0)
            text += i + 1 == roles.size() ? lastJoin : CString(", ");
        text += role;
    }
    return text;
}

bool IsAuditorRole(int role)
{
    return role == BOARDROLE_AUTHORISED_AUDITOR || role == BOARDROLE_APPROVED_AUDITOR;
}

// The fourth tab-separated field of a signature line.
CString FourthField(const CString& line)
{
    CStringArray parts;
    SplitString(line, parts, '\t', true);
    // A line of three fields, such as GetSignerLines makes, gives an empty text and so never
    // counts as signing.
    return parts.size() > 3 ? parts[3] : CString();
}

} // namespace

CString GetRoleName(int code)
{
    // Code 16 would otherwise load the "no choice" text, which follows directly after the names.
    if (code < BOARDROLE_NONE || code > FUNCTION_LAST)
        return CString();
    return LoadResString(IDS_BOARD_ROLE_FIRST + static_cast<unsigned>(code));
}

CString GetFullName(const CStyrelseKontakt& person)
{
    // The blank is added even when one of the names is empty.
    return person.firstName + " " + person.lastName;
}

CString GetRoleText(const CStyrelseKontakt& person, bool boardRoleOnly)
{
    CString text;
    auto append = [&text](int code) {
        if (!text.IsEmpty())
            text += ", ";
        text += GetRoleName(code);
    };
    // Functions come first in the order of the table, not of their codes, so code 11 is listed
    // before code 10. The board role goes last.
    if (!boardRoleOnly)
        for (int code : kFunctionOrder)
            if (HasFunction(person, code))
                append(code);
    // BOARDROLE_NONE adds nothing, so a person without role or function reaches the fallback text
    // below.
    if (person.role >= BOARDROLE_CHAIRMAN && person.role <= BOARDROLE_LAST)
        append(person.role);
    if (text.IsEmpty() && !boardRoleOnly)
        text = LoadResString(IDS_BOARD_NO_CHOICE);
    return text;
}

bool HasFunction(const CStyrelseKontakt& person, int code)
{
    const bool* flag = FunctionFlag(person, code);
    return flag && *flag;
}

bool HasAnyFunction(const CStyrelseKontakt& person)
{
    for (int code = FUNCTION_FIRST; code <= FUNCTION_LAST; ++code)
        if (HasFunction(person, code))
            return true;
    return false;
}

void SetFunction(CStyrelseKontakt& person, int code, bool on)
{
    // A board role code finds no flag, so this can't change person.role.
    if (bool* flag = FunctionFlag(person, code))
        *flag = on;
}

const CStyrelseKontakt* FindContactWithRole(const CBoardList& list, int code)
{
    // Functions are counted from 0 but board roles from 1, which is why FindChairman passes 1 for
    // its first match.
    return FindNthWithFunction(list, code, 0);
}

CStyrelseKontakt* FindContactWithRole(CBoardList& list, int code)
{
    return const_cast<CStyrelseKontakt*>(FindContactWithRole(static_cast<const CBoardList&>(list), code));
}

const CStyrelseKontakt* FindChairman(const CBoardList& list)
{
    return FindNthWithBoardRole(list, BOARDROLE_CHAIRMAN, 1);
}

CStyrelseKontakt* FindChairman(CBoardList& list)
{
    return const_cast<CStyrelseKontakt*>(FindChairman(static_cast<const CBoardList&>(list)));
}

const CStyrelseKontakt* FindNthWithFunction(const CBoardList& list, int code, int n)
{
    if (n < 0)
        return nullptr;
    // The count drops only on a match, because && skips n-- for everyone else. With n = 1 the
    // first match takes it to 0 and the second match is returned.
    for (const CStyrelseKontakt& person : list)
        if (HasFunction(person, code) && n-- == 0)
            return &person;
    return nullptr;
}

const CStyrelseKontakt* FindNthWithBoardRole(const CBoardList& list, int role, int n)
{
    if (n < 1)
        return nullptr;
    // Counting down before the test makes n = 1 the first match.
    for (const CStyrelseKontakt& person : list)
        if (person.role == role && --n == 0)
            return &person;
    return nullptr;
}

int CountWithFunction(const CBoardList& list, int code)
{
    int count = 0;
    for (const CStyrelseKontakt& person : list)
        if (HasFunction(person, code))
            ++count;
    return count;
}

int CountWithBoardRole(const CBoardList& list, int role)
{
    int count = 0;
    for (const CStyrelseKontakt& person : list)
        if (person.role == role)
            ++count;
    return count;
}

const CStyrelseKontakt* FindByPersonalNumber(const CBoardList& list, const CPOrgNo& number)
{
    // The number asked for is checked once, before the loop. A match needs equal digits, so the
    // stored number must have twelve as well.
    if (number.GetState() != ORGNO_STATE_VALID || number.GetDigits().GetLength() != 12)
        return nullptr;
    for (const CStyrelseKontakt& person : list) {
        CPOrgNo own;
        // A stored number that doesn't parse is passed over and the search goes on.
        if (own.ParseText(person.personalNumber, false) && own.GetState() == ORGNO_STATE_VALID &&
            own.GetDigits() == number.GetDigits())
            return &person;
    }
    return nullptr;
}

const CStyrelseKontakt* FindByPersonalNumber(const CBoardList& list, const CString& numberText)
{
    CPOrgNo number;
    if (!number.ParseText(numberText, false))
        return nullptr;
    return FindByPersonalNumber(list, number);
}

bool AreFilingContactsComplete(const CBoardList& list)
{
    for (const CStyrelseKontakt& person : list) {
        // People with none of these three flags aren't checked, so their records may have gaps
        // without affecting the answer.
        if (!person.thirdSigns && !person.auditorSigns && !person.boardSigns)
            continue;
        if (person.firstName.IsEmpty() || person.lastName.IsEmpty() || person.email.IsEmpty())
            return false;
        CPOrgNo number;
        if (!number.ParseText(person.personalNumber, true) || !number.IsValid())
            return false;
    }
    return true;
}

void AddContact(CBoardList& list, const CStyrelseKontakt& person)
{
    list.push_back(person);
}

bool RemoveContactAt(CBoardList& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return false;
    // Later records move down one place, so indexes held for them are then one too high. Remove
    // several from the highest index down.
    list.erase(list.begin() + index);
    return true;
}

void CopyBoardList(CBoardList& target, const CBoardList& source)
{
    // Assigning a vector from its own range is undefined, so copying a list onto itself must stop
    // here.
    if (&target == &source)
        return;
    target.assign(source.begin(), source.end());
}

void GetSignerLines(const CBoardList& list, std::vector<CString>& lines)
{
    for (const CStyrelseKontakt& person : list) {
        if (!IsSignerRole(person.role))
            continue;
        CString line;
        // The temporary text from GetRoleText lives until the end of the statement, which keeps
        // the pointer passed to Format valid during the call.
        line.Format("%s\t%s\t%s", person.firstName.GetString(), person.lastName.GetString(),
                    GetRoleText(person, true).GetString());
        lines.push_back(line);
    }
}

void MergeSignerLines(const CBoardList& list, std::vector<CString>& lines)
{
    for (const CStyrelseKontakt& person : list) {
        // The role decides who is listed: a person with auditorSigns set but neither of the two
        // auditor roles gets no line.
        if (!IsAuditorRole(person.role))
            continue;
        CString line;
        line.Format("%s\t%s\t%s\t%d", person.firstName.GetString(), person.lastName.GetString(),
                    GetRoleText(person, true).GetString(), person.auditorSigns ? 1 : 0);
        lines.push_back(line);
    }
    // The search also covers lines the caller had in the array before. With signs fields 0, 1, 1
    // the second line moves to the front and the third stays last.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (FourthField(lines[i]).CompareNoCase("1") != 0)
            continue;
        if (i > 0) {
            // Copied before the erase, which destroys the element.
            CString moved = lines[i];
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            lines.insert(lines.begin(), moved);
        }
        // Stops after the first signing line, even when it is already in front, so later ones keep
        // their order.
        break;
    }
}

namespace {

bool Signs(const CStyrelseKontakt& person)
{
    return IsSigningBoardRole(person.role) || person.managingDirector;
}

CString SigningLine(const CStyrelseKontakt& person)
{
    // Both arrays are filled in step, so the Swedish and English texts name the same roles in the
    // same order.
    std::vector<CString> swedish, english;
    if (person.managingDirector) {
        swedish.push_back(LoadResString(IDS_BOARD_MANAGING_DIRECTOR));
        english.push_back(LoadResString(IDS_BOARD_MANAGING_DIRECTOR_EN));
    }
    // A managing director whose board role doesn't sign, such as an auditor's, gets the managing
    // director title alone. Other functions are never named in the line.
    if (IsSigningBoardRole(person.role)) {
        swedish.push_back(GetRoleName(person.role));
        english.push_back(LoadResString(IDS_BOARD_ROLE_EN_FIRST + static_cast<unsigned>(person.role)));
    }
    CString line;
    line.Format("%s\t%s\t%s\t%s", person.firstName.GetString(), person.lastName.GetString(),
                JoinRoles(swedish, LoadResString(IDS_BOARD_AND), true).GetString(),
                JoinRoles(english, LoadResString(IDS_BOARD_AND_EN), false).GetString());
    return line;
}

} // namespace

void GetSigningLines(const CBoardList& list, std::vector<CString>& lines)
{
    for (const CStyrelseKontakt& person : list)
        if (Signs(person))
            lines.push_back(SigningLine(person));
}

std::vector<CString> CBoardSignatureSource::GetSigners()
{
    // Without a list the result is empty, and the report has no signers.
    std::vector<CString> lines;
    if (m_list)
        GetSigningLines(*m_list, lines);
    return lines;
}

CString CBoardSignatureSource::GetCertificateSigner()
{
    if (!m_list)
        return CString();
    // The chairman, else the first member of the board, else whoever signs first.
    if (const CStyrelseKontakt* chairman = FindChairman(*m_list))
        return SigningLine(*chairman);
    // No chairman exists at this point, so the first member, deputy member or employee
    // representative in list order is taken, with no ranking among the three.
    for (const CStyrelseKontakt& person : *m_list)
        if (IsSigningBoardRole(person.role))
            return SigningLine(person);
    // With no signing board role in the list, only a managing director can still pass Signs.
    for (const CStyrelseKontakt& person : *m_list)
        if (Signs(person))
            return SigningLine(person);
    return CString();
}

std::vector<CString> CBoardSignatureSource::GetAuditors()
{
    std::vector<CString> lines;
    // The array starts empty, so the signing auditor, if there is one, is the first line returned.
    if (m_list)
        MergeSignerLines(*m_list, lines);
    return lines;
}

CString CBoardSignatureSource::GetEnglishTitle(const CString& title)
{
    // Starts at 1 because code 0 has no English name. The whole title is compared, ignoring case,
    // and the first equal name wins; a title that matches no name comes back unchanged.
    for (int code = BOARDROLE_CHAIRMAN; code <= FUNCTION_LAST; ++code)
        if (CompareNoCaseSv(title, GetRoleName(code)) == 0)
            return LoadResString(IDS_BOARD_ROLE_EN_FIRST + static_cast<unsigned>(code));
    return title;
}
