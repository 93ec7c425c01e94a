#pragma once
// The one cleaning of texts that travel as one line of a text file or of the
// clipboard record: a line end or another control character inside a text
// would end or cut the line when it is read back.
#include <cstddef>
#include <string>

// Every character below 32 but TAB, and DEL, becomes a blank (a CR LF pair
// one blank); the rest stays.
std::string zeilentext(const std::string& text);
// True when zeilentext would change nothing.
bool istzeilentext(const std::string& text);

// Characters (not bytes) of a UTF-8 text, and its first n characters.
size_t zeichenzahl(const std::string& text);
std::string zeichenanfang(const std::string& text, size_t n);

// The piece of a text a message quotes: the text itself up to 40
// characters, else its first 40 and "…", so that a reason stays readable
// whatever a file holds.
inline constexpr size_t auszuglaenge = 40;
std::string auszug(const std::string& text);

// A text shown in a line of n characters at most: a longer one keeps its
// beginning and its end (a path's file name) around "…".
std::string kurzfassung(const std::string& text, size_t n);
