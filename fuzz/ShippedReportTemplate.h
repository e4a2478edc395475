#pragma once

// Shared by the fuzz entry points that apply a file to the shipped report template: the closing
// they start each input from, and the template as the build installs it into its template folder,
// in the program's code page.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "platform/os/FileSystem.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"

#include <memory>
#include <string>

namespace fuzz {

// An empty K3 closing and no report context left from an earlier input.
inline void ResetK3Closing()
{
    GetBokfData().Reset();
    ResetReportContext();
    GetBokfData().m_Framework = FRAMEWORK_K3;
}

// A new copy of the shipped template, read under an empty K3 closing. Every entry point keeps a
// copy of its own: each changes it in its own way.
inline std::unique_ptr<CReportDoc> ReadShippedReportTemplate()
{
    ResetK3Closing();
    const std::string source = std::string(ARDENO_MALL) + "/ardok.mal";
    std::string bytes;
    FUZZ_REQUIRE(ReadWholeFile(source.c_str(), bytes, 1 << 24), "the shipped template cannot be read");
    CReportBuilder builder;
    FUZZ_REQUIRE(ParseReportBytes(bytes, "ardok.mal", builder) == 1, "the shipped template does not read");
    return builder.TakeDocument();
}

}  // namespace fuzz
