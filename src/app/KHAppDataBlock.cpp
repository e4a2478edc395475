// The company data's block in the closing file and the conversion of the names older closings
// kept into board records.

#include "app/KHAppData.h"

#include "data/ClosingSection.h"
#include "system/CacheFile.h"
#include "values/Num.h"
#include "values/OrgNo.h"

namespace {

// Numbers are stored with "." whatever the user's decimal separator.
CString WithPoint(CString value)
{
    // Together with FromPoint this lets a closing move between users: "12,5" is stored as "12.5"
    // and read back with the reader's own separator.
    value.Replace(GetDecimalSeparator(), '.');
    return value;
}

CString FromPoint(CString value)
{
    value.Replace('.', GetDecimalSeparator());
    return value;
}

// An organisation or personal number in its standard text form; a text that is no number stays.
CString FormattedNumber(const CString& text)
{
    CPOrgNoEx number;
    // WriteBoardList and ReadBoardList both pass through here, so a number stored in another form
    // is brought to the standard one when it is read.
    if (text.IsEmpty() || !number.ParseText(text, true))
        return text;
    return number.FormatText(0);
}

// Before level 82 the postcode and the town stood in the postal address: the leading digits
// and blanks are the postcode, the rest the town.
void SplitPostalAddress(const CString& postal, CString& postcode, CString& town)
{
    int i = 0;
    // Stays -1 when no digit leads the text, which makes the postcode empty and the town the whole
    // text, as with "Box 7". For "123 45 Ort" it ends at 5: postcode "123 45", town "Ort". Blanks
    // after the last digit thus go to the town and are trimmed.
    int lastDigit = -1;
    while (i < postal.GetLength() && ((postal[i] >= '0' && postal[i] <= '9') || postal[i] == ' '))
    {
        if (postal[i] != ' ')
            lastDigit = i;
        ++i;
    }
    postcode = postal.Left(lastDigit + 1);
    town = postal.Mid(lastDigit + 1);
    town.Trim();
}

// The first blank divides the name: "A B C" gives first name "A" and last name "B C". A single
// word becomes the last name.
CStyrelseKontakt PersonOf(const CString& name)
{
    CStyrelseKontakt person;
    CString text = name;
    text.Trim();
    int blank = text.Find(' ');
    if (blank < 0)
        person.lastName = text;
    else
    {
        person.firstName = text.Left(blank);
        person.lastName = text.Mid(blank + 1);
    }
    return person;
}

// The bytes an empty record takes at least: seven texts of three bytes and seven integers.
constexpr uint64_t kLeastRecordBytes = 5 * 3 + 7 * 4;

} // namespace

// The fields are stored without names or tags, so their order and number must stay in step with
// ReadBoardList. The list is written in the form that is read from level 113.
void WriteBoardList(CPCacheFile& file, const std::vector<CStyrelseKontakt>& board)
{
    file.WriteInt(static_cast<uint32_t>(board.size()));
    for (const CStyrelseKontakt& m : board)
    {
        file.WriteString(m.firstName);
        file.WriteString(m.lastName);
        file.WriteString(FormattedNumber(m.personalNumber));
        file.WriteString(m.email);
        file.WriteString(m.information);
        file.WriteInt(m.boardSigns ? 1 : 0);
        file.WriteInt(m.managingDirector ? 1 : 0);
        file.WriteInt(m.deputyManagingDirector ? 1 : 0);
        file.WriteInt(m.financialOfficer ? 1 : 0);
        file.WriteInt(m.signatory ? 1 : 0);
        file.WriteInt(m.auditorSigns ? 1 : 0);
        file.WriteInt(m.thirdSigns ? 1 : 0);
        file.WriteInt(static_cast<uint32_t>(m.role));
    }
}

void ReadBoardList(CPCacheFile& file, int version, std::vector<CStyrelseKontakt>& board)
{
    board.clear();
    // Files up to this level hold no list and not even a count, so nothing may be read; the board
    // is left empty.
    if (version <= 111)
        return;
    uint32_t count = file.ReadInt();
    // A count that more records than the bytes left could hold is damage.
    if (!file.IsOk() || count > file.GetRemaining() / kLeastRecordBytes)
    {
        file.SetError();
        return;
    }
    // The loop stops after a failed read, but the record it was reading has still been added. The
    // caller has to check the file's state before it uses the list.
    for (uint32_t i = 0; i < count && file.IsOk(); ++i)
    {
        CStyrelseKontakt m;
        m.firstName = file.ReadString();
        m.lastName = file.ReadString();
        m.personalNumber = FormattedNumber(file.ReadString());
        m.email = file.ReadString();
        m.information = file.ReadString();
        m.boardSigns = file.ReadFlag();
        m.managingDirector = file.ReadFlag();
        // Level 112 has the list without these two marks. They stay false there; reading them
        // would shift every later field.
        if (version >= 113)
        {
            m.deputyManagingDirector = file.ReadFlag();
            m.financialOfficer = file.ReadFlag();
        }
        m.signatory = file.ReadFlag();
        m.auditorSigns = file.ReadFlag();
        m.thirdSigns = file.ReadFlag();
        uint32_t role = file.ReadInt();
        // A role beyond the known 0 to 8 becomes 0 and does not count as damage.
        m.role = role <= 8 ? static_cast<int>(role) : 0;
        board.push_back(m);
    }
}

// Writes one fixed layout, the one Read expects from level 126 on; a change here needs a new level
// and a branch in Read. The legacy names are not written, since they live on as board records.
void CKHAppData::Write(CPCacheFile& file) const
{
    // The pointer comparison picks out the organisation number, the one text of this group that is
    // stored in its standard form.
    for (const CString* s : {&customerNumber, &orgNumber, &fiscalYear, &companyName, &address, &postalAddress,
                             &postcode, &town, &signature, &userName, &companyFormText, &secondIdentity,
                             &contactPerson, &visitingAddress, &telephone, &fax, &email, &category, &responsible,
                             &sharesA, &sharesB})
        file.WriteString(s == &orgNumber ? FormattedNumber(*s) : *s);
    file.WriteString(WithPoint(nominalA));
    file.WriteString(WithPoint(nominalB));
    file.WriteString(votesA);
    file.WriteString(votesB);
    for (const CString* s : {&womenNow, &womenBefore, &menNow, &menBefore})
        file.WriteString(WithPoint(*s));
    file.WriteString(boardSeat);
    file.WriteString(boardCount);
    WriteBoardList(file, board);
    file.WriteString(displayName);
    file.WriteString(logoName);
    file.WriteInt(static_cast<uint32_t>(userValues.size()));
    for (const CUserValue& v : userValues)
    {
        file.WriteString(v.name);
        file.WriteString(v.value);
    }
}

// Reads in exactly the order of the file, with each version test standing where its field was
// added or dropped. A wrong test misreads everything after it, because the texts and numbers carry
// no tags.
void CKHAppData::Read(CPCacheFile& file, int version)
{
    customerNumber = file.ReadString();
    orgNumber = FormattedNumber(file.ReadString());
    fiscalYear = file.ReadString();
    companyName = file.ReadString();
    address = file.ReadString();
    postalAddress = file.ReadString();
    if (version >= 82)
    {
        postcode = file.ReadString();
        town = file.ReadString();
    }
    else
        SplitPostalAddress(postalAddress, postcode, town);
    // The signature and the user name belong to the start, not to the closing.
    file.ReadString();
    // Both texts are read and thrown away, as the reading position has to move past them.
    file.ReadString();
    for (CString* s : {&companyFormText, &secondIdentity, &contactPerson, &visitingAddress, &telephone, &fax, &email,
                       &category, &responsible, &sharesA, &sharesB})
        *s = file.ReadString();
    nominalA = FromPoint(file.ReadString());
    nominalB = FromPoint(file.ReadString());
    votesA = file.ReadString();
    votesB = file.ReadString();
    for (CString* s : {&womenNow, &womenBefore, &menNow, &menBefore})
        *s = FromPoint(file.ReadString());
    if (version >= 71)
    {
        boardSeat = file.ReadString();
        boardCount = file.ReadString();
    }
    for (CString& name : legacyNames)
        name.Empty();
    // The set of names grew with the levels: four from 43, a fifth from 72, a sixth from 73 and
    // two more from 90. A file of level 80 therefore brings six, and the other two stay empty from
    // the clearing above.
    if (version >= 43 && version <= 113)
    {
        for (int i = 0; i < 4; ++i)
            legacyNames[i] = file.ReadString();
        if (version >= 72)
            legacyNames[4] = file.ReadString();
        if (version >= 73)
            legacyNames[5] = file.ReadString();
        if (version >= 90)
        {
            legacyNames[6] = file.ReadString();
            legacyNames[7] = file.ReadString();
        }
    }
    ReadBoardList(file, version, board);
    // Files before level 41 have no display name of their own, so the company name read above
    // stands in.
    displayName = version >= 41 ? file.ReadString() : companyName;
    logoName = version >= 126 ? file.ReadString() : CString();
    userValues.clear();
    if (version >= 85)
    {
        // The count is checked against the bytes left before the loop, so a damaged count cannot
        // make the list grow without end. An error also leaves out the conversion below.
        uint32_t count = file.ReadInt();
        // Each pair takes at least six bytes.
        if (!file.IsOk() || count > file.GetRemaining() / 6)
        {
            file.SetError();
            return;
        }
        for (uint32_t i = 0; i < count && file.IsOk(); ++i)
        {
            CUserValue v;
            v.name = file.ReadString();
            v.value = file.ReadString();
            userValues.push_back(v);
        }
    }
    // Comes last because it needs the legacy names and the user values. At these levels
    // ReadBoardList has left the board empty, so the converted persons are its only entries.
    if (file.IsOk() && version <= 110)
        ConvertLegacyBoardNames();
}

// Appends to the board and leaves the legacy names in place, so a second call would add the same
// persons again. User values that become persons are taken out of userValues.
void CKHAppData::ConvertLegacyBoardNames()
{
    // Managing director, chairman, authorised auditor, approved auditor, two names that stay,
    // employee representative, deputy auditor.
    static const int kRoles[8] = {-1, 1, 5, 6, 0, 0, 4, 7};
    for (int i = 0; i < 8; ++i)
    {
        if (i == 4 || i == 5 || legacyNames[i].IsEmpty())
            continue;
        CStyrelseKontakt person = PersonOf(legacyNames[i]);
        if (kRoles[i] < 0)
            person.managingDirector = true;
        else
            person.role = kRoles[i];
        board.push_back(person);
    }
    std::vector<CUserValue> kept;
    for (const CUserValue& v : userValues)
    {
        // The word may stand anywhere in the name, so "Styrelseledamot 2" gives role 2, a board
        // member, and "Styrelsesuppleant 1" gives role 3, a deputy.
        int role = v.name.Find("Styrelseledamot") >= 0 ? 2 : v.name.Find("Styrelsesuppleant") >= 0 ? 3 : 0;
        if (role != 0 && !v.value.IsEmpty())
        {
            CStyrelseKontakt person = PersonOf(v.value);
            person.role = role;
            board.push_back(person);
        }
        // A value that is empty is dropped whatever its name; the remaining ones keep their order.
        if (role == 0 && !v.value.IsEmpty())
            kept.push_back(v);
    }
    userValues = kept;
}

namespace {

// The company data of the open closing as the closing file's section; a reset takes the
// start's record back, keeping the signature the running start has.
class CCompanyDataSection : public CClosingSection
{
public:
    bool WriteSection(CPCacheFile& file) override
    {
        if (active)
            active->Write(file);
        return file.IsOk();
    }
    bool ReadSection(CPCacheFile& file, int version) override
    {
        // Without an active record nothing is read and the section reports failure, whereas
        // WriteSection then writes nothing and returns the file's state.
        if (!active)
            return false;
        active->Read(file, version);
        return file.IsOk();
    }
    void ResetSection() override
    {
        if (!active || !launcher)
            return;
        // Assign copies every field, the signature included, so it is saved before and put back
        // after.
        CString signature = active->signature;
        active->Assign(*launcher);
        active->signature = signature;
    }
    // Both records belong to the caller and are only pointed to.
    CKHAppData* active = nullptr;
    const CKHAppData* launcher = nullptr;
};

CCompanyDataSection& CompanyDataSection()
{
    // Built on first use and kept to the end of the program, so the pointer handed to
    // SetClosingSection stays valid.
    static CCompanyDataSection section;
    return section;
}

} // namespace

// There is one section object, so a new call replaces both records of the earlier one. The records
// have to outlive their registration; pass null before the active one is destroyed.
void RegisterCompanyDataSection(CKHAppData* active, const CKHAppData* launcher)
{
    CCompanyDataSection& section = CompanyDataSection();
    section.active = active;
    section.launcher = launcher;
    SetClosingSection(SECTION_COMPANY_DATA, active ? &section : nullptr);
}
