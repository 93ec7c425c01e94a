#pragma once
// The data file *.tvk_lsw: one line-oriented text file holding the whole data
// set (switches, sheet, legend layout, engine blocks, page drawing).
// The writer always writes version 6.0; the reader takes 1.0 to 6.0.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class TextFile;
}
class tfelder;

// First line of the files this program writes.
inline constexpr const char* datendateikennung = "Talvernoskarde Dtstz 6.0";

// Writes the data set to `datendatei`; asks for a name when `speichernunter`
// is set or the file cannot be written. `fuerdrucken` leaves the recent-file
// list and the sheet alone. True when written; a failed write leaves the old
// file in place.
bool datenspeichern(bool speichernunter, bool fuerdrucken);

// Reads a data set. `namenehmen`: load `datendatei` without the open dialog;
// `ohnefrage`: no unsaved-data question and no dialog;
// `fuerdrucken`: leave the recent-file list alone. True when loaded; on
// failure the data set in memory (and `datendatei`) is unchanged.
bool datenladen(bool namenehmen, bool ohnefrage, bool fuerdrucken);

// Starts a new data set (or, with `nurbeschreibung`, only edits its
// description). True when accepted.
bool neuerdatensatz(bool nurbeschreibung);
// The description dialog, then the sheet is repainted.
void datensatzbeschreibung();

// The whole file without dialogs or questions: the writer raises plat::IoError
// (the target then stays as it was, and the page drawing unsaved; it counts
// as saved only once the file is in place); the reader returns false for a
// file that is not a data file or is damaged, and then has changed nothing.
void datendateischreiben(const std::string& name);
bool datendateilesen(const std::string& name);
// The same; grund receives why a file was refused ("Zeile 84: ...").
bool datendateilesen(const std::string& name, std::string& grund);

// The field table of the whole file after its magic line, bound to the data
// set in memory. The pen count and the version travel in l while it is used.
struct tdatendateilokal {
  int32_t stiftzahl = 10;  // the file always writes ten pens
  int32_t version = 6;
  bool mitzeichnung = true;  // false: the page drawing's block is left out
};
tfelder datendateifelder(tdatendateilokal& l);

// Runs the action and marks the data set changed (`geaendert`) when what the
// data file stores of it differs afterwards, compared in memory, or cannot be
// told. The page drawing is left out: it keeps its own mark.
void aenderungverfolgen(const std::function<void()>& aktion);

// The page mini-CAD's share of the data file; its editor plugs in here.
// While a slot is empty the data file keeps that share itself: the two layer
// sets as read, and the lines of the drawing block as they stood in the file,
// which the next save writes back unchanged.
struct tdatendateikopcad {
  bool (*gesichert)() = nullptr;  // the drawing has no unsaved changes
  void (*leeren)() = nullptr;     // nullsetzen and every layer visible
  int32_t (*zuerstbits)() = nullptr;
  void (*setzezuerstbits)(int32_t) = nullptr;
  int32_t (*darstellenbits)() = nullptr;
  void (*setzedarstellenbits)(int32_t) = nullptr;
  // The drawing block at the end of the file; failures raise plat::IoError.
  void (*speichern)(plat::TextFile&) = nullptr;
  // The file with the block was closed and put in place: nothing unsaved.
  void (*gespeichert)() = nullptr;
  void (*laden)(plat::TextFile&) = nullptr;
  // The drawing as it is; calling the result puts it back (a failed load).
  std::function<void()> (*sichern)() = nullptr;
};
extern tdatendateikopcad datendateikopcad;

// What the data file keeps of the drawing while no editor is plugged in.
extern int32_t kopcad_zuerstbits, kopcad_darstellenbits;
extern std::vector<std::string> kopcad_block;
