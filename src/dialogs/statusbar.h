#pragma once
// The status bar along the lower edge of the main window: up to 10 parts
// whose widths are relative weights of the screen width. It also lays out the
// sheet window between the tool bar and itself when the main window is resized.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

class tstatusbar {
 public:
  static constexpr int32_t maxparts = 10;

  // No window yet; every weight 100 (the name is not used).
  tstatusbar(plat::Hwnd hhwnd, int32_t nanzparts, const std::string& name = std::string());
  virtual ~tstatusbar();
  tstatusbar(const tstatusbar&) = delete;
  tstatusbar& operator=(const tstatusbar&) = delete;

  // Creates the status window (an existing one is replaced).
  virtual void init();
  // Weight of part nr (1..10); takes effect at the next setzeparts.
  virtual void setzebreite(int32_t nr, int32_t nbreite);
  virtual void deinit();
  // Lays out the client area of the main window; always true.
  virtual bool wmsize(plat::Hwnd myhwnd, plat::WParam wparam, plat::LParam lparam);
  // sch <> 0: the text is shown as it stands, otherwise translated.
  virtual void setzetext(const std::string& s, int32_t nr, int32_t sch);
  virtual std::string holetext(int32_t nr) const;
  virtual void setzeparts(int32_t myanzparts);
  virtual int32_t gethoehe() const;
  bool aktiv() const { return binaktiv; }

  // Right edges of parts 1..m (at most 10) on a screen of that width.
  std::vector<int> teilraender(int32_t m, int32_t bildschirmbreite) const;

  plat::Hwnd hwndmain = nullptr;
  plat::Hwnd hwndstatusbar = nullptr;
  bool binaktiv = false;
  int32_t anzparts = 1;
  std::array<int32_t, maxparts + 1> breiten{};  // parts 1..10
};

extern tstatusbar* mystatusbar;
