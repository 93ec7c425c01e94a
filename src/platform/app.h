#pragma once
// The application object of the platform layer: created once before any
// window, dialog or message box.
#include <string>

namespace plat {

// Also makes a write past the file-size limit a failed write (EFBIG) rather
// than the end of the process.
void initApplication(int& argc, char** argv);
bool applicationExists();
void setApplicationName(const char* name);
// Qt's own dialog texts (file, colour, font and print dialogs) in this
// language ("de", "en", "es", "ru"); German from the start. False when Qt has
// no translation for it (its texts stay English).
bool setQtLanguage(const std::string& code);
// A text of Qt's own in the current language (context and source as Qt names them).
std::string qtText(const char* context, const char* source);

}  // namespace plat
