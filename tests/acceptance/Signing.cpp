#include "Signing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace acceptance {

namespace {

// The sheets of the text (split at form feeds), each as its lines.
std::vector<std::vector<std::string>> Sheets(const std::string& text)
{
    std::vector<std::vector<std::string>> sheets;
    std::stringstream pages(text);
    for (std::string page; std::getline(pages, page, '\f');)
    {
        std::vector<std::string> lines;
        std::stringstream in(page);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        sheets.push_back(lines);
    }
    return sheets;
}

std::string Trimmed(const std::string& line)
{
    const size_t start = line.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : line.substr(start, line.find_last_not_of(' ') - start + 1);
}

// The lines of the document of the title on its sheet: from the line that is the title alone
// (the contents' line has its page number beside it) to the line that is the title of another
// of the signing documents, or the sheet's end.
std::vector<std::string> DocumentSheet(const std::vector<std::vector<std::string>>& sheets, const std::string& title)
{
    static const char* const kTitles[] = {"Underskrifter", "Signatures", "Fastställelseintyg", "Certificate of adoption",
                                          "Revisorspåteckning", "Auditor's endorsement"};
    for (const auto& sheet : sheets)
        for (size_t i = 0; i < sheet.size(); ++i)
            if (Trimmed(sheet[i]) == title)
            {
                std::vector<std::string> lines;
                for (size_t j = i; j < sheet.size(); ++j)
                {
                    const std::string t = Trimmed(sheet[j]);
                    bool other = false;
                    for (const char* known : kTitles)
                        other = other || (j > i && t == known);
                    if (other)
                        break;
                    lines.push_back(sheet[j]);
                }
                return lines;
            }
    return {};
}

// The sheet's words in reading order with every run of blanks and line ends one blank: a
// sentence that wraps reads whole.
std::string Flowing(const std::vector<std::string>& sheet)
{
    std::string flow;
    for (const std::string& line : sheet)
    {
        std::stringstream words(line);
        for (std::string w; words >> w;)
            flow += (flow.empty() ? "" : " ") + w;
    }
    return flow;
}

// The text's line and column on the sheet; line -1 when it is not there.
std::pair<int, int> Place(const std::vector<std::string>& sheet, const std::string& text, int fromLine = 0)
{
    for (int i = fromLine; i < static_cast<int>(sheet.size()); ++i)
    {
        const size_t at = sheet[static_cast<size_t>(i)].find(text);
        if (at != std::string::npos)
        {
            // The column in characters, not bytes: å, ä and ö are two bytes each in UTF-8.
            int column = 0;
            for (size_t b = 0; b < at; ++b)
                column += (static_cast<unsigned char>(sheet[static_cast<size_t>(i)][b]) & 0xC0) != 0x80;
            return {i, column};
        }
    }
    return {-1, 0};
}

// The second text stands under the first, in its column, on one of the next two lines.
void ExpectUnder(const std::vector<std::string>& sheet, const std::string& above, const std::string& below,
                 const std::string& what)
{
    const auto [line, column] = Place(sheet, above);
    ASSERT_GE(line, 0) << what << ": no \"" << above << "\"";
    const auto [under, underColumn] = Place(sheet, below, line + 1);
    EXPECT_TRUE(under > line && under <= line + 2 && std::abs(underColumn - column) <= 2)
        << what << ": \"" << below << "\" is not under \"" << above << "\" (line " << line << " column " << column
        << ", line " << under << " column " << underColumn << ")";
}

std::string Joined(const std::vector<std::string>& sheet)
{
    std::string text;
    for (const std::string& line : sheet)
        text += line + "\n";
    return text;
}

} // namespace

SigningValues SigningValuesFor(const CompanyFile& file)
{
    SigningValues v;
    v.form = file.form;
    v.economicAssociation = file.economicAssociation;
    v.typed = file.form == 1 || file.form == 2;
    if (!v.typed)
        return v;
    // The year after the fiscal year's end ("2013-12-31" gives 2014).
    const std::string year = std::to_string(std::atoi(file.yearEnd.substr(0, 4).c_str()) + 1);
    v.place = "Göteborg";
    v.signingDate = year + "-03-15";
    v.auditDate = year + "-04-02";
    v.meetingDate = year + "-05-20";
    // The role list's entries: <Ingen roll vald>, Styrelseordförande, Styrelseledamot,
    // Styrelsesuppleant, Arbetstagarrepresentant, Auktoriserad revisor, ...
    // A non-profit association has no managing director: its chairman chairs only.
    v.people = {{"Anna", "Ekström", file.form == 1, "Styrelseordförande", 1},
                {"Bo", "Lind", false, "Styrelseledamot", 2},
                {"Cecilia", "Berg", false, "Auktoriserad revisor", 5}};
    return v;
}

void CheckSigning(const std::string& text, const SigningValues& v, bool english, const std::string& company)
{
    if (!v.typed)
        return;
    const std::string what = company + (english ? " (English)" : "");
    const auto sheets = Sheets(text);

    // The board's signatures.
    const std::vector<std::string> signing = DocumentSheet(sheets, english ? "Signatures" : "Underskrifter");
    ASSERT_FALSE(signing.empty()) << what << ": no signature page";
    const std::string flow = Flowing(signing);
    const std::string placeAndDate = !v.datesTyped ? (english ? "Place:" : "Ort:")
                                     : english     ? v.place + ", " + v.signingDate
                                                   : v.place + " den " + v.signingDate;
    EXPECT_NE(flow.find(placeAndDate), std::string::npos) << what << ": no \"" << placeAndDate << "\"\n" << Joined(signing);
    const bool director = v.people.front().managingDirector;
    ExpectUnder(signing, "Anna Ekström",
                director ? (english ? "Managing Director and Chairman of the Board" : "Verkställande direktör och styrelseordförande")
                         : (english ? "Chairman of the Board" : "Styrelseordförande"),
                what);
    ExpectUnder(signing, "Bo Lind", english ? "Board member" : "Styrelseledamot", what);
    // One auditor, named as a person, signs alone: "my" report.
    const std::string auditDate = v.datesTyped ? v.auditDate : "__________";
    const std::string note = english ? "My auditor's report was submitted on " + auditDate
                                     : "Min revisionsberättelse har lämnats den " + auditDate;
    EXPECT_NE(flow.find(note), std::string::npos) << what << ": no \"" << note << "\"\n" << Joined(signing);
    ExpectUnder(signing, "Cecilia Berg", english ? "Authorised Public Accountant" : "Auktoriserad revisor", what);
    // The signers before the auditor's note, the auditor after it.
    const auto anna = Place(signing, "Anna Ekström");
    const auto cecilia = Place(signing, "Cecilia Berg");
    const auto noteAt = Place(signing, english ? "My auditor's report" : "Min revisionsberättelse");
    EXPECT_TRUE(anna.first >= 0 && anna.first < noteAt.first && noteAt.first < cecilia.first)
        << what << ": the order of the board, the note and the auditor\n" << Joined(signing);
    for (const char* gone : {"Påtecknad av:", "Endorsed by:", "Underskriven av:", "Signed by:"})
        EXPECT_EQ(flow.find(gone), std::string::npos) << what << ": \"" << gone << "\" on the board's page";

    // The certificate of adoption, in the form's words.
    const std::vector<std::string> certificate =
        DocumentSheet(sheets, english ? "Certificate of adoption" : "Fastställelseintyg");
    if (certificate.empty())
    {
        // An aktiebolag's annual report always has it.
        EXPECT_TRUE(v.form != 1 || v.economicAssociation) << what << ": no certificate of adoption";
        return;
    }
    const std::string adoption = Flowing(certificate);
    const std::string meetingDate = v.datesTyped ? v.meetingDate : "__________";
    std::vector<std::string> sentences;
    if (english)
    {
        const std::string meeting = v.form == 1 && !v.economicAssociation ? "annual general meeting" : "annual meeting";
        sentences = {"I certify that the income statement and balance sheet were adopted at the " + meeting + " on " +
                         meetingDate + ".",
                     "The " + meeting + " resolved to approve the board's proposed appropriation of profits.",
                     "I certify that the content of these documents agrees with the original.",
                     v.datesTyped ? v.place + ", " + v.meetingDate : "Place:"};
    }
    else
    {
        const bool company = v.form == 1 && !v.economicAssociation;
        const std::string meeting = company ? "årsstämma" : v.form == 1 ? "föreningsstämma" : "årsmöte";
        const std::string decided = company ? "Årsstämman" : v.form == 1 ? "Föreningsstämman" : "Årsmötet";
        sentences = {"Jag intygar att resultaträkningen och balansräkningen har fastställts på " + meeting + " den " +
                         meetingDate + ".",
                     decided + " beslöt att godkänna styrelsens förslag till vinstdisposition.",
                     "Jag intygar att innehållet i dessa dokument överensstämmer med originalet.",
                     v.datesTyped ? v.place + " den " + v.meetingDate : "Ort:"};
    }
    // The chairman signs it.
    sentences.push_back("Anna Ekström");
    size_t at = 0;
    for (const std::string& sentence : sentences)
    {
        const size_t found = adoption.find(sentence, at);
        EXPECT_NE(found, std::string::npos) << what << ": the certificate lacks \"" << sentence << "\" (in its order)\n"
                                            << Joined(certificate);
        if (found != std::string::npos)
            at = found + sentence.size();
    }
    EXPECT_EQ(adoption.find("Bo Lind"), std::string::npos) << what << ": the certificate has more than one signer";
}

} // namespace acceptance
