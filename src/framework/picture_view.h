#pragma once

#include <QImage>
#include <QWidget>

namespace qm {

class stdforms;

/// A picture, as large as there is room for without distorting it.
class PictureView : public QWidget {
    Q_OBJECT

public:
    PictureView(stdforms& form, QStringView name);

    /// A null picture leaves the frame empty.
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }

    QSize sizeHint() const override { return {280, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
    QImage picture_;
};

}  // namespace qm
