// Loads the picture readers' module on first use (see bildmodul_qt.h).
#include "platform/bildmodul_qt.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/msgbox.h"

namespace plat::picmodule {

namespace {

constexpr const char* fileName = "libtvk_bilder.so";

// Tries the places in order and returns the first table whose version matches. The handle of an
// accepted module stays open, because the table and its functions lie inside it; a refused module
// is closed.
const Api* load(std::string& why) {
#ifdef TVK_BILDMODUL
  const char* gebaut = TVK_BILDMODUL;
#else
  const char* gebaut = nullptr;
#endif
  for (const std::string& path : places(fileName, gebaut)) {
    // RTLD_NOW resolves the functions while loading, so a missing symbol fails here and not in the
    // middle of a picture.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      const char* e = dlerror();
      // A missing file is no reason; a module that is there and fails is.
      if (access(path.c_str(), F_OK) == 0 || why.empty()) why = e ? e : path;
      continue;
    }
    auto entry = reinterpret_cast<const Api* (*)()>(dlsym(h, "tvk_picmodule"));
    const Api* api = entry ? entry() : nullptr;
    if (api && api->version == apiVersion) return api;
    why = path + ": not a picture module of this program version";
    dlclose(h);
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> places(const char* name, const char* builtAt) {
  std::vector<std::string> p;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  // readlink writes no terminating zero, so the length comes from n. In /opt/x/prog the last slash
  // is at 6, which leaves 7 characters: /opt/x/.
  if (n > 0) {
    std::string dir(exe, size_t(n));
    dir.resize(dir.rfind('/') + 1);
    p.push_back(dir + name);
  }
  if (builtAt && *builtAt) p.push_back(builtAt);
  return p;
}

const Api* get(bool report) {
  static std::string why;
  // load runs once, and its failure is remembered, not retried. why has to be declared before this
  // line, which fills it.
  static const Api* api = load(why);
  static bool reported = false;
  if (!api && report && !reported) {
    reported = true;
    std::fprintf(stderr, "%s could not be loaded: %s\n", fileName, why.c_str());
    messageBox(nullptr,
               std::string("Metafiles können nicht gelesen werden:\rdas Bildmodul ") + fileName +
                   " fehlt oder ist beschädigt.\r" + why,
               "Fehler", MB_OK | MB_ICONERROR);
  }
  return api;
}

}  // namespace plat::picmodule
