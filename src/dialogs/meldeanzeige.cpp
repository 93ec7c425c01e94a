/*
 * Forwards messages and progress calls to the dialogs that show them; the progress calls do
 * nothing while myabbruchdialog is null.
 */
#include "dialogs/meldeanzeige.h"

#include "dialogs/abbruchdialog.h"
#include "dialogs/diavemo.h"
#include "platform/system.h"

int32_t tdialogmeldesenke::meldungdialog(const std::string& caption, const std::string& text,
                                         const std::string& buttons, int32_t n, int32_t flags, bool ton) {
  if (ton) plat::beep();
  return dialogmeldungzeigen(caption, text, buttons, n, flags);
}

void tdialogmeldesenke::fortschrittstarten(int32_t zeilen) {
  if (myabbruchdialog) myabbruchdialog->starten(zeilen);
}

void tdialogmeldesenke::fortschrittfenstertext(const std::string& text, int32_t sc) {
  if (myabbruchdialog) myabbruchdialog->setzefenstertext(text, sc);
}

void tdialogmeldesenke::fortschritttext(const std::string& text, int32_t zeile, int32_t sc) {
  if (myabbruchdialog) myabbruchdialog->setzetext(text, zeile, sc);
}

// Without a progress dialog the answer is false, so work that polls this is never told to stop.
bool tdialogmeldesenke::fortschrittabgebrochen() { return myabbruchdialog && myabbruchdialog->abbrechenohnedia(); }

void tdialogmeldesenke::fortschrittbeenden() {
  if (myabbruchdialog) myabbruchdialog->beenden();
}

void meldeanzeigeeinrichten() {
  // Static, because setzemeldesenke is handed the address and the object has to outlive this call.
  static tdialogmeldesenke senke;
  setzemeldesenke(&senke);
}
