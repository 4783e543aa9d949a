/*
 * Shows and replaces pictures on a form: `getphoto` keeps the picture's bytes in a table field,
 * `getimage` only the path of a file. Adding a photo checks the file and stores it at once.
 * Modifying goes a longer way: `modify` writes a temporary copy, watches it and opens it in the
 * desktop's program, and `takeModified` stores what is saved there. That return path depends on
 * the table and record number remembered by `modify`, and leaving the edit state cuts it off.
 */
#include "framework/picture_panels.h"

#include <QFileDialog>

#include "framework/screen_base.h"
#include "platform/desktop/desktop_programs.h"
#include "platform/programs/members.h"
#include "platform/values/files.h"

namespace qm {
namespace {

const Text notAPicture{u"不是圖形檔", u"this is not a picture"};

/// Empty when the user cancels.
QString choosePicture(stdforms& form, const QString& extension) {
    const Context& context = form.context();
    // For `BMP` the filter reads `BMP (*.bmp *.BMP)`, so both spellings are listed where file
    // names are case-sensitive.
    QFileDialog dialog(&form, context.tr({u"請選一張圖形檔:", u"Please choose a picture:"}),
                       context.paths().programFolder(), u"%1 (*.%2 *.%1)"_s.arg(extension, extension.toLower()));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, context.tr({u"選擇", u"Choose"}));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

getphoto::getphoto(stdforms& form, QStringView name)
    : QWidget(&form), Control(form), photokey(new PictureView(form, u"photokey", PictureFit::stretch)) {
    setObjectName(name.toString());
    buttons_ = {form.acceptButton({u"Scmdbtn1", u"plus-lg", {u"新增", u"Add"}}, [this] { add(); }),
                form.button({u"Scmdbtn2", u"pencil", {u"修改", u"Modify"}}, [this] { modify(); }),
                form.button({u"Scmdbtn3", u"zoom-in", {u"放大", u"Enlarge"}}, [this] {
                    if (onEnlarge) onEnlarge();
                })};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->addWidget(new slabel(form, u"Slabel1", {u"照片處理", u"Photo"}, Role::heading), 0, 0, 1, 3);
    grid->addWidget(photokey, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    for (int column = 0; column < std::ssize(buttons_); ++column) grid->addWidget(buttons_[column], 2, column);
    // The signal comes from the event loop and reading the file can throw, so the call is wrapped
    // in `guarded`.
    connect(&copyWatcher_, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { guarded(context(), [&] { takeModified(path); }); });
}

Cursor* getphoto::table() const {
    // Asked anew each time, as the selection may change. Null stands for no table as well as for a
    // table without the field.
    Cursor* selected = form().workspace().selected();
    return selected && selected->has(pphofield) ? selected : nullptr;
}

void getphoto::refresh() {
    // Bytes that are no picture give a null image and so an empty frame. Without a fitting table
    // the last picture stays.
    if (const Cursor* cursor = table()) photokey->setPicture(QImage::fromData(cursor->get(pphofield).bytes()));
}

void getphoto::followEditState() {
    for (PictureButton* button : buttons_) button->setEnabled(form().isEditing());
    // Once editing ends, a later save in the picture program must not change the record.
    if (!form().isEditing()) modifiedTable_ = nullptr;
}

void getphoto::add() {
    if (const QString path = choosePicture(form(), u"BMP"_s); !path.isEmpty()) {
        const QByteArray picture = readFile(path);
        // Both checks come before `set`, so a refused file leaves the record as it was. The file's
        // bytes are stored unchanged; the decoding only tests them.
        if (QImage::fromData(picture).isNull()) throw FileError(path, notAPicture);
        if (!table())
            throw Error(Text(u"目前的資料表沒有欄位 %1", u"The current table has no field %1").arg(pphofield));
        table()->set(pphofield, picture);
    }
    form().refresh();
}

void getphoto::modify() {
    // The picture may belong to another panel of the form; when that name is not found, this
    // panel's own is opened.
    const auto* named = findMember<PictureView>(form(), pphobjname);
    const QImage picture = (named ? named : photokey)->picture();
    if (picture.isNull() || !table()) return;
    // The folder is made at the first use and removed along with this panel.
    if (!copies_) copies_.emplace();
    // Each copy gets a new name, `photo1.bmp`, then `photo2.bmp`, so a program that still holds an
    // earlier one does not stand in the way.
    const QString path = copies_->filePath(u"photo%1.bmp"_s.arg(++copiesMade_));
    if (!copies_->isValid() || !picture.save(path)) throw FileError(path, {u"無法寫入", u"cannot be written"});
    // Only the newest copy is watched: a late save to an older one must not land in the present
    // record.
    if (!copyWatcher_.files().isEmpty()) copyWatcher_.removePaths(copyWatcher_.files());
    // The watch starts after the copy is written, so that writing it does not count as a change.
    copyWatcher_.addPath(path);
    modifiedTable_ = table();
    modifiedRecord_ = table()->recno();
    desktop::openDocument(path);
}

void getphoto::takeModified(const QString& path) {
    // The pointer is null when the table is gone or editing ended. A save is also dropped when the
    // table has moved to another record, or when the file is briefly absent.
    if (!modifiedTable_ || modifiedTable_->recno() != modifiedRecord_ || !QFile::exists(path)) return;
    copyWatcher_.addPath(path);  // a program that saves by renaming ends the watch
    const QByteArray picture = readFile(path);
    if (QImage::fromData(picture).isNull()) return;  // still being written
    modifiedTable_->set(pphofield, picture);
    refresh();
}

getimage::getimage(stdforms& form, QStringView name)
    : QWidget(&form),
      Control(form),
      getkey1(new getkey(form, u"Getkey1", {u"照片檔名", u"ImagePath"})),
      image1(new PictureView(form, u"Image1", PictureFit::stretch)),
      chooser_(form.acceptButton({u"Scmdbtn1", u"folder2-open", {}}, [this] { choose(); })) {
    setObjectName(name.toString());
    getkey1->addBeside(chooser_);
    getkey1->text1->onChange = [this] { refresh(); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(getkey1);
    column->addWidget(image1, 1);
    getkey1->setValue(QString(40, u' '));  // a path's room, as a typed field has
}

void getimage::refresh() {
    // The field is brought up to date first, because the path is read from it next.
    getkey1->text1->refresh();
    const QString written = trim(getkey1->value().text());
    // A path that is blank or not found empties the frame without an error.
    const std::optional<QString> path = written.isEmpty() ? std::nullopt : context().paths().find(written);
    image1->setPicture(path ? QImage(*path) : QImage());
}

void getimage::followEditState() {
    chooser_->setEnabled(form().isEditing());
}

void getimage::choose() {
    // Cancelling keeps the path that was there.
    if (const QString path = choosePicture(form(), u"JPG"_s); !path.isEmpty()) getkey1->setValue(path);
    form().refresh();
}

}  // namespace qm
