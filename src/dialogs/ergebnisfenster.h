#pragma once
// The text window: a modal window that shows lines of text read-only, with
// scroll bars, selection and a button that copies the whole text.
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/types.h"

class TErgebnisfenster {
 public:
  enum : int { textid = 10, kopierenid = 11 };

  void zeilensetzen(std::vector<std::string> z) { zeilen = std::move(z); }
  // Loads a text file (a failure raises plat::IoError); empty lines at its
  // end are dropped.
  void dateiladen(const std::string& name);
  // Shows the window modally over the owner; true when it was shown.
  bool zeigen(plat::Hwnd owner, const std::string& titel);
  // The lines as one text, CR LF between them.
  std::string text() const;

  std::vector<std::string> zeilen;
};

plat::DlgTemplate ergebnisfenstervorlage(const std::string& titel);
