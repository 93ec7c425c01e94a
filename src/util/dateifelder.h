#pragma once
// Values of the program's own text files (data file, settings file): lines of
// blank-separated numbers, "#" field lines, texts and blocks of other objects.
// A file block is one field table (`tfelder`): its lines in file order, each
// with the first file version that holds it, the values' targets, their
// accepted ranges and defaults. The same table writes, reads and resets the
// block, so save and load cannot drift apart.
//
// A value that does not fit raises `tdateifehler` with the reason; the file's
// reader adds the line (`plat::TextFile::line`) and refuses the file.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "util/werttypen.h"

// The reason a file is refused, without the line (the reader knows it).
class tdateifehler : public plat::IoError {
 public:
  explicit tdateifehler(const std::string& grund) : plat::IoError(grund) {}
};

// The most characters an edit of the dialogs takes: no text a dialog made is
// longer, and a text held to it paints in no time.
inline constexpr size_t textgrenze = 1500;
// The longest path the system takes (file names in files).
inline constexpr size_t pfadgrenze = 4096;
// The longest line such a path takes in a file: each character as a pair of
// escapes (pfadzeile).
inline constexpr size_t pfadzeilengrenze = 14 * pfadgrenze;

// Positions and sizes on the sheet that a dialog takes without bounds are kept
// within 100 m either way (mm).
inline constexpr double blattgrenze = 100000.0;

[[noreturn]] void dateiungeeignet(const std::string& grund);

// The refusal box text: the first line ("Datei ungeeignet !") and the reason
// with the line the reader stopped at, "Zeile 84: Anzahl der Stifte 5000
// (höchstens 101)". Every refusal of the data and settings files is built here.
std::string ablehnungstext(const std::string& kopf, const std::string& grund);
// The reason of an error raised while reading f, with its line.
std::string ablehnungsgrund(const plat::TextFile& f, const std::exception& e);

// While a data file is read that the user did not choose just now (the one
// the program starts with, one of several being printed), the boxes its
// reading raises name it: held for the life of this object.
class tdateinennung {
 public:
  explicit tdateinennung(const std::string& datei);
  ~tdateinennung();
  tdateinennung(const tdateinennung&) = delete;
  tdateinennung& operator=(const tdateinennung&) = delete;

 private:
  std::string vorher;
};
// A box's first lines kopf, followed by a line with that file's shortened
// path while one is named.
std::string mitgenannterdatei(const std::string& kopf);

// Reals as the files write them: the 23-character scientific text where it
// reads back to the same value, otherwise as many digits as that takes, so
// that every value read back is the value written. Non-finite values have no
// text a reader takes: they raise plat::IoError (a save fails, the old file stays).
std::string dateireell(double v);
std::string dateireell(long double v);
// A real with n decimals (lines whose format keeps no more).
std::string dateifest(long double v, int n);
// Single values (pen widths) read back as singles from the 23-character text.
std::string dateireell(float v);

// The blank-separated words of a line.
std::vector<std::string> woerter(const std::string& zeile);
// Numbers of a file: whole text, finite, within min..max; otherwise refused
// naming `name`.
int32_t ganzwort(const std::string& w, const char* name = "Wert", int64_t min = INT32_MIN, int64_t max = INT32_MAX);
double reellwort(const std::string& w, const char* name = "Wert", double min = -HUGE_VAL, double max = HUGE_VAL);
long double langwort(const std::string& w, const char* name, long double min, long double max);
uint8_t bytewort(const std::string& w, const char* name = "Farbwert");
// A text of a file: at most max characters (0: textgrenze); otherwise refused
// naming `name` and the length (the reason textzulang gives; empty: it fits).
const std::string& textwort(const std::string& w, const char* name, size_t max = 0);
std::string textzulang(const std::string& w, const char* name, size_t max = 0);

// The words of the next line: at least n, or exactly n when genau is set.
std::vector<std::string> zeilenwoerter(plat::TextFile& f, size_t n, bool genau = false);

class tfelder {
 public:
  enum class art : uint8_t { ganz, reell, lang, gerundet, text, farbe, stift };
  struct twert {
    art a = art::ganz;
    void* ziel = nullptr;
    const char* name = "";
    long double min = 0, max = 0;
    bool mitstandard = false;
    long double standard = 0;
    std::string standardtext;
    int stellen = 0;  // > 0: written with that many decimals (the file keeps no more)
    bool untenoffen = false, obenoffen = false;  // min / max themselves excluded
    bool mitersatz = false;  // a value below 0 becomes ersatz
    long double ersatz = 0;
  };
  struct tzeile {
    int32_t seit = 1;
    char trenner = 0;  // 0 one value, ' ' blank-separated, '#' field line
    bool allefelder = false;  // a "#" line must hold every field
    std::vector<twert> werte;
    // The older form of a "#" line that has no "#".
    std::function<void(const std::string&)> ohneraute;
    // A block of another object in place of values, and what copies the
    // values it reads (the result puts them back).
    std::function<void(plat::TextFile&)> schreiben, lesen;
    std::function<std::function<void()>()> sichern;
    // What a new data set holds in place of the block.
    std::function<void()> standard;
  };

  // Exact word counts (the settings file) instead of "at least".
  explicit tfelder(bool genau = false) : genau_(genau) {}

  // The lines that follow are in files of version v and later.
  tfelder& ab(int32_t v);
  // A new line; the values added next belong to it.
  tfelder& zeile(char trenner = 0);
  // Values (each starts its own line unless a line with a separator is open).
  tfelder& ganz(int32_t& z, const char* name, int32_t min, int32_t max);
  tfelder& schalter(int32_t& z, const char* name) { return ganz(z, name, 5, 6); }
  tfelder& reell(double& z, const char* name, double min, double max);
  tfelder& reell(long double& z, const char* name, long double min, long double max);
  // A real written as the nearest whole number, read as a real.
  tfelder& gerundet(double& z, const char* name, double min, double max);
  // max: most characters a text may have (0: textgrenze).
  tfelder& text(std::string& z, const char* name = "Text", size_t max = 0);
  tfelder& farbe(rcolor_ext& z, const char* name = "Farbwert");
  // Red, green, blue and width of a pen, one line.
  tfelder& stift(rstifttype_ext& z, const char* name = "Stift");
  tfelder& block(std::function<void(plat::TextFile&)> schreiben, std::function<void(plat::TextFile&)> lesen,
                 std::function<std::function<void()>()> sichern = nullptr);
  // A block that copies an object for the rollback.
  template <class T>
  tfelder& block(std::function<void(plat::TextFile&)> schreiben, std::function<void(plat::TextFile&)> lesen,
                 T* objekt) {
    return block(std::move(schreiben), std::move(lesen), [objekt]() -> std::function<void()> {
      if (!objekt) return [] {};
      // One copy, shared by the copies of the function (some objects are large).
      auto kopie = std::make_shared<const T>(*objekt);
      return [objekt, kopie] { *objekt = *kopie; };
    });
  }
  // A count (at most max), then that many text lines (each within textgrenze).
  tfelder& textliste(std::vector<std::string>& z, const char* name, int32_t max);
  // Modifiers of the last value or line.
  tfelder& standard(long double v);
  tfelder& standard(const std::string& v);
  // Of the last block: puts what the block reads to a new data set's values.
  tfelder& standardblock(std::function<void()> neu);
  tfelder& unter0(long double ersatz);
  // The bounds themselves are not taken (the dialog asks for "> 0").
  tfelder& offen(bool unten, bool oben = false);
  // Written with n decimals instead of in full.
  tfelder& fest(int n);
  // The older form of the open "#" line; it closes the line.
  tfelder& ohneraute(std::function<void(const std::string&)> f);
  // The open "#" line must hold every field (fewer is a damaged line).
  tfelder& allefelder() {
    zeilen_.back().allefelder = true;
    return *this;
  }
  // Closes a line opened with a separator.
  tfelder& ende() {
    offen_ = false;
    return *this;
  }

  // version: the lines a file of that version holds.
  void schreiben(plat::TextFile& f, int32_t version = 1 << 30) const;
  void lesen(plat::TextFile& f, int32_t version = 1 << 30) const;
  // Every value and block with a default gets it.
  void standardsetzen() const;
  // A copy of every value the table reads (blocks by their own copies); the
  // result puts them all back, as after a refused file.
  std::function<void()> sicherung() const;

  const std::vector<tzeile>& zeilen() const { return zeilen_; }
  bool genau() const { return genau_; }

 private:
  twert& neu(art a, void* z, const char* name, long double min, long double max);
  std::vector<tzeile> zeilen_;
  int32_t seit_ = 1;
  bool offen_ = false;
  bool genau_ = false;
};

// One value of a field table as text / from a text (for the fields of a "#" line).
std::string wertschreiben(const tfelder::twert& w);
void wertlesen(const tfelder::twert& w, const std::string& text);
