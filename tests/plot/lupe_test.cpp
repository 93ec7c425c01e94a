// The magnifier on a sheet window that routes its mouse messages as the shell
// does: zoom arithmetic of drag, click and wheel, the XOR rubber band, and the
// output of a marked area (clipboard, file, printer) through the testing seam.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/statusbar.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/lupe.h"
#include "plot/rueckgaengig.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/stifte.h"

using namespace plat;

namespace {

// The client is 4:3, and the expected numbers below are worked out from this size; changing it
// changes nearly all of them.
constexpr int kBreite = 400, kHoehe = 300;

// Stands in for the shell's own zoom variable. The magnifier gets it by reference and changes it
// together with zoomteiler, so tests check the two separately.
double g_bildzoom = 1.0;
// Counts paints of both test windows, since they share one window procedure; neugezeichnet()
// resets it before looking.
int g_paints = 0;
// Scroll and command messages are kept here as message and wParam instead of being acted on, so a
// scroll never moves the sheet in these tests.
std::vector<std::pair<uint32_t, WParam>> g_nachrichten;

// What the metafile output's run of the sheet paint saw of the view.
struct Ausgabe {
  // blattzeichnen() fills this struct by position, so the field order here has to match the order
  // of the values there.
  double zoom = 0;
  int32_t sox = 0, soy = 0, xlu = 0, ylu = 0;
  double faktor = 0, grinitteiler = 0;
  int32_t hoehe = 0;
  bool aufnahme = false;
  int32_t bildhoehe = 0;  // the recorded picture's height in pixels
};
std::vector<Ausgabe> g_ausgaben;
// Makes the next sheet paint throw. It does so after its record is stored, so a failed run still
// leaves an entry in g_ausgaben.
bool g_werfen = false;

// The callback handed to the magnifier for painting the sheet. It reads the view globals while the
// output has them changed; by the time the test looks, they are restored.
void blattzeichnen() {
  g_ausgaben.push_back({grundteiler / zoomteiler, scrolloffsetx, scrolloffsety, xlinksunten, ylinksunten,
                        kernzustand.metafilefaktor, kernzustand.grinitteiler, metafilehoehe, metafileaktiv,
                        dcHeight(aktdc)});
  if (g_werfen) throw std::runtime_error("kaputt");
  plat::moveToEx(aktdc, 0, 0);
  plat::lineTo(aktdc, 100, 100);
}

// An enhanced metafile: the header record (type 1) with its signature.
bool istemf(const std::string& b) {
  // The length test comes first so that the indexing stays in range; an empty string, as from an
  // empty clipboard, gives false. The type is a little-endian 32-bit 1 at offset 0, the signature
  // sits at offset 40.
  return b.size() >= 88 && b[0] == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0 && b.compare(40, 4, " EMF") == 0;
}
// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string dateiinhalt(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The shell's routing of the sheet window's mouse messages.
LResult blattProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  // The cast to 16 signed bits keeps coordinates left of or above the window negative; without it
  // -1 would arrive as 65535.
  const int x = static_cast<int16_t>(loword(static_cast<uintptr_t>(lp)));
  const int y = static_cast<int16_t>(hiword(static_cast<uintptr_t>(lp)));
  switch (msg) {
    case WM_PAINT:
      ++g_paints;
      // The begin/end pair validates the dirty area. Without it the paint would stay pending and
      // later checks for a repaint would see it again.
      endPaint(w, beginPaint(w));
      return 0;
    case WM_LBUTTONDOWN:
      mylupe->wmlbuttondown(x, y);
      return 0;
    case WM_MOUSEMOVE:
      mylupe->wmmousemove(x, y);
      return 0;
    case WM_LBUTTONUP:
      // The area output is asked first, and only if it declines is the release offered to the
      // zoom. Either one returning true means the view has changed and the sheet must be
      // repainted.
      if (mylupe->wmlbuttonupfuerzwischenablage2(x, y, blattzeichnen, "", g_bildzoom, 297.0, 420.0) ||
          mylupe->wmlbuttonup(x, y, g_bildzoom))
        invalidateRect(w, true);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_COMMAND:
      g_nachrichten.push_back({msg, wp});
      return 0;
    default:
      return defWindowProc(w, msg, wp, lp);
  }
}

// Removes each ampersand, wherever it stands, and the outer blanks; inner blanks stay. A caption
// such as " &OK " thus compares equal to "OK".
std::string ohneauszeichnung(std::string s) {
  std::string r;
  for (char c : s)
    if (c != '&') r += c;
  while (!r.empty() && r.back() == ' ') r.pop_back();
  while (!r.empty() && r.front() == ' ') r.erase(0, 1);
  return r;
}

// Acts on each builder dialog with the next scripted step and records its
// title and texts; answers file dialogs with the queued paths.
struct Skript : tvktest::Responder {
  using Schritt = std::function<void(Hwnd)>;
  // Holds copies of the texts, so a test can still look at a dialog after it has closed.
  struct Bild {
    std::string titel;
    std::vector<std::string> texte;
    // Compares whole texts, not parts: a label with more words than the one looked for does not
    // match.
    bool enthaelt(const std::string& s) const {
      for (const auto& t : texte)
        if (ohneauszeichnung(t) == s) return true;
      return false;
    }
    bool zeigtpfad(const std::string& pfad) const {
      for (const auto& t : texte)
        if (tvktest::zeigtpfad(ohneauszeichnung(t), pfad)) return true;
      return false;
    }
  };
  // The texts are read before the step runs, because the step may press a button that closes the
  // dialog. Changes made by the step are therefore not in the record.
  void dialog(Hwnd h) override {
    Bild b{getWindowText(h), {}};
    // Controls are looked up by number from 101 to 200; gaps are skipped, and a control outside
    // that range would go unseen.
    for (int id = 101; id <= 200; ++id)
      if (getDlgItem(h, id)) b.texte.push_back(getDlgItemText(h, id));
    dialoge.push_back(b);
    // With no step left the dialog is recorded but not operated.
    if (schritte.empty()) return;
    Schritt s = schritte.front();
    schritte.pop_front();
    // A null step still uses up its place in the queue. That lets a test pass over a dialog it
    // does not want to touch and script the one after it.
    if (s) s(h);
  }
  std::string fileDialog(FileDialogRequest&) override {
    if (pfade.empty()) return {};
    std::string p = pfade.front();
    pfade.pop_front();
    return p;
  }
  // The lowest control id with the text wins. A miss marks the test as failed but does not stop
  // it, so callers can get a null handle.
  static Hwnd suche(Hwnd h, const std::string& text) {
    for (int id = 101; id <= 200; ++id) {
      Hwnd c = getDlgItem(h, id);
      if (c && ohneauszeichnung(getDlgItemText(h, id)) == text) return c;
    }
    ADD_FAILURE() << "no control " << text;
    return nullptr;
  }
  // The captions are captured by value because the step runs long after this call has returned.
  // They are clicked in the given order, so a choice has to come before "OK".
  static Schritt druecke(std::vector<std::string> texte) {
    return [texte](Hwnd h) {
      for (const auto& t : texte)
        if (Hwnd c = suche(h, t)) user::click(c);
    };
  }
  // One step per dialog and one path per file dialog, both taken from the front. The records in
  // dialoge only grow, so the index counts all dialogs since the Skript was made.
  std::deque<Schritt> schritte;
  std::deque<std::string> pfade;
  std::vector<Bild> dialoge;
};

class Lupe : public ::testing::Test {
 protected:
  void SetUp() override {
    // The magnifier works on process-wide globals, which other tests use too. They are saved by
    // position, so this list must follow the field order of alt_, and the five client values the
    // indices used in TearDown.
    alt_ = {blattfenster,
            hauptfenster,
            mystatusbar,
            grundteiler,
            zoomteiler,
            programmname,
            {clientlinks, clientoben, clientbreite, clienthoehe, metafilehoehe},
            kernzustand.metafilefaktor,
            kernzustand.grinitteiler};
    registerClass({"LupeTestBlatt", 0, blattProc});
    frame_ = createWindow("LupeTestBlatt", "f", WS_OVERLAPPEDWINDOW, 0, 0, kBreite, kHoehe + 100, nullptr);
    // The sheet is a child of the frame and has the same class, so messages sent to either window
    // end up in blattProc.
    sheet_ = createWindow("LupeTestBlatt", "s", WS_CHILD | WS_VISIBLE, 0, 0, kBreite, kHoehe, frame_);
    showWindow(frame_, SW_SHOW);
    processEvents();
    blattfenster = sheet_;
    hauptfenster = frame_;
    // Takes the client globals from the real sheet. The asserts that follow are fatal because no
    // later number would make sense with another size.
    holeclientbereich(sheet_);
    ASSERT_EQ(clientbreite, kBreite);
    ASSERT_EQ(clienthoehe, kHoehe);
    dialogbasisx = 8;
    dialogbasisy = 16;
    dialogoffen = false;
    // Must precede zoomsetzen(), which derives zoomteiler from it: 20 at zoom 1.
    grundteiler = 20.0;
    zoomsetzen(1.0);
    scrolloffsetx = scrolloffsety = xlinksunten = ylinksunten = 0;
    lupe_ = new tlupe;
    lupe_->setversion2(true);
    // blattProc reaches the magnifier through this global, so it has to be set before the first
    // mouse message is sent.
    mylupe = lupe_;
    g_ausgaben.clear();
    g_werfen = false;
    g_nachrichten.clear();
  }
  void TearDown() override {
    // Key states outlast a test; a Ctrl left down would turn a plain drag in the next test into a
    // zoom.
    setKeyState(VK_CONTROL, false);
    setKeyState(VK_SHIFT, false);
    lupedrucker = nullptr;
    // Cleared before the delete, so the global never points at a destroyed magnifier while the
    // windows still exist.
    mylupe = nullptr;
    delete lupe_;
    blattfenster = alt_.blatt;
    hauptfenster = alt_.haupt;
    mystatusbar = alt_.status;
    grundteiler = alt_.grundteiler;
    zoomteiler = alt_.zoomteiler;
    programmname = alt_.programmname;
    clientlinks = alt_.ganz[0];
    clientoben = alt_.ganz[1];
    clientbreite = alt_.ganz[2];
    clienthoehe = alt_.ganz[3];
    metafilehoehe = alt_.ganz[4];
    kernzustand.metafilefaktor = alt_.metafilefaktor;
    kernzustand.grinitteiler = alt_.grinitteiler;
    // Destroying the frame takes the child sheet with it.
    destroyWindow(frame_);
    scrolloffsetx = scrolloffsety = xlinksunten = ylinksunten = 0;
  }

  // Sets both forms of the zoom so that they agree: with grundteiler 20, zoom 2 gives zoomteiler
  // 10. Call it again after changing grundteiler.
  static void zoomsetzen(double z) {
    g_bildzoom = z;
    zoomteiler = grundteiler / z;
  }
  // Derived from the divisor and not from g_bildzoom, so a change that updates only one of them is
  // noticed.
  static double zoom() { return grundteiler / zoomteiler; }

  // sendMessage is synchronous: when it returns, blattProc and the magnifier have dealt with the
  // message.
  void maus(uint32_t msg, int x, int y) { sendMessage(sheet_, msg, MK_LBUTTON, makelparam(x, y)); }
  void ziehen(int x1, int y1, int x2, int y2) {
    maus(WM_LBUTTONDOWN, x1, y1);
    maus(WM_MOUSEMOVE, x2, y2);
    maus(WM_LBUTTONUP, x2, y2);
  }
  // Puts the wheel delta in the high word of wParam, as WM_MOUSEWHEEL does. The step through 16
  // bits turns -120 into 0xFF88 before the shift. The magnifier is called directly, not through a
  // message.
  void rad(int delta, int x, int y) {
    WParam wp = static_cast<WParam>(static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16);
    mylupe->domausrad(sheet_, g_bildzoom, x, y, wp, false, 0, 0, true);
  }
  // updateWindow delivers a pending paint at once and does nothing when no area is dirty. The call
  // also uses up the pending paint, so it can serve to start from a clean state.
  bool neugezeichnet() {
    g_paints = 0;
    updateWindow(sheet_);
    return g_paints > 0;
  }
  // The sheet offsets follow the scroll offsets after every zoom.
  static void versaetzegleich() {
    EXPECT_EQ(xlinksunten, scrolloffsetx);
    EXPECT_EQ(ylinksunten, scrolloffsety);
    EXPECT_GE(scrolloffsetx, 0);
    EXPECT_GE(scrolloffsety, 0);
  }

  Hwnd frame_ = nullptr, sheet_ = nullptr;
  tlupe* lupe_ = nullptr;
  struct {
    Hwnd blatt, haupt;
    tstatusbar* status;
    double grundteiler, zoomteiler;
    std::string programmname;
    std::array<int32_t, 5> ganz;
    double metafilefaktor, grinitteiler;
  } alt_;
};

// ---------------------------------------------------------------- zoom

TEST_F(Lupe, StrgZiehenVergroessertAufDasRechteck) {
  setKeyState(VK_CONTROL, true);
  // Half the client's width at its aspect: zoom 2, and the rectangle's
  // lower-left corner (100, 50 from below) becomes the client's. The sheet
  // lies 6 pixels in from the window's edge at every zoom: its offset from
  // there doubles, (100 - 6) * 2 + 6.
  ASSERT_EQ(clientlinks, 6);
  ASSERT_EQ(clientoben, 6);
  // The drag is 200 x 150, already 4:3, so no side is cut. Vertically the lower edge is 300 - 250
  // = 50 from below, giving (50 - 6) * 2 + 6 = 94.
  ziehen(100, 250, 300, 100);
  EXPECT_DOUBLE_EQ(g_bildzoom, 2.0);
  EXPECT_DOUBLE_EQ(zoom(), 2.0);
  EXPECT_EQ(scrolloffsetx, 194);
  EXPECT_EQ(scrolloffsety, 94);
  versaetzegleich();
  EXPECT_TRUE(neugezeichnet());

  // From there a quarter of the width: the offsets grow with the old ones.
  ziehen(0, 300, 100, 225);
  EXPECT_DOUBLE_EQ(g_bildzoom, 8.0);
  // The second mark starts in the client's lower-left corner and adds nothing of its own; only the
  // old offsets are scaled, to 758 and 358.
  EXPECT_EQ(scrolloffsetx, (194 - 6) * 4 + 6);
  EXPECT_EQ(scrolloffsety, (94 - 6) * 4 + 6);
  versaetzegleich();
}

TEST_F(Lupe, RechteckWirdZumSeitenverhaeltnisDesFenstersUndInDieGrenzen) {
  struct Fall {
    const char* was;
    int x1, y1, x2, y2;
    double zoom;
  };
  // The wide drag is 400 x 75, and 300 / 75 gives 4; the tall one is 100 x 300, and 400 / 100
  // gives 4. For the click, 400 / 2 would be 200, far above the limit.
  const Fall faelle[] = {
      // The band keeps the client's aspect, so the height of a wide drag decides.
      {"breit", 0, 300, 400, 225, 4.0},
      {"hoch", 0, 300, 100, 0, 4.0},
      // A click without movement is 2 pixels wide: clamped to 16.
      {"klick", 200, 150, 200, 150, 16.0},
  };
  setKeyState(VK_CONTROL, true);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Zooms multiply, so each case has to start again from zoom 1 and zero offsets.
    zoomsetzen(1.0);
    scrolloffsetx = scrolloffsety = xlinksunten = ylinksunten = 0;
    ziehen(f.x1, f.y1, f.x2, f.y2);
    EXPECT_NEAR(g_bildzoom, f.zoom, 1e-9);
    EXPECT_NEAR(zoom(), f.zoom, 1e-9);
    versaetzegleich();
  }
  // Without Ctrl, or with Shift as well, the left button is not the magnifier's.
  for (bool shift : {false, true}) {
    // Both keys take the same value: the first pass holds neither, the second holds both. With
    // Ctrl alone this drag would give zoom 2.
    setKeyState(VK_CONTROL, shift);
    setKeyState(VK_SHIFT, shift);
    zoomsetzen(1.0);
    ziehen(0, 300, 200, 150);
    EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
    EXPECT_FALSE(lupe_->limausunten);
  }
}

TEST_F(Lupe, KlickzoomVerdoppeltUndHalbiertUmDenPunkt) {
  // Arms a zoom for the next click, so no key needs to be held. The half-size rectangle around the
  // client's centre starts at 100, 75 from below, which leads to the offsets 194 and 144.
  lupe_->initautolupe(g_bildzoom, true);
  EXPECT_TRUE(lupe_->bininzwischenablage());
  maus(WM_LBUTTONDOWN, 200, 150);
  maus(WM_LBUTTONUP, 200, 150);
  EXPECT_DOUBLE_EQ(g_bildzoom, 2.0);
  EXPECT_EQ(scrolloffsetx, (100 - 6) * 2 + 6);
  EXPECT_EQ(scrolloffsety, (75 - 6) * 2 + 6);
  versaetzegleich();
  EXPECT_EQ(lupe_->fuerautolupe, 0);
  // Area mode stays until the shell ends it.
  EXPECT_TRUE(lupe_->bininzwischenablage());
  // Does the shell's part by hand; otherwise the next case would start in area mode.
  lupe_->setzefuerzwischenablage(false);

  struct Fall {
    double vorher;
    bool groesser;
    double nachher;
    bool scharf;
  };
  // The limits are 0.4 and 16. Doubling 12 would give 24 and is cut to 16, while a zoom already
  // within a hair of its limit does not arm the click at all.
  const Fall faelle[] = {
      {8.0, true, 16.0, true},        {15.9999, true, 15.9999, false}, {0.8, false, 0.4, true},
      {0.4001, false, 0.4001, false}, {12.0, true, 16.0, true},        {1.0, false, 0.5, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.vorher);
    zoomsetzen(f.vorher);
    lupe_->initautolupe(g_bildzoom, f.groesser);
    // In the cases that are not armed the click below still goes out, and must leave the zoom
    // alone.
    EXPECT_EQ(lupe_->bininzwischenablage(), f.scharf);
    maus(WM_LBUTTONDOWN, 100, 100);
    maus(WM_LBUTTONUP, 100, 100);
    EXPECT_NEAR(g_bildzoom, f.nachher, 1e-9);
    versaetzegleich();
    lupe_->setzefuerzwischenablage(false);
  }
}

TEST_F(Lupe, MausradZoomtUmDenMauspunktInDenGrenzen) {
  setKeyState(VK_CONTROL, true);
  struct Fall {
    double vorher;
    int delta;
    double nachher;
  };
  // A notch up divides by 0.95, a notch down multiplies by it. 0.405 * 0.95 = 0.385 is raised to
  // 0.4 and 15.5 / 0.95 = 16.3 is cut to 16; close enough to a limit, the notch is ignored.
  const Fall faelle[] = {
      {1.0, 120, 1.0 / 0.95}, {1.0, -120, 0.95}, {0.405, -120, 0.4},
      {0.4005, -120, 0.4005}, {15.5, 120, 16.0}, {15.995, 120, 15.995},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.vorher);
    zoomsetzen(f.vorher);
    scrolloffsetx = scrolloffsety = xlinksunten = ylinksunten = 0;
    // Uses up the paint still pending from the setup or the last case, so that the check below
    // sees only what the wheel caused.
    neugezeichnet();
    rad(f.delta, 200, 150);
    EXPECT_NEAR(g_bildzoom, f.nachher, 2e-3);
    EXPECT_NEAR(zoom(), f.nachher, 2e-3);
    // Needed beside the zoom checks: 0.4 and 0.4005 lie within the tolerance of each other, and
    // only the missing repaint tells an ignored notch from a clamped one.
    EXPECT_EQ(neugezeichnet(), f.nachher != f.vorher);
    versaetzegleich();
  }
  // The wheel form cuts the offsets and adds 1: at zoom 1 about (200, 150)
  // the rectangle starts at (10, 7.5) and grows by 1 / 0.95.
  zoomsetzen(1.0);
  scrolloffsetx = scrolloffsety = xlinksunten = ylinksunten = 0;
  rad(120, 200, 150);
  // 10 / 0.95 = 10.53 is cut to 10 and becomes 11; 7.5 / 0.95 = 7.89 is cut to 7 and becomes 8.
  EXPECT_EQ(scrolloffsetx, 11);
  EXPECT_EQ(scrolloffsety, 8);
  // With Ctrl held the wheel only zooms and sends no scroll message as well.
  EXPECT_TRUE(g_nachrichten.empty());
}

TEST_F(Lupe, MausradOhneStrgScrollt) {
  struct Fall {
    bool shift;
    int delta;
    uint32_t msg;
    WParam wp;
  };
  // With Shift the wheel scrolls sideways, and turning it up goes right, not left.
  const Fall faelle[] = {
      {false, 120, WM_VSCROLL, SB_LINEUP},
      {false, -120, WM_VSCROLL, SB_LINEDOWN},
      {true, 120, WM_HSCROLL, SB_LINERIGHT},
      {true, -120, WM_HSCROLL, SB_LINELEFT},
  };
  for (const Fall& f : faelle) {
    g_nachrichten.clear();
    setKeyState(VK_SHIFT, f.shift);
    rad(f.delta, 200, 150);
    // Exactly one line per notch; fatal because the next checks index the list.
    ASSERT_EQ(g_nachrichten.size(), 1u);
    EXPECT_EQ(g_nachrichten[0].first, f.msg);
    EXPECT_EQ(g_nachrichten[0].second, f.wp);
    EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
  }
}

// ---------------------------------------------------------------- rubber band

std::vector<ColorRef> zeile(Hwnd w, int y, int x1, int x2) {
  Hdc dc = getDC(w);
  std::vector<ColorRef> r;
  // Both ends are included, so 0 to 399 gives 400 colours.
  for (int x = x1; x <= x2; ++x) r.push_back(getPixel(dc, x, y));
  releaseDC(w, dc);
  return r;
}

TEST_F(Lupe, GummibandWirdImXorGezeichnetUndWiederEntfernt) {
  // Set directly, which skips the output dialog. In this mode the band follows the mouse without
  // being forced to the client's aspect.
  lupe_->fuerzwischenablage = true;  // area mode: the band is free
  // The untouched row is the reference. Row 120 will hold the first band's lower edge.
  const std::vector<ColorRef> leer = zeile(sheet_, 120, 0, kBreite - 1);
  maus(WM_LBUTTONDOWN, 50, 50);
  maus(WM_MOUSEMOVE, 150, 120);
  std::vector<ColorRef> mitband = zeile(sheet_, 120, 0, kBreite - 1);
  int geaendert = 0;
  for (size_t x = 0; x < leer.size(); ++x)
    if (mitband[x] != leer[x]) {
      ++geaendert;
      EXPECT_GE(x, 50u);
      EXPECT_LE(x, 150u);
    }
  // The band's two sides crossing the row would change only a few pixels; more than ten call for
  // the edge itself.
  EXPECT_GT(geaendert, 10);
  // Moving on removes the old band: its lower edge is clean again between
  // the new band's sides, and the new lower edge is drawn.
  maus(WM_MOUSEMOVE, 250, 200);
  // Columns 50 and 250 are left out because the new band's sides cross this row there. Both ranges
  // hold 199 pixels: the iterator end is exclusive, zeile's is not.
  EXPECT_EQ(zeile(sheet_, 120, 51, 249), std::vector<ColorRef>(leer.begin() + 51, leer.begin() + 250));
  EXPECT_NE(zeile(sheet_, 200, 0, kBreite - 1), leer);
  EXPECT_EQ(lupe_->xmaus2, 250);
  EXPECT_EQ(lupe_->ymaus2, 200);
}

TEST_F(Lupe, ZoomGummibandBehaeltDasSeitenverhaeltnis) {
  setKeyState(VK_CONTROL, true);
  maus(WM_LBUTTONDOWN, 100, 250);
  maus(WM_MOUSEMOVE, 380, 200);  // far wider than 4:3
  // The height of 50 decides: 50 * 4 / 3 = 66.7, rounded to 67, although the mouse is 280 pixels
  // away.
  EXPECT_EQ(lupe_->xmaus2, 100 + 67);
  EXPECT_EQ(lupe_->ymaus2, 200);
  maus(WM_MOUSEMOVE, 120, 10);  // far taller
  EXPECT_EQ(lupe_->xmaus2, 120);
  // Now the width of 20 decides: 20 * 3 / 4 = 15 pixels up from the start at 250.
  EXPECT_EQ(lupe_->ymaus2, 250 - 15);
}

// ---------------------------------------------------------------- area output

class Bereich : public Lupe {
 protected:
  // The base runs first because the status bar needs the frame window as its parent. The text
  // "Bereit" is there so that tests can see it replaced and put back.
  void SetUp() override {
    Lupe::SetUp();
    status_ = new tstatusbar(frame_, 3);
    status_->init();
    mystatusbar = status_;
    status_->setzetext("Bereit", 1, 1);
  }
  void TearDown() override {
    // Deleted before the base destroys the frame, which is the bar's parent.
    delete status_;
    Lupe::TearDown();
  }
  // Area mode with the output chosen in its dialog.
  void bereichsmodus(Skript& s, const std::string& wohin) {
    // The step has to be queued before the call, since the dialog opens and is answered inside
    // infozwischenablage().
    s.schritte.push_back(Skript::druecke({wohin, "OK"}));
    lupe_->infozwischenablage();
    ASSERT_TRUE(lupe_->bininzwischenablage());
  }
  tstatusbar* status_ = nullptr;
};

TEST_F(Bereich, MarkierterBereichGehtGenauAlsMetafileInDieZwischenablage) {
  Skript s;
  bereichsmodus(s, "Zwischenablage");
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Info");
  EXPECT_TRUE(s.dialoge[0].enthaelt("Drucker"));
  EXPECT_EQ(status_->holetext(1), "Bereit");

  // Offsets other than zero make sure that restoring the old view can be told from merely
  // resetting it.
  scrolloffsetx = xlinksunten = 30;
  scrolloffsety = ylinksunten = 20;
  maus(WM_LBUTTONDOWN, 100, 200);
  maus(WM_MOUSEMOVE, 400, 50);
  // No size in mm yet: the magnifier learns the sheet size only with the button release.
  EXPECT_EQ(status_->holetext(1), "Ausschnitt definieren");
  maus(WM_LBUTTONUP, 400, 50);

  ASSERT_EQ(g_ausgaben.size(), 1u);
  const Ausgabe& a = g_ausgaben[0];
  EXPECT_TRUE(a.aufnahme);
  EXPECT_TRUE(istemf(clipboardGet(CF_ENHMETAFILE).value_or("")));
  // 300 x 150 pixels from (100, 100 from below): the height fills the client.
  EXPECT_DOUBLE_EQ(a.zoom, 2.0);
  EXPECT_EQ(a.hoehe, 150);
  // At zoom 2 the 300 marked pixels are 600 wide, 1.5 times the client's 400. The picture may be
  // wider than the client; only its height is made to fit.
  EXPECT_DOUBLE_EQ(a.faktor, 1.5);
  EXPECT_EQ(a.bildhoehe, kHoehe);
  EXPECT_DOUBLE_EQ(a.grinitteiler, grundteiler / 2.0);
  // Worked out, the offsets are 254 and 234: the mark's corner plus the old scroll position,
  // scaled about the 6 pixel inset.
  EXPECT_EQ(a.sox, (100 + 30 - 6) * 2 + 6);
  EXPECT_EQ(a.soy, (100 + 20 - 6) * 2 + 6);
  EXPECT_EQ(a.xlu, a.sox);
  EXPECT_EQ(a.ylu, a.soy);

  // Afterwards the view is the old one and area mode is over.
  EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
  EXPECT_DOUBLE_EQ(zoom(), 1.0);
  EXPECT_EQ(scrolloffsetx, 30);
  EXPECT_EQ(xlinksunten, 30);
  EXPECT_EQ(scrolloffsety, 20);
  EXPECT_EQ(ylinksunten, 20);
  EXPECT_FALSE(lupe_->bininzwischenablage());
  EXPECT_EQ(status_->holetext(1), "Bereit");
  EXPECT_TRUE(neugezeichnet());

  // The sheet size is known from now on: the marked size shows in mm
  // (200 x 150 pixels at zoom divisor 20: 93.0 / 69.8 mm).
  s.schritte.push_back(Skript::druecke({"OK"}));
  // The script presses only "OK" this time, because the output chosen before is kept.
  lupe_->infozwischenablage();
  maus(WM_LBUTTONDOWN, 100, 200);
  maus(WM_MOUSEMOVE, 300, 50);
  EXPECT_EQ(status_->holetext(1), "Ausschnitt definieren  93.0 / 69.8 mm");
}

// At the magnifier's highest zoom a marked area cannot fill the client's
// height: it is recorded at that zoom, as large as it is there, its lower-left
// corner on the recording's.
TEST_F(Bereich, BeiHoechstemZoomWirdNurDerMarkierteBereichAufgenommen) {
  Skript s;
  bereichsmodus(s, "Zwischenablage");
  zoomsetzen(16.0);
  scrolloffsetx = xlinksunten = 3000;
  scrolloffsety = ylinksunten = 2000;
  // The mark is 80 x 40. Filling the client's height would take 300 / 40 = 7.5 times the present
  // zoom, or 120, so the zoom stays at its limit of 16.
  maus(WM_LBUTTONDOWN, 100, 200);
  maus(WM_MOUSEMOVE, 180, 160);
  maus(WM_LBUTTONUP, 180, 160);
  ASSERT_EQ(g_ausgaben.size(), 1u);
  const Ausgabe& a = g_ausgaben[0];
  EXPECT_DOUBLE_EQ(a.zoom, 16.0);
  EXPECT_EQ(a.hoehe, 40);
  EXPECT_EQ(a.bildhoehe, 40);
  EXPECT_DOUBLE_EQ(a.faktor, 80.0 / kBreite);
  // The view as it was: the mark's left at 100, its lower edge 100 from
  // below; the recording 40 pixels high takes the client's upper rows.
  EXPECT_EQ(a.sox, 3000 + 100);
  // Offsets count from the client's lower edge, but a 40 pixel recording ends 260 pixels above it.
  // Lowering the offset by 260, to 1840, brings the mark's lower edge there.
  EXPECT_EQ(a.soy, 2000 + 100 - (kHoehe - 40));
  // The special recording height must be gone afterwards, or later paints would use it too.
  EXPECT_EQ(kernzustand.aufnahmehoehepx, 0);
  EXPECT_DOUBLE_EQ(zoom(), 16.0);
  EXPECT_EQ(scrolloffsety, 2000);
}

TEST_F(Bereich, AusnahmeInDerAusgabeStelltDieAnsichtWiederHer) {
  Skript s;
  bereichsmodus(s, "Zwischenablage");
  // The exception has to be caught within the magnifier: ziehen() returns normally, the view is
  // restored, area mode ends and no message box appears.
  g_werfen = true;
  ziehen(100, 200, 300, 50);
  EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
  EXPECT_DOUBLE_EQ(zoom(), 1.0);
  EXPECT_EQ(scrolloffsetx, 0);
  EXPECT_FALSE(lupe_->bininzwischenablage());
  EXPECT_TRUE(s.boxes.empty());
}

TEST_F(Bereich, MarkeOhneAusdehnungEndetOhneAusgabe) {
  Skript s;
  bereichsmodus(s, "Zwischenablage");
  // Zero pixels wide but 150 high: one side without extent is enough to drop the output, and area
  // mode ends all the same.
  ziehen(100, 200, 100, 50);
  EXPECT_TRUE(g_ausgaben.empty());
  EXPECT_FALSE(lupe_->bininzwischenablage());
  EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
}

TEST_F(Bereich, DateiausgabeNummeriertUndBenenntUm) {
  tvktest::TempDir dir;
  // Only the folder of this name counts for the output; the file name is replaced by the first
  // free numbered one.
  lupe_->myplname = dir.file("Metafile.emf");
  // The temporary stream closes at the end of the statement, so the file is complete at once.
  // Being taken, number 0 pushes the output to Image1.emf.
  std::ofstream(dir.file("Image0.emf")) << "alt";
  Skript s;
  bereichsmodus(s, "Datei");
  s.pfade.push_back(dir.file("Lageplan.emf"));
  s.schritte.push_back(Skript::druecke({"umbenennen"}));
  ziehen(100, 200, 300, 50);
  ASSERT_EQ(g_ausgaben.size(), 1u);
  // Index 0 is the choice of output, index 1 the notice about the finished file.
  ASSERT_EQ(s.dialoge.size(), 2u);
  EXPECT_TRUE(s.dialoge[1].zeigtpfad(dir.file("Image1.emf")));
  EXPECT_TRUE(s.dialoge[1].enthaelt("erzeugt !"));
  EXPECT_FALSE(fileExists(dir.file("Image1.emf")));
  EXPECT_TRUE(istemf(dateiinhalt(dir.file("Lageplan.emf"))));
  EXPECT_EQ(dateiinhalt(dir.file("Image0.emf")), "alt");
  EXPECT_EQ(lupe_->myplname, dir.file("Lageplan.emf"));

  // The file choice is kept, so the dialog comes again; "löschen" deletes.
  s.schritte.push_back(Skript::druecke({"OK"}));
  s.schritte.push_back(Skript::druecke({"löschen"}));
  lupe_->infozwischenablage();
  ziehen(100, 200, 300, 50);
  ASSERT_EQ(s.dialoge.size(), 4u);
  EXPECT_TRUE(s.dialoge[3].zeigtpfad(dir.file("Image1.emf")));
  EXPECT_FALSE(fileExists(dir.file("Image1.emf")));
  EXPECT_TRUE(fileExists(dir.file("Image0.emf")));
}

// "umbenennen" to another name of the same file (a link to it, a hard link,
// a path through a folder link) renames nothing: the file stays with its
// content under its name, the other name still reaches it, nothing is said.
TEST_F(Bereich, UmbenennenAufDieselbeDateiLaesstSieStehen) {
  namespace fs = std::filesystem;
  struct Fall {
    const char* art;
    std::string name;                                   // the name chosen
    std::function<void(const std::string&)> anlegen;  // once Image0.emf exists
  };
  tvktest::TempDir dir;
  const std::string bild = dir.file("Image0.emf");
  // A link to its own folder, so that hier/Image0.emf is Image0.emf by another path.
  fs::create_directory_symlink(".", dir.path() / "hier");
  const Fall faelle[] = {
      {"link", dir.file("Verweis.emf"), [](const std::string& n) { fs::create_symlink("Image0.emf", n); }},
      {"hard link", dir.file("Zweitname.emf"), [&](const std::string& n) { fs::create_hard_link(bild, n); }},
      {"path through a folder link", dir.file("hier/Image0.emf"), [](const std::string&) {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    lupe_->myplname = dir.file("Metafile.emf");
    Skript s;
    bereichsmodus(s, "Datei");
    s.pfade.push_back(f.name);
    // The link is made inside the dialog because the picture exists only once the output has run;
    // a hard link cannot be made earlier. Capturing by reference works since the step runs within
    // this pass of the loop.
    s.schritte.push_back([&](Hwnd h) {
      f.anlegen(f.name);
      Skript::druecke({"umbenennen"})(h);
    });
    g_ausgaben.clear();
    ziehen(100, 200, 300, 50);
    ASSERT_EQ(g_ausgaben.size(), 1u);
    ASSERT_EQ(s.dialoge.size(), 2u);
    EXPECT_TRUE(s.dialoge[1].enthaelt(bild));
    EXPECT_TRUE(s.boxes.empty());
    const std::string inhalt = dateiinhalt(bild);
    EXPECT_TRUE(istemf(inhalt));
    // symlink_status does not follow links, so a picture replaced by a link would be noticed here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(bild)));
    EXPECT_EQ(dateiinhalt(f.name), inhalt);
    EXPECT_EQ(lupe_->myplname, bild);
    // Frees number 0 for the next case, which expects the same file name. The path through the
    // folder link vanishes with it and needs no removal of its own.
    fs::remove(bild);
    if (f.name != dir.file("hier/Image0.emf")) fs::remove(f.name);
  }
}

TEST_F(Bereich, MisslungeneDateiausgabeFragtNachEinemNeuenOrdner) {
  tvktest::TempDir dir;
  // The folder does not exist, so writing the metafile has to fail.
  lupe_->myplname = dir.file("fehlt/Metafile.emf");
  Skript s;
  bereichsmodus(s, "Datei");
  s.schritte.push_back(nullptr);  // the metafile output's own notice
  s.schritte.push_back(Skript::druecke({"ja"}));
  s.pfade.push_back(dir.file("anders.emf"));
  ziehen(100, 200, 300, 50);
  // Three dialogs in order: the choice of output, the metafile output's notice passed over by the
  // null step, and the question about another folder.
  ASSERT_EQ(s.dialoge.size(), 3u);
  EXPECT_EQ(s.dialoge[2].titel, "Fehler");
  EXPECT_TRUE(s.dialoge[2].enthaelt("Kann Datei"));
  EXPECT_TRUE(s.dialoge[2].zeigtpfad(dir.file("fehlt/Image0.emf")));
  // The new path is only remembered for the next time; the marked area is not written there.
  EXPECT_EQ(lupe_->myplname, dir.file("anders.emf"));
  EXPECT_EQ(g_ausgaben.size(), 1u);  // no second output
  EXPECT_FALSE(fileExists(dir.file("anders.emf")));
}

TEST(Bildname, ErsterFreierNameUndKeinUeberschreibenNach999) {
  tvktest::TempDir dir;
  const std::string name = dir.file("Metafile.emf");
  EXPECT_EQ(tlupe::freierbildname(name), dir.file("Image0.emf"));
  // Takes all numbers with up to three digits. The search must then go on to 1000 and not fall
  // back to an existing file.
  for (int n = 0; n <= 999; ++n) std::ofstream(dir.file("Image" + std::to_string(n) + ".emf")) << n;
  EXPECT_EQ(tlupe::freierbildname(name), dir.file("Image1000.emf"));
  // A gap is filled before a higher number is used: the lowest free one wins.
  std::filesystem::remove(dir.file("Image17.emf"));
  EXPECT_EQ(tlupe::freierbildname(name), dir.file("Image17.emf"));
}

// ---------------------------------------------------------------- printing

// A printer whose page is an image: 1000 x 800 pixels, 100 pixels per inch.
struct Drucker : tlupedrucker {
  bool einrichten(Hwnd) override { return einrichtenok; }
  std::string geraetename() override { return "Testdrucker"; }
  bool querformat() override { return true; }
  // Follows from the pixels: 1000 at 100 per inch are 10 inches, 254 mm; 800 are 203.2 mm, given
  // as 203.
  int32_t seitenbreitemm() override { return 254; }
  int32_t seitenhoehemm() override { return 203; }
  int32_t seitenbreitepx() override { return 1000; }
  int32_t seitenhoehepx() override { return 800; }
  int32_t pixelprozoll() override { return 100; }
  // The file is examined here because it is temporary and gone when the test looks. The reported
  // size of 300 x 150 is fixed and equals the marked area.
  bool metafileladen(const std::string& datei, int32_t& b, int32_t& h) override {
    geladen = datei;
    emf = istemf(dateiinhalt(datei));
    b = 300;
    h = 150;
    ++offen;
    return true;
  }
  void metafilefreigeben() override { --offen; }
  Hdc beginndoc(const std::string& t) override {
    titel = t;
    if (seite) deleteDC(seite);
    // The page starts out red, so paper that was never painted can be told from paper painted
    // white.
    seite = createImageDC(1000, 800, rgb(255, 0, 0));
    return seite;
  }
  void metafilezeichnen(Hdc dc, int32_t x, int32_t y, int32_t b, int32_t h) override {
    // Records the rectangle asked for, without the 20 pixels of spill added below.
    bild = {x, y, x + b, y + h};
    // A picture that spills over its rectangle.
    Hbrush grau = createSolidBrush(rgb(128, 128, 128));
    fillRect(dc, {x - 20, y - 20, x + b + 20, y + h + 20}, grau);
    deleteObject(grau);
  }
  // The page is kept after printing so that tests can read its pixels; it goes with the next
  // document or the destructor.
  void enddoc() override { ++gedruckt; }
  ~Drucker() override {
    if (seite) deleteDC(seite);
  }

  bool einrichtenok = true;
  bool emf = false;
  std::string geladen, titel;
  // Goes up with each load and down with each release, so 0 at the end means that the metafile was
  // given back.
  int offen = 0, gedruckt = 0;
  Hdc seite = nullptr;
  Rect bild;
};

class Druck : public Bereich {
 protected:
  void SetUp() override {
    Bereich::SetUp();
    programmname = "Talvernoskarde";
    // The base's TearDown clears this pointer while drucker_, a member, still exists.
    lupedrucker = &drucker_;
    // The temporary files of the print go to a folder of this test.
    const char* alt = getenv("TMPDIR");
    // Copied into a string, because the pointer from getenv may become invalid with the setenv
    // that follows. An unset variable is kept as an empty string, and TearDown then unsets it
    // again.
    alttmp_ = alt ? alt : "";
    setenv("TMPDIR", tmp_.path().c_str(), 1);
  }
  void TearDown() override {
    if (alttmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", alttmp_.c_str(), 1);
    Bereich::TearDown();
  }
  int tempdateien() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp_.path())) ++n;
    return n;
  }
  // Marks 300 x 150 pixels at zoom divisor 20: 139.6 x 69.8 sheet mm.
  void markieren() { ziehen(100, 200, 400, 50); }
  tvktest::TempDir tmp_;
  std::string alttmp_;
  Drucker drucker_;
};

TEST_F(Druck, EingepasstZentriertMitRahmen) {
  Skript s;
  bereichsmodus(s, "Drucker");
  s.schritte.push_back(Skript::druecke({"Voll einpassen", "OK"}));
  markieren();
  ASSERT_EQ(g_ausgaben.size(), 1u);
  EXPECT_TRUE(drucker_.emf);
  // rfind from position 0 tests for a prefix: the printed file came from this test's folder.
  EXPECT_EQ(drucker_.geladen.rfind(tmp_.path().string(), 0), 0u);
  EXPECT_EQ(tempdateien(), 0);
  EXPECT_EQ(drucker_.gedruckt, 1);
  EXPECT_EQ(drucker_.offen, 0);
  EXPECT_EQ(drucker_.titel, "Talvernoskarde_part");
  ASSERT_EQ(s.dialoge.size(), 2u);
  EXPECT_EQ(s.dialoge[1].titel, "Ausschnitt drucken");
  EXPECT_TRUE(s.dialoge[1].enthaelt("Testdrucker"));
  EXPECT_TRUE(s.dialoge[1].enthaelt("Querformat"));
  EXPECT_TRUE(s.dialoge[1].enthaelt("Druckbreite / -höhe = 254 / 203 mm"));
  EXPECT_TRUE(s.dialoge[1].enthaelt("Gewählte Auschnittsbreite / -höhe = 139.6 / 69.8 mm"));
  // 300 x 150 fitted into 1000 x 800: 1000 x 500, centred 150 down.
  EXPECT_EQ(drucker_.bild.left, 0);
  EXPECT_EQ(drucker_.bild.top, 150);
  EXPECT_EQ(drucker_.bild.right, 1000);
  EXPECT_EQ(drucker_.bild.bottom, 650);
  Hdc p = drucker_.seite;
  // The spill covers rows 130 to 150 and 650 to 670. White there means that the margins were
  // painted after the picture, not before.
  EXPECT_EQ(getPixel(p, 500, 140), rgb(255, 255, 255));  // spill painted over
  EXPECT_EQ(getPixel(p, 500, 660), rgb(255, 255, 255));
  EXPECT_EQ(getPixel(p, 500, 150), rgb(0, 0, 0));  // the frame, 0.4 mm
  EXPECT_EQ(getPixel(p, 999, 400), rgb(0, 0, 0));
  EXPECT_EQ(getPixel(p, 500, 400), rgb(128, 128, 128));
  EXPECT_FALSE(lupe_->bininzwischenablage());
  EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
}

TEST_F(Druck, ZoomfaktorWirdAuf01Bis1Begrenzt) {
  struct Fall {
    const char* eingabe;
    double wert;
  };
  for (const Fall& f : {Fall{"2.5", 1.0}, Fall{"0.05", 0.1}, Fall{"0.5", 0.5}}) {
    SCOPED_TRACE(f.eingabe);
    Skript s;
    bereichsmodus(s, "Drucker");
    std::string eingabe = f.eingabe;
    s.schritte.push_back([eingabe](Hwnd h) {
      Hwnd wahl = Skript::suche(h, "mit Zoomfaktor");
      // Comes before typing, because the edit is usable only once its choice is selected.
      user::click(wahl);
      // The factor's edit follows its choice.
      Hwnd feld = getDlgItem(h, getDlgCtrlId(wahl) + 1);
      EXPECT_TRUE(isWindowEnabled(feld));
      user::typeText(feld, eingabe);
      user::click(Skript::suche(h, "OK"));
    });
    // The factor is a member and keeps its value between prints; resetting it stops one case from
    // feeding the next.
    lupe_->zoomdruckteilbereich = 1.0;
    markieren();
    EXPECT_EQ(lupe_->artdruckteilbereich, 2);
    EXPECT_DOUBLE_EQ(lupe_->zoomdruckteilbereich, f.wert);
    // The fitted picture is 1000 pixels wide, so 0.1 gives 100 and 0.5 gives 500.
    EXPECT_EQ(drucker_.bild.right - drucker_.bild.left, std::lround(1000 * f.wert));
  }
}

TEST_F(Druck, MassstaeblichZuGrossFragtUndAbbruchDrucktNicht) {
  Skript s;
  bereichsmodus(s, "Drucker");
  s.schritte.push_back(Skript::druecke({"Maßstäblich", "OK"}));
  markieren();
  EXPECT_TRUE(s.boxes.empty());
  // The fitted 500 pixels are 127 mm; to scale 69.8 mm are 275 pixels.
  EXPECT_EQ(drucker_.bild.bottom - drucker_.bild.top, 275);

  // Ten times the sheet mm per pixel: 698 mm do not fit 127 mm.
  grundteiler = 200.0;
  // Has to follow the change of grundteiler, or the old divisor would make the zoom 10.
  zoomsetzen(1.0);
  // One "OK" for the choice of output and one for the print dialog; both keep what was chosen
  // before.
  s.schritte.push_back(Skript::druecke({"OK"}));
  s.schritte.push_back(Skript::druecke({"OK"}));
  s.answers.push_back(IDCANCEL);
  lupe_->infozwischenablage();
  markieren();
  ASSERT_EQ(s.boxes.size(), 1u);
  // 127 mm / 698 mm = 0.182, the factor by which the area would have to shrink.
  EXPECT_NE(s.boxes[0].text.find("Ausschnitt zu groß für maßstäbliches Drucken!\rUm den Faktor 0.1820 verkleinert"),
            std::string::npos)
      << s.boxes[0].text;
  // Still 1 from the first print. Cancelling must also give the metafile back and delete the
  // temporary file.
  EXPECT_EQ(drucker_.gedruckt, 1);
  EXPECT_EQ(drucker_.offen, 0);
  EXPECT_EQ(tempdateien(), 0);
}

TEST_F(Druck, AbgebrochenerOderFehlenderDruckerLoeschtDieTemporaereDatei) {
  drucker_.einrichtenok = false;
  Skript s;
  bereichsmodus(s, "Drucker");
  markieren();
  // The area is recorded before the printer is set up, so a cancelled setup still costs one paint
  // and leaves a temporary file to delete.
  EXPECT_EQ(g_ausgaben.size(), 1u);
  EXPECT_EQ(drucker_.gedruckt, 0);
  EXPECT_EQ(tempdateien(), 0);
  EXPECT_TRUE(s.boxes.empty());

  // Without a printer the user is told, whereas after cancelling the setup nothing is said.
  lupedrucker = nullptr;
  s.schritte.push_back(Skript::druecke({"OK"}));
  lupe_->infozwischenablage();
  markieren();
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Drucken fehlgeschlagen !");
  EXPECT_EQ(g_ausgaben.size(), 2u);
  EXPECT_EQ(tempdateien(), 0);
  EXPECT_DOUBLE_EQ(g_bildzoom, 1.0);
}

// ---------------------------------------------------------------- help box

TEST_F(Lupe, HilfeSchicktDenBefehlDerGewaehltenRichtung) {
  Skript s;
  // The command is seen whichever of the two windows it is sent to, as both use blattProc.
  s.schritte.push_back(Skript::druecke({"verkleinern", "OK"}));
  lupe_->info();
  ASSERT_EQ(g_nachrichten.size(), 1u);
  EXPECT_EQ(g_nachrichten[0].first, WM_COMMAND);
  EXPECT_EQ(g_nachrichten[0].second, 9997u);
  g_nachrichten.clear();
  lupe_->info();  // Escape: no cancel button, nothing sent
  EXPECT_TRUE(g_nachrichten.empty());
}

// ---------------------------------------------------------------- undo ring

// An owner whose state is a text.
struct Ring : trueckgaengig {
  Ring(const std::string& datei, int32_t n) : trueckgaengig(datei, n) {}
  bool zustandspeichern() override {
    if (!speichernok) return false;
    // The temporary stream is closed before the return, so the ring finds the complete state in
    // the work file.
    std::ofstream(arbeitsdatei(), std::ios::binary) << zustand;
    return true;
  }
  void zustandladen() override { zustand = dateiinhalt(arbeitsdatei()); }
  std::string zustand;
  bool speichernok = true;
};

TEST(Rueckgaengig, RingHaeltDieNeuestenOhneDoppelteUndGibtSieZurueck) {
  tvktest::TempDir dir;
  std::vector<std::string> dateien;
  {
    // The ring lives in its own block so that its destructor has run before the files are checked
    // below.
    Ring r(dir.file("zustand"), 3);
    ASSERT_TRUE(r.bereit());
    for (const char* z : {"a", "a", "b", "c", "d"}) {
      r.zustand = z;
      r.rueckgaengigmerken();
    }
    // With three places, a, b, c and d leave b, c and d: the oldest is dropped. Snapshot 1 is the
    // oldest held, snapshot 3 the newest.
    EXPECT_EQ(r.anzahlrueckgaengig(), 3);  // the repeated "a" and then "a" itself are gone
    EXPECT_EQ(dateiinhalt(r.schnappschuss(1)), "b");
    EXPECT_EQ(dateiinhalt(r.schnappschuss(3)), "d");
    r.zustand = "x";
    r.speichernok = false;  // a failed save takes no snapshot
    r.rueckgaengigmerken();
    EXPECT_EQ(r.anzahlrueckgaengig(), 3);
    r.rueckgaengigmachen();
    // The first undo gives c and not d: d is the state last remembered, and undoing leads to the
    // one before it.
    EXPECT_EQ(r.zustand, "c");
    r.rueckgaengigmachen();
    EXPECT_EQ(r.zustand, "b");
    r.rueckgaengigmachen();
    EXPECT_EQ(r.anzahlrueckgaengig(), 0);
    r.zustand = "y";
    r.rueckgaengigmachen();  // nothing held: nothing happens
    EXPECT_EQ(r.zustand, "y");
    r.an = false;
    // Saving works again here, so the count of 0 comes from the switch and not from a failed save.
    r.speichernok = true;
    r.rueckgaengigmerken();
    EXPECT_EQ(r.anzahlrueckgaengig(), 0);
    // The names are collected while the ring still holds its files; afterwards they could no
    // longer be listed.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) dateien.push_back(e.path().string());
  }
  EXPECT_EQ(dateien.size(), 7u);  // the work file and 3 undo and 3 redo slots, gone with the ring
  for (const auto& d : dateien) EXPECT_FALSE(fileExists(d)) << d;
}

TEST(Rueckgaengig, DateivergleichInBloecken) {
  tvktest::TempDir dir;
  const std::string lang(5000, 'q');
  std::string anders = lang;
  // The difference lies deep inside the text with the length unchanged, so neither the size nor
  // the beginning gives it away.
  anders[4000] = 'r';
  struct Fall {
    std::string a, b;
    bool gleich;
  };
  const Fall faelle[] = {
      {"", "", true}, {lang, lang, true}, {lang, anders, false}, {lang, lang + "x", false}, {"abc", "abd", false},
  };
  for (const Fall& f : faelle) {
    // Opening for output truncates, so nothing of a longer text from the case before remains.
    std::ofstream(dir.file("a"), std::ios::binary) << f.a;
    std::ofstream(dir.file("b"), std::ios::binary) << f.b;
    EXPECT_EQ(trueckgaengig::dateiengleich(dir.file("a"), dir.file("b")), f.gleich) << f.a.size() << " " << f.b.size();
  }
  // A missing file counts as different, even though the other one exists.
  EXPECT_FALSE(trueckgaengig::dateiengleich(dir.file("a"), dir.file("fehlt")));
}

}  // namespace
