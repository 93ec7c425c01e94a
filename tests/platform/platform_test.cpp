/*
 * Checks the platform layer through its public calls: code page conversion, text files, settings,
 * message boxes, windows, menus, scroll bars, system helpers and Qt's translations. The window
 * tests register a procedure under a class name of their own, since a name registered twice is
 * refused, and drive it with posted, sent or simulated input. What is posted reaches the procedure
 * only in processEvents, so the checks on it come after that call. The procedures write to globals
 * that outlive a test, so a test that reads them clears them first. Where a box or popup would
 * wait for a user, a tvktest::Responder answers and records it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/app.h"
#include "platform/codec.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "testsupport.h"

using namespace plat;

// The round trip starts from bytes, so it also covers byte 0 and the five bytes Windows-1252
// leaves unassigned, such as 0x81: each must become a character that leads back to the same byte.
TEST(Codec, Cp1252RoundTripAndUnmappable) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
  EXPECT_EQ(cp1252ToUtf8("\xE4\xF6\xFC\xDF\x80"), "äöüß€");
  // The expected literal is split after \xDF because the following e is a hex digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(utf8ToCp1252("Größe €"), "Gr\xF6\xDF" "e \x80");
  EXPECT_EQ(utf8ToCp1252("Ж"), "?");
  // Bytes that are not UTF-8 pass through unchanged.
  EXPECT_EQ(utf8ToCp1252("a\xF6" "b"), "a\xF6" "b");
  EXPECT_FALSE(isValidUtf8("\xF6"));
  EXPECT_TRUE(isValidUtf8("ö"));
}

// The text as the file gives it back, and the characters it could not hold,
// each once in the order of their first place.
TEST(Codec, Cp1252TextIsWhatTheFileGivesBack) {
  // gehalten is the text after a trip through the file, with one question mark for each character
  // lost; verloren collects those characters.
  struct Fall {
    std::string text, gehalten, verloren;
  };
  // Losses count by character, not by byte or UTF-16 unit: the four-byte 𝛾 gives one question
  // mark. The second case loses γ twice but lists it once.
  const Fall faelle[] = {
      {"Achse Ω ≥ 2 č € – Ende", "Achse ? ? 2 ? € – Ende", "Ω≥č"},
      {"γ = 19 kN/m³, γ' = 9", "? = 19 kN/m³, ?' = 9", "γ"},
      {"ä ö ü ß € – ² ° ø Š ‰", "ä ö ü ß € – ² ° ø Š ‰", ""},
      {"𝛾 漢字 \xC2\x80", "? ?? ?", "𝛾漢字\xC2\x80"},  // U+0080 has no byte of its own
      {std::string("a\xF6") + "b", "aöb", ""},  // not UTF-8: read back as Windows-1252
      {"", "", ""},
  };
  for (const Fall& f : faelle) {
    // Filled beforehand, so the cases with nothing lost prove that the call empties the output
    // instead of leaving or extending it.
    std::string verloren = "alt";
    EXPECT_EQ(cp1252Text(f.text, &verloren), f.gehalten) << f.text;
    EXPECT_EQ(verloren, f.verloren) << f.text;
    // Ties the one-step function to the two conversions a real save and load run through, so the
    // preview cannot drift from the file.
    EXPECT_EQ(cp1252Text(f.text), cp1252ToUtf8(utf8ToCp1252(f.text))) << f.text;
  }
  // Every character of the code page stays.
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  const std::string alle = cp1252ToUtf8(all);
  std::string verloren;
  EXPECT_EQ(cp1252Text(alle, &verloren), alle);
  EXPECT_EQ(verloren, "");
}

// Characters Windows-1252 lacks as escapes that a 1252 file keeps, decoded
// again; what any other writer puts there reads as it stands.
TEST(Codec, EscapesKeepWhatWindows1252Lacks) {
  struct Fall {
    std::string text, zeile;
  };
  // A character above U+FFFF is written as its UTF-16 surrogate pair. For 𝛾, U+1D6FE, less 0x10000
  // leaves 0xD6FE; its upper bits 0x35 give D835 and its lower ten bits 0x2FE give DEFE.
  const Fall faelle[] = {
      {"/d/Ωč bilder/bildγ.png", "/d/\\U+03A9\\U+010D bilder/bild\\U+03B3.png"},
      {"ä € – ß\xC2\x80", "ä € – ß\\U+0080"},
      {"𝛾.STZ", "\\U+D835\\U+DEFE.STZ"},
      {"C:\\Pläne\\a.png", "C:\\Pläne\\a.png"},
      {std::string("a\xF6"), std::string("a\xF6")},  // not UTF-8: as it is
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(escapeNon1252(f.text), f.zeile) << f.text;
    // The raw byte F6 is left out here: it passes into the file unchanged but reads back as ö, so
    // the line would not compare equal.
    if (isValidUtf8(f.text)) {
      EXPECT_EQ(cp1252ToUtf8(utf8ToCp1252(f.zeile)), f.zeile) << "the file keeps the line";
      EXPECT_EQ(unescapeNon1252(f.zeile), f.text);
    }
  }
  // Only the escapes the writer makes are decoded: an old Windows path with a
  // folder "U+0041", lower-case digits, lone or reversed surrogates, cut escapes.
  for (const char* alt : {"C:\\U+0041\\b.png", "\\U+03a9", "\\U+D835.STZ", "\\U+DEFE\\U+D835", "\\U+03A", "x\\U+",
                          "\\U+0000", "\\\\U+00E4"})
    EXPECT_EQ(unescapeNon1252(alt), alt);
  // The first D835 is followed by another high surrogate, so it stays as text; decoding resumes at
  // the second, which forms a pair with DEFE.
  EXPECT_EQ(unescapeNon1252("\\U+D835\\U+D835\\U+DEFE"), "\\U+D835𝛾");
  // Every text a 1252 file gives back comes back through decoding and escaping.
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  // This is the opposite direction from the table above: decode first, then escape. The second
  // string mixes escapes that decode with a lower-case one and a lone surrogate that must stay
  // literal, so escaping must restore exactly the same text.
  for (const std::string& t : {cp1252ToUtf8(all), std::string("\\U+03A9\\U+03a9 \\U+D835\\U+DEFE \\U+DEFE\\U+0041")})
    EXPECT_EQ(escapeNon1252(unescapeNon1252(t)), t) << t;
}

// writeLine ends its line with CR LF and write adds nothing; the two UTF-8 bytes of ö reach the
// file as the single byte F6.
TEST(TextFile, WritesWindowsTextAndReadsAnyLineEnd) {
  tvktest::TempDir dir;
  std::string p = dir.file("a.txt");
  {
    TextFile f;
    f.create(p);
    f.writeLine("Höhe");
    f.write("x");
    f.close();
  }
  EXPECT_EQ(readFileBytes(p), "H\xF6he\r\nx");
  // One sample of each line end, CR LF, LF and CR. CR LF must count as one end, or an empty line
  // would appear between a and b, and the unterminated d still counts as a line.
  writeFileBytes(p, "a\r\nb\nc\rd");
  TextFile f;
  f.openRead(p);
  std::vector<std::string> lines;
  while (!f.eof()) lines.push_back(f.readLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
  // Reading past the last line throws rather than returning an empty string, which a caller could
  // not tell from a blank line.
  EXPECT_THROW(f.readLine(), IoError);
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
  tvktest::TempDir dir;
  std::string p = dir.file("keep.txt");
  writeFileBytes(p, "good");
  {
    TextFile f;
    f.create(p);
    f.writeLine("half");
    // Destroyed without close (as when a writer throws): the old file stays.
  }
  EXPECT_EQ(readFileBytes(p), "good");
  // One entry in the folder means that the abandoned write left no temporary file beside keep.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  TextFile r;
  EXPECT_THROW(r.openRead(dir.file("missing.txt")), IoError);
  EXPECT_THROW(r.openRead(dir.path().string()), IoError);
  TextFile w;
  EXPECT_THROW(w.create(dir.file("no/such/folder.txt")), IoError);
}

// The second RegKey opens the same path while the first still exists, so written values must be
// visible to other keys without closing the writer.
TEST(Settings, StringsAndNumbersRoundTrip) {
  RegKey k("Software\\QRV-Software\\PlatTest");
  EXPECT_FALSE(k.readString("missing").has_value());
  EXPECT_TRUE(k.writeString("Datei1", "/tmp/Wand ä.tvk_lsw"));
  EXPECT_TRUE(k.writeDword("Zahl", 42));
  RegKey again("Software\\QRV-Software\\PlatTest");
  EXPECT_EQ(again.readString("Datei1").value_or(""), "/tmp/Wand ä.tvk_lsw");
  EXPECT_EQ(again.readDword("Zahl").value_or(0), 42u);
  // A name holds one value of one type: writing a string replaces the number, and readDword then
  // reports nothing instead of converting the text.
  EXPECT_TRUE(again.writeString("Zahl", "kein"));
  EXPECT_FALSE(again.readDword("Zahl").has_value());
}

TEST(MessageBox, ResponderSeesTheBoxAndAnswers) {
  tvktest::Responder r;
  r.answers.push_back(IDNO);
  // MB_DEFBUTTON2 makes the second button the default, which is No in a Yes/No box. The queued
  // answer is used up by this box.
  EXPECT_EQ(messageBox(nullptr, "Text", "Titel", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2), IDNO);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].caption, "Titel");
  EXPECT_EQ(r.boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(r.boxes[0].defaultButton, IDNO);
  // No answer is queued any more, so the box returns its default button; without an MB_DEFBUTTON
  // flag that is the first one, OK.
  EXPECT_EQ(messageBox(nullptr, "x", "y", MB_OKCANCEL), IDOK);  // default answer
}

namespace {
std::vector<std::string> g_log;
// Takes the name from the window text, so the text must already be set when WM_CREATE arrives.
// Messages go on to defWindowProc after logging, which the WM_CLOSE step of the lifecycle test
// relies on.
LResult logProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  std::string name = getWindowText(w);
  if (msg == WM_CREATE) g_log.push_back(name + " create");
  if (msg == WM_DESTROY) g_log.push_back(name + " destroy");
  if (msg == WM_COMMAND) g_log.push_back(name + " command " + std::to_string(wp));
  return defWindowProc(w, msg, wp, lp);
}
// Answering WM_CREATE with -1 refuses the window, and createWindow must then return null.
LResult refuseProc(Hwnd, uint32_t msg, WParam, LParam) { return msg == WM_CREATE ? -1 : 0; }
}  // namespace

TEST(Window, LifecycleAndMessages) {
  g_log.clear();
  ASSERT_TRUE(registerClass({"PlatTestFrame", CS_DBLCLKS, logProc}));
  EXPECT_FALSE(registerClass({"PlatTestFrame", 0, logProc}));
  Hwnd frame = createWindow("PlatTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr);
  ASSERT_TRUE(isWindow(frame));
  Hwnd child = createWindow("PlatTestFrame", "child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame);
  ASSERT_TRUE(isWindow(child));
  EXPECT_EQ(getParent(child), frame);
  EXPECT_EQ(getClientRect(child).right, 100);

  EXPECT_TRUE(postMessage(child, WM_COMMAND, 7, 0));
  // The two entries are the creations of frame and child, which are handled inside createWindow
  // itself.
  EXPECT_EQ(g_log.size(), 2u);  // posted, not yet handled
  processEvents();
  EXPECT_EQ(g_log.back(), "child command 7");

  // Sent, not posted, so the windows are gone when the call returns. Destroying the frame takes
  // its child along, and the log shows the parent's WM_DESTROY before the child's.
  sendMessage(frame, WM_CLOSE, 0, 0);  // DefWindowProc destroys
  EXPECT_FALSE(isWindow(frame));
  EXPECT_FALSE(isWindow(child));
  EXPECT_EQ(g_log, (std::vector<std::string>{"frame create", "child create", "child command 7", "frame destroy",
                                             "child destroy"}));
  EXPECT_FALSE(postMessage(child, WM_COMMAND, 1, 0));

  registerClass({"PlatTestRefuse", 0, refuseProc});
  EXPECT_EQ(createWindow("PlatTestRefuse", "", 0, 0, 0, 10, 10, nullptr), nullptr);
  EXPECT_EQ(createWindow("NoSuchClass", "", 0, 0, 0, 10, 10, nullptr), nullptr);
}

TEST(Menu, StructureStatesAndPopupChoice) {
  Hmenu bar = createMenu();
  Hmenu pop = createPopupMenu();
  appendMenu(pop, MF_STRING, 101, "Neu");
  appendMenu(pop, MF_SEPARATOR, 102, "");
  appendMenu(pop, MF_STRING | MF_GRAYED, 103, "Ende\tAlt+F4");
  // With MF_POPUP the id parameter carries the submenu's handle as an integer instead of a command
  // number.
  appendMenu(bar, MF_POPUP, uintptr_t(pop.value()), "Datei");
  EXPECT_EQ(getMenuItemCount(bar), 1);
  EXPECT_EQ(getSubMenu(bar, 0), pop);
  EXPECT_EQ(getMenuItemId(pop, 1), 102);
  EXPECT_EQ(getMenuItemId(pop, 2), 103);
  // The bar holds only the entry Datei; a lookup by command finds 103 because it also searches the
  // submenus.
  EXPECT_TRUE(getMenuState(bar, 103, MF_BYCOMMAND) & MF_GRAYED);
  // The return value is the state before the change, so it still says grayed.
  EXPECT_EQ(enableMenuItem(bar, 103, MF_ENABLED), int(MF_GRAYED));
  EXPECT_FALSE(getMenuState(bar, 103, MF_BYCOMMAND) & MF_GRAYED);
  checkMenuItem(bar, 101, MF_CHECKED);
  EXPECT_TRUE(getMenuState(pop, 101, MF_BYCOMMAND) & MF_CHECKED);
  // All bits set is the answer for an unknown id; a test of single flags would wrongly find them
  // set, so callers must compare the whole value first.
  EXPECT_EQ(getMenuState(bar, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(getMenuString(bar, 103, MF_BYCOMMAND), "Ende\tAlt+F4");

  g_log.clear();
  registerClass({"PlatTestMenu", 0, logProc});
  Hwnd w = createWindow("PlatTestMenu", "m", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr);
  EXPECT_TRUE(setMenu(w, bar));
  tvktest::Responder r;
  // Stands for the user picking entry 103, which has been enabled above; the choice arrives at the
  // owner window as WM_COMMAND.
  r.menuAnswers.push_back(103);
  EXPECT_TRUE(trackPopupMenu(pop, TPM_LEFTALIGN, 5, 5, w));
  ASSERT_EQ(r.menus.size(), 1u);
  EXPECT_EQ(r.menus[0].menu, pop);
  processEvents();
  EXPECT_EQ(g_log.back(), "m command 103");
  destroyWindow(w);  // frees its menu as well
  EXPECT_EQ(getMenuItemCount(bar), -1);
}

// A checked entry chosen keeps the mark the menu holds: Qt's own toggle of a
// checkable entry does not change what is shown; the program's check does.
TEST(Menu, ChosenEntryShowsTheMenusCheckMark) {
  g_log.clear();
  registerClass({"PlatTestHaken", 0, logProc});
  Hmenu bar = createMenu();
  Hmenu pop = createPopupMenu();
  appendMenu(pop, MF_STRING | MF_CHECKED, 101, "Mit Rand");
  appendMenu(bar, MF_POPUP, uintptr_t(pop.value()), "Ansicht");
  Hwnd w = createWindow("PlatTestHaken", "h", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr);
  ASSERT_TRUE(setMenu(w, bar));
  ASSERT_TRUE(user::menuItemShownChecked(w, 101));
  // Two passes, with a check after each: a toggle by Qt would hide the mark on the first choice
  // and bring it back on the second, so looking only at the end would miss it.
  for (int mal = 0; mal < 2; ++mal) {
    ASSERT_TRUE(user::chooseMenuItem(w, 101));
    processEvents();
    EXPECT_EQ(g_log.back(), "h command 101");
    EXPECT_TRUE(getMenuState(bar, 101, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(user::menuItemShownChecked(w, 101)) << mal;
  }
  checkMenuItem(bar, 101, MF_UNCHECKED);
  EXPECT_FALSE(user::menuItemShownChecked(w, 101));
  // The reverse case: choosing an unchecked entry must not make a mark appear until checkMenuItem
  // sets one.
  ASSERT_TRUE(user::chooseMenuItem(w, 101));
  processEvents();
  EXPECT_FALSE(user::menuItemShownChecked(w, 101));
  checkMenuItem(bar, 101, MF_CHECKED);
  EXPECT_TRUE(user::menuItemShownChecked(w, 101));
  destroyWindow(w);
}

TEST(System, FoldersAndFiles) {
  // Folder names end in a slash, so a file name can be appended directly.
  EXPECT_EQ(programFolder().back(), '/');
  EXPECT_EQ(tempFolder().back(), '/');
  tvktest::TempDir dir;
  std::string f = dir.file("Wand.DAT");
  writeFileBytes(f, "x");
  EXPECT_TRUE(fileExists(f));
  EXPECT_FALSE(fileExists(dir.path().string()));
  EXPECT_FALSE(isReadOnly(f));
  // The search ignores case and returns the name as the folder spells it; no match gives an empty
  // string.
  EXPECT_EQ(findDirEntry(dir.path().string(), "wand.dat"), "Wand.DAT");
  EXPECT_EQ(findDirEntry(dir.path().string(), "nix"), "");
  std::string t = createTempFile("~tm");
  EXPECT_TRUE(fileExists(t));
  std::filesystem::remove(t);
  setKeyState(VK_SHIFT, true);
  EXPECT_TRUE(keyDown(VK_SHIFT));
  setKeyState(VK_SHIFT, false);
  EXPECT_FALSE(keyDown(VK_SHIFT));
  // 1000 lies outside the range of virtual key codes and must read as not pressed.
  EXPECT_FALSE(keyDown(1000));
}

TEST(Window, ScrollBarsKeepTheProgramsPositionAndImagesRender) {
  registerClass({"PlatTestScroll", 0, logProc});
  Hwnd frame = createWindow("PlatTestScroll", "f", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr);
  Hwnd sheet = createWindow("PlatTestScroll", "s", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 300, 200,
                            frame);
  setScrollRange(sheet, SB_VERT, 0, 1000, false);
  setScrollPos(sheet, SB_VERT, 1000, true);
  // The end of the range is itself a valid position; it is not reduced by the visible part of the
  // sheet.
  EXPECT_EQ(getScrollPos(sheet, SB_VERT), 1000);
  EXPECT_EQ(getScrollPos(sheet, SB_HORZ), 0);
  tvktest::TempDir dir;
  EXPECT_TRUE(saveWindowImage(frame, dir.file("f.png")));
  EXPECT_TRUE(fileExists(dir.file("f.png")));
  destroyWindow(frame);
}

namespace {
// The scroll requests of a window; with g_setztPosition its procedure puts
// the bar where a thumb was let go, as the sheet does.
std::vector<std::pair<int, int>> g_rollen;  // request, position
bool g_setztPosition = false;
// The low word of wp is the request and the high word the position, so a position has 16 bits; the
// range of 1000 used below fits. The bar moves only on SB_THUMBPOSITION, not while tracking.
LResult rollProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
    g_rollen.push_back({int(loword(wp)), int(hiword(wp))});
    if (g_setztPosition && loword(wp) == SB_THUMBPOSITION)
      setScrollPos(w, msg == WM_VSCROLL ? SB_VERT : SB_HORZ, int(hiword(wp)), true);
    return 0;
  }
  return defWindowProc(w, msg, wp, lp);
}
}  // namespace

// A dragged thumb follows the mouse; its release sends where it was let go,
// and then it stands where the procedure put it (back where it was when the
// procedure keeps its position).
TEST(Window, ADraggedThumbFollowsTheMouseAndSendsWhereItWasLetGo) {
  registerClass({"PlatTestRollen", 0, rollProc});
  Hwnd frame = createWindow("PlatTestRollen", "f", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr);
  Hwnd sheet = createWindow("PlatTestRollen", "s", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 400, 300,
                            frame);
  showWindow(frame, SW_SHOW);
  processEvents();
  for (int bar : {SB_VERT, SB_HORZ}) {
    for (bool setzt : {true, false}) {
      SCOPED_TRACE(std::to_string(bar) + (setzt ? " taken" : " kept"));
      // Range and position are set again for each pass, because the pass that takes the position
      // leaves the bar near the middle.
      setScrollRange(sheet, bar, 0, 1000, false);
      setScrollPos(sheet, bar, 0, true);
      g_rollen.clear();
      g_setztPosition = setzt;
      Rect rinne{}, daumen{};
      ASSERT_TRUE(scrollBarParts(sheet, bar, rinne, daumen));
      const bool v = bar == SB_VERT;
      // The way the thumb can travel is the length of the trough less that of the thumb. With a
      // trough of 300 pixels and a thumb of 60 it is 240, and the drag below covers half, 120, in
      // steps to 40, 80 and 120.
      const int weg = v ? (rinne.bottom - rinne.top) - (daumen.bottom - daumen.top)
                        : (rinne.right - rinne.left) - (daumen.right - daumen.left);
      const Point a{(daumen.left + daumen.right) / 2, (daumen.top + daumen.bottom) / 2};
      const int zug = weg / 2;
      user::mouseDown(sheet, a);
      for (int i = 1; i <= 3; ++i) {
        user::mouseMove(sheet, v ? Point{a.x, a.y + zug * i / 3} : Point{a.x + zug * i / 3, a.y}, true);
        Rect r{}, d{};
        ASSERT_TRUE(scrollBarParts(sheet, bar, r, d));
        EXPECT_EQ(v ? d.top - daumen.top : d.left - daumen.left, zug * i / 3);
        EXPECT_EQ(getScrollPos(sheet, bar), 0) << "the program's position while the thumb is dragged";
      }
      user::mouseUp(sheet, v ? Point{a.x, a.y + zug} : Point{a.x + zug, a.y});
      processEvents();
      ASSERT_GE(g_rollen.size(), 4u);
      EXPECT_EQ(g_rollen[0].first, SB_THUMBTRACK);
      // The release sends two requests, the final position and then SB_ENDSCROLL, so the position
      // is the last but one.
      const auto& los = g_rollen[g_rollen.size() - 2];
      EXPECT_EQ(los.first, SB_THUMBPOSITION);
      // Half the travel is half the range, 500. One pixel is worth 1000 / weg positions, so a
      // travel of 240 pixels allows about 4.2 + 1 for rounding.
      EXPECT_NEAR(los.second, 500, 1000.0 / weg + 1);
      EXPECT_EQ(g_rollen.back().first, SB_ENDSCROLL);
      ASSERT_TRUE(scrollBarParts(sheet, bar, rinne, daumen));
      const int steht = v ? daumen.top - rinne.top : daumen.left - rinne.left;
      // The program's position decides where the thumb rests: the dropped place if the procedure
      // took it, otherwise 0, although the thumb was drawn elsewhere during the drag.
      EXPECT_EQ(getScrollPos(sheet, bar), setzt ? los.second : 0);
      EXPECT_NEAR(steht, setzt ? zug : 0, 1);
    }
  }
  g_setztPosition = false;
  destroyWindow(frame);
}

namespace {
LResult throwingProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_COMMAND) throw std::runtime_error("kaputt");
  return defWindowProc(w, msg, wp, lp);
}
}  // namespace

TEST(Window, AnErrorInAProcedureEndsOnlyThatMessage) {
  registerClass({"PlatTestThrow", 0, throwingProc});
  Hwnd w = createWindow("PlatTestThrow", "t", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr);
  // Must exist before processEvents, where the exception turns into an error box that would
  // otherwise wait for a user.
  tvktest::Responder r;
  postMessage(w, WM_COMMAND, 1, 0);
  processEvents();
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].caption, "Fehler");
  EXPECT_NE(r.boxes[0].text.find("kaputt"), std::string::npos);
  EXPECT_TRUE(isWindow(w));
  destroyWindow(w);
}

TEST(Anwendung, QtEigeneDialogeSprechenDeutsch) {
  // Needs Qt's translations (Debian's qt6-translations-l10n, set up by setup.sh).
  EXPECT_EQ(qtText("QFileDialog", "Open"), "Öffnen");
  EXPECT_EQ(qtText("QFileDialog", "Save As"), "Speichern unter");
  EXPECT_EQ(qtText("QColorDialog", "Select Color"), "Farbauswahl");
  EXPECT_TRUE(setQtLanguage("en"));
  EXPECT_EQ(qtText("QFileDialog", "Open"), "Open");
  // Besides proving that a second switch takes effect, this restores German for whatever runs
  // later in the same process.
  EXPECT_TRUE(setQtLanguage("de"));
  EXPECT_EQ(qtText("QFileDialog", "Open"), "Öffnen");
}
