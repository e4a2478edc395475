#pragma once

// Texts of custom resources from a process-wide cache, bounded copies into fixed character
// buffers, and the postal code and town of a Swedish address line.

#include "platform/text/String.h"

#include <functional>
#include <string_view>

// A resource or resource type named by a number or by a text.
struct ResourceRef
{
    ResourceRef(unsigned number) : id(number) {}
    ResourceRef(const char* text) : name(text) {}
    const char* name = nullptr;
    unsigned id = 0;
};

// Makes a custom resource known to GetResourceText; the build's resource code calls this at
// start-up for every resource it carries. The bytes are copied.
void RegisterCustomResource(ResourceRef name, ResourceRef type, std::string_view data);

// The text of a custom resource, without a closing "##END OF FILE##" marker (directly at the end
// or followed by one CR LF). The text is loaded once and stays valid until the program ends;
// a resource that does not exist gives the empty text. The module instance is not used: the
// program is one module.
const char* GetResourceText(void* instance, ResourceRef name, ResourceRef type);
// Forgets the cache and the registered resources; for tests.
void ResetResourceTextsForTesting();

// Field index (0-based) of a tab-separated text into buffer: at most maxChars characters and a
// terminating zero (the buffer holds maxChars + 1 bytes). Returns 1, or 0 with an empty buffer
// when the text has no such field.
int GetTabField(const char* text, int index, char* buffer, int maxChars);

// Copies at most size - 1 characters and always ends the destination with a zero; a null source
// gives the empty text; a null destination or a size of 0 does nothing. Returns destination.
char* CopyStringBounded(char* destination, const char* source, int size);

// Appends the postal code that starts at position (five digits, blanks skipped, written as
// "123 45") to code and returns where the scan stopped. Without exactly five digits, code is
// emptied.
const char* FormatPostalCode(const char* position, CString& code);

// Splits an address line into postal code and town. A country prefix "S", "S-", "SE" or "SE-"
// stays in front of the code ("SE-123 45"); a line without a valid code gives an empty code and
// the whole line as the town.
void SplitPostalAddress(const char* line, CString& postalCode, CString& town);

// The text, shortened from the end with "..." until its measured width is below width. An
// empty text comes back unchanged; the result may be empty when not even "..." fits.
CString EllipsizeToWidth(const std::function<int(const CString&)>& measure, CString text, int width);
