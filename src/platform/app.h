#pragma once
// The application object of the platform layer: created once before any
// window, dialog or message box.
namespace plat {

void initApplication(int& argc, char** argv);
bool applicationExists();
void setApplicationName(const char* name);

}  // namespace plat
