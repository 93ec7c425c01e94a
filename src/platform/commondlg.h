#pragma once
// The common file and colour dialogs. Filters are the Windows form: pairs of
// a shown text and a pattern list, each ended by "|" (or a zero byte), e.g.
// "Datendateien (*.tvk_lsw)|*.tvk_lsw|Alle Dateien (*.*)|*.*|".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct FileDialogRequest {
  bool save = false;
  Hwnd owner = nullptr;
  std::string title;
  std::string filter;
  int filterIndex = 1;  // 1-based
  std::string folder;
  std::string file;       // proposed name
  std::string defaultExt; // without the point
  bool overwritePrompt = false;
  bool mustExist = false;
  bool multiSelect = false;  // open only: several files of one folder
  std::string okText, cancelText;  // button captions; empty: the standard ones
  std::string folderLabel;         // the label of the folder choice; empty: the standard one
};

// What the shown file dialog's list of details shows: per column its header,
// its width and the width its widest entry (or header) needs, and per row the
// texts of its cells; the width of the list's visible part (pixels).
struct FileDialogView {
  std::vector<std::string> headers;
  std::vector<int> widths, needed;
  int shown = 0;
  std::vector<std::vector<std::string>> rows;
};

// With multiSelect the result is the folder and the names, each ended by a
// zero byte, and a final zero byte ("folder\0a\0b\0\0"); one chosen file
// comes back as its full path.

// The chosen file (full path) or nothing when cancelled; the index of the
// filter used is written back into req.filterIndex.
std::optional<std::string> fileDialog(FileDialogRequest& req);

// The colour dialog with its 16 custom colours (kept by the caller).
bool chooseColor(Hwnd owner, ColorRef& color, std::array<ColorRef, 16>& custom, const std::string& caption = {});

}  // namespace plat
