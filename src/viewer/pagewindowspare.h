#pragma once
// The page window built ahead while the launcher waits for the learner:
// created hidden with the services the program hands every page window, its
// skin's controls made and their pictures set (FormMain::prepare), so that
// the learner's click on a book only loads the book into it and shows it.
//
// The spare holds nothing of a book or of the learner's options: Form_Load
// reads those on the click, as for a fresh window. It is thrown away, and a
// fresh window opened, when the edition, pack or skin library it was built
// for is no longer the running one. A click before it is ready opens a fresh
// window and cancels the build; a spare never built is never waited for.
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

#include "core/courseplace.h"
#include "viewer/pageservices.h"

namespace tamsel {

class AppContext;
class FormMain;

class PageWindowSpare {
public:
    using ServicesMaker = std::function<PageWindowServices()>;
    PageWindowSpare(AppContext& context, ServicesMaker services);
    ~PageWindowSpare();
    PageWindowSpare(const PageWindowSpare&) = delete;
    PageWindowSpare& operator=(const PageWindowSpare&) = delete;

    // Builds the spare delayMs from now, after the skin pictures' warm-up,
    // one part at each turn of the event loop; nothing when one is built or
    // being built.
    void prepareLater(int delayMs);
    // The page window on the current course (FormMain::openOnCurrentCourse):
    // the spare when it is ready and fits the running edition, else a fresh
    // one. A build still pending is cancelled.
    FormMain* open(int transitionDelayMs, const CoursePlace& start);
    // The spare (or its build) thrown away.
    void drop();

    bool ready() const;
    bool building() const { return m_step != Step::Idle; }

private:
    enum class Step { Idle, Create, Prepare, Paint };
    void runStep();
    QString editionKey() const;

    AppContext& m_context;
    ServicesMaker m_services;
    QTimer m_timer;
    Step m_step = Step::Idle;
    int m_waits = 0;
    QPointer<FormMain> m_spare;
    QString m_key;  // the edition the spare was built for
};

}  // namespace tamsel
