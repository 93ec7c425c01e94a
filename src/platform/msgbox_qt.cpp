/*
 * Shows modal message boxes through QMessageBox with German button labels, or hands the request to
 * an installed responder, which answers in place of the user. Both entry points, one taking an
 * owner handle and one a Qt widget, run through the same routine. It shortens the text, derives
 * buttons and default from the type flags and opens the modal scope before the two paths part. The
 * responder is a plain global pointer, read anew for each box.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/modal_impl.h"
#include "platform/msgbox.h"
#include "platform/window_qt.h"

namespace plat {
namespace {
ModalResponder* g_responder = nullptr;

// A box grows with its text: lines wider than a screen are shortened in the
// middle (a path keeps its file name), and lines beyond a screenful dropped.
constexpr qsizetype maxBoxLineChars = 200;
constexpr qsizetype maxBoxLines = 40;

std::string fittedText(const std::string& text) {
  QString t = QString::fromStdString(text);
  // CRLF goes first; the other way round each pair would become two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  QStringList lines = t.split('\n');
  bool changed = false;
  if (lines.size() > maxBoxLines) {
    lines = lines.mid(0, maxBoxLines);
    // The last line kept gives way to the ellipsis: of 41 lines, 39 remain readable.
    lines.back() = QStringLiteral("…");
    changed = true;
  }
  for (QString& l : lines) {
    if (l.size() <= maxBoxLineChars) continue;
    // 99 characters in front and 100 behind, with the ellipsis exactly 200.
    qsizetype front = (maxBoxLineChars - 1) / 2, back = maxBoxLineChars - 1 - front;
    // Never split a surrogate pair.
    if (l.at(front - 1).isHighSurrogate()) --front;
    if (l.at(l.size() - back).isLowSurrogate()) --back;
    l = l.left(front) + QStringLiteral("…") + l.right(back);
    changed = true;
  }
  // Unshortened text goes back as it came, its "\r" included, so callers still have to normalise
  // line breaks.
  return changed ? lines.join('\n').toStdString() : text;
}

QString buttonText(int id) {
  switch (id) {
    case IDOK: return QStringLiteral("OK");
    case IDCANCEL: return QStringLiteral("Abbrechen");
    case IDABORT: return QStringLiteral("Abbrechen");
    case IDRETRY: return QStringLiteral("Wiederholen");
    case IDIGNORE: return QStringLiteral("Ignorieren");
    case IDYES: return QStringLiteral("Ja");
    case IDNO: return QStringLiteral("Nein");
  }
  // An id without a label shows its number.
  return QString::number(id);
}
}  // namespace

// The pointer is not owned; the returned predecessor lets a caller restore it afterwards.
ModalResponder* setModalResponder(ModalResponder* r) {
  ModalResponder* prev = g_responder;
  g_responder = r;
  return prev;
}

ModalResponder* modalResponder() { return g_responder; }

std::vector<int> messageBoxButtons(uint32_t type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

namespace {
int showBox(Hwnd owner, QWidget* over, const std::string& text, const std::string& caption, uint32_t type) {
  MessageBoxRequest req;
  req.owner = owner;
  req.caption = caption;
  req.text = fittedText(text);
  req.type = type;
  req.buttons = messageBoxButtons(type);
  // The flag's digit is a zero-based index: 0x100 gives 1, the second button. An index past the
  // end, such as 2 for Yes/No, falls back to the first.
  size_t def = (type & MB_DEFMASK) >> 8;
  req.defaultButton = req.buttons[def < req.buttons.size() ? def : 0];
  // Opened before the responder is asked, so capture and focus are treated alike on both paths;
  // declared before the box, it ends after the box is destroyed.
  ModalScope modal(owner);
  if (g_responder) return g_responder->messageBox(req);

  QMessageBox box(over);
  if (!over) setOwnerWindow(&box, owner);
  box.setWindowTitle(QString::fromStdString(caption));
  QString t = QString::fromStdString(req.text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  box.setText(t);
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<std::pair<QAbstractButton*, int>> map;
  for (int id : req.buttons) {
    // Without Cancel, Qt takes the only button with the reject role for Escape: No in a Yes/No
    // box.
    QMessageBox::ButtonRole role = (id == IDCANCEL || id == IDNO || id == IDABORT) ? QMessageBox::RejectRole
                                                                                  : QMessageBox::AcceptRole;
    QPushButton* b = box.addButton(buttonText(id), role);
    map.emplace_back(b, id);
    if (id == req.defaultButton) box.setDefaultButton(b);
    if (id == IDCANCEL || (req.buttons.size() == 1)) box.setEscapeButton(b);
  }
  // The focused button shows its frame from the start, as in the program's dialogs.
  box.setAttribute(Qt::WA_KeyboardFocusChange, true);
  box.exec();
  // The buttons belong to the box, so they are compared while it still exists.
  for (auto& [b, id] : map)
    if (box.clickedButton() == b) return id;
  // Closed without a button: Cancel where there is one, else the single button.
  for (int id : req.buttons)
    if (id == IDCANCEL) return IDCANCEL;
  return req.buttons.size() == 1 ? req.buttons[0] : IDCANCEL;
}
}  // namespace

int messageBox(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type) {
  return showBox(owner, nullptr, text, caption, type);
}

int messageBoxOver(QWidget* over, const std::string& text, const std::string& caption, uint32_t type) {
  return showBox(nullptr, over, text, caption, type);
}

}  // namespace plat
