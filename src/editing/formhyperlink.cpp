/*
 * Edits links to other pages in two dialogs, one for a plain area and one for an icon. Both get
 * their target and scroll boxes from addLinkBoxes and fill them from a model in fillFields. ok
 * works the other way: it collects the boxes into a fresh model, whose applyOk writes the working
 * object. The dialog closes only when that is accepted.
 */
#include "editing/formhyperlink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "controls/picturebutton.h"
#include "editing/mediadialogservices.h"

namespace tamsel {

namespace {

// The target box, the two scroll boxes and their reference labels, from top.
struct LinkBoxes {
    // The dialog owns these widgets as their Qt parent; the struct merely carries the pointers to
    // the caller.
    QLineEdit *target, *hs, *vs;
    QLabel *label3, *label4;
};

// Rows are 32 pixels apart and labels sit 4 lower than their boxes: top 12 puts the boxes at 12,
// 44 and 76 and the first label at 16.
LinkBoxes addLinkBoxes(QWidget* dialog, int top) {
    auto box = [dialog](const char* name, QRect g) {
        auto* b = new QLineEdit(dialog);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(g);
        return b;
    };
    auto label = [dialog](const QString& text, const char* name, QPoint at) {
        auto* l = new QLabel(text, dialog);
        // Plain captions stay unnamed; the two labels whose text changes later get a name.
        if (name) l->setObjectName(QLatin1String(name));
        l->move(at);
        l->resize(120, 20);
        return l;
    };
    LinkBoxes b{};
    label(QStringLiteral("Target page:"), nullptr, QPoint(10, top + 4));
    b.target = box("TextSoundFileName", QRect(100, top, 200, 24));
    label(QStringLiteral("Hscrol Value:"), nullptr, QPoint(310, top + 36));
    b.hs = box("TextHScrolValue", QRect(400, top + 32, 70, 24));
    b.label3 = label(QStringLiteral("Label3"), "Label3", QPoint(480, top + 36));
    label(QStringLiteral("Vscrol value"), nullptr, QPoint(310, top + 68));
    b.vs = box("TextVscrolvalue", QRect(400, top + 64, 70, 24));
    b.label4 = label(QStringLiteral("Label4"), "Label4", QPoint(480, top + 68));
    return b;
}

// Changes the reference labels alone. The boxes beside them hold the link's own stored values and
// must not be overwritten with the page's position.
void showScroll(const LinkBoxes& b, QPoint scroll) {
    b.label3->setText(QString::number(scroll.x()));
    b.label4->setText(QString::number(scroll.y()));
}

}  // namespace

FormHyperLink::FormHyperLink(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                             MediaDialogState& state, QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("MyObj(I).Coord.x"),
                        QSize(560, 320), parent) {
    setObjectName(QStringLiteral("FormHyperLink"));
    const LinkBoxes b = addLinkBoxes(this, 12);
    // The struct ends with the constructor, so the pointers are kept as members for fillFields and
    // ok.
    m_target = b.target, m_hs = b.hs, m_vs = b.vs, m_label3 = b.label3, m_label4 = b.label4;
    QListWidget* list = addFileList(QRect(10, 44, 290, 220));
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click only fills the box, and ok reads the box, so a typed target works as well as a
        // listed one.
        m_target->setText(HyperLinkModel::targetFromEntry(item->text()));
    });
    addStandardCommands(QPoint(313, 236));
}

void FormHyperLink::fillFields() {
    // A new link has nothing stored to show; the file list is filled in both cases.
    if (!isInsertMode()) {
        const HyperLinkModel m = HyperLinkModel::open(working(), false);
        m_target->setText(m.target);
        m_hs->setText(m.hScroll);
        m_vs->setText(m.vScroll);
        showScroll({m_target, m_hs, m_vs, m_label3, m_label4}, m_services.pageScroll());
    }
    fillFileList(m_services.pageFolder(), QStringLiteral("*.jpg;*.htm"));
}

void FormHyperLink::ok() {
    HyperLinkModel m;
    m.target = m_target->text();
    m.hScroll = m_hs->text();
    m.vScroll = m_vs->text();
    QString bad;
    // When the values are not accepted, the dialog stays open with what the author typed.
    if (!applied(m.applyOk(working(), &bad), bad)) return;
    closeDialog();
}

FormHyperlinkIcon::FormHyperlinkIcon(PageObject& working, CommonDialogs& choices,
                                     MediaDialogServices& services, MediaDialogState& state, int editionId,
                                     QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("Sound Link"), QSize(760, 400),
                        parent),
      m_editionId(editionId) {
    setObjectName(QStringLiteral("FormHyperlinkIcon"));
    buildIconRow(linkIconSets(editionId), QPoint(10, 8), 19, QPoint(10, 48));
    // The icon row takes the top of this dialog, so the same boxes start at 94 instead of 12, and
    // the list follows 32 pixels below.
    const LinkBoxes b = addLinkBoxes(this, 94);
    m_target = b.target, m_hs = b.hs, m_vs = b.vs, m_label3 = b.label3, m_label4 = b.label4;
    QListWidget* list = addFileList(QRect(10, 126, 290, 230));
    // The entry is taken whole here, without the conversion FormHyperLink makes.
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_target->setText(item->text()); });
    m_html = new QCheckBox(QStringLiteral("HTML"), this);
    m_html->setObjectName(QStringLiteral("CheckHTML"));
    m_html->setGeometry(310, 196, 80, 22);
    // The tick is not stored by ok; it narrows the list and refills it at once.
    connect(m_html, &QCheckBox::toggled, this, [this] { fillList(); });
    addStandardCommands(QPoint(513, 330));
}

void FormHyperlinkIcon::fillList() {
    // Lists the edition's content folder, whereas FormHyperLink lists the page's.
    fillFileList(editionContentFolder(),
                 m_html->isChecked() ? QStringLiteral("*.htm") : QStringLiteral("*.jpg;*.htm"));
}

void FormHyperlinkIcon::fillFields() {
    const LinkIconModel m = LinkIconModel::open(working(), isInsertMode(), m_editionId);
    if (!isInsertMode()) {
        m_target->setText(m.target);
        pressIcon(m.icon);
        m_hs->setText(m.hScroll);
        m_vs->setText(m.vScroll);
        showScroll({m_target, m_hs, m_vs, m_label3, m_label4}, m_services.pageScroll());
    }
    fillList();
}

void FormHyperlinkIcon::ok() {
    LinkIconModel m;
    // A fresh model has no icon names, so it gets the same sets the constructor built the icon row
    // from, before the row's state is read.
    m.icon.names = linkIconSets(m_editionId);
    readIcon(m.icon);
    m.target = m_target->text();
    m.hScroll = m_hs->text();
    m.vScroll = m_vs->text();
    QString bad;
    // Receives the target from applyOk, and this is what gets remembered, not the text of the box.
    QString target;
    if (!applied(m.applyOk(working(), &target, &bad), bad)) return;
    // Comes after the check, so that a refused entry never replaces the remembered target.
    remember(target);
    closeDialog();
}

}  // namespace tamsel
