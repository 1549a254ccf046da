#pragma once

class QFileDialog;

namespace plat {

// Makes the columns of the toolkit's own file dialog as wide as the names, sizes, types and dates
// of each folder it shows (a native dialog is left alone).
void fitFileDialogColumns(QFileDialog &dialog);

}  // namespace plat
