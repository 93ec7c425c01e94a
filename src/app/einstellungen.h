#pragma once
// The start defaults of the shell and the settings file ("Talvernoskarde INI 3"):
// line kinds, tool bar, font slot 0, colours, margins, sheet size, the layout
// of the legend boxes and the system drawing, and the first 50 pens.
#include <array>
#include <functional>
#include <string>

#include "platform/textfile.h"

inline constexpr const char* einstellungskennung = "Talvernoskarde INI 3";
// Pens the settings file writes; a file may name at most the table's 101.
inline constexpr int einstellungsstifte = 50;

// Every global of the shell gets its start value; called first in the sheet's
// WM_CREATE, before any engine object exists.
void standardwerte();

// At the end of the sheet's WM_CREATE: reads alg_datei when it exists and
// starts with the magic line; otherwise nothing, no message. A damaged body
// is named (file and line) in the error box and the defaults stay.
void standardeinstellungenlesen();
// Menu 508: the open dialog on alg_maske / alg_datei; false on cancel or an
// unsuitable file (with a message); true after reading (the sheet is invalidated).
bool blatteinstellungenladen();
// Menu 509: the save dialog on alg_maske / alg_datei, then the file is written.
void blatteinstellungenspeichern();

// The body after the magic line. Raises plat::IoError on a malformed or
// unsuitable body; the shell's own values are then left as they were.
void blatteinstellungenlesen(plat::TextFile& f);

// Whole files, as the three routines above use them. lesen: false when the
// file is missing, has another first line or a damaged body (meldung: the
// error box); schreiben: false with the error box when it cannot be written
// (a good old file then stays in place).
bool einstellungendateilesen(const std::string& name, bool meldung);
bool einstellungendateischreiben(const std::string& name);

// Layout blocks of the legend boxes and the system drawing, in file order.
// Their owners plug in here when they exist; an empty slot writes and reads
// nothing. lesen reads without changing the layout and returns what puts the
// layout in place once the whole file has been read. The system drawing reads
// its block as data-file version 4.
struct teinstellungsblock {
  void (*schreiben)(plat::TextFile& f) = nullptr;
  std::function<void()> (*lesen)(plat::TextFile& f) = nullptr;
};
enum teinstellungsblocknr {
  eb_ergebnislegende = 0,
  eb_eingabedaten,
  eb_summevlegende,
  eb_stahlbetonlegende,
  eb_windlegende,
  eb_systemlegende,
  eb_dateinamenlegende,
  eb_anzahl
};
extern std::array<teinstellungsblock, eb_anzahl> einstellungsbloecke;
