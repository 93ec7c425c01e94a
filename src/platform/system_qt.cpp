// System facts on Linux in place of the Windows queries. Where Windows has no
// counterpart here, the function says what stands in for it.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QDateTime>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSplashScreen>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/system.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "platform/window_qt.h"

namespace plat {
namespace {

std::vector<std::string>& args() {
  static std::vector<std::string> a;
  return a;
}
std::array<bool, 256> g_keys{};
Cursor g_cursor = Cursor::arrow;

std::string withSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

std::string g_programFolder;

}  // namespace

void setProgramFolder(const std::string& folder) { g_programFolder = folder.empty() ? folder : withSlash(folder); }

std::string programFolder() {
  if (!g_programFolder.empty()) return g_programFolder;
  if (QCoreApplication::instance()) return withSlash(QCoreApplication::applicationDirPath().toStdString());
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : withSlash(p.parent_path().string());
}

std::string currentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : withSlash(p.string());
}

std::string tempFolder() { return withSlash(QDir::tempPath().toStdString()); }

// The Windows folder holds system-wide configuration: /etc stands in for it.
std::string windowsFolder() { return "/etc"; }

// The Windows system folder holds the system's libraries: /usr/lib stands in.
std::string systemFolder() { return "/usr/lib"; }

std::string absolutePath(const std::string& name) {
  std::error_code ec;
  auto p = std::filesystem::absolute(name, ec);
  if (ec) return name;
  return p.lexically_normal().string();
}

std::string findDirEntry(const std::string& folder, const std::string& name) {
  std::error_code ec;
  std::filesystem::path f = folder.empty() ? std::filesystem::path("/") : std::filesystem::path(folder);
  if (std::filesystem::exists(f / name, ec)) return name;
  // Not stored under that exact name: accept an entry that differs in case only.
  QString wanted = QString::fromStdString(name);
  for (auto it = std::filesystem::directory_iterator(f, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    QString n = QString::fromStdString(it->path().filename().string());
    if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n.toStdString();
  }
  return {};
}

std::string createTempFile(const std::string& prefix) {
  std::string tmpl = tempFolder() + prefix + "XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return {};
  close(fd);
  return tmpl;
}

const std::vector<std::string>& commandLineArgs() { return args(); }

void setCommandLineArgs(int argc, char** argv) {
  args().clear();
  for (int i = 1; i < argc; ++i) args().emplace_back(argv[i]);
}

bool fileExists(const std::string& name) {
  struct stat st;
  return !name.empty() && stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isReadOnly(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return true;
  return writeRefusal(name) != 0;
}

bool touchAttributes(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return false;
  if (chmod(name.c_str(), st.st_mode & 07777) == 0) return true;
  // Only the owner may set the mode; a file shared with the user for
  // writing (another's, in a group folder) still takes the user's save.
  return errno == EPERM && writeRefusal(name) == 0;
}

uint16_t systemLanguageId() {
  // Windows primary language ids of the languages Qt reports; sublanguage
  // "default country" (1) in the upper bits as Windows' LANGIDs have it.
  QLocale loc = QLocale::system();
  struct Map {
    QLocale::Language lang;
    uint16_t primary;
  };
  static const Map map[] = {
      {QLocale::Arabic, 0x01},    {QLocale::Bulgarian, 0x02}, {QLocale::Catalan, 0x03},
      {QLocale::Chinese, 0x04},   {QLocale::Czech, 0x05},     {QLocale::Danish, 0x06},
      {QLocale::German, 0x07},    {QLocale::Greek, 0x08},     {QLocale::English, 0x09},
      {QLocale::Spanish, 0x0A},   {QLocale::Finnish, 0x0B},   {QLocale::French, 0x0C},
      {QLocale::Hebrew, 0x0D},    {QLocale::Hungarian, 0x0E}, {QLocale::Icelandic, 0x0F},
      {QLocale::Italian, 0x10},   {QLocale::Japanese, 0x11},  {QLocale::Korean, 0x12},
      {QLocale::Dutch, 0x13},     {QLocale::NorwegianBokmal, 0x14}, {QLocale::Polish, 0x15},
      {QLocale::Portuguese, 0x16}, {QLocale::Romanian, 0x18}, {QLocale::Russian, 0x19},
      {QLocale::Croatian, 0x1A},  {QLocale::Slovak, 0x1B},    {QLocale::Albanian, 0x1C},
      {QLocale::Swedish, 0x1D},   {QLocale::Thai, 0x1E},      {QLocale::Turkish, 0x1F},
      {QLocale::Indonesian, 0x21}, {QLocale::Ukrainian, 0x22}, {QLocale::Slovenian, 0x24},
      {QLocale::Estonian, 0x25},  {QLocale::Latvian, 0x26},   {QLocale::Lithuanian, 0x27},
      {QLocale::Afrikaans, 0x36},
  };
  uint16_t primary = 0;
  for (const Map& m : map)
    if (m.lang == loc.language()) primary = m.primary;
  if (primary == 0) return 0x0409;  // C / POSIX locale: English (United States)
  uint16_t sub = 1;
  if (loc.language() == QLocale::German) {
    switch (loc.territory()) {
      case QLocale::Switzerland: sub = 2; break;
      case QLocale::Austria: sub = 3; break;
      case QLocale::Luxembourg: sub = 4; break;
      case QLocale::Liechtenstein: sub = 5; break;
      default: sub = 1; break;
    }
  }
  return uint16_t((sub << 10) | primary);
}

std::string systemLanguageName() {
  QLocale loc = QLocale::system();
  return (QLocale::languageToString(loc.language()) + " (" + QLocale::territoryToString(loc.territory()) + ")")
      .toStdString();
}

std::string computerName() { return QSysInfo::machineHostName().toStdString(); }

OsInfo osInfo() {
  OsInfo i;
  i.name = QSysInfo::prettyProductName().toStdString();
  i.kernel = QSysInfo::kernelVersion().toStdString();
  QStringList v = QSysInfo::kernelVersion().split('.');
  if (v.size() > 0) i.major = v[0].toInt();
  if (v.size() > 1) i.minor = v[1].toInt();
  return i;
}

int screenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

int screenHeight() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

uint32_t dialogBaseUnits() {
  // The base units of the standard screen's system font (8 x 16); the dialog
  // layer measures texts so that they fit these units (dialog_qt.cpp).
  return 8u | (16u << 16);
}

bool keyDown(int vk) {
  if (vk < 0 || vk > 255) return false;
  if (vk == VK_SHIFT) return g_keys[VK_SHIFT] || g_keys[VK_LSHIFT] || g_keys[VK_RSHIFT];
  return g_keys[size_t(vk)];
}

bool asyncKeyDown(int vk) { return keyDown(vk); }

void setKeyState(int vk, bool down) {
  if (vk >= 0 && vk <= 255) g_keys[size_t(vk)] = down;
}

void setCursor(Cursor c) {
  if (c == g_cursor) return;
  if (QGuiApplication::instance()) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (c == Cursor::wait) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (c == Cursor::cross) QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    if (c == Cursor::sizeAll) QGuiApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
    if (c == Cursor::sizeNS) QGuiApplication::setOverrideCursor(QCursor(Qt::SizeVerCursor));
    if (c == Cursor::sizeWE) QGuiApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor));
    if (c == Cursor::sizeNESW) QGuiApplication::setOverrideCursor(QCursor(Qt::SizeBDiagCursor));
    if (c == Cursor::sizeNWSE) QGuiApplication::setOverrideCursor(QCursor(Qt::SizeFDiagCursor));
    if (c == Cursor::crossBox || c == Cursor::zoomIn || c == Cursor::zoomOut) {
      // A cross with a box at its centre (snapping), or with a small plus or
      // minus beside it (the armed click zoom).
      // Drawn in the screen's pixels, so that it is sharp and of its size on
      // a scaled screen.
      const qreal ratio = std::max<qreal>(1.0, qGuiApp->devicePixelRatio());
      QPixmap pm(QSize(32, 32) * ratio);
      pm.setDevicePixelRatio(ratio);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(15, 4, 15, 26);
      p.drawLine(4, 15, 26, 15);
      if (c == Cursor::crossBox) {
        p.drawRect(11, 11, 8, 8);
      } else {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(20, 24, 28, 24);
        if (c == Cursor::zoomIn) p.drawLine(24, 20, 24, 28);
      }
      p.end();
      QGuiApplication::setOverrideCursor(QCursor(pm, 15, 15));
    }
  }
  g_cursor = c;
}

Cursor currentCursor() { return g_cursor; }

void beep() {
  if (QCoreApplication::instance()) QApplication::beep();
}

QPointer<QSplashScreen>& splashScreen() {
  static QPointer<QSplashScreen> s;
  return s;
}

namespace {

// The program's own start picture: the title in a frame as wide as the title
// needs in the face actually drawn.
QPixmap drawnStartPicture(const std::string& title) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(36);
  f.setBold(true);
  const QString t = QString::fromStdString(title);
  const int w = std::max(420, QFontMetrics(f).horizontalAdvance(t) + 80);
  QPixmap pic(w, 180);
  pic.fill(QColor(250, 250, 250));
  QPainter p(&pic);
  p.setPen(QPen(QColor(40, 70, 120), 3));
  p.drawRect(pic.rect().adjusted(1, 1, -2, -2));
  p.setFont(f);
  p.drawText(pic.rect(), Qt::AlignCenter, t);
  return pic;
}

}  // namespace

bool saveStartPicture(const std::string& title, const std::string& pngPath) {
  if (!QCoreApplication::instance()) return false;
  return drawnStartPicture(title).save(QString::fromStdString(pngPath), "PNG");
}

void showStartPicture(const std::string& name, const std::string& title) {
  if (!QCoreApplication::instance() || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QPixmap pic(QString::fromStdString(programFolder() + name + ".png"));
  if (pic.isNull()) pic = drawnStartPicture(title);
  auto* splash = new QSplashScreen(pic);
  splash->setAttribute(Qt::WA_DeleteOnClose);
  splash->show();
  QCoreApplication::processEvents();
  splashScreen() = splash;
}

namespace {

// xdg-open reports within a moment that no application takes the document;
// one it starts in the foreground may keep it running much longer.
constexpr int openerWaitMs = 4000;

// Runs the opener and waits for its exit status, repainting but taking no
// input meanwhile. False when it cannot start or ends in failure; still
// running after the wait counts as opened.
bool runOpener(const QString& program, QStringList arguments) {
  auto* p = new QProcess;
  // What the opener prints (a viewer it tried and did not find) is no news
  // to the user: the caller's box says the document could not be shown.
  p->setStandardInputFile(QProcess::nullDevice());
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(QProcess::nullDevice());
  p->start(program, arguments);
  if (!p->waitForStarted()) {
    delete p;
    return false;
  }
  QElapsedTimer t;
  t.start();
  while (p->state() != QProcess::NotRunning && t.elapsed() < openerWaitMs)
    if (!p->waitForFinished(50)) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (p->state() != QProcess::NotRunning) {
    // It goes on by itself; ending it with the program would close the viewer.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return true;
  }
  const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
  delete p;
  return ok;
}

}  // namespace

int shellOpen(const std::string& fileOrUrl) {
  const QString s = QString::fromStdString(fileOrUrl);
  const bool web = s.startsWith("http://") || s.startsWith("https://") || s.startsWith("mailto:");
  if (!web && !QFileInfo::exists(s)) return 2;
  if (ModalResponder* r = modalResponder()) {
    const int a = r->openRequest(fileOrUrl);
    if (a != openOnDesktop) return a;
  }
  // On Linux the desktop hands every document and address to xdg-open, which
  // says by its exit status whether anything took it; a web address may also
  // go to the browser named in $BROWSER.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty()) return runOpener(opener, {s}) ? 0 : 1;
  QStringList browser = QProcess::splitCommand(qEnvironmentVariable("BROWSER").section(':', 0, 0));
  if (!web || browser.isEmpty()) return 1;
  const QString program = browser.takeFirst();
  if (!browser.contains(QStringLiteral("%s")))
    browser << s;
  else
    browser.replaceInStrings(QStringLiteral("%s"), s);
  return runOpener(program, browser) ? 0 : 1;
}

std::string regionalDateFormat() { return QLocale().dateFormat(QLocale::ShortFormat).toStdString(); }

void setRegionalFormat(const std::string& localeName) {
  QLocale::setDefault(localeName.empty() ? QLocale::system() : QLocale(QString::fromStdString(localeName)));
}

std::string formatLocalDate(const LocalTime& t, bool withTime) {
  QDateTime dt(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  QLocale loc;
  return (withTime ? loc.toString(dt, QLocale::ShortFormat) : loc.toString(dt.date(), QLocale::ShortFormat))
      .toStdString();
}

LocalTime localTimeNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace plat
