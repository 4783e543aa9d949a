/*
 * Builds three ready-made screens: a pick list of phrases, a picture chooser with a preview, and a
 * page that opens the screen adjustment program in an editor. The picture chooser gives back its
 * path through releaseWith, or noShow when cancelled, and a change of the path ends in a new
 * preview. The adjustment page compiles the program once the editor has returned.
 */
#include "framework/default_forms.h"

#include <QFileDialog>
#include <QImageReader>

#include "framework/panels.h"
#include "framework/text_fields.h"
#include "platform/programs/program_editor.h"
#include "platform/programs/program_runner.h"
#include "platform/values/files.h"

namespace qm {
namespace {

constexpr QSize photoSize{600, 400};
constexpr Variable<QString> cAdjPrgname{u"cAdjPrgname"};

}  // namespace

lookphrase::lookphrase(Context& context)
    : TouchList(context, u"lookphrase", {u"片語選擇視窗", u"Phrases"}, u"chat-quote") {
    grid().setSource(workspace().selected(), {{u"phrasename"_s, {u"片語內容", u"Phrase"}}});
}

showphoto::showphoto(Context& context)
    : stdforms(context, u"showphoto", {u"圖片選擇視窗", u"Photo"}, u"image"),
      path_(new getkey(*this, u"getkey1", {u"圖片檔案", u"File"})),
      photo_(new slabel(*this, u"Image1", u"", Role::hint)) {
    // Set here because an input control takes input only while its screen is editing, and nothing
    // else in this class starts that.
    pcondflag = EditState::editing;
    path_->text1->onChange = [this] { showPhoto(); };
    path_->addBeside(button({u"browse", u"folder2-open", {u"瀏覽", u"Browse"}}, [this] { browse(); }));
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setMinimumSize(photoSize);

    auto* card = new Card(*this);
    card->body().addWidget(path_);
    card->body().addWidget(photo_, 1);
    body().addWidget(card);
    PictureButton* cancel = button(faces::cancel, [this] { releaseWith(noShow); });
    buttonRow().addWidget(acceptButton(faces::ok, [this] { releaseWith(path_->value()); }));
    buttonRow().addWidget(cancel);
    pressOnEscape(cancel);
}

void showphoto::init(const Values& arguments) {
    stdforms::init({});
    path_->setValue(argumentAt(arguments, 0).text());
    // Called directly, as onChange is kept for what the user enters.
    showPhoto();
}

void showphoto::browse() {
    const QString chosen = QFileDialog::getOpenFileName(this, {}, context().paths().resolve(path_->value().text()));
    if (chosen.isEmpty()) return;
    path_->setValue(chosen);
    showPhoto();
}

void showphoto::showPhoto() {
    // A file that is not found gives an empty name; the read then fails and the message below
    // appears.
    QImageReader reader(context().paths().find(path_->value().text()).value_or(QString()));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return photo_->setText(context().tr({u"沒有可顯示的圖片", u"There is no photo to show"}));
    // The tighter side decides: 3000 by 1500 becomes 600 by 300. A small picture is enlarged in
    // the same way.
    photo_->setPixmap(QPixmap::fromImage(image.scaled(photoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

scr_stdadj::scr_stdadj(Context& context)
    : stdforms(context, u"scr_stdadj", {u"調整處理視窗", u"Adjustment"}, u"sliders"),
      path_(ProgramRunner::pathOf(trim(context.get(cAdjPrgname)))) {
    auto* card = new Card(*this, {u"畫面調整程式", u"The screen's adjustment program"});
    card->body().addWidget(new slabel(*this, u"Slabel1", path_));
    card->body().addWidget(
        new slabel(*this, u"Slabel2",
                   {u"每次開啟畫面時執行,可更改欄位名稱、字型與顏色。",
                    u"It runs whenever the screen opens, and can change captions, fonts and colours."},
                   Role::hint));
    body().addWidget(card);

    PictureButton* open = button({u"ok", u"pencil-square", {u"編輯", u"Edit"}, Role::primary}, [this] { edit(); });
    open->setEnabled(!isBlank(context.get(cAdjPrgname)));
    PictureButton* close = closeButton({u"del", u"x-lg", {u"離開", u"Close"}});
    buttonRow().addWidget(open);
    buttonRow().addWidget(close);
    pressOnEscape(close);
}

void scr_stdadj::edit() {
    // Made first, so that the folder is there by the time the editor opens.
    makeFolder(context().paths().resolve(u"prg"_s));
    editProgram(context().paths().resolve(path_), context().language(), this);
    // Leaving the editor without a file on disk is no error: there is nothing to compile then.
    if (context().paths().exists(path_)) context().programs().compile(path_);
}

}  // namespace qm
