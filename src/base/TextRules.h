// Rules for the texts a user gives the graph (titles, legend texts, floating titles): what a
// typed text may hold and how a text read from a file is taken.
#pragma once
#include <string>
#include <string_view>

// The text without control characters: bytes 0x00-0x1F and DEL are dropped, except TAB,
// which becomes a blank.  A title is one line drawn as it is; a line break or a bell in it
// would only break the drawing and the files written from it (an SVG may not hold them),
// and a TAB would be drawn as a gap of its own width, not as the blank that separated two
// words in the text it came from.
std::string StripControlChars(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing
// beyond U+10FFFF).
bool IsValidUtf8(std::string_view text);

// A text line of a file as UTF-8.  Files are written in UTF-8; a line that is not valid
// UTF-8 comes from an older file written in the Windows Western code page (1252), and is
// converted from it, so "Caf\xE9" reads as "Café".  Plain ASCII is the same in both.
std::string TextFromFile(std::string_view line);

// The text in capitals by Unicode's rules, as a caption shows a file name: "größe täglich.gra"
// becomes "GRÖSSE TÄGLICH.GRA" (ß has no one-letter capital and becomes "SS", as do the
// Latin ligatures "ﬁ" and the like).  Bytes that are not UTF-8 are kept as they are, ASCII
// letters among them still capitalised.
std::string UpperCaseUnicode(std::string_view text);
