#pragma once

// The manuals: PDF files in `DOC`, each named after the caption of the screen that it explains.

#include "framework/screen_base.h"

class QGridLayout;
class QTimer;

namespace qm {

class PdfPages;
class stextbox;

namespace manuals {

/// The viewer measures its width in cells of 8 pixels, and its height in rows of 18.
inline constexpr int cellWidth = 8;
inline constexpr int rowHeight = 18;

inline const Decimal startWidth = 40;
inline const Decimal startHeight = 36.11_d;
inline const Decimal narrowestWhileHeld = 40;
inline const Decimal narrowestByClick = 39.88_d;

/// One step of the narrow button: 3 cells less, but not under `floor`; no change at or under it.
Decimal narrowed(Decimal width, Decimal floor);

/// The width, in cells, that spans a display of the width class `_Helpwidth`.
Decimal fullWidth(int displayWidth);

/// Where the manual of the screen with that caption lies. Throws FileError for a name that leads out of `DOC`.
QString pathOf(const Context& context, const QString& caption);

/// Where the manual file of that name lies; the same.
QString pathOfFile(const Context& context, const QString& fileName);

/// The names of the PDF files in `DOC`, each cut to the 100 bytes of the picker's list.
QStringList fileNames(const Context& context);

}  // namespace manuals

/// `ebook`, opened with the caption of the screen whose manual it shows. The window can be narrowed, widened to the
/// display's width and put back, and it can switch to any other manual in `DOC` through `lookpdf`.
class ebook : public stdforms {
    Q_OBJECT

public:
    explicit ebook(Context& context);

    /// The window's width in cells, as the buttons have made it.
    Decimal widthInCells() const { return width_; }

protected:
    void init(const Values& arguments) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showManual();
    void narrow(Decimal floor);
    void setWidthInCells(Decimal width);
    void resetPlace();
    void pickAnother();
    void resizeTo(QSize size);
    void arrangeButtons(int width);

    stextbox* path_;
    PdfPages* pages_;  ///< `Olecontrol1`
    QTimer* narrowing_;
    QAbstractButton* browse_;
    QGridLayout* buttons_;
    std::vector<QWidget*> buttonList_;
    int buttonColumns_ = 0;
    Decimal width_ = manuals::startWidth;
};

}  // namespace qm
