#pragma once

// The font families installed on the system, as one numbered list with a default font. The RTF
// output numbers the fonts of its text through it: a face's number in the file's font table is
// its number here, and a face that is not installed is written with the default font.

#include "platform/text/String.h"

#include <functional>
#include <vector>

class CPRTFFile;

// The font families the screen draws with, in cp1252 and sorted without regard to case. The
// faces that the font engine draws with a metric-compatible family (Arial, Times New Roman,
// Courier New) are listed under their own names when that family is installed, because
// documents and settings name them. Families whose names have no cp1252 form are left out.
std::vector<CString> ListScreenFontFamilies();

// The families exactly as the system reports them, sorted without regard to case; no face is
// listed under a name the system does not report (the RTF output names only real families).
std::vector<CString> ListInstalledFontFamilies();

// The faces a user chooses among for the printouts: the lister's names when a test set one,
// else the screen's families (ListScreenFontFamilies).
std::vector<CString> ListFontFaceChoices();

// Where Refresh takes its names from (null: ListInstalledFontFamilies); returns the one before.
using FontFamilyLister = std::function<std::vector<CString>()>;
FontFamilyLister SetFontFamilyLister(FontFamilyLister lister);

class CFontNameCollection
{
public:
    // Fills the collection with the installed families as the system names them; the default font becomes 0, or -1 when
    // the system reports none. Before the first fill the default is 0.
    void Refresh();
    // The same from a given list.
    void SetNames(std::vector<CString> names);

    int GetCount() const { return static_cast<int>(m_names.size()); }
    // A number outside the collection gives the default font's name, and an empty name when the
    // default is outside too.
    CString GetFontName(int index) const;
    int GetDefaultFont() const { return m_default; }
    void SetDefaultFont(int index) { m_default = index; }
    // The number of the name by the Swedish comparison without regard to case; a name not in the
    // collection gives the default.
    int FindFont(const char* name) const;
    const std::vector<CString>& GetNames() const { return m_names; }

private:
    std::vector<CString> m_names;
    int m_default = 0;
};

// The preferred default fonts of a report written as RTF, best first.
inline constexpr const char* kPreferredRtfFonts = "Arial;Helvetica;Times New Roman;Times";

// Adds every name of the collection, in order up to the first empty one, to the file's font
// table, and makes the default font the installed one that comes first among the preferred
// names; when none is installed the default stays as it was.
void AddFontTableWithDefault(CFontNameCollection& fonts, CPRTFFile& file);
// The same choice of the default font without writing a table.
void ChoosePreferredDefaultFont(CFontNameCollection& fonts);
