/*
 * Offers the installed acoustic models in a drop-down list and saves the name of the picked one in
 * the course options. The constructor fills the list and m_versions side by side, and CmdOk_Click
 * uses the list's row as an index into m_versions. Both must therefore keep the same length and
 * order.
 */
#include "speech/formrecoadvance.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "platform/recognizer.h"

namespace tamsel {

namespace {
constexpr const char* kDefaultModel = "en-us";
}

FormRecoAdvance::FormRecoAdvance(CourseOptions& options, QWidget* parent, const QString& modelRoot)
    : QDialog(parent), m_options(options) {
    setObjectName(QStringLiteral("FormRecoAdvance"));
    setWindowTitle(QStringLiteral("Advanced Speech Recognition Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(351, 196);
    auto* engine = new QRadioButton(QStringLiteral("Speech Recognizer Engine"), this);
    engine->setObjectName(QStringLiteral("OptionRecoType_0"));
    engine->setGeometry(31, 36, 280, 20);
    engine->setChecked(true);
    auto* label = new QLabel(QStringLiteral("Speech Engeen"), this);
    label->setGeometry(50, 66, 96, 18);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setGeometry(148, 62, 185, 21);
    auto* current = new QRadioButton(QStringLiteral("Use Current Windows Engine"), this);
    current->setObjectName(QStringLiteral("OptionRecoType_1"));
    current->setGeometry(31, 103, 280, 20);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setGeometry(100, 139, 53, 22);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(198, 139, 53, 23);
    m_note = new QLabel(this);
    m_note->setGeometry(10, 168, 331, 24);
    m_note->setWordWrap(true);
    QFont small = m_note->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_note->setFont(small);

    for (const AcousticModel& model : Recognizer::installedModels(modelRoot)) {
        // The visible text carries a prefix, so the bare name that the option stores is kept
        // separately in m_versions.
        m_combo->addItem(QStringLiteral("PocketSphinx %1").arg(model.name), model.modelFolder);
        m_versions << model.name;
    }
    if (m_versions.isEmpty())
        m_note->setText(QStringLiteral("No acoustic model is installed (pocketsphinx-en-us)."));
    QString wanted = m_options.speechVersion();
    if (wanted.isEmpty()) wanted = QLatin1String(kDefaultModel);
    // indexOf() returns -1 when the wanted model is not installed. The list then shows no
    // selection instead of silently offering another model.
    m_combo->setCurrentIndex(int(m_versions.indexOf(wanted)));
    connect(m_ok, &QPushButton::clicked, this, &FormRecoAdvance::CmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void FormRecoAdvance::CmdOk_Click() {
    const int i = m_combo->currentIndex();
    // Catches the row -1 of an empty list or a missing model, so the stored name stays unchanged.
    if (i < 0 || i >= m_versions.size()) return;
    m_options.setSpeechVersion(m_versions[i]);
}

void FormRecoAdvance::showModal(CourseOptions& options, QWidget* parent) {
    // No model root is passed, so the search uses the default folder.
    runModal(new FormRecoAdvance(options, parent));
}

}  // namespace tamsel
