#pragma once
// The shell's side of the engine's dialogs (calc/anzeige.h): the results of
// the wall model and the wind-load dialog. Installed at start-up (and by the
// test main).
class tlaermwand;

// The results dialog "Eingaben und Ergebnisse" of the wall model.
void laermwandergebnisdialog(const tlaermwand& w);

void calcanzeigeeinrichten();
