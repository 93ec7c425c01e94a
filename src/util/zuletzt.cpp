#include "util/zuletzt.h"

#include <algorithm>
#include <cstdint>

#include "platform/settings.h"
#include "util/dateien.h"

std::array<std::string, 10> zuletztdateien;
int zuletztanzahl = 4;

namespace {

constexpr int maxanzahl = 9;

int anzahl() { return std::clamp(zuletztanzahl, 0, maxanzahl); }

plat::RegKey schluessel(const std::string& name) {
  return plat::RegKey("Software\\QRV-Software\\" + name);
}

std::string wertname(int i) { return "Datei" + std::to_string(i); }

// Entries that cannot be tested cheaply are kept: names on the floppy drives
// A: and B: and names beginning with a digit or a sign coded below "B". A
// Linux absolute path begins with "/" (coded below "B") and is always tested.
bool wirdgeprueft(const std::string& eintrag) {
  if (eintrag.empty()) return false;
  unsigned char c = static_cast<unsigned char>(eintrag[0]);
  return c == '/' || c > 'B';
}

// Case folding for the comparison of names: ASCII and the Latin-1 letters,
// which covers the German umlauts. Other characters compare as they are.
std::u32string gefaltet(const std::string& s) {
  std::u32string r;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    size_t len = 1;
    if (c >= 0xC0 && c < 0xE0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
      cp = char32_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
      len = 2;
      if (cp < 0x80) {  // overlong form: not a character
        cp = c;
        len = 1;
      }
    }
    if (cp >= 'A' && cp <= 'Z') cp += 0x20;
    else if (len == 2 && cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;
    // Bytes of longer sequences (and stray bytes) keep their own value, marked
    // so that they never equal a folded two-byte character.
    if (len == 1 && c >= 0x80) cp = 0x110000 + c;
    r += cp;
    i += len;
  }
  return r;
}

}  // namespace

void zuletztneun() { zuletztanzahl = maxanzahl; }

void zuletztlesen(const std::string& name) {
  plat::RegKey key = schluessel(name);
  std::string kennung = key.readString("Kennung").value_or("");
  int gelesen = 0;
  if (kennung == name + "#####") {
    gelesen = 9;
    zuletztanzahl = maxanzahl;
  } else if (kennung == name + "####") {
    gelesen = 4;
  }
  for (int i = 1; i <= gelesen; ++i) zuletztdateien[size_t(i)] = key.readString(wertname(i)).value_or("");

  // A missing file is dropped and its successor moves up by one place; the
  // successor is not tested again.
  int n = anzahl();
  for (int i = 1; i <= n; ++i) {
    std::string& eintrag = zuletztdateien[size_t(i)];
    if (!wirdgeprueft(eintrag) || dateiexistiert(eintrag)) continue;
    eintrag.clear();
    if (i < n) {
      eintrag = std::move(zuletztdateien[size_t(i + 1)]);
      zuletztdateien[size_t(i + 1)].clear();
    }
  }
}

void zuletztspeichern(const std::string& name) {
  plat::RegKey key = schluessel(name);
  int n = anzahl();
  key.writeString("Kennung", name + (n == maxanzahl ? "#####" : "####"));
  for (int i = 1; i <= n; ++i) key.writeString(wertname(i), zuletztdateien[size_t(i)]);
  plat::flushSettings();
}

void zuletzteintragen(const std::string& datei) {
  int n = anzahl();
  if (n < 1) return;
  std::u32string gesucht = gefaltet(datei);
  int gefunden = 0;
  for (int i = 1; i <= n && gefunden == 0; ++i) {
    const std::string& eintrag = zuletztdateien[size_t(i)];
    if (!eintrag.empty() && gefaltet(eintrag) == gesucht) gefunden = i;
  }
  if (gefunden == 0) {
    if (!dateiexistiert(datei)) return;
    gefunden = n;  // the last entry falls off
  }
  for (int i = gefunden; i > 1; --i) zuletztdateien[size_t(i)] = std::move(zuletztdateien[size_t(i - 1)]);
  zuletztdateien[1] = datei;
}
