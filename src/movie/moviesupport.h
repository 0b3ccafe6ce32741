#pragma once
// What the three movie windows share: the bounded wait for a movie to open,
// the message for a movie that cannot be opened, and the subtitle strip that
// draws English text or Persian glyph text.
//
// The wait lets window events through and ends when the player reports the
// media open, when it fails, when the window it guards goes, or after the
// bound, so a missing or damaged file never leaves an invisible modal wait.
#include <QFont>
#include <QString>
#include <QWidget>

namespace tamsel {

class MediaPlayerControl;

inline constexpr int kMovieOpenBoundMs = 10000;

// True when the player's open state reached 13 (media open) within boundMs.
bool WaitForMovieOpen(MediaPlayerControl& player, QObject* guard, int boundMs = kMovieOpenBoundMs);
// The skinned "File Not Found:" box with the movie's name (moviePath's file
// name). When the file (filePath, or moviePath when empty) is there, the box
// says why it cannot be played instead: "cannot play .mpg: the MPEG demuxer
// is not installed (package ...)" when a media component its type needs is
// missing, "Sound, movies and speech are not available: ..." when the media
// module cannot be loaded, else that the file could not be decoded.
void ReportMovieNotFound(const QString& moviePath, const QString& filePath = {});

// The subtitle label: black, white bold text centred; Persian text is glyph
// text of the legacy "Flash" family, drawn by the Persian drawing layer.
class SubtitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit SubtitleStrip(QWidget* parent = nullptr);
    void setCaption(const QString& text, bool persianGlyphs);
    QString caption() const { return m_text; }
    bool isPersian() const { return m_persian; }
    void setBackColor(const QColor& color);
    void setTextFont(const QFont& font);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    bool m_persian = false;
    QColor m_back = Qt::black;
    QFont m_font;
};

}  // namespace tamsel
