/*
 * Shows a report's pages one at a time in a window and sends them on to the printer or to files.
 * init runs the report once into pages_, while openDocument loads a saved document into oreport,
 * which shown() prefers. Paging, zoom and find change current_, zoom_ and found_, and redraw
 * paints the page from these three. Printing and exporting ask for their options first, then go
 * through onPages, which supplies the pages and a title. The report's table must be selected
 * before init, because Report works on the selected table.
 */
#include "labels/reports/report_preview.h"

#include <QFileDialog>
#include <QPainter>
#include <QScrollBar>

#include "core/marks.h"
#include "labels/reports/report_dialogs.h"
#include "platform/pages/page_painter.h"

namespace qm {
namespace {

/// The screen's pixels to an inch at zoom 1.
constexpr double screenDpi = 96;

// excelHintFor swaps the word "Excel" for another kind, matching upper and lower case, so both
// languages must keep that exact spelling.
const Text excelHint{
    u"Excel轉檔會因資料或系統電腦環境不同如記憶體大小或報表排版方式,產生一些不正確性,可以減少頁數或資料量減少發生,"
    u"或以資料匯出方式進行",
    u"Excel Conversion information or system computer environment, such as the size of the memory or statements "
    u"typesetting, some inaccuracies, you can reduce the number of pages or the amount of data to reduce the "
    u"occurrence "
    u"or export data"};

// Works on copies, so excelHint itself stays unchanged: for HTML, "Excel轉檔" becomes "HTML轉檔", and
// the rest of the sentence is shared.
Text excelHintFor(const QString& kind) {
    return {QString(excelHint.in(Language::chinese)).replace(u"Excel"_s, kind),
            QString(excelHint.in(Language::english)).replace(u"Excel"_s, kind)};
}

// The note handed to frmoptions::ask with the options. The default branch serves
// ExportKind::document, and would also catch a kind that has no case of its own.
Text hintOf(ExportKind kind) {
    switch (kind) {
        case ExportKind::xls: return excelHint;
        case ExportKind::doc: return excelHintFor(u"WORD"_s);
        case ExportKind::html: return excelHintFor(u"HTML"_s);
        case ExportKind::pdf:
            return {u"本功能為簡易版,PDF僅支援英文字及英文版文件,可選購澄岳PDF轉檔套件",
                    u"This function is a simplified version of PDF supports only English words and English versions "
                    u"of files, optional  PDF file conversion kit"};
        case ExportKind::txt:
            return {u"轉文字檔之表頭為欄位排列順序說明,與內容資料非對位,資料內容為對齊",
                    u"Turn text file header description field order, and content information of non-aligned bit, "
                    u"data content"};
        case ExportKind::jpg:
            return {
                u"本功能為簡易版,JPG轉檔因電腦環境有雜訊干擾或記憶體不足,會造成轉檔雜訊,可利用小畫家等圖形編輯軟體去除,"
                u"或選購澄岳圖檔轉檔套件",
                u"This function is a simple version, JPG file conversion computer environment noise interference "
                u"or lack of memory, will cause the transcoding noise, can be used to the Paint graphics editing "
                u"software to remove, or buy drawing file conversion kit"};
        default:
            return {u"QMR為行動報表檔,可使用澄岳報表預覽工具打開或列印,大幅提高報表可攜及保密性",
                    u"QMR Action report file to open or print the report preview tool , a substantial increase in the "
                    u"statements of portability and confidentiality"};
    }
}

/// The kinds whose page range is shown, and waited on, before the export.
bool showsRange(ExportKind kind) {
    // HTML still keeps to the chosen range when it is written; only the status message and its
    // wait are left out.
    return kind != ExportKind::html;
}

/// The pages of the range; a range past the report's end is refused, rather than written as an empty file.
Pages pagesToWrite(const Pages& pages, const std::optional<PageRange>& range) {
    Pages chosen = pagesIn(pages, range);
    // Without a range, a report with no pages passes through as it is. With one, asking a 5-page
    // report for pages 8 to 9 throws here, before the caller has written anything.
    if (chosen.empty() && range)
        throw Error(
            Text(u"報表沒有第%1至%2頁,共%3頁", u"The report has no pages %1 to %2; it has %3")
                .arg(QString::number(range->first), QString::number(range->last), QString::number(pages.size())));
    return chosen;
}

}  // namespace

// Builds the widgets but leaves them out of the layout; init places them, since the toolbar above
// them depends on its arguments.
qmpreview::qmpreview(Context& context)
    : stdforms(context, u"qmpreview", {u"報表預覽器 V1.0", u"Report Preview V1.0"}, u"file-earmark-text") {
    setScreenSize(ScreenSize::full);
    view_ = new QScrollArea(this);
    view_->setObjectName(u"preview"_s);
    view_->setAlignment(Qt::AlignCenter);
    view_->setBackgroundRole(QPalette::Dark);
    picture_ = new QLabel(view_);
    picture_->setObjectName(u"page"_s);
    // The scroll area owns the label from here on. It does not resize its widget unless told to,
    // so redraw sets the label's size itself.
    view_->setWidget(picture_);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(u"pageno"_s);
    findBox_ = new QLineEdit(this);
    findBox_->setObjectName(u"findtext"_s);
    // The find button's tip in full; the box shows a word that fits it beside the English page bar.
    findBox_->setPlaceholderText(context.tr({u"尋找文字", u"Text"}));
    findBox_->setToolTip(u"Seek string data"_s);
    findBox_->setMinimumHeight(44);
}

// The rows are added from top to bottom: toolbar, page bar, then the page, which takes the spare
// height. The report runs after that, and showPage comes last because it needs both the pages and
// the widgets.
void qmpreview::init(const Values& arguments) {
    stdforms::init(arguments);
    preportname = argumentAt(arguments, 0).text();
    const Value exports = argumentAt(arguments, 1);
    // The alias is kept rather than the cursor, so that onPages can look the table up again after
    // other code has selected a different one.
    if (Cursor* selected = workspace().selected()) pworkalias = selected->alias();
    // A null flag counts as true, so the export buttons are there unless the opener passes false.
    addToolbar(exports.isNull() || exports.logical());
    addPageBar();
    body().addWidget(view_, 1);
    // An empty name runs no report: pages_ stays empty, and onPages later takes that same empty
    // name as the sign of a saved document.
    if (!preportname.isEmpty()) pages_ = Report(context(), preportname).pages();
    showPage(0);
}

frmpreviewer::frmpreviewer(Context& context) : qmpreview(context) {}

void frmpreviewer::init(const Values& arguments) {
    // The empty layout name keeps the base class from running a report, so no table need be
    // selected; true asks for the export buttons, Open among them. With a blank file name the
    // window simply starts with no pages.
    qmpreview::init({QString(), true});
    if (const QString file = argumentAt(arguments, 0).text().trimmed(); !file.isEmpty())
        openDocument(context().paths().resolve(file));
}

// Without exports just the print and quit buttons are made. The actions capture this, so they read
// the window's state when clicked, not when the bar was built.
void qmpreview::addToolbar(bool exports) {
    auto* bar = new QHBoxLayout;
    bar->setObjectName(u"tbrpreviewer"_s);
    // The tooltip is the button's whole name, where its caption is shortened to fit a 1024-pixel screen.
    const auto add = [&](const ButtonFace& face, Action action, const Text& tip = {}) {
        PictureButton* b = button(face, std::move(action));
        b->setShape(PictureButton::Shape::tall);
        // An empty Chinese tip means that none was given, and the caption serves instead. In a
        // button's text Qt takes & as the shortcut mark, but a tooltip would show it, so it is
        // removed.
        b->setToolTip(context().tr(tip.in(Language::chinese).isEmpty() ? face.caption : tip).remove(u'&'));
        bar->addWidget(b);
        return b;
    };
    add({u"printbtn", u"printer", {u"列印文件", u"Print"}, Role::plain, u"qmprint"}, [this] { print(); });
    if (exports) {
        add({u"Command1", u"folder2-open", {u"開啟", u"Open"}, Role::plain, u"open"}, [this] {
            const QString path = QFileDialog::getOpenFileName(this, u"Select a report to open"_s, {},
                                                              u"QMR (*.qmr *.QMR);;XML File (*.xml *.XML)"_s);
            // An empty path means that the dialog was cancelled; the pages shown then stay.
            if (!path.isEmpty()) openDocument(path);
        });
        add({u"Command5", u"file-earmark-spreadsheet", {u"轉EXCEL"}, Role::plain, u"excel"},
            [this] { exportAs(ExportKind::xls); });
        add({u"Command2", u"file-earmark-word", {u"轉WORD"}, Role::plain, u"word"},
            [this] { exportAs(ExportKind::doc); });
        add({u"Command3", u"file-earmark-pdf", {u"轉PDF"}, Role::plain, u"pdf"}, [this] { exportAs(ExportKind::pdf); },
            {u"轉英文PDF"});
        add({u"Command4", u"filetype-html", {u"轉HTML"}, Role::plain, u"html"}, [this] { exportAs(ExportKind::html); });
        add({u"Command6", u"file-earmark-image", {u"轉JPG"}, Role::plain, u"tif"}, [this] { exportPictures(); });
        add({u"txtbtn", u"file-earmark-text", {u"轉TXT"}, Role::plain, u"qmtxt2"},
            [this] { exportAs(ExportKind::txt); }, {u"轉文字檔TXT"});
        add({u"qmrbtn", u"file-earmark-richtext", {u"轉QMR"}, Role::plain, u"qmr"},
            [this] { exportAs(ExportKind::document); }, {u"轉QMR行動報表檔"});
        add({u"qmmailbtn", u"envelope", {u"E-MAIL"}, Role::plain, u"zedavid"}, [this] { mail(); }, {u"E-MAIL電子郵件"});
    }
    bar->addStretch();
    add({u"quitbtn", u"box-arrow-right", {u"結束", u"Quit"}}, [this] { release(); });
    body().addLayout(bar);
}

// The widgets appear in the order they are added, which is why the page label goes in between Back
// and Next. The buttons pass page numbers without checking them, since showPage brings them into
// range.
void qmpreview::addPageBar() {
    auto* bar = new QHBoxLayout;
    const auto add = [&](const ButtonFace& face, Action action) {
        PictureButton* b = button(face, std::move(action));
        bar->addWidget(b);
        return b;
    };
    add({u"topbtn", u"chevron-bar-left", {u"最前", u"First"}}, [this] { showPage(0); });
    add({u"backbtn", u"chevron-left", {u"上頁", u"Back"}}, [this] { showPage(current_ - 1); });
    bar->addWidget(pageLabel_);
    add({u"nextbtn", u"chevron-right", {u"下頁", u"Next"}}, [this] { showPage(current_ + 1); });
    add({u"bottombtn", u"chevron-bar-right", {u"最後", u"Last"}}, [this] { showPage(int(shown().size()) - 1); });
    bar->addSpacing(24);
    // Equal factors undo each other except at the limits: from 3.81 Larger stops at 4, and Smaller
    // then gives 3.2 rather than 3.81.
    add({u"zoomoutbtn", u"zoom-out", {u"縮小", u"Smaller"}}, [this] { setZoom(zoom_ / 1.25); });
    add({u"zoominbtn", u"zoom-in", {u"放大", u"Larger"}}, [this] { setZoom(zoom_ * 1.25); });
    bar->addSpacing(24);
    bar->addWidget(findBox_, 1);
    PictureButton* findbtn = add({u"findbtn", u"search", {u"尋找", u"Find"}}, [this] {
        if (!find(findBox_->text())) msgbox(context(), Text(u"S找不到:%1", u"SNot found:%1").arg(findBox_->text()));
    });
    findbtn->setToolTip(u"Seek string data"_s);
    body().addLayout(bar);
}

void qmpreview::showPage(int index) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With 5 pages, index 7 becomes 4 and -1 becomes 0; with none, the index is 0.
    current_ = std::clamp(index, 0, std::max(int(shown().size()) - 1, 0));
    redraw();
}

void qmpreview::setZoom(double zoom) {
    // At 96 pixels to an inch the limits give 24 to 384, which bounds the size of the picture that
    // redraw has to make.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    redraw();
}

// Paints the current page afresh at the present zoom. current_ must already be within shown(), as
// showPage and openDocument see to, because the page is fetched by it directly.
void qmpreview::redraw() {
    const int count = int(shown().size());
    pageLabel_->setText(count == 0 ? context().tr({u"沒有資料", u"No data"})
                                   : u"%1 / %2"_s.arg(current_ + 1).arg(count));
    if (count == 0) {
        picture_->clear();
        return;
    }
    // The same resolution serves the page and the mark, so the found box lies over its text at
    // every zoom.
    const double dpi = screenDpi * zoom_;
    QImage image = PagePainter().picture(shown()[size_t(current_)], dpi);
    // The colour is translucent, to leave the words readable. The painter lives only inside this
    // block, so it has finished before the image is turned into a pixmap.
    if (found_ && found_->first == current_) {
        QPainter marker(&image);
        marker.fillRect(toRectF(found_->second, dpi), QColor(255, 214, 0, 110));
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
}

// Looks through the text items without regard to letter case. Blank words return at once and leave
// the last mark in place; a search that finds nothing removes it.
bool qmpreview::find(const QString& words) {
    if (words.trimmed().isEmpty()) return false;
    const Pages& pages = shown();
    // From the item after the one found last, through the pages shown after it, and round to the start.
    const size_t start = size_t(current_);
    // The starting page is visited twice, first for the items after the last find and at the end
    // for those before it. With 3 pages and page index 1 shown, the order is 1, 2, 0, 1. A single
    // match is thus found again each time.
    for (size_t step = 0; step <= pages.size(); ++step) {
        // The max avoids a division by zero when there are no pages; the next line then ends the
        // loop.
        const size_t n = (start + step) % std::max<size_t>(pages.size(), 1);
        if (n >= pages.size()) break;
        // False only on the first visit to the page of the last find. Items there are skipped up
        // to and including the one whose box was kept, so repeated searches move forward.
        bool pastFound = !found_ || step != 0 || found_->first != int(n);
        for (const PageItem& item : pages[n].items) {
            const auto* text = std::get_if<TextItem>(&item);
            if (!text) continue;
            if (!pastFound) {
                pastFound = text->box == found_->second;
                continue;
            }
            if (text->text.contains(words, Qt::CaseInsensitive)) {
                // found_ must be set before showPage, whose redraw paints the mark from it.
                found_ = {int(n), text->box};
                showPage(int(n));
                return true;
            }
        }
    }
    found_.reset();
    redraw();
    return false;
}

void qmpreview::onPages(const std::function<void(const Pages&, const QString& title)>& action) {
    if (preportname.isEmpty()) {  // a document, which has no table to run over
        action(shown(), windowTitle());
        return;
    }
    // Puts the caller's selection back when this function is left, also when the report or the
    // action throws. Report takes the selected table, so the select below must come before it.
    const KeptSelection selection(workspace());
    if (Cursor* table = workspace().find(pworkalias)) workspace().select(table);
    const Report report(context(), preportname);
    action(report.pages(), report.name());
}

void qmpreview::print() {
    const QString scope = askPageScope(context(), {u"列印頁數選擇視窗", u"Print Pages Select window"});
    // The dialog's answer for not printing. It has to be caught before PageRange::parse, which is
    // meant for page numbers.
    if (scope == u"NOPRT") return;
    onPages([&](const Pages& pages, const QString& title) {
        printPages(context(), pages, PageRange::parse(scope), title);
    });
}

// A blank file name ends the export with nothing written. The target is read back from options,
// since the dialog receives them to fill in. The range is checked inside the action, as the page
// count is known only there.
void qmpreview::exportAs(ExportKind kind) {
    cusoptions options{.cTarget = kind};
    frmoptions::ask(context(), options, hintOf(kind));
    if (options.cOutputFile.trimmed().isEmpty()) return;
    const std::optional<PageRange> range = PageRange::parse(options.cPagescope);
    if (range && showsRange(kind)) context().messages().showStatusAndWait(QString(options.cPagescope).remove(u' '));
    onPages([&](const Pages& pages, const QString& title) {
        exportPages(pagesToWrite(pages, range), options.cTarget, context().paths().resolve(options.cOutputFile), title);
    });
}

void qmpreview::exportPictures() {
    cusoptions options{.cTarget = ExportKind::jpg};
    frmoptions::ask(context(), options, hintOf(ExportKind::jpg));
    const QString name = options.cOutputFile.trimmed();
    if (name.isEmpty()) return;
    // Only the extension goes, in whatever letter case it was typed.
    const QString stem = name.endsWith(u".JPG", Qt::CaseInsensitive) ? name.chopped(4) : name;
    const std::optional<PageRange> range = PageRange::parse(options.cPagescope);
    QStringList written;
    onPages([&](const Pages& pages, const QString&) {
        // Numbering starts at the range's first page, so pages 3 to 5 begin with LIST3.JPG. The
        // list is kept outside the action because onPages returns nothing, and the message needs
        // its size.
        written =
            writePictures(pagesToWrite(pages, range), context().paths().resolve(stem), 150, range ? range->first : 1);
    });
    const QString first = stem + QString::number(range ? range->first : 1) + u".JPG"_s;
    msgbox(context(),
           Text(u"S轉檔完成,共轉%1張,主檔名為:%2....", u"SConversion complete,%1 pictures, the first is:%2....")
               .arg(QString::number(written.size()).rightJustified(5), first));
}

void qmpreview::openDocument(const QString& path) {
    // The XML form and our own document are told apart by their content, whatever the name says.
    oreport = readDocument(path);
    // The last find names a page and box of the earlier pages; kept, it could mark an unrelated
    // spot on the new ones.
    found_.reset();
    showPage(0);
}

void qmpreview::mail() {
    const KeptSelection selection(workspace());  // the mail program may work in tables of its own
    try {
        context().procedures().call(u"qmmail", {QString(), QString(), QString(), QString()});
    } catch (const Error&) {
        msgbox(context(), {u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員",
                           u"W The e-mail service is not install the full Please contact hardware information staff"});
    }
}

// The names are those given to openForm; the report runner opens "qmpreview" this way, so renaming
// one means changing both.
void addReportPreview(Context& context) {
    addScreen<qmpreview>(context, u"qmpreview");
    addScreen<frmpreviewer>(context, u"frmpreviewer");
}

}  // namespace qm
