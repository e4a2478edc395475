#pragma once

// The two converters of every XML text the program writes or reads. Both work on cp1252 bytes.

#include "platform/text/String.h"

// Replaces out with the escaped form of the first length bytes of text (length -1: up to the
// terminating zero; a zero byte ends the text early in any case). Markup characters and the
// apostrophe become entities, tab, line feed and carriage return character references, other
// control bytes are dropped. With charRefs, 0x80 becomes the euro sign's reference, the no-break
// space a blank and the other bytes above 0x7F decimal references of their Unicode code points
// (the five bytes cp1252 leaves unassigned are dropped), so that the output is plain ASCII. Without escapeEnclosing, a text enclosed in apostrophes keeps the two of them as they
// are.
void XmlEscape(CString& out, const char* text, int length, bool escapeEnclosing, bool charRefs);

// Decodes, in place, "&amp;", "&lt;" and "&gt;" (in any case) and numeric character references
// (decimal, or hexadecimal after 'x'; a cp1252 character gives its byte, any other value its low
// byte). Other entities stay as
// they are. Control characters are dropped, except the line feed; a tab becomes a blank.
void XmlUnescape(CString& text);
// The same under the name the exchange code uses.
inline void CleanXmlText(CString& text) { XmlUnescape(text); }
