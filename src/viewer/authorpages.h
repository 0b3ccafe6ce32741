#pragma once
// In author mode the page window finds its pages as loose files: the page
// pictures and HTML pages in the content folder of the book code
// (<content root>123.tzh\<code>\), in place of the media archive's index.
#include <QString>
#include <QStringList>

namespace tamsel {

// The ".jpg" and ".htm" files of a native folder, names with their
// extension, ordered as a file list shows them (ignoring case).
QStringList authorPageFiles(const QString& nativeFolder);

// The page files of the current book's content folder.
QStringList authorPageList();

}  // namespace tamsel
