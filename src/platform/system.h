#pragma once
// Folders, system queries, keys, cursors and the shell's "open".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

// Folders end with "/" where noted. On Linux the Windows folders have no
// equivalent; see system_qt.cpp for what stands in for each.
std::string programFolder();   // folder of the program file, with final "/"
// A folder that stands in for the program file's from now on (a test that
// starts the program beside files of its own, without touching the folder
// other test programs share); empty gives the program file's again.
void setProgramFolder(const std::string& folder);
std::string currentFolder();   // with final "/"
std::string tempFolder();      // with final "/"
std::string windowsFolder();   // without final "/"
std::string systemFolder();    // without final "/"
std::string absolutePath(const std::string& name);
// The name as stored on disk for an existing entry of a folder (exact case);
// empty when the folder holds no such entry.
std::string findDirEntry(const std::string& folder, const std::string& name);
// Creates a new empty file with a unique name in the temp folder; empty on failure.
std::string createTempFile(const std::string& prefix);
// The command-line arguments after the program name.
const std::vector<std::string>& commandLineArgs();
void setCommandLineArgs(int argc, char** argv);

bool fileExists(const std::string& name);
bool isReadOnly(const std::string& name);  // true also when missing
// Writes the attributes back unchanged; also true for a file the user may
// write but not set the mode of (another's).
bool touchAttributes(const std::string& name);

// System language as a Windows language id (primary language in the low 10 bits).
uint16_t systemLanguageId();
std::string systemLanguageName();
std::string computerName();
// Operating-system facts in place of the Windows version info.
struct OsInfo {
  std::string name;       // e.g. the distribution's pretty name
  std::string kernel;     // kernel release
  int major = 0, minor = 0;
};
OsInfo osInfo();

int screenWidth();
int screenHeight();
// Dialog base units of the dialog font (low word x, high word y as on Windows).
uint32_t dialogBaseUnits();

// Key state while the current message is handled, and the asynchronous state.
bool keyDown(int vk);
bool asyncKeyDown(int vk);
// Records a key change; called by the event translation (and by tests).
void setKeyState(int vk, bool down);

// sizeNS .. sizeNWSE: the two-way arrows of drags along an axis or a
// diagonal; crossBox: a cross with a small box at its centre (snapping on).
enum class Cursor { arrow, wait, cross, zoomIn, zoomOut, sizeAll, sizeNS, sizeWE, sizeNESW, sizeNWSE, crossBox };
void setCursor(Cursor c);
Cursor currentCursor();
void beep();

// The start picture, centred on the screen until the first frame window is
// shown. The picture is the named file of the program folder when it exists
// (name + ".png"), otherwise the program's own title card.
void showStartPicture(const std::string& name, const std::string& title);
// The start picture the program draws itself for a title, as a PNG file.
bool saveStartPicture(const std::string& title, const std::string& pngPath);

// Opens a document or URL with the desktop's handler. Returns 0 on success,
// 2 when the file does not exist (as ERROR_FILE_NOT_FOUND), 1 otherwise (also
// when the system has no handler for it, e.g. no web browser). While a modal
// responder is installed it receives the request instead.
int shellOpen(const std::string& fileOrUrl);

// Local date and time now, broken down.
struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime localTimeNow();
// A date (and time) in the user's regional short format.
std::string formatLocalDate(const LocalTime& t, bool withTime);
// The user's regional short date format as a pattern of d, M and y runs and
// separators ("dd.MM.yy", "M/d/yy", "yyyy-MM-dd").
std::string regionalDateFormat();
// Takes the regional formats of this locale ("en_US", "de_DE") instead of the
// user's own; an empty name goes back to the user's.
void setRegionalFormat(const std::string& localeName);

}  // namespace plat
