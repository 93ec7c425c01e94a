#include "util/dateien.h"

#include "platform/system.h"
#include "util/globale.h"

namespace {

void mitschraegstrich(std::string& ordner) {
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
}

// Walks the components after the first `start` characters of the full path.
// Only the exact name counts as found: on a case-sensitive file system a name
// that differs in case is another file, and swapping it in would point the
// caller at a file it never named.
std::string langform(const std::string& voll, size_t start) {
  std::string ergebnis = voll.substr(0, start);
  std::string rest = voll.substr(start);
  while (!rest.empty()) {
    size_t pos = rest.find('/');
    std::string teil = rest.substr(0, pos);
    std::string gefunden = teil.empty() ? std::string() : plat::findDirEntry(ergebnis, teil);
    if (gefunden != teil || gefunden.empty()) {
      ergebnis += rest;
      break;
    }
    ergebnis += gefunden;
    if (pos == std::string::npos) break;
    ergebnis += '/';
    rest.erase(0, pos + 1);
  }
  return ergebnis;
}

}  // namespace

void holewindowsordner(std::string& ordner) {
  ordner = plat::windowsFolder();
  mitschraegstrich(ordner);
}

void holeaktuellenordner(std::string& ordner) {
  ordner = plat::currentFolder();
  mitschraegstrich(ordner);
}

void holeprogrammordner(std::string& ordner) {
  ordner = plat::programFolder();
  mitschraegstrich(ordner);
}

void holesystemordner(std::string& ordner) {
  ordner = plat::systemFolder();
  while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
}

void holetempordner(std::string& ordner) {
  ordner = plat::tempFolder();
  mitschraegstrich(ordner);
}

// The root "/" plays the part of the drive with its "\". A name that could
// not be made absolute is left as it is.
void langerpfadname(const std::string& name, std::string& ergebnis) {
  std::string voll = plat::absolutePath(name);
  ergebnis = voll.starts_with('/') ? langform(voll, 1) : voll;
}

void pfadschreibweise(const std::string& name, std::string& ergebnis) {
  std::string voll = plat::absolutePath(name);
  size_t pos = voll.find('/');
  ergebnis = pos == std::string::npos ? voll : langform(voll, pos + 1);
}

bool dateiexistiert(const std::string& name) {
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  return plat::fileExists(name);
}

bool dateibeschreibbar(const std::string& name) {
  if (plat::isReadOnly(name)) return false;
  return plat::touchAttributes(name);
}

void textdateioeffnen(plat::TextFile& f, const std::string& name, int weitergeben) {
  try {
    f.openRead(name);
    size_t pos = name.rfind('/');
    letzterordner = pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
  } catch (const plat::IoError&) {
    letzterordner.clear();
    if (weitergeben == 1) throw;
  }
}

void dateioeffnen(untypdatei& f, const std::string& name) {
  f.reset();
  f.reset(std::fopen(name.c_str(), "rb"));
  if (!f) throw plat::IoError("Datei kann nicht geöffnet werden: " + name);
}

void textdateineu(plat::TextFile& f, const std::string& name) {
  try {
    f.create(name);
  } catch (const plat::IoError&) {
    try {
      f.close();
    } catch (const plat::IoError&) {
    }
    f.create(name);
  }
}
