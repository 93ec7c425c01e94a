/*
 * Collects the news texts in pages and shows them in a box to leaf through, preceded by a notice
 * when a newer program version is known. The pages must be filled with neuer and myadd before
 * whatsnew is called. Slot 0 of liste stays empty, so pages run from 1 to anza. nichtmehr is 5
 * when the user has dismissed the news and 6 otherwise; the constructor derives it from the
 * settings, and whatsnew writes it back.
 */
#include "dialogs/wasistneu.h"

#include <algorithm>
#include <optional>

#include "dialogs/diavemo.h"
#include "platform/settings.h"
#include "util/globale.h"
#include "util/klemmbrett.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

twasistneu* mywasistneu = nullptr;

const char* const versionsinfoadresse = "https://www.qrv-software.de/versionen";
const char* const downloadadresse = "https://www.qrv-software.de/download";

namespace {

plat::RegKey schluessel(const std::string& progname) { return plat::RegKey("Software\\QRV-Software\\" + progname); }

// Characters as the user sees them, not bytes.
int32_t zeichenzahl(const std::string& s) {
  return static_cast<int32_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

twasistneu::twasistneu(const std::string& nprogname, const std::string& nversionsnr)
    : progname(nprogname), versionsnr(nversionsnr), regkennung("Wasistneu"), liste(1) {
  // The translation object made the translator-mode test when it was created.
  tarskdateivorhanden = myuebersetzer && myuebersetzer->tarskdateivorhanden;
  std::optional<std::string> quittiert = schluessel(progname).readString(regkennung);
  // The dismissal holds for one version: a missing entry or another version number gives 6, and
  // the news appear again.
  nichtmehr = quittiert && *quittiert == versionsnr ? 5 : 6;
}

// Two flags, because whatsnew clears the first one once it has run, while the second stays set and
// lets the menu show the notice again.
void twasistneu::neueversionvorhanden(bool aktuelleversion) {
  esgibteineneueversion = !aktuelleversion;
  hinweis_esgibteineneueversion = !aktuelleversion;
}

void twasistneu::myadd(const std::string& ns) {
  // Text added before any call of neuer opens page 1 by itself.
  if (anza == 0) neuer();
  liste[static_cast<size_t>(anza)].push_back(ns);
}

void twasistneu::myaddqrv(const std::string& ns) {
  // Shift counts at the moment the pages are filled, not when they are shown.
  if (shiftgedrueckt()) myadd(ns);
}

void twasistneu::neuer() {
  ++anza;
  liste.resize(static_cast<size_t>(anza) + 1);
}

void twasistneu::whatsnew(bool menue) {
  if (menue || esgibteineneueversion) {
    if (hinweis_esgibteineneueversion) {
      std::string t = uebersetzedialog("Sie arbeiten mit einer alten Programmversion!") + "||" +
                      uebersetzedialog("Für dieses Programm gibt es bereits eine neue Hauptversion mit erweiterten "
                                       "Funktionalitäten.") +
                      "||" + uebersetzedialog("Informationen zu den Versionen finden Sie unter") + " " +
                      versionsinfoadresse + "||" +
                      uebersetzedialog("Bitte überprüfen Sie, ob es innerhalb Ihrer Hauptversion eine neuere "
                                       "Nebenversion gibt.") +
                      "||" + uebersetzedialog("Herunterladen unter") + " " + downloadadresse;
      bestaetigung(t, true);
    }
    esgibteineneueversion = false;
  }
  // Comes after the notice, so a newer version is reported even if there are no pages or the news
  // were dismissed. A call from the menu ignores the dismissal.
  if (anza == 0 || (!menue && nichtmehr == 5)) return;

  // Taken over all pages, so the frame and the buttons keep their place while leafing. At least
  // two lines, which also leaves room for the filler line of a page with one entry.
  int32_t w = 60, h = 2;
  for (const auto& seite : liste) {
    h = std::max(h, static_cast<int32_t>(seite.size()));
    for (const std::string& z : seite) w = std::max(w, zeichenzahl(z));
  }

  const bool mithaken = !menue && nichtmehr == 6;
  // Lives outside the loop because the dialog is built anew for each page and would otherwise lose
  // the tick.
  bool haken = false;
  int32_t p = anza;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Was ist neu ? (Nr " + ganzzahltext(p) + " von " + ganzzahltext(anza) + ")", 0);
    const auto& seite = liste[static_cast<size_t>(p)];
    int32_t j = 0;
    for (const std::string& z : seite) d.add(0, 20 * j++, z, 1, 0);
    if (seite.size() == 1) d.add(0, 20, "- Allgemeine Kosmetik", 1, 0);
    d.addumrahmung(0, 0, w, 20 * h - 20, "Was ist neu ?", 0);
    // With h = 2 the frame ends at 20 and the buttons stand at 76, or at 112 below the check box.
    int32_t yknopf = 20 * h + 36;
    int32_t nichtmehrbox = 0;
    if (mithaken) {
      nichtmehrbox = d.add(0, yknopf, "Nicht mehr anzeigen", haken ? 5 : 6, 0);
      yknopf += 36;
    }
    int32_t zurueck = d.add(0, yknopf, "&Zurück       ", 9, 0);
    d.setzeaktiv(zurueck, p > 1);
    int32_t vor = d.add(150, yknopf, "&Vorwärts     ", 9, 0);
    d.setzeaktiv(vor, p < anza);
    int32_t schliessen = d.add(300, yknopf, "&Schliessen   ", 8, 0);
    // -2 can never match r further down, since negative results have returned by then.
    int32_t kopieren = tarskdateivorhanden ? d.add(450, yknopf, "Ins Klemmbrett   ", 9, 0) : -2;

    int32_t r = d.doit(false);
    // Leaving this way stores nothing, even if the box was ticked.
    if (r < 0 || d.keincancelbutton) return;
    if (mithaken) haken = d.getbool(nichtmehrbox);
    // The page limit is tested here again, so p stays within 1 to anza whatever the button state.
    if (r == zurueck && p > 1) {
      --p;
      continue;
    }
    if (r == vor && p < anza) {
      ++p;
      continue;
    }
    if (r == kopieren) {
      ttextklemmbrett k;
      if (k.init()) {
        for (const auto& s : liste)
          for (const std::string& z : s) k.add(z, 0);
        k.kopieren(true);
      }
    }
    // Copying ends the dialog just like closing. The settings are written only for a set tick; an
    // empty one leaves them untouched.
    if (r == schliessen || r == kopieren) {
      if (mithaken) {
        nichtmehr = haken ? 5 : 6;
        if (nichtmehr == 5) schluessel(progname).writeString(regkennung, versionsnr);
      }
    }
    return;
  }
}
