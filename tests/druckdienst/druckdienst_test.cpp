// Printing to the system's printer queues, against a print spooler this
// test starts itself on a private port and folder: queues whose default
// paper is A4, A3 and US Letter (the Letter one with margins), each writing
// what it receives into a file of the output folder. The queue's paper and
// margins drive the printer context; a cancelled job leaves nothing queued
// or printed; a queue that refuses jobs, or has gone, is named to the user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/programm.h"
#include "output/drucken.h"
#include "platform/dialog.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/systemabfragen.h"
#include "testsupport.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

std::string lesen(const std::string& datei) {
  try {
    return readFileBytes(datei);
  } catch (const IoError&) {
    return {};
  }
}

// A PPD for a printer that takes PDF as it is: these papers (name, width,
// height in points; "keyword/text" gives the paper a text for users), the
// first the default, all with the same margin but those named
// "<paper>.Borderless", which have none.
std::string ppd(const std::vector<std::tuple<std::string, std::string, std::string>>& papiere, const std::string& rand) {
  std::string s =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
      "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TVKTEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n"
      "*ModelName: \"Test PDF\"\n*ShortNickName: \"Test PDF\"\n*NickName: \"Test PDF\"\n"
      "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
      "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
      "*cupsVersion: 2.4\n*cupsFilter2: \"application/pdf application/pdf 0 gziptoany\"\n";
  auto wort = [](const std::string& n) { return n.substr(0, n.find('/')); };
  auto eintrag = [&](const std::string& n) { return n.find('/') == std::string::npos ? n + "/" + n : n; };
  const std::string standard = wort(std::get<0>(papiere.front()));
  for (const char* teil : {"PageSize", "PageRegion"}) {
    s += std::string("*OpenUI *") + teil + ": PickOne\n*OrderDependency: 10 AnySetup *" + teil + "\n*Default" + teil +
         ": " + standard + "\n";
    for (const auto& [n, w, h] : papiere)
      s += std::string("*") + teil + " " + eintrag(n) + ": \"<</PageSize[" + w + " " + h + "]>>setpagedevice\"\n";
    s += std::string("*CloseUI: *") + teil + "\n";
  }
  s += "*DefaultImageableArea: " + standard + "\n";
  for (const auto& [n, w, h] : papiere) {
    const double r = wort(n).ends_with(".Borderless") ? 0.0 : tvktest::zahlaus(rand), b = tvktest::zahlaus(w),
                 t = tvktest::zahlaus(h);
    s += "*ImageableArea " + eintrag(n) + ": \"" + tvktest::zahltext(r) + " " + tvktest::zahltext(r) + " " +
         tvktest::zahltext(b - r) + " " + tvktest::zahltext(t - r) + "\"\n";
  }
  s += "*DefaultPaperDimension: " + standard + "\n";
  for (const auto& [n, w, h] : papiere) s += "*PaperDimension " + eintrag(n) + ": \"" + w + " " + h + "\"\n";
  s += "*DefaultResolution: 300dpi\n";
  return s;
}

// The description of the PDF printer driver's queue.
const std::string cupspdf = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// The spooler of this test program: one for all its tests.
struct Druckdienst {
  std::string ordner, ausgabe, server, warum;
  pid_t pid = 0;
  bool moeglich = false;  // cupsd is there and may run here

  // The spooler's tools answer in the process's language; their answers are read in English.
  std::string umgebung() const { return "LC_ALL=C CUPS_SERVER=" + server + " "; }
  bool sh(const std::string& befehl) const {
    return std::system((umgebung() + befehl + " >/dev/null 2>&1").c_str()) == 0;
  }
  std::string ausgabe_von(const std::string& befehl) const {
    const std::string datei = ordner + "/ausgabe.txt";
    (void)std::system((umgebung() + befehl + " > '" + datei + "' 2>&1").c_str());
    return lesen(datei);
  }

  static int freierport() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t l = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) == 0)
      port = ntohs(a.sin_port);
    close(s);
    return port;
  }

  bool starten() {
    if (std::system("command -v cupsd >/dev/null 2>&1") != 0 || std::system("command -v lpadmin >/dev/null 2>&1") != 0) {
      warum = "cupsd or lpadmin missing (scripts/setup.sh installs cups-daemon and cups-client)";
      return false;
    }
    if (geteuid() != 0) {
      warum = "the private print spooler needs root";
      return false;
    }
    // From here on a spooler that does not come up is a failure, not a skip.
    moeglich = true;
    std::string tmpl = (std::filesystem::temp_directory_path() / "tvkcups-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      warum = "no temporary folder for the spooler";
      return false;
    }
    ordner = tmpl;
    ausgabe = ordner + "/ausgabe";
    for (const char* d : {"conf", "spool", "tmp", "cache", "state", "log", "ausgabe", "ppd"})
      std::filesystem::create_directories(ordner + "/" + d);
    // The spooler's filters run as another user: the folders must be open to it.
    std::filesystem::permissions(ordner, std::filesystem::perms(0755));
    std::filesystem::permissions(ordner + "/tmp", std::filesystem::perms(01777));
    // The port may be taken between the look-up and the spooler's start: another one then.
    for (int versuch = 0; versuch < 3 && !spoolerstarten(); ++versuch) {
    }
    if (pid <= 0) return false;
    const std::string a4 = "595.28", a4h = "841.89", a3w = "841.89", a3h = "1190.55", lw = "612", lh = "792";
    struct Schlange {
      std::string name, ppd;
    };
    for (const Schlange& q :
         {Schlange{"tvk_a4", ppd({{"A4", a4, a4h}, {"Letter", lw, lh}}, "0")},
          Schlange{"tvk_a3", ppd({{"A3", a3w, a3h}, {"A4", a4, a4h}}, "0")},
          Schlange{"tvk_letter", ppd({{"Letter", lw, lh}}, "18")},
          // A5 as the PDF printer driver has it, a little off the standard size.
          Schlange{"tvk_mehr", ppd({{"A4", a4, a4h}, {"A3", a3w, a3h}, {"A5", "421", "595"},
                                    {"EnvC5/Envelope C5", "459", "649"}},
                                   "0")},
          Schlange{"tvk_randlos", ppd({{"A4", a4, a4h},
                                       {"A4.Borderless/A4 borderless", a4, a4h},
                                       {"EnvC5/Envelope C5", "459", "649"},
                                       {"EnvC5.Borderless/Envelope C5", "459", "649"},
                                       {"EnvDL/Envelope DL 110 x 220 mm, short edge first", "312", "624"}},
                                      "18")}}) {
      const std::string datei = ordner + "/ppd/" + q.name + ".ppd";
      writeFileBytes(datei, q.ppd);
      if (!sh("lpadmin -p " + q.name + " -E -v 'file://" + ausgabe + "/" + q.name + ".pdf' -P '" + datei + "'")) {
        warum = "lpadmin refused the queue " + q.name + ": " + lesen(ordner + "/log/error_log");
        return false;
      }
    }
    // A queue of the PDF printer driver that scripts/setup.sh installs, as a
    // machine may have it: its own description, its own papers.
    if (std::filesystem::exists(cupspdf) &&
        !sh("lpadmin -p tvk_cupspdf -E -v 'file://" + ausgabe + "/tvk_cupspdf.pdf' -P '" + cupspdf + "'")) {
      warum = "lpadmin refused the queue tvk_cupspdf: " + lesen(ordner + "/log/error_log");
      return false;
    }
    sh("lpadmin -d tvk_a4");
    setenv("CUPS_SERVER", server.c_str(), 1);
    return true;
  }

  // The spooler on a free port; false (and no spooler) when it does not answer.
  bool spoolerstarten() {
    stoppen();
    const int port = freierport();
    server = "127.0.0.1:" + std::to_string(port);
    writeFileBytes(ordner + "/conf/cupsd.conf",
                   "Listen 127.0.0.1:" + std::to_string(port) +
                       "\nLogLevel warn\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    writeFileBytes(ordner + "/conf/cups-files.conf",
                   "ServerRoot " + ordner + "/conf\nRequestRoot " + ordner + "/spool\nTempDir " + ordner +
                       "/tmp\nCacheDir " + ordner + "/cache\nStateDir " + ordner + "/state\nErrorLog " + ordner +
                       "/log/error_log\nAccessLog " + ordner + "/log/access_log\nPageLog " + ordner +
                       "/log/page_log\nPrintcap " + ordner +
                       "/printcap\nFileDevice Yes\nSystemGroup root\n");
    return cupsdstarten();
  }

  // The spooler on the port of its configuration; false when it does not answer.
  bool cupsdstarten() {
    // The spooler dies with this program, however it ends.
    const std::string conf = ordner + "/conf/cupsd.conf", files = ordner + "/conf/cups-files.conf",
                      log = ordner + "/log/cupsd.out";
    std::string cupsd = ausgabe_von("command -v cupsd");
    while (!cupsd.empty() && std::isspace(static_cast<unsigned char>(cupsd.back()))) cupsd.pop_back();
    const pid_t eltern = getpid();
    pid = fork();
    if (pid < 0) {
      pid = 0;
      warum = "fork failed";
      return false;
    }
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != eltern) _exit(1);
      const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
      execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    bool laeuft = false;
    for (int i = 0; i < 100 && !laeuft; ++i) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = 0;
        break;
      }
      laeuft = ausgabe_von("lpstat -r").find("scheduler is running") != std::string::npos;
      if (!laeuft) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!laeuft) {
      warum = "the private print spooler did not start: " + lesen(ordner + "/log/cupsd.out") +
              lesen(ordner + "/log/error_log");
      stoppen();
      return false;
    }
    return true;
  }

  // The spooler of a test that stopped it, on the same port: the program's
  // spooler library keeps the address it was given.
  void wiederstarten() {
    if (pid <= 0 && !cupsdstarten()) ADD_FAILURE() << warum;
  }

  void stoppen() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      bool weg = false;
      for (int i = 0; i < 100 && !weg; ++i) {
        weg = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!weg) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!weg) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
    pid = 0;
  }

  ~Druckdienst() {
    stoppen();
    std::error_code ec;
    // TVK_CUPS_BEHALTEN keeps the spooler's folder (its logs) for a look after a failure.
    if (!ordner.empty() && !std::getenv("TVK_CUPS_BEHALTEN")) std::filesystem::remove_all(ordner, ec);
  }

  // A queue with tvk_mehr's description under another name, for a test that removes it.
  bool schlange(const std::string& name) const {
    return sh("lpadmin -p " + name + " -E -v 'file://" + ausgabe + "/" + name + ".pdf' -P '" + ordner +
              "/ppd/tvk_mehr.ppd'");
  }

  // The file a queue has written, once its jobs are done; empty when none came.
  std::string gedruckt(const std::string& queue) const {
    const std::string datei = ausgabe + "/" + queue + ".pdf";
    for (int i = 0; i < 200; ++i) {
      if (ausgabe_von("lpstat -o " + queue).empty() && std::filesystem::exists(datei)) return datei;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::filesystem::exists(datei) ? datei : std::string();
  }
};

Druckdienst* dienst = nullptr;
bool dienstda = false;

class Druckdienstfall : public shelltest::Programm {
 protected:
  static void SetUpTestSuite() {
    dienst = new Druckdienst;
    dienstda = dienst->starten();
  }
  static void TearDownTestSuite() {
    delete dienst;
    dienst = nullptr;
  }
  void SetUp() override {
    if (!dienstda && dienst->moeglich) FAIL() << dienst->warum;
    if (!dienstda) GTEST_SKIP() << dienst->warum;
    Programm::SetUp();
    kernzustand.druckmassstab = 1.0;
    kernzustand.ueberlappungx = kernzustand.ueberlappungy = 0.0;
  }
  void TearDown() override {
    if (dienstda) Programm::TearDown();
  }
  static void waehle(const std::string& queue) {
    DevMode m;
    DevNames n;
    ASSERT_TRUE(printerSelection(queue, m, n)) << queue;
    druckerdevmode = m;
    druckerdevnames = n;
  }
  static std::string seitengroesse(const std::string& pdf) {
    const std::string info = dienst->ordner + "/info.txt";
    (void)std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>&1").c_str());
    return lesen(info);
  }
};

int gemalt = 0;
void malen() {
  ++gemalt;
  rectangle(aktdc, 100, 100, 400, 300);
  if (gemalt == 2) postMessage(druckfenster, WM_COMMAND, abbruchbuttonid, 0);
}

// The queue's default paper and margins drive the dialog, the fit and the job.
TEST_F(Druckdienstfall, PapierUndRaenderDerWarteschlange) {
  // The sheet of the newer rule set.
  blattbreite = 420.0;
  blatthoehe = 297.0;
  struct Fall {
    std::string queue, geraet;
    double b, h, zoom;  // the page in mm
  };
  for (const Fall& f : {Fall{"tvk_a3", "x = 420 ; y = 297", 420.0, 297.0, 0.95},
                        Fall{"tvk_letter", "x = 267 ; y = 203", 279.4, 215.9, 0.6}}) {
    SCOPED_TRACE(f.queue);
    waehle(f.queue);
    Bedienung nutzer;
    nutzer.schritte = {Bedienung::knopf("einpassen"), Bedienung::knopf("OK")};
    befehlausfuehren(bef_grafikdrucken);
    ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
    EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt(f.geraet));
    EXPECT_TRUE(nutzer.mit("Drucken")[1].enthaelt("Es wird 1 Seite ausgegeben."));
    EXPECT_GE(kernzustand.druckmassstab, f.zoom);
    const std::string pdf = dienst->gedruckt(f.queue);
    ASSERT_FALSE(pdf.empty()) << lesen(dienst->ordner + "/log/error_log");
    const std::string info = seitengroesse(pdf);
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    double b = 0, h = 0;
    ASSERT_NE(info.find("Page size:"), std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + info.find("Page size:"), "Page size: %lf x %lf pts", &b, &h), 2) << info;
    EXPECT_NEAR(b * 25.4 / 72, f.b, 0.5);
    EXPECT_NEAR(h * 25.4 / 72, f.h, 0.5);
  }
  // Each queue's default paper, its margins taken off (only the Letter queue has them).
  struct Standard {
    std::string queue, papier, geraet;
  };
  for (const Standard& f : {Standard{"tvk_a4", "A4", "x = 210 ; y = 297"}, Standard{"tvk_a3", "A3", "x = 297 ; y = 420"},
                            Standard{"tvk_letter", "Letter", "x = 203 ; y = 267"}}) {
    SCOPED_TRACE(f.queue);
    const std::vector<Paper> papiere = printerPapers(f.queue);
    ASSERT_FALSE(papiere.empty());
    EXPECT_EQ(papiere.front().name, f.papier);
    waehle(f.queue);
    Bedienung nutzer;
    nutzer.schritte = {Bedienung::escape()};
    int32_t erste = 0, letzte = 0, c = 0;
    EXPECT_FALSE(druckdialog(erste, letzte, c, 100, 100));
    ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
    EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt(f.geraet));
  }
}

// The default printer that the start chose is looked up on the first print:
// the spooler's default queue, with its paper, its copies in one job.
TEST_F(Druckdienstfall, ErsterDruckFindetDenStandarddrucker) {
  ASSERT_TRUE(druckerdevnames);
  EXPECT_EQ(druckerdevnames->device, "") << "looked up at the start already";
  Bedienung nutzer;
  nutzer.schritte = {Bedienung::escape()};
  int32_t erste = 0, letzte = 0, c = 0;
  EXPECT_FALSE(druckdialog(erste, letzte, c, 100, 100));
  ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("Ausgabegerät: tvk_a4"));
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("x = 210 ; y = 297"));
  ASSERT_TRUE(druckerdevnames);
  EXPECT_EQ(druckerdevnames->device, "tvk_a4");
  EXPECT_GT(maxkopien, 1);
  EXPECT_EQ(printerNames().front(), "tvk_a4");
}

// A paper chosen in the set-up, not the queue's default, goes to the queue.
TEST_F(Druckdienstfall, PapierAusDerEinrichtung) {
  waehle("tvk_a3");
  Bedienung nutzer;
  nutzer.schritte = {[](Hwnd h) {
    for (int id = 1; id <= 400; ++id) {
      Hwnd c = getDlgItem(h, id);
      if (!c || listCount(c) == 0 || listText(c, 0) != "A3") continue;
      for (int i = 0; i < listCount(c); ++i)
        if (listText(c, i) == "A4") user::select(c, i);
    }
    Bedienung::klicke(h, "Hochformat");
    Bedienung::klicke(h, "OK");
  }};
  ASSERT_TRUE(druckereinrichten());
  ASSERT_TRUE(druckerdevmode);
  EXPECT_EQ(druckerdevmode->paper, "A4");
  nutzer.schritte = {Bedienung::knopf("OK")};
  std::error_code ec;
  std::filesystem::remove(dienst->ausgabe + "/tvk_a3.pdf", ec);
  gemalt = 0;
  int32_t wg = 0;
  grafikdrucken(malen, wg, "", 100, 100, "papier", true);
  ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("x = 210 ; y = 297"));
  const std::string pdf = dienst->gedruckt("tvk_a3");
  ASSERT_FALSE(pdf.empty()) << lesen(dienst->ordner + "/log/error_log");
  const std::string info = seitengroesse(pdf);
  double b = 0, h = 0;
  ASSERT_NE(info.find("Page size:"), std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + info.find("Page size:"), "Page size: %lf x %lf pts", &b, &h), 2) << info;
  EXPECT_NEAR(b * 25.4 / 72, 210.0, 0.5);
  EXPECT_NEAR(h * 25.4 / 72, 297.0, 0.5);
}

// The control after a label in a builder dialog.
Hwnd nach(Hwnd h, const std::string& label) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == label) return getDlgItem(h, id + 1);
  ADD_FAILURE() << "kein " << label;
  return nullptr;
}

std::vector<std::string> eintraege(Hwnd liste) {
  std::vector<std::string> r;
  for (int i = 0; i < listCount(liste); ++i) r.push_back(listText(liste, i));
  return r;
}

void waehleeintrag(Hwnd liste, const std::string& text) {
  for (int i = 0; i < listCount(liste); ++i)
    if (listText(liste, i) == text) return user::select(liste, i);
  ADD_FAILURE() << "kein Eintrag " << text;
}

// The line of a box after the one that ends so; empty when there is none.
std::string zeilenach(const shelltest::Dialogbild& box, const std::string& ende) {
  for (auto it = box.texte.begin(); it != box.texte.end(); ++it)
    if (it->second.ends_with(ende) && std::next(it) != box.texte.end()) return std::next(it)->second;
  return {};
}

// Another queue chosen in the set-up brings its own papers at once, its
// default chosen and its size shown; the paper then chosen from them and the
// queue are kept with one OK.
TEST_F(Druckdienstfall, EinrichtungFolgtDemGewaehltenDrucker) {
  waehle("tvk_a4");
  Bedienung nutzer;
  std::vector<std::string> vorher, nachher;
  std::string papiernachher, masse, a4masse;
  auto groesse = [](Hwnd h) {
    return shelltest::knopftext(getWindowText(nach(h, "Breite [mm]:"))) + " x " +
           shelltest::knopftext(getWindowText(nach(h, "Höhe [mm]:")));
  };
  nutzer.schritte = {[&](Hwnd h) {
    Hwnd papier = nach(h, "Papier:");
    vorher = eintraege(papier);
    waehleeintrag(nach(h, "Drucker:"), "tvk_a3");
    nachher = eintraege(papier);
    papiernachher = listText(papier, listGetCurSel(papier));
    masse = groesse(h);
    waehleeintrag(papier, "A4");
    a4masse = groesse(h);
    Bedienung::klicke(h, "OK");
  }};
  ASSERT_TRUE(druckereinrichten());
  EXPECT_EQ(nutzer.mit("Drucker einrichten").size(), 1u);
  EXPECT_EQ(vorher, (std::vector<std::string>{"A4", "Letter"}));
  EXPECT_EQ(nachher, (std::vector<std::string>{"A3", "A4"}));
  EXPECT_EQ(papiernachher, "A3");
  EXPECT_EQ(masse, "297.0 x 420.0");
  EXPECT_EQ(a4masse, "210.0 x 297.0");
  ASSERT_TRUE(druckerdevnames);
  EXPECT_EQ(druckerdevnames->device, "tvk_a3");
  ASSERT_TRUE(druckerdevmode);
  EXPECT_EQ(druckerdevmode->paper, "A4");
  EXPECT_TRUE(druckerdevmode->paperChosen);
}

// A queue's papers by the names its users know: the common name of the
// size, else the text of the queue's description, never the spooler's
// keyword; a borderless paper the queue also has with margins is marked so;
// no two entries alike. The set-up opens its list wide enough for each.
TEST_F(Druckdienstfall, PapiereMitIhrenNamen) {
  std::map<std::string, double> rand;  // name: left margin
  const std::vector<Paper> randlos = printerPapers("tvk_randlos");
  for (const Paper& p : randlos) rand[p.name] = p.left;
  ASSERT_FALSE(randlos.empty());
  EXPECT_EQ(randlos.front().name, "A4");
  EXPECT_EQ(rand, (std::map<std::string, double>{{"A4", 6.35}, {"A4 (randlos)", 0.0}, {"Envelope C5", 6.35},
                                                 {"Envelope C5 (randlos)", 0.0},
                                                 {"Envelope DL 110 x 220 mm, short edge first", 6.35}}));

  if (!std::filesystem::exists(cupspdf)) GTEST_SKIP() << cupspdf << " missing (scripts/setup.sh installs printer-driver-cups-pdf)";
  const std::vector<Paper> papiere = printerPapers("tvk_cupspdf");
  ASSERT_GT(papiere.size(), 40u);
  EXPECT_EQ(papiere.front().name, "A4");
  std::set<std::string> alle;
  for (const Paper& p : papiere) {
    EXPECT_TRUE(alle.insert(p.name).second) << "twice: " << p.name;
    // The spooler's keywords ("iso_c5_162x229mm_borderless") are no names for users.
    EXPECT_EQ(p.name.find('_'), std::string::npos) << p.name;
  }
  for (const char* n : {"A3", "A5", "B5", "Letter", "Legal", "Envelope C5", "Envelope Monarch", "B5 (JIS)"})
    EXPECT_TRUE(alle.count(n)) << n;
  for (const Paper& p : papiere)
    if (p.name == "B5 (JIS)") {
      EXPECT_NEAR(p.width, 182.7, 0.1);
      EXPECT_NEAR(p.height, 256.5, 0.1);
    }

  for (const char* queue : {"tvk_randlos", "tvk_cupspdf"}) {
    SCOPED_TRACE(queue);
    waehle(queue);
    Bedienung nutzer;
    std::vector<std::string> fehler;
    nutzer.schritte = {[&](Hwnd h) {
      fehler = dialogLayoutFaults(h);
      Bedienung::klicke(h, "Abbruch");
    }};
    EXPECT_FALSE(druckereinrichten());
    EXPECT_EQ(fehler, std::vector<std::string>{});
  }
}

// Cancelled on page 2 of 4: nothing queued, nothing printed.
TEST_F(Druckdienstfall, AbbruchLaesstNichtsInDerWarteschlange) {
  waehle("tvk_a4");
  Bedienung nutzer;
  gemalt = 0;
  int32_t wg = 0;
  // 300 x 400 mm on the 210 x 297 mm page: 2 x 2 pages.
  grafikdrucken(malen, wg, "", 300, 400, "abbruch", false);
  EXPECT_EQ(gemalt, 2);
  ASSERT_EQ(nutzer.mit("Hinweis").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Hinweis")[0].enthaelt("Ausgabe abgebrochen !"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(dienst->ausgabe_von("lpstat -W all -o tvk_a4"), "");
  EXPECT_FALSE(std::filesystem::exists(dienst->ausgabe + "/tvk_a4.pdf"));
}

// A queue that refuses jobs, one removed while the dialog is open and one
// removed after it was chosen: the user is told, naming the queue.
TEST_F(Druckdienstfall, AbgewieseneUndEntfernteWarteschlange) {
  int32_t wg = 0;
  {
    ASSERT_TRUE(dienst->sh("cupsreject -r 'Papierstau' tvk_a4"));
    waehle("tvk_a4");
    Bedienung nutzer;
    grafikdrucken(malen, wg, "", 100, 100, "abgewiesen", false);
    ASSERT_EQ(nutzer.mit("Fehler").size(), 1u);
    EXPECT_TRUE(nutzer.mit("Fehler")[0].enthaelt("tvk_a4"));
    EXPECT_TRUE(nutzer.mit("Fehler")[0].enthaelt("übergeben werden !"));
    EXPECT_TRUE(nutzer.mit("Hinweis").empty());
    dienst->sh("cupsaccept tvk_a4");
  }
  {
    waehle("tvk_a3");
    Bedienung nutzer;
    nutzer.schritte = {[](Hwnd h) {
      dienst->sh("lpadmin -x tvk_a3");
      Bedienung::klicke(h, "OK");
    }};
    grafikdrucken(malen, wg, "", 100, 100, "entfernt", true);
    ASSERT_EQ(nutzer.mit("Fehler").size(), 1u);
    EXPECT_TRUE(nutzer.mit("Fehler")[0].enthaelt("tvk_a3"));
    EXPECT_TRUE(nutzer.mit("Fehler")[0].enthaelt("Gewählt ist nun der Drucker tvk_a4"));
    ASSERT_TRUE(druckerdevnames);
    EXPECT_EQ(druckerdevnames->device, "tvk_a4");
  }
  {
    waehle("tvk_letter");
    dienst->sh("lpadmin -x tvk_letter");
    Bedienung nutzer;
    setKeyState(VK_CONTROL, true);
    sendMessage(hauptfenster, WM_KEYDOWN, WParam('P'), 0);
    setKeyState(VK_CONTROL, false);
    ASSERT_EQ(nutzer.mit("Fehler").size(), 1u);
    EXPECT_TRUE(nutzer.mit("Fehler")[0].enthaelt("tvk_letter"));
    ASSERT_TRUE(druckerdevnames);
    EXPECT_EQ(druckerdevnames->device, "tvk_a4");
    const std::vector<std::string> namen = printerNames();
    EXPECT_NE(std::find(namen.begin(), namen.end(), druckerdevnames->device), namen.end());
  }
}

// A page's size in mm as pdfinfo reads it; false when it cannot.
bool seitenmm(const std::string& pdf, double& b, double& h) {
  const std::string info = dienst->ordner + "/info.txt";
  (void)std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>&1").c_str());
  const std::string text = lesen(info);
  const size_t p = text.find("Page size:");
  if (p == std::string::npos || std::sscanf(text.c_str() + p, "Page size: %lf x %lf pts", &b, &h) != 2) return false;
  b *= 25.4 / 72;
  h *= 25.4 / 72;
  return true;
}

// The paper a queue's newest job was given (its "media"), as the spooler's
// own tool asks for it.
std::string auftragspapier(const std::string& queue) {
  const std::string test = dienst->ordner + "/auftraege.test";
  writeFileBytes(test,
                 "{\n OPERATION get-jobs\n GROUP operation\n ATTR charset attributes-charset utf-8\n"
                 " ATTR language attributes-natural-language en\n ATTR uri printer-uri $uri\n"
                 " ATTR keyword which-jobs all\n ATTR keyword requested-attributes job-id,media\n"
                 " DISPLAY job-id\n DISPLAY media\n}\n");
  // One line per job: job-id,media.
  const std::string liste =
      dienst->ausgabe_von("ipptool -c ipp://" + dienst->server + "/printers/" + queue + " '" + test + "'");
  int neuester = 0;
  std::string media;
  for (size_t a = 0; a < liste.size();) {
    size_t e = liste.find('\n', a);
    if (e == std::string::npos) e = liste.size();
    const std::string zeile = liste.substr(a, e - a);
    a = e + 1;
    const size_t komma = zeile.find(',');
    if (komma == std::string::npos) continue;
    const int id = std::atoi(zeile.substr(0, komma).c_str());
    if (id > neuester) neuester = id, media = zeile.substr(komma + 1);
  }
  return media;
}

// What the set-up shows of the paper.
struct Papierbild {
  std::string papier;
  double b = 0, h = 0;
  bool quer = false, nachblatt = false;  // nachblatt: it says the sheet chose it
};

Papierbild papierbild(Hwnd h) {
  Papierbild p;
  Hwnd papier = nach(h, "Papier:");
  p.papier = listText(papier, listGetCurSel(papier));
  p.b = tvktest::zahlaus(shelltest::knopftext(getWindowText(nach(h, "Breite [mm]:"))));
  p.h = tvktest::zahlaus(shelltest::knopftext(getWindowText(nach(h, "Höhe [mm]:"))));
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id)) {
      const std::string t = shelltest::knopftext(getWindowText(c));
      if (t == "Querformat") p.quer = isDlgButtonChecked(h, id);
      if (t == "Papier nach der Blattgröße gewählt") p.nachblatt = true;
    }
  return p;
}

// The set-up shows the paper, its size and the orientation the next print
// takes, also the paper the sheet picks while the user has chosen none (and
// says so); shown again when it opens again; the print dialog's device size
// and the spooled page agree with it, and the job names the paper as the
// queue does.
TEST_F(Druckdienstfall, EinrichtungZeigtDasPapierDesDrucks) {
  // The sheet of the newer rule set.
  blattbreite = 420.0;
  blatthoehe = 297.0;
  struct Fall {
    std::string waehlen;  // the paper the user picks; empty: none
    std::string papier;   // shown
    double b, h;          // its size upright, mm
    std::string media;    // how the job names it (the start)
  };
  for (const Fall& f : {Fall{"", "A3", 297.0, 420.0, "iso_a3_297x420mm"},
                        Fall{"A4", "A4", 210.0, 297.0, "iso_a4_210x297mm"},
                        Fall{"Envelope C5", "Envelope C5", 161.9, 229.0, "iso_c5_162x229mm"},
                        Fall{"A5", "A5", 148.5, 209.9, "A5"}}) {
    SCOPED_TRACE(f.papier);
    // The printer as the start chose it, its paper not chosen.
    waehle("tvk_a4");
    Bedienung nutzer;
    Papierbild beiok, wieder;
    nutzer.schritte = {[&](Hwnd h) {
                         waehleeintrag(nach(h, "Drucker:"), "tvk_mehr");
                         if (!f.waehlen.empty()) waehleeintrag(nach(h, "Papier:"), f.waehlen);
                         beiok = papierbild(h);
                         Bedienung::klicke(h, "OK");
                       },
                       [&](Hwnd h) {
                         wieder = papierbild(h);
                         Bedienung::klicke(h, "Abbruch");
                       }};
    befehlausfuehren(bef_druckereinstellen);
    befehlausfuehren(bef_druckereinstellen);
    ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 2u);
    for (const bool nochmal : {false, true}) {
      SCOPED_TRACE(nochmal ? "wieder geöffnet" : "bei OK");
      const Papierbild& p = nochmal ? wieder : beiok;
      EXPECT_EQ(p.papier, f.papier);
      EXPECT_NEAR(p.b, f.b, 0.15);
      EXPECT_NEAR(p.h, f.h, 0.15);
      EXPECT_TRUE(p.quer);
      EXPECT_EQ(p.nachblatt, f.waehlen.empty());
    }

    std::error_code ec;
    std::filesystem::remove(dienst->ausgabe + "/tvk_mehr.pdf", ec);
    nutzer.schritte = {Bedienung::knopf("OK")};
    befehlausfuehren(bef_grafikdrucken);
    ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
    int gx = 0, gy = 0;
    const shelltest::Dialogbild druck = nutzer.mit("Drucken")[0];
    for (const auto& [id, t] : druck.texte)
      if (t.starts_with("Ausgabegerät [mm]")) std::sscanf(t.c_str(), "Ausgabegerät [mm]   x = %d ; y = %d", &gx, &gy);
    const std::string pdf = dienst->gedruckt("tvk_mehr");
    ASSERT_FALSE(pdf.empty()) << lesen(dienst->ordner + "/log/error_log");
    double b = 0, h = 0;
    ASSERT_TRUE(seitenmm(pdf, b, h));
    // Turned as shown: across is the paper's height.
    EXPECT_NEAR(b, beiok.h, 0.6);
    EXPECT_NEAR(h, beiok.b, 0.6);
    EXPECT_NEAR(gx, b, 1.0);
    EXPECT_NEAR(gy, h, 1.0);
    const std::string media = auftragspapier("tvk_mehr");
    EXPECT_TRUE(media.starts_with(f.media)) << media;
  }
}

// The spooler of a test that stops it runs again for what follows, however the test ends.
struct Wiederstart {
  ~Wiederstart() { dienst->wiederstarten(); }
};

// The spooler stops while the program runs, before a print or while its
// dialog is open: the box names the service that does not answer (the
// queue still exists), the printer and its paper stay chosen, the next print
// says the same rather than go to the PDF printer, and the set-up, which can
// offer no other queue than the one in force, says why.
TEST_F(Druckdienstfall, GestoppterDruckdienstWirdGenannt) {
  struct Nutzer : Bedienung {
    int dateidialoge = 0;
    std::string fileDialog(FileDialogRequest&) override {
      ++dateidialoge;
      return {};
    }
  };
  for (const bool imdialog : {false, true}) {
    SCOPED_TRACE(imdialog ? "im Druckdialog" : "vor dem Druck");
    waehle("tvk_mehr");
    druckerdevmode->paper = "A4";
    druckerdevmode->paperChosen = true;
    Wiederstart wiederstart;
    Nutzer nutzer;
    if (imdialog)
      nutzer.schritte = {[](Hwnd h) {
        dienst->stoppen();
        Bedienung::klicke(h, "OK");
      }};
    else
      dienst->stoppen();
    befehlausfuehren(bef_grafikdrucken);
    befehlausfuehren(bef_grafikdrucken);
    const std::vector<shelltest::Dialogbild> boxen = nutzer.mit("Fehler");
    ASSERT_EQ(boxen.size(), 2u);
    for (const shelltest::Dialogbild& d : boxen) {
      EXPECT_TRUE(d.enthaelt("tvk_mehr"));
      EXPECT_TRUE(d.enthaelt("Druckdienst nicht erreichbar: " + dienst->server));
      EXPECT_FALSE(d.enthaelt("existiert nicht"));
    }
    EXPECT_EQ(nutzer.dateidialoge, 0);
    ASSERT_TRUE(druckerdevnames && druckerdevmode);
    EXPECT_EQ(druckerdevnames->device, "tvk_mehr");
    EXPECT_EQ(druckerdevmode->paper, "A4");
    EXPECT_TRUE(druckerdevmode->paperChosen);

    std::vector<std::string> namen;
    nutzer.schritte = {[&](Hwnd h) {
      namen = eintraege(nach(h, "Drucker:"));
      Bedienung::klicke(h, "Abbruch");
    }};
    befehlausfuehren(bef_druckereinstellen);
    ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 1u);
    EXPECT_EQ(namen, (std::vector<std::string>{"tvk_mehr", pdfPrinterName}));
    EXPECT_TRUE(nutzer.mit("Drucker einrichten")[0].enthaelt("Druckdienst nicht erreichbar:"));
    EXPECT_TRUE(nutzer.mit("Drucker einrichten")[0].enthaelt(dienst->server));
    EXPECT_EQ(druckerdevnames->device, "tvk_mehr");
  }
}

// The device size the print dialog shows, in mm.
std::pair<int, int> geraetemass(const shelltest::Dialogbild& druck) {
  int gx = 0, gy = 0;
  for (const auto& [id, t] : druck.texte)
    if (t.starts_with("Ausgabegerät [mm]")) std::sscanf(t.c_str(), "Ausgabegerät [mm]   x = %d ; y = %d", &gx, &gy);
  return {gx, gy};
}

// A queue and its paper chosen in the set-up, then the spooler stops: the
// set-up shows that queue with its paper and orientation, says that it
// cannot be reached now and names the service; OK keeps all of them, and the
// print dialog shows them once the spooler is back.
TEST_F(Druckdienstfall, EinrichtungOhneDruckdienstZeigtDenDruckerImEinsatz) {
  // A sheet that would take A3 landscape while no paper is chosen.
  blattbreite = 420.0;
  blatthoehe = 297.0;
  struct Fall {
    std::string papier;
    bool quer;
    double b, h;  // the paper upright, mm
  };
  for (const Fall& f : {Fall{"A4", false, 210.0, 297.0}, Fall{"A5", true, 148.5, 209.9}}) {
    SCOPED_TRACE(f.papier);
    waehle("tvk_a4");
    Bedienung nutzer;
    nutzer.schritte = {[&](Hwnd h) {
      waehleeintrag(nach(h, "Drucker:"), "tvk_mehr");
      waehleeintrag(nach(h, "Papier:"), f.papier);
      Bedienung::klicke(h, f.quer ? "Querformat" : "Hochformat");
      Bedienung::klicke(h, "OK");
    }};
    befehlausfuehren(bef_druckereinstellen);
    ASSERT_TRUE(druckerdevnames && druckerdevmode);
    ASSERT_EQ(druckerdevnames->device, "tvk_mehr");

    Wiederstart wiederstart;
    dienst->stoppen();
    std::string drucker;
    Papierbild bild;
    std::vector<std::string> fehler;
    nutzer.schritte = {[&](Hwnd h) {
      Hwnd liste = nach(h, "Drucker:");
      drucker = listText(liste, listGetCurSel(liste));
      bild = papierbild(h);
      fehler = dialogLayoutFaults(h);
      Bedienung::klicke(h, "OK");
    }};
    befehlausfuehren(bef_druckereinstellen);
    ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 2u);
    const shelltest::Dialogbild einrichtung = nutzer.mit("Drucker einrichten")[1];
    EXPECT_EQ(drucker, "tvk_mehr");
    EXPECT_EQ(bild.papier, f.papier);
    EXPECT_NEAR(bild.b, f.b, 0.15);
    EXPECT_NEAR(bild.h, f.h, 0.15);
    EXPECT_EQ(bild.quer, f.quer);
    EXPECT_FALSE(bild.nachblatt);
    EXPECT_TRUE(einrichtung.enthaelt("Drucker zur Zeit nicht erreichbar: tvk_mehr"));
    EXPECT_TRUE(einrichtung.enthaelt("Druckdienst nicht erreichbar:"));
    EXPECT_TRUE(einrichtung.enthaelt(dienst->server));
    EXPECT_EQ(fehler, std::vector<std::string>{});
    ASSERT_TRUE(druckerdevnames && druckerdevmode);
    EXPECT_EQ(druckerdevnames->device, "tvk_mehr");
    EXPECT_EQ(druckerdevmode->paper, f.papier);
    EXPECT_TRUE(druckerdevmode->paperChosen);
    EXPECT_EQ(druckerdevmode->orientation, f.quer ? 2 : 1);

    dienst->wiederstarten();
    nutzer.schritte = {Bedienung::knopf("Abbruch")};
    befehlausfuehren(bef_grafikdrucken);
    ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
    const shelltest::Dialogbild druck = nutzer.mit("Drucken")[0];
    EXPECT_TRUE(druck.enthaelt("Ausgabegerät: tvk_mehr"));
    const auto [gx, gy] = geraetemass(druck);
    EXPECT_NEAR(gx, f.quer ? f.h : f.b, 1.0);
    EXPECT_NEAR(gy, f.quer ? f.b : f.h, 1.0);
  }
}

// Another printer chosen in the set-up takes the paper that holds the sheet,
// also when the printer before had a paper of the user's; the set-up says so
// at once, opened from the menu or from the print dialog's button.
TEST_F(Druckdienstfall, PapierNachDerBlattgroesseWoImmerDieEinrichtungOeffnet) {
  blattbreite = 420.0;
  blatthoehe = 297.0;
  for (const bool ausdruckdialog : {false, true})
    for (const bool gewaehlt : {false, true}) {
      SCOPED_TRACE(std::string(ausdruckdialog ? "aus dem Druckdialog" : "aus dem Menü") +
                   (gewaehlt ? ", Papier gewählt" : ", Papier nach dem Blatt"));
      waehle("tvk_a4");
      if (gewaehlt) {
        druckerdevmode->paper = "Letter";
        druckerdevmode->paperChosen = true;
      }
      Bedienung nutzer;
      Papierbild vorher, bild;
      std::vector<std::string> fehler;
      const Bedienung::Schritt einrichten = [&](Hwnd h) {
        vorher = papierbild(h);
        waehleeintrag(nach(h, "Drucker:"), "tvk_mehr");
        bild = papierbild(h);
        // The line has room for what it says now.
        fehler = dialogLayoutFaults(h);
        Bedienung::klicke(h, "OK");
      };
      if (ausdruckdialog) {
        nutzer.schritte = {Bedienung::knopf("Drucker einstellen / wechseln"), einrichten, Bedienung::knopf("Abbruch")};
        befehlausfuehren(bef_grafikdrucken);
        ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
        const auto [gx, gy] = geraetemass(nutzer.mit("Drucken")[1]);
        EXPECT_NEAR(gx, 420, 1.0);
        EXPECT_NEAR(gy, 297, 1.0);
      } else {
        nutzer.schritte = {einrichten};
        befehlausfuehren(bef_druckereinstellen);
      }
      ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 1u);
      EXPECT_EQ(vorher.nachblatt, !gewaehlt);
      EXPECT_EQ(bild.papier, "A3");
      EXPECT_NEAR(bild.b, 297.0, 0.15);
      EXPECT_NEAR(bild.h, 420.0, 0.15);
      EXPECT_TRUE(bild.quer);
      EXPECT_TRUE(bild.nachblatt);
      EXPECT_EQ(fehler, std::vector<std::string>{});
      ASSERT_TRUE(druckerdevnames && druckerdevmode);
      EXPECT_EQ(druckerdevnames->device, "tvk_mehr");
      EXPECT_EQ(druckerdevmode->paper, "A3");
      EXPECT_FALSE(druckerdevmode->paperChosen);
    }
}

// A queue chosen with its paper, then removed while the service runs: the
// set-up, opened from the menu or from the print dialog's button, names the
// printer that has gone and says that another is offered; cancelled, the
// choice stays; confirmed, the printer offered is taken.
TEST_F(Druckdienstfall, EntfernterDruckerWirdInDerEinrichtungGenannt) {
  blattbreite = 420.0;
  blatthoehe = 297.0;
  for (const bool ausdruckdialog : {false, true}) {
    SCOPED_TRACE(ausdruckdialog ? "aus dem Druckdialog" : "aus dem Menü");
    ASSERT_TRUE(dienst->schlange("tvk_weg"));
    waehle("tvk_a4");
    Bedienung nutzer;
    nutzer.schritte = {[](Hwnd h) {
      waehleeintrag(nach(h, "Drucker:"), "tvk_weg");
      waehleeintrag(nach(h, "Papier:"), "A5");
      Bedienung::klicke(h, "Querformat");
      Bedienung::klicke(h, "OK");
    }};
    befehlausfuehren(bef_druckereinstellen);
    ASSERT_TRUE(druckerdevnames && druckerdevmode);
    ASSERT_EQ(druckerdevnames->device, "tvk_weg");
    EXPECT_EQ(druckerdevmode->paper, "A5");
    EXPECT_TRUE(druckerdevmode->paperChosen);

    std::string drucker;
    std::vector<std::string> fehler;
    const auto einrichten = [&](const std::string& knopf) {
      return [&, knopf](Hwnd h) {
        Hwnd liste = nach(h, "Drucker:");
        drucker = listText(liste, listGetCurSel(liste));
        fehler = dialogLayoutFaults(h);
        Bedienung::klicke(h, knopf);
      };
    };
    if (ausdruckdialog) {
      nutzer.schritte = {[](Hwnd h) {
                           ASSERT_TRUE(dienst->sh("lpadmin -x tvk_weg"));
                           Bedienung::klicke(h, "Drucker einstellen / wechseln");
                         },
                         einrichten("OK"), Bedienung::knopf("Abbruch")};
      befehlausfuehren(bef_grafikdrucken);
    } else {
      ASSERT_TRUE(dienst->sh("lpadmin -x tvk_weg"));
      nutzer.schritte = {einrichten("Abbruch")};
      befehlausfuehren(bef_druckereinstellen);
    }
    ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 2u);
    const shelltest::Dialogbild einrichtung = nutzer.mit("Drucker einrichten")[1];
    EXPECT_TRUE(einrichtung.enthaelt("Drucker nicht mehr vorhanden: tvk_weg"));
    EXPECT_TRUE(einrichtung.enthaelt("Ein anderer Drucker wird angeboten."));
    EXPECT_FALSE(einrichtung.enthaelt("Druckdienst nicht erreichbar"));
    EXPECT_EQ(drucker, "tvk_a4");
    EXPECT_EQ(fehler, std::vector<std::string>{});
    ASSERT_TRUE(druckerdevnames);
    if (ausdruckdialog) {
      EXPECT_EQ(druckerdevnames->device, "tvk_a4");
      ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
      EXPECT_TRUE(nutzer.mit("Drucken")[1].enthaelt("Ausgabegerät: tvk_a4"));
    } else {
      EXPECT_EQ(druckerdevnames->device, "tvk_weg");
    }
  }
}

// The default queue removed: the failed job's box gives the spooler's reason
// for that queue, the same whether it went while the print dialog was open
// (the job then fails as it is handed over) or before Ctrl+P (the printer
// then fails to open), and names the PDF printer the choice falls back to.
TEST_F(Druckdienstfall, EntfernterDruckerGibtDenWahrenGrund) {
  struct Standard {
    ~Standard() { dienst->sh("lpadmin -d tvk_a4"); }
  } standard;
  std::map<std::string, std::string> gruende;
  for (const std::string weg : {"im Druckdialog", "vor Strg+P"}) {
    SCOPED_TRACE(weg);
    ASSERT_TRUE(dienst->schlange("tvk_weg"));
    ASSERT_TRUE(dienst->sh("lpadmin -d tvk_weg"));
    waehle("tvk_weg");
    Bedienung nutzer;
    if (weg == "im Druckdialog") {
      nutzer.schritte = {[](Hwnd h) {
        ASSERT_TRUE(dienst->sh("lpadmin -x tvk_weg"));
        Bedienung::klicke(h, "OK");
      }};
      befehlausfuehren(bef_grafikdrucken);
    } else {
      ASSERT_TRUE(dienst->sh("lpadmin -x tvk_weg"));
      setKeyState(VK_CONTROL, true);
      sendMessage(hauptfenster, WM_KEYDOWN, WParam('P'), 0);
      setKeyState(VK_CONTROL, false);
    }
    ASSERT_EQ(nutzer.mit("Fehler").size(), 1u);
    const shelltest::Dialogbild box = nutzer.mit("Fehler")[0];
    EXPECT_TRUE(box.enthaelt("tvk_weg übergeben werden !"));
    const std::string grund = zeilenach(box, "übergeben werden !");
    gruende[weg] = grund;
    EXPECT_EQ(zeilenach(box, grund), std::string("Gewählt ist nun der Drucker ") + pdfPrinterName);
    ASSERT_TRUE(druckerdevnames);
    EXPECT_EQ(druckerdevnames->device, pdfPrinterName);
  }
  EXPECT_EQ(gruende["im Druckdialog"], gruende["vor Strg+P"]);
  const std::string grund = gruende["vor Strg+P"];
  EXPECT_FALSE(grund.empty());
  EXPECT_FALSE(grund.starts_with("Gewählt ist nun"));
  // Not the system's word for a missing file, which the handing over gives.
  for (const std::string& datei : {std::string(std::strerror(ENOENT)), std::string("No such file or directory"),
                                  std::string("Datei oder Verzeichnis nicht gefunden")})
    EXPECT_EQ(grund.find(datei), std::string::npos) << grund;
}

}  // namespace
