#pragma once
// The smaller progress dialog with two lines, so that a loop can show its
// progress while myabbruchdialog is in use (the printing of several files).
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/types.h"

class tabbruchdialog2 {
 public:
  // Keeps the window text and the two lines as they are given.
  tabbruchdialog2(const std::string& nftxt, const std::string& ntxt1, const std::string& ntxt2);
  // Closes an open window.
  virtual ~tabbruchdialog2();
  tabbruchdialog2(const tabbruchdialog2&) = delete;
  tabbruchdialog2& operator=(const tabbruchdialog2&) = delete;

  virtual bool abbrechen();
  virtual bool abbrechenohnedia();
  virtual bool abbruchdia();
  virtual bool binaktiv() const;
  virtual void starten();
  virtual void setzefenstertext(const std::string& s, int32_t sc);
  // Kept as given; the question is translated when it is shown.
  virtual void setzefragetext(const std::string& s);
  virtual void setzetext(const std::string& s, int32_t nr, int32_t sc);
  virtual std::string holetext(int32_t nr) const;
  virtual void setzebabbrechen(bool b);
  virtual void setzefocus();
  virtual void beenden();
  virtual plat::Hwnd gethwnd() const;

  // Sets the abort flag, the caption and the two lines (WM_INITDIALOG).
  void textesetzen(plat::Hwnd dlg);

  bool babbrechen = false;
  plat::Hwnd hdlgwinabbr = nullptr;
  std::string fragetext;
  std::string txt1, txt2;
  std::string fenstertext;
  bool (*lpfnabort)(tabbruchdialog2&) = nullptr;
  plat::DlgProc lpfnabbruch = nullptr;

 private:
  plat::Hwnd fenster() const;
};

extern tabbruchdialog2* myabbruchdialog2;

// The template "ABBRUCHDIA2".
plat::DlgTemplate abbruchdia2vorlage();
