/*
 * Gives the benchmarks a private place to run the whole program or its plotting kernel without a
 * display. The first call of plattform makes a temporary folder, points the environment at it and
 * only then creates the application, so it must come before anything that opens a window or a
 * device. From there a benchmark either starts and calculates the program and later closes it, or
 * begins and ends a picture on an image device. Both ways work through the program's global
 * variables, so they are not independent of each other.
 */
#include "umgebung.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/befehle.h"
#include "app/calcanzeige.h"
#include "app/talvernoskarde.h"
#include "dialogs/meldeanzeige.h"
#include "platform/app.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace benchumgebung {

namespace {

std::string g_ordner;

// Accepts every dialog and box with its default, as a user pressing Enter.
class Nutzer : public plat::ModalResponder {
 public:
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
  void dialog(plat::Hwnd h) override { plat::user::enter(h); }
};
Nutzer g_nutzer;

}  // namespace

std::string ordner() { return g_ordner; }

void plattform(const char* name) {
  // The initialiser of a local static runs once, so later calls return at once and their name is
  // ignored.
  static const bool fertig = [name] {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "tvkbench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in tmpl itself, which is why it gets the writable buffer.
    if (char* d = mkdtemp(tmpl.data())) g_ordner = d;
    fs::create_directories(fs::path(g_ordner) / "runtime");
    fs::create_directories(fs::path(g_ordner) / "config");
    // The XDG rules want the runtime folder open to its owner alone.
    fs::permissions(fs::path(g_ordner) / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", (fs::path(g_ordner) / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (fs::path(g_ordner) / "config").c_str(), 1);
    // A screen of 1920 x 1080, which the program's frame fills at its start.
    const std::string json = g_ordner + "/screen.json";
    if (FILE* f = std::fopen(json.c_str(), "w")) {
      std::fputs("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1080, "
                 "\"logicalDpiX\": 96, \"logicalDpiY\": 96, \"dpr\": 1}]}\n",
                 f);
      std::fclose(f);
    }
    // Qt reads this when the application is constructed, so it has to be set before
    // initApplication.
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + json).c_str(), 1);
    // Static, because a Qt application keeps referring to argc and argv as long as it lives.
    static int argc = 1;
    static std::string n = name;
    static char* argv[] = {n.data(), nullptr};
    if (!plat::applicationExists()) plat::initApplication(argc, argv);
    // The engine reports through the sinks the shell installs at start-up.
    meldeanzeigeeinrichten();
    calcanzeigeeinrichten();
    std::atexit([] {
      // With an error code, a failed removal does not throw during exit.
      std::error_code ec;
      std::filesystem::remove_all(g_ordner, ec);
    });
    return true;
  }();
  (void)fertig;
}

plat::Rect programmmitberechnung() {
  // Installed before the start, so that dialogs opened there already find an answer.
  plat::setModalResponder(&g_nutzer);
  programmanfang();
  plat::processEvents();
  plat::sendMessage(hauptfenster, plat::WM_COMMAND, bef_neu, 0);
  plat::sendMessage(hauptfenster, plat::WM_COMMAND, bef_berechnen, 0);
  plat::processEvents();
  return plat::getClientRect(blattfenster);
}

void programmende() {
  programmschluss();
  plat::setModalResponder(nullptr);
}

long residentbytes() {
  long seiten = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // The second field of statm counts pages: 2560 pages of 4096 bytes give 10485760 bytes. An
  // unreadable file gives 0.
  return resident * sysconf(_SC_PAGESIZE);
}

plat::Hdc bildbeginnen(const char* name, int breite, int hoehe) {
  plattform(name);
  programmordner = (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string() + "/";
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  aktdc = dc;
  clientlinks = clientoben = scrolloffsetx = scrolloffsety = 0;
  clientbreite = breite;
  clienthoehe = hoehe;
  // Inverse to the height: an image 1064 pixels high gives 12, one of 2128 gives 6.
  grundteiler = zoomteiler = 12768.0 / hoehe;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  return dc;
}

void bildbeenden(plat::Hdc dc) {
  // Cleared first, so that the global does not keep a deleted device.
  aktdc = nullptr;
  plat::deleteDC(dc);
  stifteundregionenfreigeben();
}

}  // namespace benchumgebung
