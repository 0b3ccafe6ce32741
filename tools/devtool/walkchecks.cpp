/*
 * Looks for layout and legibility faults in windows that are already open, and returns one line of
 * text per finding; an empty list means nothing was found. checkWindow takes any window, while
 * checkFaces and checkFaceNames look at the launcher's buttons. The first two grab buttons as
 * images and pass them to captionContrast, then compare rectangles mapped to window coordinates.
 * checkFaceNames compares picture names instead of pixels.
 */
#include "walkchecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "launcher/formselectbook.h"

namespace tamsel::dev {

namespace {

// Relative luminance, from 0 for black to 1 for white. The channels are made linear first, because
// stored colour values do not grow in step with light.
double luminance(QRgb c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// A control a learner points at or types into.
bool isControl(const QWidget* w) {
    // qobject_cast also accepts subclasses, so a push button or a list view counts through its
    // abstract base. Labels and plain containers do not count.
    return qobject_cast<const PictureButton*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const SkinScrollBar*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Shown as a learner would: every ancestor up to the window is visible.
bool shownIn(const QWidget* w, const QWidget* window) {
    // The window's own flag is not tested, but Qt does not count the children of a window that was
    // never shown as visible. Such a window therefore yields no controls to check.
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->isVisible()) return false;
    return true;
}

// An unnamed widget goes by its class name. A button "next" with the tool tip "Next page" reads:
// next "Next page".
QString nameOf(const QWidget* w) {
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (!w->toolTip().isEmpty()) name += " \"" + w->toolTip() + "\"";
    return name;
}

// A control inside another control is part of it (a scroll bar's arrows).
bool related(const QWidget* a, const QWidget* b) {
    // checkWindow has already dropped nested controls through insideControl; checkFaces has not,
    // so there this test keeps a button from being reported against its own child.
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// The walk starts at the parent, so a control does not count as inside itself. The line edit
// within a combo box is left out and the box stands for both.
bool insideControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isControl(p)) return true;
    return false;
}

}  // namespace

// Estimates how far a caption stands out without knowing its colour: the median luminance is taken
// as the face, and a value near one end of the sorted list as the text. The result runs from 1 (no
// difference) to 21 (black against white). The median is the face only while the lettering covers
// less than half of the pixels.
double captionContrast(const QImage& source) {
    const QImage face = source.convertToFormat(QImage::Format_RGB32);
    std::vector<double> values;
    values.reserve(size_t(face.width()) * size_t(face.height()));
    for (int y = 0; y < face.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
        for (int x = 0; x < face.width(); ++x) values.push_back(luminance(line[x]));
    }
    // An empty image counts as having no contrast, which also keeps the indexing below within the
    // list.
    if (values.empty()) return 1.0;
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    // The text's colour: the lightest or darkest few pixels (a caption's
    // strokes are one in a hundred of a face's pixels at least), whichever
    // lies further from the face.
    const double dark = values[values.size() / 200];
    // For a face of 100 by 40 pixels, 4000 / 200 = 20, so dark is values[20] and light is
    // values[3979]. The 20 most extreme pixels at each end are passed over, so a few stray ones do
    // not decide. Below 200 pixels the ends themselves are used.
    const double light = values[values.size() - 1 - values.size() / 200];
    const double text = std::abs(light - median) > std::abs(median - dark) ? light : dark;
    // The 0.05 keeps the divisor above zero for black. A face at 0.2 with text at 1.0 gives 1.05 /
    // 0.25 = 4.2.
    return (std::max(text, median) + 0.05) / (std::min(text, median) + 0.05);
}

QStringList checkWindow(QWidget* window, const QString& what) {
    QStringList found;
    if (!window) return found;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // The screen less its panels: what a window may take.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect frame = window->frameGeometry();
    // The frame includes the title bar and borders, and must fit as a whole: 1024x790 on a
    // 1024x768 area is reported.
    if (!area.contains(frame))
        found << QStringLiteral("%1 lies off the screen: %2,%3 %4x%5 on a %6x%7 screen")
                     .arg(what)
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(area.width())
                     .arg(area.height());
    QVector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isControl(w) && shownIn(w, window) && !insideControl(w, window) && w->width() > 0 && w->height() > 0)
            controls << w;
    for (int i = 0; i < controls.size(); ++i) {
        // A caption the program prints over a face (a plain face for a
        // missing picture, a box's button) must stand out from it too.
        if (auto* b = qobject_cast<PictureButton*>(controls[i]); b && !b->caption().trimmed().isEmpty()) {
            const double contrast = captionContrast(b->grab().toImage());
            // Text at 0.3 on a face at 0.1 gives 0.35 / 0.15, reported as 2.3:1.
            if (contrast < 3.0)
                found << QStringLiteral("%1: the caption of %2 stands out %3:1 only")
                             .arg(what, nameOf(b))
                             .arg(contrast, 0, 'f', 1);
        }
        // Controls may have different parents, so their positions compare only once mapped to the
        // window.
        const QRect a(controls[i]->mapTo(window, QPoint(0, 0)), controls[i]->size());
        if (!window->rect().contains(a))
            found << QStringLiteral("%1: %2 lies outside the window").arg(what, nameOf(controls[i]));
        // Starting at i + 1 reports each pair once.
        for (int j = i + 1; j < controls.size(); ++j) {
            if (related(controls[i], controls[j])) continue;
            const QRect b(controls[j]->mapTo(window, QPoint(0, 0)), controls[j]->size());
            // Rectangles that merely touch pass: one covering x 0 to 99 does not intersect a
            // neighbour starting at 100.
            if (a.intersects(b))
                found << QStringLiteral("%1: %2 and %3 cover each other")
                             .arg(what, nameOf(controls[i]), nameOf(controls[j]));
        }
    }
    return found;
}

QStringList checkFaces(QWidget* launcher) {
    QStringList found;
    QVector<PictureButton*> faces;
    for (PictureButton* b : launcher->findChildren<PictureButton*>())
        // A button the skin gives no picture stays a dot: no face to read.
        if (shownIn(b, launcher) && b->width() > 4 && b->height() > 4) faces << b;
    for (int i = 0; i < faces.size(); ++i) {
        const QImage face = faces[i]->grab().toImage();
        // Measured whether or not caption() holds text, so lettering that is part of the picture
        // counts too.
        const double contrast = captionContrast(face);
        // A face of one colour gives exactly 1.0; the margin up to 1.2 allows for slight shading.
        // Each face gets at most one of the two findings.
        if (contrast < 1.2)
            found << QStringLiteral("launcher: face %1 is blank").arg(nameOf(faces[i]));
        else if (contrast < 3.0)
            found << QStringLiteral("launcher: the caption of %1 stands out %2:1 only")
                         .arg(nameOf(faces[i]))
                         .arg(contrast, 0, 'f', 1);
        const QRect a(faces[i]->mapTo(launcher, QPoint(0, 0)), faces[i]->size());
        for (int j = i + 1; j < faces.size(); ++j) {
            if (related(faces[i], faces[j])) continue;
            const QRect b(faces[j]->mapTo(launcher, QPoint(0, 0)), faces[j]->size());
            if (a.intersects(b))
                found << QStringLiteral("launcher: faces %1 and %2 overlap").arg(nameOf(faces[i]), nameOf(faces[j]));
        }
    }
    return found;
}

// Reports shown buttons whose picture names differ only in case, such as "Open" and "OPEN".
// Buttons with exactly the same name are not reported.
QStringList checkFaceNames(const FormSelectBook& launcher) {
    QVector<const ElementState*> shown;
    // The index is held against buttonCount before button() is asked for it, and an element
    // without an up picture is passed over.
    for (const ElementState& e : launcher.layoutResult().elements)
        if (!e.up.isEmpty() && e.index < launcher.buttonCount() && launcher.button(e.index) &&
            shownIn(launcher.button(e.index), &launcher))
            shown << &e;
    QStringList found;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            const QString& a = shown[i]->up;
            const QString& b = shown[j]->up;
            if (a != b && a.compare(b, Qt::CaseInsensitive) == 0)
                found << QStringLiteral("launcher: buttons %1 (\"%2\") and %3 (\"%4\") wear one picture")
                             .arg(shown[i]->index)
                             .arg(a)
                             .arg(shown[j]->index)
                             .arg(b);
        }
    return found;
}

}  // namespace tamsel::dev
