/*
 * Drives a Qt table widget as the grid control behind a window handle. Each call first resolves
 * the handle to its table and then checks the cell or column, so bad handles and positions give a
 * neutral result. Setting the size stores the fixed counts as properties on the widget and then
 * gives every cell an item whose flags say whether it can be edited. The cell functions rely on
 * those items, so a grid needs its size before any text. The user functions obey the same flags,
 * whereas setting a cell directly also writes headings.
 */
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

#include "platform/grid.h"
#include "platform/grid_qt.h"
#include "platform/window_qt.h"

namespace plat {

namespace {

// Null for a dead handle, a window without a widget or a widget of another class; callers treat
// all three as an empty grid.
QTableWidget* tabelle(Hwnd g) {
  if (!isWindow(g) || !g->top) return nullptr;
  return qobject_cast<QTableWidget*>(g->top.data());
}

// The fixed parts live in properties so that a resize can mark them again.
void markieren(QTableWidget* t) {
  const int fr = t->property("tvkFixRows").toInt(), fc = t->property("tvkFixCols").toInt();
  const QBrush grau(QColor(240, 240, 240));
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = 0; c < t->columnCount(); ++c) {
      // Cells gained by growing have no item yet; creating them here lets the writers use item()
      // without a null check.
      QTableWidgetItem* it = t->item(r, c);
      if (!it) {
        it = new QTableWidgetItem();
        t->setItem(r, c, it);
      }
      // With one fixed row and one fixed column, (0,3) and (3,0) are fixed and (1,1) is editable.
      const bool fest = r < fr || c < fc;
      it->setFlags(fest ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      // The empty brush also clears the grey of a cell that was fixed before a resize.
      it->setBackground(fest ? grau : QBrush());
    }
}

bool drin(QTableWidget* t, int row, int col) {
  return t && row >= 0 && col >= 0 && row < t->rowCount() && col < t->columnCount();
}

}  // namespace

QWidget* makeGrid(Hwnd, QWidget* parent) {
  auto* t = new QTableWidget(parent);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  t->horizontalHeader()->setDefaultSectionSize(88);
  t->verticalHeader()->setDefaultSectionSize(20);
  t->setShowGrid(true);
  t->setTabKeyNavigation(true);
  t->setEditTriggers(QAbstractItemView::AllEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  return t;
}

void gridSetSize(Hwnd grid, int rows, int cols, int fixedRows, int fixedCols) {
  QTableWidget* t = tabelle(grid);
  if (!t) return;
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  t->setRowCount(rows);
  t->setColumnCount(cols);
  // The sizes must be non-negative by now, as std::clamp needs its lower bound not above its
  // upper. Five fixed rows in a grid of three become three.
  t->setProperty("tvkFixRows", std::clamp(fixedRows, 0, rows));
  t->setProperty("tvkFixCols", std::clamp(fixedCols, 0, cols));
  markieren(t);
}

int gridRows(Hwnd grid) {
  QTableWidget* t = tabelle(grid);
  return t ? t->rowCount() : 0;
}

int gridCols(Hwnd grid) {
  QTableWidget* t = tabelle(grid);
  return t ? t->columnCount() : 0;
}

void gridSetCell(Hwnd grid, int row, int col, const std::string& text) {
  QTableWidget* t = tabelle(grid);
  if (!drin(t, row, col)) return;
  t->item(row, col)->setText(QString::fromStdString(text));
}

std::string gridCell(Hwnd grid, int row, int col) {
  QTableWidget* t = tabelle(grid);
  if (!drin(t, row, col)) return "";
  const QTableWidgetItem* it = t->item(row, col);
  return it ? it->text().toStdString() : std::string();
}

void gridSetColumnWidth(Hwnd grid, int col, int pixels) {
  QTableWidget* t = tabelle(grid);
  if (t && col >= 0 && col < t->columnCount()) t->setColumnWidth(col, std::max(pixels, 0));
}

int gridColumnWidth(Hwnd grid, int col) {
  QTableWidget* t = tabelle(grid);
  return t && col >= 0 && col < t->columnCount() ? t->columnWidth(col) : 0;
}

void gridSetRowHeight(Hwnd grid, int pixels) {
  if (QTableWidget* t = tabelle(grid)) t->verticalHeader()->setDefaultSectionSize(std::max(pixels, 1));
}

namespace user {
// Writes the item directly, without an editor, but refuses whatever a disabled grid or a fixed
// cell would refuse.
void typeCell(Hwnd grid, int row, int col, const std::string& text) {
  QTableWidget* t = tabelle(grid);
  if (!drin(t, row, col) || !t->isEnabled()) return;
  QTableWidgetItem* it = t->item(row, col);
  if (!(it->flags() & Qt::ItemIsEditable)) return;
  t->setCurrentCell(row, col);
  it->setText(QString::fromStdString(text));
}

void pasteCell(Hwnd grid, int row, int col) {
  QTableWidget* t = tabelle(grid);
  if (!drin(t, row, col) || !t->isEnabled()) return;
  QTableWidgetItem* it = t->item(row, col);
  if (!(it->flags() & Qt::ItemIsEditable)) return;
  t->setCurrentCell(row, col);
  t->editItem(it);
  QLineEdit* editor = nullptr;
  // An editor already closed may linger as a hidden child, so only one not hidden within the
  // viewport counts.
  for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
    if (e->isVisibleTo(t->viewport())) editor = e;
  if (!editor) return;
  // With everything selected, the paste replaces the old text instead of adding to it.
  editor->selectAll();
  QKeyEvent v(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  QCoreApplication::sendEvent(editor, &v);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(editor, &enter);
  // The view commits and closes its editor through a queued call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
}  // namespace user

}  // namespace plat
