#pragma once
// A progress document for the report window: four units with exercise pages
// in parts L and S, sounds, a Persian page title, a unit without any data and
// a page the walk never reaches (L3 of unit 4 after a missing L2). Exercise
// records start as "0,0,<questions>" and sound records as "name,False,0,<ms>".
//
// Contents (the report tests rely on them):
//   Unit01/L1 "Greetings"       exercises 4, 2   sounds hello.wav 5000, names.wav 3000
//   Unit01/L2 "At the station"  exercise 5
//   Unit01/S1 "Speaking: introductions"          sound intro.wav 12000
//   Unit01/S2 (Persian title)   exercise 3       sound salam.wav 6500
//   Unit02/L1 "Daily routines"  exercises 3, 7
//   Unit02/L2 "Telling the time" exercise 6      sound time.wav 9000
//   Unit03/L1 "Review"          nothing else
//   Unit04/L1 "Shopping"        exercise 8       sound shop.wav 15000
//   Unit04/L3 "Orphan page"     exercise 2
// and an <Info> profile for the learner "Maryam".
#include <QByteArray>
#include <QString>

namespace tamsel::sample {

QByteArray reportTemplate(const QString& rootName);
// The Persian title of Unit01/S2.
QString reportPersianTitle();

}  // namespace tamsel::sample
