/*
 * Builds the script line dialog, where an author ties a stretch of sound to its text. fillFields()
 * shows a ScriptLineModel and read() collects one back for ok(). In between, soundChanged() is the
 * hub: an edit of the sound box refilters the file list, reopens the player and, for dictionary
 * lines, looks the word up. The shared dialog state carries the last sound name and end time on to
 * the next line. m_filling holds the change handlers back while the boxes are loaded, so that
 * loading does not count as editing.
 */
#include "editing/formsoundscript.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "core/globals.h"
#include "platform/waveaudiodevice.h"
#include "editing/editorchoices.h"
#include "editing/mediadialogservices.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// A non-negative number with its leading blank, as the captions join them.
QString signedText(qint64 v) {
    // 1500 becomes " 1500" and -1 stays "-1", so the sign or its blank takes one place.
    return v >= 0 ? QLatin1Char(' ') + QString::number(v) : QString::number(v);
}

}  // namespace

// The dialog is the box's Qt parent and deletes it. The object name must be plain Latin-1 text.
QLineEdit* FormSoundScript::addBox(const char* objectName, QRect geometry) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(objectName));
    box->setGeometry(geometry);
    return box;
}

FormSoundScript::FormSoundScript(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                                 MediaDialogState& state, int editionId, QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("Sound Script"), QSize(660, 414),
                        parent),
      m_editionId(editionId) {
    setObjectName(QStringLiteral("FormSoundScript"));
    addLabel(QStringLiteral("Sound File:"), QPoint(10, 16));
    m_sound = addBox("TextSoundFileName", QRect(100, 12, 190, 24));
    addLabel(QStringLiteral("Start:"), QPoint(300, 16));
    m_start = addBox("TextStartPos", QRect(340, 12, 70, 24));
    connect(addCommand(QStringLiteral("Start"), QStringLiteral("CmdStartPos"), QRect(414, 11, 52, 26)),
            &QPushButton::clicked, this, [this] { m_start->setText(QString::number(playerPosition())); });
    addLabel(QStringLiteral("End:"), QPoint(474, 16));
    m_end = addBox("TextEndPos", QRect(506, 12, 70, 24));
    connect(addCommand(QStringLiteral("End"), QStringLiteral("CmdEndPos"), QRect(580, 11, 42, 26)),
            &QPushButton::clicked, this, [this] { m_end->setText(QString::number(playerPosition())); });
    connect(addCommand(QStringLiteral("<->"), QStringLiteral("CmdExchange"), QRect(580, 42, 42, 26)),
            &QPushButton::clicked, this, [this] { exchange(); });

    addLabel(QStringLiteral("Sort:"), QPoint(10, 48));
    m_sort = addBox("TextSort", QRect(100, 44, 50, 24));
    addLabel(QStringLiteral("P ID:"), QPoint(160, 48));
    m_speaker = addBox("TextCharacter", QRect(196, 44, 40, 24));
    addLabel(QStringLiteral("Rotate Degree"), QPoint(246, 48));
    m_rotate = addBox("TextRotateDegree", QRect(340, 44, 50, 24));
    addLabel(QStringLiteral("Pos:"), QPoint(400, 48));
    m_pos = addBox("TextPos", QRect(436, 44, 70, 24));
    // Shows the playing position written by statusUpdate(); read() leaves it out of the model.
    m_pos->setReadOnly(true);

    addLabel(QStringLiteral("Meaning:"), QPoint(10, 80));
    m_meaning = addBox("TextMeaning", QRect(100, 76, 522, 24));
    m_meaning->setLayoutDirection(Qt::RightToLeft);
    addLabel(QStringLiteral("English:"), QPoint(10, 112));
    m_english = addBox("TextEnglish", QRect(100, 108, 522, 24));

    m_useDic = new QCheckBox(QStringLiteral("Use Dictionary"), this);
    m_useDic->setObjectName(QStringLiteral("CheckUseDic"));
    m_useDic->setGeometry(10, 140, 120, 22);
    m_showTranslation = new QCheckBox(QStringLiteral("Show Translation"), this);
    m_showTranslation->setObjectName(QStringLiteral("CheckShowTranslation"));
    m_showTranslation->setGeometry(134, 140, 130, 22);
    m_hidden = new QCheckBox(QStringLiteral("Hidden"), this);
    m_hidden->setObjectName(QStringLiteral("CheckHidden"));
    m_hidden->setGeometry(268, 140, 70, 22);
    auto* keepLast = new QCheckBox(QStringLiteral("Keep Last File"), this);
    keepLast->setObjectName(QStringLiteral("CheckKeepLastFile"));
    keepLast->setGeometry(342, 140, 110, 22);
    auto* check1 = new QCheckBox(QStringLiteral("Check1"), this);
    check1->setObjectName(QStringLiteral("CheckPopupMenu"));
    check1->setGeometry(456, 140, 70, 22);
    addLabel(QStringLiteral("BackColor"), QPoint(530, 143));
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("LabelBackColor"));
    m_swatch->setGeometry(596, 140, 26, 22);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFrameShape(QFrame::Box);
    // The label sends no clicks of its own; eventFilter() turns a press on it into chooseColor().
    m_swatch->installEventFilter(this);
    connect(m_useDic, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling) return;
        // The this-> is needed because the constructor's parameter named working hides the member
        // function. Solid keeps the flag as -1 for on and 0 for off.
        this->working().Solid = on ? -1 : 0;
        // The sound text may now be a word instead of a file name, so it is handled again as if
        // just typed, with the lookup if the box is checked.
        soundChanged(m_sound->text());
    });
    connect(m_showTranslation, &QCheckBox::toggled, this, [this](bool on) {
        // This flag is stored the other way round from Solid: 0 means the translation is shown, -1
        // that it is not.
        if (!m_filling) this->working().BackColor = on ? 0 : -1;
    });

    addLabel(QStringLiteral("Sound File 2:"), QPoint(10, 174));
    m_sound2 = addBox("TextSoundFileName2", QRect(100, 170, 190, 24));
    m_start2 = addBox("TextStartPos2", QRect(340, 170, 70, 24));
    connect(addCommand(QStringLiteral("Start"), QStringLiteral("CmdStartPos2"), QRect(414, 169, 52, 26)),
            &QPushButton::clicked, this, [this] { m_start2->setText(QString::number(playerPosition())); });
    m_end2 = addBox("TextEndPos2", QRect(506, 170, 70, 24));
    connect(addCommand(QStringLiteral("End"), QStringLiteral("CmdEndPos2"), QRect(580, 169, 42, 26)),
            &QPushButton::clicked, this, [this] { m_end2->setText(QString::number(playerPosition())); });

    QListWidget* list = addFileList(QRect(10, 206, 280, 178));
    // Reacts to clicks and not to a change of the current row, because soundChanged() refills this
    // list while the author types and a refill must not write into the sound box.
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { listClicked(item->text()); });
    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("HScroll1"));
    m_scroll->setGeometry(300, 206, 322, 18);
    // A single position until openSound() knows a length.
    m_scroll->setRange(1, 1);
    connect(addCommand(QStringLiteral("Play"), QStringLiteral("CmdPlay"), QRect(300, 234, 70, 27)),
            &QPushButton::clicked, this, [this] { play(); });
    connect(addCommand(QStringLiteral("Stop"), QStringLiteral("CmdStop"), QRect(378, 234, 70, 27)),
            &QPushButton::clicked, this, [this] {
                if (player()) player()->setCommand(QStringLiteral("Stop"));
            });
    connect(addCommand(QStringLiteral("Play 2"), QStringLiteral("CmdPlay2"), QRect(456, 234, 70, 27)),
            &QPushButton::clicked, this, [this] { play2(); });
    connect(addCommand(QStringLiteral("Show Dic"), QStringLiteral("CmdShowDic"), QRect(300, 272, 90, 27)),
            &QPushButton::clicked, this, [this] { showDic(); });
    addStandardCommands(QPoint(381, 357));

    connect(m_sound, &QLineEdit::textChanged, this, [this](const QString& t) { soundChanged(t); });
    // This handler has no m_filling check, so it also runs while fillFields() loads the end box,
    // and lastScriptEnd then takes the loaded value.
    connect(m_end, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_state.lastScriptEnd = boxNumber(t); });
    for (QLineEdit* box : {m_sound, m_start, m_end, m_meaning})
        connect(box, &QLineEdit::returnPressed, this, [this] { ok(); });
    // Without a player the position box and the caption are simply not updated.
    if (WaveAudioDevice* p = player())
        connect(p, &WaveAudioDevice::StatusUpdate, this, [this] { statusUpdate(); });
}

void FormSoundScript::fillFields() {
    m_filling = true;
    // Must come before the boxes are set: the model may start from the last end time, and setting
    // m_end below overwrites it in the shared state.
    const ScriptLineModel m =
        ScriptLineModel::open(working(), isInsertMode(), m_state.lastScriptSoundFile, m_state.lastScriptEnd,
                              startup().gReuseLastSoundScript, m_editionId);
    m_sound->setText(m.sound);
    m_start->setText(m.start);
    m_end->setText(m.end);
    m_sort->setText(m.sort);
    m_speaker->setText(m.speaker);
    m_rotate->setText(m.rotate);
    m_meaning->setText(m.meaning);
    m_english->setText(m.english);
    m_useDic->setChecked(m.useDictionary);
    m_showTranslation->setChecked(m.showTranslation);
    m_hidden->setChecked(m.hidden);
    setSwatch(m.color);
    m_sound2->setText(m.sound2);
    m_start2->setText(m.start2);
    m_end2->setText(m.end2);
    // Released before the next call, which would otherwise return at once; the list and player are
    // then set up once for the finished fields.
    m_filling = false;
    soundChanged(m_sound->text());
    // A remembered file found in the list is treated like a click: its name replaces the sound
    // text and it is auditioned at once.
    if (const int row = selectRemembered(); row >= 0) listClicked(fileList()->item(row)->text());
    m_sound->setFocus();
}

// Gathers the boxes without touching the working object. The speaker is trimmed here; the other
// texts are passed on as typed.
ScriptLineModel FormSoundScript::read() const {
    ScriptLineModel m;
    m.sound = m_sound->text();
    m.start = m_start->text();
    m.end = m_end->text();
    m.sort = m_sort->text();
    m.meaning = m_meaning->text();
    m.english = m_english->text();
    m.speaker = m_speaker->text().trimmed();
    m.rotate = m_rotate->text();
    m.useDictionary = m_useDic->isChecked();
    m.showTranslation = m_showTranslation->isChecked();
    m.hidden = m_hidden->isChecked();
    m.color = m_color;
    m.sound2 = m_sound2->text();
    m.start2 = m_start2->text();
    m.end2 = m_end2->text();
    return m;
}

void FormSoundScript::soundChanged(const QString& text) {
    // Typing "ab" lists "ab*.wav"; an empty box lists "*.wav", which is all wave files of the page
    // folder.
    if (m_filling) return;
    // The list shows the wave files whose names begin with what is typed.
    fillFileList(m_services.pageFolder(), text.trimmed() + QLatin1String("*.wav"));
    m_state.lastScriptSoundFile = text;
    openSound(text);
    if (m_useDic->isChecked()) {
        // The word is looked up in capitals, whatever way it was typed. The answer appears in the
        // caption, which statusUpdate() overwrites when the player next reports.
        const bool found = m_services.dictionaryHasWord(text.toUpper());
        setWindowTitle(found ? QStringLiteral("Found") : QStringLiteral("Not Found"));
    }
}

void FormSoundScript::openSound(const QString& name) {
    WaveAudioDevice* p = player();
    if (!p) return;
    // The old file is closed first, even if the new name leads to no path, so the player does not
    // keep holding a sound that is no longer named.
    p->setCommand(QStringLiteral("close"));
    const QString path = m_services.courseSoundPath(name);
    if (path.isEmpty()) return;
    p->setFileName(path);
    p->setCommand(QStringLiteral("open"));
    // One step per 100 units of length: 12500 gives a range of 1 to 125. A length of 50 divides to
    // 0 and is raised to 1, and the cap of 32767 is applied before the value is narrowed to int.
    m_scroll->setRange(1, std::max(1, int(std::min<qint64>(playerLength() / 100, 32767))));
}

void FormSoundScript::listClicked(const QString& name) {
    // Setting the box runs soundChanged() when the text differs, which refills the list and may
    // drop the clicked item. The caller therefore passes a copy of the item's text, still valid
    // for the audition.
    m_sound->setText(name);
    audition(name, -1, -1);
}

void FormSoundScript::play() {
    // Blank times are passed as -1, as with a start of "1000" and no end: audition(name, 1000,
    // -1).
    const QString end = m_end->text().trimmed();
    audition(m_sound->text(), m_start->text().isEmpty() ? -1 : boxNumber(m_start->text()),
             end.isEmpty() ? -1 : boxNumber(end));
}

void FormSoundScript::play2() {
    // The same rules as play(), applied to the second file and its own pair of times.
    const QString end = m_end2->text().trimmed();
    audition(m_sound2->text(), m_start2->text().isEmpty() ? -1 : boxNumber(m_start2->text()),
             end.isEmpty() ? -1 : boxNumber(end));
}

void FormSoundScript::exchange() {
    // The end moves into the start and the old start is dropped: 1000 and 2500 become 2500 and an
    // empty end, ready for the next stretch. The end is cleared last because the start is copied
    // from it.
    m_start->setText(m_end->text());
    m_end->clear();
}

void FormSoundScript::statusUpdate() {
    const qint64 pos = playerPosition();
    // At 1500 of 3000 the caption reads " 1500From  3000", each number bringing its own leading
    // blank.
    setWindowTitle(signedText(pos) + QLatin1String("From ") + signedText(playerLength()));
    m_pos->setText(QString::number(pos));
}

void FormSoundScript::showDic() {
    const QString name = m_services.showDictionary(this, m_english->text());
    // An accepted name goes through soundChanged() like a typed one, so its file is opened as
    // well.
    if (!name.isEmpty() && isBareFileName(name)) m_sound->setText(name);
}

void FormSoundScript::setSwatch(int32_t color) {
    m_color = color;
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, colorFromWindows(color));
    m_swatch->setPalette(p);
}

void FormSoundScript::chooseColor() {
    // With no colour chosen, the swatch and m_color stay as they are.
    if (const auto c = m_choices.chooseColor(colorFromWindows(working().Extra), this))
        setSwatch(colorToWindows(*c));
}

bool FormSoundScript::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_swatch && event->type() == QEvent::MouseButtonPress) {
        chooseColor();
        return true;
    }
    return MediaEditorDialog::eventFilter(watched, event);
}

void FormSoundScript::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Handled before the base class so that Escape leaves through closeDialog(), as OK does.
        closeDialog();
        return;
    }
    MediaEditorDialog::keyPressEvent(event);
}

void FormSoundScript::ok() {
    // Read once and kept, because the sound is needed again after the store for the dictionary
    // call.
    const ScriptLineModel m = read();
    QString bad;
    // A refused store ends here: no dictionary is opened and the dialog stays up with its entries.
    if (!applied(m.applyOk(working(), &bad), bad)) return;
    // A dictionary line: the author sees the word's entry.
    if (m.useDictionary && editionTraitsFor(m_editionId).authorSeesWordEntry) m_services.showDictionary(this, m.sound);
    closeDialog();
}

}  // namespace tamsel
