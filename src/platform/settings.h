#pragma once
// The settings store in place of the registry (HKEY_CURRENT_USER). Keys keep
// their registry paths, e.g. "Software\QRV-Software\Talvernoskarde"; values are
// kept in an INI file under the user's configuration folder.
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

class RegKey {
 public:
  // Opens (and, on the first write, creates) the key with this path below HKCU.
  explicit RegKey(std::string path);
  const std::string& path() const { return path_; }

  std::optional<std::string> readString(const std::string& name) const;
  std::optional<uint32_t> readDword(const std::string& name) const;
  // Returns false when the value could not be stored.
  bool writeString(const std::string& name, const std::string& value);
  bool writeDword(const std::string& name, uint32_t value);
  bool remove(const std::string& name);

 private:
  std::string path_;
};

// Writes pending values to disk (done automatically at exit as well).
void flushSettings();

}  // namespace plat
