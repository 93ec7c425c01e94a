#pragma once
// Values of the program's own text files (data file, settings file): lines of
// blank-separated numbers. A value that does not fit raises plat::IoError,
// which the file's reader reports and answers by keeping what it had.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "util/werttypen.h"

[[noreturn]] void dateiungeeignet(const std::string& was);

// The blank-separated words of a line.
std::vector<std::string> woerter(const std::string& zeile);
int32_t ganzwort(const std::string& w);
double reellwort(const std::string& w);  // finite values only
uint8_t bytewort(const std::string& w);  // 0..255

// The words of the next line: at least n, or exactly n when genau is set.
std::vector<std::string> zeilenwoerter(plat::TextFile& f, size_t n, bool genau = false);
int32_t liesganz(plat::TextFile& f, bool genau = false);
double liesreell(plat::TextFile& f, bool genau = false);
rcolor_ext liesfarbe(plat::TextFile& f, bool genau = false);
