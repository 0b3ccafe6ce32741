/*
 * Links a movie and a title file to an object, with an icon to show for it. The constructor builds
 * the controls, fillFields() loads them from the working object and lists the edition's movies,
 * and ok() gathers them into a fresh MovieDialogModel to be applied. A click in the list fills
 * only the movie box; the title is typed.
 */
#include "editing/formmovie.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/globals.h"
#include "platform/winpath.h"
#include "editing/mediadialogservices.h"

namespace tamsel {

FormMovie::FormMovie(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                     MediaDialogState& state, QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("Movie Link"), QSize(480, 330),
                        parent) {
    setObjectName(QStringLiteral("FormMovie"));
    buildIconRow(movieIconSets(), QPoint(10, 10));
    addLabel(QStringLiteral("Movie File:"), QPoint(10, 66));
    m_movie = new QLineEdit(this);
    m_movie->setObjectName(QStringLiteral("TextMovieFileName"));
    m_movie->setGeometry(90, 62, 220, 24);
    addLabel(QStringLiteral("Title File:"), QPoint(10, 98));
    m_subtitle = new QLineEdit(this);
    m_subtitle->setObjectName(QStringLiteral("TextSubtitleFileName"));
    m_subtitle->setGeometry(90, 94, 220, 24);
    QListWidget* list = addFileList(QRect(10, 126, 300, 160));
    list->setObjectName(QStringLiteral("FileMovieFileName"));
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_movie->setText(item->text()); });
    addStandardCommands(QPoint(227, 292));
}

void FormMovie::fillFields() {
    const MovieDialogModel m = MovieDialogModel::open(working(), isInsertMode());
    if (!isInsertMode()) {
        m_movie->setText(m.movie);
        m_subtitle->setText(m.subtitle);
        pressIcon(m.icon);
    }
    const EditionConstants& e = edition();
    // The edition code becomes a folder name in the path, so it must pass as a single path
    // component; otherwise the list is not filled here.
    if (!e.gProgramFolder.isEmpty() && winpath::isSafeComponent(e.gEditionCode))
        fillFileList(e.gProgramFolder + QStringLiteral("123.tzh\\mpg\\") + e.gEditionCode + QLatin1Char('\\'),
                     QStringLiteral("*.mpg;*.wmv"));
}

void FormMovie::ok() {
    MovieDialogModel m;
    m.movie = m_movie->text();
    m.subtitle = m_subtitle->text();
    readIcon(m.icon);
    QString bad;
    // When applied() returns false the dialog stays open with its fields intact, so the entry can
    // be corrected.
    if (!applied(m.applyOk(working(), &bad), bad)) return;
    closeDialog();
}

}  // namespace tamsel
