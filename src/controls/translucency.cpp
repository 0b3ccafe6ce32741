/*
 * Sets the opacity of a top-level window and paints a box over a tiled picture. install saves the
 * box's palette and fill flags, puts the tiles in their place, then hooks up an event filter and
 * the scroll and model signals, which lead to repaintWhole. uninstall undoes this and also runs
 * from the destructor and before a new installation. m_box marks the installed state: while it is
 * null, uninstall and repaintWhole do nothing.
 */
#include "controls/translucency.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QBrush>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace tamsel {

void SetWindowTranslucent(QWidget* window, uint8_t alpha) {
    if (!window) return;
    // A child widget fades its whole window, since window() climbs to the top level. Dividing by
    // 255.0 keeps the fraction: 240 gives about 0.94, where integer division would give 0.
    window->window()->setWindowOpacity(alpha / 255.0);
}

SkinBackedBox::SkinBackedBox(QObject* parent) : QObject(parent) {}

SkinBackedBox::~SkinBackedBox() {
    uninstall();
}

bool SkinBackedBox::install(QWidget* box, const QImage& picture) {
    if (!box || picture.isNull()) return false;
    // This must come before the palette is saved, or a second install on the same box would record
    // the tiles as its original look.
    uninstall();
    m_box = box;
    m_oldPalette = box->palette();
    m_oldAutoFill = box->autoFillBackground();
    const QBrush tiles(picture);
    QPalette skin = box->palette();
    // Lists and text boxes fill with Base, static texts with Window; both
    // become the tiles, and nothing else paints a background under the text.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        skin.setBrush(group, QPalette::Base, tiles);
        skin.setBrush(group, QPalette::Window, tiles);
    }
    box->setPalette(skin);
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
    // A scroll area draws its content on the viewport, a separate widget with its own fill flag
    // and its own resize events.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) {
        m_oldViewportAutoFill = area->viewport()->autoFillBackground();
        area->viewport()->setAutoFillBackground(true);
        area->viewport()->installEventFilter(this);
        // A scroll moves the drawn pixels, tiles included: draw them afresh.
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &SkinBackedBox::repaintWhole);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(box); view && view->model()) {
        connect(view->model(), &QAbstractItemModel::rowsInserted, this, &SkinBackedBox::repaintWhole);
        connect(view->model(), &QAbstractItemModel::rowsRemoved, this, &SkinBackedBox::repaintWhole);
        connect(view->model(), &QAbstractItemModel::dataChanged, this, &SkinBackedBox::repaintWhole);
        connect(view->model(), &QAbstractItemModel::modelReset, this, &SkinBackedBox::repaintWhole);
    }
    repaintWhole();
    return true;
}

void SkinBackedBox::uninstall() {
    // m_box is a QPointer, so it is also null once the box has been destroyed, and nothing is
    // restored then.
    if (!m_box) return;
    QWidget* box = m_box;
    m_box = nullptr;
    box->removeEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) {
        area->viewport()->removeEventFilter(this);
        area->viewport()->setAutoFillBackground(m_oldViewportAutoFill);
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->disconnect(this);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(box); view && view->model())
        view->model()->disconnect(this);
    box->setPalette(m_oldPalette);
    box->setAutoFillBackground(m_oldAutoFill);
    box->update();
}

bool SkinBackedBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::EnabledChange:
            repaintWhole();
            break;
        default:
            break;
    }
    // The base class returns false, so the box still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void SkinBackedBox::repaintWhole() {
    if (!m_box) return;
    // update() only queues a paint, so a burst of model signals ends in few repaints.
    m_box->update();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_box.data())) area->viewport()->update();
}

}  // namespace tamsel
