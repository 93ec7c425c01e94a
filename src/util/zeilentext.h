#pragma once
// The one cleaning of texts that travel as one line of a text file or of the
// clipboard record: a line end or another control character inside a text
// would end or cut the line when it is read back.
#include <string>

// Every character below 32 but TAB, and DEL, becomes a blank; the rest stays.
std::string zeilentext(const std::string& text);
// True when zeilentext would change nothing.
bool istzeilentext(const std::string& text);
