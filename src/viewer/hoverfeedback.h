#pragma once
// What the pointer resting on a page object brings up, and takes away when it
// leaves: an icon's hover picture or hover strip, a Message's picture popup
// (when it opens on mouse-over), the meaning label with a word's meaning, a
// script line's translation, a tip or an answer box's accepted answers, and in
// author mode the outlines of links and script lines and, with Shift, the
// object's geometry.
//
// Marks are drawn on the viewport only and go at its next refresh; the label
// and the popups stay until the pointer leaves the object. The stored objects
// are never changed here: names are cleaned up on local copies.
#include <QFont>
#include <QPointer>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

#include "viewer/pageobject.h"

class QLabel;

namespace tamsel {

class ObjectActions;
class ObjectPainter;
class PageHost;
class PagePopups;
class WordDictionary;

// Where the meaning label goes: above the object, or below it when there is
// no room above, shifted left so that it ends at the canvas's right edge.
QPoint placeMeaningLabel(const PageObject& object, QSize label, int h, int v, int canvasWidth);

// "Left: \t 10\r\nTop: ..." as the author's Shift hover shows it.
QString objectGeometryText(const PageObject& object);

// The translation part of a script line's text (before the first "//"), with
// line breaks removed, trimmed, and the Persian keheh (Windows-1256 152)
// written as the Arabic kaf (223); edition 10 also drops every "'".
QString scriptLineTranslation(const QString& text, bool dropApostrophes);

// Whether the page's translate button shows: the edition has one
// (translateButtonLeft not 0) and a script line of the page has a translation.
bool IsThereisAnyTranslation(const QVector<PageObject>& objects, int translateButtonLeft);

class HoverFeedback {
public:
    using AnswerText = std::function<QString(int objectIndex)>;

    // label: the meaning label (a child of the canvas), owned by the window;
    // given its look (white on black) when it first shows a meaning.
    // answers: an answer box's accepted answers while the key is shown.
    HoverFeedback(PageHost& host, ObjectPainter& painter, ObjectActions& actions, PagePopups& popups,
                  WordDictionary& dictionary, QLabel* label, AnswerText answers = {});

    // Leaves the old object (when it differs and is an object), enters the
    // new one (-1: none); old takes the new index.
    void MouseOver(int16_t newObject, int16_t& oldObject, int shift);
    void hideLabel();
    QLabel* label() const { return m_label; }
    // The author's plain translation: every hovered translation line's
    // translation goes to show (empty: nowhere).
    void setTranslationShown(std::function<void(const QString&)> show);

private:
    void leave(const PageObject& old);
    void enter(int index, int shift);
    void showLabel(const PageObject& o, const QString& caption, const QFont& font, Qt::Alignment alignment,
                   bool visible = true);
    void outline(const PageObject& o, const QColor& colour);
    QFont tipFont() const;

    PageHost& m_host;
    ObjectPainter& m_painter;
    ObjectActions& m_actions;
    PagePopups& m_popups;
    WordDictionary& m_dictionary;
    QLabel* m_label;
    AnswerText m_answers;
    std::function<void(const QString&)> m_showTranslation;
};

}  // namespace tamsel
