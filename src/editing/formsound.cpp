/*
 * Builds the sound object dialog, in which an author names a wave file, sets where it starts and,
 * in some editions, where it ends, and listens to the result. fillFields() shows a
 * SoundDialogModel opened from the working object, and read() turns the boxes back into one for
 * ok(). play() works straight from the boxes, so a span can be tried before anything is stored.
 * The edition decides at construction whether the end controls are shown and where the transport
 * buttons sit.
 */
#include "editing/formsound.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/waveaudiodevice.h"
#include "editing/mediadialogservices.h"
#include "core/editiontraits.h"

namespace tamsel {

FormSound::FormSound(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                     MediaDialogState& state, int editionId, QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("Sound Link"), QSize(560, 318),
                        parent),
      m_editionId(editionId) {
    setObjectName(QStringLiteral("FormSound"));
    buildIconRow(soundIconSets(), QPoint(10, 10));
    addLabel(QStringLiteral("Sound File:"), QPoint(10, 66));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("TextSoundFileName"));
    m_file->setGeometry(90, 62, 220, 24);
    QListWidget* list = addFileList(QRect(10, 94, 300, 190));
    // An empty name, sent when no row is current, must not erase what the box holds.
    connect(list, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty()) m_file->setText(name);
    });

    addLabel(QStringLiteral("Start (ms):"), QPoint(330, 66));
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("TextStartPos"));
    m_start->setGeometry(410, 62, 70, 24);
    connect(addCommand(QStringLiteral("Start"), QStringLiteral("CmdStart"), QRect(486, 61, 62, 26)),
            &QPushButton::clicked, this, [this] { takeStart(); });
    QLabel* endLabel = addLabel(QStringLiteral("End (ms):"), QPoint(330, 98));
    m_end = new QLineEdit(this);
    m_end->setObjectName(QStringLiteral("TextEndPos"));
    m_end->setGeometry(410, 94, 70, 24);
    QPushButton* end = addCommand(QStringLiteral("End"), QStringLiteral("CmdEnd"), QRect(486, 93, 62, 26));
    connect(end, &QPushButton::clicked, this, [this] { takeEnd(); });
    // The end controls are created in every edition and just hidden where not wanted, so m_end is
    // valid for fillFields(), read() and play() without a check.
    const bool hasEnd = editionTraitsFor(editionId).persianAuthoring;
    for (QWidget* w :
         {static_cast<QWidget*>(endLabel), static_cast<QWidget*>(m_end), static_cast<QWidget*>(end)})
        w->setVisible(hasEnd);
    if (!hasEnd) {
        // Only edition 22 plays a span: elsewhere a sound plays from its start
        // to the end of the file, so there is no end to take.
        QLabel* note = addLabel(QStringLiteral("Plays on to the end of the file."), QPoint(330, 88));
        note->setObjectName(QStringLiteral("LabelSpanNote"));
        note->setStyleSheet(QStringLiteral("color: #555;"));
    }

    // The position line hangs on this row: its label lies at 182 with an end box (140 + 42) and at
    // 150 without one (108 + 42).
    const int row = hasEnd ? 140 : 108;  // the transport moves up where there is no end box
    connect(addCommand(QStringLiteral("Play"), QStringLiteral("CmdPlay"), QRect(330, row, 70, 27)),
            &QPushButton::clicked, this, [this] { play(); });
    connect(addCommand(QStringLiteral("Stop"), QStringLiteral("CmdStop"), QRect(408, row, 70, 27)),
            &QPushButton::clicked, this, [this] {
                // The dialog may have no player, so the button then does nothing.
                if (player()) player()->setCommand(QStringLiteral("Stop"));
            });
    addLabel(QStringLiteral("Position:"), QPoint(330, row + 42));
    m_time = new QLabel(QStringLiteral("0"), this);
    m_time->setObjectName(QStringLiteral("LabelTime"));
    m_time->setGeometry(410, row + 40, 100, 20);
    if (WaveAudioDevice* p = player())
        connect(p, &WaveAudioDevice::StatusUpdate, this,
                [this] { m_time->setText(QString::number(playerPosition())); });
    addStandardCommands(QPoint(307, 257));
}

void FormSound::fillFields() {
    const SoundDialogModel m = SoundDialogModel::open(working(), isInsertMode());
    m_file->setText(m.file);
    m_start->setText(m.start);
    m_end->setText(m.end);
    pressIcon(m.icon);
    // Filled after the boxes, so picking the remembered row replaces the file name shown from the
    // object.
    fillFileList(editionContentFolder(), QStringLiteral("*.wav"));
    selectRemembered();  // the list's selection copies the name into the box
}

SoundDialogModel FormSound::read() const {
    SoundDialogModel m;
    m.file = m_file->text();
    m.start = m_start->text();
    m.end = m_end->text();
    readIcon(m.icon);
    return m;
}

void FormSound::play() {
    const QString start = m_start->text();
    const QString end = m_end->text().trimmed();
    // An empty box is passed as -1: start "500" with a blank end gives audition(file, 500, -1).
    // The end is trimmed first, so blanks alone count as empty.
    audition(m_file->text(), start.isEmpty() ? -1 : boxNumber(start), end.isEmpty() ? -1 : boxNumber(end));
}

void FormSound::takeStart() {
    // Changes the box alone; the object gets the new start when ok() stores it.
    m_start->setText(QString::number(playerPosition()));
}

void FormSound::takeEnd() {
    m_end->setText(QString::number(playerPosition()));
}

void FormSound::ok() {
    QString bad;
    QString file;
    // On a refused store the dialog stays open and nothing is remembered. The name passed to
    // remember() is the one applyOk() hands back through file, so the store has to come first.
    if (!applied(read().applyOk(working(), m_editionId, &file, &bad), bad)) return;
    remember(file);
    closeDialog();
}

}  // namespace tamsel
