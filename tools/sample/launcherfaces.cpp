#include "launcherfaces.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "launcher/bookactions.h"
#include "launcher/launcherlayout.h"
#include "samplepalette.h"

namespace tamsel::sample {

namespace {

constexpr int kGap = 3;        // between two faces
constexpr int kSmallest = 14;  // a face never shrinks below this

bool isHeaderPlace(QPoint pos) {
    return pos.y() < 24;
}

QSize headerSize(const PlannedFace& f, bool headerBar) {
    if (f.caption.size() <= 1) return headerBar ? QSize(26, 22) : QSize(20, 20);
    const QFontMetrics fm(sampleFont(headerBar ? 11 : 10, true, false, true));
    return {std::max(40, fm.horizontalAdvance(f.caption) + 14), headerBar ? 26 : 20};
}

struct Run {
    LayoutResult result;
};

// The two overlapping faces a and b give way where they are furthest apart:
// side by side, the left one narrows; one above the other, the upper one
// grows less tall.
void separate(QRect a, QSize& sizeA, QRect b, QSize& sizeB) {
    const int dx = std::abs(a.left() - b.left());
    const int dy = std::abs(a.top() - b.top());
    if (dx == 0 && dy == 0) return;  // one place: nothing a size can mend
    if (dx >= dy) {
        QSize& left = a.left() < b.left() ? sizeA : sizeB;
        left.setWidth(std::max(kSmallest, std::min(left.width(), dx - kGap)));
    } else {
        QSize& upper = a.top() < b.top() ? sizeA : sizeB;
        upper.setHeight(std::max(kSmallest, std::min(upper.height(), dy - kGap)));
    }
}

}  // namespace

QString launcherCaption(const BookTable* books, int index, const QString& tooltip, QString* shortForm,
                        bool* danger) {
    QString caption, brief;
    bool exit = false;
    const LauncherAction action = books ? actionFor(*books, index) : LauncherAction::None;
    switch (action) {
        case LauncherAction::Book:
        case LauncherAction::BookWithoutCode:
            if (const BookEntry* book = bookFor(*books, index)) {
                // A button that opens one numbered unit is that unit; a start
                // unit of letters ("UAAA", the start page) is no unit to show.
                const QString unitNumber =
                    book->unitCode ? QString::fromLatin1(book->unitCode).mid(1) : QString();
                bool numbered = false;
                unitNumber.toInt(&numbered);
                if (numbered) {
                    caption = QStringLiteral("Unit %1").arg(unitNumber);
                    brief = unitNumber;
                } else if (book->button && *book->button) {
                    caption = QString::fromUtf8(book->button);
                    // A caption that is only the book's content code says it is a book.
                    if (book->code && caption == QString::fromLatin1(book->code)) caption = "Book " + caption;
                }
            }
            if (caption.isEmpty()) caption = tooltip.isEmpty() ? QStringLiteral("Book") : tooltip;
            break;
        case LauncherAction::About:
            caption = "About";
            brief = "i";
            break;
        case LauncherAction::Help:
        case LauncherAction::HelpOrMovie:
            caption = "Help";
            brief = "?";
            break;
        case LauncherAction::HelpMovie:
            caption = "Help Movie";
            brief = "?";
            break;
        case LauncherAction::ProductHelp:
        case LauncherAction::Products:
            caption = "Products";
            brief = "+";
            break;
        case LauncherAction::WebSite:
        case LauncherAction::FirmWebSite:
            caption = "Web Site";
            brief = "@";
            break;
        case LauncherAction::Minimize:
            caption = "\u2013";
            break;
        case LauncherAction::Users:
            caption = "Users";
            brief = "U";
            break;
        case LauncherAction::NotActive:
            caption = tooltip.isEmpty() ? QStringLiteral("Calendar") : tooltip;
            break;
        case LauncherAction::Exit:
        case LauncherAction::ExitFromMessageFile:
        case LauncherAction::ExitProgram:
            caption = "Exit";
            brief = "\u00d7";
            exit = true;
            break;
        case LauncherAction::GrammarProgram:
            caption = "Grammar";
            brief = "G";
            break;
        case LauncherAction::None:
            break;
    }
    if (caption.isEmpty()) {
        // A button the table gives no action says its tooltip.
        caption = tooltip == QLatin1String(kMakerWebAddress) || tooltip.startsWith("http")
                      ? QStringLiteral("Web Site")
                      : tooltip;
        if (tooltip == "Min" || tooltip == "Minimize") caption = "\u2013";
        if (tooltip == "Exit") {
            caption = "Exit";
            brief = "\u00d7";
            exit = true;
        }
        if (caption.isEmpty()) caption = QStringLiteral("Button %1").arg(index);
    }
    if (brief.isEmpty()) {
        // A number in the caption, else its first letter.
        QString digits;
        for (QChar c : caption)
            if (c.isDigit()) digits += c;
        brief = digits.isEmpty() ? caption.left(1) : digits;
    }
    if (shortForm) *shortForm = brief;
    if (danger) *danger = exit;
    return caption;
}

QMap<QString, PlannedFace> planLauncherFaces(const FacePlanInput& in) {
    QMap<QString, PlannedFace> faces;
    QMap<QString, QSize> sizes;
    // The library finds a picture by its name without regard to case: one
    // face serves every place whose name differs in case only.
    auto key = [](const QString& name) { return name.toUpper(); };
    auto sizeFn = [&](const QString& name) { return sizes.value(key(name)); };
    QVector<int> belowColumns;  // elements placed one step below another
    for (const LayoutElement& e : in.layout->elements)
        if (e.place.kind == PlaceKind::Below) belowColumns << e.index;
    QString firstUp;  // element 0's face: its height is the columns' step
    for (const LayoutElement& e : in.layout->elements)
        if (e.index == 0 && e.up.name && *e.up.name) firstUp = QString::fromLatin1(e.up.name);

    auto runAll = [&] {
        QVector<LayoutResult> runs;
        for (int pack : in.packs)
            for (bool design : {false, true}) runs << computeLayout(*in.layout, pack, design, true, sizeFn);
        return runs;
    };
    // Faces first met: their caption and default size.
    for (const LayoutResult& r : runAll()) {
        QVector<ElementState> all = r.elements;
        if (r.hasSettingsSkin) {
            ElementState s = r.settings;
            s.index = -1;
            s.visible = true;
            s.tooltip = "Settings";
            all << s;
        }
        for (const ElementState& e : all) {
            if (!e.visible || e.up.isEmpty() || faces.contains(key(e.up))) continue;
            PlannedFace f;
            f.up = e.up;
            f.move = e.move;
            f.down = e.down;
            f.disable = e.disable;
            f.pos = e.pos;
            f.header = isHeaderPlace(e.pos);
            f.caption = e.index < 0 ? QStringLiteral("Settings")
                                    : launcherCaption(in.books, e.index, e.tooltip, &f.shortForm, &f.danger);
            if (f.header && f.danger) f.caption = "\u00d7";
            if (f.shortForm.isEmpty()) f.shortForm = f.caption.left(1);
            f.size = f.header ? headerSize(f, in.headerBar) : in.bodySize(e.pos, in.headerBar);
            faces.insert(key(e.up), f);
            sizes.insert(key(e.up), f.size);
        }
    }
    // A face that one place puts in the title row and another in the body
    // (two names equal but for case) is a title-row face: small everywhere.
    for (const LayoutResult& r : runAll())
        for (const ElementState& e : r.elements) {
            if (!e.visible || !isHeaderPlace(e.pos) || !faces.contains(key(e.up))) continue;
            PlannedFace& f = faces[key(e.up)];
            if (f.header) continue;
            f.header = true;
            if (f.danger) f.caption = "\u00d7";
            f.size = headerSize(f, in.headerBar);
            sizes[key(e.up)] = f.size;
        }
    // Faces no run shows (a pack's or mode's hidden buttons) still exist:
    // at their place, as large as the window lets them be.
    for (const LayoutResult& r : runAll())
        for (const ElementState& e : r.elements) {
            if (e.up.isEmpty()) continue;
            if (faces.contains(key(e.up))) {
                // A hidden button in a shown one's face (names equal but for
                // case) may name states the shown one leaves out.
                PlannedFace& f = faces[key(e.up)];
                if (f.move.isEmpty()) f.move = e.move;
                if (f.down.isEmpty()) f.down = e.down;
                if (f.disable.isEmpty()) f.disable = e.disable;
                continue;
            }
            PlannedFace f;
            f.up = e.up;
            f.move = e.move;
            f.down = e.down;
            f.disable = e.disable;
            f.pos = e.pos;
            f.header = isHeaderPlace(e.pos);
            f.caption = launcherCaption(in.books, e.index, e.tooltip, &f.shortForm, &f.danger);
            if (f.header && f.danger) f.caption = "\u00d7";
            if (f.shortForm.isEmpty()) f.shortForm = f.caption.left(1);
            const QSize wanted = f.header ? headerSize(f, in.headerBar) : in.bodySize(e.pos, in.headerBar);
            f.size = QSize(std::clamp(in.window.width() - e.pos.x(), kSmallest, wanted.width()),
                           std::clamp(in.window.height() - e.pos.y(), kSmallest, wanted.height()));
            faces.insert(key(e.up), f);
        }
    QMap<QString, QSize> hidden;
    for (auto it = faces.cbegin(); it != faces.cend(); ++it)
        if (!sizes.contains(it.key())) hidden.insert(it.key(), it->size);
    // Narrow the faces until no run shows two that overlap or one past the window.
    for (int round = 0; round < 40; ++round) {
        bool changed = false;
        bool overflow = false;
        for (const LayoutResult& r : runAll()) {
            QVector<const ElementState*> shown;
            for (const ElementState& e : r.elements)
                if (e.visible && sizes.contains(key(e.up))) shown << &e;
            if (r.hasSettingsSkin && sizes.contains(key(r.settings.up))) shown << &r.settings;
            for (const ElementState* e : shown) {
                QSize& s = sizes[key(e->up)];
                const QSize room(in.window.width() - e->pos.x(), in.window.height() - e->pos.y());
                const QSize fitted(std::max(kSmallest, std::min(s.width(), room.width())),
                                   std::max(kSmallest, std::min(s.height(), room.height())));
                if (belowColumns.contains(e->index) && s.height() > room.height() - 22) overflow = true;
                if (fitted != s) {
                    s = fitted;
                    changed = true;
                }
            }
            for (int i = 0; i < shown.size(); ++i)
                for (int j = i + 1; j < shown.size(); ++j) {
                    const ElementState* a = shown[i];
                    const ElementState* b = shown[j];
                    const QString ka = key(a->up), kb = key(b->up);
                    if (ka == kb) continue;
                    const QRect ra(a->pos, sizes[ka]);
                    const QRect rb(b->pos, sizes[kb]);
                    if (!ra.adjusted(0, 0, kGap - 1, kGap - 1).intersects(rb)) continue;
                    const QSize beforeA = sizes[ka], beforeB = sizes[kb];
                    separate(ra, sizes[ka], rb, sizes[kb]);
                    changed |= sizes[ka] != beforeA || sizes[kb] != beforeB;
                }
        }
        // A column of steps that runs past the window's footer: a shorter first face shortens every step.
        if (overflow && !firstUp.isEmpty() && sizes.value(key(firstUp)).height() > 20) {
            sizes[key(firstUp)].rheight() -= 2;
            changed = true;
        }
        if (!changed) break;
    }
    // The columns' faces are as tall as their step allows.
    if (!firstUp.isEmpty())
        for (const LayoutElement& e : in.layout->elements)
            if (e.place.kind == PlaceKind::Below && e.up.name &&
                sizes.contains(key(QString::fromLatin1(e.up.name))))
                sizes[key(QString::fromLatin1(e.up.name))].setHeight(std::min(
                    sizes[key(QString::fromLatin1(e.up.name))].height(), sizes[key(firstUp)].height()));
    for (auto it = faces.begin(); it != faces.end(); ++it)
        it->size = sizes.contains(it.key()) ? sizes.value(it.key()) : hidden.value(it.key());
    return faces;
}

bool drawFittedCaption(QPainter& p, const QRectF& r, const QString& text, const QString& shortForm, int maxPx,
                       bool bold, bool serif) {
    for (const QString& said : {text, shortForm}) {
        if (said.isEmpty()) continue;
        for (int px = maxPx; px >= 8; --px) {
            const QFont f = sampleFont(px, bold, serif, true);
            const QFontMetricsF fm(f);
            const bool oneLine = fm.horizontalAdvance(said) <= r.width() && fm.height() <= r.height();
            QRectF wrapped;
            if (!oneLine) {
                // Wrapped at spaces: every word must fit the width.
                bool wordsFit = true;
                static const QRegularExpression breaks(QStringLiteral(" |(?<=-)"));
                for (const QString& word : said.split(breaks, Qt::SkipEmptyParts))
                    wordsFit &= fm.horizontalAdvance(word) <= r.width();
                if (!wordsFit) continue;
                wrapped = fm.boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, said);
                if (wrapped.height() > r.height()) continue;
            }
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, said);
            return true;
        }
    }
    return false;
}

double contrastRatio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor captionColourOn(const QColor& face, const QColor& light, const QColor& dark) {
    return contrastRatio(face, light) >= contrastRatio(face, dark) ? light : dark;
}

}  // namespace tamsel::sample
