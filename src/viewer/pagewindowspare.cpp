#include "viewer/pagewindowspare.h"

#include <QStringList>

#include "core/appcontext.h"
#include "core/globals.h"
#include "platform/picturelibrary.h"
#include "viewer/formmain.h"
#include "viewer/pagenavigation.h"
#include "viewer/pagepicture.h"
#include "viewer/pageskinwarmup.h"
#include "viewer/pagewindowrow.h"

namespace tamsel {

namespace {
constexpr int kWaitForPicturesMs = 50;  // the skin pictures' warm-up still running
constexpr int kMostWaits = 40;          // then the spare decodes what is left itself

// The picture of the page Form_Load goes to: the start's page in the book's
// first part (when that part is open in the unit; else the guess is wrong
// and only costs a read).
QString firstPagePicture(const CoursePlace& start) {
    const CourseState& c = course();
    if (c.gLessonParts.isEmpty() || c.gLessonParts[0].Html == 1 || start.unitCode.isEmpty()) return {};
    return PageNavigation::pageName(start.unitCode, c.gLessonParts[0].Letter, start.pageNumber + 1);
}
}  // namespace

PageWindowSpare::PageWindowSpare(AppContext& context, ServicesMaker services)
    : m_context(context), m_services(std::move(services)) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { runStep(); });
}

PageWindowSpare::~PageWindowSpare() {
    drop();
}

// What the window took from the running edition besides its skin (which
// FormMain::fitsRunningCourse compares): its row of the page window table, its
// layout and mode, its picture library.
QString PageWindowSpare::editionKey() const {
    const EditionConstants& e = edition();
    return QStringList{QString::number(startup().gEditionId),
                       e.gResourceDll,
                       QString::number(e.gWideScreen),
                       QString::number(int(e.gDesignMode)),
                       QString::number(quintptr(&pageWindowRow()), 16),
                       QString::number(m_context.pictureLibrary() ? m_context.pictureLibrary()->serial() : 0)}
        .join(QLatin1Char('|'));
}

void PageWindowSpare::prepareLater(int delayMs) {
    if (m_spare || building()) return;
    m_step = Step::Create;
    m_waits = 0;
    m_timer.start(delayMs);
}

void PageWindowSpare::runStep() {
    switch (m_step) {
        case Step::Idle:
            return;
        case Step::Create:
            // The pictures come from the warm-up's cache: decoding them here
            // would hold the launcher for one long turn.
            if (pageSkinPicturesWarming() && m_waits++ < kMostWaits) {
                m_timer.start(kWaitForPicturesMs);
                return;
            }
            m_key = editionKey();
            m_spare = new FormMain(m_context, nullptr, m_services ? m_services() : PageWindowServices{});
            m_step = Step::Prepare;
            m_timer.start(0);
            return;
        case Step::Prepare:
            m_step = Step::Paint;
            if (m_spare) m_spare->prepare();
            m_timer.start(0);
            return;
        case Step::Paint:
            m_step = Step::Idle;
            if (m_spare) m_spare->prepareFirstPaint();
            return;
    }
}

bool PageWindowSpare::ready() const {
    return m_spare && m_spare->prepared() && !building();
}

void PageWindowSpare::drop() {
    m_timer.stop();
    m_step = Step::Idle;
    delete m_spare.data();
}

FormMain* PageWindowSpare::open(int transitionDelayMs, const CoursePlace& start) {
    pageWindowOpening();
    // The first page's picture is read and decoded while the window is made ready.
    startPagePictureAhead(firstPagePicture(start));
    // A spare made but not yet prepared is prepared by its Form_Load.
    FormMain* spare =
        m_spare && m_key == editionKey() && m_spare->fitsRunningCourse() ? m_spare.data() : nullptr;
    if (spare) m_spare.clear();
    drop();
    if (spare) return FormMain::openOnCurrentCourse(spare, transitionDelayMs, start);
    FormMain* form = FormMain::openOnCurrentCourse(m_context, transitionDelayMs,
                                                   m_services ? m_services() : PageWindowServices{}, start);
    narrowFirstPaint(form);
    return form;
}

}  // namespace tamsel
