#pragma once
// The role-play start dialog: the characters of the dialogue (and "All" in a
// normal role play), Play (hear the learner's recordings) or Record (speak
// the learner's lines), Delete of this dialogue's recordings, Start and Exit.
// In a test role play (variant 1) only the character is chosen; the window
// is cut to 270 pixels, its bottom strip moved up under the list.
//
// The dialog decides and closes; RolePlay (roleplay.h) runs what it decided
// and shows it again after each pass. Its decision goes into the Choice the
// caller passes and the run's character (Exit ends the run); a Choice that
// holds the start of a pass before selects that pass's character again.
// Skin: "RolePlaybackground", the list on "RoleListBoxbackground".
#include <QVector>

#include "core/skinnedform.h"
#include "speech/dialogueturns.h"

class QListWidget;

namespace tamsel {

class PictureButton;
class RolePlayRun;

class FormRolePlayStart : public SkinnedForm {
    Q_OBJECT
public:
    enum ButtonIndex { Delete = 0, Exit = 1, Start = 2, CloseBox = 3 };
    enum MediaIndex { Play = 0, Record = 1 };
    struct Choice {
        bool start = false;  // false: Exit, the close box, or the window went otherwise
        int learnerRole = -1;
        int mode = 2;  // 1 Play, 2 Record
    };

    // run: the role play the dialog belongs to (null: none).
    FormRolePlayStart(const QString& objectText, int variant, QVector<DialogueLine> lines, Choice* choice,
                      RolePlayRun* run = nullptr, QWidget* parent = nullptr);
    ~FormRolePlayStart() override;

    QListWidget* characters() const { return m_list; }
    PictureButton* button(int index) const { return m_buttons[index]; }
    PictureButton* mediaButton(int index) const { return m_media[index]; }
    int selectedMedia() const { return m_selectedMedia; }
    bool deleteEnabled() const;

    void MyButtons_Click(int index);
    void MyButtonMedia_Click(int index);
    bool HasRecordedFiles() const;

private:
    void setDeleteEnabled(bool on);
    void selectMedia(int index);
    void leave();

    RolePlayObjectText m_object;
    int m_variant;
    QVector<DialogueLine> m_lines;
    Choice* m_choice;
    RolePlayRun* m_run;
    QListWidget* m_list = nullptr;
    PictureButton* m_buttons[4] = {};
    PictureButton* m_media[2] = {};
    int m_selectedMedia = Record;
};

}  // namespace tamsel
