#pragma once

// The command exchange with the mapping server: the request document, the binding to the
// server (created anew for every command and released when it ends), the call and the check of
// the reply. The reply check itself, CKopplingsTabell::CheckIKTStatus, and the file commands
// LoadIKT and SaveIKT are static members of the mapping store (KopplingsTabell.h).

#include "platform/text/String.h"
#include "system/XMLWriter.h"

#include <utility>
#include <vector>

// The command names as the server knows them (cp1252).
extern const char* const kCmdHamtaBaskonton;
extern const char* const kCmdHamtaKontoplan;
extern const char* const kCmdKopplaKonton;
extern const char* const kCmdLaddaKopplingstabell;
extern const char* const kCmdSparaKopplingstabell;

// One command: its name, the further parameters of the command field in order, and for the
// commands that carry data the one data parameter.
struct CMappingRequest
{
    CString m_Command;
    std::vector<std::pair<CString, CString>> m_Parameters;
    bool m_HasData = false;
    CString m_DataName;
    CString m_Data;
};

// The request document as the server receives it: the declaration directly followed by
// <document version='1'>, the "Kommando" field and, with data, the "Data" field whose one
// parameter holds the data in a CDATA section; written by the XML writer in its default mode.
CString BuildMappingRequest(const CMappingRequest& request);

// The declaration of every document the server and the program exchange.
extern const char* const kMappingXmlDeclaration;
// The opening that requests and replies share: the declaration, <document version='1'>, the
// "Kommando" field and its "Namn" parameter; the caller goes on inside the field.
CPXMLWriter StartCommandDocument(const CString& command);

// Runs one command: binds to the server, sends the request and checks the reply.
// Accepted: true, and data holds the reply's data text (possibly empty).
// Rejected: false, data holds the error text; the failure has been shown and, when the error
// text has several fields, label and status written to the trace log.
// A failing call of the server: false, nothing shown. A failure to create or query the server:
// the "%x: %s" warning and false.
bool RunMappingCommand(const CMappingRequest& request, const char* label, CString& data);
