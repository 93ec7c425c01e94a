#pragma once
// Key state, window helpers, system queries and the start-up and end of the
// utility layer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/system.h"
#include "platform/types.h"

// The current printer's settings and names (the default printer from the
// start on; the printer set-up replaces them). Empty: no printer. Names with
// an empty device: the default printer, not yet looked up.
extern std::optional<plat::DevMode> druckerdevmode;
extern std::optional<plat::DevNames> druckerdevnames;
// Takes the default printer without asking.
void druckerstandard(plat::Hwnd owner);
// The start-up's choice of the default printer, looked up when a print first
// needs it (druckerfestlegen): asking the spooler would slow the start.
void druckerstandardvormerken();
void druckerfestlegen();

// Key state of the message being handled.
bool shiftgedrueckt();
bool linksshiftgedrueckt();
bool rechtsshiftgedrueckt();
bool strggedrueckt();
bool altgedrueckt();
// Key state at this moment.
bool xgedrueckt();
bool ygedrueckt();

// Hands a key of the frame on to the sheet window; returns true.
bool tastezumblatt(plat::Hwnd fenster, plat::WParam wparam, plat::LParam lparam);
// Hands on Backspace only; returns false.
bool backspacezumblatt(plat::Hwnd fenster, plat::WParam wparam, plat::LParam lparam);

// Places the window at the middle of the screen across and a third down.
void fensterzentrieren(plat::Hwnd fenster);
void setzefenstertitel(plat::Hwnd fenster, const std::string& text);

// Text read in the OEM code page (850) as if it were ANSI (1252) and back.
void oemzuansi(const std::string& text, std::string& ergebnis);
void ansizuoem(const std::string& text, std::string& ergebnis);

// 0 arrow, 1 hourglass; other values change nothing.
void sanduhr(int art);
// dialogbasisx, dialogbasisy from the dialog font, at most 8 and 16.
void dialogbasiseinheiten();

void startbild(bool edition, bool variante);
// The name of the logo picture, chosen once and kept.
const std::string& programmbitmap(bool variante);

// The operating system as text; tells the user when it is not recognised.
void windowsversion(std::string& text);

// True unless the low byte of the language id is Danish, German, English,
// Spanish, French, Icelandic, Italian, Dutch, Norwegian, Swedish or Afrikaans.
bool fremdsprache(uint16_t sprachid);
bool fremdsprachsystem();
bool deutschessystem();
void systemsprachname(std::string& text);
// True on and after 01.07.2012 00:00 local time.
bool stichtag2012erreicht(const plat::LocalTime& jetzt);
bool stichtag2012erreicht();

// The data file named by the arguments: an unquoted name with blanks comes as
// several arguments, so they are joined until a file of that name exists.
// Empty when no file is found.
std::string kommandozeilendatei(const std::vector<std::string>& argumente);
// The name the arguments give, whether or not such a file exists: the joined
// name that exists, else all arguments joined. Empty without arguments.
std::string kommandozeilenname(const std::vector<std::string>& argumente);

void programmstart(bool edition, bool variante);
void gdiaufraeumen();
void programmende();
[[noreturn]] void programmabbruch();
