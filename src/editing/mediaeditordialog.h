#pragma once
// The frame of the author's media and link dialogs, of the plain family of
// the object editor dialogs: ordinary captioned windows (no skin, no background dragging,
// no F4) with the commands "Ok", "Cancel" and "Delete", most with an icon row
// of option-style picture buttons, a file list, and their own player for
// auditions. They keep the frame's editing protocol (EditorDialog): the
// working copy edited in place, Tag "New" for insert mode, Delete = Lock -1.
//
// Icon row: element 0 at its designed place, element i at the left of i-1
// plus its width plus 4 pixels, same top; each element shows the set's name,
// name & "Down" pressed and name & "Move" under the pointer, from the
// edition's picture library (a missing picture leaves the button blank).
//
// A box naming a file refuses a folder part: OK then writes nothing and the
// dialog says so on its status line.
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "editing/editordialog.h"
#include "platform/waveaudiodevice.h"
#include "editing/mediadialogmodels.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tamsel {

class MediaDialogServices;
struct MediaDialogState;
class PictureButton;

class MediaEditorDialog : public EditorDialog {
    Q_OBJECT
public:
    MediaEditorDialog(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                      MediaDialogState& state, const QString& caption, QSize size, QWidget* parent = nullptr);
    ~MediaEditorDialog() override;

    PictureButton* icon(int index) const { return m_icons.value(index); }
    int iconCount() const { return int(m_icons.size()); }
    int selectedIcon() const { return m_selectedIcon; }
    QListWidget* fileList() const { return m_fileList; }
    QLabel* statusLine() const { return m_status; }
    // OK: the boxes into the working copy, then close (a refused name keeps it open).
    virtual void ok() = 0;
    void cancel() { closeDialog(); }

protected:
    QPushButton* addCommand(const QString& caption, const QString& objectName, QRect geometry);
    // "Ok", "Cancel", "Delete" in a row from the point.
    void addStandardCommands(QPoint at);
    QLabel* addLabel(const QString& caption, QPoint at);
    // wrapAt: the index that starts a second row at secondRow (-1: one row).
    void buildIconRow(const QStringList& names, QPoint first, int wrapAt = -1, QPoint secondRow = {});
    void pressIcon(const IconChoice& choice);
    // The selection as the model keeps it.
    void readIcon(IconChoice& choice) const;
    void iconClicked(int index);
    QListWidget* addFileList(QRect geometry);
    // The list shows the files of the Windows-style folder that match one of
    // the ";"-separated patterns (ignoring case), sorted as a file list is.
    void fillFileList(const QString& folder, const QString& patterns);
    // Selects the list entry of the remembered file (no signal but the one the
    // dialog asks for through selectRow).
    int selectRemembered();
    void showBadName(const QString& name);
    // The model's OK went through; when it refused a name, that name is shown
    // on the status line and the dialog stays open.
    bool applied(bool ok, const QString& refusedName) {
        if (!ok) showBadName(refusedName);
        return ok;
    }
    QString remembered() const;
    void remember(const QString& name);

    // Audition on the dialog's player: the file from `from` to `to` (ms; a
    // negative value leaves that end open).
    void audition(const QString& fileName, int64_t from, int64_t to);
    void closePlayer();
    qint64 playerPosition() const;
    qint64 playerLength() const;
    WaveAudioDevice* player() const { return m_player; }

    void fillFields() override {}
    void buttonClicked(int) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    CommonDialogs& m_choices;
    MediaDialogServices& m_services;
    MediaDialogState& m_state;

private:
    QVector<PictureButton*> m_icons;
    int m_selectedIcon = 0;
    QListWidget* m_fileList = nullptr;
    QLabel* m_status = nullptr;
    QPointer<WaveAudioDevice> m_player;
};

}  // namespace tamsel
