#pragma once

// The export kinds of the automation server's DoArdenoExport: each writes the open closing to a
// file of its own name in a fresh temporary folder and adds Path, Status and ErrorText to the
// reply's Info element. The exports themselves belong to other libraries; the ones above this
// library are reached through their services of the start-up registry, and a kind whose service
// is not registered answers its failure.

#include "platform/text/String.h"

class CPXMLWriter;

struct CAutomationExportKind
{
    const char* name;
    void (*run)(CPXMLWriter& reply);
};

// The kind of an Export text (any case); null when it names none.
const CAutomationExportKind* FindAutomationExportKind(const CString& name);
