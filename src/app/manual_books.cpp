/*
 * Turns the manuals' plain text into illustrated PDF files. The text becomes HTML line by line,
 * and where a line asks for a picture, the real screen is created, started and grabbed into the
 * document's resources. The document is then laid out for the PDF's page and painted strip by
 * strip, with a page number under each. The screens are drawn from the installation's context, so
 * the settings and tables they show must be there before.
 */
#include "app/manual_books.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTextDocument>

#include "core/globals.h"
#include "core/main_program.h"
#include "platform/values/files.h"
#include "products/import_screen.h"
#include "products/phrase_screen.h"
#include "products/product_screen.h"
#include "shell/advanced_settings.h"
#include "shell/company_title.h"
#include "shell/general_settings.h"
#include "shell/main_menu.h"

namespace qm {
namespace {

// The caption also names the PDF in `DOC`, so the help finds the book by its screen's caption.
struct Book {
    QStringView source;  ///< in installation/manual
    QString caption;     ///< of the screen whose help opens it
};

const Book books[]{
    {u"main.txt", mainMenuCaption},
    {u"advanced.txt", advancedSettingsCaption},
};

const Text noSuchScreen{u"手冊無法畫出畫面 %1", u"The manual cannot show the screen %1"};

constexpr int dotsPerInch = 96;
// In dots at 96 to the inch. A4 less two margins of 18 mm leaves 174 mm, about 657 dots, so a
// picture of 620 fits the line.
constexpr int pictureWidth = 620;
// Taken off the height of the text area, so that the page number has a strip of its own.
constexpr int footerHeight = 28;
constexpr QSize screenSize{1024, 728};

// The classes are those that `html` writes; a change of name must be made in both places.
const QString styleSheet =
    uR"(
    h1 { font-size: 24pt; color: #1d3a6e; }
    h2 { font-size: 16pt; color: #1d3a6e; margin-top: 18px; }
    h3 { font-size: 13pt; color: #25406e; }
    p, li { font-size: 11pt; line-height: 150%; }
    p.picture { line-height: 100%; margin-top: 8px; }
    p.caption { font-size: 9pt; color: #5b6878; margin-bottom: 14px; }
    p.edition { font-size: 10pt; color: #5b6878; }
)"_s;

// `page` counts from 1, while the tab widget counts from 0; page 0 leaves the screen on the page
// it starts with. The screen is grabbed without being shown and is gone when this returns.
template <class Screen>
QImage pictureOf(Context& context, int page, const Values& arguments = {}) {
    Screen screen(context);
    screen.start(arguments);
    if (auto* pages = screen.template findChild<QTabWidget*>(u"Pageframe1"_s); pages && page > 0)
        pages->setCurrentIndex(page - 1);
    return screen.grab().toImage();
}

/// The screen of that name, on a page of its page frame when the name ends in ":PAGE".
QImage screenPicture(Context& context, const QString& name) {
    const QString screen = name.section(u':', 0, 0);
    // "setmark:2" gives page 2. Without a colon the section is empty and reads as 0, no particular
    // page.
    const int page = name.section(u':', 1, 1).toInt();
    if (screen == u"funlabel") return pictureOf<funlabel>(context, page, {screenSize.width(), screenSize.height()});
    if (screen == u"goods") return pictureOf<goods>(context, page);
    if (screen == u"phrase") return pictureOf<phrase>(context, page);
    if (screen == u"goodsin") return pictureOf<goodsin>(context, page);
    if (screen == u"setmark") return pictureOf<setmark>(context, page);
    if (screen == u"settitle") return pictureOf<settitle>(context, page);
    if (screen == u"advmark") return pictureOf<advmark>(context, page);
    throw Error(noSuchScreen.arg(name));
}

/// The manual's text as the HTML of a QTextDocument, whose pictures it adds as resources.
QString html(Context& context, QTextDocument& document, const QString& text) {
    // At most one of the two is open at a time: a list item first closes the paragraph, a plain
    // line first closes the list, and the other kinds of line close both.
    QString out;
    QStringList paragraph;
    bool inList = false;
    const auto endParagraph = [&] {
        // The lines are joined without a blank, as Chinese text needs none where a line was
        // broken.
        if (!paragraph.isEmpty()) out += u"<p>"_s + paragraph.join(QString()).toHtmlEscaped() + u"</p>"_s;
        paragraph.clear();
    };
    const auto endList = [&] {
        // The exchange clears the flag as it is read, so a second call in a row adds no second end
        // tag.
        if (std::exchange(inList, false)) out += u"</ul>"_s;
    };
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        const auto heading = [&](int level) {
            endParagraph(), endList();
            // Skips the number signs and the blank after them: three characters for "## ".
            out += u"<h%1>%2</h%1>"_s.arg(level).arg(line.mid(level + 1).toHtmlEscaped());
            if (level == 1)
                out += u"<p class=\"edition\">%1 · 版本 %2</p>"_s.arg(trim(context.get(_xTitle)).toHtmlEscaped(),
                                                                      programVersion);
        };
        if (line.isEmpty()) {
            endParagraph(), endList();
        } else if (line.startsWith(u"### ")) {
            heading(3);
        } else if (line.startsWith(u"## ")) {
            heading(2);
        } else if (line.startsWith(u"# ")) {
            heading(1);
        } else if (line.startsWith(u"- ")) {
            endParagraph();
            if (!std::exchange(inList, true)) out += u"<ul>"_s;
            out += u"<li>"_s + line.mid(2).toHtmlEscaped() + u"</li>"_s;
        } else if (line.startsWith(u"[圖:") && line.endsWith(u']')) {
            endParagraph(), endList();
            // Leaves out the three characters of the opening and the closing bracket. From
            // "[圖:setmark:2 設定]" stays "setmark:2 設定", whose first blank parts the screen from the
            // caption.
            const QString inside = line.mid(3, line.size() - 4);
            const QString name = inside.section(u' ', 0, 0);
            const QImage picture = screenPicture(context, name);
            const QUrl url(u"screen:"_s + name);
            // The image tag below must carry this same URL, since the document looks the picture
            // up by it.
            document.addResource(QTextDocument::ImageResource, url, picture);
            // Keeps the proportions: 1024 by 728 becomes 620 by 440. The lower bound of 1 avoids a
            // division by zero for an empty picture.
            const int height = picture.height() * pictureWidth / std::max(picture.width(), 1);
            out += u"<p class=\"picture\" align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>"_s
                       .arg(url.toString())
                       .arg(pictureWidth)
                       .arg(height);
            out += u"<p class=\"caption\" align=\"center\">"_s + inside.section(u' ', 1).toHtmlEscaped() + u"</p>"_s;
        } else {
            endList();
            paragraph << line;
        }
    }
    // The text may end without a blank line, with a paragraph or list still open.
    endParagraph(), endList();
    return out;
}

}  // namespace

QByteArray manualBook(Context& context, const QString& text) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(dotsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({18, 16, 18, 12}, QPageLayout::Millimeter);
    writer.setCreator(programTitle);
    // The title is the first line without its "# ", so a manual has to begin with its main
    // heading.
    writer.setTitle(text.section(u'\n', 0, 0).mid(2).trimmed());

    QTextDocument document;
    // Makes the layout measure fonts for the PDF's resolution instead of the screen's.
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(QFont(u"WenQuanYi Zen Hei"_s, 11));
    // Has to come before `setHtml`, because Qt applies the default style sheet while it reads the
    // HTML.
    document.setDefaultStyleSheet(styleSheet);
    document.setHtml(html(context, document, text));
    const QRect body = writer.pageLayout().paintRectPixels(dotsPerInch);
    const QSizeF page(body.width(), body.height() - footerHeight);
    document.setPageSize(page);

    QPainter painter(&writer);
    const int pages = document.pageCount();
    for (int number = 0; number < pages; ++number) {
        // The painter has already begun the first page, so a new one is needed from the second on.
        if (number > 0) writer.newPage();
        painter.save();
        // The document is one tall column. For the second page it moves up by one page height, and
        // the rectangle below limits the drawing to that strip.
        painter.translate(0, -number * page.height());
        document.drawContents(&painter, QRectF(QPointF(0, number * page.height()), page));
        painter.restore();
        painter.setPen(QColor(91, 104, 120));
        painter.setFont(QFont(u"WenQuanYi Zen Hei"_s, 9));
        // After the restore the coordinates are the page's own again, so the number lands just
        // below the text area.
        painter.drawText(QRectF(0, page.height(), page.width(), footerHeight), Qt::AlignCenter,
                         u"%1 / %2"_s.arg(number + 1).arg(pages));
    }
    // Ending the painter completes the PDF; the buffer read before that would lack its end.
    painter.end();
    return file.data();
}

void addManuals(Installer& installer) {
    // The main menu's pictures show the version, which only the program's start sets otherwise.
    Context& context = installer.context();
    if (isBlank(context.get(_xVerno))) context.set(_xVerno, programVersion);
    for (const Book& book : books)
        installer.addFile(uR"(DOC\%1.pdf)"_s.arg(book.caption), [&] {
            const QString source = QString::fromUtf8(readFile(builtInPath(u"manual/"_s + book.source.toString())));
            return manualBook(installer.context(), source);
        });
}

}  // namespace qm
