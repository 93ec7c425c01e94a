#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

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

// The file list's sizes and dates in the program's language; Qt's file
// model writes them in the system's locale, English under "C". A delegate
// and not a proxy model: the dialog marks the files typed into its name field
// by the file model's own indices, and with a proxy it marks them wrongly.
class ProgramLanguageColumns : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static QString shownText(const QModelIndex& index) {
    auto* files = qobject_cast<const QFileSystemModel*>(index.model());
    if (!files || (index.column() != 1 && index.column() != 3)) return index.data().toString();
    if (index.column() == 3) return programLocale().toString(files->lastModified(index), QLocale::ShortFormat);
    return files->isDir(index) ? QString() : programLocale().formattedDataSize(files->size(index));
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = shownText(index);
  }
};

// The names of a name field that lists several, each in quotes, as the
// dialog writes them for marked files; empty for a single name.
QStringList quotedNames(const QString& text) {
  QStringList names;
  if (!text.contains('"')) return names;
  const QStringList parts = text.split('"');
  for (qsizetype i = 1; i < parts.size(); i += 2) names << parts[i];
  return names;
}

// A path without "." and ".." steps, as the system resolves them: a ".."
// after a linked folder leads to the parent of the link's target, where the
// system opens the file. A path without such steps, and the file's own name,
// stay as they are.
QString plainPath(const QString& path) {
  const QString clean = QDir::cleanPath(path);
  if (clean == path) return path;
  // The toolkit's own absolute paths are cleaned by their text: the folder
  // is resolved here from the path as typed.
  const qsizetype slash = path.lastIndexOf('/');
  const QString name = slash < 0 ? path : path.mid(slash + 1);
  if (slash <= 0 || name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return clean;
  const QString folder = QFileInfo(path.left(slash)).canonicalFilePath();
  return folder.isEmpty() ? clean : QDir(folder).filePath(name);
}

// The toolkit takes the files it has marked for the names typed and leaves
// out silently a name that matches no file; here every name is checked first
// and the first missing one is said, as for a single name. It marks them by
// their text, without the system's view of the path: a name typed with a
// ".." after a linked folder marked the folder the text leads to. The files
// an accepted dialog gives are the ones the names typed stand for, where
// every name is a file.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  const QStringList& typedFiles() const { return typed_; }

 protected:
  void accept() override {
    typed_.clear();
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = edit ? edit->text() : QString();
    if (fileMode() == ExistingFiles) {
      const QDir folder = directory();
      for (QString name : quotedNames(text)) {
        if (name.startsWith(QStringLiteral("~/"))) name = QDir::homePath() + name.mid(1);
        if (QFileInfo::exists(folder.absoluteFilePath(name))) continue;
        const QString meldung = tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(name);
        messageBoxOver(this, meldung.toStdString(), windowTitle().toStdString(), MB_OK | MB_ICONWARNING);
        return;
      }
    }
    const bool offen = fileMode() == ExistingFiles || fileMode() == ExistingFile;
    const QStringList typed = offen ? filesNamed(text) : QStringList();
    if (!typed.isEmpty()) {
      // The files named are taken as they are. The toolkit would take the
      // entries its list has marked for the text, and while it still reads a
      // folder typed on the way (files/../a) it can have marked that folder
      // and open it instead.
      typed_ = typed;
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }

 private:
  // The files the names of the name field stand for (a name without a point
  // with the default extension, as the toolkit takes it); empty unless each
  // is a file.
  QStringList filesNamed(const QString& text) const {
    QStringList names = quotedNames(text);
    if (names.isEmpty() && !text.isEmpty()) names << text;
    QStringList files;
    const QDir folder = directory();
    for (QString name : names) {
      if (name.startsWith(QStringLiteral("~/"))) name = QDir::homePath() + name.mid(1);
      QString path = folder.absoluteFilePath(name);
      if (!defaultSuffix().isEmpty() && !QFileInfo(path).isDir() && !QFileInfo(path).fileName().contains('.'))
        path += '.' + defaultSuffix();
      if (!QFileInfo(path).isFile()) return {};
      files << plainPath(path);
    }
    return files;
  }
  QStringList typed_;
};

// Several files as the folder and the names, each ended by a zero byte, and
// a final zero byte. The folder is the one that holds them all, so that a
// name is a plain path below it, without ".." steps.
std::string folderAndNames(const QStringList& files) {
  QDir folder(QFileInfo(files.front()).absolutePath());
  auto below = [&folder](const QString& f) {
    const QString rel = folder.relativeFilePath(f);
    return rel != QStringLiteral("..") && !rel.startsWith(QStringLiteral("../"));
  };
  for (const QString& f : files)
    while (!below(f) && folder.cdUp()) {
    }
  std::string out = folder.absolutePath().toStdString();
  out += '\0';
  for (const QString& f : files) {
    out += folder.relativeFilePath(f).toStdString();
    out += '\0';
  }
  out += '\0';
  return out;
}

// Each read folder widens the detail columns to their entries and headers,
// and the dialog to its columns as far as the screen allows.
void fitColumns(QDialog* dlg, QTreeView* view) {
  for (int c = 1; c < view->model()->columnCount(view->rootIndex()); ++c) view->resizeColumnToContents(c);
  const int missing = view->header()->length() - view->viewport()->width();
  QScreen* sc = dlg->screen();
  if (missing <= 0 || !sc) return;
  const QRect a = sc->availableGeometry();
  QRect f = dlg->frameGeometry();
  const int grow = std::min(missing, a.width() - f.width());
  if (grow <= 0) return;
  dlg->resize(dlg->width() + grow, dlg->height());
  f.setWidth(f.width() + grow);
  if (f.right() > a.right()) dlg->move(dlg->pos() - QPoint(f.right() - a.right(), 0));
}

FileDialogView viewOf(QTreeView* view) {
  FileDialogView v;
  QAbstractItemModel* m = view->model();
  const QModelIndex root = view->rootIndex();
  const int columns = m->columnCount(root);
  for (int c = 0; c < columns; ++c) {
    v.headers.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
    v.widths.push_back(view->header()->sectionSize(c));
    const int entries = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
    v.needed.push_back(std::max(entries, view->header()->sectionSizeHint(c)));
  }
  v.shown = view->viewport()->width();
  for (int r = 0; r < m->rowCount(root); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c)
      row.push_back(ProgramLanguageColumns::shownText(m->index(r, c, root)).toStdString());
    v.rows.push_back(std::move(row));
  }
  return v;
}

QColor qcolor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorRef colorref(const QColor& c) { return rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

}  // namespace

std::optional<std::string> fileDialog(FileDialogRequest& req) {
  ModalScope modal(req.owner);
  ModalResponder* responder = modalResponder();
  if (responder && !responder->showFileDialog()) {
    std::string chosen = responder->fileDialog(req);
    if (chosen.empty()) return std::nullopt;
    return chosen;
  }
  QStringList filters = qtFilters(req.filter);
  FileDialog dlg(widgetOf(req.owner), QString::fromStdString(req.title), QString::fromStdString(req.folder));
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
  std::string shown;
  bool endedByKeys = false;
  QTreeView* details = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details) {
    auto* columns = new ProgramLanguageColumns(details);
    details->setItemDelegateForColumn(1, columns);
    details->setItemDelegateForColumn(3, columns);
  }
  if (auto* files = details ? qobject_cast<QFileSystemModel*>(details->model()) : nullptr) {
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dlg, [&dlg, details] { fitColumns(&dlg, details); });
    if (responder)
      QObject::connect(files, &QFileSystemModel::directoryLoaded, &dlg, [&dlg, details, responder, &shown, &endedByKeys] {
        // After the list has taken the folder's rows.
        QTimer::singleShot(0, &dlg, [&dlg, details, responder, &shown, &endedByKeys] {
          if (!dlg.isVisible()) return;
          // Shown, it is the active window, as on a screen.
          activate(&dlg);
          shown = responder->fileDialogShown(viewOf(details));
          // The responder may have ended it as a user does, by its keys.
          if (!dlg.isVisible()) {
            endedByKeys = true;
            return;
          }
          static_cast<QDialog&>(dlg).done(shown.empty() ? QDialog::Rejected : QDialog::Accepted);
        });
      }, Qt::SingleShotConnection);
  }
  if (responder) {
    if (details) dlg.exec();  // a native dialog would not be seen by the responder
    if (!endedByKeys) {
      if (shown.empty()) return std::nullopt;
      return shown;
    }
  } else {
    dlg.exec();
  }
  if (dlg.result() != QDialog::Accepted) return std::nullopt;
  QStringList files = dlg.typedFiles().isEmpty() ? dlg.selectedFiles() : dlg.typedFiles();
  if (files.isEmpty()) return std::nullopt;
  int used = int(filters.indexOf(dlg.selectedNameFilter()));
  if (used >= 0) req.filterIndex = used + 1;
  for (QString& f : files) f = plainPath(f);
  if (req.multiSelect && files.size() > 1) return folderAndNames(files);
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
