#pragma once

#include <QImage>
#include <QWidget>

namespace qm {

class stdforms;

/// How a picture takes the room of its frame.
enum class PictureFit {
    keepShape,  ///< as large as there is room for without distorting it
    stretch,    ///< filling the frame, whatever its shape
};

/// A picture in a frame.
class PictureView : public QWidget {
    Q_OBJECT

public:
    PictureView(stdforms& form, QStringView name, PictureFit fit = PictureFit::keepShape);

    /// A null picture leaves the frame empty.
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }

    QSize sizeHint() const override { return {280, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
    PictureFit fit_;
    QImage picture_;
};

}  // namespace qm
