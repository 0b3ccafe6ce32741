#pragma once
// The dictionaries' meaning label: one meaning in the glyph codes of the
// legacy family "Tarkib" (the codes of the program's Persian font), drawn
// right-aligned, right to left, with a Unicode Persian font.
#include <QColor>
#include <QWidget>

namespace tamsel {

class MeaningLabel : public QWidget {
    Q_OBJECT
public:
    explicit MeaningLabel(QWidget* parent = nullptr);
    void setGlyphText(const QString& glyphs);
    const QString& glyphText() const { return m_glyphs; }
    // The Unicode text drawn (visual order), for tests and the developer tool.
    QString drawnText() const;
    // A transparent label leaves its window's picture behind the text.
    void setBackColor(const QColor& color) {
        m_back = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyphs;
    QColor m_back;  // invalid: transparent
};

}  // namespace tamsel
