/*
 * Maps numbered formats to MIME types and exchanges their bytes with Qt's clipboard. Access goes
 * through board(), which yields nullptr until the application object exists and otherwise makes
 * sure the change signal is connected. A write gathers its formats in one QMimeData, so they
 * replace the old content together. Qt's signal then reaches the windows in the shared viewer list
 * as WM_DRAWCLIPBOARD.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <vector>

#include "platform/clipboard.h"
#include "platform/window.h"

namespace plat {
namespace {

std::vector<Hwnd>& viewers() {
  static std::vector<Hwnd> v;
  return v;
}

// Connects at most once, or each message would arrive several times. Before the application object
// exists it does nothing and leaves the flag unset, so a later call can still connect.
void watch() {
  static bool connected = false;
  if (connected || !QGuiApplication::instance()) return;
  connected = true;
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] {
    // Works on a copy, because a window handling the message may add or remove viewers, which
    // would invalidate the loop's iterators. Windows gone by then are skipped.
    std::vector<Hwnd> v = viewers();
    for (Hwnd w : v)
      if (isWindow(w)) sendMessage(w, WM_DRAWCLIPBOARD, 0, 0);
  });
}

QClipboard* board() {
  if (!QGuiApplication::instance()) return nullptr;
  watch();
  return QGuiApplication::clipboard();
}

}  // namespace

std::string clipboardMimeType(uint32_t format) {
  switch (format) {
    case CF_TEXT: return "text/plain";
    case CF_ENHMETAFILE: return "image/emf";
    case CF_METAFILEPICT: return "image/wmf";
    // The number is written in decimal: CF_PRIVATEFIRST, 0x80, ends in 128.
    default: return "application/x-talvernoskarde-" + std::to_string(format);
  }
}

bool clipboardSet(const std::vector<std::pair<uint32_t, std::string>>& formats) {
  QClipboard* cb = board();
  if (!cb) return false;
  auto* data = new QMimeData;
  for (const auto& [format, bytes] : formats) {
    if (format == CF_TEXT)
      data->setText(QString::fromStdString(bytes));
    else
      data->setData(QString::fromStdString(clipboardMimeType(format)), QByteArray(bytes.data(), qsizetype(bytes.size())));
  }
  // The clipboard takes ownership of data, so it is not deleted here.
  cb->setMimeData(data);
  return true;
}

bool clipboardSetText(const std::string& text) { return clipboardSet({{CF_TEXT, text}}); }

std::optional<std::string> clipboardGet(uint32_t format) {
  QClipboard* cb = board();
  if (!cb) return std::nullopt;
  const QMimeData* data = cb->mimeData();
  if (!data) return std::nullopt;
  if (format == CF_TEXT) {
    if (!data->hasText()) return std::nullopt;
    return data->text().toStdString();
  }
  QString mime = QString::fromStdString(clipboardMimeType(format));
  if (!data->hasFormat(mime)) return std::nullopt;
  QByteArray b = data->data(mime);
  return std::string(b.constData(), size_t(b.size()));
}

// Fetches and copies the whole content just to test for it, which costs time with large data.
bool clipboardHas(uint32_t format) { return clipboardGet(format).has_value(); }

std::vector<std::string> clipboardMimeTypes() {
  std::vector<std::string> types;
  QClipboard* cb = board();
  const QMimeData* data = cb ? cb->mimeData() : nullptr;
  if (data)
    for (const QString& t : data->formats()) types.push_back(t.toStdString());
  return types;
}

bool clipboardSetPicture(const std::string& emf, const std::string& svg, const std::string& png) {
  QClipboard* cb = board();
  if (!cb) return false;
  auto* data = new QMimeData;
  // Empty renderings are left out, so that other programs are not offered a type without bytes.
  // With all three empty the old content is still replaced.
  if (!emf.empty()) data->setData(QStringLiteral("image/emf"), QByteArray(emf.data(), qsizetype(emf.size())));
  if (!svg.empty()) data->setData(QStringLiteral("image/svg+xml"), QByteArray(svg.data(), qsizetype(svg.size())));
  if (!png.empty()) data->setData(QStringLiteral("image/png"), QByteArray(png.data(), qsizetype(png.size())));
  cb->setMimeData(data);
  return true;
}

namespace {
std::optional<std::string> mimeBytes(const QString& mime) {
  QClipboard* cb = board();
  const QMimeData* data = cb ? cb->mimeData() : nullptr;
  if (!data || !data->hasFormat(mime)) return std::nullopt;
  const QByteArray b = data->data(mime);
  return std::string(b.constData(), size_t(b.size()));
}
}  // namespace

std::optional<std::string> clipboardGetPng() { return mimeBytes(QStringLiteral("image/png")); }
std::optional<std::string> clipboardGetSvg() { return mimeBytes(QStringLiteral("image/svg+xml")); }

Hwnd setClipboardViewer(Hwnd w) {
  watch();
  // A window already in the list is not added again, so it gets one message per change.
  // Registering works before the application object exists; a later clipboard access then connects
  // the signal.
  if (isWindow(w) && std::find(viewers().begin(), viewers().end(), w) == viewers().end()) viewers().push_back(w);
  return nullptr;
}

bool changeClipboardChain(Hwnd remove, Hwnd) {
  auto& v = viewers();
  // False means the window was not registered. The second argument is ignored, as there is no
  // chain to relink.
  auto it = std::find(v.begin(), v.end(), remove);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

}  // namespace plat
