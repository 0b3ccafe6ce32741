/*
 * Holds the helpers for opening a movie and showing its captions. WaitForMovieOpen() runs a nested
 * event loop until the player leaves its loading state, and ReportMovieNotFound() picks between a
 * missing-file message and a reason the file cannot play. SubtitleStrip keeps one caption with its
 * drawing mode and repaints when either changes.
 */
#include "movie/moviesupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "core/messagebox.h"
#include "core/persiandraw.h"
#include "platform/logger.h"
#include "platform/mediacomponents.h"
#include "platform/mediaplayercontrol.h"
#include "platform/mediaservices.h"

namespace tamsel {

bool WaitForMovieOpen(MediaPlayerControl& player, QObject* guard, int boundMs) {
    if (player.openState() == MediaPlayerControl::MediaOpen) return true;
    // The wait is for a load already under way; a player in any other state fails at once, without
    // running the loop.
    if (player.openState() != MediaPlayerControl::MediaLoading) return false;
    // The nested loop delivers events that may destroy the guard, so it is tracked by a weak
    // pointer.
    QPointer<QObject> alive(guard);
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&player, &MediaPlayerControl::OpenStateChange, &loop, [&loop](int state) {
        if (state != MediaPlayerControl::MediaLoading) loop.quit();
    });
    if (guard) QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
    bound.start(boundMs);
    loop.exec();
    // Return before touching the player, which may have gone along with the guard.
    if (!alive && guard) return false;
    // The loop ends alike on success, failure and timeout, so the state is read again to tell them
    // apart.
    const bool open = player.openState() == MediaPlayerControl::MediaOpen;
    if (!open)
        logWarning(QStringLiteral("movie: %1 did not open within %2 ms").arg(player.URL()).arg(boundMs));
    return open;
}

void ReportMovieNotFound(const QString& moviePath, const QString& filePath) {
    const QString fileName = QFileInfo(moviePath).fileName();
    // A path ending in a separator has no file name, so the whole path is shown instead.
    const QString name = fileName.isEmpty() ? moviePath : fileName;
    // The disk is checked only for an absolute path; a relative one would be looked up from the
    // process's working directory.
    const QString path = filePath.isEmpty() ? moviePath : filePath;
    // A file that is there but did not open: the learner is told why, not
    // sent looking for a file they have.
    if (QDir::isAbsolutePath(path) && QFileInfo(path).isFile()) {
        QString why;  // the media module's reason when it cannot be loaded
        if (mediaServices(&why)) why = MissingMediaComponentFor(path);
        if (why.isEmpty()) why = QStringLiteral("cannot play %1: the file could not be decoded").arg(name);
        logWarning(QStringLiteral("movie: ") + why + QStringLiteral(" (") + path + QLatin1Char(')'));
        ShowMessage(why, kButtonsOk);
        return;
    }
    ShowMessage(QStringLiteral("File Not Found:") + name, kButtonsOk);
}

SubtitleStrip::SubtitleStrip(QWidget* parent) : QWidget(parent) {
    m_font = QFont(QStringLiteral("Arial"), 9, QFont::Bold);
    // Qt does not clear the background for an opaque widget, so paintEvent() must fill the whole
    // rectangle before any early return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SubtitleStrip::setCaption(const QString& text, bool persianGlyphs) {
    // The movie's timer sets the same caption again and again; stopping here saves a repaint each
    // time.
    if (text == m_text && persianGlyphs == m_persian) return;
    m_text = text;
    m_persian = persianGlyphs;
    update();
}

void SubtitleStrip::setBackColor(const QColor& color) {
    m_back = color;
    update();
}

void SubtitleStrip::setTextFont(const QFont& font) {
    m_font = font;
    update();
}

void SubtitleStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_back);
    if (m_text.isEmpty()) return;
    const QRectF box = QRectF(rect()).adjusted(4, 3, -4, -3);
    p.setPen(Qt::white);
    if (m_persian) {
        PersianTextPainter painter(m_font, QStringLiteral("Flash"));
        const QSizeF size = painter.size(m_text);
        QRectF r = box;
        // Centres the text vertically without letting it start above the box: in a 69-pixel strip
        // the box is 63 high, so text 30 high starts at 3 + 16.5 = 19.5, while text taller than 63
        // starts at 3.
        r.setTop(box.top() + std::max<qreal>(0, (box.height() - size.height()) / 2));
        painter.draw(p, r, m_text, Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    p.setFont(m_font);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void SubtitleStrip::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the strip before the release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace tamsel
