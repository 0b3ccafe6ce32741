#pragma once
// The page window as the stage of a role-play sequence: its object list,
// the viewport refresh and the line highlight, the vertical scroll bar, the
// dialogue's model sound from the course media archive (the author's file in
// author mode), the learner's recordings in the user's folder, and the
// model-line device of its audio bar. alive() turns false once the window
// starts to unload, so a running sequence stops with it.
#include <QPointer>

#include "viewer/roleplay.h"

namespace tamsel {

class FormMain;

class FormRolePlayStage : public RolePlayStage {
public:
    explicit FormRolePlayStage(FormMain& form);
    QVector<PageObject>& objects() override;
    void repaint() override;
    void highlight(int32_t fromMs, int32_t toMs, int32_t color) override;
    int verticalScroll() const override;
    void setVerticalScroll(int value) override;
    int viewportHeight() const override;
    QString modelSound(const QString& waveFileName) override;
    QString learnerRecording(const PageObject& line) override;
    void playAndWait(const QString& nativePath, int32_t fromMs, int32_t toMs) override;
    void yield() override;
    bool modelBeforeLearnerOff() const override;
    bool alive() const override;

private:
    QPointer<FormMain> m_form;
};

}  // namespace tamsel
