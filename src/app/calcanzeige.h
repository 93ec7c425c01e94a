#pragma once
// The shell's side of the engine's dialogs (calc/anzeige.h): the results of
// the wall model and the wind-load dialog. Installed at start-up (and by the
// test main).
#include <string>
#include <vector>

#include "calc/din1054.h"

class bodinprotokoll;
class tlaermwand;

// The results dialog "Eingaben und Ergebnisse" of the wall model.
void laermwandergebnisdialog(const tlaermwand& w);

// The results dialog of the steel design; its button "Klemmbrett" copies the
// lines to the clipboard.
void stahlergebnisdialog(const bodinprotokoll& p);

// The results dialog of the reinforced-concrete design.
void stahlbetonergebnisdialog(const std::vector<tdin1054_neu::Ergebniszeile>& zeilen);

// The dialogs of the check of the mobilised earth resistance.
bool mobepeingabedialog(bool rund);
bool mobepumfangdialog(bool rund, const std::string& titel);
void mobepergebnisdialog(const std::string& titel, const std::vector<std::string>& zeilen,
                         const std::vector<std::string>& schichten, const std::vector<std::string>& urteil);

void calcanzeigeeinrichten();
