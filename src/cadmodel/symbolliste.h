#pragma once
// The hatch-symbol library of the drawing objects, "MiniCadSymbols.syb":
// symbols by 1-based number. Read at start-up from the program folder, the
// current folder or the system folder; the user can load another one.
#include <cstdint>
#include <string>
#include <vector>

#include "plot/schraff.h"

class TObjektliste;

struct tcollecschraffsymbol {
  std::string name;  // the whole name line as read
  tschraffsymbol sym;
};

class TSymbolliste {
 public:
  std::string dataname;  // the library file last chosen or found
  std::string datapfad;  // the one found at start-up

  int32_t count() const { return static_cast<int32_t>(eintraege.size()); }
  // Entry nr (1-based) or null outside 1..count.
  const tschraffsymbol* symbol(int32_t nr) const;
  // Name of entry nr, empty outside 1..count.
  std::string name(int32_t nr) const;
  // Entry at the 0-based index.
  const tcollecschraffsymbol& get(int32_t index) const { return eintraege.at(static_cast<size_t>(index)); }
  // Appends a copy; returns its 0-based index.
  int32_t addsymbol(const tcollecschraffsymbol& e);
  void Clear() { eintraege.clear(); }

  // Finds the library in the program, current and system folders and reads
  // it; the list stays empty when none is found or it cannot be read. Never
  // throws: it runs at start-up before any window exists.
  void create();
  // Lets the user pick another library; true when it was read. A file with
  // a wrong first line or a damaged body leaves the list as it was.
  bool laodnew();
  // Reads the file into a list of its own and takes it over only when the
  // whole file was sound; false otherwise (the list stays).
  bool laden(const std::string& datei);

 private:
  std::vector<tcollecschraffsymbol> eintraege;
};

extern TSymbolliste mysymbolliste;

enum class tsymbollesefehler { keiner, fehlt, kopf, inhalt };
// Reads a library file into liste (emptied first). A wrong first line gives
// kopf; a file that breaks off or holds a bad number gives inhalt with the
// line in zeile.
tsymbollesefehler symboldateilesen(const std::string& datei, std::vector<tcollecschraffsymbol>& liste,
                                   int64_t& zeile);
// The same for the library's text in memory (fuzzing, tests).
tsymbollesefehler symboltextlesen(const std::string& text, std::vector<tcollecschraffsymbol>& liste, int64_t& zeile);

// "Neue Symbol-Datei laden": remembers the names, lets the user load another
// library and, when that succeeded, gives every polygon and Bezier curve of
// the list the number of the first new symbol of the same name (trimmed); a
// symbol hatching whose symbol is gone becomes no hatching. True when a new
// library was loaded.
bool neuesymboldateiladen(TObjektliste& liste);
// The renumbering alone, after the library changed from altenamen.
void symbolnummernerneuern(TObjektliste& liste, const std::vector<std::string>& altenamen);
