#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/commondlg.h"
#include "platform/modal_impl.h"
#include "platform/msgbox.h"
#include "platform/window_qt.h"

namespace plat {
namespace {

// "Text|*.a;*.b|..." -> Qt's "Text (*.a *.b)" entries.
QStringList qtFilters(const std::string& filter) {
  QString f = QString::fromStdString(filter);
  f.replace(QChar(0), '|');
  QStringList parts = f.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString shown = parts[i].trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    if (shown.isEmpty() && patterns.trimmed().isEmpty()) continue;
    // Qt takes the patterns from the brackets of the shown text.
    QString base = shown;
    int br = base.indexOf('(');
    if (br >= 0) base = base.left(br).trimmed();
    out << QStringLiteral("%1 (%2)").arg(base, patterns.trimmed());
  }
  return out;
}

QColor qcolor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorRef colorref(const QColor& c) { return rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

}  // namespace

std::optional<std::string> fileDialog(FileDialogRequest& req) {
  ModalScope modal(req.owner);
  if (ModalResponder* r = modalResponder()) {
    std::string chosen = r->fileDialog(req);
    if (chosen.empty()) return std::nullopt;
    return chosen;
  }
  QStringList filters = qtFilters(req.filter);
  QFileDialog dlg(widgetOf(req.owner), QString::fromStdString(req.title), QString::fromStdString(req.folder));
  dlg.setAcceptMode(req.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(req.save ? QFileDialog::AnyFile
                           : req.multiSelect ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
  if (!req.okText.empty()) dlg.setLabelText(QFileDialog::Accept, QString::fromStdString(req.okText));
  if (!req.cancelText.empty()) dlg.setLabelText(QFileDialog::Reject, QString::fromStdString(req.cancelText));
  if (!req.folderLabel.empty()) dlg.setLabelText(QFileDialog::LookIn, QString::fromStdString(req.folderLabel));
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !req.overwritePrompt);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    int idx = std::clamp(req.filterIndex, 1, int(filters.size())) - 1;
    dlg.selectNameFilter(filters[idx]);
  }
  if (!req.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(req.defaultExt));
  if (!req.file.empty()) dlg.selectFile(QString::fromStdString(req.file));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  int used = int(filters.indexOf(dlg.selectedNameFilter()));
  if (used >= 0) req.filterIndex = used + 1;
  QStringList files = dlg.selectedFiles();
  if (req.multiSelect && files.size() > 1) {
    std::string out = QFileInfo(files.front()).absolutePath().toStdString();
    out += '\0';
    for (const QString& f : files) {
      out += QFileInfo(f).fileName().toStdString();
      out += '\0';
    }
    out += '\0';
    return out;
  }
  return files.front().toStdString();
}

bool chooseColor(Hwnd owner, ColorRef& color, std::array<ColorRef, 16>& custom, const std::string& caption) {
  ModalScope modal(owner);
  if (ModalResponder* r = modalResponder()) return r->colorDialog(color, custom, caption);
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, qcolor(custom[size_t(i)]));
  QColor c = QColorDialog::getColor(qcolor(color), widgetOf(owner), QString::fromStdString(caption));
  for (int i = 0; i < 16; ++i) custom[size_t(i)] = colorref(QColorDialog::customColor(i));
  if (!c.isValid()) return false;
  color = colorref(c);
  return true;
}

}  // namespace plat
