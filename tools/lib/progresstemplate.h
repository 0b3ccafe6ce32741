#pragma once
// A progress template of our own making for the editions that keep a
// progress file: units, pages with titles, exercise records and totals and
// sound records, under the edition's root element. Shipped in the sample's
// "Res\xml\" folder and used by the progress tests.
//
// Contents (the tests rely on them):
//   UnitAA/L1:  Exercise1 "0,0,3", Audio1 "start.wav,False,0,2500"
//   Unit01/L1:  Exercise1 "0,0,4", Exercise2 "0,0,2", Audio1 "ba.wav,False,0,1000",
//               Audio2 "J5U01A01.wav,False,0,4000"
//   Unit01/L2:  Exercise1 "0,0,5"
//   Unit03/L2:  Exercise1 "0,0,3", Exercise2 "0,0,7"
//   Unit03/Z10: Audio1 "a.wav,True,0,4000", Audio2 "J5U03A02.wav,False,0,3000"
// Every exercise K has its ExerciseTotalK and every page its title in P.
#include <QByteArray>
#include <QString>

namespace tamsel::sample {

// rootName without angle brackets ("MorrowgateBook1XmlFileVer1.0").
QByteArray progressTemplate(const QString& rootName);

// The templates of the progress editions: file name and root element.
struct ProgressTemplateFile {
    const char* fileName;
    const char* rootName;
};
extern const ProgressTemplateFile kProgressTemplateFiles[];
extern const int kProgressTemplateFileCount;

}  // namespace tamsel::sample
