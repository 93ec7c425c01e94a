#include "util/dateitext.h"

#include "platform/codec.h"
#include "util/dateien.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

namespace {

// More would make the box wider than the screen.
constexpr int32_t meistezeichen = 16;

// A UTF-8 sequence's length from its first byte.
size_t folgelaenge(unsigned char c) { return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

}  // namespace

bool tdateitexte::nimm(std::string& s) {
  // A pasted line break would be shown as a blank by one control, dropped by
  // another and cut the file's line: it is the blank the file gives back.
  const std::string zeile = zeilentext(s);
  const bool umbruch = zeile != s;
  std::string weg;
  std::string t = plat::cp1252Text(zeile, &weg);
  if (weg.empty()) {
    s = std::move(t);  // a byte that was no UTF-8 reads back as its character
    return umbruch;
  }
  for (size_t i = 0; i < weg.size();) {
    const size_t n = folgelaenge(static_cast<unsigned char>(weg[i]));
    const std::string z = weg.substr(i, n);
    if (verloren.find(z) == std::string::npos) verloren += z;
    i += n;
  }
  s = std::move(t);
  ++anzahl;
  return true;
}

std::string tdateitexte::zeichenliste() const {
  std::string liste;
  int32_t n = 0;
  for (size_t i = 0; i < verloren.size(); ++n) {
    if (n == meistezeichen) return liste + " …";
    const size_t l = folgelaenge(static_cast<unsigned char>(verloren[i]));
    liste += (liste.empty() ? "" : " ") + verloren.substr(i, l);
    i += l;
  }
  return liste;
}

void tdateitexte::melden() const {
  if (anzahl == 0) return;
  const bool eines = zeichenliste().find(' ') == std::string::npos;
  const std::string text = uebersetzedialog(eines ? "Das Zeichen" : "Die Zeichen") + " „" + zeichenliste() + "“ " +
                           uebersetzedialog("kann die Datei nicht aufnehmen;") + "|" +
                           uebersetzedialog(eines ? "es wird durch „?“ ersetzt." : "sie werden durch „?“ ersetzt.") +
                           "|";
  dialogmeldung(uebersetzedialog("Hinweis"), text, uebersetzedialog("OK      |"), 1, 1);
}

std::string tdateitexte::berichtzeile() const {
  if (anzahl == 0) return {};
  return ganzzahltext(anzahl, 0) + (anzahl == 1 ? " Text" : " Texte") + " geändert: „" + zeichenliste() +
         "“ kann die Datei nicht aufnehmen, durch „?“ ersetzt !";
}

std::string pfadzeile(const std::string& pfad) { return plat::escapeNon1252(pfad); }

std::string pfadausdatei(const std::string& zeile) {
  std::string pfad = plat::unescapeNon1252(zeile);
  return pfad == zeile || dateiexistiert(zeile) ? zeile : pfad;
}
