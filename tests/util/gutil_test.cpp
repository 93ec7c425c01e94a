// General helpers: texts and paths, bits and rectangles, slopes, lines and
// polygon clipping as value tables; files; the sheet-format, scale and info
// dialogs and the message boxes through the platform's test responder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/blattdialoge.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/geometrie.h"
#include "util/globale.h"
#include "util/gutil.h"

namespace fs = std::filesystem;

namespace {

// Records every builder dialog (title and control texts) and acts on it with
// the next scripted step; without one the dialog gets Escape.
struct Skript : tvktest::Responder {
  // Holds copies of the texts, so a test can check them after the dialog has closed.
  struct Bild {
    std::string titel;
    std::vector<std::string> texte;
    // Matches parts of a text, so padded labels and numbers are found without their blanks.
    bool enthaelt(const std::string& s) const {
      for (const std::string& t : texte)
        if (t.find(s) != std::string::npos) return true;
      return false;
    }
  };
  // The picture is taken before the step runs, so it shows the dialog as it opened, not what the
  // step typed into it.
  void dialog(plat::Hwnd h) override {
    Bild b;
    b.titel = plat::getWindowText(h);
    // Ids without a control are skipped, so the position in texte is the order of the existing
    // controls and not id - 101.
    for (int id = 101; id <= 200; ++id)
      if (plat::getDlgItem(h, id)) b.texte.push_back(plat::getDlgItemText(h, id));
    dialoge.push_back(b);
    if (schritte.empty()) return;
    auto s = schritte.front();
    // The step leaves the queue before it runs, so a dialog opened from within it gets the next
    // step and not the same one again. An empty function uses up its turn without acting.
    schritte.pop_front();
    if (s) s(h);
  }
  // The control whose text is the label (buttons show theirs without the
  // trailing blanks); the edit after a label has the next id.
  static int id(plat::Hwnd h, std::string text) {
    // A text of blanks only becomes empty: find_last_not_of gives npos, and npos + 1 wraps to 0.
    text.erase(text.find_last_not_of(' ') + 1);
    // The lowest id wins when two controls show the same text.
    for (int i = 101; i <= 200; ++i)
      if (plat::getDlgItem(h, i) && plat::getDlgItemText(h, i) == text) return i;
    // The failure is recorded but does not stop the test; the 0 returned lies outside the range of
    // ids searched.
    ADD_FAILURE() << "no control " << text;
    return 0;
  }
  static void tippe(plat::Hwnd h, const std::string& label, const std::string& wert) {
    plat::user::typeText(plat::getDlgItem(h, id(h, label) + 1), wert);
  }
  static void klicke(plat::Hwnd h, const std::string& knopf) { plat::user::click(plat::getDlgItem(h, id(h, knopf))); }
  std::vector<Bild> dialoge;
  // One step is used per builder dialog, in the order they open, and error dialogs count as well.
  // A test that expects errors therefore queues steps only for the dialogs it wants to act on.
  std::deque<std::function<void(plat::Hwnd)>> schritte;
};

void schreibe(const std::string& name, const std::string& inhalt) {
  std::ofstream f(name, std::ios::binary);
  f << inhalt;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string lies(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

// ---------------------------------------------------------------- texts and paths

TEST(Gutil, FieldsWidthsAndFolders) {
  struct Feld {
    const char* text;
    int n;
    const char* erwartet;
  };
  // Fields count from 1. An empty field, a number past the last field and the number 0 all give
  // "", but a text without the delimiter comes back whole even when field 3 is asked for.
  for (const Feld& f : {Feld{"a;b;;d", 2, "b"}, Feld{"a;b;;d", 3, ""}, Feld{"a;b;;d", 5, ""}, Feld{"a;b;;d", 1, "a"},
                        Feld{"a;b;;d", 4, "d"}, Feld{"abc", 3, "abc"}, Feld{"a;b", 0, ""}})
    EXPECT_EQ(textfeld(f.text, f.n, ';'), f.erwartet) << f.text << " " << f.n;
  std::string r;
  // The result has exactly the asked width: blanks are added on the right or the end is cut off. A
  // negative width counts as none.
  textaufbreite("abc", 5, r);
  EXPECT_EQ(r, "abc  ");
  textaufbreite("abc", 2, r);
  EXPECT_EQ(r, "ab");
  textaufbreite("abc", -1, r);
  EXPECT_EQ(r, "");
  // A separator at the end does not count, so a folder gives its parent. A root stays itself, and
  // a name without any separator comes back unchanged rather than empty.
  for (auto [ein, aus] : {std::pair{"C:\\Prog\\", "C:\\"}, {"C:\\Prog\\x.dat", "C:\\Prog\\"}, {"C:\\", "C:\\"},
                          {"/home/u/x.dat", "/home/u/"}, {"/home/u/", "/home/"}, {"wand.dat", "wand.dat"}})
    EXPECT_EQ(verzeichnisteil(ein), aus) << ein;
}

TEST(Gutil, PathsAreShortenedFolderByFolder) {
  struct Fall {
    const char* pfad;
    int n;
    const char* erwartet;
  };
  // The number is the greatest length allowed. "C:\...\Daten\Wand.dat" has 21 characters, so it
  // fits at 21, while at 20 "Daten" has to go as well. When even the root does not fit,
  // "...\Wand.dat" with its 12 characters is tried before the bare name.
  const Fall faelle[] = {
      {"C:\\Programme\\Daten\\Wand.dat", 20, "C:\\...\\Wand.dat"},
      {"C:\\Programme\\Daten\\Wand.dat", 21, "C:\\...\\Daten\\Wand.dat"},
      {"C:\\Programme\\Daten\\Wand.dat", 27, "C:\\Programme\\Daten\\Wand.dat"},
      {"C:\\Programme\\Daten\\Wand.dat", 12, "...\\Wand.dat"},
      {"C:\\Programme\\Daten\\Wand.dat", 5, "Wand.dat"},  // the file name is never cut
      {"C:\\Wand.dat", 5, "Wand.dat"},
      {"/home/anna/projekte/wand/Wand.dat", 25, "/.../wand/Wand.dat"},
      {"/home/anna/projekte/wand/Wand.dat", 28, "/.../projekte/wand/Wand.dat"},
      {"Wand.dat", 3, "Wand.dat"},
      {"", 3, ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(pfadkuerzen(f.pfad, f.n), f.erwartet) << f.pfad << " " << f.n;
}

// ---------------------------------------------------------------- bits, rectangles, slopes

TEST(Gutil, BitsOneToTwentyFive) {
  int32_t m = 0;
  // Numbers outside 1 to 25 are refused with false, and the mask stays as it was.
  EXPECT_FALSE(bitsetzen(m, 26, true));
  EXPECT_FALSE(bitsetzen(m, 0, true));
  EXPECT_EQ(m, 0);
  EXPECT_TRUE(bitsetzen(m, 1, false));  // toggles
  EXPECT_EQ(m, 1);
  EXPECT_TRUE(bitsetzen(m, 1, false));
  EXPECT_EQ(m, 0);
  EXPECT_TRUE(bitsetzen(m, 25, true));
  EXPECT_TRUE(bitsetzen(m, 25, true));  // setting twice keeps it set
  // Bit n has the value 1 << (n - 1), so number 25 is 1 << 24.
  EXPECT_EQ(m, 1 << 24);
}

TEST(Gutil, RectanglesIntersectAndOverlap) {
  using R = plat::Rect;
  plat::Rect r;
  rechtecksetzen(r, 1, 2, 3, 4);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{1, 2, 3, 4}));
  // Valid means that the corners are not reversed; a width of 0 is still valid.
  EXPECT_TRUE(rechteckgueltig(R{0, 0, 0, 5}));
  EXPECT_FALSE(rechteckgueltig(R{2, 0, 1, 5}));
  EXPECT_TRUE(rechteckleer(R{}));
  // Having no area is not enough to be empty: this one has no width but a bottom of 1, and so does
  // not count as empty.
  EXPECT_FALSE(rechteckleer(R{0, 0, 0, 1}));
  // The larger left and top and the smaller right and bottom are taken: max(0, 5) = 5, max(0, -5)
  // = 0, min(10, 20) = 10, min(10, 7) = 7.
  rechteckschnitt(R{0, 0, 10, 10}, R{5, -5, 20, 7}, r);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{5, 0, 10, 7}));
  rechteckschnitt(R{0, 0, 10, 10}, R{20, 20, 30, 30}, r);
  // Without a common part the result is the empty rectangle and not one with reversed corners.
  EXPECT_TRUE(rechteckleer(r));

  // The borders belong to the rectangles, so touching is overlapping, and corners may come in
  // either order. The empty rectangle is an exception: it overlaps nothing here, although its
  // point 0,0 lies inside the other one.
  struct Fall {
    const char* name;
    R a, b;
    bool ueberlappen;
  };
  const Fall faelle[] = {
      {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
      {"sharing an edge", {0, 0, 10, 10}, {10, 0, 20, 10}, true},
      {"touching at the origin", {-5, -5, 0, 0}, {0, 0, 5, 5}, true},
      {"inverted corners", {10, 10, 0, 0}, {15, 5, 5, 15}, true},
      {"apart", {0, 0, 10, 10}, {11, 0, 20, 10}, false},
      {"an empty one", {}, {-5, -5, 5, 5}, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(rechteckeueberlappen(f.a, f.b), f.ueberlappen) << f.name;
}

TEST(Gutil, SlopesWithTheirStandIns) {
  struct Fall {
    double x1, y1, x2, y2, m;
  };
  // A vertical line gives a huge but finite slope, here 2e16 for a rise of 2, and a level one
  // gives 1e-16 instead of 0. Callers can thus divide by either. In these cases 0 comes only from
  // two equal points.
  for (const Fall& f : {Fall{0, 0, 2, 1, 0.5}, Fall{1, 1, 1, 1, 0}, Fall{3, 0, 3, 2, 2e16}, Fall{0, 4, 5, 4, 1e-16},
                        Fall{0, 0, -2, 4, -2}})
    EXPECT_DOUBLE_EQ(steigung(f.x1, f.y1, f.x2, f.y2), f.m) << f.x2 << " " << f.y2;
  EXPECT_EQ(vorzeichen(-0.5), -1);
  // Zero counts as positive, so the result can be used as a factor without wiping out the product.
  EXPECT_EQ(vorzeichen(0), 1);
  EXPECT_EQ(vierteswurzel(16), 2);
  // A negative number gives 0 and not NaN.
  EXPECT_EQ(vierteswurzel(-16), 0);
}

// ---------------------------------------------------------------- lines and polygons

TEST(Gutil, LineAndSegmentIntersections) {
  // p holds the two end points of the first line and then those of the second, each as x, y.
  // gerade is the expected answer for the endless lines, strecke the one for the pieces between
  // the points.
  struct Fall {
    const char* name;
    double p[8];
    bool gerade, strecke;
    double x, y;
  };
  // In "beyond the segments" the lines y = x and y = 3 - x meet at 1.5, 1.5, but the first segment
  // ends at 1, 1. Parallel lines give false and a point very far out in their own direction: for
  // slope 0.5 that is x = 1.63e16 and y half of it.
  const Fall faelle[] = {
      {"crossing", {0, 0, 2, 2, 0, 2, 2, 0}, true, true, 1, 1},
      {"vertical and horizontal", {1, 0, 1, 10, -5, 5, 5, 5}, true, true, 1, 5},
      {"beyond the segments", {0, 0, 1, 1, 3, 0, 4, -1}, true, false, 1.5, 1.5},
      {"touching at an end", {0, 0, 1, 1, 1, 1, 2, 0}, true, true, 1, 1},
      {"parallel, flat", {0, 0, 2, 1, 0, 1, 2, 2}, false, false, 1.63e16, 0.5 * 1.63e16},
      {"parallel, steep", {0, 0, 0, 1, 1, 0, 1, 1}, false, false, 0, 1.63e16},
  };
  for (const Fall& f : faelle) {
    const double* p = f.p;
    double x = 0, y = 0;
    EXPECT_EQ(geradenschnitt(x, y, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), f.gerade) << f.name;
    // The tolerance grows with the expected value, because 1e-9 is far finer than a double can
    // resolve near 1.63e16. Below 1 it stays at 1e-9.
    EXPECT_NEAR(x, f.x, 1e-9 * std::max(1.0, std::abs(f.x))) << f.name;
    EXPECT_NEAR(y, f.y, 1e-9 * std::max(1.0, std::abs(f.y))) << f.name;
    EXPECT_EQ(streckenschnitt(x, y, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), f.strecke) << f.name;
  }
}

namespace {

// The buffer is used from index 1 on, so point i of the list goes to poly[i + 1]. The caller may
// pass no more than maxpunkte points.
tfillpoly polygon(const std::vector<std::pair<int, int>>& p) {
  tfillpoly r;
  r.anz = int32_t(p.size());
  for (size_t i = 0; i < p.size(); ++i) r.poly[i + 1] = {p[i].first, p[i].second};
  return r;
}

std::vector<std::pair<int, int>> punkte(const tfillpoly& p) {
  std::vector<std::pair<int, int>> r;
  for (int i = 1; i <= p.anz; ++i) r.push_back({p.poly[i].X, p.poly[i].Y});
  return r;
}

// Sums the cross products of neighbouring points and halves them. The absolute value makes the
// direction of travel irrelevant, and a polygon without points gives 0.
double flaeche(const tfillpoly& p) {
  double a = 0;
  for (int i = 1; i <= p.anz; ++i) {
    const auto& u = p.poly[i];
    // Closes the outline: with 4 points, i = 4 gives 4 % 4 + 1 = 1, the first point again.
    const auto& v = p.poly[i % p.anz + 1];
    // The factors are turned into double first, so large coordinates cannot overflow an integer
    // product.
    a += double(u.X) * v.Y - double(v.X) * u.Y;
  }
  return std::abs(a) / 2;
}

}  // namespace

TEST(Gutil, PolygonsAreClippedEdgeByEdge) {
  using P = std::vector<std::pair<int, int>>;
  struct Fall {
    const char* name;
    P ein, aus;
  };
  const Fall faelle[] = {
      {"two points", {{0, 0}, {5, 5}}, {}},
      {"inside", {{1, 1}, {5, 1}, {5, 5}}, {{1, 1}, {5, 1}, {5, 5}}},
      // Edges x >= 0, y >= 0, x <= 10, y <= 10 in turn; each starts with the
      // crossing from the last point.
      {"corner cut", {{-10, 5}, {5, 5}, {5, -10}}, {{0, 0}, {0, 5}, {5, 5}, {5, 0}}},
      {"overlapping", {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, {{0, 10}, {0, 0}, {10, 0}, {10, 10}}},
      {"outside", {{20, 20}, {30, 20}, {30, 30}}, {}},
  };
  // In "corner cut" the edge x >= 0 first gives 0,-5 then 0,5 then 5,5 then 5,-10. The edge y >= 0
  // next replaces the two lower points by 0,0 and 5,0, and the last two edges change nothing. The
  // points are compared in order, so a different starting point would fail as well.
  for (const Fall& f : faelle) {
    tfillpoly p = polygon(f.ein);
    polygonabschneiden(p, 0, 0, 10, 10);
    EXPECT_EQ(punkte(p), f.aus) << f.name;
  }
}

TEST(Gutil, ClippingKeepsEveryPointOfItsIntermediateStages) {
  // A zigzag across the left edge doubles its crossings there: the first stage
  // holds about 6000 points, more than the buffer, before the upper edge cuts
  // most of them away again.
  auto zickzack = [](int zacken, int ruecky) {
    std::vector<std::pair<int, int>> p;
    // Even points lie at x = 2 and odd ones at x = -2, each 2 higher than the one before, so every
    // step between them crosses x = 0.
    for (int i = 0; i < zacken; ++i) p.push_back({i % 2 == 0 ? 2 : -2, 2 * i});
    p.push_back({1000, ruecky});
    p.push_back({1000, 0});
    return polygon(p);
  };
  // ruecky is the height of the last tooth, 2 * 3999 = 7998 and 2 * 1599 = 3198, which keeps the
  // upper side level. Both shapes rise above 3000, so they have the same outline inside the window
  // and differ only in how many points the early stages need.
  tfillpoly gross = zickzack(4000, 7998), klein = zickzack(1600, 3198);
  polygonabschneiden(gross, 0, 0, 100, 3000);
  polygonabschneiden(klein, 0, 0, 100, 3000);
  // Below 3000 there are about 1500 points, of which half lie inside, and about 1500 crossings, so
  // some 2250 points remain. Far fewer would mean that teeth were lost.
  ASSERT_GT(klein.anz, 2000);
  EXPECT_LE(gross.anz, tfillpoly::maxpunkte);
  // The small shape serves as the measure: points dropped from the large one while clipping would
  // change its area.
  EXPECT_EQ(flaeche(gross), flaeche(klein));
  // The teeth only bite small notches out of the strip of 100 by 3000, so a rough agreement is
  // enough here.
  EXPECT_NEAR(flaeche(klein), 100.0 * 3000 - 1500 * 2, 2000);
}

// ---------------------------------------------------------------- mapping

TEST(Gutil, WorldPointsToWindowPixels) {
  // zoom 2: ((12 - 10) / 0.5 + 3) x 2 + 5 - 7
  EXPECT_EQ(weltzumausx(5, 7, 1, 2, 3, 0.5, 10, 12), 12);
  // -((100 - 0) / 1 + 0 - 300 - 0 + 0)
  EXPECT_EQ(weltzumausy(0, 300, 0, 1, 1, 0, 1, 0, 100), 200);
  // The first argument lowers the result by 10 and the third raises it by 20, so the 200 from
  // above becomes 210.
  EXPECT_EQ(weltzumausy(10, 300, 20, 1, 1, 0, 1, 0, 100), 210);
  // Halves go to the even pixel.
  EXPECT_EQ(weltzumausx(0, 0, 1, 1, 0, 1, 0, 2.5), 2);
  // 2.5 + 1 = 3.5 goes to the even 4; rounding 2.5 on its own first would give 2 + 1 = 3.
  EXPECT_EQ(weltzumausx(1, 0, 1, 1, 0, 1, 0, 2.5), 4);  // the whole bracket is rounded
  // Arithmetic errors give 0.
  EXPECT_EQ(weltzumausx(5, 7, 1, 2, 3, 0, 10, 12), 0);
  EXPECT_EQ(weltzumausx(5, 7, 0, 2, 3, 0.5, 10, 12), 0);
  // Here no divisor is 0, but 1e300 / 1e-300 exceeds the range of a double.
  EXPECT_EQ(weltzumausx(5, 7, 1, 2, 3, 1e-300, 10, 1e300), 0);
  EXPECT_EQ(weltzumausy(0, 300, 0, 1, 1, 0, 0, 0, 100), 0);
}

// ---------------------------------------------------------------- files

TEST(Gutil, FreeNamesDeletingAndCopying) {
  tvktest::TempDir dir;
  const std::string maske = dir.file("*.lsw");
  // The star gives way to "Noname" and the first number, counted from 0, whose file does not exist
  // yet.
  EXPECT_EQ(freierdateiname(maske), dir.file("Noname0.lsw"));
  schreibe(dir.file("Noname0.lsw"), "x");
  schreibe(dir.file("Noname1.lsw"), "x");
  EXPECT_EQ(freierdateiname(maske), dir.file("Noname2.lsw"));
  // The name part of the mask is not used, and without an extension there the result has none.
  // Noname0 is free although Noname0.lsw exists, as the full names are compared.
  EXPECT_EQ(freierdateiname(dir.file("ohne")), dir.file("Noname0"));

  EXPECT_TRUE(dateiloeschen(dir.file("Noname0.lsw")));
  EXPECT_FALSE(fs::exists(dir.file("Noname0.lsw")));
  EXPECT_FALSE(dateiloeschen(dir.file("Noname0.lsw")));
  EXPECT_FALSE(dateiloeschen(dir.path().string()));  // a folder is no file

  schreibe(dir.file("a.txt"), "neu");
  schreibe(dir.file("b.txt"), "alt");
  EXPECT_TRUE(dateikopieren(dir.file("a.txt"), dir.file("b.txt")));
  EXPECT_EQ(lies(dir.file("b.txt")), "neu");
  // Copying a file onto itself has to succeed and keep the content; opening the target for writing
  // first would empty the source.
  EXPECT_TRUE(dateikopieren(dir.file("a.txt"), dir.file("a.txt")));
  EXPECT_EQ(lies(dir.file("a.txt")), "neu");
  // Failures leave the target as it was and nothing beside it.
  schreibe(dir.file("b.txt"), "alt");
  EXPECT_FALSE(dateikopieren(dir.file("fehlt.txt"), dir.file("b.txt")));
  EXPECT_FALSE(dateikopieren(dir.file("a.txt"), dir.file("ordner/fehlt/b.txt")));
  EXPECT_EQ(lies(dir.file("b.txt")), "alt");
  int anzahl = 0;
  // Counting the files also finds a half-written or temporary copy that a failed call left behind.
  for (const auto& e : fs::directory_iterator(dir.path())) anzahl += e.is_regular_file();
  EXPECT_EQ(anzahl, 3);  // Noname1.lsw, a.txt, b.txt

  std::string t1, t2;
  // The file already exists when the name comes back, which is why the next call cannot hand out
  // the same one. The test has to remove both itself, as they lie outside its own folder.
  tempdateiname(t1);
  tempdateiname(t2);
  ASSERT_FALSE(t1.empty());
  EXPECT_NE(t1, t2);
  EXPECT_TRUE(plat::fileExists(t1));
  EXPECT_EQ(fs::path(t1).filename().string().rfind("~tm", 0), 0u);
  // tempFolder() ends in a separator, so its parent_path() only takes that off and still names the
  // folder itself.
  EXPECT_EQ(fs::path(t1).parent_path(), fs::path(plat::tempFolder()).parent_path());
  fs::remove(t1);
  fs::remove(t2);
}

// ---------------------------------------------------------------- dialogs

class GutilDialog : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so no steps or recorded dialogs pass from one test to
  // the next.
  Skript s;
};

TEST_F(GutilDialog, SheetFormatTakesValuesInRangeAndNamesTheOthers) {
  double breite = 420, hoehe = 297, links = 20, rechts = 10, oben = 10, unten = 10, massstab = 1;
  bool geaendert = true;
  // Only the format dialog gets a step. The three error dialogs find the queue empty and are
  // closed with Escape.
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, "Blatthöhe   [mm] =", "1300");
    Skript::tippe(h, "Blattbreite [mm] =", "1300");
    Skript::tippe(h, "links =", "50");
    Skript::tippe(h, "rechts =", "50.5");
    Skript::tippe(h, "unten =", "-1");
    plat::user::enter(h);
  });
  EXPECT_TRUE(blattformatdialog(breite, hoehe, links, 297, geaendert, massstab, unten, oben, rechts));
  // The height is refused and the width taken; a margin of 50 is taken, 50.5 not.
  EXPECT_EQ(hoehe, 297);
  EXPECT_EQ(breite, 1300);
  EXPECT_EQ(links, 50);
  EXPECT_EQ(rechts, 10);
  EXPECT_EQ(unten, 10);
  // The refused height leaves the scale alone as well.
  EXPECT_EQ(massstab, 1);
  EXPECT_TRUE(geaendert);
  // The format dialog and one error for each refused value, in the order height, right margin,
  // bottom margin.
  ASSERT_EQ(s.dialoge.size(), 4u);
  EXPECT_EQ(s.dialoge[0].titel, "Blattformat");
  EXPECT_TRUE(s.dialoge[0].enthaelt("Blattformat ändern"));
  EXPECT_TRUE(s.dialoge[0].enthaelt("420.00"));
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(s.dialoge[i].titel, "Fehler");
  EXPECT_TRUE(s.dialoge[1].enthaelt("Blatthöhe zu klein oder zu groß !"));
  EXPECT_TRUE(s.dialoge[1].enthaelt("(min = 105)  bzw. (max = 1200 mm)"));
  EXPECT_TRUE(s.dialoge[2].enthaelt("Blattrand rechts zu klein oder zu groß !"));
  EXPECT_TRUE(s.dialoge[3].enthaelt("Blattrand unten zu klein oder zu groß !"));
  EXPECT_TRUE(s.dialoge[3].enthaelt("Alter Wert wird beibehalten."));
}

TEST_F(GutilDialog, SheetFormatHeightSetsTheScaleAndCancelKeepsEverything) {
  double breite = 420, hoehe = 297, links = 20, rechts = 10, oben = 10, unten = 10, massstab = 1;
  bool geaendert = false;
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, "Blatthöhe   [mm] =", "594");
    plat::user::enter(h);
  });
  EXPECT_TRUE(blattformatdialog(breite, hoehe, links, 297, geaendert, massstab, unten, oben, rechts));
  EXPECT_EQ(hoehe, 594);
  // The new height over the reference height: 594 / 297 = 2.
  EXPECT_EQ(massstab, 2);
  EXPECT_TRUE(geaendert);

  // OK without a change; then cancel after typing.
  s.schritte.push_back([](plat::Hwnd h) { plat::user::enter(h); });
  EXPECT_TRUE(blattformatdialog(breite, hoehe, links, 297, geaendert, massstab, unten, oben, rechts));
  // The flag was still true from the call before, so OK without a change has to reset it.
  EXPECT_FALSE(geaendert);
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, "links =", "5");
    Skript::klicke(h, "&Abbruch  ");
  });
  EXPECT_FALSE(blattformatdialog(breite, hoehe, links, 297, geaendert, massstab, unten, oben, rechts));
  // Values reach the caller's variables only through OK; the typed 5 is dropped.
  EXPECT_EQ(links, 20);
  EXPECT_FALSE(geaendert);
  // A reference height of 0 leaves the scale alone.
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, "Blatthöhe   [mm] =", "300");
    plat::user::enter(h);
  });
  EXPECT_TRUE(blattformatdialog(breite, hoehe, links, 0, geaendert, massstab, unten, oben, rechts));
  EXPECT_EQ(hoehe, 300);
  EXPECT_EQ(massstab, 2);
}

TEST_F(GutilDialog, ScaleDialogEqualisesTheChosenAxis) {
  // The adjusted axis is stretched or shrunk about its middle. The ratio is 0.5, so the x span
  // grows to 10 / 0.5 = 20 around 5, giving -5 to 15, or the y span shrinks to 10 x 0.5 = 5 around
  // 5, giving 2.5 to 7.5.
  struct Fall {
    const char* knopf;
    double x1, x2, y1, y2;
  };
  // World 10 x 10 in a picture twice as wide as high: the x scale is half the y scale.
  const Fall faelle[] = {
      {"&y-Achse fest, x-Achse anpassen", -5, 15, 0, 10},
      {"&x-Achse fest, y-Achse anpassen", 0, 10, 2.5, 7.5},
      {"&so lassen                     ", 0, 10, 0, 10},
  };
  for (const Fall& f : faelle) {
    double x1 = 0, x2 = 10, y1 = 0, y2 = 10;
    std::string knopf = f.knopf;
    // The list would otherwise grow with each case, and dialoge[0] would stay that of the first.
    s.dialoge.clear();
    s.schritte.push_back([knopf](plat::Hwnd h) { Skript::klicke(h, knopf); });
    massstabdialog(x1, x2, y1, y2, 0, 2, 0, 1);
    EXPECT_EQ((std::vector<double>{x1, x2, y1, y2}), (std::vector<double>{f.x1, f.x2, f.y1, f.y2})) << f.knopf;
    ASSERT_EQ(s.dialoge.size(), 1u);
    EXPECT_EQ(s.dialoge[0].titel, "Maßstäbe");
    EXPECT_TRUE(s.dialoge[0].enthaelt("Maßstabsverhältnis =     0.5000"));
  }
  // A reversed window keeps its direction.
  double x1 = 10, x2 = 0, y1 = 0, y2 = 10;
  s.schritte.push_back([](plat::Hwnd h) { Skript::klicke(h, "&y-Achse fest, x-Achse anpassen"); });
  massstabdialog(x1, x2, y1, y2, 0, 2, 0, 1);
  EXPECT_EQ((std::vector<double>{x1, x2}), (std::vector<double>{15, -5}));

  // Scales within 1 %, or a picture without extent: no dialog.
  s.dialoge.clear();
  // The scales are 2 / 20.1 = 0.0995 and 1 / 10 = 0.1, about 0.5 % apart.
  x1 = 0, x2 = 20.1, y1 = 0, y2 = 10;
  massstabdialog(x1, x2, y1, y2, 0, 2, 0, 1);
  massstabdialog(x1, x2, y1, y2, 0, 0, 0, 1);
  EXPECT_TRUE(s.dialoge.empty());
  EXPECT_EQ(x2, 20.1);
  // Equal y bounds are widened by 0.01 first.
  y1 = y2 = 3;
  massstabdialog(x1, x2, y1, y2, 0, 2, 0, 1);
  // No step is queued, so a dialog opened here is cancelled; the widening stays in y2 all the
  // same.
  EXPECT_EQ(y2, 3.01);
}

TEST_F(GutilDialog, MoveInfoAndSaveError) {
  s.schritte.push_back([](plat::Hwnd h) { plat::user::enter(h); });
  EXPECT_TRUE(verschiebeninfo("Objekte"));
  s.schritte.push_back([](plat::Hwnd h) { Skript::klicke(h, "&Abbruch "); });
  EXPECT_FALSE(verschiebeninfo("Objekte"));
  EXPECT_FALSE(verschiebeninfo("Objekte"));  // Escape cancels too
  ASSERT_EQ(s.dialoge.size(), 3u);
  EXPECT_EQ(s.dialoge[0].titel, "Objekte verschieben");
  EXPECT_EQ(s.dialoge[0].texte,
            (std::vector<std::string>{"Bei gedrückter linker Maustaste Objekte", "verschieben.",
                                      "Ohne diese Infobox aktivieren Sie diese", "Programmfunktion mit der Taste [F11].",
                                      "&OK", "&Abbruch"}));

  tvktest::TempDir dir;
  const std::string datei = dir.file("Wand.lsw");
  schreibe(datei, "x");
  fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  // The three dialogs from above are dropped so that the indices below start at 0 again.
  s.dialoge.clear();
  // The second argument is the system's error number, and 0 means that none is known.
  speicherfehler(datei, EACCES);
  speicherfehler(dir.file("fehlt.lsw"), ENOENT);
  speicherfehler(dir.file("ohne.lsw"), 0);
  ASSERT_EQ(s.dialoge.size(), 3u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  // The path (a long one shortened in its middle) and the one reason, each on
  // its own line: a read-only file is refused for that alone.
  EXPECT_EQ(s.dialoge[0].texte[0], "Fehler beim Speichern der Datei");
  EXPECT_PRED2(tvktest::zeigtpfad, s.dialoge[0].texte[1], datei);
  EXPECT_EQ(s.dialoge[0].texte[2], "Datei ist schreibgeschützt !");
  EXPECT_EQ(s.dialoge[0].texte[3], "&OK");
  EXPECT_PRED2(tvktest::zeigtpfad, s.dialoge[1].texte[1], dir.file("fehlt.lsw"));
  EXPECT_EQ(s.dialoge[1].texte[2], "Datei oder Ordner nicht gefunden !");
  EXPECT_FALSE(s.dialoge[1].enthaelt("Datei ist schreibgeschützt !"));
  // Without a reason from the system, the file alone.
  EXPECT_PRED2(tvktest::zeigtpfad, s.dialoge[2].texte[1], dir.file("ohne.lsw"));
  EXPECT_EQ(s.dialoge[2].texte[2], "&OK");
  fs::permissions(datei, fs::perms::owner_all, fs::perm_options::replace);
}

TEST_F(GutilDialog, RunningOutOfMemoryEndsTheCommandNotTheProgram) {
  bool gefangen = false;
  try {
    speichermangelhalt();
  } catch (const std::bad_alloc& e) {
    // tspeichermangel derives from bad_alloc, so a handler for that base catches it too, while the
    // cast tells it from an ordinary failed allocation.
    gefangen = dynamic_cast<const tspeichermangel*>(&e) != nullptr;
  }
  EXPECT_TRUE(gefangen);
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].caption, "Fehler");
  // Only the first 26 characters are compared, exactly the length of this text; whatever follows
  // is left open. The "\r" parts the lines.
  EXPECT_EQ(s.boxes[0].text.substr(0, 26), "Fehler\rZu wenig Speicher !");
}

TEST_F(GutilDialog, HelpOpensTheManualOrSaysItIsMissing) {
  tvktest::TempDir dir;
  // programmordner is a global that other code reads, so the old value is kept and put back once
  // the lookups are done.
  const std::string alt = programmordner;
  programmordner = dir.file("prog/");
  fs::create_directories(programmordner);
  const std::string handbuch = dir.file("Manuals/talvernoskarde_man-d.pdf");
  // With true the target is the manual, in a folder beside the program folder and not inside it.
  // The path is given even though no such file exists.
  EXPECT_EQ(hilfeziel("Talvernoskarde.HLP", true), handbuch);
  EXPECT_EQ(hilfeziel("Talvernoskarde", false), "https://www.qrv-software.de/hilfe/de/talvernoskarde/index.htm");
  fs::create_directories(programmordner + "Webhelp/de");
  schreibe(programmordner + "Webhelp/de/index.htm", "<html/>");
  // The same call now finds a local help page, which goes before the online one.
  EXPECT_EQ(hilfeziel("Talvernoskarde", false), programmordner + "Webhelp/de/index.htm");

  // True although the manual is missing: the error is told to the user in a dialog and not through
  // the result.
  EXPECT_TRUE(hilfeaufrufen(nullptr, "Talvernoskarde.hlp", "", true, 1));
  EXPECT_TRUE(hilfeaufrufen(nullptr, "Talvernoskarde.hlp", "", true, 2));  // close help: nothing
  // One dialog after two calls shows that the second opened none.
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  ASSERT_EQ(s.dialoge[0].texte.size(), 4u);
  EXPECT_EQ(s.dialoge[0].texte[0], "Datei");
  EXPECT_PRED2(tvktest::zeigtpfad, s.dialoge[0].texte[1], handbuch);
  EXPECT_EQ(s.dialoge[0].texte[2], "nicht gefunden!");
  EXPECT_EQ(s.dialoge[0].texte[3], "&OK");
  programmordner = alt;

  EXPECT_EQ(supportadresse(), "https://www.qrv-software.de/support.htm");
  EXPECT_EQ(homepageadresse(), "https://www.qrv-software.de/");
}
