#pragma once
// The application object of the platform layer: created once before any
// window, dialog or message box.
#include <string>

namespace plat {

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
