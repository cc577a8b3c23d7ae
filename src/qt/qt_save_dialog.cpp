/*
 * Asks through the toolkit's save dialog where to save one kind of file, starting in the documents
 * folder with a proposed name.
 */
#include "qt/qt_save_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "qt/qt_text.h"

namespace vt {

std::optional<std::filesystem::path> QtSaveDialog::AskWhereToSave(const SaveRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString extension = ToQString(request.extension);
  dialog.setNameFilter(QStringLiteral("%1 (*.%2)").arg(ToQString(request.kindName), extension));
  // A typed name without the extension gets it; with extension txt, "report" becomes "report.txt".
  dialog.setDefaultSuffix(extension);
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog.selectFile(ToQString(request.proposedName));
  // A cancel, or an accepted dialog with no file, gives no path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Built from UTF-16 so that non-ASCII names survive the conversion.
  return std::filesystem::path(QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdU16String());
}

}  // namespace vt
