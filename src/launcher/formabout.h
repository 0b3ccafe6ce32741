#pragma once
// The about box: the library picture "about_background" in a window of its
// size, centred. The team layout of the pack series and edition 25 puts a row
// of member buttons on it; pointing at one shows that member's picture in an
// inset box. A left click on the window or Esc closes it.
#include <QImage>
#include <QLabel>
#include <QVector>

#include "core/skinnedform.h"

namespace tamsel {

class PictureButton;

class FormAbout : public SkinnedForm {
    Q_OBJECT
public:
    explicit FormAbout(QWidget* parent = nullptr);
    // Form_Load: background (and team buttons where the edition has them).
    void load();
    bool hasTeamLayout() const { return m_team; }
    QLabel* pictureInfo() const { return m_info; }
    // Team buttons 0 to 7 (none outside the team layout).
    PictureButton* teamButton(int index) const { return m_buttons.value(index); }
    // The pointer is over a team button / has left it.
    void pointAt(int index);
    void leaveButton();
    void pressTeamButton(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_team = false;
    QLabel* m_info = nullptr;
    QVector<PictureButton*> m_buttons;
};

}  // namespace tamsel
