/*
 * Creates the shared print context on first use, rebuilds it on request, and serves the debug
 * output and beep that rely on it.
 */
#include "print/PrintContext.h"

#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace
{

CPrintContext MakeContext()
{
    CPrintContext c;
    // The application's title, as the main frame shows it.
    CString title = LoadResString(57344);
    if (!title.IsEmpty())
        c.applicationTitle = title;
    return c;
}

}  // namespace

CPrintContext& GetPrintContext()
{
    static CPrintContext context = MakeContext();
    return context;
}

// Assigns into the same object, so references already held stay valid; windows falls back to null
// and must be registered again.
void ResetPrintContext() { GetPrintContext() = MakeContext(); }

void PrintDebugOutput(const char* line)
{
    auto& out = GetPrintContext().debugOutput;
    if (out.size() >= 200)
        out.erase(out.begin());
    out.emplace_back(line);
    std::fputs(line, stderr);
}

void PrintBeep()
{
    if (CMessageBoxDisplay* d = GetMessageBoxDisplay())
        d->Beep(0);
}
