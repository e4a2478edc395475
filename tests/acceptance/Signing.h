#pragma once

// The board's signatures, the auditor's note and the certificate of adoption as the road types
// them and as the printed report must show them. The values come from the company's file (its
// fiscal year) and the road's own choices, never from the program.

#include "Figures.h"

#include <string>
#include <vector>

namespace acceptance {

// One person the road adds on "Grunduppgifter årsredovisning" (dialog "Styrelse och kontakter").
struct SigningPerson
{
    std::string first, last;
    bool managingDirector = false;
    std::string boardRole;  // the entry of the role list, "Styrelseordförande"
    int roleIndex = 0;      // its place in the list, counted from "<Ingen roll vald>" = 0
};

// What the road types for a company whose form has a board (forms 1 and 2): the people, the
// signing's place and date, the audit report's date and the meeting's date, each of the year
// after the fiscal year's end (03-15, 04-02, 05-20). typed is false for a form without a board.
struct SigningValues
{
    bool typed = false;
    // The dates and places are typed on the editor's signing pages, which a K2 annual closing
    // has; without them the report prints its captions to fill in by hand.
    bool datesTyped = true;
    int form = 1;
    bool economicAssociation = false;
    std::vector<SigningPerson> people;
    std::string place;
    std::string signingDate, auditDate, meetingDate;
};
SigningValues SigningValuesFor(const CompanyFile& file);

// Checks the printed text (pdftotext -layout) of the report in Swedish or English: the place and
// date of signing, each signer's name with every role under it, the auditor's note with the
// auditor's name and title, no "Påtecknad av:" on the board's page, and the certificate of
// adoption in the form's words with the meeting's date, the place and date and its signer.
void CheckSigning(const std::string& text, const SigningValues& values, bool english, const std::string& company);

} // namespace acceptance
