/*
 * Draws the sample pictures by printing real labels. A table names a label program, a sample
 * product and a format for each picture; a temporary installation runs that program, its page is
 * caught instead of going to a printer, and the page is turned into PNG or JPEG bytes for the
 * installer. The temporary installation is made at the first picture that has to be drawn and then
 * serves the later ones, so whatever one label changes in it must be set again for the next.
 */
#include "app/label_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include "app/label_samples.h"
#include "core/settings_marks.h"
#include "labels/label_printing.h"
#include "platform/pages/page_painter.h"

namespace qm {
namespace {

// Matters for the products whose code starts with F: `asEan13` changes the barcode's job values,
// `withIngredients` switches on a settings mark, and `plain` does neither.
enum class Weighed { plain, asEan13, withIngredients };

struct Picture {
    QStringView file;
    QStringView program;
    int printerKind;
    QStringView product;
    QStringView format;
    Weighed weighed = Weighed::plain;

    QString path() const { return uR"(jpg\%1)"_s.arg(file); }
};

// The rows are positional, so a row that sets `weighed` but has no format needs `{}` in between.
// The file's extension also chooses the encoding.
constexpr Picture pictures[]{
    {u"3525.png", u"plabelset32", 1, u"B001"},
    {u"4030.png", u"plabelset43", 1, u"B001"},
    {u"5040.png", u"plabelset54", 1, u"B001"},
    {u"3525h.png", u"plabelset32h", 1, u"B001"},
    {u"2925.png", u"plabelset22", 2, u"B001"},
    {u"c342-1.jpg", u"plabelsetc341", 4, u"B001"},
    {u"4030c.png", u"plabelset43c", 1, u"F001"},
    {u"4030e.png", u"plabelset43c", 1, u"F001", {}, Weighed::asEan13},
    {u"2960c.png", u"plabelset26", 2, u"F001"},
    {u"2960e.png", u"plabelset26", 2, u"F001", {}, Weighed::asEan13},
    {u"c342-2.jpg", u"plabelsetc342", 4, u"F001"},
    {u"c342-3.jpg", u"plabelsetc342", 4, u"F001", {}, Weighed::asEan13},
    {u"c342-4.jpg", u"plabelsetc342", 4, u"F001", {}, Weighed::withIngredients},
    {u"4030g.png", u"plabelset43g", 1, u"B001"},
    {u"5040g.png", u"plabelset54g", 1, u"B001"},
    {u"4050g.png", u"plabelset45", 2, u"B001", u"標準"},
    {u"b54d.png", u"plabelset45", 2, u"D002", u"飲料1"},
    {u"b25d.png", u"plabelset45", 2, u"D002", u"飲料2"},
    {u"b45f.png", u"plabelset45", 2, u"B001", u"食品1"},
    {u"b54f.png", u"plabelset45", 2, u"B001", u"食品2"},
    {u"uf1.png", u"plabelsetuf", 2, u"W005", u"產品售價"},
    {u"uf2.png", u"plabelsetuf", 2, u"W014", u"酒類成分1"},
    {u"uf3.png", u"plabelsetuf", 2, u"W007", u"酒類成分2"},
    {u"uf4.png", u"plabelsetuf", 2, u"W012", u"酒類成分3"},
    {u"uf5.png", u"plabelsetuf", 2, u"A004", u"產品成分"},
    {u"sm1.png", u"plabelsetsm", 2, u"B001"},
};

/// An installation of its own, so that the pictures depend on nothing that a shop has changed.
class Studio {
public:
    // `folder_` is declared before `context_`, so the folder exists before the context uses its
    // path and is removed after the context is gone.
    explicit Studio(Messages& messages) : context_(folder_.path(), messages) {
        if (!folder_.isValid()) throw FileError(QDir::tempPath(), folder_.errorString());
        prepareForLabels(context_);
        // Registered after `prepareForLabels`, whose own editor of this name leaves the print list
        // as it is; this one fills in the texts that the label is to show.
        context_.forms().addTyped(u"plabbrogsm", [this] {
            context_.workspace().selected()->set(
                {{u"ctmname", u"大安超市"}, {u"udfld1", u"PO240105"}, {u"udfld2", u"24盒"}, {u"udfld3", u"請勿重壓"}});
        });
    }

    Page label(const Picture& picture) {
        const QString code = picture.product.toString();
        Cursor& goods = context_.workspace()[u"goods"];
        // Several pictures share a product, so its row is added at the first of them and found
        // again later.
        if (!goods.locate(Row{{u"goodno", code}})) goods.append(sampleLabelProduct(code));
        // Set for every label, also to "0": otherwise the mark from `c342-4.jpg` would still hold
        // for the pictures after it.
        context_.setMark(marks::variableLabelWithIngredients,
                         picture.weighed == Weighed::withIngredients ? u"1"_s : u"0"_s);

        Variables::Frame job(context_.variables(),
                             sampleLabelJob(picture.printerKind, picture.format.toString(), code));
        if (picture.product.startsWith(u'F')) {
            // The product's code and the weight, or its barcode number and the weight, which make twelve digits.
            job.declare(u"nBartype", picture.weighed == Weighed::asEan13 ? 1 : 0);
            // These replace the 2 and 13 of `sampleLabelJob`. For F001 the length is 4, that of
            // the code itself, unless the barcode number is asked for.
            job.declare(u"nBarcodelen", picture.weighed == Weighed::asEan13 ? 8 : 4);
        }
        Page printed;
        // Each page replaces the one before, so the last page printed becomes the picture.
        LabelPrinting(context_, [&](const Page& page, int) { printed = page; }).run(picture.program.toString());
        return printed;
    }

private:
    QTemporaryDir folder_;
    Context context_;
};

/// The label with the outline of its paper, in the file format that the name's extension says.
QByteArray pictureFile(PagePainter& painter, Page label, QStringView name) {
    constexpr double dpi = 400;
    // `label` is a copy, so the outline does not reach the caller's page.
    label.items.emplace_back(BoxItem{{{}, {}, label.size.width, label.size.height}, 0.12_mm, 1.2_mm, Qt::gray});
    QBuffer file;
    const QImage picture = painter.picture(label, dpi).convertToFormat(QImage::Format_Grayscale8);
    const bool isJpeg = name.endsWith(u".jpg");
    // PNG loses nothing, so its 80 affects just the compression; the 92 for JPEG is a real
    // quality. The buffer needs no opening, since Qt opens a closed device to write an image.
    if (!picture.save(&file, isJpeg ? "JPG" : "PNG", isJpeg ? 92 : 80))
        throw FileError(name.toString(), {u"無法產生圖檔", u"the picture cannot be made"});
    return file.data();
}

}  // namespace

void addLabelPictures(Installer& installer) {
    std::optional<Studio> studio;  // only when a picture is missing
    PagePainter painter(300);
    for (const Picture& picture : pictures) {
        installer.addFile(picture.path(), [&] {
            if (!studio) studio.emplace(installer.context().messages());
            return pictureFile(painter, studio->label(picture), picture.file);
        });
    }
}

}  // namespace qm
