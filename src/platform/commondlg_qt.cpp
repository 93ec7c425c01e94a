#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScreen>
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
// model writes them in the system's locale, English under "C".
class ProgramLanguageColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex s = mapToSource(index);
    if (index.column() == 3) return programLocale().toString(files->lastModified(s), QLocale::ShortFormat);
    return files->isDir(s) ? QString() : programLocale().formattedDataSize(files->size(s));
  }
};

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
    for (int c = 0; c < columns; ++c) row.push_back(m->index(r, c, root).data().toString().toStdString());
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
  dlg.setProxyModel(new ProgramLanguageColumns(&dlg));
  std::string shown;
  QTreeView* details = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (auto* files = qobject_cast<QFileSystemModel*>(dlg.proxyModel()->sourceModel()); files && details) {
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dlg, [&dlg, details] { fitColumns(&dlg, details); });
    if (responder)
      QObject::connect(files, &QFileSystemModel::directoryLoaded, &dlg, [&dlg, details, responder, &shown] {
        // After the list has taken the folder's rows.
        QTimer::singleShot(0, &dlg, [&dlg, details, responder, &shown] {
          if (!dlg.isVisible()) return;
          shown = responder->fileDialogShown(viewOf(details));
          static_cast<QDialog&>(dlg).done(shown.empty() ? QDialog::Rejected : QDialog::Accepted);
        });
      }, Qt::SingleShotConnection);
  }
  if (responder) {
    if (details) dlg.exec();  // a native dialog would not be seen by the responder
    if (shown.empty()) return std::nullopt;
    return shown;
  }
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
