#pragma once
// The grid control of dialogs (CtlClass::grid): text cells in rows and
// columns. The first fixed rows and columns are headings the user cannot
// edit; the other cells are edited in place, Tab moves between them and the
// columns can be widened with the mouse. Rows and columns count from 0.
#include <string>

#include "platform/types.h"

namespace plat {

// Sets the size; cells keep their text where they stay. Negative sizes count
// as 0 and the fixed parts are held within the size.
void gridSetSize(Hwnd grid, int rows, int cols, int fixedRows, int fixedCols);
int gridRows(Hwnd grid);
int gridCols(Hwnd grid);
// Cells outside the grid read "" and are not written.
void gridSetCell(Hwnd grid, int row, int col, const std::string& text);
std::string gridCell(Hwnd grid, int row, int col);
void gridSetColumnWidth(Hwnd grid, int col, int pixels);
int gridColumnWidth(Hwnd grid, int col);
void gridSetRowHeight(Hwnd grid, int pixels);

namespace user {
// Types into a cell as a user would: fixed cells and cells outside the grid
// do not take it.
void typeCell(Hwnd grid, int row, int col, const std::string& text);
// Ctrl+V in a cell as a user does it: the cell's editor opens, the
// clipboard's text replaces its own, and Enter closes it.
void pasteCell(Hwnd grid, int row, int col);
}  // namespace user

}  // namespace plat
