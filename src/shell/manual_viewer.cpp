#include "shell/manual_viewer.h"

#include <QDir>
#include <QStackedWidget>
#include <QTimer>

#include "core/globals.h"
#include "framework/panels.h"
#include "framework/text_fields.h"
#include "framework/windows.h"
#include "platform/data/fetched_cursor.h"
#include "platform/desktop/pdf_view.h"
#include "platform/values/big5.h"
#include "products/screen_parts.h"
#include "shell/table_pickers.h"

namespace qm {

namespace manuals {
namespace {

const QString folder = u"DOC"_s;
constexpr int listedNameBytes = 100;

}  // namespace

Decimal narrowed(Decimal width, Decimal floor) {
    return width > floor ? std::max(floor, width - 3) : width;
}

Decimal fullWidth(int displayWidth) {
    return Decimal(displayWidth) / cellWidth - 4;
}

QString pathOf(const Context& context, const QString& caption) {
    return pathOfFile(context, trim(caption) + u".pdf"_s);
}

QString pathOfFile(const Context& context, const QString& fileName) {
    return QDir::toNativeSeparators(context.paths().resolve(folder + u'\\' + trim(fileName)));
}

QStringList fileNames(const Context& context) {
    const QDir manuals(context.paths().resolve(folder), u"*.pdf"_s, QDir::Name | QDir::IgnoreCase, QDir::Files);
    QStringList names;
    for (const QString& name : manuals.entryList()) names << big5::left(name, listedNameBytes);
    return names;
}

}  // namespace manuals

namespace {

using namespace manuals;

const Text reading{u"檔案讀取中....", u"Reading the file...."};
const Text missing{u"找不到手冊檔案\n%1", u"There is no manual at\n%1"};
const Text unreadable{u"這個檔案無法顯示\n%1", u"This file cannot be shown\n%1"};

const ButtonFace narrowFace{u"ebook1", u"arrows-angle-contract", {u"縮小", u"Narrower"}};
const ButtonFace fullWidthFace{u"ebook4", u"arrows-angle-expand", {u"全寬", u"Full width"}};
const ButtonFace resetFace{u"ebook2", u"arrow-counterclockwise", {u"還原", u"Reset"}};
const ButtonFace closeFace{u"ebook3", u"x-lg", {u"關閉", u"Close"}};
const ButtonFace otherFace{u"ebook5", u"journals", {u"其他手冊", u"Other manual"}, Role::primary};

constexpr int tickMilliseconds = 100;
constexpr int pathBytes = 200;
constexpr int wideEnoughForOneRow = 560;

}  // namespace

/// `Olecontrol1`, which shows the pages of one PDF file, or says why it cannot.
class ManualPages : public QStackedWidget {
public:
    explicit ManualPages(stdforms& form)
        : QStackedWidget(&form), view_(new desktop::PdfView(this)), note_(new slabel(form, u"note", {})) {
        setObjectName(u"Olecontrol1"_s);
        note_->setAlignment(Qt::AlignCenter);
        note_->setWordWrap(true);
        addWidget(view_);
        addWidget(note_);
    }

    void load(const QString& path) {
        view_->close();
        const bool exists = QFileInfo(path).isFile();
        if (exists && view_->load(path)) return setCurrentWidget(view_);
        note_->setText(context().tr((exists ? unreadable : missing).arg(path)));
        setCurrentWidget(note_);
    }

    /// The pages of the file shown; 0 when none is.
    int pageCount() const { return currentWidget() == view_ ? view_->pageCount() : 0; }

private:
    const Context& context() const { return static_cast<stdforms*>(parentWidget())->context(); }

    desktop::PdfView* view_;
    slabel* note_;
};

ebook::ebook(Context& context)
    : stdforms(context, u"stdforms", {u"教學手冊", u"Manual"}, u"book"),
      path_(new stextbox(*this, u"Stextbox1")),
      pages_(new ManualPages(*this)),
      narrowing_(new QTimer(this)),
      browse_(new scmdbtn(*this, u"Scmdbtn2", u"Browse")),
      buttons_(new QGridLayout) {
    pcondflag = EditState::editing;
    pxytype = 1;

    path_->setMaxBytes(pathBytes);
    path_->setDisplayOnly();
    path_->setEnabled(false);
    auto* pathRow = rowOf({new slabel(*this, u"Slabel1", {u"檔案路徑", u"File"}), path_});
    pathRow->setStretch(1, 1);
    body().addLayout(pathRow);
    body().addWidget(pages_, 1);

    browse_->hide();
    on(browse_, &QAbstractButton::clicked, [this] { showManual(); });

    narrowing_->setObjectName(u"Timer2"_s);
    narrowing_->setInterval(0);
    on(narrowing_, &QTimer::timeout, [this] { narrow(narrowestWhileHeld); });
    PictureButton* narrowButton = button(narrowFace, [this] { narrow(narrowestByClick); });
    connect(narrowButton, &QAbstractButton::pressed, narrowing_, [this] { narrowing_->start(tickMilliseconds); });
    connect(narrowButton, &QAbstractButton::released, narrowing_, [this] {
        narrowing_->stop();
        narrowing_->setInterval(0);
    });
    PictureButton* close = closeButton(closeFace);
    pressOnEscape(close);
    buttonList_ = {narrowButton,
                   button(fullWidthFace, [this] { setWidthInCells(fullWidth(this->context().get(helpWidth))); }),
                   button(resetFace, [this] { resetPlace(); }), button(otherFace, [this] { pickAnother(); }), close};
    for (QWidget* made : buttonList_) static_cast<PictureButton*>(made)->setShape(PictureButton::Shape::tall);
    buttons_->setSpacing(gap);
    buttonRow().addLayout(buttons_, 1);
    arrangeButtons(0);
}

void ebook::init(const Values& arguments) {
    stdforms::init({});
    path_->setValue(pathOf(context(), argumentAt(arguments, 0).toString()));
    resetPlace();
    browse_->click();
}

// ---- The show action

void ebook::showManual() {
    path_->end(false);  // the file's name is what tells the manuals apart
    context().messages().showStatus(context().tr(reading));
    pages_->load(path_->value().text());
    context().messages().clearStatus();
}

// ---- Size and place

void ebook::narrow(Decimal floor) {
    setWidthInCells(narrowed(width_, floor));
}

void ebook::setWidthInCells(Decimal width) {
    width_ = width;
    resizeTo({(width * cellWidth).rounded().toInt(), height()});
}

/// The buttons first take the rows that the new width gives them, or the old rows would keep the window wide.
void ebook::resizeTo(QSize size) {
    arrangeButtons(size.width());
    layout()->activate();
    resize(size);
}

void ebook::resetPlace() {
    const WindowAnchor& menuCorner = windowAnchors.front();
    const Decimal top = context().get(menuCorner.top) + 0.5_d * rowHeight;
    moveWithinMainWindow(*this, {context().get(menuCorner.left).rounded().toInt(), top.rounded().toInt()});
    width_ = startWidth;
    resizeTo({(startWidth * cellWidth).toInt(), (startHeight * rowHeight).rounded().toInt()});
}

void ebook::resizeEvent(QResizeEvent* event) {
    stdforms::resizeEvent(event);
    arrangeButtons(width());
}

/// In one row when the window is wide, and in two when it is narrow.
void ebook::arrangeButtons(int width) {
    const int columns = width >= wideEnoughForOneRow ? static_cast<int>(buttonList_.size()) : 3;
    if (columns == buttonColumns_) return;
    buttonColumns_ = columns;
    for (int place = 0; QWidget * made : buttonList_) {
        buttons_->removeWidget(made);
        buttons_->addWidget(made, place / columns, place % columns);
        ++place;
    }
}

// ---- Another manual

void ebook::pickAnother() {
    const QStringList names = fileNames(context());
    RowSource list{.fields = parseFields(u"pdfname C(100)"), .fetch = [names] {
                       Rows rows;
                       for (const QString& name : names) rows.push_back({{u"pdfname", name}});
                       return rows;
                   }};
    Variables::Frame caller(context().variables());
    caller.declare(lcNowpdfname, QString());
    openOnList(context(), u"lookpdf", fetchedCursor(std::move(list)));
    const QString chosen = trim(context().get(lcNowpdfname));
    if (chosen.isEmpty()) return;
    path_->setValue(pathOfFile(context(), chosen));
    browse_->click();
}

}  // namespace qm
