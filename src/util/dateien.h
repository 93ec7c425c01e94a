#pragma once
// The program's folders and small file helpers. Folders named "with final /"
// end with the separator.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/textfile.h"

void holewindowsordner(std::string& ordner);   // with final "/"
void holeaktuellenordner(std::string& ordner); // with final "/" (empty stays empty)
void holeprogrammordner(std::string& ordner);  // with final "/"
void holesystemordner(std::string& ordner);    // without final "/"
void holetempordner(std::string& ordner);      // with final "/"

// The name as a full path whose existing components are spelt as stored on
// disk; the part from the first missing component on is kept as given.
void langerpfadname(const std::string& name, std::string& ergebnis);
// The same, starting after the first "/" of the full path.
void pfadschreibweise(const std::string& name, std::string& ergebnis);

// True when the name is not blank and the file exists.
bool dateiexistiert(const std::string& name);
// False when the file is missing or read-only, or its attributes cannot be
// written back.
bool dateibeschreibbar(const std::string& name);

// Opens a text file for reading and remembers its folder in letzterordner. On
// failure letzterordner is emptied and the plat::IoError is passed on only when
// weitergeben is 1; otherwise the file stays closed and its first read fails.
void textdateioeffnen(plat::TextFile& f, const std::string& name, int weitergeben);

// An untyped file, read byte by byte.
struct dateischliesser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using untypdatei = std::unique_ptr<std::FILE, dateischliesser>;
// Opens the file for reading (closing what f held); raises plat::IoError.
void dateioeffnen(untypdatei& f, const std::string& name);

// Creates or truncates a text file for writing. A first failure closes the
// file variable (it may have been left open) and tries once more; the second
// failure raises plat::IoError.
void textdateineu(plat::TextFile& f, const std::string& name);
