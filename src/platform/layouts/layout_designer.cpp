#include "platform/layouts/layout_designer.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

#include "platform/layouts/design_canvas.h"
#include "platform/layouts/layout_engine.h"
#include "platform/layouts/layout_file.h"
#include "platform/layouts/property_sheet.h"
#include "platform/values/files.h"

namespace qm {
namespace {

using Kind = LayoutItem::Kind;

constexpr QSize windowSize(1000, 690);
constexpr int sheetWidth = 330;
constexpr int previewRows = 200;  // enough to fill a report's first page

/// A button that adds an item.
struct Tool {
    QStringView name;
    Text caption;
    Kind kind;
    Size size;
    QString content;
};

const std::vector<Tool> tools{
    {u"addText", {u"文字", u"Text"}, Kind::text, {20_mm, 5_mm}, u"文字"_s},
    {u"addField", {u"欄位", u"Field"}, Kind::field, {25_mm, 5_mm}, u"goodname"_s},
    {u"addLine", {u"線條", u"Line"}, Kind::line, {25_mm, 0_mm}},
    {u"addBox", {u"方框", u"Box"}, Kind::box, {20_mm, 10_mm}},
    {u"addPicture", {u"圖片", u"Picture"}, Kind::picture, {12_mm, 12_mm}, uR"("jpg\logo.png")"_s},
    {u"addBarcode", {u"條碼", u"Barcode"}, Kind::barcode, {36_mm, 12_mm}, u"goodno"_s},
};

QStringList fieldNamesOf(const Cursor* cursor) {
    QStringList names;
    for (const Field& field : cursor ? cursor->fields() : Fields()) names << field.name;
    return names << u"_pageno"_s << u"_pagetotal"_s;
}

/// The first rows from the cursor's place on, or one row without fields.
std::unique_ptr<Cursor> sampleOf(Cursor* cursor, int most) {
    if (!cursor || cursor->isEmpty()) return memoryCursor({}, {Row()});
    const KeptPosition kept(*cursor);
    if (cursor->eof()) cursor->top();
    Rows rows;
    for (; !cursor->eof() && std::ssize(rows) < most; cursor->skip()) rows.push_back(cursor->row());
    return memoryCursor(cursor->fields(), rows);
}

QScrollArea* scrolling(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

class LayoutDesigner : public QDialog {
public:
    LayoutDesigner(const QString& path, const Layout& layout, const DesignerSetting& setting)
        : QDialog(setting.parent),
          path_(path),
          setting_(setting),
          layout_(layout),
          saved_(layout),
          canvas_(new DesignCanvas(layout_, setting.language)),
          sheet_(new PropertySheet(layout_, fieldNamesOf(setting.workspace.selected()), setting.language)),
          canvasArea_(scrolling(canvas_)),
          status_(
              new QLabel(said({u"拖曳以移動,拖曳右下角以調整大小;點空白處可設定紙張。",
                               u"Drag to move, drag the corner to resize; click a blank spot to set the paper."}))) {
        setObjectName(u"layoutDesigner");
        setWindowTitle(said({u"版面設計 - ", u"Layout designer - "}) + QFileInfo(path).completeBaseName());
        resize(windowSize);
        arrange();
        connect(canvas_, &DesignCanvas::changed, this, [this] { sheet_->edit(canvas_->currentItem()); });
        connect(sheet_, &PropertySheet::edited, this, &LayoutDesigner::fitCanvas);
        sheet_->setPictureChooser([this] { return choosePicture(); });
        sheet_->edit(nullptr);
    }

    void reject() override {
        if (layout_ != saved_) {
            const auto answer =
                QMessageBox::question(this, windowTitle(), said({u"是否儲存版面?", u"Save the layout?"}),
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            if (answer == QMessageBox::Save) reporting(&LayoutDesigner::save);
            if (answer != QMessageBox::Discard && layout_ != saved_) return;
        }
        QDialog::reject();
    }

protected:
    void resizeEvent(QResizeEvent*) override { fitCanvas(); }
    void showEvent(QShowEvent*) override { fitCanvas(); }

private:
    QString said(const Text& text) const { return text.in(setting_.language); }

    void arrange() {
        auto* bar = new QHBoxLayout;
        const auto addButton = [&](QStringView name, const Text& caption, const std::function<void()>& action) {
            auto* button = new QPushButton(said(caption));
            button->setObjectName(name);
            button->setAutoDefault(false);
            button->setMinimumHeight(44);
            connect(button, &QPushButton::clicked, this, action);
            bar->addWidget(button);
        };
        for (const Tool& tool : tools)
            addButton(tool.name, Text(u"+ ") + tool.caption, [this, &tool] {
                canvas_->add(
                    {.kind = tool.kind, .box = {{}, {}, tool.size.width, tool.size.height}, .content = tool.content});
            });
        addButton(u"remove", {u"刪除", u"Delete"}, [this] { canvas_->removeCurrent(); });
        bar->addStretch();
        addButton(u"preview", {u"預覽", u"Preview"}, [this] { reporting(&LayoutDesigner::preview); });
        addButton(u"save", {u"存檔", u"Save"}, [this] { reporting(&LayoutDesigner::save); });
        addButton(u"close", {u"關閉", u"Close"}, [this] { reject(); });

        QScrollArea* sheetArea = scrolling(sheet_);
        sheetArea->setWidgetResizable(true);
        sheetArea->setFixedWidth(sheetWidth);
        auto* middle = new QHBoxLayout;
        middle->addWidget(canvasArea_, 1);
        middle->addWidget(sheetArea);
        auto* whole = new QVBoxLayout(this);
        whole->addLayout(bar);
        whole->addLayout(middle, 1);
        whole->addWidget(status_);
    }

    /// A file in the program folder is written as the path from there, so that the layout moves with it.
    QString choosePicture() {
        const QDir program(setting_.environment.paths.programFolder());
        const QString file =
            QFileDialog::getOpenFileName(this, said({u"選擇圖檔", u"Choose a picture"}), program.filePath(u"jpg"_s),
                                         said({u"圖片", u"Pictures"}) + u" (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
        if (file.isEmpty()) return {};
        const QString relative = program.relativeFilePath(file);
        return relative.startsWith(u"..") ? QDir::toNativeSeparators(file) : QString(relative).replace(u'/', u'\\');
    }

    void fitCanvas() {
        if (layout_.kind == Layout::Kind::label) layout_.bands[BandKind::detail].height = layout_.paper.height;
        constexpr int scrollBarRoom = 30;
        canvas_->fitWidth(canvasArea_->width() - scrollBarRoom, canvasArea_->height() - 4);
    }

    void reporting(void (LayoutDesigner::*action)()) {
        try {
            (this->*action)();
        } catch (const Error& error) {
            QMessageBox::critical(this, windowTitle(), said(error.text()));
        }
    }

    void save() {
        checkExpressions(layout_);
        makeFolder(QFileInfo(path_).path());
        writeLayout(setting_.environment, path_, layout_);
        saved_ = layout_;
        status_->setText(said({u"已存檔: ", u"Saved: "}) + path_);
    }

    void preview() {
        LayoutEngine engine(layout_, setting_.workspace, setting_.environment.paths);
        engine.usePlaceholders();
        const auto rows =
            sampleOf(setting_.workspace.selected(), layout_.kind == Layout::Kind::label ? 1 : previewRows);
        const double dpi = std::min((width() - 100) / layout_.paper.width.toInches(),
                                    (height() - 100) / layout_.paper.height.toInches());

        QDialog window(this);
        window.setObjectName(u"layoutPreview");
        window.setWindowTitle(said({u"預覽", u"Preview"}));
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(PagePainter().picture(engine.pages(*rows).front(), dpi)));
        auto* close = new QPushButton(said({u"關閉", u"Close"}));
        connect(close, &QPushButton::clicked, &window, &QDialog::accept);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(picture);
        column->addWidget(close);
        window.exec();
    }

    QString path_;
    const DesignerSetting& setting_;
    Layout layout_;
    Layout saved_;
    DesignCanvas* canvas_;
    PropertySheet* sheet_;
    QScrollArea* canvasArea_;
    QLabel* status_;
};

}  // namespace

void designLayout(const QString& name, Layout::Kind kind, const DesignerSetting& setting) {
    const Paths& paths = setting.environment.paths;
    if (const auto path = findLayout(paths, name)) {
        LayoutDesigner(*path, readLayout(setting.environment, *path), setting).exec();
        return;
    }
    const bool hasFolder = name.contains(u'\\') || name.contains(u'/');
    const QString path = paths.resolve(withDefaultExtension(hasFolder ? name : u"rpt\\"_s + trim(name), u"dbf"));
    LayoutDesigner(path, kind == Layout::Kind::label ? Layout::label({40_mm, 30_mm}) : Layout::report(), setting)
        .exec();
}

}  // namespace qm
