/*
 * Gives the harnesses a private, disposable environment and the tools they check properties with.
 * starten has to run first: it makes the temporary folder on which the scratch files and the
 * clean-up at exit depend, then the application and its responder. Input bytes go through datei
 * into a file that a reader can open, and lesen brings written files back as strings to compare. A
 * mismatch is described by unterschied and ends in verletzt, which aborts. In a seed run saat
 * writes such strings to the folder named by the environment, and saatenfertig ends the process
 * before any fuzzing.
 */
#include "fuzzhilfe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "cadmodel/objektdatei.h"
#include "minicad/mincad.h"
#include "platform/app.h"
#include "platform/bildmodul_qt.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/stifte.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/globale.h"

namespace fuzzhilfe {

namespace {

namespace fs = std::filesystem;

// Empty until starten has made the folder; aufraeumen then removes nothing.
std::string wurzel;
bool bestaetigen = false;

// Every box takes its default button; a dialog is left to the platform, which
// sends Escape and ends it; menus choose nothing; file dialogs are cancelled.
class Antworter : public plat::ModalResponder {
 public:
  int messageBox(const plat::MessageBoxRequest& req) override { return req.defaultButton; }
  void dialog(plat::Hwnd h) override {
    if (bestaetigen) plat::user::enter(h);
  }
};

void aufraeumen() {
  // The error_code overload keeps a failed removal from throwing while the process exits.
  std::error_code ec;
  if (!wurzel.empty()) fs::remove_all(wurzel, ec);
}

}  // namespace

void starten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  // The picture module is linked into the harness (see CMakeLists.txt), so
  // that its coverage counters are the harness's.
  if (!tvk_picmodule()) std::abort();
  // mkdtemp replaces the six X in place, so it needs a writable string; the unique name keeps
  // parallel processes out of each other's files.
  std::string tmpl = (fs::temp_directory_path() / "tvkfuzz-XXXXXX").string();
  char* d = mkdtemp(tmpl.data());
  if (!d) std::abort();
  wurzel = d;
  fs::create_directories(wurzel + "/runtime");
  fs::create_directories(wurzel + "/config");
  fs::create_directories(wurzel + "/daten");
  fs::permissions(wurzel + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
  // The variables must be set before initApplication, because Qt picks its platform plugin when
  // the application object is made.
  setenv("XDG_RUNTIME_DIR", (wurzel + "/runtime").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (wurzel + "/config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because a Qt application keeps referring to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "tvkfuzz";
  static char* argv[] = {name, nullptr};
  if (!plat::applicationExists()) plat::initApplication(argc, argv);
  static Antworter antworter;
  plat::setModalResponder(&antworter);
  programmordner = TVK_FUZZ_RESOURCES;
  std::atexit(aufraeumen);
}

void bildbeginnen() {
  static plat::Hdc dc = nullptr;
  if (!dc) {
    dc = plat::createImageDC(300, 300);
    aktdc = dc;
    clientlinks = clientoben = scrolloffsetx = scrolloffsety = 0;
    clientbreite = clienthoehe = 300;
    grundteiler = zoomteiler = 1.0;
    zeichnenaus = metafileaktiv = false;
    schriftslotserzeugen();
  }
  // Selected again on every call, since code run in between may have made another context current.
  aktdc = dc;
  grinit("", geraet_bildschirm, false, 297.0, 300.0 / 12768.0);
  pspace(0, 1, 0, 1);
  map(0, 100, 0, 100);
  cspace(0, 1, 0, 1);
  setzestiftdirekt(0, 0, 0, 0.01f);
  ctrmag(20);
  positn(10, 50);
}

bool saatenerbeten() {
  const char* o = std::getenv("TVK_FUZZ_SAATEN");
  return o && *o;
}

void saat(const std::string& name, std::string_view inhalt) {
  const char* o = std::getenv("TVK_FUZZ_SAATEN");
  if (!o || !*o) return;
  fs::create_directories(o);
  std::ofstream f(std::string(o) + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

void saat(const std::string& name, uint8_t vorsatz, std::string_view inhalt) {
  saat(name, std::string(1, static_cast<char>(vorsatz)) + std::string(inhalt));
}

// _Exit skips atexit handlers and static destructors, so the folder is removed by hand first.
void saatenfertig() {
  aufraeumen();
  std::_Exit(0);
}

void textsaaten(const std::string& stamm, std::initializer_list<std::string_view> texte) {
  if (!saatenerbeten()) return;
  int n = 0;
  for (std::string_view t : texte) saat(stamm + std::to_string(++n), t);
  saatenfertig();
}

void dialogebestaetigen(bool an) { bestaetigen = an; }

const std::string& ordner() {
  // Fixed at the first call: used before starten, it would stay "/daten/" for the whole process.
  static const std::string o = wurzel + "/daten/";
  return o;
}

std::string datei(const std::string& stamm, std::string_view inhalt) {
  std::string name = ordner() + stamm;
  // Truncation drops the tail of a longer earlier input. The stream closes on return, so the
  // caller finds the file complete.
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
  return name;
}

std::string datei(const std::string& stamm, const uint8_t* daten, size_t groesse) {
  return datei(stamm, std::string_view(reinterpret_cast<const char*>(daten), groesse));
}

std::string lesen(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string zeichnungszustand(tmincad& m) {
  std::vector<std::string> z;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) objektsatzschreiben(*m.CObjektliste->get(i), z);
  std::string s = std::to_string(m.CUndoliste->Count()) + (m.objektesave ? " gesichert\n" : "\n");
  for (const std::string& t : z) s += t + "\n";
  return s;
}

void grundzeichnung(tmincad& m) {
  m.nullsetzen();
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x2 = 10;
  l.y2 = 5;
  m.CObjektliste->addline(l);
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.s_s_t = "Text";
  // Layers exist from feature level 2 on; level 1 reads every object onto layer 1.
  m.CObjektliste->get(m.CObjektliste->addtext(t))->ebene = mincadversion > 1 ? 3 : 1;
  m.CUndoliste->addneuesobjekt(false, 1, *m.CObjektliste, *m.CRedoliste);
  // Cleared last, so the drawing starts as unsaved whatever the calls above did to the flag.
  m.objektesave = false;
}

std::string gespeichert(tmincad& m, const std::string& stamm) {
  const std::string name = ordner() + stamm;
  plat::TextFile f;
  f.create(name);
  m.save(f, false);
  // Closed before reading, so that no output is still waiting in a buffer.
  f.close();
  return lesen(name);
}

std::string unterschied(const std::string& a, const std::string& b) {
  size_t i = 0, zeile = 1;
  while (i < a.size() && i < b.size() && a[i] == b[i]) zeile += a[i++] == '\n';
  auto rest = [&](const std::string& s) {
    size_t anfang = s.rfind('\n', i == 0 ? 0 : i - 1);
    anfang = anfang == std::string::npos || i == 0 ? 0 : anfang + 1;
    return s.substr(anfang, s.find('\n', i) - anfang);
  };
  if (a == b) return "(same)";
  return "line " + std::to_string(zeile) + ":\n< " + rest(a) + "\n> " + rest(b);
}

void verletzt(const char* was, const std::string& einzelheiten) {
  std::fprintf(stderr, "\n*** Eigenschaft verletzt: %s\n%s\n", was, einzelheiten.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzzhilfe
