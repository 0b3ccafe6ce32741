#pragma once
// Two small services for skinned windows. SetWindowTranslucent gives a whole
// top-level window one opacity (0 invisible .. 255 opaque): the splash fades
// with it, the progress reports show at 240. SkinBackedBox paints a list box,
// text box or static text over a tiled skin picture instead of a plain
// colour, with the text drawn transparently; the box repaints whole whenever
// its content scrolls or changes, so the tiles stay aligned with the box.
//
// Invariants: a box with no picture (a name missing from the library) is
// left exactly as it was; uninstalling puts the box's own palette and
// background filling back. Each installation serves its own box, so any
// number of windows may carry skin-backed boxes at once.
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <cstdint>

class QWidget;

namespace tamsel {

void SetWindowTranslucent(QWidget* window, uint8_t alpha);

class SkinBackedBox : public QObject {
    Q_OBJECT
public:
    explicit SkinBackedBox(QObject* parent = nullptr);
    ~SkinBackedBox() override;

    // Installs the picture as the box's background; false (nothing changed)
    // when the picture is null or there is no box. A box already carrying
    // one is uninstalled first.
    bool install(QWidget* box, const QImage& picture);
    void uninstall();
    bool installed() const { return !m_box.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaintWhole();

    QPointer<QWidget> m_box;
    QPalette m_oldPalette;
    bool m_oldAutoFill = false;
    bool m_oldViewportAutoFill = false;
};

}  // namespace tamsel
