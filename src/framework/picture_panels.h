#pragma once

#include <QFileSystemWatcher>
#include <QTemporaryDir>

#include "framework/buttons.h"
#include "framework/picture_view.h"
#include "framework/text_fields.h"

namespace qm {

/// The picture in a general field of the selected table's current row, with buttons to add and to modify it.
class getphoto : public QWidget, public Control {
    Q_OBJECT
    Q_PROPERTY(QString pphofield MEMBER pphofield)
    Q_PROPERTY(QString pphobjname MEMBER pphobjname)

public:
    getphoto(stdforms& form, QStringView name);

    void refresh() override;
    void followEditState() override;

    QString pphofield = u"gphoto"_s;
    QString pphobjname = u"Form1.getphoto1.photokey"_s;  ///< the picture that the modify button opens
    std::function<void()> onEnlarge;                     ///< the third button has no action of its own

    PictureView* const photokey;

private:
    void add();

    /// Opens a copy in the desktop's picture program. What is saved there comes back while the record is being edited.
    void modify();
    void takeModified(const QString& path);
    Cursor* table() const;

    std::vector<PictureButton*> buttons_;
    std::optional<QTemporaryDir> copies_;
    QFileSystemWatcher copyWatcher_;
    QPointer<Cursor> modifiedTable_;
    int modifiedRecord_ = 0;
    int copiesMade_ = 0;
};

/// The path of a picture file, with the picture under it.
class getimage : public QWidget, public Control {
    Q_OBJECT

public:
    getimage(stdforms& form, QStringView name);

    void refresh() override;
    void followEditState() override;

    getkey* const getkey1;
    PictureView* const image1;

private:
    void choose();

    PictureButton* chooser_;
};

}  // namespace qm
