#pragma once

// The text form of the layout resources (resources/layouts/<id>.lay, UTF-8), compiled by the
// build into the resource bytes. The build's compiler and the tests share this parser.
//
//   # a comment (outside quotes) runs to the end of the line
//   layout 156 [newpage] [footer]
//   cell rect=L,T,R,B [section=N] [kind=N] [type=N] [fill=N] [font=N] [id=N]
//        [lines=L,T,R,B] [rounded] [valign=none|top|center|bottom]
//        [left] [center] [right] [wrap] [above] [check] [screen] [print]
//        [text1="..."] [text2="..."]
//
// One "layout" line first, then one "cell" line per cell in file order (the Tab order and the
// row order of row tables). Coordinates are twips (left and right -32768..32767, top and
// bottom 0..65535); lines give the style of each side (0-7); texts are cp1252 in the
// resource, "" stands for a quote, backslash escapes stand as written. Repeat groups are a
// kind=7 cell with the count as text1, the cells, and a kind=8 cell.

#include <string>
#include <vector>

struct CompiledLayout
{
    int id = 0;
    std::vector<unsigned char> bytes;
};

// False with "<file>:<line>: <reason>" in error for a source that does not compile.
bool CompileLayoutSource(const std::string& source, const std::string& fileName, CompiledLayout& out,
                         std::string& error);
