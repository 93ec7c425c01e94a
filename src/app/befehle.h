#pragma once
// The commands of the shell: the start menu and the full menu, the context
// menu of the sheet, the two dispatchers, the shortcut keys, the tool bar, the
// member design, the quit confirmation and the information box.
//
// Menu ids are popup x 100 + item, separators counted; the recent files
// follow popup 1 (106..114 in the start menu, 112..120 in the full one).
#include <cstdint>
#include <string>

#include "platform/types.h"

// Command ids that keys, icons and other units send.
enum tbefehl : uint32_t {
  bef_neu = 101,
  bef_laden = 102,
  bef_speichern = 103,
  bef_speichernunter = 104,
  bef_beenden_ohnedaten = 104,
  bef_druckereinstellen = 106,
  bef_drucken = 107,
  bef_mehreredrucken = 108,
  bef_beenden = 110,
  bef_grafikdrucken = 199,
  bef_info_ohnedaten = 201,
  bef_datensatzbeschreibung = 201,
  bef_systemdaten = 202,
  bef_berechnen = 301,
  bef_bemessen = 302,
  bef_schneidkanten = 410,
  bef_verschieben = 412,
  bef_mincad = 505,
  bef_hilfe = 602,
  bef_kontextbasis = 2000,
  bef_kontextdrucken = 2006,
  bef_zoomminus = 9997,
  bef_zoomplus = 9998,
  bef_bereich = 9999,
};

// The menu item texts, "|"-separated ("S" a separator).
inline constexpr const char* anfangsmenue_datei = "Neu|Laden|S|Beenden|";
inline constexpr const char* anfangsmenue_info = "&Copyright|&Hilfe|&QRV-Support|";
inline constexpr const char* kontextmenue_eintraege = "&Datensatzbeschreibung|Systemdaten|S|berechnen|S|drucken|";

// Whether the command has something to run (every command has now).
// mitdaten: the full menu, else the start menu (whose 106.. are recent files).
bool befehlverfuegbar(uint32_t id, bool mitdaten);

void anfangsmenue();
// Greys every item of the menu bar just shown whose command has nothing to run.
void menuegrauen(bool mitdaten);
void hauptmenuefuellen();
// Replaces the frame's menu bar by the full menu.
void menueneuaufbauen();
// The context menu of the sheet at client point (x, y).
void kontextmenuezeigen(int32_t x, int32_t y);

void befehlohnedaten(uint32_t id);
void befehlausfuehren(uint32_t id);

// What a key on the sheet does, after the scroll keys (tastescrollen) had
// their turn.
enum class ttastenaktion { nichts, befehl, hilfe, entzoomen, neuzeichnen, verschieben, mincad };
struct ttastenwirkung {
  ttastenaktion aktion = ttastenaktion::nichts;
  uint32_t befehl = 0;  // for ttastenaktion::befehl
};
ttastenwirkung tastenwirkung(int taste, bool strg, bool mitdaten);
// WM_KEYDOWN of the sheet.
void blatttaste(plat::WParam taste);

// Registers the icons of the tool bar once at start-up.
void symbolleistefuellen();
// Shows the tool bar (once a data set exists), icons of missing commands greyed.
void symbolleistezeigen();

void bemessungsbefehl();
// Where a print to a file is proposed: beside the data set's file, which is
// where its outputs are kept; the folder the program was started in while the
// data set has no file yet.
std::string ausgabeordner();
// True when the program may end; on yes the release runs (shellprogrammende).
bool beendenbestaetigen();
void infozeigen();

// The release of GDI objects and printer handles at the end (programmende),
// run once however the end is reached. True when this call ran it.
bool shellprogrammende();
// Arms the release again for a new start.
void shellprogrammendezuruecksetzen();
