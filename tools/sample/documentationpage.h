#pragma once
// A long HTML page of the kind a course's Grammar part holds: a grammar
// reference of about 51 KB with headings, paragraphs, verb tables, lists of
// examples and notes, written here from the tables in documentationpage.cpp.
#include <QByteArray>

namespace tamsel::sample {

// The page (UTF-8, with its charset), at least minBytes long.
QByteArray grammarReferencePage(int minBytes = 51 * 1024);

}  // namespace tamsel::sample
