/*
 * Shows the learner's profile in a modal window and lets it be edited, saved and exported with the
 * progress file. The constructor only builds the widgets; load() then sizes the window and fills
 * the boxes, so it has to run before the window is shown. Saving reads the progress document
 * afresh instead of keeping the one from load(). The fields as last loaded or saved stay in
 * m_remembered, and the export compares the boxes with them to decide whether to offer a save
 * first.
 */
#include "progress/formsendinfo.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "core/skin.h"
#include "platform/winpath.h"
#include "platform/xmldocument.h"
#include "progress/filechooser.h"
#include "progress/progressstore.h"

namespace tamsel {

namespace {

const QColor kBack(193, 214, 185);
// A twip is 1/1440 inch, so 15 of them make one pixel at 96 dpi.
constexpr int kTwips = 15;

// Integer division drops any fraction of a pixel: (2130, 2400, 1050, 375) becomes x 142, y 160, 70
// wide and 25 high.
QRect twips(int left, int top, int width, int height) {
    return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

struct BoxPlace {
    const char* caption;
    QRect captionPlace;
    const char* name;
    QRect place;
    int maxLength;
};

// The rows must stay in the order of the targets array in the constructor, which pairs them by
// index. A new row also needs a target there and a higher loop limit.
const BoxPlace kBoxes[] = {
    {"*Name:", twips(2130, 2400, 1050, 375), "TextName", twips(3510, 2400, 3200, 375), 20},
    {"*Family:", twips(2130, 2880, 1050, 375), "TextFamily", twips(3510, 2880, 3200, 375), 20},
    {"*E-mail:", twips(2130, 3360, 1050, 375), "Textemail", twips(3510, 3360, 3200, 375), 50},
    {"Telephone:", twips(2190, 3840, 1050, 375), "TextTelephone", twips(3510, 3840, 3200, 375), 15},
    {"Mobile:", twips(2190, 4320, 1050, 375), "TextMobile", twips(3510, 4320, 3200, 375), 15},
};

QFont formFont() {
    QFont f(QStringLiteral("Arial"));
    // 9.75 points are 13 pixels at 96 dpi.
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

void plainBox(const QString& text) {
    ShowMessage(text, kButtonsOk, false, 0, QString());
}

}  // namespace

FormSendInfo::FormSendInfo(FileChooser& chooser, QWidget* parent) : QDialog(parent), m_chooser(chooser) {
    setObjectName(QStringLiteral("FormSendInfo"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBack);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(formFont());
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("PictureInfo"));
    // Captions grow to their text: the stand-in for Arial may be wider than the design font.
    auto label = [this](const QString& text, const QRect& place) {
        auto* l = new QLabel(text, m_picture);
        l->setGeometry(place);
        // Only the width may grow. A caption place of 1050 twips is 70 pixels, so a text that
        // needs 82 gets 82, while the height stays 25. The empty user name label keeps its full
        // place, because its text is set later.
        if (!text.isEmpty()) l->resize(std::max(place.width(), l->sizeHint().width()), place.height());
        return l;
    };
    label(QStringLiteral("Current User Profile"), twips(3540, 1260, 1935, 435));
    label(QStringLiteral("User Name:"), twips(2220, 1980, 1200, 375));
    m_userName = label(QString(), twips(3540, 1980, 3135, 375));
    m_userName->setObjectName(QStringLiteral("textusername"));
    // Holds the addresses of the members, so the loop can store each new box in its own member.
    QLineEdit** targets[] = {&m_name, &m_family, &m_email, &m_telephone, &m_mobile};
    for (int i = 0; i < 5; ++i) {
        const BoxPlace& b = kBoxes[i];
        label(QString::fromLatin1(b.caption), b.captionPlace);
        auto* box = new QLineEdit(m_picture);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setGeometry(b.place);
        box->setMaxLength(b.maxLength);
        // Lets eventFilter() see each key press before the box does.
        box->installEventFilter(this);
        *targets[i] = box;
    }
    auto button = [this](const char* text, const char* name, const QRect& place) {
        auto* b = new QPushButton(QString::fromLatin1(text), m_picture);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        b->setAutoFillBackground(true);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kBack);
        b->setPalette(p);
        return b;
    };
    // The lambda drops the checked flag that clicked() sends.
    connect(button("Save", "CmdSave", twips(2880, 4800, 975, 375)), &QPushButton::clicked, this,
            [this] { CmdSave_Click(); });
    connect(button("Cancel", "Cmdcancel", twips(3960, 4800, 975, 375)), &QPushButton::clicked, this,
            &QWidget::close);
    connect(button("Export", "CmdExport", twips(5100, 4800, 915, 375)), &QPushButton::clicked, this,
            [this] { CmdExport_Click(); });
    setTabOrder(m_name, m_family);
    setTabOrder(m_family, m_email);
    setTabOrder(m_email, m_telephone);
    setTabOrder(m_telephone, m_mobile);
}

void FormSendInfo::load() {
    const QImage background = LoadResourcePicture(QStringLiteral("Mainform_BackGroundBig"));
    if (!background.isNull()) {
        m_picture->setPixmap(QPixmap::fromImage(background));
        setFixedSize(background.size());
    } else {
        // Without a picture the window is 493 by 373 pixels, the twips divided by 15 and cut.
        setFixedSize(twips(0, 0, 7400, 5600).size());
    }
    // Has to follow setFixedSize(), since rect() is taken from the window's new size.
    m_picture->setGeometry(rect());
    m_userName->setText(startup().gUserName);

    const QString& file = edition().gProgressFile;
    XmlDocument doc;
    m_loaded = LoadXMLFile(doc, file);
    ProfileFields fields;
    // A document that did not load stays untouched: saving it would empty the learner's file.
    if (m_loaded && EnsureProfile(doc, startup().gUserName, &fields)) {
        SaveXMLFile(doc, file);
        m_userName->setText(fields.userName);
        m_name->setText(fields.name);
        m_family->setText(fields.family);
        m_telephone->setText(fields.telephone);
        m_mobile->setText(fields.mobile);
        m_email->setText(fields.email);
        // The baseline for changedSinceLoad().
        m_remembered = fields;
    }
    CenterForm(this);
}

ProfileFields FormSendInfo::boxes() const {
    ProfileFields f;
    f.userName = m_userName->text();
    f.name = m_name->text();
    f.family = m_family->text();
    f.email = m_email->text();
    f.telephone = m_telephone->text();
    f.mobile = m_mobile->text();
    return f;
}

// The user name is left out of the comparison because it is shown in a label and can't be edited
// here.
bool FormSendInfo::changedSinceLoad() const {
    const ProfileFields f = boxes();
    return f.name != m_remembered.name || f.family != m_remembered.family || f.email != m_remembered.email ||
           f.telephone != m_remembered.telephone || f.mobile != m_remembered.mobile;
}

// Stops at the first box that fails, reports it and puts the focus there. Trimming serves the test
// only: a name of blanks counts as empty, but boxes() returns the text as typed.
bool FormSendInfo::CheckInfo() {
    if (m_name->text().trimmed().isEmpty()) {
        plainBox(QStringLiteral("Please Fill 'Name' Box"));
        m_name->setFocus();
        return false;
    }
    if (m_family->text().trimmed().isEmpty()) {
        plainBox(QStringLiteral("Please Fill 'Family' Box"));
        m_family->setFocus();
        return false;
    }
    if (!CheckEmailFormat(m_email->text())) {
        plainBox(QStringLiteral("Invalid email format"));
        m_email->setFocus();
        return false;
    }
    return true;
}

bool FormSendInfo::Saveinformation() {
    if (!CheckInfo()) return false;
    const QString& file = edition().gProgressFile;
    XmlDocument doc;
    // EnsureProfile() runs only on a document that did load. It gets no place for the stored
    // fields, since the boxes replace them next.
    if (!LoadXMLFile(doc, file) || !EnsureProfile(doc, startup().gUserName, nullptr)) {
        ShowPlainMessage(QStringLiteral("The progress file can't be read; the profile was not saved."));
        return false;
    }
    WriteProfile(doc, boxes());
    if (!SaveXMLFile(doc, file)) {
        ShowPlainMessage(QStringLiteral("The profile could not be saved."));
        return false;
    }
    // Updated only after a successful write, so after a failed one the edits still count as
    // changed and an export offers to save them again.
    m_remembered = boxes();
    return true;
}

void FormSendInfo::CmdSave_Click() {
    // After a failed check or write the window stays open with the learner's input.
    if (Saveinformation()) close();
}

bool FormSendInfo::CmdExport_Click() {
    // An unchanged profile brings no question. Declining exports the file as it is on disk,
    // without the edits; accepting and then failing to save ends the export.
    if (changedSinceLoad() && ShowMessage(QStringLiteral("Do you want to save befor exporting?"),
                                          kButtonsOkCancel, false, 0, QString()) == kResultOk) {
        if (!Saveinformation()) return false;
    }
    // Tested before the file dialog, so the learner isn't asked for a target when there is nothing
    // to export.
    if (!QFile::exists(winpath::toNative(ProgressFilePath(edition().gProgressFile)))) {
        ShowPlainMessage(QStringLiteral("There is no progress file to export."));
        return false;
    }
    const QString target =
        m_chooser.saveFileName(this, QStringLiteral("All (*.apc)| *.apc"), DefaultExportName());
    // An empty name ends the export without a message.
    if (target.isEmpty()) return false;
    switch (ExportProgressFile(target)) {
        case ExportResult::Written:
            return true;
        case ExportResult::NoDocument:
            ShowPlainMessage(QStringLiteral("There is no progress file to export."));
            return false;
        case ExportResult::WriteFailed:
            ShowPlainMessage(QStringLiteral("The export file could not be written."));
            return false;
    }
    return false;
}

// Returning true swallows the key press; returning false hands it on to the box.
bool FormSendInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Editing and control keys (Backspace, arrows, shortcuts) always pass.
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QDialog::eventFilter(watched, event);
    if (watched == m_telephone || watched == m_mobile) {
        // One key press can carry several characters, so each is tested. Only ASCII digits pass:
        // "+", "-" and blanks are dropped without a message.
        for (QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
        return false;
    }
    if (watched == m_name || watched == m_family || watched == m_email) {
        for (QChar c : text) {
            // A result of 0 means the character is refused; the whole key press is then dropped
            // after the message.
            if (FilterLetter(c.unicode()) == 0) {
                plainBox(QStringLiteral("Just Letters a-z, numbers and signs"));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showProfileWindow(QWidget* parent, CommonDialogs& dialogs) {
    // Declared before the form, so it is destroyed after the form that uses it.
    DialogFileChooser chooser(dialogs);
    FormSendInfo form(chooser, parent);
    form.load();
    // Blocks until the window closes, which keeps both local objects alive while it is in use.
    form.exec();
}

}  // namespace tamsel
