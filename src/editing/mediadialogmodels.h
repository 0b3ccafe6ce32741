#pragma once
// What the author's media and link dialogs read from and write into the
// working copy, without their windows: the sound object, the sound link, the
// script line, the page link, the link icon, the movie and the role play.
// Each model opens from a record (edit mode) or starts empty (insert mode),
// holds its boxes as the author sees them, and applyOk writes them back; the
// dialogs only move text between these models and their controls.
//
// Record text fields are written cut or blank-padded to their widths (Text
// 1,020, PicID/PicDown/PicMove/Picmask 25, FontName 30). Numbers typed into
// boxes are read as the leading number of the text, rounded (no number: 0).
//
// Invariant: a box naming a file of the course (a sound, a movie, a page, a
// subtitle) takes a bare file name only: a name with a folder part, a drive,
// ".." or a control character is refused by applyOk, which then writes no
// field (badName says which box). The names become paths when the page plays
// or opens them.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "viewer/pageobject.h"

namespace tamsel {

// A stored text field as a box shows it: up to its first NUL, without blanks around.
QString shownField(const QString& field);
// The text cut or blank-padded to width characters.
QString fixedField(const QString& text, int width);
// A file name without any folder part (an empty box passes).
bool isBareFileName(const QString& name);
// The leading number of a box's text, rounded half to even and kept in 32 bits.
int32_t boxNumber(const QString& text);
// A number as a box shows it ("" for 0 where the dialog empties zeros).
QString numberOrEmpty(int32_t value);

// An icon row's names and its selection: the element whose name equals PicID
// (ignoring case and blanks; the last when several do), else element 0 with
// nothing shown pressed.
struct IconChoice {
    QStringList names;
    int selected = 0;
    bool pressed = false;

    void selectFor(const QString& picId);
    QString name() const { return names.value(selected); }
    // PicID = name, PicDown = name & "Down", PicMove = name & "Move".
    void store(PageObject& o) const;
};

QStringList soundIconSets();
QStringList linkIconSets(
    int editionId);  // 35 names; 19..34 "Fehrest1".."Fehrest16" in edition 22, else empty
QStringList movieIconSets();
QStringList rolePlayIconSets();

// The first list entry whose trimmed name equals the trimmed remembered file; -1 none.
int rememberedEntry(const QStringList& entries, const QString& remembered);

struct SoundDialogModel {
    QString file, start, end;
    IconChoice icon{soundIconSets()};

    static SoundDialogModel open(const PageObject& o, bool insertMode);
    // badName: the box refused. remembered: the page window's remembered file.
    bool applyOk(PageObject& o, int editionId, QString* remembered, QString* badName = nullptr) const;
};

struct SoundLinkModel {
    QString file;
    static SoundLinkModel open(const PageObject& o, bool insertMode);
    // A width or height box: a whole number, at least 4 (text without a number reads 4).
    static int16_t linkSize(const QString& text);
    bool applyOk(PageObject& o, QString* remembered, QString* badName = nullptr) const;
};

struct ScriptLineModel {
    QString sound, start, end, sort, meaning, english, speaker, rotate;
    QString sound2, start2, end2;
    bool useDictionary = false, showTranslation = true, hidden = false;
    int32_t color = 0;

    // lastSound, lastEnd: the previous line's file and end; reuse: they fill
    // a line without a sound file.
    static ScriptLineModel open(const PageObject& o, bool insertMode, const QString& lastSound,
                                int32_t lastEnd, bool reuse, int editionId);
    // The text stored from the meaning and English boxes.
    static QString lineText(const QString& meaning, const QString& english);
    bool applyOk(PageObject& o, QString* badName = nullptr) const;
};

struct HyperLinkModel {
    QString target, hScroll, vScroll;
    static HyperLinkModel open(const PageObject& o, bool insertMode);
    // A listed page file as the target: without its extension.
    static QString targetFromEntry(const QString& entry);
    bool applyOk(PageObject& o, QString* badName = nullptr) const;
};

struct LinkIconModel {
    QString target, hScroll, vScroll;
    IconChoice icon;
    static LinkIconModel open(const PageObject& o, bool insertMode, int editionId);
    bool applyOk(PageObject& o, QString* remembered, QString* badName = nullptr) const;
};

struct MovieDialogModel {
    QString movie, subtitle;
    IconChoice icon{movieIconSets()};
    static MovieDialogModel open(const PageObject& o, bool insertMode);
    bool applyOk(PageObject& o, QString* badName = nullptr) const;
};

struct RolePlayDialogModel {
    QString wave, names, number;
    int32_t color = 0;
    int type = -1;  // -1 nothing chosen, 0 "default", 1 "Role Play Test"
    IconChoice icon{rolePlayIconSets()};
    static RolePlayDialogModel open(const PageObject& o, bool insertMode);
    // "<wave>:<names>," from the two boxes.
    static QString rolePlayText(const QString& wave, const QString& names);
    bool applyOk(PageObject& o, QString* badName = nullptr) const;
};

}  // namespace tamsel
