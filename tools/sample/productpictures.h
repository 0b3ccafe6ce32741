#pragma once
// The pictures of a library that carry the product's name: the message
// box's and the users window's title, the full dictionary's title, the help
// window's title bar, the help page ("Documnet") and the products page
// ("Products"), the product list's heading and the splash ("Persian"). Each
// edition's library draws them with its own name (core/productnames.h), so
// no window of an edition names another product. Edition 21's library takes
// them from the same function as every stand-in library.
#include <QImage>
#include <QMap>
#include <QString>

namespace tamsel::sample {

// What an edition's help page says of it.
struct HelpFacts {
    QString product;  // "Fenwhistle English"
    // Show Answer shows the key as a tip over each box and the boxes take
    // no typing (edition 21's books); else the key is shown on the page.
    bool keyAsTipsOnly = false;
    bool marksAnswers = false;  // the edition marks each answer right or wrong
};

// Every picture above, by its library name, for the edition the program's
// constants are set to (edition(), startup().gEditionId).
QMap<QString, QImage> productNamePictures(int editionId);

// "Fenwhistle" of "Fenwhistle English".
QString seriesOf(const QString& product);

// Drawn by the steps that draw the rest of their windows.
QImage helpBackground(const QString& product);           // step_launcher.cpp
QImage documentPicture(const HelpFacts& facts);          // step_launcher.cpp
QImage productsPicture(const QString& product);          // step_launcher.cpp
QImage messageBoxBackground(const QString& product);     // step_messagebox.cpp
QImage usersBackground(const QString& product);          // step_users.cpp
QImage dictionaryBackground(const QString& product);     // step_dictionary.cpp
QImage productListBackground(const QString& product);    // step_products.cpp
QImage splashPicture(const QString& product);            // step_products.cpp
// The help window's scroll bar, which the new skins' dictionary wears too.
QImage scrollArrow(bool up, bool down);  // step_launcher.cpp
QImage scrollTrack();                    // step_launcher.cpp
QImage scrollThumb();                    // step_launcher.cpp
// The full dictionary's window in the new skins (the editions whose page
// window is of the new style): its own background, close button and scroll
// bar, named as the small dictionary's are but for letter case.
QMap<QString, QImage> newSkinDictionaryPictures(const QString& product);  // step_dictionary.cpp

}  // namespace tamsel::sample
