/*
 * Exercises the clipboard and the common dialogs through the platform layer. One test joins a
 * window to the viewer chain, replaces the clipboard content step by step and compares formats and
 * MIME types after each; the other lets a responder object answer the dialogs and follows its
 * values back to the caller.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/commondlg.h"
#include "platform/window.h"
#include "testsupport.h"

using namespace plat;

namespace {
int g_changes = 0;
LResult viewerProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_DRAWCLIPBOARD) ++g_changes;
  return defWindowProc(w, msg, wp, lp);
}
}  // namespace

TEST(Clipboard, PrivateFormatAndTextTravelTogetherAndViewersHear) {
  registerClass({"PlatTestViewer", 0, viewerProc});
  Hwnd w = createWindow("PlatTestViewer", "v", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr);
  setClipboardViewer(w);
  // Zeroed after joining the chain, so a message delivered during registration is not counted.
  g_changes = 0;
  // The explicit length keeps the final NUL: 16 + 2 + 1 + 2 = 21 characters plus the NUL make 22.
  std::string record("MC-Klemmbrett 06\r\n1\r\n\0", 22);
  ASSERT_TRUE(clipboardSet({{129, record}, {CF_TEXT, "1"}}));
  processEvents();
  EXPECT_GE(g_changes, 1);
  EXPECT_EQ(clipboardGet(129).value_or(""), record);
  EXPECT_EQ(clipboardGet(CF_TEXT).value_or(""), "1");
  EXPECT_FALSE(clipboardHas(130));
  EXPECT_EQ(clipboardMimeTypes(), (std::vector<std::string>{clipboardMimeType(129), "text/plain"}));
  // A private format alone is offered under its own type only, not as text.
  ASSERT_TRUE(clipboardSet({{129, record}}));
  EXPECT_EQ(clipboardMimeTypes(), std::vector<std::string>{clipboardMimeType(129)});
  EXPECT_FALSE(clipboardHas(CF_TEXT));
  ASSERT_TRUE(clipboardSetText("a\tb"));
  // Setting text replaces the whole content, so the private format is gone.
  EXPECT_FALSE(clipboardHas(129));
  EXPECT_EQ(clipboardMimeTypes(), std::vector<std::string>{"text/plain"});
  EXPECT_TRUE(changeClipboardChain(w, nullptr));
  // The window has already left the chain, so a second removal fails.
  EXPECT_FALSE(changeClipboardChain(w, nullptr));
  destroyWindow(w);
}

namespace {
struct Dateiwahl : tvktest::Responder {
  FileDialogRequest gesehen;
  std::string fileDialog(FileDialogRequest& req) override {
    // Copied before filterIndex changes, so gesehen holds the request as it arrived.
    gesehen = req;
    req.filterIndex = 2;
    return "/tmp/x.tvk_lsw";
  }
  bool colorDialog(ColorRef& c, std::array<ColorRef, 16>& custom, const std::string&) override {
    c = rgb(1, 2, 3);
    custom[0] = rgb(4, 5, 6);
    return true;
  }
};
}  // namespace

TEST(CommonDialogs, ReachTheResponder) {
  Dateiwahl r;
  FileDialogRequest req;
  req.save = true;
  req.filter = "Datendateien (*.tvk_lsw)|*.tvk_lsw|Alle Dateien (*.*)|*.*|";
  auto f = fileDialog(req);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(*f, "/tmp/x.tvk_lsw");
  EXPECT_EQ(req.filterIndex, 2);
  EXPECT_TRUE(r.gesehen.save);
  ColorRef c = 0;
  std::array<ColorRef, 16> custom{};
  EXPECT_TRUE(chooseColor(nullptr, c, custom));
  EXPECT_EQ(c, rgb(1, 2, 3));
  EXPECT_EQ(custom[0], rgb(4, 5, 6));
}
