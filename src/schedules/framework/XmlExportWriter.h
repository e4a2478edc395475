#pragma once

// The writer of the schedules' actions export.

#include "system/XMLWriter.h"

class CXmlExportWriter : public CPXMLWriter
{
public:
    CXmlExportWriter() = default;
    explicit CXmlExportWriter(const CPXMLWriter& writer) : CPXMLWriter(writer) {}
};
