/*
 * Derives the whole look from one screen colour. applyLook() reads that colour, builds Colours
 * from it, and puts them into the palette and the style sheet; the application's property
 * `screenColour` remembers what was applied last, so that a repeated call ends early. setRole()
 * and setLocked() set properties on a widget and have it styled anew. Built-in icons are drawings
 * that are coloured when painted, while installed pictures are read from files.
 */
#include "framework/look.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>

#include "core/context.h"
#include "core/globals.h"
#include "platform/desktop/operating_system.h"
#include "platform/values/error.h"
#include "platform/values/files.h"

// Resources in a static library are linked only when something names them, which must be outside any namespace.
static void linkResources() {
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(art);
}

namespace qm {
namespace {

constexpr QColor standardScreenColour{208, 222, 253};
constexpr int standardFontSize = 17;

QByteArray resource(const QString& path) {
    linkResources();
    return readFile(path);
}

// Mixes each channel linearly: a share of 1 gives `colour`, 0 gives `base`. Black over white with
// a share of 0.2 gives 0.8 in each channel, a light grey of 204.
QColor blend(const QColor& colour, const QColor& base, float share) {
    const auto mix = [share](float own, float other) { return own * share + other * (1 - share); };
    return QColor::fromRgbF(mix(colour.redF(), base.redF()), mix(colour.greenF(), base.greenF()),
                            mix(colour.blueF(), base.blueF()));
}

/// A strong colour of the screen colour's hue, dark enough to carry white text.
QColor accentFor(const QColor& screen) {
    // Qt gives a grey the hue -1, which is no colour to build on, so a grey screen borrows the
    // standard colour's hue, about 221. Saturation and lightness are fixed; the loop then darkens
    // by steps until the weighted brightness is at most 0.4, since yellows and greens look
    // brighter than blues of the same lightness.
    const bool isGrey = screen.hslHue() < 0;
    QColor accent = QColor::fromHsl((isGrey ? standardScreenColour : screen).hslHue(), 170, 122);
    while (0.21F * accent.redF() + 0.72F * accent.greenF() + 0.07F * accent.blueF() > 0.4F) accent = accent.darker(108);
    return accent;
}

QString styleSheet(const Colours& colours) {
    const std::initializer_list<std::pair<QString, QColor>> names{
        {u"@accent"_s, colours.accent},
        {u"@bright"_s, blend(colours.accent, Colours::card, 0.85F)},
        {u"@chosen"_s, blend(colours.accent, Colours::card, 0.24F)},
        {u"@stripe"_s, blend(colours.accent, Colours::card, 0.04F)},
        {u"@deep"_s, colours.deep},
        {u"@tint"_s, colours.tint},
        {u"@line"_s, colours.line},
        {u"@edge"_s, blend(colours.deep, Colours::card, 0.38F)},
        {u"@shut"_s, blend(colours.deep, Colours::card, 0.08F)},
        {u"@card"_s, Colours::card},
        {u"@ink"_s, Colours::ink},
        {u"@muted"_s, Colours::muted},
        {u"@faded"_s, Colours::faded},
        {u"@danger"_s, Colours::danger},
    };
    // The replacement is plain text, in the order of the list, so no name may be the beginning of
    // a later one: an `@in` before `@ink` would leave a stray `k` behind its colour. A colour goes
    // in as `#rrggbb`, so `@card` becomes `#ffffff`.
    QString sheet = QString::fromUtf8(resource(u":/art/look.qss"_s));
    for (const auto& [name, colour] : names) sheet.replace(name, colour.name());
    return sheet;
}

QPalette paletteOf(const Colours& colours) {
    // The two arguments are the button colour and the window colour, from which Qt works out the
    // other roles; those set below replace its choices.
    QPalette palette(Colours::card, colours.screen);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a group this sets the role for every group, the disabled one too, so the faded
        // colour has to follow it.
        palette.setColor(role, Colours::ink);
        palette.setColor(QPalette::Disabled, role, Colours::faded);
    }
    palette.setColor(QPalette::Base, Colours::card);
    palette.setColor(QPalette::PlaceholderText, Colours::faded);
    palette.setColor(QPalette::Highlight, colours.accent);
    palette.setColor(QPalette::HighlightedText, Colours::card);
    return palette;
}

void translateQtDialogs(Language language) {
    const QString name = u"qtbase_zh_TW"_s;
    // The translator is a named child of the application, so a later call finds it again and does
    // not install a second one.
    auto* translator = qApp->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
    if (language == Language::english) {
        // A translator takes itself out of the application as it is destroyed, and deleting null
        // does nothing.
        delete translator;
    } else if (!translator) {
        translator = new QTranslator(qApp);
        translator->setObjectName(name);
        // If the file cannot be loaded, the translator stays as an uninstalled child: Qt's dialogs
        // keep their own English, and the next calls do not try again.
        if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(translator);
    }
}

void restyle(QWidget& widget, const char* property, const QVariant& value) {
    // An unchanged value stops here, which spares the costly restyling when screens set the same
    // state repeatedly.
    if (widget.property(property) == value) return;
    widget.setProperty(property, value);
    // A widget not yet polished will meet the style sheet with the new property when it is first
    // shown. One already polished must be unpolished and polished again, as Qt does not reevaluate
    // property selectors by itself.
    if (!widget.testAttribute(Qt::WA_WState_Polished)) return;
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
    widget.update();
}

/// Draws a one-colour drawing at whatever size is asked for.
class DrawingEngine : public PaintedIconEngine {
public:
    DrawingEngine(QByteArray drawing, const QColor& colour) : drawing_(std::move(drawing)), colour_(colour) {}

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State) override {
        const QColor colour = mode == QIcon::Disabled ? Colours::faded : colour_;
        // The replacement works on a copy, so that `drawing_` keeps its `currentColor` for the
        // next paint, which may be in another mode.
        QSvgRenderer renderer(QByteArray(drawing_).replace("currentColor", colour.name().toLatin1()));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(painter, area);
    }

    QIconEngine* clone() const override { return new DrawingEngine(drawing_, colour_); }

private:
    QByteArray drawing_;
    QColor colour_;
};

/// Sizes Qt's own file dialogs to the screen as they open, wherever in the program they are made, since the
/// static choosers make theirs out of reach. Native dialogs are turned off, as they follow neither the style sheet
/// nor a finger.
class FileDialogFitter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A spontaneous show comes from the window system, as when a minimized window is restored;
        // it is passed over so that a size chosen by the user survives. The filter returns false,
        // so the dialog still gets the event.
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) fit(*dialog);
        return false;
    }

private:
    /// Most of a small screen, so that the folders and files can be read; no wider than reads well on a large one.
    static void fit(QFileDialog& dialog) {
        // An available area of 1024 by 768 gives a dialog of 942 by 691; one of 1920 by 1080 would
        // give 1766 by 972 and is held to 1200 by 800.
        constexpr QSize largest{1200, 800};
        const QSize room = dialog.screen()->availableGeometry().size();
        dialog.resize(QSize(room.width() * 92 / 100, room.height() * 90 / 100).boundedTo(largest));
        // The standard widths of size, type and date are too narrow for the application's font.
        if (auto* files = dialog.findChild<QTreeView*>(u"treeView"_s)) {
            files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            // Column 0, the file name, takes what the others leave. This must follow the call for
            // all sections, which would overwrite it.
            files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }
};

QPixmap pictureFile(const Context& context, const QString& name) {
    // The extensions are tried in this order and the first file that exists ends the search, even
    // if it turns out to be no readable picture; the result is then null.
    for (const QStringView extension : {u"jpg", u"png", u"bmp"})
        if (const QString path = context.paths().resolve(uR"(jpg\)"_s + withDefaultExtension(name, extension));
            QFile::exists(path))
            return QPixmap(path);
    return {};
}

}  // namespace

// Members are initialised in the order of their declaration, and `deep` and `tint` need `accent`,
// as `line` needs `deep`. Reordering them in the struct would blend colours that are not set yet.
Colours::Colours(const QColor& screenColour)
    : screen(screenColour),
      accent(accentFor(screenColour)),
      deep(blend(accent, QColor(18, 26, 42), 0.42F)),
      tint(blend(accent, card, 0.09F)),
      line(blend(deep, card, 0.2F)) {}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    QPixmap pixmap(size);
    // A new pixmap holds undefined content, so it is cleared before the drawing goes on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, pixmap.rect(), mode, state);
    return pixmap;
}

Colours coloursOf(const Context& context) {
    const int number = context.get(_xformrgb);
    // Red is in the lowest byte, then green, then blue: 16637648 is 208, 222, 253. As 0 stands for
    // the standard colour, pure black cannot be chosen.
    return Colours(number == 0 ? standardScreenColour : QColor(number & 255, number >> 8 & 255, number >> 16 & 255));
}

void findApplicationFont() {
    const QString family = u"WenQuanYi Zen Hei"_s;
    // Qt's offscreen platform on Windows sees none of the system's fonts, and a shop's PC has not got this one.
    if (QFontDatabase::hasFamily(family)) return;
    const QString file = desktop::systemDataFile(u"fonts/truetype/wqy/wqy-zenhei.ttc"_s);
    if (QFontDatabase::addApplicationFont(file) < 0)
        throw FileError(file, Text{u"無法讀取字型 WenQuanYi Zen Hei", u"the font WenQuanYi Zen Hei cannot be read"});
}

void applyLook(const Context& context) {
    // This stands before the early return, so that a change of language takes effect even when the
    // colour stays the same.
    translateQtDialogs(context.language());
    const Colours colours = coloursOf(context);
    if (qApp->property("screenColour") == colours.screen) return;
    // The style sheet is set at the end, so an empty one marks the first call. Style, font, window
    // icon and event filter are set only then; a later change of colour renews just the palette
    // and the sheet.
    if (qApp->styleSheet().isEmpty()) {
        QApplication::setStyle(u"Fusion"_s);
        QFont font(u"WenQuanYi Zen Hei"_s);  // see findApplicationFont
        font.setPixelSize(standardFontSize);
        QApplication::setFont(font);
        QApplication::setWindowIcon(builtInIcon(u"upc-scan", colours.accent));
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        qApp->installEventFilter(new FileDialogFitter(qApp));
    }
    qApp->setProperty("screenColour", colours.screen);
    QApplication::setPalette(paletteOf(colours));
    qApp->setStyleSheet(styleSheet(colours));
}

void setRole(QWidget& widget, Role role) {
    // The names are in the order of the enum Role, whose value is the index; a new role needs its
    // name at the same place.
    const QStringList names{u"plain"_s, u"primary"_s, u"danger"_s, u"heading"_s, u"hint"_s, u"figure"_s};
    restyle(widget, "role", names[static_cast<int>(role)]);
    if (role == Role::heading) setFontSize(widget, 18, true);
    if (role == Role::hint) setFontSize(widget, 15);
    if (role == Role::figure) setFontSize(widget, 32, true);
}

void setLocked(QWidget& widget, bool locked) {
    restyle(widget, "locked", locked);
}

void setFontSize(QWidget& widget, int pixels, bool bold) {
    QFont font = widget.font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    widget.setFont(font);
}

QIcon builtInIcon(QStringView name, const QColor& colour) {
    return QIcon(new DrawingEngine(resource(u":/icons/%1.svg"_s.arg(name)), colour));
}

QIcon installedPicture(const Context& context, const QString& name) {
    const QPixmap picture = pictureFile(context, name);
    if (picture.isNull()) return {};
    QIcon icon(picture);
    // The `f` goes before the last dot, or at the end of a name without one: `exit.jpg` has the
    // twin `exitf.jpg`, and `exit` has `exitf`. Without a twin, Qt makes the disabled picture from
    // the normal one.
    const qsizetype stemEnd = name.contains(u'.') ? name.lastIndexOf(u'.') : name.size();
    if (const QPixmap faded = pictureFile(context, QString(name).insert(stemEnd, u'f')); !faded.isNull())
        icon.addPixmap(faded, QIcon::Disabled);
    return icon;
}

}  // namespace qm
