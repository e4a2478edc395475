// Log files: any bytes load without crash; a marker in the file splits it into heading and
// messages that together with the marker line give the file's text again; the loaded log can
// be saved and read back unchanged.

#include "FuzzSupport.h"

#include "ui/controls/LogMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::CProcessHome::Path() + "/log_file.txt";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(path, bytes);
    CLogMessage log;
    FUZZ_REQUIRE(log.LoadFile(path.c_str(), "SLUT"), "an existing file loads");
    const std::string text(bytes.substr(0, std::min<size_t>(size, kLogFileReadLimit)));
    const std::string heading(log.heading.GetString(), static_cast<size_t>(log.heading.GetLength()));
    const std::string messages(log.messages.GetString(), static_cast<size_t>(log.messages.GetLength()));
    if (text.find("SLUT\r\n") == std::string::npos)
        FUZZ_REQUIRE(heading.empty() && messages == text, "without marker the whole text is the messages");
    else
        FUZZ_REQUIRE(heading + "SLUT\r\n" + messages == text, "heading, marker and messages give the text");
    FUZZ_REQUIRE(log.SaveToFile(path.c_str(), false), "the log saves");
    FUZZ_REQUIRE(fuzz::ReadFile(path) == std::string(log.GetText(false).GetString(),
                                                        static_cast<size_t>(log.GetText(false).GetLength())),
                 "the saved bytes are the log's text");
    return 0;
}
