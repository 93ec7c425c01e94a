/*
 * Builds the info box from a record of system facts: single lines first, then three framed groups,
 * then the OK button. The lambdas zeile and rahmen share the running position y and the width
 * breitest, so the order of the calls is the layout from top to bottom. The overload without
 * arguments reads the facts and passes them on.
 */
#include "dialogs/systeminfodialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/diavemo.h"
#include "platform/system.h"
#include "util/globale.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// 7 becomes "07" and 12 stays "12"; a negative value gets no zero in front.
std::string zweistellig(int32_t v) { return (v >= 0 && v < 10 ? "0" : "") + ganzzahltext(v); }

}  // namespace

void systeminfodialog(const tsystemfakten& f) {
  try {
    auto tr = [](const char* s) { return uebersetzedialog(s); };
    // mydiavemo must exist by now; the catch below does not cover a null pointer.
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Info", 1);
    int32_t y = 0;
    int32_t breitest = 40;  // frame width in characters
    // Leaves y on the next free line, 20 further down, and widens breitest to the text plus 4
    // characters.
    auto zeile = [&](const std::string& text) {
      d.add(0, y, text, 1, 1);
      breitest = std::max(breitest, d.textspalten(text) + 4);
      y += 20;
    };

    zeile(tr("Windows-Version") + ": " + f.version + (f.wow64 ? " (64bit)" : ""));
    if (f.cpu.gelesen) {
      if (!f.cpu.name.empty()) zeile("CPU: " + f.cpu.name);
      // Without a clock from the kernel there is nothing to show.
      if (f.cpu.mhz > 0) zeile("CPU-Speed: " + reellzahltext(1, 2, f.cpu.mhz) + " MHz");
    }
    zeile(tr("Sprache") + ": " + f.sprache);
    if (f.gestartetbekannt) {
      const plat::LocalTime& g = f.gestartet;
      zeile(tr("Windows gestartet") + ": " + zweistellig(g.day) + "." + zweistellig(g.month) + "." +
            ganzzahltext(g.year) + " " + zweistellig(g.hour) + ":" + zweistellig(g.minute) + ":" +
            zweistellig(g.second));
    }
    if (!f.rechnername.empty()) zeile("Name: " + f.rechnername);

    // Folders keep their case: the file system here tells names apart by it.
    std::vector<std::pair<std::string, const std::string*>> ordner = {
        {"Windows: ", &f.ordner_windows},
        {"System: ", &f.ordner_system},
        {"Temp: ", &f.ordner_temp},
        {"Start: ", &f.ordner_start},
        {tr("Programm") + ": ", &f.ordner_programm},
    };
    std::vector<std::string> bildschirm = {
        tr("Breite") + ": " + ganzzahltext(f.breite) + " / " + ganzzahltext(f.nutzbreite),
        tr("Höhe") + ": " + ganzzahltext(f.hoehe) + " / " + ganzzahltext(f.nutzhoehe),
    };
    std::vector<std::string> buchstaben = {
        tr("Breite") + ": " + ganzzahltext(f.basisx),
        tr("Höhe") + ": " + ganzzahltext(f.basisy),
    };
    for (const auto& [n, o] : ordner) breitest = std::max(breitest, d.textspalten(n + *o) + 4);

    // The frame is drawn after its lines, when breitest already covers them. y then stands one
    // line too far, hence the - 20: entered with y = 100, five lines run from 150 to 230, y ends
    // at 250 and the frame closes at 230.
    auto rahmen = [&](const char* titel, const std::vector<std::string>& zeilen) {
      y += 50;
      int32_t oben = y;
      for (const std::string& z : zeilen) zeile(z);
      d.traddumrahmung(0, oben, breitest, y - 20, titel);
    };
    std::vector<std::string> ordnerzeilen;
    for (const auto& [n, o] : ordner) ordnerzeilen.push_back(n + *o);
    rahmen("Verzeichnisse", ordnerzeilen);
    rahmen("Bildschirm", bildschirm);
    rahmen("Buchstaben", buchstaben);

    d.add(0, y + 40, "OK      ", 8, 1);
    d.doit(false);
  } catch (...) {
    // The box is a courtesy; whatever fails, it just does not appear.
  }
}

void systeminfodialog() {
  // Needed besides the try in the other overload, because systemfaktenlesen runs before that one
  // is entered.
  try {
    systeminfodialog(systemfaktenlesen());
  } catch (...) {
  }
}
