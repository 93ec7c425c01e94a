/*
 * Turns a backslash-separated key path into an INI file and a group within it, then reads or
 * writes single values there through QSettings. A RegKey holds just the path; each call opens its
 * own QSettings, and changes are synced before the call returns.
 */
#include <QSettings>
#include <QStringList>

#include <memory>

#include "platform/settings.h"

namespace plat {
namespace {

// "Software\Maker\Program\Sub" -> file Maker/Program.ini, group "Sub".
struct Location {
  QString org, app, group;
};

// Empty parts are skipped and a leading "Software" is dropped in any case; "Software\A\B\C\D"
// gives org A, app B and group "C/D", while "Software\A" falls back to app "Allgemein".
Location locate(const std::string& path) {
  QStringList parts = QString::fromStdString(path).split('\\', Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front().compare("Software", Qt::CaseInsensitive) == 0) parts.pop_front();
  Location loc;
  loc.org = parts.isEmpty() ? QStringLiteral("QRV-Software") : parts.takeFirst();
  loc.app = parts.isEmpty() ? QStringLiteral("Allgemein") : parts.takeFirst();
  loc.group = parts.join('/');
  return loc;
}

std::unique_ptr<QSettings> open(const std::string& path) {
  Location loc = locate(path);
  auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, loc.org, loc.app);
  if (!loc.group.isEmpty()) s->beginGroup(loc.group);
  return s;
}

}  // namespace

RegKey::RegKey(std::string path) : path_(std::move(path)) {}

std::optional<std::string> RegKey::readString(const std::string& name) const {
  auto s = open(path_);
  QVariant v = s->value(QString::fromStdString(name));
  // A missing value gives nullopt, so callers can tell it from a stored empty string.
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

std::optional<uint32_t> RegKey::readDword(const std::string& name) const {
  auto s = open(path_);
  QVariant v = s->value(QString::fromStdString(name));
  if (!v.isValid()) return std::nullopt;
  bool ok = false;
  qulonglong n = v.toString().toULongLong(&ok);
  // Parsed as 64 bits first, so that 4294967296 is rejected instead of wrapping to 0.
  if (!ok || n > 0xFFFFFFFFull) return std::nullopt;
  return uint32_t(n);
}

bool RegKey::writeString(const std::string& name, const std::string& value) {
  auto s = open(path_);
  s->setValue(QString::fromStdString(name), QString::fromStdString(value));
  // Without the sync, status() could not yet show a failed write to disk.
  s->sync();
  return s->status() == QSettings::NoError;
}

bool RegKey::writeDword(const std::string& name, uint32_t value) {
  auto s = open(path_);
  s->setValue(QString::fromStdString(name), QString::number(value));
  s->sync();
  return s->status() == QSettings::NoError;
}

bool RegKey::remove(const std::string& name) {
  auto s = open(path_);
  s->remove(QString::fromStdString(name));
  s->sync();
  return s->status() == QSettings::NoError;
}

// Nothing is left to write: writeString, writeDword and remove each sync themselves.
void flushSettings() {}

}  // namespace plat
